/*
 * Runs a four-target throwing game on the camera scene, timelines and stopwatch set up by build().
 * Control passes through `_phase`: open() starts the first target, update() steps the pan, flight,
 * fade and aim frame by frame, and onTomahawkComplete() picks the next stage from the label the
 * tomahawk's clip stopped on. A press while aiming fixes hit or miss from the dot's distance to
 * the crosshair's centre, and the held stopwatch time then gives the points. The scene members are
 * filled when the art is accepted, so open() and setPaused() check before touching them.
 */
#include "game/screens/challenge/challenges/TomahawkThrowChallenge.h"

#include "framework/app/App.h"
#include "framework/display/Timeline.h"
#include "framework/media/BasicSound.h"
#include "framework/motion/easing/Cubic.h"
#include "framework/motion/easing/Linear.h"
#include "framework/util/Randomizer.h"
#include "game/audio/SFX.h"
#include "game/audio/SoundFX.h"
#include "game/screens/challenge/ChallengeResult.h"
#include "game/screens/challenge/ChallengeState.h"
#include "game/screens/challenge/Voriri.h"
#include "game/screens/challenge/challenges/Challenges.h"
#include "game/screens/challenge/challenges/ui/ChallengeScoreboard.h"
#include "game/screens/challenge/challenges/ui/ChallengeStopwatch.h"
#include "game/screens/challenge/challenges/ui/ScreenArea.h"
#include "platform/art/ArtContract.h"
#include "platform/display/MovieClip.h"
#include "platform/events/MouseEvent.h"

#include <algorithm>
#include <cmath>

