/*
 * Hosts a run of a mini-game: it creates the game, shows it, reports it to tracking and leads on
 * to what follows. Control moves through events on the Voriri channel: new data creates the game,
 * built puts it on screen, opened starts it, and closed ends the run once the notices are done.
 * User events during play feed the prompt and the counters that finishRun() reads. Pausing is
 * shared between setPaused(), the resume countdown and tick(), which holds back the game while the
 * paused flag is set.
 */
#include "game/screens/EraChallenge.h"

#include "framework/app/App.h"
#include "framework/app/AppSettings.h"
#include "framework/app/AppState.h"
#include "framework/display/TouchyButton.h"
#include "framework/media/BasicSound.h"
#include "framework/net/AssetPackageSync.h"
#include "framework/tracking/IGameTracker.h"
#include "game/TrackingEvents.h"
#include "game/audio/SFX.h"
#include "game/audio/SoundFX.h"
#include "game/screens/ScreenID.h"
#include "game/screens/challenge/AbstractChallenge.h"
#include "game/screens/challenge/ChallengeEvent.h"
#include "game/screens/challenge/ChallengeInfo.h"
#include "game/screens/challenge/ChallengePrompt.h"
#include "game/screens/challenge/ChallengeState.h"
#include "game/screens/challenge/Voriri.h"
#include "game/screens/challenge/challenges/Challenges.h"
#include "game/screens/challenge/challenges/ui/ChallengeCountdown.h"
#include "game/screens/era/EraData.h"
#include "game/screens/era/Eras.h"
#include "game/user/User.h"
#include "game/user/UserEvent.h"
#include "platform/core/Log.h"
#include "platform/display/MovieClip.h"
#include "platform/events/MouseEvent.h"

#include <cmath>
#include <stdexcept>

