#pragma once

#include "framework/display/AbstractBuildable.h"

#include "platform/core/Timer.h"
#include "platform/events/EventDispatcher.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <vector>

namespace framework {

// Opens a list of buildable parts one after another on a one-shot millisecond timer of the main
// loop, so it follows the clock, not the game's ticks or pauses. Each entry's delay is its wait after
// the entry before it; the first entry waits the build delay plus its own. Entry k therefore opens
// buildDelay + d1 + … + dk ms after `open()`, in the first frame at or after that time: the next fire
// is scheduled from the time the previous one was due, so late frames do not add up along the list,
// and entries that are due within one frame all open in it.
//
// "complete" comes once every entry has finished opening and, unless the list waits for that alone,
// also in the fire that opens the last entry. The finished count is cleared only by `reset()`, so a
// list opened again is reset first.
class BuildList : public platform::EventDispatcher {
public:
    struct Entry {
        std::shared_ptr<AbstractBuildable> object;
        std::int32_t delay = 0;
    };

    explicit BuildList(std::int32_t buildDelay = 0, bool waitForComplete = false);
    ~BuildList() override;

    void addItem(std::shared_ptr<AbstractBuildable> object, std::int32_t delay = 0);
    // Queues a copy of the list and starts the timer with the build delay (a run still going is
    // stopped first).
    void open();
    // Stops and drops the timer; an entry that was due stays due and opens at the next run's first
    // fire.
    void close();
    // Clears the finished count, stops, and closes every part (animated or not).
    void reset(bool animate = false);

    bool running() const { return _timer != nullptr; }
    std::int32_t finishedCount() const { return _finished; }

    std::vector<Entry> list;

private:
    void onTimer(platform::Event& event);
    void onItemComplete(platform::Event& event);
    void startTimer(double dueAt);

    std::int32_t _buildDelay;
    bool _waitForComplete;
    std::deque<Entry> _queue;
    std::optional<Entry> _due;
    // Shared, so that dropping it inside its own handler is safe.
    std::shared_ptr<platform::Timer> _timer;
    // When the current wait was meant to end (loop clock, ms).
    double _dueAt = 0;
    std::int32_t _total = 0;
    std::int32_t _finished = 0;
    // Changes with every start and stop, so a fire can tell that a handler took over.
    unsigned _run = 0;
};

} // namespace framework
