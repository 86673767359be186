#pragma once

#include <string>

namespace platform {

// What the game asks of the expansion-file facility for the main expansion file.
struct ExpansionRequest {
    std::string publicKey;    // the store's key for the application; never kept, logged or recorded
    bool container = false;   // the file is a plain archive, not a mounted container
    std::string version;      // the version code in the file's name, as text
    std::string sizeText;     // the expected size in bytes, decimal digits, from the descriptor
    std::string fileName;     // "main." + version code + "." + package + ".obb"; found by version when empty
    bool unpack = true;       // this device always unpacks
    std::string outputFolder; // where a phone would put the content; here it goes to the storage folder
};

} // namespace platform
