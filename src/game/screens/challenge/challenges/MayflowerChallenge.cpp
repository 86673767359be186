/*
 * Scrolls islands, supply crates, waves and splashes down past a steered ship, faster as the run
 * goes on. Input handlers turn drags and swipes into a direction for the ship; the update then
 * spawns and moves the scenery, ticks the ship and tests it for hits. Near the end of the time
 * limit the spawning stops and a shore comes down; the ship sails onto it and passes, or fails if
 * it dies first. Either outcome shows a banner, and the banner's completion starts the closing
 * steps. Pieces move between pools and active lists instead of being created during play, so an
 * empty pool means nothing is placed.
 */
#include "game/screens/challenge/challenges/MayflowerChallenge.h"

#include "framework/app/App.h"
#include "framework/app/AppSettings.h"
#include "framework/display/Timeline.h"
#include "framework/media/AudioSWF.h"
#include "framework/media/BasicSound.h"
#include "framework/motion/easing/Quad.h"
#include "framework/net/AssetPackage.h"
#include "framework/util/Randomizer.h"
#include "game/audio/AmbientSound.h"
#include "game/audio/SFX.h"
#include "game/audio/SoundFX.h"
#include "game/screens/challenge/ChallengeInfo.h"
#include "game/screens/challenge/ChallengeResult.h"
#include "game/screens/challenge/Voriri.h"
#include "game/screens/challenge/challenges/Challenges.h"
#include "game/screens/challenge/challenges/digger/InputLayer.h"
#include "game/screens/challenge/challenges/digger/InputLayerEvent.h"
#include "game/screens/challenge/challenges/digger/PlayerEvent.h"
#include "game/screens/challenge/challenges/mayflower/MayflowerProgress.h"
#include "game/screens/challenge/challenges/mayflower/MayflowerShip.h"
#include "game/screens/challenge/challenges/mayflower/SeaObstacle.h"
#include "game/screens/challenge/challenges/mayflower/Splash.h"
#include "game/screens/challenge/challenges/mayflower/Wave.h"
#include "game/screens/challenge/challenges/ui/ChallengeResultBanner.h"
#include "game/screens/challenge/challenges/ui/ChallengeScoreboard.h"
#include "game/screens/challenge/challenges/ui/ScreenArea.h"
#include "platform/art/ArtContract.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Sprite.h"
#include "platform/events/MouseEvent.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace game {

using framework::Randomizer;
using platform::DisplayObject;
using platform::MovieClip;
using platform::Point;
using platform::Rectangle;

namespace {

constexpr const char* AMBIENCE = "ambience";
constexpr const char* BEACH = "beach";
constexpr const char* COLLECT = "collect";
constexpr std::array CRASHES = {"crash0", "crash1"};
constexpr const char* SUPER_TURN = "superturn";
constexpr std::array TURNS = {"turn1", "turn2", "turn3"};
constexpr const char* DONE = "done";
constexpr double DEGREES_PER_RADIAN = 57.2957795;
// Screens at least this tall hold the ship higher and the wheel further up.
constexpr double TALL_SCREEN = 768;
constexpr double TALL_SHIP_Y = 0.55;
constexpr double SHORT_SHIP_Y = 0.65;
constexpr double TALL_WHEEL_SHARE = 0.15;
constexpr double SHORT_WHEEL_SHARE = 0.25;
// Share of a piece's width by which it is shifted left of its lane position.
constexpr double LANE_ISLAND_OFFSET = 0.25;

// The falling crew member's colour and flight by the name of the figure lost.
struct CrewLook {
    // Must equal the name of a child of the ship clip; the art contract requires these children
    // and the lost figure is matched by this name.
    const char* name;
    // RGB tint given to both the hat and the shirt of the falling figure.
    std::uint32_t colour;
    // Sign of the sideways flight, 1 or -1. It also decides the mirroring of the figure and which
    // side of it the splash appears on.
    int direction;
};
constexpr std::array CREW_LOOKS = {CrewLook{"crew_a", 0xDC65C1, -1}, CrewLook{"crew_b", 0x46B84A, -1},
                                   CrewLook{"crew_c", 0xDB5059, 1}, CrewLook{"crew_d", 0xFEFEFB, 1},
                                   CrewLook{"crew_e", 0x379798, -1}};

// Cuts at the first underscore, so "rocks_2" gives "rocks". A name without one comes back whole,
// because find then returns npos and substr takes everything.
std::string prefixOf(const std::string& name) {
    return name.substr(0, name.find('_'));
}

// Turning off a container alone would leave its children able to catch presses meant for the input
// layer, so they are turned off as well.
void takeNoInput(DisplayObject& object) {
    object.setMouseEnabled(false);
    if (auto* container = dynamic_cast<platform::DisplayObjectContainer*>(&object))
        container->setMouseChildren(false);
}

// Removes a random piece from the pool and returns it, or null when the pool is empty. The caller
// then has to put the piece into an active list, or it is lost to later draws.
template <class T> std::shared_ptr<T> takeRandom(std::vector<std::shared_ptr<T>>& pool) {
    if (pool.empty())
        return nullptr;
    auto i = static_cast<std::size_t>(Randomizer::getRandom(0, static_cast<double>(pool.size())));
    // Guards the upper end of the draw: with three pieces a draw of 2.7 gives index 2, and a draw
    // of exactly 3 is pulled back to 2.
    i = std::min(i, pool.size() - 1);
    auto piece = pool[i];
    pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(i));
    return piece;
}

// The piece must not be a reference into the list itself, since erasing shifts the elements while
// they are compared. The callers pass pointers held in a local variable or a local list.
template <class T> void dropFrom(std::vector<std::shared_ptr<T>>& list, const std::shared_ptr<T>& piece) {
    std::erase(list, piece);
}

void removeFromParent(DisplayObject& object) {
    if (auto* parent = object.parent())
        parent->removeChild(&object);
}

} // namespace

// Dereferences the lookup directly, so ID has to be registered with Challenges before this is
// called.
ChallengeInfo& MayflowerChallenge::challengeInfo() {
    return *Challenges::getChallengeInfoByID(ID);
}

