/*
 * Checks a strip of equal tiles that is built from one master tile and scrolls left without gaps.
 * The constructor clones the master into the same parent until the screen is covered, and tick()
 * moves the tiles and sends those that have left to the end of the list. List order therefore has
 * to stay the order from left to right, which expectCovers() relies on. The fixture owns the scene
 * that holds master and clones and sets the screen width that decides the tile count.
 */
#include "game/screens/challenge/challenges/ClipTestSupport.h"

#include "framework/app/App.h"
#include "framework/app/AppSettings.h"
#include "game/screens/challenge/challenges/utils/ParallaxTileSet.h"
#include "platform/core/Log.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using framework::BitmapShape;
using game::ParallaxTileSet;

namespace {

constexpr double SCREEN_WIDTH = 1136;

class ParallaxTileSetTest : public ::testing::Test {
protected:
    void SetUp() override {
        framework::App::settings().screenDimensions = platform::Rectangle{0, 0, SCREEN_WIDTH, 768};
    }
    void TearDown() override { framework::App::reset(); }

    // A rasterised tile of `width` design units, shown at `scale`, placed at `x` in the scene.
    std::shared_ptr<BitmapShape> master(double width, double scale = 1, double x = 0) {
        auto art = clip_test::box(0, 0, width, 40);
        art->setName("ground");
        auto tile = std::make_shared<BitmapShape>(art.get());
        tile->setScale(scale);
        tile->setX(x);
        tile->setY(600);
        // The tile needs its parent before the strip is built, since the clones are expected to
        // join it there.
        scene->addChild(tile);
        return tile;
    }

    // Whether the tiles lie edge to edge in list order and cover [0, screen width].
    static void expectCovers(const ParallaxTileSet& strip) {
        // The list must not be empty, because front() and back() are read below.
        const auto& tiles = strip.tiles();
        for (std::size_t i = 1; i < tiles.size(); ++i)
            ASSERT_NEAR(tiles[i]->x(), tiles[i - 1]->x() + tiles[i - 1]->width(), 1e-6);
        const auto first = tiles.front()->getBounds(tiles.front()->parent());
        const auto last = tiles.back()->getBounds(tiles.back()->parent());
        ASSERT_LE(first.left(), 0);
        // A first tile whose right edge is at or before 0 should already have moved to the end, so
        // this also catches a late wrap.
        ASSERT_GT(first.right(), 0);
        ASSERT_GE(last.right(), SCREEN_WIDTH);
    }

