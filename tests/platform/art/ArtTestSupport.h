#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

namespace arttest {

// A fresh folder under the system's temporary folder, deleted with everything in it at the end.
class TempFolder {
public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "quorvale-art-XXXXXX").string();
        if (!::mkdtemp(pattern.data()))
            throw std::runtime_error("cannot make a temporary folder");
        _path = pattern;
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(_path, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return _path; }
    std::filesystem::path operator/(const std::string& name) const { return _path / name; }

private:
    std::filesystem::path _path;
};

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
