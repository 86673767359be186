#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace game {

// Factories of one kind of object, keyed by id. Each call of `create` asks the factory again, so
// every call gives a fresh object.
template <class Product> class ClassRegistry {
public:
    using Factory = std::function<std::shared_ptr<Product>()>;

    // Keeps the factory under the id, in place of any earlier one; an empty factory is refused.
    bool add(std::string_view id, Factory factory) {
        if (!factory)
            return false;
        _factories.insert_or_assign(std::string(id), std::move(factory));
        return true;
    }

    void remove(std::string_view id) {
        if (auto it = _factories.find(id); it != _factories.end())
            _factories.erase(it);
    }

    bool has(std::string_view id) const { return _factories.find(id) != _factories.end(); }

    // A new object from the id's factory, or none when no factory is kept under the id.
    std::shared_ptr<Product> create(std::string_view id) const {
        auto it = _factories.find(id);
        if (it == _factories.end())
            return nullptr;
        return it->second();
    }

private:
    std::map<std::string, Factory, std::less<>> _factories;
};

} // namespace game
