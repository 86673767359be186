// Scripted players through the real host: one who steers the kite into the bolts, one who never
// swipes, one who catches the fact badge and one who held the fact already; input after the time-out
// and under a pause; art of one cloud and nine pieces of debris; a sky narrower than the screen; a
// game left in the middle of a shock.

#include "TobrellKiteTestSupport.h"

#include "game/screens/challenge/ChallengeEvent.h"
#include "game/user/User.h"
#include "platform/events/KeyboardEvent.h"
#include "platform/events/MouseEvent.h"
#include "platform/host/OffscreenPresenter.h"

#include <cstdlib>
#include <filesystem>

using namespace kite_test;
using game::ChallengeState;
using game::ScreenID;
using game::Voriri;

namespace {

game::User& user() {
    return *framework::App::user();
}

} // namespace

// The callback looks at the game while the player steers and compares each look with the one
// before. A rise in the strike count triggers the checks of the clock and the goals.
TEST_F(KiteTest, APlayerWhoSteersIntoTheBoltsScoresStrikesAndEarnsTheGoalsOnTheThirdFifthAndTenth) {
    playGame();
    int strikes = 0;
    int frames = 0;
    double usedBefore = Voriri::timeElapsed;
    std::vector<std::string> goalsAt;
    playStriker([&] {
        ++frames;
        auto g = running();
        // Once the game has gone there is nothing to look at, but playStriker() may still call
        // back.
        if (!g)
            return;
        const int now = Probe::strikes(*g);
        if (now > strikes) {
            strikes = now;
            // Two seconds back (less the few frames since the last look), never below none used.
            EXPECT_GE(Voriri::timeElapsed, 0) << "strike " << now;
            // With 5.0 seconds used before the strike about 3.0 remain used after it; with 1.2 the
            // result is 0.
            EXPECT_NEAR(Voriri::timeElapsed, std::max(0.0, usedBefore - 2), 0.1) << "strike " << now;
            std::string held;
            for (const char* goal :
                 {TobrellKiteChallenge::GOAL_1, TobrellKiteChallenge::GOAL_2, TobrellKiteChallenge::GOAL_3})
                held += user().hasAchievement(goal) ? "1" : "0";
            // One entry for each rise of the count, so index 2 belongs to the third strike. This
            // relies on the count rising by one between looks.
            goalsAt.push_back(held);
        }
        // Kept for the next look, which needs the used time from before its strike.
        usedBefore = Voriri::timeElapsed;
    });
    ASSERT_TRUE(atResult());
    // Ten strikes are required here because the entries up to index 9 are read next.
    ASSERT_GE(strikes, 10);
    EXPECT_EQ(goalsAt.at(1), "000");
    EXPECT_EQ(goalsAt.at(2), "100") << "the third strike";
    EXPECT_EQ(goalsAt.at(3), "100");
    EXPECT_EQ(goalsAt.at(4), "110") << "the fifth strike";
    EXPECT_EQ(goalsAt.at(8), "110");
    EXPECT_EQ(goalsAt.at(9), "111") << "the tenth strike";
    // A run without strikes takes 21 * 60 = 1260 frames of play and 121 of ending, 1381 in all;
    // the seconds given back must push this run beyond that.
    EXPECT_GT(frames, 21 * 60 + 121) << "the strikes' time outlasts the clock's 21 s";

    const auto& result = Voriri::challengeResult();
    ASSERT_TRUE(result);
    EXPECT_EQ(result->score, strikes);
    EXPECT_EQ(result->unit, "STRIKES");
    EXPECT_TRUE(result->passed);
    EXPECT_FALSE(result->timeScore);
    EXPECT_TRUE(log.contains("NEW ACHIEVEMENT!: tobrellKite_goal3"));
    EXPECT_FALSE(log.contains("CHALLENGE COMPLETE")) << "the kite never passes or fails by itself";
}

