/*
 * These tests check the scoring, aim curves, layered scene, record text and art of the tomahawk
 * game without playing a round. The rule tests call the game's static functions with fixed numbers
 * and compare the results with hand-worked ones. The art tests run contracts over the generated
 * files, then over clip trees built with gaps on purpose, to show that both a good and a faulty
 * package are told apart. One rule, a frame after the ground hit, is read through the probe
 * instead of the contract. Each test builds its own objects, so they can run in any order.
 */
#include "TomahawkThrowTestSupport.h"

#include "game/screens/challenge/ChallengeInfo.h"
#include "platform/art/ArtContract.h"
#include "platform/art/ArtPackage.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Sprite.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <numbers>

using game::TomahawkThrowChallenge;
using game::tomahawk::ParallaxScene;
using tomahawk_test::Probe;

namespace {

constexpr double PI = std::numbers::pi;
// The tick counts expected further down rest on this step: at 60 ticks a second, 2 s is 120 ticks.
// A different step needs different counts.
constexpr double FRAME_S = 1.0 / 60;

// Points --------------------------------------------------------------------------------------

struct PointsRow {
    // Targets are numbered from 1, and the time is signed so that a row can hold a clock reading
    // below zero.
    int target;
    std::int64_t ms;
    int points;
};

class TomahawkPoints : public testing::TestWithParam<PointsRow> {};

TEST_P(TomahawkPoints, AreTheMaximumOverTheSecondsCappedAtTheMaximum) {
    const auto& row = GetParam();
    // The row gives a target number, not its maximum, so a wrong entry in maxPointsOf fails here
    // as well as a wrong division. Target 4 at 5000 ms goes through as 250 / 5 = 50.
    EXPECT_EQ(TomahawkThrowChallenge::pointsFor(TomahawkThrowChallenge::maxPointsOf(row.target), row.ms),
              row.points);
}

// The rows lie on both sides of one second, where the cap stops mattering. At exactly 1000 ms the
// quotient and the cap agree, 200 / 1 = 200, so the curve has no jump there.
INSTANTIATE_TEST_SUITE_P(Table, TomahawkPoints,
                         testing::Values(
                             // Within the first second, a throw at 0 ms included, a hit is worth the maximum.
                             PointsRow{1, 0, 100}, PointsRow{4, 0, 250}, PointsRow{2, 400, 150},
                             PointsRow{3, 1000, 200},
                             // A clock written back below zero is no faster than 0 ms.
                             PointsRow{1, -50, 100},
                             // 1.5 s: 66.7 and 166.7 round up.
                             PointsRow{1, 1500, 67}, PointsRow{4, 1500, 167},
                             // 2 s: half; 5 s: a fifth.
                             PointsRow{1, 2000, 50}, PointsRow{2, 2000, 75}, PointsRow{3, 2000, 100},
                             PointsRow{4, 2000, 125}, PointsRow{1, 5000, 20}, PointsRow{2, 5000, 30},
                             PointsRow{3, 5000, 40}, PointsRow{4, 5000, 50},
                             // 3 s on the tree is 33.3: rounded down.
                             PointsRow{1, 3000, 33}));

TEST(TomahawkThrowRules, TheBestScoreIsSevenHundred) {
    int best = 0;
    // Each target is hit once at 0 ms, giving 100 + 150 + 200 + 250 = 700. The bound is the game's
    // own count, so adding a target changes the sum and fails the test.
    for (int target = 1; target <= TomahawkThrowChallenge::TARGET_COUNT; ++target)
        best += TomahawkThrowChallenge::pointsFor(TomahawkThrowChallenge::maxPointsOf(target), 0);
    EXPECT_EQ(best, 700);
}

// The aim figure ----------------------------------------------------------------------------------

TEST(TomahawkThrowRules, EveryFigureCrossesTheCentreAtZeroAndPi) {
    for (int target = 1; target <= 4; ++target)
        for (double a : {0.0, PI}) {
            // At 0 and pi every sine of a whole multiple of the angle is zero. The double nearest
            // to pi is not exact, so the sines come out tiny rather than zero, hence the
            // tolerance.
            const auto p = TomahawkThrowChallenge::aimDotPosition(target, a, 1);
            EXPECT_NEAR(p.x, 0, 1e-9) << "target " << target << " at " << a;
            EXPECT_NEAR(p.y, 0, 1e-9) << "target " << target << " at " << a;
        }
}

TEST(TomahawkThrowRules, TheFiguresFollowTheirCurves) {
    // At 0.3 the sines of one, two, three and four times the angle all differ, so a swapped axis
    // or a wrong multiple shows. The scale makes the radius 120 * 1.25 = 150, which puts target 2
    // near (84.7, 117.5) and target 3 at the same pair swapped.
    const double a = 0.3, k = 1.25, r = 120 * k;
    struct Row {
        int target;
        double x, y;
    };
    for (const Row& row :
         {Row{1, std::sin(2 * a) * r, std::sin(a) * r}, Row{2, std::sin(2 * a) * r, std::sin(3 * a) * r},
          Row{3, std::sin(3 * a) * r, std::sin(2 * a) * r},
          Row{4, std::sin(4 * a) * r, std::sin(3 * a) * r}}) {
        const auto p = TomahawkThrowChallenge::aimDotPosition(row.target, a, k);
        EXPECT_DOUBLE_EQ(p.x, row.x) << "target " << row.target;
        EXPECT_DOUBLE_EQ(p.y, row.y) << "target " << row.target;
    }
}

// Ticks of 1/60 s from angle 0 until the dot is back at the centre.
int ticksToNextCrossing(int target) {
    double angle = 0;
    // The dot starts on the centre, so the count begins after the first advance; otherwise the
    // start itself would be taken as a crossing.
    for (int tick = 1; tick < 1000; ++tick) {
        angle = TomahawkThrowChallenge::advanceAimAngle(angle, FRAME_S, target);
        // Adding up steps leaves a rounding error far below this limit, while one tick away from
        // the centre the dot of target 1 is already about 7 units off, so no neighbouring tick can
        // pass.
        if (TomahawkThrowChallenge::aimDotPosition(target, angle, 1).length() < 1e-6)
            return tick;
    }
    // No crossing within 999 ticks gives -1, which matches none of the expected counts, so a dot
    // that stands still fails instead of looping forever.
    return -1;
}

TEST(TomahawkThrowRules, TheDotIsBackAtTheCentreEveryTwoSecondsAndEveryTwoAndAHalfOnThePumpkin) {
    // Target 1 turns pi / 2 a second and next meets the centre at pi, so it needs 2 s. The last
    // target needs 2.5 s for the same half turn, which is 150 ticks.
    EXPECT_EQ(ticksToNextCrossing(1), 120);
    EXPECT_EQ(ticksToNextCrossing(2), 120);
    EXPECT_EQ(ticksToNextCrossing(3), 120);
    EXPECT_EQ(ticksToNextCrossing(4), 150);
}

TEST(TomahawkThrowRules, TheAngleWrapsBelowTwoPi) {
    const double angle = TomahawkThrowChallenge::advanceAimAngle(2 * PI - 0.01, 0.1, 1);
    // The step adds about 0.157 to an angle 0.01 short of the full turn, so about 0.147 must
    // remain: the overshoot is kept, not dropped to zero.
    EXPECT_NEAR(angle, PI / 2 * 0.1 - 0.01, 1e-12);
    EXPECT_GE(angle, 0);
    // Landing exactly on the full turn must give 0, so the range includes 0 and excludes two pi.
    EXPECT_EQ(TomahawkThrowChallenge::advanceAimAngle(2 * PI - PI / 2, 1, 1), 0);
}

TEST(TomahawkThrowRules, TheCrosshairShrinksTheHitDistanceForTheFarTargets) {
    struct Row {
        double targetScale;
        double hitOnScreen; // in units of the scene scale
    };
    // The tree, the skull, the pot, the pumpkin.
    for (const Row& row : {Row{1, 45}, Row{0.83, 45}, Row{0.62, 36.9}, Row{0.45, 29.25}}) {
        const double factor = TomahawkThrowChallenge::crosshairFactor(row.targetScale);
        EXPECT_NEAR(TomahawkThrowChallenge::AIM_DOT_HIT_THRESHOLD * factor, row.hitOnScreen, 1e-9);
    }
}

// The scene ---------------------------------------------------------------------------------------

TEST(TomahawkParallaxScene, LayersKeepTheirPlaceAndSlideAgainstAFreeCamera) {
    ParallaxScene scene;
    scene.setX(500);
    scene.setY(300);
    auto far = std::make_shared<platform::Sprite>();
    far->setX(100);
    far->setY(40);
    auto near = std::make_shared<platform::Sprite>();
    near->addChild(std::make_shared<platform::Sprite>());
    scene.addLayer(far, 0.5, 0.2, 0.2);
    scene.addLayer(near, 0.5, 1, 2);

    ASSERT_EQ(scene.layers().size(), 2u);
    // A layer's place is scaled first and the scene's own position is then taken off: 100 * 0.5 -
    // 500 = -450 across and 40 * 0.5 - 300 = -280 down.
    EXPECT_EQ(scene.layers()[0].initialPosX, 100 * 0.5 - 500);
    EXPECT_EQ(scene.layers()[0].initialPosY, 40 * 0.5 - 300);
    EXPECT_EQ(far->scaleX(), 0.5);
    EXPECT_EQ(far->scaleY(), 0.5);
    // The layer is already in place once added, before any camera position has been set.
    EXPECT_EQ(far->x(), -450);
    EXPECT_EQ(scene.getChildAt(1), near);
    // Presses over the layers go to whoever listens above the scene.
    EXPECT_FALSE(near->mouseEnabled());
    EXPECT_FALSE(near->mouseChildren());

    // No limits: far left, far right and below all stand.
    for (const platform::Point camera : {platform::Point{-5000, 0}, platform::Point{12345, -70}}) {
        // Each position is worked out from the stored start, not from the last one. The first
        // camera puts the far layer at -450 + 1000 = 550, and the second at -450 - 2469 = -2919
        // with no trace of the first.
        scene.setCameraPos(camera);
        EXPECT_EQ(scene.cameraPos(), camera);
        EXPECT_DOUBLE_EQ(far->x(), -450 - camera.x * 0.2);
        EXPECT_DOUBLE_EQ(far->y(), -280 - camera.y * 0.2);
        EXPECT_DOUBLE_EQ(near->x(), -500 - camera.x);
        EXPECT_DOUBLE_EQ(near->y(), -300 - camera.y * 2);
    }
}

// The record and the art ------------------------------------------------------------------------------

TEST(TomahawkThrowRecord, HoldsTheTitleInstructionsFactAndGoalsInOrder) {
    const auto* info = TomahawkThrowChallenge::challengeInfo();
    // A null record must stop the test here, since the lines below dereference it.
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->id(), "tomahawkThrow");
    EXPECT_EQ(info->headline(), "Hit the Targets");
    EXPECT_EQ(info->instructions(), "Tap when the dot reaches the center of the crosshairs.");
    EXPECT_EQ(info->fact().id, "tomahawkThrow");
    EXPECT_FALSE(info->fact().description.empty());
    std::vector<std::pair<std::string, std::string>> goals;
    for (const auto& goal : info->achievements())
        goals.emplace_back(goal.id, goal.description);
    // Comparing whole lists fixes the order and the number of goals, so an added or moved goal
    // fails too.
    EXPECT_EQ(goals,
              (std::vector<std::pair<std::string, std::string>>{
                  {TomahawkThrowChallenge::ACHV_POINTS1, "Get 350 points"},
                  {TomahawkThrowChallenge::ACHV_POT, "Hit the pottery target"},
                  {TomahawkThrowChallenge::ACHV_PUMPKIN, "Hit the pumpkin target"},
                  {TomahawkThrowChallenge::ACHV_ACCURACY1, "Hit any 3 of the 4 targets in one round"}}));
}

