// The blacksmith's rules and art: the art contract, the forge items on the generated art, the
// demonstration's timing on the virtual clock, a pause in the middle of it, and disposal.

#include "BlacksmithTestSupport.h"

#include "framework/media/AudioSWF.h"
#include "game/audio/AmbientSound.h"
#include "game/screens/challenge/challenges/blacksmith/BlacksmithTapEvent.h"
#include "platform/art/ArtContract.h"
#include "platform/core/Random.h"
#include "platform/events/MouseEvent.h"

#include <gmock/gmock.h>

using namespace blacksmith_test;
using game::BlacksmithItem;
using game::BlacksmithSnoozer;
using game::BlacksmithTappable;
using game::BlacksmithWaterBucket;
using game::ScreenID;
using platform::MovieClip;

namespace {

// Counts the TAP events that one action makes the item send, and checks that the last of them
// carries the item's own id. Without a tap there is no id to compare, so zero passes.
int tapsSent(BlacksmithTappable& item, const std::function<void()>& action) {
    int taps = 0;
    std::string id;
    const auto handle = item.addEventListener(game::BlacksmithTapEvent::TAP, [&](platform::Event& e) {
        ++taps;
        id = static_cast<game::BlacksmithTapEvent&>(e).id;
    });
    action();
    // The listener refers to local variables of this function, so it has to go before they do.
    item.removeEventListener(game::BlacksmithTapEvent::TAP, handle);
    EXPECT_TRUE(taps == 0 || id == item.id);
    return taps;
}

// A turn's start is seen a frame or two late through the host (the resume, a tap's two frames).
constexpr double FRAME_SLACK_MS = 35;

// Sends the press straight to the hit clip, past the stage and its search for what lies under the
// pointer. The item therefore need not be on the stage.
void pressHit(BlacksmithTappable& item) {
    platform::MouseEvent down(platform::MouseEvent::MOUSE_DOWN);
    item.hit->dispatchEvent(down);
}

} // namespace

TEST_F(BlacksmithTest, TheArtContractNamesEveryPartTheGameReads) {
    auto lib = art();
    ASSERT_TRUE(lib);
    // The complete art has to pass first, or a gap found below could not be put down to the part
    // taken away.
    EXPECT_THAT(Game::artContract().gaps(*lib), testing::IsEmpty());
    // Each part taken away is reported by its path.
    const std::vector<std::pair<std::string, std::string>> parts = {
        {"scene", "tap_anvil"},
        {"scene/fire_animation/furnace", "glow"},
        {"scene/fire_animation/furnace", "interior"},
        {"scene", "bucket_hit"},
        {"instructions/panel", "tField_1"},
        {"scene", "factoid"},
        {"", "simon_vignette"},
        {"scene", "blacksmith_hit"}};
    for (const auto& [parent, name] : parts) {
        // Loads the art anew for each part, so exactly one part is missing at a time. An empty
        // parent means the root itself.
        auto root = art();
        auto holder = parent.empty() ? root : root->findAs<MovieClip>(parent);
        ASSERT_TRUE(holder) << parent;
        holder->removeChild(holder->getChildByName(name).get());
        std::vector<std::string> found;
        for (const auto& gap : Game::artContract().gaps(*root))
            found.push_back(gap.shortForm());
        const std::string path = parent.empty() ? name : parent + "/" + name;
        // Only the start of the report is compared, since the path comes first in it. Taking
        // "glow" from the furnace has to give a gap that begins with
        // scene/fire_animation/furnace/glow.
        EXPECT_THAT(found, testing::Contains(testing::StartsWith(path))) << path;
    }
}

