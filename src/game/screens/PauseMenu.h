#pragma once

#include "framework/app/AbstractAppScreen.h"
#include "framework/motion/BasicTween.h"
#include "game/screens/ScreenArt.h"

#include <array>
#include <memory>
#include <optional>

namespace platform {
class MovieClip;
class MouseEvent;
} // namespace platform
namespace framework {
class TouchyButton;
}

namespace game {

class FoldedButton;

// The menu over a paused challenge: RESUME closes it (the challenge resumes behind its countdown),
// QUIT goes back to the era list, and four icon options restart the challenge, reopen its goals or
// its instructions in the game panel, and switch the sound off or on. The options act on the
// release over them; the sound switch stays on the menu and shows the stored preference.
class PauseMenu : public framework::AbstractAppScreen {
public:
    static constexpr const char* LIB = "lib";
    static constexpr const char* SFX_PANEL = "panel";
    static constexpr const char* RESUME = "RESUME";
    static constexpr const char* QUIT = "QUIT";
    static constexpr int OPTION_COUNT = 4;
    static constexpr int BUTTON_WIDTH = 365;
    static constexpr double BUTTON_Y = 85;
    static constexpr double BUTTON_GAP = 20;
    // The panel rests this far below the centre.
    static constexpr double PANEL_DROP = 21;
    // Frames of the options' icon (`top`): one per option, the sound switch's two last.
    static constexpr int ICON_SOUND_ON = 4;
    static constexpr int ICON_SOUND_OFF = 5;

    PauseMenu();
    ~PauseMenu() override;

    void init(const platform::Value& params) override;
    void open() override;
    void tick(double deltaTime) override;
    void close() override;

    const std::shared_ptr<platform::MovieClip>& lib() const { return _lib; }
    const std::shared_ptr<platform::MovieClip>& panel() const { return _panel; }
    const std::shared_ptr<platform::MovieClip>& header() const { return _header; }
    const std::shared_ptr<FoldedButton>& buttonResume() const { return _buttonResume; }
    const std::shared_ptr<FoldedButton>& buttonQuit() const { return _buttonQuit; }
    const std::array<std::shared_ptr<framework::TouchyButton>, OPTION_COUNT>& options() const {
        return _options;
    }
    const std::shared_ptr<framework::TouchyButton>& muteOption() const { return _muteOption; }
    double restY() const { return _restY; }

private:
    void showSoundState();
    void onResumeClick(platform::MouseEvent& event);
    void onQuitClick(platform::MouseEvent& event);
    void onOptionRelease(platform::MouseEvent& event);
    void restart();
    void showGamePanel(const char* mode);

    ScreenArt _art{"PauseMenu"};
    std::shared_ptr<platform::MovieClip> _lib;
    std::shared_ptr<platform::MovieClip> _panel;
    std::shared_ptr<platform::MovieClip> _header;
    std::shared_ptr<FoldedButton> _buttonResume;
    std::shared_ptr<FoldedButton> _buttonQuit;
    std::array<std::shared_ptr<framework::TouchyButton>, OPTION_COUNT> _options;
    std::shared_ptr<framework::TouchyButton> _muteOption;
    std::optional<framework::BasicTween> _tween;
    double _restY = 0;
    bool _closed = false;
};

} // namespace game
