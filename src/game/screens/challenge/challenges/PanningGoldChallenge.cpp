/*
 * Runs a timed gold-panning game in which dragging a pan washes its load until nuggets glint, and
 * tapping a glinting nugget scores its ounces. Each frame, update eases the pan towards the
 * pointer through tickPan, turns strokes into a washed count and compares that count with what
 * each nugget needs. The meter's change event dips the pan, which brings the next load or deals a
 * new set and returns the count to zero. When the clock completes, input stops, the result is set,
 * and a short payoff delay runs before close saves the score. Broken art leaves the scene null, so
 * entry points test it first.
 */
#include "game/screens/challenge/challenges/PanningGoldChallenge.h"

#include "framework/app/App.h"
#include "framework/display/BitmapShape.h"
#include "framework/media/BasicSound.h"
#include "framework/util/Randomizer.h"
#include "game/audio/AmbientSound.h"
#include "game/screens/challenge/ChallengeResult.h"
#include "game/screens/challenge/ChallengeState.h"
#include "game/screens/challenge/Voriri.h"
#include "game/screens/challenge/challenges/fx/ParticleEmitter.h"
#include "game/screens/challenge/challenges/fx/SparkleEmmiter.h"
#include "game/screens/challenge/challenges/fx/SparkleParticle.h"
#include "game/screens/challenge/challenges/fx/StreamRipple.h"
#include "game/screens/challenge/challenges/panningGold/GoldNugget.h"
#include "game/screens/challenge/challenges/panningGold/MegaNuggetBanner.h"
#include "game/screens/challenge/challenges/panningGold/PanDunk.h"
#include "game/screens/challenge/challenges/panningGold/PanningGoldMeter.h"
#include "game/screens/challenge/challenges/ui/ChallengeScoreboard.h"
#include "game/screens/challenge/challenges/ui/ChallengeTimer.h"
#include "game/screens/challenge/challenges/ui/ScreenArea.h"
#include "game/screens/challenge/challenges/ui/UIArt.h"
#include "game/screens/gamepanel/BestScore.h"
#include "game/user/User.h"
#include "platform/art/ArtContract.h"
#include "platform/core/Random.h"
#include "platform/display/MovieClip.h"
#include "platform/events/MouseEvent.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace game {

using framework::App;
using framework::Randomizer;
using platform::Event;
using platform::MouseEvent;
using platform::MovieClip;

namespace {

constexpr const char* LIB_FILE = "challenges/PanningGold";
constexpr const char* AMBIENCE = "ambience";
constexpr const char* PAN = "pan";
constexpr const char* COLLECT = "collect";
constexpr const char* COLLECT_MEGA = "collectmega";
constexpr const char* DUNK = "dunk";
constexpr const char* NUGGET_MEGA = "nuggetmega";
constexpr const char* NUGGET_SPOTS = "scene/pan_contents/nuggets";
constexpr const char* SCORE_FIELD = "score";

// Ids count from zero while the sound files count from one: index 0 is registered as "nugget0" and
// loads the file ending in 01.
std::string nuggetSoundID(int i) {
    return "nugget" + std::to_string(i);
}

std::string nuggetArt(int size) {
    return "nugget_assets/nugget_" + std::to_string(size);
}

// Moves a value part of the way to its target, with k scaling the step to the frame length. From 0
// to 100 with share 0.1, k = 1 gives 10 and k = 2 gives 20. The step is linear in k, so share
// times k above 1 passes the target.
double ease(double value, double target, double share, double k) {
    return value + (target - value) * share * k;
}

} // namespace

