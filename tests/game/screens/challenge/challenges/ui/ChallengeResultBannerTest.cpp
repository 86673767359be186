/*
 * Runs the result banner in each of its kinds and checks the text frame, the sound, the position
 * and the COMPLETE event. A banner is built first and stays hidden; runBanner then shows it, with
 * a kind passed in or else the one stored at construction. The driver steps the frames until the
 * opening animation has ended and the event has come. The tests work on the shared clip library,
 * except for one that passes an empty clip to show that missing art does not hold up the event.
 */
#include "UIKitTestSupport.h"

#include "game/screens/challenge/challenges/ui/ChallengeResultBanner.h"

using game::ChallengeResultBanner;
using platform::MovieClip;

namespace {

// One banner kind with the sound that should accompany it.
struct BannerRow {
    std::int32_t kind;
    const char* sound; // "" for none
};

class ResultBanner : public uikit_test::UIKitTest {
protected:
    std::shared_ptr<ChallengeResultBanner> make(std::int32_t kind) {
        auto banner = std::make_shared<ChallengeResultBanner>(uiLib(), kind);
        banner->addEventListener(platform::Event::COMPLETE, [this](platform::Event&) { ++completes; });
        holder->addChild(banner);
        return banner;
    }
    static int textFrame(const ChallengeResultBanner& banner) {
        // The text clip keeps one frame per kind, and the kind's number is the frame's number, so
        // tests compare the two directly. The cast is not checked, so the banner has to have its
        // art.
        return std::dynamic_pointer_cast<MovieClip>(banner.findByPath("finish_banner/text"))->currentFrame();
    }
    static bool playing(const char* id) { return sfx(id)->isPlaying(); }
    int completes = 0;
};

class ResultBannerKinds : public ResultBanner, public testing::WithParamInterface<BannerRow> {};

TEST_P(ResultBannerKinds, ShowsItsKindWithItsSoundAndOpensOnce) {
    const BannerRow& row = GetParam();
    // Construction uses TIMES_UP in every row, so the other rows also show that the kind given to
    // runBanner replaces the stored one.
    auto banner = make(ChallengeResultBanner::TIMES_UP);
    EXPECT_FALSE(log.contains("[ChallengeResultBanner]"));
    EXPECT_FALSE(banner->visible());
    banner->runBanner(row.kind);
    EXPECT_TRUE(banner->visible());
    EXPECT_EQ(banner->displayType(), row.kind);
    EXPECT_EQ(textFrame(*banner), row.kind);
    EXPECT_DOUBLE_EQ(banner->x(), uikit_test::SCREEN_W / 2);
    EXPECT_DOUBLE_EQ(banner->y(), uikit_test::SCREEN_H / 2);
    // Both sounds are checked in each row, so a wrong sound fails as well as a missing one. The
    // std::string makes this a comparison of characters; two bare pointers would be compared by
    // address.
    EXPECT_EQ(playing(game::SFX::CHALLENGE_TIMEUP), std::string(row.sound) == game::SFX::CHALLENGE_TIMEUP);
    EXPECT_EQ(playing(game::SFX::CHALLENGE_FAIL), std::string(row.sound) == game::SFX::CHALLENGE_FAIL);
    ASSERT_TRUE(driver.stepUntil([&] { return completes > 0; }, 60));
    auto view = banner->getChildAs<MovieClip>("finish_banner");
    EXPECT_EQ(view->currentFrameLabel(), "open");
    // Thirty more steps after the first event would bring a second one to light if the open
    // animation reported its end again.
    driver.step(30);
    EXPECT_EQ(completes, 1);
    EXPECT_TRUE(banner->visible()); // it stays on screen
}

INSTANTIATE_TEST_SUITE_P(Kinds, ResultBannerKinds,
                         testing::Values(BannerRow{ChallengeResultBanner::TIMES_UP,
                                                   game::SFX::CHALLENGE_TIMEUP},
                                         BannerRow{ChallengeResultBanner::VICTORY, ""},
                                         BannerRow{ChallengeResultBanner::DEFEAT, game::SFX::CHALLENGE_FAIL},
                                         BannerRow{ChallengeResultBanner::FINISH, ""}));

TEST_F(ResultBanner, WithoutAKindItShowsTheStoredOne) {
    auto banner = make(ChallengeResultBanner::DEFEAT);
    EXPECT_EQ(textFrame(*banner), 1); // the kind given at construction is only stored
    banner->runBanner();
    EXPECT_EQ(textFrame(*banner), ChallengeResultBanner::DEFEAT);
    EXPECT_TRUE(playing(game::SFX::CHALLENGE_FAIL));
    EXPECT_FALSE(playing(game::SFX::CHALLENGE_TIMEUP));
}

TEST_F(ResultBanner, MissingArtIsLoggedAndTheBannerStillCompletes) {
    // An empty clip stands in for the library, so neither the banner clip nor its "open" label can
    // be found. With no animation to wait for, COMPLETE has to come within two steps.
    auto banner = std::make_shared<ChallengeResultBanner>(std::make_shared<MovieClip>());
    banner->addEventListener(platform::Event::COMPLETE, [this](platform::Event&) { ++completes; });
    banner->runBanner(ChallengeResultBanner::VICTORY);
    driver.step(2);
    EXPECT_EQ(completes, 1);
    EXPECT_TRUE(log.contains("[ChallengeResultBanner] missing clip 'finish_banner'"));
    EXPECT_TRUE(log.contains("[ChallengeResultBanner] the banner has no \"open\" label"));
}

} // namespace
