#pragma once

// The challenge host's test application with the real game panel, fact cards and fact book in its
// screen table, and the shared UI art (the folded buttons) in the symbol library.

#include "ChallengeHostSupport.h"

#include "framework/media/BasicSound.h"
#include "game/screens/FactBook.h"
#include "game/screens/FactDetails.h"
#include "game/screens/GamePanel.h"
#include "game/ui/FoldedButton.h"
#include "platform/art/ArtPackage.h"
#include "platform/art/SymbolLibrary.h"

namespace front_end_test {

class FrontEndTest : public host_test::ChallengeHostTest {
protected:
    void SetUp() override {
        ChallengeHostTest::SetUp();
        platform::SymbolLibrary::clear();
        ui = platform::ArtPackage::load(appFolder() / "assets/sd/UI.art");
        ASSERT_TRUE(ui);
        platform::SymbolLibrary::add(ui);
        app->screens = [](const std::string& id) -> std::shared_ptr<framework::AbstractAppScreen> {
            using namespace game;
            if (id == ScreenID::GAME_PANEL)
                return std::make_shared<GamePanel>();
            if (id == ScreenID::FACT_DETAILS)
                return std::make_shared<FactDetails>();
            if (id == ScreenID::FACTBOOK)
                return std::make_shared<FactBook>();
            return nullptr;
        };
    }
    void TearDown() override {
        ChallengeHostTest::TearDown();
        platform::SymbolLibrary::clear();
    }

    std::string overlayName() const { return app->currentOverlay() ? app->currentOverlay()->name() : ""; }
    std::string screenName() const { return app->currentScreen() ? app->currentScreen()->name() : ""; }
    std::shared_ptr<game::GamePanel> panel() const {
        return std::dynamic_pointer_cast<game::GamePanel>(app->currentOverlay());
    }
    std::shared_ptr<game::FactDetails> cards() const {
        return std::dynamic_pointer_cast<game::FactDetails>(app->currentOverlay());
    }
    std::shared_ptr<game::FactBook> book() const {
        return std::dynamic_pointer_cast<game::FactBook>(app->currentScreen());
    }

    // A press and release on the object, then frames for its release animation to end.
    void tap(const platform::DisplayObject& object, int frames = 10) {
        ASSERT_TRUE(driver.tapOn(object)) << "cannot reach " << object.name();
        driver.step(frames);
    }
    void tap(game::FoldedButton& button) { tap(*button.view()); }

    // The host on the stub's challenge, up to its goals panel.
    void startStubRun() {
        framework::App::state().callScreen(
            game::ScreenID::ERA_CHALLENGE,
            platform::Value::object({{"challenge", host_test::StubChallenge::ID}, {"era", era()}}));
        ASSERT_TRUE(driver.stepUntil([&] { return panel() != nullptr; }, 60));
    }

    // A stand-in screen with a run of the stub's challenge in `Voriri`, as the host leaves it when
    // the run is over; no host runs.
    // `id` may name another challenge of the stub's era, for views that show that challenge's own
    // content (its narration, its card).
    void prepareRun(std::optional<game::ChallengeResult> result,
                    const std::string& id = host_test::StubChallenge::ID) {
        framework::App::state().callScreen(game::ScreenID::START);
        driver.step(2);
        game::Voriri::init(id, era());
        if (result)
            game::Voriri::setChallengeResult(*result);
    }
    // Opens an overlay and runs until it is the current one.
    void showOverlay(const char* id, const platform::Value& params) {
        framework::App::state().callOverlay(id, params);
        ASSERT_TRUE(driver.stepUntil([&] { return overlayName() == id; }, 30)) << id << " did not open";
    }
    void showScoreboard() {
        showOverlay(game::ScreenID::GAME_PANEL, platform::Value::object({{"mode", "scoreboard"}}));
    }

    static const game::ChallengeInfo& stubInfo() {
        return *game::Challenges::getChallengeInfoByID(host_test::StubChallenge::ID);
    }
    game::User& user() { return *framework::App::user(); }

    std::shared_ptr<platform::ArtPackage> ui;
};

} // namespace front_end_test
