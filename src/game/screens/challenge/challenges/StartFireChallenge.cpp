/*
 * Runs a bow-drill fire game in which the player drags a bow sideways until the friction lights
 * the fire or the clock runs out. A drag becomes target positions, the drill eases toward them
 * each tick, and the distance the string really moved decides whether heat grows or drains. Enough
 * heat lights the flames and passes the run, and a finished timer fails it. Both endings wait on
 * the same countdown, then swap the scene for the payoff, whose COMPLETE event closes the game.
 * Art must be accepted and built before the scene can run, and open() must create the intro tweens
 * before the pan can move.
 */
#include "game/screens/challenge/challenges/StartFireChallenge.h"

#include "framework/app/App.h"
#include "framework/app/AppSettings.h"
#include "framework/display/BitmapShape.h"
#include "framework/display/Timeline.h"
#include "framework/media/BasicSound.h"
#include "framework/motion/easing/Expo.h"
#include "framework/net/AssetPackage.h"
#include "framework/util/Randomizer.h"
#include "game/screens/challenge/ChallengeInfo.h"
#include "game/screens/challenge/ChallengeResult.h"
#include "game/screens/challenge/Voriri.h"
#include "game/screens/challenge/challenges/Challenges.h"
#include "game/screens/challenge/challenges/fx/FlameParticle.h"
#include "game/screens/challenge/challenges/fx/ParticleEmitter.h"
#include "game/screens/challenge/challenges/fx/SmokeParticle.h"
#include "game/screens/challenge/challenges/fx/SnowflakeParticle.h"
#include "game/screens/challenge/challenges/startTheFire/StartTheFirePayoff.h"
#include "game/screens/challenge/challenges/ui/ChallengeStopwatch.h"
#include "game/screens/challenge/challenges/ui/ChallengeTimer.h"
#include "game/screens/challenge/challenges/ui/ClickableFactoid.h"
#include "game/screens/challenge/challenges/ui/ScreenArea.h"
#include "platform/art/ArtContract.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Stage.h"
#include "platform/events/MouseEvent.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace game {

using framework::App;
using framework::Randomizer;
using platform::Event;
using platform::MouseEvent;
using platform::MovieClip;

namespace {

constexpr const char* ART_FILE = "challenges/StartFire";
constexpr const char* AMBIENT = "ambient";
constexpr const char* SMOKE_SOUND = "smoke";
constexpr const char* IGNITE_SOUND = "ignite";
constexpr const char* MOVIE_SOUND = "movie";
constexpr std::array<const char*, 4> RUB_SOUNDS{"rub1", "rub2", "rub3", "rub4"};
constexpr std::array<const char*, 4> PLUME_LOOKS{"mtn_plume_particles_0", "mtn_plume_particles_1",
                                                 "mtn_plume_particles_2", "mtn_plume_particles_3"};

// A drag can be as long as the pointer likes; the whole-number targets stay in range.
int truncated(double value) {
    // The largest int fits a double exactly, so a clamped value converts back without overflow;
    // casting a double beyond int's range is undefined in C++. Truncation goes toward zero on both
    // sides: 7.9 gives 7 and -7.9 gives -7.
    constexpr double LIMIT = std::numeric_limits<int>::max();
    return static_cast<int>(std::clamp(std::trunc(value), -LIMIT, LIMIT));
}

// Covers a share of the distance left, so the motion slows as it nears the target: from 0 toward
// 10 with a share of 0.25 it reaches 2.5, then 4.375. A share of 1 lands on the target.
void easeX(platform::DisplayObject& object, double target, double share) {
    object.setX(object.x() + (target - object.x()) * share);
}

} // namespace

