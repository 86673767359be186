#pragma once

#include "framework/motion/Tweener.h"
#include "platform/display/Point.h"
#include "platform/display/Sprite.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {
class MovieClip;
class TextField;
} // namespace platform
namespace framework {
class Timeline;
}

namespace game {

// The score box at the top right of a mini-game: a main score, optionally with an icon, and in the
// detail modes a second score in an inset to its left. Points can fly in as a "+N" label that changes
// the score text on arrival. The box keeps its right edge on the screen's right edge as its texts
// grow, and sends "resize" when that moves it; "complete" when a flown boost arrives.
class ChallengeScoreboard : public platform::Sprite {
public:
    static constexpr const char* DISPLAY_MODE_BASIC = "basic";
    static constexpr const char* DISPLAY_MODE_DETAIL = "detail";
    static constexpr const char* DISPLAY_MODE_DETAIL_ONLY = "detailOnly";
    // Layout, in the board's own units.
    static constexpr double LEFT_EDGE_PADDING_BASIC = 50;
    static constexpr double LEFT_EDGE_PADDING_DETAIL = 30;
    static constexpr double RIGHT_EDGE_PADDING = 30;
    static constexpr double ICON_PADDING = 20;
    static constexpr double ALIGN_Y_BASIC = 50;
    static constexpr double ALIGN_Y_DETAIL = 42;
    static constexpr double BASIC_FONT_SIZE = 41;
    // The flying label's trip, in seconds of real time.
    static constexpr double BOOST_SECONDS = 0.75;

    // `scoreIcon` comes from the game's own art, or is null. The library's "scoreboard" and
    // "challenge_score_boost" move into the board.
    ChallengeScoreboard(const std::shared_ptr<platform::MovieClip>& uiLib,
                        std::shared_ptr<platform::MovieClip> scoreIcon,
                        std::string displayMode = DISPLAY_MODE_BASIC);
    ~ChallengeScoreboard() override;

    std::int32_t scoreboardWidth() const { return _scoreboardWidth; }
    // Every started boost is already counted.
    std::int32_t points_basic() const { return _points_basic; }
    std::int32_t points_detail() const { return _points_detail; }
    const std::string& unitNameBasic() const { return _unitNameBasic; }
    const std::string& unitNameDetail() const { return _unitNameDetail; }
    void setUnitNameBasic(std::optional<std::string> name);
    void setUnitNameDetail(std::optional<std::string> name);

    // Adds at once; the label flies from `start` (a stage point) to `endPoint` (board coordinates;
    // by default the main score) and the text changes when it arrives.
    void boostScore(std::int32_t pointBoost, platform::Point start,
                    std::optional<platform::Point> endPoint = std::nullopt);
    void boostScoreDetail(std::int32_t pointBoost, platform::Point start);
    // The label flies between two stage points while the main score, text included, changes at once.
    void boostScoreManual(std::int32_t point, platform::Point start, platform::Point end);
    void boostScoreDirect(std::int32_t pointsBoost, bool animate = true);
    void setPointsDirect(std::int32_t newValue);
    void setPointsDetailDirect(std::int32_t newValue);
    // Free text in the inset, with one blank before and after.
    void setSubscoreText(const std::string& value);

    const std::string& displayMode() const { return _displayMode; }

private:
    void setUpMode();
    void refreshText();
    void layout();
    void alignRight();
    void flyBoost(std::int32_t pointBoost, platform::Point start, platform::Point end,
                  const std::shared_ptr<framework::Timeline>& scoreTimeline);
    void launchLabel(std::int32_t pointBoost, platform::Point from);
    void onBoostArrived();
    void bump();
    void onAddedToStage(platform::Event& event);

    std::string _displayMode;
    std::int32_t _scoreboardWidth = 0;
    std::shared_ptr<platform::MovieClip> _scoreboard;
    std::shared_ptr<platform::MovieClip> _scoreboardBG;
    std::shared_ptr<platform::MovieClip> _scoreInset;
    std::shared_ptr<platform::MovieClip> _score_basic;
    std::shared_ptr<platform::MovieClip> _score_detail;
    std::shared_ptr<framework::Timeline> _scoreTimeline;
    std::shared_ptr<framework::Timeline> _subscoreTimeline;
    std::shared_ptr<framework::Timeline> _boostTimeline;
    std::shared_ptr<framework::Timeline> _scoreTimelineToRun;
    std::shared_ptr<platform::MovieClip> _scoreBoost;
    std::shared_ptr<platform::MovieClip> _iconMarker;
    std::shared_ptr<platform::MovieClip> _scoreIcon;
    std::vector<std::shared_ptr<platform::TextField>> _basicFields;
    std::vector<std::shared_ptr<platform::TextField>> _detailFields;
    std::vector<std::shared_ptr<platform::TextField>> _boostFields;
    // Whether the art has the labels each player plays between.
    bool _scoreBumps = false;
    bool _subscoreBumps = false;
    bool _boostAnimates = false;
    std::int32_t _points_basic = 0;
    std::int32_t _points_detail = 0;
    std::string _unitNameBasic;
    std::string _unitNameDetail;
    framework::Tweener _tweener;
};

} // namespace game
