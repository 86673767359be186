/*
 * Keeps one process-wide table from exported names to the packages offering them, and creates
 * instances from it by name. Entries are weak, so a package drops out of lookups once its owners
 * let go. The earliest added package still alive serves a name: if A and then B export hero, A
 * answers until it dies or is removed, and B then takes over without being added again.
 */
#include "platform/art/SymbolLibrary.h"

#include "platform/art/ArtPackage.h"
#include "platform/display/MovieClip.h"

#include <algorithm>
#include <map>

namespace platform {

namespace {
// Name → the packages that export it, in the order they were added.
using Registry = std::map<std::string, std::vector<std::weak_ptr<const ArtPackage>>, std::less<>>;

Registry& registry() {
    static Registry r;
    return r;
}

std::shared_ptr<const ArtPackage> firstLive(std::vector<std::weak_ptr<const ArtPackage>>& list) {
    std::erase_if(list, [](const auto& w) { return w.expired(); });
    return list.empty() ? nullptr : list.front().lock();
}
} // namespace

std::size_t SymbolLibrary::add(const std::shared_ptr<const ArtPackage>& package) {
    if (!package)
        return 0;
    std::size_t served = 0;
    for (const auto& name : package->exports()) {
        auto& list = registry()[name];
        // A package added twice keeps its first place in the list.
        bool present =
            std::any_of(list.begin(), list.end(), [&](const auto& w) { return w.lock() == package; });
        if (!present)
            list.push_back(package);
        // Not counted when an earlier live package already serves the name.
        if (firstLive(list) == package)
            ++served;
    }
    return served;
}

void SymbolLibrary::remove(const ArtPackage& package) {
    auto& r = registry();
    for (auto it = r.begin(); it != r.end();) {
        std::erase_if(it->second, [&](const auto& w) {
            auto p = w.lock();
            return !p || p.get() == &package;
        });
        // erase returns the next entry, so the walk never steps from an invalid iterator.
        it = it->second.empty() ? r.erase(it) : std::next(it);
    }
}

void SymbolLibrary::clear() {
    registry().clear();
}

std::shared_ptr<const ArtPackage> SymbolLibrary::packageOf(std::string_view name) {
    auto& r = registry();
    auto it = r.find(name);
    if (it == r.end())
        return nullptr;
    auto package = firstLive(it->second);
    if (!package)
        r.erase(it);
    return package;
}

bool SymbolLibrary::has(std::string_view name) {
    return packageOf(name) != nullptr;
}

std::shared_ptr<DisplayObject> SymbolLibrary::create(std::string_view name) {
    auto package = packageOf(name);
    return package ? package->create(name) : nullptr;
}

std::shared_ptr<MovieClip> SymbolLibrary::createClip(std::string_view name) {
    // Null both for an unknown name and for a symbol that is not a clip.
    return std::dynamic_pointer_cast<MovieClip>(create(name));
}

std::vector<std::string> SymbolLibrary::names() {
    std::vector<std::string> out;
    // The map's order makes the result sorted by name. Names whose packages have all expired are
    // skipped but stay in the table.
    for (const auto& [name, list] : registry())
        if (std::any_of(list.begin(), list.end(), [](const auto& w) { return !w.expired(); }))
            out.push_back(name);
    return out;
}

} // namespace platform
