/*
 * Checks the kite game piece by piece: the generated art and sounds, then the kite, the clouds,
 * the debris and the rules for strikes. The pieces are built alone on their own clips or taken
 * from a game that openAlone() returns. The tests move time on themselves through tick(), update()
 * and the Probe's step functions, so a result can be pinned to an exact tick. The y axis grows
 * downward, so a push up has a negative speed. The test of art with a missing bolt runs through
 * the host instead, from opening to result.
 */
#include "TobrellKiteTestSupport.h"

#include "game/user/User.h"
#include "platform/art/ArtContract.h"
#include "platform/art/ArtPackage.h"

#include <gmock/gmock.h>

#include <filesystem>

using namespace kite_test;
using game::Cloud;
using game::Debris;
using game::Kite;
using game::Voriri;
using platform::MovieClip;
using platform::Point;
using testing::IsEmpty;

namespace {

game::User& user() {
    return *framework::App::user();
}

std::shared_ptr<MovieClip> emptyClip(const std::string& name = "") {
    auto clip = std::make_shared<MovieClip>();
    clip->setName(name);
    return clip;
}

// A kite on its own, built at `at`.
std::shared_ptr<Kite> kiteAt(Point at) {
    // The position is set before build(), so build() already sees the point the kite starts from.
    auto kite = std::make_shared<Kite>(emptyClip("kite"));
    kite->setX(at.x);
    kite->setY(at.y);
    kite->build();
    return kite;
}

} // namespace

// The art and sounds -----------------------------------------------------------------------------------

TEST(KiteArt, ThePackageCarriesEveryNameTheGameReadsAndPoolsBigEnoughForTheBadge) {
    platform::ArtContract contract;
    contract.clip("kite/keyAnchor")
        .clip("key")
        .clip("windGust")
        .clip("bg")
        .clip("score_icon")
        .clip("factoid");
    contract.clip("pim/arm/forearm/kiteAnchor").clip("pim/arm/forearm/kiteAnchor2").clip("pim/skeleton");
    contract.minFrames("pim/pimAnim", 2).clip("spool/stringAnchor");
    for (const char* scenery : {"tumblewick", "bgVignette", "trees"})
        contract.clip(scenery);
    for (const char* bush : {"bush_0", "bush_1", "bush_2"})
        contract.minFrames(bush, 2);
    for (const char* cloud : {"cloud_0", "cloud_1", "cloud_2"})
        contract.clip(std::string(cloud) + "/strike").clip(std::string(cloud) + "/lightning");
    // Both definitions are checked, since a name or a frame may be missing from one of them while
    // the other is complete.
    const auto app = std::filesystem::path(QUORVALE_GENERATED_DIR) / "app";
    for (const char* definition : {"sd", "hd"}) {
        const auto file = app / "assets" / definition / "challenges/TobrellKite.art";
        EXPECT_THAT(contract.checkFile(file), IsEmpty()) << definition;
        // The list above is held separately from the game's own contract, so a name dropped from
        // the game's contract is still looked for here.
        EXPECT_THAT(TobrellKiteChallenge::artContract().checkFile(file), IsEmpty()) << definition;
        auto package = platform::ArtPackage::load(file);
        // An assertion that stops the test, because the package is dereferenced next.
        ASSERT_TRUE(package) << file;
        auto root = package->createRoot();
        int debris = 0;
        // Counts the root's direct children whose name starts with the prefix: rfind with position
        // 0 can match at the very start and nowhere else.
        for (const auto& child : root->children())
            debris += child->name().rfind("debris_", 0) == 0 ? 1 : 0;
        EXPECT_GE(debris, 10) << "ten pieces besides the badge, or the badge never comes";
    }
    platform::ArtContract ambience;
    ambience.minFrames("", 3);
    EXPECT_THAT(ambience.checkFile(app / "assets/audio/challenges/FlyKite_Ambience.art"), IsEmpty());
}

