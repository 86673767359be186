#pragma once

// The cornmeal game under test: the host fixture, a way into the game's private state, and the
// library's farmer (its "pass" player), played a step at a time: swipe the cob bare, take the
// stone, rub it until a bowl is done or hold it still.

#include "support/GameFixture.h"

#include "framework/display/BitmapShape.h"
#include "framework/media/AudioSWF.h"
#include "framework/media/BasicSound.h"
#include "game/audio/AmbientSound.h"
#include "game/screens/challenge/challenges/GrindTheCornChallenge.h"
#include "game/screens/challenge/challenges/grindTheCorn/CornKernal.h"
#include "game/screens/challenge/challenges/grindTheCorn/CornKernalEvent.h"
#include "game/screens/challenge/challenges/grindTheCorn/GrindTheCornMode.h"
#include "game/screens/challenge/challenges/grindTheCorn/GrindTheCornPayoff.h"
#include "game/screens/challenge/challenges/ui/ChallengeScoreboard.h"
#include "game/screens/challenge/challenges/ui/ChallengeTimer.h"
#include "game/user/User.h"
#include "platform/core/Random.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Shape.h"
#include "players/GrindTheCornPlayers.h"

namespace game {

// The game's inner state, for tests only.
struct GrindTheCornChallengeProbe {
    using Game = GrindTheCornChallenge;
    static const std::string& mode(const Game& g) { return g._mode; }
    static int kernalCount(const Game& g) { return g._kernalCount; }
    static int grindCount(const Game& g) { return g._grindCount; }
    static int groundCornCount(const Game& g) { return g._groundCornCount; }
    static bool drggingPestle(const Game& g) { return g._drggingPestle; }
    static const std::shared_ptr<platform::MovieClip>& scene(const Game& g) { return g._scene; }
    static const std::shared_ptr<platform::MovieClip>& pestle(const Game& g) { return g._pestle; }
    static const std::shared_ptr<platform::MovieClip>& bowlLayer(const Game& g) { return g._bowlLayer; }
    static const std::vector<std::shared_ptr<CornKernal>>& kernals(const Game& g) { return g._kernals; }
    static const std::vector<platform::Point>& bowlKernalPositions(const Game& g) {
        return g._bowlKernalPositions;
    }
    static const std::vector<std::shared_ptr<framework::BitmapShape>>& bowlKernalPool(const Game& g) {
        return g._bowlKernalPool;
    }
    static const std::vector<std::shared_ptr<framework::BitmapShape>>& activeBowlKernals(const Game& g) {
        return g._activeBowlKernals;
    }
    static GrindTheCornPayoff& payoff(const Game& g) { return *g._payoff; }
    static ChallengeTimer& challengeTimer(const Game& g) { return *g._challengeTimer; }
    static ChallengeScoreboard& score(const Game& g) { return *g._score; }
    static AmbientSound& grindLoop(const Game& g) { return *g._grindLoop; }
    static bool scrubbing(const Game& g) {
        return std::ranges::any_of(g._scrubs, [](const auto& scrub) { return scrub->isPlaying(); });
    }
};

} // namespace game

namespace grind_test {

using game::GrindTheCornChallenge;
using game::GrindTheCornMode;
using Probe = game::GrindTheCornChallengeProbe;

// The clock's 31 s, five bonuses and the end scenes, with room to spare.
constexpr int WHOLE_RUN_FRAMES = 60 * 70;

class GrindTheCornTest : public game_test::GameFixture<GrindTheCornChallenge> {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        platform::Random::seed(platform::Random::DEFAULT_SEED);
    }

    GrindTheCornChallenge& corn() { return current(); }
    double scale() const { return framework::App::settings().scale; }
    bool standsOn(const char* label) {
        const auto& scene = *Probe::scene(corn());
        return scene.currentFrame() == scene.frameOfLabel(label) && Probe::mode(corn()) == label;
    }

    // The library's farmer swipes over the kernels still on the cob until none is left there.
    void shearCob() {
        playUntil(
            farmer, [&] { return Probe::kernalCount(corn()) == 0; }, 400);
        ASSERT_EQ(Probe::kernalCount(corn()), 0);
    }
    void waitForBowl() {
        ASSERT_TRUE(driver.stepUntil([&] { return standsOn(GrindTheCornMode::GRINDING); }, 300));
        driver.step();
    }
    void waitForCob() {
        ASSERT_TRUE(driver.stepUntil([&] { return standsOn(GrindTheCornMode::SHEARING); }, 120));
    }
    platform::Point pestleCentre() {
        const auto box = Probe::pestle(corn())->getBounds(&driver.stage());
        return {box.x + box.width / 2, box.y + box.height / 2};
    }
    // The farmer presses the stone (holding it where it is taken).
    void takeStone() {
        farmer.holdAt(0);
        ASSERT_TRUE(playUntil(
            farmer, [&] { return Probe::drggingPestle(corn()); }, 10));
    }
    // The farmer takes the stone and rubs it from end to end until the bowl is done, then lets go.
    void grindBowl() {
        const int before = Probe::groundCornCount(corn());
        takeStone();
        farmer.holdAt(std::nullopt);
        playUntil(
            farmer, [&] { return Probe::groundCornCount(corn()) != before; }, 600);
        ASSERT_EQ(Probe::groundCornCount(corn()), before + 1);
        ASSERT_TRUE(playUntil(
            farmer, [&] { return !pointer.held(); }, 10));
    }
    void playBowl() {
        shearCob();
        waitForBowl();
        grindBowl();
        waitForCob();
    }
    // The farmer settles the stone it holds at `offset` game pixels from where it was taken, and
    // half a second passes.
    void holdPestleAt(double offset) {
        farmer.holdAt(offset);
        for (int frame = 0; frame < 31; ++frame)
            playFrame(farmer);
    }
    // The farmer lets go of the stone where it holds it.
    void letGo() {
        pointer.letGo();
        driver.step();
    }

    players::GrindTheCornPlayer farmer{players::GrindTheCornPlayer::Grinding::Bowls};
    game::User& user() { return *framework::App::user(); }
};

} // namespace grind_test
