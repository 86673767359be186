/*
 * Checks how the stopwatch turns milliseconds into text and how it counts across pauses. The
 * driver moves time forward, and the watch takes in the time passed when it is ticked, so a step
 * without a tick leaves the text as it was. Paused time must stay out of the count whether or not
 * the watch is ticked meanwhile. An owner may also set the count directly and go on from there.
 */
#include "UIKitTestSupport.h"

#include "game/screens/challenge/challenges/ui/ChallengeStopwatch.h"

using game::ChallengeStopwatch;
using platform::MovieClip;

namespace {

struct CodeRow {
    std::int32_t ms;
    const char* code;
};

class TimeCodes : public testing::TestWithParam<CodeRow> {};

TEST_P(TimeCodes, WholeMinutesSecondsAndHundredths) {
    // Parts of a hundredth are cut off, not rounded: 83456 ms is 1 minute, 23 seconds and 456 ms,
    // shown as 45 hundredths, and 9 ms still shows as zero. Minutes do not roll over into hours,
    // so 6000000 ms gives "100:00.00".
    EXPECT_EQ(ChallengeStopwatch::formatTime(GetParam().ms), GetParam().code);
}

INSTANTIATE_TEST_SUITE_P(Table, TimeCodes,
                         testing::Values(CodeRow{0, "00:00.00"}, CodeRow{59999, "00:59.99"},
                                         CodeRow{60000, "01:00.00"}, CodeRow{83456, "01:23.45"},
                                         CodeRow{6000000, "100:00.00"}, CodeRow{9, "00:00.00"},
                                         CodeRow{599990, "09:59.99"}));

class Stopwatch : public uikit_test::UIKitTest {
protected:
    void SetUp() override {
        UIKitTest::SetUp();
        watch = std::make_unique<ChallengeStopwatch>(uiLib()->getChildAs<MovieClip>("stopwatch"));
        holder->addChild(watch->view);
    }
    std::string shown() const { return textOf(*watch->view, "textField_1"); }

    std::unique_ptr<ChallengeStopwatch> watch;
};

TEST_F(Stopwatch, StartsAtTheBottomCentreShowingItsInitialText) {
    EXPECT_FALSE(log.contains("] missing"));
    EXPECT_DOUBLE_EQ(watch->view->x(), uikit_test::SCREEN_W / 2);
    EXPECT_DOUBLE_EQ(watch->view->y(), uikit_test::SCREEN_H - 90);
    // The text before the first tick has dots throughout, unlike a formatted time, which has a
    // colon after the minutes.
    EXPECT_EQ(shown(), "00.00.00");
    EXPECT_EQ(textOf(*watch->view, "textField_2"), "00.00.00");
    EXPECT_FALSE(watch->view->mouseEnabled());
    EXPECT_TRUE(watch->view->cacheAsBitmap());
}

TEST_F(Stopwatch, CountsRealTimeAndNeverAPause) {
    watch->start();
    // Sixty frames at sixty a second come to 1000 ms; the tolerance covers rounding of the frame
    // times.
    for (int i = 0; i < 60; ++i) {
        driver.step();
        watch->tick();
    }
    EXPECT_NEAR(watch->time, 1000, 1);
    EXPECT_EQ(shown(), watch->timeCode());
    EXPECT_EQ(textOf(*watch->view, "textField_2"), watch->timeCode());

    // Paused for 5 s, ticked for half of them and not at all for the rest.
    watch->setPaused(true);
    for (int i = 0; i < 150; ++i) {
        driver.step();
        watch->tick();
    }
    driver.step(150);
    EXPECT_NEAR(watch->time, 1000, 1);
    watch->setPaused(false);
    // Half a second more after the pause gives 1000 + 500 = 1500. Any part of the five paused
    // seconds would push the count well past that.
    for (int i = 0; i < 30; ++i) {
        driver.step();
        watch->tick();
    }
    EXPECT_NEAR(watch->time, 1500, 2);
}

TEST_F(Stopwatch, AnOwnerCanSetTheCountAndCountOnFromThere) {
    watch->start();
    driver.step(120);
    watch->setPaused(true);
    // Setting the count during the pause also discards the 120 frames that ran before it; the
    // later readings start from zero.
    watch->time = 0;
    driver.step(30);
    watch->setPaused(false);
    driver.step(1);
    watch->tick();
    watch->setPaused(true);
    EXPECT_EQ(shown(), "00:00.01"); // one frame, some 16 ms
    driver.step(60);
    watch->tick();
    EXPECT_EQ(shown(), "00:00.01");
    watch->setPaused(false);
    // The earlier frame of about 17 ms is kept, and 60 new frames add 1000, which makes 1017. The
    // 60 paused frames in between add nothing.
    driver.step(60);
    watch->tick();
    EXPECT_NEAR(watch->time, 1017, 2);
}

} // namespace
