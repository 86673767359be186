/*
 * Checks the fire-starting challenge on its own, first its art and sound files, then its behaviour
 * tick by tick. The art tests hold the generated files to the contract the game reads. The others
 * build the game through the fixture, move the pointer, and read its inner state through Probe.
 * Bowing adds heat, enough heat lights the fire, and the shared Voriri state moves from PLAYING to
 * PASSING or FAILING and then to CLOSING. Settings the game reads while it is built, such as the
 * art folder or the slow-device flag, must be set before build() or buildPlaying().
 */
#include "StartFireTestSupport.h"

#include "game/screens/challenge/ChallengeInfo.h"
#include "platform/art/ArtContract.h"
#include "platform/core/Random.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/events/MouseEvent.h"

#include <gmock/gmock.h>

#include <cmath>
#include <fstream>
#include <sstream>

using namespace fire_test;
using game::ChallengeEvent;
using platform::MovieClip;
using testing::IsEmpty;

namespace {

namespace fs = std::filesystem;

// The game's own contract, and what the art ships with besides: the clips above the parts it reads
// and the frames its timelines play.
platform::ArtContract shippedContract() {
    // Starts from the game's own contract and adds to it, so a file that passes this one also has
    // what the game asks for at run time.
    platform::ArtContract c = StartFireChallenge::artContract();
    c.clip("payoff_success/mtn_front").clip("payoff_success/mtn_middle").clip("payoff_success/mtn_back");
    c.clip("payoff_success/sky");
    c.minFrames("scene/ground/factoid", 2).minFrames("payoff_success", 2).minFrames("payoff_fail", 2);
    c.minFrames("payoff_fail/woman", 2).minFrames("payoff_fail/woman/head", 2);
    c.minFrames("payoff_fail/woman/head/eye_left", 2).minFrames("payoff_fail/woman/head/eye_right", 2);
    c.clip("payoff_fail/woman/head/eye_left/pupil").clip("payoff_fail/woman/head/eye_right/pupil");
    c.clip("payoff_fail/fire");
    return c;
}

// Callers use the result without a null check, so the path has to name a clip that is in the art.
std::shared_ptr<MovieClip> clipAt(const platform::DisplayObjectContainer& root, std::string_view path) {
    return root.findAs<MovieClip>(path);
}

// The contract's gaps in a root clip, in the form the game logs them.
std::vector<std::string> gapsIn(platform::DisplayObject& root) {
    // This uses the game's bare contract, not shippedContract(), so a test that damages the art
    // sees just what the game itself would report.
    std::vector<std::string> out;
    for (const auto& gap : StartFireChallenge::artContract().gaps(root))
        out.push_back(gap.shortForm());
    return out;
}

} // namespace

TEST(StartFireRecord, CarriesItsTitleGoalsAndFact) {
    const auto& info = StartFireChallenge::challengeInfo();
    EXPECT_EQ(std::string(StartFireChallenge::ID), "startFire");
    EXPECT_EQ(info.headline(), "Start a Fire");
    EXPECT_EQ(info.instructions(), "Slide the bow back and forth to start a fire as fast as you can.");
    ASSERT_EQ(info.achievements().size(), 3u);
    const std::pair<const char*, const char*> goals[] = {{"sfc_g1", "Start your first fire"},
                                                         {"sfc_g2", "Start a fire in under 10 seconds"},
                                                         {"sfc_g3", "Start a fire in under 7 seconds"}};
    // Goals are compared by position, so their order counts as well as their ids and texts.
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(info.achievements()[i].id, goals[i].first);
        EXPECT_EQ(info.achievements()[i].description, goals[i].second);
    }
    EXPECT_EQ(StartFireChallenge::FACT().id, "startFire");
    EXPECT_THAT(StartFireChallenge::FACT().description, testing::HasSubstr("smoke signals"));
}

