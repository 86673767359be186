#pragma once

#include "platform/events/EventDispatcher.h"

#include <memory>

namespace platform {
class Event;
class MovieClip;
} // namespace platform
namespace framework {
class Timeline;
}

namespace game {

// The two-sided super gauge of the saw game: each sweet spot on a side fills that side one step (two
// steps show; further ones only count), and a super cut plays the boost, after which the gauge
// empties without its close animation. The game moves the levels and tests them; the gauge's clips
// play on display frames by themselves, paused or not.
class SawSuperMeter final : public platform::EventDispatcher {
public:
    // `view` has the labels "open_start" … "boost_end" and the sides "meter_left" and "meter_right",
    // each with "begin", "level_1" and "level_2".
    explicit SawSuperMeter(std::shared_ptr<platform::MovieClip> view);
    ~SawSuperMeter() override;
    SawSuperMeter(const SawSuperMeter&) = delete;
    SawSuperMeter& operator=(const SawSuperMeter&) = delete;

    // One sweet spot on that side; a closed gauge opens first.
    void powerLeft();
    void powerRight();
    // Both sides empty; an open gauge closes.
    void powerDown();
    // Plays the boost, then powers down at the gauge's next arrival.
    void boost();
    // Stops every clip player, so nothing of the gauge goes on stepping.
    void dispose();

    bool isOpen() const { return _open; }
    bool boosting() const { return _awaitingBoost; }

    const std::shared_ptr<platform::MovieClip> view;
    int leftMeterLevel = 0;
    int rightMeterLevel = 0;

private:
    void openGauge();
    void power(framework::Timeline& side, int& level);
    void onGaugeComplete(platform::Event& event);

    std::shared_ptr<framework::Timeline> _left;
    std::shared_ptr<framework::Timeline> _right;
    std::shared_ptr<framework::Timeline> _gauge;
    bool _open = false;
    bool _awaitingBoost = false;
};

} // namespace game
