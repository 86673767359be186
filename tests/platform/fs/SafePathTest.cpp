/*
 * Checks the two text functions of SafePath by tables and fixed strings, without touching the
 * disk: normalise, which gives a clean relative path or a reason for refusing, and printable,
 * which makes any input fit for a log line.
 */
#include "platform/fs/SafePath.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using platform::SafePath;

TEST(SafePath, NormalisesOrRefuses) {
    struct Row {
        std::string input;
        const char* expected; // null: refused
    };
    // "a/.." is refused even though it would end where it began: a ".." component is never
    // resolved. The zero-byte row passes its length so that the string keeps all 3 characters.
    const std::vector<Row> rows = {
        {"", ""},
        {".", ""},
        {"progress", "progress"},
        {"assets/sd/ui.json", "assets/sd/ui.json"},
        {"a/./b//c/", "a/b/c"},
        {"./a", "a"},
        {"..hidden/x..y", "..hidden/x..y"}, // dots inside a name are just characters
        {"..", nullptr},
        {"../progress", nullptr},
        {"a/../../b", nullptr},
        {"a/..", nullptr},
        {"/etc/passwd", nullptr},
        {"//server/share", nullptr},
        {"a\\..\\b", nullptr},
        {std::string("a\0b", 3), nullptr},
        {std::string(SafePath::MAX_LENGTH + 1, 'a'), nullptr},
    };
    for (const auto& row : rows) {
        std::string reason;
        auto result = SafePath::normalise(row.input, reason);
        if (row.expected) {
            ASSERT_TRUE(result) << SafePath::printable(row.input) << ": " << reason;
            EXPECT_EQ(result->string(), row.expected);
        } else {
            EXPECT_FALSE(result) << SafePath::printable(row.input);
            EXPECT_FALSE(reason.empty());
        }
    }
}

TEST(SafePath, PrintableHidesControlBytesAndShortens) {
    // The newline and the escape byte each become "?", while the printable "[2J" behind the escape
    // stays.
    EXPECT_EQ(SafePath::printable("a\nb\x1b[2J"), "a?b?[2J");
    std::string shown = SafePath::printable(std::string(1000, 'x'));
    // The extra 3 characters are the dots that mark the cut.
    EXPECT_EQ(shown.size(), SafePath::MAX_LOGGED_LENGTH + 3);
    EXPECT_EQ(shown.substr(shown.size() - 3), "...");
}
