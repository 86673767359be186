/*
 * Tests the SDL window host from the arithmetic of fitting the picture up to real windows on an X
 * display. The window tests share one display, borrowed or started for them, and each opens its
 * own host, stage and loop. Input goes in either through SDL's queue, followed by a frame, or
 * straight into translate(), and is compared in device pixels. Drawing is checked by capturing the
 * window. Without a display the window tests skip instead of failing.
 */
#include "platform/host/SdlHost.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/events/KeyboardEvent.h"
#include "platform/events/MouseEvent.h"
#include "platform/host/MainLoop.h"
#include "players/WindowPointer.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <optional>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using namespace platform;

TEST(SdlHostFit, TheDeviceScreenKeepsItsAspectInAnyWindow) {
    struct Row {
        double ww, wh;
        double x, y, scale;
    };
    // The smaller of the two ratios is the scale, and the rest is split into equal bars. For 640 x
    // 480: min(640/1280, 480/800) = 0.5, the picture is 400 high, and (480 - 400) / 2 = 40. For
    // 2000 x 800 the height decides: scale 1, bars of (2000 - 1280) / 2 = 360. A window without
    // width gives scale 0.
    const std::vector<Row> rows = {
        {1280, 800, 0, 0, 1},     {640, 480, 0, 40, 0.5}, {2000, 800, 360, 0, 1},
        {640, 200, 160, 0, 0.25}, {0, 480, 0, 0, 0},
    };
    for (const auto& r : rows) {
        auto v = SdlHost::fit(r.ww, r.wh, 1280, 800);
        EXPECT_DOUBLE_EQ(v.x, r.x) << r.ww << "x" << r.wh;
        EXPECT_DOUBLE_EQ(v.y, r.y) << r.ww << "x" << r.wh;
        EXPECT_DOUBLE_EQ(v.scale, r.scale) << r.ww << "x" << r.wh;
    }
}

namespace {

// Gives the window tests an X display: the one in DISPLAY, or a private Xvfb started for them.
class XDisplay {
public:
    XDisplay() {
        // An existing display is used as it is. _started stays false, so the destructor leaves the
        // variable alone.
        if (const char* d = std::getenv("DISPLAY"); d && *d)
            return;
        int fds[2];
        if (pipe(fds) != 0)
            return;
        _pid = fork();
        if (_pid == 0) {
            close(fds[0]);
            // Silences the server's own messages so that they do not mix with the test output.
            int null = open("/dev/null", O_WRONLY);
            dup2(null, 1);
            dup2(null, 2);
            // The write end stays open across exec, so the server can be told its descriptor
            // number as text.
            std::string fd = std::to_string(fds[1]);
            // Xvfb picks a free display number and writes it to the pipe once it is ready; without
            // -noreset it would restart (refusing windows) each time the last one closes.
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten",
                   "tcp", "-noreset", static_cast<char*>(nullptr));
            // Reached only when exec fails, for example because Xvfb is not installed. _exit skips
            // the exit handlers and buffered output inherited from the test process.
            _exit(127);
        }
        // The parent must drop its copy of the write end. While any copy is open, the read below
        // would never see the end of the pipe if the server died before answering.
        close(fds[1]);
        std::string number;
        char ch;
        // Blocks until the server has written its number and a newline, which also means that it
        // is ready, or until the pipe closes.
        while (read(fds[0], &ch, 1) == 1 && ch != '\n')
            number.push_back(ch);
        close(fds[0]);
        // No number means that the fork or the server failed. stop() collects the child if there
        // is one, and DISPLAY stays unset, so the tests skip.
        if (number.empty()) {
            stop();
            return;
        }
        setenv("DISPLAY", (":" + number).c_str(), 1);
        _started = true;
    }
    ~XDisplay() {
        if (_started)
            unsetenv("DISPLAY");
        stop();
    }
    // Two copies would both try to stop the same process.
    XDisplay(const XDisplay&) = delete;
    XDisplay& operator=(const XDisplay&) = delete;

private:
    void stop() {
        if (_pid > 0) {
            // Waiting after the signal collects the ended child, so no zombie remains. Resetting
            // _pid makes a second call do nothing.
            kill(_pid, SIGTERM);
            waitpid(_pid, nullptr, 0);
            _pid = -1;
        }
    }
    pid_t _pid = -1;
    bool _started = false;
};