// Lists the clips that buildScene and dealSet look up by path, so acceptArt can refuse a library
// before those lookups are used. A new lookup there needs its path here too. The contract is built
// once, on the first call.
const platform::ArtContract& PanningGoldChallenge::artContract() {
    static const platform::ArtContract contract = [] {
        platform::ArtContract c;
        for (const char* path :
             {"scene", "stream_particles", "factoid", "water_meter/button", "water_meter/water",
              "mega_nugget", "mega_nugget/sparkle/sparkle", "mega_nugget/rays/rays", "scoreboard_icon",
              "sparkle/sparkle", "sparkle/rays", "scene/pan", "scene/pan_shadow", "scene/pan_underwater",
              "scene/pan_water/water", "scene/stream/water", "scene/stream/vignette"})
            c.clip(path);
        c.labels("water_meter/button", {"tap", "tap_end"});
        c.minFrames("mega_nugget", 2);
        c.minChildren("stream_particles", 1);
        for (int size = 0; size < static_cast<int>(SET_COUNTS.size()); ++size)
            c.clip(nuggetArt(size));
        // The children of this clip supply the resting places for nuggets, so their number limits
        // how many pieces of one load can get a place of their own.
        c.clip(NUGGET_SPOTS).minChildren(NUGGET_SPOTS, MIN_NUGGET_SPOTS);
        return c;
    }();
    return contract;
}

PanningGoldChallenge::PanningGoldChallenge() : AbstractChallenge(ID, NAME, UNIT) {
    Voriri::setTimeLimit(TIME_LIMIT);
    addArt(LIB_FILE);
    addLoop(AMBIENCE, "challenges/Ambience_PanGold");
    addLoop(PAN, "challenges/PanGold_PanLoop");
    addSound(COLLECT, "challenges/PanGold_Collect.mp3");
    addSound(COLLECT_MEGA, "challenges/PanGold_CollectMega.mp3");
    addSound(DUNK, "challenges/PanGold_Dunk.mp3");
    for (int i = 0; i < NUGGET_SOUNDS; ++i)
        addSound(nuggetSoundID(i), "challenges/PanGold_Nugget0" + std::to_string(i + 1) + ".mp3");
    addSound(NUGGET_MEGA, "challenges/PanGold_NuggetMega.mp3");
    // Expands the counts into one entry per nugget, smallest size index first: counts of 3 and 2
    // give 0, 0, 0, 1, 1. dealSet hands nuggets out in this order, so the loads that fill last
    // hold the later sizes.
    for (int size = 0; size < static_cast<int>(SET_COUNTS.size()); ++size)
        _nuggetSizes.insert(_nuggetSizes.end(),
                            static_cast<std::size_t>(SET_COUNTS[static_cast<std::size_t>(size)]), size);
}

// Covers a game destroyed without dispose. The tap listeners capture this, and a nugget still held
// elsewhere must not call back into a dead object.
PanningGoldChallenge::~PanningGoldChallenge() {
    forgetNuggets();
}

void PanningGoldChallenge::build() {
    useAmbience(AMBIENCE);
    _panLoop = loop(PAN);
    _collect = sound(COLLECT);
    _collectMega = sound(COLLECT_MEGA);
    _dunk = sound(DUNK);
    _nuggetMega = sound(NUGGET_MEGA);
    for (int i = 0; i < NUGGET_SOUNDS; ++i)
        _nuggetSounds[static_cast<std::size_t>(i)] = sound(nuggetSoundID(i));
    // Without accepted art the scene and its parts stay null, yet the base build still runs.
    if (auto lib = acceptArt())
        buildScene(lib);
    AbstractChallenge::build();
}

