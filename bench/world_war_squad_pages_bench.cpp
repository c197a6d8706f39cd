// The world-war squad editor's rebuild against the same work by bare means, in the same run:
// a rebuild (messages 84 and 85, a revive) of the editor showing 17 heroes that did not
// change keeps its pages and heads and draws the shown hero's panel and the pet seats
// again, against the two group buttons tinted, the panel's and the seats' nodes, read once
// from the editor's own tree, made again with bare engine calls and the panel's kept labels
// given their texts (goal: at most 1.2 times). Where nothing was written since the last
// rebuild, the squad and its totals stand for both sides; after a write outside the card
// list, the squad table stands and the baseline works out the group's totals and the shown
// hero's power, body value and bond states again through the record's plain queries.
#include <benchmark/benchmark.h>
#include <json/json.h>

#include <string>
#include <vector>

#include "Classes/UI/ScreenUI/Arenas/ReturnWorldWarPVPData.h"
#include "Classes/UI/ScreenUI/Arenas/WorldWarPvp/WorldWarPVPSquadLayer.h"
#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/ReturnBaseData.h"
#include "bench/BenchRatio.h"
#include "bench/support/BenchDataSet.h"
#include "bench/support/NodeRecipe.h"
#include "engine/Engine.h"
#include "framework/TMButton.h"

