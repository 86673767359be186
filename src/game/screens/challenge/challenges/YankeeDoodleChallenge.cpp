/*
 * Runs a three-lane rhythm game: pooled markers travel to hit zones in time with a flute track,
 * and presses on the lower half of the screen are judged against them. build() turns the accepted
 * art into the scene, open() attaches the note listeners, and the first unpause starts the music.
 * From then on update() ticks the note clock, whose events show markers, count untapped ones as
 * misses and start the outro. Taps and those misses both go through updateScore(), which sets
 * streak, score and meter target. A run moves one way through Playing, Outro, Closing and Closed.
 */
#include "game/screens/challenge/challenges/YankeeDoodleChallenge.h"

#include "framework/app/App.h"
#include "framework/app/AppSettings.h"
#include "framework/display/BitmapShape.h"
#include "framework/display/Timeline.h"
#include "framework/media/BasicSound.h"
#include "framework/net/AssetPackage.h"
#include "game/screens/challenge/ChallengeInfo.h"
#include "game/screens/challenge/ChallengeResult.h"
#include "game/screens/challenge/challenges/Challenges.h"
#include "game/screens/challenge/challenges/ui/ChallengeScoreboard.h"
#include "game/screens/challenge/challenges/ui/ScreenArea.h"
#include "game/screens/challenge/challenges/utils/MidiPlayback.h"
#include "game/screens/challenge/challenges/utils/MidiPlaybackEvent.h"
#include "game/screens/challenge/challenges/utils/ParallaxObjectLayer.h"
#include "game/screens/challenge/challenges/utils/ParallaxTileSet.h"
#include "platform/art/ArtContract.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Stage.h"
#include "platform/events/MouseEvent.h"

#include <algorithm>
#include <cmath>

