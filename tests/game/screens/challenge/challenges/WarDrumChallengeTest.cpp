#include "WarDrumTestSupport.h"

#include "game/user/UserEvent.h"

#include "game/screens/challenge/ChallengeInfo.h"
#include "game/user/User.h"
#include "platform/art/ArtContract.h"
#include "platform/fs/FileSystem.h"

#include <gmock/gmock.h>

#include <cmath>

using namespace war_drum_test;
using game::WarDrumChallenge;
using testing::IsEmpty;

namespace {

game::User& user() {
    return *framework::App::user();
}

} // namespace

// The art, sounds and note data ---------------------------------------------------------------------

TEST(WarDrumArt, ThePackageCarriesEveryNameLabelAndFrameTheGameReads) {
    platform::ArtContract contract;
    contract.clip("background")
        .minFrames("fire", 2)
        .minFrames("fire/flames", 2)
        .clip("fire/flames/flameParticles")
        .clip("fire/fireBurst")
        .minFrames("fire/eagle", 2)
        .minFrames("drum", 2)
        .clip("beatUI/highBeats")
        .clip("beatUI/lowBeats")
        .minFrames("meter/arrow", 2)
        .minFrames("meter/arrow/numbers", 5)
        .clip("scoreboard_icon");
    for (const char* lane : {"beatUI/highBeats", "beatUI/lowBeats"})
        for (int i = 0; i < 8; ++i) {
            const std::string marker = std::string(lane) + "/note" + std::to_string(i);
            contract.labels(marker, {"zone"}).labels(marker + "/state", {"normal", "hit", "miss"}, true);
            if (std::string(lane) == "beatUI/lowBeats")
                contract.clip(marker + "/state/factoid");
        }
    const auto app = std::filesystem::path(QUORVALE_GENERATED_DIR) / "app";
    for (const char* definition : {"sd", "hd"})
        EXPECT_THAT(contract.checkFile(app / "assets" / definition / "challenges/WarDrum.art"), IsEmpty())
            << definition;

    platform::ArtContract ambience;
    ambience.labels("", {"stop"}).minFrames("", 3);
    EXPECT_THAT(ambience.checkFile(app / "assets/audio/challenges/WarDrum_Ambience.art"), IsEmpty());
    platform::ArtContract fireLoop;
    fireLoop.minFrames("", 3);
    EXPECT_THAT(fireLoop.checkFile(app / "assets/audio/challenges/WarDrum_FireLoop.art"), IsEmpty());
}

TEST_F(WarDrumTest, TheMarkersStandInTheirRingOnAFrameAfterTheFirstAndRunOnPastIt) {
    auto g = openAlone();
    for (const char* path : {"beatUI/highBeats", "beatUI/lowBeats"}) {
        auto lane = std::dynamic_pointer_cast<platform::MovieClip>(g->findByPath(path));
        ASSERT_TRUE(lane) << path;
        ASSERT_GT(lane->numChildren(), 0u) << path;
        for (const auto& child : lane->children()) {
            auto marker = std::dynamic_pointer_cast<platform::MovieClip>(child);
            EXPECT_GT(marker->frameOfLabel("zone"), 1);
            EXPECT_LT(marker->frameOfLabel("zone"), marker->totalFrames());
            EXPECT_FALSE(marker->visible()) << "markers rest hidden until a note needs them";
        }
    }
    EXPECT_GT(g->getChildByName("meter")->height(), 0);
    EXPECT_FALSE(log.contains(WarDrumChallenge::NAME));
}

TEST_F(WarDrumTest, TheSongFitsTheGame) {
    auto g = openAlone();
    auto& clock = Probe::clock(*g);
    ASSERT_TRUE(clock.lastNote());
    // The drum track lasts beyond the lead-in, the last note and its hit window.
    const double end = clock.getNoteTimeOffset(*clock.lastNote()) + WarDrumChallenge::NOTE_POST_HIT_TIME;
    EXPECT_GT(Probe::drum(*g).length() / 1000, end + 1);
    EXPECT_TRUE(Probe::clockFollowsTrack(*g));
    // Both lanes get notes, and low notes below 38 come late enough to carry the fact.
    bool high = false, low = false, lateFact = false;
    for (const auto& notes : clock.sequence().notes())
        for (const auto& note : notes) {
            high = high || note->noteType > 38;
            low = low || note->noteType <= 38;
            lateFact = lateFact || (note->noteType < 38 && clock.getNoteTimeOffset(*note) - 3 >= 31.75);
        }
    EXPECT_TRUE(high);
    EXPECT_TRUE(low);
    EXPECT_TRUE(lateFact);
}

