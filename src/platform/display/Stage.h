#pragma once

#include "platform/display/DisplayObjectContainer.h"
#include "platform/events/InputEvent.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class NativeView;
class UnderlayView;

// The root of the display list, in device pixels. It routes pointer input to the topmost visible
// object under the pointer and sends keys to itself. Native views lie above the whole list: input
// on their rectangles goes to them, never to the objects beneath. Underlay views (video planes) lie
// beneath the whole list and take no input.
class Stage : public DisplayObjectContainer {
public:
    static constexpr double DEFAULT_FRAME_RATE = 60;

    Stage(int width, int height);

    int stageWidth() const { return _width; }
    int stageHeight() const { return _height; }
    // Changes the size and dispatches "resize".
    void setStageSize(int width, int height);
    // The full-screen size of the device (the stage may be smaller in a window).
    int fullScreenWidth() const { return _fullWidth; }
    int fullScreenHeight() const { return _fullHeight; }
    void setFullScreenSize(int w, int h) {
        _fullWidth = w;
        _fullHeight = h;
    }

    double frameRate() const { return _frameRate; }
    void setFrameRate(double fps) { _frameRate = fps; }
    std::uint32_t color() const { return _color; }
    void setColor(std::uint32_t rgb) {
        _color = rgb & 0xffffff;
        touch();
    }
    // Stored as set ("noScale", "TL", "high", "fullScreenInteractive"...); this platform never scales
    // the stage itself.
    std::string scaleMode = "noScale";
    std::string align = "TL";
    std::string quality = "high";
    std::string displayState = "normal";

    // Pointer routing.
    void handlePointer(InputEvent::Kind kind, double x, double y);
    void handleKey(bool down, unsigned keyCode);
    // A wheel turned at a stage point: to the native view there, else "mouseWheel" to the object
    // under the pointer.
    void handleWheel(double x, double y, double steps);
    Point pointerPosition() const { return _pointer; }
    bool pointerDown() const { return _pointerDown; }
    // The object that would receive a pointer event at the stage point (the stage itself when no
    // object takes it).
    std::shared_ptr<DisplayObject> hitTarget(double x, double y);

    // The stage of the running main loop (the newest loop still alive), or null: the stage an object
    // off the display list measures the pointer on.
    static Stage* running();
    // Makes a stage the running one for as long as it lives; the main loop holds one.
    class Running {
    public:
        explicit Running(Stage* stage);
        ~Running();
        Running(const Running&) = delete;
        Running& operator=(const Running&) = delete;

    private:
        Stage* _stage;
    };
    // Native views, drawn in the order added (the last on top). Adding one twice does nothing.
    void addNativeView(std::shared_ptr<NativeView> view);
    void removeNativeView(const NativeView* view);
    const std::vector<std::shared_ptr<NativeView>>& nativeViews() const { return _nativeViews; }
    // The topmost native view whose rectangle holds the stage point, or null.
    NativeView* nativeViewAt(double x, double y) const;
    // Underlay views, drawn in the order added over the stage's colour. Adding one twice does nothing.
    void addUnderlayView(std::shared_ptr<UnderlayView> view);
    void removeUnderlayView(const UnderlayView* view);
    const std::vector<std::shared_ptr<UnderlayView>>& underlayViews() const { return _underlayViews; }

private:
    void dispatchMouse(const std::shared_ptr<DisplayObject>& target, const char* type);

    int _width, _height;
    int _fullWidth, _fullHeight;
    double _frameRate = DEFAULT_FRAME_RATE;
    std::uint32_t _color = 0x000000;
    Point _pointer;
    bool _pointerDown = false;
    std::weak_ptr<DisplayObject> _pressTarget;
    std::weak_ptr<DisplayObject> _overTarget;
    std::vector<std::shared_ptr<NativeView>> _nativeViews;
    std::vector<std::shared_ptr<UnderlayView>> _underlayViews;
    // The native view that took the press under way, which has the pointer until the release.
    std::weak_ptr<NativeView> _nativePress;
};

} // namespace platform
