#include "game/screens/challenge/challenges/StartFireChallenge.h"

#include "framework/app/App.h"
#include "framework/app/AppSettings.h"
#include "framework/display/BitmapShape.h"
#include "framework/display/Timeline.h"
#include "framework/media/AudioSWF.h"
#include "framework/media/BasicSound.h"
#include "framework/motion/easing/Expo.h"
#include "framework/net/AssetPackage.h"
#include "framework/util/Randomizer.h"
#include "game/audio/AmbientSound.h"
#include "game/screens/challenge/ChallengeInfo.h"
#include "game/screens/challenge/ChallengeResult.h"
#include "game/screens/challenge/ChallengeState.h"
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
#include "game/user/User.h"
#include "platform/core/Log.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Stage.h"
#include "platform/events/MouseEvent.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace game {

using framework::App;
using framework::Randomizer;
using platform::Event;
using platform::MouseEvent;
using platform::MovieClip;

namespace {

constexpr const char* AUDIO_FOLDER = "assets/audio";
constexpr const char* LIB = "lib";
constexpr const char* LIB_FILE = "challenges/StartFire";
constexpr const char* AMBIENT = "ambient";
constexpr const char* SMOKE_SOUND = "smoke";
constexpr const char* IGNITE_SOUND = "ignite";
constexpr const char* MOVIE_SOUND = "movie";
constexpr std::array<const char*, 4> RUB_SOUNDS{"rub1", "rub2", "rub3", "rub4"};
constexpr std::array<const char*, 4> PLUME_LOOKS{"mtn_plume_particles_0", "mtn_plume_particles_1",
                                                 "mtn_plume_particles_2", "mtn_plume_particles_3"};

// A drag can be as long as the pointer likes; the whole-number targets stay in range.
int truncated(double value) {
    constexpr double LIMIT = std::numeric_limits<int>::max();
    return static_cast<int>(std::clamp(std::trunc(value), -LIMIT, LIMIT));
}

std::shared_ptr<MovieClip> clipAt(const platform::DisplayObjectContainer& parent, std::string_view path) {
    return std::dynamic_pointer_cast<MovieClip>(parent.findByPath(path));
}

void easeX(platform::DisplayObject& object, double target, double share) {
    object.setX(object.x() + (target - object.x()) * share);
}

} // namespace

// The drill's moving parts, found once the art is in.
struct StartFireChallenge::Drill {
    explicit Drill(const MovieClip& fire)
        : clip(clipAt(fire, "drill")), shadow(clipAt(fire, "drill_shadow")), bow(clipAt(*clip, "bow")),
          bowInner(clipAt(*bow, "bow")), string(clipAt(*clip, "bow_string")),
          stringInner(clipAt(*string, "bow_string")), fireGlow(clipAt(*clip, "fire_glow")),
          glow(clipAt(*fireGlow, "glow")), smokeContainer(clipAt(*clip, "smoke")),
          flameContainer(clipAt(*clip, "fire")), nubTop(clipAt(*clip, "nub_top")),
          nubBottom(clipAt(*clip, "nub_bottom")) {}

    std::shared_ptr<MovieClip> clip, shadow, bow, bowInner, string, stringInner, fireGlow, glow,
        smokeContainer, flameContainer, nubTop, nubBottom;
};

const std::string& StartFireChallenge::id() {
    static const std::string value = ID;
    return value;
}

const ChallengeInfo& StartFireChallenge::challengeInfo() {
    return *Challenges::getChallengeInfoByID(ID);
}

const ChallengeFact& StartFireChallenge::FACT() {
    return challengeInfo().fact();
}