// Scoring ---------------------------------------------------------------------------------------------

struct ScoreRow {
    const char* name;
    std::vector<int> runs; // hits, then a miss before each further run
    int points;
    int streak;
    int multiplier; // of the level after the last hit
    std::vector<std::string> goals;
};

class WarDrumScoring : public WarDrumTest, public testing::WithParamInterface<ScoreRow> {};

TEST_P(WarDrumScoring, HitsAndMissesScoreByTheMeter) {
    const ScoreRow& row = GetParam();
    auto g = openAlone();
    for (std::size_t r = 0; r < row.runs.size(); ++r) {
        if (r > 0)
            Probe::score(*g, false);
        for (int i = 0; i < row.runs[r]; ++i)
            Probe::score(*g, true);
    }
    EXPECT_EQ(Probe::points(*g), row.points);
    EXPECT_EQ(Probe::streak(*g), row.streak);
    EXPECT_EQ(Probe::shownStreak(*g), row.streak) << "the scoreboard's main score is the streak";
    EXPECT_EQ(WarDrumChallenge::multiplierOf(Probe::level(*g)), row.multiplier);
    for (const char* goal : {WarDrumChallenge::ACHV_SCORE1, WarDrumChallenge::ACHV_SCORE2,
                             WarDrumChallenge::ACHV_SCORE3, WarDrumChallenge::ACHV_STREAK1}) {
        const bool expected = std::find(row.goals.begin(), row.goals.end(), goal) != row.goals.end();
        EXPECT_EQ(user().hasAchievement(goal), expected) << goal;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, WarDrumScoring,
    testing::Values(ScoreRow{"TenHitsEarnOneEach", {10}, 10, 10, 1, {}},
                    ScoreRow{"TheEleventhEarnsTwo", {11}, 12, 11, 2, {}},
                    ScoreRow{"NineteenHits", {19}, 28, 19, 2, {"warDrum_streak1"}},
                    ScoreRow{"TheTwentiethComboLiftsToThree", {20}, 31, 20, 3, {"warDrum_streak1"}},
                    ScoreRow{"FourteenInARowIsNoStreakYet", {14}, 18, 14, 2, {}},
                    ScoreRow{"FifteenInARowIsTheStreak", {15}, 20, 15, 2, {"warDrum_streak1"}},
                    ScoreRow{"AMissStartsTheCountAgain", {14, 14}, 44, 14, 2, {}},
                    ScoreRow{"FifteenAfterAMiss", {14, 15}, 46, 15, 2, {"warDrum_streak1"}},
                    ScoreRow{"TwentyFiveHitsFallShortOfFifty", {25}, 48, 25, 4, {"warDrum_streak1"}},
                    ScoreRow{"TwentySixReachFifty", {26}, 52, 26, 4, {"warDrum_streak1", "warDrum_score1"}},
                    ScoreRow{"ThirtyEightReachAHundred",
                             {38},
                             100,
                             38,
                             4,
                             {"warDrum_streak1", "warDrum_score1", "warDrum_score2"}},
                    ScoreRow{"FiftyEightFallShortOfTwoHundred",
                             {58},
                             199,
                             58,
                             5,
                             {"warDrum_streak1", "warDrum_score1", "warDrum_score2"}},
                    ScoreRow{"FiftyNineReachTwoHundred",
                             {59},
                             204,
                             59,
                             5,
                             {"warDrum_streak1", "warDrum_score1", "warDrum_score2", "warDrum_score3"}},
                    ScoreRow{"MissesAloneScoreNothing", {0, 0, 0}, 0, 0, 1, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WarDrumTest, AMissDrainsAThirdOfTheMeterAndAHundredthMoreNeverBelowEmpty) {
    auto g = openAlone();
    Probe::score(*g, false);
    EXPECT_EQ(Probe::level(*g), 0) << "an empty meter stays empty";
    for (int i = 0; i < 20; ++i)
        Probe::score(*g, true);
    const double before = Probe::level(*g);
    Probe::score(*g, false);
    EXPECT_NEAR(Probe::level(*g), before - 0.01 - 0.34 * before, 1e-9);
    EXPECT_EQ(Probe::points(*g), 31) << "a miss keeps the points";
}

TEST_F(WarDrumTest, GoalsAlreadyHeldAreLeftAlone) {
    user().addAchievement(WarDrumChallenge::ACHV_SCORE1);
    auto g = openAlone();
    std::vector<std::string> granted;
    const auto listener =
        user().addEventListener(game::UserEvent::ACHIEVEMENT_ADDED, [&](platform::Event& e) {
            granted.push_back(static_cast<game::UserEvent&>(e).data.get("achievementID").toString());
        });
    for (int i = 0; i < 60; ++i)
        Probe::score(*g, true);
    user().removeEventListener(game::UserEvent::ACHIEVEMENT_ADDED, listener);
    EXPECT_EQ(granted,
              (std::vector<std::string>{WarDrumChallenge::ACHV_STREAK1, WarDrumChallenge::ACHV_SCORE2,
                                        WarDrumChallenge::ACHV_SCORE3}))
        << "each goal granted once, in the order reached; the one held is not granted again";
}

// The meter's arrow ------------------------------------------------------------------------------

TEST_F(WarDrumTest, TheArrowTravelsTheMetersOwnHeightFromEmptyToFull) {
    auto g = openAlone();
    // The meter as drawn, before the game scaled it: the arrow moves in these units.
    auto art = loadArt("challenges/WarDrum");
    auto lib = std::dynamic_pointer_cast<platform::MovieClip>(art->getSWF("ui"));
    ASSERT_TRUE(lib);
    const double ownHeight = lib->getChildByName("meter")->height();
    art->dispose();
    EXPECT_NE(g->getChildByName("meter")->scaleY(), 1) << "the scene is scaled here, so units matter";
    EXPECT_NEAR(Probe::meterRange(*g), 0.95 * ownHeight, 1e-9);
    EXPECT_DOUBLE_EQ(Probe::arrowY(*g), WarDrumChallenge::METER_TOP + Probe::meterRange(*g)) << "empty";
    for (int i = 0; i < 80; ++i)
        Probe::score(*g, true);
    EXPECT_DOUBLE_EQ(Probe::arrowTarget(*g), WarDrumChallenge::METER_TOP) << "a full meter";
}

TEST_F(WarDrumTest, LevelsGainedFlashTheFireAndSoundAndTheFifthFliesTheEagle) {
    auto g = openAlone();
    auto runArrow = [&](int frames) {
        for (int i = 0; i < frames; ++i)
            Probe::arrowStep(*g, 1.0 / 60);
    };
    for (int i = 0; i < 11; ++i)
        Probe::score(*g, true);
    runArrow(120);
    EXPECT_EQ(Probe::shownMultiplier(*g), 2);
    EXPECT_TRUE(Probe::increaseSound(*g).isPlaying());
    EXPECT_FALSE(Probe::streakSound(*g).isPlaying());
    EXPECT_EQ(Probe::burstAlpha(*g), 1);
    EXPECT_EQ(Probe::eagleAlpha(*g), 0);

    Probe::increaseSound(*g).stop();
    for (int i = 0; i < 3; ++i)
        Probe::score(*g, false);
    runArrow(120);
    EXPECT_EQ(Probe::shownMultiplier(*g), 1) << "a level lost shows the lower number";
    EXPECT_FALSE(Probe::increaseSound(*g).isPlaying()) << "and plays nothing";
    EXPECT_FALSE(Probe::streakSound(*g).isPlaying());

    for (int i = 0; i < 70; ++i)
        Probe::score(*g, true);
    runArrow(240);
    EXPECT_EQ(Probe::shownMultiplier(*g), 5);
    EXPECT_TRUE(Probe::streakSound(*g).isPlaying());
    EXPECT_EQ(Probe::eagleAlpha(*g), 1);
    driver.step(120); // the eagle's flight runs out by itself
    EXPECT_EQ(Probe::eagleAlpha(*g), 0);
}

// Markers and taps --------------------------------------------------------------------------------

struct FrameRow {
    double clock;
    int frame; // 0: no marker in flight
};

class WarDrumMarkerMotion : public WarDrumTest, public testing::WithParamInterface<FrameRow> {};

TEST_P(WarDrumMarkerMotion, AMarkerMovesWithItsNotesOffsetAndIsFreedPastItsLastFrame) {
    useNotes(noteFile({{0, 42}}));
    auto g = openAlone();
    Probe::clockTo(*g, GetParam().clock);
    const auto shown = Probe::shown(*g);
    if (GetParam().frame == 0) {
        EXPECT_TRUE(shown.empty());
        auto lane = std::dynamic_pointer_cast<platform::MovieClip>(g->findByPath("beatUI/highBeats"));
        for (const auto& marker : lane->children())
            EXPECT_FALSE(marker->visible());
        return;
    }
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].lane, "high");
    EXPECT_EQ(shown[0].frame, GetParam().frame);
}

INSTANTIATE_TEST_SUITE_P(Table, WarDrumMarkerMotion,
                         testing::Values(FrameRow{-1.8, 0},    // not previewed yet
                                         FrameRow{-1.75, 1},   // comes into view
                                         FrameRow{-0.875, 54}, // 53.5 rounds up
                                         FrameRow{0, 106},     // in its ring on time
                                         FrameRow{0.5, 136},   // on past it
                                         FrameRow{0.7, 148},   //
                                         FrameRow{0.75, 0}));  // off its last frame: freed

struct TapRow {
    const char* name;
    double clock; // the note is at 0
    const char* state;
    int streak;
    bool missSound;
};

class WarDrumTapJudging : public WarDrumTest, public testing::WithParamInterface<TapRow> {};

TEST_P(WarDrumTapJudging, ATapIsJudgedAgainstTheNearestMarker) {
    const TapRow& row = GetParam();
    useNotes(noteFile({{0, 42}}));
    auto g = openAlone();
    Probe::clockTo(*g, row.clock);
    Probe::tap(*g);
    const auto shown = Probe::shown(*g);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].state, row.state);
    EXPECT_EQ(Probe::streak(*g), row.streak);
    EXPECT_EQ(Probe::missSound(*g).isPlaying(), row.missSound);
}

