#pragma once

namespace platform {

// The level and pan of a sound, or of everything a display object plays. A volume above 1 is a
// gain (the output is clipped); pan goes from -1 (left) to 1 (right).
struct SoundTransform {
    double volume = 1.0;
    double pan = 0.0;

    bool operator==(const SoundTransform&) const = default;
};

} // namespace platform
