/*
 * Plays whole runs of the challenge host frame by frame, with a scripted mini-game that scores,
 * finds its fact and ends on command. A run goes from the goals panel, through a countdown if the
 * game wants one, into play, and a finished game hands over to a fact card or a scoreboard. The
 * options in StubChallenge::next are copied when the game is constructed, so they have to be set
 * before the run starts. Outcomes are read from the tracker's calls, the log, the player's profile
 * and the state shared through Voriri. The score ranges are checked on their own, without an
 * application.
 */
#include "ChallengeHostSupport.h"

#include "game/screens/challenge/ChallengePrompt.h"
#include "game/screens/challenge/challenges/ui/ChallengeCountdown.h"
#include "platform/display/MovieClip.h"
#include "platform/display/TextField.h"

#include <climits>

using namespace host_test;
using game::EraChallenge;
using game::PlaceholderFactDetails;
using game::PlaceholderGamePanel;
using game::PlaceholderPause;
using game::ScreenID;
using game::Voriri;

namespace {

// Keeps the calls that close a timed event, in their order. An empty result means that no run has
// been reported as finished yet.
std::vector<std::string> endEvents(const RecordingTracker& t) {
    std::vector<std::string> out;
    for (const auto& c : t.calls)
        if (c.rfind("end ", 0) == 0)
            out.push_back(c);
    return out;
}

} // namespace

TEST_F(ChallengeHostTest, PassWithAGoalAndTheFactFoundInPlay) {
    startPlaying();
    ASSERT_FALSE(host()->paused());
    // Each run opens two timed events: a general one with the id among its parameters, and one
    // with the id in its name and no parameters.
    EXPECT_EQ(tracker->timed(), (std::vector<std::string>{"start Challenge {challenge: hostStub}",
                                                          "start Challenge: hostStub undefined"}));
    // Index 0 is hostStub_score1. Goal and fact are both gained during play, which is what makes
    // new_achievements 1 and found_fact true in the end event.
    game().grantGoal(0);
    game().findFact();
    EXPECT_TRUE(log.contains("NEW ACHIEVEMENT!: hostStub_score1"));
    EXPECT_TRUE(log.contains("NEW FACT FOUND!: hostStub"));
    // Sets the result, passes and closes within this one call, so the log lines are there before
    // another frame runs.
    game().finish(true, 42);
    EXPECT_TRUE(log.contains("CHALLENGE COMPLETE: 42 POINTS passed"));
    EXPECT_TRUE(log.contains("CLOSE!!: false"));

    // The fact's notice still waits: the result holds back and the screen takes no input.
    EXPECT_TRUE(endEvents(*tracker).empty());
    EXPECT_FALSE(host()->mouseEnabled());
    EXPECT_FALSE(host()->mouseChildren());

    // The default limit of 600 frames leaves time for the waiting notices; runs without a notice
    // get by with 5.
    ASSERT_TRUE(runToResult());
    EXPECT_EQ(overlayID(), ScreenID::FACT_DETAILS);
    EXPECT_EQ(overlay()->params().toString(), "{challenge: hostStub, era: revolution, single: true}");
    // The general event is closed first, and the score of 42 is sent as its range, 41-45.
    EXPECT_EQ(endEvents(*tracker),
              (std::vector<std::string>{"end Challenge undefined",
                                        "end Challenge: hostStub {score: 41-45, passed: true, "
                                        "new_achievements: 1, found_fact: true, freeplay: false}"}));
    EXPECT_TRUE(framework::App::user()->hasAchievement("hostStub_score1"));
    EXPECT_TRUE(framework::App::user()->hasFact(StubChallenge::ID));

    press(PlaceholderFactDetails::CLOSE);
    ASSERT_TRUE(driver.stepUntil([&] { return overlayMode() == "scoreboard"; }, 10));
}

