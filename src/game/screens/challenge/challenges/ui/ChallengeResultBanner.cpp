/*
 * Plays the library's banner clip up to its "open" label and reports once it gets there.
 * runBanner() settles the kind, centres and shows the banner, then starts the timeline; onOpened()
 * passes the timeline's completion on as the banner's own event. Nothing here hides the banner
 * again, so that is left to its owner.
 */
#include "game/screens/challenge/challenges/ui/ChallengeResultBanner.h"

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

using platform::Event;

namespace {
constexpr const char* NAME = "ChallengeResultBanner";
constexpr double CENTRE = 0.5;
constexpr const char* OPEN = "open";

void playShared(const char* id) {
    if (auto sound = framework::App::sfx().getSFX(id))
        sound->play();
}
} // namespace

// The text is looked up inside _view and the timeline wraps it, so _view must stay declared before
// both.
ChallengeResultBanner::ChallengeResultBanner(const std::shared_ptr<platform::MovieClip>& uiLib,
                                             std::int32_t displayType)
    : _displayType(displayType), _view(UIArt::clip(uiLib.get(), "finish_banner", NAME)),
      _viewTimeline(std::make_shared<framework::Timeline>(_view)),
      _text(UIArt::clip(_view.get(), "text", NAME)) {
    _view->setX(0);
    _view->setY(0);
    addChild(_view);
    setVisible(false);
    // A banner that could never reach its label would never report that it has opened.
    if (_viewTimeline->getLabelFrameNumber(OPEN) == 0)
        platform::Log::write(std::string("[") + NAME + "] the banner has no \"" + OPEN +
                             "\" label: it opens on its last frame");
}

ChallengeResultBanner::~ChallengeResultBanner() {
    // The timeline is held by a shared pointer, so the listener is taken off in case the banner
    // goes before it has opened.
    _viewTimeline->removeEventListenersOf(this);
}

void ChallengeResultBanner::setDisplayType(std::int32_t displayType) {
    _displayType = displayType;
    // The kind serves directly as the frame number: DEFEAT shows frame 3.
    _text->gotoAndStop(displayType);
    setX(ScreenArea::width() * CENTRE);
    setY(ScreenArea::height() * CENTRE);
}

void ChallengeResultBanner::runBanner(std::int32_t dType) {
    // The kinds start at 1, which leaves 0 free to mean the stored one.
    setDisplayType(dType == 0 ? _displayType : dType);
    setVisible(true);
    // Listening starts before playing, so a completion cannot slip by unheard.
    _viewTimeline->addEventListener(Event::COMPLETE, this, &ChallengeResultBanner::onOpened);
    if (_viewTimeline->getLabelFrameNumber(OPEN) == 0)
        _viewTimeline->play();
    else
        _viewTimeline->play(OPEN);
    // The stored kind is tested because dType may be 0; victory and finish play no sound here.
    if (_displayType == TIMES_UP)
        playShared(SFX::CHALLENGE_TIMEUP);
    else if (_displayType == DEFEAT)
        playShared(SFX::CHALLENGE_FAIL);
}

void ChallengeResultBanner::onOpened(Event&) {
    // Each run adds the listener afresh, so it is removed here before the owner hears of the
    // opening and perhaps runs the banner again.
    _viewTimeline->removeEventListener(Event::COMPLETE, this, &ChallengeResultBanner::onOpened);
    dispatchEvent(Event::COMPLETE);
}

} // namespace game
