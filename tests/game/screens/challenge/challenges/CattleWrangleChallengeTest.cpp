/*
 * Holds the roping game's art to two contracts: one written by hand below and the one the game
 * itself declares. The first test runs both over the generated sd and hd packages, so a name
 * dropped from the game's contract must still be present in the art. The second gives the game's
 * contract a nearly bare clip tree and looks at the gaps it reports. No game is started.
 */
#include "CattleWrangleTestSupport.h"

#include "platform/art/ArtContract.h"
#include "platform/art/ArtPackage.h"
#include "platform/display/MovieClip.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using game::CattleWrangleChallenge;

namespace {

// The contract as the game reads its art, written out once more.
platform::ArtContract cattleContract() {
    platform::ArtContract c;
    for (const char* name :
         {"scene/fence", "scene/ground", "scene/plants", "scene/sky", "lasso/loop/knot", "cattle/head",
          "cattle/tail/tip", "cattle/hind_leg_back", "cattle/front_leg_back", "cattle/front_leg_front",
          "cattle/hind_leg_front/thigh_front/factoid", "cattle/thigh_front/factoid", "throw_loop", "yeehaw",
          "icon_panel"})
        c.clip(name);
    c.child("lasso/rope").child("rope");
    c.labels("cattle", {"walk_start", "walk_end", "run_start", "run_end"}, true);
    c.minFrames("cattle/head", 2);
    for (const char* leg : {"cattle/hind_leg_back", "cattle/hind_leg_front"})
        c.minFrames(leg, 55);
    for (const char* leg : {"cattle/front_leg_back", "cattle/front_leg_front"})
        c.minFrames(leg, 15);
    for (int i = 0; i < 10; ++i)
        c.labels("icon_panel/icon_" + std::to_string(i), {"hit_start", "hit_end", "miss_start", "miss_end"},
                 true);
    return c;
}

TEST(CattleWrangleArt, ThePlaceholderPackageCarriesEveryNameAndLabelAtBothSizes) {
    for (const char* size : {"sd", "hd"}) {
        const auto file = generatedApp() / "assets" / size / "challenges/CattleWrangle.art";
        EXPECT_THAT(cattleContract().checkFile(file), testing::IsEmpty()) << file;
        EXPECT_THAT(CattleWrangleChallenge::artContract().checkFile(file), testing::IsEmpty()) << file;
    }
    // The lasso's sound loop is a separate package, asked only for a length of at least three
    // frames.
    platform::ArtContract loop;
    loop.minFrames("", 3);
    EXPECT_THAT(loop.checkFile(generatedApp() / "assets/audio/challenges/WrangleCattle_LassoLoop.art"),
                testing::IsEmpty());
}

TEST(CattleWrangleArt, ArtWithoutTheCowIsReportedByName) {
    // The three clips have names but no children, so the contract finds gaps inside the lasso as
    // well as the missing cow and scene.
    auto root = std::make_shared<platform::MovieClip>();
    for (const char* name : {"lasso", "throw_loop", "yeehaw"}) {
        auto clip = std::make_shared<platform::MovieClip>();
        clip->setName(name);
        root->addChild(clip);
    }
    std::vector<std::string> missing;
    for (const auto& gap : CattleWrangleChallenge::artContract().gaps(*root))
        missing.push_back(gap.shortForm());
    // A superset is enough, because the contract may report further gaps. The clip that was
    // supplied must not be among them.
    EXPECT_THAT(missing, testing::IsSupersetOf({"cattle/head", "scene/fence", "rope", "lasso/loop/knot"}));
    EXPECT_THAT(missing, testing::Not(testing::Contains("throw_loop")));
}

} // namespace
