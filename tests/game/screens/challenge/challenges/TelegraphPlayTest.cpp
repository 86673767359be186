// The library's players through the real host: every symbol keyed over the three messages and a
// replay, never a press, presses the host holds back, a pause mid-game, a press held into it and disposal
// with the key held.

#include "TelegraphTestSupport.h"

#include "game/screens/challenge/challenges/ui/ChallengeCountdown.h"
#include "platform/display/Stage.h"
#include "platform/events/MouseEvent.h"
#include "players/TelegraphPlayers.h"

#include <nlohmann/json.hpp>

#include <vector>

using namespace telegraph_test;
using game::ScreenID;
using game::Voriri;

namespace {

// One playthrough and what it should yield. The letters include spaces, so "SOS SOS" counts 7, and
// a null goal means that nothing is left to earn.
struct MessageRun {
    const char* message;
    int letters;
    const char* goal;
    const char* reaction;
    std::vector<const char*> held;
};
using T = TelegraphChallenge;
// The runs in turn: each holds the goals the runs before it earned (the fourth replays the third).
const MessageRun RUNS[] = {{T::MESSAGE1, 7, T::ACHV_MSG1, "shocked", {}},
                           {T::MESSAGE2, 22, T::ACHV_MSG2, "happy", {T::ACHV_MSG1}},
                           {T::MESSAGE3, 42, T::ACHV_MSG3, "happy", {T::ACHV_MSG1, T::ACHV_MSG2}},
                           {T::MESSAGE3, 42, nullptr, "happy", {T::ACHV_MSG1, T::ACHV_MSG2, T::ACHV_MSG3}}};

class TelegraphRuns : public TelegraphTest, public testing::WithParamInterface<MessageRun> {};

// The counts come in a fixed order of event types, so two snapshots can be compared directly to
// find a listener left behind.
std::vector<std::size_t> stageListeners(const platform::Stage& stage) {
    std::vector<std::size_t> counts;
    for (const char* type : {platform::MouseEvent::MOUSE_DOWN, platform::MouseEvent::MOUSE_UP,
                             platform::MouseEvent::MOUSE_MOVE, platform::Event::ENTER_FRAME})
        counts.push_back(stage.listenerCount(type));
    return counts;
}

// A press already changes its marker's state before the release, so this also catches a press that
// got through without a report.
bool noneJudged(const TelegraphChallenge& g) {
    for (const auto& beat : Probe::matcher(g).beats())
        if (beat.state != game::Beat::STATE_UNDECIDED)
            return false;
    return true;
}

} // namespace

INSTANTIATE_TEST_SUITE_P(Messages, TelegraphRuns, testing::ValuesIn(RUNS));

TEST_P(TelegraphRuns, APlayerWhoKeysEverySymbolSendsEveryLetterAndEarnsTheMessagesGoal) {
    const MessageRun& run = GetParam();
    using T = TelegraphChallenge;
    {
        for (const char* goal : run.held)
            user().addAchievement(goal);
        // The replay follows the run that found the fact, so the user is given the fact as well,
        // and no new one is expected in the log below.
        if (run.goal == nullptr)
            user().addFact(TelegraphChallenge::ID, false);
        playGame();
        auto g = running();
        ASSERT_TRUE(g);
        EXPECT_EQ(Probe::message(*g), run.message);
        const std::size_t symbols = Probe::symbols(*g).numChildren();
        // The count is static and may not start at zero, so the replay is compared with this
        // value.
        const int granted = Voriri::newAchievementCount;
        auto p = player(players::Players::PASS);
        std::string reaction;
        int shown = 0;
        // The condition is also used to sample the telegram phase. Each pass overwrites the
        // values, so the last ones before the result remain. running() is asked afresh and checked
        // because the game may be gone by then.
        ASSERT_TRUE(playUntil(
            *p,
            [&] {
                if (auto now = running(); now && Probe::phase(*now) == TelegraphChallenge::Phase::Telegram) {
                    reaction = Probe::operatorLabel(*now);
                    shown = Probe::shownScore(*now);
                }
                return atResult();
            },
            6000));
        // Two different counts are in play: for the first message the scoreboard ends at 18
        // symbols, while the result below gives 7 letters.
        EXPECT_EQ(static_cast<std::size_t>(shown), symbols) << "the scoreboard counts symbols";
        EXPECT_EQ(reaction, run.reaction);
        const auto& result = Voriri::challengeResult();
        ASSERT_TRUE(result);
        EXPECT_EQ(result->score, run.letters);
        EXPECT_EQ(result->unit, "Letters");
        EXPECT_TRUE(result->passed);
        if (run.goal)
            EXPECT_TRUE(user().hasAchievement(run.goal));
        else
            EXPECT_EQ(Voriri::newAchievementCount, granted) << "every goal held: nothing is granted";
        if (run.goal == T::ACHV_MSG3) {
            EXPECT_TRUE(log.contains("NEW FACT FOUND!: telegraph")) << "the R at position 37 carries it";
            EXPECT_NE(lastEnd().find("found_fact: true"), std::string::npos) << lastEnd();
        } else {
            EXPECT_FALSE(log.contains("NEW FACT FOUND!")) << "only the third message carries the fact";
        }
    }
}

