#pragma once

#include "framework/app/AbstractAppScreen.h"
#include "framework/motion/BasicTween.h"
#include "game/animation/TweenList.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {
class MouseEvent;
class MovieClip;
} // namespace platform
namespace framework {
class AudioSWF;
class TouchyButton;
} // namespace framework

namespace game {

class EraSelectEnviro;
class EraSelectEvent;

// The hub screen: a landscape of the six era pages with their panels, the menu button back to the
// title screen, the goals and facts tabs (the facts tab opens the fact book), and the era music. It
// hosts the welcome pan and the unlock of a new era, and first sends the player to the map when a new
// era's introduction was never heard.
class EraSelect : public framework::AbstractAppScreen {
public:
    // One era's music loop, faded by frames.
    struct EraTheme {
        static constexpr int FADE_FRAMES = 40;

        EraTheme(std::string id, int index, std::shared_ptr<platform::MovieClip> clip);
        // Fades from the present level to 0 or 1.
        void setVolume(int level);
        // One fade step; a loop standing at level 0 is stopped.
        void tick();

        std::string id;
        int index;
        std::shared_ptr<framework::AudioSWF> theme;
        std::optional<framework::BasicTween> tween;
    };

    static constexpr const char* DEFAULT_ERA = "earlyamerica";
    static constexpr const char* WELCOME = "welcome";
    static constexpr double MENU_Y = 20;
    static constexpr double DYK_TAB_BOTTOM_GAP = 120;
    static constexpr double TABS_GAP = 102;
    static constexpr int SLIDE_FRAMES = 15;
    static constexpr int MENU_DELAY = 10;
    static constexpr int GOALS_TAB_DELAY = 15;
    static constexpr int FACTS_TAB_DELAY = 20;

    EraSelect();
    ~EraSelect() override;

    void init(const platform::Value& params) override;
    void open() override;
    void tick(double deltaTime) override;
    void setPaused(bool paused) override;
    void close() override;
    void setCinemaMode(bool value);

    const std::shared_ptr<EraSelectEnviro>& enviro() const { return _enviro; }
    const std::string& defaultEra() const { return _defaultEra; }
    const std::string& defaultMode() const { return _defaultMode; }
    bool introMode() const { return _introMode; }
    bool newUnlock() const { return _newUnlock; }
    bool finalEraUnlock() const { return _finalEraUnlock; }
    const std::vector<EraTheme>& themes() const { return _themes; }
    const EraTheme* activeTheme() const { return _activeTheme; }
    const std::shared_ptr<framework::TouchyButton>& menuButton() const { return _menuButton; }
    const std::shared_ptr<platform::MovieClip>& tabAchievements() const { return _tabAchievements; }
    const std::shared_ptr<platform::MovieClip>& tabDYK() const { return _tabDYK; }

private:
    void playIntro();
    void onChangeEra(platform::Event& event);
    void onFinalEraUnlocked(EraSelectEvent& event);
    void onClickDYK(platform::MouseEvent& event);
    void onMenuClick(platform::MouseEvent& event);
    void stopListening();

    std::shared_ptr<EraSelectEnviro> _enviro;
    std::shared_ptr<platform::MovieClip> _enviroLib;
    std::shared_ptr<platform::MovieClip> _charLib;
    std::string _defaultEra = DEFAULT_ERA;
    std::string _defaultMode = "details";
    bool _introMode = false;
    bool _newUnlock = false;
    bool _finalEraUnlock = false;
    bool _timing = false;
    std::vector<EraTheme> _themes;
    EraTheme* _activeTheme = nullptr;
    std::shared_ptr<framework::TouchyButton> _menuButton;
    std::shared_ptr<platform::MovieClip> _tabAchievements;
    std::shared_ptr<platform::MovieClip> _tabDYK;
    TweenList _buildList;
};

} // namespace game
