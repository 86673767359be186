#include "game/animation/TweenList.h"

#include <algorithm>

namespace game {

TweenList::TweenList(TweenList&& other) noexcept : tweens(std::move(other.tweens)) {}

TweenList& TweenList::operator=(TweenList&& other) noexcept {
    if (this == &other)
        return *this;
    // A render of the old entries that is still running must stop touching this list.
    *_alive = false;
    _alive = std::make_shared<bool>(true);
    tweens = std::move(other.tweens);
    return *this;
}

TweenList::~TweenList() {
    *_alive = false;
}

void TweenList::addTween(Tweenable tween) {
    tweens.push_back(std::move(tween));
}

void TweenList::render() {
    auto alive = _alive;
    // By index, over the entries there were at the start: a tween's callback may add entries, which
    // move from the next render on.
    const std::size_t count = tweens.size();
    for (std::size_t i = 0; i < count && i < tweens.size(); ++i) {
        if (!tweens[i].tween || tweens[i].tween->complete())
            continue;
        const double value = tweens[i].tween->nextFrame();
        if (!*alive)
            return;
        if (i < tweens.size())
            tweens[i].apply(value);
    }
}

bool TweenList::complete() const {
    return std::all_of(tweens.begin(), tweens.end(),
                       [](const Tweenable& entry) { return !entry.tween || entry.tween->complete(); });
}

void TweenList::reset() {
    auto alive = _alive;
    for (std::size_t i = 0; i < tweens.size(); ++i) {
        if (!tweens[i].tween)
            continue;
        tweens[i].tween->reset();
        if (!*alive)
            return;
        if (i < tweens.size() && tweens[i].tween)
            tweens[i].apply(tweens[i].tween->begin);
    }
}

} // namespace game
