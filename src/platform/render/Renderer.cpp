/*
 * Draws a display tree with cairo, onto the stage's canvas, another surface or a bitmap's own
 * pixels. Each entry point starts a frame and fills a Target (context, clip, antialiasing) that is
 * handed down the tree; drawNode multiplies no matrices itself but decides for each object whether
 * to draw directly, clip with a mask's path or go through an offscreen layer. Content that stays
 * put is copied from the raster cache and filtered subtrees from kept layers. Both caches are
 * stamped with the frame counter, which ages out what is no longer drawn.
 */
#include "platform/render/Renderer.h"

#include "platform/core/Log.h"
#include "platform/display/Bitmap.h"
#include "platform/display/NativeView.h"
#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "platform/display/UnderlayView.h"
#include "platform/render/Canvas.h"
#include "platform/render/PixelFilters.h"

#include <algorithm>
#include <bit>
#include <cctype>
#include <cmath>
#include <cstring>

namespace platform {

namespace {

// Matrices that nearly collapse content to a line draw nothing (and would put cairo in an error state).
constexpr double MIN_DETERMINANT = 1e-12;

// Checked before a matrix reaches cairo, whose contexts stay in error once given a matrix that
// cannot be inverted. A uniform scale of 1e-7 has a determinant of 1e-14 and is refused, while
// 1e-5 gives 1e-10 and passes.
bool usable(const Matrix& m) {
    return std::isfinite(m.a) && std::isfinite(m.b) && std::isfinite(m.c) && std::isfinite(m.d) &&
           std::isfinite(m.tx) && std::isfinite(m.ty) && std::fabs(m.determinant()) > MIN_DETERMINANT;
}

void setMatrix(cairo_t* cr, const Matrix& m) {
    cairo_matrix_t cm;
    cairo_matrix_init(&cm, m.a, m.b, m.c, m.d, m.tx, m.ty);
    cairo_set_matrix(cr, &cm);
}

// Measured from the floor, so the result is never negative: -0.25 gives 0.75.
double fraction(double v) {
    return v - std::floor(v);
}

// Draws each source pixel onto one device pixel: a plain copy, with nothing to resample.
bool pixelExact(const Matrix& m) {
    // The comparisons are exact on purpose: even a slight scale or offset means resampling, which
    // drawBitmap then tries to leave to the raster cache.
    return m.a == 1 && m.b == 0 && m.c == 0 && m.d == 1 && fraction(m.tx) == 0 && fraction(m.ty) == 0;
}

cairo_antialias_t antialiasForQuality(int quality) {
    if (quality <= 0)
        return CAIRO_ANTIALIAS_NONE;
    if (quality == 1)
        return CAIRO_ANTIALIAS_FAST;
    return CAIRO_ANTIALIAS_DEFAULT;
}

// Case does not matter, and a word other than "low" and "medium" gets the default antialiasing.
cairo_antialias_t antialiasForStage(const std::string& quality) {
    std::string q(quality);
    std::transform(q.begin(), q.end(), q.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    if (q == "low")
        return antialiasForQuality(0);
    if (q == "medium")
        return antialiasForQuality(1);
    return antialiasForQuality(2);
}

struct Rgba {
    double r, g, b, a;
};

// A paint colour through a colour transform (channels and offsets in 0..255).
Rgba colorOf(std::uint32_t rgb, double alpha, const ColorTransform* ct) {
    // Alpha is brought to 0..255 as well, so that its offset is on the same scale as the colours'
    // offsets. A red of 200 with multiplier 0.5 and offset 20 becomes 120, which is returned as
    // about 0.47.
    double r = (rgb >> 16) & 0xff, g = (rgb >> 8) & 0xff, b = rgb & 0xff, a = alpha * 255;
    if (ct) {
        r = r * ct->redMultiplier + ct->redOffset;
        g = g * ct->greenMultiplier + ct->greenOffset;
        b = b * ct->blueMultiplier + ct->blueOffset;
        a = a * ct->alphaMultiplier + ct->alphaOffset;
    }
    auto unit = [](double v) { return std::isfinite(v) ? std::clamp(v / 255, 0.0, 1.0) : 0.0; };
    return {unit(r), unit(g), unit(b), unit(a)};
}

// An opacity that is not a number counts as fully opaque, whereas colorOf turns such a channel
// into 0.
double clampedAlpha(double alpha) {
    return std::isfinite(alpha) ? std::clamp(alpha, 0.0, 1.0) : 1.0;
}

const Graphics* graphicsOf(const DisplayObject& obj) {
    if (const auto* s = dynamic_cast<const Shape*>(&obj))
        return &s->graphics();
    if (const auto* s = dynamic_cast<const Sprite*>(&obj))
        return &s->graphics();
    return nullptr;
}

// Hidden children count too, so an object whose children are all hidden is still not treated as a
// leaf.
bool hasChildren(const DisplayObject& obj) {
    const auto* c = dynamic_cast<const DisplayObjectContainer*>(&obj);
    return c && c->numChildren() > 0;
}

// The one child a container draws, when it draws nothing of its own and every other child is hidden
// or a mask; otherwise none.
const DisplayObject* soleDrawnChild(const DisplayObject& obj) {
    // Lets drawNode pass a group's opacity down instead of making a layer. Null also when nothing
    // at all is drawn.
    const auto* c = dynamic_cast<const DisplayObjectContainer*>(&obj);
    if (!c)
        return nullptr;
    if (const Graphics* g = graphicsOf(obj); g && !g->empty())
        return nullptr;
    const DisplayObject* only = nullptr;
    for (const auto& child : c->children()) {
        if (!child->visible() || child->isMask())
            continue;
        if (only)
            return nullptr;
        only = child.get();
    }
    return only;
}

// The result depends on the order of the values, so the same children in another order give
// another signature.
void mix(std::uint64_t& h, std::uint64_t v) {
    h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
}

// The leading 1 or 2 keeps the two kinds apart. The settings are mixed in by value, so changing
// blurX in place on the same filter object changes the signature; a filter of another kind is told
// apart by its address.
void mixFilter(std::uint64_t& h, const BitmapFilter& f) {
    if (const auto* b = dynamic_cast<const BlurFilter*>(&f)) {
        mix(h, 1);
        mix(h, std::bit_cast<std::uint64_t>(b->blurX));
        mix(h, std::bit_cast<std::uint64_t>(b->blurY));
        mix(h, std::uint64_t(b->quality));
    } else if (const auto* c = dynamic_cast<const ColorMatrixFilter*>(&f)) {
        mix(h, 2);
        for (double v : c->matrix)
            mix(h, std::bit_cast<std::uint64_t>(v));
    } else {
        mix(h, reinterpret_cast<std::uintptr_t>(&f));
    }
}

} // namespace

Renderer::Renderer() : Renderer(TextEngine::shared()) {}

Renderer::Renderer(std::shared_ptr<TextEngine> text) : _text(std::move(text)) {}

Renderer::~Renderer() = default;

// Gives TextField its measuring functions and BitmapData its drawing and filtering. The callbacks
// hold shared pointers, so the text engine and the drawer live as long as they are registered. One
// drawer serves all snapshots, and its bitmap surfaces and filtered layers carry over between
// them.
void Renderer::install() {
    auto text = TextEngine::shared();
    TextField::setMeasurer(
        {[text](const TextField& f) { return text->measure(f); },
         [text](const TextField& f, std::size_t i) { return text->charBoundaries(f, i); }});
    // Snapshots are one-off draws, so their renderer does not keep rasters.
    auto drawer = std::make_shared<Renderer>(text);
    drawer->setVectorCaching(false);
    BitmapData::setBackend(
        {[drawer](BitmapData& target, const DisplayObject& source, const Matrix& matrix,
                  const ColorTransform* ct, const Rectangle* clip, bool smoothing, int quality) {
             drawer->drawIntoBitmap(target, source, matrix, {ct, clip, smoothing, quality});
         },
         &Renderer::applyFilterToBitmap});
}

std::size_t Renderer::cachedRasters() const {
    return _rasters.rasters();
}

// The counter moves on before anything is drawn, so everything used from here on is stamped with
// this frame. Sweeping belongs here and not in the middle of a draw: drawing holds raw Entry
// pointers into the caches, and while adding entries to an unordered_map leaves them valid,
// erasing would not.
void Renderer::beginFrame() {
    ++_frame;
    ++_stats.frames;
    if (_frame % SWEEP_EVERY == 0)
        sweep();
}

void Renderer::sweep() {
    _rasters.sweep(_frame, KEEP_FRAMES);
    _layers.sweep(_frame, KEEP_FRAMES);
    _bitmaps.prune(_frame);
}

void Renderer::renderStage(const Stage& stage, Canvas& canvas) {
    beginFrame();
    _rasters.setBudgetFor(canvas.width(), canvas.height());
    ContextPtr cr(cairo_create(canvas.surface()));
    cairo_antialias_t aa = antialiasForStage(stage.quality);
    cairo_set_antialias(cr.get(), aa);
    // An opaque underlay over the whole canvas (a full-screen video) hides the stage's colour.
    const bool covered =
        std::any_of(stage.underlayViews().begin(), stage.underlayViews().end(), [&](const auto& v) {
            // The view port is compared in canvas pixels; a single view has to cover everything,
            // as two that cover half each do not count.
            const Rectangle r = v->viewPort();
            return v->opaque() && r.x <= 0 && r.y <= 0 && r.x + r.width >= canvas.width() &&
                   r.y + r.height >= canvas.height();
        });
    if (!covered) {
        std::uint32_t c = stage.color();
        // SOURCE replaces what the previous frame left on the canvas instead of blending with it.
        cairo_set_operator(cr.get(), CAIRO_OPERATOR_SOURCE);
        cairo_set_source_rgb(cr.get(), ((c >> 16) & 0xff) / 255.0, ((c >> 8) & 0xff) / 255.0,
                             (c & 0xff) / 255.0);
        cairo_paint(cr.get());
    }
    cairo_set_operator(cr.get(), CAIRO_OPERATOR_OVER);
    // Underlay views (a video plane) lie beneath everything the display list draws.
    for (const auto& view : stage.underlayViews()) {
        // The save and restore keep whatever matrix, clip or source a view sets from reaching the
        // drawing after it.
        cairo_save(cr.get());
        view->paint(cr.get());
        cairo_restore(cr.get());
    }
    Target t{cr.get(), {0, 0, canvas.width(), canvas.height()}, aa};
    // The children are drawn directly, so no opacity, filters or mask of the stage itself are
    // applied.
    Matrix m = stage.matrix();
    if (usable(m))
        drawChildren(stage, m, t);
    // Native views lie above everything the display list draws.
    for (const auto& view : stage.nativeViews()) {
        cairo_save(cr.get());
        view->paint(cr.get());
        cairo_restore(cr.get());
    }
    // A cairo context keeps its first error and ignores later drawing, so one check at the end
    // covers the whole frame.
    if (cairo_status(cr.get()) != CAIRO_STATUS_SUCCESS)
        Log::write(std::string("Renderer: drawing failed: ") +
                   cairo_status_to_string(cairo_status(cr.get())));
}

// The object is drawn through `matrix` alone: its own matrix, opacity, filters, mask and
// visibility are left out, while its descendants keep theirs.
void Renderer::renderObject(const DisplayObject& object, cairo_surface_t* target, const Matrix& matrix,
                            const RenderOptions& options) {
    beginFrame();
    ContextPtr cr(cairo_create(target));
    cairo_antialias_t aa = antialiasForQuality(options.quality);
    cairo_set_antialias(cr.get(), aa);
    DeviceRect clip{0, 0, cairo_image_surface_get_width(target), cairo_image_surface_get_height(target)};
    if (options.clipRect) {
        const Rectangle& r = *options.clipRect;
        if (r.isEmpty() || !std::isfinite(r.x) || !std::isfinite(r.y))
            return;
        // The context still has the identity matrix here, so the rectangle is in target pixels and
        // not in the object's space. Cairo cuts at its exact edges, while `clip` holds a
        // whole-pixel box for skipping content and sizing layers.
        cairo_rectangle(cr.get(), r.x, r.y, r.width, r.height);
        cairo_clip(cr.get());
        clip = clip.intersect(DeviceRect::around(r, 0));
        if (clip.empty())
            return;
    }
    Target t{cr.get(), clip, aa, false, options.smoothing};
    drawNode(object, matrix, t, Effects{1, options.colorTransform, nullptr, nullptr});
    // Cairo may hold back drawing; the flush makes the pixels current for whoever reads the
    // surface's memory next.
    cairo_surface_flush(target);
    if (cairo_status(cr.get()) != CAIRO_STATUS_SUCCESS)
        Log::write(std::string("Renderer: drawing failed: ") +
                   cairo_status_to_string(cairo_status(cr.get())));
}

void Renderer::drawIntoBitmap(BitmapData& target, const DisplayObject& source, const Matrix& matrix,
                              const RenderOptions& options) {
    if (target.disposed() || target.width() <= 0 || target.height() <= 0)
        return;
    // The surface wraps the bitmap's own memory without a copy, with rows packed at four bytes a
    // pixel, so cairo draws straight into the bitmap.
    SurfacePtr surface(cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(target.pixels()),
                                                           CAIRO_FORMAT_ARGB32, target.width(),
                                                           target.height(), target.width() * 4));
    // While this is set, surfaceFor hands out a copy of the target, as cairo should not read from
    // the memory it is drawing to. Both fields are cleared afterwards because the copy is valid
    // for this one draw only.
    _drawTarget = &target;
    renderObject(source, surface.get(), matrix, options);
    _drawTarget = nullptr;
    _drawTargetCopy.reset();
}

void Renderer::applyFilterToBitmap(BitmapData& target, const BitmapData& source, const Rectangle& sourceRect,
                                   const Point& destPoint, const BitmapFilter& filter) {
    DeviceRect src = DeviceRect::around(sourceRect, 0).intersect({0, 0, source.width(), source.height()});
    if (src.empty() || !std::isfinite(destPoint.x) || !std::isfinite(destPoint.y))
        return;
    const int w = src.width(), h = src.height();
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(w) * h);
    // Filtering a copy leaves the source untouched and lets source and target be the same bitmap.
    for (int y = 0; y < h; ++y)
        std::copy_n(source.pixels() + static_cast<std::ptrdiff_t>(src.y0 + y) * source.width() + src.x0, w,
                    pixels.begin() + std::ptrdiff_t(y) * w);
    // An opaque source blurs with its edges repeated, so that no transparency creeps in at the
    // border. The block keeps its size, so a blur does not spread past the copied rectangle.
    if (!PixelFilters::apply({pixels.data(), w, h, w}, filter, !source.transparent())) {
        Log::write("Renderer: a filter of an unknown kind is skipped");
        return;
    }
    // The clamp comes before the cast because a double beyond the range of int has no defined
    // conversion. A destination of -3.5 becomes -4: target column 0 then takes filtered column 4,
    // and the first four columns fall outside.
    const int dx = int(std::floor(std::clamp(destPoint.x, -1e9, 1e9)));
    const int dy = int(std::floor(std::clamp(destPoint.y, -1e9, 1e9)));
    DeviceRect dst = DeviceRect{dx, dy, dx + w, dy + h}.intersect({0, 0, target.width(), target.height()});
    for (int y = dst.y0; y < dst.y1; ++y) {
        std::uint32_t* row = target.pixels() + static_cast<std::ptrdiff_t>(y) * target.width();
        const std::uint32_t* from = pixels.data() + std::ptrdiff_t(y - dy) * w;
        // An opaque target keeps a full alpha byte whatever the filter returned.
        for (int x = dst.x0; x < dst.x1; ++x)
            row[x] = target.transparent() ? from[x - dx] : (from[x - dx] | 0xff000000u);
    }
}

