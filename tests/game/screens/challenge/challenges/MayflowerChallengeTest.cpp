// The ship-steering game's rules and art: the contract, the lanes and the centre rule, crate looks,
// the wheel's spin at a long frame, the ship's recovery, islands missing from the art, the voyage bar.

#include "MayflowerTestSupport.h"

#include "game/screens/challenge/challenges/digger/PlayerEvent.h"
#include "game/user/User.h"
#include "platform/art/ArtContract.h"

#include <gmock/gmock.h>

#include <fstream>
#include <iterator>
#include <set>

using namespace mayflower_test;
using game::MayflowerShip;
using game::ScreenID;
using game::Voriri;

namespace {

constexpr const char* ART_SD = "assets/sd/challenges/Mayflower.art";

// The search resumes behind the inserted text, so a replacement that contains `from` is not
// expanded again: "a" to "aa" turns "aba" into "aabaa". `from` must not be empty, as an empty
// string is found at every position and the loop would not end.
std::string replaceAll(std::string text, const std::string& from, const std::string& to) {
    for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

game::User& user() {
    return *framework::App::user();
}

std::vector<std::string> shortForms(const std::vector<platform::ArtContract::Gap>& gaps) {
    std::vector<std::string> out;
    for (const auto& gap : gaps)
        out.push_back(gap.shortForm());
    return out;
}

} // namespace

class MayflowerRules : public MayflowerTest {
protected:
    // Play begun, then held under the pause menu: the test alone moves the game, tick by tick.
    MayflowerChallenge& heldGame() {
        // The order matters: the overlay has to be up before the game's own pause is lifted, or
        // the host would still be driving the game alongside the test.
        playGame();
        framework::App::state().callOverlay(ScreenID::PAUSE);
        EXPECT_TRUE(driver.stepUntil([&] { return overlayID() == ScreenID::PAUSE; }, 60));
        // The host holds it still; the game itself takes the test's calls as in play.
        current().setPaused(false);
        return current();
    }
    // The margin of 1e-9 absorbs the rounding that builds up in t, so one second at 1/30 is 30
    // ticks and not 31.
    static void tickFor(MayflowerChallenge& g, double seconds, double dt = 1.0 / 60) {
        for (double t = 0; t < seconds - 1e-9; t += dt)
            g.tick(dt);
    }
};

TEST_F(MayflowerRules, TheArtContractNamesEveryPartTheGameLooksUp) {
    platform::MovieClip empty;
    // An empty clip has none of the parts, so its gaps are the whole contract. The matcher ignores
    // order but not number: a part added to the contract or dropped from it fails here.
    EXPECT_THAT(shortForms(MayflowerChallenge::artContract().gaps(empty)),
                testing::UnorderedElementsAre(
                    "bg", "shore", "shipWheel", "scoreboard_icon", "ship/collider", "fallingGuy",
                    "fallingGuy/guy/hat/tint", "fallingGuy/guy/shirt/tint", "ship/crew_a", "ship/crew_b",
                    "ship/crew_c", "ship/crew_d", "ship/crew_e", "ship", "fallingGuy/guy",
                    "fallingGuy/shadow", "progressBar/bg_shortest", "progressBar/bg_short",
                    "progressBar/bg_long", "progressBar/marker", "progressBar/goal"));
    for (const char* size : {"assets/sd/", "assets/hd/"})
        EXPECT_THAT(
            MayflowerChallenge::artContract().checkFile(appFolder() / size / "challenges/Mayflower.art"),
            testing::IsEmpty());
}

TEST_F(MayflowerRules, TheArtFillsEveryPoolTheVoyageNeeds) {
    auto& g = heldGame();
    // Pieces already at sea have left the pool, so they are added back in before comparing with
    // the minimum.
    EXPECT_GE(Probe::obstaclePool(g) + Probe::active(g).size(), 12u);
    EXPECT_GE(Probe::cratePool(g), 3u);
    EXPECT_EQ(Probe::ship(g).livesLeft(), 5);
    EXPECT_EQ(Probe::crewShown(g), 5);
    EXPECT_EQ(Probe::waterSpeed(g), MayflowerChallenge::MIN_WATER_SPEED);
}

TEST_F(MayflowerRules, LanesLieAtTheLeftEdgeAndTheQuartersCentres) {
    auto& g = heldGame();
    const double w = game::ScreenArea::width();
    std::vector<int> expected{0};
    // The rounding down is carried from lane to lane. A width of 1000 gives 0, 125, 375, 625, 875;
    // a width of 1010 gives 0, 126, 378, 630, 882, where 378 comes from 126 + 252.5.
    double lane = std::floor(w / 8);
    for (int i = 1; i < 5; ++i, lane = std::floor(lane + w / 4))
        expected.push_back(static_cast<int>(lane));
    EXPECT_EQ(Probe::lanes(g), expected);
}

TEST_F(MayflowerRules, NoMoreThanThreePlacementsInARowGoOffTheCentreLaneAndCratesKeepOffTheEdges) {
    auto& g = heldGame();
    const auto lanes = Probe::lanes(g);
    int offCentre = 0, previous = -1;
    for (int i = 0; i < 400; ++i) {
        // Emptying the sea also forgets the last island, so every piece is placed with no other in
        // its way and the pools do not run dry over 400 rounds.
        Probe::clearSea(g);
        // One placement in three is a crate, which leaves two islands in a row in each round for
        // the repeat check below.
        const bool crate = i % 3 == 0;
        SeaObstacle* piece = Probe::place(g, crate ? SeaObstacle::SUPPLY : SeaObstacle::ISLAND);
        ASSERT_NE(piece, nullptr);
        // A piece sits a quarter of its width to the left of its lane: on lane 375 a piece 100
        // wide has its x at 350.
        const double laneX = piece->x() + 0.25 * piece->width();
        const auto at =
            std::find_if(lanes.begin(), lanes.end(), [&](int l) { return std::abs(l - laneX) < 1e-6; });
        ASSERT_NE(at, lanes.end()) << "placed on a lane";
        const int lane = static_cast<int>(at - lanes.begin());
        if (crate) {
            EXPECT_NE(lane, 0);
            EXPECT_NE(lane, 4);
        }
        // Crates and islands share this count. Off, off, off, centre gives 1, 2, 3, 0; a fourth
        // placement off the centre would make it 4 and fail.
        offCentre = lane == 2 ? 0 : offCentre + 1;
        EXPECT_LE(offCentre, 3);
        // Compares only two islands placed directly one after the other and both off the centre.
        // The centre lane may repeat, and a crate in between resets `previous` to -1, so the
        // island after it is compared with nothing.
        if (!crate && lane != 2 && previous >= 0 && previous != 2) {
            EXPECT_NE(lane, previous) << "a lane is not drawn twice in a row";
        }
        previous = crate ? -1 : lane;
        EXPECT_LT(piece->y() + piece->height(), 0) << "it starts above the top edge";
    }
}

TEST_F(MayflowerRules, ACrateShowsTheFactOnFrameOneAndOrdinaryLooksOnlyBetweenTheFirstAndLastFrames) {
    auto& g = heldGame();
    Probe::clearSea(g);
    SeaObstacle* crate = Probe::place(g, SeaObstacle::SUPPLY);
    ASSERT_NE(crate, nullptr);
    const int last = crate->clip()->totalFrames();
    std::set<int> seen;
    for (int i = 0; i < 200; ++i) {
        // Every tenth setting is the fact, which leaves 180 ordinary ones to draw their looks
        // from.
        crate->setIsFact(i % 10 == 0);
        if (crate->isFact())
            EXPECT_EQ(crate->clip()->currentFrame(), 1);
        else
            seen.insert(crate->clip()->currentFrame());
    }
    // With five frames the ordinary looks are 2, 3 and 4. Equality asks for both halves of the
    // rule: no other frame was shown, and each of these turned up at least once.
    std::set<int> looks;
    for (int f = 2; f < last; ++f)
        looks.insert(f);
    EXPECT_EQ(seen, looks);
}

TEST_F(MayflowerRules, AtAFrameOfAThirtiethTheWheelsSpinEndsAtZeroAndTheShipSailsForwardAgain) {
    auto& g = heldGame();
    Probe::clearSea(g);
    Probe::spin(g, 1);
    auto& ship = Probe::ship(g);
    EXPECT_EQ(Probe::spinSpeed(g), 500);
    int ticks = 0;
    // The cap of 200 ticks turns a spin that never runs out into a failed check after the loop
    // instead of a hang.
    while (Probe::spinSpeed(g) > 0 && ticks < 200) {
        g.tick(1.0 / 30);
        ++ticks;
        // Checked after each tick because the last one is where a long frame could carry the speed
        // past zero, and a negative speed would steer the ship the other way.
        ASSERT_GE(Probe::spinSpeed(g), 0);
    }
    EXPECT_EQ(Probe::spinSpeed(g), 0);
    EXPECT_EQ(ship.inputDirection().x, 0) << "the helm is let go, not reversed";
    // One more second, in 30 ticks, lets the ship lose its sideways speed and settle back into its
    // forward animation.
    tickFor(g, 1, 1.0 / 30);
    EXPECT_EQ(ship.speed().x, 0);
    EXPECT_EQ(ship.anim(), game::MayflowerShip::Anim::Forward);
    const auto& clip = *ship.mc();
    EXPECT_GE(clip.currentFrame(), clip.frameOfLabel("forward"));
    EXPECT_LE(clip.currentFrame(), clip.frameOfLabel("forward_loop"));
}

TEST_F(MayflowerRules, ASwipeGivesFiveHundredPixelsASecondAndAFiftyDegreeTilt) {
    auto& g = heldGame();
    Probe::clearSea(g);
    Probe::spin(g, -1);
    g.tick(1.0 / 60);
    auto& ship = Probe::ship(g);
    // A single tick of 1/60 has already taken the spin from 500 to 495, so the speed is -495 and
    // the tilt is -30 * 1.65 = -49.5 degrees, just under the rounded figures in the test's name.
    EXPECT_NEAR(ship.speed().x, -500 * 495.0 / 500, 1e-9);
    EXPECT_NEAR(ship.mc()->rotation(), -30 * 495.0 / 300, 1e-6);
}

TEST_F(MayflowerRules, ACrateTouchedDuringTheRecoveryStaysInTheSea) {
    auto& g = heldGame();
    Probe::clearSea(g);
    auto& ship = Probe::ship(g);
    ship.takeDamage();
    EXPECT_EQ(ship.livesLeft(), 4);
    ship.takeDamage();
    EXPECT_EQ(ship.livesLeft(), 4) << "a hit during the recovery only restarts it";
    SeaObstacle* crate = Probe::place(g, SeaObstacle::SUPPLY);
    ASSERT_NE(crate, nullptr);
    // The bounds are taken in the scene's coordinates, the ones used to move the crate. Shifting
    // the crate 10 up and left of the corner puts that corner inside it and not on its edge.
    const auto box = ship.collider()->getBounds(&Probe::scene(g));
    // Over the collider's top left corner, one of the ship's probe points.
    crate->setX(box.x - 10);
    crate->setY(box.y - 10);
    Probe::collide(g);
    EXPECT_EQ(Probe::points(g), 0);
    ASSERT_EQ(Probe::active(g).size(), 1u) << "the crate drifts on";
    // Once the recovery has run out, the same touch collects it.
    ship.tick(MayflowerShip::DAMAGE_RECOVERY_TIME + 0.01);
    EXPECT_FALSE(ship.takingDamage());
    // Measured afresh, since the ship's own tick may have moved its collider.
    const auto after = ship.collider()->getBounds(&Probe::scene(g));
    crate->setX(after.x - 10);
    crate->setY(after.y - 10);
    Probe::collide(g);
    // The crate was placed without choosing its look, so it may be either kind, and the points due
    // depend on which it is.
    EXPECT_EQ(Probe::points(g), crate->isFact() ? 250 : 50);
    EXPECT_TRUE(Probe::active(g).empty());
}

TEST_F(MayflowerRules, TheFactCrateGivesTheFactWithItsNoticeAndTwoHundredAndFiftyPoints) {
    auto& g = heldGame();
    Probe::clearSea(g);
    auto& ship = Probe::ship(g);
    SeaObstacle* crate = Probe::place(g, SeaObstacle::SUPPLY);
    ASSERT_NE(crate, nullptr);
    // Forces the look, so the outcome does not hang on what the placement drew.
    crate->setIsFact(true);
    const auto box = ship.collider()->getBounds(&Probe::scene(g));
    crate->setX(box.x - 10);
    crate->setY(box.y - 10);
    Probe::collide(g);
    EXPECT_EQ(Probe::points(g), MayflowerChallenge::FACTOID_POINT_VALUE);
    EXPECT_TRUE(user().hasFact(MayflowerChallenge::ID));
    EXPECT_TRUE(log.contains("NEW FACT FOUND!: mayflower")) << "the host's notice";
    EXPECT_TRUE(Probe::active(g).empty()) << "collected crates go back to their pool";
}

TEST_F(MayflowerRules, APlayerWhoHoldsTheFactNeverMeetsTheFactCrate) {
    // The fact has to be the user's before the game starts, because the game is expected to count
    // it as placed from the outset.
    user().addFact(MayflowerChallenge::ID);
    auto& g = heldGame();
    EXPECT_TRUE(Probe::factPlaced(g));
    Probe::clearSea(g);
    for (int i = 0; i < 200; ++i) {
        // 200 ticks of half a second make 100 s, longer than the 90 s a voyage takes to bring up
        // the shore.
        g.tick(0.5);
        for (const auto& o : Probe::active(g))
            ASSERT_FALSE(o->isFact());
        Probe::clearSea(g);
    }
}

TEST_F(MayflowerRules, TheFifthLossSendsTheLossAndTheSinkingInOneCall) {
    auto& g = heldGame();
    auto& ship = Probe::ship(g);
    std::vector<std::string> events;
    ship.addEventListener(MayflowerShip::LOST_CREW_MEMBER,
                          [&](platform::Event&) { events.push_back("lost"); });
    ship.addEventListener(game::PlayerEvent::PLAYER_DIED,
                          [&](platform::Event&) { events.push_back("died"); });
    // Each hit is followed by a full recovery, because a second hit within it would cost no life
    // and the count of five would not be reached.
    for (int hit = 0; hit < 5; ++hit) {
        ship.takeDamage();
        ship.tick(MayflowerShip::DAMAGE_RECOVERY_TIME + 0.01);
    }
    // One shared list records both events, so this checks their order as well as their number: the
    // sinking is sent once, after the fifth loss.
    EXPECT_EQ(events, (std::vector<std::string>{"lost", "lost", "lost", "lost", "lost", "died"}));
    EXPECT_FALSE(ship.alive());
    EXPECT_EQ(Probe::phase(g), Phase::Failing);
    const double y = ship.y();
    // A tick of exactly one second makes the distance drifted equal to the water's speed per
    // second.
    ship.tick(1);
    EXPECT_NEAR(ship.y() - y, Probe::waterSpeed(g), 1e-9) << "the wreck drifts with the water";
}

TEST_F(MayflowerRules, TheVoyageBarsMarkerRunsFromTheBarsLeftEndToTheGoal) {
    auto& g = heldGame();
    auto& bar = Probe::progress(g);
    auto marker = bar.view()->getChildByName("marker");
    auto goal = bar.view()->getChildByName("goal");
    for (const char* type : {"long", "short", "shortest"}) {
        bar.setDisplayType(type);
        auto bg = bar.view()->getChildByName(std::string("bg_") + type);
        EXPECT_TRUE(bg->visible());
        bar.setValue(0);
        // The marker stays half its width inside either end. On a bar at x 10 and 200 wide, a
        // marker 20 wide runs from 20 to 200, while the goal stands at 210.
        EXPECT_DOUBLE_EQ(marker->x(), bg->x() + marker->width() / 2);
        // A value above the range, to show that it is held at 1 and the marker does not leave the
        // bar.
        bar.setValue(3);
        EXPECT_DOUBLE_EQ(bar.value(), 1);
        EXPECT_DOUBLE_EQ(marker->x(), bg->x() + bg->width() - marker->width() / 2);
        EXPECT_DOUBLE_EQ(goal->x(), bg->x() + bg->width());
    }
}

TEST_F(MayflowerRules, ArtWithoutIslandsSailsToTheShoreWithoutAFault) {
    std::string art = readWholeFile(appFolder() / ART_SD);
    // Islands and rocks become wakes, which the game sets aside.
    for (const char* kind : {"island", "rocks"})
        art = replaceAll(art, std::string("\"name\": \"") + kind + "_",
                         std::string("\"name\": \"wake_") + kind);
    // Kept in the fixture and not in a local, so the swapped folder lasts beyond the test body,
    // through TearDown.
    _swapped =
        std::make_unique<SwappedAppFolder>(appFolder(), std::map<std::string, std::string>{{ART_SD, art}});
    files.setFolder(platform::FileSystem::Root::Application, _swapped->path());
    playGame();
    EXPECT_EQ(Probe::obstaclePool(current()), 0u);
    sailWith(players::Players::PASS);
    ASSERT_TRUE(atResult());
    ASSERT_TRUE(Voriri::challengeResult());
    EXPECT_TRUE(Voriri::challengeResult()->passed);
    // The score of a voyage that keeps clear of everything: having no islands neither adds points
    // nor costs any.
    EXPECT_EQ(Voriri::challengeResult()->score, 1000);
    EXPECT_FALSE(log.contains("[MayflowerChallenge] missing"));
}

TEST_F(MayflowerRules, ACrateWithTooFewFramesIsBrokenArt) {
    std::string art = readWholeFile(appFolder() / ART_SD);
    const std::string frames = "\"frames\": 5";
    // Without this guard, art that no longer held the text would pass through the replacements
    // unchanged and the test would run on whole art.
    ASSERT_NE(art.find(frames), std::string::npos);
    // The crates' clip cut down to two frames, its looks all on the second.
    art = replaceAll(art, "\"frames\": 5,", "\"frames\": 2,");
    // The character after the number is part of the pattern, so "from": 3, becomes "from": 2,
    // while "from": 30 is left alone.
    for (const char* field : {"\"from\": ", "\"to\": "})
        for (const char* frame : {"3", "4"})
            for (const char* after : {",", "\n", "}"})
                art = replaceAll(art, field + std::string(frame) + after, field + std::string("2") + after);
    _swapped =
        std::make_unique<SwappedAppFolder>(appFolder(), std::map<std::string, std::string>{{ART_SD, art}});
    files.setFolder(platform::FileSystem::Root::Application, _swapped->path());
    openGame();
    // Two frames leave none between the first and the last, so an ordinary crate would have no
    // look to show; three is the least that works. The line is expected on opening, before PLAY is
    // pressed.
    EXPECT_TRUE(log.contains("[MayflowerChallenge] missing 'barrel_1:3 frames'"));
    press(game::PlaceholderGamePanel::PLAY);
    ASSERT_TRUE(runToResult(400));
    ASSERT_TRUE(Voriri::challengeResult());
    EXPECT_EQ(Voriri::challengeResult()->score, 0);
    EXPECT_FALSE(Voriri::challengeResult()->passed);
}
