// The lists of owned things in star groups (the strengthen screen re-opened after a success,
// the forge, the evolution list, the hero picker, the potential-training screen) show their
// cells in the order a plain sort gives that looks the static star up on every comparison,
// over records full of ties: one index many times, one total from different stars and
// steps, a reserved index, ids whose texts sort otherwise than their numbers.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Classes/UI/ScreenUI/ScreenTraining/EquipEvolutionLayer.h"
#include "Classes/UI/ScreenUI/ScreenTraining/EvolutionLayer.h"
#include "Classes/UI/ScreenUI/ScreenTraining/TrainingLayer.h"
#include "Classes/UI/ScreenUI/Squads/ScreenEquip.h"
#include "Classes/data/KTJson.h"
#include "tests/UI/ScreenUI/ScreenTraining/HoneTestKit.h"
#include "tests/support/TouchHelpers.h"

namespace kt::test {
namespace {

using kt::json::intAt;

bool reserved(int index) {
    return (index >= 19990 && index <= 19999) || (index >= 40990 && index <= 40999) ||
           (index >= 42990 && index <= 42999) || (index >= 45990 && index <= 45999);
}

// The ids of `things` as the plain sort orders them: the star total (the static star plus
// the star step; the strengthen screen's classes lowest first, the others highest first),
// then the reserved indices, then the index high to low, then the id.
std::vector<int> plainOrder(std::vector<Json::Value> things, int kind, const char* indexKey, const char* idKey,
                            bool lowestFirst) {
    auto total = [&](const Json::Value& t) {
        const int star = KTStatic::shared()->getCardJsonByInt(kind, intAt(t, indexKey), "star") + intAt(t, "starStep");
        return lowestFirst ? std::max(0, star - 1) : -star;
    };
    std::stable_sort(things.begin(), things.end(), [&](const Json::Value& a, const Json::Value& b) {
        if (total(a) != total(b)) return total(a) < total(b);
        const int ia = intAt(a, indexKey), ib = intAt(b, indexKey);
        if (reserved(ia) != reserved(ib)) return reserved(ia);
        if (ia != ib) return ia > ib;
        return intAt(a, idKey) < intAt(b, idKey);
    });
    std::vector<int> ids;
    for (const Json::Value& t : things) ids.push_back(intAt(t, idKey));
    return ids;
}

// The ids the screen's cells hold, found in the scene graph, cell by cell.
std::vector<int> shownOrder(engine::Node* screen, const char* idKey) {
    std::vector<int> ids;
    for (PagedCardCell* cell : findAll<PagedCardCell>(screen)) {
        for (const Json::Value& r : cell->records) ids.push_back(intAt(r, idKey));
    }
    return ids;
}

std::vector<Json::Value> owned(const Json::Value& list, const std::vector<int>& leftOut, const char* idKey) {
    std::vector<Json::Value> out;
    for (const Json::Value& t : list) {
        if (std::find(leftOut.begin(), leftOut.end(), intAt(t, idKey)) == leftOut.end()) out.push_back(t);
    }
    return out;
}

class HoneOrderTest : public HoneTest {};

TEST_F(HoneOrderTest, TheReopenAfterASuccessKeepsThePlainOrder) {
    addHero(1, 20601);  // the target
    // Ids 2..40: heroes of stars 1 to 6 and the reserved one, steps 0 to 2, in a scrambled line.
    const int heroes[] = {20101, 20102, 20201, 20301, 20402, 20501, 19991};
    for (int i = 0; i < 39; ++i) addHero(2 + (i * 17) % 39, heroes[i % 7], 1, 0, i % 3);
    ScreenHone* screen = ScreenHone::instance();
    screen->initScreenHone(2, cardOf(1), true, 0);
    hub->addScreenUiChild(screen);
    stepFrames(1);
    const std::vector<int> shown = shownOrder(screen, "card_id");
    EXPECT_EQ(shown.size(), 39u);
    EXPECT_EQ(shown, plainOrder(owned(doc()["cardListJson"], {1}, "card_id"), 2, "card_index", "card_id", true));
}

class ListOrderTest : public CardGrowthTest {
protected:
    void SetUp() override {
        CardGrowthTest::SetUp();
        // A reserved hero and a reserved piece beside the fixture's own.
        Json::Value heroes, items;
        heroes["19990"]["name"] = "Reserved";
        heroes["19990"]["star"] = 4;
        for (const auto& [index, type, star] : {std::tuple{40990, 0, 4}, {45201, 1, 4}, {40301, 0, 5}}) {
            Json::Value& it = items[std::to_string(index)];
            it["name"] = "Piece " + std::to_string(index);
            it["type"] = type;
            it["star"] = star;
        }
        mergeTables({{"hero", heroes}, {"item", items}});
        for (const auto& [name, size] : {std::pair<const char*, engine::Size>{"publicStarBar.png", {300, 20}},
                                         {"publicStarBox.png", {40, 20}},
                                         {"squadCellBg02.png", {60, 24}}})
            pictures.set(name, size);
    }
    // Cards 1..n of the fixture's heroes and the reserved one, steps 0 to 2, scrambled.
    void addCards(int n) {
        const int heroes[] = {10101, 10103, 10104, 10105, 10106, 10107, 10201, 19990};
        for (int i = 0; i < n; ++i) addCard(card(1 + (i * 23) % n, heroes[i % 8], 60, i % 3));
    }
    std::vector<Json::Value> allCards() {
        std::vector<Json::Value> out;
        for (const Json::Value& c : doc()["cardListJson"]) out.push_back(c);
        return out;
    }
};

TEST_F(ListOrderTest, TheForgeKeepsThePlainOrder) {
    const std::tuple<int, int> pieces[] = {{40101, 0}, {40102, 0}, {40990, 0}, {45201, 1}, {40301, 0}, {45101, 1}};
    for (int i = 0; i < 36; ++i) {
        const auto [index, type] = pieces[i % 6];
        addForgePiece(1 + (i * 13) % 36, index, type, i % 3);
    }
    const int limit = intAt(KTStatic::shared()->getConfigJson("itemStep"), "starlimit");
    EquipEvolutionLayer* screen = EquipEvolutionLayer::createWithEquipId(1);
    hub->addScreenUiChild(screen);
    stepFrames(2);
    std::vector<Json::Value> listed;
    for (const Json::Value& p : doc()["propsListJson"]) {
        const int total =
            KTStatic::shared()->getCardJsonByInt(0, intAt(p, "props_index"), "star") + intAt(p, "starStep");
        if (intAt(p, "starStep") != limit && total > 3) listed.push_back(p);
    }
    const std::vector<int> shown = shownOrder(screen, "props_id");
    EXPECT_GT(shown.size(), 12u);
    EXPECT_EQ(shown, plainOrder(listed, 0, "props_index", "props_id", false));
}

TEST_F(ListOrderTest, TheEvolutionListKeepsThePlainOrder) {
    addCards(48);
    EvolutionLayer* screen = EvolutionLayer::createWithHeroId(0);
    hub->addScreenUiChild(screen);
    stepFrames(2);
    // Above three stars in all and short of the last star step.
    const int most = intAt(KTStatic::shared()->getConfigJson("randomSkill"), "starStepMax");
    std::vector<Json::Value> candidates;
    for (const Json::Value& c : doc()["cardListJson"]) {
        const int total =
            KTStatic::shared()->getCardJsonByInt(2, intAt(c, "card_index"), "star") + intAt(c, "starStep");
        if (intAt(c, "starStep") != most && total > 3) candidates.push_back(c);
    }
    const std::vector<int> shown = shownOrder(screen, "card_id");
    EXPECT_GT(shown.size(), 12u);
    EXPECT_EQ(shown, plainOrder(candidates, 2, "card_index", "card_id", false));
}

TEST_F(ListOrderTest, ThePickerAndTheTrainingScreenKeepThePlainOrder) {
    addCards(48);
    const std::vector<int> all = plainOrder(allCards(), 2, "card_index", "card_id", false);
    engine::RefPtr<ScreenEquip> picker(ScreenEquip::create());
    picker->initScreenEquip(2, 0, 0, 0, nullptr, 0, 0, false, 0);
    hub->addScreenUiChild(picker.get());
    stepFrames(2);
    EXPECT_EQ(shownOrder(picker.get(), "card_id"), all);
    hub->closeScreenChildrens();
    stepFrames(2);

    TrainingLayer* training = TrainingLayer::instance();
    training->initTrainingLayer();
    hub->addScreenUiChild(training);
    stepFrames(1);
    EXPECT_EQ(shownOrder(training, "card_id"), all);
}

}  // namespace
}  // namespace kt::test
