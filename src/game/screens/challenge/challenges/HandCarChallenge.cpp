/*
 * Runs a race along a railway line: taps judged on a swinging meter drive a hand car while a train
 * builds up speed behind it. The race is settled by two running distances, not by positions on the
 * screen; the car wins by passing the goal distance first and loses as soon as the train's
 * distance exceeds its own. init() registers art and sounds, build() lays out the scene, open()
 * starts play, and update() then moves everything and hands on to a playing, crash or arrival step
 * according to the shared Voriri state. A separate phase guards taps, pausing and closing. Without
 * accepted art there is no scene, and the handlers return early.
 */
#include "game/screens/challenge/challenges/HandCarChallenge.h"

#include "framework/app/App.h"
#include "framework/display/BitmapShape.h"
#include "framework/media/AudioSWF.h"
#include "framework/media/BasicSound.h"
#include "framework/util/Randomizer.h"
#include "game/animation/TimeBomb.h"
#include "game/audio/AmbientSound.h"
#include "game/audio/SFX.h"
#include "game/audio/SoundFX.h"
#include "game/screens/challenge/ChallengeInfo.h"
#include "game/screens/challenge/ChallengeResult.h"
#include "game/screens/challenge/ChallengeState.h"
#include "game/screens/challenge/Voriri.h"
#include "game/screens/challenge/challenges/Challenges.h"
#include "game/screens/challenge/challenges/fx/ParticleEmitter.h"
#include "game/screens/challenge/challenges/fx/RailCarGroundParticle.h"
#include "game/screens/challenge/challenges/handCar/HandCarMeter.h"
#include "game/screens/challenge/challenges/handCar/HandCarScene.h"
#include "game/screens/challenge/challenges/ui/ChallengeStopwatch.h"
#include "game/screens/challenge/challenges/ui/ScreenArea.h"
#include "game/screens/challenge/challenges/ui/UIArt.h"
#include "platform/art/ArtContract.h"
#include "platform/display/MovieClip.h"
#include "platform/events/MouseEvent.h"

#include <algorithm>
#include <cmath>

