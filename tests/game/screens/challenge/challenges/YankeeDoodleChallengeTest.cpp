// The marching game's rules and art: the contract and the song it plays, the lanes, the judging of
// taps, scoring through the meter, the marchers' faces and the flute's fade, the fact badge, and the
// tracks under pauses.

#include "YankeeDoodleTestSupport.h"

#include "game/screens/challenge/ChallengeInfo.h"
#include "game/user/User.h"
#include "platform/art/ArtContract.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>

using namespace yankee_doodle_test;
using testing::IsEmpty;

namespace {

game::User& user() {
    return *framework::App::user();
}

// Markers in each lane's pool. The art contract asks for at least this many, while the marker and
// empty pool tests count on exactly this many.
constexpr int POOL = 10;

} // namespace

// The art, sounds and note data ---------------------------------------------------------------------

TEST(YankeeDoodleArt, ThePackageCarriesEveryNameLabelFrameAndPoolTheGameReads) {
    // The contract is built once and then checked against both art sizes, so a part missing from
    // just one of them is caught. The five frames of the numbers clip match the multipliers one to
    // five.
    platform::ArtContract contract;
    contract.clip("skyTile")
        .clip("trees")
        .clip("groundTile")
        .minChildren("accents", 1)
        .minChildren("clouds", 1)
        .minFrames("fireworks", 2)
        .minFrames("flagger", 2)
        .minFrames("flagger/flag", 2)
        .minFrames("flagger/upperBody/eyes", 2)
        .minFrames("flagger/upperBody/eyebrows", 2)
        .minFrames("piper", 2)
        .labels("piper/upperBody", {"mistake", "streak_live"}, true)
        .minFrames("piper/streakEffect", 2)
        .minFrames("piper/streakEffectNotes", 2)
        .minFrames("drummer", 2)
        .minFrames("drummer/upperBody", 2)
        .minFrames("drummer/upperBody/eyes", 2)
        .minFrames("drummer/upperBody/eyebrows", 2)
        .minFrames("meter/arrow", 2)
        .minFrames("meter/arrow/numbers", 5);
    for (const char* lane : {"red", "yellow", "blue"}) {
        const std::string ui = std::string("beatUI/") + lane;
        contract.child(ui + "HitZone").minFrames(ui + "HitEffect", 2).minChildren(ui + "Notes", POOL);
        // The markers are looked up by name, note0 to note9, so a pool with enough children under
        // other names still fails.
        for (int i = 0; i < POOL; ++i) {
            const std::string marker = ui + "Notes/note" + std::to_string(i);
            contract.labels(marker, {"zone"})
                .labels(marker + "/state", {"normal", "error"}, true)
                .clip(marker + "/state/factoid");
        }
    }
    // checkFile returns a list of problems, and matching it against IsEmpty prints them all when
    // the check fails.
    for (const char* definition : {"sd", "hd"})
        EXPECT_THAT(
            contract.checkFile(generatedApp() / "assets" / definition / "challenges/YankeeDoodle.art"),
            IsEmpty())
            << definition;
}

TEST_F(YankeeDoodleTest, EveryMarkerRestsHiddenAndStaysOnScreenThroughItsTapWindow) {
    auto g = openAlone();
    for (int lane : {RED, YELLOW, BLUE}) {
        auto& pool = Probe::pool(*g, lane);
        ASSERT_EQ(pool.numChildren(), static_cast<std::size_t>(POOL));
        for (const auto& child : pool.children()) {
            auto marker = std::dynamic_pointer_cast<platform::MovieClip>(child);
            const int zone = marker->frameOfLabel("zone");
            // A zone on frame 1 would leave no frames for the approach and reduce the next check
            // to nothing.
            EXPECT_GT(zone, 1);
            // The frames before the zone measure the approach, and the marker needs 23 percent of
            // that again after it. With the zone on frame 101 it needs at least 124 frames, or it
            // would run out while its note can still be judged.
            EXPECT_GE(marker->totalFrames(), zone + 0.23 * (zone - 1)) << "past the window's late end";
            EXPECT_FALSE(marker->visible());
        }
    }
    EXPECT_FALSE(log.contains(Game::NAME)) << "the placeholder art is whole";
}