TEST_F(BlacksmithTest, EachItemReactsToTapWithoutAnEventAndToAPointerDownWithOne) {
    auto scene = art()->findAs<MovieClip>("scene");
    const auto parts = [&](const std::string& id) {
        // The three clips of an item are found by its id: fire has fire_animation, fire_hit and
        // tap_fire.
        return std::tuple{scene->findAs<MovieClip>(id + "_animation"), scene->findAs<MovieClip>(id + "_hit"),
                          scene->findAs<MovieClip>("tap_" + id)};
    };
    // The bucket and the smith have classes of their own, and the other ids share BlacksmithItem.
    // The reacting check below relies on this split.
    const auto make = [&](const std::string& id) -> std::shared_ptr<BlacksmithTappable> {
        auto [a, h, d] = parts(id);
        if (id == Game::ID_BUCKET)
            return std::make_shared<BlacksmithWaterBucket>(a, h, d, id);
        if (id == Game::ID_BLACKSMITH)
            return std::make_shared<BlacksmithSnoozer>(a, h, d, id);
        return std::make_shared<BlacksmithItem>(a, h, d, id);
    };
    // What each kind shows right after it reacts.
    const auto reacting = [](BlacksmithTappable& item) {
        if (auto* bucket = dynamic_cast<BlacksmithWaterBucket*>(&item))
            return bucket->dipping() && item.animation->currentFrame() ==
                                            item.animation->frameOfLabel(BlacksmithWaterBucket::DIP_START);
        if (auto* smith = dynamic_cast<BlacksmithSnoozer*>(&item))
            return smith->flinching() && item.animation->currentFrame() ==
                                             item.animation->frameOfLabel(BlacksmithSnoozer::FLINCH_START);
        // The cast is unchecked. It holds because make() builds nothing but a BlacksmithItem once
        // the bucket and the smith are ruled out.
        return static_cast<BlacksmithItem&>(item).active && item.timeline->isStepping();
    };
    for (const char* id : Game::ITEMS) {
        auto item = make(id);
        EXPECT_EQ(item->hit->alpha(), 0) << id;
        EXPECT_FALSE(reacting(*item)) << id;
        EXPECT_EQ(tapsSent(*item, [&] { item->tap(); }), 0) << id;
        EXPECT_TRUE(reacting(*item)) << id;
        EXPECT_TRUE(item->dotline->isStepping()) << id << ": the tap dot plays";

        // A second item over the same clips, with a dot line of its own, so the dot started by the
        // tap above does not show in it.
        auto fresh = make(id);
        EXPECT_EQ(tapsSent(*fresh, [&] { pressHit(*fresh); }), 1) << id;
        EXPECT_TRUE(reacting(*fresh)) << id;
        EXPECT_FALSE(fresh->dotline->isStepping()) << id << ": a player's tap shows no dot";
        fresh->setEnabled(false);
        EXPECT_EQ(tapsSent(*fresh, [&] { pressHit(*fresh); }), 0) << id << " disabled";
    }
}

TEST_F(BlacksmithTest, ADisabledItemIgnoresThePointerWhileItsAnimationRunsOn) {
    auto scene = art()->findAs<MovieClip>("scene");
    BlacksmithItem fire(scene->findAs<MovieClip>("fire_animation"), scene->findAs<MovieClip>("fire_hit"),
                        scene->findAs<MovieClip>("tap_fire"), Game::ID_FIRE);
    // The tap comes before the item is disabled, so its animation is already under way when the
    // pointer is shut out.
    fire.tap();
    fire.setEnabled(false);
    EXPECT_EQ(tapsSent(fire, [&] { pressHit(fire); }), 0);
    driver.step(5);
    // Five frames on from frame 1, one each step: disabling has not held the animation up.
    EXPECT_EQ(fire.animation->currentFrame(), 6);
    EXPECT_TRUE(fire.active);
    ASSERT_TRUE(driver.stepUntil([&] { return !fire.active; }, 100));
    EXPECT_EQ(fire.animation->currentFrame(), 1) << "back to rest on frame 1";
}

