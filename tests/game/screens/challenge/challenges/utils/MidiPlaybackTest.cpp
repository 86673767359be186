/*
 * Feeds generated note text to the playback and checks which events it sends, in what order and at
 * which clock value. The fixture turns a list of notes into CSV and appends the events it hears to
 * one list, together with the clock. Tests call init, then play, then tick, either by elapsed
 * seconds or with an explicit position. A tick announces the notes whose start lies between the
 * old and the new clock, shifted ahead by the preview span or back by the post-hit span.
 */
#include "game/screens/challenge/challenges/utils/MidiPlayback.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

using game::MidiNote;
using game::MidiPlayback;
using game::MidiPlaybackEvent;

namespace {

// This span, the next one and the usual tick of 0.25 are exact in binary, so clock values can be
// compared with == after many additions.
constexpr double PREVIEW = 1.75;
constexpr double POST_HIT = 0.25;

struct Note {
    double seconds;
    int type;
    int channel = 0;
    double length = 0.1;
};

// Note text at 960 pulses a second.
std::string csv(const std::vector<Note>& notes) {
    std::string text = "0, 0, Header, 1, 2, 480\n1, 0, Tempo, 500000\n";
    for (const auto& n : notes) {
        const std::string head = "2, ";
        const std::string tail = ", " + std::to_string(n.channel) + ", " + std::to_string(n.type);
        // Times are rounded to whole pulses: 1.75 s gives 1680, and 1.76 s gives 1690, which is
        // still later than 1.75 s when read back.
        text += head + std::to_string(static_cast<long>(std::lround(n.seconds * 960))) + ", Note_on_c" +
                tail + ", 100\n";
        // The end is written straight after its start, so the text as a whole need not be in time
        // order when notes overlap.
        text += head + std::to_string(static_cast<long>(std::lround((n.seconds + n.length) * 960))) +
                ", Note_off_c" + tail + ", 0\n";
    }
    return text;
}

struct Heard {
    std::string type;
    int note; // note number, or -1
    double clock;
    // Compares the clock exactly too, with no tolerance.
    bool operator==(const Heard&) const = default;
};

// Lets GoogleTest print readable entries when two lists differ.
std::ostream& operator<<(std::ostream& os, const Heard& h) {
    return os << h.type << "(" << h.note << " @" << h.clock << ")";
}

class MidiPlaybackTest : public ::testing::Test {
protected:
    void make(const std::vector<Note>& notes, double preview = PREVIEW, double postHit = POST_HIT) {
        // A second call in one test replaces the playback but keeps what was heard, so the test
        // has to clear that list itself.
        playback = std::make_shared<MidiPlayback>(csv(notes), preview, postHit);
        for (const char* type : {MidiPlaybackEvent::START, MidiPlaybackEvent::NOTE_PREVIEW,
                                 MidiPlaybackEvent::NOTE_POST_HIT, MidiPlaybackEvent::LAST_NOTE})
            playback->addEventListener(type, [this](platform::Event& e) {
                auto& event = static_cast<MidiPlaybackEvent&>(e);
                // Events without a note are stored as -1. The clock is read inside the handler,
                // which shows that it has already moved to its new value when events go out.
                heard.push_back(
                    {event.type(), event.note ? event.note->noteType : -1, playback->currentTime()});
            });
    }
    // Ticks of `step` seconds by elapsed time until the clock reaches `until`.
    void runTo(double until, double step = 0.25) {
        // The clock must be running: before play() it stands still, and a target ahead of it would
        // never be reached.
        while (playback->currentTime() < until)
            playback->tick(step);
    }
    std::vector<Heard> of(const std::string& type) const {
        std::vector<Heard> out;
        for (const auto& h : heard)
            if (h.type == type)
                out.push_back(h);
        return out;
    }

