#pragma once

#include "framework/net/XMLLoader.h"

namespace framework {

// An XML file read and parsed once, from the first local place that holds it; "complete" is
// dispatched before `load` returns. Throws "File Not Found: " and the path when no place holds it,
// and the parser's error when the text is no XML.
class XMLSyncLoader : public XMLLoader {
public:
    using XMLLoader::load;
    void load(const std::string& path, const platform::Value& vars) override;

    std::shared_ptr<pugi::xml_document> xml() const override { return _xml; }

private:
    std::shared_ptr<pugi::xml_document> _xml;
};

} // namespace framework
