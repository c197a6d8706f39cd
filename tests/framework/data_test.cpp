/*
 * Checks the JSON tree, the path and file helpers and the Java bridge by calling them and
 * comparing what comes back. Table cases carry a name, an input and the expected results, and one
 * test body runs each table; the other tests build or load a small tree or file and read it again.
 * Loaded trees sit in a small owner that releases them at scope end, while temporary objects are
 * left to the autorelease pool, which some tests drain by hand. The directory and bridge tests
 * share one Java side object, so they clear its recorded calls before counting.
 */
#include <cjson/cJSON.h>
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/FileUtils.h"
#include "engine/Object.h"
#include "framework/TMData.h"
#include "framework/platform/TMJavaBridge.h"
#include "host/JavaSide.h"
#include "tests/support/EngineTest.h"

namespace {

// Trees returned by the loaders are owned by the caller.
struct Owned {
    // Takes over the loader's reference without retaining, so the one release in the destructor
    // balances the load.
    explicit Owned(TMData* d) : p(d) {}
    // The null check matters when a load fails: the ASSERT returns from the test body and this
    // still runs, with nothing to release.
    ~Owned() {
        if (p) p->release();
    }
    TMData* operator->() const { return p; }
    TMData* p;
};

// ---- reading JSON texts ----------------------------------------------------------------

struct ReadCase {
    // Becomes the last part of the test name, so GoogleTest needs it unique within the table and
    // made of letters, digits or underscores.
    const char* name;
    const char* json;
    int type;
    // Bytes for a string, elements for an array, distinct members for an object, and 0 for
    // numbers, booleans and null.
    size_t size;
    int intValue;
    // Stays 0 for a boolean, although intValue gives 1 for true.
    double numberValue;
};
// GoogleTest finds this by argument type and prints the case name on a failure instead of the raw
// bytes of the struct.
void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }

class DataTreeRead : public ::testing::TestWithParam<ReadCase> {
protected:
    // Empties the pool after each case, so temporary objects do not pile up over the table.
    void TearDown() override { engine::AutoreleasePool::drain(); }
};

TEST_P(DataTreeRead, TypeSizeAndNumbers) {
    const ReadCase& c = GetParam();
    Owned d(tm_json_load(c.json));
    ASSERT_NE(d.p, nullptr);
    EXPECT_EQ(d->type(), c.type);
    EXPECT_EQ(d->size(), c.size);
    EXPECT_EQ(d->intValue(), c.intValue);
    EXPECT_DOUBLE_EQ(d->numberValue(), c.numberValue);
}

// Number to int drops the fraction toward zero (-2.9 gives -2) and clamps at the int range (1e300
// gives INT_MAX). The string case holds one three-byte UTF-8 character plus the letter a, so its
// size is 4. Its literal is split in two because a hex escape takes in every hex digit that
// follows, and the a would join the last byte.
INSTANTIATE_TEST_SUITE_P(Texts, DataTreeRead,
                         ::testing::Values(ReadCase{"PositiveTruncates", "2.9", TM_DATA_NUMBER, 0, 2, 2.9},
                                           ReadCase{"NegativeTruncatesTowardZero", "-2.9", TM_DATA_NUMBER, 0, -2, -2.9},
                                           ReadCase{"HugeNumberSaturates", "1e300", TM_DATA_NUMBER, 0, INT_MAX, 1e300},
                                           ReadCase{"True", "true", TM_DATA_BOOL, 0, 1, 0},
                                           ReadCase{"False", "false", TM_DATA_BOOL, 0, 0, 0},
                                           ReadCase{"EmptyArray", "[]", TM_DATA_ARRAY, 0, 0, 0},
                                           ReadCase{"EmptyString", "\"\"", TM_DATA_STRING, 0, 0, 0},
                                           ReadCase{"StringSizeInBytes",
                                                    "\"\xE4\xBD\xA0"
                                                    "a\"",
                                                    TM_DATA_STRING, 4, 0, 0},
                                           ReadCase{"Null", "null", TM_DATA_NULL, 0, 0, 0},
                                           ReadCase{"DuplicateMemberCountsOnce", "{\"a\":1,\"a\":2}", TM_DATA_OBJECT, 1,
                                                    0, 0}),
                         [](const ::testing::TestParamInfo<ReadCase>& info) { return std::string(info.param.name); });