// Follows an idle run frame by frame and notes when the kite comes to rest, when the ending starts
// and when the game closes. Passing does not depend on the score: this run has none and still
// passes.
TEST_F(KiteTest, APlayerWhoNeverSwipesSeesTheKiteSinkAndPassesWithNoStrikes) {
    playGame();
    auto& g = current();
    const double bottom = Probe::kite(g).bottom();
    EXPECT_DOUBLE_EQ(bottom, 0.6 * game::ScreenArea::height());
    int frame = 0, endingAt = -1, closedAt = -1;
    bool rested = false;
    // The frame limit stops a run that never closes, and the loop ends by itself on the frame that
    // sees the closed phase.
    for (; frame < 3000 && closedAt < 0; ++frame) {
        driver.step();
        auto r = running();
        if (!r)
            break;
        // Comparing for exact equality works because the kite is set onto the line itself and does
        // not merely come near it.
        rested = rested || Probe::kite(*r).trackedPoint().y == bottom;
        if (rested) {
            EXPECT_DOUBLE_EQ(Probe::kite(*r).trackedPoint().y, bottom) << "it stays on its lowest line";
        }
        EXPECT_EQ(Probe::strikes(*r), 0);
        // Noted on the first frame of the ending only, since the phase lasts for many frames.
        if (endingAt < 0 && r->phase() == TobrellKiteChallenge::Phase::Ending)
            endingAt = frame;
        if (r->phase() == TobrellKiteChallenge::Phase::Closed)
            closedAt = frame;
    }
    EXPECT_TRUE(rested);
    EXPECT_NEAR(endingAt, 21 * 60, 2) << "the clock runs out 21 s into play";
    // Both end frames are counted, hence the + 1: an ending that starts on frame 1260 closes on
    // frame 1380.
    EXPECT_EQ(closedAt - endingAt + 1, 121) << "the time-out's own tick is the first of the end";
    ASSERT_TRUE(runToResult());
    const auto& result = Voriri::challengeResult();
    ASSERT_TRUE(result);
    EXPECT_EQ(result->score, 0);
    EXPECT_EQ(result->unit, "STRIKES");
    EXPECT_TRUE(result->passed);
    for (const char* goal :
         {TobrellKiteChallenge::GOAL_1, TobrellKiteChallenge::GOAL_2, TobrellKiteChallenge::GOAL_3})
        EXPECT_FALSE(user().hasAchievement(goal)) << goal;
    EXPECT_FALSE(log.contains("NEW ACHIEVEMENT!"));
}

TEST_F(KiteTest, APlayerWhoTapsTheBadgeFindsTheFactWithTheHostsNotice) {
    playGame();
    bool tapped = false;
    double badgeY = -1;
    for (int i = 0; i < 2400 && !atResult() && !tapped; ++i) {
        auto g = running();
        // The game may have gone and the badge may not exist, so both are checked before anything
        // is read.
        auto* badge = g ? Probe::factoid(*g) : nullptr;
        if (badge && Probe::factoidShown(*g) && badge->active()) {
            // The height is taken the first time the badge is seen in flight, since it is the
            // height it sets out at that is checked below.
            if (badgeY < 0)
                badgeY = badge->y();
            const auto box = badge->getBounds(nullptr);
            // Waits until the badge is at least 100 clear of both sides, so that the tap at its
            // centre lands well inside the stage.
            if (box.x > 100 && box.x + box.width < driver.stage().stageWidth() - 100) {
                EXPECT_GE(Probe::inFlight(*g), 11u) << "after the tenth piece";
                driver.tapAt(box.x + box.width / 2, box.y + box.height / 2);
                tapped = true;
                // Checked before another step is taken: the tap itself removes the badge, not a
                // later tick.
                EXPECT_FALSE(badge->active());
                EXPECT_FALSE(badge->visible());
                // The tap takes the place of this round's step, and the loop then ends because
                // tapped is set.
                continue;
            }
        }
        driver.step();
    }
    ASSERT_TRUE(tapped) << "the badge crossed in play";
    EXPECT_NEAR(badgeY, 0.5 * game::ScreenArea::height(), 3) << "it sets out at mid-height";
    EXPECT_TRUE(user().hasFact(TobrellKiteChallenge::ID));
    EXPECT_TRUE(log.contains("NEW FACT FOUND!: flyKite"));
    ASSERT_TRUE(runToResult(2400));
    EXPECT_NE(lastEnd().find("found_fact: true"), std::string::npos) << lastEnd();
}

TEST_F(KiteTest, APlayerWhoHeldTheFactNeverSeesTheBadge) {
    // The fact is granted before play begins, so the game finds it already held.
    user().addFact(TobrellKiteChallenge::ID);
    playGame();
    std::size_t mostInFlight = 0;
    for (int i = 0; i < 4000 && !atResult(); ++i) {
        driver.step();
        if (auto g = running()) {
            EXPECT_FALSE(Probe::factoidShown(*g));
            mostInFlight = std::max(mostInFlight, Probe::inFlight(*g));
        }
    }
    // The most in flight is 10 and not 11: the tenth piece still flies, but the badge that would
    // follow it does not.
    EXPECT_EQ(mostInFlight, 10u) << "ten pieces, and no badge";
    EXPECT_FALSE(log.contains("NEW FACT FOUND!"));
}

