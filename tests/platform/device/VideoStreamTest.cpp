// The video stream and its plane, headless on the virtual clock: pictures at their times, the stop
// report, a closed stream that reports nothing, and the plane that lies beneath the display list.

#include "platform/device/VideoStream.h"
#include "platform/device/CallRecord.h"
#include "platform/device/Device.h"
#include "platform/device/DeviceProfile.h"
#include "platform/device/VideoPlane.h"
#include "platform/device/VideoPlayback.h"
#include "platform/display/Shape.h"
#include "platform/fs/FileSystem.h"
#include "platform/render/Canvas.h"
#include "platform/render/Renderer.h"
#include "platform/testing/HeadlessDriver.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

constexpr const char* VIDEO = "assets/Orbisk.mp4";

class VideoStreamTest : public testing::Test {
protected:
    // Device state is static and outlives a test, so it is reset before the profile is chosen and
    // again in TearDown. The profile name must exist, as the result of find is dereferenced
    // unchecked.
    void SetUp() override {
        Device::reset();
        Device::setProfile(*DeviceProfile::find("ios-phone"));
    }
    void TearDown() override { Device::reset(); }

    TempFolder storage;
    // Takes its path from storage, which must therefore stay declared above it.
    FileSystem files{std::filesystem::path(QUORVALE_GENERATED_DIR) / "app", storage.path()};
    HeadlessDriver driver{1136, 640};
};

TEST_F(VideoStreamTest, PicturesFollowTheClockAndPlaybackStopsAfterTheLast) {
    auto stream = std::make_shared<VideoStream>();
    int stops = 0;
    stream->addEventListener(VideoStatusEvent::STATUS, [&](Event& e) {
        EXPECT_EQ(static_cast<VideoStatusEvent&>(e).code, VideoStream::PLAYBACK_STOPPED);
        ++stops;
    });
    stream->play(VIDEO);
    ASSERT_TRUE(stream->playing());
    ASSERT_NE(stream->picture(), nullptr) << "the first picture shows at once";
    // 30 pictures a second on a 60 a second clock: one new picture every other frame.
    const auto first = stream->stats().pictures;
    driver.step(2);
    EXPECT_EQ(stream->stats().pictures, first + 1);
    // The clip has 90 pictures, so at two frames each it needs about 180 frames; the limit of 200
    // leaves a small margin.
    ASSERT_TRUE(driver.stepUntil([&] { return stops > 0; }, 200));
    EXPECT_EQ(stream->stats().pictures, 90u);
    EXPECT_FALSE(stream->playing());
    EXPECT_NE(stream->picture(), nullptr) << "the last picture stays";
    // Steps past the end to show that the stop is reported once and not again on each later frame.
    driver.step(5);
    EXPECT_EQ(stops, 1);
}

TEST_F(VideoStreamTest, AClosedStreamReportsNothingAndShowsNothing) {
    auto stream = std::make_shared<VideoStream>();
    int stops = 0;
    // Counts any status whatever its code, so an error report would fail the test as surely as a
    // stop.
    stream->addEventListener(VideoStatusEvent::STATUS, [&](Event&) { ++stops; });
    stream->play(VIDEO);
    driver.step(10);
    stream->close();
    EXPECT_FALSE(stream->playing());
    EXPECT_EQ(stream->picture(), nullptr);
    // More frames than the whole clip takes, so a stream still running after close would have
    // reported its stop by now.
    driver.step(200);
    EXPECT_EQ(stops, 0);
    // A missing file closed before its report: no report either.
    stream->play("assets/none.mp4");
    // Closes in the same frame as play, before the report on the missing file has had a frame to
    // arrive.
    stream->close();
    driver.step(3);
    EXPECT_EQ(stops, 0);
}

TEST_F(VideoStreamTest, ThePlaneLiesBeneathTheDisplayListAndGoesWithItsOwner) {
    auto stream = std::make_shared<VideoStream>();
    auto video = std::make_unique<VideoPlayback>(&driver.stage());
    ASSERT_EQ(video->planes().size(), 1u);
    auto plane = video->planes().front();
    plane->setViewPort({0, 0, 1136, 640});
    plane->attachStream(stream);
    stream->play(VIDEO);
    // About 50 of the 90 pictures in, so the stream is still playing when the stage is drawn.
    driver.step(100);
    // A white square over the left half of the picture.
    auto square = std::make_shared<Shape>();
    square->graphics().beginFill(0xffffff);
    square->graphics().drawRect(0, 0, 100, 100);
    square->graphics().endFill();
    driver.stage().addChild(square);
    Renderer renderer;
    Canvas canvas(1136, 640);
    renderer.renderStage(driver.stage(), canvas);
    // Cairo requires a flush before the pixel memory is read directly.
    cairo_surface_flush(canvas.surface());
    // Rows are found by the stride, which may exceed the width times four bytes. The mask drops
    // alpha, so results compare with plain RGB colours.
    auto at = [&](int x, int y) {
        const auto* row = cairo_image_surface_get_data(canvas.surface()) +
                          y * cairo_image_surface_get_stride(canvas.surface());
        return reinterpret_cast<const std::uint32_t*>(row)[x] & 0xffffff;
    };
    // The square covers 0 to 100 both ways, so (50, 50) lies on it while (300, 600) shows only
    // what is beneath the display list.
    EXPECT_EQ(at(50, 50), 0xffffffu) << "the game's drawing over the video";
    EXPECT_NE(at(300, 600), driver.stage().color()) << "the video, not the stage's colour";
    driver.stage().removeChild(square.get());

    // Destroying the playback must take its plane off the stage, even though the test still has
    // its own plane variable and the stream.
    video.reset();
    EXPECT_TRUE(driver.stage().underlayViews().empty());
}

} // namespace
