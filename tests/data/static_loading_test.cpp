// Reading static files (plain, compressed, XML), the folder rule, and the indexes the
// load step derives.
#include <tinyxml.h>

#include "Classes/data/KTJson.h"
#include "engine/UserDefault.h"
#include "tests/data/DataTestKit.h"

namespace kt::test {
namespace {

// Base for the tests that put a file of their own in front of the shipped ones. The usual order is
// putFile(), then reload() if the tables of st() have to see the file; tests that call KTReadFile
// directly need no reload.
class StaticLoadingTest : public StaticDataTest {
protected:
    // Files written at test time go to the writable directory, searched first.
    void putFile(const std::string& relative, const std::string& bytes) {
        writable->write(relative, bytes);
        // Set again on each call, after the file is written. The list names just the writable
        // directory, yet CachedCopy expects the shipped item table to be readable after this call.
        engine::FileUtils::shared()->setSearchPaths({writable->path()});
    }
    // Takes whatever can be walked as Json::Value records, so the star lists, the mark list and
    // the style list share it.
    template <class Records>
    std::vector<int> idsOf(const Records& records) {
        std::vector<int> ids;
        // An "id" may be stored as text, so "40101" becomes 40101 here. The order of the records
        // is kept, which makes the comparisons check the order of an index as well as its content.
        for (const Json::Value& r : records) ids.push_back(kt::json::textToInt(r["id"]));
        return ids;
    }
};

// ---- the file forms ---------------------------------------------------------------------

struct ExtCase {
    const char* name;
    const char* ext;
    // Whether checkFilenameExt is expected to return 0 for this pair.
    bool matches;
};
// GoogleTest finds this overload by the argument's type and prints it when a case fails; without
// it the report would show the raw bytes of the struct.
void PrintTo(const ExtCase& c, std::ostream* os) { *os << c.name << " ~ " << c.ext; }

class ExtensionRule : public ::testing::TestWithParam<ExtCase> {};

TEST_P(ExtensionRule, ComparesTheTextAfterTheLastDotExactly) {
    // checkFilenameExt reports a match as 0, in the manner of strcmp, so the result is compared
    // with 0 before it is held against the expected flag.
    EXPECT_EQ(checkFilenameExt(GetParam().name, GetParam().ext) == 0, GetParam().matches);
}

// Each refusal differs from a match in one respect. "item.dat.json" has the extension before the
// last dot, "item.DAT" differs in case, "item.data" merely begins with it, and "itemdat" has no
// dot at all.
INSTANTIATE_TEST_SUITE_P(
    Names, ExtensionRule,
    ::testing::Values(ExtCase{"static/item.dat", "dat", true}, ExtCase{"static/item.json.dat", "dat", true},
                      ExtCase{"static/item.dat.json", "dat", false}, ExtCase{"static/item.json", "dat", false},
                      ExtCase{"static/item.DAT", "dat", false}, ExtCase{"static/item.data", "dat", false},
                      ExtCase{"static/itemdat", "dat", false}, ExtCase{"static/item.", "", true},
                      ExtCase{"noextension", "", false}));

TEST_F(StaticLoadingTest, CompressedFileReadsLikeThePlainOne) {
    // The text ends in a // comment on purpose: both file forms have to go through a parse that
    // accepts comments.
    const std::string text = R"({"40101": {"name": "Wooden Sword", "star": 1}} // trailing comment)";
    putFile("localization_EN/static/packed.dat", makeDat(text));
    putFile("localization_EN/static/plain.json", text);

    Json::Value packed, plain;
    EXPECT_TRUE(KTReadFile::shared()->parseStaticJson(packed, "static/packed.dat"));
    EXPECT_TRUE(KTReadFile::shared()->parseStaticJson(plain, "static/plain.json"));
    EXPECT_EQ(packed, plain);
    // Equality alone would also hold if both reads gave the same wrong value, so one field is
    // checked against the text.
    EXPECT_EQ(packed["40101"]["name"].asString(), "Wooden Sword");
}

TEST_F(StaticLoadingTest, OnlyTheExactExtensionSelectsTheCompressedForm) {
    const std::string text = R"({"k": 1})";
    // Compressed bytes under names that are not ".dat" are taken as JSON text and fail.
    for (const char* name : {"static/a.DAT", "static/a.data", "static/a"}) {
        putFile(std::string("localization_EN/") + name, makeDat(text));
        // Starts as a number so that the null below shows the failed read cleared the value, not
        // that it left the value untouched.
        Json::Value v(7);
        EXPECT_FALSE(KTReadFile::shared()->parseStaticJson(v, name)) << name;
        EXPECT_TRUE(v.isNull()) << name;
    }
    // Plain JSON under those names is read as it is.
    putFile("localization_EN/static/b.DAT", text);
    Json::Value v;
    EXPECT_TRUE(KTReadFile::shared()->parseStaticJson(v, "static/b.DAT"));
    EXPECT_EQ(v["k"].asInt(), 1);
}

struct BrokenDat {
    const char* what;
    // The whole file, length field included. It can contain zero bytes, so literals that hold one
    // must be built with an explicit length.
    std::string bytes;
};
void PrintTo(const BrokenDat& c, std::ostream* os) { *os << c.what; }

// The fixture already derives from testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring a second Test base.
class BrokenCompressedFile : public StaticLoadingTest, public ::testing::WithParamInterface<BrokenDat> {};

TEST_P(BrokenCompressedFile, LeavesTheTableNull) {
    putFile("localization_EN/static/broken.dat", GetParam().bytes);
    Json::Value v(Json::objectValue);
    EXPECT_FALSE(KTReadFile::shared()->parseStaticJson(v, "static/broken.dat"));
    EXPECT_TRUE(v.isNull());
}

// 42 bytes long. The stated lengths in the cases below are to be read against this: 10 is too
// small for it, 4096 leaves room.
const std::string kText = R"({"name": "a long enough text to compress"})";

// The second case states 67108865 bytes, one more than 64 MiB. A stated length that is merely too
// large is accepted (see the 4096 case further down), so here it is the size of the number itself
// that must make the read fail.
INSTANTIATE_TEST_SUITE_P(Cases, BrokenCompressedFile,
                         ::testing::Values(BrokenDat{"stated length too small", makeDat(kText, 10)},
                                           BrokenDat{"stated length beyond the cap",
                                                     makeDat(kText, 64u * 1024u * 1024u + 1)},
                                           BrokenDat{"stream not reversed",
                                                     [] {
                                                         std::string d = makeDat(kText);
                                                         // The first four bytes are the length field and stay
                                                         // as they are. makeDat stores the stream back to
                                                         // front, so reversing the rest puts it in forward
                                                         // order, which the reader must not accept.
                                                         std::reverse(d.begin() + 4, d.end());
                                                         return d;
                                                     }()},
                                           BrokenDat{"stream cut short", makeDat(kText).substr(0, 20)},
                                           BrokenDat{"shorter than the length field", std::string("\x05\x00", 2)},
                                           BrokenDat{"empty", std::string()}),
                         [](const ::testing::TestParamInfo<BrokenDat>& info) {
                             // GoogleTest allows only letters, digits and underscores in a case
                             // name, so "stream cut short" becomes "stream_cut_short". Two
                             // descriptions must not become the same name.
                             std::string n = info.param.what;
                             // The cast matters where char is signed: std::isalnum has undefined
                             // behaviour for a negative value other than EOF.
                             for (char& c : n) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return n;
                         });

TEST_F(StaticLoadingTest, StatedLengthAboveTheInflatedSizeKeepsWhatInflated) {
    // 4096 is stated for a text of 42 bytes. The stated length acts as an upper bound, and the
    // parse must see the 42 bytes that came out, not the unused room behind them.
    putFile("localization_EN/static/roomy.dat", makeDat(kText, 4096));
    Json::Value v;
    EXPECT_TRUE(KTReadFile::shared()->parseStaticJson(v, "static/roomy.dat"));
    EXPECT_EQ(v["name"].asString(), "a long enough text to compress");
}

TEST_F(StaticLoadingTest, UnparsableJsonLeavesTheTableNull) {
    // Cut off inside the array, so the parser has already read valid members when it fails; none
    // of them may stay in the result.
    putFile("localization_EN/static/bad.json", R"({"a": [1, 2)");
    Json::Value v(3);
    EXPECT_FALSE(KTReadFile::shared()->parseStaticJson(v, "static/bad.json"));
    EXPECT_TRUE(v.isNull());
}

struct CachedCopyCase {
    const char* name;
    std::string bytes;  // the cache's copy of the item table
    bool used;          // read in place of the shipped table
};
void PrintTo(const CachedCopyCase& c, std::ostream* os) { *os << c.name; }

class CachedCopy : public StaticLoadingTest, public ::testing::WithParamInterface<CachedCopyCase> {};

TEST_P(CachedCopy, IsReadOnlyWhileWholeAndOfTheShippedShape) {
    const CachedCopyCase& c = GetParam();
    Json::Value shipped;
    // Has to be read before putFile(), which places the cached copy in front of the shipped table
    // under the same path.
    ASSERT_TRUE(KTReadFile::shared()->parseStaticJson(shipped, "static/item.json"));
    putFile("localization_EN/static/item.json", c.bytes);
    Json::Value v;
    EXPECT_TRUE(KTReadFile::shared()->parseStaticJson(v, "static/item.json"));
    if (c.used) {
        EXPECT_NE(v, shipped);
        // In the shipped table 40101 has one star, as the item index test shows, so a 2 can come
        // only from the cached copy.
        EXPECT_EQ(kt::json::intAt(kt::json::member(v, "40101"), "star"), 2);
    } else {
        // A refused copy is not an error for the caller: the read still returns true and gives the
        // complete shipped table, with nothing merged in from the copy.
        EXPECT_EQ(v, shipped);
    }
}

// The shape check looks at the kind of a value, not at completeness. "star" as text or a record as
// a list is refused, while a new member, a new record and missing shipped records such as 40201
// pass. A "pid" given as a number also passes, although "star" given as text does not.
INSTANTIATE_TEST_SUITE_P(
    Tables, CachedCopy,
    ::testing::Values(CachedCopyCase{"CutInHalf", R"({"40101": {"name": "Wooden Sword", "star": 2)", false},
                      CachedCopyCase{"NoTextAtAll", std::string("\x01\x00\x02", 3), false},
                      CachedCopyCase{"ANumberAsText", R"({"40101": {"star": "2"}})", false},
                      CachedCopyCase{"ARecordAsAList", R"({"40101": [2]})", false},
                      CachedCopyCase{"AnUpdateOfTheSameShape", R"({"40101": {"star": 2, "new": [1]}, "49999": {}})",
                                     true},
                      CachedCopyCase{"AnIdTextAsANumber", R"({"40101": {"star": 2, "pid": 0}})", true}),
    [](const ::testing::TestParamInfo<CachedCopyCase>& i) { return std::string(i.param.name); });

TEST_F(StaticLoadingTest, XmlDocumentsAreReadAndAMissingOneHasNoElements) {
    TiXmlElement* root = st()->getPushMessageDocument()->RootElement();
    // A fatal assertion, because the next line dereferences root.
    ASSERT_NE(root, nullptr);
    TiXmlElement* info = root->FirstChildElement("typeBaseInfos")->FirstChildElement("info");
    ASSERT_NE(info, nullptr);
    EXPECT_STREQ(info->Attribute("desc"), "@1 joined the game");
    ASSERT_NE(st()->getStrategyDocument()->RootElement(), nullptr);

    // The caller owns the document that parseStaticXml returns, hence the unique_ptr.
    std::unique_ptr<TiXmlDocument> missing(KTReadFile::shared()->parseStaticXml("static/none.xml"));
    ASSERT_NE(missing, nullptr);
    // A missing file gives a document without a root and not a null pointer, so it is the root
    // element that callers have to test.
    EXPECT_EQ(missing->RootElement(), nullptr);
    // The value of a TinyXML document is its file name, which here shows that the language folder
    // was put in front of the relative path.
    EXPECT_EQ(missing->Value(), std::string("localization_EN/static/none.xml"));
}

// ---- the folder rule --------------------------------------------------------------------

struct FolderCase {
    const char* what;
    const char* config;  // the online configuration as JSON text; null = not fetched
    // Looked up as a text key under "languages": 2 finds the entry "2".
    int language;
    const char* folder;
};
void PrintTo(const FolderCase& c, std::ostream* os) { *os << c.what; }

class FolderRule : public ::testing::TestWithParam<FolderCase> {};

TEST_P(FolderRule, NamesAPlainFolderOrFallsBack) {
    const FolderCase& c = GetParam();
    // A configuration that was not fetched is passed on as a JSON null, the state the reader is in
    // before the download.
    Json::Value config = c.config ? parseJson(c.config) : Json::Value();
    // folderFor is static and gets both inputs as arguments, so these cases need neither files nor
    // the shared reader.
    EXPECT_EQ(KTReadFile::folderFor(config, c.language), c.folder);
}

// The name must be a single plain folder name, since it becomes the front part of a path.
// Separators and ".." are refused, "a..b" included, and so is a value of the wrong JSON type. Each
// refusal ends in localization_EN and not in an error. With language 1 and both entries listed,
// the result is localization_DE; with language 3 and only "2" listed, it is the default.
INSTANTIATE_TEST_SUITE_P(
    Configs, FolderRule,
    ::testing::Values(
        FolderCase{"no configuration yet", nullptr, 2, "localization_EN"},
        FolderCase{"folder of the language", R"({"languages": {"2": {"filePrefix": "localization_FR"}}})", 2,
                   "localization_FR"},
        FolderCase{"other language number", R"({"languages": {"1": {"filePrefix": "localization_DE"},
                     "2": {"filePrefix": "localization_FR"}}})",
                   1, "localization_DE"},
        FolderCase{"language not listed", R"({"languages": {"2": {"filePrefix": "localization_FR"}}})", 3,
                   "localization_EN"},
        FolderCase{"parent folder", R"({"languages": {"1": {"filePrefix": ".."}}})", 1, "localization_EN"},
        FolderCase{"dots inside", R"({"languages": {"1": {"filePrefix": "a..b"}}})", 1, "localization_EN"},
        FolderCase{"a path", R"({"languages": {"1": {"filePrefix": "cache/localization_FR"}}})", 1, "localization_EN"},
        FolderCase{"absolute path", R"({"languages": {"1": {"filePrefix": "/etc"}}})", 1, "localization_EN"},
        FolderCase{"empty name", R"({"languages": {"1": {"filePrefix": ""}}})", 1, "localization_EN"},
        FolderCase{"not a text", R"({"languages": {"1": {"filePrefix": 7}}})", 1, "localization_EN"},
        FolderCase{"languages not an object", R"({"languages": [1, 2]})", 1, "localization_EN"},
        FolderCase{"configuration not an object", R"([1])", 1, "localization_EN"}),
    [](const ::testing::TestParamInfo<FolderCase>& info) {
        std::string n = info.param.what;
        for (char& c : n) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return n;
    });