const platform::ArtContract& MayflowerChallenge::artContract() {
    // Built once, on the first call, and shared afterwards. It names the parts that the code later
    // uses without a null check; the barrel frame count and the splash labels are checked while
    // the art is sorted instead.
    static const platform::ArtContract contract = [] {
        platform::ArtContract c;
        for (const char* path : {"bg", "shore", "shipWheel", "scoreboard_icon", "ship/collider", "fallingGuy",
                                 "fallingGuy/guy/hat/tint", "fallingGuy/guy/shirt/tint"})
            c.clip(path);
        for (const auto& look : CREW_LOOKS)
            c.child(std::string("ship/") + look.name);
        c.labels("ship",
                 {MayflowerShip::FORWARD, MayflowerShip::FORWARD_LOOP, MayflowerShip::LEFT_TURN,
                  MayflowerShip::LEFT_TURN_MID, MayflowerShip::RIGHT_TURN, MayflowerShip::RIGHT_TURN_MID,
                  MayflowerShip::IMPACT_CRASH, MayflowerShip::IMPACT_CRASH_LOOP, MayflowerShip::IMPACT_FINISH,
                  MayflowerShip::IMPACT_FINISH_LOOP});
        c.labels("fallingGuy/guy", {DONE});
        c.labels("fallingGuy/shadow", {DONE});
        for (const char* part : {"bg_shortest", "bg_short", "bg_long", "marker", "goal"})
            c.child(std::string("progressBar/") + part);
        return c;
    }();
    return contract;
}

MayflowerChallenge::MayflowerChallenge() : AbstractChallenge(ID, NAME, RESULT_UNIT) {}

MayflowerChallenge::~MayflowerChallenge() {
    stopListening();
}

void MayflowerChallenge::init() {
    Voriri::setTimeLimit(TIME_LIMIT);
    _difficultyFuse = ROUND_DIFF_TIME_INTERVAL;
    // Takes the start value, the change and a length in frames. The ramp advances once per playing
    // update and not by elapsed time, so this length matches TIME_LIMIT at 60 updates a second.
    _waterRamp.emplace(MIN_WATER_SPEED, MAX_WATER_SPEED - MIN_WATER_SPEED, TIME_LIMIT * 60,
                       &framework::Quad::easeIn);
    // The cast keeps the fraction: 90 over 20 has to give 4.5, where whole-number division would
    // give 4 and bring the crates too early.
    _crateInterval = static_cast<double>(TIME_LIMIT) / SUPPLIES_TO_SPAWN;
    _crateFuse = _crateInterval;
    addArt("challenges/Mayflower");
    assets->addSWF("ui", framework::App::settings().assetPath, "ChallengeUI");
    addLoop(AMBIENCE, "challenges/Mayflower_Ambience");
    addLoop(BEACH, "challenges/Beach_Ambience");
    addSound(COLLECT, "challenges/Mayflower_CollectSupplies.mp3");
    addSound(CRASHES[0], "challenges/Mayflower_Crash1.mp3");
    addSound(CRASHES[1], "challenges/Mayflower_Crash2.mp3");
    addSound(SUPER_TURN, "challenges/Mayflower_SuperTurn.mp3");
    addSound(TURNS[0], "challenges/Mayflower_Turn.mp3");
    addSound(TURNS[1], "challenges/Mayflower_Turn1.mp3");
    addSound(TURNS[2], "challenges/Mayflower_Turn2.mp3");
    // When hasFact() is already true no crate is ever marked as the fact crate in this run.
    _factPlaced = hasFact();
    AbstractChallenge::init();
}

// Build ---------------------------------------------------------------------------------------------

void MayflowerChallenge::build() {
    // Read before the scene is built, because the ship, wheel, lanes, waves and shore are all
    // placed from these two sizes.
    _w = ScreenArea::width();
    _h = ScreenArea::height();
    if (auto lib = acceptArt())
        buildScene(lib);
    _collectSound = sound(COLLECT);
    _superTurnSound = sound(SUPER_TURN);
    useAmbience(AMBIENCE);
    _beach = loop(BEACH);
    AbstractChallenge::build();
    // The first wave comes after the shortest delay; later delays are drawn at random.
    _waveFuse = MIN_WAVE_SPAWN_RATE;
}

// Hands each child of the art root to the pool or member that its name prefix selects. Pooled
// pieces, the ship, the falling figure, the shore and the wheel stay off the display here, since
// their place in the stack is decided later; the rest joins the scene at once in its original
// order.
void MayflowerChallenge::sortArt(const std::shared_ptr<MovieClip>& lib) {
    std::vector<std::shared_ptr<SeaObstacle>> obstacles;
    std::vector<std::shared_ptr<SeaObstacle>> crates;
    std::vector<std::shared_ptr<Splash>> splashes;
    std::vector<std::shared_ptr<Wave>> waves;
    std::shared_ptr<DisplayObject> bgChild;
    // A copy: the children move out of the package's root as they are sorted.
    const auto children = lib->children();
    for (const auto& child : children) {
        takeNoInput(*child);
        auto clip = std::dynamic_pointer_cast<MovieClip>(child);
        const std::string prefix = prefixOf(child->name());
        // Anything that is not a clip joins the scene unchanged.
        const std::string kind = clip ? prefix : std::string();
        removeFromParent(*child);
        if (kind == "rocks" || kind == "island") {
            obstacles.push_back(std::make_shared<SeaObstacle>(clip, SeaObstacle::ISLAND));
        } else if (kind == "barrel") {
            // Crates need a frame beyond FIRST_LOOK_FRAME, so a barrel with too few frames is
            // rejected here by name.
            if (clip->totalFrames() < SeaObstacle::FIRST_LOOK_FRAME + 1)
                rejectArt(child->name() + ":3 frames");
            crates.push_back(std::make_shared<SeaObstacle>(clip, SeaObstacle::SUPPLY));
        } else if (kind == "ship") {
            _ship = std::make_shared<MayflowerShip>(clip);
            _ship->setName(SHIP);
            // Gives the ship a valid speed before its first tick; afterwards the value is
            // refreshed on each world update.
            _ship->waterSpeed = _waterSpeed;
            _ship->addEventListener(MayflowerShip::LOST_CREW_MEMBER, this,
                                    &MayflowerChallenge::onLostCrewMember);
        } else if (kind == "fallingGuy") {
            _fallingGuy = clip;
            clip->stop();
        } else if (kind == "splash") {
            if (!clip->hasLabel(Splash::START) || !clip->hasLabel(Splash::END))
                rejectArt(child->name() + ":labels 'start', 'end'");
            splashes.push_back(std::make_shared<Splash>(clip));
        } else if (kind == "wake") {
            // No wake is drawn.
        } else if (kind == "waves") {
            waves.push_back(std::make_shared<Wave>(clip));
        } else if (kind == "accentTile") {
            _accentTiles.push_back(child);
        } else if (kind == "shore") {
            _shore = clip;
        } else if (kind == "shipWheel") {
            _wheel = clip;
        } else {
            if (kind == "scoreboard") // "scoreboard_icon"
                _scoreboardIcon = clip;
            else if (kind == "progressBar")
                _progress = std::make_unique<MayflowerProgress>(clip);
            else if (kind == "bg")
                _bg = clip;
            _scene->addChild(child);
        }
    }
    for (const auto& o : obstacles)
        _obstaclePool.push_back(o);
    for (const auto& c : crates)
        _cratePool.push_back(c);
    _splashPool = splashes;
    _wavePool = waves;
}

