// Scripted players through the real host and overlays: the whole song hit, never touched, taps where
// they count for nothing or for misses; a pause mid-song; leaving mid-song; an outro or a flute track
// that cannot play.

#include "YankeeDoodleTestSupport.h"

#include "game/user/User.h"
#include "game/user/UserEvent.h"
#include "players/Players.h"

#include <initializer_list>

using namespace yankee_doodle_test;
using game::ScreenID;
using game::Voriri;

namespace {

game::User& user() {
    return *framework::App::user();
}

// The counts come back in a fixed order (down, up, move, frame), so two snapshots compare with a
// plain == and a difference in one slot points to the event type that gained or lost a listener.
std::vector<std::size_t> stageListeners(const platform::Stage& stage) {
    std::vector<std::size_t> counts;
    for (const char* type : {platform::MouseEvent::MOUSE_DOWN, platform::MouseEvent::MOUSE_UP,
                             platform::MouseEvent::MOUSE_MOVE, platform::Event::ENTER_FRAME})
        counts.push_back(stage.listenerCount(type));
    return counts;
}

} // namespace

TEST_F(YankeeDoodleTest, APlayerWhoHitsEveryNoteEarnsEveryGoalInOrderAndFindsTheFactOnTheBadgeNote) {
    playGame();
    std::vector<std::pair<std::string, int>> granted; // goal, points when granted
    // The score is read inside the callback, at the moment of the grant, because it moves on
    // afterwards. Each pair therefore fixes both the order of the goals and which side of the
    // points update the grant falls on.
    const auto listener =
        user().addEventListener(game::UserEvent::ACHIEVEMENT_ADDED, [&](platform::Event& e) {
            granted.emplace_back(static_cast<game::UserEvent&>(e).data.get("achievementID").toString(),
                                 Probe::points(current()));
        });
    const int taps = playWith(players::Players::PASS, 3600);
    // The listener captures the local vector by reference, so it is removed as soon as play ends
    // and before the first ASSERT, which could return early and leave the user holding a callback
    // into a dead stack frame.
    user().removeEventListener(game::UserEvent::ACHIEVEMENT_ADDED, listener);
    EXPECT_EQ(taps, 104) << "one tap per note of the song";
    EXPECT_TRUE(log.contains("NEW FACT FOUND!: yankeeDoodle")) << "found in play, on the badge note";
    // A streak goal comes on its hit before the hit's points; a points goal after them.
    EXPECT_EQ(granted, (std::vector<std::pair<std::string, int>>{{Game::ACHV_STREAK1, 44},
                                                                 {Game::ACHV_SCORE1, 254},
                                                                 {Game::ACHV_STREAK2, 279},
                                                                 {Game::ACHV_SCORE2, 404}}));
    ASSERT_TRUE(atResult());
    const auto& result = Voriri::challengeResult();
    ASSERT_TRUE(result);
    // The last goal was granted at 404, so the remaining 25 points come from hits after it; the
    // result has to include those and not stop at the last goal.
    EXPECT_EQ(result->score, 429);
    EXPECT_EQ(result->unit, "Points");
    EXPECT_TRUE(result->passed);
    EXPECT_FALSE(result->timeScore);
    EXPECT_NE(lastEnd().find("found_fact: true"), std::string::npos) << lastEnd();
    EXPECT_NE(lastEnd().find("new_achievements: 4"), std::string::npos) << lastEnd();
    EXPECT_FALSE(log.contains("no free marker"));
}

