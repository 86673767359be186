#pragma once

#include <memory>
#include <vector>

namespace platform {
class MovieClip;
}
namespace framework {
class Timeline;
}

namespace game {

// One cow icon of the row: it plays its roped or its lost animation.
class CattleWrangleIcon final {
public:
    CattleWrangleIcon(std::shared_ptr<platform::MovieClip> view, int id);
    void lasso();
    void miss();

    const int id;
    const std::shared_ptr<platform::MovieClip> view;

private:
    std::shared_ptr<framework::Timeline> _timeline;
};

// The row of ten cow icons that records each cow as roped or lost.
class CattleWrangleIface final {
public:
    static constexpr int NUM_CATTLE = 10;

    explicit CattleWrangleIface(std::shared_ptr<platform::MovieClip> view, int numCattle = NUM_CATTLE);
    // The icon of that index, or null.
    CattleWrangleIcon* getIcon(int cattleCount);
    // Plays the icon's roped animation (with the shared "collect") or its lost one; no icon, no effect.
    void update(int cattleCount, bool hit);

    const std::shared_ptr<platform::MovieClip> view;
    const std::vector<CattleWrangleIcon>& icons() const { return _icons; }

private:
    std::vector<CattleWrangleIcon> _icons;
};

} // namespace game
