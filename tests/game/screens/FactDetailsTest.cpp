/*
 * Drives the fact cards overlay: which card it opens on, how it pages, what a found or missing
 * fact looks like and where closing leads. openCards prepares a finished run, opens the overlay
 * over the start screen and waits until it is current; the tests then tap its buttons or call
 * next(), previous() and setDetails() directly. The parameters steer the overlay: the era supplies
 * the list of cards, the challenge picks the first page, and "single" or "lastOverlay" decides
 * what follows on closing. The last test walks through all the eras with their facts held and
 * measures the text against the card.
 */
#include "FrontEndTestSupport.h"

#include "framework/display/TouchyButton.h"
#include "game/ui/TextFit.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Sprite.h"
#include "platform/display/TextField.h"

using front_end_test::FrontEndTest;
using game::FactDetails;
using platform::MovieClip;
using platform::Value;

namespace {

class FactDetailsTest : public FrontEndTest {
protected:
    void openCards(const Value& params) {
        // The run comes first because closing the cards can lead to the game panel, whose
        // scoreboard belongs to a run with a result.
        prepareRun(game::ChallengeResult(10, "points", true));
        showOverlay(game::ScreenID::FACT_DETAILS, params);
        ASSERT_TRUE(cards());
    }
    std::shared_ptr<MovieClip> face(const char* name) const {
        return cards()->card()->getChildAs<MovieClip>(name);
    }
    // Looks at the direct parent only, so it tells whether the overlay has added the object at
    // all, not whether the object is visible.
    bool onDisplay(const platform::DisplayObject& object) const { return object.parent() == cards().get(); }
    int dotFrame(int i) const {
        return cards()->dotRow()->getChildAs<MovieClip>("dot" + std::to_string(i))->currentFrame();
    }
    bool cardAtRest() const {
        // Compared exactly: a card that stops a fraction of a pixel short does not count as at
        // rest.
        const auto& rest = cards()->panelDest();
        return cards()->card()->x() == rest.x && cards()->card()->y() == rest.y;
    }
};

TEST_F(FactDetailsTest, SingleModeShowsOnlyTheNewFactAndLeadsToTheScoreboard) {
    // A card of the era's own: the marching game's.
    const char* id = game::ChallengeID::YANKEE_DOODLE;
    user().addFact(id, false);
    openCards(Value::object({{"challenge", id}, {"era", era()}, {"single", true}}));
    auto c = cards();
    EXPECT_TRUE(c->singleMode());
    // In single mode the arrows and dots are not merely dimmed; they are not children of the
    // overlay.
    EXPECT_FALSE(onDisplay(*c->arrowLeft()->view));
    EXPECT_FALSE(onDisplay(*c->arrowRight()->view));
    EXPECT_FALSE(onDisplay(*c->dotRow()));
    EXPECT_TRUE(face("details")->visible());
    EXPECT_EQ(face("details")->getChildAs<platform::TextField>("detailsText")->text(),
              game::Challenges::getChallengeInfoByID(id)->fact().description);

    tap(*c->closeButton()->view);
    ASSERT_TRUE(driver.stepUntil([&] { return panel() != nullptr; }, 30));
    EXPECT_EQ(panel()->currMode().value_or(""), game::GamePanel::SCOREBOARD);
}

TEST_F(FactDetailsTest, CloseReopensTheOverlayItCameFromOrTheScreen) {
    // "lastOverlay" names the overlay to reopen and "params" is what it gets, so the panel must
    // come back in the instructions mode and not on the scoreboard.
    openCards(Value::object({{"challenge", host_test::StubChallenge::ID},
                             {"era", era()},
                             {"lastOverlay", "GamePanel"},
                             {"params", Value::object({{"mode", "instructions"}})}}));
    EXPECT_TRUE(onDisplay(*cards()->arrowLeft()->view));
    EXPECT_TRUE(onDisplay(*cards()->dotRow()));
    tap(*cards()->closeButton()->view);
    ASSERT_TRUE(driver.stepUntil([&] { return panel() != nullptr; }, 30));
    EXPECT_EQ(panel()->currMode().value_or(""), game::GamePanel::INSTRUCTIONS);

    showOverlay(game::ScreenID::FACT_DETAILS, Value::object({{"era", era()}}));
    tap(*cards()->closeButton()->view);
    EXPECT_EQ(overlayName(), "") << "without a way back the cards just close";
    EXPECT_EQ(screenName(), game::ScreenID::START);
}

TEST_F(FactDetailsTest, ArrowsPageThroughTheEraAndDimAtItsEnds) {
    openCards(Value::object({{"era", "earlyamerica"}}));
    auto c = cards();
    const auto& ids = game::Eras::getEraByID("earlyamerica")->challengeIDs();
    ASSERT_EQ(c->factPanels().size(), 5u);
    ASSERT_EQ(c->dotRow()->numChildren(), 5u);
    EXPECT_EQ(c->currPage(), 0) << "without a challenge the era's first card shows";
    EXPECT_DOUBLE_EQ(c->arrowLeft()->view->alpha(), FactDetails::DIM_ARROW_ALPHA);
    EXPECT_FALSE(c->arrowLeft()->enabled());
    EXPECT_DOUBLE_EQ(c->arrowRight()->view->alpha(), 1);
    // tap() fails the test if the driver cannot reach the object. Here the tap is meant to have no
    // effect, so it goes to a point on the stage instead.
    driver.tapAt(c->arrowLeft()->view->x() + 25, c->arrowLeft()->view->y());
    driver.step(10);
    EXPECT_EQ(c->currPage(), 0) << "a dim arrow ignores taps";

    // Four taps lead from page 0 to page 4, the last of five. The picture's frames are labelled
    // with challenge ids, so the label shows which card is up.
    for (int page = 1; page < 5; ++page) {
        tap(*c->arrowRight()->view);
        EXPECT_EQ(c->currPage(), page);
        EXPECT_EQ(face("thumbnails")->currentFrameLabel(), ids[static_cast<std::size_t>(page)]);
    }
    driver.step(10);
    EXPECT_EQ(dotFrame(3), 1);
    // The current page's dot ends on its last frame, while the dot of the page just left is back
    // on frame 1.
    EXPECT_EQ(dotFrame(4), c->dotRow()->getChildAs<MovieClip>("dot4")->totalFrames());
    EXPECT_DOUBLE_EQ(c->arrowRight()->view->alpha(), FactDetails::DIM_ARROW_ALPHA);
    EXPECT_FALSE(c->arrowRight()->enabled());
    EXPECT_TRUE(c->arrowLeft()->enabled());
    tap(*c->arrowLeft()->view);
    EXPECT_EQ(c->currPage(), 3);
}

TEST_F(FactDetailsTest, TheFreeForAllEraHasOneCardAndNoWayToPage) {
    openCards(Value::object({{"era", "f4a"}}));
    ASSERT_EQ(cards()->factPanels().size(), 1u);
    // The only card is both first and last, so both ends of the paging rule apply at once.
    EXPECT_FALSE(cards()->arrowLeft()->enabled());
    EXPECT_FALSE(cards()->arrowRight()->enabled());
    EXPECT_DOUBLE_EQ(cards()->arrowLeft()->view->alpha(), FactDetails::DIM_ARROW_ALPHA);
    EXPECT_DOUBLE_EQ(cards()->arrowRight()->view->alpha(), FactDetails::DIM_ARROW_ALPHA);
}

TEST_F(FactDetailsTest, FoundAndNotFoundFaces) {
    const auto& ids = game::Eras::getEraByID(era())->challengeIDs();
    ASSERT_GE(ids.size(), 2u);
    user().addFact(ids[0], false);
    openCards(Value::object({{"challenge", ids[0]}, {"era", era()}}));
    EXPECT_TRUE(cards()->factPanels()[0].found);
    EXPECT_FALSE(cards()->factPanels()[1].found);
    EXPECT_TRUE(face("details")->visible());
    EXPECT_FALSE(face("notFound")->visible());
    EXPECT_DOUBLE_EQ(face("thumbnails")->alpha(), FactDetails::FOUND_PICTURE_ALPHA);
    EXPECT_EQ(face("thumbnails")->currentFrameLabel(), ids[0]);

    // Called directly and checked without stepping a frame: the faces must change at once, not
    // when the slide ends.
    cards()->next();
    EXPECT_FALSE(face("details")->visible());
    EXPECT_TRUE(face("notFound")->visible());
    EXPECT_DOUBLE_EQ(face("thumbnails")->alpha(), 1);
    EXPECT_EQ(face("thumbnails")->currentFrameLabel(), ids[1]);
}

TEST_F(FactDetailsTest, EveryMoveEndsOnTheRestPoint) {
    openCards(Value::object({{"era", "earlyamerica"}}));
    auto c = cards();
    const double restX = c->panelDest().x;
    EXPECT_GT(c->card()->y(), c->panelDest().y) << "rising into place";
    c->next();
    EXPECT_DOUBLE_EQ(c->card()->y(), c->panelDest().y) << "a page during the rise drops the rise";
    EXPECT_GT(c->card()->x(), restX) << "the next card comes from the right";
    driver.step(3);
    // Two moves with no frame between them, made while an earlier slide is still running. The last
    // one decides the side the card comes from, and the rest point must not shift with the card's
    // position at the time.
    c->next();
    c->previous();
    EXPECT_LT(c->card()->x(), restX) << "the previous card comes from the left";
    // Counted from the last move: the slide's full length and one frame more.
    driver.step(FactDetails::SLIDE_FRAMES + 1);
    EXPECT_TRUE(cardAtRest());
    EXPECT_DOUBLE_EQ(face("fade")->alpha(), 0) << "the veil is gone";
    EXPECT_DOUBLE_EQ(c->closeButton()->view->alpha(), 1);
    EXPECT_DOUBLE_EQ(c->closeButton()->view->scaleX(), 1);
}

TEST_F(FactDetailsTest, BadParametersStillShowCardsOrNone) {
    openCards(Value::object({{"challenge", "noSuchChallenge"}, {"era", "earlyamerica"}}));
    EXPECT_EQ(cards()->currPage(), 0);
    // showOverlay waits only for the overlay's name, which the old cards already have. They must
    // be gone first, or the wait could end on them.
    framework::App::state().closeOverlay();
    driver.step(2);
    showOverlay(game::ScreenID::FACT_DETAILS, Value::object({{"era", "noSuchEra"}}));
    EXPECT_TRUE(cards()->factPanels().empty());
    EXPECT_TRUE(log.contains("[FactDetails] no era \"noSuchEra\""));
    tap(*cards()->closeButton()->view);
    EXPECT_EQ(overlayName(), "");
}

} // namespace

