#pragma once

#include <memory>
#include <string>
#include <vector>

namespace platform {
class DisplayObject;
}

namespace game {

// A fact token made of one or more clips that the mini-game shows, hides and collects by rules of its
// own. It counts as showing only once the game has set `visible`; a player who holds the fact never
// sees its clips.
class BasicFactoid {
public:
    BasicFactoid(std::vector<std::shared_ptr<platform::DisplayObject>> views, std::string id);

    bool visible() const { return _visible; }
    // Shows or hides every clip, except that a held fact keeps them hidden; the flag takes the value.
    void setVisible(bool visible);
    // While showing: records the fact and hides every clip; otherwise nothing.
    void collect();

    const std::string& id() const { return _id; }

    std::vector<std::shared_ptr<platform::DisplayObject>> views;

private:
    bool factHeld() const;
    void showClips(bool visible);

    std::string _id;
    bool _visible = false;
};

} // namespace game
