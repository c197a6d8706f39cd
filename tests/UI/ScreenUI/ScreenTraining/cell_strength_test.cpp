// The cell-strengthening screen and its popups: locked cells by stars, the predicted gain,
// silver, level and bar (whole numbers where the item tab takes them), MAX, the held count,
// select-all on a material page, the "hz" bytes, the confirmation above three stars, and
// the level-up popup's texts.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "Classes/UI/ScreenUI/ScreenTraining/CellStrengthLayer.h"
#include "Classes/UI/ScreenUI/ScreenTraining/CellStrengthPopups.h"
#include "Classes/UI/ScreenUI/Squads/ScreenEquip.h"
#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/widgets/MyScrollView.h"
#include "Classes/widgets/PageOfCard.h"
#include "framework/KTMessages.h"
#include "framework/TMButton.h"
#include "framework/TMMessageManager.h"
#include "framework/TMProgressBar.h"
#include "tests/UI/ScreenUI/ScreenTraining/CardGrowthTestKit.h"
#include "tests/support/NetHarness.h"

namespace kt::test {
namespace {

using kt::services::Wire;
using kt::services::WireReader;

class CellStrengthTest : public CardGrowthTest {
protected:
    // Hero 9001: 10104, six stars, every cell open; its body cell at 250 experience.
    void SetUp() override {
        CardGrowthTest::SetUp();
        Json::Value hero = card(9001, 10104);
        hero["snake_body"] = 250;
        hero["snake_atk"] = 850;
        addCard(hero);
    }
    CellStrengthLayer* open(int heroId = 9001, int cell = 0) {
        CellStrengthLayer* screen = CellStrengthLayer::create();
        hub->addScreenUiChild(screen);
        stepFrames(2);
        if (heroId) {
            engine::RefPtr<engine::Integer> id(engine::Integer::create(heroId));
            TMMessageManager::shared()->postMessage(kt::msg::kCardChosenForGrowth, id.get());
        }
        if (cell) screen->selectCell(cell);
        return screen;
    }
    // A free card, three stars (10102) or four (10101).
    void addFree(int id, int hero) { addCard(card(id, hero)); }
    void tapFace(CellStrengthLayer* screen, int cell, int face) {
        screen->checkCollideByCellRect(worldCenter(screen->cells[cell]->faceFrames[face]));
    }
};

TEST_F(CellStrengthTest, LockedCellsFollowTheStars) {
    struct Case {
        int hero, step;
        std::vector<bool> locked;  // cells 1-4
    };
    const Case cases[] = {{10102, 0, {false, false, true, true}},   // 3
                          {10101, 0, {false, false, true, true}},   // 4
                          {10101, 1, {false, false, false, true}},  // 5
                          {10101, 2, {false, false, false, false}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.hero) + " step " + std::to_string(c.step));
        addCard(card(7000, c.hero, 60, c.step));
        CellStrengthLayer* screen = open(7000);
        for (int cell = 1; cell <= 4; ++cell) {
            EXPECT_EQ(screen->isCellLocked(cell), c.locked[cell - 1]) << "cell " << cell;
            EXPECT_EQ(screen->liquids[cell - 1]->isGrayScale(), c.locked[cell - 1]);
        }
        if (c.locked[3]) {
            screen->selectCell(4);
            EXPECT_EQ(takeToasts(), std::vector<std::string>{"Opens with cell 5"});
            EXPECT_EQ(screen->selectedCell, 0);
        }
        hub->closeScreenChildrens();
        stepFrames(2);
    }
}

TEST_F(CellStrengthTest, TwoFourStarCardsPredictGainSilverLevelAndBar) {
    addFree(1, 10101);
    addFree(2, 10101);
    CellStrengthLayer* screen = open(9001, 3);
    ASSERT_EQ(screen->cells.size(), 1u);
    tapFace(screen, 0, 0);
    tapFace(screen, 0, 1);
    EXPECT_EQ(screen->gain, 160);
    EXPECT_EQ(screen->silverCost, 1600);
    EXPECT_EQ(screen->costLabel->getString(), "1600");
    EXPECT_EQ(screen->levelLabel->getString(), "Lv2");
    EXPECT_TRUE(screen->bar->isVisible());
    EXPECT_EQ(screen->bar->getProgress(), 110);
    EXPECT_EQ(screen->bar->getProgressMax(), 300);
    tapFace(screen, 0, 1);  // taken back
    EXPECT_EQ(screen->gain, 80);
    EXPECT_EQ(screen->selectedIds.size(), 1u);
}

// The lists read the materials where the record keeps them: one the record lost since the
// list was made (used elsewhere, or sold) is not chosen, the others still are.
TEST_F(CellStrengthTest, AMaterialGoneFromTheRecordIsNotChosen) {
    addFree(1, 10101);
    addFree(2, 10101);
    CellStrengthLayer* screen = open(9001, 3);
    ASSERT_EQ(screen->cells.size(), 1u);
    StrengthCell* cell = screen->cells[0].get();
    ASSERT_EQ(cell->size(), 2);
    const int goneAt = cell->records[0]["card_id"].asInt() == 1 ? 0 : 1;
    doc()["cardListJson"].removeMember("1");
    tapFace(screen, 0, goneAt);
    EXPECT_EQ(screen->selectedIds.size(), 0u);
    EXPECT_EQ(screen->gain, 0);
    tapFace(screen, 0, 1 - goneAt);
    ASSERT_EQ(screen->selectedIds.size(), 1u);
    EXPECT_EQ(screen->selectedIds[0].asInt(), 2);
    EXPECT_EQ(screen->gain, 80);
}

TEST_F(CellStrengthTest, ItemsFeedWholeNumbers) {
    addStack(500, 47010, 30);  // 3 stars
    CellStrengthLayer* screen = open(9001, 3);
    screen->openTab(4);
    ASSERT_NE(screen->selectedItemFace, nullptr);  // the first item, chosen at once
    screen->onItemSelectMax();
    EXPECT_EQ(screen->itemCount, 13);  // 250 + 13 x 60 reaches 1000, 12 do not
    mergeTables({{"config", json(R"({"snakehome": {"starexp": [12.5, 20, 12.5, 80]}})")}});
    CellStrengthLayer* halves = open(9001, 3);
    halves->openTab(4);
    for (int i = 1; i < 3; ++i) {
        touchDown(worldCenter(halves->plusSprite));
        touchUp(worldCenter(halves->plusSprite));
    }
    EXPECT_EQ(halves->itemCount, 3);
    EXPECT_EQ(halves->gain, 54);  // (12 x 3) x 1.5, not 12.5 x 3 x 1.5
}

TEST_F(CellStrengthTest, SevenThreeStarItemsAndTheLastLevel) {
    addStack(500, 47010, 30);
    CellStrengthLayer* screen = open(9001, 2);  // defence: 0 experience
    screen->openTab(4);
    for (int i = 1; i < 7; ++i) screen->itemSelectContinue(0);  // without a held control: nothing
    EXPECT_EQ(screen->itemCount, 1);
    screen->plusHeld = true;
    for (int i = 1; i < 7; ++i) screen->itemSelectContinue(0);
    screen->plusHeld = false;
    EXPECT_EQ(screen->itemCount, 7);
    EXPECT_EQ(screen->gain, 420);
    EXPECT_EQ(screen->silverCost, 2800);

    // From 850 three items reach the last level; from 0 ten are not enough.
    screen->selectCell(1);
    screen->onItemSelectMax();
    EXPECT_EQ(screen->itemCount, 3);
    EXPECT_TRUE(screen->topLevelReached);
    EXPECT_TRUE(screen->maxSign->isVisible());
    EXPECT_FALSE(screen->bar->isVisible());
    doc()["propsListJson"]["500"]["props_count"] = 10;
    screen->selectCell(2);
    screen->onItemSelectMax();
    EXPECT_EQ(screen->itemCount, 10);
    EXPECT_FALSE(screen->topLevelReached);

    // At the last level more is refused, and the strengthening still goes.
    screen->selectCell(1);
    screen->onItemSelectMax();
    touchDown(worldCenter(screen->plusSprite));
    touchUp(worldCenter(screen->plusSprite));
    EXPECT_EQ(screen->itemCount, 3);
    EXPECT_EQ(takeToasts(), std::vector<std::string>{"The cell is at its top"});
    SentFrames sent;
    screen->onStrengthClick();
    ASSERT_EQ(sent.codes(), std::vector<std::string>{"hz"});
    WireReader in(sent.frames()[0].payload);
    in.i32();
    const std::vector<int32_t> expected = {9001, 0, 0, 0, 0, 2, 47010, 3};
    for (int32_t v : expected) EXPECT_EQ(in.i32(), v);
    EXPECT_EQ(sent.frames()[0].payload.size(), 4 * (expected.size() + 1));
}

TEST_F(CellStrengthTest, HoldingPlusRepeatsEveryFrameAfterTheDelay) {
    addStack(500, 47010, 30);
    CellStrengthLayer* screen = open(9001, 2);
    screen->openTab(4);
    const engine::Vec2 plus = worldCenter(screen->plusSprite);
    touchDown(plus);
    touchUp(plus);
    EXPECT_EQ(screen->itemCount, 2);  // a tap: one step
    touchDown(plus);
    stepFrames(30);  // 0.5 s
    touchUp(plus);
    EXPECT_EQ(screen->itemCount, 3);
    touchDown(plus);
    while (!screen->isScheduled(engine::selector(&CellStrengthLayer::itemSelectContinue))) stepFrames(1);
    stepFrames(10);
    touchUp(plus);
    EXPECT_EQ(screen->itemCount, 14);
    touchDown(plus);
    stepFrames(60);
    touchCancel();
    const int held = screen->itemCount;
    stepFrames(10);
    EXPECT_EQ(screen->itemCount, held);  // a cancel adds no step and stops the repeat
    // Never past the stack; the minus control never below one.
    doc()["propsListJson"]["500"]["props_count"] = 5;
    touchDown(plus);
    stepFrames(120);
    touchUp(plus);
    EXPECT_EQ(screen->itemCount, 5);
    const engine::Vec2 minus = worldCenter(screen->minusSprite);
    touchDown(minus);
    stepFrames(120);
    touchUp(minus);
    EXPECT_EQ(screen->itemCount, 1);
}

TEST_F(CellStrengthTest, HeldPlusAtTheTopWarnsOncePerHold) {
    addStack(500, 47010, 30);
    CellStrengthLayer* screen = open(9001, 1);
    screen->openTab(4);
    screen->onItemSelectMax();
    ASSERT_TRUE(screen->topLevelReached);
    takeToasts();
    touchDown(worldCenter(screen->plusSprite));
    stepFrames(90);
    touchUp(worldCenter(screen->plusSprite));
    EXPECT_EQ(takeToasts().size(), 1u);
}

TEST_F(CellStrengthTest, HeroAndCellNeededFirst) {
    addFree(1, 10101);
    addStack(500, 47010, 30);
    CellStrengthLayer* screen = open(0);
    screen->selectCell(1);
    screen->onStrengthClick();
    screen->onItemSelectMax();
    EXPECT_EQ(takeToasts(), std::vector<std::string>(3, "Choose a hero first"));
    engine::RefPtr<engine::Integer> id(engine::Integer::create(9001));
    TMMessageManager::shared()->postMessage(kt::msg::kCardChosenForGrowth, id.get());
    tapFace(screen, 0, 0);
    screen->cells[0]->allChoiceDown();
    screen->onStrengthClick();
    EXPECT_EQ(takeToasts(), std::vector<std::string>(3, "Choose a cell first"));
    screen->selectCell(3);
    screen->onStrengthClick();
    EXPECT_EQ(takeToasts(), std::vector<std::string>{"Choose something to feed"});
}

TEST_F(CellStrengthTest, SelectAllStopsAtTheLastLevel) {
    for (int id = 1; id <= 12; ++id) addFree(id, 10101);  // 80 each
    Json::Value& hero = doc()["cardListJson"]["9001"];
    hero["snake_def"] = 700;  // 300 more reach the last level: the fourth card
    CellStrengthLayer* screen = open(9001, 2);
    ASSERT_EQ(screen->cells.size(), 1u);
    StrengthCell* page = screen->cells[0].get();
    EXPECT_EQ(page->faceFrames.size(), 12u);
    page->allChoiceDown();
    EXPECT_EQ(screen->selectedIds.size(), 4u);
    EXPECT_TRUE(page->selectAllMark->isVisible());
    EXPECT_TRUE(screen->topLevelReached);
    tapFace(screen, 0, 5);
    EXPECT_EQ(takeToasts(), std::vector<std::string>{"The cell is at its top"});
    page->allChoiceDown();
    EXPECT_TRUE(screen->selectedIds.empty());
    EXPECT_FALSE(page->selectAllMark->isVisible());
    for (engine::Sprite* mark : page->faceMarks) EXPECT_FALSE(mark->isVisible());
}

TEST_F(CellStrengthTest, ShortGroupsKeepTwelveMarks) {
    for (int id = 1; id <= 5; ++id) addFree(id, 10101);
    CellStrengthLayer* screen = open(9001, 1);
    ASSERT_EQ(screen->cells.size(), 1u);
    EXPECT_EQ(screen->cells[0]->faceFrames.size(), 5u);
    EXPECT_EQ(screen->cells[0]->faceMarks.size(), 12u);
}

TEST_F(CellStrengthTest, MaterialGroupsGoFewestStarsFirst) {
    // Added most stars first, so neither the arrival order nor stars downward passes.
    addFree(1, 10104);               // 6
    addFree(2, 10103);               // 5
    addCard(card(3, 10102, 60, 1));  // 3 + 1 step
    addFree(4, 10101);               // 4
    addFree(5, 10102);               // 3
    auto equipment = [&](int id, int type, int index, int step) {
        Json::Value& p = addStack(id, index, 1);
        p["props_type"] = type;
        p["starStep"] = step;
    };
    equipment(601, 1, 45101, 2);                                                                     // 3 + 2
    equipment(602, 0, 40102, 0);                                                                     // 4
    equipment(603, 1, 45101, 0);                                                                     // 3
    equipment(604, 0, 40101, 0);                                                                     // 3
    equipment(605, 33, 42101, 0);                                                                    // 2
    const std::pair<int, int> gemList[] = {{801, 43212}, {802, 43205}, {803, 43050}, {804, 49999}};  // 4, 2, 1, none
    for (const auto& [id, index] : gemList) {
        Json::Value& g = doc()["gemListJson"][std::to_string(id)];
        g["gem_id"] = id;
        g["gem_index"] = index;
        g["gem_pos"] = -1;
    }
    struct Case {
        int tab;
        const char* idKey;
        std::vector<std::vector<int>> groups;  // ids of each cell, cell order
    };
    const Case cases[] = {
        {2, "card_id", {{5}, {3, 4}, {2}, {1}}},
        {100, "props_id", {{605}, {603, 604}, {602}, {601}}},
        {9, "gem_id", {{803, 804}, {802}, {801}}},  // no star: the lowest group
    };
    CellStrengthLayer* screen = open(9001, 1);
    for (const Case& c : cases) {
        screen->openTab(c.tab);
        std::vector<std::vector<int>> shown;
        for (auto& cell : screen->cells) {
            std::vector<int> ids;
            for (const Json::Value& r : cell->records) ids.push_back(r[c.idKey].asInt());
            std::sort(ids.begin(), ids.end());
            shown.push_back(ids);
        }
        EXPECT_EQ(shown, c.groups) << "tab " << c.tab;
    }
    // The item tab reads its groups in the same order: the one-star stack leads and is
    // the one chosen at once.
    addStack(500, 47010, 5);  // 3 stars
    addStack(501, 47011, 5);  // 1
    screen->openTab(4);
    ASSERT_NE(screen->selectedItemFace, nullptr);
    EXPECT_EQ(screen->selectedItemFace->getTag(), 501);
}

TEST_F(CellStrengthTest, FeedingCardsSendsTheirIdsAndAsksAboveThreeStars) {
    addFree(7001, 10102);  // 3 stars
    addFree(7002, 10101);  // 4 stars
    CellStrengthLayer* screen = open(9001, 3);
    ASSERT_EQ(screen->cells.size(), 2u);  // 3 stars first
    SentFrames sent;
    tapFace(screen, 0, 0);
    screen->onStrengthClick();
    ASSERT_EQ(sent.codes(), std::vector<std::string>{"hz"});  // no question for 3 stars
    tapFace(screen, 1, 0);
    sent.clear();
    screen->onStrengthClick();
    MyAlertView* ask = lastAlert();
    ASSERT_NE(ask, nullptr);
    EXPECT_EQ(ask->alertTag, "50013");
    EXPECT_TRUE(sent.frames().empty());
    press(ask, 0);
    ASSERT_EQ(sent.codes(), std::vector<std::string>{"hz"});
    WireReader in(sent.frames()[0].payload);
    in.i32();
    const std::vector<int32_t> expected = {9001, 2, 2, 7001, 7002, 0, 0, 0};
    for (int32_t v : expected) EXPECT_EQ(in.i32(), v);
    EXPECT_EQ(sent.frames()[0].payload.size(), 4 * (expected.size() + 1));
}

TEST_F(CellStrengthTest, TheQuestionFollowsWhatIsFedWhenTwoShareAnIndex) {
    addFree(7001, 10101);  // two four-star copies of one hero
    addFree(7002, 10101);
    CellStrengthLayer* screen = open(9001, 3);
    ASSERT_EQ(screen->cells.size(), 1u);
    tapFace(screen, 0, 0);
    tapFace(screen, 0, 1);
    tapFace(screen, 0, 1);  // one taken out: its index goes with it
    ASSERT_EQ(screen->selectedIds.size(), 1u);
    SentFrames sent;
    screen->onStrengthClick();
    MyAlertView* ask = lastAlert();
    ASSERT_NE(ask, nullptr);
    EXPECT_EQ(ask->alertTag, "50013");
    EXPECT_TRUE(sent.frames().empty());
}

TEST_F(CellStrengthTest, SuccessShowsTheLevelUpAndRedraws) {
    addFree(1, 10101);
    CellStrengthLayer* screen = open(9001, 3);  // body 250: level 1
    tapFace(screen, 0, 0);
    Json::Value raised = cardOf(9001);
    raised["snake_body"] = 330;
    Wire w;
    w.i32(4000);
    squadUpdate(w, {raised});
    w.ints({1, 1, 0, 0, 0});
    dispatchReply("hz", 0, w.bytes);
    EXPECT_EQ(takeToasts(), std::vector<std::string>{"Cell strengthened"});
    auto shown = popups<CellStrengthEffectLayer>();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(textOf(findByName(shown[0], "oldLevel")), "Lv1");
    EXPECT_EQ(textOf(findByName(shown[0], "newLevel")), "Lv2");
    EXPECT_TRUE(screen->selectedIds.empty());
    EXPECT_TRUE(screen->cells.empty());  // the fed card is gone
    EXPECT_EQ(screen->selectedCell, 3);
    // Taps off its button leave it; the button closes it.
    tap(engine::Vec2(5, 5));
    stepFrames(30);
    EXPECT_EQ(popups<CellStrengthEffectLayer>().size(), 1u);
    tapNode(findByName(shown[0], "sure"));
    stepFrames(30);
    EXPECT_TRUE(popups<CellStrengthEffectLayer>().empty());
}

// After a strengthening on the item tab the grid shows what a fresh draw of the record
// shows: at the top, the first item chosen at a count of one, every face with its count.
// When the same items stand in the same places, only the faces whose counts changed are
// made again (both stacks of the item used); an item gone draws the grid anew.
TEST_F(CellStrengthTest, AnItemStrengtheningRedrawsOnlyTheFacesWhoseCountsChanged) {
    struct Face {
        std::string name;
        engine::Vec2 at;
        bool marked;
        std::string count;
    };
    auto facesOf = [](CellStrengthLayer* s) {
        std::vector<Face> out;
        for (PageOfCard* f : s->itemFaces) {
            const engine::Node* mark = f->getChildByName("mark");
            out.push_back({f->getName(), worldCenter(f), mark && mark->isVisible(),
                           f->countLabel ? f->countLabel->getString() : ""});
        }
        return out;
    };
    struct Case {
        const char* label;
        std::vector<int> removedItems;
        std::vector<std::string> remade;  // all when the grid is drawn anew
        bool anew;
    };
    const Case cases[] = {{"30 tonics down to 27", {}, {"item500", "item501"}, false},
                          {"the drops used up", {502}, {}, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        addStack(500, 47010, 30);
        addStack(501, 47010, 5);
        addStack(502, 47011, 8);
        addStack(503, 47150, 4);
        addStack(504, 47151, 6);
        CellStrengthLayer* screen = open(9001, 3);
        screen->openTab(4);
        ASSERT_EQ(screen->itemFaces.size(), 5u);
        std::vector<engine::RefPtr<PageOfCard>> before(screen->itemFaces.begin(), screen->itemFaces.end());
        PageOfCard* other = screen->itemFaces[3];
        tap(worldCenter(other));
        ASSERT_EQ(screen->selectedItemFace.get(), other);
        screen->scrollView->setContentOffset(screen->scrollView->getContentOffset() + engine::Vec2(0, 20), false);

        Wire w;
        w.i32(4000);
        squadUpdate(w, {cardOf(9001)});
        w.i32(0).i32(static_cast<int32_t>(c.removedItems.size()));
        for (int id : c.removedItems) w.i32(id);
        w.ints({0, 1, 500, 27});
        dispatchReply("hz", 0, w.bytes);
        stepFrames(1);
        const std::vector<Face> kept = facesOf(screen);
        const engine::Vec2 offset = screen->scrollView->getContentOffset();
        const size_t count = screen->itemFaces.size();
        std::vector<std::string> remade;
        for (PageOfCard* f : screen->itemFaces) {
            if (std::find_if(before.begin(), before.end(), [f](const auto& b) { return b.get() == f; }) == before.end())
                remade.push_back(f->getName());
        }
        if (c.anew) {
            EXPECT_EQ(remade.size(), count);
        } else {
            std::sort(remade.begin(), remade.end());
            EXPECT_EQ(remade, c.remade);
        }
        EXPECT_EQ(screen->selectedItemFace.get(), screen->itemFaces.front());
        EXPECT_EQ(screen->itemCount, 1);
        EXPECT_EQ(textOf(screen->countLabel), "1");
        for (PageOfCard* f : screen->itemFaces) EXPECT_EQ(f->getParent(), screen->scrollView->getContainer());
        const int silver = screen->silverCost;

        hub->closeScreenChildrens();
        stepFrames(2);
        CellStrengthLayer* fresh = open(9001, 3);
        fresh->openTab(4);
        const std::vector<Face> drawn = facesOf(fresh);
        ASSERT_EQ(kept.size(), drawn.size());
        for (size_t i = 0; i < kept.size(); ++i) {
            SCOPED_TRACE(drawn[i].name);
            EXPECT_EQ(kept[i].name, drawn[i].name);
            EXPECT_EQ(kept[i].at, drawn[i].at);
            EXPECT_EQ(kept[i].marked, drawn[i].marked);
            EXPECT_EQ(kept[i].count, drawn[i].count);
        }
        EXPECT_EQ(offset, fresh->scrollView->getContentOffset());
        EXPECT_EQ(silver, fresh->silverCost);
        hub->closeScreenChildrens();
        stepFrames(2);
    }
}

TEST_F(CellStrengthTest, EffectTexts) {
    struct Case {
        int level, cell;
        std::string text;
    };
    const Case cases[] = {{0, 4, "0"}, {1, 4, "0.5\xEF\xBC\x85"}, {2, 4, "1.2\xEF\xBC\x85"}, {2, 1, "20"}, {9, 3, "25"},
                          {-3, 2, "0"}};
    for (const Case& c : cases) EXPECT_EQ(CellStrengthEffectLayer::effectText(c.level, c.cell), c.text);
    CellStrengthEffectLayer* popup = CellStrengthEffectLayer::create();
    popup->initEffectLayer(0, 1, 4);
    EXPECT_EQ(textOf(findByName(popup, "oldEffect")), "0");
    EXPECT_EQ(textOf(findByName(popup, "newEffect")), "0.5\xEF\xBC\x85");
}

TEST_F(CellStrengthTest, ChoosingTheHeroOpensThePickerAndSkipsTheHeroInTheList) {
    addFree(1, 10101);
    CellStrengthLayer* screen = open(0);
    tapNode(screen->chooseHeroButton);
    ScreenEquip* picker = topScreen<ScreenEquip>();
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->mode, 6);
    hub->closeCurrentScreen();
    stepFrames(2);
    engine::RefPtr<engine::Integer> id(engine::Integer::create(1));
    TMMessageManager::shared()->postMessage(kt::msg::kCardChosenForGrowth, id.get());
    EXPECT_EQ(screen->chosenCardId, 1);
    for (auto& cell : screen->cells) {
        for (const Json::Value& r : cell->records) EXPECT_NE(r["card_id"].asInt(), 1);
    }
}

// Another hero clears the choice; the hero tab lists every free card but the hero chosen:
// the one chosen before comes back, and a card the record gained meanwhile shows.
TEST_F(CellStrengthTest, AnotherHeroClearsTheChoiceAndTheListFollowsTheHeroAndTheRecord) {
    addFree(1, 10101);
    addFree(2, 10101);
    for (int id : {3, 4}) addCard(card(id, 10104))["card_pos0"] = id;  // on the squad
    CellStrengthLayer* screen = open(9001, 3);
    auto listed = [screen] {
        std::vector<int> ids;
        for (auto& cell : screen->cells) {
            for (const Json::Value& r : cell->records) ids.push_back(r["card_id"].asInt());
        }
        std::sort(ids.begin(), ids.end());
        return ids;
    };
    auto choose = [](int hero) {
        engine::RefPtr<engine::Integer> id(engine::Integer::create(hero));
        TMMessageManager::shared()->postMessage(kt::msg::kCardChosenForGrowth, id.get());
    };
    EXPECT_EQ(listed(), (std::vector<int>{1, 2}));
    choose(3);
    EXPECT_EQ(listed(), (std::vector<int>{1, 2, 9001}));
    tapFace(screen, 0, 0);
    ASSERT_EQ(screen->selectedIds.size(), 1u);
    ASSERT_GT(screen->gain, 0);
    choose(4);
    EXPECT_EQ(screen->chosenCardId, 4);
    EXPECT_EQ(screen->selectedIds.size(), 0u);
    EXPECT_EQ(screen->gain, 0);
    EXPECT_EQ(screen->costLabel->getString(), "0");
    for (auto& cell : screen->cells) {
        for (engine::Sprite* mark : cell->faceMarks) EXPECT_FALSE(mark->isVisible());
    }
    EXPECT_EQ(listed(), (std::vector<int>{1, 2, 9001}));
    addFree(5, 10101);
    choose(3);
    EXPECT_EQ(listed(), (std::vector<int>{1, 2, 5, 9001}));
    tapFace(screen, 0, 0);
    EXPECT_EQ(screen->selectedIds.size(), 1u);
}

TEST_F(CellStrengthTest, TabsStandOnThePanelsLowerEdgeAndTheListReachesIt) {
    for (int id = 1; id <= 4; ++id) addFree(id, 10101);
    CellStrengthLayer* screen = open(9001, 1);
    auto worldY = [](const engine::Node* n, float y) { return n->convertToWorldSpace(engine::Vec2(0, y)).y; };
    const float panelLow = worldY(screen->topPanel, 0);
    const float panelTop = worldY(screen->bottomPanel, screen->bottomPanel->getContentSize().height);
    for (TMButton* tab : screen->tabButtons) EXPECT_FLOAT_EQ(worldY(tab, 0), panelLow - 7) << "tab " << tab->getTag();
    const float tabTop = worldY(screen->tabButtons[0], screen->tabButtons[0]->getContentSize().height);
    EXPECT_FLOAT_EQ(worldY(screen->bar, 0), tabTop - 4);
    MyScrollView* list = screen->scrollView;
    EXPECT_FLOAT_EQ(worldY(list, 0), panelTop);
    EXPECT_FLOAT_EQ(worldY(list, list->getViewSize().height), panelLow);
    // A face scrolled up to just under the panel, beside the tabs, is still tapped.
    StrengthCell* cell = screen->cells[0].get();
    engine::Sprite* frame = cell->faceFrames[3];
    cell->setPositionY(cell->getPositionY() + panelLow - 3 - worldCenter(frame).y);
    tap(worldCenter(frame));
    ASSERT_EQ(screen->selectedIds.size(), 1u);
    EXPECT_EQ(screen->selectedIds[0].asInt(), cell->records[3]["card_id"].asInt());
}

// ---- the material cells --------------------------------------------------------------------

class StrengthCellTest : public CellStrengthTest {
protected:
    // Free one-star gems 801 on: eight experience and 100 silver each on any cell.
    void addGems(int count) {
        Json::Value& gems = doc()["gemListJson"];
        for (int i = 0; i < count; ++i) {
            Json::Value g;
            g["gem_id"] = 801 + i;
            g["gem_index"] = 43050;
            g["gem_pos"] = -1;
            gems[std::to_string(801 + i)] = g;
        }
    }
    static std::vector<bool> marks(const StrengthCell* cell) {
        std::vector<bool> out;
        for (const engine::Sprite* m : cell->faceMarks) out.push_back(m->isVisible());
        return out;
    }
    static std::vector<bool> firstShown(int n) {
        std::vector<bool> out(12, false);
        for (int i = 0; i < n; ++i) out[static_cast<size_t>(i)] = true;
        return out;
    }
};

TEST_F(StrengthCellTest, SelectAllTakesThePageUntilTheTopAndAPageTurnDropsIt) {
    addGems(14);
    doc()["cardListJson"]["9001"]["snake_def"] = 960;  // five gems reach the last level
    CellStrengthLayer* screen = open(9001, 2);
    screen->openTab(9);
    ASSERT_EQ(screen->cells.size(), 1u);
    StrengthCell* cell = screen->cells[0].get();
    ASSERT_EQ(cell->pageCount, 2);
    ASSERT_NE(cell->nextItem, nullptr);

    cell->allChoiceDown();
    EXPECT_EQ(screen->selectedIds.size(), 5u);
    EXPECT_EQ(marks(cell), firstShown(5));
    EXPECT_TRUE(cell->selectAllMark->isVisible());
    EXPECT_TRUE(screen->topLevelReached);
    EXPECT_EQ(screen->costLabel->getString(), "500");
    cell->allChoiceDown();  // again: all out
    EXPECT_TRUE(screen->selectedIds.empty());
    EXPECT_TRUE(screen->selectedIndexes.empty());
    EXPECT_EQ(marks(cell), firstShown(0));
    EXPECT_FALSE(screen->topLevelReached);

    // At the top by single taps: select-all refuses and changes nothing.
    for (int k = 0; k < 5; ++k) tapFace(screen, 0, k);
    takeToasts();
    cell->allChoiceDown();
    EXPECT_EQ(takeToasts(), std::vector<std::string>{"The cell is at its top"});
    EXPECT_FALSE(cell->selectAllMark->isVisible());
    EXPECT_EQ(screen->selectedIds.size(), 5u);

    // The next page: the page left loses its choices and its costs.
    tapNode(cell->nextItem);
    EXPECT_EQ(cell->currentPage, 2);
    EXPECT_TRUE(screen->selectedIds.empty());
    EXPECT_TRUE(screen->selectedIndexes.empty());
    EXPECT_EQ(screen->silverCost, 0);
    EXPECT_EQ(screen->costLabel->getString(), "0");
    EXPECT_EQ(marks(cell), firstShown(0));
    for (int k = 0; k < 12; ++k) EXPECT_EQ(cell->getChildByTag(k)->isVisible(), k < 2) << "frame " << k;
    cell->allChoiceDown();  // page 2's two
    ASSERT_EQ(screen->selectedIds.size(), 2u);
    EXPECT_EQ(screen->selectedIds[0].asInt(), cell->records[12]["gem_id"].asInt());
    EXPECT_EQ(screen->selectedIds[1].asInt(), cell->records[13]["gem_id"].asInt());
    tapFace(screen, 0, 5);  // a frame past the group's end
    EXPECT_EQ(screen->selectedIds.size(), 2u);
    tapNode(cell->prevItem);
    EXPECT_EQ(cell->currentPage, 1);
    EXPECT_TRUE(screen->selectedIds.empty());
    EXPECT_EQ(marks(cell), firstShown(0));
    EXPECT_FALSE(cell->selectAllMark->isVisible());
}

// Select-all, taps off, select-all again over two cells, then a chosen card written to other
// stars and new tables: after every step the gain, silver, level and bar are those of the
// choice as it stands, each card's share by its stars now.
TEST_F(StrengthCellTest, TheChoicesSumsFollowEveryStepAndWhatTheyAreReadFrom) {
    // A cell table of rows 100 apart that the choice never tops: the level is the hundreds.
    Json::Value rows(Json::arrayValue);
    for (int i = 0; i < 100; ++i) rows.append(json("{\"exp\": " + std::to_string(100 * (i + 1)) + "}"));
    mergeTables({{"snakehome", rows}});
    // Fourteen cards of four stars in all, the even ones three stars and a step (two pages);
    // three of three stars.
    for (int id = 1; id <= 14; ++id) addCard(id % 2 ? card(id, 10101) : card(id, 10102, 60, 1));
    for (int id = 20; id <= 22; ++id) addFree(id, 10102);
    CellStrengthLayer* screen = open(9001, 2);  // the defence cell, at 0
    ASSERT_EQ(screen->cells.size(), 2u);
    StrengthCell* threes = screen->cells[0].get();
    StrengthCell* fours = screen->cells[1].get();
    ASSERT_EQ(threes->size(), 3);
    ASSERT_EQ(fours->pageCount, 2);

    // What each chosen card brings by its static stars in the record as it stands.
    struct Worth {
        long long exp, silver;
    };
    std::map<int, Worth> byHero = {{10101, {80, 800}}, {10102, {40, 400}}};
    auto expect = [&](const std::string& step) {
        SCOPED_TRACE(step);
        long long exp = 0, silver = 0;
        for (const Json::Value& id : screen->selectedIds) {
            // Read without writing: a write would have the screen read everything again.
            const Json::Value& c = ReturnBaseData::instance()->getCardJson(2, id.asInt());
            const Worth w = byHero.at(c["card_index"].asInt());
            exp += w.exp;
            silver += w.silver;
        }
        EXPECT_EQ(screen->gain, exp);
        EXPECT_EQ(screen->silverCost, silver);
        EXPECT_EQ(screen->costLabel->getString(), std::to_string(silver));
        EXPECT_EQ(screen->levelLabel->getString(), "Lv" + std::to_string(exp / 100));
        EXPECT_TRUE(screen->bar->isVisible());
        EXPECT_EQ(screen->bar->getProgress(), exp % 100);
        EXPECT_EQ(screen->bar->getProgressMax(), 100);
    };
    auto chosen = [&] {
        std::vector<int> ids;
        for (const Json::Value& id : screen->selectedIds) ids.push_back(id.asInt());
        std::sort(ids.begin(), ids.end());
        return ids;
    };
    auto onPage = [](const StrengthCell* cell, std::initializer_list<int> faces) {
        std::vector<int> ids;
        for (int f : faces) ids.push_back(cell->records[f]["card_id"].asInt());
        std::sort(ids.begin(), ids.end());
        return ids;
    };
    auto tapOn = [&](int cell, int face) { tapFace(screen, cell, face); };

    fours->allChoiceDown();
    ASSERT_EQ(screen->selectedIds.size(), 12u);
    expect("the fours' first page");
    threes->allChoiceDown();
    ASSERT_EQ(screen->selectedIds.size(), 15u);
    expect("and the threes");
    for (int face : {2, 5, 7}) {
        tapOn(1, face);
        expect("face " + std::to_string(face) + " off");
    }
    EXPECT_EQ(screen->selectedIds.size(), 12u);
    tapOn(0, 0);
    expect("a three off");
    fours->allChoiceDown();  // its mark went with the taps: the page again
    EXPECT_EQ(screen->selectedIds.size(), 14u);
    expect("the fours again");
    threes->allChoiceDown();
    EXPECT_EQ(chosen().size(), 15u);
    expect("the threes again");
    fours->allChoiceDown();  // now on: all of the page out
    EXPECT_EQ(chosen(), onPage(threes, {0, 1, 2}));
    expect("the fours out");
    fours->allChoiceDown();
    tapOn(1, 4);
    tapOn(1, 4);
    expect("a face off and on");

    // A chosen card of three static stars written to four, then a tap elsewhere: it counts
    // as four from then on.
    const int even = [&] {
        for (int f = 0; f < 12; ++f) {
            const int id = fours->records[f]["card_id"].asInt();
            if (id % 2 == 0) return id;
        }
        return 0;
    }();
    ASSERT_NE(even, 0);
    doc()["cardListJson"][std::to_string(even)]["card_index"] = 10101;
    tapOn(0, 1);
    expect("a card written to four stars");
    tapOn(0, 1);
    expect("and the tap taken back");
    // New tables: every share by the new values.
    mergeTables({{"snakehome", rows}, {"config", json(R"({"snakehome": {"starexp": [10, 20, 30, 50]}})")}});
    byHero = {{10101, {50, 800}}, {10102, {30, 400}}};
    tapOn(0, 2);
    expect("new tables");
    tapOn(1, 0);
    expect("and a four off under them");
}

TEST_F(StrengthCellTest, ShortGroupHitsOnlyItsFramesAndTheTutorialLeadsThroughThree) {
    addGems(5);
    CellStrengthLayer* screen = open(9001, 1);
    screen->openTab(9);
    StrengthCell* cell = screen->cells[0].get();
    EXPECT_EQ(cell->faceFrames.size(), 5u);
    cell->allChoiceDown();
    EXPECT_EQ(screen->selectedIds.size(), 5u);
    EXPECT_EQ(marks(cell), firstShown(5));
    cell->allChoiceDown();
    EXPECT_EQ(marks(cell), firstShown(0));
    EXPECT_EQ(cell->pageMenu, nullptr);
    EXPECT_EQ(findByPicture(cell, "kp_1.png"), nullptr);
    const int tags[] = {100023, 100024, 100025, -1};
    for (int k = 0; k < 4; ++k) EXPECT_EQ(cell->getChildByTag(k)->getTutorialTag(), tags[k]) << "frame " << k;
}

TEST_F(StrengthCellTest, CellsStackTenApartAndTheExtentReachesTwentyPastTheLast) {
    for (int id = 1; id <= 13; ++id) addFree(id, 10101);  // four stars: two pages
    addFree(20, 10102);                                   // three stars
    CellStrengthLayer* screen = open(9001, 1);
    ASSERT_EQ(screen->cells.size(), 2u);
    StrengthCell* threes = screen->cells[0].get();
    StrengthCell* fours = screen->cells[1].get();
    MyScrollView* view = screen->scrollView;
    const float h = engine::Sprite::create("squadRectNormal_0.png")->getContentSize().height;
    const engine::Size bar = engine::Sprite::create("publicStarBar.png")->getContentSize();
    const engine::Size frame = fours->getChildByTag(0)->getContentSize();
    const float W = GameLayer::instance()->winSize.width;
    auto frameY = [](StrengthCell* c, int k) { return c->getChildByTag(k)->getPositionY(); };

    EXPECT_FLOAT_EQ(threes->barY(), view->getViewSize().height - bar.height / 2 - 15);
    EXPECT_FLOAT_EQ(fours->barY(), frameY(threes, 0) - h - 10);
    EXPECT_FLOAT_EQ(fours->getAllPageHigh(1), threes->barY() - (frameY(fours, 8) - 1.5f * h) + 20);
    EXPECT_EQ(view->itemTotal, 5);
    EXPECT_FLOAT_EQ(view->itemExtent * 5, fours->getAllPageHigh(1));
    // The star box at the bar's right end, select-all level with its last star.
    EXPECT_FLOAT_EQ(fours->starBox->getPositionX(), W - 0.7f * fours->starBox->getContentSize().width);
    EXPECT_FLOAT_EQ(fours->selectAllItem->getPositionY(), fours->lastStar->getPositionY());
    // Plates 4 right of their frames and 2 lower; the name on each.
    for (int k : {0, 5}) {
        const engine::Node* plate = fours->getChildByTag(k + 100);
        const engine::Node* f = fours->getChildByTag(k);
        EXPECT_FLOAT_EQ(plate->getPositionX(), f->getPositionX() + 4);
        EXPECT_FLOAT_EQ(plate->getPositionY(),
                        f->getPositionY() - frame.height / 2 - plate->getContentSize().height / 2 - 2);
    }
    size_t names = 0;
    for (engine::Node* n : fours->pageLayer->getChildren()) names += n->getName() == "name" && textOf(n) == "Blade";
    EXPECT_EQ(names, 12u);

    // One cell: its own height is the extent.
    for (int id = 2; id <= 20; ++id) doc()["cardListJson"].removeMember(std::to_string(id));
    screen->drawTab();
    ASSERT_EQ(screen->cells.size(), 1u);
    EXPECT_EQ(screen->scrollView->itemTotal, 1);
    EXPECT_FLOAT_EQ(screen->scrollView->itemExtent, screen->cells[0]->getAllPageHigh(0));
}

TEST_F(StrengthCellTest, TallFramesStillLeaveThePageControlsInsideTheCell) {
    pictures.set("squadHeadBg_0.png", {50, 120});
    for (int id = 1; id <= 13; ++id) addFree(id, 10101);
    addFree(20, 10103);  // five stars: after the fours
    CellStrengthLayer* screen = open(9001, 1);
    ASSERT_EQ(screen->cells.size(), 2u);
    StrengthCell* fours = screen->cells[0].get();
    ASSERT_FLOAT_EQ(fours->getChildByTag(0)->getContentSize().height, 120);
    const float plate = fours->nextPlate->getContentSize().height;
    EXPECT_FLOAT_EQ(screen->cells[1]->barY(), fours->nextPlate->getPositionY() - 1.5f * plate - 10);
    EXPECT_GT(fours->barY() - screen->cells[1]->barY(), fours->barY() - fours->nextItem->getPositionY());
}

}  // namespace
}  // namespace kt::test
