// The settings menu's privacy and terms pages in the device's web view: the dim, the indicator and
// the close button, the page arriving at its place once loaded, its links leading nowhere, and the
// page closed by its button, by DONE and by the back key.

#include "TitleAppSupport.h"

#include "framework/display/TouchyButton.h"
#include "game/ui/FoldedButton.h"
#include "platform/device/CallRecord.h"
#include "platform/device/PageView.h"
#include "platform/device/WebView.h"
#include "platform/display/Shape.h"

namespace title_test {
namespace {

using game::MainMenu;
using game::ScreenID;
using platform::CallRecord;
using platform::Rectangle;
using platform::WebView;

class MainMenuPageTest : public TitleAppTest {
protected:
    void openMenu() {
        toTitle();
        if (HasFatalFailure())
            return;
        driver.step(60);
        tap(*titleScreen()->settingsTab(), 1);
        showOverlay(ScreenID::MAIN_MENU);
        driver.step(30);
    }
    // Taps a page link; the tap's own frame has run, the page has not loaded yet.
    void openPage(const char* link) {
        ASSERT_TRUE(driver.tapOn(*menu()->panel()->getChildByName(link)));
        ASSERT_TRUE(menu()->pageOpen());
    }
    // The page's rectangle in device pixels, with its top at `top` design pixels.
    static Rectangle pageRect(double top) {
        const auto& s = framework::App::settings();
        const double w = s.screenDimensions->width, h = s.screenDimensions->height;
        return {40 * s.scale, top * s.scale, (w - 80) * s.scale, (h - 120) * s.scale};
    }
    static double screenHeight() { return framework::App::settings().screenDimensions->height; }
    WebView& view() const { return *menu()->webView(); }
    platform::PageView& page() const { return view().page(); }
    const platform::Canvas& draw() {
        canvas.emplace(driver.stage().stageWidth(), driver.stage().stageHeight());
        renderer.renderStage(driver.stage(), *canvas);
        return *canvas;
    }
    // Dark pixels (text) in a box of the last drawing.
    int darkPixels(const Rectangle& box) const {
        int n = 0;
        for (int y = int(box.y); y < int(box.bottom()); ++y)
            for (int x = int(box.x); x < int(box.right()); ++x) {
                const auto p = canvas->pixel(x, y);
                n += ((p >> 16) & 0xff) + ((p >> 8) & 0xff) + (p & 0xff) < 3 * 160;
            }
        return n;
    }
    platform::Renderer renderer;
    std::optional<platform::Canvas> canvas;
};

TEST_F(MainMenuPageTest, PrivacyComesUpOverTheDimAndArrivesAtItsPlaceOnceLoaded) {
    openMenu();
    openPage("privacy");
    // Put on the stage below the screen, with the dim, the indicator and the close button above
    // the panel, the two of them hidden at first.
    EXPECT_EQ(view().stage(), &driver.stage());
    EXPECT_EQ(view().viewPort(), pageRect(screenHeight()));
    EXPECT_FALSE(page().loaded());
    const auto dim = menu()->dim();
    ASSERT_EQ(dim->parent(), menu().get());
    EXPECT_GT(menu()->getChildIndex(dim.get()), menu()->getChildIndex(menu()->panel().get()));
    EXPECT_FALSE(menu()->loadingIndicator()->visible());
    EXPECT_FALSE(menu()->closeButton()->view->visible());

    driver.step();
    EXPECT_TRUE(page().loaded());
    EXPECT_EQ(view().viewPort(), pageRect(MainMenu::PAGE_TOP));
    driver.step(30);
    EXPECT_NEAR(dim->alpha(), MainMenu::DIM_ALPHA, 1e-9);
    EXPECT_TRUE(menu()->loadingIndicator()->visible());
    EXPECT_TRUE(menu()->closeButton()->view->visible());
    EXPECT_DOUBLE_EQ(menu()->closeButton()->view->y(), MainMenu::CLOSE_FROM_Y + MainMenu::CLOSE_DROP);

    // The page's heading and text are in the picture, inside the rectangle.
    screenshot("privacy-page");
    draw();
    const auto rect = pageRect(MainMenu::PAGE_TOP);
    const auto h1 = page().placementOf("h1");
    ASSERT_TRUE(h1);
    const double s = page().contentScale();
    EXPECT_GT(darkPixels({rect.x + h1->x * s, rect.y + h1->y * s, h1->width * s, h1->height * s}), 300);
    EXPECT_GT(darkPixels({rect.x, rect.y + rect.height / 2, rect.width, rect.height / 2}), 1000);
    EXPECT_EQ(canvas->pixel(int(rect.right()) - 3, int(rect.bottom()) - 3), 0xffffffffu);
}

TEST_F(MainMenuPageTest, TheTermsOpenTheTermsPage) {
    openMenu();
    openPage("terms");
    driver.step(2);
    const auto list = page().placementOf("ol li");
    EXPECT_TRUE(list) << "the terms' numbered list";
}

TEST_F(MainMenuPageTest, ALinkInThePageIsCancelledAndChangesNothing) {
    openMenu();
    openPage("privacy");
    driver.step(31);
    page().scrollTo(page().maxScroll());
    const double scrolled = page().scrollY();
    ASSERT_GT(scrolled, 0) << "the page is longer than its rectangle";
    const auto last = page().placementOf("p:last-child");
    ASSERT_TRUE(last);
    const auto rect = view().viewPort();
    const double s = page().contentScale();
    log.clear();
    driver.tapAt(rect.x + (last->x + 10) * s, rect.y + (last->y - scrolled + last->height / 2) * s);
    driver.step(5);
    EXPECT_DOUBLE_EQ(page().scrollY(), scrolled);
    EXPECT_TRUE(menu()->pageOpen());
    EXPECT_EQ(overlay(), ScreenID::MAIN_MENU);
    EXPECT_FALSE(log.contains("WebView"));
}

TEST_F(MainMenuPageTest, ADragAndAWheelStepScrollThePage) {
    openMenu();
    openPage("privacy");
    driver.step(31);
    const auto rect = view().viewPort();
    const double s = page().contentScale();
    const double x = rect.x + rect.width / 2;
    ASSERT_GT(page().maxScroll(), 100 / s) << "the page is longer than its rectangle";
    driver.dragFrom(x, rect.y + 400, x, rect.y + 300, 10);
    EXPECT_NEAR(page().scrollY(), std::round(100 / s), 1);
    const double afterDrag = page().scrollY();
    driver.wheel(x, rect.y + 100, 1);
    EXPECT_NEAR(page().scrollY(), std::min(afterDrag + platform::PageView::WHEEL_STEP, page().maxScroll()),
                1e-9);
    EXPECT_TRUE(menu()->pageOpen()) << "neither closes the page";
    screenshot("privacy-scrolled");
}

TEST_F(MainMenuPageTest, TheCloseButtonReturnsToTheMenuAndReleasesTheView) {
    openMenu();
    openPage("privacy");
    driver.step(31);
    std::weak_ptr<platform::NativeView> shown = driver.stage().nativeViews().front();
    tap(*menu()->closeButton()->view, 15);
    EXPECT_FALSE(menu()->pageOpen());
    EXPECT_EQ(menu()->webView(), nullptr);
    EXPECT_TRUE(driver.stage().nativeViews().empty());
    EXPECT_TRUE(shown.expired());
    EXPECT_EQ(CallRecord::count(WebView::SERVICE, "dispose"), 1u);
    EXPECT_EQ(menu()->dim()->parent(), nullptr);
    EXPECT_EQ(menu()->loadingIndicator()->parent(), nullptr);
    EXPECT_EQ(menu()->closeButton()->view->parent(), nullptr);
    EXPECT_EQ(overlay(), ScreenID::MAIN_MENU);
    // The menu answers again: the other page opens.
    openPage("terms");
    driver.step(2);
    EXPECT_TRUE(page().loaded());
}

TEST_F(MainMenuPageTest, DoneWithAPageOpenClosesThePageAndTheMenu) {
    openMenu();
    openPage("privacy");
    // The dim takes no input, and DONE is not yet under the page, which is still loading below.
    tap(*menu()->doneButton()->view(), 15);
    EXPECT_EQ(overlay(), "");
    EXPECT_TRUE(driver.stage().nativeViews().empty());
    EXPECT_EQ(CallRecord::count(WebView::SERVICE, "dispose"), 1u);
    EXPECT_EQ(screen(), ScreenID::START);
}

TEST_F(MainMenuPageTest, TheBackKeyWithAPageOpenClosesThePageAndTheMenuTogether) {
    openMenu();
    openPage("privacy");
    driver.step(31);
    back();
    EXPECT_EQ(overlay(), "");
    EXPECT_EQ(screen(), ScreenID::START);
    EXPECT_TRUE(driver.stage().nativeViews().empty());
    EXPECT_EQ(CallRecord::count(WebView::SERVICE, "dispose"), 1u);
    // The title screen below has its input back.
    tap(*titleScreen()->settingsTab(), 1);
    showOverlay(ScreenID::MAIN_MENU);
}

} // namespace
} // namespace title_test
