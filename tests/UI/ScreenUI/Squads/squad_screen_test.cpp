// The squad screen, its pages, its buttons and touches, the picker and the placement
// replies, built on a small player record and the squad fixtures.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "Classes/UI/ScreenUI/Arenas/ReturnWorldWarPVPData.h"
#include "Classes/UI/ScreenUI/ScreenRecruiting/RecruitingLayer.h"
#include "Classes/UI/ScreenUI/ScreenTraining/BodyArtLayer.h"
#include "Classes/UI/ScreenUI/ScreenTraining/ScreenHone.h"
#include "Classes/UI/ScreenUI/ScreenVillage/SquadHeadList.h"
#include "Classes/UI/ScreenUI/Squads/ScreenEquip.h"
#include "Classes/UI/ScreenUI/Squads/ScreenThings.h"
#include "Classes/UI/ScreenUI/Squads/SquadLayer.h"
#include "Classes/UI/Shell/ScreenUI.h"
#include "Classes/net/ReturnCommandData.h"
#include "Classes/widgets/MyAlertView.h"
#include "Classes/widgets/MyMessageNotice.h"
#include "Classes/widgets/MyScrollView.h"
#include "Classes/widgets/PageOfCard.h"
#include "engine/LabelBMFont.h"
#include "engine/LabelTTF.h"
#include "framework/KTMessages.h"
#include "framework/TMMessageManager.h"
#include "framework/platform/TMResource.h"
#include "host/services/LoginRecord.h"
#include "tests/UI/ScreenUI/Squads/SquadsTestKit.h"
#include "tests/support/MessageLog.h"
#include "tests/support/NetHarness.h"
#include "tests/widgets/CardTestKit.h"

namespace kt::test {
namespace {

using kt::services::Wire;
using kt::services::WireReader;
namespace login = kt::services::login;

// Builds a card record as the player data holds it. The position counts from 1, so pos 1 is the
// page of slot 0, and pos 0 means the card is owned but not placed.
Json::Value card(int id, int index, int pos, int level = 10) {
    Json::Value c;
    c["card_id"] = id;
    c["card_index"] = index;
    c["card_level"] = level;
    c["card_style"] = 0;
    c["skill0"] = 0;
    c["skill1"] = 0;
    c["starStep"] = 0;
    // There is one position key for each group, 0 to 5. Only group 0, the player's own squad, gets
    // pos; a test that needs another group sets its key afterwards.
    for (int g = 0; g <= 5; ++g) c["card_pos" + std::to_string(g)] = g == 0 ? pos : 0;
    return c;
}

// The equipment counterpart of card(). The type is the slot kind: 0 for a weapon, 1 for armour, 33
// for a cowry. Positions follow the same rule, 1 for slot 0 and 0 for a spare.
Json::Value piece(int id, int type, int index, int pos) {
    Json::Value p;
    p["props_id"] = id;
    p["props_type"] = type;
    p["props_index"] = index;
    p["props_level"] = 1;
    p["props_skillIdx"] = 0;
    p["starStep"] = 0;
    for (int g = 0; g <= 5; ++g) p["props_pos" + std::to_string(g)] = g == 0 ? pos : 0;
    return p;
}

// Helpers to fill the player record, open the squad screen on it, and read back what is on top of
// the screen stack or drawn under a node.
class SquadScreenTest : public SquadsTest {
protected:
    // Keyed by the card's id, so adding the same id again replaces the card. This writes the
    // record only: an open screen shows it after kSquadChanged or another redraw.
    void addCard(const Json::Value& c) { doc()["cardListJson"][std::to_string(c["card_id"].asInt())] = c; }
    void addPiece(const Json::Value& p) { doc()["propsListJson"][std::to_string(p["props_id"].asInt())] = p; }

