#include "game/screens/challenge/challenges/GrindTheCornChallenge.h"

#include "framework/app/App.h"
#include "framework/app/AppSettings.h"
#include "framework/display/BitmapShape.h"
#include "framework/media/AudioSWF.h"
#include "framework/media/BasicSound.h"
#include "framework/net/AssetPackage.h"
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
#include "game/user/User.h"
#include "platform/art/ArtContract.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Stage.h"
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

constexpr const char* NAME = "GrindTheCornChallenge";
constexpr const char* LIB = "lib";
constexpr const char* LIB_FILE = "challenges/GrindTheCorn";
constexpr const char* AUDIO = "assets/audio";
constexpr const char* AMBIENCE = "ambience";
constexpr const char* THEME = "theme";
constexpr const char* GRIND = "grind";
constexpr const char* TRANSITION_DOWN = "transition.down";
constexpr const char* TRANSITION_UP = "transition.up";
constexpr const char* GRAB = "grab";

// Every clip the game reads, with the labels and least frame counts it needs.
struct ArtItem {
    const char* path;
    std::vector<std::string> labels;
    int minFrames = 1;
};

const std::vector<ArtItem>& artItems() {
    static const std::vector<ArtItem> items{
        {"scene", {GrindTheCornMode::SHEARING, GrindTheCornMode::GRINDING}},
        {"scene/cob/cob", {}},
        {"scene/game/kernals/kernals", {}},
        {"scene/game/meal/meal", {}},
        {"scene/game/pestle", {}},
        {"scene/game/pestle_shadow", {}},
        {"scene/teepees_front/smoke", {}},
        {"scene/teepees_front/factoid", {}, 2},
        {"smoke_particles", {}},
        {"corn_particles", {}},
        {"scoreboard_icon", {}},
        {"payoff", {GrindTheCornPayoff::LABEL_EXPRESS}},
        {"payoff/woman",
         {GrindTheCornPayoff::LABEL_START, GrindTheCornPayoff::LABEL_HAPPY, GrindTheCornPayoff::LABEL_SAD}},
        {"payoff/woman/tray", {}, GrindTheCornPayoff::TRAY_FAIL_FRAME},
        {"payoff/woman/head",
         {GrindTheCornPayoff::LABEL_START_HAPPY, GrindTheCornPayoff::LABEL_START_SAD,
          GrindTheCornPayoff::LABEL_HAPPY, GrindTheCornPayoff::LABEL_SAD}},
        {"payoff/woman/head/eye_left/pupil/pupil", {}},
        {"payoff/woman/head/eye_right/pupil/pupil", {}},
        {"payoff/fire/fire/smoke", {}},
        {"payoff/fire/fire/fire", {}},
        {"payoff/fire/fire/fire_glow/glow", {}},
        {"smoke_particles_payoff", {}},
        {"flame_particles", {}},
    };
    return items;
}
// The scene's blur only has to be there; its kind does not matter.
constexpr const char* BLUR_PATH = "scene/blur";
// A bowl needs two places before any kernel lies in it.
constexpr std::size_t MIN_BOWL_PLACES = 2;

std::shared_ptr<MovieClip> clipAt(const platform::DisplayObjectContainer* parent, std::string_view path) {
    return parent ? std::dynamic_pointer_cast<MovieClip>(parent->findByPath(path)) : nullptr;
}

int randomIndex(std::size_t count) {
    const auto index = static_cast<std::size_t>(platform::Random::next() * static_cast<double>(count));
    return static_cast<int>(std::min(index, count - 1));
}

} // namespace

const std::string& GrindTheCornChallenge::id() {
    static const std::string value = ID;
    return value;
}

const ChallengeInfo& GrindTheCornChallenge::challengeInfo() {
    const ChallengeInfo* info = Challenges::getChallengeInfoByID(ID);
    if (!info)
        throw std::logic_error(std::string("no challenge record for ") + ID);
    return *info;
}

const platform::ArtContract& GrindTheCornChallenge::artContract() {
    static const platform::ArtContract contract = [] {
        platform::ArtContract c;
        c.child(BLUR_PATH);
        for (const auto& item : artItems()) {
            if (!item.labels.empty())
                c.labels(item.path, item.labels);
            else
                c.clip(item.path);
            if (item.minFrames > 1)
                c.minFrames(item.path, item.minFrames);
        }
        return c;
    }();
    return contract;
}

