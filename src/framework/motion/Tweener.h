#pragma once

#include "framework/motion/easing/EaseFunction.h"

#include "platform/events/EventDispatcher.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class DisplayObject;
}

namespace framework {

// Time-based tweens: each moves one numeric property of a target to a value over a duration in
// seconds, with an easing function of the framework's form (time and duration in seconds), and may
// call back when it arrives. Tweens advance on the main loop's frames by its millisecond clock, so
// they follow the same time as everything else.
//
// A target is any object, known by its address; a property is a name with a getter and a setter (a
// display object's common properties come ready-made). A new tween of a property that is already
// moving replaces the running one, which ends where it stands without calling back. A tween of no
// length (0 s, less, or not a number) applies its value and calls back at once.
//
// Every tween belongs to the Tweener that made it: owners keep one as a member, so nothing moves or
// calls back after the owner is gone. A display object that is destroyed ends its tweens silently.
class Tweener {
public:
    enum class Property { X, Y, ScaleX, ScaleY, Alpha, Rotation, Width, Height };
    using Getter = std::function<double()>;
    using Setter = std::function<void(double)>;
    using Callback = std::function<void()>;

    // A frame whose clock falls short of the end by less than this still ends the tween, so a
    // duration of whole frames ends on its last frame despite the rounding of the frame time.
    static constexpr double END_SLACK_MS = 1e-6;

    Tweener();
    ~Tweener();
    Tweener(const Tweener&) = delete;
    Tweener& operator=(const Tweener&) = delete;

    void to(const std::shared_ptr<platform::DisplayObject>& target, Property property, double value,
            double seconds, EaseFunction ease, Callback onComplete = {});
    void to(const void* target, std::string property, Getter get, Setter set, double value, double seconds,
            EaseFunction ease, Callback onComplete = {});

    // Ends tweens where they stand, without calling back.
    void stop(const void* target, std::string_view property);
    void stop(const platform::DisplayObject* target, Property property);
    void stopAll(const void* target);
    void stopAll(const platform::DisplayObject* target);
    void stopAll(const std::shared_ptr<platform::DisplayObject>& target) { stopAll(target.get()); }
    void stopAll();

    bool isTweening(const void* target) const;
    bool isTweening(const platform::DisplayObject* target) const;
    bool isTweening(const std::shared_ptr<platform::DisplayObject>& target) const {
        return isTweening(target.get());
    }
    std::size_t count() const { return _tweens.size(); }

    static std::string_view nameOf(Property property);

private:
    struct Tween {
        std::uint64_t id = 0;
        const void* target = nullptr;
        std::string property{};
        Setter set{};
        double begin = 0;
        double change = 0;
        double end = 0;
        double startMs = 0;
        double seconds = 0;
        EaseFunction ease = nullptr;
        Callback onComplete{};
        // Set for display objects: the tween ends silently once its object is gone.
        std::weak_ptr<void> guard{};
        bool guarded = false;
    };

    void start(Tween tween, const Getter& get);
    void remove(const void* target, std::string_view property);
    void onEnterFrame(platform::Event& event);
    void advance(double nowMs);
    void listen(bool on);

    std::vector<Tween> _tweens;
    std::uint64_t _nextId = 1;
    bool _listening = false;
    // Hears the main loop's frames.
    platform::EventDispatcher _frames;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

} // namespace framework