    // Opens the squad screen as the squad tab does: built on the selected slot, then shown.
    SquadLayer* open(int slot = 0) {
        // The selected slot lives on the root and is read by the buttons and redraws, so it has to
        // agree with the slot the layer is built on.
        root->set_currentSelectedKeltoSlot(slot);
        SquadLayer* squad = SquadLayer::instance();
        squad->initSquadLayer(slot);
        hub->showScreen(squad);
        stepFrames(2);
        return squad;
    }
    // Looks at the top of the stack only. Null therefore means that no picker is on top, whether
    // the stack is empty or another kind of screen covers it.
    ScreenEquip* topPicker() const {
        engine::Array* stack = hub->getScreenStack();
        if (!stack || stack->count() == 0) return nullptr;
        return dynamic_cast<ScreenEquip*>(stack->lastObject());
    }
    // The same look at the top for any screen type, with null when the top is something else.
    template <class T>
    T* topScreen() const {
        engine::Array* stack = hub->getScreenStack();
        if (!stack || stack->count() == 0) return nullptr;
        return dynamic_cast<T*>(stack->lastObject());
    }
    // Texts of the notices now on the root. A test that presses several buttons compares back(),
    // the notice added last.
    std::vector<std::string> toasts() const {
        std::vector<std::string> out;
        for (MyMessageNotice* n : onRoot<MyMessageNotice>()) out.push_back(n->getTextLabel()->getString());
        return out;
    }
    // Returns a marker text when the label is not there, so an absent label cannot be mistaken for
    // one with empty text. It finds LabelTTF only; a bitmap font label such as heroLevel needs its
    // own cast.
    static std::string text(engine::Node* root, const std::string& name) {
        auto* label = dynamic_cast<engine::LabelTTF*>(findByName(root, name));
        return label ? label->getString() : std::string("<none>");
    }
};

TEST_F(SquadScreenTest, PagesAndTheirPictures) {
    addCard(card(1, 10101, 1));
    addCard(card(2, 10102, 3));
    SquadLayer* squad = open();
    // Three slots give three pages whether or not they hold a hero. Positions 1 and 3 are taken,
    // hence 2/3 and a gap on the middle page.
    ASSERT_EQ(squad->cells.size(), 3u);
    EXPECT_EQ(squad->filledLabel->getString(), "2/3");
    // Page 2 is empty: the empty picture with its tutorial tag and the pulsing title.
    SquadCell* empty = squad->cells[1].get();
    EXPECT_FALSE(empty->drawn());
    ASSERT_NE(empty->bigPicture(), nullptr);
    EXPECT_EQ(empty->bigPicture()->getTutorialTag(), SquadCell::kEmptySlotTutorialTag);
    engine::Node* title = findByName(empty, "noKeltoTitle");
    ASSERT_NE(title, nullptr);
    EXPECT_GT(title->numberOfRunningActions(), 0u);
    // "pid" absent: the hero id names the picture; "pid" 1203 replaces it.
    EXPECT_EQ(squad->cells[0]->sheet(), "TP/10101_big.png.plist");
    EXPECT_EQ(squad->cells[2]->sheet(), "TP/1203_big.png.plist");
}

TEST_F(SquadScreenTest, PictureIdZeroKeepsTheHeroId) {
    addCard(card(1, 10103, 1));
    SquadLayer* squad = open();
    // This hero's picture id is 0, which counts as none given, so the sheet is named after the
    // hero id.
    EXPECT_EQ(squad->cells[0]->sheet(), "TP/10103_big.png.plist");
}

TEST_F(SquadScreenTest, ClosingGivesEachSheetBack) {
    addCard(card(1, 10101, 1));
    open();
    TMResource* res = TMResource::shared();
    EXPECT_EQ(res->getUseCount("TP/10101_big.png.plist"), 1);
    // Ten redraws must leave the count at 1. A page that took its sheet again on each redraw
    // without giving the old one back would bring it to 11.
    for (int i = 0; i < 10; ++i) TMMessageManager::shared()->postMessage(kt::msg::kSquadChanged);
    stepFrames(2);
    EXPECT_EQ(res->getUseCount("TP/10101_big.png.plist"), 1);
    hub->closeCurrentScreen();
    stepFrames(2);
    // Objects still waiting in the autorelease pool keep their sheets in use, so the pool is
    // emptied before the screen and the count are checked.
    engine::AutoreleasePool::drain();
    EXPECT_EQ(SquadLayer::existing(), nullptr);
    EXPECT_EQ(res->getUseCount("TP/10101_big.png.plist"), 0);
}

// A change of the squad redraws the pages and the page over the one set of controls;
// opening the screen again builds it anew.
TEST_F(SquadScreenTest, SquadChangeRedrawsPagesOverOneSetOfControls) {
    addCard(card(1, 10101, 1));
    SquadLayer* squad = open();
    // Counts the sprites with this picture in the whole tree below and including the node. A
    // second set of controls laid over the first would show up as a count of 2.
    auto countPictures = [](engine::Node* n, const std::string& picture) {
        int count = 0;
        // A lambda cannot call itself by name, so the walk goes through a std::function captured
        // by reference.
        std::function<void(engine::Node*)> walk = [&](engine::Node* node) {
            if (auto* sprite = dynamic_cast<engine::Sprite*>(node); sprite && sprite->getPictureName() == picture)
                ++count;
            for (engine::Node* c : node->getChildren()) walk(c);
        };
        walk(n);
        return count;
    };
    EXPECT_EQ(squad->filledLabel->getString(), "1/3");
    addCard(card(2, 10102, 2));
    // The selection moves before the message is posted, so the redraw must both draw the new card
    // and turn to page 1, whose hero is Shield.
    root->set_currentSelectedKeltoSlot(1);
    TMMessageManager::shared()->postMessage(kt::msg::kSquadChanged);
    stepFrames(2);
    EXPECT_EQ(squad->filledLabel->getString(), "2/3");
    ASSERT_EQ(squad->cells.size(), 3u);
    EXPECT_TRUE(squad->cells[1]->drawn());
    EXPECT_EQ(text(squad, "heroName"), "Shield");
    EXPECT_EQ(squad->pages->currentPage, 1);
    EXPECT_EQ(countPictures(squad, "upUIBg.png"), 1);
    EXPECT_EQ(countPictures(squad, "squadCellBg04.png"), SquadLayer::kBondPlates);
    // Building again on a layer that is already built has to clear the earlier controls and pages
    // first; otherwise there would be two backgrounds and six cells.
    squad->initSquadLayer(0);
    EXPECT_EQ(countPictures(squad, "upUIBg.png"), 1);
    EXPECT_EQ(squad->cells.size(), 3u);
}

// A change told while another screen covers the squad screen is drawn in the frame after,
// not in the one that told it; a cover gone before then leaves no frame with the old squad.
TEST_F(SquadScreenTest, ACoveredSquadIsDrawnAFrameLaterOrWhenShownAgain) {
    struct Case {
        const char* label;
        bool uncoverAtOnce;
        const char* inTheFirstFrame;
    };
    for (const Case& c : {Case{"still covered", false, "1/3"}, Case{"uncovered before the frame", true, "2/3"}}) {
        SCOPED_TRACE(c.label);
        // Both cases run in one test on one record, so the cards are reset to a squad of one
        // before the screen is opened.
        doc()["cardListJson"] = Json::Value(Json::objectValue);
        addCard(card(1, 10101, 1));
        SquadLayer* squad = open();
        stepFrames(1);
        // The reference keeps the cover alive after the hub removes it. Adding it hides the squad
        // screen, which is what makes the redraw wait.
        engine::RefPtr<engine::Layer> cover(engine::Layer::create());
        hub->addScreenUiChild(cover.get());
        ASSERT_FALSE(squad->isVisible());
        addCard(card(2, 10102, 2));
        root->set_currentSelectedKeltoSlot(1);
        TMMessageManager::shared()->postMessage(kt::msg::kSquadChanged);
        EXPECT_EQ(squad->filledLabel->getString(), "1/3") << "nothing drawn as it is told";
        // The change is only noted as owed. The label still says 1/3 because no frame has run
        // since the message.
        EXPECT_TRUE(squad->redrawOwed());
        // Showing the screen again while a redraw is owed must bring it up to date at once, so the
        // first frame already reads 2/3. In the other case that frame still reads 1/3 and the next
        // one draws the change.
        if (c.uncoverAtOnce) hub->removeScreenUIChild(cover.get());
        stepFrames(1);
        EXPECT_EQ(squad->filledLabel->getString(), c.inTheFirstFrame);
        stepFrames(1);
        EXPECT_EQ(squad->filledLabel->getString(), "2/3");
        EXPECT_FALSE(squad->redrawOwed());
        EXPECT_EQ(text(squad, "heroName"), "Shield");
        // The cover is taken off before the squad screen is closed, so that the next case does not
        // begin under it.
        if (!c.uncoverAtOnce) hub->removeScreenUIChild(cover.get());
        hub->closeCurrentScreen();
        stepFrames(2);
    }
}

TEST_F(SquadScreenTest, HeadStripTurnsThePageAndFollowsIt) {
    addCard(card(1, 10101, 1));
    addCard(card(2, 10102, 2));
    SquadLayer* squad = open();
    ASSERT_NE(squad->headList, nullptr);
    EXPECT_EQ(squad->headList->getStyle(), 1);
    const auto& heads = squad->headList->getCells();
    // The cells are indexed below, so the test stops here if there are fewer than three.
    ASSERT_GE(heads.size(), 3u);
    EXPECT_TRUE(heads[0]->getFrame()->isVisible());
    // One tap on a head has to move four things together: the selected slot on the root, the
    // current page, the hero record behind the page and the highlight frame.
    tapNode(heads[1].get());
    stepFrames(1);
    EXPECT_EQ(root->get_currentSelectedKeltoSlot(), 1);
    EXPECT_EQ(squad->pages->currentPage, 1);
    EXPECT_EQ(squad->heroRecord["card_id"].asInt(), 2);
    EXPECT_TRUE(heads[1]->getFrame()->isVisible());
    EXPECT_FALSE(heads[0]->getFrame()->isVisible());
    // A page turned by the pages view moves the highlight.
    squad->pages->currentPage = 0;
    // The scroll callback is called by hand after the page number is set, as the pages view does
    // when it turns. The strip and the hero record must follow from that alone.
    squad->scrollViewDidScroll(squad->pages);
    EXPECT_TRUE(squad->headList->getCells()[0]->getFrame()->isVisible());
    EXPECT_EQ(squad->heroRecord["card_id"].asInt(), 1);
    // A squad change keeps one strip, its heads redrawn in place.
    TMMessageManager::shared()->postMessage(kt::msg::kSquadChanged);
    // The cast's result, compared with null, adds 1 for each strip among the direct children.
    int strips = 0;
    for (engine::Node* c : squad->getChildren()) strips += dynamic_cast<SquadHeadList*>(c) != nullptr;
    EXPECT_EQ(strips, 1);
}

// A squad write redraws the heads and the pages in place: the head strip keeps its cells
// and each shows the card now on its slot, the untouched slot included.
TEST_F(SquadScreenTest, SquadWriteRedrawsHeadsAndPages) {
    // One way of writing the record, with everything slot 1 must show afterwards in the strip, on
    // the page and in the count.
    struct Write {
        const char* what;
        void (*apply)(Json::Value& cards);
        const char* head;   // picture of slot 1's head, "" for none
        const char* level;  // its level text
        const char* name;   // the page's hero name
        const char* filled;
    };
    const Write writes[] = {
        {"card swapped",
         [](Json::Value& cards) {
             // One card leaves position 1 and another takes it, so the count stays 2/3. A redraw
             // that went by the count alone would miss this change.
             cards["1"]["card_pos0"] = 0;
             cards["3"]["card_pos0"] = 1;
         },
         "10103_small.png", "10", "Sage", "2/3"},
        {"slot emptied", [](Json::Value& cards) { cards["1"]["card_pos0"] = 0; }, "", "<none>", "<none>", "1/3"},
        {"card levelled", [](Json::Value& cards) { cards["1"]["card_level"] = 11; }, "10101_small.png", "11", "Blade",
         "2/3"},
    };
    // A cell without a head gives an empty name instead of failing, so the emptied slot can be
    // compared like the others.
    auto headPicture = [](engine::Node* cell) {
        auto* head = dynamic_cast<engine::Sprite*>(findByName(cell, "head"));
        return head ? head->getPictureName() : std::string();
    };
    for (const Write& w : writes) {
        SCOPED_TRACE(w.what);
        doc()["cardListJson"] = Json::Value(Json::objectValue);
        addCard(card(1, 10101, 1));
        addCard(card(2, 10102, 2));
        // Owned but not placed, so it does not count at first; the swap case puts it on slot 1.
        addCard(card(3, 10103, 0));
        SquadLayer* squad = open();
        ASSERT_EQ(headPicture(squad->headList->getCells()[0].get()), "10101_small.png");
        w.apply(doc()["cardListJson"]);
        TMMessageManager::shared()->postMessage(kt::msg::kSquadChanged);
        stepFrames(2);
        int strips = 0;
        for (engine::Node* c : squad->getChildren()) strips += dynamic_cast<SquadHeadList*>(c) != nullptr;
        EXPECT_EQ(strips, 1);
        const auto& heads = squad->headList->getCells();
        ASSERT_GE(heads.size(), 3u);
        EXPECT_EQ(headPicture(heads[0].get()), w.head);
        EXPECT_EQ(text(heads[0].get(), "cardLevel"), w.level);
        // Slot 2 is not written by any of the cases. Its head uses picture 1203, the one that
        // replaces hero 10102's own id, and must survive the redraw.
        EXPECT_EQ(headPicture(heads[1].get()), "1203_small.png");
        EXPECT_TRUE(heads[0]->getFrame()->isVisible());
        EXPECT_FALSE(heads[1]->getFrame()->isVisible());
        EXPECT_EQ(text(squad->pageNode, "heroName"), w.name);
        // The page's level is drawn with a bitmap font, which text() does not find, so it is
        // looked up here.
        auto* level = dynamic_cast<engine::LabelBMFont*>(findByName(squad->pageNode, "heroLevel"));
        EXPECT_EQ(level ? level->getString() : std::string("<none>"), w.level);
        EXPECT_EQ(squad->cells[0]->drawn(), *w.head != '\0');
        EXPECT_EQ(squad->filledLabel->getString(), w.filled);
        // The screen is closed and the pool emptied at the end of each case, so the next open()
        // builds from the reset record.
        hub->closeCurrentScreen();
        stepFrames(2);
        engine::AutoreleasePool::drain();
    }
}

TEST_F(SquadScreenTest, PageOfASlotWithHeroAndEquipment) {
    Json::Value blade = card(1, 10101, 1);
    blade["skill0"] = 7001;
    blade["skill1"] = 7002;  // locked: card level 10 is below 20
    addCard(blade);
    addPiece(piece(11, 0, 40102, 1));
    addPiece(piece(12, 0, 40101, 1));  // second weapon on the same slot: not shown
    SquadLayer* squad = open();
    engine::Node* page = squad->pageNode;
    EXPECT_EQ(squad->weaponRecord["props_id"].asInt(), 11);
    // A slot with nothing worn holds a null record, which is how the page knows there is no
    // armour.
    EXPECT_EQ(squad->armourRecord, Json::Value());
    engine::Node* name = findByName(page, "equipName0");
    ASSERT_NE(name, nullptr);
    // Content size times scale is the width on screen. The name is scaled to fit 70 points.
    EXPECT_NEAR(name->getContentSize().width * name->getScale(), 70.f, 0.01f);
    EXPECT_EQ(text(page, "heroName"), "Blade");
    EXPECT_EQ(text(page, "skillName0"), "Fire");
    EXPECT_EQ(text(page, "skillName1"), "Frost");
    // The first skill has no lock at this card level while the second has one, yet both names are
    // shown: a lock does not hide the skill.
    EXPECT_EQ(findByName(page, "skillLock0"), nullptr);
    ASSERT_NE(findByName(page, "skillLock1"), nullptr);
    // Three bonds: plate 4 says none, plate 5 is hidden.
    EXPECT_EQ(text(page, "bond0"), "Twin Edge");
    EXPECT_EQ(text(page, "bond3"), "None");
    EXPECT_EQ(findByName(page, "bond4"), nullptr);
    EXPECT_FALSE(squad->bondPlates[4]->isVisible());
}

TEST_F(SquadScreenTest, FiveBondsShowTheFifthPlateTighter) {
    addCard(card(1, 10101, 1));
    addCard(card(2, 10102, 2));
    SquadLayer* squad = open();
    // Taken while the page shows hero 10101, whose three bonds use the layout of four plates.
    const float fourGap = squad->bondPlates[0]->getPositionY() - squad->bondPlates[1]->getPositionY();
    // The page is drawn for slot 1 directly. Its hero has five bonds, so the fifth plate appears
    // and the gap between neighbours shrinks by 4 points to make room.
    squad->updatePageData(1);
    EXPECT_TRUE(squad->bondPlates[4]->isVisible());
    EXPECT_EQ(text(squad->pageNode, "bond4"), "E");
    const float fiveGap = squad->bondPlates[0]->getPositionY() - squad->bondPlates[1]->getPositionY();
    EXPECT_NEAR(fourGap - fiveGap, 4.f, 0.01f);
}

TEST_F(SquadScreenTest, EmptySlotShowsResetValuesAndGreyMarks) {
    // No card was added, so the page has to show its own defaults. Skill and bond labels are not
    // made at all, while the totals are present and read zero.
    SquadLayer* squad = open();
    EXPECT_EQ(squad->attackLabel->getString(), "0");
    EXPECT_EQ(squad->bodyLabel->getString(), "0");
    EXPECT_EQ(squad->reductionLabel->getString(), "Reduction 0.0%");
    EXPECT_EQ(squad->trainingMark->getColor(), engine::Color3B(110, 110, 110));
    EXPECT_EQ(findByName(squad->pageNode, "skillName0"), nullptr);
    EXPECT_EQ(findByName(squad->pageNode, "bond0"), nullptr);
}

TEST_F(SquadScreenTest, ButtonsWithoutAHeroToast) {
    SquadLayer* squad = open();
    // Each button handler is called through a member pointer, without a touch, so that only its
    // own check is tested.
    struct Case {
        void (SquadLayer::*press)(engine::Object*);
        std::string toast;
    };
    const std::vector<Case> cases = {{&SquadLayer::addEquiptButt01Down, "No hero for the weapon"},
                                     {&SquadLayer::addEquiptButt02Down, "No hero for the armour"},
                                     {&SquadLayer::addCowryButt03Down, "No hero for the cowry"},
                                     {&SquadLayer::trainingDown, "No hero on this slot"},
                                     {&SquadLayer::tishuDown, "No hero on this slot"}};
    for (const Case& c : cases) {
        (squad->*c.press)(nullptr);
        ASSERT_FALSE(toasts().empty());
        // The slot is empty in all five cases, so each handler must stop at its hero check and add
        // its own notice; the newest one is compared.
        EXPECT_EQ(toasts().back(), c.toast);
    }
    // The slot is still empty, yet the notice is now about the level: training checks the player's
    // level before it looks for a hero.
    doc()["level"] = 3;
    squad->trainingDown(nullptr);
    EXPECT_EQ(toasts().back(), "Reach level 5 first");
}

TEST_F(SquadScreenTest, BodyArtNeedsFourStarsAndLevelTen) {
    addCard(card(1, 10102, 1));  // star 3
    addCard(card(2, 10101, 2));  // star 4
    SquadLayer* squad = open();
    // Slot 1's hero has three stars. The notice names the stars, so opening the body art screen
    // stops there for this hero.
    squad->tishuDown(nullptr);
    EXPECT_EQ(toasts().back(), "Four stars needed");
    // Both are needed here: the root's selection names the slot, and updatePageData() loads that
    // slot's hero, the one with four stars.
    root->set_currentSelectedKeltoSlot(1);
    squad->updatePageData(1);
    doc()["level"] = 9;
    squad->tishuDown(nullptr);
    EXPECT_EQ(toasts().back(), "Reach level 10 first");
    // The limit is inclusive. Level 9 is refused with a notice, level 10 opens the screen.
    doc()["level"] = 10;
    squad->tishuDown(nullptr);
    stepFrames(2);
    engine::Array* screens = ScreenUI::instance()->getScreenStack();
    ASSERT_GT(screens->count(), 0u);
    EXPECT_NE(dynamic_cast<BodyArtLayer*>(screens->lastObject()), nullptr);
}

// A redraw refreshes the totals once however many cards it looks at; asked for a page that
// shows the record as it stands, the screen draws nothing.
TEST_F(SquadScreenTest, TotalsRefreshOncePerRedraw) {
    // Owned but unplaced cards, ids 100 to 399. A refresh started per card looked at would show up
    // as hundreds instead of one.
    for (int i = 0; i < 300; ++i) addCard(card(100 + i, 10101, 0));
    SquadLayer* squad = open();
    struct Case {
        const char* label;
        bool written;
        size_t refreshes;
    };
    for (const Case& c : {Case{"the record written", true, 1u}, Case{"nothing changed", false, 0u}}) {
        SCOPED_TRACE(c.label);
        // A frame lets the refresh of the step before finish. The count of running actions must
        // start at 0, because it is what measures the refreshes below.
        stepFrames(1);
        ASSERT_EQ(squad->numberOfRunningActions(), 0u);
        engine::Node* page = squad->pageNode;
        // A mark on the current page node. A redraw puts a new node in its place and the name is
        // gone; when nothing is drawn the same node, with the mark, is still there.
        page->setName("drawnBefore");
        // Silver has nothing to do with the squad, but any write to the record is enough to make
        // the page out of date. The second case writes nothing and must find the page current.
        if (c.written) ReturnBaseData::instance()->setSilver(ReturnBaseData::instance()->getSilver() + 1);
        squad->updatePageData(0);
        EXPECT_EQ(squad->numberOfRunningActions(), c.refreshes);
        EXPECT_EQ(squad->pageNode->getName() == "drawnBefore", !c.written);
    }
}

TEST_F(SquadScreenTest, SmallDragIsATapLargerIsNot) {
    SquadLayer* squad = open();
    const engine::Vec2 at = worldCenter(squad->cells[0]->bigPicture());
    // Two points in two steps make moves of 1 point, which is still a tap. The drag further down
    // covers three points in two steps, moves of 1.5, and is too much.
    drag(at, at + engine::Vec2(2, 0), 2);
    stepFrames(2);
    ASSERT_NE(topPicker(), nullptr);  // empty slot: the hero picker
    EXPECT_EQ(topPicker()->mode, 0);
    EXPECT_EQ(topPicker()->thingKind, 2);
    // The picker opened by the tap has to go, or it would take the next drag and topPicker() would
    // find it again.
    hub->closeScreenChildrens();
    stepFrames(2);
    drag(at, at + engine::Vec2(3, 0), 2);
    stepFrames(2);
    EXPECT_EQ(topPicker(), nullptr);
}

TEST_F(SquadScreenTest, ATapIsJudgedByEachMoveNotByTheWholeWay) {
    SquadLayer* squad = open();
    const engine::Vec2 at = worldCenter(squad->cells[0]->bigPicture());
    struct Case {
        const char* label = "";
        int steps = 1;
        bool tap = false;
    };
    // Three points in all: in moves of one point it is still a tap, in one move a drag.
    for (const Case& c : {Case{"three moves of one point", 3, true}, Case{"one move of three points", 1, false}}) {
        SCOPED_TRACE(c.label);
        // The start and the end are the same in both cases. Only the size of the single moves
        // differs, so a check of the total distance could not tell them apart.
        drag(at, at + engine::Vec2(3, 0), c.steps);
        stepFrames(2);
        EXPECT_EQ(topPicker() != nullptr, c.tap);
        // Closed after each case, so that a picker opened by the first does not count for the
        // second.
        hub->closeScreenChildrens();
        stepFrames(2);
    }
}

TEST_F(SquadScreenTest, MaskBlocksTheScreensButtons) {
    addCard(card(1, 10101, 1));
    SquadLayer* squad = open();
    // The mask lies on the root above the screens and must take the touch first. The slot has a
    // hero, so an empty slot cannot be the reason that no detail opens.
    root->addChild(MaskLayer::create(), 50);
    stepFrames(1);
    tapNode(squad->detailButton);
    stepFrames(2);
    EXPECT_EQ(topScreen<ScreenThings>(), nullptr);
}

TEST_F(SquadScreenTest, TappingTheHeroOpensItsDetail) {
    addCard(card(1, 10101, 1));
    SquadLayer* squad = open();
    // The same tap that opens the picker on an empty slot opens the detail screen when the page
    // has a hero.
    tapNode(squad->cells[0]->bigPicture());
    stepFrames(2);
    ScreenThings* detail = topScreen<ScreenThings>();
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->caller, 2);
    EXPECT_EQ(detail->kind, 2);
    EXPECT_EQ(detail->thing["card_id"].asInt(), 1);
}

// A piece strengthened from its slot: the screen a success opens again covers the squad
// screen, which shows the new level once the player leaves it.
TEST_F(SquadScreenTest, TheSquadShowsAStrengthenedPieceOnceTheStrengthenScreenIsLeft) {
    addCard(card(1, 10101, 1));
    addPiece(piece(11, 0, 40102, 1));
    addPiece(piece(12, 0, 40101, 0));  // a spare weapon to feed
    SquadLayer* squad = open();
    ASSERT_EQ(squad->weaponRecord["props_level"].asInt(), 1);
    // Sets the slot kind by hand, as choosing the weapon slot does; the strengthen handler reads
    // it to find the piece.
    squad->slotKind = 0;
    squad->equiptStrengThenButtDown();
    stepFrames(1);
    ScreenHone* hone = topScreen<ScreenHone>();
    ASSERT_NE(hone, nullptr);
    // As the feeding's request leaves: the screen waits for its answer.
    hone->busy = true;
    // Names the piece that is being strengthened, so the reply can be tied to the weapon on slot
    // 1.
    ReturnBaseData::instance()->honeTargetId2 = 11;
    // The piece as the reply returns it: same id, type and index, with the level raised from 1 to
    // 2.
    login::Item raised;
    raised.id = 11;
    raised.type = 0;
    raised.index = 40102;
    raised.level = 2;
    raised.equip[1] = 1;  // still worn on slot 1
    Wire w;
    w.i32(900);
    login::writeItems(w, {raised});
    // The tail of the reply lists one id, 12, the spare weapon that was fed.
    w.i32(1).i32(12);
    dispatchReply("iu", 0, w.bytes);
    stepFrames(3);
    // Fetched again, because the success opens the strengthen screen anew and the earlier pointer
    // must not be used after that.
    ScreenHone* fresh = topScreen<ScreenHone>();
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->target["props_level"].asInt(), 2);
    fresh->backDown();
    stepFrames(1);
    EXPECT_EQ(topScreen<ScreenHone>(), nullptr);
    EXPECT_EQ(squad->weaponRecord["props_id"].asInt(), 11);
    // The squad screen was covered while the record changed, so the new level proves that it
    // caught up when it was shown again.
    EXPECT_EQ(squad->weaponRecord["props_level"].asInt(), 2);
}