TEST_F(StaticLoadingTest, WithoutConfigurationEveryTableComesFromTheDefaultFolder) {
    EXPECT_EQ(KTReadFile::shared()->pathFor("static/item.json"), "localization_EN/static/item.json");
    // Tip 50103 differs between the folders, "Connection lost" here and "Connexion perdue" in the
    // French one, so the tests below use it to tell which folder was loaded.
    EXPECT_EQ(st()->getTipByID(50103), "Connection lost");
    EXPECT_FALSE(st()->table(KTTable::Item).isNull());
}

TEST_F(StaticLoadingTest, ConfiguredFolderOfTheSavedLanguageIsUsedEvenWhenItLacksTables) {
    // No language number is set on the reader in this test, so the saved one decides.
    engine::UserDefault::shared()->setIntegerForKey("curLocalization", 2);
    KTReadFile::shared()->setOnlineConfig(
        parseJson(R"({"languages": {"2": {"filePrefix": "localization_FR", "label": "Français"}}})"));
    // Tables come from the folder in force while they load, so the language and the configuration
    // have to be set before this call.
    reload();
    EXPECT_EQ(st()->getTipByID(50103), "Connexion perdue");
    EXPECT_EQ(kt::json::stringAt(kt::json::member(st()->table("warBetweenNations"), 1), "nationName"), "Nord");
    // The folder has no item or hero table: they stay null and read as absent.
    EXPECT_TRUE(st()->table(KTTable::Item).isNull());
    // There is no fallback table by table: each kind of lookup gives its own form of absent, which
    // is a null record, a 0 or an empty list.
    EXPECT_TRUE(st()->getItemJson(40101).isNull());
    EXPECT_EQ(st()->getCardJsonByInt(2, 10101, "atk"), 0);
    EXPECT_TRUE(st()->getStarKeyedJson(2).empty());
}

