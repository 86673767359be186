/*
 * Runs two timelines, body and head, from a queue of timed cues. `playNarritive` loads the queue,
 * `tick` takes the cues that are due by the audio's position, and `perform` turns each into
 * movement or an event. The body's talk loop is kept going by `onBodyComplete`, which restarts it
 * whenever the timeline reaches the loop's end. The head is optional, so each use of its timeline
 * is guarded.
 */
#include "game/dakota/Dakota.h"

#include "framework/display/Timeline.h"
#include "framework/media/BasicSound.h"
#include "game/dakota/DakotaEvent.h"
#include "game/screens/ScreenArt.h"
#include "platform/core/Log.h"
#include "platform/display/MovieClip.h"

namespace game {

using framework::Timeline;
using platform::Log;

namespace {

// Guarantees a non-null `view`, which the constructor and the look setup dereference without a
// check.
std::shared_ptr<platform::MovieClip> orEmpty(std::shared_ptr<platform::MovieClip> clip) {
    if (clip)
        return clip;
    Log::write("[Dakota] missing 'dakota'");
    return std::make_shared<platform::MovieClip>();
}

} // namespace

Dakota::Dakota(std::shared_ptr<platform::MovieClip> clip) : view(orEmpty(std::move(clip))) {
    _head = view->getChildAs<platform::MovieClip>(HEAD);
    if (!_head)
        Log::write("[Dakota] missing 'head'");
    _timeline = std::make_unique<Timeline>(view);
    if (_head)
        _headline = std::make_unique<Timeline>(_head);
    _timeline->addEventListener(platform::Event::COMPLETE, this, &Dakota::onBodyComplete);
}

Dakota::~Dakota() {
    _timeline->removeEventListenersOf(this);
}

void Dakota::setupLooks(const std::string& era) {
    const ScreenArt art("Dakota");
    if (_head)
        art.stopAt(*art.clip(_head.get(), HAT), era);
    art.stopAt(*art.clip(view.get(), HAIR), era);
}

void Dakota::walkOn() {
    _timeline->play(WALKOUT);
    if (_headline)
        _headline->play(HEAD_OPEN);
}

void Dakota::quickWalkOn() {
    // Jumps to the start label first, because `play` is given only the frame to run to.
    _timeline->gotoAndStop(QUICK_WALKOUT);
    _timeline->play(QUICK_WALKOUT_END);
    if (_headline)
        _headline->play(HEAD_OPEN);
}

void Dakota::playNarritive(std::shared_ptr<framework::BasicSound> audio,
                           const std::vector<NarrativeScriptMarker>& narrative) {
    // Replaces whatever was left of an earlier script. Cues are taken from the front without
    // sorting, so they must come in time order: a late cue placed first holds back the earlier
    // ones behind it.
    _narrative.assign(narrative.begin(), narrative.end());
    _audio = std::move(audio);
    narrating = true;
    // `close()` removes this listener, so a narrator that is used again needs it back for the talk
    // loop.
    _timeline->addEventListener(platform::Event::COMPLETE, this, &Dakota::onBodyComplete);
    _currentMarker.reset();
    if (!_narrative.empty()) {
        _currentMarker = _narrative.front();
        _narrative.pop_front();
    }
}

void Dakota::tick() {
    // The position reads 0 while the sound has no channel (not yet played, ended, dropped, or never
    // loaded), so a silent narration never reaches its cues.
    const double t = _audio ? _audio->position() / 1000.0 : 0.0;
    // A cue is due as soon as the times are equal: at 1500 ms `t` is 1.5, and a cue at 1.5 is
    // performed. A cue at time 0 is due on the first tick, whatever the sound does.
    if (!_currentMarker || t < _currentMarker->time)
        return;
    // One cue per frame: cues that all came due during a stall follow on the next frames, in order.
    const NarrativeScriptMarker marker = *_currentMarker;
    // The queue moves on before the cue is performed, so a listener that starts another script
    // from the event does not have its first cue overwritten here. `marker` is a copy because this
    // reset destroys the original.
    _currentMarker.reset();
    if (!_narrative.empty()) {
        _currentMarker = _narrative.front();
        _narrative.pop_front();
    }
    // Last: a listener may close the narrator, or the screen that owns it.
    perform(marker);
}

void Dakota::perform(const NarrativeScriptMarker& marker) {
    if (marker.type == NarrativeScriptMarker::TYPE_SPEAK) {
        speak();
    } else if (marker.type == NarrativeScriptMarker::TYPE_SILENCE ||
               marker.type == NarrativeScriptMarker::TYPE_IDLE) {
        // Both cue types do the same: the head returns to its first frame and the body halts where
        // it stands, even in the middle of the walk-on.
        setTalking(false);
        _timeline->stop();
    } else if (marker.type == NarrativeScriptMarker::TYPE_COMPLETE) {
        dispatchEvent(DakotaEvent(DakotaEvent::NARRATION_COMPLETE));
    } else if (marker.type == NarrativeScriptMarker::TYPE_EVENT) {
        dispatchEvent(DakotaEvent(DakotaEvent::NARRATION_EVENT, platform::Value(marker.data)));
    } else {
        Log::write("[Dakota] unknown cue '" + marker.type + "'");
    }
}

// Chooses by the body's place relative to "walkout". If that label were frame 30, a body on frame
// 12 would walk on to 30 first, one on 30 would jump to "talk", and one on 45 would run on from
// there to "talk_end", which resumes a loop halted by a silence.
void Dakota::speak() {
    setTalking(true);
    const int walkout = _timeline->getLabelFrameNumber(WALKOUT);
    if (_timeline->currentFrame() < walkout) {
        // Still walking on: the talk loop starts on arrival.
        _timeline->play(WALKOUT);
        // `_talking` is already true here, and `onBodyComplete` reads it on arrival to start the
        // loop.
        return;
    }
    if (_timeline->currentFrame() == walkout)
        _timeline->gotoAndStop(TALK);
    _timeline->play(TALK_END);
}

void Dakota::setTalking(bool talking) {
    // Consecutive speak cues leave the head's animation running instead of jumping it back to
    // "talk".
    if (talking == _talking)
        return;
    _talking = talking;
    if (!_headline)
        return;
    if (talking) {
        _headline->gotoAndStop(TALK);
        _headline->play(TALK_END);
    } else {
        _headline->gotoAndStop(1);
    }
}

void Dakota::startTalkLoop() {
    _timeline->gotoAndStop(TALK);
    _timeline->play(TALK_END);
}

// The event does not say which run ended, so the frame the body stopped on decides. At "walkout"
// the loop starts only if a speak cue has come; otherwise the body waits there. At "talk_end" it
// goes round again.
void Dakota::onBodyComplete(platform::Event&) {
    const int frame = _timeline->currentFrame();
    if (frame == _timeline->getLabelFrameNumber(WALKOUT)) {
        if (_talking)
            startTalkLoop();
    } else if (frame == _timeline->getLabelFrameNumber(TALK_END)) {
        startTalkLoop();
    }
}

// Cues not yet performed stay queued until the next `playNarritive` replaces them. With the sound
// dropped, `tick` would read time 0, and `narrating` tells the owner to stop ticking.
void Dakota::close() {
    narrating = false;
    _audio.reset();
    // The talk loop ends with the narration's screen.
    _timeline->removeEventListener(platform::Event::COMPLETE, this, &Dakota::onBodyComplete);
}

} // namespace game