TEST_F(BlacksmithTest, ARetapMidDipRestartsAtDipStartAndTheHorseshoeWaitsForDippedAgain) {
    auto scene = art()->findAs<MovieClip>("scene");
    BlacksmithWaterBucket bucket(scene->findAs<MovieClip>("bucket_animation"),
                                 scene->findAs<MovieClip>("bucket_hit"),
                                 scene->findAs<MovieClip>("tap_bucket"), Game::ID_BUCKET);
    const auto& anim = *bucket.animation;
    const int start = anim.frameOfLabel(BlacksmithWaterBucket::DIP_START);
    const int dipped = anim.frameOfLabel(BlacksmithWaterBucket::DIPPED);
    const int end = anim.frameOfLabel(BlacksmithWaterBucket::DIP_END);
    bucket.tap();
    // Stops one frame past the dipped label, so the tick that finds the bucket at that label has
    // surely run. This is what puts the horseshoe on its last frame.
    while (anim.currentFrame() <= dipped)
        bucket.tick();
    const int hot = bucket.horseshoe->totalFrames();
    EXPECT_EQ(bucket.horseshoe->currentFrame(), hot);
    bucket.tap();
    EXPECT_EQ(anim.currentFrame(), start);
    // The first tick goes from start to start + 1 and the last one arrives at dipped. Arriving is
    // not enough to change the horseshoe, so it keeps its frame through the whole loop.
    for (int f = start; f < dipped; ++f) {
        bucket.tick();
        EXPECT_EQ(bucket.horseshoe->currentFrame(), hot) << "kept while dipping, frame " << f;
    }
    while (bucket.dipping())
        bucket.tick();
    EXPECT_EQ(anim.currentFrame(), end + 1) << "the tick that sees dip_end still steps on";
    // From the last frame back to frame 1 takes one tick less than there are frames: a horseshoe
    // of five frames needs four.
    for (int i = 1; i < hot; ++i)
        bucket.tick();
    EXPECT_EQ(bucket.horseshoe->currentFrame(), 1) << "back one frame a tick after the dip";
}

TEST_F(BlacksmithTest, TheSmithSnoozesInALoopAndSnoozesAgainAfterAFlinch) {
    auto scene = art()->findAs<MovieClip>("scene");
    BlacksmithSnoozer smith(scene->findAs<MovieClip>("blacksmith_animation"),
                            scene->findAs<MovieClip>("blacksmith_hit"),
                            scene->findAs<MovieClip>("tap_blacksmith"), Game::ID_BLACKSMITH);
    const auto& anim = *smith.animation;
    const int snoozeStart = anim.frameOfLabel(BlacksmithSnoozer::SNOOZE_START);
    const int snoozeEnd = anim.frameOfLabel(BlacksmithSnoozer::SNOOZE_END);
    // The clip starts on frame 1, so this makes one tick less than the number of the end frame and
    // stops right on it.
    for (int f = 1; f < snoozeEnd; ++f)
        smith.tick();
    EXPECT_EQ(anim.currentFrame(), snoozeEnd);
    // A single tick both jumps back to the start of the snooze and steps on, so the loop is next
    // seen on the frame after the start label.
    smith.tick();
    EXPECT_EQ(anim.currentFrame(), snoozeStart + 1) << "looped and stepped";
    smith.tap();
    // The headline has the same label names on its own timeline, so the frame is looked up there
    // and not taken from the animation.
    EXPECT_EQ(smith.headline->currentFrame(),
              smith.headline->getLabelFrameNumber(BlacksmithSnoozer::FLINCH_START));
    while (smith.flinching())
        smith.tick();
    // The end of a flinch goes back into the snooze in the same way as the loop, with the jump and
    // the step in one tick.
    EXPECT_EQ(anim.currentFrame(), snoozeStart + 1);
    EXPECT_EQ(smith.headline->currentFrame(), snoozeStart + 1);
}