// The drill's moving parts, found once the art is in.
struct StartFireChallenge::Drill {
    // Looks inside clips it has just found, so the paths must exist; build() gets here only with
    // accepted art.
    explicit Drill(const MovieClip& fire)
        : clip(fire.findAs<MovieClip>("drill")), shadow(fire.findAs<MovieClip>("drill_shadow")),
          bow(clip->findAs<MovieClip>("bow")), bowInner(bow->findAs<MovieClip>("bow")),
          string(clip->findAs<MovieClip>("bow_string")), stringInner(string->findAs<MovieClip>("bow_string")),
          fireGlow(clip->findAs<MovieClip>("fire_glow")), glow(fireGlow->findAs<MovieClip>("glow")),
          smokeContainer(clip->findAs<MovieClip>("smoke")), flameContainer(clip->findAs<MovieClip>("fire")),
          nubTop(clip->findAs<MovieClip>("nub_top")), nubBottom(clip->findAs<MovieClip>("nub_bottom")) {}

    // Members are initialised in this order, whatever the order of the initialiser list. A parent
    // must stay ahead of the parts looked up in it: clip before bow, bow before bowInner, fireGlow
    // before glow.
    std::shared_ptr<MovieClip> clip, shadow, bow, bowInner, string, stringInner, fireGlow, glow,
        smokeContainer, flameContainer, nubTop, nubBottom;
};

// ID must be registered with Challenges before this is called, since the entry found is
// dereferenced straight away.
const ChallengeInfo& StartFireChallenge::challengeInfo() {
    return *Challenges::getChallengeInfoByID(ID);
}

const ChallengeFact& StartFireChallenge::FACT() {
    return challengeInfo().fact();
}

const platform::ArtContract& StartFireChallenge::artContract() {
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid and later calls cost nothing.
    static const platform::ArtContract contract = [] {
        platform::ArtContract c;
        // The play scene: every part of the drill is a clip the game moves.
        for (const char* path :
             {"scene", "scene/sky", "scene/ground", "scene/ground/factoid", "scene/fire",
              "scene/fire/drill_shadow", "scene/fire/drill", "scene/fire/drill/bow",
              "scene/fire/drill/bow/bow", "scene/fire/drill/bow_string",
              "scene/fire/drill/bow_string/bow_string", "scene/fire/drill/fire_glow",
              "scene/fire/drill/fire_glow/glow", "scene/fire/drill/smoke", "scene/fire/drill/fire",
              "scene/fire/drill/nub_top", "scene/fire/drill/nub_bottom"})
            c.clip(path);
        // The end scenes.
        for (const char* path : {"payoff_success/mtn_front/plume", "payoff_success/mtn_middle/plume",
                                 "payoff_success/mtn_back/plume_front", "payoff_success/mtn_back/plume_back",
                                 "payoff_success/lighting", "payoff_success/sky/clouds",
                                 "payoff_fail/woman/head/eye_left/pupil/pupil",
                                 "payoff_fail/woman/head/eye_right/pupil/pupil", "payoff_fail/fire/smoke"})
            c.clip(path);
        c.labels("payoff_fail", {StartTheFirePayoff::EXPRESS_LABEL});
        // Particle clips: each holds at least one look.
        for (const char* path :
             {"smoke_particles", "flame_particles", "snowflake_particles", "smoke_particles_payoff",
              PLUME_LOOKS[0], PLUME_LOOKS[1], PLUME_LOOKS[2], PLUME_LOOKS[3]}) {
            c.clip(path);
            c.minChildren(path, 1);
        }
        return c;
    }();
    return contract;
}

// Before the first playing step no string position has been measured. Starting from 0 instead of
// NaN would make that first difference look like a start from rest and play a rub.
StartFireChallenge::StartFireChallenge()
    : AbstractChallenge(ID, NAME, RESULT_UNIT), _lastSpeed(std::numeric_limits<double>::quiet_NaN()) {}

StartFireChallenge::~StartFireChallenge() {
    stopListening();
}

