/*
 * Each curve rests on easeOut, which picks one of four parabolas by t/d, so a change there reaches
 * all three.
 */
#include "framework/motion/easing/Bounce.h"

namespace framework {

double Bounce::easeOut(double t, double b, double c, double d) {
    t /= d;
    if (t < 1 / SPAN)
        return c * (COEFFICIENT * t * t) + b;
    if (t < 2 / SPAN) {
        // Centres the parabola between the landings at 1 / SPAN and 2 / SPAN; at either one the
        // square term is 0.25, and 0.25 + 0.75 touches 1.
        t -= 1.5 / SPAN;
        return c * (COEFFICIENT * t * t + 0.75) + b;
    }
    if (t < 2.5 / SPAN) {
        t -= 2.25 / SPAN;
        return c * (COEFFICIENT * t * t + 0.9375) + b;
    }
    t -= 2.625 / SPAN;
    return c * (COEFFICIENT * t * t + 0.984375) + b;
}

double Bounce::easeIn(double t, double b, double c, double d) {
    return c - easeOut(d - t, 0, c, d) + b;
}

double Bounce::easeInOut(double t, double b, double c, double d) {
    if (t < d / 2)
        return easeIn(t * 2, 0, c, d) * 0.5 + b;
    return easeOut(t * 2 - d, 0, c, d) * 0.5 + c * 0.5 + b;
}

} // namespace framework
