/*
 * Bakes a clip's parts into one bitmap shape each, plus a pose per frame, and checks what
 * TextureClip shows as frames change. Setting a frame or label selects it, and render() then moves
 * the parts to its pose. The tests read the shown frame back from the arm's position, which
 * differs on every frame. Clones share the baked bitmaps but have their own parts, frame and
 * scale.
 */
#include "DisplayTestSupport.h"

#include "framework/display/TextureClip.h"

#include "platform/core/Log.h"
#include "platform/display/Matrix.h"
#include "platform/display/Shape.h"
#include "platform/display/TimelineData.h"
#include "platform/render/Renderer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <numbers>
#include <vector>

using namespace framework;

namespace {

// A clip of `frames` frames with two parts: "arm" stands at x = 10 × frame and turns 10° a frame;
// "head" fades from 1 by 0.05 a frame and grows by 0.1 a frame. Label "mid" sits on frame 2. With
// `headFrom`, the head appears only from that frame on, as broken art would have it.
std::shared_ptr<platform::MovieClip> partsClip(int frames, int headFrom = 1) {
    auto timeline = std::make_shared<platform::TimelineData>();
    auto part = [](int w, int h) {
        // The sizes are captured by value because the factory is stored in the timeline and runs
        // after part() has returned. Every call makes a new shape.
        return [w, h]() -> std::shared_ptr<platform::DisplayObject> {
            auto s = std::make_shared<platform::Shape>();
            s->graphics().beginFill(0xff0000);
            s->graphics().drawRect(0, 0, w, h);
            s->graphics().endFill();
            return s;
        };
    };
    for (int f = 1; f <= frames; ++f) {
        platform::TimelineFrame frame;
        platform::FramePlacement arm;
        // The key is the same on all frames, which marks the arm as one continuing part and not a
        // new one per frame.
        arm.instanceKey = 1;
        arm.depth = 1;
        arm.name = "arm";
        arm.create = part(20, 4);
        // The angle is in radians: frame 2 puts the arm at x = 20, turned by 20 × π / 180.
        arm.matrix = platform::Matrix::box(1, 1, 10.0 * f * std::numbers::pi / 180, 10.0 * f, 5);
        frame.placements.push_back(arm);
        if (f >= headFrom) {
            platform::FramePlacement head;
            head.instanceKey = 2;
            head.depth = 2;
            head.name = "head";
            head.create = part(8, 8);
            // Frame 1 gives scale 1.1 and alpha 0.95, frame 2 gives 1.2 and 0.9.
            head.matrix = platform::Matrix::box(1 + 0.1 * f, 1 + 0.1 * f, 0, 0, -20);
            head.alpha = 1 - 0.05 * f;
            frame.placements.push_back(head);
        }
        timeline->frames.push_back(std::move(frame));
    }
    timeline->labels = {{"mid", 2}};
    return std::make_shared<platform::MovieClip>(timeline);
}

// The frame the arm's pose belongs to.
int armFrame(const TextureClip& clip) {
    // Undoes x = 10 × frame, rounding away any floating-point error. It needs the arm as first
    // part; at() throws when there are no parts.
    return static_cast<int>(std::lround(clip.parts().at(0)->x() / 10));
}

class TextureClipTest : public ::testing::Test {
protected:
    void SetUp() override { platform::Renderer::install(); }
};

TEST_F(TextureClipTest, BakesOneShapePerPartAndEachFramesPoses) {
    auto source = partsClip(3);
    TextureClip clip(source.get());
    EXPECT_EQ(clip.totalFrames(), 3);
    EXPECT_EQ(clip.labels, (std::map<std::string, int, std::less<>>{{"mid", 2}}));
    ASSERT_EQ(clip.parts().size(), 2u);
    EXPECT_EQ(clip.view->numChildren(), 2u);
    EXPECT_FALSE(clip.view->mouseChildren());
    EXPECT_EQ(clip.parts()[0]->name(), "arm");
    EXPECT_EQ(clip.parts()[0]->getData()->width(), 20);
    // The head is scaled by 1.1 on frame 1, yet its bitmap has the unscaled width of 8; scale
    // belongs to the pose, not to the bake.
    EXPECT_EQ(clip.parts()[1]->getData()->width(), 8);

    // Frame 1 is shown at once.
    EXPECT_EQ(armFrame(clip), 1);
    EXPECT_NEAR(clip.parts()[0]->rotation(), 10, 1e-9);
    EXPECT_NEAR(clip.parts()[1]->alpha(), 0.95, 1e-9);
    EXPECT_NEAR(clip.parts()[1]->scaleX(), 1.1, 1e-9);

    // Selecting the label is followed by render(), which applies the pose of frame 2 to position,
    // rotation, scale and alpha.
    clip.gotoLabel("mid");
    clip.render();
    EXPECT_EQ(armFrame(clip), 2);
    EXPECT_NEAR(clip.parts()[0]->rotation(), 20, 1e-9);
    EXPECT_NEAR(clip.parts()[1]->alpha(), 0.9, 1e-9);
    EXPECT_NEAR(clip.parts()[1]->scaleY(), 1.2, 1e-9);
    EXPECT_NEAR(clip.parts()[1]->y(), -20, 1e-9);
}

TEST_F(TextureClipTest, PlayingShowsEachFrameOnceAndTheLastEndsIt) {
    auto source = partsClip(3);
    TextureClip clip(source.get());
    clip.setPlaying(true);
    std::vector<int> shown;
    for (int i = 0; i < 3; ++i) {
        // The frame is shown before playback moves on, so the first render gives frame 1 and not
        // 2. The third shows the last frame and ends playback.
        clip.render();
        shown.push_back(armFrame(clip));
    }
    EXPECT_EQ(shown, (std::vector<int>{1, 2, 3}));
    EXPECT_FALSE(clip.playing());
    clip.render();
    EXPECT_EQ(armFrame(clip), 3);
    EXPECT_EQ(clip.currentFrame(), 3);
}

TEST_F(TextureClipTest, FramesRoundHalvesUpAndClampToTheClip) {
    auto source = partsClip(10);
    TextureClip clip(source.get());
    struct Row {
        double set;
        double current;
        int shown;
    };
    // The fraction is kept in currentFrame() and rounded for showing: 2.5 stays 2.5 but shows
    // frame 3. Values outside 1 to 10 are clamped when set, and NaN becomes 1.
    const std::vector<Row> rows{
        {2.4, 2.4, 2}, {2.5, 2.5, 3}, {7.49, 7.49, 7}, {0, 1, 1},
        {99, 10, 10},  {-3, 1, 1},    {9.5, 9.5, 10},  {std::numeric_limits<double>::quiet_NaN(), 1, 1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.set);
        clip.setCurrentFrame(row.set);
        EXPECT_EQ(clip.currentFrame(), row.current);
        clip.render();
        EXPECT_EQ(armFrame(clip), row.shown);
    }
}

TEST_F(TextureClipTest, AFrameAlreadyShownIsNotAppliedAgainAndOneOutsideShowsNothingNew) {
    auto source = partsClip(4);
    TextureClip clip(source.get());
    auto& arm = *clip.parts()[0];
    // No frame puts the arm at -50, so the value works as a marker: applying any pose would
    // overwrite it.
    arm.setX(-50);
    clip.render();
    EXPECT_EQ(arm.x(), -50);

    // Unclamped frames and missing labels leave the shown pose as it is.
    for (double frame : {0.0, 5.0, -1.0}) {
        // Unlike setCurrentFrame(), gotoFrame() doesn't clamp, so 0, 5 and -1 stay outside the
        // four frames and render() finds no pose for them.
        clip.gotoFrame(frame);
        clip.render();
        EXPECT_EQ(arm.x(), -50) << frame;
    }
    clip.gotoLabel("nowhere");
    // A missing label selects frame 0, which has no pose either.
    EXPECT_EQ(clip.currentFrame(), 0);
    clip.render();
    EXPECT_EQ(arm.x(), -50);

    // A valid frame that isn't the one shown is applied again, moving the arm from -50 to 40.
    clip.setCurrentFrame(4);
    clip.render();
    EXPECT_EQ(armFrame(clip), 4);
}

TEST_F(TextureClipTest, ClonesShareTheBakeAndWaitForTheirFirstRender) {
    auto source = partsClip(3);
    TextureClip clip(source.get());
    // The original stands at frame 3 and is set playing, so that a clone taking over either state
    // would be noticed.
    clip.setCurrentFrame(3);
    clip.render();
    clip.setPlaying(true);

    auto copy = clip.clone();
    EXPECT_EQ(copy->totalFrames(), 3);
    EXPECT_EQ(copy->labels, clip.labels);
    EXPECT_EQ(copy->currentFrame(), 1);
    EXPECT_FALSE(copy->playing());
    ASSERT_EQ(copy->parts().size(), 2u);
    EXPECT_EQ(copy->view->numChildren(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        // The parts are separate objects, so the two clips can show different frames, while their
        // bitmaps are the same.
        EXPECT_NE(copy->parts()[i], clip.parts()[i]);
        EXPECT_EQ(copy->parts()[i]->getData(), clip.parts()[i]->getData());
    }
    // Nothing moves until its first render.
    EXPECT_EQ(armFrame(*copy), 3);
    copy->render();
    EXPECT_EQ(armFrame(*copy), 1);
    // Rendering the clone leaves the original's parts where they were.
    EXPECT_EQ(armFrame(clip), 3);

    copy->setScale(0.5);
    EXPECT_EQ(copy->view->scaleX(), 0.5);
    EXPECT_EQ(copy->view->scaleY(), 0.5);
    EXPECT_EQ(clip.view->scaleX(), 1);
}

TEST_F(TextureClipTest, PartsMissingOnSomeFramesAreLoggedAndTheRestStillPlays) {
    platform::Log::Capture log;
    // The head is missing on frame 1 and appears from frame 2 on, so the frames disagree about
    // their parts.
    auto source = partsClip(3, 2);
    TextureClip clip(source.get());
    // The arm alone is baked, matching frame 1; frame 2 with its extra head is the one logged.
    ASSERT_EQ(clip.parts().size(), 1u);
    EXPECT_TRUE(log.contains("TextureClip: frame 2"));
    clip.setPlaying(true);
    for (int i = 0; i < 3; ++i)
        clip.render();
    EXPECT_EQ(armFrame(clip), 3);

    // Without a source it is empty and rendering does nothing.
    TextureClip empty;
    EXPECT_EQ(empty.totalFrames(), 0);
    empty.setCurrentFrame(5);
    // With no frames at all the lower bound still holds, so 5 becomes 1 and not 0.
    EXPECT_EQ(empty.currentFrame(), 1);
    empty.render();
    EXPECT_EQ(empty.view->numChildren(), 0u);
}

} // namespace
