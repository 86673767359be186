/*
 * Pins down when the renderer reuses cached rasters and layers, when it draws anew, and that both
 * ways look alike. A typical test draws several frames through one Renderer, whose caches and
 * counters persist, changes something, and reads the counters or pixels. Where looks matter, a
 * second Renderer with vector caching off draws the same stage as the reference. A still shape is
 * rasterised in its first frame and copied in later ones, so a check of copied pixels needs at
 * least two frames. Counters add up over a renderer's life, hence the differences taken between
 * frames.
 */
#include "RenderTestSupport.h"

#include "platform/display/Bitmap.h"
#include "platform/display/BitmapFilter.h"
#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"
#include "platform/display/TextField.h"

#include <functional>
#include <vector>

using namespace platform;
using rendertest::colorNear;

namespace {

// The outline mixes a stroke, a quadratic curve, a line and a cubic curve, reaching 30 pixels from
// the centre. The centre is part of the path, not of the shape's transform, so a test can move,
// turn or scale the shape afterwards without changing its content.
std::shared_ptr<Shape> star(double cx, double cy, std::uint32_t rgb) {
    auto s = std::make_shared<Shape>();
    auto& g = s->graphics();
    g.lineStyle(2, 0x000000);
    g.beginFill(rgb);
    g.moveTo(cx, cy - 30);
    g.curveTo(cx + 10, cy - 10, cx + 30, cy);
    g.lineTo(cx, cy + 30);
    g.cubicCurveTo(cx - 10, cy + 10, cx - 20, cy + 5, cx - 30, cy);
    g.endFill();
    return s;
}

// A scene and one renderer that keeps its caches from frame to frame.
struct Frames {
    std::shared_ptr<Stage> stage = rendertest::whiteStage(240, 160);
    Renderer renderer;
    Canvas canvas{240, 160};

    // Returns the one shared canvas, so a reference kept from an earlier call shows the newest
    // frame. Compare it before calling this again.
    const Canvas& frame() {
        renderer.renderStage(*stage, canvas);
        return canvas;
    }
};

} // namespace

TEST(RenderCache, AnUnchangedFrameRasterisesNothing) {
    Frames f;
    for (int i = 0; i < 20; ++i) {
        // Each shape has its own colour and content, so twenty rasters are expected and none can
        // serve two shapes.
        auto s = star(0, 0, 0x3366cc + std::uint32_t(i) * 0x1000);
        s->setX(30 + (i % 5) * 45);
        s->setY(25 + (i / 5) * 35);
        s->setRotation(i * 7);
        f.stage->addChild(s);
    }
    f.frame();
    // Declared with auto, this is a copy of the counters, which later frames do not alter.
    const auto first = f.renderer.stats();
    EXPECT_EQ(first.vectorRasters, 20u);
    f.frame();
    f.frame();
    const auto later = f.renderer.stats();
    EXPECT_EQ(later.vectorRasters, first.vectorRasters);
    EXPECT_EQ(later.vectorDraws, first.vectorDraws);
    EXPECT_EQ(later.programsCompiled, first.programsCompiled);
    // Two further frames of 20 shapes make 40 copies.
    EXPECT_EQ(later.rasterHits, first.rasterHits + 40);
}

TEST(RenderCache, CachedRastersLookLikeThePaths) {
    // One renderer keeps rasters, the other draws every shape from its paths.
    Frames f;
    for (int i = 0; i < 6; ++i) {
        auto s = star(40 + i * 30, 80, 0xcc3300 + std::uint32_t(i) * 0x20);
        s->setAlpha(0.4 + i * 0.1);
        // Offsets of 0, 0.3, 0.6 and so on up to 1.5 put the shapes at different sub-pixel
        // positions, and the alphas differ too, so the comparison covers both.
        s->setX(0.3 * i);
        f.stage->addChild(s);
    }
    f.frame();
    // The first frame filled the cache; this one is copied from it.
    const Canvas& cached = f.frame();
    Renderer direct;
    direct.setVectorCaching(false);
    Canvas reference(240, 160);
    direct.renderStage(*f.stage, reference);
    EXPECT_GT(f.renderer.stats().rasterHits, 0u);
    EXPECT_EQ(direct.stats().vectorRasters, 0u);
    auto diff = rendertest::compare(cached, reference, 2);
    EXPECT_LE(diff.maxChannel, 3);
}

