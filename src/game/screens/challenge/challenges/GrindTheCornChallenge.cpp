/*
 * Runs the corn game as two alternating modes on one scene: kernels are swiped off the cob, then
 * ground in the bowl by dragging the pestle. update() drives it: it measures the swipe, moves the
 * stone, lets sheared kernels fall, and changes mode when the last kernel is gone or the bowl has
 * had its grinds. The bowl's height, the meal's height and the kernels' size are all worked out
 * from _grindCount. When time runs out the phase goes from Playing through Ending and Payoff to
 * Closed, and the result is fixed at the first of these changes.
 */
#include "game/screens/challenge/challenges/GrindTheCornChallenge.h"

#include "framework/app/App.h"
#include "framework/display/BitmapShape.h"
#include "framework/media/AudioSWF.h"
#include "framework/media/BasicSound.h"
#include "framework/util/Randomizer.h"
#include "game/audio/AmbientSound.h"
#include "game/audio/SFX.h"
#include "game/audio/SoundFX.h"
#include "game/screens/challenge/ChallengeResult.h"
#include "game/screens/challenge/ChallengeState.h"
#include "game/screens/challenge/Voriri.h"
#include "game/screens/challenge/challenges/Challenges.h"
#include "game/screens/challenge/challenges/fx/ParticleEmitter.h"
#include "game/screens/challenge/challenges/fx/SmokeParticle.h"
#include "game/screens/challenge/challenges/grindTheCorn/CornKernal.h"
#include "game/screens/challenge/challenges/grindTheCorn/CornKernalEvent.h"
#include "game/screens/challenge/challenges/grindTheCorn/GrindCornScenePan.h"
#include "game/screens/challenge/challenges/grindTheCorn/GrindTheCornMode.h"
#include "game/screens/challenge/challenges/grindTheCorn/GrindTheCornPayoff.h"
#include "game/screens/challenge/challenges/ui/ChallengeScoreboard.h"
#include "game/screens/challenge/challenges/ui/ChallengeTimer.h"
#include "game/screens/challenge/challenges/ui/ClickableFactoid.h"
#include "game/screens/challenge/challenges/ui/ScreenArea.h"
#include "game/screens/challenge/challenges/ui/UIArt.h"
#include "platform/art/ArtContract.h"
#include "platform/core/Random.h"
#include "platform/display/MovieClip.h"
#include "platform/events/MouseEvent.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace game {

using framework::App;
using framework::Randomizer;
using platform::Event;
using platform::MouseEvent;
using platform::MovieClip;

namespace {

constexpr const char* LIB_FILE = "challenges/GrindTheCorn";
constexpr const char* AMBIENCE = "ambience";
constexpr const char* THEME = "theme";
constexpr const char* GRIND = "grind";
constexpr const char* TRANSITION_DOWN = "transition.down";
constexpr const char* TRANSITION_UP = "transition.up";
constexpr const char* GRAB = "grab";
constexpr const char* COB = "scene/cob";
constexpr const char* BOWL_PLACES = "scene/game/kernals/kernals";
constexpr const char* BOWL_LOOKS = "corn_particles";

// A random index below the count: a draw of 0.99 with a count of 5 gives 4.95, cut to 4. The upper
// bound guards against a product that rounds up to the count itself. For a count of 0 it gives 0,
// which is no valid index, so the list must not be empty; the contract asks for at least one look
// for this reason.
int randomIndex(std::size_t count) {
    const auto index = static_cast<std::size_t>(platform::Random::next() * static_cast<double>(count));
    return static_cast<int>(std::min(index, count - 1));
}

} // namespace

const ChallengeInfo& GrindTheCornChallenge::challengeInfo() {
    const ChallengeInfo* info = Challenges::getChallengeInfoByID(ID);
    if (!info)
        throw std::logic_error(std::string("no challenge record for ") + ID);
    return *info;
}

