/*
 * Runs a timed farming game: tools are dragged onto plots to dig, sow and water, and ripe ears are
 * tapped for points while crows and gophers attack the crop. Two loops drive it: update carries
 * growth, health, spawning and crow flight, while backgroundTick notices when clip plays end and
 * turns those endings into effects. A plot's stage is the label its stalk clip stands on and its
 * health is the value its bar holds, so neither is stored a second time. Crows point at ears
 * inside plots, and tools, crows and puffs come from fixed pools in which a clip without a parent
 * is free. Without accepted art no scene is built and both loops leave the game's own work undone.
 * When the clock runs out a wait counted in updates follows, then the result is reported and the
 * game closes.
 */
#include "game/screens/challenge/challenges/PlantCornChallenge.h"

#include "framework/app/App.h"
#include "framework/display/Timeline.h"
#include "framework/media/BasicSound.h"
#include "framework/motion/easing/Cubic.h"
#include "game/audio/AmbientSound.h"
#include "game/audio/SFX.h"
#include "game/audio/SoundFX.h"
#include "game/screens/challenge/ChallengeResult.h"
#include "game/screens/challenge/ChallengeState.h"
#include "game/screens/challenge/Voriri.h"
#include "game/screens/challenge/challenges/ui/ChallengeScoreboard.h"
#include "game/screens/challenge/challenges/ui/ChallengeTimer.h"
#include "game/screens/challenge/challenges/ui/ScreenArea.h"
#include "game/screens/challenge/challenges/ui/UIArt.h"
#include "platform/art/ArtContract.h"
#include "platform/core/Random.h"
#include "platform/display/ColorTransform.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"
#include "platform/events/MouseEvent.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

namespace game {

using framework::App;
using framework::Timeline;
using platform::DisplayObject;
using platform::Event;
using platform::MouseEvent;
using platform::MovieClip;
using platform::Point;

namespace {

constexpr const char* LIB_FILE = "challenges/PlantCorn";
constexpr const char* AMBIENCE = "ambience";
constexpr const char* SND_ROOSTER = "rooster_crow";
constexpr const char* SND_GRAB = "grab_tool";
constexpr const char* SND_DIG = "dig";
constexpr const char* SND_SEED = "plant_seed";
constexpr const char* SND_SPROUT = "plant_sprout";
constexpr const char* SND_GROWTH = "plant_growth";
constexpr const char* SND_WATER = "water";
constexpr const char* SND_CROW_HIT = "crow_hit";
constexpr const char* SND_RODENT_FIRST = "rodent_initial_spawn";
constexpr const char* SND_RODENT_SPAWN = "rodent_spawn";
constexpr const char* SND_RODENT_HIT = "rodent_hit";
constexpr const char* SND_RODENT_CHEW = "rodent_chew";
// These ids must match keys in SOUND_FILES letter for letter, because playSound silently ignores
// an id it does not find.
constexpr std::array<const char*, 3> CROW_SPAWN_SOUNDS{"crow_spawn1", "crow_spawn2", "crow_spawn3"};

// Sound ids and files, in the order the game declares them.
constexpr std::array<std::pair<const char*, const char*>, 16> SOUND_FILES{{
    {SND_ROOSTER, "challenges/PlantCorn_RoosterCrow.mp3"},
    {SND_GRAB, "challenges/PlantCorn_GrabTool.mp3"},
    {SND_DIG, "challenges/PlantCorn_Dig.mp3"},
    {SND_SEED, "challenges/PlantCorn_PlantSeed.mp3"},
    {SND_SPROUT, "challenges/PlantCorn_PlantSprout.mp3"},
    {SND_GROWTH, "challenges/PlantCorn_PlantGrowth.mp3"},
    {SND_WATER, "challenges/PlantCorn_Water.mp3"},
    {"crow_spawn1", "challenges/PlantCorn_CrowSpawn.mp3"},
    {"crow_spawn2", "challenges/PlantCorn_CrowSpawn2.mp3"},
    {"crow_spawn3", "challenges/PlantCorn_CrowSpawn3.mp3"},
    {SND_CROW_HIT, "challenges/PlantCorn_CrowHit.mp3"},
    {SND_RODENT_FIRST, "challenges/PlantCorn_RodentSpawn.mp3"},
    {SND_RODENT_SPAWN, "challenges/PlantCorn_RodentSpawn2.mp3"},
    {SND_RODENT_HIT, "challenges/PlantCorn_RodentHit.mp3"},
    {SND_RODENT_CHEW, "challenges/PlantCorn_RodentChew.mp3"},
    {nullptr, nullptr},
}};

// Indexed by the numeric value of Tool, as are ICON_ART and ICON_Y: buildScene and buildHUD cast
// the index straight to Tool, so the order of the three tables and of the enum must change
// together.
constexpr std::array<const char*, 3> TOOL_ART{"shovel", "cornKernel", "waterDrop"};
constexpr std::array<const char*, 3> ICON_ART{"uiDig", "uiSeed", "uiWater"};
// Offsets from the middle of the screen, counted in icon heights rather than pixels.
constexpr std::array<double, 3> ICON_Y{PlantCornChallenge::DIG_ICON_Y, PlantCornChallenge::SEED_ICON_Y,
                                       PlantCornChallenge::WATER_ICON_Y};

// Frame labels of the art.
constexpr const char* LABEL_DIG = "dig";
constexpr const char* LABEL_HOLE = "hole";
constexpr const char* LABEL_SPLASH = "splash";
constexpr const char* CROW_TAKE_OFF = "take_off";
constexpr const char* CROW_FLAP_LOOP = "flap_loop";
// Also the upper limit of a flap: flap() stops one frame before this label, so reordering the
// crow's labels changes what loops in the air.
constexpr const char* CROW_LAND = "land";
constexpr const char* CROW_LAND_END = "land_end";
constexpr const char* CROW_PECK_LOOP = "peck_loop";
constexpr const char* GOPHER_ENTER = "gopher_enter";
constexpr const char* GOPHER_EAT_START = "eat_loop_start";
constexpr const char* GOPHER_EAT_END = "eat_loop_end";
constexpr const char* GOPHER_EXIT = "exit";

// Points inside a ripe cob and a gopher's body, in their own coordinates, for the probe.
constexpr Point EAR_TAP_POINT{-20, -22};
constexpr Point GOPHER_TAP_POINT{0, -14};

// A uniform pick among `count` things.
std::size_t randomIndex(std::size_t count) {
    // `count` must be at least 1, since `count - 1` below would wrap around for zero; both callers
    // return early on an empty list. For count 3, a draw of 0.99 gives 2.97, cut to index 2.
    const auto index = static_cast<std::size_t>(platform::Random::next() * static_cast<double>(count));
    return std::min(index, count - 1);
}

double distance(const Point& a, const Point& b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

// Moves `object` towards `target` by `step`; false once it is within `near`, where it stays.
bool moveTowards(DisplayObject& object, const Point& target, double step, double near) {
    const Point at{object.x(), object.y()};
    const double d = distance(at, target);
    // Tested before moving, so the call that arrives still returns true and the next one reports
    // false. From 0 towards 10 with step 4 and near 1, the object stands at 4, 8 and 10, and the
    // fourth call returns false. It also keeps a zero distance out of the division below.
    if (d <= near)
        return false;
    // Capped at the remaining distance so a long tick cannot carry the object past its target.
    const double s = std::min(step, d);
    object.setX(at.x + (target.x - at.x) / d * s);
    object.setY(at.y + (target.y - at.y) / d * s);
    return true;
}

// The plot's health: a small vertical bar whose fill runs from red (empty) through yellow to green
// (full), masked to the inside of its rounded case.
class HealthBar final : public platform::Sprite {
public:
    static constexpr double WIDTH = 12;
    static constexpr double HEIGHT = 32;
    static constexpr double PAD = 2;
    static constexpr double FILL_WIDTH = WIDTH - 2 * PAD;
    // Height left inside the case: the line is 32 long and its round caps add half the width, 6,
    // at each end, giving 44; less PAD at both ends that is 40, or HEIGHT + 8. A change to WIDTH
    // or PAD must be carried over here by hand.
    static constexpr double FILL_HEIGHT = HEIGHT + 8;

    HealthBar() {
        auto caseShape = std::make_shared<platform::Shape>();
        // The runtime's strokes have round caps: a line of the bar's width makes the rounded case.
        caseShape->graphics().lineStyle(WIDTH, 0x000000);
        caseShape->graphics().moveTo(0, -HEIGHT / 2);
        caseShape->graphics().lineTo(0, HEIGHT / 2);
        addChild(caseShape);
        _fill = std::make_shared<platform::Shape>();
        addChild(_fill);
        auto mask = std::make_shared<platform::Shape>();
        mask->graphics().beginFill(0xffffff);
        mask->graphics().drawRoundRect(-FILL_WIDTH / 2, -FILL_HEIGHT / 2, FILL_WIDTH, FILL_HEIGHT,
                                       FILL_WIDTH);
        mask->graphics().endFill();
        addChild(mask);
        // The mask rounds the corners of the plain rectangle that setPercent draws, so the fill
        // can stay a simple drawRect at every level.
        _fill->setMask(mask);
        setPercent(1);
    }

    double percent() const { return _percent; }
    void setPercent(double p) {
        // The clamped value is also the plot's stored health, read back through percent(), so
        // health cannot leave 0 to 1 whatever a caller computes. The fill grows up from the
        // bottom: 0.25 draws the band from y 10 to y 20.
        _percent = std::clamp(p, 0.0, 1.0);
        _fill->graphics().clear();
        _fill->graphics().beginFill(colour(_percent));
        // A filled rectangle rather than a capless stroke: the runtime rounds every stroke's ends.
        _fill->graphics().drawRect(-FILL_WIDTH / 2, FILL_HEIGHT / 2 - FILL_HEIGHT * _percent, FILL_WIDTH,
                                   FILL_HEIGHT * _percent);
        _fill->graphics().endFill();
    }
    // Green rises over the lower half and red falls over the upper half, meeting in yellow at 0.5.
    // For 0.25 this gives red 255 and green 127; for 0.75, red 127 and green 255.
    static std::uint32_t colour(double p) {
        const int red = p < 0.5 ? 255 : static_cast<int>(255 * (2 - 2 * p));
        const int green = p < 0.5 ? static_cast<int>(510 * p) : 255;
        return static_cast<std::uint32_t>(std::clamp(red, 0, 255) << 16 | std::clamp(green, 0, 255) << 8);
    }

private:
    std::shared_ptr<platform::Shape> _fill;
    double _percent = 1;
};

} // namespace

// An ear of corn on a stalk: its clip and the values it carries.
struct PlantCornChallenge::Ear {
    // Null until the adult animation ends and chooseEars assigns it, and null again once the plot
    // is dug, so users of an ear test it first.
    std::shared_ptr<MovieClip> clip;
    // Below 0 the ear is waiting to regrow, from 0 to 1 it is growing, and at 1 it is ripe and can
    // be picked.
    double growth = -1;
    // Set while a crow carries the ear off; it stops growth, picking and new crows until resetCorn
    // clears it.
    bool stolen = false;
    // Where resetCorn puts the clip back, since a stealing crow moves the ear clip itself.
    double origX = 0, origY = 0;
    Plot* plot = nullptr;

