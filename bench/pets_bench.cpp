// Message 69 on the pet screen with eleven pets (the pieces pages rebuilt: per page its
// picture, two skeletons, a timer box and four piece cards with their counts) against the
// same nodes built directly, in the same run. The counter "ratio" is the rebuild's time over
// the direct build's (goal: at most 1.5).
#include <benchmark/benchmark.h>
#include <json/json.h>

#include <string>

#include "Classes/UI/Login/GameLayer.h"
#include "Classes/UI/ScreenUI/ScreenRecruiting/Pets/MonsterLayer.h"
#include "Classes/UI/ScreenUI/ScreenRecruiting/ReturnUpdateSplitsData.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/widgets/BoFlash.h"
#include "Classes/widgets/PageOfCard.h"
#include "bench/BenchRatio.h"
#include "engine/Engine.h"
#include "engine/LabelBMFont.h"
#include "framework/TMMessageManager.h"

namespace {

constexpr int kPets = 11;
constexpr int kPieces = 4;

void petRecord() {
    Json::Value& record = ReturnBaseData::instance()->getBaseDataJson();
    Json::Value list(Json::arrayValue);
    for (int i = 0; i < kPets; ++i) {
        Json::Value pet(Json::objectValue);
        pet["monster_id"] = i + 1;
        pet["monster_index"] = 80098 + i;
        pet["monster_level"] = i % 3;
        pet["monster_splitsNum"] = kPieces;
        for (int j = 0; j < kPieces; ++j) pet["monster_splits"].append(j);
        list.append(pet);
    }
    record["monsterListJson"] = list;
    record["monsterListNum"] = kPets;
}

// What the pages hold, made straight: the same sprites, labels and skeletons per page.
void buildDirectly(engine::Node* parent) {
    parent->removeAllChildrenWithCleanup(true);
    for (int i = 0; i < kPets; ++i) {
        auto* page = engine::Layer::create();
        page->addChild(engine::Sprite::createWithSpriteFrameName("monsterMixBg.png"));
        auto* box = engine::Sprite::createWithSpriteFrameName("squadCellBg03.png");
        box->addChild(engine::LabelTTF::create("", "FZYHJW.ttf", 12));
        page->addChild(box);
        page->addChild(BoFlash::create("fazhen"));
        page->addChild(BoFlash::create("weishou_pifu_guang"));
        for (int j = 0; j < kPieces; ++j) {
            auto* card = engine::Sprite::createWithSpriteFrameName("cardBgSmall.png");
            card->addChild(engine::LabelBMFont::create(std::to_string(j), "buld_daojufangjuwuqi.fnt"));
            page->addChild(card);
        }
        page->addChild(engine::Sprite::createWithSpriteFrameName(std::to_string(80098 + i) + "_big.png"));
        auto* plate = engine::Sprite::createWithSpriteFrameName("squadCellBg03.png");
        plate->addChild(engine::LabelTTF::create("name", "FZYHJW.ttf", 12));
        page->addChild(plate);
        parent->addChild(page);
    }
}

void BM_PetRecordsRebuildAgainstDirectNodes(benchmark::State& state) {
    auto* director = engine::Director::shared();
    GameLayer::instance();
    petRecord();
    ReturnUpdateSplitsData::shared()->petsInCompounding = Json::Value(Json::arrayValue);
    if (!director->getRunningScene()) director->runWithScene(engine::Scene::create());
    engine::Scene* scene = director->getRunningScene();
    MonsterLayer* screen = MonsterLayer::instance();
    screen->initMonsterLayer(0);
    scene->addChild(screen);
    director->runFrame(1.f / 60);
    engine::RefPtr<engine::Node> direct(engine::Node::create());
    scene->addChild(direct);
    kt::bench::compareWithBaseline(
        state, 1.5,
        [&] {
            TMMessageManager::shared()->postMessage(ReturnUpdateSplitsData::kMsgPetRecords);
            engine::AutoreleasePool::drain();
        },
        [&] {
            buildDirectly(direct);
            engine::AutoreleasePool::drain();
        });
    direct->removeFromParent();
    screen->removeFromParent();
}
BENCHMARK(BM_PetRecordsRebuildAgainstDirectNodes)->UseManualTime();

}  // namespace
