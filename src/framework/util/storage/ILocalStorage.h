#pragma once

#include "platform/core/Value.h"

#include <functional>
#include <optional>
#include <string>

namespace framework {

// Keeps the player's records between runs: one value (normally an object of named fields) under a
// text key. Every operation has a synchronous form and a form that calls back when it is done.
class ILocalStorage {
public:
    // Called with the key; a load's callback also gets the record (null when there is none).
    using SaveCallback = std::function<void(const std::string& key)>;
    using LoadCallback = std::function<void(const std::string& key, const platform::Value& record)>;
    // The key is none for an erase of every record.
    using EraseCallback = std::function<void(const std::optional<std::string>& key)>;

    virtual ~ILocalStorage() = default;

    // Names where the records are kept.
    virtual void setBasePath(const std::string& name) = 0;
    // Whether the save was done (or, with a callback, started).
    virtual bool save(const std::string& path, const platform::Value& data,
                      SaveCallback callback = nullptr) = 0;
    // The record, or null when there is none. With a callback the result may only say that the
    // load was started (true); the record then comes through the callback.
    virtual platform::Value load(const std::string& path, LoadCallback callback = nullptr) = 0;
    // Removes one record, or every record when `path` is none or empty; whether something was there.
    virtual bool erase(const std::optional<std::string>& path = std::nullopt,
                       EraseCallback callback = nullptr) = 0;
    // Makes sure everything saved has reached the disk.
    virtual void flush() = 0;
    // Sets a damaged record aside, with one log line giving `why`: it is kept (never replaced by a
    // later damaged copy) where nothing reads it, and loads as absent from then on.
    virtual void setAside(const std::string& path, const std::string& why) = 0;
};

} // namespace framework
