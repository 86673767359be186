// Frame cost of every screen and mini-game of the whole game, headless on the default device: each
// scene is brought up through the request state, warmed up, then run for a fixed scripted span while
// every frame is timed on a steady clock, the main loop's frame (tick) and the drawing of the stage
// into a canvas of its size (render) apart. A mini-game is played by the players library's "pass"
// player, and again by its "fail" player when it has one. Prints a table and writes the same figures as CSV.
// The start-up (to the first drawn frame and to the first screen) is measured in this process on a fresh
// storage folder, and, when the game program sits beside this one, also by bench/startup.py.
//
// Usage: bench_frames [--frames N] [--warmup N] [--seed S] [--out FILE] [--only TEXT] [--no-process-startup]
// [--cpu-time] [--device NAME]
//
// One core, one thread: nothing here runs in parallel, so the figures are those of a single core.
#include "framework/app/App.h"
#include "framework/app/AppState.h"
#include "framework/display/TouchyButton.h"
#include "game/QuorvaleAndroid.h"
#include "game/screens/EraChallenge.h"
#include "game/screens/MainMenu.h"
#include "game/screens/ScreenID.h"
#include "game/screens/challenge/AbstractChallenge.h"
#include "game/screens/challenge/ChallengeID.h"
#include "game/screens/challenge/Voriri.h"
#include "game/screens/challenge/challenges/Challenges.h"
#include "game/screens/era/EraID.h"
#include "game/screens/era/Eras.h"
#include "game/user/User.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/device/Device.h"
#include "platform/device/DeviceProfile.h"
#include "platform/device/PageView.h"
#include "platform/device/WebView.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Stage.h"
#include "platform/fs/FileSystem.h"
#include "platform/host/Host.h"
#include "platform/media/SoundMixer.h"
#include "platform/render/Canvas.h"
#include "platform/render/Renderer.h"
#include "platform/testing/HeadlessDriver.h"
#include "players/HostPointer.h"
#include "players/Players.h"
#include "players/Playthrough.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using framework::App;
using game::ScreenID;
using platform::InputEvent;
using platform::Value;

namespace {

constexpr double FRAME_BUDGET_MS = 1000.0 / 60.0;
// The targets the table is read against (not gates).
constexpr double TARGET_P95_MS = 4.0;
constexpr double TARGET_STARTUP_MS = 300.0;
constexpr long DEFAULT_FRAMES = 600;
constexpr long DEFAULT_WARMUP = 30;
constexpr unsigned DEFAULT_SEED = 1;
// How long a scene may take to come up (screens load their art on later frames).
constexpr int SCENE_LOAD_FRAMES = 600;
// The countdown of a mini-game runs about three seconds; a run that never starts is reported.
constexpr int COUNTDOWN_FRAMES = 600;
// A margin around the pause button that the scripted player keeps its pointer out of.
constexpr double PAUSE_MARGIN = 24;
// The play area, as shares of the stage, that the scripted player presses in.
// The CSV's columns: how many, and where the start-up rows put their figures.
constexpr std::size_t CSV_COLUMNS = 22;
constexpr std::size_t CSV_TOTAL_P50 = 9;
constexpr std::size_t CSV_RSS = 14;
constexpr double PLAY_LEFT = 0.08, PLAY_RIGHT = 0.92, PLAY_TOP = 0.18, PLAY_BOTTOM = 0.92;

double ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

double peakResidentMiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0; // kibibytes on Linux
}

double currentResidentMiB() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

