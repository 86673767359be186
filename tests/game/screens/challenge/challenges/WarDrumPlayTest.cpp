// The library's players through the real host: the whole song hit, never touched, only the fact
// marker hit; a pause in the middle; note files denser than the marker pool or partly unreadable; art
// that lacks a part.

#include "WarDrumTestSupport.h"

#include "game/user/User.h"

#include <fstream>
#include <iterator>

using namespace war_drum_test;
using game::ScreenID;
using game::Voriri;
using game::WarDrumChallenge;

namespace {

game::User& user() {
    return *framework::App::user();
}

// The search stops at the first goal the user lacks, so a false result doesn't say which one it
// was. An empty list gives true.
bool holdsAll(std::initializer_list<const char*> goals) {
    for (const char* goal : goals)
        if (!user().hasAchievement(goal))
            return false;
    return true;
}

} // namespace

// At one point a hit the 83 notes would make 83, so a score of 324 also shows the multiplier
// climbing during the run. The log lines and the end record are checked beside the user's data
// because they are written separately from it.
TEST_F(WarDrumTest, APlayerWhoHitsEveryNoteEarnsEveryGoalAndFindsTheFact) {
    playGame();
    const int taps = playWith(players::Players::PASS);
    EXPECT_EQ(taps, 83) << "one tap per note of the song";
    ASSERT_EQ(overlayID(), ScreenID::FACT_DETAILS);

    const auto& result = Voriri::challengeResult();
    ASSERT_TRUE(result);
    EXPECT_EQ(result->score, 324);
    EXPECT_EQ(result->unit, "Points");
    EXPECT_TRUE(result->passed);
    EXPECT_TRUE(holdsAll({WarDrumChallenge::ACHV_SCORE1, WarDrumChallenge::ACHV_SCORE2,
                          WarDrumChallenge::ACHV_SCORE3, WarDrumChallenge::ACHV_STREAK1}));
    EXPECT_TRUE(user().hasFact(WarDrumChallenge::ID));
    EXPECT_TRUE(log.contains("NEW FACT FOUND!: warDrum"));
    EXPECT_TRUE(log.contains("NEW ACHIEVEMENT!: warDrum_streak1"));
    EXPECT_NE(lastEnd().find("found_fact: true"), std::string::npos) << lastEnd();
    EXPECT_NE(lastEnd().find("new_achievements: 4"), std::string::npos) << lastEnd();
    EXPECT_FALSE(log.contains("no free marker")) << "the art's pools hold the song's densest stretch";
}

TEST_F(WarDrumTest, APlayerWhoNeverTapsPassesWithNoPointsAndTheRunClosesTwoSecondsAfterTheEnd) {
    playGame();
    auto never = players::Players::make(WarDrumChallenge::ID, players::Players::FAIL);
    // Both hold frame numbers, with -1 for a state not seen yet.
    int passingAt = -1, closingAt = -1;
    // The cap of 3000 frames, 50 seconds at 60 frames a second, keeps a run that never closes from
    // hanging the test.
    for (int frame = 0; frame < 3000 && closingAt < 0; ++frame) {
        playFrame(*never);
        // The guard keeps the first frame of PASSING; without it each later frame in that state
        // would overwrite the number and shrink the measured gap.
        if (passingAt < 0 && Voriri::state() == game::ChallengeState::PASSING)
            passingAt = frame;
        if (Voriri::state() == game::ChallengeState::CLOSING)
            closingAt = frame;
    }
    ASSERT_GE(passingAt, 0);
    // Two seconds are 120 frames at 60 a second, give or take one for the frame on which the state
    // is sampled. If closing was never seen, closingAt is still -1 and the difference falls far
    // short.
    EXPECT_NEAR(closingAt - passingAt, 120, 1);
    ASSERT_TRUE(runToResult());

    const auto& result = Voriri::challengeResult();
    ASSERT_TRUE(result);
    EXPECT_EQ(result->score, 0);
    EXPECT_TRUE(result->passed) << "the drum has no failing";
    EXPECT_FALSE(user().hasAchievement(WarDrumChallenge::ACHV_SCORE1));
    EXPECT_FALSE(user().hasAchievement(WarDrumChallenge::ACHV_STREAK1));
    // This line is logged for a fact found in play. That is why it must be missing here although
    // the user holds the fact at the end of the test.
    EXPECT_FALSE(log.contains("NEW FACT FOUND!"));
    EXPECT_NE(lastEnd().find("found_fact: false"), std::string::npos) << lastEnd();
    // The run's fact is recorded at the end all the same, and its card shows.
    EXPECT_EQ(overlayID(), ScreenID::FACT_DETAILS);
    EXPECT_TRUE(user().hasFact(WarDrumChallenge::ID));
}

