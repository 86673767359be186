#pragma once

#include "platform/display/Point.h"
#include "platform/display/Sprite.h"

#include <memory>

namespace platform {
class MovieClip;
}
namespace framework {
class BasicSound;
class BitmapShape;
} // namespace framework

namespace game {

// One crate of tea or wheat: it slides along the sloping deck, squashes while held and flies when
// thrown. A flight that rises above the overboard line announces its peak ("crateThrownOver") and
// shrinks as it travels out over the water. The game decides what a flight counts for.
class TeaCrate final : public platform::Sprite {
public:
    // Flight gravity, px per (1/60 s)².
    static constexpr double THROW_GRAVITY = 1.5;
    // Share of the horizontal flight speed kept per 1/60 s.
    static constexpr double FRICTION = 0.99;
    // A crate still rising above this line (scene y) has gone overboard.
    static constexpr double OVERBOARD_Y = 210;
    // Distance out per 1/60 s of flight, and the distance over which an overboard crate shrinks.
    static constexpr double DISTANCE_STEP = 9;
    static constexpr double SHRINK_DISTANCE = 800;
    static constexpr double MIN_SCALE = 0.3;
    // The deck slide sounds above this speed, px per 1/60 s.
    static constexpr double SLIDE_SOUND_SPEED = 10;
    // The vertical scales of the layers while held or flying (squashed lid, stretched body).
    static constexpr double HELD_TOP_SCALE = 0.6;
    static constexpr double HELD_BOTTOM_SCALE = 1.2;
    // Share of the way to their targets the layers' scales move per 1/60 s.
    static constexpr double LAYER_EASING = 0.4;

    // `art` holds "top", "bottom" and "shadow", each rasterised once for this crate; `slideSound` is
    // shared by every crate.
    TeaCrate(const platform::MovieClip& art, int id, bool isWheat,
             std::shared_ptr<framework::BasicSound> slideSound);

    void tick(double deltaTime);
    // Back at rest at (0, 0), nothing held or flying.
    void reset();

    const int id;
    const bool isWheat;
    // The deck's pull, px per (1/60 s)², set by the game every tick.
    double gravity = 0;
    bool dragging = false;
    bool throwing = false;
    // Flight velocity, px per 1/60 s.
    platform::Point throwSpeed;
    bool thrownOverboard = false;
    bool peaked = false;
    double peakHeight = 0;
    double distance = 0;
    // The water strip the crate falls into, set by the game at the peak.
    std::shared_ptr<platform::MovieClip> waterLayer;

    const std::shared_ptr<framework::BitmapShape>& top() const { return _top; }
    const std::shared_ptr<framework::BitmapShape>& bottom() const { return _bottom; }
    const std::shared_ptr<framework::BitmapShape>& shadow() const { return _shadow; }
    // Sliding speed on the deck, px per 1/60 s.
    double speed() const { return _speed; }

private:
    void fly(double k);

    double _speed = 0;
    std::shared_ptr<framework::BitmapShape> _top;
    std::shared_ptr<framework::BitmapShape> _bottom;
    std::shared_ptr<framework::BitmapShape> _shadow;
    std::shared_ptr<framework::BasicSound> _slideAudio;
};

} // namespace game
