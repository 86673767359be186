#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

// The application folder the build generates: the placeholder art, sounds and pages.
inline std::filesystem::path generatedApp() {
    return std::filesystem::path(QUORVALE_GENERATED_DIR) / "app";
}

// The whole file as bytes; empty when it cannot be read.
inline std::string readWholeFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
