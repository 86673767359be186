#pragma once

namespace framework {

// The power-5 curve. In-out runs each half over half the duration.
class Quint final {
public:
    Quint() = delete;

    static double easeIn(double t, double b, double c, double d);
    static double easeOut(double t, double b, double c, double d);
    static double easeInOut(double t, double b, double c, double d);
};

} // namespace framework