void PanningGoldChallenge::buildScene(const std::shared_ptr<MovieClip>& lib) {
    _lib = lib;
    _scene = lib->findAs<MovieClip>("scene");
    // The scene's origin lies at the middle of the screen.
    _scene->setX(ScreenArea::width() / 2);
    _scene->setY(ScreenArea::height() / 2);
    listenForGrab(true);

    // The emitter gets one ripple per bitmap look, and some are placed at once so that the stream
    // is not bare on the first frame.
    _ripples = std::make_unique<ParticleEmitter>(lib->findAs<MovieClip>("stream_particles"), RIPPLES,
                                                 RIPPLE_INTERVAL);
    _ripples->active = true;
    _ripples->container = _scene->findAs<MovieClip>("stream/water");
    for (const auto& look : _ripples->bitmaps)
        _ripples->addParticle(std::make_shared<StreamRipple>(look));
    for (int i = 0; i < RIPPLES_AT_START; ++i)
        _ripples->placeParticle();
    _vignette = _scene->findAs<MovieClip>("stream/vignette");

    // The fact nugget exists only while the fact is still to be found; otherwise _factoid stays
    // null, which is why later code tests it.
    if (!hasFact()) {
        _factoid = std::make_shared<GoldNugget>(lib->findAs<MovieClip>("factoid"), FACT_SIZE);
        _factoid->addEventListener(Event::COMPLETE, this, &PanningGoldChallenge::onFactComplete);
        _factoid->addEventListener(
            MouseEvent::MOUSE_DOWN, [this](Event&) { onFactDown(); }, this);
    }

    _pan = _scene->findAs<MovieClip>("pan");
    _panShadow = _scene->findAs<MovieClip>("pan_shadow");
    _panUnderwater = _scene->findAs<MovieClip>("pan_underwater");
    _panWater = _scene->findAs<MovieClip>("pan_water");
    _ripple = _panWater->findAs<MovieClip>("water");
    _panContents = _scene->findAs<MovieClip>("pan_contents");
    _nuggetLayer = _panContents->findAs<MovieClip>("nuggets");
    // Neither water layer may take a tap, or it could be caught before reaching the pan or its
    // nuggets.
    for (auto* layer : {_panWater.get(), _panUnderwater.get()}) {
        layer->setMouseEnabled(false);
        layer->setMouseChildren(false);
    }
    _panUnderwater->setAlpha(0);
    // The places must be read before dealSet, because placeLoad empties this layer and the marker
    // clips go with its other children.
    for (const auto& spot : _nuggetLayer->children())
        _nuggetPositions.push_back({spot->x(), spot->y()});

    dealSet();

    _meter = std::make_shared<PanningGoldMeter>(lib->findAs<MovieClip>("water_meter"));
    _meter->setX(METER_X);
    // On a screen 600 high, a meter 200 high gets y = 400, which centres art whose origin is at
    // its lower edge.
    _meter->setY(ScreenArea::height() / 2 + _meter->height() / 2);
    _meter->addEventListener(Event::CHANGE, this, &PanningGoldChallenge::onDip);

    _score = std::make_shared<ChallengeScoreboard>(uiLib, lib->findAs<MovieClip>("scoreboard_icon"),
                                                   ChallengeScoreboard::DISPLAY_MODE_BASIC);
    _score->setUnitNameBasic("oz");
    _score->setY(SCOREBOARD_Y);
    _challengeTimer =
        std::make_shared<ChallengeTimer>(UIArt::clip(uiLib.get(), "time_bar_assets", NAME),
                                         UIArt::clip(uiLib.get(), "finish_banner", NAME), TIME_LIMIT);
    _sparkles = std::make_unique<SparkleEmmiter>(SPARKLES, lib->findAs<MovieClip>("sparkle"), _nuggetLayer);
    _megaBanner = std::make_unique<MegaNuggetBanner>(lib->findAs<MovieClip>("mega_nugget"));

    // Read before the turn is played, so close can compare the new total with the best stored
    // earlier.
    if (auto* user = App::user())
        _scoreData = user->loadChallengeData(ID);

    // Later children lie above earlier ones, which puts the mega nugget banner over everything
    // else here.
    addChild(_scene);
    addChild(_meter);
    addChild(_score);
    addChild(_challengeTimer);
    addChild(_megaBanner->view);
}

// Builds a fresh set of nuggets and scatters them over the loads at random. Needs _lib,
// _nuggetLayer and _nuggetPositions to be set, since it ends by placing the first load.
void PanningGoldChallenge::dealSet() {
    // Must come before the clear, while the old nuggets can still be reached to drop their
    // listeners.
    forgetNuggets();
    _nuggets.clear();
    for (int size : _nuggetSizes) {
        auto nugget = std::make_shared<GoldNugget>(_lib->findAs<MovieClip>(nuggetArt(size)), size);
        nugget->reset();
        _nuggets.push_back(nugget);
    }
    std::vector<std::shared_ptr<PanDunk>> open;
    // _buildCount rises after each deal, so the same number of nuggets is spread over one more
    // load each time: with 4 loads at first, the second set has 5 and the third 6.
    for (int id = 0; id < FIRST_SET_LOADS + _buildCount; ++id)
        open.push_back(std::make_shared<PanDunk>(id));
    _filledPanDunks.clear();
    for (const auto& nugget : _nuggets) {
        // Shuffling before each nugget makes the front load a random choice among those with room.
        // A full load leaves the list, so the loads together must have room for the whole set, or
        // front() would be called on an empty list.
        Randomizer::shuffleArrayInPlace(open);
        open.front()->addNugget(nugget);
        if (open.front()->full) {
            _filledPanDunks.push_back(open.front());
            open.erase(open.begin());
        }
    }
    // The loads that never filled, then the full ones in the order they filled: the richest last.
    _panDunks = std::move(open);
    _panDunks.insert(_panDunks.end(), _filledPanDunks.begin(), _filledPanDunks.end());
    _currentPan = 0;
    ++_buildCount;
    placeLoad();
}

