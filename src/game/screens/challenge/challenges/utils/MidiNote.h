#pragma once

#include <limits>

namespace game {

// One note of the note data. Games read its number and ask the playback for its offset from the
// clock; the times themselves belong to the note-data classes. A note is known by its identity: the
// playback's events carry it, and games match their markers to notes by it.
class MidiNote {
public:
    explicit MidiNote(int noteType = 0) : noteType(noteType) {}

    // The note number; games map ranges of it to lanes.
    int noteType;

private:
    friend struct MidiNoteAccess;

    // Seconds from the song's time 0.
    double timeStart = 0;
    // Seconds; not a number until a note-off for the note is read.
    double timeStop = std::numeric_limits<double>::quiet_NaN();
};

// The times of a note, for the note-data classes (games use the playback's offsets instead).
struct MidiNoteAccess {
    static double start(const MidiNote& note) { return note.timeStart; }
    static double stop(const MidiNote& note) { return note.timeStop; }
    static void setStart(MidiNote& note, double seconds) { note.timeStart = seconds; }
    static void setStop(MidiNote& note, double seconds) { note.timeStop = seconds; }
};

} // namespace game
