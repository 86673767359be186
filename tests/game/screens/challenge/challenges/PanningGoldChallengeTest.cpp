// The gold panning game's rules and art: the worth of each nugget size, a nugget's reveal and collect,
// the loads of a set, the dip, and the art the game reads.

#include "PanningGoldTestSupport.h"
#include "platform/art/ArtContract.h"
#include "platform/art/ArtPackage.h"
#include "support/TestFiles.h"

#include <numeric>

using namespace gold_test;
using game::GoldNugget;

// checkFile returns a list of gaps, so comparing it with an empty list makes a failing run print
// the gaps themselves along with the file they belong to.
TEST(PanningGoldArt, BothDefinitionsHonourTheContractTheGameChecks) {
    for (const char* definition : {"sd", "hd"}) {
        const auto file = generatedApp() / "assets" / definition / "challenges/PanningGold.art";
        EXPECT_EQ(PanningGoldChallenge::artContract().checkFile(file), std::vector<std::string>{}) << file;
    }
}

// An empty clip has none of the required parts, so the contract has to report each of them as a
// gap. The gaps are joined into one text and searched for each path, which leaves the test
// independent of their order and exact wording.
TEST(PanningGoldArt, TheContractNamesEveryPartTheGameReads) {
    platform::MovieClip empty;
    const auto gaps = PanningGoldChallenge::artContract().check(empty);
    const auto names = [&] {
        std::string all;
        for (const auto& gap : gaps)
            all += gap + "\n";
        return all;
    }();
    for (const char* part : {"scene/pan_contents/nuggets", "scene/pan_water/water", "scene/stream/vignette",
                             "water_meter/button", "water_meter/water", "mega_nugget/rays/rays",
                             "sparkle/sparkle", "nugget_assets/nugget_0", "nugget_assets/nugget_4", "factoid",
                             "stream_particles", "scoreboard_icon"})
        EXPECT_NE(names.find(part), std::string::npos) << part << " in\n" << names;
}

TEST(GoldNugget, OuncesBySize) {
    // Worth does not rise with the size number: size 0 gives 10 ounces, more than sizes 1 to 4 put
    // together with nothing over. A size outside 0 to 4, such as 999 or -1, is worth 0 and does
    // not fail.
    const std::vector<std::pair<int, double>> table{{0, 10}, {1, 1},   {2, 4}, {3, 2},
                                                    {4, 3},  {999, 0}, {-1, 0}};
    for (const auto& [size, ounces] : table)
        EXPECT_EQ(GoldNugget::ouncesOf(size), ounces) << size;
}

TEST(GoldNugget, ANewNuggetIsWholeAndResetHidesIt) {
    auto nugget = std::make_shared<GoldNugget>(std::make_shared<platform::MovieClip>(), 0);
    EXPECT_EQ(nugget->scaleX(), 1);
    EXPECT_EQ(nugget->panCount, 0);
    EXPECT_TRUE(nugget->isMega());
    nugget->reset();
    EXPECT_EQ(nugget->scaleX(), 0);
    EXPECT_FALSE(nugget->visible());
    // After a reset panCount may be any value from 0 up to but not including 100, so the test
    // checks the range and no exact number.
    EXPECT_GE(nugget->panCount, 0);
    EXPECT_LT(nugget->panCount, 100);
}

TEST(GoldNugget, TheCollectAnimationCompletesFourteenStepsLaterAndResetRestoresTheView) {
    auto nugget = std::make_shared<GoldNugget>(std::make_shared<platform::MovieClip>(), 2);
    int completes = 0;
    nugget->addEventListener(platform::Event::COMPLETE, [&](platform::Event&) { ++completes; });
    nugget->collect();
    // Thirteen ticks of one FRAME_TIME each leave the animation one step short: the view is
    // already fading, but COMPLETE has not been sent. The next tick sends it exactly once.
    for (int step = 0; step < 13; ++step)
        nugget->tick(GoldNugget::FRAME_TIME);
    EXPECT_EQ(completes, 0);
    EXPECT_LT(nugget->view->alpha(), 1);
    nugget->tick(GoldNugget::FRAME_TIME);
    EXPECT_EQ(completes, 1);
    nugget->reset();
    EXPECT_EQ(nugget->view->alpha(), 1);
    EXPECT_EQ(nugget->view->scaleX(), 1);
    EXPECT_FALSE(nugget->collecting());
}

TEST_F(PanningGoldTest, ASetDealsTwentySixNuggetsWorthSixtyFiveOuncesRichestLast) {
    playGame();
    for (int set = 1; set <= 2; ++set) {
        const auto& loads = Probe::panDunks(gold());
        // The number of loads grows with the set, 10 in the first and 11 in the second, while the
        // nuggets and their total worth stay the same.
        ASSERT_EQ(loads.size(), static_cast<std::size_t>(9 + set));
        double ounces = 0;
        std::size_t nuggets = 0;
        bool fullSeen = false;
        for (const auto& load : loads) {
            EXPECT_LE(load->nuggets.size(), 5u);
            // A load is marked full exactly when it holds five nuggets, the most that any load may
            // hold.
            EXPECT_EQ(load->full, load->nuggets.size() == 5u);
            // The full loads come last.
            EXPECT_TRUE(!fullSeen || load->full);
            // Once a full load has been seen, a later load that is not full fails the check above,
            // which proves the order in a single pass.
            fullSeen = fullSeen || load->full;
            nuggets += load->nuggets.size();
            for (const auto& n : load->nuggets)
                ounces += n->ounces;
        }
        EXPECT_EQ(nuggets, 26u);
        EXPECT_EQ(ounces, 65);
        // The number of dips is fixed before the loop because the last dip deals a new set, which
        // changes both the loads and the current pan. With 10 loads and the pan at 0, ten dips use
        // up the set and the build count goes from 1 to 2.
        const std::size_t left = loads.size() - Probe::currentPan(gold());
        for (std::size_t i = 0; i < left; ++i)
            Probe::dip(gold());
        EXPECT_EQ(Probe::buildCount(gold()), set + 1);
    }
}

TEST_F(PanningGoldTest, TheFactNuggetShowsInAboutThreeLoadsOfTen) {
    playGame();
    int shown = 0;
    constexpr int DIPS = 400;
    for (int i = 0; i < DIPS; ++i) {
        Probe::dip(gold());
        shown += Probe::factInPan(gold()) ? 1 : 0;
    }
    // With 400 dips the count has to lie strictly between 80 and 160. The fixture seeds
    // platform::Random with a fixed value before each test.
    EXPECT_GT(shown, DIPS * 2 / 10);
    EXPECT_LT(shown, DIPS * 4 / 10);
}

TEST_F(PanningGoldTest, AFullWashRevealsEveryNuggetOfTheLoad) {
    playGame();
    // Dips past loads without nuggets, since the loop at the end would check nothing on an empty
    // one.
    while (Probe::panDunks(gold())[Probe::currentPan(gold())]->nuggets.empty())
        Probe::dip(gold());
    // Writes the full count straight into the game and then steps one frame, in which the game
    // reveals the nuggets. No pointer stroke is involved.
    Probe::setPannedCount(gold(), 100);
    driver.step();
    for (const auto& n : Probe::panDunks(gold())[Probe::currentPan(gold())]->nuggets)
        EXPECT_TRUE(n->pickable);
}
