#pragma once

namespace framework {

// Quarter-cosine (in) and quarter-sine (out) curves; in-out follows the half cosine.
class Sine final {
public:
    Sine() = delete;

    static double easeIn(double t, double b, double c, double d);
    static double easeOut(double t, double b, double c, double d);
    static double easeInOut(double t, double b, double c, double d);
};

} // namespace framework
