/*
 * Takes one boat clip through repeated crossings. place() draws a fresh crossing and hands the
 * view to its lane's container; tick() then moves it and, in whole 1/60 s steps, plays either the
 * rowing loop or, after hit(), the capsizing frames. Both ways out, leaving the screen and
 * reaching the end_hit label, go through reset(), whose event lets a listener call place() again.
 * place() has to come before ticking means anything, since it sets the speed and the container.
 */
#include "game/screens/challenge/challenges/teaParty/RedCoat.h"

#include "framework/display/Timeline.h"
#include "framework/util/Randomizer.h"
#include "game/screens/challenge/challenges/ui/BasicFactoid.h"
#include "game/screens/challenge/challenges/ui/ScreenArea.h"
#include "platform/core/Random.h"
#include "platform/display/MovieClip.h"

#include <cmath>

namespace game {

using platform::MovieClip;

namespace {
constexpr const char* ROW = "row";
constexpr const char* END_ROW = "end_row";
constexpr const char* HIT = "hit";
constexpr const char* END_HIT = "end_hit";

// Back to the first frame from the last, then one frame on: a loop stepped by hand.
void loopStep(MovieClip& clip) {
    // A five-frame clip on frame 5 goes to 1 and straight on to 2, so the loop repeats frames 2 to
    // 5.
    if (clip.currentFrame() >= clip.totalFrames())
        clip.gotoAndStop(1);
    if (clip.totalFrames() > 1)
        clip.gotoAndStop(clip.currentFrame() + 1);
}
} // namespace

RedCoat::RedCoat(std::shared_ptr<MovieClip> boat, std::array<std::shared_ptr<MovieClip>, 3> lanes,
                 const std::string& challengeID)
    : view(std::move(boat)), _containers(std::move(lanes)) {
    _redCoat = view->findAs<MovieClip>("red_coat");
    _timeline = std::make_unique<framework::Timeline>(_redCoat);
    _arm = _redCoat->findAs<MovieClip>("arm");
    _head = _redCoat->findAs<MovieClip>("head");
    for (int i = 0; i < MAX_CARGO; ++i)
        _crates[i] = _redCoat->findAs<MovieClip>("crate_" + std::to_string(i) + "/crate");
    _factoid = std::make_unique<BasicFactoid>(
        std::vector<std::shared_ptr<platform::DisplayObject>>{_redCoat->findByPath("boat/factoid"),
                                                              _redCoat->findByPath("crash/boat/factoid")},
        challengeID);
}

// Defined here because the unique_ptr members need the complete Timeline and BasicFactoid types.
RedCoat::~RedCoat() = default;

void RedCoat::place() {
    isHit = false;
    view->setVisible(true);
    view->setScale(1);

    const double r = platform::Random::next();
    _lane = r < LANE_DRAW[0] ? 0 : r < LANE_DRAW[1] ? 1 : 2;
    currContainer = _containers[_lane];
    _distance = LANE_DISTANCE[_lane];

    const double u = platform::Random::next();
    // MAX_SPEED is negative, so this points left: with u = 0.5 in the back lane, (-3 - 1.5) * 0.6
    // = -2.7, which tick() scales by 0.6 again to -1.62 px per 1/60 s.
    _speed = (MAX_SPEED / 2 + u * (MAX_SPEED / 2)) * _distance;
    view->setScale(_distance);

    const double halfWidth = ScreenArea::width() / 2;
    const bool leftwards = platform::Random::next() < 0.5;
    if (leftwards) {
        // START_MARGIN has to stay below GONE_MARGIN, or the first tick would count the boat as
        // gone.
        view->setX(halfWidth + START_MARGIN);
    } else {
        view->setX(-halfWidth - START_MARGIN);
        view->setScaleX(-view->scaleX());
        _speed = -_speed;
    }

    cratesOnBoard = static_cast<int>(platform::Random::next() * (MAX_CARGO + 1));
    for (int slot = 0; slot < MAX_CARGO; ++slot) {
        auto& crate = *_crates[slot];
        crate.setRotation(0);
        crate.setX(0);
        // Against the boat's own mirroring, so the cargo faces one way on screen.
        crate.setScaleX(leftwards ? -1 : 1);
        crate.setVisible(slot < cratesOnBoard);
    }

    view->setY(0);
    currContainer->addChildAt(view, 0);
    _factoid->setVisible(platform::Random::next() > 0.5);
}

void RedCoat::tick(double deltaTime) {
    const double k = 60 * deltaTime;
    // The speed already carries the depth factor, so the far lanes are slower by its square.
    view->setX(view->x() + _speed * _distance * k);
    if (std::abs(view->x()) > ScreenArea::width() / 2 + GONE_MARGIN) {
        reset();
        // Listeners run inside reset() and may already have placed the boat anew, so the rest of
        // this tick must not touch it.
        return;
    }
    _fixedTime += deltaTime;
    if (!isHit) {
        for (; _fixedTime >= FRAME_TIME; _fixedTime -= FRAME_TIME)
            rowStep();
        leanCargo();
        return;
    }
    for (const auto& crate : _crates)
        crate->setRotation(crate->rotation() + CARGO_SPIN * k);
    while (_fixedTime >= FRAME_TIME) {
        _timeline->nextFrame();
        if (_redCoat->currentLabel() == END_HIT) {
            reset();
            return;
        }
        _fixedTime -= FRAME_TIME;
    }
}

void RedCoat::rowStep() {
    loopStep(*_arm);
    loopStep(*_head);
    if (_redCoat->currentFrame() < _timeline->getLabelFrameNumber(END_ROW))
        _timeline->nextFrame();
    else
        _timeline->gotoAndStop(ROW);
}

void RedCoat::leanCargo() {
    const auto* water = currContainer ? currContainer->parent() : nullptr;
    const double tilt = water ? water->rotation() : 0;
    // The signed scale cancels the boat's mirroring, so the cargo leans the same way on screen in
    // both directions: 2 degrees of tilt in the mirrored middle lane puts slot 2 at 2 * 5 * 3 *
    // -0.8 = -24.
    for (int slot = 0; slot < MAX_CARGO; ++slot)
        _crates[slot]->setX(tilt * CARGO_LEAN * (slot + 1) * view->scaleX());
}

void RedCoat::hit() {
    isHit = true;
    _timeline->gotoAndStop(HIT);
    _factoid->collect();
}

void RedCoat::reset() {
    view->setVisible(false);
    dispatchEvent(platform::Event::COMPLETE);
}

} // namespace game
