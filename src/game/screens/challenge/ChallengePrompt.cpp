/*
 * Queues notices and shows them one at a time, driven by a frame tick for the slides and a timer
 * for the hold between them. A notice runs from setPrompt through nextPrompt, the slide in, the
 * hold and the slide out, which calls nextPrompt again for the one after it. The view's visibility
 * doubles as the busy flag, so a hidden strip means that a new notice may start at once.
 */
#include "game/screens/challenge/ChallengePrompt.h"

#include "framework/app/App.h"
#include "framework/app/AppSettings.h"
#include "framework/media/BasicSound.h"
#include "framework/motion/easing/Quint.h"
#include "platform/display/MovieClip.h"
#include "platform/display/TextField.h"

#include <cmath>

namespace game {

using platform::Event;

ChallengePrompt::ChallengePrompt(std::shared_ptr<platform::MovieClip> v,
                                 std::shared_ptr<framework::BasicSound> sfxAchievement,
                                 std::shared_ptr<framework::BasicSound> sfxEra,
                                 std::shared_ptr<framework::BasicSound> sfxPanel)
    : view(std::move(v)), _sfxAchievement(std::move(sfxAchievement)), _sfxEra(std::move(sfxEra)),
      _sfxPanel(std::move(sfxPanel)) {
    if (view) {
        view->setVisible(false);
        view->setMouseEnabled(false);
        view->setMouseChildren(false);
        view->setY(screenHeight() + view->height());
        if (auto text = view->getChildAs<platform::TextField>("labelText"))
            _label.emplace(std::move(text));
    }
}

ChallengePrompt::~ChallengePrompt() {
    _timer.removeEventListenersOf(this);
}

double ChallengePrompt::screenHeight() const {
    const auto& dims = framework::App::settings().screenDimensions;
    return dims ? dims->height : framework::AppSettings::MAX_HEIGHT;
}

double ChallengePrompt::hiddenY() const {
    // Whole pixels: a screen 600 high and a strip 80.5 high give 680.
    return std::trunc(screenHeight() + (view ? view->height() : 0));
}

void ChallengePrompt::setPrompt(const std::string& label, const std::string& icon, int durration) {
    _promptList.push_back({label, icon, durration});
    // A visible strip is still busy with an earlier notice; the new one waits until onSlideOutDone
    // fetches it.
    if (view && !view->visible())
        nextPrompt();
}

void ChallengePrompt::nextPrompt() {
    // Reached empty only after a slide out, because setPrompt queues its notice before calling
    // here.
    if (_promptList.empty()) {
        dispatchEvent(Event::COMPLETE);
        return;
    }
    // Copied, because pop_front destroys the queued entry.
    PromptDetails details = _promptList.front();
    _promptList.pop_front();
    _timer.setDelay(details.durration);
    const double hidden = hiddenY();
    const double shown = screenHeight();
    // The second argument is the distance, not the end point: from 680 to 600 it is -80. The
    // callback just raises a flag, which tick() acts on once the step has returned.
    _tween.emplace(hidden, shown - hidden, SLIDE_IN_FRAMES, &framework::Quint::easeOut, 0,
                   [this] { _slideInDone = true; });
    view->setVisible(true);
    // An icon name without a matching frame label leaves the clip on its current frame.
    if (auto icon = view->getChildAs<platform::MovieClip>("icon"); icon && icon->hasLabel(details.icon))
        icon->gotoAndStop(details.icon);
    if (_label)
        _label->setText(details.label);
    if (details.icon == ICON_LOCK) {
        if (_sfxEra)
            _sfxEra->play();
    } else if (details.icon == ICON_STAR || details.icon == ICON_DYK) {
        if (_sfxAchievement)
            _sfxAchievement->play();
    }
    if (_sfxPanel)
        _sfxPanel->play();
}

void ChallengePrompt::tick() {
    if (_tween && !_tween->complete()) {
        double y = _tween->nextFrame();
        if (view)
            view->setY(y);
    }
    // Completion steps run here, after the tween's own step has returned.
    if (_slideInDone) {
        // Lowered before the handler runs, so one finished slide is handled once.
        _slideInDone = false;
        onSlideInDone();
    }
    if (_slideOutDone) {
        _slideOutDone = false;
        onSlideOutDone();
    }
}

void ChallengePrompt::onSlideInDone() {
    _timer.addEventListener(platform::TimerEvent::TIMER, this, &ChallengePrompt::onHoldOver);
    // One timer serves all notices, so it is reset before each hold.
    _timer.reset();
    _timer.start();
}

void ChallengePrompt::onHoldOver(Event&) {
    _timer.removeEventListener(platform::TimerEvent::TIMER, this, &ChallengePrompt::onHoldOver);
    // Starts from where the strip stands, so the slide out begins without a jump.
    const double from = std::trunc(view->y());
    _tween.emplace(from, hiddenY() - from, SLIDE_OUT_FRAMES, &framework::Quint::easeInOut, 0,
                   [this] { _slideOutDone = true; });
}

void ChallengePrompt::onSlideOutDone() {
    // Hidden before nextPrompt, so a listener of "complete" that calls setPrompt starts its notice
    // at once instead of finding the strip busy.
    view->setVisible(false);
    _tween.reset();
    nextPrompt();
}

void ChallengePrompt::close() {
    _timer.removeEventListener(platform::TimerEvent::TIMER, this, &ChallengePrompt::onHoldOver);
    _timer.stop();
    _tween.reset();
    // A slide that has finished but is not yet handled must not start a hold or another notice on
    // a later tick.
    _slideInDone = _slideOutDone = false;
    _promptList.clear();
}

} // namespace game
