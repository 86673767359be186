// What the pause menu, the promotion card and the app list read from their art, checked on the
// placeholder packages in both definitions.

#include "platform/art/ArtContract.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

using platform::ArtContract;
using testing::IsEmpty;

namespace {

const std::vector<std::string> TAP = {"tap", "tap_end"};

// "screens/PauseMenu": the body with four pressable options whose icon has five frames (restart,
// goals, instructions, sound on, sound off), and the header.
ArtContract pauseMenuContract() {
    ArtContract c;
    c.clip("panel").clip("header");
    for (int i = 0; i < 4; ++i)
        c.labels("panel/option" + std::to_string(i), TAP, true)
            .minFrames("panel/option" + std::to_string(i) + "/top", 5);
    return c;
}

// "screens/CrossPromo": the card's two faces and the pressable close button.
ArtContract crossPromoContract() {
    ArtContract c;
    c.minFrames("promoCard", 2).labels("close", TAP, true);
    return c;
}

// "screens/MoreApps": the panel and three rows, each with an icon of three frames and a name.
ArtContract moreAppsContract() {
    ArtContract c;
    c.clip("panel");
    for (int i = 0; i < 3; ++i)
        c.minFrames("app" + std::to_string(i) + "/icons", 3).text("app" + std::to_string(i) + "/nameText");
    return c;
}

struct Contract {
    const char* package;
    ArtContract (*contract)();
};

class PauseAndPromotionArtTest : public testing::TestWithParam<std::tuple<Contract, const char*>> {};

TEST_P(PauseAndPromotionArtTest, PlaceholderArtHonoursWhatTheOverlayReads) {
    const auto& [contract, definition] = GetParam();
    const auto file = std::filesystem::path(QUORVALE_GENERATED_DIR) / "app/assets" / definition /
                      (std::string(contract.package) + ".art");
    EXPECT_THAT(contract.contract().checkFile(file), IsEmpty()) << file;
}

INSTANTIATE_TEST_SUITE_P(Overlays, PauseAndPromotionArtTest,
                         testing::Combine(testing::Values(Contract{"screens/PauseMenu", pauseMenuContract},
                                                          Contract{"screens/CrossPromo", crossPromoContract},
                                                          Contract{"screens/MoreApps", moreAppsContract}),
                                          testing::Values("sd", "hd")));

} // namespace
