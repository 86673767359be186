/*
 * Keeps each record as one encoded file below the current root and base path, looking up the
 * current file system afresh for each operation. Without a callback, save, load and erase finish
 * their work before returning. With one, they register a request, start an asynchronous operation
 * and let its completion take the request back by id and run the callback. Records that cannot be
 * read or decoded pass through setAside, which renames the file.
 */
#include "framework/util/storage/FileStorage.h"

#include "platform/core/Log.h"
#include "platform/fs/Amf3.h"
#include "platform/fs/SafePath.h"

namespace framework {

using platform::FileSystem;
using platform::Log;
using platform::Value;

namespace {
// Keys and names come from callers, so they are made printable before they enter a log line.
std::string quoted(const std::string& key) {
    return "'" + platform::SafePath::printable(key) + "'";
}
} // namespace

FileStorage::FileStorage() = default;

// Completions capture a raw `this` together with their own share of this flag. The flag outlives
// the storage, so a late completion can read it and return before touching any member.
FileStorage::~FileStorage() {
    *_alive = false;
}

FileSystem* FileStorage::files() const {
    auto* files = FileSystem::current();
    if (!files)
        Log::write(std::string(LOG_PREFIX) + "there is no files layer to keep records in");
    return files;
}

void FileStorage::setBasePath(const std::string& name) {
    std::string reason;
    auto normal = platform::SafePath::normalise(name, reason);
    // An empty result would make the root itself the records' folder, and erasing every record
    // would then target the root. `reason` can be empty in that case, so the message copes without
    // it. A refusal leaves the previous folder in use.
    if (!normal || normal->empty()) {
        Log::write(std::string(LOG_PREFIX) + "records need a folder of their own; refused " + quoted(name) +
                   (reason.empty() ? "" : ": " + reason));
        return;
    }
    _basePath = normal->generic_string();
}

// Switches only where later calls look; existing records are not moved.
void FileStorage::setAppStorage(bool value) {
    _root = value ? FileSystem::Root::Storage : FileSystem::Root::Application;
}

std::filesystem::path FileStorage::baseFile() const {
    auto* fs = FileSystem::current();
    if (!fs || fs->folder(_root).empty())
        return {};
    return fs->folder(_root) / _basePath;
}

void FileStorage::setAside(const std::string& key, const std::string& why) {
    auto* fs = files();
    // The path is built from the root and folder in force now, so changing either while a load is
    // pending changes which file is renamed.
    const auto aside = fs ? fs->renameAside(_root, recordPath(key)) : std::nullopt;
    const std::string kept =
        aside ? ", kept aside as " + quoted(aside.value()) + ")" : "; it could not be kept aside)";
    Log::write(std::string(LOG_PREFIX) + why + " (record " + quoted(key) + kept);
}

Value FileStorage::decode(const std::string& key, const std::vector<std::uint8_t>& bytes) {
    try {
        return platform::Amf3::decode(bytes);
    } catch (const std::exception& e) {
        setAside(key, e.what());
        return Value::null();
    }
}

bool FileStorage::save(const std::string& path, const Value& data, SaveCallback callback) {
    auto* fs = files();
    if (!fs)
        return false;
    // An empty key would make the record path name the records' folder itself.
    if (path.empty()) {
        Log::write(std::string(LOG_PREFIX) + "a record needs a key");
        return false;
    }
    // Encoding comes before any file access, so a value that cannot be encoded leaves the old
    // record alone. It also fixes the content of an asynchronous save: later changes to `data` do
    // not reach it.
    std::vector<std::uint8_t> bytes;
    try {
        bytes = platform::Amf3::encode(data);
    } catch (const std::exception& e) {
        Log::write(std::string(LOG_PREFIX) + e.what() + " (record " + quoted(path) + " not saved)");
        return false;
    }
    if (!callback) {
        if (fs->write(_root, recordPath(path), bytes))
            return true;
        Log::write(std::string(LOG_PREFIX) + "cannot write the record " + quoted(path) +
                   "; the old one stays");
        return false;
    }
    // Registered before the operation starts, so the completion finds its request however early it
    // runs.
    const auto id = addRequest(path, [callback, path](const Value&) { callback(path); });
    const bool started = fs->writeAsync(_root, recordPath(path), std::move(bytes),
                                        [this, id, path, alive = _alive](const platform::FileResult& result) {
                                            if (!*alive)
                                                return;
                                            // Taken out before the result is checked, so a failed
                                            // save leaves no pending request behind; its callback
                                            // is dropped uncalled.
                                            auto done = takeRequest(id);
                                            // A failed save never reports as done.
                                            if (!result.ok) {
                                                Log::write(std::string(LOG_PREFIX) + result.error +
                                                           " (record " + quoted(path) + " not saved)");
                                                return;
                                            }
                                            if (done)
                                                done(Value());
                                        });
    // The request is withdrawn without running its callback; the caller learns of the failure from
    // the returned false.
    if (!started)
        takeRequest(id);
    return started;
}

Value FileStorage::load(const std::string& path, LoadCallback callback) {
    auto* fs = files();
    const std::string file = recordPath(path);
    // A folder at the record's path counts as no record and is not set aside. In these cases the
    // callback runs before load returns.
    if (!fs || path.empty() || !fs->exists(_root, file) || fs->isFolder(_root, file)) {
        if (callback)
            callback(path, Value::null());
        return Value::null();
    }
    if (!callback) {
        auto bytes = fs->read(_root, file);
        if (!bytes) {
            setAside(path, "cannot open the record");
            return Value::null();
        }
        return decode(path, *bytes);
    }
    const auto id = addRequest(path, [callback, path](const Value& record) { callback(path, record); });
    const bool started =
        fs->readAsync(_root, file, [this, id, path, alive = _alive](const platform::FileResult& result) {
            if (!*alive)
                return;
            auto done = takeRequest(id);
            // Unlike a save, a load reports failure too: the callback then receives null.
            Value record = Value::null();
            if (result.ok)
                record = decode(path, result.bytes);
            else
                setAside(path, "cannot open the record: " + result.error);
            if (done)
                done(record);
        });
    if (!started) {
        takeRequest(id);
        callback(path, Value::null());
        return Value::null();
    }
    return Value(true);
}

bool FileStorage::erase(const std::optional<std::string>& path, EraseCallback callback) {
    const bool all = !path || path->empty();
    const std::optional<std::string> key = all ? std::nullopt : path;
    auto* fs = files();
    const std::string target = all ? _basePath : recordPath(*path);
    // With nothing to erase, the callback still runs, before the return. An asynchronous removal
    // that fails only logs.
    if (!fs || !fs->exists(_root, target)) {
        if (callback)
            callback(key);
        return false;
    }
    if (!callback) {
        // The records' folder goes with every record in it; the storage folder itself never does.
        return fs->isFolder(_root, target) ? fs->removeFolder(_root, target) : fs->removeFile(_root, target);
    }
    const auto id = addRequest(key, [callback, key](const Value&) { callback(key); });
    const bool started = fs->removeAsync(
        _root, target, [this, id, target, alive = _alive](const platform::FileResult& result) {
            if (!*alive)
                return;
            auto done = takeRequest(id);
            if (!result.ok) {
                Log::write(std::string(LOG_PREFIX) + "cannot erase " + quoted(target) + ": " + result.error);
                return;
            }
            if (done)
                done(Value());
        });
    if (!started)
        takeRequest(id);
    return started;
}

std::uint64_t FileStorage::addRequest(std::optional<std::string> key, StorageRequest::Callback callback) {
    // Ids grow by one from 1 and do not depend on positions in the list, so they stay valid as
    // other requests are removed.
    const auto id = ++_nextRequest;
    _requests.push_back(StorageRequest(std::move(key), std::move(callback), id));
    return id;
}

StorageRequest::Callback FileStorage::takeRequest(std::uint64_t id) {
    for (auto it = _requests.rbegin(); it != _requests.rend(); ++it) {
        if (it->_data != id)
            continue;
        auto callback = std::move(it->_callback);
        // A reverse iterator's base() points one past its element, so the next one's base() is the
        // element itself, as erase requires. The callback was moved out first, so it runs after
        // the entry is gone and may start new requests.
        _requests.erase(std::next(it).base());
        return callback;
    }
    // Null for an id no longer listed, which is why completions test `done` before calling it.
    return nullptr;
}

} // namespace framework