INSTANTIATE_TEST_SUITE_P(Table, WarDrumTapJudging,
                         testing::Values(TapRow{"EarlyWithinTheHitWindow", -0.19, "hit", 1, false},
                                         TapRow{"OnTime", 0, "hit", 1, false},
                                         TapRow{"LateWithinTheHitWindow", 0.19, "hit", 1, false},
                                         TapRow{"AtTheHitWindowsEdgeIsAMiss", -0.2, "miss", 0, true},
                                         TapRow{"AtTheZonesEdgeIsStillJudged", -0.4, "miss", 0, true},
                                         TapRow{"BeyondTheZoneJudgesNoMarker", -0.41, "normal", 0, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WarDrumTest, OnEqualDistanceTheMarkerPreviewedFirstIsJudged) {
    useNotes(noteFile({{0, 36}, {0.5, 42}}));
    auto g = openAlone();
    Probe::clockTo(*g, 0.25);
    Probe::tap(*g);
    const auto shown = Probe::shown(*g);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].note, 36);
    EXPECT_EQ(shown[0].state, "miss");
    EXPECT_EQ(shown[1].state, "normal");
}

TEST_F(WarDrumTest, ATapWhoseNearestMarkerWasHitAlreadyIsAMiss) {
    useNotes(noteFile({{0, 42}, {0.375, 36}}));
    auto g = openAlone();
    Probe::clockTo(*g, -0.05);
    Probe::tap(*g);
    EXPECT_EQ(Probe::streak(*g), 1);
    Probe::clockTo(*g, 0.1); // the hit one is nearer than the one still waiting
    Probe::tap(*g);
    const auto shown = Probe::shown(*g);
    EXPECT_EQ(shown[0].state, "hit");
    EXPECT_EQ(shown[1].state, "normal");
    EXPECT_EQ(Probe::streak(*g), 0);
    EXPECT_TRUE(Probe::missSound(*g).isPlaying());
}