void StartFireChallenge::init() {
    // playingStep() reads this limit back from Voriri to work out how full the time bar is.
    Voriri::setTimeLimit(TIME_LIMIT);
    addArt(ART_FILE);
    // A sound added to RUB_SOUNDS needs its own line here, because buildSounds() fetches every id
    // in the array.
    addSound(RUB_SOUNDS[0], "challenges/StartFire_Rub01.mp3");
    addSound(RUB_SOUNDS[1], "challenges/StartFire_Rub02.mp3");
    addSound(RUB_SOUNDS[2], "challenges/StartFire_Rub03.mp3");
    addSound(RUB_SOUNDS[3], "challenges/StartFire_Rub04.mp3");
    addSound(SMOKE_SOUND, "challenges/StartFire_SmokeFriction.mp3");
    addSound(IGNITE_SOUND, "challenges/StartFire_Ignite.mp3");
    addSound(MOVIE_SOUND, "challenges/StartFire_Movie.mp3");
    addLoop(AMBIENT, "challenges/StartFire_Ambience");
    AbstractChallenge::init();
}

// When the art is rejected, the scene, stopwatch, payoff and sounds stay unset. That is why
// open(), setPaused() and dispose() test before they use them.
void StartFireChallenge::build() {
    const auto lib = acceptArt();
    if (!lib) {
        // The run ends on its first tick; nothing of the scene is built.
        AbstractChallenge::build();
        return;
    }

    // buildScene() creates _drill and buildEmitters() hangs its containers on it, so the two calls
    // cannot trade places.
    buildScene(*lib);
    buildEmitters(*lib);

    std::vector<std::shared_ptr<MovieClip>> plumeLooks;
    for (const char* name : PLUME_LOOKS)
        plumeLooks.push_back(lib->findAs<MovieClip>(name));
    _payoff = std::make_shared<StartTheFirePayoff>(
        lib->findAs<MovieClip>("payoff_success"), lib->findAs<MovieClip>("payoff_fail"),
        lib->findAs<MovieClip>("smoke_particles_payoff"), plumeLooks);
    _payoff->pupilRect = {-2, -1, 2, 4};

    // Without uiLib each part comes out as null and is handed on to the timer and the stopwatch in
    // that form.
    const auto uiPart = [&](const char* name) { return uiLib ? uiLib->findAs<MovieClip>(name) : nullptr; };
    _challengeTimer =
        std::make_shared<ChallengeTimer>(uiPart("time_bar_assets"), uiPart("finish_banner"), TIME_LIMIT);
    _stopwatch = std::make_unique<ChallengeStopwatch>(uiPart("stopwatch"));

    _factoid = ClickableFactoid::create(_ground->findAs<MovieClip>("factoid"), ID);

    _snowflakeContainer = std::make_shared<MovieClip>();
    _snowflakes = std::make_unique<ParticleEmitter>(lib->findAs<MovieClip>("snowflake_particles"),
                                                    SNOW_PARTICLES, SNOW_INTERVAL);
    _snowflakes->active = true;
    _snowflakes->container = _snowflakeContainer;
    for (const auto& bitmap : _snowflakes->bitmaps)
        _snowflakes->addParticle(std::make_shared<SnowflakeParticle>(bitmap));
    // Snow already lies spread over the screen when the scene first shows.
    for (int i = 0; i < SNOW_PLACED; ++i)
        _snowflakes->placeParticle();

    buildSounds();

    // Only the play scene and the end scene are shifted to the corner of the design area; the snow
    // container keeps its own position.
    for (platform::DisplayObject* view : {static_cast<platform::DisplayObject*>(_scene.get()),
                                          static_cast<platform::DisplayObject*>(_payoff.get())}) {
        view->setX(ScreenArea::designLeft());
        view->setY(ScreenArea::designTop());
    }

    addChild(_scene);
    // A slow device only skips showing the snow during play. The emitter still exists and ticks,
    // so openPayoff() can add the container later.
    if (!App::settings().slowDevice)
        addChild(_snowflakeContainer);
    addChild(_stopwatch->view);
    addChild(_challengeTimer);

    // Presses anywhere on the game grab the bow: the time bar and the stopwatch take no input, so
    // presses over them count too.
    addEventListener(MouseEvent::MOUSE_DOWN, this, &StartFireChallenge::grabBow);
    AbstractChallenge::build();
}

