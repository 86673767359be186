// The cornmeal game played through the real challenge host by a scripted player: swipes over the
// cob, drags of the stone in the bowl, and a run left alone until its clock ends.

#include "game/screens/challenge/challenges/GrindTheCornChallenge.h"

#include "../../ChallengeHostSupport.h"
#include "framework/display/BitmapShape.h"
#include "framework/display/Tickline.h"
#include "framework/media/AudioSWF.h"
#include "game/audio/AmbientSound.h"
#include "game/screens/challenge/challenges/grindTheCorn/CornKernal.h"
#include "game/screens/challenge/challenges/grindTheCorn/CornKernalEvent.h"
#include "game/screens/challenge/challenges/grindTheCorn/GrindCornScenePan.h"
#include "game/screens/challenge/challenges/grindTheCorn/GrindTheCornMode.h"
#include "game/screens/challenge/challenges/grindTheCorn/GrindTheCornPayoff.h"
#include "game/screens/challenge/challenges/ui/ChallengeScoreboard.h"
#include "game/screens/challenge/challenges/ui/ChallengeTimer.h"
#include "platform/art/ArtContract.h"
#include "platform/art/ArtPackage.h"
#include "platform/core/Random.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Shape.h"
#include "platform/events/MouseEvent.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <set>

namespace {

using game::GrindTheCornChallenge;
using game::GrindTheCornMode;
using platform::MouseEvent;
namespace fs = std::filesystem;

constexpr const char* ERA = "earlyamerica";
// The clock's 31 s, five bonuses and the end scenes, with room to spare.
constexpr int WHOLE_RUN_FRAMES = 60 * 70;

class GrindTheCornRun : public host_test::ChallengeHostTest {
protected:
    void SetUp() override {
        ChallengeHostTest::SetUp();
        platform::Random::seed(platform::Random::DEFAULT_SEED);
        game::Challenges::registerClass(GrindTheCornChallenge::ID,
                                        [] { return std::make_shared<GrindTheCornChallenge>(); });
    }

    void startGame(bool withArt = true) {
        framework::App::state().callScreen(
            game::ScreenID::ERA_CHALLENGE,
            platform::Value::object({{"challenge", GrindTheCornChallenge::ID}, {"era", ERA}}));
        ASSERT_TRUE(driver.stepUntil([&] { return overlayID() == game::ScreenID::GAME_PANEL; }, 60));
        run = std::dynamic_pointer_cast<GrindTheCornChallenge>(host()->activeChallenge());
        ASSERT_TRUE(run);
        ASSERT_EQ(run->artMissing(), !withArt);
    }
    void startPlaying() {
        startGame();
        press(game::PlaceholderGamePanel::PLAY);
        ASSERT_TRUE(driver.stepUntil([&] { return !host()->paused(); }, 400));
    }

    double scale() const { return framework::App::settings().scale; }
    platform::Point onStage(const platform::DisplayObject& object, platform::Point local = {0, 0}) const {
        return object.localToGlobal(local);
    }
    bool standsOn(const char* label) const {
        auto frame = run->scene()->frameOfLabel(label);
        return run->scene()->currentFrame() == frame && run->mode() == label;
    }

    // Swipes over the kernels still on the cob until none is left there.
    void shearCob() {
        for (int move = 0; move < 400 && run->kernalCount() > 0; ++move) {
            for (const auto& kernal : run->kernals()) {
                if (!kernal->view->mouseEnabled())
                    continue;
                const auto at = onStage(*kernal->hit);
                driver.pointerMove(at.x, at.y);
                break;
            }
        }
        ASSERT_EQ(run->kernalCount(), 0);
    }
    void waitForBowl() {
        ASSERT_TRUE(driver.stepUntil([&] { return standsOn(GrindTheCornMode::GRINDING); }, 300));
        driver.step();
    }
    void waitForCob() {
        ASSERT_TRUE(driver.stepUntil([&] { return standsOn(GrindTheCornMode::SHEARING); }, 120));
    }
    platform::Point pestleCentre() {
        const auto box = run->pestle()->getBounds(&driver.stage());
        return {box.x + box.width / 2, box.y + box.height / 2};
    }
    // Presses the stone and rubs it from end to end, three ticks at each end, until the bowl is done.
    void grindBowl() {
        const int before = run->groundCornCount();
        const auto grab = pestleCentre();
        driver.pointerDown(grab.x, grab.y);
        ASSERT_TRUE(run->drggingPestle());
        const double reach = 70 * scale();
        for (int swing = 0; swing < 200 && run->groundCornCount() == before; ++swing) {
            driver.pointerMove(grab.x + (swing % 2 ? -reach : reach), grab.y);
            driver.step(2);
        }
        driver.pointerUp(grab.x, grab.y);
        ASSERT_EQ(run->groundCornCount(), before + 1);
    }
    void playBowl() {
        shearCob();
        waitForBowl();
        grindBowl();
        waitForCob();
    }
    // Takes the stone and settles it at `offset` game pixels from where it was taken.
    platform::Point holdPestleAt(double offset, platform::Point grab) {
        driver.pointerMove(grab.x + offset * scale(), grab.y);
        driver.step(30);
        return grab;
    }

