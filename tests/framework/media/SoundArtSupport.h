#pragma once

#include "framework/net/AssetPackage.h"
#include "framework/net/AssetTestSupport.h"
#include "platform/display/MovieClip.h"
#include "platform/media/FrameSounds.h"
#include "platform/media/SoundChannel.h"

namespace asset_test {

// A sound package like the ambience loops: a root clip of three frames whose frame 2 starts a
// looping one-second tone, a child "bird" whose own frame 2 chirps, and an exported "Chirp" clip that
// chirps on its frame 1; loaded by an asynchronous package from "assets/audio". Frame sounds are left
// to the art loaders to set up.
class SoundArtTest : public AssetTest {
protected:
    static constexpr double LOOP_MS = 1000;

    void SetUp() override {
        AssetTest::SetUp();
        REQUIRE_LAME();
        platform::MovieClip::setFrameSoundPlayer(nullptr);
        platform::FrameSounds::clearCache();
        const auto loop = media_test::makeTone(scratch, "loop", LOOP_MS / 1000);
        const auto chirp = media_test::makeTone(scratch, "chirp", 0.2, 44100, 2, 880);
        ASSERT_FALSE(loop.empty() || chirp.empty());
        fs::create_directories(app / "assets/audio");
        fs::copy_file(loop, app / "assets/audio/Ambience_Test.mp3");
        fs::copy_file(chirp, app / "assets/audio/Chirp.mp3");
        writeFile(app / "assets/audio/Ambience_Test.art",
                  artPackage(3,
                             R"(, "sounds": [{"frame": 2, "file": "Ambience_Test.mp3", "loops": 10000}],
                                 "children": [{"name": "bird", "symbol": "Bird"}])",
                             R"(, "Bird": {"type": "clip", "frames": 2,
                                           "sounds": [{"frame": 2, "file": "Chirp.mp3"}]},
                                  "Chirp": {"type": "clip", "frames": 1,
                                            "sounds": [{"frame": 1, "file": "Chirp.mp3"}]})",
                             R"(["Chirp"])"));
    }
    void TearDown() override {
        package.dispose();
        platform::MovieClip::setFrameSoundPlayer(nullptr);
        platform::FrameSounds::clearCache();
        AssetTest::TearDown();
    }

    // The package's root clip once the package is in.
    std::shared_ptr<platform::MovieClip> loadAmbience() {
        bool complete = false;
        package.addEventListener(platform::Event::COMPLETE, [&](platform::Event&) { complete = true; });
        package.addSWF("ambience", "assets/audio", "Ambience_Test");
        package.load();
        if (!stepUntil([&] { return complete; }))
            return nullptr;
        return std::dynamic_pointer_cast<platform::MovieClip>(package.getSWF("ambience"));
    }

    // The one channel the mixer plays, or null when it plays none or several.
    static std::shared_ptr<platform::SoundChannel> onlyChannel() {
        auto channels = platform::SoundMixer::playingChannels();
        return channels.size() == 1 ? channels[0] : nullptr;
    }

    framework::AssetPackage package;
    TempFolder scratch;
};

} // namespace asset_test
