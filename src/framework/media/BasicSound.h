#pragma once

#include "framework/net/AssetLoader.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {
class Sound;
class SoundChannel;
} // namespace platform

namespace framework {

// One MP3 sound with play, pause, resume, stop, level, trim and pan. The level sent to the playing
// channel is volume × trim × mute level. Playing again while it sounds starts a second, overlapping
// channel; the object then follows only the newest, and earlier ones play out at the level they
// had. Asset packages load their "audio" items as this class. Positions and lengths are in ms.
//
// Events: "complete" when a load is done, also when it failed (the sound then has length 0 and
// plays nothing); "soundComplete" when a channel reaches its end by itself.
class BasicSound : public AssetLoader {
public:
    static constexpr const char* LOAD_FAILED = "SOUND LOAD FAILED";
    static constexpr const char* PLAY_FAILED = "SOUND FAIL: ";

    explicit BasicSound(std::shared_ptr<platform::Sound> sound = nullptr);
    ~BasicSound() override;

    // Releases what the object held and loads the MP3 at `path` (redirected into the expansion
    // mount on Android); "complete" comes on a later frame.
    virtual void load(const std::string& id, const std::string& path, double trim = 1);
    void load(const std::string& path) override { load(_id, path); }
    void loadItem(const std::string& id, const std::string& path) override { load(id, path); }

    // Plays from `startTime`, or with 0 from where `pause` left it. `loops` is the platform's repeat
    // count (0 plays once).
    void play(int loops = 0, double startTime = 0);
    // Stops and remembers where, for the next `play` without a start time.
    void pause();
    // Stops and forgets the resume position.
    void stop();
    // Stops, stops listening, sets the volume back to 1 and drops the sound and the channel.
    void dispose();
    void close() override { dispose(); }

    const std::string& id() const { return _id; }
    const std::shared_ptr<platform::Sound>& sound() const { return _sound; }
    const std::shared_ptr<platform::SoundChannel>& channel() const { return _channel; }

    double volume() const { return _volume; }
    void setVolume(double volume);
    double pan() const { return _pan; }
    void setPan(double pan);
    double muteLevel() const { return _muteLevel; }
    void setMuteLevel(double level);
    void setTrim(double trim);

    // 0 when nothing could be loaded.
    double length() const;
    // The current channel's position, 0 without a channel.
    double position() const;
    // position ÷ length, 1 without a channel.
    double percComplete() const;
    bool isPlaying() const { return _isPlaying; }
    bool paused() const { return _paused; }
    // The current channel's momentary peaks (0..1), 0 without a channel.
    double leftPeak() const;
    double rightPeak() const;

protected:
    // Stores the id and trim and releases the previous state, ready for a new sound.
    void beginLoad(const std::string& id, double trim);
    void onSoundLoaded(platform::Event& event);
    void onSoundFailed(platform::Event& event);
    void onSoundComplete(platform::Event& event);
    // Applies level and pan to the current channel.
    void render();
    std::string describe() const;

    std::string _id;
    std::shared_ptr<platform::Sound> _sound;
    std::shared_ptr<platform::SoundChannel> _channel;
    double _trim = 1;
    std::string _url;

private:
    void stopListening();

    // Every channel still listened to for its end (earlier, overlapping ones included).
    std::vector<std::weak_ptr<platform::SoundChannel>> _listened;
    bool _paused = false;
    double _volume = 1;
    double _muteLevel = 1;
    double _pan = 0;
    bool _isPlaying = false;
    std::optional<double> _lastPosition;
};

} // namespace framework
