/*
 * Finds elements and attributes in TinyXML documents, cuts list texts held in attributes into JSON
 * groups, and flattens an XML file into a dictionary. The finders pass null along, so a lookup
 * chain that misses an element ends in null, or in 0 for the number readers. Integer reads go
 * through the number-list cutter and take its first value. The file reader checks the encoding
 * first, then walks the tree and feeds its own start, text and end callbacks, which share the
 * current name and the root state and so must run in document order.
 */
#include "framework/TMXml.h"

#include <tinyxml.h>

#include <cctype>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/SpriteFrame.h"
#include "engine/XmlText.h"

namespace {

// A null name or value matches nothing, and neither does an absent attribute. Otherwise the whole
// text must be equal: "1" does not match "01". The element itself must not be null.
bool attributeIs(const TiXmlElement* e, const char* attribute, const char* value) {
    if (!attribute || !value) return false;
    const char* v = e->Attribute(attribute);
    return v && std::strcmp(v, value) == 0;
}

std::string valueName(int j) { return "value" + std::to_string(j); }

// The non-const index grows the array when the group does not exist yet, so writing a key is
// enough to create it.
Json::Value& group(Json::Value& groups, int g) { return groups[static_cast<Json::ArrayIndex>(g)]; }

}  // namespace

// The starting element itself is not tested. A child is compared before its own descendants are
// searched, and the search goes down one recursion level per nesting level.
TiXmlElement* tinyxmlHellp::gainElementBychild(TiXmlElement* element, const char* name) {
    if (!element || !name) return nullptr;
    for (TiXmlElement* c = element->FirstChildElement(); c; c = c->NextSiblingElement()) {
        if (std::strcmp(c->Value(), name) == 0) return c;
        if (TiXmlElement* deeper = gainElementBychild(c, name)) return deeper;
    }
    return nullptr;
}

TiXmlElement* tinyxmlHellp::gainElementByDoc(TiXmlDocument* doc, const char* name) {
    if (!doc || !name) return nullptr;
    TiXmlElement* root = doc->RootElement();
    if (!root) return nullptr;
    if (std::strcmp(root->Value(), name) == 0) return root;
    return gainElementBychild(root, name);
}

const char* tinyxmlHellp::gainValueByElement(TiXmlElement* element, const char* attribute) {
    if (!element || !attribute) return nullptr;
    return element->Attribute(attribute);
}

// Looks at direct children only, and a null value finds nothing rather than acting as a wildcard.
// The longer forms need all their pairs on the same child.
TiXmlElement* tinyxmlHellp::gainElementByType(TiXmlElement* element, const char* attribute, const char* value) {
    if (!element) return nullptr;
    for (TiXmlElement* c = element->FirstChildElement(); c; c = c->NextSiblingElement())
        if (attributeIs(c, attribute, value)) return c;
    return nullptr;
}

TiXmlElement* tinyxmlHellp::gainElementByType(TiXmlElement* element, const char* attribute1, const char* value1,
                                              const char* attribute2, const char* value2) {
    if (!element) return nullptr;
    for (TiXmlElement* c = element->FirstChildElement(); c; c = c->NextSiblingElement())
        if (attributeIs(c, attribute1, value1) && attributeIs(c, attribute2, value2)) return c;
    return nullptr;
}

TiXmlElement* tinyxmlHellp::gainElementByType(TiXmlElement* element, const char* attribute1, const char* value1,
                                              const char* attribute2, const char* value2, const char* attribute3,
                                              const char* value3) {
    if (!element) return nullptr;
    for (TiXmlElement* c = element->FirstChildElement(); c; c = c->NextSiblingElement())
        if (attributeIs(c, attribute1, value1) && attributeIs(c, attribute2, value2) &&
            attributeIs(c, attribute3, value3))
            return c;
    return nullptr;
}

// Only the first element named elementName is searched; a match under a later one of the same name
// is not found. The returned text belongs to the document and must not be used after it is gone.
const char* tinyxmlHellp::gainValue(TiXmlDocument* doc, const char* elementName, const char* attribute,
                                    const char* value, const char* resultAttribute) {
    TiXmlElement* parent = gainElementByDoc(doc, elementName);
    return gainValueByElement(gainElementByType(parent, attribute, value), resultAttribute);
}

