#include "framework/media/SoundArtSupport.h"

#include "framework/media/AudioSWF.h"

using namespace framework;
using namespace asset_test;
using media_test::FRAME_MS;
using platform::SoundMixer;

namespace {

class AudioSWFTest : public SoundArtTest {
protected:
    void SetUp() override {
        SoundArtTest::SetUp();
        if (IsSkipped())
            return;
        clip = loadAmbience();
        ASSERT_TRUE(clip);
        clip->gotoAndStop(3);
        audio = std::make_unique<AudioSWF>(clip);
    }

    std::shared_ptr<platform::MovieClip> clip;
    std::unique_ptr<AudioSWF> audio;
};

// Made on any frame, it stands silent on frame 1; `play` starts the frame-2 loop from its beginning,
// also while it plays; `stop` silences it.
TEST_F(AudioSWFTest, PlayStartsTheFrameTwoLoopFromItsBeginning) {
    EXPECT_EQ(clip->currentFrame(), 1);
    EXPECT_FALSE(audio->isPlaying());
    EXPECT_EQ(SoundMixer::playingCount(), 0u);

    audio->play();
    EXPECT_TRUE(audio->isPlaying());
    EXPECT_FALSE(clip->isPlaying());
    auto first = onlyChannel();
    ASSERT_TRUE(first);
    driver.step(static_cast<int>(LOOP_MS / FRAME_MS) + 30); // past its length: it loops
    EXPECT_TRUE(first->playing());

    audio->play();
    auto second = onlyChannel();
    ASSERT_TRUE(second);
    EXPECT_NE(second, first);
    EXPECT_FALSE(first->playing());
    EXPECT_EQ(second->position(), 0.0);

    audio->stop();
    EXPECT_EQ(clip->currentFrame(), 1);
    EXPECT_FALSE(audio->isPlaying());
    EXPECT_EQ(SoundMixer::playingCount(), 0u);
}

// The level sent is volume × trim; a new trim keeps what `volume` reads.
TEST_F(AudioSWFTest, LevelIsVolumeTimesTrimAndVolumeReadsWhatWasSet) {
    audio->play();
    audio->setVolume(0.5);
    audio->setTrim(0.5);
    driver.step();
    EXPECT_DOUBLE_EQ(clip->soundTransform().volume, 0.25);
    EXPECT_DOUBLE_EQ(onlyChannel()->soundTransform().volume, 0.25);
    EXPECT_DOUBLE_EQ(audio->volume(), 0.5);

    audio->setPan(0.5);
    driver.step();
    EXPECT_EQ(onlyChannel()->soundTransform().pan, 0.5);
    audio->setTransform({0.8, 0});
    EXPECT_DOUBLE_EQ(audio->volume(), 1.6); // the stored level ÷ trim
    EXPECT_EQ(clip->soundTransform(), (platform::SoundTransform{0.8, 0}));
}

// Disposing unloads the whole package the clip came from and stops everything in it.
TEST_F(AudioSWFTest, DisposeUnloadsThePackage) {
    audio->play();
    auto channel = onlyChannel();
    ASSERT_TRUE(channel);
    audio->dispose();
    EXPECT_FALSE(channel->playing());
    EXPECT_FALSE(package.getSWF("ambience"));
    EXPECT_FALSE(audio->isPlaying());
    audio->play(); // unusable, harmless
    clip->gotoAndStop(3);
    clip->gotoAndStop(2);
    EXPECT_EQ(SoundMixer::playingCount(), 0u);
}

} // namespace
