#pragma once

#include "game/dakota/NarrativeScriptMarker.h"
#include "platform/events/EventDispatcher.h"

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {
class MovieClip;
}
namespace framework {
class BasicSound;
class Timeline;
} // namespace framework

namespace game {

// The narrator who walks onto the map and speaks its narrations. It drives its clip (the body, with
// the head and hair inside) but is no display object itself: the owner adds `view` to the display and
// ticks the narrator once per frame while `narrating`. Each tick compares the narration's playing
// position with the next cue of the script, performs at most one cue and reports script events and the
// script's end as `DakotaEvent`s.
class Dakota : public platform::EventDispatcher {
public:
    static constexpr const char* HEAD = "head";
    static constexpr const char* HAT = "hat";
    static constexpr const char* HAIR = "hair";
    static constexpr const char* WALKOUT = "walkout";
    static constexpr const char* TALK = "talk";
    static constexpr const char* TALK_END = "talk_end";
    static constexpr const char* QUICK_WALKOUT = "quickwalkout";
    static constexpr const char* QUICK_WALKOUT_END = "quickwalkout_end";
    static constexpr const char* HEAD_OPEN = "open";

    // A null clip stands in as an empty one, so a narrator without art still follows its script.
    explicit Dakota(std::shared_ptr<platform::MovieClip> view);
    ~Dakota() override;

    // Shows the hat and hair of a look ("welcome" or an era id).
    void setupLooks(const std::string& era);
    // The long walk-on from where the body stands to "walkout".
    void walkOn();
    // The short walk-on, from "quickwalkout" to "quickwalkout_end".
    void quickWalkOn();
    // Follows `narrative` (copied) against the position of `audio`; neither plays nor moves anything.
    void playNarritive(std::shared_ptr<framework::BasicSound> audio,
                       const std::vector<NarrativeScriptMarker>& narrative);
    void tick();
    // Stops following the script and forgets the sound; the clip stays where it is.
    void close();

    bool talking() const { return _talking; }
    const std::optional<NarrativeScriptMarker>& currentMarker() const { return _currentMarker; }
    const framework::Timeline& timeline() const { return *_timeline; }
    const framework::Timeline* headline() const { return _headline.get(); }

    const std::shared_ptr<platform::MovieClip> view;
    bool narrating = false;

private:
    void perform(const NarrativeScriptMarker& marker);
    void speak();
    void setTalking(bool talking);
    void startTalkLoop();
    void onBodyComplete(platform::Event& event);

    std::shared_ptr<platform::MovieClip> _head;
    std::unique_ptr<framework::Timeline> _timeline;
    std::unique_ptr<framework::Timeline> _headline;
    std::shared_ptr<framework::BasicSound> _audio;
    std::deque<NarrativeScriptMarker> _narrative;
    std::optional<NarrativeScriptMarker> _currentMarker;
    bool _talking = false;
};

} // namespace game
