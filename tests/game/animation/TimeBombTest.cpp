/*
 * Checks a countdown that calls back once after a given number of ticks. The fixture's run() steps
 * the driver and ticks the bomb frame by frame, while the callback made by count() raises a shared
 * counter, from which run() works out the frames the bomb fired on. The tests cover firing,
 * params, fuses that never start, re-arming, and a callback that destroys its own bomb.
 */
#include "game/animation/TimeBomb.h"

#include "platform/testing/HeadlessDriver.h"

#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

using game::TimeBomb;

namespace {

// A bomb ticked once a frame by its owner, as screens do: only while it is active.
class TimeBombTest : public testing::Test {
protected:
    // Frames are numbered from 1 in each call, so a result is relative to that call and not to
    // when the bomb was armed.
    std::vector<int> run(TimeBomb& bomb, int frames) {
        std::vector<int> firedOn;
        for (int frame = 1; frame <= frames; ++frame) {
            const int before = calls;
            driver.step();
            if (bomb.active())
                bomb.tick();
            if (calls != before)
                firedOn.push_back(frame);
        }
        return firedOn;
    }
    TimeBomb::Callback count() {
        return [this](const std::any& params) {
            ++calls;
            received = params;
        };
    }

    platform::HeadlessDriver driver{100, 100};
    // Adds up over every bomb in a test; run() compares it before and after a frame and does not
    // clear it.
    int calls = 0;
    std::any received;
};

TEST_F(TimeBombTest, FiresOnceOnTheTickItsFuseRunsOut) {
    for (int fuse : {1, 3, 30}) {
        TimeBomb bomb(fuse, count());
        EXPECT_TRUE(bomb.active());
        // A fuse of 3 fires on frame 3 of 23; the 20 spare frames would show a second firing.
        EXPECT_EQ(run(bomb, fuse + 20), std::vector<int>{fuse}) << fuse;
        EXPECT_FALSE(bomb.active());
        EXPECT_EQ(bomb.fuse, 0);
        bomb.tick(); // a spent bomb ticked anyway stays quiet
        EXPECT_EQ(bomb.fuse, 0);
    }
    EXPECT_EQ(calls, 3);
    EXPECT_FALSE(received.has_value()); // no params: the callback gets none
}

TEST_F(TimeBombTest, PassesItsParams) {
    TimeBomb bomb(3, count(), std::string("era"));
    run(bomb, 3);
    ASSERT_EQ(calls, 1);
    EXPECT_EQ(std::any_cast<std::string>(received), "era");
}

TEST_F(TimeBombTest, AFuseOfZeroOrLessNeverFires) {
    for (int fuse : {0, -4}) {
        TimeBomb bomb(fuse, count());
        EXPECT_FALSE(bomb.active());
        for (int i = 0; i < 5; ++i)
            bomb.tick();
        // Ticking leaves the fuse as it was given, so -4 does not count further down.
        EXPECT_EQ(bomb.fuse, fuse);
    }
    EXPECT_EQ(calls, 0);
}

TEST_F(TimeBombTest, ResetReArmsTheFullFuseAndDefusingIsSettingItToZero) {
    TimeBomb bomb(4, count());
    // Two ticks leave 2 of 4. Without a full re-arm the next run would report frame 2 instead of
    // 4.
    run(bomb, 2);
    bomb.reset(); // mid-fuse: back to 4
    EXPECT_EQ(run(bomb, 6), std::vector<int>{4});
    bomb.reset(); // spent: armed again
    EXPECT_EQ(run(bomb, 6), std::vector<int>{4});

    bomb.reset();
    run(bomb, 1);
    bomb.fuse = 0; // defused
    EXPECT_EQ(run(bomb, 10), std::vector<int>{});
    EXPECT_EQ(calls, 2);
}

TEST_F(TimeBombTest, ItsCallbackMayDropTheBomb) {
    std::unique_ptr<TimeBomb> bomb;
    bomb = std::make_unique<TimeBomb>(
        2,
        [&](const std::any& params) {
            // Destroys the bomb while its tick() is still running. The next line still reads
            // params, so tick() has to keep the callback and its params alive until the call
            // returns, and use no member afterwards.
            bomb.reset();
            received = params;
        },
        42);
    bomb->tick();
    bomb->tick();
    EXPECT_EQ(bomb, nullptr);
    EXPECT_EQ(std::any_cast<int>(received), 42);
}

} // namespace
