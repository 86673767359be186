// The promotion card and the app list over a stand-in screen, with the promotion settings each
// test chooses: what they show on each system and which store links their taps open.

#include "FrontEndTestSupport.h"

#include "framework/display/TouchyButton.h"
#include "framework/motion/easing/Back.h"
#include "game/screens/CrossPromo.h"
#include "game/screens/MoreApps.h"
#include "game/screens/overlay/PanelMotion.h"
#include "platform/device/CallRecord.h"
#include "platform/device/StoreLinks.h"
#include "platform/display/MovieClip.h"
#include "platform/display/TextField.h"

#include <cmath>

using front_end_test::FrontEndTest;
using game::CrossPromo;
using game::MoreApps;
using game::PromoSettings;
using game::ScreenID;
using platform::MovieClip;

namespace {

// The package ID and the Kindle link are made-up values, distinct from each other, so the recorded
// link shows which of the two settings a tap used.
constexpr const char* PACKAGE_ID = "org.example.promoted";
constexpr const char* KINDLE_LINK = "https://kindle.example.org/promoted";

// Both overlays are built from the settings member when a test asks for them, so a test changes
// the settings before open(). A card or list already on show is not rebuilt by a later change.
class PromotionTest : public FrontEndTest {
protected:
    void SetUp() override {
        FrontEndTest::SetUp();
        settings.promoPackageID = PACKAGE_ID;
        settings.promoKindleLink = KINDLE_LINK;
        settings.androidApps = {{"First app", "https://example.org/first"},
                                {"Second app", "https://example.org/second"}};
        settings.iosApps = {{"First app", "https://example.org/1"},
                            {"Second app", "https://example.org/2"},
                            {"Third app", "https://example.org/3"}};
        // The capture copies the screen factory already installed before this assignment replaces
        // it. Other ids, the title screen among them, still go to that copy; without it the START
        // call below would get no screen.
        app->screens = [this, panels = app->screens](
                           const std::string& id) -> std::shared_ptr<framework::AbstractAppScreen> {
            if (id == ScreenID::CROSSPROMO) {
                auto made = std::make_shared<CrossPromo>(settings);
                // The listener hangs on the overlay it reads, so it holds a plain pointer. A
                // shared pointer in that capture would have the overlay own a reference to itself.
                watchOpening(*made, [m = made.get()] { return m->promoView()->y(); });
                return made;
            }
            if (id == ScreenID::APPS) {
                auto made = std::make_shared<MoreApps>(settings);
                watchOpening(*made, [m = made.get()] { return m->panel()->y(); });
                return made;
            }
            return panels(id);
        };
        // The title has to stand before an overlay can open over it. The record is cleared last,
        // so opened() lists just the links a test's own taps cause.
        framework::App::state().callScreen(ScreenID::START);
        driver.step(2);
        platform::CallRecord::clear();
    }
    void open(const char* id, const char* os) {
        // A null system name becomes an empty optional, which stands for no known system. It is
        // set before the overlay is requested, because the overlay is built for the system of that
        // moment.
        framework::App::settings().os = os ? std::optional<std::string>(os) : std::nullopt;
        showOverlay(id, platform::Value());
    }
    // Notes where the overlay's moving part stands when it opens.
    void watchOpening(framework::AbstractAppScreen& overlay, std::function<double()> y) {
        overlay.addEventListener(
            platform::Event::OPEN, [this, y = std::move(y)](platform::Event&) { yAtOpen = y(); }, this);
    }
    // Gives null when no overlay is up or when the current one is of another type. The same holds
    // for list(), and the tests use both results without a check, so open() must have succeeded
    // first.
    std::shared_ptr<CrossPromo> card() const {
        return std::dynamic_pointer_cast<CrossPromo>(app->currentOverlay());
    }
    std::shared_ptr<MoreApps> list() const {
        return std::dynamic_pointer_cast<MoreApps>(app->currentOverlay());
    }
    static std::vector<std::string> opened() {
        std::vector<std::string> urls;
        // The links come back in the order of the calls, which lets a test check the order of its
        // taps as well as their targets. Entries stay until the record is cleared.
        for (const auto& call : platform::CallRecord::of(platform::StoreLinks::SERVICE))
            urls.push_back(call.args.at(0).toString());
        return urls;
    }
    // A row clip, in the panel once it is shown, else still in the art's root.
    std::shared_ptr<MovieClip> row(int i) const {
        const std::string name = "app" + std::to_string(i);
        auto shown = list()->panel()->getChildAs<MovieClip>(name);
        // The art names its rows from zero, app0 to app2. The fallback matters for rows without an
        // app: they never enter the panel, yet a test must still find them to prove that.
        return shown ? shown : list()->lib()->getChildAs<MovieClip>(name);
    }

