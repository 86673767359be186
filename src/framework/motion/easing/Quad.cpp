/*
 * Evaluates parabolas of the scaled time; d must not be zero.
 */
#include "framework/motion/easing/Quad.h"

namespace framework {

double Quad::easeIn(double t, double b, double c, double d) {
    t /= d;
    return c * t * t + b;
}

double Quad::easeOut(double t, double b, double c, double d) {
    t /= d;
    return -c * t * (t - 2) + b;
}

double Quad::easeInOut(double t, double b, double c, double d) {
    t /= d / 2;
    if (t < 1)
        return c / 2 * t * t + b;
    t -= 1;
    // With t from 0 to 1 the bracket goes from -1 to -2, so the halves meet at c / 2.
    return -c / 2 * (t * (t - 2) - 1) + b;
}

} // namespace framework
