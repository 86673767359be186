#pragma once

#include "framework/motion/BasicTween.h"
#include "framework/motion/Tweener.h"
#include "game/screens/challenge/AbstractChallenge.h"
#include "game/screens/challenge/ChallengeID.h"
#include "platform/display/Point.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {
class DisplayObject;
class MouseEvent;
class MovieClip;
class Sprite;
} // namespace platform
namespace framework {
class BasicSound;
class Timeline;
} // namespace framework

namespace game {

class AmbientSound;
class ChallengeInfo;
class ChallengeResultBanner;
class ChallengeScoreboard;
class InputLayer;
class InputLayerEvent;
class MayflowerProgress;
class MayflowerShip;
class SeaObstacle;
class Splash;
class Wave;

// The ship-steering game of the colonies (and the only game of the final era). The sea scrolls down
// under a ship that holds its row; dragging turns the wheel and steers, a swipe spins it into a fast
// turn. Islands and rocks come down in five lanes, more of them and faster as the voyage goes on;
// crates give points, one of them perhaps the fact crate. Each island hit throws one of five crew
// overboard and the fifth loss sinks the ship. After 90 s the shore comes in and the ship lands; each
// crew member still aboard is then paid out at 200 points.
class MayflowerChallenge final : public AbstractChallenge {
public:
    // A run: Opening (built, under the goals panel) → Playing (the host starts it) → Passing (the
    // landing began: goals tested) or Failing (the fifth crew member lost) → Closing (the result
    // stands; nothing moves). A ship that sinks while it lands goes from Passing to Failing.
    enum class Phase { Opening, Playing, Passing, Failing, Closing };

    static constexpr const char* ID = ChallengeID::MAYFLOWER;
    static constexpr const char* NAME = "MayflowerChallenge";
    static constexpr const char* RESULT_UNIT = "POINTS";
    // The names of the scene's parts (the ship's sprite holds the art's "ship" clip; each piece of
    // the island layer is named after its art).
    static constexpr const char* SCENE = "scene";
    static constexpr const char* ACCENT_LAYER = "accentLayer";
    static constexpr const char* WAVE_LAYER = "waveLayer";
    static constexpr const char* ISLAND_LAYER = "islandLayer";
    static constexpr const char* SHIP = "ship";

    static constexpr const char* GOAL_1 = "mayflower_goal1";
    static constexpr const char* GOAL_3 = "mayflower_goal3";
    static constexpr const char* GOAL_4 = "mayflower_goal4";
    static constexpr int GOAL_TARGET_1 = 3;
    static constexpr int GOAL_TARGET_3 = 1000;
    static constexpr int GOAL_TARGET_4 = 1300;

    static constexpr int TIME_LIMIT = 90;
    static constexpr int SUPPLIES_TO_SPAWN = 20;
    static constexpr int SUPPLY_POINT_VALUE = 50;
    static constexpr int FACTOID_POINT_VALUE = 250;
    static constexpr int CREW_POINT_VALUE = 200;
    static constexpr int START_CREW = 5;
    static constexpr int MIN_WATER_SPEED = 150;
    static constexpr int MAX_WATER_SPEED = 450;
    static constexpr double ROUND_DIFF_TIME_INTERVAL = 10;
    static constexpr double ROUND_DIFF_INC = 0.1;
    static constexpr int EXTRA_ISLAND_PROB_MIN = 30;
    static constexpr int EXTRA_ISLAND_PROB_MAX = 80;
    static constexpr double MIN_ISLAND_SPAWN_BUFFER = 25;
    static constexpr double MAX_ISLAND_SPAWN_BUFFER = 100;
    static constexpr int MAX_NON_CENTER = 3;
    static constexpr double MIN_WAVE_SPAWN_RATE = 4;
    static constexpr double MAX_WAVE_SPAWN_RATE = 2;
    static constexpr double WAVE_MOTION_X = -25;
    static constexpr double SHORE_STOP = 0.47;
    static constexpr double LOST_SPEED = 350;
    static constexpr double LOST_UP_SPEED = -100;
    static constexpr double LOST_DOWN_SPEED = 550;
    static constexpr int MAX_WHEEL_SPEED = 500;
    static constexpr double WHEEL_FRICTION = -250;
    // Pixels of drag for full steering input.
    static constexpr double STEERING_DRAG = 256;
    static constexpr double FACT_CHANCE = 10;
    static constexpr double END_OF_WIN_TIME = 3;
    static constexpr double PASS_END_TIME = 1;
    static constexpr double FAIL_END_TIME = 4;
    static constexpr double CLOSE_DELAY = 1;
    static constexpr double CREW_PAY_INTERVAL = 1;
    static constexpr double BANNER_FADE_SECONDS = 1;
    static constexpr int LANES = 5;
    static constexpr int CENTER_LANE = 2;
    static constexpr double ACCENT_ALPHA = 0.05;
    static constexpr double SPACE_BUFFER_SHARE = 0.95;
    static constexpr int LANDING_FRAMES = 150;
    static constexpr double SHORE_START_SHARE = 1.75;
    // A push that would repeat past this many times leaves the piece where it stands.
    static constexpr int MAX_PUSHES = 100;

    static ChallengeInfo& challengeInfo();
    static const platform::ArtContract& artContract();
    const platform::ArtContract& contract() const override { return artContract(); }

    MayflowerChallenge();
    ~MayflowerChallenge() override;

