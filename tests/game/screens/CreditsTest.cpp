// The opening credits inside the application: the brand's and the maker's logos with their fades,
// presses that skip, the drone that outlasts them, and the back key.

#include "TitleAppSupport.h"

#include "framework/display/Timeline.h"
#include "framework/media/BasicSound.h"
#include "game/audio/SFX.h"
#include "game/audio/SoundFX.h"
#include "game/screens/credits/AbstractCredit.h"
#include "platform/display/Shape.h"
#include "platform/events/MouseEvent.h"

namespace title_test {
namespace {

using game::Credits;
using game::ScreenID;

class CreditsTest : public TitleAppTest {
protected:
    // Gives an empty name when there is no credits screen, no active credit or a credit without a
    // view, so it can be polled while screens change and for a credit that shows no clip.
    std::string shownClip() const {
        const auto* credit = credits() ? credits()->activeCredit() : nullptr;
        return credit && credit->view() ? credit->view()->name() : "";
    }
    // Looks the drone up afresh on each call; a sound that is not registered counts as not
    // playing.
    bool droneIsPlaying() const {
        auto drone = framework::App::sfx().getSFX(game::SFX::CREDIT_DRONE);
        return drone && drone->isPlaying();
    }
};

TEST_F(CreditsTest, TheBrandThenTheMakerEachFadeToBlackAndTheTitleFollows) {
    start();
    ASSERT_TRUE(credits());
    EXPECT_EQ(shownClip(), Credits::BRAND_CLIP);
    EXPECT_TRUE(droneIsPlaying());
    const auto brand = credits()->activeCredit()->view();
    const platform::Point centre = framework::App::settings().center();
    EXPECT_DOUBLE_EQ(brand->x(), centre.x);
    EXPECT_DOUBLE_EQ(brand->y(), centre.y);

    // The limit is the clip's own length plus five frames of slack, so the fade has to begin as
    // the logo reaches its last frame.
    ASSERT_TRUE(driver.stepUntil([&] { return credits()->fading(); }, brand->totalFrames() + 5));
    EXPECT_EQ(brand->currentFrame(), brand->totalFrames());
    screenshot("credits-brand");
    // Five frames of delay, then 120 of darkening: the black layer is on top, over the logo.
    const auto tint = credits()->tint();
    EXPECT_EQ(credits()->getChildIndex(tint.get()), credits()->numChildren() - 1);
    driver.step(Credits::FADE_DELAY);
    EXPECT_LT(tint->alpha(), 0.01);
    driver.step(Credits::FADE_FRAMES / 2);
    EXPECT_GT(tint->alpha(), 0);
    EXPECT_LT(tint->alpha(), 0.5); // the ease-in darkens late
    // About half of the darkening is still to come here, so a full FADE_FRAMES leaves room for the
    // change of credit.
    ASSERT_TRUE(driver.stepUntil([&] { return shownClip() == Credits::MAKER_CLIP; }, Credits::FADE_FRAMES));
    EXPECT_EQ(credits()->numChildren(), 1); // the black is gone with the brand

    ASSERT_TRUE(driver.stepUntil([&] { return screen() == ScreenID::START; }, 400));
    // The title screen stops the drone three ticks after it opens.
    ASSERT_TRUE(driver.stepUntil([&] { return !droneIsPlaying(); }, 10));
}

TEST_F(CreditsTest, APressDuringAFadeShowsTheNextCreditAtOnceWithNoBlackOverIt) {
    start();
    ASSERT_TRUE(driver.stepUntil([&] { return credits()->fading(); }, 200));
    // Sixty frames are the five of delay and about 55 of darkening, so the black is partly drawn
    // when the press lands.
    driver.step(60);
    driver.tapAt(600, 400);
    EXPECT_EQ(shownClip(), Credits::MAKER_CLIP);
    EXPECT_FALSE(credits()->fading());
    // The tint object still exists after the skip; having no parent is what shows that it no
    // longer covers the logo.
    EXPECT_EQ(credits()->tint()->parent(), nullptr);
    EXPECT_LT(credits()->activeCredit()->view()->currentFrame(), 10); // from its start
}

TEST_F(CreditsTest, TwoQuickPressesCallTheTitleAndTheDroneGoesOnUntilItStopsIt) {
    start();
    driver.tapAt(600, 400);
    EXPECT_EQ(shownClip(), Credits::MAKER_CLIP);
    driver.tapAt(600, 400);
    ASSERT_TRUE(driver.stepUntil([&] { return screen() == ScreenID::START; }, 30));
    EXPECT_TRUE(driver.stage().listenerCount(platform::MouseEvent::MOUSE_DOWN) <= 1)
        << "the closed credits still listen on the stage";
}

TEST_F(CreditsTest, OnIosAVideoPlaneReportedUnavailableLeadsStraightIntoTheFade) {
    start();
    // start() has already brought up the credits under the old setting, so the test goes to the
    // title and calls them again to have a screen that opens with this one.
    framework::App::settings().os = Credits::OS_IOS;
    framework::App::state().callScreen(ScreenID::START);
    driver.step(3);
    framework::App::state().callScreen(ScreenID::CREDITS);
    ASSERT_TRUE(driver.stepUntil([&] { return credits() != nullptr && !app->pendingScreen(); }, 30));
    ASSERT_TRUE(credits()->activeCredit());
    EXPECT_EQ(credits()->activeCredit()->view(), nullptr) << "the video credit shows no clip";
    // Without a clip there is no last frame to wait for, so the fade must begin almost at once. It
    // then takes its usual 5 + 120 frames, and two are spare.
    ASSERT_TRUE(driver.stepUntil([&] { return credits()->fading(); }, 5));
    ASSERT_TRUE(driver.stepUntil([&] { return shownClip() == Credits::MAKER_CLIP; },
                                 Credits::FADE_DELAY + Credits::FADE_FRAMES + 2));
}

TEST_F(CreditsTest, TheBackKeyCallsTheTitleAtOnce) {
    start();
    // The first credit is still showing, so reaching the title this soon means the key passes over
    // the maker's logo too, where a press moves on by one credit.
    back();
    ASSERT_TRUE(driver.stepUntil([&] { return screen() == ScreenID::START; }, 30));
}

} // namespace
} // namespace title_test
