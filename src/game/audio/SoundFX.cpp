/*
 * Keeps shared effects in a map by id and owns at most one narration, which is replaced by a new
 * load, stopped on request or released when its playback ends. Callers may hold the same narration
 * pointer, so releasing it here also disposes the sound.
 */
#include "game/audio/SoundFX.h"

#include "framework/media/BasicSound.h"

namespace game {

SoundFX::~SoundFX() {
    if (_narration)
        _narration->removeEventListenersOf(this);
}

void SoundFX::addSFX(const std::string& soundID, std::shared_ptr<framework::BasicSound> sound) {
    _library[soundID] = std::move(sound);
}

// An unknown id gives null, so callers must check the result.
std::shared_ptr<framework::BasicSound> SoundFX::getSFX(const std::string& soundID) const {
    auto it = _library.find(soundID);
    return it == _library.end() ? nullptr : it->second;
}

std::shared_ptr<framework::BasicSound> SoundFX::loadNarration(const std::string& path) {
    if (_narration) {
        // The listener goes first, so nothing the old sound sends while stopping can reach
        // `onNarrationComplete` and release it midway.
        _narration->removeEventListenersOf(this);
        _narration->stop();
        _narration->dispose();
    }
    auto sound = std::make_shared<framework::BasicSound>();
    sound->addEventListener(platform::Event::SOUND_COMPLETE, this, &SoundFX::onNarrationComplete);
    sound->load(path, path, 1);
    _narration = sound;
    return sound;
}

void SoundFX::onNarrationComplete(platform::Event&) {
    releaseNarration();
}

void SoundFX::releaseNarration() {
    if (!_narration)
        return;
    // The local pointer keeps the sound alive through `dispose`, while the empty member makes a
    // nested call return at once.
    auto sound = std::move(_narration);
    _narration = nullptr;
    sound->removeEventListenersOf(this);
    sound->dispose();
}

void SoundFX::stopNarration() {
    if (!_narration)
        return;
    _narration->stop();
    releaseNarration();
}

} // namespace game