GrindTheCornChallenge::GrindTheCornChallenge() {
    Voriri::setTimeLimit(TIME_LIMIT);
    const auto& artFolder = App::settings().assetPath;
    assets->addSWF(LIB, artFolder, LIB_FILE);
    assets->addSWF(AMBIENCE, AUDIO, "challenges/Ambience_Desert");
    assets->addSWF(THEME, AUDIO, "challenges/GrindCorn_Theme");
    assets->addSWF(GRIND, AUDIO, "challenges/PanGold_PanLoop");
    for (int i = 0; i < POP_COUNT; ++i)
        assets->addAudio(POP_IDS[i], AUDIO, "challenges/GrindCorn_CornPop" + std::to_string(i + 1) + ".mp3");
    for (int i = 0; i < SCRUB_COUNT; ++i)
        assets->addAudio(SCRUB_IDS[i], AUDIO, "challenges/GrindCorn_Scrub0" + std::to_string(i + 1) + ".mp3");
    assets->addAudio(TRANSITION_DOWN, AUDIO, "challenges/GrindCorn_TransitionDown.mp3");
    assets->addAudio(TRANSITION_UP, AUDIO, "challenges/GrindCorn_TransitionUp.mp3");
    assets->addAudio(GRAB, AUDIO, "challenges/GrindCorn_Grab.mp3");
}

GrindTheCornChallenge::~GrindTheCornChallenge() {
    stopListening();
}

std::shared_ptr<framework::BasicSound> GrindTheCornChallenge::sound(const std::string& soundID) const {
    return assets->getAudio(soundID);
}

std::vector<std::string> GrindTheCornChallenge::checkArt(const MovieClip& root) const {
    std::vector<std::string> missing;
    if (!root.findByPath(BLUR_PATH))
        missing.emplace_back(BLUR_PATH);
    for (const auto& item : artItems()) {
        auto clip = clipAt(&root, item.path);
        if (!clip) {
            missing.emplace_back(item.path);
            continue;
        }
        for (const auto& label : item.labels)
            if (!clip->hasLabel(label))
                missing.push_back(std::string(item.path) + ":" + label);
        if (clip->totalFrames() < item.minFrames)
            missing.push_back(std::string(item.path) + " frame " + std::to_string(item.minFrames));
    }
    // The pools: kernels on the cob, looks of a kernel in the bowl, and places in the bowl.
    if (auto cob = clipAt(&root, "scene/cob"); cob && cob->numChildren() < 2)
        missing.emplace_back("scene/cob kernels");
    if (auto looks = clipAt(&root, "corn_particles"); looks && looks->numChildren() < 1)
        missing.emplace_back("corn_particles looks");
    if (auto places = clipAt(&root, "scene/game/kernals/kernals");
        places && places->numChildren() < MIN_BOWL_PLACES)
        missing.emplace_back("scene/game/kernals/kernals places");
    for (const auto& name : missing)
        platform::Log::write(std::string("[") + NAME + "] missing '" + name + "'");
    return missing;
}

std::shared_ptr<AmbientSound> GrindTheCornChallenge::ambientSound(const std::string& soundID) const {
    auto clip = std::dynamic_pointer_cast<MovieClip>(assets->getSWF(soundID));
    return std::make_shared<AmbientSound>(soundID,
                                          clip ? std::make_shared<framework::AudioSWF>(clip) : nullptr);
}