TEST_F(WarDrumTest, ANoteNobodyTapsTurnsMissAfterItsHitWindowSilently) {
    useNotes(noteFile({{0, 42}}));
    auto g = openAlone();
    for (int i = 0; i < 5; ++i)
        Probe::score(*g, true);
    Probe::clockTo(*g, 0.15);
    EXPECT_EQ(Probe::shown(*g)[0].state, "normal");
    Probe::clockTo(*g, 0.25);
    EXPECT_EQ(Probe::shown(*g)[0].state, "miss");
    EXPECT_EQ(Probe::streak(*g), 0);
    EXPECT_FALSE(Probe::missSound(*g).isPlaying());
}

TEST_F(WarDrumTest, AfterAMissTheDrumsComeBackAlongACubicCurve) {
    useNotes(noteFile({{0, 42}}));
    auto g = openAlone();
    auto& drum = Probe::drum(*g);
    Probe::clockTo(*g, 0.25);
    EXPECT_EQ(drum.volume(), 0.5);
    Probe::dipStep(*g, 1.0 / 60);
    EXPECT_NEAR(drum.volume(), std::pow(1.0 / 45, 3), 1e-9) << "almost silent on the next tick";
    for (int i = 0; i < 21; ++i)
        Probe::dipStep(*g, 1.0 / 60);
    EXPECT_NEAR(drum.volume(), std::pow(22.0 / 45, 3), 1e-9);
    for (int i = 0; i < 30; ++i)
        Probe::dipStep(*g, 1.0 / 60);
    EXPECT_EQ(drum.volume(), 1) << "full volume 0.75 s after the miss";
}

