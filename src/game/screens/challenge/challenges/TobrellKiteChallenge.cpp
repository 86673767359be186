/*
 * Wraps the clips of an art library in game objects, lays them out in one scene and moves that
 * scene on tick by tick as a storm game. Each tick first lets a due flash pick a cloud, then moves
 * the sky, the flyer, the kite and the debris, and tests the kite against the bolts last, on fresh
 * positions. A hit runs through the shock, the score, the clock bonus, the difficulty and the
 * goals in one call. Swipes and taps arrive as events from a layer above the scene. The phase
 * decides whether input and hits count, and nothing moves once it is Closed.
 */
#include "game/screens/challenge/challenges/TobrellKiteChallenge.h"

#include "framework/app/App.h"
#include "framework/app/AppSettings.h"
#include "framework/media/BasicSound.h"
#include "framework/motion/easing/Quint.h"
#include "framework/net/AssetPackage.h"
#include "framework/util/Randomizer.h"
#include "game/screens/challenge/ChallengeInfo.h"
#include "game/screens/challenge/ChallengeResult.h"
#include "game/screens/challenge/ChallengeState.h"
#include "game/screens/challenge/Voriri.h"
#include "game/screens/challenge/challenges/Challenges.h"
#include "game/screens/challenge/challenges/digger/InputLayer.h"
#include "game/screens/challenge/challenges/digger/InputLayerEvent.h"
#include "game/screens/challenge/challenges/kite/Cloud.h"
#include "game/screens/challenge/challenges/kite/Debris.h"
#include "game/screens/challenge/challenges/kite/Kite.h"
#include "game/screens/challenge/challenges/kite/KiteKey.h"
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
#include <numbers>

