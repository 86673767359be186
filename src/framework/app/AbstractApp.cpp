/*
 * Drives the change of screens and overlays as a chain of events. Placement on the stage
 * subscribes to the request state; a request builds the new item into a pending slot, closes what
 * is shown, then loads the pending item, whose COMPLETE moves it into the current slot. CLOSE and
 * COMPLETE can be dispatched inside close() and load(), so handlers may run nested within one
 * another. For that reason slots are emptied or filled before calling out, and a local pointer
 * keeps the item alive meanwhile. Ticks start only after run.
 */
#include "framework/app/AbstractApp.h"

#include "framework/app/App.h"
#include "framework/app/AppSettings.h"
#include "framework/app/AppState.h"
#include "platform/core/Log.h"
#include "platform/core/Timer.h"
#include "platform/display/Stage.h"
#include "platform/host/MainLoop.h"

#include <cmath>

namespace framework {

using platform::Event;

namespace {
constexpr double FRAME_RATE = 60;
}

AbstractApp::AbstractApp() : screenHolder(this), overlayHolder(this) {
    if (auto* loop = platform::MainLoop::current()) {
        auto& app = loop->application();
        app.addEventListener(Event::ACTIVATE, this, &AbstractApp::onAppActive);
        app.addEventListener(Event::DEACTIVATE, this, &AbstractApp::onAppInactive);
        // Kept weakly so that the destructor can unsubscribe without extending the application's
        // life or touching one already gone.
        _application = app.weak_from_this();
    } else {
        platform::Log::write("AbstractApp: no main loop; activation will not be followed");
    }
    addEventListener(Event::ADDED_TO_STAGE, this, &AbstractApp::onAddedToStage);
}

AbstractApp::~AbstractApp() {
    if (auto app = _application.lock())
        app->removeEventListenersOf(this);
    App::state().removeEventListenersOf(this);
    // Listened to since placement: it may no longer be this object's stage.
    if (auto s = _stage.lock())
        s->removeEventListenersOf(this);
    for (auto* slot : {&currScreen, &currOverlay, &nextScreen, &nextOverlay})
        if (*slot)
            (*slot)->removeEventListenersOf(this);
}

int AbstractApp::nowMs() {
    return static_cast<int>(std::floor(platform::getTimer()));
}

void AbstractApp::onAddedToStage(Event&) {
    // The event comes again if this object is removed and re-added; the stage setup and the
    // subscriptions must happen once.
    if (_placed)
        return;
    _placed = true;
    auto& state = App::state();
    state.addEventListener(AppState::CHANGE_SCREEN, this, &AbstractApp::onCallScreen);
    state.addEventListener(AppState::CHANGE_OVERLAY, this, &AbstractApp::onCallOverlay);
    state.addEventListener(AppState::CLOSE_OVERLAY, this, &AbstractApp::onCallCloseOverlay);
    auto* s = stage();
    s->setFrameRate(FRAME_RATE);
    s->setColor(0x000000);
    s->quality = "high";
    s->scaleMode = "noScale";
    s->align = "TL";
    setScaleX(App::settings().scale);
    setScaleY(App::settings().scale);
    s->addEventListener(Event::RESIZE, this, &AbstractApp::onStageResize);
    _stage = s->weak_from_this();
    // Comes last so that a screen or overlay requested from init finds the state listeners already
    // attached.
    platformInit();
}

void AbstractApp::run() {
    // The baseline is set before the first frame; otherwise the first delta would be counted from
    // zero on the timer.
    _previousMs = nowMs();
    addEventListener(Event::ENTER_FRAME, this, &AbstractApp::onFrame);
}

void AbstractApp::onFrame(Event&) {
    int t = nowMs();
    // Whole milliseconds become seconds: from 1000 to 1016 gives 0.016.
    double deltaTime = (t - _previousMs) / 1000.0;
    _previousMs = t;
    tick(deltaTime);
}

void AbstractApp::tick(double deltaTime) {
    // Either may be replaced by the other's tick; hold them for the call.
    if (auto screen = currScreen)
        screen->tick(deltaTime);
    if (auto overlay = currOverlay)
        overlay->tick(deltaTime);
}

void AbstractApp::onCallScreen(Event&) {
    // Clears both pending slots before building, so a newer request replaces a load still in
    // progress.
    cancelPending();
    const auto& id = App::state().screenID;
    nextScreen = id ? buildScreen(*id) : nullptr;
    if (currOverlay) {
        // The screen is not closed here while an overlay is up: onOverlayClosed leads to
        // afterOverlays, which closes the screen once it sees nextScreen.
        Event e(AppState::CLOSE_OVERLAY);
        onCallCloseOverlay(e);
    } else {
        closeScreen();
    }
}

void AbstractApp::onCallCloseOverlay(Event&) {
    if (currOverlay) {
        // close() may dispatch CLOSE before returning, and onOverlayClosed then empties
        // currOverlay; this copy keeps the overlay alive until the call ends.
        auto overlay = currOverlay;
        overlay->addEventListener(Event::CLOSE, this, &AbstractApp::onOverlayClosed);
        overlay->close();
    } else {
        afterOverlays();
    }
}

void AbstractApp::onOverlayClosed(Event&) {
    if (currOverlay) {
        // The slot is emptied before removal and disposal, so a request raised by either finds no
        // current overlay to close a second time.
        auto overlay = std::move(currOverlay);
        currOverlay = nullptr;
        if (overlay->parent() == overlayHolder)
            overlayHolder->removeChild(overlay.get());
        overlay->removeEventListener(Event::CLOSE, this, &AbstractApp::onOverlayClosed);
        overlay->removeEventListener(Event::COMPLETE, this, &AbstractApp::onOverlayLoaded);
        overlay->dispose();
    }
    afterOverlays();
}

void AbstractApp::closeScreen() {
    if (currScreen) {
        auto screen = currScreen;
        screen->addEventListener(Event::CLOSE, this, &AbstractApp::onScreenClose);
        screen->close();
    } else {
        // With no screen to wait for, the closed handler is run directly so that the pending
        // screen still gets loaded.
        Event e(Event::CLOSE);
        onScreenClose(e);
    }
}

void AbstractApp::afterOverlays() {
    // The request handlers clear both pending slots before filling one, so normally at most one is
    // set here. With neither set, an overlay was simply dismissed and the screen beneath stays.
    if (nextOverlay) {
        auto overlay = nextOverlay;
        // Must precede load: a screen without a package dispatches COMPLETE from inside load, and
        // a later listener would miss it.
        overlay->addEventListener(Event::COMPLETE, this, &AbstractApp::onOverlayLoaded);
        overlay->load();
        return;
    }
    if (nextScreen)
        closeScreen();
}

void AbstractApp::onScreenClose(Event&) {
    if (currScreen) {
        auto screen = std::move(currScreen);
        currScreen = nullptr;
        if (screen->parent() == screenHolder)
            screenHolder->removeChild(screen.get());
        screen->removeEventListener(Event::CLOSE, this, &AbstractApp::onScreenClose);
        screen->removeEventListener(Event::COMPLETE, this, &AbstractApp::onScreenLoaded);
        screen->dispose();
    }
    if (nextScreen) {
        auto screen = nextScreen;
        screen->addEventListener(Event::COMPLETE, this, &AbstractApp::onScreenLoaded);
        screen->load();
    }
}

void AbstractApp::cancelPending() {
    if (nextScreen) {
        // The COMPLETE listener is still attached during dispose; because the slot is already
        // empty, the loaded handler would ignore an event sent then.
        auto screen = std::move(nextScreen);
        nextScreen = nullptr;
        screen->dispose();
        screen->removeEventListener(Event::COMPLETE, this, &AbstractApp::onScreenLoaded);
    }
    if (nextOverlay) {
        auto overlay = std::move(nextOverlay);
        nextOverlay = nullptr;
        overlay->dispose();
        overlay->removeEventListener(Event::COMPLETE, this, &AbstractApp::onOverlayLoaded);
    }
}

void AbstractApp::onOverlayLoaded(Event& event) {
    // Only the pending overlay may advance the switch; a COMPLETE from one since cancelled or
    // replaced is dropped.
    if (!nextOverlay || event.target() != nextOverlay.get())
        return;
    nextOverlay->removeEventListener(Event::COMPLETE, this, &AbstractApp::onOverlayLoaded);
    currOverlay = std::move(nextOverlay);
    nextOverlay = nullptr;
    // init or open may request another switch and empty currOverlay, so the rest of this handler
    // works on its own reference. The overlay is in its holder and has its parameters before open
    // announces it.
    auto overlay = currOverlay;
    overlayHolder->addChild(overlay);
    overlay->init(App::state().overlayParams);
    reclaimMemory();
    overlay->open();
}

void AbstractApp::onScreenLoaded(Event& event) {
    // The current screen stays listened to until it closes; only the pending one can arrive.
    if (!nextScreen || event.target() != nextScreen.get())
        return;
    currScreen = std::move(nextScreen);
    nextScreen = nullptr;
    auto screen = currScreen;
    screenHolder->addChild(screen);
    screen->init(App::state().screenParams);
    reclaimMemory();
    screen->open();
}

void AbstractApp::onCallOverlay(Event&) {
    // A copy, taken before anything else runs, because closeOverlay acts on the same state; it is
    // written back at the end so that overlayID names the overlay being loaded.
    auto id = App::state().overlayID;
    cancelPending();
    nextOverlay = id ? buildScreen(*id) : nullptr;
    // An id that builds nothing has still cancelled pending loads, but the overlay on display
    // stays.
    if (!nextOverlay)
        return;
    // nextOverlay is already set at this point, since afterOverlays starts whatever is pending
    // once the close request has been handled.
    App::state().closeOverlay();
    App::state().overlayID = id;
}

void AbstractApp::onStageResize(Event&) {
    auto* s = stage();
    if (!s)
        return;
    if (auto screen = currScreen)
        screen->resize(s->stageWidth(), s->stageHeight());
    if (auto overlay = currOverlay)
        overlay->resize(s->stageWidth(), s->stageHeight());
}

// Knows no ids, so nothing can be shown until a subclass overrides it.
std::shared_ptr<AbstractAppScreen> AbstractApp::buildScreen(const std::string&) {
    return nullptr;
}

void AbstractApp::init(const std::optional<std::string>&, const std::optional<std::string>&) {}

void AbstractApp::onAppActive(Event& event) {
    // Leaves the time spent inactive out of the next delta: after 30 seconds without frames, the
    // next tick would otherwise receive about 30.
    _previousMs = nowMs();
    if (currScreen && !currOverlay) {
        auto screen = currScreen;
        screen->setPaused(false);
        screen->onAppActive(event);
    }
    if (currOverlay) {
        auto overlay = currOverlay;
        overlay->setPaused(false);
        overlay->onAppActive(event);
    }
}

void AbstractApp::onAppInactive(Event& event) {
    if (currScreen) {
        auto screen = currScreen;
        screen->setPaused(true);
        screen->onAppInactive(event);
    }
    if (currOverlay) {
        auto overlay = currOverlay;
        // The overlay gets its hook before the pause, the reverse of the screen above, so paused()
        // read in that hook still gives the earlier value.
        overlay->onAppInactive(event);
        overlay->setPaused(true);
    }
}

void AbstractApp::platformInit() {
    init(std::nullopt, std::nullopt);
}

std::optional<std::filesystem::path> AbstractApp::getExpansionFile(const std::string&) {
    return std::nullopt;
}

std::optional<std::string> AbstractApp::getExpansionFilePath(const std::string&) {
    return std::nullopt;
}

void AbstractApp::reclaimMemory() {
    if (auto* loop = platform::MainLoop::current())
        loop->application().requestMemoryReclaim();
}

} // namespace framework
