/*
 * Builds contracts, chained lists of demands on a piece of art, and checks that the demands the
 * art fails come back as problems. A contract is held against a file on disk, a loaded package or
 * a live root clip, and the same list of demands serves all three. Paths start at the root until
 * inSymbol moves the following demands to an exported symbol. The tests write one of two package
 * texts to a temporary folder and compare the result as an ordered list, so the order in which
 * demands are added matters.
 */
#include "ArtTestSupport.h"

#include "platform/art/ArtContract.h"
#include "platform/art/ArtPackage.h"
#include "platform/display/MovieClip.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace platform;
using arttest::package;
using arttest::TempFolder;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

// Button has tap_end on frame 2 and tap on frame 5, so asking for both passes when order is
// ignored and fails when tap_end must follow tap. The child 'late' exists on the last of three
// frames, and 'pupil' is used at two levels to give a path with a repeated step. Expected messages
// below quote these frame numbers, so change them together.
const std::string FACE = package(R"(
    "Root": {"type": "clip", "frames": 3, "children": [
        {"name": "eye_left", "symbol": "Eye"},
        {"name": "caption", "symbol": "Caption"},
        {"name": "late", "symbol": "Box", "from": 3}]},
    "Eye": {"type": "clip", "frames": 4, "labels": {"open": 1, "shut": 3},
            "children": [{"name": "pupil", "symbol": "Pupil"}]},
    "Pupil": {"type": "clip", "children": [{"name": "pupil", "symbol": "Box"}]},
    "Caption": {"type": "text", "text": "hi"},
    "Button": {"type": "clip", "frames": 5, "labels": {"tap_end": 2, "tap": 5}},
    "Box": {"type": "shape", "draw": [{"fill": "#000000"}, {"rect": [0, 0, 4, 4]}]})",
                                 "Root", R"(, "exports": ["Button"])");

TEST(ArtContract, AHonouredContractReportsNothing) {
    TempFolder folder;
    ArtContract contract;
    // Passing true to labels also demands that the frames rise in the listed order: open is on 1
    // and shut on 3, so it holds. The empty path means the root here, but Button itself once
    // inSymbol has been called.
    contract.clip("eye_left")
        .child("eye_left/pupil/pupil")
        .text("caption")
        .labels("eye_left", {"open", "shut"}, true)
        .minFrames("eye_left", 4)
        .child("late") // shown only on frame 3: looked for on every frame
        .minFrames("", 3)
        .inSymbol("Button")
        .labels("", {"tap", "tap_end"});
    EXPECT_THAT(contract.checkFile(arttest::writeFile(folder / "face.art", FACE)), IsEmpty());
}

TEST(ArtContract, ReportsEveryMissingItem) {
    TempFolder folder;
    auto pkg = ArtPackage::load(arttest::writeFile(folder / "face.art", FACE));
    ASSERT_TRUE(pkg);
    ArtContract contract;
    // The label demand mixes a missing name with a present one, so just 'blink' is reported.
    // Slider is not exported, which gives one problem for the symbol and none for the 'knob'
    // inside it.
    contract.child("eye_right/pupil")
        .child("eye_left/iris")
        .clip("caption")
        .text("eye_left")
        .labels("eye_left", {"blink", "open"})
        .minFrames("eye_left", 10)
        .inSymbol("Button")
        .labels("", {"tap", "tap_end"}, true)
        .inSymbol("Slider")
        .child("knob");
    // ElementsAre compares position by position, so problems must come out in the order the
    // demands were added.
    EXPECT_THAT(contract.check(*pkg),
                ElementsAre("root 'eye_right/pupil' is missing", "root 'eye_left/iris' is missing",
                            "root 'caption' is not a clip", "root 'eye_left' is not a text field",
                            "root 'eye_left' lacks the label 'blink'",
                            "root 'eye_left' has 4 frames, needs at least 10",
                            "Button has the label 'tap_end' on frame 2, not after 'tap'",
                            "the package does not export 'Slider'"));
}

TEST(ArtContract, ChecksALiveInstanceAndPutsItsFramesBack) {
    TempFolder folder;
    auto pkg = ArtPackage::load(arttest::writeFile(folder / "face.art", FACE));
    auto root = pkg->createRoot();
    // Frame 2 does not show 'late', so the check has to visit frame 3 to find it and then return
    // the clip to 2.
    root->gotoAndStop(2);
    ArtContract contract;
    contract.child("late").child("eye_left/pupil/pupil").child("nothing");
    EXPECT_THAT(contract.check(*root), ElementsAre("root 'nothing' is missing"));
    EXPECT_EQ(root->currentFrame(), 2);
}

// A pool of three markers, the second of which lacks a state label and the third its state.
const std::string POOL = package(R"(
    "Root": {"type": "clip", "children": [{"name": "lane", "symbol": "Lane"}]},
    "Lane": {"type": "clip", "children": [
        {"name": "m1", "symbol": "Marker"}, {"name": "m2", "symbol": "Odd"}, {"name": "m3", "symbol": "Bare"}]},
    "Marker": {"type": "clip", "children": [{"name": "state", "symbol": "State"}]},
    "Odd": {"type": "clip", "children": [{"name": "state", "symbol": "Half"}]},
    "Bare": {"type": "clip"},
    "State": {"type": "clip", "frames": 2, "labels": {"hit": 1, "miss": 2}},
    "Half": {"type": "clip", "frames": 2, "labels": {"hit": 1}})",
                                 "Root");

TEST(ArtContract, PoolsNeedEnoughMembersAndEachMemberItsParts) {
    TempFolder folder;
    // The package handle is gone after this statement, so the contract works on the root clip
    // alone.
    auto root = ArtPackage::load(arttest::writeFile(folder / "pool.art", POOL))->createRoot();
    ArtContract contract;
    // Lane has three children, so the demand for 3 holds and the one for 4 fails. m1 has both
    // labels, m2 lacks 'miss', and m3 has no 'state' at all, which is reported once instead of
    // once for each label.
    contract.minChildren("lane", 3).minChildren("lane", 4).eachChild("lane", "state", {"hit", "miss"});
    EXPECT_THAT(contract.check(*root), ElementsAre("root 'lane' has 3 children, needs at least 4",
                                                   "root 'lane/m2/state' lacks the label 'miss'",
                                                   "root 'lane/m3/state' is missing"));
    std::vector<std::string> gaps;
    for (const auto& gap : contract.gaps(*root))
        gaps.push_back(gap.shortForm());
    // The count in the short form is the one demanded, 4, not the 3 that were found.
    EXPECT_THAT(gaps, ElementsAre("lane:4 children", "lane/m2/state:miss", "lane/m3/state"))
        << "the short forms a game's log lines name";
}

TEST(ArtContract, AFileThatDoesNotLoadIsOneProblem) {
    TempFolder folder;
    // The lone brace is incomplete JSON. The demand for 'x' adds no problem of its own, because
    // there is no art to search.
    auto problems = ArtContract().child("x").checkFile(arttest::writeFile(folder / "bad.art", "{"));
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_THAT(problems[0], testing::HasSubstr("cannot be loaded"));
}

} // namespace
