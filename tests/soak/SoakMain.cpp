// A seeded random-play soak of the whole game: random taps, drags, flings, back-key presses and
// deactivate/activate cycles for a bounded number of frames, on the headless loop. It fails on a
// crash or sanitizer report (the process dies), on any exception that reached the loop or a
// listener boundary (logged as "Error: "), and on a stored record that no longer decodes.
//
// Usage: soak [--seed S] [--frames N] [--render-every K]
#include "framework/app/App.h"
#include "framework/app/AppState.h"
#include "game/QuorvaleAndroid.h"
#include "game/screens/challenge/Voriri.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/device/Device.h"
#include "platform/device/DeviceProfile.h"
#include "platform/display/Stage.h"
#include "platform/events/KeyboardEvent.h"
#include "platform/events/MouseEvent.h"
#include "platform/fs/Amf3.h"
#include "platform/fs/FileSystem.h"
#include "platform/media/SoundMixer.h"
#include "platform/render/Canvas.h"
#include "platform/render/Renderer.h"
#include "platform/testing/HeadlessDriver.h"

#include "../support/TempFolder.h"

#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Options {
    unsigned seed = 1;
    long frames = 3000;
    long renderEvery = 10;
};

bool parse(int argc, char** argv, Options& o) {
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string_view arg = argv[i];
        long v = 0;
        std::string_view text = argv[i + 1];
        if (std::from_chars(text.data(), text.data() + text.size(), v).ec != std::errc() || v < 1)
            return false;
        if (arg == "--seed")
            o.seed = unsigned(v);
        else if (arg == "--frames")
            o.frames = v;
        else if (arg == "--render-every")
            o.renderEvery = v;
        else
            return false;
    }
    return argc % 2 == 1;
}

// Every record file in the storage folder must still decode (files set aside as damaged and
// unfinished temporary files are not records).
int undecodableRecords(const fs::path& storage) {
    int bad = 0;
    for (const auto& entry : fs::recursive_directory_iterator(storage)) {
        if (!entry.is_regular_file())
            continue;
        const fs::path& p = entry.path();
        if (p.extension() == ".bad" || p.extension() == ".tmp" ||
            p.string().find("/expansion/") != std::string::npos || p.filename().string().front() == '.')
            continue;
        if (p.parent_path().filename() != "records" && p.extension() != ".sol")
            continue;
        std::ifstream in(p, std::ios::binary);
        std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                        std::istreambuf_iterator<char>());
        try {
            (void)platform::Amf3::decode(bytes);
        } catch (const std::exception& e) {
            std::cerr << "soak: the record " << p << " no longer decodes: " << e.what() << "\n";
            ++bad;
        }
    }
    return bad;
}

// The visible objects that listen for presses or clicks: half the taps go to one of them, so the
// run reaches the game's screens instead of tapping empty space.
void collectTappable(platform::DisplayObject& object, std::vector<platform::DisplayObject*>& out) {
    if (!object.visible())
        return;
    if (object.hasEventListener(platform::MouseEvent::CLICK) ||
        object.hasEventListener(platform::MouseEvent::MOUSE_DOWN))
        out.push_back(&object);
    if (auto* container = dynamic_cast<platform::DisplayObjectContainer*>(&object)) {
        if (!container->mouseChildren())
            return;
        for (std::size_t i = 0; i < container->numChildren(); ++i)
            if (const auto& child = container->getChildAt(i))
                collectTappable(*child, out);
    }
}

} // namespace

int main(int argc, char** argv) {
    Options o;
    if (!parse(argc, argv, o)) {
        std::cerr << "usage: soak [--seed S] [--frames N] [--render-every K]\n";
        return 2;
    }
    using namespace platform;
    Log::setEcho(false);
    Log::Capture log;
    Device::setProfile(*DeviceProfile::find(DeviceProfile::DEFAULT_NAME));
    Renderer::install();
    SoundMixer::useNullOutput();
    TempFolder storage;
    FileSystem files(fs::path(QUORVALE_GENERATED_DIR) / "app", storage.path());
    Random::seed(o.seed);

    const auto& profile = Device::profile();
    HeadlessDriver driver(profile.width, profile.height);
    auto app = std::make_shared<game::QuorvaleAndroid>();
    driver.stage().addChild(app);
    Renderer renderer;
    Canvas canvas(profile.width, profile.height);

    std::mt19937 rng(o.seed);
    std::uniform_real_distribution<double> unit(0, 1);
    auto x = [&] { return unit(rng) * profile.width; };
    auto y = [&] { return unit(rng) * profile.height; };
    long errors = 0;
    bool active = true;
    std::set<std::string> visited;
    for (long frame = 0; frame < o.frames; ++frame) {
        const double r = unit(rng);
        if (r < 0.03) {
            driver.tapAt(x(), y());
        } else if (r < 0.06) {
            std::vector<DisplayObject*> tappable;
            collectTappable(driver.stage(), tappable);
            if (!tappable.empty())
                driver.tapOn(*tappable[std::size_t(unit(rng) * double(tappable.size())) % tappable.size()]);
        } else if (r < 0.075) {
            driver.dragFrom(x(), y(), x(), y(), 2 + int(unit(rng) * 20)); // slow drags and fast flings
        } else if (r < 0.077) {
            driver.key(Keyboard::BACK);
        } else if (r < 0.078) {
            active ? driver.deactivate() : driver.activate();
            active = !active;
        }
        if (!active && unit(rng) < 0.02) {
            driver.activate();
            active = true;
        }
        driver.step();
        if (const auto& id = framework::App::state().screenID)
            visited.insert(*id);
        if (frame % o.renderEvery == 0)
            renderer.renderStage(driver.stage(), canvas);
        if (driver.loop().application().exitCode()) {
            // The player left from the title screen: start the game again, as a phone would.
            driver.stage().removeChild(app.get());
            app = std::make_shared<game::QuorvaleAndroid>();
            driver.stage().addChild(app);
            driver.loop().application().clearExitCode();
        }
        for (const auto& line : log.lines())
            if (line.rfind("Error: ", 0) == 0) {
                std::cerr << "soak: frame " << frame << ": " << line << "\n";
                ++errors;
            }
        log.clear();
    }
    driver.stage().removeChild(app.get());
    app.reset();
    const int bad = undecodableRecords(storage.path());
    std::string screens;
    for (const auto& id : visited)
        screens += " " + id;
    std::cout << "soak: seed " << o.seed << ", " << o.frames << " frames, " << errors << " escaped errors, "
              << bad << " undecodable records; screens visited:" << screens << "\n";
    return errors == 0 && bad == 0 ? 0 : 1;
}
