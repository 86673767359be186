#pragma once

#include "framework/app/App.h"
#include "framework/app/AppSettings.h"

#include <algorithm>

namespace game {

// The logical screen and the application scale, as the settings give them; the design layout stands
// in before the settings know the screen. The mini-games lay out their scenes in a design box of
// 1136 × 768, centred on the screen or scaled to cover it.
struct ScreenArea {
    static constexpr double DESIGN_WIDTH = 1136;
    static constexpr double DESIGN_HEIGHT = 768;

    static double width() {
        const auto& dims = framework::App::settings().screenDimensions;
        return dims ? dims->width : framework::AppSettings::MAX_WIDTH;
    }
    static double height() {
        const auto& dims = framework::App::settings().screenDimensions;
        return dims ? dims->height : framework::AppSettings::MAX_HEIGHT;
    }
    static double scale() { return framework::App::settings().scale; }

    // Where the design box's top-left corner lies when the box is centred, unscaled, on the screen.
    static double designLeft() { return (width() - DESIGN_WIDTH) / 2; }
    static double designTop() { return (height() - DESIGN_HEIGHT) / 2; }
    // The scale at which the design box covers the whole screen (the longer side is cropped).
    static double coverScale() { return std::max(width() / DESIGN_WIDTH, height() / DESIGN_HEIGHT); }
    // The scale at which the design box's height fills the screen's.
    static double heightScale() { return height() / DESIGN_HEIGHT; }
};

} // namespace game
