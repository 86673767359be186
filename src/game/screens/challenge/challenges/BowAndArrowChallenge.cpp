#include "game/screens/challenge/challenges/BowAndArrowChallenge.h"

#include "framework/app/App.h"
#include "framework/app/AppSettings.h"
#include "framework/display/BitmapShape.h"
#include "framework/display/Timeline.h"
#include "framework/media/AudioSWF.h"
#include "framework/media/BasicSound.h"
#include "framework/motion/easing/Cubic.h"
#include "framework/net/AssetPackage.h"
#include "game/audio/AmbientSound.h"
#include "game/audio/SFX.h"
#include "game/audio/SoundFX.h"
#include "game/screens/challenge/ChallengeResult.h"
#include "game/screens/challenge/Voriri.h"
#include "game/screens/challenge/challenges/Challenges.h"
#include "game/screens/challenge/challenges/bowAndArrow/Arrow.h"
#include "game/screens/challenge/challenges/bowAndArrow/ParallaxScene.h"
#include "game/screens/challenge/challenges/ui/ChallengeScoreboard.h"
#include "game/screens/challenge/challenges/ui/ScreenArea.h"
#include "game/user/User.h"
#include "platform/core/Log.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Stage.h"
#include "platform/events/MouseEvent.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace game {

using bowAndArrow::Arrow;
using bowAndArrow::ParallaxScene;
using framework::App;
using framework::BitmapShape;
using platform::DisplayObject;
using platform::DisplayObjectContainer;
using platform::Event;
using platform::MouseEvent;
using platform::MovieClip;
using platform::Point;

namespace {

constexpr const char* LOG_PREFIX = "[BowAndArrowChallenge] ";
constexpr const char* LIB = "lib";
constexpr const char* AMBIENCE = "ambience";
constexpr const char* WATERFALL = "waterfall";
constexpr const char* BOW_PULL = "bow_pull";
constexpr const char* BOW_RELEASE = "bow_release";
constexpr const char* HIT_DIRT = "arrow_hit_dirt";
constexpr const char* HIT_TARGET = "arrow_hit_target";
constexpr const char* AUDIO_FOLDER = framework::AppSettings::PATH_AUDIO;
constexpr const char* LABEL_DRAW = "draw";
constexpr const char* LABEL_RELEASE = "release";
constexpr const char* TARGET_HIT_AREA = "targetHitArea";
constexpr const char* SCOREBOARD_ICON = "scoreboard_icon";
constexpr const char* DOT_QUALITY = "high";

constexpr double DEGREES = 180 / std::numbers::pi;

// The scene's layers, back to front, with the speed each moves at against the camera.
struct SceneLayer {
    const char* name;
    double speed;
};
constexpr SceneLayer LAYERS[] = {
    {"background", 0.2}, {"treesDistant", 0.4}, {"trees", 0.6}, {"midground", 1}, {"foreground", 2}};

// Every name the game reads, as paths from the package's root.
constexpr const char* REQUIRED_PATHS[] = {
    "background",
    "treesDistant",
    "trees",
    "midground",
    "foreground",
    "dotGreen",
    "dotPink",
    SCOREBOARD_ICON,
    "midground/targetLog/targetHitArea",
    "midground/targetHide/targetHitArea",
    "midground/targetPumpkin/targetHitArea",
    "midground/targetFactoid/targetHitArea",
    "midground/ledge/ledgeHitArea",
    "midground/ledge/dyk",
    "midground/platform",
    "midground/archer/archerHitArea",
    "midground/archer/aimAssist",
    "midground/archer/upper/body/arrowAim",
    "midground/archer/upper/forearm/arrowGrip",
    "midground/arrow/head",
    "midground/arrow/shaft",
};

void missing(const std::string& what) {
    platform::Log::write(std::string(LOG_PREFIX) + "missing '" + what + "'");
}

std::shared_ptr<DisplayObject> at(const DisplayObjectContainer& root, const std::string& path) {
    return root.findByPath(path);
}

template <class T> std::shared_ptr<T> as(const DisplayObjectContainer& root, const std::string& path) {
    return std::dynamic_pointer_cast<T>(root.findByPath(path));
}

void playSound(const std::shared_ptr<framework::BasicSound>& sound) {
    if (sound)
        sound->play();
}

} // namespace

