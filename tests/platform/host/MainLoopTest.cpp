/*
 * Steps the main loop by hand with frames of fixed length and checks the order of work inside a
 * frame, the handling of exceptions, lifecycle events and the exit code, and which loop counts as
 * current. The last two tests use several loops at once, because timers, the queue and the stage
 * are found through the newest live one.
 */
#include "platform/core/Log.h"
#include "platform/core/RunLoop.h"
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

TEST(MainLoop, FrameOrderAndWorkQueuedForALaterFrame) {
    HeadlessDriver driver(100, 100, FRAME_MS);
    std::vector<std::string> log;
    auto tl = std::make_shared<TimelineData>();
    // Three frames let the clip advance to 2 and then 3 without wrapping round.
    tl->frames.resize(3);
    auto clip = std::make_shared<MovieClip>(tl);
    clip->addEventListener(Event::ENTER_FRAME, [&](Event&) {
        log.push_back("enterFrame@" + std::to_string(clip->currentFrame()));
    });
    // Due after 5 ms, half a frame, so it fires within the first 10 ms step, and only once.
    Timer timer(5, 1);
    timer.addEventListener(TimerEvent::TIMER, [&](Event&) {
        log.push_back("timer");
        driver.loop().post([&] {
            log.push_back("queued");
            // Posted while the queue is being worked off, so it has to wait for the next frame.
            // Otherwise work that posts itself again would keep a frame from ever ending.
            driver.loop().post([&] { log.push_back("queued-next-frame"); });
        });
    });
    timer.start();
    clip->play();
    driver.step(1);
    // Timers run first, then queued work, then ENTER_FRAME, by which time the clip has already
    // moved to frame 2.
    EXPECT_EQ(log, (std::vector<std::string>{"timer", "queued", "enterFrame@2"}));
    log.clear();
    driver.step(1);
    EXPECT_EQ(log, (std::vector<std::string>{"queued-next-frame", "enterFrame@3"}));
}

TEST(MainLoop, ExceptionsAreLoggedAndTheLoopGoesOn) {
    HeadlessDriver driver(100, 100, FRAME_MS);
    Log::Capture cap;
    int frames = 0;
    // This dispatcher is on no stage and still hears ENTER_FRAME, once per frame.
    auto d = std::make_shared<EventDispatcher>();
    d->addEventListener(Event::ENTER_FRAME, [&](Event&) {
        ++frames;
        throw std::runtime_error("File Not Found: missing.mp3");
    });
    driver.loop().post([] { throw std::runtime_error("queued failure"); });
    driver.step(3);
    // The listener ran in each of the 3 frames, including the first, where the queued work had
    // thrown as well. One failure neither ends the loop nor removes the listener.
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
    // Exit is requested before run() begins, so run() must still send EXITING and hand back the
    // code 3.
    app.exit(3);
    EXPECT_EQ(driver.loop().run(), 3);
    EXPECT_EQ(log, (std::vector<std::string>{"deactivate", "activate", "exiting"}));
}

TEST(MainLoop, CurrentIsTheNewestLiveLoopWhateverOrderTheyEnd) {
    auto first = std::make_unique<HeadlessDriver>();
    auto second = std::make_unique<HeadlessDriver>();
    EXPECT_EQ(MainLoop::current(), &second->loop());
    // Ending the older loop must not disturb the newer one, which stays current.
    first.reset();
    EXPECT_EQ(MainLoop::current(), &second->loop());
    second.reset();
    EXPECT_EQ(MainLoop::current(), nullptr);
}

TEST(MainLoop, TheLayersBelowSeeTheNewestLoopsClockQueueAndStage) {
    auto first = std::make_unique<HeadlessDriver>(100, 100, FRAME_MS);
    first->step(3);
    auto second = std::make_unique<HeadlessDriver>(200, 100, FRAME_MS);
    EXPECT_EQ(RunLoop::current(), &second->loop());
    EXPECT_EQ(Stage::running(), &second->stage());
    // The first loop's clock stands at 30 ms, but time is read from the newest loop, which has not
    // stepped yet.
    EXPECT_EQ(getTimer(), 0);

    bool ran = false;
    RunLoop::current()->post([&] { ran = true; });
    EXPECT_EQ(second->loop().pendingWork(), 1u);
    second->step();
    EXPECT_TRUE(ran);

    // The newest goes first: the older loop's clock and stage are the running ones again.
    second.reset();
    EXPECT_EQ(RunLoop::current(), &first->loop());
    EXPECT_EQ(Stage::running(), &first->stage());
    // Three steps of 10 ms were taken on this loop, so its clock shows 30 again, unaffected by the
    // step of the other one.
    EXPECT_EQ(getTimer(), 3 * FRAME_MS);
    first.reset();
    EXPECT_EQ(RunLoop::current(), nullptr);
    EXPECT_EQ(Stage::running(), nullptr);
    EXPECT_EQ(getTimer(), 0);
}
