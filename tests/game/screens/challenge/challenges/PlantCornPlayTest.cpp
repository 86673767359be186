// The library's players through the real host: one who tends four plots and harvests every ripe ear
// while shooing pecking crows and eating gophers; one who does nothing; one who shoos crows before
// they land; the fact found by the dig that leaves one plot empty; a pause with a tool held and copies in
// flight; leaving mid-play. With QUORVALE_SHOTS set to a folder, the tending player leaves a picture of the
// field at 70 s there.

#include "PlantCornTestSupport.h"

#include "game/screens/challenge/ChallengePrompt.h"
#include "platform/display/TextField.h"
#include "platform/host/OffscreenPresenter.h"

#include <set>

#include <cstdlib>

using namespace plant_corn_test;
using game::ChallengeState;
using game::ScreenID;
using game::Voriri;

namespace {

class PlantCornPlay : public PlantCornTest {
protected:
    // While the game is paused: a tap on the eating gopher, on each ripe ear and on each crow that
    // could be shooed, and a press on every tool's icon, each take no effect.
    void tapsAreRefused(const std::string& where) {
        SCOPED_TRACE(where);
        auto& g = current();
        ASSERT_TRUE(g.paused());
        const int ears = Probe::points(g);
        const int crowsShooed = Probe::crowsThwarted(g);
        const int gophersShooed = Probe::gophersThwarted(g);
        std::set<std::size_t> notShooed;
        for (const auto& crow : Probe::crows(g))
            if (crow.state != PlantCornChallenge::CROW_STATE_SHOO)
                notShooed.insert(crow.index);
        int ripe = 0;
        for (std::size_t i = 0; i < Probe::plots(g); ++i)
            for (const auto& ear : plot(i).ears)
                if (ear.inUse && ear.growth >= 1 && !ear.stolen) {
                    tap(ear.global);
                    ++ripe;
                }
        EXPECT_GT(ripe, 0) << "an ear was ripe to tap";
        ASSERT_TRUE(plot(0).gopherEating);
        tap(plot(0).gopherGlobal);
        for (const auto& crow : Probe::crows(g))
            if (crow.state == PlantCornChallenge::CROW_STATE_LAND)
                tap(crow.global);
        for (Tool tool : {Tool::Shovel, Tool::Seed, Tool::Water}) {
            const auto icon = Probe::iconCentre(g, tool);
            driver.pointerDown(icon.x, icon.y);
            EXPECT_FALSE(Probe::holding(g)) << "no tool is taken up";
            driver.pointerUp(icon.x, icon.y);
        }
        EXPECT_EQ(Probe::points(g), ears) << "no ear is harvested";
        EXPECT_EQ(Probe::crowsThwarted(g), crowsShooed);
        EXPECT_EQ(Probe::gophersThwarted(g), gophersShooed) << "the gopher is not shooed";
        EXPECT_TRUE(plot(0).gopherEating) << "and eats on";
        for (const auto& crow : Probe::crows(g)) {
            if (notShooed.count(crow.index)) {
                EXPECT_NE(crow.state, PlantCornChallenge::CROW_STATE_SHOO) << "no crow is shooed";
            }
        }
    }
};

} // namespace

