/*
 * Carries a numeric key code to "keyDown" and "keyUp" listeners, which compare it with the
 * constants below; the event bubbles unless its creator says otherwise.
 */
#pragma once

#include "platform/events/Event.h"

namespace platform {

// Key codes the game uses.
struct Keyboard {
    static constexpr unsigned BACK = 0x01000016; // the Android back key
    static constexpr unsigned ESCAPE = 27;
    static constexpr unsigned ENTER = 13;
    static constexpr unsigned SPACE = 32;
    static constexpr unsigned LEFT = 37;
    static constexpr unsigned UP = 38;
    static constexpr unsigned RIGHT = 39;
    static constexpr unsigned DOWN = 40;
};

class KeyboardEvent : public EventOf<KeyboardEvent> {
public:
    static constexpr const char* KEY_DOWN = "keyDown";
    static constexpr const char* KEY_UP = "keyUp";

    KeyboardEvent(std::string type, unsigned keyCode, bool bubbles = true)
        : EventOf(std::move(type), bubbles, true), keyCode(keyCode) {}

    // BACK needs more than 16 bits, so this type cannot be narrowed to a short.
    unsigned keyCode;
};

} // namespace platform
