/*
 * Loads an art package from disk and answers lookups on the finished result. `load` reads the
 * whole file into memory and passes it to `fromBytes`, which leaves parsing and validation to
 * ArtReader; both report a failure through the local `fail`. Once built, a package hands out its
 * symbols as shared pointers to const, and `createRoot` and `create` ask the symbol found under an
 * id for an instance.
 */
#include "platform/art/ArtPackage.h"

#include "platform/art/ArtReader.h"
#include "platform/art/PackagePath.h"
#include "platform/core/Log.h"
#include "platform/display/MovieClip.h"

#include <algorithm>
#include <fstream>

namespace platform {

namespace {
// Logs the reason, copies it to `error` when the caller gave one, and returns null so that a
// caller can fail in one statement.
std::shared_ptr<ArtPackage> fail(const std::filesystem::path& file, const std::string& reason,
                                 std::string* error) {
    Log::write("[ArtPackage] Cannot load " + PackagePath::printablePath(file) + ": " + reason);
    if (error)
        *error = reason;
    return nullptr;
}
} // namespace

// The symbols are copied into a map ordered by `std::less<>`, which lets the lookups below search
// with a string_view without building a string.
ArtPackage::ArtPackage(std::filesystem::path file, double frameRate,
                       std::map<std::string, std::shared_ptr<const ArtSymbol>> symbols, std::string root,
                       std::vector<std::string> exports)
    : _file(std::move(file)), _frameRate(frameRate), _symbols(symbols.begin(), symbols.end()),
      _root(std::move(root)), _exports(std::move(exports)) {}

// Looks for a dot after the last slash, so "v1.2/bow" becomes "v1.2/bow.art", while "bow.v2" and a
// path ending in '/' come back unchanged.
std::string ArtPackage::withExtension(std::string_view path) {
    std::string p(path);
    auto slash = p.find_last_of('/');
    std::string_view name =
        slash == std::string::npos ? std::string_view(p) : std::string_view(p).substr(slash + 1);
    if (name.empty() || name.find('.') != std::string_view::npos)
        return p;
    return p + EXTENSION;
}

std::shared_ptr<ArtPackage> ArtPackage::load(const std::filesystem::path& file, std::string* error) {
    std::error_code ec;
    auto size = std::filesystem::file_size(file, ec);
    if (ec)
        return fail(file, "the file cannot be read", error);
    // Checked before the buffer is allocated, so the limit also bounds the memory taken here.
    if (size > ArtReader::MAX_FILE_BYTES)
        return fail(file, "the file is too large (" + std::to_string(size) + " bytes)", error);
    std::ifstream in(file, std::ios::binary);
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    // `read` also fails when the file yields fewer bytes than the size taken above.
    if (!in || !in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size())))
        return fail(file, "the file cannot be read", error);
    return fromBytes(bytes, file, error);
}

std::shared_ptr<ArtPackage> ArtPackage::fromBytes(std::span<const std::uint8_t> bytes,
                                                  const std::filesystem::path& file, std::string* error) {
    std::string reason;
    auto package = ArtReader::read(bytes, file, reason);
    if (!package)
        return fail(file, reason, error);
    return package;
}

bool ArtPackage::isExported(std::string_view name) const {
    return std::find(_exports.begin(), _exports.end(), name) != _exports.end();
}

bool ArtPackage::hasSymbol(std::string_view id) const {
    return _symbols.find(id) != _symbols.end();
}

std::shared_ptr<const ArtSymbol> ArtPackage::symbol(std::string_view id) const {
    auto it = _symbols.find(id);
    return it == _symbols.end() ? nullptr : it->second;
}

std::shared_ptr<MovieClip> ArtPackage::createRoot() const {
    // Null when the created object is not a MovieClip.
    return std::dynamic_pointer_cast<MovieClip>(create(_root));
}

std::shared_ptr<DisplayObject> ArtPackage::create(std::string_view id) const {
    auto s = symbol(id);
    return s ? s->create() : nullptr;
}

} // namespace platform
