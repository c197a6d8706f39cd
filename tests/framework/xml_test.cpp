/*
 * Checks the tinyxmlHellp helpers and the flat reader HXmlParse, first on literal texts and then
 * on files under framework/xml. The list cases compare the JSON a helper builds with an expected
 * JSON text as parsed values, so spacing and key order do not matter. The document tests share a
 * fixture that parses the guide file afresh for each test and keeps the document and its root.
 * Elements the finders return belong to that document, so they are valid only while it lives.
 */
#include <gtest/gtest.h>
#include <json/json.h>
#include <tinyxml.h>

#include <memory>
#include <string>

#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "framework/TMXml.h"
#include "tests/support/EngineTest.h"

namespace {

// The reader works between a begin and an end pointer. The builder hands out a raw reader that its
// caller must delete, hence the unique_ptr.
Json::Value parse(const std::string& text) {
    Json::CharReaderBuilder b;
    std::unique_ptr<Json::CharReader> r(b.newCharReader());
    Json::Value v;
    std::string err;
    r->parse(text.data(), text.data() + text.size(), &v, &err);
    return v;
}

// With an empty indentation the writer puts the whole value on one line, which keeps a failure
// message readable.
std::string compact(const Json::Value& v) {
    Json::StreamWriterBuilder w;
    w["indentation"] = "";
    return Json::writeString(w, v);
}

// ---- number and text lists ---------------------------------------------------------------

struct ListCase {
    // Becomes the end of the generated test's name, so it must be unique in the table and hold
    // only characters a test name may have.
    const char* name;
    bool texts;  // gainCharJsonByChar rather than gainIntJsonByChar
    const char* input;
    const char* expected;  // JSON
};
// Found by gtest through the argument's type; without it a failing case would be shown as the raw
// bytes of the struct.
void PrintTo(const ListCase& c, std::ostream* os) { *os << c.name; }
class XmlLists : public ::testing::TestWithParam<ListCase> {};

TEST_P(XmlLists, Groups) {
    const ListCase& c = GetParam();
    Json::Value got = c.texts ? tinyxmlHellp::gainCharJsonByChar(c.input) : tinyxmlHellp::gainIntJsonByChar(c.input);
    EXPECT_EQ(got, parse(c.expected)) << compact(got);
}

// Each non-empty result is an array of groups, and the first group also carries infoNum, the
// number of groups. "1,2;3" gives two groups, with valueNum 2 and 1. "4;" still counts two, the
// second with valueNum 1 but no value0. Empty text differs by reader: the number list holds a
// value0 of 0, the text list no value, and neither has a valueNum.
INSTANTIATE_TEST_SUITE_P(
    Table, XmlLists,
    ::testing::Values(
        ListCase{"TwoGroups", false, "1,2;3",
                 R"([{"value0":1,"value1":2,"valueNum":2,"infoNum":2},{"value0":3,"valueNum":1}])"},
        ListCase{"SignAndUnderscore", false, "-12_5", R"([{"value0":-12,"value1":5,"valueNum":2,"infoNum":1}])"},
        ListCase{"TrailingSemicolonGivesAnEmptyGroup", false, "4;",
                 R"([{"value0":4,"valueNum":1,"infoNum":2},{"valueNum":1}])"},
        ListCase{"EmptyText", false, "", R"([{"value0":0,"infoNum":0}])"},
        ListCase{"LongDigitRunSaturates", false, "99999999999", R"([{"value0":2147483647,"valueNum":1,"infoNum":1}])"},
        ListCase{"TextGroups", true, "ab,c;d",
                 R"([{"value0":"ab","value1":"c","valueNum":2,"infoNum":2},{"value0":"d","valueNum":1}])"},
        ListCase{"TextUnderscoreIsNoSeparator", true, "a_b", R"([{"value0":"a_b","valueNum":1,"infoNum":1}])"},
        ListCase{"EmptyTextList", true, "", R"([{"infoNum":0}])"}),
    [](const ::testing::TestParamInfo<ListCase>& i) { return std::string(i.param.name); });

// Only the first number counts: "30,40" gives 30. Empty text and a null pointer both give 0, so a
// caller cannot tell them from a real 0.
TEST(XmlNumbers, FirstValueOfAText) {
    EXPECT_EQ(tinyxmlHellp::gainValueByChar("30,40"), 30);
    EXPECT_EQ(tinyxmlHellp::gainValueByChar("-7;8"), -7);
    EXPECT_EQ(tinyxmlHellp::gainValueByChar(""), 0);
    EXPECT_EQ(tinyxmlHellp::gainValueByChar(nullptr), 0);
}

// ---- finders over a small document --------------------------------------------------------

class XmlDocument : public kt::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        auto bytes = engine::FileUtils::shared()->getFileData("framework/xml/guide.xml");
        // A fatal failure in SetUp keeps the test body from running, so no test goes on with a
        // null root.
        ASSERT_TRUE(bytes.has_value());
        // TinyXML copies the text into its own nodes, so bytes may go out of scope when SetUp
        // ends.
        doc.Parse(bytes->c_str(), nullptr, TIXML_ENCODING_UTF8);
        ASSERT_FALSE(doc.Error());
        root = doc.RootElement();
    }
    // Gives "none" both for a null element and for one without an id, so that no std::string is
    // built from a null pointer.
    static std::string id(TiXmlElement* e) { return e && e->Attribute("id") ? e->Attribute("id") : "none"; }

    TiXmlDocument doc;
    TiXmlElement* root = nullptr;
};

