/*
 * Checks the shared vibration object through the calls recorded for the device service: how many
 * there were and which arguments they carried. The user's preference and the presence of the
 * service are switched between calls to show when a request is passed on and when it is dropped.
 */
#include "UIKitTestSupport.h"

#include "game/screens/challenge/challenges/ui/GameVibration.h"
#include "platform/device/CallRecord.h"
#include "platform/device/Vibration.h"

#include <stdexcept>

using game::GameVibration;
using platform::CallRecord;

namespace {

class Vibration : public uikit_test::UIKitTest {
protected:
    static std::size_t buzzes() { return CallRecord::count(platform::Vibration::SERVICE, "vibrate"); }
};

TEST_F(Vibration, OneInstanceMadeOnlyByItsAccessor) {
    EXPECT_EQ(&GameVibration::getInstance(), &GameVibration::getInstance());
    try {
        GameVibration direct;
        // FAIL returns from the test, so a constructor that does not throw cannot pass by skipping
        // the catch block.
        FAIL() << "direct construction must fail";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "user GameVibration.getInstance() instead of new keyword");
    }
}

TEST_F(Vibration, HonoursThePreferenceAtEveryCall) {
    auto& vibration = GameVibration::getInstance();
    vibration.vibrate();
    ASSERT_EQ(buzzes(), 1u);
    const auto call = CallRecord::of(platform::Vibration::SERVICE).back();
    // The call had no arguments, so these three values are the defaults.
    EXPECT_EQ(call.args.at(0).asInt(), 10);
    EXPECT_EQ(call.args.at(1).size(), 0u);
    EXPECT_EQ(call.args.at(2).asInt(), -1);

    user().setVibrate(false);
    vibration.vibrate(10);
    // The count stays at 1, because a refused request leaves no record at all.
    EXPECT_EQ(buzzes(), 1u);
    user().setVibrate(true); // the next call buzzes again
    vibration.vibrate(25, {100, 50, 100}, 0);
    ASSERT_EQ(buzzes(), 2u);
    const auto pattern = CallRecord::of(platform::Vibration::SERVICE).back();
    EXPECT_EQ(pattern.args.at(0).asInt(), 25);
    EXPECT_EQ(pattern.args.at(1).size(), 3u);
    EXPECT_EQ(pattern.args.at(1).at(1).asInt(), 50);
    EXPECT_EQ(pattern.args.at(2).asInt(), 0);
}

TEST_F(Vibration, ADeviceWithoutVibrationGetsNoneAndNoError) {
    // Only the service is taken away; the preference is left as set-up made it.
    platform::Device::setPresent(platform::Vibration::SERVICE, false);
    GameVibration::getInstance().vibrate();
    EXPECT_EQ(buzzes(), 0u);
}

} // namespace