int tinyxmlHellp::gainIntValue(TiXmlDocument* doc, const char* elementName, const char* attribute, const char* value,
                               const char* resultAttribute) {
    return gainValueByChar(gainValue(doc, elementName, attribute, value, resultAttribute));
}

// Reads the attribute directly instead of through the list cutter, so the fraction is kept:
// "1.5,2" gives 1.5. Text that does not start with a number gives 0.
double tinyxmlHellp::gainDoubleByKEY(TiXmlElement* element, const char* attribute) {
    const char* text = gainValueByElement(element, attribute);
    return text ? std::strtod(text, nullptr) : 0.0;
}

int tinyxmlHellp::gainIntByKEY(TiXmlElement* element, const char* attribute) {
    return gainValueByChar(gainValueByElement(element, attribute));
}

// "7,9" gives 7. When the first slot is empty, as in ",5", the const lookup yields a null value,
// which is not an int, and the result is 0.
int tinyxmlHellp::gainValueByChar(const char* text) {
    const Json::Value list = gainIntJsonByChar(text);
    const Json::Value& first = list[0u];
    const Json::Value& v = first["value0"];
    return v.isInt() ? v.asInt() : 0;
}

// "1,2;3" becomes {value0:1, value1:2, valueNum:2, infoNum:2} and {value0:3, valueNum:1}. Only
// group 0 carries infoNum.
Json::Value tinyxmlHellp::gainIntJsonByChar(const char* text) {
    Json::Value groups(Json::arrayValue);
    if (!text || !*text) {
        // The array still has one element here, so callers must go by infoNum, not by the array
        // size, to see that the list is empty.
        group(groups, 0)["infoNum"] = 0;
        group(groups, 0)["value0"] = 0;
        return groups;
    }
    int g = 0, j = 0, s = 0;
    long long current = 0;
    bool haveValue = false;
    // An empty slot writes no key but still counts: "1,,3" has value0 and value2 with valueNum 3,
    // so a reader must expect gaps.
    auto store = [&] {
        if (haveValue) group(groups, g)[valueName(j)] = static_cast<int>(current);
    };
    for (const char* p = text; *p; ++p) {
        char c = *p;
        if (c == ';') {
            store();
            group(groups, g)["valueNum"] = j + 1;
            ++g;
            j = 0;
            s = 0;
            current = 0;
            haveValue = false;
        } else if (c == ',' || c == '_') {
            store();
            ++j;
            s = 0;
            current = 0;
            haveValue = false;
        } else if (c == '-') {
            s = -1;
        } else if (c >= '0' && c <= '9') {
            // s is the sign, 0 until a minus or a digit sets it. Digits are added with that sign:
            // "-12" goes to -1, then -1 * 10 - 2 = -12.
            if (s == 0) s = 1;
            // Saturated, so a long run of digits stays a defined number.
            current = current * 10 + s * (c - '0');
            // Clamping after each digit keeps the next multiplication well inside long long and
            // makes the cast to int in store() exact.
            if (current > INT_MAX) current = INT_MAX;
            if (current < INT_MIN) current = INT_MIN;
            haveValue = true;
        }
        // Any other character carries no digit and is passed over.
    }
    store();
    // The last group has no closing ";", so it is finished here. After a trailing ";" this adds
    // one more group without values: "1;" gives infoNum 2.
    group(groups, g)["valueNum"] = j + 1;
    group(groups, 0)["infoNum"] = g + 1;
    return groups;
}

// Unlike in the number list, "_" is ordinary text: "a_b,c" gives value0 "a_b" and value1 "c".
// Spaces are kept too, and an empty text yields no value0.
Json::Value tinyxmlHellp::gainCharJsonByChar(const char* text) {
    Json::Value groups(Json::arrayValue);
    if (!text || !*text) {
        group(groups, 0)["infoNum"] = 0;
        return groups;
    }
    int g = 0, j = 0;
    std::string current;
    bool haveValue = false;
    auto store = [&] {
        if (haveValue) group(groups, g)[valueName(j)] = current;
        current.clear();
        haveValue = false;
    };
    for (const char* p = text; *p; ++p) {
        if (*p == ';') {
            store();
            group(groups, g)["valueNum"] = j + 1;
            ++g;
            j = 0;
        } else if (*p == ',') {
            store();
            ++j;
        } else {
            current += *p;
            haveValue = true;
        }
    }
    store();
    group(groups, g)["valueNum"] = j + 1;
    group(groups, 0)["infoNum"] = g + 1;
    return groups;
}