TEST_F(PlantCornPlay, APlayerWhoTendsFourPlotsHarvestsThirtyEarsAndEarnsEveryGoal) {
    playGame();
    auto tender = player(players::Players::PASS);
    GoalWatch watch;
    int earsAtTimeUp = -1;
    int harvest20At = -1, harvest30At = -1;
    bool gotCorn2Before20 = false;
    for (int frame = 0; frame < 60 * 140 && !atResult(); ++frame) {
        auto g = running();
        if (g && earsAtTimeUp < 0 && Voriri::state() == ChallengeState::TIMES_UP)
            earsAtTimeUp = Probe::points(*g);
        if (g && Probe::points(*g) < 20 && user().hasAchievement(PlantCornChallenge::ACHV_CORN2))
            gotCorn2Before20 = true;
        if (g && harvest20At < 0 && Probe::points(*g) >= 20)
            harvest20At = frame;
        if (g && harvest30At < 0 && Probe::points(*g) >= 30)
            harvest30At = frame;
        if (const char* shots = std::getenv("QUORVALE_SHOTS");
            shots && *shots && g && std::abs(Voriri::timeElapsed - 70) < 1.0 / 60) {
            platform::OffscreenPresenter presenter(driver.host());
            presenter.writePng(driver.stage(), std::filesystem::path(shots) / "plantCorn-play.png");
        }
        playFrame(*tender);
        if (auto now = running())
            watch.look(*now);
    }
    ASSERT_TRUE(atResult()) << "the run handed over to its result";
    // Each goal comes exactly with its count: the 20th and 30th ear, the third pecking crow and the
    // third eating gopher shooed, never a frame before.
    EXPECT_TRUE(watch.mistimed.empty()) << ::testing::PrintToString(watch.mistimed);
    EXPECT_GE(watch.peckingCrowsShooed, 3);
    EXPECT_GE(watch.eatingGophersShooed, 3);
    const auto& result = Voriri::challengeResult();
    ASSERT_TRUE(result);
    EXPECT_GE(result->score, 30);
    EXPECT_EQ(result->unit, "Corn");
    EXPECT_TRUE(result->passed);
    EXPECT_FALSE(gotCorn2Before20);
    EXPECT_GE(harvest20At, 0);
    EXPECT_GE(harvest30At, 0);
    for (const char* goal : {PlantCornChallenge::ACHV_CORN2, PlantCornChallenge::ACHV_CORN3,
                             PlantCornChallenge::ACHV_CROWS, PlantCornChallenge::ACHV_GOPHERS})
        EXPECT_TRUE(user().hasAchievement(goal)) << goal;
    EXPECT_TRUE(log.contains("NEW ACHIEVEMENT!: plantCorn_crows"));
    EXPECT_TRUE(log.contains("NEW ACHIEVEMENT!: plantCorn_gophers"));
    EXPECT_GE(earsAtTimeUp, 0);
    EXPECT_GE(result->score, earsAtTimeUp) << "ears picked in the wait after the clock count";
    EXPECT_NE(lastEnd().find("new_achievements: 4"), std::string::npos) << lastEnd();
}

TEST_F(PlantCornPlay, APlayerWhoDoesNothingPassesWithNoCornOnTheNinetyFirstTickAfterTheClock) {
    playGame();
    int ticksInTimesUp = 0;
    double elapsedAtTimeUp = -1;
    std::optional<game::ChallengeResult> resultAt;
    auto idle = player(players::Players::FAIL);
    for (int frame = 0; frame < 60 * 125 && !Voriri::challengeResult(); ++frame) {
        playFrame(*idle);
        if (Voriri::state() == ChallengeState::TIMES_UP) {
            if (ticksInTimesUp++ == 0)
                elapsedAtTimeUp = Voriri::timeElapsed;
        }
    }
    ASSERT_TRUE(Voriri::challengeResult());
    EXPECT_EQ(ticksInTimesUp, 90) << "the 91st tick stores the result and moves on from timesUp";
    EXPECT_NEAR(elapsedAtTimeUp, 121, 1.0 / 30) << "the clock runs its limit and one second more";
    EXPECT_EQ(Voriri::challengeResult()->score, 0);
    EXPECT_EQ(Voriri::challengeResult()->unit, "Corn");
    EXPECT_TRUE(Voriri::challengeResult()->passed);
    ASSERT_TRUE(runToResult());
    for (const char* goal : {PlantCornChallenge::ACHV_CORN2, PlantCornChallenge::ACHV_CORN3,
                             PlantCornChallenge::ACHV_CROWS, PlantCornChallenge::ACHV_GOPHERS})
        EXPECT_FALSE(user().hasAchievement(goal)) << goal;
    EXPECT_FALSE(log.contains("NEW FACT FOUND!"));
}

