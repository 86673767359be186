/*
 * Translates pointer events on a clip into label jumps and plays on a `Tickline`, and translates
 * that player's "complete" back into a click, an opening or a closing. Release listeners on the
 * clip and the stage are added by a press and taken off by whichever release comes first. `_stage`
 * remembers where the outer listener sits, so it can be removed after the clip has left the stage.
 */
#include "framework/display/TouchyButton.h"

namespace framework {

namespace {
constexpr const char* TAP = "tap";
constexpr const char* TAP_END = "tap_end";
constexpr const char* SHOW = "show";
constexpr const char* HIDE = "hide";
} // namespace

TouchyButton::TouchyButton(std::shared_ptr<platform::MovieClip> clip, std::shared_ptr<BasicSound> pressSound,
                           std::shared_ptr<BasicSound> releaseSound)
    : view(clip), timeline(std::make_shared<Tickline>(std::move(clip))), _pressSound(std::move(pressSound)),
      _releaseSound(std::move(releaseSound)) {
    // A null clip has already thrown in the `Tickline` constructor, so `view` can be used from
    // here on.
    timeline->addEventListener(platform::Event::COMPLETE, this, &TouchyButton::onTimelineComplete);
    // The whole clip is one target.
    view->setMouseChildren(false);
    view->addEventListener(platform::MouseEvent::MOUSE_DOWN, this, &TouchyButton::onPress);
    view->addEventListener(platform::Event::REMOVED_FROM_STAGE, this, &TouchyButton::onRemovedFromStage);
}

TouchyButton::~TouchyButton() {
    dispose();
}

// Also run by the destructor, so it can run twice; `_stage` is empty the second time.
void TouchyButton::dispose() {
    view->removeEventListenersOf(this);
    stopListeningToStage();
    timeline->removeEventListenersOf(this);
}

void TouchyButton::tick() {
    timeline->tick();
}

void TouchyButton::tap() {
    if (!toggle)
        timeline->play(TAP_END);
}

// Does not look at `toggle`, so a toggle button can still be let go from code.
void TouchyButton::setPressed(bool pressed) {
    if (pressed)
        timeline->gotoAndStop(TAP);
    else
        timeline->play(TAP_END);
}

void TouchyButton::setSelected(bool selected) {
    setEnabled(!selected);
    setPressed(selected);
}

void TouchyButton::show() {
    view->setVisible(true);
    timeline->play(SHOW);
}

void TouchyButton::hide() {
    setEnabled(false);
    const int showFrame = timeline->getLabelFrameNumber(SHOW);
    // A clip without "show" is not moved back to frame 1.
    if (showFrame > 0 && timeline->currentFrame() > showFrame)
        timeline->gotoAndStop(showFrame);
    timeline->play(HIDE);
}

void TouchyButton::onPress(platform::MouseEvent& event) {
    if (_pressSound)
        _pressSound->play();
    // The jump also makes "tap" the target, so ticks hold the clip there until a release.
    timeline->gotoAndStop(TAP);
    view->addEventListener(platform::MouseEvent::MOUSE_UP, this, &TouchyButton::onRelease);
    if (auto* stage = view->stage()) {
        // An earlier press may have left its listener; it must go before `_stage` is overwritten,
        // as that pointer is what finds the old stage.
        stopListeningToStage();
        auto shared = stage->sharedAs<platform::Stage>();
        _stage = shared;
        if (shared)
            shared->addEventListener(platform::MouseEvent::MOUSE_UP, this, &TouchyButton::onStageRelease);
    }
    dispatchEvent(event);
}

void TouchyButton::onRelease(platform::MouseEvent& event) {
    if (_releaseSound)
        _releaseSound->play();
    // The same release then reaches the stage with no one listening there.
    stopListeningForReleases();
    tap();
    dispatchEvent(event);
}

void TouchyButton::onStageRelease(platform::MouseEvent&) {
    stopListeningForReleases();
    // Bypasses `tap`, so a release outside lets the button go even when `toggle` is set.
    timeline->play(TAP_END);
}

void TouchyButton::onRemovedFromStage(platform::Event&) {
    stopListeningToStage();
}

void TouchyButton::stopListeningForReleases() {
    view->removeEventListener(platform::MouseEvent::MOUSE_UP, this, &TouchyButton::onRelease);
    stopListeningToStage();
}

void TouchyButton::stopListeningToStage() {
    if (auto stage = _stage.lock())
        stage->removeEventListener(platform::MouseEvent::MOUSE_UP, this, &TouchyButton::onStageRelease);
    _stage.reset();
}

void TouchyButton::onTimelineComplete(platform::Event&) {
    // The player stores the label before it dispatches "complete", so this is the section just
    // reached; other labels are ignored.
    const std::string& label = timeline->currentFrameLabel;
    if (label == TAP_END) {
        // The click carries the pointer's position at the end of the animation, not at the
        // release.
        const platform::Point local = view->mousePosition();
        const platform::Point global = view->localToGlobal(local);
        dispatchEvent(
            platform::MouseEvent(platform::MouseEvent::CLICK, true, global.x, global.y, local.x, local.y));
    } else if (label == HIDE) {
        _open = false;
        onHide();
    } else if (label == SHOW) {
        setEnabled(true);
        _open = true;
    }
}

} // namespace framework
