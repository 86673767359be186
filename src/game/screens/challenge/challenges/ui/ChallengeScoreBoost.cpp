/*
 * Flies one text label between two points. Both launchers end in fly(), which places the label,
 * writes its text, starts the opening animation and tweens x and y. The y tween carries the
 * callback to onArrived(), which plays the closing animation and sends "complete". The label is
 * hidden until the first flight, and nothing here hides it afterwards.
 */
#include "game/screens/challenge/challenges/ui/ChallengeScoreBoost.h"

#include "framework/display/Timeline.h"
#include "framework/motion/easing/Sine.h"
#include "game/screens/challenge/challenges/ui/UIArt.h"
#include "platform/core/Log.h"
#include "platform/display/MovieClip.h"
#include "platform/display/TextField.h"

namespace game {

using framework::Tweener;
using platform::Point;

namespace {
constexpr const char* NAME = "ChallengeScoreBoost";
constexpr const char* BEGIN = "begin";
constexpr const char* OPEN = "open";
constexpr const char* CLOSE = "close";

std::shared_ptr<platform::MovieClip> orStandIn(std::shared_ptr<platform::MovieClip> view) {
    if (view)
        return view;
    platform::Log::write(std::string("[") + NAME + "] no label clip: an empty one stands in");
    return std::make_shared<platform::MovieClip>();
}
} // namespace

// _view is declared before _timeline, so the timeline is built on the clip that orStandIn()
// returned and not on a null argument.
ChallengeScoreBoost::ChallengeScoreBoost(std::shared_ptr<platform::MovieClip> view)
    : _view(orStandIn(std::move(view))), _timeline(std::make_shared<framework::Timeline>(_view)) {
    auto text = UIArt::clip(_view.get(), "text", NAME);
    text->setCacheAsBitmap(true);
    _fields = UIArt::texts(text.get(), {"textField"}, NAME);
    _animates = UIArt::hasLabels(*_view, {BEGIN, OPEN, CLOSE}, NAME);
    _view->setVisible(false);
    _view->setMouseEnabled(false);
    _view->setMouseChildren(false);
}

ChallengeScoreBoost::~ChallengeScoreBoost() = default;

void ChallengeScoreBoost::boostScore(std::int32_t pBoost, Point start, Point end) {
    _pointBoost = pBoost;
    fly("+" + std::to_string(pBoost), start, end);
}

void ChallengeScoreBoost::customBoost(const std::string& text, Point start, Point end) {
    fly(text, start, end);
}

void ChallengeScoreBoost::fly(const std::string& text, Point start, Point end) {
    _view->setX(start.x);
    _view->setY(start.y);
    UIArt::write(_fields, text, platform::TextFieldAutoSize::Center);
    _view->setVisible(true);
    // Art without the labels still flies and still reports its arrival; only the timeline calls
    // are skipped.
    if (_animates) {
        _timeline->gotoAndStop(BEGIN);
        _timeline->play(OPEN);
    }
    // A new flight replaces the one in the air, whose arrival never comes.
    _tweener.to(_view, Tweener::Property::X, end.x, FLIGHT_SECONDS, &framework::Sine::easeIn);
    // Both tweens share one duration and one easing, so the label moves in a straight line and a
    // single callback serves both axes.
    _tweener.to(_view, Tweener::Property::Y, end.y, FLIGHT_SECONDS, &framework::Sine::easeIn,
                [this] { onArrived(); });
}

void ChallengeScoreBoost::onArrived() {
    if (_animates)
        _timeline->play(CLOSE);
    dispatchEvent(platform::Event::COMPLETE);
}

} // namespace game
