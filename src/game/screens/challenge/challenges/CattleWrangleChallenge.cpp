/*
 * Runs a lasso game: the player presses in the lower half of the screen, drags the loop and lets
 * go to throw it at a passing cow. The press, move and release handlers change only the phase, the
 * pointer and the throw's starting values; update() moves everything, in the order rest or flight,
 * velocity sample, cow, rope, timers. _phase goes Resting, Dragging, Thrown, Peaked, then Landed
 * or Roped, and reset() takes it back to Resting. A cow is counted when it is roped or when it
 * completes its run, and the game finishes shortly after the count reaches NUM_CATTLE, with the
 * roped cows as its result. If the art is refused, _cow stays null, and the hooks test for that.
 */
#include "game/screens/challenge/challenges/CattleWrangleChallenge.h"

#include "framework/app/App.h"
#include "framework/display/BitmapShape.h"
#include "framework/media/AudioSWF.h"
#include "framework/media/BasicSound.h"
#include "framework/motion/easing/Expo.h"
#include "game/audio/AmbientSound.h"
#include "game/audio/SFX.h"
#include "game/audio/SoundFX.h"
#include "game/screens/challenge/ChallengeResult.h"
#include "game/screens/challenge/challenges/Challenges.h"
#include "game/screens/challenge/challenges/cattleWrangle/Cattle.h"
#include "game/screens/challenge/challenges/cattleWrangle/CattleWrangleIface.h"
#include "game/screens/challenge/challenges/cattleWrangle/Lasso.h"
#include "game/screens/challenge/challenges/ui/ChallengeScoreBoost.h"
#include "game/screens/challenge/challenges/ui/ScreenArea.h"
#include "platform/art/ArtContract.h"
#include "platform/core/Random.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Sprite.h"
#include "platform/events/MouseEvent.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace game {

using platform::MouseEvent;
using platform::MovieClip;
using platform::Point;

namespace {

// Degrees in one radian: std::atan2 gives radians, while the rope's rotation is set in degrees.
constexpr double DEGREES = 180 / std::numbers::pi;
constexpr const char* AMBIENCE = "ambience";
constexpr const char* LASSO_LOOP = "lasso";
constexpr const char* WALK = "walk";

struct SoundFile {
    const char* id;
    const char* file;
};
// build() fills _sounds from this table and play() looks ids up with at(), so an id passed to
// play() has to be listed here.
constexpr std::array<SoundFile, 7> SOUNDS{{
    {"throw", "challenges/WrangleCattle_Throw.mp3"},
    {"wrangle", "challenges/WrangleCattle_Wrangle.mp3"},
    {WALK, "challenges/WrangleCattle_Walk.mp3"},
    {"miss", "challenges/WrangleCattle_GroundHit.mp3"},
    {"moo0", "challenges/WrangleCattle_Moo1.mp3"},
    {"moo1", "challenges/WrangleCattle_Moo2.mp3"},
    {"moo2", "challenges/WrangleCattle_Moo3.mp3"},
}};

// The intro pan: which clip of the scene moves, along which axis, from where to where.
struct PanMove {
    const char* clip;
    bool scaleY;
    double from;
    double to;
};
// The ground has two entries because its position and its vertical scale move together.
// buildScene() turns from and to into a start and a change: the fence starts at 349 and changes by
// 519 - 349 = 170.
constexpr std::array<PanMove, 5> PAN{{
    {"fence", false, 349, 519},
    {"ground", false, 237, 373},
    {"ground", true, 0.85, 1},
    {"plants", false, 137, 247},
    {"sky", false, -70, 0},
}};

// Draws the art into the bitmap at the screen's scale, so the bitmap has the resolution at which
// it is shown.
void raster(framework::BitmapShape& shape, const platform::DisplayObject& source) {
    const double s = ScreenArea::scale();
    shape.draw(source, std::nullopt, s, s);
}

} // namespace

// The callback captures this, so the timer must not outlive the challenge; as a member it cannot.
CattleWrangleChallenge::CattleWrangleChallenge()
    : AbstractChallenge(ID, NAME, UNIT),
      _cowBomb(COW_SOUND_TICKS, [this](const std::any&) { onCowSpawn(); }) {}

