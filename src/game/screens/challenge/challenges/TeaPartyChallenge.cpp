/*
 * Runs a crate-throwing round from art loading to the stored result. build() checks the art and
 * makes a fixed set of crates that circulate between _cratePool and _activeCrates. Each update()
 * rocks the harbour first, then moves the crates, because the deck's pull and the lane containers
 * depend on the current tilt; the clock, the boat and the splash follow. A grab moves a crate from
 * its track into the scene, a release gives it the drag speed, and its thrown-over event puts it
 * in a water lane where it hits the boat or lands. Both outcomes add to _cratesThrownOver and
 * return the crate through removeCrate().
 */
#include "game/screens/challenge/challenges/TeaPartyChallenge.h"

#include "framework/app/App.h"
#include "framework/media/BasicSound.h"
#include "game/audio/SFX.h"
#include "game/audio/SoundFX.h"
#include "game/screens/challenge/ChallengeResult.h"
#include "game/screens/challenge/ChallengeState.h"
#include "game/screens/challenge/Voriri.h"
#include "game/screens/challenge/challenges/teaParty/RedCoat.h"
#include "game/screens/challenge/challenges/teaParty/TeaCrate.h"
#include "game/screens/challenge/challenges/teaParty/TeaCrateEvent.h"
#include "game/screens/challenge/challenges/teaParty/TeaPartySplash.h"
#include "game/screens/challenge/challenges/teaParty/TeaPartyWater.h"
#include "game/screens/challenge/challenges/ui/ChallengeScoreboard.h"
#include "game/screens/challenge/challenges/ui/ChallengeTimer.h"
#include "game/screens/challenge/challenges/ui/ScreenArea.h"
#include "platform/art/ArtContract.h"
#include "platform/core/Random.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Stage.h"
#include "platform/events/MouseEvent.h"

#include <algorithm>
#include <cmath>