// --- the tree ---

void Renderer::drawChild(const DisplayObject& child, const Matrix& parent, Target& t) {
    // An object serving as a mask is never drawn in its own place; it shows only through the
    // object it masks.
    if (!child.visible() || child.isMask())
        return;
    drawNode(child, Matrix::multiply(parent, child.matrix()), t,
             Effects{child.alpha(), &child.colorTransform(), &child.filters(), child.mask().get()});
}

// Child order is painting order: later children cover earlier ones.
void Renderer::drawChildren(const DisplayObject& obj, const Matrix& m, Target& t) {
    if (const auto* c = dynamic_cast<const DisplayObjectContainer*>(&obj))
        for (const auto& child : c->children())
            drawChild(*child, m, t);
}

// Tells whether the transform can go into the paint colours. Text and plain fills can take it; a
// bitmap's pixels have to be recoloured in a layer by PixelFilters.
bool Renderer::canTakeColorDirectly(const DisplayObject& obj, const ShapeProgram* program) {
    if (dynamic_cast<const Bitmap*>(&obj))
        return false;
    // A shape's paint colours take the transform; a bitmap fill's pixels need a layer.
    if (program)
        return std::none_of(program->paints().begin(), program->paints().end(),
                            [](const auto& p) { return p.kind == ShapeProgram::Paint::Kind::BitmapFill; });
    return true;
}

