/*
 * Keeps two things apart: the flag the game sets, and whether the clips are really shown, which
 * also depends on the player's profile. collect() goes by the flag alone.
 */
#include "game/screens/challenge/challenges/ui/BasicFactoid.h"

#include "framework/app/App.h"
#include "game/user/User.h"
#include "platform/core/Log.h"
#include "platform/display/DisplayObject.h"

namespace game {

BasicFactoid::BasicFactoid(std::vector<std::shared_ptr<platform::DisplayObject>> v, std::string id)
    : views(std::move(v)), _id(std::move(id)) {
    if (factHeld())
        showClips(false);
}

bool BasicFactoid::factHeld() const {
    const auto* user = framework::App::user();
    return user && user->hasFact(_id);
}

void BasicFactoid::showClips(bool visible) {
    for (const auto& view : views)
        if (view)
            view->setVisible(visible);
}

void BasicFactoid::setVisible(bool visible) {
    _visible = visible;
    showClips(visible && !factHeld());
}

void BasicFactoid::collect() {
    if (!_visible)
        return;
    if (auto* user = framework::App::user())
        user->addFact(_id, true);
    else
        platform::Log::write("[BasicFactoid] no player profile to record the fact of " + _id);
    // The clips vanish even when there was no profile to record the fact in.
    showClips(false);
}

} // namespace game