CattleWrangleChallenge::~CattleWrangleChallenge() = default;

ChallengeInfo* CattleWrangleChallenge::challengeInfo() {
    return Challenges::getChallengeInfoByID(ID);
}

const platform::ArtContract& CattleWrangleChallenge::artContract() {
    // Built once, on the first call, and shared by later calls. What buildScene() and the cow look
    // up by name has to be named here, because the results of those lookups are used without null
    // checks.
    static const platform::ArtContract contract = [] {
        platform::ArtContract c;
        for (const char* name :
             {"scene/fence", "scene/ground", "scene/plants", "scene/sky", "lasso/loop/knot", "cattle/head",
              "cattle/tail/tip", "cattle/hind_leg_back", "cattle/front_leg_back", "cattle/front_leg_front",
              "cattle/hind_leg_front/thigh_front/factoid", "cattle/thigh_front/factoid", "throw_loop",
              "yeehaw", "icon_panel"})
            c.clip(name);
        // The ropes are asked for as plain children, not clips: buildScene() takes the outer one
        // with getChildByName and only draws it into a bitmap.
        c.child("lasso/rope").child("rope");
        c.labels("cattle", {"walk_start", "walk_end", "run_start", "run_end"}, true);
        c.minFrames("cattle/head", 2);
        c.minFrames("cattle/hind_leg_back", Cattle::HIND_LEG_START);
        c.minFrames("cattle/hind_leg_front", Cattle::HIND_LEG_START);
        c.minFrames("cattle/front_leg_back", Cattle::FRONT_LEG_START);
        c.minFrames("cattle/front_leg_front", Cattle::FRONT_LEG_START);
        // One icon per cow, numbered from 0 as _cattleCount is, with separate label ranges for a
        // roped and a missed cow.
        for (int i = 0; i < NUM_CATTLE; ++i)
            c.labels("icon_panel/icon_" + std::to_string(i),
                     {"hit_start", "hit_end", "miss_start", "miss_end"}, true);
        return c;
    }();
    return contract;
}

// Hooks -----------------------------------------------------------------------------------------

void CattleWrangleChallenge::init() {
    addArt("challenges/CattleWrangle");
    addLoop(AMBIENCE, "challenges/Ambience_Desert");
    addLoop(LASSO_LOOP, "challenges/WrangleCattle_LassoLoop");
    for (const auto& file : SOUNDS)
        addSound(file.id, file.file);
    AbstractChallenge::init();
}

void CattleWrangleChallenge::build() {
    // A null result means the art was refused. The scene is then not built, but the sounds are
    // still fetched and the base build still runs.
    auto lib = acceptArt();
    for (const auto& file : SOUNDS)
        _sounds[file.id] = sound(file.id);
    if (lib) {
        _lassoLoop = loop(LASSO_LOOP);
        useAmbience(AMBIENCE);
        buildScene(*lib);
    }
    AbstractChallenge::build();
}