TEST_F(YankeeDoodleTest, APlayerWhoNeverTapsPassesWithNoPointsWhenTheOutroEnds) {
    playGame();
    auto& outro = Probe::outro(current());
    auto never = player(players::Players::FAIL);
    // Play stops at the change of phase instead of at the result, so the checks below see the
    // state in between: song over, outro sounding, challenge still PLAYING. Only runToResult then
    // carries the run to its end.
    ASSERT_TRUE(playUntil(
        *never, [&] { return Probe::phase(current()) == Game::Phase::Outro; }, 2400));
    EXPECT_EQ(pointer.presses(), 0);
    EXPECT_TRUE(outro.isPlaying());
    EXPECT_EQ(Voriri::state(), game::ChallengeState::PLAYING) << "the run waits for the outro";
    ASSERT_TRUE(runToResult(400));
    const auto& result = Voriri::challengeResult();
    ASSERT_TRUE(result);
    EXPECT_EQ(result->score, 0);
    EXPECT_TRUE(result->passed) << "the march has no failing";
    for (const char* goal : {Game::ACHV_SCORE1, Game::ACHV_SCORE2, Game::ACHV_STREAK1, Game::ACHV_STREAK2})
        EXPECT_FALSE(user().hasAchievement(goal)) << goal;
    EXPECT_NE(lastEnd().find("new_achievements: 0"), std::string::npos) << lastEnd();
    EXPECT_FALSE(log.contains("NEW FACT FOUND!"));
}

TEST_F(YankeeDoodleTest, APlayerWhoTapsOnlyTheBadgeMarkerFindsTheFactInPlay) {
    playGame();
    // Exactly one tap in the whole song, so the single point below can come from the badge note
    // alone, and every other note passes untouched without taking points away.
    EXPECT_EQ(playWith(players::Players::FACT, 3600), 1);
    EXPECT_TRUE(log.contains("NEW FACT FOUND!: yankeeDoodle"));
    ASSERT_TRUE(Voriri::challengeResult());
    EXPECT_EQ(Voriri::challengeResult()->score, 1) << "one hit on an empty meter";
    EXPECT_NE(lastEnd().find("found_fact: true"), std::string::npos) << lastEnd();
}

TEST_F(YankeeDoodleTest, HitsDuringTheOutroCountInTheResult) {
    // The last note (the one that stops last) is due at 2 s; a shorter note of another channel at
    // 2.125 s is still on screen when the outro begins.
    const std::string csv =
        "0, 0, Header, 1, 3, 1024\n1, 0, Start_track\n1, 0, Tempo, 1000000\n1, 0, End_track\n"
        "2, 0, Start_track\n2, 2048, Note_on_c, 0, 72, 100\n2, 4096, Note_off_c, 0, 72, 0\n"
        "2, 2176, Note_on_c, 1, 80, 100\n2, 2240, Note_off_c, 1, 80, 0\n2, 0, End_track\n";
    // The tempo is 1000000 microseconds per quarter note at 1024 pulses per quarter, so a pulse is
    // 1/1024 s: 2048 is 2 s and 2176 is 2.125 s. The first note is held to pulse 4096 (4 s), past
    // the second's end at 2240, which makes it the one that stops last although it starts first.
    useNotes(csv);
    playGame();
    ASSERT_TRUE(driver.stepUntil([&] { return Probe::phase(current()) == Game::Phase::Outro; }, 600));
    // Both markers must still be up here; without the second one the blue tap would have nothing
    // to hit and the point below would prove nothing.
    ASSERT_EQ(Probe::shown(current()).size(), 2u);
    const auto blue = Probe::zoneOnStage(current(), BLUE);
    driver.tapAt(blue.x, blue.y);
    EXPECT_EQ(Probe::points(current()), 1);
    ASSERT_TRUE(runToResult(400));
    ASSERT_TRUE(Voriri::challengeResult());
    EXPECT_EQ(Voriri::challengeResult()->score, 1);
}

