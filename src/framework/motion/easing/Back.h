#pragma once

namespace framework {

// Overshoots the ends: the in-curve first backs away from the start, the out-curve runs past the end
// and returns. The overshoot s defaults to OVERSHOOT, also when s is given but is not a number;
// in-out scales it by IN_OUT_FACTOR for each half.
class Back final {
public:
    static constexpr double OVERSHOOT = 1.70158;
    static constexpr double IN_OUT_FACTOR = 1.525;

    Back() = delete;

    // The four-argument forms are the easing functions that tweens take.
    static double easeIn(double t, double b, double c, double d);
    static double easeOut(double t, double b, double c, double d);
    static double easeInOut(double t, double b, double c, double d);
    static double easeIn(double t, double b, double c, double d, double s);
    static double easeOut(double t, double b, double c, double d, double s);
    static double easeInOut(double t, double b, double c, double d, double s);
};

} // namespace framework