TEST(RenderCache, WhatChangesDecidesWhatIsRedrawn) {
    struct Row {
        const char* what;
        std::function<void(Shape&)> change;
        bool rasterised; // drawn anew (from the cache's point of view), not copied
    };
    // Moves and alpha leave the cached pixels usable, since they affect where and how strongly
    // these are copied. Rotation, scale, new content and a colour transform change the pixels
    // themselves.
    const std::vector<Row> rows = {
        {"nothing", [](Shape&) {}, false},
        {"whole-pixel move", [](Shape& s) { s.setX(s.x() + 3); }, false},
        {"alpha", [](Shape& s) { s.setAlpha(0.5); }, false},
        {"sub-pixel move", [](Shape& s) { s.setX(s.x() + 0.5); }, false},
        {"rotation", [](Shape& s) { s.setRotation(10); }, true},
        {"scale", [](Shape& s) { s.setScale(1.5); }, true},
        {"new content", [](Shape& s) { s.graphics().drawCircle(10, 10, 5); }, true},
        {"colour transform", [](Shape& s) { s.setColorTransform(ColorTransform::tint(0x00ff00)); }, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        Frames f;
        auto s = star(60, 60, 0x3366cc);
        f.stage->addChild(s);
        // The first frame makes the raster and the second copies it, so the change below meets a
        // cache already in use.
        f.frame();
        f.frame();
        auto before = f.renderer.stats();
        row.change(*s);
        f.frame();
        auto after = f.renderer.stats();
        // Changed content may be rasterised again or drawn straight from its paths. Either counts
        // as redrawn, so the two counters are added.
        const bool redrawn =
            after.vectorRasters + after.vectorDraws > before.vectorRasters + before.vectorDraws;
        EXPECT_EQ(redrawn, row.rasterised);
    }
}

TEST(RenderCache, ContentThatKeepsMovingIsDrawnFromItsPathsUntilItRests) {
    Frames f;
    auto s = star(60, 60, 0x3366cc);
    f.stage->addChild(s);
    f.frame();
    // Each frame has a new angle, so a raster made for one would be of no use to the next. Frame 1
    // rasterises, frames 2 to 6 draw from the paths, frame 7 rasterises the resting shape and
    // frame 8 copies it: two rasters, five draws, one hit.
    for (int i = 1; i <= 5; ++i) {
        s->setRotation(i * 5);
        f.frame();
    }
    EXPECT_EQ(f.renderer.stats().vectorRasters, 1u) << "only the first sight is rasterised";
    EXPECT_EQ(f.renderer.stats().vectorDraws, 5u);
    f.frame(); // at rest: rasterised again
    f.frame(); // and copied from then on
    EXPECT_EQ(f.renderer.stats().vectorRasters, 2u);
    EXPECT_EQ(f.renderer.stats().rasterHits, 1u);
}

TEST(RenderCache, ContentMovingByFractionsOfAPixelIsCopiedToTheNearestPixelUntilItRests) {
    Frames f;
    auto s = star(60, 60, 0x3366cc);
    f.stage->addChild(s);
    f.frame();
    f.frame();
    const auto before = f.renderer.stats();
    // Draws the same star at x on a stage of its own, so the reference owes nothing to the cache
    // under test.
    auto drawnAt = [&](double x) {
        auto stage = rendertest::whiteStage(240, 160);
        auto same = star(60, 60, 0x3366cc);
        same->setX(x);
        stage->addChild(same);
        return rendertest::render(*stage);
    };
    struct Step {
        double x;
        double shownAt;
    };
    // Each x differs from the one before, so the shape never rests in this loop. The copy goes to
    // the rounded position: 0.3 shows at 0, 0.6 at 1, 2.2 at 2 and 2.7 at 3. At whole pixels it
    // must match exactly, hence the tolerance of 0.
    for (const Step& step : {Step{0.3, 0}, Step{0.6, 1}, Step{2.2, 2}, Step{2.7, 3}}) {
        SCOPED_TRACE(step.x);
        s->setX(step.x);
        EXPECT_LE(rendertest::compare(f.frame(), drawnAt(step.shownAt), 0).maxChannel, 0);
    }
    auto moving = f.renderer.stats();
    EXPECT_EQ(moving.snappedCopies - before.snappedCopies, 4u);
    // None of the four moving frames rasterised or drew paths; the raster made at x 0 served them
    // all.
    EXPECT_EQ(moving.vectorDraws + moving.vectorRasters, before.vectorDraws + before.vectorRasters);

    // At rest it is drawn where it is.
    EXPECT_LE(rendertest::compare(f.frame(), drawnAt(2.7), 2).maxChannel, 3);
    // Staying at 2.7 for a second frame counts as rest. The old raster was made for a whole-pixel
    // position, so one new raster is made.
    EXPECT_EQ(f.renderer.stats().vectorRasters, moving.vectorRasters + 1);
}

TEST(RenderCache, ABitmapFillFollowsItsBitmap) {
    Frames f;
    auto data = std::make_shared<BitmapData>(4, 4, true, 0xffff0000);
    auto s = std::make_shared<Shape>();
    s->graphics().beginBitmapFill(data);
    s->graphics().drawRect(10, 10, 100, 100);
    f.stage->addChild(s);
    EXPECT_TRUE(colorNear(f.frame(), 50, 50, 0xffff0000));
    // The shape's own graphics are not touched here, so the cache has to notice that the bitmap
    // behind the fill changed.
    data->fillRect(data->rect(), 0xff0000ff);
    EXPECT_TRUE(colorNear(f.frame(), 50, 50, 0xff0000ff));
    data->dispose();
    // With its bitmap disposed the fill draws nothing, and the white stage shows.
    EXPECT_TRUE(colorNear(f.frame(), 50, 50, 0xffffffff));
}

TEST(RenderCache, ANewObjectAtAnOldAddressIsNotMistakenForIt) {
    Frames f;
    for (int i = 0; i < 50; ++i) {
        // Each round's shape is freed before the next is made, so addresses come round again.
        auto s = std::make_shared<Shape>();
        // Neighbouring rounds have different colours, so a raster wrongly matched by a reused
        // address shows up as the wrong colour.
        std::uint32_t color = i % 2 ? 0xff0000 : 0x0000ff;
        s->graphics().beginFill(color);
        s->graphics().drawRect(10, 10, 50, 50);
        f.stage->addChild(s);
        ASSERT_TRUE(colorNear(f.frame(), 30, 30, 0xff000000 | color)) << "round " << i;
        // The stage must give up its reference too, or the shape would outlive the round and its
        // address could not come back.
        f.stage->removeChild(s.get());
    }
}

TEST(RenderCache, AFilteredLayerIsReusedWhileNothingInItChanges) {
    Frames f;
    auto group = std::make_shared<Sprite>();
    group->addChild(star(60, 60, 0x3366cc));
    auto blur = std::make_shared<BlurFilter>(8, 8, 2);
    group->setFilters({blur});
    f.stage->addChild(group);
    f.frame();
    f.frame();
    f.frame();
    // The first frame runs the filter; the next two reuse the filtered layer, which gives two
    // hits.
    EXPECT_EQ(f.renderer.stats().filterRuns, 1u);
    EXPECT_EQ(f.renderer.stats().layerHits, 2u);

    // The group holds this same filter object, so the reuse check must look at the filter's values
    // and not merely at which filter is set.
    blur->blurX = 2; // changed in place, without setting the filters again
    f.frame();
    EXPECT_EQ(f.renderer.stats().filterRuns, 2u);
    // A change in a child, not in the group itself, must also make the filtered layer stale.
    std::static_pointer_cast<Shape>(group->getChildAt(0))->setY(1);
    f.frame();
    EXPECT_EQ(f.renderer.stats().filterRuns, 3u);
}

TEST(RenderCache, UnusedEntriesAreDropped) {
    Frames f;
    auto s = star(60, 60, 0x3366cc);
    f.stage->addChild(s);
    f.frame();
    EXPECT_EQ(f.renderer.cachedRasters(), 1u);
    f.stage->removeChild(s.get());
    s.reset();
    // SWEEP_EVERY frames without the shape must be enough for its entry to go; the cache does not
    // have to drop it at once.
    for (std::uint64_t i = 0; i < Renderer::SWEEP_EVERY; ++i)
        f.frame();
    EXPECT_EQ(f.renderer.cachedRasters(), 0u);
}

TEST(RenderCache, AFadedGroupOfOneChildTakesNoLayerAndLooksAsALayerWould) {
    // The same faded group twice: drawing one child, and with a second (empty) child, which needs
    // the group's own layer.
    auto scene = [](bool withSecondChild) {
        auto stage = rendertest::whiteStage(240, 160);
        auto group = std::make_shared<Sprite>();
        group->setAlpha(0.6);
        group->setX(20);
        auto inner = std::make_shared<Sprite>();
        // Unclamped, the combined alpha would be 0.6 * 1.5 * 0.7 = 0.63 instead of 0.42, and the
        // colour check at the end would fail.
        inner->setAlpha(1.5); // drawn clamped to 1, as when it stands alone
        auto shape = star(60, 60, 0xcc3366);
        shape->setAlpha(0.7);
        inner->addChild(shape);
        group->addChild(inner);
        if (withSecondChild)
            group->addChild(std::make_shared<Shape>());
        // An invisible child must not count as a second one, or the folded scene would need a
        // layer as well.
        auto hidden = star(150, 80, 0x000000);
        hidden->setVisible(false);
        group->addChild(hidden);
        stage->addChild(group);
        return stage;
    };
    Renderer folded, layered;
    Canvas a(240, 160), b(240, 160);
    folded.renderStage(*scene(false), a);
    layered.renderStage(*scene(true), b);
    EXPECT_EQ(folded.stats().layers, 0u);
    EXPECT_EQ(layered.stats().layers, 1u);
    EXPECT_LE(rendertest::compare(a, b, 2).maxChannel, 2);
    // Red, for example, is 204 * 0.42 + 255 * 0.58, about 234 or 0xea. The probe at x 80 is the
    // star's centre at 60 plus the group's offset of 20.
    EXPECT_TRUE(colorNear(a, 80, 60, 0xffeaa9bf, 3)); // 0xcc3366 at 0.42 over white
}

TEST(RenderCache, ALargeRasterLooksTheSameWhetherItsOpaqueCoreIsCopiedOrBlended) {
    struct Row {
        const char* what;
        std::function<void(Graphics&)> draw;
        bool copiesCore;
    };
    const std::vector<Row> rows = {
        {"opaque backdrop with a see-through rim",
         [](Graphics& g) {
             // The rim lets the stripes through and has to be blended, while the middle is opaque
             // and can be copied.
             g.lineStyle(12, 0x000000, 0.4);
             g.beginFill(0x3366cc);
             g.drawRoundRect(20, 20, 400, 300, 60, 60);
             g.endFill();
         },
         true},
        {"cross whose corners are empty",
         [](Graphics& g) {
             // The arms cancel where they cross, x 170 to 270 and y 120 to 220, because of the
             // even-odd fill. The centre is therefore empty, as the corners are.
             g.beginFill(0xcc3300);
             g.drawRect(170, 20, 100, 300);
             g.drawRect(20, 120, 400, 100);
             g.endFill();
         },
         false},
        {"backdrop with a hole beside its centre",
         [](Graphics& g) {
             // The middle of the backdrop, (220, 170), is opaque, but the hole covers x 60 to 120
             // and y 40 to 100. Opacity at the centre does not prove that the area around it is
             // opaque.
             g.beginFill(0x22aa44);
             g.drawRect(20, 20, 400, 300);
             g.drawRect(60, 40, 60, 60); // cut out by the even-odd fill
             g.endFill();
         },
         false},
        {"half-transparent backdrop",
         [](Graphics& g) {
             // No pixel inside reaches full alpha, so there is no core to copy.
             g.beginFill(0x22aa44, 0.5);
             g.drawRect(20, 20, 400, 300);
             g.endFill();
         },
         false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        auto stage = rendertest::whiteStage(440, 340);
        auto under = std::make_shared<Shape>();
        for (int i = 0; i < 11; ++i) { // stripes show whatever is copied where it should blend
            under->graphics().beginFill(i % 2 ? 0xff9900 : 0x6600cc);
            under->graphics().drawRect(i * 40, 0, 20, 340);
        }
        stage->addChild(under);
        auto top = std::make_shared<Shape>();
        row.draw(top->graphics());
        stage->addChild(top);

        Renderer cached;
        Canvas a(440, 340);
        cached.renderStage(*stage, a);
        // The first frame makes the rasters; the second takes them from the cache, so the
        // comparison covers the copying path.
        cached.renderStage(*stage, a);
        Renderer direct;
        direct.setVectorCaching(false);
        Canvas b(440, 340);
        direct.renderStage(*stage, b);
        // The counter covers the whole stage, stripes included, so the rows that expect no core
        // also require that the stripes bring none.
        EXPECT_EQ(cached.stats().opaqueCores > 0, row.copiesCore);
        EXPECT_LE(rendertest::compare(a, b, 2).maxChannel, 3);
    }
}

TEST(RenderCache, AScaledBitmapIsResampledOnceWhileItStaysPut) {
    // A picture with detail to resample: a gradient crossed by stripes.
    auto data = std::make_shared<BitmapData>(64, 48, true, 0);
    // Bands four pixels wide alternate between half-transparent yellow and an opaque gradient. The
    // largest values, 63 * 4 = 252 in red and 47 * 5 = 235 in blue, stay within one byte.
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 64; ++x)
            data->setPixel32(x, y,
                             (x / 4) % 2 ? 0xff000000u | std::uint32_t(x * 4) << 16 | std::uint32_t(y * 5)
                                         : 0x80ffcc00u);
    struct Row {
        const char* what;
        double scale, x, y;
        bool smoothing;
        bool cached;
        int tolerance; // without smoothing, a sample that falls on a texel edge may take either texel
    };
    // The last row needs no resampling, so no raster is kept for it and it must match the
    // reference exactly.
    const std::vector<Row> rows = {
        {"scaled and smoothed", 1.37, 10.25, 7.5, true, true, 3},
        {"scaled without smoothing", 2.5, 10, 7.5, false, true, 5},
        {"at its own size on whole pixels", 1, 10, 7, true, false, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        Frames f;
        auto bitmap = std::make_shared<Bitmap>(data, row.smoothing);
        bitmap->setScale(row.scale);
        bitmap->setX(row.x);
        bitmap->setY(row.y);
        f.stage->addChild(bitmap);
        f.frame();
        const Canvas& cached = f.frame();
        EXPECT_EQ(f.renderer.stats().rasterHits, row.cached ? 1u : 0u);
        Renderer direct;
        direct.setVectorCaching(false);
        Canvas reference(240, 160);
        direct.renderStage(*f.stage, reference);
        EXPECT_LE(rendertest::compare(cached, reference, 2).maxChannel, row.tolerance);
    }

    // What the bitmap shows, and where it goes, still show at once.
    Frames f;
    auto bitmap = std::make_shared<Bitmap>(data, true);
    bitmap->setScale(1.37);
    f.stage->addChild(bitmap);
    f.frame();
    f.frame();
    // Scaled by 1.37, the bitmap covers about 88 by 66 pixels, so (40, 30) lies inside it. Once
    // moved to x 100 it covers (140, 30) instead.
    data->fillRect(data->rect(), 0xff0000ff);
    EXPECT_TRUE(colorNear(f.frame(), 40, 30, 0xff0000ff));
    bitmap->setX(100);
    EXPECT_TRUE(colorNear(f.frame(), 140, 30, 0xff0000ff));
    // Looks at the canvas without drawing again: the frame that shows the new place must already
    // have cleared the old one.
    EXPECT_TRUE(colorNear(f.canvas, 40, 30, 0xffffffff));

    // A new bitmap of the same size, made after the old one is freed, may take its address.
    for (std::uint32_t colour : {0xff00ff00u, 0xffff0000u, 0xff00ff00u}) {
        // Fills the cache from the current bitmap before it is replaced.
        f.frame();
        // The display object and the local pointer both own the old bitmap. Both must let go
        // before the new one is made, or its address could not be reused.
        bitmap->setBitmapData(nullptr);
        data.reset();
        data = std::make_shared<BitmapData>(64, 48, true, colour);
        bitmap->setBitmapData(data);
        EXPECT_TRUE(colorNear(f.frame(), 140, 30, colour));
    }
}

TEST(RenderCache, StillTextIsCopiedAndLooksAsDrawnAndChangesShowAtOnce) {
    Frames f;
    auto tf = std::make_shared<TextField>();
    TextFormat format;
    format.size = 24;
    format.color = 0x224488;
    tf->setDefaultTextFormat(format);
    tf->setBoxSize(200, 40);
    tf->setText("Grind the corn");
    tf->setX(12.5);
    tf->setY(30);
    tf->setAlpha(0.7);
    f.stage->addChild(tf);
    f.frame();
    const Canvas& cached = f.frame();
    EXPECT_EQ(f.renderer.stats().rasterHits, 1u);
    Renderer direct;
    direct.setVectorCaching(false);
    Canvas reference(240, 160);
    direct.renderStage(*f.stage, reference);
    EXPECT_LE(rendertest::compare(cached, reference, 2).maxChannel, 3);

    // Each of these changes what the field shows; the next frame must show it as drawn.
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"text", [&] { tf->setText("Start a fire"); }},
        {"colour",
         [&] {
             format.color = 0xcc2200;
             tf->setDefaultTextFormat(format);
         }},
        {"box", [&] { tf->setBoxSize(90, 40); }},
    };
    // The changes pile up: each starts from the state the one before left. The reference is
    // redrawn after each one.
    for (const auto& [what, change] : changes) {
        SCOPED_TRACE(what);
        f.frame(); // at rest again: rasterised, then copied
        f.frame();
        change();
        // A single frame follows the change, so a stale raster shown even once would fail the
        // comparison.
        const Canvas& after = f.frame();
        direct.renderStage(*f.stage, reference);
        EXPECT_LE(rendertest::compare(after, reference, 2).maxChannel, 3);
    }
}