// Compares the lower edge of a bolt with the highest point the resting kite reaches, both in the
// scene's coordinates. A bolt hanging lower would cover a kite whose player does nothing.
TEST_F(KiteTest, EveryBoltEndsAboveTheKiteRestingOnItsLowestLine) {
    auto g = openAlone();
    auto& kite = Probe::kite(*g);
    auto& scene = Probe::scene(*g);
    // The kite's top at rest: its lowest line, lifted by the wobble, and the picture above its origin.
    const double pictureTop = kite.clip()->getBounds(kite.clip().get()).y;
    // The resting line is 0.6 of the height, so at 600 it lies at 360, less the wobble's reach and
    // with the picture's top added. The actual screen height is tried as well.
    for (double h : {600.0, game::ScreenArea::height()}) {
        const double restingTop = 0.6 * h - Kite::RANGE_Y + pictureTop;
        for (const auto& cloud : Probe::clouds(*g)) {
            // A bolt's place and mirroring change from strike to strike, so one strike would prove
            // little; twenty sample the spread.
            for (int i = 0; i < 20; ++i) {
                cloud->strike();
                const auto bolt = cloud->lightning()->getBounds(&scene);
                EXPECT_LT(bolt.y + bolt.height, restingTop) << cloud->name() << " at height " << h;
            }
            cloud->reset();
        }
    }
    EXPECT_FALSE(log.contains(TobrellKiteChallenge::NAME));
}

// A missing bolt must not stop the player from leaving: the game logs the missing name, and the
// run still reaches a result, with no score and not passed.
TEST_F(KiteTest, ArtWhoseThirdCloudLacksItsBoltEndsTheRunFailedWithItsLogLine) {
    std::string art = readWholeFile(appFolder() / ART_PATH);
    const std::string bolt = "\"name\": \"lightning\"";
    std::size_t at = 0;
    // Each search starts one character past the previous hit, so the loop ends on the third bolt,
    // the one of cloud_2 that the log line names.
    for (int i = 0; i < 3; ++i)
        at = art.find(bolt, i == 0 ? 0 : at + 1);
    ASSERT_NE(at, std::string::npos);
    art.replace(at, bolt.size(), "\"name\": \"bolt\"");
    // The swap has to come before openGame(), so that the game opens on the altered art.
    swapFiles({{ART_PATH, art}});
    openGame();
    EXPECT_TRUE(log.contains("[TobrellKiteChallenge] missing 'cloud_2/lightning'"));
    press(game::PlaceholderGamePanel::PLAY);
    ASSERT_TRUE(runToResult(400));
    ASSERT_TRUE(Voriri::challengeResult());
    EXPECT_EQ(Voriri::challengeResult()->score, 0);
    EXPECT_FALSE(Voriri::challengeResult()->passed);
}

// The kite ---------------------------------------------------------------------------------------------

struct DragRow {
    // Horizontal speeds: the one the kite is given, then those after the first and the second
    // tick.
    double start;
    double afterOne;
    double afterTwo;
};

TEST_F(KiteTest, TheDragLeavesASlowDriftAfterAPushHasDiedDown) {
    // The drag is 450 a second, or 7.5 a tick at sixty ticks a second. A rightward speed below one
    // step is left alone, so 5 stays 5. A leftward one gets the whole step, so -3 becomes 4.5,
    // which is then below a step itself and stays.
    for (const DragRow& row : {DragRow{5, 5, 5}, DragRow{-3, 4.5, 4.5}, DragRow{0.5, 0.5, 0.5}}) {
        auto kite = kiteAt({400, 100});
        Probe::setSpeed(*kite, {row.start, 0});
        kite->tick(FRAME);
        EXPECT_NEAR(kite->speed().x, row.afterOne, 1e-9) << row.start;
        kite->tick(FRAME);
        EXPECT_NEAR(kite->speed().x, row.afterTwo, 1e-9) << row.start;
    }
}

TEST_F(KiteTest, AKiteRestingOnItsLineNeedsTwoPushesUpToLeaveIt) {
    auto kite = kiteAt({400, 100});
    // Speed first, then the tracked point: the kite is falling at 500 while already on its lowest
    // line.
    Probe::setKite(*kite, {0, 500}, {400, kite->bottom()});
    kite->tick(FRAME);
    EXPECT_DOUBLE_EQ(kite->speed().y, 500) << "the fall speed climbs on the line";
    kite->setTravelSpeed({0, -900});
    // Against a fall, the first push up just stops it: the speed becomes 0 and not 500 - 900 =
    // -400.
    EXPECT_DOUBLE_EQ(kite->speed().y, 0);
    kite->tick(FRAME);
    EXPECT_DOUBLE_EQ(kite->trackedPoint().y, kite->bottom());
    // This push starts from near rest instead of from a fall, so it does lift the kite, by more
    // than 50 within ten ticks.
    kite->setTravelSpeed({0, -900});
    for (int i = 0; i < 10; ++i)
        kite->tick(FRAME);
    EXPECT_LT(kite->trackedPoint().y, kite->bottom() - 50);
}

