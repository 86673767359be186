#pragma once

#include "platform/display/Stage.h"
#include "platform/host/HeadlessHost.h"
#include "platform/host/MainLoop.h"

#include <memory>
#include <string_view>

namespace platform {

// Runs the main loop without a window, for tests and scripted players: step frames on the virtual
// clock, press and release at stage points or on objects found by their path of names, read the tree.
class HeadlessDriver {
public:
    static constexpr int DEFAULT_WIDTH = 1280;
    static constexpr int DEFAULT_HEIGHT = 800;
    // How finely `tapOn` searches an object's box for a point that reaches it.
    static constexpr int PROBE_GRID = 9;

    explicit HeadlessDriver(int width = DEFAULT_WIDTH, int height = DEFAULT_HEIGHT,
                            double frameMs = HeadlessHost::DEFAULT_FRAME_MS);
    ~HeadlessDriver();

    void step(int frames = 1);
    // Steps until `done` holds or `maxFrames` pass; returns whether it held.
    bool stepUntil(const std::function<bool()>& done, int maxFrames);
    double nowMs() { return _host.clock().nowMs(); }

    // Each of these delivers its input in one frame of its own.
    void pointerDown(double x, double y);
    void pointerMove(double x, double y);
    void pointerUp(double x, double y);
    void tapAt(double x, double y);
    void dragFrom(double x0, double y0, double x1, double y1, int frames);
    // Turns the wheel by `steps` notches at a stage point (positive towards the end of a page).
    void wheel(double x, double y, double steps);
    void key(unsigned keyCode);
    void deactivate();
    void activate();

    // An object by its path of names from the stage ("app/screen/button"), or null.
    std::shared_ptr<DisplayObject> find(std::string_view path) const;
    // A stage point where a press would reach `object` (or one of its descendants); false when the
    // object is covered (by other objects or a native view), hidden or off the display list.
    bool pointOn(const DisplayObject& object, Point& out);
    // The same on any stage, headless or in a window.
    static bool reachablePoint(Stage& stage, const DisplayObject& object, Point& out);
    // Taps the object found by `path`; false (with a log line) when it cannot be reached.
    bool tapOn(std::string_view path);
    bool tapOn(const DisplayObject& object);

    Stage& stage() { return *_stage; }
    std::shared_ptr<Stage> stagePtr() { return _stage; }
    MainLoop& loop() { return *_loop; }
    HeadlessHost& host() { return _host; }

private:
    HeadlessHost _host;
    std::shared_ptr<Stage> _stage;
    std::unique_ptr<MainLoop> _loop;
};

} // namespace platform
