// Scripted helmsmen through the real host: one who keeps clear of everything, one who gathers crates,
// one who rams islands; the same voyage from the final era; a pause with a drag under way; the game
// left mid-drag and during the banner's fade.

#include "MayflowerTestSupport.h"

#include "game/user/User.h"
#include "platform/events/MouseEvent.h"

using namespace mayflower_test;
using game::ScreenID;
using game::Voriri;

namespace {

game::User& user() {
    return *framework::App::user();
}

// Frames are counted from 1, and -1 stands for something that has not happened.
struct Voyage {
    int shoreAtFrame = -1;
    int landedAtFrame = -1;
    int crewAtLanding = -1;
    std::vector<int> paymentFrames;
    int closedAtFrame = -1;
};

} // namespace

class MayflowerVoyage : public MayflowerTest {
protected:
    // Plays with `aim` until the result, noting when the shore came, the landing, each payment.
    static constexpr int SHOT_FRAME = 40 * 60;
    // Names the picture taken at frame 2400, 40 s into the voyage. A test that wants a file of its
    // own sets it before calling sail().
    std::string shotName = "voyage";

    // The observer runs ahead of each frame, so what it notes is the state the previous frame
    // left. Each `< 0` test lets only the first sighting be recorded.
    Voyage sail(std::string_view playerName) {
        Voyage v;
        int frame = 0;
        int crew = -1;
        sailWith(playerName, [&] {
            ++frame;
            if (frame == SHOT_FRAME)
                screenshot(shotName);
            // Looked at before the game is fetched, because the game may already be gone by the
            // time the result exists.
            if (v.closedAtFrame < 0 && Voriri::challengeResult())
                v.closedAtFrame = frame;
            auto g = running();
            if (!g)
                return;
            if (v.shoreAtFrame < 0 && Probe::shoreApproaching(*g))
                v.shoreAtFrame = frame;
            if (v.landedAtFrame < 0 && Probe::phase(*g) == Phase::Passing) {
                v.landedAtFrame = frame;
                v.crewAtLanding = Probe::ship(*g).livesLeft();
                crew = v.crewAtLanding;
            }
            // While the crew is being paid, livesLeft() counts down, and each drop is one payment:
            // 5 to 4 notes the first, 1 to 0 the fifth. `crew` is -1 until the landing, so crew
            // lost at sea is not taken for a payment.
            if (Probe::crewPaying(*g) && Probe::ship(*g).livesLeft() < crew) {
                crew = Probe::ship(*g).livesLeft();
                v.paymentFrames.push_back(frame);
            }
        });
        // The result and its overlay may come in one frame, the last one played.
        if (v.closedAtFrame < 0 && Voriri::challengeResult())
            v.closedAtFrame = frame + 1;
        return v;
    }

    // The ASSERTs leave only this helper. The one on the number of payments must come before the
    // checks below it, as back() on an empty list is undefined.
    void expectClearVoyage(const Voyage& v) {
        ASSERT_GE(v.shoreAtFrame, 0) << "the shore came";
        // 90 s at 60 frames a second is frame 5400, give or take 3 for the frames on which the
        // change is made and seen.
        EXPECT_NEAR(v.shoreAtFrame, 90 * 60, 3) << "once 90 s of play had passed";
        EXPECT_EQ(v.crewAtLanding, 5);
        ASSERT_EQ(v.paymentFrames.size(), 5u);
        for (std::size_t i = 1; i < v.paymentFrames.size(); ++i)
            EXPECT_NEAR(v.paymentFrames[i] - v.paymentFrames[i - 1], 60, 1) << "one a second";
        // The result follows two seconds after the last crew member has been paid.
        EXPECT_NEAR(v.closedAtFrame - v.paymentFrames.back(), 120, 3);
        ASSERT_TRUE(atResult());
        const auto& result = Voriri::challengeResult();
        ASSERT_TRUE(result);
        EXPECT_EQ(result->score, 1000);
        EXPECT_EQ(result->unit, "POINTS");
        EXPECT_TRUE(result->passed);
        EXPECT_TRUE(user().hasAchievement(MayflowerChallenge::GOAL_1));
        EXPECT_TRUE(user().hasAchievement(MayflowerChallenge::GOAL_3));
        EXPECT_FALSE(user().hasAchievement(MayflowerChallenge::GOAL_4));
    }
};

TEST_F(MayflowerVoyage, AHelmsmanWhoKeepsClearLandsWithFiveCrewForAThousandPoints) {
    playGame();
    const Voyage v = sail(players::Players::PASS);
    expectClearVoyage(v);
    // The two are GOAL_1 and GOAL_3, granted to a user who held neither before the voyage.
    EXPECT_NE(lastEnd().find("new_achievements: 2"), std::string::npos) << lastEnd();
}

