#pragma once

#include "framework/net/JSONLoader.h"

namespace framework {

// A JSON file read and parsed once, from the first local place that holds it; "complete" is
// dispatched before `load` returns. Throws "File Not Found: " and the path when no place holds it,
// and the parser's error when the text is no JSON.
class JSONSyncLoader : public JSONLoader {
public:
    using JSONLoader::load;
    void load(const std::string& path, const platform::Value& vars) override;

    platform::Value json() const override { return _json; }

private:
    platform::Value _json;
};

} // namespace framework
