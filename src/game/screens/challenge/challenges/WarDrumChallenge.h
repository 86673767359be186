#pragma once

#include "game/screens/challenge/AbstractChallenge.h"
#include "game/screens/challenge/ChallengeID.h"

#include <cstdint>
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

class AmbientSound;
class ChallengeInfo;
class ChallengeScoreboard;
class MidiNote;
class MidiPlayback;
class MidiPlaybackEvent;
class ParticleEmitter;

// The rhythm game of the early-America era. A drum solo plays; drum dots taken from the song's note
// file travel along a high and a low lane into their hit rings, and a tap anywhere is judged against
// the nearest dot. Hits build a streak and fill the ×1–×5 meter whose level is the points per hit; a
// miss breaks the streak, drains the meter and dips the drums. Once the song has run 30 s, the next
// low dot carries the fact. No time limit and no failing: 2 s after the last note's hit window has
// passed, the run ends as passed with its points.
class WarDrumChallenge final : public AbstractChallenge {
public:
    // A run: Playing (dots come and taps are judged) → Closing (the last note's window has passed; the
    // result stands and the game closes CLOSE_TIME later) → Closed.
    enum class Phase { Playing, Closing, Closed };

    static constexpr const char* ID = ChallengeID::WAR_DRUM;
    static constexpr const char* NAME = "WarDrumChallenge";

    static constexpr const char* ACHV_SCORE1 = "warDrum_score1";
    static constexpr const char* ACHV_SCORE2 = "warDrum_score2";
    static constexpr const char* ACHV_SCORE3 = "warDrum_score3";
    static constexpr const char* ACHV_STREAK1 = "warDrum_streak1";
    static constexpr int ACHV_STREAK1_HITS = 15;
    static constexpr int ACHV_SCORE1_POINTS = 50;
    static constexpr int ACHV_SCORE2_POINTS = 100;
    static constexpr int ACHV_SCORE3_POINTS = 200;

    // Seconds of the drum track before the note data's time 0.
    static constexpr double START_DELAY = 3;
    // A dot's travel from coming into view to its hit ring; also the note clock's preview time.
    static constexpr double NOTE_PREVIEW_TIME = 1.75;
    // An untouched dot counts as missed this long after its note.
    static constexpr double NOTE_POST_HIT_TIME = 0.2;
    // A tap judges dots up to this far from their time (both ends included)...
    static constexpr double NOTE_ZONE_TIME = 0.4;
    // ...and is a hit when strictly nearer than this.
    static constexpr double NOTE_HIT_TIME = 0.2;
    // Note numbers up to this go to the low lane; the fact rides only on numbers below it.
    static constexpr int LOW_LANE_MAX_NOTE = 38;
    static constexpr double FACT_FROM_TIME = 30;

    static constexpr int HIT_STREAK_COMBO = 20;
    static constexpr double METER_COMBO_INCR = 0.25;
    static constexpr double METER_HIT_INCR_MAX = 0.02;
    static constexpr double METER_HIT_INCR_MIN = 0.001;
    static constexpr double METER_MISS_DECR_MIN = -0.01;
    static constexpr double METER_MISS_DECR_MAX = -0.35;
    static constexpr int MAX_MULTIPLIER = 5;
    static constexpr double METER_TOP = 10;
    static constexpr double METER_RANGE_SHARE = 0.95;
    static constexpr double METER_Y = 95;
    // Share of the remaining distance the arrow covers per second.
    static constexpr double ARROW_EASING = 5;

    static constexpr double BEAT_MISS_FADE_TIME = 0.75;
    static constexpr double MISS_VOLUME = 0.5;
    static constexpr double FIRE_BURST_INCR = 1;
    static constexpr double FIRE_BURST_DECAY = 0.1;
    static constexpr int FLAMES_PARTICLES = 30;
    static constexpr int FLAMES_EMIT_INTERVAL = 2;
    static constexpr double CLOSE_TIME = 2;
    static constexpr double DRUM_Y_SHARE = 0.7;

    static constexpr const char* NOTE_STATE_NORMAL = "normal";
    static constexpr const char* NOTE_STATE_HIT = "hit";
    static constexpr const char* NOTE_STATE_MISS = "miss";
    static constexpr const char* ZONE_LABEL = "zone";
    static constexpr const char* STOP_LABEL = "stop";
    static constexpr const char* RESULT_UNIT = "Points";

