/*
 * Drives extension handles from creation to disposal against a small native side that lives in the
 * test. The fixture installs a factory for it, ExtensionContext::create builds a handle on it, and
 * calls pass through the handle to EchoExtension while CallRecord keeps a trace. Answers travel
 * back as status events, which are queued until the driver steps a frame, so a test must listen
 * first and step before it checks.
 */
#include "support/DeviceTestSupport.h"

#include "platform/device/CallRecord.h"
#include "platform/device/ExtensionContext.h"
#include "platform/device/ExtensionRegistry.h"
#include "platform/device/NativeExtension.h"
#include "platform/device/StatusEvent.h"

#include <stdexcept>

using namespace platform;

namespace {

constexpr const char* ECHO_ID = "test.echo";

// Answers "echo" with its first argument and "ping" with a status on a later frame.
class EchoExtension final : public NativeExtension {
public:
    Value call(ExtensionContext& context, std::string_view name, const std::vector<Value>& args) override {
        if (name == "echo")
            return args.empty() ? Value() : args.front();
        if (name == "ping") {
            // postStatus only queues the status: the caller gets its empty Value back before a
            // listener hears anything. The level is the first argument as text, or empty without
            // one.
            context.postStatus("pong", args.empty() ? "" : args.front().asString());
            return Value();
        }
        throw std::runtime_error("no function " + std::string(name));
    }
};

class ExtensionContextTest : public DeviceFixture {
protected:
    ExtensionContextTest() {
        // Runs for each test, since gtest builds a new fixture every time. The factory makes a
        // fresh EchoExtension per call, so handles share no native side.
        ExtensionRegistry::install(ECHO_ID, [] { return std::make_unique<EchoExtension>(); });
    }

    // Collects the statuses a handle hears.
    struct Statuses {
        std::vector<std::pair<std::string, std::string>> heard;
        void listen(ExtensionContext& context) {
            // The listener keeps a pointer to this object, so a Statuses must stay in place and
            // alive for as long as its context can still dispatch.
            context.addEventListener(StatusEvent::STATUS, [this](Event& e) {
                auto& s = dynamic_cast<StatusEvent&>(e);
                heard.emplace_back(s.code, s.level);
            });
        }
    };
};

TEST_F(ExtensionContextTest, AnExtensionTheDeviceLacksGivesNoHandle) {
    EXPECT_EQ(ExtensionContext::create("no.such.extension", ""), nullptr);
    // Absence wins over installation: the factory stays registered, yet create gives null until
    // the extension is marked present again.
    Device::setPresent(ECHO_ID, false);
    EXPECT_EQ(ExtensionContext::create(ECHO_ID, ""), nullptr);
    Device::setPresent(ECHO_ID, true);
    EXPECT_NE(ExtensionContext::create(ECHO_ID, ""), nullptr);
}

TEST_F(ExtensionContextTest, CallsReachTheNativeSideAndAreRecorded) {
    auto context = ExtensionContext::create(ECHO_ID, "main");
    ASSERT_TRUE(context);
    EXPECT_EQ(context->extensionId(), ECHO_ID);
    EXPECT_EQ(context->contextType(), "main");
    Value list = Value::array({Value("a")});
    EXPECT_EQ(context->call("echo", 42, "x").asInt(), 42);
    context->call("echo", list);
    // Changes the caller's list after the call; a record that shared the list would show two items
    // below instead of one.
    list.push(Value("changed later"));

    auto calls = CallRecord::of(ECHO_ID);
    // Creating the handle is itself recorded, so two echo calls make three entries and the first
    // echo sits at index 1.
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].name, "create");
    EXPECT_EQ(calls[1].name, "echo");
    ASSERT_EQ(calls[1].args.size(), 2u);
    EXPECT_EQ(calls[1].args[1].asString(), "x");
    // The record keeps the arguments as they were at the call.
    EXPECT_EQ(calls[2].args[0].size(), 1u);
}

