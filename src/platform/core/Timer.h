#pragma once

#include "platform/events/EventDispatcher.h"

#include <vector>

namespace platform {

class TimerEvent : public EventOf<TimerEvent> {
public:
    static constexpr const char* TIMER = "timer";
    static constexpr const char* TIMER_COMPLETE = "timerComplete";
    using EventOf::EventOf;
};

// A millisecond timer on the main loop's clock: "timer" every `delay` ms, `repeatCount` times
// (0 = for ever), then "timerComplete". A handler may stop, reset, restart it or change its delay;
// what it does stands over the timer's own scheduling. It fires at most once per frame.
class Timer : public EventDispatcher {
public:
    explicit Timer(double delayMs, int repeatCount = 0);
    ~Timer() override;

    void start();
    void stop();
    // Stops and sets the count back to 0.
    void reset();

    double delay() const { return _delay; }
    // A new delay applies from now on a running timer.
    void setDelay(double delayMs);
    int repeatCount() const { return _repeatCount; }
    void setRepeatCount(int count) { _repeatCount = count; }
    int currentCount() const { return _currentCount; }
    bool running() const { return _running; }

    // Fires every running timer that is due at `nowMs`, earliest first. Called by the main loop.
    static void fireDue(double nowMs);

private:
    void fire(double nowMs);

    double _delay;
    int _repeatCount;
    int _currentCount = 0;
    bool _running = false;
    double _nextFire = 0;
    // Changes with every start/stop/reset, so the loop can tell that a handler took over.
    unsigned _generation = 0;
};

// The millisecond clock of the running main loop (0 when none runs).
double getTimer();

} // namespace platform
