#pragma once

// The mail ride under test: a way into the ride's state, a seeded course and the library's riders.

#include "support/GameFixture.h"

#include "framework/display/Timeline.h"
#include "framework/media/AudioSWF.h"
#include "game/audio/AmbientSound.h"
#include "game/screens/challenge/challenges/running/PonyExpressChallenge.h"
#include "game/screens/challenge/challenges/running/Runner.h"
#include "game/screens/challenge/challenges/ui/ChallengeScoreboard.h"
#include "game/screens/challenge/challenges/ui/ChallengeStopwatch.h"
#include "platform/core/Random.h"
#include "platform/display/MovieClip.h"
#include "players/Players.h"

#include <memory>

namespace game {

// The ride's inner state, for tests only.
struct PonyExpressChallengeProbe {
    using Game = PonyExpressChallenge;
    using Phase = PonyExpressChallenge::Phase;
    static Phase phase(const Game& g) { return g._phase; }
    static Runner& runner(const Game& g) { return *g._runner; }
    static double scale(const Game& g) { return g._scale; }
    static double runSpeed(const Game& g) { return g.runSpeed(); }
    static double miles(const Game& g) { return g._miles; }
    static double stationDistance(const Game& g) { return g._stationDistance; }
    static bool stationPlaced(const Game& g) { return g._stationPlaced; }
    static const std::shared_ptr<platform::MovieClip>& station(const Game& g) { return g._station; }
    static const std::shared_ptr<platform::DisplayObject>& postFront(const Game& g) { return g._postFront; }
    static const std::shared_ptr<platform::DisplayObjectContainer>& factoid(const Game& g) {
        return g._factoid;
    }
    static const std::shared_ptr<framework::Timeline>& snake(const Game& g) { return g._snakeTimeline; }
    static const std::shared_ptr<platform::MovieClip>& fence(const Game& g) { return g._fence; }
    static ChallengeStopwatch& stopwatch(const Game& g) { return *g._stopwatch; }
    static const ChallengeScoreboard& miler(const Game& g) { return *g._challengeScore; }
    static const std::shared_ptr<AmbientSound>& gallop(const Game& g) { return g._sfxRun; }
    static const std::shared_ptr<AmbientSound>& theme(const Game& g) { return g._sfxTheme; }
    static const std::shared_ptr<AmbientSound>& ambience(const Game& g) { return g.ambience; }
    static const RunningChallenge::Objects& obstacles(const Game& g) { return g.obstacles(); }
    static int obstacleLayerIndex(const Game& g) { return g.obstacleLayerIndex(); }
    static bool gameObjectsOnScreen(const Game& g) { return g.areGameObjectsOnScreen(); }
    static void hitObstacle(Game& g, const std::shared_ptr<platform::DisplayObject>& obstacle) {
        g.onRunnerObstacleCollision(obstacle);
    }
    static void placeStation(Game& g) { g.placeStation(); }
};

} // namespace game

namespace pony_test {

using Probe = game::PonyExpressChallengeProbe;
using game::PonyExpressChallenge;
using Phase = PonyExpressChallenge::Phase;

// A seed whose course the scripted rider rides cleanly.
constexpr std::uint64_t SEED = 11;

class PonyExpressTest : public game_test::GameFixture<PonyExpressChallenge> {
protected:
    void SetUp() override {
        platform::Random::seed(SEED);
        GameFixture::SetUp();
    }

    // A point on the course well away from the pause button and the marker's height.
    platform::Point pressPoint() const { return {640, 560}; }
};

} // namespace pony_test
