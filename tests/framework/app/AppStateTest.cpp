/*
 * Covers the rules by which AppState accepts, reduces or drops requests for screens and overlays,
 * and the static services of App. A table runs each request on a fresh state and compares the
 * events heard with the stored ids and parameters. Events are dispatched inside the request call,
 * so a listener may make another request, which is then handled completely before the first one
 * returns. The App test resets the static services before and after itself.
 */
#include "framework/app/AppState.h"
#include "framework/app/App.h"
#include "framework/app/AppSettings.h"
#include "platform/events/EventDispatcher.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using framework::App;
using framework::AppState;
using platform::Value;

namespace {

// Records the type of each of the four request events, in order. The listeners hold its address,
// so it must stay in place while the state dispatches.
struct Heard {
    std::vector<std::string> events;
    explicit Heard(AppState& s) {
        for (const char* t :
             {AppState::CHANGE_SCREEN, AppState::CHANGE_OVERLAY, AppState::CLOSE_OVERLAY, AppState::LOADING})
            s.addEventListener(
                t, [this](platform::Event& e) { events.push_back(e.type()); }, this);
    }
};

} // namespace

// Asking for the current screen again depends on the parameters: without any it goes through, with
// some it needs refresh to be true, and otherwise it only dismisses the overlay.
TEST(AppState, RequestRules) {
    struct Row {
        const char* what;
        // Brings the state to its starting point. What it dispatches is not part of the expected
        // events.
        std::function<void(AppState&)> before;
        std::function<void(AppState&)> request;
        std::vector<std::string> heard;
        std::function<void(AppState&)> check;
    };
    const Row rows[] = {
        {"same screen with parameters only dismisses the overlay",
         [](AppState& s) {
             s.callScreen("EraSelect", Value::object({{"era", "colonies"}}));
         },
         [](AppState& s) {
             // Parameters without refresh do not replace the stored ones, so the era remains
             // "colonies".
             s.callScreen("EraSelect", Value::object({{"era", "revolution"}}));
         },
         {"closeOverlay"},
         [](AppState& s) { EXPECT_EQ(s.screenParams.get("era").asString(), "colonies"); }},
        {"same screen with refresh goes through",
         [](AppState& s) {
             s.callScreen("EraChallenge", Value::object({{"challenge", "warDrum"}}));
         },
         [](AppState& s) {
             // With refresh true the request counts as new, and its parameters replace the old
             // ones.
             s.callScreen("EraChallenge", Value::object({{"refresh", true}, {"challenge", "bow"}}));
         },
         {"changeScreen"},
         [](AppState& s) { EXPECT_EQ(s.screenParams.get("challenge").asString(), "bow"); }},
        {"same screen with refresh false only dismisses",
         [](AppState& s) {
             s.callScreen("Map", Value::object({{"era", "welcome"}}));
         },
         [](AppState& s) {
             // The value of refresh decides, not its presence: false behaves as if it had been
             // left out.
             s.callScreen("Map", Value::object({{"refresh", false}}));
         },
         {"closeOverlay"},
         nullptr},
        {"same screen without parameters goes through",
         [](AppState& s) { s.callScreen("Start"); },
         [](AppState& s) { s.callScreen("Start"); },
         {"changeScreen"},
         nullptr},
        {"a screen request forgets the overlay",
         [](AppState& s) { s.callOverlay("Pause"); },
         [](AppState& s) { s.callScreen("Start"); },
         {"changeScreen"},
         [](AppState& s) { EXPECT_FALSE(s.overlayID.has_value()); }},
        {"the same overlay again is dropped, whatever its parameters",
         [](AppState& s) {
             s.callOverlay("GamePanel", Value::object({{"mode", "achievements"}}));
         },
         [](AppState& s) {
             // Overlays are compared by id alone, so the new mode is lost and "achievements"
             // stays. No event goes out at all.
             s.callOverlay("GamePanel", Value::object({{"mode", "scoreboard"}}));
         },
         {},
         [](AppState& s) { EXPECT_EQ(s.overlayParams.get("mode").asString(), "achievements"); }},
        {"after closeOverlay the same overlay is accepted",
         [](AppState& s) {
             s.callOverlay("GamePanel");
             // Closing forgets the overlay id, so the next request for the same overlay is no
             // longer a repeat.
             s.closeOverlay();
         },
         [](AppState& s) {
             s.callOverlay("GamePanel", Value::object({{"mode", "scoreboard"}}));
         },
         {"changeOverlay"},
         nullptr},
        {"closeOverlay goes out with no overlay",
         nullptr,
         [](AppState& s) { s.closeOverlay(); },
         {"closeOverlay"},
         nullptr},
        {"loading dispatches on every set",
         nullptr,
         [](AppState& s) {
             // The value is not compared with the old one, so setting false twice sends two
             // events.
             s.setLoading(false);
             s.setLoading(false);
         },
         {"Loading", "Loading"},
         [](AppState& s) { EXPECT_FALSE(s.loading()); }},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        AppState state;
        if (r.before)
            r.before(state);
        // Attached after the preparation, so only events caused by the request itself are
        // recorded.
        Heard heard(state);
        r.request(state);
        EXPECT_EQ(heard.events, r.heard);
        if (r.check)
            r.check(state);
    }
}

