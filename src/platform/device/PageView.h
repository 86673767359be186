#pragma once

#include "platform/device/PageContainer.h"
#include "platform/display/NativeView.h"
#include "platform/display/Point.h"
#include "platform/render/CairoHandles.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace platform {

// One HTML page shown in a rectangle of the stage: laid out by litehtml through our own container,
// drawn on white, scrolled by a drag or the wheel. A tap on a link reports its address and does
// nothing more. The page is drawn once into a raster of the rectangle's size and copied from it
// until it scrolls, changes or is laid out again.
class PageView final : public NativeView {
public:
    // How far (device pixels) a press may move and still count as a tap.
    static constexpr double TAP_SLOP = 12;
    // How far one notch of the wheel scrolls (the page's pixels).
    static constexpr double WHEEL_STEP = 60;
    // Pages nested deeper than this are shown as plain text: the layout engine recurses per level.
    static constexpr int MAX_DEPTH = 256;
    static constexpr std::uint32_t PAPER = 0xffffff;
    // The largest side of the rectangle that is drawn (device pixels).
    static constexpr double MAX_SIDE = 8192;

    PageView();
    ~PageView() override;

    void setViewPort(const Rectangle& rect);
    Rectangle viewPort() const override { return _viewPort; }
    // Page pixels to device pixels (the device's density).
    void setContentScale(double scale);
    double contentScale() const { return _scale; }

    // Parses and lays out the page. A page that cannot be laid out as it stands shows what it can,
    // with one log line; false when nothing at all could be shown.
    bool load(const std::string& html);
    bool loaded() const { return _document != nullptr; }
    void setLinkHandler(std::function<void(const std::string&)> handler);

    // The page's height and the scroll position, in page pixels.
    double contentHeight() const;
    double scrollY() const { return _scroll; }
    double maxScroll() const;
    void scrollTo(double y);
    // Scrolls an element with this id to the top; false when the page holds none.
    bool scrollToAnchor(const std::string& id);
    // Where the first element that matches a CSS selector lies on the page (page pixels), if any.
    std::optional<Rectangle> placementOf(const std::string& selector) const;
    // How often the raster was drawn from the page (copies of it are not counted).
    std::uint64_t draws() const { return _draws; }

    void pointer(InputEvent::Kind kind, double x, double y) override;
    void wheel(double steps) override;
    void paint(cairo_t* cr) override;

private:
    void layOut();
    void drawRaster();
    // A stage point in the page's coordinates (scrolled) and in its visible area (client).
    Point toPage(double x, double y) const;
    int clientWidth() const;
    int clientHeight() const;

    PageContainer _container;
    litehtml::context _context;
    litehtml::document::ptr _document;
    Rectangle _viewPort;
    double _scale = 1;
    double _scroll = 0;
    int _laidOutWidth = -1;
    SurfacePtr _raster;
    bool _rasterValid = false;
    std::uint64_t _draws = 0;
    std::function<void(const std::string&)> _onLink;
    // The press under way: where it began and the scroll at that time.
    bool _pressed = false;
    bool _dragging = false;
    Point _pressAt;
    double _pressScroll = 0;
};

} // namespace platform