TEST_F(ChallengeHostTest, AFailWithTheFactNeverFoundGrantsItSilentlyAndShowsTheCard) {
    startPlaying();
    // Nothing was gained in play, so no notice holds the result back and five frames are enough to
    // reach the card.
    game().finish(false, 0);
    EXPECT_TRUE(log.contains("CLOSE!!: true"));
    ASSERT_TRUE(runToResult(5));
    EXPECT_EQ(overlayID(), ScreenID::FACT_DETAILS);
    EXPECT_FALSE(log.contains("NEW FACT FOUND!"));
    // The profile has the fact now, yet the end event says found_fact: false, because that tells
    // what was found during play.
    EXPECT_TRUE(framework::App::user()->hasFact(StubChallenge::ID));
    EXPECT_EQ(endEvents(*tracker).back(), "end Challenge: hostStub {score: 0, passed: false, "
                                          "new_achievements: 0, found_fact: false, freeplay: false}");
}

TEST_F(ChallengeHostTest, AFactAlreadyHeldGoesStraightToTheScoreboard) {
    framework::App::user()->addFact(StubChallenge::ID, false);
    startPlaying();
    game().finish(true, 11);
    ASSERT_TRUE(runToResult(5));
    // The goals panel and the scoreboard share one screen id, so only the mode tells them apart.
    EXPECT_EQ(overlayID(), ScreenID::GAME_PANEL);
    EXPECT_EQ(overlayMode(), "scoreboard");
    EXPECT_NE(endEvents(*tracker).back().find("score: 11-15"), std::string::npos);
}

TEST_F(ChallengeHostTest, TheClockRunningOutEndsTheRun) {
    StubChallenge::next.timeLimit = 2;
    startPlaying();
    // startPlaying returns after the countdown, so these four seconds are play time and cover the
    // two-second clock with room to spare.
    ASSERT_TRUE(runToResult(4 * 60));
    // The pointer is null once the game has been destroyed, so the flag is read only while the
    // object still exists.
    EXPECT_TRUE(StubChallenge::last == nullptr || StubChallenge::last->timedOut);
    EXPECT_TRUE(log.contains("TIME UP!"));
    // The score of 3 is the one the stub's own timer handler passes to finish.
    EXPECT_TRUE(log.contains("CHALLENGE COMPLETE: 3 POINTS failed"));
}

TEST_F(ChallengeHostTest, QuittingFromThePauseMenuEndsNothing) {
    startPlaying();
    ASSERT_TRUE(driver.tapOn(*host()->pauseButton()->view));
    ASSERT_TRUE(driver.stepUntil([&] { return overlayID() == ScreenID::PAUSE; }, 10));
    EXPECT_TRUE(host()->paused());
    EXPECT_FALSE(host()->pauseButton()->view->visible());
    // No pointer input reaches a paused game.
    EXPECT_FALSE(game().parent()->mouseChildren());

    press(PlaceholderPause::QUIT);
    ASSERT_TRUE(driver.stepUntil(
        [&] { return app->currentScreen() && app->currentScreen()->name() == "EraSelect"; }, 10));
    // Both timed events were started at play and stay open: leaving early reports no result.
    EXPECT_TRUE(endEvents(*tracker).empty());
    EXPECT_FALSE(Voriri::currentChallengeID);
    EXPECT_EQ(StubChallenge::last, nullptr); // the mini-game was disposed with the host
}

TEST_F(ChallengeHostTest, ReplayBuildsANewHost) {
    framework::App::user()->addFact(StubChallenge::ID, false);
    startPlaying();
    game().finish(true, 5);
    ASSERT_TRUE(runToResult(5));
    // Holding the old host keeps its address from being reused, so the comparison below really
    // tells two hosts apart.
    auto first = host();
    press(PlaceholderGamePanel::REPLAY);
    ASSERT_TRUE(driver.stepUntil(
        [&] { return host() && host() != first && overlayID() == ScreenID::GAME_PANEL; }, 30));
    EXPECT_EQ(overlayMode(), "achievements");
    EXPECT_EQ(Voriri::currentChallengeID, StubChallenge::ID);
}

TEST_F(ChallengeHostTest, TheThirdGoalAnnouncesTheNewEraRightBehindIt) {
    auto* user = framework::App::user();
    // Two goals and two facts go in before the host exists, so the goal granted in play is the one
    // that reaches the next era.
    user->addAchievement("warDrum_score1");
    user->addAchievement("warDrum_score2");
    user->addFact("warDrum", false);
    user->addFact("tomahawk", false);
    startPlaying();
    auto text = host()->prompt()->view->getChildAs<platform::TextField>("labelText");
    ASSERT_TRUE(text);
    game().grantGoal(0);
    std::vector<std::string> shown;
    // Looks at the notice after each frame and notes its text only when it differs from the last
    // one noted, so a notice that stays up for many frames counts once.
    for (int i = 0; i < 400; ++i) {
        driver.step();
        if (host()->prompt()->view->visible() && (shown.empty() || shown.back() != text->text()))
            shown.push_back(text->text());
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"Earn 250 points", "New Era Unlocked: The Colonies"}));
    EXPECT_TRUE(user->isNewEraUnlock("colonies"));
}

