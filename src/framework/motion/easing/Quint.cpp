/*
 * Evaluates fifth powers of the scaled time; d must not be zero.
 */
#include "framework/motion/easing/Quint.h"

namespace framework {

double Quint::easeIn(double t, double b, double c, double d) {
    t /= d;
    return c * t * t * t * t * t + b;
}

double Quint::easeOut(double t, double b, double c, double d) {
    // Time now runs from -1 to 0; the odd power keeps the sign, so the bracket goes from 0 to 1.
    t = t / d - 1;
    return c * (t * t * t * t * t + 1) + b;
}

double Quint::easeInOut(double t, double b, double c, double d) {
    t /= d / 2;
    if (t < 1)
        return c / 2 * t * t * t * t * t + b;
    t -= 2;
    return c / 2 * (t * t * t * t * t + 2) + b;
}

} // namespace framework
