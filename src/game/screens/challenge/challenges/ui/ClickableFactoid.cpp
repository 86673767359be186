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

std::shared_ptr<platform::MovieClip> orStandIn(std::shared_ptr<platform::MovieClip> view) {
    if (view)
        return view;
    platform::Log::write(std::string(NAME) + "no token clip: an empty one stands in");
    return std::make_shared<platform::MovieClip>();
}
} // namespace

std::shared_ptr<ClickableFactoid> ClickableFactoid::create(std::shared_ptr<platform::MovieClip> view,
                                                           std::string challengeID) {
    auto token = std::make_shared<ClickableFactoid>(Key{}, std::move(view), std::move(challengeID));
    const auto* user = framework::App::user();
    if (user && user->hasFact(token->_challengeID)) {
        token->_view->setVisible(false);
        token->_view->setMouseEnabled(false);
        token->_view->setMouseChildren(false);
    } else {
        token->listen();
    }
    return token;
}

ClickableFactoid::ClickableFactoid(Key, std::shared_ptr<platform::MovieClip> view, std::string challengeID)
    : _view(orStandIn(std::move(view))), _timeline(std::make_shared<framework::Timeline>(_view)),
      _challengeID(std::move(challengeID)) {}

ClickableFactoid::~ClickableFactoid() {
    _view->removeEventListenersOf(this);
    _timeline->removeEventListenersOf(this);
}

void ClickableFactoid::listen() {
    _listening = true;
    // Presses on any part of the token are presses on the token.
    _view->setMouseChildren(false);
    // The press listener holds the token, so it lives as long as its clip listens to it.
    auto self = sharedAs<ClickableFactoid>();
    _view->addEventListener(
        platform::MouseEvent::MOUSE_DOWN, [self](Event& e) { self->onPress(e); }, this);
    _view->addEventListener(Event::REMOVED_FROM_STAGE, this, &ClickableFactoid::onRemovedFromStage);
}

void ClickableFactoid::stopListening() {
    // Dropping the press listener may drop the last hold on this token.
    auto keep = sharedAs<ClickableFactoid>();
    _listening = false;
    _view->removeEventListenersOf(this);
    _timeline->removeEventListenersOf(this);
}

void ClickableFactoid::onPress(Event&) {
    // A press while collecting keeps the same target: the fact is still recorded once.
    _timeline->play();
    _timeline->addEventListener(Event::COMPLETE, this, &ClickableFactoid::onCollected);
}

void ClickableFactoid::onCollected(Event&) {
    auto keep = sharedAs<ClickableFactoid>();
    if (auto* holder = _view->parent())
        holder->removeChild(_view.get());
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