// With the object at 100 and the mask at 130 on the stage, the mask lies 30 from the object, so a
// snapshot that draws the object at 0 puts the mask at 30. Callers check the result with usable().
Matrix Renderer::maskMatrix(const DisplayObject& obj, const Matrix& m, const DisplayObject& mask) {
    // The mask sits where its own ancestors put it; seen from the masked object's space it is drawn with
    // the object's device matrix (which may be a snapshot's matrix rather than the stage's).
    return Matrix::multiply(m,
                            Matrix::multiply(obj.concatenatedMatrix().inverted(), mask.concatenatedMatrix()));
}

void Renderer::drawNode(const DisplayObject& obj, const Matrix& m, Target& t, const Effects& e) {
    if (!usable(m))
        return;
    // A mask counts by its coverage alone, so opacity, colour, filters and masks within it are
    // ignored.
    if (t.maskMode) {
        drawContent(obj, m, t, 1, nullptr);
        drawChildren(obj, m, t);
        return;
    }
    const double alpha = clampedAlpha(e.alpha);
    const ColorTransform* ct =
        e.colorTransform && !e.colorTransform->isIdentity() ? e.colorTransform : nullptr;
    if (alpha <= 0 && !(ct && ct->alphaOffset > 0))
        return;
    const bool filtered = e.filters && !e.filters->empty();
    const DisplayObject* mask = e.mask;

    // A mask that is one filled shape clips with its path: no layer needed for it.
    bool clipped = false;
    DeviceRect savedClip = t.clip;
    if (mask && !hasChildren(*mask)) {
        if (const Graphics* g = graphicsOf(*mask)) {
            RasterCache::Entry* entry = nullptr;
            auto program = programFor(*mask, *g, &entry);
            if (program->isSingleFill()) {
                Matrix mm = maskMatrix(obj, m, *mask);
                // Returning here is possible only because nothing has been saved yet. A collapsed
                // mask covers nothing, so the object is not drawn at all.
                if (!usable(mm))
                    return;
                // From here `t.cr` and `t.clip` are both narrowed, and both are put back at the
                // end of the method. Do not return in between, or the siblings drawn next would
                // stay clipped.
                cairo_save(t.cr);
                // Must come before the path: cairo transforms points as they are added, so a later
                // change of matrix would not move them.
                setMatrix(t.cr, mm);
                cairo_new_path(t.cr);
                ShapeProgram::appendPath(t.cr, program->paints()[0].path);
                cairo_set_fill_rule(t.cr, CAIRO_FILL_RULE_EVEN_ODD);
                cairo_clip(t.cr);
                clipped = true;
                mask = nullptr;
                // One pixel of margin keeps the antialiased rim. This box serves for skipping and
                // layer sizes; the exact cut is cairo's clip.
                t.clip = t.clip.intersect(DeviceRect::around(mm.transformRect(program->bounds()), 1));
            }
        }
    }
    if (!clipped || !t.clip.empty()) {
        const bool leaf = !hasChildren(obj);
        // A fading group needs a layer because its parts may overlap: two opaque children drawn at
        // 0.5 each would add up to 0.75 where they overlap, while the layer fades them as one
        // picture.
        bool layer = mask || filtered || (!leaf && (alpha < 1 || ct));
        if (!layer && leaf && ct) {
            RasterCache::Entry* entry = nullptr;
            const Graphics* g = graphicsOf(obj);
            auto program = g ? programFor(obj, *g, &entry) : nullptr;
            layer = !canTakeColorDirectly(obj, program.get());
        }
        // A faded group that draws only one child looks the same when that child takes the group's
        // opacity itself (a faded clip around one shape, a particle around its look): no layer.
        const DisplayObject* only =
            layer && !mask && !filtered && !ct && alpha < 1 ? soleDrawnChild(obj) : nullptr;
        // A child with a colour transform keeps the layer: its alpha offset is added after the
        // opacity, so passing the opacity down would leave the offset unfaded.
        if (only && only->colorTransform().isIdentity()) {
            // The opacities multiply: a group at 0.5 around a child at 0.8 draws the child at 0.4.
            // Nested groups with one child each collapse in the same way through the recursion.
            drawNode(
                *only, Matrix::multiply(m, only->matrix()), t,
                Effects{alpha * clampedAlpha(only->alpha()), nullptr, &only->filters(), only->mask().get()});
        } else if (layer) {
            // `mask` is null here if it has already become a clip, so it is not applied twice.
            drawLayer(obj, m, t, Effects{alpha, ct, e.filters, mask});
        } else {
            // An object with children gets here only at full opacity and without a colour
            // transform, so the children lose nothing by being drawn without them. Its own content
            // comes first and lies beneath them.
            drawContent(obj, m, t, alpha, ct);
            if (!leaf)
                drawChildren(obj, m, t);
        }
    }
    if (clipped) {
        cairo_restore(t.cr);
        t.clip = savedClip;
    }
}