// A JSON null becomes a real TMNull node, so get can tell a member that is null from a member that
// is absent. The number under d must not pass for an array.
TEST(DataTree, ClassesFollowTheType) {
    Owned d(tm_json_load("{\"a\":[],\"b\":{},\"c\":null,\"d\":1}"));
    EXPECT_NE(dynamic_cast<TMArray*>(d->get("a")), nullptr);
    EXPECT_NE(dynamic_cast<TMDict*>(d->get("b")), nullptr);
    EXPECT_NE(dynamic_cast<TMNull*>(d->get("c")), nullptr);
    EXPECT_NE(dynamic_cast<TMDict*>(d.p), nullptr);
    EXPECT_EQ(dynamic_cast<TMArray*>(d->get("d")), nullptr);
}

// The second a replaces the value but keeps the place of the first, so the keys read a, b and not
// b, a.
TEST(DataTree, LaterDuplicateMemberWins) {
    Owned d(tm_json_load("{\"a\":1,\"b\":0,\"a\":2}"));
    EXPECT_DOUBLE_EQ(d->get("a")->numberValue(), 2.0);
    EXPECT_EQ(d->keys(), (std::vector<std::string>{"a", "b"}));
}

// Cut-off, empty and null texts give a null pointer and no partial tree. The text null is
// different: it loads as a node of its own.
TEST(DataTree, UnparsableTextGivesNull) {
    EXPECT_EQ(tm_json_load("{\"a\":"), nullptr);
    EXPECT_EQ(tm_json_load(""), nullptr);
    EXPECT_EQ(tm_json_load(static_cast<const char*>(nullptr)), nullptr);
}

// Compares the reloaded tree rather than the text, so spacing is free to change. The members stand
// in the order x, b, a, which a dump that sorted its keys would not keep.
TEST(DataTree, DumpRoundTripKeepsArrayAndMemberOrder) {
    Owned d(tm_json_load("{\"x\":[true,null,\"s\"],\"b\":2.5,\"a\":-3}"));
    std::string text = tm_json_dump(d.p);
    Owned again(tm_json_load(text.c_str()));
    ASSERT_NE(again.p, nullptr);
    TMData* x = again->get("x");
    ASSERT_NE(x, nullptr);
    ASSERT_EQ(x->size(), 3u);
    EXPECT_EQ(x->at(0)->type(), TM_DATA_BOOL);
    EXPECT_EQ(x->at(0)->intValue(), 1);
    EXPECT_EQ(x->at(1)->type(), TM_DATA_NULL);
    EXPECT_STREQ(x->at(2)->stringValue(), "s");
    EXPECT_EQ(again->keys(), (std::vector<std::string>{"x", "b", "a"}));
    EXPECT_NE(text.find('\n'), std::string::npos);  // the formatted form
    engine::AutoreleasePool::drain();
}

// get only looks up, while member adds a null node for a missing name. Here the size goes from 1
// to 2 on the first member call, and the second call finds that same node instead of adding
// another.
TEST(DataTree, MissingMemberReadInsertsNullButGetDoesNot) {
    Owned d(tm_json_load("{\"surnames\":[\"a\"]}"));
    EXPECT_EQ(d->get("male"), nullptr);
    EXPECT_EQ(d->size(), 1u);
    TMData* male = d->member("male");
    ASSERT_NE(male, nullptr);
    EXPECT_TRUE(male->isNull());
    EXPECT_EQ(d->size(), 2u);
    EXPECT_EQ(d->member("male"), male);
    // A node that is not an object answers a null node and stays unchanged.
    TMData* s = d->get("surnames")->at(0);
    EXPECT_TRUE(s->member("k")->isNull());
    EXPECT_EQ(s->type(), TM_DATA_STRING);
    // An index past the end gives a null pointer, not a null node as member does.
    EXPECT_EQ(d->get("surnames")->at(5), nullptr);
}

// The copy gets its own dictionary, but the entries point at the same child nodes. Changing a
// shared child would therefore show in both trees, while adding or removing members in one leaves
// the other alone.
TEST(DataTree, AssignmentCopiesValuesAndSharesChildren) {
    Owned src(tm_json_load("{\"k\":{\"n\":1},\"t\":\"txt\"}"));
    TMDict copy;
    copy = *src.p;
    EXPECT_EQ(copy.type(), TM_DATA_OBJECT);
    EXPECT_NE(copy.dictionary(), src->dictionary());
    EXPECT_EQ(copy.get("k"), src->get("k"));
    // Only the source's entry goes; the copy still reads the child, so it must hold a reference of
    // its own.
    src->remove("t");
    EXPECT_STREQ(copy.get("t")->stringValue(), "txt");

    // A plain TMData takes on the type of what is assigned to it, here a number.
    TMData number;
    number = *src->get("k")->get("n");
    EXPECT_EQ(number.type(), TM_DATA_NUMBER);
    EXPECT_EQ(number.intValue(), 1);
    // Assigning a child of a node over the node itself.
    TMData* k = src->get("k");
    // The assignment replaces the parent's members and so drops its hold on k. This reference
    // keeps k alive beyond that, and the release at the end gives it back.
    k->retain();
    *src.p = *k;
    EXPECT_EQ(src->keys(), std::vector<std::string>{"n"});
    k->release();
}

