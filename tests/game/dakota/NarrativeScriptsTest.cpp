// The narration scripts: the welcome film's cues, and the shape every era introduction keeps.

#include "game/dakota/NarrativeScripts.h"
#include "game/dakota/NarrativeScriptEvent.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

using game::NarrativeScriptMarker;
using game::NarrativeScripts;
using M = NarrativeScriptMarker;

TEST(NarrativeScriptsTest, TheWelcomeFilmWalksOnSpeaksTwiceFadesAndPans) {
    // Each marker is a type, a time in seconds and the event name, which speak and silence cues
    // leave blank. The comparison covers the order too: the fadeout at 7.4 comes after the last
    // silence at 7.35 and before the pan at 7.6.
    const NarrativeScripts::Script expected{
        {M::TYPE_EVENT, 1, "walkOn"},   {M::TYPE_SPEAK, 4, ""},      {M::TYPE_SILENCE, 5.3, ""},
        {M::TYPE_SPEAK, 5.7, ""},       {M::TYPE_SILENCE, 7.35, ""}, {M::TYPE_EVENT, 7.4, "fadeout"},
        {M::TYPE_EVENT, 7.6, "eraPan"},
    };
    EXPECT_EQ(NarrativeScripts::WELCOME(), expected);
}

// The times that differ between eras, in seconds; the rest of the shape is checked alike for all
// of them.
struct EraScript {
    const char* era;
    double buildout;
    double complete;
};

class EraScriptTest : public testing::TestWithParam<EraScript> {};

TEST_P(EraScriptTest, SpeaksWithinTheFirstSecondBuildsOutOnceAndEndsWithComplete) {
    const auto* script = NarrativeScripts::forEra(GetParam().era);
    // forEra() returns null for an id without a script, so the test has to stop here before
    // dereferencing it.
    ASSERT_TRUE(script);
    ASSERT_FALSE(script->empty());
    // The narrator performs cues in list order and waits for the time of the next one, so a cue
    // placed too early in the list would hold back those behind it. Equal times pass.
    EXPECT_TRUE(std::is_sorted(script->begin(), script->end(),
                               [](const M& a, const M& b) { return a.time < b.time; }));
    const auto firstSpeak =
        std::find_if(script->begin(), script->end(), [](const M& m) { return m.type == M::TYPE_SPEAK; });
    ASSERT_NE(firstSpeak, script->end());
    EXPECT_LT(firstSpeak->time, 1);
    int buildouts = 0;
    for (const auto& m : *script) {
        if (m.type == M::TYPE_EVENT) {
            EXPECT_EQ(m.data, game::NarrativeScriptEvent::ERA_BUILDOUT); // no walk-on, fade or pan
            EXPECT_EQ(m.time, GetParam().buildout);
            ++buildouts;
        }
    }
    EXPECT_EQ(buildouts, 1);
    // Together with the count below, this rules out a second complete cue earlier in the script,
    // which would announce the end too soon.
    EXPECT_EQ(script->back(), (M{M::TYPE_COMPLETE, GetParam().complete, ""}));
    EXPECT_EQ(
        std::count_if(script->begin(), script->end(), [](const M& m) { return m.type == M::TYPE_COMPLETE; }),
        1);
}

// The era id becomes the test's name suffix; GoogleTest accepts letters, digits and underscores
// there, so a new id must keep to those.
INSTANTIATE_TEST_SUITE_P(Eras, EraScriptTest,
                         testing::Values(EraScript{"earlyamerica", 1.7, 10.9}, EraScript{"colonies", 1, 12},
                                         EraScript{"revolution", 1, 16.3}, EraScript{"frontier", 2.5, 12.7},
                                         EraScript{"goldrush", 1, 10.8}),
                         [](const auto& info) { return std::string(info.param.era); });

// The welcome script is reached through WELCOME() and not by id, so callers of forEra() must
// handle null even for "welcome".
TEST(NarrativeScriptsTest, TheFreeForAllEraAndUnknownIdsHaveNoScript) {
    EXPECT_EQ(NarrativeScripts::forEra("f4a"), nullptr);
    EXPECT_EQ(NarrativeScripts::forEra("welcome"), nullptr);
    EXPECT_EQ(NarrativeScripts::forEra(""), nullptr);
}

} // namespace
