/*
 * Keeps class aliases in a map keyed by name and checks an alias's own name and its sealed members
 * before storing it, so every alias that find hands out has passed those checks.
 */
#include "platform/fs/ClassAliasRegistry.h"

#include "platform/core/Log.h"

#include <set>

namespace platform {

ClassAliasRegistry& ClassAliasRegistry::shared() {
    static ClassAliasRegistry registry;
    return registry;
}

bool ClassAliasRegistry::registerAlias(ClassAlias alias) {
    if (alias.name.empty()) {
        Log::write("[ClassAliasRegistry] an alias needs a name");
        return false;
    }
    std::set<std::string_view> seen;
    for (const auto& member : alias.sealed) {
        // An empty name would end the member list of a stream; a repeated one would be ambiguous.
        if (member.empty() || !seen.insert(member).second) {
            Log::write("[ClassAliasRegistry] alias '" + alias.name + "' has an empty or repeated member '" +
                       member + "'");
            return false;
        }
    }
    // The key is a copy because the alias, which carries the same name, is moved into the map by
    // the next call; moving alias.name out instead would leave the stored alias without its name.
    std::string name = alias.name;
    _aliases.insert_or_assign(std::move(name), std::move(alias));
    return true;
}

const ClassAlias* ClassAliasRegistry::find(std::string_view name) const {
    auto it = _aliases.find(name);
    return it == _aliases.end() ? nullptr : &it->second;
}

bool ClassAliasRegistry::unregisterAlias(std::string_view name) {
    auto it = _aliases.find(name);
    if (it == _aliases.end())
        return false;
    _aliases.erase(it);
    return true;
}

} // namespace platform