class TempFolder {
public:
    TempFolder() {
        std::string pattern = (fs::temp_directory_path() / "quorvale-frames-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr)
            throw std::runtime_error("cannot make a temporary folder");
        _path = pattern;
    }
    ~TempFolder() {
        std::error_code ec;
        fs::remove_all(_path, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const fs::path& path() const { return _path; }

private:
    fs::path _path;
};

struct Options {
    long frames = DEFAULT_FRAMES;
    long warmup = DEFAULT_WARMUP;
    unsigned seed = DEFAULT_SEED;
    fs::path out;
    std::string only;
    bool processStartup = true;
    bool cpuTime = false;
    std::string device = platform::DeviceProfile::DEFAULT_NAME;
};

// The folder this program was started from (the build folder, where the game program also lives).
fs::path programFolder() {
    std::error_code ec;
    auto self = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::current_path() : self.parent_path();
}

std::optional<Options> parse(int argc, char** argv) {
    Options o;
    o.out = programFolder() / "frames.csv";
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        if (arg == "--no-process-startup") {
            o.processStartup = false;
            continue;
        }
        if (arg == "--cpu-time") {
            o.cpuTime = true;
            continue;
        }
        if (i + 1 >= argc)
            return std::nullopt;
        std::string_view text = argv[++i];
        auto number = [&](auto& into) {
            return std::from_chars(text.data(), text.data() + text.size(), into).ec == std::errc();
        };
        if (arg == "--frames" && number(o.frames) && o.frames > 0)
            continue;
        if (arg == "--warmup" && number(o.warmup) && o.warmup >= 0)
            continue;
        if (arg == "--seed" && number(o.seed))
            continue;
        if (arg == "--out") {
            o.out = text;
            continue;
        }
        if (arg == "--only") {
            o.only = text;
            continue;
        }
        if (arg == "--device" && platform::DeviceProfile::find(text)) {
            o.device = text;
            continue;
        }
        return std::nullopt;
    }
    return o;
}

// Nearest-rank percentile of sorted samples.
double percentile(const std::vector<double>& sorted, double q) {
    if (sorted.empty())
        return 0;
    const auto rank = std::size_t(std::ceil(q * double(sorted.size())));
    return sorted[std::clamp<std::size_t>(rank, 1, sorted.size()) - 1];
}

struct Spread {
    double p50 = 0, p95 = 0, p99 = 0, max = 0;
    static Spread of(std::vector<double> samples) {
        std::sort(samples.begin(), samples.end());
        return {percentile(samples, 0.50), percentile(samples, 0.95), percentile(samples, 0.99),
                samples.empty() ? 0 : samples.back()};
    }
};

struct SceneResult {
    std::string name;
    std::string kind;
    std::size_t frames = 0;
    Spread tick, render, total;
    double residentMiB = 0;
    long errors = 0;
    // The renderer's work a frame, on average: offscreen layers, shapes drawn from their paths
    // (moving content), shapes rasterised into the cache, cached rasters copied.
    double layers = 0, pathDraws = 0, rasters = 0, rasterCopies = 0, opaqueCores = 0;
    std::string note; // what the scene ended on when it moved elsewhere, or why it did not run
};

struct StartupResult {
    std::string name;
    double ms = 0;
    double peakMiB = 0;
    std::string how;
};

// What the scripted input does during a scene.
enum class Script {
    Idle,     // no input: films, rolling credits, still screens
    Pager,    // slow drags and flings across the landscape, one way then back
    Player,   // a mini-game's named player from the players library
    Generic,  // for a game without players of its own: held swings, drags and taps in the play area
    Follower, // the memory game's player: repeats each demonstrated sequence, so the run goes on
};

// The whole game on the headless loop, with a renderer and a canvas of the stage's size.
class Bench {
public:
    explicit Bench(const Options& options)
        : _options(options), _profile(platform::Device::profile()), _driver(_profile.width, _profile.height),
          _canvas(_profile.width, _profile.height), _rng(options.seed) {
        _driver.stage().setFullScreenSize(_profile.width, _profile.height);
    }
    ~Bench() {
        if (_app)
            _driver.stage().removeChild(_app.get());
    }
    Bench(const Bench&) = delete;
    Bench& operator=(const Bench&) = delete;

    // Puts a new application on the stage and times it to its first drawn frame and first screen.
    void startApp(std::vector<StartupResult>& out, const std::string& label, Clock::time_point since,
                  const std::string& how) {
        _files =
            std::make_unique<platform::FileSystem>(fs::path(QUORVALE_GENERATED_DIR) / "app", _storage.path());
        _app = std::make_shared<game::QuorvaleAndroid>();
        _driver.stage().addChild(_app);
        frame();
        out.push_back(
            {label + ": to the first drawn frame", ms(Clock::now() - since), peakResidentMiB(), how});
        if (!runUntil([&] { return screenName() == ScreenID::CREDITS; }, SCENE_LOAD_FRAMES))
            std::cerr << "bench_frames: the first screen never came up\n";
        out.push_back({label + ": to the first screen", ms(Clock::now() - since), peakResidentMiB(), how});
    }

    void restartApp(std::vector<StartupResult>& out) {
        _driver.stage().removeChild(_app.get());
        _app.reset();
        App::reset();
        game::Voriri::reset();
        game::Eras::resetUnlocked();
        startApp(out, "restart on unpacked storage", Clock::now(),
                 "in-process, new application object; fonts and libraries already loaded");
    }

    bool wanted(const std::string& name) const {
        return _options.only.empty() || name.find(_options.only) != std::string::npos;
    }

    // A screen requested with its parameters, measured once it is up.
    void screen(const std::string& name, const std::string& id, const Value& params, Script script) {
        if (!wanted(name))
            return;
        closeOverlays();
        App::state().callScreen(id, params);
        if (!runUntil([&] { return screenName() == id && !App::state().loading(); }, SCENE_LOAD_FRAMES)) {
            skipped(name, "screen", "never came up (on " + screenName() + ")");
            return;
        }
        measure(name, "screen", script);
    }

    // An overlay over the screen that is up, measured once it is up.
    void overlay(const std::string& name, const std::string& id, const Value& params) {
        if (!wanted(name))
            return;
        closeOverlays();
        App::state().callOverlay(id, params);
        if (!runUntil([&] { return overlayName() == id && !App::state().loading(); }, SCENE_LOAD_FRAMES)) {
            skipped(name, "overlay", "never came up");
            return;
        }
        measure(name, "overlay", Script::Idle);
    }

    // The settings menu with its privacy page open, measured once the page is in its place.
    void menuPage(const std::string& name) {
        if (!wanted(name))
            return;
        closeOverlays();
        App::state().callOverlay(ScreenID::MAIN_MENU);
        if (!runUntil([&] { return overlayName() == ScreenID::MAIN_MENU && !App::state().loading(); },
                      SCENE_LOAD_FRAMES)) {
            skipped(name, "overlay", "the menu never came up");
            return;
        }
        auto menu = std::dynamic_pointer_cast<game::MainMenu>(_app->currentOverlay());
        menu->openWebView(game::MainMenu::PAGE_PRIVACY);
        if (!runUntil([&] { return menu->webView() && menu->webView()->page().loaded(); },
                      SCENE_LOAD_FRAMES)) {
            skipped(name, "overlay", "the page never loaded");
            return;
        }
        measure(name, "overlay", Script::Idle);
    }

    // A mini-game in its host, a row for each of its players ("pass", then "fail" where it has one:
    // a failing run draws what a passing one never does), or one row with the generic script for a
    // game without players. The goals panel is measured before the first row of the first game.
    void challenge(const std::string& id, bool measureGoals) {
        const auto names = players::Players::namesOf(id);
        bool first = true;
        for (const char* name : {players::Players::PASS, players::Players::FAIL}) {
            if (std::find(names.begin(), names.end(), name) == names.end())
                continue;
            challengeRow(id, id + ": " + name, players::Players::make(id, name), measureGoals && first);
            first = false;
        }
        if (first)
            challengeRow(id, id + ": generic script", nullptr, measureGoals);
    }

    // One run of a mini-game: the goals panel (measured if asked), the countdown, then `player` (or
    // the generic script when null).
    void challengeRow(const std::string& id, const std::string& row, std::unique_ptr<players::Player> player,
                      bool measureGoals) {
        const bool wantGoals = measureGoals && wanted("GamePanel");
        if (!wanted(row) && !wantGoals)
            return;
        closeOverlays();
        // A request for the host while it is up is not a new screen: leave it for the title first.
        if (host()) {
            App::state().callScreen(ScreenID::START);
            runUntil([&] { return screenName() == ScreenID::START && !App::state().loading(); },
                     SCENE_LOAD_FRAMES);
        }
        const std::string era = eraOf(id);
        App::state().callScreen(ScreenID::ERA_CHALLENGE, Value::object({{"challenge", id}, {"era", era}}));
        if (!runUntil(
                [&] { return host() && overlayName() == ScreenID::GAME_PANEL && !App::state().loading(); },
                SCENE_LOAD_FRAMES)) {
            skipped(row, "game", "its goals panel never came up (on " + screenName() + ")");
            return;
        }
        if (wantGoals)
            measure("GamePanel: goals over " + id, "overlay", Script::Idle);
        if (!wanted(row))
            return;
        App::state().closeOverlay();
        if (!runUntil([&] { return host() && !host()->paused() && overlayName().empty(); },
                      COUNTDOWN_FRAMES)) {
            skipped(row, "game", "play never started");
            return;
        }
        _pauseBox = std::nullopt;
        if (auto h = host(); h && h->pauseButton() && h->pauseButton()->view) {
            auto box = h->pauseButton()->view->getBounds(nullptr);
            _pauseBox = platform::Rectangle{box.x - PAUSE_MARGIN, box.y - PAUSE_MARGIN,
                                            box.width + 2 * PAUSE_MARGIN, box.height + 2 * PAUSE_MARGIN};
        }
        if (player) {
            _run = std::make_unique<players::Playthrough>(std::move(player), _finger);
            measure(row, "game", Script::Player);
            _run.reset();
            _finger.letGo();
        } else {
            measure(row, "game", id == game::ChallengeID::BLACKSMITH ? Script::Follower : Script::Generic);
            release();
        }
    }

    const std::vector<SceneResult>& results() const { return _results; }
    game::QuorvaleAndroid& app() { return *_app; }

    static std::string eraOf(const std::string& challenge) {
        for (const auto& e : game::Eras::ERA_LIST())
            for (const auto& id : e.challengeIDs())
                if (id == challenge)
                    return e.id();
        return "";
    }

private:
    struct FrameCost {
        double tick = 0;
        double render = 0;
    };

    // The steady clock; on a busy machine optionally the thread's own processor time, which leaves out
    // the time other programs took the core.
    double nowMs() const {
        if (_options.cpuTime) {
            timespec ts{};
            clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
            return double(ts.tv_sec) * 1000.0 + double(ts.tv_nsec) / 1e6;
        }
        return ms(Clock::now().time_since_epoch());
    }

    // One frame of the loop, then the stage drawn as the host would present it.
    FrameCost frame() {
        const double t0 = nowMs();
        _driver.step();
        const double t1 = nowMs();
        _renderer.renderStage(_driver.stage(), _canvas);
        const double t2 = nowMs();
        for (const auto& line : _log.lines())
            if (line.rfind("Error: ", 0) == 0) {
                ++_errors;
                if (_errors <= MAX_ERRORS_SHOWN)
                    std::cerr << "bench_frames: " << line << "\n";
            }
        _log.clear();
        return {t1 - t0, t2 - t1};
    }

    bool runUntil(const std::function<bool()>& done, int maxFrames) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done())
                return true;
            frame();
        }
        return done();
    }

    void closeOverlays() {
        release();
        if (App::state().overlayID || _app->currentOverlay()) {
            App::state().closeOverlay();
            runUntil([&] { return !_app->currentOverlay() && !App::state().overlayID; }, SCENE_LOAD_FRAMES);
        }
    }

    void measure(const std::string& name, const std::string& kind, Script script) {
        const std::string screenAtStart = screenName();
        const long before = _errors;
        std::vector<double> ticks, renders, totals;
        platform::Renderer::Stats work{};
        for (long i = 0; i < _options.warmup + _options.frames; ++i) {
            if (i == _options.warmup)
                work = _renderer.stats();
            scriptInput(script, i);
            const auto cost = frame();
            if (i < _options.warmup)
                continue;
            ticks.push_back(cost.tick);
            renders.push_back(cost.render);
            totals.push_back(cost.tick + cost.render);
        }
        SceneResult r;
        r.name = name;
        r.kind = kind;
        r.frames = ticks.size();
        const auto& done = _renderer.stats();
        const double n = double(std::max<std::size_t>(r.frames, 1));
        r.layers = double(done.layers - work.layers) / n;
        r.pathDraws = double(done.vectorDraws - work.vectorDraws) / n;
        r.rasters = double(done.vectorRasters - work.vectorRasters) / n;
        r.rasterCopies = double(done.rasterHits - work.rasterHits) / n;
        r.opaqueCores = double(done.opaqueCores - work.opaqueCores) / n;
        r.tick = Spread::of(std::move(ticks));
        r.render = Spread::of(std::move(renders));
        r.total = Spread::of(std::move(totals));
        r.residentMiB = currentResidentMiB();
        r.errors = _errors - before;
        if (screenName() != screenAtStart)
            r.note = "ended on " + screenName();
        _results.push_back(std::move(r));
        std::cerr << "bench_frames: " << name << " done\n";
    }

    void skipped(const std::string& name, const std::string& kind, const std::string& why) {
        SceneResult r;
        r.name = name;
        r.kind = kind;
        r.note = why;
        _results.push_back(std::move(r));
        std::cerr << "bench_frames: " << name << " " << why << "\n";
    }

    // Queues the frame's input for the script (delivered at the start of the next frame).
    void scriptInput(Script script, long frameIndex) {
        switch (script) {
        case Script::Idle:
            return;
        case Script::Pager:
            return pager(frameIndex);
        case Script::Player:
            return _run->frame(*_app, _driver.stage(), _driver.nowMs());
        case Script::Generic:
            return generic(frameIndex);
        case Script::Follower:
            return follower(frameIndex);
        }
    }

    // A slow drag one way across the landscape, a pause for the snap, a fling back, a pause.
    static constexpr long PAGER_PERIOD = 150;
    static constexpr long PAGER_DRAG_FRAMES = 40;
    static constexpr double PAGER_DRAG_STEP = 12; // device pixels a frame: a drag, not a fling
    static constexpr long PAGER_FLING_AT = 90;
    static constexpr long PAGER_FLING_FRAMES = 4;
    static constexpr double PAGER_FLING_STEP = 70;
    void pager(long frameIndex) {
        const long f = frameIndex % PAGER_PERIOD;
        const double y = _profile.height * 0.55;
        if (f == 0)
            press(_profile.width * 0.7, y);
        else if (f <= PAGER_DRAG_FRAMES)
            move(_pointer.x - PAGER_DRAG_STEP, y);
        else if (f == PAGER_DRAG_FRAMES + 1)
            release();
        else if (f == PAGER_FLING_AT)
            press(_profile.width * 0.3, y);
        else if (f > PAGER_FLING_AT && f <= PAGER_FLING_AT + PAGER_FLING_FRAMES)
            move(_pointer.x + PAGER_FLING_STEP, y);
        else if (f == PAGER_FLING_AT + PAGER_FLING_FRAMES + 1)
            release();
    }

    // A held swing back and forth about a point (rubbing, grinding), a drag from one point to another
    // (drawing a bow), then quick taps at random points (drums, throws); never while an overlay is up.
    static constexpr long PLAYER_PERIOD = 120;
    static constexpr long SWING_END = 60;
    static constexpr double SWING_STEP = 6;
    static constexpr double SWING_REACH = 180;
    static constexpr long DRAG_END = 90;
    static constexpr long DRAG_FRAMES = 20;
    static constexpr long TAP_EVERY = 6;
    void generic(long frameIndex) {
        if (_app->currentOverlay() || App::state().overlayID) {
            release();
            return;
        }
        const long f = frameIndex % PLAYER_PERIOD;
        if (f == 0) {
            _anchor = playPoint();
            press(_anchor.x, _anchor.y);
        } else if (f < SWING_END - 1) {
            const double phase = std::fmod(double(f) * SWING_STEP, 4 * SWING_REACH);
            const double offset = phase < 2 * SWING_REACH ? phase - SWING_REACH : 3 * SWING_REACH - phase;
            move(_anchor.x + offset, _anchor.y);
        } else if (f == SWING_END - 1) {
            release();
        } else if (f == SWING_END) {
            _anchor = playPoint();
            _target = playPoint();
            press(_anchor.x, _anchor.y);
        } else if (f <= SWING_END + DRAG_FRAMES) {
            const double t = double(f - SWING_END) / DRAG_FRAMES;
            move(_anchor.x + (_target.x - _anchor.x) * t, _anchor.y + (_target.y - _anchor.y) * t);
        } else if (f == SWING_END + DRAG_FRAMES + 1) {
            release();
        } else if (f >= DRAG_END) {
            const long k = (f - DRAG_END) % TAP_EVERY;
            if (k == 0) {
                const auto p = playPoint();
                press(p.x, p.y);
            } else if (k == 1) {
                release();
            }
        }
    }

    // Notes each tap dot the demonstration sets off (a dot that has just left its first frame) and,
    // once no dot has come for a while, taps the noted items in order, one every few frames.
    static constexpr long FOLLOW_QUIET_FRAMES = 40;
    static constexpr long FOLLOW_TAP_EVERY = 8;
    void follower(long frameIndex) {
        if (_app->currentOverlay() || App::state().overlayID) {
            release();
            return;
        }
        auto h = host();
        auto game = h ? h->activeChallenge() : nullptr;
        if (!game)
            return;
        if (_followTaps.empty()) {
            for (const char* id : {"fire", "anvil", "bucket", "blacksmith"}) {
                auto dot = game->findAs<platform::MovieClip>(std::string("scene/tap_") + id);
                if (dot && dot->currentFrame() == 2) {
                    _followSeen.emplace_back(id);
                    _followQuiet = 0;
                }
            }
            if (!_followSeen.empty() && ++_followQuiet > FOLLOW_QUIET_FRAMES) {
                _followTaps = std::move(_followSeen);
                _followSeen.clear();
                _followNext = 0;
            }
            return;
        }
        const long k = frameIndex % FOLLOW_TAP_EVERY;
        if (k == 0) {
            if (auto hit =
                    game->findAs<platform::DisplayObject>("scene/" + _followTaps[_followNext] + "_hit")) {
                const auto box = hit->getBounds(nullptr);
                press(box.x + box.width / 2, box.y + box.height / 2);
            }
        } else if (k == 1) {
            release();
            if (++_followNext == _followTaps.size())
                _followTaps.clear();
        }
    }

    platform::Point playPoint() {
        std::uniform_real_distribution<double> ux(_profile.width * PLAY_LEFT, _profile.width * PLAY_RIGHT);
        std::uniform_real_distribution<double> uy(_profile.height * PLAY_TOP, _profile.height * PLAY_BOTTOM);
        for (;;) {
            platform::Point p{ux(_rng), uy(_rng)};
            if (!_pauseBox || !_pauseBox->contains(p.x, p.y))
                return p;
        }
    }

    void press(double x, double y) {
        _pointer = {x, y};
        _held = true;
        _driver.host().queue({InputEvent::Kind::PointerDown, x, y});
    }
    void move(double x, double y) {
        if (_pauseBox && _pauseBox->contains(x, y))
            return;
        _pointer = {x, y};
        _driver.host().queue({InputEvent::Kind::PointerMove, x, y});
    }
    void release() {
        if (!_held)
            return;
        _held = false;
        _driver.host().queue({InputEvent::Kind::PointerUp, _pointer.x, _pointer.y});
    }

    std::shared_ptr<game::EraChallenge> host() const {
        return std::dynamic_pointer_cast<game::EraChallenge>(_app->currentScreen());
    }
    std::string screenName() const { return _app->currentScreen() ? _app->currentScreen()->name() : ""; }
    std::string overlayName() const { return _app->currentOverlay() ? _app->currentOverlay()->name() : ""; }

    static constexpr long MAX_ERRORS_SHOWN = 20;

    std::vector<std::string> _followSeen;
    std::vector<std::string> _followTaps;
    std::size_t _followNext = 0;
    long _followQuiet = 0;

    const Options& _options;
    const platform::DeviceProfile& _profile;
    TempFolder _storage;
    std::unique_ptr<platform::FileSystem> _files;
    platform::Log::Capture _log;
    platform::HeadlessDriver _driver;
    platform::Renderer _renderer;
    platform::Canvas _canvas;
    std::shared_ptr<game::QuorvaleAndroid> _app;
    std::mt19937 _rng;
    std::vector<SceneResult> _results;
    long _errors = 0;
    platform::Point _pointer{0, 0};
    platform::Point _anchor{0, 0};
    platform::Point _target{0, 0};
    bool _held = false;
    std::optional<platform::Rectangle> _pauseBox;
    players::HostPointer _finger{_driver.host()};
    std::unique_ptr<players::Playthrough> _run;
};

