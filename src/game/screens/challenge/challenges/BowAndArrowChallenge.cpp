/*
 * Runs an archery game: the player pulls back from the archer to aim, lets go to shoot, and scores
 * by how near a target's middle the tip strikes. Pointer events take _phase from Aiming to Panning
 * and back, or through Drawing to Flying; update() flies the arrow until landArrow() marks it
 * Landed, and nextShot() brings the next arrow or ends the run. The bow's frame links input and
 * flight: onMouseMove() picks it, and aimArrow() turns it into _arrowVelocity, which the dots and
 * the flight use. Arrow positions are in midground coordinates, hits are tested in global ones.
 */
#include "game/screens/challenge/challenges/BowAndArrowChallenge.h"

#include "framework/app/App.h"
#include "framework/app/AppSettings.h"
#include "framework/display/BitmapShape.h"
#include "framework/display/Timeline.h"
#include "framework/media/AudioSWF.h"
#include "framework/media/BasicSound.h"
#include "framework/motion/easing/Cubic.h"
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
#include "platform/art/ArtContract.h"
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

constexpr const char* AMBIENCE = "ambience";
constexpr const char* WATERFALL = "waterfall";
constexpr const char* BOW_PULL = "bow_pull";
constexpr const char* BOW_RELEASE = "bow_release";
constexpr const char* HIT_DIRT = "arrow_hit_dirt";
constexpr const char* HIT_TARGET = "arrow_hit_target";
constexpr const char* LABEL_DRAW = "draw";
constexpr const char* LABEL_RELEASE = "release";
constexpr const char* UPPER = "midground/archer/upper";
constexpr const char* TARGET_HIT_AREA = "targetHitArea";
constexpr const char* SCOREBOARD_ICON = "scoreboard_icon";
constexpr const char* DOT_QUALITY = "high";

constexpr double DEGREES = 180 / std::numbers::pi;

// The scene's layers, back to front, with the speed each moves at against the camera.
struct SceneLayer {
    const char* name;
    // 1 belongs to the midground, where the archer, targets and arrows live; a lower speed makes a
    // layer seem farther away, a higher one nearer.
    double speed;
};
constexpr SceneLayer LAYERS[] = {
    {"background", 0.2}, {"treesDistant", 0.4}, {"trees", 0.6}, {"midground", 1}, {"foreground", 2}};

constexpr const char* TARGETS[] = {"targetLog", "targetHide", "targetPumpkin", "targetFactoid"};

} // namespace

BowAndArrowChallenge::BowAndArrowChallenge() : AbstractChallenge(ID, NAME, RESULT_UNIT) {
    // Play goes on straight after a pause.
    needsCountDown = false;
}

BowAndArrowChallenge::~BowAndArrowChallenge() {
    removeEventListenersOf(this);
    if (_scoreboard)
        _scoreboard->removeEventListenersOf(this);
}

ChallengeInfo* BowAndArrowChallenge::challengeInfo() {
    return Challenges::getChallengeInfoByID(ID);
}

const platform::ArtContract& BowAndArrowChallenge::artContract() {
    static const platform::ArtContract contract = [] {
        platform::ArtContract c;
        // The layers and every clip the game takes apart, moves or plays.
        for (const auto& layer : LAYERS)
            c.clip(layer.name);
        for (const char* path : {"midground/ledge", "midground/archer", "midground/archer/aimAssist",
                                 "midground/platform", "midground/arrow", SCOREBOARD_ICON})
            c.clip(path);
        for (const char* target : TARGETS)
            c.clip(std::string("midground/") + target)
                .child(std::string("midground/") + target + "/" + TARGET_HIT_AREA);
        for (const char* path :
             {"dotGreen", "dotPink", "midground/ledge/ledgeHitArea", "midground/ledge/dyk",
              "midground/archer/archerHitArea", "midground/archer/upper/body/arrowAim",
              "midground/archer/upper/forearm/arrowGrip", "midground/arrow/head", "midground/arrow/shaft"})
            c.child(path);
        c.labels(UPPER, {LABEL_DRAW, LABEL_RELEASE});
        return c;
    }();
    return contract;
}

