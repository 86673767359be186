#pragma once

#include "support/TempFolder.h"

#include <filesystem>
#include <fstream>
#include <string>

namespace arttest {

// The shared folder helper, under the name these tests already use.
using ::TempFolder;

// The application folder of the generated placeholder assets.
inline std::filesystem::path generatedApp() {
    return std::filesystem::path(QUORVALE_GENERATED_DIR) / "app";
}

inline std::filesystem::path writeFile(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
    return file;
}

// A package document around the given symbols (a JSON object's members, without braces).
inline std::string package(const std::string& symbols, const std::string& root = "Root",
                           const std::string& extra = "") {
    return R"({"format": "quorvale-art", "version": 1, "frameRate": 24, "root": ")" + root + "\"" + extra +
           R"(, "symbols": {)" + symbols + "}}";
}

} // namespace arttest
