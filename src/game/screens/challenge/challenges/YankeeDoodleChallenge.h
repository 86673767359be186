#pragma once

#include "game/screens/challenge/AbstractChallenge.h"
#include "game/screens/challenge/ChallengeID.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace platform {
class ArtContract;
class DisplayObject;
class MouseEvent;
} // namespace platform
namespace framework {
class BasicSound;
class Timeline;
} // namespace framework

namespace game {

class ChallengeInfo;
class ChallengeScoreboard;
class MidiNote;
class MidiPlayback;
class MidiPlaybackEvent;
class ParallaxObjectLayer;
class ParallaxTileSet;

// The revolution era's marching rhythm game. A flag bearer, a flute player and a drummer march over
// a scrolling landscape to a flute and a drum track; markers of the flute's melody travel down a red,
// a yellow and a blue lane into their hit zones, and a tap in the lower half of the screen is judged
// against the nearest marker of its lane. Hits build a streak and fill the ×1–×5 meter whose level is
// the points per hit; a miss breaks the streak, costs meter, frowns the marchers and mutes the flute
// for a moment. The first red note due 20.25 s into the song or later carries the fact. No clock and
// no failing: after the last note the outro plays, and when it ends the run passes with its points.
class YankeeDoodleChallenge final : public AbstractChallenge {
public:
    // A run: Playing (markers come and taps are judged) → Outro (the last note was judged: no more
    // markers come, taps are still judged, the outro plays) → Closing (the outro ended: the result
    // stands and the game closes CLOSE_TIME later) → Closed.
    enum class Phase { Playing, Outro, Closing, Closed };

    static constexpr const char* ID = ChallengeID::YANKEE_DOODLE;
    static constexpr const char* NAME = "YankeeDoodleChallenge";
    static constexpr const char* RESULT_UNIT = "Points";

    static constexpr const char* ACHV_SCORE1 = "yankeeDoodle_score1";
    static constexpr const char* ACHV_SCORE2 = "yankeeDoodle_score2";
    static constexpr const char* ACHV_STREAK1 = "yankeeDoodle_streak1";
    static constexpr const char* ACHV_STREAK2 = "yankeeDoodle_streak2";
    static constexpr int ACHV_SCORE1_POINTS = 250;
    static constexpr int ACHV_SCORE2_POINTS = 400;
    static constexpr int ACHV_STREAK1_HITS = 25;
    static constexpr int ACHV_STREAK2_HITS = 75;

    static constexpr double GROUND_SPEED = 300;
    // Seconds of flute track before the note data's time 0.
    static constexpr double START_DELAY = 3.83;
    // A marker's travel from coming into view to its hit zone; also the note clock's preview time.
    static constexpr double NOTE_PREVIEW_TIME = 1.75;
    // A tap judges markers up to this far from their time (both ends included)...
    static constexpr double NOTE_ZONE_TIME = 0.4;
    // ...and is a hit when strictly nearer than this; an untouched marker is missed this long after.
    static constexpr double NOTE_HIT_TIME = 0.2;
    static constexpr int RED_LANE_MIDI_NOTE_MAX = 75;
    static constexpr int BLUE_LANE_MIDI_NOTE_MIN = 79;
    static constexpr int RED_LANE = 0;
    static constexpr int YELLOW_LANE = 1;
    static constexpr int BLUE_LANE = 2;
    static constexpr int LANE_COUNT = 3;
    // The badge goes to the first red note announced once the clock reads this.
    static constexpr double FACT_FROM_TIME = 18.5;

    static constexpr const char* NOTE_STATE_NORMAL = "normal";
    static constexpr const char* NOTE_STATE_ERROR = "error";
    static constexpr const char* ZONE_LABEL = "zone";
    static constexpr const char* STREAK_LIVE_LABEL = "streak_live";
    static constexpr const char* MISTAKE_LABEL = "mistake";

    static constexpr double FLUTE_MISS_FADE_TIME = 0.75;
    static constexpr int HIT_STREAK_COMBO = 20;
    static constexpr double METER_COMBO_INCR = 0.25;
    static constexpr double METER_HIT_INCR_MAX = 0.02;
    static constexpr double METER_HIT_INCR_MIN = 0.001;
    static constexpr double METER_MISS_DECR_MIN = -0.01;
    static constexpr double METER_MISS_DECR_MAX = -0.35;
    static constexpr int MAX_MULTIPLIER = 5;
    static constexpr double METER_TOP = 10;
    static constexpr double METER_RANGE_SHARE = 0.95;
    // Share of the remaining distance the arrow covers per second.
    static constexpr double ARROW_EASING = 5;
    static constexpr int NOTE_MISS_WEIGHT = 5;
    static constexpr int MAX_MISS_WEIGHT = 25;
    static constexpr double CLOSE_TIME = 0.001;

    // Scenery speeds as shares of the ground's; the layers' spread and heights in design units.
    static constexpr double ACCENTS_SPEED_SHARE = 0.1;
    static constexpr double CLOUDS_SPEED_SHARE = 0.15;
    static constexpr double TREES_SPEED_SHARE = 0.2;
    static constexpr double LAYER_VARIANCE_X = 200;
    static constexpr double ACCENTS_MIN_Y = -20;
    static constexpr double ACCENTS_MAX_Y = 250;
    static constexpr double CLOUDS_MIN_Y = -20;
    static constexpr double CLOUDS_MAX_Y = 125;

