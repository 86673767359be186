#pragma once

#include "platform/events/EventDispatcher.h"
#include "platform/media/SoundChannel.h"
#include "platform/media/SoundTransform.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// An MP3 sound, decoded whole into the mixer's format when it loads, so playing it costs no
// decoding and any number of channels can share it. A sound that fails to load logs a line and is
// empty: length 0, and `play` gives no channel.
class Sound : public EventDispatcher {
public:
    static constexpr const char* IO_ERROR = "ioError";

    Sound() = default;

    // A sound loaded at once from a file, or from MP3 bytes already in memory.
    static std::shared_ptr<Sound> fromFile(const std::filesystem::path& path);
    static std::shared_ptr<Sound> fromBytes(std::span<const std::uint8_t> bytes,
                                            std::string_view name = "bytes");

    // Loading replaces what the sound held; channels already playing keep their sound. Each gives
    // true when the sound is loaded.
    bool loadFile(const std::filesystem::path& path);
    bool loadBytes(std::span<const std::uint8_t> bytes, std::string_view name = "bytes");
    // Raw samples: interleaved stereo at the mixer's rate.
    bool loadSamples(std::vector<std::int16_t> interleaved);

    // Loads on a later frame of the main loop, then dispatches "complete", or "ioError" (with the
    // reason as the event's data) when the file cannot be read or decoded. A newer load supersedes
    // one still waiting. Without a main loop it loads and dispatches at once.
    void load(const std::filesystem::path& path);

    bool loaded() const { return _samples != nullptr; }
    // Milliseconds; 0 when empty.
    double length() const;
    // Memory the decoded samples take.
    std::size_t decodedBytes() const { return _samples ? _samples->size() * sizeof(std::int16_t) : 0; }

    // Starts a new channel at `startMs`. `loops` is how many times the sound plays (0 and 1 both
    // play it once); each repeat starts again at `startMs`. Gives null when the sound is empty or
    // there is no output.
    std::shared_ptr<SoundChannel> play(double startMs = 0, int loops = 0, SoundTransform transform = {});

    // Drops the samples (playing channels keep theirs).
    void close();

private:
    static constexpr std::uintmax_t MAX_FILE_BYTES = 64u << 20;

    // Reads the whole file; the reason of a failure goes to `error`.
    static std::vector<std::uint8_t> readFile(const std::filesystem::path& path, std::string& error);
    bool fail(std::string_view name, const std::string& reason);

    SoundChannel::Samples _samples;
    std::string _lastError;
    unsigned _loadGeneration = 0;
};

} // namespace platform
