// The device's web view: a page laid out and drawn in a rectangle above the game, its links
// reported (and, cancelled, left unfollowed), scrolled by a drag and the wheel, and pages that are
// broken or empty shown as far as they go.

#include "support/DeviceTestSupport.h"

#include "platform/core/Log.h"
#include "platform/device/CallRecord.h"
#include "platform/device/PageView.h"
#include "platform/device/WebView.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/events/MouseEvent.h"
#include "platform/render/Canvas.h"
#include "platform/render/Renderer.h"

#include <filesystem>
#include <string>

using namespace platform;

namespace {

constexpr const char* SMALL_PAGE = R"(<html><body style="margin:10px">
<h1>Heading</h1>
<p>A short paragraph of text.</p>
<ul><li>First item</li><li>Second item</li></ul>
<p><a href="#end">A link</a></p>
</body></html>)";

std::string longPage() {
    std::string html = "<html><body><h1 id=\"top\">A long page</h1>";
    for (int i = 0; i < 60; ++i)
        html += "<p>Paragraph " + std::to_string(i) + " of a page much longer than the screen.</p>";
    html += "<p id=\"end\"><a href=\"#top\">Top</a></p><p id=\"away\"><a "
            "href=\"https://example.org/\">Away</a></p>"
            "</body></html>";
    return html;
}

bool dark(std::uint32_t argb) {
    const int r = (argb >> 16) & 0xff, g = (argb >> 8) & 0xff, b = argb & 0xff;
    return r + g + b < 3 * 160;
}

// Dark pixels in a box of the canvas.
int darkPixels(const Canvas& canvas, const Rectangle& box) {
    int n = 0;
    for (int y = int(box.y); y < int(box.bottom()); ++y)
        for (int x = int(box.x); x < int(box.right()); ++x)
            n += dark(canvas.pixel(x, y));
    return n;
}

class WebViewTest : public DeviceFixture {
protected:
    static constexpr Rectangle VIEW{40, 60, 600, 400};

    // A view on the stage over a catcher that counts the presses the game would get.
    std::unique_ptr<WebView> openView(const std::string& html, double scale = 1) {
        catcher = std::make_shared<Sprite>();
        catcher->graphics().beginFill(0x336699);
        catcher->graphics().drawRect(0, 0, driver.stage().stageWidth(), driver.stage().stageHeight());
        catcher->addEventListener(MouseEvent::MOUSE_DOWN, [this](Event&) { ++gamePresses; });
        driver.stage().addChild(catcher);
        auto view = WebView::create();
        view->setContentScale(scale);
        view->setViewPort(VIEW);
        view->setStage(&driver.stage());
        view->addEventListener(Event::COMPLETE, [this](Event&) { ++loads; });
        view->addEventListener(LocationChangeEvent::LOCATION_CHANGING, [this](Event& e) {
            auto& change = static_cast<LocationChangeEvent&>(e);
            navigations.push_back(change.location);
            if (cancel)
                change.preventDefault();
        });
        view->loadString(html);
        return view;
    }
    const Canvas& draw() {
        canvas.emplace(driver.stage().stageWidth(), driver.stage().stageHeight());
        renderer.renderStage(driver.stage(), *canvas);
        return *canvas;
    }
    void shot(const std::string& name) {
        const auto folder = std::filesystem::temp_directory_path() / "quorvale-webview-shots";
        std::filesystem::create_directories(folder);
        EXPECT_TRUE(draw().writePng(folder / (name + ".png")));
    }
    // The stage point over a spot of the page (page pixels, unscrolled, at scale 1).
    static Point onPage(const Rectangle& r) {
        return {VIEW.x + r.x + r.width / 2, VIEW.y + r.y + r.height / 2};
    }

    Log::Capture log;
    Renderer renderer;
    std::optional<Canvas> canvas;
    std::shared_ptr<Sprite> catcher;
    int gamePresses = 0;
    int loads = 0;
    bool cancel = true;
    std::vector<std::string> navigations;
};