const platform::ArtContract& GrindTheCornChallenge::artContract() {
    static const platform::ArtContract contract = [] {
        platform::ArtContract c;
        c.labels("scene", {GrindTheCornMode::SHEARING, GrindTheCornMode::GRINDING});
        // The scene's blur only has to be there; its kind does not matter.
        c.child("scene/blur");
        for (const char* path :
             {"scene/game", "scene/teepees_front", "scene/cob/cob", "scene/game/meal/meal",
              "scene/game/pestle", "scene/game/pestle_shadow", "scene/teepees_front/smoke", "smoke_particles",
              "scoreboard_icon", "smoke_particles_payoff", "flame_particles"})
            c.clip(path);
        c.minFrames("scene/teepees_front/factoid", 2);
        // The pools: kernels on the cob, places in the bowl and looks of a kernel lying there.
        c.clip(COB).minChildren(COB, MIN_COB_CHILDREN);
        c.clip(BOWL_PLACES).minChildren(BOWL_PLACES, MIN_BOWL_PLACES);
        c.clip(BOWL_LOOKS).minChildren(BOWL_LOOKS, 1);
        c.labels("payoff", {GrindTheCornPayoff::LABEL_EXPRESS});
        c.labels("payoff/woman", {GrindTheCornPayoff::LABEL_START, GrindTheCornPayoff::LABEL_HAPPY,
                                  GrindTheCornPayoff::LABEL_SAD});
        c.minFrames("payoff/woman/tray", GrindTheCornPayoff::TRAY_FAIL_FRAME);
        c.labels("payoff/woman/head",
                 {GrindTheCornPayoff::LABEL_START_HAPPY, GrindTheCornPayoff::LABEL_START_SAD,
                  GrindTheCornPayoff::LABEL_HAPPY, GrindTheCornPayoff::LABEL_SAD});
        for (const char* path :
             {"payoff/woman/head/eye_left/pupil/pupil", "payoff/woman/head/eye_right/pupil/pupil",
              "payoff/fire/fire/smoke", "payoff/fire/fire/fire", "payoff/fire/fire/fire_glow/glow"})
            c.clip(path);
        return c;
    }();
    return contract;
}

// Sets the shared time limit as soon as the game is constructed, and lists the art and sounds
// under the ids by which build() fetches them.
GrindTheCornChallenge::GrindTheCornChallenge() : AbstractChallenge(ID, NAME, UNIT) {
    Voriri::setTimeLimit(TIME_LIMIT);
    addArt(LIB_FILE);
    addLoop(AMBIENCE, "challenges/Ambience_Desert");
    addLoop(THEME, "challenges/GrindCorn_Theme");
    addLoop(GRIND, "challenges/PanGold_PanLoop");
    // The files are numbered from 1 and the ids from 0, so the first id gets CornPop1. The scrubs
    // below have a fixed 0 in their names, which fits up to nine of them.
    for (int i = 0; i < POP_COUNT; ++i)
        addSound(POP_IDS[i], "challenges/GrindCorn_CornPop" + std::to_string(i + 1) + ".mp3");
    for (int i = 0; i < SCRUB_COUNT; ++i)
        addSound(SCRUB_IDS[i], "challenges/GrindCorn_Scrub0" + std::to_string(i + 1) + ".mp3");
    addSound(TRANSITION_DOWN, "challenges/GrindCorn_TransitionDown.mp3");
    addSound(TRANSITION_UP, "challenges/GrindCorn_TransitionUp.mp3");
    addSound(GRAB, "challenges/GrindCorn_Grab.mp3");
}

// Covers a game destroyed without dispose(). After a dispose() the same clean-up runs a second
// time, so whatever is added to stopListening() must bear repeating.
GrindTheCornChallenge::~GrindTheCornChallenge() {
    stopListening();
}

void GrindTheCornChallenge::build() {
    useAmbience(AMBIENCE);
    // The sounds must be fetched before the scene is built: buildScene() enters the shearing mode,
    // which plays _transitionUp without a null test.
    _grindLoop = loop(GRIND);
    _theme = loop(THEME);
    for (int i = 0; i < POP_COUNT; ++i)
        _pops[i] = sound(POP_IDS[i]);
    for (int i = 0; i < SCRUB_COUNT; ++i)
        _scrubs[i] = sound(SCRUB_IDS[i]);
    _transitionDown = sound(TRANSITION_DOWN);
    _transitionUp = sound(TRANSITION_UP);
    _grab = sound(GRAB);
    if (auto lib = acceptArt())
        buildScene(lib);
    AbstractChallenge::build();
}