TEST_F(TelegraphTest, APlayerWhoNeverPressesHasEverySymbolMissedScoresTheSpaceAndStillPasses) {
    playGame();
    auto g = running();
    ASSERT_TRUE(g);
    auto p = player(players::Players::FAIL);
    std::string reaction, telegram;
    // These starting values would fail the checks below, so the run cannot pass unless the
    // telegram phase was really seen.
    bool allMissed = false;
    int shown = -1;
    ASSERT_TRUE(playUntil(
        *p,
        [&] {
            if (auto now = running(); now && Probe::phase(*now) == TelegraphChallenge::Phase::Telegram) {
                reaction = Probe::operatorLabel(*now);
                telegram = Probe::telegram(*now);
                shown = Probe::shownScore(*now);
                // Set to true again on each sample and then lowered by any beat that is not
                // missed, so it describes the latest sample alone.
                allMissed = true;
                for (const auto& beat : Probe::matcher(*now).beats())
                    allMissed = allMissed && beat.state == game::Beat::STATE_MISSED;
            }
            return atResult();
        },
        6000));
    EXPECT_EQ(pointer.presses(), 0);
    EXPECT_TRUE(allMissed) << "every symbol is missed on its own";
    EXPECT_EQ(shown, 0);
    // Each of the six letters arrives as an underscore. The space needs no key, which is why the
    // result further down scores 1 while the scoreboard shows 0.
    EXPECT_EQ(telegram, "___ ___") << "the space alone arrives";
    EXPECT_EQ(reaction, "confused");
    const auto& result = Voriri::challengeResult();
    ASSERT_TRUE(result);
    EXPECT_EQ(result->score, 1);
    EXPECT_EQ(result->unit, "Letters");
    EXPECT_TRUE(result->passed);
    EXPECT_FALSE(user().hasAchievement(TelegraphChallenge::ACHV_MSG1));
}

