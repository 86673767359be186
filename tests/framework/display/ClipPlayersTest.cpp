/*
 * Steps clips to target frames through two players and checks the frames shown and the events
 * sent. Timeline advances with the frame loop, so its tests step a HeadlessDriver; Tickline
 * advances when tick() is called. They also differ at the target: Timeline completes on the frame
 * after reaching it, Tickline within the tick that reaches it. For both, a target that can't be
 * reached leaves the player running at the nearest end without completing.
 */
#include "DisplayTestSupport.h"

#include "framework/display/Tickline.h"
#include "framework/display/Timeline.h"

#include "platform/core/Log.h"
#include "platform/testing/HeadlessDriver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using namespace framework;
using display_test::clipOf;
using platform::Event;

namespace {

// A Timeline steps on the loop's per-frame event; its clips are never on the display list here, which
// is how it must work.
class TimelineTest : public ::testing::Test {
protected:
    // Counts completions for the whole fixture; this listener is registered before those a test
    // adds.
    void SetUp() override {
        timeline->addEventListener(Event::COMPLETE, [this](Event&) { ++completes; });
    }
    // Steps one frame at a time, noting the clip's frame after each.
    std::vector<int> framesOver(int frames) {
        std::vector<int> seen;
        for (int i = 0; i < frames; ++i) {
            driver.step();
            seen.push_back(timeline->currentFrame());
        }
        return seen;
    }