void GrindTheCornChallenge::buildScene(const std::shared_ptr<MovieClip>& lib) {
    _scene = lib->findAs<MovieClip>("scene");
    _panScene = std::make_unique<GrindCornScenePan>(_scene);
    _panScene->addEventListener(Event::COMPLETE, this, &GrindTheCornChallenge::onPanSceneComplete);

    _game = _scene->findAs<MovieClip>("game");
    _cob = _scene->findAs<MovieClip>("cob");
    _bowlLayer = _game->findAs<MovieClip>("kernals/kernals");
    _meal = _game->findAs<MovieClip>("meal/meal");
    _pestle = _game->findAs<MovieClip>("pestle");
    _pestleShadow = _game->findAs<MovieClip>("pestle_shadow");
    auto teepees = _scene->findAs<MovieClip>("teepees_front");

    _smoke = std::make_unique<ParticleEmitter>(lib->findAs<MovieClip>("smoke_particles"), SMOKE_PARTICLES,
                                               SMOKE_INTERVAL);
    _smoke->container = teepees->findAs<MovieClip>("smoke");
    _smoke->container->removeChildren();
    for (const auto& look : _smoke->bitmaps) {
        auto puff = std::make_shared<SmokeParticle>(look);
        puff->distance = SMOKE_DISTANCE;
        _smoke->addParticle(puff);
    }

    // The places come first, because buildBowlKernals() makes one kernel for each of them.
    setupBowlKernalPositions();
    buildBowlKernals(*lib->findAs<MovieClip>(BOWL_LOOKS));

    _challengeTimer =
        std::make_shared<ChallengeTimer>(UIArt::clip(uiLib.get(), "time_bar_assets", NAME),
                                         UIArt::clip(uiLib.get(), "finish_banner", NAME), TIME_LIMIT);
    _score = std::make_shared<ChallengeScoreboard>(uiLib, lib->findAs<MovieClip>("scoreboard_icon"),
                                                   ChallengeScoreboard::DISPLAY_MODE_BASIC);
    _score->setY(SCOREBOARD_Y);

    ClickableFactoid::create(teepees->findAs<MovieClip>("factoid"), ID);

    _payoff = std::make_shared<GrindTheCornPayoff>(lib->findAs<MovieClip>("payoff"),
                                                   lib->findAs<MovieClip>("smoke_particles_payoff"),
                                                   lib->findAs<MovieClip>("flame_particles"));
    _payoff->pupilRect = {PUPIL_X, PUPIL_Y, PUPIL_WIDTH, PUPIL_HEIGHT};

    // The payoff takes the scene's place on the display list later, so both get the same origin.
    for (platform::DisplayObject* layer : {static_cast<platform::DisplayObject*>(_scene.get()),
                                           static_cast<platform::DisplayObject*>(_payoff.get())}) {
        layer->setX(ScreenArea::designLeft());
        layer->setY(ScreenArea::designTop());
    }

    // The cob is built before the mode is set, since entering the shearing mode resets the kernels
    // found in _kernals.
    buildCob();
    setMode(GrindTheCornMode::SHEARING);

    addChild(_scene);
    addChild(_score);
    addChild(_challengeTimer);

    // One still step, so the scene shows what the first tick of play would show.
    update(0);
}

