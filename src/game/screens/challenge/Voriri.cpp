/*
 * Keeps the state of the current run in static fields and one private Run object, and reports
 * changes as events on a shared channel. init() selects a single challenge or an era's free play;
 * tick() then advances the clock while it is active and a limit is set. A stored result feeds the
 * play count and, when the next challenge is chosen, the difficulty. resetChallenge() clears just
 * the clock and result, close() also clears the run's selection and marks, and reset() restores
 * the starting values but keeps the channel.
 */
#include "game/screens/challenge/Voriri.h"

#include "framework/app/App.h"
#include "framework/media/BasicSound.h"
#include "game/audio/SFX.h"
#include "game/audio/SoundFX.h"
#include "game/screens/challenge/ChallengeEvent.h"
#include "game/screens/challenge/ChallengeInfo.h"
#include "game/screens/challenge/ChallengeState.h"
#include "game/screens/challenge/challenges/Challenges.h"
#include "game/screens/era/EraData.h"
#include "game/screens/era/Eras.h"
#include "game/user/User.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/events/EventDispatcher.h"

#include <algorithm>
#include <cmath>

namespace game {

// reset() restores these same starting values, so a change to one belongs in both places.
std::optional<std::string> Voriri::currentChallengeID;
std::optional<std::string> Voriri::currentEraID;
bool Voriri::freeplay = false;
EraData* Voriri::currentEraData = nullptr;
double Voriri::timeRemaining = 0;
double Voriri::timeElapsed = 0;
bool Voriri::timerActive = false;
int Voriri::newAchievementCount = 0;
bool Voriri::newFactFound = false;
bool Voriri::sbDramaPlayed = false;
platform::Value Voriri::highscoreAtStart;
bool Voriri::sbNewBestShown = false;
int Voriri::currentDifficulty = 0;

namespace {
// The part of the state that other code reaches only through the manager's methods.
struct Run {
    std::string state;
    int timeLimit = 0;
    // The whole second last announced; tick() compares against it to announce a second once, not
    // on each frame.
    int lastSecond = 0;
    // Passed results since the last difficulty step.
    int challengeCounter = 0;
    std::optional<ChallengeResult> result;
    ChallengeInfo* info = nullptr;
    std::vector<ChallengeInfo*> randomChallengePool;
    // The free-play challenges still to be offered, next one first; refilled when empty.
    std::vector<ChallengeInfo*> unplayedChallenges;
    std::shared_ptr<platform::EventDispatcher> dispatch;
};

// Built on first use, so it does not depend on the order in which static objects are initialised.
Run& run() {
    static Run r;
    return r;
}
} // namespace

platform::EventDispatcher& Voriri::dispatch() {
    auto& r = run();
    if (!r.dispatch)
        r.dispatch = std::make_shared<platform::EventDispatcher>();
    return *r.dispatch;
}

const std::string& Voriri::state() {
    return run().state;
}

void Voriri::setState(const std::string& state) {
    auto& r = run();
    if (r.state == state)
        return;
    // Stored before the event goes out, so listeners that call state() read the new value.
    r.state = state;
    dispatch().dispatchEvent(
        ChallengeEvent(ChallengeEvent::STATE_CHANGE, platform::Value::object({{"state", state}})));
}

int Voriri::timeLimit() {
    return run().timeLimit;
}

// Leaves the elapsed time alone. With a limit of 0 the clock does not advance, even after
// startTimer().
void Voriri::setTimeLimit(int seconds) {
    run().timeLimit = seconds;
    timeRemaining = seconds;
}

void Voriri::addTime(int seconds) {
    // With 12.5 s elapsed, adding 5 leaves 7.5; with 4 s elapsed, adding 10 leaves 0. The
    // remaining time follows at the next tick.
    timeElapsed = std::max(0.0, timeElapsed - seconds);
}

void Voriri::tick(double deltaTime) {
    auto& r = run();
    if (!timerActive || r.timeLimit <= 0)
        return;
    timeElapsed += deltaTime;
    // The extra second lets the full limit show first and 0 last for a whole second. With a limit
    // of 10, 0.5 s of play leaves 10.5, shown as 10; 10.5 s leaves 0.5, shown as 0; the clock ends
    // at 11 s.
    timeRemaining = r.timeLimit - timeElapsed + 1;
    int whole = static_cast<int>(std::trunc(timeRemaining));
    if (whole != r.lastSecond) {
        announceSecond();
        r.lastSecond = whole;
    }
    if (timeRemaining <= 0) {
        timeRemaining = 0;
        // Stopped before the event, so the end is sent once and a listener that restarts the timer
        // is not overruled.
        timerActive = false;
        dispatch().dispatchEvent(ChallengeEvent(ChallengeEvent::TIMER_COMPLETE));
    }
}

void Voriri::announceSecond() {
    // The fraction counts here: the change to 3 comes at about 3.98, still above the threshold and
    // silent, while the change to 2 comes at about 2.98 and sounds.
    if (timeRemaining <= TICK_SECONDS && state() == ChallengeState::PLAYING) {
        if (auto tickSound = framework::App::sfx().getSFX(SFX::CHALLENGE_TICK))
            tickSound->play();
    }
    dispatch().dispatchEvent(ChallengeEvent(ChallengeEvent::TIMER_CHANGE));
}

const std::optional<ChallengeResult>& Voriri::challengeResult() {
    return run().result;
}

void Voriri::setChallengeResult(const std::optional<ChallengeResult>& result) {
    auto& r = run();
    r.result = result;
    // Clearing the result with an empty value counts no play.
    if (result && r.info)
        r.info->addPlay();
}

ChallengeInfo* Voriri::currentChallengeInfo() {
    return run().info;
}

void Voriri::setCurrentChallengeData(ChallengeInfo* info) {
    run().info = info;
    dispatch().dispatchEvent(ChallengeEvent(ChallengeEvent::NEW_CHALLENGE_DATA));
}

// Sends no event and leaves the state, the record and the difficulty as they are.
void Voriri::resetChallenge() {
    auto& r = run();
    r.timeLimit = 0;
    timeRemaining = 0;
    timeElapsed = 0;
    r.result.reset();
    timerActive = false;
}

void Voriri::init(const std::optional<std::string>& challengeID, const std::optional<std::string>& eraID) {
    resetChallenge();
    currentChallengeID = challengeID;
    currentEraID = eraID;
    highscoreAtStart = platform::Value();
    sbNewBestShown = false;
    if (challengeID) {
        freeplay = false;
        run().info = Challenges::getChallengeInfoByID(*challengeID);
        // Read before play starts, so a record the game writes during the run does not alter it.
        // Without a user it stays undefined.
        if (auto* user = framework::App::user())
            highscoreAtStart = user->loadChallengeData(*challengeID).get("highscore");
    } else {
        freeplay = true;
        currentEraData = eraID ? Eras::getEraByID(*eraID) : nullptr;
        // Needs currentEraData set first, since the lists are built from it.
        buildFreePlayLists();
    }
}

// Difficulty, its counter and the unplayed list survive, so later runs carry on from them.
void Voriri::close() {
    resetChallenge();
    currentEraData = nullptr;
    run().info = nullptr;
    currentChallengeID.reset();
    currentEraID.reset();
    newAchievementCount = 0;
    newFactFound = false;
    sbDramaPlayed = false;
    highscoreAtStart = platform::Value();
    sbNewBestShown = false;
}

// Shuffles the era's challenges into a fresh unplayed list. Ids without a record are skipped, so
// the list can be shorter than the era's, or empty without an era.
void Voriri::buildFreePlayLists() {
    auto& r = run();
    r.randomChallengePool.clear();
    if (currentEraData)
        for (const auto& id : currentEraData->challengeIDs())
            if (auto* info = Challenges::getChallengeInfoByID(id))
                r.randomChallengePool.push_back(info);
    std::shuffle(r.randomChallengePool.begin(), r.randomChallengePool.end(), platform::Random::engine());
    r.unplayedChallenges.clear();
    auto& pool = r.randomChallengePool;
    // The challenge just played does not come first again.
    if (r.info && !pool.empty() && pool.front() == r.info) {
        pool.erase(pool.begin());
        const std::size_t n = pool.size();
        // Converted to double first, because n - 5 on an unsigned n below 5 would wrap round. With
        // 9 others left, the challenge goes back at position 5 to 8; with 3 left, the value lies
        // between 3 and 5 and is held at 3, the end. A lone challenge returns to the front.
        const double at = platform::Random::next() * (double(n) - 5) + 5;
        const std::size_t position = at < 0 ? 0 : std::min(n, static_cast<std::size_t>(at));
        pool.insert(pool.begin() + static_cast<std::ptrdiff_t>(position), r.info);
    }
    const std::size_t count = currentEraData ? currentEraData->challengeIDs().size() : 0;
    for (std::size_t i = 0; i < count && !pool.empty(); ++i) {
        r.unplayedChallenges.push_back(pool.front());
        pool.erase(pool.begin());
    }
}

// Outside free play the same record is offered again. In free play the next unplayed one is taken,
// or null when the era yields none.
ChallengeInfo* Voriri::generateNextChallengeData() {
    auto& r = run();
    ChallengeInfo* next = r.info;
    if (freeplay) {
        if (r.unplayedChallenges.empty())
            buildFreePlayLists();
        next = r.unplayedChallenges.empty() ? nullptr : r.unplayedChallenges.front();
        if (!r.unplayedChallenges.empty())
            r.unplayedChallenges.erase(r.unplayedChallenges.begin());
    }
    // Reads the result of the run just ended, so call this before resetChallenge() or the pass is
    // not counted. A failed run leaves the counter as it is; the fifth pass raises the difficulty
    // by one and starts the count again.
    if (r.result && r.result->passed) {
        ++r.challengeCounter;
        if (r.challengeCounter >= DIFFICULTY_INTERVAL) {
            r.challengeCounter = 0;
            ++currentDifficulty;
        }
    }
    setCurrentChallengeData(next);
    return next;
}

void Voriri::reset() {
    // Held across the wipe, so listeners already registered and references from dispatch() stay
    // valid.
    auto dispatcher = run().dispatch;
    run() = Run{};
    run().dispatch = dispatcher;
    currentChallengeID.reset();
    currentEraID.reset();
    freeplay = false;
    currentEraData = nullptr;
    timeRemaining = timeElapsed = 0;
    timerActive = false;
    newAchievementCount = 0;
    newFactFound = sbDramaPlayed = false;
    highscoreAtStart = platform::Value();
    sbNewBestShown = false;
    currentDifficulty = 0;
}

} // namespace game