// The nodes are not released by hand; the pool is drained at the end. The quote inside the string
// has to be escaped by the dump and restored by the load.
TEST(DataTree, BuiltTreeDumpsAsJson) {
    auto* root = TMDict::create();
    root->set("version", TMData::createNumber(3));
    auto* list = TMArray::create();
    list->append(TMData::createString("a\"b"));
    list->append(TMData::createBool(false));
    list->append(TMNull::create());
    root->set("list", list);
    Owned back(tm_json_load(tm_json_dump(root)));
    EXPECT_EQ(back->get("version")->intValue(), 3);
    EXPECT_STREQ(back->get("list")->at(0)->stringValue(), "a\"b");
    EXPECT_EQ(back->get("list")->at(1)->type(), TM_DATA_BOOL);
    EXPECT_EQ(back->get("list")->at(2)->type(), TM_DATA_NULL);
    engine::AutoreleasePool::drain();
}

TEST(DataTree, CJsonConversionOwnership) {
    cJSON* doc = cJSON_Parse("[1,{\"z\":\"q\"}]");
    TMData* tree = TMData::fromJSON(doc);
    // Deleted before the tree is used, which shows that the tree keeps no pointer into the cJSON
    // document.
    cJSON_Delete(doc);
    EXPECT_EQ(tree->retainCount(), 1u);
    // The converted document belongs to the caller, as does the printed text, which goes back
    // through cJSON_free because cJSON allocated it.
    cJSON* out = tree->toJSON();
    char* s = cJSON_PrintUnformatted(out);
    EXPECT_STREQ(s, "[1,{\"z\":\"q\"}]");
    cJSON_free(s);
    cJSON_Delete(out);
    tree->release();
}

// ---- files and paths -------------------------------------------------------------------

struct PathCase {
    const char* name;
    // Both helpers are called through this one signature, which lets a single table hold join and
    // directory cases.
    std::string (*fn)(const std::string&, const std::string&);
    std::string a, b, expected;
};
void PrintTo(const PathCase& c, std::ostream* os) { *os << c.name; }
class DataPaths : public ::testing::TestWithParam<PathCase> {};
TEST_P(DataPaths, Result) { EXPECT_EQ(GetParam().fn(GetParam().a, GetParam().b), GetParam().expected); }

std::string join(const std::string& a, const std::string& b) { return TMPathJoin(a, b); }
// Ignores the second argument, which is there only to fit the table's function type.
std::string dir(const std::string& a, const std::string&) { return TMGetDirectoryFromPath(a); }

// The directory is what stands before the last slash: a/b/c.txt gives a/b, and /c.txt gives
// nothing. Without a slash the whole input comes back. Joining adds a slash only when the
// directory does not end in one, so an empty directory turns b into /b.
INSTANTIATE_TEST_SUITE_P(Table, DataPaths,
                         ::testing::Values(PathCase{"JoinWithSlash", join, "a/", "b", "a/b"},
                                           PathCase{"JoinAddsSlash", join, "a", "b", "a/b"},
                                           PathCase{"JoinEmptyDirectory", join, "", "b", "/b"},
                                           PathCase{"DirectoryOfNested", dir, "a/b/c.txt", "", "a/b"},
                                           PathCase{"DirectoryWithoutSlashIsWhole", dir, "c.txt", "", "c.txt"},
                                           PathCase{"DirectoryOfRootFile", dir, "/c.txt", "", ""}),
                         [](const ::testing::TestParamInfo<PathCase>& info) { return std::string(info.param.name); });

class DataFiles : public kt::test::EngineTest {};

