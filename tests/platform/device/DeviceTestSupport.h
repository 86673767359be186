#pragma once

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
        std::string pattern = (std::filesystem::temp_directory_path() / "quorvale-device-XXXXXX").string();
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
    std::filesystem::path operator/(const std::string& name) const { return _path / name; }

private:
    std::filesystem::path _path;
};

inline std::string readWholeFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Every test starts from the device's defaults, headless, with its own application and storage
// folders and a main loop on the virtual clock.
class DeviceFixture : public ::testing::Test {
protected:
    DeviceFixture() : files(app.path(), storage.path()) { platform::Device::reset(); }
    ~DeviceFixture() override { platform::Device::reset(); }

    ScratchFolder app;
    ScratchFolder storage;
    platform::FileSystem files;
    platform::HeadlessDriver driver;
};
