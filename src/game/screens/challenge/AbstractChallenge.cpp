/*
 * Takes a challenge from loading its assets to disposal, publishing its steps as states on Voriri
 * and events on the shared dispatcher. init loads the assets and their COMPLETE event leads to
 * build; startChallenge then starts the clock, and finish stores the result before pass or fail
 * announces the end. Broken art is only flagged when it is found: the next tick ends the run as a
 * failure instead of updating it.
 */
#include "game/screens/challenge/AbstractChallenge.h"

#include "framework/app/App.h"
#include "framework/app/AppSettings.h"
#include "framework/media/AudioSWF.h"
#include "framework/media/BasicSound.h"
#include "framework/net/AssetPackage.h"
#include "game/audio/AmbientSound.h"
#include "game/screens/challenge/ChallengeEvent.h"
#include "game/screens/challenge/ChallengeState.h"
#include "game/screens/challenge/Voriri.h"
#include "game/user/User.h"
#include "platform/art/ArtContract.h"
#include "platform/core/Log.h"
#include "platform/display/MovieClip.h"
#include "platform/events/EventDispatcher.h"

#include <set>

namespace game {

using framework::App;
using platform::Event;

AbstractChallenge::AbstractChallenge(std::string id, std::string name, std::string resultUnit)
    : assets(std::make_shared<framework::AssetPackage>()), _id(std::move(id)), _name(std::move(name)),
      _resultUnit(std::move(resultUnit)) {}

AbstractChallenge::~AbstractChallenge() {
    // The package is shared and the dispatcher is common to the game, so either may outlive this
    // object and would otherwise call a dead listener.
    if (assets)
        assets->removeEventListenersOf(this);
    Voriri::dispatch().removeEventListenersOf(this);
}

void AbstractChallenge::init() {
    // Listening starts before the load, so even a load that completes at once is heard.
    assets->addEventListener(Event::COMPLETE, this, &AbstractChallenge::onAssetsLoaded);
    assets->load();
}

void AbstractChallenge::addArt(const std::string& path) {
    // Kept so that acceptArt can name the file in its log line if the art is missing.
    _artPath = path;
    assets->addSWF(ART_ID, App::settings().assetPath, path);
}

void AbstractChallenge::addSound(const std::string& id, const std::string& path) {
    assets->addAudio(id, framework::AppSettings::PATH_AUDIO, path);
}

void AbstractChallenge::addLoop(const std::string& id, const std::string& path) {
    assets->addSWF(id, framework::AppSettings::PATH_AUDIO, path);
}

void AbstractChallenge::onAssetsLoaded(Event&) {
    assets->removeEventListener(Event::COMPLETE, this, &AbstractChallenge::onAssetsLoaded);
    // Building now would put the state back to OPENING after dispose had set DISPOSED.
    if (_disposed)
        return;
    build();
}

// Returns the art only if it meets the contract in full; a missing clip or a single gap gives
// null, which the caller must check.
std::shared_ptr<platform::MovieClip> AbstractChallenge::acceptArt() {
    auto lib = std::dynamic_pointer_cast<platform::MovieClip>(assets->getSWF(ART_ID));
    if (!lib) {
        log("missing '" + (_artPath.empty() ? std::string(ART_ID) : _artPath) + "'");
        _artBroken = true;
        return nullptr;
    }
    const auto gaps = contract().gaps(*lib);
    // Several items about one missing part make one line.
    std::set<std::string> logged;
    // Three gaps of which two share a short form log two lines, yet any gap at all breaks the art.
    for (const auto& gap : gaps)
        if (logged.insert(gap.shortForm()).second)
            log("missing '" + gap.shortForm() + "'");
    // This overwrites the flag, so a rejectArt call made earlier is forgotten if no gaps are found
    // here.
    _artBroken = !gaps.empty();
    return _artBroken ? nullptr : lib;
}

void AbstractChallenge::rejectArt(const std::string& gap) {
    log("missing '" + gap + "'");
    _artBroken = true;
}

// Never returns null: a sound that is absent, or present without data, is logged and replaced by a
// silent one. loop, by contrast, may return null.
std::shared_ptr<framework::BasicSound> AbstractChallenge::sound(const std::string& id) const {
    if (auto loaded = assets->getAudio(id); loaded && loaded->sound())
        return loaded;
    log("missing sound '" + id + "': it plays silent");
    return std::make_shared<framework::BasicSound>();
}

std::shared_ptr<AmbientSound> AbstractChallenge::loop(const std::string& id) const {
    auto clip = std::dynamic_pointer_cast<platform::MovieClip>(assets->getSWF(id));
    if (!clip) {
        log("missing sound '" + id + "': no loop");
        return nullptr;
    }
    return std::make_shared<AmbientSound>(id, std::make_shared<framework::AudioSWF>(clip));
}

void AbstractChallenge::award(const std::string& goalID) const {
    if (auto* user = App::user())
        user->addAchievement(goalID);
}

bool AbstractChallenge::hasFact() const {
    const auto* user = App::user();
    return user && user->hasFact(_id);
}

void AbstractChallenge::findFact() const {
    if (auto* user = App::user())
        user->addFact(_id);
}

void AbstractChallenge::log(std::string_view message) const {
    platform::Log::write("[" + _name + "] " + std::string(message));
}

void AbstractChallenge::build() {
    // The state is set before the event, so listeners to BUILT already see OPENING.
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

// pass and fail set their state before coming here. When the clock runs out, onTimerComplete comes
// directly, and no result or new state is set on the way.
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

void AbstractChallenge::finish(const ChallengeResult& result) {
    // Stored first, because listeners to COMPLETE are called from within pass or fail.
    Voriri::setChallengeResult(result);
    if (result.passed)
        pass();
    else
        fail();
}

void AbstractChallenge::close() {
    // The loop is turned down, not stopped; backgroundTick goes on ticking it.
    if (ambience)
        ambience->setVolume(0);
    Voriri::setState(ChallengeState::CLOSING);
    Voriri::dispatch().dispatchEvent(ChallengeEvent(ChallengeEvent::CLOSED));
}

void AbstractChallenge::dispose() {
    if (_disposed)
        return;
    // Set before the teardown, so a repeated call returns at once and a late load report does not
    // build.
    _disposed = true;
    stageDrag.end();
    assets->removeEventListener(Event::COMPLETE, this, &AbstractChallenge::onAssetsLoaded);
    assets->dispose();
    Voriri::dispatch().removeEventListener(ChallengeEvent::TIMER_COMPLETE, this,
                                           &AbstractChallenge::onTimerComplete);
    Voriri::setState(ChallengeState::DISPOSED);
}

void AbstractChallenge::setPaused(bool paused) {
    if (ambience)
        ambience->setVolume(paused ? AMBIENCE_PAUSED_LEVEL : 1);
    // No pointer reaches a paused game, so a drag under way ends here rather than hanging on.
    if (paused)
        stageDrag.end();
    _paused = paused;
}

void AbstractChallenge::onTimerComplete(Event&) {
    stopChallenge();
}

void AbstractChallenge::tick(double deltaTime) {
    if (_disposed || _brokenRunEnded)
        return;
    // Checked before update, so game code never runs on art that was refused.
    if (_artBroken)
        return endBrokenRun();
    update(deltaTime);
}

void AbstractChallenge::endBrokenRun() {
    // Set before the events below go out, so a tick they cause cannot end the run twice.
    _brokenRunEnded = true;
    // Nothing is played: the clock stops with the run.
    Voriri::stopTimer();
    finish(ChallengeResult(0, _resultUnit, false));
    // Last: closing may hand the run over and dispose this game.
    close();
}

void AbstractChallenge::backgroundTick(double) {
    if (ambience)
        ambience->tick();
}

} // namespace game
