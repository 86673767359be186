/*
 * Runs the spike game in fixed steps of 1/60 second, with the meter, the target and the two
 * workers reporting back by events. A turn goes round a ring: the meter's OPEN sets the target
 * moving, its CLOSE fires the target, SPIKE_HIT or SPIKE_MISS starts a worker's swing and switches
 * the meter off, and the worker's CHANGE or GROUND_HIT switches it on again while play lasts. A
 * landed hit deepens the spike, and the landing that fills the last depth step ends the play with
 * result, photograph and flash. Without accepted art no scene is built and update() does nothing.
 */
#include "game/screens/challenge/challenges/GoldenSpikeChallenge.h"

#include "framework/media/BasicSound.h"
#include "framework/motion/easing/Expo.h"
#include "framework/util/Randomizer.h"
#include "game/audio/AmbientSound.h"
#include "game/screens/challenge/ChallengeInfo.h"
#include "game/screens/challenge/ChallengeResult.h"
#include "game/screens/challenge/ChallengeState.h"
#include "game/screens/challenge/Voriri.h"
#include "game/screens/challenge/challenges/Challenges.h"
#include "game/screens/challenge/challenges/goldenSpike/GoldenSpikeEvent.h"
#include "game/screens/challenge/challenges/goldenSpike/GoldenSpikePowerMeter.h"
#include "game/screens/challenge/challenges/goldenSpike/GoldenSpikeTarget.h"
#include "game/screens/challenge/challenges/goldenSpike/HammerSwinger.h"
#include "game/screens/challenge/challenges/ui/ChallengeScoreBoost.h"
#include "game/screens/challenge/challenges/ui/ChallengeStopwatch.h"
#include "game/screens/challenge/challenges/ui/ClickableFactoid.h"
#include "game/screens/challenge/challenges/ui/GameVibration.h"
#include "game/screens/challenge/challenges/ui/ScreenArea.h"
#include "platform/art/ArtContract.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/display/BitmapFilter.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Shape.h"
#include "platform/display/Stage.h"
#include "platform/events/MouseEvent.h"

#include <algorithm>
#include <cmath>

