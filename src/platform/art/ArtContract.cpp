#include "platform/art/ArtContract.h"

#include "platform/art/ArtPackage.h"
#include "platform/display/MovieClip.h"
#include "platform/display/TextField.h"

#include <map>

namespace platform {

namespace {
// Finds the object at a path, trying every frame of a clip whose current frame lacks the child.
// Clips it moves are listed in `moved` with the frame to put back.
std::shared_ptr<DisplayObject> find(const std::shared_ptr<DisplayObject>& top, const std::string& path,
                                    std::vector<std::pair<std::shared_ptr<MovieClip>, int>>& moved) {
    std::shared_ptr<DisplayObject> current = top;
    std::size_t start = 0;
    while (current && start < path.size()) {
        std::size_t slash = path.find('/', start);
        std::string name = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        start = slash == std::string::npos ? path.size() : slash + 1;
        auto container = std::dynamic_pointer_cast<DisplayObjectContainer>(current);
        if (!container)
            return nullptr;
        auto next = container->getChildByName(name);
        if (!next)
            if (auto clip = std::dynamic_pointer_cast<MovieClip>(container)) {
                int original = clip->currentFrame();
                for (int f = 1; f <= clip->totalFrames() && !next; ++f) {
                    if (f == original)
                        continue;
                    clip->gotoAndStop(f);
                    next = clip->getChildByName(name);
                }
                if (next)
                    moved.emplace_back(clip, original);
                else
                    clip->gotoAndStop(original);
            }
        current = next;
    }
    return current;
}

std::string where(const std::string& scope, const std::string& path) {
    std::string s = scope.empty() ? "root" : scope;
    return path.empty() ? s : s + " '" + path + "'";
}
} // namespace

ArtContract& ArtContract::inRoot() {
    _scope.clear();
    return *this;
}

ArtContract& ArtContract::inSymbol(std::string exportName) {
    _scope = std::move(exportName);
    return *this;
}

ArtContract& ArtContract::child(std::string path, Kind kind) {
    _items.push_back({_scope, std::move(path), kind, {}, false, 0});
    return *this;
}

ArtContract& ArtContract::labels(std::string path, std::vector<std::string> labels, bool inOrder) {
    _items.push_back({_scope, std::move(path), Kind::Clip, std::move(labels), inOrder, 0});
    return *this;
}

ArtContract& ArtContract::minFrames(std::string path, int frames) {
    _items.push_back({_scope, std::move(path), Kind::Clip, {}, false, frames});
    return *this;
}

void ArtContract::checkItem(const Item& item, DisplayObject& top, std::vector<std::string>& problems) const {
    std::vector<std::pair<std::shared_ptr<MovieClip>, int>> moved;
    auto object = find(top.self(), item.path, moved);
    std::string at = where(item.scope, item.path);
    if (!object) {
        problems.push_back(at + " is missing");
    } else if (item.kind == Kind::Text && !std::dynamic_pointer_cast<TextField>(object)) {
        problems.push_back(at + " is not a text field");
    } else if (item.kind == Kind::Clip) {
        auto clip = std::dynamic_pointer_cast<MovieClip>(object);
        if (!clip) {
            problems.push_back(at + " is not a clip");
        } else {
            int last = 0;
            std::string lastLabel;
            for (const auto& label : item.labels) {
                int frame = clip->frameOfLabel(label);
                if (frame == 0) {
                    problems.push_back(at + " lacks the label '" + label + "'");
                    continue;
                }
                if (item.inOrder && frame <= last)
                    problems.push_back(at + " has the label '" + label + "' on frame " +
                                       std::to_string(frame) + ", not after '" + lastLabel + "'");
                last = frame;
                lastLabel = label;
            }
            if (clip->totalFrames() < item.minFrames)
                problems.push_back(at + " has " + std::to_string(clip->totalFrames()) +
                                   " frames, needs at least " + std::to_string(item.minFrames));
        }
    }
    for (auto it = moved.rbegin(); it != moved.rend(); ++it)
        it->first->gotoAndStop(it->second);
}

std::vector<std::string> ArtContract::check(const ArtPackage& package) const {
    std::vector<std::string> problems;
    std::map<std::string, std::shared_ptr<DisplayObject>> instances;
    for (const auto& item : _items) {
        auto it = instances.find(item.scope);
        if (it == instances.end()) {
            std::shared_ptr<DisplayObject> instance;
            if (item.scope.empty())
                instance = package.createRoot();
            else if (package.isExported(item.scope))
                instance = package.create(item.scope);
            else
                problems.push_back("the package does not export '" + item.scope + "'");
            it = instances.emplace(item.scope, instance).first;
        }
        if (it->second)
            checkItem(item, *it->second, problems);
    }
    return problems;
}

std::vector<std::string> ArtContract::check(DisplayObject& root) const {
    std::vector<std::string> problems;
    for (const auto& item : _items)
        if (item.scope.empty())
            checkItem(item, root, problems);
    return problems;
}

std::vector<std::string> ArtContract::checkFile(const std::filesystem::path& file) const {
    std::string error;
    auto package = ArtPackage::load(file, &error);
    if (!package)
        return {"the package " + file.string() + " cannot be loaded: " + error};
    return check(*package);
}

} // namespace platform
