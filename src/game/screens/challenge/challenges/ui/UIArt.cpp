/*
 * Looks up art by path and casts it to the type wanted, so a piece of another type counts as
 * missing just as an absent one does. The two lookups fail differently: `clip` hands back a fresh
 * empty clip, while `text` hands back null. `texts` leaves the nulls out, which is why `write` can
 * use each field of such a list unchecked.
 */
#include "game/screens/challenge/challenges/ui/UIArt.h"

#include "platform/core/Log.h"
#include "platform/display/MovieClip.h"
#include "platform/display/TextField.h"

namespace game {

namespace {
void logMissing(std::string_view owner, std::string_view path, std::string_view kind) {
    platform::Log::write("[" + std::string(owner) + "] missing " + std::string(kind) + " '" +
                         std::string(path) + "'");
}
} // namespace

std::shared_ptr<platform::MovieClip> UIArt::clip(const platform::DisplayObjectContainer* parent,
                                                 std::string_view path, std::string_view owner) {
    auto found = parent ? std::dynamic_pointer_cast<platform::MovieClip>(parent->findByPath(path)) : nullptr;
    if (found)
        return found;
    logMissing(owner, path, "clip");
    auto standIn = std::make_shared<platform::MovieClip>();
    standIn->setName(std::string(path.substr(path.rfind('/') + 1)));
    return standIn;
}

std::shared_ptr<platform::TextField> UIArt::text(const platform::DisplayObjectContainer* parent,
                                                 std::string_view path, std::string_view owner) {
    auto found = parent ? std::dynamic_pointer_cast<platform::TextField>(parent->findByPath(path)) : nullptr;
    if (!found)
        logMissing(owner, path, "text field");
    return found;
}

bool UIArt::hasLabels(const platform::MovieClip& clip, std::initializer_list<const char*> labels,
                      std::string_view owner) {
    // The search ends at the first missing label, so one call logs at most one line; an empty list
    // passes.
    for (const char* label : labels)
        if (!clip.hasLabel(label)) {
            platform::Log::write("[" + std::string(owner) + "] the clip '" + clip.name() +
                                 "' has no label '" + label + "': it does not animate");
            return false;
        }
    return true;
}

std::vector<std::shared_ptr<platform::TextField>> UIArt::texts(const platform::DisplayObjectContainer* holder,
                                                               std::initializer_list<const char*> names,
                                                               std::string_view owner) {
    std::vector<std::shared_ptr<platform::TextField>> found;
    for (const char* name : names)
        if (auto field = text(holder, name, owner))
            found.push_back(std::move(field));
    return found;
}

void UIArt::write(const std::vector<std::shared_ptr<platform::TextField>>& fields, const std::string& value,
                  platform::TextFieldAutoSize autoSize) {
    for (const auto& field : fields) {
        field->setAutoSize(autoSize);
        field->setText(value);
    }
}

} // namespace game
