/*
 * Scores the player's timing by the distance, in the music clip's own units, between that clip's x
 * = 0 and the markers. Presses, taps and ticks write to the same beat states and the same target
 * volume, and tick eases the real volume towards that target. A press is held in _beatDown until
 * its release settles it, while a tap is judged and reported in one call. Once the last beat is
 * announced, or while paused, input is ignored.
 */
#include "game/screens/challenge/challenges/beatMatch/BeatMatcher.h"

#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/MovieClip.h"

#include <algorithm>
#include <cmath>

namespace game {

BeatMatcher::BeatMatcher(std::shared_ptr<platform::MovieClip> music,
                         std::shared_ptr<platform::DisplayObjectContainer> beats, double goodRange,
                         double perfectRange)
    : _musicMC(std::move(music)), _beatsSprite(std::move(beats)), _goodRange(goodRange),
      _perfectRange(perfectRange) {
    // Fixed at construction: the pending beat points into this list.
    _beats.reserve(_beatsSprite->numChildren());
    for (const auto& child : _beatsSprite->children())
        _beats.push_back(Beat{Beat::STATE_UNDECIDED, child});
}

void BeatMatcher::start() {
    _musicMC->play();
    _targetVolume = 1;
    setVolume(1);
    _lastBeat = false;
}

void BeatMatcher::stop() {
    _musicMC->stop();
}

void BeatMatcher::setPaused(bool paused) {
    _paused = paused;
    if (paused)
        _musicMC->stop();
    else
        _musicMC->play();
}

double BeatMatcher::volume() const {
    return _musicMC->soundTransform().volume;
}

void BeatMatcher::setVolume(double volume) {
    auto transform = _musicMC->soundTransform();
    transform.volume = volume;
    _musicMC->setSoundTransform(transform);
}

// Going through stage coordinates makes the offset and scale of both the beats container and the
// music clip count, so both ranges are in the clip's units.
double BeatMatcher::distanceOf(const Beat& beat) const {
    const auto& marker = *beat.displayObj;
    const auto onStage = _beatsSprite->localToGlobal({marker.x(), marker.y()});
    return _musicMC->globalToLocal(onStage).x;
}

double BeatMatcher::releaseDistanceOf(const Beat& beat) const {
    return std::abs(beat.displayObj->getBounds(_musicMC.get()).right());
}

BeatMatchEvent BeatMatcher::send(BeatMatchEvent event) {
    dispatchEvent(event);
    return event;
}

BeatMatchEvent BeatMatcher::dispatchOf(const Beat& beat) {
    switch (beat.state) {
    case Beat::STATE_HIT_PERFECT:
        return send(BeatMatchEvent(BeatMatchEvent::HIT, BeatMatchEvent::HIT_RESULT_PERFECT, beat.displayObj));
    case Beat::STATE_HIT_GOOD:
        return send(BeatMatchEvent(BeatMatchEvent::HIT, BeatMatchEvent::HIT_RESULT_GOOD, beat.displayObj));
    default:
        return send(BeatMatchEvent(BeatMatchEvent::MISS, BeatMatchEvent::HIT_RESULT_MISS, beat.displayObj));
    }
}

// Judged markers stay in the search, so a second press beside one finds it again, lowers the
// target by 0.3 and returns null instead of reaching for the next marker. With ranges of 40 and
// 15, a marker 12 away is perfect, one 30 away good and one 60 away missed, even if it was still
// approaching.
Beat* BeatMatcher::judgeNearest() {
    Beat* nearest = nullptr;
    double best = 0;
    for (auto& beat : _beats) {
        const double d = std::abs(distanceOf(beat));
        // Strictly nearer only: on equal distance the lower child index wins.
        if (!nearest || d < best) {
            nearest = &beat;
            best = d;
        }
    }
    if (!nearest)
        return nullptr;
    if (nearest->state != Beat::STATE_UNDECIDED) {
        lowerTarget(DECIDED_VOLUME_STEP);
        return nullptr;
    }
    if (best <= _perfectRange) {
        nearest->state = Beat::STATE_HIT_PERFECT;
        _targetVolume = 1;
    } else if (best <= _goodRange) {
        nearest->state = Beat::STATE_HIT_GOOD;
        raiseTarget(GOOD_VOLUME_STEP);
    } else {
        nearest->state = Beat::STATE_MISSED;
        lowerTarget(MISS_VOLUME_STEP);
    }
    return nearest;
}

std::optional<BeatMatchEvent> BeatMatcher::matchPress(double, double, bool down) {
    if (_lastBeat || _paused)
        return std::nullopt;
    if (down) {
        _beatDown = judgeNearest();
        if (!_beatDown)
            return send(BeatMatchEvent(BeatMatchEvent::MISS));
        return std::nullopt; // the release reports it
    }
    if (!_beatDown)
        return std::nullopt;
    Beat& beat = *_beatDown;
    _beatDown = nullptr;
    const double r = releaseDistanceOf(beat);
    // A release can keep or lower the press's verdict, never raise it: a good press stays good
    // even if the right edge lands within the perfect range. A missed press is charged again here,
    // so a target of 1 falls to 0.5 and then to 0.
    if (beat.state == Beat::STATE_HIT_PERFECT && r <= _perfectRange) {
        _targetVolume = 1;
    } else if (beat.state != Beat::STATE_MISSED && r <= _goodRange) {
        beat.state = Beat::STATE_HIT_GOOD;
        raiseTarget(GOOD_VOLUME_STEP);
    } else {
        beat.state = Beat::STATE_MISSED;
        lowerTarget(MISS_VOLUME_STEP);
    }
    return dispatchOf(beat);
}

std::optional<BeatMatchEvent> BeatMatcher::matchTap(double, double) {
    if (_lastBeat || _paused)
        return std::nullopt;
    if (Beat* beat = judgeNearest())
        return dispatchOf(*beat);
    return send(BeatMatchEvent(BeatMatchEvent::MISS));
}

void BeatMatcher::tick() {
    if (_paused)
        return;
    bool allPassed = true;
    for (auto& beat : _beats) {
        // A marker exactly the good range past the line still waits, matching the inclusive test
        // of a press. Judged markers also hold back the last beat until they have passed.
        if (distanceOf(beat) >= -_goodRange) {
            allPassed = false;
            continue;
        }
        if (beat.state == Beat::STATE_UNDECIDED) {
            beat.state = Beat::STATE_MISSED;
            _targetVolume = 0;
            send(BeatMatchEvent(BeatMatchEvent::MISS, BeatMatchEvent::HIT_RESULT_MISS, beat.displayObj));
        }
    }
    if (allPassed && !_lastBeat) {
        _lastBeat = true;
        send(BeatMatchEvent(BeatMatchEvent::LAST_BEAT));
    }
    const double v = volume();
    // Covers a tenth of the gap per tick: from 1 towards 0 the volume reads 0.9, 0.81, 0.729.
    setVolume(v + (_targetVolume - v) * VOLUME_EASING);
    if (_musicMC->isPlaying() && _musicMC->currentFrame() == _musicMC->totalFrames()) {
        // Stopping first makes the isPlaying test fail on later ticks, so the end is sent once.
        _musicMC->stop();
        send(BeatMatchEvent(BeatMatchEvent::END_OF_MUSIC));
    }
}

} // namespace game
