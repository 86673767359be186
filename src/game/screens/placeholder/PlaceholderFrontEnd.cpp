/*
 * Builds a simple screen of buttons for whichever screen id it is given. The base class lays the
 * buttons out on opening; here the id decides which ones there are and what parameters they send.
 * Credits lead to start, start and the map lead to the era list, and the era list leads to a
 * challenge or back to start.
 */
#include "game/screens/placeholder/PlaceholderFrontEnd.h"

#include "framework/app/App.h"
#include "framework/app/AppState.h"
#include "game/screens/ScreenID.h"
#include "game/screens/challenge/ChallengeInfo.h"
#include "game/screens/challenge/challenges/Challenges.h"
#include "game/screens/era/Eras.h"
#include "game/user/User.h"

namespace game {

using framework::App;
using platform::Value;

namespace {

class FrontEndPlaceholder : public PlaceholderScreen {
public:
    explicit FrontEndPlaceholder(const std::string& id) : PlaceholderScreen(id), _id(id) {}

protected:
    void addButtons() override {
        // The buttons keep a reference to the app state itself, which must outlive them.
        auto& state = App::state();
        if (_id == ScreenID::CREDITS) {
            addButton("Continue", [&state] { state.callScreen(ScreenID::START); });
        } else if (_id == ScreenID::START) {
            addButton("Play", [&state] {
                state.callScreen(ScreenID::ERA_SELECT, Value::object({{"fromstart", true}}));
            });
        } else if (_id == ScreenID::MAP) {
            const std::string era = params().get("era").toString();
            // The era is copied into the action; without a user only the narration mark is
            // skipped, not the move to the era list.
            addButton("Continue", [&state, era] {
                if (auto* user = App::user())
                    user->playedNarration(era);
                state.callScreen(ScreenID::ERA_SELECT, Value::object({{"era", era}}));
            });
        } else if (_id == ScreenID::ERA_SELECT) {
            for (const auto& era : Eras::ERA_LIST())
                for (const auto& id : era.challengeIDs())
                    if (Challenges::hasClass(id)) {
                        const auto* info = Challenges::getChallengeInfoByID(id);
                        const std::string eraID = era.id();
                        // Falls back to the bare id when the challenge has no info.
                        addButton(info ? info->headline() : id, [&state, id, eraID] {
                            state.callScreen(ScreenID::ERA_CHALLENGE,
                                             Value::object({{"challenge", id}, {"era", eraID}}));
                        });
                    }
            addButton("Back", [&state] { state.callScreen(ScreenID::START); });
        } else {
            addButton("Close", [&state, id = _id] {
                // Decides at press time: if this id is the open overlay it is closed, otherwise
                // the player goes to the start screen.
                if (state.overlayID && *state.overlayID == id)
                    state.closeOverlay();
                else
                    state.callScreen(ScreenID::START);
            });
        }
    }

private:
    std::string _id;
};

} // namespace

std::shared_ptr<PlaceholderScreen> makeFrontEndPlaceholder(const std::string& screenID) {
    return std::make_shared<FrontEndPlaceholder>(screenID);
}

} // namespace game