// This contract is spelled out apart from the game's own artContract, and the package is held
// against both. A name dropped from the game's contract by mistake is therefore still demanded
// here.
platform::ArtContract tomahawkContract() {
    platform::ArtContract contract;
    for (const auto& layer : TomahawkThrowChallenge::LAYERS)
        contract.clip(layer.name);
    contract.clip("crosshair").clip("crosshairAimDot").clip("frontMidground/factoid");
    for (const char* target : {"targetBasic", "targetSkull", "targetPot", "targetPumpkin"})
        // Frames 1 to the last are the hit animation.
        contract.minFrames(std::string("foreground/") + target, 2);
    for (int n = 1; n <= 4; ++n) {
        const std::string clip = "foreground/tomahawk" + std::to_string(n);
        contract.labels(
            clip,
            {TomahawkThrowChallenge::TOMAHAWK_LABELS.begin(), TomahawkThrowChallenge::TOMAHAWK_LABELS.end()},
            true);
    }
    return contract;
}

TEST(TomahawkThrowArt, ThePlaceholderPackageCarriesEveryNameAndLabelInOrder) {
    const auto file = generatedApp() / "assets/sd/challenges/TomahawkThrow.art";
    // Both resolutions must satisfy both contracts, but only the first file is loaded and built
    // into clips below.
    for (const auto& definition : {file, generatedApp() / "assets/hd/challenges/TomahawkThrow.art"}) {
        EXPECT_THAT(tomahawkContract().checkFile(definition), testing::IsEmpty()) << definition;
        EXPECT_THAT(TomahawkThrowChallenge::artContract().checkFile(definition), testing::IsEmpty())
            << definition;
    }

    auto package = platform::ArtPackage::load(file);
    ASSERT_TRUE(package);
    auto root = package->createRoot();
    EXPECT_THAT(Probe::tomahawksWithoutAnEnd(*root), testing::IsEmpty());
    auto foreground = root->getChildAs<platform::MovieClip>("foreground");
    ASSERT_TRUE(foreground);
    for (int n = 1; n <= 4; ++n) {
        auto clip = foreground->getChildAs<platform::MovieClip>("tomahawk" + std::to_string(n));
        ASSERT_TRUE(clip);
        // The intro starts on frame 1, the flights take a few frames, and frames follow "ground_hit".
        EXPECT_EQ(clip->frameOfLabel("intro"), 1);
        // At least two frames must follow the label: with "ground_hit" on frame 9 the clip needs
        // 11 or more.
        EXPECT_GT(clip->totalFrames(), clip->frameOfLabel("ground_hit") + 1);
        // The outro must start at least two frames after the throw, so a throw on frame 4 needs
        // its outro on frame 6 or later.
        EXPECT_GT(clip->frameOfLabel("throw_hit_outro") - clip->frameOfLabel("throw_hit"), 1);
        EXPECT_GT(clip->frameOfLabel("throw_miss_outro") - clip->frameOfLabel("throw_miss"), 1);
    }
}