namespace game {

using platform::MovieClip;

namespace {

constexpr const char* AMBIENCE = "ambience";
constexpr const char* TRAINS = "trains";
constexpr const char* SUSPENSE = "meter.suspense";
constexpr const char* GRUNT_DOWN = "meter.gruntdown";
constexpr const char* METER_TICK = "meter.tick";
constexpr const char* MISS = "miss";
constexpr const char* GRUNT_L = "miss.gruntL";
constexpr const char* GRUNT_R = "miss.gruntR";
constexpr const char* HIT = "hit";
constexpr const char* SUPER_HIT = "superhit";
constexpr const char* FLASH = "flash";

struct SoundFile {
    const char* id;
    const char* file;
};
// One-shot sounds only: the ambience is a loop and goes through addLoop() in init().
constexpr SoundFile SOUNDS[] = {
    {TRAINS, "challenges/GoldenSpike_Trains.mp3"},
    {SUSPENSE, "challenges/GoldenSpike_Suspense.mp3"},
    {GRUNT_DOWN, "challenges/GoldenSpike_GruntExhausted.mp3"},
    {METER_TICK, "challenges/GoldenSpike_MeterTick.mp3"},
    {MISS, "challenges/GoldenSpike_Miss.mp3"},
    {GRUNT_L, "challenges/GoldenSpike_GruntGuyL.mp3"},
    {GRUNT_R, "challenges/GoldenSpike_GruntGuyR.mp3"},
    {HIT, "challenges/GoldenSpike_Hit.mp3"},
    {SUPER_HIT, "challenges/GoldenSpike_SuperHit.mp3"},
    {FLASH, "challenges/GoldenSpike_Flash.mp3"},
};

constexpr const char* WORKERS[] = {"scene/ground/hank", "scene/ground/pym"};

// The labels a worker's timeline must carry: eight fixed ones and a down and up pair for each
// depth step, hit_1_down to hit_10_up, so 28 with ten steps. Raising DEPTH_STEPS therefore asks
// for new labels in the art too.
std::vector<std::string> workerLabels() {
    std::vector<std::string> labels = {"idle_start", "idle_end",   "swing_start", "swing_top",
                                       "hit_start",  "miss_start", "hit_ground",  "miss_finish"};
    for (int n = 1; n <= GoldenSpikeChallenge::DEPTH_STEPS; ++n) {
        labels.push_back("hit_" + std::to_string(n) + "_down");
        labels.push_back("hit_" + std::to_string(n) + "_up");
    }
    return labels;
}

void stopAndHide(MovieClip& clip) {
    clip.gotoAndStop(1);
    clip.setVisible(false);
}

} // namespace

ChallengeInfo& GoldenSpikeChallenge::challengeInfo() {
    return *Challenges::getChallengeInfoByID(ID);
}

const platform::ArtContract& GoldenSpikeChallenge::artContract() {
    static const platform::ArtContract contract = [] {
        platform::ArtContract c;
        c.clip("scene/sky").clip("scene/hills").minFrames("scene/ground", 2);
        for (const char* worker : WORKERS)
            c.labels(worker, workerLabels());
        c.clip("scene/ground/goldenSpike");
        c.minFrames("scene/ground/target/dot/dot", 4).minFrames("scene/ground/target/dot/ring", 4);
        // At least two frames, because step() hides a one-shot clip once it stands on its last
        // frame; a clip of one frame would vanish as soon as it was shown. The same holds for
        // power_swing below.
        c.minFrames("scene/ground/sparks", 2);
        c.minFrames("scene/ground/train_left/factoid", 2);
        c.clip("power_meter/needle");
        for (const char* cell : GoldenSpikePowerMeter::CELLS)
            c.minFrames(std::string("power_meter/") + cell, 2);
        c.labels("power_meter/button", {"down", "up"});
        c.minFrames("power_swing", 2);
        return c;
    }();
    return contract;
}

GoldenSpikeChallenge::GoldenSpikeChallenge() : AbstractChallenge(ID, NAME, RESULT_UNIT) {}

GoldenSpikeChallenge::~GoldenSpikeChallenge() = default;

void GoldenSpikeChallenge::init() {
    // No time limit: the game ends only when the spike is driven.
    Voriri::setTimeLimit(0);
    addArt("challenges/GoldenSpike");
    addLoop(AMBIENCE, "challenges/Ambience_Desert");
    for (const auto& file : SOUNDS)
        addSound(file.id, file.file);
    AbstractChallenge::init();
}

void GoldenSpikeChallenge::build() {
    // The sounds are fetched before the scene, as buildScene() hands the suspense and the tick to
    // the meter.
    _trains = sound(TRAINS);
    _suspense = sound(SUSPENSE);
    _gruntDown = sound(GRUNT_DOWN);
    _meterTick = sound(METER_TICK);
    _miss = sound(MISS);
    _gruntL = sound(GRUNT_L);
    _gruntR = sound(GRUNT_R);
    _hit = sound(HIT);
    _superHit = sound(SUPER_HIT);
    _flashSound = sound(FLASH);
    // When no art is accepted, the scene members stay null; the null tests in update(),
    // setPaused() and dispose() are there for that case.
    if (auto lib = acceptArt())
        buildScene(lib);
    useAmbience(AMBIENCE);
    AbstractChallenge::build();
}

void GoldenSpikeChallenge::buildScene(const std::shared_ptr<MovieClip>& lib) {
    const double w = ScreenArea::width();
    const double h = ScreenArea::height();
    setMouseEnabled(false);
    setMouseChildren(true);

    _scene = lib->findAs<MovieClip>("scene");
    _scene->setX(ScreenArea::designLeft());
    _scene->setY(ScreenArea::designTop());
    _scene->setMouseEnabled(false);
    addChild(_scene);
    _ground = _scene->findAs<MovieClip>("ground");
    _ground->gotoAndStop(1);
    _ground->setMouseEnabled(false);
    _introTweens.emplace_back(_scene->getChildByName("sky"),
                              framework::BasicTween(0, -40, INTRO_TWEEN_FRAMES, framework::Expo::easeOut));
    _introTweens.emplace_back(_scene->getChildByName("hills"),
                              framework::BasicTween(600, -60, INTRO_TWEEN_FRAMES, framework::Expo::easeOut));
    _introTweens.emplace_back(_ground,
                              framework::BasicTween(738, -120, INTRO_TWEEN_FRAMES, framework::Expo::easeOut));
    for (auto& [object, tween] : _introTweens)
        object->setY(tween.value());

    _hank = std::make_unique<HammerSwinger>(_ground->findAs<MovieClip>("hank"));
    _pym = std::make_unique<HammerSwinger>(_ground->findAs<MovieClip>("pym"));
    _spike = _ground->findAs<MovieClip>("goldenSpike");
    // The spike's rest height in whole units. setSpikeDepth() works out each position anew from
    // it, so no rounding adds up over the strikes.
    _spikeBeginY = int(_spike->y());
    _target = std::make_unique<GoldenSpikeTarget>(_ground->findAs<MovieClip>("target"));
    _sparks = _ground->findAs<MovieClip>("sparks");
    stopAndHide(*_sparks);
    auto train = _ground->findAs<MovieClip>("train_left");
    train->setMouseEnabled(false);
    if (!hasFact())
        _factoid = ClickableFactoid::create(train->findAs<MovieClip>("factoid"), ID);
    else
        train->getChildByName("factoid")->setVisible(false);

    auto meterView = lib->findAs<MovieClip>("power_meter");
    _meter = std::make_unique<GoldenSpikePowerMeter>(
        meterView, [this](std::function<void()> onRelease) { return holdPower(std::move(onRelease)); });
    meterView->setX(w * METER_X_SHARE);
    meterView->setY(h / 2 + meterView->height() / 2);
    _meter->sfx = {_suspense, _meterTick};
    addChild(meterView);

    _scoreBoost = std::make_shared<ChallengeScoreBoost>(
        uiLib ? uiLib->getChildAs<MovieClip>("challenge_score_boost") : nullptr);
    if (_scoreBoost->view())
        addChild(_scoreBoost->view());
    // Made even when its clip is missing, because step() and driveSpike() use the stopwatch
    // without a test; only its view may be null.
    _stopwatch =
        std::make_unique<ChallengeStopwatch>(uiLib ? uiLib->getChildAs<MovieClip>("stopwatch") : nullptr);
    if (_stopwatch->view) {
        // The clip stands about its middle: its top edge goes to the stopwatch's line, so all of it shows.
        const double top = _stopwatch->view->getBounds(_stopwatch->view.get()).y;
        _stopwatch->view->setY(STOPWATCH_Y - top);
        addChild(_stopwatch->view);
    }
    _powerSwing = lib->findAs<MovieClip>("power_swing");
    stopAndHide(*_powerSwing);
    _powerSwing->setX(w / 2);
    _powerSwing->setY(h * POWER_SWING_Y_SHARE);
    _powerSwing->setMouseEnabled(false);
    addChild(_powerSwing);

    _flash = std::make_shared<platform::Shape>();
    _flash->graphics().beginFill(0xffffff);
    _flash->graphics().drawRect(0, 0, w, h);
    _flash->graphics().endFill();
    _flash->setAlpha(0);
    _flash->setMouseEnabled(false);

    _leftSwingsNext = framework::Randomizer::getRandom(0, 1) < 0.5;
    _meter->addEventListener(GoldenSpikeEvent::OPEN, this, &GoldenSpikeChallenge::onMeterOpen);
    _meter->addEventListener(GoldenSpikeEvent::CLOSE, this, &GoldenSpikeChallenge::onMeterClose);
    _target->addEventListener(GoldenSpikeEvent::SPIKE_HIT, this, &GoldenSpikeChallenge::onTargetHit);
    _target->addEventListener(GoldenSpikeEvent::SPIKE_MISS, this, &GoldenSpikeChallenge::onTargetMiss);
    for (auto* worker : {_hank.get(), _pym.get()}) {
        worker->addEventListener(GoldenSpikeEvent::CHANGE, this, &GoldenSpikeChallenge::onSpikeHit);
        worker->addEventListener(GoldenSpikeEvent::GROUND_HIT, this, &GoldenSpikeChallenge::onGroundHit);
    }
}

void GoldenSpikeChallenge::open() {
    // Only the ambience: the base's opening runs when the trains have pulled in.
    if (ambience) {
        ambience->play();
        ambience->setVolume(1);
    }
}

void GoldenSpikeChallenge::setPaused(bool paused) {
    AbstractChallenge::setPaused(paused);
    // A hold under way ends without firing; resuming needs a new press.
    if (paused && _meter && _meter->holding()) {
        _meter->cancelHold();
        // onMeterClose() fires only a moving target, so stopping it here also silences a close
        // that comes late.
        _target->setMoving(false);
    }
    if (_stopwatch)
        _stopwatch->setPaused(paused);
}

void GoldenSpikeChallenge::dispose() {
    if (disposed())
        return;
    if (_meter) {
        _meter->cancelHold();
        _meter->setEnabled(false);
        _meter->removeEventListener(GoldenSpikeEvent::OPEN, this, &GoldenSpikeChallenge::onMeterOpen);
        _meter->removeEventListener(GoldenSpikeEvent::CLOSE, this, &GoldenSpikeChallenge::onMeterClose);
    }
    if (_target) {
        _target->removeEventListener(GoldenSpikeEvent::SPIKE_HIT, this, &GoldenSpikeChallenge::onTargetHit);
        _target->removeEventListener(GoldenSpikeEvent::SPIKE_MISS, this, &GoldenSpikeChallenge::onTargetMiss);
    }
    for (auto* worker : {_hank.get(), _pym.get()}) {
        if (!worker)
            continue;
        worker->removeEventListener(GoldenSpikeEvent::CHANGE, this, &GoldenSpikeChallenge::onSpikeHit);
        worker->removeEventListener(GoldenSpikeEvent::GROUND_HIT, this, &GoldenSpikeChallenge::onGroundHit);
    }
    _phase = Phase::Closed;
    AbstractChallenge::dispose();
}

// Begins a press for the meter and tells whether it was taken. The move handler is empty because
// only the release counts, and that is heard through the stage, so the pointer may have left the
// button. A release during a pause is not passed on to the meter.
bool GoldenSpikeChallenge::holdPower(std::function<void()> onRelease) {
    // A paused game takes no press, under an overlay or behind the countdown.
    if (paused() || disposed())
        return false;
    return stageDrag.begin(
        stage(), [](platform::MouseEvent&) {},
        [this, onRelease = std::move(onRelease)](platform::MouseEvent&) {
            stageDrag.end();
            if (!paused())
                onRelease();
        });
}

void GoldenSpikeChallenge::update(double deltaTime) {
    if (paused() || !_scene || _phase == Phase::Closed)
        return;
    // Frame time is saved up and spent in whole steps: a frame of 0.04 s runs two steps and leaves
    // about 0.007 s for the next one. The phase is tested before each step because a step may
    // close the game with time still left over.
    _fixedFrameTime += deltaTime;
    while (_fixedFrameTime >= FRAME_TIME && _phase != Phase::Closed) {
        _fixedFrameTime -= FRAME_TIME;
        step();
    }
}

void GoldenSpikeChallenge::step() {
    if (!_introDone)
        introStep();
    for (auto& [object, tween] : _introTweens) {
        object->setY(tween.value());
        tween.nextFrame();
    }
    _hank->tick();
    _pym->tick();
    const std::string& state = Voriri::state();
    if (state == ChallengeState::PLAYING) {
        _target->tick();
        _stopwatch->tick();
    }
    if (_phase == Phase::Passing) {
        // Runs from 120 down to 0 in 120 steps and falls below on the next. The phase is set
        // before close() and nothing follows it, as closing may dispose of this game.
        if (--_payoffTimer < 0) {
            _phase = Phase::Closed;
            close();
            return;
        }
        // The flash stays full for 20 steps, then loses 0.02 a step, so it is gone after about 50
        // more, well before the game closes. The lower bound catches a rounding remainder.
        if (--_flashHold < 0 && _flash->alpha() > 0)
            _flash->setAlpha(std::max(0.0, _flash->alpha() - FLASH_FADE));
    }
    _meter->tick();
    for (auto* clip : {_powerSwing.get(), _sparks.get()})
        if (clip->visible() && clip->currentFrame() == clip->totalFrames())
            stopAndHide(*clip);
    // Copied after the target's tick, so the meter holds the power of this step; onTargetHit()
    // reads it from there.
    if (_target->moving())
        _meter->setPower(_target->power());
}

// Moves the ground's timeline by hand, one frame a step. Frame 2 is met once, so the trains are
// started once. On the last frame play begins, and only here does the base's open() run, which
// this class's own open() holds back.
void GoldenSpikeChallenge::introStep() {
    if (_ground->currentFrame() == _ground->totalFrames()) {
        _introDone = true;
        _phase = Phase::Playing;
        _stopwatch->start();
        AbstractChallenge::open();
        return;
    }
    if (_ground->currentFrame() == 2)
        play(_trains);
    _ground->gotoAndStop(_ground->currentFrame() + 1);
}

// Moves spike, crosshairs and sparks together to a depth capped at 110, and counts full steps of
// 11 for both workers. One strike adds 11 at most, so counting a single step per call is enough:
// two strikes of 8 give first 8, which reaches no step, then 16, which passes 11 and counts one.
void GoldenSpikeChallenge::setSpikeDepth(int depth) {
    _spikeDepth = std::min(depth, MAX_DEPTH);
    const double y = _spikeBeginY + _spikeDepth;
    _spike->setY(y);
    _target->view->setY(y);
    _sparks->setY(y);
    if (_lastSpikePoint < DEPTH_STEPS && _spikeDepth >= DEPTH_STEP * (_lastSpikePoint + 1)) {
        ++_hank->spikeDepth;
        ++_pym->spikeDepth;
        ++_lastSpikePoint;
    }
}

void GoldenSpikeChallenge::onMeterOpen(platform::Event&) {
    _target->setMoving(true);
}

void GoldenSpikeChallenge::onMeterClose(platform::Event&) {
    if (_target->moving())
        _target->fire();
}

// Gives the worker whose turn it is and passes the turn on, so it must be called just once per
// strike. Pym is the left one, Hank the right; the flag lets the caller pick the matching grunt.
HammerSwinger& GoldenSpikeChallenge::nextSwinger(bool& left) {
    left = _leftSwingsNext;
    _leftSwingsNext = !_leftSwingsNext;
    return left ? *_pym : *_hank;
}

// Starts the strike after a good release. Power and needle position are read before powerDown() at
// the end, and the spike does not move yet: that waits for the blow to land in onSpikeHit().
void GoldenSpikeChallenge::onTargetHit(platform::Event&) {
    const int power = _meter->power();
    if (_scoreBoost->view()) {
        const platform::Point from{_meter->view->x() + _meter->needle->x(),
                                   _meter->view->y() + _meter->needle->y()};
        const platform::Point to{_scene->x() + _ground->x() + _target->view->x(),
                                 _scene->y() + _ground->y() + _target->view->y()};
        _scoreBoost->boostScore(power, from, to);
    }
    play(power == FULL_POWER ? _superHit : _hit);
    bool left = false;
    nextSwinger(left).setState(HammerSwinger::SWINGING_HIT);
    if (power < FULL_POWER)
        play(left ? _gruntL : _gruntR);
    _target->setMoving(false);
    // Off during the swing, so no second turn can begin; onSpikeHit() or onGroundHit() turns it on
    // again.
    _meter->setEnabled(false);
    _meter->powerDown();
}

void GoldenSpikeChallenge::onTargetMiss(platform::Event&) {
    const int power = _target->power();
    _target->setMoving(false);
    _meter->setEnabled(false);
    play(_miss);
    if (power == 0)
        play(_gruntDown);
    bool left = false;
    nextSwinger(left).setState(HammerSwinger::SWINGING_MISS);
    if (power > 0)
        play(left ? _gruntL : _gruntR);
    _meter->powerDown();
}

void GoldenSpikeChallenge::onSpikeHit(platform::Event&) {
    // A blow that lands after play has ended moves nothing and leaves the meter off.
    if (Voriri::state() != ChallengeState::PLAYING)
        return;
    _meter->setEnabled(true);
    _sparks->setVisible(true);
    _sparks->gotoAndPlay(1);
    // The meter was powered down when the swing began, so the blow is measured by the power the
    // target still holds.
    const int power = _target->power();
    if (power == FULL_POWER) {
        _powerSwing->setVisible(true);
        _powerSwing->gotoAndPlay(1);
        GameVibration::getInstance().vibrate(POWER_VIBRATION_MS);
    }
    // Integer division sets the worth of a blow: power 4 adds 11, 3 adds 8, 2 adds 5 and 1 adds 2.
    // Ten full blows reach the depth of 110, but it takes 55 of the weakest.
    if (_hank->spikeDepth < DEPTH_STEPS + 1)
        setSpikeDepth(_spikeDepth + DEPTH_STEP * power / FULL_POWER);
    // Both workers' counters rise together, so Hank's speaks for both. The test comes after the
    // depth has changed, so the blow that completes the last step also ends the game.
    if (_hank->spikeDepth == DEPTH_STEPS + 1)
        driveSpike();
    // A weaker landing sets the streak back to 0. With a threshold of 1, a single full blow earns
    // the goal.
    _powerStreak = power == FULL_POWER ? _powerStreak + 1 : 0;
    if (_powerStreak >= 1)
        award(GOAL_POWER_STRIKE);
}

void GoldenSpikeChallenge::onGroundHit(platform::Event&) {
    _meter->setEnabled(true);
}

void GoldenSpikeChallenge::driveSpike() {
    const std::int32_t time = _stopwatch->time;
    Voriri::setChallengeResult(ChallengeResult(time, RESULT_UNIT, true, true));
    award(GOAL_DRIVEN);
    // The stopwatch's time is compared in milliseconds: 30000 still earns the goal, 30001 does
    // not.
    if (time <= FAST_SECONDS * 1000)
        award(GOAL_FAST);
    _flash->setAlpha(1);
    // Hidden before the picture is taken, so the crosshairs are not in it. The flash is added
    // after the photograph and therefore covers it.
    _target->view->setVisible(false);
    takePhotograph();
    addChild(_flash);
    _phase = Phase::Passing;
    pass();
    play(_flashSound);
}

// Lays a grey still of the scene over the live one. The bitmap starts at the scene's own origin,
// so its size comes from the right and lower edges of the bounds: bounds from -50 with a width of
// 1000 need 950, and what lies left of the origin is cut off. Each side is kept between 1 and the
// bitmap's limit.
void GoldenSpikeChallenge::takePhotograph() {
    const platform::Rectangle bounds = _scene->getBounds(_scene.get());
    const int w = std::max(1, int(std::ceil(bounds.x + bounds.width)));
    const int h = std::max(1, int(std::ceil(bounds.y + bounds.height)));
    auto pixels = std::make_shared<platform::BitmapData>(std::min(w, platform::BitmapData::MAX_SIDE),
                                                         std::min(h, platform::BitmapData::MAX_SIDE));
    pixels->draw(*_scene);
    constexpr double T = 1.0 / 3;
    // Each colour becomes the mean of all three and alpha is kept: a pixel of 200, 100 and 0 turns
    // to 100 in each.
    const platform::ColorMatrixFilter grey({T, T, T, 0, 0, T, T, T, 0, 0, T, T, T, 0, 0, 0, 0, 0, 1, 0});
    pixels->applyFilter(*pixels, pixels->rect(), {0, 0}, grey);
    _photograph = std::make_shared<platform::Bitmap>(pixels, true);
    _photograph->setX(_scene->x());
    _photograph->setY(_scene->y());
    _photograph->setMouseEnabled(false);
    addChild(_photograph);
}

void GoldenSpikeChallenge::play(const std::shared_ptr<framework::BasicSound>& sound) const {
    if (sound)
        sound->play();
}

} // namespace game
