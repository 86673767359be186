/*
 * Runs the game in an SDL window: it paces frames, turns SDL events into input in device
 * coordinates, and shows the stage through a canvas that is copied to a texture. The window may
 * have any shape, so the picture is scaled to fit and centred, and pointer positions go through
 * the reverse of that mapping. Presenting a frame stores the stage's size, which the next frame's
 * input is then mapped with. Opening must succeed before anything else is used, since the other
 * steps rely on the window and renderer it makes.
 */
#include "platform/host/SdlHost.h"

#include "platform/core/Log.h"
#include "platform/display/Stage.h"
#include "platform/events/KeyboardEvent.h"
#include "platform/host/MainLoop.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <string_view>

namespace platform {

namespace {

constexpr const char* NO_WINDOW_SYSTEM = "neither DISPLAY nor WAYLAND_DISPLAY is set";

// A variable that is set but empty counts as not set.
bool hasValue(const char* v) {
    return v && *v;
}

// A null name, which SDL gives when no video driver is running, counts as showing nothing.
bool showsWindows(const char* driver) {
    std::string_view d = driver ? driver : "";
    return !d.empty() && d != "offscreen" && d != "dummy" && d != "evdev";
}

// The key codes the game knows, from SDL's keys; 0 for keys it does not use.
unsigned keyCodeFor(const SDL_Keysym& key) {
    // The back button is looked for by scancode as well as by key symbol, so either one is enough.
    if (key.sym == SDLK_ESCAPE || key.scancode == SDL_SCANCODE_AC_BACK || key.sym == SDLK_AC_BACK)
        return Keyboard::BACK;
    switch (key.sym) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return Keyboard::ENTER;
    case SDLK_SPACE:
        return Keyboard::SPACE;
    case SDLK_LEFT:
        return Keyboard::LEFT;
    case SDLK_UP:
        return Keyboard::UP;
    case SDLK_RIGHT:
        return Keyboard::RIGHT;
    case SDLK_DOWN:
        return Keyboard::DOWN;
    case SDLK_BACKSPACE:
        return 8;
    case SDLK_TAB:
        return 9;
    default:
        break;
    }
    // SDL's letter symbols are the lower-case characters and the game's codes the upper-case ones:
    // SDLK_c is 2 past SDLK_a and gives 'C', with or without Shift.
    if (key.sym >= SDLK_a && key.sym <= SDLK_z)
        return unsigned('A' + (key.sym - SDLK_a));
    if (key.sym >= SDLK_0 && key.sym <= SDLK_9)
        return unsigned('0' + (key.sym - SDLK_0));
    return 0;
}

} // namespace

// Sizes of at least 1 keep the scale computed from them usable before the first frame is
// presented.
SdlHost::SdlHost(Key, const Options& options)
    : _options(options), _deviceWidth(std::max(1, options.deviceWidth)),
      _deviceHeight(std::max(1, options.deviceHeight)) {}