TEST(RenderCache, RastersBeyondTheBudgetAreDrawnFromTheirPaths) {
    // Eight large shapes on a small stage: their rasters would take more than the least budget.
    const int side = 1500;
    // One raster is taken as the side plus 4 pixels, squared, at 4 bytes a pixel: 1504 * 1504 * 4
    // = 9,048,064 bytes. Dividing the budget by this and rounding down gives how many fit.
    const double each = double(side + 4) * (side + 4) * 4;
    const int fit = int(double(Renderer::MIN_RASTER_BUDGET_BYTES) / each);
    // If all eight fitted, nothing would go over the budget and the test would prove nothing.
    ASSERT_LT(fit, 8);
    auto stage = rendertest::whiteStage(100, 100);
    for (int i = 0; i < 8; ++i) {
        auto s = std::make_shared<Shape>();
        s->graphics().beginFill(0x102030 * std::uint32_t(i + 1));
        // Centred on the origin, each square reaches 750 pixels every way and covers the whole
        // stage, so the last one added is what shows.
        s->graphics().drawRect(-side / 2.0, -side / 2.0, side, side);
        stage->addChild(s);
    }
    Renderer renderer;
    Canvas canvas(100, 100);
    renderer.renderStage(*stage, canvas);
    renderer.renderStage(*stage, canvas);
    EXPECT_EQ(renderer.cachedRasters(), std::size_t(fit));
    // The shapes that found no room are drawn from their paths in both frames, hence the factor of
    // 2.
    EXPECT_EQ(renderer.stats().vectorDraws, std::size_t(2 * (8 - fit)));
    // The top shape has i = 7. The product carries from one channel into the next, giving
    // 0x810180, so it is computed here just as in the fill.
    EXPECT_TRUE(colorNear(canvas, 10, 10, 0xff000000 | (0x102030 * 8)));
}
