/*
 * Evaluates the curves from sines and cosines of t / d.
 */
#include "framework/motion/easing/Sine.h"

#include <cmath>
#include <numbers>

namespace framework {

double Sine::easeIn(double t, double b, double c, double d) {
    return -c * std::cos(t / d * (std::numbers::pi / 2)) + c + b;
}

double Sine::easeOut(double t, double b, double c, double d) {
    return c * std::sin(t / d * (std::numbers::pi / 2)) + b;
}

double Sine::easeInOut(double t, double b, double c, double d) {
    // The cosine falls from 1 to -1, so the bracket goes from 0 to -2 and the factor -c / 2 turns
    // that into 0 to c.
    return -c / 2 * (std::cos(std::numbers::pi * t / d) - 1) + b;
}

} // namespace framework
