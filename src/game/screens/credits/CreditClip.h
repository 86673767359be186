#pragma once

#include "game/screens/credits/AbstractCredit.h"

namespace platform {
class Event;
}

namespace game {

// A logo animation: plays its clip from the first frame to the last, then calls back.
class CreditClip : public AbstractCredit {
public:
    CreditClip(framework::AbstractAppScreen* parent, Callback callback,
               std::shared_ptr<platform::MovieClip> clip);
    ~CreditClip() override;

    void open() override;
    void close() override;

private:
    void onTimelineComplete(platform::Event& event);
};

} // namespace game
