/*
 * Turns fetched text into a `platform::Value` tree. `json` hands the stored text to `parse`, which
 * lets the JSON library build its own tree and then copies it node by node with `toValue`. `parse`
 * throws on bad text, while `json` logs the error and gives undefined.
 */
#include "framework/net/JSONLoader.h"

#include "platform/core/Log.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>
#include <stdexcept>

namespace framework {

namespace {

using Json = nlohmann::ordered_json;

// Recurses once per nesting level; the depth limit applied in `parse` bounds that recursion.
platform::Value toValue(const Json& json) {
    switch (json.type()) {
    case Json::value_t::null:
        return platform::Value::null();
    case Json::value_t::boolean:
        return platform::Value(json.get<bool>());
    case Json::value_t::number_integer: {
        const auto n = json.get<std::int64_t>();
        if (n >= std::numeric_limits<std::int32_t>::min() && n <= std::numeric_limits<std::int32_t>::max())
            return platform::Value(static_cast<int>(n));
        // Beyond 32 bits the number becomes a double, which is exact only up to 2^53: 2147483648
        // is kept, 9007199254740993 turns into 9007199254740992.
        return platform::Value(static_cast<double>(n));
    }
    // The parser stores whole numbers without a minus sign as unsigned, so 5 arrives here and -5
    // in the case above.
    case Json::value_t::number_unsigned: {
        const auto n = json.get<std::uint64_t>();
        if (n <= static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max()))
            return platform::Value(static_cast<int>(n));
        return platform::Value(static_cast<double>(n));
    }
    case Json::value_t::number_float:
        return platform::Value(json.get<double>());
    case Json::value_t::string:
        return platform::Value(json.get<std::string>());
    case Json::value_t::array: {
        auto array = platform::Value::array();
        for (const auto& item : json)
            array.push(toValue(item));
        return array;
    }
    case Json::value_t::object: {
        auto object = platform::Value::object();
        for (const auto& [key, item] : json.items())
            object.set(key, toValue(item));
        return object;
    }
    default:
        return platform::Value();
    }
}

} // namespace

platform::Value JSONLoader::parse(std::string_view text) {
    try {
        // The depth is checked while parsing, so a hostile document never builds a deep tree.
        auto limit = [](int depth, Json::parse_event_t, Json&) {
            if (depth > MAX_DEPTH)
                throw std::runtime_error("JSON nested deeper than " + std::to_string(MAX_DEPTH));
            return true;
        };
        return toValue(Json::parse(text.begin(), text.end(), limit));
    } catch (const Json::exception& e) {
        // Library errors are rethrown as a standard type, so callers need not know the library.
        // The depth error is no `Json::exception` and passes this handler unchanged.
        throw std::runtime_error(e.what());
    }
}

platform::Value JSONLoader::json() const {
    if (!_data)
        return {};
    try {
        return parse(*_data);
    } catch (const std::exception& e) {
        platform::Log::write("[JSONLoader] " + _url + ": " + e.what());
        return {};
    }
}

} // namespace framework
