#include "game/screens/challenge/AbstractChallenge.h"

#include "framework/net/AssetPackage.h"
#include "game/audio/AmbientSound.h"
#include "game/screens/challenge/ChallengeEvent.h"
#include "game/screens/challenge/ChallengeState.h"
#include "game/screens/challenge/Voriri.h"
#include "platform/display/MovieClip.h"
#include "platform/events/EventDispatcher.h"

namespace game {

using platform::Event;

AbstractChallenge::AbstractChallenge() : assets(std::make_shared<framework::AssetPackage>()) {}

AbstractChallenge::~AbstractChallenge() {
    if (assets)
        assets->removeEventListenersOf(this);
    Voriri::dispatch().removeEventListenersOf(this);
}

void AbstractChallenge::init() {
    assets->addEventListener(Event::COMPLETE, this, &AbstractChallenge::onAssetsLoaded);
    assets->load();
}

void AbstractChallenge::onAssetsLoaded(Event&) {
    assets->removeEventListener(Event::COMPLETE, this, &AbstractChallenge::onAssetsLoaded);
    if (_disposed)
        return;
    build();
}

void AbstractChallenge::build() {
    Voriri::setState(ChallengeState::OPENING);
    Voriri::dispatch().dispatchEvent(ChallengeEvent(ChallengeEvent::BUILT));
}

void AbstractChallenge::open() {
    if (ambience) {
        ambience->play();
        ambience->setVolume(1);
    }
    Voriri::dispatch().dispatchEvent(ChallengeEvent(ChallengeEvent::OPENED));
}

void AbstractChallenge::startChallenge() {
    Voriri::setState(ChallengeState::PLAYING);
    Voriri::startTimer();
    Voriri::dispatch().addEventListener(ChallengeEvent::TIMER_COMPLETE, this,
                                        &AbstractChallenge::onTimerComplete);
}

void AbstractChallenge::stopChallenge() {
    Voriri::dispatch().dispatchEvent(ChallengeEvent(ChallengeEvent::COMPLETE));
}

void AbstractChallenge::pass() {
    Voriri::setState(ChallengeState::PASSING);
    stopChallenge();
}

void AbstractChallenge::fail() {
    Voriri::setState(ChallengeState::FAILING);
    stopChallenge();
}

void AbstractChallenge::close() {
    if (ambience)
        ambience->setVolume(0);
    Voriri::setState(ChallengeState::CLOSING);
    Voriri::dispatch().dispatchEvent(ChallengeEvent(ChallengeEvent::CLOSED));
}

void AbstractChallenge::dispose() {
    if (_disposed)
        return;
    _disposed = true;
    assets->removeEventListener(Event::COMPLETE, this, &AbstractChallenge::onAssetsLoaded);
    assets->dispose();
    Voriri::dispatch().removeEventListener(ChallengeEvent::TIMER_COMPLETE, this,
                                           &AbstractChallenge::onTimerComplete);
}

void AbstractChallenge::setPaused(bool paused) {
    if (ambience)
        ambience->setVolume(paused ? AMBIENCE_PAUSED_LEVEL : 1);
    _paused = paused;
}

void AbstractChallenge::onTimerComplete(Event&) {
    stopChallenge();
}

void AbstractChallenge::tick(double) {}

void AbstractChallenge::backgroundTick(double) {
    if (ambience)
        ambience->tick();
}

} // namespace game
