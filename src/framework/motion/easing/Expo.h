#pragma once

namespace framework {

// Powers of 2 with exponent 10 · (t/d − 1). The curve never quite reaches its far end, so the ends
// are given exactly: b at t = 0 (in, in-out) and b + c at t = d (out, in-out).
class Expo final {
public:
    Expo() = delete;

    static double easeIn(double t, double b, double c, double d);
    static double easeOut(double t, double b, double c, double d);
    static double easeInOut(double t, double b, double c, double d);
};

} // namespace framework
