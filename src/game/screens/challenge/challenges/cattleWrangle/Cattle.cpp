/*
 * Walks a cow across the screen in fixed steps and reuses the same object for the next one. A
 * reset draws a new depth, side and marker state; ticks then move the cow until it has left the
 * far side, which resets it again. Roping changes the step from the walk cycle to the run cycle
 * and turns off that automatic reset, so the owner has to reset a roped cow.
 */
#include "game/screens/challenge/challenges/cattleWrangle/Cattle.h"

#include "framework/app/App.h"
#include "game/screens/challenge/challenges/ui/ScreenArea.h"
#include "game/user/User.h"
#include "platform/core/Random.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Shape.h"

#include <cmath>

namespace game {

using platform::MovieClip;

namespace {

// The hind legs come first: the constructor picks the start frame by index, below 2 for hind and
// the rest for front.
constexpr std::array<const char*, 4> LEGS{"hind_leg_back", "hind_leg_front", "front_leg_back",
                                          "front_leg_front"};

void advance(MovieClip& clip) {
    clip.gotoAndStop(clip.currentFrame() >= clip.totalFrames() ? 1 : clip.currentFrame() + 1);
}

} // namespace

Cattle::Cattle(std::shared_ptr<MovieClip> clip, double minY, double maxY, std::string challengeID)
    : _clip(std::move(clip)), _minY(minY), _maxY(maxY), _challengeID(std::move(challengeID)) {
    _clip->setX(0);
    _clip->setY(0);
    _clip->stop();
    addChild(_clip);
    for (std::size_t i = 0; i < LEGS.size(); ++i) {
        _legs[i] = _clip->findAs<MovieClip>(LEGS[i]);
        _legs[i]->gotoAndStop(i < 2 ? HIND_LEG_START : FRONT_LEG_START);
    }
    _walkMarker = _clip->findByPath("hind_leg_front/thigh_front/factoid");
    _runMarker = _clip->findByPath("thigh_front/factoid");
    _target = std::make_shared<platform::Shape>();
    // Filled with zero alpha, so the circle has an area but is not seen.
    _target->graphics().beginFill(0xffffff, 0);
    _target->graphics().drawCircle(0, 0, TARGET_RADIUS);
    _target->graphics().endFill();
    addChild(_target);
    // Comes last because it uses the markers and the target set up above. Passing true keeps this
    // first reset from sending "complete".
    reset(true);
}

bool Cattle::showsMarker() const {
    return _walkMarker->visible();
}

void Cattle::setLassoed(bool value) {
    _lassoed = value;
    _clip->findAs<MovieClip>("head")->gotoAndStop(value ? 2 : 1);
    // The fact is earned only by roping a cow whose marker is showing; a null user is skipped.
    if (value && _walkMarker->visible())
        if (auto* user = framework::App::user())
            user->addFact(_challengeID);
}

void Cattle::reset(bool firstTime) {
    const auto* user = framework::App::user();
    const bool held = user && user->hasFact(_challengeID);
    // A user who already holds the fact gets no markers; otherwise about half the cows carry them.
    const bool markers = !held && platform::Random::next() > 0.5;
    _walkMarker->setVisible(markers);
    _runMarker->setVisible(markers);
    // Has to run before the flag is cleared below, or a roped cow would count as an escaped one.
    if (!firstTime && !_lassoed)
        dispatchEvent(platform::Event::COMPLETE);
    setLassoed(false);
    distance = MIN_DISTANCE + platform::Random::next() * (MAX_DISTANCE - MIN_DISTANCE);
    // The width is the previous cow's: measured before the new scale.
    const double width = _clip->width();
    if (platform::Random::next() > 0.5) {
        setX(ScreenArea::width() + width);
        dir = -1;
    } else {
        setX(-width);
        dir = 1;
    }
    _clip->gotoAndStop("walk_start");
    _clip->setScaleX(dir * distance);
    _clip->setScaleY(distance);
    // Markers never show mirrored.
    _walkMarker->setScaleX(dir < 0 ? -1 : 1);
    _runMarker->setScaleX(dir < 0 ? -1 : 1);
    _target->setScaleX(distance);
    _target->setScaleY(distance);
    // Deeper cows are smaller and cover less ground: at distance 0.5 a step is 11.5 × 0.5 = 5.75
    // units.
    speed = WALK_SPEED * distance;
    setY(_minY + (distance - MIN_DISTANCE) * (_maxY - _minY) - FEET_DEPTH * distance);
}

void Cattle::tick(double deltaTime) {
    _accumulator += deltaTime;
    // Time left over is carried to the next call. The small tolerance lets a step run when
    // rounding leaves the sum just short: 0.05 s gives three steps.
    while (_accumulator >= FRAME_TIME - 1e-9) {
        _accumulator -= FRAME_TIME;
        step();
    }
}

void Cattle::step() {
    setX(x() + speed * dir);
    auto& clip = *_clip;
    if (!_lassoed) {
        if (clip.currentFrame() == clip.frameOfLabel("walk_end"))
            clip.gotoAndStop("walk_start");
        for (const auto& leg : _legs)
            advance(*leg);
    } else {
        const int run = clip.frameOfLabel("run_start");
        // Enters the run cycle from any earlier frame and loops it from "run_end". The legs are
        // stepped only in the walk branch.
        if (run > clip.currentFrame() || (run < clip.currentFrame() && clip.currentFrameLabel() == "run_end"))
            clip.gotoAndStop(run);
        speed = RUN_SPEED * distance;
    }
    advance(clip);
    auto tail = clip.findAs<MovieClip>("tail");
    // The tip swings three times as far as the tail: a tail at 30 degrees puts it at 0, one at 40
    // at 30.
    tail->findByPath("tip")->setRotation(3 * tail->rotation() - 90);
    if (_lassoed)
        return;
    const double w = clip.width();
    if ((dir == 1 && x() > ScreenArea::width() + w + OFF_SCREEN_MARGIN) ||
        (dir == -1 && x() < -w - OFF_SCREEN_MARGIN))
        reset();
}

} // namespace game
