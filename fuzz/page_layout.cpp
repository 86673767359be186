// Feeds arbitrary text to the web view's page as HTML: it is parsed, laid out at two widths, drawn,
// tapped and scrolled. Whatever the text holds, this must end without a crash, leak or undefined
// behaviour, and the scroll must stay within the page.
#include "platform/core/Log.h"
#include "platform/device/PageView.h"
#include "platform/render/CairoHandles.h"
#include "platform/render/Canvas.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {
constexpr int WIDTH = 320;
constexpr int HEIGHT = 240;
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = (platform::Log::setEcho(false), true);
    (void)quiet;
    platform::Log::Capture log;
    const std::string html(reinterpret_cast<const char*>(data), size);

    platform::PageView page;
    page.setViewPort({10, 10, WIDTH, HEIGHT});
    page.setLinkHandler(
        [&](const std::string& url) { page.scrollToAnchor(url.empty() ? url : url.substr(1)); });
    page.load(html);
    platform::Canvas canvas(WIDTH + 20, HEIGHT + 20);
    platform::ContextPtr cr(cairo_create(canvas.surface()));
    page.paint(cr.get());
    using K = platform::InputEvent::Kind;
    page.pointer(K::PointerDown, 60, 40);
    page.pointer(K::PointerUp, 60, 40);
    page.wheel(3);
    page.setViewPort({10, 10, WIDTH / 2, HEIGHT});
    page.setContentScale(1.5);
    page.paint(cr.get());
    page.pointer(K::PointerDown, 40, 200);
    page.pointer(K::PointerMove, 40, 20);
    page.pointer(K::PointerUp, 40, 20);
    page.paint(cr.get());
    if (page.scrollY() < 0 || page.scrollY() > page.maxScroll())
        std::abort();
    return 0;
}
