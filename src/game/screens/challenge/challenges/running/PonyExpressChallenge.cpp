/*
 * Runs a timed ride to a station, where a crash costs time instead of ending the run. After open,
 * update moves everything in a fixed order: the base course, the jump's end, the snake and fence,
 * the miles, the station, then the stopwatch and the music. The distance left to the station leads
 * the ride through its last stages: obstacles stop coming back, the station slides in, the course
 * halts, and the rider leaves the screen and closes the run. The music starts in two steps through
 * a tick-counted bomb that update advances, so it depends on those ticks as well.
 */
#include "game/screens/challenge/challenges/running/PonyExpressChallenge.h"

#include "framework/display/Timeline.h"
#include "framework/media/AudioSWF.h"
#include "framework/media/BasicSound.h"
#include "game/animation/TimeBomb.h"
#include "game/audio/AmbientSound.h"
#include "game/screens/challenge/ChallengeResult.h"
#include "game/screens/challenge/Voriri.h"
#include "game/screens/challenge/challenges/running/Runner.h"
#include "game/screens/challenge/challenges/ui/ChallengeScoreboard.h"
#include "game/screens/challenge/challenges/ui/ChallengeStopwatch.h"
#include "game/screens/challenge/challenges/ui/ScreenArea.h"
#include "platform/art/ArtContract.h"
#include "platform/core/Random.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Stage.h"
#include "platform/events/MouseEvent.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace game {

using platform::DisplayObject;
using platform::MovieClip;

namespace {

constexpr const char* AMBIENCE = "ambience";
constexpr const char* GALLOP = "gallop";
constexpr const char* THEME = "theme";
constexpr const char* THEME_INTRO = "theme.intro";
constexpr const char* THEME_OUTRO = "theme.outro";
constexpr const char* CRASH = "crash";
constexpr const char* SNAKE_RATTLE = "snake.rattle";
constexpr const char* SNAKE_STRIKE = "snake.strike";
constexpr const char* JUMP_LAND = "jump_land";
constexpr const char* JUMPS[] = {"jump0", "jump1", "jump2"};
constexpr const char* RIDER = "mailCarrier";
constexpr const char* SNAKE = "snake";
constexpr const char* FENCE = "fence";
constexpr const char* STATION = "station";
constexpr const char* POST_FRONT = "postFront";
constexpr const char* FACTOID = "factoid";
constexpr const char* LAYERS[] = {"sky",       "farBG",      "midBG", "nearBG",
                                  "midGround", "foreground", FACTOID, "obstacles"};
// The music: the intro and the gallop on the first tick, the theme loop two ticks after.
constexpr std::int32_t INTRO_TICKS = 1;
constexpr std::int32_t THEME_TICKS = 2;

// Mouse input is switched off separately for an object and for its children, and a plain display
// object has no children to switch off, hence the cast.
void takeNoInput(DisplayObject& view) {
    view.setMouseEnabled(false);
    if (auto* container = dynamic_cast<platform::DisplayObjectContainer*>(&view))
        container->setMouseChildren(false);
}

} // namespace

const platform::ArtContract& PonyExpressChallenge::artContract() {
    static const platform::ArtContract contract = [] {
        platform::ArtContract c;
        c.child("groundTile");
        c.child("skyTile");
        for (const char* layer : LAYERS)
            c.minChildren(layer, 1);
        c.eachChild("obstacles", Runner::OBJECT_COLLISION);
        c.labels(std::string("obstacles/") + SNAKE, {SNAKE_INTRO, SNAKE_SNAP}, true);
        c.minFrames(std::string("obstacles/") + FENCE, 2);
        addRunnerContract(c, RIDER);
        c.clip(std::string(STATION) + "/" + POST_FRONT);
        return c;
    }();
    return contract;
}

std::string PonyExpressChallenge::milesText(double miles) {
    char number[32];
    // Rounded to hundredths with both places kept: 1.239 becomes 1.24, and 0 shows as 0.00 in
    // front of the suffix.
    std::snprintf(number, sizeof number, "%.2f", std::round(miles * 100) / 100);
    return number + std::string(MILES_SUFFIX);
}

PonyExpressChallenge::PonyExpressChallenge() : RunningChallenge(ID, NAME, RESULT_UNIT) {}

