#pragma once

#include "platform/display/Rectangle.h"
#include "platform/display/TextField.h"

#include <cairo.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

typedef struct _PangoFontMap PangoFontMap;
typedef struct _PangoContext PangoContext;
typedef struct _PangoLayout PangoLayout;

namespace platform {

// Lays out, measures and draws text fields with Pango over the bundled DejaVu fonts. Layout never
// depends on where or how large the text is drawn: sizes are absolute pixels, glyph outlines are not
// hinted and positions are not rounded, so a text measures the same on every run and at every scale.
class TextEngine {
public:
    // Layouts kept for reuse; the cache starts over when it is full.
    static constexpr std::size_t MAX_LAYOUTS = 512;
    static constexpr const char* SANS = "DejaVu Sans";
    static constexpr const char* SERIF = "DejaVu Serif";
    static constexpr const char* MONO = "DejaVu Sans Mono";

    TextEngine();
    ~TextEngine();
    TextEngine(const TextEngine&) = delete;
    TextEngine& operator=(const TextEngine&) = delete;

    // The engine every renderer and the text field measurer share (fonts are a process-wide resource).
    static std::shared_ptr<TextEngine> shared();

    // The bundled family that stands in for a font named by art or code; unknown names get the sans.
    static const char* familyFor(std::string_view fontName);

    TextMetrics measure(const TextField& field);
    // The box of the character at `index` (counted in characters) in the field's local coordinates;
    // empty when out of range.
    Rectangle charBoundaries(const TextField& field, std::size_t index);
    // Draws the field's text clipped to its box, in the context's current coordinates.
    void draw(cairo_t* cr, const TextField& field, double r, double g, double b, double a);

    // A number that changes whenever what `draw` shows of the field changes, colour included.
    std::uint64_t drawSignature(const TextField& field);

    // How many layouts were built (not found in the cache).
    std::uint64_t layoutsBuilt() const { return _layoutsBuilt; }

private:
    struct Layout {
        PangoLayout* layout = nullptr;
        double width = 0;  // the widest line
        double height = 0; // all lines
        bool wrapped = false;
        Layout() = default;
        Layout(Layout&& o) noexcept;
        Layout& operator=(Layout&&) = delete;
        ~Layout();
    };
    const Layout& layoutFor(const TextField& field);
    // What tells one layout from another: the font, the wrap width and the text.
    static std::string layoutKey(const TextField& field);
    static double wrapWidth(const TextField& field);
    static double fontSize(const TextFormat& format);
    // Where the layout's origin goes in the field's local coordinates.
    static Point origin(const TextField& field, const Layout& layout);

    PangoFontMap* _fontMap;
    PangoContext* _context;
    std::unordered_map<std::string, Layout> _layouts;
    std::uint64_t _layoutsBuilt = 0;
};

} // namespace platform
