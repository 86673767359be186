#pragma once

#include "platform/events/EventDispatcher.h"

#include <array>
#include <memory>
#include <string>

namespace platform {
class MovieClip;
}
namespace framework {
class Timeline;
}

namespace game {

class BasicFactoid;

// The Redcoats' rowing boat: it crosses one of three water lanes with a random cargo of up to four
// crates, the farther lanes smaller and slower, and capsizes when hit. Half its crossings carry the
// challenge's fact badge, found by capsizing it. Sends "complete" once it is gone (off the screen or
// sunk), and the game places it again.
class RedCoat : public platform::EventDispatcher {
public:
    static constexpr double FRAME_TIME = 1.0 / 60;
    // The fastest rowing, px per 1/60 s (leftwards); each crossing rows at half to all of it.
    static constexpr double MAX_SPEED = -6;
    static constexpr int MAX_CARGO = 4;
    // Beyond this distance past a screen edge the boat is gone, and it starts this far beyond one.
    static constexpr double GONE_MARGIN = 500;
    static constexpr double START_MARGIN = 300;
    // The lanes' depth factors, front to back, and the draws below which each is chosen.
    static constexpr std::array<double, 3> LANE_DISTANCE{1, 0.8, 0.6};
    static constexpr std::array<double, 2> LANE_DRAW{0.33, 0.66};
    // Each cargo crate leans by this many px per degree of the water's tilt, times its slot's number.
    static constexpr double CARGO_LEAN = 5;
    // Degrees per 1/60 s that the cargo tumbles while the boat capsizes.
    static constexpr double CARGO_SPIN = 15;

    // `view` holds "red_coat"; `lanes` are the water strips front, middle and back.
    RedCoat(std::shared_ptr<platform::MovieClip> view,
            std::array<std::shared_ptr<platform::MovieClip>, 3> lanes, const std::string& challengeID);
    ~RedCoat() override;

    // A new crossing: lane, speed, side, cargo and badge drawn afresh.
    void place();
    void tick(double deltaTime);
    // Capsizes the boat; the fact is found when the badge shows.
    void hit();
    // Hides the boat and sends "complete".
    void reset();

    // The index of the boat's lane: 0 front, 1 middle, 2 back.
    int lane() const { return _lane; }
    double speed() const { return _speed; }
    const std::shared_ptr<platform::MovieClip>& cargo(int slot) const { return _crates.at(slot); }
    BasicFactoid& factoid() const { return *_factoid; }

    const std::shared_ptr<platform::MovieClip> view;
    std::shared_ptr<platform::MovieClip> currContainer;
    bool isHit = false;
    int cratesOnBoard = 0;

private:
    void rowStep();
    void leanCargo();

    std::shared_ptr<platform::MovieClip> _redCoat;
    std::unique_ptr<framework::Timeline> _timeline;
    std::shared_ptr<platform::MovieClip> _arm;
    std::shared_ptr<platform::MovieClip> _head;
    std::array<std::shared_ptr<platform::MovieClip>, MAX_CARGO> _crates;
    std::array<std::shared_ptr<platform::MovieClip>, 3> _containers;
    std::unique_ptr<BasicFactoid> _factoid;
    int _lane = 0;
    double _fixedTime = 0;
    double _distance = 1;
    double _speed = 0;
};

} // namespace game