void StartFireChallenge::buildScene(MovieClip& lib) {
    _scene = lib.findAs<MovieClip>("scene");
    _sky = _scene->findAs<MovieClip>("sky");
    _ground = _scene->findAs<MovieClip>("ground");
    _fire = _scene->findAs<MovieClip>("fire");
    _drill = std::make_unique<Drill>(*_fire);
}

void StartFireChallenge::buildEmitters(MovieClip& lib) {
    _smoke = std::make_unique<ParticleEmitter>(lib.findAs<MovieClip>("smoke_particles"), SMOKE_PARTICLES,
                                               SMOKE_INTERVAL);
    // Children that came with the art are cleared first, so the container holds nothing but what
    // the emitter puts there.
    _drill->smokeContainer->removeChildren();
    _smoke->container = _drill->smokeContainer;
    for (const auto& bitmap : _smoke->bitmaps)
        _smoke->addParticle(std::make_shared<SmokeParticle>(bitmap));

    _flames = std::make_unique<ParticleEmitter>(lib.findAs<MovieClip>("flame_particles"), FLAME_PARTICLES,
                                                FLAME_INTERVAL);
    // The flames and their glow fade in once the fire is lit.
    _drill->flameContainer->setAlpha(0);
    _drill->flameContainer->removeChildren();
    _flames->container = _drill->flameContainer;
    _drill->glow->setAlpha(0);
    for (const auto& bitmap : _flames->bitmaps)
        _flames->addParticle(std::make_shared<FlameParticle>(bitmap));
}

void StartFireChallenge::buildSounds() {
    for (const char* id : RUB_SOUNDS)
        _rubAudio.push_back(sound(id));
    _smokeSound = sound(SMOKE_SOUND);
    _smokeSound->setVolume(0);
    _igniteSound = sound(IGNITE_SOUND);
    _movieSound = sound(MOVIE_SOUND);
    useAmbience(AMBIENT);
}

// On the normal path the base open() is left to the first update(), which calls it while the phase
// is still Opening.
void StartFireChallenge::open() {
    // A broken run opens at once: it ends on its first tick and heats nothing.
    if (artBroken()) {
        AbstractChallenge::open();
        return;
    }
    using framework::Expo;
    // Each tween takes a start and a change, not an end: the ground's scale goes from 1.15 by
    // -0.15 to 1, and the fire's y from 92 by 10 to 102.
    _skyTween.emplace(-50, 50, INTRO_FRAMES, &Expo::easeOut);
    _groundScaleTween.emplace(1.15, -0.15, INTRO_FRAMES, &Expo::easeOut);
    _groundYTween.emplace(20, 68, INTRO_FRAMES, &Expo::easeOut);
    _fireTween.emplace(92, 10, INTRO_FRAMES, &Expo::easeOut);
    _stopwatch->start();
    // The friction loop starts silent and runs on from here. playingStep() only switches its
    // volume between 0 and 1, so bowing does not have to restart it.
    _smokeSound->setVolume(0);
    _smokeSound->play(FRICTION_LOOPS);
}

void StartFireChallenge::setPaused(bool paused) {
    // The base ends a drag under way: the bow is let go.
    AbstractChallenge::setPaused(paused);
    if (_stopwatch)
        _stopwatch->setPaused(paused);
}

void StartFireChallenge::update(double deltaTime) {
    // The tick's length in sixtieths of a second: 1 for a tick of 1/60 s, 2 for one of 1/30 s.
    // Steps scaled by it cover the same amount per second at either rate.
    const double k = 60 * deltaTime;
    panScene(deltaTime);
    setDragTargets();
    // These tests are separate and their order counts. Opening turns into Playing after the
    // Playing test, so play waits a tick, while a tick that lights the fire goes straight on to
    // litStep().
    if (_phase == Phase::Playing)
        playingStep(k);
    if (_phase == Phase::Opening) {
        // The host starts the run as it opens; play begins with the next tick.
        _phase = Phase::Playing;
        AbstractChallenge::open();
    }
    if (_phase == Phase::Lit)
        litStep(deltaTime);
    if (_phase == Phase::TimeUp)
        timeUpStep(deltaTime);
    // The payoff's COMPLETE event leads to close(), after which the game may already be disposed;
    // the scene must not be touched then.
    if (disposed())
        return;
    _snowflakes->tick(deltaTime);
    moveDrill(k);
    // This can raise the glow's alpha to 0.8 or more, so the reset to 0 for an unlit fire has to
    // follow it.
    flickerGlow();
    _smoke->tick(deltaTime);
    // The glow shows only once the fire is lit.
    if (!_flames->active)
        _drill->fireGlow->setAlpha(0);
    _flames->tick(deltaTime);
}

