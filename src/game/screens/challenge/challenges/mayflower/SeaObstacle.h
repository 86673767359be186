#pragma once

#include "platform/display/Point.h"
#include "platform/display/Sprite.h"

#include <memory>
#include <string>
#include <vector>

namespace platform {
class DisplayObject;
class MovieClip;
} // namespace platform

namespace game {

// One island, rock or floating crate of the sea. Its hit areas are the clip's "collider" children; a
// crate shows the fact crate on frame 1 or one of its ordinary looks, and bobs on the water.
class SeaObstacle final : public platform::Sprite {
public:
    static constexpr const char* ISLAND = "island";
    static constexpr const char* SUPPLY = "barrel";
    static constexpr const char* COLLIDER = "collider";
    // Radians per second, and pixels per tick at the peak of the bob.
    static constexpr double BOB_SPEED = 2;
    static constexpr double BOB_RANGE = 0.15;
    static constexpr int FACT_FRAME = 1;
    static constexpr int FIRST_LOOK_FRAME = 2;

    explicit SeaObstacle(std::shared_ptr<platform::MovieClip> mc, std::string type = ISLAND);

    void build();
    bool isFact() const { return _isFact; }
    void setIsFact(bool fact);
    // The crate's bob; islands stand still in their sprite.
    void update(double dt);
    // Whether the point (in `space`) lies in a collider's bounds.
    bool collidesAtPoint(const platform::Point& point, const platform::DisplayObject* space) const;

    const std::string& obstacleType() const { return _type; }
    bool isSupply() const { return _type == SUPPLY; }
    const std::shared_ptr<platform::MovieClip>& clip() const { return _mc; }

private:
    void randomLook();

    std::shared_ptr<platform::MovieClip> _mc;
    std::string _type;
    std::vector<std::shared_ptr<platform::DisplayObject>> _colliders;
    bool _isFact = false;
    double _bobAngle = 0;
};

} // namespace game
