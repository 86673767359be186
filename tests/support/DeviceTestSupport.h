#pragma once

#include "platform/device/Device.h"
#include "platform/fs/FileSystem.h"
#include "platform/testing/HeadlessDriver.h"

#include "support/TempFolder.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

// Every test starts from the device's defaults, headless, with its own application and storage
// folders and a main loop on the virtual clock.
class DeviceFixture : public ::testing::Test {
protected:
    DeviceFixture() : files(app.path(), storage.path()) { platform::Device::reset(); }
    ~DeviceFixture() override { platform::Device::reset(); }

    TempFolder app;
    TempFolder storage;
    platform::FileSystem files;
    platform::HeadlessDriver driver;
};
