#pragma once

#include "game/screens/challenge/challenges/sawTheLog/MeterZone.h"
#include "platform/display/Sprite.h"

#include <memory>
#include <string>
#include <vector>

namespace platform {
class MovieClip;
}

namespace game {

// The needle meter of the saw game: a needle bounces from end to end of the meter's back, and the
// bands drawn in the art tell which zone lies under it when the player taps. It knows nothing of
// the game's rules: the game reads the zone and speeds the needle up.
class SawMeter final : public platform::Sprite {
public:
    static constexpr const char* ZONE_RED = "zoneRed";
    static constexpr const char* ZONE_GREEN = "zoneGreen";
    static constexpr const char* ZONE_SUPER_LEFT = "zoneSuperLeft";
    static constexpr const char* ZONE_SUPER_RIGHT = "zoneSuperRight";
    static constexpr int NEEDLE_START_SPEED = 8;
    static constexpr double STEPS_PER_SECOND = 60;

    // Holds `clip` (with "needle", "back", "tracer" and the five bands) at its origin.
    explicit SawMeter(std::shared_ptr<platform::MovieClip> clip);

    // Moves the needle by its speed (pixels per 1/60 s), bouncing at either end of its travel.
    void tick(double deltaTime);
    // The zone under the needle, or "" when none; marks the reading with the tracer.
    std::string zone();
    // The needle back to its starting speed.
    void reset();

    // Half the needle's travel, from the current widths of the back and the needle.
    double travel() const;
    int direction() const { return _direction; }
    const std::vector<MeterZone>& zones() const { return _zones; }
    const std::shared_ptr<platform::MovieClip>& tracer() const { return _tracer; }

    // Pixels per 1/60 s; the game adds to it.
    double speed = NEEDLE_START_SPEED;
    // Its x is the needle's position, 0 at the meter's centre.
    std::shared_ptr<platform::MovieClip> needle;

private:
    std::shared_ptr<platform::MovieClip> _clip;
    std::shared_ptr<platform::MovieClip> _back;
    std::shared_ptr<platform::MovieClip> _tracer;
    int _direction = 1;
    // In lookup order: the first band that holds the needle names the zone.
    std::vector<MeterZone> _zones;
};

} // namespace game