    // The perch sits inside the ear clip, so a crow added to it travels with the ear when the ear
    // is moved.
    std::shared_ptr<MovieClip> perch() const { return clip ? clip->findAs<MovieClip>("crowPerch") : nullptr; }
};

// One plot of the field: its clip, stage, water, health, growth, ears, gopher and the fact clip that
// may pop out of it.
class PlantCornChallenge::Plot {
public:
    // These names are frame labels of the stalk clip, compared against its current label. The
    // sprout, teen and adult names are also the names of the plant clips inside the stalk, which
    // tick looks up to show withering.
    static constexpr const char* STAGE_EMPTY = "empty";
    static constexpr const char* STAGE_HOLE = "hole";
    static constexpr const char* STAGE_HOLE_FACTOID = "hole_factoid";
    static constexpr const char* STAGE_PLANTED = "planted";
    static constexpr const char* STAGE_SPROUT = "sprout";
    static constexpr const char* STAGE_TEEN = "teen";
    static constexpr const char* STAGE_ADULT = "adult";
    // Per unit of dt at full health, so a plant needs 12.5 units to go from sprout to teen (growth
    // 0.5) and as many again to adult.
    static constexpr double GROWTH_RATE = 0.04;
    static constexpr double CORN_GROWTH_RATE = 0.1;
    // A picked or stolen ear restarts here instead of at 0: at full health it takes 10 units of dt
    // to climb back to 0 and another 10 to ripen, twice as long as the first crop.
    static constexpr double CORN_PICKED_DELAY = -1;
    // Water falls from 1 to 0 in 20 units of dt and to its floor of -1 in 40. Damage grows with
    // the shortage, so a healthy plant left alone dies about 40 units after its last watering.
    static constexpr double WATER_DRAINAGE = -0.05;
    static constexpr double WATER_DAMAGE_RATE = -0.1;
    // Zero, so being watered only halts the damage; lost health comes back through
    // WATER_INSTA_HEAL alone.
    static constexpr double WATER_HEAL_RATE = 0;
    static constexpr double WATER_INSTA_HEAL = 0.35;
    static constexpr double GOPHER_DAMAGE = 0.1;
    static constexpr double HEALTH_BAR_X = -30, HEALTH_BAR_Y = -30;
    static constexpr double CROW_PERCH_GROWTH = 0.1;
    static constexpr double GOPHER_MIN_HEALTH = 0.5;

    using PlaySound = std::function<void(const char*)>;

    // The view's child clips are used without null tests, which holds because the art contract
    // names them. Both ears keep a pointer to this object, so a Plot must stay at one address for
    // its whole life.
    Plot(std::shared_ptr<MovieClip> view, PlaySound playSound)
        : _view(std::move(view)), _playSound(std::move(playSound)) {
        _selected = _view->findAs<MovieClip>("selected");
        _selected->setVisible(false);
        _stalk = std::make_shared<Timeline>(_view->findAs<MovieClip>("cornStalk"));
        _stalk->gotoAndStop(STAGE_EMPTY);
        gopher = std::make_shared<Timeline>(_view->findAs<MovieClip>("gopher"));
        gopher->view->setVisible(false);
        _healthBar = std::make_shared<HealthBar>();
        _healthBar->setX(HEALTH_BAR_X);
        _healthBar->setY(HEALTH_BAR_Y);
        _healthBar->setVisible(false);
        _corn1.plot = _corn2.plot = this;
    }

    // Returns a picked or stolen ear to its stalk, rewound and waiting to regrow. An ear whose
    // plot was dug has no clip left and is skipped.
    static void resetCorn(Ear& ear) {
        if (!ear.clip)
            return;
        ear.clip->setX(ear.origX);
        ear.clip->setY(ear.origY);
        ear.clip->gotoAndStop(1);
        ear.growth = CORN_PICKED_DELAY;
        ear.stolen = false;
    }

    // Caches the plot's origin in the game's own coordinates, the space in which held tools are
    // placed, so onDragRelease can glide a tool straight to it.
    void init(const DisplayObject& game) {
        const Point global = _view->localToGlobal({0, 0});
        _pos = game.globalToLocal(global);
    }

    // Advances water, health, growth and ears for one tick, in that order, so growth uses the
    // health just computed. Plots without a living or dead plant return at once: a hole or a sown
    // seed neither dries nor suffers.
    void tick(double dt) {
        const std::string label = stage();
        if (label != STAGE_SPROUT && label != STAGE_TEEN && label != STAGE_ADULT)
            return;
        _watered = std::max(-1.0, _watered + WATER_DRAINAGE * dt);
        double h = health();
        // Health that has reached 0 stays there: neither this branch nor fillWater raises it, and
        // only a fresh hole resets it to full.
        if (h > 0) {
            if (_watered > 0)
                h += WATER_HEAL_RATE * _watered * dt;
            else
                h += WATER_DAMAGE_RATE * -_watered * dt;
            // `_watered` is 0 or less in the branch above, so the two negatives leave a loss: at
            // water -0.5 one unit of dt costs 0.05 health. The bar shows only while health lies
            // below full, and a plant that dies here sends its gopher away.
            if (h >= 1) {
                h = 1;
                _healthBar->setVisible(false);
            } else if (h <= 0) {
                h = 0;
                if (gopherVisiting())
                    shooGopher();
            } else {
                _healthBar->setVisible(true);
            }
            _healthBar->setPercent(h);
        }
        if (h >= 0.5) {
            // Growth speed scales with 2h - 1: full at health 1, half at 0.75, nothing at 0.5.
            // Below 0.5 the plant keeps what it has grown but gains no more.
            _growth = std::min(1.0, _growth + GROWTH_RATE * (2 * h - 1) * dt);
            if (label == STAGE_SPROUT && _growth >= 0.5) {
                setStage(STAGE_TEEN);
            } else if (label == STAGE_TEEN && _growth >= 1) {
                setStage(STAGE_ADULT);
            } else if (label == STAGE_ADULT) {
                for (Ear* ear : {&_corn1, &_corn2}) {
                    // The clip is still null while the adult animation runs, so ears start to grow
                    // only after chooseEars.
                    if (!ear->clip || ear->stolen)
                        continue;
                    ear->growth = std::min(1.0, ear->growth + CORN_GROWTH_RATE * (2 * h - 1) * dt);
                    const int frames = ear->clip->totalFrames();
                    // Frames count from 1. With 20 frames, growth 0.5 shows frame 11 and growth 1
                    // gives 21, capped to 20; the negative waiting range stays on frame 1.
                    ear->clip->gotoAndStop(
                        std::min(frames, static_cast<int>(frames * std::max(ear->growth, 0.0)) + 1));
                }
            }
        }
        // The plant withers as its health falls.
        if (auto plant = _stalk->view->findAs<MovieClip>(stage())) {
            const int frames = plant->totalFrames();
            // The stage is read afresh for this lookup because the code above may just have moved
            // it on. Full health shows frame 1 and zero health the last frame.
            plant->gotoAndStop(std::min(frames, static_cast<int>(frames * (1 - health())) + 1));
        }
    }