void StartFireChallenge::panScene(double deltaTime) {
    if (_panSceneComplete || !_fireTween)
        return;
    _sky->setY(_skyTween->value());
    _ground->setScaleY(_groundScaleTween->value());
    _ground->setY(_groundYTween->value());
    _fire->setY(_fireTween->value());
    // Time is saved up and spent in whole frames, which keeps the pan's pace independent of the
    // tick rate. A tick of 2.5 FRAME_TIME advances two frames and carries half a frame over.
    _tweenTime += deltaTime;
    // All four tweens last INTRO_FRAMES and step together, so the fire's tween can speak for the
    // others.
    while (_tweenTime >= FRAME_TIME && !_fireTween->complete()) {
        for (auto* tween : {&*_skyTween, &*_groundScaleTween, &*_groundYTween, &*_fireTween})
            tween->nextFrame();
        _tweenTime -= FRAME_TIME;
    }
    if (_fireTween->currentFrame() == _fireTween->totalFrames())
        _panSceneComplete = true;
}

void StartFireChallenge::setDragTargets() {
    // The rest pose is set anew each tick and a drag only overrides it. Letting go therefore needs
    // no code of its own: the drill eases back to these values.
    _targetDrillRotation = 0;
    _targetBowX = 0;
    _targetBowScaleY = 1;
    _targetBowRotation = 0;
    if (!stageDrag.active() || !_grabPoint)
        return;
    const platform::Point pointer = _scene->mousePosition();
    const double dx = pointer.x - _grabPoint->x;
    const double dy = pointer.y - _grabPoint->y;
    // Whole degrees only: a drag of 2.5 times DRAG_PER_DRILL_DEGREE turns the drill by 2, and one
    // shorter than a single unit leaves it at 0.
    _targetDrillRotation = truncated(dx / DRAG_PER_DRILL_DEGREE);
    _targetBowX = truncated(dx / DRAG_PER_BOW_PIXEL);
    _targetBowScaleY = std::clamp(1 + dy / DRAG_PER_BOW_STRETCH, BOW_SCALE_MIN, BOW_SCALE_MAX);
    // The bow tilts the way the pointer moves on the side of the drill where it was grabbed.
    const double tilt =
        _grabPoint->x > _drill->clip->x() ? dy / DRAG_PER_BOW_DEGREE : -dy / DRAG_PER_BOW_DEGREE;
    // The bow sits inside the drill clip and inherits its turn, so that turn is taken off here.
    // With a tilt of 5 and a drill target of 12 the bow gets -7, and 12 - 7 leaves it at 5 on
    // screen.
    _targetBowRotation = tilt - _targetDrillRotation;
}