TEST_F(WebViewTest, HeadingParagraphAndListAreLaidOutInOrderAndDrawn) {
    auto view = openView(SMALL_PAGE);
    EXPECT_EQ(loads, 0); // never inside the call
    driver.step();
    ASSERT_EQ(loads, 1);
    auto& page = view->page();
    const auto h1 = page.placementOf("h1"), p = page.placementOf("p"), ul = page.placementOf("ul"),
               li = page.placementOf("li");
    ASSERT_TRUE(h1 && p && ul && li);
    // One above the other, the heading in a larger type, the list indented.
    EXPECT_DOUBLE_EQ(h1->x, 10);
    EXPECT_LT(h1->bottom(), p->y);
    EXPECT_LT(p->bottom(), ul->y);
    EXPECT_GT(h1->height, 1.5 * p->height);
    EXPECT_DOUBLE_EQ(li->x, 10 + 40);

    const Canvas& c = draw();
    const auto inView = [](Rectangle r) { return Rectangle{VIEW.x + r.x, VIEW.y + r.y, r.width, r.height}; };
    EXPECT_GT(darkPixels(c, inView(*h1)), 200) << "the heading's text";
    EXPECT_GT(darkPixels(c, inView(*p)), 50) << "the paragraph's text";
    // The gap between heading and paragraph is blank paper.
    EXPECT_EQ(darkPixels(c, inView({0, h1->bottom() + 1, VIEW.width, p->y - h1->bottom() - 2})), 0);
    // The list's disc sits left of its item.
    EXPECT_GT(darkPixels(c, inView({li->x - 25, li->y, 20, li->height})), 4) << "the list marker";
    // The page covers the game beneath: white paper where the blue would be.
    EXPECT_EQ(c.pixel(int(VIEW.right()) - 2, int(VIEW.bottom()) - 2), 0xffffffffu);
    EXPECT_EQ(c.pixel(int(VIEW.x) - 2, int(VIEW.y) + 5), 0xff336699u);
}

TEST_F(WebViewTest, ATappedLinkIsReportedOnceAndCancelledChangesNothing) {
    auto view = openView(longPage());
    driver.step();
    auto& page = view->page();
    const auto link = page.placementOf("h1");
    ASSERT_TRUE(link);
    // Scroll to the end, where the links are, then tap the one to the top.
    page.scrollTo(page.maxScroll());
    const double scrolled = page.scrollY();
    const auto top = page.placementOf("#end");
    ASSERT_TRUE(top);
    const Point at = onPage({top->x, top->y - scrolled, 20, top->height});
    const auto drawsBefore = page.draws();
    draw();
    driver.tapAt(at.x, at.y);
    ASSERT_EQ(navigations, std::vector<std::string>{"#top"});
    EXPECT_DOUBLE_EQ(page.scrollY(), scrolled);
    EXPECT_EQ(gamePresses, 0) << "the game beneath never hears a press on the view";
    EXPECT_FALSE(log.contains("is not opened"));
    EXPECT_GE(page.draws(), drawsBefore);

    // Not cancelled: a link within the page is followed, one elsewhere stays unopened with a line.
    cancel = false;
    driver.tapAt(at.x, at.y);
    EXPECT_DOUBLE_EQ(page.scrollY(), page.placementOf("h1")->y);
    page.scrollTo(page.maxScroll());
    const auto away = page.placementOf("#away");
    ASSERT_TRUE(away);
    const Point there = onPage({away->x, away->y - page.scrollY(), 20, away->height});
    driver.tapAt(there.x, there.y);
    EXPECT_EQ(navigations.size(), 3u);
    EXPECT_EQ(navigations.back(), "https://example.org/");
    EXPECT_EQ(log.count("is not opened"), 1u);
    EXPECT_DOUBLE_EQ(page.scrollY(), page.maxScroll());
}