const std::vector<StartFireChallenge::ArtNeed>& StartFireChallenge::artNeeds() {
    static const std::vector<ArtNeed> needs{
        {"scene"},
        {"scene/sky"},
        {"scene/ground"},
        {"scene/ground/factoid"},
        {"scene/fire"},
        {"scene/fire/drill_shadow"},
        {"scene/fire/drill"},
        {"scene/fire/drill/bow/bow"},
        {"scene/fire/drill/bow_string/bow_string"},
        {"scene/fire/drill/fire_glow/glow"},
        {"scene/fire/drill/smoke"},
        {"scene/fire/drill/fire"},
        {"scene/fire/drill/nub_top"},
        {"scene/fire/drill/nub_bottom"},
        {"smoke_particles", "", true},
        {"flame_particles", "", true},
        {"snowflake_particles", "", true},
        {"payoff_success/mtn_front/plume"},
        {"payoff_success/mtn_middle/plume"},
        {"payoff_success/mtn_back/plume_front"},
        {"payoff_success/mtn_back/plume_back"},
        {"payoff_success/lighting"},
        {"payoff_success/sky/clouds"},
        {"payoff_fail", StartTheFirePayoff::EXPRESS_LABEL},
        {"payoff_fail/woman/head/eye_left/pupil/pupil"},
        {"payoff_fail/woman/head/eye_right/pupil/pupil"},
        {"payoff_fail/fire/smoke"},
        {"smoke_particles_payoff", "", true},
        {PLUME_LOOKS[0], "", true},
        {PLUME_LOOKS[1], "", true},
        {PLUME_LOOKS[2], "", true},
        {PLUME_LOOKS[3], "", true},
    };
    return needs;
}

std::vector<std::string> StartFireChallenge::missingArt(const platform::DisplayObjectContainer& root) {
    std::vector<std::string> missing;
    for (const auto& need : artNeeds()) {
        const auto clip = clipAt(root, need.path);
        if (!clip)
            missing.emplace_back(need.path);
        else if (*need.label && !clip->hasLabel(need.label))
            missing.push_back(std::string(need.path) + ":" + need.label);
        else if (need.looks && clip->numChildren() == 0)
            missing.push_back(std::string(need.path) + " looks");
    }
    return missing;
}

StartFireChallenge::StartFireChallenge() : _lastSpeed(std::numeric_limits<double>::quiet_NaN()) {}

StartFireChallenge::~StartFireChallenge() {
    stopListening();
}

void StartFireChallenge::init() {
    Voriri::setTimeLimit(TIME_LIMIT);
    _heatThreshold = HEAT_THRESHOLD;
    assets->addSWF(LIB, App::settings().assetPath, LIB_FILE);
    assets->addAudio(RUB_SOUNDS[0], AUDIO_FOLDER, "challenges/StartFire_Rub01.mp3");
    assets->addAudio(RUB_SOUNDS[1], AUDIO_FOLDER, "challenges/StartFire_Rub02.mp3");
    assets->addAudio(RUB_SOUNDS[2], AUDIO_FOLDER, "challenges/StartFire_Rub03.mp3");
    assets->addAudio(RUB_SOUNDS[3], AUDIO_FOLDER, "challenges/StartFire_Rub04.mp3");
    assets->addAudio(SMOKE_SOUND, AUDIO_FOLDER, "challenges/StartFire_SmokeFriction.mp3");
    assets->addAudio(IGNITE_SOUND, AUDIO_FOLDER, "challenges/StartFire_Ignite.mp3");
    assets->addAudio(MOVIE_SOUND, AUDIO_FOLDER, "challenges/StartFire_Movie.mp3");
    assets->addSWF(AMBIENT, AUDIO_FOLDER, "challenges/StartFire_Ambience");
    AbstractChallenge::init();
}

