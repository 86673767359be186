#pragma once

// The kite game under test: the shared game fixture, an application folder that can swap the art, a
// way into the game's private state, and scripted players that swipe and tap on the stage as a
// person would.

#include "support/GameFixture.h"
#include "support/SwappedAppFolder.h"

#include "framework/net/AssetPackageSync.h"
#include "game/screens/challenge/challenges/TobrellKiteChallenge.h"
#include "game/screens/challenge/challenges/digger/InputLayer.h"
#include "game/screens/challenge/challenges/kite/Cloud.h"
#include "game/screens/challenge/challenges/kite/Debris.h"
#include "game/screens/challenge/challenges/kite/Kite.h"
#include "game/screens/challenge/challenges/kite/KiteKey.h"
#include "game/screens/challenge/challenges/ui/ChallengeScoreboard.h"
#include "game/screens/challenge/challenges/ui/ScreenArea.h"
#include "platform/display/MovieClip.h"

#include <cmath>
#include <functional>
#include <map>
#include <string>

namespace game {

// The game's and its pieces' inner state, for tests only.
struct TobrellKiteChallengeProbe {
    using Game = TobrellKiteChallenge;
    static int strikes(const Game& g) { return g._lightningStrikes; }
    static int shownStrikes(const Game& g) { return g._scoreboard->points_basic(); }
    static double difficulty(const Game& g) { return g._roundDiff; }
    static double flashRate(const Game& g) { return g._flashRate; }
    static int strikesToAdvance(const Game& g) { return g._strikesToAdvance; }
    static bool shocking(const Game& g) { return g._shockPim; }
    static bool skeletonShown(const Game& g) { return g._skeleton->visible(); }
    static double armRotation(const Game& g) { return g._pimArm->rotation(); }
    static bool gustBlowing(const Game& g) { return g._blowWind; }
    static double gustAlpha(const Game& g) { return g._windGust->alpha(); }
    static platform::Point gustPlace(const Game& g) { return {g._windGust->x(), g._windGust->y()}; }
    static bool factoidShown(const Game& g) { return g._factoidShown; }
    static Debris* factoid(const Game& g) { return g._factoid.get(); }
    static std::size_t inFlight(const Game& g) { return g._activeDebris.size(); }
    static std::size_t waiting(const Game& g) { return g._debris.size(); }
    static const std::vector<std::shared_ptr<Cloud>>& clouds(const Game& g) { return g._activeClouds; }
    static std::size_t pooledClouds(const Game& g) { return g._cloudPool.size(); }
    static Kite& kite(const Game& g) { return *g._kite; }
    static KiteKey& key(const Game& g) { return *g._key; }
    static platform::Sprite& scene(const Game& g) { return *g._gameScene; }
    static InputLayer& layer(const Game& g) { return *g._inputLayer; }
    static std::weak_ptr<InputLayer> layerRef(const Game& g) { return g._inputLayer; }
    static std::weak_ptr<ChallengeScoreboard> scoreboardRef(const Game& g) { return g._scoreboard; }
    static framework::BasicSound& dragSound(const Game& g) { return *g._dragSound; }
    static void shock(Game& g) { g.shockPim(); }
    static void endShock(Game& g) {
        while (g._shockPim)
            g.updatePimShock();
    }
    static void attempt(Game& g) { g.flashLightning(); }
    static void stepClouds(Game& g, double dt) { g.updateClouds(dt); }
    static void stepDebris(Game& g, double dt) { g.updateDebris(dt); }
    static bool cloudActive(const Game& g) { return g._cloudActive; }

    // The kite's motion state.
    static void setKite(Kite& k, platform::Point speed, platform::Point at) {
        k._kiteSpeed = speed;
        k._kitePoint = at;
    }
    static void setSpeed(Kite& k, platform::Point speed) { k._kiteSpeed = speed; }
    // The cloud's glow and strike rhythm.
    static double glow(const Cloud& c) { return c.glowStrength(); }
    // The badge's flight.
    static double bobPhase(const Debris& d) { return d._angleY; }
};

} // namespace game

namespace kite_test {

using Probe = game::TobrellKiteChallengeProbe;
using game::TobrellKiteChallenge;

constexpr const char* ART_PATH = "assets/sd/challenges/TobrellKite.art";

class KiteTest : public game_test::GameFixture<TobrellKiteChallenge> {
protected:
    static constexpr double FRAME = 1.0 / 60;

    void TearDown() override {
        if (_alone)
            _alone->dispose();
        _alone.reset();
        if (_ui)
            _ui->dispose();
        GameFixture::TearDown();
    }