// Wraps each sprite on the cob as a kernel that can be sheared. The child named cob is left out,
// as are children that are no sprites. The count holds the kernels still on the cob and falls with
// each one sheared.
void GrindTheCornChallenge::buildCob() {
    const auto children = _cob->children();
    for (const auto& child : children) {
        auto view = std::dynamic_pointer_cast<platform::Sprite>(child);
        if (!view || view->name() == "cob")
            continue;
        auto kernal = std::make_shared<CornKernal>(view);
        view->setVisible(true);
        view->setRotation(0);
        kernal->rotSpeed = Randomizer::getRandom(-KERNAL_SPIN, KERNAL_SPIN);
        kernal->addEventListener(CornKernalEvent::CORN_SHEARED, this, &GrindTheCornChallenge::onCornSheared);
        _kernals.push_back(kernal);
    }
    _kernalCount = static_cast<int>(_kernals.size());
}

// Makes a bare cob whole again. Positions are not touched here: tickFallingKernals() has already
// put each fallen kernel back in its place, still hidden. The distances must go back to zero, or
// the next fall would be undone by too much, and the listener is added again because shearing took
// it off.
void GrindTheCornChallenge::resetCob() {
    _fallingKernals.clear();
    _kernalsToKill.clear();
    for (const auto& kernal : _kernals) {
        kernal->view->setMouseEnabled(true);
        kernal->view->setVisible(true);
        kernal->xSpeed = 0;
        kernal->ySpeed = 0;
        kernal->view->setRotation(0);
        kernal->rotSpeed = Randomizer::getRandom(-KERNAL_SPIN, KERNAL_SPIN);
        kernal->xDistance = 0;
        kernal->yDistance = 0;
        kernal->addEventListener(CornKernalEvent::CORN_SHEARED, this, &GrindTheCornChallenge::onCornSheared);
    }
    _kernalCount = static_cast<int>(_kernals.size());
}

// Notes where the art's markers lie. This has to happen before the first placeBowlKernals(), which
// empties the layer and the markers with it.
void GrindTheCornChallenge::setupBowlKernalPositions() {
    for (const auto& marker : _bowlLayer->children())
        _bowlKernalPositions.push_back({marker->x(), marker->y()});
}

// Makes as many kernels as there are places, each with a look drawn by chance, so the pool can
// fill the fullest bowl.
void GrindTheCornChallenge::buildBowlKernals(const MovieClip& looks) {
    const double scale = ScreenArea::scale();
    for (std::size_t i = 0; i < _bowlKernalPositions.size(); ++i) {
        const auto& look = looks.getChildAt(static_cast<std::size_t>(randomIndex(looks.numChildren())));
        look->setX(0);
        look->setY(0);
        _bowlKernalPool.push_back(
            std::make_shared<framework::BitmapShape>(look.get(), std::nullopt, scale, scale, 0, false));
    }
}

void GrindTheCornChallenge::placeBowlKernals() {
    _bowlLayer->removeChildren();
    const double places = static_cast<double>(_bowlKernalPositions.size());
    // Between half the places and just under all of them: with 20 places a draw of 0 gives 10 and
    // a draw of 0.99 gives 19.
    const int count = static_cast<int>(platform::Random::next() * places / 2 + places / 2);
    std::vector<platform::Point> used;
    for (int i = 0; i < count && !_bowlKernalPool.empty() && !_bowlKernalPositions.empty(); ++i) {
        Randomizer::shuffleArrayInPlace(_bowlKernalPositions);
        Randomizer::shuffleArrayInPlace(_bowlKernalPool);
        auto kernal = _bowlKernalPool.front();
        _bowlKernalPool.erase(_bowlKernalPool.begin());
        const platform::Point place = _bowlKernalPositions.front();
        // A place is taken out once used, so no two kernels of one bowl share it.
        _bowlKernalPositions.erase(_bowlKernalPositions.begin());
        kernal->setX(place.x);
        kernal->setY(place.y);
        _bowlLayer->addChild(kernal);
        _activeBowlKernals.push_back(kernal);
        used.push_back(place);
    }
    // The places go back at once for the next bowl, while the kernels stay out of the pool until
    // clearBowl() returns them.
    _bowlKernalPositions.insert(_bowlKernalPositions.end(), used.begin(), used.end());
}

