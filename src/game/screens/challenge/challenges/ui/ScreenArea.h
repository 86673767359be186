#pragma once

#include "framework/app/App.h"
#include "framework/app/AppSettings.h"

namespace game {

// The logical screen and the application scale, as the settings give them; the design layout stands
// in before the settings know the screen.
struct ScreenArea {
    static double width() {
        const auto& dims = framework::App::settings().screenDimensions;
        return dims ? dims->width : framework::AppSettings::MAX_WIDTH;
    }
    static double height() {
        const auto& dims = framework::App::settings().screenDimensions;
        return dims ? dims->height : framework::AppSettings::MAX_HEIGHT;
    }
    static double scale() { return framework::App::settings().scale; }
};

} // namespace game
