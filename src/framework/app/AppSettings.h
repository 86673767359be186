#pragma once

#include "platform/display/Point.h"
#include "platform/display/Rectangle.h"

#include <optional>
#include <string>

namespace platform {
class Stage;
}

namespace framework {

// What depends on the device: the system's name, the scale between the design layout and device
// pixels, high definition and the art folder, the logical screen and whether the device is slow.
class AppSettings {
public:
    static constexpr int MAX_WIDTH = 1136;
    static constexpr int MAX_HEIGHT = 768;
    static constexpr int MIN_HEIGHT = 640;
    static constexpr const char* PATH_SD = "assets/sd/";
    static constexpr const char* PATH_HD = "assets/hd/";
    static constexpr const char* PATH_AUDIO = "assets/audio";
    // Above this scale the high-definition art is used.
    static constexpr double HD_THRESHOLD = 1.5;
    // iOS devices whose long side reaches this use scale 2.
    static constexpr int IOS_RETINA_LONG_SIDE = 2048;

    std::optional<std::string> os;
    double scale = 1;
    bool hd = false;
    std::string assetPath = PATH_SD;
    std::optional<platform::Rectangle> screenDimensions;
    bool slowDevice = false;

    // Computes scale, hd, the logical screen and the slow-device flag from the stage's device, and
    // logs them. Called once at start-up.
    void setQuality(const platform::Stage& stage);
    // Half the logical screen, rounded (.5 upwards).
    platform::Point center() const;
    // "mobile" in the packaged application runtime, else "player".
    std::string platform() const;
};

} // namespace framework
