/*
 * Checks the art names the game depends on and two pieces of its inner state: the pump clip's
 * frame and the meter's zones. The art check needs only an empty clip, while the other two start a
 * real game, then set a field through Probe and read the outcome directly, with no scripted
 * player.
 */
#include "HandCarTestSupport.h"

#include "platform/art/ArtContract.h"

#include <gmock/gmock.h>

#include <set>

using namespace handcar_test;

TEST(HandCarArt, TheContractNamesEveryPartTheGameReads) {
    // A clip with no children leaves the contract's named parts unmet, so its gaps serve as a list
    // of what it asks for.
    platform::MovieClip empty;
    std::set<std::string> gaps;
    for (const auto& gap : HandCarChallenge::artContract().gaps(empty))
        gaps.insert(gap.shortForm());
    // Only membership is checked, so the contract may name further parts without failing here.
    for (const char* part : {"scene",
                             "factoid",
                             "progress_map/engine",
                             "progress_map/rowers",
                             "boost",
                             "explosion/background",
                             "explosion/flash/background",
                             "meter_left/needle",
                             "meter_right/needle_tracer",
                             "meter_left/boost_meter/meter/boost_mask",
                             "scene/hills/hills",
                             "scene/ground/ground",
                             "scene/rail/rail",
                             "scene/ground_particles",
                             "scene/ground_particles_back",
                             "scene/handCar/wheel_left/wheel",
                             "scene/boost_view/sparks",
                             "scene/train",
                             "scene/train_station",
                             "scene/tunnel_front",
                             "scene/tunnel_back",
                             "scene/sky"})
        EXPECT_TRUE(gaps.contains(part)) << part;
}

TEST_F(HandCarTest, PumpFramesStayWithinTheClipInAFastRace) {
    playGame();
    auto game = running();
    ASSERT_TRUE(game);
    auto& car = Probe::car(*game);
    // The car keeps its frame from one speed to the next, so each change of speed starts
    // mid-cycle.
    for (double speed : {0.5, 1.0, 7.0, 40.0, 130.0, 1000.0}) {
        car.speed = speed;
        for (int i = 0; i < 30; ++i) {
            car.tick();
            ASSERT_GE(car.currentFrame, 1) << speed;
            ASSERT_LE(car.currentFrame, car.view->totalFrames()) << speed;
        }
    }
}

TEST_F(HandCarTest, TheMeterJudgesTheActiveNeedleByItsHeight) {
    playGame();
    auto game = running();
    ASSERT_TRUE(game);
    auto& meter = Probe::meter(*game);
    struct Case {
        double y;
        const char* zone;
    };
    // Smaller y is higher on the meter. The values sit on the zone edges: -457 is already yellow
    // and -344 already red.
    for (const Case& c : {Case{-500, "zone_boost_right"}, Case{-457, "zone_yellow"},
                          Case{-400, "zone_yellow"}, Case{-344, "zone_red"}, Case{0, "zone_red"}}) {
        meter.activeMeter->needle->setY(c.y);
        EXPECT_EQ(meter.zone(), c.zone) << c.y;
    }
}
