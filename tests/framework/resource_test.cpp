/*
 * Checks the resource service against the engine's file lookup and sprite frame cache. The
 * writable directory has to come first in the search paths and be created when it is missing, and
 * a sheet's frames stay loaded until they are given back as often as they were taken. Service and
 * cache are shared by the whole process, so the fixture empties the cache and runs init() again
 * before each test.
 */
#include <gtest/gtest.h>

#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/SpriteFrameCache.h"
#include "framework/platform/TMResource.h"
#include "tests/support/EngineTest.h"

namespace {

constexpr const char* kSheet = "TP/widgets.plist";

class Resource : public kt::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The service as a fresh process first makes it: with this test's directory and no
        // sheet taken.
        engine::SpriteFrameCache::shared()->removeSpriteFrames();
        TMResource::shared()->init();
    }
};

TEST_F(Resource, CacheDirectoryIsSearchedBeforeTheApplicationsFiles) {
    TMResource* r = TMResource::shared();
    EXPECT_TRUE(r->isCacheDirReady());
    auto* files = engine::FileUtils::shared();
    EXPECT_EQ(r->getCacheDir(), files->getWritablePath());
    ASSERT_EQ(files->getSearchPaths().size(), 1u);
    EXPECT_EQ(files->getSearchPaths()[0], files->getWritablePath());
    EXPECT_EQ(r->getCacheFilePath("static/tips.json"), writable->path() + "/static/tips.json");

    // A downloaded copy wins over the shipped file of the same relative path.
    writable->write("TP/widgets.plist", "<plist><dict/></plist>");
    EXPECT_EQ(files->fullPathForFilename(kSheet), writable->file("TP/widgets.plist"));
}

TEST_F(Resource, MissingCacheDirectoryIsCreated) {
    const std::string dir = writable->file("nested/cache");
    engine::FileUtils::shared()->setWritablePath(dir);
    TMResource* r = TMResource::shared();
    // The fixture has already run init() with its own directory, so only this second call can
    // create the nested path just set.
    r->init();  // as on first use, with the directory not there yet
    EXPECT_TRUE(r->isCacheDirReady());
    EXPECT_TRUE(engine::FileUtils::isDirectory(dir));
}

TEST_F(Resource, FramesLoadOnFirstUseAndLeaveAfterAsManyGiveBacks) {
    engine::LogCapture log;
    TMResource* r = TMResource::shared();
    auto* frames = engine::SpriteFrameCache::shared();
    r->useResource(kSheet);
    r->useResource(kSheet);
    // The log separates the two takes: the first adds the sheet, the second only raises its count.
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"add plist: TP/widgets.plist", "retain plist: TP/widgets.plist"}));
    EXPECT_TRUE(frames->hasSpriteFrame("mark_on.png"));
    log.clear();

    r->unuseResource(kSheet);
    EXPECT_TRUE(frames->hasSpriteFrame("mark_on.png"));
    EXPECT_TRUE(log.lines().empty());
    // Two takes need two give-backs, so this one reaches zero and removes the frames.
    r->unuseResource(kSheet);
    EXPECT_FALSE(frames->hasSpriteFrame("mark_on.png"));
    EXPECT_EQ(log.lines(), std::vector<std::string>{"remove plist : TP/widgets.plist"});

    // Never taken: ignored.
    r->unuseResource("TP/none.plist");
    r->unuseResource(kSheet);
    // The log still holds only the removal line, so neither ignored call wrote anything.
    EXPECT_EQ(log.lines().size(), 1u);
}

}  // namespace
