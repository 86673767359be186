#pragma once

#include "platform/display/BitmapData.h"
#include "platform/display/ColorTransform.h"
#include "platform/display/Matrix.h"
#include "platform/render/BitmapSurfaces.h"
#include "platform/render/CairoHandles.h"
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
    // The largest raster kept (device pixels).
    static constexpr double MAX_RASTER_AREA = 2048.0 * 2048.0;
    // The memory all cached rasters may take: so many screens' worth of the stage's pixels, and at
    // least the minimum. A busy scene needs about a third of it; the rest holds the rasters of a screen
    // being left until they are swept.
    static constexpr double RASTER_BUDGET_SCREENS = 16;
    static constexpr std::size_t MIN_RASTER_BUDGET_BYTES = std::size_t{64} << 20;
    // The least area of a raster's opaque core that is copied rather than blended (device pixels).
    static constexpr int MIN_OPAQUE_CORE_AREA = 256 * 256;
    // Cache entries not used for this many frames are dropped; the sweep runs this often.
    static constexpr std::uint64_t KEEP_FRAMES = 120;
    static constexpr std::uint64_t SWEEP_EVERY = 30;

    // Work counters, for tests and benchmarks.
    struct Stats {
        std::uint64_t frames = 0;
        std::uint64_t programsCompiled = 0; // Graphics turned into paint lists
        std::uint64_t vectorRasters = 0;    // shapes, text and resampled bitmaps rasterised into the cache
        std::uint64_t vectorDraws = 0;      // shapes drawn from their paths
        std::uint64_t rasterHits = 0;       // rasters copied from the cache
        std::uint64_t opaqueCores = 0;      // cached rasters whose opaque core was copied, not blended
        std::uint64_t snappedCopies = 0;    // copies of moving content put at the nearest whole pixel
        std::uint64_t layers = 0;           // offscreen layers drawn
        std::uint64_t layerHits = 0;        // filtered layers reused
        std::uint64_t filterRuns = 0;       // filters applied
    };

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
    struct IntRect {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        bool empty() const { return x1 <= x0 || y1 <= y0; }
        int width() const { return x1 - x0; }
        int height() const { return y1 - y0; }
        IntRect intersect(const IntRect& o) const;
        IntRect expanded(int dx, int dy) const { return {x0 - dx, y0 - dy, x1 + dx, y1 + dy}; }
        static IntRect around(const Rectangle& r, int margin);
        // The opaque rectangle through the centre of an image surface, when every pixel in it is
        // opaque; empty otherwise.
        static IntRect opaqueCore(cairo_surface_t* surface);
        bool operator==(const IntRect&) const = default;
    };
    // Where drawing goes: a cairo context over an image, and the part of it that can still change.
    struct Target {
        cairo_t* cr;
        IntRect clip;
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
    // What the cache keeps for one shape, text field or bitmap object.
    struct CacheEntry {
        std::weak_ptr<const EventDispatcher> owner;
        std::uint64_t revision = 0;                  // of a shape's graphics
        std::shared_ptr<const ShapeProgram> program; // a shape's paint list
        std::uint64_t lastUsed = 0;
        // The cached raster and what it was drawn for.
        SurfacePtr raster;
        std::size_t rasterBytes = 0;
        int rasterX = 0, rasterY = 0; // its corner, relative to the whole-pixel part of the translation
        Matrix rasterMatrix;
        ColorTransform rasterColor;
        std::uint64_t rasterContent = 0; // what else the pixels came from (bitmaps shown)
        cairo_antialias_t rasterAntialias = CAIRO_ANTIALIAS_DEFAULT;
        // A large part of the raster (its pixels) in which every pixel is opaque: copied over what
        // lies beneath instead of blended. Empty when there is none worth the split.
        IntRect rasterOpaque;
        bool rasterOpaqueKnown = false;
        // For a bitmap object: the bitmap it showed last, and how often that has changed.
        std::weak_ptr<const BitmapData> bitmap;
        std::uint64_t bitmapChanges = 0;
        // How the shape was drawn the last time, to tell still content from moving content.
        bool seen = false;
        Matrix lastMatrix;
        ColorTransform lastColor;
        std::uint64_t lastContent = 0;
        std::uint64_t lastRevision = 0;
    };
    struct LayerEntry {
        std::weak_ptr<const EventDispatcher> owner;
        std::uint64_t signature = 0;
        Matrix matrix;
        IntRect rect;
        ColorTransform colorTransform;
        cairo_antialias_t antialias = CAIRO_ANTIALIAS_DEFAULT;
        SurfacePtr surface;
        std::uint64_t lastUsed = 0;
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
    SurfacePtr maskCoverage(const DisplayObject& mask, const Matrix& maskDevice, const IntRect& rect,
                            Target& t);
    void emitPaints(cairo_t* cr, const ShapeProgram& program, const Matrix& m, double alpha,
                    const ColorTransform* ct, bool maskMode);
    // Draws content in a given device matrix (the raster's or the target's).
    using Painter = std::function<void(cairo_t*, const Matrix&)>;
    // Draws the content from its cached raster, rasterising it first when it is worth it; false when
    // the caller must draw it directly. `content` changes whenever what the pixels show changes.
    bool drawCached(CacheEntry& e, const Matrix& m, const Rectangle& bounds, const ColorTransform& color,
                    std::uint64_t content, Target& t, double alpha, const Painter& paint);
    void paintRaster(CacheEntry& e, const Matrix& m, Target& t, double alpha);
    bool rasterise(CacheEntry& e, const Matrix& m, const Rectangle& bounds, const ColorTransform& color,
                   std::uint64_t content, Target& t, const Painter& paint);
    // The cache entry of a shared-owned object (a new one when the object is new); null otherwise.
    CacheEntry* entryFor(const DisplayObject& owner);

    std::shared_ptr<const ShapeProgram> programFor(const DisplayObject& owner, const Graphics& g,
                                                   CacheEntry** entry);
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
    std::uint64_t _frame = 0;
    std::size_t _rasterBytes = 0;
    std::size_t _rasterBudget = MIN_RASTER_BUDGET_BYTES;
    bool _warnedUnknownFilter = false;
    std::unordered_map<const DisplayObject*, CacheEntry> _entries;
    std::unordered_map<const DisplayObject*, LayerEntry> _layers;
    BitmapSurfaces _bitmaps;
    // While drawing into a bitmap: that bitmap, and a copy of its pixels for the tree to show.
    const BitmapData* _drawTarget = nullptr;
    SurfacePtr _drawTargetCopy;
};

} // namespace platform