// Assembles the display stack and then measures from it. The order matters: sizes and collider
// bounds are read after the pieces are built and in the scene, and the first island needs the
// space buffer.
void MayflowerChallenge::buildScene(const std::shared_ptr<MovieClip>& lib) {
    _scene = std::make_shared<platform::Sprite>();
    _scene->setName(SCENE);
    addChild(_scene);
    _accentLayer = std::make_shared<platform::Sprite>();
    _waveLayer = std::make_shared<platform::Sprite>();
    _islandLayer = std::make_shared<platform::Sprite>();
    _accentLayer->setName(ACCENT_LAYER);
    _waveLayer->setName(WAVE_LAYER);
    _islandLayer->setName(ISLAND_LAYER);
    for (const auto& layer : {_accentLayer, _waveLayer, _islandLayer})
        takeNoInput(*layer);

    sortArt(lib);
    // Rejected art may leave pieces unset, and the code below uses them without checks.
    if (artBroken())
        return;

    // Bottom to top: the sea, its accents, the waves, the islands, then the rest of the art.
    const int bgIndex = _bg ? _scene->getChildIndex(_bg.get()) : -1;
    const auto above = static_cast<std::size_t>(bgIndex + 1);
    // Each insertion pushes the earlier ones up. With the background at index 0, above is 1: the
    // islands go to 1, the accents take 1 and move the islands to 2, then the waves take 2 and the
    // islands end at 3.
    _scene->addChildAt(_islandLayer, above);
    _scene->addChildAt(_accentLayer, above);
    _scene->addChildAt(_waveLayer, above + 1);

    // Lies over the sea and everything sorted into the scene so far. The scoreboard and the banner
    // are added above it, which is why they are made deaf to input.
    _inputLayer = std::make_shared<InputLayer>();
    _scene->addChild(_inputLayer);
    _inputLayer->build();
    _inputLayer->addEventListener(InputLayerEvent::SWIPE_END, this, &MayflowerChallenge::onSwipe);
    _inputLayer->addEventListener(platform::MouseEvent::MOUSE_DOWN, this, &MayflowerChallenge::onMouseDown);
    _inputLayer->addEventListener(platform::MouseEvent::MOUSE_MOVE, this, &MayflowerChallenge::onMouseMove);
    _inputLayer->addEventListener(platform::MouseEvent::MOUSE_UP, this, &MayflowerChallenge::onMouseUp);

    _scene->addChild(_ship);
    _scene->addChild(_fallingGuy);
    _fallingGuy->setVisible(false);
    _scene->addChild(_wheel);
    _wheel->setX(_w / 2);

    _scoreboard = std::make_shared<ChallengeScoreboard>(uiLib, _scoreboardIcon,
                                                        ChallengeScoreboard::DISPLAY_MODE_DETAIL);
    _scoreboard->addEventListener(platform::Event::RESIZE, this, &MayflowerChallenge::onScoreboardResize);
    _scoreboard->setY(0);
    // The scoreboard holds two numbers: the points are the crew count, and the detail points are
    // the score that is reported at the end.
    _scoreboard->setPointsDirect(START_CREW);
    takeNoInput(*_scoreboard);
    _scene->addChild(_scoreboard);

    _banner = std::make_shared<ChallengeResultBanner>(uiLib);
    _banner->addEventListener(platform::Event::COMPLETE, this, &MayflowerChallenge::onBannerComplete);
    takeNoInput(*_banner);
    _scene->addChild(_banner);

    for (const auto& o : _obstaclePool)
        o->build();
    for (const auto& c : _cratePool)
        c->build();
    for (const auto& s : _splashPool)
        s->build();
    for (const auto& w : _wavePool)
        w->build();
    _ship->build();

    stackAccentTiles();
    _bg->setX(_w / 2 - _bg->width() / 2);
    placeShipAndWheel();
    _ship->addEventListener(PlayerEvent::PLAYER_DIED, this, &MayflowerChallenge::onPlayerDied);

    // Ties the free gap around obstacles to the height of the ship's collider, measured in scene
    // coordinates. It must be set before the first obstacle is placed.
    _spaceBuffer = SPACE_BUFFER_SHARE * _ship->collider()->getBounds(_scene.get()).height;
    // One island is waiting above the screen when the run starts, and the spacing of later islands
    // is measured from it.
    placeObstacle(SeaObstacle::ISLAND);

    for (const char* id : CRASHES)
        _ship->sfxCrashes.push_back(sound(id));
    for (const char* id : TURNS)
        _ship->sfxSteers.push_back(sound(id));
}

// A screen 768 high puts the ship at 0.55 * 768 = 422.4, one 640 high at 0.65 * 640 = 416. The
// wheel's origin goes below the bottom edge by a share of its own height, and drag angles are
// measured around that point.
void MayflowerChallenge::placeShipAndWheel() {
    const bool tall = _h >= TALL_SCREEN;
    _ship->setStartPosition(_w / 2, (tall ? TALL_SHIP_Y : SHORT_SHIP_Y) * _h);
    _wheel->setY(_h + (tall ? TALL_WHEEL_SHARE : SHORT_WHEEL_SHARE) * _wheel->height());
}