TEST_F(TelegraphTest, PressesUnderTheGoalsPanelOrDuringTheCountdownJudgeNothing) {
    openGame();
    auto g = running();
    ASSERT_TRUE(g);
    const double x = driver.stage().stageWidth() * players::TelegraphPlayer::PRESS_X_SHARE;
    const double y = driver.stage().stageHeight() * players::TelegraphPlayer::PRESS_Y_SHARE;
    // Both a quick tap and a press held over several frames are tried, at the very spot where the
    // scripted player presses.
    driver.tapAt(x, y);
    driver.pointerDown(x, y);
    driver.step(10);
    driver.pointerUp(x, y);
    EXPECT_TRUE(noneJudged(*g));
    EXPECT_FALSE(Probe::keyDown(*g));

    press(game::PlaceholderGamePanel::PLAY);
    // Closing the panel does not start play. The host stays paused behind the countdown, and
    // presses have to be held back there too.
    ASSERT_TRUE(driver.stepUntil([&] { return overlayID() != game::ScreenID::GAME_PANEL; }, 60));
    ASSERT_TRUE(host()->countdown() && host()->countdown()->isStarted());
    for (int i = 0; i < 3; ++i)
        driver.tapAt(x, y);
    driver.pointerDown(x, y);
    driver.step(5);
    driver.pointerUp(x, y);
    EXPECT_TRUE(noneJudged(*g));
    EXPECT_FALSE(Probe::keyDown(*g));
    EXPECT_EQ(Probe::shownScore(*g), 0);
    EXPECT_EQ(Probe::telegram(*g), "");
    ASSERT_TRUE(driver.stepUntil([&] { return !host()->paused(); }, 400));

    // The first symbol is still there to key.
    auto p = player(players::Players::PASS);
    ASSERT_TRUE(playUntil(
        *p, [&] { return Probe::shownScore(*g) > 0; }, 5 * 60));
    // The first beat must be the one that scored. Had an earlier press got through, it would have
    // used this marker up.
    const int first = Probe::matcher(*g).beats().front().state;
    EXPECT_TRUE(first == game::Beat::STATE_HIT_GOOD || first == game::Beat::STATE_HIT_PERFECT) << first;
}

TEST_F(TelegraphTest, APressHeldIntoAPauseEndsWithoutJudgementOrReport) {
    playGame();
    auto g = running();
    ASSERT_TRUE(g);
    auto p = player(players::Players::PASS);
    // Play stops as soon as the key is down, which leaves the player in the middle of a press with
    // its release still to come.
    ASSERT_TRUE(playUntil(
        *p, [&] { return Probe::keyDown(*g); }, 5 * 60));
    const auto& beats = Probe::matcher(*g).beats();
    // The press writes its own judgement into the state at once, and the release would then
    // confirm or lower it. The checks below want this value unchanged and nothing reported.
    const int pressed = beats.front().state;
    ASSERT_NE(pressed, game::Beat::STATE_UNDECIDED) << "the press judged the first dot";

    framework::App::state().callOverlay(game::ScreenID::PAUSE);
    ASSERT_TRUE(
        driver.stepUntil([&] { return overlayID() == game::ScreenID::PAUSE && host()->paused(); }, 10));
    // The release comes while the host is paused, so the game has to notice by other means that
    // the key is no longer held.
    pointer.letGo();
    driver.step(30);
    EXPECT_EQ(beats.front().state, pressed) << "no release judgement";
    EXPECT_EQ(Probe::shownScore(*g), 0) << "no report";
    EXPECT_EQ(Probe::telegram(*g), "");

    press(game::PlaceholderPause::RESUME);
    ASSERT_TRUE(driver.stepUntil([&] { return !host()->paused(); }, 400));
    // One tick of play after the countdown is enough for the key to be up.
    driver.step();
    EXPECT_FALSE(Probe::keyDown(*g)) << "the key is up again";
    EXPECT_EQ(beats.front().state, pressed);
    EXPECT_EQ(Probe::shownScore(*g), 0);
    // A new press is judged as usual.
    auto again = player(players::Players::PASS);
    ASSERT_TRUE(playUntil(
        *again, [&] { return Probe::shownScore(*g) > 0; }, 5 * 60));
}

