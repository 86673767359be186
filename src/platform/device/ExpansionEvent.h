#pragma once

#include "platform/events/Event.h"

#include <string>

namespace platform {

// The expansion-file facility's report: "complete" with the folder that holds the unpacked content
// (ending in '/', so a relative path can follow it directly), or "error" with the reason.
class ExpansionEvent : public EventOf<ExpansionEvent> {
public:
    static constexpr const char* COMPLETE = "complete";
    static constexpr const char* ERROR = "error";

    ExpansionEvent(std::string type, std::string mainFolder, std::string message)
        : EventOf(std::move(type)), mainFolder(std::move(mainFolder)), message(std::move(message)) {}

    std::string mainFolder;
    std::string message;
};

} // namespace platform
