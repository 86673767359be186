/*
 * Presses, releases, shows and hides a TouchyButton on a small clip and checks the events it
 * sends, the clip's frame and the sounds. Pointer calls reach the button at once and fill the
 * shared `log`, while the click comes only from ticking the button until the clip arrives at
 * "tap_end". Since `ticks` empties `log` before it starts, whatever a pointer call sent has to be
 * checked before the next `ticks`.
 */
#include "DisplayTestSupport.h"

#include "framework/display/TouchyButton.h"
#include "framework/media/BasicSound.h"

#include "platform/events/MouseEvent.h"
#include "platform/media/Sound.h"
#include "platform/testing/HeadlessDriver.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

using namespace framework;
using platform::Event;
using platform::MouseEvent;

namespace {

// A sound of one second of silence, enough to be playing for the rest of a test.
std::shared_ptr<BasicSound> quietSound() {
    auto sound = std::make_shared<platform::Sound>();
    // The samples are interleaved stereo at 44100 Hz, so 2 × 44100 values last one second.
    sound->loadSamples(std::vector<std::int16_t>(2 * 44100, 0));
    return std::make_shared<BasicSound>(sound);
}

class RecordingButton : public TouchyButton {
public:
    using TouchyButton::TouchyButton;
    int hidden = 0;

protected:
    // Counts arrivals at "hide", so a test can tell a hide still under way from a finished one.
    void onHide() override { ++hidden; }
};

// A 12-frame button clip, 100 × 50 at (100, 100) on the stage: "tap" on frame 2, "tap_end" three
// frames later, "show" on 8 and "hide" on 12.
class TouchyButtonTest : public ::testing::Test {
protected:
    // In the clip's own coordinates this is (50, 25), the middle of the drawn rectangle.
    static constexpr double X = 150, Y = 125;         // on the button
    static constexpr double OFF_X = 350, OFF_Y = 250; // on the bare stage

    // The rectangle is what the pointer can hit; an empty clip would leave every press on the bare
    // stage.
    void SetUp() override {
        clip->graphics().beginFill(0x00ff00);
        clip->graphics().drawRect(0, 0, 100, 50);
        clip->setX(100);
        clip->setY(100);
        driver.stage().addChild(clip);
        button->id = "option0";
        for (const char* type : {MouseEvent::MOUSE_DOWN, MouseEvent::MOUSE_UP, MouseEvent::CLICK})
            button->addEventListener(type, [this](Event& e) {
                // The listener reaches the button through `this`. Capturing the shared pointer
                // instead would let the button own itself through its own listener and never be
                // freed.
                EXPECT_EQ(e.target(), button.get());
                EXPECT_NE(dynamic_cast<MouseEvent*>(&e), nullptr);
                log.push_back(e.type());
            });
    }
    // Ticks the button `n` times (one per frame) and returns what it sent meanwhile.
    std::vector<std::string> ticks(int n) {
        log.clear();
        for (int i = 0; i < n; ++i) {
            driver.step();
            button->tick();
        }
        return log;
    }
    using Events = std::vector<std::string>;

