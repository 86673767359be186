/*
 * Turns HTML into a litehtml document, lays it out in page pixels and keeps a cairo raster of the
 * visible part. Loading, resizing and rescaling go through layOut, which renders again when the
 * client width differs and then clamps the scroll. Scrolling, and taps that alter the page, just
 * clear _rasterValid; the next paint calls drawRaster before it copies. Pointer positions arrive
 * in stage pixels and are divided by _scale, while _scroll is kept in whole page pixels.
 */
#include "platform/device/PageView.h"

#include "platform/core/Log.h"

#include <gumbo.h>

#include <algorithm>
#include <cmath>
#include <exception>
#include <utility>
#include <vector>

namespace platform {

namespace {

// Parsed text has its entities decoded already, so the characters that could open a tag or an
// entity are encoded again before load wraps the text in new markup.
std::string escaped(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '&':
            out += "&amp;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

// How deeply the page's elements nest, and its text, paragraph by paragraph, for a page too deep to
// lay out as it stands.
struct Outline {
    int depth = 0;
    std::vector<std::string> texts;
};

// Walks the tree with its own stack instead of recursion, so a very deep page cannot use up the
// call stack. The root counts as depth 1; text nodes add no depth.
Outline outlineOf(const std::string& html, bool collectText) {
    Outline outline;
    GumboOutput* output = gumbo_parse_with_options(&kGumboDefaultOptions, html.data(), html.size());
    if (!output)
        return outline;
    std::vector<std::pair<const GumboNode*, int>> stack{{output->root, 1}};
    while (!stack.empty()) {
        auto [node, depth] = stack.back();
        stack.pop_back();
        if (node->type == GUMBO_NODE_TEXT && collectText)
            outline.texts.emplace_back(node->v.text.text);
        if (node->type != GUMBO_NODE_ELEMENT && node->type != GUMBO_NODE_TEMPLATE)
            continue;
        outline.depth = std::max(outline.depth, depth);
        const GumboVector& kids = node->v.element.children;
        // The element itself counts towards the depth, but its content is skipped so that code and
        // style rules do not turn up as page text.
        if (node->v.element.tag == GUMBO_TAG_SCRIPT || node->v.element.tag == GUMBO_TAG_STYLE)
            continue;
        // Pushed last to first, so the first child is popped first and the texts come out in
        // document order.
        for (unsigned i = kids.length; i > 0; --i)
            stack.emplace_back(static_cast<const GumboNode*>(kids.data[i - 1]), depth + 1);
    }
    gumbo_destroy_output(&kGumboDefaultOptions, output);
    return outline;
}

} // namespace

PageView::PageView() {
    _context.load_master_stylesheet(PageContainer::defaultStyle());
    // _onLink is read when a link is tapped, so the handler may be set or replaced after
    // construction.
    _container.setLinkHandler([this](const std::string& url) {
        if (_onLink)
            _onLink(url);
    });
}

// Members are destroyed in reverse order of declaration, so _document goes while the _container
// and _context it was created with still exist.
PageView::~PageView() = default;

// A mere move keeps the raster, because paint places it; a new width or height drops it and lays
// the page out.
void PageView::setViewPort(const Rectangle& rect) {
    const bool resized = rect.width != _viewPort.width || rect.height != _viewPort.height;
    _viewPort = rect;
    if (resized) {
        _raster.reset();
        layOut();
    }
}

// The scale is a divisor throughout, so zero, negative and non-finite values leave the old one in
// place.
void PageView::setContentScale(double scale) {
    if (!std::isfinite(scale) || scale <= 0 || scale == _scale)
        return;
    _scale = scale;
    _raster.reset();
    layOut();
}

void PageView::setLinkHandler(std::function<void(const std::string&)> handler) {
    _onLink = std::move(handler);
}

int PageView::clientWidth() const {
    return std::max(0, int(std::floor(_viewPort.width / _scale)));
}

int PageView::clientHeight() const {
    return std::max(0, int(std::floor(_viewPort.height / _scale)));
}

bool PageView::load(const std::string& html) {
    _document.reset();
    _scroll = 0;
    // No client width is negative, so -1 makes layOut render the new document even at an unchanged
    // width.
    _laidOutWidth = -1;
    _rasterValid = false;
    std::string page = html;
    const Outline outline = outlineOf(html, false);
    if (outline.depth > MAX_DEPTH) {
        Log::write("WebView: the page nests deeper than " + std::to_string(MAX_DEPTH) +
                   " elements; its text is shown plain");
        // Each text node becomes a paragraph of its own: a sentence with one bold word in the
        // middle turns into three.
        page = "<html><body>";
        for (const auto& text : outlineOf(html, true).texts)
            page += "<p>" + escaped(text) + "</p>";
        page += "</body></html>";
    }
    try {
        _document = litehtml::document::createFromUTF8(page.c_str(), &_container, &_context);
    } catch (const std::exception& ex) {
        Log::write(std::string("WebView: the page could not be laid out (") + ex.what() + ")");
        _document.reset();
    }
    if (!_document) {
        Log::write("WebView: the page could not be laid out; it is shown blank");
        return false;
    }
    layOut();
    return true;
}

void PageView::layOut() {
    if (!_document)
        return;
    // Set before media_changed, during which litehtml asks the container for the media features.
    _container.setClientSize(clientWidth(), clientHeight());
    if (clientWidth() != _laidOutWidth) {
        // Stored before the attempt, so a render that throws is not repeated until the width
        // changes or another page is loaded.
        _laidOutWidth = clientWidth();
        try {
            _document->media_changed();
            _document->render(std::max(_laidOutWidth, 1));
        } catch (const std::exception& ex) {
            Log::write(std::string("WebView: the page could not be laid out (") + ex.what() + ")");
        }
    }
    // A shorter page or a taller rectangle can leave the old position past the new end.
    _scroll = std::clamp(_scroll, 0.0, maxScroll());
    _rasterValid = false;
}

double PageView::contentHeight() const {
    return _document ? double(_document->height()) : 0;
}

double PageView::maxScroll() const {
    return std::max(0.0, contentHeight() - double(clientHeight()));
}

void PageView::scrollTo(double y) {
    if (!std::isfinite(y))
        return;
    // Rounding first means a move from 10 to 10.4 ends at 10 again and costs no redraw.
    const double clamped = std::clamp(std::round(y), 0.0, maxScroll());
    if (clamped == _scroll)
        return;
    _scroll = clamped;
    _rasterValid = false;
}

std::optional<Rectangle> PageView::placementOf(const std::string& selector) const {
    if (!_document || !_document->root())
        return std::nullopt;
    auto element = _document->root()->select_one(selector);
    if (!element)
        return std::nullopt;
    const auto p = element->get_placement();
    return Rectangle{double(p.x), double(p.y), double(p.width), double(p.height)};
}

bool PageView::scrollToAnchor(const std::string& id) {
    // The id becomes part of a CSS selector, so characters with a meaning there are refused: "a.b"
    // would ask for id a with class b.
    if (id.empty() || id.find_first_of(" \t\"'#.[]>+~:,()") != std::string::npos)
        return false;
    const auto place = placementOf("#" + id);
    if (!place)
        return false;
    scrollTo(place->y);
    return true;
}

// Gives the position within the visible area; pointer adds _scroll itself to get the place on the
// page.
Point PageView::toPage(double x, double y) const {
    return {(x - _viewPort.x) / _scale, (y - _viewPort.y) / _scale};
}

void PageView::pointer(InputEvent::Kind kind, double x, double y) {
    switch (kind) {
    case InputEvent::Kind::PointerDown:
        _pressed = true;
        _dragging = false;
        _pressAt = {x, y};
        _pressScroll = _scroll;
        break;
    case InputEvent::Kind::PointerMove:
        if (!_pressed)
            break;
        // Once set, _dragging holds until the next press, so a finger that returns to its starting
        // point does not tap.
        if (!_dragging && std::hypot(x - _pressAt.x, y - _pressAt.y) > TAP_SLOP)
            _dragging = true;
        // Measured from the press, not from the last move, so rounding does not add up. At scale
        // 2, moving 100 device pixels up scrolls 50 page pixels down.
        if (_dragging)
            scrollTo(_pressScroll - (y - _pressAt.y) / _scale);
        break;
    case InputEvent::Kind::PointerUp: {
        if (!_pressed)
            break;
        _pressed = false;
        if (_dragging || !_document || !_viewPort.contains(x, y))
            break;
        // A tap: the engine finds the link under it and reports it through the container.
        const Point client = toPage(x, y);
        // The page does not scroll sideways, so x is the same in both systems; only y gets the
        // scroll added.
        const int cx = int(client.x), cy = int(client.y), px = cx, py = int(client.y + _scroll);
        litehtml::position::vector redraw;
        // The order matters: litehtml presses and releases on the element found by the hover, and
        // the leave at the end clears that hover. The |= runs every call even when an earlier one
        // reported a change.
        bool changed = _document->on_mouse_over(px, py, cx, cy, redraw);
        changed |= _document->on_lbutton_down(px, py, cx, cy, redraw);
        changed |= _document->on_lbutton_up(px, py, cx, cy, redraw);
        changed |= _document->on_mouse_leave(redraw);
        if (changed)
            _rasterValid = false;
        break;
    }
    default:
        break;
    }
}

// Positive steps move towards the end of the page: 2 steps add 120 page pixels, within scrollTo's
// limits.
void PageView::wheel(double steps) {
    if (std::isfinite(steps))
        scrollTo(_scroll + steps * WHEEL_STEP);
}

void PageView::drawRaster() {
    // Rounded up so that a fractional side is covered: 100.5 gives 101 pixels.
    const int w = int(std::ceil(_viewPort.width)), h = int(std::ceil(_viewPort.height));
    if (!_raster || cairo_image_surface_get_width(_raster.get()) != w ||
        cairo_image_surface_get_height(_raster.get()) != h)
        _raster.reset(
            cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h)); // opaque paper: copied, not blended
    ContextPtr cr(cairo_create(_raster.get()));
    cairo_set_source_rgb(cr.get(), ((PAPER >> 16) & 0xff) / 255.0, ((PAPER >> 8) & 0xff) / 255.0,
                         (PAPER & 0xff) / 255.0);
    cairo_paint(cr.get());
    if (_document) {
        // From here on coordinates are page pixels, which is why the clip uses the client size and
        // not the raster's.
        cairo_scale(cr.get(), _scale, _scale);
        const litehtml::position clip(0, 0, clientWidth(), clientHeight());
        try {
            _document->draw(reinterpret_cast<litehtml::uint_ptr>(cr.get()), 0, -int(_scroll), &clip);
        } catch (const std::exception& ex) {
            Log::write(std::string("WebView: the page could not be drawn (") + ex.what() + ")");
        }
    }
    cairo_surface_flush(_raster.get());
    // Set even when drawing threw, so a failing page is not tried again at each paint.
    _rasterValid = true;
    ++_draws;
}

void PageView::paint(cairo_t* cr) {
    if (_viewPort.isEmpty() || !std::isfinite(_viewPort.x) || !std::isfinite(_viewPort.y) ||
        _viewPort.width > MAX_SIDE || _viewPort.height > MAX_SIDE)
        return;
    // Nothing is drawn while the rectangle lies off the surface (a page waiting below the screen).
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    // The extents come in the context's own coordinates, the ones _viewPort is compared in.
    cairo_clip_extents(cr, &x0, &y0, &x1, &y1);
    if (!_viewPort.intersects({x0, y0, x1 - x0, y1 - y0}))
        return;
    if (!_rasterValid || !_raster)
        drawRaster();
    // Whole positions avoid resampling the raster between pixels when cr itself is not scaled.
    const double x = std::round(_viewPort.x), y = std::round(_viewPort.y);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface(cr, _raster.get(), x, y);
    cairo_rectangle(cr, x, y, cairo_image_surface_get_width(_raster.get()),
                    cairo_image_surface_get_height(_raster.get()));
    cairo_fill(cr);
}

} // namespace platform