void GrindTheCornChallenge::clearBowl() {
    for (const auto& kernal : _activeBowlKernals) {
        // tickPestle() has shrunk the kernel by now, so it goes back to the pool at full size.
        kernal->setScale(1);
        _bowlLayer->removeChild(kernal.get());
        _bowlKernalPool.push_back(kernal);
    }
    _activeBowlKernals.clear();
}

// Changes the mode and starts the pan towards it; asking for the current mode does nothing. The
// pestle can't be grabbed right away: onPanSceneComplete() allows that when the pan to the bowl
// has ended.
void GrindTheCornChallenge::setMode(const std::string& mode) {
    if (mode == _mode)
        return;
    _mode = mode;
    _panScene->setMode(mode);
    if (mode == GrindTheCornMode::SHEARING) {
        _transitionUp->play();
        // The first call comes from buildScene() with no grinds done, so only a bowl that was
        // really ground scores a point.
        if (_grindCount > 0) {
            const platform::Point start =
                _scene->localToGlobal({ScreenArea::width() / 2, ScreenArea::height() / 2});
            _score->boostScore(1, start);
            if (auto collect = App::sfx().getSFX(SFX::COLLECT))
                collect->play();
        }
        resetCob();
        listenToPestle(false);
        dropPestle();
        clearBowl();
    } else if (mode == GrindTheCornMode::GRINDING) {
        // The count goes back to zero here and not on leaving the bowl, so the meal keeps its
        // height while the scene pans away.
        _grindCount = 0;
        placeBowlKernals();
        _transitionDown->play();
    }
}

void GrindTheCornChallenge::open() {
    if (_theme) {
        _theme->sound()->setVolume(THEME_OPEN_VOLUME);
        _theme->play();
    }
    AbstractChallenge::open();
}

void GrindTheCornChallenge::setPaused(bool paused) {
    AbstractChallenge::setPaused(paused);
    if (paused) {
        // No pointer reaches a paused game: the stone is let go rather than held on.
        if (_drggingPestle)
            dropPestle();
        if (_theme) {
            // The volume is noted before it is lowered, so that resuming brings back the level the
            // theme had.
            _targetThemeVol = _theme->sound()->volume();
            _theme->setVolume(THEME_PAUSED_VOLUME);
        }
        if (_grindLoop)
            _grindLoop->stop();
    } else {
        // The grinding loop runs on silently during play. dropPestle() sets its volume to 0 and
        // tickPestle() raises it while the stone is dragged, so starting it here makes no noise by
        // itself.
        if (_grindLoop)
            _grindLoop->play();
        if (_theme)
            _theme->setVolume(_targetThemeVol);
    }
}

void GrindTheCornChallenge::backgroundTick(double deltaTime) {
    AbstractChallenge::backgroundTick(deltaTime);
    if (_grindLoop)
        _grindLoop->tick();
    if (_theme)
        _theme->tick();
}

// Takes a kernel off the cob and hands it to tickFallingKernals(). While the game is paused or not
// playing the kernel is left as it was, with its listener, so it can still be sheared later.
void GrindTheCornChallenge::onCornSheared(CornKernalEvent& event) {
    if (paused() || Voriri::state() != ChallengeState::PLAYING)
        return;
    const auto kernal = event.kernal;
    --_kernalCount;
    kernal->view->setMouseEnabled(false);
    // Moved to the top, so that it falls in front of the kernels still on the cob.
    _cob->setChildIndex(kernal->view.get(), _cob->numChildren() - 1);
    // The kernel flies off the way the swipe went, and faster for a faster swipe; the speed is the
    // one measured in the last update().
    kernal->xSpeed = _shearSpeed * KERNAL_KICK;
    kernal->removeEventListener(CornKernalEvent::CORN_SHEARED, this, &GrindTheCornChallenge::onCornSheared);
    _fallingKernals.push_back(kernal);
    playPop(kernal->view->width());
}

// Plays one pop picked by chance, or nothing if that one is still sounding. Wider kernels can pop
// louder, and the lower limit keeps a small draw audible.
void GrindTheCornChallenge::playPop(double kernalWidth) {
    const auto& pop = _pops[static_cast<std::size_t>(randomIndex(POP_COUNT))];
    if (pop->isPlaying())
        return;
    pop->setVolume(std::max(POP_MIN_VOLUME, platform::Random::next() * kernalWidth / POP_WIDTH_VOLUME));
    pop->play();
}

