/*
 * Turns a "show" call into one dialog and posts its outcome to the context as a status. The
 * arguments are first cut to bounded text; a windowed device then asks the presenter, or SDL's
 * message box when none is set, and a headless one takes the scripted answer. Either way the
 * result is an Answer, so one reporting step serves both. The scripted answer and the presenter
 * are process-wide and shared by all instances.
 */
#include "platform/device/AlertDialogExtension.h"

#include "platform/device/Device.h"
#include "platform/device/ExtensionContext.h"

#include <SDL.h>

#include <algorithm>
#include <stdexcept>

namespace platform {

namespace {

struct Settings {
    AlertDialogExtension::Answer scripted;
    AlertDialogExtension::Presenter presenter;
};

// Built on first use, so a setter may run before this file's own statics would have been
// initialised.
Settings& settings() {
    static Settings s;
    return s;
}

// Null and undefined give an empty text instead of their readable form; the limit counts bytes,
// not characters.
std::string textOf(const Value& v, std::size_t limit) {
    std::string s = v.isString() ? v.asString() : (v.isNullish() ? std::string() : v.toString());
    if (s.size() > limit)
        s.resize(limit);
    return s;
}

} // namespace

void AlertDialogExtension::setScriptedAnswer(int index) {
    settings().scripted = Answer{index, std::nullopt};
}

void AlertDialogExtension::setScriptedError(std::string level) {
    settings().scripted = Answer{0, std::move(level)};
}

void AlertDialogExtension::setPresenter(Presenter presenter) {
    settings().presenter = std::move(presenter);
}

void AlertDialogExtension::resetSettings() {
    settings() = Settings{};
}

Value AlertDialogExtension::call(ExtensionContext& context, std::string_view name,
                                 const std::vector<Value>& args) {
    if (name != SHOW)
        throw std::runtime_error("The alert extension has no function named " + std::string(name) + ".");
    const Value none;
    std::string title = textOf(args.size() > 0 ? args[0] : none, MAX_TEXT);
    std::string message = textOf(args.size() > 1 ? args[1] : none, MAX_TEXT);
    std::vector<std::string> buttons;
    // Anything but an array leaves the list empty, and labels past MAX_BUTTONS are dropped.
    if (args.size() > 2 && args[2].isArray())
        for (std::size_t i = 0; i < args[2].size() && buttons.size() < MAX_BUTTONS; ++i)
            buttons.push_back(textOf(args[2].at(i), MAX_TEXT));

    Answer answer;
    if (Device::windowed()) {
        const auto& presenter = settings().presenter;
        answer = presenter ? presenter(title, message, buttons) : showMessageBox(title, message, buttons);
    } else {
        answer = settings().scripted;
    }
    // An error wins over the index, which is then ignored.
    if (answer.error) {
        context.postStatus(ALERT_ERROR, *answer.error);
    } else {
        // A dialog can only answer with one of its own buttons.
        int last = std::max(0, static_cast<int>(buttons.size()) - 1);
        // With three buttons `last` is 2, so 2 is kept while 5 and -1 both become 0; with no
        // buttons `last` is 0 and so is the answer.
        int index = answer.index < 0 || answer.index > last ? 0 : answer.index;
        context.postStatus(BUTTON_CLICKED, std::to_string(index));
    }
    // The caller gets undefined here; the outcome travels by status alone.
    return Value();
}

AlertDialogExtension::Answer AlertDialogExtension::showMessageBox(const std::string& title,
                                                                  const std::string& message,
                                                                  const std::vector<std::string>& buttons) {
    std::vector<std::string> labels = buttons.empty() ? std::vector<std::string>{"OK"} : buttons;
    std::vector<SDL_MessageBoxButtonData> data;
    for (std::size_t i = 0; i < labels.size(); ++i) {
        SDL_MessageBoxButtonData b{};
        // The first button is the cancel button: Escape chooses it.
        b.flags = i == 0 ? SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT : 0;
        b.buttonid = static_cast<int>(i);
        // SDL gets a bare pointer into `labels`, so that vector must stay alive and unchanged
        // until the box has closed.
        b.text = labels[i].c_str();
        data.push_back(b);
    }
    SDL_MessageBoxData box{};
    box.flags = SDL_MESSAGEBOX_INFORMATION | SDL_MESSAGEBOX_BUTTONS_LEFT_TO_RIGHT;
    box.window = SDL_GetKeyboardFocus(); // modal over the game window when it has focus
    box.title = title.c_str();
    box.message = message.c_str();
    box.numbuttons = static_cast<int>(data.size());
    box.buttons = data.data();
    int chosen = -1;
    if (SDL_ShowMessageBox(&box, &chosen) < 0)
        return Answer{0, std::string(SDL_GetError())};
    // Closing the box without a button counts as the cancel button.
    return Answer{chosen < 0 ? 0 : chosen, std::nullopt};
}

} // namespace platform
