/*
 * Builds the end scene from the generated art, opens it in a chosen challenge state and steps it
 * by a fixed time per tick, so that frames, timers and positions can be checked against counted
 * ticks. A test sets the state, then opens the payoff, then ticks it, because the state at the
 * opening picks both the view and the running time. The fixture resets the shared application and
 * Voriri state around each test, seeds the random numbers and counts COMPLETE events through a
 * listener. The last test does without the art and builds MountainPlumes from hand-made clips.
 */
#include "game/screens/challenge/challenges/startTheFire/StartTheFirePayoff.h"
#include "framework/app/App.h"
#include "framework/app/AppSettings.h"
#include "framework/display/Tickline.h"
#include "game/screens/challenge/ChallengeState.h"
#include "game/screens/challenge/Voriri.h"
#include "game/screens/challenge/challenges/fx/ParticleEmitter.h"
#include "game/screens/challenge/challenges/fx/SmokeParticle.h"
#include "game/screens/challenge/challenges/startTheFire/MountainPlumes.h"
#include "platform/art/ArtPackage.h"
#include "platform/core/Random.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Shape.h"
#include "platform/render/Renderer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

using game::ChallengeState;
using game::MountainPlumes;
using game::SmokeParticle;
using game::StartTheFirePayoff;
using game::Voriri;
using platform::MovieClip;

namespace {

// The result is null when what the path leads to is not a MovieClip, because the dynamic cast then
// fails.
std::shared_ptr<MovieClip> clipAt(const platform::DisplayObjectContainer& parent, std::string_view path) {
    return std::dynamic_pointer_cast<MovieClip>(parent.findByPath(path));
}

// A particle clip with one round look.
std::shared_ptr<MovieClip> looks() {
    auto clip = std::make_shared<MovieClip>();
    auto look = std::make_shared<platform::Shape>();
    look->graphics().beginFill(0x888888);
    look->graphics().drawCircle(0, 0, 10);
    clip->addChild(look);
    return clip;
}

// The end scene built from the generated art, as the game builds it.
class StartTheFirePayoffTest : public testing::Test {
protected:
    void SetUp() override {
        framework::App::reset();
        Voriri::reset();
        // The fixed seed makes the random parts of the scene repeat from run to run, so a failure
        // can be reproduced.
        platform::Random::seed(platform::Random::DEFAULT_SEED);
        platform::Renderer::install();
        auto package = platform::ArtPackage::load(std::filesystem::path(QUORVALE_GENERATED_DIR) /
                                                  "app/assets/sd/challenges/StartFire.art");
        // A fatal failure in SetUp makes gtest skip the test body, so no test goes on with a null
        // package. TearDown still runs.
        ASSERT_TRUE(package);
        root = package->createRoot();
        std::vector<std::shared_ptr<MovieClip>> plumes;
        // The order counts: MountainPlumes pairs the look at position i with the container at
        // position i.
        for (int i = 0; i < 4; ++i)
            plumes.push_back(clipAt(*root, "mtn_plume_particles_" + std::to_string(i)));
        payoff = std::make_shared<StartTheFirePayoff>(clipAt(*root, "payoff_success"),
                                                      clipAt(*root, "payoff_fail"),
                                                      clipAt(*root, "smoke_particles_payoff"), plumes);
        // The values are left, top, width and height of the box the pupils move in. They give the
        // blink test round numbers for the middle: -2 + 2 / 2 = -1 across and -1 + 4 / 2 = 1 down.
        payoff->pupilRect = {-2, -1, 2, 4};
        payoff->addEventListener(platform::Event::COMPLETE, [this](platform::Event&) { ++completes; });
    }
    void TearDown() override {
        Voriri::reset();
        framework::App::reset();
    }
    // The state has to be set before open(), which settles the timer and the view from it; a state
    // set afterwards would come too late for that choice.
    void openIn(const char* state) {
        Voriri::setState(state);
        payoff->open();
    }
    // One tick stands for a sixtieth of a second unless a test passes another step, as the two
    // tests at thirty frames a second do.
    void tick(int ticks, double deltaTime = 1.0 / 60) {
        for (int i = 0; i < ticks; ++i)
            payoff->tick(deltaTime);
    }