void BowAndArrowChallenge::init() {
    log("Difficulty: " + std::to_string(Voriri::currentDifficulty));
    addArt("challenges/BowAndArrow");
    addLoop(AMBIENCE, "challenges/BowArrow_Ambience");
    addLoop(WATERFALL, "challenges/BowArrow_Waterfall");
    addSound(BOW_PULL, "challenges/BowArrow_BowPull.mp3");
    addSound(BOW_RELEASE, "challenges/BowArrow_Fire.mp3");
    addSound(HIT_DIRT, "challenges/BowArrow_HitDirt.mp3");
    addSound(HIT_TARGET, "challenges/BowArrow_HitTarget.mp3");
    AbstractChallenge::init();
}

// Build ---------------------------------------------------------------------------------------------

void BowAndArrowChallenge::build() {
    // Set first: buildScene() draws its bitmaps, layers and scoreboard at this scale.
    _sceneScale = ScreenArea::heightScale();
    if (auto lib = acceptArt())
        buildScene(lib);
    buildSounds();
    AbstractChallenge::build();
}

// The order matters. measureDraw() finds the frames the archer needs; buildTargets() moves the
// ledge and targets before buildCamera() measures the midground; the arrows must exist before the
// final aimArrow() puts the first one on the bow. An early return leaves _scene null, and open()
// then takes no presses.
void BowAndArrowChallenge::buildScene(const std::shared_ptr<MovieClip>& lib) {
    _lib = lib;
    _midground = lib->findAs<DisplayObjectContainer>("midground");
    _background = lib->findAs<DisplayObjectContainer>("background");
    _upper = lib->findAs<MovieClip>(UPPER);
    if (!measureDraw())
        return;
    buildTargets();
    // Without room for the camera its pan, which the waterfall follows, would divide by zero.
    if (!buildCamera())
        return;
    buildArcher();
    buildArrows();
    buildDots();
    _scoreboard = std::make_shared<ChallengeScoreboard>(uiLib, lib->findAs<MovieClip>(SCOREBOARD_ICON),
                                                        ChallengeScoreboard::DISPLAY_MODE_DETAIL);
    _scoreboard->setScaleX(_sceneScale);
    _scoreboard->setScaleY(_sceneScale);
    _scoreboard->setY(0);
    // The board shows the arrows left, counting the one on the bow; nextShot() takes one off for
    // each new arrow.
    _scoreboard->setPointsDirect(ARROW_COUNT);
    addChild(_scoreboard);
    aimArrow();
}

// Finds the two frames the draw runs between and checks that the art can be aimed with. Pulling
// moves backwards through the clip, from the rest frame to the "draw" frame, so the rest frame
// must be the greater.
bool BowAndArrowChallenge::measureDraw() {
    // The rest frame is the frame before the last label that follows "draw" (the last frame when
    // none follows it).
    auto labels = _upper->currentLabels();
    std::stable_sort(labels.begin(), labels.end(),
                     [](const auto& a, const auto& b) { return a.frame < b.frame; });
    _archerFullDrawFrame = _upper->frameOfLabel(LABEL_DRAW);
    _archerNotDrawFrame = _upper->totalFrames();
    bool afterDraw = false;
    // Each label after "draw" overwrites the result, so the last one counts: with "draw" at 1,
    // another label at 12 and "release" at 22, the rest frame is 21.
    for (const auto& label : labels) {
        if (afterDraw)
            _archerNotDrawFrame = label.frame - 1;
        if (label.name == LABEL_DRAW && label.frame == _archerFullDrawFrame)
            afterDraw = true;
    }
    // The draw is measured between the two frames: without room between them it has no size.
    if (_archerNotDrawFrame <= _archerFullDrawFrame) {
        rejectArt(std::string(UPPER) + ":a rest frame after draw");
        return false;
    }
    // The arrow's origin is its tip and the shaft runs down from it, so the bottom of its own
    // bounds is its length. At 0 or less the tip could not be placed ahead of the grip.
    auto master = _midground->findAs<DisplayObjectContainer>("arrow");
    if (master->getBounds(master.get()).bottom() <= 0) {
        rejectArt("midground/arrow:a length");
        return false;
    }
    return true;
}

