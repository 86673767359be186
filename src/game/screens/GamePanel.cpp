/*
 * Runs an overlay panel with three views: the goals of the current challenge, how to play it, and
 * the scoreboard. init fetches the clips and hands the wanted mode to buildUI, which later changes
 * of view go through as well: it takes down the old view, fills in the new one and adds fresh
 * buttons. open puts the panel on screen, and tick then moves the buttons, tweens and narration
 * countdown along. A click handled during tick can rebuild or close the panel in the middle of it.
 * _currMode, _firstTime and _bypassNoob are shared by the builders and click handlers and decide
 * what a button does.
 */
#include "game/screens/GamePanel.h"

#include "framework/app/App.h"
#include "framework/app/AppSettings.h"
#include "framework/app/AppState.h"
#include "framework/display/BitmapShape.h"
#include "framework/display/Timeline.h"
#include "framework/display/TouchyButton.h"
#include "framework/media/BasicSound.h"
#include "framework/motion/easing/Back.h"
#include "framework/motion/easing/Expo.h"
#include "framework/net/AssetPackageSync.h"
#include "game/audio/SFX.h"
#include "game/audio/SoundFX.h"
#include "game/screens/ScreenID.h"
#include "game/screens/challenge/ChallengeInfo.h"
#include "game/screens/challenge/Voriri.h"
#include "game/screens/challenge/challenges/Challenges.h"
#include "game/screens/gamepanel/BestScore.h"
#include "game/screens/gamepanel/GamePanelScoreboard.h"
#include "game/screens/overlay/PanelMotion.h"
#include "game/ui/FoldedButton.h"
#include "game/user/User.h"
#include "platform/core/Log.h"
#include "platform/display/MovieClip.h"
#include "platform/display/TextField.h"
#include "platform/events/MouseEvent.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

namespace game {

using framework::App;
using framework::Timeline;
using platform::Log;
using platform::MovieClip;
using platform::Value;

namespace {

constexpr framework::EaseFunction BACK_OUT = &framework::Back::easeOut;
// Sounds that init sets to DRUMROLL_VOLUME. The star and SFX_DYK sounds are not in the list and
// keep the volume they load with.
constexpr const char* DRUMROLLS[] = {GamePanelScoreboard::SFX_DRUMROLL, GamePanelScoreboard::SFX_COMPLETE,
                                     GamePanelScoreboard::SFX_FAIL};

// A free function because its result goes to the base class constructor, which runs before any
// member of GamePanel exists. The ids registered here are the ones later passed to getSWF and
// getAudio.
std::shared_ptr<framework::AssetPackage> panelPackage() {
    auto package = std::make_shared<framework::AssetPackageSync>();
    package->addSWF(GamePanel::LIB, App::settings().assetPath, "screens/GamePanel");
    const char* audio = framework::AppSettings::PATH_AUDIO;
    package->addAudio(GamePanel::SFX_PANEL_SLIDE, audio, "ui/Panel_Open.mp3");
    package->addAudio(GamePanel::SFX_ITEM, audio, "ui/GamePanel_AchievementItem.mp3");
    package->addAudio(GamePanelScoreboard::SFX_DRUMROLL, audio, "ui/GamePanel_DrumRoll.mp3");
    package->addAudio(GamePanelScoreboard::SFX_COMPLETE, audio, "ui/GamePanel_DrumRoll_Complete.mp3");
    package->addAudio(GamePanelScoreboard::SFX_FAIL, audio, "ui/GamePanel_DrumRoll_Fail.mp3");
    package->addAudio(GamePanelScoreboard::SFX_DYK, audio, "ui/GamePanel_DYK.mp3");
    // The number is part of both id and file name: k = 0 ties SFX_STAR + "0" to
    // ui/GamePanel_Star0.mp3. Raising STAR_COUNT therefore needs a further sound file.
    for (int k = 0; k < GamePanelScoreboard::STAR_COUNT; ++k)
        package->addAudio(GamePanelScoreboard::SFX_STAR + std::to_string(k), audio,
                          "ui/GamePanel_Star" + std::to_string(k) + ".mp3");
    return package;
}

// The lambda takes an unsigned char because std::toupper is undefined for negative values, which a
// plain char may hold for bytes above 127. lower does the same.
std::string upper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

std::string lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// An unset id becomes an empty Value rather than an empty string, so the receiving screen can tell
// the two apart.
Value optionalText(const std::optional<std::string>& text) {
    return text ? Value(*text) : Value();
}

} // namespace

GamePanel::GamePanel() : AbstractAppScreen(panelPackage()) {}

// The narration is a shared object that may outlive the panel, so its listener, which points at
// this panel, has to go even if close never ran.
GamePanel::~GamePanel() {
    stopNarrationListening();
}

// Read afresh on each call, as is challengeID, so the answer follows Voriri while the panel is up.
// With no current era it is an empty string.
std::string GamePanel::eraID() const {
    return Voriri::currentEraID.value_or("");
}

std::string GamePanel::challengeID() const {
    return Voriri::currentChallengeID.value_or("");
}

std::string GamePanel::narrationPath(const std::string& challengeID) {
    return NARRATION_FOLDER + lower(challengeID) + NARRATION_EXTENSION;
}

// Turns milliseconds into seconds, cutting to two decimals without rounding: 12345 becomes
// "12.345" and then "12.34", and 1500 becomes "1.50". Whole seconds get no decimals, so 12000
// gives "12".
std::string GamePanel::formatMS(std::int64_t ms) {
    char buffer[64];
    const double seconds = static_cast<double>(ms) / 1000;
    // Without a precision, to_chars writes the shortest digits that read back as the same double,
    // so no binary tail such as 12.3449999 can spoil the cut below. It adds no terminating zero,
    // hence the string built from two pointers.
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, seconds, std::chars_format::fixed).ptr;
    const std::string text(buffer, end);
    const auto dot = text.find('.');
    if (dot == std::string::npos)
        return text;
    std::string fraction = text.substr(dot + 1, 2);
    // Pads a single digit: "5" becomes "50".
    fraction.resize(2, '0');
    return text.substr(0, dot) + "." + fraction;
}

