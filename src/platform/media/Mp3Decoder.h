#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace platform {

// Decodes a whole MP3 stream into the mixer's format: interleaved stereo 16-bit samples at
// `SAMPLE_RATE`. Mono streams are doubled, other rates resampled. The input and the output are
// bounded, so a hostile stream costs at most a known amount of memory and time.
class Mp3Decoder {
public:
    static constexpr int SAMPLE_RATE = 44100;
    static constexpr std::size_t MAX_INPUT_BYTES = 64u << 20;
    // Longer than any narration or music loop the game carries.
    static constexpr double MAX_SECONDS = 600.0;

    struct Result {
        std::vector<std::int16_t> samples; // interleaved left, right
        std::string error;                 // empty when the stream decoded
        bool ok() const { return error.empty(); }
        std::size_t frames() const { return samples.size() / 2; }
    };

    static Result decode(std::span<const std::uint8_t> bytes);

private:
    // Linear interpolation from `fromRate` to SAMPLE_RATE, appended to `out`.
    static void appendResampled(const std::vector<std::int16_t>& in, long fromRate,
                                std::vector<std::int16_t>& out);
};

} // namespace platform