TEST_F(KiteTest, PushesRightAndDownAreCappedButUpAndLeftAddUp) {
    auto up = kiteAt({400, 300});
    auto right = kiteAt({400, 300});
    for (int i = 0; i < 3; ++i) {
        up->setTravelSpeed({0, -700});
        right->setTravelSpeed({700, 0});
        up->tick(FRAME);
        right->tick(FRAME);
    }
    // Each push counts as 500 although 700 was asked for, so three come to about -1500. The
    // tolerance of 15 takes up what the three ticks change.
    EXPECT_NEAR(up->speed().y, -1500, 15);
    // Rightward speed stops at 800, and the tick after the last push takes one step of drag: 800 -
    // 7.5 = 792.5.
    EXPECT_NEAR(right->speed().x, 800 - 450 * FRAME, 1e-9);
}

// The kite has two positions: x(), which is held at the edge, and the tracked point, which runs on
// past it. The kite comes free once the tracked point is back inside, so pushes outward have to be
// paid back.
TEST_F(KiteTest, AKiteHeldAtTheRightEdgeLeavesItOnlyOncePushesBringItBack) {
    const double w = game::ScreenArea::width();
    auto kite = kiteAt({w - 2, 300});
    // Even a push of 1 counts as 500, about 8 pixels in a tick, which carries a kite 2 pixels from
    // the edge past it.
    kite->setTravelSpeed({1, 0});
    kite->tick(FRAME);
    EXPECT_DOUBLE_EQ(kite->x(), w);
    const double tracked = kite->trackedPoint().x;
    EXPECT_GT(tracked, w);
    kite->setTravelSpeed({1, 0});
    kite->tick(FRAME);
    // The distance is that of a single push from rest. Had the first push's speed survived at the
    // edge, the kite would have gone further.
    EXPECT_NEAR(kite->trackedPoint().x, tracked + (500 - 450 * FRAME) * FRAME, 1e-6)
        << "one tick's worth further";
    kite->setTravelSpeed({-1, 0});
    kite->tick(FRAME);
    EXPECT_DOUBLE_EQ(kite->x(), w) << "still held at the edge";
    EXPECT_DOUBLE_EQ(kite->speed().x, 0);
    EXPECT_GT(kite->trackedPoint().x, w);
    // The tracked point is still about 6 pixels outside, and one push back covers about 8, so
    // three are ample.
    for (int i = 0; i < 3; ++i) {
        kite->setTravelSpeed({-1, 0});
        kite->tick(FRAME);
    }
    EXPECT_LT(kite->x(), w) << "free again";
}

TEST_F(KiteTest, TheKeyHangsStraightFromAKiteAtRestAndTiltsWhenItMoves) {
    auto g = openAlone();
    auto& key = Probe::key(*g);
    // Lets any swing left from the opening die down before the angle is measured.
    for (int i = 0; i < 300; ++i)
        key.update(FRAME);
    EXPECT_NEAR(key.keyRotation(), 0, 1e-6);
    // The kite is moved by hand, without a tick, so the tilt can come from nothing but the key
    // following its anchor.
    Probe::kite(*g).setX(Probe::kite(*g).x() + 20);
    key.update(FRAME);
    EXPECT_GT(std::abs(key.keyRotation()), 5);
}

// Clouds ----------------------------------------------------------------------------------------------

// Ticks 0 … the end of one strike: the glow, the bolt's brightness and the callbacks.
struct StrikeTrace {
    // Ticks are counted from 0, so a tick listed here as 55 is the 56th update of the strike.
    std::vector<int> callbacks;
    std::vector<int> bright;
    int ticks = 0;
};

// Runs one strike to its end and notes what happened on which tick. The counter is taken by
// reference because the cloud's own callback raises it during update().
StrikeTrace traceStrike(Cloud& cloud, int& calls) {
    StrikeTrace trace;
    const int callsBefore = calls;
    cloud.strike();
    // The bound of 200 keeps a strike that does not end from hanging the test.
    for (int tick = 0; tick < 200 && cloud.active(); ++tick) {
        const int c = calls;
        cloud.update(1.0 / 60);
        if (calls != c)
            trace.callbacks.push_back(tick);
        if (cloud.lightningStrength() > TobrellKiteChallenge::SHOCK_STRENGTH)
            trace.bright.push_back(tick);
        trace.ticks = tick + 1;
    }
    // A tick that called back twice would add one entry but two calls, so this catches a doubled
    // callback.
    EXPECT_EQ(calls - callsBefore, static_cast<int>(trace.callbacks.size()));
    return trace;
}

