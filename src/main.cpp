// The desktop program: simulates a device (a profile chosen by name) and runs the game on it in a
// window, or headless for scripted runs, optionally writing a frame as PNG. A scripted player may
// play a challenge started from the command line, through the window's mouse or the headless input.
#include "game/QuorvaleAndroid.h"
#include "game/screens/challenge/challenges/Challenges.h"
#include "platform/core/Log.h"
#include "platform/core/LogText.h"
#include "platform/device/Device.h"
#include "platform/device/DeviceProfile.h"
#include "platform/display/Stage.h"
#include "platform/fs/FileSystem.h"
#include "platform/host/HeadlessHost.h"
#include "platform/host/MainLoop.h"
#include "platform/host/OffscreenPresenter.h"
#include "platform/host/SdlHost.h"
#include "platform/render/Renderer.h"
#include "platform/testing/DemoScene.h"
#include "players/HostPointer.h"
#include "players/Players.h"
#include "players/Playthrough.h"
#include "players/WindowPointer.h"

#include <charconv>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace {

// Bad arguments and an unknown device end with this code, and a missing display ends with the same
// number, so a calling script has only the text on stderr to tell them apart.
constexpr int EXIT_USAGE = 2;
constexpr int EXIT_NO_DISPLAY = 2;
// The game (3 is its own: no UI package) cannot keep the player's records anywhere.
constexpr int EXIT_NO_STORAGE = 4;
// A headless run without --frames stops after one second of frames.
constexpr long DEFAULT_HEADLESS_FRAMES = 60;

// The text ends with a bare heading because main prints Players::describe() right after it;
// anything added below that heading would land between it and the player names.
constexpr const char* USAGE = R"(Usage: quorvale [options]

  --headless              run without a window (virtual clock, no input)
  --frames N              stop after N frames (headless default 60; a window runs until closed)
  --screenshot FILE       write the last frame as PNG
  --screenshot-frame K    write frame K instead of the last one (needs --screenshot)
  --device NAME           the device to simulate (default android-tablet)
  --width W, --height H   the window's size in pixels (default: fit the screen on the desktop)
  --fullscreen            start in full screen (F11 toggles it)
  --challenge ID          start straight on that challenge (for example warDrum)
  --player NAME           a scripted player plays that challenge from its goals panel to its
                          scoreboard, in the window or headless (needs --challenge)
  --storage DIR           keep the player's records in DIR (default ~/.local/share/quorvale)
  --demo                  show the renderer's test scene instead of the game
  --help                  show this help

In a window: Escape is the back key, F11 toggles full screen.

Players (--player NAME):
)";

// A zero size, an empty string and an empty optional all mean that the option was absent, and the
// defaults are chosen from that. The device is the exception: it starts with its default name.
struct CommandLine {
    bool headless = false;
    bool help = false;
    bool fullScreen = false;
    bool demo = false;
    std::string challenge;
    std::string player;
    std::string storage;
    std::optional<long> frames;
    std::string screenshot;
    std::optional<long> screenshotFrame;
    std::string device = platform::DeviceProfile::DEFAULT_NAME;
    int width = 0;
    int height = 0;
};

// Parses a whole decimal number of at least `min`. The entire text has to be consumed, so "12"
// gives 12 while "12x", " 12", "+12" and an empty text give nothing, and so does a value too large
// for a long.
std::optional<long> number(std::string_view text, long min) {
    long v = 0;
    auto res = std::from_chars(text.data(), text.data() + text.size(), v);
    if (res.ec != std::errc() || res.ptr != text.data() + text.size() || v < min)
        return std::nullopt;
    return v;
}

