/*
 * Measures and draws for the litehtml engine, with Pango for text and cairo for shapes. The engine
 * gets a handle from `create_font`, lays the page out with `text_width`, then paints through the
 * draw methods, passing a cairo context as `hdc`. One Pango layout serves all text, so what
 * `layoutFor` returns holds only until its next call. Clips are stacked by `set_clip` and applied
 * afresh inside each draw method's save and restore. The client size should be set before layout,
 * because the engine reads it from here.
 */
#include "platform/device/PageContainer.h"

#include "platform/core/Log.h"
#include "platform/render/TextEngine.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace platform {

namespace {

// The usual look of a page: block elements, headings, paragraphs, lists and links. Pages add their
// own style on top.
constexpr const char* DEFAULT_STYLE = R"(
html { display: block; position: relative; }
head, meta, title, link, style, script { display: none; }
body { display: block; margin: 8px; }
div, p, h1, h2, h3, h4, h5, h6, ul, ol, dl, dd, dt, blockquote, address, section, article, header,
footer, nav, main, aside, center, pre { display: block; }
p { margin-top: 1em; margin-bottom: 1em; }
h1 { font-size: 2em; font-weight: bold; margin-top: 0.67em; margin-bottom: 0.67em; }
h2 { font-size: 1.5em; font-weight: bold; margin-top: 0.83em; margin-bottom: 0.83em; }
h3 { font-size: 1.17em; font-weight: bold; margin-top: 1em; margin-bottom: 1em; }
h4 { font-weight: bold; margin-top: 1.33em; margin-bottom: 1.33em; }
h5 { font-size: 0.83em; font-weight: bold; margin-top: 1.67em; margin-bottom: 1.67em; }
h6 { font-size: 0.67em; font-weight: bold; margin-top: 2.33em; margin-bottom: 2.33em; }
b, strong { display: inline; font-weight: bold; }
i, em, cite { display: inline; font-style: italic; }
u, ins { text-decoration: underline; }
s, strike, del { text-decoration: line-through; }
span, a, small, big, code, tt, sub, sup, label, abbr { display: inline; }
center { text-align: center; }
br { display: inline-block; }
img { display: inline-block; }
hr { display: block; margin-top: 0.5em; margin-bottom: 0.5em; border-style: inset; border-width: 1px; }
a:link, a[href] { color: #0645ad; text-decoration: underline; cursor: pointer; }
ul, menu, dir { margin-top: 1em; margin-bottom: 1em; padding-left: 40px; list-style-type: disc; }
ol { margin-top: 1em; margin-bottom: 1em; padding-left: 40px; list-style-type: decimal; }
ul ul, ol ul { list-style-type: circle; margin-top: 0; margin-bottom: 0; }
li { display: list-item; }
dd { margin-left: 40px; }
blockquote { margin: 1em 40px; }
pre, code, tt { font-family: monospace; }
pre { white-space: pre; margin-top: 1em; margin-bottom: 1em; }
table { display: table; border-collapse: separate; border-spacing: 2px; }
thead { display: table-header-group; }
tbody { display: table-row-group; }
tfoot { display: table-footer-group; }
tr { display: table-row; }
td, th { display: table-cell; padding: 1px; }
th { font-weight: bold; }
caption { display: table-caption; text-align: center; }
)";

// Rounds up to whole pixels so that a box is not narrower than its text: with 1024 units to the
// pixel, 10300 units are 10.06 pixels and give 11.
int fromPango(int units) {
    return int(std::ceil(double(units) / PANGO_SCALE));
}

// Channels run from 0 to 255 in the engine and from 0 to 1 in cairo.
void setSource(cairo_t* cr, const litehtml::web_color& c) {
    cairo_set_source_rgba(cr, c.red / 255.0, c.green / 255.0, c.blue / 255.0, c.alpha / 255.0);
}

// A rectangle with rounded corners (radii clamped so that they fit).
void roundedRect(cairo_t* cr, const litehtml::position& p, const litehtml::border_radiuses& r) {
    // Half the shorter side is the largest radius, so neighbouring arcs cannot overlap: a box of
    // 100 by 20 with a radius of 30 is drawn with 10. The horizontal radius of each corner serves
    // for both directions.
    const double half = std::min(p.width, p.height) / 2.0;
    auto clampR = [&](int v) { return std::clamp(double(v), 0.0, half); };
    const double tl = clampR(r.top_left_x), tr = clampR(r.top_right_x), br = clampR(r.bottom_right_x),
                 bl = clampR(r.bottom_left_x);
    if (tl == 0 && tr == 0 && br == 0 && bl == 0) {
        cairo_rectangle(cr, p.x, p.y, p.width, p.height);
        return;
    }
    const double x0 = p.x, y0 = p.y, x1 = p.x + p.width, y1 = p.y + p.height;
    // Without a new sub-path cairo would draw a line from its current point to the first arc. The
    // arcs then run clockwise from the top right corner, and cairo joins each to the next with a
    // straight line, which makes the sides.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x1 - tr, y0 + tr, tr, -M_PI / 2, 0);
    cairo_arc(cr, x1 - br, y1 - br, br, 0, M_PI / 2);
    cairo_arc(cr, x0 + bl, y1 - bl, bl, M_PI / 2, M_PI);
    cairo_arc(cr, x0 + tl, y0 + tl, tl, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

// The styles `none` and `hidden` come first in the engine's enumeration, so anything greater is a
// visible style.
bool drawn(const litehtml::border& b) {
    return b.width > 0 && b.style > litehtml::border_style_hidden && b.color.alpha > 0;
}

} // namespace

// Each Font owns its Pango description, so dropping the entry from `_fonts` frees it.
PageContainer::Font::~Font() {
    if (description)
        pango_font_description_free(description);
}

PageContainer::PageContainer()
    : _fontMap(pango_cairo_font_map_new()), _context(pango_font_map_create_context(_fontMap)),
      _layout(nullptr) {
    // The same unhinted, unrounded text as the game's own, so a page measures alike at every scale.
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    pango_cairo_context_set_font_options(_context, options);
    cairo_font_options_destroy(options);
    // Glyphs may sit at fractions of a pixel, so advances are not rounded one by one.
    pango_context_set_round_glyph_positions(_context, FALSE);
    // Made last, so that the layout starts from a context whose options are already set.
    _layout = pango_layout_new(_context);
}

PageContainer::~PageContainer() {
    _fonts.clear();
    // These give back the references taken in the constructor, in the reverse order of creation.
    g_object_unref(_layout);
    g_object_unref(_context);
    g_object_unref(_fontMap);
}

const char* PageContainer::defaultStyle() {
    return DEFAULT_STYLE;
}

void PageContainer::setClientSize(int width, int height) {
    // A negative size becomes 0, so the engine is not given a negative viewport.
    _clientWidth = std::max(width, 0);
    _clientHeight = std::max(height, 0);
}

// A handle is the address of a Font as a number. It is compared with the fonts still held and not
// followed, so zero or an unknown handle gives null.
PageContainer::Font* PageContainer::fontOf(litehtml::uint_ptr handle) const {
    for (const auto& f : _fonts)
        if (reinterpret_cast<litehtml::uint_ptr>(f.get()) == handle)
            return f.get();
    return nullptr;
}

litehtml::uint_ptr PageContainer::create_font(const litehtml::tchar_t* faceName, int size, int weight,
                                              litehtml::font_style italic, unsigned int decoration,
                                              litehtml::font_metrics* fm) {
    // The first family named stands for the whole list; the bundled fonts cover every name.
    std::string family = faceName ? faceName : "";
    // For a list such as "'Open Sans', Arial" this keeps the part before the comma, and the next
    // two lines strip blanks and quotes to leave Open Sans. Without a comma the whole text is
    // kept.
    family = family.substr(0, family.find(','));
    family.erase(0, family.find_first_not_of(" \t\"'"));
    // If nothing is left, the search gives `npos`, which wraps to 0 when 1 is added, so the erase
    // works on an empty string.
    family.erase(family.find_last_not_of(" \t\"'") + 1);
    auto font = std::make_unique<Font>();
    font->description = pango_font_description_new();
    pango_font_description_set_family(font->description, TextEngine::familyFor(family));
    // An absolute size is in pixels, not points, so no screen resolution enters into it: 16
    // becomes 16 * 1024 units. The clamp keeps zero and huge sizes from the page's style away from
    // Pango.
    pango_font_description_set_absolute_size(font->description,
                                             double(std::clamp(size, 1, 1000)) * PANGO_SCALE);
    pango_font_description_set_weight(font->description, PangoWeight(std::clamp(weight, 100, 1000)));
    pango_font_description_set_style(
        font->description, italic == litehtml::fontStyleItalic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
    font->underline = decoration & litehtml::font_decoration_underline;
    font->strikeout = decoration & litehtml::font_decoration_linethrough;
    PangoFontMetrics* metrics = pango_context_get_metrics(_context, font->description, nullptr);
    // Ascent and descent are rounded up separately and the height is their sum, so the baseline
    // falls on a whole pixel: 14.2 and 3.6 give 15 + 4 = 19, where rounding the total would give
    // 18.
    font->ascent = fromPango(pango_font_metrics_get_ascent(metrics));
    font->descent = fromPango(pango_font_metrics_get_descent(metrics));
    pango_font_metrics_unref(metrics);
    if (fm) {
        fm->ascent = font->ascent;
        fm->descent = font->descent;
        fm->height = font->ascent + font->descent;
        // Pango's metrics have no x-height, so the ink of a real "x" is measured.
        PangoLayout* x = layoutFor(*font, "x");
        PangoRectangle ink;
        pango_layout_get_pixel_extents(x, &ink, nullptr);
        fm->x_height = ink.height;
        // Asks the engine to draw spaces too where they matter, as an underline would otherwise
        // break between words.
        fm->draw_spaces = italic == litehtml::fontStyleItalic || decoration != 0;
    }
    // The vector holds pointers, so a Font keeps its address when the vector grows, and the handle
    // returned below stays good until `delete_font`.
    _fonts.push_back(std::move(font));
    return reinterpret_cast<litehtml::uint_ptr>(_fonts.back().get());
}

void PageContainer::delete_font(litehtml::uint_ptr hFont) {
    // The font's cached widths go with it; an unknown handle removes nothing.
    std::erase_if(_fonts,
                  [&](const auto& f) { return reinterpret_cast<litehtml::uint_ptr>(f.get()) == hFont; });
}

PangoLayout* PageContainer::layoutFor(const Font& font, const char* text) {
    // Clears the underline or strikeout of an earlier text, which would otherwise carry over to
    // this one.
    pango_layout_set_attributes(_layout, nullptr);
    pango_layout_set_font_description(_layout, font.description);
    pango_layout_set_text(_layout, text, -1);
    return _layout;
}

int PageContainer::text_width(const litehtml::tchar_t* text, litehtml::uint_ptr hFont) {
    Font* font = fontOf(hFont);
    if (!font || !text)
        return 0;
    // The engine asks for the same words again at each layout, so a width is shaped once per font
    // and then looked up.
    if (auto it = font->widths.find(text); it != font->widths.end())
        return it->second;
    PangoRectangle logical;
    // The logical extents include spaces, which have no ink and would otherwise measure as
    // nothing.
    pango_layout_get_extents(layoutFor(*font, text), nullptr, &logical);
    const int width = fromPango(logical.width);
    // A full cache is emptied whole before the new entry goes in, so it never holds more than the
    // limit; the cost is only measuring again.
    if (font->widths.size() >= MAX_WIDTHS)
        font->widths.clear();
    font->widths.emplace(text, width);
    return width;
}

void PageContainer::applyClips(cairo_t* cr) const {
    // Each `cairo_clip` narrows the region already set, so nested clips intersect: 0 to 100 and 50
    // to 200 leave 50 to 100. Clips cannot be widened again except by a restore, so callers save
    // the context first.
    for (const auto& c : _clips) {
        cairo_rectangle(cr, c.x, c.y, c.width, c.height);
        cairo_clip(cr);
    }
}

void PageContainer::draw_text(litehtml::uint_ptr hdc, const litehtml::tchar_t* text, litehtml::uint_ptr hFont,
                              litehtml::web_color color, const litehtml::position& pos) {
    auto* cr = reinterpret_cast<cairo_t*>(hdc);
    Font* font = fontOf(hFont);
    if (!cr || !font || !text)
        return;
    // This must come before the attributes are set, because `layoutFor` clears them.
    PangoLayout* layout = layoutFor(*font, text);
    if (font->underline || font->strikeout) {
        PangoAttrList* attrs = pango_attr_list_new();
        if (font->underline)
            pango_attr_list_insert(attrs, pango_attr_underline_new(PANGO_UNDERLINE_SINGLE));
        if (font->strikeout)
            pango_attr_list_insert(attrs, pango_attr_strikethrough_new(TRUE));
        pango_layout_set_attributes(layout, attrs);
        // The layout holds its own reference to the list, so only the local one is dropped.
        pango_attr_list_unref(attrs);
    }
    cairo_save(cr);
    applyClips(cr);
    setSource(cr, color);
    // The engine places the text's box; its baseline lies the font's descent above the box's foot.
    const double baseline = pos.bottom() - font->descent;
    // Cairo's point is the top of the layout, so Pango's own distance from top to baseline is
    // taken off. With the box's foot at 120, a descent of 4 and a layout baseline of 14.5, the
    // text starts at 116 - 14.5 = 101.5.
    cairo_move_to(cr, pos.left(), baseline - double(pango_layout_get_baseline(layout)) / PANGO_SCALE);
    pango_cairo_show_layout(cr, layout);
    cairo_restore(cr);
    pango_layout_set_attributes(layout, nullptr);
}

int PageContainer::pt_to_px(int pt) const {
    // Converting `pt` to double first keeps the division from dropping its fraction; the result
    // goes to the nearest pixel.
    return int(std::lround(double(pt) * PIXELS_PER_INCH / POINTS_PER_INCH));
}

const litehtml::tchar_t* PageContainer::get_default_font_name() const {
    return TextEngine::SANS;
}

void PageContainer::draw_list_marker(litehtml::uint_ptr hdc, const litehtml::list_marker& marker) {
    auto* cr = reinterpret_cast<cairo_t*>(hdc);
    if (!cr)
        return;
    // A marker given as an image is reported once and not drawn, nor is a plain marker put in its
    // place.
    if (!marker.image.empty()) {
        load_image(marker.image.c_str(), marker.baseurl, false);
        return;
    }
    const auto& p = marker.pos;
    cairo_save(cr);
    applyClips(cr);
    setSource(cr, marker.color);
    switch (marker.marker_type) {
    case litehtml::list_style_type_circle:
        cairo_set_line_width(cr, 1);
        // A stroke lies half on each side of its path, so the radius is half a pixel less than the
        // box allows: a width of 8 gives 3.5, and the line's outer edge is at 4. The lower limit
        // keeps a tiny marker visible.
        cairo_arc(cr, p.x + p.width / 2.0, p.y + p.height / 2.0, std::max(p.width / 2.0 - 0.5, 0.5), 0,
                  2 * M_PI);
        cairo_stroke(cr);
        break;
    case litehtml::list_style_type_disc:
        cairo_arc(cr, p.x + p.width / 2.0, p.y + p.height / 2.0, p.width / 2.0, 0, 2 * M_PI);
        cairo_fill(cr);
        break;
    case litehtml::list_style_type_square:
        cairo_rectangle(cr, p.x, p.y, p.width, p.height);
        cairo_fill(cr);
        break;
    default:
        // Numbered markers are drawn by the engine as text.
        break;
    }
    cairo_restore(cr);
}

// Nothing is loaded. Backgrounds and list markers come here as well, so they share one flag and
// only the first image of all is logged, however often the page is redrawn.
void PageContainer::load_image(const litehtml::tchar_t* src, const litehtml::tchar_t*, bool) {
    if (_warnedImage)
        return;
    _warnedImage = true;
    Log::write(std::string("WebView: images are not shown (first: '") + (src ? src : "") + "')");
}

void PageContainer::get_image_size(const litehtml::tchar_t*, const litehtml::tchar_t*, litehtml::size& sz) {
    // With no natural size, an image that is not shown takes up no room of its own.
    sz.width = 0;
    sz.height = 0;
}

void PageContainer::draw_background(litehtml::uint_ptr hdc, const litehtml::background_paint& bg) {
    auto* cr = reinterpret_cast<cairo_t*>(hdc);
    if (!cr)
        return;
    // Reported before the colour is tested, so an image on a transparent background is logged too.
    if (!bg.image.empty())
        load_image(bg.image.c_str(), bg.baseurl.c_str(), false);
    if (bg.color.alpha == 0)
        return;
    cairo_save(cr);
    applyClips(cr);
    // The clip box limits where colour may fall, while the shape comes from the border box, so the
    // corners stay rounded about the whole element. Clipping also uses up this path, leaving the
    // next one to start empty.
    cairo_rectangle(cr, bg.clip_box.x, bg.clip_box.y, bg.clip_box.width, bg.clip_box.height);
    cairo_clip(cr);
    roundedRect(cr, bg.border_box, bg.border_radius);
    setSource(cr, bg.color);
    cairo_fill(cr);
    cairo_restore(cr);
}

void PageContainer::draw_borders(litehtml::uint_ptr hdc, const litehtml::borders& borders,
                                 const litehtml::position& draw_pos, bool) {
    auto* cr = reinterpret_cast<cairo_t*>(hdc);
    if (!cr)
        return;
    const auto& p = draw_pos;
    cairo_save(cr);
    applyClips(cr);
    // Each visible side is a filled rectangle of its own colour, whatever its line style.
    auto side = [&](const litehtml::border& b, double x, double y, double w, double h) {
        if (!drawn(b))
            return;
        setSource(cr, b.color);
        cairo_rectangle(cr, x, y, w, h);
        cairo_fill(cr);
    };
    // Left and right are painted after top and bottom, so they cover the corners where colours
    // differ. The far sides start one border width inside the box: for x 10, width 100 and a right
    // border of 3, at 110 - 3 = 107.
    side(borders.top, p.x, p.y, p.width, borders.top.width);
    side(borders.bottom, p.x, p.bottom() - borders.bottom.width, p.width, borders.bottom.width);
    side(borders.left, p.x, p.y, borders.left.width, p.height);
    side(borders.right, p.right() - borders.right.width, p.y, borders.right.width, p.height);
    cairo_restore(cr);
}

void PageContainer::set_caption(const litehtml::tchar_t* caption) {
    _caption = caption ? caption : "";
}

void PageContainer::on_anchor_click(const litehtml::tchar_t* url, const litehtml::element::ptr&) {
    // Without a listener a click does nothing; a null address is passed on as empty text.
    if (_onLink)
        _onLink(url ? url : "");
}

void PageContainer::transform_text(litehtml::tstring& text, litehtml::text_transform tt) {
    // GLib's case functions need valid UTF-8, so other text is left as it was.
    if (text.empty() || !g_utf8_validate(text.data(), gssize(text.size()), nullptr))
        return;
    // Changes the first `length` bytes and keeps the rest. The result may differ in byte length,
    // so a new string is built rather than written in place; GLib allocated `changed`, so `g_free`
    // releases it.
    auto apply = [&](gchar* (*change)(const gchar*, gssize), std::size_t length) {
        gchar* changed = change(text.data(), gssize(length));
        text = std::string(changed) + text.substr(length);
        g_free(changed);
    };
    switch (tt) {
    case litehtml::text_transform_uppercase:
        apply(&g_utf8_strup, text.size());
        break;
    case litehtml::text_transform_lowercase:
        apply(&g_utf8_strdown, text.size());
        break;
    case litehtml::text_transform_capitalize:
        // The length is that of the first character in bytes, not 1: in "été" it is 2, so "é"
        // becomes "É" and "té" follows unchanged.
        apply(&g_utf8_strup, std::size_t(g_utf8_next_char(text.data()) - text.data()));
        break;
    default:
        break;
    }
}

void PageContainer::import_css(litehtml::tstring& text, const litehtml::tstring& url, litehtml::tstring&) {
    // Leaves the engine an empty sheet to parse, also after the one warning has been logged.
    text.clear();
    if (_warnedStyle)
        return;
    _warnedStyle = true;
    Log::write("WebView: outside style sheets are not loaded (first: '" + url + "')");
}

void PageContainer::set_clip(const litehtml::position& pos, const litehtml::border_radiuses&, bool valid_x,
                             bool valid_y) {
    // An axis the clip does not hold is left open.
    constexpr int OPEN = std::numeric_limits<int>::max() / 4;
    litehtml::position clip = pos;
    if (!valid_x) {
        // The span runs from -OPEN to +OPEN. As OPEN is a quarter of the largest int, neither the
        // doubled width nor the sum of start and width overflows.
        clip.x = -OPEN;
        clip.width = 2 * OPEN;
    }
    if (!valid_y) {
        clip.y = -OPEN;
        clip.height = 2 * OPEN;
    }
    // Clips are kept as plain rectangles, without the corner radii, and take effect when a draw
    // method calls `applyClips`.
    _clips.push_back(clip);
}

void PageContainer::del_clip() {
    // Removes the newest clip, so calls must pair with `set_clip` in nested order; one call too
    // many is ignored.
    if (!_clips.empty())
        _clips.pop_back();
}

void PageContainer::get_client_rect(litehtml::position& client) const {
    client = litehtml::position(0, 0, _clientWidth, _clientHeight);
}

void PageContainer::get_media_features(litehtml::media_features& media) const {
    media.type = litehtml::media_type_screen;
    // The device size is given as the client size, so a page's media queries on either follow the
    // view and not the screen.
    media.width = _clientWidth;
    media.height = _clientHeight;
    media.device_width = _clientWidth;
    media.device_height = _clientHeight;
    media.color = 8;
    media.monochrome = 0;
    media.color_index = 256;
    media.resolution = PIXELS_PER_INCH;
}

void PageContainer::get_language(litehtml::tstring& language, litehtml::tstring& culture) const {
    // Rules that depend on language see English, whatever the device is set to.
    language = "en";
    culture.clear();
}

} // namespace platform
