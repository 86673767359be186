/*
 * Keeps a row of icons found by name in a panel and plays a hit or miss animation on one of them
 * for each result reported. A hit also plays a sound, if one is available.
 */
#include "game/screens/challenge/challenges/cattleWrangle/CattleWrangleIface.h"

#include "framework/app/App.h"
#include "framework/display/Timeline.h"
#include "framework/media/BasicSound.h"
#include "game/audio/SFX.h"
#include "game/audio/SoundFX.h"
#include "platform/display/MovieClip.h"

#include <string>

namespace game {

// The timeline reads the member `view`, which is declared before it and so already set; the
// parameter has been moved from by then.
CattleWrangleIcon::CattleWrangleIcon(std::shared_ptr<platform::MovieClip> iconView, int index)
    : id(index), view(std::move(iconView)), _timeline(std::make_shared<framework::Timeline>(view)) {}

void CattleWrangleIcon::lasso() {
    _timeline->gotoAndStop("hit_start");
    _timeline->play("hit_end");
}

void CattleWrangleIcon::miss() {
    _timeline->gotoAndStop("miss_start");
    _timeline->play("miss_end");
}

CattleWrangleIface::CattleWrangleIface(std::shared_ptr<platform::MovieClip> panel, int numCattle)
    : view(std::move(panel)) {
    // A missing icon is skipped without renumbering the rest: lacking "icon_1", the list holds ids
    // 0 and 2 at positions 0 and 1. Lookups therefore go by id.
    for (int i = 0; i < numCattle; ++i)
        if (auto icon = view->getChildAs<platform::MovieClip>("icon_" + std::to_string(i)))
            _icons.emplace_back(icon, i);
}

CattleWrangleIcon* CattleWrangleIface::getIcon(int cattleCount) {
    for (auto& icon : _icons)
        if (icon.id == cattleCount)
            return &icon;
    return nullptr;
}

void CattleWrangleIface::update(int cattleCount, bool hit) {
    auto* icon = getIcon(cattleCount);
    if (!icon)
        return;
    if (hit) {
        icon->lasso();
        if (auto collect = framework::App::sfx().getSFX(SFX::COLLECT))
            collect->play();
    } else {
        icon->miss();
    }
}

} // namespace game