TEST_F(ExtensionContextTest, AnswersArriveOnALaterFrame) {
    auto context = ExtensionContext::create(ECHO_ID);
    Statuses statuses;
    statuses.listen(*context);
    context->call("ping", "level 1");
    EXPECT_TRUE(statuses.heard.empty());
    driver.step();
    ASSERT_EQ(statuses.heard.size(), 1u);
    EXPECT_EQ(statuses.heard[0], std::make_pair(std::string("pong"), std::string("level 1")));
}

TEST_F(ExtensionContextTest, TestsInjectStatusesThroughTheLiveHandles) {
    auto first = ExtensionContext::create(ECHO_ID);
    auto second = ExtensionContext::create(ECHO_ID);
    // Disposal alone takes a handle out of the registry's list; the pointer is still held here.
    second->dispose();
    auto live = ExtensionRegistry::contexts(ECHO_ID);
    ASSERT_EQ(live.size(), 1u);
    EXPECT_EQ(live[0], first);

    Statuses statuses;
    statuses.listen(*first);
    // Unlike postStatus, dispatchStatus delivers within the call, so no frame is stepped before
    // the check.
    live[0]->dispatchStatus("code", "level");
    ASSERT_EQ(statuses.heard.size(), 1u);
    EXPECT_EQ(statuses.heard[0].first, "code");
}

TEST_F(ExtensionContextTest, ADisposedHandleRefusesCallsAndHearsNothingMore) {
    auto context = ExtensionContext::create(ECHO_ID);
    Statuses statuses;
    statuses.listen(*context);
    // Leaves a status waiting at the moment of disposal; the two frames stepped later would
    // deliver it if dispose did not drop it.
    context->call("ping", "late");
    context->dispose();
    EXPECT_TRUE(context->disposed());
    // Uses a name the native side knows, because an unknown one throws the same type and would
    // hide whether disposal caused the refusal.
    EXPECT_THROW(context->call("echo", 1), std::runtime_error);
    driver.step(2);
    EXPECT_TRUE(statuses.heard.empty());
    EXPECT_EQ(CallRecord::count(ECHO_ID, "dispose"), 1u);
}

TEST_F(ExtensionContextTest, AHandleReleasedBeforeItsAnswerIsSafe) {
    auto context = ExtensionContext::create(ECHO_ID);
    context->call("ping", "nobody listens");
    // Drops the test's only handle with an answer still queued. The empty list afterwards shows
    // that neither the registry nor the pending status keeps the context alive.
    context.reset();
    driver.step(2);
    EXPECT_TRUE(ExtensionRegistry::contexts(ECHO_ID).empty());
}

TEST_F(ExtensionContextTest, AHandleMadeDirectlyOnANativeSideHearsItsAnswers) {
    // Built on the stack without create, so the status path has to work for a context that no
    // shared pointer owns.
    ExtensionContext local(ECHO_ID, "", std::make_unique<EchoExtension>());
    Statuses statuses;
    statuses.listen(local);
    local.call("ping", "direct");
    driver.step();
    ASSERT_EQ(statuses.heard.size(), 1u);
    EXPECT_EQ(statuses.heard[0].second, "direct");
}

TEST_F(ExtensionContextTest, AnUnknownFunctionIsAnError) {
    auto context = ExtensionContext::create(ECHO_ID);
    EXPECT_THROW(context->call("missing"), std::runtime_error);
}

TEST_F(ExtensionContextTest, ResetLeavesOnlyTheDevicesOwnExtensions) {
    // Removes what the fixture's constructor installed, while the extensions that come with the
    // device remain registered.
    Device::reset();
    EXPECT_FALSE(ExtensionRegistry::installed(ECHO_ID));
    EXPECT_TRUE(ExtensionRegistry::installed("com.mornwell.ane.MNAlertExtension"));
    EXPECT_TRUE(ExtensionRegistry::installed("com.mornwell.ane.comScore"));
}

} // namespace
