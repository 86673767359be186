#include "game/screens/challenge/challenges/ui/ClickableFactoid.h"

#include "framework/app/App.h"
#include "framework/display/Timeline.h"
#include "game/user/User.h"
#include "platform/core/Log.h"
#include "platform/display/MovieClip.h"
#include "platform/events/MouseEvent.h"

namespace game {

using platform::Event;

namespace {
constexpr const char* NAME = "[ClickableFactoid] ";
}

std::shared_ptr<ClickableFactoid> ClickableFactoid::create(const std::shared_ptr<platform::MovieClip>& view,
                                                           std::string challengeID) {
    auto token = std::make_shared<ClickableFactoid>(Key{}, view, std::move(challengeID));
    if (!view) {
        platform::Log::write(std::string(NAME) + "no token clip for the fact of " + token->_challengeID +
                             ": nothing to tap");
        return token;
    }
    const auto* user = framework::App::user();
    if (user && user->hasFact(token->_challengeID)) {
        view->setVisible(false);
        view->setMouseEnabled(false);
        view->setMouseChildren(false);
    } else {
        token->listen(*view);
    }
    return token;
}

ClickableFactoid::ClickableFactoid(Key, const std::shared_ptr<platform::MovieClip>& view,
                                   std::string challengeID)
    : _view(view), _challengeID(std::move(challengeID)) {
    if (view)
        view->gotoAndStop(1);
}

ClickableFactoid::~ClickableFactoid() {
    if (auto view = _view.lock())
        view->removeEventListenersOf(this);
    if (_timeline)
        _timeline->removeEventListenersOf(this);
}

void ClickableFactoid::listen(platform::MovieClip& view) {
    _listening = true;
    // Presses on any part of the token are presses on the token.
    view.setMouseChildren(false);
    // The press listener holds the token, so it lives as long as its clip listens to it.
    auto self = sharedAs<ClickableFactoid>();
    view.addEventListener(
        platform::MouseEvent::MOUSE_DOWN, [self](Event& e) { self->onPress(e); }, this);
    view.addEventListener(Event::REMOVED_FROM_STAGE, this, &ClickableFactoid::onRemovedFromStage);
}

void ClickableFactoid::stopListening() {
    // Dropping the press listener may drop the last hold on this token.
    auto keep = sharedAs<ClickableFactoid>();
    _listening = false;
    if (auto view = _view.lock())
        view->removeEventListenersOf(this);
    if (_timeline) {
        _timeline->removeEventListenersOf(this);
        // The player holds the clip; letting it go leaves the clip to its owners.
        _timeline.reset();
    }
}

void ClickableFactoid::onPress(Event&) {
    auto view = _view.lock();
    if (!view)
        return;
    // A press while collecting keeps the same target: the fact is still recorded once.
    if (!_timeline) {
        _timeline = std::make_shared<framework::Timeline>(view);
        _timeline->addEventListener(Event::COMPLETE, this, &ClickableFactoid::onCollected);
    }
    _timeline->play();
}

void ClickableFactoid::onCollected(Event&) {
    auto keep = sharedAs<ClickableFactoid>();
    if (auto view = _view.lock())
        if (auto* holder = view->parent())
            holder->removeChild(view.get());
    stopListening();
    if (auto* user = framework::App::user())
        user->addFact(_challengeID, true);
    else
        platform::Log::write(std::string(NAME) + "no player profile to record the fact of " + _challengeID);
}

void ClickableFactoid::onRemovedFromStage(Event&) {
    stopListening();
}

} // namespace game
