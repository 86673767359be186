/*
 * Checks which addresses may be opened, what opening does with and without a window, and how
 * programs are found and started. The StoreLinks tests swap in a launcher that only notes its
 * arguments, so no browser starts. The ProcessLauncher tests use the real one and need sh and true
 * on the host's path.
 */
#include "support/DeviceTestSupport.h"

#include "platform/core/Log.h"
#include "platform/device/CallRecord.h"
#include "platform/device/ProcessLauncher.h"
#include "platform/device/StoreLinks.h"

using namespace platform;

namespace {

struct UrlRow {
    std::string url;
    // The answer isSafeUrl must give for the address.
    bool safe;
};

class UrlCheck : public ::testing::TestWithParam<UrlRow> {};

TEST_P(UrlCheck, OnlyPlainWebAndStoreAddressesPass) {
    EXPECT_EQ(StoreLinks::isSafeUrl(GetParam().url), GetParam().safe) << GetParam().url;
}

// Beyond the scheme, the rows pin finer rules: the scheme must be lower case, a host must follow
// it and may not begin with a dash, which a program could read as an option. The row with a zero
// byte passes its length, 23, because a plain literal would end at the a. The last row is 20
// characters over MAX_URL.
INSTANTIATE_TEST_SUITE_P(
    Device, UrlCheck,
    ::testing::Values(
        UrlRow{"market://details?id=org.example.game", true},
        UrlRow{"https://play.example.org/store/apps/details?id=org.example.game&hl=en", true},
        UrlRow{"http://www.example.org/gp/mas/dl/android?p=org.example.game", true},
        UrlRow{"https://example.org/path%20with%20escapes#part", true}, UrlRow{"", false},
        UrlRow{"https://", false}, UrlRow{"file:///etc/passwd", false}, UrlRow{"javascript:alert(1)", false},
        UrlRow{"HTTPS://example.org", false}, UrlRow{"--help", false},
        UrlRow{"https://-option.example.org", false}, UrlRow{"https://example.org/a b", false},
        UrlRow{"https://example.org/`id`", false}, UrlRow{"https://example.org/$(id)", false},
        UrlRow{"https://example.org/'quote'", false}, UrlRow{"https://example.org/\"quote\"", false},
        UrlRow{"https://example.org/a\nb", false}, UrlRow{"https://example.org/a\\b", false},
        UrlRow{"https://example.org/<x>", false}, UrlRow{std::string("https://example.org/a\0b", 23), false},
        UrlRow{"https://example.org/" + std::string(StoreLinks::MAX_URL, 'a'), false}));

class StoreLinksTest : public DeviceFixture {
protected:
    StoreLinksTest() {
        // Returning true stands for a successful start, so open reports success. The lambda writes
        // into this fixture and is of use only while the fixture lives.
        StoreLinks::setLauncher([this](const std::vector<std::string>& argv) {
            launched.push_back(argv);
            return true;
        });
    }
    std::vector<std::vector<std::string>> launched;
};

// Without a window, open still answers true, and the recorded call is the only trace.
TEST_F(StoreLinksTest, HeadlessLinksAreOnlyRecorded) {
    EXPECT_TRUE(StoreLinks::open("market://details?id=org.example.game"));
    EXPECT_TRUE(launched.empty());
    auto calls = CallRecord::of(StoreLinks::SERVICE);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].args[0].asString(), "market://details?id=org.example.game");
}

TEST_F(StoreLinksTest, InAWindowTheUrlHandlerGetsTheLinkAsOneArgument) {
    Device::setWindowed(true);
    EXPECT_TRUE(StoreLinks::open("https://example.org/app?id=1&x=2;3"));
    ASSERT_EQ(launched.size(), 1u);
    // The & and ; would split the command in a shell; here the whole link must arrive as one
    // element after the program's name.
    EXPECT_EQ(launched[0], (std::vector<std::string>{"xdg-open", "https://example.org/app?id=1&x=2;3"}));
}

TEST_F(StoreLinksTest, InAWindowAnUnsafeLinkIsRefusedWithoutLoggingIt) {
    Device::setWindowed(true);
    Log::Capture log;
    EXPECT_FALSE(StoreLinks::open("https://example.org/$(touch pwned)"));
    EXPECT_TRUE(launched.empty());
    EXPECT_TRUE(log.contains("was not opened"));
    // The word occurs only inside the link, so finding it would mean that the refusal had logged
    // the address.
    EXPECT_FALSE(log.contains("pwned"));
}

TEST_F(StoreLinksTest, AnAbsentServiceOpensNothing) {
    Device::setWindowed(true);
    Device::setPresent(StoreLinks::SERVICE, false);
    EXPECT_FALSE(StoreLinks::open("https://example.org/"));
    EXPECT_TRUE(launched.empty());
}

// Covers an empty name and an absolute path to nothing as well as an unknown name; each gives no
// value.
TEST(ProcessLauncher, FindsProgramsOnThePathOnly) {
    auto sh = ProcessLauncher::findProgram("sh");
    ASSERT_TRUE(sh.has_value());
    EXPECT_TRUE(sh->is_absolute());
    EXPECT_FALSE(ProcessLauncher::findProgram("no-such-program-quorvale").has_value());
    EXPECT_FALSE(ProcessLauncher::findProgram("").has_value());
    EXPECT_FALSE(ProcessLauncher::findProgram("/no/such/program").has_value());
}

TEST(ProcessLauncher, AMissingProgramIsNotLaunched) {
    EXPECT_FALSE(ProcessLauncher::launchDetached({"no-such-program-quorvale", "https://example.org/"}));
    // An empty argument list has no program to look up and must return false.
    EXPECT_FALSE(ProcessLauncher::launchDetached({}));
}

TEST(ProcessLauncher, LaunchesAProgramDetached) {
    EXPECT_TRUE(ProcessLauncher::launchDetached({"true"}));
}

} // namespace
