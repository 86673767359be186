#pragma once

#include "framework/motion/BasicTween.h"
#include "game/animation/TimeBomb.h"
#include "game/animation/TweenList.h"
#include "game/screens/eraselect/EraSelectEvent.h"

#include "platform/core/Value.h"
#include "platform/events/EventDispatcher.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {
class DisplayObjectContainer;
class MouseEvent;
class MovieClip;
class Sprite;
class Timer;
} // namespace platform
namespace framework {
class BitmapShape;
class Timeline;
class TouchyButton;
} // namespace framework

namespace game {

class EraData;

// The panel on one page of the era landscape. It shows its era in one of four ways: the details (year,
// facts found and goals held out of the era's totals, a button that replays the era's introduction),
// the challenge grid (a thumbnail per challenge with its stars, fact badge and "mastered" mark), the
// locked view (what the era still needs, or a lock that breaks for the era just unlocked), or, for the
// final era, a festive screen in place of the details. It animates the era's character, and records
// the thumbnail a release landed on so that the landscape can start it when the gesture was a tap.
class EraSelectPanel : public platform::EventDispatcher {
public:
    static constexpr const char* DETAILS = "details";
    static constexpr const char* CHALLENGE = "challenge";
    static constexpr const char* LOCKED = "locked";

    static constexpr double LOCKED_X = -208;
    static constexpr double LOCKED_Y = -418;
    // The close button's play-in is past this frame; playing out rewinds from here.
    static constexpr int CLOSE_REWIND_FRAME = 12;
    static constexpr double YEAR_Y = 10;
    static constexpr double FACTS_X = -110;
    static constexpr double ACHIEVEMENTS_X = 110;
    static constexpr double COUNTS_Y = 50;
    static constexpr double COUNTS_RISE_FROM_Y = 170;
    static constexpr double BUTTONS_GAP = 10;
    static constexpr double BUTTONS_Y = 325;
    static constexpr int RISE_FRAMES = 15;
    static constexpr int FADE_FRAMES = 10;
    static constexpr int ACHIEVEMENTS_DELAY = 5;
    // The grid: three columns, or two for an even count below six, cells this far apart.
    static constexpr int COLUMNS = 3;
    static constexpr int EVEN_COLUMNS = 2;
    static constexpr int EVEN_COLUMN_LIMIT = 6;
    static constexpr double CELL = 200;
    static constexpr double ROW_Y = -10;
    static constexpr double STAR_SPACING = 32;
    static constexpr double STARS_CENTRE_X = 95;
    static constexpr double STARS_Y = 73;
    static constexpr double THUMB_RISE_FROM_Y = 120;
    static constexpr int THUMB_STAGGER = 3;
    static constexpr double FINAL_SCREEN_Y = -20;
    static constexpr double CONFETTI_RISE = 50;
    static constexpr double BOUNCE_FROM = 0.9;
    static constexpr double BOUNCE_BY = 0.1;
    static constexpr int BOUNCE_FRAMES = 15;
    static constexpr double FIRST_BLINK_MS = 5000;
    static constexpr double QUICK_BLINK_MS = 500;
    static constexpr double BLINK_MIN_MS = 2000;
    static constexpr double BLINK_MAX_MS = 4000;
    static constexpr double QUICK_BLINK_CHANCE = 0.5;
    // In the welcome pan the character waits this many frames after its page becomes current.
    static constexpr int WELCOME_CHARACTER_DELAY = 40;
    static constexpr int LOCK_BREAK_FRAME = 2;
    static constexpr const char* STAR_ROW_PREFIX = "sholder";

    EraSelectPanel(int eraNumber, std::shared_ptr<platform::MovieClip> view,
                   std::vector<std::shared_ptr<platform::MovieClip>> challengePanels,
                   std::shared_ptr<platform::MovieClip> challengesUI, const EraData& eraData,
                   std::shared_ptr<platform::MovieClip> character,
                   std::shared_ptr<platform::MovieClip> finalScreen, bool welcomeMode);
    ~EraSelectPanel() override;

    // Asks for a mode ("details", "challenge" or "locked"); a locked era, or the era unlocked last,
    // keeps showing its locked view while the mode is stored.
    void setMode(const std::string& value, bool bounce = false, bool animate = false);
    // The page stops being current: the recorded thumbnail goes, the blinking stops, and the panel
    // returns to its details without a bounce.
    void close();
    void dispose();
    // Only the current page's panel is ticked.
    void tick();
    // The press bounce of the backdrop.
    void depress();

    bool enabled() const { return _enabled; }
    void setEnabled(bool value);
    // The era is not unlocked (the era unlocked just now is).
    bool isLocked() const;

