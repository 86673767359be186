/*
 * Tries the sawing rules one at a time: a test puts the game into an exact state, calls its tap or
 * its tick by hand and compares the outcome with worked numbers. The rule tests start from a game
 * already past its intro pan and run no display frames of their own, so only their calls move the
 * saw and the needle. Two other tests cover the art the game needs.
 */
#include "SawTheLogTestSupport.h"

#include "platform/art/ArtContract.h"

#include <gmock/gmock.h>

#include <cmath>
#include <set>

using namespace saw_test;
using game::SawGuy;
using game::SawMeter;
using testing::HasSubstr;

namespace {

class SawTheLogRules : public SawTheLogTest {
protected:
    void SetUp() override {
        SawTheLogTest::SetUp();
        playPastPan();
        game = running();
        ASSERT_TRUE(game);
    }
    void TearDown() override {
        // Held any longer, this reference would keep the game alive while the base fixture takes
        // down what it runs in.
        game.reset();
        SawTheLogTest::TearDown();
    }
    std::shared_ptr<SawTheLogChallenge> game;
};

} // namespace

TEST(SawTheLogArt, TheContractNamesEveryPartTheGameReads) {
    platform::MovieClip empty;
    std::set<std::string> gaps;
    // An empty clip has none of the parts, so its gaps are the contract's whole list. The check
    // goes one way: the contract may name more parts than these.
    for (const auto& gap : SawTheLogChallenge::artContract().gaps(empty))
        gaps.insert(gap.shortForm());
    for (const char* part : {"scene/sky",
                             "scene/trees",
                             "scene/ground",
                             "scene/game/saw",
                             "scene/game/woodParticles",
                             "scene/game/log_0/shadow",
                             "scene/game/log_1/factoid",
                             "scene/game/guy_left/torso/pin",
                             "scene/game/guy_right/forarm_back/squishy",
                             "scene/game/guy_right/handle/hand_front",
                             "scene/game/guy_left/head",
                             "scene/game/guy_left/shadow",
                             "meter/needle",
                             "meter/back",
                             "meter/tracer",
                             "meter/redZone",
                             "meter/superZoneRight",
                             "super_meter",
                             "super_meter/meter_left",
                             "super_meter/meter_right",
                             "error_flash/vignette",
                             "error_flash/saw",
                             "super_saw",
                             "scoreboard_icon",
                             "wood_particles"})
        EXPECT_TRUE(gaps.contains(part)) << part;
}

TEST_F(SawTheLogTest, ArtWithoutTheNeedleEndsTheRunCleanlyWithNoLogs) {
    const std::string art = "assets/sd/challenges/SawTheLog.art";
    std::string text = readWholeFile(appFolder() / art);
    const std::string needle = "\"name\": \"needle\"";
    // std::string::replace throws when given npos, so the name must be found first. The art is
    // swapped before the game opens and loads it.
    ASSERT_NE(text.find(needle), std::string::npos);
    text.replace(text.find(needle), needle.size(), "\"name\": \"needle_gone\"");
    SwappedAppFolder swapped(appFolder(), {{art, text}});
    files.setFolder(platform::FileSystem::Root::Application, swapped.path());
    openGame();
    EXPECT_TRUE(log.contains("[SawTheLogChallenge] missing 'meter/needle'"));
    press(game::PlaceholderGamePanel::PLAY);
    ASSERT_TRUE(runToResult(400));
    ASSERT_TRUE(Voriri::challengeResult());
    EXPECT_EQ(Voriri::challengeResult()->score, 0);
    // A run that the clock ends passes even with no log cut, so a failed result tells this run
    // from an idle one.
    EXPECT_FALSE(Voriri::challengeResult()->passed);
    EXPECT_THAT(lastEnd(), HasSubstr("passed: false, new_achievements: 0"));
}

TEST_F(SawTheLogRules, TheBandUnderTheNeedleNamesTheZoneEdgesIncludedEarlierBandsFirst) {
    struct Case {
        double x;
        const char* zone;
    };
    // The placeholder bands: red to +-100, green to +-250, the sweet spots to +-345.
    for (const auto& c :
         {Case{0, SawMeter::ZONE_RED}, Case{100, SawMeter::ZONE_RED}, Case{-100, SawMeter::ZONE_RED},
          Case{101, SawMeter::ZONE_GREEN}, Case{250, SawMeter::ZONE_GREEN}, Case{-250, SawMeter::ZONE_GREEN},
          Case{251, SawMeter::ZONE_SUPER_RIGHT}, Case{345, SawMeter::ZONE_SUPER_RIGHT},
          Case{-300, SawMeter::ZONE_SUPER_LEFT}, Case{400, ""}}) {
        auto& meter = Probe::meter(*game);
        meter.needle->setX(c.x);
        // Reading the zone also places the tracer, so it comes before the tracer checks. An edge
        // belongs to the inner band: 100 is red and 101 green, 250 green and 251 super; 400 lies
        // beyond them all and gives an empty name.
        EXPECT_EQ(meter.zone(), c.zone) << c.x;
        // The reading is marked where the needle stands, in a band or not.
        EXPECT_TRUE(meter.tracer()->visible());
        EXPECT_EQ(meter.tracer()->x(), c.x);
    }
}

