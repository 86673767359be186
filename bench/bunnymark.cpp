// The bunny mark: N copies of one small bitmap bouncing about a 1280 x 800 screen, and N small vector
// clips that also turn and fade, drawn through our display list and renderer, against a bare cairo
// loop that draws the same images in the same places. After the Google Benchmark runs it searches for
// the largest N that stays under 16.7 ms a frame on one core, for each case and both ways, and prints
// the ratio of our time to bare cairo's.
#include "platform/display/Bitmap.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Shape.h"
#include "platform/display/Stage.h"
#include "platform/render/CairoHandles.h"
#include "platform/render/Canvas.h"
#include "platform/render/Renderer.h"
#include "platform/render/ShapeProgram.h"

#include <benchmark/benchmark.h>
#include <cairo.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <numbers>
#include <random>
#include <vector>

using namespace platform;

namespace {

// Moves the same seeded set of bunnies through two pairs of scenes, one of each pair drawing with
// Stage, Renderer and Canvas and its partner with direct cairo calls. Each scene owns its own
// Bunnies and Canvas, and its frame() steps the bunnies before drawing, so equal counts and frame
// numbers give equal positions on both sides. A Factory builds a scene for a given count;
// runBenchmark times it under Google Benchmark, while msPerFrame times it by hand for the search
// in largestWithinBudget. report runs that search for both partners, then times them again at
// shared counts.
constexpr int WIDTH = 1280;
constexpr int HEIGHT = 800;
constexpr std::uint32_t BACKGROUND = 0x336699;
constexpr double FRAME_BUDGET_MS = 1000.0 / 60.0;
constexpr double GRAVITY = 0.5;
constexpr double TURN_DEGREES = 3;
constexpr int WARMUP_FRAMES = 5;
constexpr int TIMED_FRAMES = 30;

// The bouncing of the classic bunny mark, from a fixed seed so every run moves the same way.
struct Bunnies {
    struct Bunny {
        double x, y, vx, vy, phase;
    };
    std::vector<Bunny> all;
    std::mt19937 rng{42};
    std::uniform_real_distribution<double> unit{0, 1};
    double maxX, maxY;

