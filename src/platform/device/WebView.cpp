/*
 * Shows a given page in a native view on the stage and reports when it has loaded. loadString
 * numbers its request and queues it on the main loop until a later frame; complete then loads the
 * page only if no newer request or dispose() came in between. Links reach navigate(), which lets
 * listeners refuse them and otherwise follows anchors within the page.
 */
#include "platform/device/WebView.h"

#include "platform/core/Log.h"
#include "platform/host/MainLoop.h"
#include "platform/device/CallRecord.h"
#include "platform/device/Device.h"
#include "platform/device/PageView.h"
#include "platform/display/Stage.h"

namespace platform {

bool WebView::isSupported() {
    return Device::isPresent(SERVICE);
}

std::unique_ptr<WebView> WebView::create() {
    CallRecord::add(SERVICE, "create");
    if (!isSupported())
        return nullptr;
    return std::unique_ptr<WebView>(new WebView());
}

WebView::WebView() : _page(std::make_shared<PageView>()) {
    _page->setLinkHandler([this](const std::string& location) { navigate(location); });
}

WebView::~WebView() {
    setStage(nullptr);
}

void WebView::setStage(Stage* stage) {
    // The page leaves its old stage first, so it is on one stage at a time; null just detaches it.
    if (auto current = _stage.lock())
        current->removeNativeView(_page.get());
    _stage.reset();
    if (!stage || !_page)
        return;
    _stage = std::dynamic_pointer_cast<Stage>(stage->self());
    stage->addNativeView(_page);
}

Stage* WebView::stage() const {
    return _stage.lock().get();
}

void WebView::setViewPort(const Rectangle& rect) {
    if (_page)
        _page->setViewPort(rect);
}

Rectangle WebView::viewPort() const {
    return _page ? _page->viewPort() : Rectangle{};
}

void WebView::setContentScale(double scale) {
    if (_page)
        _page->setContentScale(scale);
}

void WebView::loadString(std::string html) {
    CallRecord::add(SERVICE, "loadString");
    if (!_page)
        return;
    const std::uint64_t load = ++_loads;
    auto* loop = MainLoop::current();
    if (!loop) {
        // Without a main loop there is no frame to wait for, so the completion event arrives
        // before loadString returns.
        complete(load, html);
        return;
    }
    queueLoad(*loop, loop->frameCount(), load, std::move(html));
}

void WebView::queueLoad(MainLoop& loop, std::uint64_t askedIn, std::uint64_t load, std::string html) {
    // Work queued during a frame's input may run in that same frame: the page waits for the next.
    std::weak_ptr<int> alive = _alive;
    loop.post([this, alive, &loop, askedIn, load, html = std::move(html)]() mutable {
        if (alive.expired())
            return;
        // Asked in frame 7 and run in frame 7, the work queues itself again; run in frame 8, it
        // loads the page.
        if (loop.frameCount() == askedIn)
            queueLoad(loop, askedIn, load, std::move(html));
        else
            complete(load, html);
    });
}

void WebView::complete(std::uint64_t load, const std::string& html) {
    if (load != _loads || !_page)
        return;
    _page->load(html);
    dispatchEvent(Event(Event::COMPLETE));
}

void WebView::navigate(const std::string& location) {
    LocationChangeEvent event(LocationChangeEvent::LOCATION_CHANGING, location);
    // A listener may release the view while it hears the event.
    std::weak_ptr<int> alive = _alive;
    // `alive` is tested before `_page`, since a member cannot be read once the view is gone.
    if (!dispatchEvent(event) || alive.expired() || !_page)
        return;
    // "#top" scrolls to "top"; a lone "#" names no anchor and falls through to the log line, as
    // does an anchor that scrollToAnchor does not accept.
    if (location.size() > 1 && location.front() == '#' && _page->scrollToAnchor(location.substr(1)))
        return;
    Log::write("WebView: '" + location + "' is not opened: the view shows only the page it was given");
}

void WebView::dispose() {
    CallRecord::add(SERVICE, "dispose");
    setStage(nullptr);
    // Makes queued loads stale, so they end without a completion event.
    ++_loads;
    _page.reset();
    removeAllEventListeners();
}

} // namespace platform