constexpr std::uint32_t BUTTON = 0x22aa44;
constexpr std::uint32_t BACKDROP = 0xcc2222;

// A 1280 x 800 device in a 640 x 480 window: scale one half, bars of 40 pixels above and below.
class SdlHostWindow : public ::testing::Test {
protected:
    // One display serves the whole suite, since starting a server for each test would be slow. The
    // optional lets it end with the suite and not at program exit.
    static void SetUpTestSuite() { _display.emplace(); }
    static void TearDownTestSuite() { _display.reset(); }

    void SetUp() override {
        SdlHost::Options options;
        options.windowWidth = 640;
        options.windowHeight = 480;
        options.paceFrames = false;
        std::string error;
        // After a skip the stage, button and loop stay null. The test body does not run, but
        // TearDown does, and resetting null pointers is harmless.
        host = SdlHost::open(options, error);
        if (!host)
            GTEST_SKIP() << "no display for the window tests (" << error
                         << "); set DISPLAY or install Xvfb to run them";
        Renderer::install();
        stage = std::make_shared<Stage>(1280, 800);
        stage->setColor(BACKDROP);
        button = std::make_shared<Sprite>();
        button->setName("button");
        button->graphics().beginFill(BUTTON);
        // Covers 500 to 700 by 300 to 400 on the device. At half scale below the 40-pixel bar,
        // that is 250 to 350 by 190 to 240 in the window.
        button->graphics().drawRect(500, 300, 200, 100);
        stage->addChild(button);
        loop = std::make_unique<MainLoop>(*host, stage);
    }
    void TearDown() override {
        // The loop was given a reference to the host, so it has to go first.
        loop.reset();
        host.reset();
    }

    // SDL returns 1 only when the event was queued; 0 means filtered out and a negative value an
    // error. A failed ASSERT here leaves only this helper, not the calling test.
    void push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
    // Coordinates are window pixels, not device pixels.
    SDL_Event mouseButton(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        e.button.windowID = host->windowId();
        e.button.which = which;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
        e.button.x = x;
        e.button.y = y;
        return e;
    }
    SDL_Event key(Uint32 type, SDL_Keycode sym, SDL_Scancode code = SDL_SCANCODE_UNKNOWN) {
        SDL_Event e{};
        e.type = type;
        e.key.windowID = host->windowId();
        e.key.keysym.sym = sym;
        e.key.keysym.scancode = code;
        return e;
    }
    SDL_Event windowEvent(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.windowID = host->windowId();
        e.window.event = what;
        return e;
    }
    // SDL gives touch positions as fractions of the window from 0 to 1, so 0.5 is the middle at
    // any size.
    SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    }

    static inline std::optional<XDisplay> _display;
    std::unique_ptr<SdlHost> host;
    std::shared_ptr<Stage> stage;
    std::shared_ptr<Sprite> button;
    std::unique_ptr<MainLoop> loop;
};

// Drops alpha so that pixels compare directly with 0xRRGGBB constants.
std::uint32_t at(const Canvas& c, int x, int y) {
    return c.pixel(x, y) & 0xffffff;
}

} // namespace

TEST_F(SdlHostWindow, ShowsTheFrameScaledToFitWithBars) {
    // The request has to come before the frame, because the window is captured while that frame is
    // presented.
    host->captureWindowOnNextPresent();
    loop->runFrame();
    ASSERT_TRUE(host->windowCapture());
    const Canvas& shot = *host->windowCapture();
    ASSERT_EQ(shot.width(), 640);
    ASSERT_EQ(shot.height(), 480);
    EXPECT_EQ(at(shot, 320, 10), 0x000000u) << "bar above";
    EXPECT_EQ(at(shot, 320, 470), 0x000000u) << "bar below";
    // Window point (20, 60) is device point (40, 40), outside the button, so the stage colour
    // shows.
    EXPECT_EQ(at(shot, 20, 60), BACKDROP);
    EXPECT_EQ(at(shot, 300, 215), BUTTON) << "the button, at half size below the top bar";
    ASSERT_TRUE(host->lastFrame());
    EXPECT_EQ(host->lastFrame()->width(), 1280) << "rendered at the device's resolution";
}