TEST_F(KiteTest, AStrikeLasts95TicksAndItsBoltShocksOnlyOnTicks55_69And70) {
    auto g = openAlone();
    int calls = 0;
    std::string heard;
    // The clip is borrowed from the game's first cloud and given to a separate Cloud, so the
    // callbacks reach this test's counter and not the game.
    auto clip = std::dynamic_pointer_cast<MovieClip>(Probe::clouds(*g).front()->getChildAt(0));
    Cloud cloud(clip, [&](const std::string& name) {
        ++calls;
        heard = name;
    });
    cloud.build();
    const auto trace = traceStrike(cloud, calls);
    EXPECT_EQ(trace.ticks, 95);
    EXPECT_EQ(trace.callbacks, std::vector<int>{55});
    EXPECT_EQ(trace.bright, (std::vector<int>{55, 69, 70}));
    EXPECT_EQ(heard, clip->name());

    // A higher difficulty shortens the strike: after three updates at 0.6 it takes 82 ticks
    // instead of 95.
    for (int i = 0; i < 3; ++i)
        cloud.updateSpeed(0.6);
    EXPECT_EQ(cloud.flashFrame(), 7);
    EXPECT_EQ(cloud.maxCloudFlashes(), 1);
    EXPECT_EQ(traceStrike(cloud, calls).ticks, 82);

    // A cloud reset before its bolt sends nothing for that strike.
    cloud.strike();
    for (int i = 0; i < 30; ++i)
        cloud.update(FRAME);
    cloud.reset();
    // The count is taken after reset(), and the 100 ticks that follow are longer than a whole
    // strike of 82, so a bolt still pending would show.
    const int before = calls;
    for (int i = 0; i < 100; ++i)
        cloud.update(FRAME);
    EXPECT_EQ(calls, before);
    EXPECT_FALSE(cloud.active());
    cloud.dispose();
}

TEST_F(KiteTest, CloudsDriftFasterWithTheDifficultyAndBoltsFallFromTheGlowsMiddleFifth) {
    auto g = openAlone();
    auto& cloud = *Probe::clouds(*g).front();
    // A difficulty of 0.1 moves both ends of the range up by 32 and leaves its width at 20.
    for (const auto& [d, low, high] : {std::tuple{0.0, 80.0, 100.0}, std::tuple{0.1, 112.0, 132.0}})
        for (int i = 0; i < 50; ++i) {
            cloud.updateSpeed(d);
            EXPECT_GE(cloud.cloudSpeed(), low);
            EXPECT_LT(cloud.cloudSpeed(), high);
        }
    auto glow = cloud.findAs<MovieClip>(cloud.name() + "/strike");
    ASSERT_TRUE(glow);
    const auto r = glow->getBounds(&cloud);
    int mirrored = 0;
    for (int i = 0; i < 200; ++i) {
        cloud.strike();
        // For a glow 100 wide that starts at 0, the bolt falls from 40 up to, but not including,
        // 60.
        EXPECT_GE(cloud.lightning()->x(), r.x + 0.4 * r.width);
        EXPECT_LT(cloud.lightning()->x(), r.x + 0.6 * r.width);
        EXPECT_DOUBLE_EQ(cloud.lightning()->y(), r.y + r.height - 20);
        mirrored += cloud.lightning()->scaleX() < 0 ? 1 : 0;
    }
    // If either side is equally likely, about 100 of 200 bolts are mirrored; the wide limits keep
    // chance from failing the test.
    EXPECT_GT(mirrored, 60);
    EXPECT_LT(mirrored, 140);
    cloud.reset();
}

// Debris ------------------------------------------------------------------------------------------------

TEST_F(KiteTest, DebrisFliesAtItsSpeedsWrapsAtTheRightEdgeAndTheBadgeCrossesOnce) {
    // The two pieces differ in nothing but the name of their clip, and that alone makes the second
    // one the badge.
    auto piece = std::make_shared<Debris>(emptyClip("debris_0"));
    auto badge = std::make_shared<Debris>(emptyClip("factoid"));
    for (auto* d : {piece.get(), badge.get()}) {
        d->setX(-50);
        d->setY(300);
        d->graphics().beginFill(0xFF0000);
        d->graphics().drawRect(0, 0, 20, 20);
        d->graphics().endFill();
        d->build();
    }
    for (int i = 0; i < 50; ++i) {
        piece->updateSpeed(0);
        badge->updateSpeed(0);
        EXPECT_GE(piece->speedX(), 400);
        EXPECT_LT(piece->speedX(), 600);
        // The badge's range is the ordinary one moved up by 150.
        EXPECT_GE(badge->speedX(), 550);
        EXPECT_LT(badge->speedX(), 750);
    }
    EXPECT_TRUE(badge->isFactoid());
    const double w = game::ScreenArea::width() * game::ScreenArea::scale();
    for (auto* d : {piece.get(), badge.get()}) {
        // One pixel past the right edge is enough for the next update to send the piece back to
        // the x it had when it was built.
        d->setX(w + 1);
        d->update(FRAME);
        EXPECT_DOUBLE_EQ(d->x(), -50) << "back at its start point";
    }
    EXPECT_TRUE(piece->active());
    EXPECT_TRUE(piece->visible());
    EXPECT_FALSE(badge->active()) << "the badge crosses once";
    EXPECT_FALSE(badge->visible());
}