TEST_F(ChallengeHostTest, TheCountdownSoundsEachCountAndHoldsTheClockUntilItEnds) {
    StubChallenge::next.timeLimit = 20;
    startRun();
    auto countdown = framework::App::sfx().getSFX(game::SFX::CHALLENGE_COUNTDOWN);
    auto go = framework::App::sfx().getSFX(game::SFX::CHALLENGE_GO);
    press(PlaceholderGamePanel::PLAY);
    ASSERT_TRUE(host()->countdown()->isStarted());
    // A new play is recognised by a new channel object. The list keeps the earlier channels alive,
    // so a later one cannot turn up at the same address. The first entry is the play that the
    // press started.
    std::vector<std::shared_ptr<platform::SoundChannel>> countdownPlays{countdown->channel()};
    ASSERT_TRUE(countdownPlays.back());
    std::vector<int> goAtCount;
    std::shared_ptr<platform::SoundChannel> lastGo;
    int frames = 0;
    while (host()->paused() && frames < 400) {
        EXPECT_EQ(Voriri::timeElapsed, 0);
        EXPECT_EQ(game().ticks, 0);
        driver.step();
        ++frames;
        if (countdown->channel() && countdown->channel() != countdownPlays.back())
            countdownPlays.push_back(countdown->channel());
        if (go->channel() && go->channel() != lastGo) {
            lastGo = go->channel();
            // Stores how many counts had sounded when the go sound began: a single 3 means it
            // played once, with the third count.
            goAtCount.push_back(int(countdownPlays.size()));
        }
    }
    EXPECT_EQ(countdownPlays.size(), 3u);
    EXPECT_EQ(goAtCount, std::vector<int>{3});
    // Three counts of 60 frames make 180; the tolerance takes in the two frames that press had
    // already stepped.
    EXPECT_NEAR(frames, 3 * 60, 3);
    driver.step(30);
    EXPECT_GT(Voriri::timeElapsed, 0);
    EXPECT_GT(game().ticks, 0);
}

TEST_F(ChallengeHostTest, WithoutACountdownTheClockMovesOnTheNextFrame) {
    StubChallenge::next.timeLimit = 20;
    StubChallenge::next.needsCountDown = false;
    startRun();
    press(PlaceholderGamePanel::PLAY);
    EXPECT_FALSE(host()->paused());
    // press steps two frames after the button, and the clock has to have moved within them.
    EXPECT_GT(Voriri::timeElapsed, 0);
}

TEST_F(ChallengeHostTest, ResumingFromPauseRunsTheCountdownAgainFromItsFirstCount) {
    startPlaying();
    framework::App::state().callOverlay(ScreenID::PAUSE);
    driver.step(3);
    press(PlaceholderPause::RESUME);
    ASSERT_TRUE(host()->countdown()->isStarted());
    driver.step(70); // the second count
    framework::App::state().callOverlay(ScreenID::PAUSE);
    driver.step(3);
    // Pausing takes the countdown down instead of freezing it at the second count, so the next
    // resume has to start it afresh.
    EXPECT_FALSE(host()->countdown()->isStarted());
    EXPECT_EQ(host()->countdown()->view()->parent(), nullptr);
    press(PlaceholderPause::RESUME);
    EXPECT_EQ(host()->countdown()->view()->getChildAs<platform::MovieClip>("numbers")->currentFrame(), 1);
    // A whole countdown is about 180 frames, so 200 are enough.
    EXPECT_TRUE(driver.stepUntil([&] { return !host()->paused(); }, 200));
}