TEST_F(PlantCornPlay, CrowsShooedBeforeTheyLandSaveTheEarsButCountForNoGoal) {
    playGame();
    auto early = player("early");
    // Crows seen flying in (not yet pecking) at the last look, and those of them shooed since.
    std::set<std::size_t> flyingIn;
    int shooedFlyingIn = 0;
    for (int frame = 0; frame < 60 * 140 && !Voriri::challengeResult(); ++frame) {
        playFrame(*early);
        auto g = running();
        if (!g)
            continue;
        const auto crows = Probe::crows(*g);
        for (const auto& crow : crows)
            if (flyingIn.count(crow.index) && crow.state == PlantCornChallenge::CROW_STATE_SHOO)
                ++shooedFlyingIn;
        flyingIn.clear();
        for (const auto& crow : crows)
            if (crow.state == PlantCornChallenge::CROW_STATE_LAND && crow.label != "peck_loop" &&
                crow.label != "land_end")
                flyingIn.insert(crow.index);
    }
    ASSERT_TRUE(Voriri::challengeResult());
    EXPECT_GT(shooedFlyingIn, 0);
    EXPECT_FALSE(user().hasAchievement(PlantCornChallenge::ACHV_CROWS));
    EXPECT_GE(Voriri::challengeResult()->score, 30) << "no ear was carried off";
}

TEST_F(PlantCornPlay, TheDigThatLeavesOnePlotEmptyPopsTheFactAndATapFindsIt) {
    playGame();
    const std::size_t plots = Probe::plots(current());
    ASSERT_GE(plots, 4u);
    auto finder = player(players::Players::FACT);
    const auto emptyPlots = [&] {
        std::size_t n = 0;
        for (std::size_t i = 0; i < plots; ++i)
            n += plot(i).stage == "empty" ? 1 : 0;
        return n;
    };
    // Dug plot by plot: the fact stays in while two or more are empty.
    ASSERT_TRUE(playUntil(
        *finder, [&] { return Probe::factoidOut(current()) || emptyPlots() < 1; }, 60 * 30));
    ASSERT_TRUE(Probe::factoidOut(current()));
    EXPECT_EQ(emptyPlots(), 1u);
    EXPECT_EQ(plot(plots - 2).stage, "hole_factoid");
    // It stays on its plot until it is tapped.
    int outFor = 0;
    while (Probe::factoidOut(current()) && outFor < 600) {
        playFrame(*finder);
        ++outFor;
    }
    EXPECT_GE(outFor, 40) << "it stays on its plot until it is tapped";
    EXPECT_EQ(plot(plots - 2).stage, "hole");
    EXPECT_FALSE(Probe::factoidOut(current()));
    EXPECT_TRUE(user().hasFact(PlantCornChallenge::ID));
    EXPECT_TRUE(log.contains("NEW FACT FOUND!: plantCorn"));
    // The host's notice strip tells of the find.
    const auto notice = host()->prompt()->view->getChildAs<platform::TextField>("labelText");
    ASSERT_TRUE(notice);
    EXPECT_TRUE(driver.stepUntil(
        [&] {
            return host()->prompt()->view->visible() && notice->text() == game::EraChallenge::NEW_FACT_TEXT;
        },
        120));
    ASSERT_TRUE(playUntil(
        *finder, [&] { return plot(plots - 1).stage == "hole"; }, 240));
    EXPECT_FALSE(Probe::factoidOut(current()));
}

TEST_F(PlantCornPlay, APlayerWhoHoldsTheFactNeverSeesItPopOut) {
    user().addFact(PlantCornChallenge::ID);
    playGame();
    const std::size_t plots = Probe::plots(current());
    for (std::size_t i = 0; i < plots; ++i) {
        ASSERT_TRUE(tend(Tool::Shovel, i, "hole")) << i;
        EXPECT_FALSE(Probe::factoidOut(current()));
    }
}