std::unique_ptr<SdlHost> SdlHost::open(const Options& options, std::string& error) {
    // The host owns each resource from the moment it is made, so an early return below lets the
    // destructor undo just the steps that were reached.
    auto host = std::make_unique<SdlHost>(Key{}, options);
    // SDL falls back to drivers that show nothing (offscreen, dummy); unless one is asked for by name,
    // that means there is no display. With no window system only a console display is left to try.
    const bool namedDriver = hasValue(SDL_getenv("SDL_VIDEODRIVER"));
    const bool windowSystem = hasValue(SDL_getenv("DISPLAY")) || hasValue(SDL_getenv("WAYLAND_DISPLAY"));
    if (!namedDriver && !windowSystem)
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "KMSDRM");
    const int status = SDL_InitSubSystem(SDL_INIT_VIDEO);
    // Reset after a failure as well, so that the forced driver does not carry over to a later
    // start of SDL video.
    if (!namedDriver && !windowSystem)
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    if (status != 0) {
        error = windowSystem || namedDriver ? SDL_GetError() : NO_WINDOW_SYSTEM;
        return nullptr;
    }
    // Set before the driver is judged, so that refusing it still shuts video down.
    host->_videoStarted = true;
    if (!namedDriver && !showsWindows(SDL_GetCurrentVideoDriver())) {
        error = windowSystem ? std::string("cannot connect to the window system at ") +
                                   (hasValue(SDL_getenv("DISPLAY")) ? SDL_getenv("DISPLAY")
                                                                    : SDL_getenv("WAYLAND_DISPLAY"))
                             : NO_WINDOW_SYSTEM;
        return nullptr;
    }

    int w = options.windowWidth, h = options.windowHeight;
    if (w <= 0 || h <= 0) {
        // Fit the device's screen on the desktop, never larger than the device itself.
        SDL_Rect usable{0, 0, host->_deviceWidth, host->_deviceHeight};
        if (SDL_GetDisplayUsableBounds(0, &usable) != 0)
            usable = {0, 0, host->_deviceWidth, host->_deviceHeight};
        Viewport v =
            fit(usable.w * DESKTOP_SHARE, usable.h * DESKTOP_SHARE, host->_deviceWidth, host->_deviceHeight);
        // A device of 800 by 1200 at scale 0.75 gets a window of 600 by 900; a scale of 1.4 is cut
        // to 1.
        double scale = std::min(1.0, v.scale);
        w = std::max(1, int(std::lround(host->_deviceWidth * scale)));
        h = std::max(1, int(std::lround(host->_deviceHeight * scale)));
    }
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_SHOWN;
    if (options.fullScreen)
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    host->_window =
        SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
    if (!host->_window) {
        error = SDL_GetError();
        return nullptr;
    }
    host->_fullScreen = options.fullScreen;
    // SDL reads this hint when a texture is created, so it has to be set before the first frame
    // makes one.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    // No vertical sync is asked for, so the pace comes from waitForFrameTime. If the first choice
    // of renderer fails, the software one is tried before giving up.
    host->_sdlRenderer = SDL_CreateRenderer(host->_window, -1, 0);
    if (!host->_sdlRenderer)
        host->_sdlRenderer = SDL_CreateRenderer(host->_window, -1, SDL_RENDERER_SOFTWARE);
    if (!host->_sdlRenderer) {
        error = SDL_GetError();
        return nullptr;
    }
    return host;
}

