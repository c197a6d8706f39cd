// The resource hot update against a loopback resource store: the version file, the list,
// the downloads into the cache directory, and what the cache list keeps when an update is
// cut short.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "framework/TMAsync.h"
#include "framework/TMData.h"
#include "framework/TMHttp.h"
#include "framework/platform/TMResource.h"
#include "host/JavaSide.h"
#include "tests/support/EngineTest.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/WaitUntil.h"

namespace {

using kt::test::TempDir;

// Hears the three callbacks and notes the frame of each.
class UpdateListener : public engine::Object {
public:
    std::vector<std::string> heard;
    std::vector<uint64_t> frames;
    void onCheck(intptr_t code, intptr_t total) { note("check " + std::to_string(code) + " " + std::to_string(total)); }
    void onProgress(intptr_t done, intptr_t total) {
        note("progress " + std::to_string(done) + "/" + std::to_string(total));
    }
    void onDone(intptr_t code) { note("done " + std::to_string(code)); }

private:
    void note(const std::string& s) {
        heard.push_back(s);
        frames.push_back(engine::Director::shared()->getTotalFrames());
    }
};

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class HotUpdate : public kt::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::FileUtils::shared()->setResourceRoot(shipped.path());
        ASSERT_GT(store.start(), 0);
        TMAsync::shared();
        TMHttp::shared()->start();
        listener = new UpdateListener();
    }
    void TearDown() override {
        TMHttp::shared()->stop();
        store.stop();
        listener->release();
        EngineTest::TearDown();
    }

    // The shipped and cached lists as the device has them, then a fresh start of the service.
    void device(const std::string& internalList, const std::string& cacheList = "") {
        if (!internalList.empty()) shipped.write("resource_internal.lst", internalList);
        if (!cacheList.empty()) writable->write("resource_cache.lst", cacheList);
        resource()->init();
        resource()->baseAddress = store.url("/custom/res/");
    }
    void storeHas(const std::string& version, const std::string& list) {
        store.setRoute("res/resource_remote.ver", 200, version);
        store.setRoute("res/resource_remote.lst", 200, list);
    }
    static TMResource* resource() { return TMResource::shared(); }

    void check() {
        const size_t before = listener->heard.size();
        resource()->checkUpdate(listener, &UpdateListener::onCheck);
        waitFor([&] { return listener->heard.size() > before; });
    }
    void update() {
        resource()->startUpdate(listener, &UpdateListener::onProgress, &UpdateListener::onDone);
        waitFor([&] { return !listener->heard.empty() && listener->heard.back().rfind("done", 0) == 0; });
    }
    void waitFor(const std::function<bool()>& done) {
        ASSERT_TRUE(kt::test::pumpUntil(done, std::chrono::seconds(10), [this] { stepFrames(1); }));
    }
    std::vector<std::string> paths() const {
        std::vector<std::string> out;
        for (const auto& r : store.requests()) out.push_back(r.path.substr(std::string("/custom/res/").size()));
        return out;
    }
    // The cache list as saved on disk.
    engine::RefPtr<TMData> savedCacheList() const {
        const std::string text = readFile(writable->file("resource_cache.lst"));
        TMData* tree = tm_json_load(text.c_str(), text.size());
        engine::RefPtr<TMData> held(tree);
        if (tree) tree->release();
        return held;
    }
    static std::string stamp(const TMData* list, const std::string& name) {
        const TMData* m = list ? list->get(name) : nullptr;
        return m && m->at(0) ? m->at(0)->string() : "-";
    }
    static int version(const TMData* list) {
        const TMData* v = list ? list->get("version") : nullptr;
        return v ? v->intValue() : -1;
    }

    TempDir shipped;
    kt::test::LoopbackHttpServer store;
    UpdateListener* listener = nullptr;
};

struct VersionCase {
    const char* label;
    const char* remote;
};

class VersionNotNewer : public HotUpdate, public ::testing::WithParamInterface<VersionCase> {};