void StartFireChallenge::build() {
    const auto lib = std::dynamic_pointer_cast<MovieClip>(assets->getSWF(LIB));
    const auto missing =
        lib ? missingArt(*lib) : std::vector<std::string>{"art package 'challenges/StartFire'"};
    if (!missing.empty()) {
        // Without its art the game cannot be played: the run ends on its first tick with a score of 0.
        for (const auto& item : missing)
            platform::Log::write(std::string("[") + NAME + "] missing '" + item + "'");
        _broken = true;
        AbstractChallenge::build();
        return;
    }

    buildScene(*lib);
    buildEmitters(*lib);

    std::vector<std::shared_ptr<MovieClip>> plumeLooks;
    for (const char* name : PLUME_LOOKS)
        plumeLooks.push_back(clipAt(*lib, name));
    _payoff =
        std::make_shared<StartTheFirePayoff>(clipAt(*lib, "payoff_success"), clipAt(*lib, "payoff_fail"),
                                             clipAt(*lib, "smoke_particles_payoff"), plumeLooks);
    _payoff->pupilRect = {-2, -1, 2, 4};

    const auto uiPart = [&](const char* name) { return uiLib ? clipAt(*uiLib, name) : nullptr; };
    _challengeTimer =
        std::make_shared<ChallengeTimer>(uiPart("time_bar_assets"), uiPart("finish_banner"), TIME_LIMIT);
    _stopwatch = std::make_unique<ChallengeStopwatch>(uiPart("stopwatch"));

    _factoid = ClickableFactoid::create(clipAt(*_ground, "factoid"), ID);

    _snowflakeContainer = std::make_shared<MovieClip>();
    _snowflakes =
        std::make_unique<ParticleEmitter>(clipAt(*lib, "snowflake_particles"), SNOW_PARTICLES, SNOW_INTERVAL);
    _snowflakes->active = true;
    _snowflakes->container = _snowflakeContainer;
    for (const auto& bitmap : _snowflakes->bitmaps)
        _snowflakes->addParticle(std::make_shared<SnowflakeParticle>(bitmap));
    // Snow already lies spread over the screen when the scene first shows.
    for (int i = 0; i < SNOW_PLACED; ++i)
        _snowflakes->placeParticle();

    buildSounds();

    // The 1136 x 768 design box is centred on the logical screen.
    const double left = (ScreenArea::width() - DESIGN_WIDTH) / 2;
    const double top = (ScreenArea::height() - DESIGN_HEIGHT) / 2;
    for (platform::DisplayObject* view : {static_cast<platform::DisplayObject*>(_scene.get()),
                                          static_cast<platform::DisplayObject*>(_payoff.get())}) {
        view->setX(left);
        view->setY(top);
    }

    addChild(_scene);
    if (!App::settings().slowDevice)
        addChild(_snowflakeContainer);
    addChild(_stopwatch->view);
    addChild(_challengeTimer);

    // Presses anywhere on the game grab the bow: the time bar and the stopwatch take no input, so
    // presses over them count too.
    addEventListener(MouseEvent::MOUSE_DOWN, this, &StartFireChallenge::grabBow);
    _listening = true;
    AbstractChallenge::build();
}

void StartFireChallenge::buildScene(MovieClip& lib) {
    _scene = clipAt(lib, "scene");
    _sky = clipAt(*_scene, "sky");
    _ground = clipAt(*_scene, "ground");
    _fire = clipAt(*_scene, "fire");
    _drill = std::make_unique<Drill>(*_fire);
}

void StartFireChallenge::buildEmitters(MovieClip& lib) {
    _smoke =
        std::make_unique<ParticleEmitter>(clipAt(lib, "smoke_particles"), SMOKE_PARTICLES, SMOKE_INTERVAL);
    _drill->smokeContainer->removeChildren();
    _smoke->container = _drill->smokeContainer;
    for (const auto& bitmap : _smoke->bitmaps)
        _smoke->addParticle(std::make_shared<SmokeParticle>(bitmap));

    _flames =
        std::make_unique<ParticleEmitter>(clipAt(lib, "flame_particles"), FLAME_PARTICLES, FLAME_INTERVAL);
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
        if (auto sound = assets->getAudio(id))
            _rubAudio.push_back(std::move(sound));
    _smokeSound = assets->getAudio(SMOKE_SOUND);
    if (_smokeSound)
        _smokeSound->setVolume(0);
    _igniteSound = assets->getAudio(IGNITE_SOUND);
    _movieSound = assets->getAudio(MOVIE_SOUND);
    if (auto loop = std::dynamic_pointer_cast<MovieClip>(assets->getSWF(AMBIENT)))
        ambience = std::make_shared<AmbientSound>(AMBIENT, std::make_shared<framework::AudioSWF>(loop));
    else
        platform::Log::write(std::string("[") + NAME + "] no ambience: the game plays without it");
}

void StartFireChallenge::open() {
    if (_broken)
        return;
    using framework::Expo;
    _skyTween.emplace(-50, 50, INTRO_FRAMES, &Expo::easeOut);
    _groundScaleTween.emplace(1.15, -0.15, INTRO_FRAMES, &Expo::easeOut);
    _groundYTween.emplace(20, 68, INTRO_FRAMES, &Expo::easeOut);
    _fireTween.emplace(92, 10, INTRO_FRAMES, &Expo::easeOut);
    _stopwatch->start();
    if (_smokeSound) {
        _smokeSound->setVolume(0);
        _smokeSound->play(FRICTION_LOOPS);
    }
}

void StartFireChallenge::setPaused(bool paused) {
    AbstractChallenge::setPaused(paused);
    if (_stopwatch)
        _stopwatch->setPaused(paused);
}

