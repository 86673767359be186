/*
 * Checks how AbstractApp switches screens and overlays when requests are made through
 * App::state(). TestApp builds FakeScreens, which write their calls into one log shared by the
 * fixture, so a test can compare the exact order of calls across several screens. Loading and
 * closing complete inside the call by default; a test that needs a request to arrive in between
 * defers them and finishes by hand. App's state is static, so the fixture resets it around each
 * test.
 */
#include "framework/app/AbstractApp.h"
#include "framework/app/App.h"
#include "framework/app/AppState.h"
#include "platform/testing/HeadlessDriver.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

using framework::AbstractApp;
using framework::AbstractAppScreen;
using framework::App;
using platform::Event;
using platform::Value;

namespace {

using Log = std::vector<std::string>;

// A screen that records its calls. Its load completes at once unless `deferLoad`; its close
// dispatches "close" at once unless `deferClose`.
class FakeScreen : public AbstractAppScreen {
public:
    // The id also becomes the display name, which is what current() reports.
    FakeScreen(std::string id, Log& log) : _id(std::move(id)), _log(log) { setName(_id); }

    bool deferLoad = false;
    bool deferClose = false;
    std::function<void()> onOpen;

    void load() override {
        _log.push_back(_id + ":load");
        if (!deferLoad)
            AbstractAppScreen::load();
    }
    // Calls the base load directly, so the load completes without a second ":load" entry.
    // finishClosing does the same for close.
    void finishLoading() { AbstractAppScreen::load(); }
    void init(const Value& params) override {
        // Only the parameter "n" is shown: {"n": 1} logs "Start:init(1)", and parameters without
        // it log "Start:init".
        _log.push_back(_id + ":init" + (params.has("n") ? "(" + params.get("n").toString() + ")" : ""));
    }
    void open() override {
        _log.push_back(_id + ":open");
        // Runs after ":open" is logged, so whatever a request made here causes appears behind it
        // in the log.
        if (onOpen)
            onOpen();
    }
    void close() override {
        _log.push_back(_id + ":close");
        if (!deferClose)
            AbstractAppScreen::close();
    }
    void finishClosing() { AbstractAppScreen::close(); }
    void setPaused(bool p) override {
        _log.push_back(_id + (p ? ":paused" : ":unpaused"));
        AbstractAppScreen::setPaused(p);
    }
    void tick(double dt) override { lastTick = dt; }
    // Stays at -1 until the first tick, a value no real time step can have.
    double lastTick = -1;

protected:
    void onDispose() override { _log.push_back(_id + ":dispose"); }

private:
    std::string _id;
    Log& _log;
};

// Builds screens from a table of ids; ids not in the table build none.
class TestApp : public AbstractApp {
public:
    explicit TestApp(Log& log) : _log(log) {}
    std::function<void(FakeScreen&)> configure;
    // Keeps a reference to the screen last built for each id, so a test can still complete a load
    // after the app has disposed the screen.
    std::map<std::string, std::shared_ptr<FakeScreen>> built;
    std::set<std::string> unbuildable = {"Nothing"};

    std::shared_ptr<AbstractAppScreen> buildScreen(const std::string& id) override {
        if (unbuildable.count(id))
            return nullptr;
        auto s = std::make_shared<FakeScreen>(id, _log);
        // Runs before the app receives the screen, so a deferral set here is in force when the app
        // calls load.
        if (configure)
            configure(*s);
        built[id] = s;
        return s;
    }

private:
    Log& _log;
};

// The static state is reset before the app is created and after it has been released, so requests
// and remembered ids do not carry over into the next test.
class AppSwitching : public testing::Test {
protected:
    void SetUp() override {
        App::reset();
        app = std::make_shared<TestApp>(log);
        driver.stage().addChild(app);
    }
    void TearDown() override {
        driver.stage().removeChildren();
        app.reset();
        App::reset();
    }
    // Gives an empty string when there is no current screen.
    std::string current() const { return app->currentScreen() ? app->currentScreen()->name() : ""; }