namespace {

constexpr int kSlots = 17;
// Two sets of 17 heroes, each with its own big-picture sheet.
constexpr int kHeroes = 2 * kSlots;

std::string sheetOf(int hero) {
    std::string frames;
    for (int f = 0; f < 40; ++f)
        frames += "<key>" + std::to_string(hero) + (f == 0 ? "" : "_" + std::to_string(f)) +
                  "_big.png</key><dict><key>frame</key><string>{{0,0},{180,240}}</string><key>offset</key>"
                  "<string>{0,0}</string><key>rotated</key><false/><key>sourceSize</key><string>{180,240}</string>"
                  "</dict>";
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\"><dict><key>frames</key><dict>" + frames +
           "</dict></dict></plist>";
}

const kt::bench::DataSet& pagesData() {
    static const kt::bench::DataSet set = [] {
        kt::bench::DataSet s("worldwarpages");
        s.writeJson("static/hero.json", kt::bench::bondedHeroes(kHeroes));
        s.write("static/config.json",
                R"({"skill": {"levelLimit": [1, 20]}, "train": {"levellimt": 1}, "pet": {"extraSlots": 0}})");
        for (int i = 0; i < kHeroes; ++i) {
            const std::string frame = std::to_string(10100 + i) + "_big.png";
            s.write("TP/" + frame + ".plist", sheetOf(10100 + i));
        }
        return s;
    }();
    return set;
}

// The attack squad of heroes 10100.. (set 0) or 10117.. (set 1): each side shows its own,
// so the first build's sheets are not the ones the rebuilt editor holds.
Json::Value cardSet(int set) {
    Json::Value cards(Json::objectValue);
    for (int i = 0; i < kSlots; ++i) {
        Json::Value c;
        c["card_id"] = 1 + i;
        c["card_index"] = 10100 + set * kSlots + i;
        c["card_level"] = 10;
        c["card_pos2"] = i + 1;
        c["card_pos3"] = 0;
        cards[std::to_string(1 + i)] = c;
    }
    return cards;
}

void useCards(int set) { ReturnBaseData::instance()->baseDataJson.edit()["cardListJson"] = cardSet(set); }

void useDataSet() {
    kt::bench::useStaticData(pagesData());
    GameLayer::instance()->winSize = engine::Size(320, 480);
    ReturnBaseData::resetForTests();
    Json::Value& d = ReturnBaseData::instance()->baseDataJson.edit();
    d["level"] = 30;
    d["current_hero_group"] = 0;
    useCards(0);
    ReturnWorldWarPVPData::shared()->clearForLogin();
}

// Arg 0: nothing written since the last rebuild; arg 1: the player's gold written (as the
// price of a revive is) before each side's turn, which leaves every page and head as it was.
void BM_WorldWarSquadRebuild(benchmark::State& state) {
    const bool written = state.range(0) != 0;
    useDataSet();
    auto editor = engine::adopt(new WorldWarPVPSquadLayer());
    editor->init();
    editor->initSquadLayer(0);
    editor->updateSquad();
    engine::AutoreleasePool::drain();
    if (!editor->pageNode || !editor->petNode) {
        state.SkipWithError("the editor shows no panel");
        return;
    }
    // What a rebuild draws, read once from the editor.
    const kt::bench::NodeRecipe panel(editor->pageNode);
    const kt::bench::NodeRecipe pets(editor->petNode);
    std::vector<std::pair<engine::LabelTTF*, std::string>> kept;
    for (engine::LabelTTF* l :
         {editor->heroAttackLabel, editor->heroDefenceLabel, editor->bodyValueLabel, editor->reductionLabel,
          editor->skillNames[0], editor->skillNames[1], editor->heroCountLabel})
        kept.emplace_back(l, l->getString());
    const int group = ReturnWorldWarPVPData::shared()->currentGroup;
    const std::string cardKey = "card_pos" + std::to_string(group);
    const std::string propsKey = "props_pos" + std::to_string(group);
    ReturnBaseData* base = ReturnBaseData::instance();
    // The shown hero (page 1) and its bonds, as the record and the hero table hold them.
    int shownId = 0, shownIndex = 0;
    for (const Json::Value& card : base->readBaseDataJson()["cardListJson"])
        if (card[cardKey].asInt() == 1) {
            shownId = card["card_id"].asInt();
            shownIndex = card["card_index"].asInt();
        }
    const int bonds = static_cast<int>(KTStatic::shared()->getHeroJson(shownIndex)["skill0"].size());
    int gold = 0;
    // Untimed: the frame that frees what the last rebuild let go of, then the write.
    auto write = [&] {
        engine::Director::shared()->runFrame(0.f);
        if (written) base->baseDataJson.editMember("gold") = ++gold;
    };
    engine::Node* panelCopy = nullptr;
    engine::Node* petsCopy = nullptr;
    kt::bench::compareWithBaselineSwitched(
        state, 1.2,
        [&] {
            editor->updateSquad();
            engine::AutoreleasePool::drain();
        },
        [&] {
            if (written) {
                int attack = 0, defence = 0;
                base->herosArmed.clear();
                base->calculateAttackAndDefense(base->readBaseDataJson(), base->herosArmed, attack, defence, cardKey,
                                                propsKey, false);
                int heroAttack = 0, heroDefence = 0;
                base->getArmedHeroTotalAttackAndDefense(shownId, heroAttack, heroDefence);
                float body = base->getTotalBodyArtValue(shownId) + base->getEquipArtValue(shownId);
                int on = 0;
                for (int i = 0; i < bonds; ++i)
                    on += base->isArmedHeroSkillActivated(shownId, i) || base->isTeamHeroSkillActivated(shownId, i);
                benchmark::DoNotOptimize(attack + defence + heroAttack + heroDefence + on);
                benchmark::DoNotOptimize(body);
            }
            editor->attackGroupButton->setColor(engine::Color3B(255, 255, 255));
            editor->defenceGroupButton->setColor(engine::Color3B(120, 120, 120));
            if (panelCopy) panelCopy->removeFromParentAndCleanup(true);
            if (petsCopy) petsCopy->removeFromParentAndCleanup(true);
            panelCopy = panel.makeUnder(editor.get());
            petsCopy = pets.makeUnder(editor.get());
            for (auto& [label, text] : kept) label->setString(text);
            engine::AutoreleasePool::drain();
        },
        write, write);
    state.counters["nodes"] = static_cast<double>(panel.nodes() + pets.nodes());
}
BENCHMARK(BM_WorldWarSquadRebuild)->Arg(0)->Arg(1)->UseManualTime();

}  // namespace
