// Scripted players through the real host and overlays, with a seeded random source: crates flung
// overboard as they come, a crate flung onto the Redcoats' boat, a player who does nothing, a crate
// still in hand when the time runs out, and a player who holds the fact already.

#include "TeaPartyTestSupport.h"

#include "game/user/User.h"

using namespace tea_test;
using game::ChallengeState;
using game::Voriri;

namespace {

// Plays whole runs through the host and judges them by the stored result, the user's goals and
// facts, and the log. A run is started with playGame(), driven by pointer input or left alone
// while frames are stepped, and then taken on to its result screen. The state moves from playing
// to time up, through a short wait to closing, and the result exists only after that wait, so
// checks on it must follow runToResult() or atResult().
game::User& user() {
    return *framework::App::user();
}

// Frames stepped until `done`, or -1.
int framesUntil(platform::HeadlessDriver& driver, const std::function<bool()>& done, int frames) {
    // The condition is tested before each step, so one that already holds gives 0 and no frame
    // passes. The last step is covered by the test after the loop: a condition first met by step
    // 120 of 120 returns 120, not -1.
    for (int i = 0; i < frames; ++i) {
        if (done())
            return i;
        driver.step();
    }
    return done() ? frames : -1;
}

} // namespace

TEST_F(TeaPartyTest, APlayerWhoFlingsTheCratesOverboardAsTheyComeEarnsTenAndThenTwenty) {
    playGame();
    const int flung = flingAsTheyCome();
    ASSERT_TRUE(atResult()) << "the run ends by itself";
    const auto& result = Voriri::challengeResult();
    ASSERT_TRUE(result);
    EXPECT_EQ(result->unit, "CRATES");
    EXPECT_TRUE(result->passed) << "the game neither passes nor fails";
    EXPECT_GE(result->score, 20) << flung << " flung";
    // An upper bound, not an equality, because wheat lowers the score and cargo raises it. With 25
    // flung the limit is 65, which leaves room for ten boats of four crates.
    EXPECT_LE(result->score, flung + 4 * 10) << "at most the crates flung, and any boat's cargo";
    EXPECT_TRUE(user().hasAchievement(Game::GOAL_10));
    EXPECT_TRUE(user().hasAchievement(Game::GOAL_20));
    const auto lines = log.lines();
    const auto first = std::find(lines.begin(), lines.end(), "NEW ACHIEVEMENT!: tpc_g1");
    const auto second = std::find(lines.begin(), lines.end(), "NEW ACHIEVEMENT!: tpc_g2");
    // Both lines must be found before their order is compared: a missing second line would be
    // end(), which still counts as later than the first.
    ASSERT_NE(first, lines.end());
    ASSERT_NE(second, lines.end());
    EXPECT_LT(first, second) << "ten crates, then twenty";
}

TEST_F(TeaPartyTest, WheatSplashesButCountsNothing) {
    playGame();
    auto& g = current();
    const auto& crates = Probe::all(g);
    // Checked up front so that a seed without wheat fails here with a clear reason and not after a
    // long, fruitless wait for such a crate.
    const auto wheat = std::find_if(crates.begin(), crates.end(), [](const auto& c) { return c->isWheat; });
    ASSERT_NE(wheat, crates.end()) << "the seed gives the game a wheat crate";
    int splashes = 0;
    for (int i = 0; i < 1500 && Probe::phase(g) == Game::Phase::Playing; ++i) {
        auto crate = deckCrate(g);
        if (crate && crate->isWheat) {
            const int before = Probe::count(g);
            ASSERT_TRUE(fling(*crate, RELEASE_Y[1]));
            // Dragging and throwing are separate flags, and the crate has landed only when both
            // are off. The -1 of a timeout fails the next check, so the count is never compared in
            // mid-flight.
            const int landed = framesUntil(
                driver, [&] { return !crate->throwing && !crate->dragging; }, 120);
            ASSERT_GE(landed, 0);
            EXPECT_EQ(Probe::count(g), before) << "a wheat crate counts nothing";
            ++splashes;
            break;
        }
        driver.step();
    }
    // Keeps the test from passing empty-handed: if no wheat crate reached the deck in 1500 frames,
    // the loop ends without a single check.
    EXPECT_EQ(splashes, 1);
}

TEST_F(TeaPartyTest, ACrateFlungOntoTheBoatCapsizesItAndItsCargoCountsWithFiveSecondsBack) {
    playGame();
    const Capsize seen = capsizeTheBoat();
    ASSERT_TRUE(seen.capsized);
    // The thrown crate counts beside the cargo only if it holds tea: three on board give 4 with a
    // tea crate and 3 with wheat.
    EXPECT_EQ(seen.countAfter - seen.countBefore, seen.cargo + (seen.tea ? 1 : 0));
    EXPECT_NEAR(seen.remainingAfter - seen.remainingBefore, 5, 0.05) << "5 s back, less two ticks";
    EXPECT_TRUE(user().hasAchievement(Game::GOAL_CAPSIZE));
    EXPECT_EQ(log.contains("NEW FACT FOUND!: teaParty"), seen.badge) << "the fact comes with the badge";
    EXPECT_TRUE(seen.badge) << "the seed's boat carries the badge";
    ASSERT_TRUE(runToResult(2400));
    EXPECT_NE(lastEnd().find("found_fact: true"), std::string::npos) << lastEnd();
}