void StartFireChallenge::playingStep(double k) {
    _stopwatch->tick();

    // moveDrill() runs later in the tick, so this is where it left the string last time. The speed
    // is the real eased movement, not the pointer's, and is positive to the left: from 10 to 4 at
    // scale 1 gives 6.
    const double stringX = _drill->stringInner->x();
    const double speed = (_lastStringX - stringX) * ScreenArea::scale();
    _lastStringX = stringX;
    // A rub sounds at each reversal and whenever the string starts from rest; the first speed (not a
    // number) matches neither.
    if ((speed > 0 && _lastSpeed <= 0) || (speed < 0 && _lastSpeed >= 0)) {
        // The cast drops the fraction, so 2.7 picks sound 2. Should the draw reach its upper bound
        // of 4, the minimum brings it back to 3, the last index.
        const auto pick = std::min<std::size_t>(
            static_cast<std::size_t>(Randomizer::getRandom(0, static_cast<double>(_rubAudio.size()))),
            _rubAudio.size() - 1);
        const auto& rub = _rubAudio[pick];
        rub->setVolume(Randomizer::getRandom(RUB_VOLUME_MIN, RUB_VOLUME_MAX));
        rub->play();
    }
    _lastSpeed = speed;

    // Speed exactly at the limit counts as slow. Heat drains at the rate it builds, so pauses and
    // slow reversals eat into what fast strokes gained.
    if (std::abs(speed) > FAST_BOWING_SPEED) {
        _heat += HEAT_STEP * k;
        _smoke->active = true;
    } else {
        _heat -= HEAT_STEP * k;
        _smoke->active = false;
    }
    _smokeSound->setVolume(_smoke->active ? 1 : 0);
    // Idle time cannot build up a debt that later bowing would first have to pay off.
    if (_heat < 0)
        _heat = 0;

    if (_heat > HEAT_THRESHOLD)
        _flames->active = true;
    if (_flames->active) {
        award(GOAL_1);
        if (_stopwatch->time <= GOAL_2_MS)
            award(GOAL_2);
        if (_stopwatch->time <= GOAL_3_MS)
            award(GOAL_3);
        _igniteSound->play();
        // The result is stored when the end scene opens.
        _phase = Phase::Lit;
        // The phase has already left Playing, so onTimerComplete() ignores a clock that runs out
        // from now on and cannot turn this pass into a fail. It also keeps the awards above from
        // running a second time.
        pass();
    }

    const int limit = Voriri::timeLimit();
    // A limit of 0 shows as 0 instead of being used as a divisor.
    _challengeTimer->tick(limit > 0 ? Voriri::timeRemaining / limit : 0);
}

void StartFireChallenge::litStep(double deltaTime) {
    // The first lit tick creates the tween and shows its start value; each later tick moves it one
    // frame.
    if (!_glowTween)
        _glowTween.emplace(0, 1, GLOW_FRAMES, &framework::Expo::easeOut);
    else
        _glowTween->nextFrame();
    _drill->glow->setAlpha(_glowTween->value());
    _drill->flameContainer->setAlpha(_glowTween->value());

    // The countdown is shared with timeUpStep(), but a run enters only one of the two phases. It
    // is not reset, so once below zero it lets the payoff tick on every later update.
    _waitTimer -= deltaTime;
    if (_waitTimer >= 0)
        return;
    if (!_payoff->isOpen) {
        // Heat rises only on a fast stroke, so the smoke and its sound are on when the fire
        // lights. playingStep() no longer runs to switch them off, so it is done here.
        _smoke->active = false;
        _smokeSound->setVolume(0);
        _movieSound->play();
        openPayoff(true);
    }
    _payoff->tick(deltaTime);
}

void StartFireChallenge::timeUpStep(double deltaTime) {
    _waitTimer -= deltaTime;
    if (_waitTimer >= 0)
        return;
    if (!_payoff->isOpen)
        openPayoff(false);
    _payoff->tick(deltaTime);
}

void StartFireChallenge::openPayoff(bool passed) {
    // The listener goes on before open(), so a COMPLETE sent from inside that call would still be
    // heard.
    _payoff->addEventListener(Event::COMPLETE, this, &StartFireChallenge::onPayoffComplete);
    removeChildren();
    // The end scene shows the snow on every device.
    addChild(_payoff);
    addChild(_snowflakeContainer);
    _payoff->open();
    // The stopwatch is ticked only while Playing, so the result leaves out the wait before the end
    // scene.
    Voriri::setChallengeResult(ChallengeResult(_stopwatch->time, RESULT_UNIT, passed, true));
}

