#pragma once

#include "game/screens/challenge/challenges/utils/MidiNote.h"
#include "platform/events/Event.h"

#include <memory>
#include <string>

namespace game {

// An event of the note clock, with the note it announces (none for the start and the last note).
class MidiPlaybackEvent : public platform::EventOf<MidiPlaybackEvent> {
public:
    static constexpr const char* START = "midiPlayback_start";
    static constexpr const char* NOTE_PREVIEW = "midiPlayback_notePreview";
    static constexpr const char* NOTE_POST_HIT = "midiPlayback_notePostHit";
    static constexpr const char* LAST_NOTE = "midiPlayback_lastNote";

    explicit MidiPlaybackEvent(std::string type, std::shared_ptr<MidiNote> note = nullptr)
        : EventOf(std::move(type)), note(std::move(note)) {}

    std::shared_ptr<MidiNote> note;
};

} // namespace game
