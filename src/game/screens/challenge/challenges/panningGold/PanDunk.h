#pragma once

#include <memory>
#include <vector>

namespace game {

class GoldNugget;

// One pan-load of nuggets, in the order dealt; full at five.
struct PanDunk {
    static constexpr std::size_t CAPACITY = 5;

    explicit PanDunk(int id) : id(id) {}
    void addNugget(std::shared_ptr<GoldNugget> nugget) {
        nuggets.push_back(std::move(nugget));
        full = nuggets.size() >= CAPACITY;
    }

    int id;
    std::vector<std::shared_ptr<GoldNugget>> nuggets;
    bool full = false;
};

} // namespace game
