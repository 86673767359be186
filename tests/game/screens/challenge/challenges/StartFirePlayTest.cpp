/*
 * Plays the fire-starting challenge inside the running app, from the game panel to the overlay
 * after the run. Scripted players or direct pointer moves drive it frame by frame, and Probe and
 * running() give access to the live game. Each test follows the outcome outward: the Voriri state
 * and result first, then the log, the overlay and the stored profile. Waits are bounded by a
 * number of frames, so a run that hangs fails instead of looping for ever. Changes to the app
 * folder or to the user's facts have to be made before the game is opened.
 */
#include "StartFireTestSupport.h"

#include "game/screens/challenge/challenges/ui/ChallengeCountdown.h"
#include "platform/display/Stage.h"
#include "platform/events/MouseEvent.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>

using namespace fire_test;
using game::PlaceholderFactDetails;
using game::PlaceholderGamePanel;
using game::PlaceholderPause;
using game::ScreenID;
using testing::HasSubstr;

namespace {

namespace fs = std::filesystem;

// Mirrors `from` into `to` through symbolic links, writing `content` at `swapped` (a path under `from`)
// instead of linking it.
void mirrorWith(const fs::path& from, const fs::path& to, const fs::path& swapped,
                const std::string& content) {
    // `to` must exist already. Only the folders that lead to `swapped` are made for real; their
    // other entries become links, so the source folder is never written to.
    for (const auto& entry : fs::directory_iterator(from)) {
        const fs::path rel = fs::relative(entry.path(), from);
        const auto target = to / rel.filename();
        // The path from this entry to the swapped file. For swapped file assets/sd/x.art, the
        // entry assets gives sd/x.art and is entered, while a sibling fonts gives
        // ../assets/sd/x.art and is linked whole.
        const auto inside = fs::relative(swapped, entry.path());
        // This comes first because the swapped file is no directory and would otherwise end up as
        // a link to the original. The comparison is by spelling, so `swapped` has to be written as
        // a path that begins with `from`.
        if (entry.path() == swapped)
            std::ofstream(target, std::ios::binary) << content;
        else if (entry.is_directory() && !inside.empty() && *inside.begin() != "..") {
            fs::create_directory(target);
            mirrorWith(entry.path(), target, swapped, content);
        } else
            fs::create_symlink(entry.path(), target);
    }
}

} // namespace

TEST_F(StartFireTest, ArtWithoutItsDrillEndsTheRunThroughTheHostFailedWithNoPoints) {
    const fs::path art = appFolder() / "assets/sd/challenges/StartFire.art";
    std::string text = readWholeFile(art);
    const std::string drill = "\"name\": \"drill\"";
    ASSERT_NE(text.find(drill), std::string::npos);
    text.replace(text.find(drill), drill.size(), "\"name\": \"drill_gone\"");
    host_test::TempFolder folder;
    // The host needs the rest of the app's files to open, so the whole folder is mirrored around
    // the one changed file.
    mirrorWith(appFolder(), folder.path(), art, text);
    files.setFolder(platform::FileSystem::Root::Application, folder.path());

    openGame();
    EXPECT_TRUE(log.contains("[StartFireChallenge] missing 'scene/fire/drill'"));
    press(PlaceholderGamePanel::PLAY);
    // On a failure the log is printed, since it shows how far the run came.
    ASSERT_TRUE(runToResult(400)) << testing::PrintToString(log.lines());
    ASSERT_TRUE(Voriri::challengeResult());
    EXPECT_EQ(Voriri::challengeResult()->score, 0);
    EXPECT_FALSE(Voriri::challengeResult()->passed);
    EXPECT_THAT(lastEnd(), HasSubstr("passed: false, new_achievements: 0"));
}