    // Braces evaluate left to right, so the random draws are taken in a fixed order. Bunnies start
    // in the upper half, moving right at up to 8 pixels a frame and up or down at up to 2.5.
    Bunnies(int n, double w, double h) : maxX(WIDTH - w), maxY(HEIGHT - h) {
        for (int i = 0; i < n; ++i)
            all.push_back({unit(rng) * maxX, unit(rng) * maxY * 0.5, unit(rng) * 8, unit(rng) * 5 - 2.5,
                           unit(rng) * 2 * std::numbers::pi});
    }
    // The generator is shared, and a floor hit draws from it once or twice, so the bunnies must be
    // stepped in the same order everywhere for two scenes to stay in step.
    void step() {
        for (auto& b : all) {
            b.x += b.vx;
            b.y += b.vy;
            b.vy += GRAVITY;
            if (b.x > maxX) {
                b.vx = -b.vx;
                b.x = maxX;
            } else if (b.x < 0) {
                b.vx = -b.vx;
                b.x = 0;
            }
            if (b.y > maxY) {
                // The floor keeps 85 % of the speed, and about half the hits add a random upward
                // kick so the crowd never settles: vy = 10 becomes -8.5, and a kick draw of 0.5
                // makes it -11.5.
                b.vy *= -0.85;
                b.y = maxY;
                if (unit(rng) > 0.5)
                    b.vy -= unit(rng) * 6;
            } else if (b.y < 0) {
                b.vy = 0;
                b.y = 0;
            }
            b.phase += 0.05;
        }
    }
    // Swings between 0.5 and 1, so a bunny is never invisible and is only briefly opaque.
    static double alphaOf(const Bunny& b) { return 0.75 + 0.25 * std::sin(b.phase); }
};

// The vector bunny: a body with ears (one fill) and an eye (a second fill over it).
void drawBunny(Graphics& g) {
    g.beginFill(0xf5f5f4);
    g.drawEllipse(-12, -8, 24, 22);
    g.drawEllipse(-9, -24, 6, 14);
    g.drawEllipse(3, -24, 6, 14);
    g.endFill();
    g.beginFill(0xdb2777);
    g.drawCircle(4, -1, 3);
    g.endFill();
}
// The farthest points are on the ears: an ear's centre, (6, -17), is about 18 from the origin and
// the ear reaches at most 7 beyond it, which makes 25.
constexpr double VECTOR_RADIUS = 26; // covers the bunny at any turn

// The 26 x 37 size must match the one both bitmap scenes pass to Bunnies, since that sets where
// the bouncing turns back.
std::shared_ptr<BitmapData> bunnyBitmap() {
    Renderer::install();
    auto shape = std::make_shared<Shape>();
    drawBunny(shape->graphics());
    auto data = std::make_shared<BitmapData>(26, 37, true, 0);
    data->draw(*shape, Matrix::translation(13, 25));
    return data;
}

void paintBackground(cairo_t* cr) {
    // SOURCE replaces whatever the last frame left in the canvas; OVER is put back afterwards
    // because the bunnies must blend with the background. The colour 0x336699 splits into 0.2, 0.4
    // and 0.6.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_rgb(cr, ((BACKGROUND >> 16) & 0xff) / 255.0, ((BACKGROUND >> 8) & 0xff) / 255.0,
                         (BACKGROUND & 0xff) / 255.0);
    cairo_paint(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
}

// One way of drawing one case: `frame()` moves everything and draws it once.
class Scene {
public:
    virtual ~Scene() = default;
    virtual void frame() = 0;
};

class OursBitmaps final : public Scene {
public:
    explicit OursBitmaps(int n) : _bunnies(n, 26, 37) {
        auto data = bunnyBitmap();
        _stage->setColor(BACKGROUND);
        // Every view shares the one BitmapData. View i belongs to bunny i, which frame() relies
        // on, and the cast relies on addChild handing back the object it was given.
        for (int i = 0; i < n; ++i)
            _views.push_back(
                std::static_pointer_cast<Bitmap>(_stage->addChild(std::make_shared<Bitmap>(data))));
    }
    void frame() override {
        _bunnies.step();
        for (std::size_t i = 0; i < _views.size(); ++i) {
            _views[i]->setX(_bunnies.all[i].x);
            _views[i]->setY(_bunnies.all[i].y);
        }
        _renderer.renderStage(*_stage, _canvas);
    }

private:
    Bunnies _bunnies;
    std::shared_ptr<Stage> _stage = std::make_shared<Stage>(WIDTH, HEIGHT);
    std::vector<std::shared_ptr<Bitmap>> _views;
    Renderer _renderer;
    Canvas _canvas{WIDTH, HEIGHT};
};

class BareBitmaps final : public Scene {
public:
    explicit BareBitmaps(int n)
        : _bunnies(n, 26, 37), _data(bunnyBitmap()),
          _surface(cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(_data->pixels()),
                                                       CAIRO_FORMAT_ARGB32, _data->width(), _data->height(),
                                                       _data->width() * 4)) {}
    void frame() override {
        _bunnies.step();
        ContextPtr context(cairo_create(_canvas.surface()));
        cairo_t* cr = context.get();
        paintBackground(cr);
        for (const auto& b : _bunnies.all) {
            cairo_set_source_surface(cr, _surface.get(), b.x, b.y);
            // Setting a source surface makes a new pattern each time, so the filter has to be set
            // again for each bunny, after the source and before the paint.
            cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
            cairo_paint(cr);
        }
    }

private:
    Bunnies _bunnies;
    std::shared_ptr<BitmapData> _data;
    SurfacePtr _surface;
    Canvas _canvas{WIDTH, HEIGHT};
};