std::shared_ptr<framework::BasicSound> GamePanel::sound(const std::string& id) const {
    return assets->getAudio(id);
}

void GamePanel::init(const Value& params) {
    _lib = std::dynamic_pointer_cast<MovieClip>(assets->getSWF(LIB));
    // An empty clip takes the place of missing art, so the lookups below get a real object from
    // _lib.get() instead of null.
    if (!_lib) {
        Log::write("[GamePanel] the panel art did not load");
        _lib = std::make_shared<MovieClip>();
    }
    // May be null. buildGoals then lists no goals and buildInstructions shows empty texts.
    _challengeInfo = Challenges::getChallengeInfoByID(challengeID());
    _lastParams = params;
    _bypassNoob = params.get("bypassNoob").asBool();

    _toggleClip = _art.clip(_lib.get(), "contentToggle");
    _toggleClip->setX(TOGGLE_X);
    _toggleClip->setY(TOGGLE_Y);
    _toggleClip->addEventListener(platform::MouseEvent::CLICK, this, &GamePanel::onToggleTap);
    _toggleButton = std::make_shared<framework::TouchyButton>(_art.clip(_toggleClip.get(), "toggle"),
                                                              App::sfx().getSFX(SFX::BUTTON_SM));
    _toggleTimeline = std::make_shared<Timeline>(_toggleClip);

    for (const char* id : DRUMROLLS)
        if (auto sound = assets->getAudio(id))
            sound->setVolume(DRUMROLL_VOLUME);
    if (auto item = assets->getAudio(SFX_ITEM))
        item->setVolume(ITEM_VOLUME);

    _panel = _art.clip(_lib.get(), "panel");
    const platform::Point centre = App::settings().center();
    // Half the size is cut to a whole number: a panel 401 wide moves left by 200, not 200.5.
    _panel->setX(centre.x - std::trunc(_panel->width() / 2));
    _panel->setY(centre.y - std::trunc(_panel->height() / 2));
    _header = _art.clip(_panel.get(), "headerLabel");
    // Must be read before the first header pop, which changes the scale and uses this value as its
    // end point.
    _headerRestScale = _header->scaleX();
    _factButtonView = _art.clip(_panel.get(), "factButton");
    auto factCollect = _art.clip(_panel.get(), "factCollect");
    _factCollectTimeline = std::make_shared<Timeline>(factCollect);
    _art.stopAt(*_art.clip(factCollect.get(), "icon"), eraID());
    _art.stopAt(*_art.clip(factCollect.get(), "spirit"), eraID());
    factCollect->setVisible(false);

    _content = _art.clip(_panel.get(), "content");
    _contentRect = platform::Rectangle{CONTENT_X, CONTENT_Y, CONTENT_WIDTH, CONTENT_HEIGHT};
    auto instructions = _art.clip(_lib.get(), "instructions");
    // Both fields are kept as members because buildInstructions puts them into a group of its own,
    // away from the clip they are found in here.
    _titleText = _art.text(instructions.get(), "titleText");
    _descriptionText = _art.text(instructions.get(), "descriptionText");
    _scoreboardClip = _art.clip(_lib.get(), "scoreboard");

    std::string mode = params.get("mode").asString();
    if (mode != ACHIEVEMENTS && mode != INSTRUCTIONS && mode != SCOREBOARD) {
        Log::write("[GamePanel] unknown mode \"" + params.get("mode").toString() + "\"; showing the goals");
        mode = ACHIEVEMENTS;
    }
    // Built without entry motion, since open slides the whole panel in.
    buildUI(mode, false);
}

