// Every reader of XML files, given a file that ends inside a UTF-8 sequence: a failure
// reported its usual way (the text never reaches TinyXML, which would read past its end).
#include <gtest/gtest.h>
#include <tinyxml.h>

#include <functional>
#include <memory>
#include <string>

#include "Classes/data/KTReadFile.h"
#include "engine/Armature.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/ParticleSystem.h"
#include "engine/PropertyList.h"
#include "engine/SpriteFrameCache.h"
#include "framework/TMXml.h"
#include "tests/support/EngineTest.h"

namespace kt::test {
namespace {

// One reader and the cut-off file it is given. The read function hides how each reader reports
// failure, whether by a false result, a null pointer or an error flag, behind a single bool.
struct CutCase {
    const char* label;
    const char* file;                                   // under the writable directory, which is searched first
    std::string text;                                   // ends inside a sequence
    std::function<bool(const std::string& file)> read;  // true when the reader took the file
    const char* logged;                                 // part of the line the failure writes
};
void PrintTo(const CutCase& c, std::ostream* os) { *os << c.label; }

// E4 opens a three-byte sequence and B8 is its second byte, so the text stops one byte short of a
// full character.
const std::string kPlist = "<plist version=\"1.0\"><dict><key>frames</key><dict><key>\xE4\xB8";

class CutXmlTest : public EngineTest, public ::testing::WithParamInterface<CutCase> {};

TEST_P(CutXmlTest, IsAFailureOfTheReader) {
    const CutCase& c = GetParam();
    writable->write(c.file, c.text);
    engine::FileUtils::shared()->setSearchPaths({writable->path()});
    // Created before the read, since it has to be listening when the failure line is written.
    engine::LogCapture log;
    EXPECT_FALSE(c.read(c.file));
    // Tests the first character of the expected text, so the log is searched only for cases that
    // name a line.
    if (*c.logged) {
        EXPECT_TRUE(log.containsSubstring(c.logged));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Readers, CutXmlTest,
    ::testing::Values(
        CutCase{"SpriteSheet", "sheet.plist", kPlist,
                [](const std::string& f) { return engine::SpriteFrameCache::shared()->addSpriteFramesWithFile(f); },
                "sprite sheet sheet.plist: not UTF-8 at byte "},
        CutCase{"Particles", "cut.plist", kPlist,
                [](const std::string& f) { return engine::ParticleSystem::create(f)->isLoaded(); },
                "particle file cut.plist cannot be read: not UTF-8 at byte "},
        CutCase{"Skeleton", "skeleton.xml", "<skeleton><armature name=\"\xF0\x9F",
                [](const std::string& f) {
                    // This reader gets the file's bytes rather than its name, so the test loads
                    // them through FileUtils itself.
                    std::vector<engine::ArmatureData> out;
                    return engine::ArmatureDataManager::parseSkeleton(*engine::FileUtils::shared()->getFileData(f),
                                                                      out);
                },
                ""},
        CutCase{"FlatDictionary", "dict.xml", "<root><name>\xC3",
                [](const std::string& f) { return HXmlParse::parserWithFile(f.c_str()) != nullptr; }, ""},
        CutCase{"StaticXml", "localization_EN/static/gb.xml", "<root><msg text=\"\xE4",
                [](const std::string&) {
                    // The caller owns the returned document, hence the unique_ptr. The reader is
                    // given the path without its localization_EN folder, which is why the file
                    // argument goes unused. The file counts as read only if there is no error and
                    // a root element exists.
                    std::unique_ptr<TiXmlDocument> doc(KTReadFile::shared()->parseStaticXml("static/gb.xml"));
                    return !doc->Error() && doc->RootElement() != nullptr;
                },
                "static XML does not parse: localization_EN/static/gb.xml (not UTF-8 at byte "}),
    [](const ::testing::TestParamInfo<CutCase>& i) { return std::string(i.param.label); });

// The reported offset is where the broken character begins, not where the text ends. Two bytes of
// it are present, so the position is the size minus 2.
TEST(CutXml, APropertyListSaysWhereTheTextStopsBeingUtf8) {
    std::string error;
    EXPECT_FALSE(engine::PropertyList::parse(kPlist, &error).has_value());
    EXPECT_EQ(error, "not UTF-8 at byte " + std::to_string(kPlist.size() - 2));
}

}  // namespace
}  // namespace kt::test
