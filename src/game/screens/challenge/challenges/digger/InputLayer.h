#pragma once

#include "platform/display/Point.h"
#include "platform/display/Sprite.h"
#include "platform/events/MouseEvent.h"

#include <cstddef>
#include <cstdint>
#include <deque>

namespace game {

// An invisible full-screen layer that turns pointer input into taps and swipes. A tap is a press and a
// release without a real drag; a swipe is a drag of at least MIN_SWIPE_DISTANCE that ends fast enough.
// Swipe speed comes from samples the owner takes once per frame with `update`; a game that only wants
// taps may skip it. Owners may listen to the layer's raw pointer events too; the layer consumes none.
class InputLayer : public platform::Sprite {
public:
    // In the layer's own units (the logical pixels of the scene that holds it).
    static constexpr double MIN_SWIPE_DISTANCE = 75;
    // An axis counts for the direction only when the drag along it is at least this × the app scale.
    static constexpr double MAX_DIR_DISTANCE = 112;
    // Least mean speed, units per second, on either axis for a swipe to be reported.
    static constexpr double MIN_SWIPE_SPEED = 500;
    static constexpr std::size_t MAX_DRAG_VELOCITIES = 10;
    static constexpr std::uint32_t FILL_COLOR = 0x00FF00;

    ~InputLayer() override;

    // Draws the screen-sized hit rectangle, hides it (alpha 0) and starts listening. Called once.
    void build();
    // Takes one speed sample while a swipe is possible; dt in seconds.
    void update(double dt);
    // Stops listening for pointer input.
    void dispose();

    bool swipePossible() const { return _swipePossible; }
    bool tapStarted() const { return _tapStarted; }
    const platform::Point& startPoint() const { return _startPoint; }
    const platform::Point& endPoint() const { return _endPoint; }

private:
    void onPress(platform::MouseEvent& event);
    void onMove(platform::MouseEvent& event);
    void onRelease(platform::MouseEvent& event);
    // The pointer's place in layer coordinates.
    platform::Point layerPoint(const platform::MouseEvent& event) const;
    platform::Point meanSpeed() const;
    static double directionOf(double from, double to, double minDistance);

    bool _swipePossible = false;
    bool _tapStarted = false;
    std::deque<platform::Point> _dragVelocities;
    platform::Point _currentPoint;
    platform::Point _lastSampledPoint;
    platform::Point _startPoint;
    platform::Point _endPoint;
};

} // namespace game