BowAndArrowChallenge::BowAndArrowChallenge() {
    // Play goes on straight after a pause.
    needsCountDown = false;
}

BowAndArrowChallenge::~BowAndArrowChallenge() {
    stopListeningOnStage();
    removeEventListenersOf(this);
    if (_scoreboard)
        _scoreboard->removeEventListenersOf(this);
}

ChallengeInfo* BowAndArrowChallenge::challengeInfo() {
    return Challenges::getChallengeInfoByID(ID);
}

void BowAndArrowChallenge::init() {
    platform::Log::write(DIFFICULTY_LOG + std::to_string(Voriri::currentDifficulty));
    assets->addSWF(LIB, App::settings().assetPath, "challenges/BowAndArrow");
    assets->addSWF(AMBIENCE, AUDIO_FOLDER, "challenges/BowArrow_Ambience");
    assets->addSWF(WATERFALL, AUDIO_FOLDER, "challenges/BowArrow_Waterfall");
    assets->addAudio(BOW_PULL, AUDIO_FOLDER, "challenges/BowArrow_BowPull.mp3");
    assets->addAudio(BOW_RELEASE, AUDIO_FOLDER, "challenges/BowArrow_Fire.mp3");
    assets->addAudio(HIT_DIRT, AUDIO_FOLDER, "challenges/BowArrow_HitDirt.mp3");
    assets->addAudio(HIT_TARGET, AUDIO_FOLDER, "challenges/BowArrow_HitTarget.mp3");
    AbstractChallenge::init();
}

// Build ---------------------------------------------------------------------------------------------

void BowAndArrowChallenge::build() {
    _lib = std::dynamic_pointer_cast<MovieClip>(assets->getSWF(LIB));
    _sceneScale = ScreenArea::height() / DESIGN_HEIGHT;
    _artComplete = _lib && findArt(*_lib);
    if (!_lib)
        missing(LIB);
    if (_artComplete) {
        buildTargets();
        // Without room for the camera the waterfall's pan would divide by zero: the run ends.
        _artComplete = buildCamera(*_lib);
    }
    if (_artComplete) {
        buildArcher();
        buildArrows();
        buildDots(*_lib);
        _scoreboard = std::make_shared<ChallengeScoreboard>(uiLib, as<MovieClip>(*_lib, SCOREBOARD_ICON),
                                                            ChallengeScoreboard::DISPLAY_MODE_DETAIL);
        _scoreboard->setScaleX(_sceneScale);
        _scoreboard->setScaleY(_sceneScale);
        _scoreboard->setY(0);
        _scoreboard->setPointsDirect(ARROW_COUNT);
        addChild(_scoreboard);
        aimArrow();
    }
    buildSounds();
    AbstractChallenge::build();
}

bool BowAndArrowChallenge::findArt(DisplayObjectContainer& lib) {
    bool complete = true;
    for (const char* path : REQUIRED_PATHS)
        if (!at(lib, path)) {
            missing(path);
            complete = false;
        }
    _upper = as<MovieClip>(lib, "midground/archer/upper");
    if (!_upper) {
        missing("midground/archer/upper");
        return false;
    }
    for (const char* label : {LABEL_DRAW, LABEL_RELEASE})
        if (!_upper->hasLabel(label)) {
            missing(label);
            complete = false;
        }
    if (!complete)
        return false;

    // The rest frame is the frame before the last label that follows "draw" (the last frame when
    // none follows it).
    auto labels = _upper->currentLabels();
    std::stable_sort(labels.begin(), labels.end(),
                     [](const auto& a, const auto& b) { return a.frame < b.frame; });
    _archerFullDrawFrame = _upper->frameOfLabel(LABEL_DRAW);
    _archerNotDrawFrame = _upper->totalFrames();
    bool afterDraw = false;
    for (const auto& label : labels) {
        if (afterDraw)
            _archerNotDrawFrame = label.frame - 1;
        if (label.name == LABEL_DRAW && label.frame == _archerFullDrawFrame)
            afterDraw = true;
    }
    // The draw is measured between the two frames: without room between them it has no size.
    if (_archerNotDrawFrame <= _archerFullDrawFrame) {
        missing("a rest frame after 'draw'");
        return false;
    }
    auto master = as<DisplayObjectContainer>(lib, "midground/arrow");
    if (!master || master->getBounds(master.get()).bottom() <= 0) {
        missing("an arrow length");
        return false;
    }
    return true;
}

