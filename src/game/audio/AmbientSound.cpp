/*
 * Fades a sound by running a tween of its volume: `setVolume` only creates the tween, and `tick`
 * moves the level. A missing sound turns these calls into no-ops.
 */
#include "game/audio/AmbientSound.h"

#include "framework/media/AudioSWF.h"
#include "framework/motion/easing/Linear.h"

namespace game {

AmbientSound::AmbientSound(std::string id, std::shared_ptr<framework::AudioSWF> sound, double trim)
    : _id(std::move(id)), _sound(std::move(sound)) {
    if (_sound) {
        _sound->setVolume(0);
        _sound->setTrim(trim);
    }
}

void AmbientSound::play() {
    if (_sound)
        _sound->play();
}

void AmbientSound::stop() {
    if (_sound)
        _sound->stop();
}

void AmbientSound::setVolume(double value) {
    if (!_sound)
        return;
    const double current = _sound->volume();
    if (value == current)
        return;
    // The tween takes a start and a change, not an end: going from 0.75 to 0.25 passes 0.75 and
    // -0.5. A fade still running is replaced and continues from the level it had reached.
    _fade.emplace(current, value - current, FADE_FRAMES, &framework::Linear::easeNone);
}

void AmbientSound::tick() {
    if (!_sound)
        return;
    if (_fade && !_fade->complete()) {
        _sound->setVolume(_fade->nextFrame());
        // Tested right after the step, so the event goes out once: later ticks find the tween
        // complete and skip this block.
        if (_fade->complete())
            dispatchEvent(platform::Event::COMPLETE);
    }
    if (_sound && _sound->volume() == 0)
        _fade.reset();
}

} // namespace game
