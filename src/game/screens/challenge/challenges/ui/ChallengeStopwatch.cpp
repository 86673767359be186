/*
 * Adds up differences between clock readings and shows the sum as text. start() or a resume takes
 * the reading from which the next tick() measures. start() has to come before the first tick():
 * _lastTime begins at 0, so the clock's whole value would otherwise be counted.
 */
#include "game/screens/challenge/challenges/ui/ChallengeStopwatch.h"

#include "game/screens/challenge/challenges/ui/ScreenArea.h"
#include "game/screens/challenge/challenges/ui/UIArt.h"
#include "platform/core/Log.h"
#include "platform/core/Timer.h"
#include "platform/display/MovieClip.h"
#include "platform/display/TextField.h"

#include <cmath>
#include <cstdio>

namespace game {

namespace {
constexpr const char* NAME = "ChallengeStopwatch";
constexpr std::int32_t MS_PER_MINUTE = 60000;
constexpr std::int32_t MS_PER_SECOND = 1000;
constexpr std::int32_t MS_PER_HUNDREDTH = 10;

std::shared_ptr<platform::MovieClip> orStandIn(std::shared_ptr<platform::MovieClip> view) {
    if (view)
        return view;
    platform::Log::write(std::string("[") + NAME + "] no stopwatch clip: an empty one stands in");
    return std::make_shared<platform::MovieClip>();
}
} // namespace

ChallengeStopwatch::ChallengeStopwatch(std::shared_ptr<platform::MovieClip> v)
    : view(orStandIn(std::move(v))) {
    view->setX(ScreenArea::width() / 2);
    view->setY(ScreenArea::height() - BOTTOM_OFFSET);
    _fields = UIArt::texts(view.get(), {"textField_1", "textField_2"}, NAME);
    for (const auto& field : _fields)
        field->setText(INITIAL_TEXT);
    view->setCacheAsBitmap(true);
    view->setMouseEnabled(false);
    view->setMouseChildren(false);
}

std::int32_t ChallengeStopwatch::clockReading() {
    // Rounding the readings rather than the differences keeps fractions from adding up to an
    // error: 10.9, 27.2 and 43.8 read as 10, 27 and 43, which count 17 + 16 = 33.
    return static_cast<std::int32_t>(std::floor(platform::getTimer()));
}

void ChallengeStopwatch::start() {
    _lastTime = clockReading();
}

void ChallengeStopwatch::tick() {
    const std::int32_t reading = clockReading();
    if (!_paused) {
        time += reading - _lastTime;
        const std::string code = timeCode();
        for (const auto& field : _fields)
            field->setText(code);
    }
    // Moves on during a pause too, so paused ticks leave nothing to be counted later.
    _lastTime = reading;
}

void ChallengeStopwatch::setPaused(bool paused) {
    _paused = paused;
    if (!paused)
        _lastTime = clockReading();
}

std::string ChallengeStopwatch::formatTime(std::int32_t t) {
    // 83456 ms gives 1 minute, 83 % 60 = 23 seconds and 8345 % 100 = 45 hundredths: "01:23.45".
    // Minutes do not wrap, so an hour reads "60:00.00".
    const long minutes = t / MS_PER_MINUTE;
    const long seconds = (t / MS_PER_SECOND) % 60;
    const long hundredths = (t / MS_PER_HUNDREDTH) % 100;
    char text[32];
    std::snprintf(text, sizeof text, "%02ld:%02ld.%02ld", minutes, seconds, hundredths);
    return text;
}

} // namespace game