void GrindTheCornChallenge::playScrub() {
    const auto& scrub = _scrubs[static_cast<std::size_t>(randomIndex(SCRUB_COUNT))];
    // The volume is drawn anew only for a scrub at rest, so one that is sounding doesn't jump in
    // loudness.
    if (!scrub->isPlaying())
        scrub->setVolume(Randomizer::getRandom(SCRUB_MIN_VOLUME, SCRUB_MAX_VOLUME));
    scrub->play();
}

void GrindTheCornChallenge::listenToPestle(bool listen) {
    if (!_pestle)
        return;
    if (listen)
        _pestle->addEventListener(MouseEvent::MOUSE_DOWN, this, &GrindTheCornChallenge::grabPestle);
    else
        _pestle->removeEventListener(MouseEvent::MOUSE_DOWN, this, &GrindTheCornChallenge::grabPestle);
}

void GrindTheCornChallenge::grabPestle(MouseEvent&) {
    if (paused())
        return;
    _grab->play();
    // The release is heard anywhere on the stage: the pointer may leave the stone.
    stageDrag.begin(stage(), nullptr, [this](MouseEvent&) { dropPestle(); });
    // The grab point is kept in the game clip's coordinates, so the stone follows the distance
    // dragged from there and doesn't jump to the pointer.
    _grabX = _game->mouseX();
    _drggingPestle = true;
}

// Ends the drag and mutes the grinding loop. The stone isn't moved here: tickPestle() lets it
// glide back to rest. It is also called with no drag under way, as on entering the shearing mode.
void GrindTheCornChallenge::dropPestle() {
    stageDrag.end();
    _drggingPestle = false;
    if (_grindLoop)
        _grindLoop->setVolume(0);
}

// Does what has to wait for the end of the pan: bowl and meal go back to their first frame after
// the pan to the cob, and the stone can be grabbed after the pan to the bowl.
void GrindTheCornChallenge::onPanSceneComplete(Event&) {
    if (_mode == GrindTheCornMode::SHEARING) {
        _bowlLayer->gotoAndStop(1);
        _meal->gotoAndStop(1);
    } else if (_mode == GrindTheCornMode::GRINDING) {
        listenToPestle(true);
    }
}