    platform::HeadlessDriver driver;
    Log log;
    std::shared_ptr<TestApp> app;
};

} // namespace

// With no screen to close, the request goes straight through load, init and open inside
// callScreen.
TEST_F(AppSwitching, FirstScreenLoadsAtOnceWithItsParameters) {
    App::state().callScreen("Start", Value::object({{"n", 1}}));
    EXPECT_EQ(log, (Log{"Start:load", "Start:init(1)", "Start:open"}));
    EXPECT_EQ(app->currentScreen(), app->built["Start"]);
    EXPECT_EQ(app->currentScreen()->parent(), app.get());
    EXPECT_GE(driver.loop().application().memoryReclaimRequests(), 1);
}

// The overlay is closed and disposed completely before the screen starts to close, and the new
// screen begins loading only after both are gone. One child remains, the new screen.
TEST_F(AppSwitching, ScreenRequestWithAnOverlayUpClosesOverlayThenScreen) {
    App::state().callScreen("Start");
    App::state().callOverlay("Pause");
    log.clear();
    App::state().callScreen("Map", Value::object({{"n", 2}}));
    EXPECT_EQ(log, (Log{"Pause:close", "Pause:dispose", "Start:close", "Start:dispose", "Map:load",
                        "Map:init(2)", "Map:open"}));
    EXPECT_EQ(app->currentOverlay(), nullptr);
    EXPECT_EQ(app->numChildren(), 1u);
}

TEST_F(AppSwitching, OverlayOverOverlayLeavesTheScreenAlone) {
    App::state().callScreen("Start");
    App::state().callOverlay("Pause");
    log.clear();
    App::state().callOverlay("MainMenu");
    EXPECT_EQ(log, (Log{"Pause:close", "Pause:dispose", "MainMenu:load", "MainMenu:init", "MainMenu:open"}));
    EXPECT_EQ(App::state().overlayID, "MainMenu");
    // Index 0 is the screen, so the new overlay lies above it.
    EXPECT_EQ(app->getChildIndex(app->currentOverlay().get()), 1);
}

// A newer request replaces one that is still loading. Start was never opened, so it is disposed
// without a close.
TEST_F(AppSwitching, TwoRequestsBeforeALoadCompletes) {
    app->configure = [](FakeScreen& s) { s.deferLoad = true; };
    App::state().callScreen("Start");
    App::state().callScreen("Map");
    EXPECT_EQ(log, (Log{"Start:load", "Start:dispose", "Map:load"}));
    app->built["Map"]->finishLoading();
    EXPECT_EQ(current(), "Map");
    // The disposed first screen completing late changes nothing.
    app->built["Start"]->finishLoading();
    EXPECT_EQ(app->currentScreen(), app->built["Map"]);
}

// Screens and overlays share the one pending load, so an overlay request also drops a screen that
// is loading. Start was the first screen, so afterwards there is an overlay with no screen under
// it.
TEST_F(AppSwitching, OverlayRequestWhileAScreenLoadsCancelsTheScreen) {
    app->configure = [](FakeScreen& s) { s.deferLoad = true; };
    App::state().callScreen("Start");
    log.clear();
    App::state().callOverlay("Pause");
    EXPECT_EQ(log, (Log{"Start:dispose", "Pause:load"}));
    app->built["Pause"]->finishLoading();
    EXPECT_EQ(app->currentOverlay(), app->built["Pause"]);
    EXPECT_EQ(app->currentScreen(), nullptr);
    EXPECT_EQ(App::state().screenID, "Start"); // still names the cancelled request
}

