/*
 * Shows how far a voyage has come by placing a marker and a goal along whichever of three bars is
 * chosen. Both setters store their value and then call refresh, which picks the visible bar and
 * lays out the rest from its position and width, so length and progress can be set in either
 * order.
 */
#include "game/screens/challenge/challenges/mayflower/MayflowerProgress.h"

#include "platform/display/MovieClip.h"

#include <algorithm>

namespace game {

namespace {
constexpr const char* BG_PREFIX = "bg_";
}

MayflowerProgress::MayflowerProgress(std::shared_ptr<platform::MovieClip> view)
    : _view(std::move(view)), _marker(_view->getChildByName("marker")), _goal(_view->getChildByName("goal")) {
    refresh();
}

std::shared_ptr<platform::DisplayObject> MayflowerProgress::background(const std::string& type) const {
    return _view->getChildByName(BG_PREFIX + type);
}

void MayflowerProgress::setDisplayType(const std::string& type) {
    _displayType = type;
    refresh();
}

void MayflowerProgress::setValue(double value) {
    _value = std::min(1.0, value);
    refresh();
}

void MayflowerProgress::refresh() {
    for (const char* type : {DISPLAY_SHORTEST, DISPLAY_SHORT, DISPLAY_LONG})
        if (auto bg = background(type))
            bg->setVisible(type == _displayType);
    _current = background(_displayType);
    if (!_current)
        return;
    const double markerWidth = _marker->width();
    // Holds the marker within the bar by half its width at each end: a 200 wide bar at x 0 with a
    // 20 wide marker gives 10, 100 and 190 for values 0, 0.5 and 1.
    _marker->setX(_current->x() + markerWidth / 2 + _value * (_current->width() - markerWidth));
    _marker->setY(_current->y());
    _goal->setX(_current->x() + _current->width());
    _goal->setY(_current->y());
}

double MayflowerProgress::barWidth() const {
    if (!_current)
        return 0;
    return _current->getBounds(_view.get()).united(_goal->getBounds(_view.get())).width;
}

} // namespace game