    std::shared_ptr<platform::Sprite> scene = std::make_shared<platform::Sprite>();
};

struct CountCase {
    double width, scale, speed;
    // Screen width over scaled tile width, rounded up, plus one when the speed is above zero. A
    // width of 600 gives 2 at rest and 3 in motion; 100 at speed -30 gives 12, so a negative speed
    // adds no tile.
    std::size_t tiles;
};

class TileCount : public ParallaxTileSetTest, public ::testing::WithParamInterface<CountCase> {};

TEST_P(TileCount, CoversTheScreenWithOneMoreWhenMoving) {
    const auto& c = GetParam();
    auto tile = master(c.width, c.scale);
    ParallaxTileSet strip(tile, c.speed);
    ASSERT_EQ(strip.tiles().size(), c.tiles);
    EXPECT_EQ(strip.tiles().front(), tile);
    EXPECT_EQ(scene->numChildren(), c.tiles);
    for (const auto& clone : strip.tiles()) {
        EXPECT_EQ(clone->scaleX(), c.scale);
        EXPECT_EQ(clone->y(), 600);
        // Clones are compared by bitmap identity, so a strip of many tiles costs the pixels of
        // one.
        EXPECT_EQ(clone->getData(), tile->getData()); // one shared bitmap
    }
}

INSTANTIATE_TEST_SUITE_P(Widths, TileCount,
                         ::testing::Values(CountCase{600, 1, 0, 2}, CountCase{600, 1, 120, 3},
                                           CountCase{1136, 1, 0, 1}, CountCase{1136, 1, 50, 2},
                                           CountCase{1500, 1, 0, 1}, CountCase{1500, 1, 50, 2},
                                           CountCase{300, 2, 0, 2}, CountCase{300, 2, 80, 3},
                                           CountCase{100, 1, -30, 12}));

TEST_F(ParallaxTileSetTest, MovingStripCoversTheScreenAtEveryOffset) {
    // Six tiles of 250 moving about 5.3 units a tick. The uneven step makes wraps fall at varying
    // offsets, and 600 ticks travel 3170 units, more than twelve tile widths.
    ParallaxTileSet strip(master(250), 317);
    for (int tick = 0; tick < 600; ++tick) {
        strip.tick(1.0 / 60);
        expectCovers(strip);
    }
}

TEST_F(ParallaxTileSetTest, ScaledTilesMoveByTheirScale) {
    auto tile = master(300, 2);
    ParallaxTileSet strip(tile, 60);
    // 60 units a second for half a second, times the scale of 2, is 60 scene units. The second
    // tile starts at 600 and ends at 540.
    strip.tick(0.5);
    EXPECT_NEAR(tile->x(), -60, 1e-9);
    EXPECT_NEAR(strip.tiles()[1]->x(), 540, 1e-9);
}

TEST_F(ParallaxTileSetTest, StandingStripStaysPut) {
    // The strip starts at 20, leaving a gap on the left; a strip at rest keeps the master's
    // position and does not close it.
    auto tile = master(600, 1, 20);
    ParallaxTileSet strip(tile, 0);
    for (int i = 0; i < 30; ++i)
        strip.tick(1.0 / 60);
    EXPECT_EQ(tile->x(), 20);
    EXPECT_EQ(strip.tiles()[1]->x(), 620);
}

TEST_F(ParallaxTileSetTest, SeveralTilesWrapInOneTickInOrder) {
    auto tile = master(300);
    ParallaxTileSet strip(tile, 100);
    // A copy, so the reordering done by tick() does not change it.
    const auto before = strip.tiles();
    ASSERT_EQ(before.size(), 5u);
    strip.tick(7); // 700 units: two whole tiles and a third of the next
    const std::vector<std::shared_ptr<BitmapShape>> expected{before[2], before[3], before[4], before[0],
                                                             before[1]};
    EXPECT_EQ(strip.tiles(), expected);
    // The third tile started at 600 and moved 700. The two wrapped tiles follow the fifth, at 800
    // and 1100, so the strip ends at 1400.
    EXPECT_NEAR(strip.tiles().front()->x(), -100, 1e-9);
    expectCovers(strip);
}

TEST_F(ParallaxTileSetTest, AHugeStepStillEndsCoveringTheScreen) {
    ParallaxTileSet strip(master(300), 100);
    // A shift of 1e11 units, over 300 million tile widths. Doubles of that size are about 1.5e-5
    // apart, coarser than the 1e-6 allowed between neighbours.
    strip.tick(1e9);
    expectCovers(strip);
    // A NaN that reached a position would stay there and fail every comparison in expectCovers().
    strip.tick(std::numeric_limits<double>::quiet_NaN());
    expectCovers(strip);
}

TEST_F(ParallaxTileSetTest, ATileWithoutWidthIsLoggedAndStaysAlone) {
    platform::Log::Capture log;
    auto empty = std::make_shared<BitmapShape>();
    scene->addChild(empty);
    // Zero width can neither give a tile count nor a wrap distance, so the strip keeps the one
    // tile and only moves it.
    ParallaxTileSet strip(empty, 100);
    EXPECT_EQ(log.count("[ParallaxTileSet]"), 1u);
    EXPECT_EQ(strip.tiles().size(), 1u);
    strip.tick(1);
    EXPECT_EQ(empty->x(), -100);

    // Without a master there is nothing to clone or move; the list stays empty and tick() has to
    // cope with that.
    ParallaxTileSet none(nullptr, 100);
    EXPECT_EQ(log.count("[ParallaxTileSet]"), 2u);
    EXPECT_TRUE(none.tiles().empty());
    none.tick(1);
}

} // namespace