// Draws what the object itself shows, without its children. Bitmaps are not given the colour
// transform, as drawNode sends recoloured ones through a layer; a plain container draws nothing.
void Renderer::drawContent(const DisplayObject& obj, const Matrix& m, Target& t, double alpha,
                           const ColorTransform* ct) {
    if (const auto* b = dynamic_cast<const Bitmap*>(&obj)) {
        if (b->bitmapData())
            drawBitmap(*b, m, t, alpha);
    } else if (const auto* s = dynamic_cast<const Shape*>(&obj)) {
        drawGraphics(obj, s->graphics(), m, t, alpha, ct);
    } else if (const auto* sp = dynamic_cast<const Sprite*>(&obj)) {
        drawGraphics(obj, sp->graphics(), m, t, alpha, ct);
    } else if (const auto* tf = dynamic_cast<const TextField*>(&obj)) {
        drawText(*tf, m, t, alpha, ct);
    }
}

// --- shapes ---

std::shared_ptr<const ShapeProgram> Renderer::programFor(const DisplayObject& owner, const Graphics& g,
                                                         RasterCache::Entry** entry) {
    *entry = _rasters.entryFor(owner, _frame);
    // Without an entry there is nowhere to keep the program, so it is compiled on each call.
    if (!*entry) {
        ++_stats.programsCompiled;
        return ShapeProgram::compile(g);
    }
    RasterCache::Entry& e = **entry;
    if (!e.program || e.revision != g.revision()) {
        e.program = ShapeProgram::compile(g);
        e.revision = g.revision();
        ++_stats.programsCompiled;
        // RasterCache::draw compares matrix, colour, bitmap content and antialiasing but not the
        // graphics' revision, so without this a redrawn shape could be shown from its old raster.
        _rasters.dropRaster(e);
    }
    return e.program;
}

