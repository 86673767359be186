/*
 * Tends the corn field by queueing small pointer gestures and playing them back one step a frame.
 * A new decision is made only when the queue is empty, so a drag or tap is not cut short by
 * another. Each decision reads the field afresh from clip names and labels, and takes the first
 * thing that needs doing: tools for the plots, then crows, then ripe ears and gophers. The frame
 * count advances only while the game is playing, and it times the waits between waterings and
 * repeated taps.
 */
#include "players/PlantCornPlayers.h"

#include "game/screens/challenge/AbstractChallenge.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Stage.h"

#include <array>
#include <memory>

namespace players {

using platform::DisplayObject;
using platform::DisplayObjectContainer;
using platform::MovieClip;
using platform::Point;

namespace {

constexpr std::array<const char*, 4> EARS{"corn1", "corn2", "corn3", "corn4"};

// The plot clips of the field, in order.
std::vector<std::shared_ptr<MovieClip>> plotsOf(DisplayObject& plots) {
    std::vector<std::shared_ptr<MovieClip>> out;
    if (auto* field = dynamic_cast<DisplayObjectContainer*>(&plots))
        for (const auto& child : field->children())
            if (auto clip = std::dynamic_pointer_cast<MovieClip>(child))
                out.push_back(clip);
    return out;
}

// A plot without a stalk gives an empty string, which matches none of the stages and so leaves the
// plot alone.
std::string stageOf(const MovieClip& plot) {
    const auto stalk = plot.findAs<MovieClip>("cornStalk");
    return stalk ? stalk->currentLabel() : "";
}

bool growing(const std::string& stage) {
    return stage == "sprout" || stage == "teen" || stage == "adult";
}

// Every crow on the field: the clips with a pecking loop among their labels.
void crowsIn(const DisplayObject& object, std::vector<std::shared_ptr<MovieClip>>& out) {
    const auto* container = dynamic_cast<const DisplayObjectContainer*>(&object);
    if (!container)
        return;
    for (const auto& child : container->children()) {
        auto clip = std::dynamic_pointer_cast<MovieClip>(child);
        // A label that is present has a frame number above zero. A crow found is not searched
        // further; anything else is searched for crows inside it.
        if (clip && clip->frameOfLabel("peck_loop") > 0)
            out.push_back(clip);
        else
            crowsIn(*child, out);
    }
}

} // namespace

bool PlantCornPlayer::copyShown(const Turn& turn) {
    const auto layer = turn.game->findAs<DisplayObjectContainer>(COPIES);
    if (!layer)
        return false;
    for (const auto& child : layer->children())
        for (const char* name : COPY_NAMES)
            if (child->name() == name)
                return true;
    return false;
}

const DisplayObject* PlantCornPlayer::factOut(DisplayObject& plots) {
    for (const auto& plot : plotsOf(plots)) {
        // The fact may hang on the plot or on its stalk. It must also be on the stage, since a
        // clip's own visible flag can stay set after it is taken off the display list.
        auto fact = plot->findByPath("factoid");
        if (!fact)
            fact = plot->findByPath("cornStalk/factoid");
        if (fact && fact->visible() && fact->stage())
            return fact.get();
    }
    return nullptr;
}

// Three steps are queued, so a drag lasts three frames: press on the tool's icon, move to the
// plot's origin, release there. If the icon is missing nothing is queued.
void PlantCornPlayer::drag(const Turn& turn, Tool tool, const DisplayObject& plot) {
    const auto icon = turn.game->findByPath(ICONS[static_cast<std::size_t>(tool)]);
    if (!icon)
        return;
    const auto box = icon->getBounds(nullptr);
    const Point to = plot.localToGlobal({0, 0});
    _steps.push_back({Step::Kind::Press, {box.x + box.width / 2, box.y + box.height / 2}});
    _steps.push_back({Step::Kind::Move, to});
    _steps.push_back({Step::Kind::Release, to});
}

// False means the same object was tapped too recently, and lets the caller go on to the next
// candidate instead of waiting on this one.
bool PlantCornPlayer::tap(const DisplayObject& what, Point at) {
    const auto last = _lastTapped.find(&what);
    if (last != _lastTapped.end() && _frame - last->second < RETAP_FRAMES)
        return false;
    _lastTapped[&what] = _frame;
    _steps.push_back({Step::Kind::Press, at});
    _steps.push_back({Step::Kind::Release, at});
    return true;
}

bool PlantCornPlayer::tendPlots(const Turn& turn, DisplayObject& plots) {
    const auto field = plotsOf(plots);
    // While one of the named copies is on its layer, no plot gets a tool, so a second drag does
    // not start on top of it.
    const bool copyOut = copyShown(turn);
    for (std::size_t i = 0; i < field.size() && i < TENDED_PLOTS; ++i) {
        const std::string stage = stageOf(*field[i]);
        std::optional<Tool> tool;
        if (!copyOut && stage == "empty")
            tool = Tool::Shovel;
        else if (!copyOut && stage == "hole")
            tool = Tool::Seed;
        else if (!copyOut && stage == "planted")
            tool = Tool::Water;
        else if (!copyOut && growing(stage) && _frame - _lastWatered[i] >= WATER_EVERY_FRAMES)
            tool = Tool::Water;
        if (!tool)
            continue;
        // The first watering of a planted plot is timed too, so the sprout that follows waits out
        // the full interval. The time is noted when the drag is queued.
        if (*tool == Tool::Water)
            _lastWatered[i] = _frame;
        drag(turn, *tool, *field[i]);
        return true;
    }
    return false;
}

bool PlantCornPlayer::digForFact(const Turn& turn, DisplayObject& plots) {
    if (const auto* fact = factOut(plots)) {
        // The wait runs from the first frame the fact is seen, and starts over if it goes away and
        // comes back. Digging stops for as long as it is out.
        if (!_factSeenAt)
            _factSeenAt = _frame;
        return _frame - *_factSeenAt >= FACT_NOTICED_FRAMES && tap(*fact, fact->localToGlobal({0, 0}));
    }
    _factSeenAt.reset();
    if (copyShown(turn))
        return false;
    for (const auto& plot : plotsOf(plots))
        if (stageOf(*plot) == "empty") {
            drag(turn, Tool::Shovel, *plot);
            return true;
        }
    return false;
}

bool PlantCornPlayer::shooCrows(DisplayObject& plots) {
    std::vector<std::shared_ptr<MovieClip>> crows;
    crowsIn(plots, crows);
    for (auto it = _pecked.begin(); it != _pecked.end();)
        it = (*it)->stage() ? std::next(it) : _pecked.erase(it);
    for (const auto& crow : crows) {
        const std::string label = crow->currentLabel();
        if (label == "peck_loop")
            _pecked.insert(crow.get());
        // A crow on its way in rides in its ear's perch; a shooed one has left it.
        const bool perched = crow->parent() && crow->parent()->name() == "crowPerch";
        // A crow once seen pecking no longer counts as flying in, whatever label it shows later.
        // Early shooing taps only before that; otherwise the tap waits for the pecking loop.
        const bool flyingIn = perched && !_pecked.count(crow.get()) && label != "land_end";
        const bool wanted = _tending == Tending::EarlyCrows ? flyingIn : perched && label == "peck_loop";
        if (wanted && tap(*crow, crow->localToGlobal(CROW_POINT)))
            return true;
    }
    return false;
}

bool PlantCornPlayer::harvestAndShooGophers(DisplayObject& plots) {
    for (const auto& plot : plotsOf(plots)) {
        for (const char* name : EARS) {
            const auto ear = plot->findAs<MovieClip>(std::string("cornStalk/") + name);
            // An ear is ripe on its last frame. A clip of a single frame is always on its last, so
            // it is ruled out.
            if (ear && ear->visible() && ear->totalFrames() > 1 &&
                ear->currentFrame() == ear->totalFrames() && tap(*ear, ear->localToGlobal(EAR_POINT)))
                return true;
        }
        const auto gopher = plot->findAs<MovieClip>("gopher");
        const std::string label = gopher ? gopher->currentLabel() : "";
        if (gopher && gopher->visible() && (label == "eat_loop_start" || label == "eat_loop_end") &&
            tap(*gopher, gopher->localToGlobal(GOPHER_POINT)))
            return true;
    }
    return false;
}

// True means a task was picked. The chain stops at the first helper that finds one, so at most one
// gesture is queued; crows and harvest wait while any tended plot wants a tool.
bool PlantCornPlayer::decide(const Turn& turn) {
    const auto plots = turn.game->findByPath(PLOTS);
    if (!plots)
        return false;
    if (_tending == Tending::Fact)
        return digForFact(turn, *plots);
    return tendPlots(turn, *plots) || shooCrows(*plots) || harvestAndShooGophers(*plots);
}

void PlantCornPlayer::play(const Turn& turn, Pointer& pointer) {
    if (!turn.playing || !turn.game || _tending == Tending::Nothing)
        return;
    if (_steps.empty() && !decide(turn)) {
        ++_frame;
        return;
    }
    // A drag whose icon was not found still counts as a decision, so the queue can be empty here
    // and must not be read.
    if (_steps.empty()) {
        ++_frame;
        return;
    }
    // The first step goes out on the same frame as the decision: a drag decided on frame 10
    // presses on 10, moves on 11 and releases on 12, and the next decision comes on 13.
    const Step step = _steps.front();
    _steps.pop_front();
    switch (step.kind) {
    case Step::Kind::Press:
        pointer.press(step.at.x, step.at.y);
        break;
    case Step::Kind::Move:
        pointer.move(step.at.x, step.at.y);
        break;
    case Step::Kind::Release:
        pointer.release(step.at.x, step.at.y);
        break;
    }
    ++_frame;
}

} // namespace players