void StartFireChallenge::tick(double deltaTime) {
    // The host may dispose the game from inside this tick (when the end scene closes it).
    const auto keep = sharedAs<StartFireChallenge>();
    if (_gone)
        return;
    if (_broken)
        return endBrokenRun();
    const double k = 60 * deltaTime;
    panScene(deltaTime);
    setDragTargets();
    if (Voriri::state() == ChallengeState::PLAYING)
        playingStep(k);
    if (!_open) {
        // The first tick opens the run, so it never changes the heat.
        _open = true;
        AbstractChallenge::open();
    }
    if (Voriri::state() == ChallengeState::PASSING)
        passingStep(deltaTime);
    if (Voriri::state() == ChallengeState::FAILING)
        failingStep(deltaTime);
    if (_gone)
        return;
    _snowflakes->tick(deltaTime);
    moveDrill(k);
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
    _tweenTime += deltaTime;
    while (_tweenTime >= FRAME_TIME && !_fireTween->complete()) {
        for (auto* tween : {&*_skyTween, &*_groundScaleTween, &*_groundYTween, &*_fireTween})
            tween->nextFrame();
        _tweenTime -= FRAME_TIME;
    }
    if (_fireTween->currentFrame() == _fireTween->totalFrames())
        _panSceneComplete = true;
}

void StartFireChallenge::setDragTargets() {
    _targetDrillRotation = 0;
    _targetBowX = 0;
    _targetBowScaleY = 1;
    _targetBowRotation = 0;
    if (!_draggingBow || !_grabPoint)
        return;
    const platform::Point pointer = _scene->mousePosition();
    const double dx = pointer.x - _grabPoint->x;
    const double dy = pointer.y - _grabPoint->y;
    _targetDrillRotation = truncated(dx / DRAG_PER_DRILL_DEGREE);
    _targetBowX = truncated(dx / DRAG_PER_BOW_PIXEL);
    _targetBowScaleY = std::clamp(1 + dy / DRAG_PER_BOW_STRETCH, BOW_SCALE_MIN, BOW_SCALE_MAX);
    // The bow tilts the way the pointer moves on the side of the drill where it was grabbed.
    const double tilt =
        _grabPoint->x > _drill->clip->x() ? dy / DRAG_PER_BOW_DEGREE : -dy / DRAG_PER_BOW_DEGREE;
    _targetBowRotation = tilt - _targetDrillRotation;
}

void StartFireChallenge::playingStep(double k) {
    _stopwatch->tick();

    const double stringX = _drill->stringInner->x();
    const double speed = (_lastStringX - stringX) * ScreenArea::scale();
    _lastStringX = stringX;
    // A rub sounds at each reversal and whenever the string starts from rest; the first speed (not a
    // number) matches neither.
    if ((speed > 0 && _lastSpeed <= 0) || (speed < 0 && _lastSpeed >= 0)) {
        if (!_rubAudio.empty()) {
            const auto pick = std::min<std::size_t>(
                static_cast<std::size_t>(Randomizer::getRandom(0, static_cast<double>(_rubAudio.size()))),
                _rubAudio.size() - 1);
            const auto& rub = _rubAudio[pick];
            rub->setVolume(Randomizer::getRandom(RUB_VOLUME_MIN, RUB_VOLUME_MAX));
            rub->play();
        }
    }
    _lastSpeed = speed;

    if (std::abs(speed) > FAST_BOWING_SPEED) {
        _heat += HEAT_STEP * k;
        _smoke->active = true;
    } else {
        _heat -= HEAT_STEP * k;
        _smoke->active = false;
    }
    if (_smokeSound)
        _smokeSound->setVolume(_smoke->active ? 1 : 0);
    if (_heat < 0)
        _heat = 0;

    if (_heat > _heatThreshold)
        _flames->active = true;
    if (_flames->active) {
        if (auto* user = App::user()) {
            user->addAchievement(GOAL_1);
            if (_stopwatch->time <= GOAL_2_MS)
                user->addAchievement(GOAL_2);
            if (_stopwatch->time <= GOAL_3_MS)
                user->addAchievement(GOAL_3);
        }
        if (_igniteSound)
            _igniteSound->play();
        pass();
    }

    const int limit = Voriri::timeLimit();
    _challengeTimer->tick(limit > 0 ? Voriri::timeRemaining / limit : 0);
}

