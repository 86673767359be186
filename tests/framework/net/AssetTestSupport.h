#pragma once

#include "framework/app/App.h"
#include "framework/app/AppSettings.h"
#include "platform/core/Log.h"
#include "platform/fs/FileSystem.h"
#include "platform/media/MediaTestSupport.h"
#include "platform/testing/HeadlessDriver.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace asset_test {

namespace fs = std::filesystem;
using media_test::TempFolder;

inline fs::path writeFile(const fs::path& file, const std::string& content) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << content;
    return file;
}

// An art package document: a root clip of `frames` frames with the given extra members, plus
// `symbols` (JSON members, comma first) and `exports`.
inline std::string artPackage(int frames = 3, const std::string& rootExtra = "",
                              const std::string& symbols = "", const std::string& exports = "[]") {
    return R"({"format": "quorvale-art", "version": 1, "frameRate": 60, "root": "Root", "exports": )" +
           exports + R"(, "symbols": {"Root": {"type": "clip", "frames": )" + std::to_string(frames) +
           rootExtra + "}" + symbols + "}}";
}

// A PNG picture of one colour (non-premultiplied ARGB).
inline std::string pngBytes(int width, int height, std::uint32_t argb) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgba(cr, ((argb >> 16) & 0xff) / 255.0, ((argb >> 8) & 0xff) / 255.0,
                          (argb & 0xff) / 255.0, (argb >> 24) / 255.0);
    cairo_paint(cr);
    cairo_destroy(cr);
    std::string out;
    cairo_surface_write_to_png_stream(
        surface,
        [](void* closure, const unsigned char* data, unsigned int length) {
            static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
            return CAIRO_STATUS_SUCCESS;
        },
        &out);
    cairo_surface_destroy(surface);
    return out;
}

// A running loop on the virtual clock, an application folder, a storage folder and an expansion
// mount, all temporary, and a fresh application registry. Settings start as on a desktop (no os).
class AssetTest : public ::testing::Test {
protected:
    AssetTest() : files(app.path(), storage.path()) {}

    void SetUp() override {
        framework::App::reset();
        platform::SoundMixer::stopAll();
        platform::SoundMixer::useNullOutput();
        platform::SoundMixer::setVolume(1);
    }
    void TearDown() override {
        platform::SoundMixer::stopAll();
        framework::App::reset();
    }

    // Android with the expansion mount at `mount`: both resolvers point into it.
    void onAndroid(bool withResolvers = true) {
        framework::App::settings().os = "android";
        if (!withResolvers)
            return;
        const fs::path root = mount.path();
        framework::App::init(
            "store", nullptr, nullptr,
            [root](const std::string& p) -> std::optional<fs::path> { return root / p; },
            [root](const std::string& p) -> std::optional<std::string> { return (root / p).string(); });
    }

    // Runs frames until `done` holds (at most `frames`).
    bool stepUntil(const std::function<bool()>& done, int frames = 10) {
        return driver.stepUntil(done, frames);
    }

    TempFolder app;
    TempFolder storage;
    TempFolder mount;
    platform::FileSystem files;
    platform::HeadlessDriver driver;
    platform::Log::Capture log;
};

} // namespace asset_test