// Stacks the tiles upward from the top edge: two tiles 800 high get y 0 and -800, so the second
// scrolls in as the first moves down.
void MayflowerChallenge::stackAccentTiles() {
    double y = 0;
    for (const auto& tile : _accentTiles) {
        tile->setX(0);
        tile->setAlpha(ACCENT_ALPHA);
        tile->setY(-y);
        y += tile->height();
        _accentLayer->addChild(tile);
    }
}

// Run -----------------------------------------------------------------------------------------------

void MayflowerChallenge::open() {
    if (_beach)
        _beach->play();
    AbstractChallenge::open();
}

void MayflowerChallenge::startChallenge() {
    AbstractChallenge::startChallenge();
    // The check keeps a later call from moving a run that is already passing or failing back to
    // Playing.
    if (_phase == Phase::Opening)
        _phase = Phase::Playing;
}

void MayflowerChallenge::setPaused(bool paused) {
    AbstractChallenge::setPaused(paused);
    // No release reaches a paused game: a steering drag under way ends here, and after the pause the
    // ship hears only a new press.
    if (paused && _dragging) {
        _dragging = false;
        // A wheel still spinning after a swipe keeps its hold on the ship and lets go when the
        // spin runs out.
        if (_ship && _spinSpeed <= 0)
            _ship->setInputDirection({0, 0});
    }
}

// Runs play, ending and world in that order, so a speed or spawn decided in this tick already
// applies to this tick's movement. The world keeps moving while the run passes or fails, and stops
// once it is closing.
void MayflowerChallenge::update(double dt) {
    if (!_scene || _phase == Phase::Opening || _phase == Phase::Closing)
        return;
    if (_phase == Phase::Playing)
        updatePlaying(dt);
    if (_phase == Phase::Passing) {
        _progress->setValue(1);
        _endOfWinFuse -= dt;
        // The flag makes the banner start once, since the fuse stays at or below zero on the
        // following ticks.
        if (_endOfWinFuse <= 0 && !_bannerShown) {
            _bannerShown = true;
            _banner->runBanner(ChallengeResultBanner::FINISH);
        }
    }
    if (_gameEnding) {
        updateEnd(dt);
        // Closing may hand the run over and dispose this game.
        if (disposed() || _phase == Phase::Closing)
            return;
    }
    updateWorld(dt);
}

void MayflowerChallenge::updatePlaying(double dt) {
    _inputLayer->update(dt);
    spinWheel(dt);

    _waveFuse -= dt;
    // The fuse is redrawn even if no wave was free, so an empty pool delays the next try instead
    // of causing one per tick.
    if (_waveFuse < 0) {
        placeWave();
        _waveFuse = Randomizer::getRandom(MIN_WAVE_SPAWN_RATE, MAX_WAVE_SPAWN_RATE);
    }
    // The elapsed-time test keeps the shore away until the clock has really run. Placing the shore
    // sets _shoreApproaching, so this happens once.
    if (Voriri::timeRemaining <= 1 && Voriri::timeElapsed > 0 && !_shoreApproaching)
        placeShore();

    _difficultyFuse -= dt;
    if (_difficultyFuse <= 0) {
        _difficultyFuse = ROUND_DIFF_TIME_INTERVAL;
        _difficulty += ROUND_DIFF_INC;
        // A straight line between the two bounds: at difficulty 0 the chance is the minimum, at
        // 0.5 it is halfway, at 1 it is the maximum. It is a percentage, compared with a draw from
        // 0 to 100.
        _extraIslandChance = static_cast<int>(EXTRA_ISLAND_PROB_MIN +
                                              _difficulty * (EXTRA_ISLAND_PROB_MAX - EXTRA_ISLAND_PROB_MIN));
    }
    _waterSpeed = static_cast<int>(_waterRamp->nextFrame());

    if (Voriri::timeLimit() > 0) {
        const double progress = Voriri::timeElapsed / Voriri::timeLimit();
        _progress->setValue(progress);
        // The beach grows louder in step with the progress, from silence at the start to full
        // volume at the time limit. The clamp holds it there if the clock runs past the limit.
        if (_beach)
            _beach->sound()->setVolume(std::clamp(progress, 0.0, 1.0));
    }

    _crateFuse -= dt;
    if (_crateFuse < 0) {
        // Reset before the placing is tried, so a crate that cannot be placed is skipped and the
        // next try waits a full interval.
        _crateFuse = _crateInterval;
        if (SeaObstacle* crate = placeObstacle(SeaObstacle::SUPPLY)) {
            const bool fact = !_factPlaced && Randomizer::getRandom(0, 100) < FACT_CHANCE;
            // Set at placement, not at pickup: a fact crate that drifts past uncollected is not
            // offered again in this run.
            _factPlaced = _factPlaced || fact;
            // Written for ordinary crates too, because a recycled crate could still carry the mark
            // from an earlier use.
            crate->setIsFact(fact);
        }
    }
}

// Lets the wheel coast after a swipe. While it turns it steers the ship in proportion to the
// remaining speed, so half of MAX_WHEEL_SPEED gives an input of 0.5 in the spin's direction.
void MayflowerChallenge::spinWheel(double dt) {
    if (_spinSpeed <= 0)
        return;
    _wheel->setRotation(_wheel->rotation() + _spinSpeed * _spinDirection * dt);
    // The spin ends at 0 exactly, whatever the frame time, and lets go of the helm.
    _spinSpeed = std::max(0, static_cast<int>(_spinSpeed + WHEEL_FRICTION * dt));
    if (_spinSpeed == 0)
        _ship->setInputDirection({0, 0});
    else
        _ship->setInputDirection({static_cast<double>(_spinSpeed) / MAX_WHEEL_SPEED * _spinDirection, 0});
}

