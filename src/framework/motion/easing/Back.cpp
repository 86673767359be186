/*
 * Easing curves that overshoot: they map time `t` of `d` to a value from `b` to `b + c`, and the
 * short forms pass the default overshoot on.
 */
#include "framework/motion/easing/Back.h"

#include <cmath>

namespace framework {

namespace {
double overshoot(double s) {
    // NaN stands for "use the default"; 0 is a real value and gives no overshoot.
    return std::isnan(s) ? Back::OVERSHOOT : s;
}
} // namespace

double Back::easeIn(double t, double b, double c, double d) {
    return easeIn(t, b, c, d, OVERSHOOT);
}

double Back::easeOut(double t, double b, double c, double d) {
    return easeOut(t, b, c, d, OVERSHOOT);
}

double Back::easeInOut(double t, double b, double c, double d) {
    return easeInOut(t, b, c, d, OVERSHOOT);
}

double Back::easeIn(double t, double b, double c, double d, double s) {
    s = overshoot(s);
    t /= d;
    // With s = 2 at half time the factor is 0.25 × (1.5 − 2) = −0.125, behind the start.
    return c * t * t * ((s + 1) * t - s) + b;
}

double Back::easeOut(double t, double b, double c, double d, double s) {
    s = overshoot(s);
    t = t / d - 1;
    return c * (t * t * ((s + 1) * t + s) + 1) + b;
}

double Back::easeInOut(double t, double b, double c, double d, double s) {
    s = overshoot(s) * IN_OUT_FACTOR;
    t /= d / 2;
    if (t < 1)
        return c / 2 * (t * t * ((s + 1) * t - s)) + b;
    // Shifts the second half to −1 … 0, so it ends exactly at `b + c`.
    t -= 2;
    return c / 2 * (t * t * ((s + 1) * t + s) + 2) + b;
}

} // namespace framework
