#pragma once

// The bell ride under test: a way into the ride's state, a seeded course and the library's riders.

#include "support/GameFixture.h"

#include "framework/display/Timeline.h"
#include "framework/media/AudioSWF.h"
#include "game/audio/AmbientSound.h"
#include "game/screens/challenge/challenges/running/HaskwynChallenge.h"
#include "game/screens/challenge/challenges/running/Runner.h"
#include "game/screens/challenge/challenges/ui/ChallengeScoreboard.h"
#include "platform/core/Random.h"
#include "platform/display/MovieClip.h"
#include "players/Players.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

namespace game {

// The ride's inner state, for tests only.
struct HaskwynChallengeProbe {
    using Game = HaskwynChallenge;
    using Phase = HaskwynChallenge::Phase;
    static Phase phase(const Game& g) { return g._phase; }
    static Runner& runner(const Game& g) { return *g._runner; }
    static int bells(const Game& g) { return g.bells(); }
    static int bellsPassed(const Game& g) { return g._bellsPassed; }
    static double scale(const Game& g) { return g._scale; }
    static double runSpeed(const Game& g) { return g.runSpeed(); }
    static double obstacleDensity(const Game& g) { return g.obstacleLayerDensity(); }
    static double animFuse(const Game& g) { return g._animFuse; }
    static double holdFuse(const Game& g) { return g._jumpHold.fuse(); }
    static const std::shared_ptr<platform::MovieClip>& trackedBell(const Game& g) { return g._bell; }
    static const RunningChallenge::Objects& bellsOf(const Game& g) { return *g.objectives(); }
    static const RunningChallenge::Objects& obstacles(const Game& g) { return g.obstacles(); }
    static std::shared_ptr<platform::MovieClip> bellBody(const platform::DisplayObject& bell) {
        return dynamic_cast<const platform::MovieClip&>(bell).findAs<platform::MovieClip>("bellBody");
    }
    static bool showsFact(const platform::DisplayObject& bell) {
        return bellBody(bell)->currentFrameLabel() == Game::FACTOID_LABEL;
    }
    // The bell whose ring plays, or null.
    static std::shared_ptr<platform::MovieClip> ringing(const Game& g) {
        return g._ring ? g._ring->view : nullptr;
    }
    static const std::shared_ptr<framework::Timeline>& ring(const Game& g) { return g._ring; }
    static const std::shared_ptr<framework::Timeline>& woodBreak(const Game& g) { return g._woodBreak; }
    static const std::shared_ptr<platform::MovieClip>& stoneWall(const Game& g) { return g._stoneWall; }
    static const std::shared_ptr<AmbientSound>& gallop(const Game& g) { return g._sfxRun; }
    static std::vector<std::shared_ptr<platform::MovieClip>> homes(const Game& g) {
        std::vector<std::shared_ptr<platform::MovieClip>> out;
        for (const auto& h : g._homes)
            out.push_back(h.clip);
        return out;
    }
    static void touchBell(Game& g, const std::shared_ptr<platform::DisplayObject>& bell) {
        g.onRunnerObjectiveCollision(bell);
    }
    static void hitObstacle(Game& g, const std::shared_ptr<platform::DisplayObject>& obstacle) {
        g.onRunnerObstacleCollision(obstacle);
    }
    // How far ahead of the rider an object's circle is, in course units.
    static double ahead(const Game& g, const platform::DisplayObject& object) {
        return object.x() - g._runner->view()->x() / g._scale;
    }
};

} // namespace game

namespace haskwyn_test {

using Probe = game::HaskwynChallengeProbe;
using game::HaskwynChallenge;

// A seed whose course the scripted rider can ride well past the clock: three obstacles within one
// jump's span of each other cannot all be cleared, and some seeds bring them.
constexpr std::uint64_t SEED = 11;

class HaskwynTest : public game_test::GameFixture<HaskwynChallenge> {
protected:
    void SetUp() override {
        platform::Random::seed(SEED);
        GameFixture::SetUp();
    }

    // A point on the course well away from the pause button.
    platform::Point pressPoint() const { return {640, 520}; }

    // One frame of the library's rider: jumping for bells too, or the obstacles alone (switched only
    // between presses).
    void rideFrame(bool bells = true) {
        if (!pointer.held())
            _rider = bells ? _pass.get() : _obstacles.get();
        playFrame(*_rider);
    }

    std::unique_ptr<players::Player> _pass = player(players::Players::PASS);
    std::unique_ptr<players::Player> _obstacles = player("obstacles");
    players::Player* _rider = _pass.get();
};

} // namespace haskwyn_test
