/*
 * Pairs one of the type strings with an optional payload, which listeners read from `data`. The
 * challenge manager attaches a payload only to STATE_CHANGE; for its other events listeners read
 * the manager's own fields.
 */
#pragma once

#include "platform/events/Event.h"

namespace game {

// The events of a run, all sent on the challenge manager's channel.
class ChallengeEvent : public platform::EventOf<ChallengeEvent> {
public:
    // The record behind it can be null, when free play finds no challenge to offer.
    static constexpr const char* NEW_CHALLENGE_DATA = "newChallenge";
    static constexpr const char* BUILT = "challengeBuilt";
    static constexpr const char* OPENED = "challengeOpened";
    static constexpr const char* COMPLETE = "challengeComplete";
    static constexpr const char* CLOSED = "challengeClosed";
    static constexpr const char* TIMER_CHANGE = "challengeTimerChange";
    static constexpr const char* TIMER_COMPLETE = "challengeTimerComplete";
    static constexpr const char* STATE_CHANGE = "challengeStateChange";

    explicit ChallengeEvent(std::string type, platform::Value payload = {}) : EventOf(std::move(type)) {
        data = std::move(payload);
    }
};

} // namespace game