TEST_F(SawTheLogRules, TheNeedleRestsOnTheEndForTheTickItReachesItThenTurns) {
    auto& meter = Probe::meter(*game);
    const double r = meter.travel();
    meter.speed = 8;
    // Bounced at the left end, the needle moves right.
    for (int i = 0; i < 200 && meter.direction() < 0; ++i)
        meter.tick(DT);
    ASSERT_GT(meter.direction(), 0);
    // Three units short of the end, a step of 8 would overshoot to r + 5. The needle is held at r
    // and its direction flipped in the same tick, so the next tick takes a full step back.
    meter.needle->setX(r - 3);
    meter.tick(DT);
    EXPECT_DOUBLE_EQ(meter.needle->x(), r);
    EXPECT_LT(meter.direction(), 0);
    meter.tick(DT);
    EXPECT_DOUBLE_EQ(meter.needle->x(), r - 8);
}

TEST_F(SawTheLogRules, EachZoneChangesTheSawTheNeedleAndTheStreakItsOwnWay) {
    struct Case {
        double x;
        bool sawing;
        double speed;
        double needleSpeed;
        int streak;
    };
    // From a saw moving at 0.1 and a needle at 10.
    for (const auto& c :
         {Case{0, false, 0.05, 8, 0}, Case{175, true, 0.112, 10.7, 0}, Case{-300, true, 0.124, 11.4, 1},
          Case{300, true, 0.124, 11.4, 1}, Case{400, false, 0.1, 10, 0}}) {
        Probe::setSpeed(*game, 0.1);
        Probe::setSawing(*game, false);
        Probe::meter(*game).speed = 10;
        Probe::superMeter(*game).powerDown();
        Probe::tapAt(*game, 0); // a red tap: the streak back to 0
        // The red tap has itself changed both speeds, 0.1 to 0.05 and 10 to 8, so they are set
        // again before the tap under test.
        Probe::setSpeed(*game, 0.1);
        Probe::meter(*game).speed = 10;
        Probe::tapAt(*game, c.x);
        EXPECT_EQ(Probe::sawing(*game), c.sawing) << c.x;
        EXPECT_NEAR(Probe::speed(*game), c.speed, 1e-12) << c.x;
        EXPECT_NEAR(Probe::meter(*game).speed, c.needleSpeed, 1e-12) << c.x;
        EXPECT_EQ(Probe::streak(*game), c.streak) << c.x;
        // Every counted tap uses up the pass.
        EXPECT_FALSE(Probe::meterEnabled(*game));
    }
    // A tap that is not counted changes nothing.
    Probe::setSpeed(*game, 0.1);
    Probe::tap(*game);
    EXPECT_DOUBLE_EQ(Probe::speed(*game), 0.1);
}

TEST_F(SawTheLogRules, ThreeSweetSpotsOnOneSideMakeNoSuperCutThoughTheFourthEndsTheStreak) {
    PlayWatch super(Probe::superCutSound(*game));
    // The streak runs 1, 2, 3 on the left. The fourth tap, on the right, leaves the gauge at 3 and
    // 1, which makes no super cut, and the streak starts over. The fifth brings the gauge to 3 and
    // 2, yet no super cut follows on a streak of 1.
    for (double x : {-300.0, -300.0, -300.0, 300.0, 300.0}) {
        Probe::tapAt(*game, x);
        super.look();
    }
    EXPECT_EQ(Probe::superCuts(*game), 0);
    EXPECT_EQ(Probe::superMeter(*game).leftMeterLevel, 3);
    EXPECT_EQ(Probe::superMeter(*game).rightMeterLevel, 2);
    EXPECT_EQ(super.plays(), 1u);
    EXPECT_EQ(Probe::streak(*game), 1);
}

TEST_F(SawTheLogRules, TwoSweetSpotsEachSideCutTheLogThroughOnTheNextTick) {
    for (double x : {-300.0, 300.0, -300.0, 300.0})
        Probe::tapAt(*game, x);
    EXPECT_EQ(Probe::superCuts(*game), 1);
    EXPECT_EQ(Probe::cut(*game), SawTheLogChallenge::SUPER_CUT_DEPTH);
    EXPECT_DOUBLE_EQ(Probe::speed(*game), 0.2);
    EXPECT_TRUE(Probe::superMeter(*game).boosting());
    // 521 / 4 is a real quotient past 130: the log is cut through.
    Probe::playTick(*game, DT);
    // Whole-number division would give 130 instead of 130.25 and leave the log standing. Cutting
    // through also halves the speed, 0.2 to 0.1, and empties the cut.
    EXPECT_EQ(Probe::logsCut(*game), 1);
    EXPECT_DOUBLE_EQ(Probe::speed(*game), 0.1);
    EXPECT_EQ(Probe::cut(*game), 0);
    // currentLog is not the log under the saw but the other one: log 0 lies at x 0 while
    // currentLog is log 1.
    EXPECT_EQ(Probe::currentLog(*game), Probe::log(*game, 1));
    EXPECT_EQ(Probe::log(*game, 0)->x(), 0);
}

