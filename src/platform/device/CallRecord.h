#pragma once

#include "platform/core/Value.h"

#include <string>
#include <string_view>
#include <vector>

namespace platform {

// One call the game made on a device service, as the stand-in recorded it.
struct RecordedCall {
    std::string service;
    std::string name;
    std::vector<Value> args;
};

// The record of every call on the device stand-ins, in order, for tests to read. Secrets never
// enter it: a stand-in records `secret(text)` in place of a key, which keeps only its length.
class CallRecord {
public:
    static void add(std::string_view service, std::string_view name, std::vector<Value> args = {});

    static const std::vector<RecordedCall>& all();
    static std::vector<RecordedCall> of(std::string_view service);
    static std::size_t count(std::string_view service, std::string_view name);
    static void clear();

    // What stands in the record for a secret: {secret: true, length: N}.
    static Value secret(std::string_view text);
};

} // namespace platform
