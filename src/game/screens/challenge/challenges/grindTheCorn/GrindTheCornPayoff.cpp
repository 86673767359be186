/*
 * Runs the end scene from a tree of named clips, with separate timelines for the scene, the woman,
 * her face and her eyes. setState() poses her for the result, open() plays the scene in, and when
 * that finishes onExpressed() starts the mood animations. tick() drives the rest by counters: fire
 * or smoke, glow, blinking, gaze and the closing "complete". It does not look at isOpen, so the
 * counters run from the first tick, whether or not the scene has been opened.
 */
#include "game/screens/challenge/challenges/grindTheCorn/GrindTheCornPayoff.h"

#include "framework/display/BitmapShape.h"
#include "framework/display/Timeline.h"
#include "framework/motion/easing/Expo.h"
#include "framework/util/Randomizer.h"
#include "game/screens/challenge/challenges/fx/FlameParticle.h"
#include "game/screens/challenge/challenges/fx/ParticleEmitter.h"
#include "game/screens/challenge/challenges/fx/SmokeParticle.h"
#include "game/screens/challenge/challenges/ui/UIArt.h"
#include "platform/display/MovieClip.h"

namespace game {

using framework::Randomizer;
using platform::Event;
using platform::MovieClip;

namespace {

constexpr const char* OWNER = "GrindTheCornPayoff";

std::shared_ptr<MovieClip> part(const platform::DisplayObjectContainer* parent, std::string_view path) {
    return UIArt::clip(parent, path, OWNER);
}

} // namespace

// A null view is replaced by an empty clip, so the member is never null.
GrindTheCornPayoff::GrindTheCornPayoff(std::shared_ptr<MovieClip> payoffView,
                                       const std::shared_ptr<MovieClip>& smokeParticles,
                                       const std::shared_ptr<MovieClip>& flameParticles)
    : view(payoffView ? std::move(payoffView) : std::make_shared<MovieClip>()) {
    _woman = part(view.get(), "woman");
    _tray = part(_woman.get(), "tray");
    auto head = part(_woman.get(), "head");
    auto eyeLeft = part(head.get(), "eye_left");
    auto eyeRight = part(head.get(), "eye_right");
    _leftPupil = part(eyeLeft.get(), "pupil/pupil");
    _rightPupil = part(eyeRight.get(), "pupil/pupil");

    _womanline = std::make_shared<framework::Timeline>(_woman);
    _womanFace = std::make_shared<framework::Timeline>(head);
    _leftEye = std::make_shared<framework::Timeline>(eyeLeft);
    _rightEye = std::make_shared<framework::Timeline>(eyeRight);
    _timeline = std::make_shared<framework::Timeline>(view);

    auto fire = part(view.get(), "fire/fire");
    auto smokeContainer = part(fire.get(), "smoke");
    // Whatever the art holds here is cleared out, leaving the container to the emitter's
    // particles.
    smokeContainer->removeChildren();
    _smoke = std::make_unique<ParticleEmitter>(smokeParticles, SMOKE_PARTICLES, SMOKE_INTERVAL);
    _smoke->container = smokeContainer;
    for (const auto& look : _smoke->bitmaps) {
        auto puff = std::make_shared<SmokeParticle>(look);
        puff->distance = SMOKE_DISTANCE;
        _smoke->addParticle(puff);
    }

    _flameContainer = part(fire.get(), "fire");
    _flameContainer->setAlpha(0);
    _flameContainer->removeChildren();
    _fireGlow = part(fire.get(), "fire_glow");
    _glow = part(_fireGlow.get(), "glow");
    // The glow and the flames start unseen; only a pass fades them in, from tick().
    _glow->setAlpha(0);
    _flames = std::make_unique<ParticleEmitter>(flameParticles, FLAME_PARTICLES, FLAME_INTERVAL);
    _flames->container = _flameContainer;
    for (const auto& look : _flames->bitmaps)
        _flames->addParticle(std::make_shared<FlameParticle>(look));

    view->setX(0);
    view->setY(0);
    addChild(view);
}

GrindTheCornPayoff::~GrindTheCornPayoff() {
    // Matters when the scene is destroyed between open() and the end of the intro, while the
    // listener is still attached.
    _timeline->removeEventListener(Event::COMPLETE, this, &GrindTheCornPayoff::onExpressed);
}

// Only poses the first frames and plays nothing. The state is read again in onExpressed() and on
// every tick, so it should be set before open().
void GrindTheCornPayoff::setState(const std::string& state) {
    _state = state;
    const bool passed = state == STATE_PASS;
    _tray->gotoAndStop(passed ? TRAY_PASS_FRAME : TRAY_FAIL_FRAME);
    _womanFace->gotoAndStop(passed ? LABEL_START_HAPPY : LABEL_START_SAD);
    _womanline->gotoAndStop(LABEL_START);
}

void GrindTheCornPayoff::open() {
    isOpen = true;
    _timeline->addEventListener(Event::COMPLETE, this, &GrindTheCornPayoff::onExpressed);
    _timeline->play(LABEL_EXPRESS);
}

void GrindTheCornPayoff::onExpressed(Event&) {
    // The listener serves once: the timeline plays on from here, and a later "complete" would
    // otherwise start the mood again.
    _timeline->removeEventListener(Event::COMPLETE, this, &GrindTheCornPayoff::onExpressed);
    _timeline->play();
    const char* mood = _state == STATE_PASS ? LABEL_HAPPY : LABEL_SAD;
    _womanFace->play(mood);
    _womanline->play(mood);
}

int GrindTheCornPayoff::nextInterval() {
    // Whole numbers from the first to the last, each as likely.
    return static_cast<int>(Randomizer::getRandom(MIN_INTERVAL_TICKS, MAX_INTERVAL_TICKS + 1));
}

void GrindTheCornPayoff::blink() {
    for (const auto& eye : {_leftEye, _rightEye}) {
        // Back to the first frame, so a blink starts whole even if the last one is still playing.
        eye->gotoAndStop(1);
        eye->play();
    }
}

// Picks a new target only; tick() eases both pupils towards it, so the eyes move together.
void GrindTheCornPayoff::look() {
    _targetPupilPoint = {Randomizer::getRandom(pupilRect.left(), pupilRect.right()),
                         Randomizer::getRandom(pupilRect.top(), pupilRect.bottom())};
}

void GrindTheCornPayoff::tick(double deltaTime) {
    if (_state == STATE_PASS) {
        _flames->active = true;
        _flames->tick(deltaTime);
        // The first tick of a pass creates the tween and shows its starting value, 0; later ticks
        // advance it over 80 frames. The fade therefore goes by ticks, while the particles go by
        // time.
        if (!_glowTween)
            _glowTween.emplace(0, 1, FIRE_FADE_FRAMES, &framework::Expo::easeOut);
        else
            _glowTween->nextFrame();
        _glow->setAlpha(_glowTween->value());
        _flameContainer->setAlpha(_glowTween->value());
    } else {
        _smoke->active = true;
        _smoke->tick(deltaTime);
    }

    // From 0 the count needs two ticks to reach 2, and the third tick flickers and restarts it.
    if (_flicker > FLICKER_LIMIT) {
        _fireGlow->setAlpha(Randomizer::getRandom(GLOW_ALPHA_MIN, GLOW_ALPHA_MAX));
        _fireGlow->setScaleX(Randomizer::getRandom(GLOW_SCALE_X_MIN, GLOW_SCALE_X_MAX));
        _fireGlow->setScaleY(Randomizer::getRandom(GLOW_SCALE_Y_MIN, GLOW_SCALE_Y_MAX));
        _flicker = 0;
    } else {
        ++_flicker;
    }

    // The timer fires on dropping below zero, so a start of 60 gives the first blink on tick 61.
    if (--_blinkTimer < 0) {
        _blinkTimer = nextInterval();
        blink();
    }
    if (--_lookTimer < 0) {
        _lookTimer = nextInterval();
        look();
    }
    for (const auto& pupil : {_leftPupil, _rightPupil}) {
        // Each tick covers 0.3 of what is left: a pupil 10 away moves 3, then 2.1, slowing as it
        // arrives.
        pupil->setX(pupil->x() + (_targetPupilPoint.x - pupil->x()) * PUPIL_EASE);
        pupil->setY(pupil->y() + (_targetPupilPoint.y - pupil->y()) * PUPIL_EASE);
    }

    // The timer is not reset, so listeners must expect "complete" again on the ticks that follow.
    if (--_payoffTimer < 0)
        dispatchEvent(Event::COMPLETE);
}

} // namespace game