    // Refills the water and gives back a fixed 0.35 of health, capped at full: 0.5 becomes 0.85,
    // and 0.7 becomes 1 and hides the bar. On a sown plot this is also what starts the sprout.
    void fillWater() {
        _watered = 1;
        double h = health();
        // A dead plant takes the water but is not revived; it has to be dug up.
        if (h > 0) {
            h += WATER_INSTA_HEAL;
            if (h >= 1) {
                h = 1;
                _healthBar->setVisible(false);
            }
            _healthBar->setPercent(h);
        }
        if (stage() == STAGE_PLANTED)
            setStage(STAGE_SPROUT);
    }

    // The highlight's shape doubles as the plot's drop area. onDragMove hides the highlights
    // before asking, so the test has to work on a hidden clip.
    bool hitTestPoint(const Point& global) const { return _selected->hitTestPoint(global.x, global.y, true); }

    // Lists the ears a crow may fly to: grown past CROW_PERCH_GROWTH, still on the stalk and with
    // a perch in the clip. An ear already visited by another crow stays on the list.
    std::vector<Ear*> getCrowPerches() {
        std::vector<Ear*> out;
        for (Ear* ear : {&_corn1, &_corn2})
            if (ear->clip && ear->growth >= CROW_PERCH_GROWTH && !ear->stolen && ear->perch())
                out.push_back(ear);
        return out;
    }

    // Only the ear's own growth is tested, not the plant's health, so ears that ripened before the
    // plant withered can still be picked.
    Ear* tryPickCorn(const Point& global) {
        for (Ear* ear : {&_corn1, &_corn2})
            if (ear->clip && ear->growth >= 1 && !ear->stolen &&
                ear->clip->hitTestPoint(global.x, global.y, true))
                return ear;
        return nullptr;
    }

    void setSelectedRed(bool red) {
        platform::ColorTransform tint;
        if (red) {
            // The red offset of 255 is also the flag selectedRed() reads back, so the tint and
            // that test must change together.
            tint.redMultiplier = 1;
            tint.redOffset = 255;
            tint.greenMultiplier = 0;
        }
        _selected->setColorTransform(tint);
    }
    bool selected() const { return _selected->visible(); }
    void setSelected(bool shown) { _selected->setVisible(shown); }
    bool selectedRed() const { return _selected->colorTransform().redOffset == 255; }

    double x() const { return _pos.x; }
    double y() const { return _pos.y; }
    // The stalk's current label is the only record of the stage. Stage animations therefore stop
    // before the next label; running one frame further would silently change the stage.
    std::string stage() const { return _stalk->view->currentLabel(); }
    double health() const { return _healthBar->percent(); }
    double water() const { return _watered; }
    double growth() const { return _growth; }
    Ear& corn1() { return _corn1; }
    Ear& corn2() { return _corn2; }
    const std::shared_ptr<MovieClip>& view() const { return _view; }
    const std::shared_ptr<MovieClip>& stalkClip() const { return _stalk->view; }

    // Moves the stalk to a stage, either standing still on it or playing its animation up to the
    // next stage's label. Follow-up work at the end of a play is left to frameStep through
    // `_stalkPlay`.
    void setStage(const std::string& next) {
        // One stage animation at a time: a new stage ends the one still running.
        _stalkPlay = StalkPlay::None;
        if (next == STAGE_HOLE) {
            // Forgetting the clips takes the old ears out of growth, picking and crow spawning.
            // dig() must chase crows off beforehand, since shooCrow needs the clip to find their
            // new parent.
            _corn1.clip = _corn2.clip = nullptr;
            _healthBar->setVisible(false);
            _healthBar->setPercent(1);
            _stalk->gotoAndStop(STAGE_HOLE);
        } else if (next == STAGE_SPROUT) {
            _growth = 0;
            playStage(STAGE_SPROUT, _stalk->getLabelFrameNumber(STAGE_TEEN) - 1);
            _playSound(SND_SPROUT);
            // Added at each sprouting rather than once, which also brings the bar to the front,
            // above anything put on the plot since.
            _view->addChild(_healthBar);
        } else if (next == STAGE_TEEN) {
            playStage(STAGE_TEEN, _stalk->getLabelFrameNumber(STAGE_ADULT) - 1);
            _playSound(SND_GROWTH);
        } else if (next == STAGE_ADULT) {
            playStage(STAGE_ADULT, _stalk->totalFrames());
            _playSound(SND_GROWTH);
            // After playStage, which sets the plain Stage mark; set earlier, this one would be
            // overwritten and no ears would be chosen.
            _stalkPlay = StalkPlay::Adult;
        } else {
            _stalk->gotoAndStop(next);
        }
    }

    // Plays the hole's variant with the fact clip and hands that clip to the game, which tests
    // taps on it. While it runs the stage is not STAGE_HOLE, so canAct refuses seeds until the
    // play ends.
    std::shared_ptr<MovieClip> doFactoidPopout() {
        playStage(STAGE_HOLE_FACTOID, _stalk->getLabelFrameNumber(STAGE_PLANTED) - 1);
        _stalkPlay = StalkPlay::Factoid;
        _factoid = _stalk->view->findAs<MovieClip>("factoid");
        return _factoid;
    }

    // The gopher is away only on its first frame (never seen) or its last (exit finished).
    // Together with a teen or adult plant above half health and no play under way, that makes the
    // plot a target.
    bool canSpawnGopher() const {
        const std::string label = stage();
        const int frame = gopher->currentFrame();
        return (label == STAGE_TEEN || label == STAGE_ADULT) && health() > GOPHER_MIN_HEALTH &&
               (frame == 1 || frame == gopher->totalFrames()) && _gopherPlay == GopherPlay::None;
    }
    void spawnGopher() {
        // The first visit plays the clip from its start with its own sound. Later ones find the
        // clip on its last frame and jump to the enter label, skipping the frames before it.
        if (gopher->currentFrame() == 1) {
            gopher->view->setVisible(true);
            _playSound(SND_RODENT_FIRST);
        } else {
            gopher->gotoAndStop(GOPHER_ENTER);
            _playSound(SND_RODENT_SPAWN);
        }
        gopher->play(GOPHER_EAT_START);
        _gopherPlay = GopherPlay::Entering;
    }
    // A gopher can be chased once its clip has reached the eating labels, but neither while it is
    // still coming up nor when it is already leaving.
    bool canShooGopher() const {
        const std::string label = gopher->view->currentLabel();
        return _gopherPlay != GopherPlay::None && _gopherPlay != GopherPlay::Exiting &&
               (label == GOPHER_EAT_START || label == GOPHER_EAT_END);
    }
    // Jumps straight to the exit and marks it, so the interrupted eating play cannot end in
    // another bite.
    void shooGopher() {
        gopher->gotoAndStop(GOPHER_EXIT);
        gopher->play();
        _gopherPlay = GopherPlay::Exiting;
    }
    bool gopherHit(const Point& global) const {
        return gopher->view->visible() && gopher->view->hitTestPoint(global.x, global.y, true);
    }

    // What hangs on the ends of the stalk's and the gopher's plays, once per display frame.
    void frameStep() {
        // A mark with a player that no longer steps means the play has just finished; jumps
        // elsewhere reset the mark so they are not mistaken for an ending.
        if (_stalkPlay != StalkPlay::None && !_stalk->isStepping()) {
            // Cleared before the follow-up runs, so the effect happens once per play.
            const StalkPlay ended = std::exchange(_stalkPlay, StalkPlay::None);
            if (ended == StalkPlay::Adult)
                chooseEars();
            else if (ended == StalkPlay::Factoid)
                endFactoidPopout();
        }
        if (_gopherPlay != GopherPlay::None && !gopher->isStepping()) {
            if (_gopherPlay == GopherPlay::Entering) {
                // Arriving does no harm yet; the first bite falls when the first eating loop ends.
                _gopherPlay = GopherPlay::Eating;
                gopher->play(GOPHER_EAT_END);
                _playSound(SND_RODENT_CHEW);
            } else if (_gopherPlay == GopherPlay::Eating) {
                bite();
            } else {
                _gopherPlay = GopherPlay::None;
            }
        }
    }

