/*
 * Records what an art package must contain and reports what its display tree lacks. The builder
 * calls append items under the current scope, either the root or an exported symbol, and return
 * the contract so that they chain. A check takes an instance of the scope, resolves the item's
 * path in it and collects problems, each with a readable text and a structured gap. Looking up a
 * path may move clips to other frames, so a check puts them back before it returns.
 */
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
    // An empty path yields `top` itself. "panel/title" is taken apart as "panel", then `start`
    // becomes 6 and "title" follows; a trailing slash adds no further step.
    std::shared_ptr<DisplayObject> current = top;
    std::size_t start = 0;
    while (current && start < path.size()) {
        std::size_t slash = path.find('/', start);
        std::string name = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        start = slash == std::string::npos ? path.size() : slash + 1;
        auto container = std::dynamic_pointer_cast<DisplayObjectContainer>(current);
        // A path that goes on below something that cannot hold children finds nothing. Clips moved
        // for earlier steps stay listed, so callers restore them even when the result is null.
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
                // A clip that revealed the child stays on that frame so that the child remains in
                // place while the caller inspects it; one that did not goes straight back.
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

// The scope set here, or by inSymbol, holds for all items added until the next change.
ArtContract& ArtContract::inRoot() {
    _scope.clear();
    return *this;
}

ArtContract& ArtContract::inSymbol(std::string exportName) {
    _scope = std::move(exportName);
    return *this;
}

ArtContract& ArtContract::child(std::string path, Kind kind) {
    Item item;
    item.scope = _scope;
    item.path = std::move(path);
    item.kind = kind;
    _items.push_back(std::move(item));
    return *this;
}

ArtContract& ArtContract::labels(std::string path, std::vector<std::string> labels, bool inOrder) {
    Item item;
    item.scope = _scope;
    item.path = std::move(path);
    item.kind = Kind::Clip;
    item.labels = std::move(labels);
    item.inOrder = inOrder;
    _items.push_back(std::move(item));
    return *this;
}

ArtContract& ArtContract::minFrames(std::string path, int frames) {
    Item item;
    item.scope = _scope;
    item.path = std::move(path);
    item.kind = Kind::Clip;
    item.minFrames = frames;
    _items.push_back(std::move(item));
    return *this;
}

ArtContract& ArtContract::minChildren(std::string path, int count) {
    Item item;
    item.scope = _scope;
    item.path = std::move(path);
    // Leaves `kind` alone, unlike labels and minFrames: the object need not be a clip.
    item.minChildren = count;
    _items.push_back(std::move(item));
    return *this;
}

ArtContract& ArtContract::eachChild(std::string path, std::string childPath,
                                    std::vector<std::string> labels) {
    Item item;
    item.scope = _scope;
    item.path = std::move(path);
    item.kind = Kind::Clip;
    item.labels = std::move(labels);
    item.eachChild = true;
    item.childPath = std::move(childPath);
    _items.push_back(std::move(item));
    return *this;
}

// Gives "Card/face:front" for scope Card, path face and lacking front; a root item drops the
// scope, and a missing object has nothing after the path.
std::string ArtContract::Gap::shortForm() const {
    std::string s = scope.empty() ? path : scope + (path.empty() ? "" : "/" + path);
    return lacks.empty() ? s : s + ":" + lacks;
}

void ArtContract::checkEachChild(const Item& item, DisplayObject& top, std::vector<Problem>& problems) const {
    std::vector<std::pair<std::shared_ptr<MovieClip>, int>> moved;
    auto container = std::dynamic_pointer_cast<DisplayObjectContainer>(find(top.self(), item.path, moved));
    if (!container) {
        problems.push_back({{item.scope, item.path, ""}, where(item.scope, item.path) + " is missing"});
    } else {
        for (const auto& child : container->children()) {
            // The copy describes the requirement on one child. Clearing `eachChild` keeps
            // checkItem from sending it back here without end.
            Item member = item;
            member.eachChild = false;
            member.path = item.childPath;
            std::vector<Problem> found;
            checkItem(member, *child, found);
            const std::string base = (item.path.empty() ? "" : item.path + "/") + child->name();
            const std::string path = item.childPath.empty() ? base : base + "/" + item.childPath;
            // checkItem knows only the path below the child, so its prefix is replaced by the full
            // one: for path "list", child "row1" and childPath "title", "root 'title' is missing"
            // becomes "root 'list/row1/title' is missing".
            for (auto& problem : found) {
                problem.gap.path = path;
                const auto at = where(item.scope, member.path);
                problem.text = where(item.scope, path) + problem.text.substr(at.size());
                problems.push_back(std::move(problem));
            }
        }
    }
    // Restored only after the children were visited, since they may exist only on the borrowed
    // frame. Going backwards puts an inner clip back before its parent changes frame.
    for (auto it = moved.rbegin(); it != moved.rend(); ++it)
        it->first->gotoAndStop(it->second);
}

void ArtContract::checkItem(const Item& item, DisplayObject& top, std::vector<Problem>& problems) const {
    if (item.eachChild)
        return checkEachChild(item, top, problems);
    std::vector<std::pair<std::shared_ptr<MovieClip>, int>> moved;
    auto object = find(top.self(), item.path, moved);
    const std::string at = where(item.scope, item.path);
    auto report = [&](std::string lacks, std::string text) {
        problems.push_back({{item.scope, item.path, std::move(lacks)}, at + text});
    };
    if (!object) {
        report("", " is missing");
    } else if (item.kind == Kind::Text && !std::dynamic_pointer_cast<TextField>(object)) {
        report("text field", " is not a text field");
    } else if (item.kind == Kind::Clip) {
        auto clip = std::dynamic_pointer_cast<MovieClip>(object);
        if (!clip) {
            report("clip", " is not a clip");
        } else {
            // With `inOrder`, frames have to rise strictly. Labels on frames 1, 10 and 5 report
            // the third, and two labels on one frame report the second. `last` follows the found
            // frame even after a report, so a fourth label is compared with 5, not 10.
            int last = 0;
            std::string lastLabel;
            for (const auto& label : item.labels) {
                int frame = clip->frameOfLabel(label);
                if (frame == 0) {
                    report(label, " lacks the label '" + label + "'");
                    // A label that is not found leaves `last` alone, so the next one is compared
                    // with the last found.
                    continue;
                }
                if (item.inOrder && frame <= last)
                    report(label, " has the label '" + label + "' on frame " + std::to_string(frame) +
                                      ", not after '" + lastLabel + "'");
                last = frame;
                lastLabel = label;
            }
            if (clip->totalFrames() < item.minFrames)
                report(std::to_string(item.minFrames) + " frames",
                       " has " + std::to_string(clip->totalFrames()) + " frames, needs at least " +
                           std::to_string(item.minFrames));
        }
    }
    // Runs beside the kind checks, so one object can give several problems; an object that cannot
    // hold children counts as having 0.
    if (object && item.minChildren > 0) {
        auto container = std::dynamic_pointer_cast<DisplayObjectContainer>(object);
        const auto count = container ? static_cast<int>(container->numChildren()) : 0;
        if (count < item.minChildren)
            report(std::to_string(item.minChildren) + " children", " has " + std::to_string(count) +
                                                                       " children, needs at least " +
                                                                       std::to_string(item.minChildren));
    }
    for (auto it = moved.rbegin(); it != moved.rend(); ++it)
        it->first->gotoAndStop(it->second);
}

std::vector<std::string> ArtContract::check(const ArtPackage& package) const {
    std::vector<Problem> found;
    std::vector<std::string> problems;
    // Items of one scope share one instance, which is why each check has to leave the frames as it
    // found them. A null is stored too, so a symbol that is not exported is reported once, however
    // many items name it.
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
        if (it->second) {
            found.clear();
            checkItem(item, *it->second, found);
            for (auto& problem : found)
                problems.push_back(std::move(problem.text));
        }
    }
    return problems;
}

std::vector<std::string> ArtContract::check(DisplayObject& root) const {
    std::vector<std::string> problems;
    for (auto& gap : rootProblems(root))
        problems.push_back(std::move(gap.text));
    return problems;
}

std::vector<ArtContract::Gap> ArtContract::gaps(DisplayObject& root) const {
    std::vector<Gap> gaps;
    for (auto& problem : rootProblems(root))
        gaps.push_back(std::move(problem.gap));
    return gaps;
}

// Items under a symbol are skipped, since a bare root offers no package to create their instances
// from.
std::vector<ArtContract::Problem> ArtContract::rootProblems(DisplayObject& root) const {
    std::vector<Problem> problems;
    for (const auto& item : _items)
        if (item.scope.empty())
            checkItem(item, root, problems);
    return problems;
}

std::vector<std::string> ArtContract::checkFile(const std::filesystem::path& file) const {
    std::string error;
    auto package = ArtPackage::load(file, &error);
    // A load failure comes back as a single problem, so an empty result means that the package was
    // loaded and met the contract.
    if (!package)
        return {"the package " + file.string() + " cannot be loaded: " + error};
    return check(*package);
}

} // namespace platform
