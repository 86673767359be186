/*
 * Finds pieces of art by path, writes text fields and picks label frames, logging a piece that is
 * absent instead of failing. Both lookups cast what findByPath returns, so a piece of the wrong
 * type counts as missing too.
 */
#include "game/screens/eraselect/EraSelectArt.h"

#include "platform/core/Log.h"
#include "platform/display/MovieClip.h"
#include "platform/display/TextField.h"

namespace game::eraselect {

namespace {
void tellMissing(std::string_view owner, std::string_view what) {
    platform::Log::write("[" + std::string(owner) + "] missing '" + std::string(what) + "'");
}
} // namespace

std::shared_ptr<platform::MovieClip> clipOrStandIn(const platform::DisplayObjectContainer* parent,
                                                   std::string_view path, std::string_view owner) {
    if (parent)
        if (auto clip = std::dynamic_pointer_cast<platform::MovieClip>(parent->findByPath(path)))
            return clip;
    tellMissing(owner, path);
    auto standIn = std::make_shared<platform::MovieClip>();
    standIn->setName(std::string(path));
    return standIn;
}

void setText(const platform::DisplayObjectContainer* parent, std::string_view path, const std::string& text,
             std::string_view owner) {
    auto field = parent ? std::dynamic_pointer_cast<platform::TextField>(parent->findByPath(path)) : nullptr;
    if (!field) {
        tellMissing(owner, path);
        return;
    }
    field->setText(text);
}

void showLabel(platform::MovieClip& clip, std::string_view label, std::string_view owner) {
    if (!clip.hasLabel(label)) {
        tellMissing(owner, std::string(clip.name()) + " label " + std::string(label));
        return;
    }
    clip.gotoAndStop(label);
}

} // namespace game::eraselect
