#pragma once

#include "platform/events/EventDispatcher.h"

#include <memory>

namespace platform {
class Sprite;
class Shape;
class MouseEvent;
} // namespace platform

namespace game {

// One kernel on the cob: an invisible hit circle, larger than the kernel, catches the pointer
// passing over it, so a quick swipe still knocks it off. Carries the kernel's fall while it drops.
class CornKernal : public platform::EventDispatcher {
public:
    static constexpr const char* HIT_NAME = "hit";

    explicit CornKernal(std::shared_ptr<platform::Sprite> view);
    ~CornKernal() override;

    // Stops listening to the pointer (the kernel's clip outlives it in its art package).
    void dispose();

    const std::shared_ptr<platform::Sprite> view;
    std::shared_ptr<platform::Shape> hit;
    double xSpeed = 0;
    double ySpeed = 0;
    double rotSpeed = 0;
    double xDistance = 0;
    double yDistance = 0;

private:
    void onPointerMove(platform::MouseEvent& event);
};

} // namespace game