TEST_F(StaticLoadingTest, LanguageNumberGivenByTheRootLayerWinsOverTheSavedOne) {
    engine::UserDefault::shared()->setIntegerForKey("curLocalization", 1);
    KTReadFile::shared()->setOnlineConfig(parseJson(
        R"({"languages": {"1": {"filePrefix": "localization_EN"}, "2": {"filePrefix": "localization_FR"}}})"));
    // The saved number 1 would give localization_EN. The number set here gives localization_FR,
    // which proves the precedence because both folders are configured.
    KTReadFile::shared()->setLanguageNumber(2);
    EXPECT_EQ(KTReadFile::shared()->currentFolder(), "localization_FR");
}

TEST_F(StaticLoadingTest, RefusedFolderFallsBackToTheDefaultTables) {
    KTReadFile::shared()->setLanguageNumber(1);
    // The name holds both a separator and "..", so the configured entry is ignored although it
    // exists for language 1.
    KTReadFile::shared()->setOnlineConfig(parseJson(R"({"languages": {"1": {"filePrefix": "../static"}}})"));
    reload();
    EXPECT_EQ(st()->getTipByID(50103), "Connection lost");
}

TEST_F(StaticLoadingTest, AbsentFileIsANullTableWhoseLookupsReadAsAbsent) {
    EXPECT_TRUE(st()->table(KTTable::Worldboss).isNull());
    EXPECT_TRUE(st()->table("holiday").isNull());
    // An unknown table name is treated like a known table whose file is absent, so a caller cannot
    // tell the two apart by the result.
    EXPECT_TRUE(st()->table("no_such_table").isNull());
    EXPECT_TRUE(st()->getSkillMeta(99999).isNull());
    EXPECT_EQ(st()->getMessageTemplateByID(5), "");
    EXPECT_TRUE(st()->getCardJsonByJson(9, 1, "level").isNull());
}