void StartFireChallenge::moveDrill(double k) {
    const double share = EASING * k;
    auto& drill = *_drill->clip;
    drill.setRotation(drill.rotation() + (_targetDrillRotation - drill.rotation()) * share);
    // Read after the easing, so the parts below are set against the angle the drill has now and do
    // not lag a tick behind.
    const double rotation = drill.rotation();
    // Smoke and flames stay upright however the drill leans.
    _drill->smokeContainer->setRotation(-rotation);
    _drill->flameContainer->setRotation(-rotation);
    _drill->nubTop->setRotationY(rotation * NUB_TURN);
    _drill->nubBottom->setRotationY(rotation * -NUB_TURN);
    easeX(*_drill->bowInner, _targetBowX, share);
    easeX(*_drill->stringInner, _targetBowX, share);
    // The bow and its string turn together, by the bow's remaining turn.
    const double turn = (_targetBowRotation - _drill->bow->rotation()) * share;
    _drill->string->setRotation(_drill->string->rotation() + turn);
    _drill->bow->setRotation(_drill->bow->rotation() + turn);
    _drill->bow->setScaleY(_drill->bow->scaleY() + (_targetBowScaleY - _drill->bow->scaleY()) * share);
    // The shadow lies beside the drill clip, not inside it, so it inherits no rotation and needs
    // its own share.
    _drill->shadow->setRotation(rotation * SHADOW_TURN);
}

void StartFireChallenge::flickerGlow() {
    // The count has to pass FLICKER_COUNT, and the change takes a tick of its own. With a count of
    // 3, four ticks raise it from 0 to 4 and the fifth changes the glow.
    if (_flicker > FLICKER_COUNT) {
        auto& glow = *_drill->fireGlow;
        glow.setRotation(-_drill->clip->rotation());
        glow.setAlpha(Randomizer::getRandom(0.8, 1));
        glow.setScaleX(Randomizer::getRandom(0.9, 1.1));
        glow.setScaleY(Randomizer::getRandom(0.8, 1.2));
        _flicker = 0;
    } else {
        ++_flicker;
    }
}

void StartFireChallenge::onTimerComplete(Event&) {
    if (_phase != Phase::Playing)
        return;
    _challengeTimer->setTimesUp(true);
    // update() still reads the drag and moves the drill in this phase, so the bow can follow the
    // pointer until the end scene opens.
    _phase = Phase::TimeUp;
    fail();
}

void StartFireChallenge::grabBow(MouseEvent&) {
    // A paused game takes no input, whoever holds it paused.
    if (paused())
        return;
    // Kept in the scene's coordinates, like the pointer read in setDragTargets(), so the two can
    // be subtracted. It stays set after release; the active drag decides whether it counts.
    _grabPoint = _scene->mousePosition();
    // The pointer is read each tick; only the release is heard.
    stageDrag.begin(stage(), nullptr, [this](MouseEvent&) { stageDrag.end(); });
}

void StartFireChallenge::onPayoffComplete(Event&) {
    _payoff->removeEventListener(Event::COMPLETE, this, &StartFireChallenge::onPayoffComplete);
    close();
}

// Reached from close(), dispose() and the destructor, so it must bear being called more than once
// for the same game.
void StartFireChallenge::stopListening() {
    removeEventListener(MouseEvent::MOUSE_DOWN, this, &StartFireChallenge::grabBow);
    stageDrag.end();
}

void StartFireChallenge::close() {
    // No phase step in update() answers to Closed, so a tick that still arrives neither scores nor
    // ticks the payoff.
    _phase = Phase::Closed;
    stopListening();
    AbstractChallenge::close();
}

void StartFireChallenge::dispose() {
    if (disposed())
        return;
    stopListening();
    if (_payoff)
        _payoff->removeEventListener(Event::COMPLETE, this, &StartFireChallenge::onPayoffComplete);
    // The fact token stops listening to its clip and its player, whether or not the scene is still on
    // the stage.
    if (_factoid) {
        // The listeners are found by the token's address, so they have to go before reset()
        // destroys it.
        if (const auto view = _factoid->view())
            view->removeEventListenersOf(_factoid.get());
        if (const auto& timeline = _factoid->timeline())
            timeline->removeEventListenersOf(_factoid.get());
        _factoid.reset();
    }
    if (_smokeSound)
        _smokeSound->stop();
    // The base comes last because the steps above still use the scene's parts and sounds.
    AbstractChallenge::dispose();
}

} // namespace game