    // Ends every play without its effects, so nothing steps once the game is gone.
    void stopPlays() {
        // Stopping on the current frame leaves the picture as it is, and clearing both marks keeps
        // frameStep from reading the stop as a finished play.
        _stalk->gotoAndStop(_stalk->currentFrame());
        gopher->gotoAndStop(gopher->currentFrame());
        _stalkPlay = StalkPlay::None;
        _gopherPlay = GopherPlay::None;
    }

    std::shared_ptr<Timeline> gopher;

private:
    enum class StalkPlay { None, Stage, Adult, Factoid };
    enum class GopherPlay { None, Entering, Eating, Exiting };

    // Tells whether a dying plant still has a gopher to send off. One already on its exit frames
    // is left alone, or its exit would start again.
    bool gopherVisiting() const {
        const int frame = gopher->currentFrame();
        return frame != 1 && gopher->view->currentLabel() != GOPHER_EXIT;
    }

    void playStage(const char* from, int to) {
        _stalk->gotoAndStop(from);
        _stalk->play(to);
        _stalkPlay = StalkPlay::Stage;
    }

    // Shows either the lower pair, corn1 and corn2, or the upper pair, corn3 and corn4, with equal
    // odds, and binds the shown two to this plot's ears.
    void chooseEars() {
        const bool upper = platform::Random::next() < 0.5;
        auto& stalk = *_stalk->view;
        std::array<std::shared_ptr<MovieClip>, 4> ears{
            stalk.findAs<MovieClip>("corn1"), stalk.findAs<MovieClip>("corn2"),
            stalk.findAs<MovieClip>("corn3"), stalk.findAs<MovieClip>("corn4")};
        const std::size_t first = upper ? 2 : 0;
        for (std::size_t i = 0; i < ears.size(); ++i)
            if (ears[i])
                ears[i]->setVisible(i == first || i == first + 1);
        for (std::size_t i = 0; i < 2; ++i) {
            Ear& ear = i == 0 ? _corn1 : _corn2;
            ear.clip = ears[first + i];
            ear.stolen = false;
            // New ears start at 0, without the wait that resetCorn imposes on regrown ones.
            ear.growth = 0;
            if (ear.clip) {
                ear.origX = ear.clip->x();
                ear.origY = ear.clip->y();
                ear.clip->gotoAndStop(1);
            }
        }
    }

    void endFactoidPopout() {
        // Unless it has been collected, the fact clip stays on the plot, where it was on screen.
        if (_factoid && _factoid->parent() == _stalk->view.get()) {
            // The clip changes parent, so its position goes through global coordinates. This
            // happens before the stalk leaves the pop-out frames below, which would otherwise take
            // the clip out of view.
            const Point global = _factoid->localToGlobal({0, 0});
            const Point local = _view->globalToLocal(global);
            // Holds a reference across the change of parent, when neither display list owns the
            // clip.
            auto kept = _factoid;
            _stalk->view->removeChild(kept.get());
            kept->setX(local.x);
            kept->setY(local.y);
            _view->addChild(kept);
        }
        _factoid.reset();
        _stalk->gotoAndStop(STAGE_HOLE);
    }

    // One eating loop has ended: take 0.1 of health, then start the next loop or leave. The loop
    // repeats until the gopher is chased or the plant dies.
    void bite() {
        double h = health() - GOPHER_DAMAGE;
        if (h <= 0) {
            _healthBar->setPercent(0);
            // The gopher is sent off here because tick skips its health branch for a plant already
            // at 0.
            shooGopher();
            return;
        }
        _healthBar->setPercent(h);
        gopher->gotoAndStop(GOPHER_EAT_START);
        gopher->play(GOPHER_EAT_END);
        _playSound(SND_RODENT_CHEW);
    }