TEST_F(YankeeDoodleTest, TheSongFitsTheGame) {
    auto g = openAlone();
    auto& clock = Probe::clock(*g);
    ASSERT_TRUE(clock.lastNote());
    // Start times in song seconds, by lane.
    std::vector<double> times;
    std::array<std::vector<double>, 3> byLane;
    bool lateRed = false;
    for (const auto& notes : clock.sequence().notes())
        for (const auto& note : notes) {
            // The clock's offsets include the delay before the song, so it is taken off to compare
            // with times in song seconds.
            const double t = clock.getNoteTimeOffset(*note) - Game::START_DELAY;
            times.push_back(t);
            byLane.at(Game::laneOf(note->noteType)).push_back(t);
            // The badge goes to a red note announced from 18.5 s on, and a note is announced 1.75
            // s ahead, so the earliest that can carry it is due at 20.25 s.
            lateRed = lateRed || (Game::laneOf(note->noteType) == RED && t >= 20.25);
        }
    // By the scoring table 98 straight hits make 399 points and 99 make 404, so a song with fewer
    // than 99 notes would put the last score goal out of reach.
    EXPECT_GE(times.size(), 99u) << "enough notes for 400 points";
    EXPECT_TRUE(lateRed) << "a red note late enough for the badge";
    const double last = clock.getNoteTimeOffset(*clock.lastNote()) - Game::START_DELAY;
    EXPECT_GE(Probe::flute(*g).length() / 1000, last + 4.03) << "the flute carries the clock to the end";
    EXPECT_TRUE(Probe::clockFollowsTrack(*g));
    // A marker is on screen from 1.75 s before its note to its last frame: the pools are deeper.
    const auto& marker = static_cast<platform::MovieClip&>(*Probe::pool(*g, RED).getChildAt(0));
    // The frames after the zone, played at 60 a second, give the time a marker stays on screen
    // past its note. The red lane's first marker is measured for all three lanes.
    const double after = (marker.totalFrames() - marker.frameOfLabel("zone")) / 60.0;
    for (int lane : {RED, YELLOW, BLUE}) {
        const auto& t = byLane.at(lane);
        EXPECT_FALSE(t.empty()) << lane;
        std::size_t most = 0;
        // For each note this counts the notes of its lane that start within one marker's time on
        // screen, itself included. Any crowd on screen has an earliest note, so windows opened at
        // each note find the largest one. With a window of 2.25 s, notes at 4, 5, 6 and 7 give
        // three from the first.
        for (double start : t)
            most =
                std::max<std::size_t>(most, std::count_if(t.begin(), t.end(), [&](double u) {
                                          return u >= start && u - start <= Game::NOTE_PREVIEW_TIME + after;
                                      }));
        // The comparison is strict, so at least one marker stays free even in the densest stretch.
        EXPECT_LT(most, static_cast<std::size_t>(POOL)) << lane;
    }
}

TEST(YankeeDoodleLanes, NoteNumbersPickTheLane) {
    // The rows sit on both sides of each border: 75 and 76 part red from yellow, 78 and 79 part
    // yellow from blue.
    const std::vector<std::pair<int, int>> rows{{60, RED},    {75, RED},  {76, YELLOW},
                                                {78, YELLOW}, {79, BLUE}, {90, BLUE}};
    for (const auto& [note, lane] : rows)
        EXPECT_EQ(Game::laneOf(note), lane) << note;
}

// Scoring ---------------------------------------------------------------------------------------------

namespace {

struct ScoreRow {
    const char* name;
    std::vector<int> runs; // hits, then a miss before each further run
    int points;
    int multiplier; // of the level after the last hit
    double level;   // < 0: not checked
    // The full list of goals the row must earn; a goal earned but not listed here fails the row
    // too.
    std::vector<std::string> goals;
};

class YankeeDoodleScoring : public YankeeDoodleTest, public testing::WithParamInterface<ScoreRow> {};

} // namespace