// Puts the current load into the pan, each piece on a random place, and may add the fact nugget.
// Places drawn are kept in setAside until the end, so two pieces of one load do not draw the same
// one, and then go back for the next load.
void PanningGoldChallenge::placeLoad() {
    _nuggetLayer->removeChildren();
    _factInPan = false;
    std::vector<platform::Point> setAside;
    for (const auto& nugget : _panDunks[_currentPan]->nuggets) {
        takeSpot(*nugget, setAside);
        // The listener is stored on the nugget itself, so it captures a plain pointer; a shared
        // one would make the nugget keep itself alive.
        GoldNugget* raw = nugget.get();
        // Clearing first keeps a nugget that is placed again from answering one tap twice.
        nugget->removeEventListenersOf(this);
        nugget->addEventListener(
            MouseEvent::MOUSE_DOWN, [this, raw](Event&) { onNuggetDown(*raw); }, this);
        _nuggetLayer->addChild(nugget);
    }
    // A fact nugget still flying off is left to finish: its "complete" records the fact.
    if (_factoid && !hasFact() && !_factoid->collecting() && platform::Random::next() < FACT_CHANCE) {
        _factoid->reset();
        takeSpot(*_factoid, setAside);
        _nuggetLayer->addChild(_factoid);
        _factInPan = true;
    }
    _nuggetPositions.insert(_nuggetPositions.end(), setAside.begin(), setAside.end());
}

// Draws a random place, moves the piece there and takes the place out of the pool. With no places
// left the piece keeps its present position.
void PanningGoldChallenge::takeSpot(GoldNugget& nugget, std::vector<platform::Point>& setAside) {
    if (_nuggetPositions.empty())
        return;
    Randomizer::shuffleArrayInPlace(_nuggetPositions);
    const platform::Point spot = _nuggetPositions.front();
    _nuggetPositions.erase(_nuggetPositions.begin());
    nugget.setX(spot.x);
    nugget.setY(spot.y);
    setAside.push_back(spot);
}

void PanningGoldChallenge::forgetNuggets() {
    for (const auto& nugget : _nuggets)
        nugget->removeEventListenersOf(this);
}

// The flag makes repeated calls harmless: the listener is added at most once, and removing it when
// it is absent does nothing.
void PanningGoldChallenge::listenForGrab(bool listen) {
    if (!_scene || listen == _listeningForGrab)
        return;
    _listeningForGrab = listen;
    if (listen)
        _scene->addEventListener(MouseEvent::MOUSE_DOWN, this, &PanningGoldChallenge::grab);
    else
        _scene->removeEventListener(MouseEvent::MOUSE_DOWN, this, &PanningGoldChallenge::grab);
}

void PanningGoldChallenge::setSceneTaps(bool on) {
    _scene->setMouseEnabled(on);
    _scene->setMouseChildren(on);
}

// Starts a drag by storing where in the scene the pan was gripped. tickPan subtracts this point
// from the pointer, so a grip at x = 30 with the pointer now at 50 aims the pan at 20 and it does
// not jump on the press.
void PanningGoldChallenge::grab(MouseEvent& event) {
    if (paused() || disposed())
        return;
    const platform::Point at = _scene->globalToLocal({event.stageX, event.stageY});
    _grabX = at.x;
    _grabY = at.y;
    _panning = true;
    // With the scene deaf to the mouse during a drag, neither a second grab nor a nugget tap can
    // start from it.
    setSceneTaps(false);
    // No move handler is given because tickPan reads the pointer each frame; only the release
    // matters here.
    stageDrag.begin(stage(), nullptr, [this](MouseEvent&) {
        if (!paused())
            drop();
    });
    restartRipple();
}