TEST_F(YankeeDoodleTest, UpperHalfTapsChangeNothingAndLeadInTapsAreMisses) {
    playGame();
    auto& g = current();
    const auto red = Probe::zoneOnStage(g, RED);
    const double upper = driver.stage().stageHeight() * 0.25;
    // Same x as the red zone and only the height differs, so the contrast with the tap at red.y
    // further down shows that the height alone decides whether a tap is judged.
    driver.tapAt(red.x, upper);
    EXPECT_EQ(Probe::missWeight(g), 0);
    EXPECT_FALSE(Probe::missSound(g).isPlaying());
    ASSERT_LT(Probe::clock(g).currentTime(), 0) << "still in the lead-in";
    driver.tapAt(red.x, red.y);
    EXPECT_EQ(Probe::missWeight(g), Game::NOTE_MISS_WEIGHT);
    EXPECT_TRUE(Probe::missSound(g).isPlaying());
    EXPECT_LT(Probe::flute(g).volume(), 0.01) << "muted, a frame into its fade";
    // Once a marker sits on its zone, an upper-half tap over it leaves it alone.
    ASSERT_TRUE(driver.stepUntil(
        [&] {
            const auto shown = Probe::shown(g);
            return !shown.empty() && shown.front().frame == shown.front().zone;
        },
        600));
    const int lane = Probe::shown(g).front().lane;
    driver.tapAt(Probe::zoneOnStage(g, lane).x, upper);
    EXPECT_EQ(Probe::shown(g).front().state, "normal");
    EXPECT_EQ(Probe::streak(g), 0);
}

TEST_F(YankeeDoodleTest, APauseHoldsTheClockAndTracksWhileTheSceneryScrollsAndPlayResumesWhereItStopped) {
    playGame();
    auto& g = current();
    auto& flute = Probe::flute(g);
    auto& drum = Probe::drum(g);
    EXPECT_TRUE(flute.isPlaying() && drum.isPlaying()) << "the first resume starts both tracks";
    // Frames run at 60 a second, as the 30 steps for 500 ms below show, so this is ten seconds of
    // song: far enough in that a restart from zero could not pass for a resume.
    driver.step(600);
    ASSERT_TRUE(driver.tapOn(*host()->pauseButton()->view));
    ASSERT_TRUE(driver.stepUntil([&] { return overlayID() == ScreenID::PAUSE; }, 30));
    // The readings are taken once the overlay is up, not at the tap, because the pause may take
    // some frames to arrive. From here the comparisons can be exact: 120 frames, two seconds, must
    // not move the flute or the clock at all.
    const double held = flute.position();
    const double clock = Probe::clock(g).currentTime();
    const double ground = Probe::tileX(g);
    driver.step(120);
    EXPECT_EQ(flute.position(), held);
    EXPECT_TRUE(flute.paused() && drum.paused());
    EXPECT_EQ(Probe::clock(g).currentTime(), clock);
    EXPECT_NE(Probe::tileX(g), ground) << "the scenery scrolls on under the pause";

    press(game::PlaceholderPause::RESUME);
    // Closing the overlay does not resume at once; the host stays paused through the countdown, so
    // the positions are compared only after paused() turns false. The 100 ms tolerance covers
    // about six frames of play.
    ASSERT_TRUE(driver.stepUntil([&] { return !host()->paused(); }, 400)) << "behind the countdown";
    EXPECT_NEAR(flute.position(), held, 100) << "the flute goes on where it stopped";
    EXPECT_NEAR(drum.position(), held, 100);
    driver.step(30);
    EXPECT_NEAR(flute.position(), held + 500, 100);
    EXPECT_GT(Probe::clock(g).currentTime(), clock);
}

TEST_F(YankeeDoodleTest, LeavingMidSongLeavesNothingRegistered) {
    // The baseline is taken before the game starts, so it holds only listeners that belong to
    // others and must match again after leaving.
    const auto before = stageListeners(driver.stage());
    playGame();
    driver.step(900);
    // A weak pointer, because a shared one kept here would itself hold the game alive and
    // expired() could never become true.
    std::weak_ptr<Game> game = running();
    ASSERT_FALSE(Probe::shown(*running()).empty()) << "markers are on their way";
    framework::App::state().callScreen(ScreenID::ERA_SELECT);
    driver.step(5);
    EXPECT_TRUE(game.expired()) << "nothing holds the game once it is left";
    EXPECT_EQ(stageListeners(driver.stage()), before);
    // No expectation follows: a tap and a second of frames after the game is gone must simply run
    // through without reaching a destroyed object.
    driver.tapAt(640, 700);
    driver.step(60);
}