TEST_F(TelegraphTest, DisposingWhileTheKeyIsHeldLeavesNothingRegistered) {
    // Taken before the game opens, so that anything the game adds to the stage shows up as a
    // difference.
    const auto before = stageListeners(driver.stage());
    playGame();
    // A weak pointer, because a shared one held here would itself keep the game alive and the
    // expiry check could not succeed. The condition below locks it for the length of one call
    // only.
    std::weak_ptr<TelegraphChallenge> game = running();
    ASSERT_FALSE(game.expired());
    auto p = player(players::Players::PASS);
    ASSERT_TRUE(playUntil(
        *p, [&] { return Probe::keyDown(*game.lock()); }, 5 * 60));
    ASSERT_NE(stageListeners(driver.stage()), before) << "the held key listens on the stage";
    framework::App::state().callScreen(ScreenID::ERA_SELECT);
    driver.step(5);
    EXPECT_TRUE(game.expired()) << "nothing holds the game once it is left";
    EXPECT_EQ(stageListeners(driver.stage()), before);
    // The late release and a new tap come when the game is gone. Nothing is checked after them;
    // the frames only have to run without reaching it.
    pointer.letGo();
    driver.tapAt(640, 300);
    driver.step(30);
}

TEST_F(TelegraphTest, APauseMidGameHoldsTheStripAndPlayResumesBehindTheCountdown) {
    playGame();
    auto g = running();
    ASSERT_TRUE(g);
    driver.step(60);
    framework::App::state().callOverlay(ScreenID::PAUSE);
    ASSERT_TRUE(driver.stepUntil([&] { return overlayID() == ScreenID::PAUSE && host()->paused(); }, 10));
    // Read once the pause is in force, since the strip may still move in the frames before that.
    const double x = Probe::holderX(*g);
    driver.step(120);
    EXPECT_EQ(Probe::holderX(*g), x) << "the strip waits";
    EXPECT_TRUE(Probe::matcher(*g).paused());
    press(game::PlaceholderPause::RESUME);
    ASSERT_TRUE(host()->countdown()->isStarted());
    // Resuming starts the countdown and not the strip, so the position must hold for these frames
    // as well.
    driver.step(10);
    EXPECT_EQ(Probe::holderX(*g), x) << "still held behind the countdown";
    ASSERT_TRUE(driver.stepUntil([&] { return !host()->paused(); }, 400));
    driver.step(10);
    EXPECT_LT(Probe::holderX(*g), x);
    EXPECT_FALSE(Probe::matcher(*g).paused());
}

TEST_F(TelegraphTest, PoolsShortOfTheMessageAreLoggedAndEndTheRunWithNothing) {
    // The generated art with its letter pool cut to ten letters: too few for any message.
    auto art = nlohmann::json::parse(readWholeFile(generatedApp() / "assets/sd/challenges/Telegraph.art"));
    // Counts the pools cut, so that a change in the art's layout fails here and does not leave the
    // run on uncut art.
    int cut = 0;
    for (auto& [name, symbol] : art["symbols"].items()) {
        if (!symbol.contains("children"))
            continue;
        auto& children = symbol["children"];
        // The pool is known by its shape: 42 children or more, the first named "l0". The size is
        // tested before children[0] is read, so an empty list is skipped.
        if (!children.is_array() || children.size() < 42 || children[0].value("name", "") != "l0")
            continue;
        children.erase(children.begin() + 10, children.end());
        ++cut;
    }
    ASSERT_EQ(cut, 1) << "one letter pool in the art";
    // Lives to the end of the test, because the application root points into its folder. The
    // switch comes before openGame so that the game loads the cut art.
    SwappedAppFolder swapped(appFolder(), {{"assets/sd/challenges/Telegraph.art", art.dump()}});
    files.setFolder(platform::FileSystem::Root::Application, swapped.path());
    openGame();
    press(game::PlaceholderGamePanel::PLAY);
    ASSERT_TRUE(runToResult());
    // The lambda joins the whole log into the failure message, and it runs only when the check
    // fails.
    EXPECT_TRUE(log.contains("[TelegraphChallenge] missing 'codeUI/letters:")) << [&] {
        std::string all;
        for (const auto& line : log.lines())
            all += line + "\n";
        return all;
    }();
    ASSERT_TRUE(game::Voriri::challengeResult());
    EXPECT_EQ(game::Voriri::challengeResult()->score, 0);
    // Unlike a run without a single press, which scores 1 and passes, a run that could not be set
    // up does not pass.
    EXPECT_FALSE(game::Voriri::challengeResult()->passed);
}
