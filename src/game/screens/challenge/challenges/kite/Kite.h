#pragma once

#include "platform/display/Point.h"
#include "platform/display/Rectangle.h"
#include "platform/display/Sprite.h"

#include <memory>

namespace platform {
class MovieClip;
}

namespace game {

// The kite the player pushes with swipes: it falls under gravity to its lowest line, slows sideways
// in the air, tilts with its drift, wobbles about its tracked position and is held at the side edges
// of the screen. It has no top edge: gravity brings a kite pushed above the screen back.
class Kite final : public platform::Sprite {
public:
    // The lowest band of the screen the kite may not enter, as a share of the screen height.
    static constexpr double BOTTOM_KITE_RANGE = 0.4;
    static constexpr double KITE_SPEED = 500;
    // Caps a push's rightward and downward result only.
    static constexpr double MAX_KITE_SPEED = 800;
    static constexpr double AIR_DRAG = 450;
    static constexpr double GRAVITY = 255;
    static constexpr double MAX_FALL_SPEED = 500;
    // Below this sideways speed either way the drag leaves the kite alone.
    static constexpr double DRAG_THRESHOLD = 1;
    static constexpr double ROTATION_SPEED = 30;
    static constexpr double MAX_KITE_ROTATION = 15;
    static constexpr double ORBIT_SPEED_X = 1.75;
    static constexpr double ORBIT_SPEED_Y = 1.25;
    static constexpr double RANGE_X = 25;
    static constexpr double RANGE_Y = 15;

    explicit Kite(std::shared_ptr<platform::MovieClip> mc);

    // Takes the art in at its origin and the sprite's place as the start of the tracked position.
    void build();
    void tick(double dt);
    // A swipe's push: `speed` scaled to KITE_SPEED and added to the velocity.
    void setTravelSpeed(const platform::Point& speed);
    // Where the key hangs; null when the art lacks it.
    std::shared_ptr<platform::DisplayObject> keyAnchor() const;
    // The wobbling picture's origin, where the string ties on, in `space`'s coordinates.
    platform::Point getStringAnchor(const platform::DisplayObject& space) const;
    void dispose();

    // The x of the scene the kite flies in: sprite x + this is a screen x.
    double stageOffsetX = 0;

    const platform::Point& speed() const { return _kiteSpeed; }
    const platform::Point& trackedPoint() const { return _kitePoint; }
    double bottom() const { return _kiteBottom; }
    const std::shared_ptr<platform::MovieClip>& clip() const { return _mc; }

private:
    std::shared_ptr<platform::MovieClip> _mc;
    platform::Point _kiteSpeed;
    platform::Point _kitePoint;
    double _kiteBottom = 0;
    platform::Rectangle _stageRect;
    double _kiteAngleX = 0;
    double _kiteAngleY = 0;

    friend struct TobrellKiteChallengeProbe;
};

} // namespace game
