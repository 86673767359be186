#pragma once

#include "platform/core/Value.h"

#include <functional>
#include <string>
#include <vector>

namespace framework {
class ILocalStorage;
}

namespace game {

// One stored record read back as outside input. A record that is not an object, or holds a field of
// a type that no default covers, is damaged: the storage sets it aside (with its log line) and it
// reads as absent, so defaults are used and the damaged copy is never overwritten. A field that has
// a default takes it when its type is wrong; the record stays, with one log line naming those fields.
class StoredRecord {
public:
    static constexpr const char* LOG_PREFIX = "[User] ";

    // Loads the record; a value that is not an object is set aside at once.
    StoredRecord(framework::ILocalStorage& storage, std::string key);
    // Writes the line about defaulted fields, if any.
    ~StoredRecord();
    StoredRecord(const StoredRecord&) = delete;
    StoredRecord& operator=(const StoredRecord&) = delete;

    // Whether a usable record is there.
    bool present() const { return _record.isObject(); }
    // The field, undefined when absent; read the checked fields only after every `require`.
    const platform::Value& field(const char* name) const { return _record.get(name); }
    // The record, null when absent or damaged.
    const platform::Value& value() const { return _record; }
    // Defaulted fields go unreported (they were reported by an earlier reading of the same record).
    void quietDefaults() { _reportDefaults = false; }

    // A field with no default: present with a value that `fits` rejects, it damages the record.
    void require(const char* name, const std::function<bool(const platform::Value&)>& fits,
                 const char* expected);
    // A list of texts with no default (absent: empty).
    std::vector<std::string> texts(const char* name);
    // A flag with a default.
    bool flag(const char* name, bool fallback);
    // A number with a default (absent or not a number: the fallback).
    double number(const char* name, double fallback);

    // What a value is, for a log line ("a text", "a list"...).
    static std::string kindOf(const platform::Value& value);

private:
    void damage(const std::string& what);
    void noteDefaulted(const char* name, const platform::Value& value);

    framework::ILocalStorage& _storage;
    std::string _key;
    platform::Value _record;
    std::vector<std::string> _defaulted;
    bool _reportDefaults = true;
};

} // namespace game