TEST_F(SdlHostWindow, AClickOnTheDrawnButtonReachesItsListener) {
    std::vector<Point> clicks;
    button->addEventListener(MouseEvent::CLICK, [&](Event& e) {
        auto& m = static_cast<MouseEvent&>(e);
        clicks.push_back({m.stageX, m.stageY});
    });
    loop->runFrame();
    push(mouseButton(SDL_MOUSEBUTTONDOWN, 300, 215));
    push(mouseButton(SDL_MOUSEBUTTONUP, 300, 215));
    loop->runFrame();
    // The window point (300, 215) maps to 300 / 0.5 = 600 and (215 - 40) / 0.5 = 350, inside the
    // button.
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_DOUBLE_EQ(clicks[0].x, 600);
    EXPECT_DOUBLE_EQ(clicks[0].y, 350);

    // A press in the bar above the picture misses the button.
    push(mouseButton(SDL_MOUSEBUTTONDOWN, 300, 20));
    push(mouseButton(SDL_MOUSEBUTTONUP, 300, 20));
    loop->runFrame();
    EXPECT_EQ(clicks.size(), 1u);
}

TEST_F(SdlHostWindow, AScriptedPlayersPointerMovesTheSystemPointerAndItsTapReachesTheDrawnButton) {
    std::vector<Point> clicks;
    button->addEventListener(MouseEvent::CLICK, [&](Event& e) {
        auto& m = static_cast<MouseEvent&>(e);
        clicks.push_back({m.stageX, m.stageY});
    });
    loop->runFrame();
    players::WindowPointer pointer(*host);
    pointer.move(100, 100);
    loop->runFrame();
    // Takes device coordinates, unlike the raw events above: (600, 350) is the same spot as window
    // pixel (300, 215).
    pointer.tap(600, 350);
    loop->runFrame();
    ASSERT_EQ(clicks.size(), 1u);
    // One window pixel covers two device pixels at half scale, which is the tolerance allowed
    // here.
    EXPECT_NEAR(clicks[0].x, 600, 2);
    EXPECT_NEAR(clicks[0].y, 350, 2);

    // The system pointer stands where the tap was, in window pixels (half size, below the bar).
    int gx = 0, gy = 0, wx = 0, wy = 0;
    SDL_GetGlobalMouseState(&gx, &gy);
    SDL_GetWindowPosition(host->window(), &wx, &wy);
    // SDL reports the pointer relative to the desktop, so the window's position is subtracted
    // first.
    EXPECT_EQ(gx - wx, 300);
    EXPECT_EQ(gy - wy, 215);
}

