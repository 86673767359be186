#pragma once

#include "framework/net/TextLoader.h"

namespace framework {

// A text file read whole from the first local place that holds it; "complete" is dispatched before
// `load` returns. Throws "File Not Found: " and the path when no place holds it.
class TextSyncLoader : public TextLoader {
public:
    using TextLoader::load;
    void load(const std::string& path, const platform::Value& vars) override;

    std::optional<std::string> text() const override { return _text; }

private:
    std::optional<std::string> _text;
};

} // namespace framework
