#pragma once

// The cornmeal game under test: the host fixture, a way into the game's private state, and a
// scripted player that swipes the cob bare and rubs the stone until a bowl is done.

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

    // Swipes over the kernels still on the cob until none is left there.
    void shearCob() {
        for (int move = 0; move < 400 && Probe::kernalCount(corn()) > 0; ++move) {
            for (const auto& kernal : Probe::kernals(corn())) {
                if (!kernal->view->mouseEnabled())
                    continue;
                const auto at = kernal->hit->localToGlobal({0, 0});
                driver.pointerMove(at.x, at.y);
                break;
            }
        }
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
    // Presses the stone and rubs it from end to end, three ticks at each end, until the bowl is done.
    void grindBowl() {
        const int before = Probe::groundCornCount(corn());
        const auto grab = pestleCentre();
        driver.pointerDown(grab.x, grab.y);
        ASSERT_TRUE(Probe::drggingPestle(corn()));
        const double reach = 70 * scale();
        for (int swing = 0; swing < 200 && Probe::groundCornCount(corn()) == before; ++swing) {
            driver.pointerMove(grab.x + (swing % 2 ? -reach : reach), grab.y);
            driver.step(2);
        }
        driver.pointerUp(grab.x, grab.y);
        ASSERT_EQ(Probe::groundCornCount(corn()), before + 1);
    }
    void playBowl() {
        shearCob();
        waitForBowl();
        grindBowl();
        waitForCob();
    }
    // Takes the stone and settles it at `offset` game pixels from where it was taken.
    platform::Point holdPestleAt(double offset, platform::Point grab) {
        driver.pointerMove(grab.x + offset * scale(), grab.y);
        driver.step(30);
        return grab;
    }

    game::User& user() { return *framework::App::user(); }
};

} // namespace grind_test
