#pragma once

#include "game/screens/challenge/AbstractChallenge.h"

#include <memory>
#include <string>
#include <vector>

namespace platform {
class DisplayObject;
class DisplayObjectContainer;
class MouseEvent;
class MovieClip;
} // namespace platform

namespace framework {
class BasicSound;
}

namespace game {

class AmbientSound;
class CollisionEvent;
class ParallaxObjectLayer;
class ParallaxTileSet;
class Runner;

// The engine of the side-scrolling rides: a course of endless tile strips and scattered object
// layers scrolling left at one speed multiplier, an objectives layer (touched for a reward) and an
// obstacles layer (to be jumped), the rider at a fixed x, a press anywhere to jump and a release to
// shorten the hover, and a circle test of the rider against both layers on every tick, turned into
// hooks. There is no physics: a jump is the rider clip's frames. Never made on its own: each ride
// derives from it, builds its course in stacking order from its `build` and then calls the base's.
class RunningChallenge : public AbstractChallenge {
public:
    static constexpr const char* EVENT_JUMP = "jump";
    static constexpr const char* EVENT_JUMP_LAND = "jump_land";
    static constexpr const char* EVENT_CRASH = "crash";
    static constexpr const char* EVENT_RUN = "run";
    // An obstacle placed this near the first objective (course units, inclusive) moves to its x.
    static constexpr double OBJECTIVE_SNAP_THRESHOLD = 400;
    static constexpr double DEFAULT_VARIANCE_X = 200;

    using Objects = std::vector<std::shared_ptr<platform::DisplayObject>>;

    ~RunningChallenge() override;

    void open() override;
    void dispose() override;

protected:
    RunningChallenge(std::string id, std::string name, std::string resultUnit);

    // The course, bottom first: each call adds its display object on top of the ones before.
    // A strip of the tile at `speed` course units per second (0: a still backdrop).
    void buildTile(const std::shared_ptr<platform::DisplayObject>& tile, double speed);
    void buildLayer(const std::shared_ptr<platform::DisplayObjectContainer>& layerView, double speed,
                    double density = 1, double varianceX = DEFAULT_VARIANCE_X, double minY = 0,
                    double maxY = 0, bool allowOverlap = false);
    // At most one; before the obstacles layer.
    void buildObjectivesLayer(const std::shared_ptr<platform::DisplayObjectContainer>& layerView,
                              double speed, double density = 1, double varianceX = DEFAULT_VARIANCE_X,
                              double minY = 0, double maxY = 0, bool allowOverlap = false);
    // Exactly one; its obstacles snap to the first objective.
    void buildObstaclesLayer(const std::shared_ptr<platform::DisplayObjectContainer>& layerView, double speed,
                             double density = 1, double varianceX = DEFAULT_VARIANCE_X, double minY = 0,
                             double maxY = 0, bool allowOverlap = false);
    // Shown at the course scale times `scale`.
    void buildRunner(const std::shared_ptr<platform::MovieClip>& runnerView, double scale = 1);

    // The course and the rider, then the collision tests; a ride's own work comes after.
    void update(double deltaTime) override;

    double runSpeed() const { return _runSpeed; }
    // At 0 the course stands still and presses are refused.
    void setRunSpeed(double value) { _runSpeed = value; }
    int runType() const;
    void setRunType(int value);
    double obstacleLayerDensity() const;
    void setObstacleLayerDensity(double value);
    int objectiveLayerIndex() const;
    int obstacleLayerIndex() const;
    bool areGameObjectsOnScreen() const;
    bool areGameObjectsOffScreen() const;
    // The objectives and obstacles still ahead scroll past; none comes back. Other layers go on.
    void disableGameObjectRespawn();

    // The hover began.
    virtual void onRunnerJumpLoop() {}
    // The pointer was let go during the take-off or the hover.
    virtual void onRunnerJumpLoopEnd() {}
    // The crash reached its last frame.
    virtual void onRunnerCrashComplete() {}
    // On every tick while the circles touch.
    virtual void onRunnerObjectiveCollision(const std::shared_ptr<platform::DisplayObject>& object) {}
    virtual void onRunnerObstacleCollision(const std::shared_ptr<platform::DisplayObject>& object) {}

    // The objectives at build, in child order (null without an objectives layer); the obstacles.
    const Objects* objectives() const { return _objectives.get(); }
    const Objects& obstacles() const { return _obstacles; }

    // What a rider clip must hold at `path`: both circles and every label, each segment's in the
    // order of its frames.
    static void addRunnerContract(platform::ArtContract& contract, const std::string& path);
    // The one rider gap a contract cannot name: a frame after "crash", else the crash never ends.
    // Rejects the art (the run then ends) and returns false when it is missing.
    bool acceptRunner(const platform::MovieClip& runnerView, const std::string& path);

    // The rider's own sounds, which every ride plays the same way on the rider's events: the gallop
    // loop stops for a jump and a crash and comes back on landing; a jump plays one of its sounds at
    // random. A ride fills them in its `build` and calls `listenToRider` once the rider exists.
    void listenToRider();
    void onRiderRun(platform::Event& event);
    void onRiderJump(platform::Event& event);
    void onRiderLand(platform::Event& event);
    void onRiderCrash(platform::Event& event);

    // The course scale: one course unit is this many scene units. Set before any build call.
    double _scale = 1;
    std::shared_ptr<Runner> _runner;
    std::shared_ptr<AmbientSound> _sfxRun;
    std::vector<std::shared_ptr<framework::BasicSound>> _jumpSounds;
    std::shared_ptr<framework::BasicSound> _landSound;
    std::shared_ptr<framework::BasicSound> _crashSound;

private:
    std::shared_ptr<ParallaxObjectLayer>
    makeLayer(const std::shared_ptr<platform::DisplayObjectContainer>& layerView, double speed,
              double density, double varianceX, double minY, double maxY, bool allowOverlap);
    static Objects collidablesOf(const platform::DisplayObjectContainer& layerView);
    // The first objective's x in its container, the snap's target.
    double snapX() const;
    int indexOf(const std::shared_ptr<ParallaxObjectLayer>& layer) const;
    void onMouseDown(platform::MouseEvent& event);
    void onRelease(platform::MouseEvent& event);
    void onJumpLoop(platform::Event& event);
    void onCrashComplete(platform::Event& event);
    void onObjective(CollisionEvent& event);
    void onObstacle(CollisionEvent& event);
    void stopListeningToRunner();

    std::unique_ptr<Objects> _objectives;
    Objects _obstacles;
    std::vector<std::unique_ptr<ParallaxTileSet>> _tileSets;
    std::vector<std::shared_ptr<ParallaxObjectLayer>> _layers;
    std::shared_ptr<ParallaxObjectLayer> _objectiveLayer;
    std::shared_ptr<ParallaxObjectLayer> _obstacleLayer;
    double _runSpeed = 1;
    bool _listeningForPress = false;

    friend struct RunningChallengeProbe;
};

} // namespace game
