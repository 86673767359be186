/*
 * Swings the needle between the ends of the meter and names the band under it. The constructor
 * measures the five band clips once into the zone list, tick moves the needle, and zone looks its
 * x up in that list, so the hidden bands play no further part.
 */
#include "game/screens/challenge/challenges/sawTheLog/SawMeter.h"

#include "platform/display/MovieClip.h"

namespace game {

using platform::MovieClip;

namespace {

struct Band {
    const char* zone;
    const char* clip;
};

// Red before green before the super bands: where bands overlap, the earlier one wins.
constexpr Band BANDS[] = {{SawMeter::ZONE_RED, "redZone"},
                          {SawMeter::ZONE_GREEN, "greenZoneLeft"},
                          {SawMeter::ZONE_GREEN, "greenZoneRight"},
                          {SawMeter::ZONE_SUPER_LEFT, "superZoneLeft"},
                          {SawMeter::ZONE_SUPER_RIGHT, "superZoneRight"}};

} // namespace

// The needle is taken from clip before clip is moved into _clip; this relies on needle being
// declared ahead of _clip.
SawMeter::SawMeter(std::shared_ptr<MovieClip> clip)
    : needle(clip->getChildAs<MovieClip>("needle")), _clip(std::move(clip)),
      _back(_clip->getChildAs<MovieClip>("back")), _tracer(_clip->getChildAs<MovieClip>("tracer")) {
    _tracer->setVisible(false);
    _clip->setX(0);
    _clip->setY(0);
    addChild(_clip);
    for (const auto& band : BANDS) {
        const auto view = _clip->getChildAs<MovieClip>(band.clip);
        _zones.emplace_back(band.zone, *view);
        view->setAlpha(0);
    }
    // Made transparent, not removed, because travel still reads its width.
    _back->setAlpha(0);
    reset();
}

double SawMeter::travel() const {
    return _back->width() / 2 - needle->width() / 2;
}

void SawMeter::tick(double deltaTime) {
    const double r = travel();
    double x = needle->x() + speed * _direction * STEPS_PER_SECOND * deltaTime;
    // Clamping to the end keeps an overshoot from leaving the travel: with r at 190, a step from
    // 186 to 194 ends at 190, heading back.
    if (x >= r) {
        _direction = -_direction;
        x = r;
    } else if (x <= -r) {
        _direction = -_direction;
        x = -r;
    }
    needle->setX(x);
}

std::string SawMeter::zone() {
    const double x = needle->x();
    _tracer->setVisible(true);
    _tracer->setX(x);
    for (const auto& zone : _zones)
        if (zone.holds(x))
            return zone.id;
    return "";
}

// Position and direction stay as they are.
void SawMeter::reset() {
    speed = NEEDLE_START_SPEED;
}

} // namespace game