PonyExpressChallenge::~PonyExpressChallenge() {
    stopListening();
}

void PonyExpressChallenge::init() {
    log("Difficulty: " + std::to_string(Voriri::currentDifficulty));
    addArt("challenges/PonyExpress");
    addLoop(AMBIENCE, "challenges/Ambience_Desert");
    addLoop(GALLOP, "challenges/Haskwyn_GallopLoop");
    addLoop(THEME, "challenges/PonyExpress_Theme");
    addSound(THEME_INTRO, "challenges/PonyExpress_ThemeIntro.mp3");
    addSound(THEME_OUTRO, "challenges/PonyExpress_ThemeOutro.mp3");
    addSound(CRASH, "challenges/PonyExpress_Crash.mp3");
    addSound(SNAKE_RATTLE, "challenges/PonyExpress_SnakeRattle.mp3");
    addSound(SNAKE_STRIKE, "challenges/PonyExpress_SnakeStrike.mp3");
    addSound(JUMPS[0], "challenges/Haskwyn_Jump1.mp3");
    addSound(JUMPS[1], "challenges/Haskwyn_Jump2.mp3");
    addSound(JUMPS[2], "challenges/Haskwyn_Jump3.mp3");
    addSound(JUMP_LAND, "challenges/Haskwyn_Land.mp3");
    // No time limit: the stopwatch measures the ride.
    RunningChallenge::init();
}

// Build ---------------------------------------------------------------------------------------------

void PonyExpressChallenge::build() {
    // If the art is refused, the rider, snake, fence and station stay unset. open then returns
    // before the stopwatch and the music are started, and update does nothing.
    if (auto lib = acceptArt(); lib && acceptRunner(*lib->findAs<MovieClip>(RIDER), RIDER))
        buildScene(lib);
    useAmbience(AMBIENCE);
    _sfxRun = loop(GALLOP);
    _sfxTheme = loop(THEME);
    // Both loops start silent; setPaused brings them up when play runs.
    for (const auto& music : {_sfxRun, _sfxTheme})
        if (music)
            music->sound()->setVolume(0);
    _introSound = sound(THEME_INTRO);
    _outroSound = sound(THEME_OUTRO);
    _crashSound = sound(CRASH);
    _rattleSound = sound(SNAKE_RATTLE);
    _strikeSound = sound(SNAKE_STRIKE);
    for (const char* jump : JUMPS)
        _jumpSounds.push_back(sound(jump));
    _landSound = sound(JUMP_LAND);
    RunningChallenge::build();
}