void GrindTheCornChallenge::update(double deltaTime) {
    // Speeds of falling kernels are per 1/60 second, and k is the number of such units in this
    // tick: 1 at 60 frames a second, 2 at 30.
    const double k = 60 * deltaTime;

    _panScene->tick(deltaTime);

    const double sceneX = _scene->mouseX();
    // The swipe's speed is the pointer's way since the last update: from 300 to 312 gives 12, and
    // a move to the left gives a negative number.
    _shearSpeed = sceneX - _lastX;
    _lastX = sceneX;
    tickPestle();

    // An exact match is enough, as tickPestle() adds one grind at most and has just run. The mode
    // changes inside, so the same bowl can't count again although _grindCount keeps its value.
    if (_grindCount == GRINDS_PER_BOWL && _mode == GrindTheCornMode::GRINDING) {
        Voriri::addTime(BOWL_BONUS_SECONDS);
        setMode(GrindTheCornMode::SHEARING);
        ++_groundCornCount;
        // Tested after each bowl only; a goal held already is left alone.
        if (_groundCornCount >= 1)
            award(GOAL_1);
        if (_groundCornCount >= GOAL_2_BOWLS)
            award(GOAL_2);
        if (_groundCornCount >= GOAL_3_BOWLS)
            award(GOAL_3);
    }

    tickFallingKernals(k);

    _smoke->active = true;
    _smoke->tick(deltaTime);

    // The bar gets the share of time left; without a limit there is nothing to divide by.
    if (Voriri::timeLimit() > 0)
        _challengeTimer->tick(Voriri::timeRemaining / Voriri::timeLimit());

    // Kept last, because the end of the payoff closes the game and may dispose of it.
    tickEnd(deltaTime);
}
// Moves the stone a fixed share of the way to its target in each update and derives the rest from
// that motion: grinds, sound, drift and shrinking. With no drag the target is the rest pose at
// zero, so a stone let go slides back, and its larger steps still count as grinds.
void GrindTheCornChallenge::tickPestle() {
    double targetX = 0, targetY = 0, targetRotation = 0;
    if (_drggingPestle) {
        const double dx = std::clamp(_game->mouseX() - _grabX, -PESTLE_RANGE, PESTLE_RANGE);
        targetX = dx;
        // The stone is lowest at the grab point and rises towards both sides, as a smaller y is
        // higher on the screen.
        targetY = PESTLE_LOW_Y - PESTLE_LIFT * std::abs(dx);
        // The tilt follows where the stone is now, not where the pointer wants it.
        targetRotation = PESTLE_TILT * _pestle->x();
    }
    // Only while grinding: after a bowl the stone's way back may still raise _grindCount, which
    // must not shift the bowl.
    if (_mode == GrindTheCornMode::GRINDING)
        _bowlLayer->setY(BOWL_LAYER_LOW_Y +
                         static_cast<double>(_grindCount) / GRINDS_PER_BOWL * BOWL_LAYER_RISE);

    if (_mode == GrindTheCornMode::SHEARING) {
        // Each change of the swipe's direction scrubs; the first swipe counts as one if it goes right.
        const bool turned = (_shearSpeed < 0 && _posDir) || (_shearSpeed > 0 && !_posDir);
        if (turned) {
            _posDir = _shearSpeed > 0;
            playScrub();
        }
    }

    _pestle->setX(_pestle->x() + (targetX - _pestle->x()) * PESTLE_EASE);
    _pestle->setY(_pestle->y() + (targetY - _pestle->y()) * PESTLE_EASE);
    _pestle->setRotation(_pestle->rotation() + (targetRotation - _pestle->rotation()) * PESTLE_EASE);
    _pestleShadow->setX(_pestle->x() * SHADOW_OFFSET);
    _pestleShadow->setY(_pestle->y() * SHADOW_OFFSET);
    _pestleShadow->setRotation(SHADOW_TILT * _pestle->x());
    _pestleShadow->setAlpha(_pestleShadow->alpha() + (1 - _pestleShadow->alpha()) * SHADOW_EASE);

    // The way the stone itself went in this update. A pointer held still lets it shrink towards
    // zero, so holding without moving neither sounds nor grinds.
    const double step = _pestle->x() - _lastPestleX;
    if (_drggingPestle)
        _grindLoop->setVolume(std::abs(step) / GRIND_VOLUME_STEP);
    // Bowl and meal drift by a share of each step. The steps add up to the stone's position, so
    // the drift is undone when the stone comes back.
    _bowlLayer->setX(_bowlLayer->x() + step * BOWL_LAYER_DRIFT);
    _meal->setX(_meal->x() + step * MEAL_DRIFT);
    _lastPestleX = _pestle->x();
    if (std::abs(step) > GRIND_STEP)
        ++_grindCount;

    // From 1 with no grinds down to 0 at the full count; half the grinds give 0.5. It can't turn
    // negative on a kernel, because clearBowl() empties the list once the bowl is done.
    const double kernalScale = static_cast<double>(GRINDS_PER_BOWL - _grindCount) / GRINDS_PER_BOWL;
    for (const auto& kernal : _activeBowlKernals)
        kernal->setScale(kernalScale);
    _meal->setY(-(static_cast<double>(_grindCount) / GRINDS_PER_BOWL) * MEAL_RISE);
}

