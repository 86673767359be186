#pragma once

namespace game {

// How long a ride's rider hovers: a held jump hovers for `maxTime` of play, counted from the tick in
// which the hover began; a release in the hover lands on the next tick; a release in the take-off
// leaves a hover of no length. The release marker is cleared only by the next hover, so it carries
// over a crash that came between the release and the hover.
class JumpHold {
public:
    // The fuse after a release that came before any hover.
    static constexpr double RELEASED_EARLY = -999999;
    // A fuse this short runs out on the next tick.
    static constexpr double AT_ONCE = 0.000001;
    // What is left of a fuse after whole ticks that add up to it is rounding, not time: a 0.25 s
    // hover at 60 ticks a second lasts 15 ticks, not 16.
    static constexpr double ROUNDING = 1e-9;

    explicit JumpHold(double maxTime) : _maxTime(maxTime) {}

    // The hover began.
    void hoverBegan() { _fuse = _fuse == RELEASED_EARLY ? AT_ONCE : _maxTime; }
    // The pointer was let go in the take-off or the hover.
    void released() { _fuse = _fuse > 0 ? AT_ONCE : RELEASED_EARLY; }
    // True in the tick in which the hover is to end.
    bool tick(double deltaTime) {
        if (_fuse <= 0)
            return false;
        _fuse -= deltaTime;
        return _fuse <= ROUNDING;
    }
    void reset() { _fuse = 0; }
    double fuse() const { return _fuse; }

private:
    double _maxTime;
    double _fuse = 0;
};

} // namespace game