SdlHost::~SdlHost() {
    // Released in the reverse order of creation, as the texture belongs to the renderer and the
    // renderer to the window. The checks also serve a host that was only partly opened.
    if (_texture)
        SDL_DestroyTexture(_texture);
    if (_sdlRenderer)
        SDL_DestroyRenderer(_sdlRenderer);
    if (_window)
        SDL_DestroyWindow(_window);
    if (_videoStarted)
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

std::uint32_t SdlHost::windowId() const {
    return _window ? SDL_GetWindowID(_window) : 0;
}

SdlHost::Viewport SdlHost::fit(double windowWidth, double windowHeight, double deviceWidth,
                               double deviceHeight) {
    // Written as a negated test so that a NaN is refused too. Scale 0 tells callers that there is
    // no picture to map to.
    if (!(windowWidth > 0 && windowHeight > 0 && deviceWidth > 0 && deviceHeight > 0))
        return {0, 0, 0};
    // The smaller ratio keeps the whole picture visible, and the space left over is split into two
    // equal bars. A 400 by 300 device in a 1000 by 600 window has ratios 2.5 and 2, so the scale
    // is 2, the picture is 800 by 600, and x is 100.
    double scale = std::min(windowWidth / deviceWidth, windowHeight / deviceHeight);
    return {(windowWidth - deviceWidth * scale) / 2, (windowHeight - deviceHeight * scale) / 2, scale};
}

SdlHost::Viewport SdlHost::viewport() const {
    int w = 0, h = 0;
    // Mouse events use window coordinates, so this takes the window's size and not the renderer's
    // output size, which can differ from it.
    SDL_GetWindowSize(_window, &w, &h);
    return fit(w, h, _deviceWidth, _deviceHeight);
}

Point SdlHost::windowToDevice(double x, double y) const {
    Viewport v = viewport();
    if (v.scale <= 0)
        return {};
    // With a bar of 100 and scale 2, window x 300 becomes device x 100. Points on the bars are not
    // clamped: x 40 becomes -30.
    return {(x - v.x) / v.scale, (y - v.y) / v.scale};
}

void SdlHost::toggleFullScreen() {
    // Flipped first and flipped back on failure, so the flag keeps matching the window.
    _fullScreen = !_fullScreen;
    if (SDL_SetWindowFullscreen(_window, _fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log::write(std::string("SdlHost: cannot change full screen: ") + SDL_GetError());
        _fullScreen = !_fullScreen;
    }
}

void SdlHost::waitForFrameTime() {
    // Read anew for each frame, so a changed rate counts from the next wait on. Without a loop the
    // last known rate stays.
    if (auto* loop = MainLoop::current())
        _frameRate = loop->stage().frameRate();
    // Clamping cannot repair a NaN, so a rate that is not finite becomes 60.
    const double fps =
        std::isfinite(_frameRate) ? std::clamp(_frameRate, MIN_FRAME_RATE, MAX_FRAME_RATE) : 60.0;
    const double period = 1000.0 / fps;
    double now = _clock.nowMs();
    // A negative value means that no frame has been timed yet; the first one starts without a
    // wait.
    if (_nextFrameMs < 0)
        _nextFrameMs = now;
    // SDL_Delay takes whole milliseconds. Rounding up means 3.2 ms left becomes a wait of 4, not
    // one that ends too early.
    if (now < _nextFrameMs)
        SDL_Delay(Uint32(std::ceil(_nextFrameMs - now)));
    // Counted from the old deadline and not from now, so the rounding of the waits does not add
    // up. With deadline 100, period 20 and now 150, the sum of 120 is already past, and the next
    // deadline becomes 170.
    _nextFrameMs += period;
    // After a long frame the loop starts afresh instead of racing to catch up.
    if (_nextFrameMs < now)
        _nextFrameMs = now + period;
}

void SdlHost::beginFrame(std::vector<InputEvent>& input) {
    // The wait comes before the polling, so input that arrives during it still belongs to this
    // frame.
    if (_options.paceFrames)
        waitForFrameTime();
    SDL_Event event;
    while (SDL_PollEvent(&event))
        translate(event, input);
}

void SdlHost::addPointer(InputEvent::Kind kind, double windowX, double windowY,
                         std::vector<InputEvent>& input) {
    Point p = windowToDevice(windowX, windowY);
    input.push_back({kind, p.x, p.y});
}

void SdlHost::setActive(bool active, std::vector<InputEvent>& input) {
    // Several SDL events can report the same change, such as losing the focus and going to the
    // background; only the first is passed on.
    if (_active == active)
        return;
    _active = active;
    input.push_back({active ? InputEvent::Kind::Activate : InputEvent::Kind::Deactivate});
}

void SdlHost::translate(const SDL_Event& e, std::vector<InputEvent>& input) {
    using K = InputEvent::Kind;
    switch (e.type) {
    case SDL_QUIT:
        // Closing the last window can bring this event as well as the window's own close event.
        // The second Quit does nothing, because the application keeps its first exit code.
        input.push_back({K::Quit});
        break;
    case SDL_APP_WILLENTERBACKGROUND:
        setActive(false, input);
        break;
    case SDL_APP_DIDENTERFOREGROUND:
        setActive(true, input);
        break;
    case SDL_WINDOWEVENT:
        if (e.window.windowID != windowId())
            break;
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
            setActive(false, input);
        else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED)
            setActive(true, input);
        else if (e.window.event == SDL_WINDOWEVENT_CLOSE)
            input.push_back({K::Quit});
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        // A held key therefore gives one KeyDown and no more until it is released.
        if (e.key.repeat)
            break;
        // Both the press and the release are kept from the game.
        if (e.key.keysym.sym == SDLK_F11) {
            if (e.type == SDL_KEYDOWN)
                toggleFullScreen();
            break;
        }
        if (unsigned code = keyCodeFor(e.key.keysym))
            input.push_back({e.type == SDL_KEYDOWN ? K::KeyDown : K::KeyUp, 0, 0, code});
        break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        // Touches arrive as finger events; SDL's mouse copies of them are left out.
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT)
            break;
        addPointer(e.type == SDL_MOUSEBUTTONDOWN ? K::PointerDown : K::PointerUp, e.button.x, e.button.y,
                   input);
        break;
    case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID)
            break;
        addPointer(K::PointerMove, e.motion.x, e.motion.y, input);
        break;
    case SDL_MOUSEWHEEL: {
        // SDL counts notches away from the user as positive; a page scrolls the other way.
        if (e.wheel.which == SDL_TOUCH_MOUSEID || e.wheel.y == 0)
            break;
        // A flipped wheel reports the opposite sign, which this undoes. One notch towards the user
        // is y -1, or 1 when flipped, and both give wheelSteps 1.
        const int flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1 : 1;
        int mx = 0, my = 0;
        SDL_GetMouseState(&mx, &my);
        const Point p = windowToDevice(mx, my);
        input.push_back({.kind = K::Wheel, .x = p.x, .y = p.y, .wheelSteps = -double(e.wheel.y * flip)});
        break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        // One finger is the pointer; the others are ignored until it lifts.
        if (e.type == SDL_FINGERDOWN && !_finger)
            _finger = e.tfinger.fingerId;
        // A second finger that is still down when the first lifts stays ignored, since only a new
        // touch can become the pointer.
        if (!_finger || *_finger != e.tfinger.fingerId)
            break;
        int w = 0, h = 0;
        // SDL gives finger positions as fractions of the window: 0.25 across a window 800 wide is
        // x 200.
        SDL_GetWindowSize(_window, &w, &h);
        K kind = e.type == SDL_FINGERDOWN ? K::PointerDown
                 : e.type == SDL_FINGERUP ? K::PointerUp
                                          : K::PointerMove;
        addPointer(kind, e.tfinger.x * w, e.tfinger.y * h, input);
        if (e.type == SDL_FINGERUP)
            _finger.reset();
        break;
    }
    default:
        break;
    }
}

