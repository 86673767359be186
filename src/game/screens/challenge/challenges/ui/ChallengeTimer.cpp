/*
 * Eases a bar towards the share of time left and opens a banner once. It measures no time itself:
 * the owner passes the share to tick() and reports the end through setTimesUp(). _back stays at
 * the full screen width and is the measure for the bar's target.
 */
#include "game/screens/challenge/challenges/ui/ChallengeTimer.h"

#include "framework/app/App.h"
#include "framework/display/Timeline.h"
#include "framework/media/BasicSound.h"
#include "game/audio/SFX.h"
#include "game/audio/SoundFX.h"
#include "game/screens/challenge/challenges/ui/ScreenArea.h"
#include "game/screens/challenge/challenges/ui/UIArt.h"
#include "platform/core/Log.h"
#include "platform/display/MovieClip.h"

namespace game {

using platform::MovieClip;

namespace {
constexpr const char* NAME = "ChallengeTimer";

std::shared_ptr<MovieClip> orStandIn(std::shared_ptr<MovieClip> clip) {
    if (clip)
        return clip;
    platform::Log::write(std::string("[") + NAME + "] no time's-up banner: an empty one stands in");
    return std::make_shared<MovieClip>();
}
} // namespace

ChallengeTimer::ChallengeTimer(const std::shared_ptr<MovieClip>& barAssets,
                               std::shared_ptr<MovieClip> timesUpAsset, double totalTime)
    : totalTime(totalTime), _back(UIArt::clip(barAssets.get(), "back", NAME)),
      _timeBar(UIArt::clip(barAssets.get(), "time", NAME)),
      _shadow(UIArt::clip(barAssets.get(), "shadow", NAME)), _timesUpText(orStandIn(std::move(timesUpAsset))),
      _timeline(std::make_shared<framework::Timeline>(_timesUpText)) {
    const double width = ScreenArea::width();
    _timesUpText->setX(width / 2);
    _timesUpText->setY(ScreenArea::height() / 2);
    UIArt::clip(_timesUpText.get(), "text", NAME)->gotoAndStop(TIMES_UP_TEXT_FRAME);
    _timesUpText->setVisible(false);

    for (const auto& piece : {_back, _timeBar, _shadow}) {
        piece->setX(0);
        piece->setY(0);
        piece->setWidth(width);
    }
    _shadow->setY(SHADOW_Y);
    // Later children are drawn over earlier ones: the bar covers the back, the shadow falls on
    // both and the banner lies on top.
    addChild(_back);
    addChild(_timeBar);
    addChild(_shadow);
    addChild(_timesUpText);
    setMouseEnabled(false);
    setMouseChildren(false);
}

ChallengeTimer::~ChallengeTimer() = default;

void ChallengeTimer::tick(double timePerc) {
    const double target = _back->width() * timePerc;
    const double width = _timeBar->width();
    // With a back 1000 wide and half the time left, a full bar goes to 1000 + (500 - 1000) * 0.2 =
    // 900, then 820, then 756. The step depends on the number of ticks, not on elapsed time.
    _timeBar->setWidth(width + (target - width) * EASE_SHARE);
}

void ChallengeTimer::setTimesUp(bool timesUp) {
    // A setting to false announces nothing; only the first true opens the banner.
    if (_timesUp || !timesUp)
        return;
    _timesUp = true;
    // A missing sound only leaves the announcement silent; the banner opens all the same.
    if (auto sound = framework::App::sfx().getSFX(SFX::CHALLENGE_TIMEUP))
        sound->play();
    _timesUpText->setVisible(true);
    _timeline->play("open");
}

} // namespace game