// ---- derived indexes ------------------------------------------------------------------

TEST_F(StaticLoadingTest, ItemIndexesHoldCollectibleBaseItemsByStarAndKind) {
    // The lists are ordered by star first and by key within a star: 40101 has one star, 40201 has
    // two.
    EXPECT_EQ(st()->getCollectWeaponIds(), (std::vector<int>{40101, 40201}));
    EXPECT_EQ(st()->getCollectArmourIds(), (std::vector<int>{45101}));
    EXPECT_EQ(st()->getCollectCowryIds(), (std::vector<int>{42101, 43250}));
    // The argument is the kind (0 weapons, 1 armour, 33 cowries, 2 heroes) and the star is a text
    // key below it.
    EXPECT_EQ(idsOf(st()->getStarKeyedJson(0)["1"]), (std::vector<int>{40101}));
    EXPECT_EQ(idsOf(st()->getStarKeyedJson(0)["2"]), (std::vector<int>{40201}));
    EXPECT_EQ(idsOf(st()->getStarKeyedJson(33)["3"]), (std::vector<int>{42101}));
    // A kind without an index gives an empty result that can still be read.
    EXPECT_TRUE(st()->getStarKeyedJson(4).empty());

    const Json::Value& items = st()->table(KTTable::Item);
    // A collectible record with a non-zero "pid" is in no index but gets its "id".
    EXPECT_EQ(items["40102"]["id"].asString(), "40102");
    EXPECT_EQ(items["40150"]["id"].asString(), "40150");
    // A star outside 1-5 gets no "id" and is in no index.
    EXPECT_FALSE(items["40999"].isMember("id"));
}