TEST_F(PlantCornPlay, APauseDropsAHeldToolRefusesInputAndLetsCopiesInFlightAndBitesGoOn) {
    playGame();
    ASSERT_TRUE(plant(0));
    // Grow a plot far enough for a gopher, watering on the way.
    for (int s = 0; s < 30 && plot(0).stage != "adult"; ++s) {
        if (s % 10 == 0)
            drag(Tool::Water, 0);
        stepShooingPests(60);
    }
    // Then until an ear is ripe, crows and gophers shooed as they come; then until a gopher eats,
    // left alone.
    const auto ripeEar = [&] {
        for (const auto& ear : plot(0).ears)
            if (ear.inUse && ear.growth >= 1 && !ear.stolen)
                return true;
        return false;
    };
    for (int s = 0; s < 60 && !ripeEar(); ++s) {
        if (s % 5 == 0)
            drag(Tool::Water, 0);
        stepShooingPests(60);
    }
    ASSERT_TRUE(ripeEar()) << "an ear ripens";
    for (int f = 0; f < 60 * 30 && !plot(0).gopherEating; ++f) {
        const auto crows = Probe::crows(current());
        const auto flying =
            std::find_if(crows.begin(), crows.end(), [](const auto& c) { return c.state == 0; });
        if (flying != crows.end())
            tap(flying->global);
        else
            driver.step();
    }
    ASSERT_TRUE(plot(0).gopherEating) << "a gopher comes";

    // A shovel in flight to plot 1, a seed held.
    drag(Tool::Shovel, 1);
    ASSERT_EQ(Probe::copiesInFlight(current()), 1);
    const auto icon = Probe::iconCentre(current(), Tool::Seed);
    driver.pointerDown(icon.x, icon.y);
    ASSERT_TRUE(Probe::holding(current()));
    const double health = plot(0).health;

    ASSERT_TRUE(driver.tapOn(*host()->pauseButton()->view));
    ASSERT_TRUE(driver.stepUntil([&] { return overlayID() == ScreenID::PAUSE; }, 30));
    EXPECT_FALSE(Probe::holding(current())) << "the held seed is dropped without effect";
    driver.pointerUp(plot(2).origin.x, plot(2).origin.y);
    EXPECT_EQ(plot(2).stage, "empty");
    tapsAreRefused("under the overlay");
    driver.step(120);
    EXPECT_EQ(Probe::copiesInFlight(current()), 0) << "the copy in flight finished under the overlay";
    EXPECT_EQ(plot(1).stage, "hole") << "and dug its plot";
    EXPECT_LT(plot(0).health, health) << "the gopher went on biting";

    // Presses and taps are refused under the overlay and behind the countdown.
    press(game::PlaceholderPause::RESUME);
    EXPECT_TRUE(host()->paused());
    const auto shovel = Probe::iconCentre(current(), Tool::Shovel);
    driver.pointerDown(shovel.x, shovel.y);
    EXPECT_FALSE(Probe::holding(current()));
    driver.pointerMove(plot(2).origin.x, plot(2).origin.y);
    driver.pointerUp(plot(2).origin.x, plot(2).origin.y);
    EXPECT_EQ(plot(2).stage, "empty");
    tapsAreRefused("behind the countdown");
    EXPECT_TRUE(host()->paused()) << "the countdown still runs";
    ASSERT_TRUE(driver.stepUntil([&] { return !host()->paused(); }, 400));
    ASSERT_TRUE(tend(Tool::Shovel, 2, "hole")) << "after the countdown a new press digs";
}

TEST_F(PlantCornPlay, LeavingWithACopyInFlightAndACrowOnAnEarLeavesNothingStepping) {
    playGame();
    ASSERT_TRUE(plant(0));
    for (int s = 0; s < 60 * 60 && Probe::crows(current()).empty(); ++s) {
        if (s % 600 == 0)
            drag(Tool::Water, 0);
        stepShooingPests(1);
    }
    ASSERT_FALSE(Probe::crows(current()).empty()) << "a crow came to an ear";
    drag(Tool::Water, 0);
    ASSERT_GT(Probe::copiesInFlight(current()), 0);
    auto g = running();
    ASSERT_GT(Probe::steppingPlayers(*g), 0u);
    framework::App::state().callScreen(ScreenID::ERA_SELECT);
    driver.step(5);
    EXPECT_TRUE(g->disposed());
    EXPECT_EQ(Probe::steppingPlayers(*g), 0u);
    driver.step(120);
    EXPECT_EQ(Probe::steppingPlayers(*g), 0u);
}
