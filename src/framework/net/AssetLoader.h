#pragma once

#include "platform/core/Value.h"
#include "platform/events/EventDispatcher.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>

namespace platform {
class BitmapData;
class DisplayObject;
} // namespace platform
namespace pugi {
class xml_document;
}

namespace framework {

// What an asset package expects of a loader: an event source that dispatches "complete" when its
// content is ready, loads a path, can be closed (a load in flight stops; loaded content is released),
// counts bytes, and offers the accessor of its kind.
class AssetLoader : public platform::EventDispatcher {
public:
    virtual void load(const std::string& path) = 0;
    // Sounds also take the item's id; every other kind ignores it.
    virtual void loadItem(const std::string& id, const std::string& path) {
        (void)id;
        load(path);
    }
    virtual void close() = 0;
    virtual std::size_t bytesLoaded() const { return 0; }
    virtual std::size_t bytesTotal() const { return 0; }

    // The accessors; each kind answers its own and none for the others.
    virtual std::shared_ptr<platform::DisplayObject> swf() const { return nullptr; }
    virtual std::shared_ptr<platform::BitmapData> bmp() const { return nullptr; }
    virtual std::shared_ptr<pugi::xml_document> xml() const { return nullptr; }
    virtual platform::Value json() const { return {}; }
    virtual std::optional<std::string> text() const { return std::nullopt; }
};

} // namespace framework
