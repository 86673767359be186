#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace platform {
class DisplayObjectContainer;
class MovieClip;
} // namespace platform

namespace game::eraselect {

// Looks-ups in the era-select art that never fail: a missing piece is told once with the owner's
// name ("[EraSelectPanel] missing 'locked'") and an empty clip stands in, so the screen still works.
std::shared_ptr<platform::MovieClip> clipOrStandIn(const platform::DisplayObjectContainer* parent,
                                                   std::string_view path, std::string_view owner);

// Writes a text field's text; a missing field is told and skipped.
void setText(const platform::DisplayObjectContainer* parent, std::string_view path, const std::string& text,
             std::string_view owner);

// Shows the frame of a label; a clip without that label is told and left where it stands.
void showLabel(platform::MovieClip& clip, std::string_view label, std::string_view owner);

} // namespace game::eraselect
