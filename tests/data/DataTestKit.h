// Shared pieces of the data tests: a fixture with the static fixture set loaded and a
// fresh player record, streams over wire bytes, the compressed file form, and a recorder of
// posted messages.
#pragma once

#include <gtest/gtest.h>
#include <json/json.h>
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "Classes/data/KTReadFile.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/ReturnBaseData.h"
#include "engine/FileUtils.h"
#include "framework/TMMessageManager.h"
#include "framework/TMStream.h"
#include "tests/support/EngineTest.h"
#include "tests/support/MessageLog.h"
#include "tests/support/RootLayer.h"
#include "tests/support/Wire.h"

namespace kt::test {

// A new autoreleased stream over wire bytes.
inline TMInputStream* streamOf(const Bytes& bytes) { return TMInputStream::createWithData(bytes); }

// The compressed static-file form: uncompressed length (32-bit little-endian), then the
// zlib stream with its bytes reversed.
inline std::string makeDat(const std::string& text, uint32_t statedLength) {
    uLongf size = compressBound(static_cast<uLong>(text.size()));
    std::string z(size, '\0');
    compress(reinterpret_cast<Bytef*>(z.data()), &size, reinterpret_cast<const Bytef*>(text.data()),
             static_cast<uLong>(text.size()));
    z.resize(size);
    std::string out;
    for (int k = 0; k < 4; ++k) out.push_back(static_cast<char>((statedLength >> (8 * k)) & 0xFF));
    out.append(z.rbegin(), z.rend());
    return out;
}
inline std::string makeDat(const std::string& text) { return makeDat(text, static_cast<uint32_t>(text.size())); }

inline Json::Value parseJson(const std::string& text) {
    Json::CharReaderBuilder b;
    Json::Value v;
    std::string err;
    std::unique_ptr<Json::CharReader> r(b.newCharReader());
    r->parse(text.data(), text.data() + text.size(), &v, &err);
    return v;
}

// The fixture set as resource root, the default folder, a freshly loaded static data
// holder and a fresh player record.
class StaticDataTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        dropRootLayer();
        engine::FileUtils::shared()->setResourceRoot(fixturePath("static"));
        KTReadFile::shared()->setOnlineConfig(Json::Value());
        KTReadFile::shared()->useSavedLanguageNumber();
        ReturnBaseData::resetForTests();
        while (TMMessageManager::shared()->delayedCount() > 0) {
            // Leftovers of an earlier test in the same process.
            TMMessageManager::shared()->flushDelayedMessage();
        }
        reload();
    }
    void TearDown() override {
        KTStatic::replaceShared(nullptr);
        ReturnBaseData::resetForTests();
        KTReadFile::shared()->setOnlineConfig(Json::Value());
        KTReadFile::shared()->useSavedLanguageNumber();
        EngineTest::TearDown();
    }
    // Loads the tables again (after a change of folder or files).
    KTStatic* reload() {
        auto s = engine::adopt(new KTStatic());
        KTStatic::replaceShared(s);
        s->init();
        return s;
    }
    KTStatic* st() { return KTStatic::shared(); }
    ReturnBaseData* rec() { return ReturnBaseData::instance(); }
    Json::Value& doc() { return rec()->baseDataJson.edit(); }
};

}  // namespace kt::test