TEST_F(StartFireTest, APlayerWhoBowsFastLightsTheFireAndEarnsEveryGoal) {
    playGame();
    auto game = running();
    ASSERT_TRUE(game);
    ASSERT_EQ(Voriri::state(), ChallengeState::PLAYING);
    // The watch has to look after each frame, so the looking is done inside the condition that
    // bowUntil() checks.
    PlayWatch ignite(Probe::igniteSound(*game));
    ASSERT_TRUE(bowUntil(
        [&] {
            ignite.look();
            return Voriri::state() != ChallengeState::PLAYING;
        },
        600));
    ignite.look();
    driver.pointerUp(centre().x, centre().y);
    EXPECT_EQ(Voriri::state(), ChallengeState::PASSING);
    EXPECT_EQ(ignite.plays(), 1u);
    const int litAt = Probe::stopwatch(*game).time;
    // Lighting takes 177 fast ticks, about 177 / 60 = 2.95 seconds, so a shorter time would mean
    // heat came too quickly. The upper bound is that of the hardest goal.
    EXPECT_GT(litAt, 2900);
    EXPECT_LE(litAt, 7000);
    for (const char* goal : {"sfc_g1", "sfc_g2", "sfc_g3"})
        EXPECT_TRUE(framework::App::user()->hasAchievement(goal)) << goal;
    EXPECT_TRUE(log.contains("NEW ACHIEVEMENT!: sfc_g3"));

    // Two seconds later the mountains send up their smoke signals.
    PlayWatch movie(Probe::movieSound(*game));
    ASSERT_TRUE(driver.stepUntil(
        [&] {
            movie.look();
            return Probe::payoff(*game)->isOpen;
        },
        150));
    EXPECT_TRUE(Probe::payoff(*game)->passView()->visible());
    EXPECT_EQ(movie.plays(), 1u);
    ASSERT_TRUE(Voriri::challengeResult());
    EXPECT_EQ(Voriri::challengeResult()->score, litAt);
    EXPECT_EQ(Voriri::challengeResult()->unit, "SECONDS");
    EXPECT_TRUE(Voriri::challengeResult()->passed);
    EXPECT_TRUE(Voriri::challengeResult()->timeScore);

    // After the end scene the notices slide out and the fact card of the first run comes up.
    ASSERT_TRUE(runToResult(1500));
    EXPECT_EQ(overlayID(), ScreenID::FACT_DETAILS);
    // The player did not press the icon, so found_fact is false, yet the stored profile holds the
    // fact once its card has come up.
    EXPECT_THAT(lastEnd(), HasSubstr("passed: true, new_achievements: 3, found_fact: false"));
    auto stored = storedProfile();
    for (const char* goal : {"sfc_g1", "sfc_g2", "sfc_g3"})
        EXPECT_TRUE(stored->hasAchievement(goal)) << goal;
    EXPECT_TRUE(stored->hasFact("startFire"));
}

// Three ways to miss: never pressing, pressing without moving, and dragging too slowly to build up
// heat.
enum class Idle { NoPress, HeldStill, SlowDrag };

class StartFireIdleTest : public StartFireTest, public testing::WithParamInterface<Idle> {};

TEST_P(StartFireIdleTest, APlayerWhoBowsTooSlowlyOrNotAtAllFailsWhenTheTimeIsUp) {
    playGame();
    auto game = running();
    ASSERT_TRUE(game);
    auto idle = player(GetParam() == Idle::NoPress     ? players::Players::FAIL
                       : GetParam() == Idle::HeldStill ? "still"
                                                       : "slow");
    int frames = 0;
    // The bound of 840 frames lies above the expected 780, so a clock that never ends the run
    // shows up as a failed check below.
    while (Voriri::state() == ChallengeState::PLAYING && frames < 14 * 60) {
        playFrame(*idle);
        ++frames;
        // Lighting takes more than 150, so staying under 20 on each frame shows that these players
        // never come near it.
        ASSERT_LT(Probe::heat(*game), 20);
    }
    EXPECT_EQ(Voriri::state(), ChallengeState::FAILING);
    // The clock runs out after 13 s of unpaused play.
    EXPECT_NEAR(frames, 13 * 60, 20);
    EXPECT_TRUE(log.contains("TIME UP!"));
    EXPECT_TRUE(Probe::challengeTimer(*game)->timesUp());
    EXPECT_TRUE(Probe::challengeTimer(*game)->timesUpText()->visible());

    ASSERT_TRUE(driver.stepUntil([&] { return Probe::payoff(*game)->isOpen; }, 150));
    EXPECT_TRUE(Probe::payoff(*game)->failView()->visible());
    ASSERT_TRUE(Voriri::challengeResult());
    EXPECT_FALSE(Voriri::challengeResult()->passed);
    EXPECT_EQ(Voriri::challengeResult()->unit, "SECONDS");
    EXPECT_TRUE(Voriri::challengeResult()->timeScore);
    // 13 seconds are 13000 ms; the check allows about six frames less.
    EXPECT_GT(Voriri::challengeResult()->score, 12900);

    ASSERT_TRUE(runToResult(400));
    EXPECT_EQ(overlayID(), ScreenID::FACT_DETAILS);
    EXPECT_THAT(lastEnd(), HasSubstr("passed: false, new_achievements: 0"));
    for (const char* goal : {"sfc_g1", "sfc_g2", "sfc_g3"})
        EXPECT_FALSE(storedProfile()->hasAchievement(goal)) << goal;
}

INSTANTIATE_TEST_SUITE_P(Players, StartFireIdleTest,
                         testing::Values(Idle::NoPress, Idle::HeldStill, Idle::SlowDrag));

TEST_F(StartFireTest, APlayerWhoPressesTheFactIconFindsTheFact) {
    playGame();
    auto game = running();
    ASSERT_TRUE(game);
    // The icon is held here because it leaves the scene when it is found, and its missing parent
    // is checked afterwards.
    const auto icon = Probe::scene(*game)->findAs<platform::MovieClip>("ground/factoid");
    ASSERT_TRUE(icon);
    auto finder = player(players::Players::FACT);
    ASSERT_TRUE(playUntil(
        *finder, [] { return framework::App::user()->hasFact("startFire"); }, 61));
    EXPECT_TRUE(log.contains("NEW FACT FOUND!: startFire"));
    EXPECT_EQ(icon->parent(), nullptr);

    ASSERT_TRUE(runToResult(1500));
    EXPECT_EQ(overlayID(), ScreenID::FACT_DETAILS);
    EXPECT_THAT(lastEnd(), HasSubstr("found_fact: true"));
    EXPECT_TRUE(storedProfile()->hasFact("startFire"));
}

