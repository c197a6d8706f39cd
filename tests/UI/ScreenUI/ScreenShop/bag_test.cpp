// The bag's tabs through the scene graph: what each tab lists and in which order, the
// selection and the small buttons, the redraws messages ask for, the item description
// with its count field and the keyboard, and the star-group cells with their pages.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "Classes/UI/ScreenUI/ScreenShop/KTShopLayer.h"
#include "Classes/widgets/MyScrollView.h"
#include "engine/IMEDispatcher.h"
#include "framework/KTMessages.h"
#include "framework/TMMessageManager.h"
#include "tests/UI/ScreenUI/ScreenShop/BagTestKit.h"

namespace kt::test {
namespace {

// Drives the bag by taps, posted messages and direct writes of the record, then reads its cells,
// rows, selection and draw counter. Tests fill the record first and then call openBag(), which
// steps frames until no face is owed; pressTab() settles in the same way, so a test of the
// unfinished state taps the tab itself. Some messages redraw inside the post and others on a later
// frame, so the number of frames stepped between a post and a check is part of what is tested.
// Draws are counted as a difference from a value read just before the action.
void post(int id) { TMMessageManager::shared()->postMessage(id); }

class BagScreenTest : public BagTest {};

TEST_F(BagScreenTest, OpensOnTheItemTabAndTheOpenHeroTabIgnoresItsButton) {
    addCard(1, 10101);
    addItem(50, 47001, 2);
    openBag();
    EXPECT_EQ(bag()->currentTab, BagLayer::kTabItems);
    // The open tab's button is drawn in full white and the closed hero tab's is dimmed to 166.
    EXPECT_EQ(bag()->itemTabButton->getColor(), engine::Color3B(255, 255, 255));
    EXPECT_EQ(bag()->keltoTabButton->getColor(), engine::Color3B(166, 166, 166));
    int draws = bag()->drawCount;
    pressTab(bag()->itemTabButton);
    EXPECT_EQ(bag()->drawCount, draws + 1) << "the item tab is always drawn again";
    pressTab(bag()->keltoTabButton);
    // Read again because switching to the hero tab was itself a draw.
    draws = bag()->drawCount;
    pressTab(bag()->keltoTabButton);
    EXPECT_EQ(bag()->drawCount, draws) << "the open hero tab does nothing";
    EXPECT_EQ(bag()->keltoTabButton->getColor(), engine::Color3B(255, 255, 255));
}

// However an opener picks the tab (after the push, before it, or not at all), the bag draws
// one tab, the chosen one, by its first frame on screen.
TEST_F(BagScreenTest, AnOpenerThatPicksATabDrawsThatTabAlone) {
    addCard(1, 10101);
    addCard(2, 10104);
    addItem(50, 47001, 2);
    const struct {
        const char* name;
        std::function<void()> open;
        int tab;
    } rows[] = {
        {"pushed, then the hero tab", [] { BagLayer::open()->showKtTab(); }, BagLayer::kTabHeroes},
        {"the equipment tab, then pushed",
         [] {
             // shared() gives the bag before it is on the screen stack, so the tab is chosen while
             // nothing is shown yet.
             BagLayer* b = BagLayer::shared();
             b->showEquipTab();
             ScreenUI::instance()->addScreenUiChild(b);
         },
         BagLayer::kTabEquipment},
        {"pushed alone", [] { BagLayer::open(); }, BagLayer::kTabItems},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        r.open();
        // One frame only, without openBag(), since the claim is about the first frame on screen.
        stepFrames(1);
        ASSERT_NE(bag(), nullptr);
        // A count of 2 would mean that the default item tab was drawn before the chosen one.
        EXPECT_EQ(bag()->drawCount, 1);
        EXPECT_EQ(bag()->currentTab, r.tab);
        if (r.tab == BagLayer::kTabHeroes) {
            // Card 2 (10104) has five stars and card 1 (10101) four, so card 2's group leads
            // although its id is higher.
            EXPECT_EQ(groupIds(r.tab), (std::vector<std::vector<int>>{{2}, {1}}));
            EXPECT_EQ(selectedId("card_id"), 2) << "the first card of the first group";
        }
        if (r.tab == BagLayer::kTabItems) EXPECT_EQ(selectedId("props_id"), 50);
        EXPECT_TRUE(bag()->keltoCells.empty() || r.tab == BagLayer::kTabHeroes) << "no other tab drawn";
        EXPECT_TRUE(bag()->itemRows.empty() || r.tab == BagLayer::kTabItems) << "no other tab drawn";
        // The bag is taken off the stack and must be gone, so the next row starts with a new one
        // whose draw count begins at zero.
        ScreenUI::instance()->removeScreenUIChild(bag());
        stepFrames(1);
        ASSERT_EQ(bag(), nullptr);
    }
}

// The cells below the view get their faces over the frames after the draw, a cell the list
// brings into view first; every group ends with its page as it would be drawn at once.
TEST_F(BagScreenTest, CellsBelowTheViewGetTheirFacesLaterAndFirstWhenScrolledIn) {
    std::vector<std::vector<int>> groups;
    for (int g = 5; g >= 0; --g) {  // star steps 5..0: six groups of six, highest first
        groups.emplace_back();
        for (int k = 0; k < 6; ++k) {
            // The step sets the tens of the id: step 5 gives 150 to 155 and step 0 gives 100 to
            // 105. The groups are therefore listed here in the order the cells should have.
            addCard(100 + 10 * g + k, 10102, g);
            groups.back().push_back(100 + 10 * g + k);
        }
    }
    openBag();
    // Tapped directly, because pressTab() would settle and leave no cell owing its faces.
    tapNode(bag()->keltoTabButton);
    stepFrames(1);
    std::vector<BagCell*>& all = cells(BagLayer::kTabHeroes);
    ASSERT_EQ(all.size(), 6u);
    EXPECT_EQ(pageIds(all[0]), groups[0]);
    EXPECT_EQ(selectedId("card_id"), groups[0][0]);
    ASSERT_TRUE(all[4]->facesOwed && all[5]->facesOwed) << "the last cells stand below the view";
    EXPECT_TRUE(pageIds(all[5]).empty());

    // Scrolled to the end (the last cell's top just under the view's top, the foot of the one
    // before above it): those two are built on the next frame, before the ones above them.
    MyScrollView* view = bag()->getscrollView();
    // A cell's top appears in the view at the offset plus top(). With a view 300 high and a top at
    // 200 the offset is 90, which puts the top at 290, 10 below the view's upper edge.
    view->setContentOffset(engine::Vec2(0, view->getViewSize().height - 10 - all[5]->top()), false);
    stepFrames(1);
    EXPECT_FALSE(all[5]->facesOwed);
    EXPECT_FALSE(all[4]->facesOwed);
    EXPECT_EQ(pageIds(all[5]), groups[5]);
    // Cell 3 comes earlier in the list but is out of view, so it still waits: the scroll position
    // decides who is built next, not the list order.
    EXPECT_TRUE(all[3]->facesOwed);

    settle();
    EXPECT_FALSE(bag()->facesOwed());
    EXPECT_EQ(groupIds(BagLayer::kTabHeroes), groups);
    EXPECT_EQ(selectedId("card_id"), groups[0][0]) << "a late cell selects nothing";
}

// Item rows below the view stand empty for the frames after the draw, then hold every item;
// the row of the item to select again is made in the draw.
TEST_F(BagScreenTest, ItemRowsBelowTheViewAreFilledLaterButTheSelectedRowAtOnce) {
    const int indices[] = {47001, 47002, 47100, 47135};
    std::vector<int> ids;
    for (int i = 0; i < 18; ++i) {
        // Four kinds are spread over 18 stacks with ids 60 to 77, and each stack has its own
        // count. At three to a row they fill the six rows checked below.
        addItem(60 + i, indices[i % 4], 1 + i);
        ids.push_back(60 + i);
    }
    auto idsShown = [] {
        std::vector<int> out;
        for (engine::Node* row : bag()->itemRows) {
            for (engine::Node* c : row->getChildren()) {
                if (auto* face = dynamic_cast<PageOfCard*>(c)) out.push_back(touchArea(face)->getTag());
            }
        }
        // Sorted because the bag's order on screen is not the order of ids, and only completeness
        // is checked here.
        std::sort(out.begin(), out.end());
        return out;
    };
    openBag();
    ASSERT_EQ(bag()->itemRows.size(), 6u);
    EXPECT_EQ(idsShown(), ids);
    // The id of the first face in the last row is taken from the screen, so the test does not
    // depend on how the bag sorts items. Zero means that the row had no face, which the assertion
    // below rules out.
    const int lastRowFirst = [] {
        for (engine::Node* c : bag()->itemRows.back()->getChildren()) {
            if (auto* face = dynamic_cast<PageOfCard*>(c)) return touchArea(face)->getTag();
        }
        return 0;
    }();
    ASSERT_NE(lastRowFirst, 0);

    // Written directly instead of touching the face, so the next draw has to select an item far
    // below the view.
    bag()->lastItemId = lastRowFirst;
    tapNode(bag()->itemTabButton);
    stepFrames(1);
    EXPECT_TRUE(bag()->facesOwed());
    // Row 4 is still empty while row 5, which holds the item to select, is already made: rows are
    // not simply filled from the top down.
    EXPECT_TRUE(bag()->itemRows[4]->getChildren().empty()) << "a row below the view waits";
    EXPECT_EQ(selectedId("props_id"), lastRowFirst) << "its row made in the draw";
    settle();
    EXPECT_EQ(idsShown(), ids);
    EXPECT_EQ(selectedId("props_id"), lastRowFirst);
}

// Groups run from the highest star total to the lowest, and entries without stars are left out.
// Within the expected groups a higher index comes first and equal indices follow by id: {5, 2, 1,
// 6} is 19990, 10102, 10101, 10101.
TEST_F(BagScreenTest, StarGroupsAndTheirOrder) {
    addCard(1, 10101);     // 4 stars
    addCard(2, 10102, 1);  // 3 stars + 1 step: with the 4-star cards
    addCard(3, 10103);     // 0 stars: shown nowhere
    addCard(4, 10104);     // 5 stars
    addCard(5, 19990);     // 4 stars, in front of its group
    addCard(6, 10101);     // same index as 1: after it by id, after the higher 10102
    addPiece(20, 40102);   // 4 stars
    addPiece(21, 40101);   // 3 stars
    addPiece(22, 40990);   // 3 stars, in front
    addPiece(23, 40101);
    addPiece(24, 40103);  // no stars
    // The gems form three groups: 43103 alone, the two 43102 together in id order, then 43101.
    addGem(30, 43101);
    addGem(31, 43103);
    addGem(32, 43102);
    addGem(33, 43102);
    openBag();
    const struct {
        // A pointer to member, because the table names a button and each row looks it up on the
        // bag that is open when it runs.
        TMButton* BagLayer::*tab;
        int kind;
        std::vector<std::vector<int>> groups;
    } rows[] = {
        {&BagLayer::keltoTabButton, BagLayer::kTabHeroes, {{4}, {5, 2, 1, 6}}},
        {&BagLayer::equipTabButton, BagLayer::kTabEquipment, {{20}, {22, 21, 23}}},
        {&BagLayer::gemTabButton, BagLayer::kTabGems, {{31}, {32, 33}, {30}}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.kind);
        pressTab(bag()->*r.tab);
        EXPECT_EQ(groupIds(r.kind), r.groups);
    }
    // Gem 31 has index 43103, so the level stored by addGem() was 3 and must still be 3 after the
    // tabs were drawn.
    EXPECT_EQ(base()["gemListJson"]["31"]["gem_level"].asInt(), 3) << "the bag writes nothing into the record";
}

TEST_F(BagScreenTest, SmallButtonsComeOnlyWhenATouchReplacesASelection) {
    // Three cards of one index share a group and a page, so each can be touched without turning
    // pages.
    for (int id = 1; id <= 3; ++id) addCard(id, 10101);
    openBag();
    pressTab(bag()->keltoTabButton);
    EXPECT_EQ(selectedId("card_id"), 1) << "the first card of the first group";
    EXPECT_FALSE(smallButtonsOut());
    touchFace(BagLayer::kTabHeroes, 1);
    EXPECT_EQ(selectedId("card_id"), 1);
    EXPECT_TRUE(smallButtonsOut()) << "a touch on the selected card shows them too";
    EXPECT_TRUE(bag()->decomposeButton->isVisible());
    EXPECT_FALSE(bag()->compositeButton->isVisible());
    // The menu becomes a child of the selected face, so it moves along with the selection; the
    // last check of this test sees it under card 3.
    EXPECT_EQ(bag()->smallButtonMenu->getParent(), faceOf(BagLayer::kTabHeroes, 1));
    // The buttons slide out, so their final place can be checked only after the movement has had
    // time to end.
    stepSeconds(0.3);
    // The sell button comes to rest 0.6 of its width to the left of the menu's origin; a button 50
    // wide would stand at x = -30.
    EXPECT_TRUE(
        near(bag()->sellButton->getPosition(), engine::Vec2(-0.6f * bag()->sellButton->getContentSize().width, 0)));
    touchFace(BagLayer::kTabHeroes, 3);
    EXPECT_EQ(selectedId("card_id"), 3);
    EXPECT_EQ(bag()->smallButtonMenu->getParent(), faceOf(BagLayer::kTabHeroes, 3));
}

TEST_F(BagScreenTest, AGrowthChangeKeepsTheSelectionWithoutButtonsUntilTheNextTouch) {
    for (int id = 1; id <= 3; ++id) addCard(id, 10101);
    openBag();
    pressTab(bag()->keltoTabButton);
    touchFace(BagLayer::kTabHeroes, 2);
    ASSERT_TRUE(smallButtonsOut());
    // The redraw makes new faces and selects card 2 again by its id. That selection is not a
    // touch, so the buttons stay hidden.
    post(kt::msg::kSkillsChangedOrSquadSwitched);
    stepFrames(1);
    EXPECT_EQ(selectedId("card_id"), 2) << "selected again";
    EXPECT_FALSE(smallButtonsOut());
    touchFace(BagLayer::kTabHeroes, 3);
    EXPECT_TRUE(smallButtonsOut()) << "the next touch shows them";

    // The card went away: nothing is selected and the next touch shows nothing.
    doc()["cardListJson"].removeMember("3");
    post(kt::msg::kSkillsChangedOrSquadSwitched);
    stepFrames(1);
    EXPECT_EQ(bag()->selectedCard, nullptr);
    // With card 3 gone there is nothing to select again, so the flag stays set. The touch on card
    // 1 then selects it but brings no buttons.
    EXPECT_TRUE(bag()->skipSmallButtons);
    touchFace(BagLayer::kTabHeroes, 1);
    EXPECT_FALSE(smallButtonsOut());
    EXPECT_EQ(selectedId("card_id"), 1);
}

TEST_F(BagScreenTest, SalesClearTheSelectionAndMessagesRedrawOnlyTheirTab) {
    addCard(1, 10101);
    addCard(2, 10101);
    addPiece(20, 40102);
    openBag();
    pressTab(bag()->keltoTabButton);
    touchFace(BagLayer::kTabHeroes, 2);
    int draws = bag()->drawCount;
    post(kt::msg::kItemsSold);  // equipment sold: not this tab
    post(kt::msg::kEquipmentChanged);
    EXPECT_EQ(bag()->drawCount, draws);
    // The record is changed before the post, because the draw the message causes reads it.
    doc()["cardListJson"].removeMember("2");
    post(kt::msg::kCardsSold);
    // No frame was stepped since the post, so a sale on the visible tab redraws inside the message
    // itself.
    EXPECT_EQ(bag()->drawCount, draws + 1);
    EXPECT_EQ(selectedId("card_id"), 1) << "after a sale the first card again";
    // Sold from a screen over the bag: the tab is drawn when the bag shows again, once.
    addCard(3, 10101);
    // Cards 3 and 4 are only in the record so far. The page on screen still shows card 1 alone
    // until the next draw.
    addCard(4, 10101);
    touchFace(BagLayer::kTabHeroes, 1);
    // The reference keeps the layer alive after the hub lets go of it.
    engine::RefPtr<engine::Layer> cover(engine::Layer::create());
    hub->addScreenUiChild(cover.get());
    draws = bag()->drawCount;
    doc()["cardListJson"].removeMember("1");
    post(kt::msg::kCardsSold);
    // Posted twice so that the single draw further down shows that waiting redraws are merged.
    post(kt::msg::kCardsSold);
    stepFrames(2);
    EXPECT_EQ(bag()->drawCount, draws) << "nothing drawn under the cover";
    hub->removeScreenUIChild(cover.get());
    stepFrames(1);
    EXPECT_EQ(bag()->drawCount, draws + 1);
    EXPECT_EQ(selectedId("card_id"), 3) << "after a sale the first card again";
    // Unlike the redraw after a growth change, a sale leaves no flag behind that would hold the
    // buttons back.
    touchFace(BagLayer::kTabHeroes, 4);
    EXPECT_EQ(selectedId("card_id"), 4);
    EXPECT_TRUE(smallButtonsOut()) << "the next choice brings its buttons";
}

TEST_F(BagScreenTest, RepliesPostingSeveralChangesRedrawOnceAFrameAndNotWhileTheShopIsUp) {
    addCard(1, 10101);
    openBag();
    pressTab(bag()->keltoTabButton);
    int draws = bag()->drawCount;
    // Three changes are posted before one frame is stepped, and they must cost one draw together.
    post(kt::msg::kItemsChanged);
    post(kt::msg::kBagChanged);
    post(kt::msg::kBagChanged);
    stepFrames(1);
    EXPECT_EQ(bag()->drawCount, draws + 1);
    post(kt::msg::kShopEntered);
    // Read after the shop was entered, so a draw caused by entering would not be counted against
    // the messages that follow.
    draws = bag()->drawCount;
    post(kt::msg::kBagChanged);
    post(kt::msg::kItemsChanged);
    stepFrames(2);
    EXPECT_EQ(bag()->drawCount, draws) << "the shop is up";
    post(kt::msg::kShopLeft);
    stepFrames(2);
    EXPECT_EQ(bag()->drawCount, draws + 1) << "closing it redraws once";
    // Nothing has changed since the shop was last left, so leaving again has no redraw to catch up
    // on.
    post(kt::msg::kShopLeft);
    EXPECT_EQ(bag()->drawCount, draws + 1);
}

TEST_F(BagScreenTest, ItemTabSelectsTheLastItemOrTheFirstAndHidesItBeforeTheTutorialStep) {
    addItem(50, 47001, 2);
    addItem(51, 47002, 1);
    addItem(52, 47100, 4);
    addItem(53, 47135, 1);
    openBag();
    ASSERT_EQ(bag()->itemRows.size(), 2u);
    // Opening the tab selects the first item and remembers its id, which is the value used when
    // the tab is drawn again.
    EXPECT_EQ(bag()->lastItemId, 50);
    touchFace(BagLayer::kTabItems, 53);
    EXPECT_EQ(bag()->lastItemId, 53);
    // Pressing the open item tab draws it anew, so the selection has to be restored from
    // lastItemId.
    pressTab(bag()->itemTabButton);
    EXPECT_EQ(selectedId("props_id"), 53) << "the item selected before";
    EXPECT_EQ(textOf(bag()->descName), "Big Bread x 1");

    // With a state below the fixture's 200, at 41, the tab draws no rows, and the selection goes
    // with them.
    TutorialManager::shared()->setTutStateForTests(41);
    pressTab(bag()->itemTabButton);
    EXPECT_TRUE(bag()->itemRows.empty());
    EXPECT_EQ(bag()->selectedCard, nullptr);
}

TEST_F(BagScreenTest, AKeyShowsItsTextButNoUseButton) {
    addItem(51, 47002, 1);
    openBag();
    EXPECT_EQ(textOf(bag()->descName), "Old Key x 1");
    EXPECT_EQ(textOf(bag()->descText), "Opens nothing yet");
    // For this kind the button and the field are not made at all, so both pointers are null rather
    // than pointing at hidden nodes.
    EXPECT_EQ(bag()->useButton, nullptr);
    EXPECT_EQ(bag()->countField, nullptr);
}

TEST_F(BagScreenTest, TheCountFieldStaysBetweenOneAndWhatIsOwned) {
    struct Row {
        const char* name;
        int owned;
        std::string typed;
        std::string shown;
    };
    // The field starts at "1" and a "\b" deletes one character. Typing "9" makes "19", which is
    // cut to the 5 owned; "\b0" makes 0, which is raised to 1. The eleven digits are beyond a
    // 32-bit integer and must still end at 5.
    const Row rows[] = {
        {"over the count: the count", 5, "9", "5"},
        {"inside", 5, "\b3", "3"},
        {"owned once", 1, "7", "1"},
        {"zero", 5, "\b0", "1"},
        {"letters refused", 5, "x", "1"},
        {"eleven digits", 5, "\b99999999999", "5"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // The bag is closed and opened for each row, so every row starts from a fresh field and
        // its own owned count.
        hub->closeScreenChildrens();
        stepFrames(2);
        doc()["propsListJson"] = Json::Value(Json::objectValue);
        addItem(50, 47001, r.owned);
        openBag();
        ASSERT_NE(bag()->countField, nullptr);
        EXPECT_EQ(bag()->countField->getString(), "1");
        bag()->onItemCountInput();
        for (char c : r.typed) {
            if (c == '\b') {
                engine::IMEDispatcher::shared()->dispatchDeleteBackward();
            } else {
                // Each character is sent by itself with a length of 1, as keys arrive, so the
                // limits are applied after every key.
                engine::IMEDispatcher::shared()->dispatchInsertText(&c, 1);
            }
        }
        EXPECT_EQ(bag()->countField->getString(), r.shown);
        EXPECT_EQ(bag()->typedCount(), std::stoi(r.shown));
        // A newline ends the input.
        engine::IMEDispatcher::shared()->dispatchInsertText("\n", 1);
        EXPECT_FALSE(bag()->isInputting);
    }
}

// A face's badge shows the count of its kind's first stack, and a face reads its own entry
// from the record; both follow every way the bag is written between two draws of the page.
TEST_F(BagScreenTest, EveryWriteOfTheBagBetweenTwoDrawsIsShown) {
    struct Row {
        const char* name;
        std::function<void(ReturnBaseData*)> write;
        int shown;  // the badge of stack 50 (kind 47001) after the write
    };
    // Builds an entry with the same fields as addItem(), for the rows that write into the record
    // without that helper.
    auto stack = [](int id, int index, int count) {
        Json::Value s;
        s["props_id"] = id;
        s["props_index"] = index;
        s["props_type"] = 4;
        s["props_count"] = count;
        return s;
    };
    // Every expected count differs from the starting 2, so a badge that was not refreshed fails in
    // each row. In the row with stack 5, the key "5" sorts before "50", so stack 5 is the kind's
    // first and its 11 shows on the face of stack 50.
    const Row rows[] = {
        {"a reply's count", [](ReturnBaseData* r) { r->updateItemCount(50, 7); }, 7},
        {"the kind's count", [](ReturnBaseData* r) { r->setItemCount(47001, 4); }, 4},
        {"one used", [](ReturnBaseData* r) { r->reduceItemWithNum(47001, 1); }, 1},
        {"removed and got again under its id",
         [](ReturnBaseData* r) {
             // Removing and appending under the same id puts a new entry in place of the old one,
             // so a face still tied to the removed entry would miss the 6.
             r->removeCardData(4, 50);
             r->appendItemData(50, 47001, 6, Json::Value());
         },
         6},
        {"a stack of the kind that comes first",
         [&](ReturnBaseData* r) { r->baseDataJson.editEntry("propsListJson", "5") = stack(5, 47001, 11); }, 11},
        {"the bag replaced",
         [&](ReturnBaseData* r) {
             Json::Value bag(Json::objectValue);
             bag["50"] = stack(50, 47001, 9);
             bag["51"] = stack(51, 47002, 5);
             r->baseDataJson["propsListJson"] = bag;
         },
         9},
        {"the whole record replaced",
         [](ReturnBaseData* r) {
             // A copy of the record is edited and assigned back, so every entry is replaced at
             // once, even those with unchanged values.
             Json::Value whole = r->readBaseDataJson();
             whole["propsListJson"]["50"]["props_count"] = 3;
             r->baseDataJson = whole;
         },
         3},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        hub->closeScreenChildrens();
        stepFrames(2);
        // The previous row may have added or replaced stacks, so the list is emptied before the
        // two starting ones go in.
        doc()["propsListJson"] = Json::Value(Json::objectValue);
        addItem(50, 47001, 2);
        addItem(51, 47002, 5);
        openBag();
        ASSERT_NE(faceOf(BagLayer::kTabItems, 50), nullptr);
        ASSERT_EQ(textOf(faceOf(BagLayer::kTabItems, 50)->countLabel), "2");

        r.write(rec());
        post(kt::msg::kBagChanged);
        stepFrames(1);
        // The face is looked up again because the redraw may have replaced the one checked before
        // the write.
        PageOfCard* face = faceOf(BagLayer::kTabItems, 50);
        ASSERT_NE(face, nullptr);
        EXPECT_EQ(textOf(face->countLabel), std::to_string(r.shown));
        // The other kind's stack must keep its own count whichever way the bag was written.
        EXPECT_EQ(textOf(faceOf(BagLayer::kTabItems, 51)->countLabel), "5");
        // Written again without a draw: the face reads the entry, not a copy of it.
        rec()->updateItemCount(50, 8);
        EXPECT_EQ(face->get_cardValue()["props_count"].asInt(), 8);
    }
}

TEST_F(BagScreenTest, TheKeyboardLiftsThePanelAndTakesTheUseButtonAway) {
    addItem(50, 47001, 3);
    openBag();
    engine::Sprite* panel = bag()->downDescBg;
    const float rest = panel->getPositionY();
    engine::KeyboardNotificationInfo info;
    info.end = engine::Rect(0, 0, 320, 216);
    info.duration = 0.25f;
    bag()->keyboardWillShow(info);
    // Slightly longer than the keyboard's 0.25 seconds, so the panel's movement has ended.
    stepSeconds(0.3);
    // The position is the panel's centre, so half the height is taken off. A panel 120 high would
    // have to stand at 276 for its bottom to meet 216.
    const float bottom = panel->getPositionY() - panel->getContentSize().height / 2;
    EXPECT_NEAR(bottom, 216, 0.01) << "the panel's bottom on the keyboard's top";
    EXPECT_FALSE(bag()->useButton->isVisible());
    engine::KeyboardNotificationInfo hidden = info;
    hidden.end = engine::Rect(0, -216, 320, 216);  // gone below the window
    bag()->keyboardWillHide(hidden);
    // Checked without stepping a frame: the panel is back at its resting place as soon as the call
    // returns.
    EXPECT_NEAR(panel->getPositionY(), rest, 0.01);
    EXPECT_TRUE(bag()->useButton->isVisible());
    EXPECT_FALSE(bag()->isInputting);
}

TEST_F(BagScreenTest, TheShopButtonAsksForTheShop) {
    openBag();
    tapNode(bag()->shopButton);
    stepFrames(1);
    // Exactly one request with this code goes out for one tap.
    EXPECT_EQ(sent->count("xl"), 1u);
}

// ---- cells --------------------------------------------------------------------------------

TEST_F(BagScreenTest, SixEntriesAreOnePageSevenAreTwo) {
    for (int id = 1; id <= 6; ++id) addCard(id, 10101);
    // These seven cards have five stars and the six above have four, so the cell with two pages
    // comes first.
    for (int id = 11; id <= 17; ++id) addCard(id, 10104);
    openBag();
    pressTab(bag()->keltoTabButton);
    ASSERT_EQ(cells(2).size(), 2u);
    BagCell* seven = cells(2)[0];
    BagCell* six = cells(2)[1];
    EXPECT_EQ(six->pageCount, 1);
    // A cell with a single page gets no bar for turning pages, so the pointer is null.
    EXPECT_EQ(six->nextBar, nullptr);
    EXPECT_EQ(seven->pageCount, 2);
    ASSERT_NE(seven->nextBar, nullptr);
    EXPECT_EQ(seven->prevLabel->getColor(), engine::Color3B(110, 110, 110));
    EXPECT_EQ(textOf(seven->pageLabel), "Page：1 / 2");
    // Going back from the first page changes nothing, which the grey label already announces.
    seven->upButtDown();
    EXPECT_EQ(seven->currentPage, 1);
    seven->nextButtDown();
    // Six of the seven entries fill page 1, leaving only id 17 for page 2.
    EXPECT_EQ(pageIds(seven), (std::vector<int>{17}));
    EXPECT_TRUE(near(seven->faces[0]->getPosition(), seven->getChildByTag(0)->getPosition())) << "slot 0";
    // The children tagged 0 to 5 are the slots. The one filled slot stays visible on the short
    // page, and the unused ones are hidden.
    EXPECT_TRUE(seven->getChildByTag(0)->isVisible());
    EXPECT_FALSE(seven->getChildByTag(1)->isVisible());
    EXPECT_EQ(seven->nextLabel->getColor(), engine::Color3B(110, 110, 110));
    // Going on from the last page leaves the page number at 2.
    seven->nextButtDown();
    EXPECT_EQ(seven->currentPage, 2);
}

TEST_F(BagScreenTest, TurningAPageNeverSelects) {
    for (int id = 11; id <= 17; ++id) addCard(id, 10104);
    openBag();
    pressTab(bag()->keltoTabButton);
    BagCell* cell = cells(2)[0];
    ASSERT_EQ(selectedId("card_id"), 11);
    touchFace(2, 12);
    ASSERT_EQ(selectedId("card_id"), 12);
    // Set by hand to an id on the page about to be drawn, which is the case where turning could
    // wrongly select.
    cell->selectId = 17;
    cell->nextButtDown();
    EXPECT_EQ(selectedId("card_id"), 12) << "17 is on the new page but not touched";
    // The new page holds 17, the id looked for, so the flag is down again although nothing was
    // selected.
    EXPECT_FALSE(cell->pageTurned);
    cell->selectId = 11;
    // Id 11 is on page 1, so going back and forward ends on a page without it. The flag then stays
    // up, and the selection is still card 12.
    cell->upButtDown();
    cell->nextButtDown();
    EXPECT_EQ(selectedId("card_id"), 12);
    EXPECT_TRUE(cell->pageTurned) << "11 was not on page 2";
}

TEST_F(BagScreenTest, StarBarShowsTheStarsAndTheStarStepBadge) {
    addCard(1, 10101, 2);
    addCard(2, 10102);
    addCard(3, 10102);
    openBag();
    pressTab(bag()->keltoTabButton);
    ASSERT_EQ(cells(2).size(), 2u);
    BagCell* stepped = cells(2)[0];
    // Only the four stars of 10101 are drawn as stars. The two steps appear as the badge and do
    // not add to the count.
    EXPECT_EQ(stepped->stars.size(), 4u);
    ASSERT_NE(stepped->starStepBadge, nullptr);
    EXPECT_EQ(stepped->starStepBadge->getPictureName(), "kp_2.png");
    BagCell* two = cells(2)[1];
    EXPECT_EQ(two->slots.size(), 2u);
    // Two entries leave slots 2 to 5 unused, and those are hidden even on a cell's only page.
    for (int tag = 2; tag < 6; ++tag) EXPECT_FALSE(two->getChildByTag(tag)->isVisible()) << "slot " << tag;
    const float ref = 74;  // "squadRectNormal_0.png" of the card fixture
    // A slot's position is its upper edge, so its foot is 74 lower and the next cell's bar stands
    // 10 below that. A slot at 300 puts the bar at 216.
    EXPECT_FLOAT_EQ(two->starBar->getPositionY(), stepped->getChildByTag(0)->getPositionY() - ref - 10);
    // The list's whole length must equal the distance from the first cell's bar to the foot of the
    // last cell's slots.
    EXPECT_FLOAT_EQ(bag()->scrollView->itemExtent * bag()->scrollView->itemTotal,
                    std::abs(stepped->starBar->getPositionY() - (two->getChildByTag(1)->getPositionY() - ref)));
}

// A screen pushed over the bag hides it: a card or piece change is drawn once, when the bag
// shows again, and a screen closed and opened again at once over it (as the strengthen
// screen does after each success) costs no draw.
TEST_F(BagScreenTest, AChangeUnderAnotherScreenIsDrawnWhenTheBagShowsAgain) {
    struct Row {
        const char* name;
        TMButton* BagLayer::*tab;
        int tabTag;
        const char* list;
        int message;
        std::vector<std::vector<int>> after;
    };
    const Row rows[] = {
        {"cards", &BagLayer::keltoTabButton, BagLayer::kTabHeroes, "cardListJson", kt::msg::kCardsChanged, {{1, 2}}},
        {"equipment",
         &BagLayer::equipTabButton,
         BagLayer::kTabEquipment,
         "propsListJson",
         kt::msg::kEquipmentChanged,
         {{21, 22}}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // Both lists are emptied for each row, since the row before removed one entry and left the
        // others.
        doc()["cardListJson"] = Json::Value(Json::objectValue);
        doc()["propsListJson"] = Json::Value(Json::objectValue);
        for (int id = 1; id <= 3; ++id) addCard(id, 10101);
        for (int id = 21; id <= 23; ++id) addPiece(id, 40101);
        openBag();
        pressTab(bag()->*r.tab);
        touchFace(r.tabTag, r.tabTag == BagLayer::kTabHeroes ? 2 : 22);
        ASSERT_TRUE(smallButtonsOut());
        // Hides the fixture's member of the same name inside the loop.
        ScreenUI* hub = ScreenUI::instance();
        engine::RefPtr<engine::Layer> over(engine::Layer::create());
        hub->addScreenUiChild(over.get());
        stepFrames(1);
        // The rest of the row depends on the covered bag being hidden, so it stops here if it is
        // not.
        ASSERT_FALSE(bag()->isVisible());

        const int draws = bag()->drawCount;
        doc()[r.list].removeMember(r.tabTag == BagLayer::kTabHeroes ? "3" : "23");
        post(r.message);
        post(r.message);
        // Closed and opened again over the bag within one reply.
        hub->removeScreenUIChild(over.get());
        // Assigning lets go of the first cover. No frame passes between its removal and the new
        // push, so the bag gets no chance to draw while it is briefly on top.
        over = engine::Layer::create();
        hub->addScreenUiChild(over.get());
        stepFrames(2);
        EXPECT_EQ(bag()->drawCount, draws) << "nothing is drawn while the bag is covered";

        hub->removeScreenUIChild(over.get());
        // The bag is visible as soon as the cover is removed, but the waiting draw comes only with
        // the next frame.
        ASSERT_TRUE(bag()->isVisible());
        stepFrames(1);
        EXPECT_EQ(bag()->drawCount, draws + 1) << "drawn once, on the bag's first frame back";
        EXPECT_EQ(groupIds(r.tabTag), r.after);
        EXPECT_EQ(selectedId(r.tabTag == BagLayer::kTabHeroes ? "card_id" : "props_id"),
                  r.tabTag == BagLayer::kTabHeroes ? 2 : 22)
            << "selected again";
        EXPECT_FALSE(smallButtonsOut()) << "as after a change drawn at once";
        stepFrames(1);
        // A further frame draws nothing more, so the waiting change was cleared by the first draw.
        EXPECT_EQ(bag()->drawCount, draws + 1);
        // Closes the bag so that the next row opens one on its own data.
        hub->closeScreenChildrens();
        stepFrames(1);
    }
}

}  // namespace
}  // namespace kt::test
