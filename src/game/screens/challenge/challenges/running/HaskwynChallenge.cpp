/*
 * Runs a night ride in which rung bells score and the first obstacle hit leads to the end. init
 * registers the art and sounds that build later fetches by the same keys, and open puts the ride
 * at its standing start. From then on update drives the gait, the jump's end, the wall, the marked
 * bell and the lights, while collision handlers change the score and the phase. The phase is the
 * shared gate: once it is Ended, update and the collision handlers return at once. Timelines for
 * the ring and the wood break report back through listeners, which must be removed before the game
 * goes.
 */
#include "game/screens/challenge/challenges/running/HaskwynChallenge.h"

#include "framework/display/Timeline.h"
#include "framework/media/AudioSWF.h"
#include "framework/media/BasicSound.h"
#include "game/audio/AmbientSound.h"
#include "game/screens/challenge/ChallengeResult.h"
#include "game/screens/challenge/Voriri.h"
#include "game/screens/challenge/challenges/running/Runner.h"
#include "game/screens/challenge/challenges/ui/ChallengeScoreboard.h"
#include "game/screens/challenge/challenges/ui/ScreenArea.h"
#include "platform/art/ArtContract.h"
#include "platform/core/Random.h"
#include "platform/display/MovieClip.h"

#include <algorithm>
#include <cmath>