void GrindTheCornChallenge::build() {
    ambience = ambientSound(AMBIENCE);
    _grindLoop = ambientSound(GRIND);
    _theme = ambientSound(THEME);

    _lib = std::dynamic_pointer_cast<MovieClip>(assets->getSWF(LIB));
    if (!_lib)
        platform::Log::write(std::string("[") + NAME + "] missing '" + LIB_FILE + "'");
    _artMissing = !_lib || !checkArt(*_lib).empty();
    if (_artMissing) {
        // The run ends on its first tick of play, with nothing scored.
        AbstractChallenge::build();
        return;
    }

    _scene = clipAt(_lib.get(), "scene");
    _panScene = std::make_unique<GrindCornScenePan>(_scene);
    _panScene->addEventListener(Event::COMPLETE, this, &GrindTheCornChallenge::onPanSceneComplete);

    _game = clipAt(_scene.get(), "game");
    _cob = clipAt(_scene.get(), "cob");
    _bowlLayer = clipAt(_game.get(), "kernals/kernals");
    _meal = clipAt(_game.get(), "meal/meal");
    _pestle = clipAt(_game.get(), "pestle");
    _pestleShadow = clipAt(_game.get(), "pestle_shadow");
    auto teepees = clipAt(_scene.get(), "teepees_front");

    _smoke = std::make_unique<ParticleEmitter>(clipAt(_lib.get(), "smoke_particles"), SMOKE_PARTICLES,
                                               SMOKE_INTERVAL);
    _smoke->container = clipAt(teepees.get(), "smoke");
    _smoke->container->removeChildren();
    for (const auto& look : _smoke->bitmaps) {
        auto puff = std::make_shared<SmokeParticle>(look);
        puff->distance = SMOKE_DISTANCE;
        _smoke->addParticle(puff);
    }

    setupBowlKernalPositions();
    buildBowlKernals();

    _challengeTimer =
        std::make_shared<ChallengeTimer>(UIArt::clip(uiLib.get(), "time_bar_assets", NAME),
                                         UIArt::clip(uiLib.get(), "finish_banner", NAME), TIME_LIMIT);
    _score = std::make_shared<ChallengeScoreboard>(uiLib, clipAt(_lib.get(), "scoreboard_icon"),
                                                   ChallengeScoreboard::DISPLAY_MODE_BASIC);
    _score->setY(SCOREBOARD_Y);

    ClickableFactoid::create(clipAt(teepees.get(), "factoid"), ID);

    _payoff = std::make_shared<GrindTheCornPayoff>(clipAt(_lib.get(), "payoff"),
                                                   clipAt(_lib.get(), "smoke_particles_payoff"),
                                                   clipAt(_lib.get(), "flame_particles"));
    _payoff->pupilRect = {PUPIL_X, PUPIL_Y, PUPIL_WIDTH, PUPIL_HEIGHT};

    // The design box is centred on the logical screen.
    const double left = (ScreenArea::width() - DESIGN_WIDTH) / 2;
    const double top = (ScreenArea::height() - DESIGN_HEIGHT) / 2;
    for (platform::DisplayObject* layer : {static_cast<platform::DisplayObject*>(_scene.get()),
                                           static_cast<platform::DisplayObject*>(_payoff.get())}) {
        layer->setX(left);
        layer->setY(top);
    }

    buildCob();
    setMode(GrindTheCornMode::SHEARING);

    addChild(_scene);
    addChild(_score);
    addChild(_challengeTimer);

    tick(0);
    AbstractChallenge::build();
}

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

void GrindTheCornChallenge::setupBowlKernalPositions() {
    for (const auto& marker : _bowlLayer->children())
        _bowlKernalPositions.push_back({marker->x(), marker->y()});
}

void GrindTheCornChallenge::buildBowlKernals() {
    auto looks = clipAt(_lib.get(), "corn_particles");
    const double scale = ScreenArea::scale();
    for (std::size_t i = 0; i < _bowlKernalPositions.size(); ++i) {
        const auto& look = looks->getChildAt(static_cast<std::size_t>(randomIndex(looks->numChildren())));
        look->setX(0);
        look->setY(0);
        _bowlKernalPool.push_back(
            std::make_shared<framework::BitmapShape>(look.get(), std::nullopt, scale, scale, 0, false));
    }
}

void GrindTheCornChallenge::placeBowlKernals() {
    _bowlLayer->removeChildren();
    const double places = static_cast<double>(_bowlKernalPositions.size());
    const int count = static_cast<int>(platform::Random::next() * places / 2 + places / 2);
    std::vector<platform::Point> used;
    for (int i = 0; i < count && !_bowlKernalPool.empty() && !_bowlKernalPositions.empty(); ++i) {
        Randomizer::shuffleArrayInPlace(_bowlKernalPositions);
        Randomizer::shuffleArrayInPlace(_bowlKernalPool);
        auto kernal = _bowlKernalPool.front();
        _bowlKernalPool.erase(_bowlKernalPool.begin());
        const platform::Point place = _bowlKernalPositions.front();
        _bowlKernalPositions.erase(_bowlKernalPositions.begin());
        kernal->setX(place.x);
        kernal->setY(place.y);
        _bowlLayer->addChild(kernal);
        _activeBowlKernals.push_back(kernal);
        used.push_back(place);
    }
    _bowlKernalPositions.insert(_bowlKernalPositions.end(), used.begin(), used.end());
}

void GrindTheCornChallenge::clearBowl() {
    for (const auto& kernal : _activeBowlKernals) {
        kernal->setScale(1);
        _bowlLayer->removeChild(kernal.get());
        _bowlKernalPool.push_back(kernal);
    }
    _activeBowlKernals.clear();
}