TEST(StartFireArt, BothDefinitionsCarryEveryNameLabelAndFrameTheGameReads) {
    for (const char* definition : {"sd", "hd"}) {
        const fs::path file = generatedApp() / "assets" / definition / "challenges/StartFire.art";
        // Both definitions run through this one body, so a failure prints the path to tell sd from
        // hd.
        EXPECT_THAT(shippedContract().checkFile(file), IsEmpty()) << file;
        auto package = platform::ArtPackage::load(file);
        ASSERT_TRUE(package);
        auto root = package->createRoot();
        // checkFile() looked at the file; this looks at the clip tree built from it, which is what
        // the game works with.
        EXPECT_THAT(gapsIn(*root), IsEmpty());
        // The particle containers start empty and the plume containers carry their depth as a scale.
        for (const char* container :
             {"scene/fire/drill/smoke", "scene/fire/drill/fire", "payoff_fail/fire/smoke"})
            EXPECT_EQ(clipAt(*root, container)->numChildren(), 0u) << container;
        for (const char* plume :
             {"payoff_success/mtn_front/plume", "payoff_success/mtn_middle/plume",
              "payoff_success/mtn_back/plume_front", "payoff_success/mtn_back/plume_back"})
            EXPECT_GT(clipAt(*root, plume)->scaleX(), 0) << plume;
        // The scene takes every press, so its sky covers the screen at both ends of the intro pan.
        const auto sky = clipAt(*root, "scene/sky")->getBounds(nullptr);
        // The design box is 1136 by 768. These limits leave 100 to spare on the left, 1236 - 1136
        // = 100 on the right, 50 at the top and 868 - 768 = 100 at the bottom.
        EXPECT_LE(sky.left(), -100);
        EXPECT_GE(sky.right(), 1236);
        EXPECT_LE(sky.top(), -50);
        EXPECT_GE(sky.bottom(), 868);
    }
}

TEST(StartFireArt, TheAmbienceLoopsOnFrameTwoAndEverySoundIsThere) {
    const fs::path audio = generatedApp() / "assets/audio/challenges";
    auto ambience = platform::ArtPackage::load(audio / "StartFire_Ambience.art");
    ASSERT_TRUE(ambience);
    auto root = ambience->createRoot();
    EXPECT_GE(root->totalFrames(), 3);
    // The art is searched as plain text, which proves only that it names the sound. The loop below
    // checks that the sound file exists.
    EXPECT_THAT(readWholeFile(audio / "StartFire_Ambience.art"),
                testing::HasSubstr("StartFire_Ambience.mp3"));
    for (const char* file : {"StartFire_Rub01.mp3", "StartFire_Rub02.mp3", "StartFire_Rub03.mp3",
                             "StartFire_Rub04.mp3", "StartFire_SmokeFriction.mp3", "StartFire_Ignite.mp3",
                             "StartFire_Movie.mp3", "StartFire_Ambience.mp3"})
        EXPECT_TRUE(fs::exists(audio / file)) << file;
}

TEST(StartFireArt, AMissingPieceIsNamed) {
    auto package = platform::ArtPackage::load(generatedApp() / "assets/sd/challenges/StartFire.art");
    ASSERT_TRUE(package);
    // The child is taken out of the parent, and the gap must then carry the full path in
    // `reported`.
    struct Row {
        const char* parent;
        const char* child;
        const char* reported;
    };
    // The third row removes a pupil that sits inside a clip of the same name, so its reported path
    // ends in pupil/pupil.
    const Row rows[] = {
        {"scene/fire", "drill", "scene/fire/drill"},
        {"payoff_success/sky", "clouds", "payoff_success/sky/clouds"},
        {"payoff_fail/woman/head/eye_right/pupil", "pupil", "payoff_fail/woman/head/eye_right/pupil/pupil"},
        {"scene/fire/drill", "bow", "scene/fire/drill/bow"},
    };
    for (const auto& row : rows) {
        // Each row needs a fresh root, because removing a child changes the tree and the gap would
        // still be there for the next row.
        auto root = package->createRoot();
        auto parent = clipAt(*root, row.parent);
        parent->removeChild(parent->getChildByName(row.child).get());
        // Contains leaves room for more gaps: taking out the drill also takes its bow, smoke and
        // fire, and those may be reported too.
        EXPECT_THAT(gapsIn(*root), testing::Contains(row.reported)) << row.child;
    }
    auto root = package->createRoot();
    // The clip stays and only its content goes, so the gap names a child count of at least 1
    // instead of a missing path.
    clipAt(*root, "smoke_particles")->removeChildren();
    EXPECT_THAT(gapsIn(*root), testing::ElementsAre("smoke_particles:1 children"));
}

TEST(StartFireArt, ABowThatIsNoClipIsNamed) {
    auto package = platform::ArtPackage::load(generatedApp() / "assets/sd/challenges/StartFire.art");
    ASSERT_TRUE(package);
    auto root = package->createRoot();
    // A plain container in the bow's place, holding the bow's inner clip: the game turns the bow.
    auto drill = clipAt(*root, "scene/fire/drill");
    auto bow = clipAt(*drill, "bow");
    auto holder = std::make_shared<platform::Sprite>();
    holder->setName("bow");
    // addChild moves the inner bow out of the old clip into the holder, so the path drill/bow/bow
    // still leads somewhere. The only gap left is the kind of the outer object.
    holder->addChild(bow->getChildByName("bow"));
    // The holder takes the bow's own index to keep the drawing order. For a moment two children
    // are named bow, so the old one is removed by pointer and not by name.
    drill->addChildAt(holder, static_cast<std::size_t>(drill->getChildIndex(bow.get())));
    drill->removeChild(bow.get());
    EXPECT_THAT(gapsIn(*root), testing::ElementsAre("scene/fire/drill/bow:clip"));
}

