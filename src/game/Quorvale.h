#pragma once

#include "framework/app/AbstractApp.h"

#include <memory>
#include <optional>
#include <string>

namespace platform {
class BitmapData;
class DisplayObject;
class Sprite;
} // namespace platform
namespace framework {
class AssetPackage;
class BitmapShape;
class IGameTracker;
class ILocalStorage;
} // namespace framework

namespace game {

class Tint;

// The game's application object: completes the start-up (settings, services, the shared UI art and
// sounds, the display tree), maps screen ids to screens, shows the loading indicator, puts a blurred
// and tinted picture of the screen behind every overlay, runs the app-wide fades, and silences the
// sound while the application is inactive.
class Quorvale : public framework::AbstractApp {
public:
    static constexpr const char* FIRST_SCREEN = "Credits";
    static constexpr const char* WELCOME_NARRATION = "welcome";
    static constexpr double BACKDROP_BLUR = 15;
    static constexpr int BACKDROP_BLUR_QUALITY = 3;
    static constexpr double BACKDROP_TINT = 0.5;
    static constexpr double BUTTON_SM_VOLUME = 0.75;
    static constexpr double BUTTON_LG_PRESS_VOLUME = 0.75;
    static constexpr double BUTTON_LG_RELEASE_VOLUME = 0.5;
    // The status the program ends with when the shared UI art cannot be loaded.
    static constexpr int EXIT_NO_UI = 3;

    Quorvale();
    ~Quorvale() override;

    void init(const std::optional<std::string>& os, const std::optional<std::string>& storeID) override;
    std::shared_ptr<framework::AbstractAppScreen> buildScreen(const std::string& screenID) override;
    void onOverlayLoaded(platform::Event& event) override;
    void onScreenLoaded(platform::Event& event) override;
    void onCallScreen(platform::Event& event) override;
    void onOverlayClosed(platform::Event& event) override;
    void onAppActive(platform::Event& event) override;
    void onAppInactive(platform::Event& event) override;
    void tick(double deltaTime) override;

    // A developer's start: straight into that challenge instead of the credits.
    void setStartChallenge(std::optional<std::string> challengeID) {
        _startChallenge = std::move(challengeID);
    }

    const std::shared_ptr<Tint>& tint() const { return _tint; }
    const std::shared_ptr<platform::DisplayObject>& loadingIndicator() const { return _loading; }
    platform::DisplayObjectContainer* screens() const { return screenHolder; }
    bool built() const { return _built; }

protected:
    virtual std::shared_ptr<framework::ILocalStorage> createFileStorage();
    virtual std::shared_ptr<framework::IGameTracker> createTracker();

private:
    void onUIPackageComplete(platform::Event& event);
    void openFirstScreen();
    void onLoadingChange(platform::Event& event);
    void onFadeToBlack(platform::Event& event);
    void onFadeFromBlack(platform::Event& event);
    void onFadeKill(platform::Event& event);
    void showBackdrop();
    void onBackdropOpened();
    void releaseSnapshots();
    void buildCorners(const std::shared_ptr<platform::DisplayObject>& corner);

    std::shared_ptr<framework::AssetPackage> _assets;
    std::shared_ptr<platform::DisplayObject> _loading;
    std::shared_ptr<Tint> _tint;
    std::shared_ptr<platform::Sprite> _screenHolder;
    std::shared_ptr<platform::Sprite> _overlayHolder;
    std::shared_ptr<platform::BitmapData> _blurred;
    std::shared_ptr<platform::BitmapData> _sharp;
    std::shared_ptr<framework::BitmapShape> _corners[4];
    std::optional<std::string> _startChallenge;
    bool _built = false;
};

} // namespace game
