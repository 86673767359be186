#pragma once

// The bell ride under test: a way into the ride's state and a scripted rider that presses the screen
// when an obstacle (or, where it is safe, a bell) comes within a jump's reach.

#include "support/GameFixture.h"

#include "framework/display/Timeline.h"
#include "game/audio/AmbientSound.h"
#include "game/screens/challenge/challenges/running/HaskwynChallenge.h"
#include "game/screens/challenge/challenges/running/Runner.h"
#include "game/screens/challenge/challenges/ui/ChallengeScoreboard.h"
#include "platform/core/Random.h"
#include "platform/display/MovieClip.h"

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

// Distances ahead of the rider, in course units: a held jump pressed from EARLIEST up to PRESS_TO
// ahead of an obstacle clears it; one pressed at LATE_PRESS also clears a second obstacle up to
// ONE_JUMP_GAP behind; a short jump at SHORT_PRESS lands in time for one from there to LONE_GAP.
constexpr double EARLIEST = 112, LATE_PRESS = 125, SHORT_PRESS = 140, PRESS_TO = 300;
constexpr double ONE_JUMP_GAP = 420, LONE_GAP = 1000;
// An obstacle between these, ahead of a bell's press, would come down in its landing.
constexpr double CLEARED_UP_TO = 450, NEXT_JUMP_FROM = 820;
constexpr int HOLD_FRAMES = 20;
constexpr std::uint64_t SEED = 33;

class HaskwynTest : public game_test::GameFixture<HaskwynChallenge> {
protected:
    void SetUp() override {
        platform::Random::seed(SEED);
        GameFixture::SetUp();
    }

    // A point on the course well away from the pause button.
    platform::Point pressPoint() const { return {640, 520}; }

    // The nearest visible object ahead, in course units (infinity when none).
    static double nearest(const HaskwynChallenge& g, const game::RunningChallenge::Objects& objects,
                          double from = 0) {
        double best = std::numeric_limits<double>::infinity();
        for (const auto& o : objects)
            if (o->visible()) {
                const double d = Probe::ahead(g, *o);
                if (d >= from && d < best)
                    best = d;
            }
        return best;
    }

    // One frame of the scripted rider. Two obstacles close together are cleared by one late, held
    // jump; further apart, by a short jump (let go in the take-off) and then another; a lone one by a
    // held jump that rings a bell above it. With `bells`, the rider also jumps for a bell where no
    // obstacle would come down in its landing.
    void rideFrame(bool bells = true) {
        auto g = running();
        if (!g || host()->paused())
            return driver.step();
        if (_held > 0 && --_held == 0)
            driver.pointerUp(pressPoint().x, pressPoint().y);
        auto& runner = Probe::runner(*g);
        if (_held == 0 && Probe::phase(*g) == HaskwynChallenge::Phase::Riding && !runner.isJumping()) {
            const double first = nearest(*g, Probe::obstacles(*g), EARLIEST);
            const double second = nearest(*g, Probe::obstacles(*g), first + 1);
            const double gap = second - first;
            const double bell = nearest(*g, Probe::bellsOf(*g), EARLIEST);
            int hold = 0;
            if (gap < ONE_JUMP_GAP ? first <= LATE_PRESS
                : gap < LONE_GAP   ? first <= SHORT_PRESS
                                   : first <= PRESS_TO)
                hold = gap < ONE_JUMP_GAP || gap >= LONE_GAP ? HOLD_FRAMES : 1;
            else if (bells && bell <= PRESS_TO && (first < CLEARED_UP_TO || first > NEXT_JUMP_FROM))
                hold = HOLD_FRAMES;
            if (hold > 0) {
                driver.pointerDown(pressPoint().x, pressPoint().y);
                _held = hold;
            }
        }
        driver.step();
    }

    int _held = 0;
};

} // namespace haskwyn_test
