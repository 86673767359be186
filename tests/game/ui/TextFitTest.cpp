// Whole texts in the boxes the art gave them: the fitting rule on its own, and the notice strip and
// the fact cards with every text the game puts in them.

#include "game/ui/TextFit.h"

#include "framework/app/App.h"
#include "game/screens/challenge/ChallengeInfo.h"
#include "game/screens/challenge/ChallengePrompt.h"
#include "game/screens/challenge/challenges/Challenges.h"
#include "game/screens/era/Eras.h"
#include "platform/art/ArtPackage.h"
#include "platform/display/MovieClip.h"
#include "platform/render/Renderer.h"

#include <gtest/gtest.h>

#include <filesystem>

using game::TextFit;
using platform::TextField;

namespace {

// Gives null when the package cannot be loaded, so callers assert on the result before they look
// for children.
std::shared_ptr<platform::MovieClip> rootOf(const char* package) {
    auto art =
        platform::ArtPackage::load(std::filesystem::path(QUORVALE_GENERATED_DIR) / "app/assets/sd" / package);
    return art ? art->createRoot() : nullptr;
}

class TextFitTest : public testing::Test {
protected:
    void SetUp() override {
        framework::App::reset();
        platform::Renderer::install();
    }
    void TearDown() override { framework::App::reset(); }

    // The format is fetched, changed and set back, so the settings not named here keep their
    // defaults. The y of 100 gives the box a place to move up from when it grows.
    static std::shared_ptr<TextField> field(double width, double height, double size) {
        auto f = std::make_shared<TextField>();
        auto format = f->defaultTextFormat();
        format.size = size;
        format.bold = true;
        f->setDefaultTextFormat(format);
        f->setBoxSize(width, height);
        f->setY(100);
        return f;
    }
};

TEST_F(TextFitTest, ShortTextsKeepTheArtsTypeLongOnesShrinkThenWrapToTwoLines) {
    // One 420 × 36 box at size 24 serves all the texts in turn, which also shows that no text
    // leaves traces for the next.
    auto f = field(420, 36, 24);
    TextFit fit(f);
    ASSERT_TRUE(fit.setText("Earn 50 points"));
    EXPECT_EQ(f->defaultTextFormat().size, 24);
    EXPECT_FALSE(f->wordWrap());

    ASSERT_TRUE(fit.setText("Hit 15 consecutive beats, no misses"));
    EXPECT_LT(f->defaultTextFormat().size, 24);
    EXPECT_GE(f->defaultTextFormat().size, TextFit::MIN_SIZE);
    EXPECT_FALSE(f->wordWrap());
    EXPECT_EQ(f->boxHeight(), 36);

    const std::string longer = "Hit any 3 of the 4 targets in one round without a single miss at all";
    ASSERT_TRUE(fit.setText(longer));
    // Wrapping is the last resort: it comes once the type has reached its smallest size and one
    // line is still too long.
    EXPECT_EQ(f->defaultTextFormat().size, TextFit::MIN_SIZE);
    EXPECT_TRUE(f->wordWrap());
    EXPECT_GT(f->boxHeight(), 36);
    // Half of the growth goes above the old box. One that grew from 36 to 50 would move from y 100
    // to 93.
    EXPECT_LT(f->y(), 100) << "grown about its middle";
    EXPECT_TRUE(TextFit::fits(*f));

    // The next text starts again from the art's type, box and place.
    ASSERT_TRUE(fit.setText("Earn 50 points"));
    EXPECT_EQ(f->defaultTextFormat().size, 24);
    EXPECT_EQ(f->boxHeight(), 36);
    EXPECT_EQ(f->y(), 100);

    // The result is how a caller learns that a text did not fit even at the smallest size on two
    // lines.
    EXPECT_FALSE(fit.setText(longer + " " + longer + " " + longer)) << "three lines never fit";
}

TEST_F(TextFitTest, TheNoticeStripShowsEveryGoalAndEraNoticeWhole) {
    auto ui = rootOf("ChallengeUI.art");
    ASSERT_TRUE(ui);
    auto view = ui->getChildAs<platform::MovieClip>("prompt");
    ASSERT_TRUE(view);
    game::ChallengePrompt prompt(view, nullptr, nullptr, nullptr);
    auto text = view->getChildAs<TextField>("labelText");
    ASSERT_TRUE(text);
    const auto shows = [&](const std::string& notice) {
        // Closing and hiding first makes each notice start on an empty strip instead of following
        // the one before.
        prompt.close();
        view->setVisible(false);
        prompt.setPrompt(notice);
        // An equal text rules out shortening, and fits() rules out a text that is set whole but
        // runs out of its box.
        EXPECT_EQ(text->text(), notice);
        EXPECT_TRUE(TextFit::fits(*text)) << notice;
        EXPECT_GE(text->defaultTextFormat().size, TextFit::MIN_SIZE) << notice;
    };
    // Walking the game's own lists means that a goal or era added later is measured here too.
    for (const char* id : game::Challenges::CHALLENGE_LIST)
        for (const auto& goal : game::Challenges::getChallengeInfoByID(id)->achievements())
            shows(goal.description);
    // The words before the name are put together here, so they count towards the length being
    // tested.
    for (const auto& era : game::Eras::ERA_LIST())
        shows("New Era Unlocked: " + era.name());
}

} // namespace
