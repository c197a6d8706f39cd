// The fixture of the kit's tests: the kit's fixture root (tip and word tables, skeletons),
// fresh static data, a seeded random source and picture sizes that the layouts read.
#pragma once

#include <gtest/gtest.h>
#include <json/json.h>

#include <string>

#include "Classes/data/KTReadFile.h"
#include "Classes/data/KTStatic.h"
#include "engine/Armature.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Random.h"
#include "tests/support/EngineTest.h"
#include "tests/support/PictureSizeTable.h"

namespace kt::test {

class KitTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::FileUtils::shared()->setResourceRoot(fixturePath("ui"));
        KTReadFile::shared()->setOnlineConfig(Json::Value());
        KTReadFile::shared()->useSavedLanguageNumber();
        auto* s = new KTStatic();
        KTStatic::replaceShared(s);
        s->release();
        s->init();
        engine::ArmatureDataManager::shared()->purge();
        engine::Random::seed(7);
    }
    void TearDown() override {
        KTStatic::replaceShared(nullptr);
        EngineTest::TearDown();
    }
    engine::Size win() const { return engine::Director::shared()->getWinSize(); }

    ScopedPictureSizes pictures;
};

}  // namespace kt::test
