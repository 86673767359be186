/*
 * Renders the demo scene without a window and compares pixels of the result with known colours,
 * both from a PNG read back from disk and from canvases captured in memory. DemoRun ties the parts
 * together: the driver advances frames, the presenter counts them and draws when asked, and the
 * probes take their positions from the scene's own bounds, so they follow the layout if it moves.
 */
#include "platform/render/RenderTestSupport.h"

#include "platform/core/Log.h"
#include "platform/host/OffscreenPresenter.h"
#include "platform/testing/DemoScene.h"
#include "platform/testing/HeadlessDriver.h"

#include <cmath>

using namespace platform;
using rendertest::colorNear;

namespace {

// The demo scene on a headless driver at its design size, with an offscreen presenter.
struct DemoRun {
    // The members below are built in the order of their declaration before this body runs; the
    // presenter needs the driver's host and the demo needs its stage, so the driver must stay
    // first.
    DemoRun() { Renderer::install(); }
    HeadlessDriver driver{DemoScene::DESIGN_WIDTH, DemoScene::DESIGN_HEIGHT};
    OffscreenPresenter presenter{driver.host()};
    DemoScene demo{driver.stage()};

    // A missing object records a failure and yields an empty rectangle instead of stopping, so the
    // remaining checks still run.
    Rectangle box(const char* name) {
        auto obj = driver.find(std::string("demo/") + name);
        EXPECT_TRUE(obj) << name;
        return obj ? obj->getBounds(nullptr) : Rectangle{};
    }
    Point centre(const char* name) {
        Rectangle r = box(name);
        return {r.x + r.width / 2, r.y + r.height / 2};
    }
};

// Canvas pixels carry alpha in the top byte, so the scene's colour gets full opacity before it is
// compared.
constexpr std::uint32_t BACKGROUND = 0xff000000 | DemoScene::BACKGROUND;

// Counts pixels that differ clearly from the background, which detects drawn text without
// depending on exact glyph shapes. The right and bottom edges are excluded.
int darkPixels(const Canvas& c, const Rectangle& r) {
    int n = 0;
    for (int y = int(r.y); y < int(r.bottom()); ++y)
        for (int x = int(r.x); x < int(r.right()); ++x)
            n += rendertest::channelDistance(c.pixel(x, y), BACKGROUND) > 120;
    return n;
}

} // namespace

TEST(HeadlessScreenshot, ARunWritesAPngOfTheScene) {
    rendertest::TempFolder tmp;
    DemoRun run;
    const auto file = tmp.path() / "frame3.png";
    run.presenter.screenshotAt(3, file);
    // Stops one frame short of the requested third, to show that the file is not written early.
    run.driver.step(2);
    EXPECT_FALSE(std::filesystem::exists(file));
    run.driver.step(1);
    ASSERT_TRUE(std::filesystem::exists(file));
    auto png = Canvas::readPng(file);
    ASSERT_TRUE(png);
    const Canvas& c = *png;
    EXPECT_EQ(c.width(), DemoScene::DESIGN_WIDTH);
    EXPECT_EQ(c.height(), DemoScene::DESIGN_HEIGHT);

    struct Probe {
        const char* what;
        Point at;
        std::uint32_t color;
    };
    auto at = [&](const char* name, double dx = 0, double dy = 0) {
        Point p = run.centre(name);
        return Point{p.x + dx, p.y + dy};
    };
    const Rectangle masked = run.box("masked");
    const Rectangle blurred = run.box("blurred"); // the unblurred rectangle
    // Most probes sit at an object's centre, where edge smoothing cannot affect the colour. The
    // corner probes check the opposite: 3 pixels inside the bounding box, yet outside the circle
    // or mask, the background must show.
    const std::vector<Probe> probes = {
        {"red box", at("redBox"), 0xffd62828},
        {"green circle", at("greenCircle"), 0xff2a9d4b},
        {"outside the circle, inside its box",
         {run.box("greenCircle").x + 3, run.box("greenCircle").y + 3},
         BACKGROUND},
        {"round rectangle", at("blueRound"), 0xff1d4ed8},
        {"its outline", {run.box("blueRound").x + 2, at("blueRound").y}, 0xff111111},
        {"tinted circle", at("tinted"), 0xffdb2777},
        {"greyed stripe (was red)", {run.box("grey").x + 10, at("grey").y}, 0xff5e5e5e},
        {"inside the mask", at("masked"), 0xffdc2626},
        {"masked-off corner", {masked.x + 3, masked.y + 3}, BACKGROUND},
        {"blur keeps the middle", at("blurred"), 0xff222222},
        {"both squares fade as one", at("faded", 15, 15), 0xff8ca9e8},
    };
    for (const auto& p : probes) {
        SCOPED_TRACE(p.what);
        EXPECT_TRUE(colorNear(c, int(std::lround(p.at.x)), int(std::lround(p.at.y)), p.color, 6));
    }

    // The blur reaches past the rectangle's edge and softens inside it.
    const int y = int(at("blurred").y);
    // Four pixels left of the edge the colour must have left the background, and two pixels inside
    // it must not have reached the full 0xff222222 that the probe at the centre found.
    EXPECT_GT(rendertest::channelDistance(c.pixel(int(blurred.x) - 4, y), BACKGROUND), 10);
    EXPECT_GT(rendertest::channelDistance(c.pixel(int(blurred.x) + 2, y), 0xff222222), 10);
    // Text is there.
    EXPECT_GT(darkPixels(c, run.box("title")), 800);
    EXPECT_GT(darkPixels(c, run.box("notes")), 800);
}

