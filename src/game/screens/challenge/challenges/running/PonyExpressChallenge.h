#pragma once

#include "game/screens/challenge/ChallengeID.h"
#include "game/screens/challenge/challenges/running/JumpHold.h"
#include "game/screens/challenge/challenges/running/RunningChallenge.h"

#include <cstdint>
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
class ChallengeStopwatch;
class TimeBomb;

// The mail ride of the frontier era: a rider carries the mail across the desert against a stopwatch.
// A press jumps the obstacles (a rattlesnake that strikes as the rider nears, a fence, a rock); a hit
// costs only time, as the rider falls, gets up and rides on. After 50000 course units of ground no
// new obstacle comes; once the last ones are on screen the station scrolls in, the time goals are
// judged, and the ride ends when the rider has passed it and ridden off the screen, scored by the
// stopwatch. A fact marker floats past while the player does not hold the fact.
class PonyExpressChallenge final : public RunningChallenge {
public:
    // A ride: Riding (from the first tick: jumps, crashes that stop the course for the crash) →
    // LastStretch (the ground to the station is ridden: no obstacle is placed anew) → StationInSight
    // (the last obstacles are on screen: the goals are judged, the station scrolls in with the ground)
    // → Arrived (the obstacles are gone and the post passed: the course and the stopwatch stop, the
    // rider rides off to the right) → Ended (off the screen: scored, passed and closed).
    enum class Phase { Riding, LastStretch, StationInSight, Arrived, Ended };

    static constexpr const char* ID = ChallengeID::PONY_EXPRESS;
    static constexpr const char* NAME = "PonyExpressChallenge";
    static constexpr const char* RESULT_UNIT = "Seconds";

    static constexpr const char* ACHV_TIME1 = "ponyExpress_time1";
    static constexpr const char* ACHV_TIME2 = "ponyExpress_time2";
    static constexpr const char* ACHV_TIME3 = "ponyExpress_time3";
    static constexpr int ACHV_TIME1_GOAL = 70;
    static constexpr int ACHV_TIME2_GOAL = 60;
    static constexpr int ACHV_TIME3_GOAL = 50;
    // The ground and the obstacles, in course units per second; the other layers are shares of it.
    static constexpr double GROUND_SPEED = 1200;
    static constexpr double GROUND_TO_MILES = 0.00005;
    // Course units of ground before the obstacles stop coming (2.5 miles).
    static constexpr double STATION_DISTANCE = 50000;
    static constexpr double JUMP_LOOP_MAX_TIME = 0.25;
    static constexpr double OBSTACLE_DENSITY = 0.09;
    // The distance, in course units, over which the fence turns from its first frame to its last,
    // and beyond which the snake lies still at the start of its approach.
    static constexpr double VIEW_DISTANCE = 1136;
    // The snake strikes once the rider is this near, in course units.
    static constexpr double STRIKE_DISTANCE = 300;
    // The rider arrives once the post front is this far in from the screen's right edge, course units.
    static constexpr double ARRIVAL_MARGIN = 500;
    // The rider rides off to this far past the screen's right edge, scene units.
    static constexpr double RIDE_OFF_MARGIN = 250;
    // The stopwatch's top edge, in course units below the screen's top.
    static constexpr double STOPWATCH_Y = 10;

    static constexpr const char* SNAKE_INTRO = "intro";
    static constexpr const char* SNAKE_SNAP = "snap";
    static constexpr const char* MILES_SUFFIX = " miles";

    static const platform::ArtContract& artContract();
    const platform::ArtContract& contract() const override { return artContract(); }

    // The miles display's text: the miles to two decimals and " miles".
    static std::string milesText(double miles);

    PonyExpressChallenge();
    ~PonyExpressChallenge() override;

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
    void onRunnerObstacleCollision(const std::shared_ptr<platform::DisplayObject>& object) override;
    void onRunnerCrashComplete() override;

private:
    void buildScene(const std::shared_ptr<platform::MovieClip>& lib);
    void updateSnake();
    void updateFence();
    void updateMiles(double deltaTime);
    void updateStation(double deltaTime);
    void placeStation();
    void arrive();
    void rideOff(double deltaTime);
    void judgeGoals();
    void startMusic();
    void startTheme();
    void onFactClick(platform::MouseEvent& event);
    void stopListening();

    Phase _phase = Phase::Riding;
    JumpHold _jumpHold{JUMP_LOOP_MAX_TIME};
    double _miles = 0;
    double _stationDistance = STATION_DISTANCE;
    bool _runToStation = false;
    bool _stationPlaced = false;
    std::shared_ptr<framework::Timeline> _snakeTimeline;
    std::shared_ptr<platform::MovieClip> _fence;
    std::shared_ptr<platform::MovieClip> _station;
    std::shared_ptr<platform::DisplayObject> _postFront;
    std::shared_ptr<platform::DisplayObjectContainer> _factoid;
    bool _listeningForFact = false;
    std::shared_ptr<ChallengeScoreboard> _challengeScore;
    std::unique_ptr<ChallengeStopwatch> _stopwatch;
    std::shared_ptr<AmbientSound> _sfxTheme;
    std::unique_ptr<TimeBomb> _sfxBomb;
    std::shared_ptr<framework::BasicSound> _rattleSound;
    std::shared_ptr<framework::BasicSound> _strikeSound;
    std::shared_ptr<framework::BasicSound> _introSound;
    std::shared_ptr<framework::BasicSound> _outroSound;

    friend struct PonyExpressChallengeProbe;
};

} // namespace game
