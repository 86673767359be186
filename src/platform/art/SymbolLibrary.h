#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class ArtPackage;
class DisplayObject;
class MovieClip;

// The application's library of exported symbols. A package added here lends its exports to
// `create(name)`; when two packages export the same name, the one added first wins, and the other
// serves again only once the first is removed. The library keeps no package alive: a package that
// is destroyed drops out by itself.
class SymbolLibrary {
public:
    // Adds the package's exports; returns how many of its names it now serves (names already served
    // by an earlier package do not count).
    static std::size_t add(const std::shared_ptr<const ArtPackage>& package);
    // Drops the package's exports (unloading). Names another loaded package also exports pass to it.
    static void remove(const ArtPackage& package);
    static void clear();

    static bool has(std::string_view name);
    // A new instance of the exported symbol, or null when no loaded package exports the name.
    static std::shared_ptr<DisplayObject> create(std::string_view name);
    // The same, when the symbol is a clip.
    static std::shared_ptr<MovieClip> createClip(std::string_view name);
    // The package that serves the name, or null.
    static std::shared_ptr<const ArtPackage> packageOf(std::string_view name);
    // Every name served now, sorted.
    static std::vector<std::string> names();
};

} // namespace platform