// The process-level start-up of the game program beside this one, by bench/startup.py.
void processStartup(std::vector<StartupResult>& out) {
    const fs::path program = programFolder() / "quorvale";
    const fs::path script = fs::path(QUORVALE_SOURCE_DIR) / "bench" / "startup.py";
    if (!fs::exists(program) || !fs::exists(script)) {
        std::cerr << "bench_frames: no " << program << " or " << script << "; process start-up left out\n";
        return;
    }
    const std::string command = "python3 '" + script.string() + "' '" + program.string() + "' 5";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    if (!pipe) {
        std::cerr << "bench_frames: cannot run " << command << "\n";
        return;
    }
    std::string text;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe.get()))
        text += buffer;
    // The script's lines are "  <what>: <number> ms" and one "<what>: <number> MiB".
    auto value = [&](std::string_view label) -> std::optional<double> {
        const auto at = text.find(label);
        if (at == std::string::npos)
            return std::nullopt;
        const auto colon = text.find(':', at + label.size());
        if (colon == std::string::npos)
            return std::nullopt;
        return std::strtod(text.c_str() + colon + 1, nullptr);
    };
    const auto peak = value("peak resident memory");
    const struct {
        const char* label;
        const char* name;
    } rows[] = {{"to the first presented frame", "process: to the first presented frame"},
                {"to the first screen", "process: to the first screen (10 frames)"},
                {"first run on a fresh storage", "process: fresh storage, 10 frames"}};
    for (const auto& row : rows)
        if (auto v = value(row.label))
            out.push_back({row.name, *v, peak.value_or(0), "bench/startup.py, whole process, median of 5"});
}

