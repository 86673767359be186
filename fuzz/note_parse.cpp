// Feeds arbitrary text to the note-data reader and runs a note clock over what it read. Whatever the
// text holds, reading must end without a crash, keep every channel in start order, know a last note
// exactly when there are notes, and the clock must announce each note at most once per window.
#include "game/screens/challenge/challenges/utils/MidiPlayback.h"
#include "game/screens/challenge/challenges/utils/MidiSequence.h"
#include "platform/core/Log.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

using game::MidiNoteAccess;
using game::MidiPlayback;
using game::MidiPlaybackEvent;
using game::MidiSequence;

namespace {
constexpr int CLOCK_TICKS = 40;
constexpr double TICK_SECONDS = 0.25;
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = (platform::Log::setEcho(false), true);
    (void)quiet;
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    MidiSequence sequence;
    sequence.parse(text);
    std::size_t notes = 0;
    if (sequence.notes().empty() || sequence.notes().size() > MidiSequence::MAX_CHANNEL + 1)
        __builtin_trap();
    for (const auto& channel : sequence.notes()) {
        for (std::size_t i = 1; i < channel.size(); ++i)
            if (MidiNoteAccess::start(*channel[i]) < MidiNoteAccess::start(*channel[i - 1]))
                __builtin_trap();
        notes += channel.size();
    }
    if ((notes > 0) != static_cast<bool>(sequence.getLastNote()))
        __builtin_trap();

    MidiPlayback playback(text, 1.75, 0.2);
    std::size_t previews = 0, postHits = 0;
    playback.addEventListener(MidiPlaybackEvent::NOTE_PREVIEW, [&](platform::Event&) { ++previews; });
    playback.addEventListener(MidiPlaybackEvent::NOTE_POST_HIT, [&](platform::Event&) { ++postHits; });
    playback.init(1);
    playback.play();
    for (int i = 0; i < CLOCK_TICKS; ++i)
        playback.tick(TICK_SECONDS);
    if (previews > notes || postHits > notes)
        __builtin_trap();
    return 0;
}
