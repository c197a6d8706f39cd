/*
 * Gives each engine test its own writable directory and manual clock, then points the shared
 * engine objects at them. SetUp restarts the director, sets the paths and reloads the settings;
 * TearDown drains the pool and waits for the settings' writer before the directory goes. In
 * between, the step helpers advance the clock and the frame loop together by the same dt.
 */
#include "tests/support/EngineTest.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/UserDefault.h"
#include "host/FrameLoop.h"

namespace kt::test {

std::string fixturePath(const std::string& relative) {
    const char* env = std::getenv("KT_FIXTURES");
    std::string root = env ? env : "tests/fixtures";
    return relative.empty() ? root : root + "/" + relative;
}

TempDir::TempDir() {
    // mkdtemp writes the chosen name over the X's, so this must be a writable array and not a
    // pointer to a literal.
    char tmpl[] = "/tmp/kt-test-XXXXXX";
    const char* d = mkdtemp(tmpl);
    path_ = d ? d : "/tmp";
}

TempDir::~TempDir() {
    // The error_code overload reports a failure in ec instead of throwing, which a destructor must
    // not do.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

void TempDir::write(const std::string& name, const std::string& bytes) const {
    std::filesystem::create_directories(std::filesystem::path(file(name)).parent_path());
    {
        // The inner block closes the stream, and so flushes the bytes, before the cache is purged.
        std::ofstream out(file(name), std::ios::binary);
        out << bytes;
    }
    // Written around the engine's file utilities, which remember what names resolved to.
    engine::FileUtils::shared()->purgeCachedEntries();
}

void EngineTest::SetUp() {
    // Every test starts without the scenes of the one before, also when the binary runs
    // whole.
    engine::Director::shared()->restart();
    writable = std::make_unique<TempDir>();
    clock = std::make_unique<engine::ManualClock>();
    auto* files = engine::FileUtils::shared();
    files->setResourceRoot(fixturePath());
    files->setWritablePath(writable->path());
    files->setSearchPaths({});
    // Comes after setWritablePath, so the settings reload with this test's directory in place.
    engine::UserDefault::shared()->reload();
    // Any value of KT_TEST_LOG, even an empty one, leaves the log setting as it is.
    if (!std::getenv("KT_TEST_LOG")) engine::setLogToStderr(false);
}

void EngineTest::TearDown() {
    engine::AutoreleasePool::drain();
    // The settings' writer is done with the directory before it goes.
    engine::UserDefault::shared()->waitForWrites();
    clock.reset();
    writable.reset();
}

engine::Scene* EngineTest::scene() {
    auto* d = engine::Director::shared();
    if (!d->getRunningScene()) d->runWithScene(engine::Scene::create());
    return d->getRunningScene();
}

void EngineTest::stepFrames(int n, float dt) {
    for (int i = 0; i < n; ++i) {
        clock->advance(dt);
        host::FrameLoop::step(dt);
    }
}

void EngineTest::stepSeconds(double seconds, float dt) {
    double done = 0;
    // The small margin keeps rounding in the sum from adding a frame. With dt 0.25, both 0.9 and 1
    // second take four frames. dt must be positive or the loop doesn't end.
    while (done + 1e-9 < seconds) {
        stepFrames(1, dt);
        done += dt;
    }
}

}  // namespace kt::test
