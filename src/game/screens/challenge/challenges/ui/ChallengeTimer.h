#pragma once

#include "platform/display/Sprite.h"

#include <memory>

namespace platform {
class MovieClip;
}
namespace framework {
class Timeline;
}

namespace game {

// The time bar across the top of the screen, shrinking towards the share of time left, and the
// centred time's-up banner it shows once when the time has run out.
class ChallengeTimer : public platform::Sprite {
public:
    // Each tick moves the bar this share of the way to its target width.
    static constexpr double EASE_SHARE = 0.2;
    static constexpr double SHADOW_Y = 7;
    // The frame of the banner's text that reads "time's up".
    static constexpr int TIMES_UP_TEXT_FRAME = 1;

    // `barAssets` holds "back", "time" and "shadow"; `timesUpAsset` is the banner clip.
    ChallengeTimer(const std::shared_ptr<platform::MovieClip>& barAssets,
                   std::shared_ptr<platform::MovieClip> timesUpAsset, double totalTime);
    ~ChallengeTimer() override;

    // Once a frame while playing, with the share of time left (not clamped: above 1 the bar runs past
    // the screen's right edge).
    void tick(double timePerc);
    // The first setting to true sounds "time" and opens the banner; later settings do nothing.
    void setTimesUp(bool timesUp);
    bool timesUp() const { return _timesUp; }

    // The limit given at construction, kept for the owner.
    double totalTime;
    const std::shared_ptr<platform::MovieClip>& back() const { return _back; }
    const std::shared_ptr<platform::MovieClip>& timeBar() const { return _timeBar; }
    const std::shared_ptr<platform::MovieClip>& shadow() const { return _shadow; }
    const std::shared_ptr<platform::MovieClip>& timesUpText() const { return _timesUpText; }

private:
    std::shared_ptr<platform::MovieClip> _back;
    std::shared_ptr<platform::MovieClip> _timeBar;
    std::shared_ptr<platform::MovieClip> _shadow;
    std::shared_ptr<platform::MovieClip> _timesUpText;
    std::shared_ptr<framework::Timeline> _timeline;
    bool _timesUp = false;
};

} // namespace game
