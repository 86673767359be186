#pragma once

#include "framework/net/BasicLoader.h"

#include <memory>

namespace platform {
class ArtPackage;
class MovieClip;
} // namespace platform

namespace framework {

// Loads an art package: its root clip becomes the content, every clip in it stopped, and its
// exported symbols become creatable by name (the symbol library) until the loader is closed. A path
// without an extension gets the art format's. Packages are data only; a malformed one is a failed
// load like a missing one.
class SWFLoader : public BasicLoader {
public:
    SWFLoader() = default;
    ~SWFLoader() override;

    void load(const std::string& path) override;

    // The art package's root clip; null before it is loaded, after a failure or `close`.
    std::shared_ptr<platform::DisplayObject> swf() const override;
    std::shared_ptr<platform::MovieClip> clip() const { return _content; }
    std::shared_ptr<const platform::ArtPackage> package() const { return _package; }

    // The loader whose content `content` is (the root clip of a package it loaded), or null.
    static SWFLoader* loaderOf(const platform::DisplayObject& content);

protected:
    bool decode(const std::vector<std::uint8_t>& bytes, const std::filesystem::path& file) override;
    void unloadContent() override;
    bool hasContent() const override { return _package != nullptr; }
    // Stops the root clip and every clip inside it, then dispatches "complete".
    void onLoadComplete() override;

private:
    void forget();

    std::shared_ptr<const platform::ArtPackage> _package;
    std::shared_ptr<platform::MovieClip> _content;
};

} // namespace framework
