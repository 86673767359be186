#pragma once

#include "platform/display/Stage.h"
#include "platform/render/Canvas.h"
#include "platform/render/Renderer.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace rendertest {

// The largest difference of any channel of two non-premultiplied ARGB colours.
inline int channelDistance(std::uint32_t a, std::uint32_t b) {
    int d = 0;
    for (int shift = 0; shift < 32; shift += 8)
        d = std::max(d, std::abs(int((a >> shift) & 0xff) - int((b >> shift) & 0xff)));
    return d;
}

inline ::testing::AssertionResult colorNear(const platform::Canvas& c, int x, int y, std::uint32_t expected,
                                            int tolerance = 3) {
    std::uint32_t got = c.pixel(x, y);
    if (channelDistance(got, expected) <= tolerance)
        return ::testing::AssertionSuccess();
    char buf[96];
    std::snprintf(buf, sizeof buf, "pixel (%d, %d) is %08x, expected %08x", x, y, got, expected);
    return ::testing::AssertionFailure() << buf;
}

struct ImageDifference {
    int maxChannel = 0;   // the largest channel difference of any pixel
    double differing = 0; // share of pixels that differ by more than the tolerance
};

inline ImageDifference compare(const platform::Canvas& a, const platform::Canvas& b, int tolerance) {
    ImageDifference d;
    if (a.width() != b.width() || a.height() != b.height())
        return {255, 1};
    std::size_t off = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            int c = channelDistance(a.pixel(x, y), b.pixel(x, y));
            d.maxChannel = std::max(d.maxChannel, c);
            off += c > tolerance;
        }
    d.differing = double(off) / (double(a.width()) * a.height());
    return d;
}

// Renders a stage with a fresh renderer (no cache from earlier frames).
inline platform::Canvas render(const platform::Stage& stage) {
    platform::Renderer r;
    platform::Canvas c(stage.stageWidth(), stage.stageHeight());
    r.renderStage(stage, c);
    return c;
}

// A stage with a white background; the renderer is installed for text and bitmap drawing.
inline std::shared_ptr<platform::Stage> whiteStage(int w = 200, int h = 200) {
    platform::Renderer::install();
    auto stage = std::make_shared<platform::Stage>(w, h);
    stage->setColor(0xffffff);
    return stage;
}

// The shared folder helper, under the name these tests already use.
using ::TempFolder;

} // namespace rendertest
