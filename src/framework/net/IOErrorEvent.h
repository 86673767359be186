#pragma once

#include "platform/events/Event.h"

#include <string>

namespace framework {

// A file that could not be fetched: the runtime's error number and its text.
class IOErrorEvent : public platform::EventOf<IOErrorEvent> {
public:
    static constexpr const char* IO_ERROR = "ioError";

    IOErrorEvent(int errorID, std::string text)
        : EventOf(IO_ERROR), errorID(errorID), text(std::move(text)) {}

    int errorID;
    std::string text;
};

} // namespace framework
