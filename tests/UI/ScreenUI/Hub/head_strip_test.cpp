/*
 * Drives the strip of squad heads with taps and drags and checks its cells, their frames and
 * pictures, and the screens a tap opens. Level, current squad and hero records are set before
 * enterMainGame(), because the strip is drawn from them while the home screen is built. A record
 * changed later shows up only after the cards-changed message. Slots count from 0, while a
 * record's "card_posN" holds the slot in squad N plus one. The frame marks a pressed or selected
 * cell, and framesShown() is how the tests read it. Single cells and the squad screen's strip are
 * also built by hand, outside the home screen.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "Classes/UI/ScreenUI/Squads/SquadLayer.h"
#include "framework/KTMessages.h"
#include "framework/TMMessageManager.h"
#include "tests/UI/ScreenUI/Hub/StripTestKit.h"

namespace {

using kt::test::HomeScreenTest;

// One player level and the strip it must give. The locked cell, where there is one, stands last,
// so its slot is cells - 1.
struct SlotsCase {
    const char* label;
    int level;
    size_t cells;
    int locked;          // the locked cell's slot, -1: none
    std::string unlock;  // its label
    std::string tip;     // the toast of a tap on it
};
// Googletest finds this by argument type and prints the label for a failing case; without it the
// struct would be dumped as raw bytes.
void PrintTo(const SlotsCase& c, std::ostream* os) { *os << c.label; }

class StripSlotsTable : public HomeScreenTest, public ::testing::WithParamInterface<SlotsCase> {};

TEST_P(StripSlotsTable, ShowsOneLockedCellAfterTheUnlockedOnesAndItsTip) {
    const SlotsCase& c = GetParam();
    setLevel(c.level);
    ScreenUI* hub = enterMainGame();
    ASSERT_EQ(strip()->getCells().size(), c.cells);
    std::vector<int> locked;
    for (const auto& cell : strip()->getCells())
        if (cell->isLocked()) locked.push_back(cell->getSlot());
    // The whole list is compared, so a second locked cell fails as well as one on the wrong slot.
    EXPECT_EQ(locked, c.locked < 0 ? std::vector<int>{} : std::vector<int>{c.locked});
    // Every cell holds the level that opens its slot, shown or not, as the table gives it slot
    // by slot.
    for (const auto& cell : strip()->getCells()) {
        SCOPED_TRACE(cell->getSlot());
        EXPECT_EQ(kt::test::textOf(kt::test::findByName(cell.get(), "unlockLevel")),
                  "Lv:" + std::to_string(KTStatic::shared()->getSlotUnlockLevel(cell->getSlot())));
    }
    if (c.locked < 0) return;
    engine::Node* label = kt::test::findByName(cell(c.locked), "unlockLevel");
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(label->isVisible());
    EXPECT_EQ(kt::test::textOf(label), c.unlock);
    // Scrolled into view first: the locked cell lies past the right edge.
    strip()->getCurrHeadRectEffect(c.locked);
    // The call with -1 takes the selection frame off again and leaves the strip scrolled, so the
    // cell can still be tapped.
    strip()->getCurrHeadRectEffect(-1);
    // Taken before the tap, since a tap on a locked cell may show its toast but must not move the
    // selection or leave the village.
    const int selected = root->get_currentSelectedKeltoSlot();
    kt::test::tap(centreOf(cell(c.locked)));
    EXPECT_EQ(toasts(), std::vector<std::string>{c.tip});
    EXPECT_EQ(mainName(hub), "VillageLayer");
    EXPECT_EQ(root->get_currentSelectedKeltoSlot(), selected);
}

// At level 3 slots 0 to 4 are open and slot 5 is the locked one, which makes 6 cells. At level 12
// slots 0 to 6 are open and slot 7 waits for level 20. At level 20 there are 17 cells and none is
// locked, so the test ends before the tap.
INSTANTIATE_TEST_SUITE_P(Slots, StripSlotsTable,
                         ::testing::Values(SlotsCase{"five_slots", 3, 6, 5, "Lv:5", "Next slot at level 5"},
                                           SlotsCase{"seven_slots", 12, 8, 7, "Lv:20", "Next slot at level 20"},
                                           SlotsCase{"seventeen_slots", 20, 17, -1, "", ""}),
                         [](const auto& info) { return std::string(info.param.label); });

// Two heroes are placed, but only the one with a position in the current squad may appear. If the
// squad number in the key were ignored, the second hero would show up on slot 0 and the list would
// not be just slot 1.
TEST_F(HomeScreenTest, AHeroOnTheCurrentSquadShowsItsHeadOnItsSlot) {
    Json::Value& record = ReturnBaseData::instance()->getBaseDataJson();
    record["cardListJson"]["c1"]["card_index"] = 10101;
    record["cardListJson"]["c1"]["card_pos1"] = 2;  // squad 1, slot 1
    record["cardListJson"]["c2"]["card_index"] = 10102;
    record["cardListJson"]["c2"]["card_pos0"] = 1;  // another squad
    ReturnBaseData::instance()->setCurrentSquad(1);
    enterMainGame();
    std::vector<int> heads;
    for (const auto& c : strip()->getCells())
        if (kt::test::findByName(c.get(), "head")) heads.push_back(c->getSlot());
    EXPECT_EQ(heads, std::vector<int>{1});
    EXPECT_NE(kt::test::findByPicture(cell(1), "10101_small.png"), nullptr);
}

// The tapped slot has to arrive in two places: the selection kept by the root layer and the slot
// the squad screen was opened on. Slot 1 is used so that a value left at 0 would be noticed.
TEST_F(HomeScreenTest, TappingAHeadOpensTheSquadScreenOnItsSlot) {
    ScreenUI* hub = enterMainGame();
    kt::test::tap(centreOf(cell(1)));
    EXPECT_EQ(mainName(hub), "SquadLayer");
    EXPECT_EQ(root->get_currentSelectedKeltoSlot(), 1);
    EXPECT_EQ(SquadLayer::existing()->openedOnSlot, 1);
}

// The press lights the cell at once, before it is known whether a tap or a drag follows. Once the
// touch has become a drag the light must go out, and the release must not count as a tap.
TEST_F(HomeScreenTest, APressLightsTheHeadAndADragAcrossTheStripSelectsNothing) {
    setLevel(3);
    ScreenUI* hub = enterMainGame();
    const engine::Vec2 at = centreOf(cell(2));
    kt::test::touchDown(at);
    EXPECT_EQ(framesShown(), std::vector<int>{2});
    // Two moves of 20 carry the touch 40 to the left, more than half the width of a 60-wide cell.
    kt::test::touchMove(at + engine::Vec2(-20, 0));
    kt::test::touchMove(at + engine::Vec2(-40, 0));
    kt::test::touchUp(at + engine::Vec2(-40, 0));
    EXPECT_TRUE(framesShown().empty());
    EXPECT_EQ(mainName(hub), "VillageLayer");
    // The locked cell does not light.
    strip()->getCurrHeadRectEffect(5);
    // The frame put on slot 5 by the scrolling call has to go first, or the check below would see
    // it and not the effect of the press.
    strip()->getCurrHeadRectEffect(-1);
    kt::test::touchDown(centreOf(cell(5)));
    EXPECT_TRUE(framesShown().empty());
    // Ends the touch without a release, so no tap on the locked cell follows.
    kt::test::touchCancel();
}

// A position of 0 is the right edge of the window and negative values lie to the left of it. A
// negative shift moves the strip's content to the left.
struct ShiftCase {
    const char* label;
    float frameX;  // where the selected cell's frame stands in the world, in cells past W
    int shift;     // in cells
};
void PrintTo(const ShiftCase& c, std::ostream* os) { *os << c.label; }

class StripShiftTable : public HomeScreenTest, public ::testing::WithParamInterface<ShiftCase> {};

// Puts slot 10 at a chosen place by moving the scroll container, then selects it and measures how
// far the strip moved itself. Level 20 gives 17 cells, so slot 10 has neighbours on both sides.
TEST_P(StripShiftTable, BringsTheSelectedCellIntoView) {
    const ShiftCase& c = GetParam();
    setLevel(20);
    enterMainGame();
    const int slot = 10;
    engine::Node* box = strip()->getScrollView()->getContainer();
    const float now = kt::test::worldCenter(cell(slot)->getFrame()).x;
    // Adds the distance from the frame's present centre to the wanted one. For 1.5 cells past the
    // edge the wanted centre is the window's width + 90.
    box->setPositionX(box->getPositionX() + win().width + c.frameX * kCell - now);
    const float before = box->getPositionX();
    strip()->getCurrHeadRectEffect(slot);
    // The reported shift and the container's real movement are checked separately. No frame is
    // stepped in between, so the container must already have moved when the call returns.
    EXPECT_EQ(strip()->getLastScrollShift(), static_cast<int>(c.shift * kCell));
    EXPECT_FLOAT_EQ(box->getPositionX() - before, c.shift * kCell);
    EXPECT_EQ(framesShown(), std::vector<int>{slot});
}

// With W as the window's width, a frame centred at W + 90 moves by -120 to W - 30, half a cell
// inside the edge. One at W + 6 needs a single cell and ends at W - 54. At W - 60 nothing moves,
// and from W - 330 the strip moves one cell to the right, to W - 270.
INSTANTIATE_TEST_SUITE_P(Shifts, StripShiftTable,
                         ::testing::Values(ShiftCase{"one_and_a_half_past_the_edge", 1.5f, -2},
                                           ShiftCase{"just_past_the_edge", 0.1f, -1}, ShiftCase{"in_view", -1.f, 0},
                                           ShiftCase{"left_of_the_view", -5.5f, 1}),
                         [](const auto& info) { return std::string(info.param.label); });

// A change of cards replaces the content layer of the selected cell, and the new content must
// carry the selection frame again.
TEST_F(HomeScreenTest, SquadChangeRedrawsTheSelectedCellWithItsFrame) {
    enterMainGame();
    root->set_currentSelectedKeltoSlot(2);
    SquadHeadCell* before = cell(2);
    engine::RefPtr<engine::Layer> content(before->getContent());  // held, so a new one cannot reuse its address
    // A hero placed on slot 2 of the current squad since the strip was drawn.
    Json::Value& record = ReturnBaseData::instance()->getBaseDataJson();
    record["cardListJson"]["c1"]["card_index"] = 10101;
    record["cardListJson"]["c1"]["card_pos0"] = 3;
    // Writing the record alone changes nothing on screen; the message posted next is what triggers
    // the redraw.
    ASSERT_EQ(kt::test::findByPicture(cell(2), "10101_small.png"), nullptr);
    TMMessageManager::shared()->postMessage(kt::msg::kCardsChanged);
    EXPECT_NE(cell(2)->getContent(), content.get());
    EXPECT_NE(kt::test::findByPicture(cell(2), "10101_small.png"), nullptr) << "the redrawn cell shows the new hero";
    EXPECT_EQ(framesShown(), std::vector<int>{2});
    // A selected slot beyond the strip redraws nothing.
    root->set_currentSelectedKeltoSlot(40);
    // Slot 40 has no cell, so the handler must not look one up, and the frame drawn earlier stays
    // on slot 2.
    TMMessageManager::shared()->postMessage(kt::msg::kCardsChanged);
    EXPECT_EQ(framesShown(), std::vector<int>{2});
}

// Style 0 is a cell of the home strip and style 1 one of the squad screen's. The two picture lists
// must be complete, since the test compares them exactly, repeated pictures included.
struct CellCase {
    const char* label;
    int style;
    int squad;
    int cardIndex;                    // 0: an empty slot
    std::vector<std::string> shown;   // pictures shown on the cell
    std::vector<std::string> hidden;  // pictures drawn but hidden
    int stars;
    bool glow;
};
void PrintTo(const CellCase& c, std::ostream* os) { *os << c.label; }

class StripCellTable : public HomeScreenTest, public ::testing::WithParamInterface<CellCase> {};

// Collects the pictures below a node that are really visible, or those that are not. Sprites with
// a name, such as the stars, are left out and checked by that name.
std::vector<std::string> picturesOf(engine::Node* root, bool visible) {
    std::vector<std::string> out;
    for (engine::Sprite* s : kt::test::findAll<engine::Sprite>(root)) {
        bool shown = true;
        // A sprite counts as shown only if each node between it and the root is visible too, so a
        // visible sprite inside a hidden parent is listed as hidden. The root's own visibility is
        // not looked at.
        for (engine::Node* n = s; n && n != root; n = n->getParent()) shown = shown && n->isVisible();
        if (shown == visible && s->getName().empty()) out.push_back(s->getPictureName());
    }
    std::sort(out.begin(), out.end());
    return out;
}

TEST_P(StripCellTable, DrawsTheSlotForItsStyleAndHero) {
    const CellCase& c = GetParam();
    ReturnBaseData* r = ReturnBaseData::instance();
    r->setCurrentSquad(c.squad);
    // Raised beforehand so that the check at the end can tell a flag that was lowered from one
    // that was never set.
    r->squadCell4Fresh = true;
    if (c.cardIndex) {
        Json::Value& card = r->getBaseDataJson()["cardListJson"]["c1"];
        card["card_index"] = c.cardIndex;
        card["card_level"] = 12;
        // The key is built from the squad under test, for instance "card_pos4" for squad 4.
        card["card_pos" + std::to_string(c.squad)] = 2;  // slot 1
    }
    enterMainGame();
    r->initSquadJson();
    // This cell belongs to no scene; the reference held here is what keeps it alive to the end of
    // the test.
    engine::RefPtr<SquadHeadCell> cell = engine::adopt(new SquadHeadCell());
    cell->initSquadHeadCell(c.style, 1);
    std::vector<std::string> shown = picturesOf(cell.get(), true);
    std::vector<std::string> hidden = picturesOf(cell.get(), false);
    std::vector<std::string> wantShown = c.shown, wantHidden = c.hidden;
    // picturesOf() returns sorted names, so the wanted lists are sorted as well and the drawing
    // order plays no part.
    std::sort(wantShown.begin(), wantShown.end());
    std::sort(wantHidden.begin(), wantHidden.end());
    EXPECT_EQ(shown, wantShown);
    EXPECT_EQ(hidden, wantHidden);
    size_t stars = 0;
    for (engine::Sprite* s : kt::test::findAll<engine::Sprite>(cell.get()))
        if (s->getName() == "star") ++stars;
    EXPECT_EQ(stars, static_cast<size_t>(c.stars));
    EXPECT_EQ(kt::test::findByName(cell.get(), "flash") != nullptr, c.glow);
    if (c.style == 1 && c.cardIndex) {
        EXPECT_EQ(kt::test::textOf(kt::test::findByName(cell.get(), "cardLevel")), "12");
        // After a hero is drawn for squad 4 the flag is down; for another squad it is still up.
        EXPECT_EQ(r->squadCell4Fresh, c.squad != 4);
    }
    if (c.style == 1 && !c.cardIndex) {
        EXPECT_NE(kt::test::findByTutorialTag(cell.get(), 100009), nullptr);
    }
}

// On the squad screen a hero does not remove the empty slot's pictures: the five drawn for
// "squad_screen_empty" come back in the hidden lists of both hero cases. Hero 10101 brings a glow
// in both styles, but its three stars appear only on the squad screen. Hero 10102 has one star and
// no glow.
INSTANTIATE_TEST_SUITE_P(Cells, StripCellTable,
                         ::testing::Values(CellCase{"home_empty",
                                                    0,
                                                    1,
                                                    0,
                                                    {"squadHeadBg_0.png", "icon_shangzhen_hint.png"},
                                                    {"squadLockIcon.png", "squadRectChoice_0.png"},
                                                    0,
                                                    false},
                                           CellCase{"home_marked_hero",
                                                    0,
                                                    1,
                                                    10101,
                                                    {"squadHeadBg_0.png", "icon_shangzhen_hint.png", "squadHeadBg.png",
                                                     "squadRect_3.png"},
                                                    {"squadLockIcon.png", "squadRectChoice_0.png"},
                                                    0,
                                                    true},
                                           CellCase{"squad_screen_empty",
                                                    1,
                                                    1,
                                                    0,
                                                    {"squadHeadBg_1.png", "emptyHead.png", "squadUnlockRect.png"},
                                                    {"squadRectNormal.png", "squadLockIcon.png"},
                                                    0,
                                                    false},
                                           CellCase{"squad_screen_marked_hero_on_squad_4",
                                                    1,
                                                    4,
                                                    10101,
                                                    {"squadRectNormal_1.png", "kp_2.png"},
                                                    {"squadHeadBg_1.png", "emptyHead.png", "squadUnlockRect.png",
                                                     "squadRectNormal.png", "squadLockIcon.png", "squadHeadBg.png"},
                                                    3,
                                                    true},
                                           CellCase{"squad_screen_plain_hero",
                                                    1,
                                                    1,
                                                    10102,
                                                    {"squadRectNormal_1.png"},
                                                    {"squadHeadBg_1.png", "emptyHead.png", "squadUnlockRect.png",
                                                     "squadRectNormal.png", "squadLockIcon.png", "squadHeadBg.png"},
                                                    1,
                                                    false}),
                         [](const auto& info) { return std::string(info.param.label); });

// Hero 10102 is drawn with picture 20202, so the file name cannot be taken from the card index
// alone, as hero 10101 would suggest.
TEST_F(HomeScreenTest, AHeroWithItsOwnPictureShowsIt) {
    Json::Value& card = ReturnBaseData::instance()->getBaseDataJson()["cardListJson"]["c1"];
    card["card_index"] = 10102;
    card["card_pos1"] = 1;
    ReturnBaseData::instance()->setCurrentSquad(1);
    enterMainGame();
    EXPECT_NE(kt::test::findByPicture(cell(0), "20202_small.png"), nullptr);
}

TEST_F(HomeScreenTest, TheSquadScreenStripPushesTheFormationScreen) {
    ScreenUI* hub = enterMainGame();
    // The selection is set before the strip is built, because the frame must already stand on slot
    // 1 without a further call.
    root->set_currentSelectedKeltoSlot(1);
    engine::RefPtr<SquadHeadList> top = engine::adopt(new SquadHeadList());
    top->init();
    top->initSquadHeadList(1, {win().width / 2, win().height / 2});
    root->addChild(top, 5);
    std::vector<int> selected;
    for (const auto& c : top->getCells())
        if (c->getFrame()->isVisible()) selected.push_back(c->getSlot());
    EXPECT_EQ(selected, std::vector<int>{1});
    engine::Node* formation = kt::test::findByTutorialTag(top.get(), 200011);
    ASSERT_NE(formation, nullptr);
    kt::test::tapNode(formation);
    EXPECT_EQ(topName(hub), "SetSquadLayer");
    // The strip was added to the root layer by this test and not by the hub, so the test takes it
    // off itself.
    top->removeFromParent();
}

}  // namespace
