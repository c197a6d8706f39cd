// The card grids read their groups where the screen keeps them. After the record changes and
// the screen draws its list again (the forge on its message, the strengthen and training
// screens built again while open), every cell in the scene graph shows the new list: no
// cell of the old build is left reading a list that is gone, and turning pages and tapping
// faces reads the new records.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "Classes/UI/ScreenUI/ScreenTraining/EquipEvolutionLayer.h"
#include "Classes/UI/ScreenUI/ScreenTraining/TrainingLayer.h"
#include "Classes/data/KTJson.h"
#include "Classes/widgets/PageOfCard.h"
#include "framework/KTMessages.h"
#include "framework/TMMessageManager.h"
#include "tests/UI/ScreenUI/ScreenTraining/HoneTestKit.h"
#include "tests/support/TouchHelpers.h"

namespace kt::test {
namespace {

using kt::json::intAt;

struct Shown {
    std::vector<int> listed;  // the ids the cells hold, cell by cell
    std::vector<int> faces;   // the ids on the faces drawn, cell by cell
    int cells = 0;
};

// Every cell under `screen`, found in the scene graph; each face must show the record of
// its place in its cell's page.
Shown shownBy(engine::Node* screen, const char* idKey) {
    Shown s;
    for (PagedCardCell* cell : findAll<PagedCardCell>(screen)) {
        ++s.cells;
        for (const Json::Value& r : cell->records) s.listed.push_back(intAt(r, idKey));
        for (int i = cell->firstOnPage(); i < cell->endOfPage(); ++i) {
            PageOfCard* face = cell->faceOf(i);
            EXPECT_NE(face, nullptr) << "record " << i << " of cell " << cell->groupIndex;
            if (!face) continue;
            EXPECT_EQ(face->shownUniqueId, intAt(cell->records[i], idKey));
            s.faces.push_back(face->shownUniqueId);
        }
    }
    return s;
}

// Turns every cell of more than one page to its next page with a tap on Next.
int turnPages(engine::Node* screen) {
    int turned = 0;
    for (PagedCardCell* cell : findAll<PagedCardCell>(screen)) {
        if (cell->pageCount < 2 || !cell->nextItem) continue;
        const int before = cell->currentPage;
        cell->nextItem->activate();
        EXPECT_EQ(cell->currentPage, before + 1);
        ++turned;
    }
    return turned;
}

std::set<int> setOf(const std::vector<int>& ids) { return {ids.begin(), ids.end()}; }

class ListRedrawTest : public HoneTest {
protected:
    void SetUp() override {
        HoneTest::SetUp();
        pictures.set("squadCellBg02.png", {60, 24});
    }
    // The ids of the list that `listed` keeps, as a set.
    template <class Keep>
    std::set<int> ownedIds(const char* list, const char* idKey, Keep keep) {
        std::set<int> ids;
        for (const Json::Value& t : doc()[list])
            if (keep(t)) ids.insert(intAt(t, idKey));
        return ids;
    }
};

TEST_F(ListRedrawTest, TheForgeDrawnAgainAfterTheRecordChangedShowsOnlyTheNewList) {
    // Four items, two star steps: two groups over several pages, a quarter not listed.
    const int indexes[] = {40102, 40501, 40601, 40301};
    for (int i = 0; i < 40; ++i) addForgePiece(1 + i, indexes[i % 4], 0, i % 2);
    EquipEvolutionLayer* screen = EquipEvolutionLayer::createWithEquipId(0);
    hub->addScreenUiChild(screen);
    stepFrames(2);
    const int limit = intAt(KTStatic::shared()->getConfigJson("itemStep"), "starlimit");
    auto listed = [&](const Json::Value& p) {
        const int total =
            KTStatic::shared()->getCardJsonByInt(0, intAt(p, "props_index"), "star") + intAt(p, "starStep");
        return intAt(p, "starStep") != limit && total > 3;
    };
    const Shown first = shownBy(screen, "props_id");
    ASSERT_GT(first.listed.size(), 12u);
    ASSERT_EQ(setOf(first.listed), ownedIds("propsListJson", "props_id", listed));

    // Pieces sold, one at the last step, one moved to another group, one new; the whole list
    // replaced, as a login answer replaces it.
    Json::Value pieces = doc()["propsListJson"];
    for (int id : {first.listed[0], first.listed[1], first.listed[5], first.listed.back()})
        pieces.removeMember(std::to_string(id));
    pieces[std::to_string(first.listed[2])]["starStep"] = limit;
    pieces[std::to_string(first.listed[3])]["starStep"] =
        1 - intAt(pieces[std::to_string(first.listed[3])], "starStep");
    doc()["propsListJson"] = pieces;
    addForgePiece(99, 40301, 0, 1);
    TMMessageManager::shared()->postMessage(kt::msg::kEquipmentChanged);
    stepFrames(1);

    const std::set<int> now = ownedIds("propsListJson", "props_id", listed);
    const Shown after = shownBy(screen, "props_id");
    EXPECT_EQ(after.cells, static_cast<int>(screen->cells.size())) << "no cell of the old list is left";
    EXPECT_EQ(after.listed.size(), now.size());
    EXPECT_EQ(setOf(after.listed), now);
    EXPECT_EQ(after.listed.size(), setOf(after.listed).size()) << "each piece once";

    // Page two of every long group, and a tap on its first face, read the new records.
    ASSERT_GT(turnPages(screen), 0);
    const Shown turned = shownBy(screen, "props_id");
    for (int id : turned.faces) EXPECT_TRUE(now.count(id)) << id;
    for (PagedCardCell* cell : findAll<PagedCardCell>(screen)) {
        if (cell->currentPage < 2) continue;
        tap(cell->convertToWorldSpace(cell->faceFrames[0]->getPosition()));
        EXPECT_EQ(screen->selectedId, intAt(cell->records[cell->firstOnPage()], "props_id"));
        break;
    }
}

TEST_F(ListRedrawTest, AListReplacedBeforeTheRedrawIsReadAgainByIdNotThroughWhatWasFreed) {
    const int indexes[] = {40102, 40501, 40601, 40301};
    for (int i = 0; i < 40; ++i) addForgePiece(1 + i, indexes[i % 4], 0, i % 2);
    EquipEvolutionLayer* screen = EquipEvolutionLayer::createWithEquipId(0);
    hub->addScreenUiChild(screen);
    stepFrames(2);
    const Shown first = shownBy(screen, "props_id");
    ASSERT_GT(first.listed.size(), 12u);

    // The whole list written anew with no message (a reply that does not concern the forge):
    // the cells' pointers are gone with the old list. A piece sold, another levelled.
    Json::Value pieces = doc()["propsListJson"];
    const int sold = first.listed[1];
    const int levelled = first.listed[0];
    pieces.removeMember(std::to_string(sold));
    pieces[std::to_string(levelled)]["props_level"] = 77;
    doc()["propsListJson"] = pieces;

    // Page turns and reads before the screen lists again: each piece found in the new list,
    // the sold one read as nothing.
    ASSERT_GT(turnPages(screen), 0);
    PagedCardCell* head = screen->cells[0].get();
    EXPECT_EQ(intAt(head->records[0], "props_level"), 77);
    EXPECT_TRUE(head->records[1].isNull());
    std::vector<int> now;
    for (PagedCardCell* cell : findAll<PagedCardCell>(screen))
        for (const Json::Value& r : cell->records) now.push_back(intAt(r, "props_id"));
    std::vector<int> expected = first.listed;
    expected[1] = 0;
    EXPECT_EQ(now, expected);

    // The redraw lists the new record.
    TMMessageManager::shared()->postMessage(kt::msg::kEquipmentChanged);
    stepFrames(1);
    const Shown after = shownBy(screen, "props_id");
    EXPECT_EQ(after.listed.size(), first.listed.size() - 1);
    EXPECT_EQ(std::count(after.listed.begin(), after.listed.end(), sold), 0);
}

TEST_F(ListRedrawTest, TheStrengthenScreenBuiltAgainWhileOpenDropsTheOldCells) {
    addHero(1, 20601);  // the target
    // Four classes of 15: each runs over a page.
    const int heroes[] = {20101, 20201, 20102, 20301};
    for (int i = 0; i < 60; ++i) addHero(2 + i, heroes[i % 4], 1, 0, i % 2);
    ScreenHone* screen = ScreenHone::instance();
    screen->initScreenHone(2, cardOf(1), false, 0);
    hub->addScreenUiChild(screen);
    stepFrames(1);
    const Shown first = shownBy(screen, "card_id");
    ASSERT_EQ(first.listed.size(), 60u);
    ASSERT_GT(turnPages(screen), 0);

    // Cards gone from the record, then the screen opened again over itself (an opener takes
    // the open one).
    for (int id : {2, 3, 7, 30}) doc()["cardListJson"].removeMember(std::to_string(id));
    ASSERT_EQ(ScreenHone::instance(), screen);
    screen->initScreenHone(2, cardOf(1), false, 0);
    stepFrames(1);

    const std::set<int> now =
        ownedIds("cardListJson", "card_id", [](const Json::Value& c) { return intAt(c, "card_id") != 1; });
    const Shown after = shownBy(screen, "card_id");
    EXPECT_EQ(after.cells, static_cast<int>(screen->cells.size())) << "no cell of the first build is left";
    EXPECT_EQ(after.listed.size(), 56u);
    EXPECT_EQ(setOf(after.listed), now);
    ASSERT_GT(turnPages(screen), 0);
    for (int id : shownBy(screen, "card_id").faces) EXPECT_TRUE(now.count(id)) << id;
}

TEST_F(ListRedrawTest, TheTrainingScreenBuiltAgainShowsTheChangedRecord) {
    // Four star totals of 12: each runs over a page.
    const int heroes[] = {20101, 20201, 20102, 20301};
    for (int i = 0; i < 48; ++i) addHero(1 + i, heroes[i % 4], 1, 0, i % 2);
    TrainingLayer* training = TrainingLayer::instance();
    training->initTrainingLayer();
    hub->addScreenUiChild(training);
    stepFrames(1);
    ASSERT_EQ(shownBy(training, "card_id").listed.size(), 48u);

    // One card gone, one moved to another group, the whole list written anew.
    Json::Value cards = doc()["cardListJson"];
    cards.removeMember("4");
    cards["5"]["starStep"] = 1 - intAt(cards["5"], "starStep");
    doc()["cardListJson"] = cards;
    training->initTrainingLayer();
    stepFrames(1);

    const std::set<int> now = ownedIds("cardListJson", "card_id", [](const Json::Value&) { return true; });
    const Shown after = shownBy(training, "card_id");
    EXPECT_EQ(after.cells, static_cast<int>(training->cells.size()));
    EXPECT_EQ(setOf(after.listed), now);
    EXPECT_EQ(after.listed.size(), 47u);
    ASSERT_GT(turnPages(training), 0);
    for (int id : shownBy(training, "card_id").faces) EXPECT_TRUE(now.count(id)) << id;
}

}  // namespace
}  // namespace kt::test
