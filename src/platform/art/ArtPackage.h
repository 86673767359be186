#pragma once

#include "platform/art/ArtSymbol.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class DisplayObject;
class MovieClip;

// A loaded art package: its frame rate, its root clip and its library of symbols, some of them
// exported (creatable by name once the package is added to the SymbolLibrary). A package is data
// only; nothing in it is ever run. Loading validates the whole file first: a malformed package is
// a load failure with one log line, never a partly built package.
class ArtPackage {
public:
    static constexpr const char* EXTENSION = ".art";

    // Reads a package file. Null (logged; `error` set when given) when the file is missing or malformed.
    static std::shared_ptr<ArtPackage> load(const std::filesystem::path& file, std::string* error = nullptr);
    // Reads package bytes that were read from `file`: its folder anchors the package's pictures and
    // sounds, which may only name files inside that folder.
    static std::shared_ptr<ArtPackage> fromBytes(std::span<const std::uint8_t> bytes,
                                                 const std::filesystem::path& file,
                                                 std::string* error = nullptr);
    // Packages are named without their extension ("challenges/BowAndArrow"): adds ".art" when the
    // file name has no extension.
    static std::string withExtension(std::string_view path);

    ArtPackage(std::filesystem::path file, double frameRate,
               std::map<std::string, std::shared_ptr<const ArtSymbol>> symbols, std::string root,
               std::vector<std::string> exports);

    const std::filesystem::path& file() const { return _file; }
    double frameRate() const { return _frameRate; }
    const std::string& rootSymbol() const { return _root; }
    const std::vector<std::string>& exports() const { return _exports; }
    bool isExported(std::string_view name) const;
    bool hasSymbol(std::string_view id) const;

    // A new instance of the root clip, stopped on frame 1.
    std::shared_ptr<MovieClip> createRoot() const;
    // A new instance of any symbol of the package (exported or not), or null for an unknown id.
    std::shared_ptr<DisplayObject> create(std::string_view id) const;
    std::shared_ptr<const ArtSymbol> symbol(std::string_view id) const;
    // Every symbol of the package, by id.
    const std::map<std::string, std::shared_ptr<const ArtSymbol>, std::less<>>& symbols() const {
        return _symbols;
    }

private:
    std::filesystem::path _file;
    double _frameRate;
    std::map<std::string, std::shared_ptr<const ArtSymbol>, std::less<>> _symbols;
    std::string _root;
    std::vector<std::string> _exports;
};

} // namespace platform
