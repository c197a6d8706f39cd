// The kit's faces against the nodes they consist of, in the same run:
// - a bag page of 200 small item cards of the player's bag, against making the same nodes
//   directly (goal: at most 1.5 times);
// - the eight attribute controls of the home top bar rebuilt on one message 6, against
//   making their labels directly (goal: at most 2 times). Each round changes every value
//   shown, so every label takes a new text.
#include <benchmark/benchmark.h>
#include <json/json.h>

#include <string>
#include <vector>

#include "Classes/data/KTStatic.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/widgets/KTAttributeControl.h"
#include "Classes/widgets/PageOfCard.h"
#include "bench/BenchRatio.h"
#include "bench/support/BenchDataSet.h"
#include "bench/support/NodeRecipe.h"
#include "engine/Engine.h"
#include "engine/LabelBMFont.h"
#include "engine/Log.h"
#include "framework/KTMessages.h"
#include "framework/TMMessageManager.h"

namespace {

// Static tables with what the faces and bars read, written once per run.
const kt::bench::DataSet& cardData() {
    static const kt::bench::DataSet set = [] {
        kt::bench::DataSet s("card");
        Json::Value items(Json::objectValue);
        for (int i = 0; i < 40; ++i) {
            Json::Value item;
            item["name"] = "Item " + std::to_string(i);
            item["type"] = 2;
            item["star"] = 1 + i % 5;
            items[std::to_string(47200 + i)] = item;
        }
        s.writeJson("static/item.json", items);
        s.write("static/user.json", R"([{"maxEnergy": 50, "maxStamina": 20, "exp": 100},
                                         {"maxEnergy": 60, "maxStamina": 22, "exp": 250}])");
        s.write("static/config.json",
                R"({"user": {"energyRecoveryInterval": 300000, "staminaRecoveryInterval": 600000}})");
        return s;
    }();
    return set;
}

void useDataSet() { kt::bench::useStaticData(cardData()); }

// The sprites and labels a built node consists of, to be made again directly.
struct Recipe {
    std::vector<std::string> pictures;
    struct Text {
        std::string text, font;
        float size;
    };
    std::vector<Text> texts;

    void collect(engine::Node* n, bool withSprites) {
        if (auto* s = dynamic_cast<engine::Sprite*>(n); s && withSprites) pictures.push_back(s->getPictureName());
        if (auto* l = dynamic_cast<engine::LabelTTF*>(n))
            texts.push_back({l->getString(), l->getFontName(), l->getFontSize()});
        if (auto* b = dynamic_cast<engine::LabelBMFont*>(n)) texts.push_back({b->getString(), "", 0});
        for (engine::Node* c : n->getChildren()) collect(c, withSprites);
    }
    void build(engine::Node* parent) const {
        engine::Node* holder = engine::Node::create();
        for (const std::string& p : pictures) holder->addChild(engine::Sprite::create(p));
        for (const Text& t : texts) holder->addChild(engine::LabelTTF::create(t.text, t.font, t.size));
        parent->addChild(holder);
    }
};

Json::Value itemRecord(int i) {
    Json::Value r;
    r["props_id"] = 1000 + i;
    r["props_index"] = 47200 + i % 40;
    r["props_count"] = 1 + i % 7;
    r["props_level"] = 1;
    r["props_type"] = 2;
    return r;
}