// Lanes and the fact marker -------------------------------------------------------------------

struct LaneRow {
    int note;
    const char* lane;
    bool factoid;
};

class WarDrumLanes : public WarDrumTest, public testing::WithParamInterface<LaneRow> {};

TEST_P(WarDrumLanes, NoteNumbersPickTheLaneAndOnlyLowNotesBelow38CarryTheFact) {
    useNotes(noteFile({{32, GetParam().note}}));
    auto g = openAlone();
    Probe::clockTo(*g, 30.5);
    const auto shown = Probe::shown(*g);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].lane, GetParam().lane);
    EXPECT_EQ(shown[0].factoid, GetParam().factoid);
}

INSTANTIATE_TEST_SUITE_P(Table, WarDrumLanes,
                         testing::Values(LaneRow{37, "low", true}, LaneRow{38, "low", false},
                                         LaneRow{39, "high", false}));

TEST_F(WarDrumTest, TheFactRidesOnlyOnNotesPreviewedFromThirtySeconds) {
    useNotes(noteFile({{31.5, 36}, {32, 36}}));
    auto g = openAlone();
    Probe::clockTo(*g, 29.9); // previews the first before 30 s
    Probe::clockTo(*g, 30.5);
    const auto shown = Probe::shown(*g);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_FALSE(shown[0].factoid);
    EXPECT_TRUE(shown[1].factoid);
}

TEST_F(WarDrumTest, APlayerWhoHoldsTheFactNeverSeesIt) {
    user().addFact(WarDrumChallenge::ID);
    useNotes(noteFile({{32, 36}}));
    auto g = openAlone();
    Probe::clockTo(*g, 30.5);
    EXPECT_FALSE(Probe::shown(*g)[0].factoid);
}

TEST_F(WarDrumTest, HittingTheFactMarkerFindsTheFactOnce) {
    useNotes(noteFile({{32, 36}}));
    auto g = openAlone();
    Probe::clockTo(*g, 30.5);
    Probe::clockTo(*g, 32);
    Probe::tap(*g);
    EXPECT_TRUE(user().hasFact(WarDrumChallenge::ID));
    EXPECT_FALSE(Probe::hasFactoid(*g));
}