    // The one record of this challenge, as the registry holds it.
    static ChallengeInfo& challengeInfo();
    static const platform::ArtContract& artContract();
    const platform::ArtContract& contract() const override { return artContract(); }

    WarDrumChallenge();
    ~WarDrumChallenge() override;

    void init() override;
    void open() override;
    void backgroundTick(double deltaTime) override;
    void setPaused(bool paused) override;
    void dispose() override;

    // The points multiplier of a meter level (0 empty … 1 full).
    static int multiplierOf(double level);

protected:
    void build() override;
    void update(double deltaTime) override;

private:
    // One dot of a lane's pool: the art's clip and what it is showing now.
    struct Marker {
        std::shared_ptr<platform::MovieClip> clip;
        std::shared_ptr<platform::MovieClip> state;
        std::shared_ptr<platform::DisplayObject> factoid; // none in lanes drawn without it
        int zoneFrame = 1;
        std::shared_ptr<MidiNote> midiNote; // none while the marker is free
    };

    void buildScene(const std::shared_ptr<platform::MovieClip>& lib);
    void buildFire(const std::shared_ptr<platform::MovieClip>& fire);
    void initBeats(const std::shared_ptr<platform::MovieClip>& lane, std::vector<Marker>& pool);
    void buildMeter(const std::shared_ptr<platform::MovieClip>& meter);
    void place(const std::shared_ptr<platform::DisplayObject>& clip, double x, double y);

    void onMidiNotePreview(MidiPlaybackEvent& event);
    void onMidiNotePostHit(MidiPlaybackEvent& event);
    void onMidiLastNote(MidiPlaybackEvent& event);
    void onMouseDown(platform::MouseEvent& event);
    void onFireEagleComplete(platform::Event& event);
    void stopListeningToNotes();

    Marker* getUnusedNote(bool lowLane);
    void updateActiveNotes();
    void freeNote(Marker* marker);
    Marker* getNoteFromMidiNote(const MidiNote* note);
    std::vector<Marker*> getNotesInRange(double minTime, double maxTime) const;
    void judge(Marker* marker, bool hit);
    void updateScore(bool hit);
    void dipDrums();
    void updateDrumDip(double deltaTime);
    void updateMeterArrow(double deltaTime);
    double meterLevel() const;
    double trackSeconds() const;
    static double lerp(double t, double min, double max) { return min + t * (max - min); }

    int _hitStreak = 0;
    std::vector<Marker*> _activeNotes;
    Marker* _factoidNote = nullptr;
    double _meterTop = METER_TOP;
    double _meterRange = 0;
    double _meterArrowTargetY = METER_TOP;
    double _beatMissFadeFuse = 0;
    Phase _phase = Phase::Playing;
    double _closeFuse = 0;
    bool _musicStarted = false;
    // The note clock follows the drum track unless the track is too short to reach the end.
    bool _clockFollowsTrack = true;
    bool _listeningToNotes = false;

    std::vector<Marker> _highPool;
    std::vector<Marker> _lowPool;
    std::shared_ptr<platform::MovieClip> _beatUI;
    std::shared_ptr<platform::MovieClip> _highBeats;
    std::shared_ptr<platform::MovieClip> _lowBeats;
    std::shared_ptr<platform::MovieClip> _meterArrow;
    std::shared_ptr<platform::MovieClip> _meterNumbers;
    std::shared_ptr<framework::Timeline> _meterArrowTimeline;
    std::shared_ptr<framework::Timeline> _drumTimeline;
    std::shared_ptr<framework::Timeline> _fireEagle;
    std::shared_ptr<platform::MovieClip> _fireBurst;
    std::unique_ptr<ParticleEmitter> _flames;
    std::shared_ptr<ChallengeScoreboard> _scoreboard;
    std::shared_ptr<MidiPlayback> _midiPlayback;
    std::shared_ptr<framework::BasicSound> _drumSoloAudio;
    std::shared_ptr<framework::BasicSound> _missAudio;
    std::shared_ptr<framework::BasicSound> _streakAudio;
    std::shared_ptr<framework::BasicSound> _streakIncreaseAudio;
    std::shared_ptr<AmbientSound> _fireLoopAudio;
    std::shared_ptr<platform::MovieClip> _ambienceClip;

    friend struct WarDrumChallengeProbe;
};

} // namespace game