// Fills `out` from the arguments; an error message when they are wrong.
std::optional<std::string> parse(int argc, char** argv, CommandLine& out) {
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        // Takes the argument after the option and moves `i` onto it, so the loop's own ++i then
        // steps past both. Call it once per option: a second call would swallow the next option.
        // Whatever follows is taken as the value, even when it begins with dashes.
        auto value = [&]() -> std::optional<std::string_view> {
            if (i + 1 >= argc)
                return std::nullopt;
            return std::string_view(argv[++i]);
        };
        if (arg == "--help" || arg == "-h") {
            out.help = true;
        } else if (arg == "--headless") {
            out.headless = true;
        } else if (arg == "--fullscreen") {
            out.fullScreen = true;
        } else if (arg == "--demo") {
            out.demo = true;
        } else if (arg == "--frames" || arg == "--screenshot-frame" || arg == "--width" ||
                   arg == "--height") {
            auto v = value();
            auto n = v ? number(*v, 1) : std::nullopt;
            if (!n)
                return std::string(arg) + " needs a whole number of at least 1";
            // The size limit sits after the two frame options in this chain, so frame numbers may
            // exceed 16384, while a width or height is bounded before it is narrowed to int.
            if (arg == "--frames")
                out.frames = *n;
            else if (arg == "--screenshot-frame")
                out.screenshotFrame = *n;
            else if (*n > 16384)
                return std::string(arg) + " is too large";
            else if (arg == "--width")
                out.width = int(*n);
            else
                out.height = int(*n);
        } else if (arg == "--screenshot" || arg == "--device" || arg == "--challenge" || arg == "--storage" ||
                   arg == "--player") {
            auto v = value();
            if (!v || v->empty())
                return std::string(arg) + " needs a value";
            std::string& field = arg == "--screenshot" ? out.screenshot
                                 : arg == "--device"   ? out.device
                                 : arg == "--storage"  ? out.storage
                                 : arg == "--player"   ? out.player
                                                       : out.challenge;
            field = std::string(*v);
        } else {
            return "unknown option " + std::string(arg);
        }
    }
    // Rules between options are checked only after the loop, so the order in which options are
    // typed does not matter.
    if (out.screenshotFrame && out.screenshot.empty())
        return "--screenshot-frame needs --screenshot FILE";
    if (out.screenshotFrame && out.frames && *out.screenshotFrame > *out.frames)
        return "--screenshot-frame is after the last frame";
    if ((out.width > 0) != (out.height > 0))
        return "--width and --height go together";
    if (!out.challenge.empty() && !game::Challenges::isListed(out.challenge))
        return "no challenge has the id " + out.challenge;
    if (!out.player.empty() && out.challenge.empty())
        return "--player needs --challenge ID";
    // Builds the player just to learn whether this challenge has one by that name, then drops it;
    // scriptedPlayer makes its own from the same two strings.
    if (!out.player.empty() && !players::Players::make(out.challenge, out.player)) {
        std::string known;
        for (const auto& name : players::Players::namesOf(out.challenge))
            known += (known.empty() ? "" : ", ") + name;
        return "no player " + out.player + " for " + out.challenge + "; its players: " + known;
    }
    return std::nullopt;
}

// The installed application: the generated assets of this build when they exist, else the
// program's own folder.
std::filesystem::path applicationFolder() {
    std::filesystem::path generated = std::filesystem::path(QUORVALE_GENERATED_DIR) / "app";
    std::error_code ec;
    // The overload with an error code makes a folder that is missing or cannot be examined count
    // as absent instead of throwing.
    if (std::filesystem::is_directory(generated, ec))
        return generated;
    return platform::FileSystem::defaultApplicationFolder();
}

// What runs on the stage: the game, or the renderer's test scene.
struct Content {
    // Sets exactly one of the two members. With the demo, a challenge or player on the command
    // line has no effect, as `game` stays null and scriptedPlayer tests for that.
    Content(platform::Stage& stage, const CommandLine& cl) {
        if (cl.demo) {
            demo = std::make_unique<platform::DemoScene>(stage);
            return;
        }
        game = std::make_shared<game::QuorvaleAndroid>();
        if (!cl.challenge.empty())
            game->setStartChallenge(cl.challenge);
        stage.addChild(game);
    }
    std::unique_ptr<platform::DemoScene> demo;
    std::shared_ptr<game::QuorvaleAndroid> game;
};

// The scripted player of the run, if one was asked for: called before each frame.
std::function<void()> scriptedPlayer(const CommandLine& cl, const Content& content, platform::Stage& stage,
                                     platform::Clock& clock, std::unique_ptr<players::Pointer> pointer) {
    // An empty function means no scripted player; runLoop tests for it before calling.
    if (cl.player.empty() || !content.game)
        return {};
    // The pointer becomes shared because std::function needs a closure that can be copied, which a
    // unique_ptr capture would prevent. The closure keeps it next to `run`, as the playthrough is
    // built on a reference to it.
    std::shared_ptr<players::Pointer> finger = std::move(pointer);
    auto run =
        std::make_shared<players::Playthrough>(players::Players::make(cl.challenge, cl.player), *finger);
    // Content, stage and clock are captured by reference, so they have to outlive the returned
    // function; main creates them ahead of it.
    return [run, finger, &content, &stage, &clock] { run->frame(*content.game, stage, clock.nowMs()); };
}

