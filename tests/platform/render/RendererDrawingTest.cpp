/*
 * Draws small scenes and checks single pixels of the picture. The main test is a table: a row
 * holds a function that fills a white 200 by 200 stage and a list of points with the colours
 * expected there. One loop then builds a new stage for a row, renders it with a fresh renderer and
 * compares the points within a tolerance, so rows can't affect one another. Two further tests
 * count dark pixels around a text box and render matrices that can't be drawn. As the background
 * is white, a WHITE probe means that nothing was painted there.
 */
#include "RenderTestSupport.h"

#include "platform/core/Log.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapFilter.h"
#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"
#include "platform/display/TextField.h"

#include <cmath>
#include <functional>
#include <limits>
#include <vector>

using namespace platform;
using rendertest::colorNear;

namespace {

// These carry an alpha byte because they are compared with canvas pixels, while the fills below
// take plain RGB such as 0xff0000.
constexpr std::uint32_t WHITE = 0xffffffff;
constexpr std::uint32_t RED = 0xffff0000;
constexpr std::uint32_t GREEN = 0xff00ff00;
constexpr std::uint32_t BLUE = 0xff0000ff;
constexpr std::uint32_t BLACK = 0xff000000;

// The rectangle is placed inside the shape's own coordinates and the shape stays at 0, 0. A scale,
// turn or matrix set on it therefore acts about that origin, not about the rectangle's corner.
std::shared_ptr<Shape> rect(double x, double y, double w, double h, std::uint32_t rgb) {
    auto s = std::make_shared<Shape>();
    s->graphics().beginFill(rgb);
    s->graphics().drawRect(x, y, w, h);
    s->graphics().endFill();
    return s;
}

// A bitmap whose pixel (x, y) has the colour `colors[y * w + x]`.
std::shared_ptr<BitmapData> bitmap(int w, int h, std::vector<std::uint32_t> colors) {
    // The vector must hold at least w * h colours, since the index isn't checked. In a 2 by 2
    // bitmap the second colour goes to (1, 0) and the third to (0, 1).
    auto data = std::make_shared<BitmapData>(w, h, true, 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            data->setPixel32(x, y, colors[std::size_t(y * w + x)]);
    return data;
}

// The tolerance applies per channel. Rows raise it where soft edges make the exact value depend on
// how coverage is computed.
struct Probe {
    int x, y;
    std::uint32_t color;
    int tolerance = 3;
};

struct Row {
    const char* what;
    std::function<void(Stage&)> build;
    std::vector<Probe> probes;
};

} // namespace

TEST(RendererDrawing, ContentLandsWhereItShould) {
    const std::vector<Row> rows = {
        {"solid rectangle",
         [](Stage& s) { s.addChild(rect(20, 20, 60, 40, 0xff0000)); },
         {{50, 40, RED}, {10, 10, WHITE}, {85, 40, WHITE}, {50, 65, WHITE}}},
        {"circle",
         [](Stage& s) {
             // (100, 63) is 37 from the centre and so inside the radius of 40. (66, 66) is about
             // 48 away, outside the circle but within its bounding square, so a filled square
             // would fail.
             auto c = std::make_shared<Shape>();
             c->graphics().beginFill(0x00ff00);
             c->graphics().drawCircle(100, 100, 40);
             s.addChild(c);
         },
         {{100, 100, GREEN}, {100, 63, GREEN}, {66, 66, WHITE}, {145, 100, WHITE}}},
        {"fills follow the even-odd rule",
         [](Stage& s) {
             // Both rectangles belong to one fill. (70, 70) lies within both, which is an even
             // count, so it stays a hole; (30, 30) lies within one and is painted.
             auto c = std::make_shared<Shape>();
             c->graphics().beginFill(0x0000ff);
             c->graphics().drawRect(20, 20, 100, 100);
             c->graphics().drawRect(50, 50, 40, 40);
             s.addChild(c);
         },
         {{30, 30, BLUE}, {70, 70, WHITE}, {110, 110, BLUE}}},
        {"an open path is closed when its fill ends",
         [](Stage& s) {
             // No line leads back to the start. The implied edge runs from (20, 120) to (120, 20),
             // where x + y = 140: (40, 40) is inside it and (100, 100) is beyond it.
             auto c = std::make_shared<Shape>();
             c->graphics().beginFill(0xff0000);
             c->graphics().moveTo(20, 20);
             c->graphics().lineTo(120, 20);
             c->graphics().lineTo(20, 120);
             s.addChild(c);
         },
         {{40, 40, RED}, {100, 100, WHITE}}},
        {"the outline is painted over its fill",
         [](Stage& s) {
             // The line is centred on the edge at x = 40, so a width of 10 covers 35 to 45. (44,
             // 90) is also inside the fill and shows black only if the stroke is painted after it.
             auto c = std::make_shared<Shape>();
             c->graphics().lineStyle(10, 0x000000);
             c->graphics().beginFill(0xffff00);
             c->graphics().drawRect(40, 40, 100, 100);
             s.addChild(c);
         },
         {{40, 90, BLACK}, {44, 90, BLACK}, {90, 90, 0xffffff00}, {33, 90, WHITE}}},
        {"a hairline is one device pixel at any scale",
         [](Stage& s) {
             // With the scale of 4, y = 10.125 lands on 40.5, the middle of pixel row 40, so a
             // line one pixel thick fills that row and leaves rows 38 and 42 white. A y of 10
             // would land between two rows and be shared by them.
             auto c = std::make_shared<Shape>();
             c->graphics().lineStyle(0, 0x000000);
             c->graphics().moveTo(0, 10.125);
             c->graphics().lineTo(40, 10.125);
             c->setScale(4);
             s.addChild(c);
         },
         {{80, 40, BLACK, 40}, {80, 38, WHITE}, {80, 42, WHITE}}},
        {"quadratic curves",
         [](Stage& s) {
             // The curve is pulled towards its control point but doesn't reach it: halfway along,
             // y is 0.25 * 100 + 0.5 * 0 + 0.25 * 100 = 50. The probes at y = 56 and 44 lie on
             // either side of that.
             auto c = std::make_shared<Shape>();
             c->graphics().beginFill(0x0000ff);
             c->graphics().moveTo(20, 100);
             c->graphics().curveTo(100, 0, 180, 100);
             s.addChild(c);
         },
         {{100, 56, BLUE}, {100, 44, WHITE}}},
        {"nested transforms",
         [](Stage& s) {
             // A quarter turn takes the child's (x, y) to (-y, x), and the parent then moves it by
             // 100, 100. The 40 by 20 child thus covers x 80 to 100 and y 100 to 140.
             auto parent = std::make_shared<Sprite>();
             parent->setX(100);
             parent->setY(100);
             parent->setRotation(90);
             parent->addChild(rect(0, 0, 40, 20, 0xff0000));
             s.addChild(parent);
         },
         {{90, 120, RED}, {110, 120, WHITE}, {90, 90, WHITE}}},
        {"skew",
         [](Stage& s) {
             // The matrix gives x' = x + y + 20 and y' = y + 20. At y' = 60 the shape covers x 60
             // to 110; without the skew it would cover 20 to 70, and both probes would swap
             // colours.
             auto c = rect(0, 0, 50, 50, 0xff0000);
             c->setMatrix({1, 0, 1, 1, 20, 20});
             s.addChild(c);
         },
         {{100, 60, RED}, {30, 60, WHITE}}},
        {"a turn about the vertical axis narrows",
         [](Stage& s) {
             // The cosine of 60 degrees is 0.5, so the right edge moves from 150 to about 100. The
             // probe at 110 would be red without the turn.
             auto c = rect(0, 0, 100, 50, 0xff0000);
             c->setX(50);
             c->setY(50);
             c->setRotationY(60);
             s.addChild(c);
         },
         {{90, 75, RED}, {110, 75, WHITE}}},
        {"alpha above 1 draws as 1",
         [](Stage& s) {
             auto c = rect(20, 20, 50, 50, 0xff0000);
             c->setAlpha(2);
             s.addChild(c);
         },
         {{40, 40, RED}}},
        {"alpha below 0 draws nothing",
         [](Stage& s) {
             auto c = rect(20, 20, 50, 50, 0xff0000);
             c->setAlpha(-1);
             s.addChild(c);
         },
         {{40, 40, WHITE}}},
        {"a container's alpha fades its children as one picture",
         [](Stage& s) {
             // The children overlap at (80, 80). Fading them one by one would let the red show
             // through and give about 0xff7f3fbf; drawing the group first and fading the result
             // gives plain half blue over white.
             auto group = std::make_shared<Sprite>();
             group->addChild(rect(20, 20, 80, 80, 0xff0000));
             group->addChild(rect(60, 60, 80, 80, 0x0000ff));
             group->setAlpha(0.5);
             s.addChild(group);
         },
         {{40, 40, 0xffff7f7f}, {80, 80, 0xff7f7fff}, {120, 120, 0xff7f7fff}}},
        {"a container's colour transform reaches every child",
         [](Stage& s) {
             // (80, 80) lies between the two children, inside the group's bounds. It must stay
             // white, so the tint may touch painted pixels but not the empty area around them.
             auto group = std::make_shared<Sprite>();
             group->addChild(rect(20, 20, 40, 40, 0xff0000));
             group->addChild(rect(100, 100, 40, 40, 0x0000ff));
             group->setColorTransform(ColorTransform::tint(0x00ff00));
             s.addChild(group);
         },
         {{40, 40, GREEN}, {120, 120, GREEN}, {80, 80, WHITE}}},
        {"a leaf's colour transform multiplies its colours",
         [](Stage& s) {
             // Multipliers that aren't set leave their channel alone: white becomes 255 * 0.5,
             // about 0x80, in red, an unchanged 0xff in green and 0 in blue.
             auto c = rect(20, 20, 40, 40, 0xffffff);
             ColorTransform ct;
             ct.redMultiplier = 0.5;
             ct.blueMultiplier = 0;
             c->setColorTransform(ct);
             s.addChild(c);
         },
         {{40, 40, 0xff80ff00}}},
        {"invisible objects are not drawn",
         [](Stage& s) {
             auto c = rect(20, 20, 50, 50, 0xff0000);
             c->setVisible(false);
             s.addChild(c);
         },
         {{40, 40, WHITE}}},
        {"a shape mask clips and is not drawn itself",
         [](Stage& s) {
             // The mask is added after the rectangle, so it would cover it in black if it were
             // painted. (100, 55) is 45 from the centre and inside the radius of 50, (100, 45) is
             // 55 away.
             auto c = rect(0, 0, 200, 200, 0xff0000);
             auto m = std::make_shared<Shape>();
             m->graphics().beginFill(0x000000);
             m->graphics().drawCircle(100, 100, 50);
             s.addChild(c);
             s.addChild(m);
             c->setMask(m);
         },
         {{100, 100, RED}, {100, 55, RED}, {20, 20, WHITE}, {100, 45, WHITE}}},
        {"a container mask clips with all its shapes",
         [](Stage& s) {
             // The mask's own position counts: its two strips end up at x 10 to 60 and 110 to 160.
             // The probe at x = 5 would be blue if the shift were dropped, and the one at 80 if
             // the mask's bounds were used instead of its shapes.
             auto c = rect(0, 0, 200, 200, 0x0000ff);
             auto m = std::make_shared<Sprite>();
             m->addChild(rect(0, 0, 50, 200, 0));
             m->addChild(rect(100, 0, 50, 200, 0));
             m->setX(10);
             s.addChild(c);
             s.addChild(m);
             c->setMask(m);
         },
         {{30, 100, BLUE}, {130, 100, BLUE}, {80, 100, WHITE}, {5, 100, WHITE}}},
        {"a faded container inside a mask",
         [](Stage& s) {
             // Fade and clip have to work together here. The tiny second rectangle gives the mask
             // more than one shape without affecting the probes.
             auto group = std::make_shared<Sprite>();
             group->addChild(rect(0, 0, 200, 200, 0xff0000));
             group->setAlpha(0.5);
             auto m = std::make_shared<Sprite>();
             m->addChild(rect(50, 50, 100, 100, 0));
             m->addChild(rect(0, 0, 1, 1, 0));
             s.addChild(group);
             s.addChild(m);
             group->setMask(m);
         },
         {{100, 100, 0xffff7f7f}, {20, 100, WHITE}}},
        {"a bitmap, scaled without smoothing",
         [](Stage& s) {
             // A source pixel becomes a 10 by 10 square, so pixel (1, 0) covers x 20 to 30 and y
             // 10 to 20, and the picture ends at x = 30.
             auto b =
                 std::make_shared<Bitmap>(bitmap(2, 2, {0xffff0000, 0xff00ff00, 0xff0000ff, 0xff000000}));
             b->setX(10);
             b->setY(10);
             b->setScale(10);
             s.addChild(b);
         },
         {{15, 15, RED}, {25, 15, GREEN}, {15, 25, BLUE}, {25, 25, BLACK}, {35, 15, WHITE}}},
        {"a half transparent bitmap pixel",
         [](Stage& s) {
             // The colour is given non-premultiplied: an alpha of 0x80 leaves 127 of the white in
             // red and green, while blue stays full.
             auto b = std::make_shared<Bitmap>(bitmap(1, 1, {0x800000ff}));
             b->setScale(20);
             s.addChild(b);
         },
         {{10, 10, 0xff7f7fff}}},
        {"a repeated bitmap fill",
         [](Stage& s) {
             // The matrix makes one tile 20 wide. x = 25 falls 5 into the second tile, which is
             // red, and x = 35 falls 15 into it, which is blue.
             auto c = std::make_shared<Shape>();
             c->graphics().beginBitmapFill(bitmap(2, 1, {0xffff0000, 0xff0000ff}), Matrix::scaling(10, 10),
                                           true);
             c->graphics().drawRect(0, 0, 200, 200);
             s.addChild(c);
         },
         {{5, 5, RED}, {15, 5, BLUE}, {25, 5, RED}, {35, 95, BLUE}}},
        {"a bitmap fill without repeat extends its edges",
         [](Stage& s) {
             // Past the tile the nearest edge pixel goes on: x = 105 takes the last column, blue,
             // and y = 105 takes the single row, red at x = 5.
             auto c = std::make_shared<Shape>();
             c->graphics().beginBitmapFill(bitmap(2, 1, {0xffff0000, 0xff0000ff}), Matrix::scaling(10, 10),
                                           false);
             c->graphics().drawRect(0, 0, 200, 200);
             s.addChild(c);
         },
         {{5, 5, RED}, {15, 5, BLUE}, {105, 5, BLUE}, {5, 105, RED}}},
        {"a disposed bitmap blanks the fills that use it",
         [](Stage& s) {
             // The fill and the Bitmap share this data and it is disposed after both were set up,
             // so the state at the time of drawing is what decides.
             auto data = bitmap(2, 1, {0xffff0000, 0xff0000ff});
             auto c = std::make_shared<Shape>();
             c->graphics().beginBitmapFill(data, Matrix::scaling(10, 10));
             c->graphics().drawRect(0, 0, 200, 200);
             s.addChild(c);
             auto b = std::make_shared<Bitmap>(data);
             s.addChild(b);
             data->dispose();
         },
         {{5, 5, WHITE}, {100, 100, WHITE}}},
        {"blur softens the edges",
         [](Stage& s) {
             // A blur 20 wide reaches about 10 to each side. The edge at x = 60 is therefore half
             // black, and x = 45 is still white. The wide tolerances leave the exact slope open.
             auto c = rect(60, 60, 80, 80, 0x000000);
             c->setFilters({std::make_shared<BlurFilter>(20, 20, 1)});
             s.addChild(c);
         },
         {{100, 100, BLACK}, {60, 100, 0xff808080, 20}, {45, 100, WHITE}, {52, 100, 0xffc0c0c0, 40}}},
        {"a colour matrix makes a grey copy",
         [](Stage& s) {
             // Pure red turns into 0x4f, or 79 of 255. With the 0x9b for green and 0x15 for blue
             // in the next row, the weights add up to 255, so white stays white.
             auto c = rect(20, 20, 80, 80, 0xff0000);
             c->setFilters({std::make_shared<ColorMatrixFilter>(ColorMatrixFilter::greyscale())});
             s.addChild(c);
         },
         {{60, 60, 0xff4f4f4f}}},
        {"a container's filter takes in its children",
         [](Stage& s) {
             auto group = std::make_shared<Sprite>();
             group->addChild(rect(20, 20, 40, 40, 0x0000ff));
             group->addChild(rect(100, 100, 40, 40, 0x00ff00));
             group->setFilters({std::make_shared<ColorMatrixFilter>(ColorMatrixFilter::greyscale())});
             s.addChild(group);
         },
         {{40, 40, 0xff151515}, {120, 120, 0xff9b9b9b}}},
    };
    // EXPECT rather than ASSERT lets the remaining probes and rows run after a mismatch, and the
    // trace names the row that failed.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        auto stage = rendertest::whiteStage();
        row.build(*stage);
        Canvas c = rendertest::render(*stage);
        for (const auto& p : row.probes)
            EXPECT_TRUE(colorNear(c, p.x, p.y, p.color, p.tolerance));
    }
}

