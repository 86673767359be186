/*
 * Controls a sound by moving its clip between frames and keeps the level in `_transform`, with the
 * trim already multiplied in. Setters change that copy and `apply` pushes it to the clip; without
 * a clip the values are merely stored.
 */
#include "framework/media/AudioSWF.h"

#include "framework/media/TimelineSounds.h"
#include "framework/net/SWFLoader.h"
#include "platform/display/MovieClip.h"

namespace framework {

AudioSWF::AudioSWF(std::shared_ptr<platform::MovieClip> clip) : _clip(std::move(clip)) {
    if (!_clip)
        return;
    _clip->gotoAndStop(SILENT_FRAME);
    _transform = _clip->soundTransform();
}

void AudioSWF::play() {
    if (!_clip)
        return;
    // Leaving frame 2 first makes the next jump enter it again, which is what starts the sound.
    _clip->gotoAndStop(OTHER_FRAME);
    _clip->gotoAndStop(SOUND_FRAME);
}

void AudioSWF::stop() {
    if (_clip)
        _clip->gotoAndStop(SILENT_FRAME);
}

void AudioSWF::dispose() {
    if (!_clip)
        return;
    // Moved out first, so later calls find no clip, while the local pointer keeps it alive during
    // unloading.
    auto clip = std::move(_clip);
    clip->gotoAndStop(SILENT_FRAME);
    if (auto* loader = SWFLoader::loaderOf(*clip))
        loader->close();
    else
        TimelineSounds::silence(*clip);
}

double AudioSWF::volume() const {
    // With trim 0.5, setting 0.8 stores 0.4, and dividing gives back 0.8.
    return _trim != 0 ? _transform.volume / _trim : 0.0;
}

void AudioSWF::setVolume(double value) {
    _transform.volume = value * _trim;
    apply();
}

void AudioSWF::setTrim(double trim) {
    // From a trim of 0 there is nothing left to rescale: the level stays 0.
    _transform.volume = _trim != 0 ? _transform.volume * trim / _trim : 0.0;
    _trim = trim;
    apply();
}

void AudioSWF::setPan(double pan) {
    _transform.pan = pan;
    apply();
}

void AudioSWF::setTransform(const platform::SoundTransform& transform) {
    // The volume given here counts as already trimmed.
    _transform = transform;
    apply();
}

bool AudioSWF::isPlaying() const {
    return _clip && _clip->currentFrame() == SOUND_FRAME;
}

void AudioSWF::apply() {
    if (_clip)
        _clip->setSoundTransform(_transform);
}

} // namespace framework