void BowAndArrowChallenge::buildTargets() {
    auto& lib = *_lib;
    _midground = as<DisplayObjectContainer>(lib, "midground");
    _background = as<DisplayObjectContainer>(lib, "background");
    auto target = [&](const char* name) {
        auto view = as<DisplayObjectContainer>(*_midground, name);
        auto hitArea = view ? view->getChildByName(TARGET_HIT_AREA) : nullptr;
        if (view) {
            replaceChildrenWithBitmapShapes(*view, _sceneScale, hitArea);
            view->setX(view->x() + LEDGE_DISTANCE);
        }
        return std::make_pair(view, hitArea);
    };
    auto [logView, logHit] = target("targetLog");
    _targetLogView = logView;
    _log.hitArea = logHit;
    _hide.hitArea = target("targetHide").second;
    _pumpkin.hitArea = target("targetPumpkin").second;
    _factoidHitArea = target("targetFactoid").second;

    _ledge = as<DisplayObjectContainer>(*_midground, "ledge");
    _ledgeHitArea = _ledge->getChildByName("ledgeHitArea");
    if (auto* sprite = dynamic_cast<platform::Sprite*>(_ledge.get()))
        sprite->setHitArea(_ledgeHitArea);
    _ledgeHitArea->setVisible(false);
    _ledge->setX(_ledge->x() + LEDGE_DISTANCE);
    _dyk = _ledge->getChildByName("dyk");
    if (App::user() && App::user()->hasFact(ID))
        _dyk->setVisible(false);

    for (const char* layer : {"treesDistant", "trees", "foreground"})
        if (auto view = as<DisplayObjectContainer>(lib, layer))
            replaceChildrenWithBitmapShapes(*view, _sceneScale);
}

bool BowAndArrowChallenge::buildCamera(DisplayObjectContainer& lib) {
    const double w = ScreenArea::width();
    const double h = ScreenArea::height();
    _scene = std::make_shared<ParallaxScene>();
    _scene->setX(w / 2);
    _scene->setY(h / 2);
    for (const auto& layer : LAYERS)
        _scene->addLayer(as<DisplayObjectContainer>(lib, layer.name), _sceneScale, layer.speed, layer.speed);
    as<MovieClip>(*_midground, "platform")->play();

    const auto mid = _midground->getBounds(_scene.get());
    const auto back = _background->getBounds(_scene.get());
    const double left = mid.left() + CAMERA_LEFT_MARGIN * w;
    const double right = mid.right() - CAMERA_RIGHT_MARGIN * w;
    _scene->setConstraints(left, right, back.top(), back.bottom() - CAMERA_BOTTOM_MARGIN * h);
    addChild(_scene);
    if (right > left)
        return true;
    missing("room for the camera");
    return false;
}

void BowAndArrowChallenge::buildArcher() {
    auto archer = as<DisplayObjectContainer>(*_midground, "archer");
    _archerHitArea = archer->getChildByName("archerHitArea");
    // Hidden, but still tested against presses.
    _archerHitArea->setVisible(false);
    _upper->gotoAndStop(_archerNotDrawFrame);
    _aimLine = std::make_shared<framework::Timeline>(as<MovieClip>(*archer, "aimAssist"));
}

void BowAndArrowChallenge::buildArrows() {
    _arrowMaster = as<DisplayObjectContainer>(*_midground, "arrow");
    _arrowMaster->setVisible(false);
    _arrowShaftLength = _arrowMaster->getBounds(_arrowMaster.get()).bottom();
    for (int i = 0; i < ARROW_COUNT; ++i) {
        auto arrow = std::make_shared<Arrow>(*_arrowMaster);
        arrow->setVisible(false);
        arrow->setMouseEnabled(false);
        _midground->addChild(arrow);
        _arrows.push_back(std::move(arrow));
    }
    _arrows.front()->setVisible(true);
}

