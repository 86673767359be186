/*
 * Drives the audience measurement extension through a context made by its id, with functions
 * called by name. The tests check that the client id and the secret reach neither the call record
 * nor the log in plain text, that an absent service yields a null context, and that an unknown
 * function throws.
 */
#include "support/DeviceTestSupport.h"

#include "platform/core/Log.h"
#include "platform/device/AudienceMeasurementExtension.h"
#include "platform/device/CallRecord.h"
#include "platform/device/ExtensionContext.h"

using namespace platform;

namespace {

using AudienceMeasurementTest = DeviceFixture;

constexpr const char* CLIENT_ID = "7654321";
constexpr const char* PUBLISHER_SECRET = "0123456789abcdef0123456789abcdef";

TEST_F(AudienceMeasurementTest, StartIsRecordedWithoutTheIdOrTheSecret) {
    Log::Capture log;
    auto context = ExtensionContext::create(AudienceMeasurementExtension::ID, "");
    ASSERT_TRUE(context);
    context->call("configureAndStart", CLIENT_ID, PUBLISHER_SECRET);

    auto calls = CallRecord::of(AudienceMeasurementExtension::ID);
    // Making the context leaves a record of its own, so the call under test is the second one, at
    // index 1.
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[1].name, "configureAndStart");
    ASSERT_EQ(calls[1].args.size(), 2u);
    EXPECT_EQ(calls[1].args[0], CallRecord::secret(CLIENT_ID));
    EXPECT_EQ(calls[1].args[1].get("length").asInt(), 32);
    // Searches the printed form of each argument, which would also show a value tucked into some
    // other field of the object.
    for (const auto& arg : calls[1].args) {
        EXPECT_EQ(arg.toString().find(CLIENT_ID), std::string::npos);
        EXPECT_EQ(arg.toString().find(PUBLISHER_SECRET), std::string::npos);
    }
    EXPECT_FALSE(log.contains(CLIENT_ID));
    EXPECT_FALSE(log.contains(PUBLISHER_SECRET));
}

TEST_F(AudienceMeasurementTest, AbsentServiceGivesNoHandle) {
    Device::setPresent(AudienceMeasurementExtension::ID, false);
    EXPECT_EQ(ExtensionContext::create(AudienceMeasurementExtension::ID, ""), nullptr);
}

TEST_F(AudienceMeasurementTest, OtherFunctionsAreErrors) {
    auto context = ExtensionContext::create(AudienceMeasurementExtension::ID, "");
    // The context itself is valid here, so the exception comes from the function name and not from
    // a missing service.
    EXPECT_THROW(context->call("stop"), std::runtime_error);
}

} // namespace
