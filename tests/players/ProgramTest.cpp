// The desktop program with a scripted player: a headless run of a challenge from its goals panel to
// its scoreboard stores what a passing run scored and nothing for a failed one; a player name the
// challenge does not have is refused.

#include "framework/util/storage/FileStorage.h"
#include "game/screens/challenge/challenges/StartFireChallenge.h"
#include "game/screens/challenge/challenges/WarDrumChallenge.h"
#include "game/screens/gamepanel/BestScore.h"
#include "game/user/User.h"
#include "platform/fs/FileSystem.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

namespace fs = std::filesystem;

namespace {

// A status of -1 means that the program didn't exit normally, for example because a signal ended
// it.
struct Outcome {
    int status = -1;
    std::string output;
};

// GoogleTest makes a new fixture for each test, so every run starts with its own folder and a best
// score can't carry over from another test.
class ProgramTest : public testing::Test {
protected:
    // Runs the game program with `arguments` on this test's storage folder.
    Outcome run(const std::string& arguments) {
        const fs::path out = folder.path() / "output.txt";
        // The dummy audio driver removes the need for a sound device. Paths are quoted for the
        // shell here, but `arguments` goes in as it is, so callers quote their own paths. The
        // error stream is sent to the same file, which lets tests look for refusals and results in
        // one string.
        const std::string command = "SDL_AUDIODRIVER=dummy '" +
                                    (fs::path(QUORVALE_BINARY_DIR) / "quorvale").string() + "' --storage '" +
                                    storage().string() + "' " + arguments + " > '" + out.string() + "' 2>&1";
        const int raw = std::system(command.c_str());
        std::ifstream in(out);
        // system() has waited for the program, so the file is complete. WEXITSTATUS has a meaning
        // only after a normal exit, hence the test before it.
        Outcome o{WIFEXITED(raw) ? WEXITSTATUS(raw) : -1,
                  std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>())};
        return o;
    }
    fs::path storage() const { return folder.path() / "storage"; }
    fs::path shot() const { return folder.path() / "shot.png"; }

    // The best score the player's records hold for a challenge, if any.
    std::optional<double> storedBest(const std::string& challenge) {
        // Opens the storage folder the program was given and reads it through the game's own
        // classes, so the test doesn't depend on the file format.
        platform::FileSystem files(fs::path(QUORVALE_GENERATED_DIR) / "app", storage());
        game::User user(std::make_shared<framework::FileStorage>());
        const auto record = user.loadChallengeData(challenge);
        if (!record.isObject() || !record.has(game::BestScore::FIELD))
            return std::nullopt;
        return game::BestScore::read(record.get(game::BestScore::FIELD));
    }

    TempFolder folder;
};

} // namespace

TEST_F(ProgramTest, APassingPlayerPlaysAChallengeHeadlessToItsScoreboardAndItsBestIsStored) {
    const auto o = run("--headless --challenge warDrum --player pass --frames 4500 --screenshot '" +
                       shot().string() + "'");
    ASSERT_EQ(o.status, 0) << o.output;
    EXPECT_NE(o.output.find("CHALLENGE COMPLETE: 324 Points passed"), std::string::npos) << o.output;
    EXPECT_TRUE(fs::exists(shot()));
    // An empty optional is unequal to any number, so a missing record fails here too.
    EXPECT_EQ(storedBest(game::WarDrumChallenge::ID), 324);
}

// At 60 frames a second, 1200 frames are the twenty seconds of the name.
TEST_F(ProgramTest, APassingPlayerLightsTheFireInTwentySecondsOfFramesAndItsBestIsStored) {
    const auto o = run("--headless --challenge startFire --player pass --frames 1200 --screenshot '" +
                       shot().string() + "'");
    ASSERT_EQ(o.status, 0) << o.output;
    EXPECT_NE(o.output.find("PASSED: true"), std::string::npos) << o.output;
    EXPECT_TRUE(fs::exists(shot()));
    const auto best = storedBest(game::StartFireChallenge::ID);
    // Must stop the test when nothing was stored, because the next line dereferences the value.
    ASSERT_TRUE(best);
    EXPECT_GT(*best, 0);
}

TEST_F(ProgramTest, AFailingPlayerReachesTheScoreboardOfAFailedRunAndNoBestIsStored) {
    const auto o = run("--headless --challenge startFire --player fail --frames 2400");
    ASSERT_EQ(o.status, 0) << o.output;
    // A run that never got to its scoreboard would store no best either, so this line is what
    // proves that it finished and failed.
    EXPECT_NE(o.output.find("PASSED: false"), std::string::npos) << "the scoreboard came up\n" << o.output;
    EXPECT_FALSE(storedBest(game::StartFireChallenge::ID));
}

TEST_F(ProgramTest, APlayerTheChallengeDoesNotHaveIsRefusedWithTheNamesItHas) {
    const auto o = run("--headless --challenge warDrum --player nobody");
    // The exact status tells a refusal from a crash, which would give -1.
    EXPECT_EQ(o.status, 2);
    EXPECT_NE(o.output.find("no player nobody for warDrum; its players: continue, pass, fail, fact"),
              std::string::npos)
        << o.output;
    EXPECT_FALSE(storedBest(game::WarDrumChallenge::ID));
}

TEST_F(ProgramTest, APlayerNeedsAChallenge) {
    const auto o = run("--headless --player pass");
    EXPECT_EQ(o.status, 2);
    EXPECT_NE(o.output.find("--player needs --challenge ID"), std::string::npos) << o.output;
}

TEST_F(ProgramTest, TheHelpListsEachGamesPlayers) {
    const auto o = run("--help");
    EXPECT_EQ(o.status, 0);
    // The panel player isn't on this line, so "pass" comes straight after the game's ID.
    EXPECT_NE(o.output.find("warDrum: pass ("), std::string::npos) << o.output;
}