    const std::string& eraID() const { return _eraID; }
    int eraNumber() const { return _eraNumber; }
    // The mode last requested ("" once the lock break has ended).
    const std::string& mode() const { return _mode; }
    // {challenge, era} of the thumbnail that took the last release, or undefined.
    const platform::Value& challengeData() const { return _challengeData; }
    void clearChallengeData() { _challengeData = platform::Value(); }

    const std::shared_ptr<platform::MovieClip>& view() const { return _view; }
    const std::shared_ptr<platform::DisplayObjectContainer>& content() const { return _content; }
    const std::shared_ptr<platform::MovieClip>& lockedView() const { return _lockedView; }
    const std::shared_ptr<platform::MovieClip>& character() const { return _character; }
    const std::shared_ptr<framework::TouchyButton>& closeButton() const { return _closeButton; }
    const framework::Timeline& lockLine() const { return *_lockLine; }
    const framework::Timeline& closeLine() const { return *_closeLine; }
    const framework::Timeline& characterLine() const { return *_charLine; }
    const std::vector<std::shared_ptr<platform::MovieClip>>& challengePanels() const {
        return _challengePanels;
    }
    const std::shared_ptr<framework::BitmapShape>& starFull() const { return _starFull; }
    const std::shared_ptr<framework::BitmapShape>& starEmpty() const { return _starEmpty; }
    bool lockBreakPending() const { return _lockBomb && _lockBomb->active(); }
    double blinkDelay() const;
    bool blinking() const;

private:
    void setDetails(bool animate);
    void setChallenges();
    void setFinalScreen();
    void disposeStars();
    std::shared_ptr<framework::BitmapShape> starPicture(const char* name) const;
    void onCloseChallenges(platform::MouseEvent& event);
    void onClickMovie(platform::MouseEvent& event);
    void onSelectChallenge(platform::MouseEvent& event);
    void onConfettiComplete(platform::Event& event);
    void onLockBomb();
    void onLockLineComplete(platform::Event& event);
    void onCharBomb();
    void onBlinkTimer(platform::Event& event);
    void startBlinking(double delayMs);

    int _eraNumber;
    std::string _eraID;
    const EraData& _eraData;
    bool _f4a;
    bool _welcomeMode;
    std::shared_ptr<platform::MovieClip> _view;
    std::vector<std::shared_ptr<platform::MovieClip>> _challengePanels;
    std::shared_ptr<platform::MovieClip> _challengesLib;
    std::shared_ptr<platform::MovieClip> _finalScreen;
    std::shared_ptr<platform::DisplayObjectContainer> _content;
    std::shared_ptr<platform::MovieClip> _detailsLib;
    // The details pieces, looked up once: each details view moves them into `content`, so a later
    // build finds them here and not in `detailsLib`.
    std::shared_ptr<platform::MovieClip> _year;
    std::shared_ptr<platform::MovieClip> _facts;
    std::shared_ptr<platform::MovieClip> _achievements;
    std::shared_ptr<platform::MovieClip> _lockedView;
    std::shared_ptr<platform::MovieClip> _character;
    std::shared_ptr<platform::Sprite> _buttons;
    std::unique_ptr<framework::Timeline> _tapLine;
    std::unique_ptr<framework::Timeline> _movieLine;
    std::unique_ptr<framework::Timeline> _closeLine;
    std::unique_ptr<framework::Timeline> _lockLine;
    std::unique_ptr<framework::Timeline> _charLine;
    std::unique_ptr<framework::Timeline> _finalScreenLine;
    std::unique_ptr<framework::Timeline> _confettiLine;
    std::shared_ptr<platform::MovieClip> _confetti;
    std::shared_ptr<framework::TouchyButton> _closeButton;
    std::shared_ptr<framework::BitmapShape> _starEmpty;
    std::shared_ptr<framework::BitmapShape> _starFull;
    std::vector<std::shared_ptr<framework::BitmapShape>> _stars;
    std::vector<std::shared_ptr<platform::Sprite>> _starsHolders;
    std::vector<std::shared_ptr<framework::BitmapShape>> _thumbPanels;
    std::vector<std::shared_ptr<platform::Sprite>> _thumbHolders;
    TweenList _tweenListChallenges;
    TweenList _tweenListDetails;
    std::optional<framework::BasicTween> _panelSelectTween;
    std::shared_ptr<platform::Timer> _blinkTimer;
    std::shared_ptr<TimeBomb> _lockBomb;
    std::shared_ptr<TimeBomb> _charBomb;
    std::optional<EraSelectEvent> _modeChangeEvent;
    std::string _mode;
    platform::Value _challengeData;
    bool _enabled = false;
    bool _breaking = false;
    bool _disposed = false;
};

} // namespace game