void CattleWrangleChallenge::buildScene(MovieClip& lib) {
    const double w = ScreenArea::width();
    const double h = ScreenArea::height();
    // The challenge takes no mouse input while its children are being put together; it is switched
    // on again once the press area exists.
    setMouseEnabled(false);
    _loopCenter = {w / 2, h - h / 3};

    _scene = lib.findAs<MovieClip>("scene");
    // Centres the design-sized scene: on a screen 100 units wider than the design it moves right
    // by 50.
    _scene->setX((w - ScreenArea::DESIGN_WIDTH) / 2);
    _scene->setY((h - ScreenArea::DESIGN_HEIGHT) / 2);
    _scene->setMouseEnabled(false);
    _scene->setMouseChildren(false);
    // Read before the pan below puts the fence at its starting height. Read later, it would give
    // 349 plus the scene's offset, and both the landing lines and the cow's band would follow that
    // passing position.
    const double fence = _scene->y() + _scene->findByPath("fence")->y();
    // The two ranges pair up end to end: a throw that reaches FAR_DEPTH lands just below the
    // fence, and one of depth 0 lands at the line set from the bottom of the screen. stepFlight()
    // uses the converter at the peak of the throw.
    _depthRange = {FAR_DEPTH, 0};
    _lineRange = {fence + FAR_LINE_BELOW_FENCE, h + NEAR_LINE_BELOW_SCREEN};
    _throwConverter.emplace(_depthRange, _lineRange);
    addChild(_scene);

    _yeehaw = lib.findAs<MovieClip>("yeehaw");
    _yeehaw->gotoAndStop(1);
    _yeehaw->setVisible(false);
    _yeehaw->setX(w / 2);
    _yeehaw->setY(h * YEEHAW_Y);
    addChild(_yeehaw);

    auto loopArt = lib.findAs<MovieClip>("throw_loop");
    loopArt->setX(0);
    loopArt->setY(0);
    _throwLoopFront = std::make_shared<framework::BitmapShape>();
    raster(*_throwLoopFront, *loopArt);
    // Two copies of one loop, moved and scaled together. The back copy is added before the cow and
    // the front copy after it, so the cow is drawn between them and can stand inside the loop.
    _throwLoopBack = _throwLoopFront->clone();
    addChild(_throwLoopBack);

    _cow = std::make_shared<Cattle>(lib.findAs<MovieClip>("cattle"), fence, h + COW_BAND_BOTTOM, ID);
    _cow->setMouseEnabled(false);
    _cow->setMouseChildren(false);
    _cow->addEventListener(platform::Event::COMPLETE, this, &CattleWrangleChallenge::onCattleComplete);
    addChild(_cow);
    addChild(_throwLoopFront);

    _lasso = std::make_unique<Lasso>(lib.findAs<MovieClip>("lasso"));
    _lasso->view->setX(w / 2);
    _lasso->view->setY(h - LASSO_Y_FROM_BOTTOM);
    _lasso->view->setMouseEnabled(false);
    _lasso->view->setMouseChildren(false);
    addChild(_lasso->view);
    for (const auto& copy : {_throwLoopFront, _throwLoopBack}) {
        copy->setX(_loopCenter.x);
        copy->setY(_loopCenter.y);
        copy->setAlpha(0);
    }

    auto ropeArt = lib.getChildByName("rope");
    ropeArt->setX(0);
    ropeArt->setY(0);
    _rope = std::make_shared<framework::BitmapShape>();
    raster(*_rope, *ropeArt);
    _rope->setX(w / 2);
    _rope->setY(h + ROPE_BELOW_SCREEN);
    _rope->setVisible(false);
    addChild(_rope);

    // A fully transparent rectangle over the lower half of the screen takes the press. With a
    // height of 800 it covers 400 to 800. The art under it has its mouse input off.
    _lassoHit = std::make_shared<platform::Sprite>();
    _lassoHit->graphics().beginFill(0xffffff, 0);
    _lassoHit->graphics().drawRect(0, 0, w, h / 2);
    _lassoHit->graphics().endFill();
    _lassoHit->setY(h / 2);
    addChild(_lassoHit);
    setMouseEnabled(true);

    _iface = std::make_unique<CattleWrangleIface>(lib.findAs<MovieClip>("icon_panel"));
    _iface->view->setX(w);
    _iface->view->setY(0);
    _iface->view->setMouseEnabled(false);
    _iface->view->setMouseChildren(false);
    addChild(_iface->view);

    _scoreBoost = std::make_shared<ChallengeScoreBoost>(
        uiLib ? uiLib->getChildAs<MovieClip>("challenge_score_boost") : nullptr);
    _scoreBoost->addEventListener(platform::Event::COMPLETE, this,
                                  &CattleWrangleChallenge::onScoreBoostComplete);
    addChild(_scoreBoost->view());

    for (const auto& move : PAN) {
        auto clip = _scene->findByPath(move.clip);
        _pan.push_back(
            {clip, move.scaleY,
             framework::BasicTween(move.from, move.to - move.from, PAN_FRAMES, &framework::Expo::easeOut)});
    }
    // Puts the clips at their starting values now, so the scene does not show the art's own layout
    // before the first stepPan().
    for (const auto& p : _pan)
        p.scaleY ? p.clip->setScaleY(p.tween.value()) : p.clip->setY(p.tween.value());
    // Has to come last: it uses the press area, the lasso and both loop copies.
    reset();
}

