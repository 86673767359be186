#pragma once

#include "framework/app/AbstractAppScreen.h"

#include <memory>
#include <optional>
#include <string>

namespace platform {
class DisplayObject;
class MouseEvent;
class MovieClip;
class TextField;
} // namespace platform
namespace framework {
class BasicSound;
class BasicTween;
class Timeline;
} // namespace framework

namespace game {

class Dakota;
class EraData;
class TimeBomb;

// The map on which the narrator speaks. In welcome mode ({era: "welcome"}) the map rises, the narrator
// walks on and speaks the welcome narration, and the screen hands over to the era list's intro pan
// while the narration plays on. In era mode ({era: an era id}) the map rises over the year line, the
// era's dates come in, and at a scripted moment the era's land builds out while the year marker slides
// to the era's year; at the script's end, the narration's end or a tap the screen returns to the era
// list. Each narration counts as heard once its file has loaded.
class Map : public framework::AbstractAppScreen {
public:
    static constexpr const char* WELCOME = "welcome";
    static constexpr const char* INTRO_NARRATION = "assets/audio/narration/map_introduction.mp3";
    static constexpr const char* ERA_NARRATION_PREFIX = "assets/audio/narration/map_";
    static constexpr const char* NARRATION_EXTENSION = ".mp3";
    static constexpr const char* COMPLETE_SUFFIX = "_complete";
    static constexpr const char* DAKOTA_PACK = "assets/dakota/";
    static constexpr const char* DAKOTA_PACKAGE = "Dakota";
    static constexpr const char* MAP_PACKAGE = "screens/Map";

    static constexpr double MAP_OFFSET_X = 50;
    static constexpr double MAP_START_MARGIN = 10;
    static constexpr int MAP_RISE_FRAMES = 30;
    static constexpr double TIMELINE_OFFSET_X = -260;
    static constexpr double TIMELINE_START_DROP = 500;
    static constexpr double TIMELINE_REST_OFFSET_Y = 200;
    static constexpr int TIMELINE_RISE_FRAMES = 25;
    static constexpr int TIMELINE_RISE_DELAY = 3;
    static constexpr double NARRATOR_OFFSET_Y = 75;
    static constexpr int MARKER_SLIDE_FRAMES = 60;
    static constexpr int MARKER_SLIDE_DELAY = 5;
    static constexpr int SKIP_FRAMES = 30;
    // The year line starts at this year and gives each year this many pixels.
    static constexpr int FIRST_YEAR = 1600;
    static constexpr double PIXELS_PER_YEAR = 2;

    Map();
    ~Map() override;

    void init(const platform::Value& params) override;
    void open() override;
    void tick(double deltaTime) override;
    void close() override;

    // The marker's x for a year, and the year its text shows at an x (x rounded, halves up; the
    // fraction of the year dropped).
    static double markerX(int year);
    static int markerYear(double x);

    bool introMode() const { return _introMode; }
    const EraData* currentEra() const { return _currentEra; }
    const std::shared_ptr<Dakota>& dakota() const { return _dakota; }
    const std::shared_ptr<framework::BasicSound>& currentNarration() const { return _currentNarration; }
    const std::shared_ptr<platform::MovieClip>& mapView() const { return _view; }
    const std::shared_ptr<platform::MovieClip>& timelineView() const { return _timeline; }
    const std::shared_ptr<platform::MovieClip>& marker() const { return _marker; }
    const std::shared_ptr<platform::MovieClip>& bgView() const { return _bg; }
    const framework::Timeline* mapLine() const { return _mapLine.get(); }
    const framework::Timeline* dateLine() const { return _dateLine.get(); }
    std::string dateText() const;
    std::string yearText() const;

private:
    void playEra(const std::string& eraID);
    void onWelcomeNarrationLoaded(platform::Event& event);
    void onEraNarrationLoaded(platform::Event& event);
    void onNarrationEnd(platform::Event& event);
    void onNarrationEvent(platform::Event& event);
    void onNarrationComplete(platform::Event& event);
    void onTap(platform::MouseEvent& event);
    void leaveWelcome();
    void leaveEra();
    void setMarkerX(double x);
    void setDateText(const std::string& text);
    void requestFadeToBlack();

    std::string _eraID;
    bool _introMode = false;
    bool _closed = false;
    EraData* _currentEra = nullptr;
    EraData* _previousEra = nullptr;

    std::shared_ptr<platform::MovieClip> _view;
    std::shared_ptr<platform::MovieClip> _timeline;
    std::shared_ptr<platform::MovieClip> _marker;
    std::shared_ptr<platform::MovieClip> _bg;
    std::shared_ptr<platform::TextField> _dateText;
    std::shared_ptr<platform::TextField> _yearText;

    std::unique_ptr<framework::BasicTween> _tween;
    std::unique_ptr<framework::BasicTween> _timelineTween;
    std::unique_ptr<framework::BasicTween> _markerTween;
    std::unique_ptr<framework::Timeline> _mapLine;
    std::unique_ptr<framework::Timeline> _dateLine;
    std::unique_ptr<framework::Timeline> _bgLine;

    std::shared_ptr<Dakota> _dakota;
    std::shared_ptr<TimeBomb> _skipBomb;
    std::shared_ptr<framework::BasicSound> _currentNarration;
    // Set while this screen waits for its narration's file: a close then also drops that narration.
    bool _narrationLoading = false;
};

} // namespace game