// The search goes below the direct children and can return the root itself. An unknown name or a
// null start gives null, and the text lookup also returns null, not an empty string, for an
// unknown name.
TEST_F(XmlDocument, FindByNameInDocumentOrder) {
    EXPECT_EQ(tinyxmlHellp::gainElementByDoc(&doc, "guide"), root);
    EXPECT_EQ(id(tinyxmlHellp::gainElementByDoc(&doc, "item")), "10");
    EXPECT_EQ(id(tinyxmlHellp::gainElementByDoc(&doc, "chapter")), "1");
    TiXmlElement* title = tinyxmlHellp::gainElementBychild(root, "title");
    ASSERT_NE(title, nullptr);
    EXPECT_STREQ(title->GetText(), "Chapter one");  // chapter one's, before chapter two's items
    EXPECT_EQ(tinyxmlHellp::gainElementByDoc(&doc, "absent"), nullptr);
    EXPECT_EQ(tinyxmlHellp::gainElementBychild(nullptr, "item"), nullptr);
    EXPECT_STREQ(tinyxmlHellp::gainValueByElementName(root, "note"), "tail");
    EXPECT_EQ(tinyxmlHellp::gainValueByElementName(root, "absent"), nullptr);
}

TEST_F(XmlDocument, FindChildrenByAttributes) {
    TiXmlElement* one = tinyxmlHellp::gainElementByDoc(&doc, "chapter");
    // Items 11 and 12 both have kind "y", and the first in the document wins. Adding level "4"
    // rules out 11 and leaves 12, since all the pairs given must match; level "3" matches no
    // child.
    EXPECT_EQ(id(tinyxmlHellp::gainElementByType(one, "kind", "y")), "11");
    EXPECT_EQ(id(tinyxmlHellp::gainElementByType(one, "kind", "y", "level", "4")), "12");
    EXPECT_EQ(id(tinyxmlHellp::gainElementByType(one, "id", "12", "kind", "y", "level", "4")), "12");
    EXPECT_EQ(tinyxmlHellp::gainElementByType(one, "id", "12", "kind", "y", "level", "3"), nullptr);
    // Children without the attribute (the title) do not match and do not stop the search.
    EXPECT_EQ(tinyxmlHellp::gainElementByType(one, "names", "ab,c;d")->Attribute("id"), std::string("12"));
    EXPECT_EQ(id(tinyxmlHellp::gainElementByType(root, "lang", "en")), "1");
    EXPECT_EQ(tinyxmlHellp::gainElementByType(nullptr, "kind", "y"), nullptr);
}