cairo_surface_t* Renderer::surfaceFor(const BitmapData& bitmap) {
    if (&bitmap != _drawTarget)
        return _bitmaps.surfaceFor(bitmap, _frame);
    // A tree that shows the bitmap it is being drawn into sees that bitmap as it was before.
    if (!_drawTargetCopy) {
        _drawTargetCopy.reset(
            cairo_image_surface_create(CAIRO_FORMAT_ARGB32, bitmap.width(), bitmap.height()));
        cairo_surface_flush(_drawTargetCopy.get());
        unsigned char* data = cairo_image_surface_get_data(_drawTargetCopy.get());
        const int stride = cairo_image_surface_get_stride(_drawTargetCopy.get());
        // Copied row by row, since the stride is cairo's choice and may be longer than a row of
        // pixels.
        for (int y = 0; y < bitmap.height(); ++y)
            std::memcpy(data + std::ptrdiff_t(y) * stride,
                        bitmap.pixels() + std::ptrdiff_t(y) * bitmap.width(),
                        std::size_t(bitmap.width()) * 4);
        // Tells cairo that the memory was written directly, so that it does not use older cached
        // contents.
        cairo_surface_mark_dirty(_drawTargetCopy.get());
    }
    return _drawTargetCopy.get();
}

void Renderer::emitPaints(cairo_t* cr, const ShapeProgram& program, const Matrix& m, double alpha,
                          const ColorTransform* ct, bool maskMode) {
    setMatrix(cr, m);
    // Even-odd filling turns a shape drawn inside another in the same path into a hole.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    using Kind = ShapeProgram::Paint::Kind;
    for (const auto& p : program.paints()) {
        cairo_new_path(cr);
        ShapeProgram::appendPath(cr, p.path);
        if (p.kind == Kind::Stroke) {
            Rgba c = maskMode ? Rgba{0, 0, 0, 1} : colorOf(p.color, p.alpha * alpha, ct);
            cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
            if (p.thickness == 0) {
                // A hairline is one device pixel at any scale.
                cairo_save(cr);
                // The path is already held in device space, so resetting the matrix changes only
                // the pen, and a width of 1 is one pixel.
                cairo_identity_matrix(cr);
                cairo_set_line_width(cr, 1);
                cairo_stroke(cr);
                cairo_restore(cr);
            } else {
                cairo_set_line_width(cr, p.thickness);
                cairo_stroke(cr);
            }
            continue;
        }
        // In a mask even a bitmap fill becomes solid, as only the area it covers matters.
        if (p.kind == Kind::SolidFill || maskMode) {
            Rgba c = maskMode ? Rgba{0, 0, 0, 1} : colorOf(p.color, p.alpha * alpha, ct);
            cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
            cairo_fill(cr);
            continue;
        }
        // A bitmap fill; a disposed bitmap leaves the fill blank.
        cairo_surface_t* surface = p.bitmap ? surfaceFor(*p.bitmap) : nullptr;
        if (!surface || !usable(p.bitmapMatrix)) {
            cairo_new_path(cr);
            continue;
        }
        PatternPtr pattern(cairo_pattern_create_for_surface(surface));
        // Cairo's pattern matrix leads from the shape to the bitmap, the opposite of
        // `bitmapMatrix`: a bitmap shown at twice its size needs a scale of 0.5 here.
        Matrix inv = p.bitmapMatrix.inverted();
        cairo_matrix_t pm;
        cairo_matrix_init(&pm, inv.a, inv.b, inv.c, inv.d, inv.tx, inv.ty);
        cairo_pattern_set_matrix(pattern.get(), &pm);
        // Without repeat the bitmap's edge pixels extend over the rest of the fill.
        cairo_pattern_set_extend(pattern.get(), p.repeat ? CAIRO_EXTEND_REPEAT : CAIRO_EXTEND_PAD);
        cairo_pattern_set_filter(pattern.get(), p.smooth ? CAIRO_FILTER_GOOD : CAIRO_FILTER_NEAREST);
        cairo_set_source(cr, pattern.get());
        // cairo_fill takes no opacity, so the fill becomes a clip that is painted through. The
        // restore removes that clip before the next paint.
        if (alpha < 1) {
            cairo_save(cr);
            cairo_clip(cr);
            cairo_paint_with_alpha(cr, alpha);
            cairo_restore(cr);
        } else {
            cairo_fill(cr);
        }
    }
    cairo_new_path(cr);
}

