#pragma once

namespace framework {

// The power-3 curve. In-out runs each half over half the duration.
class Cubic final {
public:
    Cubic() = delete;

    static double easeIn(double t, double b, double c, double d);
    static double easeOut(double t, double b, double c, double d);
    static double easeInOut(double t, double b, double c, double d);
};

} // namespace framework