void CattleWrangleChallenge::open() {
    // The delay before the first moo counts from the opening, not from the build.
    if (_cow)
        _cowBomb.reset();
    AbstractChallenge::open();
}

void CattleWrangleChallenge::setPaused(bool paused) {
    AbstractChallenge::setPaused(paused);
    if (!_cow)
        return;
    auto& walk = *_sounds.at(WALK);
    if (paused) {
        // The lasso sound is muted, not stopped, so it can go on when play resumes. After a throw
        // it is already stopped; the resume branch then leaves its volume at 0, and reset() sets
        // it to 1 before playing it again.
        if (_lassoLoop)
            _lassoLoop->sound()->setVolume(0);
        // Remembers whether the walk was sounding, so that resuming does not start a walk that had
        // already ended or been stopped.
        _walkPaused = walk.isPlaying();
        if (_walkPaused)
            walk.pause();
        walk.setVolume(0);
        // The pause ended the drag: no throw comes of it, and the loop is back at rest.
        if (_phase == Phase::Dragging) {
            _phase = Phase::Resting;
            listenForGrab();
        }
    } else {
        if (_lassoLoop && _lassoLoop->sound()->isPlaying())
            _lassoLoop->sound()->setVolume(1);
        if (_walkPaused)
            walk.play();
        _walkPaused = false;
        walk.setVolume(1);
    }
}

void CattleWrangleChallenge::dispose() {
    if (_lassoHit)
        _lassoHit->removeEventListener(MouseEvent::MOUSE_DOWN, this, &CattleWrangleChallenge::grabLoop);
    _hitListening = false;
    // The drag's callbacks capture this, so they must be gone before the challenge is.
    stageDrag.end();
    if (_cow)
        _cow->removeEventListenersOf(this);
    if (_scoreBoost)
        _scoreBoost->removeEventListenersOf(this);
    removeChildren();
    AbstractChallenge::dispose();
}

// The loop ----------------------------------------------------------------------------------------

void CattleWrangleChallenge::reset() {
    // Readies the loop for another throw but leaves the cow alone: after a miss the same cow goes
    // on, and only update() resets it, after a catch. The loop copies stay where they came down,
    // invisible, and stepRest() draws them back to the centre.
    _currCattle.reset();
    _phase = Phase::Resting;
    listenForGrab();
    _lasso->view->setVisible(true);
    setLoopAlpha(0);
    setLoopScale(LOOP_SCALE);
    _distance = 0;
    // Stands in until the throw peaks and stepFlight() works out the real landing line.
    _groundY = 999;
    if (_lassoLoop) {
        _lassoLoop->sound()->setVolume(1);
        _lassoLoop->play();
    }
}

void CattleWrangleChallenge::listenForGrab() {
    _lassoHit->setMouseEnabled(true);
    // The flag prevents a second registration: after a pause has ended a drag the listener is
    // still attached, while after a throw it has been removed.
    if (!_hitListening)
        _lassoHit->addEventListener(MouseEvent::MOUSE_DOWN, this, &CattleWrangleChallenge::grabLoop);
    _hitListening = true;
}

void CattleWrangleChallenge::grabLoop(MouseEvent& event) {
    if (paused() || _phase != Phase::Resting)
        return;
    _lassoHit->setMouseEnabled(false);
    // Set at the press too, so the loop heads for this point at once and not for where the last
    // drag ended.
    _pointer = globalToLocal({event.stageX, event.stageY});
    // Moves and the release are heard on the stage, so the drag goes on when the pointer leaves
    // the press area.
    stageDrag.begin(
        stage(),
        [this](MouseEvent& e) {
            _pointer = globalToLocal({e.stageX, e.stageY});
        },
        [this](MouseEvent&) { throwRope(); });
    _phase = Phase::Dragging;
}

