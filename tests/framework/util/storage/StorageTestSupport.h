/*
 * Supplies sample records, raw file access and a base fixture for the storage tests. The fixture
 * sets up a FileSystem over two temporary folders, after which a test saves and loads through its
 * storage class while bytesOf and writeBytes inspect or plant the files directly. Log output is
 * captured throughout, and linesOf picks out one component's lines.
 */
#pragma once

#include "platform/core/Log.h"
#include "platform/core/Value.h"
#include "platform/fs/ClassAliasRegistry.h"
#include "platform/fs/FileSystem.h"
#include "platform/testing/HeadlessDriver.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace storage_test {

namespace fs = std::filesystem;
using platform::Value;

// The class name and the four field names match the alias registered in SetUp; change them
// together.
inline Value versionData(const std::string& version, int interactions, bool rated, bool rateLater) {
    return Value::typedObject(
        "VersionData",
        {{"version", version}, {"interactions", interactions}, {"rated", rated}, {"rateLater", rateLater}});
}

inline Value strings(std::vector<std::string> items) {
    Value list = Value::array();
    for (auto& item : items)
        list.push(Value(std::move(item)));
    return list;
}

// The records the player profile keeps, in their stored shapes.
inline Value preferences() {
    // Tests rely on these two versions and on the second one's 3 interactions.
    return Value::object({{"mute", false},
                          {"vibrate", true},
                          {"introduced", true},
                          {"versions", Value::vector("VersionData", {versionData("1.0.0", 12, false, true),
                                                                     versionData("1.0.1", 3, true, false)})},
                          {"neverRate", false}});
}

inline Value progress() {
    return Value::object({{"achievements", strings({"warDrum_score1", "gtcc_g1"})},
                          {"facts", strings({"bowAndArrow"})},
                          {"narrations", strings({})}});
}

// A file that cannot be opened gives an empty vector, just as an empty file does.
inline std::vector<std::uint8_t> bytesOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void writeBytes(const fs::path& file, const std::vector<std::uint8_t>& bytes) {
    // An output stream creates no folders, and a test may plant a record before any save has made
    // its folder.
    fs::create_directories(file.parent_path());
    // The unnamed stream closes at the end of this statement, so the bytes can be read back on
    // return.
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// An application folder and a storage folder, both temporary; a main loop for the forms that call
// back; the "VersionData" alias registered as the player profile registers it.
class StorageTest : public ::testing::Test {
protected:
    StorageTest() : files(app.path(), storage.path()) {}

    void SetUp() override {
        platform::ClassAliasRegistry::shared().registerAlias(
            {"VersionData", {"version", "interactions", "rated", "rateLater"}, false});
    }
    // The registry is shared by the whole process, so an alias left here would reach later tests.
    void TearDown() override { platform::ClassAliasRegistry::shared().unregisterAlias("VersionData"); }

    // The lines that start with `prefix`, after checking that no line names it anywhere else.
    std::vector<std::string> linesOf(const std::string& prefix) const {
        std::vector<std::string> found;
        for (const auto& line : log.lines()) {
            if (line.find(prefix) == std::string::npos)
                continue;
            // A misplaced prefix fails the test but does not stop it, and the line is still
            // returned.
            EXPECT_TRUE(line.starts_with(prefix)) << line;
            found.push_back(line);
        }
        return found;
    }

    // Order matters: both folders must exist before the constructor passes their paths to files,
    // and they outlive it on destruction.
    TempFolder app;
    TempFolder storage;
    platform::FileSystem files;
    platform::HeadlessDriver driver;
    platform::Log::Capture log;
};

} // namespace storage_test
