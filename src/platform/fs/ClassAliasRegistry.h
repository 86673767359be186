#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// How objects of one registered class are written: the alias that names the class in a stream, its
// sealed members in their fixed order, and whether it also carries dynamic members.
struct ClassAlias {
    std::string name;
    std::vector<std::string> sealed;
    bool dynamic = false;
};

// The class aliases known to the object serialisation. A typed object keeps its class across a
// write and a read only when its class name is registered here; the game registers its aliases at
// start-up, before any record is read.
class ClassAliasRegistry {
public:
    // The registry the codec uses unless it is handed another one.
    static ClassAliasRegistry& shared();

    // Registers an alias, replacing one of the same name; false (logged) for an empty name or an
    // empty or repeated member name.
    bool registerAlias(ClassAlias alias);
    // The alias of that name, or null; the pointer stays valid until that alias is replaced or removed.
    const ClassAlias* find(std::string_view name) const;
    // Forgets one alias; false when it was not registered.
    bool unregisterAlias(std::string_view name);
    void clear() { _aliases.clear(); }

private:
    std::map<std::string, ClassAlias, std::less<>> _aliases;
};

} // namespace platform
