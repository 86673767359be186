#pragma once

#include "game/screens/challenge/ChallengeID.h"
#include "game/screens/challenge/challenges/running/JumpHold.h"
#include "game/screens/challenge/challenges/running/RunningChallenge.h"

#include <memory>
#include <string>
#include <vector>

namespace platform {
class MovieClip;
}
namespace framework {
class BasicSound;
class Timeline;
} // namespace framework

namespace game {

class AmbientSound;
class ChallengeScoreboard;

// The bell ride of the revolution era: a rider gallops through a town at night. A press jumps the
// obstacles; the bells hang where a jump reaches them, and each one rung counts a bell and lights
// the houses. The first obstacle hit ends the ride: after the crash it is scored by its bells and
// always passes. 3, 5 and 10 bells in one ride are the goals; the fourth bell of the ride carries
// the fact. The challenge clock runs out at 121 s of play, and the ride takes no notice.
class HaskwynChallenge final : public RunningChallenge {
public:
    // A ride: Standing (gait 0, the course still, presses refused, for IDLE_TIME of ticks) → Riding
    // (gait 3; jumps, bells, goals) → Crashed (the first obstacle hit: the crash and the wood break
    // play, the course stands) → Ended (the crash's end scored and closed the run).
    enum class Phase { Standing, Riding, Crashed, Ended };

    static constexpr const char* ID = ChallengeID::HASKWYN;
    static constexpr const char* NAME = "HaskwynChallenge";
    static constexpr const char* RESULT_UNIT = "Bells";

    static constexpr const char* ACHV_BELLS1 = "haskwyn_bells1";
    static constexpr const char* ACHV_BELLS2 = "haskwyn_bells2";
    static constexpr const char* ACHV_BELLS3 = "haskwyn_bells3";
    static constexpr int ACHV_BELLS1_GOAL = 3;
    static constexpr int ACHV_BELLS2_GOAL = 5;
    static constexpr int ACHV_BELLS3_GOAL = 10;
    // The fourth bell the layer places carries the fact.
    static constexpr int FACT_ON_BELL = 4;
    static constexpr int TIME_LIMIT = 120;
    // The ground, the bells and the obstacles, in course units per second; the others are shares.
    static constexpr double GROUND_SPEED = 1100;
    static constexpr double IDLE_TIME = 0.1;
    static constexpr double JUMP_LOOP_MAX_TIME = 0.25;
    static constexpr double MIN_OBSTACLE_DENSITY = 0.05;
    static constexpr double TARGET_OBSTACLE_DENSITY = 0.09;
    static constexpr int TARGET_BELL_COUNT = 20;
    static constexpr double BELL_DENSITY = 0.2;
    static constexpr double RIDER_SCALE = 0.8;
    // Set on the crash, so the ride never starts again.
    static constexpr double NEVER = 9999999;
    // The distance, in course units, over which the stone wall turns from its first frame to its last.
    static constexpr double WALL_VIEW_DISTANCE = 1136;

    static constexpr const char* FACTOID_LABEL = "factoid";
    static constexpr const char* LIGHTS_ON = "lights_on";
    static constexpr const char* LIGHTS_OFF = "lights_off";

    static const platform::ArtContract& artContract();
    const platform::ArtContract& contract() const override { return artContract(); }

    // The obstacle density after `bells` bells: 0.05 + 0.002 × bells, rising past the target.
    static double obstacleDensityFor(int bells);

    HaskwynChallenge();
    ~HaskwynChallenge() override;

    void init() override;
    void open() override;
    void backgroundTick(double deltaTime) override;
    void setPaused(bool paused) override;
    void dispose() override;

protected:
    void build() override;
    void update(double deltaTime) override;

    void onRunnerJumpLoop() override { _jumpHold.hoverBegan(); }
    void onRunnerJumpLoopEnd() override { _jumpHold.released(); }
    void onRunnerObjectiveCollision(const std::shared_ptr<platform::DisplayObject>& object) override;
    void onRunnerObstacleCollision(const std::shared_ptr<platform::DisplayObject>& object) override;
    void onRunnerCrashComplete() override;

private:
    struct Home {
        std::shared_ptr<platform::MovieClip> clip;
        double lightsOnPos = 0;
    };

    void buildScene(const std::shared_ptr<platform::MovieClip>& lib);
    void updateStoneWall();
    void updateBellPass();
    void updateLights();
    void onRingComplete(platform::Event& event);
    void onWoodBreakComplete(platform::Event& event);
    void stopRing();
    int bells() const;

    Phase _phase = Phase::Standing;
    double _animFuse = 0;
    JumpHold _jumpHold{JUMP_LOOP_MAX_TIME};
    int _bellsPassed = 0;
    bool _bellRinging = false;
    double _bellLastXPos = 0;
    std::shared_ptr<platform::MovieClip> _bell;
    std::vector<Home> _homes;
    std::shared_ptr<platform::MovieClip> _stoneWall;
    std::shared_ptr<framework::Timeline> _woodBreak;
    std::shared_ptr<framework::Timeline> _ring;
    std::shared_ptr<ChallengeScoreboard> _scoreboard;
    std::shared_ptr<framework::BasicSound> _ringSound;

    friend struct HaskwynChallengeProbe;
};

} // namespace game