TEST_F(StaticLoadingTest, HeroIndexesSplitByMarkAndStyle) {
    // The mark, style and plain lists below split these six without overlap: 10102 by mark, 10103
    // and 10104 by style, and 10101, 10105 and 10201 as plain.
    EXPECT_EQ(st()->getCollectHeroIds(), (std::vector<int>{10101, 10102, 10103, 10104, 10105, 10201}));
    // This list cuts across that split: 10201 is here and among the plain heroes too.
    EXPECT_EQ(st()->getGodHeroIds(), (std::vector<int>{10201}));
    // A positive mark wins over the style.
    EXPECT_EQ(idsOf(st()->getMarkHeroes()), (std::vector<int>{10102}));
    EXPECT_EQ(idsOf(st()->getStyleHeroes()), (std::vector<int>{10103, 10104}));
    EXPECT_EQ(idsOf(st()->getPlainHeroesByStar()["1"]), (std::vector<int>{10101, 10105}));
    EXPECT_EQ(idsOf(st()->getPlainHeroesByStar()["2"]), (std::vector<int>{10201}));
    // 10106 is in none of the lists above, yet it has its "id": writing the id does not depend on
    // being indexed.
    EXPECT_EQ(st()->table(KTTable::Hero)["10106"]["id"].asString(), "10106");
    EXPECT_FALSE(st()->table(KTTable::Hero)["10107"].isMember("id"));
}

TEST_F(StaticLoadingTest, TaskIndexesCountInChapterRunsAndOverall) {
    const Json::Value& tasks = st()->table(KTTable::Task);
    std::vector<int> inChapter, inAll;
    for (const char* id : {"10001", "10002", "10003", "10004", "10005"}) {
        inChapter.push_back(tasks[id]["index_in_chapter"].asInt());
        inAll.push_back(tasks[id]["index_in_all"].asInt());
    }
    // 10001 and 10002 form one run and count 0, 1. Each of the other three starts a run of its own
    // and so begins again at 0, while the overall index goes on to 4.
    EXPECT_EQ(inChapter, (std::vector<int>{0, 1, 0, 0, 0}));
    EXPECT_EQ(inAll, (std::vector<int>{0, 1, 2, 3, 4}));
    // The overall count is kept per table: the first high task gets 0, not 5.
    EXPECT_EQ(st()->table(KTTable::Hightask)["20001"]["index_in_all"].asInt(), 0);
}

TEST_F(StaticLoadingTest, GrowthTasksAreCutIntoRunsOfEqualType) {
    const auto& runs = st()->getGrowUpTaskGroups();
    // Fatal, because the lines below index the vector and reading past its end would be undefined.
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[0].size(), 2u);
    EXPECT_EQ(runs[1].size(), 2u);
    EXPECT_EQ(runs[2][0]["id"].asInt(), 103);
}