TEST(RendererDrawing, TextIsDrawnInsideItsBox) {
    auto stage = rendertest::whiteStage(300, 100);
    auto tf = std::make_shared<TextField>();
    TextFormat f;
    f.size = 30;
    f.color = 0x000000;
    tf->setDefaultTextFormat(f);
    tf->setBoxSize(120, 60);
    // Word wrap isn't set, and at size 30 this line is far wider than the 120 of the box, so there
    // is something to clip.
    tf->setText("Hello hello hello hello");
    tf->setX(20);
    tf->setY(20);
    stage->addChild(tf);
    Canvas c = rendertest::render(*stage);
    int inside = 0, outside = 0;
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x) {
            // The threshold of 100 skips faint edge pixels and counts clear ink.
            bool dark = rendertest::channelDistance(c.pixel(x, y), WHITE) > 100;
            bool inBox = x >= 20 && x < 140 && y >= 20 && y < 80;
            (inBox ? inside : outside) += dark;
        }
    // Without this lower bound an empty picture would pass the check for ink outside the box.
    EXPECT_GT(inside, 200);
    EXPECT_EQ(outside, 0) << "text beyond its box is clipped";
}

TEST(RendererDrawing, BrokenTransformsDrawNothingAndBreakNothing) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The first matrix has a determinant of 0 and can't be inverted. The last is finite, but its
    // offset of 1e12 doesn't fit a 32-bit integer.
    const std::vector<std::pair<const char*, Matrix>> cases = {
        {"collapsed", {0, 0, 0, 0, 10, 10}},
        {"not a number", {nan, 0, 0, 1, 0, 0}},
        {"infinite", {1, 0, 0, 1, std::numeric_limits<double>::infinity(), 0}},
        {"far away", {1, 0, 0, 1, 1e12, 1e12}},
    };
    for (const auto& [what, m] : cases) {
        SCOPED_TRACE(what);
        auto stage = rendertest::whiteStage();
        auto broken = rect(0, 0, 50, 50, 0xff0000);
        broken->setMatrix(m);
        // The filter makes the renderer handle the broken matrix for a filtered object too, not
        // just for a plain fill.
        broken->setFilters({std::make_shared<BlurFilter>(4, 4, 1)});
        stage->addChild(broken);
        stage->addChild(rect(100, 100, 50, 50, 0x0000ff));
        // The capture has to exist before the render call, or its messages would be missed.
        Log::Capture log;
        Canvas c = rendertest::render(*stage);
        EXPECT_TRUE(colorNear(c, 125, 125, BLUE)) << "what follows is still drawn";
        EXPECT_TRUE(colorNear(c, 20, 20, WHITE));
        EXPECT_FALSE(log.contains("drawing failed"));
    }
}
