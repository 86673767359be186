/*
 * Start-up is held back until the expansion file's fate is known: platformInit reads a descriptor
 * and asks for delivery, and a missing descriptor, a success and an error all lead to startGame.
 * Only success sets _expansionMainMountPath, and it does so before startGame, because the
 * inherited init begins loading assets through it. That init also calls back into
 * createFileStorage and createTracker here. createTracker fills _localyticsTracker, which the
 * activation handlers use to open and close sessions and which is null until then.
 */
#include "game/QuorvaleAndroid.h"

#include "framework/app/App.h"
#include "framework/app/AppState.h"
#include "framework/tracking/ComScoreTracker.h"
#include "framework/tracking/LocalyticsTracker.h"
#include "framework/tracking/MultiTracker.h"
#include "framework/util/storage/FileStorage.h"
#include "game/ServiceKeys.h"
#include "game/StoreSettings.h"
#include "game/screens/ScreenID.h"
#include "platform/core/Log.h"
#include "platform/device/AdvertisingId.h"
#include "platform/device/ExpansionEvent.h"
#include "platform/device/ExpansionFiles.h"
#include "platform/device/ExpansionRequest.h"
#include "platform/device/ImmersiveMode.h"
#include "platform/device/InstallAttribution.h"
#include "platform/display/Stage.h"
#include "platform/events/KeyboardEvent.h"
#include "platform/fs/FileSystem.h"
#include "platform/fs/SafePath.h"
#include "platform/host/MainLoop.h"

#include <nlohmann/json.hpp>

#include <exception>

