/*
 * Runs a repeat-the-sequence game: each turn appends one random item, plays the sequence so far,
 * then checks the player's taps against it. _phase steers the run: enterInstructing() starts a
 * turn, onTapTimer() steps the demonstration and hands over to enterWaiting(), and onItemTap()
 * either finishes the turn or sets Failing, which update() counts down to the close. _counter
 * serves both halves of a turn, first as the demonstration's position and then as the player's, so
 * it goes back to 0 at the start of each. If open() finds the art broken, the phase stays Built
 * and update() does nothing.
 */
#include "game/screens/challenge/challenges/BlacksmithChallenge.h"

#include "framework/app/App.h"
#include "framework/display/Timeline.h"
#include "framework/media/BasicSound.h"
#include "framework/util/Randomizer.h"
#include "game/audio/SFX.h"
#include "game/audio/SoundFX.h"
#include "game/screens/challenge/ChallengeInfo.h"
#include "game/screens/challenge/ChallengeResult.h"
#include "game/screens/challenge/Voriri.h"
#include "game/screens/challenge/challenges/Challenges.h"
#include "game/screens/challenge/challenges/blacksmith/BlacksmithFurnace.h"
#include "game/screens/challenge/challenges/blacksmith/BlacksmithItem.h"
#include "game/screens/challenge/challenges/blacksmith/BlacksmithSnoozer.h"
#include "game/screens/challenge/challenges/blacksmith/BlacksmithTapEvent.h"
#include "game/screens/challenge/challenges/blacksmith/BlacksmithWaterBucket.h"
#include "game/screens/challenge/challenges/ui/ChallengeScoreboard.h"
#include "game/screens/challenge/challenges/ui/ClickableFactoid.h"
#include "game/screens/challenge/challenges/ui/ScreenArea.h"
#include "platform/art/ArtContract.h"
#include "platform/core/Timer.h"
#include "platform/display/MovieClip.h"
#include "platform/display/TextField.h"

#include <algorithm>

