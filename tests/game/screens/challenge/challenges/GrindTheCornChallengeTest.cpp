// The cornmeal game's rules and art: what its package must hold, the two modes (the cob swiped bare,
// the stone rubbed in the bowl), pointer input that comes at the wrong time, art that breaks the
// contract, and a game left mid-drag.

#include "GrindTheCornTestSupport.h"

#include "platform/art/ArtContract.h"
#include "platform/art/ArtPackage.h"
#include "platform/events/MouseEvent.h"
#include "support/TestFiles.h"

#include <algorithm>
#include <set>

using namespace grind_test;
using game::ChallengeState;
using game::Voriri;
using platform::MouseEvent;
namespace fs = std::filesystem;

// ---- The art ---------------------------------------------------------------------------------

TEST(GrindTheCornArt, BothDefinitionsHonourTheContractTheGameChecks) {
    for (const char* definition : {"sd", "hd"}) {
        const auto file = generatedApp() / "assets" / definition / "challenges/GrindTheCorn.art";
        EXPECT_EQ(GrindTheCornChallenge::artContract().checkFile(file), std::vector<std::string>{}) << file;
    }
}

TEST(GrindTheCornArt, PoolsAndPanAreLargeEnoughToPlay) {
    auto package = platform::ArtPackage::load(generatedApp() / "assets/sd/challenges/GrindTheCorn.art");
    ASSERT_TRUE(package);
    auto root = package->createRoot();
    auto scene = root->getChildAs<platform::MovieClip>("scene");
    EXPECT_LT(scene->frameOfLabel(GrindTheCornMode::SHEARING),
              scene->frameOfLabel(GrindTheCornMode::GRINDING));
    const auto clipAt = [&](const char* path) { return root->findAs<platform::MovieClip>(path); };
    EXPECT_GE(clipAt("scene/game/kernals/kernals")->numChildren(), 2u);
    EXPECT_GE(root->getChildAs<platform::MovieClip>("corn_particles")->numChildren(), 1u);
    auto cob = clipAt("scene/cob");
    EXPECT_GE(cob->numChildren(), 2u);
    EXPECT_TRUE(cob->getChildByName("cob"));
    for (const char* looks : {"smoke_particles", "smoke_particles_payoff", "flame_particles"})
        EXPECT_GE(root->getChildAs<platform::MovieClip>(looks)->numChildren(), 1u) << looks;
}

