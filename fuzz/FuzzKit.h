// What the file-reader fuzz targets share: the engine set up once with the log quiet, a
// writable directory of its own (searched first, so a file written there is what a reader
// finds) and the test fixtures as the resource root (KT_FIXTURES, else tests/fixtures
// from the repository root, where tools/fuzz.sh runs).
#pragma once

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/UserDefault.h"

namespace kt::fuzz {

inline std::string& writableDir() {
    static std::string dir;
    return dir;
}

// Once per process. `resources` is a directory under the fixtures ("" for the fixtures).
inline bool setUpEngine(const std::string& resources = "") {
    engine::setLogToStderr(false);
    char tmpl[] = "/tmp/kt-fuzz-XXXXXX";
    const char* made = mkdtemp(tmpl);
    writableDir() = made ? made : "/tmp";
    std::atexit([] {
        std::error_code ec;
        if (writableDir() != "/tmp") std::filesystem::remove_all(writableDir(), ec);
    });
    const char* env = std::getenv("KT_FIXTURES");
    std::string root = env ? env : "tests/fixtures";
    if (!resources.empty()) root += "/" + resources;
    auto* files = engine::FileUtils::shared();
    files->setResourceRoot(root);
    files->setWritablePath(writableDir());
    files->setSearchPaths({writableDir()});
    engine::UserDefault::shared()->reload();
    return true;
}

inline std::string text(const uint8_t* data, size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

// Writes the bytes as the named file of the writable directory (parents made); its path.
inline std::string writeFile(const std::string& name, const std::string& bytes) {
    const std::filesystem::path path = std::filesystem::path(writableDir()) / name;
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    return path.string();
}

inline void removeFile(const std::string& name) {
    std::error_code ec;
    std::filesystem::remove(std::filesystem::path(writableDir()) / name, ec);
}

// The end of one input: what it autoreleased goes.
inline void endInput() { engine::AutoreleasePool::drain(); }

// A run of bytes cut from the front of the input, for the targets that take a choice first.
inline uint8_t takeByte(const uint8_t*& data, size_t& size) {
    if (size == 0) return 0;
    const uint8_t b = *data;
    ++data;
    --size;
    return b;
}

}  // namespace kt::fuzz