void BowAndArrowChallenge::buildTargets() {
    // Turns one target's art into bitmaps, leaving out its hit area, and shifts it by the same
    // LEDGE_DISTANCE as the ledge so the two stay together.
    auto target = [&](const char* name) {
        auto view = _midground->findAs<DisplayObjectContainer>(name);
        auto hitArea = view->getChildByName(TARGET_HIT_AREA);
        replaceChildrenWithBitmapShapes(*view, _sceneScale, hitArea);
        view->setX(view->x() + LEDGE_DISTANCE);
        return std::make_pair(view, hitArea);
    };
    auto [logView, logHit] = target("targetLog");
    _targetLogView = logView;
    _log.hitArea = logHit;
    _hide.hitArea = target("targetHide").second;
    _pumpkin.hitArea = target("targetPumpkin").second;
    _factoidHitArea = target("targetFactoid").second;

    _ledge = _midground->findAs<DisplayObjectContainer>("ledge");
    _ledgeHitArea = _ledge->getChildByName("ledgeHitArea");
    if (auto* sprite = dynamic_cast<platform::Sprite*>(_ledge.get()))
        sprite->setHitArea(_ledgeHitArea);
    _ledgeHitArea->setVisible(false);
    _ledge->setX(_ledge->x() + LEDGE_DISTANCE);
    _dyk = _ledge->getChildByName("dyk");
    if (hasFact())
        _dyk->setVisible(false);

    for (const char* layer : {"treesDistant", "trees", "foreground"})
        replaceChildrenWithBitmapShapes(*_lib->findAs<DisplayObjectContainer>(layer), _sceneScale);
}

bool BowAndArrowChallenge::buildCamera() {
    const double w = ScreenArea::width();
    const double h = ScreenArea::height();
    _scene = std::make_shared<ParallaxScene>();
    _scene->setX(w / 2);
    _scene->setY(h / 2);
    for (const auto& layer : LAYERS)
        _scene->addLayer(_lib->findAs<DisplayObjectContainer>(layer.name), _sceneScale, layer.speed,
                         layer.speed);
    _midground->findAs<MovieClip>("platform")->play();

    // Measured after the layers are in the scene and in its coordinates, the ones the limits use.
    // The margins are shares of the screen's size.
    const auto mid = _midground->getBounds(_scene.get());
    const auto back = _background->getBounds(_scene.get());
    const double left = mid.left() + CAMERA_LEFT_MARGIN * w;
    const double right = mid.right() - CAMERA_RIGHT_MARGIN * w;
    if (right <= left) {
        rejectArt("midground:room for the camera");
        // A null _scene is what tells open() and backgroundTick() that there is nothing to run.
        _scene.reset();
        return false;
    }
    _scene->setConstraints(left, right, back.top(), back.bottom() - CAMERA_BOTTOM_MARGIN * h);
    addChild(_scene);
    return true;
}

void BowAndArrowChallenge::buildArcher() {
    auto archer = _midground->findAs<DisplayObjectContainer>("archer");
    _archerHitArea = archer->getChildByName("archerHitArea");
    // Hidden, but still tested against presses.
    _archerHitArea->setVisible(false);
    _upper->gotoAndStop(_archerNotDrawFrame);
    _aimLine = std::make_shared<framework::Timeline>(archer->findAs<MovieClip>("aimAssist"));
}

void BowAndArrowChallenge::buildArrows() {
    _arrowMaster = _midground->findAs<DisplayObjectContainer>("arrow");
    _arrowMaster->setVisible(false);
    _arrowShaftLength = _arrowMaster->getBounds(_arrowMaster.get()).bottom();
    // The arrows are made up front, and _currentArrow picks the one in play. A shot arrow is not
    // hidden again, so it stays where it landed.
    for (int i = 0; i < ARROW_COUNT; ++i) {
        auto arrow = std::make_shared<Arrow>(*_arrowMaster);
        arrow->setVisible(false);
        arrow->setMouseEnabled(false);
        _midground->addChild(arrow);
        _arrows.push_back(std::move(arrow));
    }
    _arrows.front()->setVisible(true);
}

