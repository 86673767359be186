/*
 * Drives the fact book screen in a running test app and checks what it lays out, how it enters and
 * where its taps lead. A test that needs the screen first gives the user the facts to be held,
 * then calls openBook, which requests the screen and steps frames until it is current. After that
 * the tests read the book's columns directly, or step on until entranceComplete() before they tap.
 * A tapped symbol puts the fact cards over the book, and the close button goes back to era
 * selection with the parameters the book was opened with.
 */
#include "FrontEndTestSupport.h"

#include "framework/display/TouchyButton.h"
#include "game/screens/era/EraData.h"
#include "game/screens/factbook/FactPanel.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Sprite.h"
#include "platform/display/TextField.h"

using front_end_test::FrontEndTest;
using game::FactBook;
using game::FactPanel;
using platform::MovieClip;
using platform::Value;

namespace {

class FactBookTest : public FrontEndTest {
protected:
    void openBook(const Value& params) {
        // Stops stepping once the book is current, while its entrance is still under way, so a
        // test can look at the starting positions.
        framework::App::state().callScreen(game::ScreenID::FACTBOOK, params);
        ASSERT_TRUE(driver.stepUntil([&] { return book() != nullptr; }, 30));
    }
    static std::string textOf(const MovieClip& chars, const char* name) {
        return chars.getChildAs<platform::TextField>(name)->text();
    }
    // Symbols count from zero in the order of the era's challengeIDs(): symbol 2 belongs to the
    // third challenge.
    std::shared_ptr<MovieClip> symbol(const FactPanel& column, std::size_t j) const {
        return column.symbolsView->getChildAs<MovieClip>("symbol" + std::to_string(j));
    }
};

TEST_F(FactBookTest, ColumnsShareTheWidthHeldToItsBounds) {
    // The expected widths agree with a fifth of the whole-pixel width, rounded up, plus one: 1136
    // / 5 = 227.2 gives 228 + 1 = 229, and 1135.4 counts as 1135, giving 227 + 1 = 228. 1400 gets
    // no more than 1136 does, and 800 no less than 960.
    const std::pair<double, int> rows[] = {{1136, 229}, {1400, 229}, {960, 193},
                                           {800, 193},  {1000, 201}, {1135.4, 228}};
    for (const auto& [width, column] : rows)
        EXPECT_EQ(FactBook::columnWidth(width), column) << width;
}

TEST_F(FactBookTest, ListsExactlyTheFactsThePlayerHolds) {
    const auto eras = game::Eras::ERA_LIST();
    // All of the colonies, one of the frontier, none elsewhere.
    for (const auto& id : eras[1].challengeIDs())
        user().addFact(id, false);
    user().addFact(eras[3].challengeIDs()[2], false);
    openBook(Value::object({{"era", "colonies"}, {"challengeMode", "details"}}));
    // A reference into the book itself, good only while the app keeps that screen.
    const auto& columns = book()->columns();
    ASSERT_EQ(columns.size(), 5u) << "the free-for-all era has no column";
    const int pWidth = FactBook::columnWidth(framework::App::settings().screenDimensions->width);
    for (std::size_t i = 0; i < columns.size(); ++i) {
        SCOPED_TRACE(eras[i].id());
        const FactPanel& column = *columns[i];
        EXPECT_EQ(&column.eraData, &eras[i]);
        EXPECT_DOUBLE_EQ(column.view->x(), static_cast<double>(i) * pWidth);
        const auto& ids = eras[i].challengeIDs();
        int held = 0;
        for (std::size_t j = 0; j < 5; ++j) {
            auto s = symbol(column, j);
            EXPECT_EQ(s->visible(), j < ids.size()) << "symbol " << j;
            // An era may have fewer challenges than the five symbols. The colonies have four, so
            // symbols 0 to 3 stand on frame 2 and symbol 4 is hidden, with no frame to check.
            if (j < ids.size()) {
                const bool found = user().hasFact(ids[j]);
                held += found ? 1 : 0;
                EXPECT_EQ(s->currentFrame(), found ? 2 : 1) << "symbol " << j;
            }
        }
        EXPECT_EQ(textOf(*column.charsView, "totalText"), std::to_string(ids.size()));
        EXPECT_EQ(textOf(*column.charsView, "countText"), std::to_string(held));
        EXPECT_EQ(column.charsView->getChildAs<MovieClip>("characters")->currentFrame(),
                  static_cast<int>(i) + 1);
    }
    // The loop compares the book with the user's own record; these fixed counts tie both to the
    // facts added at the start.
    EXPECT_EQ(textOf(*columns[1]->charsView, "countText"), "4");
    EXPECT_EQ(textOf(*columns[3]->charsView, "countText"), "1");
    EXPECT_EQ(textOf(*columns[0]->charsView, "countText"), "0");
}

TEST_F(FactBookTest, ColumnsSlideInInTurnAndLoseTheirCovers) {
    openBook(Value::object({}));
    const auto& columns = book()->columns();
    const double height = framework::App::settings().screenDimensions->height;
    // The last two columns are still waiting for their turn.
    EXPECT_DOUBLE_EQ(columns[4]->view->y(), height) << "even columns rise from below";
    EXPECT_DOUBLE_EQ(columns[3]->view->y(), -columns[3]->panelView->height()) << "odd ones drop from above";
    // Like the column positions above, this must be read before any more frames are stepped.
    EXPECT_LT(book()->closeButton()->view->y(), 0);
    ASSERT_TRUE(driver.stepUntil([&] { return book()->entranceComplete(); }, 120));
    for (const auto& column : columns) {
        EXPECT_DOUBLE_EQ(column->view->y(), 0);
        EXPECT_EQ(column->coverView->parent(), nullptr) << "the cover is gone";
        EXPECT_DOUBLE_EQ(column->panelView->width(),
                         FactBook::columnWidth(framework::App::settings().screenDimensions->width));
    }
    // The columns must land on 0 exactly, while the button is allowed a tiny rounding error.
    EXPECT_NEAR(book()->closeButton()->view->y(), FactBook::CLOSE_Y, 1e-9);
}

TEST_F(FactBookTest, ASymbolOpensItsCardOverTheBook) {
    openBook(Value::object({{"era", "frontier"}, {"challengeMode", true}}));
    ASSERT_TRUE(driver.stepUntil([&] { return book()->entranceComplete(); }, 120));
    const auto& frontier = game::Eras::FRONTIER().challengeIDs();
    tap(*symbol(*book()->columns()[3], 2));
    ASSERT_EQ(overlayName(), game::ScreenID::FACT_DETAILS);
    EXPECT_EQ(framework::App::state().overlayParams,
              Value::object({{"challenge", frontier[2]}, {"era", "frontier"}}));
    EXPECT_EQ(cards()->currPage(), 2);
    EXPECT_FALSE(cards()->factPanels()[2].found);
    // Page 2 has neighbours on both sides, and the parameters do not ask for single mode, so
    // neither arrow is dim.
    EXPECT_TRUE(cards()->arrowLeft()->enabled() && cards()->arrowRight()->enabled()) << "free to page";
    tap(*cards()->closeButton()->view);
    EXPECT_EQ(overlayName(), "");
    EXPECT_TRUE(book()) << "back to the book";
}

TEST_F(FactBookTest, CloseGoesBackToEraSelectionAsItWasLeft) {
    const Value params = Value::object({{"era", "revolution"}, {"challengeMode", "details"}});
    openBook(params);
    ASSERT_TRUE(driver.stepUntil([&] { return book()->entranceComplete(); }, 120));
    tap(*book()->closeButton()->view);
    EXPECT_EQ(framework::App::state().screenID.value_or(""), game::ScreenID::ERA_SELECT);
    EXPECT_EQ(framework::App::state().screenParams, params);
    // The comparison above is by content, so a rebuilt object with equal entries would pass it;
    // this one asks for the object itself.
    EXPECT_EQ(framework::App::state().screenParams.objectData(), params.objectData())
        << "the very same object";
}

} // namespace
