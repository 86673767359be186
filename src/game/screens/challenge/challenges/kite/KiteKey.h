#pragma once

#include "platform/display/Sprite.h"

#include <memory>

namespace platform {
class MovieClip;
}

namespace game {

class Segment;

// The key hanging from the kite: a pendulum as long as the key's picture, whose hidden guide turns to
// follow the kite's anchor each tick, so the key tilts when the kite moves and settles slowly after.
class KiteKey final : public platform::Sprite {
public:
    static constexpr double SEGMENT_THICKNESS = 20;
    // The key hangs below its guide, which points up from it.
    static constexpr double HANG_ROTATION = 90;

    explicit KiteKey(std::shared_ptr<platform::MovieClip> mc);

    // `anchor` is the kite's hanging point (hidden here); null leaves the key where it stands.
    void build(std::shared_ptr<platform::DisplayObject> anchor);
    void update(double dt);
    void dispose();

    double keyRotation() const;

private:
    std::shared_ptr<platform::MovieClip> _mc;
    std::shared_ptr<platform::DisplayObject> _keyAnchor;
    std::shared_ptr<Segment> _keySeg;
    double _kh = 0;
};

} // namespace game
