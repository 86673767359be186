#pragma once

#include "platform/events/Event.h"

#include <map>
#include <memory>
#include <string>

namespace framework {
class BasicSound;
}

namespace game {

// The library of shared sound effects (one sound per id, shared by every caller) and the holder of
// the one narration that is playing.
class SoundFX {
public:
    SoundFX() = default;
    ~SoundFX();
    SoundFX(const SoundFX&) = delete;
    SoundFX& operator=(const SoundFX&) = delete;

    // Registers the sound under the id, in place of an earlier one.
    void addSFX(const std::string& soundID, std::shared_ptr<framework::BasicSound> sound);
    std::shared_ptr<framework::BasicSound> getSFX(const std::string& soundID) const;

    // Cuts off the current narration and starts loading a new one from `path`; the caller waits for
    // its "complete" and plays it. A narration that ends by itself is released.
    std::shared_ptr<framework::BasicSound> loadNarration(const std::string& path);
    void stopNarration();
    const std::shared_ptr<framework::BasicSound>& narration() const { return _narration; }

private:
    void onNarrationComplete(platform::Event& event);
    void releaseNarration();

    std::map<std::string, std::shared_ptr<framework::BasicSound>> _library;
    std::shared_ptr<framework::BasicSound> _narration;
};

} // namespace game
