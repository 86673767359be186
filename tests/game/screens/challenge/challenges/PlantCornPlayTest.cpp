// Scripted players through the real host: one who tends four plots and harvests every ripe ear while
// shooing pecking crows and eating gophers; one who does nothing; the fact found by the dig that
// leaves one plot empty; a pause with a tool held and copies in flight; leaving mid-play. With
// QUORVALE_SHOTS set to a folder, the tending player leaves a picture of the field at 70 s there.

#include "PlantCornTestSupport.h"

#include "platform/host/OffscreenPresenter.h"

#include <cstdlib>

using namespace plant_corn_test;
using game::ChallengeState;
using game::ScreenID;
using game::Voriri;

namespace {

// Adds a player that decides anew on each call from what the field shows. playOne does at most one
// thing, in a fixed order of priority: tend a plot, shoo a crow, then go through the plots picking
// ripe ears and shooing gophers. When nothing is due it steps one frame.
class PlantCornPlay : public PlantCornTest {
protected:
    // One action or one frame of the player; false once the run has handed over to its result.
    bool playOne(Player& p) {
        if (atResult())
            return false;
        auto g = running();
        // Before the game is running, and while it is paused, the player can only let time pass.
        // The frame still counts, so the limit in play is reached even if the game never starts.
        if (!g || host()->paused()) {
            driver.step();
            ++p.frame;
            return true;
        }
        for (std::size_t i = 0; i < p.tended; ++i) {
            const auto view = plot(i);
            Tool tool{};
            bool act = false;
            // A new tool is used only when no copy is on show. The stage changes when a copy
            // lands, so without this check an "empty" plot with a shovel on its way would be dug a
            // second time.
            if (Probe::copiesShown(*g) == 0 && view.stage == "empty") {
                tool = Tool::Shovel, act = true;
            } else if (Probe::copiesShown(*g) == 0 && view.stage == "hole") {
                tool = Tool::Seed, act = true;
            } else if (Probe::copiesShown(*g) == 0 && view.stage == "planted") {
                tool = Tool::Water, act = true;
            } else if ((view.stage == "sprout" || view.stage == "teen" || view.stage == "adult") &&
                       p.frame - p.lastWatered[i] >= p.waterEvery && Probe::copiesShown(*g) == 0) {
                // Growing plants are watered again once waterEvery frames have passed since that
                // plot's last watering.
                tool = Tool::Water, act = true;
            }
            if (act) {
                // The first watering of a planted seed is recorded too, so the sprout that follows
                // waits a full interval before its next one.
                if (tool == Tool::Water)
                    p.lastWatered[i] = p.frame;
                drag(tool, i);
                // Actions are counted as frames as well, three for a drag and two for a tap, so
                // the watering interval and the frame limit include the time spent on them.
                p.frame += 3;
                return true;
            }
        }
        for (const auto& crow : Probe::crows(*g)) {
            // The two conditions exclude each other: a crow in state 0 is either pecking or still
            // early, and one labelled "land_end" is neither, so the player leaves it alone until
            // it pecks.
            const bool pecking = crow.state == 0 && crow.label == "peck_loop";
            const bool early = crow.state == 0 && crow.label != "peck_loop" && crow.label != "land_end";
            if ((p.shooCrows && pecking) || (p.shooEarlyCrows && early)) {
                tap(crow.global);
                ++p.crowTaps;
                p.frame += 2;
                return true;
            }
        }
        // Goes through all plots, not only the tended ones. An ear is picked when it is in use,
        // has reached growth 1 and has not been stolen.
        for (std::size_t i = 0; i < Probe::plots(*g); ++i) {
            const auto view = plot(i);
            for (const auto& ear : view.ears)
                if (ear.inUse && ear.growth >= 1 && !ear.stolen) {
                    tap(ear.global);
                    ++p.earsTapped;
                    p.frame += 2;
                    return true;
                }
            if (p.shooGophers && view.gopherEating) {
                tap(view.gopherGlobal);
                ++p.gopherTaps;
                p.frame += 2;
                return true;
            }
        }
        driver.step();
        ++p.frame;
        return true;
    }
    // The default limit is 8400 frames, or 140 s at 60 frames a second, which leaves room after
    // the clock for the result to come up.
    void play(Player& p, int maxFrames = 60 * 140) {
        while (p.frame < maxFrames && playOne(p)) {
        }
    }
};

} // namespace

