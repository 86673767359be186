/*
 * Runs a sparkle through two phases, a grow-in and a closing, both driven by tweens that advance
 * one frame per fixed step. tick turns frame time into steps, and step applies the current tween
 * values before moving the tweens on. The closing tweens do not exist until the grow-in reaches
 * its last frame, and their presence marks the second phase. reset must run before the first tick
 * has any visible effect, and again before reuse.
 */
#include "game/screens/challenge/challenges/fx/SparkleParticle.h"

#include "framework/display/BitmapShape.h"
#include "framework/motion/easing/Expo.h"
#include "framework/motion/easing/Sine.h"
#include "platform/core/Random.h"

#include <cmath>

namespace game {

using framework::BasicTween;

namespace {
// A spin of up to the largest speed, either way.
double randomSpin() {
    double spin = SparkleParticle::MAX_ROT_SPEED * platform::Random::next();
    if (platform::Random::next() > 0.5)
        spin = -spin;
    return spin;
}

void setLook(framework::BitmapShape& layer, double scale, double alpha) {
    layer.setScaleX(scale);
    layer.setScaleY(scale);
    layer.setAlpha(alpha);
}

bool onLastFrame(const BasicTween& tween) {
    return tween.currentFrame() == tween.totalFrames();
}
} // namespace

// Null layers become empty shapes, so the other methods can use both without a check.
SparkleParticle::SparkleParticle(std::shared_ptr<framework::BitmapShape> sparkle,
                                 std::shared_ptr<framework::BitmapShape> rays)
    : _sparkle(sparkle ? std::move(sparkle) : std::make_shared<framework::BitmapShape>()),
      _rays(rays ? std::move(rays) : std::make_shared<framework::BitmapShape>()) {
    addChild(_rays);
    addChild(_sparkle);
}

void SparkleParticle::reset() {
    complete = false;
    // The last closing step hid the sparkle, so a reused one has to be shown again.
    setVisible(true);
    raysRotSpeed = randomSpin();
    sparkleRotSpeed = randomSpin();
    _rays->setScaleX(START_SCALE);
    _rays->setScaleY(START_SCALE);
    _sparkle->setScaleX(START_SCALE);
    _sparkle->setScaleY(START_SCALE);
    raysGrowInTween.emplace(START_SCALE, GROW_IN_CHANGE, GROW_IN_FRAMES, &framework::Expo::easeOut);
    sparkleGrowInTween.emplace(START_SCALE, GROW_IN_CHANGE, GROW_IN_FRAMES, &framework::Expo::easeOut,
                               STAR_GROW_IN_FUSE);
    // Emptying raysFadeTween is what sends step back to the grow-in phase.
    raysFadeTween.reset();
    sparkleFadeTween.reset();
    raysGrowOutTween.reset();
    sparkleGrowOutTween.reset();
}

void SparkleParticle::tick(double deltaTime) {
    // An unusable frame time would never be used up.
    if (!std::isfinite(deltaTime))
        return;
    fixedTime += deltaTime;
    // A frame of 0.04 s gives two steps and leaves about 0.0067 s for the next. After completion
    // the loop still uses up the time but takes no more steps.
    while (fixedTime >= FRAME_TIME) {
        if (!complete)
            step();
        fixedTime -= FRAME_TIME;
    }
}

void SparkleParticle::makeClosingTweens() {
    // The change is minus the present opacity, so the fade ends at 0 from whatever value the layer
    // has reached. The scales below likewise start from the present size.
    raysFadeTween.emplace(_rays->alpha(), -_rays->alpha(), CLOSING_FRAMES, &framework::Sine::easeOut);
    sparkleFadeTween.emplace(_sparkle->alpha(), -_sparkle->alpha(), CLOSING_FRAMES, &framework::Sine::easeOut,
                             STAR_CLOSING_FUSE);
    raysGrowOutTween.emplace(_rays->scaleX(), GROW_OUT_CHANGE, CLOSING_FRAMES, &framework::Expo::easeOut);
    sparkleGrowOutTween.emplace(_sparkle->scaleX(), GROW_OUT_CHANGE, CLOSING_FRAMES,
                                &framework::Expo::easeOut, STAR_CLOSING_FUSE);
}

void SparkleParticle::step() {
    if (!raysGrowInTween)
        return; // never started
    if (!raysFadeTween) {
        // Made before this step's look is set, so the closing starts from the values of the step
        // before. This step still shows the grow-in.
        if (onLastFrame(*raysGrowInTween))
            makeClosingTweens();
        // One value serves as both scale and opacity: the rays go from 0.3 to 1 in both.
        setLook(*_rays, raysGrowInTween->value(), raysGrowInTween->value());
        setLook(*_sparkle, sparkleGrowInTween->value(), sparkleGrowInTween->value());
        raysGrowInTween->nextFrame();
        sparkleGrowInTween->nextFrame();
    } else {
        // The rays' fade alone decides the end; the star's tweens are not waited for. All four
        // closing tweens are made together, so finding this one means the others can be read too.
        if (onLastFrame(*raysFadeTween)) {
            complete = true;
            setVisible(false);
        }
        setLook(*_rays, raysGrowOutTween->value(), raysFadeTween->value());
        setLook(*_sparkle, sparkleGrowOutTween->value(), sparkleFadeTween->value());
        raysFadeTween->nextFrame();
        sparkleFadeTween->nextFrame();
        raysGrowOutTween->nextFrame();
        sparkleGrowOutTween->nextFrame();
    }
    _rays->setRotation(_rays->rotation() + raysRotSpeed);
    _sparkle->setRotation(_sparkle->rotation() + sparkleRotSpeed);
}

} // namespace game
