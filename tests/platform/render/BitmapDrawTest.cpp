/*
 * Checks drawing display trees into a BitmapData and filtering bitmaps, by probing single pixels
 * or comparing whole images. One test renders a mixed scene on a stage and again through
 * BitmapData::draw, and the two results must agree. The table-driven tests build a fresh bitmap
 * per row, apply a matrix, colour transform, clip or filter to it, and read pixels back within a
 * small tolerance. Some cases use one bitmap as both source and target, where the result must come
 * from the old pixels and not from ones just written.
 */
#include "RenderTestSupport.h"

#include "platform/core/Log.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapFilter.h"
#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"
#include "platform/display/TextField.h"

#include <functional>
#include <memory>
#include <vector>

using namespace platform;
using rendertest::colorNear;

namespace {

// A little scene of everything: curves, strokes, a bitmap, text, a mask, alpha and a blur.
std::shared_ptr<Sprite> scene() {
    auto root = std::make_shared<Sprite>();
    auto a = std::make_shared<Shape>();
    a->graphics().lineStyle(3, 0x222222);
    a->graphics().beginFill(0xe11d48);
    a->graphics().drawRoundRect(10, 10, 90, 60, 20);
    a->graphics().beginFill(0x22c55e, 0.6);
    a->graphics().moveTo(60, 40);
    a->graphics().curveTo(120, 0, 150, 80);
    a->graphics().lineTo(60, 90);
    a->graphics().endFill();
    root->addChild(a);

    auto data = std::make_shared<BitmapData>(8, 8, true, 0xff1d4ed8);
    data->fillRect({0, 0, 4, 4}, 0xfffacc15);
    auto b = std::make_shared<Bitmap>(data);
    b->setX(120);
    b->setY(100);
    b->setScale(4);
    b->setRotation(20);
    b->setAlpha(0.7);
    root->addChild(b);

    auto text = std::make_shared<TextField>();
    TextFormat f;
    f.size = 18;
    text->setDefaultTextFormat(f);
    text->setAutoSize(TextFieldAutoSize::Left);
    text->setText("Snapshot");
    text->setX(10);
    text->setY(120);
    root->addChild(text);

    auto masked = std::make_shared<Shape>();
    masked->graphics().beginFill(0x7c3aed);
    masked->graphics().drawRect(160, 10, 70, 70);
    auto mask = std::make_shared<Shape>();
    mask->graphics().beginFill(0);
    mask->graphics().drawCircle(195, 45, 30);
    root->addChild(masked);
    root->addChild(mask);
    masked->setMask(mask);

    auto blurred = std::make_shared<Shape>();
    blurred->graphics().beginFill(0x0f172a);
    blurred->graphics().drawRect(170, 110, 40, 30);
    blurred->setFilters({std::make_shared<BlurFilter>(6, 6, 2)});
    root->addChild(blurred);
    return root;
}

// Lets a bitmap be passed to rendertest::compare along with a rendered canvas. Bitmap rows lie end
// to end, width pixels apart, while the canvas is addressed through row(y), so the copy goes row
// by row.
Canvas toCanvas(const BitmapData& data) {
    Canvas c(data.width(), data.height());
    for (int y = 0; y < data.height(); ++y)
        std::copy_n(data.pixels() + y * data.width(), data.width(), c.row(y));
    // The rows were written directly, so the canvas is told that its pixels changed.
    c.markDirty();
    return c;
}

} // namespace

TEST(BitmapDraw, ASnapshotLooksLikeTheTreeOnStage) {
    auto stage = rendertest::whiteStage(240, 160);
    auto root = scene();
    root->setX(3);
    root->setY(2);
    stage->addChild(root);
    Renderer renderer;
    Canvas onStage(240, 160);
    renderer.renderStage(*stage, onStage);
    renderer.renderStage(*stage, onStage); // from the raster cache this time

    // Opaque white, to match the white stage; blended edges would differ otherwise. The
    // translation passed to draw repeats the root's x and y, because draw does not apply the
    // source's own position.
    BitmapData snapshot(240, 160, false, 0xffffffff);
    snapshot.draw(*root, Matrix::translation(3, 2));
    auto diff = rendertest::compare(onStage, toCanvas(snapshot), 2);
    EXPECT_LE(diff.maxChannel, 3);
}