TEST(HeadlessScreenshot, TappingTheButtonShowsOnTheNextFrame) {
    DemoRun run;
    run.driver.step(1);
    const Rectangle button = run.box("button");
    const Point inside{button.x + 20, button.y + button.height / 2};
    const Canvas& before = run.presenter.capture(run.driver.stage());
    // Checked before the next capture because `before` is a reference, not a copy of the picture.
    EXPECT_TRUE(colorNear(before, int(inside.x), int(inside.y), 0xff000000 | DemoScene::BUTTON_UP, 4));

    ASSERT_TRUE(run.driver.tapOn("demo/button"));
    // The press is counted by the time tapOn returns; the test makes no step of its own before
    // capturing again.
    EXPECT_EQ(run.demo.presses(), 1);
    const Canvas& after = run.presenter.capture(run.driver.stage());
    EXPECT_TRUE(colorNear(after, int(inside.x), int(inside.y), 0xff000000 | DemoScene::BUTTON_PRESSED, 4));
    auto label = std::dynamic_pointer_cast<TextField>(run.driver.find("demo/button/label"));
    ASSERT_TRUE(label);
    EXPECT_EQ(label->text(), "Pressed 1");
}

TEST(HeadlessScreenshot, PresenterRendersOnlyWhenAsked) {
    DemoRun run;
    run.driver.step(5);
    EXPECT_EQ(run.presenter.framesPresented(), 5u);
    // Five frames were presented but none drawn: drawing costs time, so it waits for a screenshot,
    // a capture or the setting below.
    EXPECT_EQ(run.presenter.renderer().stats().frames, 0u);
    EXPECT_EQ(run.presenter.lastFrame(), nullptr);
    run.presenter.setRenderEveryFrame(true);
    run.driver.step(3);
    // Only the 3 frames after the switch are rendered, out of 8 presented.
    EXPECT_EQ(run.presenter.renderer().stats().frames, 3u);
    ASSERT_NE(run.presenter.lastFrame(), nullptr);

    Log::Capture log;
    // Frame 2 has passed by now, so the request can never be met and is reported at once.
    run.presenter.screenshotAt(2, "never-written.png");
    EXPECT_TRUE(log.contains("already been presented"));
}

TEST(HeadlessScreenshot, AnUnwritableFileIsReported) {
    DemoRun run;
    Log::Capture log;
    // The parent folder does not exist, so the write must return false and log; reading the same
    // path then gives an empty result.
    EXPECT_FALSE(run.presenter.writePng(run.driver.stage(), "/nonexistent-folder/shot.png"));
    EXPECT_TRUE(log.contains("cannot write"));
    EXPECT_FALSE(Canvas::readPng("/nonexistent-folder/shot.png"));
}