TEST_F(KiteTest, SwipesAndTapsAfterTheTimeOutDoNothing) {
    playGame();
    // The clock runs out after about 1260 frames, so 1400 leaves room to spare.
    ASSERT_TRUE(
        driver.stepUntil([&] { return current().phase() == TobrellKiteChallenge::Phase::Ending; }, 1400));
    auto& g = current();
    EXPECT_EQ(Voriri::state(), ChallengeState::CLOSING);
    const auto before = Probe::kite(g).speed();
    swipe(swipeSpot(), {0, -1});
    EXPECT_FALSE(Probe::gustBlowing(g));
    EXPECT_FALSE(Probe::dragSound(g).isPlaying());
    // A push up would take about 500 off the speed. The margin of 1 is far smaller than that, so
    // an accepted swipe could not pass unnoticed.
    EXPECT_GT(Probe::kite(g).speed().y, before.y - 1) << "no push upward";
    // The badge need not be in flight at this moment. If it is, tapping it must not grant the fact
    // any more.
    if (auto* badge = Probe::factoid(g); badge && badge->active()) {
        const auto box = badge->getBounds(nullptr);
        driver.tapAt(box.x + box.width / 2, box.y + box.height / 2);
    }
    EXPECT_FALSE(user().hasFact(TobrellKiteChallenge::ID));
    ASSERT_TRUE(runToResult(400));
    EXPECT_EQ(Voriri::challengeResult()->score, 0);
}

TEST_F(KiteTest, ArtOfOneCloudAndNineDebrisClipsPlaysToItsEndWithoutTheBadge) {
    // The second and third clouds, and three of the twelve pieces, become plain scenery.
    std::string art = artWith("\"name\": \"cloud_1\"", "\"name\": \"spare_1\"");
    // 17 is the length of the text being replaced, counting its quotes, the colon and the space.
    art = art.replace(art.find("\"name\": \"cloud_2\""), 17, "\"name\": \"spare_2\"");
    std::string::size_type at = 0;
    // The same text is searched for three times. Each replacement stops the name from matching, so
    // the next search finds another piece, and 12 - 3 = 9 are left.
    for (const char* from : {"\"name\": \"debris_", "\"name\": \"debris_", "\"name\": \"debris_"}) {
        at = art.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        art.replace(at, std::string(from).size(), "\"name\": \"spare_");
    }
    swapFiles({{ART_PATH, art}});
    playGame();
    int strikesStarted = 0;
    bool wasStriking = false;
    for (int i = 0; i < 4000 && !atResult(); ++i) {
        driver.step();
        auto g = running();
        if (!g)
            continue;
        // The badge follows the tenth piece, so with nine it can never come.
        EXPECT_LE(Probe::inFlight(*g), 9u);
        EXPECT_FALSE(Probe::factoidShown(*g));
        // The one cloud moves between the sky and the pool, so the sum of the two stays at 1
        // wherever it is.
        EXPECT_EQ(Probe::clouds(*g).size() + Probe::pooledClouds(*g), 1u);
        const bool striking = Probe::cloudActive(*g);
        // Counts the change from idle to striking, since one strike spans many frames.
        if (striking && !wasStriking) {
            ++strikesStarted;
            const auto& cloud = Probe::clouds(*g).front();
            // The screen's left edge in the scene's coordinates: a scene at -200 has it at 200.
            // The clouds' positions are measured in the same coordinates.
            const double left = -Probe::scene(*g).x();
            const double centre = cloud->x() + cloud->width() / 2;
            EXPECT_GE(centre, left - 100) << "a strike starts only over the screen";
            EXPECT_LE(centre, left + game::ScreenArea::width() + 100);
        }
        wasStriking = striking;
    }
    ASSERT_TRUE(atResult());
    // The lower limit shows that a lone cloud comes back from the pool, the upper one that
    // attempts are not all turned into strikes.
    EXPECT_GT(strikesStarted, 0) << "the one cloud comes round again and strikes";
    EXPECT_LT(strikesStarted, 12) << "attempts with the cloud off the screen are dropped";
    EXPECT_TRUE(Voriri::challengeResult()->passed);
}

