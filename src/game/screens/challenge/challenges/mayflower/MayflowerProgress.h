#pragma once

#include <memory>
#include <string>

namespace platform {
class DisplayObject;
class MovieClip;
} // namespace platform

namespace game {

// The voyage bar: a marker that travels along one of three bar lengths towards the goal icon at the
// bar's right end as the voyage goes on.
class MayflowerProgress final {
public:
    static constexpr const char* DISPLAY_LONG = "long";
    static constexpr const char* DISPLAY_SHORT = "short";
    static constexpr const char* DISPLAY_SHORTEST = "shortest";

    // The art's "progressBar" clip, with "bg_shortest", "bg_short", "bg_long", "marker" and "goal".
    explicit MayflowerProgress(std::shared_ptr<platform::MovieClip> view);

    const std::shared_ptr<platform::MovieClip>& view() const { return _view; }
    const std::string& displayType() const { return _displayType; }
    void setDisplayType(const std::string& type);
    double value() const { return _value; }
    // Values above 1 stay at 1.
    void setValue(double value);
    // The width of the shown bar and the goal together, in the view's space.
    double barWidth() const;

private:
    void refresh();
    std::shared_ptr<platform::DisplayObject> background(const std::string& type) const;

    std::shared_ptr<platform::MovieClip> _view;
    std::shared_ptr<platform::DisplayObject> _current;
    std::shared_ptr<platform::DisplayObject> _marker;
    std::shared_ptr<platform::DisplayObject> _goal;
    std::string _displayType = DISPLAY_LONG;
    double _value = 0;
};

} // namespace game
