// Cost of the display list's transform, bounds and pointer-hit passes over a tree of 2,000 nested
// objects: containers of containers, each with a few vector shapes.
#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"

#include <benchmark/benchmark.h>

#include <memory>

using namespace platform;

namespace {

// Builds one fixed tree of sprites and shapes on first use and times four read-only passes over
// it: bounds of the stage, the concatenated matrix of each object, a pointer hit search and an
// exact point test. The benchmarks share that tree through tree(), so none of them may change it.
constexpr int OBJECTS = 2000;
constexpr int FANOUT = 4;

struct Tree {
    std::shared_ptr<Stage> stage = std::make_shared<Stage>(1280, 800);
    std::vector<std::shared_ptr<DisplayObject>> all;

    // Grows the tree level by level. Each sprite gets three sprites and, last, one shape, which
    // has no children. Levels hold 4, 12, 36, 108, 324 and 972 objects, 1,457 with the root, so
    // the count runs out partway through the seventh.
    Tree() {
        std::vector<std::shared_ptr<Sprite>> frontier{std::make_shared<Sprite>()};
        stage->addChild(frontier[0]);
        all.push_back(frontier[0]);
        int i = 1;
        while (i < OBJECTS) {
            std::vector<std::shared_ptr<Sprite>> next;
            for (auto& parent : frontier) {
                for (int k = 0; k < FANOUT && i < OBJECTS; ++k, ++i) {
                    if (k == FANOUT - 1) {
                        auto shape = std::make_shared<Shape>();
                        shape->graphics().beginFill(0x336699);
                        shape->graphics().drawRoundRect(0, 0, 20, 12, 4);
                        shape->graphics().drawCircle(10, 6, 3);
                        parent->addChild(shape);
                        all.push_back(shape);
                        continue;
                    }
                    auto s = std::make_shared<Sprite>();
                    s->setX(5 + k * 7);
                    s->setY(3 + k * 2);
                    s->setRotation(k * 10);
                    // Scales multiply down the tree: seven levels deep it is about 0.70.
                    s->setScale(0.95);
                    s->graphics().beginFill(0x993366);
                    s->graphics().drawRect(0, 0, 30, 20);
                    parent->addChild(s);
                    all.push_back(s);
                    next.push_back(s);
                }
            }
            frontier = std::move(next);
        }
    }
};

Tree& tree() {
    static Tree t;
    return t;
}

void BM_BoundsOfWholeTree(benchmark::State& state) {
    auto& t = tree();
    for (auto _ : state)
        benchmark::DoNotOptimize(t.stage->getBounds(nullptr));
    state.counters["objects"] = double(t.all.size());
}
BENCHMARK(BM_BoundsOfWholeTree);

// One iteration covers all 2,000 objects, so divide its time by that for the cost of one.
void BM_GlobalMatrixOfEveryObject(benchmark::State& state) {
    auto& t = tree();
    for (auto _ : state)
        for (const auto& o : t.all)
            benchmark::DoNotOptimize(o->concatenatedMatrix());
}
BENCHMARK(BM_GlobalMatrixOfEveryObject);

void BM_PointerHitTest(benchmark::State& state) {
    auto& t = tree();
    double x = 0;
    for (auto _ : state) {
        // Sweeps the point along a slanted line so successive searches differ: x climbs by 1.7 to
        // 200.6, then returns to 0.
        x = x > 200 ? 0 : x + 1.7;
        benchmark::DoNotOptimize(t.stage->hitTarget(x, x * 0.6));
    }
}
BENCHMARK(BM_PointerHitTest);

void BM_ExactHitTestPointOnRoot(benchmark::State& state) {
    auto& t = tree();
    for (auto _ : state)
        benchmark::DoNotOptimize(t.all[0]->hitTestPoint(900, 700, true)); // a miss visits everything
}
BENCHMARK(BM_ExactHitTestPointOnRoot);

} // namespace

BENCHMARK_MAIN();