void PonyExpressChallenge::buildScene(const std::shared_ptr<MovieClip>& lib) {
    const double w = ScreenArea::width();
    const double h = ScreenArea::height();
    auto ground = lib->getChildByName("groundTile");
    // The larger ratio is taken so that the ground fills the width and also reaches the lower
    // edge; the smaller would leave one of the two short.
    _scale = std::max(w / ground->width(), h / (ground->y() + ground->height()));

    auto layer = [&](const char* name) { return lib->findAs<MovieClip>(name); };
    const auto sky = lib->getChildByName("skyTile");
    // Bottom first: the ground strip lies below the midground, the obstacles and the rider.
    buildTile(sky, 0);
    buildLayer(layer("sky"), 30, 0.5, 0, 0, sky->height() / 2, true);
    buildLayer(layer("farBG"), 30);
    buildLayer(layer("midBG"), 50, 0.5);
    buildLayer(layer("nearBG"), 0.4 * GROUND_SPEED, 0.4, 500);
    // With the fact already held, the marker layer is not built and _factoid stays null, which
    // also leaves out the click listener below.
    if (!hasFact()) {
        _factoid = layer(FACTOID);
        buildLayer(_factoid, 0.5 * GROUND_SPEED, 0.25);
    }
    buildTile(ground, GROUND_SPEED);
    buildLayer(layer("midGround"), 0.9 * GROUND_SPEED, 0.05);
    auto obstacles = layer("obstacles");
    buildObstaclesLayer(obstacles, GROUND_SPEED, OBSTACLE_DENSITY);
    buildRunner(layer(RIDER));
    buildLayer(layer("foreground"), 2 * GROUND_SPEED, 0.1);

    if (_factoid) {
        // The marker's container takes the press itself; the marker stays blind to it.
        _factoid->setMouseEnabled(true);
        addEventListener(platform::MouseEvent::CLICK, this, &PonyExpressChallenge::onFactClick);
        // Remembered so that stopListening, called from both dispose and the destructor, removes
        // the click listener once and only if it was added.
        _listeningForFact = true;
    }
    // The timeline plays the clip while the obstacle layer goes on moving it, so updateSnake can
    // read the snake's place from the timeline's view.
    _snakeTimeline = std::make_shared<framework::Timeline>(obstacles->findAs<MovieClip>(SNAKE));
    _fence = obstacles->findAs<MovieClip>(FENCE);

    _station = lib->findAs<MovieClip>(STATION);
    _station->setScale(_scale);
    // The station will stand directly in the scene and not in a scaled layer, so its height has to
    // be scaled by hand.
    _station->setY(_station->y() * _scale);
    // Held off stage by _station alone until placeStation adds it.
    lib->removeChild(_station.get());
    takeNoInput(*_station);
    _postFront = _station->getChildByName(POST_FRONT);

    _challengeScore =
        std::make_shared<ChallengeScoreboard>(uiLib, nullptr, ChallengeScoreboard::DISPLAY_MODE_DETAIL_ONLY);
    _challengeScore->setScale(_scale);
    takeNoInput(*_challengeScore);
    _challengeScore->setSubscoreText(milesText(0));
    addChild(_challengeScore);

    _stopwatch =
        std::make_unique<ChallengeStopwatch>(uiLib ? uiLib->findAs<MovieClip>("stopwatch") : nullptr);
    _stopwatch->view->setScale(_scale);
    // The clip stands about its middle: its top edge goes to the stopwatch's line, so all of it shows.
    const double top = _stopwatch->view->getBounds(_stopwatch->view.get()).y;
    _stopwatch->view->setY((STOPWATCH_Y - top) * _scale);
    addChild(_stopwatch->view);
}

// Play ----------------------------------------------------------------------------------------------

void PonyExpressChallenge::open() {
    RunningChallenge::open();
    if (artBroken() || disposed() || !_runner)
        return;
    listenToRider();
    _phase = Phase::Riding;
    _jumpHold.reset();
    _miles = 0;
    _stationDistance = STATION_DISTANCE;
    _runToStation = false;
    _stopwatch->start();
    // The bomb counts ticks of update, so the music waits for the ride to move and stands still
    // with it.
    _sfxBomb = std::make_unique<TimeBomb>(INTRO_TICKS, [this](const std::any&) { startMusic(); });
}

void PonyExpressChallenge::update(double deltaTime) {
    if (_phase == Phase::Ended || !_runner)
        return;
    RunningChallenge::update(deltaTime);
    if (disposed() || _phase == Phase::Ended)
        return;
    if (_jumpHold.tick(deltaTime))
        _runner->jumpEnd();
    updateSnake();
    updateFence();
    updateMiles(deltaTime);
    updateStation(deltaTime);
    // updateStation can finish and close the run, so the stopwatch and the bomb are touched only
    // after asking again.
    if (disposed() || _phase == Phase::Ended)
        return;
    // Stops with the arrival: the ride off the screen is not timed, and the result carries the
    // time at which the course halted.
    if (!_runToStation)
        _stopwatch->tick();
    if (_sfxBomb && _sfxBomb->active()) {
        // The bomb's call may set the next one: the spent bomb is kept alive until its tick returns.
        auto ticking = std::move(_sfxBomb);
        ticking->tick();
        // On the tick that starts the intro, startMusic has already filled _sfxBomb with the
        // theme's bomb, and the spent one is dropped. A bomb still counting is put back; after the
        // theme has started, nothing is.
        if (!_sfxBomb && ticking->active())
            _sfxBomb = std::move(ticking);
    }
}

void PonyExpressChallenge::updateSnake() {
    auto& snake = *_snakeTimeline->view;
    if (snake.x() > VIEW_DISTANCE) {
        // Far off it lies still at the start of its approach.
        _snakeTimeline->gotoAndStop(SNAKE_INTRO);
        _snakeTimeline->play();
        return;
    }
    // Started again whenever it has run out, so the rattle goes on for as long as the snake is
    // within view distance. After the arrival no new one begins.
    if (!_runToStation && !_rattleSound->isPlaying())
        _rattleSound->play();
    // The nearest label at or before the frame: once struck, the snake stays struck this approach.
    if (snake.currentLabel() != SNAKE_SNAP && snake.x() < _runner->view()->x() + STRIKE_DISTANCE) {
        _snakeTimeline->gotoAndStop(SNAKE_SNAP);
        _snakeTimeline->play();
        _strikeSound->play();
    }
}

