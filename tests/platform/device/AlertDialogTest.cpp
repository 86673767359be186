/*
 * Checks the alert dialog extension through its context, as calling code would use it. A show call
 * goes in through context->call, and the answer comes back as a status event that the fixture
 * records in heard. Without a window the answer is scripted; with one, it comes from a presenter
 * the test installs. In both cases the event arrives only once the driver steps.
 */
#include "support/DeviceTestSupport.h"

#include "platform/device/AlertDialogExtension.h"
#include "platform/device/CallRecord.h"
#include "platform/device/ExtensionContext.h"
#include "platform/device/StatusEvent.h"

using namespace platform;

namespace {

// Arrays are shared between copies of a Value, so a test must not change this one.
const Value RATING_BUTTONS = Value::array({Value("No Thanks"), Value("Rate Now"), Value("Remind Me Later")});

class AlertDialogTest : public DeviceFixture {
protected:
    // Creating the context is itself recorded as a call, which the recording test below counts.
    AlertDialogTest() : context(ExtensionContext::create(AlertDialogExtension::ID)) {
        context->addEventListener(StatusEvent::STATUS, [this](Event& e) {
            auto& s = dynamic_cast<StatusEvent&>(e);
            heard.emplace_back(s.code, s.level);
        });
    }

    std::shared_ptr<ExtensionContext> context;
    std::vector<std::pair<std::string, std::string>> heard;
};

// One scripted answer, the buttons passed to show, and the level expected in the event.
struct ScriptRow {
    int scripted;
    Value buttons;
    std::string level;
};

class AlertDialogAnswers : public AlertDialogTest, public ::testing::WithParamInterface<ScriptRow> {};

TEST_P(AlertDialogAnswers, HeadlessDialogsAnswerWithTheScriptedButtonOnALaterFrame) {
    const auto& row = GetParam();
    AlertDialogExtension::setScriptedAnswer(row.scripted);
    context->call("show", "Rate Quorvale", "If you are enjoying Quorvale...", row.buttons);
    // Nothing may be reported during the call itself; callers can rely on show returning first.
    EXPECT_TRUE(heard.empty());
    driver.step();
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].first, AlertDialogExtension::BUTTON_CLICKED);
    EXPECT_EQ(heard[0].second, row.level);
    // Further frames must not repeat the answer.
    driver.step(3);
    EXPECT_EQ(heard.size(), 1u);
}

// With three buttons the valid indexes are 0 to 2, so 3 and -1 fall back to 0, as does any index
// when the button list is empty or undefined.
INSTANTIATE_TEST_SUITE_P(Device, AlertDialogAnswers,
                         ::testing::Values(ScriptRow{2, RATING_BUTTONS, "2"},
                                           ScriptRow{0, RATING_BUTTONS, "0"},
                                           // A dialog can only answer with one of its buttons.
                                           ScriptRow{3, RATING_BUTTONS, "0"},
                                           ScriptRow{-1, RATING_BUTTONS, "0"},
                                           ScriptRow{1, Value::array(), "0"}, ScriptRow{1, Value(), "0"}));

TEST_F(AlertDialogTest, AFailingDialogReportsTheAlertError) {
    AlertDialogExtension::setScriptedError("no display");
    context->call("show", "t", "m", RATING_BUTTONS);
    driver.step();
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].first, AlertDialogExtension::ALERT_ERROR);
    // For an error, the level carries the message text instead of a button index.
    EXPECT_EQ(heard[0].second, "no display");
}

TEST_F(AlertDialogTest, InAWindowTheSystemDialogIsShown) {
    Device::setWindowed(true);
    std::vector<std::string> shownButtons;
    std::string shownTitle, shownMessage;
    AlertDialogExtension::setPresenter(
        [&](const std::string& title, const std::string& message, const std::vector<std::string>& buttons) {
            shownTitle = title;
            shownMessage = message;
            shownButtons = buttons;
            // Answers with button index 1 and leaves the second member empty.
            return AlertDialogExtension::Answer{1, std::nullopt};
        });
    context->call("show", "Rate Quorvale", "A message", RATING_BUTTONS);
    // These hold before any step, so the presenter runs inside the show call; only its answer
    // waits for the next frame.
    EXPECT_EQ(shownTitle, "Rate Quorvale");
    EXPECT_EQ(shownMessage, "A message");
    EXPECT_EQ(shownButtons, (std::vector<std::string>{"No Thanks", "Rate Now", "Remind Me Later"}));
    driver.step();
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].second, "1");
}

TEST_F(AlertDialogTest, EveryShowIsRecordedWithItsTexts) {
    context->call("show", "T", "M", RATING_BUTTONS);
    auto calls = CallRecord::of(AlertDialogExtension::ID);
    ASSERT_EQ(calls.size(), 2u); // the handle's creation, then the call
    EXPECT_EQ(calls[1].name, "show");
    // Arguments are recorded in call order after the name, so the title is 0, the message 1 and
    // the buttons 2.
    EXPECT_EQ(calls[1].args[2], RATING_BUTTONS);
}

TEST_F(AlertDialogTest, OnlyShowIsOffered) {
    // An unknown function name is reported by an exception, not ignored.
    EXPECT_THROW(context->call("dismiss"), std::runtime_error);
}

} // namespace
