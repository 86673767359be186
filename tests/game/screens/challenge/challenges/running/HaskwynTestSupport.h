#pragma once

// The bell ride under test: a way into the ride's state and a scripted rider that presses the screen
// when an obstacle (or, where it is safe, a bell) comes within a jump's reach.

#include "support/GameFixture.h"

#include "framework/display/Timeline.h"
#include "framework/media/AudioSWF.h"
#include "game/audio/AmbientSound.h"
#include "game/screens/challenge/challenges/running/HaskwynChallenge.h"
#include "game/screens/challenge/challenges/running/Runner.h"
#include "game/screens/challenge/challenges/ui/ChallengeScoreboard.h"
#include "platform/core/Random.h"
#include "platform/display/MovieClip.h"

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

// Distances ahead of the rider, in course units, and frames, as the placeholder rider's jump
// gives them: pressed from EARLIEST ahead of an obstacle, a jump clears it; the rider comes down
// past an obstacle REACH + HOVER_SPAN a frame of hover ahead at the press, and runs again after
// LANDED + 1 a frame of hover; the course moves STEP a frame.
constexpr double EARLIEST = 90, LATEST = 110, BELL_PRESS = 260, STEP = 1100.0 / 60;
constexpr double REACH = 20 * STEP - 74, SAFE_AHEAD = 85;
constexpr int LANDED = 22, MAX_HOVER = 15, TAKE_OFF = 11;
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

    // One frame of the scripted rider. It presses as late as is safe before the next obstacle and
    // hovers just long enough to come down past every obstacle within one jump's reach, so it runs
    // again in time for the next; with `bells`, it also jumps for a bell, hovering at its height,
    // where no obstacle would come down in the landing.
    void rideFrame(bool bells = true) {
        auto g = running();
        if (!g || host()->paused())
            return driver.step();
        if (_held > 0 && --_held == 0)
            driver.pointerUp(pressPoint().x, pressPoint().y);
        auto& runner = Probe::runner(*g);
        if (_held == 0 && Probe::phase(*g) == HaskwynChallenge::Phase::Riding && !runner.isJumping()) {
            std::vector<double> ahead;
            for (const auto& o : Probe::obstacles(*g))
                if (o->visible() && Probe::ahead(*g, *o) >= EARLIEST)
                    ahead.push_back(Probe::ahead(*g, *o));
            std::sort(ahead.begin(), ahead.end());
            const double bell = nearest(*g, Probe::bellsOf(*g), EARLIEST);
            const double reach = REACH + MAX_HOVER * STEP;
            int hover = -1;
            if (!ahead.empty() && ahead.front() <= LATEST) {
                double last = ahead.front();
                for (double d : ahead)
                    if (d <= reach)
                        last = d;
                hover = std::clamp(static_cast<int>(std::ceil((last - REACH) / STEP)), 0, MAX_HOVER);
            } else if (bells && bell <= BELL_PRESS) {
                const double next = ahead.empty() ? std::numeric_limits<double>::infinity() : ahead.front();
                if (next <= reach || next - (LANDED + MAX_HOVER + 1) * STEP >= SAFE_AHEAD)
                    hover = MAX_HOVER;
            }
            if (hover >= 0) {
                driver.pointerDown(pressPoint().x, pressPoint().y);
                // Let go in the take-off for no hover; else after the hover's frames.
                _held = hover <= 1 ? 1 : TAKE_OFF + hover;
            }
        }
        driver.step();
    }

    int _held = 0;
};

} // namespace haskwyn_test