namespace game {

using framework::App;
using platform::Event;
using platform::Log;

QuorvaleAndroid::QuorvaleAndroid() = default;

// These dispatchers are shared and may outlive this object, so its listeners are taken off each
// one. _expansion is null when no descriptor was usable, and _advertisingId when the platform does
// not support the id.
QuorvaleAndroid::~QuorvaleAndroid() {
    if (_expansion)
        _expansion->removeEventListenersOf(this);
    if (_advertisingId)
        _advertisingId->removeEventListenersOf(this);
    // The key listener stays on the stage it was added to, even once this object has left it.
    if (auto s = _keyStage.lock())
        s->removeEventListenersOf(this);
}

// Splits "size name" at the first space and cuts the version out of the name. "1234
// main.17.demo.obb" gives the size text "1234", the file name "main.17.demo.obb" and the version
// "17". The size stays text and is not checked to be a number.
std::optional<QuorvaleAndroid::Descriptor> QuorvaleAndroid::readDescriptor(const std::string& text) {
    const auto space = text.find(' ');
    if (space == std::string::npos)
        return std::nullopt;
    Descriptor d;
    d.sizeText = text.substr(0, space);
    // A second space ends the name, and whatever follows it is ignored; otherwise the name runs to
    // the end of the text.
    const auto end = text.find(' ', space + 1);
    d.fileName = text.substr(space + 1, end == std::string::npos ? std::string::npos : end - space - 1);
    // A line ending after the name would otherwise become part of it, and of the version too when
    // no further dot follows.
    while (!d.fileName.empty() && (d.fileName.back() == '\n' || d.fileName.back() == '\r'))
        d.fileName.pop_back();
    // At least one character must follow the five-character prefix: "main." is rejected, while
    // "main.7" gives version "7". The prefix itself is not compared.
    if (d.fileName.size() <= VERSION_START)
        return std::nullopt;
    const auto dot = d.fileName.find('.', VERSION_START);
    d.version =
        d.fileName.substr(VERSION_START, dot == std::string::npos ? std::string::npos : dot - VERSION_START);
    return d;
}

void QuorvaleAndroid::platformInit() {
    auto* files = platform::FileSystem::current();
    // No file system and no readable descriptor both give an empty text, so the game starts from
    // the installed assets in either case.
    auto text = files ? files->readText(platform::FileSystem::Root::Application, DESCRIPTOR) : std::nullopt;
    auto descriptor = text ? readDescriptor(*text) : std::nullopt;
    if (!descriptor) {
        // Without a usable descriptor the game runs from the assets installed beside it.
        Log::write(std::string("[QuorvaleAndroid] platformInit(): ") + DESCRIPTOR +
                   (text ? " is malformed" : " is missing") + "; using the installed assets");
        return startGame();
    }
    Log::write("[QuorvaleAndroid] platformInit(): mainVersion=" + descriptor->version +
               ", mainSize=" + platform::SafePath::printable(descriptor->sizeText));
    _expansion = std::make_shared<platform::ExpansionFiles>();
    // Both listeners are added before deliver is called, so a report made from within that call
    // still arrives.
    _expansion->addEventListener(platform::ExpansionEvent::COMPLETE, this,
                                 &QuorvaleAndroid::onExpansionComplete);
    _expansion->addEventListener(platform::ExpansionEvent::ERROR, this, &QuorvaleAndroid::onExpansionError);
    platform::ExpansionRequest request;
    request.publicKey = ServiceKeys::base64PublicKey();
    request.container = false;
    request.version = descriptor->version;
    request.sizeText = descriptor->sizeText;
    request.unpack = true;
    request.outputFolder = OUTPUT_FOLDER;
    _expansion->deliver(request);
}

void QuorvaleAndroid::onExpansionComplete(Event& event) {
    // The cast is unchecked; it holds because this handler is registered only for an event type of
    // ExpansionEvent.
    auto& e = static_cast<platform::ExpansionEvent&>(event);
    Log::write("[QuorvaleAndroid] onExpansionComplete(): outputDirMain=" + e.mainFolder);
    // Listeners go first, so nothing that happens during dispose can lead to a second startGame.
    _expansion->removeEventListenersOf(this);
    std::string mount = e.mainFolder;
    // Paths are appended to the folder directly, so it must end with its separator.
    if (!mount.empty() && mount.back() != '/')
        mount += '/';
    // Has to be set before startGame, since init starts loading the shared art and
    // getExpansionFilePath gives no path while this is empty.
    _expansionMainMountPath = mount;
    _expansion->dispose();
    startGame();
}

// Leaves the mount path unset, so every later lookup answers none and the game still starts.
void QuorvaleAndroid::onExpansionError(Event& event) {
    auto& e = static_cast<platform::ExpansionEvent&>(event);
    Log::write("[QuorvaleAndroid] the expansion file could not be delivered (" + e.message +
               "); using the installed assets");
    _expansion->removeEventListenersOf(this);
    _expansion->dispose();
    startGame();
}

void QuorvaleAndroid::startGame() {
    init(std::string("android"), std::string(StoreSettings::STOREID_ANDROID));
    // The key listener is added after init, so the back key is handled only once App has been set
    // up. Without a stage there is no listener.
    if (auto* s = stage()) {
        s->addEventListener(platform::KeyboardEvent::KEY_DOWN, this, &QuorvaleAndroid::onKeyDown);
        // A weak reference lets the destructor find this stage again without keeping it alive.
        _keyStage = s->weak_from_this();
    }
}

// Joins by plain concatenation: the mount "/a/b/" and "ui/Tick.mp3" give "/a/b/ui/Tick.mp3". The
// file's existence is not checked.
std::optional<std::string> QuorvaleAndroid::getExpansionFilePath(const std::string& path) {
    if (!_expansionMainMountPath)
        return std::nullopt;
    return *_expansionMainMountPath + path;
}

std::optional<std::filesystem::path> QuorvaleAndroid::getExpansionFile(const std::string& path) {
    auto p = getExpansionFilePath(path);
    return p ? std::optional<std::filesystem::path>(*p) : std::nullopt;
}

std::shared_ptr<framework::ILocalStorage> QuorvaleAndroid::createFileStorage() {
    return std::make_shared<framework::FileStorage>();
}

// Runs inside init, before App::init receives the result. Besides building the tracker, it starts
// the analytics session and the install attribution.
std::shared_ptr<framework::IGameTracker> QuorvaleAndroid::createTracker() {
    std::shared_ptr<framework::ComScoreTracker> audience;
    try {
        audience = std::make_shared<framework::ComScoreTracker>();
        audience->configureAndStart(ServiceKeys::audienceClientId(), ServiceKeys::audiencePublisherSecret());
    } catch (const std::exception& e) {
        // Audience measurement is optional: the game goes on with the analytics tracker alone.
        Log::write(std::string("[QuorvaleAndroid] audience measurement is not available: ") + e.what());
        // The object may exist although its start failed, so it is dropped here and the combined
        // tracker gets null in its place.
        audience.reset();
    }
    // Kept as a member besides being part of the combined tracker, because the activation handlers
    // start and end its sessions directly.
    _localyticsTracker = std::make_shared<framework::LocalyticsTracker>();
    _localyticsTracker->startSession(ServiceKeys::localyticsClientId());

    auto& attribution = platform::InstallAttribution::instance();
    attribution.init(ServiceKeys::attributionAdvertiserId(), ServiceKeys::attributionConversionKey());
    attribution.setIncludeDeviceId(true);
    if (platform::AdvertisingId::isSupported()) {
        auto advertising = std::make_shared<platform::AdvertisingId>();
        advertising->addEventListener(platform::AdvertisingId::ANSWER, this,
                                      &QuorvaleAndroid::onAdvertisingId);
        // Stored before the request is made: the handler uses _advertisingId, and an answer given
        // from within request would otherwise find it null.
        _advertisingId = advertising;
        advertising->request();
    }
    // Does not wait for the advertising id, which may be answered later or not at all.
    attribution.measureSession();
    return std::make_shared<framework::MultiTracker>(audience, _localyticsTracker);
}

void QuorvaleAndroid::onAdvertisingId(Event& event) {
    _advertisingId->removeEventListenersOf(this);
    // With exceptions turned off, malformed text parses to a discarded value, which is not an
    // object and so is refused by the check below.
    const auto answer = nlohmann::json::parse(event.data.toString(), nullptr, false);
    if (!answer.is_object() || !answer.contains("advertisingId") || !answer["advertisingId"].is_string()) {
        Log::write("[QuorvaleAndroid] the advertising id answer could not be read");
        return;
    }
    // A missing flag counts as false, meaning tracking is not limited.
    const bool limited = answer.value("isLimitAdTrackingEnabled", false);
    platform::InstallAttribution::instance().setAdvertisingId(answer["advertisingId"].get<std::string>(),
                                                              limited);
}

void QuorvaleAndroid::onAppActive(Event& event) {
    if (platform::ImmersiveMode::isSupported())
        platform::ImmersiveMode::enter();
    if (auto* s = stage()) {
        const std::string quality = s->quality; // set again to the value it already has
        s->quality = quality;
    }
    // Skipped on an activation that comes before createTracker has run.
    if (_localyticsTracker)
        _localyticsTracker->startSession(ServiceKeys::localyticsClientId());
    Quorvale::onAppActive(event);
}

void QuorvaleAndroid::onAppInactive(Event& event) {
    // Matches the startSession made on activation, so time spent in the background is not counted
    // in the session.
    if (_localyticsTracker)
        _localyticsTracker->endSession();
    Quorvale::onAppInactive(event);
}

// Other keys pass through untouched. For the back key the system's own response is suppressed and
// later listeners do not see it.
void QuorvaleAndroid::onKeyDown(platform::KeyboardEvent& event) {
    if (event.keyCode != platform::Keyboard::BACK)
        return;
    event.preventDefault();
    event.stopImmediatePropagation();
    auto& state = App::state();
    // Checked before the screen, so an open overlay takes the key: in a challenge the first press
    // opens the pause menu and the next one closes it.
    if (state.overlayID) {
        state.closeOverlay();
        return;
    }
    // With no screen set yet the empty name matches neither case, so the last branch calls the
    // start screen. The start screen is the only one from which the key ends the program, so from
    // the map it takes two presses to leave.
    const std::string screen = state.screenID.value_or("");
    if (screen == ScreenID::ERA_CHALLENGE) {
        state.callOverlay(ScreenID::PAUSE);
    } else if (screen == ScreenID::START) {
        if (auto* loop = platform::MainLoop::current())
            loop->application().exit(0);
    } else {
        state.callScreen(ScreenID::START);
    }
}

} // namespace game