void BowAndArrowChallenge::buildDots(DisplayObjectContainer& lib) {
    auto dots = [&](const char* look, int count, std::vector<std::shared_ptr<BitmapShape>>& into) {
        const BitmapShape master(at(lib, look).get(), std::nullopt, _sceneScale, _sceneScale, 0, true,
                                 DOT_QUALITY);
        for (int i = 0; i < count; ++i) {
            auto dot = master.clone();
            dot->setVisible(false);
            dot->setAlpha(1 - DOT_FADE * i / count);
            _midground->addChildAt(dot, 0);
            into.push_back(std::move(dot));
        }
    };
    dots("dotGreen", GUIDE_DOT_COUNT, _guideDots);
    dots("dotPink", TRACE_DOT_COUNT, _traceDots);
}

void BowAndArrowChallenge::buildSounds() {
    if (auto clip = std::dynamic_pointer_cast<MovieClip>(assets->getSWF(AMBIENCE)))
        ambience = std::make_shared<AmbientSound>(AMBIENCE, std::make_shared<framework::AudioSWF>(clip));
    else
        missing(AMBIENCE);
    if (auto clip = std::dynamic_pointer_cast<MovieClip>(assets->getSWF(WATERFALL))) {
        _waterfall = std::make_shared<framework::AudioSWF>(clip);
        _waterfall->setVolume(0);
        _waterfall->play();
        _waterfall->setPan(-1);
    } else {
        missing(WATERFALL);
    }
}

void BowAndArrowChallenge::replaceChildrenWithBitmapShapes(DisplayObjectContainer& container, double scale,
                                                           const std::shared_ptr<DisplayObject>& hitArea) {
    if (hitArea)
        container.removeChild(hitArea.get());
    for (std::size_t i = 0; i < container.numChildren(); ++i) {
        const auto source = container.children()[i];
        container.removeChildAt(i);
        container.addChildAt(
            std::make_shared<BitmapShape>(source.get(), std::nullopt, scale, scale, 0, true, DOT_QUALITY), i);
    }
    if (hitArea) {
        container.addChild(hitArea);
        if (auto* sprite = dynamic_cast<platform::Sprite*>(&container))
            sprite->setHitArea(hitArea);
        hitArea->setVisible(false);
    }
}

// Lifecycle -----------------------------------------------------------------------------------------

void BowAndArrowChallenge::open() {
    if (_artComplete) {
        addEventListener(MouseEvent::MOUSE_DOWN, this, &BowAndArrowChallenge::onMouseDown);
        _scene->cameraLookAt(*_targetLogView);
        _scene->setCameraPos({_scene->cameraPos().x, 0});
        startPanHome(INITIAL_PAN_TIME);
    }
    _nextShotFuse = 0;
    _guideDotsOffset = 0;
    _panCameraVelocity = 0;
    _log.hits = _hide.hits = _pumpkin.hits = 0;
    AbstractChallenge::open();
}

void BowAndArrowChallenge::setPaused(bool paused) {
    if (paused && !_dragStage.expired()) {
        // The drag ends here, without a shot.
        stopListeningOnStage();
        _panCameraPt.reset();
    }
    AbstractChallenge::setPaused(paused);
}

void BowAndArrowChallenge::dispose() {
    removeEventListener(MouseEvent::MOUSE_DOWN, this, &BowAndArrowChallenge::onMouseDown);
    stopListeningOnStage();
    if (_scoreboard)
        _scoreboard->removeEventListener(Event::COMPLETE, this, &BowAndArrowChallenge::onScoreBoostComplete);
    if (_aimLine)
        _aimLine->gotoAndStop(1);
    if (_upper)
        _upper->stop();
    removeChildren();
    if (_waterfall) {
        _waterfall->stop();
        _waterfall->dispose();
        _waterfall.reset();
    }
    AbstractChallenge::dispose();
}

// Tick ----------------------------------------------------------------------------------------------

