/*
 * Runs a timed log-sawing game in which taps on a swinging meter drive a two-man saw and the logs
 * cut become the score. A run goes through phases: open() starts an intro pan, endPan() starts the
 * clock and enables taps, onTimerComplete() stores the result, and update() closes the run after a
 * short wait. onTap() only changes speeds, timers and gauges; playTick() turns them into saw
 * movement, cut depth and finished logs. The sawyers, their faces and the chips then follow the
 * saw's position, so the playing step has to run before they are posed.
 */
#include "game/screens/challenge/challenges/SawTheLogChallenge.h"

#include "framework/app/App.h"
#include "framework/display/TextureClip.h"
#include "framework/media/BasicSound.h"
#include "framework/motion/easing/Bounce.h"
#include "framework/motion/easing/Quint.h"
#include "framework/util/Randomizer.h"
#include "game/audio/AmbientSound.h"
#include "game/audio/SFX.h"
#include "game/audio/SoundFX.h"
#include "game/screens/challenge/ChallengeInfo.h"
#include "game/screens/challenge/ChallengeResult.h"
#include "game/screens/challenge/ChallengeState.h"
#include "game/screens/challenge/Voriri.h"
#include "game/screens/challenge/challenges/Challenges.h"
#include "game/screens/challenge/challenges/character/SawGuy.h"
#include "game/screens/challenge/challenges/fx/ParticleEmitter.h"
#include "game/screens/challenge/challenges/fx/WoodParticle.h"
#include "game/screens/challenge/challenges/sawTheLog/SawMeter.h"
#include "game/screens/challenge/challenges/sawTheLog/SawSuperMeter.h"
#include "game/screens/challenge/challenges/ui/BasicFactoid.h"
#include "game/screens/challenge/challenges/ui/ChallengeScoreboard.h"
#include "game/screens/challenge/challenges/ui/ChallengeTimer.h"
#include "game/screens/challenge/challenges/ui/GameVibration.h"
#include "game/screens/challenge/challenges/ui/ScreenArea.h"
#include "game/screens/challenge/challenges/ui/UIArt.h"
#include "platform/art/ArtContract.h"
#include "platform/display/MovieClip.h"
#include "platform/events/MouseEvent.h"

#include <algorithm>
#include <cmath>

