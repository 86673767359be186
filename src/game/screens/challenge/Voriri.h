#pragma once

#include "game/screens/challenge/ChallengeResult.h"
#include "platform/core/Value.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {
class EventDispatcher;
}

namespace game {

class ChallengeInfo;
class EraData;

// The one manager of the challenge being played: which challenge and era, the state of the run, the
// challenge clock, the result and the per-run marks the result overlay reads, and the channel on
// which the host, the mini-game base and the mini-games exchange challenge events. Static only.
//
// The clock: a limit of L seconds runs L + 1 s of unpaused play, announcing the whole seconds L … 0;
// the shared "tick" sounds at the changes to 2, 1 and 0 while playing; then "challengeTimerComplete".
class Voriri {
public:
    // Passed results counted toward the next free-play difficulty step.
    static constexpr int DIFFICULTY_INTERVAL = 5;
    // The remaining seconds at or under which the clock ticks audibly.
    static constexpr double TICK_SECONDS = 3;

    Voriri() = delete;

    static std::optional<std::string> currentChallengeID;
    static std::optional<std::string> currentEraID;
    static bool freeplay;
    static EraData* currentEraData;
    static double timeRemaining;
    static double timeElapsed;
    static bool timerActive;
    static int newAchievementCount;
    static bool newFactFound;
    static bool sbDramaPlayed;
    // The `highscore` of the challenge's stored record as it stood when the run began (undefined
    // without one): the scoreboard judges a new best against it, even after a game wrote its own record.
    static platform::Value highscoreAtStart;
    // True once the scoreboard has stored this run's new best and shown its badge.
    static bool sbNewBestShown;
    static int currentDifficulty;

    // Starts a run; without a challenge id it is free play over the era's challenges.
    static void init(const std::optional<std::string>& challengeID = std::nullopt,
                     const std::optional<std::string>& eraID = std::nullopt);
    // Ends the run and clears it (the state is kept).
    static void close();
    // Resets the clock and drops the result. It also stops the clock, so no time passes between a
    // run that ended early and the start of the next game.
    static void resetChallenge();

    static platform::EventDispatcher& dispatch();

    static const std::string& state();
    // Sends "challengeStateChange" when the state changes.
    static void setState(const std::string& state);

    static int timeLimit();
    // Also primes the remaining time.
    static void setTimeLimit(int seconds);
    static void startTimer() { timerActive = true; }
    static void stopTimer() { timerActive = false; }
    // Gives back whole seconds of play, never more than were played.
    static void addTime(int seconds);
    // Advances the clock; the host calls it once a frame while it is not paused.
    static void tick(double deltaTime);

    static const std::optional<ChallengeResult>& challengeResult();
    // Also counts a play of the current challenge.
    static void setChallengeResult(const std::optional<ChallengeResult>& result);

    static ChallengeInfo* currentChallengeInfo();
    // Stores the record and sends "newChallenge".
    static void setCurrentChallengeData(ChallengeInfo* info);
    // Chooses the record of the next challenge, sends "newChallenge" and returns it.
    static ChallengeInfo* generateNextChallengeData();

    // Back to the state before the first run (between tests).
    static void reset();

private:
    static void announceSecond();
    static void buildFreePlayLists();
};

} // namespace game
