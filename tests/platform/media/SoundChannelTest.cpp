#include "MediaTestSupport.h"

#include "platform/testing/HeadlessDriver.h"

using namespace platform;
using namespace media_test;

namespace {

class SoundChannelTest : public MixerTest {
protected:
    // Counts "soundComplete" of a channel, and notes whether it came from inside the main loop's
    // queued work (the only place it may come from).
    struct Completions {
        int count = 0;
        std::uint64_t frame = 0;
    };
    void watch(const std::shared_ptr<SoundChannel>& channel, Completions& c) {
        channel->addEventListener(Event::SOUND_COMPLETE, [this, &c](Event& e) {
            ++c.count;
            c.frame = driver->loop().frameCount();
            EXPECT_EQ(e.type(), Event::SOUND_COMPLETE);
        });
    }

    TempFolder folder;
    std::unique_ptr<HeadlessDriver> driver = std::make_unique<HeadlessDriver>();
};

// A narration plays headless and its position follows the virtual clock, frame by frame, to its
// end, which is reported once.
TEST_F(SoundChannelTest, NarrationPositionFollowsTheClock) {
    REQUIRE_LAME();
    const auto mp3 = makeTone(folder, "narration", 20.0, 22050, 1, 300);
    ASSERT_FALSE(mp3.empty());
    auto narration = Sound::fromFile(mp3);
    ASSERT_NEAR(narration->length(), 20000, MP3_FRAME_MS);

    auto channel = narration->play();
    ASSERT_TRUE(channel);
    Completions done;
    watch(channel, done);
    const double started = driver->nowMs();
    int frames = 0;
    while (channel->playing() && frames < 2000) {
        driver->step();
        ++frames;
        const double expected = std::min(driver->nowMs() - started, narration->length());
        ASSERT_NEAR(channel->position(), expected, MP3_FRAME_MS) << "frame " << frames;
        EXPECT_EQ(done.count, channel->playing() ? 0 : 1) << "frame " << frames;
    }
    EXPECT_NEAR(frames, narration->length() / FRAME_MS, 1.0);
    EXPECT_DOUBLE_EQ(channel->position(), narration->length());
    driver->step(30);
    EXPECT_EQ(done.count, 1);
    EXPECT_EQ(SoundMixer::playingCount(), 0u);
}

TEST_F(SoundChannelTest, OverlappingPlaysOfOneSound) {
    REQUIRE_LAME();
    auto sound = Sound::fromFile(makeTone(folder, "collect", 1.0));
    ASSERT_TRUE(sound->loaded());
    auto first = sound->play();
    driver->step(30);
    auto second = sound->play();
    ASSERT_TRUE(first && second);
    EXPECT_NE(first, second);
    Completions firstDone;
    Completions secondDone;
    watch(first, firstDone);
    watch(second, secondDone);
    driver->step(12);
    EXPECT_EQ(SoundMixer::playingCount(), 2u);
    EXPECT_NEAR(first->position() - second->position(), 30 * FRAME_MS, 1.0);

    // The first ends while the second still sounds.
    driver->step(20);
    EXPECT_EQ(firstDone.count, 1);
    EXPECT_EQ(secondDone.count, 0);
    EXPECT_TRUE(second->playing());
    driver->step(30);
    EXPECT_EQ(secondDone.count, 1);
}

// The two channels of one sound add up in the mix.
TEST_F(SoundChannelTest, OverlappingChannelsAddUp) {
    auto sound = constantSound(500, 8000, -4000);
    auto a = sound->play();
    auto b = sound->play();
    const auto out = mixed(64);
    EXPECT_NEAR(out[0], 16000 / 32768.0, 1e-6);
    EXPECT_NEAR(out[1], -8000 / 32768.0, 1e-6);
}

TEST_F(SoundChannelTest, StartPositionAndBeyondTheEnd) {
    auto sound = constantSound(1000);
    auto channel = sound->play(400);
    EXPECT_NEAR(channel->position(), 400, 0.05);
    driver->step(6);
    EXPECT_NEAR(channel->position(), 500, 0.05);

    // Past the end: a channel that ends at once, and says so.
    auto late = sound->play(5000, 3);
    ASSERT_TRUE(late);
    Completions done;
    watch(late, done);
    driver->step();
    EXPECT_EQ(done.count, 1);
    EXPECT_DOUBLE_EQ(late->position(), sound->length());
}

struct LoopCase {
    const char* name;
    int loops;
    double startMs;
    int plays; // times the stretch from the start position sounds
};

void PrintTo(const LoopCase& c, std::ostream* os) {
    *os << c.name;
}

class SoundLoopTest : public SoundChannelTest, public ::testing::WithParamInterface<LoopCase> {};

// Each repeat starts again at the start position, and the position counts within the repeat.
TEST_P(SoundLoopTest, RepeatsFromTheStartPosition) {
    const auto& c = GetParam();
    auto sound = constantSound(100);
    auto channel = sound->play(c.startMs, c.loops);
    Completions done;
    watch(channel, done);
    const double stretch = 100 - c.startMs;
    const double total = stretch * c.plays;
    const std::uint64_t step = 441; // 10 ms
    for (double t = 10; t < total - 1; t += 10) {
        SoundMixer::advance(step);
        ASSERT_TRUE(channel->playing()) << t;
        ASSERT_NEAR(channel->position(), c.startMs + std::fmod(t, stretch), 0.05) << t;
    }
    SoundMixer::advance(step);
    EXPECT_FALSE(channel->playing());
    driver->step();
    EXPECT_EQ(done.count, 1);
}

INSTANTIATE_TEST_SUITE_P(Loops, SoundLoopTest,
                         ::testing::Values(LoopCase{"zeroPlaysOnce", 0, 0, 1},
                                           LoopCase{"onePlaysOnce", 1, 0, 1}, LoopCase{"three", 3, 0, 3},
                                           LoopCase{"threeFromMiddle", 3, 40, 3},
                                           LoopCase{"negative", -5, 0, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// A long stretch of time over a short loop is counted, not walked.
TEST_F(SoundChannelTest, LongJumpOverManyRepeats) {
    auto sound = constantSound(100);
    auto looping = sound->play(0, 100000);
    auto finite = sound->play(0, 50);
    SoundMixer::advance(static_cast<std::uint64_t>(SoundMixer::SAMPLE_RATE) * 3600 + 441 * 3);
    EXPECT_TRUE(looping->playing());
    EXPECT_NEAR(looping->position(), 30, 0.05);
    EXPECT_FALSE(finite->playing());
    EXPECT_DOUBLE_EQ(finite->position(), 100);
    EXPECT_GT(looping->leftPeak(), 0.4);
}

TEST_F(SoundChannelTest, StopKeepsThePositionAndReportsNothing) {
    auto sound = constantSound(500);
    auto channel = sound->play();
    Completions done;
    watch(channel, done);
    driver->step(12);
    channel->stop();
    const double at = channel->position();
    EXPECT_NEAR(at, 200, 0.05);
    EXPECT_FALSE(channel->playing());
    EXPECT_EQ(channel->leftPeak(), 0.0);
    driver->step(60);
    EXPECT_DOUBLE_EQ(channel->position(), at);
    EXPECT_EQ(done.count, 0);
    channel->stop();
    EXPECT_EQ(done.count, 0);
}

// A channel whose end was reached but not yet reported, or reported but not yet delivered, and is
// then stopped, reports nothing.
TEST_F(SoundChannelTest, StopBeforeTheEndIsDeliveredCancelsIt) {
    auto sound = constantSound(100);
    auto mixedOut = sound->play();
    auto queued = sound->play();
    Completions a;
    Completions b;
    watch(mixedOut, a);
    watch(queued, b);
    // The device took the whole sound: both ended, neither reported yet.
    mixed(SoundMixer::SAMPLE_RATE / 5);
    EXPECT_FALSE(mixedOut->playing());
    mixedOut->stop();
    // The other's end is queued by this pump, then stopped by work that runs first.
    SoundMixer::pump(driver->nowMs());
    queued->stop();
    driver->step(2);
    EXPECT_EQ(a.count, 0);
    EXPECT_EQ(b.count, 0);
}

// The end is never dispatched from inside the mix (the audio thread's call), only on the loop.
TEST_F(SoundChannelTest, EndIsDeliveredOnTheLoop) {
    auto sound = constantSound(50);
    auto channel = sound->play();
    Completions done;
    watch(channel, done);
    mixed(SoundMixer::SAMPLE_RATE);
    EXPECT_FALSE(channel->playing());
    EXPECT_EQ(done.count, 0);
    const auto frame = driver->loop().frameCount() + 1;
    driver->step();
    EXPECT_EQ(done.count, 1);
    EXPECT_EQ(done.frame, frame);
}

TEST_F(SoundChannelTest, StopAllSilencesEverything) {
    auto sound = constantSound(100);
    auto a = sound->play();
    auto b = sound->play(0, 5);
    Completions done;
    watch(a, done);
    watch(b, done);
    mixed(SoundMixer::SAMPLE_RATE / 4); // a ended, not reported yet
    SoundMixer::stopAll();
    EXPECT_EQ(SoundMixer::playingCount(), 0u);
    driver->step(30);
    EXPECT_EQ(done.count, 0);
    EXPECT_NEAR(b->position(), 50, 0.05);
}

// While paused no position moves, and the paused time is not caught up afterwards.
TEST_F(SoundChannelTest, PauseDoesNotDrift) {
    auto sound = constantSound(5000);
    auto channel = sound->play();
    driver->step(6);
    EXPECT_NEAR(channel->position(), 100, 0.05);
    SoundMixer::setPaused(true);
    driver->step(120);
    EXPECT_NEAR(channel->position(), 100, 0.05);
    SoundMixer::setPaused(false);
    driver->step(6);
    EXPECT_NEAR(channel->position(), 200, 0.05);
}

// A new loop's clock starts again from 0: the null sink counts from there, without a jump.
TEST_F(SoundChannelTest, NewLoopClockStartsAfresh) {
    auto sound = constantSound(5000);
    driver->step(300);
    driver.reset();
    driver = std::make_unique<HeadlessDriver>();
    auto channel = sound->play();
    driver->step(3);
    EXPECT_NEAR(channel->position(), 50, 0.05);
}

TEST_F(SoundChannelTest, ChannelOutlivesItsSound) {
    auto sound = constantSound(200);
    auto channel = sound->play();
    sound.reset();
    driver->step(6);
    EXPECT_NEAR(channel->position(), 100, 0.05);
    EXPECT_GT(channel->leftPeak(), 0.4);
}

// A channel nobody keeps still plays to its end.
TEST_F(SoundChannelTest, UnheldChannelPlaysOn) {
    auto sound = constantSound(200);
    sound->play();
    EXPECT_EQ(SoundMixer::playingCount(), 1u);
    driver->step(6);
    EXPECT_EQ(SoundMixer::playingCount(), 1u);
    driver->step(10);
    EXPECT_EQ(SoundMixer::playingCount(), 0u);
}

TEST_F(SoundChannelTest, NoOutputGivesNoChannel) {
    SoundMixer::useNoOutput();
    EXPECT_EQ(SoundMixer::output(), SoundMixer::Output::None);
    auto sound = constantSound(200);
    EXPECT_EQ(sound->play(), nullptr);
    SoundMixer::useNullOutput();
    EXPECT_NE(sound->play(), nullptr);
}

} // namespace