void Renderer::drawGraphics(const DisplayObject& owner, const Graphics& g, const Matrix& m, Target& t,
                            double alpha, const ColorTransform* ct) {
    if (g.empty())
        return;
    RasterCache::Entry* entry = nullptr;
    auto program = programFor(owner, g, &entry);
    if (program->empty())
        return;
    const DeviceRect device = DeviceRect::around(m.transformRect(program->bounds()), 2);
    // Tested before the cache is asked, so shapes outside the clip cost no raster.
    const DeviceRect visible = device.intersect(t.clip);
    if (visible.empty())
        return;
    if (t.maskMode) {
        ++_stats.vectorDraws;
        emitPaints(t.cr, *program, m, 1, nullptr, true);
        return;
    }
    // The raster is drawn at full opacity and faded while copying, so a shape that only fades is
    // not rasterised again. The colour transform is part of the raster, and a change of it is a
    // change of look.
    if (entry && _vectorCaching &&
        _rasters.draw(*entry, m, program->bounds(), ct ? *ct : ColorTransform{}, program->bitmapSignature(),
                      t.cr, t.antialias, alpha,
                      [&](cairo_t* cr, const Matrix& rm) { emitPaints(cr, *program, rm, 1, ct, false); }))
        return;
    ++_stats.vectorDraws;
    if (alpha < 1 && program->paints().size() > 1) {
        // Paints of one shape overlap as one picture, then fade together.
        cairo_save(t.cr);
        cairo_identity_matrix(t.cr);
        // Keeps the temporary group as small as the part that can be seen.
        cairo_rectangle(t.cr, visible.x0, visible.y0, visible.width(), visible.height());
        cairo_clip(t.cr);
        cairo_push_group(t.cr);
        emitPaints(t.cr, *program, m, 1, ct, false);
        cairo_pop_group_to_source(t.cr);
        cairo_identity_matrix(t.cr);
        cairo_paint_with_alpha(t.cr, alpha);
        cairo_restore(t.cr);
    } else {
        // A single paint has nothing to overlap, so its opacity goes straight into its colour.
        emitPaints(t.cr, *program, m, alpha, ct, false);
    }
}

// --- bitmaps and text ---

void Renderer::drawBitmap(const Bitmap& bitmap, const Matrix& m, Target& t, double alpha) {
    const BitmapData& data = *bitmap.bitmapData();
    cairo_surface_t* surface = surfaceFor(data);
    if (!surface)
        return;
    if (DeviceRect::around(m.transformRect(data.rect()), 1).intersect(t.clip).empty())
        return;
    // A bitmap masks with its whole rectangle; transparent pixels in it make no holes.
    if (t.maskMode) {
        setMatrix(t.cr, m);
        cairo_rectangle(t.cr, 0, 0, data.width(), data.height());
        cairo_set_source_rgba(t.cr, 0, 0, 0, 1);
        cairo_fill(t.cr);
        return;
    }
    const cairo_filter_t filter =
        bitmap.smoothing() || t.smoothBitmaps ? CAIRO_FILTER_GOOD : CAIRO_FILTER_NEAREST;
    auto paint = [&](cairo_t* cr, const Matrix& at) {
        setMatrix(cr, at);
        cairo_set_source_surface(cr, surface, 0, 0);
        // The filter belongs to the source pattern, so it has to be set anew after each change of
        // source.
        cairo_pattern_set_filter(cairo_get_source(cr), filter);
    };
    // A scaled or turned bitmap is resampled each time it is drawn (a full-screen backdrop at the
    // screen's scale costs milliseconds); one that stays put is resampled once and copied after.
    if (_vectorCaching && !pixelExact(m) && &data != _drawTarget)
        if (RasterCache::Entry* entry = _rasters.entryFor(bitmap, _frame)) {
            // Another bitmap in the object, even one made where a freed one stood, is new content.
            if (entry->bitmap.lock().get() != &data) {
                entry->bitmap = bitmap.bitmapData();
                ++entry->bitmapChanges;
            }
            // The filter is part of the key so that switching smoothing makes a new raster even
            // though the bitmap is the same.
            const std::uint64_t content = (entry->bitmapChanges * 0x9e3779b97f4a7c15ull) ^ data.revision() ^
                                          (std::uint64_t(filter) << 60);
            if (_rasters.draw(*entry, m, data.rect(), ColorTransform{}, content, t.cr, t.antialias, alpha,
                              [&](cairo_t* cr, const Matrix& at) {
                                  paint(cr, at);
                                  cairo_paint(cr);
                              }))
                return;
        }
    // Reached when the bitmap needs no resampling, is the one being drawn into, or was turned down
    // by the cache.
    paint(t.cr, m);
    if (alpha < 1)
        cairo_paint_with_alpha(t.cr, alpha);
    else
        cairo_paint(t.cr);
}

