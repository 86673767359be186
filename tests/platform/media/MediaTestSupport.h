/*
 * Makes the tones and constant-valued sounds the media tests play, and puts the mixer in a known
 * state around a test. Tests that need real MP3 data go through makeTone, which writes a WAV and
 * has the external lame program encode it, so they check for lame first. Tests of timing and
 * mixing use constantSound and need no encoder. The mixer is driven by static calls, so its state
 * would carry over from one test to the next if MixerTest did not reset it.
 */
#pragma once

#include "platform/media/Sound.h"
#include "platform/media/SoundMixer.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <string>
#include <vector>

namespace media_test {

namespace fs = std::filesystem;

// One MP3 frame at 44100 Hz: the slack allowed between a decoded length and the source's.
constexpr double MP3_FRAME_MS = 1152.0 * 1000.0 / 44100.0;
constexpr double FRAME_MS = 1000.0 / 60.0;

// The shared folder helper, under the name these tests already use.
using ::TempFolder;

inline bool haveLame() {
    return std::system("command -v lame >/dev/null 2>&1") == 0;
}

// GTEST_SKIP returns from the function it is expanded in, so this belongs directly in the test
// body; in a helper it would leave only the helper and the test would run on.
#define REQUIRE_LAME()                                                                                       \
    do {                                                                                                     \
        if (!media_test::haveLame())                                                                         \
            GTEST_SKIP() << "lame is not installed, so no MP3 fixture can be made";                          \
    } while (0)

// A sine tone as a 16-bit PCM WAV file.
inline void writeWav(const fs::path& path, double seconds, int rate, int channels, double hz,
                     double amplitude = 0.5) {
    const auto frames = static_cast<std::uint32_t>(seconds * rate);
    // Two bytes per sample: one second of stereo at 44100 Hz is 44100 * 2 * 2 = 176400 bytes.
    const std::uint32_t dataBytes = frames * static_cast<std::uint32_t>(channels) * 2;
    std::ofstream out(path, std::ios::binary);
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    // The RIFF size counts what follows it: 4 bytes of WAVE, 24 of the fmt chunk and 8 of the data
    // header, then the samples.
    u32(36 + dataBytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(static_cast<std::uint16_t>(channels));
    u32(static_cast<std::uint32_t>(rate));
    u32(static_cast<std::uint32_t>(rate * channels * 2));
    u16(static_cast<std::uint16_t>(channels * 2));
    u16(16);
    out.write("data", 4);
    u32(dataBytes);
    for (std::uint32_t i = 0; i < frames; ++i) {
        const double v = amplitude * std::sin(2 * std::numbers::pi * hz * i / rate);
        for (int c = 0; c < channels; ++c)
            u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(v * 32767))));
    }
}

// An MP3 of a tone, encoded by lame; empty path when encoding failed.
inline fs::path makeTone(const TempFolder& folder, const std::string& name, double seconds, int rate = 44100,
                         int channels = 2, double hz = 440) {
    const fs::path wav = folder / (name + ".wav");
    const fs::path mp3 = folder / (name + ".mp3");
    writeWav(wav, seconds, rate, channels, hz);
    const std::string command = "lame --quiet -b 128 '" + wav.string() + "' '" + mp3.string() + "'";
    // Both the exit status and the file must be good, so a non-empty result names an existing
    // file.
    if (std::system(command.c_str()) != 0 || !fs::exists(mp3))
        return {};
    return mp3;
}

inline std::vector<std::uint8_t> readBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Interleaved stereo samples holding one value on each side.
inline std::vector<std::int16_t> constantSamples(double ms, std::int16_t left, std::int16_t right) {
    const auto frames = static_cast<std::size_t>(ms * platform::SoundMixer::SAMPLE_RATE / 1000.0);
    std::vector<std::int16_t> samples(frames * 2);
    for (std::size_t i = 0; i < frames; ++i) {
        samples[i * 2] = left;
        samples[i * 2 + 1] = right;
    }
    return samples;
}

// The default 16384 is half of full scale and comes out of the mix as 16384 / 32768 = 0.5.
inline std::shared_ptr<platform::Sound> constantSound(double ms, std::int16_t left = 16384,
                                                      std::int16_t right = 16384) {
    auto sound = std::make_shared<platform::Sound>();
    sound->loadSamples(constantSamples(ms, left, right));
    return sound;
}

// Every mixer test starts from a quiet null sink at full volume.
class MixerTest : public ::testing::Test {
protected:
    void SetUp() override { reset(); }
    void TearDown() override { reset(); }
    // Runs before and after a test; a fixture that overrides SetUp or TearDown must still call the
    // base version.
    static void reset() {
        platform::SoundMixer::stopAll();
        platform::SoundMixer::useNullOutput();
        platform::SoundMixer::setVolume(1);
        platform::SoundMixer::setPaused(false);
        platform::SoundMixer::pump(0);
    }
    // Mixing uses up playing time: mixed(SAMPLE_RATE / 5) takes 200 ms and so runs a 100 ms sound
    // to its end.
    static std::vector<float> mixed(std::size_t frames) {
        std::vector<float> out(frames * 2);
        platform::SoundMixer::mix(out.data(), frames);
        return out;
    }
};

} // namespace media_test