TEST_P(YankeeDoodleScoring, HitsAndMissesScoreByTheMeter) {
    const ScoreRow& row = GetParam();
    auto g = openAlone();
    // A miss goes between runs, not before the first. So {24, 24} is 24 hits, a miss and 24 hits,
    // while {0, 0, 0} is two misses and no hit.
    for (std::size_t r = 0; r < row.runs.size(); ++r) {
        if (r > 0)
            Probe::score(*g, false);
        for (int i = 0; i < row.runs[r]; ++i)
            Probe::score(*g, true);
    }
    EXPECT_EQ(Probe::points(*g), row.points);
    // A miss sets the streak back to zero, so just the last run counts towards it.
    EXPECT_EQ(Probe::streak(*g), row.runs.back());
    EXPECT_EQ(Probe::shownStreak(*g), row.runs.back()) << "the scoreboard's main number is the streak";
    // A hit raises the meter before it is scored: the eleventh takes the points from 10 to 12, so
    // it already earns the multiplier of two that it reached.
    EXPECT_EQ(Game::multiplierOf(Probe::level(*g)), row.multiplier);
    if (row.level >= 0) {
        // The table gives levels to four decimals, and the tolerance is half of the last one.
        EXPECT_NEAR(Probe::level(*g), row.level, 5e-5);
    }
    // All four goals are checked in every row, so one given too early fails as surely as one not
    // given.
    for (const char* goal : {Game::ACHV_SCORE1, Game::ACHV_SCORE2, Game::ACHV_STREAK1, Game::ACHV_STREAK2}) {
        const bool expected = std::find(row.goals.begin(), row.goals.end(), goal) != row.goals.end();
        EXPECT_EQ(user().hasAchievement(goal), expected) << goal;
    }
}