TEST_F(MayflowerVoyage, TheSameVoyageFromTheFinalEraEndsTheSame) {
    playInEra("f4a");
    // Comparing with an optional also fails when no era has been set at all.
    EXPECT_EQ(Voriri::currentEraID, std::optional<std::string>("f4a"));
    const Voyage v = sail(players::Players::PASS);
    expectClearVoyage(v);
}

TEST_F(MayflowerVoyage, AHelmsmanWhoGathersCratesLandsForThirteenHundredAndEveryGoal) {
    playGame();
    shotName = "gathering";
    const Voyage v = sail(players::Players::FACT);
    EXPECT_EQ(v.crewAtLanding, 5);
    ASSERT_TRUE(Voriri::challengeResult());
    // A lower bound, since the number of crates gathered is not fixed. The 300 above a clear
    // voyage's 1000 can be six ordinary crates of 50, or a fact crate of 250 and one of 50.
    EXPECT_GE(Voriri::challengeResult()->score, 1300);
    EXPECT_TRUE(Voriri::challengeResult()->passed);
    EXPECT_TRUE(user().hasAchievement(MayflowerChallenge::GOAL_1));
    EXPECT_TRUE(user().hasAchievement(MayflowerChallenge::GOAL_3));
    EXPECT_TRUE(user().hasAchievement(MayflowerChallenge::GOAL_4));
    // Whether the fact crate is met depends on the voyage, so the record of it is checked only
    // when the notice was logged.
    if (log.contains("NEW FACT FOUND!: mayflower")) {
        EXPECT_NE(lastEnd().find("found_fact: true"), std::string::npos) << lastEnd();
    }
}

TEST_F(MayflowerVoyage, AHelmsmanWhoRamsIslandsLosesACrewMemberAContactAndSinksOnTheFifth) {
    playGame();
    std::vector<int> crewSeen;
    int sankAt = -1, closedAt = -1, frame = 0;
    sailWith(players::Players::FAIL, [&] {
        ++frame;
        auto g = running();
        if (!g)
            return;
        const int crew = Probe::ship(*g).livesLeft();
        // Only changes are kept, so a contact that cost two crew would show as a jump, such as 5
        // then 3, and fail the comparison below.
        if (crewSeen.empty() || crewSeen.back() != crew)
            crewSeen.push_back(crew);
        // Caught on the first frame that finds the ship lost, so the banner has to be up already
        // and may not wait for a later frame.
        if (sankAt < 0 && !Probe::ship(*g).alive()) {
            sankAt = frame;
            EXPECT_EQ(Probe::phase(*g), Phase::Failing);
            EXPECT_EQ(Probe::banner(*g).displayType(), game::ChallengeResultBanner::DEFEAT) << "at once";
            EXPECT_TRUE(Probe::banner(*g).visible());
        }
        if (closedAt < 0 && Voriri::challengeResult())
            closedAt = frame;
    });
    EXPECT_EQ(crewSeen, (std::vector<int>{5, 4, 3, 2, 1, 0})) << "one crew member a contact";
    ASSERT_GE(sankAt, 0);
    // The result can arrive in the last frame played, after the observer's final call; that frame
    // is counted here.
    if (closedAt < 0 && Voriri::challengeResult())
        closedAt = frame + 1;
    ASSERT_GE(closedAt, 0);
    // The banner takes its opening, then 4 s pass before the result.
    EXPECT_GE(closedAt - sankAt, 4 * 60);
    EXPECT_LE(closedAt - sankAt, 4 * 60 + 90);
    ASSERT_TRUE(atResult());
    const auto& result = Voriri::challengeResult();
    ASSERT_TRUE(result);
    EXPECT_EQ(result->unit, "POINTS");
    EXPECT_FALSE(result->passed);
    // Crates are worth 50 or 250, so whatever was gathered before the sinking is a multiple of 50.
    EXPECT_EQ(result->score % 50, 0);
    for (const char* goal :
         {MayflowerChallenge::GOAL_1, MayflowerChallenge::GOAL_3, MayflowerChallenge::GOAL_4})
        EXPECT_FALSE(user().hasAchievement(goal)) << goal;
}