    std::shared_ptr<MovieClip> _view;
    PlaySound _playSound;
    std::shared_ptr<MovieClip> _selected;
    std::shared_ptr<Timeline> _stalk;
    std::shared_ptr<HealthBar> _healthBar;
    std::shared_ptr<MovieClip> _factoid;
    Point _pos;
    Ear _corn1, _corn2;
    double _growth = -1;
    double _watered = -1;
    StalkPlay _stalkPlay = StalkPlay::None;
    GopherPlay _gopherPlay = GopherPlay::None;
};

// The game ------------------------------------------------------------------------------------

const platform::ArtContract& PlantCornChallenge::artContract() {
    // Built once, on the first call. The scene code uses the clips and labels named here without
    // null tests, so a new lookup there needs its entry in this list too.
    static const platform::ArtContract contract = [] {
        platform::ArtContract c;
        c.clip("ground").clip("sky").clip("scoreboardIcon");
        for (const char* icon : ICON_ART)
            c.clip(icon);
        c.clip("plots").minChildren("plots", MIN_PLOTS);
        c.eachChild("plots", "selected");
        c.eachChild("plots", "cornStalk",
                    {Plot::STAGE_EMPTY, Plot::STAGE_HOLE, Plot::STAGE_HOLE_FACTOID, Plot::STAGE_PLANTED,
                     Plot::STAGE_SPROUT, Plot::STAGE_TEEN, Plot::STAGE_ADULT});
        for (const char* part : {"sprout", "teen", "adult", "factoid", "corn1", "corn2", "corn3", "corn4"})
            c.eachChild("plots", std::string("cornStalk/") + part);
        for (const char* ear : {"corn1", "corn2", "corn3", "corn4"})
            c.eachChild("plots", std::string("cornStalk/") + ear + "/crowPerch");
        c.eachChild("plots", "gopher", {GOPHER_ENTER, GOPHER_EAT_START, GOPHER_EAT_END, GOPHER_EXIT});
        for (const char* copy : {"shovel1", "shovel2"})
            c.labels(copy, {LABEL_DIG, LABEL_HOLE});
        for (const char* copy : {"cornKernel1", "cornKernel2"})
            c.clip(copy);
        for (const char* copy : {"waterDrop1", "waterDrop2"})
            c.labels(copy, {LABEL_SPLASH});
        c.clip("crows").minChildren("crows", MIN_CROWS);
        c.eachChild("crows", "", {CROW_TAKE_OFF, CROW_FLAP_LOOP, CROW_LAND, CROW_LAND_END, CROW_PECK_LOOP});
        c.clip("featherPoofs").minChildren("featherPoofs", MIN_PUFFS).eachChild("featherPoofs", "");
        return c;
    }();
    return contract;
}

PlantCornChallenge::PlantCornChallenge() : AbstractChallenge(ID, NAME, UNIT) {}

// Covers a game destroyed without dispose(). After dispose() both calls simply run again, which
// they allow: removed listeners and stopped clips are left as they are.
PlantCornChallenge::~PlantCornChallenge() {
    stopListening();
    endEveryPlay();
}

void PlantCornChallenge::init() {
    log("Difficulty: " + std::to_string(Voriri::currentDifficulty));
    Voriri::setTimeLimit(TIME_LIMIT);
    addArt(LIB_FILE);
    addLoop(AMBIENCE, "challenges/PlantCorn_Ambience");
    // The closing null pair of SOUND_FILES is skipped here and in build().
    for (const auto& [id, file] : SOUND_FILES)
        if (id)
            addSound(id, file);
    AbstractChallenge::init();
}

void PlantCornChallenge::build() {
    useAmbience(AMBIENCE);
    for (const auto& [id, file] : SOUND_FILES)
        if (id)
            _sounds[id] = sound(id);
    // With refused art the scene is never built: `_sky` stays null, the plot list stays empty, and
    // update and backgroundTick use that null as their sign to stop.
    if (auto lib = acceptArt())
        buildScene(lib);
    AbstractChallenge::build();
}

// The volume is set on every play because the sound object is reused, and a level left by an
// earlier call would otherwise carry over.
void PlantCornChallenge::playSound(const char* id, double volume) {
    auto found = _sounds.find(id);
    if (found == _sounds.end())
        return;
    found->second->setVolume(volume);
    found->second->play();
}

// Detaches a clip from the library so it can be placed in a layer of the game. The returned
// pointer keeps it alive in between, and `scale` replaces the clip's own scale.
std::shared_ptr<MovieClip> PlantCornChallenge::takeOut(const std::shared_ptr<MovieClip>& lib,
                                                       const std::string& name, double scale) {
    auto clip = lib->findAs<MovieClip>(name);
    if (auto* parent = clip->parent())
        parent->removeChild(clip.get());
    clip->setScale(scale);
    return clip;
}

void PlantCornChallenge::buildScene(const std::shared_ptr<MovieClip>& lib) {
    const double w = ScreenArea::width();
    const double h = ScreenArea::height();
    auto ground = lib->findAs<MovieClip>("ground");
    // The larger of the two ratios, so the scene covers the screen in both directions and the
    // excess is cut off. For a 1000 by 600 screen and ground 800 wide ending at 400, the ratios
    // are 1.25 and 1.5; 1.5 gives a 1200 by 600 scene.
    _scale = std::max(w / ground->width(), h / (ground->y() + ground->height()));
    ground->setScale(_scale);
    ground->setY(ground->y() * _scale);
    // Measured after scaling, so these are on-screen sizes; the ratio above needed the unscaled
    // ones.
    const double sceneWidth = ground->width();
    const double sceneHeight = ground->y() + ground->height();
    // Centres the scene. A scene wider than the screen gets a negative value: 1200 on 1000 starts
    // at -100.
    const double left = w / 2 - sceneWidth / 2;
    const double top = h / 2 - sceneHeight / 2;

    _backLayer = std::make_shared<platform::Sprite>();
    _backLayer->setName("backLayer");
    // Children take no mouse events, so every tap arrives at the layer itself and onGroundClick
    // decides by point tests what was hit.
    _backLayer->setMouseChildren(false);
    _backLayer->addEventListener(MouseEvent::CLICK, this, &PlantCornChallenge::onGroundClick);
    _midLayer = std::make_shared<platform::Sprite>();
    _midLayer->setName("midLayer");
    // Dragged tools and feather puffs lie in this layer, above the field; with the mouse off they
    // do not swallow taps meant for what is below.
    _midLayer->setMouseEnabled(false);
    _midLayer->setMouseChildren(false);
    _hudLayer = std::make_shared<platform::Sprite>();
    _hudLayer->setName("hudLayer");
    // Only the layer itself ignores the mouse; the icons in it still receive presses.
    _hudLayer->setMouseEnabled(false);

    _sky = takeOut(lib, "sky", _scale);
    _sky->setX(_sky->x() + left);
    _sky->setY(_sky->y() + top);
    _sky->gotoAndStop(1);
    lib->removeChild(ground.get());
    ground->setX(ground->x() + left);
    ground->setY(ground->y() + top);
    _plotsContainer = takeOut(lib, "plots", _scale);
    _plotsContainer->setX(left);
    _plotsContainer->setY(top);
    _backLayer->addChild(_sky);
    _backLayer->addChild(ground);
    _backLayer->addChild(_plotsContainer);
    // Each plot is held by pointer so its address survives growth of the list; ears, crows and the
    // plot's own ears refer to it by raw pointer.
    for (const auto& child : _plotsContainer->children())
        if (auto clip = std::dynamic_pointer_cast<MovieClip>(child))
            _plots.push_back(std::make_unique<Plot>(clip, [this](const char* id) { playSound(id); }));

    // Art names are the tool's name plus a number from 1, such as shovel1. `_dragTimeline` points
    // into these lists, so they must not grow once play has begun.
    for (std::size_t t = 0; t < TOOL_ART.size(); ++t)
        for (int i = 1; i <= COPIES_PER_TOOL; ++i) {
            ToolCopy copy;
            copy.tool = static_cast<Tool>(t);
            copy.timeline = std::make_shared<Timeline>(takeOut(lib, TOOL_ART[t] + std::to_string(i), _scale));
            _copies[t].push_back(std::move(copy));
        }
    // The crows live inside the scaled plots, so they keep their own scale.
    auto crows = lib->findAs<MovieClip>("crows");
    // Walks a copy of the child list, because the loop removes children from the original as it
    // goes.
    for (const auto& child : std::vector(crows->children()))
        if (auto clip = std::dynamic_pointer_cast<MovieClip>(child)) {
            crows->removeChild(clip.get());
            clip->setX(0);
            clip->setY(0);
            Crow crow;
            crow.timeline = std::make_shared<Timeline>(clip);
            _crows.push_back(std::move(crow));
        }
    auto puffs = lib->findAs<MovieClip>("featherPoofs");
    for (const auto& child : std::vector(puffs->children()))
        if (auto clip = std::dynamic_pointer_cast<MovieClip>(child)) {
            puffs->removeChild(clip.get());
            clip->setScale(_scale);
            _featherPoofs.push_back({std::make_shared<Timeline>(clip)});
        }

    buildHUD(lib);
    addChild(_backLayer);
    addChild(_midLayer);
    addChild(_hudLayer);
}

void PlantCornChallenge::buildHUD(const std::shared_ptr<MovieClip>& lib) {
    const double w = ScreenArea::width();
    const double h = ScreenArea::height();
    _timer = std::make_shared<ChallengeTimer>(UIArt::clip(uiLib.get(), "time_bar_assets", NAME),
                                              UIArt::clip(uiLib.get(), "finish_banner", NAME), TIME_LIMIT);
    _hudLayer->addChild(_timer);
    _scoreboard = std::make_shared<ChallengeScoreboard>(uiLib, lib->findAs<MovieClip>("scoreboardIcon"),
                                                        ChallengeScoreboard::DISPLAY_MODE_BASIC);
    _scoreboard->setScale(_scale);
    _hudLayer->addChild(_scoreboard);
    for (std::size_t t = 0; t < ICON_ART.size(); ++t) {
        auto icon = takeOut(lib, ICON_ART[t], _scale);
        icon->setMouseChildren(false);
        // Placed against the right edge by the scaled width, so the scale has to be set first, as
        // takeOut does.
        icon->setX(w - icon->width());
        icon->setY(h / 2 + ICON_Y[t] * icon->height());
        const Tool tool = static_cast<Tool>(t);
        // Registered with `this` as owner: a lambda cannot be named again later, and stopListening
        // removes it through that owner.
        icon->addEventListener(
            MouseEvent::MOUSE_DOWN,
            [this, tool](Event& event) {
                if (auto* mouse = dynamic_cast<MouseEvent*>(&event))
                    onIconDown(tool, *mouse);
            },
            this);
        _icons[t] = icon;
        _hudLayer->addChild(icon);
    }
}

// Plot positions are taken here rather than in buildScene, where the layers are not yet children
// of the game and conversion to its coordinates would have no common ground. The spawn timers and
// counters start afresh as well.
void PlantCornChallenge::open() {
    for (const auto& plot : _plots)
        plot->init(*this);
    _crowSpawnFuse = _crowSpawnInterval = CROW_SPAWN_INTERVAL_START;
    _gopherSpawnFuse = _gopherSpawnInterval = GOPHER_SPAWN_INTERVAL_START;
    _crowsThwarted = _gophersThwarted = 0;
    _playRoosterCrow = true;
    AbstractChallenge::open();
}

void PlantCornChallenge::setPaused(bool paused) {
    // A tool held when the pause comes is dropped without effect; resuming needs a new press.
    if (paused && _dragTimeline)
        dropHeldCopy();
    AbstractChallenge::setPaused(paused);
}

// Gathers one plot's state as plain values, with tap points in global coordinates. An ear without
// a clip reports a default point, which is no place to tap.
PlantCornChallenge::PlotView PlantCornChallenge::plotView(std::size_t index) const {
    Plot& plot = *_plots.at(index);
    PlotView view;
    view.stage = plot.stage();
    view.health = plot.health();
    view.water = plot.water();
    view.origin = globalOf(*plot.view());
    for (std::size_t i = 0; i < 2; ++i) {
        const Ear& ear = i == 0 ? plot.corn1() : plot.corn2();
        view.ears[i] = {ear.clip != nullptr, ear.growth, ear.stolen,
                        ear.clip ? ear.clip->localToGlobal(EAR_TAP_POINT) : Point{}};
    }
    view.gopherEating = plot.canShooGopher();
    view.gopherGlobal = plot.gopher->view->localToGlobal(GOPHER_TAP_POINT);
    view.selected = plot.selected();
    view.red = plot.selectedRed();
    return view;
}

// Tools ---------------------------------------------------------------------------------------

void PlantCornChallenge::onIconDown(Tool tool, MouseEvent& event) {
    if (paused() || disposed() || _phase == Phase::Closed)
        return;
    // Frees the held tool first, so its copy is available again for the search below.
    if (_dragTimeline)
        dropHeldCopy();
    ToolCopy* copy = getUnusedTimeline(tool);
    if (!copy) {
        log(LOG_NO_COPY);
        return;
    }
    const Point at = globalToLocal({event.stageX, event.stageY});
    copy->timeline->view->setX(at.x);
    copy->timeline->view->setY(at.y);
    _midLayer->addChild(copy->timeline->view);
    _dragTimeline = copy;
    playSound(SND_GRAB, GRAB_VOLUME);
    // Moves and the release are heard on the stage, so a release anywhere ends the drag.
    stageDrag.begin(
        stage(), [this](MouseEvent& e) { onDragMove(e); }, [this](MouseEvent& e) { onDragRelease(e); });
}

// A copy on screen, whether held or gliding, has a parent; freeCopy takes the parent away, and
// that alone returns the copy to the pool.
PlantCornChallenge::ToolCopy* PlantCornChallenge::getUnusedTimeline(Tool tool) {
    for (auto& copy : _copies[static_cast<std::size_t>(tool)])
        if (!copy.timeline->view->parent())
            return &copy;
    return nullptr;
}

void PlantCornChallenge::onDragMove(MouseEvent& event) {
    if (!_dragTimeline || paused())
        return;
    const Point global{event.stageX, event.stageY};
    const Point at = globalToLocal(global);
    _dragTimeline->timeline->view->setX(at.x);
    _dragTimeline->timeline->view->setY(at.y);
    // Clearing first keeps the highlight on at most one plot, which getSelectedPlot relies on when
    // the tool is let go.
    unhighlightAll();
    if (Plot* plot = getPlotAt(global)) {
        plot->setSelected(true);
        plot->setSelectedRed(!canAct(_dragTimeline->tool, *plot));
    }
}

void PlantCornChallenge::onDragRelease(MouseEvent&) {
    if (!_dragTimeline || paused())
        return;
    stageDrag.end();
    ToolCopy& copy = *std::exchange(_dragTimeline, nullptr);
    // Must come before unhighlightAll, because the highlight is the record of the target. The
    // target is thus the plot under the last move, and a press released without moving has none.
    Plot* drop = getSelectedPlot();
    unhighlightAll();
    // Asked again at the release: the plot may have changed stage since the last move coloured it.
    if (!drop || !canAct(copy.tool, *drop)) {
        freeCopy(copy);
        return;
    }
    auto& view = *copy.timeline->view;
    int glideFrames = copy.timeline->totalFrames();
    const char* sound = SND_SEED;
    if (copy.tool == Tool::Shovel) {
        // The shovel must be in place when its digging frames begin, so its glide ends at that
        // label; the seed and the drop glide for the whole length of their clip.
        glideFrames = copy.timeline->getLabelFrameNumber(LABEL_DIG);
        sound = SND_DIG;
    } else if (copy.tool == Tool::Water) {
        sound = SND_WATER;
    }
    // The tweens take a start and a distance, not an end: from 100 to a plot at 340 the second
    // value is 240.
    copy.moveTweenX.emplace(view.x(), drop->x() - view.x(), glideFrames, &framework::Cubic::easeOut);
    copy.moveTweenY.emplace(view.y(), drop->y() - view.y(), glideFrames, &framework::Cubic::easeOut);
    copy.inFlight = true;
    copy.effectDone = false;
    copy.timeline->gotoAndStop(1);
    copy.timeline->play();
    playSound(sound);
}

// Also works with nothing held, so update can call it on closing without asking.
void PlantCornChallenge::dropHeldCopy() {
    stageDrag.end();
    unhighlightAll();
    if (ToolCopy* held = std::exchange(_dragTimeline, nullptr))
        freeCopy(*held);
}

// Returns a copy to its starting state and to the pool. Clearing `inFlight` stops stepCopies from
// moving it further.
void PlantCornChallenge::freeCopy(ToolCopy& copy) {
    copy.inFlight = false;
    copy.moveTweenX.reset();
    copy.moveTweenY.reset();
    copy.timeline->gotoAndStop(1);
    if (auto* parent = copy.timeline->view->parent())
        parent->removeChild(copy.timeline->view.get());
}

PlantCornChallenge::Plot* PlantCornChallenge::getPlotAt(const Point& global) const {
    for (const auto& plot : _plots)
        if (plot->hitTestPoint(global))
            return plot.get();
    return nullptr;
}

PlantCornChallenge::Plot* PlantCornChallenge::getSelectedPlot() const {
    for (const auto& plot : _plots)
        if (plot->selected())
            return plot.get();
    return nullptr;
}

void PlantCornChallenge::unhighlightAll() {
    for (const auto& plot : _plots) {
        plot->setSelected(false);
        plot->setSelectedRed(false);
    }
}

// Decides both the highlight's colour and whether a released tool takes off. The shovel opens
// untouched ground or clears a dead plant, the seed needs an open hole, and water goes on anything
// beyond that stage, including a dead plant, which it does not revive.
bool PlantCornChallenge::canAct(Tool tool, const Plot& plot) {
    const std::string stage = plot.stage();
    switch (tool) {
    case Tool::Shovel:
        return stage == Plot::STAGE_EMPTY ||
               (plot.health() <= 0 && stage != Plot::STAGE_PLANTED && stage != Plot::STAGE_HOLE);
    case Tool::Seed:
        return stage == Plot::STAGE_HOLE;
    case Tool::Water:
        return stage != Plot::STAGE_EMPTY && stage != Plot::STAGE_HOLE;
    }
    return false;
}

Point PlantCornChallenge::globalOf(const DisplayObject& object) const {
    return object.localToGlobal({0, 0});
}

void PlantCornChallenge::stepCopies() {
    for (auto& copies : _copies)
        for (auto& copy : copies)
            if (copy.inFlight)
                stepCopy(copy);
}

// One display frame of a released tool: glide, apply the effect at its moment, and free the copy
// when the clip ends. The shovel and the drop act partway through, the seed at the end.
void PlantCornChallenge::stepCopy(ToolCopy& copy) {
    auto& view = *copy.timeline->view;
    if (copy.moveTweenX && copy.moveTweenY) {
        view.setX(copy.moveTweenX->nextFrame());
        view.setY(copy.moveTweenY->nextFrame());
    }
    // The effect acts on the plot under the copy when it comes; it is not tested again there.
    const Point at = globalOf(view);
    // Compared with at least, not equal, so a skipped frame cannot lose the effect; `effectDone`
    // keeps the later frames from repeating it.
    if (!copy.effectDone && copy.tool == Tool::Shovel &&
        view.currentFrame() >= copy.timeline->getLabelFrameNumber(LABEL_HOLE)) {
        copy.effectDone = true;
        if (Plot* plot = getPlotAt(at))
            dig(*plot);
    } else if (!copy.effectDone && copy.tool == Tool::Water &&
               view.currentFrame() >= copy.timeline->getLabelFrameNumber(LABEL_SPLASH)) {
        copy.effectDone = true;
        if (Plot* plot = getPlotAt(at))
            plot->fillWater();
    }
    if (copy.timeline->isStepping())
        return;
    // Seeds wait for the end of the clip, which is also the end of their glide, so the point
    // tested is the plot they were dropped on.
    if (!copy.effectDone && copy.tool == Tool::Seed) {
        copy.effectDone = true;
        if (Plot* plot = getPlotAt(at))
            plot->setStage(Plot::STAGE_PLANTED);
    }
    freeCopy(copy);
}

void PlantCornChallenge::dig(Plot& plot) {
    // Crows leave while the ears still have clips, since setStage drops those and shooCrow would
    // then have nowhere to move them.
    shooCrowsOn(plot.corn1());
    shooCrowsOn(plot.corn2());
    plot.setStage(Plot::STAGE_HOLE);
    if (_factoid || hasFact())
        return;
    // Counted after this plot became a hole, so the fact appears with the dig that leaves a single
    // untouched plot: with six plots, the fifth new hole. It appears neither while one is waiting
    // nor after it has been found.
    const auto empty = std::count_if(_plots.begin(), _plots.end(),
                                     [](const auto& p) { return p->stage() == Plot::STAGE_EMPTY; });
    if (empty == 1)
        _factoid = plot.doFactoidPopout();
}

// Taps and harvest ----------------------------------------------------------------------------

void PlantCornChallenge::onGroundClick(MouseEvent& event) {
    if (paused() || disposed() || _phase == Phase::Closed)
        return;
    const Point global{event.stageX, event.stageY};
    // One tap does one thing, tried in a fixed order: the fact, then a crow, then plot by plot a
    // ripe ear before a gopher. Taps still count after time is up, until the phase is Closed,
    // because the score is read only then.
    if (_factoid && _factoid->parent() && _factoid->hitTestPoint(global.x, global.y, true)) {
        findFact();
        _factoid->parent()->removeChild(_factoid.get());
        _factoid.reset();
        return;
    }
    for (auto& crow : _crows) {
        auto& view = *crow.timeline->view;
        // Only crows flying in or pecking can be hit. One already carrying an ear, or fleeing, is
        // passed over.
        if (!view.parent() || crow.state != CROW_STATE_LAND || !view.hitTestPoint(global.x, global.y, true))
            continue;
        // Taken before shooCrow gives the crow another parent, so the puff appears where the tap
        // found it.
        const Point place = globalOf(view);
        shooCrow(crow);
        playSound(SND_CROW_HIT);
        puffAt(place);
        return;
    }
    for (const auto& plot : _plots) {
        if (Ear* ear = plot->tryPickCorn(global)) {
            harvest(*ear);
            return;
        }
        if (plot->canShooGopher() && plot->gopherHit(global)) {
            plot->shooGopher();
            playSound(SND_RODENT_HIT);
            // Compared for equality, so the award is given once, at the moment the count is
            // reached, and not for later gophers.
            if (++_gophersThwarted == ACHV_GOPHER_COUNT)
                award(ACHV_GOPHERS);
            return;
        }
    }
}

// Yields 0 when the scene was never built.
int PlantCornChallenge::points() const {
    return _scoreboard ? _scoreboard->points_basic() : 0;
}

void PlantCornChallenge::harvest(Ear& ear) {
    // Scored first: the ear is still in its place for the global position, and points() below has
    // to include it.
    _scoreboard->boostScore(1, globalOf(*ear.clip));
    if (auto collect = App::sfx().getSFX(SFX::COLLECT))
        collect->play();
    // The points move in steps of 1, so each count is met once in a run.
    if (points() == ACHV_CORN2_COUNT)
        award(ACHV_CORN2);
    else if (points() == ACHV_CORN3_COUNT)
        award(ACHV_CORN3);
    // Crows on this ear are children of its perch, so they are moved out before the ear is
    // rewound.
    shooCrowsOn(ear);
    Plot::resetCorn(ear);
}

// Pests ---------------------------------------------------------------------------------------

void PlantCornChallenge::stepCrowSpawn(double dt) {
    // A fuse that burns down to a spawn attempt and is then reset to the whole interval; time
    // beyond zero is not carried over.
    _crowSpawnFuse -= dt;
    if (_crowSpawnFuse <= 0) {
        // Only a successful spawn changes the pace. With no ear to land on or no free crow, the
        // next try comes after the same interval.
        if (trySpawnCrow())
            _crowSpawnInterval *= CROW_SPAWN_INTERVAL_FACTOR;
        _crowSpawnFuse = _crowSpawnInterval;
    }
    updateCrows(dt);
}

void PlantCornChallenge::stepGopherSpawn(double dt) {
    _gopherSpawnFuse -= dt;
    if (_gopherSpawnFuse <= 0) {
        // The same rule as for crows: an attempt without a fitting plot leaves the interval as it
        // was.
        if (trySpawnGopher())
            _gopherSpawnInterval *= GOPHER_SPAWN_INTERVAL_FACTOR;
        _gopherSpawnFuse = _gopherSpawnInterval;
    }
}

// Picks a point one crow width beyond the left or right edge, expressed in the coordinates of
// `space`, which must be the parent of whatever will move there.
Point PlantCornChallenge::offScreenPoint(bool left, const DisplayObject& space,
                                         const DisplayObject& crow) const {
    const double screenWidth = ScreenArea::width() * ScreenArea::scale();
    const double x = left ? -crow.width() : screenWidth + crow.width();
    Point p = space.globalToLocal({x, 0});
    // Replaces the converted height: the crow starts or ends a random distance above the origin of
    // `space`, with negative y being up.
    p.y = -(CROW_RISE_MIN + CROW_RISE_RANGE * platform::Random::next());
    return p;
}

// Sends a free crow from off screen to a random eligible ear. The crow becomes a child of the
// ear's perch, so its own x and y are its offset from the landing place and updateCrows only has
// to bring them to 0.
bool PlantCornChallenge::trySpawnCrow() {
    std::vector<Ear*> perches;
    for (const auto& plot : _plots)
        for (Ear* ear : plot->getCrowPerches())
            perches.push_back(ear);
    if (perches.empty())
        return false;
    Ear* ear = perches[randomIndex(perches.size())];
    auto found =
        std::find_if(_crows.begin(), _crows.end(), [](const Crow& c) { return !c.timeline->view->parent(); });
    if (found == _crows.end())
        return false;
    Crow& crow = *found;
    auto perch = ear->perch();
    auto& view = *crow.timeline->view;
    const Point start = offScreenPoint(platform::Random::next() < 0.5, *perch, view);
    // Starts from a positive scale before mirroring, so a flip left over from an earlier flight
    // cannot add up; a crow that comes from negative x is mirrored.
    view.setScaleX(std::abs(view.scaleX()));
    if (start.x < 0)
        view.setScaleX(-view.scaleX());
    view.setX(start.x);
    view.setY(start.y);
    perch->addChild(crow.timeline->view);
    flap(crow, CROW_FLAP_LOOP);
    const double r = platform::Random::next();
    playSound(CROW_SPAWN_SOUNDS[r < 0.3333 ? 0 : r < 0.6666 ? 1 : 2]);
    crow.peckCount = 0;
    crow.state = CROW_STATE_LAND;
    crow.ear = ear;
    return true;
}

bool PlantCornChallenge::trySpawnGopher() {
    std::vector<Plot*> fit;
    for (const auto& plot : _plots)
        if (plot->canSpawnGopher())
            fit.push_back(plot.get());
    if (fit.empty())
        return false;
    fit[randomIndex(fit.size())]->spawnGopher();
    return true;
}

// Plays from `label` up to the frame before landing. From take_off this is a single pass;
// onCrowAnimComplete then keeps it going from flap_loop.
void PlantCornChallenge::flap(Crow& crow, const char* label) {
    crow.timeline->gotoAndStop(label);
    crow.timeline->play(crow.timeline->getLabelFrameNumber(CROW_LAND) - 1);
}

void PlantCornChallenge::updateCrows(double dt) {
    for (auto& crow : _crows) {
        auto& view = *crow.timeline->view;
        if (!view.parent())
            continue;
        const double step = CROW_FLY_SPEED * dt;
        if (crow.state == CROW_STATE_LAND) {
            const double d = std::hypot(view.x(), view.y());
            // Landed exactly on the perch. It also keeps the division below from meeting a zero
            // distance.
            if (d == 0)
                continue;
            const Point u{view.x() / d, view.y() / d};
            const int land = crow.timeline->getLabelFrameNumber(CROW_LAND);
            const int landEnd = crow.timeline->getLabelFrameNumber(CROW_LAND_END);
            // Still far off: fly straight at the perch, without overshooting it. Within
            // CROW_LAND_DIST the landing clip takes over and sets the distance instead of the
            // speed.
            if (d >= CROW_LAND_DIST) {
                const double s = std::min(step, d);
                view.setX(view.x() - u.x * s);
                view.setY(view.y() - u.y * s);
            } else if (view.currentLabel() != CROW_LAND) {
                // Enters the landing clip at a frame chosen by distance: the label's first frame
                // at the limit, later ones closer in. With land at 30, land_end at 50 and a limit
                // of 100, a distance of 50 gives 32.5, cut to 32.
                crow.timeline->gotoAndStop(
                    static_cast<int>(framework::Cubic::easeOut(d, landEnd, land - landEnd, CROW_LAND_DIST)));
                crow.timeline->play();
                view.setX(u.x * d);
                view.setY(u.y * d);
            } else {
                const int f = view.currentFrame();
                // The clip's frame sets the distance, so body and wings touch down together: in
                // the same example frame 40 leaves 12.5. It is forced to exactly 0 one frame
                // before land_end, because once the label changes a remaining distance would start
                // the landing again.
                const double eased = f >= landEnd - 1
                                         ? 0
                                         : framework::Cubic::easeOut(f - land, CROW_LAND_DIST,
                                                                     -CROW_LAND_DIST, landEnd - land);
                view.setX(u.x * eased);
                view.setY(u.y * eased);
            }
        } else if (crow.state == CROW_STATE_STEAL) {
            Ear* ear = crow.ear;
            // The plot may have been cleared under the thief; with no ear left to carry, the crow
            // goes straight back to the pool.
            if (!ear || !ear->clip) {
                takeOffCrow(crow);
                continue;
            }
            // Moves the ear, not the crow: the crow sits on the perch inside it and is carried
            // along.
            if (!moveTowards(*ear->clip, crow.targetPos, step, view.width() / 2)) {
                // The crow is detached first, otherwise it would travel back to the stalk with the
                // ear. The local `ear` is needed because takeOffCrow clears the crow's own
                // pointer.
                takeOffCrow(crow);
                Plot::resetCorn(*ear);
            }
        } else if (!moveTowards(view, crow.targetPos, step, view.width() / 2)) {
            takeOffCrow(crow);
        }
    }
}

// Returns a crow to the pool: off the display list, rewound, facing its default way and tied to no
// ear. The cleared pointer keeps later searches by ear from finding it.
void PlantCornChallenge::takeOffCrow(Crow& crow) {
    auto& view = *crow.timeline->view;
    crow.timeline->gotoAndStop(1);
    if (auto* parent = view.parent())
        parent->removeChild(&view);
    view.setScaleX(std::abs(view.scaleX()));
    crow.ear = nullptr;
}

void PlantCornChallenge::stepCrowClips() {
    for (auto& crow : _crows)
        if (crow.timeline->view->parent() && !crow.timeline->isStepping())
            onCrowAnimComplete(crow);
}

// Keeps an airborne crow flapping and turns the end of the pecking play into a theft. The label
// alone is not enough, so the state and the ear are tested too.
void PlantCornChallenge::onCrowAnimComplete(Crow& crow) {
    const std::string label = crow.timeline->view->currentLabel();
    if (label == CROW_TAKE_OFF || label == CROW_FLAP_LOOP) {
        flap(crow, CROW_FLAP_LOOP);
    } else if (label == CROW_PECK_LOOP && crow.state == CROW_STATE_LAND && crow.ear) {
        ++crow.peckCount;
        steal(crow);
    }
}

void PlantCornChallenge::steal(Crow& crow) {
    Ear& ear = *crow.ear;
    auto& view = *crow.timeline->view;
    // Starts the flight before the ear is marked, and from here on the crow can no longer be
    // tapped away.
    flap(crow, CROW_TAKE_OFF);
    crow.state = CROW_STATE_STEAL;
    // Two mirrorings cancel out, so the crow's and the ear's signs are compared to learn which way
    // the crow looks on screen.
    const bool facesLeft = (view.scaleX() > 0) == (ear.clip->scaleX() > 0);
    // In the coordinates of the ear's parent, since updateCrows moves the ear clip there.
    crow.targetPos = offScreenPoint(facesLeft, *ear.clip->parent(), view);
    ear.stolen = true;
    // Several crows may share an ear, and all of them ride on its perch; the others are chased off
    // so that only the thief leaves with it.
    for (auto& other : _crows)
        if (&other != &crow && other.ear == &ear && other.timeline->view->parent() &&
            other.state != CROW_STATE_SHOO)
            shooCrow(other);
}

void PlantCornChallenge::shooCrowsOn(const Ear& ear) {
    for (auto& crow : _crows)
        if (crow.ear == &ear && crow.timeline->view->parent() && crow.state != CROW_STATE_SHOO)
            shooCrow(crow);
}

// Frees a crow from its ear and sends it off screen. The steps depend on their order: change
// parent while the ear is known, count by the old label, then start the new animation and pick the
// target in the new parent's coordinates.
void PlantCornChallenge::shooCrow(Crow& crow) {
    auto& view = *crow.timeline->view;
    Ear* ear = crow.ear;
    if (ear && ear->clip && ear->clip->parent()) {
        // Into the ear's holder, behind the plant, where it was on screen.
        auto* holder = ear->clip->parent();
        const Point place = holder->globalToLocal(globalOf(view));
        auto keep = crow.timeline->view;
        if (auto* parent = view.parent())
            parent->removeChild(&view);
        view.setX(place.x);
        view.setY(place.y);
        // Leaving a mirrored ear removes that mirroring from the crow, so its own scale is flipped
        // to keep it facing the same way.
        if (ear->clip->scaleX() < 0)
            view.setScaleX(-view.scaleX());
        holder->addChildAt(keep, 0);
    }
    crow.ear = nullptr;
    crow.state = CROW_STATE_SHOO;
    // Counts only a crow interrupted while pecking, whoever or whatever drove it off; flap below
    // changes the label, so this has to come first. The left test guards the increment.
    if (view.currentLabel() == CROW_PECK_LOOP && ++_crowsThwarted == ACHV_CROW_COUNT)
        award(ACHV_CROWS);
    flap(crow, CROW_TAKE_OFF);
    if (auto* holder = view.parent())
        crow.targetPos = offScreenPoint(view.scaleX() > 0, *holder, view);
}

// With every puff in use the tap simply shows none. Showing one marks it as taken until stepPuffs
// removes it again.
void PlantCornChallenge::puffAt(const Point& global) {
    auto found = std::find_if(_featherPoofs.begin(), _featherPoofs.end(),
                              [](const Puff& p) { return !p.timeline->view->parent(); });
    if (found == _featherPoofs.end())
        return;
    auto& view = *found->timeline->view;
    const Point at = _midLayer->globalToLocal(global);
    view.setX(at.x);
    view.setY(at.y);
    _midLayer->addChild(found->timeline->view);
    found->timeline->gotoAndStop(1);
    found->timeline->play();
}

void PlantCornChallenge::stepPuffs() {
    for (auto& puff : _featherPoofs)
        if (puff.timeline->view->parent() && !puff.timeline->isStepping()) {
            puff.timeline->gotoAndStop(1);
            _midLayer->removeChild(puff.timeline->view.get());
        }
}

// The frame -----------------------------------------------------------------------------------

void PlantCornChallenge::update(double dt) {
    // The missing sky stands for a scene that was never built; the members used below would be
    // null.
    if (_phase == Phase::Closed || !_sky)
        return;
    const double elapsed = Voriri::timeElapsed;
    const int skyFrames = _sky->totalFrames();
    // Spreads the sky's frames over the time limit: with 101 frames, half the time shows frame 51.
    // The cap holds the last frame once the elapsed time passes the limit.
    _sky->gotoAndStop(std::min(skyFrames, static_cast<int>(1 + elapsed / TIME_LIMIT * (skyFrames - 1))));
    if (_playRoosterCrow && elapsed >= ROOSTER_TIME) {
        _playRoosterCrow = false;
        playSound(SND_ROOSTER);
    }
    for (const auto& plot : _plots)
        plot->tick(dt);
    stepCrowSpawn(dt);
    stepGopherSpawn(dt);

    // Counts updates, not seconds, and closes on the one that brings the counter below zero: a
    // wait of 2 closes on the third. Crops and pests have already had their step in that update.
    if (_phase == Phase::TimesUp && --_waitTimer < 0) {
        _phase = Phase::Closed;
        // A tool still in the hand is given up before the result is read, and its drag ends with
        // it.
        dropHeldCopy();
        finish(ChallengeResult(points(), UNIT, true));
        // Last: closing may hand the run over and dispose this game.
        close();
        return;
    }
    _timer->tick(Voriri::timeRemaining / TIME_LIMIT);
}

void PlantCornChallenge::backgroundTick(double deltaTime) {
    AbstractChallenge::backgroundTick(deltaTime);
    if (disposed() || !_sky)
        return;
    // Tools go first, so a stage they set is already in place when the plots look at their plays.
    // None of these steps uses deltaTime: they advance by one display frame per call.
    stepCopies();
    for (const auto& plot : _plots)
        plot->frameStep();
    stepCrowClips();
    stepPuffs();
}

void PlantCornChallenge::onTimerComplete(Event& event) {
    // A run on broken art ended on its first tick of play, which the clock still runs past.
    if (artBroken() || _phase != Phase::Playing)
        return;
    // Reached once per run, since the phase leaves Playing just below. Play goes on in the field
    // during the wait, so late harvests still score.
    _timer->setTimesUp(true);
    Voriri::setState(ChallengeState::TIMES_UP);
    _phase = Phase::TimesUp;
    AbstractChallenge::onTimerComplete(event);
}

void PlantCornChallenge::stopListening() {
    // Null tests throughout, because this also runs from the destructor of a game that never built
    // its scene.
    if (_backLayer)
        _backLayer->removeEventListener(MouseEvent::CLICK, this, &PlantCornChallenge::onGroundClick);
    for (const auto& icon : _icons)
        if (icon)
            icon->removeEventListenersOf(this);
}

void PlantCornChallenge::endEveryPlay() {
    // A clip player still stepping listens on its clip each frame: every play ends here.
    for (auto& copies : _copies)
        for (auto& copy : copies) {
            // Without this stepCopies would see a stopped clip, take it for finished and apply its
            // effect.
            copy.inFlight = false;
            copy.timeline->gotoAndStop(copy.timeline->currentFrame());
        }
    for (auto& crow : _crows)
        crow.timeline->gotoAndStop(crow.timeline->currentFrame());
    for (auto& puff : _featherPoofs)
        puff.timeline->gotoAndStop(puff.timeline->currentFrame());
    for (const auto& plot : _plots)
        plot->stopPlays();
}

void PlantCornChallenge::dispose() {
    // Guards against a second call; the destructor repeats the clean-up steps on its own.
    if (disposed())
        return;
    _dragTimeline = nullptr;
    // Listeners and plays end before the display list is emptied, so nothing reaches the handlers
    // or steps a clip afterwards.
    stopListening();
    endEveryPlay();
    removeChildren();
    AbstractChallenge::dispose();
}

} // namespace game
