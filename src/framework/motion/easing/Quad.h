#pragma once

namespace framework {

// The power-2 curve. In-out runs each half over half the duration.
class Quad final {
public:
    Quad() = delete;

    static double easeIn(double t, double b, double c, double d);
    static double easeOut(double t, double b, double c, double d);
    static double easeInOut(double t, double b, double c, double d);
};

} // namespace framework
