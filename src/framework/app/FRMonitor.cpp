/*
 * Counts frame events between timer fires and turns the count into a rate, written to the text
 * field with the last memory reading. Being added to the stage starts both the timer and the frame
 * listener, and removal stops both. The frame count is cleared at each readout, so every figure
 * covers one interval.
 */
#include "framework/app/FRMonitor.h"

#include "platform/device/Device.h"
#include "platform/display/TextField.h"

#include <cmath>
#include <cstdio>

namespace framework {

using platform::Event;

namespace {
int nowMs() {
    return static_cast<int>(std::floor(platform::getTimer()));
}
} // namespace

FRMonitor::FRMonitor(std::shared_ptr<platform::DisplayObjectContainer> v,
                     std::function<std::uint64_t()> memoryBytes)
    : view(std::move(v)), _memoryBytes(std::move(memoryBytes)) {
    // Calling an empty `std::function` throws, so the default reader is put in before the timer
    // can ask for one.
    if (!_memoryBytes)
        _memoryBytes = [] { return platform::Device::memoryBytes(); };
    view->addEventListener(Event::ADDED_TO_STAGE, this, &FRMonitor::onAdded);
    view->addEventListener(Event::REMOVED_FROM_STAGE, this, &FRMonitor::onRemoved);
    view->setMouseEnabled(true);
    view->setMouseChildren(false);
    _text = view->getChildAs<platform::TextField>("textField");
    if (_text) {
        _text->setBackground(true);
        _text->setBackgroundColor(0x000000);
    }
    view->setCacheAsBitmap(true);
    _timer.addEventListener(platform::TimerEvent::TIMER, this, &FRMonitor::onTimer);
}

FRMonitor::~FRMonitor() {
    // The clip is shared and may outlive this object, so listeners bound to it must go first.
    view->removeEventListenersOf(this);
}

void FRMonitor::onAdded(Event&) {
    _frames = 0;
    // Restarting the clock here keeps time spent off the stage out of the first measurement.
    _currentMs = _previousMs = nowMs();
    _timer.start();
    view->addEventListener(Event::ENTER_FRAME, this, &FRMonitor::onFrame);
}

void FRMonitor::onRemoved(Event&) {
    _timer.stop();
    view->removeEventListener(Event::ENTER_FRAME, this, &FRMonitor::onFrame);
}

void FRMonitor::onFrame(Event&) {
    ++_frames;
}

void FRMonitor::onTimer(Event&) {
    // The counter runs from 0 to 4, so four readouts show "0mb" before the fifth takes the first
    // reading.
    if (_readouts == MEMORY_EVERY - 1) {
        char buf[64];
        std::snprintf(buf, sizeof buf, "%.2fmb", double(_memoryBytes()) / 1024.0 / 1024.0);
        _memory = buf;
        _readouts = 0;
    } else {
        ++_readouts;
    }
    _previousMs = _currentMs;
    _currentMs = nowMs();
    // Divides by the time really elapsed, not the nominal interval: 60 frames in 1016 ms give
    // 59.06, shown as 59. When no time has passed the rate is 0, which avoids a division by zero.
    _rate = _currentMs > _previousMs ? double(_frames) / (_currentMs - _previousMs) * 1000 : 0;
    _frames = 0;
    if (_text) {
        _text->setText(std::to_string(static_cast<long long>(std::floor(_rate))) + "fps / " + _memory);
        _text->setAutoSize(platform::TextFieldAutoSize::Left);
    }
}

} // namespace framework
