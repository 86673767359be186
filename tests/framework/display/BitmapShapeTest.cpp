/*
 * Bakes display objects into BitmapShape layers and checks the resulting pixels, sizes and
 * transforms. The tests build small sources with box(), construct a shape from them, then read the
 * baked bitmap through getData() or draw the shape into a fresh bitmap through shownAt(). The
 * first route shows what was baked, the second whether the fill maps it back to the right place.
 * Clones and merged layers are compared by bitmap pointer, since they share pixels instead of
 * copying them.
 */
#include "DisplayTestSupport.h"

#include "framework/display/BitmapShape.h"

#include "platform/core/Log.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Sprite.h"
#include "platform/render/Renderer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

using namespace framework;
using display_test::box;
using platform::BitmapData;
using platform::Rectangle;

namespace {

// Opaque red with its alpha byte, as getPixel32 returns it; box() takes the same colour without
// alpha.
constexpr std::uint32_t RED = 0xffff0000;

// Whether two ARGB colours differ by at most `tolerance` in every channel.
bool near(std::uint32_t a, std::uint32_t b, int tolerance = 3) {
    // The shifts 0, 8, 16 and 24 pick out blue, green, red and alpha. The bytes become int before
    // subtracting, as an unsigned difference would wrap instead of going negative.
    for (int shift = 0; shift < 32; shift += 8)
        if (std::abs(int((a >> shift) & 0xff) - int((b >> shift) & 0xff)) > tolerance)
            return false;
    return true;
}

// What `object` shows, drawn untransformed into a transparent bitmap of the given size.
std::uint32_t shownAt(const platform::DisplayObject& object, int width, int height, int x, int y) {
    // The bitmap starts as transparent black, so a pixel the object doesn't cover reads exactly 0.
    BitmapData target(width, height, true, 0);
    target.draw(object);
    return target.getPixel32(x, y);
}

class BitmapShapeTest : public ::testing::Test {
protected:
    void SetUp() override { platform::Renderer::install(); }
};

TEST_F(BitmapShapeTest, TheBitmapIsTheScaledSizeCutToWholePixelsAndTheShapeTheSourceSize) {
    struct Row {
        double width, height, scaleX, scaleY;
        int bitmapWidth, bitmapHeight;
    };
    // Sizes are cut, not rounded: 101 × 1.6914 = 170.83 gives 170 and 33 × 1.6914 = 55.82 gives
    // 55. In the last row the two axes scale independently, and 10 × 0.55 = 5.5 gives 5.
    const std::vector<Row> rows{
        {100, 40, 2, 2, 200, 80},
        {101, 33, 1.6914, 1.6914, 170, 55},
        {100, 40, 1, 1, 100, 40},
        {10, 10, 1.5, 0.55, 15, 5},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::to_string(row.width) + " x " + std::to_string(row.height) + " at " +
                     std::to_string(row.scaleX));
        auto source = box(0, 0, row.width, row.height);
        source->setX(30);
        source->setY(12);
        BitmapShape shape(source.get(), std::nullopt, row.scaleX, row.scaleY);
        ASSERT_EQ(shape.layerCount(), 1u);
        EXPECT_EQ(shape.getData()->width(), row.bitmapWidth);
        EXPECT_EQ(shape.getData()->height(), row.bitmapHeight);
        // The bake scale changes the pixel count alone; the shape measures the same as its source,
        // also where the bitmap lost a fraction of a pixel.
        EXPECT_NEAR(shape.width(), row.width, 1e-9);
        EXPECT_NEAR(shape.height(), row.height, 1e-9);
        EXPECT_EQ(shape.x(), 30);
        EXPECT_EQ(shape.y(), 12);
    }
}