// The order lets the shore lock and the ship react in one tick. The ship gets the current water
// speed before its own tick, and collisions are tested at the positions it and the scenery have
// after moving.
void MayflowerChallenge::updateWorld(double dt) {
    updateIslands(dt);
    updateWater(dt);
    _ship->waterSpeed = _waterSpeed;
    _ship->tick(dt);
    handleShore(dt);
    if (_ship->shipMoving && _ship->alive())
        testCollisions();
    // A hit can end the run through the ship's events, so the object is checked before more of it
    // is used.
    if (disposed())
        return;
    updateFallingGuy(dt);
}

// Works once the shore has stopped at the top. The ship moves up until its y passes the shore's
// lower edge; from then on the landing curve alone sets its y, and its completion also ends
// collision testing.
void MayflowerChallenge::handleShore(double dt) {
    if (!_shoreLocked || !_ship->alive())
        return;
    if (_ship->y() < _shore->y() + _shore->height()) {
        if (!_landing)
            beginLanding();
        _ship->setY(_landing->nextFrame());
        if (_landing->complete())
            _ship->shipMoving = false;
    } else {
        // The sea has stopped: the ship sails on to the shore.
        _ship->setY(_ship->y() - _waterSpeed * dt);
    }
}

// Called once, when the landing curve does not exist yet. It switches the phase and judges the
// goals at this moment, before the crew is paid out on the scoreboard.
void MayflowerChallenge::beginLanding() {
    const double stop = _shore->y() + SHORE_STOP * _shore->height();
    _landing.emplace(_ship->y(), stop - _ship->y(), LANDING_FRAMES, &framework::Quad::easeOut);
    _phase = Phase::Passing;
    pass();
    const int crew = _ship->livesLeft();
    // Includes the pay still to come. With 2000 points, three crew and a value of 100 per member,
    // the goals are judged at 2300, the total that the payout later reaches.
    const int finalScore = _scoreboard->points_detail() + CREW_POINT_VALUE * crew;
    if (crew >= GOAL_TARGET_1)
        award(GOAL_1);
    if (finalScore >= GOAL_TARGET_3)
        award(GOAL_3);
    if (finalScore >= GOAL_TARGET_4)
        award(GOAL_4);
    _ship->landShip();
}

// Tests cheaply first: an obstacle whose bounds miss the ship's collider is skipped, and the exact
// probe points are fetched once, when the first bounds overlap. At most one touch is handled per
// tick.
void MayflowerChallenge::testCollisions() {
    const Rectangle shipRect = _ship->collider()->getBounds(_scene.get());
    // A copy: collecting a crate recycles it out of the list.
    const auto active = _activeObstacles;
    std::vector<Point> probes;
    for (const auto& obstacle : active) {
        if (!obstacle->getBounds(_scene.get()).intersects(shipRect))
            continue;
        if (probes.empty())
            probes = _ship->getColliderPoints(_scene.get());
        const bool touched = std::any_of(probes.begin(), probes.end(), [&](const Point& p) {
            return obstacle->collidesAtPoint(p, _scene.get());
        });
        if (!touched)
            continue;
        if (obstacle->isSupply()) {
            collect(*obstacle);
            return;
        }
        _ship->takeDamage();
        return;
    }
}

void MayflowerChallenge::collect(SeaObstacle& crate) {
    // A crate touched while the ship recovers from a hit drifts on.
    if (_ship->takingDamage())
        return;
    int value = SUPPLY_POINT_VALUE;
    if (crate.isFact()) {
        findFact();
        value = FACTOID_POINT_VALUE;
    }
    // Holds the crate through its own shared pointer, since recycling takes it out of the active
    // list and needs an owner to put into the pool.
    auto self = std::static_pointer_cast<SeaObstacle>(crate.self());
    recycleObstacle(self);
    _scoreboard->boostScoreDetail(value, shipStagePoint());
    _collectSound->play();
    if (auto shared = framework::App::sfx().getSFX(SFX::COLLECT))
        shared->play();
}

// The scoreboard is given stage coordinates, so the ship's origin is converted before use.
Point MayflowerChallenge::shipStagePoint() const {
    return _ship->localToGlobal({0, 0});
}

// Starts the fall of the figure the ship has just lost, from the centre of its bounds. One clip
// serves all crew members, so it is moved, tinted and rewound for each loss.
void MayflowerChallenge::onLostCrewMember(platform::Event&) {
    const auto& lost = _ship->lostCrewMember;
    if (!lost)
        return;
    const Rectangle bounds = lost->getBounds(_scene.get());
    _fallStart = {bounds.x + bounds.width / 2, bounds.y + bounds.height / 2};
    _fallingGuy->setX(_fallStart.x);
    // Starts two units above the starting height, because the fall counts as finished as soon as
    // the figure is not above that height. Without this it would end on its first tick.
    _fallingGuy->setY(_fallStart.y - 2);
    _fallingGuy->setVisible(true);
    _falling = true;
    // The timelines are created at the first loss and reused afterwards.
    if (!_guyTimeline) {
        _guyTimeline = std::make_shared<framework::Timeline>(_fallingGuy->findAs<MovieClip>("guy"));
        _shadowTimeline = std::make_shared<framework::Timeline>(_fallingGuy->findAs<MovieClip>("shadow"));
    }
    _guyTimeline->gotoAndStop(1);
    _shadowTimeline->gotoAndStop(1);
    for (const auto& look : CREW_LOOKS)
        if (lost->name() == look.name) {
            _fallColour = look.colour;
            _fallDirection = look.direction;
        }
    for (const char* part : {"guy/hat/tint", "guy/shirt/tint"})
        if (auto tint = _fallingGuy->findAs<MovieClip>(part))
            tint->setColorTransform(platform::ColorTransform::tint(_fallColour));
    // Mirrors the figure to fit its flight: direction 1 gives a scale of -1, direction -1 gives 1.
    _fallingGuy->setScaleX(-_fallDirection);
    _guyTimeline->play(DONE);
    _shadowTimeline->play(DONE);
    _fallVelocity = {LOST_SPEED, LOST_UP_SPEED};
}

