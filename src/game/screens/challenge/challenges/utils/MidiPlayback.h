#pragma once

#include "game/screens/challenge/challenges/utils/MidiPlaybackEvent.h"
#include "game/screens/challenge/challenges/utils/MidiSequence.h"
#include "platform/events/EventDispatcher.h"

#include <limits>
#include <memory>
#include <string_view>

namespace game {

// The note clock of a rhythm game. It runs in song seconds against the game's music track and
// announces each note the preview time before its start (so a marker can travel to its hit zone),
// again the post-hit time after its start (so an unjudged marker counts as missed), and once more
// after the last note's post-hit (so the game can end).
//
// The windows of successive ticks join without overlap and exclude their lower end, so a note is
// previewed once and post-hit once as the clock runs forward; a clock that stands still or steps
// back announces nothing.
class MidiPlayback : public platform::EventDispatcher {
public:
    static constexpr double NO_POSITION = std::numeric_limits<double>::quiet_NaN();

    // Parses the note text; the times are in seconds.
    MidiPlayback(std::string_view midiCSV, double notePreviewTime, double notePostHitTime);

    // Sets the clock to -startDelay and previews every note whose start lies in
    // [clock, clock + preview], both ends included. May be called again.
    void init(double startDelay = 0);
    void play() { _playing = true; }
    void stop() { _playing = false; }
    bool paused() const { return _paused; }
    void setPaused(bool value) { _paused = value; }
    bool playing() const { return _playing; }
    double currentTime() const { return _currentTime; }

    // Advances the clock, to `audioPosition` when it is given (in song seconds), else by deltaTime,
    // and sends the events that this step reaches.
    void tick(double deltaTime, double audioPosition = NO_POSITION);

    // The note's start minus the clock: positive while it lies ahead, negative when late.
    double getNoteTimeOffset(const MidiNote& note) const;
    // The note at `index` of channel 1, or none.
    MidiSequence::NotePtr getNote(int index) const { return _midiNotes.getNote(1, index); }

    const MidiSequence& sequence() const { return _midiNotes; }
    const MidiSequence::NotePtr& lastNote() const { return _lastNote; }

private:
    // Sends one event; false when a handler destroyed this playback.
    bool send(const char* type, const MidiSequence::NotePtr& note = nullptr);

    MidiSequence _midiNotes;
    MidiSequence::NotePtr _lastNote;
    double _notePreviewTime;
    double _notePostHitTime;
    double _currentTime = 0;
    bool _playing = false;
    bool _paused = false;
};

} // namespace game