TEST_F(TeaPartyTest, APlayerWhoDoesNothingSeesTheCratesSlideAwayAndZeroCratesAfterTimeUp) {
    int closes = 0;
    // Counts closings over the whole run. The listener is registered under the fixture's address,
    // which is the key it is removed by at the end.
    Voriri::dispatch().addEventListener(
        game::ChallengeEvent::CLOSED, [&](auto&) { ++closes; }, this);
    playGame();
    auto& g = current();
    int offered = 0;
    std::size_t lastActive = 0;
    const int timesUp = framesUntil(
        driver,
        [&] {
            // This runs once a frame, before the step, and counts the frames on which the list of
            // active crates grew. Two arrivals on one frame count once, and an arrival that
            // coincides with a departure is not seen, so the total is a lower bound.
            offered += Probe::active(g).size() > lastActive ? 1 : 0;
            lastActive = Probe::active(g).size();
            return Voriri::state() == ChallengeState::TIMES_UP;
        },
        2000);
    ASSERT_GT(timesUp, 0);
    // The clock ran a few ticks before the goals panel paused it.
    EXPECT_NEAR(timesUp / 60.0, 31, 0.25);
    EXPECT_GE(offered, 15) << "crates came and slid off the deck";
    EXPECT_EQ(Probe::count(g), 0);
    EXPECT_FALSE(Voriri::challengeResult()) << "the result follows the wait";
    EXPECT_TRUE(log.contains("CHALLENGE COMPLETE: none"));
    const int closing = framesUntil(
        driver, [&] { return Voriri::state() == ChallengeState::CLOSING; }, 200);
    // The wait between time up and closing lasts 90 frames, or 1.5 s, give or take a frame for
    // where the sampling falls.
    EXPECT_NEAR(closing, 90, 1);
    ASSERT_TRUE(runToResult());
    ASSERT_TRUE(Voriri::challengeResult());
    EXPECT_EQ(Voriri::challengeResult()->score, 0);
    EXPECT_EQ(Voriri::challengeResult()->unit, "CRATES");
    // Two more seconds give a repeated closing the chance to show up before the count is checked.
    driver.step(120);
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(user().hasAchievement(Game::GOAL_10));
    // The listener writes to a local of this test, so it must be gone before that local is.
    Voriri::dispatch().removeEventListenersOf(this);
}

TEST_F(TeaPartyTest, ACrateInHandAtTimeUpCanStillBeThrownAndItsLandingCounts) {
    playGame();
    auto& g = current();
    // Grab a crate shortly before the clock runs out and hold it past time up.
    ASSERT_GE(framesUntil(
                  driver, [&] { return Voriri::timeRemaining < 1.3 && deckCrate(g); }, 2000),
              0);
    // No frame passes between the condition being met and this call, so the crate that ended the
    // wait is still on the deck.
    auto crate = deckCrate(g);
    ASSERT_TRUE(crate);
    const auto c = stageCentre(*crate);
    driver.pointerDown(c.x, c.y);
    ASSERT_TRUE(crate->dragging);
    ASSERT_GE(framesUntil(
                  driver, [&] { return Voriri::state() == ChallengeState::TIMES_UP; }, 120),
              0);
    EXPECT_TRUE(crate->dragging) << "time up leaves the crate in hand";
    const int before = Probe::count(g);
    // The pointer aims POINTER_LEAD higher than the wanted release height, since y grows
    // downwards. The crate follows over some frames, so the button is let go only once the crate
    // itself has reached that height.
    const auto target = toStage(g, {crate->x(), RELEASE_Y[1] - POINTER_LEAD});
    driver.pointerMove(target.x, target.y);
    ASSERT_GE(framesUntil(
                  driver, [&] { return crate->y() <= RELEASE_Y[1]; }, 30),
              0);
    driver.pointerUp(target.x, target.y);
    ASSERT_TRUE(crate->throwing);
    ASSERT_GE(framesUntil(
                  driver, [&] { return !crate->throwing; }, 80),
              0);
    const int gained = Probe::count(g) - before;
    EXPECT_EQ(gained, crate->isWheat ? 0 : 1);
    // The landing has to come before closing for it to be part of the score checked below.
    EXPECT_EQ(Voriri::state(), ChallengeState::TIMES_UP) << "landed within the wait";
    ASSERT_TRUE(runToResult());
    ASSERT_TRUE(Voriri::challengeResult());
    EXPECT_EQ(Voriri::challengeResult()->score, before + gained);
}

TEST_F(TeaPartyTest, APlayerWhoHoldsTheFactSeesNoBadgeAndCapsizingAddsNothingNew) {
    // The fact must be held before the game starts, so that the whole run is played by someone who
    // already knows it.
    user().addFact(Game::ID);
    playGame();
    auto& boat = Probe::boat(current());
    for (const auto& view : boat.factoid().views)
        EXPECT_FALSE(view->visible());
    const Capsize seen = capsizeTheBoat();
    ASSERT_TRUE(seen.capsized);
    EXPECT_FALSE(log.contains("NEW FACT FOUND!"));
    for (const auto& view : boat.factoid().views)
        EXPECT_FALSE(view->visible());
}