TEST_F(PlantCornPlay, APlayerWhoTendsFourPlotsHarvestsThirtyEarsAndEarnsEveryGoal) {
    playGame();
    Player p;
    // The -1 values mean "not reached yet". Each is written once, on the first frame that meets
    // its condition, so later frames do not overwrite it.
    int earsAtTimeUp = -1;
    int harvest20At = -1, harvest30At = -1;
    bool gotCorn2Before20 = false;
    while (p.frame < 60 * 140) {
        auto g = running();
        if (g && earsAtTimeUp < 0 && Voriri::state() == ChallengeState::TIMES_UP)
            earsAtTimeUp = Probe::points(*g);
        // Points and goal are read together before each action, so a goal given with fewer than 20
        // ears is caught even though the final score hides it.
        if (g && Probe::points(*g) < 20 && user().hasAchievement(PlantCornChallenge::ACHV_CORN2))
            gotCorn2Before20 = true;
        if (g && harvest20At < 0 && Probe::points(*g) >= 20)
            harvest20At = p.frame;
        if (g && harvest30At < 0 && Probe::points(*g) >= 30)
            harvest30At = p.frame;
        // Active only when the variable is set and not empty. The elapsed time is matched to
        // within one frame of 70 s because it need not land on exactly 70.
        if (const char* shots = std::getenv("QUORVALE_SHOTS");
            shots && *shots && g && std::abs(Voriri::timeElapsed - 70) < 1.0 / 60) {
            platform::OffscreenPresenter presenter(driver.host());
            presenter.writePng(driver.stage(), std::filesystem::path(shots) / "plantCorn-play.png");
        }
        if (!playOne(p))
            break;
    }
    ASSERT_TRUE(atResult()) << "the run handed over to its result";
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
    // The count in the log has to match the four goals checked above, so none is missing from the
    // report and none is counted twice.
    EXPECT_NE(lastEnd().find("new_achievements: 4"), std::string::npos) << lastEnd();
}

