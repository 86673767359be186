/*
 * Plays the rider's clip one labelled stretch at a time and reports jumps, crashes and touches as
 * events. Calls such as jump(), run() and crash() set _segment, move the clip to a start label and
 * give the timeline an end frame; when that frame is reached, onSegmentEnd reads _segment to
 * choose what plays next. tick() drives this at a fixed step, whatever the caller's frame rate.
 * The collision tests stand apart from the clock: they measure the circles of the frame now
 * showing, so they belong after tick().
 */
#include "game/screens/challenge/challenges/running/Runner.h"

#include "framework/display/Tickline.h"
#include "game/screens/challenge/challenges/running/CollisionEvent.h"
#include "platform/display/MovieClip.h"

namespace game {

using platform::DisplayObject;

std::string Runner::loopLabel(int runType) {
    return "run" + std::to_string(runType) + "_loop";
}

std::string Runner::endLabel(int runType) {
    return "run" + std::to_string(runType) + "_end";
}

// Built on the first call and shared after that. "crash" comes last because its segment has no end
// label and plays through to the clip's final frame.
const std::vector<std::string>& Runner::labelsInOrder() {
    static const std::vector<std::string> labels = [] {
        std::vector<std::string> out;
        for (int gait = 0; gait <= MAX_RUN_TYPE; ++gait) {
            out.push_back(loopLabel(gait));
            out.push_back(endLabel(gait));
        }
        for (const char* label : {JUMP_START, JUMP_LOOP, JUMP_END, LAND_TO_RUN_END, IDLE, IDLE_END, CRASH})
            out.emplace_back(label);
        return out;
    }();
    return labels;
}

Runner::Runner(std::shared_ptr<platform::MovieClip> view)
    : _view(std::move(view)), _timeline(std::make_shared<framework::Tickline>(_view)) {
    // The circles are only measured, never seen: alpha is kept by the clip's own frames.
    for (const char* name : {OBJECTIVE_COLLISION, OBSTACLE_COLLISION})
        if (auto circle = _view->getChildByName(name)) {
            circle->setVisible(false);
            circle->setAlpha(0);
        }
    // Connected before run(1), so the end of the very first loop is heard. The "run" event sent by
    // that call reaches nobody, as no listener can be attached during construction.
    _timeline->addEventListener(platform::Event::COMPLETE, this, &Runner::onSegmentEnd);
    run(1);
}

Runner::~Runner() {
    _timeline->removeEventListenersOf(this);
}

std::string Runner::currentLabel() const {
    return _view->currentLabel();
}

// Read from the frame, not from _segment: the three jump labels contain "jump", while
// "land_to_run_end" does not.
bool Runner::isJumping() const {
    return currentLabel().find("jump") != std::string::npos;
}

bool Runner::jump() {
    if (isJumping() || isCrashing())
        return false;
    _segment = Segment::TakeOff;
    _timeline->gotoAndStop(JUMP_START);
    _timeline->play(JUMP_LOOP);
    dispatchEvent(platform::Event(EVENT_JUMP));
    return true;
}

bool Runner::jumpEnd() {
    // During the take-off the label is still "jump_start", so a call then changes nothing and must
    // be made again once the hover has begun.
    if (currentLabel() != JUMP_LOOP)
        return false;
    _segment = Segment::Landing;
    _timeline->gotoAndStop(JUMP_END);
    _timeline->play(LAND_TO_RUN_END);
    return true;
}

// With run(3) in the hover, only _runType changes; the landing's end then calls playRun(), which
// starts "run3_loop".
void Runner::run(int type) {
    _runType = type;
    // The landing takes the stored gait.
    if (isJumping())
        return;
    playRun();
    dispatchEvent(platform::Event(EVENT_RUN));
}

void Runner::playRun() {
    _segment = _runType == 0 ? Segment::Standing : Segment::Running;
    _timeline->gotoAndStop(loopLabel(_runType));
    _timeline->play(endLabel(_runType));
}

void Runner::crash() {
    _segment = Segment::Crash;
    _timeline->gotoAndStop(CRASH);
    _timeline->play(_timeline->totalFrames());
    dispatchEvent(platform::Event(EVENT_CRASH));
}

void Runner::stop() {
    _runType = 0;
    _segment = Segment::Idle;
    _timeline->gotoAndStop(IDLE);
    _timeline->play(IDLE_END);
}

void Runner::tick(double deltaTime) {
    // Time left over is carried: a tick of 0.04 s gives two steps and keeps about 0.0067 s.
    _fixedTime += deltaTime;
    // Each step may end a segment and set the next target; the following step starts from there.
    while (_fixedTime >= ANIM_FRAME_TIME) {
        _fixedTime -= ANIM_FRAME_TIME;
        _timeline->tick();
    }
}

void Runner::onSegmentEnd(platform::Event&) {
    switch (_segment) {
    case Segment::Running:
        playRun();
        return;
    case Segment::TakeOff:
        // Only the frame that carries "jump_loop" is the take-off's arrival.
        if (_view->currentFrame() != _timeline->getLabelFrameNumber(JUMP_LOOP))
            return;
        _segment = Segment::Hover;
        // Stopping one frame short of "jump_end" keeps the label at "jump_loop", which jumpEnd()
        // requires. The event goes out last, so a listener may call jumpEnd() at once without its
        // landing being overwritten.
        _timeline->play(_timeline->getLabelFrameNumber(JUMP_END) - 1);
        dispatchEvent(platform::Event(EVENT_JUMP_LOOP));
        return;
    case Segment::Hover:
        _timeline->gotoAndStop(JUMP_LOOP);
        _timeline->play(_timeline->getLabelFrameNumber(JUMP_END) - 1);
        return;
    case Segment::Landing:
        playRun();
        dispatchEvent(platform::Event(EVENT_JUMP_LAND));
        return;
    case Segment::Crash:
        // The last frame still counts as "crash", so jump() stays refused until run() or stop()
        // moves the clip.
        dispatchEvent(platform::Event(EVENT_CRASH_COMPLETE));
        return;
    case Segment::Standing:
    case Segment::Idle:
        return;
    }
}

std::shared_ptr<DisplayObject>
Runner::testCollision(const DisplayObject& runnerCollision,
                      const std::vector<std::shared_ptr<DisplayObject>>& collidables) const {
    const DisplayObject* scene = _view->parent();
    const platform::Point centre = runnerCollision.matrixTo(scene).transformPoint({0, 0});
    // Both centres are in the coordinates of the rider's parent, so each radius must be brought
    // there too: the rider's scale here, the object's and its layer's scale below.
    const double radius = runnerCollision.width() * _view->scaleX() * 0.5;
    for (const auto& object : collidables) {
        if (!object || !object->visible())
            continue;
        const auto* container = dynamic_cast<const platform::DisplayObjectContainer*>(object.get());
        const auto circle = container ? container->getChildByName(OBJECT_COLLISION) : nullptr;
        if (!circle)
            continue;
        const platform::Point other = circle->matrixTo(scene).transformPoint({0, 0});
        const double containerScale = object->parent() ? object->parent()->scaleX() : 1;
        const double otherRadius = circle->width() * object->scaleX() * containerScale * 0.5;
        const double dx = other.x - centre.x;
        const double dy = other.y - centre.y;
        const double reach = radius + otherRadius;
        // Radii of 30 and 20 give a reach of 50; an offset of (30, 40) gives 2500 on both sides
        // and counts as a touch.
        if (dx * dx + dy * dy <= reach * reach)
            return object;
    }
    return nullptr;
}

void Runner::test(const char* circleName, const char* eventType,
                  const std::vector<std::shared_ptr<DisplayObject>>* collidables) {
    if (!collidables)
        return;
    // A frame without the circle skips its test.
    const auto circle = _view->getChildByName(circleName);
    if (!circle)
        return;
    // At most one object is reported per call, and it is reported again on each call while the
    // circles overlap, so listeners must cope with repeats.
    if (auto touched = testCollision(*circle, *collidables))
        dispatchEvent(CollisionEvent(eventType, std::move(touched)));
}

void Runner::testObjectiveCollision(const std::vector<std::shared_ptr<DisplayObject>>* objectives) {
    test(OBJECTIVE_COLLISION, CollisionEvent::OBJECTIVE, objectives);
}

void Runner::testObstacleCollision(const std::vector<std::shared_ptr<DisplayObject>>* obstacles) {
    test(OBSTACLE_COLLISION, CollisionEvent::OBSTACLE, obstacles);
}

} // namespace game