TEST(BitmapDraw, MatrixColourTransformAndClip) {
    Renderer::install();
    auto square = std::make_shared<Shape>();
    square->graphics().beginFill(0xff0000);
    square->graphics().drawRect(0, 0, 10, 10);
    square->setX(500); // the source's own transform is replaced by the matrix
    // If the square's own transform were kept, the plain row would fail: at x 500 it misses the
    // 64-pixel target, and alpha 0.1 would leave about 0x1a where 0xff is expected.
    square->setAlpha(0.1);

    struct Row {
        const char* what;
        Matrix matrix;
        ColorTransform ct;
        bool withClip;
        Rectangle clip;
        std::vector<std::pair<Point, std::uint32_t>> probes;
    };
    // Turns red into blue: red becomes 255 * 0 = 0 and blue 0 + 255 = 255, with alpha untouched,
    // hence 0xff0000ff in the table.
    ColorTransform toBlue;
    toBlue.redMultiplier = 0;
    toBlue.blueOffset = 255;
    // The probes sit on both sides of an edge. Scaled by 2 and moved by (20, 10), the square
    // covers x 20 to 40 and y 10 to 30, so (25, 15) is red and (5, 5) empty. Scaled by 4 it
    // reaches x 40, but the clip ends at 20, so (30, 10) must stay empty although the square
    // covers it.
    const std::vector<Row> rows = {
        {"plain", {}, {}, false, {}, {{{5, 5}, 0xffff0000}, {{15, 5}, 0}}},
        {"scaled and moved",
         Matrix::box(2, 2, 0, 20, 10),
         {},
         false,
         {},
         {{{25, 15}, 0xffff0000}, {{5, 5}, 0}}},
        {"colour transform", {}, toBlue, false, {}, {{{5, 5}, 0xff0000ff}}},
        {"clip rectangle",
         Matrix::scaling(4, 4),
         {},
         true,
         {0, 0, 20, 40},
         {{{10, 10}, 0xffff0000}, {{30, 10}, 0}}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        BitmapData target(64, 64, true, 0);
        // A null clip means no clipping. The flag keeps the default Rectangle of the unclipped
        // rows from being passed as a clip.
        target.draw(*square, row.matrix, &row.ct, row.withClip ? &row.clip : nullptr);
        for (const auto& [p, color] : row.probes)
            EXPECT_LE(rendertest::channelDistance(target.getPixel32(int(p.x), int(p.y)), color), 3)
                << "at " << p.x << "," << p.y;
    }
}

TEST(BitmapDraw, DrawingABitmapIntoItselfSeesItsOldPixels) {
    Renderer::install();
    auto data = std::make_shared<BitmapData>(40, 20, true, 0);
    data->fillRect({0, 0, 20, 20}, 0xff00ff00);
    Bitmap view(data);
    auto shown = std::make_shared<Bitmap>(data);
    // Shifted by 20, the green left half lands on columns 20 to 39, so (30, 10) takes its colour
    // from (10, 10). The drawing starts at column 20, which leaves (10, 10) as it was.
    data->draw(*shown, Matrix::translation(20, 0));
    EXPECT_EQ(data->getPixel32(10, 10), 0xff00ff00u);
    EXPECT_EQ(data->getPixel32(30, 10), 0xff00ff00u);
}

TEST(BitmapDraw, FiltersInPlace) {
    Renderer::install();
    // Columns 0 to 19 are opaque red and 20 to 39 fully transparent, so column 20 is the first
    // empty one.
    auto halfRed = [] {
        auto d = std::make_unique<BitmapData>(40, 40, true, 0);
        d->fillRect({0, 0, 20, 40}, 0xffff0000);
        return d;
    };
    auto blackAndWhite = [] {
        auto d = std::make_unique<BitmapData>(40, 40, false, 0xffffffff);
        d->fillRect({0, 0, 20, 40}, 0xff000000);
        return d;
    };
    struct Row {
        const char* what;
        std::function<std::unique_ptr<BitmapData>()> make;
        std::shared_ptr<BitmapFilter> filter;
        Point probe;
        std::uint32_t channels; // the channels compared
        std::uint32_t expected;
    };
    // Blurring halfRed at column 20 averages columns 15 to 25, of which 15 to 19 are red: 255 * 5
    // / 11 is about 116, or 0x74, in alpha. At the corner of the opaque bitmap, alpha would fall
    // below 0xff if pixels beyond the edge counted as transparent. In the grey copy 0x4f is 79,
    // the share of full red, about 0.31, given to each colour channel.
    const std::vector<Row> rows = {
        // A box of 11 pixels centred on the edge column holds 5 red ones.
        {"blur spreads into the empty part",
         halfRed,
         std::make_shared<BlurFilter>(10, 10, 1),
         {20, 20},
         0xff000000,
         0x74000000},
        {"blur of an opaque bitmap stays opaque at its edges",
         blackAndWhite,
         std::make_shared<BlurFilter>(10, 10, 2),
         {0, 0},
         0xffffffff,
         0xff000000},
        {"grey copy",
         halfRed,
         std::make_shared<ColorMatrixFilter>(ColorMatrixFilter::greyscale()),
         {5, 5},
         0xffffffff,
         0xff4f4f4f},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        auto data = row.make();
        data->applyFilter(*data, data->rect(), {0, 0}, *row.filter);
        // The mask drops channels a row does not compare; the blur row checks alpha alone. The
        // expected value must have zeros in the masked channels.
        std::uint32_t got = data->getPixel32(int(row.probe.x), int(row.probe.y)) & row.channels;
        EXPECT_LE(rendertest::channelDistance(got, row.expected), 3) << std::hex << got;
    }
}

TEST(BitmapDraw, AppliedFilterLandsAtTheDestinationPoint) {
    Renderer::install();
    BitmapData source(10, 10, true, 0xff00ff00);
    BitmapData target(30, 30, true, 0);
    // At x 25 just five of the ten source columns fit into the 30-pixel target. Pixel (27, 7)
    // takes source pixel (2, 2), and (20, 7) lies left of the result and stays empty.
    target.applyFilter(source, {0, 0, 10, 10}, {25, 5}, ColorMatrixFilter());
    EXPECT_EQ(target.getPixel32(27, 7), 0xff00ff00u);
    EXPECT_EQ(target.getPixel32(20, 7), 0u);
    // Rectangles outside either bitmap are cut to what lies inside.
    target.applyFilter(source, {-50, -50, 1000, 1000}, {-5, -5}, ColorMatrixFilter());
    // Cutting the source rectangle must not shift the result by the 50 pixels cut off, which would
    // put it at 45, outside the target. Placed at (-5, -5), the source still covers (0, 0).
    EXPECT_EQ(target.getPixel32(0, 0), 0xff00ff00u);
}
