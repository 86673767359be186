#pragma once

#include "game/screens/challenge/AbstractChallenge.h"
#include "game/screens/challenge/ChallengeID.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace platform {
class ArtContract;
class Event;
class MovieClip;
class TextField;
class Timer;
} // namespace platform
namespace framework {
class BasicSound;
class Timeline;
} // namespace framework

namespace game {

class BlacksmithFurnace;
class BlacksmithItem;
class BlacksmithSnoozer;
class BlacksmithTapEvent;
class BlacksmithTappable;
class BlacksmithWaterBucket;
class ChallengeInfo;
class ChallengeScoreboard;

// The memory game of the revolution era, in a blacksmith's forge. Each turn one random item (the
// fire, the anvil, the water bucket, the sleeping smith) joins the sequence; under "SIMON SAYS" the
// whole sequence is shown on millisecond timers, then the player repeats it by tapping the items,
// with no time limit. A repeated sequence scores a turn and starts the next, one item longer; the
// first wrong tap ends the run. No clock, no countdown after a pause.
class BlacksmithChallenge final : public AbstractChallenge {
public:
    // A run: Built → Instructing (open; the demonstration plays, the items take no tap) → Waiting
    // (every id shown; the items take taps) → Instructing (the sequence repeated: a new turn) or
    // Failing (a wrong tap: the items stop at once, "OOPS!!") → Closed (FAIL_TICKS + 1 ticks later).
    enum class Phase { Built, Instructing, Waiting, Failing, Closed };

    static constexpr const char* ID = ChallengeID::BLACKSMITH;
    static constexpr const char* NAME = "BlacksmithChallenge";
    static constexpr const char* RESULT_UNIT = "TURNS";

    static constexpr const char* ID_FIRE = "fire";
    static constexpr const char* ID_ANVIL = "anvil";
    static constexpr const char* ID_BUCKET = "bucket";
    static constexpr const char* ID_BLACKSMITH = "blacksmith";
    static constexpr std::array<const char*, 4> ITEMS = {ID_FIRE, ID_ANVIL, ID_BUCKET, ID_BLACKSMITH};

    static constexpr const char* ACHV_SCORE1 = "bsc_g1";
    static constexpr const char* ACHV_SCORE2 = "bsc_g2";
    static constexpr const char* ACHV_SCORE3 = "bsc_g3";
    static constexpr int ACHV_SCORE1_TURNS = 3;
    static constexpr int ACHV_SCORE2_TURNS = 5;
    static constexpr int ACHV_SCORE3_TURNS = 10;

    static constexpr const char* INSTRUCT_TEXT = "SIMON SAYS";
    static constexpr const char* FAIL_TEXT = "OOPS!!";

    // The demonstration: the first item this long into a turn, each next one this much later.
    static constexpr double FIRST_STEP_MS = 2000;
    static constexpr double STEP_MS = 500;
    // Ticks after a wrong tap before the game closes (it closes on the tick after the last).
    static constexpr int FAIL_TICKS = 120;
    // Ticks after the smith is hit before his snoring may resume.
    static constexpr int WAKE_TICKS = 90;
    static constexpr double SNORE_VOLUME = 0.25;
    static constexpr int SNORE_LOOPS = 10000;
    // Share of the way the vignette's alpha moves to its target each tick.
    static constexpr double VIGNETTE_EASING = 0.2;

    static constexpr const char* PANEL_DOWN = "down";
    static constexpr const char* PANEL_UP = "up";
    static constexpr const char* PANEL_START = "start";

    // The one record of this challenge, as the registry holds it.
    static ChallengeInfo& challengeInfo();
    static const platform::ArtContract& artContract();
    const platform::ArtContract& contract() const override { return artContract(); }

    BlacksmithChallenge();
    ~BlacksmithChallenge() override;

    void init() override;
    void open() override;
    void setPaused(bool paused) override;
    void dispose() override;

protected:
    void build() override;
    void update(double deltaTime) override;

private:
    void buildScene(const std::shared_ptr<platform::MovieClip>& lib);
    void enterInstructing();
    void enterWaiting();
    void onTapTimer(platform::Event& event);
    void onItemTap(BlacksmithTapEvent& event);
    void listenToItems(bool listen);
    void enableItems(bool enabled);
    void playItemSound(const std::string& itemID);
    void setPanelText(const std::string& text);
    void completeTurn(const BlacksmithTappable& tapped);
    BlacksmithTappable* item(const std::string& itemID) const;
    void dropTimer();

    Phase _phase = Phase::Built;
    std::vector<std::string> _sequence;
    int _sequenceCount = 0;
    int _counter = 0;
    int _score = 0;
    int _failTimer = FAIL_TICKS;
    int _wakeTimer = 0;
    double _targetVignetteAlpha = 0;
    bool _listening = false;
    std::unique_ptr<platform::Timer> _tapTimer;

    std::shared_ptr<BlacksmithItem> _fire;
    std::shared_ptr<BlacksmithItem> _anvil;
    std::shared_ptr<BlacksmithWaterBucket> _bucket;
    std::shared_ptr<BlacksmithSnoozer> _blacksmith;
    std::unique_ptr<BlacksmithFurnace> _furnace;
    // The four in the order of `ITEMS`.
    std::array<BlacksmithTappable*, 4> _items{};
    std::shared_ptr<ChallengeScoreboard> _scoreboard;
    std::shared_ptr<platform::MovieClip> _scene;
    std::shared_ptr<platform::MovieClip> _instructions;
    std::shared_ptr<framework::Timeline> _instructionsLine;
    std::array<std::shared_ptr<platform::TextField>, 2> _panelFields;
    std::shared_ptr<platform::MovieClip> _simonVignette;
    std::shared_ptr<framework::BasicSound> _snoringAudio;
    std::shared_ptr<framework::BasicSound> _hitManAudio;
    std::shared_ptr<framework::BasicSound> _billowAudio;
    std::shared_ptr<framework::BasicSound> _anvilAudio;
    std::shared_ptr<framework::BasicSound> _bucketAudio;

    friend struct BlacksmithChallengeProbe;
};

} // namespace game
