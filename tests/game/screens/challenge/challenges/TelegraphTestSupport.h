#pragma once

// The telegraph under test: the host fixture with an application folder that can swap files of the
// generated assets (short pools) and a way into the game's private state. Its scripted players are the
// players library's.

#include "support/GameFixture.h"
#include "support/SwappedAppFolder.h"

#include "framework/display/Timeline.h"
#include "game/screens/challenge/challenges/TelegraphChallenge.h"
#include "game/screens/challenge/challenges/beatMatch/BeatMatcher.h"
#include "game/screens/challenge/challenges/ui/ChallengeScoreboard.h"
#include "game/user/User.h"
#include "platform/display/MovieClip.h"
#include "platform/display/TextField.h"

#include <map>
#include <string>

namespace game {

// The game's inner state, for tests only.
struct TelegraphChallengeProbe {
    using Game = TelegraphChallenge;
    static const std::string& message(const Game& g) { return g._message; }
    static double rate(const Game& g) { return g._rate; }
    static double unit(const Game& g) { return g._unit; }
    static Game::Phase phase(const Game& g) { return g._phase; }
    static const std::vector<Game::Letter>& letters(const Game& g) { return g._letters; }
    static std::pair<double, double> stretch(const Game& g, std::size_t i) { return g._stretches[i]; }
    static const platform::Sprite& symbols(const Game& g) { return *g._symbols; }
    static double holderX(const Game& g) { return g._codeHolder->x(); }
    static BeatMatcher& matcher(const Game& g) { return *g._matcher; }
    static int shownScore(const Game& g) { return g._scoreboard->points_basic(); }
    static std::string telegram(const Game& g) { return g._output->text(); }
    static std::size_t scribbles(const Game& g) { return g._telegram->numChildren(); }
    static std::string operatorLabel(const Game& g) { return g._payoff1->currentLabel(); }
    static bool keyDown(const Game& g) { return g._telegraphDown; }
    static int correct(const Game& g) { return g.correctLetters(); }
};

} // namespace game

namespace telegraph_test {

using Probe = game::TelegraphChallengeProbe;
using game::TelegraphChallenge;

constexpr const char* ART_PATH = "assets/sd/challenges/Telegraph.art";

class TelegraphTest : public game_test::GameFixture<TelegraphChallenge> {
protected:
    void TearDown() override {
        GameFixture::TearDown();
        _swapped.reset();
    }
    // From now on the application folder swaps these files (paths under the application folder).
    void swapFiles(const std::map<std::string, std::string>& swapped) {
        _swapped = std::make_unique<SwappedAppFolder>(appFolder(), swapped);
        files.setFolder(platform::FileSystem::Root::Application, _swapped->path());
    }
    game::User& user() { return *framework::App::user(); }
    void grant(std::initializer_list<const char*> goals) {
        for (const char* goal : goals)
            user().addAchievement(goal);
    }

    std::unique_ptr<SwappedAppFolder> _swapped;
};

} // namespace telegraph_test
