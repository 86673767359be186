#include "BowAndArrowTestSupport.h"

#include "framework/display/BitmapShape.h"
#include "framework/media/AudioSWF.h"
#include "game/screens/challenge/ChallengeInfo.h"
#include "platform/art/ArtContract.h"
#include "platform/art/ArtPackage.h"
#include "platform/display/Shape.h"

#include <gmock/gmock.h>

using namespace bow_test;
using game::ScreenID;
using game::Voriri;
using platform::ArtContract;
using platform::Point;

namespace {

// Everything the game reads of its package, by name, label and frame count.
ArtContract bowContract() {
    ArtContract c;
    for (const char* path :
         {"background", "treesDistant", "trees", "midground", "foreground", "dotGreen", "dotPink",
          "scoreboard_icon", "midground/ledge/ledgeHitArea", "midground/ledge/dyk",
          "midground/archer/archerHitArea", "midground/archer/upper/body/arrowAim",
          "midground/archer/upper/forearm/arrowGrip", "midground/arrow/head", "midground/arrow/shaft"})
        c.child(path);
    for (const char* target : {"targetLog", "targetHide", "targetPumpkin", "targetFactoid"})
        c.child(std::string("midground/") + target + "/targetHitArea");
    c.labels("midground/archer/upper", {"draw", "release"}, true)
        .minFrames("midground/archer/upper", 3)
        .minFrames("midground/archer/aimAssist", 2)
        .minFrames("midground/platform", 2);
    return c;
}

} // namespace

// Art ----------------------------------------------------------------------------------------------

TEST(BowAndArrowArtTest, BothDefinitionsCarryEveryNameLabelAndFrameTheGameReads) {
    for (const char* definition : {"sd", "hd"}) {
        const auto file = generatedApp() / "assets" / definition / "challenges/BowAndArrow.art";
        EXPECT_THAT(bowContract().checkFile(file), testing::IsEmpty()) << definition;
        EXPECT_THAT(BowAndArrowChallenge::artContract().checkFile(file), testing::IsEmpty()) << definition;
    }
    // The looping sounds are sound packages: silent on frame 1, the loop from frame 2.
    ArtContract loop;
    loop.minFrames("", 3);
    for (const char* name : {"BowArrow_Ambience.art", "BowArrow_Waterfall.art"})
        EXPECT_THAT(loop.checkFile(generatedApp() / "assets/audio/challenges" / name), testing::IsEmpty())
            << name;
}

TEST(BowAndArrowArtTest, TheGameRefusesArtWithoutAPartItTakesApart) {
    const auto package = platform::ArtPackage::load(generatedApp() / "assets/sd/challenges/BowAndArrow.art");
    ASSERT_TRUE(package);
    const struct {
        const char* container;
        const char* child;
        const char* gap;
    } rows[] = {
        {"midground/targetLog", "targetHitArea", "midground/targetLog/targetHitArea"},
        {"midground/ledge", "dyk", "midground/ledge/dyk"},
        {"midground/archer", "upper", "midground/archer/upper"},
        {"", "trees", "trees"},
    };
    for (const auto& row : rows) {
        auto root = std::dynamic_pointer_cast<platform::MovieClip>(package->createRoot());
        ASSERT_TRUE(root);
        auto container =
            *row.container ? root->findAs<platform::DisplayObjectContainer>(row.container) : root;
        ASSERT_TRUE(container) << row.container;
        container->removeChild(container->getChildByName(row.child).get());
        std::vector<std::string> gaps;
        for (const auto& gap : BowAndArrowChallenge::artContract().gaps(*root))
            gaps.push_back(gap.shortForm());
        EXPECT_THAT(gaps, testing::Contains(row.gap)) << row.child;
    }
}