    game::User& user() { return *framework::App::user(); }

    std::shared_ptr<GrindTheCornChallenge> run;
};

// ---- The art ---------------------------------------------------------------------------------

TEST(GrindTheCornArt, BothDefinitionsHonourTheContractTheGameChecks) {
    for (const char* definition : {"sd", "hd"}) {
        const auto file =
            fs::path(QUORVALE_GENERATED_DIR) / "app/assets" / definition / "challenges/GrindTheCorn.art";
        EXPECT_EQ(GrindTheCornChallenge::artContract().checkFile(file), std::vector<std::string>{}) << file;
    }
}

TEST(GrindTheCornArt, PoolsAndPanAreLargeEnoughToPlay) {
    auto package = platform::ArtPackage::load(fs::path(QUORVALE_GENERATED_DIR) /
                                              "app/assets/sd/challenges/GrindTheCorn.art");
    ASSERT_TRUE(package);
    auto root = package->createRoot();
    auto scene = root->getChildAs<platform::MovieClip>("scene");
    EXPECT_LT(scene->frameOfLabel(GrindTheCornMode::SHEARING),
              scene->frameOfLabel(GrindTheCornMode::GRINDING));
    const auto clipAt = [&](const char* path) {
        return std::dynamic_pointer_cast<platform::MovieClip>(root->findByPath(path));
    };
    EXPECT_GE(clipAt("scene/game/kernals/kernals")->numChildren(), 2u);
    EXPECT_GE(root->getChildAs<platform::MovieClip>("corn_particles")->numChildren(), 1u);
    auto cob = clipAt("scene/cob");
    EXPECT_GE(cob->numChildren(), 2u);
    EXPECT_TRUE(cob->getChildByName("cob"));
    for (const char* looks : {"smoke_particles", "smoke_particles_payoff", "flame_particles"})
        EXPECT_GE(root->getChildAs<platform::MovieClip>(looks)->numChildren(), 1u) << looks;
}

TEST(GrindTheCornArt, EverySoundAndLoopIsThere) {
    const auto audio = fs::path(QUORVALE_GENERATED_DIR) / "app/assets/audio/challenges";
    for (const char* loop : {"Ambience_Desert", "GrindCorn_Theme", "PanGold_PanLoop"}) {
        auto package = platform::ArtPackage::load(audio / (std::string(loop) + ".art"));
        ASSERT_TRUE(package) << loop;
        EXPECT_GE(package->createRoot()->totalFrames(), 3) << loop;
    }
    for (const char* sound : {"GrindCorn_CornPop1.mp3", "GrindCorn_CornPop5.mp3", "GrindCorn_Scrub01.mp3",
                              "GrindCorn_Scrub03.mp3", "GrindCorn_TransitionDown.mp3",
                              "GrindCorn_TransitionUp.mp3", "GrindCorn_Grab.mp3"})
        EXPECT_TRUE(fs::exists(audio / sound)) << sound;
}

// ---- Whole runs ------------------------------------------------------------------------------

TEST_F(GrindTheCornRun, OneBowlPassesWithOneCornCake) {
    startPlaying();
    playBowl();
    EXPECT_EQ(run->score()->points_basic(), 1);
    EXPECT_TRUE(user().hasAchievement(GrindTheCornChallenge::GOAL_1));

    ASSERT_TRUE(runToResult(WHOLE_RUN_FRAMES));
    const auto& result = game::Voriri::challengeResult();
    ASSERT_TRUE(result);
    EXPECT_EQ(result->score, 1);
    EXPECT_EQ(result->unit, GrindTheCornChallenge::UNIT);
    EXPECT_TRUE(result->passed);
    EXPECT_FALSE(result->timeScore);
    EXPECT_EQ(run->payoff()->state(), game::GrindTheCornPayoff::STATE_PASS);
    EXPECT_EQ(run->payoff()->tray()->currentFrame(), game::GrindTheCornPayoff::TRAY_PASS_FRAME);
    EXPECT_FALSE(user().hasAchievement(GrindTheCornChallenge::GOAL_2));
    // A first run records the fact at its end, found or not.
    EXPECT_EQ(overlayID(), game::ScreenID::FACT_DETAILS);
}

TEST_F(GrindTheCornRun, FiveBowlsEarnEveryBowlGoalTestedAfterEachBowl) {
    startPlaying();
    for (int bowl = 1; bowl <= 5; ++bowl) {
        playBowl();
        ASSERT_EQ(run->groundCornCount(), bowl);
        EXPECT_EQ(user().hasAchievement(GrindTheCornChallenge::GOAL_2), bowl >= 3) << bowl;
        EXPECT_EQ(user().hasAchievement(GrindTheCornChallenge::GOAL_3), bowl >= 5) << bowl;
    }
    ASSERT_TRUE(runToResult(WHOLE_RUN_FRAMES));
    EXPECT_EQ(game::Voriri::challengeResult()->score, 5);
    EXPECT_TRUE(game::Voriri::challengeResult()->passed);
    for (const char* goal :
         {GrindTheCornChallenge::GOAL_1, GrindTheCornChallenge::GOAL_2, GrindTheCornChallenge::GOAL_3})
        EXPECT_TRUE(user().hasAchievement(goal)) << goal;
}

TEST_F(GrindTheCornRun, APlayerWhoDoesNothingFailsWithNoCornCakes) {
    startPlaying();
    // The end scene opens on the 121st tick of the end and closes the game 180 ticks later.
    ASSERT_TRUE(driver.stepUntil([&] { return game::Voriri::state() == game::ChallengeState::FAILING; },
                                 WHOLE_RUN_FRAMES));
    EXPECT_TRUE(run->challengeTimer()->timesUp());
    driver.step(119);
    EXPECT_FALSE(run->payoff()->isOpen);
    driver.step(1);
    EXPECT_TRUE(run->payoff()->isOpen);
    EXPECT_EQ(run->payoff()->parent(), run.get());
    EXPECT_EQ(run->numChildren(), 1u);
    ASSERT_TRUE(runToResult(400));

    const auto& result = game::Voriri::challengeResult();
    ASSERT_TRUE(result);
    EXPECT_EQ(result->score, 0);
    EXPECT_EQ(result->unit, "CORN CAKES");
    EXPECT_FALSE(result->passed);
    EXPECT_EQ(run->payoff()->state(), game::GrindTheCornPayoff::STATE_FAIL);
    EXPECT_EQ(run->payoff()->tray()->currentFrame(), game::GrindTheCornPayoff::TRAY_FAIL_FRAME);
    EXPECT_FALSE(user().hasAchievement(GrindTheCornChallenge::GOAL_1));
}

TEST_F(GrindTheCornRun, TheFactIsFoundByTappingTheIconByTheTeepees) {
    startPlaying();
    auto icon = run->scene()->findByPath("teepees_front/factoid");
    ASSERT_TRUE(icon);
    ASSERT_TRUE(driver.tapOn(*icon));
    ASSERT_TRUE(driver.stepUntil([&] { return user().hasFact(GrindTheCornChallenge::ID); }, 60));
    EXPECT_TRUE(game::Voriri::newFactFound);
    ASSERT_TRUE(runToResult(WHOLE_RUN_FRAMES));
    const auto end = tracker->timed().back();
    EXPECT_NE(end.find("found_fact: true"), std::string::npos) << end;
}

// ---- The two modes ---------------------------------------------------------------------------

TEST_F(GrindTheCornRun, TheStoneCanBeTakenOnlyOnceThePanHasReachedTheBowl) {
    startPlaying();
    const auto pestleListeners = [&] { return run->pestle()->listenerCount(MouseEvent::MOUSE_DOWN); };
    EXPECT_EQ(pestleListeners(), 0u);
    shearCob();
    ASSERT_TRUE(driver.stepUntil([&] { return run->mode() == GrindTheCornMode::GRINDING; }, 120));
    // Mid-pan: the stone is on its way and cannot be taken.
    driver.step(5);
    ASSERT_FALSE(standsOn(GrindTheCornMode::GRINDING));
    EXPECT_EQ(pestleListeners(), 0u);
    const auto early = pestleCentre();
    driver.pointerDown(early.x, early.y);
    EXPECT_FALSE(run->drggingPestle());
    driver.pointerUp(early.x, early.y);
    waitForBowl();
    EXPECT_EQ(pestleListeners(), 1u);
    EXPECT_EQ(run->grindCount(), 0);
}

TEST_F(GrindTheCornRun, TheBowlShowsBetweenHalfAndAllButOneOfItsPlacesEachAtItsOwnPlace) {
    // Shuffled with the game's random source: every seed lays out a valid bowl, and they differ.
    std::set<std::vector<std::pair<double, double>>> layouts;
    startPlaying();
    const auto original = run->bowlKernalPositions();
    const auto places = original.size();
    for (std::uint64_t seed : {1u, 2u, 3u}) {
        platform::Random::seed(seed);
        shearCob();
        waitForBowl();
        std::vector<std::pair<double, double>> used;
        for (const auto& kernal : run->activeBowlKernals())
            used.emplace_back(kernal->x(), kernal->y());
        EXPECT_GE(used.size(), places / 2) << seed;
        EXPECT_LE(used.size(), places - 1) << seed;
        EXPECT_EQ(std::set(used.begin(), used.end()).size(), used.size())
            << "a place used twice, seed " << seed;
        for (const auto& [x, y] : used)
            EXPECT_TRUE(std::ranges::any_of(original, [&](auto p) { return p.x == x && p.y == y; }));
        EXPECT_EQ(run->activeBowlKernals().size() + run->bowlKernalPool().size(), places);
        EXPECT_EQ(run->bowlLayer()->numChildren(), used.size());
        // Places are only reordered, never lost or doubled.
        auto now = run->bowlKernalPositions();
        ASSERT_EQ(now.size(), places);
        std::ranges::sort(used);
        layouts.insert(used);
        grindBowl();
        waitForCob();
        EXPECT_TRUE(run->activeBowlKernals().empty());
        EXPECT_EQ(run->bowlKernalPool().size(), places);
    }
    EXPECT_GT(layouts.size(), 1u);
}

TEST_F(GrindTheCornRun, StoneStepsOverTenPixelsAreGrinds) {
    startPlaying();
    shearCob();
    waitForBowl();
    const auto grab = pestleCentre();
    driver.pointerDown(grab.x, grab.y);
    holdPestleAt(-70, grab);
    ASSERT_NEAR(run->pestle()->x(), -60, 0.01);

    // Holding still grinds nothing, and the grind loop fades out.
    const int still = run->grindCount();
    driver.step(60);
    EXPECT_EQ(run->grindCount(), still);
    EXPECT_NEAR(run->grindLoop()->sound()->volume(), 0, 0.01);

    // A jump from one end to the other: steps of 36, 25.2, 17.6 and 12.3 pixels, then smaller.
    holdPestleAt(70, grab);
    EXPECT_EQ(run->grindCount(), still + 4);

    // Let go at the end: the stone springs back in steps of 18 and 12.6.
    driver.pointerUp(grab.x + 70 * scale(), grab.y);
    EXPECT_FALSE(run->drggingPestle());
    driver.step(30);
    EXPECT_EQ(run->grindCount(), still + 6);
    EXPECT_NEAR(run->pestle()->x(), 0, 0.01);
}

TEST_F(GrindTheCornRun, KernelsIgnoreThePointerWhilePausedAndAfterTheEnd) {
    startGame();
    // Under the goals panel the game is paused: nothing is knocked off, and the kernel still listens.
    const auto kernal = run->kernals().front();
    const auto shear = [&] {
        kernal->dispatchEvent(game::CornKernalEvent(game::CornKernalEvent::CORN_SHEARED, kernal));
    };
    const int all = run->kernalCount();
    ASSERT_TRUE(run->paused());
    shear();
    EXPECT_EQ(run->kernalCount(), all);
    EXPECT_EQ(kernal->listenerCount(game::CornKernalEvent::CORN_SHEARED), 1u);

    press(game::PlaceholderGamePanel::PLAY);
    ASSERT_TRUE(driver.stepUntil([&] { return !host()->paused(); }, 400));
    game::Voriri::timeElapsed = game::Voriri::timeLimit() + 1;
    driver.step();
    ASSERT_EQ(game::Voriri::state(), game::ChallengeState::FAILING);
    shear();
    EXPECT_EQ(run->kernalCount(), all);
    EXPECT_TRUE(kernal->view->visible());
    EXPECT_EQ(kernal->listenerCount(game::CornKernalEvent::CORN_SHEARED), 1u);
}

TEST_F(GrindTheCornRun, OnlyAChangeOfSwipeDirectionScrubs) {
    const auto scrubbing = [&] {
        return std::ranges::any_of(GrindTheCornChallenge::SCRUB_IDS,
                                   [&](const char* id) { return run->sound(id)->isPlaying(); });
    };
    // Along the bottom edge, away from the cob. The game's first look at the pointer, while it is
    // built, finds it right of where it started looking: a rightward first move, which scrubs.
    const double y = driver.stage().stageHeight() - 10;
    driver.pointerMove(600, y);
    startGame();
    EXPECT_TRUE(scrubbing()) << "a first move to the right scrubs";
    press(game::PlaceholderGamePanel::PLAY);
    ASSERT_TRUE(driver.stepUntil([&] { return !host()->paused(); }, 400));

    struct Move {
        double x;
        bool scrubs;
    };
    // Put on the scaled stage, the same point lies further left: the last direction seen is leftward.
    for (const Move& move : {Move{640, true}, Move{680, false}, Move{650, true}, Move{620, false},
                             Move{700, true}, Move{690, true}}) {
        driver.step(30);
        ASSERT_FALSE(scrubbing());
        driver.pointerMove(move.x, y);
        EXPECT_EQ(scrubbing(), move.scrubs) << "to " << move.x;
    }
}

TEST_F(GrindTheCornRun, ABowlFinishedAfterTheClockStillCountsButNotInTheResult) {
    startPlaying();
    shearCob();
    waitForBowl();
    const auto grab = pestleCentre();
    driver.pointerDown(grab.x, grab.y);
    // Rub to near the end of the bowl, then wait at one end of the stone's range.
    for (int swing = 0; run->grindCount() < 80; ++swing) {
        driver.pointerMove(grab.x + (swing % 2 ? -70 : 70) * scale(), grab.y);
        driver.step(2);
    }
    holdPestleAt(70, grab);
    // Small moves within the range (1 grind each way) bring the bowl to 98 or 99 grinds.
    while (run->grindCount() < 98) {
        holdPestleAt(20, grab);
        if (run->grindCount() < 98)
            holdPestleAt(70, grab);
    }
    // Where the stone rests decides how many grinds its spring back gives: 2 from the end, 1 from 40.
    if (run->grindCount() == 99)
        holdPestleAt(40, grab);
    else
        holdPestleAt(70, grab);
    ASSERT_GE(run->grindCount(), 98);
    ASSERT_EQ(run->groundCornCount(), 0);

    game::Voriri::timeElapsed = game::Voriri::timeLimit() + 1;
    driver.step();
    // The clock has ended with no bowl: the result is a fail, yet the stone springs back and the
    // bowl is finished, scored and rewarded.
    EXPECT_EQ(game::Voriri::challengeResult()->score, 0);
    EXPECT_FALSE(game::Voriri::challengeResult()->passed);
    EXPECT_FALSE(run->drggingPestle());
    ASSERT_TRUE(driver.stepUntil([&] { return run->groundCornCount() == 1; }, 10));
    EXPECT_EQ(run->mode(), GrindTheCornMode::SHEARING);
    EXPECT_EQ(run->score()->points_basic(), 1);
    EXPECT_TRUE(user().hasAchievement(GrindTheCornChallenge::GOAL_1));
    driver.pointerUp(grab.x, grab.y);
    ASSERT_TRUE(runToResult(WHOLE_RUN_FRAMES));
    EXPECT_EQ(game::Voriri::challengeResult()->score, 0);
    EXPECT_EQ(run->payoff()->state(), game::GrindTheCornPayoff::STATE_FAIL);
}

// ---- Art that breaks the contract ------------------------------------------------------------

// The generated application with the bowl's stone renamed, so the game cannot find it.
class GrindTheCornWithoutStone : public GrindTheCornRun {
protected:
    void SetUp() override {
        GrindTheCornRun::SetUp();
        const auto app = copy.path() / "app";
        fs::copy(appFolder(), app, fs::copy_options::recursive);
        for (const char* definition : {"sd", "hd"}) {
            const auto file = app / "assets" / definition / "challenges/GrindTheCorn.art";
            std::ifstream in(file);
            std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            const std::string from = "\"name\": \"pestle\"";
            const auto at = text.find(from);
            ASSERT_NE(at, std::string::npos);
            text.replace(at, from.size(), "\"name\": \"stone\"");
            std::ofstream(file) << text;
        }
        files.setFolder(platform::FileSystem::Root::Application, app);
    }
    host_test::TempFolder copy;
};

TEST_F(GrindTheCornWithoutStone, SaysWhatIsMissingAndEndsTheRunWithNothingScored) {
    startGame(false);
    EXPECT_EQ(log.count("[GrindTheCornChallenge] missing 'scene/game/pestle'"), 1u);
    // The goals are shown as usual; the run ends as soon as play would begin.
    EXPECT_EQ(game::Voriri::state(), game::ChallengeState::PLAYING);
    press(game::PlaceholderGamePanel::PLAY);
    ASSERT_TRUE(runToResult(400));
    const auto& result = game::Voriri::challengeResult();
    ASSERT_TRUE(result);
    EXPECT_EQ(result->score, 0);
    EXPECT_EQ(result->unit, GrindTheCornChallenge::UNIT);
    EXPECT_FALSE(result->passed);
    EXPECT_EQ(game::Voriri::state(), game::ChallengeState::CLOSING);
    // The clock no longer runs: nothing more happens to the run.
    driver.step(60 * 35);
    EXPECT_EQ(game::Voriri::state(), game::ChallengeState::CLOSING);
    EXPECT_EQ(game::Voriri::challengeResult()->score, 0);
}

// ---- Leaving ---------------------------------------------------------------------------------

TEST_F(GrindTheCornRun, ADragUnderWayWhenTheGameIsDisposedLeavesNothingListening) {
    startPlaying();
    shearCob();
    waitForBowl();
    auto& stage = driver.stage();
    const auto releaseListeners = stage.listenerCount(MouseEvent::MOUSE_UP);
    const auto grab = pestleCentre();
    driver.pointerDown(grab.x, grab.y);
    ASSERT_TRUE(run->drggingPestle());
    ASSERT_EQ(stage.listenerCount(MouseEvent::MOUSE_UP), releaseListeners + 1);

    // The player leaves mid-drag: the host takes the game off the stage, then disposes it.
    framework::App::state().callScreen(game::ScreenID::START);
    ASSERT_TRUE(driver.stepUntil([&] { return !host(); }, 60));
    EXPECT_EQ(game::Voriri::state(), game::ChallengeState::DISPOSED);
    EXPECT_EQ(stage.listenerCount(MouseEvent::MOUSE_UP), releaseListeners);
    EXPECT_EQ(run->pestle()->listenerCount(MouseEvent::MOUSE_DOWN), 0u);
    for (const auto& kernal : run->kernals())
        EXPECT_EQ(kernal->view->listenerCount(MouseEvent::MOUSE_MOVE), 0u);
    // The release arrives after the game is gone and reaches nothing of it.
    driver.pointerUp(grab.x, grab.y);
    driver.step(5);
    EXPECT_TRUE(run->drggingPestle());
}

TEST_F(GrindTheCornRun, PausingMidDragLetsGoOfTheStone) {
    startPlaying();
    shearCob();
    waitForBowl();
    const auto grab = pestleCentre();
    driver.pointerDown(grab.x, grab.y);
    ASSERT_TRUE(run->drggingPestle());
    const auto releaseListeners = driver.stage().listenerCount(MouseEvent::MOUSE_UP);
    host()->setPaused(true);
    EXPECT_FALSE(run->drggingPestle());
    EXPECT_EQ(driver.stage().listenerCount(MouseEvent::MOUSE_UP), releaseListeners - 1);
    host()->setPaused(false);
    driver.pointerUp(grab.x, grab.y);
}

} // namespace