TEST_F(MayflowerTest, APauseEndsTheDragUnderWayAndPressesAreRefusedUntilPlayResumes) {
    playGame();
    auto& g = current();
    auto& ship = Probe::ship(g);
    const double x = driver.stage().stageWidth() / 2, y = driver.stage().stageHeight() / 2;
    driver.pointerDown(x, y);
    driver.pointerMove(x + 200, y);
    driver.step();
    EXPECT_TRUE(Probe::dragging(g));
    EXPECT_GT(ship.inputDirection().x, 0.5);

    ASSERT_TRUE(driver.tapOn(*host()->pauseButton()->view));
    ASSERT_TRUE(driver.stepUntil([&] { return overlayID() == ScreenID::PAUSE; }, 30));
    EXPECT_FALSE(Probe::dragging(g)) << "the pause ends the drag";
    EXPECT_EQ(ship.inputDirection().x, 0);
    const double shipX = ship.x();
    // Two different attempts on the paused game: going on with the old drag, then a fresh press.
    // Neither may start a drag, and half a second of frames may not move the ship.
    driver.pointerMove(x + 250, y);
    driver.pointerDown(x, y);
    driver.step(30);
    EXPECT_FALSE(Probe::dragging(g)) << "no press reaches the paused game";
    EXPECT_EQ(ship.x(), shipX) << "paused, nothing moves";

    press(game::PlaceholderPause::RESUME);
    EXPECT_TRUE(host()->paused()) << "behind the countdown";
    // The host still counts as paused during the countdown, so a move made here must not bring the
    // drag back either.
    driver.pointerMove(x + 100, y);
    EXPECT_FALSE(Probe::dragging(g));
    ASSERT_TRUE(driver.stepUntil([&] { return !host()->paused(); }, 400));
    // No new press comes before this move, so any steering it caused would have to come from the
    // drag that the pause ended.
    driver.pointerMove(x + 300, y);
    driver.step();
    EXPECT_EQ(ship.inputDirection().x, 0) << "the old drag steers nothing after the pause";
    // The old press is released first, so that the next one begins a drag of its own.
    driver.pointerUp(x, y);
    driver.pointerDown(x, y);
    driver.pointerMove(x - 200, y);
    driver.step();
    EXPECT_LT(ship.inputDirection().x, -0.5) << "a new press steers again";
    driver.pointerUp(x, y);
}

TEST_F(MayflowerTest, LeftMidDragTheGameLeavesNothingListeningAndNothingCallsBack) {
    playGame();
    std::weak_ptr<MayflowerChallenge> game = running();
    // A shared pointer to the layer keeps it alive after the game is left, so its listeners can
    // still be counted.
    auto layer = std::static_pointer_cast<game::InputLayer>(Probe::inputLayer(current()).self());
    const double x = driver.stage().stageWidth() / 2, y = driver.stage().stageHeight() / 2;
    driver.pointerDown(x, y);
    driver.pointerMove(x + 100, y);
    driver.step();
    framework::App::state().callScreen(ScreenID::MAIN_MENU);
    driver.step(5);
    // Expiry is tested first, so lock() is not asked for a game that has already been freed.
    EXPECT_TRUE(game.expired() || game.lock()->disposed());
    for (const char* type : {platform::MouseEvent::MOUSE_DOWN, platform::MouseEvent::MOUSE_MOVE,
                             platform::MouseEvent::MOUSE_UP, game::InputLayerEvent::SWIPE_END})
        EXPECT_EQ(layer->listenerCount(type), 0u) << type;
    // The rest of the drag and a second of frames follow, to reach anything that was still
    // attached.
    driver.pointerMove(x + 200, y);
    driver.pointerUp(x + 200, y);
    driver.step(60);
}

TEST_F(MayflowerTest, LeftDuringTheBannersFadeNothingCallsBack) {
    playGame();
    // Held by a shared pointer, so the probe can still read the game's flags after the host has
    // disposed of it.
    auto g = running();
    // To the end of the voyage: the shore comes, the ship lands, the banner opens and fades.
    sailWith(
        players::Players::PASS, {}, [&] { return Probe::bannerHiding(*g); }, 100 * 60);
    ASSERT_TRUE(Probe::bannerHiding(*g));
    // The fade is the only tween running, so the count of 0 further down can only mean that this
    // one was stopped.
    EXPECT_EQ(Probe::tweens(*g), 1u);
    framework::App::state().callScreen(ScreenID::MAIN_MENU);
    driver.step(2);
    ASSERT_TRUE(g->disposed());
    EXPECT_EQ(Probe::tweens(*g), 0u) << "the fade is stopped without its callback";
    // Two seconds of frames give a fade that had not been stopped time to finish and call back.
    driver.step(120);
    EXPECT_FALSE(Probe::crewPaying(*g));
}
