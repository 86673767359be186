#pragma once

#include <chrono>

namespace platform {

// The one clock that drives the frame tick, the millisecond clock, timers and time-based tweens.
class Clock {
public:
    virtual ~Clock() = default;
    // Milliseconds since the clock started.
    virtual double nowMs() const = 0;
};

class RealClock final : public Clock {
public:
    RealClock() : _start(std::chrono::steady_clock::now()) {}
    double nowMs() const override {
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - _start).count();
    }

private:
    std::chrono::steady_clock::time_point _start;
};

// Moves only when told to, so every run is repeatable.
class VirtualClock final : public Clock {
public:
    double nowMs() const override { return _now; }
    void advance(double ms) { _now += ms; }
    void set(double ms) { _now = ms; }

private:
    double _now = 0;
};

} // namespace platform
