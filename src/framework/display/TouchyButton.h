#pragma once

#include "framework/display/Tickline.h"
#include "framework/media/BasicSound.h"

#include "platform/display/MovieClip.h"
#include "platform/display/Stage.h"
#include "platform/events/EventDispatcher.h"
#include "platform/events/MouseEvent.h"

#include <memory>
#include <string>

namespace framework {

// Turns a clip into a button whose looks are its frame labels: "tap" (pressed), "tap_end" (the end
// of the release animation), and "show" and "hide" for buttons that come and go. A `Tickline` plays
// them, so the button animates only while its owner ticks it.
//
// A press plays the press sound, holds the clip at "tap" and sends "mouseDown"; a release over the
// button plays the release sound, plays towards "tap_end" (unless `toggle` is set) and sends
// "mouseUp"; a release anywhere else plays towards "tap_end" silently, without "mouseUp". "click"
// comes when the animation reaches "tap_end", however it got there. Each event is the pointer event
// of that type with the button as its target, so one handler can serve several buttons by `id`.
class TouchyButton : public platform::EventDispatcher {
public:
    TouchyButton(std::shared_ptr<platform::MovieClip> view, std::shared_ptr<BasicSound> pressSound = nullptr,
                 std::shared_ptr<BasicSound> releaseSound = nullptr);
    ~TouchyButton() override;

    // One step of the animation; without it the button never animates or sends "click".
    void tick();

    bool enabled() const { return view->mouseEnabled(); }
    void setEnabled(bool enabled) { view->setMouseEnabled(enabled); }
    // Plays towards "tap_end" unless `toggle` is set.
    void tap();
    // Holds the clip at "tap", or plays towards "tap_end".
    void setPressed(bool pressed);
    // Disables a selected button and shows it pressed, or the other way round.
    void setSelected(bool selected);
    // Makes the clip visible and plays towards "show"; input comes back on reaching it.
    void show();
    // Turns input off at once and plays towards "hide" (from "show" when the clip stands beyond it).
    void hide();
    bool isOpen() const { return _open; }
    // Stops listening to the clip, the stage and the animation.
    void dispose();

    const std::shared_ptr<platform::MovieClip> view;
    const std::shared_ptr<Tickline> timeline;
    // The owner's tag ("option0"); the button does not use it.
    std::string id;
    // When set, a release over the button leaves it at "tap".
    bool toggle = false;

protected:
    // Runs on reaching "hide".
    virtual void onHide() {}

    std::shared_ptr<BasicSound> _pressSound;
    std::shared_ptr<BasicSound> _releaseSound;

private:
    void onPress(platform::MouseEvent& event);
    void onRelease(platform::MouseEvent& event);
    void onStageRelease(platform::MouseEvent& event);
    void onRemovedFromStage(platform::Event& event);
    void onTimelineComplete(platform::Event& event);
    void stopListeningForReleases();
    void stopListeningToStage();

    std::weak_ptr<platform::Stage> _stage;
    bool _open = false;
};

} // namespace framework