TEST_F(StartFireTest, ArtWithoutItsDrillEndsTheRunAtOnceWithNoScore) {
    host_test::TempFolder folder;
    const fs::path art = folder.path() / "assets/sd/challenges/StartFire.art";
    fs::create_directories(art.parent_path());
    std::string text = readWholeFile(generatedApp() / "assets/sd/challenges/StartFire.art");
    const std::string drill = "\"name\": \"drill\"";
    // The replace below needs a real position: with npos, std::string::replace would throw.
    ASSERT_NE(text.find(drill), std::string::npos);
    // Renaming the clip leaves the file well formed, so the art still loads and fails on the
    // contract, not on parsing.
    text.replace(text.find(drill), drill.size(), "\"name\": \"drill_gone\"");
    std::ofstream(art) << text;
    // This has to come before build(), where the game looks for its art.
    files.setFolder(platform::FileSystem::Root::Application, folder.path());

    build();
    EXPECT_TRUE(fire->artBroken());
    EXPECT_TRUE(log.contains("[StartFireChallenge] missing 'scene/fire/drill'"));
    // One tick is enough to reach the result and CLOSING; the run waits for no pan, clock or end
    // scene.
    tick();
    ASSERT_TRUE(Voriri::challengeResult());
    EXPECT_EQ(Voriri::challengeResult()->score, 0);
    EXPECT_FALSE(Voriri::challengeResult()->passed);
    EXPECT_EQ(Voriri::state(), ChallengeState::CLOSING);
    tick(10); // nothing more happens
    EXPECT_EQ(Voriri::state(), ChallengeState::CLOSING);
}

TEST_F(StartFireTest, BuildsTheSceneUnderTheStopwatchAndTimeBarWithTheIntroPanAtItsStart) {
    build();
    // Child order is drawing order from back to front: the snow falls over the scene but behind
    // the stopwatch and the time bar.
    ASSERT_EQ(fire->numChildren(), 4u);
    EXPECT_EQ(fire->getChildAt(0), Probe::scene(*fire));
    EXPECT_EQ(fire->getChildAt(1), Probe::snowflakeContainer(*fire));
    EXPECT_EQ(fire->getChildAt(2), Probe::stopwatch(*fire).view);
    EXPECT_EQ(fire->getChildAt(3), Probe::challengeTimer(*fire));
    // The design box is centred on the logical screen.
    const auto& screen = *framework::App::settings().screenDimensions;
    // A screen 1336 wide would put the scene at x = 100. One narrower than 1136 gives a negative
    // offset and cuts both sides equally.
    EXPECT_DOUBLE_EQ(Probe::scene(*fire)->x(), (screen.width - 1136) / 2);
    EXPECT_DOUBLE_EQ(Probe::scene(*fire)->y(), (screen.height - 768) / 2);
    EXPECT_EQ(Voriri::timeLimit(), 12);
    // Snow lies over the screen from the start; the flames, their glow and the smoke wait.
    EXPECT_EQ(Probe::snowflakes(*fire).activeParticles.size(), 50u);
    EXPECT_TRUE(Probe::snowflakes(*fire).active);
    EXPECT_FALSE(Probe::smoke(*fire).active);
    EXPECT_FALSE(Probe::flames(*fire).active);
    EXPECT_EQ(part("fire/drill/fire")->alpha(), 0);
    EXPECT_EQ(part("fire/drill/fire_glow/glow")->alpha(), 0);

    tick(); // the first tick sets the pan's first frame
    // The pan eases out exponentially from -50 to 0 over 120 frames. On frame 1 the power is
    // 2^(-10/120) = 0.944, so y is about -50 + 50 * 0.056 = -47.2.
    EXPECT_DOUBLE_EQ(part("sky")->y(), -50 + 50 * (1 - std::pow(2, -10.0 / 120)));
    // 200 ticks take the pan well past its 120 frames. The tolerance of 0.1 covers the small rest
    // such a curve can leave, 50 * 2^-10 = 0.05.
    tick(200);
    EXPECT_TRUE(Probe::panSceneComplete(*fire));
    EXPECT_NEAR(part("sky")->y(), 0, 0.1);
    EXPECT_NEAR(part("ground")->y(), 88, 0.1);
    EXPECT_NEAR(part("ground")->scaleY(), 1, 0.001);
    EXPECT_NEAR(part("fire")->y(), 102, 0.1);
}