TEST(TomahawkThrowArt, TheAmbienceIsASoundPackageOfThreeFrames) {
    platform::ArtContract contract;
    contract.minFrames("", 3);
    EXPECT_THAT(contract.checkFile(generatedApp() / "assets/audio/challenges/WarDrum_Ambience.art"),
                testing::IsEmpty());
}

// The game's contract gaps, as its log lines name them.
std::vector<std::string> gaps(platform::DisplayObject& root) {
    std::vector<std::string> out;
    // A gap in a name reads as the bare path, and one in a label as path:label, such as
    // "foreground/tomahawk1:intro". The tests below match these strings exactly.
    for (const auto& gap : TomahawkThrowChallenge::artContract().gaps(root))
        out.push_back(gap.shortForm());
    return out;
}

TEST(TomahawkThrowArt, MissingNamesAndLabelsAreAllReported) {
    auto root = std::make_shared<platform::MovieClip>();
    // The layer "frontMidground" is left out on purpose, which must also report the "factoid" clip
    // inside it.
    for (const char* name : {"sky", "treesDistant", "distantMidground", "backMidground", "crosshair"}) {
        auto clip = std::make_shared<platform::MovieClip>();
        clip->setName(name);
        root->addChild(clip);
    }
    auto foreground = std::make_shared<platform::MovieClip>();
    foreground->setName("foreground");
    root->addChild(foreground);
    // The pumpkin is missing altogether, while the four tomahawks exist but carry no labels, so
    // both kinds of gap arise under one parent.
    for (const char* name :
         {"targetBasic", "targetSkull", "targetPot", "tomahawk1", "tomahawk2", "tomahawk3", "tomahawk4"}) {
        auto clip = std::make_shared<platform::MovieClip>();
        clip->setName(name);
        foreground->addChild(clip);
    }
    const auto missing = gaps(*root);
    // A superset check is used because the bare clips have further gaps, such as the labels not
    // listed here.
    EXPECT_THAT(missing, testing::IsSupersetOf({"frontMidground", "crosshairAimDot", "frontMidground/factoid",
                                                "foreground/targetPumpkin", "foreground/tomahawk1:intro",
                                                "foreground/tomahawk4:ground_hit"}));
    EXPECT_THAT(missing, testing::Not(testing::Contains("foreground/targetPot")));
}