TEST_F(KiteTest, TheFirstPieceLeavesOnTheFirstTickAndABadgeOnlyPoolLaunchesNothing) {
    auto g = openAlone();
    EXPECT_EQ(Probe::inFlight(*g), 0u);
    Probe::stepDebris(*g, FRAME);
    EXPECT_EQ(Probe::inFlight(*g), 1u);
    for (int i = 0; i < 2000; ++i)
        Probe::stepDebris(*g, FRAME);
    EXPECT_EQ(Probe::inFlight(*g), 11u) << "ten pieces and the badge";
    EXPECT_TRUE(Probe::factoidShown(*g));
    // The art has twelve pieces: ten fly and two wait. The badge still counts as waiting after its
    // launch, which makes three.
    EXPECT_EQ(Probe::waiting(*g), 3u) << "two pieces left waiting besides the badge";
}

// Strikes, goals and the difficulty ---------------------------------------------------------------

TEST_F(KiteTest, StrikesGrantTheGoalsAndRaiseTheDifficultyAtTheSixthAndEleventh) {
    auto g = openAlone();
    g->startChallenge();
    struct Row {
        int strike;
        double difficulty;
        double flashRate;
        const char* goals;
    };
    // Strike counts are running totals, and each digit of the last column stands for one goal.
    // Goals come at 3, 5 and 10 strikes; the difficulty rises by 0.1 at 6 and 11, and the flash
    // rate falls by as much.
    const std::vector<Row> rows = {{1, 0, 1.75, "000"},   {3, 0, 1.75, "100"},    {5, 0, 1.75, "110"},
                                   {6, 0.1, 1.65, "110"}, {10, 0.1, 1.65, "111"}, {11, 0.2, 1.55, "111"}};
    int done = 0;
    for (const Row& row : rows) {
        while (done < row.strike) {
            Probe::shock(*g);
            // The shock has to be ended each time, because a strike during a shock is not counted.
            Probe::endShock(*g);
            ++done;
        }
        EXPECT_EQ(Probe::strikes(*g), row.strike);
        EXPECT_EQ(Probe::shownStrikes(*g), row.strike);
        EXPECT_NEAR(Probe::difficulty(*g), row.difficulty, 1e-9) << row.strike;
        EXPECT_NEAR(Probe::flashRate(*g), row.flashRate, 1e-9) << row.strike;
        std::string held;
        for (const char* goal :
             {TobrellKiteChallenge::GOAL_1, TobrellKiteChallenge::GOAL_2, TobrellKiteChallenge::GOAL_3})
            held += user().hasAchievement(goal) ? "1" : "0";
        EXPECT_EQ(held, row.goals) << row.strike;
    }
    // The thresholds lie five apart: 6, 11, then 16.
    EXPECT_EQ(Probe::strikesToAdvance(*g), 16);
}

TEST_F(KiteTest, AStrikeWithLessThanTwoSecondsUsedSetsTheUsedTimeToNone) {
    auto g = openAlone();
    g->startChallenge();
    // A strike gives two seconds back, and 1.2 - 2 would be -0.8, so the result is held at 0.
    Voriri::timeElapsed = 1.2;
    Probe::shock(*g);
    EXPECT_DOUBLE_EQ(Voriri::timeElapsed, 0);
    EXPECT_TRUE(Probe::shocking(*g));
    // A second bright bolt during the shock is no second strike.
    Probe::shock(*g);
    EXPECT_EQ(Probe::strikes(*g), 1);
}

TEST_F(KiteTest, AnAttemptWithNoCloudCentreOnTheScreenIsDropped) {
    auto g = openAlone();
    // Far to the left of the screen, so no cloud's centre can qualify for a strike.
    for (const auto& cloud : Probe::clouds(*g))
        cloud->setX(-5000);
    Probe::attempt(*g);
    EXPECT_FALSE(Probe::cloudActive(*g));
    for (const auto& cloud : Probe::clouds(*g))
        EXPECT_FALSE(cloud->active());
}
