#pragma once

namespace platform {

// Immersive full screen: the game's view over the whole screen, system bars hidden. The desktop has
// no bars, so the immersive size is the device's full-screen size.
class ImmersiveMode {
public:
    static constexpr const char* SERVICE = "immersive";

    static bool isSupported();
    // Asks for immersive mode; true when the device entered it.
    static bool enter(bool option = false);
    static int width();
    static int height();

    // Tests make the request fail (a device that refuses immersive mode).
    static void setEnterSucceeds(bool succeeds);
    static void resetSettings();
};

} // namespace platform