void CattleWrangleChallenge::throwRope() {
    stageDrag.end();
    _lassoHit->removeEventListener(MouseEvent::MOUSE_DOWN, this, &CattleWrangleChallenge::grabLoop);
    _hitListening = false;
    // The throw uses the last speed sampled in update(), not one measured at the release. y grows
    // downwards, so an upward throw has a negative speed and _distance runs below zero as the loop
    // flies away.
    _lassoSpeed = _throwSpeedY;
    _distance = 0;
    _phase = Phase::Thrown;
    if (_lassoLoop)
        _lassoLoop->stop();
    play("throw");
}

// One tick ----------------------------------------------------------------------------------------

void CattleWrangleChallenge::update(double deltaTime) {
    if (!_cow)
        return;
    // Motion constants are amounts per 1/60 s: a tick of 1/60 s gives k = 1, one of 1/30 s gives k
    // = 2. The pan and the yeehaw clip advance one frame per tick instead, whatever its length.
    const double k = 60 * deltaTime;
    stepPan();
    _rope->setVisible(_phase == Phase::Roped);
    if (_yeehaw->visible()) {
        if (_yeehaw->currentFrame() >= _yeehaw->totalFrames())
            _yeehaw->setVisible(false);
        else
            _yeehaw->gotoAndStop(_yeehaw->currentFrame() + 1);
    }
    if (thrown())
        stepFlight(k, deltaTime);
    else
        stepRest(k, deltaTime);
    if (_phase == Phase::Dragging)
        sampleVelocity();
    moveCattle(deltaTime);
    if (_currCattle)
        setRope();
    if (_phase == Phase::Roped) {
        _cowTimer -= deltaTime;
        if (_cowTimer < 0) {
            _cowTimer = COW_TIME;
            // After the last cow there is no reset: the rope stays on it until the end timer
            // closes the game.
            if (_cattleCount < NUM_CATTLE) {
                _cow->reset();
                reset();
            }
        }
    }
    // Kept for the next tick, where sampleVelocity() takes the difference as the throw speed and
    // stepFlight() compares heights to find the peak.
    _lastX = _throwLoopFront->x();
    _lastY = _throwLoopFront->y();
    // Missed cows count towards the end but not towards the result: 6 roped and 4 missed finish
    // with 6. _ended keeps finish() and close() from running twice.
    if (_cattleCount >= NUM_CATTLE && !_ended) {
        _endTimer -= deltaTime;
        if (_endTimer < 0) {
            _ended = true;
            finish(ChallengeResult(_cattleRoped, UNIT));
            close();
        }
    }
    _cowBomb.tick();
}

// All the tweens last PAN_FRAMES and advance together, so the first one's completion stands for
// the whole pan.
void CattleWrangleChallenge::stepPan() {
    if (_panSceneComplete)
        return;
    for (const auto& p : _pan)
        p.scaleY ? p.clip->setScaleY(p.tween.value()) : p.clip->setY(p.tween.value());
    for (auto& p : _pan)
        p.tween.nextFrame();
    // The fence's tween is the first.
    if (_pan.front().tween.complete())
        _panSceneComplete = true;
}

void CattleWrangleChallenge::stepRest(double k, double deltaTime) {
    const Point aim = _phase == Phase::Dragging ? _pointer : _loopCenter;
    for (const std::shared_ptr<platform::DisplayObject>& o :
         {std::shared_ptr<platform::DisplayObject>(_throwLoopFront),
          std::shared_ptr<platform::DisplayObject>(_throwLoopBack),
          std::shared_ptr<platform::DisplayObject>(_lasso->view)}) {
        // Covers a fixed share of the remaining gap, so the loop trails the pointer and slows as
        // it nears it. If FOLLOW * k were 0.2, a gap of 100 would shrink to 80, then to 64.
        o->setX(o->x() + (aim.x - o->x()) * FOLLOW * k);
        o->setY(o->y() + (aim.y - o->y()) * FOLLOW * k);
    }
    _lasso->tick(deltaTime);
}

// Measures how far the loop itself moved this tick, not the pointer, so it must run after
// stepRest(). A loop going from y 500 to 470 gives -30. Sideways speed is limited both ways,
// vertical speed only upwards.
void CattleWrangleChallenge::sampleVelocity() {
    _throwSpeedX = std::clamp(_throwLoopFront->x() - _lastX, -MAX_SIDE_SPEED, MAX_SIDE_SPEED);
    _throwSpeedY = std::max(MAX_UP_SPEED, _throwLoopFront->y() - _lastY);
}

