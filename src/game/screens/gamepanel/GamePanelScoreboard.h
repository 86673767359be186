#pragma once

#include "game/screens/ScreenArt.h"
#include "game/screens/gamepanel/ScoreBoardAnimation.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {
class Event;
class MovieClip;
} // namespace platform
namespace framework {
class BasicSound;
class Timeline;
} // namespace framework

namespace game {

// The game panel's scoreboard after a run: the score and the best (storing a new best), then a
// frame-timed show of the failure stamp or the new-best badge, the stars won in this run one by one
// and the collection of a newly found fact, under a drum roll that a passed or failed sting ends
// once per run. The run's marks in `Voriri` say what is new; the show zeroes or clears them.
class GamePanelScoreboard {
public:
    // Where the scoreboard sits: centred on the panel's content area.
    static constexpr double CENTRE_X = 375;
    static constexpr double CENTRE_Y = 281;
    static constexpr int FIRST_FUSE = 10;
    static constexpr int STEP_GAP = 10;
    static constexpr int STAR_GAP = 15;
    // The fact collection waits this much longer than the next free step.
    static constexpr int FACT_DELAY = 5;
    static constexpr int STAR_COUNT = 5;
    static constexpr const char* SYMBOL_LABEL = "symbol";
    static constexpr const char* DONE_LABEL = "done";
    static constexpr const char* COLLECTED_SUFFIX = "_collected";
    static constexpr const char* FAILED_LABEL = "failed";

    static constexpr const char* SFX_DRUMROLL = "sb.drumroll";
    static constexpr const char* SFX_COMPLETE = "sb.drumroll.complete";
    static constexpr const char* SFX_FAIL = "sb.drumroll.fail";
    static constexpr const char* SFX_DYK = "sb.dyk";
    static constexpr const char* SFX_STAR = "sb.star";

    // The panel's pieces the scoreboard works on.
    struct Parts {
        std::shared_ptr<platform::MovieClip> scoreboard;
        std::shared_ptr<platform::MovieClip> header;
        std::shared_ptr<platform::MovieClip> redbanner;
        std::shared_ptr<platform::MovieClip> factCollect;
        std::shared_ptr<framework::Timeline> factCollectTimeline;
        std::shared_ptr<platform::MovieClip> factButtonTop;
    };
    using SoundLookup = std::function<std::shared_ptr<framework::BasicSound>(const std::string& id)>;

    GamePanelScoreboard(Parts parts, SoundLookup sounds, ScreenArt art);
    ~GamePanelScoreboard();
    GamePanelScoreboard(const GamePanelScoreboard&) = delete;
    GamePanelScoreboard& operator=(const GamePanelScoreboard&) = delete;

    // Fills the scoreboard from the run's result and queues the show; the scoreboard clip is then
    // ready to be added to the panel's content.
    void build();
    // Runs the queue, one frame.
    void tick();

    const std::vector<ScoreBoardAnimation>& queue() const { return _queue; }
    bool drama() const { return _drama; }
    // The best as shown.
    double best() const { return _best; }

private:
    struct StarParam {
        std::shared_ptr<platform::MovieClip> view;
        int index;
    };

    void fillScores(int score, double best, const std::string& unit, bool timeScore);
    void buildStars();
    void onStar(const std::any& param);
    void onFact(const std::any& param);
    void onFactCollectStep(platform::Event& event);
    void onLastStepComplete(platform::Event& event);
    void endDrama();
    void play(const std::string& id);
    void stopListening();

    Parts _parts;
    SoundLookup _sounds;
    ScreenArt _art;
    std::vector<ScoreBoardAnimation> _queue;
    std::vector<std::shared_ptr<framework::Timeline>> _timelines;
    std::shared_ptr<framework::Timeline> _lastStep;
    std::string _eraID;
    int _nextFuse = FIRST_FUSE;
    double _best = 0;
    bool _passed = false;
    bool _drama = false;
    bool _collecting = false;
};

} // namespace game
