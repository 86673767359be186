/*
 * Steps a countdown clip once a second. Two things move: the clip's own timeline replays from
 * frame 1 for each count, while its "numbers" child holds the frame of the current count. start()
 * shows and sounds the first count itself, and onStep() handles the later ones and the end.
 */
#include "game/screens/challenge/challenges/ui/ChallengeCountdown.h"

#include "framework/app/App.h"
#include "framework/display/Timeline.h"
#include "framework/media/BasicSound.h"
#include "game/audio/SFX.h"
#include "game/audio/SoundFX.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Stage.h"

namespace game {

using platform::Event;
using platform::MovieClip;

namespace {

void playShared(const char* id) {
    if (auto sound = framework::App::sfx().getSFX(id))
        sound->play();
}

int frameCountOf(const std::shared_ptr<MovieClip>& clip) {
    auto numbers = clip ? clip->getChildAs<MovieClip>("numbers") : nullptr;
    return numbers ? numbers->totalFrames() : 0;
}

} // namespace

// The timer gets one step per count: with three frames, the steps at 1 s and 2 s show counts 2 and
// 3, and the one at 3 s completes.
ChallengeCountdown::ChallengeCountdown(std::shared_ptr<MovieClip> countdown)
    : _timeline(std::make_shared<framework::Timeline>(countdown)), _timer(STEP_MS, frameCountOf(countdown)) {
    countdown->setVisible(false);
    countdown->setMouseEnabled(false);
    countdown->setMouseChildren(false);
    if (auto n = numbers())
        n->gotoAndStop(1);
    countdown->addEventListener(Event::ADDED_TO_STAGE, this, &ChallengeCountdown::onFirstAdded);
}

ChallengeCountdown::~ChallengeCountdown() {
    _timer.stop();
    // The view is shared and may outlive this object, so its listeners must not keep pointing
    // here.
    _timer.removeEventListenersOf(this);
    view()->removeEventListenersOf(this);
    _timeline->stop();
}

const std::shared_ptr<MovieClip>& ChallengeCountdown::view() const {
    return _timeline->view;
}

std::shared_ptr<MovieClip> ChallengeCountdown::numbers() const {
    return view()->getChildAs<MovieClip>("numbers");
}

void ChallengeCountdown::onFirstAdded(Event&) {
    // Centring happens on the first adding only; later ones leave the clip where it is.
    view()->removeEventListener(Event::ADDED_TO_STAGE, this, &ChallengeCountdown::onFirstAdded);
    auto* stage = view()->stage();
    auto* parent = view()->parent();
    if (!stage || !parent)
        return;
    // The clip's position is in its parent's coordinates, so the stage centre is converted to
    // them.
    const platform::Point centre =
        parent->globalToLocal({stage->stageWidth() / 2.0, stage->stageHeight() / 2.0});
    view()->setX(centre.x);
    view()->setY(centre.y);
}

void ChallengeCountdown::start() {
    if (auto n = numbers())
        n->gotoAndStop(1);
    _timeline->gotoAndStop(1);
    view()->setVisible(true);
    _timeline->play();
    _timer.reset();
    _timer.addEventListener(platform::TimerEvent::TIMER, this, &ChallengeCountdown::onStep);
    _timer.start();
    playShared(SFX::CHALLENGE_COUNTDOWN);
}

void ChallengeCountdown::stop() {
    _timer.stop();
    _timer.removeEventListener(platform::TimerEvent::TIMER, this, &ChallengeCountdown::onStep);
    view()->setVisible(false);
}

void ChallengeCountdown::onStep(Event&) {
    auto n = numbers();
    // Without a "numbers" child the first step already completes.
    if (!n || n->currentFrame() >= n->totalFrames()) {
        // Stopping comes before the event, so a listener that calls start() again does not have
        // its new run stopped here.
        stop();
        dispatchEvent(Event::COMPLETE);
        return;
    }
    _timeline->gotoAndStop(1);
    n->gotoAndStop(n->currentFrame() + 1);
    _timeline->play();
    playShared(SFX::CHALLENGE_COUNTDOWN);
    // The frame has already moved on, so "go" sounds together with the third count, not after it.
    if (n->currentFrame() == GO_FRAME)
        playShared(SFX::CHALLENGE_GO);
}

} // namespace game