TEST_F(StartFireTest, TheFirstTickOpensTheRunAndNeverHeatsTheDrill) {
    build();
    press();
    // The first of these ticks opens the run.
    for (int i = 0; i < 12; ++i)
        bowTick();
    EXPECT_EQ(Voriri::state(), ChallengeState::PLAYING);
    // Eleven playing ticks of fast bowing: the opening tick added nothing.
    EXPECT_NEAR(Probe::heat(*fire), 11 * StartFireChallenge::HEAT_STEP, 1e-9);
}

TEST_F(StartFireTest, FastBowingLightsTheFireOnItsHundredAndSeventySeventhFastTick) {
    buildPlaying();
    press();
    // Each tick measures the string's move since the last one, so the first from rest is slow.
    for (int i = 0; i < 177; ++i)
        bowTick();
    // 176 * 0.85 = 149.6 is still within the limit of 150. The next fast tick brings 150.45 and
    // lights the fire.
    EXPECT_NEAR(Probe::heat(*fire), 176 * 0.85, 1e-9);
    EXPECT_TRUE(Probe::smoke(*fire).active);
    EXPECT_EQ(Probe::smokeSound(*fire)->volume(), 1);
    EXPECT_EQ(Voriri::state(), ChallengeState::PLAYING);
    // The watch is made before the tick that may start the sound and looks again after it, so a
    // start in between is counted.
    PlayWatch ignite(Probe::igniteSound(*fire));
    bowTick();
    ignite.look();
    EXPECT_EQ(Voriri::state(), ChallengeState::PASSING);
    EXPECT_TRUE(Probe::flames(*fire).active);
    EXPECT_EQ(ignite.plays(), 1u);
    EXPECT_TRUE(framework::App::user()->hasAchievement(StartFireChallenge::GOAL_1));
    // The result waits for the end scene.
    EXPECT_FALSE(Voriri::challengeResult());
}

TEST_F(StartFireTest, HoldingStillLetsTheHeatFallBackToNothing) {
    buildPlaying();
    press();
    for (int i = 0; i < 60; ++i)
        bowTick();
    // The first tick from rest is slow, so 60 ticks give about 59 * 0.85 = 50.15. The check at 40
    // leaves some room.
    const double warm = Probe::heat(*fire);
    EXPECT_GT(warm, 40);
    // The pointer stays where it is: the string settles and the heat drains away, floored at 0.
    tick(200);
    EXPECT_EQ(Probe::heat(*fire), 0);
    EXPECT_FALSE(Probe::smoke(*fire).active);
    EXPECT_EQ(Probe::smokeSound(*fire)->volume(), 0);
    // The second wait shows that the floor holds. Without it the heat would sink below 0, and
    // later bowing would first have to make up the debt.
    tick(400);
    EXPECT_EQ(Probe::heat(*fire), 0);
    EXPECT_EQ(Voriri::state(), ChallengeState::PLAYING);
}

TEST_F(StartFireTest, AReleasedBowSpringsBackAndItsFastReturnCountsAsBowing) {
    buildPlaying();
    press();
    driver.pointerMove(centre().x + SWING, centre().y);
    // Two seconds let the string settle and the heat of the first jump drain, so heat seen after
    // the release comes from the return alone.
    tick(120);
    ASSERT_EQ(Probe::heat(*fire), 0);
    // The string moves a fifth of the pointer's distance.
    EXPECT_NEAR(part("fire/drill/bow_string/bow_string")->x(), SWING / 5, 0.01);
    driver.pointerUp(centre().x + SWING, centre().y);
    EXPECT_FALSE(Probe::draggingBow(*fire));
    // The first tick after the release still measures the settled string.
    tick(3);
    // Of the three ticks only the last two are fast: 2 * 0.85 = 1.7.
    EXPECT_NEAR(Probe::heat(*fire), 2 * 0.85, 1e-9);
    tick(120);
    EXPECT_NEAR(part("fire/drill/bow_string/bow_string")->x(), 0, 0.01);
    EXPECT_NEAR(part("fire/drill/bow/bow")->x(), 0, 0.01);
}

