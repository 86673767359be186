#pragma once

#include "framework/util/storage/ILocalStorage.h"
#include "framework/util/storage/StorageRequest.h"
#include "platform/fs/FileSystem.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace framework {

// One file per key, named as the key, holding exactly one AMF3 value. The records live in a folder
// of their own inside the application storage folder, so erasing every record never touches the
// rest of that folder. A save replaces the record atomically (the old record stays when it fails);
// a record that cannot be opened or decoded is logged, kept aside as "<key>.bad" (or "<key>.2.bad"
// and on, when older copies are kept) and loads as absent, so it is never overwritten unseen.
class FileStorage : public ILocalStorage {
public:
    static constexpr const char* RECORDS_FOLDER = "records";
    static constexpr const char* LOG_PREFIX = "[FileStorage] ";

    FileStorage();
    ~FileStorage() override;
    FileStorage(const FileStorage&) = delete;
    FileStorage& operator=(const FileStorage&) = delete;

    // The records' folder becomes `name`, inside the storage folder (or the application folder,
    // when that is the base now). A name that is empty or could leave the folder is refused.
    void setBasePath(const std::string& name) override;
    bool save(const std::string& path, const platform::Value& data, SaveCallback callback = nullptr) override;
    platform::Value load(const std::string& path, LoadCallback callback = nullptr) override;
    bool erase(const std::optional<std::string>& path = std::nullopt,
               EraseCallback callback = nullptr) override;
    // Every save has reached its file when it returns or calls back: nothing to do.
    void flush() override {}
    void setAside(const std::string& path, const std::string& why) override;

    // Whether the records lie inside the storage folder; writing false moves the base into the
    // application folder, which is read-only, so saves there fail.
    bool appStorage() const { return _root == platform::FileSystem::Root::Storage; }
    void setAppStorage(bool value);
    // The records' folder, or an empty path when the files layer has no such folder.
    std::filesystem::path baseFile() const;
    std::size_t pendingRequests() const { return _requests.size(); }

protected:
    platform::FileSystem::Root _root = platform::FileSystem::Root::Storage;
    // The records' folder relative to the root.
    std::string _basePath = RECORDS_FOLDER;

private:
    std::string recordPath(const std::string& key) const { return _basePath + "/" + key; }
    platform::FileSystem* files() const;
    // Decodes a record's bytes; a record that does not decode is logged and set aside.
    platform::Value decode(const std::string& key, const std::vector<std::uint8_t>& bytes);
    std::uint64_t addRequest(std::optional<std::string> key, StorageRequest::Callback callback);
    // Removes the request (searching from the newest) and gives its callback.
    StorageRequest::Callback takeRequest(std::uint64_t id);

    std::vector<StorageRequest> _requests;
    std::uint64_t _nextRequest = 0;
    // Turns false when this storage is destroyed, so late reports are dropped.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

} // namespace framework
