#pragma once

#include "framework/motion/BasicTween.h"
#include "platform/display/Sprite.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace platform {
class MovieClip;
}

namespace game {

// A storm cloud drifting left to right. When the game starts a strike, its glow flashes a warning,
// restarting a few times, then its bolt fires (the callback hears the cloud's name), fades, flashes
// once more and the cloud rests again. At the starting rhythm a strike lasts 95 ticks and the bolt is
// bright enough to shock only on its ticks 55, 69 and 70.
class Cloud final : public platform::Sprite {
public:
    using StrikeCallback = std::function<void(const std::string&)>;

    static constexpr double CLOUD_SPEED_MIN = 80;
    static constexpr double CLOUD_SPEED_MAX = 400;
    static constexpr double CLOUD_SPEED_BUFFER = 20;
    static constexpr int MAX_BOLT_FLASHES = 1;
    static constexpr int START_CLOUD_FLASHES = 2;
    // Above this difficulty the glow restarts once only, and sooner each time the speed is set.
    static constexpr double FAST_FLASH_DIFFICULTY = 0.5;
    static constexpr int START_FLASH_FRAME = 10;
    static constexpr int MIN_FLASH_FRAME = 5;
    static constexpr int WARN_FRAMES = 35;
    static constexpr int BOLT_FRAMES = 25;
    static constexpr int BOLT_REFLASH_FRAME = 15;
    // The bolt falls from the middle fifth of the glow, this far above its bottom.
    static constexpr double BOLT_SPREAD_MIN = 0.4;
    static constexpr double BOLT_SPREAD_MAX = 0.6;
    static constexpr double BOLT_RISE = 20;

    Cloud(std::shared_ptr<platform::MovieClip> mc, StrikeCallback strikeCallback);

    void build();
    void updateSpeed(double difficulty);
    void update(double dt);
    void strike();
    // Ends any strike at once: a bolt not yet begun sends no callback.
    void reset();
    void dispose();

    bool active() const { return _active; }
    const std::shared_ptr<platform::MovieClip>& lightning() const { return _lightning; }
    double lightningStrength() const;
    double glowStrength() const;
    double cloudSpeed() const { return _cloudSpeed; }
    int flashFrame() const { return _flashFrame; }
    int maxCloudFlashes() const { return _maxCloudFlashes; }

private:
    std::shared_ptr<platform::MovieClip> _mc;
    std::shared_ptr<platform::MovieClip> _strike;
    std::shared_ptr<platform::MovieClip> _lightning;
    StrikeCallback _strikeCallback;
    std::optional<framework::BasicTween> _warnTween;
    std::optional<framework::BasicTween> _boltTween;
    int _maxCloudFlashes = START_CLOUD_FLASHES;
    int _flashFrame = START_FLASH_FRAME;
    double _cloudSpeed = 0;
    double _roundDiff = 0;
    bool _active = false;
    bool _flashLightning = false;
    int _cloudFlashes = 0;
    int _boltFlashes = 0;

    friend struct TobrellKiteChallengeProbe;
};

} // namespace game
