#include "platform/core/Timer.h"

#include "platform/core/RunLoop.h"

#include <algorithm>

namespace platform {

namespace {
// Timers that exist, in the order created (non-owning; a timer removes itself when destroyed).
std::vector<Timer*>& allTimers() {
    static std::vector<Timer*> timers;
    return timers;
}
} // namespace

double getTimer() {
    auto* loop = RunLoop::current();
    return loop ? loop->clock().nowMs() : 0.0;
}

Timer::Timer(double delayMs, int repeatCount) : _delay(std::max(0.0, delayMs)), _repeatCount(repeatCount) {
    allTimers().push_back(this);
}

Timer::~Timer() {
    std::erase(allTimers(), this);
}

void Timer::start() {
    if (_running)
        return;
    _running = true;
    ++_generation;
    _nextFire = getTimer() + _delay;
}

void Timer::stop() {
    _running = false;
    ++_generation;
}

void Timer::reset() {
    stop();
    _currentCount = 0;
}

void Timer::setDelay(double delayMs) {
    _delay = std::max(0.0, delayMs);
    if (_running)
        _nextFire = getTimer() + _delay;
}

void Timer::fire(double nowMs) {
    ++_currentCount;
    const bool last = _repeatCount > 0 && _currentCount >= _repeatCount;
    if (last) {
        _running = false;
    } else {
        _nextFire += _delay;
        // A timer shorter than a frame does not try to catch up.
        if (_nextFire <= nowMs)
            _nextFire = nowMs + std::max(_delay, 1.0);
    }
    const unsigned generation = ++_generation;
    auto alive = aliveToken();
    dispatchEvent(TimerEvent(TimerEvent::TIMER));
    // A handler that restarted, stopped or destroyed the timer has taken over.
    if (last && *alive && generation == _generation)
        dispatchEvent(TimerEvent(TimerEvent::TIMER_COMPLETE));
}

void Timer::fireDue(double nowMs) {
    struct Due {
        Timer* timer;
        std::shared_ptr<bool> alive;
        double at;
        unsigned generation;
    };
    std::vector<Due> due;
    for (Timer* t : allTimers())
        if (t->_running && t->_nextFire <= nowMs)
            due.push_back({t, t->aliveToken(), t->_nextFire, t->_generation});
    std::stable_sort(due.begin(), due.end(), [](const Due& a, const Due& b) { return a.at < b.at; });
    for (const auto& d : due) {
        // An earlier handler may have destroyed, stopped or rescheduled this timer.
        if (!*d.alive || !d.timer->_running || d.timer->_generation != d.generation)
            continue;
        d.timer->fire(nowMs);
    }
}

} // namespace platform