// Does nothing if the wanted mode already shows. The order matters: player data is reloaded first
// because it decides whether goals give way to instructions, the old view is then cleared, and the
// buttons come last because their labels depend on the final mode and _firstTime.
void GamePanel::buildUI(std::string mode, bool animate, bool skipInstructions) {
    if (_currMode) {
        if (*_currMode == mode)
            return;
        // Runs on a change of view, not on the first build. The second argument is the distance to
        // travel, not the end: from 0.5 with a rest scale of 1 it is 0.5. The start scale is
        // applied at once so the header does not show at rest size before the next tick.
        _headerPop.emplace(HEADER_POP_SCALE, _headerRestScale - HEADER_POP_SCALE, HEADER_POP_FRAMES,
                           BACK_OUT);
        _header->setScale(_headerPop->value());
    }

    auto* user = App::user();
    _userChallengeData = user ? user->loadChallengeData(challengeID()) : Value();
    disposeBitmaps();

    // A player who has never set a best first learns how to play.
    if (mode == ACHIEVEMENTS) {
        const bool scored = BestScore::read(_userChallengeData.get(BestScore::FIELD)) != 0;
        // Worked out anew only when the goals are asked for; other modes leave it as it was. With
        // no bypass, no skip and a best score of 0 it is true and instructions show; a best score
        // of 1200 makes it false.
        _firstTime = !(_bypassNoob || skipInstructions || scored);
        if (_firstTime)
            mode = INSTRUCTIONS;
    }
    // Stored after the possible swap, so the click handlers act on the view that is really
    // showing.
    _currMode = mode;

    bindFactButton();

    // The toggle hangs on the screen itself, so clearing _content below does not reach it. It has
    // no parent here on the first build or while a first-time player reads the instructions.
    if (_toggleClip->parent() == this)
        removeChild(_toggleClip.get());
    // Goes through pointers to the members so that reset empties the members themselves; a list of
    // shared_ptr copies would leave them set.
    for (auto* button : {&_leftButton, &_rightButton})
        if (*button) {
            (*button)->removeEventListenersOf(this);
            (*button)->dispose();
            button->reset();
        }
    _content->removeChildren();
    _scoreboard.reset();
    _art.clip(_panel.get(), "redbanner")->setVisible(false);
    _art.stopAt(*_header, mode);

    if (mode == ACHIEVEMENTS)
        buildGoals(animate);
    else if (mode == INSTRUCTIONS)
        buildInstructions(animate);
    else
        buildScoreboard();
    addButtons(mode);
}

// Called on every rebuild so that the button's face follows the player's facts: the era's own
// frame, or the one with COLLECTED_SUFFIX once the fact is held. The old wrapper is released first
// because the new one uses the same view.
void GamePanel::bindFactButton() {
    if (_factButton) {
        _factButton->removeEventListenersOf(this);
        _factButton->dispose();
    }
    _factButton = std::make_shared<framework::TouchyButton>(
        _factButtonView, App::sfx().getSFX(SFX::BUTTON_LG_PRESS), App::sfx().getSFX(SFX::BUTTON_LG_RELEASE));
    _factButton->addEventListener(platform::MouseEvent::CLICK, this, &GamePanel::onFactClick);
    auto* user = App::user();
    const bool held = user && user->hasFact(challengeID());
    _art.stopAt(*_art.clip(_factButtonView.get(), "top"),
                held ? eraID() + GamePanelScoreboard::COLLECTED_SUFFIX : eraID());
}