TEST_F(WebViewTest, ADragAndTheWheelScrollThePage) {
    auto view = openView(longPage());
    driver.step();
    auto& page = view->page();
    ASSERT_GT(page.maxScroll(), 1000);
    // A drag upwards moves the page with the finger, and starts no navigation.
    driver.dragFrom(300, 400, 300, 200, 8);
    EXPECT_DOUBLE_EQ(page.scrollY(), 200);
    driver.wheel(300, 300, 2);
    EXPECT_DOUBLE_EQ(page.scrollY(), 200 + 2 * PageView::WHEEL_STEP);
    driver.wheel(300, 300, -100);
    EXPECT_DOUBLE_EQ(page.scrollY(), 0);
    driver.wheel(300, 300, 3);
    EXPECT_TRUE(navigations.empty());
    EXPECT_EQ(gamePresses, 0);
    shot("scrolled");
    // The wheel outside the view goes to the game, and the view stays where it is.
    int wheels = 0;
    catcher->addEventListener(MouseEvent::MOUSE_WHEEL, [&](Event&) { ++wheels; });
    driver.wheel(5, 5, 1);
    EXPECT_EQ(wheels, 1);
    EXPECT_DOUBLE_EQ(page.scrollY(), 3 * PageView::WHEEL_STEP);
}

TEST_F(WebViewTest, AtADenserScaleThePageGrowsWithTheDevice) {
    auto view = openView(SMALL_PAGE, 2);
    driver.step();
    const auto h1 = view->page().placementOf("h1");
    ASSERT_TRUE(h1);
    // Laid out on half the rectangle's width in page pixels, drawn twice as large.
    const Canvas& c = draw();
    EXPECT_GT(darkPixels(c, {VIEW.x + 2 * h1->x, VIEW.y + 2 * h1->y, 2 * h1->width, 2 * h1->height}), 800);
    driver.dragFrom(300, 400, 300, 300, 5);
    EXPECT_DOUBLE_EQ(view->page().scrollY(), std::min(50.0, view->page().maxScroll()));
}

TEST_F(WebViewTest, DisposingTakesTheViewOffAndReleasesIt) {
    auto view = openView(SMALL_PAGE);
    std::weak_ptr<NativeView> shown = driver.stage().nativeViews().front();
    view->dispose();
    driver.step(); // the load queued before is dropped
    EXPECT_EQ(loads, 0);
    EXPECT_TRUE(driver.stage().nativeViews().empty());
    EXPECT_TRUE(shown.expired());
    driver.tapAt(300, 300);
    EXPECT_EQ(gamePresses, 1) << "the game has its input back";
    EXPECT_EQ(CallRecord::count(WebView::SERVICE, "dispose"), 1u);
}

TEST_F(WebViewTest, BrokenOrEmptyPagesShowWhatTheyCanAndNeverCrash) {
    std::string deep;
    for (int i = 0; i < 3000; ++i)
        deep += "<div>";
    deep += "deep text";
    const struct {
        const char* name;
        std::string html;
        const char* logLine; // or null
    } cases[] = {
        {"empty", "", nullptr},
        {"a lone bracket", "<", nullptr},
        {"unclosed tags", "<html><body><h1>Title<p>text <b>bold <i>both", nullptr},
        {"bad UTF-8", "<p>\xff\xfe\xc3 text \xe2\x82</p>", nullptr},
        {"an image", "<p>before<img src=\"pic.png\">after</p><img src=\"two.png\">", "images are not shown"},
        {"an outside style sheet", "<link rel=\"stylesheet\" href=\"a.css\"><p>text</p>", "style sheets"},
        {"wild style", "<p style=\"font-size:99999px;margin:-5000px;width:-3px\">big</p>", nullptr},
        {"nesting too deep", deep, "nests deeper than"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        auto view = openView(c.html);
        driver.step();
        EXPECT_TRUE(view->page().loaded());
        draw();
        driver.tapAt(300, 300);
        driver.wheel(300, 300, 5);
        draw();
        if (c.logLine) {
            EXPECT_EQ(log.count(c.logLine), 1u);
        }
        view->dispose();
    }
    // The deep page's text survives.
    auto view = openView(deep);
    driver.step();
    EXPECT_TRUE(view->page().placementOf("p"));
}

} // namespace
