/*
 * Follows clips made from one small package through their life: moving between frames, playing in
 * a loop with frame sounds, outliving the package and being created by exported name. The fixture
 * loads the package afresh for each test, and createRoot then gives separate instances. Object
 * identity is the main thing compared, since code that holds a child or adds to it depends on the
 * same object coming back. The frame sound player and the symbol library are shared by the whole
 * program, so the tests that touch them put them back.
 */
#include "ArtTestSupport.h"

#include "platform/art/ArtPackage.h"
#include "platform/art/SymbolLibrary.h"
#include "platform/display/MovieClip.h"
#include "platform/testing/HeadlessDriver.h"

#include <gtest/gtest.h>

using namespace platform;
using arttest::package;
using arttest::TempFolder;

namespace {

// "body" on every frame (one object), "hat" on frames 2-3, then a second "hat" track on frame 5 (a new
// object); a nested clip "eye" with its own frames and a frame sound on frame 2 of the root.
const std::string WALKER = package(R"(
    "Root": {"type": "clip", "frames": 5, "labels": {"start": 1, "walk": 2},
        "sounds": [{"frame": 2, "file": "step.mp3", "loops": 3}],
        "children": [
            {"name": "body", "symbol": "Body", "keys": [{"frame": 1, "x": 0, "tween": "linear"}, {"frame": 5, "x": 40}]},
            {"name": "hat", "symbol": "Box", "from": 2, "to": 3},
            {"name": "hat", "symbol": "Box", "from": 5, "to": 5}]},
    "Body": {"type": "clip", "frames": 2, "children": [{"name": "eye", "symbol": "Eye", "x": 3}]},
    "Eye": {"type": "clip", "frames": 4, "children": [{"name": "pupil", "symbol": "Box"}]},
    "Box": {"type": "shape", "draw": [{"fill": "#000000"}, {"rect": [0, 0, 4, 4]}]})",
                                   "Root", R"(, "exports": ["Body", "Eye"])");

// The folder is declared before the package, so it is destroyed after it. A fatal failure in SetUp
// makes the test framework skip the test body, which can therefore use pkg without checking it
// again.
class ArtInstance : public testing::Test {
protected:
    void SetUp() override {
        // The fixture names step.mp3 but never writes it, so a package must load even when its
        // sound file is absent.
        pkg = ArtPackage::load(arttest::writeFile(folder / "walker.art", WALKER));
        ASSERT_TRUE(pkg);
    }
    TempFolder folder;
    std::shared_ptr<ArtPackage> pkg;
};

TEST_F(ArtInstance, ChildrenKeepIdentityAcrossFramesAndCodeAddedContentSurvives) {
    auto clip = pkg->createRoot();
    ASSERT_TRUE(clip);
    EXPECT_FALSE(clip->isPlaying()); // art starts stopped
    EXPECT_EQ(clip->totalFrames(), 5);
    auto body = clip->getChildAs<MovieClip>("body");
    ASSERT_TRUE(body);
    auto eye = std::dynamic_pointer_cast<MovieClip>(clip->findByPath("body/eye"));
    ASSERT_TRUE(eye);
    // Each of the three changes below is state that the art does not know about: a nested frame,
    // an extra child and a stored value. They would be lost if body were rebuilt on a frame
    // change.
    eye->gotoAndStop(3); // code moves the nested clip
    body->addChild(std::make_shared<Sprite>());
    body->values().set("hits", 2);

    clip->gotoAndStop(2);
    auto hat = clip->getChildByName("hat");
    ASSERT_TRUE(hat);
    EXPECT_EQ(clip->getChildByName("body"), body);
    // The tween runs from x 0 on frame 1 to x 40 on frame 5, so frame 2 is a quarter of the way:
    // 40 * 1/4 = 10.
    EXPECT_DOUBLE_EQ(body->x(), 10);
    clip->gotoAndStop(3);
    EXPECT_EQ(clip->getChildByName("hat"), hat);
    clip->gotoAndStop(4);
    EXPECT_EQ(clip->getChildByName("hat"), nullptr);
    clip->gotoAndStop(5);
    ASSERT_TRUE(clip->getChildByName("hat"));
    // The local pointer keeps the old hat alive, so a new object cannot reuse its address and make
    // this comparison misleading.
    EXPECT_NE(clip->getChildByName("hat"), hat); // a new hat after the gap
    clip->gotoAndStop(1);

    EXPECT_EQ(clip->getChildByName("body"), body);
    EXPECT_EQ(clip->findByPath("body/eye"), eye);
    EXPECT_EQ(eye->currentFrame(), 3);
    // The two children are the eye from the art and the sprite added by code.
    EXPECT_EQ(body->numChildren(), 2u);
    EXPECT_EQ(body->values().get("hits").asInt(), 2);
}

