// The rules every mini-game keeps, checked over every registered game: its art honours its contract
// at both art sizes, every sound it names is a file of the application, art that breaks the contract
// ends the run cleanly, a paused game takes no press, and a game left mid-drag leaves nothing behind
// on the stage.

#include "support/GameFixture.h"
#include "support/SwappedAppFolder.h"

#include "framework/net/AssetPackage.h"
#include "game/screens/challenge/ChallengeID.h"
#include "game/screens/challenge/ChallengeInfo.h"
#include "game/screens/challenge/challenges/ChallengeClasses.h"
#include "game/screens/challenge/challenges/Challenges.h"
#include "platform/art/ArtContract.h"
#include "platform/art/ArtPackage.h"
#include "platform/events/KeyboardEvent.h"
#include "platform/events/MouseEvent.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using game::Challenges;
using game::ScreenID;
using game::Voriri;

// Called while the suite's parameters are gathered, before any test body has run, so it registers
// the classes itself instead of relying on a fixture. An id in CHALLENGE_LIST with no class behind
// it is passed over and gets no tests.
std::vector<std::string> registeredGames() {
    game::registerChallengeClasses();
    std::vector<std::string> ids;
    for (const char* id : Challenges::CHALLENGE_LIST)
        if (Challenges::hasClass(id))
            ids.emplace_back(id);
    return ids;
}

// What a game declares, read off a fresh instance without playing it.
struct Declared {
    std::string name;
    std::string artPath;
    std::vector<framework::AssetPackage::Item> items;
};

// Runs init() on an instance that has no host and disposes of it at once. The items are copied by
// value, so the result stays usable after the game is gone.
Declared declared(const std::string& id) {
    auto g = Challenges::createChallengeByID(id);
    g->init();
    Declared d{g->logName(), g->artPath(), {}};
    for (const auto& item : g->assetPackage()->items())
        d.items.push_back(*item);
    g->dispose();
    return d;
}

// The stage's own listeners of the kinds a game may add for a drag or a key.
std::vector<std::size_t> stageListeners(const platform::Stage& stage) {
    // The counts keep the order of the type list below, so two results are equal only when the
    // number of listeners agrees for each type.
    std::vector<std::size_t> counts;
    for (const char* type :
         {platform::MouseEvent::MOUSE_DOWN, platform::MouseEvent::MOUSE_MOVE, platform::MouseEvent::MOUSE_UP,
          platform::KeyboardEvent::KEY_DOWN, platform::KeyboardEvent::KEY_UP, platform::Event::ENTER_FRAME})
        counts.push_back(stage.listenerCount(type));
    return counts;
}

class HouseRules : public host_test::ChallengeHostTest, public testing::WithParamInterface<std::string> {
protected:
    const std::string& id() const { return GetParam(); }

    // A failed ASSERT returns from this helper only and the calling test goes on, which is why
    // callers check running() themselves before using the game.
    void playGame() {
        startRun(id());
        press(game::PlaceholderGamePanel::PLAY);
        ASSERT_TRUE(driver.stepUntil([&] { return !host()->paused(); }, 400));
    }
    std::string logText() const {
        std::string all;
        for (const auto& line : log.lines())
            all += line + "\n";
        return all;
    }
    // Null both when there is no host and when the host has no game. The pointer returned shares
    // ownership: a test that stores it keeps the game alive.
    std::shared_ptr<game::AbstractChallenge> running() const {
        auto h = host();
        return h ? h->activeChallenge() : nullptr;
    }
};

TEST_P(HouseRules, TheArtHonoursItsContractAtBothSizes) {
    const Declared d = declared(id());
    ASSERT_FALSE(d.artPath.empty()) << "the game declares its art with addArt";
    // The contract is asked of an instance that has been neither initialised nor played.
    auto g = Challenges::createChallengeByID(id());
    for (const char* size : {"assets/sd/", "assets/hd/"}) {
        const auto file = generatedApp() / (size + d.artPath + ".art");
        EXPECT_THAT(g->contract().checkFile(file), testing::IsEmpty()) << file;
    }
}

TEST_P(HouseRules, EverySoundItNamesIsAFileOfTheApplication) {
    for (const auto& item : declared(id()).items) {
        // rfind with position 0 tries the start of the string alone, so this is a "starts with"
        // check; items from other packs are left out.
        if (item.pack.rfind("assets/audio", 0) != 0)
            continue;
        const auto file = generatedApp() / (item.pack + item.path);
        // A sound may lie under the very name it is declared with, or under that name with ".art"
        // added.
        const bool found = fs::exists(file) || fs::exists(fs::path(file.string() + ".art"));
        EXPECT_TRUE(found) << item.id << ": " << file;
    }
}

