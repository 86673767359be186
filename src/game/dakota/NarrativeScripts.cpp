/*
 * Holds the narration cue lists as constant data and picks the one for an era. Small builders turn
 * a time, and for events a name, into a marker; each list is built on the first call of its method
 * and shared by later callers. In every list speak and silence cues take turns, beginning with
 * speak, and event cues do not break that turn.
 */
#include "game/dakota/NarrativeScripts.h"

#include "game/dakota/NarrativeScriptEvent.h"
#include "game/screens/era/EraID.h"

namespace game {

namespace {

using M = NarrativeScriptMarker;

// The braces fill the marker's fields by position, so the four builders depend on the order type,
// time, data.
M speak(double t) {
    return {M::TYPE_SPEAK, t, ""};
}
M silence(double t) {
    return {M::TYPE_SILENCE, t, ""};
}
M event(double t, const char* name) {
    return {M::TYPE_EVENT, t, name};
}
M complete(double t) {
    return {M::TYPE_COMPLETE, t, ""};
}

} // namespace

// Has no complete cue and is not reachable through forEra(): speech ends at 7.35, and the pan at
// 7.6 is the last cue.
const NarrativeScripts::Script& NarrativeScripts::WELCOME() {
    static const Script script{
        event(1, NarrativeScriptEvent::WALK_ON),
        speak(4),
        silence(5.3),
        speak(5.7),
        silence(7.35),
        event(7.4, NarrativeScriptEvent::FADEOUT),
        event(7.6, NarrativeScriptEvent::ERA_PAN),
    };
    return script;
}

const NarrativeScripts::Script& NarrativeScripts::EARLY_AMERICA() {
    static const Script script{
        speak(0.6),    event(1.7, NarrativeScriptEvent::ERA_BUILDOUT),
        silence(2.4),  speak(2.8),
        silence(9.3),  speak(9.5),
        silence(10.7), complete(10.9),
    };
    return script;
}

const NarrativeScripts::Script& NarrativeScripts::COLONIES() {
    static const Script script{
        speak(0.5),    event(1, NarrativeScriptEvent::ERA_BUILDOUT),
        silence(3.3),  speak(3.5),
        silence(6),    speak(6.5),
        silence(9.7),  speak(10),
        silence(11.5), complete(12),
    };
    return script;
}

const NarrativeScripts::Script& NarrativeScripts::REVOLUTION() {
    static const Script script{
        speak(0.3),    event(1, NarrativeScriptEvent::ERA_BUILDOUT),
        silence(6),    speak(6.4),
        silence(8.8),  speak(9.1),
        silence(15.6), complete(16.3),
    };
    return script;
}

// The build-out falls in the second spoken stretch here (2.3 to 3.3), not in the first as in the
// other eras.
const NarrativeScripts::Script& NarrativeScripts::FRONTIER() {
    static const Script script{
        speak(0.6),   silence(1.9),   speak(2.3),   event(2.5, NarrativeScriptEvent::ERA_BUILDOUT),
        silence(3.3), speak(3.6),     silence(6.6), speak(7),
        silence(12),  complete(12.7),
    };
    return script;
}

const NarrativeScripts::Script& NarrativeScripts::GOLD_RUSH() {
    static const Script script{
        speak(0.25),  event(1, NarrativeScriptEvent::ERA_BUILDOUT),
        silence(3.9), speak(4.3),
        silence(6),   speak(6.3),
        silence(7.1), speak(7.5),
        silence(9.9), complete(10.8),
    };
    return script;
}

// Compares the id's text. The pointer leads to a static list, so it must not be deleted, and
// callers have to check it for null.
const NarrativeScripts::Script* NarrativeScripts::forEra(std::string_view eraID) {
    if (eraID == EraID::EARLY_AMERICA)
        return &EARLY_AMERICA();
    if (eraID == EraID::COLONIES)
        return &COLONIES();
    if (eraID == EraID::REVOLUTION)
        return &REVOLUTION();
    if (eraID == EraID::FRONTIER)
        return &FRONTIER();
    if (eraID == EraID::GOLD_RUSH)
        return &GOLD_RUSH();
    return nullptr;
}

} // namespace game
