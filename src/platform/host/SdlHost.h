#pragma once

#include "platform/core/Clock.h"
#include "platform/display/Point.h"
#include "platform/host/Host.h"
#include "platform/render/Canvas.h"
#include "platform/render/Renderer.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

union SDL_Event;
struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

namespace platform {

// The window host: an SDL window that shows the device's screen scaled to fit (resizable, aspect kept,
// letterboxed in black), paced at the stage's frame rate on the real clock. Mouse and touch become
// pointer events in device pixels; Escape and the Android back key become the back key; focus loss
// and regain become deactivate and activate; closing the window quits; F11 toggles full screen.
class SdlHost final : public Host {
public:
    static constexpr const char* DEFAULT_TITLE = "Quorvale";
    // Without a window size the device's screen takes at most this share of the desktop.
    static constexpr double DESKTOP_SHARE = 0.85;
    static constexpr double MIN_FRAME_RATE = 1;
    static constexpr double MAX_FRAME_RATE = 240;

    struct Options {
        int deviceWidth = 1280;
        int deviceHeight = 800;
        int windowWidth = 0; // 0: fit the device's screen on the desktop
        int windowHeight = 0;
        std::string title = DEFAULT_TITLE;
        bool fullScreen = false;
        // Waits for each frame's time; tests turn it off to run frames back to back.
        bool paceFrames = true;
    };

    // Where the device's screen lies in a window: its top-left corner and its scale.
    struct Viewport {
        double x = 0;
        double y = 0;
        double scale = 1;
    };

    // Only `open` makes hosts.
    class Key {
        friend class SdlHost;
        Key() = default;
    };

    // Opens the window; null (with `error` saying why) when there is no display to open it on.
    static std::unique_ptr<SdlHost> open(const Options& options, std::string& error);
    SdlHost(Key, const Options& options);
    ~SdlHost() override;
    SdlHost(const SdlHost&) = delete;
    SdlHost& operator=(const SdlHost&) = delete;

    Clock& clock() override { return _clock; }
    void beginFrame(std::vector<InputEvent>& input) override;
    void present(Stage& stage) override;

    // The largest centred place of a device screen in a window that keeps its aspect (scale 0 when
    // either has no size).
    static Viewport fit(double windowWidth, double windowHeight, double deviceWidth, double deviceHeight);
    Viewport viewport() const;
    // A window point (as mouse events report it) in device pixels.
    Point windowToDevice(double x, double y) const;
    // Turns an SDL event into input for the frame (none for events the game does not hear).
    void translate(const SDL_Event& event, std::vector<InputEvent>& input);

    void toggleFullScreen();
    bool fullScreen() const { return _fullScreen; }
    std::uint32_t windowId() const;
    SDL_Window* window() const { return _window; }

    // The last frame as rendered at device resolution, or null before the first.
    const Canvas* lastFrame() const { return _canvas.get(); }
    // Asks the next present to read back what the window shows (scaled and letterboxed).
    void captureWindowOnNextPresent() { _captureWindow = true; }
    const std::optional<Canvas>& windowCapture() const { return _windowCapture; }
    Renderer& renderer() { return _renderer; }

private:
    void waitForFrameTime();
    void addPointer(InputEvent::Kind kind, double windowX, double windowY, std::vector<InputEvent>& input);
    void setActive(bool active, std::vector<InputEvent>& input);

    Options _options;
    RealClock _clock;
    SDL_Window* _window = nullptr;
    SDL_Renderer* _sdlRenderer = nullptr;
    SDL_Texture* _texture = nullptr;
    int _textureWidth = 0;
    int _textureHeight = 0;
    Renderer _renderer;
    std::unique_ptr<Canvas> _canvas;
    int _deviceWidth;
    int _deviceHeight;
    double _frameRate = 60;
    double _nextFrameMs = -1;
    bool _fullScreen = false;
    bool _active = true;
    bool _videoStarted = false;
    std::optional<std::int64_t> _finger;
    bool _captureWindow = false;
    std::optional<Canvas> _windowCapture;
};

} // namespace platform
