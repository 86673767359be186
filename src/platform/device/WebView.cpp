#include "platform/device/WebView.h"

#include "platform/device/CallRecord.h"

namespace platform {

bool WebView::isSupported() {
    return false;
}

std::unique_ptr<WebView> WebView::create() {
    CallRecord::add(SERVICE, "create");
    return nullptr;
}

} // namespace platform
