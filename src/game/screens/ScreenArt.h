#pragma once

#include "platform/core/Log.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/MovieClip.h"
#include "platform/display/TextField.h"

#include <memory>
#include <string>
#include <string_view>

namespace game {

// Looks up the named pieces of a screen's art. A missing piece is told once in the log, under the
// screen's name, and an empty stand-in takes its place so that the screen still works.
class ScreenArt {
public:
    explicit ScreenArt(std::string owner) : _owner(std::move(owner)) {}

    // The clip at `path` ("panel/content") under `parent`.
    std::shared_ptr<platform::MovieClip> clip(const platform::DisplayObjectContainer* parent,
                                              std::string_view path) const {
        if (auto found = find<platform::MovieClip>(parent, path))
            return found;
        return std::make_shared<platform::MovieClip>();
    }
    std::shared_ptr<platform::TextField> text(const platform::DisplayObjectContainer* parent,
                                              std::string_view path) const {
        if (auto found = find<platform::TextField>(parent, path))
            return found;
        return std::make_shared<platform::TextField>();
    }
    // Stops the clip at a label; a label the clip lacks is told and leaves the clip where it is.
    void stopAt(platform::MovieClip& clip, std::string_view label) const {
        if (clip.hasLabel(label))
            clip.gotoAndStop(label);
        else
            platform::Log::write("[" + _owner + "] the clip \"" + clip.name() + "\" has no label \"" +
                                 std::string(label) + "\"");
    }

private:
    template <class T>
    std::shared_ptr<T> find(const platform::DisplayObjectContainer* parent, std::string_view path) const {
        auto found = parent ? std::dynamic_pointer_cast<T>(parent->findByPath(path)) : nullptr;
        if (!found)
            platform::Log::write("[" + _owner + "] the art has no \"" + std::string(path) + "\"");
        return found;
    }

    std::string _owner;
};

} // namespace game
