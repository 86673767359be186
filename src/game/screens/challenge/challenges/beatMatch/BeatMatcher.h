#pragma once

#include "game/screens/challenge/challenges/beatMatch/Beat.h"
#include "game/screens/challenge/challenges/beatMatch/BeatMatchEvent.h"
#include "platform/events/EventDispatcher.h"

#include <memory>
#include <optional>
#include <vector>

namespace platform {
class DisplayObjectContainer;
class MovieClip;
} // namespace platform

namespace game {

// Judges presses and releases against markers that scroll past a hit line (x = 0 of the music clip).
// A press judges the marker nearest the line by its origin, the release that follows judges the same
// marker by its right edge, so a marker can be a held note whose start and end both count. Markers
// that pass the line unjudged are missed by the matcher itself. The music clip's volume follows how
// well the player keeps up. Every event is dispatched before the call that caused it returns.
class BeatMatcher : public platform::EventDispatcher {
public:
    // Share of the way to the target volume covered per tick.
    static constexpr double VOLUME_EASING = 0.1;
    static constexpr double GOOD_VOLUME_STEP = 0.5;
    static constexpr double MISS_VOLUME_STEP = 0.5;
    static constexpr double DECIDED_VOLUME_STEP = 0.3;

    // One undecided beat per child of `beats`, in child order; markers added later are not judged.
    BeatMatcher(std::shared_ptr<platform::MovieClip> music,
                std::shared_ptr<platform::DisplayObjectContainer> beats, double goodRange,
                double perfectRange);

    void start();
    void stop();
    void setPaused(bool paused);
    bool paused() const { return _paused; }
    // One step: automatic misses, the last beat, the volume's easing and the music's end.
    void tick();
    // A press (`down`) or its release; the event dispatched, if any. The position plays no part.
    std::optional<BeatMatchEvent> matchPress(double stageX, double stageY, bool down);
    // A single touch, judged at once.
    std::optional<BeatMatchEvent> matchTap(double stageX, double stageY);
    void fadeMusicVolumeTo(double volume) { _targetVolume = volume; }

    const std::vector<Beat>& beats() const { return _beats; }
    double targetVolume() const { return _targetVolume; }
    bool lastBeat() const { return _lastBeat; }

private:
    // The marker's origin in the music clip's units; negative once it has passed the line.
    double distanceOf(const Beat& beat) const;
    // How far the marker's right edge stands from the line.
    double releaseDistanceOf(const Beat& beat) const;
    // The nearest marker judged at a press or tap; none when it was judged already.
    Beat* judgeNearest();
    BeatMatchEvent dispatchOf(const Beat& beat);
    BeatMatchEvent send(BeatMatchEvent event);
    void raiseTarget(double by) { _targetVolume = std::min(1.0, _targetVolume + by); }
    void lowerTarget(double by) { _targetVolume = std::max(0.0, _targetVolume - by); }
    double volume() const;
    void setVolume(double volume);

    std::shared_ptr<platform::MovieClip> _musicMC;
    std::shared_ptr<platform::DisplayObjectContainer> _beatsSprite;
    double _goodRange;
    double _perfectRange;
    std::vector<Beat> _beats;
    Beat* _beatDown = nullptr;
    double _targetVolume = 1;
    bool _lastBeat = false;
    bool _paused = false;
};

} // namespace game