void PonyExpressChallenge::updateFence() {
    const double distance = _fence->x() - _runner->view()->x();
    const int frames = _fence->totalFrames();
    // With 10 frames, a fence at the full view distance gives 0, held to frame 1; halfway it shows
    // frame 5 and level with the rider frame 10. Past the rider the clamp holds the last frame.
    const double frame = std::floor((1 - distance / VIEW_DISTANCE) * frames);
    _fence->gotoAndStop(static_cast<int>(std::clamp(frame, 1.0, static_cast<double>(frames))));
}

void PonyExpressChallenge::updateMiles(double deltaTime) {
    // The run speed is a factor here, so a crash, which sets it to 0, adds no miles until the
    // rider is up again.
    _miles += runSpeed() * GROUND_SPEED * GROUND_TO_MILES * deltaTime;
    _challengeScore->setSubscoreText(milesText(_miles));
}

void PonyExpressChallenge::updateStation(double deltaTime) {
    // Counted in unscaled course units and left alone once it reaches zero, so the respawn is
    // switched off a single time.
    if (_stationDistance > 0) {
        _stationDistance -= runSpeed() * GROUND_SPEED * deltaTime;
        if (_stationDistance <= 0) {
            disableGameObjectRespawn();
            _phase = Phase::LastStretch;
        }
    }
    // The station waits for the objects already under way, and on the tick it is placed it also
    // takes its first step below.
    if (!_stationPlaced && _stationDistance <= 0 && areGameObjectsOnScreen())
        placeStation();
    if (!_stationPlaced)
        return;
    if (!_runToStation) {
        // The station and its post stand in the scene itself, so the course step is multiplied by
        // _scale to keep pace with the ground. They are moved apart because the post is no longer
        // the station's child.
        const double step = runSpeed() * GROUND_SPEED * _scale * deltaTime;
        _station->setX(_station->x() - step);
        _postFront->setX(_postFront->x() - step);
        // Both conditions must hold: the post has come in far enough, and no game object is left
        // in view for the halted course to strand.
        if (areGameObjectsOffScreen() && _postFront->x() < ScreenArea::width() - ARRIVAL_MARGIN * _scale)
            arrive();
        return;
    }
    rideOff(deltaTime);
}

void PonyExpressChallenge::placeStation() {
    // Judged as the station comes in, not at the arrival.
    judgeGoals();
    _stationPlaced = true;
    _phase = Phase::StationInSight;
    _station->setX(ScreenArea::width());
    // Inserted at the obstacle layer's index, the station pushes that layer up by one and so lies
    // just beneath it.
    addChildAt(_station, static_cast<std::size_t>(obstacleLayerIndex()));
    // The post moves into the scene above the rider, where it stood: the rider passes behind it.
    const double x = _station->x() + _postFront->x() * _scale;
    const double y = _station->y() + _postFront->y() * _scale;
    _station->removeChild(_postFront.get());
    _postFront->setScale(_scale);
    _postFront->setX(x);
    _postFront->setY(y);
    // The rider's index is asked after the station went in, because that insertion may have
    // shifted it.
    addChildAt(_postFront, static_cast<std::size_t>(getChildIndex(_runner->view().get()) + 1));
}

void PonyExpressChallenge::judgeGoals() {
    const std::int32_t time = _stopwatch->time;
    for (const auto& [goal, seconds] :
         {std::pair{ACHV_TIME1, ACHV_TIME1_GOAL}, std::pair{ACHV_TIME2, ACHV_TIME2_GOAL},
          std::pair{ACHV_TIME3, ACHV_TIME3_GOAL}})
        if (time <= seconds * 1000)
            award(goal);
}