// An equipment slot's strengthen opener: the piece worn there, of the slot's kind, in the
// strengthen mode; an empty slot, or the hero's kind, opens nothing.
TEST_F(SquadScreenTest, SlotStrengthenOpensTheWornPiece) {
    addCard(card(1, 10101, 1));
    addPiece(piece(11, 0, 40102, 1));
    addPiece(piece(12, 1, 40101, 2));  // armour, but on another slot
    addPiece(piece(13, 33, 40101, 1));
    SquadLayer* squad = open();
    struct Case {
        const char* name;
        int slotKind;
        int expectId;  // 0: nothing opens
    };
    // The armour exists but sits on position 2, so slot 0 counts as empty for that kind. The hero
    // row opens nothing even though the slot has a hero, as cards are not strengthened here.
    const Case cases[] = {{"weapon", 0, 11}, {"cowry", 33, 13}, {"empty armour slot", 1, 0}, {"the hero", 2, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The kind alone selects the piece: the weapon and the cowry sit on the same position and
        // differ only in type.
        squad->slotKind = c.slotKind;
        squad->equiptStrengThenButtDown();
        stepFrames(1);
        ScreenHone* hone = topScreen<ScreenHone>();
        if (c.expectId == 0) {
            EXPECT_EQ(hone, nullptr);
            continue;
        }
        ASSERT_NE(hone, nullptr);
        EXPECT_EQ(hone->kind, c.slotKind);
        EXPECT_EQ(hone->mode, 0);
        EXPECT_FALSE(hone->afterSuccess);
        EXPECT_EQ(hone->target["props_id"].asInt(), c.expectId);
        // Each opened screen is left again, so that the next case cannot find the old one on top.
        hone->backDown(nullptr);
        stepFrames(1);
        EXPECT_EQ(topScreen<ScreenHone>(), nullptr);
    }
}

TEST_F(SquadScreenTest, DraggingThePagesSelectsTheNextSlot) {
    addCard(card(1, 10101, 2));
    SquadLayer* squad = open();
    const engine::Rect view = worldRect(squad->pages);
    // A drag from right to left over 60 percent of the view's width, in six moves, which is enough
    // to turn one page.
    drag({view.getMidX() + view.size.width * 0.3f, view.getMidY()},
         {view.getMidX() - view.size.width * 0.3f, view.getMidY()}, 6);
    // The page still has to glide into place after the finger lifts; the selection is read once
    // that is over.
    stepSeconds(1);
    EXPECT_EQ(root->get_currentSelectedKeltoSlot(), 1);
    EXPECT_EQ(squad->heroRecord["card_id"].asInt(), 1);
}

// ---- the picker ----------------------------------------------------------------------------

TEST_F(SquadScreenTest, PickerGroupsByStarsAndSortsWithinThem) {
    Json::Value list(Json::arrayValue);
    list.append(card(5, 10101, 0));  // star 4
    list.append(card(3, 10101, 0));  // star 4, lower id
    list.append(card(4, 10104, 0));  // star 6
    // Its six steps add to its six stars, so it ranks apart from card 4, which is the same hero
    // without steps.
    Json::Value stepped = card(6, 10104, 0);
    stepped["starStep"] = 6;  // 12: above 10, listed first
    list.append(stepped);
    list.append(card(7, 10103, 0));  // star 5
    const Json::Value groups = ScreenEquip::groupCandidates(list, 2);
    // Four ranks in falling order: 12, 6, 5 and 4. Within a rank the lower id comes first, so card
    // 3 is listed before card 5 although it was added later.
    ASSERT_EQ(groups.size(), 4u);
    EXPECT_EQ(groups[0][0]["card_id"].asInt(), 6);
    EXPECT_EQ(groups[1][0]["card_id"].asInt(), 4);
    EXPECT_EQ(groups[2][0]["card_id"].asInt(), 7);
    ASSERT_EQ(groups[3].size(), 2u);
    EXPECT_EQ(groups[3][0]["card_id"].asInt(), 3);
    EXPECT_EQ(groups[3][1]["card_id"].asInt(), 5);
}

TEST_F(SquadScreenTest, PickerCandidatesByMode) {
    addCard(card(1, 10101, 1));
    addCard(card(2, 10102, 0));
    Json::Value other = card(3, 10104, 0);
    other["card_style"] = -1;
    addCard(other);
    addPiece(piece(11, 0, 40101, 1));
    addPiece(piece(12, 0, 40102, 2));
    addPiece(piece(13, 1, 45101, 0));
    // Sorted before comparing, because this test is about which records are offered and not about
    // their order.
    auto ids = [](const Json::Value& list, const char* key) {
        std::vector<int> out;
        for (const Json::Value& v : list) out.push_back(v[key].asInt());
        std::sort(out.begin(), out.end());
        return out;
    };
    // The mode decides who is left out. Mode 0 drops card 1, which is already in the squad; mode 1
    // keeps it and drops card 3 with the style of -1; mode 6 keeps both of these and drops card 2.
    EXPECT_EQ(ids(ScreenEquip::collectCandidates(2, 0, 0, 0, 0), "card_id"), (std::vector<int>{2, 3}));
    EXPECT_EQ(ids(ScreenEquip::collectCandidates(2, 1, 0, 0, 0), "card_id"), (std::vector<int>{1, 2}));
    EXPECT_EQ(ids(ScreenEquip::collectCandidates(2, 6, 0, 0, 0), "card_id"), (std::vector<int>{1, 3}));
    // Equipment: only what sits on the selected slot is left out.
    EXPECT_EQ(ids(ScreenEquip::collectCandidates(0, 0, 0, 0, 0), "props_id"), (std::vector<int>{12}));
}

TEST_F(SquadScreenTest, PickerPlacesAHeroAndCloses) {
    addCard(card(2, 10101, 0));
    SquadLayer* squad = open();
    squad->changeButtDown();
    stepFrames(2);
    ScreenEquip* picker = topPicker();
    ASSERT_NE(picker, nullptr);
    ASSERT_EQ(picker->cells.size(), 1u);
    ASSERT_EQ(picker->cells[0]->faces.size(), 1u);
    EXPECT_EQ(picker->cells[0]->faces[0]->getTag(), EquipCell::kFaceTagBase);
    EXPECT_EQ(picker->confirmItem->getName(), "InTeamButt.png");
    // Starts recording before the first press, so the test can show that confirming without a
    // choice sends nothing.
    SentFrames sent;
    picker->publicEquipButtDown();  // nothing chosen yet
    EXPECT_TRUE(sent.frames().empty());
    tapNode(picker->cells[0]->faces[0]);
    stepFrames(1);
    EXPECT_EQ(picker->chosenId, 2);
    picker->publicEquipButtDown();
    ASSERT_EQ(sent.codes(), std::vector<std::string>{"hp"});
    WireReader in(sent.frames()[0].payload);
    // The first number is read only to move past it; the three after it are the request itself.
    in.i32();
    EXPECT_EQ(in.i32(), 2);  // card
    EXPECT_EQ(in.i32(), 1);  // slot position
    EXPECT_EQ(in.i32(), 0);  // squad group
    // The reply: the card now at position 1, no bag change.
    login::Card placed;
    placed.id = 2;
    placed.head[0] = 10101;
    placed.head[2] = 10;
    placed.head[12] = 1;
    // The same card as the server returns it. The reply, not the request, is what puts the card in
    // the squad.
    Wire body;
    login::writeCards(body, {placed});
    body.i32(0);
    MessageLog log({kt::msg::kSquadChanged});
    dispatchReply("hp", 0, body.bytes);
    stepFrames(2);
    // Exactly one change message for one placement: a second would make listeners redraw twice.
    EXPECT_EQ(log.ids, std::vector<int>{kt::msg::kSquadChanged});
    EXPECT_EQ(topPicker(), nullptr);
    // Looked up again and not taken from the pointer above, so the check holds whether or not the
    // reply kept the same layer.
    SquadLayer* now = SquadLayer::existing();
    ASSERT_NE(now, nullptr);
    EXPECT_EQ(now->filledLabel->getString(), "1/3");
    EXPECT_EQ(now->heroRecord["card_id"].asInt(), 2);
}

TEST_F(SquadScreenTest, PickerJudgesATapByEachMove) {
    addCard(card(2, 10101, 0));
    SquadLayer* squad = open();
    squad->changeButtDown();
    stepFrames(2);
    ScreenEquip* picker = topPicker();
    ASSERT_NE(picker, nullptr);
    const engine::Vec2 at = worldCenter(picker->cells[0]->faces[0]);
    // Nothing is chosen, which is chosenId 0. The drag starts on the card, so only the size of the
    // move keeps it from being a choice.
    drag(at, at + engine::Vec2(0, 3), 1);  // one move of three points: a drag
    stepFrames(1);
    EXPECT_EQ(picker->chosenId, 0);
    drag(at, at + engine::Vec2(0, 3), 3);  // three moves of one point: a tap
    stepFrames(1);
    EXPECT_EQ(picker->chosenId, 2);
}

// The picker's cells are the paged grid's: 12 faces a page, the next header 1.5 reference
// heights under a paged group's third row, the tutorial tag on a five-star group, and
// the hit walk on page 2 (its empty places choose nothing).
TEST_F(SquadScreenTest, PickerCellsPageStackAndHitLikeTheGrid) {
    // Thirteen cards of one rank are one more than a page holds, so this group gets two pages; the
    // single four-star card gets no page menu.
    for (int id = 1; id <= 13; ++id) addCard(card(id, 10103, 0));  // star 5
    addCard(card(20, 10101, 0));                                   // star 4
    SquadLayer* squad = open();
    squad->changeButtDown();
    stepFrames(2);
    ScreenEquip* picker = topPicker();
    ASSERT_NE(picker, nullptr);
    ASSERT_EQ(picker->cells.size(), 2u);
    EquipCell* sages = picker->cells[0];
    EquipCell* blade = picker->cells[1];
    EXPECT_EQ(sages->pageCount, 2);
    ASSERT_NE(sages->pageMenu, nullptr);
    EXPECT_EQ(blade->pageMenu, nullptr);
    EXPECT_EQ(sages->faces.size(), 12u);
    const float rh = 74;  // "squadRectNormal_0.png"
    // Places are tagged from 0, four to a row, so tag 8 begins the third row. The next header lies
    // 1.5 times 74, or 111 points, under it.
    EXPECT_FLOAT_EQ(blade->barY(), sages->getChildByTag(8)->getPositionY() - 1.5f * rh);
    EXPECT_EQ(sages->getChildByTag(0)->getTutorialTag(), EquipCell::kTutorialTag);
    EXPECT_NE(blade->getChildByTag(0)->getTutorialTag(), EquipCell::kTutorialTag);
    EXPECT_EQ(blade->faceFrames.size(), 1u);
    EXPECT_EQ(picker->scrollView->itemTotal, 5);
    // The scroll view divides the whole height of the stack into equal extents. The last cell's
    // getAllPageHigh() is that whole height, so the last group can be scrolled into view.
    EXPECT_FLOAT_EQ(picker->scrollView->itemExtent * 5, blade->getAllPageHigh());

    sages->nextButtDown();
    ASSERT_EQ(sages->faces.size(), 1u);
    // Face tags go on counting across pages, so the only face of page 2 carries 12, its index in
    // records. The tags of the places start from 0 again on each page.
    EXPECT_EQ(sages->faces[0]->getTag(), EquipCell::kFaceTagBase + 12);
    EXPECT_EQ(textOf(sages->pageLabel), "Page：2 / 2");
    tapNode(sages->getChildByTag(0));
    // Page 2, place 0 is record 12 times 1 plus 0, the thirteenth card.
    EXPECT_EQ(picker->chosenId, sages->records[12]["card_id"].asInt());
    EXPECT_TRUE(sages->faces[0]->selectionFrame->isVisible());
    // This place would be record 13, past the end of the thirteen. The tap must be ignored and the
    // earlier choice kept.
    tapNode(sages->getChildByTag(1));  // an empty place of page 2
    EXPECT_EQ(picker->chosenId, sages->records[12]["card_id"].asInt());
    sages->upButtDown();
    EXPECT_EQ(sages->currentPage, 1);
    // On the first page there is nothing before it, so the button back is grey.
    EXPECT_EQ(sages->prevItem->getColor(), PagedCardCell::kGrey);
}

// Equipment that holds a skill carries the badge on its face.
TEST_F(SquadScreenTest, PickerBadgesEquipmentWithASkill) {
    addCard(card(1, 10101, 1));
    Json::Value skilled = piece(11, 0, 40102, 0);
    // Any piece built by piece() has skill 0 and no badge; this one gets a skill so that both
    // faces can be compared in one picker.
    skilled["props_skillIdx"] = 7001;
    addPiece(skilled);
    addPiece(piece(12, 0, 40101, 0));
    SquadLayer* squad = open();
    squad->addEquiptButt01Down(nullptr);
    stepFrames(2);
    ScreenEquip* picker = topPicker();
    ASSERT_NE(picker, nullptr);
    ASSERT_EQ(picker->cells.size(), 2u);  // star 4, then star 3
    EXPECT_NE(findByName(picker->cells[0]->faces[0], "skillBadge"), nullptr);
    EXPECT_EQ(findByName(picker->cells[1]->faces[0], "skillBadge"), nullptr);
}

TEST_F(SquadScreenTest, PickerSendsEquipmentWithItsKind) {
    addCard(card(1, 10101, 1));
    addPiece(piece(11, 0, 40101, 0));
    SquadLayer* squad = open();
    squad->addEquiptButt01Down(nullptr);
    stepFrames(2);
    ScreenEquip* picker = topPicker();
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->confirmItem->getName(), "equipButt.png");
    tapNode(picker->cells[0]->faces[0]);
    SentFrames sent;
    picker->publicEquipButtDown();
    // Equipment goes out under its own code, with one more number than a hero: the piece, its
    // kind, the slot position and the group.
    ASSERT_EQ(sent.codes(), std::vector<std::string>{"ip"});
    WireReader in(sent.frames()[0].payload);
    in.i32();
    EXPECT_EQ(in.i32(), 11);
    EXPECT_EQ(in.i32(), 0);
    EXPECT_EQ(in.i32(), 1);
    EXPECT_EQ(in.i32(), 0);
}

