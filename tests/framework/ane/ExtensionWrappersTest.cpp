/*
 * Tests the comScore and alert wrappers from both sides: calls they send out are read back from
 * CallRecord, and statuses are fed in through the wrapper's ExtensionContext. dispatchStatus
 * reaches the listeners inside the call, while postStatus and a dialog's scripted answer need
 * driver.step first, so tests of that kind step before they look. Device::setPresent and
 * ExtensionRegistry::install decide what a wrapper finds when it is created, so they run before
 * the wrapper is obtained. The alert wrapper is one shared instance, so listeners put on it have
 * to be taken off again.
 */
#include "../tracking/DeviceScratch.h"

#include "framework/ane/MNAlertEvent.h"
#include "framework/ane/MNAlertExtension.h"
#include "framework/ane/MNListener.h"
#include "framework/ane/comScore/ComScoreController.h"

#include "platform/core/Log.h"
#include "platform/device/AlertDialogExtension.h"
#include "platform/device/AudienceMeasurementExtension.h"
#include "platform/device/CallRecord.h"
#include "platform/device/ExtensionContext.h"
#include "platform/device/ExtensionRegistry.h"
#include "platform/device/NativeExtension.h"

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

using namespace framework;
using platform::CallRecord;
using platform::Log;
using platform::Value;

namespace {

constexpr const char* CLIENT_ID = "7654321";
constexpr const char* PUBLISHER_SECRET = "0123456789abcdef0123456789abcdef";

using ComScoreControllerTest = DeviceScratch;

// Wrapper and native side meet through these strings: the id selects the extension and the status
// code selects the event. If one of a pair changed alone, statuses or calls would miss their
// target, so each pair is compared by content.
TEST_F(ComScoreControllerTest, ItsIdsAreThoseOfTheNativeSide) {
    EXPECT_STREQ(ComScoreController::EXTENSION_ID, platform::AudienceMeasurementExtension::ID);
    EXPECT_STREQ(MNAlertExtension::EXTENSION_ID, platform::AlertDialogExtension::ID);
    EXPECT_STREQ(MNAlertEvent::ALERT_BUTTON_CLICKED, platform::AlertDialogExtension::BUTTON_CLICKED);
    EXPECT_STREQ(MNAlertEvent::ALERT_ERROR, platform::AlertDialogExtension::ALERT_ERROR);
}

// The constructor itself reports the missing extension, so presence is switched off before the
// controller is built.
TEST_F(ComScoreControllerTest, MissingExtensionThrows) {
    platform::Device::setPresent(ComScoreController::EXTENSION_ID, false);
    Log::Capture log;
    try {
        ComScoreController controller;
        // Reached only when the constructor returns normally. Without it the test would pass
        // although nothing was thrown, since the message check sits in the handler.
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "comScore native extension is not supported on this platform.");
    }
    // The success line must come after the point of failure, not before it.
    EXPECT_FALSE(log.contains("Successfully initialized"));
}

// Covers the outgoing call first, then the incoming statuses, first quietly and then in verbose
// mode.
TEST_F(ComScoreControllerTest, StartsTheServiceAndTurnsEveryStatusIntoATestEvent) {
    Log::Capture log;
    ComScoreController controller;
    EXPECT_TRUE(log.contains("ComScoreController:: Successfully initialized for this platform."));
    EXPECT_EQ(controller.context()->contextType(), "");
    controller.configureAndStart(CLIENT_ID, PUBLISHER_SECRET);
    auto calls = CallRecord::of(ComScoreController::EXTENSION_ID);
    // One call is already on record before configureAndStart, which is why the call of interest is
    // at index 1. The size is asserted because the next lines index into the list.
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[1].name, "configureAndStart");
    ASSERT_EQ(calls[1].args.size(), 2u);
    // The record holds an object with the length of each argument instead of its text: 7 for
    // CLIENT_ID and 32 for PUBLISHER_SECRET.
    EXPECT_EQ(calls[1].args[0].get("length").asInt(), 7);
    EXPECT_EQ(calls[1].args[1].get("length").asInt(), 32);

    int tests = 0;
    controller.addEventListener(ComScoreController::TEST_EVENT, [&](platform::Event& e) {
        ++tests;
        EXPECT_FALSE(e.bubbles());
        EXPECT_FALSE(e.cancelable());
    });
    // Code and level play no part in whether TEST_EVENT is raised: even the pair of empty strings
    // counts, giving 2. Verbose is still off here, so neither status may leave a line in the log.
    controller.context()->dispatchStatus("anything", "info");
    controller.context()->dispatchStatus("", "");
    EXPECT_EQ(tests, 2);
    EXPECT_FALSE(log.contains("Received status event"));

    controller.setVerbose(true);
    // A posted status waits for the driver, unlike the two dispatched above, so the count reaches
    // 3 only after the steps.
    controller.context()->postStatus("started", "status");
    driver.step(2);
    EXPECT_EQ(tests, 3);
    EXPECT_TRUE(
        log.contains("ComScoreController :: Received status event :: code = started, level = status"));
}

