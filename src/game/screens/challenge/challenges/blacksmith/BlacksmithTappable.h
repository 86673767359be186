#pragma once

#include "platform/display/Point.h"
#include "platform/events/EventDispatcher.h"

#include <memory>
#include <string>

namespace platform {
class MovieClip;
class MouseEvent;
} // namespace platform
namespace framework {
class Timeline;
}

namespace game {

// What the three tappable forge items share: an animation, a hit area that takes the pointer while
// enabled (drawn fully transparent), and a tap dot the demonstration plays on the item. A pointer down
// makes the item react and sends one "tap" (`BlacksmithTapEvent`); `tap` makes it react and plays the
// dot, sending nothing. Each item says how it reacts.
class BlacksmithTappable : public platform::EventDispatcher {
public:
    BlacksmithTappable(std::shared_ptr<platform::MovieClip> animation,
                       std::shared_ptr<platform::MovieClip> hit, std::shared_ptr<platform::MovieClip> tapDot,
                       std::string itemID);
    ~BlacksmithTappable() override;

    // The demonstration's tap: the dot plays from its first frame to its last, then the item reacts.
    void tap();
    // While disabled the hit area ignores the pointer; a reaction under way runs on.
    void setEnabled(bool enabled);
    bool enabled() const { return _enabled; }
    // The tap dot's registration point on the stage.
    platform::Point position() const;

    const std::string id;
    const std::shared_ptr<platform::MovieClip> animation;
    const std::shared_ptr<platform::MovieClip> hit;
    const std::shared_ptr<platform::MovieClip> tapDot;
    const std::shared_ptr<framework::Timeline> dotline;
    const std::shared_ptr<framework::Timeline> timeline;

protected:
    // The item's answer to a tap of either kind; a new one starts a running one over.
    virtual void react() = 0;

private:
    void onPointerDown(platform::MouseEvent& event);

    bool _enabled = false;
};

} // namespace game
