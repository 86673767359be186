#pragma once

#include "game/screens/challenge/AbstractChallenge.h"
#include "game/screens/challenge/ChallengeID.h"

#include "framework/motion/BasicTween.h"
#include "platform/display/Point.h"

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {
class ArtContract;
class MouseEvent;
class MovieClip;
class Sprite;
} // namespace platform
namespace framework {
class BasicSound;
class Timeline;
} // namespace framework

namespace game {

class ChallengeScoreboard;
class ChallengeTimer;

// Grow corn: drag the shovel, the seed and the water from the right edge onto the field's plots; a
// watered plant grows through three stages and bears two ears, each harvested with a tap for a point.
// Crows land on ripening ears and carry them off after one peck loop, gophers chew the stalks; taps
// shoo both. The run lasts the clock's 120 s and always passes, with the ears harvested as its score.
class PlantCornChallenge final : public AbstractChallenge {
public:
    // A run: Playing (the clock runs) → TimesUp (the clock has run out: the banner is up, the state
    // reads "timesUp", play goes on and WAIT_TICKS ticks count down, the tick of the time-out being the
    // first) → Closed (on the tick the wait goes below 0 the result is stored, the run passes and
    // closes). Tool copies, stage animations and the pests' clips step on display frames in every
    // phase, paused or not.
    enum class Phase { Playing, TimesUp, Closed };
    // The three tools, in the order of their icons.
    enum class Tool { Shovel, Seed, Water };

    static constexpr const char* ID = ChallengeID::PLANT_CORN;
    static constexpr const char* NAME = "PlantCornChallenge";
    static constexpr const char* UNIT = "Corn";
    static constexpr const char* ACHV_CORN2 = "plantCorn_corn2";
    static constexpr const char* ACHV_CORN3 = "plantCorn_corn3";
    static constexpr const char* ACHV_CROWS = "plantCorn_crows";
    static constexpr const char* ACHV_GOPHERS = "plantCorn_gophers";

    static constexpr int ACHV_CORN2_COUNT = 20;
    static constexpr int ACHV_CORN3_COUNT = 30;
    static constexpr int TIME_LIMIT = 120;
    static constexpr int WAIT_TICKS = 90;
    static constexpr double ROOSTER_TIME = 2;
    static constexpr double GRAB_VOLUME = 0.5;
    static constexpr int COPIES_PER_TOOL = 2;
    // The icons' heights from the screen's middle, in icon heights.
    static constexpr double DIG_ICON_Y = -1.7;
    static constexpr double SEED_ICON_Y = -0.5;
    static constexpr double WATER_ICON_Y = 0.7;

    // The pests.
    static constexpr double CROW_SPAWN_INTERVAL_START = 10;
    static constexpr double CROW_SPAWN_INTERVAL_FACTOR = 0.9;
    static constexpr double CROW_FLY_SPEED = 500;
    static constexpr double CROW_LAND_DIST = 150;
    static constexpr int CROW_STATE_LAND = 0;
    static constexpr int CROW_STATE_STEAL = 1;
    static constexpr int CROW_STATE_SHOO = 2;
    static constexpr double CROW_RISE_MIN = 200;
    static constexpr double CROW_RISE_RANGE = 200;
    static constexpr double GOPHER_SPAWN_INTERVAL_START = 15;
    static constexpr double GOPHER_SPAWN_INTERVAL_FACTOR = 0.9;
    static constexpr int ACHV_CROW_COUNT = 3;
    static constexpr int ACHV_GOPHER_COUNT = 3;
    // Least pools the game plays with: plots for the fact to pop out, crows and puffs to share.
    static constexpr int MIN_PLOTS = 2;
    static constexpr int MIN_CROWS = 3;
    static constexpr int MIN_PUFFS = 2;

    static constexpr const char* LOG_NO_COPY = "Player is faster than the animation... make more duplicates.";

    // What the game reads of its art package, checked when it is built.
    static const platform::ArtContract& artContract();
    const platform::ArtContract& contract() const override { return artContract(); }

    PlantCornChallenge();
    ~PlantCornChallenge() override;

    void init() override;
    void open() override;
    void setPaused(bool paused) override;
    void backgroundTick(double deltaTime) override;
    void dispose() override;

protected:
    void build() override;
    void update(double deltaTime) override;
    void onTimerComplete(platform::Event& event) override;

private:
    class Plot;
    struct Ear;

    // A plot as plain values, for the probe: stage, health and water, its ears (in use, growth,
    // stolen, a stage point on the cob), its gopher and its highlight.
    struct PlotView {
        std::string stage;
        double health = 0;
        double water = 0;
        platform::Point origin;
        struct EarView {
            bool inUse = false;
            double growth = 0;
            bool stolen = false;
            platform::Point global;
        };
        std::array<EarView, 2> ears;
        bool gopherEating = false;
        platform::Point gopherGlobal;
        bool selected = false;
        bool red = false;
    };
    PlotView plotView(std::size_t index) const;