void StartFireChallenge::passingStep(double deltaTime) {
    if (!_glowTween)
        _glowTween.emplace(0, 1, GLOW_FRAMES, &framework::Expo::easeOut);
    else
        _glowTween->nextFrame();
    _drill->glow->setAlpha(_glowTween->value());
    _drill->flameContainer->setAlpha(_glowTween->value());

    _waitTimer -= deltaTime;
    if (_waitTimer >= 0)
        return;
    if (!_payoff->isOpen) {
        _smoke->active = false;
        if (_smokeSound)
            _smokeSound->setVolume(0);
        if (_movieSound)
            _movieSound->play();
        openPayoff(true);
    }
    _payoff->tick(deltaTime);
}

void StartFireChallenge::failingStep(double deltaTime) {
    _waitTimer -= deltaTime;
    if (_waitTimer >= 0)
        return;
    if (!_payoff->isOpen)
        openPayoff(false);
    _payoff->tick(deltaTime);
}

void StartFireChallenge::openPayoff(bool passed) {
    _payoff->addEventListener(Event::COMPLETE, this, &StartFireChallenge::onPayoffComplete);
    removeChildren();
    // The end scene shows the snow on every device.
    addChild(_payoff);
    addChild(_snowflakeContainer);
    _payoff->open();
    Voriri::setChallengeResult(ChallengeResult(_stopwatch->time, UNIT, passed, true));
}

void StartFireChallenge::moveDrill(double k) {
    const double share = EASING * k;
    auto& drill = *_drill->clip;
    drill.setRotation(drill.rotation() + (_targetDrillRotation - drill.rotation()) * share);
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
    _drill->shadow->setRotation(rotation * SHADOW_TURN);
}

void StartFireChallenge::flickerGlow() {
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

void StartFireChallenge::endBrokenRun() {
    if (!_open) {
        _open = true;
        AbstractChallenge::open();
    }
    const std::string& state = Voriri::state();
    if (state == ChallengeState::CLOSING || state == ChallengeState::DISPOSED)
        return;
    Voriri::setChallengeResult(ChallengeResult(0, UNIT, false, true));
    fail();
    close();
}

void StartFireChallenge::onTimerComplete(Event&) {
    if (Voriri::state() != ChallengeState::PLAYING)
        return;
    _challengeTimer->setTimesUp(true);
    fail();
}

void StartFireChallenge::grabBow(MouseEvent&) {
    // A paused game takes no input, whoever holds it paused.
    if (_paused)
        return;
    _grabPoint = _scene->mousePosition();
    _draggingBow = true;
    auto* stage = this->stage();
    if (!stage || !_releaseStage.expired())
        return;
    stage->addEventListener(MouseEvent::MOUSE_UP, this, &StartFireChallenge::dropBow);
    _releaseStage = stage->sharedAs<platform::Stage>();
}

void StartFireChallenge::dropBow(MouseEvent&) {
    _draggingBow = false;
    stopListeningForRelease();
}

void StartFireChallenge::onPayoffComplete(Event&) {
    _payoff->removeEventListener(Event::COMPLETE, this, &StartFireChallenge::onPayoffComplete);
    close();
}

void StartFireChallenge::stopListeningForRelease() {
    if (auto stage = _releaseStage.lock())
        stage->removeEventListener(MouseEvent::MOUSE_UP, this, &StartFireChallenge::dropBow);
    _releaseStage.reset();
}

void StartFireChallenge::stopListening() {
    if (_listening)
        removeEventListener(MouseEvent::MOUSE_DOWN, this, &StartFireChallenge::grabBow);
    _listening = false;
    stopListeningForRelease();
}

void StartFireChallenge::close() {
    stopListening();
    AbstractChallenge::close();
}

void StartFireChallenge::dispose() {
    if (_gone)
        return;
    _gone = true;
    stopListening();
    if (_payoff)
        _payoff->removeEventListener(Event::COMPLETE, this, &StartFireChallenge::onPayoffComplete);
    // The fact token stops listening to its clip and its player, whether or not the scene is still on
    // the stage.
    if (_factoid) {
        if (const auto view = _factoid->view())
            view->removeEventListenersOf(_factoid.get());
        if (const auto& timeline = _factoid->timeline())
            timeline->removeEventListenersOf(_factoid.get());
        _factoid.reset();
    }
    if (_smokeSound)
        _smokeSound->stop();
    Voriri::setState(ChallengeState::DISPOSED);
    AbstractChallenge::dispose();
}

} // namespace game
