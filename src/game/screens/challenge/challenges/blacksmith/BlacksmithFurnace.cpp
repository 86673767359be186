/*
 * Animates the furnace purely from tick, without listeners or timelines of its own; the owner only
 * flips glowing, and the horseshoe and glow clips walk one frame per tick towards the matching
 * end.
 */
#include "game/screens/challenge/challenges/blacksmith/BlacksmithFurnace.h"

#include "framework/util/Randomizer.h"
#include "platform/display/MovieClip.h"

#include <cmath>

namespace game {

using platform::MovieClip;

BlacksmithFurnace::BlacksmithFurnace(std::shared_ptr<MovieClip> view_)
    : view(std::move(view_)), horseshoe(view->getChildAs<MovieClip>("horseshoe")),
      glow(view->getChildAs<MovieClip>("glow")), interior(view->getChildAs<MovieClip>("interior")),
      _coalsFlicker(view->getChildAs<MovieClip>("coals_flicker")),
      _archFlicker(view->getChildAs<MovieClip>("arch_flicker")) {
    // The last frame is the resting end for glowing = false, so the first ticks cause no visible
    // cooling.
    horseshoe->gotoAndStop(horseshoe->totalFrames());
    glow->gotoAndStop(glow->totalFrames());
}

void BlacksmithFurnace::stepTowards(MovieClip& clip, bool first) {
    if (first && clip.currentFrame() > 1)
        clip.prevFrame();
    else if (!first && clip.currentFrame() < clip.totalFrames())
        clip.nextFrame();
}

void BlacksmithFurnace::tick() {
    // The counter starts at 1, so ticks 2, 4, 6 and so on draw a new alpha, shared by all three
    // clips.
    if (--_skipFrame < 0) {
        _skipFrame = FLICKER_TICKS;
        const double r = framework::Randomizer::getRandom(FLICKER_MIN, FLICKER_MAX);
        _coalsFlicker->setAlpha(r);
        _archFlicker->setAlpha(r);
        glow->setAlpha(r);
    }
    stepTowards(*horseshoe, glowing);
    stepTowards(*glow, glowing);
    // The scale swings between 0.99 and 1.01, one breath taking about 25 ticks (2π / 0.25).
    const double scale = 1 + BREATH_DEPTH * std::sin(_angle);
    interior->setScale(scale);
    _angle += BREATH_STEP;
}

} // namespace game
