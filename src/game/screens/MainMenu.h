#pragma once

#include "framework/app/AbstractAppScreen.h"
#include "framework/motion/BasicTween.h"
#include "game/screens/ScreenArt.h"
#include "platform/display/Rectangle.h"

#include <memory>
#include <optional>
#include <string>

namespace platform {
class Event;
class LocationChangeEvent;
class MouseEvent;
class Shape;
class WebView;
} // namespace platform
namespace framework {
class Timeline;
class TouchyButton;
} // namespace framework

namespace game {

class FoldedButton;

// The settings menu: a panel with the sound and vibration switches, each saved at once, links to
// the packaged privacy and terms pages (shown in a web view where the device has one) and DONE.
class MainMenu : public framework::AbstractAppScreen {
public:
    static constexpr int DONE_WIDTH = 230;
    static constexpr double DONE_BOTTOM = 122;
    static constexpr double CLOSE_X = 35;
    static constexpr double CLOSE_Y = 10;
    static constexpr double CLOSE_FROM_Y = -30;
    static constexpr double CLOSE_DROP = 37;
    static constexpr int CLOSE_FRAMES = 15;
    static constexpr int CLOSE_DELAY = 15;
    static constexpr double DIM_ALPHA = 0.9;
    static constexpr int DIM_FRAMES = 15;
    static constexpr double LOADING_FROM_SCALE = 0.7;
    static constexpr double LOADING_GROW = 0.3;
    static constexpr int LOADING_FRAMES = 20;
    static constexpr int LOADING_DELAY = 5;
    // The page's rectangle, in design pixels: a margin at the left, right and bottom, and its top
    // once loaded (until then it waits just below the screen).
    static constexpr double PAGE_MARGIN = 40;
    static constexpr double PAGE_TOP = 80;

    static constexpr const char* LIB = "lib";
    static constexpr const char* SFX_PANEL = "panel";
    static constexpr const char* PAGE_PRIVACY = "privacy";
    static constexpr const char* PAGE_TERMS = "terms";
    static constexpr const char* DONE_LABEL = "DONE";

    MainMenu();
    ~MainMenu() override;

    void init(const platform::Value& params) override;
    void open() override;
    void tick(double deltaTime) override;
    void close() override;

    // Puts both switch marks where the preferences say; `snap` jumps instead of playing.
    void updateToggles(bool snap);
    // Opens a packaged page over the menu; nothing where the device has no web view.
    void openWebView(const std::string& pageID);
    void closeWebView();

    bool pageOpen() const { return _pageOpen; }
    platform::WebView* webView() const { return _webView.get(); }
    const std::shared_ptr<platform::Shape>& dim() const { return _dim; }
    const std::shared_ptr<platform::MovieClip>& loadingIndicator() const { return _loading; }
    const std::shared_ptr<framework::TouchyButton>& closeButton() const { return _closeButton; }
    const std::shared_ptr<platform::MovieClip>& panel() const { return _panel; }
    const std::shared_ptr<framework::Timeline>& soundMark() const { return _xMute; }
    const std::shared_ptr<framework::Timeline>& vibrationMark() const { return _xVibe; }
    FoldedButton* doneButton() const { return _buttonDone.get(); }
    std::optional<std::string> pageText(const std::string& pageID) const;

private:
    void onToggleSound(platform::MouseEvent& event);
    void onToggleVibration(platform::MouseEvent& event);
    void onPrivacy(platform::MouseEvent& event);
    void onTerms(platform::MouseEvent& event);
    void onDone(platform::MouseEvent& event);
    void onPageClose(platform::MouseEvent& event);
    void onPageLoaded(platform::Event& event);
    void onLocationChanging(platform::LocationChangeEvent& event);
    // The page's rectangle in device pixels with its top at `top` (design pixels).
    platform::Rectangle pageRect(double top) const;

    ScreenArt _art{"MainMenu"};
    bool _closed = false;
    bool _pageOpen = false;
    // Frames since the page was asked for: the indicator and the close button appear after delays.
    int _pageFrames = 0;
    std::shared_ptr<platform::MovieClip> _panel;
    std::shared_ptr<platform::MovieClip> _loading;
    std::shared_ptr<platform::Shape> _dim;
    std::optional<framework::BasicTween> _tween, _dimTween, _buttonTween, _loadingTween;
    std::shared_ptr<framework::Timeline> _xMute, _xVibe;
    std::unique_ptr<FoldedButton> _buttonDone;
    std::shared_ptr<framework::TouchyButton> _closeButton;
    std::unique_ptr<platform::WebView> _webView;
};

} // namespace game
