#pragma once

#include "platform/display/BitmapData.h"
#include "platform/display/ColorTransform.h"
#include "platform/display/Matrix.h"
#include "platform/render/BitmapSurfaces.h"
#include "platform/render/CairoHandles.h"
#include "platform/render/DeviceRect.h"
#include "platform/render/LayerCompositor.h"
#include "platform/render/RasterCache.h"
#include "platform/render/RenderStats.h"
#include "platform/render/ShapeProgram.h"
#include "platform/render/TextEngine.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

namespace platform {

class Bitmap;
class Canvas;
class DisplayObject;
class Graphics;
class Stage;

// How a tree is drawn onto a surface other than the stage's (a snapshot into a bitmap).
struct RenderOptions {
    const ColorTransform* colorTransform = nullptr;
    const Rectangle* clipRect = nullptr; // in the target's pixels
    bool smoothing = false;              // smooth every bitmap the tree shows
    int quality = 2;                     // 0 no antialiasing, 1 fast, 2 and more full
};

// Draws a display tree with cairo into 32-bit premultiplied ARGB pixels at device resolution.
//
// Effects apply to whole subtrees: an object with alpha below 1, a colour transform, filters or a
// mask is drawn into a layer of its own, which is then filtered, transformed and composed. A leaf
// that can take its alpha or colour directly (a shape's paint colours, a bitmap's opacity, a text's
// colour) skips the layer. Masks clip with their drawn shapes (a single filled shape clips with its
// path); an object that masks another is not drawn itself.
//
// Vector content is cached: a shape that keeps its content and its scale, rotation and sub-pixel
// offset is rasterised once and then copied, so an unchanged frame rasterises nothing. Content that
// moves by fractions of a pixel or turns every frame is drawn from its paths instead, which is
// exact and no dearer than the copy it would replace. Filtered layers are kept while their subtree,
// its bitmaps and the filters stay the same.
class Renderer {
public:
    static constexpr std::size_t MIN_RASTER_BUDGET_BYTES = RasterCache::MIN_BUDGET_BYTES;
    // Cache entries not used for this many frames are dropped; the sweep runs this often.
    static constexpr std::uint64_t KEEP_FRAMES = 120;
    static constexpr std::uint64_t SWEEP_EVERY = 30;

    using Stats = RenderStats;

    Renderer();
    explicit Renderer(std::shared_ptr<TextEngine> text);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Puts the renderer behind BitmapData.draw and applyFilter and the text engine behind text field
    // measurement. Call once before building the scene (text fields measure as they are filled).
    static void install();

    // Draws the stage, its colour as the background, into the canvas (normally the stage's size).
    void renderStage(const Stage& stage, Canvas& canvas);
    // Draws `object` and its subtree onto `target`, with `matrix` in place of the object's own
    // transform; the object's own visibility, alpha, colour transform, filters and mask are left out
    // (the options' colour transform applies instead), as a snapshot of an object expects.
    void renderObject(const DisplayObject& object, cairo_surface_t* target, const Matrix& matrix,
                      const RenderOptions& options = {});
    // BitmapData.draw: the same drawing into the bitmap's own pixels (a tree that shows the bitmap
    // itself sees its pixels as they were before the call).
    void drawIntoBitmap(BitmapData& target, const DisplayObject& source, const Matrix& matrix,
                        const RenderOptions& options);
    // BitmapData.applyFilter: filters `sourceRect` of `source` and writes the result at `destPoint`.
    // An opaque source's edges repeat beyond the rectangle, so it stays opaque.
    static void applyFilterToBitmap(BitmapData& target, const BitmapData& source, const Rectangle& sourceRect,
                                    const Point& destPoint, const BitmapFilter& filter);

    // Caching of shape rasters (on by default; a renderer that draws one-off snapshots turns it off).
    void setVectorCaching(bool on) { _vectorCaching = on; }
    const Stats& stats() const { return _stats; }
    void resetStats() { _stats = {}; }
    std::size_t cachedRasters() const;
    TextEngine& textEngine() { return *_text; }

private:
    // Where drawing goes: a cairo context over an image, and the part of it that can still change.
    struct Target {
        cairo_t* cr;
        DeviceRect clip;
        cairo_antialias_t antialias;
        bool maskMode = false; // drawing a mask: shapes only, opaque
        bool smoothBitmaps = false;
    };
    struct Effects {
        double alpha = 1;
        const ColorTransform* colorTransform = nullptr;
        const std::vector<std::shared_ptr<BitmapFilter>>* filters = nullptr;
        const DisplayObject* mask = nullptr;
    };

    void beginFrame();
    void drawChild(const DisplayObject& child, const Matrix& parent, Target& t);
    void drawChildren(const DisplayObject& obj, const Matrix& m, Target& t);
    void drawNode(const DisplayObject& obj, const Matrix& m, Target& t, const Effects& e);
    void drawContent(const DisplayObject& obj, const Matrix& m, Target& t, double alpha,
                     const ColorTransform* ct);
    void drawGraphics(const DisplayObject& owner, const Graphics& g, const Matrix& m, Target& t, double alpha,
                      const ColorTransform* ct);
    void drawBitmap(const Bitmap& bitmap, const Matrix& m, Target& t, double alpha);
    void drawText(const TextField& tf, const Matrix& m, Target& t, double alpha, const ColorTransform* ct);
    void drawLayer(const DisplayObject& obj, const Matrix& m, Target& t, const Effects& e);
    // Draws the mask's coverage into an A8 surface laid over `rect`.
    SurfacePtr maskCoverage(const DisplayObject& mask, const Matrix& maskDevice, const DeviceRect& rect,
                            Target& t);
    void emitPaints(cairo_t* cr, const ShapeProgram& program, const Matrix& m, double alpha,
                    const ColorTransform* ct, bool maskMode);

    std::shared_ptr<const ShapeProgram> programFor(const DisplayObject& owner, const Graphics& g,
                                                   RasterCache::Entry** entry);
    cairo_surface_t* surfaceFor(const BitmapData& bitmap);
    // The box the object's visible subtree may touch on the device, filter spreads included.
    void addDeviceBounds(const DisplayObject& obj, const Matrix& m, BoundsAccumulator& acc);
    // A number that changes when anything a filtered layer shows changes.
    std::uint64_t layerSignature(const DisplayObject& obj);
    static bool canTakeColorDirectly(const DisplayObject& obj, const ShapeProgram* program);
    static const DisplayObject* clipShapeOf(const DisplayObject& mask);
    static Matrix maskMatrix(const DisplayObject& obj, const Matrix& m, const DisplayObject& mask);
    void sweep();

    std::shared_ptr<TextEngine> _text;
    bool _vectorCaching = true;
    Stats _stats;
    RasterCache _rasters{_stats};
    std::uint64_t _frame = 0;
    LayerCompositor _layers{_stats};
    BitmapSurfaces _bitmaps;
    // While drawing into a bitmap: that bitmap, and a copy of its pixels for the tree to show.
    const BitmapData* _drawTarget = nullptr;
    SurfacePtr _drawTargetCopy;
};

} // namespace platform