// Ends a drag, whether by release, pause or the end of time. It also runs when no pan is held. The
// loop is silenced rather than stopped, so the next drag only has to raise its volume.
void PanningGoldChallenge::drop() {
    _panning = false;
    stageDrag.end();
    if (!_scene)
        return;
    restartRipple();
    setSceneTaps(true);
    if (_panLoop)
        _panLoop->setVolume(0);
}

void PanningGoldChallenge::restartRipple() {
    _ripple->gotoAndPlay(1);
}

bool PanningGoldChallenge::takesTaps() const {
    return !paused() && Voriri::state() == ChallengeState::PLAYING;
}

// Counts a tap only during play, on a nugget that has glinted and is not yet taken. Ounces are cut
// to a whole number once, and that number feeds the score, the total and the added time alike: 3
// ounces add 3 to each.
void PanningGoldChallenge::onNuggetDown(GoldNugget& nugget) {
    if (!takesTaps() || !nugget.pickable || nugget.collected)
        return;
    // Dropped before the nugget flies off, so further taps on it cannot score again.
    nugget.removeEventListenersOf(this);
    const int ounces = static_cast<int>(nugget.ounces);
    _score->boostScore(ounces, nugget.localToGlobal({0, 0}));
    (nugget.isMega() ? _collectMega : _collect)->play();
    if (nugget.isMega())
        _megaBanner->show();
    _totalOuncesCollected += ounces;
    Voriri::addTime(ounces);
    // These tests run on every pick, so award is called again for each nugget taken after a goal
    // is reached.
    if (_totalOuncesCollected >= GOAL_25_OUNCES)
        award(GOAL_25);
    if (_totalOuncesCollected >= GOAL_50_OUNCES)
        award(GOAL_50);
    if (nugget.isMega())
        ++_megaNuggetCount;
    if (_megaNuggetCount > 0)
        award(GOAL_MEGA);
    nugget.collect();
}

// Collecting only starts the nugget on its way; the fact is recorded when its complete event
// reaches onFactComplete.
void PanningGoldChallenge::onFactDown() {
    if (!takesTaps() || !_factoid->pickable || _factoid->collected)
        return;
    _factoid->collect();
}

void PanningGoldChallenge::onFactComplete(Event&) {
    findFact();
}

void PanningGoldChallenge::onDip(Event&) {
    // With 5 loads, dips at indices 0 to 3 move on by one, and the dip at index 4 deals a new set.
    if (_currentPan + 1 >= _panDunks.size()) {
        dealSet();
    } else {
        ++_currentPan;
        for (const auto& nugget : _panDunks[_currentPan]->nuggets)
            nugget->reset();
        placeLoad();
    }
    // The new load starts unwashed, so its nuggets must be panned out from zero. The load has
    // already changed when the dunk movement begins.
    _pannedCount = 0;
    restartRipple();
    _dunking = true;
    _dunk->play();
}

// Pausing lets go of a held pan, stops the loop and removes the grab listener; resuming reverses
// the last two but leaves the pan free, so the player must grip it again.
void PanningGoldChallenge::setPaused(bool paused) {
    AbstractChallenge::setPaused(paused);
    if (!_scene)
        return;
    if (paused) {
        // The base has let go of the stage; the pan held is dropped and its release does nothing.
        if (_panning)
            drop();
        if (_panLoop)
            _panLoop->stop();
        listenForGrab(false);
    } else {
        if (_panLoop)
            _panLoop->play();
        setSceneTaps(true);
        listenForGrab(true);
    }
}

void PanningGoldChallenge::backgroundTick(double deltaTime) {
    AbstractChallenge::backgroundTick(deltaTime);
    if (_panLoop)
        _panLoop->tick();
}