TEST_F(KiteTest, WithASkyNarrowerThanTheScreenASwipeAtEitherEdgeStillPushes) {
    // Narrows the sky by changing its width in the art from 1602 to 1000, before the game opens.
    swapFiles({{ART_PATH, artWith("1602", "1000")}});
    playGame();
    auto& g = current();
    const double sceneX = Probe::scene(g).x();
    ASSERT_GT(sceneX, 50) << "the sky leaves a strip at each edge";
    // The layer sits inside the scene, so it is moved back by the scene's own offset. With the
    // scene at 60 and the layer at -60 it starts at the screen's left edge, and the strips beside
    // the sky take swipes too.
    EXPECT_DOUBLE_EQ(Probe::layer(g).x(), -sceneX);
    const double w = driver.stage().stageWidth();
    // Each swipe starts 4 pixels from an edge, outside the sky, and runs inward.
    for (const auto& [from, dir] : {std::pair{platform::Point{4, 300}, platform::Point{1, 0}},
                                    std::pair{platform::Point{w - 4, 300}, platform::Point{-1, 0}}}) {
        // Pushes come on top of the drift a push leaves once it has died down.
        driver.step(90);
        // A push of 500 loses 7.5 a tick, so it has died down after about 67 ticks, within the 90
        // just stepped.
        const double speedBefore = Probe::kite(g).speed().x;
        const auto end = swipe(from, dir);
        // The tolerance of 30 allows for about four ticks of drag while the swipe is being made.
        EXPECT_NEAR(Probe::kite(g).speed().x - speedBefore, 500 * dir.x, 30) << from.x;
        EXPECT_TRUE(Probe::gustBlowing(g));
        // The gust appears at the middle of the swipe. The swipe is given in stage coordinates and
        // the gust in the scene's, so the point is converted first.
        const auto mid = Probe::scene(g).globalToLocal({(from.x + end.x) / 2, (from.y + end.y) / 2});
        EXPECT_NEAR(Probe::gustPlace(g).x, mid.x, 0.5) << "the gust in the scene";
        driver.step(30);
    }
}

// Tries a swipe in each state in which play is held, and two gestures that a pause cuts in half:
// one released under the overlay, the other carried on after play resumes.
TEST_F(KiteTest, UnderThePauseAndBehindTheCountdownSwipesAreRefused) {
    playGame();
    auto& g = current();
    driver.step(120);
    // A swipe begun before the pause...
    const auto from = swipeSpot();
    driver.pointerDown(from.x, from.y);
    // The pointer goes down and moves, but is released only when the overlay is up, so the gesture
    // is still open when the pause comes.
    driver.pointerMove(from.x + 25, from.y - 25);
    driver.step();
    framework::App::state().callOverlay(ScreenID::PAUSE);
    ASSERT_TRUE(driver.stepUntil([&] { return overlayID() == ScreenID::PAUSE; }, 60));
    driver.pointerUp(from.x + 50, from.y - 50);
    // Read once the overlay is up, so that the time used can be compared exactly after the sixty
    // steps.
    const double used = Voriri::timeElapsed;
    swipe(from, {0, -1});
    driver.step(60);
    EXPECT_FALSE(Probe::gustBlowing(g)) << "under the overlay";
    EXPECT_DOUBLE_EQ(Voriri::timeElapsed, used) << "the clock holds";
    press(game::PlaceholderPause::RESUME);
    // Closing the overlay does not resume play at once: the host stays paused through the
    // countdown, and a swipe must be refused there too.
    ASSERT_TRUE(host()->paused()) << "the countdown runs first";
    swipe(from, {0, -1});
    EXPECT_FALSE(Probe::gustBlowing(g)) << "behind the countdown";
    ASSERT_TRUE(driver.stepUntil([&] { return !host()->paused(); }, 400));
    // ...is no swipe when it ends after the pause.
    driver.pointerDown(from.x, from.y);
    driver.pointerMove(from.x + 25, from.y - 25);
    driver.step();
    framework::App::state().callOverlay(ScreenID::PAUSE);
    ASSERT_TRUE(driver.stepUntil([&] { return overlayID() == ScreenID::PAUSE; }, 60));
    press(game::PlaceholderPause::RESUME);
    ASSERT_TRUE(driver.stepUntil([&] { return !host()->paused(); }, 400));
    // Starts at 2 because the first 25 pixels were moved before the pause. The whole path is long
    // enough for a swipe, so it is the pause that makes it count for nothing.
    for (int i = 2; i <= 5; ++i) {
        driver.pointerMove(from.x + 25 * i, from.y - 25 * i);
        driver.step();
    }
    driver.pointerUp(from.x + 125, from.y - 125);
    driver.step();
    EXPECT_FALSE(Probe::gustBlowing(g)) << "a gesture broken by the pause";
    // A fresh gesture after the release works, which shows that the broken one left no lasting
    // block.
    swipe(from, {0, -1});
    EXPECT_TRUE(Probe::gustBlowing(g)) << "play takes swipes again";
}