    // Members are built in this order and destroyed in reverse: the button's initializer needs the
    // clip and both sounds, and the driver with its stage outlives them all.
    platform::HeadlessDriver driver{400, 300};
    std::shared_ptr<platform::MovieClip> clip =
        display_test::clipOf(12, {{"tap", 2}, {"tap_end", 5}, {"show", 8}, {"hide", 12}}, "button");
    std::shared_ptr<BasicSound> pressSound = quietSound();
    std::shared_ptr<BasicSound> releaseSound = quietSound();
    std::shared_ptr<RecordingButton> button =
        std::make_shared<RecordingButton>(clip, pressSound, releaseSound);
    Events log;
};

TEST_F(TouchyButtonTest, PressReleaseAndClickOverTicks) {
    // With its children out of mouse handling, the clip itself is the target of a press, whatever
    // art lies under the pointer.
    EXPECT_FALSE(clip->mouseChildren());
    driver.pointerDown(X, Y);
    EXPECT_EQ(log, Events{"mouseDown"});
    EXPECT_TRUE(pressSound->isPlaying());
    EXPECT_FALSE(releaseSound->isPlaying());
    EXPECT_EQ(clip->currentFrame(), 2);
    // Held at "tap" while the touch lasts.
    EXPECT_EQ(ticks(4), Events{});
    EXPECT_EQ(clip->currentFrame(), 2);

    log.clear();
    driver.pointerUp(X, Y);
    EXPECT_EQ(log, (Events{"mouseUp"}));
    EXPECT_TRUE(releaseSound->isPlaying());
    // The release plays from frame 2: two ticks reach frame 4, and the third arrives at "tap_end"
    // on 5 and sends the click.
    EXPECT_EQ(ticks(2), Events{});
    EXPECT_EQ(ticks(1), Events{"click"});
    EXPECT_EQ(clip->currentFrame(), 5);
    EXPECT_EQ(ticks(10), Events{});
}

TEST_F(TouchyButtonTest, ReleaseOffTheButtonStillEndsInClickWithoutSoundOrMouseUp) {
    driver.pointerDown(X, Y);
    // The button never gets this release itself; it learns of it through a listener it keeps on
    // the stage during a press.
    driver.pointerUp(OFF_X, OFF_Y);
    EXPECT_EQ(log, Events{"mouseDown"});
    EXPECT_FALSE(releaseSound->isPlaying());
    EXPECT_EQ(ticks(2), Events{});
    EXPECT_EQ(ticks(1), Events{"click"});

    // The stage's release is heard once per press only.
    log.clear();
    // A stage listener left over from the first press would take this release for its own and
    // start another click.
    driver.tapAt(OFF_X, OFF_Y);
    EXPECT_EQ(ticks(5), Events{});
}

TEST_F(TouchyButtonTest, ASecondPressMidReleaseGivesOneClick) {
    driver.tapAt(X, Y);
    EXPECT_EQ(ticks(2), Events{});
    EXPECT_EQ(clip->currentFrame(), 4);
    log.clear();
    // The clip is at 4, one tick short of the click. Pressing again sends it back to 2 and drops
    // the unfinished release, so only the second release clicks.
    driver.pointerDown(X, Y);
    EXPECT_EQ(clip->currentFrame(), 2);
    EXPECT_EQ(ticks(6), Events{});
    log.clear();
    driver.pointerUp(X, Y);
    EXPECT_EQ(log, Events{"mouseUp"});
    EXPECT_EQ(ticks(10), Events{"click"});
}

TEST_F(TouchyButtonTest, AToggleStaysPressedUntilReleasedInCode) {
    button->toggle = true;
    driver.tapAt(X, Y);
    // The extra parentheses keep the macro from splitting its arguments at the comma inside the
    // braces.
    EXPECT_EQ(log, (Events{"mouseDown", "mouseUp"}));
    EXPECT_EQ(ticks(10), Events{});
    EXPECT_EQ(clip->currentFrame(), 2);
    // Letting go in code runs the same way from 2 to 5 as a finger's release, hence the click on
    // the third tick.
    button->setPressed(false);
    EXPECT_EQ(ticks(3), Events{"click"});

    // A toggle released off the button still plays its release.
    log.clear();
    driver.pointerDown(X, Y);
    driver.pointerUp(OFF_X, OFF_Y);
    EXPECT_EQ(ticks(3), (Events{"click"}));
}

TEST_F(TouchyButtonTest, SelectedDisablesAndHoldsPressed) {
    button->setSelected(true);
    EXPECT_FALSE(button->enabled());
    EXPECT_EQ(clip->currentFrame(), 2);
    driver.tapAt(X, Y);
    EXPECT_EQ(log, Events{});
    button->setSelected(false);
    EXPECT_TRUE(button->enabled());
    // Deselecting lets go of the held press, so a click arrives although no touch was ever
    // accepted.
    EXPECT_EQ(ticks(3), Events{"click"});
}

TEST_F(TouchyButtonTest, ShowBringsInputBackOnlyOnArrivalAndHideTakesItAtOnce) {
    clip->setVisible(false);
    button->setEnabled(false);
    button->show();
    EXPECT_TRUE(clip->visible());
    EXPECT_FALSE(button->enabled());
    // Six ticks take the clip from frame 1 to 7, one short of "show" on 8.
    ticks(6);
    EXPECT_EQ(clip->currentFrame(), 7);
    EXPECT_FALSE(button->enabled());
    EXPECT_FALSE(button->isOpen());
    ticks(1);
    EXPECT_TRUE(button->enabled());
    EXPECT_TRUE(button->isOpen());
    driver.pointerDown(X, Y);
    EXPECT_EQ(log, Events{"mouseDown"});
    driver.pointerUp(OFF_X, OFF_Y);

    // Hidden: input goes at once, the open flag on reaching "hide".
    button->timeline->gotoAndStop("show");
    button->hide();
    EXPECT_FALSE(button->enabled());
    // From 8, three ticks reach 11; the fourth lands on 12, where the open flag drops and `onHide`
    // runs.
    ticks(3);
    EXPECT_TRUE(button->isOpen());
    EXPECT_EQ(button->hidden, 0);
    ticks(1);
    EXPECT_FALSE(button->isOpen());
    EXPECT_EQ(button->hidden, 1);
    log.clear();
    driver.tapAt(X, Y);
    EXPECT_EQ(log, Events{});

    // Hiding from beyond "show" starts from "show".
    button->timeline->gotoAndStop(10);
    button->hide();
    EXPECT_EQ(clip->currentFrame(), 8);
    // Four ticks are enough only because the clip was set back to 8; the second arrival brings the
    // count to 2.
    ticks(4);
    EXPECT_EQ(button->hidden, 2);
}

TEST_F(TouchyButtonTest, NeverTickedNeverClicks) {
    driver.tapAt(X, Y);
    // The driver's own frames don't move the button's timeline. Without `tick` the release never
    // reaches "tap_end".
    driver.step(30);
    EXPECT_EQ(log, (Events{"mouseDown", "mouseUp"}));
}

TEST_F(TouchyButtonTest, LeavingTheStageForgetsTheStageRelease) {
    driver.pointerDown(X, Y);
    // The fixture still holds the clip, so it outlives its removal. Leaving the stage mid-press
    // takes the stage listener away, and the clip stays held at "tap" because no release arrives.
    driver.stage().removeChild(clip.get());
    driver.pointerUp(OFF_X, OFF_Y);
    EXPECT_EQ(ticks(10), Events{});
    EXPECT_EQ(clip->currentFrame(), 2);
}

TEST_F(TouchyButtonTest, DisposedButtonsAndDroppedOnesHearNothing) {
    button->dispose();
    driver.tapAt(X, Y);
    EXPECT_EQ(log, Events{});
    EXPECT_EQ(clip->currentFrame(), 1);

    // A button dropped mid-press leaves no listener behind on the stage.
    auto other = std::make_shared<TouchyButton>(clip);
    // The fixture's button is already disposed, so the stage listener checked next can only be the
    // one `other` added.
    driver.pointerDown(X, Y);
    EXPECT_TRUE(driver.stage().hasEventListener(MouseEvent::MOUSE_UP));
    // This is the last owner, so the button must be destroyed here; a listener on the stage that
    // shared ownership would keep it alive.
    other.reset();
    EXPECT_FALSE(driver.stage().hasEventListener(MouseEvent::MOUSE_UP));
    driver.pointerUp(X, Y);
}

TEST(TouchyButtonHandler, OneHandlerTellsButtonsApartById) {
    platform::HeadlessDriver driver{400, 300};
    std::vector<std::shared_ptr<TouchyButton>> buttons;
    std::vector<std::string> clicked;
    for (int i = 0; i < 2; ++i) {
        auto clip = display_test::clipOf(5, {{"tap", 2}, {"tap_end", 3}});
        clip->graphics().beginFill(0);
        clip->graphics().drawRect(0, 0, 50, 50);
        clip->setX(100.0 * i);
        driver.stage().addChild(clip);
        auto b = std::make_shared<TouchyButton>(clip);
        b->id = "option" + std::to_string(i);
        b->addEventListener(MouseEvent::CLICK,
                            [&clicked](Event& e) { clicked.push_back(e.targetAs<TouchyButton>()->id); });
        buttons.push_back(b);
    }
    // The second button is tapped first: x = 125 falls in its 100 to 150, and x = 25 in the first
    // one's 0 to 50.
    driver.tapAt(125, 25);
    driver.tapAt(25, 25);
    // "tap" to "tap_end" is one frame, so both clicks fall in the first round. They come in the
    // order of ticking, not of tapping, which puts option0 first.
    for (int i = 0; i < 3; ++i)
        for (auto& b : buttons)
            b->tick();
    EXPECT_EQ(clicked, (std::vector<std::string>{"option0", "option1"}));
}

} // namespace