    // Declared ahead of the timeline, which steps on this loop: members are built in order and
    // destroyed in reverse, so the driver outlives it.
    platform::HeadlessDriver driver{100, 100};
    std::shared_ptr<platform::MovieClip> clip = clipOf(10, {{"mid", 4}, {"end", 10}});
    std::shared_ptr<Timeline> timeline = std::make_shared<Timeline>(clip);
    int completes = 0;
};

TEST_F(TimelineTest, StartsAtFrameOneStoppedWhateverTheClipWasDoing) {
    auto playing = clipOf(10, {{"mid", 4}});
    // The clip is playing from frame 6 when the player takes it over; construction must both
    // rewind and stop it.
    playing->gotoAndPlay(6);
    Timeline t(playing);
    EXPECT_EQ(t.currentFrame(), 1);
    driver.step(3);
    EXPECT_EQ(t.currentFrame(), 1);
    EXPECT_EQ(t.totalFrames(), 10);
    EXPECT_EQ(t.getLabelFrameNumber("mid"), 4);
    // Frames count from 1, so 0 can stand for a missing label.
    EXPECT_EQ(t.getLabelFrameNumber("nowhere"), 0);
}

TEST_F(TimelineTest, PlaysToTheLastFrameAndCompletesOnTheFollowingFrame) {
    timeline->play();
    // Without a target the last frame is meant: nine steps lead from 1 to 10, and the tenth sends
    // "complete" without moving.
    EXPECT_EQ(framesOver(9), (std::vector<int>{2, 3, 4, 5, 6, 7, 8, 9, 10}));
    EXPECT_EQ(completes, 0);
    driver.step();
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(timeline->isStepping());

    // Back again, frame by frame.
    timeline->play(1);
    EXPECT_EQ(framesOver(9), (std::vector<int>{9, 8, 7, 6, 5, 4, 3, 2, 1}));
    driver.step();
    EXPECT_EQ(completes, 2);
    // More frames bring no second "complete" for the same play.
    driver.step(5);
    EXPECT_EQ(completes, 2);
}

TEST_F(TimelineTest, PlaysToALabelAndToTheFrameItAlreadyShows) {
    timeline->play("mid");
    EXPECT_EQ(framesOver(3), (std::vector<int>{2, 3, 4}));
    EXPECT_EQ(completes, 0);
    EXPECT_EQ(timeline->currentFrameLabel(), "mid");
    driver.step();
    EXPECT_EQ(completes, 1);

    // The target is already showing, yet "complete" still waits for the next frame and isn't sent
    // from within play().
    timeline->play(4);
    driver.step();
    EXPECT_EQ(completes, 2);
    EXPECT_EQ(timeline->currentFrame(), 4);

    // An empty label means the last frame, as a missing target does.
    timeline->play("");
    // Six steps lead from frame 4 to 10.
    driver.step(6);
    EXPECT_EQ(timeline->currentFrame(), 10);
    EXPECT_EQ(timeline->currentFrameLabel(), "end");
}

TEST_F(TimelineTest, AJumpCancelsThePlayWithoutComplete) {
    timeline->play();
    driver.step(2);
    timeline->gotoAndStop(7);
    EXPECT_FALSE(timeline->isStepping());
    // Fifteen frames are more than any play from here to frame 10 would need, so a play that
    // survived the jump would show.
    EXPECT_EQ(framesOver(15), std::vector<int>(15, 7));
    timeline->play();
    driver.step(1);
    // Play had moved on from 7 to 8; the jump to "mid" drops its target, so the clip rests at 4.
    timeline->gotoAndStop("mid");
    driver.step(15);
    EXPECT_EQ(timeline->currentFrame(), 4);
    EXPECT_EQ(completes, 0);
}

TEST_F(TimelineTest, StopOfTheClipDoesNotPreventComplete) {
    timeline->play(3);
    driver.step();
    // stop() reaches the clip but not the player's own stepping: frame 3 still comes next, and
    // "complete" on the step after.
    timeline->stop();
    driver.step(2);
    EXPECT_EQ(completes, 1);
}

TEST_F(TimelineTest, PausedHoldsAndPlayClearsIt) {
    timeline->play();
    driver.step(2);
    timeline->paused = true;
    // Pausing keeps the target, so play picks up at frame 4 once the flag is cleared.
    EXPECT_EQ(framesOver(5), std::vector<int>(5, 3));
    timeline->paused = false;
    EXPECT_EQ(framesOver(2), (std::vector<int>{4, 5}));

    timeline->paused = true;
    timeline->play(2);
    EXPECT_FALSE(timeline->paused);
    // The new target 2 lies behind frame 5, so the direction turns round; the fourth step then
    // sends "complete".
    EXPECT_EQ(framesOver(3), (std::vector<int>{4, 3, 2}));
    driver.step();
    EXPECT_EQ(completes, 1);

    // A jump leaves `paused` as it is.
    timeline->paused = true;
    timeline->gotoAndStop(1);
    EXPECT_TRUE(timeline->paused);
}

TEST_F(TimelineTest, UnreachableTargetsNeverComplete) {
    platform::Log::Capture log;
    timeline->gotoAndStop(5);
    timeline->play("nowhere");
    EXPECT_TRUE(log.contains("no label \"nowhere\""));
    // A missing label counts as frame 0: back to frame 1, and stepping goes on without effect.
    EXPECT_EQ(framesOver(8), (std::vector<int>{4, 3, 2, 1, 1, 1, 1, 1}));
    EXPECT_TRUE(timeline->isStepping());

    // Frame 99 lies beyond the clip: stepping stops having effect at 10, which never equals the
    // target, so the player keeps stepping.
    timeline->play(99);
    driver.step(30);
    EXPECT_EQ(timeline->currentFrame(), 10);
    EXPECT_TRUE(timeline->isStepping());
    EXPECT_EQ(completes, 0);

    // A jump to a missing label shows frame 1.
    timeline->gotoAndStop("nowhere");
    EXPECT_EQ(timeline->currentFrame(), 1);
}

TEST_F(TimelineTest, SingleStepsDoNotWrapAndStepsGoOnFromThere) {
    timeline->prevFrame();
    EXPECT_EQ(timeline->currentFrame(), 1);
    timeline->gotoAndStop(10);
    timeline->nextFrame();
    EXPECT_EQ(timeline->currentFrame(), 10);

    timeline->gotoAndStop(1);
    // Single steps don't cancel a play. One frame leads to 2, two nextFrame() calls to 4, and play
    // goes on through 5 to 6.
    timeline->play(6);
    driver.step();
    timeline->nextFrame();
    timeline->nextFrame();
    EXPECT_EQ(timeline->currentFrame(), 4);
    EXPECT_EQ(framesOver(2), (std::vector<int>{5, 6}));
    driver.step();
    EXPECT_EQ(completes, 1);
}

TEST_F(TimelineTest, AListenerMayDropThePlayerThatCompletes) {
    // Resetting the fixture's pointer gives up its hold on the player while that player is sending
    // the event. The fixture's own listener still counts this completion.
    timeline->addEventListener(Event::COMPLETE, [this](Event&) { timeline.reset(); });
    timeline->play(2);
    driver.step(3);
    EXPECT_EQ(timeline, nullptr);
    EXPECT_EQ(completes, 1);
    // A player dropped while stepping stops touching its clip.
    auto other = std::make_shared<Timeline>(clip);
    other->play();
    driver.step();
    other.reset();
    driver.step(3);
    // The new player rewound the shared clip to 1 and moved it to 2; three more frames must not
    // move it after the player is gone.
    EXPECT_EQ(clip->currentFrame(), 2);
}

class TicklineTest : public ::testing::Test {
protected:
    // Ticks once and returns the events it sent, each with the label read in its handler.
    std::vector<std::string> tickEvents(Tickline& t) {
        // Cleared first, so the result holds the events of this tick alone.
        events.clear();
        t.tick();
        return events;
    }
    void listen(Tickline& t) {
        // Reading the label inside the handler shows that it is updated before the event goes out.
        // The listener keeps a reference to the player it is attached to.
        for (const char* type : {Event::CHANGE, Event::COMPLETE})
            t.addEventListener(type, [this, &t, type](Event&) {
                events.push_back(std::string(type) + ":" + t.currentFrameLabel);
            });
    }

