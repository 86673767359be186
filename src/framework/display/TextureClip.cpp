/*
 * Bakes a source timeline into bitmap shapes and a table of poses, then replays it by setting
 * properties on those shapes. Baking fills `_parts`, `labels` and `_frames` in one walk over the
 * source, which is not consulted again. `render` turns `_currentFrame` into a table row, applies
 * it and advances while playing; the goto methods only store a frame for it. Clones share the
 * read-only table but own their shapes, so each can stand on a different frame.
 */
#include "framework/display/TextureClip.h"

#include "platform/core/Log.h"

#include <algorithm>
#include <cmath>

namespace framework {

TextureClip::TextureClip(platform::MovieClip* source)
    : view(std::make_shared<platform::Sprite>()), _frames(std::make_shared<FrameTable>()) {
    view->setMouseChildren(false);
    if (!source)
        return;
    bake(*source);
    render();
}

// Shapes come from frame 1 alone, so the source is rewound before its children are read; the later
// frames add only poses and labels.
void TextureClip::bake(platform::MovieClip& source) {
    source.gotoAndStop(1);
    for (const auto& child : source.children()) {
        auto part = std::make_shared<BitmapShape>(child.get(), std::nullopt, RASTER_SCALE, RASTER_SCALE);
        view->addChild(part);
        _parts.push_back(std::move(part));
    }

    auto frames = std::make_shared<FrameTable>();
    const int total = source.totalFrames();
    frames->reserve(static_cast<std::size_t>(total));
    for (int f = 1; f <= total; ++f) {
        source.gotoAndStop(f);
        // Keeps just the labels placed on frame f; `emplace` leaves the first frame in place when
        // a name occurs again.
        for (const auto& label : source.currentLabels())
            if (label.frame == f)
                labels.emplace(label.name, f);
        const auto& children = source.children();
        if (children.size() != _parts.size())
            platform::Log::write("TextureClip: frame " + std::to_string(f) + " of \"" + source.name() +
                                 "\" has " + std::to_string(children.size()) + " parts, frame 1 has " +
                                 std::to_string(_parts.size()));
        std::vector<Pose> row;
        // Pairs children with parts by index: 5 children against 3 parts give 3 poses, 2 children
        // give 2.
        const std::size_t count = std::min(children.size(), _parts.size());
        row.reserve(count);
        for (std::size_t i = 0; i < count; ++i) {
            const auto& c = *children[i];
            row.push_back({c.x(), c.y(), c.scaleX(), c.scaleY(), c.rotation(), c.alpha()});
        }
        frames->push_back(std::move(row));
    }
    _frames = std::move(frames);
}

void TextureClip::setCurrentFrame(double frame) {
    // An empty table would make the upper bound 0, and `std::clamp` requires that it not be below
    // the lower one.
    const double last = std::max(1, totalFrames());
    // NaN is tested first because it compares false with both bounds and would pass through the
    // clamp.
    _currentFrame = std::isnan(frame) ? 1.0 : std::clamp(frame, 1.0, last);
}

void TextureClip::gotoLabel(std::string_view label) {
    auto it = labels.find(label);
    _currentFrame = it == labels.end() ? 0 : it->second;
}

void TextureClip::render() {
    const int total = totalFrames();
    // Halves round up; a frame outside the clip (or not a number) has no poses.
    const double rounded = std::floor(_currentFrame + 0.5);
    const bool inside = rounded >= 1 && rounded <= total;
    const int frame = inside ? static_cast<int>(rounded) : 0;

    // Advancing comes before the early return, so playback moves on even when nothing needs
    // drawing. In a 3-frame clip standing at 2, one call shows 2 and stores 3; the next shows 3
    // and ends playing.
    if (_playing) {
        if (_currentFrame < total)
            _currentFrame = std::min(_currentFrame + 1, static_cast<double>(total));
        else
            _playing = false;
    }

    if (!inside || frame == _renderedFrame)
        return;
    _renderedFrame = frame;
    const auto& row = (*_frames)[static_cast<std::size_t>(frame - 1)];
    for (std::size_t i = 0; i < row.size() && i < _parts.size(); ++i) {
        const Pose& pose = row[i];
        auto& part = *_parts[i];
        part.setX(pose[0]);
        part.setY(pose[1]);
        part.setScaleX(pose[2]);
        part.setScaleY(pose[3]);
        part.setRotation(pose[4]);
        part.setAlpha(pose[5]);
    }
}

std::unique_ptr<TextureClip> TextureClip::clone() const {
    auto copyClip = std::make_unique<TextureClip>();
    std::vector<std::shared_ptr<BitmapShape>> children;
    children.reserve(_parts.size());
    for (const auto& part : _parts)
        children.push_back(part->clone());
    copyClip->copy(_frames, labels, children);
    return copyClip;
}

void TextureClip::copy(std::shared_ptr<const FrameTable> frames,
                       std::map<std::string, int, std::less<>> newLabels,
                       const std::vector<std::shared_ptr<BitmapShape>>& children) {
    // `totalFrames` dereferences the table, so a null one becomes an empty one.
    _frames = frames ? std::move(frames) : std::make_shared<FrameTable>();
    labels = std::move(newLabels);
    for (const auto& part : _parts)
        view->removeChild(part.get());
    _parts.clear();
    for (const auto& child : children) {
        if (!child)
            continue;
        view->addChild(child);
        _parts.push_back(child);
    }
    _currentFrame = 1;
    // No real frame is 0, so the next `render` applies its row to the new shapes.
    _renderedFrame = 0;
    _playing = false;
}

} // namespace framework