TEST_F(BitmapShapeTest, CoversTheSourcesAreaWhereverItsContentLiesAndTakesItsWholeTransform) {
    platform::Sprite parent;
    // The content starts away from the origin, so a bake that assumed a corner at 0,0 would miss
    // part of it.
    auto source = box(5, 5, 20, 10);
    source->setName("star");
    source->setX(40);
    source->setY(-8);
    source->setRotation(15);
    source->setScaleX(2);
    parent.addChild(source);
    auto shape = std::make_shared<BitmapShape>(source.get(), std::nullopt, 2, 2);
    EXPECT_EQ(shape->bounds(), (Rectangle{5, 5, 20, 10}));
    EXPECT_EQ(shape->name(), "star");
    EXPECT_EQ(shape->matrix(), source->matrix());
    parent.addChild(shape);
    // Both objects sit in the same parent, so their bounds are in one coordinate space and match
    // only if the whole transform was taken over.
    const Rectangle a = source->getBounds(&parent), b = shape->getBounds(&parent);
    EXPECT_NEAR(a.x, b.x, 1e-9);
    EXPECT_NEAR(a.y, b.y, 1e-9);
    EXPECT_NEAR(a.width, b.width, 1e-9);
    EXPECT_NEAR(a.height, b.height, 1e-9);

    // The pixels hold the content from the bounds' corner on, and the fill maps them back.
    const auto& data = *shape->getData();
    // 20 x 10 at scale 2 makes 40 x 20 pixels, so 39,19 is the last one; red there and at 0,0
    // means no blank margin was baked in.
    for (auto [x, y] : std::vector<std::pair<int, int>>{{0, 0}, {39, 19}, {20, 10}})
        EXPECT_TRUE(near(data.getPixel32(x, y), RED)) << x << "," << y;
    // The temporary box dies at the end of this statement, so the later drawing rests on what was
    // baked during construction.
    BitmapShape upright(box(5, 5, 20, 10).get(), std::nullopt, 2, 2);
    // The content spans x 5 to 25 and y 5 to 15: 15,10 lies inside, 2,2 before its corner and
    // 28,10 beyond its right edge.
    EXPECT_TRUE(near(shownAt(upright, 40, 30, 15, 10), RED));
    EXPECT_EQ(shownAt(upright, 40, 30, 2, 2), 0u);
    EXPECT_EQ(shownAt(upright, 40, 30, 28, 10), 0u);
}

TEST_F(BitmapShapeTest, PaddingAndAGivenRectangleSetTheArea) {
    auto source = box(0, 0, 10, 10);
    BitmapShape padded(source.get(), std::nullopt, 1, 1, 4);
    // The padding of 4 is the total per axis, split over both sides: the corner moves by -2 and 10
    // grows to 14.
    EXPECT_EQ(padded.bounds(), (Rectangle{-2, -2, 14, 14}));
    EXPECT_EQ(padded.getData()->width(), 14);
    EXPECT_EQ(padded.getData()->getPixel32(0, 0), 0u);
    // With 2 pixels of padding on the left and top, 2,2 is the first pixel of content.
    EXPECT_TRUE(near(padded.getData()->getPixel32(2, 2), RED));

    // The rectangle replaces the source's bounds and is scaled like them: 5 x 4 at scale 2 gives
    // 10 x 8 pixels.
    BitmapShape part(source.get(), Rectangle{0, 0, 5, 4}, 2, 2);
    EXPECT_EQ(part.bounds(), (Rectangle{0, 0, 5, 4}));
    EXPECT_EQ(part.getData()->width(), 10);
    EXPECT_EQ(part.getData()->height(), 8);
}

TEST_F(BitmapShapeTest, BakesTheSourcesTintAndOpacityButNotIntoItsOwnAlpha) {
    auto source = box(0, 0, 10, 10);
    source->setAlpha(0.5);
    platform::ColorTransform toBlue;
    // Removing red and adding full blue turns ff0000 into 0000ff, while the alpha of 0.5 becomes
    // about 0x80 in the pixels.
    toBlue.redMultiplier = 0;
    toBlue.blueOffset = 255;
    source->setColorTransform(toBlue);
    BitmapShape shape(source.get());
    EXPECT_TRUE(near(shape.getData()->getPixel32(5, 5), 0x800000ff))
        << std::hex << shape.getData()->getPixel32(5, 5);
    // The opacity is already in the pixels; an alpha of 0.5 here as well would fade the shape
    // twice.
    EXPECT_EQ(shape.alpha(), 1);
}

