#pragma once

#include <cctype>
#include <string_view>

// A line the art checks write: "[ClassName] missing '…'" or a screen's "[ClassName] the art has no "…"".
inline bool isArtContractLine(std::string_view line) {
    if (line.size() < 2 || line[0] != '[')
        return false;
    const auto close = line.find(']');
    if (close == std::string_view::npos || close == 1)
        return false;
    for (std::size_t i = 1; i < close; ++i)
        if (!std::isalnum(static_cast<unsigned char>(line[i])) && line[i] != '_')
            return false;
    const auto rest = line.substr(close + 1);
    return rest.starts_with(" missing '") || rest.starts_with(" the art has no \"");
}
