#pragma once

#include "framework/net/BasicDataLoader.h"

namespace framework {

// Fetches a UTF-8 text file.
class TextLoader : public BasicDataLoader {
public:
    // The fetched text; none before the first load or after a failure.
    std::optional<std::string> text() const override { return _data; }
};

} // namespace framework