void printTable(const std::vector<SceneResult>& scenes, const std::vector<StartupResult>& startup,
                double peak, const Options& o) {
    const auto& device = platform::Device::profile();
    std::printf("\nFrame cost per scene, headless, %s %d x %d, one core; %ld frames a scene after %ld of "
                "warm-up.\n",
                device.name.c_str(), device.width, device.height, o.frames, o.warmup);
    std::printf(
        "tick = the main loop's frame without drawing; render = the stage drawn into a canvas of its "
        "size; milliseconds at the 50th, 95th and 99th percentile.\nbudget = p95 of tick + render "
        "against %.1f ms; '!' marks a p95 over %.0f ms. Per frame: layers drawn offscreen, shapes drawn "
        "from paths, cached rasters copied.\n",
        FRAME_BUDGET_MS, TARGET_P95_MS);
    std::printf("Frame times: %s.\n",
                o.cpuTime ? "the thread's processor time (--cpu-time)" : "steady clock");
    // Other work on the machine shows in the tails: say how busy it was.
    if (std::ifstream loadavg("/proc/loadavg"); loadavg) {
        double one = 0, five = 0;
        loadavg >> one >> five;
        std::printf("Machine load at the end (1 and 5 minutes): %.1f, %.1f on %ld cores.\n", one, five,
                    sysconf(_SC_NPROCESSORS_ONLN));
    }
    std::printf("\n");
    std::printf("%-36s %5s | %5s %6s %5s | %5s %6s %5s | %5s %5s %6s | %6s %5s %5s | %6s | %3s | %s\n",
                "scene", "frames", "tick", "p95", "p99", "rend", "p95", "p99", "all95", "max", "budget",
                "layers", "paths", "copies", "RSSMiB", "err", "note");
    std::printf("%s\n", std::string(150, '-').c_str());
    for (const auto& s : scenes) {
        if (s.frames == 0) {
            std::printf("%-36s %5s | %s\n", s.name.c_str(), "-", s.note.c_str());
            continue;
        }
        const char tickMark = s.tick.p95 > TARGET_P95_MS ? '!' : ' ';
        const char renderMark = s.render.p95 > TARGET_P95_MS ? '!' : ' ';
        std::printf(
            "%-36s %5zu | %5.2f %5.2f%c %5.2f | %5.2f %5.2f%c %5.2f | %5.2f %5.2f %5.0f%% | %6.1f %5.1f "
            "%5.1f | %6.1f | %3ld | %s\n",
            s.name.c_str(), s.frames, s.tick.p50, s.tick.p95, tickMark, s.tick.p99, s.render.p50,
            s.render.p95, renderMark, s.render.p99, s.total.p95, s.total.max,
            100 * s.total.p95 / FRAME_BUDGET_MS, s.layers, s.pathDraws, s.rasterCopies, s.residentMiB,
            s.errors, s.note.c_str());
    }
    std::printf("\nStart-up (target: first frame under %.0f ms)\n", TARGET_STARTUP_MS);
    std::printf("%-58s | %7s | %8s | %s\n", "", "ms", "peak MiB", "how");
    std::printf("%s\n", std::string(150, '-').c_str());
    for (const auto& s : startup)
        std::printf("%-58s | %7.1f | %8.1f | %s\n", s.name.c_str(), s.ms, s.peakMiB, s.how.c_str());
    std::printf("\nPeak resident memory of the whole run: %.1f MiB\n", peak);
}