void CattleWrangleChallenge::stepFlight(double k, double deltaTime) {
    // Both flags hold the phase as the tick began; the later tests read _phase again because it
    // can change on the way down this method.
    const bool landed = _phase == Phase::Landed;
    const bool roped = _phase == Phase::Roped;
    _lasso->view->setVisible(false);
    if (!landed)
        moveLoops(_throwSpeedX * k, _throwSpeedY * k);
    // A roped loop is left out: catchCow() zeroed its speed and hid it, and this step would make
    // it fall and show again.
    if (!roped) {
        _throwSpeedY += GRAVITY * k;
        setLoopAlpha(1);
    }
    // Depth grows by the present speed before the speed decays. With a speed of -20 and DECAY * k
    // at 0.1, the depth goes to -20, the speed to -18, and the next tick brings the depth to -38.
    if (!landed && !roped)
        _distance += _lassoSpeed * k;
    _lassoSpeed -= _lassoSpeed * DECAY * k;
    _throwSpeedX -= _throwSpeedX * DECAY * k;
    // The first tick in which the loop is lower than before marks the peak. The landing line is
    // fixed from the depth reached by then, although the depth still changes during the fall.
    if (_phase == Phase::Thrown && _throwLoopFront->y() > _lastY) {
        _phase = Phase::Peaked;
        _groundY = _throwConverter->convert(_distance);
    }
    // Scale follows depth linearly: LOOP_SCALE at depth 0, half of it when _distance is half of
    // -DEPTH_SCALE.
    if (!landed)
        setLoopScale(LOOP_SCALE * (DEPTH_SCALE + _distance) / DEPTH_SCALE);
    // Runs before moveCattle() in the same tick, so a loop that has just touched the ground can no
    // longer rope the cow.
    if (!landed && !roped && _throwLoopFront->y() > _groundY) {
        play("miss");
        _phase = Phase::Landed;
    }
    if (_phase == Phase::Landed) {
        _resetTimer -= deltaTime;
        if (_resetTimer < 0) {
            _resetTimer = RESET_TIME;
            if (_cattleCount < NUM_CATTLE)
                reset();
        }
    }
}

// The cow -----------------------------------------------------------------------------------------

void CattleWrangleChallenge::moveCattle(double deltaTime) {
    _cow->tick(deltaTime);
    // Once ten cows are counted, a loop still in flight ropes nothing: the row has no eleventh icon.
    if (!thrown() || _phase == Phase::Roped || !peaked() || _cattleCount >= NUM_CATTLE)
        return;
    // The loop has not yet reached the cow's depth: at a share of 0.4 against the cow's 0.5,
    // nothing more is tested this tick.
    if (_distance / MAX_DISTANCE <= _cow->distancePerc())
        return;
    // The loop is now behind the cow, so the front copy is hidden and only the one drawn beneath
    // the cow shows. stepFlight() sets both alphas back to 1 on the next tick, so this is decided
    // afresh.
    if (_throwLoopFront->y() > _cow->y() && _distance < BEHIND_DEPTH)
        _throwLoopFront->setAlpha(0);
    if (_phase == Phase::Landed)
        return;
    // The reach shrinks with the cow's drawn size, for which _cow->distance is the factor: at 0.5
    // the loop must come within one TARGET_RADIUS, at 1 within two.
    const double gap = std::hypot(_throwLoopFront->x() - _cow->x(), _throwLoopFront->y() - _cow->y());
    if (gap < 2 * Cattle::TARGET_RADIUS * _cow->distance)
        catchCow();
}