TEST_F(PlantCornPlay, APlayerWhoDoesNothingPassesWithNoCornOnTheNinetyFirstTickAfterTheClock) {
    playGame();
    int ticksInTimesUp = 0;
    double elapsedAtTimeUp = -1;
    std::optional<game::ChallengeResult> resultAt;
    // The loop stops on the tick that stores the result, so the checks below see the state right
    // after it. The limit of 125 s covers the 121 s of clock and the 1.5 s wait.
    for (int frame = 0; frame < 60 * 125 && !Voriri::challengeResult(); ++frame) {
        driver.step();
        if (Voriri::state() == ChallengeState::TIMES_UP) {
            // The old value of the counter is compared, so the elapsed time is taken on the first
            // tick in TIMES_UP only, while each such tick is counted.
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
    // Runs on to the result screen before looking at goals and facts, so one given late, during
    // the close, would also be noticed.
    ASSERT_TRUE(runToResult());
    for (const char* goal : {PlantCornChallenge::ACHV_CORN2, PlantCornChallenge::ACHV_CORN3,
                             PlantCornChallenge::ACHV_CROWS, PlantCornChallenge::ACHV_GOPHERS})
        EXPECT_FALSE(user().hasAchievement(goal)) << goal;
    EXPECT_FALSE(log.contains("NEW FACT FOUND!"));
}

TEST_F(PlantCornPlay, CrowsShooedBeforeTheyLandSaveTheEarsButCountForNoGoal) {
    playGame();
    Player p;
    // With these two flags the player taps crows on their way down and ignores those that peck.
    // The taps protect the ears, but the goal must stay unearned.
    p.shooCrows = false;
    p.shooEarlyCrows = true;
    play(p);
    ASSERT_TRUE(Voriri::challengeResult());
    EXPECT_GT(p.crowTaps, 0);
    EXPECT_FALSE(user().hasAchievement(PlantCornChallenge::ACHV_CROWS));
    EXPECT_GE(Voriri::challengeResult()->score, 30) << "no ear was carried off";
}

TEST_F(PlantCornPlay, TheDigThatLeavesOnePlotEmptyPopsTheFactAndATapFindsIt) {
    playGame();
    const std::size_t plots = Probe::plots(current());
    ASSERT_GE(plots, 4u);
    // Stops with two plots still empty: with four plots it digs 0 and 1, leaving three and then
    // two. Writing i + 2 < plots also avoids a subtraction on an unsigned number.
    for (std::size_t i = 0; i + 2 < plots; ++i) {
        ASSERT_TRUE(tend(Tool::Shovel, i, "hole"));
        EXPECT_FALSE(Probe::factoidOut(current())) << "two or more plots are still empty";
    }
    // This dig leaves a single empty plot, which is what brings the fact out. "hole_factoid" is a
    // passing stage; 40 frames later the plot reads "hole" again, while the fact is still out.
    ASSERT_TRUE(tend(Tool::Shovel, plots - 2, "hole_factoid"));
    ASSERT_TRUE(Probe::factoidOut(current()));
    driver.step(40);
    ASSERT_TRUE(Probe::factoidOut(current())) << "it stays on its plot until it is tapped";
    EXPECT_EQ(plot(plots - 2).stage, "hole");
    tap(Probe::factoidGlobal(current()));
    EXPECT_FALSE(Probe::factoidOut(current()));
    EXPECT_TRUE(user().hasFact(PlantCornChallenge::ID));
    EXPECT_TRUE(log.contains("NEW FACT FOUND!: plantCorn"));
    // The last dig, after the fact was found, gives a plain hole and does not bring the fact out
    // again.
    ASSERT_TRUE(tend(Tool::Shovel, plots - 1, "hole"));
    EXPECT_FALSE(Probe::factoidOut(current()));
}

TEST_F(PlantCornPlay, APlayerWhoHoldsTheFactNeverSeesItPopOut) {
    // The fact is added before play starts, so the game already finds it with the user when the
    // digging begins.
    user().addFact(PlantCornChallenge::ID);
    playGame();
    const std::size_t plots = Probe::plots(current());
    for (std::size_t i = 0; i < plots; ++i) {
        // Every dig has to end in a plain "hole", including the one that leaves a single empty
        // plot and would otherwise bring the fact out.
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
    ASSERT_TRUE(driver.stepUntil([&] { return plot(0).gopherEating; }, 60 * 20)) << "a gopher comes";

    // A shovel in flight to plot 1, a seed held.
    drag(Tool::Shovel, 1);
    // The pause has to meet both cases at once: one copy already dropped and flying, and a second
    // still in the hand. The two are then treated differently.
    ASSERT_EQ(Probe::copiesInFlight(current()), 1);
    const auto icon = Probe::iconCentre(current(), Tool::Seed);
    driver.pointerDown(icon.x, icon.y);
    ASSERT_TRUE(Probe::holding(current()));
    // Health is read while the gopher is eating and before the pause, so a lower value later shows
    // that the biting went on under the overlay.
    const double health = plot(0).health;

    ASSERT_TRUE(driver.tapOn(*host()->pauseButton()->view));
    ASSERT_TRUE(driver.stepUntil([&] { return overlayID() == ScreenID::PAUSE; }, 30));
    EXPECT_FALSE(Probe::holding(current())) << "the held seed is dropped without effect";
    // The pointer is still down from before the pause. Letting go over an empty plot must not
    // plant or dig anything, because the held tool is already gone.
    driver.pointerUp(plot(2).origin.x, plot(2).origin.y);
    EXPECT_EQ(plot(2).stage, "empty");
    driver.step(120);
    EXPECT_EQ(Probe::copiesInFlight(current()), 0) << "the copy in flight finished under the overlay";
    EXPECT_EQ(plot(1).stage, "hole") << "and dug its plot";
    EXPECT_LT(plot(0).health, health) << "the gopher went on biting";

    // Presses and taps are refused under the overlay and behind the countdown.
    press(game::PlaceholderPause::RESUME);
    // Pressing resume does not end the pause at once. The game stays paused through the countdown,
    // and the press, move and release below fall into that time.
    EXPECT_TRUE(host()->paused());
    const auto shovel = Probe::iconCentre(current(), Tool::Shovel);
    driver.pointerDown(shovel.x, shovel.y);
    EXPECT_FALSE(Probe::holding(current()));
    driver.pointerMove(plot(2).origin.x, plot(2).origin.y);
    driver.pointerUp(plot(2).origin.x, plot(2).origin.y);
    EXPECT_EQ(plot(2).stage, "empty");
    ASSERT_TRUE(driver.stepUntil([&] { return !host()->paused(); }, 400));
    ASSERT_TRUE(tend(Tool::Shovel, 2, "hole")) << "after the countdown a new press digs";
}

TEST_F(PlantCornPlay, LeavingWithACopyInFlightAndACrowOnAnEarLeavesNothingStepping) {
    playGame();
    ASSERT_TRUE(plant(0));
    // Steps single frames, 3600 at most, and stops as soon as a crow is listed. The plant is
    // watered every 600 frames on the way so that it can bear ears.
    for (int s = 0; s < 60 * 60 && Probe::crows(current()).empty(); ++s) {
        if (s % 600 == 0)
            drag(Tool::Water, 0);
        stepShooingPests(1);
    }
    ASSERT_FALSE(Probe::crows(current()).empty()) << "a crow came to an ear";
    drag(Tool::Water, 0);
    ASSERT_GT(Probe::copiesInFlight(current()), 0);
    // The game is held in a variable across the change of screen, so its state can still be read
    // after the host has left it.
    auto g = running();
    // Something must be stepping before the screen changes; otherwise the zero expected afterwards
    // would hold without any clean-up.
    ASSERT_GT(Probe::steppingPlayers(*g), 0u);
    framework::App::state().callScreen(ScreenID::ERA_SELECT);
    driver.step(5);
    EXPECT_TRUE(g->disposed());
    EXPECT_EQ(Probe::steppingPlayers(*g), 0u);
    // Two more seconds show that no late event from the flying copy or the crow starts a player
    // again after disposal.
    driver.step(120);
    EXPECT_EQ(Probe::steppingPlayers(*g), 0u);
}
