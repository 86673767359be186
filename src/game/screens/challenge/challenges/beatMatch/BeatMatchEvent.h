#pragma once

#include "platform/display/DisplayObject.h"
#include "platform/events/Event.h"

#include <memory>
#include <string>

namespace game {

// A judgement of the beat matcher: a hit or a miss with the marker concerned (none for a press on a
// marker already judged), the last beat, or the music's end.
class BeatMatchEvent : public platform::EventOf<BeatMatchEvent> {
public:
    static constexpr const char* HIT = "beatMatchEvent_hit";
    static constexpr const char* MISS = "beatMatchEvent_miss";
    static constexpr const char* LAST_BEAT = "beatMatchEvent_lastBeat";
    static constexpr const char* END_OF_MUSIC = "beatMatchEvent_endOfMusic";
    static constexpr int HIT_RESULT_MISS = 0;
    static constexpr int HIT_RESULT_GOOD = 1;
    static constexpr int HIT_RESULT_PERFECT = 2;

    BeatMatchEvent(std::string type, int result = HIT_RESULT_MISS,
                   std::shared_ptr<platform::DisplayObject> displayObject = nullptr)
        : EventOf(std::move(type)), _result(result), _displayObject(std::move(displayObject)) {}

    int result() const { return _result; }
    const std::shared_ptr<platform::DisplayObject>& displayObject() const { return _displayObject; }

private:
    int _result;
    std::shared_ptr<platform::DisplayObject> _displayObject;
};

} // namespace game
