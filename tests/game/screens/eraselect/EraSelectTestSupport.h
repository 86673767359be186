#pragma once

// The era-select screen inside the small host application: "EraSelect" builds the real screen, the
// other front-end ids stay stand-ins, and "EraChallenge" is the real host. A fixture may pick the
// device size (and so the scale) before the application starts.

#include "../ChallengeHostSupport.h"

#include "framework/display/Timeline.h"
#include "framework/display/TouchyButton.h"
#include "framework/media/AudioSWF.h"
#include "game/QuorvaleEvent.h"
#include "game/screens/EraSelect.h"
#include "game/screens/era/EraID.h"
#include "game/screens/eraselect/EraSelectEnviro.h"
#include "game/screens/eraselect/EraSelectEvent.h"
#include "game/screens/eraselect/EraSelectPanel.h"
#include "platform/display/MovieClip.h"
#include "platform/display/TextField.h"

#include <string>
#include <vector>

namespace eraselect_test {

using framework::App;
using game::EraSelect;
using game::EraSelectEnviro;
using game::EraSelectPanel;
using game::ScreenID;
using platform::Value;

class EraSelectFixture : public host_test::ChallengeHostTest {
protected:
    // Device pixels of the simulated screen; 1136 x 768 gives scale 1.
    virtual std::pair<int, int> deviceSize() const { return {1280, 800}; }

    void SetUp() override {
        const auto [w, h] = deviceSize();
        driver.stage().setStageSize(w, h);
        driver.stage().setFullScreenSize(w, h);
        ChallengeHostTest::SetUp();
        // The thumbnails these tests tap are of later eras' challenges: a scripted stand-in plays them.
        game::Challenges::registerClass(STAND_IN_ID,
                                        [] { return std::make_shared<host_test::StubChallenge>(); });
        app->screens = [](const std::string& id) -> std::shared_ptr<framework::AbstractAppScreen> {
            if (id == ScreenID::ERA_SELECT)
                return std::make_shared<EraSelect>();
            return nullptr;
        };
        App::dispatch().addEventListener(
            game::QuorvaleEvent::FADE_FROM_BLACK, [this](platform::Event& e) { fades.push_back(e.type()); },
            this);
        App::dispatch().addEventListener(
            game::QuorvaleEvent::FADE_TO_BLACK,
            [this](platform::Event& e) { fades.push_back(e.type() + " " + e.data.toString()); }, this);
    }
    void TearDown() override {
        App::dispatch().removeEventListenersOf(this);
        game::Challenges::unregisterClass(STAND_IN_ID);
        ChallengeHostTest::TearDown();
    }
    static constexpr const char* STAND_IN_ID = "mayflower";

    static game::User& user() { return *App::user(); }

    std::shared_ptr<EraSelect> screen() const {
        return std::dynamic_pointer_cast<EraSelect>(app->currentScreen());
    }
    EraSelectEnviro& enviro() const { return *screen()->enviro(); }
    EraSelectPanel& panel(int page) const { return *enviro().panels().at(std::size_t(page)); }
    std::string currentScreenID() const { return app->currentScreen() ? app->currentScreen()->name() : ""; }

    // Requests the screen and runs until it has opened (or the request moved on elsewhere).
    void openEraSelect(const Value& params = {}) {
        App::state().callScreen(ScreenID::ERA_SELECT, params);
        ASSERT_TRUE(
            driver.stepUntil([&] { return app->currentScreen() != nullptr && !app->pendingScreen(); }, 30));
    }

    // Goals of the early-America games, enough to reach a later era's star count.
    static void grantGoals(int count) {
        int granted = 0;
        for (const auto& era : game::Eras::ERA_LIST())
            for (const auto& id : era.challengeIDs())
                for (const auto& goal : game::Challenges::getChallengeInfoByID(id)->achievements())
                    if (granted < count && !user().hasAchievement(goal.id)) {
                        user().addAchievement(goal.id);
                        ++granted;
                    }
    }
    static void grantFacts(int count) {
        int granted = 0;
        for (const auto& era : game::Eras::ERA_LIST())
            for (const auto& id : era.challengeIDs())
                if (granted < count && !user().hasFact(id)) {
                    user().addFact(id, false);
                    ++granted;
                }
    }
    // Unlocks the eras up to the revolution and forgets that they are new.
    static void unlockUpToRevolution() {
        grantGoals(10);
        grantFacts(4);
        user().resetEraUnlocks();
    }

    // The centre of the screen in device pixels: where the current page's panel stands.
    platform::Point screenCentre() {
        return {driver.stage().stageWidth() / 2.0, driver.stage().stageHeight() / 2.0};
    }
    double scale() const { return App::settings().scale; }

    // The grid cell of a challenge: rows of the panel's content hold one container per thumbnail.
    static std::shared_ptr<platform::DisplayObject> thumbnail(const EraSelectPanel& p,
                                                              const std::string& id) {
        for (const auto& row : p.content()->children())
            if (auto container = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(row))
                if (auto cell = container->getChildByName(id))
                    return cell;
        return nullptr;
    }

    void tapAt(platform::Point p) {
        driver.pointerDown(p.x, p.y);
        driver.pointerUp(p.x, p.y);
    }
    // A press, a move of `dx` device pixels spread over `frames` frames, and a release there.
    void drag(platform::Point from, double dx, int frames) {
        driver.pointerDown(from.x, from.y);
        for (int f = 1; f <= frames; ++f)
            driver.pointerMove(from.x + dx * f / frames, from.y);
        driver.pointerUp(from.x + dx, from.y);
    }

    std::vector<std::string> fades;
};

} // namespace eraselect_test