    std::shared_ptr<MovieClip> root;
    std::shared_ptr<StartTheFirePayoff> payoff;
    int completes = 0;
};

} // namespace

// Neither open() nor tick() comes before these checks, so all they find is the work of
// construction. Both views are already children, the pass view below the fail view, though neither
// shows yet.
TEST_F(StartTheFirePayoffTest, BothViewsWaitHiddenUntilTheFirstTick) {
    EXPECT_EQ(payoff->numChildren(), 2u);
    EXPECT_EQ(payoff->getChildAt(0), payoff->passView());
    EXPECT_EQ(payoff->getChildAt(1), payoff->failView());
    EXPECT_FALSE(payoff->passView()->visible());
    EXPECT_FALSE(payoff->failView()->visible());
    EXPECT_FALSE(payoff->isOpen);
    // The particle containers were emptied and the woman stands still.
    EXPECT_EQ(clipAt(*payoff->failView(), "fire/smoke")->numChildren(), 0u);
    EXPECT_FALSE(payoff->woman()->isPlaying());
}

// One opening state with the time the scene then takes and the view that plays; passView is false
// where the fail view plays.
struct DurationRow {
    const char* state;
    double seconds;
    bool passView;
};

class StartTheFirePayoffDurationTest : public StartTheFirePayoffTest,
                                       public testing::WithParamInterface<DurationRow> {};

TEST_P(StartTheFirePayoffDurationTest, CompletesOnEveryTickOnceItsTimeIsUpCountingTheOpeningTick) {
    const auto& row = GetParam();
    openIn(row.state);
    // This gives 300 ticks for the 5 seconds of passing and 210 for the 3.5 seconds of failing.
    // Rounding keeps a product that lands just under a whole number from losing a tick.
    const int ticks = int(std::lround(row.seconds * 60));
    tick(ticks - 1);
    EXPECT_EQ(completes, 0);
    // Two ticks leave room for rounding: taking 1/60 away 300 times may leave a tiny rest on the
    // timer, which moves the first event one tick later. For the same reason the count is checked
    // as at least one.
    tick(2);
    EXPECT_GE(completes, 1);
    const int first = completes;
    // The event is not sent just once: three more ticks after the time is up bring three more
    // events, so a listener has to cope with repeats.
    tick(3);
    EXPECT_EQ(completes, first + 3);
    // The state at the opening chose which view plays to its end.
    const auto& playing = row.passView ? payoff->passView() : payoff->failView();
    // The view that was not chosen must stay on frame 1, which shows that the payoff does not step
    // both timelines.
    const auto& resting = row.passView ? payoff->failView() : payoff->passView();
    EXPECT_GT(playing->currentFrame(), 1);
    EXPECT_EQ(resting->currentFrame(), 1);
    // A second opening changes nothing.
    payoff->open();
    EXPECT_EQ(completes, first + 3);
}

INSTANTIATE_TEST_SUITE_P(States, StartTheFirePayoffDurationTest,
                         testing::Values(DurationRow{ChallengeState::PASSING, 5, true},
                                         DurationRow{ChallengeState::FAILING, 3.5, false}));

TEST_F(StartTheFirePayoffTest, OpenedInAnotherStateItTakesTheFailTimeAndOnlyCountsDown) {
    // CLOSING is neither passing nor failing. The timer falls back to the fail time of 3.5
    // seconds, but no view is shown or stepped.
    openIn(ChallengeState::CLOSING);
    EXPECT_DOUBLE_EQ(payoff->payoffTimer(), 3.5);
    tick(10);
    EXPECT_FALSE(payoff->passView()->visible());
    EXPECT_FALSE(payoff->failView()->visible());
    EXPECT_EQ(payoff->failView()->currentFrame(), 1);
    // Ten ticks take 10 / 60 from the timer, leaving about 3.333 seconds.
    EXPECT_NEAR(payoff->payoffTimer(), 3.5 - 10.0 / 60, 1e-9);
    // The fail timeline has been sent towards its last frame even so; it is the missing steps that
    // keep the view on frame 1.
    EXPECT_EQ(payoff->failTimeline().target(), payoff->failView()->totalFrames());
}

