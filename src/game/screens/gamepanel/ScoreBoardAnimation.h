#pragma once

#include <any>
#include <functional>
#include <memory>

namespace framework {
class Timeline;
}

namespace game {

// One step of the scoreboard's frame-timed show: after `fuse` ticks it plays its clip to the last
// frame and calls back, once.
class ScoreBoardAnimation {
public:
    using Callback = std::function<void(const std::any& param)>;

    ScoreBoardAnimation(int fuse, std::shared_ptr<framework::Timeline> timeline, Callback callback = {},
                        std::any callbackParam = {});

    // Counts the fuse down by one, or, once it is spent, fires. Does nothing once complete.
    void tick();

    int fuse;
    std::shared_ptr<framework::Timeline> timeline;
    Callback callback;
    bool complete = false;
    std::any callbackParam;
};

} // namespace game