void PanningGoldChallenge::update(double deltaTime) {
    if (!_scene)
        return;
    // Rates are set per sixtieth of a second: a frame of 1/30 s gives k = 2 and so does two steps'
    // work.
    const double k = 60 * deltaTime;
    _ripples->tick(deltaTime);

    _vignette->setAlpha(VIGNETTE_ALPHA + VIGNETTE_PULSE * std::sin(_angle));
    _vignette->setScale(VIGNETTE_SCALE + VIGNETTE_SWELL * std::cos(_angle2));
    _angle += ANGLE_STEP * k;
    _angle2 += ANGLE2_STEP * k;

    tickPan(deltaTime, k);

    // Runs after tickPan, so washing done in this frame can already reveal a nugget. A nugget
    // glints once, because glint makes it pickable and this test then fails.
    for (const auto& nugget : _panDunks[_currentPan]->nuggets) {
        nugget->tick(deltaTime);
        if (!nugget->collected && !nugget->pickable && nugget->panCount < _pannedCount)
            glint(*nugget);
    }
    if (_factoid) {
        _factoid->tick(deltaTime);
        if (_factInPan && !_factoid->collected && !_factoid->pickable && _factoid->panCount < _pannedCount)
            glint(*_factoid);
    }

    // Stored after tickPan has measured its stroke; stored earlier, the distance moved would come
    // out as zero.
    _lastPanX = _pan->x();
    _lastPanY = _pan->y();
    // Guards the division when there is no time limit.
    if (Voriri::timeLimit() > 0)
        _challengeTimer->tick(Voriri::timeRemaining / Voriri::timeLimit());

    if (_phase == Phase::TimesUp && Voriri::state() == ChallengeState::TIMES_UP) {
        _payoffTime -= deltaTime;
        if (_payoffTime < 0) {
            // Set before closing, so the payoff branch cannot run a second time.
            _phase = Phase::Closed;
            _megaBanner->tick(deltaTime);
            // Last: closing may hand the run over and dispose this game.
            return close();
        }
    }
    _megaBanner->tick(deltaTime);
    _sparkles->tick(deltaTime);
    _meter->setWaterLevel(_pannedCount / PANNED_MAX);
    _meter->tick();
}

// Eases the pan and its layers towards the drag offset, or to the scene's origin when released,
// then measures the pan's own movement to drive sound and washing. Contents and water use their
// own easing shares, so they trail or lead the pan instead of moving rigidly with it.
void PanningGoldChallenge::tickPan(double deltaTime, double k) {
    platform::Point target{0, 0};
    if (_panning)
        target = {_scene->mouseX() - _grabX, _scene->mouseY() - _grabY};
    double scaleTarget = 1, underwaterTarget = 0, shadowTarget = 1;
    if (_dunking) {
        scaleTarget = DUNK_SCALE;
        underwaterTarget = 1;
        shadowTarget = DUNK_SHADOW_ALPHA;
        // The countdown is refilled only when it runs out, so another dip during a dunk does not
        // lengthen it.
        _dunkTime -= deltaTime;
        if (_dunkTime < 0) {
            _dunking = false;
            _dunkTime = DUNK_TIME;
        }
    }
    _panUnderwater->setAlpha(ease(_panUnderwater->alpha(), underwaterTarget, EASE, k));
    _panShadow->setAlpha(ease(_panShadow->alpha(), shadowTarget, EASE, k));
    _pan->setX(ease(_pan->x(), target.x, EASE, k));
    _pan->setY(ease(_pan->y(), target.y, EASE, k));
    _pan->setScale(ease(_pan->scaleX(), scaleTarget, EASE, k));
    _panUnderwater->setX(ease(_panUnderwater->x(), target.x, EASE, k));
    _panUnderwater->setY(ease(_panUnderwater->y(), target.y, EASE, k));
    for (auto* layer : {_panUnderwater.get(), _panShadow.get(), _panWater.get(), _panContents.get()})
        layer->setScale(ease(layer->scaleX(), scaleTarget, EASE, k));
    _panShadow->setX(SHADOW_FOLLOW * _pan->x());
    _panShadow->setY(SHADOW_FOLLOW * _pan->y());
    _panContents->setX(ease(_panContents->x(), target.x, CONTENTS_EASE, k));
    _panContents->setY(ease(_panContents->y(), target.y, CONTENTS_EASE, k));
    _panWater->setX(ease(_panWater->x(), target.x, WATER_EASE, k));
    _panWater->setY(ease(_panWater->y(), target.y, WATER_EASE, k));

    const double dx = _pan->x() - _lastPanX;
    const double dy = _pan->y() - _lastPanY;
    // Only sideways speed sets the loudness, on top of a fixed minimum while the pan is held.
    if (_panning && _panLoop)
        _panLoop->setVolume(std::abs(dx) / PAN_VOLUME_STEP + PAN_VOLUME_MIN);

    // The water shrinks and fades as washing goes on: with a maximum of 100, a count of 25 aims at
    // 0.75. Past the dry mark the aim drops straight to 0.
    const double waterTarget = _pannedCount > PANNED_DRY ? 0 : (PANNED_MAX - _pannedCount) / PANNED_MAX;
    // Only a stroke right or down washes: the larger of the two moves, signs kept.
    if (std::max(dx, dy) > STROKE_STEP) {
        // Progress grows with time spent in strokes, not with their length: about 60 per second,
        // capped at the maximum. The pan need not be held, so easing back right or down after a
        // release counts too.
        _pannedCount = std::min(PANNED_MAX, _pannedCount + k);
        if (_ripple->currentFrame() == _ripple->totalFrames())
            _ripple->gotoAndPlay(1);
    }
    _ripple->setScale(ease(_ripple->scaleX(), waterTarget, EASE, k));
    _ripple->setAlpha(ease(_ripple->alpha(), waterTarget, EASE, k));
}

