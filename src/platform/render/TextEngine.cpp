/*
 * Turns a TextField into a cached Pango layout and answers size, character position and drawing
 * requests from it. measure, charBoundaries and draw all go through layoutFor, which looks the
 * field up by a text key and builds a layout only when none matches. origin then places that
 * layout inside the field's box, for drawing and for character boxes alike, so the two agree.
 * Colour and box position stay out of the cached layout and are applied at draw time.
 */
#include "platform/render/TextEngine.h"

#include "platform/core/Log.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>

namespace platform {

namespace {

std::string lower(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return out;
}

void appendNumber(std::string& key, double v) {
    // The shortest form of a double takes at most 24 characters, so 32 are enough and the result
    // needs no error check.
    std::array<char, 32> buf{};
    auto res = std::to_chars(buf.data(), buf.data() + buf.size(), v);
    key.append(buf.data(), res.ptr);
    key.push_back('|');
}

double fromPango(int units) {
    return double(units) / PANGO_SCALE;
}

// Pango counts in 1/1024 pixel, so 1.5 becomes 1536. The clamp keeps the product near 1.02e9,
// inside an int. Callers must not pass NaN, which a clamp lets through.
int toPango(double px) {
    return int(std::clamp(px, -1e6, 1e6) * PANGO_SCALE);
}

} // namespace

TextEngine::Layout::Layout(Layout&& o) noexcept
    : layout(o.layout), width(o.width), height(o.height), wrapped(o.wrapped) {
    // The reference passes to the new object without being counted again, so the source must
    // forget it or its destructor would release it a second time.
    o.layout = nullptr;
}

TextEngine::Layout::~Layout() {
    if (layout)
        g_object_unref(layout);
}

// The context is created from the font map, so _fontMap must stay declared before _context.
TextEngine::TextEngine()
    : _fontMap(pango_cairo_font_map_new()), _context(pango_font_map_create_context(_fontMap)) {
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    pango_cairo_context_set_font_options(_context, options);
    // Pango keeps its own copy of the options, so they can be freed at once.
    cairo_font_options_destroy(options);
    pango_context_set_round_glyph_positions(_context, FALSE);
}

TextEngine::~TextEngine() {
    // Members are destroyed only after this body has run, so without the clear the layouts would
    // be released after the context and font map.
    _layouts.clear();
    g_object_unref(_context);
    g_object_unref(_fontMap);
}

std::shared_ptr<TextEngine> TextEngine::shared() {
    static std::shared_ptr<TextEngine> engine = std::make_shared<TextEngine>();
    return engine;
}

const char* TextEngine::familyFor(std::string_view fontName) {
    std::string name = lower(fontName);
    if (name == "dejavu serif" || name == "_serif" || name == "times" || name == "times new roman" ||
        name == "georgia" || name == "serif")
        return SERIF;
    if (name == "dejavu sans mono" || name == "_typewriter" || name == "courier" || name == "courier new" ||
        name == "monospace")
        return MONO;
    return SANS;
}

// Colour is left out, so recolouring a field reuses its layout.
std::string TextEngine::layoutKey(const TextField& field) {
    const TextFormat& f = field.defaultTextFormat();
    std::string key;
    key.reserve(field.text().size() + 64);
    key.append(familyFor(f.font)).push_back('|');
    appendNumber(key, fontSize(f));
    appendNumber(key, f.leading);
    appendNumber(key, f.letterSpacing);
    // An unwrapped field is keyed with -1, which no wrap width can equal as those are at least 1.
    // Changing the box width of such a field therefore builds nothing new.
    appendNumber(key, field.wordWrap() ? wrapWidth(field) : -1);
    key.push_back(f.bold ? 'b' : '-');
    key.push_back(f.italic ? 'i' : '-');
    key.push_back(char('0' + int(f.align)));
    key.push_back('|');
    key.append(field.text());
    return key;
}

// Extends the layout key with what matters only at draw time: the box and the colour.
std::uint64_t TextEngine::drawSignature(const TextField& field) {
    std::string key = layoutKey(field);
    key.push_back('|');
    appendNumber(key, field.boxX());
    appendNumber(key, field.boxWidth());
    appendNumber(key, field.boxHeight());
    appendNumber(key, field.defaultTextFormat().color);
    return std::hash<std::string>{}(key);
}

double TextEngine::wrapWidth(const TextField& field) {
    // The order of arguments covers NaN too: the comparison fails and max returns its first one,
    // 1.0.
    return std::max(1.0, field.boxWidth() - 2 * TextField::GUTTER);
}

double TextEngine::fontSize(const TextFormat& format) {
    // A size of 0 becomes 1, 5000 becomes 1000, and NaN or infinity becomes 12.
    return std::clamp(std::isfinite(format.size) ? format.size : 12.0, 1.0, 1000.0);
}

// Returns the cached layout for the field, building it on a miss. The reference holds until a
// later miss finds the cache full and clears it, so callers use it at once and don't store it.
const TextEngine::Layout& TextEngine::layoutFor(const TextField& field) {
    const TextFormat& f = field.defaultTextFormat();
    const bool wrap = field.wordWrap();
    const double wrapWidth = TextEngine::wrapWidth(field);
    const char* family = familyFor(f.font);
    const double size = fontSize(f);

    std::string key = layoutKey(field);
    if (auto it = _layouts.find(key); it != _layouts.end())
        return it->second;

    if (_layouts.size() >= MAX_LAYOUTS)
        _layouts.clear();
    ++_layoutsBuilt;
    Layout l;
    l.layout = pango_layout_new(_context);
    l.wrapped = wrap;

    PangoFontDescription* desc = pango_font_description_new();
    pango_font_description_set_family(desc, family);
    pango_font_description_set_absolute_size(desc, size * PANGO_SCALE);
    pango_font_description_set_weight(desc, f.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_font_description_set_style(desc, f.italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
    pango_layout_set_font_description(l.layout, desc);
    pango_font_description_free(desc);

    if (std::isfinite(f.leading) && f.leading != 0)
        pango_layout_set_spacing(l.layout, toPango(f.leading));
    if (std::isfinite(f.letterSpacing) && f.letterSpacing != 0) {
        PangoAttrList* attrs = pango_attr_list_new();
        pango_attr_list_insert(attrs, pango_attr_letter_spacing_new(toPango(f.letterSpacing)));
        pango_layout_set_attributes(l.layout, attrs);
        pango_attr_list_unref(attrs);
    }
    switch (f.align) {
    case TextFormat::Align::Center:
        pango_layout_set_alignment(l.layout, PANGO_ALIGN_CENTER);
        break;
    case TextFormat::Align::Right:
        pango_layout_set_alignment(l.layout, PANGO_ALIGN_RIGHT);
        break;
    case TextFormat::Align::Justify:
        // Falls through to left alignment, which then places the lines that justification doesn't
        // stretch.
        pango_layout_set_justify(l.layout, TRUE);
        [[fallthrough]];
    case TextFormat::Align::Left:
        pango_layout_set_alignment(l.layout, PANGO_ALIGN_LEFT);
        break;
    }
    if (wrap) {
        pango_layout_set_width(l.layout, toPango(wrapWidth));
        // Breaks between words, and inside a word only when it is too long for a line by itself.
        pango_layout_set_wrap(l.layout, PANGO_WRAP_WORD_CHAR);
    }

    const std::string& text = field.text();
    if (g_utf8_validate(text.data(), gssize(text.size()), nullptr)) {
        pango_layout_set_text(l.layout, text.data(), int(text.size()));
    } else {
        Log::write("TextEngine: text that is not valid UTF-8 is shown with its bad bytes replaced");
        gchar* valid = g_utf8_make_valid(text.data(), gssize(text.size()));
        // Replacing bytes changes the length, so Pango is given -1 and reads up to the terminator.
        pango_layout_set_text(l.layout, valid, -1);
        g_free(valid);
    }

    PangoRectangle logical;
    pango_layout_get_extents(l.layout, nullptr, &logical);
    l.height = fromPango(logical.height);
    int widest = 0;
    PangoLayoutIter* iter = pango_layout_get_iter(l.layout);
    // Even an empty text has one line, so the body can run before the first test. Taking the
    // widest line gives the extent of the text itself and not the wrap width.
    do {
        PangoRectangle line;
        pango_layout_iter_get_line_extents(iter, nullptr, &line);
        widest = std::max(widest, line.width);
    } while (pango_layout_iter_next_line(iter));
    pango_layout_iter_free(iter);
    l.width = fromPango(widest);

    // The map takes over the Pango reference through the move constructor. Rehashing doesn't move
    // map elements, so the returned reference survives later insertions.
    return _layouts.emplace(std::move(key), std::move(l)).first->second;
}

Point TextEngine::origin(const TextField& field, const Layout& layout) {
    double x = field.boxX() + TextField::GUTTER;
    if (!layout.wrapped) {
        // Unwrapped lines are aligned among themselves by Pango; the block is aligned in the box here.
        PangoRectangle logical;
        pango_layout_get_extents(layout.layout, nullptr, &logical);
        double inner = field.boxWidth() - 2 * TextField::GUTTER, blockWidth = fromPango(logical.width);
        switch (field.defaultTextFormat().align) {
        case TextFormat::Align::Center:
            // With an inner width of 100 and a block of 40 the shift is 30, or 60 when right
            // aligned. A block wider than the box gives a negative shift and sticks out evenly on
            // both sides.
            x += (inner - blockWidth) / 2;
            break;
        case TextFormat::Align::Right:
            x += inner - blockWidth;
            break;
        default:
            break;
        }
        // Takes out the left offset Pango gave the block, which would otherwise be added to the
        // shift above.
        x -= fromPango(logical.x);
    }
    return {x, TextField::GUTTER};
}

TextMetrics TextEngine::measure(const TextField& field) {
    const Layout& l = layoutFor(field);
    return {l.width, l.height};
}

Rectangle TextEngine::charBoundaries(const TextField& field, std::size_t index) {
    const Layout& l = layoutFor(field);
    // Walks Pango's copy of the text, because replaced bytes can make its offsets differ from
    // those in the field's own string.
    const char* text = pango_layout_get_text(l.layout);
    const char* p = text;
    for (std::size_t i = 0; i < index; ++i) {
        if (*p == '\0')
            return {};
        p = g_utf8_next_char(p);
    }
    if (*p == '\0')
        return {};
    PangoRectangle pos;
    // Pango wants a byte offset: in "añb" the character at index 2 starts at byte 3.
    pango_layout_index_to_pos(l.layout, int(p - text), &pos);
    Point o = origin(field, l);
    double x = fromPango(pos.x), w = fromPango(pos.width);
    // Right-to-left characters come back with a negative width: x = 50 and w = -8 become x = 42
    // and w = 8.
    if (w < 0) {
        x += w;
        w = -w;
    }
    return {o.x + x, o.y + fromPango(pos.y), w, fromPango(pos.height)};
}

void TextEngine::draw(cairo_t* cr, const TextField& field, double r, double g, double b, double a) {
    if (field.text().empty() || a <= 0)
        return;
    const Layout& l = layoutFor(field);
    Point o = origin(field, l);
    cairo_save(cr);
    cairo_rectangle(cr, field.boxX(), 0, field.boxWidth(), field.boxHeight());
    cairo_clip(cr);
    // Must follow the clip, since cairo_clip clears the path and the current point with it.
    cairo_move_to(cr, o.x, o.y);
    cairo_set_source_rgba(cr, r, g, b, a);
    pango_cairo_show_layout(cr, l.layout);
    cairo_restore(cr);
}

} // namespace platform