TEST_F(StartFireTest, ARubSoundsAtEveryTurnOfTheStringAndWhenItStartsFromRest) {
    buildPlaying();
    // Which rub plays is random, so each sound gets its own watch and only their sum is checked.
    std::vector<PlayWatch> rubs;
    for (const auto& rub : Probe::rubAudio(*fire))
        rubs.emplace_back(rub);
    ASSERT_EQ(rubs.size(), 4u);
    const auto count = [&] {
        std::size_t plays = 0;
        for (auto& rub : rubs)
            plays += rub.plays();
        return plays;
    };
    press();
    // Each frame a new channel may start; look after every tick.
    for (int i = 0; i < 6 * SWING_TICKS; ++i) {
        bowTick();
        for (auto& rub : rubs)
            rub.look();
    }
    EXPECT_EQ(count(), 6u); // the start from rest and five turns
    for (int i = 0; i < 120; ++i) {
        tick();
        for (auto& rub : rubs)
            rub.look();
    }
    EXPECT_EQ(count(), 6u); // settling in one direction is no turn
}

TEST_F(StartFireTest, ARubPlaysAtARandomVolumeFromAQuarterUpToFull) {
    buildPlaying();
    press();
    {
        // The override holds only inside its block. A value of 0.0 picks the first rub and the
        // volume 0.25 + 0 * 0.75 = 0.25.
        platform::Random::Override lowest([] { return 0.0; });
        bowTick(); // from rest: no rub yet
        bowTick();
    }
    EXPECT_TRUE(Probe::rubAudio(*fire)[0]->isPlaying());
    EXPECT_DOUBLE_EQ(Probe::rubAudio(*fire)[0]->volume(), 0.25);
    {
        // With four rubs, 0.999 * 4 = 3.996 picks index 3, and the volume is 0.25 + 0.749 = 0.999.
        // A full swing of ticks is needed because the next rub waits for the string to turn.
        platform::Random::Override highest([] { return 0.999; });
        for (int i = 0; i < SWING_TICKS; ++i)
            bowTick();
    }
    EXPECT_TRUE(Probe::rubAudio(*fire)[3]->isPlaying());
    EXPECT_NEAR(Probe::rubAudio(*fire)[3]->volume(), 0.25 + 0.999 * 0.75, 1e-9);
}

struct DragRow {
    double pressDx; // press this far from the centre, to choose the side of the drill
    // The pointer's move after the press, measured from the press point and not from the centre.
    double dx, dy;
    // Whole numbers cut toward zero: bowX is dx / 5 and drillRotation is dx / 50. A dx of -49
    // gives -9.8 and -0.98, so -9 and 0.
    int bowX, drillRotation;
    // scaleY is 1 + dy / 768, held between 0.9 and 1.1: a dy of 200 would give 1.26 and stops at
    // 1.1. bowRotation is dy / 10 less the drill's lean, and dy / 10 changes sign for a press left
    // of the drill. There a dy of 200 with a lean of -2 gives -20 + 2 = -18.
    double scaleY, bowRotation;
};

class StartFireDragTest : public StartFireTest, public testing::WithParamInterface<DragRow> {};

TEST_P(StartFireDragTest, TheBowFollowsTheDragAndTheDrillLeansWithIt) {
    const auto& row = GetParam();
    buildPlaying();
    const double x0 = centre().x + row.pressDx;
    driver.pointerDown(x0, centre().y);
    driver.pointerMove(x0 + row.dx, centre().y + row.dy);
    // The parts ease toward their targets, so the checks wait 300 ticks to get within 0.001 of
    // them.
    tick(300);
    EXPECT_NEAR(part("fire/drill/bow/bow")->x(), row.bowX, 1e-3);
    EXPECT_NEAR(part("fire/drill/bow_string/bow_string")->x(), row.bowX, 1e-3);
    const double lean = part("fire/drill")->rotation();
    EXPECT_NEAR(lean, row.drillRotation, 1e-3);
    EXPECT_NEAR(part("fire/drill/bow")->scaleY(), row.scaleY, 1e-3);
    EXPECT_NEAR(part("fire/drill/bow")->rotation(), row.bowRotation, 1e-3);
    EXPECT_NEAR(part("fire/drill/bow_string")->rotation(), row.bowRotation, 1e-3);
    // The nubs turn 50 degrees for each degree of lean, in opposite directions. std::remainder
    // takes out whole turns: a lean of 5 asks for 250, and a clip that reports -110 still compares
    // as 0.
    EXPECT_NEAR(std::remainder(part("fire/drill/nub_top")->rotationY() - lean * 50, 360), 0, 1e-2);
    EXPECT_NEAR(std::remainder(part("fire/drill/nub_bottom")->rotationY() + lean * 50, 360), 0, 1e-2);
    // The shadow turns against the drill at 0.3 of its angle, so a lean of 5 gives -1.5.
    EXPECT_NEAR(part("fire/drill_shadow")->rotation(), lean * -0.3, 1e-3);
    // Smoke and fire are children of the drill, so turning them by -lean cancels its lean and
    // keeps them upright.
    EXPECT_NEAR(part("fire/drill/smoke")->rotation(), -lean, 1e-3);
    EXPECT_NEAR(part("fire/drill/fire")->rotation(), -lean, 1e-3);
}

