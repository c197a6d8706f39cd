// Static XML as the game reads it: the document through the one XML entry point, then every
// element and attribute through the XML helpers (finders, number and text lists), and the
// same file through the flat dictionary reader and the static-file reader.
#include <tinyxml.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "Classes/data/KTReadFile.h"
#include "engine/XmlText.h"
#include "framework/TMXml.h"
#include "fuzz/FuzzKit.h"

namespace {

void visit(TiXmlDocument* doc, TiXmlElement* element, int depth) {
    if (!element || depth > engine::xml::kMaxDepth) return;
    const char* name = element->Value();
    tinyxmlHellp::gainElementByDoc(doc, name);
    tinyxmlHellp::gainValueByElementName(element, name);
    for (const TiXmlAttribute* a = element->FirstAttribute(); a; a = a->Next()) {
        tinyxmlHellp::gainValueByElement(element, a->Name());
        tinyxmlHellp::gainIntByKEY(element, a->Name());
        tinyxmlHellp::gainDoubleByKEY(element, a->Name());
        tinyxmlHellp::gainIntJsonByChar(a->Value());
        tinyxmlHellp::gainCharJsonByChar(a->Value());
        tinyxmlHellp::gainElementByType(element, a->Name(), a->Value());
        tinyxmlHellp::gainElementByType(element, a->Name(), a->Value(), "id", "1");
        tinyxmlHellp::gainValue(doc, name, a->Name(), a->Value(), "desc");
        tinyxmlHellp::gainIntValue(doc, name, a->Name(), a->Value(), "id");
    }
    if (const char* text = element->GetText()) tinyxmlHellp::gainIntJsonByChar(text);
    for (TiXmlElement* c = element->FirstChildElement(); c; c = c->NextSiblingElement()) visit(doc, c, depth + 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = kt::fuzz::setUpEngine();
    (void)ready;
    const std::string bytes = kt::fuzz::text(data, size);
    TiXmlDocument doc;
    if (engine::xml::parse(doc, bytes)) visit(&doc, doc.RootElement(), 0);

    kt::fuzz::writeFile("localization_EN/static/fuzz.xml", bytes);
    std::unique_ptr<TiXmlDocument> table(KTReadFile::shared()->parseStaticXml("static/fuzz.xml"));
    tinyxmlHellp::gainValue(table.get(), "typeBaseInfos", "id", "1", "desc");
    if (HXmlParse* flat = HXmlParse::parserWithFile("localization_EN/static/fuzz.xml")) flat->getDictionary()->count();
    kt::fuzz::endInput();
    return 0;
}
