/*
 * Reads one stored record field by field and sorts wrong types into damage or defaults. Damage
 * hands the key to the storage and empties the record in memory, so later reads find no fields and
 * give their fallbacks. Defaulted flags and numbers are gathered as they are read and go out as
 * one log line when the reader is destroyed, so its scope decides when that line appears.
 */
#include "game/user/StoredRecord.h"

#include "framework/util/storage/ILocalStorage.h"
#include "platform/core/Log.h"
#include "platform/fs/SafePath.h"

namespace game {

using platform::Value;

namespace {
std::string inQuotes(std::string_view text) {
    return "'" + platform::SafePath::printable(text) + "'";
}
} // namespace

StoredRecord::StoredRecord(framework::ILocalStorage& storage, std::string key)
    : _storage(storage), _key(std::move(key)), _record(storage.load(_key)) {
    // Absent records load as null; anything else that is not an object is damage.
    if (!_record.isNullish() && !_record.isObject())
        damage("the record holds " + kindOf(_record) + " where an object is stored");
}

StoredRecord::~StoredRecord() {
    // A damaged record is null by now, so its defaulted fields are not told on top of the damage.
    if (_defaulted.empty() || !present() || !_reportDefaults)
        return;
    std::string line = std::string(LOG_PREFIX) + "the record " + inQuotes(_key) + " holds";
    // A text in `mute` and a list in `vibrate` give "holds a text in 'mute', a list in 'vibrate';
    // they take their defaults".
    for (std::size_t i = 0; i < _defaulted.size(); ++i)
        line += (i == 0 ? " " : ", ") + _defaulted[i];
    platform::Log::write(line +
                         (_defaulted.size() == 1 ? "; it takes its default" : "; they take their defaults"));
}

std::string StoredRecord::kindOf(const Value& value) {
    switch (value.type()) {
    case Value::Type::Undefined:
        return "nothing";
    case Value::Type::Null:
        return "null";
    case Value::Type::Bool:
        return "a true-or-false value";
    case Value::Type::Int:
    case Value::Type::Double:
        return "a number";
    case Value::Type::String:
        return "a text";
    case Value::Type::Array:
        return "a list";
    case Value::Type::Object:
        return "an object";
    }
    return "a value";
}

void StoredRecord::damage(const std::string& what) {
    _storage.setAside(_key, what);
    // With the record null, `present` is false and a later `require` returns early, so one reader
    // sets a record aside once.
    _record = Value::null();
}

void StoredRecord::noteDefaulted(const char* name, const Value& value) {
    _defaulted.push_back(kindOf(value) + " in " + inQuotes(name));
}

void StoredRecord::require(const char* name, const std::function<bool(const Value&)>& fits,
                           const char* expected) {
    if (!present())
        return;
    const Value& v = _record.get(name);
    if (v.isNullish() || fits(v))
        return;
    damage("the record holds " + kindOf(v) + " in " + inQuotes(name) + " where " + expected + " is stored");
}

std::vector<std::string> StoredRecord::texts(const char* name) {
    require(
        name,
        [](const Value& v) {
            auto* list = v.arrayData();
            if (!list)
                return false;
            for (const auto& item : list->items)
                if (!item.isString())
                    return false;
            return true;
        },
        "a list of texts");
    std::vector<std::string> out;
    // After damage the field has no array data and the result is empty; lists returned before the
    // damage keep their texts.
    if (auto* list = field(name).arrayData())
        for (const auto& item : list->items)
            out.push_back(item.asString());
    return out;
}

bool StoredRecord::flag(const char* name, bool fallback) {
    const Value& v = field(name);
    if (v.isBool())
        return v.asBool();
    // Absent and null take the fallback silently; another type is noted first.
    if (!v.isNullish())
        noteDefaulted(name, v);
    return fallback;
}

double StoredRecord::number(const char* name, double fallback) {
    const Value& v = field(name);
    if (v.isNumber())
        return v.asNumber();
    if (!v.isNullish())
        noteDefaulted(name, v);
    return fallback;
}

} // namespace game