TEST_F(XmlDocument, AttributeValuesAsTextAndNumbers) {
    // The lookup goes from the named element to its child with the given attribute value, and then
    // to the wanted attribute. The number form keeps just the first value, so "-12_5" becomes -12;
    // a missing child gives 0, while the text form gives null for a missing attribute.
    EXPECT_STREQ(tinyxmlHellp::gainValue(&doc, "chapter", "id", "11", "reward"), "-12_5");
    EXPECT_EQ(tinyxmlHellp::gainIntValue(&doc, "chapter", "id", "11", "reward"), -12);
    EXPECT_EQ(tinyxmlHellp::gainIntValue(&doc, "chapter", "id", "99", "reward"), 0);
    EXPECT_EQ(tinyxmlHellp::gainValue(&doc, "chapter", "id", "10", "absent"), nullptr);
    TiXmlElement* ten = tinyxmlHellp::gainElementByDoc(&doc, "item");
    EXPECT_DOUBLE_EQ(tinyxmlHellp::gainDoubleByKEY(ten, "rate"), 1.5);
    EXPECT_DOUBLE_EQ(tinyxmlHellp::gainDoubleByKEY(ten, "absent"), 0.0);
    EXPECT_EQ(tinyxmlHellp::gainIntByKEY(ten, "reward"), 30);
    EXPECT_EQ(tinyxmlHellp::gainIntByKEY(ten, "absent"), 0);
    // Item 20 is reached in two steps, the chapter with id 2 and then its child.
    TiXmlElement* twenty =
        tinyxmlHellp::gainElementByType(tinyxmlHellp::gainElementByType(root, "id", "2"), "id", "20");
    EXPECT_DOUBLE_EQ(tinyxmlHellp::gainDoubleByKEY(twenty, "rate"), 0.0);
}

// Parsing empty text leaves a document without a root element, so the finders have to return null
// before they look at any name.
TEST_F(XmlDocument, DocumentWithoutRootFindsNothing) {
    TiXmlDocument empty;
    empty.Parse("", nullptr, TIXML_ENCODING_UTF8);
    EXPECT_EQ(tinyxmlHellp::gainElementByDoc(&empty, "guide"), nullptr);
    EXPECT_EQ(tinyxmlHellp::gainValue(&empty, "guide", "a", "b", "c"), nullptr);
}

TEST_F(XmlDocument, FlatReaderCollectsElementTexts) {
    // The capture has to exist before the file is read, since the lines checked below are logged
    // during the reading.
    engine::LogCapture logs;
    HXmlParse* p = HXmlParse::parserWithFile("framework/xml/guide.xml");
    ASSERT_NE(p, nullptr);
    auto* d = p->getDictionary();
    // The dictionary is flat and keyed by element name, so chapters are not kept apart.
    EXPECT_EQ(d->get<engine::String>("item")->str(), "fourth");  // the later element replaces
    EXPECT_EQ(d->get<engine::String>("title")->str(), "Chapter two");
    EXPECT_EQ(d->get<engine::String>("note")->str(), "tail");
    EXPECT_EQ(d->objectForKey("guide"), nullptr);
    EXPECT_TRUE(logs.contains("------跳过root name"));
    EXPECT_TRUE(logs.contains("-----key:note, value:tail"));
    EXPECT_TRUE(logs.contains("读取xml结束"));
}

// The refusal shows in two ways, a null parser and a logged request for utf-8.
TEST_F(XmlDocument, FlatReaderRefusesAnotherEncoding) {
    engine::LogCapture logs;
    EXPECT_EQ(HXmlParse::parserWithFile("framework/xml/latin1.xml"), nullptr);
    EXPECT_TRUE(logs.contains("-----请使用utf-8格式!"));
}

}  // namespace
