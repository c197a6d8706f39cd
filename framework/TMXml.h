// Readers for the static XML tables (TinyXML documents): finders by element name and
// attribute values, attribute reads as text or numbers, and the small number and text
// lists held in attributes ("1,2;3": groups by ";", values by "," or "_").
// Main thread only.
#pragma once

#include <json/json.h>

#include <string>

#include "engine/Object.h"

namespace engine {
class SpriteFrame;
}
class TiXmlDocument;
class TiXmlElement;

class tinyxmlHellp {
public:
    // First descendant of the element with that name, depth first in document order.
    static TiXmlElement* gainElementBychild(TiXmlElement* element, const char* name);
    // The root when it has that name, else the first such descendant of the root.
    static TiXmlElement* gainElementByDoc(TiXmlDocument* doc, const char* name);
    // The attribute's text, or null.
    static const char* gainValueByElement(TiXmlElement* element, const char* attribute);
    // First direct child whose attributes have exactly these texts.
    static TiXmlElement* gainElementByType(TiXmlElement* element, const char* attribute, const char* value);
    static TiXmlElement* gainElementByType(TiXmlElement* element, const char* attribute1, const char* value1,
                                           const char* attribute2, const char* value2);
    static TiXmlElement* gainElementByType(TiXmlElement* element, const char* attribute1, const char* value1,
                                           const char* attribute2, const char* value2, const char* attribute3,
                                           const char* value3);
    // The result attribute of the first child (attribute = value) of the named element.
    static const char* gainValue(TiXmlDocument* doc, const char* elementName, const char* attribute, const char* value,
                                 const char* resultAttribute);
    // The first number of that text; 0 when absent.
    static int gainIntValue(TiXmlDocument* doc, const char* elementName, const char* attribute, const char* value,
                            const char* resultAttribute);
    static double gainDoubleByKEY(TiXmlElement* element, const char* attribute);
    static int gainIntByKEY(TiXmlElement* element, const char* attribute);
    // "value0" of group 0 of the number list; 0 for an empty or absent text.
    static int gainValueByChar(const char* text);
    // Groups of numbers: [{"value0":..,"valueNum":n,"infoNum":groups}, {...}, ...].
    static Json::Value gainIntJsonByChar(const char* text);
    // The same shape with texts, cut only at ";" and ",".
    static Json::Value gainCharJsonByChar(const char* text);
    // The text content of the first descendant with that name, or null.
    static const char* gainValueByElementName(TiXmlElement* element, const char* name);
    // A sprite frame covering the whole image (autoreleased).
    static engine::SpriteFrame* gainSpriteFrameByImg(const char* imageFile);
};

// Collects a flat dictionary element name -> text from an XML file (the root element's own
// name is skipped; a later element of the same name replaces the earlier text).
class HXmlParse : public engine::Object {
public:
    // A new autoreleased parser that has read the file; null when it cannot read UTF-8.
    static HXmlParse* parserWithFile(const char* fileName);
    bool initHXmlParse(const char* fileName);

    engine::Dictionary* getDictionary() const { return dictionary_; }
    ~HXmlParse() override;

    // The reader's callbacks, in document order.
    void startElement(const char* name);
    void endElement(const char* name);
    void textHandler(const char* text, int length);

private:
    HXmlParse();
    void walk(const TiXmlElement* element);

    std::string rootName_;
    bool insideRoot_ = false;
    engine::RefPtr<engine::Dictionary> dictionary_;
    std::string currentName_;
    std::string endedName_;
    std::string lastText_;
};