namespace game {

using platform::DisplayObject;
using platform::MovieClip;

namespace {

constexpr const char* AMBIENCE = "ambience";
constexpr const char* TRAIN_LOOP = "train.loop";
constexpr const char* TRAIN_SPAWN = "train.spawn";
constexpr const char* WHISTLES[] = {"train.blow0", "train.blow1"};
constexpr const char* TRAIN_ON_SCREEN = "train.onscreen";
constexpr const char* CRASH = "crash";
constexpr const char* GAUGE_SOUNDS[] = {"boost1", "boost2", "boost3"};
constexpr const char* BOOST = "boost";
constexpr const char* SQUEAKS[] = {"squeak0", "squeak1", "squeak2", "squeak3", "squeak4", "squeak5"};

// The strip names and the scroll factors are paired by index, and _strips is filled and moved with
// that same index, so a strip must be added, removed or reordered in both arrays together.
constexpr const char* STRIPS[] = {"hills", "ground", "rail"};
constexpr double STRIP_FACTORS[] = {HandCarChallenge::HILLS_FACTOR, HandCarChallenge::GROUND_FACTOR,
                                    HandCarChallenge::RAIL_FACTOR};
const std::vector<std::string> GAUGE_LABELS = {"open", "close", "boost"};
const std::vector<std::string> BOOST_CLIP_LABELS = {"boost_loop", "boost_loop_end"};

} // namespace

// Gives back the registry's own record, not a copy, so changes made through the reference are seen
// by other users of the registry. The registry must already hold ID when this is called, because
// the lookup result is dereferenced at once.
ChallengeInfo& HandCarChallenge::challengeInfo() {
    return *Challenges::getChallengeInfoByID(ID);
}

// The contract is built once, on the first call, and shared afterwards. Its paths mirror the
// lookups in buildScene(), which uses most results without a null check, so a clip newly read
// there needs an entry here as well.
const platform::ArtContract& HandCarChallenge::artContract() {
    static const platform::ArtContract contract = [] {
        platform::ArtContract c;
        c.clip("scene").clip("factoid").clip("progress_map/engine").clip("progress_map/rowers");
        c.clip("boost").clip("explosion/background").clip("explosion/flash/background");
        c.minChildren("ground_particles", 1);
        for (const char* side : {"meter_left", "meter_right"}) {
            const std::string bar = side;
            c.child(bar + "/needle").child(bar + "/needle_tracer");
            c.labels(bar + "/boost_meter", GAUGE_LABELS).child(bar + "/boost_meter/meter/boost_mask");
        }
        // Each strip is a clip holding a child of the same name, as in scene/hills/hills. The
        // outer clip stays put and the inner child is what scroll() moves.
        for (const char* strip : STRIPS)
            c.child(std::string("scene/") + strip + "/" + strip);
        c.child("scene/ground_particles").child("scene/ground_particles_back");
        for (const char* side : {"wheel_left", "wheel_right"})
            c.child(std::string("scene/handCar/") + side + "/wheel")
                .child(std::string("scene/boost_view/") + side + "/wheel");
        c.labels("scene/boost_view", BOOST_CLIP_LABELS, true).child("scene/boost_view/sparks");
        c.clip("scene/train")
            .clip("scene/train_station")
            .clip("scene/tunnel_front")
            .clip("scene/tunnel_back");
        c.clip("scene/sky");
        return c;
    }();
    return contract;
}

HandCarChallenge::HandCarChallenge() : AbstractChallenge(ID, NAME, RESULT_UNIT) {}

// Removes the tap listener even if dispose() never ran. After a normal dispose() this is a second
// removal of the same listener.
HandCarChallenge::~HandCarChallenge() {
    removeEventListener(platform::MouseEvent::MOUSE_DOWN, this, &HandCarChallenge::onTap);
}

// Registers art and sounds under the ids that build() and the play code look up later. The base
// init() comes last, once the whole list is in place.
void HandCarChallenge::init() {
    addArt("challenges/RailCar");
    addLoop(AMBIENCE, "challenges/Ambience_Desert");
    addLoop(TRAIN_LOOP, "challenges/HandCar_TrainLoop");
    addSound(TRAIN_SPAWN, "challenges/HandCar_TrainSpawn.mp3");
    addSound(WHISTLES[0], "challenges/HandCar_TrainClose1.mp3");
    addSound(WHISTLES[1], "challenges/HandCar_TrainClose2.mp3");
    addSound(TRAIN_ON_SCREEN, "challenges/HandCar_TrainOnScreen.mp3");
    addSound(CRASH, "challenges/HandCar_Crash.mp3");
    for (int i = 0; i < 3; ++i)
        addSound(GAUGE_SOUNDS[i], "challenges/HandCar_BoostBar" + std::to_string(i + 1) + ".mp3");
    addSound(BOOST, "challenges/HandCar_Boost.mp3");
    for (int i = 0; i < 6; ++i)
        addSound(SQUEAKS[i], "challenges/HandCar_Squeak" + std::to_string(i) + ".mp3");
    AbstractChallenge::init();
}

// Build ---------------------------------------------------------------------------------------------

void HandCarChallenge::build() {
    // The ambience and the sound handles are fetched whether or not the art is accepted, since
    // sounds and scene do not depend on each other here.
    useAmbience(AMBIENCE);
    _trainLoop = loop(TRAIN_LOOP);
    // The train loop starts silent; updateTrainSound() then brings it up in small steps, so it
    // fades in.
    if (_trainLoop && _trainLoop->sound())
        _trainLoop->sound()->setVolume(0);
    _crash = sound(CRASH);
    for (std::size_t i = 0; i < _whistles.size(); ++i)
        _whistles[i] = sound(WHISTLES[i]);
    for (std::size_t i = 0; i < _gaugeSounds.size(); ++i)
        _gaugeSounds[i] = sound(GAUGE_SOUNDS[i]);
    if (auto lib = acceptArt())
        buildScene(lib);
    AbstractChallenge::build();
}

void HandCarChallenge::buildScene(const std::shared_ptr<MovieClip>& lib) {
    const double w = ScreenArea::width();
    const double h = ScreenArea::height();
    setMouseChildren(false);
    _lib = lib;
    _scene = lib->findAs<MovieClip>("scene");
    // Centres the design area on the screen. Clips inside the scene are placed in its coordinates,
    // so a screen position has sceneX taken off: on a screen 200 wider than the design, sceneX is
    // 100, and a clip at w / 2 - 100 shows at w / 2.
    const double sceneX = (w - DESIGN_WIDTH) / 2;
    _scene->setX(sceneX);
    _scene->setY((h - DESIGN_HEIGHT) / 2);
    for (std::size_t i = 0; i < _strips.size(); ++i)
        _strips[i] = _scene->findAs<MovieClip>(STRIPS[i])->getChildByName(STRIPS[i]);
    _sky = _scene->findAs<MovieClip>("sky");

    const auto pieces = _scene->findAs<platform::DisplayObjectContainer>("ground_particles");
    // Clears the pieces that come with the art, because the container is about to serve as the
    // emitter's own layer.
    pieces->removeChildren();
    _ground = std::make_unique<ParticleEmitter>(lib->findAs<MovieClip>("ground_particles"), GROUND_PIECES, 1);
    _ground->container = pieces;
    for (const auto& bitmap : _ground->bitmaps)
        _ground->addParticle(std::make_shared<RailCarGroundParticle>(std::static_pointer_cast<DisplayObject>(bitmap)));
    _ground->active = true;

    // Both callbacks capture this, so the factoid must not outlive the challenge; holding it in a
    // member pointer ensures that.
    _factoid = std::make_unique<HandCarFactoid>(
        lib->findAs<MovieClip>("factoid"),
        _scene->findAs<platform::DisplayObjectContainer>("ground_particles_back"),
        [this] { return hasFact(); }, [this] { findFact(); });
    _car = std::make_unique<HandCar>(_scene->findAs<MovieClip>("handCar"),
                                     _scene->findAs<MovieClip>("boost_view"));
    for (const char* id : SQUEAKS)
        _car->soundFX.push_back(sound(id));
    // The normal and the boosting view of the car share one position. passingTick() also moves
    // both, so a switch between them causes no jump.
    for (const auto& clip : {_car->view, _car->boostView})
        clip->setX(w / 2 - sceneX);
    _train = std::make_unique<HandCarTrain>(_scene->findAs<MovieClip>("train"));
    _train->view->setVisible(false);
    _station = std::make_unique<HandCarStation>(_scene->findAs<MovieClip>("train_station"));
    // Puts the station's origin at the right edge of the screen, from where passingTick() brings
    // it in.
    _station->view->setX(w - sceneX);
    _tunnel = std::make_unique<HandCarTunnel>(_scene->findAs<MovieClip>("tunnel_front"),
                                              _scene->findAs<MovieClip>("tunnel_back"));
    _meter = std::make_shared<HandCarMeter>(lib->findAs<MovieClip>("meter_left"),
                                            lib->findAs<MovieClip>("meter_right"));
    _progress = std::make_unique<HandCarProgress>(lib->findAs<MovieClip>("progress_map"));
    _progress->view->setX((w - _progress->view->width()) / 2);
    _progress->view->setY(MAP_Y);
    const auto stopwatchClip = UIArt::clip(uiLib.get(), "stopwatch", NAME);
    _stopwatch = std::make_unique<ChallengeStopwatch>(stopwatchClip);

    _boostCaption = lib->findAs<MovieClip>("boost");
    _boostCaption->setX(w / 2);
    _boostCaption->setY(h * CAPTION_Y_SHARE);
    _boostCaption->gotoAndStop(1);
    _boostCaption->setVisible(false);
    _finishBanner = UIArt::clip(uiLib.get(), "finish_banner", NAME);
    _finishBanner->setX(w / 2);
    _finishBanner->setY(h / 2);
    _finishBanner->gotoAndStop(1);
    _finishBanner->setVisible(false);
    if (auto text = _finishBanner->findAs<MovieClip>("text"))
        text->gotoAndStop(FINISH_TEXT_FRAME);
    _explosion = lib->findAs<MovieClip>("explosion");
    _explosion->setX(w / 2);
    _explosion->setY(h / 2);
    for (const auto& cover : {_explosion->getChildByName("background"),
                              _explosion->findAs<MovieClip>("flash")->getChildByName("background")}) {
        cover->setWidth(w);
        cover->setHeight(h);
    }
    _explosion->gotoAndStop(1);

    // The list runs from back to front, so the scene lies under the map, meters and captions. The
    // explosion is left out on purpose of order: fail() adds it after taking all these layers
    // away.
    for (const std::shared_ptr<DisplayObject>& layer :
         {std::static_pointer_cast<DisplayObject>(_scene),
          std::static_pointer_cast<DisplayObject>(_progress->view),
          std::static_pointer_cast<DisplayObject>(_meter),
          std::static_pointer_cast<DisplayObject>(stopwatchClip),
          std::static_pointer_cast<DisplayObject>(_boostCaption),
          std::static_pointer_cast<DisplayObject>(_finishBanner)})
        addChild(layer);
    addEventListener(platform::MouseEvent::MOUSE_DOWN, this, &HandCarChallenge::onTap);
}

// The fuse for the train's arrival sound is made here but burns down in playingTick(), so it does
// not advance during a crash or an arrival. The phase moves to Playing only if a scene was built.
void HandCarChallenge::open() {
    _spawnBomb = std::make_unique<TimeBomb>(SPAWN_FUSE, [this](const std::any&) { spawnTrain(); });
    if (_scene)
        _phase = Phase::Playing;
    AbstractChallenge::open();
}

void HandCarChallenge::spawnTrain() {
    sound(TRAIN_SPAWN)->play();
    if (_trainLoop && _trainLoop->sound() && !_trainLoop->sound()->isPlaying())
        _trainLoop->play();
}

void HandCarChallenge::setPaused(bool paused) {
    AbstractChallenge::setPaused(paused);
    if (!_scene || _phase == Phase::Closed)
        return;
    // A resume restarts the loop only in the Playing phase, so a train silenced by the crash stays
    // silent when the game is paused and resumed during the explosion.
    if (_trainLoop && _trainLoop->sound()) {
        if (paused)
            _trainLoop->stop();
        else if (!_trainLoop->sound()->isPlaying() && _phase == Phase::Playing)
            _trainLoop->play();
    }
    _stopwatch->setPaused(paused);
}

// Taps -----------------------------------------------------------------------------------------------

void HandCarChallenge::onTap(platform::MouseEvent& event) {
    if (paused() || disposed() || !_scene || _phase == Phase::Closed || _phase == Phase::Opening)
        return;
    // A tap on the visible fact sign is used up by the sign: it neither starts the stopwatch nor
    // counts as a push. The sign is found by its bounds in stage coordinates.
    if (_factoid->active && _factoid->view->parent() &&
        _factoid->view->getBounds(nullptr).contains(event.stageX, event.stageY)) {
        _factoid->take();
        return;
    }
    // The clock starts with the player's first tap outside the sign, not with the opening of the
    // game, so waiting beforehand costs no time.
    if (!_timerStarted) {
        _timerStarted = true;
        _stopwatch->start();
    }
    judgeTap();
}

// Turns one tap into speed. Red cuts the speed and empties both gauges; yellow adds speed but also
// empties them; a boost zone adds speed and fills the gauge on its side. Filling both gauges
// therefore takes a run of boost taps with no red or yellow between them.
void HandCarChallenge::judgeTap() {
    auto& bar = *_meter->activeMeter;
    if (!bar.enabled)
        return;
    // The tracer marks where the tap fell and the zone is read before any reset of the meter.
    // Disabling the bar first means further taps on it do nothing until it is enabled again.
    bar.placeTracer();
    bar.enabled = false;
    playShared(SFX::BUTTON_SM);
    const std::string zone = _meter->zone();
    auto& left = *_meter->leftBoostMeter;
    auto& right = *_meter->rightBoostMeter;
    if (zone == HandCarMeter::ZONE_RED) {
        _speed *= RED_SPEED_SHARE;
        _meter->reset();
        _boost = 0;
        left.boostValue = right.boostValue = 0;
        left.close();
        right.close();
        setBoostLevel(0);
    } else if (zone == HandCarMeter::ZONE_YELLOW) {
        _pushing = true;
        _speed += YELLOW_SPEED;
        // The cast drops the fraction of the whole sum, not just of the increase: a sum of 5.7
        // becomes 5.
        _meter->speed = static_cast<int>(_meter->speed + YELLOW_METER_SPEED);
        _tapTimer = TAP_TIME;
        left.boostValue = right.boostValue = 0;
        left.close();
        right.close();
        setBoostLevel(0);
    } else {
        _pushing = true;
        _speed += BOOST_TAP_SPEED;
        _meter->speed += BOOST_METER_SPEED;
        _tapTimer = TAP_TIME;
        // Any zone that is not red, yellow or left boost lands on the right gauge, so a new zone
        // needs its own branch above.
        auto& gauge = zone == HandCarMeter::ZONE_BOOST_LEFT ? left : right;
        gauge.boostValue += GAUGE_STEP;
        gauge.open();
        setBoostLevel(_boostLevel + 1);
    }
    // The comparison is exact, so GAUGE_STEP has to add up to precisely 1: four steps of 0.25 do,
    // while ten steps of 0.1 do not in floating point.
    if (left.boostValue == 1 && right.boostValue == 1) {
        _car->setBoosting(true);
        _boostCaption->gotoAndPlay(1);
        _boostCaption->setVisible(true);
        left.boost();
        right.boost();
        _boost = BOOST_SPEED;
        award(GOAL_BOOST);
        setBoostLevel(0);
    }
    // The cap comes after the branches so that it covers both kinds of speed gain.
    _meter->speed = std::min(_meter->speed, MAX_METER_SPEED);
}

// Records how many boost taps have come in a row and plays the matching sound: level 2 plays
// _gaugeSounds[1], and GAUGE_LEVELS plays the full boost. Level 0 is silent. A level above
// GAUGE_LEVELS is ignored, so a longer run stays at the top without repeating the sound. While the
// full boost still sounds, lower levels are recorded but not heard.
void HandCarChallenge::setBoostLevel(int level) {
    if (level == _boostLevel || level > GAUGE_LEVELS)
        return;
    const auto boost = sound(BOOST);
    if (level == GAUGE_LEVELS)
        boost->play();
    else if (level >= 1 && !boost->isPlaying())
        _gaugeSounds[static_cast<std::size_t>(level - 1)]->play();
    _boostLevel = level;
}

// Play -----------------------------------------------------------------------------------------------

void HandCarChallenge::update(double deltaTime) {
    if (!_scene || _phase == Phase::Closed || _phase == Phase::Opening)
        return;
    // Speeds are in units per sixtieth of a second: a tick of 1/60 s gives k = 1, one of 1/30 s
    // gives k = 2. The total is fixed here for the whole tick, so later changes to _speed or
    // _boost move the car from the next tick on.
    const double k = 60 * deltaTime;
    const double total = _speed + _boost;
    scroll(total, k);
    emitGround(total);

    _car->speed = total * k;
    _car->tick();
    _factoid->speed = total * FACT_SIGN_FACTOR * k;
    _factoid->tick();

    // While the tunnel front is still right of the exit mark, the train is hidden and gains no
    // speed. This is the player's head start; past the mark the train speeds up on every tick.
    if (_tunnel->front->x() > TUNNEL_EXIT_X) {
        _train->view->setVisible(false);
        _tunnel->speed = total * k;
        _tunnel->tick();
    } else {
        _train->view->setVisible(true);
        _train->trainSpeed += TRAIN_ACCELERATION * k;
    }
    _train->speed = total;
    _train->tick(deltaTime);

    _distance += total * k;
    _trainDistance += _train->trainSpeed * k;
    if (!_pushing)
        _speed -= _speed * SPEED_LOSS * k;
    // Counts ticks, not time. With a TAP_TIME of 3 the timer reads 2, 1, 0 and lapses on the
    // fourth tick; drag sets in on the fifth, as it is applied above this check. Set back to 0,
    // the timer lapses again on each tick without a new tap, so the meter's reset() must bear
    // being repeated.
    if (--_tapTimer < 0) {
        _pushing = false;
        _meter->reset();
        _tapTimer = 0;
    }
    _boost -= _boost * BOOST_LOSS * k;
    if (_boostCaption->visible() && _boostCaption->currentFrame() == _boostCaption->totalFrames()) {
        _boostCaption->stop();
        _boostCaption->setVisible(false);
    }

    const std::string& state = Voriri::state();
    if (state == ChallengeState::PLAYING)
        return playingTick(total, k);
    if (state == ChallengeState::FAILING) {
        // The crash ends at its sound's end or, without one, after its full wait.
        if (--_completeTimer < 0 || (_crash && !_crash->isPlaying()))
            endCrash();
    } else if (state == ChallengeState::PASSING) {
        passingTick(k);
    }
}

// Loops each strip by shifting it half its width to the right, which stays unseen if both halves
// of the art match. A strip 2000 wide at x = -1004 goes to -4, keeping the 4 it had run over, and
// then moves on. There is one shift per tick at most.
void HandCarChallenge::scroll(double total, double k) {
    for (std::size_t i = 0; i < _strips.size(); ++i) {
        auto& strip = *_strips[i];
        if (strip.x() < -(strip.width() / 2))
            strip.setX(strip.x() + strip.width() / 2);
        strip.setX(strip.x() - total * STRIP_FACTORS[i] * k);
    }
}

void HandCarChallenge::emitGround(double total) {
    for (const auto& piece : _ground->activeParticles)
        if (auto* rail = dynamic_cast<RailCarGroundParticle*>(piece.get()))
            rail->speed = total * GROUND_FACTOR;
    // The emitter's active flag is decided afresh on each tick: cleared here, and set again only
    // if the interval has run out, the car is moving and the random draw succeeds.
    if (_ground->active)
        _ground->active = false;
    if (--_emitInterval < 0) {
        // Higher speed gives a shorter interval, up to a fixed maximum. The test for a total of 0
        // or less avoids dividing by zero and makes the next tick check again.
        _emitInterval =
            total <= 0
                ? 0
                : static_cast<int>(std::min(GROUND_INTERVAL / total * GROUND_FACTOR, MAX_GROUND_INTERVAL));
        if (_speed > 0 && framework::Randomizer::getRandom(0, 1) < GROUND_EMIT_CHANCE)
            _ground->active = true;
    }
    _ground->tick(1.0 / 60);
}

void HandCarChallenge::playingTick(double total, double k) {
    _meter->tick(k / 60);
    _progress->update(_trainDistance / DISTANCE_GOAL, _distance / DISTANCE_GOAL);
    updateTrainSound();

    // The finish is tested before the train, and the return skips the rest. If both conditions
    // come true in one tick, with a goal of 1000, the car at 1001 and the train at 1002, the run
    // is won.
    if (_distance > DISTANCE_GOAL) {
        // Keeps this tick's movement as a whole number, so 12.7 becomes 12. passingTick() adds it
        // on each tick to carry the car onward, independent of the braking speed.
        _passSpeed = static_cast<int>(total * k);
        _finishBanner->gotoAndPlay(1);
        _finishBanner->setVisible(true);
        const double seconds = _stopwatch->time / 1000.0;
        if (seconds <= GOAL_35_SECONDS)
            award(GOAL_UNDER_35);
        if (seconds <= GOAL_30_SECONDS)
            award(GOAL_UNDER_30);
        _boost = 0;
        _completeTimer = FINISH_TICKS;
        _phase = Phase::Passing;
        pass();
        return;
    }
    // The comparison is strict, so the equal distances at the start do not count as being caught.
    if (_trainDistance > _distance) {
        fail();
        return;
    }
    // Once a moving train is close behind the car on the screen, pushing stops and the train's
    // speed is set anew on each tick, overriding its gradual acceleration.
    if (_train->trainSpeed > 0 && _car->view->x() - _train->view->x() < RUSH_GAP) {
        _pushing = false;
        _train->trainSpeed = RUSH_SPEED;
        const auto onScreen = sound(TRAIN_ON_SCREEN);
        if (!onScreen->isPlaying())
            onScreen->play();
    }
    if (_timerStarted)
        _stopwatch->tick();
    if (_spawnBomb && _spawnBomb->active())
        _spawnBomb->tick();
}

// The nearer the train, the louder its loop. If the loud range is 400, a gap of 100 gives a target
// of 0.75, while a gap of 500 gives -0.25 and is raised to the minimum. The real volume follows by
// one step per tick, and the min and max below keep it from overshooting the target.
void HandCarChallenge::updateTrainSound() {
    if (!_trainLoop || !_trainLoop->sound())
        return;
    auto& loopSound = *_trainLoop->sound();
    if (_trainDistance > 0) {
        const double gap = _distance - _trainDistance;
        _trainTargetVol = std::max(MIN_TRAIN_VOLUME, 1 - gap / (LOUD_GAP_SHARE * DISTANCE_GOAL));
        if (_trainTargetVol > FULL_TRAIN_VOLUME)
            _trainTargetVol = 1;
    } else {
        _trainTargetVol = MIN_TRAIN_VOLUME;
    }
    if (_blowing && !_blowing->isPlaying())
        _blowing = nullptr;
    // The whistle depends on the volume actually reached, not on the target, and a new one waits
    // until the last has ended.
    if (loopSound.volume() > WHISTLE_VOLUME && !_blowing) {
        _blowing = _whistles[framework::Randomizer::getRandom(0, 1) < 0.5 ? 0 : 1];
        _blowing->play();
    }
    const double volume = loopSound.volume();
    if (volume > _trainTargetVol)
        loopSound.setVolume(std::max(_trainTargetVol, volume - VOLUME_STEP));
    else if (volume < _trainTargetVol)
        loopSound.setVolume(std::min(_trainTargetVol, volume + VOLUME_STEP));
}

void HandCarChallenge::passingTick(double k) {
    // This comes on top of the drag in update(), so the car brakes harder after the finish. The
    // floor of 1 below keeps the station moving until it has arrived; otherwise the shrinking
    // speed might never bring it in.
    _speed -= _speed * SPEED_LOSS * k;
    if (!_arrivedAtStation && _speed < 1)
        _speed = 1;
    for (const auto& clip : {_car->view, _car->boostView})
        clip->setX(clip->x() + _passSpeed);
    _station->speed = _speed;
    const auto& station = *_station->view;
    const double skyMid = _sky->x() + _sky->width() / 2;
    if (station.x() + station.width() > skyMid) {
        _station->tick();
    } else {
        // Parks the station with its right edge on the middle of the sky: with the middle at 500
        // and a width of 300, x becomes 200. The test above then stays false, so it remains
        // parked.
        _station->view->setX(skyMid - station.width());
        _speed = 0;
        _arrivedAtStation = true;
    }
    // Must be repeated on each tick, because update() adds acceleration again before calling this
    // method.
    _train->trainSpeed = 0;
    if (_finishBanner->currentFrame() == _finishBanner->totalFrames())
        _finishBanner->stop();
    if (--_completeTimer < 0) {
        // Closed is set before close(), so taps, pauses and updates arriving from then on are
        // ignored. The result is stored first, ready for whatever closing sets off.
        _phase = Phase::Closed;
        Voriri::setChallengeResult(ChallengeResult(_stopwatch->time, RESULT_UNIT, true, true));
        close();
    }
}

// The crash ------------------------------------------------------------------------------------------

void HandCarChallenge::fail() {
    // The crash plays once, and only out of a running game. A call in any other phase, or without
    // a scene, goes straight to the base class.
    if (!_scene || _phase != Phase::Playing) {
        AbstractChallenge::fail();
        return;
    }
    _phase = Phase::Failing;
    _crash->play();
    if (_trainLoop)
        _trainLoop->stop();
    // Taking the layers off the display does not destroy them; the members still own them, and
    // update() goes on ticking them behind the explosion.
    removeChildren();
    addChild(_explosion);
    _explosion->gotoAndPlay(1);
    AbstractChallenge::fail();
}

// Ends the failed run with the stopwatch time as it stood at the crash, since the stopwatch is
// ticked only in play. The phase check lets this happen once.
void HandCarChallenge::endCrash() {
    if (_phase != Phase::Failing)
        return;
    _phase = Phase::Closed;
    Voriri::setChallengeResult(ChallengeResult(_stopwatch->time, RESULT_UNIT, false, true));
    close();
}

void HandCarChallenge::playShared(const char* id) const {
    if (auto shared = framework::App::sfx().getSFX(id))
        shared->play();
}

// May be called repeatedly; later calls return at once. The steps check for missing parts because
// the scene or the loop may never have been made. The base dispose() comes last, after this class
// has let go of its own things.
void HandCarChallenge::dispose() {
    if (disposed())
        return;
    _blowing = nullptr;
    removeEventListener(platform::MouseEvent::MOUSE_DOWN, this, &HandCarChallenge::onTap);
    if (_trainLoop)
        _trainLoop->stop();
    if (_ground)
        _ground->active = false;
    removeChildren();
    Voriri::setState(ChallengeState::DISPOSED);
    AbstractChallenge::dispose();
}

} // namespace game
