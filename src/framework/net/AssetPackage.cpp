/*
 * Drives the declared items through their loaders one at a time. load fills _queue, startNext
 * takes the front item and starts its loader, and the loader's complete event or a failure leads
 * to itemLoaded, which starts the next item or completes the package. A loader that finishes
 * inside loadItem makes this chain recurse, so the whole package can be in before load returns.
 * _items is emptied on completion, which brings length and the byte counts to zero, while _byId
 * keeps the items for the getters until dispose.
 */
#include "framework/net/AssetPackage.h"

#include "framework/media/BasicSound.h"
#include "framework/net/BMPLoader.h"
#include "framework/net/JSONLoader.h"
#include "framework/net/SWFLoader.h"
#include "framework/net/TextLoader.h"
#include "framework/net/XMLLoader.h"
#include "platform/core/Log.h"

#include <algorithm>
#include <exception>

namespace framework {

// A sound handed out by getAudio is the loader itself and can outlive the package, so listeners
// bound to this have to go. Nothing is closed here; dispose does that.
AssetPackage::~AssetPackage() {
    for (auto& [loader, item] : _byLoader)
        if (item->loader)
            item->loader->removeEventListenersOf(this);
}

bool AssetPackage::isKnownType(const std::string& type) {
    return type == TYPE_SWF || type == TYPE_AUDIO || type == TYPE_BMP || type == TYPE_XML ||
           type == TYPE_JSON || type == TYPE_TEXT;
}

void AssetPackage::addItem(const std::string& id, const std::string& type,
                           const std::optional<std::string>& pack, const std::string& path, bool disposable) {
    // _byId keeps its entries after the package completes, so the id of a loaded item stays taken.
    if (_disposed || _byId.count(id))
        return;
    std::string folder = pack.value_or("assets");
    if (!folder.empty() && folder.back() != '/')
        folder += '/';
    auto item = std::make_shared<Item>();
    item->id = id;
    item->type = type;
    item->pack = folder;
    item->path = path;
    item->disposable = disposable;
    _items.push_back(item);
    _byId[id] = item;
}

void AssetPackage::load() {
    if (_disposed)
        return;
    // This also holds after a finished load, which empties _items, so a further call dispatches
    // complete again at once.
    if (_items.empty()) {
        dispatchEvent(platform::Event::COMPLETE);
        return;
    }
    // A second call while loading leaves the work under way alone.
    if (std::any_of(_items.begin(), _items.end(), [](const auto& i) { return i->loader && !i->loaded; }))
        return;
    _queue.clear();
    for (const auto& i : _items)
        if (!i->loaded)
            _queue.push_back(i);
    startNext();
}

void AssetPackage::startNext() {
    if (_disposed || _queue.empty())
        return;
    auto item = _queue.front();
    // Taken off before the loader starts, because a loader that completes inside loadItem comes
    // back here through itemLoaded and must find the next item in front.
    _queue.erase(_queue.begin());
    if (!isKnownType(item->type)) {
        loadCustomType(*item);
        return;
    }
    auto loader = getNewLoader(item->type);
    if (!loader) {
        platform::Log::write("[AssetPackage] no loader for '" + item->id + "' (" + item->type +
                             "); it loads as empty");
        itemLoaded(*item);
        return;
    }
    // The loader is registered and listened to before loadItem, so that an event sent during that
    // call finds its item.
    item->loader = loader;
    _byLoader[loader.get()] = item;
    loader->addEventListener(platform::Event::COMPLETE, this, &AssetPackage::onItemComplete);
    try {
        loader->loadItem(item->id, item->pack + item->path);
    } catch (const std::exception& e) {
        // A file in none of its places (or one that cannot be parsed) must not hold the whole
        // package back: the item counts as loaded, without content.
        platform::Log::write(std::string(e.what()) + " [AssetPackage] '" + item->id + "' loads as empty");
        loader->removeEventListenersOf(this);
        itemLoaded(*item);
    }
}

void AssetPackage::loadCustomType(Item& item) {
    platform::Log::write("[AssetPackage] unknown kind '" + item.type + "' of '" + item.id +
                         "'; it loads as empty");
    itemLoaded(item);
}

// An event from an unregistered loader, one after dispose, or a repeat for a loaded item is
// dropped, so an item moves the queue on at most once.
void AssetPackage::onItemComplete(platform::Event& event) {
    auto* loader = dynamic_cast<const AssetLoader*>(event.target());
    auto it = _byLoader.find(loader);
    if (_disposed || it == _byLoader.end() || it->second->loaded)
        return;
    itemLoaded(*it->second);
}

void AssetPackage::itemLoaded(Item& item) {
    if (_disposed || item.loaded)
        return;
    item.loaded = true;
    // With two items, the first finds the second still queued and starts it; the second finds the
    // queue empty and all items loaded, and completes the package.
    if (!_queue.empty()) {
        startNext();
        return;
    }
    if (!_items.empty() &&
        std::all_of(_items.begin(), _items.end(), [](const auto& i) { return i->loaded; })) {
        // Emptied before the event goes out, so a listener can add new items and call load from
        // inside it. Nothing here touches the package after the dispatch, so the listener may also
        // dispose it.
        _items.clear();
        dispatchEvent(platform::Event::COMPLETE);
    }
}

void AssetPackage::dispose() {
    if (_disposed)
        return;
    // Set before the loaders are closed, so a call that comes back into the package meanwhile
    // returns early.
    _disposed = true;
    for (auto& [loader, item] : _byLoader) {
        if (!item->loader)
            continue;
        item->loader->removeEventListenersOf(this);
        // Content of a non-disposable item is not closed; the package only drops its references to
        // it.
        if (item->disposable)
            item->loader->close();
    }
    _items.clear();
    _queue.clear();
    _byId.clear();
    _byLoader.clear();
}

// A null result makes startNext count the item as loaded without content.
std::shared_ptr<AssetLoader> AssetPackage::generateLoader(const std::string& type) {
    if (type == TYPE_SWF)
        return std::make_shared<SWFLoader>();
    if (type == TYPE_AUDIO)
        return std::make_shared<BasicSound>();
    if (type == TYPE_BMP)
        return std::make_shared<BMPLoader>();
    if (type == TYPE_XML)
        return std::make_shared<XMLLoader>();
    if (type == TYPE_JSON)
        return std::make_shared<JSONLoader>();
    if (type == TYPE_TEXT)
        return std::make_shared<TextLoader>();
    return nullptr;
}

// Gives an item only once it has a loader, so the getters can use loader unchecked. The loader may
// still be at work, or may have failed.
const AssetPackage::Item* AssetPackage::getItem(const std::string& id) const {
    if (_disposed)
        return nullptr;
    auto it = _byId.find(id);
    if (it == _byId.end() || !it->second->loader)
        return nullptr;
    return it->second.get();
}

std::shared_ptr<platform::DisplayObject> AssetPackage::getSWF(const std::string& id) const {
    auto* i = getItem(id);
    return i && i->type == TYPE_SWF ? i->loader->swf() : nullptr;
}

std::shared_ptr<platform::BitmapData> AssetPackage::getBMP(const std::string& id) const {
    auto* i = getItem(id);
    return i && i->type == TYPE_BMP ? i->loader->bmp() : nullptr;
}

std::shared_ptr<pugi::xml_document> AssetPackage::getXML(const std::string& id) const {
    auto* i = getItem(id);
    return i && i->type == TYPE_XML ? i->loader->xml() : nullptr;
}

// Text items answer too, as a string value; the remaining kinds, and a text item without text,
// give a default Value.
platform::Value AssetPackage::getJSON(const std::string& id) const {
    auto* i = getItem(id);
    if (!i)
        return {};
    if (i->type == TYPE_JSON)
        return i->loader->json();
    if (i->type == TYPE_TEXT) {
        auto t = i->loader->text();
        return t ? platform::Value(*t) : platform::Value();
    }
    return {};
}

std::shared_ptr<BasicSound> AssetPackage::getAudio(const std::string& id) const {
    auto* i = getItem(id);
    return i && i->type == TYPE_AUDIO ? std::dynamic_pointer_cast<BasicSound>(i->loader) : nullptr;
}

std::optional<std::string> AssetPackage::getText(const std::string& id) const {
    auto* i = getItem(id);
    return i && i->type == TYPE_TEXT ? i->loader->text() : std::nullopt;
}

std::size_t AssetPackage::bytesLoaded() const {
    std::size_t n = 0;
    for (const auto& i : _items)
        if (i->loader)
            n += i->loader->bytesLoaded();
    return n;
}

// Covers only items whose loader exists, so the total grows as the queue moves on.
std::size_t AssetPackage::bytesTotal() const {
    std::size_t n = 0;
    for (const auto& i : _items)
        if (i->loader)
            n += i->loader->bytesTotal();
    return n;
}

} // namespace framework