// The drill stands at the centre of the design box: presses right of it tilt the bow with the drag,
// presses left of it against the drag.
INSTANTIATE_TEST_SUITE_P(Drags, StartFireDragTest,
                         testing::Values(DragRow{60, 100, 60, 20, 2, 1 + 60.0 / 768, 6 - 2},
                                         DragRow{-150, -100, 200, -20, -2, 1.1, -20 + 2},
                                         DragRow{-150, 260, -300, 52, 5, 0.9, 30 - 5},
                                         DragRow{60, -49, 0, -9, 0, 1, 0}));

struct GoalRow {
    // The stopwatch reading, in milliseconds, at the tick that lights the fire.
    int ms;
    // Whether sfc_g2 (up to 10000 ms) and sfc_g3 (up to 7000 ms) are earned. sfc_g1 has no time
    // bound and is expected in every row.
    bool second, third;
};

class StartFireGoalTest : public StartFireTest, public testing::WithParamInterface<GoalRow> {};

TEST_P(StartFireGoalTest, QuickFiresEarnTheTimeGoalsUpToTheirBoundsInclusive) {
    const auto& row = GetParam();
    buildPlaying();
    press();
    // Bow until one more fast tick lights the fire.
    for (int i = 0; i < 400 && Probe::heat(*fire) + StartFireChallenge::HEAT_STEP <= 150; ++i)
        bowTick();
    // The loop stops with the heat at about 149.6 and the fire unlit, since one more 0.85 would
    // pass 150.
    ASSERT_EQ(Voriri::state(), ChallengeState::PLAYING);
    // A turn of the pointer makes the next tick fast; the stopwatch then stands at the time under test.
    const auto string = part("fire/drill/bow_string/bow_string");
    // Sending the pointer to the side away from the string gives it a long way to move, which
    // makes the tick fast.
    driver.pointerMove(string->x() > 0 ? centre().x - SWING : centre().x + SWING, centre().y);
    Probe::stopwatch(*fire).time = row.ms;
    // The stopwatch is paused so the tick adds no time. In the 7000 row one frame of about 17 ms
    // would cross the bound and lose the third goal.
    Probe::stopwatch(*fire).setPaused(true);
    tick();
    ASSERT_EQ(Voriri::state(), ChallengeState::PASSING);
    auto* user = framework::App::user();
    EXPECT_TRUE(user->hasAchievement("sfc_g1"));
    EXPECT_EQ(user->hasAchievement("sfc_g2"), row.second);
    EXPECT_EQ(user->hasAchievement("sfc_g3"), row.third);
}

INSTANTIATE_TEST_SUITE_P(Bounds, StartFireGoalTest,
                         testing::Values(GoalRow{3000, true, true}, GoalRow{7000, true, true},
                                         GoalRow{7001, true, false}, GoalRow{10000, true, false},
                                         GoalRow{10001, false, false}));

TEST_F(StartFireTest, TheClockRunningOutWhilePlayingFailsWithTheTimesUpBanner) {
    buildPlaying();
    // This is 779 ticks, one short of 13 seconds; the three ticks below pass that mark. A limit of
    // 12 therefore gives almost 13 seconds of play before the run fails.
    tick(12 * 60 + 59);
    EXPECT_EQ(Voriri::state(), ChallengeState::PLAYING);
    tick(3);
    EXPECT_EQ(Voriri::state(), ChallengeState::FAILING);
    EXPECT_TRUE(Probe::challengeTimer(*fire)->timesUp());
    EXPECT_TRUE(Probe::challengeTimer(*fire)->timesUpText()->visible());
    // The bar keeps its last width and the banner stays until the end scene replaces the game.
    const double width = Probe::challengeTimer(*fire)->timeBar()->width();
    tick(60);
    EXPECT_DOUBLE_EQ(Probe::challengeTimer(*fire)->timeBar()->width(), width);
    EXPECT_EQ(Probe::challengeTimer(*fire)->parent(), fire.get());
}

