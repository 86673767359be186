/*
 * Plays one of two end scenes, chosen on each tick by the shared challenge state. The constructor
 * looks up every moving part of both views and hides them; open sets the countdown and starts the
 * matching timeline; tick then animates the scene and counts down to the complete event. Timelines
 * and figure frames advance in fixed steps through the time saved in _fixedTime, while light,
 * clouds and pupils scale with the elapsed time.
 */
#include "game/screens/challenge/challenges/startTheFire/StartTheFirePayoff.h"

#include "framework/display/BitmapShape.h"
#include "framework/display/Tickline.h"
#include "framework/util/Randomizer.h"
#include "game/screens/challenge/ChallengeState.h"
#include "game/screens/challenge/Voriri.h"
#include "game/screens/challenge/challenges/fx/ParticleEmitter.h"
#include "game/screens/challenge/challenges/fx/SmokeParticle.h"
#include "game/screens/challenge/challenges/startTheFire/MountainPlumes.h"
#include "platform/display/MovieClip.h"

#include <cmath>
#include <string_view>

namespace game {

using platform::MovieClip;

namespace {

// Lets the rest of the class use its clips without null checks.
std::shared_ptr<MovieClip> orEmpty(std::shared_ptr<MovieClip> clip) {
    return clip ? std::move(clip) : std::make_shared<MovieClip>();
}

// The clip at `path` under `parent`, or an empty stand-in.
std::shared_ptr<MovieClip> part(const std::shared_ptr<MovieClip>& parent, std::string_view path) {
    return orEmpty(std::dynamic_pointer_cast<MovieClip>(parent->findByPath(path)));
}

} // namespace

StartTheFirePayoff::StartTheFirePayoff(std::shared_ptr<MovieClip> passView,
                                       std::shared_ptr<MovieClip> failView,
                                       std::shared_ptr<MovieClip> smokeParticles,
                                       const std::vector<std::shared_ptr<MovieClip>>& plumeParticles)
    : _passView(orEmpty(std::move(passView))), _failView(orEmpty(std::move(failView))) {
    for (const auto& view : {_passView, _failView}) {
        view->setX(0);
        view->setY(0);
    }
    _woman = part(_failView, "woman");
    // Stopped because tickFail steps her frames by hand.
    _woman->stop();
    _passTimeline = std::make_unique<framework::Tickline>(_passView);
    _failTimeline = std::make_unique<framework::Tickline>(_failView);
    _lighting = part(_passView, "lighting");
    _clouds = part(_passView, "sky/clouds");

    std::vector<std::shared_ptr<platform::DisplayObjectContainer>> containers;
    // The order must match plumeParticles, since clips and containers are paired by index.
    for (const char* path :
         {"mtn_front/plume", "mtn_middle/plume", "mtn_back/plume_front", "mtn_back/plume_back"})
        containers.push_back(part(_passView, path));
    _mtnPlumes = std::make_unique<MountainPlumes>(plumeParticles, containers);

    _womanFaceline = std::make_unique<framework::Tickline>(part(_woman, "head"));
    _leftEye = std::make_unique<framework::Tickline>(part(_woman, "head/eye_left"));
    _rightEye = std::make_unique<framework::Tickline>(part(_woman, "head/eye_right"));
    _leftPupil = part(_woman, "head/eye_left/pupil/pupil");
    _rightPupil = part(_woman, "head/eye_right/pupil/pupil");

    _smoke = std::make_unique<ParticleEmitter>(smokeParticles, SMOKE_PARTICLES, SMOKE_INTERVAL);
    auto smokeContainer = part(_failView, "fire/smoke");
    smokeContainer->removeChildren();
    _smoke->container = smokeContainer;
    for (const auto& bitmap : _smoke->bitmaps)
        _smoke->addParticle(std::make_shared<SmokeParticle>(bitmap));

    _passView->setVisible(false);
    _failView->setVisible(false);
    addChild(_passView);
    addChild(_failView);
}

StartTheFirePayoff::~StartTheFirePayoff() = default;

// Must come before the first tick: the countdown starts at 0, so a tick with any elapsed time
// would already send the complete event. Any state other than passing gets the fail duration and
// timeline.
void StartTheFirePayoff::open() {
    if (isOpen)
        return;
    isOpen = true;
    if (Voriri::state() == ChallengeState::PASSING) {
        _payoffTimer = PASS_DURATION;
        _passTimeline->play();
    } else {
        _payoffTimer = FAIL_DURATION;
        _failTimeline->play();
    }
}

void StartTheFirePayoff::tick(double deltaTime) {
    // Elapsed time in sixtieths of a second: 0.02 s gives 1.2, which scales the per-step
    // constants.
    const double k = 60 * deltaTime;
    const std::string& state = Voriri::state();
    if (state == ChallengeState::PASSING)
        tickPass(deltaTime, k);
    else if (state == ChallengeState::FAILING)
        tickFail(deltaTime, k);
    // The countdown runs in every state, and the event goes out after the scene has been updated
    // for this tick.
    _payoffTimer -= deltaTime;
    if (_payoffTimer < 0)
        dispatchEvent(platform::Event(platform::Event::COMPLETE));
}

void StartTheFirePayoff::tickPass(double deltaTime, double k) {
    _passView->setVisible(true);
    _failView->setVisible(false);
    _mtnPlumes->tick(deltaTime);
    // The landscape advances at most one frame per tick, so it plays slower on a slow device.
    _fixedTime += deltaTime;
    // One step at most, and the rest stays saved: a tick of 1/30 s plays one frame and carries
    // 1/60 s over.
    if (_fixedTime >= FRAME_TIME) {
        _passTimeline->tick();
        _fixedTime -= FRAME_TIME;
    }
    // The alpha swings between 0.84 and 1.
    _lighting->setAlpha(LIGHT_LEVEL + std::sin(_angle) * LIGHT_SWING);
    _angle += LIGHT_PHASE_STEP * k;
    // Adds up to 15 pixels a second to the left.
    _clouds->setX(_clouds->x() + CLOUD_DRIFT * k);
}

void StartTheFirePayoff::tickFail(double deltaTime, double k) {
    _passView->setVisible(false);
    _failView->setVisible(true);
    // The smoke is switched on here, not in the constructor, so none is emitted before the fail
    // scene runs.
    _smoke->active = true;
    _smoke->tick(deltaTime);
    // At k = 1 a pupil at 0 with its target at 10 moves to 3, then to 5.1, slowing as it nears.
    // Both pupils share one target, each in its own parent's coordinates.
    easeTowards(*_leftPupil, _targetPupilPoint, PUPIL_EASING * k);
    easeTowards(*_rightPupil, _targetPupilPoint, PUPIL_EASING * k);
    _blinkTimer -= deltaTime;
    // Blinks and looks run on separate timers, each drawing a new random wait when it runs out.
    if (_blinkTimer < 0) {
        _blinkTimer = framework::Randomizer::getRandom(GLANCE_MIN, GLANCE_MAX);
        blink();
    }
    _lookTimer -= deltaTime;
    if (_lookTimer < 0) {
        _lookTimer = framework::Randomizer::getRandom(GLANCE_MIN, GLANCE_MAX);
        look();
    }
    // The figure, face and eyes catch up to 60 steps a second whatever the frame rate.
    _fixedTime += deltaTime;
    // A tick of 0.05 s makes about three steps, and the remainder is kept for the next tick.
    while (_fixedTime >= FRAME_TIME) {
        // Frames count from 1, so the last one wraps to 1 and her animation loops.
        _woman->gotoAndStop(_woman->currentFrame() >= _woman->totalFrames() ? 1 : _woman->currentFrame() + 1);
        if (_failTimeline->currentFrameLabel == EXPRESS_LABEL)
            _womanFaceline->play();
        // The face starts on the label reached in an earlier step, because the fail timeline
        // itself advances last.
        _womanFaceline->tick();
        _leftEye->tick();
        _rightEye->tick();
        _failTimeline->tick();
        _fixedTime -= FRAME_TIME;
    }
}

// Rewinding first makes a blink that is still under way start over.
void StartTheFirePayoff::blink() {
    for (auto* eye : {_leftEye.get(), _rightEye.get()}) {
        eye->gotoAndStop(1);
        eye->play();
    }
}

// Only picks the target; tickFail moves the pupils there. The box is read at each look, so a
// changed pupilRect counts from the next one.
void StartTheFirePayoff::look() {
    _targetPupilPoint.x = framework::Randomizer::getRandom(pupilRect.left(), pupilRect.right());
    _targetPupilPoint.y = framework::Randomizer::getRandom(pupilRect.top(), pupilRect.bottom());
}

void StartTheFirePayoff::easeTowards(platform::DisplayObject& pupil, const platform::Point& target,
                                     double share) {
    pupil.setX(pupil.x() + (target.x - pupil.x()) * share);
    pupil.setY(pupil.y() + (target.y - pupil.y()) * share);
}

} // namespace game