void SdlHost::present(Stage& stage) {
    _frameRate = stage.frameRate();
    const int w = std::max(1, stage.stageWidth()), h = std::max(1, stage.stageHeight());
    _deviceWidth = w;
    _deviceHeight = h;
    if (!_canvas || _canvas->width() != w || _canvas->height() != h)
        _canvas = std::make_unique<Canvas>(w, h);
    _renderer.renderStage(stage, *_canvas);

    if (!_texture || _textureWidth != _canvas->width() || _textureHeight != _canvas->height()) {
        if (_texture)
            SDL_DestroyTexture(_texture);
        // Cairo's 32-bit pixels and SDL's ARGB8888 are both native-endian 0xAARRGGBB words.
        _texture = SDL_CreateTexture(_sdlRenderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                     _canvas->width(), _canvas->height());
        _textureWidth = _canvas->width();
        _textureHeight = _canvas->height();
        // This frame is not shown, but the null texture makes the next one try again.
        if (!_texture) {
            Log::write(std::string("SdlHost: cannot make the frame texture: ") + SDL_GetError());
            return;
        }
    }
    // The stride tells SDL where each row starts, as canvas rows may be padded.
    SDL_UpdateTexture(_texture, nullptr, _canvas->row(0), _canvas->stride());

    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(_sdlRenderer, &ow, &oh);
    // Fitted to the output size in pixels this time, because that is what the renderer draws in.
    Viewport v = fit(ow, oh, _canvas->width(), _canvas->height());
    SDL_Rect dst{int(std::lround(v.x)), int(std::lround(v.y)), int(std::lround(_canvas->width() * v.scale)),
                 int(std::lround(_canvas->height() * v.scale))};
    // The clear paints the bars around the picture black.
    SDL_SetRenderDrawColor(_sdlRenderer, 0, 0, 0, 255);
    SDL_RenderClear(_sdlRenderer);
    SDL_RenderCopy(_sdlRenderer, _texture, nullptr, &dst);
    // Must come before SDL_RenderPresent, after which the back buffer's content is undefined. The
    // request is used up even if reading fails, and an earlier capture then stays.
    if (_captureWindow && ow > 0 && oh > 0) {
        _captureWindow = false;
        Canvas shot(ow, oh);
        if (SDL_RenderReadPixels(_sdlRenderer, nullptr, SDL_PIXELFORMAT_ARGB8888, shot.row(0),
                                 shot.stride()) == 0) {
            // SDL wrote straight into the canvas's memory, which Cairo has to be told about before
            // the surface is used again.
            shot.markDirty();
            _windowCapture = std::move(shot);
        } else {
            Log::write(std::string("SdlHost: cannot read the window back: ") + SDL_GetError());
        }
    }
    SDL_RenderPresent(_sdlRenderer);
}

} // namespace platform