TEST_P(HouseRules, ArtThatBreaksTheContractEndsTheRunFailedWithItsLogLine) {
    const Declared d = declared(id());
    const std::string art = std::string(framework::AppSettings::PATH_SD) + d.artPath + ".art";
    // A sound package that loads but holds none of the game's parts.
    SwappedAppFolder swapped(
        appFolder(), {{art, readWholeFile(appFolder() / "assets/audio/challenges/WarDrum_FireLoop.art")}});
    // The folder is switched before startRun, so what the run loads comes from the swapped copy.
    files.setFolder(platform::FileSystem::Root::Application, swapped.path());
    startRun(id());
    press(game::PlaceholderGamePanel::PLAY);
    ASSERT_TRUE(runToResult()) << "the run ends and hands over to its result";
    // The text stops after the opening quote because the first part found missing differs from
    // game to game.
    EXPECT_TRUE(log.contains("[" + d.name + "] missing '")) << logText();
    ASSERT_TRUE(Voriri::challengeResult());
    EXPECT_EQ(Voriri::challengeResult()->score, 0);
    EXPECT_FALSE(Voriri::challengeResult()->passed);
}

TEST_P(HouseRules, APausedGameTakesNoPress) {
    playGame();
    auto g = running();
    ASSERT_TRUE(g);
    int presses = 0;
    const auto listener =
        g->addEventListener(platform::MouseEvent::MOUSE_DOWN, [&](platform::Event&) { ++presses; });
    const double x = driver.stage().stageWidth() / 2;
    const double y = driver.stage().stageHeight() / 2;
    framework::App::state().callOverlay(ScreenID::PAUSE);
    ASSERT_TRUE(driver.stepUntil([&] { return overlayID() == ScreenID::PAUSE; }, 60));
    for (double dx : {-300.0, 0.0, 300.0})
        driver.tapAt(x + dx, y);
    EXPECT_EQ(presses, 0);
    // The listener writes to the local counter by reference, so it has to be off the game before
    // this body returns.
    g->removeEventListener(platform::MouseEvent::MOUSE_DOWN, listener);
}

TEST_P(HouseRules, AGameLeftMidDragLeavesNothingOnTheStage) {
    // The baseline is taken before the game starts, so it holds just the listeners the stage has
    // without it.
    const auto before = stageListeners(driver.stage());
    playGame();
    // A weak pointer, since a shared one held here would keep the game alive and the expiry check
    // below could never pass.
    std::weak_ptr<game::AbstractChallenge> game = running();
    ASSERT_FALSE(game.expired());
    const double x = driver.stage().stageWidth() / 2;
    const double y = driver.stage().stageHeight() / 2;
    driver.pointerDown(x, y);
    for (int i = 1; i <= 10; ++i) {
        driver.pointerMove(x + 10 * i, y + 5 * i);
        driver.step();
    }
    // The pointer is still down at this point, at x + 100 and y + 50, so the screen changes in the
    // middle of the drag.
    framework::App::state().callScreen(ScreenID::ERA_SELECT);
    driver.step(5);
    EXPECT_TRUE(game.expired()) << "nothing holds the game once it is left";
    EXPECT_EQ(stageListeners(driver.stage()), before);
    // Under the sanitizers a listener left behind would be caught calling into the freed game.
    driver.pointerMove(x, y);
    driver.pointerUp(x, y);
    driver.step(2);
}

TEST_P(HouseRules, TheGoalsItGrantsAreItsRecordsOwn) {
    playGame();
    const auto* info = Voriri::currentChallengeInfo();
    ASSERT_TRUE(info);
    EXPECT_EQ(info->id(), id());
    // Random presses over the scene for ten seconds of play.
    std::mt19937 random(7);
    std::uniform_real_distribution<double> across(0, driver.stage().stageWidth());
    std::uniform_real_distribution<double> down(0, driver.stage().stageHeight());
    // A press may bring the game to its end, so the loop also stops once there is no running game.
    // Taps fall on turns 0, 7, 14 and so on up to 595, which makes 86 of them; the fixed seed
    // repeats the same sequence on each run.
    for (int i = 0; i < 600 && running(); ++i) {
        if (i % 7 == 0)
            driver.tapAt(across(random), down(random));
        else
            driver.step();
    }
    EXPECT_FALSE(log.contains("is not one of this challenge's")) << logText();
}

// The id becomes the last part of the test's name, and GoogleTest accepts only letters, digits and
// underscores there and no name twice.
INSTANTIATE_TEST_SUITE_P(EveryGame, HouseRules, testing::ValuesIn(registeredGames()),
                         [](const testing::TestParamInfo<std::string>& info) { return info.param; });

} // namespace
