// Feeds arbitrary bytes to the AMF3 reader. A stream that reads must write back, read again, and
// write back to the same bytes; anything else (a crash, a hang, a huge allocation, an error escaping
// on the second reading) is a fault.
#include "platform/core/Log.h"
#include "platform/fs/Amf3.h"

#include "../tests/support/ValueCycles.h"

#include <cstddef>
#include <cstdint>
#include <vector>

using platform::Amf3;
using platform::Amf3Error;
using platform::ClassAliasRegistry;
using platform::Value;

namespace {

const ClassAliasRegistry& aliases() {
    static const ClassAliasRegistry registry = [] {
        platform::Log::setEcho(false);
        ClassAliasRegistry r;
        r.registerAlias({"VersionData", {"version", "interactions", "rated", "rateLater"}, false});
        r.registerAlias({"Tagged", {"id"}, true});
        r.registerAlias({"Open", {}, true});
        return r;
    }();
    return registry;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Value value;
    try {
        value = Amf3::decode({data, size}, aliases());
    } catch (const Amf3Error&) {
        return 0;
    }
    std::vector<std::uint8_t> first;
    try {
        first = Amf3::encode(value, aliases());
    } catch (const Amf3Error&) {
        // Some streams read into values that cannot be written back (an empty member name, say).
        releaseCycles(value);
        return 0;
    }
    // What the codec wrote it must read, and writing that again must give the same bytes.
    Value again = Amf3::decode(first, aliases());
    std::vector<std::uint8_t> second = Amf3::encode(again, aliases());
    if (second != first)
        __builtin_trap();
    releaseCycles(value);
    releaseCycles(again);
    return 0;
}
