/*
 * Loads a sound synchronously: the state is reset, the bytes are found, read and decoded in one
 * call, and listeners hear the completion before the call returns.
 */
#include "framework/media/BasicSyncSound.h"

#include "framework/net/AssetLocation.h"
#include "platform/core/Log.h"
#include "platform/media/Sound.h"

namespace framework {

// beginLoad must run first, since it releases the previous sound and stores the id that the log
// lines print.
void BasicSyncSound::load(const std::string& id, const std::string& path, double trim) {
    beginLoad(id, trim);
    _url = path;
    if (auto file = AssetLocation::find(path)) {
        std::string error;
        if (auto bytes = AssetLocation::read(*file, error))
            _sound->loadBytes(*bytes, path); // a file that does not decode is logged by the sound
        else
            platform::Log::write(std::string(LOAD_FAILED) + " " + _id + " " + path + ": " + error);
    } else {
        platform::Log::write(std::string(LOAD_FAILED) + " " + _id + " " + AssetLocation::FILE_NOT_FOUND +
                             path);
    }
    dispatchEvent(platform::Event::COMPLETE);
}

} // namespace framework
