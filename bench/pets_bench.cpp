// Message 69 on the pet screen with eleven pets (the pieces pages rebuilt: per page its
// picture, two skeletons, a timer box and four piece cards with their counts) against the
// same nodes built directly, in the same run. The counter "ratio" is the rebuild's time over
// the direct build's (goal: at most 1.5).
#include <benchmark/benchmark.h>
#include <json/json.h>

#include <string>

#include "Classes/UI/ScreenUI/ScreenRecruiting/Pets/MonsterLayer.h"
#include "Classes/UI/ScreenUI/ScreenRecruiting/ReturnUpdateSplitsData.h"
#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/widgets/BoFlash.h"
#include "Classes/widgets/MyScrollView.h"
#include "bench/BenchRatio.h"
#include "bench/support/BenchDataSet.h"
#include "engine/Actions.h"
#include "engine/Engine.h"
#include "engine/LabelBMFont.h"
#include "engine/LabelTTF.h"
#include "framework/KTMessages.h"
#include "framework/TMLayer.h"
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

// A stroked label as the screen's fonts make it.
engine::LabelTTF* outlined(const std::string& text) {
    auto* label = engine::LabelTTF::create(text, "FZYHJW.ttf", 12);
    label->enableStroke(engine::Color3B(0, 0, 0), 1);
    return label;
}

// A piece card as the card face makes it: the face, its background, picture and frame from
// their image files and the piece's word, with the count on it.
engine::Sprite* pieceCard(int pet, int j) {
    auto* card = engine::Sprite::create();
    card->setCascadeColorEnabled(true);
    card->addChild(engine::Sprite::create("monsterPieceBg.png"));
    card->addChild(engine::Sprite::create(std::to_string(80098 + pet) + "_" + std::to_string(j + 1) + ".png"));
    card->addChild(engine::Sprite::create("monsterPieceRect.png"));
    card->addChild(outlined("Two"));
    card->addChild(engine::LabelBMFont::create(std::to_string(j), "buld_daojufangjuwuqi.fnt"), 5);
    return card;
}

// What the rebuild makes, made straight: the pages layer and its scroll view, per page the
// background, the timer box and its label, two skeletons, the piece cards, the breathing
// picture and its name plate; then the selection's two count labels.
void buildDirectly(engine::Node* parent) {
    parent->removeAllChildrenWithCleanup(true);
    auto* layer = engine::Layer::create();
    auto* view = MyScrollView::create(engine::Size(480, 200), nullptr);
    layer->addChild(view);
    parent->addChild(layer);
    for (int i = 0; i < kPets; ++i) {
        auto* page = TMLayer::create();
        page->addChild(engine::Sprite::createWithSpriteFrameName("monsterMixBg.png"));
        auto* box = engine::Sprite::createWithSpriteFrameName("squadCellBg03.png");
        box->addChild(engine::LabelTTF::create("", "FZYHJW.ttf", 12));
        page->addChild(box, 2);
        page->addChild(BoFlash::create("fazhen"));
        page->addChild(BoFlash::create("weishou_pifu_guang"));
        for (int j = 0; j < kPieces; ++j) page->addChild(pieceCard(i, j), 3);
        auto* picture = engine::Sprite::createWithSpriteFrameName(std::to_string(80098 + i) + "_big.png");
        picture->runAction(engine::RepeatForever::create(
            engine::Sequence::create({engine::ScaleTo::create(13.f, 1.3f), engine::ScaleTo::create(8.f, 1.f)})));
        page->addChild(picture, 1);
        auto* plate = engine::Sprite::createWithSpriteFrameName("squadCellBg03.png");
        plate->addChild(outlined("Crane"));
        page->addChild(plate, 2);
        view->addChild(page, 0, i);
    }
    auto* counts = engine::Node::create();
    counts->addChild(outlined("0/11"));
    counts->addChild(outlined("44"));
    parent->addChild(counts);
}

void BM_PetRecordsRebuildAgainstDirectNodes(benchmark::State& state) {
    // The pet tests' tables: names, levels and piece words for five of the eleven pets.
    kt::bench::useStaticData(kt::bench::DataSet::fixture("pets"));
    auto* director = engine::Director::shared();
    GameLayer::instance();
    petRecord();
    ReturnUpdateSplitsData::shared()->petsInCompounding = Json::Value(Json::arrayValue);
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
            TMMessageManager::shared()->postMessage(kt::msg::kPetRecordsRead);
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