void BowAndArrowChallenge::tick(double deltaTime) {
    if (!_artComplete) {
        endBrokenRun();
        return;
    }
    deltaTime = std::min(deltaTime, MAX_TICK);

    if (_nextShotFuse > 0) {
        _nextShotFuse -= deltaTime;
        if (_nextShotFuse <= 0)
            nextShot();
    }

    if (_autoPanFuse > 0) {
        _autoPanFuse = std::max(0.0, _autoPanFuse - deltaTime);
        _scene->setCameraPos(
            {framework::Cubic::easeInOut(_autoPanFuse, 0, _autoPanStartPos.x, _autoPanTime),
             framework::Cubic::easeInOut(_autoPanFuse, 0, _autoPanStartPos.y, _autoPanTime)});
    }

    if (_upper->currentLabel() == LABEL_RELEASE) {
        holdShotOnLastFrame();
        if (!_arrowHit)
            flyArrow(deltaTime);
        return;
    }

    _guideDotsOffset += GUIDE_DOT_DRIFT * deltaTime;
    if (_guideDotsOffset >= GUIDE_DOT_TIME_INTERVAL)
        _guideDotsOffset -= GUIDE_DOT_TIME_INTERVAL;
    aimArrow();
    if (!_panCameraPt) {
        auto camera = _scene->cameraPos();
        camera.x += _panCameraVelocity * deltaTime;
        _scene->setCameraPos(camera);
        _panCameraVelocity *= CAMERA_INERTIA;
    }
}

void BowAndArrowChallenge::backgroundTick(double deltaTime) {
    AbstractChallenge::backgroundTick(deltaTime);
    // The shot plays by itself; it must stop on its last frame even while the game is paused, or it
    // would loop back onto the bow.
    if (_upper && _upper->currentLabel() == LABEL_RELEASE)
        holdShotOnLastFrame();
    if (!_waterfall || !_scene || !_artComplete)
        return;
    const double p = _scene->cameraPan();
    const double level = ambience && ambience->sound() ? ambience->sound()->volume() : 0;
    _waterfall->setPan(std::max(WATERFALL_PAN_FACTOR * p, -1.0));
    _waterfall->setVolume(std::max(level * WATERFALL_VOLUME - WATERFALL_FALL_OFF * p, 0.0));
}

void BowAndArrowChallenge::holdShotOnLastFrame() {
    if (_upper->currentFrame() == _upper->totalFrames())
        _upper->stop();
}

void BowAndArrowChallenge::endBrokenRun() {
    if (_brokenRunEnded)
        return;
    _brokenRunEnded = true;
    pass();
    Voriri::setChallengeResult(ChallengeResult(0, RESULT_UNIT));
    close();
}

// Aim and flight ------------------------------------------------------------------------------------

void BowAndArrowChallenge::aimArrow() {
    auto arrow = currentArrowView();
    if (!arrow)
        return;
    const auto aimMarker = at(*_upper, "body/arrowAim");
    const auto gripMarker = at(*_upper, "forearm/arrowGrip");
    const Point a = _midground->globalToLocal(aimMarker->localToGlobal({0, 0}));
    const Point g = _midground->globalToLocal(gripMarker->localToGlobal({0, 0}));

    const double theta = std::atan2(a.y - g.y, a.x - g.x) + std::numbers::pi / 2;
    const Point u{std::sin(theta), -std::cos(theta)};
    arrow->setRotation(theta * DEGREES);
    arrow->setX(g.x + u.x * _arrowShaftLength);
    arrow->setY(g.y + u.y * _arrowShaftLength);

    // The speed follows the frame shown, not the raw pull.
    const double draw = 1.0 - double(_upper->currentFrame() - _archerFullDrawFrame) /
                                  double(_archerNotDrawFrame - _archerFullDrawFrame);
    _arrowVelocity = {u.x * draw * MAX_ARROW_SPEED, u.y * draw * MAX_ARROW_SPEED};

    for (int i = 0; i < GUIDE_DOT_COUNT; ++i) {
        const Point p = launchPoint(_guideDotsOffset + GUIDE_DOT_TIME_INTERVAL * i);
        _guideDots[i]->setX(p.x);
        _guideDots[i]->setY(p.y);
    }
}

Point BowAndArrowChallenge::launchPoint(double t) const {
    const auto arrow = currentArrowView();
    return {arrow->x() + _arrowVelocity.x * t, arrow->y() + _arrowVelocity.y * t + 0.5 * GRAVITY * t * t};
}