TEST(GrindTheCornArt, EverySoundAndLoopIsThere) {
    const auto audio = generatedApp() / "assets/audio/challenges";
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

TEST_F(GrindTheCornTest, TheGeneratedArtBuildsWithoutAWord) {
    openGame();
    EXPECT_FALSE(corn().artBroken());
    EXPECT_FALSE(log.contains(GrindTheCornChallenge::NAME)) << testing::PrintToString(log.lines());
}

// ---- The two modes ---------------------------------------------------------------------------

TEST_F(GrindTheCornTest, TheStoneCanBeTakenOnlyOnceThePanHasReachedTheBowl) {
    playGame();
    const auto pestleListeners = [&] { return Probe::pestle(corn())->listenerCount(MouseEvent::MOUSE_DOWN); };
    EXPECT_EQ(pestleListeners(), 0u);
    shearCob();
    ASSERT_TRUE(driver.stepUntil([&] { return Probe::mode(corn()) == GrindTheCornMode::GRINDING; }, 120));
    // Mid-pan: the stone is on its way and cannot be taken.
    driver.step(5);
    ASSERT_FALSE(standsOn(GrindTheCornMode::GRINDING));
    EXPECT_EQ(pestleListeners(), 0u);
    const auto early = pestleCentre();
    driver.pointerDown(early.x, early.y);
    EXPECT_FALSE(Probe::drggingPestle(corn()));
    driver.pointerUp(early.x, early.y);
    waitForBowl();
    EXPECT_EQ(pestleListeners(), 1u);
    EXPECT_EQ(Probe::grindCount(corn()), 0);
}

TEST_F(GrindTheCornTest, TheBowlShowsBetweenHalfAndAllButOneOfItsPlacesEachAtItsOwnPlace) {
    // Shuffled with the game's random source: every seed lays out a valid bowl, and they differ.
    std::set<std::vector<std::pair<double, double>>> layouts;
    playGame();
    const auto original = Probe::bowlKernalPositions(corn());
    const auto places = original.size();
    for (std::uint64_t seed : {1u, 2u, 3u}) {
        platform::Random::seed(seed);
        shearCob();
        waitForBowl();
        std::vector<std::pair<double, double>> used;
        for (const auto& kernal : Probe::activeBowlKernals(corn()))
            used.emplace_back(kernal->x(), kernal->y());
        EXPECT_GE(used.size(), places / 2) << seed;
        EXPECT_LE(used.size(), places - 1) << seed;
        EXPECT_EQ(std::set(used.begin(), used.end()).size(), used.size())
            << "a place used twice, seed " << seed;
        for (const auto& [x, y] : used)
            EXPECT_TRUE(std::ranges::any_of(original, [&](auto p) { return p.x == x && p.y == y; }));
        EXPECT_EQ(Probe::activeBowlKernals(corn()).size() + Probe::bowlKernalPool(corn()).size(), places);
        EXPECT_EQ(Probe::bowlLayer(corn())->numChildren(), used.size());
        // Places are only reordered, never lost or doubled.
        auto now = Probe::bowlKernalPositions(corn());
        ASSERT_EQ(now.size(), places);
        std::ranges::sort(used);
        layouts.insert(used);
        grindBowl();
        waitForCob();
        EXPECT_TRUE(Probe::activeBowlKernals(corn()).empty());
        EXPECT_EQ(Probe::bowlKernalPool(corn()).size(), places);
    }
    EXPECT_GT(layouts.size(), 1u);
}

TEST_F(GrindTheCornTest, StoneStepsOverTenPixelsAreGrinds) {
    playGame();
    shearCob();
    waitForBowl();
    takeStone();
    holdPestleAt(-70);
    ASSERT_NEAR(Probe::pestle(corn())->x(), -60, 0.01);

    // Holding still grinds nothing, and the grind loop fades out.
    const int still = Probe::grindCount(corn());
    driver.step(60);
    EXPECT_EQ(Probe::grindCount(corn()), still);
    EXPECT_NEAR(Probe::grindLoop(corn()).sound()->volume(), 0, 0.01);

    // A jump from one end to the other: steps of 36, 25.2, 17.6 and 12.3 pixels, then smaller.
    holdPestleAt(70);
    EXPECT_EQ(Probe::grindCount(corn()), still + 4);

    // Let go at the end: the stone springs back in steps of 18 and 12.6.
    letGo();
    EXPECT_FALSE(Probe::drggingPestle(corn()));
    driver.step(30);
    EXPECT_EQ(Probe::grindCount(corn()), still + 6);
    EXPECT_NEAR(Probe::pestle(corn())->x(), 0, 0.01);
}

TEST_F(GrindTheCornTest, KernelsIgnoreThePointerWhilePausedAndAfterTheEnd) {
    openGame();
    // Under the goals panel the game is paused: nothing is knocked off, and the kernel still listens.
    const auto kernal = Probe::kernals(corn()).front();
    const auto shear = [&] {
        kernal->dispatchEvent(game::CornKernalEvent(game::CornKernalEvent::CORN_SHEARED, kernal));
    };
    const int all = Probe::kernalCount(corn());
    ASSERT_TRUE(corn().paused());
    shear();
    EXPECT_EQ(Probe::kernalCount(corn()), all);
    EXPECT_EQ(kernal->listenerCount(game::CornKernalEvent::CORN_SHEARED), 1u);

    press(game::PlaceholderGamePanel::PLAY);
    ASSERT_TRUE(driver.stepUntil([&] { return !host()->paused(); }, 400));
    Voriri::timeElapsed = Voriri::timeLimit() + 1;
    driver.step();
    ASSERT_EQ(Voriri::state(), ChallengeState::FAILING);
    shear();
    EXPECT_EQ(Probe::kernalCount(corn()), all);
    EXPECT_TRUE(kernal->view->visible());
    EXPECT_EQ(kernal->listenerCount(game::CornKernalEvent::CORN_SHEARED), 1u);
}

TEST_F(GrindTheCornTest, OnlyAChangeOfSwipeDirectionScrubs) {
    const auto scrubbing = [&] { return Probe::scrubbing(corn()); };
    // Along the bottom edge, away from the cob. The game's first look at the pointer, while it is
    // built, finds it right of where it started looking: a rightward first move, which scrubs.
    const double y = driver.stage().stageHeight() - 10;
    driver.pointerMove(600, y);
    openGame();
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

// ---- Art that breaks the contract ------------------------------------------------------------

// The generated application with the bowl's stone renamed, so the game cannot find it.
class GrindTheCornWithoutStone : public GrindTheCornTest {
protected:
    void SetUp() override {
        GrindTheCornTest::SetUp();
        const auto app = copy.path() / "app";
        fs::copy(appFolder(), app, fs::copy_options::recursive);
        for (const char* definition : {"sd", "hd"}) {
            const auto file = app / "assets" / definition / "challenges/GrindTheCorn.art";
            std::string text = readWholeFile(file);
            const std::string from = "\"name\": \"pestle\"";
            const auto at = text.find(from);
            ASSERT_NE(at, std::string::npos);
            text.replace(at, from.size(), "\"name\": \"stone\"");
            std::ofstream(file, std::ios::binary) << text;
        }
        files.setFolder(platform::FileSystem::Root::Application, app);
    }
    host_test::TempFolder copy;
};

TEST_F(GrindTheCornWithoutStone, SaysWhatIsMissingAndEndsTheRunWithNothingScored) {
    openGame();
    ASSERT_TRUE(corn().artBroken());
    EXPECT_EQ(log.count("[GrindTheCornChallenge] missing 'scene/game/pestle'"), 1u);
    // The goals are shown as usual; the run ends as soon as play would begin.
    EXPECT_EQ(Voriri::state(), ChallengeState::PLAYING);
    press(game::PlaceholderGamePanel::PLAY);
    ASSERT_TRUE(runToResult(400));
    const auto& result = Voriri::challengeResult();
    ASSERT_TRUE(result);
    EXPECT_EQ(result->score, 0);
    EXPECT_EQ(result->unit, GrindTheCornChallenge::UNIT);
    EXPECT_FALSE(result->passed);
    EXPECT_EQ(Voriri::state(), ChallengeState::CLOSING);
    // The clock no longer runs: nothing more happens to the run.
    driver.step(60 * 35);
    EXPECT_EQ(Voriri::state(), ChallengeState::CLOSING);
    EXPECT_EQ(Voriri::challengeResult()->score, 0);
}

// ---- Leaving ---------------------------------------------------------------------------------

TEST_F(GrindTheCornTest, ADragUnderWayWhenTheGameIsDisposedLeavesNothingListening) {
    playGame();
    shearCob();
    waitForBowl();
    auto& stage = driver.stage();
    const auto releaseListeners = stage.listenerCount(MouseEvent::MOUSE_UP);
    const auto grab = pestleCentre();
    driver.pointerDown(grab.x, grab.y);
    ASSERT_TRUE(Probe::drggingPestle(corn()));
    ASSERT_EQ(stage.listenerCount(MouseEvent::MOUSE_UP), releaseListeners + 1);
    const auto held = running();

    // The player leaves mid-drag: the host takes the game off the stage, then disposes it.
    framework::App::state().callScreen(game::ScreenID::START);
    ASSERT_TRUE(driver.stepUntil([&] { return !host(); }, 60));
    EXPECT_EQ(Voriri::state(), ChallengeState::DISPOSED);
    EXPECT_EQ(stage.listenerCount(MouseEvent::MOUSE_UP), releaseListeners);
    EXPECT_EQ(Probe::pestle(*held)->listenerCount(MouseEvent::MOUSE_DOWN), 0u);
    for (const auto& kernal : Probe::kernals(*held))
        EXPECT_EQ(kernal->view->listenerCount(MouseEvent::MOUSE_MOVE), 0u);
    // The release arrives after the game is gone and reaches nothing of it.
    driver.pointerUp(grab.x, grab.y);
    driver.step(5);
    EXPECT_TRUE(Probe::drggingPestle(*held));
}

TEST_F(GrindTheCornTest, PausingMidDragLetsGoOfTheStone) {
    playGame();
    shearCob();
    waitForBowl();
    const auto grab = pestleCentre();
    driver.pointerDown(grab.x, grab.y);
    ASSERT_TRUE(Probe::drggingPestle(corn()));
    const auto releaseListeners = driver.stage().listenerCount(MouseEvent::MOUSE_UP);
    host()->setPaused(true);
    EXPECT_FALSE(Probe::drggingPestle(corn()));
    EXPECT_EQ(driver.stage().listenerCount(MouseEvent::MOUSE_UP), releaseListeners - 1);
    host()->setPaused(false);
    driver.pointerUp(grab.x, grab.y);
}
