#pragma once

#include "framework/app/AbstractAppScreen.h"
#include "framework/motion/BasicTween.h"
#include "game/animation/TimeBomb.h"
#include "game/animation/TweenList.h"
#include "game/screens/ScreenArt.h"
#include "platform/display/Rectangle.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {
class MovieClip;
class MouseEvent;
class TextField;
} // namespace platform
namespace framework {
class BasicSound;
class BitmapShape;
class Timeline;
class TouchyButton;
} // namespace framework

namespace game {

class ChallengeInfo;
class FoldedButton;
class GamePanelScoreboard;

// The overlay that brackets every challenge: before play the goals or the how-to-play text (a player
// who has never set a best gets the instructions first, with their narration), after play the
// scoreboard. Its buttons quit to the era list, play, replay or continue; the fact button opens the
// challenge's fact card, which reopens the panel in the mode it was opened with.
class GamePanel : public framework::AbstractAppScreen {
public:
    static constexpr const char* ACHIEVEMENTS = "achievements";
    static constexpr const char* INSTRUCTIONS = "instructions";
    static constexpr const char* SCOREBOARD = "scoreboard";

    static constexpr const char* QUIT = "QUIT";
    static constexpr const char* PLAY = "PLAY";
    static constexpr const char* CONTINUE = "CONTINUE";
    static constexpr const char* REPLAY = "REPLAY";

    // The content area, in panel coordinates.
    static constexpr double CONTENT_X = 45;
    static constexpr double CONTENT_Y = 120;
    static constexpr double CONTENT_WIDTH = 661;
    static constexpr double CONTENT_HEIGHT = 322;
    static constexpr double TOGGLE_X = 20;
    static constexpr double TOGGLE_Y = 20;
    static constexpr int BUTTON_WIDTH = 228;
    static constexpr double BUTTON_Y = 460;
    // The buttons stand this far outside the content area's edges.
    static constexpr double BUTTON_OUTSET = 3;
    static constexpr double LINE_INSET_X = 5;
    static constexpr double LINE_INSET_Y = 7;
    static constexpr double LINE_GAP = 5;
    static constexpr double LINE_RISE = 50;
    static constexpr int LINE_FRAMES = 15;
    static constexpr int LINE_STAGGER = 5;
    static constexpr int TITLE_DELAY = 5;
    static constexpr int DESCRIPTION_DELAY = 10;
    static constexpr double TITLE_GAP = 5;
    static constexpr int HEADER_POP_FRAMES = 15;
    static constexpr double HEADER_POP_SCALE = 0.5;
    static constexpr std::uint32_t HELD_GOAL_COLOR = 0x867F6A;
    static constexpr double ITEM_VOLUME = 1.5;
    static constexpr double DRUMROLL_VOLUME = 0.75;
    static constexpr int NARRATION_DELAY = 10;
    static constexpr const char* NARRATION_FOLDER = "assets/audio/narration/challenges/";
    static constexpr const char* NARRATION_EXTENSION = ".mp3";

    static constexpr const char* LIB = "lib";
    static constexpr const char* SFX_PANEL_SLIDE = "panelslide";
    static constexpr const char* SFX_ITEM = "item";

    GamePanel();
    ~GamePanel() override;

    void init(const platform::Value& params) override;
    void open() override;
    void tick(double deltaTime) override;
    void close() override;

    // Builds the view of `mode`; a request for the view already shown does nothing.
    void buildUI(std::string mode, bool animate = true, bool skipInstructions = false);
    // A time in ms as seconds with at most two decimals, cut, not rounded: 12345 → "12.34",
    // 12000 → "12", 5 → "0.00".
    static std::string formatMS(std::int64_t ms);
    // The narration file of a challenge's instructions.
    static std::string narrationPath(const std::string& challengeID);

    const std::optional<std::string>& currMode() const { return _currMode; }
    bool firstTime() const { return _firstTime; }
    bool bypassNoob() const { return _bypassNoob; }
    const std::shared_ptr<FoldedButton>& leftButton() const { return _leftButton; }
    const std::shared_ptr<FoldedButton>& rightButton() const { return _rightButton; }
    const std::shared_ptr<platform::MovieClip>& lib() const { return _lib; }
    const std::shared_ptr<platform::MovieClip>& contentToggle() const { return _toggleClip; }
    const std::shared_ptr<platform::MovieClip>& factButtonView() const { return _factButtonView; }
    const GamePanelScoreboard* scoreboard() const { return _scoreboard.get(); }
    const std::shared_ptr<framework::BasicSound>& currentNarration() const { return _currentNarration; }
    // One of the panel's own sounds, by its id in the package ("sb.drumroll").
    std::shared_ptr<framework::BasicSound> sound(const std::string& id) const;
    const std::shared_ptr<platform::MovieClip>& header() const { return _header; }

private:
    void buildGoals(bool animate);
    void buildInstructions(bool animate);
    void buildScoreboard();
    void addButtons(const std::string& mode);
    void bindFactButton();
    void showToggle(int topFrame);
    void addEntry(const std::shared_ptr<platform::DisplayObject>& view, double restY, int delay);
    void startNarration();
    void disposeBitmaps();
    void stopNarrationListening();
    std::string eraID() const;
    std::string challengeID() const;

    void onLeftClick(platform::MouseEvent& event);
    void onRightClick(platform::MouseEvent& event);
    void onFactClick(platform::MouseEvent& event);
    void onToggleTap(platform::MouseEvent& event);
    void onNarrationLoaded(platform::Event& event);

    ScreenArt _art{"GamePanel"};
    ChallengeInfo* _challengeInfo = nullptr;
    platform::Value _lastParams;
    std::optional<std::string> _currMode;
    bool _firstTime = false;
    bool _bypassNoob = false;
    platform::Value _userChallengeData;
    platform::Rectangle _contentRect;

    std::shared_ptr<platform::MovieClip> _lib;
    std::shared_ptr<platform::MovieClip> _panel;
    std::shared_ptr<platform::MovieClip> _content;
    // The instructions' two fields, looked up once: each instructions view moves them into
    // `content`, so a later build finds them here and not in the art.
    std::shared_ptr<platform::TextField> _titleText;
    std::shared_ptr<platform::TextField> _descriptionText;
    std::shared_ptr<platform::MovieClip> _scoreboardClip;
    std::shared_ptr<platform::MovieClip> _header;
    std::shared_ptr<platform::MovieClip> _toggleClip;
    std::shared_ptr<platform::MovieClip> _factButtonView;
    std::shared_ptr<framework::TouchyButton> _toggleButton;
    std::shared_ptr<framework::Timeline> _toggleTimeline;
    std::shared_ptr<framework::TouchyButton> _factButton;
    std::shared_ptr<framework::Timeline> _factCollectTimeline;
    std::shared_ptr<FoldedButton> _leftButton;
    std::shared_ptr<FoldedButton> _rightButton;
    std::string _rightAction;

    TweenList _activeTweenList;
    std::vector<std::shared_ptr<framework::BitmapShape>> _challengeBMP;
    std::optional<framework::BasicTween> _panelSlide;
    std::optional<framework::BasicTween> _headerPop;
    std::shared_ptr<GamePanelScoreboard> _scoreboard;
    std::shared_ptr<framework::BasicSound> _currentNarration;
    std::optional<TimeBomb> _narrationBomb;
    double _restY = 0;
    // The header's own scale, where every pop ends, even one that starts while another runs.
    double _headerRestScale = 1;
    bool _closed = false;
};

} // namespace game
