/*
 * Turns the device's pixel size into the scale, HD flag, logical screen and slow-device flag that
 * the settings publish. `setQuality` works in order: it settles the usable pixels, picks a scale
 * by system and runtime, divides the screen by it, then logs the result. It reads `os`, so that
 * must be set beforehand. `center` depends on the logical screen that `setQuality` stores.
 */
#include "framework/app/AppSettings.h"

#include "framework/app/AppOS.h"
#include "platform/core/Log.h"
#include "platform/device/Device.h"
#include "platform/device/ImmersiveMode.h"
#include "platform/display/Stage.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace framework {

namespace {
std::string number(double v) {
    // Fifteen significant digits with no padding zeros, so 2 is logged as "2" and 1.5 as "1.5".
    std::ostringstream out;
    out.precision(15);
    out << v;
    return out.str();
}

// Checked in this order; the first text found in the system's name decides.
struct SlowModel {
    const char* text;
    bool slow;
};
constexpr SlowModel SLOW_MODELS[] = {{"iPhone1", true},  {"iPhone2", true}, {"iPhone3", true},
                                     {"iPhone4", false}, {"iPod1", true},   {"iPod2", true},
                                     {"iPod3", true},    {"iPod4", true}};
} // namespace

void AppSettings::setQuality(const platform::Stage& stage) {
    int w = stage.fullScreenWidth();
    int h = stage.fullScreenHeight();
    // The stage's size stays in force unless immersive mode is really entered; only then are its
    // dimensions used.
    if (os == AppOS::ANDROID && platform::ImmersiveMode::isSupported()) {
        if (platform::ImmersiveMode::enter(false)) {
            w = platform::ImmersiveMode::width();
            h = platform::ImmersiveMode::height();
        }
    }
    // Sorting the sides makes orientation irrelevant: 1080 x 1920 and 1920 x 1080 give the same
    // settings.
    const int shortSide = std::min(w, h);
    const int longSide = std::max(w, h);
    double fittedHeight = 0;
    const bool packaged = platform::Device::profile().packaged;
    if (packaged) {
        screenDimensions = platform::Rectangle{0, 0, double(longSide), double(shortSide)};
        if (os == AppOS::IOS) {
            scale = longSide >= IOS_RETINA_LONG_SIDE ? 2 : 1;
        } else {
            // Fit the layout's width to the long side, the height up to the next whole pixel.
            fittedHeight = std::ceil(double(MAX_HEIGHT) * longSide / MAX_WIDTH);
            // For 1920 x 1080 the fitted height is ceil(1298.03) = 1299, so the scale is 1299 /
            // 768, about 1.69, which also selects HD. For 960 x 540 it is 650 / 768, below 1, so
            // the short side decides instead: 540 / 640 = 0.84375, a logical screen exactly 640
            // high.
            scale = fittedHeight / MAX_HEIGHT;
            if (scale < 1)
                scale = double(shortSide) / MIN_HEIGHT;
        }
    } else {
        // Outside the packaged runtime the logical screen is the full screen at scale 1.
        scale = 1;
        screenDimensions = platform::Rectangle{0, 0, double(longSide), double(shortSide)};
    }
    hd = scale > HD_THRESHOLD;
    // Both branches above have filled the optional with device pixels, so it can be dereferenced
    // here and reduced to layout units.
    screenDimensions->width /= scale;
    screenDimensions->height /= scale;

    platform::Log::write("**OS: " + (os ? *os : std::string("null")));
    platform::Log::write(std::string("**HD: ") + (hd ? "true" : "false"));
    platform::Log::write("**DEVICE DIMENSIONS: " + number(screenDimensions->width) + "x" +
                         number(screenDimensions->height));
    platform::Log::write("**SCALE: " + number(scale));
    // The iOS and player branches yield only 1 or 2, so this line is reached only when a fitted
    // height was computed.
    if (scale != 1 && scale != 2)
        platform::Log::write("**SCALED SIZE: " + std::to_string(longSide) + " x " + number(fittedHeight));

    const auto& profile = platform::Device::profile();
    const std::string system = profile.os + " " + profile.model;
    slowDevice = false;
    for (const auto& m : SLOW_MODELS)
        if (system.find(m.text) != std::string::npos) {
            slowDevice = m.slow;
            break;
        }
}

platform::Point AppSettings::center() const {
    // Until `setQuality` has run there is no screen to halve, and callers get a default point.
    if (!screenDimensions)
        return {};
    return {std::floor(screenDimensions->width / 2 + 0.5), std::floor(screenDimensions->height / 2 + 0.5)};
}

std::string AppSettings::platform() const {
    return platform::Device::profile().packaged ? AppPlatforms::MOBILE : AppPlatforms::PLAYER;
}

} // namespace framework
