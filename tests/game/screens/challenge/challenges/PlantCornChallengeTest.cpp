// Corn planting's rules and art: the art against its contract, which tool acts on which stage, the
// red highlight and the refused drop, growth and thirst, the copies' limit, the gopher's bites.

#include "PlantCornTestSupport.h"

#include "platform/art/ArtContract.h"
#include "support/TestFiles.h"

using namespace plant_corn_test;

TEST(PlantCornArt, ThePlaceholderArtHonoursTheContractAtBothSizes) {
    // Both sizes are held to the same contract, and an empty list of gaps means the file meets it.
    for (const char* size : {"sd", "hd"}) {
        const auto file = generatedApp() / "assets" / size / "challenges/PlantCorn.art";
        EXPECT_EQ(PlantCornChallenge::artContract().checkFile(file), std::vector<std::string>{}) << size;
    }
}

TEST_F(PlantCornTest, EachToolActsOnlyOnTheStagesItServesAndARefusedDropDoesNothing) {
    playGame();
    struct Case {
        Tool tool;
        std::string stage; // the plot's stage before the drop
        bool acts;
    };
    // Plot 0 walks through its stages; each row drags one tool onto it.
    const std::vector<Case> cases{
        {Tool::Seed, "empty", false},     {Tool::Water, "empty", false},  {Tool::Shovel, "empty", true},
        {Tool::Shovel, "hole", false},    {Tool::Water, "hole", false},   {Tool::Seed, "hole", true},
        {Tool::Shovel, "planted", false}, {Tool::Seed, "planted", false}, {Tool::Water, "planted", true},
        {Tool::Shovel, "sprout", false},  {Tool::Seed, "sprout", false},  {Tool::Water, "sprout", true},
    };
    for (const auto& c : cases) {
        // Also proves the row before: a refused drop that had an effect, or an accepted one that
        // had none, shows up here as the wrong stage.
        ASSERT_EQ(plot(0).stage, c.stage);
        const auto from = Probe::iconCentre(current(), c.tool);
        const auto to = plot(0).origin;
        driver.pointerDown(from.x, from.y);
        driver.pointerMove(to.x, to.y);
        EXPECT_TRUE(plot(0).selected);
        // While the tool is over the plot, the plot is selected either way; red is set only when
        // the drop would be refused.
        EXPECT_EQ(plot(0).red, !c.acts) << c.stage;
        driver.pointerUp(to.x, to.y);
        EXPECT_FALSE(plot(0).selected);
        // An accepted drop leaves its copy in flight, while a refused one starts no flight.
        EXPECT_EQ(Probe::copiesInFlight(current()), c.acts ? 1 : 0) << c.stage;
        // Waits until the copy is gone, so its effect has reached the plot before the next row
        // reads the stage.
        driver.stepUntil([&] { return Probe::copiesShown(current()) == 0; }, 120);
    }
    EXPECT_EQ(plot(0).stage, "sprout");
    EXPECT_NEAR(plot(0).water, 1, 0.01) << "watered a moment ago";
}

TEST_F(PlantCornTest, AReleaseOverNoPlotTakesTheCopyOffWithNoEffect) {
    playGame();
    const auto from = Probe::iconCentre(current(), Tool::Shovel);
    driver.pointerDown(from.x, from.y);
    // This point is away from the plots, so the release has no target and the copy goes at once,
    // without a flight.
    driver.pointerMove(from.x - 40, 40);
    driver.pointerUp(from.x - 40, 40);
    EXPECT_EQ(Probe::copiesShown(current()), 0);
    for (std::size_t i = 0; i < Probe::plots(current()); ++i)
        EXPECT_EQ(plot(i).stage, "empty");
}

