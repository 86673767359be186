#pragma once

#include "platform/events/EventDispatcher.h"

#include <any>
#include <cstdint>
#include <functional>

namespace game {

// A one-shot delay counted in ticks: built with a fuse of N, it calls back with `params` on its
// N-th tick and is then spent until `reset()` re-arms it. A fuse of 0 never calls back. Owners tick
// it from their own tick, so a paused owner holds the delay.
class TimeBomb : public platform::EventDispatcher {
public:
    using Callback = std::function<void(const std::any& params)>;

    TimeBomb(std::int32_t fuse, Callback callback, std::any params = {});

    // Takes one from the fuse while the bomb is active, and calls back when that makes it 0.
    void tick();
    bool active() const { return fuse > 0; }
    // Back to the full fuse.
    void reset() { fuse = _fuseLength; }

    // Ticks left.
    std::int32_t fuse;
    std::any params;

private:
    std::int32_t _fuseLength;
    Callback _callback;
};

} // namespace game
