#pragma once

#include "platform/core/Timer.h"
#include "platform/events/EventDispatcher.h"

#include <memory>

namespace platform {
class MovieClip;
}
namespace framework {
class Timeline;
}

namespace game {

// The 3-2-1 shown when a paused mini-game resumes: a new count every second, each with the shared
// "countdown" sound ("go" with the third), and "complete" one second after the last count. The
// number of counts is the frame count of the clip's "numbers" child.
class ChallengeCountdown final : public platform::EventDispatcher {
public:
    static constexpr double STEP_MS = 1000;
    // The count that also sounds "go".
    static constexpr int GO_FRAME = 3;

    explicit ChallengeCountdown(std::shared_ptr<platform::MovieClip> countdown);
    ~ChallengeCountdown() override;
    ChallengeCountdown(const ChallengeCountdown&) = delete;
    ChallengeCountdown& operator=(const ChallengeCountdown&) = delete;

    // Rewinds, shows the clip and runs the countdown from its first count.
    void start();
    // Stops and hides the countdown without "complete".
    void stop();
    bool isStarted() const { return _timer.running(); }
    const std::shared_ptr<platform::MovieClip>& view() const;

private:
    void onStep(platform::Event& event);
    void onFirstAdded(platform::Event& event);
    std::shared_ptr<platform::MovieClip> numbers() const;

    std::shared_ptr<framework::Timeline> _timeline;
    platform::Timer _timer;
};

} // namespace game
