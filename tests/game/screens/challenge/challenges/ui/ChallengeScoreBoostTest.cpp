/*
 * Flies a score label from one point to another and checks its text, its path and the single
 * COMPLETE event at the end. The label clip sits in the holder while the boost object moves it,
 * and the driver supplies the frames. Starting a second flight takes over the same clip, so the
 * first one must end without an event. Without a clip the flight still runs for its full time.
 */
#include "UIKitTestSupport.h"

#include "game/screens/challenge/challenges/ui/ChallengeScoreBoost.h"

using game::ChallengeScoreBoost;
using platform::MovieClip;
using platform::Point;

namespace {

class ScoreBoost : public uikit_test::UIKitTest {
protected:
    void SetUp() override {
        UIKitTest::SetUp();
        auto lib = uiLib();
        auto view = lib->getChildAs<MovieClip>("challenge_score_boost");
        holder->addChild(view);
        boost = std::make_unique<ChallengeScoreBoost>(view);
        boost->addEventListener(platform::Event::COMPLETE, [this](platform::Event&) { ++completes; });
    }
    std::string text() const { return textOf(*boost->view(), "text/textField"); }

    std::unique_ptr<ChallengeScoreBoost> boost;
    int completes = 0;
};

TEST_F(ScoreBoost, FliesTheLabelInThreeQuartersOfASecondAndLeavesItOnItsLastFrame) {
    const auto& view = boost->view();
    EXPECT_FALSE(log.contains("] missing"));
    EXPECT_FALSE(view->visible());
    EXPECT_FALSE(view->mouseEnabled());
    boost->boostScore(3, Point{100, 500}, Point{600, 80});
    EXPECT_EQ(boost->pointBoost(), 3);
    EXPECT_EQ(text(), "+3");
    EXPECT_TRUE(view->visible());
    EXPECT_DOUBLE_EQ(view->x(), 100);
    EXPECT_DOUBLE_EQ(view->y(), 500);
    // The halfway point in x is (100 + 600) / 2 = 350, the bound checked next.
    driver.step(uikit_test::FLIGHT_FRAMES / 2);
    // Sine ease-in: slow at first, so less than half the way at half the time.
    EXPECT_LT(view->x(), 350);
    // The step count stops one frame short of the end even when the total is odd: 45 frames would
    // split into 22 and 45 - 22 - 1 = 22, leaving one.
    driver.step(uikit_test::FLIGHT_FRAMES - uikit_test::FLIGHT_FRAMES / 2 - 1);
    EXPECT_EQ(completes, 0);
    driver.step();
    EXPECT_EQ(completes, 1);
    EXPECT_NEAR(view->x(), 600, 1e-9);
    EXPECT_NEAR(view->y(), 80, 1e-9);
    driver.step(30);
    EXPECT_TRUE(view->visible());
    EXPECT_EQ(view->currentFrameLabel(), "close");
}

TEST_F(ScoreBoost, ANewFlightTakesTheLabelOverAndCustomTextKeepsThePoints) {
    boost->boostScore(3, Point{100, 500}, Point{600, 80});
    driver.step(20);
    // Custom text replaces only what the label says; the points of the earlier boost stay at 3.
    boost->customBoost("Bonus!", Point{300, 300}, Point{700, 100});
    EXPECT_EQ(boost->pointBoost(), 3);
    EXPECT_EQ(text(), "Bonus!");
    EXPECT_DOUBLE_EQ(boost->view()->x(), 300);
    // The first flight had 20 steps behind it and would end inside this stretch. A count still at
    // zero shows that its event was dropped with it.
    driver.step(uikit_test::FLIGHT_FRAMES - 1);
    EXPECT_EQ(completes, 0);
    driver.step();
    EXPECT_EQ(completes, 1);
    EXPECT_NEAR(boost->view()->x(), 700, 1e-9);
    driver.step(60);
    EXPECT_EQ(completes, 1);
}

TEST_F(ScoreBoost, AMissingLabelIsLoggedAndTheFlightStillEnds) {
    // There is no clip to move here, yet COMPLETE has to arrive on time, or an owner waiting for
    // it would be stuck.
    ChallengeScoreBoost bare(nullptr);
    int done = 0;
    bare.addEventListener(platform::Event::COMPLETE, [&](platform::Event&) { ++done; });
    bare.boostScore(1, Point{0, 0}, Point{10, 10});
    driver.step(uikit_test::FLIGHT_FRAMES);
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(log.contains("[ChallengeScoreBoost] no label clip"));
}

} // namespace