TEST_F(WarDrumTest, APlayerWhoHitsOnlyTheFactMarkerFindsTheFactInPlay) {
    playGame();
    const int taps = playWith(players::Players::FACT);
    EXPECT_EQ(taps, 1);
    // The fact has to come from the single tap, so the in-play log line is required before the
    // score is looked at.
    ASSERT_TRUE(log.contains("NEW FACT FOUND!: warDrum"));
    ASSERT_TRUE(Voriri::challengeResult());
    EXPECT_EQ(Voriri::challengeResult()->score, 1) << "one hit on an empty meter";
    EXPECT_NE(lastEnd().find("found_fact: true"), std::string::npos) << lastEnd();
    EXPECT_FALSE(user().hasAchievement(WarDrumChallenge::ACHV_SCORE1));
}

TEST_F(WarDrumTest, PauseAndResumeKeepTheDrumTracksPosition) {
    // The file has to be swapped before playGame, since the game reads its notes while loading.
    // Six seconds of notes leave enough song to pause in.
    useNotes(noteFile({{1, 36}, {2, 42}, {3, 36}, {4, 42}, {5, 36}, {6, 42}}));
    playGame();
    auto& drumTrack = Probe::drum(current());
    EXPECT_TRUE(drumTrack.isPlaying());
    // 150 frames are 2.5 seconds, so the track should stand near 2500 ms; the check against 2000
    // leaves room for a late start.
    driver.step(150);
    const double before = drumTrack.position();
    EXPECT_GT(before, 2000);

    ASSERT_TRUE(driver.tapOn(*host()->pauseButton()->view));
    ASSERT_TRUE(driver.stepUntil([&] { return overlayID() == ScreenID::PAUSE; }, 30));
    // The position is read once the pause overlay is up, because the track may still move between
    // the tap and the pause. The tolerance of 200 ms covers that gap.
    const double held = drumTrack.position();
    EXPECT_NEAR(held, before, 200);
    driver.step(120);
    EXPECT_EQ(drumTrack.position(), held) << "paused, the drums hold still";
    EXPECT_TRUE(drumTrack.paused());
    // The track counts milliseconds and starts three seconds ahead of the song, so the note clock
    // is the position in seconds less three. A track held at 2500 ms gives -0.5, half a second
    // before the song begins.
    EXPECT_DOUBLE_EQ(Probe::clock(current()).currentTime(), held / 1000 - 3);

    press(game::PlaceholderPause::RESUME);
    // Resuming isn't immediate: the host stays paused during the countdown, so the test waits up
    // to 400 frames for it to end.
    ASSERT_TRUE(driver.stepUntil([&] { return !host()->paused(); }, 400)) << "behind the countdown";
    EXPECT_FALSE(drumTrack.paused());
    EXPECT_NEAR(drumTrack.position(), held, 100) << "the drums go on from where they stopped";
    driver.step(30);
    // Thirty frames are half a second, hence 500 ms on top of the held position.
    EXPECT_NEAR(drumTrack.position(), held + 500, 100);

    ASSERT_TRUE(runToResult(900));
    ASSERT_TRUE(Voriri::challengeResult());
    EXPECT_TRUE(Voriri::challengeResult()->passed);
}