TEST_F(BlacksmithTest, TheFurnaceGlowsFullyWhileTheFireIsActiveAndCoolsAfter) {
    auto lib = art();
    // The furnace stands alone here, without a fire to drive it, so the test sets its glowing flag
    // by hand.
    game::BlacksmithFurnace furnace(lib->findAs<MovieClip>("scene/fire_animation/furnace"));
    const int last = furnace.glow->totalFrames();
    // The clip runs from hot to cold: the last frame is the furnace at rest and frame 1 the full
    // glow. Heating up therefore counts the frames down.
    EXPECT_EQ(furnace.glow->currentFrame(), last);
    EXPECT_EQ(furnace.horseshoe->currentFrame(), furnace.horseshoe->totalFrames());
    furnace.glowing = true;
    // Three times the length is far more than the way to frame 1 needs, so this also shows that
    // the glow stops there and does not wrap round.
    for (int i = 0; i < 3 * last; ++i)
        furnace.tick();
    EXPECT_EQ(furnace.glow->currentFrame(), 1);
    EXPECT_EQ(furnace.horseshoe->currentFrame(), 1);
    EXPECT_GE(furnace.glow->alpha(), game::BlacksmithFurnace::FLICKER_MIN);
    furnace.glowing = false;
    furnace.tick();
    EXPECT_EQ(furnace.glow->currentFrame(), 2) << "one frame a tick";
    for (int i = 0; i < 3 * last; ++i)
        furnace.tick();
    EXPECT_EQ(furnace.glow->currentFrame(), last);
}

TEST_F(BlacksmithTest, TheFireLightsTheFurnaceInPlay) {
    playGame();
    auto& g = current();
    Probe::fire(g).tap();
    // The glow needs one frame less than its length to get to frame 1, which leaves three to
    // spare. The fire has to burn at least this long for the check to hold.
    driver.step(Probe::furnace(g).glow->totalFrames() + 2);
    EXPECT_EQ(Probe::furnace(g).glow->currentFrame(), 1);
    ASSERT_TRUE(driver.stepUntil([&] { return !Probe::fire(g).active; }, 200));
    driver.step(Probe::furnace(g).glow->totalFrames() + 2);
    EXPECT_EQ(Probe::furnace(g).glow->currentFrame(), Probe::furnace(g).glow->totalFrames());
}

TEST_F(BlacksmithTest, TheDemonstrationShowsTheKthItem2000Plus500KMinusOneMsIntoTheTurn) {
    // A fixed seed gives the same sequence in every run.
    platform::Random::seed(3);
    playGame();
    // Turns 1 and 3 timed from their start: the resume for the first, the completing tap for a later one.
    for (int turn = 1; turn <= 3; ++turn) {
        auto& g = current();
        EXPECT_EQ(Probe::panelText(g, 0), "SIMON SAYS");
        EXPECT_EQ(Probe::panelText(g, 1), "SIMON SAYS");
        EXPECT_DOUBLE_EQ(Probe::vignetteTarget(g), 1);
        // The sequence grows by one item a turn, so the turn number also tells how many items to
        // expect.
        ASSERT_EQ(static_cast<int>(Probe::sequence(g).size()), turn);
        const double began = driver.nowMs();
        std::vector<double> shown;
        // The time limit ends the loop if the game never stops instructing. Turn 3, the longest
        // here, needs only about 3500 ms.
        while (Probe::phase(g) == Phase::Instructing && driver.nowMs() - began < 10000) {
            const int before = Probe::counter(g);
            driver.step();
            // The counter moves by one for each item shown. A change in the step that ends the
            // demonstration is left out, as it belongs to no item.
            if (Probe::counter(g) != before && Probe::phase(g) == Phase::Instructing)
                shown.push_back(driver.nowMs() - began);
        }
        const double waitingAt = driver.nowMs() - began;
        ASSERT_EQ(static_cast<int>(shown.size()), turn);
        // In turn 3 the items are due at 2000, 2500 and 3000 ms, and the player's part begins at
        // 3500, one more interval after the last item.
        for (int k = 1; k <= turn; ++k)
            EXPECT_NEAR(shown[k - 1], 2000 + 500 * (k - 1), FRAME_SLACK_MS)
                << "turn " << turn << ", item " << k;
        EXPECT_NEAR(waitingAt, 2000 + 500 * turn, FRAME_SLACK_MS);
        EXPECT_DOUBLE_EQ(Probe::vignetteTarget(g), 0);
        // Goes through a copy, because the last tap completes the turn and the game then extends
        // its own sequence, which could move it in memory during the loop.
        for (const auto& id : std::vector(Probe::sequence(g)))
            tapItem(id);
    }
}

