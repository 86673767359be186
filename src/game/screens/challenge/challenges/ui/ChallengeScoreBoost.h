#pragma once

#include "framework/motion/Tweener.h"
#include "platform/display/Point.h"
#include "platform/events/EventDispatcher.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {
class MovieClip;
class TextField;
} // namespace platform
namespace framework {
class Timeline;
}

namespace game {

// A flying points label on its own, for games that fly points to a place of their choosing: it grows
// in at the start, flies to the end in 0.75 s and plays out there, where it stays. "complete" when it
// has arrived. One flight at a time: a new one takes the label over and the old one never arrives.
class ChallengeScoreBoost : public platform::EventDispatcher {
public:
    static constexpr double FLIGHT_SECONDS = 0.75;

    // `view` is laid out like the library's "challenge_score_boost".
    explicit ChallengeScoreBoost(std::shared_ptr<platform::MovieClip> view);
    ~ChallengeScoreBoost() override;

    // Flies "+" and the number between two points in the coordinates of the label's parent.
    void boostScore(std::int32_t pBoost, platform::Point start, platform::Point end);
    // The same flight with any text; the stored points stay as they were.
    void customBoost(const std::string& text, platform::Point start, platform::Point end);

    std::int32_t pointBoost() const { return _pointBoost; }
    const std::shared_ptr<platform::MovieClip>& view() const { return _view; }
    const std::shared_ptr<framework::Timeline>& timeline() const { return _timeline; }

private:
    void fly(const std::string& text, platform::Point start, platform::Point end);
    void onArrived();

    std::shared_ptr<platform::MovieClip> _view;
    std::shared_ptr<framework::Timeline> _timeline;
    std::vector<std::shared_ptr<platform::TextField>> _fields;
    std::int32_t _pointBoost = 0;
    // Whether the art has the labels the flight plays between.
    bool _animates = false;
    framework::Tweener _tweener;
};

} // namespace game
