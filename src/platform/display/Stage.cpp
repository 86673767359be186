#include "platform/display/Stage.h"

#include "platform/display/NativeView.h"
#include "platform/display/Sprite.h"
#include "platform/display/UnderlayView.h"
#include "platform/events/KeyboardEvent.h"
#include "platform/events/MouseEvent.h"

#include <algorithm>
#include <iterator>
#include <vector>

namespace platform {

namespace {
// Stages made running, oldest first: the newest still registered is the running one.
std::vector<Stage*>& runningStages() {
    static std::vector<Stage*> stages;
    return stages;
}

struct Hit {
    bool hit = false;
    DisplayObject* target = nullptr; // the object that takes the input; null while none has
};

// Finds what the drawn content at `global` belongs to. Content that takes no input of its own (a shape,
// or an object with mouse input turned off) lets the search go on to what lies beneath it; when nothing
// there takes the hit, it goes to the nearest ancestor that does. A container whose children take no
// input is the target for its whole subtree. Invisible objects and masks are skipped; alpha does not
// matter.
Hit findHit(DisplayObject& obj, const Point& global, const Matrix& concat) {
    if (!obj.visible() || obj.isMask())
        return {};
    if (const auto& mask = obj.mask()) {
        if (!mask->subtreeContains(global, mask->concatenatedMatrix(), true))
            return {};
    }
    auto takes = [&](DisplayObject& o) { return o.isInteractive() && o.mouseEnabled() ? &o : nullptr; };
    auto* container = dynamic_cast<DisplayObjectContainer*>(&obj);
    if (!container) {
        if (!obj.contentContains(concat.inverted().transformPoint(global), true))
            return {};
        return {true, takes(obj)};
    }
    if (auto* sprite = dynamic_cast<Sprite*>(&obj); sprite && sprite->hitArea()) {
        const auto& area = sprite->hitArea();
        if (area->subtreeContains(global, area->concatenatedMatrix(), true))
            return {true, takes(obj)};
    }
    const auto& kids = container->children();
    bool covered = false;
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
        DisplayObject& child = **it;
        Hit h = findHit(child, global, Matrix::multiply(concat, child.matrix()));
        if (!h.hit)
            continue;
        if (!container->mouseChildren())
            return {true, takes(obj)};
        if (h.target)
            return h;
        // Content that takes no input does not block what lies beneath it: a label or a figure laid
        // over a button lets the tap through to the button.
        covered = true;
    }
    if (covered || obj.contentContains(concat.inverted().transformPoint(global), true))
        return {true, takes(obj)};
    return {};
}

} // namespace

Stage* Stage::running() {
    return runningStages().empty() ? nullptr : runningStages().back();
}

Stage::Running::Running(Stage* stage) : _stage(stage) {
    if (_stage)
        runningStages().push_back(_stage);
}

Stage::Running::~Running() {
    if (!_stage)
        return;
    // Only this registration goes: the same stage may be running under another loop too.
    auto& stages = runningStages();
    if (auto it = std::find(stages.rbegin(), stages.rend(), _stage); it != stages.rend())
        stages.erase(std::next(it).base());
}

Stage::Stage(int width, int height)
    : _width(width), _height(height), _fullWidth(width), _fullHeight(height) {}

void Stage::setStageSize(int width, int height) {
    if (width == _width && height == _height)
        return;
    _width = width;
    _height = height;
    touch();
    dispatchEvent(Event(Event::RESIZE));
}

std::shared_ptr<DisplayObject> Stage::hitTarget(double x, double y) {
    Hit h = findHit(*this, {x, y}, matrix());
    DisplayObject* t = h.target ? h.target : this;
    return t->self();
}

void Stage::dispatchMouse(const std::shared_ptr<DisplayObject>& target, const char* type) {
    if (!target)
        return;
    Point local = target->globalToLocal(_pointer);
    target->dispatchEvent(MouseEvent(type, true, _pointer.x, _pointer.y, local.x, local.y, _pointerDown));
}

void Stage::addNativeView(std::shared_ptr<NativeView> view) {
    if (!view || std::find(_nativeViews.begin(), _nativeViews.end(), view) != _nativeViews.end())
        return;
    _nativeViews.push_back(std::move(view));
    touch();
}

void Stage::removeNativeView(const NativeView* view) {
    std::erase_if(_nativeViews, [&](const auto& v) { return v.get() == view; });
    touch();
}

void Stage::addUnderlayView(std::shared_ptr<UnderlayView> view) {
    if (!view || std::find(_underlayViews.begin(), _underlayViews.end(), view) != _underlayViews.end())
        return;
    _underlayViews.push_back(std::move(view));
    touch();
}

void Stage::removeUnderlayView(const UnderlayView* view) {
    std::erase_if(_underlayViews, [&](const auto& v) { return v.get() == view; });
    touch();
}

NativeView* Stage::nativeViewAt(double x, double y) const {
    for (auto it = _nativeViews.rbegin(); it != _nativeViews.rend(); ++it)
        if ((*it)->viewPort().contains(x, y))
            return it->get();
    return nullptr;
}

void Stage::handleWheel(double x, double y, double steps) {
    _pointer = {x, y};
    if (auto* view = nativeViewAt(x, y)) {
        view->wheel(steps);
        return;
    }
    auto target = hitTarget(x, y);
    Point local = target->globalToLocal(_pointer);
    MouseEvent event(MouseEvent::MOUSE_WHEEL, true, x, y, local.x, local.y, _pointerDown);
    event.delta = -steps;
    target->dispatchEvent(event);
}

void Stage::handlePointer(InputEvent::Kind kind, double x, double y) {
    // A press that began on a native view stays with it until the release; a press elsewhere
    // stays with the display list, even when it moves over a view.
    if (auto pressed = _nativePress.lock()) {
        pressed->pointer(kind, x, y);
        if (kind == InputEvent::Kind::PointerUp)
            _nativePress.reset();
        return;
    }
    if (kind == InputEvent::Kind::PointerDown || !_pointerDown) {
        for (auto it = _nativeViews.rbegin(); it != _nativeViews.rend(); ++it) {
            if (!(*it)->viewPort().contains(x, y))
                continue;
            auto view = *it;
            if (kind == InputEvent::Kind::PointerDown)
                _nativePress = view;
            view->pointer(kind, x, y);
            return;
        }
    }
    _pointer = {x, y};
    auto target = hitTarget(x, y);
    auto over = _overTarget.lock();
    if (target != over) {
        dispatchMouse(over, MouseEvent::MOUSE_OUT);
        _overTarget = target;
        dispatchMouse(target, MouseEvent::MOUSE_OVER);
    }
    switch (kind) {
    case InputEvent::Kind::PointerDown:
        _pointerDown = true;
        _pressTarget = target;
        dispatchMouse(target, MouseEvent::MOUSE_DOWN);
        break;
    case InputEvent::Kind::PointerMove:
        dispatchMouse(target, MouseEvent::MOUSE_MOVE);
        break;
    case InputEvent::Kind::PointerUp: {
        _pointerDown = false;
        // The release bubbles from the object under the pointer, so it always reaches the stage.
        dispatchMouse(target, MouseEvent::MOUSE_UP);
        auto pressed = _pressTarget.lock();
        _pressTarget.reset();
        if (pressed && pressed == target)
            dispatchMouse(target, MouseEvent::CLICK);
        break;
    }
    default:
        break;
    }
}

void Stage::handleKey(bool down, unsigned keyCode) {
    dispatchEvent(KeyboardEvent(down ? KeyboardEvent::KEY_DOWN : KeyboardEvent::KEY_UP, keyCode));
}

} // namespace platform