TEST_F(StartFireTest, APlayerWhoHoldsTheFactAlreadyNeverSeesItsIconAndGetsTheScoreboard) {
    // The user must hold the fact before the game is built, which is when the icon is hidden. With
    // no new fact to show, the run ends on the scoreboard.
    framework::App::user()->addFact("startFire", false);
    playGame();
    EXPECT_FALSE(Probe::scene(current())->findAs<platform::MovieClip>("ground/factoid")->visible());
    ASSERT_TRUE(runToResult(1500));
    EXPECT_EQ(overlayMode(), "scoreboard");
}

TEST_F(StartFireTest, PausedUnderTheMenuNothingMovesAndPlayResumesBehindTheCountdown) {
    playGame();
    auto game = running();
    ASSERT_TRUE(game);
    // The condition is never true, so this bows for the full 60 frames: enough for a good amount
    // of heat, about 50, but far from the 150 that lights the fire.
    bowUntil([] { return false; }, 60);
    driver.pointerUp(centre().x, centre().y);
    const double heat = Probe::heat(*game);
    ASSERT_GT(heat, 20);

    framework::App::state().callOverlay(ScreenID::PAUSE);
    // The overlay and the host's pause are both waited for, so the values read next are already
    // standing still.
    ASSERT_TRUE(driver.stepUntil([&] { return overlayID() == ScreenID::PAUSE && host()->paused(); }, 10));
    const int time = Probe::stopwatch(*game).time;
    const double clock = Voriri::timeRemaining;
    // The clock, the stopwatch and the heat stand still under the menu.
    driver.step(120);
    // These compare exactly: one counted frame among the 120 would change them.
    EXPECT_EQ(Probe::stopwatch(*game).time, time);
    EXPECT_EQ(Voriri::timeRemaining, clock);
    EXPECT_EQ(Probe::heat(*game), heat);

    press(PlaceholderPause::RESUME);
    ASSERT_TRUE(host()->countdown()->isStarted());
    // Behind the countdown the game is still paused, and no press reaches it.
    driver.pointerDown(centre().x, centre().y);
    EXPECT_FALSE(Probe::draggingBow(*game));
    driver.pointerUp(centre().x, centre().y);
    // The countdown is still running after 90 frames, and the game stays paused until it ends.
    driver.step(90);
    EXPECT_TRUE(host()->paused());
    EXPECT_EQ(Probe::stopwatch(*game).time, time);
    ASSERT_TRUE(driver.stepUntil([&] { return !host()->paused(); }, 200));

    // Play goes on where it stopped, and the pause is never counted.
    const double resumedAt = driver.nowMs();
    ASSERT_TRUE(bowUntil([] { return Voriri::state() != ChallengeState::PLAYING; }, 600));
    EXPECT_EQ(Voriri::state(), ChallengeState::PASSING);
    // The stopwatch must have grown by just the time since play resumed. The 40 ms allow for about
    // two frames at the edges.
    EXPECT_NEAR(Probe::stopwatch(*game).time - time, driver.nowMs() - resumedAt, 40);
}

TEST_F(StartFireTest, QuittingMidDragDisposesTheGameAndLeavesNothingRegistered) {
    playGame();
    // Only a weak pointer is kept, and lock() is used for one statement at a time, so the test
    // itself never keeps the game alive past the quit.
    std::weak_ptr<StartFireChallenge> game = running();
    auto& stage = driver.stage();
    const std::size_t releases = stage.listenerCount(platform::MouseEvent::MOUSE_UP);
    driver.pointerDown(centre().x, centre().y);
    driver.pointerMove(centre().x + SWING, centre().y);
    ASSERT_TRUE(Probe::draggingBow(*game.lock()));
    EXPECT_EQ(stage.listenerCount(platform::MouseEvent::MOUSE_UP), releases + 1);

    framework::App::state().callOverlay(ScreenID::PAUSE);
    ASSERT_TRUE(driver.stepUntil([&] { return overlayID() == ScreenID::PAUSE; }, 10));
    press(PlaceholderPause::QUIT);
    ASSERT_TRUE(driver.stepUntil(
        [&] { return app->currentScreen() && app->currentScreen()->name() == "EraSelect"; }, 10));
    // Expired means the host let go of the game and no listener still holds it, even though the
    // drag was never ended by a release.
    EXPECT_TRUE(game.expired());
    EXPECT_EQ(stage.listenerCount(platform::MouseEvent::MOUSE_UP), releases);
    EXPECT_EQ(Voriri::dispatch().listenerCount(game::ChallengeEvent::TIMER_COMPLETE), 0u);
    // The held pointer's release reaches no one, and frames go on.
    driver.pointerUp(centre().x + SWING, centre().y);
    driver.step(30);
}