    // One copy of a tool: its clip player and, while it flies to a plot, its glide and its effect.
    struct ToolCopy {
        Tool tool = Tool::Shovel;
        std::shared_ptr<framework::Timeline> timeline;
        std::optional<framework::BasicTween> moveTweenX;
        std::optional<framework::BasicTween> moveTweenY;
        bool inFlight = false;
        bool effectDone = false;
    };
    // A crow of the pool and where it is in its visit.
    struct Crow {
        std::shared_ptr<framework::Timeline> timeline;
        int state = CROW_STATE_LAND;
        int peckCount = 0;
        platform::Point targetPos;
        // The ear whose perch holds the crow while it flies in, pecks or steals; null once shooed.
        Ear* ear = nullptr;
    };
    struct Puff {
        std::shared_ptr<framework::Timeline> timeline;
    };

    void buildScene(const std::shared_ptr<platform::MovieClip>& lib);
    void buildHUD(const std::shared_ptr<platform::MovieClip>& lib);
    std::shared_ptr<platform::MovieClip> takeOut(const std::shared_ptr<platform::MovieClip>& lib,
                                                 const std::string& name, double scale);

    // Tools.
    void onIconDown(Tool tool, platform::MouseEvent& event);
    void onDragMove(platform::MouseEvent& event);
    void onDragRelease(platform::MouseEvent& event);
    void dropHeldCopy();
    ToolCopy* getUnusedTimeline(Tool tool);
    Plot* getPlotAt(const platform::Point& global) const;
    Plot* getSelectedPlot() const;
    void unhighlightAll();
    static bool canAct(Tool tool, const Plot& plot);
    void stepCopies();
    void stepCopy(ToolCopy& copy);
    void freeCopy(ToolCopy& copy);
    platform::Point globalOf(const platform::DisplayObject& object) const;
    void dig(Plot& plot);

    // Taps and harvest.
    void onGroundClick(platform::MouseEvent& event);
    void harvest(Ear& ear);
    int points() const;

    // Pests.
    void stepCrowSpawn(double dt);
    void stepGopherSpawn(double dt);
    bool trySpawnCrow();
    bool trySpawnGopher();
    void updateCrows(double dt);
    void stepCrowClips();
    void onCrowAnimComplete(Crow& crow);
    void steal(Crow& crow);
    void shooCrow(Crow& crow);
    void shooCrowsOn(const Ear& ear);
    void takeOffCrow(Crow& crow);
    void flap(Crow& crow, const char* label);
    platform::Point offScreenPoint(bool left, const platform::DisplayObject& space,
                                   const platform::DisplayObject& crow) const;
    void puffAt(const platform::Point& global);
    void stepPuffs();

    void playSound(const char* id, double volume = 1);
    void stopListening();
    void endEveryPlay();

    Phase _phase = Phase::Playing;
    std::shared_ptr<platform::Sprite> _backLayer;
    std::shared_ptr<platform::Sprite> _midLayer;
    std::shared_ptr<platform::Sprite> _hudLayer;
    std::shared_ptr<platform::MovieClip> _sky;
    std::shared_ptr<platform::MovieClip> _plotsContainer;
    std::vector<std::unique_ptr<Plot>> _plots;
    std::array<std::vector<ToolCopy>, 3> _copies;
    std::array<std::shared_ptr<platform::MovieClip>, 3> _icons;
    ToolCopy* _dragTimeline = nullptr;
    std::vector<Crow> _crows;
    std::vector<Puff> _featherPoofs;
    double _crowSpawnFuse = CROW_SPAWN_INTERVAL_START;
    double _crowSpawnInterval = CROW_SPAWN_INTERVAL_START;
    double _gopherSpawnFuse = GOPHER_SPAWN_INTERVAL_START;
    double _gopherSpawnInterval = GOPHER_SPAWN_INTERVAL_START;
    int _crowsThwarted = 0;
    int _gophersThwarted = 0;
    std::map<std::string, std::shared_ptr<framework::BasicSound>, std::less<>> _sounds;
    std::shared_ptr<ChallengeTimer> _timer;
    std::shared_ptr<ChallengeScoreboard> _scoreboard;
    int _waitTimer = WAIT_TICKS;
    std::shared_ptr<platform::MovieClip> _factoid;
    bool _playRoosterCrow = true;
    double _scale = 1;

    friend struct PlantCornChallengeProbe;
};

} // namespace game