namespace game {

using framework::App;
using platform::Event;
using platform::MouseEvent;
using platform::MovieClip;
using platform::Point;

namespace {

constexpr const char* ART_FILE = "challenges/TeaParty";
constexpr const char* SLIDE_SOUND = "slide";
constexpr const char* PICK_UP_SOUND = "pickUp";
constexpr const char* THROW_SOUND = "throw";
constexpr const char* SPLASH_SOUND = "splash";
constexpr const char* HIT_BOAT_SOUND = "hitBoat";
constexpr const char* AMBIENCE = "ambience";

// Maps NaN and infinities to 0. A division by a very small k can overflow, and the max and clamp
// in onRelease would let a NaN through into the throw speed.
double finiteOrZero(double value) {
    return std::isfinite(value) ? value : 0;
}

// An object's x and y are in its parent's space, so the parent does the conversion; an object
// without a parent gives its own numbers. Crates and the boat sit under different parents and can
// only be compared after this step.
Point stagePosition(const platform::DisplayObject& object) {
    const auto* parent = object.parent();
    const Point local{object.x(), object.y()};
    return parent ? parent->localToGlobal(local) : local;
}

} // namespace

const platform::ArtContract& TeaPartyChallenge::artContract() {
    // Built on the first call and shared by later ones, so the returned reference stays valid.
    static const platform::ArtContract contract = [] {
        platform::ArtContract c;
        for (const char* path :
             {"scene", "scene/boat", "scene/boat/track_front", "scene/boat/track_back", "scene/backdrop",
              "scene/backdrop/city", "scene/backdrop/docks", "scene/backdrop/water",
              "scene/backdrop/water/front", "scene/backdrop/water/middle", "scene/backdrop/water/back",
              "scene/backdrop/water/front_container", "scene/backdrop/water/middle_container",
              "scene/backdrop/water/back_container", "scene/crates_left", "scene/crates_right",
              "scoreboard_icon"})
            c.clip(path);
        // Every crate of the pool is rasterised from these layers.
        for (const char* art : {"crate", "wheat"})
            for (const char* layer : {"top", "bottom", "shadow"})
                c.child(std::string(art) + "/" + layer);
        // The paths named here and above have to match the lookups in build() and buildScene(),
        // which use most results without a null check.
        c.minFrames("splash", 2);
        // The boat is the first child; every child is held to the boat's parts.
        c.minChildren("red_coats", 1);
        c.eachChild("red_coats", "red_coat", {"row", "end_row", "hit", "end_hit"});
        for (const char* part : {"red_coat/boat/factoid", "red_coat/crash/boat/factoid",
                                 "red_coat/crate_0/crate", "red_coat/crate_1/crate", "red_coat/crate_2/crate",
                                 "red_coat/crate_3/crate", "red_coat/arm", "red_coat/head"})
            c.eachChild("red_coats", part);
        return c;
    }();
    return contract;
}

TeaPartyChallenge::TeaPartyChallenge() : AbstractChallenge(ID, NAME, RESULT_UNIT) {}

// Repeats the clean-up for a game destroyed without dispose(): the crates, the boat and the stage
// drag hold callbacks into this object.
TeaPartyChallenge::~TeaPartyChallenge() {
    stopListening();
}

// The time limit, art and sounds are registered before the base init runs. The keys are the ones
// buildScene() later passes to sound() and useAmbience().
void TeaPartyChallenge::init() {
    Voriri::setTimeLimit(TIME_LIMIT);
    addArt(ART_FILE);
    addSound(SLIDE_SOUND, "challenges/ThrowTea_CrateSlide.mp3");
    addSound(PICK_UP_SOUND, "challenges/ThrowTea_CratePickUp.mp3");
    addSound(THROW_SOUND, "challenges/ThrowTea_CrateThrow.mp3");
    addSound(SPLASH_SOUND, "challenges/ThrowTea_CrateSplash.mp3");
    addSound(HIT_BOAT_SOUND, "challenges/ThrowTea_HitBoat.mp3");
    addLoop(AMBIENCE, "challenges/ThrowTea_Ambience");
    AbstractChallenge::init();
}

void TeaPartyChallenge::build() {
    const auto lib = acceptArt();
    if (lib) {
        // The capsize plays from "hit" on to "end_hit": in another order it would never end.
        const auto& boats = lib->findAs<MovieClip>("red_coats")->children();
        // front() needs at least one child, which the contract asks for through minChildren. A
        // child of another type gives null here and ends in the rejection below.
        const auto redCoat = std::dynamic_pointer_cast<MovieClip>(boats.front());
        const auto clip = redCoat ? redCoat->findAs<MovieClip>("red_coat") : nullptr;
        // Equal frames are rejected too: "hit" at 40 with "end_hit" at 60 passes, 40 with 40 does
        // not.
        if (!clip || clip->frameOfLabel("hit") >= clip->frameOfLabel("end_hit"))
            rejectArt("red_coats/red_coat:label 'end_hit' after 'hit'");
    }
    if (!lib || artBroken()) {
        // The run ends on its first tick; nothing of the scene is built.
        AbstractChallenge::build();
        // The scene members stay null on this path. With broken art startChallenge() keeps the
        // phase at Opening, so onTimerComplete() does not touch the missing time bar.
        return;
    }
    // layout() positions clips that buildScene() looks up, so it comes second. Children added
    // later are drawn on top: the score and the time bar cover the scene.
    buildScene(*lib);
    layout();
    addChild(_scene);
    addChild(_score);
    addChild(_challengeTimer);
    AbstractChallenge::build();
}

void TeaPartyChallenge::buildScene(MovieClip& lib) {
    _scene = lib.findAs<MovieClip>("scene");
    _boat = _scene->findAs<MovieClip>("boat");
    _backdrop = _scene->findAs<MovieClip>("backdrop");
    _city = _backdrop->findAs<MovieClip>("city");
    _docks = _backdrop->findAs<MovieClip>("docks");
    _cratesLeft = _scene->findAs<MovieClip>("crates_left");
    _cratesRight = _scene->findAs<MovieClip>("crates_right");
    // Only the crates take the pointer: the scene and the deck pass it to their children, the
    // harbour and the foreground take none.
    _scene->setMouseEnabled(false);
    _boat->setMouseEnabled(false);
    for (auto* still : {_backdrop.get(), _cratesLeft.get(), _cratesRight.get()}) {
        still->setMouseEnabled(false);
        still->setMouseChildren(false);
    }

    _water = std::make_unique<TeaPartyWater>(_backdrop->findAs<MovieClip>("water"));

    _slideAudio = sound(SLIDE_SOUND);
    const auto teaArt = lib.findAs<MovieClip>("crate");
    const auto wheatArt = lib.findAs<MovieClip>("wheat");
    // The mix of tea and wheat is drawn once and stays for the game.
    for (int id = 0; id < NUM_CRATES; ++id) {
        // A draw of 0.15 or less makes wheat: 0.10 gives wheat, 0.60 gives tea. The crate's index
        // in the loop becomes its id.
        const bool tea = platform::Random::next() > WHEAT_SHARE;
        auto crate = std::make_shared<TeaCrate>(tea ? *teaArt : *wheatArt, id, !tea, _slideAudio);
        // _allCrates keeps each crate for the whole game, so stopListening() reaches it whether it
        // is pooled or in play. The pool starts with the full set.
        _allCrates.push_back(crate);
        _cratePool.push_back(crate);
    }

    _splash = std::make_unique<TeaPartySplash>(lib.findAs<MovieClip>("splash"));

    _frontTrack = _boat->findAs<MovieClip>("track_front");
    _backTrack = _boat->findAs<MovieClip>("track_back");
    // offerCrate() takes a track without children as free. Any child left over from the art would
    // block that track for the whole game.
    _frontTrack->removeChildren();
    _backTrack->removeChildren();

    const auto uiPart = [&](const char* name) { return uiLib ? uiLib->findAs<MovieClip>(name) : nullptr; };
    _challengeTimer =
        std::make_shared<ChallengeTimer>(uiPart("time_bar_assets"), uiPart("finish_banner"), TIME_LIMIT);
    _score = std::make_shared<ChallengeScoreboard>(uiLib, lib.findAs<MovieClip>("scoreboard_icon"));

    // The strips go in as front, middle, back. boatTest() indexes its containers with lane() in
    // the same order, so the two lists have to change together.
    _redCoat = std::make_shared<RedCoat>(
        std::dynamic_pointer_cast<MovieClip>(lib.findAs<MovieClip>("red_coats")->children().front()),
        std::array{_water->waterFront, _water->waterMiddle, _water->waterBack}, ID);
    // Once the boat reports COMPLETE, onBoatGone() places it again, so one RedCoat object serves
    // the whole run.
    _redCoat->addEventListener(Event::COMPLETE, this, &TeaPartyChallenge::onBoatGone);
    _redCoat->place();

    _pickUpAudio = sound(PICK_UP_SOUND);
    _throwAudio = sound(THROW_SOUND);
    _splashAudio = sound(SPLASH_SOUND);
    _hitBoatAudio = sound(HIT_BOAT_SOUND);
    useAmbience(AMBIENCE);
}

void TeaPartyChallenge::layout() {
    const double w = ScreenArea::width();
    const double h = ScreenArea::height();
    // The scene's origin is the screen's top centre when the design box is centred.
    _scene->setX(w / 2);
    // With a screen 1000 wide and 700 high and a design top of 50, the origin is at (500, 50). The
    // foreground crates then go to x -500 and 500 and y 650, which are the screen's bottom corners
    // in scene numbers.
    _scene->setY(ScreenArea::designTop());
    const double bottom = h - _scene->y();
    _cratesLeft->setX(-w / 2);
    _cratesLeft->setY(bottom);
    _cratesRight->setX(w / 2);
    _cratesRight->setY(bottom);
}

// Grabs and crate offers depend on Phase::Playing, so neither happens before this call, nor at all
// with broken art.
void TeaPartyChallenge::startChallenge() {
    AbstractChallenge::startChallenge();
    if (!artBroken())
        _phase = Phase::Playing;
}

void TeaPartyChallenge::update(double deltaTime) {
    // k is the tick's length in units of 1/60 s: 1 at 60 ticks per second, 2 at 30. The per-1/60 s
    // constants are scaled by it.
    const double k = 60 * deltaTime;
    rock(k);
    _water->tick(deltaTime);
    // Every crate active when the pass begins is updated once, also when an earlier one goes.
    const auto crates = _activeCrates;
    for (const auto& crate : crates)
        tickCrate(*crate, k, deltaTime);

    if (_phase == Phase::Playing) {
        const int limit = Voriri::timeLimit();
        // The bar gets the share of the limit that is left; a limit of 0 or less gives 0 instead
        // of a division by zero.
        _challengeTimer->tick(limit > 0 ? Voriri::timeRemaining / limit : 0);
        _dropInterval -= deltaTime;
        if (_dropInterval < 0) {
            // The interval restarts at its full length without carrying over the overshoot. An
            // offer that finds no free track or an empty pool is dropped, and the next try comes
            // an interval later.
            _dropInterval = DROP_INTERVAL;
            offerCrate();
        }
    }
    if (_phase == Phase::TimesUp) {
        _waitTimer -= deltaTime;
        if (_waitTimer < 0) {
            // Neither a pass nor a fail: the count is the result.
            Voriri::setChallengeResult(ChallengeResult(_cratesThrownOver, RESULT_UNIT));
            // close() sets the phase to Closed, so this branch runs once and the result is stored
            // once, before the game closes.
            close();
            // Closing may hand the run over and dispose this game.
            if (disposed())
                return;
        }
    }
    _redCoat->tick(deltaTime);
    _splash->tick(deltaTime);
}

void TeaPartyChallenge::rock(double k) {
    // The tilt follows the sine and the height the cosine, so the first tick, at angle 0, is level
    // with y at 30. A full swing takes 2π / 0.025, about 251 steps or 4.2 s.
    _backdrop->setRotation(ROCK_ROTATION * std::sin(_angle));
    _backdrop->setY(ROCK_Y * std::cos(_angle));
    const struct {
        platform::DisplayObject& part;
        double sway;
    } parts[] = {{*_city, CITY_SWAY}, {*_docks, DOCKS_SWAY}, {*_water->view, WATER_SWAY}};
    for (const auto& p : parts) {
        // The parts are children of the backdrop, so their sway comes on top of its own. At a
        // backdrop tilt of 5 degrees the water turns by a further 6 and stands at 11 on the
        // screen.
        p.part.setY(_backdrop->y() * p.sway);
        p.part.setRotation(_backdrop->rotation() * p.sway);
    }
    // Needs the rotations and positions set just above; run earlier, it would level the lanes for
    // the previous tick's tilt.
    anchorContainers();
    _angle += ROCK_STEP * k;
}

void TeaPartyChallenge::anchorContainers() {
    // The lanes' crates stay level with the screen, their numbers those of the scene.
    Point anchor = _scene->localToGlobal({0, 0});
    if (const auto* stage = this->stage())
        anchor.x = stage->stageWidth() / 2.0;
    // The scene's origin, with x at the stage's centre when there is a stage, expressed in the
    // water's own space. Setting the containers there cancels the water's movement.
    const Point local = _water->view->globalToLocal(anchor);
    // Undoes both tilts the containers inherit: 5 degrees from the backdrop and 6 from the water
    // give -11.
    const double level = -(_water->view->rotation() + _backdrop->rotation());
    for (auto* container :
         {_water->containerFront.get(), _water->containerMiddle.get(), _water->containerBack.get()}) {
        container->setX(local.x);
        container->setY(local.y);
        container->setRotation(level);
    }
}

void TeaPartyChallenge::tickCrate(TeaCrate& crate, double k, double deltaTime) {
    if (crate.dragging)
        dragStep(crate, k);
    // The pull points to the low side: a tilt of 5 degrees gives -0.3, towards the left, and -5
    // gives 0.3. offerCrate() brings crates in from the opposite side.
    crate.gravity = DECK_SLOPE * _backdrop->rotation();
    crate.tick(deltaTime);
    if (crate.throwing) {
        // A hit has already removed the crate and put it back in the pool, so the landing and
        // bounds checks must not run on it.
        if (boatTest(crate))
            return;
        // With the strip at y 300 the crate lands once its y passes 350. A crate without a lane
        // skips this test and is removed by the bounds check below when it falls far enough.
        if (crate.waterLayer && crate.y() > crate.waterLayer->y() + LANDING_DEPTH) {
            land(crate);
            return;
        }
    }
    // Also clears crates that slid off the deck without being thrown. On a screen 800 wide the
    // limit is 600 to either side of the centre.
    if (std::abs(crate.x()) > ScreenArea::width() / 2 + SIDE_MARGIN || crate.y() > FALL_LIMIT)
        removeCrate(crate);
}

void TeaPartyChallenge::dragStep(TeaCrate& crate, double k) {
    const Point pointer = _scene->mousePosition();
    // The crate trails the pointer: from 0 towards 100 with k at 1 it moves to 30, then to 51. The
    // lag gives the speed that a release throws with.
    crate.setX(crate.x() + (pointer.x - crate.x()) * DRAG_EASING * k);
    crate.setY(crate.y() + (pointer.y - crate.y()) * DRAG_EASING * k);
    // A tick of no length says nothing about the speed: the last one stands.
    if (k > 0) {
        // Dividing by k makes the speed independent of the tick length: 60 px in a tick with k at
        // 2 counts as 30.
        _dragSpeed = {finiteOrZero((crate.x() - _lastCratePoint.x) / k),
                      finiteOrZero((crate.y() - _lastCratePoint.y) / k)};
    }
    _lastCratePoint = {crate.x(), crate.y()};
}

void TeaPartyChallenge::offerCrate() {
    std::vector<MovieClip*> free;
    if (_frontTrack->numChildren() == 0)
        free.push_back(_frontTrack.get());
    if (_backTrack->numChildren() == 0)
        free.push_back(_backTrack.get());
    if (free.empty())
        return;
    const auto index =
        std::min(free.size() - 1, static_cast<std::size_t>(platform::Random::next() * free.size()));
    if (_cratePool.empty())
        return;
    auto crate = _cratePool.front();
    // Crates leave the pool at the front and come back at the back, so the one returned last waits
    // longest.
    _cratePool.pop_front();
    crate->setMouseEnabled(true);
    crate->setMouseChildren(true);
    listenForGrab(*crate, true);
    _activeCrates.push_back(crate);
    free[index]->addChild(crate);
    // In on the high side, half a crate beyond the screen's edge, to slide down the deck.
    const double high = _backdrop->rotation() < 0 ? -1 : 1;
    // On a screen 800 wide a crate 100 wide enters at 450 or -450. Level counts as high on the
    // right.
    crate->setX(high * ScreenArea::width() / 2 + high * crate->width() / 2);
}

void TeaPartyChallenge::onGrab(MouseEvent& event) {
    auto* crate = event.currentTargetAs<TeaCrate>();
    // No grab while paused, after the time is up, or of a crate already in hand or in flight.
    if (!crate || paused() || _phase != Phase::Playing || crate->dragging || crate->throwing)
        return;
    _pickUpAudio->play();
    listenForGrab(*crate, false);
    auto held = crate->sharedAs<TeaCrate>();
    // The index is capped at the child count, so a scene with fewer children still gets the crate,
    // on top.
    _scene->addChildAt(held, std::min<std::size_t>(HELD_INDEX, _scene->numChildren()));
    crate->dragging = true;
    const Point pointer = _scene->mousePosition();
    // The crate jumps to the pointer, so its origin rather than the point that was pressed follows
    // the drag.
    crate->setX(pointer.x);
    crate->setY(pointer.y);
    crate->setMouseEnabled(false);
    crate->setMouseChildren(false);
    // The pointer is read each tick; only the release is heard, anywhere on the stage.
    stageDrag.begin(stage(), nullptr, [this](MouseEvent& e) { onRelease(e); });
}

void TeaPartyChallenge::onRelease(MouseEvent&) {
    // The drag ends before the pause check, so the stage callback is gone even when nothing is
    // thrown.
    stageDrag.end();
    if (paused())
        return;
    // Negative y is upwards, so max limits the rise: a speed of (20, -45) becomes (15, -30). A
    // downward speed passes unchanged.
    _dragSpeed.y = std::max(_dragSpeed.y, MAX_THROW_UP);
    _dragSpeed.x = std::clamp(_dragSpeed.x, -MAX_THROW_SIDE, MAX_THROW_SIDE);
    if (_dragSpeed.y < THROW_SOUND_SPEED)
        _throwAudio->play();
    for (const auto& crate : _activeCrates) {
        if (!crate->dragging)
            continue;
        // Added on release only. A crate dropped by letGoWithoutThrow() has no such listener and
        // is never moved into a lane.
        crate->addEventListener(TeaCrateEvent::CRATE_THROWN_OVER, this, &TeaPartyChallenge::onThrownOver);
        crate->dragging = false;
        crate->throwing = true;
        crate->throwSpeed = _dragSpeed;
    }
}

void TeaPartyChallenge::onThrownOver(TeaCrateEvent& event) {
    auto crate = event.crate;
    if (!crate)
        return;
    // Removed at once, so a throw picks its lane a single time.
    crate->removeEventListener(TeaCrateEvent::CRATE_THROWN_OVER, this, &TeaPartyChallenge::onThrownOver);
    std::shared_ptr<MovieClip> container = _water->containerBack;
    crate->waterLayer = _water->waterBack;
    // A smaller peak is a higher throw: 150 goes to the front lane, 60 to the middle and -40 to
    // the back. Exactly 110 counts as middle and exactly 0 as back.
    if (crate->peakHeight > FRONT_LANE_PEAK) {
        container = _water->containerFront;
        crate->waterLayer = _water->waterFront;
    } else if (crate->peakHeight > MIDDLE_LANE_PEAK) {
        container = _water->containerMiddle;
        crate->waterLayer = _water->waterMiddle;
    }
    // The crate keeps its numbers: the containers stand where the scene's origin does.
    container->addChild(crate);
}

bool TeaPartyChallenge::boatTest(TeaCrate& crate) {
    const std::shared_ptr<MovieClip> laneContainers[] = {_water->containerFront, _water->containerMiddle,
                                                         _water->containerBack};
    // A crate meets the boat only after its peak, in the boat's own lane.
    if (crate.parent() != laneContainers[_redCoat->lane()].get() || _redCoat->isHit)
        return false;
    const Point c = stagePosition(crate);
    const Point b = stagePosition(*_redCoat->view);
    const Point d{c.x - b.x, c.y - b.y};
    // Stage y grows downwards, so d.y must be positive: the crate has to be below the boat's
    // origin. A crate 60 to the right and 80 below is 100 away and hits; 80 above it does not.
    if (std::hypot(d.x, d.y) >= HIT_RADIUS || d.y <= 0)
        return false;

    award(GOAL_CAPSIZE);
    const int cargo = _redCoat->cratesOnBoard;
    // The cargo counts whatever hit the boat, but wheat adds nothing itself: a cargo of 3 gives 4
    // with tea and 3 with wheat. Wheat on an empty boat gives 0, which capsizes it without a score
    // popup.
    _cratesThrownOver += cargo + (crate.isWheat ? 0 : 1);
    testCountGoals();
    const int points = cargo + (crate.isWheat ? 0 : 1);
    if (points > 0)
        _score->boostScore(points, c);
    // The splash reads the crate's lane and x, so it comes before removeCrate() resets the crate.
    splashAt(crate);
    _hitBoatAudio->play();
    removeCrate(crate);
    _redCoat->hit();
    Voriri::addTime(CAPSIZE_TIME_BONUS);
    return true;
}

void TeaPartyChallenge::land(TeaCrate& crate) {
    // First, because it moves the shared splash view, whose stage position then places the score
    // popup. Wheat splashes as well but neither scores nor counts.
    splashAt(crate);
    if (!crate.isWheat) {
        _score->boostScore(1, stagePosition(*_splash->view));
        if (auto collect = App::sfx().getSFX(SFX::COLLECT))
            collect->play();
        ++_cratesThrownOver;
    }
    removeCrate(crate);
    testCountGoals();
}

void TeaPartyChallenge::splashAt(const TeaCrate& crate) {
    auto& view = *_splash->view;
    // Index 0 puts the splash behind the strip's other children. There is one splash view, so a
    // new landing takes it from wherever the last one played.
    crate.waterLayer->addChildAt(_splash->view, 0);
    view.setX(crate.x());
    view.setY(LANDING_DEPTH);
    _splash->play();
    _splashAudio->play();
}

void TeaPartyChallenge::testCountGoals() {
    // Tested with >= because a capsize can skip a number: from 8, a cargo of 3 with a tea crate
    // goes straight to 12.
    if (_cratesThrownOver >= GOAL_10_CRATES)
        award(GOAL_10);
    if (_cratesThrownOver >= GOAL_20_CRATES)
        award(GOAL_20);
}

void TeaPartyChallenge::removeCrate(TeaCrate& crate) {
    const auto held = crate.sharedAs<TeaCrate>();
    const auto found = std::find(_activeCrates.begin(), _activeCrates.end(), held);
    // A crate that is no longer active was already returned; going on would put it in the pool
    // twice and let it be offered twice.
    if (found == _activeCrates.end())
        return;
    _activeCrates.erase(found);
    if (auto* parent = crate.parent())
        parent->removeChild(&crate);
    listenForGrab(crate, false);
    crate.removeEventListener(TeaCrateEvent::CRATE_THROWN_OVER, this, &TeaPartyChallenge::onThrownOver);
    // Reset before it rejoins the pool, so the next offer gets a crate without the state of its
    // last flight.
    crate.reset();
    _cratePool.push_back(held);
}

void TeaPartyChallenge::listenForGrab(TeaCrate& crate, bool listen) {
    if (listen)
        crate.addEventListener(MouseEvent::MOUSE_DOWN, this, &TeaPartyChallenge::onGrab);
    else
        crate.removeEventListener(MouseEvent::MOUSE_DOWN, this, &TeaPartyChallenge::onGrab);
}

void TeaPartyChallenge::setPaused(bool paused) {
    // The base ends the drag under way: no release reaches a paused game.
    AbstractChallenge::setPaused(paused);
    // Dropped crates are marked as throwing before the loop below, which therefore does not make
    // them grabbable again on resume.
    if (paused)
        letGoWithoutThrow();
    for (const auto& crate : _activeCrates) {
        // Only crates resting on the deck can be grabbed again, and only while the clock runs.
        const bool onDeck = !crate->dragging && !crate->throwing;
        listenForGrab(*crate, !paused && onDeck && _phase == Phase::Playing);
    }
}

void TeaPartyChallenge::letGoWithoutThrow() {
    // A crate in hand drops straight down where it is: it never rose, so it cannot go overboard.
    for (const auto& crate : _activeCrates) {
        if (!crate->dragging)
            continue;
        crate->dragging = false;
        crate->throwing = true;
        crate->throwSpeed = {0, 0};
    }
}

void TeaPartyChallenge::onTimerComplete(Event& event) {
    // Only the end of a running clock changes the phase; in other phases the event goes straight
    // to the base.
    if (_phase != Phase::Playing)
        return AbstractChallenge::onTimerComplete(event);
    _challengeTimer->setTimesUp(true);
    // Crates on the deck can no longer be taken. The drag is left alone, so a crate in hand can
    // still be released and counted during the wait.
    for (const auto& crate : _activeCrates)
        listenForGrab(*crate, false);
    _phase = Phase::TimesUp;
    Voriri::setState(ChallengeState::TIMES_UP);
    AbstractChallenge::onTimerComplete(event);
}

void TeaPartyChallenge::onBoatGone(Event&) {
    _redCoat->place();
}

void TeaPartyChallenge::stopListening() {
    for (const auto& crate : _allCrates) {
        listenForGrab(*crate, false);
        crate->removeEventListener(TeaCrateEvent::CRATE_THROWN_OVER, this, &TeaPartyChallenge::onThrownOver);
    }
    // The boat is null when the art was rejected and buildScene() never ran; the crate list is
    // then empty.
    if (_redCoat)
        _redCoat->removeEventListener(Event::COMPLETE, this, &TeaPartyChallenge::onBoatGone);
    stageDrag.end();
}

void TeaPartyChallenge::close() {
    // Set before the base closes, so code run from there already finds the game closed, and the
    // wait in update() cannot start a second close.
    _phase = Phase::Closed;
    AbstractChallenge::close();
}

void TeaPartyChallenge::dispose() {
    // A second call does nothing. On the first, listeners are removed before the base disposes the
    // game.
    if (disposed())
        return;
    // Whether or not the game is still on the stage, nothing it registered outlives it.
    stopListening();
    AbstractChallenge::dispose();
}

} // namespace game