TEST_P(VersionNotNewer, AnswersNothingToDoWithoutTheList) {
    device("{}", R"({"version": 7})");
    EXPECT_EQ(resource()->getLocalVersion(), 7);
    storeHas(GetParam().remote, R"({"a.png": ["s", 1]})");
    check();
    EXPECT_EQ(listener->heard, std::vector<std::string>{"check 0 0"});
    EXPECT_EQ(paths(), std::vector<std::string>{"resource_remote.ver"});
}

INSTANTIATE_TEST_SUITE_P(Table, VersionNotNewer,
                         ::testing::Values(VersionCase{"Equal", "7"}, VersionCase{"Older", "6\n"},
                                           VersionCase{"NotANumber", "latest"}, VersionCase{"Empty", ""},
                                           VersionCase{"Negative", "-9"}, VersionCase{"Huge", "-99999999999999"}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(HotUpdate, OneChangedFileIsWrittenThenToldThenTheListSavedThenTheUpdateCompleted) {
    device(R"({"static/tips.json": ["s1", 5], "same.png": ["k", 3]})", R"({"version": 3})");
    storeHas("4", R"({"static/tips.json": ["s2", 5, "extra"], "same.png": ["k", 3]})");
    store.setRoute("res/static/tips.json", 200, "hello");
    check();
    EXPECT_EQ(listener->heard, std::vector<std::string>{"check 1 5"});
    EXPECT_EQ(resource()->getUpdateList(), std::vector<std::string>{"static/tips.json"});

    listener->heard.clear();
    listener->frames.clear();
    resource()->startUpdate(listener, &UpdateListener::onProgress, &UpdateListener::onDone);
    waitFor([&] { return !listener->heard.empty(); });
    // Told once the file is on the disk; the list is saved on a later frame.
    EXPECT_EQ(listener->heard, std::vector<std::string>{"progress 5/5"});
    EXPECT_EQ(readFile(writable->file("static/tips.json")), "hello");
    EXPECT_EQ(version(savedCacheList()), 3);
    waitFor([&] { return listener->heard.size() > 1; });
    // Completed once the list is on the disk, two frames or more after the progress.
    EXPECT_EQ(version(savedCacheList()), 4);
    EXPECT_EQ(listener->heard, (std::vector<std::string>{"progress 5/5", "done 2"}));
    EXPECT_GE(listener->frames[1], listener->frames[0] + 2);

    EXPECT_EQ(readFile(writable->file("static/tips.json")), "hello");
    engine::RefPtr<TMData> saved = savedCacheList();
    ASSERT_TRUE(saved);
    EXPECT_EQ(version(saved), 4);
    EXPECT_EQ(stamp(saved, "static/tips.json"), "s2");
    EXPECT_EQ(saved->get("static/tips.json")->size(), 3u);  // copied whole
    EXPECT_EQ(saved->get("same.png"), nullptr);
    // The engine now finds the downloaded copy first.
    EXPECT_EQ(engine::FileUtils::shared()->fullPathForFilename("static/tips.json"), writable->file("static/tips.json"));
}

TEST_F(HotUpdate, AFailedThirdOfFiveKeepsTwoAndTheOldVersionAndTheNextCheckResumes) {
    device(R"({})", R"({"version": 1})");
    storeHas("2", R"({"f1": ["a", 1], "f2": ["b", 2], "f3": ["c", 3], "f4": ["d", 4], "f5": ["e", 5]})");
    store.setRoute("res/f1", 200, "1");
    store.setRoute("res/f2", 200, "22");
    store.setRoute("res/f3", 404, "gone");
    store.setRoute("res/f4", 200, "4444");
    store.setRoute("res/f5", 200, "55555");
    check();
    ASSERT_EQ(listener->heard.back(), "check 1 15");
    update();
    EXPECT_EQ(listener->heard.back(), "done -2");
    stepFrames(3);
    engine::RefPtr<TMData> saved = savedCacheList();
    ASSERT_TRUE(saved);
    EXPECT_EQ(version(saved), 1);
    EXPECT_EQ(stamp(saved, "f1"), "a");
    EXPECT_EQ(stamp(saved, "f2"), "b");
    EXPECT_EQ(stamp(saved, "f3"), "-");
    EXPECT_FALSE(std::filesystem::exists(writable->file("f3")));

    store.setRoute("res/f3", 200, "333");
    listener->heard.clear();
    check();
    EXPECT_EQ(listener->heard, std::vector<std::string>{"check 1 12"});
    EXPECT_EQ(resource()->getUpdateList(), (std::vector<std::string>{"f3", "f4", "f5"}));
    update();
    EXPECT_EQ(listener->heard.back(), "done 2");
    stepFrames(2);
    EXPECT_EQ(version(savedCacheList()), 2);
    EXPECT_EQ(readFile(writable->file("f5")), "55555");
}

// A file the disk refuses fails the update: the list keeps the files written before it and
// the old version, and names no file that is not on the disk.
TEST_F(HotUpdate, AFileTheDiskRefusesFailsTheUpdateAndStaysOutOfTheList) {
    device(R"({})", R"({"version": 1})");
    storeHas("2", R"({"f1": ["a", 1], "f2": ["b", 2], "f3": ["c", 3]})");
    store.setRoute("res/f1", 200, "1");
    store.setRoute("res/f2", 200, "22");
    store.setRoute("res/f3", 200, "333");
    // A directory where the file would go: the rename onto it fails.
    ASSERT_TRUE(engine::FileUtils::createDirectory(writable->file("f2/inside")));
    check();
    ASSERT_EQ(listener->heard.back(), "check 1 6");
    update();
    EXPECT_EQ(listener->heard.back(), "done -2");
    engine::RefPtr<TMData> saved = savedCacheList();
    ASSERT_TRUE(saved);
    EXPECT_EQ(version(saved), 1);
    EXPECT_EQ(stamp(saved, "f1"), "a");
    EXPECT_EQ(readFile(writable->file("f1")), "1");
    EXPECT_EQ(stamp(saved, "f2"), "-");
    EXPECT_TRUE(std::filesystem::is_directory(writable->file("f2")));
    for (const char* name : {"f1", "f2", "f3"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(stamp(saved, name) != "-", std::filesystem::is_regular_file(writable->file(name)));
    }
}

// A run that ends right after files were downloaded still leaves them whole on the disk.
// The child process runs this test again from the start, so it is told the parent's directory.
TEST_F(HotUpdate, ARunThatEndsRightAfterADownloadLeavesItsFilesOnTheDisk) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    constexpr const char* kDirectory = "KT_TEST_DOWNLOAD_AT_EXIT";
    // Large enough that the writes take longer than the run's end.
    const std::string body(24u << 20, 'r');
    const std::string list = R"({"big/a.bin": ["s", )" + std::to_string(body.size()) + R"(], "big/b.bin": ["t", )" +
                             std::to_string(body.size()) + "]}";
    if (!std::getenv(kDirectory)) ::setenv(kDirectory, writable->path().c_str(), 1);
    const std::string directory = std::getenv(kDirectory);
    EXPECT_EXIT(
        {
            engine::FileUtils::shared()->setWritablePath(directory);
            device("{}");
            resource()->_onCheckResourceList(TMHttpStatusSuccess, list.c_str(), list.size(), nullptr);
            // What the start made for a frame's release goes before the run ends.
            stepFrames(1);
            for (intptr_t i = 0; i < 2; ++i)
                resource()->_onUpdateSingleResource(TMHttpStatusSuccess, body.data(), body.size(),
                                                    reinterpret_cast<void*>(i));
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
    ::unsetenv(kDirectory);
    for (const char* name : {"big/a.bin", "big/b.bin"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(readFile(directory + "/" + name) == body);
    }
}

TEST_F(HotUpdate, TheCacheStampWinsOverTheShippedOne) {
    device(R"({"a": ["new", 1], "b": ["old", 1], "c": ["x", 1]})",
           R"({"version": 1, "a": ["old", 1], "b": ["new", 1]})");
    storeHas("2", R"({"a": ["new", 1], "b": ["new", 1], "c": ["x", 1], "d": ["y", 2]})");
    check();
    EXPECT_EQ(listener->heard, std::vector<std::string>{"check 1 3"});
    // "a" differs from its cache stamp; "d" is in neither list.
    EXPECT_EQ(resource()->getUpdateList(), (std::vector<std::string>{"a", "d"}));
}

TEST_F(HotUpdate, AFileListedWithSizeZeroIsStillFetched) {
    device("{}");
    storeHas("1", R"({"empty.txt": ["s", 0]})");
    store.setRoute("res/empty.txt", 200, "");
    check();
    EXPECT_EQ(listener->heard, std::vector<std::string>{"check 1 0"});
    update();
    EXPECT_EQ(listener->heard.back(), "done 2");
    EXPECT_TRUE(std::filesystem::exists(writable->file("empty.txt")));
    stepFrames(2);
    EXPECT_EQ(stamp(savedCacheList(), "empty.txt"), "s");
}

TEST_F(HotUpdate, NothingChangedStoresTheNewVersionOnly) {
    device(R"({"a": ["s", 1]})");
    storeHas("5", R"({"a": ["s", 1]})");
    check();
    EXPECT_EQ(listener->heard, std::vector<std::string>{"check 0 0"});
    stepFrames(2);
    resource()->waitForWrites();
    EXPECT_EQ(version(savedCacheList()), 5);
    EXPECT_EQ(resource()->getLocalVersion(), 0);  // until the next start
    // Nothing to download: nothing requested, nothing called.
    const size_t requests = store.requestCount();
    resource()->startUpdate(listener, &UpdateListener::onProgress, &UpdateListener::onDone);
    stepFrames(3);
    EXPECT_EQ(store.requestCount(), requests);
    EXPECT_EQ(listener->heard.size(), 1u);
}

// A later check of the same run that changes nothing writes the cache list only when its text
// would differ from the last one written: the same version again leaves the file alone, a new
// one is written.
TEST_F(HotUpdate, ACheckOfTheSameRunWritesTheCacheListOnlyWhenItChanges) {
    device(R"({"a": ["s", 1]})");
    storeHas("5", R"({"a": ["s2", 1]})");
    store.setRoute("res/a", 200, "x");
    check();
    update();
    stepFrames(2);
    ASSERT_EQ(version(savedCacheList()), 5);
    // The same list in other bytes: a write would put the dump's bytes back.
    const std::string marked = readFile(writable->file("resource_cache.lst")) + "\n";
    writable->write("resource_cache.lst", marked);

    check();
    EXPECT_EQ(listener->heard.back(), "check 0 0");
    stepFrames(2);
    resource()->waitForWrites();
    EXPECT_EQ(readFile(writable->file("resource_cache.lst")), marked);

    storeHas("6", R"({"a": ["s2", 1]})");
    check();
    EXPECT_EQ(listener->heard.back(), "check 0 0");
    stepFrames(2);
    resource()->waitForWrites();
    EXPECT_EQ(version(savedCacheList()), 6);
}

TEST_F(HotUpdate, WithoutAStoreAddressNothingIsAskedAndNothingIsToDo) {
    device("{}");
    resource()->baseAddress.clear();
    check();
    EXPECT_EQ(listener->heard, std::vector<std::string>{"check 0 0"});
    EXPECT_EQ(store.requestCount(), 0u);
}

TEST_F(HotUpdate, AStoreThatDoesNotAnswerFailsTheCheck) {
    device("{}");
    check();  // nothing scripted: the version file is a 404
    EXPECT_EQ(listener->heard, std::vector<std::string>{"check -2 0"});
    store.setRoute("res/resource_remote.ver", 200, "3");
    check();  // the list is a 404
    EXPECT_EQ(listener->heard.back(), "check -2 0");
}

struct BadListCase {
    const char* label;
    const char* list;
};

void PrintTo(const BadListCase& c, std::ostream* os) { *os << c.label; }

class UnusableList : public HotUpdate, public ::testing::WithParamInterface<BadListCase> {};

// A list with a name that could leave the cache directory, or a member the update cannot
// read, fails the check: nothing is fetched or written, and the cache list stays as it was.
TEST_P(UnusableList, FailsTheCheckAndTouchesNothing) {
    const std::string cacheList = R"({"version": 1, "kept": ["k", 1]})";
    device("{}", cacheList);
    storeHas("2", GetParam().list);
    store.setRoute("res/ok", 200, "o");
    check();
    EXPECT_EQ(listener->heard, std::vector<std::string>{"check -2 0"});
    EXPECT_TRUE(resource()->getUpdateList().empty());
    stepFrames(3);
    EXPECT_EQ(paths(), (std::vector<std::string>{"resource_remote.ver", "resource_remote.lst"}));
    EXPECT_EQ(readFile(writable->file("resource_cache.lst")), cacheList);
    EXPECT_FALSE(std::filesystem::exists(writable->path() + "/../evil"));
}

INSTANTIATE_TEST_SUITE_P(
    Table, UnusableList,
    ::testing::Values(
        BadListCase{"ParentDirectory", R"({"ok": ["s", 1], "../evil": ["s", 1]})"},
        BadListCase{"ParentInside", R"({"a/../../evil": ["s", 1]})"},
        BadListCase{"Absolute", R"({"/tmp/evil": ["s", 1]})"}, BadListCase{"Backslash", R"({"a\\evil": ["s", 1]})"},
        BadListCase{"EmptyComponent", R"({"a//b": ["s", 1]})"}, BadListCase{"TrailingSlash", R"({"a/": ["s", 1]})"},
        BadListCase{"EmptyName", R"({"": ["s", 1]})"}, BadListCase{"TheVersionMember", R"({"version": ["s", 1]})"},
        BadListCase{"TheCacheListItself", R"({"resource_cache.lst": ["s", 1]})"},
        BadListCase{"NotAnObject", R"([["ok", "s", 1]])"}, BadListCase{"NotJson", "<html>"},
        BadListCase{"StampNotText", R"({"ok": [1, 1]})"}, BadListCase{"NoSize", R"({"ok": ["s"]})"},
        BadListCase{"NegativeSize", R"({"ok": ["s", -1]})"}, BadListCase{"FractionalSize", R"({"ok": ["s", 1.5]})"},
        BadListCase{"HugeSize", R"({"ok": ["s", 1e300]})"}, BadListCase{"MemberNotAnArray", R"({"ok": "s"})"}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(HotUpdate, ABodyShorterThanListedFailsAndKeepsTheEarlierFile) {
    device("{}", R"({"version": 1})");
    storeHas("2", R"({"first": ["a", 2], "second": ["b", 10], "third": ["c", 1]})");
    store.setRoute("res/first", 200, "11");
    store.setRoute("res/second", 200, "short");
    store.setRoute("res/third", 200, "3");
    check();
    update();
    EXPECT_EQ(listener->heard.back(), "done -2");
    stepFrames(3);
    EXPECT_EQ(readFile(writable->file("first")), "11");
    EXPECT_FALSE(std::filesystem::exists(writable->file("second")));
    EXPECT_FALSE(std::filesystem::exists(writable->file("third")));
    engine::RefPtr<TMData> saved = savedCacheList();
    EXPECT_EQ(version(saved), 1);
    EXPECT_EQ(stamp(saved, "first"), "a");
    EXPECT_EQ(stamp(saved, "second"), "-");
}

// The -1 of a cache directory that cannot be made reaches the caller as the download's
// completion, on the next frame, with nothing fetched.
TEST_F(HotUpdate, AnUnavailableCacheDirectoryAnswersTheDownloadWithMinusOne) {
    writable->write("file", "x");
    engine::FileUtils::shared()->setWritablePath(writable->file("file/cache"));
    device("{}");
    EXPECT_FALSE(resource()->isCacheDirReady());
    storeHas("2", R"({"a": ["s", 1]})");
    check();
    EXPECT_EQ(listener->heard, std::vector<std::string>{"check 1 1"});
    const size_t requests = store.requestCount();
    listener->heard.clear();
    update();
    EXPECT_EQ(listener->heard, std::vector<std::string>{"done -1"});
    EXPECT_EQ(store.requestCount(), requests);
}

TEST_F(HotUpdate, ADamagedCacheListStartsEmpty) {
    device("{}", "{\"version\": 3, ");
    EXPECT_EQ(resource()->getLocalVersion(), 0);
    device("{}", R"({"version": "3"})");
    EXPECT_EQ(resource()->getLocalVersion(), 0);
    device("{}", R"({"version": 1e300})");
    EXPECT_EQ(resource()->getLocalVersion(), 2147483647);
}

}  // namespace
