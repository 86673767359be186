#include "DisplayTestSupport.h"

#include "framework/display/AbstractBuildable.h"
#include "framework/display/BuildList.h"

#include "platform/core/Timer.h"
#include "platform/testing/HeadlessDriver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using namespace framework;
using display_test::clipOf;
using platform::Event;

namespace {

// A part that notes, on the loop clock, when it was told to open.
class TimedPart : public AbstractBuildable {
public:
    using AbstractBuildable::AbstractBuildable;
    void open() override {
        openedAt.push_back(platform::getTimer());
        AbstractBuildable::open();
    }
    std::vector<double> openedAt;
};

// Frames of 1 ms, so every millisecond of a list's timing can be seen; the parts' build-in
// animations are 3 frames long.
class BuildListTest : public ::testing::Test {
protected:
    static constexpr int PART_FRAMES = 3;

    std::shared_ptr<TimedPart> addPart(BuildList& list, int delay = 0) {
        auto part = std::make_shared<TimedPart>(clipOf(PART_FRAMES));
        list.addItem(part, delay);
        parts.push_back(part);
        return part;
    }
    // Notes the clock at each of the list's completions.
    void listen(BuildList& list) {
        list.addEventListener(Event::COMPLETE,
                              [this](Event&) { completedAt.push_back(platform::getTimer()); });
    }
    bool allOpened() const {
        for (const auto& part : parts)
            if (part->view->currentFrame() != PART_FRAMES)
                return false;
        return true;
    }

