#pragma once

#include "framework/net/BasicDataLoader.h"

#include <memory>
#include <string_view>

namespace framework {

// Fetches an XML document. The document is parsed anew at every read, so two reads give two
// documents.
class XMLLoader : public BasicDataLoader {
public:
    // The parsed document; null before the first load, after a failure, or (logged) when the text
    // is no XML.
    std::shared_ptr<pugi::xml_document> xml() const override;

    // Parses XML text. Throws std::runtime_error with the parser's message on malformed text.
    static std::shared_ptr<pugi::xml_document> parse(std::string_view text);
};

} // namespace framework
