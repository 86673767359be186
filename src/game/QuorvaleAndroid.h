#pragma once

#include "game/Quorvale.h"

#include <memory>
#include <optional>
#include <string>

namespace platform {
class ExpansionFiles;
class KeyboardEvent;
} // namespace platform
namespace framework {
class LocalyticsTracker;
}

namespace game {

// The application object on Android: makes sure the main expansion file is unpacked before the
// start-up runs and resolves every asset path into its content, keeps records in files, reports to
// the Android analytics services, re-enters immersive full screen on every activation and handles
// the back key.
class QuorvaleAndroid : public Quorvale {
public:
    static constexpr const char* DESCRIPTOR = "main_validation.txt";
    static constexpr const char* OUTPUT_FOLDER = "/Android/data/";
    // The expansion file's name starts with its kind and a dot ("main.") before the version code.
    static constexpr std::size_t VERSION_START = 5;

    QuorvaleAndroid();
    ~QuorvaleAndroid() override;

    void platformInit() override;
    std::optional<std::filesystem::path> getExpansionFile(const std::string& path) override;
    std::optional<std::string> getExpansionFilePath(const std::string& path) override;
    void onAppActive(platform::Event& event) override;
    void onAppInactive(platform::Event& event) override;

    // The version code and size text of a descriptor's content; none when it is malformed.
    struct Descriptor {
        std::string version;
        std::string sizeText;
        std::string fileName;
    };
    static std::optional<Descriptor> readDescriptor(const std::string& text);

    const std::optional<std::string>& expansionMountPath() const { return _expansionMainMountPath; }

protected:
    std::shared_ptr<framework::ILocalStorage> createFileStorage() override;
    std::shared_ptr<framework::IGameTracker> createTracker() override;

private:
    void onExpansionComplete(platform::Event& event);
    void onExpansionError(platform::Event& event);
    void startGame();
    void onKeyDown(platform::KeyboardEvent& event);
    void onAdvertisingId(platform::Event& event);

    std::shared_ptr<framework::LocalyticsTracker> _localyticsTracker;
    std::shared_ptr<platform::ExpansionFiles> _expansion;
    std::shared_ptr<platform::EventDispatcher> _advertisingId;
    std::optional<std::string> _expansionMainMountPath;
    std::weak_ptr<platform::EventDispatcher> _keyStage;
};

} // namespace game
