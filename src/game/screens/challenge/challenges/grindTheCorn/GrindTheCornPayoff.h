#pragma once

#include "framework/motion/BasicTween.h"
#include "platform/display/Point.h"
#include "platform/display/Rectangle.h"
#include "platform/display/Sprite.h"

#include <memory>
#include <optional>
#include <string>

namespace platform {
class MovieClip;
}
namespace framework {
class Timeline;
}

namespace game {

class ParticleEmitter;

// The cornmeal game's end scene: a woman with a tray by a fire. After a pass she looks happy and the
// fire burns up; otherwise she looks sad and the fire only smokes. She blinks and looks about, and
// once the scene has run its length it sends "complete" on every tick.
class GrindTheCornPayoff : public platform::Sprite {
public:
    static constexpr const char* STATE_PASS = "pass";
    static constexpr const char* STATE_FAIL = "fail";

    static constexpr int PAYOFF_TICKS = 180;
    static constexpr int FIRST_BLINK_TICKS = 60;
    static constexpr int FIRST_LOOK_TICKS = 30;
    // Blinks and looks come a random whole number of ticks apart, from the first to the last.
    static constexpr int MIN_INTERVAL_TICKS = 10;
    static constexpr int MAX_INTERVAL_TICKS = 89;
    static constexpr double PUPIL_EASE = 0.3;
    static constexpr int FIRE_FADE_FRAMES = 80;
    // Past this count the glow flickers and the count restarts: every third tick.
    static constexpr int FLICKER_LIMIT = 1;
    static constexpr double GLOW_ALPHA_MIN = 0.8, GLOW_ALPHA_MAX = 1;
    static constexpr double GLOW_SCALE_X_MIN = 0.9, GLOW_SCALE_X_MAX = 1.1;
    static constexpr double GLOW_SCALE_Y_MIN = 0.8, GLOW_SCALE_Y_MAX = 1.2;
    static constexpr int SMOKE_PARTICLES = 20, SMOKE_INTERVAL = 10;
    static constexpr int FLAME_PARTICLES = 20, FLAME_INTERVAL = 3;
    static constexpr double SMOKE_DISTANCE = 1;

    static constexpr const char* LABEL_EXPRESS = "express";
    static constexpr const char* LABEL_START = "start";
    static constexpr const char* LABEL_HAPPY = "happy";
    static constexpr const char* LABEL_SAD = "sad";
    static constexpr const char* LABEL_START_HAPPY = "start_happy";
    static constexpr const char* LABEL_START_SAD = "start_sad";
    static constexpr int TRAY_PASS_FRAME = 1;
    static constexpr int TRAY_FAIL_FRAME = 2;

    GrindTheCornPayoff(std::shared_ptr<platform::MovieClip> view,
                       const std::shared_ptr<platform::MovieClip>& smokeParticles,
                       const std::shared_ptr<platform::MovieClip>& flameParticles);
    ~GrindTheCornPayoff() override;

    const std::string& state() const { return _state; }
    // "pass" gives the happy face and the full tray; anything else the sad face and the empty tray.
    void setState(const std::string& state);
    // Plays the scene in; the game calls it once.
    void open();
    // One step; the timers count ticks, the particles move by the time given.
    void tick(double deltaTime);

    // The box the pupils look about in, in each eye's own space.
    platform::Rectangle pupilRect;
    bool isOpen = false;

    const std::shared_ptr<platform::MovieClip> view;
    const std::shared_ptr<framework::Timeline>& timeline() const { return _timeline; }
    const std::shared_ptr<platform::MovieClip>& woman() const { return _woman; }
    const std::shared_ptr<platform::MovieClip>& tray() const { return _tray; }
    const std::shared_ptr<framework::Timeline>& womanline() const { return _womanline; }
    const std::shared_ptr<framework::Timeline>& womanFace() const { return _womanFace; }
    const std::shared_ptr<framework::Timeline>& leftEye() const { return _leftEye; }
    const std::shared_ptr<framework::Timeline>& rightEye() const { return _rightEye; }
    const std::shared_ptr<platform::MovieClip>& leftPupil() const { return _leftPupil; }
    const std::shared_ptr<platform::MovieClip>& rightPupil() const { return _rightPupil; }
    const std::shared_ptr<platform::MovieClip>& fireGlow() const { return _fireGlow; }
    const std::shared_ptr<platform::MovieClip>& glow() const { return _glow; }
    const std::shared_ptr<platform::MovieClip>& flameContainer() const { return _flameContainer; }
    ParticleEmitter& smoke() { return *_smoke; }
    ParticleEmitter& flames() { return *_flames; }
    int payoffTimer() const { return _payoffTimer; }
    platform::Point targetPupilPoint() const { return _targetPupilPoint; }

private:
    static int nextInterval();
    void onExpressed(platform::Event& event);
    void blink();
    void look();

    std::string _state;
    std::shared_ptr<framework::Timeline> _timeline;
    std::shared_ptr<platform::MovieClip> _woman;
    std::shared_ptr<platform::MovieClip> _tray;
    std::shared_ptr<framework::Timeline> _womanline;
    std::shared_ptr<framework::Timeline> _womanFace;
    std::shared_ptr<framework::Timeline> _leftEye;
    std::shared_ptr<framework::Timeline> _rightEye;
    std::shared_ptr<platform::MovieClip> _leftPupil;
    std::shared_ptr<platform::MovieClip> _rightPupil;
    std::shared_ptr<platform::MovieClip> _fireGlow;
    std::shared_ptr<platform::MovieClip> _glow;
    std::shared_ptr<platform::MovieClip> _flameContainer;
    std::unique_ptr<ParticleEmitter> _smoke;
    std::unique_ptr<ParticleEmitter> _flames;
    std::optional<framework::BasicTween> _glowTween;
    int _blinkTimer = FIRST_BLINK_TICKS;
    int _lookTimer = FIRST_LOOK_TICKS;
    int _payoffTimer = PAYOFF_TICKS;
    int _flicker = 0;
    platform::Point _targetPupilPoint{0, 0};
};

} // namespace game