namespace game {

using platform::DisplayObject;
using platform::DisplayObjectContainer;
using platform::MovieClip;
using platform::Point;

namespace tomahawk {

// The scene must already have its position: it is subtracted here so that, with the camera at 0,
// the layer shows at its art position times `scale`. With the scene at x 400, a view at x 100 and
// scale 1.5 gives 150 - 400 = -250 inside the scene, which is 150 outside it.
void ParallaxScene::addLayer(const std::shared_ptr<DisplayObject>& view, double scale, double horizSpeed,
                             double vertSpeed) {
    ParallaxLayer layer{view, view->x() * scale - x(), view->y() * scale - y(), horizSpeed, vertSpeed};
    view->setScaleX(scale);
    view->setScaleY(scale);
    view->setX(layer.initialPosX);
    view->setY(layer.initialPosY);
    view->setMouseEnabled(false);
    // Switching off the view alone would leave a container's children as pointer targets, so they
    // are switched off too.
    if (auto container = std::dynamic_pointer_cast<DisplayObjectContainer>(view))
        container->setMouseChildren(false);
    addChild(view);
    _layers.push_back(std::move(layer));
}

// Places the layers from their stored start, not from where they stand now, so repeated calls
// don't add up. A camera at x 200 moves a layer of speed 0.5 left by 100 and one of speed 1 by the
// full 200.
void ParallaxScene::setCameraPos(const Point& pos) {
    _cameraPos = pos;
    for (const auto& layer : _layers) {
        layer.view->setX(layer.initialPosX - _cameraPos.x * layer.horizSpeed);
        layer.view->setY(layer.initialPosY - _cameraPos.y * layer.vertSpeed);
    }
}

} // namespace tomahawk

namespace {

constexpr double TWO_PI = 2 * std::numbers::pi;
constexpr const char* AMBIENCE = "ambience";
constexpr const char* FOREGROUND = "foreground";
constexpr const char* FRONT_MIDGROUND = "frontMidground";
constexpr const char* FACTOID = "factoid";
constexpr const char* CROSSHAIR = "crosshair";
constexpr const char* AIM_DOT = "crosshairAimDot";
constexpr const char* SOUND_THROW = "throw";
constexpr const char* SOUND_GROUND_HIT = "miss_ground_hit";
constexpr const char* GROUND_HIT = "ground_hit";

// What each target is called in the art, and how it sounds.
struct TargetArt {
    // Child name under the foreground clip; it is both required by artContract() and looked up in
    // buildTargets().
    const char* name;
    const char* hitSound;
    const char* missSound;
};
// The pot has no miss sound of its own: it sounds like the tree.
constexpr std::array<TargetArt, TomahawkThrowChallenge::TARGET_COUNT> TARGETS{{
    {"targetBasic", "hit_tree", "miss_tree"},
    {"targetSkull", "hit_skull", "miss_skull"},
    {"targetPot", "hit_pot", "miss_tree"},
    {"targetPumpkin", "hit_pumpkin", "miss_pumpkin"},
}};

struct SoundFile {
    const char* id;
    const char* file;
};
// Ids used by TARGETS and playSound() must be listed here, since build() fills `_sounds` from this
// table and the lookup throws for an id it lacks.
constexpr std::array<SoundFile, 9> SOUNDS{{
    {SOUND_THROW, "challenges/Tomahawk_Throw.mp3"},
    {"hit_tree", "challenges/Tomahawk_HitTree.mp3"},
    {"hit_skull", "challenges/Tomahawk_HitSkull.mp3"},
    {"hit_pot", "challenges/Tomahawk_HitPot.mp3"},
    {"hit_pumpkin", "challenges/Tomahawk_HitPumpkin.mp3"},
    {"miss_tree", "challenges/Tomahawk_MissTree.mp3"},
    {"miss_skull", "challenges/Tomahawk_MissSkull.mp3"},
    {"miss_pumpkin", "challenges/Tomahawk_MissPumpkin.mp3"},
    {SOUND_GROUND_HIT, "challenges/Tomahawk_MissGroundHit.mp3"},
}};

// Counts from 1, as `_currentTarget` does, whereas TARGETS and `_targets` are indexed from 0.
std::string tomahawkName(int target) {
    return "tomahawk" + std::to_string(target);
}

// Where `object`'s origin lies in `space`.
Point originIn(const DisplayObject& object, const DisplayObject* space) {
    return object.matrixTo(space).transformPoint({0, 0});
}

// Where a point of `from` lies in `space`.
Point convert(const Point& p, const DisplayObject& from, const DisplayObject* space) {
    return from.matrixTo(space).transformPoint(p);
}

} // namespace

TomahawkThrowChallenge::TomahawkThrowChallenge() : AbstractChallenge(ID, NAME, POINTS_UNIT) {
    // Play comes back after a pause at once: aiming needs no warning.
    needsCountDown = false;
}

TomahawkThrowChallenge::~TomahawkThrowChallenge() = default;

ChallengeInfo* TomahawkThrowChallenge::challengeInfo() {
    return Challenges::getChallengeInfoByID(ID);
}

// Pure rules -----------------------------------------------------------------------------------

int TomahawkThrowChallenge::pointsFor(int maxPoints, std::int64_t milliseconds) {
    // From here on `seconds` is the divisor: 150 points after 4000 ms is 150 / 4 = 37.5, which
    // rounds to 38.
    const double seconds = POINT_TIME_FACTOR * static_cast<double>(milliseconds) * 0.001;
    // A throw at 0 ms (or a clock written back) would divide by zero: it is worth the maximum.
    if (seconds <= 0)
        return maxPoints;
    const double share = maxPoints / seconds;
    // Under one second the quotient exceeds the maximum (150 / 0.8 = 187.5), so it is capped at
    // 150.
    if (share >= maxPoints)
        return maxPoints;
    return static_cast<int>(std::floor(share + 0.5));
}

// The four figures pair sines of whole multiples of `a`, so they all cross the centre at angles 0
// and π and close after one full turn. Target 1 at π/2 gives (0, r), the full 120 away when `k` is
// 1. The result is in the crosshair's own units.
Point TomahawkThrowChallenge::aimDotPosition(int target, double a, double k) {
    const double r = AIM_DOT_MAX_DIST * k;
    switch (target) {
    case 1:
        return {std::sin(2 * a) * r, std::sin(a) * r};
    case 2:
        return {std::sin(2 * a) * r, std::sin(3 * a) * r};
    case 3:
        return {std::sin(3 * a) * r, std::sin(2 * a) * r};
    default:
        return {std::sin(4 * a) * r, std::sin(3 * a) * r};
    }
}

// A target of scale 0.45 gives 0.65, while 0.83 would give 1.03 and is held at 1.
// updateCrosshair() divides by this value, so it must not be zero.
double TomahawkThrowChallenge::crosshairFactor(double targetScale) {
    return std::min(targetScale + CROSSHAIR_SCALE_MARGIN, 1.0);
}

// The speed is π/2 per second, so a full turn takes 4 seconds, or 5 on the last target with its
// factor of 0.8.
double TomahawkThrowChallenge::advanceAimAngle(double angle, double deltaTime, int target) {
    angle += AIM_DOT_SPEED * deltaTime * (target == TARGET_COUNT ? PUMPKIN_AIM_FACTOR : 1);
    // One subtraction brings the angle back into range as long as a single step turns less than a
    // full circle.
    if (angle >= TWO_PI)
        angle -= TWO_PI;
    return angle;
}

int TomahawkThrowChallenge::maxPointsOf(int target) {
    static constexpr std::array<int, TARGET_COUNT> MAX{TARGET1_MAX_POINTS, TARGET2_MAX_POINTS,
                                                       TARGET3_MAX_POINTS, TARGET4_MAX_POINTS};
    // Targets count from 1; a number outside 1 to TARGET_COUNT is worth 0 instead of reading past
    // the table.
    return target >= 1 && target <= TARGET_COUNT ? MAX[target - 1] : 0;
}

// The art ------------------------------------------------------------------------------------------

const platform::ArtContract& TomahawkThrowChallenge::artContract() {
    // Built once, on the first call, and shared from then on, so the returned reference stays
    // valid.
    static const platform::ArtContract contract = [] {
        platform::ArtContract c;
        // buildScene() and buildTargets() use these clips without null checks, so a clip they look
        // up has to be named here too.
        for (const auto& layer : LAYERS)
            c.clip(layer.name);
        c.clip(CROSSHAIR).clip(AIM_DOT).clip(std::string(FRONT_MIDGROUND) + "/" + FACTOID);
        const std::string at = std::string(FOREGROUND) + "/";
        for (const auto& target : TARGETS)
            c.clip(at + target.name);
        // Every stretch of a tomahawk's throw has its label, after the one before.
        for (int n = 1; n <= TARGET_COUNT; ++n)
            c.labels(at + tomahawkName(n), {TOMAHAWK_LABELS.begin(), TOMAHAWK_LABELS.end()}, true);
        return c;
    }();
    return contract;
}

std::vector<std::string> TomahawkThrowChallenge::tomahawksWithoutAnEnd(const DisplayObjectContainer& lib) {
    // A miss plays on from its ground hit to the clip's end: with nothing after it, it would never end.
    std::vector<std::string> gaps;
    for (int n = 1; n <= TARGET_COUNT; ++n) {
        const std::string path = std::string(FOREGROUND) + "/" + tomahawkName(n);
        const auto clip = lib.findAs<MovieClip>(path);
        // A clip of 60 frames with the label on frame 60 is listed, one of 61 frames is not. A
        // clip that isn't found is skipped, as its absence is the contract's concern.
        if (clip && clip->totalFrames() <= clip->frameOfLabel(GROUND_HIT))
            gaps.push_back(path + ":frame after " + GROUND_HIT);
    }
    return gaps;
}

// Hooks -----------------------------------------------------------------------------------------

void TomahawkThrowChallenge::init() {
    log("Difficulty: " + std::to_string(Voriri::currentDifficulty));
    addArt("challenges/TomahawkThrow");
    addLoop(AMBIENCE, "challenges/WarDrum_Ambience");
    for (const auto& file : SOUNDS)
        addSound(file.id, file.file);
    AbstractChallenge::init();
}

void TomahawkThrowChallenge::build() {
    auto lib = acceptArt();
    if (lib) {
        const auto gaps = tomahawksWithoutAnEnd(*lib);
        // All gaps are reported before the art is dropped, so one run names every faulty tomahawk.
        for (const auto& gap : gaps)
            rejectArt(gap);
        // Without `lib` the scene is not built, but the sounds are still collected and the base
        // class's build still runs.
        if (!gaps.empty())
            lib.reset();
    }
    for (const auto& file : SOUNDS)
        _sounds[file.id] = sound(file.id);
    if (lib)
        buildScene(*lib);
    AbstractChallenge::build();
}

void TomahawkThrowChallenge::buildScene(MovieClip& lib) {
    const double w = ScreenArea::width();
    const double h = ScreenArea::height();
    const double s = ScreenArea::heightScale();

    // These clips are kept as members because the layers and the crosshair are moved to new
    // parents below.
    _foreground = lib.findAs<MovieClip>(FOREGROUND);
    _frontMidground = lib.findAs<MovieClip>(FRONT_MIDGROUND);
    _crosshair = lib.findAs<MovieClip>(CROSSHAIR);
    _crosshairAimDot = lib.findAs<MovieClip>(AIM_DOT);
    _scene = std::make_shared<tomahawk::ParallaxScene>();
    // The scene's origin goes to the screen's centre before layers are added: addLayer() subtracts
    // this position, and startNextTarget() reads a marker's offset from the centre as its position
    // in the scene.
    _scene->setX(w / 2);
    _scene->setY(h / 2);
    for (const auto& layer : LAYERS)
        _scene->addLayer(lib.findAs<MovieClip>(layer.name), s, layer.speed, layer.speed);
    addChild(_scene);

    auto factoid = _frontMidground->findAs<MovieClip>(FACTOID);
    // When the fact is already held, `_factoid` stays null, and onMouseDown() then treats a press
    // there as a throw.
    if (hasFact())
        factoid->setVisible(false);
    else
        _factoid = factoid;

    // Needs the layers in place and the camera still at 0, because moveBack() reads the layer's
    // current position.
    buildTargets(s);

    _crosshair->setScaleX(s);
    _crosshair->setScaleY(s);
    _crosshair->setAlpha(0);
    _crosshairFadeFuse = 0;
    // The crosshair is a child of the challenge, above the scene, so the camera doesn't carry it;
    // placeCrosshair() has to follow the target instead.
    addChild(_crosshair);
    // Inside the crosshair the dot takes on its scale, and its x and y are offsets from the
    // crosshair's centre, which is what throwTomahawk() measures.
    _crosshair->addChild(_crosshairAimDot);

    buildUI(s);

    useAmbience(AMBIENCE);
    // Presses count only while the player aims.
    addEventListener(platform::MouseEvent::MOUSE_DOWN, this, &TomahawkThrowChallenge::onMouseDown);
}

void TomahawkThrowChallenge::buildTargets(double s) {
    for (int n = 0; n < TARGET_COUNT; ++n) {
        auto clip = _foreground->findAs<MovieClip>(TARGETS[n].name);
        // By default a target is its own marker, so shifting the skull below moves its marker with
        // it. moveBack() replaces the marker for the last two.
        _targets[n] = {clip, clip};
    }
    auto& skull = *_targets[1].clip;
    skull.setScaleX(SKULL_SCALE);
    skull.setScaleY(SKULL_SCALE);
    skull.setY(skull.y() + SKULL_SHIFT);

    // The pot and the pumpkin stand farther back, in the slower layer, but the camera and the throw
    // still aim for a marker where they stood in the foreground.
    auto moveBack = [&](Target& target, double scale, double shiftBeforeMarker, double shiftAfterMarker) {
        auto& clip = *target.clip;
        // A shift made here also moves the marker, as for the pumpkin (-20). The pot's shift of 50
        // comes after the marker is made, so its marker stays where the clip stood.
        clip.setY(clip.y() + shiftBeforeMarker);
        auto locator = std::make_shared<MovieClip>();
        locator->setVisible(false);
        locator->setX(clip.x());
        locator->setY(clip.y());
        _foreground->addChild(locator);
        target.locator = locator;
        clip.setScaleX(scale);
        clip.setScaleY(scale);
        // Converts the height between the layers so that the clip keeps its vertical place on
        // screen after changing parent.
        const Point inLayer =
            convert({clip.x(), clip.y() + shiftAfterMarker}, *_foreground, _frontMidground.get());
        clip.setY(inLayer.y);
        // Makes the slower layer bring the clip to mid-screen when the camera reaches the marker.
        // Take a width of 800, `s` of 1, both layers at x 0 in the art and a clip at 2000. The
        // layer now stands at -400, so the clip goes to (2000 + 400) * 0.5 = 1200. The camera
        // stops at 1600, the layer has slid by 800 to -1200, and 400 - 1200 + 1200 = 400 is the
        // centre.
        clip.setX((clip.x() - _frontMidground->x() / s) * FRONT_MIDGROUND_SPEED);
        _frontMidground->addChild(target.clip);
    };
    moveBack(_targets[2], POT_SCALE, 0, POT_SHIFT);
    moveBack(_targets[3], PUMPKIN_SCALE, PUMPKIN_SHIFT, 0);
}

void TomahawkThrowChallenge::buildUI(double s) {
    _scoreboard =
        std::make_shared<ChallengeScoreboard>(uiLib, nullptr, ChallengeScoreboard::DISPLAY_MODE_BASIC);
    _scoreboard->setScaleX(s);
    _scoreboard->setScaleY(s);
    addChild(_scoreboard);
    _stopwatch =
        std::make_unique<ChallengeStopwatch>(uiLib ? uiLib->getChildAs<MovieClip>("stopwatch") : nullptr);
    _stopwatch->view->setScaleX(s);
    _stopwatch->view->setScaleY(s);
    // The clip stands about its middle: its top edge goes to the stopwatch's line, so all of it shows.
    const double top = _stopwatch->view->getBounds(_stopwatch->view.get()).y;
    // With a top edge at -30 the view goes to (10 + 30) * s, which puts that edge at 10 * s.
    _stopwatch->view->setY((STOPWATCH_Y - top) * s);
    addChild(_stopwatch->view);
}

void TomahawkThrowChallenge::open() {
    // The phase check lets the run start once; a later call goes straight to the base class.
    if (_phase == Phase::Opening && !artBroken()) {
        // startNextTarget() counts up before it uses the number, so 0 leads to target 1.
        _currentTarget = 0;
        startNextTarget();
        _stopwatch->start();
    }
    AbstractChallenge::open();
}

void TomahawkThrowChallenge::setPaused(bool paused) {
    // The base class goes first; the stopwatch is then set from the phase. It is null when the art
    // was refused.
    AbstractChallenge::setPaused(paused);
    // Back from a pause the stopwatch runs only if the game was timing a throw.
    if (_stopwatch)
        _stopwatch->setPaused(paused || _phase != Phase::Aiming);
}

void TomahawkThrowChallenge::dispose() {
    removeEventListener(platform::MouseEvent::MOUSE_DOWN, this, &TomahawkThrowChallenge::onMouseDown);
    _tomahawkTimeline.reset();
    _targetTimeline.reset();
    _panSceneTween.reset();
    _tomahawkXTween.reset();
    _tomahawkYTween.reset();
    _tomahawkScaleTween.reset();
    removeChildren();
    AbstractChallenge::dispose();
}

// Targets in turn -------------------------------------------------------------------------------

void TomahawkThrowChallenge::startNextTarget() {
    ++_currentTarget;
    // After the fourth throw the count becomes 5, which ends the run with the scoreboard's points.
    if (_currentTarget > TARGET_COUNT) {
        _phase = Phase::Over;
        finish(ChallengeResult(_scoreboard->points_basic(), POINTS_UNIT));
        close();
        return;
    }
    _phase = Phase::Panning;
    const Target& target = _targets[_currentTarget - 1];
    _target = target.clip;
    _targetLocator = target.locator;

    // The locator's offset from the screen centre is how far the camera still has to go.
    const Point offset = originIn(*_targetLocator, _scene.get());
    const int frames = _currentTarget == 1 ? 1 : CAMERA_PAN_FRAMES;
    // The tween takes a start and a change, not an end. The foreground has speed 1, so adding the
    // offset to the camera's x brings the marker exactly to the centre; y is left alone.
    _panSceneTween.emplace(_scene->cameraPos().x, offset.x, frames, &framework::Cubic::easeInOut);
    // The first target needs no pan: the game opens on it.
    if (_panSceneTween->complete())
        _scene->setCameraPos({_panSceneTween->value(), _scene->cameraPos().y});
}

void TomahawkThrowChallenge::update(double deltaTime) {
    if (_panSceneTween) {
        _panSceneTween->nextFrame();
        _scene->setCameraPos({_panSceneTween->value(), _scene->cameraPos().y});
        if (_panSceneTween->complete()) {
            _panSceneTween.reset();
            startIntro();
        }
    }

    // Runs in any phase, so a flight still under way can finish while the camera is already
    // panning.
    stepFlight();

    if (_crosshairFadeFuse > 0) {
        // The fuse counts down in seconds and doubles as the opacity: 0.25 s after a throw, 0.75
        // is left and alpha is 0.75. Zero means no fade is running.
        _crosshairFadeFuse = std::max(0.0, _crosshairFadeFuse - deltaTime);
        _crosshair->setAlpha(_crosshairFadeFuse / CROSSHAIR_FADE_TIME);
        // The camera may move during the fade, so the crosshair is placed again to stay over the
        // target that was thrown at.
        placeCrosshair();
    }

    if (Voriri::state() == ChallengeState::PLAYING) {
        _stopwatch->tick();
        // The dot moves only on the "idle" stretch; once a throw begins, the label changes and the
        // dot stays where the throw caught it.
        if (_tomahawkTimeline && _tomahawkTimeline->view->currentLabel() == "idle")
            updateCrosshair(deltaTime);
    }
}

void TomahawkThrowChallenge::startIntro() {
    _phase = Phase::Intro;
    auto clip = _foreground->findAs<MovieClip>(tomahawkName(_currentTarget));
    _tomahawkTimeline = std::make_shared<framework::Timeline>(clip);
    _tomahawkTimeline->addEventListener(platform::Event::COMPLETE, this,
                                        &TomahawkThrowChallenge::onTomahawkComplete);
    // Stops on the last frame before "idle", so the completion handler still reads the label
    // "intro" and calls onIntroEnd().
    _tomahawkTimeline->play(_tomahawkTimeline->getLabelFrameNumber("idle") - 1);
    zeroStopwatch();
}

void TomahawkThrowChallenge::stepFlight() {
    // The three tweens are created and cleared together, so testing one covers them all.
    if (!_tomahawkScaleTween)
        return;
    const double scale = _tomahawkScaleTween->nextFrame();
    const double x = _tomahawkXTween->nextFrame();
    const double y = _tomahawkYTween->nextFrame();
    _flyingTomahawk->setScaleX(scale);
    _flyingTomahawk->setScaleY(scale);
    _flyingTomahawk->setX(x);
    _flyingTomahawk->setY(y);
    if (!_tomahawkScaleTween->complete())
        return;
    _tomahawkScaleTween.reset();
    _tomahawkXTween.reset();
    _tomahawkYTween.reset();
    // It stays stuck in (or lies below) the target it was thrown at.
    _flyingTomahawk->setScaleX(1);
    // Inside the target, scale 1 is multiplied by the target's own scale, which is the scale the
    // flight ended on, so the tomahawk's size doesn't jump when it changes parent.
    _flyingTomahawk->setScaleY(1);
    _flyingTomahawk->setX(0);
    _flyingTomahawk->setY(0);
    _flightTarget->addChild(_flyingTomahawk);
    _flyingTomahawk.reset();
    _flightTarget.reset();
}

// The aim ---------------------------------------------------------------------------------------

void TomahawkThrowChallenge::updateCrosshair(double deltaTime) {
    _crosshairAimDotAngle = advanceAimAngle(_crosshairAimDotAngle, deltaTime, _currentTarget);
    // Undoes the crosshair's shrinking for the dot. At a factor of 0.65, `k` is about 1.54, so the
    // dot keeps its size and still swings 120 units, times the screen scale, on screen.
    const double k = 1 / crosshairFactor(_target->scaleX());
    _crosshairAimDot->setScaleX(k);
    _crosshairAimDot->setScaleY(k);
    const Point p = aimDotPosition(_currentTarget, _crosshairAimDotAngle, k);
    _crosshairAimDot->setX(p.x);
    _crosshairAimDot->setY(p.y);
}

void TomahawkThrowChallenge::placeCrosshair() {
    if (!_crosshairTarget)
        return;
    // Uses `_crosshairTarget`, not `_target`, since the latter already names the next target while
    // the old crosshair fades.
    const Point p = originIn(*_crosshairTarget, this);
    _crosshair->setX(p.x);
    _crosshair->setY(p.y);
}

// The tomahawk's stages ---------------------------------------------------------------------------

void TomahawkThrowChallenge::onTomahawkComplete(platform::Event&) {
    // The clip's labels drive the stages. A hit goes throw_hit, throw_hit_outro,
    // throw_hit_outro_end; a miss goes throw_miss, ground_hit, then the clip's last frame. The
    // last step of both falls through to startNextTarget().
    auto& timeline = *_tomahawkTimeline;
    const std::string label = timeline.view->currentLabel();
    if (label == "intro") {
        onIntroEnd();
    } else if (label == "idle") {
        // No press came during this pass, so the idle stretch starts over and loops until one
        // does.
        timeline.gotoAndStop("idle");
        timeline.play(timeline.getLabelFrameNumber("throw_hit") - 1);
    } else if (label == "throw_hit") {
        onThrowHit();
    } else if (label == "throw_hit_outro") {
        onHitOutro();
    } else if (label == "throw_miss") {
        timeline.play("ground_hit");
        // The miss sound comes as the tomahawk passes the target, the ground sound when the clip
        // reaches the labelled frame.
        playSound(TARGETS[_currentTarget - 1].missSound);
    } else if (timeline.view->currentFrameLabel() == "ground_hit") {
        playSound(SOUND_GROUND_HIT);
        timeline.play(0);
    } else {
        // The hit's outro or the miss has run to its end.
        startNextTarget();
    }
}

void TomahawkThrowChallenge::onIntroEnd() {
    _phase = Phase::Aiming;
    const double scale = ScreenArea::heightScale() * crosshairFactor(_target->scaleX());
    _crosshair->setScaleX(scale);
    _crosshair->setScaleY(scale);
    // Must be set before placeCrosshair(), which would otherwise use the previous target.
    _crosshairTarget = _target;
    placeCrosshair();
    _crosshair->setAlpha(1);
    // Ends any fade still running, as update() would otherwise overwrite the full opacity set
    // above.
    _crosshairFadeFuse = 0;
    // A random start keeps the dot's place from being the same each time; the zero-length update
    // below puts the dot there before the first aiming frame.
    _crosshairAimDotAngle = framework::Randomizer::getRandom(0, TWO_PI);
    updateCrosshair(0);
    _tomahawkTimeline->gotoAndStop("idle");
    _tomahawkTimeline->play(_tomahawkTimeline->getLabelFrameNumber("throw_hit") - 1);
    // From here the stopwatch measures the player's time.
    runStopwatch();
}

void TomahawkThrowChallenge::onThrowHit() {
    const int maxPoints = maxPointsOf(_currentTarget);
    playSound(TARGETS[_currentTarget - 1].hitSound);
    // throwTomahawk() has held the stopwatch, so this is the time at the throw, without the
    // flight.
    const int points = pointsFor(maxPoints, _stopwatch->time);
    _scoreboard->boostScore(points, _target->localToGlobal({0, 0}));
    if (auto collect = framework::App::sfx().getSFX(SFX::COLLECT))
        collect->play();
    _tomahawkTimeline->play("throw_hit_outro");
}

void TomahawkThrowChallenge::onHitOutro() {
    _targetTimeline = std::make_shared<framework::Timeline>(_target);
    // The target's own clip plays through to its last frame alongside the tomahawk's outro.
    _targetTimeline->play(_target->totalFrames());
    _tomahawkTimeline->play("throw_hit_outro_end");

    // The first two targets give at most 100 + 150 = 250, so the goal of 350 can't be met before
    // the third.
    if (_scoreboard->points_basic() >= ACHV_POINTS1_GOAL)
        award(ACHV_POINTS1);
    if (_currentTarget == 3)
        award(ACHV_POT);
    if (_currentTarget == 4)
        award(ACHV_PUMPKIN);
    // Comparing for equality makes this award once, on the third hit; a fourth hit passes it by.
    if (++_totalHits == ACHV_ACCURACY1_HITS)
        award(ACHV_ACCURACY1);
}

// The throw ---------------------------------------------------------------------------------------

void TomahawkThrowChallenge::onMouseDown(platform::MouseEvent& event) {
    if (paused() || _phase != Phase::Aiming)
        return;
    // A press on the factoid is used up by it and doesn't throw. Clearing the pointer makes this
    // happen once.
    if (_factoid && _factoid->hitTestPoint(event.stageX, event.stageY, true)) {
        findFact();
        _factoid->setVisible(false);
        _factoid.reset();
        return;
    }
    throwTomahawk();
}

void TomahawkThrowChallenge::throwTomahawk() {
    // Leaving Aiming first makes onMouseDown() ignore further presses, so there is one throw per
    // target.
    _phase = Phase::Throwing;
    _crosshairFadeFuse = CROSSHAIR_FADE_TIME;

    auto& timeline = *_tomahawkTimeline;
    const double distance = std::hypot(_crosshairAimDot->x(), _crosshairAimDot->y());
    // The distance is in crosshair units and the threshold isn't corrected by `k`, so the hit zone
    // shrinks with the crosshair: at a factor of 0.65 it is 45 * 0.65 = 29.25 on screen, before
    // the screen scale, against a swing of 120.
    const bool hit = distance <= AIM_DOT_HIT_THRESHOLD;
    const int first = timeline.getLabelFrameNumber(hit ? "throw_hit" : "throw_miss");
    // Stops one frame short of the next label so that the handler reads "throw_hit" or
    // "throw_miss" on completion.
    const int last = timeline.getLabelFrameNumber(hit ? "throw_hit_outro" : "throw_miss_outro") - 1;
    timeline.gotoAndStop(first);
    timeline.play(last);
    playSound(SOUND_THROW);

    // The flight takes as many frames as the clip's stretch: labels at 40 and 52 give first 40,
    // last 51 and 11 frames.
    const int frames = last - first;
    _flyingTomahawk = timeline.view;
    _flightTarget = _target;
    const auto& clip = *_flyingTomahawk;
    _tomahawkScaleTween.emplace(clip.scaleX(), _target->scaleX() - clip.scaleX(), frames,
                                &framework::Linear::easeNone);
    // Flies to the marker, not the clip: the marker shares the foreground's coordinates with the
    // tomahawk, whereas the pot and the pumpkin now lie in another layer.
    _tomahawkXTween.emplace(clip.x(), _targetLocator->x() - clip.x(), frames, &framework::Linear::easeNone);
    _tomahawkYTween.emplace(clip.y(), _targetLocator->y() - clip.y(), frames, &framework::Cubic::easeOut);

    // The throw's time runs from the crosshair's appearance to the last tick before the tap.
    holdStopwatch();
}

// The stopwatch -----------------------------------------------------------------------------------

void TomahawkThrowChallenge::runStopwatch() {
    // If the game is paused at this moment the stopwatch stays held, and setPaused() releases it
    // on return because the phase is already Aiming.
    _stopwatch->setPaused(paused());
}

void TomahawkThrowChallenge::holdStopwatch() {
    _stopwatch->setPaused(true);
}

// The time is reset and ticked while the stopwatch is released, then held again, so it waits
// through the intro until onIntroEnd() runs it.
void TomahawkThrowChallenge::zeroStopwatch() {
    _stopwatch->setPaused(false);
    _stopwatch->time = 0;
    _stopwatch->tick();
    holdStopwatch();
}

// Helpers -----------------------------------------------------------------------------------------

void TomahawkThrowChallenge::playSound(const std::string& id) const {
    _sounds.at(id)->play();
}

} // namespace game
