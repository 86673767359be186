/*
 * Checks that the generated placeholder art and sounds hold the pieces the game's screens ask for,
 * without starting a screen. Three functions each build a contract, a list of clip paths with the
 * labels, frame counts and text fields wanted there. The parameterised test builds the contract
 * for its package and checks it against the package's file in the sd and the hd folder. The sound
 * test only looks for files on disk. It shares the challenge names with the fact card contract, so
 * a changed name there affects both.
 */
#include "platform/art/ArtContract.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

using platform::ArtContract;
using testing::IsEmpty;

namespace {

// These names are frame labels in the art, so their spelling must match it exactly. The game
// panel's contract also derives further labels from them.
const std::vector<std::string> ERAS = {"earlyamerica", "colonies", "revolution",
                                       "frontier",     "goldrush", "f4a"};
// Used twice: as written for the labels of the thumbnails, and in lower case for the narration
// file names.
const std::vector<std::string> CHALLENGES = {
    "bowAndArrow",  "grindCorn",    "startFire",     "tomahawkThrow", "warDrum",       "mayflower",
    "plantCorn",    "colonizeLand", "flyKite",       "blacksmith",    "teaParty",      "haskwyn",
    "yankeeDoodle", "sawLog",       "cattleWrangle", "handCar",       "bearWrestling", "ponyExpress",
    "digger",       "telegraph",    "goldenSpike",   "panForGold"};
const std::vector<std::string> TAP = {"tap", "tap_end"};

// What the game panel reads from "screens/GamePanel".
ArtContract gamePanelContract() {
    ArtContract c;
    // The fact button needs two labels for each era, a plain one and a collected one, for example
    // "goldrush" and "goldrush_collected". Six eras make twelve labels.
    std::vector<std::string> factLabels = ERAS;
    for (const auto& era : ERAS)
        factLabels.push_back(era + "_collected");
    c.clip("panel")
        .labels("panel/headerLabel", {"achievements", "instructions", "scoreboard", "failed"})
        .clip("panel/content")
        .labels("panel/factButton", TAP, true)
        .labels("panel/factButton/top", factLabels)
        .labels("panel/factCollect", {"symbol", "done"}, true)
        .labels("panel/factCollect/icon", ERAS)
        .labels("panel/factCollect/spirit", ERAS)
        .clip("panel/redbanner")
        .minFrames("contentToggle", 2)
        .labels("contentToggle/toggle", TAP, true)
        .minFrames("contentToggle/toggle/top", 2)
        .text("instructions/titleText")
        .text("instructions/descriptionText")
        .minFrames("scoreboard/failed", 2)
        .minFrames("scoreboard/highScore", 2);
    // A challenge has at most four goals; the star row has five places.
    for (int i = 0; i < 4; ++i)
        c.minFrames("achievement" + std::to_string(i), 2)
            .text("achievement" + std::to_string(i) + "/labelText");
    // The two score boxes are built alike, so one loop asks for the same three text fields in
    // both. The score has a dark and a light field, and both must exist.
    for (const char* box : {"scoreboard/scoreDetails", "scoreboard/highScoreDetails"})
        c.text(std::string(box) + "/typeText")
            .text(std::string(box) + "/score/scoreDarkText")
            .text(std::string(box) + "/score/scoreLightText");
    for (int k = 0; k < 5; ++k) {
        const std::string star = "scoreboard/achievements/star" + std::to_string(k);
        // The star and the starburst inside it are separate clips with frames of their own, so
        // each is checked for two frames.
        c.minFrames(star, 2).minFrames(star + "/starburst", 2);
    }
    return c;
}

// What the fact cards read from "screens/FactDetails".
ArtContract factDetailsContract() {
    ArtContract c;
    // Only panel0 is described for the cards, so art with further panels is not checked for them
    // here.
    c.text("panel0/details/detailsText")
        .clip("panel0/notFound")
        .labels("panel0/thumbnails", CHALLENGES)
        .clip("panel0/fade");
    for (const char* button : {"arrowL", "arrowR", "close"})
        c.labels(button, TAP, true);
    for (int i = 0; i < 5; ++i)
        c.minFrames("dot" + std::to_string(i), 2);
    return c;
}

// What the fact book reads from "screens/FactBook".
ArtContract factBookContract() {
    ArtContract c;
    for (int i = 0; i < 5; ++i) {
        const std::string n = std::to_string(i);
        c.clip("panel" + n)
            .clip("cover" + n)
            .minFrames("char" + n + "/characters", 5)
            .text("char" + n + "/totalText")
            .text("char" + n + "/countText");
        // Five symbols in each of five groups give 25 clips, from symbols0/symbol0 to
        // symbols4/symbol4.
        for (int j = 0; j < 5; ++j)
            c.minFrames("symbols" + n + "/symbol" + std::to_string(j), 2);
    }
    c.labels("close", TAP, true).minFrames("banner", 2);
    return c;
}

// Holds a function and not a finished contract, so the contract is built when a test runs and not
// while the tests are being registered.
struct Contract {
    const char* package;
    ArtContract (*contract)();
};

class ScreenArtContractTest : public testing::TestWithParam<std::tuple<Contract, const char*>> {};

TEST_P(ScreenArtContractTest, PlaceholderArtHonoursWhatTheScreenReads) {
    const auto& [contract, definition] = GetParam();
    // For "screens/GamePanel" and "sd" the path ends in app/assets/sd/screens/GamePanel.art. The
    // slash in the package name becomes a folder.
    const auto file = std::filesystem::path(QUORVALE_GENERATED_DIR) / "app/assets" / definition /
                      (std::string(contract.package) + ".art");
    // The check returns its complaints as a list, so a failure prints them together with the file,
    // not just the first one.
    EXPECT_THAT(contract.contract().checkFile(file), IsEmpty()) << file;
}

// Three contracts times two definitions make six tests. A new screen needs one more entry here and
// is then checked in both.
INSTANTIATE_TEST_SUITE_P(Screens, ScreenArtContractTest,
                         testing::Combine(testing::Values(Contract{"screens/GamePanel", gamePanelContract},
                                                          Contract{"screens/FactDetails",
                                                                   factDetailsContract},
                                                          Contract{"screens/FactBook", factBookContract}),
                                          testing::Values("sd", "hd")));

TEST(ScreenSounds, EveryNarrationOfTheInstructionsIsThere) {
    const auto folder = std::filesystem::path(QUORVALE_GENERATED_DIR) / "app/assets/audio";
    // The name is copied because the loop below changes it in place: "bowAndArrow" becomes
    // "bowandarrow", the form the files use.
    for (std::string id : CHALLENGES) {
        for (auto& c : id)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        // The lower-case name matters on file systems that tell cases apart, where
        // "bowAndArrow.mp3" would be another file.
        EXPECT_TRUE(std::filesystem::is_regular_file(folder / "narration/challenges" / (id + ".mp3"))) << id;
    }
    for (const char* sound :
         {"ui/Panel_Open.mp3", "ui/GamePanel_AchievementItem.mp3", "ui/GamePanel_DrumRoll.mp3",
          "ui/GamePanel_DrumRoll_Complete.mp3", "ui/GamePanel_DrumRoll_Fail.mp3", "ui/GamePanel_DYK.mp3",
          "ui/GamePanel_Star0.mp3", "ui/GamePanel_Star4.mp3", "ui/Panel_OpenSmall.mp3", "ui/FactBook.mp3"})
        EXPECT_TRUE(std::filesystem::is_regular_file(folder / sound)) << sound;
}

} // namespace