TEST_F(BowAndArrowTest, TheBuiltSceneHasARestFrameApartFromTheFullDrawAndRoomForTheCamera) {
    playGame();
    auto& game = bow();
    ASSERT_FALSE(game.artBroken());
    EXPECT_EQ(Probe::phase(game), Probe::Phase::Aiming);
    EXPECT_FALSE(log.contains("[BowAndArrowChallenge] missing"));
    EXPECT_TRUE(log.contains("[BowAndArrowChallenge] Difficulty: 0"));

    // The rest frame is the one before "release", and the drawing arm stands elsewhere there.
    const auto& upper = *Probe::upper(game);
    EXPECT_EQ(Probe::fullDrawFrame(game), upper.frameOfLabel("draw"));
    EXPECT_EQ(Probe::restFrame(game), upper.frameOfLabel("release") - 1);
    EXPECT_LT(Probe::fullDrawFrame(game), Probe::restFrame(game));
    EXPECT_EQ(upper.currentFrame(), Probe::restFrame(game));
    const auto grip = upper.findByPath("forearm/arrowGrip");
    const Point atRest = upper.globalToLocal(grip->localToGlobal({0, 0}));
    Probe::upper(game)->gotoAndStop(Probe::fullDrawFrame(game));
    const Point drawn = upper.globalToLocal(grip->localToGlobal({0, 0}));
    Probe::upper(game)->gotoAndStop(Probe::restFrame(game));
    EXPECT_GT(Point::distance(atRest, drawn), 20);

    const auto& limits = Probe::scene(game)->constraints();
    EXPECT_GT(limits.right(), limits.left());
    EXPECT_LE(limits.left(), 0);
    EXPECT_GE(limits.right(), 0);
    EXPECT_LE(limits.top(), 0);
    EXPECT_GE(limits.bottom(), 0);

    // Ten arrows, the first on the bow; a score of 0 and 10 arrows left; no countdown after a pause.
    ASSERT_EQ(Probe::arrows(game).size(), 10u);
    EXPECT_TRUE(Probe::arrows(game)[0]->visible());
    for (std::size_t i = 1; i < 10; ++i)
        EXPECT_FALSE(Probe::arrows(game)[i]->visible());
    EXPECT_EQ(score(), 0);
    EXPECT_EQ(arrowsLeft(), 10);
    EXPECT_FALSE(game.needsCountDown);
    EXPECT_EQ(Probe::guideDots(game).size(), 8u);
    EXPECT_EQ(Probe::traceDots(game).size(), 4u);
}

TEST_F(BowAndArrowTest, TheRecordNamesTheGameAndItsThreeGoalsInOrder) {
    const auto* info = BowAndArrowChallenge::challengeInfo();
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->id(), "bowAndArrow");
    EXPECT_EQ(info->headline(), "Shoot the Targets");
    ASSERT_EQ(info->achievements().size(), 3u);
    const std::array goals{BowAndArrowChallenge::GOAL_ALL_TARGETS, BowAndArrowChallenge::GOAL_SCORE1,
                           BowAndArrowChallenge::GOAL_SCORE2};
    for (std::size_t i = 0; i < 3; ++i) {
        const auto& goal = goals[i];
        EXPECT_EQ(info->achievements()[i].id, goal.id);
        EXPECT_EQ(info->achievements()[i].description, goal.description);
    }
    EXPECT_EQ(info->fact().id, "bowAndArrow");
}

TEST_F(BowAndArrowTest, ArtMissingEndsTheRunFailedWithNothingScoredInsteadOfCrashing) {
    // The game looks for its art in a folder without it: the run logs what is missing and ends.
    auto& settings = framework::App::settings();
    const std::string before = settings.assetPath;
    game::Challenges::registerClass(BowAndArrowChallenge::ID, [] {
        framework::App::settings().assetPath = "assets/none/";
        return std::make_shared<BowAndArrowChallenge>();
    });
    openGame();
    settings.assetPath = before;
    EXPECT_TRUE(log.contains("[BowAndArrowChallenge] missing 'challenges/BowAndArrow'"));
    press(game::PlaceholderGamePanel::PLAY);
    ASSERT_TRUE(runToResult());
    ASSERT_TRUE(Voriri::challengeResult());
    EXPECT_EQ(Voriri::challengeResult()->score, 0);
    // Broken art never grants a pass: the run ends failed.
    EXPECT_FALSE(Voriri::challengeResult()->passed);
    EXPECT_EQ(reported(), ", passed: false, new_achievements: 0, found_fact: false, freeplay: false}");
}