void MayflowerChallenge::updateFallingGuy(double dt) {
    if (!_falling)
        return;
    // While the figure is above its start, the vertical speed changes by LOST_DOWN_SPEED over time
    // and so bends the path into an arc. Back at the starting height it turns into a splash.
    if (_fallingGuy->y() < _fallStart.y) {
        _fallVelocity.y += LOST_DOWN_SPEED * dt;
        _fallingGuy->setX(_fallingGuy->x() + LOST_SPEED * dt * _fallDirection);
        _fallingGuy->setY(_fallingGuy->y() + _fallVelocity.y * dt);
        return;
    }
    _fallingGuy->setVisible(false);
    _falling = false;
    const Point splash{_fallingGuy->x() + _fallingGuy->width() / 2 * _fallDirection,
                       _fallingGuy->y() + _fallingGuy->height() / 2};
    placeSplashAtPoint(splash);
    // The crew count drops here, at the splash, and not when the ship was hit. The figure shown
    // can therefore lag behind livesLeft during a fall.
    _scoreboard->boostScore(-1, _scene->localToGlobal(splash));
}

void MayflowerChallenge::onPlayerDied(platform::Event&) {
    // Set before the banner runs, because its completion reads the phase to choose the waiting
    // time.
    _phase = Phase::Failing;
    fail();
    _banner->runBanner(ChallengeResultBanner::DEFEAT);
}

void MayflowerChallenge::onBannerComplete(platform::Event&) {
    _gameEnding = true;
    _gameEndFuse = _phase == Phase::Failing ? FAIL_END_TIME : PASS_END_TIME;
}

// Steps through the ending across many ticks: wait, fade the banner, pay the crew one by one, wait
// again, close. A failed run closes right after the first wait.
void MayflowerChallenge::updateEnd(double dt) {
    if (_gameEndFuse >= 0)
        _gameEndFuse -= dt;
    if (_gameEndFuse >= 0)
        return;
    if (_phase == Phase::Failing)
        return closeGame(false);
    if (!_bannerHiding) {
        _bannerHiding = true;
        // The payout waits for the fade's callback. The callback captures this object, so the
        // tweener has to be stopped on disposal.
        _tweener.to(_banner, framework::Tweener::Property::Alpha, 0, BANNER_FADE_SECONDS,
                    &framework::Quad::easeIn, [this] { _crewPaying = true; });
    }
    if (!_crewPaying)
        return;
    // Once nobody is left to pay, this timer is no longer refilled and stays below zero, so the
    // closing delay runs down on every tick.
    _crewPayTimer -= dt;
    if (_crewPayTimer >= 0)
        return;
    if (_ship->livesLeft() > 0)
        payCrewMember();
    else if (_closeDelay > 0)
        _closeDelay -= dt;
    else
        closeGame(true);
}

void MayflowerChallenge::payCrewMember() {
    // Removed first, so that livesLeft is already the lower number when it goes to the scoreboard.
    _ship->removeCrewMember();
    _scoreboard->setPointsDirect(_ship->livesLeft());
    _scoreboard->boostScoreDetail(CREW_POINT_VALUE, shipStagePoint());
    _crewPayTimer = CREW_PAY_INTERVAL;
}

void MayflowerChallenge::closeGame(bool passed) {
    // The result is stored before closing, with the detail points as the score.
    Voriri::setChallengeResult(ChallengeResult(_scoreboard->points_detail(), RESULT_UNIT, passed));
    _phase = Phase::Closing;
    // Last: closing may hand the run over and dispose this game.
    close();
}

void MayflowerChallenge::onScoreboardResize(platform::Event&) {
    layoutHud();
}

// Picks the longest bar that does not reach the scoreboard, then centres it in the space to the
// left. With the scoreboard at x 800 and a bar 300 wide it lands at 400 - 150 = 250.
void MayflowerChallenge::layoutHud() {
    if (!_progress || !_scoreboard)
        return;
    const auto& view = _progress->view();
    // A lambda and not a stored value, because changing the display type changes the width, which
    // has to be measured again.
    const auto beyond = [&] { return view->x() + view->width() > _scoreboard->x(); };
    if (beyond()) {
        _progress->setDisplayType(MayflowerProgress::DISPLAY_SHORT);
        if (beyond())
            _progress->setDisplayType(MayflowerProgress::DISPLAY_SHORTEST);
    } else {
        _progress->setDisplayType(MayflowerProgress::DISPLAY_LONG);
    }
    view->setX(_scoreboard->x() / 2 - _progress->barWidth() / 2);
}

// Input ---------------------------------------------------------------------------------------------

Point MayflowerChallenge::scenePoint(const platform::MouseEvent& event) const {
    return _scene->globalToLocal({event.stageX, event.stageY});
}

void MayflowerChallenge::onMouseDown(platform::MouseEvent& event) {
    if (paused() || !_ship->alive() || _phase != Phase::Playing)
        return;
    _dragging = true;
    _pressX = scenePoint(event).x;
    // Taking hold of the wheel stops a spin left by an earlier swipe. The ship's direction changes
    // with the next move or release.
    _spinSpeed = 0;
    _spinDirection = 0;
}

void MayflowerChallenge::onMouseMove(platform::MouseEvent& event) {
    if (!_dragging || paused())
        return;
    const Point finger = scenePoint(event);
    const double angle = std::atan2(finger.y - _wheel->y(), finger.x - _wheel->x()) * DEGREES_PER_RADIAN;
    // Adding 90 makes the angle count from straight up: a finger right above the wheel gives -90
    // and so rotation 0, one directly to the right gives 0 and so 90.
    _wheel->setRotation(90 + angle);
    // Steering depends on the sideways distance from the press, not on the wheel's angle. A drag
    // of STEERING_DRAG gives 1, and longer drags give more, since nothing is clamped here.
    _ship->setInputDirection({(finger.x - _pressX) / STEERING_DRAG, 0});
}

void MayflowerChallenge::onMouseUp(platform::MouseEvent&) {
    if (!_dragging)
        return;
    _dragging = false;
    // A swipe may arrive before or after this release. If the wheel is already spinning the
    // direction is left alone; otherwise it is zeroed, and the spin sets it again on the next
    // update.
    if (_spinSpeed <= 0)
        _ship->setInputDirection({0, 0});
}