namespace game {

using platform::DisplayObject;
using platform::MovieClip;

namespace {

constexpr const char* AMBIENT = "ambient";
constexpr const char* GALLOP = "gallop";
constexpr const char* CRASH = "crash";
constexpr const char* JUMP_LAND = "jump_land";
constexpr const char* RING_BELL = "ring_bell";
constexpr const char* JUMPS[] = {"jump1", "jump2", "jump3"};
constexpr const char* RIDER = "haskwyn";
constexpr const char* BELL_BODY = "bellBody";
constexpr const char* STONE_WALL = "stoneWall";
constexpr const char* LAYERS[] = {"clouds",     "backTrees",  "homes",    "midGround",
                                  "foreground", "objectives", "obstacles"};

// Not clamped: t above 1 runs past max. With the densities below, 40 bells give t = 2 and 0.05 + 2
// × 0.04 = 0.13.
double lerp(double t, double min, double max) {
    return min + t * (max - min);
}

} // namespace

const platform::ArtContract& HaskwynChallenge::artContract() {
    // Built once, on the first call, and shared by every later one. buildScene uses the named
    // clips without null checks, so a clip it newly relies on should be required here too.
    static const platform::ArtContract contract = [] {
        platform::ArtContract c;
        for (const char* tile : {"groundTile", "skyTile", "backgroundTile"})
            c.child(tile);
        for (const char* layer : LAYERS)
            c.minChildren(layer, 1);
        c.eachChild("objectives", Runner::OBJECT_COLLISION);
        c.eachChild("objectives", BELL_BODY, {FACTOID_LABEL});
        c.eachChild("obstacles", Runner::OBJECT_COLLISION);
        c.minFrames(std::string("obstacles/") + STONE_WALL, 2);
        c.eachChild("homes", "", {LIGHTS_ON, LIGHTS_OFF});
        addRunnerContract(c, RIDER);
        c.minFrames("woodBreak", 2);
        c.clip("bellIcon");
        return c;
    }();
    return contract;
}

double HaskwynChallenge::obstacleDensityFor(int bells) {
    // The cast keeps the fraction: as whole numbers, any count below 20 would divide to 0 and the
    // density would not rise until the twentieth bell.
    return lerp(static_cast<double>(bells) / TARGET_BELL_COUNT, MIN_OBSTACLE_DENSITY,
                TARGET_OBSTACLE_DENSITY);
}

HaskwynChallenge::HaskwynChallenge() : RunningChallenge(ID, NAME, RESULT_UNIT) {}

HaskwynChallenge::~HaskwynChallenge() {
    // Also runs after dispose, which does the same work: stopRing finds no ring then, and removing
    // listeners a second time finds none left.
    stopRing();
    if (_woodBreak)
        _woodBreak->removeEventListenersOf(this);
    if (_runner)
        _runner->removeEventListenersOf(this);
}

void HaskwynChallenge::init() {
    log("Difficulty: " + std::to_string(Voriri::currentDifficulty));
    Voriri::setTimeLimit(TIME_LIMIT);
    addArt("challenges/Haskwyn");
    addLoop(AMBIENT, "challenges/Ambience_Night");
    addLoop(GALLOP, "challenges/Haskwyn_GallopLoop");
    addSound(CRASH, "challenges/Haskwyn_Crash.mp3");
    addSound(JUMPS[0], "challenges/Haskwyn_Jump1.mp3");
    addSound(JUMPS[1], "challenges/Haskwyn_Jump2.mp3");
    addSound(JUMPS[2], "challenges/Haskwyn_Jump3.mp3");
    addSound(JUMP_LAND, "challenges/Haskwyn_Land.mp3");
    addSound(RING_BELL, "challenges/Haskwyn_RingBell.mp3");
    RunningChallenge::init();
}

// Build ---------------------------------------------------------------------------------------------

void HaskwynChallenge::build() {
    // When the art or the rider is refused, the scene is not built. The sounds below are still
    // fetched, and open and update return early on a null rider.
    if (auto lib = acceptArt(); lib && acceptRunner(*lib->findAs<MovieClip>(RIDER), RIDER))
        buildScene(lib);
    useAmbience(AMBIENT);
    _crashSound = sound(CRASH);
    for (const char* jump : JUMPS)
        _jumpSounds.push_back(sound(jump));
    _landSound = sound(JUMP_LAND);
    _ringSound = sound(RING_BELL);
    _sfxRun = loop(GALLOP);
    // The gallop starts silent; setPaused raises it to 1 when play runs and drops it to 0 on a
    // pause.
    if (_sfxRun)
        _sfxRun->sound()->setVolume(0);
    RunningChallenge::build();
}

void HaskwynChallenge::buildScene(const std::shared_ptr<MovieClip>& lib) {
    const double w = ScreenArea::width();
    const double h = ScreenArea::height();
    auto ground = lib->getChildByName("groundTile");
    // The larger ratio wins, so the ground strip covers the width and its lower edge reaches the
    // bottom of the screen. A strip 1000 wide with its bottom at 800, on a 1500 by 900 screen,
    // gives max(1.5, 1.125) = 1.5.
    _scale = std::max(w / ground->width(), h / (ground->y() + ground->height()));

    auto layer = [&](const char* name) { return lib->findAs<MovieClip>(name); };
    const auto sky = lib->getChildByName("skyTile");
    // Bottom first: the ground strip lies over the rider and the obstacles.
    buildTile(sky, 0);
    buildLayer(layer("clouds"), 30, 1, 0, 0, sky->height() / 2);
    buildTile(lib->getChildByName("backgroundTile"), 20);
    buildLayer(layer("backTrees"), 40);
    auto homes = layer("homes");
    buildLayer(homes, 0.5 * GROUND_SPEED, 1, 0);
    buildLayer(layer("midGround"), 0.6 * GROUND_SPEED);
    buildObjectivesLayer(layer("objectives"), GROUND_SPEED, BELL_DENSITY);
    buildRunner(layer(RIDER), RIDER_SCALE);
    auto obstacles = layer("obstacles");
    // The ride opens at the lowest density; each bell rung then sets a higher one through
    // obstacleDensityFor.
    buildObstaclesLayer(obstacles, GROUND_SPEED, MIN_OBSTACLE_DENSITY);
    buildTile(ground, GROUND_SPEED);
    buildLayer(layer("foreground"), 1.2 * GROUND_SPEED);

    // updateBellPass follows this first objective alone, so its passes are the ones counted toward
    // the fact bell.
    _bell = std::dynamic_pointer_cast<MovieClip>(objectives()->front());
    for (const auto& bell : *objectives())
        if (auto clip = std::dynamic_pointer_cast<MovieClip>(bell)) {
            clip->gotoAndStop(1);
            clip->findAs<MovieClip>(BELL_BODY)->gotoAndStop(1);
        }
    // Taken from the real position, so that the first tick compares like with like. Left at 0, a
    // bell standing to the right would count as passed before it had moved.
    _bellLastXPos = _bell->x();
    for (const auto& home : homes->children())
        if (auto clip = std::dynamic_pointer_cast<MovieClip>(home)) {
            clip->gotoAndStop(LIGHTS_OFF);
            _homes.push_back({clip, clip->x()});
        }
    _stoneWall = obstacles->findAs<MovieClip>(STONE_WALL);
    _woodBreak = std::make_shared<framework::Timeline>(lib->findAs<MovieClip>("woodBreak"));

    _scoreboard = std::make_shared<ChallengeScoreboard>(uiLib, lib->findAs<MovieClip>("bellIcon"),
                                                        ChallengeScoreboard::DISPLAY_MODE_BASIC);
    _scoreboard->setScale(_scale);
    _scoreboard->setX(w - _scoreboard->width());
    _scoreboard->setY(0);
    // Both switches are needed: the first covers the scoreboard itself, the second the clips
    // inside it.
    _scoreboard->setMouseEnabled(false);
    _scoreboard->setMouseChildren(false);
    addChild(_scoreboard);
}

// Play ----------------------------------------------------------------------------------------------

void HaskwynChallenge::open() {
    RunningChallenge::open();
    if (artBroken() || disposed() || !_runner)
        return;
    listenToRider();
    setRunSpeed(0);
    setRunType(0);
    _phase = Phase::Standing;
    _animFuse = IDLE_TIME;
    _jumpHold.reset();
    _bellsPassed = 0;
}

int HaskwynChallenge::bells() const {
    return _scoreboard ? _scoreboard->points_basic() : 0;
}

void HaskwynChallenge::update(double deltaTime) {
    if (_phase == Phase::Ended || !_runner)
        return;
    RunningChallenge::update(deltaTime);
    // The base update can end or dispose the ride, so the state is asked again before the scene's
    // clips are touched.
    if (disposed() || _phase == Phase::Ended)
        return;
    // Once spent, the fuse stays at or below zero, so the switch to the full gallop happens in one
    // tick and not in each one after it.
    if (_animFuse > 0) {
        _animFuse -= deltaTime;
        if (_animFuse <= 0) {
            setRunType(Runner::MAX_RUN_TYPE);
            setRunSpeed(1);
            _phase = Phase::Riding;
        }
    }
    if (_jumpHold.tick(deltaTime))
        _runner->jumpEnd();
    updateStoneWall();
    updateBellPass();
    updateLights();
}

void HaskwynChallenge::updateStoneWall() {
    const double distance = _stoneWall->x() - _runner->view()->x();
    const int frames = _stoneWall->totalFrames();
    // With 20 frames, a wall 1136 units ahead gives 0, held to frame 1; at 568 it shows frame 10
    // and level with the rider frame 20. The clamp keeps the last frame once the wall is behind.
    const double frame = std::floor((1 - distance / WALL_VIEW_DISTANCE) * frames);
    _stoneWall->gotoAndStop(static_cast<int>(std::clamp(frame, 1.0, static_cast<double>(frames))));
}

void HaskwynChallenge::updateBellPass() {
    // A bell further right than a tick ago has just been placed anew: the next bell of the ride.
    if (_bell->x() > _bellLastXPos) {
        ++_bellsPassed;
        auto body = _bell->findAs<MovieClip>(BELL_BODY);
        // The first bell is there from the start and is not counted as a pass, so the third new
        // placement brings the fourth bell. On the placement after that the body goes back to
        // frame 1, so the mark does not linger.
        if (_bellsPassed == FACT_ON_BELL - 1 && !hasFact())
            body->gotoAndStop(FACTOID_LABEL);
        else
            body->gotoAndStop(1);
    }
    _bellLastXPos = _bell->x();
}

// A house lit at x 400 and scrolled to -300 stays lit; set down again at 1500 it is past 400 and
// goes dark.
void HaskwynChallenge::updateLights() {
    // A lit house goes dark once it has scrolled out and been placed anew at the right.
    for (auto& home : _homes)
        if (home.clip->currentLabel() == LIGHTS_ON && home.clip->x() > home.lightsOnPos)
            home.clip->gotoAndStop(LIGHTS_OFF);
}

void HaskwynChallenge::onRunnerObjectiveCollision(const std::shared_ptr<DisplayObject>& object) {
    // A touch while a ring plays is ignored, not queued.
    if (_bellRinging || _phase == Phase::Ended)
        return;
    auto bell = std::dynamic_pointer_cast<MovieClip>(object);
    if (!bell)
        return;
    // The ring plays on the touched bell's own clip, and the flag set below holds off further
    // touches until onRingComplete clears it.
    _ring = std::make_shared<framework::Timeline>(bell);
    _ring->addEventListener(platform::Event::COMPLETE, this, &HaskwynChallenge::onRingComplete);
    _ring->play();
    _ringSound->play();
    _bellRinging = true;

    // The collision circle marks the spot handed to the scoreboard; a bell without one gives its
    // own origin instead. The point is turned into global coordinates because the scoreboard lies
    // outside the bell's layer.
    const auto circle = bell->getChildByName(Runner::OBJECT_COLLISION);
    _scoreboard->boostScore(1, (circle ? circle.get() : bell.get())->localToGlobal({0, 0}));
    const int count = bells();
    // A ring adds one point, so the count steps through 3, 5 and 10 without skipping and equality
    // is enough. A ring worth more than one point would need a range test here.
    if (count == ACHV_BELLS1_GOAL)
        award(ACHV_BELLS1);
    else if (count == ACHV_BELLS2_GOAL)
        award(ACHV_BELLS2);
    else if (count == ACHV_BELLS3_GOAL)
        award(ACHV_BELLS3);
    setObstacleLayerDensity(obstacleDensityFor(count));
    // The marked bell itself carries the fact: a plain one rung meanwhile finds nothing.
    if (bell->findAs<MovieClip>(BELL_BODY)->currentFrameLabel() == FACTOID_LABEL)
        findFact();
}

void HaskwynChallenge::onRingComplete(platform::Event&) {
    if (!_ring)
        return;
    // The listener goes before the handle is dropped, since afterwards there is no way left to
    // reach this timeline.
    _ring->removeEventListenersOf(this);
    _ring->view->gotoAndStop(1);
    _ring.reset();
    for (auto& home : _homes) {
        home.clip->gotoAndStop(LIGHTS_ON);
        // updateLights compares against this spot, so it must be noted anew at each lighting, even
        // for a house that is already lit.
        home.lightsOnPos = home.clip->x();
    }
    _bellRinging = false;
}

void HaskwynChallenge::onRunnerObstacleCollision(const std::shared_ptr<DisplayObject>& object) {
    // The first obstacle hit ends the ride; the crash is not started again.
    if (_phase == Phase::Crashed || _phase == Phase::Ended)
        return;
    // Set first, so that a second obstacle touched in the same tick is turned away. The ride
    // itself ends later, in onRunnerCrashComplete.
    _phase = Phase::Crashed;
    object->setVisible(false);
    setRunSpeed(0);
    setRunType(0);
    _runner->crash();
    _animFuse = NEVER;

    // Without a parent there is nowhere to show the wood break, but the crash is already under way
    // and still ends the ride.
    auto* container = object->parent();
    if (!container)
        return;
    const auto top = object->getBounds(container).top();
    auto clip = _woodBreak->view;
    // The clip joins the obstacle's own container, so the obstacle's x can be used as it is. The
    // vertical place is halfway between the container's origin and the obstacle's top: a top of
    // -200 gives -100.
    container->addChild(clip);
    clip->setX(object->x());
    clip->setY(top / 2);
    _woodBreak->removeEventListenersOf(this);
    _woodBreak->gotoAndStop(1);
    _woodBreak->addEventListener(platform::Event::COMPLETE, this, &HaskwynChallenge::onWoodBreakComplete);
    _woodBreak->play();
}

void HaskwynChallenge::onWoodBreakComplete(platform::Event&) {
    _woodBreak->removeEventListenersOf(this);
    // Taken out of the layer once played, so the finished clip does not scroll along with it.
    if (auto* parent = _woodBreak->view->parent())
        parent->removeChild(_woodBreak->view.get());
}

void HaskwynChallenge::onRunnerCrashComplete() {
    if (_phase == Phase::Ended)
        return;
    // Set before the result is handed over, so that an update or collision arriving during finish
    // or close returns at once.
    _phase = Phase::Ended;
    finish(ChallengeResult(bells(), RESULT_UNIT, true));
    // Last: closing may hand the run over and dispose this game.
    close();
}

// Sound ---------------------------------------------------------------------------------------------

void HaskwynChallenge::backgroundTick(double deltaTime) {
    RunningChallenge::backgroundTick(deltaTime);
    if (_sfxRun)
        _sfxRun->tick();
}

void HaskwynChallenge::setPaused(bool paused) {
    RunningChallenge::setPaused(paused);
    // Before the scene is built only the flag is kept.
    if (_sfxRun && !disposed())
        _sfxRun->sound()->setVolume(paused ? 0 : 1);
}

// End -----------------------------------------------------------------------------------------------

void HaskwynChallenge::stopRing() {
    if (!_ring)
        return;
    // Removed before the rewind, so a ring cut short cannot reach onRingComplete and light the
    // houses.
    _ring->removeEventListenersOf(this);
    _ring->gotoAndStop(1);
    _ring.reset();
}

void HaskwynChallenge::dispose() {
    if (disposed())
        return;
    stopRing();
    _bellRinging = false;
    // Null when the art was refused, as are the other scene members; dispose must also work for a
    // ride that was never built.
    if (_woodBreak) {
        _woodBreak->removeEventListenersOf(this);
        _woodBreak->gotoAndStop(1);
    }
    if (_runner)
        _runner->removeEventListenersOf(this);
    if (_sfxRun)
        _sfxRun->stop();
    // The base comes last: the guard at the top asks disposed(), and the ride's own listeners and
    // loop are let go while the base is still whole.
    RunningChallenge::dispose();
}

} // namespace game