namespace game {

using framework::Randomizer;
using platform::DisplayObject;
using platform::MovieClip;
using platform::Point;

namespace {

constexpr const char* UI_ID = "ui";
constexpr const char* AMBIENCE = "ambience";
constexpr const char* DRAG = "drag";
constexpr const char* ELECTROCUTE = "electrocute";
constexpr const char* STRIKE = "strike";
constexpr const char* WARN = "warn";
// The cloud whose bolts sound as warnings; the others sound as strikes.
constexpr const char* WARNING_CLOUD = "cloud_0";
constexpr const char* CLOUD_NAMES[] = {"cloud_0", "cloud_1", "cloud_2"};
constexpr const char* DEBRIS_NAMES[] = {"debris_0", "debris_1", "debris_2", "debris_3"};
constexpr const char* BOTTOM_ALIGNED[] = {"tumblewick", "bgVignette", "trees", "bush_0", "bush_1", "bush_2"};
// Both paths start inside the "pim" clip; the art contract lists the same clips with the "pim/"
// prefix, so the two places must change together.
constexpr const char* KITE_ANCHOR = "arm/forearm/kiteAnchor";
constexpr const char* KITE_ANCHOR_2 = "arm/forearm/kiteAnchor2";
constexpr std::uint32_t STRING_COLOR = 0xFFFFFF;
constexpr double STRING_THICKNESS = 2;
// The upper string sags below the point 70 % of the way to the kite; the lower one bows to the right
// of the point 80 % of the way to the spool.
constexpr double UPPER_SHARE = 0.7;
constexpr double UPPER_SAG = 25;
constexpr double LOWER_SHARE = 0.8;
constexpr double LOWER_BOW = 35;

// The names are taken by a generic parameter, so arrays of different lengths all fit. The
// comparison goes through std::string and compares text, not pointers.
bool oneOf(const std::string& name, const auto& names) {
    return std::ranges::any_of(names, [&](const char* n) { return name == n; });
}

// Only containers have children to switch off, hence the cast; a plain display object just loses
// its own mouse input.
void takeNoInput(DisplayObject& object) {
    object.setMouseEnabled(false);
    if (auto* container = dynamic_cast<platform::DisplayObjectContainer*>(&object))
        container->setMouseChildren(false);
}

// The trigonometry and the swipe angle are in radians while setRotation is given degrees: pi / 2
// becomes 90.
double degrees(double radians) {
    return radians * 180 / std::numbers::pi;
}

// Needs a count of at least 1, because count - 1 would wrap round at 0; callers test for an empty
// list first. With a count of 3 a draw of 0.5 gives 1.5 and so index 1, and a draw of exactly 1
// would give 3, which the minimum brings back to 2.
std::size_t randomIndex(std::size_t count) {
    const auto i =
        static_cast<std::size_t>(std::floor(Randomizer::getRandom(0, 1) * static_cast<double>(count)));
    return std::min(i, count - 1);
}

} // namespace

// An entry for ID must exist in Challenges, as the pointer found is dereferenced at once.
ChallengeInfo& TobrellKiteChallenge::challengeInfo() {
    return *Challenges::getChallengeInfoByID(ID);
}

// Built by the lambda on the first call; later calls return the same object. buildUI relies on
// these entries: it uses the kite, the key, the flyer, the spool, the background and the gust with
// no null test.
const platform::ArtContract& TobrellKiteChallenge::artContract() {
    static const platform::ArtContract contract = [] {
        platform::ArtContract c;
        c.clip("kite").clip("kite/keyAnchor").clip("key");
        // At least one cloud and one piece of debris; every cloud's glow and bolt are checked at build.
        c.clip("cloud_0/strike").clip("cloud_0/lightning").clip("debris_0");
        c.clip("windGust").clip("pim/arm/forearm/kiteAnchor").clip("pim/arm/forearm/kiteAnchor2");
        c.clip("pim/skeleton").clip("pim/pimAnim").clip("spool/stringAnchor").clip("bg").clip("score_icon");
        return c;
    }();
    return contract;
}

TobrellKiteChallenge::TobrellKiteChallenge() : AbstractChallenge(ID, NAME, RESULT_UNIT) {
    // Held at creation: a fact found during the run does not bring the badge back.
    _factoidCollected = hasFact();
}

// The listeners were registered with this object's pointer, and the scene shares ownership of the
// layer, so they are taken off here even if dispose() never ran.
TobrellKiteChallenge::~TobrellKiteChallenge() {
    if (_inputLayer)
        _inputLayer->removeEventListenersOf(this);
}

void TobrellKiteChallenge::init() {
    Voriri::setTimeLimit(TIME_LIMIT);
    addArt("challenges/TobrellKite");
    // Loaded with the rest and never read: the interface art comes from the host.
    assets->addSWF(UI_ID, framework::App::settings().assetPath, "ChallengeUI");
    addLoop(AMBIENCE, "challenges/FlyKite_Ambience");
    addSound(DRAG, "challenges/FlyKite_Drag.mp3");
    // Each kind gets numbered variants whose keys count from 0 and whose files count from 1:
    // "strike0" is loaded from "challenges/FlyKite_Strike01.mp3". build() fetches them by the same
    // keys.
    for (const char* kind : {ELECTROCUTE, STRIKE, WARN}) {
        // These comparisons are between pointers. They hold because the loop's list contains the
        // very constants compared with.
        const std::string file = kind == ELECTROCUTE ? "Electrocute" : kind == STRIKE ? "Strike" : "Warn";
        for (int i = 0; i < SOUND_VARIANTS; ++i)
            addSound(kind + std::to_string(i),
                     "challenges/FlyKite_" + file + "0" + std::to_string(i + 1) + ".mp3");
    }
    AbstractChallenge::init();
}

// Build ---------------------------------------------------------------------------------------------

void TobrellKiteChallenge::build() {
    auto lib = acceptArt();
    if (lib) {
        // The contract names the first cloud; every other one needs its glow and bolt too.
        for (const auto& child : lib->children())
            for (const char* part : {"strike", "lightning"})
                if (oneOf(child->name(), CLOUD_NAMES) &&
                    !std::dynamic_pointer_cast<MovieClip>(lib->findByPath(child->name() + "/" + part))) {
                    rejectArt(child->name() + "/" + part);
                    lib.reset();
                    break;
                }
    }
    // Without accepted art there is no scene, and update() returns early on the missing
    // _gameScene. The sounds below are fetched either way.
    if (lib)
        buildUI(lib);
    // A difficulty of 0 gives the longest delay, 1.75; each advance of 0.1 takes 0.1 off it.
    _flashRate = lerp(_roundDiff, MAX_FLASH_DELAY, MIN_FLASH_DELAY);
    _dragSound = sound(DRAG);
    // The three lists are filled to SOUND_VARIANTS entries, the same count the random picks draw
    // from when a sound is played.
    for (int i = 0; i < SOUND_VARIANTS; ++i) {
        _electrocuteSounds.push_back(sound(ELECTROCUTE + std::to_string(i)));
        _strikeSounds.push_back(sound(STRIKE + std::to_string(i)));
        _warnSounds.push_back(sound(WARN + std::to_string(i)));
    }
    useAmbience(AMBIENCE);
    AbstractChallenge::build();
    // Lays out the kite, string, key and arm without moving anything.
    if (!artBroken() && !disposed())
        update(0);
}

// Runs once from build(), with art that has met the contract. It sorts the library's children by
// name, adds them to the scene in their original order, then places what depends on the screen
// size. The string, the gust, the displays and the input layer come after that, because their
// depth is set relative to what is already there.
void TobrellKiteChallenge::buildUI(const std::shared_ptr<MovieClip>& lib) {
    const double w = ScreenArea::width();
    const double h = ScreenArea::height();
    _gameScene = std::make_shared<platform::Sprite>();
    addChild(_gameScene);

    std::shared_ptr<MovieClip> spool;
    std::shared_ptr<MovieClip> scoreIcon;
    std::vector<std::shared_ptr<DisplayObject>> collected;
    // The loop walks its own copy of the list, so wrapping clips in new objects does not depend on
    // the library's list staying unchanged.
    const auto children = lib->children();
    for (const auto& child : children) {
        takeNoInput(*child);
        const std::string& name = child->name();
        auto clip = std::dynamic_pointer_cast<MovieClip>(child);
        // Anything that is not a clip is scenery kept where the art puts it.
        if (!clip) {
            collected.push_back(child);
            continue;
        }
        std::shared_ptr<DisplayObject> item = clip;
        // Only the first clip named "kite" becomes the kite; a second one matches no branch below
        // and stays in the scene as a plain clip. The key follows the same rule.
        if (name == "kite" && !_kite) {
            _kite = std::make_shared<Kite>(clip);
            item = _kite;
        } else if (name == "key" && !_key) {
            _key = std::make_shared<KiteKey>(clip);
            item = _key;
        } else if (oneOf(name, CLOUD_NAMES)) {
            // The callback captures this object, so a cloud must not report a strike after the
            // challenge is gone.
            auto cloud = std::make_shared<Cloud>(clip, [this](const std::string& n) { lightningStrike(n); });
            _cloudPool.push_back(cloud);
            item = cloud;
        } else if (oneOf(name, DEBRIS_NAMES) || (name == Debris::FACTOID_NAME && !_factoid)) {
            auto piece = std::make_shared<Debris>(clip);
            if (piece->isFactoid())
                _factoid = piece;
            _debris.push_back(piece);
            item = piece;
        } else if (oneOf(name, BOTTOM_ALIGNED)) {
            // Puts the lower edge on the bottom of the screen for art drawn downward from its
            // origin: a clip 100 high on a screen of 768 goes to y 668.
            clip->setY(h - clip->height());
            if (name.rfind("bush_", 0) == 0)
                _playing.push_back(clip);
        } else if (name == "windGust") {
            _windGust = clip;
        } else if (name == "pim") {
            _pim = clip;
        } else if (name == "spool") {
            spool = clip;
        } else if (name == "bg") {
            _bg = clip;
        } else if (name == "score_icon") {
            scoreIcon = clip;
            continue; // the scoreboard holds it
        }
        // A wrapper is a new display object, so it takes over the position of the clip it
        // replaces.
        if (item != child) {
            item->setX(child->x());
            item->setY(child->y());
        }
        // Only gathered here and added after the loop; the order of this list becomes the depth
        // order of the scene.
        collected.push_back(item);
    }

    _pimArm = _pim->findAs<MovieClip>("arm");
    _skeleton = _pim->findAs<MovieClip>("skeleton");
    _pimAnim = _pim->findAs<MovieClip>("pimAnim");
    _playing.push_back(_pimAnim);
    // These clips run by themselves from here on, and dispose() stops them through the same list.
    for (const auto& clip : _playing)
        clip->play();
    // The flyer and the spool stand on the bottom of any screen.
    for (const auto& clip : {_pim, spool})
        clip->setY(clip->y() - (ART_HEIGHT - h));
    _kiteAnchor = _pim->findByPath(KITE_ANCHOR);
    _kiteAnchor2 = _pim->findByPath(KITE_ANCHOR_2);
    // The skeleton shows only in flashes during a shock. The two anchors are never drawn but still
    // give updateString() the hand positions.
    for (const auto& hidden : {std::static_pointer_cast<DisplayObject>(_skeleton), _kiteAnchor, _kiteAnchor2})
        hidden->setVisible(false);

    for (const auto& item : collected)
        _gameScene->addChild(item);

    _kiteString = std::make_shared<platform::Sprite>();
    _kiteString->setMouseEnabled(false);
    // One place above the kite, so the string is drawn over it but under whatever the art puts in
    // front.
    _gameScene->addChildAt(_kiteString, static_cast<std::size_t>(_gameScene->getChildIndex(_kite.get()) + 1));
    _kiteString->setX(_pim->x());
    _kiteString->setY(_pim->y());

    // Centres the background: a screen 1024 wide and a background of 1400 give a scene x of -188.
    // Whatever must line up with the screen is then shifted by -sceneX, here +188, to cancel it.
    _gameScene->setX(w / 2 - _bg->width() / 2);
    const double sceneX = _gameScene->x();

    _spoolPoint = spool->getChildByName("stringAnchor");
    _spoolPoint->setVisible(false);

    _key->build(_kite->keyAnchor());
    _kite->build();
    _kite->stageOffsetX = sceneX;

    // All clouds are built before the first is drawn from the pool, as getCloud() already resets a
    // cloud and sets its speed.
    for (const auto& cloud : _cloudPool)
        cloud->build();
    double cloudX = 0;
    double cloudWidth = 0;
    bool first = true;
    // Fills the sky from left to right until a cloud starts beyond the screen width or the pool is
    // empty. With clouds 400 wide the first stands at -300 and the second between 100 and 150,
    // depending on the random gap.
    while (!_cloudPool.empty()) {
        auto cloud = getCloud();
        cloudX = first ? -FIRST_CLOUD_SHARE * cloud->width()
                       : cloudX + cloudWidth + Randomizer::getRandom(0, CLOUD_GAP);
        first = false;
        cloud->setX(cloudX);
        cloudWidth = cloud->width();
        if (cloudX > w)
            break;
    }

    for (const auto& piece : _debris)
        piece->build();

    // Taken out first and put back at the kite's index, which places the gust directly behind the
    // kite. The index is read after the removal, because removing a child can shift it.
    _gameScene->removeChild(_windGust.get());
    _gameScene->addChildAt(_windGust, static_cast<std::size_t>(_gameScene->getChildIndex(_kite.get())));
    _windGust->setAlpha(0);

    _gameTimer =
        std::make_shared<ChallengeTimer>(UIArt::clip(uiLib.get(), "time_bar_assets", NAME),
                                         UIArt::clip(uiLib.get(), "finish_banner", NAME), TIME_LIMIT);
    _gameTimer->setX(-sceneX);
    _scoreboard =
        std::make_shared<ChallengeScoreboard>(uiLib, scoreIcon, ChallengeScoreboard::DISPLAY_MODE_BASIC);
    _scoreboard->setY(SCOREBOARD_Y);
    for (const auto& hud : {std::static_pointer_cast<DisplayObject>(_gameTimer),
                            std::static_pointer_cast<DisplayObject>(_scoreboard)}) {
        takeNoInput(*hud);
        _gameScene->addChild(hud);
    }

    // The layer covers the whole screen, whatever the width of the scene's background.
    _inputLayer = std::make_shared<InputLayer>();
    // Added last, so it lies above everything else in the scene and receives the presses.
    _gameScene->addChild(_inputLayer);
    _inputLayer->build();
    _inputLayer->setX(-sceneX);
    _inputLayer->addEventListener(InputLayerEvent::SWIPE_END, this, &TobrellKiteChallenge::onInputSwipe);
    _inputLayer->addEventListener(InputLayerEvent::INPUT_TAP, this, &TobrellKiteChallenge::onInputTap);
    _inputLayer->addEventListener(platform::MouseEvent::MOUSE_DOWN, this,
                                  &TobrellKiteChallenge::onInputPress);
}

// Run -----------------------------------------------------------------------------------------------

void TobrellKiteChallenge::startChallenge() {
    // The base class starts first. With broken art the phase stays Opening, so no input and no
    // strike can count.
    AbstractChallenge::startChallenge();
    if (!artBroken() && _phase == Phase::Opening)
        _phase = Phase::Playing;
}

void TobrellKiteChallenge::update(double dt) {
    if (_phase == Phase::Closed || !_gameScene)
        return;
    _flashTimer += dt;
    if (_flashTimer > _flashRate) {
        // Starts again from 0 even when flashLightning() drops the attempt, so a dropped flash
        // waits a full delay before the next try.
        _flashTimer = 0;
        flashLightning();
    }
    _inputLayer->update(dt);
    updateClouds(dt);
    updatePim();
    // The shock and the gust move one frame per call and take no dt: their lengths are counted in
    // ticks, not in seconds.
    updatePimShock();
    updateKite(dt);
    updateKey(dt);
    updateDebris(dt);
    updateWind();
    if (_phase == Phase::Playing && Voriri::state() == ChallengeState::PLAYING) {
        if (_cloudActive)
            testStrike();
        // The test for a positive limit keeps the division away from zero.
        if (Voriri::timeLimit() > 0)
            _gameTimer->tick(Voriri::timeRemaining / Voriri::timeLimit());
    }
    // The counter goes down only in the Ending phase. From 120, the 120th tick leaves 0 and the
    // 121st reaches -1 and closes. This must stay the last step, as closing may dispose the game.
    if (_phase == Phase::Ending && --_failTimer < 0)
        closeGame();
}

void TobrellKiteChallenge::onTimerComplete(platform::Event&) {
    // No pass and no fail: the sky goes on until the end comes.
    if (_phase != Phase::Playing || Voriri::state() != ChallengeState::PLAYING)
        return;
    // The guard above lets this run once: a repeated event finds the phase already at Ending.
    _gameTimer->setTimesUp(true);
    Voriri::setState(ChallengeState::CLOSING);
    _phase = Phase::Ending;
}

void TobrellKiteChallenge::closeGame() {
    // Set before the result is handed over, so an update() arriving during the close does nothing.
    _phase = Phase::Closed;
    // The run never passes or fails by itself: the result is its strikes, always a pass.
    Voriri::setChallengeResult(ChallengeResult(_scoreboard->points_basic(), RESULT_UNIT, true));
    // Last: closing may hand the run over and dispose this game.
    close();
}

void TobrellKiteChallenge::setPaused(bool paused) {
    AbstractChallenge::setPaused(paused);
    // Stays set after resuming, until the next press clears it in onInputPress().
    if (paused)
        _gestureBroken = true;
}

void TobrellKiteChallenge::dispose() {
    if (disposed())
        return;
    if (_inputLayer) {
        _inputLayer->removeEventListenersOf(this);
        _inputLayer->dispose();
    }
    for (const auto& clip : _playing)
        clip->stop();
    _playing.clear();
    removeChildren();
    if (_gameScene)
        _gameScene->removeChildren();
    if (_kite)
        _kite->dispose();
    if (_key)
        _key->dispose();
    // Walks a copy, because recycleCloud() erases from _activeClouds. It also moves these clouds
    // into the pool, so the next loop disposes them together with the waiting ones.
    for (const auto& cloud : std::vector(_activeClouds))
        recycleCloud(cloud);
    for (const auto& cloud : _cloudPool)
        cloud->dispose();
    for (const auto& piece : _debris)
        piece->dispose();
    _cloudPool.clear();
    _activeClouds.clear();
    _cloudsToRecycle.clear();
    _debris.clear();
    _activeDebris.clear();
    _factoid.reset();
    _scoreboard.reset();
    _gameTimer.reset();
    _shockPim = false;
    _blowWind = false;
    AbstractChallenge::dispose();
}

bool TobrellKiteChallenge::takesInput() const {
    return _phase == Phase::Playing && Voriri::state() == ChallengeState::PLAYING && !paused() &&
           !_gestureBroken && !disposed();
}

// Goes through global coordinates, as the layer is shifted against the scene. With a scene x of
// -188, x 100 on the layer is x 288 in the scene.
Point TobrellKiteChallenge::sceneOf(const DisplayObject& space, const Point& p) const {
    return _gameScene->globalToLocal(space.localToGlobal(p));
}

// Clouds and strikes --------------------------------------------------------------------------------

std::shared_ptr<Cloud> TobrellKiteChallenge::getCloud() {
    if (_cloudPool.empty())
        return nullptr;
    // Draws at random and moves the cloud from the pool to the active list; a cloud is in one of
    // the two, never both.
    const auto at = _cloudPool.begin() + static_cast<std::ptrdiff_t>(randomIndex(_cloudPool.size()));
    auto cloud = *at;
    _cloudPool.erase(at);
    _activeClouds.push_back(cloud);
    cloud->reset();
    // advanceRound() reaches only active clouds, so one that waited in the pool gets the current
    // speed as it leaves.
    cloud->updateSpeed(_roundDiff);
    return cloud;
}

// The argument must not refer to an element of _activeClouds itself: the erase shifts that list
// and the reference would then name another cloud or none. Callers pass elements of a separate
// list.
void TobrellKiteChallenge::recycleCloud(const std::shared_ptr<Cloud>& cloud) {
    std::erase(_activeClouds, cloud);
    _cloudPool.push_back(cloud);
    cloud->reset();
}

void TobrellKiteChallenge::updateClouds(double dt) {
    // The right edge of the screen in scene coordinates: 1024 - (-188) = 1212. A cloud is taken
    // out only when its left edge has got there.
    const double right = ScreenArea::width() - _gameScene->x();
    bool striking = false;
    std::shared_ptr<Cloud> leftmost;
    _cloudsToRecycle.clear();
    for (const auto& cloud : _activeClouds) {
        cloud->update(dt);
        striking = striking || cloud->active();
        if (!leftmost || cloud->x() < leftmost->x())
            leftmost = cloud;
        // Only noted here; recycling inside this loop would erase from the list being walked.
        if (cloud->x() >= right)
            _cloudsToRecycle.push_back(cloud);
    }
    for (const auto& cloud : _cloudsToRecycle)
        recycleCloud(cloud);
    _cloudsToRecycle.clear();
    // A sky left empty (art of one cloud) takes the next cloud as a sky with room on the left does.
    if (!leftmost || leftmost->x() > 0 || _activeClouds.empty())
        if (auto cloud = getCloud())
            cloud->setX(-cloud->width());
    // Worked out anew from the clouds each tick, so the flag falls back by itself once no bolt is
    // active. It keeps flashLightning() to one strike at a time and spares testStrike() when there
    // is nothing to hit.
    _cloudActive = striking;
}

void TobrellKiteChallenge::flashLightning() {
    if (_cloudActive)
        return;
    // Only clouds whose centre is on the screen may strike; with none the attempt is dropped.
    const double left = -_gameScene->x();
    const double right = ScreenArea::width() - _gameScene->x();
    std::vector<Cloud*> shown;
    for (const auto& cloud : _activeClouds) {
        const double centre = cloud->x() + cloud->width() / 2;
        if (centre >= left && centre <= right)
            shown.push_back(cloud.get());
    }
    if (shown.empty())
        return;
    shown[randomIndex(shown.size())]->strike();
    _cloudActive = true;
}

void TobrellKiteChallenge::lightningStrike(const std::string& cloudName) {
    const auto n = randomIndex(SOUND_VARIANTS);
    (cloudName == WARNING_CLOUD ? _warnSounds : _strikeSounds)[n]->play();
}

void TobrellKiteChallenge::testStrike() {
    // Both boxes are measured in the scene's space, otherwise they could not be compared. The loop
    // goes on after a hit, since shockPim() ignores calls while a shock is running.
    const auto kite = _kite->getBounds(_gameScene.get());
    for (const auto& cloud : _activeClouds)
        if (cloud->active() && cloud->lightningStrength() > SHOCK_STRENGTH &&
            kite.intersects(cloud->lightning()->getBounds(_gameScene.get())))
            shockPim();
}

void TobrellKiteChallenge::shockPim() {
    // A bolt overlaps the kite for several ticks; this guard makes them a single strike for as
    // long as the shock lasts.
    if (_shockPim)
        return;
    _electrocuteSounds[randomIndex(SOUND_VARIANTS)]->play();
    _shockPim = true;
    GameVibration::getInstance().vibrate(GameVibration::DEFAULT_DURATION_MS);
    _pimAnim->gotoAndStop(1);
    ++_lightningStrikes;
    Voriri::addTime(STRIKE_TIME_BONUS);
    _scoreboard->boostScore(1, _gameScene->localToGlobal({_kite->x(), _kite->y()}));
    // The tween is made on the first shock and rewound for later ones. updatePimShock() relies on
    // it existing whenever _shockPim is set.
    if (!_shockTween)
        _shockTween.emplace(0, SHOCK_CHANGE, SHOCK_FRAMES, framework::Quint::easeOut);
    _shockTween->gotoFrame(0);
    if (_lightningStrikes >= _strikesToAdvance)
        advanceRound();
    checkGoals();
}

void TobrellKiteChallenge::updatePimShock() {
    if (!_shockPim)
        return;
    const double value = _shockTween->nextFrame();
    // The value climbs from 0 to 1000 in 35 frames and its whole part decides: 336.9 counts as
    // even and shows the skeleton, 337.2 is odd and hides it. That gives an irregular flicker.
    _skeleton->setVisible(static_cast<long>(value) % 2 == 0);
    // Ends on a hidden skeleton whatever the last value was, and restarts the animation that
    // shockPim() froze.
    if (_shockTween->complete()) {
        _shockPim = false;
        _skeleton->setVisible(false);
        _pimAnim->gotoAndPlay(1);
    }
}

// The first call comes at 6 strikes: the difficulty goes to 0.1, the next threshold to 11 and the
// flash delay from 1.75 to 1.65. The search in _activeDebris matters for the badge, which stays in
// _debris while it flies; other pieces leave that list at launch.
void TobrellKiteChallenge::advanceRound() {
    _roundDiff += ROUND_DIFF_INC;
    _strikesToAdvance += ADVANCE_STRIKE_STEP;
    for (const auto& cloud : _activeClouds)
        cloud->updateSpeed(_roundDiff);
    // Pieces in flight keep their speed, through their wrap-arounds too.
    for (const auto& piece : _debris)
        if (std::ranges::find(_activeDebris, piece) == _activeDebris.end())
            piece->updateSpeed(_roundDiff);
    _flashRate = lerp(_roundDiff, MAX_FLASH_DELAY, MIN_FLASH_DELAY);
}

void TobrellKiteChallenge::checkGoals() {
    // Runs on every strike, so award() is called again for goals already reached: the fifth strike
    // calls it for the first and the second goal.
    if (_lightningStrikes >= GOAL_TARGET_1)
        award(GOAL_1);
    if (_lightningStrikes >= GOAL_TARGET_2)
        award(GOAL_2);
    if (_lightningStrikes >= GOAL_TARGET_3)
        award(GOAL_3);
}

// The flyer, the kite, its string and key --------------------------------------------------------

void TobrellKiteChallenge::updatePim() {
    if (_shockPim) {
        // A straight arm during the shock; the next tick after it aims at the kite again.
        _pimArm->setRotation(0);
        return;
    }
    const auto r = _pimArm->getBounds(_gameScene.get());
    const Point d{r.x - _kite->x(), r.y - _kite->y()};
    // The vector runs from the kite to the corner of the arm's bounds. A kite 300 to the left and
    // 300 above that corner gives 45 degrees, less the offset of 112 is -67. Within 90 units the
    // arm keeps its last rotation, as small kite movements there would swing it widely.
    if (std::hypot(d.x, d.y) > ARM_LENGTH)
        _pimArm->setRotation(degrees(std::atan2(d.y, d.x)) - ARM_ROTATION_OFFSET);
}

void TobrellKiteChallenge::updateKite(double dt) {
    _kite->tick(dt);
    updateString();
}

// Redrawn completely each tick, with each point converted to the string sprite's own space. For a
// hand at (0, 0) and a kite at (-200, -400) the upper control point is (-140, -255): 70 % of the
// way, then 25 down.
void TobrellKiteChallenge::updateString() {
    auto& g = _kiteString->graphics();
    g.clear();
    g.lineStyle(STRING_THICKNESS, STRING_COLOR);
    const auto& space = *_kiteString;
    const Point h1 = space.globalToLocal(_kiteAnchor->localToGlobal({0, 0}));
    const Point k = _kite->getStringAnchor(space);
    g.moveTo(h1.x, h1.y);
    g.curveTo((1 - UPPER_SHARE) * h1.x + UPPER_SHARE * k.x,
              (1 - UPPER_SHARE) * h1.y + UPPER_SHARE * k.y + UPPER_SAG, k.x, k.y);
    const Point h2 = space.globalToLocal(_kiteAnchor2->localToGlobal({0, 0}));
    const Point s = space.globalToLocal(_spoolPoint->localToGlobal({0, 0}));
    g.moveTo(h2.x, h2.y);
    g.curveTo((1 - LOWER_SHARE) * h2.x + LOWER_SHARE * s.x + LOWER_BOW,
              (1 - LOWER_SHARE) * h2.y + LOWER_SHARE * s.y, s.x, s.y);
}

void TobrellKiteChallenge::updateKey(double dt) {
    _key->update(dt);
}

// Debris and the badge ------------------------------------------------------------------------------

void TobrellKiteChallenge::updateDebris(double dt) {
    // The clock stands still once the sky is full. _debrisRate starts at 0, so the first tick with
    // a positive dt launches a piece, while the update(0) of build() launches none.
    if (_activeDebris.size() < MAX_DEBRIS) {
        _debrisTimer += dt;
        if (_debrisTimer > _debrisRate) {
            _debrisTimer = 0;
            _debrisRate = Randomizer::getRandom(MIN_DEBRIS_DELAY, MAX_DEBRIS_DELAY);
            // Drawn among the waiting pieces only, never the badge; with none there is no launch.
            std::vector<std::size_t> waiting;
            for (std::size_t i = 0; i < _debris.size(); ++i)
                if (!_debris[i]->isFactoid())
                    waiting.push_back(i);
            if (!waiting.empty()) {
                const auto at =
                    _debris.begin() + static_cast<std::ptrdiff_t>(waiting[randomIndex(waiting.size())]);
                // Copied to the active list before the erase, which invalidates the iterator.
                _activeDebris.push_back(*at);
                _debris.erase(at);
            }
        }
    }
    // Launched pieces are not taken off the active list while the run lasts, so the count only
    // grows. Art with fewer than ten pieces besides the badge never brings the badge out.
    // _factoidShown limits it to one launch.
    if (_activeDebris.size() >= MAX_DEBRIS && !_factoidCollected && !_factoidShown && _factoid) {
        _factoid->setY(ScreenArea::height() * BADGE_HEIGHT_SHARE);
        _factoidShown = true;
        _activeDebris.push_back(_factoid);
    }
    for (const auto& piece : _activeDebris)
        piece->update(dt);
}

// Input and the gust --------------------------------------------------------------------------------

void TobrellKiteChallenge::onInputPress(platform::MouseEvent&) {
    _gestureBroken = false;
}

void TobrellKiteChallenge::onInputSwipe(InputLayerEvent& event) {
    if (!takesInput())
        return;
    _kite->setTravelSpeed(event.swipeSpeed);
    _dragSound->setVolume(DRAG_VOLUME);
    _dragSound->play();
    _windGust->setRotation(degrees(event.swipeAngle));
    const Point start = sceneOf(*_inputLayer, event.startPoint);
    const Point end = sceneOf(*_inputLayer, event.endPoint);
    // The gust sits halfway along the swipe: from (100, 300) to (300, 200) it is centred on (200,
    // 250).
    _windGust->setX((start.x + end.x) / 2);
    _windGust->setY((start.y + end.y) / 2);
    // Both tweens are created together, so testing one is enough.
    if (!_windFadeInTween) {
        _windFadeInTween.emplace(0, MAX_WIND_ALPHA, WIND_IN_FRAMES, framework::Quint::easeIn);
        _windFadeOutTween.emplace(MAX_WIND_ALPHA, -MAX_WIND_ALPHA, WIND_OUT_FRAMES,
                                  framework::Quint::easeOut);
    }
    // Both are rewound, so a swipe during a gust starts it afresh from invisible.
    _windFadeInTween->reset();
    _windFadeOutTween->reset();
    _windGust->setAlpha(0);
    _blowWind = true;
}

void TobrellKiteChallenge::onInputTap(InputLayerEvent& event) {
    // Only the badge in flight can be caught.
    if (!takesInput() || !_factoid || !_factoidShown || !_factoid->active())
        return;
    // The tap point is read as global and converted directly, while the swipe points are in the
    // layer's space and go through sceneOf().
    const Point p = _gameScene->globalToLocal(event.tapPoint);
    if (!_factoid->getBounds(_gameScene.get()).containsPoint(p))
        return;
    // Switched off before the fact is reported, so a second tap fails the active() test above.
    _factoid->setActive(false);
    findFact();
}

void TobrellKiteChallenge::updateWind() {
    if (!_blowWind)
        return;
    if (!_windFadeInTween->complete())
        _windGust->setAlpha(_windFadeInTween->nextFrame());
    // Not an else: on the tick that completes the fade in, the first step of the fade out is
    // applied too. The gust rises for 10 ticks and then falls over 50.
    if (_windFadeInTween->complete())
        _windGust->setAlpha(_windFadeOutTween->nextFrame());
    if (_windFadeOutTween->complete())
        _blowWind = false;
}

} // namespace game