class AlertExtensionTest : public DeviceScratch {
protected:
    // The alerts the extension dispatches.
    struct Heard {
        // Copies, so an event can still be examined after its dispatch has ended.
        std::vector<MNAlertEvent> events;
        // The listeners keep the address of this object, so it must not move and must be
        // unregistered before it goes away. Casting to a reference makes an event of another class
        // throw std::bad_cast instead of being recorded wrongly.
        void listen(MNAlertExtension& alert) {
            // Both types are registered with this object as owner, which lets
            // removeEventListenersOf(&heard) drop them in one call.
            for (const char* type : {MNAlertEvent::ALERT_BUTTON_CLICKED, MNAlertEvent::ALERT_ERROR})
                alert.addEventListener(
                    type, [this](platform::Event& e) { events.push_back(dynamic_cast<MNAlertEvent&>(e)); },
                    this);
        }
    };
};

// Table test of the way a status pair becomes an event: the code picks the type, and the level
// becomes either the button index or the error text.
TEST_F(AlertExtensionTest, StatusCodesBecomeAlertEvents) {
    struct Row {
        const char* code;
        const char* level;
        std::optional<std::string> type; // none: no event
        int buttonIndex;
        std::string errorMessage;
        // A null pointer means the log is not checked for that row, not that it has to be empty.
        const char* logged;
    };
    // For a button click the level is parsed as an integer: "2" gives index 2. "two" has no digits
    // and the twenty nines exceed even a 64-bit integer, so both fall back to index 0 and log "not
    // a whole number". For an error the level is copied to errorMessage and the index stays 0.
    const std::vector<Row> rows{
        {MNAlertEvent::ALERT_BUTTON_CLICKED, "2", MNAlertEvent::ALERT_BUTTON_CLICKED, 2, "", nullptr},
        {MNAlertEvent::ALERT_BUTTON_CLICKED, "0", MNAlertEvent::ALERT_BUTTON_CLICKED, 0, "", nullptr},
        {MNAlertEvent::ALERT_ERROR, "no window", MNAlertEvent::ALERT_ERROR, 0, "no window",
         "ALERT_ERROR: no window"},
        {"com.mornwell.ane.MNAlertExtension.button_clicked", "1", std::nullopt, 0, "", nullptr},
        {"something else", "1", std::nullopt, 0, "", nullptr},
        // An answer that names no button counts as the first one.
        {MNAlertEvent::ALERT_BUTTON_CLICKED, "two", MNAlertEvent::ALERT_BUTTON_CLICKED, 0, "",
         "not a whole number"},
        {MNAlertEvent::ALERT_BUTTON_CLICKED, "99999999999999999999", MNAlertEvent::ALERT_BUTTON_CLICKED, 0,
         "", "not a whole number"},
    };
    auto alert = MNAlertExtension::getInstance();
    ASSERT_TRUE(alert);
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.code) + " / " + row.level);
        // A new recorder for each row, so the expected size of 1 counts this row's event alone.
        Heard heard;
        heard.listen(*alert);
        Log::Capture log;
        alert->context()->dispatchStatus(row.code, row.level);
        if (!row.type) {
            EXPECT_TRUE(heard.events.empty());
        } else {
            // Asserted rather than expected, because events[0] is read right after.
            ASSERT_EQ(heard.events.size(), 1u);
            EXPECT_EQ(heard.events[0].type(), *row.type);
            EXPECT_EQ(heard.events[0].buttonIndex, row.buttonIndex);
            EXPECT_EQ(heard.events[0].errorMessage, row.errorMessage);
            EXPECT_FALSE(heard.events[0].bubbles());
        }
        if (row.logged) {
            EXPECT_TRUE(log.contains(row.logged));
        }
        // The alert outlives this row's recorder, so its listeners have to go before the recorder
        // leaves scope.
        alert->removeEventListenersOf(&heard);
    }
}

