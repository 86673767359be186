/*
 * Finds the one button worth tapping on whatever panel is shown, then paces the taps by the clock.
 * The search runs afresh each frame, and a change in its result restarts the settling wait. A
 * goals panel is looked for before a fact card, and the game's own screens before their
 * placeholders.
 */
#include "players/PanelPlayer.h"

#include "framework/display/TouchyButton.h"
#include "game/screens/FactDetails.h"
#include "game/screens/GamePanel.h"
#include "game/screens/placeholder/PlaceholderOverlays.h"
#include "game/ui/FoldedButton.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Stage.h"
#include "platform/testing/HeadlessDriver.h"

#include <memory>

namespace players {

namespace {

// The first object of type T shown on the display list under `root`, depth first.
template <class T> const T* findShown(const platform::DisplayObjectContainer& root) {
    for (const auto& child : root.children()) {
        // A hidden container is skipped with all it holds, so a visible child inside it is not
        // taken as shown.
        if (!child->visible())
            continue;
        if (const auto* found = dynamic_cast<const T*>(child.get()))
            return found;
        if (const auto* container = dynamic_cast<const platform::DisplayObjectContainer*>(child.get()))
            if (const auto* found = findShown<T>(*container))
                return found;
    }
    return nullptr;
}

const platform::DisplayObject* buttonOf(const platform::DisplayObjectContainer& screen, const char* label) {
    return screen.getChildByName(label).get();
}

} // namespace

const platform::DisplayObject* PanelPlayer::buttonToTap(platform::Stage& stage) {
    if (const auto* panel = findShown<game::GamePanel>(stage)) {
        // The scoreboard ends the search with no button, so the player does not tap its way into
        // another run.
        const auto& mode = panel->currMode();
        if (!mode || *mode == game::GamePanel::SCOREBOARD || !panel->rightButton())
            return nullptr;
        return panel->rightButton()->view().get();
    }
    if (const auto* card = findShown<game::FactDetails>(stage))
        return card->singleMode() && card->closeButton() ? card->closeButton()->view.get() : nullptr;
    if (const auto* panel = findShown<game::PlaceholderGamePanel>(stage))
        return panel->params().get("mode").toString() == game::GamePanel::SCOREBOARD
                   ? nullptr
                   : buttonOf(*panel, game::PlaceholderGamePanel::PLAY);
    if (const auto* card = findShown<game::PlaceholderFactDetails>(stage))
        return buttonOf(*card, game::PlaceholderFactDetails::CLOSE);
    return nullptr;
}

void PanelPlayer::play(const Turn& turn, Pointer& pointer) {
    const auto* button = buttonToTap(turn.stage);
    // The old pointer serves only for comparison. A button first seen at 1000 ms is tapped from
    // 1800 ms, and again from 3300 ms if it is still the one found.
    if (button != _seen) {
        _seen = button;
        _tapAt = button ? std::optional(turn.nowMs + SETTLE_MS) : std::nullopt;
    }
    if (!button || turn.nowMs < _tapAt.value_or(turn.nowMs))
        return;
    platform::Point p;
    // No time is set on failure, so a button that can't be reached yet is tried again on the next
    // frame.
    if (!platform::HeadlessDriver::reachablePoint(turn.stage, *button, p))
        return;
    pointer.tap(p.x, p.y);
    _tapAt = turn.nowMs + RETRY_MS;
}

} // namespace players