TEST_F(BitmapShapeTest, ClonesShareThePixelsAndGoBlankWhenTheOriginalIsDisposed) {
    auto source = box(0, 0, 20, 20);
    source->setName("tile");
    source->setX(10);
    source->setY(20);
    source->setRotation(30);
    source->setScaleX(2);
    source->setScaleY(3);
    BitmapShape original(source.get(), std::nullopt, 1, 1, 0, true, std::string("high"));
    EXPECT_EQ(original.scaleX(), 2);

    auto copy = original.clone();
    EXPECT_EQ(copy->name(), "tile");
    EXPECT_EQ(copy->x(), 10);
    EXPECT_EQ(copy->y(), 20);
    EXPECT_NEAR(copy->rotation(), 30, 1e-9);
    // A clone takes over name, position and rotation, but its scale starts again at 1 although the
    // original has 2 and 3.
    EXPECT_EQ(copy->scaleX(), 1);
    EXPECT_EQ(copy->scaleY(), 1);
    EXPECT_TRUE(copy->smoothing());
    EXPECT_EQ(copy->quality(), std::optional<std::string>("high"));
    // This compares pointers: both shapes hold the very same bitmap, which is why disposing one
    // affects the other.
    EXPECT_EQ(copy->getData(), original.getData());
    EXPECT_EQ(copy->bounds(), original.bounds());
    EXPECT_TRUE(near(shownAt(*copy, 20, 20, 10, 10), RED));

    original.dispose();
    EXPECT_EQ(original.layerCount(), 0u);
    // The clone keeps its pointer to the disposed bitmap, so a non-null getData() doesn't mean
    // there are pixels to show.
    ASSERT_NE(copy->getData(), nullptr);
    EXPECT_TRUE(copy->getData()->disposed());
    EXPECT_EQ(shownAt(*copy, 20, 20, 10, 10), 0u);
}

TEST_F(BitmapShapeTest, LayersMergeAndCopy) {
    auto red = box(0, 0, 10, 10);
    auto blue = box(0, 0, 6, 4, 0x0000ff);
    BitmapShape shape(red.get());
    // The final false keeps the existing layer. The bounds then follow the newest layer, 6 x 4,
    // and not the union with the 10 x 10 one below.
    shape.drawLayer(*blue, std::nullopt, 1, 1, 0, false);
    EXPECT_EQ(shape.layerCount(), 2u);
    EXPECT_EQ(shape.bounds(), (Rectangle{0, 0, 6, 4}));
    EXPECT_EQ(shape.getData(1)->width(), 6);
    // Layers count from 0, so with two of them index 2 is out of range and gives null.
    EXPECT_EQ(shape.getData(2), nullptr);
    // Drawing with clearing starts over.
    shape.draw(*red);
    EXPECT_EQ(shape.layerCount(), 1u);

    BitmapShape other(blue.get());
    shape.merge(other);
    EXPECT_EQ(shape.layerCount(), 2u);
    // Merging appends the other shape's layer with its bitmap shared, and takes over its bounds.
    EXPECT_EQ(shape.getData(1), other.getData());
    EXPECT_EQ(shape.bounds(), other.bounds());

    shape.setX(7);
    auto plain = shape.copyToShape();
    EXPECT_EQ(plain->x(), 7);
    // The plain shape carries over the drawing commands, compared here by their number, along with
    // the position.
    EXPECT_EQ(plain->graphics().commands().size(), shape.graphics().commands().size());
}

TEST_F(BitmapShapeTest, NothingToDrawIsLoggedAndLeavesAnEmptyShape) {
    struct Row {
        const char* what;
        std::shared_ptr<platform::DisplayObject> source;
        double scale;
    };
    // The second row gives 10 × 0.05 = 0.5, which is cut to 0 pixels; the third asks for 100 ×
    // 1000 = 100000 pixels a side.
    const std::vector<Row> rows{
        {"no content", std::make_shared<platform::Sprite>(), 1},
        {"under a pixel", box(0, 0, 10, 10), 0.05},
        {"beyond the largest bitmap", box(0, 0, 100, 100), 1000},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        // The capture has to exist before the shape, because the message is logged during
        // construction.
        platform::Log::Capture log;
        BitmapShape shape(row.source.get(), std::nullopt, row.scale, row.scale);
        EXPECT_EQ(shape.layerCount(), 0u);
        EXPECT_TRUE(shape.graphics().empty());
        EXPECT_EQ(log.count("BitmapShape: nothing to draw"), 1u);
        EXPECT_EQ(shape.clone()->layerCount(), 0u);
    }
}

} // namespace