TEST_F(YankeeDoodleTest, AnOutroThatCannotPlayStillEndsTheRun) {
    // Two notes, at 1 s and 2 s, keep the song short, and the swap comes before playGame so that
    // the game loads these files.
    swapFiles({{OUTRO_PATH, "not a sound"}, {NOTE_PATH, noteFile({{1, 72}, {2, 77}})}});
    playGame();
    EXPECT_EQ(playWith(players::Players::PASS, 600), 2);
    ASSERT_TRUE(atResult());
    EXPECT_TRUE(log.contains("[YankeeDoodleChallenge] the outro cannot play: the run ends now"));
    ASSERT_TRUE(Voriri::challengeResult());
    EXPECT_EQ(Voriri::challengeResult()->score, 2);
    EXPECT_TRUE(Voriri::challengeResult()->passed);
}

TEST_F(YankeeDoodleTest, AFluteWithNoUsableLengthLetsTheClockCountElapsedTimeSoTheRunStillEnds) {
    swapFiles({{FLUTE_PATH, "not a sound"}, {NOTE_PATH, noteFile({{1, 72}, {2, 80}})}});
    playGame();
    EXPECT_TRUE(log.contains("[YankeeDoodleChallenge] the flute track cannot carry the note clock"));
    // With no flute position to follow, both notes can come due only if the clock advances by
    // itself; two taps and a score of 2 show that it did.
    EXPECT_EQ(playWith(players::Players::PASS, 900), 2);
    ASSERT_TRUE(atResult());
    ASSERT_TRUE(Voriri::challengeResult());
    EXPECT_EQ(Voriri::challengeResult()->score, 2);
}

TEST_F(YankeeDoodleTest, AResumeNeverRestartsAFinishedTrack) {
    // A flute track that ends before the song does, so it has finished while the run goes on.
    const std::string shortSound = readWholeFile(appFolder() / "assets/audio/challenges/Drummer_Miss.mp3");
    swapFiles({{FLUTE_PATH, shortSound}, {NOTE_PATH, noteFile({{1, 72}, {3, 80}})}});
    playGame();
    auto& flute = Probe::flute(current());
    // The flute has to finish within two seconds, ahead of the note at 3 s, so the pause below
    // falls in a run that is still going with one track already over.
    ASSERT_TRUE(driver.stepUntil([&] { return !flute.isPlaying(); }, 120));
    ASSERT_TRUE(driver.tapOn(*host()->pauseButton()->view));
    ASSERT_TRUE(driver.stepUntil([&] { return overlayID() == ScreenID::PAUSE; }, 30));
    press(game::PlaceholderPause::RESUME);
    ASSERT_TRUE(driver.stepUntil([&] { return !host()->paused(); }, 400));
    EXPECT_FALSE(flute.isPlaying()) << "the finished flute stays silent";
    // The drum is the control: it shows that the resume did reach the tracks, so the flute's
    // silence is not just a resume that never happened.
    EXPECT_TRUE(Probe::drum(current()).isPlaying());
    ASSERT_TRUE(runToResult(900));
    EXPECT_TRUE(Voriri::challengeResult()->passed);
}

TEST_F(YankeeDoodleTest, NoteDataWithoutNotesEndsTheRunWithTheFlute) {
    const std::string shortSound = readWholeFile(appFolder() / "assets/audio/challenges/Drummer_Miss.mp3");
    // An empty list still yields a well-formed file with header, tempo and track ends. No last
    // note exists to lead into the end, so the short flute also keeps the wait within the 600
    // frames below.
    swapFiles({{FLUTE_PATH, shortSound}, {NOTE_PATH, noteFile({})}});
    playGame();
    EXPECT_TRUE(log.contains("[YankeeDoodleChallenge] the note data holds no notes"));
    ASSERT_TRUE(runToResult(600));
    ASSERT_TRUE(Voriri::challengeResult());
    EXPECT_EQ(Voriri::challengeResult()->score, 0);
    EXPECT_TRUE(Voriri::challengeResult()->passed);
}
