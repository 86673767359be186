#pragma once

#include "game/screens/challenge/challenges/utils/MidiNote.h"

#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

namespace game {

// The notes of a note file in the midicsv text form: one list per MIDI channel, each in start order,
// with start and stop times in seconds. Only "header", "tempo", "note_on_c" and "note_off_c" records
// are read; other records and comment lines are skipped without a word.
//
// A record that lacks its fields, a header without a usable division, a tempo that is 0 or comes
// before a usable header, a note before any tempo, a channel outside 0 to 15 and a note-off with no
// note to end are skipped with a log line: the file is read as far as it is sound.
class MidiSequence {
public:
    using NotePtr = std::shared_ptr<MidiNote>;

    static constexpr int MAX_CHANNEL = 15;
    static constexpr double MICROSECONDS_PER_SECOND = 1000000;
    // Skipped records named one by one in the log; the rest are counted in one closing line.
    static constexpr std::size_t MAX_LOGGED_SKIPS = 8;

    MidiSequence();

    // Replaces the notes with those of `csv`, the whole file as one text.
    void parse(std::string_view csv);

    // The note at `index` (in start order) of `channel`, or none.
    NotePtr getNote(int channel, int index) const;
    // Notes whose start lies in the window, channel 0 first, each channel in start order. The window
    // includes `maxTime`, and `minTime` only when `includeMin` is set.
    std::vector<NotePtr> getNotesInTimeRange(double minTime, double maxTime, bool includeMin = true) const;
    // The last note of the song: the last of each channel, the lowest channel's first, replaced by a
    // later channel's only when that one stops strictly later. None when there are no notes.
    NotePtr getLastNote() const;

    const std::vector<std::vector<NotePtr>>& notes() const { return _notes; }
    // Records the latest parse skipped as unsound.
    std::size_t skippedRecords() const { return _skipped; }

private:
    class Parser;

    std::vector<std::vector<NotePtr>> _notes;
    std::size_t _skipped = 0;
};

} // namespace game