void BowAndArrowChallenge::buildDots() {
    auto dots = [&](const char* look, int count, std::vector<std::shared_ptr<BitmapShape>>& into) {
        // The look is rendered once and cloned. Alpha falls from 1 for the first dot towards 1 -
        // DOT_FADE, and child index 0 puts the dots behind the rest of the midground.
        const BitmapShape master(_lib->findByPath(look).get(), std::nullopt, _sceneScale, _sceneScale, 0,
                                 true, DOT_QUALITY);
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
    useAmbience(AMBIENCE);
    if (auto waterfall = loop(WATERFALL)) {
        _waterfall = waterfall->sound();
        _waterfall->setVolume(0);
        _waterfall->play();
        _waterfall->setPan(-1);
    }
    _bowPullAudio = sound(BOW_PULL);
    _bowReleaseAudio = sound(BOW_RELEASE);
    _hitDirtAudio = sound(HIT_DIRT);
    _hitTargetAudio = sound(HIT_TARGET);
}

// Swaps each child for a bitmap of itself drawn at the given scale. Remove and insert use the same
// index, so depth and count stay as they were and the loop visits each child once.
void BowAndArrowChallenge::replaceChildrenWithBitmapShapes(DisplayObjectContainer& container, double scale,
                                                           const std::shared_ptr<DisplayObject>& hitArea) {
    // Taken out first so that it stays a live shape for hit tests instead of becoming a bitmap.
    if (hitArea)
        container.removeChild(hitArea.get());
    for (std::size_t i = 0; i < container.numChildren(); ++i) {
        // A copy of the child's pointer: removing the child from the container must not destroy it
        // before it is drawn.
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
    // Only a built scene takes presses.
    if (_scene) {
        addEventListener(MouseEvent::MOUSE_DOWN, this, &BowAndArrowChallenge::onMouseDown);
        // The run opens on the log target and pans from there to the camera's home at 0, 0.
        // Presses are ignored until the pan ends.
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
    // The base ends the drag; a draw under way ends without a shot.
    if (paused && (_phase == Phase::Drawing || _phase == Phase::Panning))
        _phase = Phase::Aiming;
    AbstractChallenge::setPaused(paused);
}

void BowAndArrowChallenge::dispose() {
    if (disposed())
        return;
    removeEventListener(MouseEvent::MOUSE_DOWN, this, &BowAndArrowChallenge::onMouseDown);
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

void BowAndArrowChallenge::update(double deltaTime) {
    if (_phase == Phase::Ended)
        return;
    // Hits are tested at the tip's position after each step, so an uncapped step after a long
    // frame could carry the arrow right through a target.
    deltaTime = std::min(deltaTime, MAX_TICK);

    if (_nextShotFuse > 0) {
        _nextShotFuse -= deltaTime;
        if (_nextShotFuse <= 0)
            nextShot();
        if (_phase == Phase::Ended)
            return;
    }

    // The easing runs backwards: the fuse serves as its elapsed time, so a full fuse gives the
    // start position and 0 gives home. From x 800 the camera is at 400 halfway and at 0 at the
    // end.
    if (_autoPanFuse > 0) {
        _autoPanFuse = std::max(0.0, _autoPanFuse - deltaTime);
        _scene->setCameraPos(
            {framework::Cubic::easeInOut(_autoPanFuse, 0, _autoPanStartPos.x, _autoPanTime),
             framework::Cubic::easeInOut(_autoPanFuse, 0, _autoPanStartPos.y, _autoPanTime)});
    }

    // The return below keeps aimArrow() from pulling the shot arrow back to the bow and replacing
    // its velocity.
    if (shotUnderWay()) {
        holdShotOnLastFrame();
        if (_phase == Phase::Flying)
            flyArrow(deltaTime);
        return;
    }

    // The guide dots drift along the path. One whole interval brings each dot to where the next
    // one began, so stepping back by an interval shows no jump.
    _guideDotsOffset += GUIDE_DOT_DRIFT * deltaTime;
    if (_guideDotsOffset >= GUIDE_DOT_TIME_INTERVAL)
        _guideDotsOffset -= GUIDE_DOT_TIME_INTERVAL;
    aimArrow();
    if (_phase != Phase::Panning) {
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
    if (!_waterfall || !_scene)
        return;
    // The volume follows the ambience's current level, and without an ambience that level counts
    // as 0. The clamps stop the pan at -1, full left, and the volume at 0.
    const double p = _scene->cameraPan();
    const double level = ambience && ambience->sound() ? ambience->sound()->volume() : 0;
    _waterfall->setPan(std::max(WATERFALL_PAN_FACTOR * p, -1.0));
    _waterfall->setVolume(std::max(level * WATERFALL_VOLUME - WATERFALL_FALL_OFF * p, 0.0));
}

void BowAndArrowChallenge::holdShotOnLastFrame() {
    if (_upper->currentFrame() == _upper->totalFrames())
        _upper->stop();
}

// Aim and flight ------------------------------------------------------------------------------------

void BowAndArrowChallenge::aimArrow() {
    auto arrow = currentArrowView();
    if (!arrow)
        return;
    const auto aimMarker = _upper->findByPath("body/arrowAim");
    const auto gripMarker = _upper->findByPath("forearm/arrowGrip");
    // The markers sit inside clips that move and turn with the archer, so their origins go through
    // global space into the midground, where the arrow is placed.
    const Point a = _midground->globalToLocal(aimMarker->localToGlobal({0, 0}));
    const Point g = _midground->globalToLocal(gripMarker->localToGlobal({0, 0}));

    // At rotation 0 the arrow points up, hence the added quarter turn. With the aim marker
    // straight to the right of the grip, atan2 gives 0, theta is 90 degrees and u is (1, 0).
    const double theta = std::atan2(a.y - g.y, a.x - g.x) + std::numbers::pi / 2;
    const Point u{std::sin(theta), -std::cos(theta)};
    arrow->setRotation(theta * DEGREES);
    arrow->setX(g.x + u.x * _arrowShaftLength);
    arrow->setY(g.y + u.y * _arrowShaftLength);

    // The speed follows the frame shown, not the raw pull.
    const double draw = 1.0 - double(_upper->currentFrame() - _archerFullDrawFrame) /
                                  double(_archerNotDrawFrame - _archerFullDrawFrame);
    // With full draw at frame 1 and rest at frame 21, frame 11 gives 1 - 10 / 20 = 0.5, half the
    // top speed; the rest frame gives 0.
    _arrowVelocity = {u.x * draw * MAX_ARROW_SPEED, u.y * draw * MAX_ARROW_SPEED};

    for (int i = 0; i < GUIDE_DOT_COUNT; ++i) {
        const Point p = launchPoint(_guideDotsOffset + GUIDE_DOT_TIME_INTERVAL * i);
        _guideDots[i]->setX(p.x);
        _guideDots[i]->setY(p.y);
    }
}

// Gives the arrow's place t seconds after release; y grows downwards, so gravity is added. It
// starts from the arrow's present position and velocity, so it yields the whole path only before
// the flight begins, and it needs a current arrow.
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

    // Taken after cameraLookAt(), because moving the camera shifts the midground, and with it the
    // global position of the tip and the hit areas.
    Point tip = arrow->localToGlobal({0, 0});
    // The first target that contains the tip takes the hit. scoreHit() changes tip through its
    // reference, so landArrow() receives the corrected point.
    for (Target* target : {&_log, &_hide, &_pumpkin})
        if (target->hitArea->hitTestPoint(tip.x, tip.y, true))
            return landArrow(scoreHit(*target, tip), tip);
    // Ends the shot without points, like the ledge and the fall below Y_DEATH_PLANE. Each of these
    // still has to reach landArrow(), or the next arrow would not come.
    if (_factoidHitArea->hitTestPoint(tip.x, tip.y, true)) {
        findFact();
        _hitDirtAudio->play();
        _dyk->setVisible(false);
        return landArrow(0, tip);
    }
    if (_ledgeHitArea->hitTestPoint(tip.x, tip.y, true)) {
        _hitDirtAudio->play();
        return landArrow(0, tip);
    }
    if (arrow->y() >= Y_DEATH_PLANE)
        landArrow(0, tip);
}

int BowAndArrowChallenge::scoreHit(Target& target, Point& strike) {
    ++target.hits;
    if (_log.hits > 0 && _hide.hits > 0 && _pumpkin.hits > 0)
        award(GOAL_ALL_TARGETS.id);
    return evaluatePoints(*target.hitArea, strike, target.minPoints, target.maxPoints);
}

// Ends the flight for hits and misses alike and starts the wait for the next arrow. Without points
// the arrow stays where it flew; a scoring one is moved so its tip sits on strike.
void BowAndArrowChallenge::landArrow(int points, const Point& strike) {
    auto arrow = currentArrowView();
    _phase = Phase::Landed;
    arrow->head->setVisible(false);
    _nextShotFuse = NEXT_SHOT_TIME;
    if (points <= 0)
        return;
    _hitTargetAudio->play();
    if (auto collect = App::sfx().getSFX(SFX::COLLECT))
        collect->play();
    _scoreboard->boostScoreDetail(points * POINTS_FACTOR, strike);
    _scoreboard->addEventListener(Event::COMPLETE, this, &BowAndArrowChallenge::onScoreBoostComplete);
    const Point tip = _midground->globalToLocal(strike);
    arrow->setX(tip.x);
    arrow->setY(tip.y);
}

// Gives max at the height of the hit area's origin and falls to min at half its height away,
// rounded to the nearest whole number. With min 5 and max 10, a strike halfway out gives 7.5 and
// so 8; one beyond the edge is raised to min.
int BowAndArrowChallenge::evaluatePoints(const DisplayObject& hitArea, Point& strike, int min, int max) {
    const Point local = hitArea.globalToLocal(strike);
    const double halfHeight = hitArea.height() / 2;
    int points = int(std::floor(max + std::abs(local.y / halfHeight) * (min - max) + 0.5));
    if (points < min)
        points = min;
    // Moves the strike onto the hit area's line x = 0 at the same height; landArrow() puts the tip
    // there.
    strike = hitArea.localToGlobal({0, local.y});
    return points;
}

void BowAndArrowChallenge::onScoreBoostComplete(Event&) {
    _scoreboard->removeEventListener(Event::COMPLETE, this, &BowAndArrowChallenge::onScoreBoostComplete);
    // Judged when the points reach the board, which may be after the game has ended.
    const int score = _scoreboard->points_detail();
    if (score >= GOAL_SCORE1_POINTS)
        award(GOAL_SCORE1.id);
    if (score >= GOAL_SCORE2_POINTS)
        award(GOAL_SCORE2.id);
}

// Shots ---------------------------------------------------------------------------------------------

void BowAndArrowChallenge::nextShot() {
    // Only a landed arrow makes way for the next; once all ten are shot nothing more comes.
    if (_phase != Phase::Landed)
        return;
    // A press can bring the next shot before the fuse runs out; clearing it stops the old wait
    // from running on into the new shot.
    _nextShotFuse = 0;
    ++_currentArrow;
    if (_currentArrow >= ARROW_COUNT) {
        _phase = Phase::Ended;
        finish(ChallengeResult(_scoreboard->points_detail(), RESULT_UNIT));
        close();
        return;
    }
    _scoreboard->boostScoreDirect(-1, false);
    auto arrow = currentArrowView();
    arrow->setVisible(true);
    arrow->head->setVisible(true);
    // These dots mark the previous shot's path: onMouseUp() placed them at release, and they
    // appear now, while the next arrow is aimed.
    for (const auto& dot : _traceDots)
        dot->setVisible(true);
    _phase = Phase::Aiming;
    resetScene();
}

// Runs for each new arrow and again at the start of each draw: it puts the bow at rest, sends the
// camera home and arms the pull sound once more.
void BowAndArrowChallenge::resetScene() {
    _upper->gotoAndStop(_archerNotDrawFrame);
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
    if (paused() || _autoPanFuse > 0 || _phase == Phase::Ended)
        return;
    // During flight nextShot() does nothing; once the arrow has landed, a press skips the rest of
    // the wait.
    if (shotUnderWay()) {
        nextShot();
        return;
    }
    stageDrag.begin(
        stage(), [this](MouseEvent& e) { onMouseMove(e); }, [this](MouseEvent& e) { onMouseUp(e); });
    _mouseDownPt = {event.stageX, event.stageY};
    if (!_archerHitArea->hitTestPoint(event.stageX, event.stageY, true)) {
        _phase = Phase::Panning;
        _panCameraPt = _scene->cameraPos();
        return;
    }
    _phase = Phase::Drawing;
    for (const auto& dot : _guideDots)
        dot->setVisible(true);
    resetScene();
    _aimLine->play();
}

void BowAndArrowChallenge::onMouseMove(MouseEvent& event) {
    const double dx = _mouseDownPt.x - event.stageX;
    const double dy = _mouseDownPt.y - event.stageY;
    if (_phase == Phase::Panning) {
        // The pointer moves in device pixels, the camera in the game's own units.
        const double newX = _panCameraPt.x + dx / ScreenArea::scale();
        // Computed before the camera moves, because it needs the old position. update() lets the
        // camera coast at this velocity once the drag ends.
        _panCameraVelocity = (newX - _scene->cameraPos().x) / DRAG_STEP_TIME;
        _scene->setCameraPos({newX, _scene->cameraPos().y});
        return;
    }
    // The bow is drawn by pulling left; with the pointer level with the press or to its right, the
    // bow stays as it was.
    if (dx <= 0)
        return;
    // The pull is measured as a share of the stage width, and pulling beyond full draw adds
    // nothing.
    const double draw = std::min(1.0, std::hypot(dx, dy) / (FULL_DRAW_PULL * stageWidth()));
    if (_playBowPullSFX && draw > PULL_SOUND_DRAW) {
        _bowPullAudio->play();
        _playBowPullSFX = false;
    }
    // With rest at 21 and full draw at 1, a draw of 0.25 gives 21 - 5 = 16, and aimArrow() reads
    // 0.25 back from that frame.
    const double frame = _archerNotDrawFrame + draw * (_archerFullDrawFrame - _archerNotDrawFrame);
    _upper->gotoAndStop(int(std::floor(frame + 0.5)));
    // Scaled by the draw, so a slight pull barely turns the archer and a longer one turns him
    // further, up to the limits.
    const double turn = (std::atan2(dy, dx) * DEGREES + AIM_TURN_OFFSET) * draw;
    _upper->setRotation(std::clamp(turn, MIN_ARCHER_ROTATION, MAX_ARCHER_ROTATION));
}

void BowAndArrowChallenge::onMouseUp(MouseEvent&) {
    stageDrag.end();
    if (_phase == Phase::Panning) {
        // The camera keeps its inertia.
        _phase = Phase::Aiming;
    } else {
        // From here update() stops calling aimArrow(), so the last aimed velocity becomes the
        // launch velocity although the release frames change the bow.
        _phase = Phase::Flying;
        _upper->gotoAndPlay(LABEL_RELEASE);
        _bowReleaseAudio->play();
        for (const auto& dot : _guideDots)
            dot->setVisible(false);
        // The path is worked out now, while the arrow is still on the bow; i + 1 leaves out the
        // launch point itself. The dots stay hidden until nextShot().
        for (int i = 0; i < TRACE_DOT_COUNT; ++i) {
            const Point p = launchPoint(TRACE_DOT_TIME_INTERVAL * (i + 1));
            _traceDots[i]->setX(p.x);
            _traceDots[i]->setY(p.y);
            _traceDots[i]->setVisible(false);
        }
    }
    _aimLine->gotoAndStop(1);
}

double BowAndArrowChallenge::stageWidth() const {
    const auto* stage = this->stage();
    return stage ? stage->stageWidth() : framework::AppSettings::MAX_WIDTH;
}

} // namespace game
