/*
 * Keeps one process-wide list of calls in the order they were added, which the other functions
 * read, filter, count or empty.
 */
#include "platform/device/CallRecord.h"

namespace platform {

namespace {
std::vector<RecordedCall>& calls() {
    // Built on first use, so a call made during static initialisation still finds a constructed
    // list.
    static std::vector<RecordedCall> c;
    return c;
}
} // namespace

void CallRecord::add(std::string_view service, std::string_view name, std::vector<Value> args) {
    // Deep copies, so that a caller who changes its objects later does not change the record.
    for (auto& a : args)
        a = a.clone();
    calls().push_back({std::string(service), std::string(name), std::move(args)});
}

// This is the live list, not a snapshot: a later add can move its elements, and clear empties it.
const std::vector<RecordedCall>& CallRecord::all() {
    return calls();
}

std::vector<RecordedCall> CallRecord::of(std::string_view service) {
    std::vector<RecordedCall> out;
    for (const auto& c : calls())
        if (c.service == service)
            out.push_back(c);
    return out;
}

std::size_t CallRecord::count(std::string_view service, std::string_view name) {
    std::size_t n = 0;
    for (const auto& c : calls())
        if (c.service == service && c.name == name)
            ++n;
    return n;
}

void CallRecord::clear() {
    calls().clear();
}

// The length counts bytes, not characters: "abc" gives {secret: true, length: 3}.
Value CallRecord::secret(std::string_view text) {
    return Value::object({{"secret", true}, {"length", static_cast<std::int64_t>(text.size())}});
}

} // namespace platform
