#pragma once

#include "framework/motion/BasicTween.h"
#include "game/ui/TextFit.h"
#include "platform/core/Timer.h"
#include "platform/events/EventDispatcher.h"

#include <deque>
#include <memory>
#include <optional>
#include <string>

namespace platform {
class MovieClip;
}
namespace framework {
class BasicSound;
}

namespace game {

// A notice waiting in the strip.
struct PromptDetails {
    std::string label;
    std::string icon;
    int durration;
};

// The notice strip at the bottom centre: notices queue up and show one at a time, sliding up from
// below the screen, holding, and sliding back down. "complete" when the strip has slid out and no
// notice waits.
class ChallengePrompt : public platform::EventDispatcher {
public:
    static constexpr const char* ICON_STAR = "star";
    static constexpr const char* ICON_LOCK = "lock";
    static constexpr const char* ICON_DYK = "dyk";
    static constexpr int DEFAULT_DURRATION = 2000;
    static constexpr int SLIDE_IN_FRAMES = 20;
    static constexpr int SLIDE_OUT_FRAMES = 15;

    ChallengePrompt(std::shared_ptr<platform::MovieClip> view,
                    std::shared_ptr<framework::BasicSound> sfxAchievement,
                    std::shared_ptr<framework::BasicSound> sfxEra,
                    std::shared_ptr<framework::BasicSound> sfxPanel);
    ~ChallengePrompt() override;

    void setPrompt(const std::string& label, const std::string& icon = ICON_STAR,
                   int durration = DEFAULT_DURRATION);
    // Advances the slide in progress by one frame; called every frame, paused or not.
    void tick();
    // No notice waits (the one on screen does not count).
    bool complete() const { return _promptList.empty(); }
    // Stops everything where it stands and drops the queue; nothing more is sent.
    void close();

    std::shared_ptr<platform::MovieClip> view;

private:
    double hiddenY() const;
    double screenHeight() const;
    void nextPrompt();
    void onSlideInDone();
    void onHoldOver(platform::Event& event);
    void onSlideOutDone();

    std::optional<framework::BasicTween> _tween;
    platform::Timer _timer{0, 1};
    std::deque<PromptDetails> _promptList;
    // The strip's text field, which every notice fits whole.
    std::optional<TextFit> _label;
    std::shared_ptr<framework::BasicSound> _sfxAchievement;
    std::shared_ptr<framework::BasicSound> _sfxEra;
    std::shared_ptr<framework::BasicSound> _sfxPanel;
    // Steps to run once the current tween step has returned (a tween may not be replaced mid-step).
    bool _slideInDone = false;
    bool _slideOutDone = false;
};

} // namespace game