// Marks a washed-out nugget with a sparkle and a sound, and opens it to taps.
void PanningGoldChallenge::glint(GoldNugget& nugget) {
    _sparkles->emittSparkle({nugget.x(), nugget.y()});
    // The sparkle lies over the nugget: it must not take the tap meant for it.
    for (const auto& sparkle : _sparkles->running()) {
        sparkle->setMouseEnabled(false);
        sparkle->setMouseChildren(false);
    }
    nugget.pickable = true;
    // The random index is held to the last sound, so a draw that rounds up to the count cannot
    // read past the array.
    if (nugget.isMega())
        _nuggetMega->play();
    else
        _nuggetSounds[static_cast<std::size_t>(std::min(
                          static_cast<int>(platform::Random::next() * NUGGET_SOUNDS), NUGGET_SOUNDS - 1))]
            ->play();
}

// Ends play once; the phase test turns away later calls. The grab listener goes before drop, which
// makes the scene take the mouse again, so no new drag can start from that.
void PanningGoldChallenge::onTimerComplete(Event& event) {
    // A run on broken art ended on its first tick of play, which the clock still runs past.
    if (artBroken() || _phase != Phase::Playing)
        return;
    _challengeTimer->setTimesUp(true);
    _phase = Phase::TimesUp;
    Voriri::setState(ChallengeState::TIMES_UP);
    listenForGrab(false);
    Voriri::setChallengeResult(ChallengeResult(_totalOuncesCollected, UNIT, true));
    drop();
    AbstractChallenge::onTimerComplete(event);
}

// Saves this turn's total beside the best: a stored 40 and a total of 31 save score 31 and best
// 40. Without usable art nothing is saved, and the base still closes.
void PanningGoldChallenge::close() {
    if (!artBroken() && _scene) {
        // The best is the one stored before this turn when it is higher; a best that is no number
        // counts as none.
        const double stored = BestScore::read(_scoreData.get(BestScore::FIELD));
        const int best = std::max(_totalOuncesCollected, static_cast<int>(stored));
        if (auto* user = App::user())
            user->saveChallengeData(ID, platform::Value::object({{SCORE_FIELD, _totalOuncesCollected},
                                                                 {BestScore::FIELD, best}}));
    }
    AbstractChallenge::close();
}

// Detaches listeners before the base disposes, and runs only once. The null tests cover a game
// whose scene was not built or whose fact was already found.
void PanningGoldChallenge::dispose() {
    if (disposed())
        return;
    listenForGrab(false);
    forgetNuggets();
    if (_factoid) {
        _factoid->removeEventListenersOf(this);
        _factoid->removeEventListener(Event::COMPLETE, this, &PanningGoldChallenge::onFactComplete);
    }
    if (_meter) {
        _meter->removeEventListener(Event::CHANGE, this, &PanningGoldChallenge::onDip);
        _meter->dispose();
    }
    if (_megaBanner)
        _megaBanner->dispose();
    _panning = false;
    AbstractChallenge::dispose();
}

} // namespace game
