/*
 * Checks timers against a headless driver whose clock moves 10 ms per step, so firing times are
 * exact multiples of 10. Handlers run inside driver.step, and may restart, change, stop or even
 * destroy timers there.
 */
#include "platform/core/Timer.h"
#include "platform/testing/HeadlessDriver.h"

#include <gtest/gtest.h>

#include <vector>

using namespace platform;

namespace {
// 10 ms frames make timer arithmetic easy to read.
constexpr double FRAME_MS = 10;
} // namespace

TEST(Timer, FiresAfterItsDelayRepeatsAndCompletes) {
    HeadlessDriver driver(100, 100, FRAME_MS);
    Timer timer(25, 3);
    std::vector<double> fired;
    int completes = 0;
    timer.addEventListener(TimerEvent::TIMER, [&](Event&) { fired.push_back(getTimer()); });
    timer.addEventListener(TimerEvent::TIMER_COMPLETE, [&](Event&) { ++completes; });
    timer.start();
    driver.step(20);
    // The timer is due at 25, 50 and 75 ms, and fires on the first frame at or after each.
    // Counting from the previous firing instead would give 30, 60 and 90.
    EXPECT_EQ(fired, (std::vector<double>{30, 50, 80}));
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(timer.running());
    EXPECT_EQ(timer.currentCount(), 3);
}

TEST(Timer, RestartFromItsOwnHandlersAndDelayChanges) {
    HeadlessDriver driver(100, 100, FRAME_MS);
    Timer timer(20, 1);
    int fires = 0;
    // A one-shot restarted from its completion handler keeps running as a series of one-shots.
    timer.addEventListener(TimerEvent::TIMER_COMPLETE, [&](Event&) {
        ++fires;
        if (fires < 3) {
            // reset clears the count, without which the one allowed firing would already be used
            // up; that is why currentCount ends at 1.
            timer.reset();
            timer.start();
        }
    });
    timer.start();
    driver.step(10);
    EXPECT_EQ(fires, 3);
    EXPECT_EQ(timer.currentCount(), 1);

    Timer repeating(30, 0);
    std::vector<double> at;
    repeating.addEventListener(TimerEvent::TIMER, [&](Event&) {
        at.push_back(getTimer());
        if (at.size() == 1)
            repeating.setDelay(50); // applies from now
        if (at.size() == 3)
            repeating.stop();
    });
    // The clock has already run for the first half of the test, so times are taken relative to
    // this point.
    double start = getTimer();
    repeating.start();
    // The firings come 30, 80 and 130 ms after the start; the remaining frames up to 300 ms would
    // reveal a stop that did not work.
    driver.step(30);
    ASSERT_EQ(at.size(), 3u);
    EXPECT_EQ(at[0] - start, 30);
    EXPECT_EQ(at[1] - at[0], 50);
    EXPECT_EQ(at[2] - at[1], 50);
}

TEST(Timer, DestroyedByAnEarlierHandlerDoesNotFire) {
    HeadlessDriver driver(100, 100, FRAME_MS);
    // Due at the same time, timers fire in the order they were created.
    Timer killer(10, 0);
    auto victim = std::make_unique<Timer>(10, 0);
    int victimFires = 0;
    // The victim is due in this same frame but is gone before its turn. Later firings reset an
    // empty pointer, which does nothing.
    killer.addEventListener(TimerEvent::TIMER, [&](Event&) { victim.reset(); });
    killer.start();
    victim->addEventListener(TimerEvent::TIMER, [&](Event&) { ++victimFires; });
    victim->start();
    driver.step(3);
    EXPECT_EQ(victimFires, 0);
}
