/*
 * Runs the shared part of a riding game: it builds scrolling layers and a rider from art clips,
 * moves them each update and turns presses into jumps. The course moves by time multiplied by
 * _runSpeed, while the rider animates by real time. Rider events arrive through listeners and are
 * passed to onRunner hooks, where a subclass decides what a touch or a finished crash means.
 * Children are added in build order, so later layers lie in front, and objectives must be built
 * before obstacles if the obstacles are to keep clear of them from the start.
 */
#include "game/screens/challenge/challenges/running/RunningChallenge.h"

#include "framework/display/BitmapShape.h"
#include "framework/media/AudioSWF.h"
#include "framework/media/BasicSound.h"
#include "game/audio/AmbientSound.h"
#include "game/screens/challenge/challenges/running/CollisionEvent.h"
#include "game/screens/challenge/challenges/running/Runner.h"
#include "game/screens/challenge/challenges/utils/ParallaxObjectLayer.h"
#include "game/screens/challenge/challenges/utils/ParallaxTileSet.h"
#include "platform/art/ArtContract.h"
#include "platform/core/Random.h"
#include "platform/display/MovieClip.h"
#include "platform/events/MouseEvent.h"

#include <algorithm>

namespace game {

using platform::DisplayObject;
using platform::DisplayObjectContainer;

namespace {

constexpr const char* TILE_QUALITY = "high";

// Keeps the layers and the rider from becoming mouse targets themselves; presses are heard by the
// listener that open() puts on the challenge.
void takeNoInput(DisplayObjectContainer& view) {
    view.setMouseEnabled(false);
    view.setMouseChildren(false);
}

} // namespace

RunningChallenge::RunningChallenge(std::string id, std::string name, std::string resultUnit)
    : AbstractChallenge(std::move(id), std::move(name), std::move(resultUnit)) {}

// Covers a ride destroyed without dispose(): the rider is shared, and a surviving one must not
// call back into a destroyed challenge.
RunningChallenge::~RunningChallenge() {
    stopListeningToRunner();
}

// Build ---------------------------------------------------------------------------------------------

void RunningChallenge::buildTile(const std::shared_ptr<DisplayObject>& tile, double speed) {
    auto raster = std::make_shared<framework::BitmapShape>(tile.get(), std::nullopt, _scale, _scale, 0, true,
                                                           std::string(TILE_QUALITY));
    raster->setScale(_scale);
    raster->setX(0);
    // The art's y is in course units: at a _scale of 0.5, a tile at y 400 is placed at 200. Its x
    // is dropped, as the strip starts at the left edge.
    raster->setY(tile->y() * _scale);
    addChild(raster);
    _tileSets.push_back(std::make_unique<ParallaxTileSet>(raster, speed));
}

std::shared_ptr<ParallaxObjectLayer>
RunningChallenge::makeLayer(const std::shared_ptr<DisplayObjectContainer>& layerView, double speed,
                            double density, double varianceX, double minY, double maxY, bool allowOverlap) {
    // The course's own clips are moved by code alone.
    if (auto clip = std::dynamic_pointer_cast<platform::MovieClip>(layerView))
        clip->gotoAndStop(1);
    // The container carries the scale, so the objects inside it keep their positions in course
    // units. Its y is scaled in place, so a view must pass through here only once.
    layerView->setScale(_scale);
    layerView->setX(0);
    layerView->setY(layerView->y() * _scale);
    takeNoInput(*layerView);
    addChild(layerView);
    return std::make_shared<ParallaxObjectLayer>(layerView, speed, density, varianceX, minY, maxY,
                                                 allowOverlap);
}

// Takes a copy of the child list as it is now; objects added to the layer later are not tested.
// Hiding a circle does not switch its test off, because Runner::testCollision checks the
// visibility of the object, not of its circle.
RunningChallenge::Objects RunningChallenge::collidablesOf(const DisplayObjectContainer& layerView) {
    Objects objects = layerView.children();
    for (const auto& object : objects)
        if (auto* container = dynamic_cast<DisplayObjectContainer*>(object.get()))
            if (auto circle = container->getChildByName(Runner::OBJECT_COLLISION))
                circle->setVisible(false);
    return objects;
}

void RunningChallenge::buildLayer(const std::shared_ptr<DisplayObjectContainer>& layerView, double speed,
                                  double density, double varianceX, double minY, double maxY,
                                  bool allowOverlap) {
    auto layer = makeLayer(layerView, speed, density, varianceX, minY, maxY, allowOverlap);
    layer->initialize();
    _layers.push_back(std::move(layer));
}

void RunningChallenge::buildObjectivesLayer(const std::shared_ptr<DisplayObjectContainer>& layerView,
                                            double speed, double density, double varianceX, double minY,
                                            double maxY, bool allowOverlap) {
    // _objectives stays null in a ride without this layer, and the rider's objective test then
    // returns at once.
    _objectives = std::make_unique<Objects>(collidablesOf(*layerView));
    _objectiveLayer = makeLayer(layerView, speed, density, varianceX, minY, maxY, allowOverlap);
    _objectiveLayer->initialize();
    _layers.push_back(_objectiveLayer);
}

void RunningChallenge::buildObstaclesLayer(const std::shared_ptr<DisplayObjectContainer>& layerView,
                                           double speed, double density, double varianceX, double minY,
                                           double maxY, bool allowOverlap) {
    _obstacles = collidablesOf(*layerView);
    // Unlike the objective layer, this one is kept out of _layers: its tick may need the
    // objectives' position, and update() ticks it by itself. In both places it would move twice
    // per update.
    _obstacleLayer = makeLayer(layerView, speed, density, varianceX, minY, maxY, allowOverlap);
    if (_objectives && !_objectives->empty())
        _obstacleLayer->initialize(snapX(), OBJECTIVE_SNAP_THRESHOLD);
    else
        _obstacleLayer->initialize();
}

void RunningChallenge::buildRunner(const std::shared_ptr<platform::MovieClip>& runnerView, double scale) {
    // The extra scale changes only the rider's size, not the position: with _scale 0.5 and scale
    // 1.2 the clip is drawn at 0.6, and an x of 300 becomes 150.
    runnerView->setScale(_scale * scale);
    runnerView->setX(runnerView->x() * _scale);
    runnerView->setY(runnerView->y() * _scale);
    takeNoInput(*runnerView);
    addChild(runnerView);
    _runner = std::make_shared<Runner>(runnerView);
    _runner->addEventListener(Runner::EVENT_JUMP_LOOP, this, &RunningChallenge::onJumpLoop);
    _runner->addEventListener(Runner::EVENT_CRASH_COMPLETE, this, &RunningChallenge::onCrashComplete);
    _runner->addEventListener(CollisionEvent::OBJECTIVE, this, &RunningChallenge::onObjective);
    _runner->addEventListener(CollisionEvent::OBSTACLE, this, &RunningChallenge::onObstacle);
}

void RunningChallenge::addRunnerContract(platform::ArtContract& contract, const std::string& path) {
    contract.clip(path + "/" + Runner::OBJECTIVE_COLLISION);
    contract.clip(path + "/" + Runner::OBSTACLE_COLLISION);
    // A segment of no frames would never end, so each one's labels must come in frame order.
    for (int gait = 0; gait <= Runner::MAX_RUN_TYPE; ++gait)
        contract.labels(path, {Runner::loopLabel(gait), Runner::endLabel(gait)}, true);
    contract.labels(path, {Runner::JUMP_START, Runner::JUMP_LOOP, Runner::JUMP_END, Runner::LAND_TO_RUN_END},
                    true);
    contract.labels(path, {Runner::IDLE, Runner::IDLE_END}, true);
    // The crash has no end label to pair with; acceptRunner() checks that frames follow it.
    contract.labels(path, {Runner::CRASH});
}

// The crash plays from its label to the clip's last frame. With "crash" at frame 200 as the last
// label, a clip of 240 frames passes and one of 200 is rejected, since the crash would have
// nothing to play and its completion would never be sent. A label after "crash" is rejected too,
// because isCrashing() would turn false partway through the fall.
bool RunningChallenge::acceptRunner(const platform::MovieClip& runnerView, const std::string& path) {
    int lastLabelFrame = 0;
    for (const auto& label : runnerView.currentLabels())
        lastLabelFrame = std::max(lastLabelFrame, label.frame);
    const int crashFrame = runnerView.frameOfLabel(Runner::CRASH);
    if (crashFrame > 0 && crashFrame == lastLabelFrame && crashFrame < runnerView.totalFrames())
        return true;
    rejectArt(path + ":a frame after the last label 'crash'");
    return false;
}

// Needs a non-empty objective list, which callers check first. It is the x of the first object in
// the list, not of the nearest one.
double RunningChallenge::snapX() const {
    return _objectives->front()->x();
}

// Play ----------------------------------------------------------------------------------------------

void RunningChallenge::open() {
    addEventListener(platform::MouseEvent::MOUSE_DOWN, this, &RunningChallenge::onMouseDown);
    // Remembered so that dispose() removes the press listener only if open() has added it.
    _listeningForPress = true;
    AbstractChallenge::open();
}

void RunningChallenge::update(double deltaTime) {
    // A _runSpeed of 0 makes this 0, so the layers stand still while the rider's clip goes on.
    const double courseTime = _runSpeed * deltaTime;
    for (const auto& tiles : _tileSets)
        tiles->tick(courseTime);
    for (const auto& layer : _layers)
        layer->tick(courseTime);
    // Ticked after _layers, which holds the objective layer, so snapX() gives the objectives'
    // position for this update and not the previous one.
    if (_obstacleLayer) {
        if (_objectives && !_objectives->empty())
            _obstacleLayer->tick(courseTime, snapX(), OBJECTIVE_SNAP_THRESHOLD);
        else
            _obstacleLayer->tick(courseTime);
    }
    if (!_runner)
        return;
    // The rider animates by real time: a crash plays out while the course stands still.
    _runner->tick(deltaTime);
    // The tick can send events to subclass hooks, and a hook may dispose the ride. Each call that
    // can do so is followed by this check before the rider is used again.
    if (disposed())
        return;
    // Tested after the layers and the rider have moved, so both sides of a touch are measured at
    // the same moment.
    _runner->testObjectiveCollision(_objectives.get());
    if (disposed())
        return;
    _runner->testObstacleCollision(&_obstacles);
}

void RunningChallenge::onMouseDown(platform::MouseEvent&) {
    // No press reaches a paused ride, nor one that has gone.
    if (paused() || disposed() || !_runner || _runSpeed <= 0)
        return;
    // The release is awaited only if the jump was accepted; a press in mid-air or during a crash
    // starts no drag. Listening on the stage catches a release outside the challenge's own area.
    if (_runner->jump())
        stageDrag.begin(stage(), nullptr, [this](platform::MouseEvent& event) { onRelease(event); });
}

// The kit's pause ends the stage drag, so a release during a pause is never heard.
void RunningChallenge::onRelease(platform::MouseEvent&) {
    stageDrag.end();
    // The hook is also called for a release during the take-off, when Runner::jumpEnd() would
    // still refuse. A subclass has to remember such an early release until the hover begins. Once
    // the landing has started there is nothing left to end.
    if (_runner && _runner->isJumping() && !_runner->isJumpEnding())
        onRunnerJumpLoopEnd();
}

void RunningChallenge::onJumpLoop(platform::Event&) {
    onRunnerJumpLoop();
}

void RunningChallenge::onCrashComplete(platform::Event&) {
    onRunnerCrashComplete();
}

void RunningChallenge::onObjective(CollisionEvent& event) {
    onRunnerObjectiveCollision(event.object());
}

void RunningChallenge::onObstacle(CollisionEvent& event) {
    onRunnerObstacleCollision(event.object());
}

// Course properties ---------------------------------------------------------------------------------

int RunningChallenge::runType() const {
    return _runner ? _runner->runType() : 0;
}

void RunningChallenge::setRunType(int value) {
    if (_runner)
        _runner->run(value);
}

double RunningChallenge::obstacleLayerDensity() const {
    return _obstacleLayer ? _obstacleLayer->density() : 0;
}

void RunningChallenge::setObstacleLayerDensity(double value) {
    if (_obstacleLayer)
        _obstacleLayer->setDensity(value);
}

// Gives -1 for a layer that was not built, so callers must check before using the result as a
// child position.
int RunningChallenge::indexOf(const std::shared_ptr<ParallaxObjectLayer>& layer) const {
    return layer ? getChildIndex(layer->view().get()) : -1;
}

int RunningChallenge::objectiveLayerIndex() const {
    return indexOf(_objectiveLayer);
}

int RunningChallenge::obstacleLayerIndex() const {
    return indexOf(_obstacleLayer);
}

// A layer that was not built counts as on screen here and as off screen in
// areGameObjectsOffScreen(). The two are not opposites: with one layer on screen and the other
// off, both return false.
bool RunningChallenge::areGameObjectsOnScreen() const {
    return (!_objectiveLayer || _objectiveLayer->isOnscreen()) &&
           (!_obstacleLayer || _obstacleLayer->isOnscreen());
}

bool RunningChallenge::areGameObjectsOffScreen() const {
    return (!_objectiveLayer || _objectiveLayer->isOffscreen()) &&
           (!_obstacleLayer || _obstacleLayer->isOffscreen());
}

// Affects the objective and obstacle layers only; scenery from buildLayer() keeps its own setting.
// Both layers are still ticked, so objects already placed go on scrolling.
void RunningChallenge::disableGameObjectRespawn() {
    if (_objectiveLayer)
        _objectiveLayer->setRespawn(false);
    if (_obstacleLayer)
        _obstacleLayer->setRespawn(false);
}

// End -----------------------------------------------------------------------------------------------

void RunningChallenge::stopListeningToRunner() {
    // Removes every listener this challenge has on the rider, including those added by
    // listenToRider().
    if (_runner)
        _runner->removeEventListenersOf(this);
}

void RunningChallenge::dispose() {
    if (disposed())
        return;
    if (_listeningForPress) {
        removeEventListener(platform::MouseEvent::MOUSE_DOWN, this, &RunningChallenge::onMouseDown);
        _listeningForPress = false;
    }
    // The rider is silenced before the scene is taken apart, so no late event reaches a hook
    // during the teardown.
    stopListeningToRunner();
    removeChildren();
    AbstractChallenge::dispose();
}

// The rider's sounds -----------------------------------------------------------------------------

void RunningChallenge::listenToRider() {
    _runner->addEventListener(Runner::EVENT_CRASH, this, &RunningChallenge::onRiderCrash);
    _runner->addEventListener(Runner::EVENT_JUMP, this, &RunningChallenge::onRiderJump);
    _runner->addEventListener(Runner::EVENT_JUMP_LAND, this, &RunningChallenge::onRiderLand);
    _runner->addEventListener(Runner::EVENT_RUN, this, &RunningChallenge::onRiderRun);
}

void RunningChallenge::onRiderRun(platform::Event&) {
    // A change of gait sends "run" while the sound may already be playing; the check keeps it from
    // starting over.
    if (_sfxRun && !_sfxRun->sound()->isPlaying())
        _sfxRun->play();
}

void RunningChallenge::onRiderJump(platform::Event&) {
    if (_sfxRun)
        _sfxRun->stop();
    // With three sounds the bounds are 0 and 2; the check for an empty list avoids an upper bound
    // of -1.
    if (!_jumpSounds.empty())
        _jumpSounds[static_cast<std::size_t>(
                        platform::Random::nextInt(0, static_cast<int>(_jumpSounds.size()) - 1))]
            ->play();
}

void RunningChallenge::onRiderLand(platform::Event&) {
    // Needs no check for a sound already playing, as the jump stopped it.
    if (_sfxRun)
        _sfxRun->play();
    if (_landSound)
        _landSound->play();
}

// The running sound stays off when the crash has played out; it returns with the next "run" event,
// which setRunType() brings about.
void RunningChallenge::onRiderCrash(platform::Event&) {
    if (_sfxRun)
        _sfxRun->stop();
    if (_crashSound)
        _crashSound->play();
}

} // namespace game
