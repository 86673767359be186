/*
 * Builds buttons from the generated UI art and checks their stretching, label, colours and click,
 * and what remains when the art is absent. A button takes its symbol from the shared library while
 * it is constructed, so the fixture fills the library before a test body runs. Pieces are reached
 * by path below the button's view. A click needs two sources of progress: the driver delivers the
 * pointer events to the stage, and the button's own ticks carry the release animation to its end.
 */
#include "game/ui/FoldedButton.h"

#include "framework/app/App.h"
#include "framework/media/BasicSound.h"
#include "game/audio/SoundFX.h"
#include "platform/art/ArtPackage.h"
#include "platform/art/SymbolLibrary.h"
#include "platform/core/Log.h"
#include "platform/display/MovieClip.h"
#include "platform/display/TextField.h"
#include "platform/events/MouseEvent.h"
#include "platform/media/Sound.h"
#include "platform/testing/HeadlessDriver.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

using framework::App;
using game::FoldedButton;

namespace {

// Each value doubles as the frame label its pieces stop at, which is what the colour test
// compares.
const char* const COLOURS[] = {FoldedButton::COLOR_PURPLE, FoldedButton::COLOR_TURQUOISE,
                               FoldedButton::COLOR_RED, FoldedButton::COLOR_BROWN};
// The unknown-colour test expects one log line for each of these six, so its count must follow
// this list.
const char* const COLOURED_PIECES[] = {"bottomLeft", "bottomMiddle", "bottomRight",
                                       "top/left",   "top/middle",   "top/right"};

// A second of silence: long enough to be playing for the rest of a test.
std::shared_ptr<framework::BasicSound> quietSound() {
    // 2 * 44100 values make one second because the samples of two channels are interleaved at
    // 44100 a second.
    auto sound = std::make_shared<platform::Sound>();
    sound->loadSamples(std::vector<std::int16_t>(2 * 44100, 0));
    return std::make_shared<framework::BasicSound>(sound);
}

// The generated UI art in the symbol library, and the two large-button sounds in the shared registry.
class FoldedButtonTest : public testing::Test {
protected:
    // The reset comes first so that the sound factory is set on a fresh application, and the
    // factory precedes the first use of App::sfx(). If the package did not load, the assertion
    // ends the set-up before a null package reaches the library, and the test body is skipped.
    void SetUp() override {
        App::reset();
        App::setServiceFactories({}, [] { return std::make_shared<game::SoundFX>(); });
        App::sfx().addSFX("buttonLGP", press);
        App::sfx().addSFX("buttonLGR", release);
        platform::SymbolLibrary::clear();
        ASSERT_TRUE(ui);
        platform::SymbolLibrary::add(ui);
    }
    // The library and the application are shared by all tests in the process, so both are emptied
    // here.
    void TearDown() override {
        platform::SymbolLibrary::clear();
        App::reset();
    }
    // The path must name an existing piece, because the result is dereferenced at once.
    double widthOf(const FoldedButton& button, const char* path) const {
        return button.view()->findByPath(path)->width();
    }
    double xOf(const FoldedButton& button, const char* path) const {
        return button.view()->findByPath(path)->x();
    }

