/*
 * Decodes art packages and keeps a list that leads from a root clip back to its loader. `decode`
 * stores the package and its root, adds the package to the symbol library and lists the clip;
 * `unloadContent` undoes this. The list is shared by all loaders, so `forget` also runs on
 * destruction.
 */
#include "framework/net/SWFLoader.h"

#include "framework/media/TimelineSounds.h"
#include "framework/net/AssetLocation.h"
#include "platform/art/ArtPackage.h"
#include "platform/art/SymbolLibrary.h"
#include "platform/display/MovieClip.h"

#include <algorithm>
#include <vector>

namespace framework {

namespace {

// Which loader each loaded root clip came from, so that code holding only the clip can unload its
// package. Neither side is kept alive by this list.
struct LoadedContent {
    // The weak pointer lets the entry expire with the clip; `loader` is a plain pointer, to be
    // used only after `alive` has been checked.
    std::weak_ptr<platform::DisplayObject> content;
    SWFLoader* loader;
    std::weak_ptr<bool> alive;
};

std::vector<LoadedContent>& contents() {
    static std::vector<LoadedContent> list;
    return list;
}

// Walks the display tree with its own stack instead of recursion, so deep nesting does not use up
// the call stack.
void stopClips(platform::DisplayObject& root) {
    std::vector<platform::DisplayObject*> pending{&root};
    while (!pending.empty()) {
        auto* node = pending.back();
        pending.pop_back();
        if (auto* clip = dynamic_cast<platform::MovieClip*>(node))
            clip->stop();
        if (auto* container = dynamic_cast<platform::DisplayObjectContainer*>(node))
            for (const auto& child : container->children())
                if (child)
                    pending.push_back(child.get());
    }
}

} // namespace

SWFLoader::~SWFLoader() {
    forget();
}

void SWFLoader::load(const std::string& path) {
    reset();
    fetch(AssetLocation::url(platform::ArtPackage::withExtension(path)));
}

std::shared_ptr<platform::DisplayObject> SWFLoader::swf() const {
    return _content;
}

bool SWFLoader::decode(const std::vector<std::uint8_t>& bytes, const std::filesystem::path& file) {
    // Frame sounds of loaded art play through the mixer from the first package on.
    TimelineSounds::install();
    auto package = platform::ArtPackage::fromBytes(bytes, file);
    if (!package)
        return false;
    TimelineSounds::preload(*package);
    _package = package;
    _content = package->createRoot();
    platform::SymbolLibrary::add(package);
    if (_content) {
        auto& list = contents();
        // Entries whose clip or loader is gone are dropped at each addition, which keeps the list
        // from growing with dead ones.
        std::erase_if(list, [](const LoadedContent& e) { return e.content.expired() || e.alive.expired(); });
        list.push_back({_content, this, aliveToken()});
    }
    return true;
}

void SWFLoader::onLoadComplete() {
    // A failed load gets here too, with no content to stop. Stopping comes before the event, so
    // listeners meet clips already stopped.
    if (_content)
        stopClips(*_content);
    BasicLoader::onLoadComplete();
}

void SWFLoader::unloadContent() {
    // The members are emptied first, so `hasContent` is already false if a later step throws,
    // while the locals keep package and clip alive until the sounds are silenced and the symbols
    // removed.
    auto package = std::move(_package);
    auto content = std::move(_content);
    forget();
    if (package) {
        TimelineSounds::silence(*package, content.get());
        platform::SymbolLibrary::remove(*package);
    }
}

void SWFLoader::forget() {
    std::erase_if(contents(),
                  [this](const LoadedContent& e) { return e.loader == this || e.content.expired(); });
}

SWFLoader* SWFLoader::loaderOf(const platform::DisplayObject& content) {
    for (const auto& e : contents()) {
        auto alive = e.alive.lock();
        // An expired clip locks to null and so cannot match, even if a new object now has its old
        // address.
        if (alive && *alive && e.content.lock().get() == &content)
            return e.loader;
    }
    return nullptr;
}

} // namespace framework