namespace game {

using framework::App;
using platform::DisplayObject;
using platform::MovieClip;

namespace {

constexpr const char* AMBIENCE = "ambience";
constexpr const char* SNORING = "snoring";
constexpr const char* HIT_MAN = "hitMan";
constexpr const char* BUCKET = "bucket";
constexpr const char* ANVIL = "anvil";
constexpr const char* BILLOW = "billow";

// Switching off a container leaves its children able to take the pointer, so both switches are
// needed. Used on the layers drawn over the items, which would otherwise catch their taps.
void takeNoInput(DisplayObject& object) {
    object.setMouseEnabled(false);
    if (auto* container = dynamic_cast<platform::DisplayObjectContainer*>(&object))
        container->setMouseChildren(false);
}

// An item of the scene: its animation, hit area and tap dot, found by the item's id.
template <class Item> std::shared_ptr<Item> makeItem(const MovieClip& scene, const char* id) {
    // The id "fire" finds "fire_animation", "fire_hit" and "tap_fire", the same names
    // artContract() requires.
    const std::string name(id);
    return std::make_shared<Item>(scene.findAs<MovieClip>(name + "_animation"),
                                  scene.findAs<MovieClip>(name + "_hit"),
                                  scene.findAs<MovieClip>("tap_" + name), name);
}

} // namespace

ChallengeInfo& BlacksmithChallenge::challengeInfo() {
    return *Challenges::getChallengeInfoByID(ID);
}

// Built on the first call and shared after it. The paths repeat what buildScene() looks up, so a
// clip renamed in one place must be renamed in the other.
const platform::ArtContract& BlacksmithChallenge::artContract() {
    static const platform::ArtContract contract = [] {
        platform::ArtContract c;
        for (const char* item : ITEMS) {
            const std::string name(item);
            c.minFrames("scene/" + name + "_animation", 2);
            c.clip("scene/" + name + "_hit");
            c.minFrames("scene/tap_" + name, 2);
        }
        c.minFrames("scene/fire_animation/furnace/horseshoe", 2);
        c.minFrames("scene/fire_animation/furnace/glow", 2);
        for (const char* part : {"interior", "coals_flicker", "arch_flicker"})
            c.clip(std::string("scene/fire_animation/furnace/") + part);
        c.labels("scene/bucket_animation",
                 {BlacksmithWaterBucket::DIP_START, BlacksmithWaterBucket::STEAM,
                  BlacksmithWaterBucket::DIPPED, BlacksmithWaterBucket::DIP_END},
                 true);
        c.minFrames("scene/bucket_animation/horseshoe", 2);
        c.minFrames("scene/bucket_animation/steam", 2);
        c.labels("scene/blacksmith_animation",
                 {BlacksmithSnoozer::SNOOZE_START, BlacksmithSnoozer::SNOOZE_END}, true);
        c.labels("scene/blacksmith_animation",
                 {BlacksmithSnoozer::FLINCH_START, BlacksmithSnoozer::FLINCH_END}, true);
        c.labels("scene/blacksmith_animation/head",
                 {BlacksmithSnoozer::SNOOZE_START, BlacksmithSnoozer::FLINCH_START});
        c.minFrames("scene/factoid", 2);
        c.labels("instructions", {PANEL_DOWN, PANEL_UP, PANEL_START});
        c.text("instructions/panel/tField_0");
        c.text("instructions/panel/tField_1");
        c.clip("simon_vignette");
        return c;
    }();
    return contract;
}

BlacksmithChallenge::BlacksmithChallenge() : AbstractChallenge(ID, NAME, RESULT_UNIT) {
    needsCountDown = false;
}

// The timer and the items hold callbacks into this object, and the items are shared and may
// outlive it, so both are unhooked here even if dispose() was not called.
BlacksmithChallenge::~BlacksmithChallenge() {
    dropTimer();
    listenToItems(false);
}

void BlacksmithChallenge::init() {
    addArt("challenges/Blacksmith");
    addLoop(AMBIENCE, "challenges/Blacksmith_Ambience");
    addSound(SNORING, "challenges/BlackSmith_SnoreLoop.mp3");
    addSound(HIT_MAN, "challenges/BlackSmith_HitMan.mp3");
    addSound(BUCKET, "challenges/BlackSmith_HitDunkShoe.mp3");
    addSound(ANVIL, "challenges/BlackSmith_HitAnvil.mp3");
    addSound(BILLOW, "challenges/BlackSmith_HitBellow.mp3");
    AbstractChallenge::init();
}

// Build ---------------------------------------------------------------------------------------------

void BlacksmithChallenge::build() {
    // Without accepted art the scene is skipped, but the sounds and the base's build still go
    // ahead, which is why dispose() and the item helpers check for null.
    if (auto lib = acceptArt())
        buildScene(lib);
    useAmbience(AMBIENCE);
    _snoringAudio = sound(SNORING);
    _hitManAudio = sound(HIT_MAN);
    _billowAudio = sound(BILLOW);
    _anvilAudio = sound(ANVIL);
    _bucketAudio = sound(BUCKET);
    AbstractChallenge::build();
}

void BlacksmithChallenge::buildScene(const std::shared_ptr<MovieClip>& lib) {
    const double w = ScreenArea::width();
    const double h = ScreenArea::height();
    _scene = lib->findAs<MovieClip>("scene");
    const auto part = [&](const std::string& path) { return _scene->findAs<MovieClip>(path); };
    _fire = makeItem<BlacksmithItem>(*_scene, ID_FIRE);
    _anvil = makeItem<BlacksmithItem>(*_scene, ID_ANVIL);
    _furnace = std::make_unique<BlacksmithFurnace>(part("fire_animation/furnace"));
    _bucket = makeItem<BlacksmithWaterBucket>(*_scene, ID_BUCKET);
    _blacksmith = makeItem<BlacksmithSnoozer>(*_scene, ID_BLACKSMITH);
    // item() uses one index for ITEMS and for this array, so the two orders must match. These
    // pointers are borrowed; the shared pointers above own the items.
    _items = {_fire.get(), _anvil.get(), _bucket.get(), _blacksmith.get()};

    _instructions = lib->findAs<MovieClip>("instructions");
    takeNoInput(*_instructions);
    _instructions->setX(w / 2);
    _instructions->setY(h);
    _instructionsLine = std::make_shared<framework::Timeline>(_instructions);
    _instructionsLine->gotoAndStop(PANEL_DOWN);
    _panelFields = {_instructions->findAs<platform::TextField>("panel/tField_0"),
                    _instructions->findAs<platform::TextField>("panel/tField_1")};

    _simonVignette = lib->findAs<MovieClip>("simon_vignette");
    takeNoInput(*_simonVignette);
    _simonVignette->setX(w / 2);
    _simonVignette->setY(h / 2);
    _simonVignette->setWidth(w);
    _simonVignette->setHeight(h);
    _simonVignette->setAlpha(0);

    ClickableFactoid::create(part("factoid"), ID);

    _scoreboard =
        std::make_shared<ChallengeScoreboard>(uiLib, nullptr, ChallengeScoreboard::DISPLAY_MODE_BASIC);
    takeNoInput(*_scoreboard);

    _scene->setX(ScreenArea::designLeft());
    _scene->setY(ScreenArea::designTop());
    // Later children are drawn over earlier ones: the vignette covers the scene but not the panel
    // or the scoreboard.
    addChild(_scene);
    addChild(_simonVignette);
    addChild(_instructions);
    addChild(_scoreboard);
}

// Run -----------------------------------------------------------------------------------------------

void BlacksmithChallenge::open() {
    if (!artBroken() && !disposed())
        enterInstructing();
    AbstractChallenge::open();
}

// Starts a turn; open() calls it for the first one and completeTurn() for those after. The
// sequence is kept between turns and grows by one id, so _sequenceCount equals its size: three on
// the third turn.
void BlacksmithChallenge::enterInstructing() {
    _phase = Phase::Instructing;
    _targetVignetteAlpha = 1;
    setPanelText(INSTRUCT_TEXT);
    _instructionsLine->gotoAndStop(PANEL_DOWN);
    _instructionsLine->play(PANEL_UP);
    ++_sequenceCount;
    _counter = 0;
    // Uniform over the four, independent of earlier draws: an item may follow itself.
    const auto index = static_cast<std::size_t>(framework::Randomizer::getRandom(0, ITEMS.size()));
    // getRandom() gets 4 as its upper bound; a draw that came out as 4 would be cut to 3, the last
    // valid index.
    _sequence.emplace_back(ITEMS[std::min(index, ITEMS.size() - 1)]);
    // The timer and its listener are made on the first turn and reused after it. It runs for a
    // single count, so each step has to reset and start it again.
    if (!_tapTimer) {
        _tapTimer = std::make_unique<platform::Timer>(FIRST_STEP_MS, 1);
        _tapTimer->addEventListener(platform::TimerEvent::TIMER_COMPLETE, this,
                                    &BlacksmithChallenge::onTapTimer);
    }
    _tapTimer->reset();
    _tapTimer->setDelay(FIRST_STEP_MS);
    _tapTimer->start();
    enableItems(false);
    listenToItems(false);
}

// Shows one item for each firing and uses one extra firing to end the demonstration. With three
// ids the items play 2000, 2500 and 3000 ms into the turn; at 3500 ms _counter equals
// _sequenceCount and the player's part begins.
void BlacksmithChallenge::onTapTimer(platform::Event&) {
    if (_phase != Phase::Instructing)
        return;
    if (_counter == _sequenceCount)
        return enterWaiting();
    const std::string& id = _sequence[static_cast<std::size_t>(_counter)];
    playItemSound(id);
    item(id)->tap();
    ++_counter;
    _tapTimer->reset();
    _tapTimer->setDelay(STEP_MS);
    _tapTimer->start();
}

void BlacksmithChallenge::enterWaiting() {
    _phase = Phase::Waiting;
    _counter = 0;
    _targetVignetteAlpha = 0;
    enableItems(true);
    listenToItems(true);
    _instructionsLine->gotoAndStop(PANEL_START);
    _instructionsLine->play(PANEL_DOWN);
}

// Compares each tap with the id at _counter. For fire, anvil, fire the third correct tap raises
// _counter to 3 and completes the turn, while an anvil tapped first ends the run at once.
void BlacksmithChallenge::onItemTap(BlacksmithTapEvent& event) {
    // A tap after a wrong one belongs to no judged run.
    if (_phase != Phase::Waiting)
        return;
    playItemSound(event.id);
    if (event.id != _sequence[static_cast<std::size_t>(_counter)]) {
        // Set before fail(), so a tap that arrives during or after it is turned away by the phase
        // check above.
        _phase = Phase::Failing;
        listenToItems(false);
        fail();
        // Stored after `fail`: the run counts as an ordinary result, keeping the best number of turns.
        Voriri::setChallengeResult(ChallengeResult(_score, RESULT_UNIT, true));
        return;
    }
    // _counter stays below the size while Waiting: reaching it starts a new turn, which puts it
    // back to 0. That keeps the index above in range.
    if (++_counter == static_cast<int>(_sequence.size()))
        completeTurn(*item(event.id));
}

// The thresholds use >=, so award() receives the same id again on later turns: on the fifth turn
// it gets both the first and the second.
void BlacksmithChallenge::completeTurn(const BlacksmithTappable& tapped) {
    ++_score;
    if (_score >= ACHV_SCORE1_TURNS)
        award(ACHV_SCORE1);
    if (_score >= ACHV_SCORE2_TURNS)
        award(ACHV_SCORE2);
    if (_score >= ACHV_SCORE3_TURNS)
        award(ACHV_SCORE3);
    _scoreboard->boostScore(1, tapped.position());
    if (auto collect = App::sfx().getSFX(SFX::COLLECT))
        collect->play();
    enterInstructing();
}

// Moves the game on by one tick; the delta time is not used, so the fail and wake timers count
// ticks rather than seconds.
void BlacksmithChallenge::update(double) {
    if (_phase == Phase::Built || _phase == Phase::Closed)
        return;
    _bucket->tick();
    _furnace->tick();
    const double alpha = _simonVignette->alpha();
    // Each tick covers a fifth of the way that is left: from 0 towards 1 the alpha goes 0.2, 0.36,
    // 0.488, in ever smaller steps.
    _simonVignette->setAlpha(alpha + (_targetVignetteAlpha - alpha) * VIGNETTE_EASING);
    _furnace->glowing = _fire->active;
    _blacksmith->tick();

    bool closing = false;
    if (_phase == Phase::Failing) {
        // _failTimer starts at 120, is 0 after the 120th failing tick and -1 on the 121st, which
        // closes the game.
        closing = --_failTimer < 0;
        setPanelText(FAIL_TEXT);
        enableItems(false);
        _targetVignetteAlpha = 1;
        _instructionsLine->play(PANEL_UP);
        _snoringAudio->setVolume(0);
    }
    // Kept at -1 once below 0: the count never wraps in a long run.
    _wakeTimer = std::max(-1, _wakeTimer - 1);
    // _wakeTimer starts at 0, so the snoring begins on the first tick of the run. After a hit sets
    // it to 90, it drops below 0 on the 91st tick.
    if (_wakeTimer < 0 && !_snoringAudio->isPlaying()) {
        _snoringAudio->setVolume(SNORE_VOLUME);
        _snoringAudio->play(SNORE_LOOPS);
    }
    if (closing) {
        _phase = Phase::Closed;
        dropTimer();
        // Last: closing may hand the run over and dispose this game.
        close();
    }
}

void BlacksmithChallenge::setPaused(bool paused) {
    // The ambience keeps its level under a pause: the base's handling is left out.
    _paused = paused;
    if (_phase != Phase::Instructing || !_tapTimer)
        return;
    if (paused)
        _tapTimer->stop();
    else
        // The pending step waits its whole delay again.
        _tapTimer->start();
}

// A second call returns at once. The null checks cover a game whose scene was not built.
void BlacksmithChallenge::dispose() {
    if (disposed())
        return;
    dropTimer();
    listenToItems(false);
    enableItems(false);
    // Nothing keeps stepping on displayed frames once the game is gone.
    for (auto* tappable : _items)
        if (tappable) {
            tappable->timeline->gotoAndStop(tappable->timeline->currentFrame());
            tappable->dotline->gotoAndStop(1);
        }
    if (_bucket)
        _bucket->steam->stop();
    if (_blacksmith)
        _blacksmith->headline->gotoAndStop(_blacksmith->headline->currentFrame());
    if (_instructionsLine)
        _instructionsLine->gotoAndStop(_instructionsLine->currentFrame());
    if (_snoringAudio)
        _snoringAudio->stop();
    // The fact badge stops listening once it leaves the display tree.
    removeChildren();
    _phase = Phase::Closed;
    AbstractChallenge::dispose();
}

// Can be called repeatedly: the close, dispose() and the destructor use it, and a timer already
// gone is skipped.
void BlacksmithChallenge::dropTimer() {
    if (!_tapTimer)
        return;
    _tapTimer->removeEventListenersOf(this);
    _tapTimer->stop();
    _tapTimer.reset();
}

// Items ---------------------------------------------------------------------------------------------

BlacksmithTappable* BlacksmithChallenge::item(const std::string& itemID) const {
    for (std::size_t i = 0; i < ITEMS.size(); ++i)
        if (itemID == ITEMS[i])
            return _items[i];
    return nullptr;
}

// _listening records the current state, so repeated calls neither add a second listener nor remove
// a missing one; with two listeners a tap could count twice.
void BlacksmithChallenge::listenToItems(bool listen) {
    if (listen == _listening)
        return;
    _listening = listen;
    for (auto* tappable : _items) {
        if (!tappable)
            continue;
        if (listen)
            tappable->addEventListener(BlacksmithTapEvent::TAP, this, &BlacksmithChallenge::onItemTap);
        else
            tappable->removeEventListener(BlacksmithTapEvent::TAP, this, &BlacksmithChallenge::onItemTap);
    }
}

void BlacksmithChallenge::enableItems(bool enabled) {
    for (auto* tappable : _items)
        if (tappable)
            tappable->setEnabled(enabled);
}

// Serves the demonstration as well as the player's taps, so the smith being shown also interrupts
// his snoring.
void BlacksmithChallenge::playItemSound(const std::string& itemID) {
    if (itemID == ID_FIRE) {
        _billowAudio->play();
    } else if (itemID == ID_ANVIL) {
        _anvilAudio->play();
    } else if (itemID == ID_BUCKET) {
        _bucketAudio->play();
    } else if (itemID == ID_BLACKSMITH) {
        _hitManAudio->play();
        // The smith wakes with a start; his snoring comes back later.
        _snoringAudio->stop();
        _wakeTimer = WAKE_TICKS;
    }
}

void BlacksmithChallenge::setPanelText(const std::string& text) {
    for (const auto& field : _panelFields)
        if (field && field->text() != text)
            field->setText(text);
}

} // namespace game
