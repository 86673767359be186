#pragma once

// The blacksmith under test: the host fixture, a way into the game's private state, its forge items
// made from the generated art, and scripted players that watch the demonstration and answer it.

#include "support/GameFixture.h"

#include "framework/display/Timeline.h"
#include "framework/media/BasicSound.h"
#include "framework/net/AssetPackageSync.h"
#include "game/audio/AmbientSound.h"
#include "game/screens/challenge/challenges/BlacksmithChallenge.h"
#include "game/screens/challenge/challenges/blacksmith/BlacksmithFurnace.h"
#include "game/screens/challenge/challenges/blacksmith/BlacksmithItem.h"
#include "game/screens/challenge/challenges/blacksmith/BlacksmithSnoozer.h"
#include "game/screens/challenge/challenges/blacksmith/BlacksmithWaterBucket.h"
#include "platform/core/Timer.h"
#include "platform/display/MovieClip.h"
#include "platform/display/TextField.h"

#include <string>
#include <vector>

namespace game {

// The game's inner state, for tests only.
struct BlacksmithChallengeProbe {
    using Game = BlacksmithChallenge;
    static Game::Phase phase(const Game& g) { return g._phase; }
    static const std::vector<std::string>& sequence(const Game& g) { return g._sequence; }
    static int counter(const Game& g) { return g._counter; }
    static int score(const Game& g) { return g._score; }
    static double vignetteTarget(const Game& g) { return g._targetVignetteAlpha; }
    static double vignetteAlpha(const Game& g) { return g._simonVignette->alpha(); }
    static std::string panelText(const Game& g, int field) { return g._panelFields.at(field)->text(); }
    static framework::Timeline& panel(const Game& g) { return *g._instructionsLine; }
    static const platform::Timer* timer(const Game& g) { return g._tapTimer.get(); }
    static BlacksmithTappable& item(const Game& g, const std::string& id) { return *g.item(id); }
    static BlacksmithItem& fire(const Game& g) { return *g._fire; }
    static BlacksmithFurnace& furnace(const Game& g) { return *g._furnace; }
    static framework::BasicSound& snoring(const Game& g) { return *g._snoringAudio; }
    static bool listening(const Game& g) { return g._listening; }
    static AmbientSound& ambience(const Game& g) { return *g.ambience; }
    static platform::MovieClip& factoid(const Game& g) {
        return *g._scene->findAs<platform::MovieClip>("factoid");
    }
};

} // namespace game

namespace blacksmith_test {

using Game = game::BlacksmithChallenge;
using Phase = Game::Phase;
using Probe = game::BlacksmithChallengeProbe;

class BlacksmithTest : public game_test::GameFixture<Game> {
protected:
    void TearDown() override {
        _art.reset();
        GameFixture::TearDown();
    }

    // The root clip of the generated art, loaded on its own.
    std::shared_ptr<platform::MovieClip> art() {
        _art = std::make_shared<framework::AssetPackageSync>();
        _art->addSWF("lib", framework::App::settings().assetPath, "challenges/Blacksmith");
        _art->load();
        EXPECT_TRUE(driver.stepUntil([&] { return _art->getSWF("lib") != nullptr; }, 30));
        return std::dynamic_pointer_cast<platform::MovieClip>(_art->getSWF("lib"));
    }

    // A stage point inside the item's hit area.
    platform::Point hitPoint(const std::string& id) {
        const auto box = Probe::item(current(), id).hit->getBounds(nullptr);
        return {box.x + box.width / 2, box.y + box.height / 2};
    }
    void tapItem(const std::string& id) {
        const auto p = hitPoint(id);
        driver.tapAt(p.x, p.y);
    }
    // Steps until the demonstration is over and the items wait for the player.
    bool untilWaiting(int frames = 1200) {
        return driver.stepUntil([&] { return running() && Probe::phase(current()) == Phase::Waiting; },
                                frames);
    }
    // The player who repeats each demonstrated sequence, for `turns` turns.
    void repeatTurns(int turns) {
        for (int turn = 0; turn < turns; ++turn) {
            ASSERT_TRUE(untilWaiting()) << "turn " << turn + 1;
            for (const auto& id : std::vector(Probe::sequence(current())))
                tapItem(id);
        }
    }
    // An item other than the one the game waits for.
    std::string wrongItem() {
        const auto& wanted = Probe::sequence(current()).at(Probe::counter(current()));
        return wanted == Game::ID_FIRE ? Game::ID_ANVIL : Game::ID_FIRE;
    }

    std::shared_ptr<framework::AssetPackage> _art;
};

} // namespace blacksmith_test
