#pragma once

#include "platform/display/Sprite.h"

#include <cstdint>
#include <memory>

namespace platform {
class MovieClip;
}
namespace framework {
class Timeline;
}

namespace game {

// The centred end-of-play banner: time's up, victory, defeat or finish. It grows in, sounds for time's
// up and defeat, sends "complete" when it has opened, and stays on screen.
class ChallengeResultBanner : public platform::Sprite {
public:
    // Banner kinds, which are also the frames of the banner's text.
    static constexpr std::int32_t TIMES_UP = 1;
    static constexpr std::int32_t VICTORY = 2;
    static constexpr std::int32_t DEFEAT = 3;
    static constexpr std::int32_t FINISH = 4;

    // Takes the library's "finish_banner" and hides itself; the kind is only stored.
    explicit ChallengeResultBanner(const std::shared_ptr<platform::MovieClip>& uiLib,
                                   std::int32_t displayType = TIMES_UP);
    ~ChallengeResultBanner() override;

    // Stores the kind, shows its text and centres the banner on the screen.
    void setDisplayType(std::int32_t displayType);
    std::int32_t displayType() const { return _displayType; }
    // Shows the banner of kind `dType`, or of the stored kind when it is 0.
    void runBanner(std::int32_t dType = 0);

private:
    void onOpened(platform::Event& event);

    std::int32_t _displayType;
    std::shared_ptr<platform::MovieClip> _view;
    std::shared_ptr<framework::Timeline> _viewTimeline;
    std::shared_ptr<platform::MovieClip> _text;
};

} // namespace game
