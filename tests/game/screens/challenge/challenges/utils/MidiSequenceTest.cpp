/*
 * Parses short CSV texts and checks the resulting notes: their times in seconds, their order
 * within a channel, the lookups by index, by time range and for the last note, and the treatment
 * of records that cannot be used. Most texts begin with a shared header and tempo, because a note
 * can be timed only when both a division and a tempo are known. Tests of unsound input capture the
 * log before parsing and compare its lines with the count of skipped records.
 */
#include "game/screens/challenge/challenges/utils/MidiSequence.h"
#include "platform/core/Log.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using game::MidiNoteAccess;
using game::MidiSequence;

namespace {

// Division 480 with 500 000 µs per quarter note: 960 pulses a second.
const std::string HEAD = "0, 0, Header, 1, 2, 480\n"
                         "1, 0, Start_track\n"
                         "1, 0, Tempo, 500000\n";

// A note's times are read through MidiNoteAccess; this helper and the next keep the expectations
// short.
double start(const MidiSequence::NotePtr& n) {
    return MidiNoteAccess::start(*n);
}
double stop(const MidiSequence::NotePtr& n) {
    return MidiNoteAccess::stop(*n);
}

MidiSequence parsed(const std::string& csv) {
    MidiSequence s;
    s.parse(csv);
    return s;
}

TEST(MidiSequence, PulsesBecomeSecondsByDivisionAndTempo) {
    // At 960 pulses a second, pulse 960 becomes 1.0 s and pulse 1440 becomes 1.5 s.
    auto s = parsed(HEAD + "2, 960, Note_on_c, 0, 60, 100\n"
                           "2, 1440, Note_off_c, 0, 60, 0\n"
                           "2, 1440, End_track\n"
                           "0, 0, End_of_file\n");
    auto note = s.getNote(0, 0);
    ASSERT_TRUE(note);
    EXPECT_EQ(note->noteType, 60);
    EXPECT_DOUBLE_EQ(start(note), 1.0);
    EXPECT_DOUBLE_EQ(stop(note), 1.5);
    EXPECT_EQ(s.skippedRecords(), 0u);
}

TEST(MidiSequence, EveryTimeUsesTheLatestTempoOverItsWholePulseCount) {
    auto s = parsed(HEAD + "2, 960, Note_on_c, 0, 60, 100\n"
                           "1, 960, Tempo, 250000\n"
                           "2, 1920, Note_on_c, 0, 62, 100\n");
    EXPECT_DOUBLE_EQ(start(s.getNote(0, 0)), 1.0);
    // The new tempo gives 480 / 0.25 = 1920 pulses a second, and it is applied to the whole count:
    // 1920 / 1920 = 1.0. Adding up the stretches under each tempo would give 1.5 instead. The
    // first note was timed before the change and keeps its value.
    EXPECT_DOUBLE_EQ(start(s.getNote(0, 1)), 1.0);
}

TEST(MidiSequence, ANoteOnWithVelocityZeroEndsTheNote) {
    auto s = parsed(HEAD + "2, 0, Note_on_c, 0, 64, 90\n"
                           "2, 480, Note_on_c, 0, 64, 0\n");
    // The record with velocity zero closes the open note and adds none of its own.
    ASSERT_EQ(s.notes()[0].size(), 1u);
    EXPECT_DOUBLE_EQ(stop(s.getNote(0, 0)), 0.5);
}

TEST(MidiSequence, ANoteOffEndsTheLatestNoteOfItsNumber) {
    auto s = parsed(HEAD + "2, 0, Note_on_c, 0, 60, 90\n"
                           "2, 480, Note_on_c, 0, 60, 90\n"
                           "2, 960, Note_off_c, 0, 60, 0\n"
                           "2, 1440, Note_off_c, 0, 60, 0\n");
    // NaN marks a note that was never ended. Both ends went to the second note: the one at 960 set
    // its stop to 1.0, and the one at 1440 moved it to 1.5, so a note that has already ended can
    // be matched again.
    EXPECT_TRUE(std::isnan(stop(s.getNote(0, 0))));
    EXPECT_DOUBLE_EQ(stop(s.getNote(0, 1)), 1.5);
}

TEST(MidiSequence, RecordTypesInAnyCaseAndFieldsWithBlanks) {
    auto s = parsed("0,0,HEADER,1,2,480\n"
                    "1,0,tEmPo,  500000  \n"
                    "2,  960 ,NOTE_ON_C,  0 , 60 , 100\n"
                    "2, 1200, note_off_c, 0, 60, 0\n");
    ASSERT_TRUE(s.getNote(0, 0));
    EXPECT_DOUBLE_EQ(start(s.getNote(0, 0)), 1.0);
    EXPECT_DOUBLE_EQ(stop(s.getNote(0, 0)), 1.25);
}

TEST(MidiSequence, LineEndsWithCarriageReturnsAreRead) {
    // The final line holds only a carriage return. It has to count as empty, or the number of
    // skipped records would not be 0.
    auto s = parsed("0, 0, Header, 1, 2, 480\r\n1, 0, Tempo, 500000\r\n2, 960, Note_on_c, 0, 60, 100\r\n"
                    "2, 1440, Note_off_c, 0, 60, 0\r\n\r\n");
    ASSERT_EQ(s.notes()[0].size(), 1u);
    EXPECT_DOUBLE_EQ(start(s.getNote(0, 0)), 1.0);
    EXPECT_DOUBLE_EQ(stop(s.getNote(0, 0)), 1.5);
    EXPECT_EQ(s.skippedRecords(), 0u);
}

TEST(MidiSequence, CommentsEmptyLinesAndOtherRecordsPassSilently) {
    platform::Log::Capture log;
    // Comments may stand even before the header. The other record types are passed over without
    // counting as unsound, so nothing at all is logged.
    auto s = parsed("; made by hand\n# drum part\n\n" + HEAD +
                    "2, 0, Program_c, 0, 12\n2, 0, Control_c, 0, 7, 100\n2, 0, Title_t, \"Drums\"\n"
                    "2, 960, Note_on_c, 0, 60, 100\n   \n");
    EXPECT_EQ(s.notes()[0].size(), 1u);
    EXPECT_TRUE(log.lines().empty());
}

TEST(MidiSequence, SortsByStartThenShorterFirst) {
    auto s = parsed(HEAD + "2, 576, Note_on_c, 0, 70, 100\n" // 0.6 s
                           "2, 288, Note_on_c, 0, 71, 100\n" // 0.3 s
                           "2, 0, Note_on_c, 0, 72, 100\n"   // 0 s, long
                           "2, 0, Note_on_c, 0, 73, 100\n"   // 0 s, short
                           "2, 0, Note_on_c, 0, 74, 100\n"   // 0 s, never ended
                           "2, 960, Note_off_c, 0, 72, 0\n"
                           "2, 480, Note_off_c, 0, 73, 0\n");
    std::vector<int> order;
    for (const auto& n : s.notes()[0])
        order.push_back(n->noteType);
    // Start decides first, then stop: 73 ends at 0.5 s and 72 at 1.0 s. A plain less-than on 74's
    // NaN stop would be false both ways, so an unended note needs a rule of its own, which puts it
    // after the ended notes with the same start.
    EXPECT_EQ(order, (std::vector<int>{73, 72, 74, 71, 70}));
}

TEST(MidiSequence, ChannelsGetTheirOwnLists) {
    auto s = parsed(HEAD + "2, 0, Note_on_c, 2, 40, 100\n2, 480, Note_on_c, 0, 41, 100\n");
    // There is a list for each channel up to the highest one used, so channel 2 brings an empty
    // list for channel 1.
    ASSERT_EQ(s.notes().size(), 3u);
    EXPECT_TRUE(s.notes()[1].empty());
    EXPECT_EQ(s.getNote(2, 0)->noteType, 40);
    EXPECT_EQ(s.getNote(0, 0)->noteType, 41);
    // Indexes outside the lists give none.
    EXPECT_FALSE(s.getNote(1, 0));
    EXPECT_FALSE(s.getNote(0, 1));
    EXPECT_FALSE(s.getNote(0, -1));
    EXPECT_FALSE(s.getNote(7, 0));
    EXPECT_FALSE(s.getNote(-1, 0));
}

TEST(MidiSequence, RangeQueryWalksChannelsInOrderAndHonoursItsLowerEnd) {
    auto s = parsed(HEAD + "2, 960, Note_on_c, 1, 10, 100\n"    // 1.0 s
                           "2, 960, Note_on_c, 0, 20, 100\n"    // 1.0 s
                           "2, 1920, Note_on_c, 0, 21, 100\n"   // 2.0 s
                           "2, 2880, Note_on_c, 0, 22, 100\n"   // 3.0 s
                           "2, 1440, Note_on_c, 1, 11, 100\n"); // 1.5 s
    auto types = [](const std::vector<MidiSequence::NotePtr>& notes) {
        std::vector<int> t;
        for (const auto& n : notes)
            t.push_back(n->noteType);
        return t;
    };
    // The result is not merged by time: note 11 at 1.5 s follows note 21 at 2.0 s because channel
    // 0 is finished first. Both ends of the range count here.
    EXPECT_EQ(types(s.getNotesInTimeRange(1, 2)), (std::vector<int>{20, 21, 10, 11}));
    // Without the lower end the two notes at exactly 1.0 s drop out, while 21 at 2.0 s stays.
    // Adjoining ranges can therefore share an edge without giving a note twice.
    EXPECT_EQ(types(s.getNotesInTimeRange(1, 2, false)), (std::vector<int>{21, 11}));
    EXPECT_EQ(types(s.getNotesInTimeRange(2.5, 2.6)), std::vector<int>{});
    // A range that ends before it begins is simply empty.
    EXPECT_EQ(types(s.getNotesInTimeRange(2, 1)), std::vector<int>{});
}

struct LastCase {
    std::string name;
    std::string notes;
    int expected; // note number, or -1 for none
};

class LastNote : public ::testing::TestWithParam<LastCase> {};

TEST_P(LastNote, IsTheLatestStoppingLastNoteOfAnyChannel) {
    auto s = parsed(HEAD + GetParam().notes);
    // The cases fit one rule: a note gives way only to one on a higher channel with a strictly
    // later stop. Pulse 961 beats 960, equal stops keep the lower channel, and an unended note's
    // NaN makes the comparison false both ways, so it neither yields nor replaces.
    auto last = s.getLastNote();
    if (GetParam().expected < 0) {
        EXPECT_FALSE(last);
        return;
    }
    ASSERT_TRUE(last);
    EXPECT_EQ(last->noteType, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, LastNote,
                         ::testing::Values(LastCase{"none", "", -1},
                                           LastCase{"lowest channel first",
                                                    "2,0,Note_on_c,0,1,9\n2,960,Note_off_c,0,1,0\n"
                                                    "2,0,Note_on_c,1,2,9\n2,960,Note_off_c,1,2,0\n",
                                                    1},
                                           LastCase{"later stop wins",
                                                    "2,0,Note_on_c,0,1,9\n2,960,Note_off_c,0,1,0\n"
                                                    "2,0,Note_on_c,3,2,9\n2,961,Note_off_c,3,2,0\n",
                                                    2},
                                           LastCase{"an unended note is never replaced",
                                                    "2,0,Note_on_c,0,1,9\n"
                                                    "2,0,Note_on_c,1,2,9\n2,961,Note_off_c,1,2,0\n",
                                                    1},
                                           LastCase{"an unended note never replaces",
                                                    "2,0,Note_on_c,0,1,9\n2,10,Note_off_c,0,1,0\n"
                                                    "2,0,Note_on_c,1,2,9\n",
                                                    1},
                                           LastCase{"empty channels are skipped",
                                                    "2,480,Note_on_c,4,7,9\n2,960,Note_off_c,4,7,0\n", 7}),
                         [](const auto& info) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names. The cast in the loop is needed because isalnum is undefined
                             // for negative char values.
                             std::string n = info.param.name;
                             for (char& c : n)
                                 if (!std::isalnum(static_cast<unsigned char>(c)))
                                     c = '_';
                             return n;
                         });

struct BadCase {
    std::string name;
    std::string text;  // after a sound header and tempo unless `bare`
    // Includes the sound note 99 that the test appends: 1 means that only this note came through,
    // 0 that even it was skipped.
    std::size_t notes; // notes on channel 0 afterwards
    bool bare = false;
};

class Unsound : public ::testing::TestWithParam<BadCase> {};

TEST_P(Unsound, IsSkippedWithALogLineAndTheRestIsRead) {
    const auto& c = GetParam();
    platform::Log::Capture log;
    // The appended note starts at 4800 / 960 = 5 s, after the faulty text, and shows whether
    // reading went on past it.
    auto s = parsed((c.bare ? "" : HEAD) + c.text + "2, 4800, Note_on_c, 0, 99, 100\n");
    EXPECT_GE(log.count("[MidiSequence] line"), 1u);
    // The two numbers agree only while a case stays within MAX_LOGGED_SKIPS, since further skips
    // are counted but get no line of their own.
    EXPECT_EQ(s.skippedRecords(), log.count("[MidiSequence] line"));
    // Index 0 is read even when no notes are expected, so channel 0 must have a list in that case
    // too.
    ASSERT_EQ(s.notes()[0].size(), c.notes);
    if (c.notes > 0) {
        // Notes are sorted by start, so the one at 5 s is at the back.
        EXPECT_EQ(s.notes()[0].back()->noteType, 99);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Records, Unsound,
    ::testing::Values(
        BadCase{"too few fields", "2, 960\n", 1}, BadCase{"no type", "garbage\n", 1},
        BadCase{"note on without velocity", "2, 960, Note_on_c, 0, 60\n", 1},
        BadCase{"note off without number", "2, 0, Note_on_c, 0, 60, 9\n2, 960, Note_off_c, 0\n", 2},
        BadCase{"unmatched note off", "2, 960, Note_off_c, 0, 61, 0\n", 1},
        BadCase{"note off on a silent channel", "2, 960, Note_off_c, 9, 61, 0\n", 1},
        BadCase{"channel beyond fifteen", "2, 0, Note_on_c, 99, 60, 9\n", 1},
        BadCase{"negative channel", "2, 0, Note_on_c, -1, 60, 9\n", 1},
        BadCase{"tempo without value", "1, 0, Tempo\n", 1}, BadCase{"tempo of zero", "1, 0, Tempo, 0\n", 1},
        // Notes are then skipped too: no usable time base.
        BadCase{"division of zero", "0, 0, Header, 1, 2, 0\n1, 0, Tempo, 500000\n", 0, true},
        BadCase{"header without division", "0, 0, Header, 1, 2\n1, 0, Tempo, 500000\n", 0, true},
        BadCase{"note before any tempo", "0, 0, Header, 1, 2, 480\n", 0, true}),
    [](const auto& info) {
        // Only blanks are replaced here, so a new case name must not contain other punctuation.
        std::string n = info.param.name;
        for (char& c : n)
            if (c == ' ')
                c = '_';
        return n;
    });

TEST(MidiSequence, ManySkipsAreSummedUpInOneLine) {
    platform::Log::Capture log;
    std::string text = HEAD;
    for (int i = 0; i < 20; ++i)
        text += "2, 960, Note_off_c, 0, 61, 0\n";
    auto s = parsed(text);
    // The count covers all 20 records, though only the first 20 - 12 = 8 are logged one by one and
    // the rest share the closing line.
    EXPECT_EQ(s.skippedRecords(), 20u);
    EXPECT_EQ(log.count("[MidiSequence] line"), MidiSequence::MAX_LOGGED_SKIPS);
    EXPECT_EQ(log.count("12 more unsound records skipped"), 1u);
}

TEST(MidiSequence, NumbersReadLikeTheScriptsReadThem) {
    // Hex, exponents, fractions (dropped), signs, empty fields and values past 32 bits.
    auto s = parsed(HEAD + "2, 9.6e2, Note_on_c, 0x0, 0x3C, 100\n"
                           "2, 1440.9, Note_on_c, +0, 4294967357, 100\n"
                           "2, 1920, Note_on_c, , 62, 100\n"
                           "2, 2400, Note_on_c, 0, 12abc, 100\n");
    ASSERT_EQ(s.notes()[0].size(), 4u);
    // 0x3C is 60, and 9.6e2 is pulse 960, hence 1.0 s.
    EXPECT_EQ(s.getNote(0, 0)->noteType, 60);
    EXPECT_DOUBLE_EQ(start(s.getNote(0, 0)), 1.0);
    // 4294967357 wraps around at 32 bits: less 4294967296 it leaves 61. Pulse 1440.9 loses its
    // fraction and gives 1.5 s.
    EXPECT_EQ(s.getNote(0, 1)->noteType, 61);
    EXPECT_DOUBLE_EQ(start(s.getNote(0, 1)), 1.5);
    // The empty channel field reads as 0, so this note joins the others on channel 0.
    EXPECT_EQ(s.getNote(0, 2)->noteType, 62);
    // Text with trailing letters reads as 0 as a whole, not as its leading 12, and the record is
    // still kept.
    EXPECT_EQ(s.getNote(0, 3)->noteType, 0);
}

TEST(MidiSequence, ParsingAgainReplacesTheNotes) {
    MidiSequence s;
    s.parse(HEAD + "2, 0, Note_on_c, 3, 60, 100\n");
    s.parse(HEAD + "2, 0, Note_on_c, 0, 61, 100\n");
    // The first text needed lists up to channel 3. A size of 1 shows that the old lists are gone,
    // not merely emptied.
    ASSERT_EQ(s.notes().size(), 1u);
    EXPECT_EQ(s.getNote(0, 0)->noteType, 61);
}

TEST(MidiSequence, BinaryGarbageNeverCrashes) {
    platform::Log::Capture log;
    std::string noise;
    // The fixed seed makes the noise the same in each run, so a failure can be repeated.
    unsigned x = 12345;
    for (int i = 0; i < 20000; ++i) {
        x = x * 1103515245u + 12345u;
        // Takes higher bits, as the lowest bits of such a generator repeat after very few steps.
        // Unsigned arithmetic keeps the overflow above well defined.
        noise.push_back(static_cast<char>(x >> 16));
        // Well-formed pieces are mixed in every 97 bytes, so that the parser also gets past
        // splitting lines and reaches the handling of note ends, empty fields and headers.
        if (i % 97 == 0)
            noise += "\n2, 960, Note_off_c, 0, 60, 0\n,,,,,,\n0,0,header,1,1,";
    }
    auto s = parsed(noise);
    EXPECT_FALSE(s.getLastNote());
}

} // namespace