TEST(AppState, ARequestMadeInsideAListenerIsHandledNested) {
    AppState state;
    std::vector<std::string> order;
    // The listener calls back into the state that is dispatching to it.
    state.addEventListener(AppState::CHANGE_SCREEN, [&](platform::Event&) {
        order.push_back("heard " + *state.screenID);
        // Only the first screen triggers the nested request; without this condition each call
        // would cause another.
        if (state.screenID == "EraSelect")
            state.callScreen("Map", Value::object({{"era", "welcome"}}));
        order.push_back("end " + *state.screenID);
    });
    state.callScreen("EraSelect");
    // The inner request runs to its end inside the outer listener. By then screenID holds the
    // newer id, so both "end" entries say Map: code after a nested request must not expect its own
    // id to be current.
    EXPECT_EQ(order, (std::vector<std::string>{"heard EraSelect", "heard Map", "end Map", "end Map"}));
}

// Repeated access has to return the same object, since callers share these services by reference.
// Before init the optional ones answer with null or an empty optional.
TEST(App, ServicesAreCreatedOnceAndResolversAreNoneBeforeInit) {
    App::reset();
    EXPECT_EQ(&App::state(), &App::state());
    EXPECT_EQ(&App::settings(), &App::settings());
    EXPECT_EQ(&App::dispatch(), &App::dispatch());
    EXPECT_EQ(App::user(), nullptr);
    EXPECT_EQ(App::tracker(), nullptr);
    EXPECT_FALSE(App::storeID().has_value());
    EXPECT_FALSE(App::getExpansionFilePath("assets/sd/UI.art").has_value());
    // sfx has no empty answer to give and throws instead, unlike user and tracker.
    EXPECT_THROW(App::sfx(), std::logic_error);

    // Without a path resolver the store id is known but expansion paths still have no value.
    App::init("com.quorvale.game", nullptr);
    EXPECT_EQ(App::storeID(), "com.quorvale.game");
    EXPECT_FALSE(App::getExpansionFilePath("x").has_value());
    // A second init replaces the first one's settings. The resolver puts "/mnt/" in front of the
    // path it is asked for.
    App::init("id", nullptr, nullptr, {},
              [](const std::string& p) { return std::optional<std::string>("/mnt/" + p); });
    EXPECT_EQ(App::getExpansionFilePath("assets/sd/UI.art"), "/mnt/assets/sd/UI.art");
    EXPECT_EQ(App::version(), "1.0.0");
    // Takes the store id and the resolver away again, so tests that follow start without them.
    App::reset();
}
