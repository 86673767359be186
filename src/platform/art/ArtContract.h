#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class ArtPackage;
class DisplayObject;

// What code expects of a package's art: children found by paths of instance names
// ("eye_left/pupil/pupil"), their kinds, frame labels (optionally in order) and least frame counts,
// in the root clip or in exported symbols. `check` reports every item that is missing, one line each,
// so a test (or a game, once its art has loaded) sees the whole gap at once. A child that a timeline
// shows only on some frames is looked for on every frame of its parent.
class ArtContract {
public:
    enum class Kind { Any, Clip, Text };

    // Following items are looked up in the root clip (the default).
    ArtContract& inRoot();
    // Following items are looked up in a new instance of this exported symbol.
    ArtContract& inSymbol(std::string exportName);

    // A child at `path` ("" is the scope's object itself).
    ArtContract& child(std::string path, Kind kind = Kind::Any);
    ArtContract& clip(std::string path) { return child(std::move(path), Kind::Clip); }
    ArtContract& text(std::string path) { return child(std::move(path), Kind::Text); }
    // A clip at `path` that has every label (in the given order of frames when `inOrder`).
    ArtContract& labels(std::string path, std::vector<std::string> labels, bool inOrder = false);
    // A clip at `path` with at least `frames` frames.
    ArtContract& minFrames(std::string path, int frames);
    // A container at `path` with at least `count` children (a pool of looks or places).
    ArtContract& minChildren(std::string path, int count);
    // Every child of the container at `path` holds a clip at `childPath` ("" the child itself) with
    // every label: the members of a pool that the code treats alike.
    ArtContract& eachChild(std::string path, std::string childPath, std::vector<std::string> labels = {});

    // One gap between the art and the contract: the item's path and, when the object is there but
    // wrong, what it lacks ("label 'hit'", "5 frames", "2 children", "text field", "clip").
    struct Gap {
        std::string scope; // "" = the root clip
        std::string path;
        std::string lacks;
        // "path" or "path:lacks", the short form a game's log line names.
        std::string shortForm() const;
    };

    // The problems, or an empty list when the package honours the contract.
    std::vector<std::string> check(const ArtPackage& package) const;
    // Items of the root scope checked on an instance (exported-symbol items are skipped). The frames
    // of clips searched are put back as they were.
    std::vector<std::string> check(DisplayObject& root) const;
    // Loads the package file first; a load failure is the one problem reported.
    std::vector<std::string> checkFile(const std::filesystem::path& file) const;
    // The root-scope gaps of an instance, in short form, for a game checking the art it was given.
    std::vector<Gap> gaps(DisplayObject& root) const;

private:
    struct Item {
        std::string scope; // "" = the root clip, else an exported symbol
        std::string path;
        Kind kind = Kind::Any;
        std::vector<std::string> labels;
        bool inOrder = false;
        int minFrames = 0;
        int minChildren = 0;
        bool eachChild = false;
        std::string childPath;
    };
    struct Problem {
        Gap gap;
        std::string text;
    };

    void checkItem(const Item& item, DisplayObject& top, std::vector<Problem>& problems) const;
    std::vector<Problem> rootProblems(DisplayObject& root) const;
    void checkEachChild(const Item& item, DisplayObject& top, std::vector<Problem>& problems) const;

    std::string _scope;
    std::vector<Item> _items;
};

} // namespace platform
