#pragma once

namespace framework {

// The conversion factors between degrees and radians, rounded as the game has always used them.
class Angle final {
public:
    static constexpr double DEGREE2RADIANS = 0.0174532925;
    static constexpr double RADIANS2DEGREES = 57.2957795;

    Angle() = delete;
};

} // namespace framework