    platform::HeadlessDriver driver{100, 100, 1.0};
    std::vector<std::shared_ptr<TimedPart>> parts;
    std::vector<double> completedAt;
};

TEST_F(BuildListTest, EachEntryOpensAfterTheDelaysOfThoseBeforeIt) {
    struct Row {
        int buildDelay;
        std::vector<int> delays;
        std::vector<double> opensAt; // ms after open()
    };
    const std::vector<Row> rows{
        {0, {0, 5, 200, 20, 20, 250}, {0, 5, 205, 225, 245, 495}},
        {100, {0, 5, 200}, {100, 105, 305}},
        {0, {30, 0, 0, 10}, {30, 30, 30, 40}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE("build delay " + std::to_string(row.buildDelay));
        parts.clear();
        BuildList list(row.buildDelay);
        for (int delay : row.delays)
            addPart(list, delay);
        const double start = driver.nowMs();
        list.open();
        driver.step(600);
        ASSERT_EQ(parts.size(), row.opensAt.size());
        for (std::size_t i = 0; i < parts.size(); ++i) {
            ASSERT_EQ(parts[i]->openedAt.size(), 1u) << "entry " << i;
            // The first frame after open() is the earliest any timer can fire.
            EXPECT_EQ(parts[i]->openedAt[0] - start, std::max(row.opensAt[i], 1.0)) << "entry " << i;
        }
    }
}

TEST_F(BuildListTest, FramesLongerThanTheDelaysOpenEveryDueEntryWithoutDrift) {
    // At 60 frames per second the 5 ms entry opens in the same frame as the first one, and the
    // later entries still keep their times from open().
    driver.host().setFrameMs(1000.0 / 60.0);
    BuildList list;
    for (int delay : {0, 5, 200, 20, 20, 250})
        addPart(list, delay);
    const double start = driver.nowMs();
    list.open();
    driver.step(40);
    const std::vector<double> due{0, 5, 205, 225, 245, 495};
    const double frame = driver.host().frameMs();
    for (std::size_t i = 0; i < parts.size(); ++i) {
        ASSERT_EQ(parts[i]->openedAt.size(), 1u) << "entry " << i;
        // Never before the first frame after open(), and never a frame later than due.
        const double late = parts[i]->openedAt[0] - start - std::max(due[i], frame);
        EXPECT_GE(late, -1e-9) << "entry " << i;
        EXPECT_LT(late, frame) << "entry " << i;
    }
    EXPECT_EQ(parts[0]->openedAt, parts[1]->openedAt);
}

TEST_F(BuildListTest, WithoutWaitingItCompletesAtTheLastOpeningAndAgainWhenAllHaveOpened) {
    BuildList list;
    for (int delay : {0, 5, 200, 20, 20, 250})
        addPart(list, delay);
    listen(list);
    const double start = driver.nowMs();
    list.open();
    driver.step(494);
    EXPECT_TRUE(completedAt.empty());
    driver.step();
    ASSERT_EQ(completedAt.size(), 1u);
    EXPECT_EQ(completedAt[0] - start, 495);
    EXPECT_FALSE(list.running());
    EXPECT_FALSE(allOpened());

    driver.step(PART_FRAMES + 1);
    ASSERT_EQ(completedAt.size(), 2u);
    EXPECT_TRUE(allOpened());
    EXPECT_EQ(list.finishedCount(), 6);
    driver.step(50);
    EXPECT_EQ(completedAt.size(), 2u);
}

TEST_F(BuildListTest, WaitingItCompletesOncePerOpeningAfterAReset) {
    BuildList list(10, true);
    addPart(list);
    addPart(list, 20);
    listen(list);
    list.open();
    driver.step(100);
    EXPECT_EQ(completedAt.size(), 1u);
    EXPECT_TRUE(allOpened());

    list.reset();
    EXPECT_EQ(list.finishedCount(), 0);
    for (const auto& part : parts)
        EXPECT_EQ(part->view->currentFrame(), 1);
    list.open();
    driver.step(100);
    EXPECT_EQ(completedAt.size(), 2u);

    // Opened again without a reset: the finished count has passed the total, so no "complete".
    list.open();
    driver.step(100);
    EXPECT_EQ(completedAt.size(), 2u);
    EXPECT_EQ(parts[1]->openedAt.size(), 3u);
}

TEST_F(BuildListTest, AnEmptyListCompletesAtItsFirstFireUnlessItWaits) {
    BuildList plain(50);
    listen(plain);
    plain.open();
    driver.step(49);
    EXPECT_TRUE(completedAt.empty());
    driver.step();
    EXPECT_EQ(completedAt.size(), 1u);

    BuildList waiting(0, true);
    listen(waiting);
    waiting.open();
    driver.step(100);
    EXPECT_EQ(completedAt.size(), 1u);
}

TEST_F(BuildListTest, CloseStopsTheRunAndTheDueEntryLeadsTheNextOne) {
    BuildList list;
    auto first = addPart(list);
    auto second = addPart(list, 100);
    auto third = addPart(list, 100);
    list.open();
    driver.step(150);
    EXPECT_EQ(second->openedAt.size(), 1u);
    list.close();
    EXPECT_FALSE(list.running());
    driver.step(300);
    EXPECT_TRUE(third->openedAt.empty());

    // The entry that was due opens at the next run's first fire, ahead of the list's first entry.
    const double restart = driver.nowMs();
    list.open();
    driver.step();
    ASSERT_EQ(third->openedAt.size(), 1u);
    EXPECT_EQ(third->openedAt[0], restart + 1);
    EXPECT_EQ(first->openedAt.size(), 2u);
}

TEST_F(BuildListTest, AListenerMayDropTheListInItsFirstComplete) {
    auto list = std::make_shared<BuildList>();
    addPart(*list);
    addPart(*list, 10);
    int completes = 0;
    list->addEventListener(Event::COMPLETE, [&](Event&) {
        ++completes;
        list.reset();
    });
    list->open();
    driver.step(50);
    EXPECT_EQ(list, nullptr);
    EXPECT_EQ(completes, 1);
    EXPECT_TRUE(allOpened());
}

class AbstractBuildableTest : public ::testing::Test {
protected:
    void SetUp() override {
        part->addEventListener(Event::COMPLETE, [this](Event&) { ++completes; });
    }
    // Steps one frame at a time, noting the clip's frame after each.
    std::vector<int> framesOver(int frames) {
        std::vector<int> seen;
        for (int i = 0; i < frames; ++i) {
            driver.step();
            seen.push_back(part->view->currentFrame());
        }
        return seen;
    }

    platform::HeadlessDriver driver{100, 100};
    std::shared_ptr<AbstractBuildable> part = std::make_shared<AbstractBuildable>(clipOf(4));
    int completes = 0;
};

TEST_F(AbstractBuildableTest, OpensToItsLastFrameAndCompletesOnTheFrameAfter) {
    EXPECT_EQ(part->view->currentFrame(), 1);
    part->open();
    EXPECT_EQ(framesOver(3), (std::vector<int>{2, 3, 4}));
    EXPECT_EQ(completes, 0);
    driver.step();
    EXPECT_EQ(completes, 1);

    // Already at its last frame: "complete" on the next frame.
    part->open();
    driver.step();
    EXPECT_EQ(completes, 2);

    // Later plays of its timeline are not openings.
    part->close(true);
    driver.step(10);
    EXPECT_EQ(part->view->currentFrame(), 1);
    EXPECT_EQ(completes, 2);
}

TEST_F(AbstractBuildableTest, ClosingEndsOrReversesAnOpening) {
    part->open();
    driver.step(2);
    // Animated: the opening still waits, so "complete" comes back at frame 1.
    part->close(true);
    EXPECT_EQ(framesOver(2), (std::vector<int>{2, 1}));
    EXPECT_EQ(completes, 0);
    driver.step();
    EXPECT_EQ(completes, 1);

    // A jump ends the play at once, without "complete".
    part->open();
    driver.step(2);
    part->close();
    EXPECT_EQ(part->view->currentFrame(), 1);
    EXPECT_EQ(framesOver(10), std::vector<int>(10, 1));
    EXPECT_EQ(completes, 1);
}

} // namespace