// Lets a view rise into place while it fades in, both after the same delay. With restY 100 and
// LINE_RISE 40 it starts at 140 and travels -40. Callers must pass the final resting y, since the
// view is moved away from it at once.
void GamePanel::addEntry(const std::shared_ptr<platform::DisplayObject>& view, double restY, int delay) {
    framework::BasicTween rise(restY + LINE_RISE, -LINE_RISE, LINE_FRAMES, BACK_OUT, delay, [this] {
        if (auto item = assets->getAudio(SFX_ITEM))
            item->play();
    });
    framework::BasicTween fade(0, 1, LINE_FRAMES, &framework::Expo::easeOut, delay);
    // Held out of sight until the entry's turn comes.
    view->setY(rise.value());
    view->setAlpha(0);
    // The tweens are moved into the list, so the start value had to be read from rise before this
    // point.
    _activeTweenList.addTween(Tweenable(std::move(rise), view, Tweenable::Y));
    _activeTweenList.addTween(Tweenable(std::move(fade), view, Tweenable::ALPHA));
}

// Makes one line per goal. The goal at index i is written on the clip named "achievement" plus i,
// so the art needs a clip for every goal. Frame, text and colour are settled before the bitmap is
// made from the line.
void GamePanel::buildGoals(bool animate) {
    // A fresh list drops tweens still running for the previous view, which would otherwise go on
    // moving objects no longer shown.
    _activeTweenList = TweenList();
    const double x = _contentRect.x + LINE_INSET_X;
    double y = _contentRect.y + LINE_INSET_Y;
    const double scale = App::settings().scale;
    auto* user = App::user();
    const auto goals = _challengeInfo ? _challengeInfo->achievements() : std::vector<ChallengeAchievement>{};
    for (std::size_t i = 0; i < goals.size(); ++i) {
        auto line = _art.clip(_lib.get(), "achievement" + std::to_string(i));
        auto label = _art.text(line.get(), "labelText");
        label->setAutoSize(platform::TextFieldAutoSize::Left);
        label->setText(goals[i].description);
        if (user && user->hasAchievement(goals[i].id)) {
            line->gotoAndStop(2);
            auto format = label->defaultTextFormat();
            format.color = HELD_GOAL_COLOR;
            label->setTextFormat(format);
        } else {
            line->gotoAndStop(1);
        }
        // Lines move as bitmaps, not as vector text.
        auto bitmap = std::make_shared<framework::BitmapShape>(line.get(), std::nullopt, scale, scale, 0,
                                                               true, std::string("high"));
        bitmap->setX(x);
        bitmap->setY(y);
        _content->addChild(bitmap);
        _challengeBMP.push_back(bitmap);
        if (animate)
            addEntry(bitmap, y, LINE_STAGGER * static_cast<int>(i));
        // Uses the real height, so a goal that wraps pushes the next one down: y 10, height 30 and
        // a gap of 5 put the next line at 45.
        y += bitmap->height() + LINE_GAP;
    }
    showToggle(1);
}

// Centres title and description on x 0 of a new group, then centres the group in the content box.
// The texts are set before anything is measured, because the fields size themselves to their text.
void GamePanel::buildInstructions(bool animate) {
    _activeTweenList = TweenList();
    const auto& title = _titleText;
    const auto& description = _descriptionText;
    title->setAutoSize(platform::TextFieldAutoSize::Left);
    title->setText(upper(_challengeInfo ? _challengeInfo->headline() : ""));
    description->setAutoSize(platform::TextFieldAutoSize::Left);
    description->setText(_challengeInfo ? _challengeInfo->instructions() : "");
    title->setX(-std::trunc(title->width() / 2));
    title->setY(0);
    description->setX(-std::trunc(description->width() / 2));
    description->setY(std::trunc(title->height()) + TITLE_GAP);

    auto group = std::make_shared<platform::Sprite>();
    group->addChild(title);
    group->addChild(description);
    group->setX(_contentRect.x + std::trunc(_contentRect.width / 2));
    // The group's height counts only once both fields are in it. In a box 300 high, a group of 120
    // starts 150 - 60 = 90 below the top.
    group->setY(_contentRect.y + std::trunc(_contentRect.height / 2) - std::trunc(group->height() / 2));
    _content->addChild(group);
    // Comes after the layout because addEntry shifts the fields; measuring later would include
    // that shift.
    if (animate) {
        addEntry(title, title->y(), TITLE_DELAY);
        addEntry(description, description->y(), DESCRIPTION_DELAY);
    }
    showToggle(2);
    startNarration();
}