    PromoSettings settings;
    // Written by the OPEN listener. Reading the position after open() returns could be too late,
    // since the panel may have moved on by then.
    double yAtOpen = 0;
};

// Each row changes one part of the choice. With "play" and "store" as the two ids the
// application's own id matches the Kindle one, so the Kindle link is expected; with "play" and
// "kindle" neither matches and the tap opens nothing. The frame depends on the system alone: on
// Android it is FRAME_STORE even where no link exists.
TEST_F(PromotionTest, TheCardsLinkFollowsTheSystemAndTheStoreID) {
    // The test application runs with the store id "store".
    struct Row {
        const char* what;
        const char* os;
        const char* androidID;
        const char* kindleID;
        const char* packageID;
        int frame;
        std::vector<std::string> opened;
    };
    const std::string android = std::string("market://details?id=") + PACKAGE_ID;
    const Row rows[] = {
        {"the Android store", "android", "store", "kindle", PACKAGE_ID, CrossPromo::FRAME_STORE, {android}},
        {"the Kindle store", "android", "play", "store", PACKAGE_ID, CrossPromo::FRAME_STORE, {KINDLE_LINK}},
        {"a store without a link", "android", "play", "kindle", PACKAGE_ID, CrossPromo::FRAME_STORE, {}},
        {"a build without the promoted app's id",
         "android",
         "store",
         "kindle",
         "",
         CrossPromo::FRAME_STORE,
         {}},
        {"iOS", "ios", "store", "kindle", PACKAGE_ID, CrossPromo::FRAME_PLAIN, {}},
        {"no known system", nullptr, "store", "kindle", PACKAGE_ID, CrossPromo::FRAME_PLAIN, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        settings.androidStoreID = row.androidID;
        settings.kindleStoreID = row.kindleID;
        settings.promoPackageID = row.packageID;
        // Cleared for each row, or the links of earlier rows would be counted again in opened().
        platform::CallRecord::clear();
        open(ScreenID::CROSSPROMO, row.os);
        // The rise takes RISE_FRAMES steps, so the card is at rest when it is tapped.
        driver.step(CrossPromo::RISE_FRAMES);
        EXPECT_EQ(card()->promoView()->currentFrame(), row.frame);
        tap(*card()->promoView());
        EXPECT_EQ(opened(), row.opened);
        EXPECT_EQ(overlayName(), ScreenID::CROSSPROMO) << "the card stays up";
        // The card must be gone before the next row, which needs a new one built from its own
        // store ids.
        framework::App::state().closeOverlay();
        driver.step();
    }
}

TEST_F(PromotionTest, AStoreIDLeftEmptyNeverMatches) {
    // A plain comparison would find the empty application id equal to this empty setting and
    // return the Kindle link, which SetUp has filled in. The empty id, the absent id and an
    // unlisted id must all give no link.
    settings.kindleStoreID = "";
    EXPECT_EQ(CrossPromo::storeLink(std::string(""), settings), std::nullopt);
    EXPECT_EQ(CrossPromo::storeLink(std::nullopt, settings), std::nullopt);
    EXPECT_EQ(CrossPromo::storeLink(std::string("store"), settings), std::nullopt);
}

TEST_F(PromotionTest, TheCardRisesWithItsCloseButtonOnItsCornerAndTheButtonCloses) {
    open(ScreenID::CROSSPROMO, "android");
    auto c = card();
    const auto& view = *c->promoView();
    const auto& settingsNow = framework::App::settings();
    // Half the size is cut to a whole number before it is subtracted: a card 301 wide would stand
    // 150 left of the centre, not 150.5.
    EXPECT_EQ(view.x(), settingsNow.center().x - std::trunc(view.width() / 2));
    EXPECT_EQ(c->restY(), settingsNow.center().y - std::trunc(view.height() / 2));
    const double startY = std::trunc(settingsNow.screenDimensions->height - CrossPromo::RISE_FROM_BOTTOM);
    // An independent copy of the card's motion: start value, distance to travel, number of frames
    // and easing. Its first step must equal the position noted at OPEN exactly, so both sides have
    // to use the same truncated start.
    framework::BasicTween rise(startY, c->restY() - startY, CrossPromo::RISE_FRAMES,
                               &framework::Back::easeOut);
    EXPECT_EQ(yAtOpen, rise.nextFrame()) << "drawn once at build, so it starts one frame up";
    // The button is checked before each step, so it has to keep its place 20 left of and 20 above
    // the card from the opening frame on, not just at rest.
    for (int f = 0; f < CrossPromo::RISE_FRAMES; ++f) {
        EXPECT_EQ(c->closeButton()->view->x(), view.x() - 20);
        EXPECT_EQ(c->closeButton()->view->y(), view.y() - 20);
        driver.step();
    }
    EXPECT_EQ(view.y(), c->restY());
    EXPECT_EQ(c->getChildIndex(c->closeButton()->view.get()), c->getChildIndex(c->promoView().get()) + 1)
        << "the close button above the card";

    // No recorded link afterwards shows that the tap stayed with the button and did not also count
    // as a tap on the card below it.
    tap(*c->closeButton()->view);
    EXPECT_EQ(overlayName(), "");
    EXPECT_TRUE(opened().empty());
    EXPECT_FALSE(log.contains("[CrossPromo]")) << "the placeholder art has every piece";
}

TEST_F(PromotionTest, TheAppListShowsTheAppsOfTheSystem) {
    struct Row {
        const char* os;
        std::vector<std::string> names;
    };
    const Row rows[] = {{"android", {"FIRST APP", "SECOND APP"}},
                        {"ios", {"FIRST APP", "SECOND APP", "THIRD APP"}},
                        {nullptr, {}},
                        {"windows", {}}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.os ? r.os : "none");
        open(ScreenID::APPS, r.os);
        auto l = list();
        // An assertion, not an expectation, because the loop below indexes apps() by the expected
        // names and would run past a shorter list.
        ASSERT_EQ(l->apps().size(), r.names.size());
        const double half = std::trunc(l->panel()->width() / 2);
        double y = MoreApps::FIRST_ROW_Y;
        // The loop covers every row of the art, not just the filled ones. On Android, rows 0 and 1
        // are checked in full and row 2 must have a parent other than the panel.
        for (int i = 0; i < MoreApps::ROW_COUNT; ++i) {
            auto clip = row(i);
            ASSERT_TRUE(clip);
            const auto n = static_cast<std::size_t>(i);
            if (n >= r.names.size()) {
                EXPECT_NE(clip->parent(), l->panel().get()) << "row " << i << " is not shown";
                continue;
            }
            // Frames count from 1 and rows from 0, so the second app shows icon frame 2.
            EXPECT_EQ(l->apps()[n].iconFrame, i + 1);
            EXPECT_EQ(clip->parent(), l->panel().get());
            EXPECT_EQ(clip->getChildAs<MovieClip>("icons")->currentFrame(), i + 1);
            EXPECT_EQ(clip->getChildAs<platform::TextField>("nameText")->text(), r.names[n]);
            EXPECT_EQ(clip->x(), half - std::trunc(clip->width() / 2));
            EXPECT_EQ(clip->y(), y) << "row " << i;
            // Each position is truncated before the next is added to it. With y 10, a height of
            // 80.5 and a gap of 5, the next row would start at 95.
            y = std::trunc(y + clip->height() + MoreApps::ROW_GAP);
        }
        framework::App::state().closeOverlay();
        driver.step();
    }
    EXPECT_FALSE(log.contains("[MoreApps]")) << "the placeholder art has every piece";
}

TEST_F(PromotionTest, AppsBeyondTheRowsOfTheArtAreLeftOut) {
    // SetUp already fills the three rows for iOS, so this fourth entry is the first without a
    // place. It is dropped with a log message and the list still opens.
    settings.iosApps.push_back({"Fourth app", "https://example.org/4"});
    open(ScreenID::APPS, "ios");
    EXPECT_EQ(list()->apps().size(), static_cast<std::size_t>(MoreApps::ROW_COUNT));
    EXPECT_TRUE(log.contains("[MoreApps] the list has room for 3 apps; the rest are left out"));
}

TEST_F(PromotionTest, ATapOnARowOpensItsAppsLink) {
    // The link is emptied before the list is built. The app keeps its row and its name, so the tap
    // on it below has something to hit.
    settings.iosApps[1].url = "";
    open(ScreenID::APPS, "ios");
    driver.step(game::PanelMotion::FRAMES);
    // These taps land on a text field and on the icons, not on the row itself, so they also prove
    // that a row answers for its children. Row 2 goes first to show that the link follows the row
    // and not the order of taps.
    tap(*row(2)->getChildAs<platform::TextField>("nameText"));
    tap(*row(0)->getChildAs<MovieClip>("icons"));
    EXPECT_EQ(opened(), (std::vector<std::string>{"https://example.org/3", "https://example.org/1"}));
    tap(*row(1));
    // The record is not cleared after the first two taps, so an unchanged count of two means that
    // the third added nothing.
    EXPECT_EQ(opened().size(), 2u) << "an app without a link opens nothing";
    EXPECT_TRUE(log.contains("[MoreApps] this build has no store link for \"Second app\""));
    EXPECT_EQ(overlayName(), ScreenID::APPS) << "the list stays up";
}

TEST_F(PromotionTest, TheAppListSlidesUpAndDoneClosesIt) {
    open(ScreenID::APPS, "android");
    auto l = list();
    const auto& panel = *l->panel();
    const auto centre = framework::App::settings().center();
    EXPECT_EQ(panel.x(), centre.x - std::trunc(panel.width() / 2));
    EXPECT_EQ(l->restY(), centre.y - std::trunc(panel.height() / 2));
    auto slide = game::PanelMotion::rise(l->restY());
    EXPECT_EQ(yAtOpen, slide.nextFrame()) << "the first position shown is the slide's second frame";
    driver.step(game::PanelMotion::FRAMES);
    EXPECT_EQ(panel.y(), l->restY());

    const auto& done = *l->buttonDone()->view();
    EXPECT_EQ(done.parent(), l->panel().get());
    EXPECT_EQ(l->buttonDone()->width, MoreApps::DONE_WIDTH);
    // The button is a child of the panel, so its place is measured from the panel's own corner:
    // 115 left of the middle and 122 above the bottom edge.
    EXPECT_EQ(done.x(), std::trunc(panel.width() / 2) - 115);
    EXPECT_EQ(done.y(), panel.height() - 122);
    tap(*l->buttonDone());
    EXPECT_EQ(overlayName(), "");
    EXPECT_TRUE(opened().empty());
}

} // namespace
