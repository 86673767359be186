#pragma once

#include "platform/events/EventDispatcher.h"

#include <memory>
#include <string>
#include <vector>

namespace platform {
class DisplayObject;
class MovieClip;
} // namespace platform
namespace framework {
class Tickline;
}

namespace game {

// The rider of the ride games: a clip played by its frame labels at a fixed 60 steps a second, in
// segments (a gait's loop, the take-off, the hover, the landing, the crash, the idle pose). How high
// and how long a jump is follows only from the clip's frames; the rider's two collision circles are
// children of those frames and rise and fall with it.
//
// Segments and what ends them:
//   Running (gait 1–3): loop label → end label, then again from the loop label of the current gait.
//   Standing (gait 0): loop label → end label, then stays on the end frame.
//   TakeOff: "jump_start" → "jump_loop"; arriving on the "jump_loop" frame starts the hover and
//     sends "runner_jump_loop".
//   Hover: the "jump_loop" frame → the frame before "jump_end", looping silently until `jumpEnd`.
//   Landing: "jump_end" → "land_to_run_end", then the current gait runs and "jump_land" is sent.
//   Crash: "crash" → the last frame, then "runner_crash_complete"; it stays there.
//   Idle: "idle" → "idle_end", then it stays there.
class Runner : public platform::EventDispatcher {
public:
    static constexpr const char* EVENT_JUMP_LOOP = "runner_jump_loop";
    static constexpr const char* EVENT_CRASH_COMPLETE = "runner_crash_complete";
    static constexpr const char* EVENT_JUMP = "jump";
    static constexpr const char* EVENT_JUMP_LAND = "jump_land";
    static constexpr const char* EVENT_CRASH = "crash";
    static constexpr const char* EVENT_RUN = "run";
    static constexpr double ANIM_FRAME_TIME = 1.0 / 60;
    static constexpr int MAX_RUN_TYPE = 3;

    static constexpr const char* OBJECTIVE_COLLISION = "objectiveCollision";
    static constexpr const char* OBSTACLE_COLLISION = "obstacleCollision";
    static constexpr const char* OBJECT_COLLISION = "collision";
    static constexpr const char* JUMP_START = "jump_start";
    static constexpr const char* JUMP_LOOP = "jump_loop";
    static constexpr const char* JUMP_END = "jump_end";
    static constexpr const char* LAND_TO_RUN_END = "land_to_run_end";
    static constexpr const char* CRASH = "crash";
    static constexpr const char* IDLE = "idle";
    static constexpr const char* IDLE_END = "idle_end";

    enum class Segment { Running, Standing, TakeOff, Hover, Landing, Crash, Idle };

    // "run<gait>_loop" and "run<gait>_end".
    static std::string loopLabel(int runType);
    static std::string endLabel(int runType);
    // Every label the rider plays by, in the order their frames must come.
    static const std::vector<std::string>& labelsInOrder();

    // Hides both collision clips and starts in gait 1.
    explicit Runner(std::shared_ptr<platform::MovieClip> view);
    ~Runner() override;
    Runner(const Runner&) = delete;
    Runner& operator=(const Runner&) = delete;

    // Refused in a jump or a crash.
    bool jump();
    // Only in the hover: the landing begins.
    bool jumpEnd();
    // Stores the gait; outside a jump the gait's loop begins (a crash is abandoned) and "run" is sent.
    void run(int type = 1);
    // From any segment, a jump included.
    void crash();
    // Gait 0 and the idle pose; no event.
    void stop();
    // The animation clock: one step per whole 1/60 s gathered, the rest kept for the next tick.
    void tick(double deltaTime);

    // The touched object, or null: `runnerCollision`'s circle against each visible object's
    // `collision` circle, in list order; circles that just touch count.
    std::shared_ptr<platform::DisplayObject>
    testCollision(const platform::DisplayObject& runnerCollision,
                  const std::vector<std::shared_ptr<platform::DisplayObject>>& collidables) const;
    // With the matching circle, when the current frame shows it; a touch sends a `CollisionEvent`.
    void testObjectiveCollision(const std::vector<std::shared_ptr<platform::DisplayObject>>* objectives);
    void testObstacleCollision(const std::vector<std::shared_ptr<platform::DisplayObject>>* obstacles);

    // The label of the current frame or of the nearest labelled frame before it.
    std::string currentLabel() const;
    bool isJumping() const;
    bool isJumpEnding() const { return currentLabel() == JUMP_END; }
    bool isCrashing() const { return currentLabel() == CRASH; }
    int runType() const { return _runType; }
    Segment segment() const { return _segment; }
    const std::shared_ptr<platform::MovieClip>& view() const { return _view; }

private:
    void onSegmentEnd(platform::Event& event);
    void playRun();
    void test(const char* circleName, const char* eventType,
              const std::vector<std::shared_ptr<platform::DisplayObject>>* collidables);

    std::shared_ptr<platform::MovieClip> _view;
    std::shared_ptr<framework::Tickline> _timeline;
    double _fixedTime = 0;
    int _runType = 1;
    Segment _segment = Segment::Running;

    friend struct RunnerProbe;
};

} // namespace game