// Drawing ------------------------------------------------------------------------------------------

struct DrawRow {
    const char* what;
    double reach;   // the pull's length in full-draw pulls
    double degrees; // the pull's angle: 0 straight back, positive upwards
    int frame;
    double rotation;
    bool soundArmed;
};

TEST_F(BowAndArrowTest, ThePullSetsTheFrameTheTurnAndTheCreakOnce) {
    playGame();
    waitForCamera();
    auto& game = bow();
    const double full = BowAndArrowChallenge::FULL_DRAW_PULL * driver.stage().stageWidth();
    // "draw" on 1, rest on 30 on the placeholder art: frame = 30 − 29 × draw, halves up.
    const DrawRow rows[] = {
        {"a tenth, back", 0.1, 0, 27, 4.5, true}, // 27.1
        {"a sixth, the creak plays", 1.0 / 6, 0, 25, 7.5, false},
        {"half, a half frame rounds up", 0.5, 0, 16, 22.5, false}, // 15.5
        {"full, held at 39", 1, 0, 1, 39, false},
        {"beyond full", 2, 0, 1, 39, false},
        {"full, pulled down 30", 1, -30, 1, 15, false},
        {"full, pulled down 80, held at -20", 1, -80, 1, -20, false},
        {"just over half, pulled up 20", 0.52, 20, 15, 33.8, false}, // 14.92
    };
    const Point from = archerPoint();
    driver.pointerDown(from.x, from.y);
    EXPECT_TRUE(Probe::pullSoundArmed(game));
    EXPECT_TRUE(Probe::guideDots(game)[0]->visible());
    for (const auto& row : rows) {
        const double a = row.degrees * std::numbers::pi / 180;
        const double dx = row.reach * full * std::cos(a);
        const double dy = row.reach * full * std::sin(a);
        driver.pointerMove(from.x - dx, from.y - dy);
        EXPECT_EQ(Probe::upper(game)->currentFrame(), row.frame) << row.what;
        EXPECT_NEAR(Probe::upper(game)->rotation(), row.rotation, 1e-9) << row.what;
        EXPECT_EQ(Probe::pullSoundArmed(game), row.soundArmed) << row.what;
    }
    // A pointer level with or right of the press point leaves the last pull standing.
    for (const double dx : {0.0, -50.0}) {
        driver.pointerMove(from.x - dx, from.y - 40);
        EXPECT_EQ(Probe::upper(game)->currentFrame(), 15);
        EXPECT_NEAR(Probe::upper(game)->rotation(), 33.8, 1e-9);
    }
}

TEST_F(BowAndArrowTest, APauseDuringADrawEndsTheDragWithoutAShot) {
    playGame();
    waitForCamera();
    const Point from = archerPoint();
    const Point pull = pullFor(1, AIM_HIDE);
    driver.pointerDown(from.x, from.y);
    driver.pointerMove(from.x - pull.x, from.y - pull.y);
    // The back key's way in: the pointer is still down on the bow.
    framework::App::state().callOverlay(ScreenID::PAUSE);
    ASSERT_TRUE(driver.stepUntil([&] { return host()->paused(); }, 10));
    // No input reaches the paused game; the release is not taken as a shot.
    driver.pointerMove(from.x - 2 * pull.x, from.y);
    driver.pointerUp(from.x, from.y);
    press(game::PlaceholderPause::RESUME);
    ASSERT_TRUE(driver.stepUntil([&] { return !host()->paused(); }, 10));
    driver.step(70);
    EXPECT_NE(Probe::upper(bow())->currentLabel(), "release");
    EXPECT_EQ(Probe::upper(bow())->currentFrame(), Probe::fullDrawFrame(bow())); // the pose stays drawn
    EXPECT_FALSE(Probe::landed(bow()));
    EXPECT_EQ(Probe::currentArrow(bow()), 0);
    // The next press on the archer starts a new draw from rest.
    waitForCamera();
    driver.pointerDown(from.x, from.y);
    EXPECT_EQ(Probe::upper(bow())->currentFrame(), Probe::restFrame(bow()));
    driver.pointerUp(from.x, from.y);
}

