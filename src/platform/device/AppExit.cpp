/*
 * Passes an exit code to the current main loop's application, recording the request first so that
 * a dropped one is on record too.
 */
#include "platform/device/AppExit.h"

#include "platform/core/Log.h"
#include "platform/device/CallRecord.h"
#include "platform/host/MainLoop.h"

namespace platform {

bool AppExit::exit(int code) {
    CallRecord::add(SERVICE, "exit", {Value(code)});
    auto* loop = MainLoop::current();
    if (!loop) {
        Log::write("AppExit: no main loop is running; the exit request was dropped");
        return false;
    }
    loop->application().exit(code);
    return true;
}

} // namespace platform