// Moves the sheared kernels and retires those that have left the view. When none is left on the
// cob or in the air, it starts the grinding.
void GrindTheCornChallenge::tickFallingKernals(double k) {
    _kernalsToKill.clear();
    const double gone = KERNAL_GONE * ScreenArea::height();
    for (const auto& kernal : _fallingKernals) {
        kernal->ySpeed += _gravity * k;
        const double dx = kernal->xSpeed * k;
        const double dy = kernal->ySpeed * k;
        auto& view = *kernal->view;
        view.setX(view.x() + dx);
        view.setY(view.y() + dy);
        view.setRotation(view.rotation() + kernal->rotSpeed * k);
        kernal->xDistance += dx;
        kernal->yDistance += dy;
        // Taking off the summed distances returns the kernel to its place on the cob, hidden until
        // resetCob() shows it. It is only noted for removal here, as erasing from the list during
        // the loop would break the loop.
        if (view.y() > gone) {
            view.setX(view.x() - kernal->xDistance);
            view.setY(view.y() - kernal->yDistance);
            view.setVisible(false);
            _kernalsToKill.push_back(kernal);
        }
    }
    const auto toKill = _kernalsToKill;
    for (const auto& kernal : toKill) {
        std::erase(_fallingKernals, kernal);
        // Both tests are needed: the count reaches zero when the last kernel is sheared, but the
        // scene waits until that kernel has fallen out of view.
        if (_kernalCount == 0 && _fallingKernals.empty())
            setMode(GrindTheCornMode::GRINDING);
    }
}

void GrindTheCornChallenge::tickEnd(double deltaTime) {
    // The wait is counted in updates, and the payoff opens on the first one that takes the timer
    // below zero. A missing result shows the failing view.
    if (_phase == Phase::Ending && --_waitTimer < 0) {
        _phase = Phase::Payoff;
        // The view follows the result of the time-out, not a bowl finished since.
        const auto& result = Voriri::challengeResult();
        _payoff->setState(result && result->passed ? GrindTheCornPayoff::STATE_PASS
                                                   : GrindTheCornPayoff::STATE_FAIL);
        _payoff->addEventListener(Event::COMPLETE, this, &GrindTheCornChallenge::onPayoffComplete);
        // The payoff replaces scene, scoreboard and timer, which stay alive as members and are
        // still ticked by update().
        removeChildren();
        addChild(_payoff);
        _payoff->open();
    }
    if (_phase == Phase::Payoff)
        _payoff->tick(deltaTime);
}

void GrindTheCornChallenge::onPayoffComplete(Event&) {
    _payoff->removeEventListener(Event::COMPLETE, this, &GrindTheCornChallenge::onPayoffComplete);
    _phase = Phase::Closed;
    // Last: closing may hand the run over and dispose this game.
    close();
}

void GrindTheCornChallenge::onTimerComplete(Event&) {
    // A run on broken art ended on its first tick of play, which the clock still runs past.
    if (artBroken() || _phase != Phase::Playing)
        return;
    _challengeTimer->setTimesUp(true);
    _drggingPestle = false;
    _panScene->stop();
    stageDrag.end();
    listenToPestle(false);

    _phase = Phase::Ending;
    // One bowl is enough to pass. The phase has left Playing already, so a second time-out is
    // turned away at the top.
    finish(ChallengeResult(_groundCornCount, UNIT, _groundCornCount >= 1));
    if (_theme)
        _theme->setVolume(THEME_END_VOLUME);
    if (_grindLoop)
        _grindLoop->stop();
}

// Takes this game off all it listens to. A game without accepted art has no kernels, pan or
// payoff, hence the null tests; listenToPestle() makes its own.
void GrindTheCornChallenge::stopListening() {
    listenToPestle(false);
    for (const auto& kernal : _kernals) {
        kernal->removeEventListener(CornKernalEvent::CORN_SHEARED, this,
                                    &GrindTheCornChallenge::onCornSheared);
        kernal->dispose();
    }
    if (_panScene)
        _panScene->removeEventListener(Event::COMPLETE, this, &GrindTheCornChallenge::onPanSceneComplete);
    if (_payoff)
        _payoff->removeEventListener(Event::COMPLETE, this, &GrindTheCornChallenge::onPayoffComplete);
}

void GrindTheCornChallenge::dispose() {
    if (disposed())
        return;
    stopListening();
    AbstractChallenge::dispose();
}

} // namespace game
