#pragma once

#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class DisplayObjectContainer;
class MovieClip;
class TextField;
enum class TextFieldAutoSize;
} // namespace platform

namespace game {

// Finds the named pieces of the art that the challenge interface classes bind to. A missing piece is
// logged with the class that wanted it; a missing clip is replaced by an empty one, so its owner runs
// on without it.
class UIArt final {
public:
    UIArt() = delete;

    // The clip at `path` ("score_basic/text") under `parent`, or an empty stand-in.
    static std::shared_ptr<platform::MovieClip> clip(const platform::DisplayObjectContainer* parent,
                                                     std::string_view path, std::string_view owner);
    // The text field at `path` under `parent`, or null.
    static std::shared_ptr<platform::TextField> text(const platform::DisplayObjectContainer* parent,
                                                     std::string_view path, std::string_view owner);
    // Whether `clip` has every one of `labels`; the first one missing is logged.
    static bool hasLabels(const platform::MovieClip& clip, std::initializer_list<const char*> labels,
                          std::string_view owner);
    // The named text fields of `holder` that exist (each missing one is logged).
    static std::vector<std::shared_ptr<platform::TextField>>
    texts(const platform::DisplayObjectContainer* holder, std::initializer_list<const char*> names,
          std::string_view owner);
    // Writes `value` into every field, each sizing itself as `autoSize` says.
    static void write(const std::vector<std::shared_ptr<platform::TextField>>& fields,
                      const std::string& value, platform::TextFieldAutoSize autoSize);
};

} // namespace game