TEST_F(StartTheFirePayoffTest, AtThirtyFramesASecondThePassViewAdvancesOneFramePerTick) {
    openIn(ChallengeState::PASSING);
    // The pass view takes one frame per tick however long the tick is: 1 + 10 = 11, the same as at
    // sixty ticks a second.
    tick(10, 1.0 / 30);
    EXPECT_EQ(payoff->passView()->currentFrame(), 11);
}

TEST_F(StartTheFirePayoffTest, AtThirtyFramesASecondTheFailViewCatchesUpToSixtyStepsASecond) {
    openIn(ChallengeState::FAILING);
    // The fail view follows time instead. Ten ticks of 1/30 second make a third of a second, which
    // is 20 steps at sixty a second, so view and woman both reach frame 1 + 20 = 21.
    tick(10, 1.0 / 30);
    EXPECT_EQ(payoff->failView()->currentFrame(), 21);
    EXPECT_EQ(payoff->woman()->currentFrame(), 21);
}

TEST_F(StartTheFirePayoffTest, ThePassViewFlickersItsLightAndDriftsItsClouds) {
    openIn(ChallengeState::PASSING);
    const auto lighting = clipAt(*payoff->passView(), "lighting");
    const auto clouds = clipAt(*payoff->passView(), "sky/clouds");
    // The art decides where the clouds start, so the drift is measured from this position and not
    // from zero.
    const double cloudX = clouds->x();
    tick(1);
    EXPECT_TRUE(payoff->passView()->visible());
    EXPECT_FALSE(payoff->failView()->visible());
    EXPECT_DOUBLE_EQ(lighting->alpha(), 0.92);
    tick(1);
    // The light swings around 0.92 by at most 0.08 and so never goes above 1. The first tick has
    // the sine at 0; the second has it at 0.75, which gives about 0.975.
    EXPECT_NEAR(lighting->alpha(), 0.92 + 0.08 * std::sin(0.75), 1e-9);
    EXPECT_NEAR(clouds->x(), cloudX - 0.5, 1e-9);
}

TEST_F(StartTheFirePayoffTest, EachPlumeRisesAtTheDepthOfItsContainer) {
    openIn(ChallengeState::PASSING);
    // Forty ticks give the plumes time to release particles, without which there would be no depth
    // to compare.
    tick(40);
    const auto& plumes = payoff->mtnPlumes().plumes;
    ASSERT_EQ(plumes.size(), 4u);
    // The list runs in the order of the plumes, and the last two share one parent clip, mtn_back.
    const char* containers[] = {"mtn_front/plume", "mtn_middle/plume", "mtn_back/plume_front",
                                "mtn_back/plume_back"};
    for (std::size_t i = 0; i < 4; ++i) {
        const auto container = clipAt(*payoff->passView(), containers[i]);
        EXPECT_EQ(plumes[i]->container, container);
        // Without this check a plume with no particles would pass, because the loop below would
        // have nothing to test.
        ASSERT_FALSE(plumes[i]->activeParticles.empty()) << containers[i];
        for (const auto& particle : plumes[i]->activeParticles) {
            auto smoke = std::dynamic_pointer_cast<SmokeParticle>(particle);
            ASSERT_TRUE(smoke);
            // The depth is half the container's horizontal scale, so a container at scale 0.6
            // gives its smoke a distance of 0.3.
            EXPECT_DOUBLE_EQ(smoke->distance, container->scaleX() * 0.5);
        }
    }
}

