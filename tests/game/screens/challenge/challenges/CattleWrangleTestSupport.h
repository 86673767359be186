/*
 * Lets the roping game's tests read its inner state and run it in the challenge host. The probe's
 * static functions read the game's fields straight, and the fixture supplies the running game to
 * pass to them. Tests start the game through the fixture first, then step frames and ask the probe
 * what changed.
 */
#pragma once

// The cattle roping game under test: a way into the game's inner state, and the host fixture.

#include "support/GameFixture.h"

#include "framework/display/BitmapShape.h"
#include "framework/media/AudioSWF.h"
#include "framework/media/BasicSound.h"
#include "game/audio/AmbientSound.h"
#include "game/screens/challenge/challenges/CattleWrangleChallenge.h"
#include "game/screens/challenge/challenges/cattleWrangle/Cattle.h"
#include "game/screens/challenge/challenges/cattleWrangle/CattleWrangleIface.h"
#include "game/screens/challenge/challenges/ui/ScreenArea.h"
#include "platform/display/Sprite.h"
#include "platform/events/MouseEvent.h"
#include "support/TestFiles.h"

#include <memory>
#include <string>

namespace game {

// Most of these follow the game's pointers without a check, so they need a game that has been
// built.
struct CattleWrangleChallengeProbe {
    using Game = CattleWrangleChallenge;
    static Game::Phase phase(const Game& g) { return g._phase; }
    static int roped(const Game& g) { return g._cattleRoped; }
    static int count(const Game& g) { return g._cattleCount; }
    static double distance(const Game& g) { return g._distance; }
    static double groundY(const Game& g) { return g._groundY; }
    // The game is const but the cow is not, since a pointer does not pass its constness on.
    static Cattle& cow(const Game& g) { return *g._cow; }
    static const platform::DisplayObject& frontLoop(const Game& g) { return *g._throwLoopFront; }
    static const platform::Sprite& hitArea(const Game& g) { return *g._lassoHit; }
    static bool hitListening(const Game& g) { return g._hitListening; }
    // False both when there is no loop sound yet and when it has stopped. The volume below has no
    // such check and needs the loop to exist.
    static bool lassoPlaying(const Game& g) { return g._lassoLoop && g._lassoLoop->sound()->isPlaying(); }
    static double lassoVolume(const Game& g) { return g._lassoLoop->sound()->volume(); }
    // The id must be one the game holds, such as "walk" or "miss"; at() throws for others.
    static framework::BasicSound& sound(const Game& g, const std::string& id) { return *g._sounds.at(id); }
    static CattleWrangleIface& iface(const Game& g) { return *g._iface; }
    // Counts cows up to `n` as lost, as the cow's walking off does.
    static void countTo(Game& g, int n) { g._cattleCount = n; }
};

} // namespace game

namespace cattle_test {

using Probe = game::CattleWrangleChallengeProbe;

class CattleWrangleTest : public game_test::GameFixture<game::CattleWrangleChallenge> {
protected:
    using Game = game::CattleWrangleChallenge;
    using Phase = Game::Phase;
    static constexpr int PLENTY = 600;
    Game& g() { return current(); }
    bool holds(const char* goal) const { return framework::App::user()->hasAchievement(goal); }
    // A stage point of the game's own.
    platform::Point onStage(double x, double y) { return g().localToGlobal({x, y}); }
    // Where tests press to take hold of the resting lasso: halfway across and two thirds down.
    // With a height of 900, y is 900 - 300 = 600 in the game's own coordinates, which are then
    // turned into stage coordinates.
    platform::Point restPoint() {
        const double h = game::ScreenArea::height();
        return onStage(game::ScreenArea::width() / 2, h - h / 3);
    }
};

} // namespace cattle_test
