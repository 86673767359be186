// What the credits, the title screen, the how-to-play slides and the settings menu read of their
// placeholder art, in both definitions, and the sounds and pages they load.

#include "platform/art/ArtContract.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

using platform::ArtContract;
using testing::IsEmpty;

namespace {

namespace fs = std::filesystem;

// Shared by the buttons on the slides and in the settings menu, so a label missing from one of
// them is reported the same way for both.
const std::vector<std::string> TAP = {"tap", "tap_end"};

// The folder comes from a macro fixed at build time, so the tests find the generated files
// whatever directory they are run from.
fs::path appFolder() {
    return fs::path(QUORVALE_GENERATED_DIR) / "app";
}

// Each path is counted from the root of the package, and a slash goes down one clip: "tab1/tabs"
// is the clip "tabs" inside "tab1". The frame numbers are lower limits, so longer art still
// passes.
ArtContract startContract() {
    ArtContract c;
    c.minFrames("bg", 2).minFrames("characters", 2).labels("tap", {"pump"}).minFrames("tap", 3);
    c.labels("promo", {"open"}).minFrames("promo", 3).minFrames("tab0", 2);
    c.minFrames("tab1", 2).minFrames("tab1/tabs", 3).minFrames("tab2", 2).minFrames("tab2/tabs", 5);
    return c;
}

ArtContract introductionContract() {
    ArtContract c;
    c.clip("screen")
        .clip("screen/slides")
        .clip("screen/slideMask")
        .clip("screen/glow")
        .minFrames("screen/grain", 2);
    c.labels("screen/close", TAP, true).labels("screen/next", TAP, true).minFrames("screen/next/type", 3);
    c.labels("screen/prev", {"hide", "show", "tap", "tap_end"}, true);
    // Asks for three separate clips, screen/dot0, screen/dot1 and screen/dot2, with two frames or
    // more in each.
    for (int i = 0; i < 3; ++i)
        c.minFrames("screen/dot" + std::to_string(i), 2);
    return c;
}

ArtContract mainMenuContract() {
    ArtContract c;
    c.clip("panel")
        .clip("panel/toggleSound")
        .clip("panel/toggleVibration")
        .clip("panel/privacy")
        .clip("panel/terms");
    c.minFrames("panel/xSound", 2)
        .minFrames("panel/xVibration", 2)
        .labels("close", TAP, true)
        .clip("loading");
    return c;
}

ArtContract creditsContract() {
    ArtContract c;
    c.minFrames("orbisk", 2).minFrames("mornwell", 2);
    return c;
}

// A looping sound package: silent on frame 1, its loop from frame 2.
ArtContract loopContract() {
    ArtContract c;
    // The empty path stands for the root clip itself. Three frames are the least that leave a loop
    // of two, frames 2 and 3, after the silent first one.
    c.minFrames("", 3);
    return c;
}

// Holds a function and not a finished contract, so the contract is built inside the running test,
// when contract() is called.
struct Contract {
    const char* package;
    ArtContract (*contract)();
};

// Each case pairs one package with one definition. "screens/Start" with "sd" leads to
// assets/sd/screens/Start.art under the app folder.
class TitleArtContractTest : public testing::TestWithParam<std::tuple<Contract, const char*>> {};

TEST_P(TitleArtContractTest, PlaceholderArtHonoursWhatTheScreenReads) {
    const auto& [contract, definition] = GetParam();
    const auto file = appFolder() / "assets" / definition / (std::string(contract.package) + ".art");
    EXPECT_THAT(contract.contract().checkFile(file), IsEmpty()) << file;
}

// Four packages by two definitions give eight separate tests, so a failure names the one file that
// falls short.
INSTANTIATE_TEST_SUITE_P(Screens, TitleArtContractTest,
                         testing::Combine(testing::Values(Contract{"screens/Start", startContract},
                                                          Contract{"screens/Introduction",
                                                                   introductionContract},
                                                          Contract{"screens/MainMenu", mainMenuContract},
                                                          Contract{"screens/Credits", creditsContract}),
                                          testing::Values("sd", "hd")));

TEST(TitleSounds, TheLoopsSoundsAndPagesAreThere) {
    const auto audio = appFolder() / "assets/audio";
    // A loop needs two files of the same name: the .art package checked here and the .mp3 in the
    // list below.
    for (const char* loop :
         {"challenges/Ambience_Start", "ui/Introduction_Theme", "ui/Introduction_ProjectorLoop"})
        EXPECT_THAT(loopContract().checkFile(audio / (std::string(loop) + ".art")), IsEmpty()) << loop;
    // A missing file makes is_regular_file return false, and so does a folder of that name. EXPECT
    // lets the loop go on, so one run lists all the missing sounds.
    for (const char* sound :
         {"challenges/StartCredits_Open.mp3", "challenges/StartCredits_TapAttention.mp3",
          "challenges/StartCredits_CreditAmbience.mp3", "ui/Introduction_ProjectorStart.mp3",
          "ui/Introduction_ProjectorSlide.mp3", "ui/Panel_Open.mp3", "ui/Panel_OpenSmall.mp3",
          "challenges/Ambience_Start.mp3", "ui/Introduction_Theme.mp3", "ui/Introduction_ProjectorLoop.mp3"})
        EXPECT_TRUE(fs::is_regular_file(audio / sound)) << sound;
    for (const char* page : {"docs/privacy.html", "docs/terms.html"})
        EXPECT_TRUE(fs::is_regular_file(appFolder() / page)) << page;
}

} // namespace
