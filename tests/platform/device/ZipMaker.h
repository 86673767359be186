#pragma once

#include <zip.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

// One entry of a zip archive that a test writes. `unixType` (S_IFLNK, S_IFIFO...) marks an entry
// that claims to be something other than a plain file.
struct ZipEntry {
    std::string name;
    std::string data;
    bool folder = false;
    unsigned unixType = 0;
};

// Writes a zip archive with libzip, the entries stored uncompressed so tests can find their bytes.
inline void writeZip(const std::filesystem::path& path, const std::vector<ZipEntry>& entries) {
    int error = 0;
    zip_t* zip = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!zip)
        throw std::runtime_error("cannot create a zip archive");
    for (const auto& e : entries) {
        zip_int64_t index = -1;
        if (e.folder) {
            index = zip_dir_add(zip, e.name.c_str(), ZIP_FL_ENC_UTF_8);
        } else {
            zip_source_t* source = zip_source_buffer(zip, e.data.data(), e.data.size(), 0);
            index = source ? zip_file_add(zip, e.name.c_str(), source, ZIP_FL_ENC_UTF_8) : -1;
            if (index < 0 && source)
                zip_source_free(source);
            if (index >= 0)
                zip_set_file_compression(zip, static_cast<zip_uint64_t>(index), ZIP_CM_STORE, 0);
        }
        if (index < 0) {
            zip_discard(zip);
            throw std::runtime_error("cannot add " + e.name + " to a zip archive");
        }
        if (e.unixType)
            zip_file_set_external_attributes(zip, static_cast<zip_uint64_t>(index), 0, ZIP_OPSYS_UNIX,
                                             (e.unixType | 0777u) << 16);
    }
    if (zip_close(zip) != 0) {
        zip_discard(zip);
        throw std::runtime_error("cannot write a zip archive");
    }
}
