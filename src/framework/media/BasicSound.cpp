/*
 * Loads one sound and plays it through channels, with volume, trim and mute level multiplied into
 * a single output level. `load` replaces the sound and ends in "complete" whether it worked or
 * not; `play` opens a channel, which becomes the current one that `pause`, `stop` and the setters
 * act on. Earlier channels may still be sounding, so `_listened` tracks them weakly until they
 * finish or the listeners are removed.
 */
#include "framework/media/BasicSound.h"

#include "framework/net/AssetLocation.h"
#include "platform/core/Log.h"
#include "platform/media/Sound.h"
#include "platform/media/SoundChannel.h"

namespace framework {

BasicSound::BasicSound(std::shared_ptr<platform::Sound> sound) : _sound(std::move(sound)) {}

BasicSound::~BasicSound() {
    stopListening();
}

void BasicSound::beginLoad(const std::string& id, double trim) {
    _id = id;
    _trim = trim;
    // Clears the previous sound and puts the volume back to 1; pan and mute level carry over to
    // the next one.
    dispose();
    _sound = std::make_shared<platform::Sound>();
}

void BasicSound::load(const std::string& id, const std::string& path, double trim) {
    beginLoad(id, trim);
    _url = AssetLocation::url(path);
    auto file = AssetLocation::fileOf(_url);
    if (!file) {
        // Reported like any other failed load, on a later frame.
        AssetLocation::later([this, sound = _sound, alive = aliveToken()] {
            // `alive` is tested first because `_sound` can be read only while the object exists. A
            // different sound means another load or a dispose came in between, so this failure no
            // longer matters.
            if (!*alive || sound != _sound)
                return;
            platform::Event failure(platform::Sound::IO_ERROR);
            onSoundFailed(failure);
        });
        return;
    }
    _sound->addEventListener(platform::Event::COMPLETE, this, &BasicSound::onSoundLoaded);
    _sound->addEventListener(platform::Sound::IO_ERROR, this, &BasicSound::onSoundFailed);
    _sound->load(*file);
}

void BasicSound::onSoundLoaded(platform::Event&) {
    if (_sound)
        _sound->removeEventListenersOf(this);
    dispatchEvent(platform::Event::COMPLETE);
}

void BasicSound::onSoundFailed(platform::Event&) {
    platform::Log::write(std::string(LOAD_FAILED) + " " + _id + " " + _url);
    if (_sound)
        _sound->removeEventListenersOf(this);
    // Same event as a successful load, so a listener waiting for the load goes on either way.
    dispatchEvent(platform::Event::COMPLETE);
}

void BasicSound::play(int loops, double startTime) {
    _isPlaying = true;
    _paused = false;
    double start = startTime;
    // Resumes a paused sound once: paused at 1500, `play()` starts at 1500 and forgets it. An
    // explicit start such as 200 wins and leaves the stored position alone.
    if (startTime == 0 && _lastPosition && *_lastPosition != 0) {
        start = *_lastPosition;
        _lastPosition.reset();
    }
    if (length() <= 0)
        return;
    // Volume 0.5, trim 0.8 and mute level 1 give 0.4.
    auto channel = _sound->play(start, loops, {_volume * _trim * _muteLevel, _pan});
    if (!channel) {
        platform::Log::write(describe() + " " + PLAY_FAILED + " " + describe());
        return;
    }
    _channel = channel;
    // Drops entries for channels that no longer exist, so repeated plays do not grow the list.
    std::erase_if(_listened, [](const auto& weak) { return weak.expired(); });
    _listened.push_back(channel);
    channel->addEventListener(platform::Event::SOUND_COMPLETE, this, &BasicSound::onSoundComplete);
    render();
}

void BasicSound::pause() {
    if (!_channel)
        return;
    // Read before stopping, as the place the next `play` resumes from.
    _lastPosition = _channel->position();
    _channel->stop();
    _paused = true;
}

void BasicSound::stop() {
    _isPlaying = false;
    if (_channel)
        _channel->stop();
    // Forgotten so that the next `play` starts from the beginning, unlike after `pause`.
    _lastPosition.reset();
}

void BasicSound::onSoundComplete(platform::Event& event) {
    auto* ended = dynamic_cast<platform::SoundChannel*>(event.target());
    _isPlaying = false;
    if (ended) {
        ended->removeEventListenersOf(this);
        std::erase_if(_listened, [&](const auto& weak) {
            auto channel = weak.lock();
            return !channel || channel.get() == ended;
        });
        // An older channel may end while a newer one plays; only the current one is let go here.
        if (_channel.get() == ended)
            _channel.reset();
    }
    dispatchEvent(platform::Event::SOUND_COMPLETE);
}

// Channels and the sound are shared and may outlive this object, so its handlers must come off
// before it goes.
void BasicSound::stopListening() {
    for (const auto& weak : _listened)
        if (auto channel = weak.lock())
            channel->removeEventListenersOf(this);
    _listened.clear();
    if (_sound)
        _sound->removeEventListenersOf(this);
}

void BasicSound::dispose() {
    // Stopping and detaching need `_channel` and `_sound`, so both are reset last.
    stop();
    stopListening();
    _volume = 1;
    _sound.reset();
    _channel.reset();
}

void BasicSound::render() {
    if (_channel)
        _channel->setSoundTransform({_volume * _trim * _muteLevel, _pan});
}

void BasicSound::setVolume(double volume) {
    _volume = volume;
    render();
}

void BasicSound::setPan(double pan) {
    _pan = pan;
    render();
}

void BasicSound::setMuteLevel(double level) {
    _muteLevel = level;
    render();
}

void BasicSound::setTrim(double trim) {
    _trim = trim;
    render();
}

double BasicSound::length() const {
    return _sound ? _sound->length() : 0.0;
}

double BasicSound::position() const {
    return _channel ? _channel->position() : 0.0;
}

double BasicSound::percComplete() const {
    const double total = length();
    // Counts as complete when there is no channel, and avoids dividing by a zero length; position
    // 3000 of 12000 gives 0.25.
    if (!_channel || total <= 0)
        return 1;
    return position() / total;
}

double BasicSound::leftPeak() const {
    return _channel ? _channel->leftPeak() : 0.0;
}

double BasicSound::rightPeak() const {
    return _channel ? _channel->rightPeak() : 0.0;
}

std::string BasicSound::describe() const {
    return "[BasicSound " + _id + "]";
}

} // namespace framework
