#pragma once

// Corn planting under test: the shared game fixture, a way into the game's private state, the drag
// and tap primitives of a player, and a scripted player who tends four plots, harvests every ripe
// ear and shoos pecking crows and eating gophers.

#include "support/GameFixture.h"

#include "framework/display/Timeline.h"
#include "game/screens/challenge/challenges/PlantCornChallenge.h"
#include "game/screens/challenge/challenges/ui/ChallengeScoreboard.h"
#include "game/user/User.h"
#include "platform/core/Random.h"
#include "platform/display/MovieClip.h"

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace game {

// The game's inner state, for tests only.
struct PlantCornChallengeProbe {
    using Game = PlantCornChallenge;
    using Tool = Game::Tool;
    using PlotView = Game::PlotView;

    static std::size_t plots(const Game& g) { return g._plots.size(); }
    static PlotView plot(const Game& g, std::size_t i) { return g.plotView(i); }
    static int points(const Game& g) { return g.points(); }
    static Game::Phase phase(const Game& g) { return g._phase; }
    static bool holding(const Game& g) { return g._dragTimeline != nullptr; }
    static bool factoidOut(const Game& g) { return g._factoid && g._factoid->parent(); }
    static platform::Point factoidGlobal(const Game& g) { return g._factoid->localToGlobal({0, 0}); }
    static int copiesInFlight(const Game& g) {
        int n = 0;
        for (const auto& copies : g._copies)
            for (const auto& copy : copies)
                n += copy.inFlight ? 1 : 0;
        return n;
    }
    static int copiesShown(const Game& g) {
        int n = 0;
        for (const auto& copies : g._copies)
            for (const auto& copy : copies)
                n += copy.timeline->view->parent() ? 1 : 0;
        return n;
    }
    static platform::Point iconCentre(const Game& g, Tool tool) {
        const auto b = g._icons[static_cast<std::size_t>(tool)]->getBounds(nullptr);
        return {b.x + b.width / 2, b.y + b.height / 2};
    }
    struct CrowView {
        int state;
        std::string label;
        platform::Point global;
        bool perched;
    };
    static std::vector<CrowView> crows(const Game& g) {
        std::vector<CrowView> out;
        for (const auto& crow : g._crows)
            if (crow.timeline->view->parent())
                out.push_back({crow.state, crow.timeline->view->currentLabel(),
                               crow.timeline->view->localToGlobal({0, -36}), crow.ear != nullptr});
        return out;
    }
    static int crowsThwarted(const Game& g) { return g._crowsThwarted; }
    static int gophersThwarted(const Game& g) { return g._gophersThwarted; }
    // Every clip player of the game that still listens for display frames.
    static std::size_t steppingPlayers(const Game& g) {
        std::size_t n = 0;
        for (const auto& copies : g._copies)
            for (const auto& copy : copies)
                n += copy.timeline->view->listenerCount(platform::Event::ENTER_FRAME);
        for (const auto& crow : g._crows)
            n += crow.timeline->view->listenerCount(platform::Event::ENTER_FRAME);
        for (const auto& puff : g._featherPoofs)
            n += puff.timeline->view->listenerCount(platform::Event::ENTER_FRAME);
        return n;
    }
};

} // namespace game

namespace plant_corn_test {

using Probe = game::PlantCornChallengeProbe;
using Tool = game::PlantCornChallenge::Tool;
using game::PlantCornChallenge;

inline game::User& user() {
    return *framework::App::user();
}

class PlantCornTest : public game_test::GameFixture<PlantCornChallenge> {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        platform::Random::seed(31);
    }

    Probe::PlotView plot(std::size_t i) { return Probe::plot(current(), i); }

    // A tool dragged from its icon over a plot's middle and let go there (three frames).
    void drag(Tool tool, std::size_t plotIndex) {
        const auto from = Probe::iconCentre(current(), tool);
        const auto to = plot(plotIndex).origin;
        driver.pointerDown(from.x, from.y);
        driver.pointerMove(to.x, to.y);
        driver.pointerUp(to.x, to.y);
    }
    // Drags and runs until the plot reads `stage` (the copy's clip plays first).
    bool tend(Tool tool, std::size_t plotIndex, const std::string& stage) {
        drag(tool, plotIndex);
        return driver.stepUntil([&] { return plot(plotIndex).stage == stage; }, 120);
    }
    bool plant(std::size_t plotIndex) {
        return tend(Tool::Shovel, plotIndex, "hole") && tend(Tool::Seed, plotIndex, "planted") &&
               tend(Tool::Water, plotIndex, "sprout");
    }
    void tap(const platform::Point& p) { driver.tapAt(p.x, p.y); }
    // Runs `frames` frames, tapping away each crow as it flies in and each gopher of plot 0 as soon
    // as it eats (before its first bite).
    void stepShooingPests(int frames) {
        for (int i = 0; i < frames; ++i) {
            const auto crows = Probe::crows(current());
            const auto flying =
                std::find_if(crows.begin(), crows.end(), [](const auto& c) { return c.state == 0; });
            if (flying != crows.end())
                tap(flying->global);
            else if (plot(0).gopherEating)
                tap(plot(0).gopherGlobal);
            else
                driver.step();
        }
    }
};

// Tends the first `tended` plots: digs, sows and waters them, waters each again within
// WATER_EVERY frames, taps each ripe ear, each pecking crow and each eating gopher, until the run
// hands over to its result.
struct Player {
    PlantCornTest* test = nullptr;
    std::size_t tended = 4;
    int waterEvery = 12 * 60;
    bool shooCrows = true;
    bool shooGophers = true;
    // Crows shooed while they fly in, before they land (not counted for the goal).
    bool shooEarlyCrows = false;
    std::map<std::size_t, int> lastWatered;
    int frame = 0;
    int earsTapped = 0;
    int crowTaps = 0;
    int gopherTaps = 0;
};

} // namespace plant_corn_test
