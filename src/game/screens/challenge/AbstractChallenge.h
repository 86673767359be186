#pragma once

#include "game/screens/challenge/ChallengeResult.h"
#include "game/screens/challenge/challenges/utils/StageDrag.h"
#include "platform/display/Sprite.h"

#include <memory>
#include <string>
#include <string_view>

namespace platform {
class ArtContract;
class MovieClip;
} // namespace platform
namespace framework {
class AssetPackage;
class BasicSound;
} // namespace framework

namespace game {

class AmbientSound;

// The base of every mini-game: owns its asset package, its optional looping ambience and the shared
// challenge interface art the host hands over, and moves the challenge manager through the states of
// a run. A mini-game overrides the hooks it needs and calls the base where it must:
//   init → (assets loaded) → build → open → startChallenge → update … → finish → close → dispose.
//
// The kit every game shares: its art is checked against the game's contract when it is built (each
// gap logged as "[Name] missing '…'"); art that fails the contract ends the run on its first tick of
// play, failed with nothing scored, so a broken package never grants a pass, a best score or a star.
// Sounds are never null (a silent stand-in replaces a missing one), goals and facts go through the
// user's own rules (a goal held already is left alone), and one stage drag at a time is followed,
// ended by a pause and by disposal.
class AbstractChallenge : public platform::Sprite {
public:
    static constexpr double AMBIENCE_PAUSED_LEVEL = 0.25;
    // The asset id of the game's own art package.
    static constexpr const char* ART_ID = "lib";

    // `id` is the challenge's id, `name` the class name its log lines carry, `resultUnit` what its
    // score counts (the broken-art ending reports 0 of it).
    AbstractChallenge(std::string id, std::string name, std::string resultUnit);
    ~AbstractChallenge() override;

    // Starts loading the package; the host calls it once.
    virtual void init();
    virtual void open();
    virtual void startChallenge();
    virtual void close();
    virtual void dispose();
    virtual void setPaused(bool paused);
    bool paused() const { return _paused; }
    // Advances play by one frame: nothing once disposed; the broken-art ending on the first tick of a
    // game whose art failed its contract; else the game's `update`.
    void tick(double deltaTime);
    // Advances the ambience's fade; called every frame, paused or not.
    virtual void backgroundTick(double deltaTime);

    const std::string& id() const { return _id; }
    const std::string& logName() const { return _name; }
    // The art package's path under the art folder ("challenges/WarDrum"), empty before `addArt`.
    const std::string& artPath() const { return _artPath; }
    // What the game's art must hold; every game gives its own.
    virtual const platform::ArtContract& contract() const = 0;
    const std::shared_ptr<framework::AssetPackage>& assetPackage() const { return assets; }
    bool disposed() const { return _disposed; }
    // The art failed its contract (or is missing): the run ends on its first tick.
    bool artBroken() const { return _artBroken; }

    // Shown by the host: only then does it tick.
    bool active = false;
    // The root clip of the shared challenge interface art.
    std::shared_ptr<platform::MovieClip> uiLib;
    // Play resumes after a pause only behind the countdown.
    bool needsCountDown = true;

protected:
    virtual void onAssetsLoaded(platform::Event& event);
    virtual void build();
    // One frame of play; not called once disposed or while the broken-art ending runs.
    virtual void update(double deltaTime) {}
    virtual void stopChallenge();
    virtual void pass();
    virtual void fail();
    // Records the result, then passes or fails the run as the result says.
    void finish(const ChallengeResult& result);
    virtual void onTimerComplete(platform::Event& event);

    // Declares the game's art package (under the art folder) as `ART_ID`.
    void addArt(const std::string& path);
    // Declares a sound file or a looping sound package under the audio folder.
    void addSound(const std::string& id, const std::string& path);
    void addLoop(const std::string& id, const std::string& path);
    // The art package checked against `contract()`: null, with a log line per gap, when it is missing
    // or broken (the run then ends on its first tick).
    std::shared_ptr<platform::MovieClip> acceptArt();
    // A gap the contract cannot name (a frame after a label, room to move): logged as the contract's
    // are, and the run ends on its first tick as for any broken art.
    void rejectArt(const std::string& gap);
    // The loaded sound, or a silent stand-in (logged) when the file was missing.
    std::shared_ptr<framework::BasicSound> sound(const std::string& id) const;
    // A looping sound package as an ambient loop, or null (logged) when it is missing.
    std::shared_ptr<AmbientSound> loop(const std::string& id) const;
    // The game's ambience: the loop `id`, played on open and dimmed under a pause.
    void useAmbience(const std::string& id) { ambience = loop(id); }

    // Grants a goal (a goal held already, or no player, is left alone).
    void award(const std::string& goalID) const;
    // Whether the player holds this challenge's fact; finding it records it with its notice.
    bool hasFact() const;
    void findFact() const;

    // Writes "[Name] message".
    void log(std::string_view message) const;

    std::shared_ptr<AmbientSound> ambience;
    std::shared_ptr<framework::AssetPackage> assets;
    // The one drag that follows the pointer over the stage; ended by a pause and by disposal.
    StageDrag stageDrag;
    bool _paused = false;

private:
    void endBrokenRun();

    std::string _id;
    std::string _name;
    std::string _resultUnit;
    std::string _artPath;
    bool _artBroken = false;
    bool _brokenRunEnded = false;
    bool _disposed = false;
};

} // namespace game
