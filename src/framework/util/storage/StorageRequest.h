#pragma once

#include "platform/core/Value.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace framework {

class FileStorage;

// An asynchronous storage operation that has not reported back yet. Requests are matched to the
// report that ends them by their operation's identity, never by key, so two operations on one key
// can be pending at once and each gets its own callback.
class StorageRequest final {
public:
    using Callback = std::function<void(const platform::Value& record)>;

    const std::optional<std::string>& filePath() const { return _filePath; }
    std::uint64_t data() const { return _data; }

private:
    friend class FileStorage;

    StorageRequest(std::optional<std::string> filePath, Callback callback, std::uint64_t data)
        : _filePath(std::move(filePath)), _callback(std::move(callback)), _data(data) {}

    // A copy of the operation's key (none for an erase of everything).
    std::optional<std::string> _filePath;
    // What to call when the operation reports back.
    Callback _callback;
    // The identity of the file operation whose report ends this request.
    std::uint64_t _data;
};

} // namespace framework