void MayflowerChallenge::onSwipe(InputLayerEvent& event) {
    if (paused())
        return;
    _spinDirection = static_cast<int>(event.swipeDirection().x);
    // A swipe starts at full speed whatever its length; friction then takes it down.
    _spinSpeed = MAX_WHEEL_SPEED;
    _ship->boost();
    _superTurnSound->play();
}

// The sea -------------------------------------------------------------------------------------------

std::shared_ptr<SeaObstacle> MayflowerChallenge::getObstacle(const std::string& type) {
    if (type == SeaObstacle::SUPPLY) {
        if (_cratePool.empty())
            return nullptr;
        // Crates leave at the front and return at the back, so they take turns in a fixed order,
        // while islands are drawn at random.
        auto crate = _cratePool.front();
        _cratePool.erase(_cratePool.begin());
        return crate;
    }
    return takeRandom(_obstaclePool);
}

// Moves a piece from the active list back to the pool for its type and takes it off the display.
// It must not be called while looping over the active list.
void MayflowerChallenge::recycleObstacle(const std::shared_ptr<SeaObstacle>& obstacle) {
    dropFrom(_activeObstacles, obstacle);
    (obstacle->isSupply() ? _cratePool : _obstaclePool).push_back(obstacle);
    removeFromParent(*obstacle);
}

// Lane 0 is the left edge, the next starts at an eighth of the width, and the rest follow a
// quarter apart: a width of 1024 gives 0, 128, 384, 640 and so on for LANES entries.
void MayflowerChallenge::buildLanes() {
    _lanes = {0};
    double lane = std::floor(_w / 8);
    for (int i = 1; i < LANES; ++i) {
        _lanes.push_back(static_cast<int>(lane));
        lane = std::floor(lane + _w / 4);
    }
}

int MayflowerChallenge::drawLane() {
    // Drawn among the lanes other than the last one, so the draw always ends.
    std::vector<int> eligible;
    for (int i = 0; i < LANES; ++i)
        if (i != _lastLane)
            eligible.push_back(i);
    auto pick = static_cast<std::size_t>(Randomizer::getRandom(0, static_cast<double>(eligible.size())));
    int lane = eligible[std::min(pick, eligible.size() - 1)];
    if (lane != CENTER_LANE) {
        // Too many draws in a row away from the centre force a centre lane. That forced centre is
        // remembered as the last lane, so the next draw leaves it out; a centre drawn by chance
        // does not change the last lane.
        if (++_nonCenterCount > MAX_NON_CENTER) {
            lane = CENTER_LANE;
            _nonCenterCount = 0;
        }
        _lastLane = lane;
    } else {
        _nonCenterCount = 0;
    }
    return lane;
}

// Puts a pooled piece above the screen in a drawn lane and pushes it clear of the active ones.
// Returns null when the shore is coming or no piece is free; otherwise the pointer stays owned by
// the active list.
SeaObstacle* MayflowerChallenge::placeObstacle(const std::string& type) {
    if (_shoreApproaching)
        return nullptr;
    auto piece = getObstacle(type);
    if (!piece)
        return nullptr;
    _activeObstacles.push_back(piece);
    if (_lanes.empty())
        buildLanes();
    int lane = drawLane();
    const bool crate = piece->isSupply();
    if (crate)
        lane = std::clamp(lane, 1, LANES - 2);
    const double width = piece->width();
    const double height = piece->height();
    // With a lane at 384 and a piece 200 wide, x is 384 - 50 = 334.
    double x = _lanes[static_cast<std::size_t>(lane)] - LANE_ISLAND_OFFSET * width;
    double y = -height - _spaceBuffer;
    for (const auto& other : _activeObstacles) {
        if (other == piece)
            continue;
        const Rectangle bounds = other->getBounds(_scene.get());
        // Pushes left or up along the larger side of the overlap until the two are apart. For a
        // piece at x 100, 200 wide, an obstacle from x 250 and an overlap 50 wide and 20 high, a
        // buffer of 30 moves x to 20; the right edge is then 220, 30 short of the obstacle.
        for (int pushes = 0;; ++pushes) {
            const Rectangle overlap = Rectangle{x, y, width, height}.intersection(bounds);
            if (overlap.isEmpty())
                break;
            // Bounds the loop: wrapping a crate to the other side can bring the overlap back, so
            // the pushes might otherwise never end.
            if (pushes == MAX_PUSHES) {
                log("no room to place '" + piece->clip()->name() + "' clear of the others");
                break;
            }
            if (overlap.width > overlap.height)
                x -= overlap.width + _spaceBuffer;
            else
                y -= overlap.height + _spaceBuffer;
            // A crate pushed past the left edge comes back at the right edge, where it can still
            // be reached.
            if (crate && x < 0)
                x = _w - width;
        }
    }
    piece->setX(x);
    piece->setY(y);
    _islandLayer->addChildAt(piece, 0);
    // A plain pointer for spacing the next island. It stays valid after recycling, because the
    // piece then lives on in the pool. Crates do not count towards the spacing.
    if (!crate)
        _lastIsland = piece.get();
    return piece.get();
}

