#pragma once

#include "platform/core/Value.h"
#include "platform/events/Event.h"

#include <string>

namespace game {

// The app-wide request, sent on the application's event channel, to fade the whole display to or from
// black. It neither bubbles nor can be cancelled.
class QuorvaleEvent : public platform::EventOf<QuorvaleEvent> {
public:
    // Each constant is named by what the display does, while the type texts read the other way round.
    // Senders and listeners agree on the texts, so both stay exactly as they are.
    // The display fades in from full black to clear; no payload.
    static constexpr const char* FADE_FROM_BLACK = "fadeToBlack";
    // The display fades from clear to full black and stays black; payload {durration: frames}.
    static constexpr const char* FADE_TO_BLACK = "fadeFromBlack";
    // Any fade stops and the black layer goes at once; no payload.
    static constexpr const char* FADE_KILL = "fadeKill";

    // The payload key of the fade length, spelled as the senders spell it.
    static constexpr const char* DURRATION = "durration";
    // Frames of a fade to black whose payload gives no usable length.
    static constexpr int DEFAULT_FADE_FRAMES = 20;

    explicit QuorvaleEvent(std::string type, platform::Value payload = {}) : EventOf(std::move(type)) {
        data = std::move(payload);
    }

    // The fade length that the payload asks for, in whole frames: DEFAULT_FADE_FRAMES when the payload
    // or its `durration` is missing, not a number, or not at least one frame.
    int fadeFrames() const;
};

} // namespace game
