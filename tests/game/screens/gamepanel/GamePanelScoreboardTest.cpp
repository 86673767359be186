/*
 * Checks the scoreboard that opens after a run: its texts, the stored record, and the queue of
 * timed steps that plays the badge or stamp, the new stars and the new fact. A test stores the old
 * best, prepares the run, sets the goals and the fact flag, and then calls open(); this order
 * matters because the best is judged as it was before the run. The static fields of Voriri carry
 * what is new from the run to the panel, and the panel clears them as it shows each thing. Frames
 * are counted from the opening tick, so steps can be compared with exact frame numbers.
 */
#include "../FrontEndTestSupport.h"

#include "framework/display/TouchyButton.h"
#include "game/screens/challenge/ChallengeID.h"
#include "game/screens/gamepanel/GamePanelScoreboard.h"
#include "platform/display/MovieClip.h"
#include "platform/display/TextField.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>

using front_end_test::FrontEndTest;
using game::GamePanel;
using game::GamePanelScoreboard;
using game::Voriri;
using platform::MovieClip;
using platform::Value;

namespace {

std::string upper(std::string text) {
    // The cast to unsigned char is needed because toupper() is undefined for negative values,
    // which a plain char can hold.
    for (auto& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// The scoreboard after a run of the stub's challenge (four goals), opened over a stand-in screen.
class GamePanelScoreboardTest : public FrontEndTest {
protected:
    // Holds `old` goals from earlier runs and wins `fresh` more in this one.
    void winGoals(int old, int fresh) {
        const auto& goals = stubInfo().achievements();
        // Goals are taken from the front of the list, so the stars of earlier runs come first and
        // the new ones follow. The stub has four goals, so old + fresh must not exceed 4.
        for (int i = 0; i < old + fresh; ++i)
            user().addAchievement(goals[static_cast<std::size_t>(i)].id);
        // The player's record does not tell old goals from new ones; this count tells the
        // scoreboard how many of the held stars to play in.
        Voriri::newAchievementCount = fresh;
    }
    // Replaces the whole record. Called before prepareRun() it sets the old best; called after it,
    // it acts as a game that saves for itself.
    void storeBest(const Value& record) { user().saveChallengeData(host_test::StubChallenge::ID, record); }
    Value storedRecord() { return user().loadChallengeData(host_test::StubChallenge::ID); }

    // Opens the scoreboard; from then on `frame` is the panel's frame counted from its opening tick.
    void open() {
        showScoreboard();
        ASSERT_TRUE(panel());
        frame = 1;
    }
    // Tests advance through this and not through the driver directly, or `frame` would fall behind
    // the panel.
    void step() {
        driver.step();
        ++frame;
    }
    // Refers to the panel now on show. The fact cards reopen the panel, so fetch this again after
    // closeCards() instead of keeping it.
    const GamePanelScoreboard& board() const { return *panel()->scoreboard(); }
    // A piece of the shown panel: its body ("panel/redbanner") or the scoreboard in its content.
    std::shared_ptr<platform::DisplayObject> find(const std::string& path) const {
        // The path is tried from the panel first and then below its content, so tests can write
        // "panel/redbanner" and "scoreboard/failed" alike.
        auto found = panel()->findByPath(path);
        return found ? found : panel()->findByPath("panel/content/" + path);
    }
    std::shared_ptr<MovieClip> clip(const std::string& path) const {
        return std::dynamic_pointer_cast<MovieClip>(find(path));
    }
    std::shared_ptr<MovieClip> star(int k) const {
        return clip("scoreboard/achievements/star" + std::to_string(k));
    }
    std::string text(const std::string& path) const {
        auto field = std::dynamic_pointer_cast<platform::TextField>(find(path));
        return field ? field->text() : "<none>";
    }
    bool playing(const std::string& id) const { return panel()->sound(id)->isPlaying(); }
    // Runs the queue out, noting the frame each step fires on.
    std::vector<int> fireFrames(int maxFrames = 200) {
        // One entry for each step queued at the time of the call, with -1 for a step that has not
        // fired. An empty queue returns at once, and a step still waiting after maxFrames keeps
        // its -1, which then fails the comparison.
        std::vector<int> frames(board().queue().size(), -1);
        for (int n = 0; n < maxFrames; ++n) {
            // Looks before stepping, so a step that has already fired is noted with the current
            // frame and not the next one.
            for (std::size_t i = 0; i < frames.size(); ++i)
                if (frames[i] < 0 && board().queue()[i].complete)
                    frames[i] = frame;
            if (std::all_of(frames.begin(), frames.end(), [](int f) { return f >= 0; }))
                break;
            step();
        }
        return frames;
    }

    // Closes the fact cards and waits for the panel they reopen.
    void closeCards() {
        ASSERT_TRUE(cards());
        // Uses the close button as a player would. The frame count starts again because the
        // reopened panel plays from its own opening tick.
        ASSERT_TRUE(driver.tapOn(*cards()->closeButton()->view));
        ASSERT_TRUE(driver.stepUntil([&] { return panel() != nullptr; }, 30));
        frame = 1;
    }
    // Starts again from a new player: a new application over empty records.
    void restart() {
        // Lets one test run many rows. The files are removed between the two calls, when no
        // application is using them, so the new one starts without the last row's goals and
        // records. GoogleTest's own TearDown later matches the last SetUp here.
        TearDown();
        for (const auto& entry : std::filesystem::directory_iterator(storageFolder.path()))
            std::filesystem::remove_all(entry.path());
        SetUp();
    }

    // Starts at 1 with each opening, so a step due in frame 10 fires after nine calls of step().
    int frame = 0;
};

TEST_F(GamePanelScoreboardTest, StarsAndFactComeInTheirFrames) {
    struct Row {
        const char* what;
        int old, fresh;
        bool newFact;
        Value record;
        std::vector<int> frames;
    };
    // A best of 500 cannot be beaten by the 120 points of these runs, so rows with it have no
    // badge; rows with a null record start with one.
    const Value better = Value::object({{"highscore", 500}});
    // The first badge or star comes at 10, a star 10 frames after the badge or 15 after another
    // star, and the fact 20 after the last star. The fullest row is therefore badge 10, stars 20,
    // 35, 50 and 65, fact 85. A fact with nothing before it comes at 15.
    const Row rows[] = {
        {"nothing new", 1, 0, false, better, {}},
        {"one new goal", 1, 1, false, better, {10}},
        {"one new goal after a new best", 1, 1, false, Value(nullptr), {10, 20}},
        {"two new goals", 1, 2, false, better, {10, 25}},
        {"all goals new and the fact", 0, 4, true, Value(nullptr), {10, 20, 35, 50, 65, 85}},
        {"only the fact", 2, 0, true, better, {15}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        restart();
        storeBest(row.record);
        prepareRun(game::ChallengeResult(120, "points", true));
        winGoals(row.old, row.fresh);
        Voriri::newFactFound = row.newFact;
        open();

        // Cleared while opening, so a scoreboard opened again does not play the same stars twice.
        EXPECT_EQ(Voriri::newAchievementCount, 0) << "the new goals are shown once";
        const bool drama = row.fresh > 0 || row.newFact;
        EXPECT_EQ(board().drama(), drama);
        EXPECT_EQ(playing(GamePanelScoreboard::SFX_DRUMROLL), drama);
        // The flag records that the closing sting has been played. With new goals or a new fact
        // the drumroll runs first and the sting has to wait.
        EXPECT_EQ(Voriri::sbDramaPlayed, !drama) << "with nothing new the sting comes at once";
        EXPECT_EQ(playing(GamePanelScoreboard::SFX_COMPLETE), !drama);

        const int held = row.old + row.fresh;
        // There are more star clips than the stub has goals, so those from index 4 up stay hidden.
        // Stars held before the run stand on their last frame from the start, new ones wait on
        // frame 1.
        for (int k = 0; k < GamePanelScoreboard::STAR_COUNT; ++k) {
            auto s = star(k);
            EXPECT_EQ(s->visible(), k < 4) << "star " << k;
            EXPECT_EQ(s->currentFrame(), k < row.old ? s->totalFrames() : 1) << "star " << k;
        }
        ASSERT_EQ(fireFrames(), row.frames);
        // Each star has its own sound, numbered by its place: with 1 old and 2 new goals the last
        // one is number 2. It is checked in the rows where a star is the last step to fire.
        if (row.fresh > 0 && !row.newFact) {
            EXPECT_TRUE(playing(GamePanelScoreboard::SFX_STAR + std::to_string(held - 1)));
        }
        // The new stars fill from the left.
        step();
        step();
        for (int k = row.old; k < held; ++k)
            EXPECT_GT(star(k)->currentFrame(), 1) << "star " << k;
        for (int k = held; k < 4; ++k)
            EXPECT_EQ(star(k)->currentFrame(), 1) << "star " << k;

        if (drama) {
            EXPECT_FALSE(Voriri::sbDramaPlayed) << "the sting waits for the last clip";
            // Gives the last clip up to 30 frames to end. The sting then replaces the drumroll, so
            // the two are not heard together.
            for (int n = 0; n < 30 && !Voriri::sbDramaPlayed; ++n)
                step();
            EXPECT_TRUE(Voriri::sbDramaPlayed);
            EXPECT_TRUE(playing(GamePanelScoreboard::SFX_COMPLETE));
            EXPECT_FALSE(playing(GamePanelScoreboard::SFX_DRUMROLL));
        }
        if (row.newFact) {
            EXPECT_FALSE(Voriri::newFactFound);
            // The collecting animation runs on after its step has fired. When it is hidden again,
            // the button must have changed to its collected look.
            for (int n = 0; n < 40; ++n)
                step();
            EXPECT_FALSE(clip("panel/factCollect")->visible());
            EXPECT_EQ(std::dynamic_pointer_cast<MovieClip>(panel()->factButtonView()->findByPath("top"))
                          ->currentFrameLabel(),
                      era() + "_collected");
        }
    }
}

TEST_F(GamePanelScoreboardTest, ANewFactWaitsUncollectedUntilItsStep) {
    // The fact is already in the player's record, while the flag says that it has not been shown
    // yet. The button has to follow the flag, or the collecting step would have nothing left to
    // reveal.
    user().addFact(host_test::StubChallenge::ID, false);
    prepareRun(game::ChallengeResult(120, "points", true));
    Voriri::newFactFound = true;
    open();
    auto top = std::dynamic_pointer_cast<MovieClip>(panel()->factButtonView()->findByPath("top"));
    EXPECT_EQ(top->currentFrameLabel(), era()) << "held, but not yet collected";
    EXPECT_TRUE(clip("panel/factCollect")->visible());
}

TEST_F(GamePanelScoreboardTest, AFailedRunShowsTheStampAndStoresNothing) {
    storeBest(Value::object({{"highscore", 500}}));
    // 900 would beat 500, but the run failed: the score shows as 0 and the stored record stays as
    // it was.
    prepareRun(game::ChallengeResult(900, "points", false));
    open();
    EXPECT_EQ(panel()->header()->currentFrameLabel(), "failed");
    EXPECT_TRUE(clip("panel/redbanner")->visible());
    EXPECT_TRUE(clip("scoreboard/failed")->visible());
    // The stamp is visible from the start but waits on its first frame until its step fires in
    // frame 10.
    EXPECT_EQ(clip("scoreboard/failed")->currentFrame(), 1);
    // Each number is drawn in two text fields, a dark and a light one, and both have to be set.
    EXPECT_EQ(text("scoreboard/scoreDetails/score/scoreDarkText"), "0");
    EXPECT_EQ(text("scoreboard/scoreDetails/score/scoreLightText"), "0");
    EXPECT_EQ(text("scoreboard/highScoreDetails/score/scoreDarkText"), "500");
    EXPECT_EQ(text("scoreboard/scoreDetails/typeText"), "POINTS");
    // The stamp is a queued step but nothing new, so it brings no drumroll and does not delay the
    // sting.
    EXPECT_TRUE(playing(GamePanelScoreboard::SFX_FAIL)) << "nothing new: the failed sting at once";
    EXPECT_FALSE(playing(GamePanelScoreboard::SFX_DRUMROLL));
    EXPECT_EQ(fireFrames(), std::vector<int>{10});
    EXPECT_EQ(storedRecord(), Value::object({{"highscore", 500}}));
    EXPECT_TRUE(log.contains("SCORE: 0"));
    EXPECT_TRUE(log.contains("HIGHSCORE: 500"));
    EXPECT_TRUE(log.contains("PASSED: false"));
}

TEST_F(GamePanelScoreboardTest, APassedRunKeepsTheHeaderAndHidesTheStamp) {
    prepareRun(game::ChallengeResult(10, "points", true));
    open();
    EXPECT_EQ(panel()->header()->currentFrameLabel(), "scoreboard");
    EXPECT_FALSE(clip("panel/redbanner")->visible());
    EXPECT_FALSE(clip("scoreboard/failed")->visible());
}

TEST_F(GamePanelScoreboardTest, TheStarRowIsCentredOnTheStarsItShows) {
    // Challenges with different numbers of goals; the stub has four.
    std::map<int, std::string> byGoals;
    // emplace() keeps the first challenge for each number of goals, so the loop below opens one
    // scoreboard per star count. Challenges without an entry are passed over.
    for (const char* id :
         {host_test::StubChallenge::ID, game::ChallengeID::START_FIRE, game::ChallengeID::WAR_DRUM,
          game::ChallengeID::BOW_AND_ARROW, game::ChallengeID::GRIND_THE_CORN,
          game::ChallengeID::TOMAHAWK_THROW, game::ChallengeID::MAYFLOWER})
        if (const auto* info = game::Challenges::getChallengeInfoByID(id))
            byGoals.emplace(static_cast<int>(info->achievements().size()), id);
    // With a single star count, a fixed position that happens to suit it would pass as centring.
    ASSERT_GE(byGoals.size(), 2u);
    for (const auto& [goals, id] : byGoals) {
        SCOPED_TRACE(id);
        restart();
        prepareRun(game::ChallengeResult(10, "points", true));
        // prepareRun() sets up the stub's challenge; this switches to the one under test, and the
        // result is then set again for it.
        Voriri::init(id, era(id));
        Voriri::setChallengeResult(game::ChallengeResult(10, "points", true));
        open();
        auto board = find("scoreboard");
        platform::Rectangle shown;
        // Just the stars on show are measured, since hidden ones would shift the middle. It must
        // lie within one pixel of the board's own zero.
        for (int k = 0; k < goals; ++k)
            shown = shown.united(star(k)->getBounds(board.get()));
        EXPECT_NEAR(shown.x + shown.width / 2, 0, 1) << goals << " goals";
    }
}

TEST_F(GamePanelScoreboardTest, NewBestIsJudgedAgainstTheBestBeforeTheRun) {
    // `before` is the record ahead of the run, `writtenByTheGame` one that the game saves itself
    // before the scoreboard opens, and `after` what must be stored once it is open.
    struct Row {
        const char* what;
        game::ChallengeResult result;
        Value before;
        Value writtenByTheGame;
        Value after;
        bool badge;
        const char* scoreText;
        const char* bestText;
    };
    const Value none(nullptr);
    // Times are counted in thousandths and shown in seconds: 11000 gives "11", and 12345 gives
    // "12.34", cut and not rounded up. A best of 0 or one stored as text counts as none, so 5
    // points win against "900". In the last row the record already holds 45 on opening, yet the
    // badge comes because 45 is compared with the 30 from before the run.
    const Row rows[] = {
        {"more points",
         {121, "points", true},
         Value::object({{"highscore", 120}}),
         Value(),
         Value::object({{"highscore", 121}}),
         true,
         "121",
         "121"},
        {"as many points",
         {120, "points", true},
         Value::object({{"highscore", 120}}),
         Value(),
         Value::object({{"highscore", 120}}),
         false,
         "120",
         "120"},
        {"first points",
         {3, "points", true},
         none,
         Value(),
         Value::object({{"highscore", 3}}),
         true,
         "3",
         "3"},
        {"a faster time",
         {11000, "seconds", true, true},
         Value::object({{"highscore", 12000}}),
         Value(),
         Value::object({{"highscore", 11000}}),
         true,
         "11",
         "11"},
        {"a slower time",
         {12345, "seconds", true, true},
         Value::object({{"highscore", 12000}}),
         Value(),
         Value::object({{"highscore", 12000}}),
         false,
         "12.34",
         "12"},
        {"a first time",
         {12345, "seconds", true, true},
         Value::object({{"highscore", 0}}),
         Value(),
         Value::object({{"highscore", 12345}}),
         true,
         "12.34",
         "12.34"},
        {"a best stored as text",
         {5, "points", true},
         Value::object({{"highscore", "900"}}),
         Value(),
         Value::object({{"highscore", 5}}),
         true,
         "5",
         "5"},
        {"a game that keeps its own record",
         {45, "ounces", true},
         Value::object({{"score", 10}, {"highscore", 30}}),
         Value::object({{"score", 45}, {"highscore", 45}}),
         Value::object({{"score", 45}, {"highscore", 45}}),
         true,
         "45",
         "45"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        restart();
        storeBest(row.before);
        prepareRun(row.result);
        // Stored after prepareRun(), so it must not replace the best that the run is judged
        // against. An undefined value means that the game saves nothing.
        if (!row.writtenByTheGame.isUndefined())
            storeBest(row.writtenByTheGame);
        open();
        EXPECT_EQ(storedRecord(), row.after);
        // These runs pass without new goals or facts, so the badge is the one step that can be
        // queued.
        EXPECT_EQ(board().queue().size(), row.badge ? 1u : 0u);
        EXPECT_EQ(text("scoreboard/scoreDetails/score/scoreDarkText"), row.scoreText);
        EXPECT_EQ(text("scoreboard/highScoreDetails/score/scoreLightText"), row.bestText);
        EXPECT_EQ(text("scoreboard/highScoreDetails/typeText"), upper(row.result.unit));
    }
}

TEST_F(GamePanelScoreboardTest, AReopenedScoreboardShowsAtOnce) {
    storeBest(Value::object({{"highscore", 100}}));
    prepareRun(game::ChallengeResult(150, "points", true));
    winGoals(1, 2);
    open();
    // The badge at 10, then the two new stars at 20 and 35.
    ASSERT_EQ(fireFrames(), (std::vector<int>{10, 20, 35}));
    // Long enough for the sting to be played and to end; otherwise the check after reopening could
    // hear the old one.
    for (int n = 0; n < 120; ++n)
        step();
    ASSERT_TRUE(Voriri::sbDramaPlayed);
    ASSERT_FALSE(playing(GamePanelScoreboard::SFX_COMPLETE));

    // To the fact cards and back, as the fact button and the card's close button do.
    tap(*panel()->factButtonView());
    ASSERT_EQ(overlayName(), game::ScreenID::FACT_DETAILS);
    closeCards();
    EXPECT_EQ(panel()->currMode().value_or(""), GamePanel::SCOREBOARD);
    // The first opening stored 150 as the best and cleared the count of new goals. 150 does not
    // beat itself, so nothing is left to queue.
    EXPECT_TRUE(board().queue().empty()) << "no badge and no star again";
    // One old and two new goals: the three stars now stand finished from the start.
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(star(k)->currentFrame(), star(k)->totalFrames()) << "star " << k;
    EXPECT_FALSE(playing(GamePanelScoreboard::SFX_DRUMROLL));
    EXPECT_FALSE(playing(GamePanelScoreboard::SFX_COMPLETE));
    EXPECT_EQ(text("scoreboard/highScoreDetails/score/scoreDarkText"), "150");
    EXPECT_EQ(storedRecord(), Value::object({{"highscore", 150}}));
}

TEST_F(GamePanelScoreboardTest, AFactStepNotYetFiredComesAgain) {
    prepareRun(game::ChallengeResult(0, "points", false));
    Voriri::newFactFound = true;
    open();
    // The stamp of the failed run and the new fact. The button is tapped before either is due.
    ASSERT_EQ(board().queue().size(), 2u);
    tap(*panel()->factButtonView());
    ASSERT_EQ(overlayName(), game::ScreenID::FACT_DETAILS);
    // The flag is cleared when the fact step fires and not when the panel opens, so leaving early
    // keeps the fact for the next opening.
    EXPECT_TRUE(Voriri::newFactFound);
    closeCards();
    // The reopened queue counts from its own start: the stamp at 10 and the fact 15 frames later.
    EXPECT_EQ(fireFrames(), (std::vector<int>{10, 25})) << "the stamp again, then the fact";
    for (int n = 0; n < 30 && !Voriri::sbDramaPlayed; ++n)
        step();
    EXPECT_TRUE(Voriri::sbDramaPlayed);
    // The sting after the drumroll still depends on the result, so a failed run ends with the
    // failed one although a fact was won.
    EXPECT_TRUE(playing(GamePanelScoreboard::SFX_FAIL));
}

} // namespace