TEST_F(KiteTest, AGameLeftInTheMiddleOfAShockLeavesNothingRegistered) {
    // The listeners are counted before the game opens, so that the same counts can be demanded
    // after it has gone.
    std::vector<std::size_t> before;
    for (const char* type : {platform::MouseEvent::MOUSE_DOWN, platform::MouseEvent::MOUSE_MOVE,
                             platform::MouseEvent::MOUSE_UP, platform::Event::ENTER_FRAME})
        before.push_back(driver.stage().listenerCount(type));
    const auto timerListeners = Voriri::dispatch().listenerCount(game::ChallengeEvent::TIMER_COMPLETE);
    playGame();
    // A weak pointer, because a shared one held by the test would itself keep the game alive.
    std::weak_ptr<TobrellKiteChallenge> game = running();
    Probe::shock(current());
    driver.step(5);
    // Confirms that the shock is still running after five steps; otherwise the game would be left
    // at a quiet moment and the test would prove less.
    ASSERT_TRUE(Probe::shocking(current()));
    const auto layer = Probe::layerRef(current());
    const auto board = Probe::scoreboardRef(current());
    const auto from = swipeSpot();
    driver.pointerDown(from.x, from.y);
    // The pointer stays down, so the game is left with a gesture open as well as a shock running.
    driver.pointerMove(from.x + 30, from.y);
    framework::App::state().callScreen(ScreenID::ERA_SELECT);
    // Gives the change of screen a few frames to release the game before the pointers are looked
    // at.
    driver.step(5);
    EXPECT_TRUE(game.expired());
    EXPECT_TRUE(layer.expired());
    EXPECT_TRUE(board.expired()) << "the flying plus-one goes with its board";
    std::vector<std::size_t> after;
    for (const char* type : {platform::MouseEvent::MOUSE_DOWN, platform::MouseEvent::MOUSE_MOVE,
                             platform::MouseEvent::MOUSE_UP, platform::Event::ENTER_FRAME})
        after.push_back(driver.stage().listenerCount(type));
    EXPECT_EQ(after, before);
    EXPECT_EQ(Voriri::dispatch().listenerCount(game::ChallengeEvent::TIMER_COMPLETE), timerListeners);
    // Finishes the gesture and runs on for sixty frames after the game has gone, so that anything
    // still calling into it would come to light.
    driver.pointerMove(from.x + 90, from.y);
    driver.pointerUp(from.x + 90, from.y);
    driver.step(60);
}

TEST_F(KiteTest, MidPlayTheKiteCloudsAndDebrisAreOnTheScreen) {
    playGame();
    // Play on until a bolt is out and debris flies.
    for (int i = 0; i < 40 && !atResult(); ++i) {
        // Plays in short stretches, so that the scene can be looked at between them and kept at a
        // moment worth checking.
        playStriker([] {}, 10);
        auto g = running();
        bool bolt = false;
        for (const auto& cloud : Probe::clouds(*g))
            bolt = bolt || cloud->lightningStrength() > 0.5;
        if (bolt && Probe::inFlight(*g) >= 3)
            break;
    }
    auto& g = current();
    // The stage's own area, matched against bounds that are taken with no reference clip.
    const platform::Rectangle screen{0, 0, double(driver.stage().stageWidth()),
                                     double(driver.stage().stageHeight())};
    EXPECT_TRUE(screen.intersects(Probe::kite(g).getBounds(nullptr)));
    int cloudsShown = 0;
    for (const auto& cloud : Probe::clouds(g))
        cloudsShown += screen.intersects(cloud->getBounds(nullptr)) ? 1 : 0;
    EXPECT_GE(cloudsShown, 2);
    // Asked again after the loop, because the loop can also end by running out of tries.
    EXPECT_GE(Probe::inFlight(g), 3u);
    // QUORVALE_SHOTS names a folder for a picture of the moment, to look at.
    if (const char* folder = std::getenv("QUORVALE_SHOTS"); folder && *folder) {
        // Skipped when the variable is unset or empty, so an ordinary run writes no picture.
        platform::OffscreenPresenter presenter(driver.host());
        EXPECT_TRUE(presenter.writePng(driver.stage(), std::filesystem::path(folder) / "flyKite.png"));
    }
}