void GrindTheCornChallenge::setMode(const std::string& mode) {
    if (mode == _mode)
        return;
    _mode = mode;
    _panScene->setMode(mode);
    if (mode == GrindTheCornMode::SHEARING) {
        if (auto sound = assets->getAudio(TRANSITION_UP))
            sound->play();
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
        _grindCount = 0;
        placeBowlKernals();
        if (auto sound = assets->getAudio(TRANSITION_DOWN))
            sound->play();
    }
}

void GrindTheCornChallenge::open() {
    if (_theme && _theme->sound()) {
        _theme->sound()->setVolume(THEME_OPEN_VOLUME);
        _theme->play();
    }
    AbstractChallenge::open();
}

void GrindTheCornChallenge::setPaused(bool paused) {
    AbstractChallenge::setPaused(paused);
    _resumed = _resumed || !paused;
    if (!_theme)
        return;
    if (paused) {
        _targetThemeVol = _theme->sound() ? _theme->sound()->volume() : THEME_OPEN_VOLUME;
        _theme->setVolume(THEME_PAUSED_VOLUME);
        _grindLoop->stop();
        // No pointer reaches a paused game, so a drag under way ends here rather than hanging on.
        if (_drggingPestle)
            dropPestle();
    } else {
        _grindLoop->play();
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

void GrindTheCornChallenge::onCornSheared(CornKernalEvent& event) {
    if (_paused || Voriri::state() != ChallengeState::PLAYING)
        return;
    const auto kernal = event.kernal;
    --_kernalCount;
    kernal->view->setMouseEnabled(false);
    _cob->setChildIndex(kernal->view.get(), _cob->numChildren() - 1);
    kernal->xSpeed = _shearSpeed * KERNAL_KICK;
    kernal->removeEventListener(CornKernalEvent::CORN_SHEARED, this, &GrindTheCornChallenge::onCornSheared);
    _fallingKernals.push_back(kernal);
    playPop(kernal->view->width());
}

void GrindTheCornChallenge::playPop(double kernalWidth) {
    auto pop = assets->getAudio(POP_IDS[static_cast<std::size_t>(randomIndex(POP_COUNT))]);
    if (!pop || pop->isPlaying())
        return;
    pop->setVolume(std::max(POP_MIN_VOLUME, platform::Random::next() * kernalWidth / POP_WIDTH_VOLUME));
    pop->play();
}

void GrindTheCornChallenge::playScrub() {
    auto scrub = assets->getAudio(SCRUB_IDS[static_cast<std::size_t>(randomIndex(SCRUB_COUNT))]);
    if (!scrub)
        return;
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
    if (_paused)
        return;
    if (auto sound = assets->getAudio(GRAB))
        sound->play();
    if (platform::Stage* stage = this->stage()) {
        if (auto previous = _releaseStage.lock())
            previous->removeEventListener(MouseEvent::MOUSE_UP, this, &GrindTheCornChallenge::onStageRelease);
        stage->addEventListener(MouseEvent::MOUSE_UP, this, &GrindTheCornChallenge::onStageRelease);
        _releaseStage = stage->sharedAs<platform::Stage>();
    }
    _grabX = _game->mouseX();
    _drggingPestle = true;
}

void GrindTheCornChallenge::onStageRelease(MouseEvent&) {
    dropPestle();
}

void GrindTheCornChallenge::dropPestle() {
    if (auto stage = _releaseStage.lock())
        stage->removeEventListener(MouseEvent::MOUSE_UP, this, &GrindTheCornChallenge::onStageRelease);
    _releaseStage.reset();
    _drggingPestle = false;
    if (_grindLoop)
        _grindLoop->setVolume(0);
}

void GrindTheCornChallenge::onPanSceneComplete(Event&) {
    if (_mode == GrindTheCornMode::SHEARING) {
        _bowlLayer->gotoAndStop(1);
        _meal->gotoAndStop(1);
    } else if (_mode == GrindTheCornMode::GRINDING) {
        listenToPestle(true);
    }
}

void GrindTheCornChallenge::tick(double deltaTime) {
    if (_artMissing) {
        // Once the player has been shown the goals and sent into play, the run ends unscored.
        if (_resumed && Voriri::state() == ChallengeState::PLAYING) {
            Voriri::stopTimer();
            Voriri::setChallengeResult(ChallengeResult(0, UNIT, false));
            fail();
            close();
        }
        return;
    }
    const double k = 60 * deltaTime;

    _panScene->tick(deltaTime);

    const double sceneX = _scene->mouseX();
    _shearSpeed = sceneX - _lastX;
    _lastX = sceneX;
    tickPestle();

    if (_grindCount == GRINDS_PER_BOWL && _mode == GrindTheCornMode::GRINDING) {
        Voriri::addTime(BOWL_BONUS_SECONDS);
        setMode(GrindTheCornMode::SHEARING);
        ++_groundCornCount;
        if (auto* user = App::user()) {
            if (_groundCornCount >= 1)
                user->addAchievement(GOAL_1);
            if (_groundCornCount >= GOAL_2_BOWLS)
                user->addAchievement(GOAL_2);
            if (_groundCornCount >= GOAL_3_BOWLS)
                user->addAchievement(GOAL_3);
        }
    }

    tickFallingKernals(k);

    _smoke->active = true;
    _smoke->tick(deltaTime);

    if (Voriri::timeLimit() > 0)
        _challengeTimer->tick(Voriri::timeRemaining / Voriri::timeLimit());

    const std::string& state = Voriri::state();
    if (state == ChallengeState::FAILING)
        endRun(GrindTheCornPayoff::STATE_FAIL);
    else if (state == ChallengeState::PASSING)
        endRun(GrindTheCornPayoff::STATE_PASS);
    if (_payoff->isOpen && (state == ChallengeState::FAILING || state == ChallengeState::PASSING))
        _payoff->tick(deltaTime);
}

void GrindTheCornChallenge::tickPestle() {
    double targetX = 0, targetY = 0, targetRotation = 0;
    if (_drggingPestle) {
        const double dx = std::clamp(_game->mouseX() - _grabX, -PESTLE_RANGE, PESTLE_RANGE);
        targetX = dx;
        targetY = PESTLE_LOW_Y - PESTLE_LIFT * std::abs(dx);
        targetRotation = PESTLE_TILT * _pestle->x();
    }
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

    const double step = _pestle->x() - _lastPestleX;
    if (_drggingPestle)
        _grindLoop->setVolume(std::abs(step) / GRIND_VOLUME_STEP);
    _bowlLayer->setX(_bowlLayer->x() + step * BOWL_LAYER_DRIFT);
    _meal->setX(_meal->x() + step * MEAL_DRIFT);
    _lastPestleX = _pestle->x();
    if (std::abs(step) > GRIND_STEP)
        ++_grindCount;

    const double kernalScale = static_cast<double>(GRINDS_PER_BOWL - _grindCount) / GRINDS_PER_BOWL;
    for (const auto& kernal : _activeBowlKernals)
        kernal->setScale(kernalScale);
    _meal->setY(-(static_cast<double>(_grindCount) / GRINDS_PER_BOWL) * MEAL_RISE);
}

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
        if (_kernalCount == 0 && _fallingKernals.empty())
            setMode(GrindTheCornMode::GRINDING);
    }
}

