#pragma once

#include "platform/display/Point.h"
#include "platform/display/Rectangle.h"
#include "platform/display/Sprite.h"

#include <memory>
#include <vector>

namespace platform {
class MovieClip;
}
namespace framework {
class Tickline;
}

namespace game {

class MountainPlumes;
class ParticleEmitter;

// The end scene of the fire-starting game. After a lit fire it shows smoke plumes rising from the
// mountains under a flickering light and drifting clouds for 5 s; after a failed one a woman by a
// fire that only smokes, looking about and blinking, for 3.5 s. Then it sends "complete" on every
// tick. The view follows the challenge state: "passing" shows the pass view, "failing" the fail view.
class StartTheFirePayoff : public platform::Sprite {
public:
    static constexpr double PASS_DURATION = 5;
    static constexpr double FAIL_DURATION = 3.5;
    static constexpr double FRAME_TIME = 1.0 / 60;
    static constexpr double LIGHT_LEVEL = 0.92;
    static constexpr double LIGHT_SWING = 0.08;
    // Radians of the light's flicker per 1/60 s.
    static constexpr double LIGHT_PHASE_STEP = 0.75;
    // Pixels per 1/60 s along x.
    static constexpr double CLOUD_DRIFT = -0.25;
    // Share of the pupils' remaining distance per 1/60 s.
    static constexpr double PUPIL_EASING = 0.3;
    // Seconds between blinks, and between looks.
    static constexpr double GLANCE_MIN = 1.0 / 6;
    static constexpr double GLANCE_MAX = 1.5;
    static constexpr double FIRST_BLINK = 1;
    static constexpr double FIRST_LOOK = 0.5;
    static constexpr int SMOKE_PARTICLES = 20;
    static constexpr int SMOKE_INTERVAL = 10;
    static constexpr const char* EXPRESS_LABEL = "express";

    // `plumeParticles` are the four plume looks, front, middle, back front, back back. Both views start
    // hidden. The owning game checks the art first; a missing piece is an empty stand-in.
    StartTheFirePayoff(std::shared_ptr<platform::MovieClip> passView,
                       std::shared_ptr<platform::MovieClip> failView,
                       std::shared_ptr<platform::MovieClip> smokeParticles,
                       const std::vector<std::shared_ptr<platform::MovieClip>>& plumeParticles);
    ~StartTheFirePayoff() override;

    // Once: the state now decides the duration and which view plays to its end.
    void open();
    void tick(double deltaTime);

    // The box the pupils pick their look targets in.
    platform::Rectangle pupilRect;
    bool isOpen = false;

    const std::shared_ptr<platform::MovieClip>& passView() const { return _passView; }
    const std::shared_ptr<platform::MovieClip>& failView() const { return _failView; }
    const std::shared_ptr<platform::MovieClip>& woman() const { return _woman; }
    const std::shared_ptr<platform::MovieClip>& leftPupil() const { return _leftPupil; }
    const std::shared_ptr<platform::MovieClip>& rightPupil() const { return _rightPupil; }
    const framework::Tickline& faceline() const { return *_womanFaceline; }
    const framework::Tickline& leftEye() const { return *_leftEye; }
    const framework::Tickline& rightEye() const { return *_rightEye; }
    const framework::Tickline& failTimeline() const { return *_failTimeline; }
    const MountainPlumes& mtnPlumes() const { return *_mtnPlumes; }
    const ParticleEmitter& smoke() const { return *_smoke; }
    double payoffTimer() const { return _payoffTimer; }
    platform::Point targetPupilPoint() const { return _targetPupilPoint; }

private:
    void tickPass(double deltaTime, double k);
    void tickFail(double deltaTime, double k);
    void blink();
    void look();
    static void easeTowards(platform::DisplayObject& pupil, const platform::Point& target, double share);

    std::shared_ptr<platform::MovieClip> _passView;
    std::shared_ptr<platform::MovieClip> _failView;
    std::unique_ptr<framework::Tickline> _passTimeline;
    std::unique_ptr<framework::Tickline> _failTimeline;
    std::shared_ptr<platform::MovieClip> _lighting;
    std::shared_ptr<platform::MovieClip> _clouds;
    std::shared_ptr<platform::MovieClip> _woman;
    std::unique_ptr<framework::Tickline> _womanFaceline;
    std::unique_ptr<framework::Tickline> _leftEye;
    std::unique_ptr<framework::Tickline> _rightEye;
    std::shared_ptr<platform::MovieClip> _leftPupil;
    std::shared_ptr<platform::MovieClip> _rightPupil;
    std::unique_ptr<MountainPlumes> _mtnPlumes;
    std::unique_ptr<ParticleEmitter> _smoke;
    double _payoffTimer = 0;
    double _blinkTimer = FIRST_BLINK;
    double _lookTimer = FIRST_LOOK;
    platform::Point _targetPupilPoint;
    double _fixedTime = 0;
    double _angle = 0;
};

} // namespace game