TEST_F(PlantCornTest, AThirdPressWhileBothCopiesAreInFlightStartsNothing) {
    playGame();
    drag(Tool::Shovel, 0);
    drag(Tool::Shovel, 1);
    // Two copies are the limit. Unless both are still in flight here, the third press would find a
    // free one and the test would prove nothing.
    ASSERT_EQ(Probe::copiesInFlight(current()), 2);
    const auto from = Probe::iconCentre(current(), Tool::Shovel);
    driver.pointerDown(from.x, from.y);
    // The refused press leaves nothing held and writes a log line, and the two flights already
    // under way still finish on their own plots.
    EXPECT_FALSE(Probe::holding(current()));
    EXPECT_TRUE(log.contains(std::string("[PlantCornChallenge] ") + PlantCornChallenge::LOG_NO_COPY));
    driver.pointerUp(from.x, from.y);
    ASSERT_TRUE(driver.stepUntil([&] { return plot(0).stage == "hole" && plot(1).stage == "hole"; }, 120))
        << "each copy digs its own plot";
}

TEST_F(PlantCornTest, AWateredPlantKeepsItsHealthForTwentySecondsAndThenThirstCostsHealth) {
    playGame();
    ASSERT_TRUE(plant(0));
    EXPECT_DOUBLE_EQ(plot(0).health, 1);
    // At 19 s the water level has not yet dropped below 0, so health is untouched. Six more
    // seconds bring the total to 25 s, about five of them dry, which costs some health but less
    // than a tenth.
    stepShooingPests(60 * 19);
    EXPECT_DOUBLE_EQ(plot(0).health, 1) << "the level is still at or above 0";
    stepShooingPests(60 * 6);
    EXPECT_LT(plot(0).health, 1);
    EXPECT_GT(plot(0).health, 0.9);
}

TEST_F(PlantCornTest, AtFullHealthASproutGrowsUpAndBearsTwoEarsThatRipenInTenSeconds) {
    playGame();
    ASSERT_TRUE(plant(0));
    int frames = 0;
    // Kept watered and rid of gophers, so health stays full.
    auto keepWatered = [&](int n) {
        // The frame count is shared by all calls, so watering falls due at frames 0, 600, 1200 and
        // so on, however the time is split between calls.
        for (int i = 0; i < n; ++i, ++frames) {
            if (frames % (10 * 60) == 0)
                drag(Tool::Water, 0);
            stepShooingPests(1);
        }
    };
    keepWatered(60 * 12);
    EXPECT_EQ(plot(0).stage, "sprout");
    keepWatered(60 * 1);
    EXPECT_EQ(plot(0).stage, "teen") << "growth 0.5 after 12.5 s";
    keepWatered(60 * 13);
    EXPECT_EQ(plot(0).stage, "adult");
    // Steps one frame at a time, for up to 120 frames, to catch the ears close to the moment they
    // are chosen and time their growth from there.
    for (int i = 0; i < 120 && !plot(0).ears[0].inUse; ++i)
        keepWatered(1);
    ASSERT_TRUE(plot(0).ears[0].inUse) << "the ears are chosen once the grown stalk's animation ends";
    ASSERT_TRUE(plot(0).ears[1].inUse);
    const double chosenAt = game::Voriri::timeElapsed;
    // The ear may already have grown a little when it is noticed, so the expected wait covers only
    // the rest: from 0.02, for example, (1 - 0.02) * 10 gives 9.8 s.
    const double grownAt = plot(0).ears[0].growth;
    // The 15 s limit ends the loop if the ear never ripens, and the check below then fails instead
    // of the test hanging.
    while (plot(0).ears[0].growth < 1 && game::Voriri::timeElapsed - chosenAt < 15)
        keepWatered(1);
    EXPECT_NEAR(game::Voriri::timeElapsed - chosenAt, (1 - grownAt) * 10, 0.1) << "a new ear ripens in 10 s";
    tap(plot(0).ears[0].global);
    EXPECT_EQ(Probe::points(current()), 1);
    EXPECT_NEAR(plot(0).ears[0].growth, -1, 0.01) << "a picked ear starts again from -1";
}
