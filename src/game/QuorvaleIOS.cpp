/*
 * Starts the application on iOS by handing the system name and the iOS store id, each copied into
 * a string, to `init`.
 */
#include "game/QuorvaleIOS.h"

#include "framework/app/AppOS.h"
#include "game/StoreSettings.h"

namespace game {

void QuorvaleIOS::platformInit() {
    init(std::string(framework::AppOS::IOS), std::string(StoreSettings::STOREID_IOS));
}

} // namespace game
