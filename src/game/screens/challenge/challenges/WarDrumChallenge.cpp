/*
 * Runs a tap-along drum game in which a note clock announces notes, hidden markers from two pools
 * fly towards a hit zone, and taps are judged by their time distance to the nearest marker.
 * build() prepares art, pools and sounds, open() attaches the listeners and starts the clock, and
 * setPaused(false) starts the drum track that the clock normally follows. Each update() ticks the
 * clock first, then moves the markers, the drum volume, the meter arrow and the fire. Taps and
 * note events meet in updateScore(), which moves the arrow's target; the arrow eases after it and
 * sets off the effects. The last note switches the phase to Closing, and update() closes the game
 * when the fuse runs out.
 */
#include "game/screens/challenge/challenges/WarDrumChallenge.h"

#include "framework/app/App.h"
#include "framework/app/AppSettings.h"
#include "framework/display/BitmapShape.h"
#include "framework/display/Timeline.h"
#include "framework/media/AudioSWF.h"
#include "framework/media/BasicSound.h"
#include "framework/net/AssetPackage.h"
#include "game/audio/AmbientSound.h"
#include "game/screens/challenge/ChallengeInfo.h"
#include "game/screens/challenge/ChallengeResult.h"
#include "game/screens/challenge/Voriri.h"
#include "game/screens/challenge/challenges/Challenges.h"
#include "game/screens/challenge/challenges/fx/FlameParticle2.h"
#include "game/screens/challenge/challenges/fx/ParticleEmitter.h"
#include "game/screens/challenge/challenges/ui/ChallengeScoreboard.h"
#include "game/screens/challenge/challenges/ui/ScreenArea.h"
#include "game/screens/challenge/challenges/utils/MidiPlayback.h"
#include "game/screens/challenge/challenges/utils/MidiPlaybackEvent.h"
#include "platform/art/ArtContract.h"
#include "platform/display/MovieClip.h"
#include "platform/events/MouseEvent.h"

#include <algorithm>
#include <cmath>