void Renderer::drawText(const TextField& tf, const Matrix& m, Target& t, double alpha,
                        const ColorTransform* ct) {
    if (tf.text().empty())
        return;
    if (DeviceRect::around(m.transformRect({tf.boxX(), 0, tf.boxWidth(), tf.boxHeight()}), 1)
            .intersect(t.clip)
            .empty())
        return;
    // Text that stays put is drawn once into the raster cache: laying out and drawing glyphs every
    // frame costs more than a copy. Only a fade that scales the text's alpha can be left to the copy.
    const bool fadeScales = !ct || (ct->alphaOffset == 0 && ct->alphaMultiplier <= 1);
    // The cached copy is clamped before it is faded. With an alpha multiplier of 2 and an opacity
    // of 0.5 the copy would show 0.5, while drawing directly gives 0.5 * 2 = 1, so such text is
    // not cached.
    if (_vectorCaching && !t.maskMode && fadeScales)
        if (RasterCache::Entry* entry = _rasters.entryFor(tf, _frame)) {
            const Rgba c = colorOf(tf.defaultTextFormat().color, 1, ct);
            if (_rasters.draw(*entry, m, {tf.boxX(), 0, tf.boxWidth(), tf.boxHeight()},
                              ct ? *ct : ColorTransform{}, _text->drawSignature(tf), t.cr, t.antialias, alpha,
                              [&](cairo_t* cr, const Matrix& at) {
                                  setMatrix(cr, at);
                                  _text->draw(cr, tf, c.r, c.g, c.b, c.a);
                              }))
                return;
        }
    setMatrix(t.cr, m);
    // Drawn directly, the text takes its opacity in the colour, before the transform's multiplier
    // and offset.
    Rgba c = t.maskMode ? Rgba{0, 0, 0, 1} : colorOf(tf.defaultTextFormat().color, alpha, ct);
    _text->draw(t.cr, tf, c.r, c.g, c.b, c.a);
}

// --- layers ---

void Renderer::addDeviceBounds(const DisplayObject& obj, const Matrix& m, BoundsAccumulator& acc) {
    // The corners are pushed outwards to leave room for antialiasing and line edges, by the same
    // margins that the drawing methods use for skipping.
    auto add = [&acc](const Rectangle& r, double margin) {
        acc.add(r.x - margin, r.y - margin);
        acc.add(r.right() + margin, r.bottom() + margin);
    };
    if (const auto* b = dynamic_cast<const Bitmap*>(&obj)) {
        if (b->bitmapData() && !b->bitmapData()->disposed())
            add(m.transformRect(b->bitmapData()->rect()), 1);
    } else if (const auto* tf = dynamic_cast<const TextField*>(&obj)) {
        add(m.transformRect({tf->boxX(), 0, tf->boxWidth(), tf->boxHeight()}), 1);
    } else if (const Graphics* g = graphicsOf(obj); g && !g->empty()) {
        RasterCache::Entry* entry = nullptr;
        auto program = programFor(obj, *g, &entry);
        if (!program->empty())
            add(m.transformRect(program->bounds()), 2);
    }
    // Not an alternative to the branches above: a sprite can have both graphics of its own and
    // children.
    if (const auto* c = dynamic_cast<const DisplayObjectContainer*>(&obj)) {
        for (const auto& child : c->children()) {
            if (!child->visible() || child->isMask())
                continue;
            Matrix cm = Matrix::multiply(m, child->matrix());
            if (!usable(cm))
                continue;
            // Each child is measured separately so that its filters widen only its own box: 10 to
            // 50 with a spread of 6 becomes 4 to 56. Its mask is not considered, so the box may be
            // larger than what shows.
            BoundsAccumulator inner;
            addDeviceBounds(*child, cm, inner);
            if (!inner.any)
                continue;
            int sx = 0, sy = 0;
            for (const auto& f : child->filters()) {
                auto s = PixelFilters::spread(*f);
                sx += s.x;
                sy += s.y;
            }
            acc.add(inner.minX - sx, inner.minY - sy);
            acc.add(inner.maxX + sx, inner.maxY + sy);
        }
    }
}

