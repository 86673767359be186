// The back key on the pause menu, the promotion card and the app list, in the whole application on
// the simulated Android device (with these three in its screen table).

#include "framework/app/AbstractAppScreen.h"
#include "framework/app/App.h"
#include "framework/app/AppState.h"
#include "game/QuorvaleAndroid.h"
#include "game/screens/CrossPromo.h"
#include "game/screens/EraChallenge.h"
#include "game/screens/MoreApps.h"
#include "game/screens/PauseMenu.h"
#include "game/screens/ScreenID.h"
#include "game/screens/challenge/ChallengeState.h"
#include "game/screens/challenge/Voriri.h"
#include "game/screens/challenge/challenges/ui/ChallengeCountdown.h"

#include "game/AppTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;
using framework::App;
using game::ScreenID;
using platform::Value;

namespace {

// Runs the back key through the whole application, with the real pause menu, promotion card and
// app list behind their screen ids. One test opens each overlay in turn over the title and expects
// back to uncover that same screen, unpaused. The other follows a challenge from its goals panel
// into play, then uses back both to open the pause menu and to leave it.
class OverlayApp : public game::QuorvaleAndroid {
public:
    std::shared_ptr<framework::AbstractAppScreen> buildScreen(const std::string& id) override {
        std::shared_ptr<framework::AbstractAppScreen> screen;
        if (id == ScreenID::PAUSE)
            screen = std::make_shared<game::PauseMenu>();
        else if (id == ScreenID::CROSSPROMO)
            screen = std::make_shared<game::CrossPromo>();
        else if (id == ScreenID::APPS)
            screen = std::make_shared<game::MoreApps>();
        else
            return QuorvaleAndroid::buildScreen(id);
        // Only the three overlays made here get their name on this line; for any other id the base
        // class has already returned its own screen above.
        screen->setName(id);
        return screen;
    }
};

class OverlayBackKeyTest : public app_test::WholeAppTest<OverlayApp> {
protected:
    void SetUp() override {
        WholeAppTest::SetUp();
        start();
    }
    // The cast gives null while any other screen is open, so a wait that may run before the
    // challenge is up has to test host() before using it.
    std::shared_ptr<game::EraChallenge> host() const {
        return std::dynamic_pointer_cast<game::EraChallenge>(app->currentScreen());
    }
};

TEST_F(OverlayBackKeyTest, TheBackKeyClosesEachOverlayAndLeavesTheScreenUnderIt) {
    back(); // from the credits to the title
    ASSERT_TRUE(driver.stepUntil([&] { return screen() == ScreenID::START; }, 30));
    // Each pass begins and ends on the title with no overlay up, which lets the three ids share
    // one launch.
    for (const char* id : {ScreenID::PAUSE, ScreenID::CROSSPROMO, ScreenID::APPS}) {
        SCOPED_TRACE(id);
        App::state().callOverlay(id);
        ASSERT_TRUE(driver.stepUntil([&] { return overlay() == id; }, 30));
        driver.step(30);
        back();
        EXPECT_EQ(overlay(), "");
        EXPECT_EQ(screen(), ScreenID::START);
        EXPECT_FALSE(app->currentScreen()->paused());
    }
}

TEST_F(OverlayBackKeyTest, DuringAChallengeTheBackKeyPausesAndAgainResumesBehindTheCountdown) {
    App::state().callScreen(ScreenID::ERA_CHALLENGE,
                            Value::object({{"challenge", "startFire"}, {"era", "earlyamerica"}}));
    ASSERT_TRUE(driver.stepUntil([&] { return overlay() == ScreenID::GAME_PANEL; }, 300));
    back(); // the goals panel closes and play starts behind the countdown
    ASSERT_TRUE(driver.stepUntil([&] { return host() && !host()->paused(); }, 400));
    // The back presses below mean pause and resume only during play, so the test stops here if the
    // run is in another state.
    ASSERT_EQ(game::Voriri::state(), game::ChallengeState::PLAYING);

    back();
    ASSERT_TRUE(driver.stepUntil([&] { return overlay() == ScreenID::PAUSE; }, 30));
    EXPECT_TRUE(std::dynamic_pointer_cast<game::PauseMenu>(app->currentOverlay()));
    EXPECT_TRUE(host()->paused());
    back();
    EXPECT_EQ(overlay(), "");
    // Closing the menu does not unpause the host by itself: the countdown starts first, and the
    // wait below allows it up to 400 frames to let play go on.
    EXPECT_TRUE(host()->countdown()->isStarted()) << "as RESUME does";
    EXPECT_TRUE(driver.stepUntil([&] { return !host()->paused(); }, 400));
}

} // namespace
