#include "platform/media/SdlAudioOutput.h"

#include "platform/core/Log.h"
#include "platform/media/SoundMixer.h"

#include <string>

namespace platform {

std::unique_ptr<SdlAudioOutput> SdlAudioOutput::open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::write(std::string("Sound: no audio output: ") + SDL_GetError());
        return nullptr;
    }
    SDL_AudioSpec want{};
    want.freq = SoundMixer::SAMPLE_RATE;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = BUFFER_FRAMES;
    want.callback = &SdlAudioOutput::fill;
    // SDL converts to whatever the device wants, so the callback always sees this format.
    SDL_AudioSpec have{};
    const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device == 0) {
        Log::write(std::string("Sound: no audio output: ") + SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    auto output = std::make_unique<SdlAudioOutput>(Key{}, device);
    SDL_PauseAudioDevice(device, 0);
    return output;
}

SdlAudioOutput::~SdlAudioOutput() {
    // Closing waits for a callback in progress, so the mixer is never called after this.
    SDL_CloseAudioDevice(_device);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioOutput::setPaused(bool paused) {
    SDL_PauseAudioDevice(_device, paused ? 1 : 0);
}

void SdlAudioOutput::fill(void*, Uint8* stream, int len) {
    const auto frames = static_cast<std::size_t>(len) / (2 * sizeof(float));
    SoundMixer::mix(reinterpret_cast<float*>(stream), frames);
}

} // namespace platform