    // The one record of this challenge, as the registry holds it.
    static ChallengeInfo& challengeInfo();
    static const platform::ArtContract& artContract();
    const platform::ArtContract& contract() const override { return artContract(); }

    YankeeDoodleChallenge();
    ~YankeeDoodleChallenge() override;

    void init() override;
    void open() override;
    void backgroundTick(double deltaTime) override;
    void setPaused(bool paused) override;
    void dispose() override;

    // The lane of a note number.
    static int laneOf(int noteNumber);
    // The points multiplier of a meter level (0 empty … 1 full).
    static int multiplierOf(double level);

protected:
    void build() override;
    void update(double deltaTime) override;

private:
    // One marker of a lane's pool: the art's clip and the note it stands for while on screen.
    struct Marker {
        std::shared_ptr<platform::MovieClip> clip;
        std::shared_ptr<platform::MovieClip> state;
        std::shared_ptr<platform::DisplayObject> factoid;
        int lane = RED_LANE;
        int zoneFrame = 1;
        std::shared_ptr<MidiNote> midiNote; // none while the marker is free
    };
    struct Lane {
        std::shared_ptr<platform::MovieClip> pool;
        std::vector<Marker> markers;
        std::shared_ptr<framework::Timeline> hitEffect;
    };

    void buildScene(const std::shared_ptr<platform::MovieClip>& lib);
    void buildLanes(const std::shared_ptr<platform::MovieClip>& beatUI);
    void buildMarchers(const std::shared_ptr<platform::MovieClip>& lib);
    void buildMeter(const std::shared_ptr<platform::MovieClip>& meter);
    std::shared_ptr<ParallaxTileSet> tileStrip(const std::shared_ptr<platform::MovieClip>& source,
                                               double speed);
    std::shared_ptr<framework::Timeline> effect(const std::shared_ptr<platform::MovieClip>& clip);
    void playEffect(const std::shared_ptr<framework::Timeline>& effect);

    void onMidiStart(MidiPlaybackEvent& event);
    void onMidiNotePreview(MidiPlaybackEvent& event);
    void onMidiNotePostHit(MidiPlaybackEvent& event);
    void onMidiLastNote(MidiPlaybackEvent& event);
    void onMouseDown(platform::MouseEvent& event);
    void onPiperComplete(platform::Event& event);
    void onEffectComplete(platform::Event& event);
    void onOutroComplete(platform::Event& event);
    void stopListeningToNotes();
    void startOutro();
    void endOutro();

    Marker* getUnusedNote(int lane);
    void updateActiveNotes();
    void freeNote(Marker* marker);
    Marker* getNoteFromMidiNote(const MidiNote* note);
    void judgeTap(int lane);
    void updateScore(bool hit);
    void pipeMistake(bool withSound);
    void updateFluteFade(double deltaTime);
    void updateMeterArrow(double deltaTime);
    void updateFaces();
    double meterLevel() const;
    double trackSeconds() const;
    static double lerp(double t, double a, double b) { return a + t * (b - a); }

    Phase _phase = Phase::Playing;
    int _hitStreak = 0;
    int _missWeight = 0;
    std::vector<Marker*> _activeNotes;
    Marker* _factoidNote = nullptr;
    // A badge once shown ends the fact's chance for the run, hit or not.
    bool _factoidOffered = false;
    double _meterTop = METER_TOP;
    double _meterRange = 0;
    double _meterArrowTargetY = METER_TOP;
    double _fluteMissFadeFuse = 0;
    double _closeFuse = 0;
    bool _musicStarted = false;
    bool _noteTimeReached = false;
    bool _listeningToNotes = false;
    // The note clock follows the flute track unless the track cannot carry it to the end.
    bool _clockFollowsTrack = true;
    double _redZoneBorderX = 0;
    double _blueZoneBorderX = 0;

    std::array<Lane, LANE_COUNT> _lanes;
    std::vector<std::shared_ptr<ParallaxTileSet>> _tileSets;
    std::vector<std::shared_ptr<ParallaxObjectLayer>> _layers;
    std::vector<std::shared_ptr<framework::Timeline>> _effects;
    std::shared_ptr<framework::Timeline> _fireworks;
    std::shared_ptr<framework::Timeline> _piperBody;
    std::shared_ptr<framework::Timeline> _streakEffect;
    std::shared_ptr<framework::Timeline> _streakEffectNotes;
    std::shared_ptr<framework::Timeline> _meterArrowTimeline;
    std::shared_ptr<platform::MovieClip> _meterArrow;
    std::shared_ptr<platform::MovieClip> _meterNumbers;
    // Stepped one frame per tick towards the miss weight's share of their frames.
    std::vector<std::shared_ptr<platform::MovieClip>> _missClips;
    // Clips that loop by themselves, stopped at dispose.
    std::vector<std::shared_ptr<platform::MovieClip>> _loopingClips;
    std::shared_ptr<ChallengeScoreboard> _scoreboard;
    std::shared_ptr<MidiPlayback> _midiPlayback;
    std::shared_ptr<framework::BasicSound> _fluteAudio;
    std::shared_ptr<framework::BasicSound> _drumAudio;
    std::shared_ptr<framework::BasicSound> _missAudio;
    std::shared_ptr<framework::BasicSound> _streakHitAudio;
    std::shared_ptr<framework::BasicSound> _streakUpAudio;
    std::shared_ptr<framework::BasicSound> _outroAudio;

    friend struct YankeeDoodleChallengeProbe;
};

} // namespace game
