/*
 * Maps each kind to the loader that reads local files itself. This static function hides the
 * base's rather than overriding it; the package reaches it through the virtual getNewLoader. A
 * kind added to the base needs an entry here too, or it loads as empty.
 */
#include "framework/net/AssetPackageSync.h"

#include "framework/media/BasicSyncSound.h"
#include "framework/net/BMPSyncLoader.h"
#include "framework/net/JSONSyncLoader.h"
#include "framework/net/SWFSyncLoader.h"
#include "framework/net/TextSyncLoader.h"
#include "framework/net/XMLSyncLoader.h"

namespace framework {

std::shared_ptr<AssetLoader> AssetPackageSync::generateLoader(const std::string& type) {
    if (type == TYPE_SWF)
        return std::make_shared<SWFSyncLoader>();
    if (type == TYPE_AUDIO)
        return std::make_shared<BasicSyncSound>();
    if (type == TYPE_BMP)
        return std::make_shared<BMPSyncLoader>();
    if (type == TYPE_XML)
        return std::make_shared<XMLSyncLoader>();
    if (type == TYPE_JSON)
        return std::make_shared<JSONSyncLoader>();
    if (type == TYPE_TEXT)
        return std::make_shared<TextSyncLoader>();
    return nullptr;
}

} // namespace framework
