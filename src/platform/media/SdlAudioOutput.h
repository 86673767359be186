#pragma once

#include "platform/media/AudioOutput.h"

#include <SDL.h>

#include <memory>

namespace platform {

// The audio device of the window host. SDL's audio thread pulls mixed blocks from the mixer; the
// channels move only as far as the device has taken, so a paused device holds every position.
class SdlAudioOutput final : public AudioOutput {
    struct Key {};

public:
    static constexpr int BUFFER_FRAMES = 1024;

    // Opens the default device, or gives null (with a log line) when there is none.
    static std::unique_ptr<SdlAudioOutput> open();
    SdlAudioOutput(Key, SDL_AudioDeviceID device) : _device(device) {}
    ~SdlAudioOutput() override;
    SdlAudioOutput(const SdlAudioOutput&) = delete;
    SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

    void pump(double) override {}
    void setPaused(bool paused) override;

private:
    static void fill(void* userdata, Uint8* stream, int len);

    SDL_AudioDeviceID _device;
};

} // namespace platform