// The faces of the player's own items, as the bag page makes them from the record's entries.
void BM_BagPageOf200CardsAgainstTheirNodes(benchmark::State& state) {
    useDataSet();
    constexpr int kCards = 200;
    ReturnBaseData::resetForTests();
    Json::Value& bag = ReturnBaseData::instance()->baseDataJson.editMember("propsListJson");
    for (int i = 0; i < kCards; ++i) bag[std::to_string(1000 + i)] = itemRecord(i);
    std::vector<const Json::Value*> records;
    for (int i = 0; i < kCards; ++i) records.push_back(&ReturnBaseData::instance()->getCardJson(4, 1000 + i));
    auto card = [&](int i) {
        return PageOfCard::create(4, PageOfCard::kSmallCard, *records[i], true, 0, true, 0, PageOfCard::kNoGroup, true,
                                  false, -1, 0);
    };
    std::vector<kt::bench::NodeRecipe> recipes;
    std::vector<Recipe> picturesAndTexts(kCards);
    for (int i = 0; i < kCards; ++i) {
        PageOfCard* made = card(i);
        recipes.emplace_back(made);
        picturesAndTexts[i].collect(made, true);
    }
    engine::AutoreleasePool::drain();

    engine::RefPtr<engine::Node> page(engine::Node::create());
    // As the bag draws a page: its faces share the picture files they ask for.
    auto subject = [&] {
        {
            const PageOfCard::SharedPictures pictures;
            for (int i = 0; i < kCards; ++i) page->addChild(card(i));
        }
        page->removeAllChildrenWithCleanup(true);
        engine::AutoreleasePool::drain();
    };
    // The baseline makes every node of each face again, in its place, by bare engine calls.
    kt::bench::compareWithBaseline(state, 1.5, subject, [&] {
        for (const kt::bench::NodeRecipe& r : recipes) r.makeUnder(page.get());
        page->removeAllChildrenWithCleanup(true);
        engine::AutoreleasePool::drain();
    });
    // Beside it, against the faces' sprites and labels alone, without their places or the
    // bare nodes that hold them (the baseline this bench had before).
    auto spritesAndLabels = [&] {
        for (const Recipe& r : picturesAndTexts) r.build(page.get());
        page->removeAllChildrenWithCleanup(true);
        engine::AutoreleasePool::drain();
    };
    state.counters["ratio_to_sprites_and_labels"] = kt::bench::ratioInTurns(subject, spritesAndLabels, 1, 20);
    state.SetItemsProcessed(state.iterations() * kCards);
}
BENCHMARK(BM_BagPageOf200CardsAgainstTheirNodes)->UseManualTime();

void BM_TopBarOnMessage6AgainstItsLabels(benchmark::State& state) {
    useDataSet();
    ReturnBaseData::resetForTests();
    Json::Value& d = ReturnBaseData::instance()->baseDataJson.edit();
    d["level"] = 1;
    d["energy"] = 20;
    d["stamina"] = 12;
    d["exp"] = 40;
    d["silver"] = 123456;
    d["gold"] = 880;
    d["credit"] = 35;
    d["nickName"] = "Ann";
    engine::Scene* scene = engine::Director::shared()->getRunningScene();
    engine::RefPtr<engine::Node> bar(engine::Node::create());
    scene->addChild(bar.get());
    for (int kind : {2, 3, 4, 0, 1, 5, 6, 7}) bar->addChild(KTAttributeControl::createWithAttr(kind, {255, 255, 255}));
    Recipe labels;
    labels.collect(bar.get(), false);
    engine::RefPtr<engine::Node> scratch(engine::Node::create());
    // The other record differs in every value the bar shows; the two change places each
    // round (a swap, so the change itself costs next to nothing).
    Json::Value other = d;
    for (const char* key : {"energy", "stamina", "exp", "gold", "credit"}) other[key] = d[key].asInt() + 1;
    other["silver"] = d["silver"].asInt() + 1000;
    kt::bench::compareWithBaseline(
        state, 2.0,
        [&] {
            ReturnBaseData::instance()->baseDataJson.edit().swap(other);
            TMMessageManager::shared()->postMessage(kt::msg::kPlayerValuesChanged);
            engine::AutoreleasePool::drain();
        },
        [&] {
            labels.build(scratch.get());
            scratch->removeAllChildrenWithCleanup(true);
            engine::AutoreleasePool::drain();
        });
    bar->removeFromParent();
}
BENCHMARK(BM_TopBarOnMessage6AgainstItsLabels)->UseManualTime();

}  // namespace