TEST_F(WarDrumTest, ASongDenserThanTheMarkerPoolSkipsTheNotesItCannotShow) {
    // Twelve low notes within one and a half seconds: the low lane's eight markers cannot show them all.
    std::vector<std::pair<double, int>> dense;
    // The notes fall at 1, 1.125 and so on up to 2.375 seconds. An eighth of a second is 128
    // pulses of the note file, so no start time is rounded.
    for (int i = 0; i < 12; ++i)
        dense.push_back({1 + i * 0.125, 36});
    // This note of another number comes after the crowd and shows that play goes on once notes
    // have been skipped.
    dense.push_back({4, 42});
    useNotes(noteFile(dense));
    playGame();
    const int taps = playWith(players::Players::PASS, 900);
    // Twelve notes less eight markers leave four skipped, each with its own log line. The eight
    // shown and the late one make the nine taps, and at one point each the score of nine.
    EXPECT_EQ(log.count("[WarDrumChallenge] no free marker in beatUI/lowBeats; note 36 skipped"), 4u);
    EXPECT_EQ(taps, 9);
    ASSERT_TRUE(Voriri::challengeResult()) << "the run still ends after its last note";
    EXPECT_TRUE(Voriri::challengeResult()->passed);
    EXPECT_EQ(Voriri::challengeResult()->score, 9);
}

TEST_F(WarDrumTest, ANoteFileWithUnreadableRecordsPlaysTheNotesItCanRead) {
    // The records fail in different ways: too few fields, no commas, a note-off without its
    // note-on, empty fields, letters in place of numbers, and a cut-off header in mid-track.
    const std::string broken = "2, 100, Note_on_c\n"
                               "not a record at all\n"
                               "2, 200, Note_off_c, 9, 77, 0\n"
                               ", , , , ,\n"
                               "2, x, Note_on_c, y, z, w\n"
                               "0, 0, Header, 1\n";
    // noteFile writes the extra text ahead of the notes, so a reader that gave up at the first bad
    // record would find neither note and the tap count would be 0.
    useNotes(noteFile({{1, 36}, {2, 42}}, broken));
    playGame();
    const int taps = playWith(players::Players::PASS, 900);
    EXPECT_EQ(taps, 2);
    ASSERT_TRUE(Voriri::challengeResult());
    EXPECT_EQ(Voriri::challengeResult()->score, 2);
    EXPECT_TRUE(Voriri::challengeResult()->passed);
}

TEST_F(WarDrumTest, ArtWithoutItsMeterEndsTheRunWithNoPoints) {
    std::ifstream in(appFolder() / ART_PATH, std::ios::binary);
    std::string art((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string meter = "\"name\": \"meter\"";
    // Without this check a changed spelling in the art would make find return npos, and replace
    // would throw instead of the test failing with a clear cause.
    ASSERT_NE(art.find(meter), std::string::npos);
    art.replace(art.find(meter), meter.size(), "\"name\": \"gauge\"");
    swapFiles({{ART_PATH, art}});

    // The game is opened without starting play, so the missing part must already be logged before
    // PLAY is pressed.
    openGame();
    EXPECT_TRUE(log.contains("[WarDrumChallenge] missing 'meter'"));
    press(game::PlaceholderGamePanel::PLAY);
    ASSERT_TRUE(runToResult(400)) << testing::PrintToString(log.lines());
    ASSERT_TRUE(Voriri::challengeResult());
    EXPECT_EQ(Voriri::challengeResult()->score, 0);
    // A run without its meter doesn't pass, unlike an untouched run with whole art, which passes
    // with the same score of 0.
    EXPECT_FALSE(Voriri::challengeResult()->passed);
}

TEST_F(WarDrumTest, ADrumTrackShorterThanTheSongLetsTheClockCountFramesSoTheRunStillEnds) {
    // The short miss sound takes the place of the drum track, giving a real, playable file that
    // ends before the notes do.
    std::ifstream in(appFolder() / "assets/audio/challenges/WarDrum_Miss.mp3", std::ios::binary);
    const std::string shortTrack((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Both files go into one call because swapFiles builds a new folder from just the map it is
    // given; a second call would replace the first one's swaps.
    swapFiles({{"assets/audio/challenges/WarDrum_Drums.mp3", shortTrack},
               {NOTE_PATH, noteFile({{1, 36}, {2, 42}})}});
    playGame();
    EXPECT_TRUE(log.contains("[WarDrumChallenge] the drum track ends before the last note"));
    // A clock that went on following the ended track would stop short of the later note. Two taps
    // show that it reached both.
    const int taps = playWith(players::Players::PASS, 900);
    EXPECT_EQ(taps, 2);
    ASSERT_TRUE(Voriri::challengeResult());
    EXPECT_EQ(Voriri::challengeResult()->score, 2);
}
