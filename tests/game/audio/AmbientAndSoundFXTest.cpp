/*
 * Checks the fading of looped ambient sound and the ownership rules of sound effects and
 * narration. An AmbientSound starts silent; setVolume() sets a target, and each tick() moves the
 * level of the wrapped sound towards it until COMPLETE is sent. SoundFX hands out the same shared
 * effect it was given and holds one current narration, which a new load replaces.
 */
#include "framework/media/AudioSWF.h"
#include "framework/media/BasicSound.h"
#include "game/audio/AmbientSound.h"
#include "game/audio/SoundFX.h"
#include "platform/core/Log.h"
#include "platform/display/MovieClip.h"
#include "platform/testing/HeadlessDriver.h"

#include <gtest/gtest.h>

using game::AmbientSound;

namespace {
// Three empty frames are enough for a clip to wrap: the fade tests read the volume and need no
// audio.
std::shared_ptr<framework::AudioSWF> loop() {
    auto tl = std::make_shared<platform::TimelineData>();
    tl->frames.resize(3);
    return std::make_shared<framework::AudioSWF>(std::make_shared<platform::MovieClip>(tl));
}
} // namespace

TEST(AmbientSound, FadesInStraightStepsOverFortyFrames) {
    AmbientSound ambience("ambience", loop());
    int completes = 0;
    ambience.addEventListener(platform::Event::COMPLETE, [&](platform::Event&) { ++completes; });
    EXPECT_DOUBLE_EQ(ambience.sound()->volume(), 0);
    ambience.setVolume(1);
    ambience.tick();
    // The first tick already shows frame 2 of the fade, 2 / 40 = 0.05, which is why the 39th tick
    // reaches full volume.
    EXPECT_NEAR(ambience.sound()->volume(), 0.05, 1e-12);
    for (int i = 2; i <= 39; ++i)
        ambience.tick();
    EXPECT_DOUBLE_EQ(ambience.sound()->volume(), 1);
    EXPECT_EQ(completes, 1);
    ambience.tick(); // a 40th tick changes nothing
    EXPECT_DOUBLE_EQ(ambience.sound()->volume(), 1);
    EXPECT_EQ(completes, 1);
}

TEST(AmbientSound, RetargetMidFadeAndIgnoredZeroAtSilence) {
    AmbientSound ambience("theme", loop());
    ambience.setVolume(1);
    ambience.setVolume(0); // still silent: ignored, the fade up goes on
    for (int i = 0; i < 19; ++i)
        ambience.tick();
    // 19 ticks bring the fade to frame 20 of 40, so 0.5. Had the call with 0 been obeyed, the
    // level would still be 0.
    const double reached = ambience.sound()->volume();
    EXPECT_NEAR(reached, 0.5, 1e-12);
    ambience.setVolume(0.25); // a new 40-frame fade from the level reached
    ambience.tick();
    // The new fade starts from the level reached, which avoids a jump: 0.5 - 0.25 * 2 / 40 =
    // 0.4875.
    EXPECT_NEAR(ambience.sound()->volume(), reached + (0.25 - reached) * 2 / 40, 1e-12);
    for (int i = 0; i < 38; ++i)
        ambience.tick();
    EXPECT_NEAR(ambience.sound()->volume(), 0.25, 1e-12);
    // A fade down to 0 completes on its 39th tick and is dropped.
    int completes = 0;
    // Added after the earlier fades, so the count covers the fade to 0 alone.
    ambience.addEventListener(platform::Event::COMPLETE, [&](platform::Event&) { ++completes; });
    ambience.setVolume(0);
    for (int i = 0; i < 39; ++i)
        ambience.tick();
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(ambience.fading());
}

TEST(SoundFX, SharedSoundsAndOneNarrationAtATime) {
    platform::HeadlessDriver driver;
    platform::Log::Capture quiet;
    game::SoundFX sfx;
    auto collect = std::make_shared<framework::BasicSound>();
    sfx.addSFX("collect", collect);
    EXPECT_EQ(sfx.getSFX("collect"), collect);
    EXPECT_EQ(sfx.getSFX("nothing"), nullptr);

    auto first = sfx.loadNarration("assets/audio/narration/missing_one.mp3");
    EXPECT_EQ(sfx.narration(), first);
    auto second = sfx.loadNarration("assets/audio/narration/missing_two.mp3");
    EXPECT_NE(first, second);
    EXPECT_EQ(sfx.narration(), second);
    // The replaced narration stays valid for whoever still holds its pointer, and a narration with
    // nothing to play has length 0.
    EXPECT_EQ(first->length(), 0);
    sfx.stopNarration();
    EXPECT_EQ(sfx.narration(), nullptr);
    sfx.stopNarration(); // nothing to stop
}