    std::vector<std::string> events;
};

TEST_F(TicklineTest, StopsTheClipWhereItStands) {
    auto clip = clipOf(8);
    clip->gotoAndPlay(3);
    platform::HeadlessDriver driver{100, 100};
    Tickline t(clip);
    // The loop runs four frames without moving the clip: the player stopped it, and it advances
    // through tick() instead. Unlike Timeline, construction keeps the current frame.
    driver.step(4);
    EXPECT_EQ(t.currentFrame(), 3);
    EXPECT_FALSE(clip->isPlaying());
}

TEST_F(TicklineTest, CompletesInTheTickThatReachesTheTarget) {
    auto clip = clipOf(8);
    clip->gotoAndStop(4);
    Tickline t(clip);
    listen(t);
    // Unlike Timeline, playing to the frame already shown doesn't start at all, so no "complete"
    // follows.
    t.play(4);
    EXPECT_FALSE(t.isPlaying());
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(tickEvents(t).empty());
    EXPECT_EQ(t.currentFrame(), 4);

    t.play(6);
    EXPECT_TRUE(t.isPlaying());
    EXPECT_TRUE(tickEvents(t).empty());
    EXPECT_EQ(t.currentFrame(), 5);
    // The clip has no labels, so nothing follows the colon.
    EXPECT_EQ(tickEvents(t), (std::vector<std::string>{"complete:"}));
    EXPECT_EQ(t.currentFrame(), 6);
    EXPECT_TRUE(tickEvents(t).empty());
}

TEST_F(TicklineTest, ChangeComesWhenANewSectionIsEntered) {
    // A label names its frame and those after it up to the next label: A covers frames 1 and 2, B
    // covers 3 to 6.
    Tickline t(clipOf(6, {{"A", 1}, {"B", 3}}));
    listen(t);
    t.play(4);
    EXPECT_EQ(tickEvents(t), (std::vector<std::string>{"change:A"}));   // frame 2, the stored label was empty
    EXPECT_EQ(tickEvents(t), (std::vector<std::string>{"change:B"}));   // frame 3
    EXPECT_EQ(tickEvents(t), (std::vector<std::string>{"complete:B"})); // frame 4
    EXPECT_EQ(t.currentFrameLabel, "B");
    // Backwards into section A again.
    t.play("A");
    // Stepping back from 4 to 3 stays within B, so there is no event until frame 2.
    EXPECT_EQ(tickEvents(t), (std::vector<std::string>{}));
    EXPECT_EQ(tickEvents(t), (std::vector<std::string>{"change:A"}));
    EXPECT_EQ(tickEvents(t), (std::vector<std::string>{"complete:A"}));
}

TEST_F(TicklineTest, AJumpSendsNothingAndPlaySetsOffFromThere) {
    Tickline t(clipOf(6, {{"A", 1}, {"B", 3}}));
    listen(t);
    t.gotoAndStop("B");
    EXPECT_TRUE(events.empty());
    // A jump leaves the stored label alone. That is why the first tick afterwards reports
    // "change:B" although the clip was already in B.
    EXPECT_EQ(t.currentFrameLabel, "");
    EXPECT_FALSE(t.isPlaying());
    t.play();
    std::vector<int> frames;
    // The limit of 10 keeps a player that never finishes from hanging the test.
    while (t.isPlaying() && frames.size() < 10) {
        t.tick();
        frames.push_back(t.currentFrame());
    }
    EXPECT_EQ(frames, (std::vector<int>{4, 5, 6}));
    EXPECT_EQ(events, (std::vector<std::string>{"change:B", "complete:B"}));

    t.play(2);
    t.stop();
    EXPECT_FALSE(t.isPlaying());
    // stop() gives up target 2 and makes the shown frame, 6, the target.
    EXPECT_EQ(t.target(), 6);
}

TEST_F(TicklineTest, TargetsItCannotReachNeverComplete) {
    platform::Log::Capture log;
    auto clip = clipOf(6);
    clip->gotoAndStop(3);
    Tickline never(clip);
    listen(never);
    // Never told to play: the target is 0, so it steps back to frame 1 and stays playing.
    for (int i = 0; i < 5; ++i)
        never.tick();
    EXPECT_EQ(never.currentFrame(), 1);
    EXPECT_TRUE(never.isPlaying());

    never.play("nowhere");
    EXPECT_TRUE(log.contains("no label \"nowhere\""));
    never.tick();
    EXPECT_TRUE(never.isPlaying());
    // Past the last frame the player stays at 6 and goes on playing, the same as for targets below
    // 1.
    never.play(60);
    for (int i = 0; i < 10; ++i)
        never.tick();
    EXPECT_EQ(never.currentFrame(), 6);
    EXPECT_TRUE(never.isPlaying());
    EXPECT_EQ(std::count(events.begin(), events.end(), "complete:"), 0);

    never.gotoAndStop(6);
    never.prevFrame();
    never.gotoAndStop(1);
    never.prevFrame();
    EXPECT_EQ(never.currentFrame(), 1);
}

TEST_F(TicklineTest, AChangeListenerMayDropThePlayer) {
    auto t = std::make_shared<Tickline>(clipOf(4, {{"A", 2}}));
    int completes = 0;
    t->addEventListener(Event::CHANGE, [&t](Event&) { t.reset(); });
    t->addEventListener(Event::COMPLETE, [&completes](Event&) { ++completes; });
    t->play(2);
    // This one tick enters section A and also reaches target 2. The "change" listener drops the
    // owning pointer midway, so tick() must cope with that, and "complete" isn't delivered.
    t->tick();
    EXPECT_EQ(t, nullptr);
    EXPECT_EQ(completes, 0);
}

} // namespace
