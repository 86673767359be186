#pragma once

// The tea-crate game under test, on the generated placeholder art, through the real host: a way into
// the game's private state and scripted players that grab deck crates and fling them up and over
// the side, to land in a lane or to fall onto the Redcoats' boat.

#include "support/GameFixture.h"
#include "support/SwappedAppFolder.h"

#include "framework/media/BasicSound.h"
#include "game/screens/challenge/ChallengeEvent.h"
#include "game/screens/challenge/ChallengeState.h"
#include "game/screens/challenge/Voriri.h"
#include "game/screens/challenge/challenges/TeaPartyChallenge.h"
#include "game/screens/challenge/challenges/teaParty/RedCoat.h"
#include "game/screens/challenge/challenges/teaParty/TeaCrate.h"
#include "game/screens/challenge/challenges/teaParty/TeaCrateEvent.h"
#include "game/screens/challenge/challenges/teaParty/TeaPartyWater.h"
#include "game/screens/challenge/challenges/ui/BasicFactoid.h"
#include "game/screens/challenge/challenges/ui/ChallengeScoreboard.h"
#include "game/screens/challenge/challenges/ui/ChallengeTimer.h"
#include "game/screens/challenge/challenges/ui/ScreenArea.h"
#include "platform/core/Random.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Stage.h"
#include "platform/events/MouseEvent.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace game {

// The game's inner state, for tests only.
struct TeaPartyChallengeProbe {
    using Game = TeaPartyChallenge;
    static Game::Phase phase(const Game& g) { return g._phase; }
    static int count(const Game& g) { return g._cratesThrownOver; }
    static platform::Point dragSpeed(const Game& g) { return g._dragSpeed; }
    static void setDragSpeed(Game& g, platform::Point speed) { g._dragSpeed = speed; }
    static const std::vector<std::shared_ptr<TeaCrate>>& active(const Game& g) { return g._activeCrates; }
    static const std::vector<std::shared_ptr<TeaCrate>>& all(const Game& g) { return g._allCrates; }
    static std::size_t pooled(const Game& g) { return g._cratePool.size(); }
    static RedCoat& boat(const Game& g) { return *g._redCoat; }
    static TeaPartyWater& water(const Game& g) { return *g._water; }
    static platform::MovieClip& scene(const Game& g) { return *g._scene; }
    static ChallengeTimer& timer(const Game& g) { return *g._challengeTimer; }
    static bool holding(const Game& g) { return g.stageDrag.active(); }
    static void update(Game& g, double dt) { g.update(dt); }
    static void release(Game& g) {
        platform::MouseEvent up(platform::MouseEvent::MOUSE_UP);
        g.onRelease(up);
    }
    // Sends a crate over the side as its peak would.
    static void peakOverboard(Game& g, TeaCrate& crate) {
        TeaCrateEvent event(TeaCrateEvent::CRATE_THROWN_OVER, crate.sharedAs<TeaCrate>());
        g.onThrownOver(event);
    }
    static framework::BasicSound& throwSound(const Game& g) { return *g._throwAudio; }
    static ChallengeScoreboard& score(const Game& g) { return *g._score; }
    // Takes a crate from the pool and puts it in flight in a lane's container at a stage point, as
    // after its peak.
    static TeaCrate& putInFlight(Game& g, int lane, platform::Point stagePoint, bool wheat) {
        const auto found = std::find_if(g._cratePool.begin(), g._cratePool.end(),
                                        [&](const auto& c) { return c->isWheat == wheat; });
        auto crate = *found;
        g._cratePool.erase(found);
        g._activeCrates.push_back(crate);
        auto& water = *g._water;
        const std::shared_ptr<platform::MovieClip> containers[] = {
            water.containerFront, water.containerMiddle, water.containerBack};
        const std::shared_ptr<platform::MovieClip> strips[] = {water.waterFront, water.waterMiddle,
                                                               water.waterBack};
        containers[lane]->addChild(crate);
        const auto local = containers[lane]->globalToLocal(stagePoint);
        crate->setX(local.x);
        crate->setY(local.y);
        crate->throwing = crate->peaked = crate->thrownOverboard = true;
        crate->throwSpeed = {0, 0};
        crate->waterLayer = strips[lane];
        return *crate;
    }
    // The game listens for a press on the crate.
    static bool grabbable(const Game& g, const TeaCrate& crate) {
        return crate.hasListener(platform::MouseEvent::MOUSE_DOWN, const_cast<Game*>(&g), &Game::onGrab);
    }
};

} // namespace game

namespace tea_test {

using game::TeaCrate;
using Probe = game::TeaPartyChallengeProbe;
using Game = game::TeaPartyChallenge;
using game::Voriri;

// A crate's centre in stage pixels.
inline platform::Point stageCentre(const platform::DisplayObject& object) {
    const auto box = object.getBounds(nullptr);
    return {box.x + box.width / 2, box.y + box.height / 2};
}

inline platform::Point stagePoint(const platform::DisplayObject& object) {
    return object.parent() ? object.parent()->localToGlobal({object.x(), object.y()})
                           : platform::Point{object.x(), object.y()};
}

// Where a crate must be let go (scene y, at the clamped fling) to fall into each lane, front to
// back: its peak lies 285 px higher.
constexpr double RELEASE_Y[] = {430, 330, 240};
// The pointer leads the crate by this much upwards, so it still moves at the clamp when let go.
constexpr double POINTER_LEAD = 120;

class TeaPartyTest : public game_test::GameFixture<Game> {
protected:
    void SetUp() override {
        platform::Random::seed(seed());
        GameFixture::SetUp();
    }
    // A seed whose game holds a wheat crate and whose first boat that a fling reaches carries the
    // badge.
    static constexpr std::uint64_t SEED = 20;
    virtual std::uint64_t seed() const { return SEED; }