TEST_F(StartTheFirePayoffTest, TheWomanLoopsAndHerFaceTurnsOnlyOnceTheViewPassesExpress) {
    openIn(ChallengeState::FAILING);
    const int express = payoff->failView()->frameOfLabel("express");
    // The label has to lie beyond frame 1, or there would be no ticks left in which the face
    // should stay still.
    ASSERT_GT(express, 1);
    // The view starts on frame 1, so it reaches the label's frame after express - 1 ticks. The
    // face is still on its first frame there and moves one tick later.
    tick(express - 1);
    EXPECT_EQ(payoff->failTimeline().currentFrameLabel, "express");
    EXPECT_EQ(payoff->faceline().currentFrame(), 1);
    tick(1);
    EXPECT_EQ(payoff->faceline().currentFrame(), 2);
    // Five ticks more than the face has frames show that it stops on its last frame and does not
    // loop as the woman does.
    tick(payoff->faceline().totalFrames() + 5);
    EXPECT_EQ(payoff->faceline().currentFrame(), payoff->faceline().totalFrames());
    // The figure wraps from her last frame back to her first.
    const int frames = payoff->woman()->totalFrames();
    // This adds up the ticks so far: express - 1, then 1, then the face's frames plus 5. With 20
    // frames and 45 steps, for example, the woman would stand on 1 + 45 % 20 = 6.
    const int steps = express + payoff->faceline().totalFrames() + 5;
    EXPECT_EQ(payoff->woman()->currentFrame(), 1 + steps % frames);
    EXPECT_TRUE(payoff->failView()->visible());
    EXPECT_TRUE(payoff->smoke().active);
}

TEST_F(StartTheFirePayoffTest, SheBlinksAndLooksAboutInsideThePupilBox) {
    // With each draw fixed at 0.5, a look lands in the middle of the pupil box, and later looks
    // pick the same point again, so the pupils can come to rest there.
    platform::Random::Override middle([] { return 0.5; });
    openIn(ChallengeState::FAILING);
    tick(30);
    EXPECT_EQ(payoff->targetPupilPoint().x, 0);
    tick(1); // half a second: she looks
    EXPECT_DOUBLE_EQ(payoff->targetPupilPoint().x, -1);
    EXPECT_DOUBLE_EQ(payoff->targetPupilPoint().y, 1);
    // About a second in she blinks: both eyes from their first frame to their last.
    int ticks = 31;
    // The limit of 70 ends the loop if she never blinks; the range check below then fails instead
    // of the test hanging.
    while (payoff->leftEye().currentFrame() == 1 && ticks < 70) {
        tick(1);
        ++ticks;
    }
    // The blink is due after one second, or 60 ticks. One tick more is allowed for rounding in the
    // summed time.
    EXPECT_GE(ticks, 60);
    EXPECT_LE(ticks, 61);
    EXPECT_EQ(payoff->leftEye().currentFrame(), 2);
    EXPECT_EQ(payoff->rightEye().currentFrame(), 2);
    tick(20);
    EXPECT_EQ(payoff->leftEye().currentFrame(), payoff->leftEye().totalFrames());
    for (const auto& pupil : {payoff->leftPupil(), payoff->rightPupil()}) {
        // The pupils are compared with a tolerance because they approach the target point over the
        // ticks and need not hit it exactly.
        EXPECT_NEAR(pupil->x(), -1, 0.01);
        EXPECT_NEAR(pupil->y(), 1, 0.01);
    }
}

TEST(MountainPlumes, PairsLooksWithContainersAndTakesEachDepthFromItsScale) {
    platform::Renderer::install();
    std::vector<std::shared_ptr<platform::DisplayObjectContainer>> containers;
    for (double scale : {2.0, 0.5, 1.0}) {
        auto container = std::make_shared<MovieClip>();
        container->setScaleX(scale);
        container->addChild(std::make_shared<MovieClip>()); // placeholder art, removed
        containers.push_back(container);
    }
    // Two looks meet three containers, so two plumes are built and the third container keeps its
    // placeholder.
    MountainPlumes plumes({looks(), looks()}, containers);
    ASSERT_EQ(plumes.plumes.size(), 2u);
    EXPECT_EQ(containers[0]->numChildren(), 0u);
    EXPECT_EQ(containers[2]->numChildren(), 1u); // without a look it is left alone
    for (int i = 0; i < 11; ++i)
        plumes.tick(1.0 / 60);
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_TRUE(plumes.plumes[i]->active);
        ASSERT_EQ(plumes.plumes[i]->activeParticles.size(), 1u);
        auto smoke = std::dynamic_pointer_cast<SmokeParticle>(plumes.plumes[i]->activeParticles.front());
        // The scales 2.0 and 0.5 give distances of 1.0 and 0.25.
        EXPECT_DOUBLE_EQ(smoke->distance, containers[i]->scaleX() * 0.5);
    }
}
