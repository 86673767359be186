#include "game/screens/placeholder/PlaceholderOverlays.h"

#include "framework/app/App.h"
#include "framework/app/AppState.h"
#include "game/screens/ScreenID.h"
#include "game/screens/challenge/Voriri.h"

namespace game {

using framework::App;
using platform::Value;

namespace {

// An unset id is passed on as a default `Value`, so the parameter's key is there either way.
Value optionalText(const std::optional<std::string>& text) {
    return text ? Value(*text) : Value();
}

void replayChallenge() {
    App::state().callScreen(ScreenID::ERA_CHALLENGE,
                            Value::object({{"challenge", optionalText(Voriri::currentChallengeID)},
                                           {"era", optionalText(Voriri::currentEraID)},
                                           {"refresh", true}}));
}

void backToEras() {
    App::state().callScreen(ScreenID::ERA_SELECT, Value::object({{"era", optionalText(Voriri::currentEraID)},
                                                                 {"challengeMode", true}}));
}

} // namespace

void PlaceholderGamePanel::addButtons() {
    // Any other mode gets the Play button.
    if (params().get("mode").toString() == "scoreboard") {
        addButton(REPLAY, replayChallenge);
        addButton(CONTINUE, backToEras);
    } else {
        addButton(PLAY, [] { App::state().closeOverlay(); });
    }
}

void PlaceholderFactDetails::addButtons() {
    addButton(CLOSE, [] {
        // This mode is what makes `PlaceholderGamePanel` offer Replay and Continue.
        App::state().callOverlay(ScreenID::GAME_PANEL, Value::object({{"mode", "scoreboard"}}));
    });
}

void PlaceholderPause::addButtons() {
    addButton(RESUME, [] { App::state().closeOverlay(); });
    addButton(QUIT, backToEras);
    addButton(PLAY_AGAIN, replayChallenge);
}

} // namespace game
