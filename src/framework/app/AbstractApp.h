#pragma once

#include "framework/app/AbstractAppScreen.h"
#include "platform/display/Sprite.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace platform {
class NativeApplication;
}

namespace framework {

// The application object, root of the display tree: prepares the stage, runs the one per-frame tick,
// switches screens and overlays when the request state asks, and passes activation and deactivation
// on to what is shown.
//
// A switch stands in four slots: the current screen and overlay, and the pending (built, loading)
// screen and overlay. Every request first cancels what is pending. The steps, named as in the
// handlers below: A screen request; B close the overlay; C overlay closed; D close the screen;
// E after the overlays; F screen closed; G cancel pending loads; H overlay loaded; I screen loaded;
// J overlay request.
class AbstractApp : public platform::Sprite {
public:
    AbstractApp();
    ~AbstractApp() override;

    // Starts the frame handler; from then on `tick` runs once per frame with the measured seconds.
    virtual void run();
    virtual void tick(double deltaTime);

    virtual void onCallScreen(platform::Event& event);       // A
    virtual void onCallCloseOverlay(platform::Event& event); // B
    virtual void onOverlayClosed(platform::Event& event);    // C
    virtual void onCallOverlay(platform::Event& event);      // J
    virtual void onScreenClose(platform::Event& event);      // F
    virtual void onScreenLoaded(platform::Event& event);     // I
    virtual void onStageResize(platform::Event& event);
    virtual void onOverlayLoaded(platform::Event& event); // H
    virtual std::shared_ptr<AbstractAppScreen> buildScreen(const std::string& id);
    virtual void init(const std::optional<std::string>& os, const std::optional<std::string>& storeID);
    virtual void onAppActive(platform::Event& event);
    virtual void onAppInactive(platform::Event& event);
    virtual void platformInit();
    virtual std::optional<std::filesystem::path> getExpansionFile(const std::string& path);
    virtual std::optional<std::string> getExpansionFilePath(const std::string& path);

    const std::shared_ptr<AbstractAppScreen>& currentScreen() const { return currScreen; }
    const std::shared_ptr<AbstractAppScreen>& currentOverlay() const { return currOverlay; }
    const std::shared_ptr<AbstractAppScreen>& pendingScreen() const { return nextScreen; }
    const std::shared_ptr<AbstractAppScreen>& pendingOverlay() const { return nextOverlay; }

protected:
    // Where screens and overlays go: this object until a subclass puts its own containers here.
    platform::DisplayObjectContainer* screenHolder;
    platform::DisplayObjectContainer* overlayHolder;
    std::shared_ptr<AbstractAppScreen> currScreen;
    std::shared_ptr<AbstractAppScreen> currOverlay;
    std::shared_ptr<AbstractAppScreen> nextScreen;
    std::shared_ptr<AbstractAppScreen> nextOverlay;

private:
    void onAddedToStage(platform::Event& event);
    void onFrame(platform::Event& event);
    void closeScreen();   // D
    void afterOverlays(); // E
    void cancelPending(); // G
    void reclaimMemory();
    static int nowMs();

    std::weak_ptr<platform::EventDispatcher> _application;
    // The stage listened to for resizes.
    std::weak_ptr<platform::EventDispatcher> _stage;
    int _previousMs = 0;
    bool _placed = false;
};

} // namespace framework
