#pragma once

#include "game/animation/Tweenable.h"

#include <memory>
#include <vector>

namespace game {

// Tweens of several display properties stepped together, in the order they were added. Nothing is
// applied when entries are added: a property changes only on `render()`. Owners stagger entries by
// giving their tweens growing fuses and tick the list while it is not complete.
class TweenList {
public:
    TweenList() = default;
    TweenList(TweenList&& other) noexcept;
    TweenList& operator=(TweenList&& other) noexcept;
    TweenList(const TweenList&) = delete;
    TweenList& operator=(const TweenList&) = delete;
    ~TweenList();

    void addTween(Tweenable tween);
    // Steps every entry whose tween is still running and writes its value to its property.
    void render();
    void tick() { render(); }
    // Every entry's tween is missing or complete (an empty list is complete).
    bool complete() const;
    // Restarts every tween and puts each property back at its tween's start.
    void reset();

    std::vector<Tweenable> tweens;

private:
    // Turns false when the list is destroyed or overwritten, so a step can tell that a tween's
    // callback dropped the list.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

} // namespace game