TEST_F(StaticLoadingTest, GrowthTasksWithoutRecordsGiveOneEmptyRun) {
    putFile("localization_EN/static/g_task_1.json", "[]");
    reload();
    // With no records there is still one run, so a reader may take the first group without testing
    // the size.
    ASSERT_EQ(st()->getGrowUpTaskGroups().size(), 1u);
    EXPECT_TRUE(st()->getGrowUpTaskGroups()[0].empty());
}

TEST_F(StaticLoadingTest, GodRaidEntriesAndBuildingListsAreBuiltWhileLoading) {
    ASSERT_EQ(st()->getGodRaidEntries().size(), 2u);
    EXPECT_EQ(st()->getGodRaidEntries()[1]["levelId"].asInt(), 2);
    const auto& biz = st()->getBizBuildingList();
    ASSERT_EQ(biz.size(), 3u);
    EXPECT_EQ(biz[0]["index"].asInt(), 92100);
    EXPECT_EQ(biz[2]["index"].asInt(), 92303);
    const auto& battle = st()->getBattleBuildingList();
    ASSERT_EQ(battle.size(), 2u);
    EXPECT_EQ(battle[1]["index"].asInt(), 92210);
    EXPECT_EQ(st()->getTutorialJson()["steps"].size(), 3u);
}

TEST_F(StaticLoadingTest, SharedAccessorLoadsOnceAndKeepsTheInstance) {
    // Drops the fixture's instance, so the next shared() has to load one itself.
    KTStatic::replaceShared(nullptr);
    KTStatic* first = KTStatic::shared();
    EXPECT_EQ(KTStatic::shared(), first);
    EXPECT_EQ(first->getTipByID(50103), "Connection lost");
}

// What the tests compare of two loads: every table and each index.
Json::Value everythingOf(KTStatic* s) {
    // Holds copies, so the result stays usable after replaceShared() has dropped the instance it
    // came from. A list without elements leaves its key out, which is the same for both sides of a
    // comparison.
    Json::Value all(Json::objectValue);
    // Count stands behind the last table in the enum, so the loop covers each table, those that
    // are null included.
    for (int i = 0; i < static_cast<int>(KTTable::Count); ++i) all["tables"].append(s->table(static_cast<KTTable>(i)));
    // toJson() copies the records; the index itself refers to records inside the tables and would
    // not outlive them.
    for (int kind : {0, 1, 2, 33}) all["byStar"].append(s->getStarKeyedJson(kind).toJson());
    for (const auto* ids : {&s->getCollectHeroIds(), &s->getCollectWeaponIds(), &s->getCollectArmourIds(),
                            &s->getCollectCowryIds(), &s->getGodHeroIds()}) {
        Json::Value list(Json::arrayValue);
        for (int id : *ids) list.append(id);
        all["ids"].append(list);
    }
    all["mark"] = s->getMarkHeroes().toJson();
    all["style"] = s->getStyleHeroes().toJson();
    all["plain"] = s->getPlainHeroesByStar().toJson();
    for (const Json::Value& g : s->getGrowUpTaskGroups()) all["growUp"].append(g);
    for (const Json::Value& g : s->getGodRaidEntries()) all["godRaid"].append(g);
    for (const Json::Value& b : s->getBizBuildingList()) all["biz"].append(b);
    for (const Json::Value& b : s->getBattleBuildingList()) all["battle"].append(b);
    // The XML documents are compared by presence, not by content.
    all["xml"] = s->getPushMessageDocument() != nullptr && s->getStrategyDocument() != nullptr;
    return all;
}

TEST_F(StaticLoadingTest, LoadedAheadInStepsTheTablesAreTheOnesLoadedAtOnce) {
    const Json::Value atOnce = everythingOf(st());
    KTStatic::replaceShared(nullptr);
    ASSERT_TRUE(KTStatic::needsLoading());
    // One step a call, each call keeping the instance to itself.
    int calls = 1;
    double share = 0;
    // loadAhead returns true while work is left. The call that finishes returns false and never
    // enters the body, which is why the counters in these tests start at 1.
    while (KTStatic::loadAhead(1)) {
        ++calls;
        EXPECT_TRUE(KTStatic::needsLoading());
        // Looks at the raw pointer, because shared() would finish the load on the spot and end the
        // test's purpose.
        EXPECT_EQ(KTStatic::_shared, nullptr) << "readers of the shared instance saw it half loaded";
        EXPECT_GT(KTStatic::loadedShare(), share);
        share = KTStatic::loadedShare();
        // Stops a load that never reports its end.
        ASSERT_LT(calls, 1000);
    }
    // There are more steps than tables, so a call count near the number of tables would mean that
    // later work was left out or joined to a table's step.
    EXPECT_GT(calls, static_cast<int>(KTTable::Count));
    EXPECT_FALSE(KTStatic::needsLoading());
    EXPECT_EQ(KTStatic::loadedShare(), 1.0);
    EXPECT_FALSE(KTStatic::loadAhead(1));
    EXPECT_EQ(everythingOf(st()), atOnce);
    // Three steps a call: a third of the calls.
    KTStatic::replaceShared(nullptr);
    int byThree = 1;
    while (KTStatic::loadAhead(3)) ++byThree;
    // Rounded up, as the last call may have fewer than three steps left: 10 single steps would
    // take (10 + 2) / 3 = 4 calls, as 3 + 3 + 3 + 1.
    EXPECT_EQ(byThree, (calls + 2) / 3);
    EXPECT_EQ(everythingOf(st()), atOnce);
}

