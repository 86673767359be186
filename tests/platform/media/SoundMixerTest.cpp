#include "MediaTestSupport.h"

#include <cstdlib>

using namespace platform;
using namespace media_test;

namespace {

class SoundMixerTest : public MixerTest {};

// The level a channel and the global volume give one sample of 0.5 on each side, as the device
// receives it.
struct LevelCase {
    const char* name;
    double volume;
    double pan;
    double global;
    float left;
    float right;
};

void PrintTo(const LevelCase& c, std::ostream* os) {
    *os << c.name;
}

class SoundMixerLevelTest : public SoundMixerTest, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(SoundMixerLevelTest, MixedBufferCarriesLevelPanAndGlobalVolume) {
    const auto& c = GetParam();
    SoundMixer::setVolume(c.global);
    auto channel = constantSound(500)->play(0, 0, {c.volume, c.pan});
    ASSERT_TRUE(channel);
    const auto out = mixed(256);
    for (std::size_t i = 0; i < 256; ++i) {
        ASSERT_NEAR(out[i * 2], c.left, 1e-5) << i;
        ASSERT_NEAR(out[i * 2 + 1], c.right, 1e-5) << i;
    }
    // Peaks are the channel's own (its level and pan), before the global volume, at most 1.
    EXPECT_NEAR(channel->leftPeak(),
                std::min(1.0, 0.5 * std::max(0.0, c.volume) * std::clamp(1 - c.pan, 0.0, 1.0)), 1e-5);
    EXPECT_NEAR(channel->rightPeak(),
                std::min(1.0, 0.5 * std::max(0.0, c.volume) * std::clamp(1 + c.pan, 0.0, 1.0)), 1e-5);
    // The channel moved on whatever it was heard at.
    EXPECT_NEAR(channel->position(), 256 * 1000.0 / SoundMixer::SAMPLE_RATE, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(
    Levels, SoundMixerLevelTest,
    ::testing::Values(
        LevelCase{"unity", 1, 0, 1, 0.5f, 0.5f}, LevelCase{"half", 0.5, 0, 1, 0.25f, 0.25f},
        LevelCase{"globalZeroSilences", 1, 0, 0, 0, 0}, LevelCase{"globalZeroSilencesGain", 4, 0, 0, 0, 0},
        LevelCase{"globalHalf", 1, 0, 0.5, 0.25f, 0.25f}, LevelCase{"gainIsApplied", 1.5, 0, 1, 0.75f, 0.75f},
        LevelCase{"gainClips", 4, 0, 1, 1, 1}, LevelCase{"globalGainClips", 1, 0, 3, 1, 1},
        LevelCase{"panLeft", 1, -1, 1, 0.5f, 0}, LevelCase{"panRight", 1, 1, 1, 0, 0.5f},
        LevelCase{"panHalfRight", 1, 0.5, 1, 0.25f, 0.5f}, LevelCase{"panBeyondRange", 1, -3, 1, 0.5f, 0},
        LevelCase{"negativeVolume", -1, 0, 1, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Negative samples clip at -1 as positive ones clip at 1, also when channels add up.
TEST_F(SoundMixerTest, SumOfChannelsClipsBothWays) {
    auto loud = constantSound(200, 30000, -30000);
    auto a = loud->play();
    auto b = loud->play();
    const auto out = mixed(16);
    EXPECT_FLOAT_EQ(out[0], 1.0f);
    EXPECT_FLOAT_EQ(out[1], -1.0f);
}

TEST_F(SoundMixerTest, ChangingTheLevelTakesEffectOnTheNextBlock) {
    auto channel = constantSound(500)->play();
    EXPECT_NEAR(mixed(8)[0], 0.5f, 1e-6);
    channel->setSoundTransform({0.2, 0});
    EXPECT_EQ(channel->soundTransform(), (SoundTransform{0.2, 0}));
    EXPECT_NEAR(mixed(8)[0], 0.1f, 1e-6);
    SoundMixer::setVolume(0);
    EXPECT_EQ(SoundMixer::volume(), 0.0);
    EXPECT_EQ(mixed(8)[0], 0.0f);
}

// A block that runs past a channel's end is filled with silence after it.
TEST_F(SoundMixerTest, EndOfSoundInsideABlock) {
    auto channel = constantSound(1)->play(); // 44 frames
    const auto out = mixed(100);
    EXPECT_NEAR(out[43 * 2], 0.5f, 1e-6);
    EXPECT_EQ(out[44 * 2], 0.0f);
    EXPECT_FALSE(channel->playing());
}

TEST_F(SoundMixerTest, EmptyMixIsSilence) {
    auto out = std::vector<float>(64, 0.7f);
    SoundMixer::mix(out.data(), 32);
    for (float v : out)
        EXPECT_EQ(v, 0.0f);
}

// The window host's device, with SDL's dummy driver so that no sound card is needed. Nothing here
// depends on how fast the device thread pulls.
TEST_F(SoundMixerTest, SdlOutputOpensAndCloses) {
    if (std::getenv("SDL_AUDIODRIVER") == nullptr)
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_TRUE(SoundMixer::useSdlOutput());
    EXPECT_EQ(SoundMixer::output(), SoundMixer::Output::Sdl);
    auto channel = constantSound(100)->play();
    EXPECT_TRUE(channel);
    SoundMixer::setPaused(true);
    SoundMixer::setPaused(false);
    SoundMixer::stopAll();
    SoundMixer::useNullOutput();
    EXPECT_EQ(SoundMixer::output(), SoundMixer::Output::Null);
    EXPECT_FALSE(channel->playing());
}

} // namespace
