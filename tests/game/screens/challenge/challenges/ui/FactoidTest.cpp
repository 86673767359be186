/*
 * Exercises two kinds of collectable token on the headless stage: a clip that is tapped and plays
 * its frames, and a group of sprites that is shown, hidden and collected by calls. The fixture
 * draws the art in code and counts FACT_FOUND events from the user, so a test can compare what is
 * visible, whether the user holds the fact and how often it was announced. The clip's progress is
 * driven by taps and driver steps. Where lifetime matters the tests hold weak pointers, since a
 * strong one would itself keep the object alive.
 */
#include "UIKitTestSupport.h"

#include "framework/display/Timeline.h"
#include "game/screens/challenge/challenges/ui/BasicFactoid.h"
#include "game/screens/challenge/challenges/ui/ClickableFactoid.h"
#include "game/user/UserEvent.h"

using game::BasicFactoid;
using game::ClickableFactoid;
using platform::MovieClip;

namespace {

constexpr const char* CHALLENGE = "warDrum";
constexpr int TOKEN_FRAMES = 8;

class Factoids : public uikit_test::UIKitTest {
protected:
    void SetUp() override {
        // The base set-up has to run first: it initialises App, and with it the user that the
        // listener is added to.
        UIKitTest::SetUp();
        user().addEventListener(game::UserEvent::FACT_FOUND, [this](platform::Event&) { ++found; });
    }
    // A tappable token with a collect animation of TOKEN_FRAMES frames, with a child of its own.
    std::shared_ptr<MovieClip> tokenClip() {
        auto timeline = std::make_shared<platform::TimelineData>();
        timeline->frames.resize(TOKEN_FRAMES);
        auto clip = std::make_shared<MovieClip>(timeline);
        clip->graphics().beginFill(0x3b7dd8);
        // Centred on the clip's origin, so the clip's position of 400, 300 is also a point inside
        // the circle.
        clip->graphics().drawCircle(0, 0, 30);
        clip->graphics().endFill();
        auto badge = std::make_shared<platform::Sprite>();
        badge->graphics().beginFill(0xffffff);
        badge->graphics().drawRect(-10, -10, 20, 20);
        badge->graphics().endFill();
        clip->addChild(badge);
        clip->setX(400);
        clip->setY(300);
        holder->addChild(clip);
        return clip;
    }
    static std::shared_ptr<platform::Sprite> piece() {
        auto s = std::make_shared<platform::Sprite>();
        s->graphics().beginFill(0);
        s->graphics().drawRect(0, 0, 10, 10);
        s->graphics().endFill();
        return s;
    }
    int found = 0;
};

TEST_F(Factoids, ATappedTokenPlaysItsCollectLeavesAndRecordsTheFactOnce) {
    auto clip = tokenClip();
    // The shared pointer that create returns dies with this statement, so the token lives on only
    // if something else holds it.
    std::weak_ptr<ClickableFactoid> token = ClickableFactoid::create(clip, CHALLENGE);
    // The game keeps no reference: the clip's listener keeps the token going.
    ASSERT_FALSE(token.expired());
    EXPECT_FALSE(clip->mouseChildren());
    EXPECT_EQ(clip->currentFrame(), 1);

    ASSERT_TRUE(driver.tapOn(*clip));
    driver.step(2);
    const int midway = clip->currentFrame();
    EXPECT_GT(midway, 1);
    EXPECT_LT(midway, TOKEN_FRAMES);
    ASSERT_TRUE(driver.tapOn(*clip)); // a press while collecting changes nothing
    // The tap itself lets frames pass. A frame later than midway shows that the second press
    // neither restarted the animation nor stopped it.
    EXPECT_GT(clip->currentFrame(), midway);
    // The fact is granted at the end of the animation, not at the tap.
    EXPECT_FALSE(user().hasFact(CHALLENGE));

    driver.step(TOKEN_FRAMES);
    EXPECT_EQ(clip->parent(), nullptr);
    EXPECT_TRUE(user().hasFact(CHALLENGE));
    EXPECT_EQ(found, 1);
    EXPECT_TRUE(token.expired()); // nothing holds a collected token
    driver.step(10);
    EXPECT_EQ(found, 1);
}

TEST_F(Factoids, AHeldFactHidesBothTokenKinds) {
    // With false as second argument no FACT_FOUND is raised: the count is still 0 at the end of
    // the test.
    user().addFact(CHALLENGE, false);
    auto clip = tokenClip();
    auto token = ClickableFactoid::create(clip, CHALLENGE);
    EXPECT_FALSE(clip->visible());
    EXPECT_FALSE(clip->mouseEnabled());
    EXPECT_FALSE(token->listening());
    driver.tapAt(400, 300); // where the token would be
    driver.step(TOKEN_FRAMES + 2);
    EXPECT_EQ(clip->currentFrame(), 1);
    // A token hidden from the start stays in the display tree, unlike a collected one, which is
    // removed.
    EXPECT_EQ(clip->parent(), holder.get());

    auto a = piece();
    auto b = piece();
    BasicFactoid basic({a, b}, CHALLENGE);
    EXPECT_FALSE(a->visible());
    EXPECT_FALSE(b->visible());
    basic.setVisible(true);
    // visible() answers with what was asked for, even while the held fact keeps the sprites
    // hidden.
    EXPECT_TRUE(basic.visible());
    EXPECT_FALSE(a->visible());
    basic.collect();
    EXPECT_EQ(found, 0); // no second notice
}

TEST_F(Factoids, ABasicTokenIsCollectedOnlyWhileTheGameShowsIt) {
    auto a = piece();
    auto b = piece();
    BasicFactoid basic({a, b}, CHALLENGE);
    EXPECT_TRUE(a->visible()); // the art's own visibility stays
    EXPECT_FALSE(basic.visible());
    basic.collect(); // never shown by the game: nothing
    EXPECT_FALSE(user().hasFact(CHALLENGE));
    EXPECT_TRUE(a->visible());

    basic.setVisible(false);
    EXPECT_FALSE(a->visible());
    basic.setVisible(true);
    EXPECT_TRUE(a->visible());
    EXPECT_TRUE(b->visible());
    basic.collect();
    EXPECT_TRUE(user().hasFact(CHALLENGE));
    EXPECT_EQ(found, 1);
    EXPECT_FALSE(a->visible());
    EXPECT_FALSE(b->visible());
    basic.setVisible(true); // held now: hidden for good
    EXPECT_FALSE(a->visible());
    basic.collect();
    EXPECT_EQ(found, 1);
}

TEST_F(Factoids, ATokenThatLeavesTheDisplayTreeStopsListening) {
    auto clip = tokenClip();
    std::weak_ptr<ClickableFactoid> token = ClickableFactoid::create(clip, CHALLENGE);
    // The local pointer keeps the clip itself alive here, so it is the removal that ends the
    // token.
    holder->removeChild(clip.get());
    EXPECT_TRUE(token.expired());
    holder->addChild(clip);
    driver.tapOn(*clip);
    driver.step(TOKEN_FRAMES + 2);
    EXPECT_FALSE(user().hasFact(CHALLENGE));
}

TEST_F(Factoids, AMissingTokenClipIsLogged) {
    auto token = ClickableFactoid::create(nullptr, CHALLENGE);
    EXPECT_TRUE(log.contains("[ClickableFactoid] no token clip"));
    EXPECT_FALSE(token->listening());
}

TEST_F(Factoids, ATokenNeverKeepsItsClipAlive) {
    // A token off the display tree, and one whose clip its game drops: both go with their clips.
    auto clip = std::make_shared<MovieClip>();
    std::weak_ptr<ClickableFactoid> token = ClickableFactoid::create(clip, CHALLENGE);
    std::weak_ptr<MovieClip> watched = clip;
    ASSERT_FALSE(token.expired());
    // This was the only strong reference to the clip. If the token held another, clip and listener
    // would keep each other alive and neither pointer would expire.
    clip.reset();
    EXPECT_TRUE(watched.expired());
    EXPECT_TRUE(token.expired());
}

} // namespace
