#pragma once

#include "framework/ane/MNAlertExtension.h"

#include "support/DeviceTestSupport.h"

// The device fixture with the alert extension reset too, and a clock a test sets directly.
class DeviceScratch : public DeviceFixture {
protected:
    DeviceScratch() { framework::MNAlertExtension::resetInstance(); }
    ~DeviceScratch() override { framework::MNAlertExtension::resetInstance(); }

    void setClockMs(double ms) { driver.host().virtualClock().set(ms); }
};
