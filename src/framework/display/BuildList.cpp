#include "framework/display/BuildList.h"

#include <algorithm>

namespace framework {

BuildList::BuildList(std::int32_t buildDelay, bool waitForComplete)
    : _buildDelay(buildDelay), _waitForComplete(waitForComplete) {}

BuildList::~BuildList() {
    for (const auto& entry : list)
        if (entry.object)
            entry.object->removeEventListenersOf(this);
    if (_due && _due->object)
        _due->object->removeEventListenersOf(this);
}

void BuildList::addItem(std::shared_ptr<AbstractBuildable> object, std::int32_t delay) {
    list.push_back({std::move(object), delay});
}

void BuildList::open() {
    close();
    ++_run;
    _queue.assign(list.begin(), list.end());
    _total = static_cast<std::int32_t>(list.size());
    startTimer(platform::getTimer() + _buildDelay);
}

void BuildList::close() {
    if (!_timer)
        return;
    ++_run;
    _timer->stop();
    _timer.reset();
}

void BuildList::reset(bool animate) {
    _finished = 0;
    close();
    for (const auto& entry : list)
        if (entry.object)
            entry.object->close(animate);
}

void BuildList::startTimer(double dueAt) {
    _dueAt = dueAt;
    const double wait = std::max(0.0, dueAt - platform::getTimer());
    if (!_timer) {
        _timer = std::make_shared<platform::Timer>(wait, 1);
        _timer->addEventListener(platform::TimerEvent::TIMER, this, &BuildList::onTimer);
    } else {
        _timer->setDelay(wait);
    }
    _timer->start();
}

void BuildList::onTimer(platform::Event&) {
    auto alive = aliveToken();
    const unsigned run = _run;
    // A timer fires at most once per frame, so every entry whose time has already come opens in this
    // same fire: a wait of 0 ms, or one shorter than a frame, does not push the rest of the list back.
    for (;;) {
        if (_due) {
            auto object = std::move(_due->object);
            _due.reset();
            if (object) {
                object->addEventListener(platform::Event::COMPLETE, this, &BuildList::onItemComplete);
                object->open();
                // Opening may finish at once and end in a handler that drops, stops or restarts this
                // list; that handler is then in charge.
                if (!*alive || run != _run)
                    return;
            }
        }
        if (_queue.empty())
            break;
        _due = _queue.front();
        _queue.pop_front();
        const double dueAt = _dueAt + _due->delay;
        if (dueAt > platform::getTimer()) {
            startTimer(dueAt);
            return;
        }
        _dueAt = dueAt;
    }
    close();
    if (!_waitForComplete)
        dispatchEvent(platform::Event::COMPLETE);
}

void BuildList::onItemComplete(platform::Event& event) {
    if (auto* object = event.targetAs<AbstractBuildable>())
        object->removeEventListener(platform::Event::COMPLETE, this, &BuildList::onItemComplete);
    ++_finished;
    if (_finished == _total)
        dispatchEvent(platform::Event::COMPLETE);
}

} // namespace framework
