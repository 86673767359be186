/*
 * Loads MP3 sounds and starts them on the mixer. Files pass through `readFile`, `loadBytes` and
 * the decoder to `loadSamples`, which installs the finished samples; failures along the way go
 * through `fail`, which empties the sound. The deferred `load` runs the same path from the main
 * loop and reports by event, with a generation counter telling it whether it is still wanted.
 */
#include "platform/media/Sound.h"

#include "platform/core/Log.h"
#include "platform/core/RunLoop.h"
#include "platform/media/Mp3Decoder.h"
#include "platform/media/SoundMixer.h"

#include <fstream>
#include <system_error>

namespace platform {

// The result of loading is ignored on purpose: callers get a non-null object even on failure and
// can ask `loaded()`.
std::shared_ptr<Sound> Sound::fromFile(const std::filesystem::path& path) {
    auto sound = std::make_shared<Sound>();
    sound->loadFile(path);
    return sound;
}

std::shared_ptr<Sound> Sound::fromBytes(std::span<const std::uint8_t> bytes, std::string_view name) {
    auto sound = std::make_shared<Sound>();
    sound->loadBytes(bytes, name);
    return sound;
}

// Only `error` tells failure from success, so it must come in empty. An empty file is no error
// here; the decoder rejects it with "no data".
std::vector<std::uint8_t> Sound::readFile(const std::filesystem::path& path, std::string& error) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    if (ec) {
        error = ec.message();
        return {};
    }
    // Checked before the buffer is allocated, so an oversized file costs no memory.
    if (size > MAX_FILE_BYTES) {
        error = "larger than " + std::to_string(MAX_FILE_BYTES) + " bytes";
        return {};
    }
    std::ifstream in(path, std::ios::binary);
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    if (!in || !in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) {
        error = "cannot be read";
        return {};
    }
    return bytes;
}

bool Sound::fail(std::string_view name, const std::string& reason) {
    _samples.reset();
    _lastError = reason;
    Log::write("Sound: cannot load " + std::string(name) + ": " + reason);
    return false;
}

bool Sound::loadFile(const std::filesystem::path& path) {
    std::string error;
    const auto bytes = readFile(path, error);
    if (!error.empty())
        return fail(path.string(), error);
    return loadBytes(bytes, path.string());
}

bool Sound::loadBytes(std::span<const std::uint8_t> bytes, std::string_view name) {
    auto decoded = Mp3Decoder::decode(bytes);
    if (!decoded.ok())
        return fail(name, decoded.error);
    return loadSamples(std::move(decoded.samples));
}

bool Sound::loadSamples(std::vector<std::int16_t> interleaved) {
    // Clearing the lowest bit drops an unpaired last value, so 7 values become 6 and left and
    // right stay matched.
    interleaved.resize(interleaved.size() & ~std::size_t{1});
    if (interleaved.empty())
        return fail("samples", "no audio frames");
    _lastError.clear();
    // A new vector replaces the old one instead of being written over it, since playing channels
    // may still share the old samples.
    _samples = std::make_shared<const std::vector<std::int16_t>>(std::move(interleaved));
    return true;
}

void Sound::load(const std::filesystem::path& path) {
    const unsigned generation = ++_loadGeneration;
    auto finish = [this, path, generation, alive = aliveToken()] {
        // The alive token comes first because `_loadGeneration` cannot be read once the sound is
        // destroyed. After two quick calls the first holds 1 while the counter is 2, so it returns
        // without loading or dispatching.
        if (!*alive || generation != _loadGeneration)
            return;
        if (loadFile(path)) {
            dispatchEvent(Event(Event::COMPLETE));
        } else {
            Event error(IO_ERROR);
            error.data = Value(_lastError);
            dispatchEvent(error);
        }
    };
    if (auto* loop = RunLoop::current())
        loop->post(std::move(finish));
    else
        finish();
}

double Sound::length() const {
    // Two values make a frame: 88200 values are 44100 frames, or 1000 ms.
    return _samples ? static_cast<double>(_samples->size()) / 2.0 * 1000.0 / SoundMixer::SAMPLE_RATE : 0.0;
}

std::shared_ptr<SoundChannel> Sound::play(double startMs, int loops, SoundTransform transform) {
    if (!_samples)
        return nullptr;
    return SoundMixer::start(_samples, startMs, loops, transform);
}

void Sound::close() {
    _samples.reset();
    // Cancels a load still waiting on the loop, which then dispatches no event.
    ++_loadGeneration;
}

} // namespace platform
