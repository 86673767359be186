#include "framework/media/SoundArtSupport.h"

#include "framework/media/TimelineSounds.h"
#include "platform/art/SymbolLibrary.h"
#include "platform/display/Sprite.h"

using namespace framework;
using namespace asset_test;
using media_test::FRAME_MS;
using platform::MovieClip;
using platform::SoundMixer;

namespace {

using TimelineSoundsTest = SoundArtTest;

// The package decodes its frame sounds as it loads; the sound starts when the clip enters its frame,
// by a jump or by playing, although the clip is on no display list, and follows the clip's level.
TEST_F(TimelineSoundsTest, FrameSoundOfALoadedPackagePlaysThroughTheMixer) {
    auto clip = loadAmbience();
    ASSERT_TRUE(clip);
    EXPECT_EQ(platform::FrameSounds::cachedSounds(), 2u); // the loop and the chirp, decoded once
    EXPECT_EQ(SoundMixer::playingCount(), 0u);            // frame 1 is silent
    ASSERT_FALSE(clip->stage());

    clip->gotoAndStop(2);
    auto channel = onlyChannel();
    ASSERT_TRUE(channel);
    EXPECT_EQ(TimelineSounds::playingCount(), 1u);
    driver.step(30);
    EXPECT_NEAR(channel->position(), 30 * FRAME_MS, 1);

    auto holder = std::make_shared<platform::Sprite>();
    holder->addChild(clip);
    holder->setSoundTransform({0.5, 0});
    clip->setSoundTransform({0.5, -1});
    driver.step();
    EXPECT_DOUBLE_EQ(channel->soundTransform().volume, 0.25);
    EXPECT_EQ(channel->soundTransform().pan, -1);

    // The loop goes on past its length until the clip leaves the frame.
    driver.step(static_cast<int>(LOOP_MS / FRAME_MS) + 10);
    EXPECT_TRUE(channel->playing());
    clip->gotoAndStop(3);
    EXPECT_FALSE(channel->playing());
    EXPECT_EQ(SoundMixer::playingCount(), 0u);

    clip->gotoAndPlay(1);
    driver.step();
    ASSERT_EQ(clip->currentFrame(), 2);
    auto again = onlyChannel();
    ASSERT_TRUE(again);
    EXPECT_NE(again, channel);
    EXPECT_EQ(platform::FrameSounds::cachedSounds(), 2u);
}

// Disposing the package stops what its clips play and keeps every one of them quiet afterwards,
// also a clip that code has moved out of the package's root.
TEST_F(TimelineSoundsTest, DisposingThePackageSilencesItsClipsForGood) {
    auto clip = loadAmbience();
    ASSERT_TRUE(clip);
    auto bird = clip->getChildAs<MovieClip>("bird");
    ASSERT_TRUE(bird);
    clip->gotoAndStop(2);
    bird->gotoAndStop(2);
    EXPECT_EQ(SoundMixer::playingCount(), 2u);
    auto moved = std::make_shared<platform::Sprite>();
    moved->addChild(bird);

    package.dispose();
    EXPECT_EQ(SoundMixer::playingCount(), 0u);
    EXPECT_EQ(TimelineSounds::playingCount(), 0u);
    clip->gotoAndStop(1);
    clip->gotoAndStop(2);
    bird->gotoAndStop(1);
    bird->gotoAndStop(2);
    clip->play();
    driver.step(5);
    EXPECT_EQ(SoundMixer::playingCount(), 0u);
}

// Another package loaded afterwards sounds as usual, also when someone replaced the frame-sound
// player in between.
TEST_F(TimelineSoundsTest, EveryLoadedPackageSoundsWhateverPlayerWasSetBefore) {
    auto first = loadAmbience();
    ASSERT_TRUE(first);
    package.dispose();
    platform::MovieClip::setFrameSoundPlayer(nullptr);

    AssetPackage second;
    bool complete = false;
    second.addEventListener(platform::Event::COMPLETE, [&](platform::Event&) { complete = true; });
    second.addSWF("ambience", "assets/audio", "Ambience_Test");
    second.load();
    ASSERT_TRUE(stepUntil([&] { return complete; }));
    auto clip = std::dynamic_pointer_cast<MovieClip>(second.getSWF("ambience"));
    ASSERT_TRUE(clip);
    clip->gotoAndStop(2);
    EXPECT_TRUE(onlyChannel());

    // An exported symbol made by name plays its own frame sound, and goes quiet with its package.
    auto chirp = platform::SymbolLibrary::createClip("Chirp");
    ASSERT_TRUE(chirp);
    EXPECT_EQ(SoundMixer::playingCount(), 2u);
    second.dispose();
    EXPECT_EQ(SoundMixer::playingCount(), 0u);
}

} // namespace
