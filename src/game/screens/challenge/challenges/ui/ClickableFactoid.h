#pragma once

#include "platform/events/EventDispatcher.h"

#include <memory>
#include <string>

namespace platform {
class MovieClip;
}
namespace framework {
class Timeline;
}

namespace game {

// A fact token the player taps: it plays its collect animation from where it stands to its last
// frame, leaves the scene and records the challenge's fact. A player who holds the fact never sees it.
//
// The token runs by itself: its clip's press listener keeps it alive, so a mini-game need not keep
// it, and it never keeps its clip alive except while the collect animation plays. It listens until it
// is collected or its clip leaves the display tree.
class ClickableFactoid : public platform::EventDispatcher {
    struct Key {};

public:
    // Makes the token over `view` and sets it going.
    static std::shared_ptr<ClickableFactoid> create(const std::shared_ptr<platform::MovieClip>& view,
                                                    std::string challengeID);
    ClickableFactoid(Key, const std::shared_ptr<platform::MovieClip>& view, std::string challengeID);
    ~ClickableFactoid() override;

    // Null once the clip is gone.
    std::shared_ptr<platform::MovieClip> view() const { return _view.lock(); }
    // The player of the collect animation, from the first press on.
    const std::shared_ptr<framework::Timeline>& timeline() const { return _timeline; }
    const std::string& challengeID() const { return _challengeID; }
    // Still waiting for a press, or collecting.
    bool listening() const { return _listening; }

private:
    void listen(platform::MovieClip& view);
    void stopListening();
    void onPress(platform::Event& event);
    void onCollected(platform::Event& event);
    void onRemovedFromStage(platform::Event& event);

    std::weak_ptr<platform::MovieClip> _view;
    std::shared_ptr<framework::Timeline> _timeline;
    std::string _challengeID;
    bool _listening = false;
};

} // namespace game
