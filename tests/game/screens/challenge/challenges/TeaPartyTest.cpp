// The tea-crate game's rules and art: a crate's flight, the lanes by the peak, the release clamp, the
// boat's crossings and capsize, the pause and time-up rules for grabs and a crate in hand, disposal
// mid-drag, and the art contract.

#include "TeaPartyTestSupport.h"

#include "framework/display/BitmapShape.h"
#include "game/user/User.h"
#include "platform/events/KeyboardEvent.h"

#include <fstream>
#include <iterator>

using namespace tea_test;
using game::ChallengeState;
using game::ScreenID;
using game::Voriri;
using platform::Point;

namespace {

// Checks single rules of the game by setting up the exact moment each one matters. Some tests tick
// a bare crate built on drawn boxes; the others start the game through the host and use Probe to
// reach its private state, set a speed or a peak, or run one update directly. Random draws are
// fixed only around the boat's placing, so its crossing is known while the rest of the run goes on
// as usual. Tables of cases sit on both sides of each limit, so a changed limit shows up as a
// failing row.
game::User& user() {
    return *framework::App::user();
}

// A crate's art: a lid, a body and a shadow, each a drawn box.
std::shared_ptr<platform::MovieClip> crateArt() {
    // The three layers are found by name, so the names matter more than the drawing. Each box
    // spans y from -60 to 0, which puts the crate's base at its origin, and the shadow is added
    // first so that it lies behind the others.
    auto art = std::make_shared<platform::MovieClip>();
    for (const char* name : {"shadow", "bottom", "top"}) {
        auto layer = std::make_shared<platform::Sprite>();
        layer->graphics().beginFill(0x996633);
        layer->graphics().drawRect(-40, -60, 80, 60);
        layer->graphics().endFill();
        layer->setName(name);
        art->addChild(layer);
    }
    return art;
}

struct Flight {
    // Heights are y values that grow downwards, so a negative speed rises and a smaller peak is a
    // higher one.
    double releaseY;
    double speedY;
    bool overboard;
    double peakHeight;
};

class TeaCrateFlight : public testing::TestWithParam<Flight> {};

TEST_P(TeaCrateFlight, PeaksWhereTheFlightTurnsAndGoesOverboardOnlyAboveTheLineWhileRising) {
    const Flight f = GetParam();
    auto crate = std::make_shared<TeaCrate>(*crateArt(), 0, false, nullptr);
    int events = 0;
    crate->addEventListener(game::TeaCrateEvent::CRATE_THROWN_OVER, [&](platform::Event&) { ++events; });
    crate->setY(f.releaseY);
    crate->throwing = true;
    crate->throwSpeed = {0, f.speedY};
    int ticks = 0;
    // The cap makes a crate that never peaks fail the checks below; without it the loop would
    // never end.
    while (!crate->peaked && ticks < 100) {
        crate->tick(1.0 / 60);
        ++ticks;
    }
    EXPECT_DOUBLE_EQ(crate->peakHeight, f.peakHeight);
    EXPECT_EQ(crate->thrownOverboard, f.overboard);
    EXPECT_EQ(events, f.overboard ? 1 : 0);
    if (f.speedY >= 0) {
        EXPECT_EQ(ticks, 1) << "a crate let go downwards or at rest peaks on its first flying tick";
    }
    // Another second of flight carries the crate well past its peak. A second event would show
    // here, and a crate that went overboard has the time to shrink fully.
    for (int i = 0; i < 60; ++i)
        crate->tick(1.0 / 60);
    EXPECT_EQ(events, f.overboard ? 1 : 0) << "one peak";
    EXPECT_DOUBLE_EQ(crate->scaleX(), f.overboard ? TeaCrate::MIN_SCALE : 1)
        << "only a crate that went overboard shrinks out over the water";
}

// The rows fit a fall of 1.5 added to the speed on each tick before the move. From -30 that makes
// 28.5 + 27 + ... + 0 = 285 over 20 ticks, so 400 peaks at 115 and 500 at 215. From -10 it makes
// 28.5 over 6 ticks, so 200 peaks at 171.5.
INSTANTIATE_TEST_SUITE_P(Flights, TeaCrateFlight,
                         testing::Values(Flight{300, 5, false, 300},   // downwards: peaks at once
                                         Flight{100, 0, false, 100},   // let go at rest, even above the line
                                         Flight{400, -30, true, 115},  // the clamped fling
                                         Flight{500, -30, false, 215}, // never above 210 while rising
                                         Flight{200, -10, true, 171.5}));

TEST(TeaCrateTest, ResetPutsACrateBackAtRest) {
    auto crate = std::make_shared<TeaCrate>(*crateArt(), 3, true, nullptr);
    crate->setY(400);
    crate->throwing = true;
    crate->throwSpeed = {4, -30};
    // Thirty ticks are enough for this throw to cross the line and turn, as the same throw peaks
    // at 115 after about 20. The flags and the scale have therefore left their resting values
    // before the reset.
    for (int i = 0; i < 30; ++i)
        crate->tick(1.0 / 60);
    crate->reset();
    EXPECT_FALSE(crate->throwing || crate->dragging || crate->peaked || crate->thrownOverboard);
    EXPECT_EQ(crate->x(), 0);
    EXPECT_EQ(crate->y(), 0);
    EXPECT_EQ(crate->scaleX(), 1);
    EXPECT_EQ(crate->top()->scaleY(), 1);
    EXPECT_EQ(crate->distance, 0);
    EXPECT_FALSE(crate->waterLayer);
}

// The lane a crate falls into, by the y of its peak.
struct LaneCase {
    double peak;
    int lane; // 0 front, 1 middle, 2 back
};

class TeaPartyLanes : public TeaPartyTest, public testing::WithParamInterface<LaneCase> {};

TEST_P(TeaPartyLanes, APeakChoosesTheLane) {
    playGame();
    auto& g = current();
    auto& crate = *Probe::all(g).back();
    // The peak is written in directly and the overboard step called by hand, so the lane depends
    // on this number alone and no flight has to be steered to it.
    crate.peakHeight = GetParam().peak;
    Probe::peakOverboard(g, crate);
    auto& water = Probe::water(g);
    const platform::MovieClip* containers[] = {water.containerFront.get(), water.containerMiddle.get(),
                                               water.containerBack.get()};
    const platform::MovieClip* strips[] = {water.waterFront.get(), water.waterMiddle.get(),
                                           water.waterBack.get()};
    // A lane is two separate objects: the container the crate is moved into, and the water strip
    // it keeps a hold of. Both arrays run front, middle, back to match the lane number, and both
    // results must agree.
    EXPECT_EQ(crate.parent(), containers[GetParam().lane]);
    EXPECT_EQ(crate.waterLayer.get(), strips[GetParam().lane]);
}

// The pairs of rows fix which side each limit belongs to: above 110 is the front lane, 110 itself
// down to just above 0 is the middle, and 0 and everything higher on the screen is the back.
INSTANTIATE_TEST_SUITE_P(ByPeak, TeaPartyLanes,
                         testing::Values(LaneCase{200, 0}, LaneCase{110.5, 0}, LaneCase{110, 1},
                                         LaneCase{50, 1}, LaneCase{0.01, 1}, LaneCase{0, 2},
                                         LaneCase{-300, 2}));

// The release clamp: the drag speed in, the flight speed out, and whether a throw sounds.
struct ClampCase {
    Point drag;
    Point thrown;
    bool throwSound;
};

class TeaPartyClamp : public TeaPartyTest, public testing::WithParamInterface<ClampCase> {};

TEST_P(TeaPartyClamp, TheReleaseClampsTheFlingUpwardsAndSideways) {
    playGame();
    auto& g = current();
    ASSERT_GE(driver.stepUntil([&] { return deckCrate(g) != nullptr; }, 200), 0);
    auto crate = deckCrate(g);
    ASSERT_TRUE(crate);
    const auto c = stageCentre(*crate);
    driver.pointerDown(c.x, c.y);
    ASSERT_TRUE(crate->dragging);
    // Replaces whatever speed the press gave. The release is called with no frame in between, so
    // nothing can work the drag speed out again before it is read.
    Probe::setDragSpeed(g, GetParam().drag);
    Probe::release(g);
    EXPECT_TRUE(crate->throwing);
    EXPECT_DOUBLE_EQ(crate->throwSpeed.x, GetParam().thrown.x);
    EXPECT_DOUBLE_EQ(crate->throwSpeed.y, GetParam().thrown.y);
    // The limit is written back to the drag speed as well as to the crate: a drag of -50 leaves
    // -30 in both.
    EXPECT_EQ(Probe::dragSpeed(g).y, GetParam().thrown.y) << "the clamped value stays";
    EXPECT_EQ(Probe::throwSound(g).isPlaying(), GetParam().throwSound);
}

// Sideways speed is held to 15 either way and upward speed to 30, while downward speed passes
// unchanged, as 40 does. The sound depends on the upward speed alone: -3.5 is heard and -3 is not,
// and 15 sideways with a downward 40 stays silent.
INSTANTIATE_TEST_SUITE_P(
    Releases, TeaPartyClamp,
    testing::Values(ClampCase{{0, -50}, {0, -30}, true}, ClampCase{{20, -10}, {15, -10}, true},
                    ClampCase{{-20, 40}, {-15, 40}, false}, ClampCase{{5, -29}, {5, -29}, true},
                    ClampCase{{0, -3}, {0, -3}, false}, ClampCase{{-15, -3.5}, {-15, -3.5}, true}));

// One crossing of the boat from the draws lane, speed, side, cargo and badge.
struct Crossing {
    double laneDraw;
    double sideDraw;
    double cargoDraw;
    // 0 front, 1 middle, 2 back, the order of the strips and of LANE_DISTANCE.
    int lane;
    bool leftwards;
    int cargo;
};

class RedCoatCrossing : public TeaPartyTest, public testing::WithParamInterface<Crossing> {};

TEST_P(RedCoatCrossing, EveryDrawGivesALaneAndTheCargoKeepsItsFacing) {
    playGame();
    auto& g = current();
    auto& boat = Probe::boat(g);
    const Crossing c = GetParam();
    // The order is part of the rule: lane, speed, side, cargo, badge. Adding or moving a draw in
    // place() would hand each later value to the wrong choice.
    std::vector<double> draws{c.laneDraw, 0.5, c.sideDraw, c.cargoDraw, 0.9};
    std::size_t next = 0;
    {
        // A draw too many throws from at(), and the count checked afterwards catches a draw too
        // few. The override lives only for this block, so the game's other draws do not use up the
        // list.
        platform::Random::Override fixed([&] { return draws.at(next++); });
        boat.place();
    }
    EXPECT_EQ(next, draws.size());
    auto& water = Probe::water(g);
    const platform::MovieClip* strips[] = {water.waterFront.get(), water.waterMiddle.get(),
                                           water.waterBack.get()};
    EXPECT_EQ(boat.lane(), c.lane);
    EXPECT_EQ(boat.view->parent(), strips[c.lane]);
    // Children are drawn in order, so index 0 puts the boat beneath everything else in the strip.
    EXPECT_EQ(boat.view->parent()->getChildIndex(boat.view.get()), 0) << "behind its strip's water";
    const double distance = game::RedCoat::LANE_DISTANCE[c.lane];
    EXPECT_DOUBLE_EQ(std::abs(boat.view->scaleX()), distance);
    EXPECT_DOUBLE_EQ(boat.view->scaleY(), distance);
    EXPECT_DOUBLE_EQ(std::abs(boat.speed()), 4.5 * distance) << "half-way between the slowest and fastest";
    // The scene's x is measured from the middle of the screen, so half the width plus the margin
    // starts the boat just out of sight on either side.
    const double edge = game::ScreenArea::width() / 2 + game::RedCoat::START_MARGIN;
    EXPECT_DOUBLE_EQ(boat.view->x(), c.leftwards ? edge : -edge);
    EXPECT_EQ(boat.speed() < 0, c.leftwards);
    EXPECT_EQ(boat.view->scaleX() < 0, !c.leftwards) << "rowing rightwards, the boat is mirrored";
    int shown = 0;
    for (int slot = 0; slot < game::RedCoat::MAX_CARGO; ++slot) {
        const auto& cargo = *boat.cargo(slot);
        shown += cargo.visible() ? 1 : 0;
        // The cargo sits inside the boat and would be mirrored along with it, so its own scale
        // must take the opposite sign. The product is then negative in both directions, and hidden
        // slots are held to the same rule.
        EXPECT_LT(boat.view->scaleX() * cargo.scaleX(), 0) << "the cargo faces one way on screen";
    }
    EXPECT_EQ(boat.cratesOnBoard, c.cargo);
    EXPECT_EQ(shown, c.cargo);
    EXPECT_TRUE(boat.factoid().visible()) << "a badge draw above one half shows it";
}

// Lanes change at draws of 0.33 and 0.66, and a side draw below one half sends the boat leftwards.
// The cargo fits five times its draw, rounded down: 0.79 gives 3.95 and so 3, while 0.8 gives 4.
INSTANTIATE_TEST_SUITE_P(
    Draws, RedCoatCrossing,
    testing::Values(Crossing{0, 0.2, 0, 0, true, 0}, Crossing{0.3299, 0.7, 0.99, 0, false, 4},
                    Crossing{0.33, 0.4999, 0.5, 1, true, 2}, Crossing{0.6599, 0.5, 0.2, 1, false, 1},
                    Crossing{0.66, 0.1, 0.79, 2, true, 3}, Crossing{0.9999, 0.9999, 0.8, 2, false, 4}));

TEST_F(TeaPartyTest, AWheatCrateCapsizingAnEmptyBoatEarnsTheGoalAndTimeButNoPoints) {
    playGame();
    auto& g = current();
    auto& boat = Probe::boat(g);
    {
        platform::Random::Override fixed([] { return 0.0; }); // front lane, leftwards, no cargo, no badge
        boat.place();
    }
    // Six seconds must pass first: time given back is limited to the time elapsed, so an earlier
    // hit could not return the full five seconds.
    driver.step(360);
    ASSERT_FALSE(boat.isHit);
    const double before = Voriri::timeRemaining;
    const int shown = Probe::score(g).points_basic();
    const auto b = stagePoint(*boat.view);
    auto& crate = Probe::putInFlight(g, boat.lane(), {b.x + 20, b.y + 10}, true);
    // One update is run by hand so that the hit is tested with the crate where it was just put,
    // before the host's next frame moves the boat or the clock.
    Probe::update(g, 1.0 / 60);
    EXPECT_TRUE(boat.isHit);
    EXPECT_FALSE(crate.parent()) << "the crate is gone";
    EXPECT_EQ(Probe::count(g), 0);
    EXPECT_EQ(Probe::score(g).points_basic(), shown) << "no score display";
    EXPECT_TRUE(user().hasAchievement(Game::GOAL_CAPSIZE));
    driver.step(); // the clock shows the time given back on its next tick
    EXPECT_NEAR(Voriri::timeRemaining - before, 5, 0.05);

    // A second crate reaching the capsizing boat lands as any other.
    auto& second = Probe::putInFlight(g, boat.lane(), {b.x, b.y + 10}, false);
    // The boat is already hit, so this crate passes it and flies on until it leaves its container.
    // The bound stops the loop if it never does.
    for (int i = 0; i < 30 && second.parent(); ++i)
        Probe::update(g, 1.0 / 60);
    EXPECT_FALSE(second.parent());
    EXPECT_EQ(Probe::count(g), 1) << "it landed in the water";
}

TEST_F(TeaPartyTest, ACapsizeEarlyGivesBackOnlyTheTimeElapsed) {
    playGame();
    auto& g = current();
    auto& boat = Probe::boat(g);
    {
        // One value serves every draw. Five times 0.99, rounded down, fills all four places on
        // board.
        platform::Random::Override fixed([] { return 0.99; }); // back lane, rightwards, four crates, badge
        boat.place();
    }
    // Only about a second has been played, so handing back a full five would push the clock past
    // its starting time.
    driver.step(60);
    const auto b = stagePoint(*boat.view);
    Probe::putInFlight(g, boat.lane(), {b.x, b.y + 10}, false);
    Probe::update(g, 1.0 / 60);
    ASSERT_TRUE(boat.isHit);
    EXPECT_EQ(Probe::count(g), 5) << "four on board and the tea crate";
    EXPECT_LE(Voriri::timeRemaining, Voriri::timeLimit() + 1) << "never more than the whole time";
    EXPECT_TRUE(log.contains("NEW FACT FOUND!: teaParty"));
}

TEST_F(TeaPartyTest, AZeroLengthTickMidDragKeepsTheDragSpeedSoTheReleaseThrowsAFiniteCrate) {
    playGame();
    auto& g = current();
    ASSERT_GE(driver.stepUntil([&] { return deckCrate(g) != nullptr; }, 200), 0);
    auto crate = deckCrate(g);
    const auto c = stageCentre(*crate);
    driver.pointerDown(c.x, c.y);
    // The drag speed comes from movement between frames, so each move is followed by a step. Four
    // moves up and to the right leave a real upward speed to lose.
    for (int i = 1; i <= 4; ++i) {
        driver.pointerMove(c.x + 10 * i, c.y - 40 * i);
        driver.step();
    }
    const Point before = Probe::dragSpeed(g);
    ASSERT_LT(before.y, 0);
    // A speed is a distance over a time, and over no time at all it would be infinite or not a
    // number. Such a tick must leave the last measured speed alone.
    Probe::update(g, 0);
    EXPECT_EQ(Probe::dragSpeed(g).x, before.x);
    EXPECT_EQ(Probe::dragSpeed(g).y, before.y);
    Probe::release(g);
    ASSERT_TRUE(crate->throwing);
    EXPECT_TRUE(std::isfinite(crate->throwSpeed.x) && std::isfinite(crate->throwSpeed.y));
    // Upward speeds are negative, so the larger value is the gentler one: a drag of -40 leaves at
    // -30, while one of -20 is kept as it is.
    EXPECT_DOUBLE_EQ(crate->throwSpeed.y, std::max(before.y, Game::MAX_THROW_UP));
    EXPECT_GE(driver.stepUntil([&] { return !crate->throwing; }, 200), 0) << "the crate ends its flight";
}

TEST_F(TeaPartyTest, UnderThePauseOverlayNoCrateIsGrabbedAndPlayResumesBehindTheCountdown) {
    playGame();
    auto& g = current();
    ASSERT_GE(driver.stepUntil([&] { return deckCrate(g) != nullptr; }, 200), 0);
    framework::App::state().callOverlay(ScreenID::PAUSE);
    ASSERT_TRUE(driver.stepUntil([&] { return overlayID() == ScreenID::PAUSE; }, 60));
    // Fetched again because the deck kept moving until the overlay was up, and the crate seen
    // before it may no longer be the one on offer.
    auto crate = deckCrate(g);
    ASSERT_TRUE(crate);
    EXPECT_FALSE(Probe::grabbable(g, *crate));
    const auto c = stageCentre(*crate);
    driver.tapAt(c.x, c.y);
    EXPECT_FALSE(crate->dragging);
    press(game::PlaceholderPause::RESUME);
    // A second after the button the game is still held, which tells this resume apart from the
    // immediate one in the wait after time up.
    driver.step(60);
    EXPECT_TRUE(host()->paused()) << "the countdown runs first";
    ASSERT_TRUE(driver.stepUntil([&] { return !host()->paused(); }, 400));
    EXPECT_EQ(Voriri::state(), ChallengeState::PLAYING);
    for (const auto& active : Probe::active(g)) {
        // Crates in hand or in the air are left out, as the rule concerns those resting on the
        // deck.
        if (!active->dragging && !active->throwing) {
            EXPECT_TRUE(Probe::grabbable(g, *active)) << "deck crates can be grabbed again";
        }
    }
}

TEST_F(TeaPartyTest, ACrateHeldWhenThePauseComesDropsWhereItIsAndCountsNothing) {
    playGame();
    auto& g = current();
    ASSERT_GE(driver.stepUntil([&] { return deckCrate(g) != nullptr; }, 200), 0);
    auto crate = deckCrate(g);
    const auto c = stageCentre(*crate);
    driver.pointerDown(c.x, c.y);
    // Drag it high, above the overboard line, moving fast.
    for (int i = 1; i <= 6; ++i) {
        // Six moves of 90 lift the pointer 540 in all, fast enough that an ordinary release would
        // throw the crate.
        driver.pointerMove(c.x, c.y - 90 * i);
        driver.step();
    }
    ASSERT_TRUE(crate->dragging);
    const double heldX = crate->x();
    framework::App::state().callOverlay(ScreenID::PAUSE);
    ASSERT_TRUE(driver.stepUntil([&] { return overlayID() == ScreenID::PAUSE; }, 60));
    EXPECT_FALSE(crate->dragging) << "let go";
    EXPECT_FALSE(Probe::holding(g));
    EXPECT_EQ(crate->throwSpeed.x, 0);
    EXPECT_EQ(crate->throwSpeed.y, 0) << "without a throw";
    // The button comes up only after the pause has already taken the crate away, and this late
    // release must not turn into a throw.
    driver.pointerUp(c.x, c.y - 540);
    press(game::PlaceholderPause::RESUME);
    ASSERT_TRUE(driver.stepUntil([&] { return !host()->paused(); }, 400));
    int frames = 0;
    // Each frame of the fall is checked for sideways drift. The crate starts above the overboard
    // line but at rest, and only a crate that is rising there goes overboard, so it scores
    // nothing.
    for (; frames < 120 && crate->throwing; ++frames) {
        EXPECT_DOUBLE_EQ(crate->x(), heldX) << "it falls straight down";
        driver.step();
    }
    EXPECT_FALSE(crate->throwing) << "it fell out of the scene";
    EXPECT_FALSE(crate->thrownOverboard);
    EXPECT_EQ(Probe::count(g), 0);
}

TEST_F(TeaPartyTest, APauseInTheWaitAfterTimeUpResumesAtOnceWithGrabsStillOff) {
    playGame();
    auto& g = current();
    ASSERT_TRUE(driver.stepUntil([&] { return Voriri::state() == ChallengeState::TIMES_UP; }, 2000));
    EXPECT_TRUE(Probe::timer(g).timesUp());
    framework::App::state().callOverlay(ScreenID::PAUSE);
    ASSERT_TRUE(driver.stepUntil([&] { return overlayID() == ScreenID::PAUSE; }, 30));
    press(game::PlaceholderPause::RESUME);
    // Ten frames are far too few for the countdown, which in play is still running after 60.
    ASSERT_TRUE(driver.stepUntil([&] { return !host()->paused(); }, 10)) << "no countdown in the wait";
    EXPECT_EQ(Voriri::state(), ChallengeState::TIMES_UP);
    for (const auto& crate : Probe::active(g)) {
        EXPECT_FALSE(Probe::grabbable(g, *crate));
        // Only resting crates are tapped, since one already in hand or in flight would say nothing
        // about a new grab.
        if (!crate->dragging && !crate->throwing) {
            const auto c = stageCentre(*crate);
            driver.tapAt(c.x, c.y);
            EXPECT_FALSE(crate->dragging) << "no new grab after time up";
        }
    }
    ASSERT_TRUE(runToResult(200));
    EXPECT_EQ(Voriri::challengeResult()->score, 0);
}

TEST_F(TeaPartyTest, DisposingWithACrateInHandLeavesNothingRegistered) {
    // Gathers both listener counts into one value, so that the state before, during and after the
    // game can be compared whole.
    const auto stage = [&] {
        return std::vector<std::size_t>{driver.stage().listenerCount(platform::MouseEvent::MOUSE_UP),
                                        driver.stage().listenerCount(platform::MouseEvent::MOUSE_MOVE)};
    };
    const auto before = stage();
    playGame();
    // The game and the crate are watched through weak pointers, because a shared one held here
    // would keep them alive and the later checks could not succeed. The plain reference to the
    // game must not be used once the screen changes.
    std::weak_ptr<Game> game = running();
    auto& g = current();
    ASSERT_GE(driver.stepUntil([&] { return deckCrate(g) != nullptr; }, 200), 0);
    std::weak_ptr<TeaCrate> crate = deckCrate(g);
    const auto c = stageCentre(*crate.lock());
    driver.pointerDown(c.x, c.y);
    driver.pointerMove(c.x, c.y - 100);
    driver.step();
    ASSERT_TRUE(Probe::holding(g));
    EXPECT_NE(stage(), before) << "the release is heard on the stage";
    framework::App::state().callScreen(ScreenID::ERA_SELECT);
    // Changing the screen takes a few frames, and the old game is let go during them.
    driver.step(5);
    EXPECT_TRUE(game.expired());
    EXPECT_TRUE(crate.expired()) << "nothing holds the crates once the game is gone";
    EXPECT_EQ(stage(), before) << "the stage's pointer-up listener is gone";
    // A release with no game left must reach nobody; a listener left behind on the stage would be
    // called here.
    driver.pointerUp(c.x, c.y - 100);
    driver.step(2);
}

// One part of the art taken away (renamed in the package) and the line that names the gap.
struct BrokenArt {
    // The exact text looked for in the package, with the quotes and spacing it has there; the test
    // stops at once if it is not found.
    std::string from;
    std::string to;
    std::string line;
};

class TeaPartyBrokenArt : public TeaPartyTest, public testing::WithParamInterface<BrokenArt> {};

TEST_P(TeaPartyBrokenArt, ArtLackingAPartEndsTheRunFailedWithNothingScored) {
    constexpr const char* ART = "assets/sd/challenges/TeaParty.art";
    // Read as binary so that every byte outside the replaced text stays as it was.
    std::ifstream in(appFolder() / ART, std::ios::binary);
    std::string art((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto at = art.find(GetParam().from);
    ASSERT_NE(at, std::string::npos) << GetParam().from;
    // Only the first occurrence is replaced, and the new text may differ in length from the old.
    art.replace(at, GetParam().from.size(), GetParam().to);
    _swapped =
        std::make_unique<SwappedAppFolder>(appFolder(), std::map<std::string, std::string>{{ART, art}});
    // The folder is switched before the game opens, because the art is read during opening. The
    // fixture holds the swapped folder, so it outlives this statement.
    files.setFolder(platform::FileSystem::Root::Application, _swapped->path());
    openGame();
    // The gap is reported while the game opens, before the player presses anything.
    EXPECT_TRUE(log.contains(GetParam().line)) << testing::PrintToString(log.lines());
    press(game::PlaceholderGamePanel::PLAY);
    // A full run lasts about 1860 frames, so reaching the result within 400 shows that the game
    // ended itself early and did not wait for the clock.
    ASSERT_TRUE(runToResult(400));
    ASSERT_TRUE(Voriri::challengeResult());
    EXPECT_EQ(Voriri::challengeResult()->score, 0);
    EXPECT_FALSE(Voriri::challengeResult()->passed);
}

// The rows take a part from the scene, the water, the crate and the boat, and one removes a label
// and not a named child. The two boat lines stop after the first part of the path, so they do not
// fix which piece below it is named.
INSTANTIATE_TEST_SUITE_P(
    Parts, TeaPartyBrokenArt,
    testing::Values(BrokenArt{"\"name\": \"track_front\"", "\"name\": \"rail\"",
                              "[TeaPartyChallenge] missing 'scene/boat/track_front'"},
                    BrokenArt{"\"name\": \"front_container\"", "\"name\": \"box\"",
                              "[TeaPartyChallenge] missing 'scene/backdrop/water/front_container'"},
                    BrokenArt{"\"name\": \"shadow\"", "\"name\": \"shade\"",
                              "[TeaPartyChallenge] missing 'crate/shadow'"},
                    BrokenArt{"\"end_hit\"", "\"sunk\"", "[TeaPartyChallenge] missing 'red_coats"},
                    BrokenArt{"\"name\": \"crate_3\"", "\"name\": \"crate_9\"",
                              "[TeaPartyChallenge] missing 'red_coats"}));

} // namespace