void writeCsv(const fs::path& file, const std::vector<SceneResult>& scenes,
              const std::vector<StartupResult>& startup, double peak) {
    std::ofstream out(file);
    if (!out) {
        std::cerr << "bench_frames: cannot write " << file << "\n";
        return;
    }
    auto quoted = [](const std::string& s) {
        std::string q = "\"";
        for (char c : s)
            q += c == '"' ? std::string("\"\"") : std::string(1, c);
        return q + "\"";
    };
    out << "scene,kind,frames,tick_p50_ms,tick_p95_ms,tick_p99_ms,render_p50_ms,render_p95_ms,render_p99_ms,"
           "total_p50_ms,total_p95_ms,total_p99_ms,total_max_ms,budget_share_p95,rss_mib,errors,"
           "layers_per_frame,path_draws_per_frame,rasters_per_frame,raster_copies_per_frame,"
           "opaque_cores_per_frame,note\n";
    char line[512];
    for (const auto& s : scenes) {
        std::snprintf(
            line, sizeof line,
            "%zu,%.4f,%.4f,%.4f,%.4f,%.4f,%.4f,%.4f,%.4f,%.4f,%.4f,%.4f,%.1f,%ld,%.2f,%.2f,%.2f,%.2f,%.2f",
            s.frames, s.tick.p50, s.tick.p95, s.tick.p99, s.render.p50, s.render.p95, s.render.p99,
            s.total.p50, s.total.p95, s.total.p99, s.total.max, s.total.p95 / FRAME_BUDGET_MS, s.residentMiB,
            s.errors, s.layers, s.pathDraws, s.rasters, s.rasterCopies, s.opaqueCores);
        out << quoted(s.name) << "," << s.kind << "," << line << "," << quoted(s.note) << "\n";
    }
    // Start-up rows carry their time as total_p50_ms and their peak as rss_mib; the last row is the
    // peak of the whole run.
    auto row = [&](const std::string& name, const std::string& kind, const std::string& frames, double total,
                   double rss, const std::string& note) {
        std::vector<std::string> cells(CSV_COLUMNS);
        cells[0] = quoted(name);
        cells[1] = kind;
        cells[2] = frames;
        if (total >= 0) {
            std::snprintf(line, sizeof line, "%.4f", total);
            cells[CSV_TOTAL_P50] = line;
        }
        std::snprintf(line, sizeof line, "%.1f", rss);
        cells[CSV_RSS] = line;
        cells[CSV_COLUMNS - 1] = quoted(note);
        for (std::size_t i = 0; i < cells.size(); ++i)
            out << (i ? "," : "") << cells[i];
        out << "\n";
    };
    for (const auto& s : startup)
        row(s.name, "startup", "1", s.ms, s.peakMiB, s.how);
    row("whole run", "peak", "", -1, peak, "peak resident memory of the whole run");
    std::cerr << "bench_frames: wrote " << file << "\n";
}

} // namespace

