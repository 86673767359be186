#pragma once

#include "framework/util/storage/ILocalStorage.h"

#include <string>

namespace framework {

// Every key a property of one named store, kept as one file of its own in the storage folder (an
// AMF3 object of all keys). A save writes the whole store at once, atomically; an erase reaches the
// disk only with the next save or flush. A store file that cannot be read or decoded is logged,
// kept aside as "<file>.bad" (numbered when older copies are kept), and the store starts empty; a
// damaged record inside it is kept in the store under "<key>.bad" (numbered likewise).
class SharedObjectStorage : public ILocalStorage {
public:
    static constexpr const char* LOG_PREFIX = "[SharedObjectStorage] ";
    // The store used when nobody names one.
    static constexpr const char* DEFAULT_NAME = "local";
    static constexpr const char* FILE_EXTENSION = ".sol";

    // Opens (or creates) the store of that name: a plain file name.
    void setBasePath(const std::string& name) override;
    // Sets the property and writes the store; false (logged) when the store cannot be written.
    bool save(const std::string& path, const platform::Value& data, SaveCallback callback = nullptr) override;
    platform::Value load(const std::string& path, LoadCallback callback = nullptr) override;
    // Deletes the property (every property without a key); not written until the next save or flush.
    bool erase(const std::optional<std::string>& path = std::nullopt,
               EraseCallback callback = nullptr) override;
    void flush() override { write(); }
    void setAside(const std::string& path, const std::string& why) override;

    const std::string& name() const { return _name; }
    // The store's file, relative to the storage folder.
    std::string fileName() const { return _name + FILE_EXTENSION; }

private:
    void open();
    bool write();

    std::string _name = DEFAULT_NAME;
    bool _opened = false;
    platform::Value _data;
};

} // namespace framework
