#pragma once

namespace framework {

// Constant speed.
class Linear final {
public:
    Linear() = delete;

    static double easeNone(double t, double b, double c, double d);
};

} // namespace framework
