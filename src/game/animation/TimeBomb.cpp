#include "game/animation/TimeBomb.h"

namespace game {

TimeBomb::TimeBomb(std::int32_t fuse, Callback callback, std::any params)
    : fuse(fuse), params(std::move(params)), _fuseLength(fuse), _callback(std::move(callback)) {}

void TimeBomb::tick() {
    if (!active())
        return;
    --fuse;
    if (fuse == 0 && _callback) {
        // The callback may drop this bomb: it runs from copies.
        Callback call = _callback;
        std::any given = params;
        call(given);
    }
}

} // namespace game
