/*
 * Checks how a Sound gets its samples: from a file, from bytes in memory, from raw samples, or by
 * the deferred load. Good input is a tone encoded on the spot, whose length and level are known
 * and can be compared after decoding. Bad input must leave an empty sound that gives no channel.
 * The deferred loads need a HeadlessDriver, since their result arrives only when the driver steps
 * the loop.
 */
#include "MediaTestSupport.h"

#include "platform/core/Log.h"
#include "platform/media/Mp3Decoder.h"
#include "platform/testing/HeadlessDriver.h"

#include <random>

using namespace platform;
using namespace media_test;

namespace {

class SoundLoadTest : public MixerTest {
protected:
    TempFolder folder;
};

struct ToneCase {
    const char* name;
    double seconds;
    int rate;
    int channels;
};

// GoogleTest finds this by argument lookup and prints the case's name in place of the raw bytes of
// the struct.
void PrintTo(const ToneCase& c, std::ostream* os) {
    *os << c.name;
}

class SoundDecodeTest : public SoundLoadTest, public ::testing::WithParamInterface<ToneCase> {};

// Whatever the stream's rate and channels, the sound comes out as stereo at the mixer's rate with the
// length of the source (the encoder's padding trimmed).
TEST_P(SoundDecodeTest, LengthAndFormatFollowTheSource) {
    REQUIRE_LAME();
    const auto& c = GetParam();
    const auto mp3 = makeTone(folder, c.name, c.seconds, c.rate, c.channels);
    ASSERT_FALSE(mp3.empty());
    // The capture must be in place before the decode, so that a complaint about a good file fails
    // the test.
    Log::Capture log;
    auto sound = Sound::fromFile(mp3);
    EXPECT_TRUE(sound->loaded());
    EXPECT_TRUE(log.lines().empty());
    EXPECT_NEAR(sound->length(), c.seconds * 1000.0, MP3_FRAME_MS);
    // The output is stereo even for a mono source, so 3 s come to about 3 * 44100 * 2 * 2 = 529200
    // bytes. The slack of 4 bytes is one stereo frame.
    EXPECT_NEAR(static_cast<double>(sound->decodedBytes()),
                sound->length() / 1000.0 * SoundMixer::SAMPLE_RATE * 2 * sizeof(std::int16_t), 4.0);

    // A mono source sounds the same on both sides.
    auto channel = sound->play(200);
    ASSERT_TRUE(channel);
    // 1024 frames last about 23 ms, some ten periods of the 440 Hz tone, so the peak found is the
    // tone's full amplitude, 0.5 by writeWav's default.
    std::vector<float> out(1024 * 2);
    SoundMixer::mix(out.data(), 1024);
    double peak = 0;
    for (std::size_t i = 0; i < 1024; ++i) {
        peak = std::max(peak, static_cast<double>(std::abs(out[i * 2])));
        if (c.channels == 1) {
            EXPECT_FLOAT_EQ(out[i * 2], out[i * 2 + 1]);
        }
    }
    EXPECT_NEAR(peak, 0.5, 0.05);
}

INSTANTIATE_TEST_SUITE_P(Tones, SoundDecodeTest,
                         ::testing::Values(ToneCase{"stereo44", 3.0, 44100, 2},
                                           ToneCase{"mono44", 1.5, 44100, 1},
                                           ToneCase{"mono22", 2.0, 22050, 1},
                                           ToneCase{"stereo48", 1.0, 48000, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SoundLoadTest, BytesDecodeLikeTheFile) {
    REQUIRE_LAME();
    const auto mp3 = makeTone(folder, "tone", 1.0);
    ASSERT_FALSE(mp3.empty());
    auto fromFile = Sound::fromFile(mp3);
    const auto bytes = readBytes(mp3);
    auto fromBytes = Sound::fromBytes(bytes);
    ASSERT_TRUE(fromBytes->loaded());
    EXPECT_DOUBLE_EQ(fromBytes->length(), fromFile->length());
}

// What a damaged or missing file leaves behind: an empty sound, a log line, and no channel.
struct BadInput {
    const char* name;
    // The path is empty when lame is absent, so a function that reads the good file must handle
    // that case.
    std::vector<std::uint8_t> (*bytes)(const fs::path& goodMp3);
};

void PrintTo(const BadInput& c, std::ostream* os) {
    *os << c.name;
}

class SoundBadInputTest : public SoundLoadTest, public ::testing::WithParamInterface<BadInput> {};

TEST_P(SoundBadInputTest, LoadsAsAnEmptySoundWithALogLine) {
    const auto& c = GetParam();
    fs::path good;
    if (haveLame())
        good = makeTone(folder, "good", 1.0);
    const auto path = folder / "bad.mp3";
    {
        // The inner block closes the stream, which flushes the bytes to disk before fromFile reads
        // them.
        const auto bytes = c.bytes(good);
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    Log::Capture log;
    auto sound = Sound::fromFile(path);
    EXPECT_FALSE(sound->loaded());
    EXPECT_EQ(sound->length(), 0.0);
    EXPECT_EQ(sound->decodedBytes(), 0u);
    EXPECT_TRUE(log.contains("Sound: cannot load " + path.string()));
    // The null output is active here, so the missing channel is due to the empty sound and not to
    // the lack of an output.
    EXPECT_EQ(sound->play(), nullptr);
}

// Plain ASCII holds no 0xFF byte, so nowhere in these 11200 bytes can an MP3 frame sync begin.
std::vector<std::uint8_t> textBytes(const fs::path&) {
    std::string text;
    for (int i = 0; i < 400; ++i)
        text += "this is not a sound at all; ";
    return {text.begin(), text.end()};
}

// The test still creates the file, with zero bytes; a path with no file behind it is covered by
// MissingFileIsAnEmptySound.
std::vector<std::uint8_t> noBytes(const fs::path&) {
    return {};
}

// A valid header followed by nothing: the first frame cannot be completed.
std::vector<std::uint8_t> headerOnly(const fs::path& good) {
    if (good.empty())
        return {0xFF, 0xFB, 0x90, 0x64};
    auto bytes = readBytes(good);
    // The search starts at the second byte, so a 0xFF that opens the file is passed over. If none
    // is found, the position equals the size and the range returned is empty; std::min also keeps
    // the end inside the data.
    auto sync = std::find_if(bytes.begin() + 1, bytes.end(), [&](std::uint8_t b) { return b == 0xFF; });
    const auto at = static_cast<std::size_t>(sync - bytes.begin());
    return {bytes.begin() + static_cast<std::ptrdiff_t>(at),
            bytes.begin() + static_cast<std::ptrdiff_t>(std::min(bytes.size(), at + 4))};
}

INSTANTIATE_TEST_SUITE_P(Inputs, SoundBadInputTest,
                         ::testing::Values(BadInput{"text", textBytes}, BadInput{"empty", noBytes},
                                           BadInput{"headerOnly", headerOnly}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SoundLoadTest, MissingFileIsAnEmptySound) {
    Log::Capture log;
    const auto path = folder / "nowhere.mp3";
    auto sound = Sound::fromFile(path);
    EXPECT_FALSE(sound->loaded());
    EXPECT_EQ(sound->length(), 0.0);
    EXPECT_TRUE(log.contains("Sound: cannot load " + path.string()));
}

// Random bytes and a stream damaged in its middle may decode to something or to nothing, but never
// crash or run away; whatever loads is within the decoder's bounds.
TEST_F(SoundLoadTest, HostileBytesNeverCrash) {
    // The fixed seed gives the same noise on every run, so a failure can be repeated. The damage
    // further down draws from the same generator, so it depends on how many values were taken
    // here.
    std::mt19937 random(7);
    std::vector<std::uint8_t> noise(200000);
    for (auto& b : noise)
        b = static_cast<std::uint8_t>(random());
    Log::Capture log;
    auto sound = Sound::fromBytes(noise, "noise");
    EXPECT_LE(sound->length(), Mp3Decoder::MAX_SECONDS * 1000.0);
    EXPECT_EQ(sound->loaded(), sound->length() > 0);

    // A plain return keeps the result of the noise check; a skip would report the whole test as
    // skipped.
    if (!haveLame())
        return;
    auto bytes = readBytes(makeTone(folder, "tone", 2.0));
    // This also stops the test when encoding failed: the empty path reads as no bytes.
    ASSERT_GT(bytes.size(), 10000u);
    for (std::size_t i = bytes.size() / 3; i < bytes.size() / 2; ++i)
        bytes[i] = static_cast<std::uint8_t>(random());
    auto damaged = Sound::fromBytes(bytes, "damaged");
    // Four frames of slack allow 2000 + 4 * 26.1, about 2104 ms: damage may shorten the sound but
    // hardly lengthen it.
    EXPECT_LE(damaged->length(), 2000.0 + MP3_FRAME_MS * 4);
}

TEST_F(SoundLoadTest, ReloadKeepsPlayingChannelsOnTheirOldSound) {
    auto sound = constantSound(1000);
    auto channel = sound->play();
    ASSERT_TRUE(channel);
    sound->loadSamples(constantSamples(50, 0, 0));
    EXPECT_NEAR(sound->length(), 50, 0.1);
    // Half a second is far past the new 50 ms of samples, so a channel that had switched to them
    // would have ended by now.
    SoundMixer::advance(SoundMixer::SAMPLE_RATE / 2);
    EXPECT_TRUE(channel->playing());
    EXPECT_NEAR(channel->position(), 500, 0.1);
    sound->close();
    EXPECT_FALSE(sound->loaded());
    EXPECT_EQ(sound->play(), nullptr);
}

// Loading by `load` finishes on a later frame, never inside the call.
TEST_F(SoundLoadTest, LoadCompletesOnALaterFrame) {
    REQUIRE_LAME();
    const auto mp3 = makeTone(folder, "tone", 1.0);
    HeadlessDriver driver;
    auto sound = std::make_shared<Sound>();
    std::vector<std::string> events;
    sound->addEventListener(Event::COMPLETE, [&](Event&) { events.push_back("complete"); });
    sound->addEventListener(Sound::IO_ERROR,
                            [&](Event& e) { events.push_back("ioError " + e.data.asString()); });

    sound->load(mp3);
    // Listeners must not run inside load itself, so nothing may have arrived before the step.
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(sound->loaded());
    driver.step();
    EXPECT_EQ(events, std::vector<std::string>{"complete"});
    EXPECT_TRUE(sound->loaded());

    events.clear();
    Log::Capture log;
    sound->load(folder / "missing.mp3");
    driver.step();
    ASSERT_EQ(events.size(), 1u);
    // Finding the prefix at index 0 means the text starts with it; the wording after it is left
    // open.
    EXPECT_EQ(events[0].rfind("ioError ", 0), 0u);
    // The sound held the first tone until now, so a failed load also drops what was loaded before.
    EXPECT_FALSE(sound->loaded());
    EXPECT_TRUE(log.contains("Sound: cannot load"));
}

TEST_F(SoundLoadTest, NewerLoadSupersedesOneStillWaiting) {
    REQUIRE_LAME();
    const auto first = makeTone(folder, "first", 0.5);
    const auto second = makeTone(folder, "second", 1.5);
    HeadlessDriver driver;
    auto sound = std::make_shared<Sound>();
    int completes = 0;
    sound->addEventListener(Event::COMPLETE, [&](Event&) { ++completes; });
    sound->load(first);
    sound->load(second);
    // Two steps give the first load time to report as well, if it were still alive. The lengths,
    // 500 and 1500 ms, show which file won.
    driver.step(2);
    EXPECT_EQ(completes, 1);
    EXPECT_NEAR(sound->length(), 1500, MP3_FRAME_MS);
}

TEST_F(SoundLoadTest, SoundDestroyedBeforeItsLoadFinishes) {
    REQUIRE_LAME();
    const auto mp3 = makeTone(folder, "tone", 0.5);
    HeadlessDriver driver;
    {
        auto sound = std::make_shared<Sound>();
        sound->load(mp3);
    }
    // The test's own reference is gone while the load is still waiting. Stepping runs whatever is
    // left of it, and getting past this line without a crash is the whole check.
    driver.step(2);
    SUCCEED();
}

} // namespace
