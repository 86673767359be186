/*
 * Mirrors a folder tree into a temporary one, linking whatever is unchanged and making real
 * directories just along the paths that lead to a replaced file.
 */
#pragma once

#include "support/TempFolder.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

// A folder that shows the generated application folder through symbolic links, with some files
// replaced by given contents.
class SwappedAppFolder {
public:
    SwappedAppFolder(const std::filesystem::path& base, const std::map<std::string, std::string>& files) {
        mirror(base, _root.path(), "", files);
    }
    const std::filesystem::path& path() const { return _root.path(); }

private:
    static void mirror(const std::filesystem::path& from, const std::filesystem::path& to,
                       const std::string& prefix, const std::map<std::string, std::string>& files) {
        for (const auto& entry : std::filesystem::directory_iterator(from)) {
            const std::string rel = prefix + entry.path().filename().string();
            // The added slash keeps a key such as "ab/c" from matching a sibling directory "a".
            const bool swappedInside = std::any_of(
                files.begin(), files.end(), [&](const auto& f) { return f.first.rfind(rel + "/", 0) == 0; });
            if (entry.is_directory() && swappedInside) {
                std::filesystem::create_directory(to / entry.path().filename());
                mirror(entry.path(), to / entry.path().filename(), rel + "/", files);
            } else if (!files.count(rel)) {
                // A replaced file gets no link, since the write below would follow it and
                // overwrite the original.
                std::filesystem::create_symlink(entry.path(), to / entry.path().filename());
            }
        }
        // Each level writes its own files: with prefix "a/", "a/b" is written here and "a/b/c" one
        // level down. A key whose parent directory is absent from the source is silently dropped.
        for (const auto& [rel, content] : files)
            if (rel.rfind(prefix, 0) == 0 && rel.find('/', prefix.size()) == std::string::npos)
                std::ofstream(to / rel.substr(prefix.size()), std::ios::binary) << content;
    }
    // Removal deletes the links themselves, not their targets.
    TempFolder _root;
};