// Mode 7 serves the world-war squad: its group's free cards, its totals, its slot and
// group in the requests, its fallen heroes dimmed (not in the defence squad).
TEST_F(SquadScreenTest, WorldWarPickerUsesTheWorldWarSquad) {
    ReturnWorldWarPVPData* worldWar = ReturnWorldWarPVPData::shared();
    worldWar->currentGroup = ReturnWorldWarPVPData::kAttackGroup;
    // The world-war slot counts from 0 like the player's own, so slot 1 is position 2 in the
    // records below.
    worldWar->currentSlot = 1;
    Json::Value fighter = card(1, 10101, 0);
    fighter["card_pos2"] = 1;  // already in the world-war squad
    addCard(fighter);
    // Cards 1 and 2 are set up the opposite way round, each placed in one squad and free in the
    // other, so reading the wrong group's key would swap them in the result.
    Json::Value fallen = card(2, 10102, 1);  // in the player's squad, free in the world war
    fallen["pvp_isDead"] = 1;
    addCard(fallen);
    addCard(card(3, 10103, 0));
    Json::Value mine = piece(11, 0, 40101, 2);  // on the player's slot 2 only
    addPiece(mine);
    Json::Value theirs = piece(12, 0, 40102, 0);
    theirs["props_pos2"] = 2;  // already on the world-war slot 2
    addPiece(theirs);
    auto ids = [](const Json::Value& list, const char* key) {
        std::vector<int> out;
        for (const Json::Value& v : list) out.push_back(v[key].asInt());
        std::sort(out.begin(), out.end());
        return out;
    };
    EXPECT_EQ(ids(ScreenEquip::collectCandidates(2, 7, 0, 0, 0), "card_id"), (std::vector<int>{2, 3}));
    // Piece 11 is worn on the player's own position 2, which does not count here. Piece 12 holds
    // that position in the world-war group and is left out.
    EXPECT_EQ(ids(ScreenEquip::collectCandidates(0, 7, 0, 0, 0), "props_id"), (std::vector<int>{11}));

    int attack = 0, defense = 0;
    worldWar->getTotalAtkAndDef(attack, defense);
    // Above zero, so that the comparison with the picker's label further down does not hold merely
    // because both are 0.
    EXPECT_GT(attack, 0);
    const int ownAttack = rec()->getTotalAttack();
    // A deep copy of the whole record. The picker reads another squad's totals and must not write
    // them, or its group, into the player's own data.
    const Json::Value before = doc();
    engine::RefPtr<ScreenEquip> picker(ScreenEquip::create());
    // Kind 2 for heroes and mode 7 for the world-war squad.
    picker->initScreenEquip(2, 7, 0, 0, nullptr, 0, 0, false, 0);
    hub->addScreenUiChild(picker.get());
    stepFrames(2);
    EXPECT_EQ(picker->attackLabel->getString(), std::to_string(attack));
    EXPECT_EQ(picker->confirmItem->getName(), "publicChangeButt.png");
    EXPECT_EQ(doc(), before);
    EXPECT_EQ(rec()->getTotalAttack(), ownAttack);
    // Card 3 (star 5) is the first group; card 2 (star 3) the second, dimmed.
    ASSERT_EQ(picker->cells.size(), 2u);
    EXPECT_EQ(picker->cells[1]->faces[0]->getColor(), engine::Color3B(100, 100, 100));
    EXPECT_NE(picker->cells[0]->faces[0]->getColor(), engine::Color3B(100, 100, 100));
    // The same cell is redrawn under the other group to show that the dimming depends on the group
    // at drawing time and not on the card alone.
    worldWar->currentGroup = ReturnWorldWarPVPData::kDefenceGroup;
    picker->cells[1]->updateCell();
    EXPECT_NE(picker->cells[1]->faces[0]->getColor(), engine::Color3B(100, 100, 100));
    // Set back before confirming, because the request takes its group from here.
    worldWar->currentGroup = ReturnWorldWarPVPData::kAttackGroup;

    // A fallen hero is dimmed but can still be chosen and sent.
    tapNode(picker->cells[1]->faces[0]);
    SentFrames sent;
    picker->publicEquipButtDown();
    ASSERT_EQ(sent.codes(), std::vector<std::string>{"hp"});
    WireReader in(sent.frames()[0].payload);
    in.i32();
    EXPECT_EQ(in.i32(), 2);
    EXPECT_EQ(in.i32(), 2);  // world-war slot 1, 1-based
    EXPECT_EQ(in.i32(), ReturnWorldWarPVPData::kAttackGroup);
    hub->removeScreenUIChild(picker.get());
    // This data is shared between tests, so the slot is put back for those that follow.
    worldWar->currentSlot = 0;
}