    platform::HeadlessDriver driver{600, 300};
    std::shared_ptr<platform::ArtPackage> ui =
        platform::ArtPackage::load(std::filesystem::path(QUORVALE_GENERATED_DIR) / "app/assets/sd/UI.art");
    // Kept here as well as in the registry so that a test can ask whether a sound is playing and
    // stop it.
    std::shared_ptr<framework::BasicSound> press = quietSound();
    std::shared_ptr<framework::BasicSound> release = quietSound();
};

TEST_F(FoldedButtonTest, StretchesItsPiecesFlushToTheGivenWidth) {
    FoldedButton button("QUIT", FoldedButton::COLOR_RED, 365);
    EXPECT_EQ(button.width, 365);
    // Of the 365 asked for, the bottom row leaves 22 outside its middle (365 - 22 = 343), the top
    // row 23 and the fold 27.
    EXPECT_NEAR(widthOf(button, "bottomMiddle"), 343, 1e-9);
    EXPECT_NEAR(widthOf(button, "top/middle"), 342, 1e-9);
    EXPECT_NEAR(widthOf(button, "top/foldMiddle"), 338, 1e-9);
    // Each right-hand piece must begin where its stretched middle ends; a smaller x would overlap
    // it and a larger one would show a gap.
    EXPECT_NEAR(xOf(button, "bottomRight"), xOf(button, "bottomMiddle") + 343, 1e-9);
    EXPECT_NEAR(xOf(button, "top/right"), xOf(button, "top/middle") + 342, 1e-9);
    EXPECT_NEAR(xOf(button, "top/foldRight"), xOf(button, "top/foldMiddle") + 338, 1e-9);
    EXPECT_NEAR(button.view()->width(), 365, 1e-9);

    auto label = std::dynamic_pointer_cast<platform::TextField>(button.view()->findByPath("top/labelText"));
    ASSERT_TRUE(label);
    EXPECT_EQ(label->text(), "QUIT");
}

TEST_F(FoldedButtonTest, CentresItsLabelOnTheButtonWhateverItsLength) {
    for (const char* text : {"GO", "QUIT", "CONTINUE", "CONTINUE PLAYING"}) {
        for (std::int32_t width : {0, 260, 365}) {
            FoldedButton button(text, FoldedButton::COLOR_RED, width);
            auto top = button.view()->findByPath("top");
            // Both bounds are taken in the space of 'top', so their centres can be compared
            // directly. Width 0 brings in the button sized by its label.
            const auto shown = button.view()->findByPath("top/labelText")->getBounds(top.get());
            const auto face = button.view()->findByPath("top/middle")->getBounds(top.get());
            EXPECT_NEAR(shown.x + shown.width / 2, face.x + face.width / 2, 2) << text << " at " << width;
        }
    }
}

TEST_F(FoldedButtonTest, WidthZeroFitsTheLabelWithRoomAround) {
    for (const char* text : {"GO", "CONTINUE PLAYING"}) {
        FoldedButton button(text, FoldedButton::COLOR_PURPLE);
        const double labelWidth = widthOf(button, "top/labelText");
        EXPECT_GT(labelWidth, 0) << text;
        // The sum is cut to a whole number, not rounded: a label 50.6 wide would give 90.
        EXPECT_EQ(button.width, static_cast<std::int32_t>(labelWidth + 40)) << text;
        EXPECT_NEAR(widthOf(button, "bottomMiddle"), button.width - 22, 1e-9) << text;
    }
}

TEST_F(FoldedButtonTest, ShowsEachColourOnEveryColouredPiece) {
    for (const char* colour : COLOURS) {
        FoldedButton button("OK", colour, 200);
        for (const char* path : COLOURED_PIECES) {
            auto piece = std::dynamic_pointer_cast<platform::MovieClip>(button.view()->findByPath(path));
            ASSERT_TRUE(piece) << path;
            EXPECT_EQ(piece->currentFrameLabel(), colour) << path;
        }
    }
}

TEST_F(FoldedButtonTest, ClicksOnceItsReleaseAnimationEndsEvenWhenReleasedOutside) {
    struct Row {
        double releaseX, releaseY;
        bool releaseSound;
    };
    // Over the button, and far off it on the bare stage.
    for (const Row& row : {Row{120, 40, true}, Row{550, 250, false}}) {
        FoldedButton button("DONE", FoldedButton::COLOR_PURPLE, 230);
        driver.stage().addChild(button.view());
        // Collecting the targets instead of counting proves two things at once: one click came,
        // and it came from the button itself, not from a piece of its view.
        std::vector<const platform::EventDispatcher*> clicks;
        button.addEventListener(platform::MouseEvent::CLICK,
                                [&](platform::Event& e) { clicks.push_back(e.target()); });
        driver.pointerDown(120, 40);
        EXPECT_TRUE(press->isPlaying());
        driver.pointerUp(row.releaseX, row.releaseY);
        EXPECT_EQ(release->isPlaying(), row.releaseSound);
        // Ten rounds leave room to spare, so a second click would show up too.
        for (int i = 0; i < 10; ++i) {
            driver.step();
            button.tick();
        }
        EXPECT_EQ(clicks, (std::vector<const platform::EventDispatcher*>{&button}));
        // 230 - 22 = 208, the same rule as for a button at rest.
        EXPECT_NEAR(widthOf(button, "bottomMiddle"), 208, 1e-9); // the press animation keeps the stretch
        // The sounds last longer than a row. Without the stops, the release sound of the first row
        // would still be playing when the second expects silence.
        driver.stage().removeChild(button.view().get());
        press->stop();
        release->stop();
    }
}

TEST_F(FoldedButtonTest, WithoutItsTicksNoClickComes) {
    FoldedButton button("DONE", FoldedButton::COLOR_PURPLE, 230);
    driver.stage().addChild(button.view());
    int clicks = 0;
    button.addEventListener(platform::MouseEvent::CLICK, [&](platform::Event&) { ++clicks; });
    driver.tapAt(120, 40);
    // Ten stage frames alone bring no click; the three ticks below do.
    driver.step(10);
    EXPECT_EQ(clicks, 0);
    button.tick();
    button.tick();
    button.tick();
    EXPECT_EQ(clicks, 1);
}

TEST_F(FoldedButtonTest, AnUnknownColourIsLoggedAndLeavesTheArtAsDrawn) {
    platform::Log::Capture log;
    FoldedButton button("OK", "green", 200);
    EXPECT_EQ(log.count("[FoldedButton] no colour 'green'"), 6u);
    auto piece = std::dynamic_pointer_cast<platform::MovieClip>(button.view()->findByPath("top/middle"));
    // Frame 1 is where a clip stands before anything moves it.
    EXPECT_EQ(piece->currentFrame(), 1);
}

TEST_F(FoldedButtonTest, WithoutItsSymbolItLogsOnceAndStaysHarmless) {
    platform::SymbolLibrary::clear();
    platform::Log::Capture log;
    FoldedButton button("QUIT", FoldedButton::COLOR_RED);
    EXPECT_EQ(log.count("[FoldedButton] missing 'FoldedButtonView'"), 1u);
    ASSERT_TRUE(button.view());
    EXPECT_EQ(button.view()->numChildren(), 0u);
    // With no label to measure, the fitted width is 0 + 40.
    EXPECT_EQ(button.width, 40);
    button.tick();
    button.dispose();
}

} // namespace
