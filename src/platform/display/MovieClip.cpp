#include "platform/display/MovieClip.h"

#include "platform/core/Log.h"

#include <algorithm>
#include <stdexcept>

namespace platform {

namespace {
struct PlayingEntry {
    MovieClip* clip;
    std::weak_ptr<bool> alive;
};

std::vector<PlayingEntry>& playingClips() {
    static std::vector<PlayingEntry> list;
    return list;
}

MovieClip::FrameSoundPlayer& soundPlayer() {
    static MovieClip::FrameSoundPlayer player;
    return player;
}

const std::vector<FrameLabel> NO_LABELS;
} // namespace

MovieClip::MovieClip() = default;

MovieClip::MovieClip(std::shared_ptr<const TimelineData> timeline) : _timeline(std::move(timeline)) {
    showFrame(1);
}

MovieClip::~MovieClip() {
    stopFrameSound();
}

void MovieClip::setFrameSoundPlayer(FrameSoundPlayer player) {
    soundPlayer() = std::move(player);
}

const std::vector<FrameLabel>& MovieClip::currentLabels() const {
    return _timeline ? _timeline->labels : NO_LABELS;
}

std::string MovieClip::currentLabel() const {
    std::string label;
    int best = 0;
    for (const auto& l : currentLabels())
        if (l.frame <= _currentFrame && l.frame >= best) {
            best = l.frame;
            label = l.name;
        }
    return label;
}

std::string MovieClip::currentFrameLabel() const {
    for (const auto& l : currentLabels())
        if (l.frame == _currentFrame)
            return l.name;
    return {};
}

bool MovieClip::hasLabel(std::string_view label) const {
    return frameOfLabel(label) > 0;
}

int MovieClip::frameOfLabel(std::string_view label) const {
    for (const auto& l : currentLabels())
        if (l.name == label)
            return l.frame;
    return 0;
}

int MovieClip::resolveLabel(std::string_view label) const {
    int f = frameOfLabel(label);
    if (f == 0)
        throw std::invalid_argument("Frame label " + std::string(label) + " not found in scene " + name() +
                                    ".");
    return f;
}

void MovieClip::registerPlaying() {
    if (_registered)
        return;
    _registered = true;
    playingClips().push_back({this, aliveToken()});
}

void MovieClip::play() {
    if (totalFrames() <= 1 && !_timeline)
        return;
    _playing = true;
    registerPlaying();
}

void MovieClip::stop() {
    _playing = false;
}

void MovieClip::gotoAndStop(int frame) {
    _playing = false;
    showFrame(frame);
}

void MovieClip::gotoAndPlay(int frame) {
    showFrame(frame);
    play();
}

void MovieClip::gotoAndStop(std::string_view label) {
    gotoAndStop(resolveLabel(label));
}

void MovieClip::gotoAndPlay(std::string_view label) {
    gotoAndPlay(resolveLabel(label));
}

void MovieClip::nextFrame() {
    _playing = false;
    if (_currentFrame < totalFrames())
        showFrame(_currentFrame + 1);
}

void MovieClip::prevFrame() {
    _playing = false;
    if (_currentFrame > 1)
        showFrame(_currentFrame - 1);
}

void MovieClip::stopFrameSound() {
    if (_soundStopper) {
        auto stopper = std::move(_soundStopper);
        _soundStopper = nullptr;
        stopper();
    }
}

void MovieClip::showFrame(int frame) {
    frame = std::clamp(frame, 1, totalFrames());
    // Staying on the frame changes nothing (and does not restart its sound).
    if (_built && frame == _currentFrame)
        return;
    _built = true;
    _currentFrame = frame;
    if (!_timeline || _timeline->frames.empty())
        return;
    const TimelineFrame& target = _timeline->frames[static_cast<std::size_t>(frame - 1)];

    // Remove what the target frame no longer places.
    for (auto it = _placed.begin(); it != _placed.end();) {
        bool kept = std::any_of(target.placements.begin(), target.placements.end(),
                                [&](const FramePlacement& p) { return p.instanceKey == it->first; });
        auto child = it->second.lock();
        if (!kept || !child) {
            if (child) {
                _depthOf.erase(child.get());
                if (child->parent() == this)
                    removeChild(child.get());
            }
            it = _placed.erase(it);
        } else {
            ++it;
        }
    }

    // Place (or build) what the target frame shows, in depth order.
    for (const auto& p : target.placements) {
        std::shared_ptr<DisplayObject> child;
        if (auto it = _placed.find(p.instanceKey); it != _placed.end())
            child = it->second.lock();
        if (!child) {
            if (!p.create)
                continue;
            child = p.create();
            if (!child)
                continue;
            child->setName(p.name);
            child->placeFromTimeline(p.matrix, p.alpha, p.colorTransform, p.visible);
            // Insert above the placed children of lower depth, below those of higher depth; code-added
            // children stay on top.
            std::size_t index = 0;
            bool found = false;
            for (std::size_t i = 0; i < numChildren(); ++i) {
                auto d = _depthOf.find(getChildAt(i).get());
                if (d == _depthOf.end())
                    continue;
                if (d->second > p.depth) {
                    index = i;
                    found = true;
                    break;
                }
                index = i + 1;
            }
            if (!found && _depthOf.empty())
                index = 0;
            _placed[p.instanceKey] = child;
            _depthOf[child.get()] = p.depth;
            addChildAt(child, index);
        } else {
            child->placeFromTimeline(p.matrix, p.alpha, p.colorTransform, p.visible);
        }
    }
    // Masks refer to placements of the same frame.
    for (const auto& p : target.placements) {
        if (p.maskKey == 0)
            continue;
        auto c = _placed.find(p.instanceKey);
        auto m = _placed.find(p.maskKey);
        if (c != _placed.end() && m != _placed.end())
            if (auto child = c->second.lock())
                child->setMask(m->second.lock());
    }

    stopFrameSound();
    if (target.sound && soundPlayer()) {
        auto alive = aliveToken();
        auto stopper = soundPlayer()(*this, *target.sound);
        if (*alive)
            _soundStopper = std::move(stopper);
    }
}

void MovieClip::advancePlayingClips() {
    auto& list = playingClips();
    std::vector<PlayingEntry> snapshot = list;
    for (const auto& e : snapshot) {
        auto alive = e.alive.lock();
        if (!alive || !*alive || !e.clip->_playing)
            continue;
        auto keep = e.clip->weak_from_this().lock();
        MovieClip& clip = *e.clip;
        int total = clip.totalFrames();
        if (total <= 1)
            continue;
        try {
            clip.showFrame(clip._currentFrame >= total ? 1 : clip._currentFrame + 1);
        } catch (const std::exception& ex) {
            Log::write(std::string("Error: ") + ex.what());
        }
    }
    // Drop clips that were destroyed or stopped.
    std::erase_if(list, [](const PlayingEntry& e) {
        auto alive = e.alive.lock();
        if (!alive || !*alive)
            return true;
        if (!e.clip->_playing) {
            e.clip->_registered = false;
            return true;
        }
        return false;
    });
}

} // namespace platform