namespace game {

using framework::App;
using platform::Event;
using platform::Log;
using platform::MovieClip;
using platform::Value;

namespace {

constexpr const char* UI_ID = "ui";
constexpr const char* SFX_ACHIEVEMENT = "achievement";
constexpr const char* SFX_UNLOCK = "unlock";
constexpr const char* SFX_DYK = "dyk";
constexpr const char* SFX_PROMPT = "prompt";

// The ids given here are the keys that open() and finishRun() use to fetch the art and sounds, so
// both sides must change together.
std::shared_ptr<framework::AssetPackage> hostPackage() {
    auto package = std::make_shared<framework::AssetPackageSync>();
    package->addSWF(UI_ID, App::settings().assetPath, "ChallengeUI");
    const char* audio = framework::AppSettings::PATH_AUDIO;
    package->addAudio(SFX_ACHIEVEMENT, audio, "ui/NotificationAchievement.mp3");
    package->addAudio(SFX_UNLOCK, audio, "ui/NotificationUnlock.mp3");
    package->addAudio(SFX_DYK, audio, "ui/DYKPanel_Open.mp3");
    package->addAudio(SFX_PROMPT, audio, "ui/Panel_OpenPrompt.mp3");
    return package;
}

// Log text only: a passed score of 12 with the unit "pts" reads "12 pts passed".
std::string resultText(const std::optional<ChallengeResult>& result) {
    if (!result)
        return "none";
    return std::to_string(result->score) + " " + result->unit + (result->passed ? " passed" : " failed");
}

} // namespace

// The holder exists from construction on, so setGamePaused() can use it without a null check, even
// before open().
EraChallenge::EraChallenge()
    : AbstractAppScreen(hostPackage()), _challengeHolder(std::make_shared<platform::Sprite>()) {}

EraChallenge::~EraChallenge() {
    // The Voriri channel and the user are not owned by this screen, so no listener may be left
    // pointing at it.
    stopListening();
}

void EraChallenge::init(const Value& params) {
    const Value& challenge = params.get("challenge");
    const Value& era = params.get("era");
    // A parameter that is not a string leaves its field untouched; the raw value is still logged
    // below.
    if (challenge.isString())
        _challengeID = challenge.asString();
    if (era.isString())
        _eraID = era.asString();
    Log::write("PLAY THIS CHALLENGE: " + challenge.toString());
    Log::write("PLAY THIS ERA: " + era.toString());
    Voriri::init(_challengeID, _eraID);

    // The listeners go on here, ahead of the request for the first challenge in open(), so the
    // events of the first run find their handlers.
    auto& channel = Voriri::dispatch();
    channel.addEventListener(ChallengeEvent::NEW_CHALLENGE_DATA, this, &EraChallenge::onNewChallenge);
    channel.addEventListener(ChallengeEvent::BUILT, this, &EraChallenge::onChallengeBuilt);
    channel.addEventListener(ChallengeEvent::OPENED, this, &EraChallenge::onChallengeOpened);
    channel.addEventListener(ChallengeEvent::COMPLETE, this, &EraChallenge::onChallengeComplete);
    channel.addEventListener(ChallengeEvent::CLOSED, this, &EraChallenge::onChallengeClosed);
    channel.addEventListener(ChallengeEvent::TIMER_CHANGE, this, &EraChallenge::onTimerChange);
    channel.addEventListener(ChallengeEvent::TIMER_COMPLETE, this, &EraChallenge::onTimerComplete);
    _listening = true;

    if (auto* user = App::user()) {
        user->resetEraUnlocks();
        user->addEventListener(UserEvent::ACHIEVEMENT_ADDED, this, &EraChallenge::onAchievementAdded);
        user->addEventListener(UserEvent::FACT_FOUND, this, &EraChallenge::onFactFound);
    }
}

// Never returns null: missing art is logged and replaced by an empty clip, so open() can build its
// controls without checks.
std::shared_ptr<MovieClip> EraChallenge::uiChild(const char* name) const {
    if (auto child = _ui ? _ui->getChildAs<MovieClip>(name) : nullptr)
        return child;
    Log::write(std::string("[EraChallenge] the challenge interface art has no \"") + name + "\" clip");
    return std::make_shared<MovieClip>();
}

// Builds the controls before it asks for a challenge, because the new game is handed the interface
// art and its goals are announced through the prompt.
void EraChallenge::open() {
    _ui = std::dynamic_pointer_cast<MovieClip>(assets->getSWF(UI_ID));
    if (!_ui)
        Log::write("[EraChallenge] the challenge interface art did not load");

    _pause = std::make_shared<framework::TouchyButton>(uiChild("pause"), App::sfx().getSFX(SFX::BUTTON_SM));
    _pause->view->setX(PAUSE_X);
    _pause->view->setY(PAUSE_Y);
    _pause->view->addEventListener(platform::MouseEvent::CLICK, this, &EraChallenge::onPauseClick);

    _prompt = std::make_shared<ChallengePrompt>(uiChild("prompt"), assets->getAudio(SFX_ACHIEVEMENT),
                                                assets->getAudio(SFX_UNLOCK), assets->getAudio(SFX_PROMPT));
    const auto& screen = App::settings().screenDimensions;
    const double w = screen ? screen->width : framework::AppSettings::MAX_WIDTH;
    const double h = screen ? screen->height : framework::AppSettings::MAX_HEIGHT;
    // Bottom centre of the screen, in whole units: a width of 1025 gives x 512.
    _prompt->view->setX(std::trunc(w / 2));
    _prompt->view->setY(std::trunc(h));

    // Created but not added to the screen; setPaused() adds it only while a countdown runs.
    _countdown = std::make_shared<ChallengeCountdown>(uiChild("countdown"));

    // The order sets the layers: the game lowest, notices above it, the pause button on top.
    addChild(_challengeHolder);
    addChild(_prompt->view);
    addChild(_pause->view);
    Voriri::generateNextChallengeData();
}

// Turns the current challenge data into a game. The loading indicator goes up here and comes down
// in onChallengeBuilt(), or in the catch block if the game cannot be created. Without challenge
// data the id is empty.
void EraChallenge::onNewChallenge(Event&) {
    ChallengeInfo* info = Voriri::currentChallengeInfo();
    const std::string id = info ? info->id() : std::string();
    Log::write("NEW CHALLENGE: " + id);
    App::state().setLoading(true);
    try {
        // Only the creation is inside the try block; an exception from init() below is not caught
        // here.
        _activeChallenge = Challenges::createChallengeByID(id);
    } catch (const std::runtime_error& e) {
        // A challenge whose mini-game is not in this build: say so and take the child back to the
        // era list rather than leave the loading indicator up for good.
        Log::write(e.what());
        App::state().setLoading(false);
        App::state().callScreen(
            ScreenID::ERA_SELECT,
            Value::object({{"era", Voriri::currentEraID ? Value(*Voriri::currentEraID) : Value()},
                           {"challengeMode", true}}));
        return;
    }
    // Handed over before init(), so the game can already use the interface art there.
    _activeChallenge->uiLib = _ui;
    _activeChallenge->init();
}

void EraChallenge::onChallengeBuilt(Event&) {
    if (!_activeChallenge)
        return;
    // tick() passes time to a game only while this flag is set; a created game that is not yet
    // built gets just its background tick.
    _activeChallenge->active = true;
    _challengeHolder->addChild(_activeChallenge);
    _activeChallenge->open();
    App::state().setLoading(false);
    App::state().callOverlay(ScreenID::GAME_PANEL, Value::object({{"mode", "achievements"}}));
}

void EraChallenge::onChallengeOpened(Event&) {
    if (!_activeChallenge)
        return;
    _activeChallenge->startChallenge();
    if (auto* tracker = App::tracker()) {
        const std::string id = Voriri::currentChallengeID.value_or("");
        // Two timed events start for a run, a general one and one with the id in its name.
        // finishRun() must end the second under the same id.
        tracker->logTimedEvent(TrackingEvents::CHALLENGE,
                               Value::object({{TrackingEvents::CHALLENGE_KEY, id}}));
        tracker->logTimedEvent(TrackingEvents::CHALLENGE_DETAIL + id);
    }
}

void EraChallenge::onAchievementAdded(UserEvent& event) {
    const std::string id = event.data.get("achievementID").toString();
    Log::write("NEW ACHIEVEMENT!: " + id);
    // A goal that the current challenge does not know gets no notice but still counts as a new
    // achievement. If the same event also unlocked an era, that notice is requested after the
    // goal's.
    const ChallengeInfo* info = Voriri::currentChallengeInfo();
    if (const ChallengeAchievement* goal = info ? info->getAchievementBy(id) : nullptr)
        _prompt->setPrompt(goal->description, ChallengePrompt::ICON_STAR);
    else
        Log::write("[EraChallenge] the goal " + id + " is not one of this challenge's; no notice");
    ++Voriri::newAchievementCount;
    announceEra(event.data.get("newEra"));
}

void EraChallenge::onFactFound(UserEvent& event) {
    Log::write("NEW FACT FOUND!: " + event.data.get("challengeID").toString());
    Voriri::newFactFound = true;
    _prompt->setPrompt(NEW_FACT_TEXT, ChallengePrompt::ICON_DYK);
    announceEra(event.data.get("newEra"));
}

// A value that is not a string means that no era was unlocked; an unknown era id is passed over
// without a notice.
void EraChallenge::announceEra(const Value& eraID) {
    if (!eraID.isString())
        return;
    if (const EraData* era = Eras::getEraByID(eraID.asString()))
        _prompt->setPrompt(NEW_ERA_TEXT + era->name(), ChallengePrompt::ICON_LOCK);
}

// Only logs the result; the run is wrapped up when the closed event arrives.
void EraChallenge::onChallengeComplete(Event&) {
    Log::write("CHALLENGE COMPLETE: " + resultText(Voriri::challengeResult()));
}

void EraChallenge::onTimerChange(Event&) {}

void EraChallenge::onTimerComplete(Event&) {
    Log::write("TIME UP!");
}

void EraChallenge::onChallengeClosed(Event&) {
    // With no notice in progress the run finishes at once; otherwise finishRun() is put off until
    // the prompt reports that it is complete.
    const bool idle = _prompt->complete();
    Log::write(std::string("CLOSE!!: ") + (idle ? "true" : "false"));
    if (idle)
        return finishRun();
    // The result waits for the last notice to slide out; nothing on the screen takes input meanwhile.
    setMouseEnabled(false);
    setMouseChildren(false);
    _prompt->addEventListener(Event::COMPLETE, this, &EraChallenge::onPromptsDone);
}

void EraChallenge::onPromptsDone(Event&) {
    // Removed at once, because the prompt lives on into the next freeplay run, where its next
    // completion would otherwise finish a run too early.
    _prompt->removeEventListener(Event::COMPLETE, this, &EraChallenge::onPromptsDone);
    finishRun();
}

// Closes the tracking of the run and chooses what comes next. Freeplay goes straight to another
// challenge; any other run opens the fact details if a fact is new, or else the scoreboard.
void EraChallenge::finishRun() {
    // Read before generateNextChallengeData() can move on to another challenge, since the tracking
    // and the fact belong to the run just ended.
    const std::string id = Voriri::currentChallengeID.value_or("");
    const auto& result = Voriri::challengeResult();
    if (auto* tracker = App::tracker()) {
        tracker->endTimedEvent(TrackingEvents::CHALLENGE);
        // Sent before the reward fact is added below, so the fact flag here covers only facts
        // found during play. A run without a result is reported with score 0 and as not passed.
        tracker->endTimedEvent(
            TrackingEvents::CHALLENGE_DETAIL + id,
            Value::object({{TrackingEvents::SCORE_KEY, createScoreBucket(result ? result->score : 0)},
                           {TrackingEvents::PASSED_KEY, result && result->passed},
                           {TrackingEvents::NEW_ACHIEVEMENTS_KEY, Voriri::newAchievementCount},
                           {TrackingEvents::FOUND_FACT_KEY, Voriri::newFactFound},
                           {TrackingEvents::FREEPLAY_KEY, Voriri::freeplay}}));
    }

    if (Voriri::freeplay) {
        // The old game is disposed of before the next one is requested, and input comes back on
        // because waiting for the notices may have switched it off.
        disposeChallenge();
        setMouseEnabled(true);
        setMouseChildren(true);
        Voriri::generateNextChallengeData();
        return;
    }

    // The fact is the reward of every played run, passed or failed: it is recorded without a notice.
    if (auto* user = App::user(); user && !user->hasFact(id)) {
        user->addFact(id, false);
        // Set by hand, as the fact was added without the notice that would normally set it through
        // onFactFound().
        Voriri::newFactFound = true;
    }
    // True for a fact found in play as well as for one just added, so the scoreboard appears when
    // the user already had this fact and found none in the run, or when there is no user and none
    // was found.
    if (Voriri::newFactFound) {
        if (auto sound = assets->getAudio(SFX_DYK))
            sound->play();
        App::state().callOverlay(
            ScreenID::FACT_DETAILS,
            Value::object({{"challenge", id},
                           {"era", Voriri::currentEraID ? Value(*Voriri::currentEraID) : Value()},
                           {"single", true}}));
    } else {
        App::state().callOverlay(ScreenID::GAME_PANEL, Value::object({{"mode", "scoreboard"}}));
    }
}

void EraChallenge::onPauseClick(platform::MouseEvent&) {
    App::state().callOverlay(ScreenID::PAUSE);
}

// Pausing takes effect at once, but resuming may be delayed. If the game wants a countdown and is
// in play, the countdown starts and the method returns with the paused flag still set;
// onCountdownComplete() then finishes the job. Pausing again during the countdown cancels it, and
// the next resume starts a new one. In all other cases the game resumes immediately.
void EraChallenge::setPaused(bool paused) {
    if (_pause)
        _pause->view->setVisible(!paused);
    if (_countdown) {
        if (paused) {
            if (_countdown->isStarted()) {
                // The listener goes before stop(), so nothing the countdown raises while stopping
                // can resume the game.
                _countdown->removeEventListener(Event::COMPLETE, this, &EraChallenge::onCountdownComplete);
                _countdown->stop();
            }
            // The parent check avoids removing a view that is not on this screen.
            if (_countdown->view()->parent() == this)
                removeChild(_countdown->view().get());
        } else if (_countdown->isStarted()) {
            return; // already resuming behind the countdown
        } else if (_activeChallenge && _activeChallenge->needsCountDown &&
                   Voriri::state() == ChallengeState::PLAYING) {
            // Play goes on only once the countdown has run; the screen and the game stay paused.
            addChild(_countdown->view());
            // Added for each countdown and removed when it completes or is cancelled, so one
            // countdown resumes the game once.
            _countdown->addEventListener(Event::COMPLETE, this, &EraChallenge::onCountdownComplete);
            _countdown->start();
            return;
        }
    }
    setGamePaused(paused);
    _paused = paused;
}

// The second half of a delayed resume: it clears the countdown away and only then lets the game
// and the screen's clock run.
void EraChallenge::onCountdownComplete(Event&) {
    _countdown->removeEventListener(Event::COMPLETE, this, &EraChallenge::onCountdownComplete);
    if (_countdown->view()->parent() == this)
        removeChild(_countdown->view().get());
    setGamePaused(false);
    _paused = false;
}

void EraChallenge::setGamePaused(bool paused) {
    if (_activeChallenge)
        _activeChallenge->setPaused(paused);
    // A paused game takes no pointer input, under an overlay and behind the countdown alike.
    _challengeHolder->setMouseChildren(!paused);
}

// The pause button, the notices and the game's background work go on during a pause; the Voriri
// clock and the game's own tick do not.
void EraChallenge::tick(double deltaTime) {
    if (_pause)
        _pause->tick();
    // This step can finish a waiting run and, in freeplay, dispose of the game, so the steps below
    // test the pointer afresh.
    if (_prompt)
        _prompt->tick();
    if (_activeChallenge)
        _activeChallenge->backgroundTick(deltaTime);
    if (_paused)
        return;
    // Runs ahead of the game's tick, so the active game is looked up only after any change this
    // call has caused.
    Voriri::tick(deltaTime);
    // The game may end its run inside its own tick, and the run's end disposes it: it stays alive
    // until its tick returns.
    if (const auto running = _activeChallenge; running && running->active)
        running->tick(deltaTime);
}

// Harmless when there is no game, so both finishRun() and close() may call it. The game is marked
// inactive and taken off the screen before its own dispose() runs.
void EraChallenge::disposeChallenge() {
    if (!_activeChallenge)
        return;
    _activeChallenge->active = false;
    _challengeHolder->removeChildren();
    _activeChallenge->dispose();
    _activeChallenge.reset();
}

// Runs from close() and again from the destructor. The flag makes the second call leave the
// channel and the user alone.
void EraChallenge::stopListening() {
    if (_listening) {
        Voriri::dispatch().removeEventListenersOf(this);
        if (auto* user = App::user())
            user->removeEventListenersOf(this);
        _listening = false;
    }
    // Outside the flag, because these two objects are made in open() and may not exist yet.
    if (_prompt)
        _prompt->removeEventListenersOf(this);
    if (_countdown)
        _countdown->removeEventListenersOf(this);
}

void EraChallenge::close() {
    // Comes first, so that events raised while Voriri and the game shut down no longer reach this
    // screen's handlers.
    stopListening();
    Voriri::close();
    disposeChallenge();
    // Its listener is already gone, so stopping a countdown here cannot resume the game.
    if (_countdown)
        _countdown->stop();
    if (_prompt)
        _prompt->close();
    if (_pause)
        _pause->dispose();
    // Narration plays through the shared sound object and would otherwise go on after the screen
    // has closed.
    if (App::sfx().narration())
        App::sfx().stopNarration();
    AbstractAppScreen::close();
}

// Groups a score for tracking. Scores up to the single limit are reported as they are; higher ones
// become an inclusive range, found by walking up from the limit one range at a time until the
// score fits.
std::string EraChallenge::createScoreBucket(std::int64_t score) {
    if (score <= SINGLE_SCORE_LIMIT)
        return std::to_string(score);
    // Widths of 5 up to 50, 10 up to 100, 25 up to 250, 50 up to 500, 100 up to 1000, and so on.
    std::int64_t lower = SINGLE_SCORE_LIMIT + 1;
    std::int64_t previousUpper = SINGLE_SCORE_LIMIT;
    std::int64_t width = 5;
    std::int64_t mark = 10;
    for (;;) {
        // The width grows once the last range has reached ten times its size. At 100, width 10
        // equals mark 10, so the width becomes 25 and the mark 100; at 250 the width doubles to
        // 50, and at 500 to 100. There it equals the mark again, so at 1000 it becomes 250.
        if (previousUpper >= 10 * width) {
            if (width == mark) {
                width = width * 5 / 2;
                mark *= 10;
            } else {
                width *= 2;
            }
        }
        // Both ends belong to the range: a lower end of 101 with width 25 gives "101-125", and the
        // next range starts at 126.
        const std::int64_t upper = lower + width - 1;
        if (score <= upper)
            return std::to_string(lower) + "-" + std::to_string(upper);
        previousUpper = upper;
        lower = upper + 1;
    }
}

} // namespace game
