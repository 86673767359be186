#pragma once

#include "platform/display/Rectangle.h"
#include "platform/events/EventDispatcher.h"

#include <cstdint>
#include <memory>
#include <string>

namespace platform {

class MainLoop;
class PageView;
class Stage;

// A navigation that a page starts (a tapped link). Cancelling "locationChanging" keeps the page.
class LocationChangeEvent : public EventOf<LocationChangeEvent> {
public:
    static constexpr const char* LOCATION_CHANGING = "locationChanging";

    LocationChangeEvent(std::string type, std::string location)
        : EventOf(std::move(type), false, true), location(std::move(location)) {}

    std::string location;
};

// The device's web view: an HTML text shown in a rectangle of device pixels above everything the
// game draws, with the pointer input on that rectangle. It loads the text it is given, reports
// "complete" once the page is laid out (on a later frame, between frames, on the game's thread),
// and reports every navigation a tapped link starts before following it. It follows only links
// within the page (#name); any other address stays unopened, with a log line.
class WebView final : public EventDispatcher {
public:
    static constexpr const char* SERVICE = "webView";

    // Present unless the device is set up without it; `create` yields nothing then.
    static bool isSupported();
    static std::unique_ptr<WebView> create();
    ~WebView() override;

    // The stage the view lies on; null takes it off.
    void setStage(Stage* stage);
    Stage* stage() const;
    void setViewPort(const Rectangle& rect);
    Rectangle viewPort() const;
    // Page pixels to device pixels, as the device's density sets them.
    void setContentScale(double scale);
    // Shows the HTML text; a text given while another is still loading replaces it.
    void loadString(std::string html);
    // Takes the view off its stage and lets go of the page; the view shows nothing afterwards.
    void dispose();

    // The page shown (for tests and benchmarks).
    PageView& page() { return *_page; }

private:
    WebView();
    void queueLoad(MainLoop& loop, std::uint64_t askedIn, std::uint64_t load, std::string html);
    void complete(std::uint64_t load, const std::string& html);
    void navigate(const std::string& location);

    std::shared_ptr<PageView> _page;
    std::weak_ptr<Stage> _stage;
    std::uint64_t _loads = 0;
    // Work queued for a later frame holds this weakly, so it does nothing once the view is gone.
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
};

} // namespace platform