int main(int argc, char** argv) {
    const auto started = Clock::now();
    const auto options = parse(argc, argv);
    if (!options) {
        std::cerr << "usage: bench_frames [--frames N] [--warmup N] [--seed S] [--out FILE] [--only TEXT] "
                     "[--no-process-startup] [--cpu-time] [--device NAME]\n";
        return 2;
    }
    using namespace platform;
    Log::setEcho(false);
    Device::setProfile(*DeviceProfile::find(options->device));
    Device::setWindowed(false);
    Renderer::install();
    SoundMixer::useNullOutput();
    Random::seed(options->seed);

    std::vector<StartupResult> startup;
    std::vector<SceneResult> scenes;
    {
        Bench bench(*options);
        bench.startApp(startup, "fresh storage (unpacks the content)", started,
                       "in-process, from the start of main");
        bench.restartApp(startup);

        bench.screen("Credits", ScreenID::CREDITS, {}, Script::Idle);
        bench.screen("Start (title)", ScreenID::START, {}, Script::Idle);
        bench.screen("Map: welcome film", ScreenID::MAP, Value::object({{"era", "welcome"}}), Script::Idle);
        // The era list shows only once the welcome narration has been heard.
        App::user()->playedNarration("welcome");
        bench.screen("EraSelect: paging", ScreenID::ERA_SELECT, {}, Script::Pager);
        bench.screen("Map: early America", ScreenID::MAP,
                     Value::object({{"era", game::EraID::EARLY_AMERICA}}), Script::Idle);
        bench.screen("FactBook", ScreenID::FACTBOOK, Value::object({{"era", game::EraID::EARLY_AMERICA}}),
                     Script::Idle);
        bench.screen("Start (under overlays)", ScreenID::START, {}, Script::Idle);
        bench.overlay("MainMenu", ScreenID::MAIN_MENU, {});
        bench.menuPage("MainMenu: privacy page open");
        bench.overlay(
            "FactDetails", ScreenID::FACT_DETAILS,
            Value::object(
                {{"challenge", "bowAndArrow"}, {"era", game::EraID::EARLY_AMERICA}, {"single", true}}));
        bench.overlay("Pause", ScreenID::PAUSE, {});
        bool first = true;
        for (const char* id : game::Challenges::CHALLENGE_LIST) {
            if (!game::Challenges::hasClass(id))
                continue;
            bench.challenge(id, first);
            first = false;
        }
        scenes = bench.results();
    }
    if (options->processStartup && options->only.empty())
        processStartup(startup);
    const double peak = peakResidentMiB();
    printTable(scenes, startup, peak, *options);
    writeCsv(options->out, scenes, startup, peak);
    return 0;
}
