/*
 * Evaluates cubes of the scaled time; d must not be zero.
 */
#include "framework/motion/easing/Cubic.h"

namespace framework {

double Cubic::easeIn(double t, double b, double c, double d) {
    t /= d;
    return c * t * t * t + b;
}

double Cubic::easeOut(double t, double b, double c, double d) {
    t = t / d - 1;
    return c * (t * t * t + 1) + b;
}

double Cubic::easeInOut(double t, double b, double c, double d) {
    t /= d / 2;
    if (t < 1)
        return c / 2 * t * t * t + b;
    // The second half now runs from -1 to 0, so the bracket goes from 1 to 2.
    t -= 2;
    return c / 2 * (t * t * t + 2) + b;
}

} // namespace framework