namespace game {

using framework::Range;
using framework::TextureClip;
using platform::DisplayObject;
using platform::MovieClip;
using platform::Point;

namespace {

// Keys under which init() registers the sounds and build() fetches them again, so a key has to be
// the same in both places.
constexpr const char* AMBIENCE = "ambience";
constexpr const char* THEME = "theme";
constexpr const char* SAW_LEFT = "saw.l";
constexpr const char* SAW_RIGHT = "saw.r";
constexpr const char* CUT = "cut";
constexpr const char* MISS = "miss";
constexpr const char* SUPER_CUT = "supercut";
constexpr const char* STREAK_SOUNDS[] = {"supercut1", "supercut2", "supercut3"};

// Path from the root of the art package; it is also the prefix of the saw, log and sawyer paths in
// the contract.
constexpr const char* GAME = "scene/game";
constexpr const char* LOG_NAMES[] = {"log_0", "log_1"};
constexpr const char* GUY_NAMES[] = {"guy_left", "guy_right"};
constexpr const char* GUY_CLIPS[] = {"torso/pin",
                                     "bicep_front/pin",
                                     "bicep_back/pin",
                                     "forarm_front/squishy",
                                     "forarm_front/pin",
                                     "forarm_back/squishy",
                                     "forarm_back/pin",
                                     "thigh_front/squishy",
                                     "thigh_front/pin",
                                     "thigh_back/squishy",
                                     "thigh_back/pin",
                                     "shin_front",
                                     "shin_back",
                                     "handle/hand_front",
                                     "handle/hand_back",
                                     "head",
                                     "shadow"};
constexpr const char* METER_CLIPS[] = {"needle",        "back",           "tracer",        "redZone",
                                       "greenZoneLeft", "greenZoneRight", "superZoneLeft", "superZoneRight"};
const std::vector<std::string> SIDE_LABELS = {"begin", "level_1", "level_2"};
const std::vector<std::string> GAUGE_LABELS = {"open_start", "open_end",    "close_start",
                                               "close_end",  "boost_start", "boost_end"};

// The sawyers lean and swing through these angles (degrees) as the handle crosses its range.
const Range LEFT_TORSO{-140, -55};
const Range LEFT_ARM{120, 30};
const Range RIGHT_TORSO{-125, -50};
const Range RIGHT_ARM{150, 60};

// Switching off the object alone would leave a container's children open to the mouse, so
// containers get both switches.
void takeNoInput(DisplayObject& object) {
    object.setMouseEnabled(false);
    if (auto* container = dynamic_cast<platform::DisplayObjectContainer*>(&object))
        container->setMouseChildren(false);
}

// The last child index is drawn on top. The child must already belong to the parent.
void toFront(platform::DisplayObjectContainer& parent, const DisplayObject& child) {
    parent.setChildIndex(&child, parent.numChildren() - 1);
}

// Share of the way still to go after k steps of `share` per 1/60 s.
double eased(double share, double k) {
    // With share 0.1 and k = 2 the result is 1 - 0.9 * 0.9 = 0.19, what two steps of 0.1 cover
    // together, so movement keeps its pace when ticks get longer. k = 0 gives 0 and moves nothing.
    return 1 - std::pow(1 - share, k);
}

// The clip's content replaced by a baked copy of it; the copy is returned to be re-posed each tick.
std::unique_ptr<TextureClip> bakeInPlace(const std::shared_ptr<MovieClip>& clip) {
    clip->stop();
    auto baked = std::make_unique<TextureClip>(clip.get());
    // The children may go only after the bake above has taken its copy of them.
    clip->removeChildren();
    clip->addChild(baked->view);
    return baked;
}

} // namespace

// The lookup result is dereferenced at once, so this ID has to be registered in Challenges before
// the first call.
ChallengeInfo& SawTheLogChallenge::challengeInfo() {
    return *Challenges::getChallengeInfoByID(ID);
}

const platform::ArtContract& SawTheLogChallenge::artContract() {
    // Built by the lambda on the first call and shared by later ones. The paths match the names
    // that buildScene() and buildSawyers() look up, so a renamed clip has to change in both
    // places.
    static const platform::ArtContract contract = [] {
        platform::ArtContract c;
        c.clip("scene/sky")
            .clip("scene/trees")
            .clip("scene/ground")
            .clip(GAME)
            .clip(std::string(GAME) + "/saw");
        c.child(std::string(GAME) + "/woodParticles");
        // Gives four paths, from "scene/game/log_0/shadow" to "scene/game/log_1/factoid".
        for (const char* log : LOG_NAMES)
            for (const char* part : {"shadow", "factoid"})
                c.child(std::string(GAME) + "/" + log + "/" + part);
        for (const char* guy : GUY_NAMES)
            for (const char* part : GUY_CLIPS)
                c.clip(std::string(GAME) + "/" + guy + "/" + part);
        for (const char* part : METER_CLIPS)
            c.clip(std::string("meter/") + part);
        c.labels("super_meter", GAUGE_LABELS);
        c.labels("super_meter/meter_left", SIDE_LABELS).labels("super_meter/meter_right", SIDE_LABELS);
        c.clip("error_flash/vignette").clip("error_flash/saw").clip("super_saw").clip("scoreboard_icon");
        c.minChildren("wood_particles", 1);
        return c;
    }();
    return contract;
}

SawTheLogChallenge::SawTheLogChallenge() : AbstractChallenge(ID, NAME, RESULT_UNIT) {}

SawTheLogChallenge::~SawTheLogChallenge() {
    // The listener is bound to this object, so it must not outlive it, even if the run ended
    // without a time-out or dispose().
    removeEventListener(platform::MouseEvent::MOUSE_DOWN, this, &SawTheLogChallenge::onTap);
}

// The time limit, the art and the sounds are all named before the base init() runs.
void SawTheLogChallenge::init() {
    Voriri::setTimeLimit(TIME_LIMIT);
    addArt("challenges/SawTheLog");
    addLoop(AMBIENCE, "challenges/Ambience_Forrest");
    addLoop(THEME, "challenges/SawLog_Theme");
    addSound(SAW_LEFT, "challenges/SawLog_Cut01.mp3");
    addSound(SAW_RIGHT, "challenges/SawLog_Cut02.mp3");
    addSound(CUT, "challenges/SawLog_Cut.mp3");
    addSound(MISS, "challenges/SawLog_Miss.mp3");
    addSound(STREAK_SOUNDS[0], "challenges/SawLog_Supercut01.mp3");
    addSound(STREAK_SOUNDS[1], "challenges/SawLog_Supercut02.mp3");
    addSound(STREAK_SOUNDS[2], "challenges/SawLog_Supercut03.mp3");
    addSound(SUPER_CUT, "challenges/SawLog_Supercut.mp3");
    AbstractChallenge::init();
}

// Build ---------------------------------------------------------------------------------------------

void SawTheLogChallenge::build() {
    _sawLeftSound = sound(SAW_LEFT);
    _sawRightSound = sound(SAW_RIGHT);
    _cutSound = sound(CUT);
    _missSound = sound(MISS);
    for (std::size_t i = 0; i < _streakSounds.size(); ++i)
        _streakSounds[i] = sound(STREAK_SOUNDS[i]);
    _superCutSound = sound(SUPER_CUT);
    // Without accepted art _scene stays null. update() then returns at once and open() skips the
    // pan, which keeps both away from parts that were not built.
    if (auto lib = acceptArt()) {
        buildScene(lib);
        // The sawyers and their faces take their first pose.
        update(0);
    }
    useAmbience(AMBIENCE);
    _sfxTheme = loop(THEME);
    AbstractChallenge::build();
}

void SawTheLogChallenge::buildScene(const std::shared_ptr<MovieClip>& lib) {
    const double w = ScreenArea::width();
    const double h = ScreenArea::height();
    setMouseChildren(false);
    // Taps are heard by the challenge as a whole, not by a button. Where the needle stands decides
    // what a tap does, not where the finger lands.
    addEventListener(platform::MouseEvent::MOUSE_DOWN, this, &SawTheLogChallenge::onTap);

    _scene = lib->findAs<MovieClip>("scene");
    _game = lib->findAs<MovieClip>(GAME);
    _saw = _game->findAs<MovieClip>("saw");
    for (std::size_t i = 0; i < _logs.size(); ++i) {
        _logs[i] = _game->findAs<MovieClip>(LOG_NAMES[i]);
        // A log at rest shows no shadow; rollLog() brings it up once the log falls.
        _logs[i]->getChildByName("shadow")->setAlpha(0);
        _logs[i]->getChildByName("factoid")->setVisible(false);
    }
    // _currentLog is the log that rolls away, not the one under the saw. cutLog() swaps before it
    // drops a log, so starting with log 0 here makes log 1 the first to fall.
    _currentLog = _logs[0];
    _factoid = std::make_unique<BasicFactoid>(
        std::vector<std::shared_ptr<DisplayObject>>{_logs[0]->getChildByName("factoid"),
                                                    _logs[1]->getChildByName("factoid")},
        ID);

    // The saw's place in the art is the middle of its swing and the height from which cut depth is
    // measured. It has to be read before buildSawyers(), which derives the handle range from it.
    _sawCenter = {_saw->x(), _saw->y()};
    _meter = std::make_shared<SawMeter>(lib->findAs<MovieClip>("meter"));
    // Found by its name as the art's meter is, inside it ("meter/meter/needle").
    _meter->setName("meter");
    _meter->setX(w / 2);
    _meter->setY(h);
    _superMeter = std::make_unique<SawSuperMeter>(lib->findAs<MovieClip>("super_meter"));
    _superMeter->view->setX(w / 2);
    _superMeter->view->setY(_meter->y() - METER_TO_GAUGE);

    _errorFlash = lib->findAs<MovieClip>("error_flash");
    _errorFlash->setX(w / 2);
    _errorFlash->setY(h / 2);
    const auto vignette = _errorFlash->getChildByName("vignette");
    vignette->setWidth(w + 2);
    vignette->setHeight(h + 2);
    _errorFlash->setAlpha(0);
    _errorFlash->setVisible(false);
    _errorFlashSaw = bakeInPlace(_errorFlash->findAs<MovieClip>("saw"));

    const auto superSawClip = lib->findAs<MovieClip>("super_saw");
    superSawClip->setX(0);
    superSawClip->setY(0);
    superSawClip->stop();
    _superSaw = std::make_unique<TextureClip>(superSawClip.get());
    _superSaw->view->setX(w / 2);
    _superSaw->view->setY(SUPER_SAW_HEIGHT_SHARE * h);
    // Parked on its last frame until superCut() rewinds it to frame 1 and plays it.
    _superSaw->setCurrentFrame(_superSaw->totalFrames());

    _gameTimer =
        std::make_shared<ChallengeTimer>(UIArt::clip(uiLib.get(), "time_bar_assets", NAME),
                                         UIArt::clip(uiLib.get(), "finish_banner", NAME), TIME_LIMIT);
    _score = std::make_shared<ChallengeScoreboard>(uiLib, lib->findAs<MovieClip>("scoreboard_icon"),
                                                   ChallengeScoreboard::DISPLAY_MODE_BASIC);
    _score->setY(SCOREBOARD_Y);

    const auto chipContainer = _game->findAs<platform::DisplayObjectContainer>("woodParticles");
    _woodParticles = std::make_unique<ParticleEmitter>(lib->findAs<MovieClip>("wood_particles"), CHIP_COUNT,
                                                       CHIP_INTERVAL);
    // The art's own children make way for the emitter's chips, which use the same container.
    chipContainer->removeChildren();
    _woodParticles->container = chipContainer;
    // Each chip reads the saw's speed through the callback when it needs it, not as a copy from
    // build time. The callback holds this, so the chips must not be used after the challenge is
    // gone.
    for (const auto& bitmap : _woodParticles->bitmaps)
        _woodParticles->addParticle(std::make_shared<WoodParticle>(bitmap, [this] { return sawSpeed; }));

    buildSawyers();

    _scene->setX(ScreenArea::designLeft());
    _scene->setY(ScreenArea::designTop());
    // The order of this list is the drawing order: the scene lies at the back and the timer on
    // top. The input of each layer is switched off as it is added.
    for (const std::shared_ptr<DisplayObject>& layer :
         {std::static_pointer_cast<DisplayObject>(_scene),
          std::static_pointer_cast<DisplayObject>(_errorFlash),
          std::static_pointer_cast<DisplayObject>(_superSaw->view),
          std::static_pointer_cast<DisplayObject>(_superMeter->view),
          std::static_pointer_cast<DisplayObject>(_meter), std::static_pointer_cast<DisplayObject>(_score),
          std::static_pointer_cast<DisplayObject>(_gameTimer)}) {
        takeNoInput(*layer);
        addChild(layer);
    }
}

void SawTheLogChallenge::buildSawyers() {
    const double cx = _sawCenter.x;
    // Same centre and reach as the sine in playTick(), so the saw's x stays inside this range and
    // the poses and faces derived from it stay within theirs.
    _handleRange = Range(cx - SAW_SWING, cx + SAW_SWING);
    _leftGuy =
        std::make_unique<SawGuy>(_game->findAs<MovieClip>(GUY_NAMES[0]), _handleRange, LEFT_TORSO, LEFT_ARM);
    _rightGuy = std::make_unique<SawGuy>(_game->findAs<MovieClip>(GUY_NAMES[1]), _handleRange, RIGHT_TORSO,
                                         RIGHT_ARM);
    _leftGuyFace = bakeInPlace(_leftGuy->view->findAs<MovieClip>("head"));
    _rightGuyFace = bakeInPlace(_rightGuy->view->findAs<MovieClip>("head"));
    // Clip frames count from 1, so the face range starts at 1 and ends at the last frame.
    _leftFaceRange = Range(1, _leftGuyFace->totalFrames());
    _rightFaceRange = Range(1, _rightGuyFace->totalFrames());
    _leftGuyFaceConvert.emplace(_handleRange, _leftFaceRange);
    _rightGuyFaceConvert.emplace(_handleRange, _rightFaceRange);
}

// The intro pan --------------------------------------------------------------------------------------

void SawTheLogChallenge::open() {
    if (_scene) {
        const auto ground = _scene->getChildByName("ground");
        const auto trees = _scene->getChildByName("trees");
        const auto sky = _scene->getChildByName("sky");
        // One animated property of one layer: its vertical scale if scaleY is set, otherwise its
        // y. The ground and the trees appear twice because both properties move.
        struct Move {
            std::shared_ptr<DisplayObject> target;
            bool scaleY;
            double from;
            double to;
        };
        // The ground's scale comes first: its last frame ends the pan.
        const Move moves[] = {{ground, true, 1.2, 1.0}, {ground, false, 165, 285}, {_game, false, 236, 316},
                              {trees, true, 1.1, 1.0},  {trees, false, -31, 110},  {sky, false, -90, 0}};
        _pan.clear();
        // The tween takes a start and a change, not an end: the ground's y from 165 to 285 becomes
        // 165 and 120. All tweens share one length, so watching the first is enough to know that
        // all are done.
        for (const auto& m : moves)
            _pan.push_back(
                {m.target, m.scaleY,
                 framework::BasicTween(m.from, m.to - m.from, PAN_FRAMES, framework::Quint::easeOut)});
        // Puts the layers at their starting places before the base opens the screen.
        applyPan();
        _tweenFixedTime = 0;
        _phase = Phase::Panning;
    }
    AbstractChallenge::open();
}

// The pan has to end after this call, since endPan() is the place in this class that starts the
// clock again.
void SawTheLogChallenge::startChallenge() {
    AbstractChallenge::startChallenge();
    // The clock waits for the end of the pan.
    Voriri::stopTimer();
}

void SawTheLogChallenge::applyPan() {
    for (const auto& p : _pan) {
        if (p.scaleY)
            p.target->setScaleY(p.tween.value());
        else
            p.target->setY(p.tween.value());
    }
}

// Steps the tweens in fixed frame times, whatever the tick length. A tick of 2.5 frame times steps
// them twice and carries the remaining half into the next tick.
void SawTheLogChallenge::panStep(double deltaTime) {
    applyPan();
    _tweenFixedTime += deltaTime;
    while (_tweenFixedTime >= TWEEN_FRAME_TIME) {
        for (auto& p : _pan)
            p.tween.nextFrame();
        _tweenFixedTime -= TWEEN_FRAME_TIME;
        // Tested after the inner loop, so all tweens have reached the same frame. The pose was
        // applied before stepping, which is why endPan() applies it once more.
        if (_pan.front().tween.complete())
            return endPan();
    }
}

void SawTheLogChallenge::endPan() {
    // The scene lands where the pan ends.
    applyPan();
    _phase = Phase::Playing;
    // From here the first tap counts without waiting for the needle to cross the middle.
    _meterEnabled = true;
    if (_sfxTheme) {
        _sfxTheme->play();
        _sfxTheme->setVolume(1);
    }
    Voriri::startTimer();
}

// Play -----------------------------------------------------------------------------------------------

void SawTheLogChallenge::update(double deltaTime) {
    // A closed run does nothing more, and without a scene the parts used below do not exist.
    if (_phase == Phase::Closed || !_scene)
        return;
    if (_phase == Phase::Panning)
        return panStep(deltaTime);
    // The saw moves only while both the phase and the shared state say playing. After the time-out
    // it stands still, while chips, poses and the flash below go on.
    if (_phase == Phase::Playing && Voriri::state() == ChallengeState::PLAYING)
        playTick(deltaTime);
    else if (_phase == Phase::TimesUp) {
        _timesUpTimer -= deltaTime;
        if (_timesUpTimer <= 0) {
            // Last: closing may hand the run over and dispose this game.
            return closeGame();
        }
    }
    // A negative value means idle. cutLog() sets the timer, and the tick that takes it below 0
    // brings both logs in front of the saw and the sawyers once.
    if (_switchSawTimer >= 0) {
        _switchSawTimer -= deltaTime;
        if (_switchSawTimer < 0)
            for (const auto& log : _logs)
                toFront(*_game, *log);
    }
    _woodParticles->tick(deltaTime);
    // Comes after playTick(), because the pose is read from the saw's new position and the current
    // cut.
    poseSawyers();
    if (_phase == Phase::Playing || _phase == Phase::TimesUp)
        rearmMeter();
    if (_errorFlash->alpha() > 0) {
        // Fades by a fixed amount per update, not by elapsed time. The branch below hides the
        // flash on the update after alpha has reached 0.
        _errorFlash->setAlpha(std::max(0.0, _errorFlash->alpha() - FLASH_FADE));
        _errorFlashSaw->render();
    } else {
        _errorFlash->setVisible(false);
    }
    _superSaw->render();
}

void SawTheLogChallenge::playTick(double deltaTime) {
    // Length of the tick in sixtieths of a second: 1 at 60 ticks per second, 2 at 30.
    const double k = 60 * deltaTime;
    // The distance moved between the last two playing ticks, with its sign, not a speed per
    // second. The saw moves further down, so this lags one tick behind; the first tick has no
    // earlier position and gives 0.
    sawSpeed = _lastSawX ? _saw->x() - *_lastSawX : 0;
    _lastSawX = _saw->x();

    const double step = std::abs(sawSpeed);
    // The interval between chips shrinks as the saw speeds up: twice the step halves it, up to the
    // cap. A still saw is handled apart to avoid dividing by zero.
    _woodParticles->emitt =
        step == 0 ? 0 : static_cast<std::int32_t>(std::min(CHIPS_PER_STEP / step, MAX_CHIP_INTERVAL));

    if (_sawing) {
        // A slow saw cuts nothing, and a fast one cuts two units per tick instead of one.
        // _totalCut is not reset between logs, so the heart rate keeps climbing over the run.
        if (step > CUT_STEP) {
            const int grow = step > DOUBLE_CUT_STEP ? 2 : 1;
            _cut += grow;
            _totalCut += grow;
            _leftGuy->setHeartRate(_totalCut);
            _rightGuy->setHeartRate(_totalCut);
        }
        // Four cut units make one unit of depth: _cut = 10 sinks the saw's target by 2.5. The saw
        // eases towards that target instead of jumping.
        const double depth = _cut / 4.0;
        _saw->setY(_saw->y() + (_sawCenter.y + depth - _saw->y()) * eased(SAW_SINK_SHARE, k));
        _woodParticles->active = true;
        if (depth > LOG_DEPTH)
            cutLog();
    } else {
        // Without recent good taps the swing dies down gradually, but _cut stays, so sawing
        // resumes at the same depth.
        _speed = std::max(0.0, _speed * (1 - eased(IDLE_SPEED_LOSS, k)));
        _woodParticles->active = false;
    }

    // A green or super tap refills this timer. Once it runs out sawing stops, and since it is
    // parked at 0 the next tick takes it below 0 again, so the meter is held in reset until
    // another good tap.
    _tapTimer -= deltaTime;
    if (_tapTimer < 0) {
        _sawing = false;
        _meter->reset();
        _tapTimer = 0;
    }

    // _speed is in radians per sixtieth of a second. At 0.1 a full stroke there and back takes 2π
    // / 0.1, about 63 such steps.
    _angle += _speed * k;
    _saw->setX(_sawCenter.x + SAW_SWING * std::sin(_angle));

    // The share of time left needs a limit above 0 to divide by.
    if (Voriri::timeLimit() > 0)
        _gameTimer->tick(Voriri::timeRemaining / Voriri::timeLimit());

    // The sign of x tells the side; exactly 0 starts no stroke.
    if (_saw->x() > 0)
        startStroke(true);
    else if (_saw->x() < 0)
        startStroke(false);

    rollLog(k);
    _meter->tick(deltaTime);
}

// Called on each tick but acts only on a change of side. The side is noted even if that side's
// sound is still playing, in which case the stroke passes without a new sound.
void SawTheLogChallenge::startStroke(bool right) {
    const int side = right ? 1 : -1;
    if (side == _lastDir)
        return;
    _lastDir = side;
    const auto& stroke = right ? _sawRightSound : _sawLeftSound;
    if (!stroke->isPlaying())
        stroke->play();
}

// Ends one log and brings in the next using just two clips: the log that rolled away earlier
// returns to the rest place as the new one, and the one just sawn becomes _currentLog and falls.
void SawTheLogChallenge::cutLog() {
    ++_logsCut;
    Voriri::addTime(LOG_TIME_BONUS);
    _speed /= 2;
    // Also lets the sawyers stand up again, since their squat follows _cut.
    _cut = 0;

    _currentLog->setX(LOG_REST.x);
    _currentLog->setY(LOG_REST.y);
    _currentLog->getChildByName("shadow")->setAlpha(0);
    // Puts the saw and the sawyers over the returned log. The sawn log is raised above them
    // further down, so it falls in front until the switch timer reorders the logs.
    for (const auto& front : {_saw, _leftGuy->view, _rightGuy->view})
        toFront(*_game, *front);

    const auto returned = _currentLog;
    _currentLog = returned == _logs[0] ? _logs[1] : _logs[0];
    // After the swap this is the log just sawn through, so a badge is collected by cutting the log
    // that carries it.
    if (_currentLog->getChildByName("factoid")->visible()) {
        _factoid->setVisible(true);
        _factoid->collect();
    }
    returned->getChildByName("factoid")->setVisible(framework::Randomizer::getRandom(0, 1) < BADGE_CHANCE);
    // Comes after the draw above and overrules it: once hasFact() is true, neither log shows a
    // badge.
    if (hasFact())
        for (const auto& log : _logs)
            log->getChildByName("factoid")->setVisible(false);
    toFront(*_game, *_currentLog);

    _switchSawTimer = SWITCH_SAW_TIME;
    _logFallTween.emplace(LOG_REST.y, LOG_FALL, LOG_FALL_FRAMES, framework::Bounce::easeOut);
    // The rest place is in the game clip's coordinates, so it is converted to global ones for the
    // scoreboard.
    _score->boostScore(1, _game->localToGlobal(LOG_REST));
    playShared(SFX::COLLECT);
    // The test also holds for later logs, so award() is called again with each of them. The same
    // goes for the next goal.
    if (_logsCut >= GOAL_3_LOGS_COUNT)
        award(GOAL_3_LOGS);
    if (_logsCut >= GOAL_7_LOGS_COUNT)
        award(GOAL_7_LOGS);
    _cutSound->play();
}

// Rolls the sawn log to the right until it has passed half the screen plus half its own width:
// with a screen of 1000 and a log of 200 it stops at 600. Before the first cut there is no tween
// and nothing rolls. The fall advances one frame per call, while the roll and turn scale with k.
void SawTheLogChallenge::rollLog(double k) {
    const double end = ScreenArea::width() / 2 + _currentLog->width() / 2;
    if (_logFallTween && _currentLog->x() < end) {
        _currentLog->setY(_logFallTween->nextFrame());
        _currentLog->setX(_currentLog->x() + LOG_ROLL_STEP * k);
        _currentLog->setRotation(_currentLog->rotation() + LOG_ROLL_TURN * k);
        const auto shadow = _currentLog->getChildByName("shadow");
        shadow->setAlpha(1);
        // Cancels the parent's turn: with the log at 30 degrees the shadow is at -30 and stays
        // level.
        shadow->setRotation(-_currentLog->rotation());
    } else {
        _currentLog->setRotation(0);
    }
}

void SawTheLogChallenge::poseSawyers() {
    const double half = _saw->width() / 2;
    const auto& left = *_leftGuy->view;
    const auto& right = *_rightGuy->view;
    // Each sawyer holds one end of the saw, given relative to his own position. With the saw at x
    // = 10, 400 wide, and the left man at -300, his handle is at 10 - 200 + 300 = 110.
    _leftGuy->move({_saw->x() - half - left.x(), _saw->y() - left.y()});
    _rightGuy->move({_saw->x() + half - right.x(), _saw->y() - right.y()});
    _leftGuy->squat(_cut * SQUAT_PER_CUT);
    _rightGuy->squat(_cut * SQUAT_PER_CUT);
    for (auto [face, convert] : {std::pair{_leftGuyFace.get(), &*_leftGuyFaceConvert},
                                 std::pair{_rightGuyFace.get(), &*_rightGuyFaceConvert}}) {
        face->setCurrentFrame(convert->convert(_saw->x()));
        face->render();
    }
}

// Allows one tap per pass: the meter is armed again when the needle crosses x = 0 in either
// direction. Exactly 0 counts as the right side.
void SawTheLogChallenge::rearmMeter() {
    const double x = _meter->needle->x();
    if ((_lastNeedleSide == -1 && x >= 0) || (_lastNeedleSide == 1 && x < 0))
        _meterEnabled = true;
    _lastNeedleSide = x >= 0 ? 1 : -1;
}

// Taps -----------------------------------------------------------------------------------------------

void SawTheLogChallenge::onTap(platform::MouseEvent&) {
    // No tap counts while paused (under an overlay or behind the countdown), nor twice in one pass.
    if (paused() || disposed() || _phase != Phase::Playing || !_meterEnabled)
        return;
    // A zone that matches no branch changes no speed or streak, but still plays the click and uses
    // up this pass.
    const std::string zone = _meter->zone();
    if (zone == SawMeter::ZONE_RED) {
        // A miss slows the saw but leaves _sawing and _tapTimer alone, so an earlier good tap
        // still runs its time.
        _speed *= MISS_SPEED_SHARE;
        _meter->reset();
        _superMeter->powerDown();
        setStreak(0);
        _errorFlashSaw->setCurrentFrame(1);
        _errorFlashSaw->setPlaying(true);
        _errorFlash->setVisible(true);
        _errorFlash->setAlpha(1);
        _missSound->play();
        GameVibration::getInstance().vibrate(MISS_VIBRATION_MS);
    } else if (zone == SawMeter::ZONE_GREEN) {
        _sawing = true;
        _speed += GREEN_SPEED;
        _meter->speed += GREEN_NEEDLE_SPEED;
        _tapTimer = TAP_TIME;
        // A green tap keeps the saw going but costs the gauges and the streak, which only super
        // taps build.
        _superMeter->powerDown();
        setStreak(0);
    } else if (zone == SawMeter::ZONE_SUPER_LEFT || zone == SawMeter::ZONE_SUPER_RIGHT) {
        _sawing = true;
        _speed += SUPER_SPEED;
        _meter->speed += SUPER_NEEDLE_SPEED;
        _tapTimer = TAP_TIME;
        if (zone == SawMeter::ZONE_SUPER_LEFT)
            _superMeter->powerLeft();
        else
            _superMeter->powerRight();
        setStreak(_ssCount + 1);
    }
    // Needs both gauges at the top level, so super taps on one side alone do not trigger it.
    if (_superMeter->leftMeterLevel == SUPER_LEVEL && _superMeter->rightMeterLevel == SUPER_LEVEL)
        superCut();
    // The limits come after superCut(), because that adds speed too.
    _speed = std::min(_speed, MAX_SPEED);
    _meter->speed = std::min(_meter->speed, MAX_NEEDLE_SPEED);
    playShared(SFX::BUTTON_SM);
    _meterEnabled = false;
}

void SawTheLogChallenge::superCut() {
    _speed += SUPER_CUT_SPEED;
    // Cut through on the next playing tick.
    _cut = SUPER_CUT_DEPTH;
    _superMeter->boost();
    _superSaw->setCurrentFrame(1);
    _superSaw->setPlaying(true);
    ++_superSawCount;
    if (_superSawCount >= GOAL_SUPER_CUTS_COUNT)
        award(GOAL_2_SUPER_CUTS);
}

// Streak 1 plays the first streak sound, 2 the second. Reaching SUPER_STREAK plays its own sound
// and restarts the count at 0, so the next super tap is 1 again. With three streak sounds
// SUPER_STREAK can be 4 at most.
void SawTheLogChallenge::setStreak(int streak) {
    if (streak == _ssCount)
        return;
    _ssCount = streak;
    if (streak >= 1 && streak < SUPER_STREAK)
        _streakSounds[static_cast<std::size_t>(streak - 1)]->play();
    else if (streak == SUPER_STREAK) {
        _superCutSound->play();
        _ssCount = 0;
    }
}

void SawTheLogChallenge::playShared(const char* id) const {
    // A sound the shared set does not have is skipped silently.
    if (auto shared = framework::App::sfx().getSFX(id))
        shared->play();
}

// The end --------------------------------------------------------------------------------------------

void SawTheLogChallenge::onTimerComplete(platform::Event& event) {
    // The guard lets the result be stored once, on leaving Playing. The score is the number of
    // finished logs; a half-sawn one does not count. The base handler runs either way.
    if (Voriri::state() == ChallengeState::PLAYING && _phase == Phase::Playing) {
        Voriri::setChallengeResult(ChallengeResult(_logsCut, RESULT_UNIT, true));
        _meter->reset();
        _meterEnabled = false;
        _sawing = false;
        _woodParticles->active = false;
        _superMeter->powerDown();
        removeEventListener(platform::MouseEvent::MOUSE_DOWN, this, &SawTheLogChallenge::onTap);
        _gameTimer->setTimesUp(true);
        Voriri::setState(ChallengeState::TIMES_UP);
        // From now on update() counts _timesUpTimer down and then closes the run.
        _phase = Phase::TimesUp;
    }
    AbstractChallenge::onTimerComplete(event);
}

void SawTheLogChallenge::closeGame() {
    // Set before close(), which may dispose this object; a later update() then returns at its
    // first test.
    _phase = Phase::Closed;
    if (_sfxTheme)
        _sfxTheme->setVolume(0);
    close();
}

void SawTheLogChallenge::setPaused(bool paused) {
    AbstractChallenge::setPaused(paused);
    // The theme is turned down during a pause, not stopped, so it carries on from where it is.
    if (_sfxTheme)
        _sfxTheme->setVolume(paused ? THEME_PAUSED_LEVEL : 1);
}

void SawTheLogChallenge::backgroundTick(double deltaTime) {
    // The theme is ticked here and not in update(), apart from the phases of play.
    if (_sfxTheme)
        _sfxTheme->tick();
    AbstractChallenge::backgroundTick(deltaTime);
}

void SawTheLogChallenge::dispose() {
    // A second call does nothing. The null tests below cover a run disposed before its scene or
    // theme was built.
    if (disposed())
        return;
    removeEventListener(platform::MouseEvent::MOUSE_DOWN, this, &SawTheLogChallenge::onTap);
    if (_superMeter)
        _superMeter->dispose();
    if (_sfxTheme)
        _sfxTheme->stop();
    if (_woodParticles)
        _woodParticles->active = false;
    removeChildren();
    AbstractChallenge::dispose();
}

} // namespace game
