/*
 * Builds a pugixml document from the fetched text: `parse` throws on bad input, and `xml` logs
 * that error and gives null.
 */
#include "framework/net/XMLLoader.h"

#include "platform/core/Log.h"

#include <pugixml.hpp>

#include <stdexcept>

namespace framework {

std::shared_ptr<pugi::xml_document> XMLLoader::parse(std::string_view text) {
    auto document = std::make_shared<pugi::xml_document>();
    // The library parses a copy of the buffer, so the document does not depend on `text` staying
    // alive.
    const auto result = document->load_buffer(text.data(), text.size());
    if (!result)
        throw std::runtime_error(std::string("XML: ") + result.description() + " at offset " +
                                 std::to_string(result.offset));
    return document;
}

std::shared_ptr<pugi::xml_document> XMLLoader::xml() const {
    if (!_data)
        return nullptr;
    try {
        return parse(*_data);
    } catch (const std::exception& e) {
        platform::Log::write("[XMLLoader] " + _url + ": " + e.what());
        return nullptr;
    }
}

} // namespace framework
