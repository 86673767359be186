#pragma once

#include "framework/net/BasicDataLoader.h"

#include <string_view>

namespace framework {

// Fetches a JSON document. The value is parsed anew at every read.
class JSONLoader : public BasicDataLoader {
public:
    // Containers nested deeper than this are refused.
    static constexpr int MAX_DEPTH = 128;

    // The parsed value; undefined before the first load, after a failure, or (logged) when the text
    // is no JSON.
    platform::Value json() const override;

    // Parses JSON text into a value (objects keep their field order; whole numbers that fit 32 bits
    // become integers). Throws std::runtime_error with the parser's message on malformed text.
    static platform::Value parse(std::string_view text);
};

} // namespace framework
