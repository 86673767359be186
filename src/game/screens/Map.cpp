/*
 * Plays one narrated visit to the map as a chain of listeners and per-frame tweens. init picks
 * welcome or era mode from the parameters and lays out the art; open starts the rise. Welcome mode
 * asks for its narration in open, era mode only when tick sees the rise finish and calls playEra.
 * Once the sound file has loaded, the narrator gets it with its cue script, and the cues return
 * through onNarrationEvent to fade, pan or build out the map. Several endings can arrive in one
 * visit, so both leave methods test _closed, which close sets first.
 */
#include "game/screens/Map.h"

#include "framework/app/App.h"
#include "framework/app/AppSettings.h"
#include "framework/app/AppState.h"
#include "framework/display/Timeline.h"
#include "framework/media/BasicSound.h"
#include "framework/motion/BasicTween.h"
#include "framework/motion/easing/Back.h"
#include "framework/motion/easing/Quint.h"
#include "framework/net/AssetPackageSync.h"
#include "game/QuorvaleEvent.h"
#include "game/animation/TimeBomb.h"
#include "game/audio/SoundFX.h"
#include "game/dakota/Dakota.h"
#include "game/dakota/DakotaEvent.h"
#include "game/dakota/NarrativeScriptEvent.h"
#include "game/dakota/NarrativeScripts.h"
#include "game/screens/ScreenArt.h"
#include "game/screens/ScreenID.h"
#include "game/screens/era/Eras.h"
#include "game/user/User.h"
#include "platform/core/Log.h"
#include "platform/display/MovieClip.h"
#include "platform/display/TextField.h"
#include "platform/events/MouseEvent.h"

#include <cmath>