TEST_F(StaticLoadingTest, TablesLongerThanTheTextOfACallAreReadOverSeveralCalls) {
    const Json::Value atOnce = everythingOf(st());
    KTStatic::replaceShared(nullptr);
    int whole = 1;
    while (KTStatic::loadAhead(1)) ++whole;
    // 64 bytes of table text a call: longer tables take calls of their own.
    KTStatic::replaceShared(nullptr);
    int sliced = 1;
    double share = 0;
    // The second argument limits the table text read in a call, so one table can span several
    // calls. The share has to rise within a table too, not just when one is complete.
    while (KTStatic::loadAhead(1, 64)) {
        ++sliced;
        EXPECT_EQ(KTStatic::_shared, nullptr) << "readers of the shared instance saw a table half read";
        EXPECT_GT(KTStatic::loadedShare(), share);
        share = KTStatic::loadedShare();
        ASSERT_LT(sliced, 100000);
    }
    // Would be equal if no table were longer than 64 bytes, and the slicing would then go
    // untested.
    EXPECT_GT(sliced, whole);
    EXPECT_EQ(everythingOf(st()), atOnce);
    // Many steps a call: the text ends the call, not the steps; short tables share a call.
    KTStatic::replaceShared(nullptr);
    int byText = 1;
    while (KTStatic::loadAhead(1000, 64)) ++byText;
    // With one step a call, a short table uses up a call however little text it has; here several
    // fit into the 64 bytes, so fewer calls are needed.
    EXPECT_LT(byText, sliced);
    EXPECT_GT(byText, 1);
    EXPECT_EQ(everythingOf(st()), atOnce);
    // A reader in the middle of a table gets the rest at once.
    KTStatic::replaceShared(nullptr);
    // The load takes sliced - 1 calls that return true and one that returns false, so half of them
    // must all return true.
    for (int i = 0; i < sliced / 2; ++i) ASSERT_TRUE(KTStatic::loadAhead(1, 64));
    EXPECT_EQ(everythingOf(KTStatic::shared()), atOnce);
}

TEST_F(StaticLoadingTest, AReaderBeforeTheLoadAheadEndsGetsEverythingAtOnce) {
    const Json::Value atOnce = everythingOf(st());
    KTStatic::replaceShared(nullptr);
    // Five steps leave the load unfinished, which the assertion confirms at each call.
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(KTStatic::loadAhead(1));
    KTStatic* s = KTStatic::shared();
    EXPECT_FALSE(KTStatic::needsLoading());
    // shared() has completed the load, so there is nothing left to do ahead and the instance below
    // must stay the same.
    EXPECT_FALSE(KTStatic::loadAhead(1));
    EXPECT_EQ(KTStatic::shared(), s);
    EXPECT_EQ(everythingOf(s), atOnce);
}

TEST_F(StaticLoadingTest, AnInstanceReplacedDuringTheLoadAheadWins) {
    KTStatic::replaceShared(nullptr);
    ASSERT_TRUE(KTStatic::loadAhead(1));
    // A test's (or a reload's) instance replaces the one being loaded, which is dropped.
    KTStatic* mine = reload();
    // An instance is in place, so the load has no more purpose and the call must neither continue
    // it nor replace that instance.
    EXPECT_FALSE(KTStatic::loadAhead(1));
    EXPECT_EQ(KTStatic::shared(), mine);
    KTStatic::replaceShared(nullptr);
    // The share is back at 0, which shows that the partly loaded instance was dropped and is not
    // taken up again later.
    EXPECT_EQ(KTStatic::loadedShare(), 0.0);
}

}  // namespace
}  // namespace kt::test