    std::shared_ptr<MidiPlayback> playback;
    std::vector<Heard> heard;
};

TEST_F(MidiPlaybackTest, EachNoteIsPreviewedAndPostHitOnceAtItsTime) {
    make({{2, 60}, {3.5, 61}, {4, 62}});
    playback->init(0);
    EXPECT_TRUE(heard.empty()); // nothing starts within 1.75 s
    playback->play();
    runTo(6);
    // Note 61 starts at 3.5, so it is previewed at 3.5 - 1.75 = 1.75 and post-hit at 3.5 + 0.25 =
    // 3.75. At 2.25 a preview and a post-hit fall in the same tick, and the preview comes first.
    const std::vector<Heard> expected{
        {MidiPlaybackEvent::NOTE_PREVIEW, 60, 0.25},  {MidiPlaybackEvent::NOTE_PREVIEW, 61, 1.75},
        {MidiPlaybackEvent::NOTE_PREVIEW, 62, 2.25},  {MidiPlaybackEvent::NOTE_POST_HIT, 60, 2.25},
        {MidiPlaybackEvent::NOTE_POST_HIT, 61, 3.75}, {MidiPlaybackEvent::NOTE_POST_HIT, 62, 4.25},
        {MidiPlaybackEvent::LAST_NOTE, -1, 4.25}};
    EXPECT_EQ(heard, expected);
}

TEST_F(MidiPlaybackTest, ABoundaryNoteIsAnnouncedInTheEarlierTickOnly) {
    // 2.0 s lies on the line between the windows (1.75, 2.0] and (2.0, 2.25].
    make({{2, 60}});
    playback->init(0);
    playback->play();
    playback->tick(0.25);
    EXPECT_EQ(of(MidiPlaybackEvent::NOTE_PREVIEW).size(), 1u);
    playback->tick(0.25);
    EXPECT_EQ(of(MidiPlaybackEvent::NOTE_PREVIEW).size(), 1u);
}

TEST_F(MidiPlaybackTest, InitPreviewsItsWindowWithBothEnds) {
    make({{0, 60}, {1.75, 61}, {1.76, 62}});
    playback->init(0);
    // The window is 0 to 1.75 with both ends, as no earlier tick could have announced the note at
    // 0. The note at 1.76 waits for the first tick.
    EXPECT_EQ(heard, (std::vector<Heard>{{MidiPlaybackEvent::NOTE_PREVIEW, 60, 0},
                                         {MidiPlaybackEvent::NOTE_PREVIEW, 61, 0}}));
    // The first tick's window starts where init's ends.
    playback->play();
    playback->tick(0.25);
    EXPECT_EQ(of(MidiPlaybackEvent::NOTE_PREVIEW).size(), 3u);
    // Init again: the clock goes back and the first window is announced again.
    heard.clear();
    playback->init(0);
    EXPECT_EQ(playback->currentTime(), 0);
    EXPECT_EQ(heard.size(), 2u);
}

TEST_F(MidiPlaybackTest, AStartDelayHoldsThePreviewsUntilTheMusicReachesThem) {
    make({{0, 60}}, PREVIEW, 0.2);
    // The clock starts at -3, so init looks no further than -3 + 1.75 = -1.25 and does not reach
    // the note at 0.
    playback->init(3);
    EXPECT_TRUE(heard.empty());
    playback->play();
    // The game passes the music's position: P / 1000 - the start delay.
    for (double ms = 250; ms <= 3500; ms += 250)
        playback->tick(1.0 / 60, ms / 1000 - 3);
    ASSERT_EQ(of(MidiPlaybackEvent::NOTE_PREVIEW).size(), 1u);
    EXPECT_DOUBLE_EQ(of(MidiPlaybackEvent::NOTE_PREVIEW)[0].clock, -1.75); // 1.25 s into the track
    ASSERT_EQ(of(MidiPlaybackEvent::START).size(), 1u);
    EXPECT_DOUBLE_EQ(of(MidiPlaybackEvent::START)[0].clock, 0);
    // The post-hit is due at 0.2, between two positions, and is sent at the next one, 0.25.
    EXPECT_EQ(of(MidiPlaybackEvent::NOTE_POST_HIT).size(), 1u);
}

TEST_F(MidiPlaybackTest, StartComesOnlyWhenTheClockRisesFromBelowZero) {
    make({{5, 60}});
    playback->init(0);
    playback->play();
    runTo(1);
    // The clock began at 0 and so never crossed it from below.
    EXPECT_TRUE(of(MidiPlaybackEvent::START).empty());

    // Now the clock starts at -0.5 and reaches 0 on the second tick.
    playback->init(0.5);
    runTo(1);
    EXPECT_EQ(of(MidiPlaybackEvent::START).size(), 1u);
}

TEST_F(MidiPlaybackTest, LastNoteComesRightAfterTheLastNotesPostHitInTheSameTick) {
    // Both notes start at 1, but the second stops at 1.5 instead of 1.1, which makes it the last
    // one. Post-hits go by the start, so both still fall at 1.25.
    make({{1, 60}, {1, 61, 1, 0.5}});
    playback->init(0);
    playback->play();
    runTo(3);
    ASSERT_EQ(playback->lastNote()->noteType, 61);
    const std::vector<Heard> posts{{MidiPlaybackEvent::NOTE_POST_HIT, 60, 1.25},
                                   {MidiPlaybackEvent::NOTE_POST_HIT, 61, 1.25},
                                   {MidiPlaybackEvent::LAST_NOTE, -1, 1.25}};
    EXPECT_EQ(std::vector<Heard>(heard.end() - 3, heard.end()), posts);

    // With equal stops the lower channel's note is the last one, and its post-hit is followed at once.
    heard.clear();
    make({{1, 60}, {1, 61, 1}});
    playback->init(0);
    playback->play();
    runTo(3);
    const std::vector<Heard> tied{{MidiPlaybackEvent::NOTE_POST_HIT, 60, 1.25},
                                  {MidiPlaybackEvent::LAST_NOTE, -1, 1.25},
                                  {MidiPlaybackEvent::NOTE_POST_HIT, 61, 1.25}};
    EXPECT_EQ(std::vector<Heard>(heard.end() - 3, heard.end()), tied);
}

TEST_F(MidiPlaybackTest, ChannelZeroComesFirstWithinATick) {
    // Channel 1 is written first, so the expected order cannot come from the order of the text.
    make({{2, 70, 1}, {2, 60, 0}});
    playback->init(0);
    playback->play();
    playback->tick(0.25);
    EXPECT_EQ(heard, (std::vector<Heard>{{MidiPlaybackEvent::NOTE_PREVIEW, 60, 0.25},
                                         {MidiPlaybackEvent::NOTE_PREVIEW, 70, 0.25}}));
}

TEST_F(MidiPlaybackTest, AClockThatStandsOrStepsBackAnnouncesNothing) {
    make({{1, 60}, {2, 61}});
    playback->init(1);
    playback->play();
    for (double position = -1; position <= 3; position += 0.25)
        playback->tick(1.0 / 60, position);
    const auto count = heard.size();
    // The music track ended: its position falls back to 0, and stays there.
    for (int i = 0; i < 5; ++i)
        playback->tick(1.0 / 60, -1);
    EXPECT_EQ(heard.size(), count);
    // The clock does follow the position backwards; only the announcements are held back.
    EXPECT_EQ(playback->currentTime(), -1);
}

TEST_F(MidiPlaybackTest, PausedOrStoppedTheClockHoldsItsValue) {
    make({{1, 60}});
    playback->init(0);
    playback->tick(1); // not yet playing
    EXPECT_EQ(playback->currentTime(), 0);
    playback->play();
    playback->tick(0.5);
    playback->setPaused(true);
    // While paused, the given position of 4 is ignored as well as the step.
    playback->tick(1, 4);
    EXPECT_EQ(playback->currentTime(), 0.5);
    playback->setPaused(false);
    playback->stop();
    playback->tick(1);
    EXPECT_EQ(playback->currentTime(), 0.5);
    // Playing again goes on from the held 0.5, not from 0; only init sets the clock back.
    playback->play();
    playback->tick(0.25);
    EXPECT_EQ(playback->currentTime(), 0.75);
    // A broken step or position does not lose the clock.
    playback->tick(std::nan(""), std::nan(""));
    playback->tick(std::numeric_limits<double>::infinity());
    EXPECT_EQ(playback->currentTime(), 0.75);
}

TEST_F(MidiPlaybackTest, OffsetsAreMeasuredFromTheClock) {
    make({{1, 60}, {1.5, 61, 1}});
    playback->init(0);
    playback->play();
    auto note = playback->sequence().getNote(0, 0);
    // The offset is the note's start minus the clock: positive while the note is ahead, negative
    // once it has passed, as in 1 - 1.25 = -0.25 below.
    EXPECT_DOUBLE_EQ(playback->getNoteTimeOffset(*note), 1);
    playback->tick(1);
    EXPECT_DOUBLE_EQ(playback->getNoteTimeOffset(*note), 0);
    playback->tick(0.25);
    EXPECT_DOUBLE_EQ(playback->getNoteTimeOffset(*note), -0.25);
    // getNote reads channel 1.
    ASSERT_TRUE(playback->getNote(0));
    EXPECT_EQ(playback->getNote(0)->noteType, 61);
    EXPECT_FALSE(playback->getNote(1));
}

TEST_F(MidiPlaybackTest, EventsCarryTheNoteItself) {
    make({{1, 60}});
    std::shared_ptr<MidiNote> previewed, posted;
    playback->addEventListener(MidiPlaybackEvent::NOTE_PREVIEW, [&](platform::Event& e) {
        previewed = static_cast<MidiPlaybackEvent&>(e).note;
        // A copy keeps the note.
        auto copy = e.clone();
        EXPECT_EQ(static_cast<MidiPlaybackEvent&>(*copy).note, previewed);
    });
    playback->addEventListener(MidiPlaybackEvent::NOTE_POST_HIT,
                               [&](platform::Event& e) { posted = static_cast<MidiPlaybackEvent&>(e).note; });
    playback->init(0);
    playback->play();
    runTo(2);
    ASSERT_TRUE(previewed);
    // These compare pointers: both events and the sequence share one note object, not equal
    // copies.
    EXPECT_EQ(previewed, posted);
    EXPECT_EQ(previewed, playback->sequence().getNote(0, 0));
}

TEST_F(MidiPlaybackTest, WithoutNotesOnlyTheStartIsSent) {
    make({});
    playback->init(1);
    playback->play();
    runTo(10);
    EXPECT_EQ(heard, (std::vector<Heard>{{MidiPlaybackEvent::START, -1, 0}}));
    EXPECT_FALSE(playback->lastNote());
}

TEST_F(MidiPlaybackTest, AListenerRemovedInAHandlerHearsNothingMoreThatTick) {
    make({{2, 60}, {2, 61}});
    int other = 0;
    // Declared before the first handler, which captures it by reference and reads it only when
    // called, after the real handle has been stored.
    platform::ListenerHandle second = 0;
    playback->addEventListener(MidiPlaybackEvent::NOTE_PREVIEW, [&](platform::Event&) {
        playback->removeEventListener(MidiPlaybackEvent::NOTE_PREVIEW, second);
    });
    second = playback->addEventListener(MidiPlaybackEvent::NOTE_PREVIEW, [&](platform::Event&) { ++other; });
    playback->init(0);
    playback->play();
    playback->tick(0.25);
    // The remover was added first, so the second listener misses even the event during which it
    // was removed.
    EXPECT_EQ(other, 0);
}

TEST_F(MidiPlaybackTest, AHandlerMayDropThePlaybackMidTick) {
    make({{2, 60}, {2, 61}, {2, 62}});
    int previews = 0;
    playback->addEventListener(MidiPlaybackEvent::NOTE_PREVIEW, [&](platform::Event&) {
        ++previews;
        // Drops the fixture's strong reference while tick is still running. The fixture's own
        // listener was added earlier and has already read the clock through this pointer; a
        // further announcement would find it empty, so the two remaining notes must not be sent.
        playback.reset();
    });
    playback->init(0);
    ASSERT_TRUE(playback);
    playback->play();
    playback->tick(0.25);
    EXPECT_FALSE(playback);
    EXPECT_EQ(previews, 1);
}

} // namespace
