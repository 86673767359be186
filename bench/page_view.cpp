// Cost of opening a page in the web view: the privacy page parsed, laid out and drawn for the first
// time in the settings menu's rectangle on the default tablet (1280 x 800 at the game's scale), then
// the cost of a frame that copies it unchanged and of a frame that scrolls it.
#include "platform/device/PageView.h"
#include "platform/render/CairoHandles.h"
#include "platform/render/Canvas.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

using namespace platform;

namespace {

// The menu's page rectangle on the tablet: x 40, y 80, width W - 80, height H - 120 design pixels at
// the tablet's scale (the 768-high layout fitted to its 1280-pixel side, rounded up: 866 / 768).
constexpr double SCALE = 866.0 / 768.0;
constexpr double W = 1280 / SCALE, H = 800 / SCALE;
constexpr Rectangle RECT{40 * SCALE, 80 * SCALE, (W - 80) * SCALE, (H - 120) * SCALE};

std::string privacyPage() {
    std::ifstream in(std::filesystem::path(QUORVALE_SOURCE_DIR) / "assets-src" / "docs" / "privacy.html");
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void BM_OpenPrivacyPage(benchmark::State& state) {
    const std::string html = privacyPage();
    Canvas canvas(1280, 800);
    ContextPtr cr(cairo_create(canvas.surface()));
    for (auto _ : state) {
        PageView page;
        page.setContentScale(SCALE);
        page.setViewPort(RECT);
        page.load(html);
        page.paint(cr.get());
        benchmark::DoNotOptimize(page.contentHeight());
    }
}
BENCHMARK(BM_OpenPrivacyPage)->Unit(benchmark::kMillisecond);

void BM_PageFrame(benchmark::State& state) {
    const bool scrolling = state.range(0) != 0;
    Canvas canvas(1280, 800);
    ContextPtr cr(cairo_create(canvas.surface()));
    PageView page;
    page.setContentScale(SCALE);
    page.setViewPort(RECT);
    page.load(privacyPage());
    page.paint(cr.get());
    double step = 1;
    for (auto _ : state) {
        if (scrolling) {
            if (page.scrollY() + step > page.maxScroll() || page.scrollY() + step < 0)
                step = -step;
            page.scrollTo(page.scrollY() + step);
        }
        page.paint(cr.get());
    }
    state.SetLabel(scrolling ? "scrolling a pixel a frame" : "unchanged");
}
BENCHMARK(BM_PageFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
