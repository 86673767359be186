/*
 * Builds timelines by hand, plays them through MovieClip and checks which children, labels and
 * sounds exist on which frame. A timeline is a list of frames, each with its placements, and the
 * clip compares placements by key when it moves from one frame to another. Frame numbers and
 * labels count from 1, while the frames vector counts from 0. Tests that play a clip create a
 * HeadlessDriver, whose steps move the clip on.
 */
#include "platform/display/MovieClip.h"
#include "platform/core/Log.h"
#include "platform/display/Shape.h"
#include "platform/testing/HeadlessDriver.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

// The key decides identity: the same key on two frames means the same child, even though each
// frame holds its own placement. `create` makes a new sprite on each call, so an object exists
// once the clip asks for it.
FramePlacement placement(int key, int depth, std::string name, double x = 0) {
    FramePlacement p;
    p.instanceKey = key;
    p.depth = depth;
    p.name = std::move(name);
    p.matrix = Matrix::translation(x, 0);
    p.create = [] {
        auto s = std::make_shared<Sprite>();
        s->graphics().beginFill(0x00ff00);
        s->graphics().drawRect(0, 0, 10, 10);
        return s;
    };
    return p;
}

// Frames 1-4: "body" (key 1) on every frame, moving right; "hat" (key 2) on frames 2-3; "hat" again
// as a new object (key 3) on frame 4; labels "idle" (1), "walk" and "walk_start" (2), "end" (4).
std::shared_ptr<TimelineData> walker() {
    auto tl = std::make_shared<TimelineData>();
    tl->frames.resize(4);
    for (int f = 0; f < 4; ++f)
        tl->frames[f].placements.push_back(placement(1, 1, "body", 10.0 * f));
    tl->frames[1].placements.push_back(placement(2, 2, "hat"));
    tl->frames[2].placements.push_back(placement(2, 2, "hat"));
    tl->frames[3].placements.push_back(placement(3, 2, "hat"));
    tl->labels = {{"idle", 1}, {"walk", 2}, {"walk_start", 2}, {"end", 4}};
    tl->frameRate = 24;
    return tl;
}

} // namespace

TEST(MovieClip, LabelsCurrentLabelAndCurrentFrameLabel) {
    auto clip = std::make_shared<MovieClip>(walker());
    struct Row {
        int frame;
        std::string label, frameLabel;
    };
    // currentLabel is the last label at or before the frame, so frame 3 still reports
    // "walk_start". currentFrameLabel looks at the frame itself: the first of the two labels on
    // frame 2, and nothing on frame 3.
    const Row rows[] = {
        {1, "idle", "idle"}, {2, "walk_start", "walk"}, {3, "walk_start", ""}, {4, "end", "end"}};
    for (const auto& r : rows) {
        clip->gotoAndStop(r.frame);
        EXPECT_EQ(clip->currentLabel(), r.label) << r.frame;
        EXPECT_EQ(clip->currentFrameLabel(), r.frameLabel) << r.frame;
    }
    clip->gotoAndStop("walk_start");
    EXPECT_EQ(clip->currentFrame(), 2);
    EXPECT_EQ(clip->currentLabels().size(), 4u);
    // An unknown label throws and leaves the clip where it was, whereas a frame number past the
    // end is clamped: 99 becomes 4.
    EXPECT_THROW(clip->gotoAndStop("nowhere"), std::invalid_argument);
    EXPECT_EQ(clip->currentFrame(), 2);
    clip->gotoAndStop(99);
    EXPECT_EQ(clip->currentFrame(), 4);
    EXPECT_DOUBLE_EQ(clip->frameRate(), 24);
}

TEST(MovieClip, JumpsKeepChildIdentityAndBuildOnlyWhatChanges) {
    auto clip = std::make_shared<MovieClip>(walker());
    // The children of frame 1 are there as soon as the clip is constructed, with no step or jump
    // before.
    auto body = clip->getChildByName("body");
    ASSERT_TRUE(body);
    EXPECT_EQ(clip->getChildByName("hat"), nullptr);

    // Code adds something to the body; it survives every frame change.
    auto sticker = std::make_shared<Sprite>();
    std::dynamic_pointer_cast<Sprite>(body)->addChild(sticker);
    body->values().set("hits", 3);

    clip->gotoAndStop(2);
    auto hat = clip->getChildByName("hat");
    ASSERT_TRUE(hat);
    EXPECT_EQ(clip->getChildByName("body"), body);
    EXPECT_DOUBLE_EQ(body->x(), 10);
    EXPECT_EQ(clip->getChildIndex(hat.get()), 1); // above the body by depth

    clip->gotoAndStop(3);
    EXPECT_EQ(clip->getChildByName("hat"), hat);
    clip->gotoAndStop(4); // a new hat object
    // Name and depth match the old hat, but the key changes from 2 to 3, so the clip must build
    // another object.
    EXPECT_NE(clip->getChildByName("hat"), hat);
    clip->gotoAndStop(1);
    EXPECT_EQ(clip->getChildByName("hat"), nullptr);
    EXPECT_EQ(clip->getChildByName("body"), body);
    EXPECT_EQ(body->values().get("hits").asInt(), 3);
    EXPECT_EQ(std::dynamic_pointer_cast<Sprite>(body)->numChildren(), 1u);

    // A child moved by code keeps its place; code-added children stay on top.
    body->setX(500);
    auto overlay = clip->addChild(std::make_shared<Sprite>());
    clip->gotoAndStop(2);
    // The timeline would put the body at x = 10 on frame 2, but a position set by code wins from
    // then on.
    EXPECT_DOUBLE_EQ(body->x(), 500);
    // On frame 1 the overlay sat directly above the body. The hat of frame 2 is slipped in
    // between, giving body 0, hat 1 and overlay 2.
    EXPECT_EQ(clip->getChildIndex(overlay.get()), 2);
}