TEST_F(WarDrumTest, AMissedFactMarkerComesBackOnTheNextLowNoteOnceItHasRunOff) {
    useNotes(noteFile({{32, 36}, {33, 36}, {35, 36}}));
    auto g = openAlone();
    Probe::clockTo(*g, 30.5);
    Probe::clockTo(*g, 31.3);
    auto shown = Probe::shown(*g);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_TRUE(shown[0].factoid);
    EXPECT_FALSE(shown[1].factoid) << "one fact marker at a time";
    Probe::clockTo(*g, 32.8); // the first has run off its frames
    EXPECT_FALSE(Probe::hasFactoid(*g));
    Probe::clockTo(*g, 33.3);
    shown = Probe::shown(*g);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_FALSE(shown[0].factoid) << "the marker already in flight does not take it";
    EXPECT_TRUE(shown[1].factoid);
    EXPECT_FALSE(user().hasFact(WarDrumChallenge::ID));
}

TEST_F(WarDrumTest, ANoteWithoutAFreeMarkerIsSkippedWithALogLine) {
    std::vector<std::pair<double, int>> dense;
    for (int i = 0; i < 12; ++i)
        dense.push_back({i * 0.125, 36});
    useNotes(noteFile(dense));
    auto g = openAlone();
    Probe::clockTo(*g, -0.25); // all twelve come into view together
    EXPECT_EQ(Probe::active(*g), 8u) << "the low lane's whole pool";
    EXPECT_EQ(log.count("[WarDrumChallenge] no free marker in beatUI/lowBeats; note 36 skipped"), 4u);
    Probe::clockTo(*g, 1.6); // the post-hits of the skipped notes find no marker
    EXPECT_EQ(Probe::active(*g), 1u) << "the last shown note is still running off";
    Probe::clockTo(*g, 3);
    EXPECT_EQ(Probe::active(*g), 0u);
}

// Pause ------------------------------------------------------------------------------------------

TEST_F(WarDrumTest, ResumingStartsTheDrumsOnceAndPausingHoldsThemAndTheClock) {
    auto g = openAlone();
    auto& drum = Probe::drum(*g);
    g->setPaused(true);
    EXPECT_FALSE(drum.isPlaying()) << "the drums wait for the first resume";
    EXPECT_TRUE(Probe::clock(*g).paused());
    g->setPaused(false);
    ASSERT_TRUE(drum.isPlaying());
    const auto channel = drum.channel();
    g->setPaused(false);
    EXPECT_EQ(drum.channel(), channel) << "a second resume starts no second drum track";
    EXPECT_FALSE(Probe::clock(*g).paused());
    driver.step(30);
    g->setPaused(true);
    EXPECT_TRUE(drum.paused());
    EXPECT_GT(drum.position(), 0);
}

TEST_F(WarDrumTest, ATapWhilePausedIsIgnored) {
    useNotes(noteFile({{0, 42}}));
    auto g = openAlone();
    Probe::clockTo(*g, 0);
    g->setPaused(true);
    Probe::tap(*g);
    EXPECT_EQ(Probe::shown(*g)[0].state, "normal");
    EXPECT_FALSE(Probe::missSound(*g).isPlaying());
    g->setPaused(false);
    Probe::tap(*g);
    EXPECT_EQ(Probe::shown(*g)[0].state, "hit");
}

TEST_F(WarDrumTest, NoteDataWithoutNotesIsToldOnce) {
    useNotes(noteFile({}));
    auto g = openAlone();
    EXPECT_EQ(log.count("[WarDrumChallenge] the note data holds no notes"), 1u);
    Probe::clockTo(*g, 100);
    EXPECT_EQ(game::Voriri::challengeResult(), std::nullopt) << "the run ends only from the pause menu";
}

TEST_F(WarDrumTest, DisposalSilencesTheDrumsAndSendsTheAmbienceToItsStopFrame) {
    auto g = openAlone();
    g->setPaused(false);
    driver.step(10);
    EXPECT_EQ(Probe::ambienceFrame(*g), 2) << "the ambience loop sounds";
    g->dispose();
    EXPECT_EQ(Probe::ambienceFrame(*g), Probe::ambienceStopFrame(*g));
    EXPECT_FALSE(Probe::drum(*g).isPlaying());
    EXPECT_EQ(g->numChildren(), 0u);
    EXPECT_FALSE(Probe::clock(*g).playing());
    EXPECT_FALSE(Probe::clock(*g).hasEventListener(game::MidiPlaybackEvent::NOTE_PREVIEW));
    driver.step(10); // nothing left ticking reaches the disposed game
    _alone.reset();
}