TEST(TomahawkThrowArt, TomahawkLabelsOutOfOrderOrWithoutAFrameAfterTheGroundHitAreReported) {
    // tomahawk1 ends on "ground_hit"; tomahawk2 has its intro after its idle loop.
    const std::string json = R"({"format": "quorvale-art", "version": 1, "root": "Root", "symbols": {
        "Root": {"type": "clip", "children": [{"name": "foreground", "symbol": "Fg"}]},
        "Fg": {"type": "clip", "children": [{"name": "tomahawk1", "symbol": "T1"}, {"name": "tomahawk2", "symbol": "T2"}]},
        "T1": {"type": "clip", "frames": 8, "labels": {"intro": 1, "idle": 2, "throw_hit": 3, "throw_hit_outro": 4,
               "throw_hit_outro_end": 5, "throw_miss": 6, "throw_miss_outro": 7, "ground_hit": 8}},
        "T2": {"type": "clip", "frames": 12, "labels": {"intro": 3, "idle": 2, "throw_hit": 4, "throw_hit_outro": 5,
               "throw_hit_outro_end": 6, "throw_miss": 7, "throw_miss_outro": 8, "ground_hit": 9}}}})";
    const std::vector<std::uint8_t> bytes(json.begin(), json.end());
    std::string error;
    // A package that fails to parse would prove nothing about label order, so the test stops and
    // prints the loader's error.
    auto package = platform::ArtPackage::fromBytes(bytes, "broken.art", &error);
    ASSERT_TRUE(package) << error;
    const auto root = package->createRoot();
    const auto missing = gaps(*root);
    // The gap is named after the label that comes too early: "idle" on frame 2 should follow
    // "intro" on frame 3.
    EXPECT_THAT(missing, testing::Contains("foreground/tomahawk2:idle")) << "idle comes before the intro";
    EXPECT_THAT(missing, testing::Not(testing::Contains(testing::HasSubstr("tomahawk1"))));
    // Ending on the ground hit is the one gap the contract cannot name; the game finds it itself.
    EXPECT_THAT(Probe::tomahawksWithoutAnEnd(*root),
                testing::ElementsAre("foreground/tomahawk1:frame after ground_hit"));
}

} // namespace