void CattleWrangleChallenge::catchCow() {
    const Point cowAt{_cow->x(), _cow->y()};
    // Looked up before the count goes up, while _cattleCount is still this cow's index.
    if (auto* icon = _iface->getIcon(_cattleCount)) {
        const Point end{_iface->view->x() + icon->view->x(), _iface->view->y() + icon->view->y()};
        _scoreBoost->boostScore(1, cowAt, end);
    }
    if (auto collect = framework::App::sfx().getSFX(SFX::COLLECT))
        collect->play();
    _yeehaw->setVisible(true);
    _yeehaw->gotoAndStop(1);
    _currCattle = _cow;
    ++_cattleRoped;
    _phase = Phase::Roped;
    // Also restarts the delay to the next moo. onScoreBoostComplete() relies on the count having
    // gone up here.
    setCattleCount(_cattleCount + 1);
    _throwSpeedX = 0;
    _throwSpeedY = 0;
    _cow->speed = 0;
    _cow->setLassoed(true);
    // update() has already set the rope's visibility for this tick, so it is shown and placed
    // here; otherwise it would appear a tick late.
    _rope->setVisible(true);
    setLoopAlpha(0);
    setRope();
    // The tests use >=, so award() is called again for the same achievement on later catches: the
    // fourth cow awards ACHV_3 once more.
    if (_cattleRoped >= 3)
        award(ACHV_3);
    if (_cattleRoped >= 5)
        award(ACHV_5);
    if (_cattleRoped >= 7)
        award(ACHV_7);
    _sounds.at(WALK)->stop();
    play("wrangle");
}

// Stretches and turns the rope from its fixed anchor below the screen to the cow's head. The
// head's offset is scaled by the cow's size, and dir mirrors it sideways. A head straight above
// the anchor gives 90 - 90 = 0 degrees; one 100 to the left and 100 above gives 45 - 90 = -45,
// with a length of about 141 divided by ROPE_LENGTH as the scale.
void CattleWrangleChallenge::setRope() {
    const auto& head = *_currCattle->clip()->findByPath("head");
    const double d = _currCattle->distance;
    const double hx = _currCattle->x() + head.x() * d * _currCattle->dir;
    const double hy = _currCattle->y() + head.y() * d;
    const double dx = _rope->x() - hx;
    const double dy = _rope->y() - hy;
    _rope->setScaleY(std::hypot(dx, dy) / ROPE_LENGTH);
    _rope->setRotation(std::atan2(dy, dx) * DEGREES - 90);
}

void CattleWrangleChallenge::setCattleCount(int count) {
    // An unchanged count must not restart the moo delay.
    if (count == _cattleCount)
        return;
    _cattleCount = count;
    _cowBomb.reset();
}

void CattleWrangleChallenge::onCattleComplete(platform::Event&) {
    // Once the count is full there is no icon left to mark, so a further completed run is ignored.
    if (_cattleCount >= NUM_CATTLE)
        return;
    // Marks the icon as missed before the count moves on to the next one.
    _iface->update(_cattleCount, false);
    setCattleCount(_cattleCount + 1);
}

void CattleWrangleChallenge::onScoreBoostComplete(platform::Event&) {
    // The catch has already raised the count, so the roped cow's icon is one below it.
    _iface->update(_cattleCount - 1, true);
}

void CattleWrangleChallenge::onCowSpawn() {
    // Turns the random number into 0, 1 or 2: 0.5 * 3 = 1.5 is cut to 1 and plays moo1. The min
    // keeps the index within the three listed moos.
    const int moo = std::min(2, static_cast<int>(platform::Random::next() * 3));
    play("moo" + std::to_string(moo));
    play(WALK);
}

// Helpers -----------------------------------------------------------------------------------------

void CattleWrangleChallenge::setLoopAlpha(double alpha) {
    _throwLoopFront->setAlpha(alpha);
    _throwLoopBack->setAlpha(alpha);
}

void CattleWrangleChallenge::setLoopScale(double scale) {
    for (const auto& copy : {_throwLoopFront, _throwLoopBack}) {
        copy->setScaleX(scale);
        copy->setScaleY(scale);
    }
}

void CattleWrangleChallenge::moveLoops(double dx, double dy) {
    for (const auto& copy : {_throwLoopFront, _throwLoopBack}) {
        copy->setX(copy->x() + dx);
        copy->setY(copy->y() + dy);
    }
}

void CattleWrangleChallenge::play(const std::string& id) const {
    _sounds.at(id)->play();
}

} // namespace game