TEST_F(BowAndArrowTest, APauseRightAfterAReleaseHoldsTheShotOnItsLastFrame) {
    playGame();
    waitForCamera();
    const Point from = archerPoint();
    const Point pull = pullFor(1, AIM_PUMPKIN);
    driver.pointerDown(from.x, from.y);
    driver.pointerMove(from.x - pull.x, from.y - pull.y);
    driver.pointerUp(from.x - pull.x, from.y - pull.y);
    framework::App::state().callOverlay(ScreenID::PAUSE);
    ASSERT_TRUE(driver.stepUntil([&] { return host()->paused(); }, 10));
    const double pausedAt = Probe::arrows(bow())[0]->x();
    // Far longer than the shot lasts: it must not wrap round to the drawing frames.
    for (int i = 0; i < 200; ++i) {
        driver.step();
        ASSERT_EQ(Probe::upper(bow())->currentLabel(), "release") << "frame " << i;
    }
    EXPECT_EQ(Probe::upper(bow())->currentFrame(), Probe::upper(bow())->totalFrames());
    EXPECT_DOUBLE_EQ(Probe::arrows(bow())[0]->x(), pausedAt);
    press(game::PlaceholderPause::RESUME);
    // The arrow flies on from where it was and strikes the pumpkin; it is never put back on the bow.
    ASSERT_TRUE(driver.stepUntil([&] { return Probe::landed(bow()); }, 300));
    EXPECT_GT(Probe::arrows(bow())[0]->x(), pausedAt);
    EXPECT_EQ(Probe::targetPumpkin(bow()).hits, 1);
}

// Points -------------------------------------------------------------------------------------------

TEST(BowAndArrowPointsTest, PointsFallFromTheMiddleHeightToTheRim) {
    // A hit area 160 high with its origin at its middle, standing at (300, 400) on the stage.
    auto area = std::make_shared<platform::Shape>();
    area->graphics().beginFill(0);
    area->graphics().drawRect(-40, -80, 80, 160);
    area->setX(300);
    area->setY(400);
    const struct {
        double y;
        int points;
    } rows[] = {{0, 15}, {-40, 13} /* 12.5 rounds up */, {40, 13}, {-64, 11}, {80, 10}, {-80, 10}, {120, 10}};
    for (const auto& row : rows) {
        Point strike{310, 400 + row.y};
        EXPECT_EQ(BowAndArrowChallenge::evaluatePoints(*area, strike, 10, 15), row.points) << "at " << row.y;
        // The strike moves onto the area's vertical centre line.
        EXPECT_DOUBLE_EQ(strike.x, 300);
        EXPECT_DOUBLE_EQ(strike.y, 400 + row.y);
    }
}

// Shots and the camera -----------------------------------------------------------------------------

TEST_F(BowAndArrowTest, PressesWaitForTheCameraAndBringTheNextArrowOnlyOnceTheLastHasLanded) {
    playGame();
    // The opening pan home: presses on the archer are ignored meanwhile.
    ASSERT_TRUE(Probe::panningHome(bow()));
    Point from = archerPoint();
    driver.pointerDown(from.x, from.y);
    driver.pointerUp(from.x, from.y);
    EXPECT_NE(Probe::upper(bow())->currentLabel(), "release");
    waitForCamera();
    EXPECT_EQ(Probe::scene(bow())->cameraPos(), (Point{0, 0}));

    // A press while the arrow flies does nothing.
    from = archerPoint(); // the archer has come into view
    const Point pull = pullFor(1, AIM_OVER);
    driver.pointerDown(from.x, from.y);
    driver.pointerMove(from.x - pull.x, from.y - pull.y);
    driver.pointerUp(from.x - pull.x, from.y - pull.y);
    driver.step(20);
    ASSERT_FALSE(Probe::landed(bow()));
    driver.tapAt(600, 400);
    EXPECT_EQ(Probe::currentArrow(bow()), 0);
    ASSERT_TRUE(driver.stepUntil([&] { return Probe::landed(bow()); }, 300));
    EXPECT_FALSE(Probe::arrows(bow())[0]->head->visible());

    // Once it has landed a press brings the next arrow at once; the trace dots show where it went.
    driver.step(61);
    driver.tapAt(600, 400);
    EXPECT_EQ(Probe::currentArrow(bow()), 1);
    EXPECT_EQ(arrowsLeft(), 9);
    EXPECT_TRUE(Probe::arrows(bow())[1]->visible());
    EXPECT_TRUE(Probe::arrows(bow())[0]->visible()); // the shot arrow stays where it landed
    for (const auto& dot : Probe::traceDots(bow()))
        EXPECT_TRUE(dot->visible());
    EXPECT_TRUE(Probe::panningHome(bow()));
}

