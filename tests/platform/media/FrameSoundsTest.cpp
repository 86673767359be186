#include "MediaTestSupport.h"

#include "platform/core/Log.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Sprite.h"
#include "platform/media/FrameSounds.h"
#include "platform/testing/HeadlessDriver.h"

using namespace platform;
using namespace media_test;

namespace {

// A three-frame clip like the art packages' sound loops: silent on frame 1, a looping sound entering
// frame 2, nothing on frame 3.
class FrameSoundsTest : public MixerTest {
protected:
    void SetUp() override {
        MixerTest::SetUp();
        if (!haveLame())
            GTEST_SKIP() << "lame is not installed, so no MP3 fixture can be made";
        loopFile = makeTone(folder, "loop", 1.0);
        ASSERT_FALSE(loopFile.empty());
        FrameSounds::clearCache();
        FrameSounds::install();
        auto data = std::make_shared<TimelineData>();
        data->frames.resize(3);
        data->frames[1].sound = FrameSound{loopFile.string(), 10000};
        timeline = data;
    }
    void TearDown() override {
        FrameSounds::uninstall();
        FrameSounds::clearCache();
        MixerTest::TearDown();
    }

    std::shared_ptr<SoundChannel> onlyChannel() {
        auto channels = SoundMixer::playingChannels();
        return channels.size() == 1 ? channels[0] : nullptr;
    }

    TempFolder folder;
    fs::path loopFile;
    std::shared_ptr<const TimelineData> timeline;
    HeadlessDriver driver;
};

TEST_F(FrameSoundsTest, EnteringTheFrameStartsItsSoundAndLeavingStopsIt) {
    auto clip = std::make_shared<MovieClip>(timeline);
    clip->gotoAndStop(1);
    EXPECT_EQ(SoundMixer::playingCount(), 0u);
    clip->gotoAndStop(2);
    auto channel = onlyChannel();
    ASSERT_TRUE(channel);
    driver.step(30);
    EXPECT_NEAR(channel->position(), 500, 1);

    clip->gotoAndStop(3);
    EXPECT_FALSE(channel->playing());
    EXPECT_EQ(SoundMixer::playingCount(), 0u);

    // Entering again starts it from the beginning; the file was decoded once.
    clip->gotoAndStop(2);
    auto again = onlyChannel();
    ASSERT_TRUE(again);
    EXPECT_NE(again, channel);
    EXPECT_EQ(again->position(), 0.0);
    EXPECT_EQ(FrameSounds::cachedSounds(), 1u);
}

// The loop count of the frame sound is honoured: 10000 keeps it going past its length.
TEST_F(FrameSoundsTest, LoopingFrameSoundGoesOn) {
    auto clip = std::make_shared<MovieClip>(timeline);
    clip->gotoAndStop(2);
    auto channel = onlyChannel();
    ASSERT_TRUE(channel);
    const double length = Sound::fromFile(loopFile)->length();
    driver.step(150);
    EXPECT_TRUE(channel->playing());
    EXPECT_NEAR(channel->position(), std::fmod(150 * FRAME_MS, length), 0.1);
}

TEST_F(FrameSoundsTest, DestroyingTheClipStopsItsSound) {
    auto clip = std::make_shared<MovieClip>(timeline);
    clip->gotoAndStop(2);
    auto channel = onlyChannel();
    ASSERT_TRUE(channel);
    clip.reset();
    EXPECT_FALSE(channel->playing());
}

// The level is the clip's sound settings times its ancestors', followed every frame; the global
// volume applies on top in the mix.
TEST_F(FrameSoundsTest, LevelFollowsTheClipAndItsAncestors) {
    auto outer = std::make_shared<Sprite>();
    auto clip = std::make_shared<MovieClip>(timeline);
    outer->addChild(clip);
    outer->setSoundTransform({0.5, 0.25});
    clip->setSoundTransform({0.5, 0});
    clip->gotoAndStop(2);
    auto channel = onlyChannel();
    ASSERT_TRUE(channel);
    EXPECT_EQ(channel->soundTransform(), (SoundTransform{0.25, 0.25}));

    clip->setSoundTransform({0.2, -0.5});
    driver.step();
    EXPECT_NEAR(channel->soundTransform().volume, 0.1, 1e-12);
    EXPECT_NEAR(channel->soundTransform().pan, -0.25, 1e-12);

    outer->setSoundTransform({0, 0});
    driver.step();
    EXPECT_EQ(channel->soundTransform().volume, 0.0);

    // Taken out of its parent, the clip's own level is all that counts.
    outer->removeChild(clip.get());
    driver.step();
    EXPECT_NEAR(channel->soundTransform().volume, 0.2, 1e-12);

    SoundMixer::setVolume(0);
    for (float v : mixed(256))
        ASSERT_EQ(v, 0.0f);
}

// A clip that is not shared-owned keeps the level it had when its sound started.
TEST_F(FrameSoundsTest, UnsharedClipKeepsTheStartingLevel) {
    MovieClip clip(timeline);
    clip.setSoundTransform({0.4, 0});
    clip.gotoAndStop(2);
    auto channel = onlyChannel();
    ASSERT_TRUE(channel);
    clip.setSoundTransform({0.9, 0});
    driver.step();
    EXPECT_NEAR(channel->soundTransform().volume, 0.4, 1e-12);
    clip.gotoAndStop(1);
    EXPECT_FALSE(channel->playing());
}

// A missing file is logged once, however often its frame is entered, and plays nothing.
TEST_F(FrameSoundsTest, MissingFileIsSilentAndLoggedOnce) {
    auto data = std::make_shared<TimelineData>();
    data->frames.resize(2);
    data->frames[1].sound = FrameSound{(folder / "absent.mp3").string(), 0};
    auto clip = std::make_shared<MovieClip>(data);
    Log::Capture log;
    clip->gotoAndStop(2);
    clip->gotoAndStop(1);
    clip->gotoAndStop(2);
    EXPECT_EQ(SoundMixer::playingCount(), 0u);
    EXPECT_EQ(log.count("Sound: cannot load"), 1u);
    driver.step(3);
}

TEST(FrameSoundsLevel, CombinedTransformClampsPan) {
    auto outer = std::make_shared<Sprite>();
    auto inner = std::make_shared<Sprite>();
    outer->addChild(inner);
    outer->setSoundTransform({2, 0.75});
    inner->setSoundTransform({0.25, 0.75});
    EXPECT_EQ(FrameSounds::combinedTransform(*inner), (SoundTransform{0.5, 1.0}));
    EXPECT_EQ(FrameSounds::combinedTransform(*outer), (SoundTransform{2, 0.75}));
}

} // namespace