class OursVectors final : public Scene {
public:
    // The bounce box is 52 pixels square and its top left corner is what moves. frame() adds the
    // radius to reach the clip's centre, about which it turns, so centres stay between 26 and 1254
    // across.
    explicit OursVectors(int n) : _bunnies(n, 2 * VECTOR_RADIUS, 2 * VECTOR_RADIUS) {
        _stage->setColor(BACKGROUND);
        for (int i = 0; i < n; ++i) {
            auto clip = std::make_shared<MovieClip>();
            drawBunny(clip->graphics());
            _clips.push_back(clip);
            _stage->addChild(clip);
        }
    }
    void frame() override {
        _bunnies.step();
        for (std::size_t i = 0; i < _clips.size(); ++i) {
            const auto& b = _bunnies.all[i];
            auto& clip = *_clips[i];
            clip.setX(b.x + VECTOR_RADIUS);
            clip.setY(b.y + VECTOR_RADIUS);
            clip.setRotation(clip.rotation() + TURN_DEGREES);
            clip.setAlpha(Bunnies::alphaOf(b));
        }
        _renderer.renderStage(*_stage, _canvas);
    }

private:
    Bunnies _bunnies;
    std::shared_ptr<Stage> _stage = std::make_shared<Stage>(WIDTH, HEIGHT);
    std::vector<std::shared_ptr<MovieClip>> _clips;
    Renderer _renderer;
    Canvas _canvas{WIDTH, HEIGHT};
};

// The same paths and turns with plain cairo calls: the paths are made once, each bunny fades as one
// picture (a group clipped to its box), as the display list does.
class BareVectors final : public Scene {
public:
    // Takes its paths from a compiled ShapeProgram of the same drawBunny, so both sides fill the
    // same outlines. Paths and colours are parallel lists in paint order, which puts the eye over
    // the body.
    explicit BareVectors(int n)
        : _bunnies(n, 2 * VECTOR_RADIUS, 2 * VECTOR_RADIUS), _rotations(std::size_t(n), 0) {
        Graphics g;
        drawBunny(g);
        auto program = ShapeProgram::compile(g);
        ContextPtr cr(cairo_create(_canvas.surface()));
        for (const auto& paint : program->paints()) {
            // Clears the previous paint's outline, which would otherwise be copied into this one's
            // path as well.
            cairo_new_path(cr.get());
            ShapeProgram::appendPath(cr.get(), paint.path);
            _paths.emplace_back(cairo_copy_path(cr.get()));
            _colors.push_back(paint.color);
        }
    }
    void frame() override {
        _bunnies.step();
        ContextPtr context(cairo_create(_canvas.surface()));
        cairo_t* cr = context.get();
        paintBackground(cr);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        for (std::size_t i = 0; i < _bunnies.all.size(); ++i) {
            const auto& b = _bunnies.all[i];
            _rotations[i] += TURN_DEGREES;
            const double cx = b.x + VECTOR_RADIUS, cy = b.y + VECTOR_RADIUS, alpha = Bunnies::alphaOf(b);
            cairo_save(cr);
            // At full alpha the fills go straight to the canvas. Below it they go through a group,
            // because fading each fill separately would let the body show through the eye.
            const bool group = alpha < 1;
            if (group) {
                // The clip keeps the group's surface small instead of the size of the canvas.
                // Rounding down and adding one pixel covers fractional positions: a left edge of
                // 10.7 gives a box from 10 to 63, around a bunny box that ends at 62.7.
                cairo_rectangle(cr, std::floor(cx - VECTOR_RADIUS), std::floor(cy - VECTOR_RADIUS),
                                2 * VECTOR_RADIUS + 1, 2 * VECTOR_RADIUS + 1);
                cairo_clip(cr);
                cairo_push_group(cr);
            }
            cairo_translate(cr, cx, cy);
            cairo_rotate(cr, _rotations[i] * std::numbers::pi / 180);
            for (std::size_t p = 0; p < _paths.size(); ++p) {
                cairo_new_path(cr);
                // The stored path is in user space, so the translation and rotation set just above
                // place it for this bunny.
                cairo_append_path(cr, _paths[p].get());
                std::uint32_t c = _colors[p];
                cairo_set_source_rgb(cr, ((c >> 16) & 0xff) / 255.0, ((c >> 8) & 0xff) / 255.0,
                                     (c & 0xff) / 255.0);
                cairo_fill(cr);
            }
            if (group) {
                cairo_pop_group_to_source(cr);
                cairo_identity_matrix(cr);
                cairo_paint_with_alpha(cr, alpha);
            }
            // Undoes the clip, translation and rotation, which would otherwise pile up from one
            // bunny to the next.
            cairo_restore(cr);
        }
    }

private:
    // Paths from cairo_copy_path have to be freed with cairo_path_destroy, not delete.
    struct PathRelease {
        void operator()(cairo_path_t* p) const { cairo_path_destroy(p); }
    };
    Bunnies _bunnies;
    std::vector<double> _rotations;
    std::vector<std::unique_ptr<cairo_path_t, PathRelease>> _paths;
    std::vector<std::uint32_t> _colors;
    Canvas _canvas{WIDTH, HEIGHT};
};

