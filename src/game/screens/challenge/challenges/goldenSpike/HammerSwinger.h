#pragma once

#include "platform/events/EventDispatcher.h"

#include <memory>
#include <string>

namespace platform {
class MovieClip;
}
namespace framework {
class Timeline;
}

namespace game {

// One railroad worker, driven by the labels of his frames: idling, a strike that sends "change" as
// the hammer meets the spike at the current depth step, or a miss that sends "groundHit".
class HammerSwinger : public platform::EventDispatcher {
public:
    static constexpr const char* SWINGING_HIT = "swinging_hit";
    static constexpr const char* SWINGING_MISS = "swinging_miss";
    static constexpr const char* IDLE = "idle";

    explicit HammerSwinger(std::shared_ptr<platform::MovieClip> view);
    ~HammerSwinger() override;

    void tick();
    const std::string& state() const { return _state; }
    void setState(const std::string& state);
    void randomizeIdle();
    const std::shared_ptr<framework::Timeline>& timeline() const { return _timeline; }

    // The strike labels ("hit_<n>_down") the next strike uses: 1 + the depth steps reached.
    int spikeDepth = 1;
    const std::shared_ptr<platform::MovieClip> view;

private:
    std::shared_ptr<framework::Timeline> _timeline;
    std::string _state = IDLE;
};

} // namespace game
