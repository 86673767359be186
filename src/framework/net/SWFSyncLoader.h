#pragma once

#include "framework/net/SWFLoader.h"

namespace framework {

// An art package read from the first local place that holds it (application folder, storage
// folder, expansion file on Android) and handed to the decoder, which completes on a later frame.
// Throws "File Not Found: " and the path when no place holds it. An empty file is logged
// ("OOPSADAISY") and completes without content.
class SWFSyncLoader : public SWFLoader {
public:
    static constexpr const char* EMPTY_FILE = "OOPSADAISY";

    // With `sync` false the file itself is also read on a later frame.
    explicit SWFSyncLoader(bool sync = true) : _sync(sync) {}

    void load(const std::string& path) override;

    bool sync() const { return _sync; }

private:
    void take(std::vector<std::uint8_t> bytes, const std::filesystem::path& file, const std::string& path);

    bool _sync;
};

} // namespace framework