TEST_F(SawTheLogRules, TheChipIntervalIsClampedBeforeItBecomesWholeAndIsZeroForAStillSaw) {
    struct Case {
        double step;
        int interval;
    };
    // The whole values fit 100 / step: 100 / 20 = 5, and 100 / 3 = 33.3 is cut to 33. A step of
    // 1e-300 gives about 1e302, and converting a double that large to int is undefined behaviour,
    // so the limit of 3600 has to apply first.
    for (const auto& c : {Case{0, 0}, Case{20, 5}, Case{3, 33}, Case{1e-300, 3600}}) {
        auto& saw = Probe::saw(*game);
        Probe::playTick(*game, DT);
        // At speed 0 the tick does not move the saw itself. One tick lets the game take note of x,
        // and the shift made by hand is then all the travel the next tick can see.
        Probe::setSpeed(*game, 0);
        const double x = saw.x();
        Probe::playTick(*game, DT);
        saw.setX(x + c.step);
        Probe::playTick(*game, DT);
        EXPECT_EQ(Probe::chips(*game).emitt, c.interval) << c.step;
    }
}

TEST_F(SawTheLogRules, WithoutAGoodTapTheSawStopsCuttingAndSlowsButKeepsItsDepth) {
    Probe::tapAt(*game, 175);
    Probe::setSpeed(*game, 0.2);
    Probe::setCut(*game, 100);
    const double y = Probe::saw(*game).y();
    // 200 ticks are 3.33 seconds and 230 are 3.83, so the time one good tap keeps the saw cutting
    // lies between the two.
    for (int i = 0; i < 200; ++i)
        Probe::playTick(*game, DT);
    EXPECT_TRUE(Probe::sawing(*game));
    for (int i = 0; i < 30; ++i)
        Probe::playTick(*game, DT);
    EXPECT_FALSE(Probe::sawing(*game));
    const int cut = Probe::cut(*game);
    const double sunk = Probe::saw(*game).y();
    EXPECT_GT(sunk, y);
    const double speed = Probe::speed(*game);
    Probe::playTick(*game, DT);
    EXPECT_NEAR(Probe::speed(*game), speed * 0.95, 1e-12);
    EXPECT_EQ(Probe::cut(*game), cut);
    EXPECT_EQ(Probe::saw(*game).y(), sunk);
    EXPECT_EQ(Probe::meter(*game).speed, SawMeter::NEEDLE_START_SPEED);
}

TEST_F(SawTheLogRules, TheSawyersBreatheFasterAndDeeperAsTheHeartRateRises) {
    struct Case {
        int rate;
        double speed;
        double depthX;
        double depthY;
    };
    auto& guy = Probe::leftGuy(*game);
    // The speeds fit rate / 1800 with the rate held to 90..350: 180 gives 0.1, and 1000 is taken
    // as 350. Depth keeps its base in the cases up to 250, then fits rate / 250: 350 gives 0.02 x
    // 1.4 = 0.028, with y twice x.
    for (const auto& c : {Case{-5, 0.05, 0.02, 0.04}, Case{90, 0.05, 0.02, 0.04}, Case{180, 0.1, 0.02, 0.04},
                          Case{250, 5.0 / 36, 0.02, 0.04}, Case{350, 7.0 / 36, 0.028, 0.056},
                          Case{1000, 7.0 / 36, 0.028, 0.056}}) {
        guy.setHeartRate(c.rate);
        EXPECT_NEAR(guy.breathSpeed, c.speed, 1e-12) << c.rate;
        EXPECT_NEAR(guy.breathDepth.x, c.depthX, 1e-12) << c.rate;
        EXPECT_NEAR(guy.breathDepth.y, c.depthY, 1e-12) << c.rate;
    }
}

TEST_F(SawTheLogRules, TheSquatCoversAboutNineTenthsOfANewDepthInTenSteps) {
    auto& guy = Probe::leftGuy(*game);
    // A step covers a fifth of what is left, so 100 steps leave about 2e-10 of the starting offset
    // and the torso counts as standing.
    for (int i = 0; i < 100; ++i)
        guy.squat(0);
    const double stand = guy.torso().y();
    EXPECT_NEAR(stand, SawGuy::STAND_Y, 1e-6);
    for (int i = 0; i < 10; ++i)
        guy.squat(50);
    // After ten steps 0.8^10 = 0.107 of the way is left, so 0.893 of the 50 units is covered.
    EXPECT_NEAR((guy.torso().y() - stand) / 50, 1 - std::pow(0.8, 10), 1e-6);
}
