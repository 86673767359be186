#pragma once

#include "framework/ane/MNAlertExtension.h"

#include "platform/device/Device.h"
#include "platform/fs/FileSystem.h"
#include "platform/testing/HeadlessDriver.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

// A fresh folder under the system's temporary folder, deleted with everything in it at the end.
class ScratchFolder {
public:
    ScratchFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "quorvale-kit-XXXXXX").string();
        if (!::mkdtemp(pattern.data()))
            throw std::runtime_error("cannot make a temporary folder");
        _path = pattern;
    }
    ~ScratchFolder() {
        std::error_code ec;
        std::filesystem::remove_all(_path, ec);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& path() const { return _path; }

private:
    std::filesystem::path _path;
};

inline std::string readWholeFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The device's defaults, headless, with folders of the test's own and a main loop on the virtual
// clock (whose time a test sets directly).
class DeviceScratch : public ::testing::Test {
protected:
    DeviceScratch() : files(app.path(), storage.path()) {
        platform::Device::reset();
        framework::MNAlertExtension::resetInstance();
    }
    ~DeviceScratch() override {
        framework::MNAlertExtension::resetInstance();
        platform::Device::reset();
    }

    void setClockMs(double ms) { driver.host().virtualClock().set(ms); }

    ScratchFolder app;
    ScratchFolder storage;
    platform::FileSystem files;
    platform::HeadlessDriver driver;
};
