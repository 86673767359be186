#pragma once

// A small world for the challenge interface kit: the headless loop on a 1136 × 768 stage at scale 1,
// the player profile, the shared sounds, and the generated challenge interface art.

#include "framework/app/App.h"
#include "framework/app/AppSettings.h"
#include "framework/media/BasicSound.h"
#include "game/audio/SFX.h"
#include "game/audio/SoundFX.h"
#include "game/user/User.h"
#include "platform/art/ArtPackage.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/device/Device.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Sprite.h"
#include "platform/display/TextField.h"
#include "platform/media/Sound.h"
#include "platform/media/SoundMixer.h"
#include "platform/render/Renderer.h"
#include "platform/testing/HeadlessDriver.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace uikit_test {

constexpr double SCREEN_W = 1136;
constexpr double SCREEN_H = 768;
// 0.75 s of frames at 60 per second.
constexpr int FLIGHT_FRAMES = 45;

class UIKitTest : public testing::Test {
protected:
    void SetUp() override {
        framework::App::reset();
        platform::Device::reset();
        platform::Random::seed(platform::Random::DEFAULT_SEED);
        platform::Renderer::install();
        platform::SoundMixer::stopAll();
        platform::SoundMixer::useNullOutput();
        platform::SoundMixer::setVolume(1);
        framework::App::setServiceFactories(
            [](std::shared_ptr<framework::ILocalStorage> s) {
                return std::make_shared<game::User>(std::move(s));
            },
            [] { return std::make_shared<game::SoundFX>(); });
        auto& settings = framework::App::settings();
        settings.scale = 1;
        settings.screenDimensions = platform::Rectangle{0, 0, SCREEN_W, SCREEN_H};
        framework::App::init("store", nullptr);
        for (const char* id : {game::SFX::CHALLENGE_TIMEUP, game::SFX::CHALLENGE_FAIL})
            framework::App::sfx().addSFX(id, shortSound());
        holder = std::make_shared<platform::Sprite>();
        driver.stage().addChild(holder);
    }

    void TearDown() override {
        driver.stage().removeChildren();
        platform::SoundMixer::stopAll();
        framework::App::reset();
        platform::Device::reset();
    }

    // Half a second of silence: long enough to see a play start.
    static std::shared_ptr<framework::BasicSound> shortSound() {
        auto sound = std::make_shared<platform::Sound>();
        sound->loadSamples(std::vector<std::int16_t>(platform::SoundMixer::SAMPLE_RATE, 0));
        return std::make_shared<framework::BasicSound>(sound);
    }
    static std::shared_ptr<framework::BasicSound> sfx(const char* id) {
        return framework::App::sfx().getSFX(id);
    }

    // A fresh root clip of the generated challenge interface package.
    static std::shared_ptr<platform::MovieClip> uiLib() {
        const auto file = std::filesystem::path(QUORVALE_GENERATED_DIR) / "app/assets/sd/ChallengeUI.art";
        auto package = platform::ArtPackage::load(file);
        EXPECT_TRUE(package) << file;
        return package ? package->createRoot() : std::make_shared<platform::MovieClip>();
    }

    static std::string textOf(const platform::DisplayObjectContainer& holder, const char* path) {
        auto field = std::dynamic_pointer_cast<platform::TextField>(holder.findByPath(path));
        return field ? field->text() : "<no field " + std::string(path) + ">";
    }

    game::User& user() { return *framework::App::user(); }

    platform::HeadlessDriver driver{int(SCREEN_W), int(SCREEN_H)};
    // On the stage: where the pieces under test are shown.
    std::shared_ptr<platform::Sprite> holder;
    platform::Log::Capture log;
};

} // namespace uikit_test
