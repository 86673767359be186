/*
 * Adds the fraction t / d of the change to b.
 */
#include "framework/motion/easing/Linear.h"

namespace framework {

double Linear::easeNone(double t, double b, double c, double d) {
    return c * t / d + b;
}

} // namespace framework