TEST_F(AlertExtensionTest, ShowsTheDialogAndReportsTheButtonOnALaterFrame) {
    // The scripted answer is a zero-based index, so 1 stands for "Later" in the list shown below.
    platform::AlertDialogExtension::setScriptedAnswer(1);
    ASSERT_TRUE(MNAlertExtension::isSupported());
    auto alert = MNAlertExtension::getInstance();
    EXPECT_EQ(alert, MNAlertExtension::getInstance());
    Heard heard;
    heard.listen(*alert);
    alert->show("Rate us", "Do you like it?", {"Never", "Later", "Rate"});
    // show only sends the request. The answer arrives as a status on a later frame, so nothing may
    // be heard yet.
    EXPECT_TRUE(heard.events.empty());
    driver.step(2);
    ASSERT_EQ(heard.events.size(), 1u);
    EXPECT_EQ(heard.events[0].type(), MNAlertEvent::ALERT_BUTTON_CLICKED);
    EXPECT_EQ(heard.events[0].buttonIndex, 1);

    auto calls = CallRecord::of(MNAlertExtension::EXTENSION_ID);
    ASSERT_FALSE(calls.empty());
    // The last record is used because other calls to the extension may precede show.
    EXPECT_EQ(calls.back().name, "show");
    EXPECT_EQ(calls.back().args, (std::vector<Value>{Value("Rate us"), Value("Do you like it?"),
                                                     Value::array({"Never", "Later", "Rate"})}));
    alert->removeEventListenersOf(&heard);
}

// When show is called without buttons, the third argument is still sent, as an array of size 0, so
// the native side receives three arguments in either case.
TEST_F(AlertExtensionTest, NoButtonsGoOutAsAnEmptyList) {
    auto alert = MNAlertExtension::getInstance();
    ASSERT_TRUE(alert);
    alert->show("Title", "Message");
    auto calls = CallRecord::of(MNAlertExtension::EXTENSION_ID);
    ASSERT_FALSE(calls.empty());
    ASSERT_EQ(calls.back().args.size(), 3u);
    EXPECT_TRUE(calls.back().args[2].isArray());
    EXPECT_EQ(calls.back().args[2].size(), 0u);
}

// A failed creation is not remembered: a later attempt looks for the extension again and can
// succeed.
TEST_F(AlertExtensionTest, MissingExtensionIsNotSupportedAndIsTriedAgain) {
    platform::Device::setPresent(MNAlertExtension::EXTENSION_ID, false);
    Log::Capture log;
    EXPECT_FALSE(MNAlertExtension::isSupported());
    EXPECT_EQ(MNAlertExtension::getInstance(), nullptr);
    // isSupported and getInstance each make their own attempt, so both lines appear twice. A
    // cached failure would leave the count at 1.
    EXPECT_EQ(log.count("ANE Extension Failed to initialize."), 2u);
    EXPECT_EQ(log.count("ANE Extension extension is not supported for this platform."), 2u);

    platform::Device::setPresent(MNAlertExtension::EXTENSION_ID, true);
    EXPECT_TRUE(MNAlertExtension::isSupported());
}

// A dialog whose native side fails when asked to show.
class FailingDialog final : public platform::NativeExtension {
public:
    // Throws whatever function is asked for, so the wrapper's handling is tested without regard to
    // the arguments.
    Value call(platform::ExtensionContext&, std::string_view, const std::vector<Value>&) override {
        throw std::runtime_error("the screen is locked");
    }
};

// An exception from the native side must stop at show and end as a log line, and a destroyed
// wrapper must ignore further calls.
TEST_F(AlertExtensionTest, ANativeErrorWhileShowingIsLoggedAndDestroyEndsIt) {
    // Installed before getInstance, so the wrapper's context is created with the failing dialog
    // behind it.
    platform::ExtensionRegistry::install(MNAlertExtension::EXTENSION_ID,
                                         [] { return std::make_unique<FailingDialog>(); });
    auto alert = MNAlertExtension::getInstance();
    ASSERT_TRUE(alert);
    Log::Capture log;
    alert->show("t", "m", {"OK"});
    EXPECT_TRUE(log.contains("Erroring calling function: show -- the screen is locked"));

    // destroy drops the context but leaves the wrapper object usable: the second show returns
    // without a native call and without a log line.
    alert->destroy();
    EXPECT_EQ(alert->context(), nullptr);
    log.clear();
    // Taken after the first show, so the comparison sees only what the call on the destroyed
    // wrapper adds.
    const auto callsBefore = CallRecord::count(MNAlertExtension::EXTENSION_ID, "show");
    alert->show("t", "m", {"OK"});
    EXPECT_EQ(CallRecord::count(MNAlertExtension::EXTENSION_ID, "show"), callsBefore);
    EXPECT_TRUE(log.lines().empty());
}

// A default listener has id -1 and an empty callback, so the callback must be tested before it is
// called. A constructed one returns the callable it was given.
TEST(MNListener, HoldsItsIdAndCallback) {
    MNListener none;
    EXPECT_EQ(none.id(), -1);
    EXPECT_FALSE(none.callback());
    int called = 0;
    MNListener listener(4, [&] { ++called; });
    EXPECT_EQ(listener.id(), 4);
    listener.callback()();
    EXPECT_EQ(called, 1);
}

} // namespace