void GamePanel::buildScoreboard() {
    _activeTweenList = TweenList();
    GamePanelScoreboard::Parts parts{_scoreboardClip,
                                     _header,
                                     _art.clip(_panel.get(), "redbanner"),
                                     _factCollectTimeline->view,
                                     _factCollectTimeline,
                                     _art.clip(_factButtonView.get(), "top")};
    // Copied before parts is moved from below; afterwards parts.scoreboard would be null.
    auto board = parts.scoreboard;
    // The sound lookup captures its own copy of the package pointer instead of this, so it does
    // not depend on the panel.
    _scoreboard = std::make_shared<GamePanelScoreboard>(
        std::move(parts), [package = assets](const std::string& id) { return package->getAudio(id); }, _art);
    _scoreboard->build();
    _content->addChild(board);
}

// Frame 1 is the toggle's face over the goals, frame 2 over the instructions. A first-time player
// gets no toggle, which leaves the buttons as the way on. Index 0 keeps it behind the panel.
void GamePanel::showToggle(int topFrame) {
    _art.clip(_toggleClip.get(), "toggle/top")->gotoAndStop(topFrame);
    _toggleTimeline->gotoAndStop(1);
    _toggleTimeline->play();
    if (!_firstTime)
        addChildAt(_toggleClip, 0);
}

void GamePanel::addButtons(const std::string& mode) {
    const bool scoreboard = mode == SCOREBOARD;
    _leftButton = std::make_shared<FoldedButton>(
        scoreboard ? REPLAY : QUIT, scoreboard ? FoldedButton::COLOR_TURQUOISE : FoldedButton::COLOR_RED,
        BUTTON_WIDTH);
    // The scoreboard offers REPLAY and CONTINUE, first-time instructions QUIT and CONTINUE, and
    // the other views QUIT and PLAY. onLeftClick and onRightClick test the same conditions, so
    // labels and actions must change together.
    const char* right = scoreboard || (mode == INSTRUCTIONS && _firstTime) ? CONTINUE : PLAY;
    _rightButton = std::make_shared<FoldedButton>(right, FoldedButton::COLOR_PURPLE, BUTTON_WIDTH);
    _leftButton->view()->setX(_contentRect.x - BUTTON_OUTSET);
    // The button's right edge ends BUTTON_OUTSET beyond the box: with x 0, width 500, a button of
    // 200 and an outset of 10 it starts at 310 and ends at 510.
    _rightButton->view()->setX(_contentRect.x + _contentRect.width - BUTTON_WIDTH + BUTTON_OUTSET);
    for (const auto& button : {_leftButton, _rightButton}) {
        button->view()->setY(BUTTON_Y);
        _content->addChild(button->view());
    }
    _leftButton->addEventListener(platform::MouseEvent::CLICK, this, &GamePanel::onLeftClick);
    _rightButton->addEventListener(platform::MouseEvent::CLICK, this, &GamePanel::onRightClick);
}

void GamePanel::onLeftClick(platform::MouseEvent&) {
    if (_currMode == SCOREBOARD) {
        App::state().callScreen(ScreenID::ERA_CHALLENGE,
                                Value::object({{"challenge", optionalText(Voriri::currentChallengeID)},
                                               {"era", optionalText(Voriri::currentEraID)},
                                               {"refresh", true}}));
        return;
    }
    App::state().callScreen(ScreenID::ERA_SELECT, Value::object({{"era", optionalText(Voriri::currentEraID)},
                                                                 {"challengeMode", true}}));
}

void GamePanel::onRightClick(platform::MouseEvent&) {
    if (_currMode == SCOREBOARD) {
        App::state().callScreen(
            ScreenID::ERA_SELECT,
            Value::object({{"era", optionalText(Voriri::currentEraID)}, {"challengeMode", true}}));
    } else if (_currMode == INSTRUCTIONS && _firstTime) {
        // Stays set for the rest of the panel's life, so the toggle can bring the goals back
        // although there is still no best score.
        _bypassNoob = true;
        buildUI(ACHIEVEMENTS, true, true);
    } else {
        App::state().closeOverlay();
    }
}

void GamePanel::onFactClick(platform::MouseEvent&) {
    // Only the opening mode goes along; the cards reopen the panel as it was first asked for.
    App::state().callOverlay(ScreenID::FACT_DETAILS,
                             Value::object({{"challenge", optionalText(Voriri::currentChallengeID)},
                                            {"era", optionalText(Voriri::currentEraID)},
                                            {"lastOverlay", ScreenID::GAME_PANEL},
                                            {"params", Value::object({{"mode", _lastParams.get("mode")}})}}));
}

