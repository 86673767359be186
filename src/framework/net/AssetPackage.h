#pragma once

#include "framework/net/AssetLoader.h"
#include "platform/events/EventDispatcher.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace framework {

class BasicSound;

// The named assets one owner needs before it can be shown, loaded strictly one after another in the
// order declared. "complete" goes out when every item is in (at once, inside `load`, when there is
// nothing to load); the typed getters serve the items by id until the package is disposed.
class AssetPackage : public platform::EventDispatcher {
public:
    static constexpr const char* TYPE_SWF = "swf";
    static constexpr const char* TYPE_AUDIO = "audio";
    static constexpr const char* TYPE_BMP = "bmp";
    static constexpr const char* TYPE_XML = "xml";
    static constexpr const char* TYPE_JSON = "json";
    static constexpr const char* TYPE_TEXT = "text";

    struct Item {
        std::string id;
        std::string type;
        std::string pack;
        std::string path;
        bool disposable = true;
        std::shared_ptr<AssetLoader> loader;
        bool loaded = false;
    };

    AssetPackage() = default;
    ~AssetPackage() override;

    // `pack` null becomes "assets"; a non-empty folder gets a trailing "/"; the first declaration of
    // an id wins.
    void addItem(const std::string& id, const std::string& type, const std::optional<std::string>& pack,
                 const std::string& path, bool disposable = true);
    void addSWF(const std::string& id, const std::optional<std::string>& pack, const std::string& path,
                bool disposable = true) {
        addItem(id, TYPE_SWF, pack, path, disposable);
    }
    void addAudio(const std::string& id, const std::optional<std::string>& pack, const std::string& path,
                  bool disposable = true) {
        addItem(id, TYPE_AUDIO, pack, path, disposable);
    }
    void addBMP(const std::string& id, const std::optional<std::string>& pack, const std::string& path,
                bool disposable = true) {
        addItem(id, TYPE_BMP, pack, path, disposable);
    }
    void addXML(const std::string& id, const std::optional<std::string>& pack, const std::string& path,
                bool disposable = true) {
        addItem(id, TYPE_XML, pack, path, disposable);
    }
    void addJSON(const std::string& id, const std::optional<std::string>& pack, const std::string& path,
                 bool disposable = true) {
        addItem(id, TYPE_JSON, pack, path, disposable);
    }
    void addText(const std::string& id, const std::optional<std::string>& pack, const std::string& path,
                 bool disposable = true) {
        addItem(id, TYPE_TEXT, pack, path, disposable);
    }

    void load();
    void dispose();

    std::shared_ptr<platform::DisplayObject> getSWF(const std::string& id) const;
    std::shared_ptr<BasicSound> getAudio(const std::string& id) const;
    std::shared_ptr<platform::BitmapData> getBMP(const std::string& id) const;
    std::shared_ptr<pugi::xml_document> getXML(const std::string& id) const;
    // The item's value whatever its kind (undefined when none).
    platform::Value getJSON(const std::string& id) const;
    std::optional<std::string> getText(const std::string& id) const;

    std::size_t length() const { return _items.size(); }
    // Every item declared, in order (what a check of the files on disk walks).
    const std::vector<std::shared_ptr<Item>>& items() const { return _items; }
    std::size_t bytesLoaded() const;
    std::size_t bytesTotal() const;
    bool disposed() const { return _disposed; }

    // The loader families: asynchronous for this class, synchronous for `AssetPackageSync`.
    static std::shared_ptr<AssetLoader> generateLoader(const std::string& type);

protected:
    virtual std::shared_ptr<AssetLoader> getNewLoader(const std::string& type) {
        return generateLoader(type);
    }
    // An item of a kind none of the loaders serves. The base logs it and counts it as loaded with no
    // content; a subclass that loads such a kind completes the item itself.
    virtual void loadCustomType(Item& item);
    const Item* getItem(const std::string& id) const;
    void onItemComplete(platform::Event& event);
    // Marks an item loaded and goes on with the next one, or completes the package.
    void itemLoaded(Item& item);

    std::vector<std::shared_ptr<Item>> _items;
    std::vector<std::shared_ptr<Item>> _queue;
    std::map<std::string, std::shared_ptr<Item>> _byId;
    std::map<const AssetLoader*, std::shared_ptr<Item>> _byLoader;

private:
    void startNext();
    static bool isKnownType(const std::string& type);

    bool _disposed = false;
};

} // namespace framework