namespace game {

using framework::App;
using framework::BasicTween;
using framework::Timeline;
using platform::Event;
using platform::Log;
using platform::MovieClip;
using platform::Value;

namespace {

constexpr const char* LIB_ID = "lib";
constexpr const char* DAKOTA_ID = "dakota";
constexpr const char* PANEL_SLIDE_ID = "panelslide";
constexpr const char* PANEL_SLIDE_FILE = "ui/Panel_Open.mp3";

constexpr framework::EaseFunction BACK_OUT = &framework::Back::easeOut;
constexpr framework::EaseFunction QUINT_OUT = &framework::Quint::easeOut;
constexpr framework::EaseFunction QUINT_IN_OUT = &framework::Quint::easeInOut;

// The dimensions are optional; until they are known the tallest supported height stands in, so the
// start positions still have a value.
double screenHeight() {
    const auto& dims = App::settings().screenDimensions;
    return dims ? dims->height : framework::AppSettings::MAX_HEIGHT;
}

} // namespace

Map::Map() : AbstractAppScreen(std::make_shared<framework::AssetPackageSync>()) {
    assets->addSWF(LIB_ID, App::settings().assetPath, MAP_PACKAGE);
    // The narrator is one file for every definition.
    assets->addSWF(DAKOTA_ID, DAKOTA_PACK, DAKOTA_PACKAGE);
    assets->addAudio(PANEL_SLIDE_ID, framework::AppSettings::PATH_AUDIO, PANEL_SLIDE_FILE);
}

// The narrator and the narration are shared objects that may outlive this screen, and their
// listeners hold a bare this. Removing them here covers a screen destroyed without close.
Map::~Map() {
    if (_dakota)
        _dakota->removeEventListenersOf(this);
    if (_currentNarration)
        _currentNarration->removeEventListenersOf(this);
}

// 1750 gives (1750 - 1600) * 2 = 300. Years before FIRST_YEAR give a negative x.
double Map::markerX(int year) {
    return (year - FIRST_YEAR) * PIXELS_PER_YEAR;
}

// The division is in floating point and the cast drops the fraction: x 299.5 rounds to 300 and
// gives 1750, while x 299 gives 1749.5 and so 1749.
int Map::markerYear(double x) {
    return static_cast<int>(FIRST_YEAR + std::floor(x + 0.5) / PIXELS_PER_YEAR);
}

void Map::init(const Value& params) {
    // Missing art stands in empty, so the narration still leads the screen on.
    const ScreenArt art("Map");
    auto root = std::dynamic_pointer_cast<MovieClip>(assets->getSWF(LIB_ID));
    if (!root)
        Log::write(std::string("[Map] the art package ") + MAP_PACKAGE + " did not load");
    const platform::Point centre = App::settings().center();
    const double height = screenHeight();

    _view = art.clip(root.get(), "map");
    _view->setX(centre.x + MAP_OFFSET_X);
    // Starts below the bottom edge by half the map's height plus the margin, cut to a whole pixel.
    // A screen 640 high and a map 401 high give 640 + 200.5 + 10 = 850.5, so 850.
    _view->setY(static_cast<int>(height + _view->height() / 2 + MAP_START_MARGIN));
    _mapLine = std::make_unique<Timeline>(_view);
    _timeline = art.clip(root.get(), "timeline");
    _timeline->setX(centre.x + TIMELINE_OFFSET_X);
    _timeline->setY(static_cast<int>(height + TIMELINE_START_DROP));
    _marker = art.clip(_timeline.get(), "marker");
    _yearText = art.text(_marker.get(), "yearText");
    auto date = art.clip(_view.get(), "date");
    _dateLine = std::make_unique<Timeline>(date);
    _dateText = art.text(date.get(), "dateLabel/dateText");
    _bg = art.clip(root.get(), "bg");
    _bg->setX(centre.x);
    _bg->setY(centre.y);
    _bgLine = std::make_unique<Timeline>(_bg);

    auto narratorArt = std::dynamic_pointer_cast<MovieClip>(assets->getSWF(DAKOTA_ID));
    _dakota = std::make_shared<Dakota>(narratorArt ? narratorArt->getChildAs<MovieClip>(DAKOTA_ID) : nullptr);
    _dakota->view->setX(0);
    _dakota->view->setY(centre.y + NARRATOR_OFFSET_Y);
    _dakota->addEventListener(DakotaEvent::NARRATION_EVENT, this, &Map::onNarrationEvent);
    _dakota->addEventListener(DakotaEvent::NARRATION_COMPLETE, this, &Map::onNarrationComplete);

    _eraID = params.get("era").asString();
    if (_eraID == WELCOME) {
        // Welcome mode stops here with both era pointers null, which is why later code tests
        // _currentEra before using it.
        _introMode = true;
        return;
    }
    _currentEra = Eras::getEraByID(_eraID);
    if (!_currentEra)
        Log::write("[Map] unknown era '" + _eraID + "'");
    // The match is by address, so the list has to refer to the same objects getEraByID hands out.
    // The loop starts at 1 because the first era has no predecessor; for it, and for an unknown
    // id, _previousEra stays null.
    const auto eras = Eras::ERA_LIST();
    for (std::size_t i = 1; i < eras.size(); ++i)
        if (&eras[i] == _currentEra)
            _previousEra = &eras[i - 1];
    // The screen starts where the previous era's introduction ended.
    if (_previousEra) {
        setMarkerX(markerX(_previousEra->year()));
        setDateText(_previousEra->dateRange());
        _dateLine->gotoAndStop(_dateLine->totalFrames());
        _mapLine->gotoAndStop(_previousEra->id() + COMPLETE_SUFFIX);
    } else {
        // With no earlier era the marker stands at the start of the line and reads 1600.
        setMarkerX(0);
    }
}

void Map::open() {
    const platform::Point centre = App::settings().center();
    // Must stay the same formula as in init, or the map would jump when the tween's first value
    // replaces its position.
    const double startY = static_cast<int>(screenHeight() + _view->height() / 2 + MAP_START_MARGIN);
    _view->setY(startY);
    addChild(_bg);
    addChild(_view);
    if (_introMode) {
        // The tween takes a start and a change, not an end: from 850 to a centre of 320 the change
        // is -530.
        _tween = std::make_unique<BasicTween>(startY, centre.y - startY, MAP_RISE_FRAMES, BACK_OUT);
        _currentNarration = App::sfx().loadNarration(INTRO_NARRATION);
        _narrationLoading = true;
        _currentNarration->addEventListener(Event::COMPLETE, this, &Map::onWelcomeNarrationLoaded);
        _dakota->setupLooks(WELCOME);
    } else {
        _tween = std::make_unique<BasicTween>(startY, centre.y - startY, MAP_RISE_FRAMES, QUINT_OUT);
        const double lineStart = _timeline->y();
        _timelineTween =
            std::make_unique<BasicTween>(lineStart, centre.y + TIMELINE_REST_OFFSET_Y - lineStart,
                                         TIMELINE_RISE_FRAMES, QUINT_OUT, TIMELINE_RISE_DELAY);
        addChild(_timeline);
        _dakota->setupLooks(_eraID);
    }
    if (auto slide = assets->getAudio(PANEL_SLIDE_ID))
        slide->play();
    // Added after the map and the year line, so the narrator is drawn in front of them.
    addChild(_dakota->view);
    _bgLine->play();
    addEventListener(platform::MouseEvent::MOUSE_UP, this, &Map::onTap);
    App::dispatch().dispatchEvent(QuorvaleEvent(QuorvaleEvent::FADE_KILL));
    AbstractAppScreen::open();
}

// The elapsed time is ignored: each call moves a tween by one step, so all durations here are
// counted in frames.
void Map::tick(double) {
    if (_closed)
        return;
    // The outer test fails from the next frame on, so the inner branch is reached once and playEra
    // runs a single time per visit. Welcome mode skips it, as its narration was requested in open.
    if (_tween && !_tween->complete()) {
        _view->setY(_tween->nextFrame());
        if (_tween->complete() && !_introMode)
            playEra(_eraID);
    }
    if (_timelineTween && !_timelineTween->complete())
        _timeline->setY(_timelineTween->nextFrame());
    if (_markerTween && !_markerTween->complete())
        setMarkerX(_markerTween->nextFrame());
    if (_dakota && _dakota->narrating) {
        // A cue may close this screen; the narrator stays alive until its tick returns.
        auto dakota = _dakota;
        dakota->tick();
        if (_closed)
            return;
    }
    // The local copy keeps the bomb and its callback alive while they run: the callback leaves the
    // screen, and the close that may follow resets _skipBomb.
    if (auto bomb = _skipBomb; bomb && bomb->active())
        bomb->tick();
}

// Rewinds the date clip, which init may have left on its last frame, and sets the new dates before
// playing it. The map goes to the label named after the era, and an id of abc loads
// assets/audio/narration/map_abc.mp3.
void Map::playEra(const std::string& eraID) {
    _currentEra = Eras::getEraByID(eraID);
    _dateLine->gotoAndStop(1);
    if (_currentEra)
        setDateText(_currentEra->dateRange());
    _dateLine->play();
    _mapLine->gotoAndStop(eraID);
    _currentNarration = App::sfx().loadNarration(ERA_NARRATION_PREFIX + eraID + NARRATION_EXTENSION);
    _narrationLoading = true;
    _currentNarration->addEventListener(Event::COMPLETE, this, &Map::onEraNarrationLoaded);
}

void Map::onWelcomeNarrationLoaded(Event&) {
    // Once this flag is cleared, close no longer stops the narration, which lets the welcome
    // speech carry on under the next screen.
    _narrationLoading = false;
    _currentNarration->removeEventListener(Event::COMPLETE, this, &Map::onWelcomeNarrationLoaded);
    _dakota->playNarritive(_currentNarration, NarrativeScripts::WELCOME());
    if (auto* user = App::user())
        user->playedNarration(WELCOME);
    _currentNarration->play();
}

void Map::onEraNarrationLoaded(Event&) {
    _narrationLoading = false;
    _currentNarration->removeEventListener(Event::COMPLETE, this, &Map::onEraNarrationLoaded);
    // Only era mode listens for the end of the sound, so an era without a script, which gets an
    // empty one below, still leaves the screen when its narration ends.
    _currentNarration->addEventListener(Event::SOUND_COMPLETE, this, &Map::onNarrationEnd);
    const auto* script = NarrativeScripts::forEra(_eraID);
    if (!script)
        Log::write("[Map] no narration script for era '" + _eraID + "'");
    _dakota->quickWalkOn();
    _dakota->playNarritive(_currentNarration, script ? *script : NarrativeScripts::Script{});
    if (auto* user = App::user())
        user->playedNarration(_eraID);
    _currentNarration->play();
}

void Map::onNarrationEvent(Event& event) {
    const std::string& name = event.data.asString();
    if (name == NarrativeScriptEvent::WALK_ON) {
        _dakota->walkOn();
    } else if (name == NarrativeScriptEvent::FADEOUT) {
        requestFadeToBlack();
    } else if (name == NarrativeScriptEvent::ERA_PAN) {
        leaveWelcome();
    } else if (name == NarrativeScriptEvent::ERA_BUILDOUT) {
        // Plays on to the label where a later era's init will place the map. For an unknown era
        // the marker's target equals its start, so the change is 0 and it stays put; otherwise a
        // slide from 1700 to 1750 runs from x 200 to x 300.
        _mapLine->play(_eraID + COMPLETE_SUFFIX);
        const double from = _marker->x();
        const double to = _currentEra ? markerX(_currentEra->year()) : from;
        _markerTween = std::make_unique<BasicTween>(from, to - from, MARKER_SLIDE_FRAMES, QUINT_IN_OUT,
                                                    MARKER_SLIDE_DELAY);
    }
}

void Map::onNarrationComplete(Event&) {
    // The welcome screen does not leave when its script ends; it leaves on the ERA_PAN cue or
    // after a tap.
    if (!_introMode)
        leaveEra();
}

// The script and the sound may end at different moments. Whichever is first leaves, and the
// _closed test in leaveEra stops the other after a close.
void Map::onNarrationEnd(Event&) {
    leaveEra();
}

void Map::onTap(platform::MouseEvent&) {
    if (_closed)
        return;
    if (_introMode) {
        // Each tap starts the delay and the fade anew; the narration plays on.
        _skipBomb = std::make_shared<TimeBomb>(SKIP_FRAMES, [this](const std::any&) { leaveWelcome(); });
        requestFadeToBlack();
        return;
    }
    if (App::sfx().narration())
        App::sfx().stopNarration();
    leaveEra();
}

void Map::leaveWelcome() {
    if (_closed)
        return;
    App::state().callScreen(ScreenID::ERA_SELECT, Value::object({{"era", WELCOME}}));
}

void Map::leaveEra() {
    if (_closed)
        return;
    // challengeMode is sent only from era mode; leaveWelcome passes the era alone.
    App::state().callScreen(ScreenID::ERA_SELECT, Value::object({{"era", _eraID}, {"challengeMode", true}}));
}

void Map::requestFadeToBlack() {
    // The event type the shell answers with a fade to black over its default length.
    App::dispatch().dispatchEvent(QuorvaleEvent(QuorvaleEvent::FADE_TO_BLACK));
}

// Position and year text change together here, so the number counts along while the marker slides.
// Moving the marker directly would leave the text behind.
void Map::setMarkerX(double x) {
    _marker->setX(x);
    _yearText->setText(std::to_string(markerYear(x)));
}

void Map::setDateText(const std::string& text) {
    _dateText->setText(text);
}

std::string Map::dateText() const {
    return _dateText->text();
}

std::string Map::yearText() const {
    return _yearText->text();
}

void Map::close() {
    if (!_closed) {
        // Set before the teardown, so anything the steps below trigger finds the screen already
        // closed.
        _closed = true;
        _skipBomb.reset();
        if (_dakota) {
            // Listeners go before the narrator is closed, so nothing it sends while closing can
            // come back here.
            _dakota->removeEventListenersOf(this);
            _dakota->close();
        }
        if (_currentNarration) {
            _currentNarration->removeEventListenersOf(this);
            // A narration still loading for this screen would otherwise sit unheard in the shared slot.
            if (_narrationLoading && App::sfx().narration() == _currentNarration)
                App::sfx().stopNarration();
            _narrationLoading = false;
        }
        removeEventListener(platform::MouseEvent::MOUSE_UP, this, &Map::onTap);
    }
    // Runs on a repeated close as well; only this screen's own teardown is limited to the first
    // call.
    AbstractAppScreen::close();
}

} // namespace game
