#pragma once

#include "platform/events/Event.h"

#include <memory>

namespace game {

class CornKernal;

// A kernel on the cob that the pointer has just passed over.
class CornKernalEvent : public platform::EventOf<CornKernalEvent> {
public:
    static constexpr const char* CORN_SHEARED = "cornSheared";

    CornKernalEvent(std::string type, std::shared_ptr<CornKernal> kernal)
        : EventOf(std::move(type)), kernal(std::move(kernal)) {}

    std::shared_ptr<CornKernal> kernal;
};

} // namespace game
