/*
 * Checks the time bar and its time's-up banner. Each tick passes in the share of time left, and
 * the bar eases towards that share of the screen width, so its width depends on how many calls
 * were made. Time's up is a separate one-way switch that shows the banner and plays its sound
 * once. Both work without art, which is logged.
 */
#include "UIKitTestSupport.h"

#include "game/screens/challenge/challenges/ui/ChallengeTimer.h"

#include <cmath>

using game::ChallengeTimer;
using platform::MovieClip;

namespace {

class TimerBar : public uikit_test::UIKitTest {
protected:
    void SetUp() override {
        UIKitTest::SetUp();
        auto lib = uiLib();
        timer = std::make_shared<ChallengeTimer>(lib->getChildAs<MovieClip>("time_bar_assets"),
                                                 lib->getChildAs<MovieClip>("finish_banner"), 30);
        holder->addChild(timer);
    }
    std::shared_ptr<ChallengeTimer> timer;
};

TEST_F(TimerBar, SpansTheScreenWithItsBannerHiddenInTheMiddle) {
    EXPECT_FALSE(log.contains("] missing"));
    EXPECT_DOUBLE_EQ(timer->totalTime, 30);
    for (const auto& piece : {timer->back(), timer->timeBar(), timer->shadow()}) {
        EXPECT_NEAR(piece->width(), uikit_test::SCREEN_W, 1e-9);
        EXPECT_EQ(piece->parent(), timer.get());
    }
    EXPECT_DOUBLE_EQ(timer->shadow()->y(), ChallengeTimer::SHADOW_Y);
    EXPECT_FALSE(timer->timesUpText()->visible());
    EXPECT_DOUBLE_EQ(timer->timesUpText()->x(), uikit_test::SCREEN_W / 2);
    EXPECT_DOUBLE_EQ(timer->timesUpText()->y(), uikit_test::SCREEN_H / 2);
    EXPECT_EQ(timer->timesUpText()->getChildAs<MovieClip>("text")->currentFrame(), 1);
    // Index 3 puts the banner after the three bar pieces, so it is drawn over them.
    EXPECT_EQ(timer->getChildIndex(timer->timesUpText().get()), 3);
    EXPECT_FALSE(timer->mouseEnabled());
}

TEST_F(TimerBar, EasesAFifthOfTheWayToTheShareLeftOnEveryCall) {
    const double full = uikit_test::SCREEN_W;
    // Each call covers a fifth of the remaining gap. From the full width towards a half, the first
    // takes 0.2 * 0.5 and leaves 0.9; the second takes 0.2 * 0.4 and leaves 0.82.
    timer->tick(0.5);
    EXPECT_NEAR(timer->timeBar()->width(), 0.9 * full, 1e-9);
    timer->tick(0.5);
    EXPECT_NEAR(timer->timeBar()->width(), 0.82 * full, 1e-9);
    for (int n = 3; n <= 8; ++n) {
        timer->tick(0.5);
        // After n calls 0.8 to the power n of the gap is left. For n = 3 that is 0.512, so 0.488
        // of the way is covered and the bar stands at 1 - 0.488 * 0.5 = 0.756 of the full width.
        const double covered = 1 - std::pow(0.8, n);
        EXPECT_NEAR(timer->timeBar()->width(), full - covered * 0.5 * full, 1e-6) << n;
    }
    // The share is not clamped: the clock's extra second runs the bar past the edge.
    for (int i = 0; i < 40; ++i)
        timer->tick(31.0 / 30);
    // After 40 calls almost nothing of the gap is left, so the bar is close to 31 / 30 of the
    // screen width.
    EXPECT_GT(timer->timeBar()->width(), full);
}

TEST_F(TimerBar, TimesUpSoundsAndOpensOnce) {
    timer->setTimesUp(false); // not yet: nothing to announce
    EXPECT_FALSE(timer->timesUpText()->visible());
    EXPECT_FALSE(sfx(game::SFX::CHALLENGE_TIMEUP)->isPlaying());

    timer->setTimesUp(true);
    EXPECT_TRUE(timer->timesUp());
    EXPECT_TRUE(timer->timesUpText()->visible());
    // Keeping the channel of the first play gives the later check something to compare with, as a
    // new play would bring a new channel.
    const auto channel = sfx(game::SFX::CHALLENGE_TIMEUP)->channel();
    ASSERT_TRUE(channel);
    driver.step(10);
    timer->setTimesUp(true);
    // Once set, time's up cannot be taken back: a later false is ignored, and the banner goes on
    // opening.
    timer->setTimesUp(false);
    EXPECT_TRUE(timer->timesUp());
    EXPECT_EQ(sfx(game::SFX::CHALLENGE_TIMEUP)->channel(), channel); // no second play
    driver.step(20);
    EXPECT_EQ(timer->timesUpText()->currentFrameLabel(), "open");
}

TEST_F(TimerBar, MissingArtIsLoggedAndTheBarStillTicks) {
    // Both clips are null, so neither the tick nor the time's-up call has anything to draw on.
    ChallengeTimer bare(nullptr, nullptr, 10);
    bare.tick(0.5);
    bare.setTimesUp(true);
    EXPECT_TRUE(log.contains("[ChallengeTimer] missing clip 'back'"));
    EXPECT_TRUE(log.contains("[ChallengeTimer] no time's-up banner"));
}

} // namespace