TEST_F(StartFireTest, TheClockRunningOutAfterTheFireIsLitChangesNothing) {
    buildPlaying();
    press();
    // Lighting takes about 178 ticks. The bound of 300 ends the loop if the fire never lights, and
    // the check below then fails.
    for (int i = 0; i < 300 && Voriri::state() == ChallengeState::PLAYING; ++i)
        bowTick();
    ASSERT_EQ(Voriri::state(), ChallengeState::PASSING);
    // The event is sent by hand, so the test needs no wait and looks only at how the game answers
    // it once the fire is lit.
    Voriri::dispatch().dispatchEvent(ChallengeEvent(ChallengeEvent::TIMER_COMPLETE));
    EXPECT_EQ(Voriri::state(), ChallengeState::PASSING);
    EXPECT_FALSE(Probe::challengeTimer(*fire)->timesUp());
}

struct EndRow {
    // True lights the fire by bowing; false lets the clock run out.
    bool light;
    double seconds; // how long the end scene runs
};

class StartFireEndTest : public StartFireTest, public testing::WithParamInterface<EndRow> {};

TEST_P(StartFireEndTest, TheEndSceneReplacesTheGameTwoSecondsLaterStoresTheResultAndEndsTheRun) {
    const auto& row = GetParam();
    buildPlaying();
    if (row.light) {
        press();
        for (int i = 0; i < 300 && Voriri::state() == ChallengeState::PLAYING; ++i)
            bowTick();
    } else {
        while (Voriri::state() == ChallengeState::PLAYING)
            tick();
    }
    // The ending is kept as a string because the state is compared with it again just before the
    // run closes.
    const std::string ending = Voriri::state();
    ASSERT_EQ(ending, row.light ? ChallengeState::PASSING : ChallengeState::FAILING);
    PlayWatch movie(Probe::movieSound(*fire));
    // The stored score must equal this reading, taken before the two-second wait, so the wait must
    // not count toward the time.
    const int waited = Probe::stopwatch(*fire).time;
    // Two seconds are 120 ticks: the end scene is still shut after 119 and open by 121.
    tick(119);
    movie.look();
    EXPECT_FALSE(Voriri::challengeResult());
    EXPECT_FALSE(Probe::payoff(*fire)->isOpen);
    EXPECT_EQ(movie.plays(), 0u);
    tick(2);
    movie.look();
    ASSERT_TRUE(Probe::payoff(*fire)->isOpen);
    ASSERT_TRUE(Voriri::challengeResult());
    EXPECT_EQ(Voriri::challengeResult()->score, waited);
    EXPECT_EQ(Voriri::challengeResult()->unit, "SECONDS");
    EXPECT_EQ(Voriri::challengeResult()->passed, row.light);
    EXPECT_TRUE(Voriri::challengeResult()->timeScore);
    EXPECT_EQ(movie.plays(), row.light ? 1u : 0u);
    if (row.light) {
        EXPECT_FALSE(Probe::smoke(*fire).active);
        EXPECT_EQ(Probe::smokeSound(*fire)->volume(), 0);
        // The scene has left the game's children by now, but its parts are still held and can be
        // read.
        EXPECT_NEAR(part("fire/drill/fire_glow/glow")->alpha(), 1, 0.01);
    }
    // Only the end scene and the snow above it remain.
    ASSERT_EQ(fire->numChildren(), 2u);
    EXPECT_EQ(fire->getChildAt(0), Probe::payoff(*fire));
    EXPECT_EQ(fire->getChildAt(1), Probe::snowflakeContainer(*fire));
    EXPECT_EQ(Probe::payoff(*fire)->passView()->visible(), row.light);
    EXPECT_EQ(Probe::payoff(*fire)->failView()->visible(), !row.light);

    // For 3.5 seconds this is 210 ticks: the state still holds after 207 and is CLOSING after 211.
    // The slack allows for the end scene having opened a tick before the count starts.
    const int endTicks = int(row.seconds * 60);
    tick(endTicks - 3);
    EXPECT_EQ(Voriri::state(), ending);
    tick(4);
    EXPECT_EQ(Voriri::state(), ChallengeState::CLOSING);
}

INSTANTIATE_TEST_SUITE_P(Endings, StartFireEndTest, testing::Values(EndRow{true, 5}, EndRow{false, 3.5}));

TEST_F(StartFireTest, APauseStopsTheStopwatchAndIsNeverCounted) {
    buildPlaying();
    driver.step(6);
    tick();
    const int before = Probe::stopwatch(*fire).time;
    EXPECT_GT(before, 90);
    fire->setPaused(true);
    // These 120 frames last about 2000 ms, which would show plainly in the difference below if the
    // pause were counted.
    driver.step(120);
    fire->setPaused(false);
    driver.step();
    tick();
    // Only one unpaused frame may show: 1000 / 60 = 16.7 ms, read as 17.
    EXPECT_NEAR(Probe::stopwatch(*fire).time - before, 17, 1);
}

