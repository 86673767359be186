/*
 * Checks that logged text is always valid UTF-8 and that shortening it respects character
 * boundaries. Each table row goes through LogText directly and then through Log, so both must give
 * the same escaped form.
 */
#include "platform/core/LogText.h"
#include "platform/core/Log.h"

#include <gtest/gtest.h>

using platform::Log;
using platform::LogText;

namespace {

struct EscapeRow {
    const char* name;
    std::string raw;
    std::string logged;
};

// The row's name becomes the last part of the test's name, so it may hold only letters, digits and
// underscores.
class LogTextEscaping : public testing::TestWithParam<EscapeRow> {};

// Bytes that are not valid UTF-8 are written as "\xNN"; valid text, any script, passes unchanged.
TEST_P(LogTextEscaping, TheLogHoldsValidUtf8) {
    const auto& row = GetParam();
    EXPECT_EQ(LogText::escaped(row.raw), row.logged);
    EXPECT_TRUE(LogText::isValid(LogText::escaped(row.raw)));
    // The capture has to exist before the write, or the line would not be collected.
    Log::Capture log;
    Log::write("[Test] '" + row.raw + "'");
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0], "[Test] '" + row.logged + "'");
}

// The invalid rows cover different rules: C0 AF is a two-byte form of a one-byte character, ED A0
// 80 is the surrogate U+D800, and F4 90 80 80 is U+110000, one past the last code point.
INSTANTIATE_TEST_SUITE_P(
    Table, LogTextEscaping,
    testing::Values(EscapeRow{"Plain", "main.100.obb", "main.100.obb"},
                    EscapeRow{"ValidAccentsAndEmoji", "caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x8e\xba",
                              "caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x8e\xba"},
                    EscapeRow{"StrayBytes",
                              "1\xff\xfe"
                              "00",
                              "1\\xFF\\xFE00"},
                    EscapeRow{"CutCharacter", "ab\xe2\x82", "ab\\xE2\\x82"},
                    EscapeRow{"Overlong", "\xc0\xaf", "\\xC0\\xAF"},
                    EscapeRow{"Surrogate", "\xed\xa0\x80", "\\xED\\xA0\\x80"},
                    EscapeRow{"PastTheLastCodePoint", "\xf4\x90\x80\x80", "\\xF4\\x90\\x80\\x80"},
                    EscapeRow{"LoneContinuation", "a\x80z", "a\\x80z"}),
    [](const auto& info) { return std::string(info.param.name); });

// A shortened text never ends in half a character.
TEST(LogText, CutsOnlyBetweenCharacters) {
    // The text has 7 bytes, with the euro sign at offsets 2 to 4. The literal is split because
    // "cd" would otherwise be read as part of the hex escape.
    const std::string text = "ab\xe2\x82\xac"
                             "cd";
    // Limits 3 and 4 fall inside the euro sign and drop back to 2; limit 5 falls just after it.
    EXPECT_EQ(LogText::cutLength(text, 3), 2u);
    EXPECT_EQ(LogText::cutLength(text, 4), 2u);
    EXPECT_EQ(LogText::cutLength(text, 5), 5u);
    EXPECT_EQ(LogText::cutLength(text, 100), text.size());
}

} // namespace