TEST_F(BlacksmithTest, APauseMidDemonstrationWaitsTheWholeDelayAgainAndKeepsTheAmbienceUp) {
    playGame();
    auto& g = current();
    const double began = driver.nowMs();
    // Stops about 100 ms before the first item is due, so a timer that kept its remaining time
    // would be easy to tell from one that starts again.
    driver.stepUntil([&] { return driver.nowMs() - began >= 1900; }, 300);
    ASSERT_EQ(Probe::counter(g), 0);
    framework::App::state().callOverlay(ScreenID::PAUSE);
    ASSERT_TRUE(driver.stepUntil([&] { return overlayID() == ScreenID::PAUSE; }, 60));
    EXPECT_FALSE(Probe::timer(g)->running());
    // Two seconds of pause are well over the 100 ms that were left, so a timer still running would
    // have shown the item.
    driver.step(120);
    EXPECT_EQ(Probe::counter(g), 0) << "nothing is shown under the pause";
    EXPECT_DOUBLE_EQ(Probe::ambience(g).sound()->volume(), 1) << "the ambience keeps its level";

    press(game::PlaceholderPause::RESUME);
    ASSERT_TRUE(driver.stepUntil([&] { return !host()->paused(); }, 60)) << "at once, no countdown";
    // Measured from the moment the host runs again, not from the press, so the time the overlay
    // takes to close is not counted.
    const double resumed = driver.nowMs();
    ASSERT_TRUE(driver.stepUntil([&] { return Probe::counter(g) == 1; }, 300));
    EXPECT_NEAR(driver.nowMs() - resumed, 2000, FRAME_SLACK_MS)
        << "the first step waits its full 2000 ms anew";
}

TEST_F(BlacksmithTest, DisposingMidDemonstrationLeavesNothingRegistered) {
    playGame();
    // This pointer keeps the game alive after its screen is left, so its parts can still be looked
    // at once it is disposed.
    auto kept = running();
    ASSERT_TRUE(kept);
    auto& g = *kept;
    ASSERT_TRUE(Probe::timer(g) && Probe::timer(g)->running());
    // Sets an animation and its dot going, so disposal has something in motion to stop besides the
    // timer.
    Probe::fire(g).tap();
    const auto token = Probe::factoid(g).sharedAs<MovieClip>();
    framework::App::state().callScreen(ScreenID::ERA_SELECT);
    driver.step(5);
    ASSERT_TRUE(g.disposed());
    EXPECT_EQ(Probe::timer(g), nullptr) << "the pending step's timer is stopped and dropped";
    EXPECT_FALSE(Probe::listening(g));
    for (const char* id : Game::ITEMS) {
        auto& item = Probe::item(g, id);
        EXPECT_FALSE(item.hit->hasEventListener(platform::MouseEvent::MOUSE_DOWN)) << id;
        EXPECT_FALSE(item.timeline->isStepping()) << id;
        EXPECT_FALSE(item.dotline->isStepping()) << id;
    }
    EXPECT_FALSE(Probe::panel(g).isStepping());
    EXPECT_FALSE(token->hasEventListener(platform::MouseEvent::MOUSE_DOWN));
    // The weak pointer is taken before the last known owner lets go. If it has not expired after
    // that, something else still holds the game. The reference g must not be used from here on.
    std::weak_ptr<Game> gone = kept;
    kept.reset();
    EXPECT_TRUE(gone.expired()) << "nothing else holds the game once it is left";
    const double left = driver.nowMs();
    // Runs past the 2000 ms at which the first item was due. Nothing is compared afterwards: a
    // callback left behind would run in this stretch, with the game already gone.
    driver.stepUntil([&] { return driver.nowMs() - left > 3000; }, 400);
}