// Runs frames until the application exits or `frames` have run, and writes the screenshot (of frame K,
// or else of the last frame). Returns the exit code: the application's, or 1 when the screenshot
// could not be written.
int runLoop(platform::MainLoop& loop, const CommandLine& cl, std::optional<long> frames,
            const std::function<bool(const std::string&)>& writeShot,
            const std::function<void()>& beforeFrame) {
    bool shotFailed = false;
    auto shoot = [&] {
        if (!writeShot(cl.screenshot)) {
            std::cerr << "quorvale: cannot write the screenshot " << cl.screenshot << "\n";
            shotFailed = true;
        }
    };
    // Both conditions are tested before a frame starts, so an exit code set during a frame ends
    // the loop without another one. Without a limit only the application can end it.
    while (!loop.application().exitCode() && (!frames || long(loop.frameCount()) < *frames)) {
        if (beforeFrame)
            beforeFrame();
        loop.runFrame();
        if (cl.screenshotFrame && long(loop.frameCount()) == *cl.screenshotFrame)
            shoot();
    }
    // Without a chosen frame the picture is taken here, once the loop is over. A chosen frame that
    // was never reached gives only a message: a headless run asked for frame 100 without --frames
    // stops at 60, writes nothing and keeps its exit code.
    if (!cl.screenshot.empty() && !cl.screenshotFrame)
        shoot();
    else if (cl.screenshotFrame && long(loop.frameCount()) < *cl.screenshotFrame)
        std::cerr << "quorvale: the run ended before frame " << *cl.screenshotFrame << "; no screenshot\n";
    // A failed screenshot turns a 0 into 1 but never hides a nonzero code from the application.
    int code = loop.application().exitCode().value_or(0);
    return shotFailed && code == 0 ? 1 : code;
}

} // namespace

// Arguments, device and storage are settled in that order, each with an early return, before a
// stage or window exists. The help is reached only when parsing succeeded, so --help beside an
// unknown option still gives the usage error.
int main(int argc, char** argv) {
    using namespace platform;
    CommandLine cl;
    if (auto error = parse(argc, argv, cl)) {
        std::cerr << "quorvale: " << *error << " (see --help)\n";
        return EXIT_USAGE;
    }
    if (cl.help) {
        std::cout << USAGE << players::Players::describe();
        return 0;
    }
    auto profile = DeviceProfile::find(cl.device);
    if (!profile) {
        std::cerr << "quorvale: unknown device " << cl.device << "; known devices: " << DeviceProfile::names()
                  << "\n";
        return EXIT_USAGE;
    }
    Device::setProfile(*profile);
    Renderer::install();
    const std::filesystem::path storage =
        cl.storage.empty() ? FileSystem::defaultStorageFolder() : std::filesystem::path(cl.storage);
    // Every save would fail later, one log line at a time: better to say so once, before any window.
    if (auto reason = FileSystem::prepareStorageFolder(storage)) {
        std::cerr << "quorvale: the storage folder " << LogText::escaped(storage.string())
                  << " cannot be used (" << *reason << "); give a writable one with --storage DIR\n";
        return EXIT_NO_STORAGE;
    }
    FileSystem files(applicationFolder(), storage);

    // The stage is sized by the simulated device, not by --width and --height; those go only to
    // the window's options.
    auto stage = std::make_shared<Stage>(profile->width, profile->height);
    stage->setFullScreenSize(profile->width, profile->height);

    if (cl.headless) {
        Device::setWindowed(false);
        // Everything the run needs lives in this block, and runLoop is called inside it, so the
        // references held by the two callbacks stay valid until the last frame.
        HeadlessHost host;
        OffscreenPresenter presenter(host);
        MainLoop loop(host, stage);
        Content content(*stage, cl);
        auto write = [&](const std::string& file) { return presenter.writePng(*stage, file); };
        auto player =
            scriptedPlayer(cl, content, *stage, host.clock(), std::make_unique<players::HostPointer>(host));
        return runLoop(loop, cl, cl.frames.value_or(DEFAULT_HEADLESS_FRAMES), write, player);
    }

    SdlHost::Options options;
    options.deviceWidth = profile->width;
    options.deviceHeight = profile->height;
    options.windowWidth = cl.width;
    options.windowHeight = cl.height;
    options.fullScreen = cl.fullScreen;
    std::string error;
    auto host = SdlHost::open(options, error);
    if (!host) {
        std::cerr << "quorvale: no display to open a window on (" << error
                  << "); run it without a window with: quorvale --headless\n";
        return EXIT_NO_DISPLAY;
    }
    Device::setWindowed(true);
    MainLoop loop(*host, stage);
    Content content(*stage, cl);
    // A host with no frame to give counts as a failed write, which runLoop turns into exit code 1
    // if the application reported 0.
    auto write = [&](const std::string& file) {
        const Canvas* frame = host->lastFrame();
        return frame && frame->writePng(file);
    };
    auto player =
        scriptedPlayer(cl, content, *stage, host->clock(), std::make_unique<players::WindowPointer>(*host));
    return runLoop(loop, cl, cl.frames, write, player);
}
