#pragma once

#include <cairo.h>
#include <litehtml.h>

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

typedef struct _PangoFontMap PangoFontMap;
typedef struct _PangoContext PangoContext;
typedef struct _PangoLayout PangoLayout;
typedef struct _PangoFontDescription PangoFontDescription;

namespace platform {

// What the page layout engine asks of its host: fonts, text, borders, backgrounds and list markers,
// drawn with cairo and Pango over the bundled fonts, in the page's own pixels (the caller scales).
// Images and outside style sheets are left out, each with one log line a page.
class PageContainer final : public litehtml::document_container {
public:
    static constexpr int DEFAULT_FONT_SIZE = 16;
    static constexpr int POINTS_PER_INCH = 72;
    static constexpr int PIXELS_PER_INCH = 96;
    // Widths measured per font before its cache starts over.
    static constexpr std::size_t MAX_WIDTHS = 4096;

    PageContainer();
    // The engine's container base has no virtual destructor; this class is never deleted through it.
    ~PageContainer();
    PageContainer(const PageContainer&) = delete;
    PageContainer& operator=(const PageContainer&) = delete;

    // The style every page starts from (the usual look of headings, paragraphs, lists and links).
    static const char* defaultStyle();

    // The page's visible size, in its own pixels.
    void setClientSize(int width, int height);
    // Called for a tapped link with its address.
    void setLinkHandler(std::function<void(const std::string&)> handler) { _onLink = std::move(handler); }
    const std::string& caption() const { return _caption; }

    litehtml::uint_ptr create_font(const litehtml::tchar_t* faceName, int size, int weight,
                                   litehtml::font_style italic, unsigned int decoration,
                                   litehtml::font_metrics* fm) override;
    void delete_font(litehtml::uint_ptr hFont) override;
    int text_width(const litehtml::tchar_t* text, litehtml::uint_ptr hFont) override;
    void draw_text(litehtml::uint_ptr hdc, const litehtml::tchar_t* text, litehtml::uint_ptr hFont,
                   litehtml::web_color color, const litehtml::position& pos) override;
    int pt_to_px(int pt) const override;
    int get_default_font_size() const override { return DEFAULT_FONT_SIZE; }
    const litehtml::tchar_t* get_default_font_name() const override;
    void draw_list_marker(litehtml::uint_ptr hdc, const litehtml::list_marker& marker) override;
    void load_image(const litehtml::tchar_t* src, const litehtml::tchar_t* baseurl,
                    bool redraw_on_ready) override;
    void get_image_size(const litehtml::tchar_t* src, const litehtml::tchar_t* baseurl,
                        litehtml::size& sz) override;
    void draw_background(litehtml::uint_ptr hdc, const litehtml::background_paint& bg) override;
    void draw_borders(litehtml::uint_ptr hdc, const litehtml::borders& borders,
                      const litehtml::position& draw_pos, bool root) override;
    void set_caption(const litehtml::tchar_t* caption) override;
    void set_base_url(const litehtml::tchar_t* base_url) override {}
    void link(const std::shared_ptr<litehtml::document>& doc, const litehtml::element::ptr& el) override {}
    void on_anchor_click(const litehtml::tchar_t* url, const litehtml::element::ptr& el) override;
    void set_cursor(const litehtml::tchar_t* cursor) override {}
    void transform_text(litehtml::tstring& text, litehtml::text_transform tt) override;
    void import_css(litehtml::tstring& text, const litehtml::tstring& url,
                    litehtml::tstring& baseurl) override;
    void set_clip(const litehtml::position& pos, const litehtml::border_radiuses& bdr_radius, bool valid_x,
                  bool valid_y) override;
    void del_clip() override;
    void get_client_rect(litehtml::position& client) const override;
    std::shared_ptr<litehtml::element>
    create_element(const litehtml::tchar_t* tag_name, const litehtml::string_map& attributes,
                   const std::shared_ptr<litehtml::document>& doc) override {
        return nullptr;
    }
    void get_media_features(litehtml::media_features& media) const override;
    void get_language(litehtml::tstring& language, litehtml::tstring& culture) const override;

private:
    struct Font {
        PangoFontDescription* description = nullptr;
        bool underline = false;
        bool strikeout = false;
        int ascent = 0;
        int descent = 0;
        std::unordered_map<std::string, int> widths;
        ~Font();
    };
    Font* fontOf(litehtml::uint_ptr handle) const;
    PangoLayout* layoutFor(const Font& font, const char* text);
    // Applies the clips the engine has set to a drawing about to be made.
    void applyClips(cairo_t* cr) const;

    PangoFontMap* _fontMap;
    PangoContext* _context;
    PangoLayout* _layout; // reused for every measurement
    std::vector<std::unique_ptr<Font>> _fonts;
    std::vector<litehtml::position> _clips;
    int _clientWidth = 0;
    int _clientHeight = 0;
    std::string _caption;
    std::function<void(const std::string&)> _onLink;
    bool _warnedImage = false;
    bool _warnedStyle = false;
};

} // namespace platform
