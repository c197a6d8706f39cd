// Base fixture for tests that use the engine: a fresh writable directory, the fixture
// resources as the resource root, a manual clock, and frame stepping with a fixed dt.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/Clock.h"
#include "engine/Scene.h"

namespace kt::test {

// Path under tests/fixtures.
std::string fixturePath(const std::string& relative = "");

// A fresh, empty directory that is removed when the test ends.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }
    void write(const std::string& name, const std::string& bytes) const;

private:
    std::string path_;
};

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The running scene, made and run on first use.
    engine::Scene* scene();
    // Runs frames of dt; the manual clock moves with them.
    void stepFrames(int n, float dt = 1.f / 60);
    // Runs frames of dt until at least `seconds` have passed.
    void stepSeconds(double seconds, float dt = 1.f / 60);

    std::unique_ptr<TempDir> writable;
    std::unique_ptr<engine::ManualClock> clock;
};

}  // namespace kt::test
