#pragma once

#include "framework/media/BasicSound.h"

namespace framework {

// A sound read whole from the first local place that holds it (application folder, storage folder,
// expansion file on Android); "complete" is dispatched before `load` returns. A file in none of the
// places, or one that cannot be read or decoded, is logged and gives a sound of length 0 that still
// completes.
class BasicSyncSound : public BasicSound {
public:
    using BasicSound::BasicSound;
    using BasicSound::load;

    void load(const std::string& id, const std::string& path, double trim = 1) override;
};

} // namespace framework
