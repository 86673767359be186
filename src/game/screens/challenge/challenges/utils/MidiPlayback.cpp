/*
 * Turns each move of the clock into events by asking the sequence for the notes between two
 * shifted clock positions. `init` covers the first preview window and `tick` carries on from its
 * upper end. Handlers run inside these calls and may destroy the playback, so the callers return
 * at once, touching no member, when `send` gives false.
 */
#include "game/screens/challenge/challenges/utils/MidiPlayback.h"

#include <cmath>

namespace game {

MidiPlayback::MidiPlayback(std::string_view midiCSV, double notePreviewTime, double notePostHitTime)
    : _notePreviewTime(notePreviewTime), _notePostHitTime(notePostHitTime) {
    _midiNotes.parse(midiCSV);
    _lastNote = _midiNotes.getLastNote();
}

bool MidiPlayback::send(const char* type, const MidiSequence::NotePtr& note) {
    // Held in a local, the token can still be read after the dispatch, when this object may be
    // gone.
    auto alive = aliveToken();
    dispatchEvent(MidiPlaybackEvent(type, note));
    return *alive;
}

void MidiPlayback::init(double startDelay) {
    _currentTime = -startDelay;
    for (const auto& note : _midiNotes.getNotesInTimeRange(_currentTime, _currentTime + _notePreviewTime))
        if (!send(MidiPlaybackEvent::NOTE_PREVIEW, note))
            return;
}

void MidiPlayback::tick(double deltaTime, double audioPosition) {
    if (!_playing || _paused)
        return;
    const double old = _currentTime;
    // Only real numbers move the clock: a broken position or step must not lose it.
    if (std::isfinite(audioPosition))
        _currentTime = audioPosition;
    else if (std::isfinite(deltaTime))
        _currentTime += deltaTime;
    const double now = _currentTime;

    if (old < 0 && now >= 0 && !send(MidiPlaybackEvent::START))
        return;
    for (const auto& note :
         _midiNotes.getNotesInTimeRange(old + _notePreviewTime, now + _notePreviewTime, false))
        if (!send(MidiPlaybackEvent::NOTE_PREVIEW, note))
            return;
    // With a post-hit time of 0.2, a step from 1.0 to 1.1 covers starts above 0.8 up to 0.9.
    for (const auto& note :
         _midiNotes.getNotesInTimeRange(old - _notePostHitTime, now - _notePostHitTime, false)) {
        if (!send(MidiPlaybackEvent::NOTE_POST_HIT, note))
            return;
        if (note == _lastNote && !send(MidiPlaybackEvent::LAST_NOTE))
            return;
    }
}

double MidiPlayback::getNoteTimeOffset(const MidiNote& note) const {
    return MidiNoteAccess::start(note) - _currentTime;
}

} // namespace game
