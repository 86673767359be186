#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {
class MovieClip;
class TextField;
} // namespace platform

namespace game {

// A running time display at the bottom centre of the screen. It counts real milliseconds of the
// runtime's clock between ticks while it is not paused; a pause is never counted, even when the owner
// stops ticking meanwhile. Games that score by time read `time`.
class ChallengeStopwatch {
public:
    // Above the screen's bottom edge.
    static constexpr double BOTTOM_OFFSET = 90;
    static constexpr const char* INITIAL_TEXT = "00.00.00";

    explicit ChallengeStopwatch(std::shared_ptr<platform::MovieClip> view);

    // Counting runs from here.
    void start();
    // Once a frame while the owner's game runs: counts the time since the last reading unless paused,
    // and rewrites the display.
    void tick();
    bool paused() const { return _paused; }
    void setPaused(bool paused);
    // `time` as the display writes it: minutes (at least two digits), ":", seconds, ".", hundredths.
    std::string timeCode() const { return formatTime(time); }
    static std::string formatTime(std::int32_t milliseconds);

    std::shared_ptr<platform::MovieClip> view;
    // Milliseconds counted so far; owners may write it.
    std::int32_t time = 0;

private:
    static std::int32_t clockReading();

    std::vector<std::shared_ptr<platform::TextField>> _fields;
    std::int32_t _lastTime = 0;
    bool _paused = false;
};

} // namespace game