namespace {

// Searches the object and everything below it, depth first, and stops at the first text field. A
// field counts even when it is empty or hidden. The children are those present at the time of the
// call, so the picture must already be on the frame in question.
bool holdsText(const platform::DisplayObject& object) {
    if (dynamic_cast<const platform::TextField*>(&object))
        return true;
    if (auto* container = dynamic_cast<const platform::DisplayObjectContainer*>(&object))
        for (const auto& child : container->children())
            if (holdsText(*child))
                return true;
    return false;
}

// Every era's cards, each found: the fact text stays inside the card, and every challenge has a
// picture of its own with no writing on it.
TEST_F(FactDetailsTest, EveryFactFitsItsCardOverAPictureOfItsGame) {
    for (const auto& era : game::Eras::ERA_LIST())
        for (const auto& id : era.challengeIDs())
            user().addFact(id, false);
    for (const auto& era : game::Eras::ERA_LIST()) {
        openCards(Value::object({{"era", era.id()}}));
        const auto card = cards()->card();
        // Measured in the card's own coordinates, so the card's rise into place does not affect
        // the result. It is taken once per era, before setDetails changes the content, so text
        // that grows later cannot stretch the limit it is held to.
        const auto body = card->getBounds(card.get());
        for (const auto& panel : cards()->factPanels()) {
            // Fills the card without paging, so there is no slide to wait for between facts.
            cards()->setDetails(panel);
            const auto text = face("details")->getBounds(card.get());
            EXPECT_LE(text.height, FactDetails::FACT_TEXT_MAX_HEIGHT) << panel.factID;
            EXPECT_GE(text.y, body.y) << panel.factID;
            EXPECT_LE(text.y + text.height, body.y + body.height) << panel.factID;
            // Text can be made to fit by shrinking it, so the height checks alone would accept
            // unreadably small type; this sets the floor.
            EXPECT_GE(
                face("details")->getChildAs<platform::TextField>("detailsText")->defaultTextFormat().size,
                game::TextFit::MIN_SIZE)
                << panel.factID;
            auto picture = face("thumbnails");
            EXPECT_EQ(picture->currentFrameLabel(), panel.factID);
            EXPECT_FALSE(holdsText(*picture)) << panel.factID << ": the picture holds no text";
        }
        // The next era opens an overlay of the same name, so this one has to close before
        // openCards waits for it.
        framework::App::state().closeOverlay();
        driver.step(3);
    }
}

} // namespace