TEST_F(ChallengeHostTest, ALateOpeningMiniGameResumesWithoutACountdown) {
    // The stub's open() now skips the base class's, so the game has not opened when the panel
    // closes and the host resumes directly.
    StubChallenge::next.delayOpen = true;
    startRun();
    press(PlaceholderGamePanel::PLAY);
    EXPECT_FALSE(host()->paused());
    EXPECT_FALSE(host()->countdown()->isStarted());
    game().openNow();
    EXPECT_EQ(Voriri::state(), game::ChallengeState::PLAYING);
}

TEST_F(ChallengeHostTest, AfterARunLeftEarlyTheNextClockWaitsForItsGame) {
    StubChallenge::next.timeLimit = 20;
    startPlaying();
    // A second of play moves the clock, so the zero expected at the end cannot come from a clock
    // that never ran.
    driver.step(60);
    framework::App::state().callOverlay(ScreenID::PAUSE);
    driver.step(3);
    press(PlaceholderPause::PLAY_AGAIN);
    ASSERT_TRUE(driver.stepUntil([&] { return overlayID() == ScreenID::GAME_PANEL; }, 30));
    driver.step(120); // the goals panel is up; nothing has started the clock
    // A clock left running would have gained about two seconds over those 120 frames.
    EXPECT_EQ(Voriri::timeElapsed, 0);
}

TEST_F(ChallengeHostTest, AnIdWithoutAClassIsReportedAndLeadsBackToTheEraList) {
    // The record stays, so the id is still known and only its class is gone. SetUp registers the
    // class again for the next test.
    game::Challenges::unregisterClass(StubChallenge::ID);
    // startRun would fail here, as it waits for the goals panel, so the host is called directly.
    framework::App::state().callScreen(
        ScreenID::ERA_CHALLENGE, platform::Value::object({{"challenge", StubChallenge::ID}, {"era", era()}}));
    driver.step(10);
    EXPECT_TRUE(log.contains("Era::onNewChallengeData: No Class Found For ID: hostStub"));
    EXPECT_NE(overlayID(), ScreenID::GAME_PANEL);
    // The child is taken back to the era list, not left under the loading indicator.
    EXPECT_FALSE(framework::App::state().loading());
    ASSERT_TRUE(app->currentScreen());
    EXPECT_EQ(app->currentScreen()->name(), ScreenID::ERA_SELECT);
    EXPECT_EQ(framework::App::state().screenParams.toString(), "{era: revolution, challengeMode: true}");
}

TEST(ScoreBucket, ScoresFallInWideningRanges) {
    // Pairs such as 50 and 51 sit on either side of a change of width: 50 falls in 46-50, five
    // wide, and 51 in 51-60, ten wide. Scores up to 10, the negative one included, stand for
    // themselves. The range of INT_MAX ends above what a 32-bit int can hold, so its bounds need
    // 64 bits.
    const std::vector<std::pair<std::int64_t, std::string>> rows = {
        {0, "0"},
        {7, "7"},
        {-3, "-3"},
        {10, "10"},
        {11, "11-15"},
        {50, "46-50"},
        {51, "51-60"},
        {100, "91-100"},
        {101, "101-125"},
        {251, "251-300"},
        {501, "501-600"},
        {1000, "901-1000"},
        {INT_MAX, "2000000001-2250000000"},
    };
    for (const auto& [score, bucket] : rows)
        EXPECT_EQ(EraChallenge::createScoreBucket(score), bucket) << score;
}

TEST_F(ChallengeHostTest, AGameDisposedInsideItsOwnTickLivesUntilTheTickReturns) {
    StubChallenge::next.leaveOnTick = ScreenID::ERA_SELECT;
    startRun();
    // A weak pointer watches the game without owning it; a shared one would keep it alive and the
    // wait below could not succeed.
    std::weak_ptr<game::AbstractChallenge> running = host()->activeChallenge();
    press(PlaceholderGamePanel::PLAY);
    // The first tick comes only after the countdown of about 180 frames, hence the long limit.
    driver.stepUntil([&] { return running.expired(); }, 400);
    // The flag is static, so it can still be read after the game that set it has been freed.
    EXPECT_TRUE(StubChallenge::disposedInOwnTick) << "leaving the host disposed the game inside its tick";
    EXPECT_TRUE(running.expired()) << "the game is gone once its tick has returned";
    EXPECT_EQ(app->currentScreen()->name(), ScreenID::ERA_SELECT);
}
