#include "framework/net/AssetTestSupport.h"

#include "framework/media/BasicSound.h"
#include "framework/media/BasicSyncSound.h"
#include "platform/media/SoundChannel.h"

using namespace framework;
using namespace asset_test;
using media_test::constantSound;
using media_test::FRAME_MS;
using media_test::MP3_FRAME_MS;

namespace {

class BasicSoundTest : public AssetTest {
protected:
    // A sound of `ms` milliseconds, ready to play.
    std::shared_ptr<BasicSound> soundOf(double ms) {
        auto sound = std::make_shared<BasicSound>(constantSound(ms));
        sound->addEventListener(platform::Event::SOUND_COMPLETE, [this](platform::Event&) { ++ends; });
        sound->addEventListener(platform::Event::COMPLETE, [this](platform::Event&) { ++completes; });
        return sound;
    }
    // Steps whole frames for about `ms` milliseconds.
    void play(double ms) { driver.step(static_cast<int>(ms / FRAME_MS + 0.5)); }

    int ends = 0;
    int completes = 0;
};

TEST_F(BasicSoundTest, PauseRemembersThePositionAndPlayResumesThere) {
    auto sound = soundOf(5000);
    EXPECT_EQ(sound->percComplete(), 1);
    sound->play();
    play(1500);
    sound->pause();
    EXPECT_TRUE(sound->paused());
    EXPECT_TRUE(sound->isPlaying()); // a paused sound counts as playing
    const double pausedAt = sound->position();
    EXPECT_NEAR(pausedAt, 1500, FRAME_MS);
    play(500);
    EXPECT_EQ(sound->position(), pausedAt); // the stopped channel still tells where it stood

    sound->play();
    EXPECT_NEAR(sound->position(), pausedAt, 1e-9);
    play(500);
    sound->pause();
    EXPECT_NEAR(sound->position(), 2000, 2 * FRAME_MS);
    sound->play();
    EXPECT_NEAR(sound->position(), 2000, 2 * FRAME_MS);
    EXPECT_NEAR(sound->percComplete(), sound->position() / 5000, 1e-12);
}

// A start time wins over the resume position, which stays for a later play without one.
TEST_F(BasicSoundTest, PlayWithAStartTimeKeepsTheResumePosition) {
    auto sound = soundOf(5000);
    sound->play();
    play(1500);
    sound->pause();
    const double pausedAt = sound->position();
    sound->play(0, 500);
    EXPECT_NEAR(sound->position(), 500, 1e-9);
    sound->play();
    EXPECT_NEAR(sound->position(), pausedAt, 1e-9);
}

TEST_F(BasicSoundTest, StopForgetsTheResumePosition) {
    auto sound = soundOf(5000);
    sound->play();
    play(1000);
    sound->pause();
    sound->stop();
    EXPECT_FALSE(sound->isPlaying());
    sound->play();
    EXPECT_EQ(sound->position(), 0);
}

// A second play overlaps the first; the end of the first turns isPlaying off although the second
// still sounds, and the object follows the newest channel only.
TEST_F(BasicSoundTest, OverlappingPlaysFollowTheNewestChannel) {
    auto sound = soundOf(500);
    sound->play();
    auto first = sound->channel();
    play(200);
    sound->play();
    auto second = sound->channel();
    ASSERT_NE(first, second);
    sound->setVolume(0.5);
    EXPECT_EQ(first->soundTransform().volume, 1);
    EXPECT_EQ(second->soundTransform().volume, 0.5);
    ASSERT_TRUE(stepUntil([&] { return ends > 0; }, 60));
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(sound->isPlaying());
    EXPECT_TRUE(second->playing());
    EXPECT_EQ(sound->channel(), second);
    ASSERT_TRUE(stepUntil([&] { return ends > 1; }, 60));
    EXPECT_FALSE(sound->channel()); // the current channel ended by itself and is dropped
    EXPECT_EQ(sound->position(), 0);
}

// The level sent is volume × trim × mute level, on the current channel, at once.
TEST_F(BasicSoundTest, LevelIsVolumeTimesTrimTimesMuteLevel) {
    auto sound = soundOf(5000);
    sound->setVolume(0.75);
    sound->play();
    EXPECT_DOUBLE_EQ(sound->channel()->soundTransform().volume, 0.75);
    sound->setTrim(0.5);
    sound->setMuteLevel(0.5);
    sound->setPan(-1);
    EXPECT_DOUBLE_EQ(sound->channel()->soundTransform().volume, 0.75 * 0.5 * 0.5);
    EXPECT_EQ(sound->channel()->soundTransform().pan, -1);
    EXPECT_EQ(sound->volume(), 0.75);
}

TEST_F(BasicSoundTest, NoOutputMeansNoChannelAndALogLine) {
    platform::SoundMixer::useNoOutput();
    auto sound = soundOf(5000);
    sound->load("cheer", "missing.mp3");
    ASSERT_TRUE(stepUntil([&] { return completes > 0; }));
    auto real = std::make_shared<BasicSound>(constantSound(1000));
    real->play();
    EXPECT_TRUE(real->isPlaying());
    EXPECT_FALSE(real->channel());
    EXPECT_TRUE(log.contains("SOUND FAIL: "));
    platform::SoundMixer::useNullOutput();
}

// A disposed sound, or one that never loaded, has length 0 and plays nothing.
TEST_F(BasicSoundTest, DisposedOrEmptySoundPlaysNothing) {
    auto sound = soundOf(5000);
    sound->setVolume(0.3);
    sound->play();
    auto channel = sound->channel();
    sound->dispose();
    EXPECT_FALSE(channel->playing());
    EXPECT_EQ(sound->volume(), 1);
    EXPECT_EQ(sound->length(), 0);
    sound->play();
    EXPECT_TRUE(sound->isPlaying());
    EXPECT_FALSE(sound->channel());
    EXPECT_EQ(platform::SoundMixer::playingCount(), 0u);
    BasicSound empty;
    empty.play();
    EXPECT_EQ(empty.length(), 0);
}

// A sound whose object is gone while its channel still plays: the end is reported to nobody.
TEST_F(BasicSoundTest, ChannelOutlivingItsSoundObjectIsHarmless) {
    auto sound = soundOf(100);
    sound->play();
    sound->play();
    sound.reset();
    driver.step(20);
    EXPECT_EQ(ends, 0);
}

class LoadedSoundTest : public BasicSoundTest {
protected:
    void SetUp() override {
        BasicSoundTest::SetUp();
        REQUIRE_LAME();
        tone = media_test::makeTone(scratch, "tone", 1.0);
        ASSERT_FALSE(tone.empty());
        fs::create_directories(app / "assets/audio/ui");
        fs::copy_file(tone, app / "assets/audio/ui/UI_Collect.mp3");
    }
    TempFolder scratch;
    fs::path tone;
};

TEST_F(LoadedSoundTest, AsynchronousLoadCompletesOnALaterFrame) {
    auto sound = std::make_shared<BasicSound>();
    sound->addEventListener(platform::Event::COMPLETE, [this](platform::Event&) { ++completes; });
    sound->setTrim(0.5);
    sound->setVolume(0.75);
    sound->load("collect", "assets/audio/ui/UI_Collect.mp3", 0.8);
    EXPECT_EQ(completes, 0);
    EXPECT_EQ(sound->volume(), 1); // a load sets the volume back
    ASSERT_TRUE(stepUntil([&] { return completes > 0; }));
    EXPECT_EQ(sound->id(), "collect");
    EXPECT_NEAR(sound->length(), 1000, MP3_FRAME_MS * 2);
    sound->play();
    EXPECT_DOUBLE_EQ(sound->channel()->soundTransform().volume, 0.8); // the trim given to load
}

TEST_F(LoadedSoundTest, SynchronousLoadCompletesBeforeLoadReturns) {
    auto sound = std::make_shared<BasicSyncSound>();
    sound->addEventListener(platform::Event::COMPLETE, [this](platform::Event&) { ++completes; });
    fs::create_directories(storage / "assets/audio");
    fs::copy_file(tone, storage / "assets/audio/only_in_storage.mp3");
    sound->load("stored", "assets/audio/only_in_storage.mp3");
    EXPECT_EQ(completes, 1);
    EXPECT_GT(sound->length(), 0);

    sound->load("missing", "assets/audio/none.mp3");
    EXPECT_EQ(completes, 2);
    EXPECT_EQ(sound->length(), 0);
    EXPECT_TRUE(log.contains("SOUND LOAD FAILED missing File Not Found: assets/audio/none.mp3"));
}

// On Android the asynchronous sound comes from the expansion mount.
TEST_F(LoadedSoundTest, AsynchronousLoadOnAndroidReadsTheMount) {
    fs::create_directories(mount / "assets/audio");
    fs::copy_file(tone, mount / "assets/audio/narration.mp3");
    onAndroid();
    auto sound = std::make_shared<BasicSound>();
    sound->addEventListener(platform::Event::COMPLETE, [this](platform::Event&) { ++completes; });
    sound->load("narration", "assets/audio/narration.mp3");
    ASSERT_TRUE(stepUntil([&] { return completes > 0; }));
    EXPECT_GT(sound->length(), 0);

    sound->load("collect", "assets/audio/ui/UI_Collect.mp3"); // only in the application folder
    ASSERT_TRUE(stepUntil([&] { return completes > 1; }));
    EXPECT_EQ(sound->length(), 0);
    EXPECT_TRUE(
        log.contains("SOUND LOAD FAILED collect file://" + (mount.path() / "assets/audio/ui").string()));
}

} // namespace
