/*
 * Builds the small display objects the display tests share: clips of empty, optionally labelled
 * frames, and sprites with one filled rectangle.
 */
#pragma once

#include "platform/display/MovieClip.h"
#include "platform/display/Sprite.h"
#include "platform/display/TimelineData.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace display_test {

// A clip of `frames` empty frames with the given labels.
inline std::shared_ptr<platform::MovieClip> clipOf(int frames, std::vector<platform::FrameLabel> labels = {},
                                                   std::string name = "clip") {
    auto timeline = std::make_shared<platform::TimelineData>();
    // The frames hold no placements. The count must not be negative, as the cast would turn it
    // into a huge size.
    timeline->frames.resize(static_cast<std::size_t>(frames));
    timeline->labels = std::move(labels);
    auto clip = std::make_shared<platform::MovieClip>(timeline);
    clip->setName(std::move(name));
    return clip;
}

// A sprite holding one filled rectangle.
inline std::shared_ptr<platform::Sprite> box(double x, double y, double w, double h,
                                             std::uint32_t color = 0xff0000) {
    auto s = std::make_shared<platform::Sprite>();
    // The colour is plain RGB without an alpha byte; the fill comes out opaque.
    s->graphics().beginFill(color);
    s->graphics().drawRect(x, y, w, h);
    s->graphics().endFill();
    return s;
}

} // namespace display_test
