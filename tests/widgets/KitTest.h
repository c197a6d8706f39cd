// The fixture of the kit's tests: the kit's fixture root (tip and word tables, skeletons),
// fresh static data, a seeded random source and picture sizes that the layouts read.
#pragma once

#include <gtest/gtest.h>
#include <json/json.h>

#include <map>
#include <string>
#include <vector>

#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/data/KTReadFile.h"
#include "Classes/data/KTStatic.h"
#include "engine/Armature.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Random.h"
#include "tests/support/EngineTest.h"
#include "tests/support/PictureSizeTable.h"
#include "tests/support/RootLayer.h"

namespace kt::test {

class KitTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::FileUtils::shared()->setResourceRoot(fixturePath("ui"));
        KTReadFile::shared()->setOnlineConfig(Json::Value());
        KTReadFile::shared()->useSavedLanguageNumber();
        auto s = engine::adopt(new KTStatic());
        KTStatic::replaceShared(s);
        s->init();
        engine::ArmatureDataManager::shared()->purge();
        engine::Random::seed(7);
    }
    void TearDown() override {
        KTStatic::replaceShared(nullptr);
        EngineTest::TearDown();
    }
    engine::Size win() const { return engine::Director::shared()->getWinSize(); }
    // Fresh static data read with these tables ("config" -> static/config.json, as JSON;
    // a ".xml" name is written as given) in front of the fixtures.
    void installStatic(const std::map<std::string, Json::Value>& tables) {
        for (const auto& [name, value] : tables) {
            const bool xml = name.size() > 4 && name.compare(name.size() - 4, 4, ".xml") == 0;
            writable->write("localization_EN/static/" + (xml ? name : name + ".json"),
                            xml ? value.asString() : Json::writeString(Json::StreamWriterBuilder(), value));
        }
        engine::FileUtils::shared()->setSearchPaths({writable->path()});
        auto s = engine::adopt(new KTStatic());
        KTStatic::replaceShared(s);
        s->init();
    }

    ScopedPictureSizes pictures;
};

// The kit's fixture with the root layer running in the root scene (state 0: a login
// screen on it).
class RootLayerTest : public KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        dropRootLayer();
        engine::Director::shared()->runWithScene(GameLayer::scene());
        root = GameLayer::instance();
    }
    // The root layer's children of one type.
    template <class T>
    std::vector<T*> onRoot() const {
        std::vector<T*> out;
        for (engine::Node* c : root->getChildren()) {
            if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
        }
        return out;
    }

    GameLayer* root = nullptr;
};

}  // namespace kt::test
