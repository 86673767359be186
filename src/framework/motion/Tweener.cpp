/*
 * Runs time-based property tweens held in one list. Both `to` forms build a record and hand it to
 * `start`, which replaces a running tween of the same target and property, notes the start value
 * and clock, and begins listening for frames. Each frame then advances the records and removes
 * those that arrived; the listener is dropped when the list is empty. User code may change the
 * list or destroy the Tweener during a step, so tweens are looked up by id and a shared flag is
 * checked after such calls.
 */
#include "framework/motion/Tweener.h"

#include "framework/motion/easing/Linear.h"

#include "platform/core/Timer.h"
#include "platform/display/DisplayObject.h"

#include <algorithm>
#include <utility>

namespace framework {

namespace {

// The display object overloads take the address through here, so starting, stopping and querying
// compare the same DisplayObject base address, which can differ from that of a derived object.
const void* identity(const platform::DisplayObject* target) {
    return static_cast<const void*>(target);
}

// Captures the target weakly, so a tween does not keep it alive; a dead target reads as 0.
Tweener::Getter getterOf(const std::weak_ptr<platform::DisplayObject>& weak, Tweener::Property property) {
    using P = Tweener::Property;
    return [weak, property]() -> double {
        auto o = weak.lock();
        if (!o)
            return 0;
        switch (property) {
        case P::X:
            return o->x();
        case P::Y:
            return o->y();
        case P::ScaleX:
            return o->scaleX();
        case P::ScaleY:
            return o->scaleY();
        case P::Alpha:
            return o->alpha();
        case P::Rotation:
            return o->rotation();
        case P::Width:
            return o->width();
        case P::Height:
            return o->height();
        }
        return 0;
    };
}

// The counterpart of getterOf: it writes nothing once the target is gone.
Tweener::Setter setterOf(const std::weak_ptr<platform::DisplayObject>& weak, Tweener::Property property) {
    using P = Tweener::Property;
    return [weak, property](double v) {
        auto o = weak.lock();
        if (!o)
            return;
        switch (property) {
        case P::X:
            o->setX(v);
            break;
        case P::Y:
            o->setY(v);
            break;
        case P::ScaleX:
            o->setScaleX(v);
            break;
        case P::ScaleY:
            o->setScaleY(v);
            break;
        case P::Alpha:
            o->setAlpha(v);
            break;
        case P::Rotation:
            o->setRotation(v);
            break;
        case P::Width:
            o->setWidth(v);
            break;
        case P::Height:
            o->setHeight(v);
            break;
        }
    };
}

} // namespace

Tweener::Tweener() = default;

Tweener::~Tweener() {
    *_alive = false;
}

std::string_view Tweener::nameOf(Property property) {
    switch (property) {
    case Property::X:
        return "x";
    case Property::Y:
        return "y";
    case Property::ScaleX:
        return "scaleX";
    case Property::ScaleY:
        return "scaleY";
    case Property::Alpha:
        return "alpha";
    case Property::Rotation:
        return "rotation";
    case Property::Width:
        return "width";
    case Property::Height:
        return "height";
    }
    return "";
}

void Tweener::to(const std::shared_ptr<platform::DisplayObject>& target, Property property, double value,
                 double seconds, EaseFunction ease, Callback onComplete) {
    if (!target)
        return;
    std::weak_ptr<platform::DisplayObject> weak = target;
    Tween tween{.target = identity(target.get()),
                .property = std::string(nameOf(property)),
                .set = setterOf(weak, property),
                .end = value,
                .seconds = seconds,
                .ease = ease,
                .onComplete = std::move(onComplete)};
    // Lets `advance` drop the tween without calling back once the object is destroyed; the weak
    // setter alone would let it run on and complete.
    tween.guard = std::weak_ptr<void>(target);
    tween.guarded = true;
    start(std::move(tween), getterOf(weak, property));
}

void Tweener::to(const void* target, std::string property, Getter get, Setter set, double value,
                 double seconds, EaseFunction ease, Callback onComplete) {
    // A setter is required, but a getter is not: see `start` for what happens without one.
    if (!set)
        return;
    Tween tween{.target = target,
                .property = std::move(property),
                .set = std::move(set),
                .end = value,
                .seconds = seconds,
                .ease = ease,
                .onComplete = std::move(onComplete)};
    start(std::move(tween), get);
}

void Tweener::start(Tween tween, const Getter& get) {
    // `remove` leaves the frame listener in place even if the list becomes empty, as a new tween
    // usually follows. If this one arrives at once instead, the next frame finds the list empty
    // and stops listening.
    remove(tween.target, tween.property);
    if (!tween.ease)
        tween.ease = &Linear::easeNone;
    // Written as a negated comparison so that NaN also takes this branch.
    if (!(tween.seconds > 0)) {
        // Nothing to move through: arrive now.
        auto alive = _alive;
        Callback done = std::move(tween.onComplete);
        tween.set(tween.end);
        // The setter may have destroyed the Tweener, and then the callback must not run.
        if (*alive && done)
            done();
        return;
    }
    // Without a getter the change is 0 and the tween starts at its end value, so it serves as a
    // delay before the callback.
    tween.begin = get ? get() : tween.end;
    tween.change = tween.end - tween.begin;
    tween.startMs = platform::getTimer();
    // Ids are not reused, so an id noted by `advance` cannot match a tween started later.
    tween.id = _nextId++;
    _tweens.push_back(std::move(tween));
    listen(true);
}

void Tweener::remove(const void* target, std::string_view property) {
    std::erase_if(_tweens, [&](const Tween& t) { return t.target == target && t.property == property; });
}

void Tweener::stop(const void* target, std::string_view property) {
    remove(target, property);
    if (_tweens.empty())
        listen(false);
}

void Tweener::stop(const platform::DisplayObject* target, Property property) {
    stop(identity(target), nameOf(property));
}

void Tweener::stopAll(const void* target) {
    std::erase_if(_tweens, [&](const Tween& t) { return t.target == target; });
    if (_tweens.empty())
        listen(false);
}

void Tweener::stopAll(const platform::DisplayObject* target) {
    stopAll(identity(target));
}

void Tweener::stopAll() {
    _tweens.clear();
    listen(false);
}

bool Tweener::isTweening(const void* target) const {
    return std::any_of(_tweens.begin(), _tweens.end(), [&](const Tween& t) { return t.target == target; });
}

bool Tweener::isTweening(const platform::DisplayObject* target) const {
    return isTweening(identity(target));
}

void Tweener::onEnterFrame(platform::Event&) {
    advance(platform::getTimer());
}

void Tweener::advance(double nowMs) {
    auto alive = _alive;
    // Setters and callbacks may start or stop tweens: walk the ones of this moment by id. Tweens
    // started meanwhile wait for the next frame.
    std::vector<std::uint64_t> ids;
    ids.reserve(_tweens.size());
    for (const auto& t : _tweens)
        ids.push_back(t.id);
    for (auto id : ids) {
        // Searched anew each time, since an earlier setter or callback may have removed this tween
        // or moved the list's storage.
        auto it = std::find_if(_tweens.begin(), _tweens.end(), [id](const Tween& t) { return t.id == id; });
        if (it == _tweens.end())
            continue;
        if (it->guarded && it->guard.expired()) {
            _tweens.erase(it);
            continue;
        }
        const double elapsedMs = nowMs - it->startMs;
        // A tween of 0.5 s started at 1000 ms is done at 1500 ms. At 1250 ms the curve gets time
        // 0.25 of 0.5, so a linear move from 0 to 10 sets 5.
        const bool done = elapsedMs >= it->seconds * 1000 - END_SLACK_MS;
        // The last value is the exact end, free of the curve's rounding. A clock reading before
        // the start counts as time 0.
        const double value =
            done ? it->end : it->ease(std::max(0.0, elapsedMs) / 1000, it->begin, it->change, it->seconds);
        // Run from a copy, because the setter may stop this very tween or add others, destroying
        // or moving the stored function while it executes.
        Setter set = it->set;
        Callback callback;
        if (done) {
            callback = std::move(it->onComplete);
            // Removed before the setter and callback run, so they see the tween as finished and
            // may start a new one on the same property without it being erased here.
            _tweens.erase(it);
        }
        set(value);
        if (!*alive)
            return;
        if (callback) {
            callback();
            if (!*alive)
                return;
        }
    }
    // Checked after the callbacks, so a tween that one of them started keeps the listener.
    if (_tweens.empty())
        listen(false);
}

void Tweener::listen(bool on) {
    // Keeps registration to one listener however many tweens start.
    if (on == _listening)
        return;
    _listening = on;
    if (on)
        _frames.addEventListener(platform::Event::ENTER_FRAME, this, &Tweener::onEnterFrame);
    else
        _frames.removeEventListener(platform::Event::ENTER_FRAME, this, &Tweener::onEnterFrame);
}

} // namespace framework
