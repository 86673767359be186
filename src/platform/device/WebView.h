#pragma once

#include <memory>

namespace platform {

// A native web view over the game. This device offers none: `isSupported` is false and `create`
// yields nothing, so pages that would open in it are simply not shown.
class WebView final {
public:
    static constexpr const char* SERVICE = "webView";

    static bool isSupported();
    static std::unique_ptr<WebView> create();

private:
    WebView() = default;
};

} // namespace platform