TEST_F(StartFireTest, APauseLetsGoOfTheBowSoItSpringsBackOnceResumed) {
    buildPlaying();
    auto& stage = driver.stage();
    // The stage may have other release listeners, so the count before the press is the baseline. A
    // drag adds one of its own.
    const std::size_t releases = stage.listenerCount(platform::MouseEvent::MOUSE_UP);
    press();
    driver.pointerMove(centre().x + SWING, centre().y);
    tick(60);
    ASSERT_TRUE(Probe::draggingBow(*fire));
    fire->setPaused(true);
    EXPECT_FALSE(Probe::draggingBow(*fire));
    // Back at the baseline: the drag's release listener went together with the drag.
    EXPECT_EQ(stage.listenerCount(platform::MouseEvent::MOUSE_UP), releases);
    fire->setPaused(false);
    // The pointer still held off to the side moves nothing now.
    tick(120);
    EXPECT_NEAR(part("fire/drill/bow_string/bow_string")->x(), 0, 0.01);
    driver.pointerUp(centre().x + SWING, centre().y);
}

TEST_F(StartFireTest, APausedGameTakesNoPress) {
    buildPlaying();
    fire->setPaused(true);
    press();
    EXPECT_FALSE(Probe::draggingBow(*fire));
    // The pointer has to come up first, so that the next press() is a new press.
    driver.pointerUp(centre().x, centre().y);
    fire->setPaused(false);
    press();
    EXPECT_TRUE(Probe::draggingBow(*fire));
}

TEST_F(StartFireTest, OnASlowDeviceTheSnowShowsOnlyInTheEndScene) {
    framework::App::settings().slowDevice = true;
    buildPlaying();
    // The snow container exists on a slow device too; it is only left out of the display list
    // until the end scene adds it.
    EXPECT_EQ(Probe::snowflakeContainer(*fire)->parent(), nullptr);
    while (Voriri::state() == ChallengeState::PLAYING)
        tick();
    tick(125);
    ASSERT_TRUE(Probe::payoff(*fire)->isOpen);
    EXPECT_EQ(Probe::snowflakeContainer(*fire)->parent(), fire.get());
}

TEST_F(StartFireTest, APressOnTheFactIconFindsTheFactAndGrabsTheBow) {
    buildPlaying();
    platform::Point point;
    ASSERT_TRUE(driver.pointOn(*part("ground/factoid"), point));
    // One press does two jobs: it reaches the icon, and the scene, which takes presses anywhere,
    // starts the drag with it.
    driver.pointerDown(point.x, point.y);
    EXPECT_TRUE(Probe::draggingBow(*fire));
    EXPECT_TRUE(driver.stepUntil([] { return framework::App::user()->hasFact("startFire"); }, 60));
    EXPECT_EQ(part("ground/factoid"), nullptr); // collected: it left the scene
}

TEST_F(StartFireTest, DisposingMidDragLeavesNothingRegistered) {
    buildPlaying();
    auto& stage = driver.stage();
    const std::size_t releases = stage.listenerCount(platform::MouseEvent::MOUSE_UP);
    press();
    bowTick();
    ASSERT_TRUE(Probe::draggingBow(*fire));
    EXPECT_EQ(stage.listenerCount(platform::MouseEvent::MOUSE_UP), releases + 1);
    // Holding the icon keeps it alive after the game is gone, so its listeners can still be
    // checked.
    const auto token = part("ground/factoid");

    // The stage and the fixture each hold the game. Once it has left the stage and `fire` is
    // reset, an expired pointer proves that no listener or reference cycle still keeps it alive.
    std::weak_ptr<StartFireChallenge> gone = fire;
    stage.removeChild(fire.get());
    fire->dispose();
    EXPECT_EQ(Voriri::state(), ChallengeState::DISPOSED);
    fire.reset();
    EXPECT_TRUE(gone.expired());
    EXPECT_EQ(stage.listenerCount(platform::MouseEvent::MOUSE_UP), releases);
    EXPECT_EQ(Voriri::dispatch().listenerCount(ChallengeEvent::TIMER_COMPLETE), 0u);
    EXPECT_FALSE(token->hasEventListener(platform::MouseEvent::MOUSE_DOWN));
    driver.pointerUp(centre().x, centre().y); // the release reaches no one
    driver.step(5);
}
