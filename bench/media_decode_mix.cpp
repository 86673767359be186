// Decoding and mixing a one-minute MP3. The "realtime_factor" counter is seconds of audio handled per
// second of CPU time: above 1 the work keeps up with playback.
#include "platform/core/Log.h"
#include "platform/media/Mp3Decoder.h"
#include "platform/media/Sound.h"
#include "platform/media/SoundMixer.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <string>
#include <vector>

using namespace platform;

namespace {

// Measures three stages of music playback on the same MP3: decoding alone, mixing an already
// loaded sound, and both together. The benchmarks share one byte buffer, synthesised and encoded
// on first use and kept for the rest of the process. Each fetches it before its timed loop, so the
// encoding is never measured, and skips with an error if it is empty. Each then reports its speed
// through the same rate counter.
constexpr double SECONDS = 60.0;

// The minute of music, made once with lame (a chord, so the encoder has real work to do).
const std::vector<std::uint8_t>& minuteOfMp3() {
    // The lambda runs once, and its result is kept even when it is empty, so a failed encode is
    // not retried by the next benchmark.
    static const std::vector<std::uint8_t> bytes = [] {
        // mkdtemp overwrites the six X's in place, so the string must be writable, and it holds
        // the real folder name afterwards.
        std::string pattern = (std::filesystem::temp_directory_path() / "quorvale-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr)
            return std::vector<std::uint8_t>{};
        const std::filesystem::path folder = pattern;
        const auto wav = folder / "minute.wav";
        const auto mp3 = folder / "minute.mp3";
        const int rate = 44100;
        const auto frames = static_cast<std::uint32_t>(SECONDS * rate);
        {
            // The inner scope closes the stream, flushing the samples to disk before lame opens
            // the file.
            std::ofstream out(wav, std::ios::binary);
            // Both helpers write the host's byte order, which matches WAV's little-endian fields
            // only on a little-endian machine.
            auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
            auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
            out.write("RIFF", 4);
            // The RIFF size leaves out its own 8-byte header: 2,646,000 frames of 4 bytes give
            // 10,584,000 data bytes, so 10,584,036 here.
            u32(36 + frames * 4);
            out.write("WAVEfmt ", 8);
            u32(16);
            u16(1);
            u16(2);
            u32(rate);
            u32(rate * 4);
            u16(4);
            u16(16);
            out.write("data", 4);
            u32(frames * 4);
            for (std::uint32_t i = 0; i < frames; ++i) {
                const double t = static_cast<double>(i) / rate;
                // The amplitudes add up to at most 0.5, so a sample peaks near 16383 and the
                // 16-bit cast cannot overflow.
                const double l = 0.3 * std::sin(2 * std::numbers::pi * 220 * t) +
                                 0.2 * std::sin(2 * std::numbers::pi * 277 * t);
                const double r = 0.3 * std::sin(2 * std::numbers::pi * 330 * t) +
                                 0.2 * std::sin(2 * std::numbers::pi * 415 * t);
                u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(l * 32767)));
                u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(r * 32767)));
            }
        }
        const std::string command = "lame --quiet -b 128 '" + wav.string() + "' '" + mp3.string() + "'";
        std::vector<std::uint8_t> result;
        if (std::system(command.c_str()) == 0) {
            std::ifstream in(mp3, std::ios::binary);
            result.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
        // With an error code, a failed cleanup does not throw, and the bytes already read are
        // still returned.
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
        return result;
    }();
    return bytes;
}

// Call this after the timed loop, when the iteration count is final. Ten iterations of 60 seconds
// in 2 seconds of CPU time give 600 / 2 = 300.
void realtimeFactor(benchmark::State& state, double audioSecondsPerIteration) {
    state.counters["realtime_factor"] = benchmark::Counter(
        audioSecondsPerIteration * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_Decode(benchmark::State& state) {
    const auto& mp3 = minuteOfMp3();
    if (mp3.empty()) {
        state.SkipWithError("lame is not installed, so no MP3 can be made");
        return;
    }
    for (auto _ : state) {
        auto decoded = Mp3Decoder::decode(mp3);
        benchmark::DoNotOptimize(decoded.samples.data());
    }
    realtimeFactor(state, SECONDS);
}
BENCHMARK(BM_Decode)->Unit(benchmark::kMillisecond);

// The minute through the mixer in device-sized blocks, with this many channels of it at once.
void BM_Mix(benchmark::State& state) {
    const auto& mp3 = minuteOfMp3();
    if (mp3.empty()) {
        state.SkipWithError("lame is not installed, so no MP3 can be made");
        return;
    }
    Log::setEcho(false);
    SoundMixer::useNullOutput();
    auto sound = Sound::fromBytes(mp3, "minute");
    const auto channels = static_cast<int>(state.range(0));
    std::vector<float> block(SoundMixer::BLOCK_FRAMES * 2);
    // The length is in milliseconds. The division drops a last partial block, so a few frames may
    // stay unmixed.
    const auto blocks = static_cast<std::size_t>(sound->length() / 1000.0 * SoundMixer::SAMPLE_RATE) /
                        SoundMixer::BLOCK_FRAMES;
    for (auto _ : state) {
        std::vector<std::shared_ptr<SoundChannel>> playing;
        playing.reserve(static_cast<std::size_t>(channels));
        for (int i = 0; i < channels; ++i)
            playing.push_back(sound->play(0, 0, {0.5, i % 2 ? 0.5 : -0.5}));
        for (std::size_t b = 0; b < blocks; ++b)
            SoundMixer::mix(block.data(), SoundMixer::BLOCK_FRAMES);
        benchmark::DoNotOptimize(block.data());
        // Channels may still have that unmixed tail left, so they are stopped before the next
        // iteration starts new ones.
        SoundMixer::stopAll();
        SoundMixer::pump(0);
    }
    // Counts the frames really mixed, once whatever the number of channels, so the figure for 8
    // channels is the speed of the whole mix.
    realtimeFactor(state, static_cast<double>(blocks * SoundMixer::BLOCK_FRAMES) / SoundMixer::SAMPLE_RATE);
}
BENCHMARK(BM_Mix)->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond);

// Loading the minute and playing it through once: what a music track costs from file to speaker.
void BM_DecodeAndMix(benchmark::State& state) {
    const auto& mp3 = minuteOfMp3();
    if (mp3.empty()) {
        state.SkipWithError("lame is not installed, so no MP3 can be made");
        return;
    }
    SoundMixer::useNullOutput();
    std::vector<float> block(SoundMixer::BLOCK_FRAMES * 2);
    for (auto _ : state) {
        auto sound = Sound::fromBytes(mp3, "minute");
        auto channel = sound->play();
        // Only the mix calls move playback forward here, so the loop runs until the channel
        // reports its end, with no block count worked out beforehand.
        while (channel->playing())
            SoundMixer::mix(block.data(), SoundMixer::BLOCK_FRAMES);
        benchmark::DoNotOptimize(block.data());
        SoundMixer::pump(0);
    }
    realtimeFactor(state, SECONDS);
}
BENCHMARK(BM_DecodeAndMix)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