TEST_F(SdlHostWindow, EventsBecomeTheGamesInput) {
    using K = InputEvent::Kind;
    struct Row {
        const char* what;
        std::vector<SDL_Event> events;
        std::vector<InputEvent> expected;
    };
    // Window (640, 440) becomes (1280, 800), since 640 / 0.5 = 1280 and (440 - 40) / 0.5 = 800.
    // The touch at x 0.25 is window pixel 160, device 320. Only the first finger counts until it
    // lifts, and losing focus twice gives a single Deactivate.
    const std::vector<Row> rows = {
        {"mouse press and release in device pixels",
         {mouseButton(SDL_MOUSEBUTTONDOWN, 0, 40), mouseButton(SDL_MOUSEBUTTONUP, 640, 440)},
         {{K::PointerDown, 0, 0}, {K::PointerUp, 1280, 800}}},
        {"mouse copies of touches are left out",
         {mouseButton(SDL_MOUSEBUTTONDOWN, 10, 50, SDL_TOUCH_MOUSEID)},
         {}},
        {"a touch, and a second finger ignored",
         {finger(SDL_FINGERDOWN, 7, 0.5f, 0.5f), finger(SDL_FINGERDOWN, 8, 0.1f, 0.1f),
          finger(SDL_FINGERMOTION, 7, 0.25f, 0.5f), finger(SDL_FINGERUP, 8, 0.1f, 0.1f),
          finger(SDL_FINGERUP, 7, 0.25f, 0.5f)},
         {{K::PointerDown, 640, 400}, {K::PointerMove, 320, 400}, {K::PointerUp, 320, 400}}},
        {"Escape is the back key",
         {key(SDL_KEYDOWN, SDLK_ESCAPE), key(SDL_KEYUP, SDLK_ESCAPE)},
         {{K::KeyDown, 0, 0, Keyboard::BACK}, {K::KeyUp, 0, 0, Keyboard::BACK}}},
        {"the Android back key",
         {key(SDL_KEYDOWN, SDLK_AC_BACK, SDL_SCANCODE_AC_BACK)},
         {{K::KeyDown, 0, 0, Keyboard::BACK}}},
        {"letters and Enter",
         {key(SDL_KEYDOWN, SDLK_a), key(SDL_KEYDOWN, SDLK_RETURN)},
         {{K::KeyDown, 0, 0, 'A'}, {K::KeyDown, 0, 0, Keyboard::ENTER}}},
        {"focus lost and regained",
         {windowEvent(SDL_WINDOWEVENT_FOCUS_LOST), windowEvent(SDL_WINDOWEVENT_FOCUS_LOST),
          windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED)},
         {{K::Deactivate}, {K::Activate}}},
        {"closing the window", {windowEvent(SDL_WINDOWEVENT_CLOSE)}, {{K::Quit}}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        // The list is new for each row but the host is shared, so what it remembers carries over.
        // The touch row therefore lifts its finger and the focus row ends with focus regained.
        std::vector<InputEvent> got;
        for (const auto& e : row.events)
            host->translate(e, got);
        // Must stop on a mismatch, because the loop below indexes both lists by the same position.
        ASSERT_EQ(got.size(), row.expected.size());
        for (std::size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].kind, row.expected[i].kind) << i;
            EXPECT_NEAR(got[i].x, row.expected[i].x, 1e-3) << i;
            EXPECT_NEAR(got[i].y, row.expected[i].y, 1e-3) << i;
            EXPECT_EQ(got[i].keyCode, row.expected[i].keyCode) << i;
        }
    }
}

TEST_F(SdlHostWindow, TheLoopHearsBackKeyFocusAndClose) {
    std::vector<unsigned> keys;
    std::vector<std::string> lifecycle;
    stage->addEventListener(KeyboardEvent::KEY_DOWN,
                            [&](Event& e) { keys.push_back(static_cast<KeyboardEvent&>(e).keyCode); });
    loop->application().addEventListener(Event::DEACTIVATE, [&](Event& e) { lifecycle.push_back(e.type()); });
    loop->application().addEventListener(Event::ACTIVATE, [&](Event& e) { lifecycle.push_back(e.type()); });
    // These go through SDL's real queue and a whole frame, unlike the table test, which calls
    // translate() directly.
    push(key(SDL_KEYDOWN, SDLK_ESCAPE));
    push(windowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    push(windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
    loop->runFrame();
    EXPECT_EQ(keys, std::vector<unsigned>{Keyboard::BACK});
    EXPECT_EQ(lifecycle, (std::vector<std::string>{Event::DEACTIVATE, Event::ACTIVATE}));
    // No exit code exists until the window is closed; focus changes alone must not end the
    // program. Closing then sets 0, which an empty optional would not equal.
    EXPECT_FALSE(loop->application().exitCode());
    push(windowEvent(SDL_WINDOWEVENT_CLOSE));
    loop->runFrame();
    EXPECT_EQ(loop->application().exitCode(), 0);
}

TEST_F(SdlHostWindow, F11TogglesFullScreenAndIsNotGameInput) {
    std::vector<InputEvent> got;
    const bool before = host->fullScreen();
    host->translate(key(SDL_KEYDOWN, SDLK_F11), got);
    // The release must be swallowed too and must not toggle a second time, or the mode would be
    // back where it started.
    host->translate(key(SDL_KEYUP, SDLK_F11), got);
    EXPECT_TRUE(got.empty());
    EXPECT_NE(host->fullScreen(), before);
    host->toggleFullScreen();
    EXPECT_EQ(host->fullScreen(), before);
}