// Most rows come in pairs around a threshold. At multiplier five the score can step over a goal:
// 68 hits make 249 and the 69th makes 254, which must still earn the goal at 250. In the row of
// two runs, 48 hits earn no streak goal because neither run reaches 25.
INSTANTIATE_TEST_SUITE_P(
    Table, YankeeDoodleScoring,
    testing::Values(
        ScoreRow{"TenHitsStayAtOne", {10}, 10, 1, -1, {}},
        ScoreRow{"TheEleventhGivesTwo", {11}, 12, 2, 0.2002, {}},
        ScoreRow{"TheTwentiethGivesThree", {20}, 31, 3, 0.5715, {}},
        ScoreRow{"TheTwentyThirdIsStillThree", {23}, 40, 3, -1, {}},
        ScoreRow{"TheTwentyFourthGivesFour", {24}, 44, 4, 0.6070, {}},
        ScoreRow{"TwentyFiveInARowIsTheFirstStreak", {25}, 48, 4, -1, {"yankeeDoodle_streak1"}},
        ScoreRow{"TheThirtyNinthIsStillFour", {39}, 104, 4, -1, {"yankeeDoodle_streak1"}},
        ScoreRow{"TheFortiethGivesFive", {40}, 109, 5, 0.9685, {"yankeeDoodle_streak1"}},
        ScoreRow{"SixtyEightFallShortOf250", {68}, 249, 5, -1, {"yankeeDoodle_streak1"}},
        ScoreRow{"TheSixtyNinthMakes250", {69}, 254, 5, -1, {"yankeeDoodle_streak1", "yankeeDoodle_score1"}},
        ScoreRow{"SeventyFiveInARowIsTheSecondStreak",
                 {75},
                 284,
                 5,
                 -1,
                 {"yankeeDoodle_streak1", "yankeeDoodle_streak2", "yankeeDoodle_score1"}},
        ScoreRow{"NinetyEightFallShortOf400",
                 {98},
                 399,
                 5,
                 -1,
                 {"yankeeDoodle_streak1", "yankeeDoodle_streak2", "yankeeDoodle_score1"}},
        ScoreRow{
            "TheNinetyNinthMakes400",
            {99},
            404,
            5,
            1,
            {"yankeeDoodle_streak1", "yankeeDoodle_streak2", "yankeeDoodle_score1", "yankeeDoodle_score2"}},
        ScoreRow{"TwentyFourThenAMissIsNoStreak", {24, 24}, 126, 5, -1, {}},
        ScoreRow{"MissesAloneScoreNothing", {0, 0, 0}, 0, 1, 0, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(YankeeDoodleTest, AMissAtAFullMeterLeavesMultiplierFourAndAtAnEmptyOneNothingChanges) {
    auto g = openAlone();
    // The meter is empty at the start, so this miss checks that the level doesn't go below zero.
    Probe::score(*g, false);
    EXPECT_EQ(Probe::level(*g), 0);
    // Sixty hits are more than the meter needs, so the level also has to stop at exactly 1.
    for (int i = 0; i < 60; ++i)
        Probe::score(*g, true);
    ASSERT_DOUBLE_EQ(Probe::level(*g), 1);
    const int points = Probe::points(*g);
    Probe::score(*g, false);
    // The miss takes 0.35 off a full meter, which lands in the range of multiplier four.
    EXPECT_NEAR(Probe::level(*g), 0.65, 1e-9);
    EXPECT_EQ(Game::multiplierOf(Probe::level(*g)), 4);
    EXPECT_EQ(Probe::points(*g), points) << "a miss keeps the points";
    EXPECT_EQ(Probe::streak(*g), 0);
}

TEST_F(YankeeDoodleTest, FiveMissesFillTheMissWeightAndTwentyFiveHitsEmptyItFrameByFrame) {
    auto g = openAlone();
    // Five misses fill the weight; the sixth checks that it stays at its maximum.
    for (int i = 0; i < 6; ++i)
        Probe::score(*g, false);
    EXPECT_EQ(Probe::missWeight(*g), Game::MAX_MISS_WEIGHT);
    const auto& clips = Probe::missClips(*g);
    ASSERT_EQ(clips.size(), 3u) << "the flag and both pairs of eyebrows";
    Probe::facesStep(*g);
    for (const auto& clip : clips)
        EXPECT_EQ(clip->currentFrame(), 2) << "one frame per tick";
    // With the step above this makes eleven, enough to take a clip of up to twelve frames from its
    // first to its last. Steps beyond the end must leave it there.
    for (int i = 0; i < 10; ++i)
        Probe::facesStep(*g);
    for (const auto& clip : clips)
        EXPECT_EQ(clip->currentFrame(), clip->totalFrames()) << "a full weight frowns all the way";
    // The hits change the weight at once but move no face, since the clips turn in facesStep. That
    // is why one step later they are just one frame back from the end.
    for (int i = 0; i < 25; ++i)
        Probe::score(*g, true);
    EXPECT_EQ(Probe::missWeight(*g), 0);
    Probe::facesStep(*g);
    for (const auto& clip : clips)
        EXPECT_EQ(clip->currentFrame(), clip->totalFrames() - 1) << "back one frame per tick";
    for (int i = 0; i < 10; ++i)
        Probe::facesStep(*g);
    for (const auto& clip : clips)
        EXPECT_EQ(clip->currentFrame(), 1);
}

// Taps ------------------------------------------------------------------------------------------------

namespace {

struct TapRow {
    const char* name;
    double tapAt; // song seconds; the note is due at 4
    int lane;     // the lane tapped
    bool hit;
    const char* state; // the marker's state after the tap ("" once freed)
};

class YankeeDoodleTaps : public YankeeDoodleTest, public testing::WithParamInterface<TapRow> {};

} // namespace

TEST_P(YankeeDoodleTaps, ATapIsJudgedByItsDistanceFromTheNearestMarkerOfItsLane) {
    const TapRow& row = GetParam();
    // Note 72 belongs to the red lane, so a row that taps another lane has no marker there to
    // judge.
    useNotes(noteFile({{4, 72}}));
    auto g = openAlone();
    Probe::clockTo(*g, row.tapAt);
    // Even the earliest tap, at 3.5 s, comes after the note is announced at 2.25 s, so the marker
    // has to be in flight in every row.
    ASSERT_EQ(Probe::shown(*g).size(), 1u);
    Probe::tapLane(*g, row.lane);
    EXPECT_EQ(Probe::streak(*g), row.hit ? 1 : 0);
    EXPECT_EQ(Probe::points(*g), row.hit ? 1 : 0);
    EXPECT_EQ(Probe::missWeight(*g), row.hit ? 0 : Game::NOTE_MISS_WEIGHT);
    const auto shown = Probe::shown(*g);
    // A hit frees its marker, which then drops out of the list; the empty text stands for that.
    EXPECT_EQ(shown.empty() ? "" : shown.front().state, std::string(row.state));
    EXPECT_EQ(Probe::missSound(*g).isPlaying(), !row.hit) << "a tapped miss plays the miss sound";
    EXPECT_EQ(Probe::flute(*g).volume(), row.hit ? 1 : 0) << "a miss mutes the flute";
}

// The rows mark out the windows around a note due at 4 s. A distance of 0.19 s is a hit on either
// side, 0.2 and 0.4 s early are errors that mark the marker, and 0.5 s early is a miss that leaves
// it as it was. A tap in another lane misses even at the exact time.
INSTANTIATE_TEST_SUITE_P(Table, YankeeDoodleTaps,
                         testing::Values(TapRow{"OnTimeIsAHit", 4, RED, true, ""},
                                         TapRow{"NineteenHundredthsEarlyIsAHit", 3.81, RED, true, ""},
                                         TapRow{"NineteenHundredthsLateIsAHit", 4.19, RED, true, ""},
                                         TapRow{"TwoTenthsEarlyIsAnError", 3.8, RED, false, "error"},
                                         TapRow{"FourTenthsEarlyIsAnError", 3.6, RED, false, "error"},
                                         TapRow{"FarEarlyIsAPlainMiss", 3.5, RED, false, "normal"},
                                         TapRow{"AnotherLaneIsAPlainMiss", 4, YELLOW, false, "normal"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(YankeeDoodleTest, ANearestMarkerJudgedAlreadyMakesAMissThoughAnotherIsInTheWindow) {
    useNotes(noteFile({{4, 72}, {4.375, 72}}));
    auto g = openAlone();
    // Both notes are already announced here. The second is 0.625 s away, so the tap goes to the
    // first.
    Probe::clockTo(*g, 3.75);
    Probe::tapLane(*g, RED); // 0.25 s early for the first: an error
    ASSERT_EQ(Probe::shown(*g).at(0).state, "error");
    Probe::clockTo(*g, 4.125); // equally near both: the first announced is judged, and it was
    Probe::tapLane(*g, RED);
    const auto shown = Probe::shown(*g);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown.at(1).state, "normal") << "the farther marker is left alone";
    // The first note is now 0.125 s past and the second 0.25 s ahead, so the nearest marker is the
    // one judged before. The tap isn't passed on to the second; it adds another miss to the
    // weight.
    EXPECT_EQ(Probe::missWeight(*g), 2 * Game::NOTE_MISS_WEIGHT);
}

TEST_F(YankeeDoodleTest, ANoteLeftUntappedIsASilentMissAfterItsTime) {
    useNotes(noteFile({{4, 80}, {6, 80}}));
    auto g = openAlone();
    // One hit first gives a streak of 1, so the zero expected below shows that the late miss broke
    // it.
    Probe::score(*g, true);
    // A quarter of a second late is past the hit window, so the game judges the note itself,
    // without a tap.
    Probe::clockTo(*g, 4.25);
    const auto shown = Probe::shown(*g);
    ASSERT_FALSE(shown.empty());
    // The list keeps the order of announcement, so the front is the note due at 4, whether or not
    // the one due at 6 is already shown.
    EXPECT_EQ(shown.front().state, "error");
    EXPECT_EQ(Probe::streak(*g), 0);
    EXPECT_FALSE(Probe::missSound(*g).isPlaying()) << "no miss sound for a late judgement";
    EXPECT_EQ(Probe::piperLabel(*g), Game::MISTAKE_LABEL) << "but the piper stumbles";
    EXPECT_EQ(Probe::flute(*g).volume(), 0);
}

TEST_F(YankeeDoodleTest, PressesInTheUpperHalfChangeNothingAndTheLowerHalfPicksTheLaneByX) {
    useNotes(noteFile({{4, 72}, {5, 77}, {6, 80}}));
    auto g = openAlone();
    // Presses are given in stage coordinates, so the game has to be on the stage before a zone's
    // place can be asked for.
    driver.stage().addChild(g);
    const double half = driver.stage().stageHeight() / 2;
    Probe::clockTo(*g, 4);
    const auto red = Probe::zoneOnStage(*g, RED);
    // One unit above the middle line, at the very moment the note is due: the press must not be
    // judged at all, not even as a miss.
    Probe::pressAt(*g, red.x, half - 1);
    EXPECT_EQ(Probe::shown(*g).front().state, "normal");
    EXPECT_EQ(Probe::missWeight(*g), 0);
    EXPECT_FALSE(Probe::missSound(*g).isPlaying());
    Probe::pressAt(*g, red.x, half);
    EXPECT_EQ(Probe::streak(*g), 1) << "the screen's middle line counts as the lower half";
    for (int lane : {YELLOW, BLUE}) {
        // The lane constants double as numbers here: yellow is 1 and blue is 2, so their notes
        // fall due at 5 and 6 s and the streak grows to 2 and 3.
        Probe::clockTo(*g, 4 + lane);
        const auto at = Probe::zoneOnStage(*g, lane);
        Probe::pressAt(*g, at.x, at.y);
        EXPECT_EQ(Probe::streak(*g), 1 + lane) << lane;
    }
    driver.stage().removeChild(g.get());
}

// The meter, the flute and the fact -------------------------------------------------------------------

TEST_F(YankeeDoodleTest, TheArrowStaysOnTheMeterAtTheDevicesScale) {
    // A device whose logical screen scales the design up by 1.4.
    framework::App::settings().screenDimensions = platform::Rectangle{0, 0, 1590.4, 1075.2};
    // The game is opened after the screen size is set, because it lays out its scene from that
    // size.
    auto g = openAlone();
    driver.stage().addChild(g);
    auto meter = g->getChildByName("meter");
    // At a scale of 1 the meter's own units and the stage's would agree, and a mix-up between them
    // would go unnoticed.
    ASSERT_GT(meter->scaleY(), 1) << "the test device scales the scene up";
    // The bar as drawn, on the stage: the arrow's travel must stay within it.
    const auto bar =
        static_cast<platform::DisplayObjectContainer&>(*meter).getChildAt(0)->getBounds(&driver.stage());
    // The bar was measured on the stage, so the range is multiplied by the meter's scale to
    // compare the two in the same units.
    EXPECT_LT(Probe::meterRange(*g) * meter->scaleY(), bar.height) << "the range is in the meter's own units";
    // The bounds are taken afresh on each call, since the arrow moves between the checks.
    auto arrowCentre = [&] {
        const auto b = Probe::meterArrow(*g).getBounds(&driver.stage());
        return b.y + b.height / 2;
    };
    Probe::arrowStep(*g, 0);
    EXPECT_GE(arrowCentre(), bar.y);
    EXPECT_LE(arrowCentre(), bar.y + bar.height) << "empty: at the bottom of the meter";
    for (int i = 0; i < 60; ++i)
        Probe::score(*g, true);
    // The arrow moves towards its target over time; 600 steps of a sixtieth make ten seconds, long
    // enough for it to settle at the top.
    for (int i = 0; i < 600; ++i)
        Probe::arrowStep(*g, 1.0 / 60);
    EXPECT_NEAR(Probe::arrowY(*g), Game::METER_TOP, 0.01);
    EXPECT_GE(arrowCentre(), bar.y) << "full: at the top of the meter";
    // The arrow's centre must end in the top fifth of the bar; being within the bar alone would
    // also be true of an arrow that hardly moved.
    EXPECT_LT(arrowCentre(), bar.y + bar.height / 5);
    EXPECT_EQ(Probe::shownMultiplier(*g), 5);
    driver.stage().removeChild(g.get());
}

TEST_F(YankeeDoodleTest, TheMutedFluteComesBackAlongACubeOverThreeQuartersOfASecond) {
    auto g = openAlone();
    Probe::score(*g, false);
    // The clock hasn't moved, so no marker is in flight and the tap is a miss, which mutes the
    // flute.
    Probe::tapLane(*g, RED);
    ASSERT_EQ(Probe::flute(*g).volume(), 0);
    Probe::fadeStep(*g, 0.375);
    // Half of the 0.75 s has passed, and 0.5 cubed is 0.125.
    EXPECT_NEAR(Probe::flute(*g).volume(), 0.125, 1e-9);
    // The steps now add up to 0.875 s, more than the fade lasts, so the volume must stop at
    // exactly 1 and not follow the cube beyond it.
    Probe::fadeStep(*g, 0.5);
    EXPECT_DOUBLE_EQ(Probe::flute(*g).volume(), 1);
    EXPECT_EQ(Probe::drum(*g).volume(), 1) << "the drums are never muted";
}

TEST_F(YankeeDoodleTest, OnlyTheFirstRedNoteAnnouncedFromEighteenAndAHalfSecondsCarriesTheBadge) {
    // Announced 1.75 s ahead, these notes appear at 17.25, 18.5, 18.75 and 19.25 s. The first is
    // red but too early, the second is in time but blue, so the third gets the badge and the
    // fourth comes after it.
    useNotes(noteFile({{19, 72}, {20.25, 80}, {20.5, 72}, {21, 72}}));
    auto g = openAlone();
    Probe::runClock(*g, 17, 18.75);
    // The note due at 21 s isn't announced until 19.25 s, so three markers are in flight at this
    // point.
    ASSERT_EQ(Probe::shown(*g).size(), 3u) << "the notes due by 20.5 s";
    Probe::runClock(*g, 18.75, 20.5);
    std::vector<bool> badges;
    for (const auto& m : Probe::shown(*g))
        badges.push_back(m.factoid);
    // By 20.5 s the marker of the 19 s note is gone. The three left are the blue note, the red one
    // with the badge and the later red one.
    EXPECT_EQ(badges, (std::vector<bool>{false, true, false})) << "19 s was announced too early";
    // The clock stands at 20.5 s, exactly when the badge note is due, so this tap hits it and
    // gives the fact.
    Probe::tapLane(*g, RED);
    EXPECT_TRUE(user().hasFact(Game::ID));
}

TEST_F(YankeeDoodleTest, ABadgeMarkerLeftUnhitEndsTheFactsChanceForTheRun) {
    // The first note is announced at 18.75 s and takes the badge. The other two are red and late
    // enough to carry it as well, had it not been used.
    useNotes(noteFile({{20.5, 72}, {24, 72}, {25, 72}}));
    auto g = openAlone();
    Probe::runClock(*g, 18, 25); // the badge note runs off unhit
    for (const auto& m : Probe::shown(*g))
        EXPECT_FALSE(m.factoid);
    // The tap falls right on the note due at 25 s, so the fact is missing for want of a badge and
    // not because of a missed tap.
    Probe::tapLane(*g, RED);
    EXPECT_FALSE(user().hasFact(Game::ID)) << "no later red note carries the fact";
}

TEST_F(YankeeDoodleTest, APlayerWhoHoldsTheFactSeesNoBadge) {
    // The fact is given before the note is announced. The note itself, red and due at 20.5 s, is
    // one that would otherwise carry the badge.
    user().addFact(Game::ID, false);
    useNotes(noteFile({{20.5, 72}}));
    auto g = openAlone();
    Probe::clockTo(*g, 20.5);
    ASSERT_EQ(Probe::shown(*g).size(), 1u);
    EXPECT_FALSE(Probe::shown(*g).front().factoid);
}

TEST_F(YankeeDoodleTest, AnEmptyPoolSkipsTheNoteWithOneLogLine) {
    std::vector<std::pair<double, int>> dense;
    // Eleven notes an eighth of a second apart run from 4 to 5.25 s. The last is announced at 3.5
    // s, so by 4 s all of them have asked for a marker while the first still holds its own.
    for (int i = 0; i < POOL + 1; ++i)
        dense.push_back({4 + i * 0.125, 80});
    useNotes(noteFile(dense));
    auto g = openAlone();
    Probe::clockTo(*g, 4);
    EXPECT_EQ(Probe::shown(*g).size(), static_cast<std::size_t>(POOL));
    // One line, not one per frame: the eleventh note is dropped for good and not tried again.
    EXPECT_EQ(log.count("[YankeeDoodleChallenge] no free marker in beatUI/blueNotes; note 80 skipped"), 1u);
}
