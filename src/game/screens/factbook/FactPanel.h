#pragma once

#include "framework/motion/BasicTween.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace platform {
class MovieClip;
class Sprite;
} // namespace platform

namespace game {

class EraData;

// One era's column in the fact book: its background, its characters with the count of facts found
// out of the era's challenges, one symbol per challenge (found or not) and a cover that fades away
// as the column slides in; even columns rise from below, odd ones drop from above.
class FactPanel {
public:
    static constexpr double CHARACTERS_OFFSET_Y = -175;
    static constexpr double SYMBOLS_OFFSET_Y = 25;
    // The characters' art stands this far (at the background's scale) right of the column's middle.
    static constexpr double CHARACTERS_INSET = 13;
    static constexpr int ENTRANCE_FRAMES = 30;
    static constexpr int STAGGER_FRAMES = 5;

    // Called with the era id and a challenge id when that challenge's symbol is tapped.
    using SymbolTap = std::function<void(const std::string& eraID, const std::string& challengeID)>;

    FactPanel(int index, const EraData& eraData, std::shared_ptr<platform::MovieClip> panelView,
              std::shared_ptr<platform::MovieClip> charsView,
              std::shared_ptr<platform::MovieClip> symbolsView,
              std::shared_ptr<platform::MovieClip> coverView, int pWidth, SymbolTap onSymbol);
    ~FactPanel();
    FactPanel(const FactPanel&) = delete;
    FactPanel& operator=(const FactPanel&) = delete;

    // Stops listening to the symbols.
    void dispose();

    std::shared_ptr<platform::Sprite> view;
    const EraData& eraData;
    int index;
    std::shared_ptr<platform::MovieClip> panelView;
    std::shared_ptr<platform::MovieClip> charsView;
    std::shared_ptr<platform::MovieClip> symbolsView;
    std::shared_ptr<platform::MovieClip> coverView;
    std::optional<framework::BasicTween> tween;
    std::optional<framework::BasicTween> alphaTween;

private:
    int _pWidth;
};

} // namespace game
