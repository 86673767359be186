/*
 * Checks a pointer drag that listens on the whole stage from begin() until end(), the next
 * begin(), or the destruction of the drag or its stage. A headless driver supplies the stage and
 * the pointer input, and listener counts taken before and after show that nothing is left behind.
 */
#include "game/screens/challenge/challenges/utils/StageDrag.h"

#include "platform/display/Stage.h"
#include "platform/events/MouseEvent.h"
#include "platform/testing/HeadlessDriver.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using game::StageDrag;
using platform::MouseEvent;

// Counts just the two event types a drag uses. Tests compare with a count taken beforehand, so
// listeners of other owners do not matter.
std::size_t stageListeners(const platform::Stage& stage) {
    return stage.listenerCount(MouseEvent::MOUSE_MOVE) + stage.listenerCount(MouseEvent::MOUSE_UP);
}

TEST(StageDrag, FollowsThePointerAnywhereUntilItEnds) {
    platform::HeadlessDriver driver(400, 300);
    const auto before = stageListeners(driver.stage());
    int moves = 0;
    int releases = 0;
    StageDrag drag;
    ASSERT_TRUE(drag.begin(
        &driver.stage(), [&](MouseEvent&) { ++moves; }, [&](MouseEvent&) { ++releases; }));
    EXPECT_TRUE(drag.active());
    driver.pointerDown(10, 10);
    driver.pointerMove(390, 290);
    driver.pointerUp(390, 290);
    EXPECT_EQ(moves, 1);
    EXPECT_EQ(releases, 1);

    // A second drag replaces the first; ending it removes what it added.
    drag.begin(
        &driver.stage(), [&](MouseEvent&) { moves += 10; }, nullptr);
    // Two more and not four: the first drag's pair is gone. The missing release callback does not
    // lower the count.
    EXPECT_EQ(stageListeners(driver.stage()), before + 2);
    drag.end();
    driver.pointerMove(5, 5);
    // A live second drag would have made this 11.
    EXPECT_EQ(moves, 1);
    EXPECT_FALSE(drag.active());
    EXPECT_EQ(stageListeners(driver.stage()), before);
}

TEST(StageDrag, EndsWithItsHolderAndMayEndFromItsOwnRelease) {
    platform::HeadlessDriver driver(400, 300);
    const auto before = stageListeners(driver.stage());
    {
        StageDrag drag;
        drag.begin(&driver.stage(), nullptr, nullptr);
    }
    EXPECT_EQ(stageListeners(driver.stage()), before) << "the holder's end takes its listeners";

    StageDrag drag;
    int releases = 0;
    drag.begin(&driver.stage(), nullptr, [&](MouseEvent&) {
        ++releases;
        // Ends the drag from inside the callback it is about to remove, while the stage is still
        // dispatching the event.
        drag.end();
    });
    driver.pointerDown(1, 1);
    driver.pointerUp(1, 1);
    driver.pointerUp(1, 1);
    EXPECT_EQ(releases, 1);
    EXPECT_FALSE(drag.begin(nullptr, nullptr, nullptr)) << "no stage, no drag";
}

TEST(StageDrag, OutlivingItsStageIsHarmless) {
    // Declared outside the block so that it is destroyed after the stage. Both end() and the
    // destructor then run with no stage left.
    StageDrag drag;
    {
        platform::HeadlessDriver driver(100, 100);
        drag.begin(&driver.stage(), nullptr, nullptr);
    }
    EXPECT_FALSE(drag.active());
    drag.end();
}

} // namespace
