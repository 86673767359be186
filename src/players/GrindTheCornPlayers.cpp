#include "players/GrindTheCornPlayers.h"

#include "game/screens/challenge/AbstractChallenge.h"
#include "game/screens/challenge/challenges/grindTheCorn/CornKernal.h"
#include "game/screens/challenge/challenges/grindTheCorn/GrindTheCornMode.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Stage.h"

namespace players {

using game::GrindTheCornMode;

namespace {

bool standsOn(const platform::MovieClip& scene, const char* label) {
    return scene.currentFrame() == scene.frameOfLabel(label);
}

} // namespace

void GrindTheCornPlayer::play(const Turn& turn, Pointer& pointer) {
    if (!turn.playing || !turn.game || _grinding == Grinding::None)
        return;
    if (_grinding == Grinding::FactIcon)
        return _factIcon.tap(turn, pointer, turn.game->findByPath(FACT_ICON).get());
    const auto scene = turn.game->findAs<platform::MovieClip>(SCENE);
    if (!scene)
        return;
    if (standsOn(*scene, GrindTheCornMode::GRINDING)) {
        ++_onBowl;
        return grind(turn, pointer);
    }
    _onBowl = 0;
    // The bowl is done (or the scene moves on): the stone is let go.
    if (pointer.held()) {
        pointer.letGo();
        ++_bowls;
    }
    if (standsOn(*scene, GrindTheCornMode::SHEARING) && _bowls < BOWLS)
        shear(turn, pointer);
}

void GrindTheCornPlayer::shear(const Turn& turn, Pointer& pointer) {
    const auto cob = turn.game->findAs<platform::MovieClip>(COB);
    if (!cob)
        return;
    for (const auto& child : cob->children()) {
        const auto kernel = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(child);
        if (!kernel || !kernel->visible())
            continue;
        const auto hit = kernel->getChildByName(game::CornKernal::HIT_NAME);
        if (!hit)
            continue;
        // A knocked kernel tumbles as it falls; those on the cob stand upright.
        if (kernel->rotation() != 0)
            continue;
        auto at = hit->localToGlobal({0, 0});
        // A pointer that stays put is not a swipe: the kernel under it may have been missed (another
        // took the move), so the finger wiggles.
        if (pointer.at().x == at.x && pointer.at().y == at.y)
            at.x += WIGGLE;
        pointer.move(at.x, at.y);
        return;
    }
}

double GrindTheCornPlayer::stageReach(const Turn& turn, double gamePixels) const {
    const auto layer = turn.game->findByPath(STONE_LAYER);
    if (!layer)
        return gamePixels;
    return layer->localToGlobal({gamePixels, 0}).x - layer->localToGlobal({0, 0}).x;
}

void GrindTheCornPlayer::grind(const Turn& turn, Pointer& pointer) {
    // The stone is taken once the bowl has settled, a frame after it comes round.
    if (_onBowl < 2)
        return;
    if (!pointer.held()) {
        const auto stone = turn.game->findByPath(STONE);
        if (!stone)
            return;
        const auto box = stone->getBounds(&turn.stage);
        _grab = {box.x + box.width / 2, box.y + box.height / 2};
        pointer.press(_grab.x, _grab.y);
        _sinceGrab = 0;
        _heldAt.reset();
        return;
    }
    const int frame = ++_sinceGrab;
    if (_holdAt) {
        if (_heldAt != _holdAt) {
            pointer.move(_grab.x + stageReach(turn, *_holdAt), _grab.y);
            _heldAt = _holdAt;
        }
        return;
    }
    _heldAt.reset();
    if ((frame - 1) % RUB_FRAMES != 0)
        return;
    const bool right = ((frame - 1) / RUB_FRAMES) % 2 == 0;
    const double reach = stageReach(turn, RUB_REACH);
    pointer.move(_grab.x + (right ? reach : -reach), _grab.y);
}

} // namespace players
