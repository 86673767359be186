/*
 * Evaluates powers of two, testing the ends by exact comparison first.
 */
#include "framework/motion/easing/Expo.h"

#include <cmath>

namespace framework {

double Expo::easeIn(double t, double b, double c, double d) {
    // Without the test the curve would start at b + c / 1024, since the power is 2 to the -10 at t
    // = 0.
    return t == 0 ? b : c * std::pow(2.0, 10 * (t / d - 1)) + b;
}

double Expo::easeOut(double t, double b, double c, double d) {
    return t == d ? b + c : c * (-std::pow(2.0, -10 * t / d) + 1) + b;
}

double Expo::easeInOut(double t, double b, double c, double d) {
    if (t == 0)
        return b;
    if (t == d)
        return b + c;
    t /= d / 2;
    if (t < 1)
        return c / 2 * std::pow(2.0, 10 * (t - 1)) + b;
    t -= 1;
    return c / 2 * (-std::pow(2.0, -10 * t) + 2) + b;
}

} // namespace framework