using Factory = std::function<std::unique_ptr<Scene>(int)>;
// Each call of the factory builds a new scene with a newly seeded generator, so every measurement
// at one count starts from the same positions.
template <class T> Factory make() {
    return [](int n) { return std::make_unique<T>(n); };
}

// Building the scene and the warm-up frames stay outside the timed loop; one iteration is one
// frame.
void runBenchmark(benchmark::State& state, const Factory& factory) {
    auto scene = factory(int(state.range(0)));
    for (int i = 0; i < WARMUP_FRAMES; ++i)
        scene->frame();
    for (auto _ : state)
        scene->frame();
    state.counters["bunnies"] = double(state.range(0));
}

void BM_BitmapOurs(benchmark::State& s) {
    runBenchmark(s, make<OursBitmaps>());
}
void BM_BitmapBare(benchmark::State& s) {
    runBenchmark(s, make<BareBitmaps>());
}
void BM_VectorOurs(benchmark::State& s) {
    runBenchmark(s, make<OursVectors>());
}
void BM_VectorBare(benchmark::State& s) {
    runBenchmark(s, make<BareVectors>());
}
// Both ways of a case take the same counts, so their rows can be compared directly.
BENCHMARK(BM_BitmapOurs)->Arg(1000)->Arg(10000)->Arg(30000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BitmapBare)->Arg(1000)->Arg(10000)->Arg(30000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_VectorOurs)->Arg(500)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_VectorBare)->Arg(500)->Arg(2000)->Unit(benchmark::kMillisecond);

// Milliseconds a frame with n bunnies, the mean of a run of frames after a few to warm up.
double msPerFrame(const Factory& factory, int n) {
    auto scene = factory(n);
    for (int i = 0; i < WARMUP_FRAMES; ++i)
        scene->frame();
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < TIMED_FRAMES; ++i)
        scene->frame();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() /
           TIMED_FRAMES;
}

// The largest n that stays within the frame budget, to about 2 %.
int largestWithinBudget(const Factory& factory) {
    int lo = 0, hi = 256;
    while (msPerFrame(factory, hi) <= FRAME_BUDGET_MS) {
        lo = hi;
        hi *= 2;
    }
    while (hi - lo > std::max(8, lo / 50)) {
        int mid = (lo + hi) / 2;
        (msPerFrame(factory, mid) <= FRAME_BUDGET_MS ? lo : hi) = mid;
    }
    // Stays 0 when no tried count passed, which is why report checks nOurs before dividing by it.
    return lo;
}

void report(const char* name, const Factory& ours, const Factory& bare) {
    const int nOurs = largestWithinBudget(ours), nBare = largestWithinBudget(bare);
    // Both ways at the same counts: the bare loop's limit, and a tenth of it.
    std::printf("%s:\n", name);
    std::printf("  largest N under %.1f ms a frame: ours %d, bare cairo %d (%.2fx as many for bare)\n",
                FRAME_BUDGET_MS, nOurs, nBare, nOurs > 0 ? double(nBare) / nOurs : 0.0);
    for (int n : {nBare / 10, nBare}) {
        const double a = msPerFrame(ours, n), b = msPerFrame(bare, n);
        std::printf("  N = %6d: ours %.3f ms a frame, bare cairo %.3f ms, ours / bare = %.2f\n", n, a, b,
                    a / b);
    }
}

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // Initialize has already taken its own flags out of argv, so whatever is left is a mistake and
    // ends the run.
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf("\nBunny mark, %d x %d, one core, %d frames timed after %d\n", WIDTH, HEIGHT, TIMED_FRAMES,
                WARMUP_FRAMES);
    // The search runs whatever benchmark filter was given.
    report("bitmaps (one cached bitmap, bouncing)", make<OursBitmaps>(), make<BareBitmaps>());
    report("vector clips (turning and fading)", make<OursVectors>(), make<BareVectors>());
    return 0;
}