void BowAndArrowChallenge::flyArrow(double deltaTime) {
    auto arrow = currentArrowView();
    if (!arrow)
        return;
    _arrowVelocity.y += GRAVITY * deltaTime;
    arrow->setX(arrow->x() + _arrowVelocity.x * deltaTime);
    arrow->setY(arrow->y() + _arrowVelocity.y * deltaTime);
    arrow->setRotation((std::atan2(_arrowVelocity.y, _arrowVelocity.x) + std::numbers::pi / 2) * DEGREES);
    _scene->cameraLookAt(*arrow);

    Point tip = arrow->localToGlobal({0, 0});
    for (Target* target : {&_log, &_hide, &_pumpkin})
        if (target->hitArea->hitTestPoint(tip.x, tip.y, true))
            return landArrow(scoreHit(*target, tip), tip);
    if (_factoidHitArea->hitTestPoint(tip.x, tip.y, true)) {
        if (auto* user = App::user())
            user->addFact(ID);
        playSound(assets->getAudio(HIT_DIRT));
        _dyk->setVisible(false);
        return landArrow(0, tip);
    }
    if (_ledgeHitArea->hitTestPoint(tip.x, tip.y, true)) {
        playSound(assets->getAudio(HIT_DIRT));
        return landArrow(0, tip);
    }
    if (arrow->y() >= Y_DEATH_PLANE)
        landArrow(0, tip);
}

int BowAndArrowChallenge::scoreHit(Target& target, Point& strike) {
    ++target.hits;
    auto* user = App::user();
    if (user && !user->hasAchievement(GOAL_ALL_TARGETS.id) && _log.hits > 0 && _hide.hits > 0 &&
        _pumpkin.hits > 0)
        user->addAchievement(GOAL_ALL_TARGETS.id);
    return evaluatePoints(*target.hitArea, strike, target.minPoints, target.maxPoints);
}

void BowAndArrowChallenge::landArrow(int points, const Point& strike) {
    auto arrow = currentArrowView();
    _arrowHit = true;
    arrow->head->setVisible(false);
    _nextShotFuse = NEXT_SHOT_TIME;
    if (points <= 0)
        return;
    playSound(assets->getAudio(HIT_TARGET));
    playSound(App::sfx().getSFX(SFX::COLLECT));
    _scoreboard->boostScoreDetail(points * POINTS_FACTOR, strike);
    _scoreboard->addEventListener(Event::COMPLETE, this, &BowAndArrowChallenge::onScoreBoostComplete);
    const Point tip = _midground->globalToLocal(strike);
    arrow->setX(tip.x);
    arrow->setY(tip.y);
}

int BowAndArrowChallenge::evaluatePoints(const DisplayObject& hitArea, Point& strike, int min, int max) {
    const Point local = hitArea.globalToLocal(strike);
    const double halfHeight = hitArea.height() / 2;
    int points = int(std::floor(max + std::abs(local.y / halfHeight) * (min - max) + 0.5));
    if (points < min)
        points = min;
    strike = hitArea.localToGlobal({0, local.y});
    return points;
}

void BowAndArrowChallenge::onScoreBoostComplete(Event&) {
    _scoreboard->removeEventListener(Event::COMPLETE, this, &BowAndArrowChallenge::onScoreBoostComplete);
    auto* user = App::user();
    if (!user)
        return;
    const int score = _scoreboard->points_detail();
    if (score >= GOAL_SCORE1_POINTS && !user->hasAchievement(GOAL_SCORE1.id))
        user->addAchievement(GOAL_SCORE1.id);
    if (score >= GOAL_SCORE2_POINTS && !user->hasAchievement(GOAL_SCORE2.id))
        user->addAchievement(GOAL_SCORE2.id);
}

// Shots ---------------------------------------------------------------------------------------------

void BowAndArrowChallenge::nextShot() {
    // Once all ten are shot the game has ended: no eleventh arrow, whatever is pressed.
    if (ended() || !_arrowHit)
        return;
    _nextShotFuse = 0;
    ++_currentArrow;
    if (ended()) {
        pass();
        Voriri::setChallengeResult(ChallengeResult(_scoreboard->points_detail(), RESULT_UNIT));
        close();
        return;
    }
    _scoreboard->boostScoreDirect(-1, false);
    auto arrow = currentArrowView();
    arrow->setVisible(true);
    arrow->head->setVisible(true);
    for (const auto& dot : _traceDots)
        dot->setVisible(true);
    resetScene();
}

void BowAndArrowChallenge::resetScene() {
    _upper->gotoAndStop(_archerNotDrawFrame);
    _arrowHit = false;
    startPanHome(PAN_TIME);
    _playBowPullSFX = true;
}