void GamePanel::onToggleTap(platform::MouseEvent&) {
    if (_currMode == ACHIEVEMENTS)
        buildUI(INSTRUCTIONS);
    else if (_currMode == INSTRUCTIONS && !_firstTime)
        buildUI(ACHIEVEMENTS);
}

// The old listener and any pending countdown go first, so that an earlier load cannot start the
// new narration.
void GamePanel::startNarration() {
    stopNarrationListening();
    _narrationBomb.reset();
    _currentNarration = App::sfx().loadNarration(narrationPath(challengeID()));
    _currentNarration->addEventListener(platform::Event::COMPLETE, this, &GamePanel::onNarrationLoaded);
}

// Listening ends at the first COMPLETE, so a repeated event cannot restart the countdown. The
// sound starts when the countdown, driven by tick, runs out.
void GamePanel::onNarrationLoaded(platform::Event&) {
    stopNarrationListening();
    _narrationBomb.emplace(NARRATION_DELAY, [this](const std::any&) {
        if (_currentNarration) {
            _currentNarration->stop();
            _currentNarration->play();
        }
    });
}

// Removes the listener only; a narration that is already playing is not stopped here.
void GamePanel::stopNarrationListening() {
    if (_currentNarration)
        _currentNarration->removeEventListenersOf(this);
}

void GamePanel::disposeBitmaps() {
    for (auto& bitmap : _challengeBMP)
        bitmap->dispose();
    // Emptying the list keeps a later call, such as the one from close, from disposing a bitmap
    // twice.
    _challengeBMP.clear();
}

void GamePanel::open() {
    _restY = _panel->y();
    // The slide ends at the y that init gave the panel. tick(0) then applies its first step before
    // the panel is added, so the panel does not flash up at its resting place.
    _panelSlide = PanelMotion::rise(_restY);
    tick(0);
    if (auto slide = assets->getAudio(SFX_PANEL_SLIDE))
        slide->play();
    addChild(_panel);
    AbstractAppScreen::open();
}

void GamePanel::tick(double deltaTime) {
    AbstractAppScreen::tick(deltaTime);
    if (_closed)
        return;
    // Any button may end the panel or rebuild its view: each is held for its own tick, and nothing
    // runs once the panel has closed.
    if (auto fact = _factButton)
        fact->tick();
    if (_closed)
        return;
    // The local copy matters most here: a first-time CONTINUE makes buildUI reset _rightButton
    // while that button is still in its own tick. The left button is read afterwards and is then
    // the newly built one.
    if (auto right = _rightButton)
        right->tick();
    if (_closed)
        return;
    if (auto left = _leftButton)
        left->tick();
    if (_closed)
        return;
    if (auto toggle = _toggleButton)
        toggle->tick();
    if (_closed)
        return;

    // The slide and the header pop advance one step per call, whatever deltaTime says, so their
    // speed follows the tick rate.
    if (_panelSlide && !_panelSlide->complete())
        _panel->setY(_panelSlide->nextFrame());
    if (_headerPop && !_headerPop->complete())
        _header->setScale(_headerPop->nextFrame());
    if (!_activeTweenList.complete())
        _activeTweenList.render();
    if (_narrationBomb && _narrationBomb->active())
        _narrationBomb->tick();
    if (_currMode == SCOREBOARD)
        if (auto board = _scoreboard)
            board->tick();
}

void GamePanel::close() {
    // Set before anything is released, because close may be reached from a button's click within
    // tick, which checks this flag after each button.
    _closed = true;
    disposeBitmaps();
    stopNarrationListening();
    _narrationBomb.reset();
    _panelSlide.reset();
    _headerPop.reset();
    _activeTweenList = TweenList();
    _scoreboard.reset();
    // Null if close comes before init, as are the buttons checked below.
    if (_toggleClip)
        _toggleClip->removeEventListenersOf(this);
    for (const auto& button : {_toggleButton, _factButton})
        if (button) {
            button->removeEventListenersOf(this);
            button->dispose();
        }
    for (const auto& button : {_leftButton, _rightButton})
        if (button) {
            button->removeEventListenersOf(this);
            button->dispose();
        }
    AbstractAppScreen::close();
}

} // namespace game
