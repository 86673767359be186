/*
 * Supplies the default life of a screen: load its package, announce COMPLETE, then open, close and
 * dispose on request. Under an application base the hooks are called from outside. In standalone
 * mode the screen drives itself: being added to the stage triggers load, and the package's
 * completion triggers init, open and its own frame ticks. dispose is explicit; the destructor only
 * removes listeners.
 */
#include "framework/app/AbstractAppScreen.h"

#include "framework/app/App.h"
#include "framework/app/AppSettings.h"
#include "framework/net/AssetPackage.h"
#include "platform/core/Timer.h"
#include "platform/display/Stage.h"

namespace framework {

using platform::Event;

AbstractAppScreen::AbstractAppScreen(std::shared_ptr<AssetPackage> assets) : assets(std::move(assets)) {
    addEventListener(Event::ADDED_TO_STAGE, this, &AbstractAppScreen::onAddedToStage);
    addEventListener(Event::REMOVED_FROM_STAGE, this, &AbstractAppScreen::onRemovedFromStage);
}

AbstractAppScreen::~AbstractAppScreen() {
    if (assets)
        assets->removeEventListenersOf(this);
    // Covers a standalone screen that left the stage before disposal, when stage() no longer leads
    // to the stage it listened to.
    if (auto s = _stage.lock())
        s->removeEventListenersOf(this);
}

void AbstractAppScreen::onAddedToStage(Event&) {
    if (_standalone)
        load();
}

void AbstractAppScreen::onRemovedFromStage(Event&) {}

void AbstractAppScreen::load() {
    // Without a package COMPLETE goes out before load returns, so callers must attach their
    // listener first.
    if (!assets) {
        Event done(Event::COMPLETE);
        onPackageComplete(done);
        return;
    }
    assets->addEventListener(Event::COMPLETE, this, &AbstractAppScreen::onPackageComplete);
    assets->load();
}

void AbstractAppScreen::onPackageComplete(Event&) {
    // The package may be shared, so a later COMPLETE from it must not start this screen again.
    if (assets)
        assets->removeEventListener(Event::COMPLETE, this, &AbstractAppScreen::onPackageComplete);
    // A standalone screen is therefore already initialised and opened when its own COMPLETE goes
    // out.
    if (_standalone)
        startStandaloneRun();
    dispatchEvent(Event::COMPLETE);
}

void AbstractAppScreen::init(const platform::Value&) {}
void AbstractAppScreen::tick(double) {}
void AbstractAppScreen::open() {
    dispatchEvent(Event::OPEN);
}
void AbstractAppScreen::close() {
    dispatchEvent(Event::CLOSE);
}
void AbstractAppScreen::onAppActive(Event&) {}
void AbstractAppScreen::onAppInactive(Event&) {}
void AbstractAppScreen::resize(int, int) {}

void AbstractAppScreen::dispose() {
    if (_disposed)
        return;
    // Set before anything is released, so a nested dispose call returns at once and onDispose runs
    // once.
    _disposed = true;
    if (assets) {
        assets->removeEventListenersOf(this);
        assets->dispose();
    }
    if (_standalone) {
        removeEventListener(Event::ENTER_FRAME, this, &AbstractAppScreen::onStandaloneFrame);
        if (auto* s = stage())
            s->removeEventListenersOf(this);
    }
    onDispose();
}

void AbstractAppScreen::startStandalone(const std::shared_ptr<AbstractAppScreen>& screen,
                                        platform::Stage& stage) {
    // Must be set before addChild below, because onAddedToStage loads the screen only when it sees
    // this flag.
    screen->_standalone = true;
    stage.setFrameRate(60);
    stage.setColor(0x000000);
    stage.quality = "low";
    stage.scaleMode = "noScale";
    stage.align = "TL";
    App::settings().setQuality(stage);
    stage.addChild(screen);
}

void AbstractAppScreen::startStandaloneRun() {
    auto* s = stage();
    // The screen may have left the stage while loading; it then never starts, though COMPLETE is
    // still dispatched.
    if (!s)
        return;
    s->addEventListener(Event::RESIZE, this, &AbstractAppScreen::onStandaloneResize);
    _stage = s->weak_from_this();
    init(platform::Value());
    open();
    // A standalone screen has no application base to measure time: it measures it itself.
    _lastFrameMs = platform::getTimer();
    // The clock was read after init and open, so their duration does not count towards the first
    // tick.
    addEventListener(Event::ENTER_FRAME, this, &AbstractAppScreen::onStandaloneFrame);
    // RESIZE reports only later changes, so the starting size is passed on by hand.
    resize(s->stageWidth(), s->stageHeight());
}

void AbstractAppScreen::onStandaloneFrame(Event&) {
    double now = platform::getTimer();
    // Keeps fractions of a millisecond, unlike AbstractApp, which floors its times first.
    double delta = (now - _lastFrameMs) / 1000.0;
    _lastFrameMs = now;
    tick(delta);
}

void AbstractAppScreen::onStandaloneResize(Event&) {
    if (auto* s = stage())
        resize(s->stageWidth(), s->stageHeight());
}

} // namespace framework
