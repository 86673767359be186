/*
 * Feeds input to the main loop and runs frames by hand, so a caller decides when time passes. The
 * pointer, wheel, key and activation calls queue their events on the host and then run a frame
 * through step, so the effects can be read from the stage on return. Taps on objects first look
 * for a stage point that reaches the object, then go through the same press and release.
 */
#include "platform/testing/HeadlessDriver.h"

#include "platform/core/Log.h"

namespace platform {

HeadlessDriver::HeadlessDriver(int width, int height, double frameMs)
    : _host(frameMs), _stage(std::make_shared<Stage>(width, height)),
      _loop(std::make_unique<MainLoop>(_host, _stage)) {}

HeadlessDriver::~HeadlessDriver() {
    // The loop was built on the host and the stage, so it goes first, while both still exist; the
    // stage is emptied after that.
    _loop.reset();
    _stage->removeChildren();
}

void HeadlessDriver::step(int frames) {
    for (int i = 0; i < frames; ++i)
        _loop->runFrame();
}

// The condition is tested before each frame and once more after the last, so a condition that
// already holds costs no frame, and a maxFrames of 0 still tests it once.
bool HeadlessDriver::stepUntil(const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (done())
            return true;
        _loop->runFrame();
    }
    return done();
}

void HeadlessDriver::pointerDown(double x, double y) {
    _host.queue({InputEvent::Kind::PointerDown, x, y});
    step();
}

void HeadlessDriver::pointerMove(double x, double y) {
    _host.queue({InputEvent::Kind::PointerMove, x, y});
    step();
}

void HeadlessDriver::pointerUp(double x, double y) {
    _host.queue({InputEvent::Kind::PointerUp, x, y});
    step();
}

void HeadlessDriver::tapAt(double x, double y) {
    pointerDown(x, y);
    pointerUp(x, y);
}

// Takes frames + 2 frames in all. From x 0 to 100 with 4 frames, the moves go to 25, 50, 75 and
// 100, then the release comes at 100.
void HeadlessDriver::dragFrom(double x0, double y0, double x1, double y1, int frames) {
    pointerDown(x0, y0);
    for (int i = 1; i <= frames; ++i) {
        double t = double(i) / frames;
        pointerMove(x0 + (x1 - x0) * t, y0 + (y1 - y0) * t);
    }
    pointerUp(x1, y1);
}

void HeadlessDriver::wheel(double x, double y, double steps) {
    _host.queue({.kind = InputEvent::Kind::Wheel, .x = x, .y = y, .wheelSteps = steps});
    step();
}

void HeadlessDriver::key(unsigned keyCode) {
    _host.queue({InputEvent::Kind::KeyDown, 0, 0, keyCode});
    _host.queue({InputEvent::Kind::KeyUp, 0, 0, keyCode});
    step();
}

void HeadlessDriver::deactivate() {
    _host.queue({InputEvent::Kind::Deactivate});
    step();
}

void HeadlessDriver::activate() {
    _host.queue({InputEvent::Kind::Activate});
    step();
}

std::shared_ptr<DisplayObject> HeadlessDriver::find(std::string_view path) const {
    return _stage->findByPath(path);
}

bool HeadlessDriver::pointOn(const DisplayObject& object, Point& out) {
    return reachablePoint(*_stage, object, out);
}

// Writes out only on success.
bool HeadlessDriver::reachablePoint(Stage& stage, const DisplayObject& object, Point& out) {
    if (object.stage() != &stage)
        return false;
    Rectangle box = object.getBounds(nullptr);
    auto reaches = [&](const Point& p) {
        if (stage.nativeViewAt(p.x, p.y))
            return false;
        auto t = stage.hitTarget(p.x, p.y);
        for (const DisplayObject* o = t.get(); o; o = o->parent())
            if (o == &object)
                return true;
        // A press on content that takes no input of its own goes to what lies beneath it or else to an
        // ancestor: it lands on the object when the point is in its drawn content and the target is one
        // of its ancestors.
        if (object.isInteractive() && object.mouseEnabled())
            return false;
        for (const DisplayObject* o = object.parent(); o; o = o->parent())
            if (o == t.get())
                return object.hitTestPoint(p.x, p.y, true);
        return false;
    };
    Point centre{box.x + box.width / 2, box.y + box.height / 2};
    if (reaches(centre)) {
        out = centre;
        return true;
    }
    for (int j = 0; j < PROBE_GRID; ++j)
        for (int i = 0; i < PROBE_GRID; ++i) {
            // Probes sit in the middle of their cells, never on the box's edge: a box 90 wide from
            // 0 is tried at 5, 15 and so on to 85.
            Point p{box.x + box.width * (i + 0.5) / PROBE_GRID, box.y + box.height * (j + 0.5) / PROBE_GRID};
            if (reaches(p)) {
                out = p;
                return true;
            }
        }
    return false;
}

bool HeadlessDriver::tapOn(const DisplayObject& object) {
    Point p;
    if (!pointOn(object, p)) {
        Log::write("HeadlessDriver: no point reaches '" + object.name() + "'");
        return false;
    }
    tapAt(p.x, p.y);
    return true;
}

bool HeadlessDriver::tapOn(std::string_view path) {
    // Holding the pointer here keeps the object alive through the frames the tap runs.
    auto obj = find(path);
    if (!obj) {
        Log::write("HeadlessDriver: nothing at '" + std::string(path) + "'");
        return false;
    }
    return tapOn(*obj);
}

} // namespace platform
