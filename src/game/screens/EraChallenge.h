#pragma once

#include "framework/app/AbstractAppScreen.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace platform {
class MovieClip;
class Sprite;
class MouseEvent;
} // namespace platform
namespace framework {
class TouchyButton;
}

namespace game {

class AbstractChallenge;
class ChallengePrompt;
class ChallengeCountdown;
class UserEvent;
class ChallengeEvent;

// The screen that runs one challenge from its choice to its result: starts the run, creates the
// mini-game by id, drives it every frame, pauses and resumes it behind the countdown, announces new
// goals, facts and eras in the notice strip, reports the run to analytics, records the fact and hands
// over to the fact card or the scoreboard.
class EraChallenge : public framework::AbstractAppScreen {
public:
    static constexpr double PAUSE_X = 20;
    static constexpr double PAUSE_Y = 20;
    // Scores up to this are reported as their own number.
    static constexpr int SINGLE_SCORE_LIMIT = 10;
    static constexpr const char* NEW_FACT_TEXT = "New D.Y.K. Found!";
    static constexpr const char* NEW_ERA_TEXT = "New Era Unlocked: ";

    EraChallenge();
    ~EraChallenge() override;

    void init(const platform::Value& params) override;
    void open() override;
    void setPaused(bool paused) override;
    void tick(double deltaTime) override;
    void close() override;

    // The analytics text of a score: itself up to 10, else the range it falls in ("11-15", "51-60").
    static std::string createScoreBucket(std::int64_t score);

    const std::shared_ptr<AbstractChallenge>& activeChallenge() const { return _activeChallenge; }
    const std::shared_ptr<ChallengePrompt>& prompt() const { return _prompt; }
    const std::shared_ptr<ChallengeCountdown>& countdown() const { return _countdown; }
    const std::shared_ptr<framework::TouchyButton>& pauseButton() const { return _pause; }

private:
    void onNewChallenge(platform::Event& event);
    void onChallengeBuilt(platform::Event& event);
    void onChallengeOpened(platform::Event& event);
    void onChallengeComplete(platform::Event& event);
    void onChallengeClosed(platform::Event& event);
    void onTimerChange(platform::Event& event);
    void onTimerComplete(platform::Event& event);
    void onAchievementAdded(UserEvent& event);
    void onFactFound(UserEvent& event);
    void onPauseClick(platform::MouseEvent& event);
    void onCountdownComplete(platform::Event& event);
    void onPromptsDone(platform::Event& event);
    void announceEra(const platform::Value& eraID);
    void finishRun();
    void setGamePaused(bool paused);
    void disposeChallenge();
    void stopListening();
    std::shared_ptr<platform::MovieClip> uiChild(const char* name) const;

    std::shared_ptr<AbstractChallenge> _activeChallenge;
    std::shared_ptr<platform::Sprite> _challengeHolder;
    std::shared_ptr<framework::TouchyButton> _pause;
    std::shared_ptr<platform::MovieClip> _ui;
    std::shared_ptr<ChallengePrompt> _prompt;
    std::shared_ptr<ChallengeCountdown> _countdown;
    std::optional<std::string> _challengeID;
    std::optional<std::string> _eraID;
    bool _listening = false;
};

} // namespace game