void BowAndArrowChallenge::startPanHome(double seconds) {
    _autoPanTime = seconds;
    _autoPanFuse = seconds;
    _autoPanStartPos = _scene->cameraPos();
}

std::shared_ptr<Arrow> BowAndArrowChallenge::currentArrowView() const {
    if (_currentArrow < 0 || _currentArrow >= int(_arrows.size()))
        return nullptr;
    return _arrows[std::size_t(_currentArrow)];
}

// Pointer -------------------------------------------------------------------------------------------

void BowAndArrowChallenge::onMouseDown(MouseEvent& event) {
    if (_paused || _autoPanFuse > 0 || ended())
        return;
    if (_upper->currentLabel() == LABEL_RELEASE) {
        nextShot();
        return;
    }
    listenOnStage();
    _mouseDownPt = {event.stageX, event.stageY};
    if (!_archerHitArea->hitTestPoint(event.stageX, event.stageY, true)) {
        _panCameraPt = _scene->cameraPos();
        return;
    }
    _panCameraPt.reset();
    for (const auto& dot : _guideDots)
        dot->setVisible(true);
    resetScene();
    _aimLine->play();
}

void BowAndArrowChallenge::onMouseMove(MouseEvent& event) {
    const double dx = _mouseDownPt.x - event.stageX;
    const double dy = _mouseDownPt.y - event.stageY;
    if (_panCameraPt) {
        // The pointer moves in device pixels, the camera in the game's own units.
        const double newX = _panCameraPt->x + dx / ScreenArea::scale();
        _panCameraVelocity = (newX - _scene->cameraPos().x) / DRAG_STEP_TIME;
        _scene->setCameraPos({newX, _scene->cameraPos().y});
        return;
    }
    if (dx <= 0)
        return;
    const double draw = std::min(1.0, std::hypot(dx, dy) / (FULL_DRAW_PULL * stageWidth()));
    if (_playBowPullSFX && draw > PULL_SOUND_DRAW) {
        playSound(assets->getAudio(BOW_PULL));
        _playBowPullSFX = false;
    }
    const double frame = _archerNotDrawFrame + draw * (_archerFullDrawFrame - _archerNotDrawFrame);
    _upper->gotoAndStop(int(std::floor(frame + 0.5)));
    const double turn = (std::atan2(dy, dx) * DEGREES + AIM_TURN_OFFSET) * draw;
    _upper->setRotation(std::clamp(turn, MIN_ARCHER_ROTATION, MAX_ARCHER_ROTATION));
}

void BowAndArrowChallenge::onMouseUp(MouseEvent&) {
    stopListeningOnStage();
    if (_panCameraPt) {
        // The camera keeps its inertia.
        _panCameraPt.reset();
    } else {
        _upper->gotoAndPlay(LABEL_RELEASE);
        playSound(assets->getAudio(BOW_RELEASE));
        for (const auto& dot : _guideDots)
            dot->setVisible(false);
        for (int i = 0; i < TRACE_DOT_COUNT; ++i) {
            const Point p = launchPoint(TRACE_DOT_TIME_INTERVAL * (i + 1));
            _traceDots[i]->setX(p.x);
            _traceDots[i]->setY(p.y);
            _traceDots[i]->setVisible(false);
        }
    }
    _aimLine->gotoAndStop(1);
}

void BowAndArrowChallenge::listenOnStage() {
    auto* stage = this->stage();
    if (!stage)
        return;
    stage->addEventListener(MouseEvent::MOUSE_MOVE, this, &BowAndArrowChallenge::onMouseMove);
    stage->addEventListener(MouseEvent::MOUSE_UP, this, &BowAndArrowChallenge::onMouseUp);
    _dragStage = stage->sharedAs<platform::Stage>();
}

void BowAndArrowChallenge::stopListeningOnStage() {
    if (auto stage = _dragStage.lock()) {
        stage->removeEventListener(MouseEvent::MOUSE_MOVE, this, &BowAndArrowChallenge::onMouseMove);
        stage->removeEventListener(MouseEvent::MOUSE_UP, this, &BowAndArrowChallenge::onMouseUp);
    }
    _dragStage.reset();
}

double BowAndArrowChallenge::stageWidth() const {
    const auto* stage = this->stage();
    return stage ? stage->stageWidth() : framework::AppSettings::MAX_WIDTH;
}

} // namespace game