    // From now on the application folder swaps these files (paths under the application folder).
    void swapFiles(const std::map<std::string, std::string>& swapped) {
        _swapped = std::make_unique<SwappedAppFolder>(appFolder(), swapped);
        files.setFolder(platform::FileSystem::Root::Application, _swapped->path());
    }
    // The placeholder art with every `from` replaced by `to`, up to `count` times (0: all).
    static std::string artWith(const std::string& from, const std::string& to, int count = 0) {
        std::string art = readWholeFile(appFolder() / ART_PATH);
        std::size_t at = 0;
        for (int n = 0; (count == 0 || n < count) && (at = art.find(from, at)) != std::string::npos; ++n) {
            art.replace(at, from.size(), to);
            at += to.size();
        }
        return art;
    }

    // Without the host: loaded, built and opened, ticked by the test alone.
    std::shared_ptr<TobrellKiteChallenge> openAlone() {
        auto package = std::make_shared<framework::AssetPackageSync>();
        package->addSWF("ui", framework::App::settings().assetPath, "ChallengeUI");
        package->load();
        EXPECT_TRUE(driver.stepUntil([&] { return package->getSWF("ui") != nullptr; }, 30));
        _ui = package;
        game::Voriri::init(std::string(TobrellKiteChallenge::ID), std::string("colonies"));
        auto g = std::make_shared<TobrellKiteChallenge>();
        g->uiLib = std::dynamic_pointer_cast<platform::MovieClip>(package->getSWF("ui"));
        g->init();
        EXPECT_TRUE(
            driver.stepUntil([&] { return game::Voriri::state() == game::ChallengeState::OPENING; }, 60));
        g->open();
        _alone = g;
        return g;
    }

    // A swipe on the stage from `from` along the unit direction `dir`: a press, four moves of 25 px,
    // each with a frame, and the release. Returns the release point.
    platform::Point swipe(platform::Point from, platform::Point dir,
                          const std::function<void()>& onFrame = {}) {
        const double length = std::hypot(dir.x, dir.y);
        dir = {dir.x / length, dir.y / length};
        // Only a sideways move opens a swipe.
        if (std::abs(dir.x) < 0.01)
            dir.x = 0.01;
        driver.pointerDown(from.x, from.y);
        platform::Point at = from;
        for (int i = 1; i <= 4; ++i) {
            at = {from.x + 25 * i * dir.x, from.y + 25 * i * dir.y};
            driver.pointerMove(at.x, at.y);
            driver.step();
            if (onFrame)
                onFrame();
        }
        driver.pointerUp(at.x, at.y);
        driver.step();
        if (onFrame)
            onFrame();
        return at;
    }

    // Where swipes start on the stage: the middle of the lower half, clear of the pause button.
    platform::Point swipeSpot() {
        return {double(driver.stage().stageWidth()) / 2, double(driver.stage().stageHeight()) * 0.6};
    }

    // Steers the kite into each bolt: while a cloud strikes, towards its bolt; between strikes, to
    // the middle of the bolts' band. A swipe goes out when the kite's velocity is far from the one
    // wanted, in the direction of the difference. `onFrame` runs after every frame of play.
    void playStriker(const std::function<void()>& onFrame, int frames = 6000) {
        for (int i = 0; i < frames && !atResult(); ++i) {
            auto g = running();
            if (!g || host()->paused() || g->phase() != TobrellKiteChallenge::Phase::Playing) {
                driver.step();
                onFrame();
                continue;
            }
            auto& scene = Probe::scene(*g);
            auto& kite = Probe::kite(*g);
            platform::Point target{kite.x(), BAND_Y};
            for (const auto& cloud : Probe::clouds(*g))
                if (cloud->active()) {
                    const auto bolt = cloud->lightning()->getBounds(&scene);
                    target = {bolt.x + bolt.width / 2 + cloud->cloudSpeed() * 0.3, bolt.y + bolt.height / 2};
                }
            const platform::Point want{std::clamp(GAIN * (target.x - kite.x()), -MAX_WANT, MAX_WANT),
                                       std::clamp(GAIN * (target.y - kite.y()), -MAX_WANT, MAX_WANT)};
            const platform::Point diff{want.x - kite.speed().x, want.y - kite.speed().y};
            if (std::hypot(diff.x, diff.y) > SWIPE_AT) {
                swipe(swipeSpot(), diff, onFrame);
            } else {
                driver.step();
                onFrame();
            }
        }
    }

    static constexpr double BAND_Y = 180;
    static constexpr double GAIN = 4;
    static constexpr double MAX_WANT = 450;
    static constexpr double SWIPE_AT = 300;

    std::unique_ptr<SwappedAppFolder> _swapped;
    std::shared_ptr<framework::AssetPackage> _ui;
    std::shared_ptr<TobrellKiteChallenge> _alone;
};

} // namespace kite_test
