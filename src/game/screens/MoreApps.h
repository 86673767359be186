#pragma once

#include "framework/app/AbstractAppScreen.h"
#include "framework/motion/BasicTween.h"
#include "game/PromoSettings.h"
#include "game/screens/ScreenArt.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {
class MovieClip;
class MouseEvent;
} // namespace platform

namespace game {

class FoldedButton;

// The list of the maker's other apps for the device's system (two on Android, three on iOS, none
// elsewhere), each row with its icon and its name; a tap on a row opens that app's store page and
// DONE closes the list.
class MoreApps : public framework::AbstractAppScreen {
public:
    // One entry of the list.
    struct AppInfo {
        AppInfo(int iconFrame, std::string name, std::string url)
            : name(std::move(name)), iconFrame(iconFrame), url(std::move(url)) {}
        std::string name;
        // The frame of the row's icon clip that shows this app's icon.
        int iconFrame;
        std::string url;
    };

    static constexpr const char* LIB = "lib";
    static constexpr const char* SFX_PANEL = "panel";
    static constexpr const char* DONE = "DONE";
    static constexpr int DONE_WIDTH = 230;
    // DONE stands this far above the panel's bottom edge.
    static constexpr double DONE_RISE = 122;
    // The art holds this many rows.
    static constexpr int ROW_COUNT = 3;
    static constexpr double FIRST_ROW_Y = 115;
    static constexpr double ROW_GAP = 10;

    explicit MoreApps(PromoSettings settings = {});
    ~MoreApps() override;

    void init(const platform::Value& params) override;
    void open() override;
    void tick(double deltaTime) override;
    void close() override;

    // The entries for a system, icon frames 1, 2, 3 … in list order.
    static std::vector<AppInfo> appsFor(const std::optional<std::string>& os, const PromoSettings& settings);

    const std::shared_ptr<platform::MovieClip>& lib() const { return _lib; }
    const std::shared_ptr<platform::MovieClip>& panel() const { return _panel; }
    const std::shared_ptr<FoldedButton>& buttonDone() const { return _buttonDone; }
    const std::vector<AppInfo>& apps() const { return _apps; }
    double restY() const { return _restY; }

private:
    void onDoneClick(platform::MouseEvent& event);
    void onRowTap(platform::MouseEvent& event);

    PromoSettings _settings;
    ScreenArt _art{"MoreApps"};
    std::shared_ptr<platform::MovieClip> _lib;
    std::shared_ptr<platform::MovieClip> _panel;
    std::shared_ptr<FoldedButton> _buttonDone;
    std::vector<AppInfo> _apps;
    std::vector<std::shared_ptr<platform::MovieClip>> _rows;
    std::optional<framework::BasicTween> _tween;
    double _restY = 0;
    bool _closed = false;
};

} // namespace game