TEST(MovieClip, SelfPlayLoopsAndNextPrevDoNotWrap) {
    HeadlessDriver driver;
    auto clip = std::make_shared<MovieClip>(walker());
    EXPECT_FALSE(clip->isPlaying()); // art starts stopped
    driver.step(2);
    EXPECT_EQ(clip->currentFrame(), 1);
    clip->play(); // not on the display list: plays anyway
    std::vector<int> seen;
    for (int i = 0; i < 5; ++i) {
        driver.step(1);
        seen.push_back(clip->currentFrame());
    }
    EXPECT_EQ(seen, (std::vector<int>{2, 3, 4, 1, 2}));
    clip->gotoAndStop(4);
    clip->nextFrame();
    EXPECT_EQ(clip->currentFrame(), 4);
    clip->gotoAndStop(1);
    clip->prevFrame();
    EXPECT_EQ(clip->currentFrame(), 1);
    clip->gotoAndPlay("walk");
    // "walk" is frame 2, and the jump itself already lands there, so one step leads to frame 3.
    driver.step(1);
    EXPECT_EQ(clip->currentFrame(), 3);
    clip->stop();
    driver.step(3);
    EXPECT_EQ(clip->currentFrame(), 3);

    // A clip destroyed while playing simply drops out.
    clip->play();
    clip.reset();
    // No value is checked: the steps have to run without touching the destroyed clip.
    driver.step(2);
}

TEST(MovieClip, FrameSoundsStartOnEntryRestartOnReentryAndStopOnLeaving) {
    std::vector<std::string> log;
    // The player starts a sound and returns the function that stops it, so the log shows both ends
    // of a sound's life.
    MovieClip::setFrameSoundPlayer([&](MovieClip&, const FrameSound& s) {
        log.push_back("start " + s.path + " x" + std::to_string(s.loops));
        return [&log, path = s.path] { log.push_back("stop " + path); };
    });
    auto tl = std::make_shared<TimelineData>();
    tl->frames.resize(3);
    tl->frames[1].sound = FrameSound{"loop.mp3", 999};
    {
        HeadlessDriver driver;
        auto clip = std::make_shared<MovieClip>(tl);
        clip->gotoAndStop(2);
        clip->gotoAndStop(2); // staying: no restart
        clip->gotoAndStop(3);
        clip->play();
        driver.step(3); // 3 → 1 → 2 → 3
        clip->gotoAndStop(2);
        clip.reset(); // destroyed on the sound's frame
    }
    // The player is shared by all clips and refers to this test's local log, so it has to be taken
    // out before the log goes away.
    MovieClip::setFrameSoundPlayer(nullptr);
    // Three visits to frame 2 make three start and stop pairs: the first jump, the pass during
    // play, and the last jump, which ends with the clip's destruction.
    EXPECT_EQ(log, (std::vector<std::string>{"start loop.mp3 x999", "stop loop.mp3", "start loop.mp3 x999",
                                             "stop loop.mp3", "start loop.mp3 x999", "stop loop.mp3"}));
}

TEST(MovieClip, MaskPlacementsClipTheirTargets) {
    auto tl = std::make_shared<TimelineData>();
    tl->frames.resize(1);
    auto content = placement(1, 1, "content");
    content.maskKey = 2;
    // The mask is named by its key and comes after its target in the list, so the link must also
    // work for a mask placed later.
    tl->frames[0].placements = {content, placement(2, 2, "window")};
    auto clip = std::make_shared<MovieClip>(tl);
    auto c = clip->getChildByName("content");
    EXPECT_EQ(c->mask(), clip->getChildByName("window"));
    EXPECT_TRUE(clip->getChildByName("window")->isMask());
}
