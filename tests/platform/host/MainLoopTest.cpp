#include "platform/core/Log.h"
#include "platform/core/Timer.h"
#include "platform/display/MovieClip.h"
#include "platform/testing/HeadlessDriver.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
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
    double start = getTimer();
    repeating.start();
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
    killer.addEventListener(TimerEvent::TIMER, [&](Event&) { victim.reset(); });
    killer.start();
    victim->addEventListener(TimerEvent::TIMER, [&](Event&) { ++victimFires; });
    victim->start();
    driver.step(3);
    EXPECT_EQ(victimFires, 0);
}

TEST(MainLoop, FrameOrderAndWorkQueuedForALaterFrame) {
    HeadlessDriver driver(100, 100, FRAME_MS);
    std::vector<std::string> log;
    auto tl = std::make_shared<TimelineData>();
    tl->frames.resize(3);
    auto clip = std::make_shared<MovieClip>(tl);
    clip->addEventListener(Event::ENTER_FRAME, [&](Event&) {
        log.push_back("enterFrame@" + std::to_string(clip->currentFrame()));
    });
    Timer timer(5, 1);
    timer.addEventListener(TimerEvent::TIMER, [&](Event&) {
        log.push_back("timer");
        driver.loop().post([&] {
            log.push_back("queued");
            driver.loop().post([&] { log.push_back("queued-next-frame"); });
        });
    });
    timer.start();
    clip->play();
    driver.step(1);
    EXPECT_EQ(log, (std::vector<std::string>{"timer", "queued", "enterFrame@2"}));
    log.clear();
    driver.step(1);
    EXPECT_EQ(log, (std::vector<std::string>{"queued-next-frame", "enterFrame@3"}));
}

TEST(MainLoop, ExceptionsAreLoggedAndTheLoopGoesOn) {
    HeadlessDriver driver(100, 100, FRAME_MS);
    Log::Capture cap;
    int frames = 0;
    auto d = std::make_shared<EventDispatcher>();
    d->addEventListener(Event::ENTER_FRAME, [&](Event&) {
        ++frames;
        throw std::runtime_error("File Not Found: missing.mp3");
    });
    driver.loop().post([] { throw std::runtime_error("queued failure"); });
    driver.step(3);
    EXPECT_EQ(frames, 3);
    EXPECT_EQ(cap.count("File Not Found: missing.mp3"), 3u);
    EXPECT_TRUE(cap.contains("queued failure"));
}

TEST(MainLoop, LifecycleAndExit) {
    HeadlessDriver driver(100, 100, FRAME_MS);
    std::vector<std::string> log;
    auto& app = driver.loop().application();
    app.addEventListener(Event::DEACTIVATE, [&](Event&) { log.push_back("deactivate"); });
    app.addEventListener(Event::ACTIVATE, [&](Event&) { log.push_back("activate"); });
    app.addEventListener(Event::EXITING, [&](Event&) { log.push_back("exiting"); });
    driver.deactivate();
    driver.activate();
    app.exit(3);
    EXPECT_EQ(driver.loop().run(), 3);
    EXPECT_EQ(log, (std::vector<std::string>{"deactivate", "activate", "exiting"}));
}

TEST(MainLoop, CurrentIsTheNewestLiveLoopWhateverOrderTheyEnd) {
    auto first = std::make_unique<HeadlessDriver>();
    auto second = std::make_unique<HeadlessDriver>();
    EXPECT_EQ(MainLoop::current(), &second->loop());
    first.reset();
    EXPECT_EQ(MainLoop::current(), &second->loop());
    second.reset();
    EXPECT_EQ(MainLoop::current(), nullptr);
}
