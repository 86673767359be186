/*
 * Checks the generated placeholder art, sounds and expansion archive against what the application
 * reads from them. Two contract builders list the symbols, labels and text fields that must exist,
 * and a parameterised test runs both against the sd and the hd folder. The other tests load
 * packages, sounds or the archive directly and measure them. They all read the tree under
 * QUORVALE_GENERATED_DIR and leave it unchanged; the regeneration test sends its own output to a
 * temporary folder.
 */
#include "ArtTestSupport.h"

#include "platform/art/ArtContract.h"
#include "platform/art/ArtPackage.h"
#include "platform/art/SymbolLibrary.h"
#include "platform/core/Log.h"
#include "platform/display/MovieClip.h"
#include "platform/display/TextField.h"
#include "platform/media/Sound.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <zip.h>

#include <cmath>
#include <fstream>
#include <sstream>

using namespace platform;
using arttest::TempFolder;
using testing::IsEmpty;

namespace {

// The stretching test loops over the whole array, while uiContract names entries 0 to 3 one by
// one, so a fifth colour has to be added there too.
const char* const COLOURS[] = {"purple", "turq", "red", "brown"};

// What the shell, the folded button and the challenge host and kit read from the shared packages.
ArtContract uiContract() {
    ArtContract c;
    c.child("loading").child("corner").child("tint");
    // From here on, paths are relative to the FoldedButtonView symbol instead of the package's
    // root.
    c.inSymbol("FoldedButtonView")
        .labels("", {"tap", "tap_end"}, true)
        .child("top")
        .child("bottomLeft")
        .child("bottomMiddle")
        .child("bottomRight")
        .text("top/labelText")
        .child("top/foldMiddle")
        .child("top/foldRight");
    // c still points at FoldedButtonView after the chain above has ended, so these pieces are
    // looked up inside the button.
    for (const char* piece :
         {"bottomLeft", "bottomMiddle", "bottomRight", "top/left", "top/middle", "top/right"})
        c.labels(piece, {COLOURS[0], COLOURS[1], COLOURS[2], COLOURS[3]});
    return c;
}

// Paths start at the root of the ChallengeUI package, since no symbol is selected here.
ArtContract challengeUiContract() {
    ArtContract c;
    c.labels("pause", {"tap", "tap_end"}, true)
        .clip("prompt")
        .labels("prompt/icon", {"star", "lock", "dyk"})
        .text("prompt/labelText")
        .minFrames("countdown", 2)
        .minFrames("countdown/numbers", 3)
        .clip("scoreboard");
    for (const char* part : {"bg_basic", "bg_detail", "score_inset", "iconMarker"})
        c.child(std::string("scoreboard/") + part);
    // Each score clip needs its own pair of text fields, for example
    // scoreboard/score_basic/text/textField_0 and textField_1.
    for (const char* score : {"scoreboard/score_basic", "scoreboard/score_detail"})
        c.labels(score, {"begin", "end"}, true)
            .text(std::string(score) + "/text/textField_0")
            .text(std::string(score) + "/text/textField_1");
    c.labels("challenge_score_boost", {"begin", "open", "close"}, true)
        .text("challenge_score_boost/text/textField")
        .child("time_bar_assets/back")
        .child("time_bar_assets/time")
        .child("time_bar_assets/shadow")
        .labels("finish_banner", {"open"})
        .minFrames("finish_banner/text", 4)
        .text("stopwatch/textField_1")
        .text("stopwatch/textField_2")
        .text("fr_monitor/textField");
    return c;
}

// Reads in binary mode so that comparisons see the exact bytes. A file that cannot be opened gives
// an empty string, not an error.
std::string readAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The parameter is the name of a folder under assets, so each definition is reported as a test of
// its own.
class PlaceholderPackage : public testing::TestWithParam<std::string> {};

TEST_P(PlaceholderPackage, HonoursTheSharedArtContracts) {
    auto folder = arttest::generatedApp() / "assets" / GetParam();
    // checkFile returns a list of what breaks the contract, and the IsEmpty matcher prints that
    // list when the test fails.
    EXPECT_THAT(uiContract().checkFile(folder / ArtPackage::withExtension("UI")), IsEmpty());
    EXPECT_THAT(challengeUiContract().checkFile(folder / ArtPackage::withExtension("ChallengeUI")),
                IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Definitions, PlaceholderPackage, testing::Values("sd", "hd"));

// Compares whole files, so the two definitions must match byte for byte, which is stricter than
// having equal names and structure.
TEST(PlaceholderAssets, SdAndHdPackagesHaveTheSameNamesAndStructure) {
    for (const char* name : {"UI.art", "ChallengeUI.art"})
        EXPECT_EQ(readAll(arttest::generatedApp() / "assets/sd" / name),
                  readAll(arttest::generatedApp() / "assets/hd" / name))
            << name;
}

// The folded button stretched to 365 as the menus do: the pieces must lie flush and measure as the
// button's layout expects.
TEST(PlaceholderAssets, FoldedButtonStretchesToAnyWidth) {
    auto pkg = ArtPackage::load(arttest::generatedApp() / "assets/sd/UI.art");
    ASSERT_TRUE(pkg);
    // The library is shared by the whole process, so it is emptied before and after to keep this
    // test's package apart from other tests.
    SymbolLibrary::clear();
    SymbolLibrary::add(pkg);
    auto view = SymbolLibrary::createClip("FoldedButtonView");
    ASSERT_TRUE(view);
    auto top = view->getChildAs<MovieClip>("top");
    auto part = [&](const char* path) { return view->findByPath(path); };
    const double width = 365;
    // The order of these steps matters, because each piece is sized or placed from the measured
    // result of the one before. For a width of 365, the bottom middle becomes 365 - 22 = 343, the
    // top middle 343 - 1 = 342 and the fold middle 342 - 4 = 338.
    part("bottomMiddle")->setWidth(width - 22);
    part("bottomRight")->setX(part("bottomMiddle")->x() + part("bottomMiddle")->width());
    part("top/middle")->setWidth(part("bottomMiddle")->width() - 1);
    part("top/right")->setX(part("top/middle")->x() + part("top/middle")->width());
    part("top/foldMiddle")->setWidth(part("top/middle")->width() - 4);
    part("top/foldRight")->setX(part("top/foldMiddle")->x() + part("top/foldMiddle")->width());
    EXPECT_NEAR(part("bottomMiddle")->width(), 343, 1e-6);
    EXPECT_NEAR(part("top/middle")->width(), 342, 1e-6);
    EXPECT_NEAR(part("top/foldMiddle")->width(), 338, 1e-6);
    // The overall width comes out at 365 only if the end pieces meet the stretched middle; a gap
    // or a misplaced right end would change the sum.
    EXPECT_NEAR(view->width(), width, 1e-6);
    EXPECT_NEAR(top->width(), width, 1e-6);
    for (const char* colour : COLOURS)
        for (const char* piece : {"bottomLeft", "top/left", "top/middle"}) {
            // findByPath returns a general display object, and the cast gives access to the frame
            // methods. Reading the label back shows that the frame exists under that name.
            auto clip = std::dynamic_pointer_cast<MovieClip>(part(piece));
            clip->gotoAndStop(colour);
            EXPECT_EQ(clip->currentFrameLabel(), colour);
        }
    auto label = std::dynamic_pointer_cast<TextField>(part("top/labelText"));
    label->setText("QUIT");
    // The test sets only the text, so the centred auto-size must already be in place when the clip
    // is created.
    EXPECT_EQ(label->autoSize(), TextFieldAutoSize::Center);
    EXPECT_GT(label->width(), 0);
    SymbolLibrary::clear();
}

TEST(PlaceholderAssets, ShellAndHudPiecesCoverTheScreenWhereTheyMust) {
    auto ui = ArtPackage::load(arttest::generatedApp() / "assets/sd/UI.art");
    auto hud = ArtPackage::load(arttest::generatedApp() / "assets/sd/ChallengeUI.art");
    ASSERT_TRUE(ui && hud);
    auto uiRoot = ui->createRoot();
    // The tint is placed with its origin at the screen's centre and must cover a wide logical screen.
    Rectangle tint = uiRoot->getChildByName("tint")->getBounds(uiRoot->getChildByName("tint").get());
    // Bounds are taken in the tint's own coordinates, so together these limits ask for at least
    // 2800 by 1400 units around the origin.
    EXPECT_LE(tint.x, -1400);
    EXPECT_GE(tint.right(), 1400);
    EXPECT_LE(tint.y, -700);
    EXPECT_GE(tint.bottom(), 700);
    // Measured in its own space, the corner piece must not reach left of or above its origin.
    Rectangle corner = uiRoot->getChildByName("corner")->getBounds(uiRoot->getChildByName("corner").get());
    EXPECT_GE(corner.x, 0);
    EXPECT_GE(corner.y, 0);

    auto root = hud->createRoot();
    // The strip's origin is its bottom edge; the score backgrounds reach past the right edge.
    auto prompt = root->getChildByName("prompt");
    // The strip has to lie above its origin, where y is negative; up to 2 units below it are
    // tolerated.
    Rectangle strip = prompt->getBounds(prompt.get());
    EXPECT_LE(strip.bottom(), 2);
    EXPECT_GT(prompt->height(), 40);
    for (const char* bg : {"scoreboard/bg_basic", "scoreboard/bg_detail"})
        EXPECT_GT(root->findByPath(bg)->width(), 1136) << bg;
    EXPECT_NEAR(root->findByPath("time_bar_assets/back")->width(), 1136, 1);
}

TEST(PlaceholderAssets, SharedSoundsDecodeWithTheirSetLengths) {
    struct Row {
        const char* file;
        double ms;
    };
    const Row rows[] = {{"ui/UI_Collect.mp3", 250},
                        {"ui/ButtonSmall.mp3", 60},
                        {"ui/ButtonLarge_Press.mp3", 90},
                        {"ui/ButtonLarge_Release.mp3", 90},
                        {"ui/Tick.mp3", 40},
                        {"challenges/GameFeedback_Fail.mp3", 700},
                        {"challenges/GameFeedback_TimeUp.mp3", 800},
                        {"challenges/GameFeedback_Countdown.mp3", 200},
                        {"challenges/GameFeedback_CountdownGo.mp3", 400},
                        {"challenges/StartCredits_CreditAmbience.mp3", 4000},
                        {"ui/NotificationAchievement.mp3", 500},
                        {"ui/NotificationUnlock.mp3", 700},
                        {"ui/DYKPanel_Open.mp3", 400},
                        {"ui/Panel_OpenPrompt.mp3", 300}};
    for (const auto& r : rows) {
        auto sound = Sound::fromFile(arttest::generatedApp() / "assets/audio" / r.file);
        ASSERT_TRUE(sound->loaded()) << r.file;
        // The tolerance is 30 ms either way, so the 40 ms tick passes with any length from 10 to
        // 70 ms.
        EXPECT_NEAR(sound->length(), r.ms, 30) << r.file;
    }
}

TEST(PlaceholderAssets, ExpansionArchiveHoldsTheTreeAndItsDescriptorMatches) {
    auto app = arttest::generatedApp();
    const std::string name = "main." + std::to_string(QUORVALE_VERSION_CODE) + ".com.quorvale.game.obb";
    // The descriptor is the archive's size in bytes, one space and the archive's name, with
    // nothing after it, not even a newline. An archive of 5000 bytes would give "5000 main." and
    // so on.
    EXPECT_EQ(readAll(app / "main_validation.txt"),
              std::to_string(std::filesystem::file_size(app / name)) + " " + name);
    int err = 0;
    zip_t* z = zip_open((app / name).c_str(), ZIP_RDONLY, &err);
    ASSERT_TRUE(z);
    for (const char* entry : {"assets/sd/UI.art", "assets/hd/ChallengeUI.art", "assets/audio/ui/Tick.mp3",
                              "docs/privacy.html", "docs/terms.html"}) {
        zip_stat_t st;
        // Entries are looked up by their full path inside the archive, which mirrors the layout of
        // the application folder.
        ASSERT_EQ(zip_stat(z, entry, 0, &st), 0) << entry;
        // The size in zip_stat is the uncompressed one, so it can be compared with the file on
        // disk. The contents are not compared here.
        EXPECT_EQ(st.size, std::filesystem::file_size(app / entry)) << entry;
    }
    zip_close(z);
}

// Every file of a fresh generation is byte for byte the tree the build made.
TEST(PlaceholderAssets, RegeneratingGivesIdenticalFiles) {
    TempFolder folder;
    auto out = folder / "gen";
    // The paths are quoted because the command goes through a shell, where a space would split
    // them. Only standard output is dropped, so the generator's error messages still appear in the
    // test log.
    std::string command = std::string("\"") + QUORVALE_PYTHON + "\" \"" + QUORVALE_SOURCE_DIR +
                          "/tools/make_assets.py\" --force --version-code " +
                          std::to_string(QUORVALE_VERSION_CODE) + " --out \"" + out.string() +
                          "\" > /dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    std::filesystem::path built = QUORVALE_GENERATED_DIR;
    std::size_t compared = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(built)) {
        if (!entry.is_regular_file())
            continue;
        auto relative = std::filesystem::relative(entry.path(), built);
        // A missing file ends the test at once, while differing contents are reported for each
        // file and the loop goes on.
        ASSERT_TRUE(std::filesystem::exists(out / relative)) << relative;
        EXPECT_EQ(readAll(entry.path()), readAll(out / relative)) << relative;
        ++compared;
    }
    // The loop above finds files missing from the new tree; comparing the counts finds extra ones
    // that the build's tree lacks.
    std::size_t fresh = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(out))
        fresh += entry.is_regular_file();
    EXPECT_EQ(fresh, compared);
    // Guards against an almost empty build tree, for which the comparisons above would pass
    // without proving much.
    EXPECT_GT(compared, 20u);
}

} // namespace
