// What the map screen and the narrator read from their placeholder art, and placeholder narrations
// long enough for every cue of their scripts.

#include "game/dakota/NarrativeScripts.h"
#include "platform/art/ArtContract.h"
#include "platform/media/Sound.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

fs::path generated(const std::string& relative) {
    return fs::path(QUORVALE_GENERATED_DIR) / "app" / relative;
}

const std::vector<std::string> LOOKS{"welcome",    "earlyamerica", "colonies",
                                     "revolution", "frontier",     "goldrush"};

platform::ArtContract mapContract() {
    platform::ArtContract c;
    std::vector<std::string> eraLabels;
    for (const char* era : {"earlyamerica", "colonies", "revolution", "frontier", "goldrush"}) {
        eraLabels.push_back(era);
        eraLabels.push_back(std::string(era) + "_complete");
    }
    // In era order, each era's label before its "_complete", so every build-out plays forwards.
    c.labels("map", eraLabels, true)
        .minFrames("map/date", 2)
        .text("map/date/dateLabel/dateText")
        .clip("timeline")
        .clip("timeline/marker")
        .text("timeline/marker/yearText")
        .minFrames("bg", 2);
    return c;
}

platform::ArtContract narratorContract() {
    platform::ArtContract c;
    // A speak after the quick walk-on plays forwards into the talk loop.
    c.labels("dakota", {"walkout", "quickwalkout", "quickwalkout_end", "talk", "talk_end"}, true)
        .labels("dakota/head", {"open", "talk", "talk_end"}, true)
        .labels("dakota/head/hat", LOOKS)
        .labels("dakota/hair", LOOKS);
    return c;
}

TEST(MapArtTest, TheMapPackageHoldsWhatTheScreenLooksUpInBothDefinitions) {
    EXPECT_THAT(mapContract().checkFile(generated("assets/sd/screens/Map.art")), testing::IsEmpty());
    EXPECT_THAT(mapContract().checkFile(generated("assets/hd/screens/Map.art")), testing::IsEmpty());
}

TEST(MapArtTest, TheNarratorIsOnePackageForEveryDefinition) {
    EXPECT_THAT(narratorContract().checkFile(generated("assets/dakota/Dakota.art")), testing::IsEmpty());
    EXPECT_FALSE(fs::exists(generated("assets/sd/Dakota.art")));
    EXPECT_TRUE(fs::exists(generated("assets/audio/ui/Panel_Open.mp3")));
}

TEST(MapArtTest, EachNarrationOutlastsTheLastCueOfItsScript) {
    struct Row {
        const char* file;
        const game::NarrativeScripts::Script& script;
    };
    using S = game::NarrativeScripts;
    const Row rows[] = {{"map_introduction", S::WELCOME()}, {"map_earlyamerica", S::EARLY_AMERICA()},
                        {"map_colonies", S::COLONIES()},    {"map_revolution", S::REVOLUTION()},
                        {"map_frontier", S::FRONTIER()},    {"map_goldrush", S::GOLD_RUSH()}};
    for (const auto& row : rows) {
        auto sound =
            platform::Sound::fromFile(generated(std::string("assets/audio/narration/") + row.file + ".mp3"));
        ASSERT_TRUE(sound && sound->loaded()) << row.file;
        // A cue is reached only while the narration still plays: leave it a few frames.
        EXPECT_GT(sound->length(), row.script.back().time * 1000 + 100) << row.file;
    }
}

} // namespace
