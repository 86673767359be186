/*
 * Checks that the built art and sound files hold the pieces the era-select screen looks up by
 * name. Each contract lists clip paths with the labels, texts or frame counts they need, and
 * checkFile() returns what an art file lacks, so an empty result is a pass. Era and challenge
 * names come from the game's own lists, which means a new entry there fails here until its art
 * exists.
 */
#include "platform/art/ArtContract.h"

#include "game/screens/challenge/ChallengeID.h"
#include "game/screens/challenge/challenges/Challenges.h"
#include "game/screens/era/Eras.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;
using platform::ArtContract;
using testing::IsEmpty;

const fs::path APP = fs::path(QUORVALE_GENERATED_DIR) / "app";
// The two labels asked of every button clip below.
const char* const BUTTON[] = {"tap", "tap_end"};

std::vector<std::string> eraIDs() {
    std::vector<std::string> ids;
    for (const auto& era : game::Eras::ERA_LIST())
        ids.push_back(era.id());
    return ids;
}

std::vector<std::string> challengeIDs() {
    return {game::Challenges::CHALLENGE_LIST.begin(), game::Challenges::CHALLENGE_LIST.end()};
}

// What the era-select screen, its landscape and its panels read from the landscape art.
ArtContract environmentContract() {
    ArtContract c;
    for (const char* name : {"sky", "ground", "mountains", "clouds0", "clouds1", "midground", "fg"})
        c.clip(name);
    for (int i = 0; i < 6; ++i)
        c.clip("fg/page" + std::to_string(i));
    for (const char* name : {"menuButton", "arrowL", "arrowR"})
        c.labels(name, {BUTTON[0], BUTTON[1]}, true);
    c.text("dykTab/countText").text("achievementsTab/countText");
    c.clip("challengesUI/starEmpty").clip("challengesUI/starFull");
    c.minFrames("finalScreen", 2).minFrames("finalScreen/confetti", 2).minFrames("finalScreen/inner", 2);
    // The thumbs clip picks its picture by challenge and the badges by era, so each of the five
    // thumbnails needs a label for every id in the matching list.
    for (int t = 0; t < 5; ++t) {
        const std::string thumb = "challenges/thumb" + std::to_string(t);
        c.labels(thumb + "/thumbs", challengeIDs())
            .labels(thumb + "/infoBadge", eraIDs())
            .labels(thumb + "/infoBadge/collected", eraIDs())
            .clip(thumb + "/mastered");
    }
    // Panels are numbered from 0, and each must carry the same set of pieces, so a piece added to
    // one has to be added to all six.
    for (int i = 0; i < 6; ++i) {
        const std::string p = "panel" + std::to_string(i) + "/";
        c.clip(p + "content").clip(p + "panel").child(p + "characters");
        c.minFrames(p + "title", 6).minFrames(p + "details/year", 6);
        c.minFrames(p + "details/facts/factSymbols", 6);
        for (const char* counts : {"details/facts/", "details/achievements/"})
            c.text(p + counts + "countText").text(p + counts + "totalText");
        c.minFrames(p + "details/tap", 2).minFrames(p + "details/intro", 2);
        // Frame 1 shows the needed counts, frame 2 starts the break, which runs on to the last frame.
        c.minFrames(p + "locked", 3).text(p + "locked/starCountText").text(p + "locked/dykCountText");
        // The close button plays in past the frame it rewinds from.
        c.minFrames(p + "close", 13).labels(p + "close/close", {BUTTON[0], BUTTON[1]}, true);
    }
    return c;
}

TEST(EraSelectArt, TheLandscapePackageHoldsEveryPieceTheScreenReads) {
    // Both resolutions are separate files and can drift apart, so each is checked and named in the
    // failure.
    for (const char* definition : {"sd", "hd"})
        EXPECT_THAT(environmentContract().checkFile(APP / "assets" / definition /
                                                    "screens/EraSelect_Environment.art"),
                    IsEmpty())
            << definition;
}

TEST(EraSelectArt, EveryEraHasACharacterThatEntersAndBlinks) {
    ArtContract c;
    // Each era id must itself be the name of a clip in the character package.
    for (const auto& era : eraIDs())
        c.labels(era, {"blink"}).minFrames(era, 3);
    EXPECT_THAT(c.checkFile(APP / "assets/sd/screens/EraSelect_Characters.art"), IsEmpty());
}

TEST(EraSelectArt, EachEraThemeIsALoopOnItsSecondFrameAndTheSoundsExist) {
    ArtContract loop;
    loop.minFrames("", 3);
    // Written out by hand, unlike the era ids above, so a new theme has to be added here to be
    // checked.
    for (const char* theme : {"EarlyAmerica", "Colonies", "Revolutionary", "Frontier", "GoldRush", "F4A"})
        EXPECT_THAT(loop.checkFile(APP / "assets/audio/music" / (std::string(theme) + ".art")), IsEmpty())
            << theme;
    // Sounds are checked for presence only, and a missing one does not stop the loop, so one run
    // reports them all.
    for (const char* sound : {"ui/EraSelect_Transition.mp3", "ui/EraSelect_ModeChallenge.mp3",
                              "ui/EraSelect_ModeDetails.mp3", "ui/EraSelect_Locked.mp3", "ui/EraUnlock.mp3",
                              "music/ThemeFreedomForAll_Unlock.mp3", "ui/EraUnlock_Confetti.mp3"})
        EXPECT_TRUE(fs::exists(APP / "assets/audio" / sound)) << sound;
}

} // namespace