void GrindTheCornChallenge::endRun(const char* payoffState) {
    if (--_waitTimer >= 0 || _payoff->isOpen)
        return;
    _payoff->setState(payoffState);
    _payoff->addEventListener(Event::COMPLETE, this, &GrindTheCornChallenge::onPayoffComplete);
    removeChildren();
    addChild(_payoff);
    _payoff->open();
}

void GrindTheCornChallenge::onPayoffComplete(Event&) {
    _payoff->removeEventListener(Event::COMPLETE, this, &GrindTheCornChallenge::onPayoffComplete);
    close();
}

void GrindTheCornChallenge::onTimerComplete(Event&) {
    if (_artMissing)
        return;
    if (_challengeTimer)
        _challengeTimer->setTimesUp(true);
    _drggingPestle = false;
    if (_panScene)
        _panScene->stop();
    if (auto stage = _releaseStage.lock())
        stage->removeEventListener(MouseEvent::MOUSE_UP, this, &GrindTheCornChallenge::onStageRelease);
    _releaseStage.reset();
    listenToPestle(false);

    const bool passed = _groundCornCount >= 1;
    Voriri::setChallengeResult(ChallengeResult(_groundCornCount, UNIT, passed));
    passed ? pass() : fail();

    if (_theme)
        _theme->setVolume(THEME_END_VOLUME);
    if (_grindLoop)
        _grindLoop->stop();
}

void GrindTheCornChallenge::stopListening() {
    if (auto stage = _releaseStage.lock())
        stage->removeEventListener(MouseEvent::MOUSE_UP, this, &GrindTheCornChallenge::onStageRelease);
    _releaseStage.reset();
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
    stopListening();
    Voriri::setState(ChallengeState::DISPOSED);
    AbstractChallenge::dispose();
}

} // namespace game
