#include "game/screens/overlay/PanelMotion.h"

#include <gtest/gtest.h>

#include <algorithm>

using framework::BasicTween;
using game::PanelMotion;

namespace {

TEST(PanelMotion, APanelRisesOntoItsPlaceOvershootingOnTheWay) {
    for (double restY : {0.0, 84.0, -120.5}) {
        int arrived = 0;
        BasicTween tween = PanelMotion::rise(restY, [&] { ++arrived; });
        EXPECT_EQ(tween.begin, restY + PanelMotion::YDIST);
        double highest = tween.value(); // y falls as the panel rises
        int steps = 0;
        while (!tween.complete()) {
            highest = std::min(highest, tween.nextFrame());
            ++steps;
        }
        // Shown from its second frame on, it lands on the last of FRAMES.
        EXPECT_EQ(steps, PanelMotion::FRAMES - 1);
        EXPECT_NEAR(tween.value(), restY, 1e-9);
        EXPECT_EQ(arrived, 1);
        EXPECT_LT(highest, restY - 1); // the ease runs past the place and settles back
    }
}

} // namespace