namespace game {

using framework::App;
using platform::DisplayObject;
using platform::MovieClip;

namespace {

constexpr const char* DRUM_SOLO = "drum_solo";
constexpr const char* NOTE_DATA = "noteData";
constexpr const char* AMBIENCE = "ambience";
constexpr const char* FIRE_LOOP = "fire_loop";
constexpr const char* MISS = "miss";
constexpr const char* STREAK = "streak";
constexpr const char* STREAK_INCREASE = "streakincrease";
constexpr const char* HIGH_LANE = "beatUI/highBeats";
constexpr const char* LOW_LANE = "beatUI/lowBeats";
constexpr const char* UNIT_BASIC = " Streak";
constexpr const char* UNIT_DETAIL = "";

// Scene clips are made deaf to the mouse, children included, because the tap listener sits on the
// challenge itself and a tap counts wherever it lands.
void takeNoInput(DisplayObject& object) {
    object.setMouseEnabled(false);
    if (auto* container = dynamic_cast<platform::DisplayObjectContainer*>(&object))
        container->setMouseChildren(false);
}

} // namespace

ChallengeInfo& WarDrumChallenge::challengeInfo() {
    return *Challenges::getChallengeInfoByID(ID);
}

const platform::ArtContract& WarDrumChallenge::artContract() {
    // Built once, on the first call, and shared by all later calls through the returned reference.
    static const platform::ArtContract contract = [] {
        platform::ArtContract c;
        for (const char* path : {"background", "fire/flames/flameParticles", "fire/fireBurst", "fire/eagle",
                                 "drum", "scoreboard_icon", "meter"})
            c.clip(path);
        // updateMeterArrow() uses the multiplier itself as the frame number, so frames 1 to
        // MAX_MULTIPLIER must exist.
        c.minFrames("meter/arrow/numbers", MAX_MULTIPLIER);
        for (const char* lane : {HIGH_LANE, LOW_LANE}) {
            // Every member of a lane's pool is a marker that moves by its "zone" and shows its state.
            c.minChildren(lane, 1);
            c.eachChild(lane, "", {ZONE_LABEL});
            c.eachChild(lane, "state", {NOTE_STATE_NORMAL, NOTE_STATE_HIT, NOTE_STATE_MISS});
        }
        // Asked of the low lane alone, since onMidiNotePreview() lets only low notes carry the
        // fact.
        c.eachChild(LOW_LANE, "state/factoid");
        return c;
    }();
    return contract;
}

WarDrumChallenge::WarDrumChallenge() : AbstractChallenge(ID, NAME, RESULT_UNIT) {}

// The listeners are bound to this object, while the playback and the timeline are shared pointers
// that others may hold, so both are detached here as well as in dispose().
WarDrumChallenge::~WarDrumChallenge() {
    stopListeningToNotes();
    if (_fireEagle)
        _fireEagle->removeEventListenersOf(this);
}

void WarDrumChallenge::init() {
    addArt("challenges/WarDrum");
    addSound(DRUM_SOLO, "challenges/WarDrum_Drums.mp3");
    assets->addText(NOTE_DATA, framework::AppSettings::PATH_AUDIO, "challenges/WarDrumNoteData.csv");
    addLoop(AMBIENCE, "challenges/WarDrum_Ambience");
    addLoop(FIRE_LOOP, "challenges/WarDrum_FireLoop");
    addSound(MISS, "challenges/WarDrum_Miss.mp3");
    addSound(STREAK, "challenges/WarDrum_StreakHit.mp3");
    addSound(STREAK_INCREASE, "challenges/WarDrum_StreakIncrease.mp3");
    AbstractChallenge::init();
}

// Build ---------------------------------------------------------------------------------------------

void WarDrumChallenge::build() {
    // Without accepted art the scene is skipped and the clips, timelines and playback stay null,
    // while the sounds are still fetched. That is why open() and setPaused() ask artBroken() and
    // dispose() tests its pointers.
    if (auto lib = acceptArt())
        buildScene(lib);
    _drumSoloAudio = sound(DRUM_SOLO);
    _missAudio = sound(MISS);
    _streakAudio = sound(STREAK);
    _streakIncreaseAudio = sound(STREAK_INCREASE);
    _fireLoopAudio = loop(FIRE_LOOP);
    useAmbience(AMBIENCE);
    // The ambience package is sent to its "stop" frame when the game goes.
    if ((_ambienceClip = std::dynamic_pointer_cast<MovieClip>(assets->getSWF(AMBIENCE))) &&
        !_ambienceClip->hasLabel(STOP_LABEL))
        log(std::string("missing 'ambience:") + STOP_LABEL + "'");
    AbstractChallenge::build();
}

// Each call adds the clip above those placed before, so the order of calls in buildScene() is the
// drawing order, from the background up.
void WarDrumChallenge::place(const std::shared_ptr<DisplayObject>& clip, double x, double y) {
    clip->setX(x);
    clip->setY(y);
    takeNoInput(*clip);
    addChild(clip);
}

void WarDrumChallenge::buildScene(const std::shared_ptr<MovieClip>& lib) {
    const double w = ScreenArea::width();
    const double h = ScreenArea::height();
    const double k = ScreenArea::coverScale();

    auto background = lib->findAs<MovieClip>("background");
    background->setScale(k);
    // The width is read after scaling. With a 1000 wide screen and a background scaled to 1200, x
    // becomes -100, so both sides are cropped equally.
    place(background, w / 2 - background->width() / 2, 0);

    auto fire = lib->findAs<MovieClip>("fire");
    buildFire(fire);
    fire->setScale(k);
    // The y drawn in the art is kept as an offset and scaled along with the clip.
    place(fire, w / 2, fire->y() * k);

    auto drum = lib->findAs<MovieClip>("drum");
    drum->setScale(k);
    place(drum, w / 2, DRUM_Y_SHARE * h);
    _drumTimeline = std::make_shared<framework::Timeline>(drum);

    _beatUI = lib->findAs<MovieClip>("beatUI");
    _beatUI->setScale(k);
    place(_beatUI, w / 2, h);

    const auto noteData = assets->getText(NOTE_DATA);
    _midiPlayback =
        std::make_shared<MidiPlayback>(noteData.value_or(""), NOTE_PREVIEW_TIME, NOTE_POST_HIT_TIME);
    if (!_midiPlayback->lastNote())
        log("the note data holds no notes: the run goes on until it is left");

    _highBeats = _beatUI->findAs<MovieClip>("highBeats");
    _lowBeats = _beatUI->findAs<MovieClip>("lowBeats");
    initBeats(_highBeats, _highPool);
    initBeats(_lowBeats, _lowPool);

    buildMeter(lib->findAs<MovieClip>("meter"));

    // The detail number holds the run's points and the basic number the current streak. No field
    // here repeats the points, so the scoreboard is where updateScore() and onMidiLastNote() read
    // the total.
    _scoreboard = std::make_shared<ChallengeScoreboard>(uiLib, lib->findAs<MovieClip>("scoreboard_icon"),
                                                        ChallengeScoreboard::DISPLAY_MODE_DETAIL);
    _scoreboard->setScale(k);
    _scoreboard->setY(0);
    _scoreboard->setUnitNameDetail(std::string(UNIT_DETAIL));
    _scoreboard->setUnitNameBasic(std::string(UNIT_BASIC));
    takeNoInput(*_scoreboard);
    addChild(_scoreboard);
}

void WarDrumChallenge::buildFire(const std::shared_ptr<MovieClip>& fire) {
    auto flames = fire->findAs<MovieClip>("flames");
    auto particles = flames->findAs<MovieClip>("flameParticles");
    // The looks are rasterised and taken out; the same clip then holds the live flames.
    _flames = std::make_unique<ParticleEmitter>(particles, FLAMES_PARTICLES, FLAMES_EMIT_INTERVAL);
    particles->removeChildren();
    _flames->container = particles;
    for (const auto& bitmap : _flames->bitmaps)
        _flames->addParticle(std::make_shared<FlameParticle2>(bitmap));
    _flames->active = true;

    fire->play();
    flames->play();
    _fireBurst = fire->findAs<MovieClip>("fireBurst");
    _fireBurst->play();
    // The burst and the eagle run or wait unseen at alpha 0 until updateMeterArrow() raises them.
    _fireBurst->setAlpha(0);
    auto eagle = fire->findAs<MovieClip>("eagle");
    _fireEagle = std::make_shared<framework::Timeline>(eagle);
    eagle->setAlpha(0);
}

// Turns the clips already drawn in a lane into its fixed pool of markers. _activeNotes and
// _factoidNote keep raw pointers into this vector, so it must not grow, shrink or be reordered
// once notes are in flight.
void WarDrumChallenge::initBeats(const std::shared_ptr<MovieClip>& lane, std::vector<Marker>& pool) {
    // The zone frame is taken from the first clip and used for the whole lane, so the lane's clips
    // must carry the label on the same frame. The contract asks for at least one child.
    const auto first = std::dynamic_pointer_cast<MovieClip>(lane->getChildAt(0));
    const int zoneFrame = first->frameOfLabel(ZONE_LABEL);
    pool.reserve(lane->numChildren());
    for (const auto& child : lane->children()) {
        Marker marker;
        marker.clip = std::dynamic_pointer_cast<MovieClip>(child);
        marker.state = marker.clip->getChildAs<MovieClip>("state");
        marker.factoid = marker.state->getChildByName("factoid");
        marker.zoneFrame = zoneFrame;
        marker.clip->gotoAndStop(1);
        marker.state->gotoAndStop(NOTE_STATE_NORMAL);
        // Hidden means free: getUnusedNote() looks at visibility alone to find a spare marker.
        marker.clip->setVisible(false);
        pool.push_back(std::move(marker));
    }
}

void WarDrumChallenge::buildMeter(const std::shared_ptr<MovieClip>& meter) {
    const double k = ScreenArea::coverScale();
    // The arrow moves in the meter's own units, so its travel is the meter's own height: the arrow
    // stays on the meter at any scale.
    _meterRange = METER_RANGE_SHARE * meter->height();
    // The range above must be taken before this scaling, or the scale would count twice. A meter
    // 200 high gives a range of 190, so the arrow runs from y 200 (empty) up to y 10 (full).
    meter->setScale(k);
    place(meter, meter->x() * k, METER_Y * k);
    _meterTop = METER_TOP;
    _meterArrow = meter->findAs<MovieClip>("arrow");
    _meterNumbers = _meterArrow->findAs<MovieClip>("numbers");
    _meterArrowTimeline = std::make_shared<framework::Timeline>(_meterArrow);
    _meterNumbers->gotoAndStop(1);
    // The arrow and its target both start at the bottom, level 0, so nothing moves until the first
    // hit.
    _meterArrow->setY(_meterTop + _meterRange);
    _meterArrowTargetY = _meterArrow->y();
}

// Run -----------------------------------------------------------------------------------------------

void WarDrumChallenge::open() {
    // The base call can leave the game disposed, and with broken art there is no playback or
    // scene, so nothing below may run in either case.
    AbstractChallenge::open();
    if (artBroken() || disposed())
        return;
    _midiPlayback->addEventListener(MidiPlaybackEvent::NOTE_PREVIEW, this,
                                    &WarDrumChallenge::onMidiNotePreview);
    _midiPlayback->addEventListener(MidiPlaybackEvent::NOTE_POST_HIT, this,
                                    &WarDrumChallenge::onMidiNotePostHit);
    _midiPlayback->addEventListener(MidiPlaybackEvent::LAST_NOTE, this, &WarDrumChallenge::onMidiLastNote);
    _listeningToNotes = true;
    _midiPlayback->init(START_DELAY);
    _midiPlayback->play();
    // A drum track that ends before the last note's hit window would send the clock back to the
    // start before the end comes; the clock then counts the frames instead.
    if (const auto& last = _midiPlayback->lastNote()) {
        // Read before the first tick, so the offset is the whole wait from the clock's start to
        // the last note. With an offset of 60 s the track has to be longer than 60.2 s, otherwise
        // the clock stops following it.
        const double needed = _midiPlayback->getNoteTimeOffset(*last) + NOTE_POST_HIT_TIME;
        if (_drumSoloAudio->length() / 1000 <= needed) {
            _clockFollowsTrack = false;
            log("the drum track ends before the last note: the note clock counts frames");
        }
    }
    addEventListener(platform::MouseEvent::MOUSE_DOWN, this, &WarDrumChallenge::onMouseDown);
    if (_fireLoopAudio)
        _fireLoopAudio->play();
}

// Track position in milliseconds turned into note time: position 0 gives -3 s, and position 3000
// gives 0.
double WarDrumChallenge::trackSeconds() const {
    return _drumSoloAudio->position() / 1000 - START_DELAY;
}

// The clock goes first so that markers are placed by this frame's time. Closed ends all work,
// while during Closing the notes, the meter and the flames keep moving.
void WarDrumChallenge::update(double deltaTime) {
    if (_phase == Phase::Closed)
        return;
    if (_clockFollowsTrack)
        _midiPlayback->tick(deltaTime, trackSeconds());
    else
        _midiPlayback->tick(deltaTime);
    // Handlers run by the tick may have led to disposal, after which the scene must not be
    // touched.
    if (disposed())
        return;
    updateActiveNotes();
    updateDrumDip(deltaTime);
    updateMeterArrow(deltaTime);
    _flames->tick(deltaTime);
    // Fades by 0.1 a second, so a full burst takes about 10 s to vanish.
    if (_fireBurst->alpha() > 0)
        _fireBurst->setAlpha(std::max(0.0, _fireBurst->alpha() - FIRE_BURST_DECAY * deltaTime));
    if (_phase == Phase::Closing) {
        _closeFuse -= deltaTime;
        if (_closeFuse <= 0) {
            _phase = Phase::Closed;
            // Last: closing may hand the run over and dispose this game.
            close();
        }
    }
}

void WarDrumChallenge::backgroundTick(double deltaTime) {
    AbstractChallenge::backgroundTick(deltaTime);
    if (_fireLoopAudio && ambience) {
        // The fire follows the ambience with a lag: each frame a fresh fade towards its level, one step.
        _fireLoopAudio->setVolume(ambience->sound()->volume());
        _fireLoopAudio->tick();
    }
}

// This is also where the drum track first starts: open() does not play it, the first call with
// false does. The playback is tested for null because a call can come before the scene is built or
// when its art was not accepted.
void WarDrumChallenge::setPaused(bool paused) {
    if (_midiPlayback)
        _midiPlayback->setPaused(paused);
    AbstractChallenge::setPaused(paused);
    if (artBroken() || disposed() || !_drumSoloAudio)
        return;
    if (paused) {
        // A pause before the track has ever played leaves it alone.
        if (_musicStarted)
            _drumSoloAudio->pause();
        // Sets the underlying sound to 0 at once, without the gradual fade. Later backgroundTick()
        // calls bring it back up towards the ambience's level.
        if (_fireLoopAudio)
            _fireLoopAudio->sound()->setVolume(0);
    } else if (!_drumSoloAudio->isPlaying() || _drumSoloAudio->paused()) {
        // A second resume must not start a second, overlapping drum track.
        _drumSoloAudio->play();
        _musicStarted = true;
    }
}

// May be called at any stage, even before build(), hence the null tests, and a repeated call
// returns at once. Playback and listeners are stopped before the note pointers are dropped, so no
// note event can reach a half-cleared game.
void WarDrumChallenge::dispose() {
    if (disposed())
        return;
    removeEventListener(platform::MouseEvent::MOUSE_DOWN, this, &WarDrumChallenge::onMouseDown);
    removeChildren();
    if (_midiPlayback)
        _midiPlayback->stop();
    stopListeningToNotes();
    if (_fireEagle) {
        _fireEagle->removeEventListenersOf(this);
        _fireEagle->gotoAndStop(1);
    }
    for (const auto& timeline : {_drumTimeline, _meterArrowTimeline})
        if (timeline)
            timeline->gotoAndStop(1);
    if (_ambienceClip && _ambienceClip->hasLabel(STOP_LABEL))
        _ambienceClip->gotoAndStop(STOP_LABEL);
    if (_drumSoloAudio)
        _drumSoloAudio->stop();
    if (_fireLoopAudio)
        _fireLoopAudio->stop();
    _activeNotes.clear();
    _factoidNote = nullptr;
    AbstractChallenge::dispose();
}

// Called at the last note, on disposal and from the destructor. The flag makes repeated calls
// harmless and skips the removal if open() never attached the listeners.
void WarDrumChallenge::stopListeningToNotes() {
    if (_listeningToNotes && _midiPlayback)
        _midiPlayback->removeEventListenersOf(this);
    _listeningToNotes = false;
}

// Notes ---------------------------------------------------------------------------------------------

WarDrumChallenge::Marker* WarDrumChallenge::getUnusedNote(bool lowLane) {
    auto& lane = lowLane ? _lowBeats : _highBeats;
    auto& pool = lowLane ? _lowPool : _highPool;
    // The children are searched in drawing order, which shifts as onMidiNotePreview() moves clips
    // to the back. A child's index therefore says nothing about its place in the pool, and the
    // marker is matched by its clip.
    for (const auto& child : lane->children()) {
        if (child->visible())
            continue;
        for (auto& marker : pool)
            if (marker.clip == child)
                return &marker;
    }
    return nullptr;
}

void WarDrumChallenge::onMidiNotePreview(MidiPlaybackEvent& event) {
    if (!event.note)
        return;
    // Note 38 goes to the low lane and note 39 to the high lane.
    const bool low = event.note->noteType <= LOW_LANE_MAX_NOTE;
    Marker* marker = getUnusedNote(low);
    if (!marker) {
        // The art's pool is smaller than the song's densest stretch: this note goes unshown.
        log(std::string("no free marker in ") + (low ? LOW_LANE : HIGH_LANE) + "; note " +
            std::to_string(event.note->noteType) + " skipped");
        return;
    }
    auto& lane = low ? _lowBeats : _highBeats;
    // Drawn under the markers already in flight.
    lane->setChildIndex(marker->clip.get(), 0);
    marker->clip->gotoAndStop(1);
    marker->clip->setVisible(true);
    marker->midiNote = event.note;
    _activeNotes.push_back(marker);

    // One marker at a time carries the fact, from 30 s on and until the fact is found. The
    // comparison is strict, so note 38 flies in the low lane but never carries it. If the carrier
    // is not hit, freeNote() clears _factoidNote and a later low note can take over.
    if (_midiPlayback->currentTime() >= FACT_FROM_TIME && event.note->noteType < LOW_LANE_MAX_NOTE &&
        !_factoidNote && marker->factoid && !hasFact()) {
        marker->factoid->setVisible(true);
        _factoidNote = marker;
    }
}

void WarDrumChallenge::updateActiveNotes() {
    // Runs backwards because freeNote() erases the entry from this same vector. Only entries
    // already visited shift down, so none is skipped.
    for (auto i = _activeNotes.size(); i-- > 0;) {
        Marker* marker = _activeNotes[i];
        const double offset = _midiPlayback->getNoteTimeOffset(*marker->midiNote);
        const double z = marker->zoneFrame;
        // Maps time to a frame in a straight line, rounded to the nearest: the full preview time
        // ahead is frame 1 and the note's own time is the zone frame. With the zone at frame 50,
        // 0.875 s ahead gives 25.5, rounded to 26, and 0.2 s late gives 56.
        const int frame = static_cast<int>(std::floor(z + (offset / NOTE_PREVIEW_TIME) * (1 - z) + 0.5));
        // A note further ahead than the preview time would map below frame 1 and waits on the
        // first frame. One past the clip's last frame has finished its flight and returns to the
        // pool.
        if (frame < 1)
            marker->clip->gotoAndStop(1);
        else if (frame > marker->clip->totalFrames())
            freeNote(marker);
        else
            marker->clip->gotoAndStop(frame);
    }
}

// Puts a marker back as initBeats() left it, so the next note starts unjudged on frame 1. Hiding
// it is what makes it available again.
void WarDrumChallenge::freeNote(Marker* marker) {
    std::erase(_activeNotes, marker);
    marker->clip->setVisible(false);
    marker->midiNote.reset();
    marker->clip->gotoAndStop(1);
    marker->state->gotoAndStop(NOTE_STATE_NORMAL);
    if (marker->factoid)
        marker->factoid->setVisible(false);
    if (_factoidNote == marker)
        _factoidNote = nullptr;
}

// Matches by identity, not by note number, as the same number can be in flight several times. Null
// means the note got no marker or its marker was freed already.
WarDrumChallenge::Marker* WarDrumChallenge::getNoteFromMidiNote(const MidiNote* note) {
    for (Marker* marker : _activeNotes)
        if (marker->midiNote.get() == note)
            return marker;
    return nullptr;
}

// Both ends are included. The result keeps the order of _activeNotes, which is the order of
// preview, and onMouseDown() relies on that to settle ties.
std::vector<WarDrumChallenge::Marker*> WarDrumChallenge::getNotesInRange(double minTime,
                                                                         double maxTime) const {
    std::vector<Marker*> found;
    for (Marker* marker : _activeNotes) {
        const double offset = _midiPlayback->getNoteTimeOffset(*marker->midiNote);
        if (offset >= minTime && offset <= maxTime)
            found.push_back(marker);
    }
    return found;
}

void WarDrumChallenge::onMidiNotePostHit(MidiPlaybackEvent& event) {
    // A note skipped for want of a marker finds none here, so the player loses nothing for a dot
    // that was never shown.
    Marker* marker = getNoteFromMidiNote(event.note.get());
    if (marker && marker->state->currentLabel() == NOTE_STATE_NORMAL) {
        // Nobody tapped it: a silent miss.
        marker->state->gotoAndStop(NOTE_STATE_MISS);
        // Costs the same as a bad tap, streak, meter and drum volume included, but without the
        // miss sound.
        updateScore(false);
        dipDrums();
    }
}

// The result takes the points as they stand now and counts as passed whatever they are. Detaching
// first means no further note events are judged; update() then counts the fuse down and closes.
void WarDrumChallenge::onMidiLastNote(MidiPlaybackEvent&) {
    stopListeningToNotes();
    finish(ChallengeResult(_scoreboard->points_detail(), RESULT_UNIT, true));
    _phase = Phase::Closing;
    _closeFuse = CLOSE_TIME;
}

void WarDrumChallenge::onMouseDown(platform::MouseEvent&) {
    // Taps are still judged during Closing and can move the scoreboard, but the result was built
    // from the points before that.
    if (paused() || disposed() || _phase == Phase::Closed)
        return;
    // The drum strikes on each accepted tap, hit or miss, and restarts if it is still moving.
    _drumTimeline->gotoAndStop(1);
    _drumTimeline->play();

    Marker* nearest = nullptr;
    double nearestDistance = 0;
    for (Marker* marker : getNotesInRange(-NOTE_ZONE_TIME, NOTE_ZONE_TIME)) {
        const double distance = std::abs(_midiPlayback->getNoteTimeOffset(*marker->midiNote));
        // Strictly nearer only: on a tie the marker previewed first is judged.
        if (!nearest || distance < nearestDistance) {
            nearest = marker;
            nearestDistance = distance;
        }
    }
    // Only the nearest marker is considered. If it lies 0.05 s away but is already judged, the tap
    // is a miss even when an unjudged one is 0.15 s away. A tap 0.3 s early marks its dot as
    // missed, and that dot can't be hit afterwards.
    if (nearest && nearest->state->currentLabel() == NOTE_STATE_NORMAL) {
        judge(nearest, nearestDistance < NOTE_HIT_TIME);
        return;
    }
    // Nothing to hit, or the nearest was judged already.
    updateScore(false);
    _missAudio->play();
    dipDrums();
}

// Expects a marker still in its normal state, which onMouseDown() checks. Leaving that state is
// what keeps onMidiNotePostHit() from counting the same note again.
void WarDrumChallenge::judge(Marker* marker, bool hit) {
    if (hit) {
        marker->state->gotoAndStop(NOTE_STATE_HIT);
        updateScore(true);
        // The fact is earned by a hit alone. The pointer is cleared first, so nothing treats this
        // marker as the carrier any more, though its factoid stays in view until freeNote() hides
        // it.
        if (_factoidNote == marker) {
            _factoidNote = nullptr;
            findFact();
        }
        return;
    }
    marker->state->gotoAndStop(NOTE_STATE_MISS);
    updateScore(false);
    _missAudio->play();
    dipDrums();
}

// Score, meter and drums --------------------------------------------------------------------------

int WarDrumChallenge::multiplierOf(double level) {
    // Splits the level into five equal steps: 0 to just under 0.2 gives 1, 0.5 gives 3, and 0.8
    // gives 5. A full meter would give 6, which the cap brings back to 5.
    return std::min(MAX_MULTIPLIER, static_cast<int>(MAX_MULTIPLIER * level) + 1);
}

double WarDrumChallenge::meterLevel() const {
    // Reads the arrow's target, not its eased position, so quick hits add up without waiting for
    // the arrow. With a range of 190, a target of 105 is level 0.5. The range must not be zero, so
    // buildMeter() has to come first.
    return 1 - (_meterArrowTargetY - _meterTop) / _meterRange;
}

void WarDrumChallenge::updateScore(bool hit) {
    if (hit) {
        ++_hitStreak;
        // An exact match asks for the award once per streak, as the streak grows by one.
        if (_hitStreak == ACHV_STREAK1_HITS)
            award(ACHV_STREAK1);
    } else {
        _hitStreak = 0;
    }
    _scoreboard->setPointsDirect(_hitStreak);

    double level = meterLevel();
    if (hit) {
        // Each 20th hit in a row adds 0.25. The others add less the fuller the meter is: 0.02 when
        // empty, 0.0105 at half and 0.001 when full.
        const double step = _hitStreak % HIT_STREAK_COMBO == 0
                                ? METER_COMBO_INCR
                                : lerp(level, METER_HIT_INCR_MAX, METER_HIT_INCR_MIN);
        level = std::min(1.0, level + step);
        // Paid at the level after this hit. A 20th hit at level 0.3 lifts it to 0.55 and earns 3
        // points.
        const int points = _scoreboard->points_detail() + multiplierOf(level);
        _scoreboard->setPointsDetailDirect(points);
        // Points can jump by up to 5, so a threshold may be passed without being met exactly. The
        // award is asked for again on later hits above it.
        if (points >= ACHV_SCORE1_POINTS)
            award(ACHV_SCORE1);
        if (points >= ACHV_SCORE2_POINTS)
            award(ACHV_SCORE2);
        if (points >= ACHV_SCORE3_POINTS)
            award(ACHV_SCORE3);
    } else {
        // The loss grows with the level: a full meter drops to 0.65 and a half-full one to 0.32,
        // while an empty one is held at 0.
        level = std::max(0.0, level + lerp(level, METER_MISS_DECR_MIN, METER_MISS_DECR_MAX));
    }
    // The inverse of meterLevel(): level 1 puts the target at the top and level 0 a full range
    // below it.
    _meterArrowTargetY = _meterTop + lerp(level, _meterRange, 0);
}

// Another miss during a fade sets the fuse back to full, so the recovery starts over.
void WarDrumChallenge::dipDrums() {
    _drumSoloAudio->setVolume(MISS_VOLUME);
    _beatMissFadeFuse = BEAT_MISS_FADE_TIME;
}

void WarDrumChallenge::updateDrumDip(double deltaTime) {
    if (_beatMissFadeFuse <= 0)
        return;
    _beatMissFadeFuse = std::max(0.0, _beatMissFadeFuse - deltaTime);
    // The cube keeps the drums low at first and brings them back late: halfway through the fade
    // the volume is 0.125. The fuse is clamped to 0 before this line, so the last step lands
    // exactly on full volume.
    _drumSoloAudio->setVolume(std::pow(1 - _beatMissFadeFuse / BEAT_MISS_FADE_TIME, 3));
}

// The number comes from where the arrow is now, so it can trail the multiplier that updateScore()
// already pays. At 0.02 s a frame the arrow covers a tenth of the remaining way.
void WarDrumChallenge::updateMeterArrow(double deltaTime) {
    const double y = _meterArrow->y() + (_meterArrowTargetY - _meterArrow->y()) * ARROW_EASING * deltaTime;
    _meterArrow->setY(y);
    const int shown = multiplierOf(1 - (y - _meterTop) / _meterRange);
    const int was = _meterNumbers->currentFrame();
    if (was == shown)
        return;
    _meterNumbers->gotoAndStop(shown);
    // The arrow's animation plays on a change in either direction; the burst and the sounds below
    // are kept for a rise.
    _meterArrowTimeline->gotoAndStop(1);
    _meterArrowTimeline->play();
    if (was > shown)
        return;
    _fireBurst->setAlpha(std::min(1.0, _fireBurst->alpha() + FIRE_BURST_INCR));
    // Reaching the top step shows the eagle and plays the streak sound in place of the ordinary
    // increase sound. It happens again each time the arrow climbs back from a lower step.
    if (shown == MAX_MULTIPLIER) {
        _fireEagle->addEventListener(platform::Event::COMPLETE, this, &WarDrumChallenge::onFireEagleComplete);
        _fireEagle->gotoAndStop(1);
        _fireEagle->view->setAlpha(1);
        _fireEagle->play();
        _streakAudio->play();
    } else {
        _streakIncreaseAudio->play();
    }
}

// Ends one showing of the eagle: the listener goes, and the clip is hidden and rewound for the
// next climb to the top step.
void WarDrumChallenge::onFireEagleComplete(platform::Event&) {
    _fireEagle->removeEventListener(platform::Event::COMPLETE, this, &WarDrumChallenge::onFireEagleComplete);
    _fireEagle->view->setAlpha(0);
    _fireEagle->gotoAndStop(1);
}

} // namespace game