    void init() override;
    void open() override;
    void startChallenge() override;
    void setPaused(bool paused) override;
    void dispose() override;

protected:
    void build() override;
    void update(double deltaTime) override;

private:
    void buildScene(const std::shared_ptr<platform::MovieClip>& lib);
    void sortArt(const std::shared_ptr<platform::MovieClip>& lib);
    void placeShipAndWheel();

    // Play.
    void updatePlaying(double dt);
    void updateWorld(double dt);
    void spinWheel(double dt);
    void handleShore(double dt);
    void testCollisions();
    void collect(SeaObstacle& crate);
    void updateFallingGuy(double dt);
    void updateEnd(double dt);
    void beginLanding();
    void closeGame(bool passed);
    void payCrewMember();
    void layoutHud();

    // Input.
    void onMouseDown(platform::MouseEvent& event);
    void onMouseMove(platform::MouseEvent& event);
    void onMouseUp(platform::MouseEvent& event);
    void onSwipe(InputLayerEvent& event);
    void onLostCrewMember(platform::Event& event);
    void onPlayerDied(platform::Event& event);
    void onBannerComplete(platform::Event& event);
    void onScoreboardResize(platform::Event& event);
    platform::Point scenePoint(const platform::MouseEvent& event) const;
    platform::Point shipStagePoint() const;
    void stopListening();

    // The sea.
    SeaObstacle* placeObstacle(const std::string& type);
    std::shared_ptr<SeaObstacle> getObstacle(const std::string& type);
    void recycleObstacle(const std::shared_ptr<SeaObstacle>& obstacle);
    void updateIslands(double dt);
    void buildLanes();
    int drawLane();
    void placeWave();
    void recycleWave(const std::shared_ptr<Wave>& wave);
    void updateWater(double dt);
    void recycleSplash(const std::shared_ptr<Splash>& splash);
    void placeSplashAtPoint(const platform::Point& point);
    void stackAccentTiles();
    void placeShore();

    Phase _phase = Phase::Opening;
    double _w = 0;
    double _h = 0;

    std::shared_ptr<platform::Sprite> _scene;
    std::shared_ptr<platform::Sprite> _accentLayer;
    std::shared_ptr<platform::Sprite> _waveLayer;
    std::shared_ptr<platform::Sprite> _islandLayer;
    std::shared_ptr<MayflowerShip> _ship;
    std::shared_ptr<platform::MovieClip> _fallingGuy;
    std::shared_ptr<framework::Timeline> _guyTimeline;
    std::shared_ptr<framework::Timeline> _shadowTimeline;
    std::shared_ptr<platform::MovieClip> _shore;
    std::shared_ptr<platform::MovieClip> _wheel;
    std::shared_ptr<platform::MovieClip> _bg;
    std::shared_ptr<platform::MovieClip> _scoreboardIcon;
    std::shared_ptr<InputLayer> _inputLayer;
    std::shared_ptr<ChallengeScoreboard> _scoreboard;
    std::unique_ptr<MayflowerProgress> _progress;
    std::shared_ptr<ChallengeResultBanner> _banner;
    std::shared_ptr<AmbientSound> _beach;

    std::vector<std::shared_ptr<SeaObstacle>> _obstaclePool;
    std::vector<std::shared_ptr<SeaObstacle>> _cratePool;
    std::vector<std::shared_ptr<SeaObstacle>> _activeObstacles;
    std::vector<std::shared_ptr<Wave>> _wavePool;
    std::vector<std::shared_ptr<Wave>> _activeWaves;
    std::vector<std::shared_ptr<Splash>> _splashPool;
    std::vector<std::shared_ptr<Splash>> _activeSplashes;
    std::vector<std::shared_ptr<platform::DisplayObject>> _accentTiles;
    std::vector<int> _lanes;
    int _lastLane = -1;
    int _nonCenterCount = 0;
    SeaObstacle* _lastIsland = nullptr;
    double _spawnBuffer = 0;
    double _spaceBuffer = 0;
    bool _spawning = true;
    bool _shoreApproaching = false;
    bool _shoreLocked = false;
    std::optional<framework::BasicTween> _landing;

    int _waterSpeed = MIN_WATER_SPEED;
    std::optional<framework::BasicTween> _waterRamp;
    double _waveFuse = 0;
    double _difficultyFuse = ROUND_DIFF_TIME_INTERVAL;
    double _crateFuse = 0;
    double _crateInterval = 0;
    double _endOfWinFuse = END_OF_WIN_TIME;
    double _gameEndFuse = 0;
    double _crewPayTimer = 0;
    double _closeDelay = CLOSE_DELAY;
    double _difficulty = 0;
    int _extraIslandChance = EXTRA_ISLAND_PROB_MIN;
    bool _factPlaced = false;

    int _spinSpeed = 0;
    int _spinDirection = 0;
    bool _dragging = false;
    double _pressX = 0;

    bool _falling = false;
    platform::Point _fallStart;
    platform::Point _fallVelocity;
    int _fallDirection = 1;
    std::uint32_t _fallColour = 0;

    bool _bannerShown = false;
    bool _bannerHiding = false;
    bool _crewPaying = false;
    bool _gameEnding = false;

    std::shared_ptr<framework::BasicSound> _collectSound;
    std::shared_ptr<framework::BasicSound> _superTurnSound;
    framework::Tweener _tweener;

    friend struct MayflowerChallengeProbe;
};

} // namespace game
