#pragma once

// Values that refer to themselves (an AMF3 stream may make them) are never freed by reference
// counting; tests and the fuzz target empty every container reachable from a root to free them.

#include "platform/core/Value.h"

#include <unordered_set>
#include <vector>

inline void releaseCycles(const platform::Value& root) {
    std::vector<platform::Value> pending{root};
    std::vector<platform::Value> containers;
    std::unordered_set<const void*> seen;
    while (!pending.empty()) {
        platform::Value v = pending.back();
        pending.pop_back();
        const void* key = v.arrayData() ? static_cast<const void*>(v.arrayData())
                                        : static_cast<const void*>(v.objectData());
        if (!key || !seen.insert(key).second)
            continue;
        containers.push_back(v);
        if (auto* a = v.arrayData()) {
            for (const auto& item : a->items)
                pending.push_back(item);
            for (const auto& entry : a->named)
                pending.push_back(entry.second);
        } else {
            for (const auto& entry : v.objectData()->fields)
                pending.push_back(entry.second);
        }
    }
    for (auto& c : containers) {
        if (auto* a = c.arrayData()) {
            a->items.clear();
            a->named.clear();
        } else {
            c.objectData()->fields.clear();
        }
    }
}
