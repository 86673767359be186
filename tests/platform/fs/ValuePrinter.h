#pragma once

#include "platform/core/Value.h"

#include <ostream>

namespace platform {
// Lets test failures show values readably.
inline void PrintTo(const Value& value, std::ostream* out) {
    *out << value.toString();
}
} // namespace platform
