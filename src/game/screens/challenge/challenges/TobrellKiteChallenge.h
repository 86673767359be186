#pragma once

#include "framework/motion/BasicTween.h"
#include "game/screens/challenge/AbstractChallenge.h"
#include "game/screens/challenge/ChallengeID.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {
class ArtContract;
class DisplayObject;
class MouseEvent;
} // namespace platform
namespace framework {
class BasicSound;
}

namespace game {

class ChallengeInfo;
class ChallengeScoreboard;
class ChallengeTimer;
class Cloud;
class Debris;
class InputLayer;
class InputLayerEvent;
class Kite;
class KiteKey;

// The kite in a storm of the colonies era. A flyer at the bottom holds the string of a kite; storm
// clouds drift left to right and, one at a time, flash a warning and fire a bolt. Swipes anywhere
// push the kite; a kite touching a bolt at its brightest shocks the flyer: a strike, one point and
// two seconds back. Debris flies across the sky; once ten pieces are up a fact badge crosses once,
// and a tap on it finds the fact. When the 20 s clock runs out the run ends, always passed, with the
// strikes as its score.
class TobrellKiteChallenge final : public AbstractChallenge {
public:
    // A run: Opening (built, the goals panel up) → Playing (the clock runs; swipes, taps and strikes
    // count) → Ending (the time is up: the sky goes on, input and strikes are ignored, and the end
    // comes END_TICKS + 1 ticks later) → Closed (the result stands and the game has closed).
    enum class Phase { Opening, Playing, Ending, Closed };

    static constexpr const char* ID = ChallengeID::FLY_KITE;
    static constexpr const char* NAME = "TobrellKiteChallenge";
    static constexpr const char* RESULT_UNIT = "STRIKES";

    static constexpr const char* GOAL_1 = "tobrellKite_goal1";
    static constexpr const char* GOAL_2 = "tobrellKite_goal2";
    static constexpr const char* GOAL_3 = "tobrellKite_goal3";
    static constexpr int GOAL_TARGET_1 = 3;
    static constexpr int GOAL_TARGET_2 = 5;
    static constexpr int GOAL_TARGET_3 = 10;

    static constexpr int TIME_LIMIT = 20;
    static constexpr int STRIKE_TIME_BONUS = 2;
    static constexpr double MAX_FLASH_DELAY = 1.75;
    static constexpr double MIN_FLASH_DELAY = 0.75;
    static constexpr double MAX_DEBRIS_DELAY = 1.75;
    static constexpr double MIN_DEBRIS_DELAY = 0.35;
    static constexpr std::size_t MAX_DEBRIS = 10;
    static constexpr double ROUND_DIFF_INC = 0.1;
    static constexpr int FIRST_ADVANCE_STRIKES = 6;
    static constexpr int ADVANCE_STRIKE_STEP = 5;
    static constexpr double ARM_LENGTH = 90;
    static constexpr double ARM_ROTATION_OFFSET = 112;
    static constexpr double MAX_WIND_ALPHA = 0.75;
    // The bolt shocks only above this brightness.
    static constexpr double SHOCK_STRENGTH = 0.75;
    // Ticks of the end phase before the run closes on the next one.
    static constexpr int END_TICKS = 120;
    static constexpr int SHOCK_FRAMES = 35;
    static constexpr double SHOCK_CHANGE = 1000;
    static constexpr int WIND_IN_FRAMES = 10;
    static constexpr int WIND_OUT_FRAMES = 50;
    static constexpr double DRAG_VOLUME = 0.5;
    static constexpr int SOUND_VARIANTS = 3;
    static constexpr double BADGE_HEIGHT_SHARE = 0.5;
    static constexpr double SCOREBOARD_Y = 11;
    // The flyer and the spool are drawn for a screen this tall.
    static constexpr double ART_HEIGHT = 768;
    // A cloud laid out across the sky starts this share of its width left of the scene.
    static constexpr double FIRST_CLOUD_SHARE = 0.75;
    static constexpr double CLOUD_GAP = 50;

    static ChallengeInfo& challengeInfo();
    static const platform::ArtContract& artContract();
    const platform::ArtContract& contract() const override { return artContract(); }
    static double lerp(double t, double min, double max) { return min + t * (max - min); }

