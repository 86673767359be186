#pragma once

#include "framework/net/BMPLoader.h"

namespace framework {

// An image read from the first local place that holds it and decoded on a later frame. Throws
// "File Not Found: " and the path when no place holds it.
class BMPSyncLoader : public BMPLoader {
public:
    void load(const std::string& path) override;
};

} // namespace framework