void PonyExpressChallenge::arrive() {
    // From here updateStation goes straight to rideOff, the stopwatch stands, and clicks on the
    // fact marker are ignored.
    _runToStation = true;
    _phase = Phase::Arrived;
    setRunSpeed(0);
    if (_sfxTheme)
        _sfxTheme->stop();
    _outroSound->play();
    if (_sfxRun)
        _sfxRun->setVolume(0);
}

void PonyExpressChallenge::rideOff(double deltaTime) {
    auto& rider = *_runner->view();
    const double end = ScreenArea::width() + RIDE_OFF_MARGIN;
    // The course has stopped, so now the rider moves instead, at the ground's pace. The edge is
    // tested again after the step, so the run ends in the same tick in which the rider clears it.
    if (rider.x() < end)
        rider.setX(rider.x() + GROUND_SPEED * deltaTime);
    if (rider.x() < end)
        return;
    _phase = Phase::Ended;
    finish(ChallengeResult(_stopwatch->time, RESULT_UNIT, true, true));
    // Last: closing may hand the run over and dispose this game.
    close();
}

void PonyExpressChallenge::onRunnerObstacleCollision(const std::shared_ptr<DisplayObject>& object) {
    // Shown again when the layer places it anew.
    object->setVisible(false);
    setRunType(0);
    // With the course at a standstill, neither the miles nor the distance to the station move,
    // while the stopwatch keeps running: the crash is paid for in time.
    setRunSpeed(0);
    _runner->crash();
}

void PonyExpressChallenge::onRunnerCrashComplete() {
    // The rider gets up and the course moves on from where it stopped.
    setRunType(1);
    setRunSpeed(1);
}

void PonyExpressChallenge::onFactClick(platform::MouseEvent& event) {
    // A tap after the arrival does nothing.
    if (!_factoid || paused() || disposed() || _runToStation)
        return;
    // The box is measured in stage coordinates to match the event's. The listener sits on the
    // whole challenge, so any click in it arrives here and has to be tested.
    const auto box = _factoid->getBounds(stage());
    if (!box.contains(event.stageX, event.stageY))
        return;
    // It goes on scrolling unseen; a later click asks again, and a held fact is left alone.
    _factoid->setVisible(false);
    findFact();
}

// Sound ---------------------------------------------------------------------------------------------

void PonyExpressChallenge::startMusic() {
    _introSound->play();
    if (_sfxRun)
        _sfxRun->play();
    // This replaces the bomb from inside the old one's tick, which works because update holds the
    // old one in a local until then.
    _sfxBomb = std::make_unique<TimeBomb>(THEME_TICKS, [this](const std::any&) { startTheme(); });
}

void PonyExpressChallenge::startTheme() {
    if (_sfxTheme)
        _sfxTheme->play();
}

void PonyExpressChallenge::backgroundTick(double deltaTime) {
    RunningChallenge::backgroundTick(deltaTime);
    for (const auto& music : {_sfxRun, _sfxTheme})
        if (music)
            music->tick();
}

void PonyExpressChallenge::setPaused(bool paused) {
    RunningChallenge::setPaused(paused);
    // Before the scene is built only the flag is kept.
    if (disposed())
        return;
    if (_stopwatch)
        _stopwatch->setPaused(paused);
    if (_sfxRun)
        _sfxRun->sound()->setVolume(paused ? 0 : 1);
    // The theme is turned down on a pause and not muted, unlike the gallop.
    if (_sfxTheme)
        _sfxTheme->setVolume(paused ? AMBIENCE_PAUSED_LEVEL : 1);
}

// End -----------------------------------------------------------------------------------------------

void PonyExpressChallenge::stopListening() {
    if (_listeningForFact) {
        removeEventListener(platform::MouseEvent::CLICK, this, &PonyExpressChallenge::onFactClick);
        _listeningForFact = false;
    }
    if (_snakeTimeline)
        _snakeTimeline->gotoAndStop(1);
    if (_runner)
        _runner->removeEventListenersOf(this);
}

void PonyExpressChallenge::dispose() {
    if (disposed())
        return;
    // Listeners and the bomb, whose callback holds this object, go before the loops and the base,
    // so that nothing calls back into a ride being taken down.
    stopListening();
    _sfxBomb.reset();
    for (const auto& music : {_sfxRun, _sfxTheme})
        if (music)
            music->stop();
    if (_rattleSound)
        _rattleSound->stop();
    RunningChallenge::dispose();
}

} // namespace game
