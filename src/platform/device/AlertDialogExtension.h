#pragma once

#include "platform/device/NativeExtension.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// The system's own alert dialog behind the alert extension: "show" (title, message, button labels)
// answers on a later frame with a status whose level is the chosen button's index. In a window the
// dialog is the desktop's message box; headless the answer is scripted.
class AlertDialogExtension final : public NativeExtension {
public:
    static constexpr const char* ID = "com.mornwell.ane.MNAlertExtension";
    static constexpr const char* BUTTON_CLICKED = "com.mornwell.ane.MNAlertExtensiont.button_clicked";
    static constexpr const char* ALERT_ERROR = "com.mornwell.ane.MNAlertExtensiont.alert_error";
    static constexpr const char* SHOW = "show";
    static constexpr std::size_t MAX_BUTTONS = 8;
    static constexpr std::size_t MAX_TEXT = 4096;

    // A dialog's outcome: the chosen button, or the error the system reported.
    struct Answer {
        int index = 0;
        std::optional<std::string> error;
    };
    using Presenter = std::function<Answer(const std::string& title, const std::string& message,
                                           const std::vector<std::string>&)>;

    // Headless: every dialog answers with this button (kept within the buttons shown), or fails.
    static void setScriptedAnswer(int index);
    static void setScriptedError(std::string level);
    // Windowed: what shows the dialog (the desktop's message box unless replaced).
    static void setPresenter(Presenter presenter);
    static void resetSettings();

    Value call(ExtensionContext& context, std::string_view name, const std::vector<Value>& args) override;

private:
    static Answer showMessageBox(const std::string& title, const std::string& message,
                                 const std::vector<std::string>& buttons);
};

} // namespace platform
