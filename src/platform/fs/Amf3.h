#pragma once

#include "platform/core/Value.h"
#include "platform/fs/ClassAliasRegistry.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <vector>

namespace platform {

// A stream that is not well-formed AMF3 (or uses a kind of value this codec does not read), or a
// value that cannot be written as AMF3. The message says what and where.
class Amf3Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The object serialisation of stored records: one value in AMF3, with its string, object and trait
// reference tables. Reading is bounded by the bytes present: every count and length is checked
// against what is left before anything is allocated, nesting is limited, and every reference must
// name an entry already read. See docs/amf3.md for the supported subset.
class Amf3 {
public:
    // Containers (arrays, objects, vectors) nested deeper than this are refused, both ways.
    static constexpr int MAX_DEPTH = 64;
    // Strings copied out of references may not exceed this many bytes per byte of input (plus
    // STRING_BUDGET_BASE): a short stream must not be able to expand into gigabytes.
    static constexpr std::size_t STRING_BUDGET_FACTOR = 64;
    static constexpr std::size_t STRING_BUDGET_BASE = 1 << 20;

    // Writes one value; throws Amf3Error when the value cannot be represented.
    static std::vector<std::uint8_t> encode(const Value& value,
                                            const ClassAliasRegistry& aliases = ClassAliasRegistry::shared());
    // Reads the one value that fills `bytes` exactly; throws Amf3Error on anything malformed.
    static Value decode(std::span<const std::uint8_t> bytes,
                        const ClassAliasRegistry& aliases = ClassAliasRegistry::shared());
};

} // namespace platform
