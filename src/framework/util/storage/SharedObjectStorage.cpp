/*
 * Holds every record as a field of one in-memory object, read from its file on first use and kept
 * until the store is named again. Operations go through open() first, so none works on an unloaded
 * store. Saving and setting aside write the whole object out, while an erase changes memory only.
 * Values are cloned on the way in and on the way out, so callers never share objects with the
 * store.
 */
#include "framework/util/storage/SharedObjectStorage.h"

#include "platform/core/Log.h"
#include "platform/fs/Amf3.h"
#include "platform/fs/FileSystem.h"
#include "platform/fs/SafePath.h"

namespace framework {

using platform::FileSystem;
using platform::Log;
using platform::Value;

void SharedObjectStorage::setBasePath(const std::string& name) {
    // Without separators or a leading dot, the name plus its extension stays a single file
    // directly in the storage folder.
    if (name.empty() || name.find('/') != std::string::npos || name.find('\\') != std::string::npos ||
        name.front() == '.' || name.size() > platform::SafePath::MAX_LOGGED_LENGTH) {
        Log::write(std::string(LOG_PREFIX) + "refused the store name '" +
                   platform::SafePath::printable(name) + "'; keeping '" + _name + "'");
        return;
    }
    _name = name;
    // Makes open() replace the data in memory, even for the same name, so an erase not yet flushed
    // is lost here.
    _opened = false;
    open();
}

void SharedObjectStorage::open() {
    if (_opened)
        return;
    // Set before reading, so a store that fails to load is not read again; the data is already an
    // empty object at each return below.
    _opened = true;
    _data = Value::object();
    auto* files = FileSystem::current();
    if (!files || !files->exists(FileSystem::Root::Storage, fileName()))
        return;
    auto bytes = files->read(FileSystem::Root::Storage, fileName());
    std::string why = "cannot open the store";
    if (bytes) {
        try {
            Value stored = platform::Amf3::decode(*bytes);
            if (stored.isObject()) {
                _data = stored;
                return;
            }
            why = "the store holds no object";
        } catch (const std::exception& e) {
            why = e.what();
        }
    }
    // Reached when the read fails, decoding throws or the value is no object. Renaming first keeps
    // the next write from replacing the damaged file.
    auto aside = files->renameAside(FileSystem::Root::Storage, fileName());
    Log::write(std::string(LOG_PREFIX) + why + " ('" + fileName() + "' " +
               (aside ? "kept aside as '" + *aside + "'" : "could not be kept aside") +
               "; the store starts empty)");
}

void SharedObjectStorage::setAside(const std::string& path, const std::string& why) {
    open();
    if (!_data.has(path))
        return;
    std::string aside = path + ".bad";
    // With "a.bad" taken, the next names tried are "a.2.bad" and "a.3.bad".
    for (int copy = 2; _data.has(aside); ++copy)
        aside = path + "." + std::to_string(copy) + ".bad";
    _data.set(aside, _data.get(path));
    _data.erase(path);
    write();
    Log::write(std::string(LOG_PREFIX) + why + " (record '" + platform::SafePath::printable(path) +
               "', kept aside as '" + platform::SafePath::printable(aside) + "')");
}

bool SharedObjectStorage::write() {
    // A flush may be the first call made; without opening here it would write unloaded data over
    // the existing file.
    open();
    auto* files = FileSystem::current();
    if (!files) {
        Log::write(std::string(LOG_PREFIX) + "there is no files layer to keep the store in");
        return false;
    }
    try {
        if (files->write(FileSystem::Root::Storage, fileName(), platform::Amf3::encode(_data)))
            return true;
        Log::write(std::string(LOG_PREFIX) + "cannot write '" + fileName() +
                   "'; the stored copy stays as it was");
    } catch (const std::exception& e) {
        Log::write(std::string(LOG_PREFIX) + e.what() + " ('" + fileName() + "' not written)");
    }
    return false;
}

bool SharedObjectStorage::save(const std::string& path, const Value& data, SaveCallback callback) {
    open();
    // The store keeps its own copy: later changes to the caller's object are not saved unseen.
    _data.set(path, data.clone());
    // When the write fails the new value stays in memory, so a later save or flush tries it again;
    // the callback is skipped.
    const bool written = write();
    if (callback && written)
        callback(path);
    return written;
}

Value SharedObjectStorage::load(const std::string& path, LoadCallback callback) {
    open();
    Value record = _data.has(path) ? _data.get(path).clone() : Value::null();
    if (callback)
        callback(path, record);
    return record;
}

bool SharedObjectStorage::erase(const std::optional<std::string>& path, EraseCallback callback) {
    open();
    const bool all = !path || path->empty();
    if (all)
        _data = Value::object();
    else
        _data.erase(*path);
    if (callback)
        callback(all ? std::nullopt : path);
    return true;
}

} // namespace framework