TEST_F(ArtInstance, PlayingAdvancesAndLoopsAndFrameSoundsCarryTheirResolvedPath) {
    std::vector<std::string> heard;
    // The callback writes to a local vector by reference, so it has to be removed before the test
    // returns. The stopper is left empty because nothing is really played.
    MovieClip::setFrameSoundPlayer([&](MovieClip&, const FrameSound& s) {
        heard.push_back(s.path + " x" + std::to_string(s.loops));
        return MovieClip::FrameSoundStopper{};
    });
    {
        HeadlessDriver driver;
        auto clip = pkg->createRoot();
        auto body = clip->getChildByName("body");
        clip->play();
        // Six steps visit frames 2, 3, 4, 5, 1 and 2. Frame 2 is entered twice, which is why the
        // sound is expected twice.
        driver.step(6);
        EXPECT_EQ(clip->currentFrame(), 2); // 1 → 5 and round again
        EXPECT_EQ(clip->getChildByName("body"), body);
    }
    MovieClip::setFrameSoundPlayer(nullptr);
    std::string expected = (folder / "step.mp3").string() + " x3";
    EXPECT_EQ(heard, (std::vector<std::string>{expected, expected}));
}

TEST_F(ArtInstance, InstancesAreIndependentAndOutliveTheirPackage) {
    auto a = pkg->createRoot();
    auto b = pkg->createRoot();
    EXPECT_NE(a->getChildByName("body"), b->getChildByName("body"));
    a->gotoAndStop(3);
    EXPECT_EQ(b->currentFrame(), 1);
    pkg.reset();
    // Frame 4 has no hat, so the hat of frame 3 cannot serve on frame 5 and a new one must be made
    // after the package handle is gone.
    a->gotoAndStop(5); // builds a new child from the definitions the timeline holds
    EXPECT_TRUE(a->getChildByName("hat"));
}

TEST_F(ArtInstance, TheLibraryCreatesExportsByNameFirstDefinitionWinning) {
    // The library outlives each test, and a failed assertion would skip the clear at the end, so
    // start from empty here.
    SymbolLibrary::clear();
    EXPECT_EQ(SymbolLibrary::create("Body"), nullptr);
    // The result counts the names that became available: Body and Eye.
    EXPECT_EQ(SymbolLibrary::add(pkg), 2u);
    auto body = SymbolLibrary::createClip("Body");
    ASSERT_TRUE(body);
    EXPECT_EQ(body->totalFrames(), 2);
    EXPECT_TRUE(body->getChildByName("eye"));
    EXPECT_EQ(SymbolLibrary::create("Box"), nullptr); // not exported

    // A second package exporting "Body" does not replace the first, but takes over when it goes.
    auto other = ArtPackage::load(arttest::writeFile(
        folder / "other.art", package(R"("Root": {"type": "clip"}, "Body": {"type": "clip", "frames": 7})",
                                      "Root", R"(, "exports": ["Body"])")));
    ASSERT_TRUE(other);
    // No new name is gained because Body is already taken, yet the package is remembered and can
    // step in later.
    EXPECT_EQ(SymbolLibrary::add(other), 0u);
    EXPECT_EQ(SymbolLibrary::createClip("Body")->totalFrames(), 2);
    EXPECT_EQ(SymbolLibrary::names(), (std::vector<std::string>{"Body", "Eye"}));
    // Removal is by package, not by name: Body passes to the second package with its 7 frames,
    // while Eye has no other source and disappears.
    SymbolLibrary::remove(*pkg);
    EXPECT_EQ(SymbolLibrary::createClip("Body")->totalFrames(), 7);
    EXPECT_FALSE(SymbolLibrary::has("Eye"));

    // A package that is destroyed drops out by itself; the library never keeps it alive.
    std::weak_ptr<ArtPackage> watch = other;
    other.reset();
    // An expired weak pointer proves that the library held no owning reference.
    EXPECT_TRUE(watch.expired());
    EXPECT_FALSE(SymbolLibrary::has("Body"));
    EXPECT_TRUE(SymbolLibrary::names().empty());
    SymbolLibrary::clear();
}

} // namespace