TEST_F(SquadScreenTest, EmptyPickerAlertsAndStaysOpen) {
    addCard(card(1, 10101, 1));
    SquadLayer* squad = open();
    squad->addEquiptButt02Down(nullptr);
    stepFrames(2);
    ScreenEquip* picker = topPicker();
    ASSERT_NE(picker, nullptr);
    // The alert belongs to an open picker: the list is empty, but the screen and its title are
    // built and stay under the alert.
    ASSERT_NE(picker->openAlert, nullptr);
    EXPECT_EQ(picker->openAlert->alertTag, "item");
    EXPECT_NE(picker->title, nullptr);
}

TEST_F(SquadScreenTest, AnEmptyHeroPickersSureOpensTheRecruitingScreen) {
    SquadLayer* squad = open();  // no heroes at all
    // With no hero owned the picker has nothing to offer, and its alert is tagged for heroes. That
    // tag is what sends the answer to recruiting.
    squad->changeButtDown();
    stepFrames(2);
    ScreenEquip* picker = topPicker();
    ASSERT_NE(picker, nullptr);
    ASSERT_NE(picker->openAlert, nullptr);
    EXPECT_EQ(picker->openAlert->alertTag, "hero");
    // "sure", as the alert hands it to its delegate.
    MyAlertView* alert = picker->openAlert;
    alert->pressedTag = 0;
    alert->closeAlertView();
    // The delegate call is made by hand after the alert closes, with pressedTag 0 for the sure
    // button. The picker must then leave the stack and recruiting take its place.
    picker->AlertViewButtDown(alert);
    stepFrames(2);
    EXPECT_NE(topScreen<RecruitingLayer>(), nullptr) << "the recruiting screen itself";
    EXPECT_EQ(topPicker(), nullptr);
}

TEST_F(SquadScreenTest, CutPlacementReplyKeepsTheRecord) {
    addCard(card(2, 10101, 0));
    const Json::Value before = doc()["cardListJson"];
    // Both bodies end too early. A reply has to be read to its end before anything is applied, or
    // a card could be left half written; the whole card list is compared to show that none was.
    dispatchReply("hp", 0, Wire().i32(1).i32(0).i32(2).bytes);
    dispatchReply("ip", 0, Wire().i32(5).bytes);
    EXPECT_EQ(doc()["cardListJson"], before);
}

}  // namespace
}  // namespace kt::test