namespace game {

using platform::DisplayObject;
using platform::MovieClip;

namespace {

constexpr const char* FLUTE = "flute";
constexpr const char* DRUM = "drum";
constexpr const char* NOTE_DATA = "noteData";
constexpr const char* FLUTE_MISS = "flute_miss";
constexpr const char* STREAK_HIT = "streak_hit";
constexpr const char* STREAK_UP = "streak_up";
constexpr const char* OUTRO = "outro";
constexpr const char* UNIT_BASIC = " streak";

// Indexed by the lane constants, so the order must stay red, yellow, blue in step with RED_LANE,
// YELLOW_LANE and BLUE_LANE. The names are also prefixes of clip names in the art.
constexpr std::array<const char*, 3> LANE_NAMES{"red", "yellow", "blue"};

// The red lane with "Notes" gives "redNotes". The lane is used directly as an array index, so it
// must lie between 0 and 2.
std::string lanePart(int lane, const char* part) {
    return std::string(LANE_NAMES[static_cast<std::size_t>(lane)]) + part;
}

// Switching off the object alone would leave a container's children open to the mouse, so a
// container gets both switches.
void takeNoInput(DisplayObject& object) {
    object.setMouseEnabled(false);
    if (auto* container = dynamic_cast<platform::DisplayObjectContainer*>(&object))
        container->setMouseChildren(false);
}

} // namespace

// The lookup result is dereferenced directly, so ID has to be registered with Challenges before
// the first call.
ChallengeInfo& YankeeDoodleChallenge::challengeInfo() {
    return *Challenges::getChallengeInfoByID(ID);
}

// The lambda fills the contract once, on the first call, and later calls return the same object.
// Its paths mirror the lookups in the build methods, so a clip renamed in one place has to be
// renamed in the other.
const platform::ArtContract& YankeeDoodleChallenge::artContract() {
    static const platform::ArtContract contract = [] {
        platform::ArtContract c;
        for (const char* path : {"skyTile", "trees", "groundTile", "flagger/flag", "flagger/upperBody/eyes",
                                 "drummer/upperBody/eyes"})
            c.clip(path);
        for (const char* path : {"accents", "clouds"})
            c.minChildren(path, 1);
        for (const char* path : {"fireworks", "piper/streakEffect", "piper/streakEffectNotes", "meter/arrow",
                                 "flagger/upperBody/eyebrows", "drummer/upperBody/eyebrows"})
            c.minFrames(path, 2);
        c.labels("piper/upperBody", {STREAK_LIVE_LABEL, MISTAKE_LABEL});
        // updateMeterArrow() uses the multiplier itself as the frame number, so each value from 1
        // to MAX_MULTIPLIER needs its own frame.
        c.minFrames("meter/arrow/numbers", MAX_MULTIPLIER);
        for (int lane = RED_LANE; lane < LANE_COUNT; ++lane) {
            const std::string notes = "beatUI/" + lanePart(lane, "Notes");
            c.child("beatUI/" + lanePart(lane, "HitZone"));
            c.minFrames("beatUI/" + lanePart(lane, "HitEffect"), 2);
            // Every member of a lane's pool is a marker that moves by its "zone" and shows its state.
            c.minChildren(notes, 1);
            c.eachChild(notes, "", {ZONE_LABEL});
            c.eachChild(notes, "state", {NOTE_STATE_NORMAL, NOTE_STATE_ERROR});
            c.eachChild(notes, "state/factoid");
        }
        return c;
    }();
    return contract;
}

YankeeDoodleChallenge::YankeeDoodleChallenge() : AbstractChallenge(ID, NAME, RESULT_UNIT) {}

// The handlers are registered against this object, and the timelines are shared and could outlive
// it, so the listeners are taken off here too in case dispose() never ran. The piper's timeline is
// handled apart because it is not in _effects.
YankeeDoodleChallenge::~YankeeDoodleChallenge() {
    stopListeningToNotes();
    for (const auto& timeline : _effects)
        timeline->removeEventListenersOf(this);
    if (_piperBody)
        _piperBody->removeEventListenersOf(this);
    if (_outroAudio)
        _outroAudio->removeEventListenersOf(this);
}

// The keys given here are the ones build() and buildScene() use to fetch the sounds and the note
// text, so both sides must keep using the same constants.
void YankeeDoodleChallenge::init() {
    addArt("challenges/YankeeDoodle");
    addSound(FLUTE, "challenges/Drummer_Flute.mp3");
    addSound(DRUM, "challenges/Drummer_Drums.mp3");
    assets->addText(NOTE_DATA, framework::AppSettings::PATH_AUDIO, "challenges/YankeeDoodleNoteData.csv");
    addSound(FLUTE_MISS, "challenges/Drummer_Miss.mp3");
    addSound(STREAK_HIT, "challenges/Drummer_StreakHit.mp3");
    addSound(STREAK_UP, "challenges/Drummer_StreakIncrease.mp3");
    addSound(OUTRO, "challenges/Drummer_Outro.mp3");
    AbstractChallenge::init();
}

// Both limits belong to the outer lanes: a note equal to RED_LANE_MIDI_NOTE_MAX is red, one equal
// to BLUE_LANE_MIDI_NOTE_MIN is blue, and whatever lies strictly between them is yellow.
int YankeeDoodleChallenge::laneOf(int noteNumber) {
    if (noteNumber <= RED_LANE_MIDI_NOTE_MAX)
        return RED_LANE;
    return noteNumber >= BLUE_LANE_MIDI_NOTE_MIN ? BLUE_LANE : YELLOW_LANE;
}

// Splits the level range 0 to 1 into MAX_MULTIPLIER equal steps, counted from 1. If the maximum
// were 4, level 0.5 would give int(2.0) + 1 = 3. A full level of 1 would give 5, which is why the
// result is capped.
int YankeeDoodleChallenge::multiplierOf(double level) {
    return std::min(MAX_MULTIPLIER, static_cast<int>(level * MAX_MULTIPLIER) + 1);
}

// Build ---------------------------------------------------------------------------------------------

void YankeeDoodleChallenge::build() {
    // The sounds are fetched whether or not the art is accepted. Without accepted art the scene
    // members stay unset, so methods that can run in that state test artBroken() or the pointer
    // first.
    _fluteAudio = sound(FLUTE);
    _drumAudio = sound(DRUM);
    _missAudio = sound(FLUTE_MISS);
    _streakHitAudio = sound(STREAK_HIT);
    _streakUpAudio = sound(STREAK_UP);
    _outroAudio = sound(OUTRO);
    if (auto lib = acceptArt())
        buildScene(lib);
    AbstractChallenge::build();
}

// Takes a clip out of the art, renders it to a bitmap and places that bitmap where the clip stood
// in the design. Strips land in front of whatever was added before, so the calling order sets the
// depth.
std::shared_ptr<ParallaxTileSet> YankeeDoodleChallenge::tileStrip(const std::shared_ptr<MovieClip>& source,
                                                                  double speed) {
    const double s = ScreenArea::coverScale();
    const double offset = ScreenArea::height() / s - ScreenArea::DESIGN_HEIGHT;
    // Has to be read before the clip is moved to its origin below, otherwise the strip would lose
    // its height in the design.
    const double designY = source->y();
    // The picture is drawn from the strip alone, at its own origin.
    if (auto* parent = source->parent())
        parent->removeChild(source.get());
    source->setX(0);
    source->setY(0);
    // Drawn once at the scene's scale, then shown at that scale: sharp and cheap to scroll.
    auto tile = std::make_shared<framework::BitmapShape>(source.get(), std::nullopt, s, s, 0, true, "high");
    tile->setScale(s);
    tile->setX(0);
    tile->setY((designY + offset) * s);
    addChild(tile);
    return std::make_shared<ParallaxTileSet>(tile, speed);
}

// Children are added from back to front: sky, drifting layers, fireworks, trees, ground, lanes,
// marchers, meter, scoreboard. Moving a block therefore changes what covers what. The art was
// drawn in design units, so each part is scaled and repositioned on its own as it leaves the
// library clip.
void YankeeDoodleChallenge::buildScene(const std::shared_ptr<MovieClip>& lib) {
    const double w = ScreenArea::width();
    const double s = ScreenArea::coverScale();
    // Design y → scene y: the design's bottom edge sits on the screen's bottom edge.
    const double offset = ScreenArea::height() / s - ScreenArea::DESIGN_HEIGHT;
    // With a scale of 2, a screen height of 900 and a design height of 500, offset is 450 - 500 =
    // -50. Design y 500 then lands on 900, the bottom edge, and design y 0 lands on -100, so the
    // overflow is cut off at the top.
    auto sceneY = [&](double designY) { return (designY + offset) * s; };

    auto sky = lib->findAs<MovieClip>("skyTile");
    // Measured before scaling, so that w / skyWidth stretches the sky to exactly the screen width:
    // a sky 100 wide on a screen 1280 wide gets 12.8. A sky without width falls back to the common
    // scale instead of dividing by zero.
    const double skyWidth = sky->width();
    sky->setScaleX(skyWidth > 0 ? w / skyWidth : s);
    sky->setScaleY(s);
    sky->setX(0);
    sky->setY(offset * s);
    takeNoInput(*sky);
    addChild(sky);

    const struct {
        const char* name;
        double speedShare, minY, maxY;
    } layers[] = {{"accents", ACCENTS_SPEED_SHARE, ACCENTS_MIN_Y, ACCENTS_MAX_Y},
                  {"clouds", CLOUDS_SPEED_SHARE, CLOUDS_MIN_Y, CLOUDS_MAX_Y}};
    for (const auto& layer : layers) {
        auto view = lib->findAs<MovieClip>(layer.name);
        view->setScale(s);
        view->setX(0);
        view->setY(sceneY(view->y()));
        takeNoInput(*view);
        addChild(view);
        auto parallax = std::make_shared<ParallaxObjectLayer>(view, GROUND_SPEED * layer.speedShare, 1,
                                                              LAYER_VARIANCE_X, layer.minY, layer.maxY, true);
        parallax->initialize();
        _layers.push_back(std::move(parallax));
    }

    auto fireworks = lib->findAs<MovieClip>("fireworks");
    fireworks->setScale(s);
    fireworks->setX(fireworks->x() * s);
    fireworks->setY(sceneY(fireworks->y()));
    takeNoInput(*fireworks);
    addChild(fireworks);
    _fireworks = effect(fireworks);

    _tileSets.push_back(tileStrip(lib->findAs<MovieClip>("trees"), GROUND_SPEED * TREES_SPEED_SHARE));
    _tileSets.push_back(tileStrip(lib->findAs<MovieClip>("groundTile"), GROUND_SPEED));

    auto beatUI = lib->findAs<MovieClip>("beatUI");
    beatUI->setScale(s);
    beatUI->setX(0);
    beatUI->setY(sceneY(beatUI->y()));
    takeNoInput(*beatUI);
    // Must come before buildLanes(), which measures the hit zones in this object's coordinates and
    // so needs the lanes scaled, placed and attached.
    addChild(beatUI);
    buildLanes(beatUI);

    buildMarchers(lib);
    buildMeter(lib->findAs<MovieClip>("meter"));

    _midiPlayback = std::make_shared<MidiPlayback>(assets->getText(NOTE_DATA).value_or(""), NOTE_PREVIEW_TIME,
                                                   NOTE_HIT_TIME);
    if (!_midiPlayback->lastNote())
        log("the note data holds no notes: the run ends with the flute track");

    _scoreboard =
        std::make_shared<ChallengeScoreboard>(uiLib, nullptr, ChallengeScoreboard::DISPLAY_MODE_DETAIL);
    _scoreboard->setScale(s);
    _scoreboard->setUnitNameBasic(std::string(UNIT_BASIC));
    takeNoInput(*_scoreboard);
    addChild(_scoreboard);
}

// Prepares each lane's effect and marker pool, then derives the tap borders from the hit zones.
// Markers are never created during play; the children found in a pool are all a lane has.
void YankeeDoodleChallenge::buildLanes(const std::shared_ptr<MovieClip>& beatUI) {
    std::array<platform::Rectangle, LANE_COUNT> zones;
    for (int lane = RED_LANE; lane < LANE_COUNT; ++lane) {
        auto& l = _lanes[static_cast<std::size_t>(lane)];
        zones[static_cast<std::size_t>(lane)] =
            beatUI->findByPath(lanePart(lane, "HitZone"))->getBounds(this);
        auto hitEffect = beatUI->findAs<MovieClip>(lanePart(lane, "HitEffect"));
        l.hitEffect = effect(hitEffect);
        l.pool = beatUI->findAs<MovieClip>(lanePart(lane, "Notes"));
        // The label's frame is where a marker sits on the hit zone at its note's exact time. The
        // first pool child that carries the label decides it for the whole lane, so the markers of
        // one lane are expected to share a timeline layout.
        int zoneFrame = 1;
        for (const auto& child : l.pool->children())
            if (auto clip = std::dynamic_pointer_cast<MovieClip>(child); clip && clip->hasLabel(ZONE_LABEL)) {
                zoneFrame = clip->frameOfLabel(ZONE_LABEL);
                break;
            }
        // _activeNotes, _factoidNote and getUnusedNote() hold raw pointers into this vector, so it
        // must not grow or be reordered once the lane is built.
        l.markers.reserve(l.pool->numChildren());
        for (const auto& child : l.pool->children()) {
            Marker marker;
            marker.clip = std::dynamic_pointer_cast<MovieClip>(child);
            marker.state = marker.clip->findAs<MovieClip>("state");
            marker.factoid = marker.state->getChildByName("factoid");
            marker.lane = lane;
            marker.zoneFrame = zoneFrame;
            marker.clip->gotoAndStop(1);
            marker.state->gotoAndStop(NOTE_STATE_NORMAL);
            marker.factoid->setVisible(false);
            marker.clip->setVisible(false);
            l.markers.push_back(std::move(marker));
        }
    }
    // Each border lies halfway across the gap between two zones: a red zone ending at 200 and a
    // yellow one starting at 240 give 220. Taps in a gap thus go to the nearer lane, and there is
    // no dead strip.
    _redZoneBorderX = (zones[RED_LANE].right() + zones[YELLOW_LANE].left()) / 2;
    _blueZoneBorderX = (zones[YELLOW_LANE].right() + zones[BLUE_LANE].left()) / 2;
}

void YankeeDoodleChallenge::buildMarchers(const std::shared_ptr<MovieClip>& lib) {
    const double s = ScreenArea::coverScale();
    const double offset = ScreenArea::height() / s - ScreenArea::DESIGN_HEIGHT;
    auto flagger = lib->findAs<MovieClip>("flagger");
    auto piper = lib->findAs<MovieClip>("piper");
    auto drummer = lib->findAs<MovieClip>("drummer");
    for (const auto& marcher : {flagger, piper, drummer}) {
        marcher->setScale(s);
        marcher->setX(marcher->x() * s);
        marcher->setY((marcher->y() + offset) * s);
        marcher->setMouseChildren(false);
        addChild(marcher);
    }
    // The marches, the drummer's arms and both pairs of eyes loop by themselves.
    _loopingClips = {flagger,
                     piper,
                     drummer,
                     drummer->findAs<MovieClip>("upperBody"),
                     flagger->findAs<MovieClip>("upperBody/eyes"),
                     drummer->findAs<MovieClip>("upperBody/eyes")};
    for (const auto& clip : _loopingClips)
        clip->play();
    // These clips are not played. updateFaces() steps them by hand to show how badly the run is
    // going, and frame 1 is the state without misses.
    _missClips = {flagger->findAs<MovieClip>("flag"), flagger->findAs<MovieClip>("upperBody/eyebrows"),
                  drummer->findAs<MovieClip>("upperBody/eyebrows")};
    for (const auto& clip : _missClips)
        clip->gotoAndStop(1);

    // The upper body gets a Timeline of its own because its end has to be noticed:
    // onPiperComplete() then restarts the march. It waits on the march's first frame until
    // onMidiStart().
    _piperBody = std::make_shared<framework::Timeline>(piper->findAs<MovieClip>("upperBody"));
    _piperBody->gotoAndStop(STREAK_LIVE_LABEL);
    _piperBody->addEventListener(platform::Event::COMPLETE, this, &YankeeDoodleChallenge::onPiperComplete);
    _streakEffect = effect(piper->findAs<MovieClip>("streakEffect"));
    _streakEffectNotes = effect(piper->findAs<MovieClip>("streakEffectNotes"));
}

void YankeeDoodleChallenge::buildMeter(const std::shared_ptr<MovieClip>& meter) {
    const double s = ScreenArea::coverScale();
    // The arrow moves in the meter's own units, so its travel is the meter's own height: the arrow
    // stays on the meter at any scale.
    _meterRange = METER_RANGE_SHARE * meter->height();
    // The order matters: the arrow's range above uses the unscaled height, while the centring
    // below needs the height after scaling.
    meter->setScale(s);
    meter->setX(meter->x() * s);
    meter->setY((ScreenArea::height() - meter->height()) / 2);
    takeNoInput(*meter);
    addChild(meter);
    _meterArrow = meter->findAs<MovieClip>("arrow");
    _meterNumbers = _meterArrow->findAs<MovieClip>("numbers");
    // Not made through effect(), since onEffectComplete() would hide the arrow at the end of its
    // animation.
    _meterArrowTimeline = std::make_shared<framework::Timeline>(_meterArrow);
    _meterNumbers->gotoAndStop(1);
    // The bottom of the travel is level 0, so the run starts at multiplier 1. The target starts at
    // the same place, which keeps the arrow still until the first judgement.
    _meterArrow->setY(_meterTop + _meterRange);
    _meterArrowTargetY = _meterArrow->y();
}

// An effect clip: hidden on frame 1 until played once, hidden again at its end.
std::shared_ptr<framework::Timeline> YankeeDoodleChallenge::effect(const std::shared_ptr<MovieClip>& clip) {
    clip->setVisible(false);
    auto timeline = std::make_shared<framework::Timeline>(clip);
    timeline->addEventListener(platform::Event::COMPLETE, this, &YankeeDoodleChallenge::onEffectComplete);
    // onEffectComplete() finds the finished clip through this list, and dispose() uses it to
    // detach and rewind the effects.
    _effects.push_back(timeline);
    return timeline;
}

// Rewinds first, so an effect triggered again while still running starts over rather than
// continuing.
void YankeeDoodleChallenge::playEffect(const std::shared_ptr<framework::Timeline>& effect) {
    effect->gotoAndStop(1);
    effect->view->setVisible(true);
    effect->play();
}

void YankeeDoodleChallenge::onEffectComplete(platform::Event& event) {
    for (const auto& timeline : _effects)
        if (timeline.get() == event.currentTarget()) {
            timeline->view->setVisible(false);
            timeline->gotoAndStop(1);
        }
}

// Run -----------------------------------------------------------------------------------------------

void YankeeDoodleChallenge::open() {
    // With broken art there is no playback to listen to and no tap listener is added, but the base
    // class still opens.
    if (!artBroken() && !disposed()) {
        _midiPlayback->addEventListener(MidiPlaybackEvent::START, this, &YankeeDoodleChallenge::onMidiStart);
        _midiPlayback->addEventListener(MidiPlaybackEvent::NOTE_PREVIEW, this,
                                        &YankeeDoodleChallenge::onMidiNotePreview);
        _midiPlayback->addEventListener(MidiPlaybackEvent::NOTE_POST_HIT, this,
                                        &YankeeDoodleChallenge::onMidiNotePostHit);
        _midiPlayback->addEventListener(MidiPlaybackEvent::LAST_NOTE, this,
                                        &YankeeDoodleChallenge::onMidiLastNote);
        _listeningToNotes = true;
        _midiPlayback->init(START_DELAY);
        _midiPlayback->play();
        // A flute track that cannot carry the clock past the last note's late judgement would send the
        // clock back to the lead-in before the end comes; the clock then counts elapsed time instead.
        const double length = _fluteAudio->length() / 1000;
        const auto& last = _midiPlayback->lastNote();
        // Taken right after init() and before the first tick, so the offset covers the whole wait
        // up to the last note. If that were 60 seconds and NOTE_HIT_TIME 0.2, the track would have
        // to be longer than 60.2.
        const double needed = last ? _midiPlayback->getNoteTimeOffset(*last) + NOTE_HIT_TIME : 0;
        // Written as !(length > 0) so that a length that is not a number counts as unusable too,
        // as well as zero.
        if (!(length > 0) || (last && length <= needed)) {
            _clockFollowsTrack = false;
            log("the flute track cannot carry the note clock: it counts elapsed time");
        }
        _outroAudio->addEventListener(platform::Event::SOUND_COMPLETE, this,
                                      &YankeeDoodleChallenge::onOutroComplete);
        addEventListener(platform::MouseEvent::MOUSE_DOWN, this, &YankeeDoodleChallenge::onMouseDown);
    }
    _fluteMissFadeFuse = 0;
    _closeFuse = 0;
    AbstractChallenge::open();
}

// The track position is in milliseconds, and the track begins with the lead-in, so the result is
// negative until the notes' time zero. With a START_DELAY of 2, position 500 gives -1.5 and
// position 5000 gives 3.
double YankeeDoodleChallenge::trackSeconds() const {
    return _fluteAudio->position() / 1000 - START_DELAY;
}

void YankeeDoodleChallenge::update(double deltaTime) {
    if (_phase == Phase::Closed)
        return;
    // Tying the clock to the track keeps markers and music together even when frames are late. The
    // elapsed-time clock has no such anchor, so it has to wait until the music has started.
    if (_clockFollowsTrack)
        _midiPlayback->tick(deltaTime, trackSeconds());
    else if (_musicStarted)
        _midiPlayback->tick(deltaTime);
    // The note handlers run inside tick() and can get as far as finish(), so the state is checked
    // again before the scene is touched.
    if (disposed() || _phase == Phase::Closed)
        return;
    // No notes at all: the run ends with the flute track.
    if (!_midiPlayback->lastNote() && _phase == Phase::Playing && _musicStarted &&
        (!_fluteAudio->isPlaying() || !(_fluteAudio->length() > 0)))
        startOutro();
    // Runs after the tick, so markers are placed by the time just set and not by that of the
    // previous frame.
    updateActiveNotes();
    updateFluteFade(deltaTime);
    updateMeterArrow(deltaTime);
    updateFaces();
    if (_phase == Phase::Closing && _closeFuse > 0) {
        _closeFuse -= deltaTime;
        if (_closeFuse <= 0) {
            _phase = Phase::Closed;
            // Last: closing may hand the run over and dispose this game.
            close();
        }
    }
}

// The scenery scrolls by elapsed time alone and does not follow the note clock, so a jump in the
// track position does not make it jump.
void YankeeDoodleChallenge::backgroundTick(double deltaTime) {
    AbstractChallenge::backgroundTick(deltaTime);
    if (disposed())
        return;
    for (const auto& strip : _tileSets)
        strip->tick(deltaTime);
    for (const auto& layer : _layers)
        layer->tick(deltaTime);
}

// The first call with false is also what starts the music. A pause before that has no track to
// stop and leaves _musicStarted false, so the next resume still starts both tracks from the
// beginning.
void YankeeDoodleChallenge::setPaused(bool paused) {
    if (_midiPlayback)
        _midiPlayback->setPaused(paused);
    AbstractChallenge::setPaused(paused);
    if (artBroken() || disposed() || !_fluteAudio || _phase == Phase::Closed)
        return;
    if (paused) {
        if (_musicStarted)
            for (const auto& track : {_fluteAudio, _drumAudio})
                if (track->isPlaying())
                    track->pause();
        return;
    }
    // Only a track that is paused, or was never started, plays: a second resume never starts a second
    // playback over the first, and a finished track stays silent.
    for (const auto& track : {_fluteAudio, _drumAudio})
        if (!_musicStarted || track->paused())
            track->play();
    _musicStarted = true;
}

// Stops what could still call back or play on, and leaves the base class for last, because the
// check at the top must let the whole teardown run once. Members are tested for null since the art
// may never have been accepted.
void YankeeDoodleChallenge::dispose() {
    if (disposed())
        return;
    removeEventListener(platform::MouseEvent::MOUSE_DOWN, this, &YankeeDoodleChallenge::onMouseDown);
    removeChildren();
    if (_midiPlayback)
        _midiPlayback->stop();
    stopListeningToNotes();
    for (const auto& timeline : _effects) {
        timeline->removeEventListenersOf(this);
        timeline->gotoAndStop(1);
    }
    for (const auto& timeline : {_piperBody, _meterArrowTimeline})
        if (timeline) {
            timeline->removeEventListenersOf(this);
            timeline->gotoAndStop(1);
        }
    for (const auto& clip : _loopingClips)
        clip->stop();
    if (_outroAudio) {
        _outroAudio->removeEventListenersOf(this);
        _outroAudio->stop();
    }
    for (const auto& track : {_fluteAudio, _drumAudio})
        if (track)
            track->stop();
    // Only the pointers are dropped; the markers themselves belong to the lanes.
    _activeNotes.clear();
    _factoidNote = nullptr;
    AbstractChallenge::dispose();
}

// Can be called repeatedly: the flag limits the removal to a time when listeners are really
// attached. startOutro(), dispose() and the destructor all come through here.
void YankeeDoodleChallenge::stopListeningToNotes() {
    if (_listeningToNotes && _midiPlayback)
        _midiPlayback->removeEventListenersOf(this);
    _listeningToNotes = false;
}

// Notes ---------------------------------------------------------------------------------------------

void YankeeDoodleChallenge::onMidiStart(MidiPlaybackEvent&) {
    // Until this is set, onPiperComplete() ignores the end of the piper's animation. A wrong tap
    // during the lead-in therefore leaves him on the last frame of his mistake until the march
    // starts here.
    _noteTimeReached = true;
    _piperBody->gotoAndStop(STREAK_LIVE_LABEL);
    _piperBody->play();
}

void YankeeDoodleChallenge::onPiperComplete(platform::Event&) {
    // Both the march and a mistake end in the march loop once the notes have begun.
    if (!_noteTimeReached)
        return;
    _piperBody->gotoAndStop(STREAK_LIVE_LABEL);
    _piperBody->play();
}

// A marker is free when its clip is hidden, so visibility doubles as the pool's bookkeeping.
// onMidiNotePreview() reorders the pool's children, which means a child's index no longer matches
// its marker; the clip has to be compared instead. Returns null when the whole pool is in use.
YankeeDoodleChallenge::Marker* YankeeDoodleChallenge::getUnusedNote(int lane) {
    auto& l = _lanes[static_cast<std::size_t>(lane)];
    for (const auto& child : l.pool->children()) {
        if (child->visible())
            continue;
        for (auto& marker : l.markers)
            if (marker.clip == child)
                return &marker;
    }
    return nullptr;
}

void YankeeDoodleChallenge::onMidiNotePreview(MidiPlaybackEvent& event) {
    if (!event.note)
        return;
    const int lane = laneOf(event.note->noteType);
    Marker* marker = getUnusedNote(lane);
    if (!marker) {
        // The art's pool is smaller than the song's densest stretch: this note goes unshown.
        log("no free marker in beatUI/" + lanePart(lane, "Notes") + "; note " +
            std::to_string(event.note->noteType) + " skipped");
        return;
    }
    auto& pool = _lanes[static_cast<std::size_t>(lane)].pool;
    // Drawn under the markers already on their way.
    pool->setChildIndex(marker->clip.get(), 0);
    marker->clip->gotoAndStop(1);
    marker->clip->setVisible(true);
    marker->midiNote = event.note;
    _activeNotes.push_back(marker);

    // The badge is offered on one red note at most per run, and only while the fact is still to be
    // found. _factoidOffered stays set after that note is gone, unlike _factoidNote.
    if (_midiPlayback->currentTime() >= FACT_FROM_TIME && lane == RED_LANE && !_factoidOffered &&
        !hasFact()) {
        marker->factoid->setVisible(true);
        _factoidNote = marker;
        _factoidOffered = true;
    }
}

// Derives each marker's frame from its note's time offset instead of letting the clip play, so
// markers follow a paused, late or jumping clock exactly.
void YankeeDoodleChallenge::updateActiveNotes() {
    // Counts down because freeNote() erases the current entry: the entries after it move, while
    // those still to be visited keep their index.
    for (auto i = _activeNotes.size(); i-- > 0;) {
        Marker* marker = _activeNotes[i];
        const double offset = _midiPlayback->getNoteTimeOffset(*marker->midiNote);
        const double z = marker->zoneFrame;
        // The offset is positive before the note's time and negative after it. With a zone frame
        // of 21, a full preview time ahead gives 1, half of it gives 11, zero gives 21, and a
        // quarter past gives 26. Adding 0.5 before floor rounds to the nearest frame; a note
        // further ahead than the preview time would fall below 1, hence the max() below.
        const int frame = static_cast<int>(std::floor(z + (offset / NOTE_PREVIEW_TIME) * (1 - z) + 0.5));
        if (frame > marker->clip->totalFrames())
            freeNote(marker);
        else
            marker->clip->gotoAndStop(std::max(1, frame));
    }
}

// Hiding the clip is what returns the marker to the pool; the rest resets it for its next note.
// The note itself is released here, so anything needed from the marker has to be read before the
// call.
void YankeeDoodleChallenge::freeNote(Marker* marker) {
    std::erase(_activeNotes, marker);
    marker->clip->setVisible(false);
    marker->midiNote.reset();
    marker->clip->gotoAndStop(1);
    marker->state->gotoAndStop(NOTE_STATE_NORMAL);
    marker->factoid->setVisible(false);
    // A badge that leaves unhit takes the fact's chance for this run with it.
    if (_factoidNote == marker)
        _factoidNote = nullptr;
}

// Matches by object identity. A note that was hit, or never got a marker, yields null, and so does
// a null argument, because active markers always hold a note.
YankeeDoodleChallenge::Marker* YankeeDoodleChallenge::getNoteFromMidiNote(const MidiNote* note) {
    for (Marker* marker : _activeNotes)
        if (marker->midiNote.get() == note)
            return marker;
    return nullptr;
}

// A hit note has already lost its marker and a mistimed one already shows the error state, so
// neither is counted a second time. The missed marker stays active and travels on until its clip
// runs out of frames.
void YankeeDoodleChallenge::onMidiNotePostHit(MidiPlaybackEvent& event) {
    Marker* marker = getNoteFromMidiNote(event.note.get());
    if (marker && marker->state->currentLabel() == NOTE_STATE_NORMAL) {
        // Nobody tapped it: a silent miss.
        marker->state->gotoAndStop(NOTE_STATE_ERROR);
        updateScore(false);
        pipeMistake(false);
    }
}

void YankeeDoodleChallenge::onMidiLastNote(MidiPlaybackEvent&) {
    startOutro();
}

// Reached from the last note or, without notes, from the end of the flute track; the phase check
// lets only the first call through.
void YankeeDoodleChallenge::startOutro() {
    if (_phase != Phase::Playing)
        return;
    // From here on untapped notes no longer count as misses. Taps are still judged during the
    // outro and can still change the score, which is read in endOutro().
    stopListeningToNotes();
    _phase = Phase::Outro;
    playEffect(_fireworks);
    _streakHitAudio->play();
    // An outro that cannot play to its end sends no end: the run ends at once.
    if (!(_outroAudio->length() > 0)) {
        log("the outro cannot play: the run ends now");
        endOutro();
        return;
    }
    _outroAudio->play();
}

void YankeeDoodleChallenge::onOutroComplete(platform::Event&) {
    endOutro();
}

// The phase changes before finish() is called, so a second end of the outro is ignored. The close
// itself waits in update() until the fuse has burnt down.
void YankeeDoodleChallenge::endOutro() {
    if (_phase != Phase::Outro)
        return;
    _outroAudio->removeEventListenersOf(this);
    _phase = Phase::Closing;
    finish(ChallengeResult(_scoreboard->points_detail(), RESULT_UNIT, true));
    _closeFuse = CLOSE_TIME;
}

// The height test uses stage coordinates and the lane test local ones, matching the space in which
// buildLanes() measured the borders. On a stage 800 high, a press at y 399 is ignored and one at
// 400 counts. An x exactly on a border belongs to the yellow lane.
void YankeeDoodleChallenge::onMouseDown(platform::MouseEvent& event) {
    if (paused() || disposed() || _phase == Phase::Closing || _phase == Phase::Closed)
        return;
    // Only the lower half of the screen plays.
    const auto* onStage = stage();
    const double stageHeight = onStage ? onStage->stageHeight() : ScreenArea::height() * ScreenArea::scale();
    if (event.stageY < stageHeight / 2)
        return;
    const double x = globalToLocal({event.stageX, event.stageY}).x;
    judgeTap(x < _redZoneBorderX ? RED_LANE : x > _blueZoneBorderX ? BLUE_LANE : YELLOW_LANE);
}

// Picks the marker closest in time within NOTE_ZONE_TIME and judges only that one. Closer than
// NOTE_HIT_TIME is a hit; further out, the marker turns to its error state and the tap is a miss.
// A tap with no marker in reach also costs a miss, so tapping at random breaks the streak.
void YankeeDoodleChallenge::judgeTap(int lane) {
    Marker* nearest = nullptr;
    double nearestDistance = 0;
    for (Marker* marker : _activeNotes) {
        if (marker->lane != lane)
            continue;
        const double offset = _midiPlayback->getNoteTimeOffset(*marker->midiNote);
        const double distance = std::abs(offset);
        // Strictly nearer only: on a tie the marker announced first is judged.
        if (distance <= NOTE_ZONE_TIME && (!nearest || distance < nearestDistance)) {
            nearest = marker;
            nearestDistance = distance;
        }
    }
    if (nearest && nearest->state->currentLabel() == NOTE_STATE_NORMAL) {
        if (nearestDistance < NOTE_HIT_TIME) {
            // Has to be remembered before freeNote(), which clears _factoidNote.
            const bool badge = nearest == _factoidNote;
            freeNote(nearest);
            updateScore(true);
            playEffect(_lanes[static_cast<std::size_t>(lane)].hitEffect);
            if (badge) {
                _factoidNote = nullptr;
                findFact();
            }
            return;
        }
        nearest->state->gotoAndStop(NOTE_STATE_ERROR);
    }
    // Too early or late, nothing near, or the nearest was judged already.
    updateScore(false);
    pipeMistake(true);
}

// Score, meter and marchers -------------------------------------------------------------------------

double YankeeDoodleChallenge::meterLevel() const {
    // The inverse of the last line of updateScore(): y grows downwards, so the top is 1 and the
    // bottom is 0. It reads the target and not the drawn arrow, so quick judgements build on each
    // other while the arrow is still catching up.
    return 1 - (_meterArrowTargetY - _meterTop) / _meterRange;
}

// Streak and miss weight are settled first, then the meter, then the points, because the points of
// a hit use the level which that same hit has just raised.
void YankeeDoodleChallenge::updateScore(bool hit) {
    if (hit) {
        ++_hitStreak;
        if (_hitStreak == ACHV_STREAK1_HITS)
            award(ACHV_STREAK1);
        if (_hitStreak == ACHV_STREAK2_HITS)
            award(ACHV_STREAK2);
        // A hit takes off a single unit while a miss adds NOTE_MISS_WEIGHT, and the value stays
        // between 0 and MAX_MISS_WEIGHT. updateFaces() turns it into the marchers' expressions.
        _missWeight = std::max(0, _missWeight - 1);
    } else {
        _hitStreak = 0;
        _missWeight = std::min(MAX_MISS_WEIGHT, _missWeight + NOTE_MISS_WEIGHT);
    }
    _scoreboard->setPointsDirect(_hitStreak);

    double level = meterLevel();
    if (hit) {
        // Each time the streak reaches a multiple of HIT_STREAK_COMBO the rise is the fixed
        // METER_COMBO_INCR; on other hits it depends on the current level.
        level += _hitStreak % HIT_STREAK_COMBO == 0 ? METER_COMBO_INCR
                                                    : lerp(level, METER_HIT_INCR_MAX, METER_HIT_INCR_MIN);
        level = std::min(1.0, level);
        // The scoreboard holds the only copy of the score: it is read back here for each hit and
        // once more by endOutro() for the result. With a maximum multiplier of 4, a hit that lifts
        // the level to 0.5 adds 3 points.
        const int points = _scoreboard->points_detail() + multiplierOf(level);
        _scoreboard->setPointsDetailDirect(points);
        // Tested with >= because points grow by the multiplier and can skip a value: 98 plus 3
        // passes 100 without ever equalling it. As a result award() is called again on later hits
        // above the threshold.
        if (points >= ACHV_SCORE1_POINTS)
            award(ACHV_SCORE1);
        if (points >= ACHV_SCORE2_POINTS)
            award(ACHV_SCORE2);
    } else {
        level = std::max(0.0, level + lerp(level, METER_MISS_DECR_MIN, METER_MISS_DECR_MAX));
    }
    _meterArrowTargetY = _meterTop + _meterRange * (1 - level);
}

// withSound is false for a note nobody tapped and true for a wrong tap. In both cases the flute
// falls silent at once and the fade starts from the beginning, even if an earlier one was still
// running.
void YankeeDoodleChallenge::pipeMistake(bool withSound) {
    _piperBody->gotoAndStop(MISTAKE_LABEL);
    _piperBody->play();
    if (withSound)
        _missAudio->play();
    _fluteAudio->setVolume(0);
    _fluteMissFadeFuse = FLUTE_MISS_FADE_TIME;
}

void YankeeDoodleChallenge::updateFluteFade(double deltaTime) {
    if (_fluteMissFadeFuse <= 0)
        return;
    _fluteMissFadeFuse = std::max(0.0, _fluteMissFadeFuse - deltaTime);
    // The cube keeps the flute low at first and brings it back late: volume 0.125 halfway through
    // the fade and about 0.42 after three quarters. When the fuse reaches 0 the volume is exactly
    // 1, and the check above ends the work.
    _fluteAudio->setVolume(std::pow(1 - _fluteMissFadeFuse / FLUTE_MISS_FADE_TIME, 3));
}

// Covers a share of the remaining distance each frame, so the arrow slows down as it nears its
// target. The number shown follows the drawn arrow and can lag behind the multiplier that
// updateScore() already pays out.
void YankeeDoodleChallenge::updateMeterArrow(double deltaTime) {
    const double y = _meterArrow->y() + (_meterArrowTargetY - _meterArrow->y()) * ARROW_EASING * deltaTime;
    _meterArrow->setY(y);
    const int shown = multiplierOf(1 - (y - _meterTop) / _meterRange);
    const int was = _meterNumbers->currentFrame();
    if (was == shown)
        return;
    _meterNumbers->gotoAndStop(shown);
    _meterArrowTimeline->gotoAndStop(1);
    _meterArrowTimeline->play();
    // The arrow's own animation plays for a change in either direction, but the streak effects and
    // sounds are kept for a rise. A jump over several numbers in one frame sets them off once.
    if (shown < was)
        return;
    playEffect(_streakEffect);
    playEffect(_streakEffectNotes);
    _streakUpAudio->play();
    if (shown == MAX_MULTIPLIER) {
        playEffect(_fireworks);
        _streakHitAudio->play();
    }
}

// Moves each clip one frame per update towards its target, so a sudden change in the miss weight
// shows as a gradual change of expression.
void YankeeDoodleChallenge::updateFaces() {
    const double weight = static_cast<double>(_missWeight) / MAX_MISS_WEIGHT;
    for (const auto& clip : _missClips) {
        // Spreads the weight over the clip's own length: half the maximum weight on a clip of 11
        // frames gives 1 + 0.5 * 10 = 6. No weight gives frame 1 and the full weight gives the
        // last frame, so clips of different lengths reach their extremes at the same weight.
        const int target = static_cast<int>(std::floor(1 + weight * (clip->totalFrames() - 1) + 0.5));
        const int frame = clip->currentFrame();
        if (frame != target)
            clip->gotoAndStop(frame + (target > frame ? 1 : -1));
    }
}

} // namespace game
