#pragma once

#include "platform/events/EventDispatcher.h"

#include <array>
#include <functional>
#include <memory>

namespace platform {
class MovieClip;
}
namespace framework {
class AbstractBuildable;
class BasicSound;
class BuildList;
class Timeline;
} // namespace framework

namespace game {

// The press-and-hold power button: held, its four cells open one after another and the meter sends
// "open" when full; a release anywhere sends "close" and empties it. The needle eases towards the
// top open cell.
class GoldenSpikePowerMeter : public platform::EventDispatcher {
public:
    static constexpr double NEEDLE_EASE = 0.2;
    static constexpr double TICK_VOLUME = 0.7;
    static constexpr int FULL_POWER = 4;
    static constexpr std::array<const char*, 4> CELLS{"cell_25", "cell_50", "cell_75", "cell_100"};
    static constexpr std::array<int, 4> CELL_DELAYS{0, 20, 30, 60};

    struct Sounds {
        std::shared_ptr<framework::BasicSound> suspense;
        std::shared_ptr<framework::BasicSound> tick;
    };
    // Starts following the release for a press; false when the press must be ignored (a paused game).
    using Hold = std::function<bool(std::function<void()> onRelease)>;

    GoldenSpikePowerMeter(std::shared_ptr<platform::MovieClip> view, Hold hold);
    ~GoldenSpikePowerMeter() override;

    void tick();
    int power() const { return _power; }
    void setPower(int power);
    bool enabled() const { return _enabled; }
    void setEnabled(bool enabled);
    void powerDown();
    // A hold under way ends without a release: the meter empties and the button comes back up.
    void cancelHold();
    bool holding() const { return _holding; }

    const std::shared_ptr<platform::MovieClip> view;
    std::shared_ptr<platform::MovieClip> needle;
    std::shared_ptr<platform::MovieClip> button;
    Sounds sfx;

private:
    void onPress(platform::Event& event);
    void onFull(platform::Event& event);
    void release();
    void buttonUp();

    Hold _hold;
    std::array<std::shared_ptr<framework::AbstractBuildable>, 4> _cells;
    std::unique_ptr<framework::BuildList> _buildList;
    std::shared_ptr<framework::Timeline> _buttonTimeline;
    int _power = 0;
    bool _enabled = false;
    bool _holding = false;
    bool _listeningFull = false;
};

} // namespace game