    double scale() const { return framework::App::settings().scale; }
    platform::Point toStage(const Game& g, platform::Point scenePoint) const {
        return Probe::scene(g).localToGlobal(scenePoint);
    }
    // A deck crate that stands well inside the screen, or null.
    std::shared_ptr<TeaCrate> deckCrate(const Game& g) {
        const double w = driver.stage().stageWidth();
        for (const auto& crate : Probe::active(g)) {
            if (crate->dragging || crate->throwing)
                continue;
            const auto c = stageCentre(*crate);
            if (c.x > 50 && c.x < w - 50)
                return crate;
        }
        return nullptr;
    }

    // Grabs the crate, then flings it up from where it is so that it is let go at `releaseY` (scene
    // y) at the clamped speed. `beforeFling` frames of holding first (the crate follows the pointer
    // to `holdX`, scene x, when given). Returns false when the run ended or the crate was not taken.
    bool fling(TeaCrate& crate, double releaseY, std::optional<double> holdX = std::nullopt,
               int beforeFling = 0) {
        auto g = running();
        if (!g)
            return false;
        const auto c = stageCentre(crate);
        driver.pointerDown(c.x, c.y);
        if (!crate.dragging)
            return false;
        const double x = holdX.value_or(Probe::scene(*g).globalToLocal(c).x);
        for (int i = 0; i < beforeFling; ++i) {
            const auto p = toStage(*g, {x, crate.y()});
            driver.pointerMove(p.x, p.y);
            driver.step();
            if (!running())
                return false;
        }
        const auto target = toStage(*g, {x, releaseY - POINTER_LEAD});
        driver.pointerMove(target.x, target.y);
        for (int i = 0; i < 30 && crate.dragging && crate.y() > releaseY; ++i)
            driver.step();
        driver.pointerUp(target.x, target.y);
        return true;
    }

    // Flings every deck crate over the side as it comes, into the middle lane, until the result.
    int flingAsTheyCome(int frames = 2400) {
        int flung = 0;
        for (int i = 0; i < frames && !atResult(); ++i) {
            auto g = running();
            if (g && !host()->paused() && Probe::phase(*g) == Game::Phase::Playing)
                if (auto crate = deckCrate(*g); crate && fling(*crate, RELEASE_Y[1]))
                    ++flung;
            driver.step();
        }
        return flung;
    }

    // What a capsize changed, seen across the tick in which it came.
    struct Capsize {
        bool capsized = false;
        bool tea = false;
        int cargo = 0;
        bool badge = false;
        int countBefore = 0, countAfter = 0;
        double remainingBefore = 0, remainingAfter = 0;
    };

    // Waits for the boat to come where a crate can reach it and flings one to fall onto it, again
    // until the boat capsizes or play ends.
    Capsize capsizeTheBoat(int frames = 1800) {
        Capsize seen;
        // The boat's stage point a frame ago, once seen.
        bool seenBefore = false;
        platform::Point last;
        for (int i = 0; i < frames; ++i) {
            auto g = running();
            if (!g || Probe::phase(*g) != Game::Phase::Playing)
                return seen;
            auto& boat = Probe::boat(*g);
            const auto b = stagePoint(*boat.view);
            auto crate = deckCrate(*g);
            if (seenBefore && crate && boat.view->visible() && !boat.isHit) {
                // Where the boat will be when the crate comes down, HOLD + FLIGHT ticks from now.
                constexpr int HOLD = 15, FLIGHT = 55;
                const double ahead = b.x + (b.x - last.x) * (HOLD + FLIGHT);
                const double sceneX = Probe::scene(*g).globalToLocal({ahead, b.y}).x;
                const double half = driver.stage().stageWidth() / scale() / 2;
                if (std::abs(sceneX) < half - 150) {
                    const bool tea = !crate->isWheat;
                    fling(*crate, RELEASE_Y[boat.lane()], sceneX, HOLD);
                    for (int j = 0; j < 90 && running(); ++j) {
                        const Capsize before{false,
                                             tea,
                                             boat.cratesOnBoard,
                                             boat.factoid().visible(),
                                             Probe::count(*g),
                                             0,
                                             Voriri::timeRemaining,
                                             0};
                        driver.step();
                        if (boat.isHit) {
                            seen = before;
                            seen.capsized = true;
                            seen.countAfter = Probe::count(*g);
                            // The clock shows the time given back on its next tick.
                            driver.step();
                            seen.remainingAfter = Voriri::timeRemaining;
                            return seen;
                        }
                    }
                    seenBefore = false;
                    continue;
                }
            }
            last = b;
            seenBefore = true;
            driver.step();
        }
        return seen;
    }

    std::unique_ptr<SwappedAppFolder> _swapped;
};

} // namespace tea_test
