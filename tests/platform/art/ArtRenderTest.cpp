// A clip from the generated packages, drawn headless and written as PNG, shows what it should where
// it should.

#include "ArtTestSupport.h"

#include "platform/art/ArtPackage.h"
#include "platform/display/MovieClip.h"
#include "platform/render/Canvas.h"
#include "platform/render/Renderer.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace platform;
using arttest::TempFolder;

namespace {

// Whether a pixel is within `tolerance` of an opaque colour on every channel.
bool near(std::uint32_t argb, std::uint32_t rgb, int tolerance = 8) {
    if ((argb >> 24) < 250)
        return false;
    for (int shift : {16, 8, 0})
        if (std::abs(int((argb >> shift) & 0xff) - int((rgb >> shift) & 0xff)) > tolerance)
            return false;
    return true;
}

TEST(ArtRender, AFoldedButtonRendersToARecognisablePng) {
    Renderer::install();
    auto pkg = ArtPackage::load(arttest::generatedApp() / "assets/sd/UI.art");
    ASSERT_TRUE(pkg);
    auto view = std::dynamic_pointer_cast<MovieClip>(pkg->create("FoldedButtonView"));
    ASSERT_TRUE(view);
    for (const char* piece :
         {"bottomLeft", "bottomMiddle", "bottomRight", "top/left", "top/middle", "top/right"})
        std::dynamic_pointer_cast<MovieClip>(view->findByPath(piece))->gotoAndStop("red");

    Renderer renderer;
    Canvas canvas(220, 80);
    renderer.renderObject(*view, canvas.surface(), Matrix::translation(10, 5));
    TempFolder folder;
    ASSERT_TRUE(canvas.writePng(folder / "button.png"));
    auto png = Canvas::readPng(folder / "button.png");
    ASSERT_TRUE(png);
    ASSERT_EQ(png->width(), 220);

    struct Probe {
        int x, y;
        const char* what;
        std::uint32_t rgb; // 0 = transparent
    };
    const Probe probes[] = {
        {14, 40, "the top's left end", 0xc8372d},
        {200, 40, "the top's right end", 0xc8372d},
        {60, 57, "the top's middle", 0xc8372d},
        {100, 70, "the bottom strip", 0x8c241d},
        {100, 10, "the fold band over red", 0xd97369},
        {5, 40, "left of the button", 0},
        {100, 77, "below the button", 0},
    };
    for (const auto& p : probes) {
        std::uint32_t pixel = png->pixel(p.x, p.y);
        if (p.rgb == 0)
            EXPECT_EQ(pixel >> 24, 0u) << p.what;
        else
            EXPECT_TRUE(near(pixel, p.rgb)) << p.what << ": " << std::hex << pixel;
    }
    // The label is drawn in white somewhere across the middle of the top.
    int white = 0;
    for (int x = 40; x < 180; ++x)
        for (int y = 20; y < 50; ++y)
            white += near(png->pixel(x, y), 0xffffff, 40);
    EXPECT_GT(white, 30);
}

} // namespace