void MayflowerChallenge::updateIslands(double dt) {
    if (_shoreLocked)
        return;
    // Islands, shore and accents share one whole-unit step, so they keep their distances from each
    // other: speed 250 over a sixtieth of a second is 4.17 and moves them by 4.
    const int step = static_cast<int>(_waterSpeed * dt);
    if (_shoreApproaching) {
        if (_shore->y() >= 0) {
            // Snaps back the overshoot of the last step. From this tick on islands and accents
            // stand still.
            _shore->setY(0);
            _shoreLocked = true;
            return;
        }
        _shore->setY(_shore->y() + step);
    }
    // Collected first and recycled after the loop, since recycling changes the list being walked.
    std::vector<std::shared_ptr<SeaObstacle>> gone;
    for (const auto& obstacle : _activeObstacles) {
        obstacle->setY(obstacle->y() + step);
        obstacle->update(dt);
        // A crate is kept for one more of its own heights than an island before it counts as gone.
        const double edge = obstacle->isSupply() ? obstacle->y() - obstacle->height() : obstacle->y();
        if (edge > _h)
            gone.push_back(obstacle);
    }
    for (const auto& obstacle : gone)
        recycleObstacle(obstacle);

    // No island placed yet counts as ready for the next one.
    if (_spawning && (!_lastIsland || _lastIsland->y() - _spawnBuffer > 0)) {
        placeObstacle(SeaObstacle::ISLAND);
        // An extra island also becomes the last island, so the next gap is measured from it.
        if (Randomizer::getRandom(0, 100) < _extraIslandChance)
            placeObstacle(SeaObstacle::ISLAND);
        _spawnBuffer = Randomizer::getRandom(MIN_ISLAND_SPAWN_BUFFER, MAX_ISLAND_SPAWN_BUFFER);
    }

    std::shared_ptr<DisplayObject> below;
    double top = 0;
    for (const auto& tile : _accentTiles) {
        tile->setY(tile->y() + step);
        if (tile->y() > _h)
            below = tile;
        top = std::min(top, tile->y());
    }
    // When a tile has left the screen the whole stack is laid out again in list order, starting
    // one tile above the highest. Two tiles 800 high at 770 and -30, on a screen 768 high, go to
    // -830 and -30.
    if (below) {
        double y = std::trunc(top - below->height());
        for (const auto& tile : _accentTiles) {
            tile->setY(y);
            y = std::trunc(y + tile->height());
        }
    }
}

// Each active wave pushes the new one at most once, left or up, and no extra gap is added. Waves
// are scenery, so the spacing is looser than for obstacles.
void MayflowerChallenge::placeWave() {
    if (_shoreApproaching)
        return;
    auto wave = takeRandom(_wavePool);
    if (!wave)
        return;
    const double width = wave->width();
    const double height = wave->height();
    // Allows up to half of the wave to stick out past the right edge.
    double x = Randomizer::getRandom(0, _w - width / 2);
    double y = -height;
    for (const auto& other : _activeWaves) {
        const Rectangle overlap = Rectangle{x, y, width, height}.intersection(other->getBounds(_scene.get()));
        if (overlap.isEmpty())
            continue;
        if (overlap.width > overlap.height)
            x -= overlap.width;
        else
            y -= overlap.height;
    }
    _activeWaves.push_back(wave);
    wave->setX(x);
    wave->setY(y);
    wave->reset();
    _waveLayer->addChild(wave);
}

void MayflowerChallenge::recycleWave(const std::shared_ptr<Wave>& wave) {
    dropFrom(_activeWaves, wave);
    _wavePool.push_back(wave);
    removeFromParent(*wave);
}

// Waves and splashes move by the unrounded distance, and waves also drift sideways. Unlike the
// islands they go on moving after the shore has locked.
void MayflowerChallenge::updateWater(double dt) {
    std::vector<std::shared_ptr<Wave>> wavesGone;
    for (const auto& wave : _activeWaves) {
        wave->setY(wave->y() + _waterSpeed * dt);
        wave->setX(wave->x() + WAVE_MOTION_X * dt);
        wave->tick(dt);
        if (wave->y() > _h)
            wavesGone.push_back(wave);
    }
    for (const auto& wave : wavesGone)
        recycleWave(wave);
    std::vector<std::shared_ptr<Splash>> splashesGone;
    for (const auto& splash : _activeSplashes) {
        splash->setY(splash->y() + _waterSpeed * dt);
        splash->tick(dt);
        if (splash->y() > _h)
            splashesGone.push_back(splash);
    }
    for (const auto& splash : splashesGone)
        recycleSplash(splash);
}

void MayflowerChallenge::recycleSplash(const std::shared_ptr<Splash>& splash) {
    dropFrom(_activeSplashes, splash);
    _splashPool.push_back(splash);
    removeFromParent(*splash);
}

// Does nothing when all splashes are in use. The splash goes to the bottom of the island layer and
// drifts down with the water until it leaves the screen.
void MayflowerChallenge::placeSplashAtPoint(const Point& point) {
    auto splash = takeRandom(_splashPool);
    if (!splash)
        return;
    splash->reset();
    _activeSplashes.push_back(splash);
    _islandLayer->addChildAt(splash, 0);
    splash->setX(point.x);
    splash->setY(point.y);
    splash->runSplash();
}

// Stops the spawning and puts the shore above the screen, raised so that it does not cover
// obstacles still on their way down.
void MayflowerChallenge::placeShore() {
    _islandLayer->addChild(_shore);
    _shore->setX(_w / 2 - _shore->width() / 2);
    _shore->setY(-SHORE_START_SHARE * _shore->height());
    _spawning = false;
    _shoreApproaching = true;
    // Every overlap is measured against the first place, so the pushes add up.
    const Rectangle first = _shore->getBounds(_scene.get());
    for (const auto& obstacle : _activeObstacles) {
        const Rectangle overlap = first.intersection(obstacle->getBounds(_scene.get()));
        // Raised by twice the height of each overlap: overlaps of 30 and 50 lift the shore by 60 +
        // 100 = 160.
        if (overlap.height > 0)
            _shore->setY(_shore->y() - 2 * overlap.height);
    }
}

// Disposal ------------------------------------------------------------------------------------------

void MayflowerChallenge::stopListening() {
    if (_inputLayer) {
        _inputLayer->removeEventListenersOf(this);
        _inputLayer->dispose();
    }
    for (platform::EventDispatcher* d : {static_cast<platform::EventDispatcher*>(_ship.get()),
                                         static_cast<platform::EventDispatcher*>(_scoreboard.get()),
                                         static_cast<platform::EventDispatcher*>(_banner.get())})
        if (d)
            d->removeEventListenersOf(this);
}

void MayflowerChallenge::dispose() {
    if (disposed())
        return;
    stopListening();
    // Drops a running banner fade, whose callback would otherwise write to this object later.
    _tweener.stopAll();
    for (const auto& timeline : {_guyTimeline, _shadowTimeline})
        if (timeline)
            timeline->gotoAndStop(1);
    if (_beach)
        _beach->stop();
    if (_ship)
        _ship->dispose();
    _dragging = false;
    _falling = false;
    // Cleared because it does not own the island it points to.
    _lastIsland = nullptr;
    removeChildren();
    AbstractChallenge::dispose();
}

} // namespace game