    TobrellKiteChallenge();
    ~TobrellKiteChallenge() override;

    void init() override;
    void startChallenge() override;
    void setPaused(bool paused) override;
    void dispose() override;

    Phase phase() const { return _phase; }

protected:
    void build() override;
    void update(double deltaTime) override;
    void onTimerComplete(platform::Event& event) override;

private:
    void buildUI(const std::shared_ptr<platform::MovieClip>& lib);
    void updateClouds(double dt);
    std::shared_ptr<Cloud> getCloud();
    void recycleCloud(const std::shared_ptr<Cloud>& cloud);
    void flashLightning();
    void lightningStrike(const std::string& cloudName);
    void testStrike();
    void shockPim();
    void updatePimShock();
    void advanceRound();
    void checkGoals();
    void updatePim();
    void updateKite(double dt);
    void updateString();
    void updateKey(double dt);
    void updateDebris(double dt);
    void onInputPress(platform::MouseEvent& event);
    void onInputSwipe(InputLayerEvent& event);
    void onInputTap(InputLayerEvent& event);
    void updateWind();
    void closeGame();
    // Input counts only while playing, from a press made since the last pause.
    bool takesInput() const;
    platform::Point sceneOf(const platform::DisplayObject& space, const platform::Point& p) const;

    Phase _phase = Phase::Opening;
    double _roundDiff = 0;
    double _flashRate = MAX_FLASH_DELAY;
    double _flashTimer = 0;
    double _debrisRate = 0;
    double _debrisTimer = 0;
    int _lightningStrikes = 0;
    int _strikesToAdvance = FIRST_ADVANCE_STRIKES;
    int _failTimer = END_TICKS;
    bool _factoidCollected = false;
    bool _factoidShown = false;
    bool _cloudActive = false;
    bool _shockPim = false;
    bool _blowWind = false;
    // A pause broke the gesture under way: its release is no swipe and no tap.
    bool _gestureBroken = false;

    std::vector<std::shared_ptr<Cloud>> _cloudPool;
    std::vector<std::shared_ptr<Cloud>> _activeClouds;
    std::vector<std::shared_ptr<Cloud>> _cloudsToRecycle;
    std::vector<std::shared_ptr<Debris>> _debris;
    std::vector<std::shared_ptr<Debris>> _activeDebris;

    std::shared_ptr<platform::Sprite> _gameScene;
    std::shared_ptr<Kite> _kite;
    std::shared_ptr<KiteKey> _key;
    std::shared_ptr<platform::MovieClip> _pim;
    std::shared_ptr<platform::MovieClip> _pimArm;
    std::shared_ptr<platform::MovieClip> _pimAnim;
    std::shared_ptr<platform::MovieClip> _skeleton;
    std::shared_ptr<platform::DisplayObject> _kiteAnchor;
    std::shared_ptr<platform::DisplayObject> _kiteAnchor2;
    std::shared_ptr<platform::Sprite> _kiteString;
    std::shared_ptr<platform::DisplayObject> _spoolPoint;
    std::shared_ptr<platform::MovieClip> _windGust;
    std::shared_ptr<Debris> _factoid;
    std::shared_ptr<platform::MovieClip> _bg;
    std::shared_ptr<ChallengeScoreboard> _scoreboard;
    std::shared_ptr<ChallengeTimer> _gameTimer;
    std::shared_ptr<InputLayer> _inputLayer;
    std::vector<std::shared_ptr<platform::MovieClip>> _playing;

    std::optional<framework::BasicTween> _shockTween;
    std::optional<framework::BasicTween> _windFadeInTween;
    std::optional<framework::BasicTween> _windFadeOutTween;

    std::shared_ptr<framework::BasicSound> _dragSound;
    std::vector<std::shared_ptr<framework::BasicSound>> _electrocuteSounds;
    std::vector<std::shared_ptr<framework::BasicSound>> _strikeSounds;
    std::vector<std::shared_ptr<framework::BasicSound>> _warnSounds;

    friend struct TobrellKiteChallengeProbe;
};

} // namespace game