namespace kt::test {
namespace {

// The item and hero indexes as the rule states them: star by star, a walk of the whole table
// in key order each time, the records copied into JSON lists.
struct StatedIndexes {
    Json::Value byStar[4];  // weapons, armour, cowries, heroes
    Json::Value mark{Json::arrayValue};
    Json::Value style{Json::arrayValue};
    Json::Value plain{Json::objectValue};
    // Uses the same four slots as byStar.
    std::vector<int> ids[4];
    std::vector<int> god;

    StatedIndexes(const Json::Value& items, const Json::Value& heroes) {
        // A default Json::Value is null, which is not equal to an empty object; without this an
        // index with no records would fail the comparison.
        for (Json::Value& v : byStar) v = Json::Value(Json::objectValue);
        // The star is the outer loop, which gives the order the indexes must have: hero 10105 with
        // one star comes before 10201 with two. A record whose star is outside 1 to 5 is never
        // matched.
        for (int star = 1; star <= 5; ++star) {
            const std::string s = std::to_string(star);
            // Member names come in text order, which for ids of equal length is also their numeric
            // order.
            for (const std::string& k : items.getMemberNames()) {
                const Json::Value& r = items[k];
                if (kt::json::intAt(r, "star") != star || kt::json::intAt(r, "isColl") != 1 ||
                    kt::json::textToInt(r["pid"]) != 0)
                    continue;
                const int type = kt::json::intAt(r, "type");
                // Turns the item type into a slot: 0, 1 and 33 become 0, 1 and 2. Other types are
                // left out, type 2 among them, since kind 2 is filled from the hero table.
                const int which = type == 0 ? 0 : type == 1 ? 1 : type == 33 ? 2 : -1;
                if (which < 0) continue;
                // The star key comes into being with its first record, so a star without records
                // has no key at all instead of an empty list.
                byStar[which][s].append(r);
                // The key of an indexed record has to start with a number, or std::stoi throws.
                ids[which].push_back(std::stoi(k));
            }
            for (const std::string& k : heroes.getMemberNames()) {
                const Json::Value& r = heroes[k];
                if (kt::json::intAt(r, "star") != star || kt::json::intAt(r, "isColl") != 1 ||
                    kt::json::textToInt(r["pid"]) != 0)
                    continue;
                byStar[3][s].append(r);
                ids[3].push_back(std::stoi(k));
                // Stands before the split by mark and style and does not affect it, so a hero can
                // be in this list and in one of the three.
                if (kt::json::intAt(r, "godCondition") != 0) god.push_back(std::stoi(k));
                const int style = kt::json::intAt(r, "style");
                // The order of the tests is the rule: mark 1 with style 10 goes to the mark list.
                // Without a mark, style 10 or -1 goes to the style list, and 9 or 0 to the plain
                // one.
                if (kt::json::intAt(r, "mark") > 0) mark.append(r);
                else if (style > 9 || style == -1) this->style.append(r);
                else plain[s].append(r);
            }
        }
    }
};

TEST_F(StaticLoadingTest, EveryIndexHoldsWhatTheStarByStarWalkFinds) {
    // Works from the loaded tables, after the load step has written its ids into them, so the
    // copied records match those in the indexes member for member.
    const StatedIndexes stated(st()->table(KTTable::Item), st()->table(KTTable::Hero));
    EXPECT_EQ(st()->getStarKeyedJson(0).toJson(), stated.byStar[0]);
    EXPECT_EQ(st()->getStarKeyedJson(1).toJson(), stated.byStar[1]);
    EXPECT_EQ(st()->getStarKeyedJson(33).toJson(), stated.byStar[2]);
    EXPECT_EQ(st()->getStarKeyedJson(2).toJson(), stated.byStar[3]);
    EXPECT_EQ(st()->getMarkHeroes().toJson(), stated.mark);
    EXPECT_EQ(st()->getStyleHeroes().toJson(), stated.style);
    EXPECT_EQ(st()->getPlainHeroesByStar().toJson(), stated.plain);
    EXPECT_EQ(st()->getCollectWeaponIds(), stated.ids[0]);
    EXPECT_EQ(st()->getCollectArmourIds(), stated.ids[1]);
    EXPECT_EQ(st()->getCollectCowryIds(), stated.ids[2]);
    EXPECT_EQ(st()->getCollectHeroIds(), stated.ids[3]);
    EXPECT_EQ(st()->getGodHeroIds(), stated.god);
    // The lists hold the table's own records, not copies of them.
    ASSERT_FALSE(st()->getStarKeyedJson(2)["1"].empty());
    const Json::Value& first = st()->getStarKeyedJson(2)["1"][0];
    // Compares addresses, not values. The derived "id" leads back to the record's own key, and as
    // the lists refer into the table, they are valid only as long as the table is.
    EXPECT_EQ(&first, &kt::json::member(st()->table(KTTable::Hero), first["id"].asString()));
}

}  // namespace
}  // namespace kt::test
