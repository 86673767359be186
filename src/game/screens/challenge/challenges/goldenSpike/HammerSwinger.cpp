/*
 * Steps a worker's clip one frame per tick and uses the frame labels as the script: the label
 * reached decides whether to jump, send an event or go back to idling. setState() starts a strike
 * at the swing, and tick() itself returns the state to idle once "idle_start" comes round. The
 * owner sets spikeDepth to choose which strike labels are looked for.
 */
#include "game/screens/challenge/challenges/goldenSpike/HammerSwinger.h"

#include "framework/display/Timeline.h"
#include "framework/util/Randomizer.h"
#include "game/screens/challenge/challenges/goldenSpike/GoldenSpikeEvent.h"
#include "platform/display/MovieClip.h"

namespace game {

HammerSwinger::HammerSwinger(std::shared_ptr<platform::MovieClip> clip) : view(std::move(clip)) {
    view->setMouseEnabled(false);
    view->setMouseChildren(false);
    _timeline = std::make_shared<framework::Timeline>(view);
    _timeline->gotoAndStop("idle_start");
    randomizeIdle();
}

HammerSwinger::~HammerSwinger() = default;

void HammerSwinger::randomizeIdle() {
    const int first = _timeline->getLabelFrameNumber("idle_start");
    const int last = _timeline->getLabelFrameNumber("idle_end");
    // The cast drops the fraction, so the + 1 is what lets the last idle frame come up.
    _timeline->gotoAndStop(int(framework::Randomizer::getRandom(first, last + 1)));
}

void HammerSwinger::tick() {
    auto label = [this] { return _timeline->currentFrameLabel(); };
    if (_state == SWINGING_HIT) {
        if (label() == "idle_end")
            _timeline->gotoAndStop("swing_start");
        if (label() == "swing_top")
            _timeline->gotoAndStop("hit_start");
        const std::string number = std::to_string(spikeDepth);
        if (label() == "hit_" + number + "_down") {
            _timeline->gotoAndStop("hit_" + number + "_up");
            // No frame is advanced on this tick, so the "up" frame just jumped to is not skipped.
            dispatchEvent(GoldenSpikeEvent(GoldenSpikeEvent::CHANGE));
        } else if (label() == "idle_start") {
            _state = IDLE;
        } else {
            _timeline->nextFrame();
        }
    } else if (_state == SWINGING_MISS) {
        if (label() == "idle_end")
            _timeline->gotoAndStop("swing_start");
        if (label() == "swing_top")
            _timeline->gotoAndStop("miss_start");
        // The label is read afresh for each test, so this jump to "idle_start" also ends the miss
        // below within the same tick.
        if (label() == "miss_finish")
            _timeline->gotoAndStop("idle_start");
        if (label() == "hit_ground")
            dispatchEvent(GoldenSpikeEvent(GoldenSpikeEvent::GROUND_HIT));
        if (label() == "idle_start")
            _state = IDLE;
        else
            _timeline->nextFrame();
    } else if (label() == "idle_end") {
        _timeline->gotoAndStop("idle_start");
    } else {
        _timeline->nextFrame();
    }
}

void HammerSwinger::setState(const std::string& state) {
    // Setting the current state again must not restart a swing under way.
    if (state == _state)
        return;
    _state = state;
    _timeline->gotoAndStop(state == IDLE ? "idle_start" : "swing_start");
}

} // namespace game