// GetText returns text only when it is the element's first child node, so null can also mean that
// the element was found but begins with something else.
const char* tinyxmlHellp::gainValueByElementName(TiXmlElement* element, const char* name) {
    TiXmlElement* found = gainElementBychild(element, name);
    return found ? found->GetText() : nullptr;
}

engine::SpriteFrame* tinyxmlHellp::gainSpriteFrameByImg(const char* imageFile) {
    if (!imageFile) return nullptr;
    return engine::SpriteFrame::createWithImage(imageFile);
}

// ---- HXmlParse ---------------------------------------------------------------------------------

HXmlParse::HXmlParse() : dictionary_(engine::adopt(new engine::Dictionary())) {}

HXmlParse::~HXmlParse() = default;

// On failure the new object is released here, so the caller has nothing to free. A file that
// yields no bytes still gives a parser, with an empty dictionary.
HXmlParse* HXmlParse::parserWithFile(const char* fileName) {
    auto* p = new HXmlParse();
    if (!p->initHXmlParse(fileName)) {
        engine::log("-----请使用utf-8格式!");
        p->release();
        return nullptr;
    }
    p->autorelease();
    return p;
}

bool HXmlParse::initHXmlParse(const char* fileName) {
    auto bytes = engine::FileUtils::shared()->getFileData(fileName ? fileName : "", "rb");
    if (!bytes) return true;  // nothing to read: an empty dictionary
    // Text that is not UTF-8 is not read at all; a document that merely does not parse
    // gives an empty dictionary.
    if (!engine::xml::isUtf8(*bytes)) return false;
    TiXmlDocument doc;
    engine::xml::parse(doc, *bytes);
    // A document in another declared encoding cannot be read as UTF-8.
    if (const TiXmlNode* first = doc.FirstChild()) {
        if (const TiXmlDeclaration* decl = first->ToDeclaration()) {
            std::string enc = decl->Encoding();
            // The cast to unsigned char is needed because toupper is undefined for negative
            // values.
            for (auto& ch : enc) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
            if (!enc.empty() && enc != "UTF-8" && enc != "UTF8") return false;
        }
    }
    if (const TiXmlElement* root = doc.RootElement()) walk(root);
    return true;
}

// Start, content, end, in that order: for <r><hp>5</hp></r>, "hp" becomes the current name before
// "5" arrives and is stored under it.
void HXmlParse::walk(const TiXmlElement* element) {
    startElement(element->Value());
    for (const TiXmlNode* n = element->FirstChild(); n; n = n->NextSibling()) {
        if (const TiXmlElement* child = n->ToElement()) walk(child);
        else if (const TiXmlText* text = n->ToText())
            textHandler(text->Value(), static_cast<int>(std::strlen(text->Value())));
    }
    endElement(element->Value());
}

// The first start seen while no root is open becomes the root; later ones only change the name
// that text is filed under.
void HXmlParse::startElement(const char* name) {
    currentName_ = name ? name : "";
    if (rootName_.empty() && !insideRoot_) {
        rootName_ = currentName_;
        engine::log("------跳过root name");
        insideRoot_ = true;
    }
}

// Copies exactly length bytes, so the text needs no terminator; null or a length of 0 or less
// gives an empty text.
void HXmlParse::textHandler(const char* text, int length) {
    lastText_.assign(text ? text : "", text && length > 0 ? static_cast<size_t>(length) : 0);
    if (!insideRoot_) return;
    dictionary_->setObject(engine::String::create(lastText_), currentName_);
    engine::log("-----key:%s, value:%s", currentName_.c_str(), lastText_.c_str());
}

// Clearing the root state lets the next start count as a root again.
void HXmlParse::endElement(const char* name) {
    endedName_ = name ? name : "";
    if (endedName_ == rootName_) {
        engine::log("读取xml结束");
        insideRoot_ = false;
        rootName_.clear();
    }
}