TEST_F(BowAndArrowTest, ADragBesideTheArcherMovesTheCameraWhichGlidesOnAfterwards) {
    playGame();
    waitForCamera();
    const double scale = framework::App::settings().scale;
    driver.pointerDown(700, 300);
    driver.pointerMove(600, 300);
    // The pointer's 100 stage pixels to the left take the camera 100 ÷ scale to the right.
    EXPECT_NEAR(Probe::scene(bow())->cameraPos().x, 100 / scale, 1e-9);
    EXPECT_NEAR(Probe::cameraVelocity(bow()), 100 / scale * 60, 1e-6);
    EXPECT_EQ(Probe::upper(bow())->currentFrame(), Probe::restFrame(bow())); // no draw
    driver.pointerUp(600, 300);
    const double released = Probe::scene(bow())->cameraPos().x;
    driver.step(30);
    EXPECT_GT(Probe::scene(bow())->cameraPos().x, released);
    EXPECT_LT(Probe::cameraVelocity(bow()), 100 / scale * 60 * std::pow(0.95, 29));
    // The camera never passes its right limit, however far it is dragged.
    driver.pointerDown(1270, 300);
    driver.pointerMove(10, 300);
    EXPECT_DOUBLE_EQ(Probe::scene(bow())->cameraPos().x, Probe::scene(bow())->constraints().right());
    driver.pointerUp(10, 300);
}

TEST_F(BowAndArrowTest, TheWaterfallIsHeardFromTheLeftAndFollowsTheAmbience) {
    playGame();
    waitForCamera();
    driver.step(45); // the ambience has faded in
    const auto& limits = Probe::scene(bow())->constraints();
    const struct {
        double pan, expectedPan, volume;
    } rows[] = {{0, 0, 0.7}, {1.0 / 3, -1, 0.7 - 0.4 / 3}, {0.5, -1, 0.5}, {1, -1, 0.3}};
    for (const auto& row : rows) {
        Probe::scene(bow())->setCameraPos({limits.left() + row.pan * limits.width, 0});
        driver.step();
        EXPECT_NEAR(Probe::waterfall(bow())->pan(), row.expectedPan, 1e-9) << row.pan;
        EXPECT_NEAR(Probe::waterfall(bow())->volume(), row.volume, 1e-9) << row.pan;
    }
    // While paused the ambience sinks to a quarter, and the waterfall with it.
    Probe::scene(bow())->setCameraPos({limits.left(), 0});
    framework::App::state().callOverlay(ScreenID::PAUSE);
    driver.step(60);
    EXPECT_NEAR(Probe::waterfall(bow())->volume(), 0.25 * 0.7, 1e-9);
}

TEST_F(BowAndArrowTest, AFactAlreadyHeldHidesItsMarkerButItsTargetStillStopsArrows) {
    framework::App::user()->addFact(BowAndArrowChallenge::ID, false);
    playGame();
    EXPECT_FALSE(Probe::dyk(bow())->visible());
    shoot(AIM_FACTOID);
    EXPECT_EQ(score(), 0);
    EXPECT_EQ(Probe::targetPumpkin(bow()).hits, 0);
    // It stuck in the board.
    const auto tip = Probe::arrows(bow())[0]->localToGlobal({0, 0});
    const auto board = Probe::scene(bow())->findByPath("midground/targetFactoid/targetHitArea");
    ASSERT_TRUE(board);
    EXPECT_TRUE(board->hitTestPoint(tip.x, tip.y, true));
}