// Walks the whole subtree whenever a filtered object is drawn, hidden children included, which is
// the price for noticing a change at any depth before a kept layer is used again.
std::uint64_t Renderer::layerSignature(const DisplayObject& obj) {
    std::uint64_t h = obj.revision();
    for (const auto& f : obj.filters())
        mixFilter(h, *f);
    if (const auto* b = dynamic_cast<const Bitmap*>(&obj)) {
        if (const auto& data = b->bitmapData()) {
            mix(h, reinterpret_cast<std::uintptr_t>(data.get()));
            // Doubling leaves the lowest bit free for the disposed flag: revision 5 gives 10 while
            // the bitmap is alive and 11 once it is disposed.
            mix(h, data->revision() * 2 + (data->disposed() ? 1 : 0));
        }
    } else if (const Graphics* g = graphicsOf(obj); g && !g->empty()) {
        RasterCache::Entry* entry = nullptr;
        // The program's signature brings in the bitmaps used as fills.
        mix(h, programFor(obj, *g, &entry)->bitmapSignature());
    }
    if (const auto& mask = obj.mask()) {
        mix(h, reinterpret_cast<std::uintptr_t>(mask.get()));
        mix(h, mask->revision());
    }
    if (const auto* c = dynamic_cast<const DisplayObjectContainer*>(&obj))
        for (const auto& child : c->children())
            mix(h, layerSignature(*child));
    return h;
}

SurfacePtr Renderer::maskCoverage(const DisplayObject& mask, const Matrix& maskDevice, const DeviceRect& rect,
                                  Target& t) {
    // An alpha-only surface with the size and origin of the layer, so that the two match pixel for
    // pixel in compose().
    SurfacePtr surface(cairo_image_surface_create(CAIRO_FORMAT_A8, rect.width(), rect.height()));
    ContextPtr cr(cairo_create(surface.get()));
    cairo_set_antialias(cr.get(), t.antialias);
    // The `true` switches on mask mode, in which everything is painted as opaque black.
    Target mt{cr.get(), {0, 0, rect.width(), rect.height()}, t.antialias, true, false};
    Matrix lm = maskDevice;
    lm.tx -= rect.x0;
    lm.ty -= rect.y0;
    drawContent(mask, lm, mt, 1, nullptr);
    drawChildren(mask, lm, mt);
    cr.reset();
    cairo_surface_flush(surface.get());
    return surface;
}

void Renderer::drawLayer(const DisplayObject& obj, const Matrix& m, Target& t, const Effects& e) {
    static const std::vector<std::shared_ptr<BitmapFilter>> NO_FILTERS;
    // Binding to the static empty list avoids copying the filters and gives the reference
    // something that outlives the call.
    const auto& filters = e.filters ? *e.filters : NO_FILTERS;
    int sx = 0, sy = 0;
    for (const auto& f : filters) {
        auto s = PixelFilters::spread(*f);
        sx += s.x;
        sy += s.y;
    }
    BoundsAccumulator acc;
    addDeviceBounds(obj, m, acc);
    if (!acc.any)
        return;
    // The clip is widened as well, because content just outside it can blur into view. With a clip
    // from 0 to 800 and a spread of 6, the layer may reach from -6 to 806.
    const DeviceRect rect =
        DeviceRect::around(acc.rect(), 1).expanded(sx, sy).intersect(t.clip.expanded(sx, sy));
    if (rect.empty())
        return;

    // The opacity is not part of the look, since it is applied only when the layer is composed.
    LayerCompositor::Look look{0, m, rect, e.colorTransform ? *e.colorTransform : ColorTransform{},
                               t.antialias};
    LayerCompositor::Entry* kept = nullptr;
    cairo_surface_t* layer = nullptr;
    // The ownership test must come first, as `kept` is used below without a check for null.
    if (!filters.empty() && !obj.weak_from_this().expired()) {
        // Filtering is the dear part, so a filtered layer is kept while nothing it shows changes.
        look.signature = layerSignature(obj);
        kept = _layers.entryFor(obj, _frame);
        layer = _layers.reuse(*kept, look);
    }
    SurfacePtr owned; // the layer when it is not kept
    if (!layer) {
        owned.reset(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, rect.width(), rect.height()));
        if (cairo_surface_status(owned.get()) != CAIRO_STATUS_SUCCESS)
            return;
        {
            ContextPtr lcr(cairo_create(owned.get()));
            cairo_set_antialias(lcr.get(), t.antialias);
            Target lt{lcr.get(), {0, 0, rect.width(), rect.height()}, t.antialias, false, t.smoothBitmaps};
            Matrix lm = m;
            // Shifts the drawing so that the corner of `rect` lands on the layer's pixel 0,0.
            lm.tx -= rect.x0;
            lm.ty -= rect.y0;
            // Only the bare picture goes into the layer; finish() adds the colour transform and
            // filters, compose() the opacity and mask. Applying any of them here would double it.
            drawContent(obj, lm, lt, 1, nullptr);
            drawChildren(obj, lm, lt);
        }
        // With an entry, `owned` is empty after this call and the entry owns the surface, so only
        // the returned pointer may be used. The layer's context has already been closed by the
        // block above.
        layer = _layers.finish(owned, look, e.colorTransform, filters, kept);
    }

    if (!e.mask) {
        LayerCompositor::compose(t.cr, layer, rect, e.alpha, nullptr);
        return;
    }
    Matrix mm = maskMatrix(obj, m, *e.mask);
    // A mask collapsed to a line covers nothing, so the layer is left undrawn.
    if (usable(mm)) {
        // The coverage is drawn again each time, even when the layer itself was reused.
        SurfacePtr coverage = maskCoverage(*e.mask, mm, rect, t);
        LayerCompositor::compose(t.cr, layer, rect, e.alpha, coverage.get());
    }
}

} // namespace platform
