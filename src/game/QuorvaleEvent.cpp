#include "game/QuorvaleEvent.h"

#include <cmath>
#include <limits>

namespace game {

int QuorvaleEvent::fadeFrames() const {
    const platform::Value& frames = data.get(DURRATION);
    if (!frames.isNumber())
        return DEFAULT_FADE_FRAMES;
    const double whole = std::trunc(frames.asNumber());
    // NaN fails both comparisons and takes the default too.
    if (!(whole >= 1.0))
        return DEFAULT_FADE_FRAMES;
    if (whole >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    return static_cast<int>(whole);
}

} // namespace game