// The text has to end where the file ends, since stray bytes after it could spoil the parse. A
// broken file and an absent one both give a null pointer, so a caller cannot tell them apart by
// the result.
TEST_F(DataFiles, LoadFromFileReadsExactlyTheBytesOfAFileWithoutTerminator) {
    Owned d(tm_json_load_from_file("framework/data/nozero.json"));
    ASSERT_NE(d.p, nullptr);
    EXPECT_STREQ(d->get("name")->stringValue(), "list");
    EXPECT_EQ(d->get("files")->size(), 3u);
    EXPECT_EQ(tm_json_load_from_file("framework/data/broken.json"), nullptr);
    EXPECT_EQ(tm_json_load_from_file("framework/data/absent.json"), nullptr);
}

TEST_F(DataFiles, LoadFromFileFindsTheCacheDirectoryFirst) {
    writable->write("framework/data/nozero.json", "{\"name\":\"cached\"}");
    // The same relative name also exists among the bundled data, where its name member is list.
    // Reading cached proves that the search path was tried first.
    engine::FileUtils::shared()->setSearchPaths({writable->path()});
    Owned d(tm_json_load_from_file("framework/data/nozero.json"));
    ASSERT_NE(d.p, nullptr);
    EXPECT_STREQ(d->get("name")->stringValue(), "cached");
}

TEST_F(DataFiles, WriteReplacesAtomicallyAndReadsBack) {
    std::string path = writable->file("cache.lst");
    const unsigned char first[] = "old contents that are longer";
    // The second write is shorter than this one, so any old bytes left behind would show in the
    // length. The minus 1 leaves out the literal's terminator.
    ASSERT_TRUE(TMFileWrite(path, first, sizeof first - 1));
    // The zero in the middle shows that the length, not a terminator, decides how much is written
    // and read.
    const unsigned char second[] = {'n', 0, 'w'};
    ASSERT_TRUE(TMFileWrite(path, second, 3));
    unsigned long len = 99;
    unsigned char* back = TMFileRead(path, &len);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(back), len), std::string("n\0w", 3));
    // The buffer comes from new[] and belongs to the caller.
    delete[] back;
    // Nothing but the file itself is left in the directory.
    int entries = 0;
    // A temporary file left by either write would be counted as a second entry.
    for (auto& e : std::filesystem::directory_iterator(writable->path())) {
        (void)e;
        ++entries;
    }
    EXPECT_EQ(entries, 1);
}

TEST_F(DataFiles, FailuresAreReported) {
    const unsigned char b[] = {1};
    // Writing does not create missing parent directories.
    EXPECT_FALSE(TMFileWrite(writable->file("no/such/dir/f"), b, 1));
    // Starts at 7 so the check for 0 proves that a failed read resets the length.
    unsigned long len = 7;
    EXPECT_EQ(TMFileRead(writable->file("missing"), &len), nullptr);
    EXPECT_EQ(len, 0u);
    EXPECT_FALSE(TMPathExists(writable->file("missing")));
    EXPECT_TRUE(TMPathExists(writable->path()));
}

// The directory is made through an MKDir call to the Java side, missing parents included: neither
// a nor a/b is created by the test. The call carries the full path and the platform name.
TEST_F(DataFiles, PathCreateAsksTheAndroidSide) {
    auto* java = host::JavaSide::shared();
    java->clearCalls();
    std::string target = writable->file("a/b");
    EXPECT_TRUE(TMPathCreate(target));
    EXPECT_TRUE(std::filesystem::is_directory(target));
    auto calls = java->callsOf("MKDir");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].argument, target);
    EXPECT_EQ(calls[0].platform, "AndroidQX");
    // Refused for this one path only: the side keeps creating every other directory for the
    // tests that come after in the same process.
    java->setAnswer("MKDir", writable->file("c"), "");
    EXPECT_FALSE(TMPathCreate(writable->file("c")));
}

// A wrong class and a wrong method both fail before a call is recorded, so the single call counted
// later is the version query. The simple form fills in the class, method and platform itself.
TEST(JavaBridge, OnlyTheBridgeClassIsFoundAndThePlatformNameTravels) {
    auto* java = host::JavaSide::shared();
    java->clearCalls();
    EXPECT_EQ(cpCallJava("org/other/Thing", kTMJavaBridgeMethod, "GetSystemInfo", "device_id"), "");
    EXPECT_EQ(cpCallJava(kTMJavaBridgeClass, "Other", "GetSystemInfo", "device_id"), "");
    EXPECT_TRUE(java->calls().empty());
    EXPECT_EQ(cpCallJavaSimple("GetSystemInfo", "version_name"), "1.2.3");
    ASSERT_EQ(java->calls().size(), 1u);
    EXPECT_EQ(java->calls()[0].platform, "AndroidQX");
}

}  // namespace