// The second request arrives while Intro's open is still running. Intro must already count as the
// current screen by then, because it has to be closed and disposed before Start loads.
TEST_F(AppSwitching, AScreenThatRequestsAnotherFromItsOwnOpen) {
    App::state().callScreen("Credits");
    // Set after Credits is up; the name check keeps Start, built later, from making another
    // request.
    app->configure = [](FakeScreen& s) {
        if (s.name() == "Intro")
            s.onOpen = [] { App::state().callScreen("Start"); };
    };
    log.clear();
    App::state().callScreen("Intro");
    EXPECT_EQ(log, (Log{"Credits:close", "Credits:dispose", "Intro:load", "Intro:init", "Intro:open",
                        "Intro:close", "Intro:dispose", "Start:load", "Start:init", "Start:open"}));
    EXPECT_EQ(current(), "Start");
    EXPECT_EQ(app->numChildren(), 1u);
}

TEST_F(AppSwitching, BuildTableYieldingNone) {
    App::state().callScreen("Start");
    log.clear();
    // A screen id with no screen: with no overlay up the current screen goes and nothing replaces it.
    App::state().callScreen("Nothing");
    EXPECT_EQ(log, (Log{"Start:close", "Start:dispose"}));
    EXPECT_EQ(app->currentScreen(), nullptr);

    App::state().callScreen("Start");
    App::state().callOverlay("Pause");
    log.clear();
    // With an overlay up it only closes the overlay; the screen stays.
    App::state().callScreen("Nothing");
    EXPECT_EQ(log, (Log{"Pause:close", "Pause:dispose"}));
    EXPECT_EQ(app->currentScreen(), app->built["Start"]);

    // An overlay id with no overlay: nothing changes, and the id is kept, so a repeat is dropped.
    log.clear();
    // The id is stored by the state before the app finds out that no overlay can be built for it.
    App::state().callOverlay("Nothing");
    EXPECT_EQ(log, Log{});
    EXPECT_EQ(App::state().overlayID, "Nothing");
    // Makes the id buildable, so a request that got through would log "Nothing:load". The log
    // stays empty, which shows the repeat is dropped before anything is built.
    app->unbuildable.clear();
    App::state().callOverlay("Nothing");
    EXPECT_EQ(log, Log{});
}

// Start is still closing when the second request comes. Map, built and waiting, is disposed
// without having loaded, and Start is asked to close again. When the close finally completes,
// Start is disposed once and only EraSelect loads.
TEST_F(AppSwitching, ASecondCloseWhileClosingFinishesOnce) {
    app->configure = [](FakeScreen& s) { s.deferClose = true; };
    App::state().callScreen("Start");
    log.clear();
    App::state().callScreen("Map");
    App::state().callScreen("EraSelect");
    EXPECT_EQ(log, (Log{"Start:close", "Map:dispose", "Start:close"}));
    log.clear();
    app->built["Start"]->finishClosing();
    EXPECT_EQ(log, (Log{"Start:dispose", "EraSelect:load", "EraSelect:init", "EraSelect:open"}));
}

// Deactivation pauses both layers, but activation resumes only the overlay. The screen beneath
// stays paused as long as the overlay covers it.
TEST_F(AppSwitching, DeactivationAndActivationWithAnOverlayUp) {
    App::state().callScreen("Start");
    App::state().callOverlay("Pause");
    log.clear();
    driver.deactivate();
    EXPECT_EQ(log, (Log{"Start:paused", "Pause:paused"}));
    log.clear();
    driver.activate();
    EXPECT_EQ(log, (Log{"Pause:unpaused"}));
    EXPECT_TRUE(app->currentScreen()->paused());
    EXPECT_FALSE(app->currentOverlay()->paused());
}

TEST_F(AppSwitching, TicksMeasureSecondsAndSkipTheInactiveTime) {
    App::state().callScreen("Start");
    app->run();
    driver.step(2);
    auto screen = app->built["Start"];
    // One frame at 60 per second is about 0.0167, so ticks are in seconds, not milliseconds.
    EXPECT_NEAR(screen->lastTick, 1.0 / 60, 0.002);
    driver.deactivate();
    // The clock counts in milliseconds. If the time away were included, the next tick would be
    // about 10 instead of under 0.02.
    driver.host().virtualClock().advance(10000); // ten seconds away
    driver.activate();
    driver.step(1);
    EXPECT_LT(screen->lastTick, 0.02);
}
