/*
 * Sorts each press, drag and release into a tap, a swipe or nothing. A press resets the gesture, a
 * move with a horizontal difference opens a swipe, `update` samples its speed, and the release
 * judges distance first and mean speed second. The two flags carry the state between these
 * handlers, so `update` has to run between move and release for a swipe to have any speed.
 */
#include "game/screens/challenge/challenges/digger/InputLayer.h"

#include "framework/app/App.h"
#include "framework/app/AppSettings.h"
#include "game/screens/challenge/challenges/digger/InputLayerEvent.h"

#include <cmath>

namespace game {

using platform::MouseEvent;
using platform::Point;

InputLayer::~InputLayer() {
    dispose();
}

void InputLayer::build() {
    const auto& settings = framework::App::settings();
    const auto screen = settings.screenDimensions.value_or(
        platform::Rectangle{0, 0, framework::AppSettings::MAX_WIDTH, framework::AppSettings::MAX_HEIGHT});
    auto& g = graphics();
    g.lineStyle(0, FILL_COLOR);
    g.beginFill(FILL_COLOR);
    g.drawRect(0, 0, screen.width, screen.height);
    g.endFill();
    // Invisible, yet it takes pointer input over the whole screen.
    setAlpha(0);
    addEventListener(MouseEvent::MOUSE_DOWN, this, &InputLayer::onPress);
    addEventListener(MouseEvent::MOUSE_MOVE, this, &InputLayer::onMove);
    addEventListener(MouseEvent::MOUSE_UP, this, &InputLayer::onRelease);
    _startPoint = {};
    _endPoint = {};
}

void InputLayer::dispose() {
    removeEventListener(MouseEvent::MOUSE_DOWN, this, &InputLayer::onPress);
    removeEventListener(MouseEvent::MOUSE_MOVE, this, &InputLayer::onMove);
    removeEventListener(MouseEvent::MOUSE_UP, this, &InputLayer::onRelease);
}

Point InputLayer::layerPoint(const MouseEvent& event) const {
    // Local coordinates are relative to the event's target, so they serve directly only when that
    // is this layer; otherwise the stage point is converted.
    if (event.target() == this)
        return {event.localX, event.localY};
    return globalToLocal({event.stageX, event.stageY});
}

void InputLayer::update(double dt) {
    // A step of no time (or a broken one) would make the sample infinite.
    if (!_swipePossible || !(dt > 0) || !std::isfinite(dt))
        return;
    const Point moved = _currentPoint - _lastSampledPoint;
    // Dropping the oldest sample first keeps the mean on the end of the drag. A move of 10 units
    // in 0.02 s adds a sample of 500.
    if (_dragVelocities.size() >= MAX_DRAG_VELOCITIES)
        _dragVelocities.pop_front();
    _dragVelocities.push_back({moved.x / dt, moved.y / dt});
    _lastSampledPoint = _currentPoint;
}

void InputLayer::onPress(MouseEvent& event) {
    _tapStarted = true;
    // A release lost over a control above the layer must not turn this drag into a swipe.
    _swipePossible = false;
    _startPoint = layerPoint(event);
    _dragVelocities.clear();
    _currentPoint = _lastSampledPoint = _startPoint;
}

void InputLayer::onMove(MouseEvent& event) {
    const Point pointer = layerPoint(event);
    // Only a horizontal difference opens a swipe.
    if (_tapStarted && pointer.x != _startPoint.x)
        _swipePossible = true;
    // Until a swipe opens, the current point stays at the press, so the first sample covers the
    // whole way from there.
    if (_swipePossible)
        _currentPoint = pointer;
}

double InputLayer::directionOf(double from, double to, double minDistance) {
    // At scale 1 a drag of 80 to the right is long enough for a swipe but below 112, so its
    // direction is (0, 0).
    if (std::abs(to - from) < minDistance)
        return 0;
    return to > from ? 1 : -1;
}

Point InputLayer::meanSpeed() const {
    if (_dragVelocities.empty())
        return {};
    Point sum;
    // Samples keep their signs, so a drag back and forth cancels out; with no samples the mean is
    // zero and no swipe is sent.
    for (const auto& v : _dragVelocities)
        sum = sum + v;
    const double n = static_cast<double>(_dragVelocities.size());
    return {sum.x / n, sum.y / n};
}

void InputLayer::onRelease(MouseEvent& event) {
    _endPoint = layerPoint(event);
    // Taken before any dispatch, because a listener may destroy the layer; members are touched
    // afterwards only if the token still holds true.
    auto alive = aliveToken();
    if (_swipePossible && Point::distance(_startPoint, _endPoint) >= MIN_SWIPE_DISTANCE) {
        const double minDistance = MAX_DIR_DISTANCE * framework::App::settings().scale;
        InputLayerEvent swipe(InputLayerEvent::SWIPE_END);
        swipe.setSwipeDirection({directionOf(_startPoint.x, _endPoint.x, minDistance),
                                 directionOf(_startPoint.y, _endPoint.y, minDistance)});
        swipe.swipeAngle = std::atan2(_endPoint.y - _startPoint.y, _endPoint.x - _startPoint.x);
        _swipePossible = false;
        // Cleared before the speed test, so a long but slow drag ends as neither swipe nor tap.
        _tapStarted = false;
        swipe.swipeSpeed = meanSpeed();
        swipe.startPoint = _startPoint;
        swipe.endPoint = _endPoint;
        if (std::abs(swipe.swipeSpeed.x) > MIN_SWIPE_SPEED ||
            std::abs(swipe.swipeSpeed.y) > MIN_SWIPE_SPEED) {
            dispatchEvent(swipe);
            if (!*alive)
                return;
        }
    }
    // Still set after a drag shorter than MIN_SWIPE_DISTANCE, which therefore counts as a tap.
    if (_tapStarted) {
        _swipePossible = false;
        InputLayerEvent tap(InputLayerEvent::INPUT_TAP);
        tap.tapPoint = {event.stageX, event.stageY};
        dispatchEvent(tap);
        if (!*alive)
            return;
    }
    _tapStarted = false;
}

} // namespace game
