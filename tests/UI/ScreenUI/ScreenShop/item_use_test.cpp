// Using an item from the bag: the road each item type takes (the request, the screen
// pushed, the question or the refusal), the answers to the questions, and what an "ie"
// reply shows: the gains' displays in their order, the world-war points, nothing more.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Classes/UI/ScreenUI/Campaigns/Practice/PracticeTaskShop.h"
#include "Classes/UI/ScreenUI/ScreenGem/KTGemCompositeView.h"
#include "Classes/UI/ScreenUI/ScreenGem/KTGemController.h"
#include "Classes/UI/ScreenUI/ScreenShop/ReturnUseItemData.h"
#include "Classes/UI/ScreenUI/ScreenTraining/CombineLayer.h"
#include "Classes/UI/ScreenUI/ScreenTraining/EvolutionLayer.h"
#include "Classes/UI/ScreenUI/Squads/SetSquadLayer.h"
#include "Classes/widgets/KTRewardLayer.h"
#include "framework/KTMessages.h"
#include "framework/TMMessageManager.h"
#include "tests/UI/ScreenUI/ScreenShop/BagTestKit.h"
#include "tests/support/MessageLog.h"

namespace kt::test {
namespace {

// The id under which the bag holds the item, and the first field of an "ie" request. What kind of
// item it is comes from the index given to addItem.
constexpr int kItem = 50;

class ItemUseTest : public BagTest {
protected:
    // The gem controller is shared by all tests in the process, so it is reset here, or a gem
    // screen opened by one test could affect the next.
    void TearDown() override {
        KTGemController::shared()->resetForTests();
        BagTest::TearDown();
    }
    // The serials of the hero tab's cells, in order.
    static std::vector<unsigned> serials() {
        std::vector<unsigned> out;
        for (BagCell* c : cells(BagLayer::kTabHeroes)) out.push_back(c->objectId());
        return out;
    }
    // The same for the rows of the item tab, taken from the bag's own list, which is ordered from
    // top to bottom.
    static std::vector<unsigned> rowSerials() {
        std::vector<unsigned> out;
        for (engine::Node* r : bag()->itemRows) out.push_back(r->objectId());
        return out;
    }
    // Opens the bag on the item and presses its use button with `typed` in the count field.
    void useWith(const std::string& typed) {
        // The item must be in the record before this call, because the bag is drawn from it here.
        // An ASSERT that fails in this helper ends the helper only, and the calling test goes on.
        openBag();
        ASSERT_NE(bag()->useButton, nullptr);
        bag()->countField->setString(typed);
        // Cleared after the bag has opened and just before the tap, so that the tests count only
        // what the use button causes.
        sent->clear();
        tapNode(bag()->useButton);
        stepFrames(1);
    }
};

TEST_F(ItemUseTest, EachTypeTakesItsRoad) {
    struct Row {
        const char* name;
        int index;
        // Changes the whole record, after the loop has put back its defaults, so a row names only
        // what makes it special.
        std::function<void(Json::Value& record)> setUp;
        std::string typed;
        std::vector<int32_t> ie;  // the "ie" fields, empty: none sent
        std::string pushed;       // the screen on top afterwards
        // An empty string is not the same as "-": it expects an open alert whose tag is empty, as
        // the full energy bar gives.
        std::string alert;        // the tag of the open alert ("-": none)
        std::string toast;
    };
    const Row rows[] = {
        {"a pack uses the count typed", 47001, nullptr, "4", {kItem, 4}, "BagLayer", "-", ""},
        {"energy at full asks nothing and sends nothing",
         47135,
         [](Json::Value& d) { d["energy"] = 79; },
         "1",
         {},
         "BagLayer",
         "",
         ""},
        {"energy below full", 47100, nullptr, "2", {kItem, 2}, "BagLayer", "-", ""},
        {"energy items used up today",
         47100,
         [](Json::Value& d) { d["energy_recovery_item_used_today"] = 3; },
         "1",
         {},
         "BagLayer",
         "50119",
         ""},
        {"a potential scroll below the level",
         47200,
         [](Json::Value& d) { d["level"] = 15; },
         "1",
         {},
         "BagLayer",
         "-",
         "Reach level 20 first"},
        {"a potential scroll at the level", 47200, nullptr, "1", {}, "TrainingLayer", "-", ""},
        {"a pet skin that still runs",
         47300,
         [](Json::Value& d) {
             // The monster list was emptied before this, so the write makes its first entry. An
             // expiry 600 after the server's clock means the skin still runs, and the alert is
             // 50991; with no such monster the row below gets the question 50990.
             d["monsterListJson"][0]["monster_index"] = 30001;
             d["monsterListJson"][0]["skinExpiredTime"] = ReturnBaseData::instance()->getCurrentServerTime() + 600;
         },
         "1",
         {},
         "BagLayer",
         "50991",
         ""},
        {"a pet skin run out", 47300, nullptr, "1", {}, "BagLayer", "50990", ""},
        {"a hero chest with room", 47500, nullptr, "2", {kItem, 2}, "BagLayer", "-", ""},
        {"a hero chest over the card limit",
         47500,
         [](Json::Value& d) {
             // The card list is empty at the start of each row, so these three cards alone put the
             // bag over its limit.
             for (int id = 1; id <= 3; ++id) d["cardListJson"][std::to_string(id)]["card_index"] = 10101;
         },
         "1",
         {},
         "BagLayer",
         "50381",
         ""},
        {"a love key opens the formation's love room", 47600, nullptr, "1", {}, "SetSquadLayer", "-", ""},
        {"gem dust opens the composite with no gem", 47700, nullptr, "1", {}, "KTGemCompositeView", "-", ""},
        {"a god token sends the count", 47400, nullptr, "3", {kItem, 3}, "BagLayer", "-", ""},
        {"an unknown type does nothing", 47800, nullptr, "2", {}, "BagLayer", "-", ""},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // Whatever the previous row left has to go first: a pushed screen would be taken for the
        // new top screen, and an old alert or notice for the answer to this item. Alerts and
        // notices hang on the root, so closing the hub's screens is not relied on to remove them.
        hub->removeAllGameLayerChildren();
        hub->closeScreenChildrens();
        for (MyAlertView* a : onRoot<MyAlertView>()) a->closeAlertView();
        for (MyMessageNotice* n : onRoot<MyMessageNotice>()) n->removeFromParent();
        stepFrames(2);
        // The defaults let an item through: level 30 is above the scroll's 20, energy 10 is below
        // full and no energy item was used today. Only setUp puts an obstacle in the way.
        doc()["propsListJson"] = Json::Value(Json::objectValue);
        doc()["cardListJson"] = Json::Value(Json::objectValue);
        doc()["monsterListJson"] = Json::Value(Json::arrayValue);
        doc()["level"] = 30;
        doc()["energy"] = 10;
        doc()["energy_recovery_item_used_today"] = 0;
        // Six are owned, more than the largest count a row types, which is 4. So the number sent
        // is the one typed and not one cut down to the stock.
        addItem(kItem, r.index, 6);
        // Runs after the defaults, or they would overwrite it, and before useWith, which draws the
        // bag and presses the button.
        if (r.setUp) r.setUp(doc());
        useWith(r.typed);
        if (r.ie.empty()) {
            EXPECT_EQ(sent->count("ie"), 0u);
        } else {
            // The fields are the item's id and the count: typing 4 for the pack sends 50, 4.
            EXPECT_EQ(onlyRequest("ie"), r.ie);
        }
        EXPECT_EQ(topScreenName(), r.pushed);
        if (r.alert != "-") {
            ASSERT_NE(openAlert(), nullptr);
            EXPECT_EQ(alertTag(), r.alert);
        } else {
            EXPECT_EQ(openAlert(), nullptr);
        }
        // A row with an empty toast does not check that there was none; it just leaves the toasts
        // unread.
        if (!r.toast.empty()) {
            EXPECT_EQ(toasts(), std::vector<std::string>{r.toast});
        }
    }
}

TEST_F(ItemUseTest, AGodFruitOpensTheBecomeGodPageWhenThereIsOne) {
    struct Row {
        const char* chengshen;
        // Pages count from 0, so 3 is the fourth page, which is there only when the setting is
        // "on".
        int page;
    } rows[] = {{"on", 3}, {"off", 0}};  // with three pages the screen stays on its first
    for (const Row& r : rows) {
        SCOPED_TRACE(r.chengshen);
        hub->closeScreenChildrens();
        stepFrames(2);
        // The setting has to be in place before the item is used, since the screen is built during
        // that call.
        root->onlineConfig["chengshen"] = r.chengshen;
        doc()["propsListJson"] = Json::Value(Json::objectValue);
        doc()["level"] = 30;
        addItem(kItem, 47192, 2);
        useWith("1");
        // The fruit is not spent from the bag: using it opens a screen and sends no "ie".
        EXPECT_EQ(sent->count("ie"), 0u);
        auto* synthesis = topScreen<CombineLayer>();
        ASSERT_NE(synthesis, nullptr);
        EXPECT_EQ(synthesis->currentPage, r.page);
    }
    // Both rows write the key, so it is removed at the end instead of staying at "off".
    root->onlineConfig.removeMember("chengshen");
}

TEST_F(ItemUseTest, AFullBarSaysWhichBar) {
    addItem(kItem, 47135, 1);
    // At 79 the bar counts as full for this item, so the alert comes in place of a request.
    doc()["energy"] = 79;
    useWith("1");
    ASSERT_NE(openAlert(), nullptr);
    EXPECT_EQ(openAlert()->getMessages(), std::vector<std::string>{"Energy is full"});
    EXPECT_FALSE(openAlert()->getCancelButton()->isVisible()) << "only \"sure\"";
}

TEST_F(ItemUseTest, TheDailyLimitOffersVipOnlyBelowTheLastVipLevel) {
    // Level 2 is the last one here. At level 1, agreeing to the first alert leads to a second,
    // 50297, and agreeing to that opens the VIP screen; at level 2 the first alert simply closes.
    for (int vip : {1, 2}) {
        SCOPED_TRACE(vip);
        hub->closeScreenChildrens();
        for (MyAlertView* a : onRoot<MyAlertView>()) a->closeAlertView();
        stepFrames(2);
        doc()["propsListJson"] = Json::Value(Json::objectValue);
        doc()["vip_level"] = vip;
        // Stamina is nearly empty, so a full bar cannot be what stops the item: the eight uses
        // today are.
        doc()["stamina"] = 1;
        doc()["stamina_recovery_item_used_today"] = 8;
        addItem(kItem, 47102, 2);
        useWith("1");
        ASSERT_EQ(alertTag(), "50119");
        answerAlert(true);
        if (vip < 2) {
            ASSERT_EQ(alertTag(), "50297");
            answerAlert(true);
            EXPECT_EQ(topScreenName(), "ScreenVIP");
        } else {
            EXPECT_EQ(openAlert(), nullptr) << "no VIP level left to offer";
        }
        EXPECT_EQ(sent->count("ie"), 0u);
    }
}

TEST_F(ItemUseTest, ThePetSkinQuestionUsesTheFirstOwnedOfItsKind) {
    // Item 60 is added first and yet the request below carries 50, so the order of adding does not
    // decide. The list is a JSON object, whose keys are kept sorted, and "50" comes before "60".
    addItem(60, 47300, 1);
    addItem(kItem, 47300, 1);
    openBag();
    bag()->onTabClick(bag()->itemTabButton);
    // Two faces look the same, so the wanted one is touched by its id before the button is
    // pressed.
    touchFace(BagLayer::kTabItems, kItem);
    tapNode(bag()->useButton);
    stepFrames(1);
    ASSERT_EQ(alertTag(), "50990");
    EXPECT_EQ(openAlert()->getMessages(), std::vector<std::string>{"The skin lasts 3 days"});
    answerAlert(false);
    EXPECT_EQ(sent->count("ie"), 0u) << "cancel does nothing";
    // Cancelling closed the question but kept the selection, so the same button asks again without
    // another touch.
    tapNode(bag()->useButton);
    stepFrames(1);
    answerAlert(true);
    EXPECT_EQ(onlyRequest("ie"), (std::vector<int32_t>{50, 1}));
}

TEST_F(ItemUseTest, TooManyCardsSendsThePlayerToTheHeroTab) {
    for (int id = 1; id <= 3; ++id) addCard(id, 10101);
    addItem(kItem, 47500, 1);
    useWith("1");
    ASSERT_EQ(alertTag(), "50381");
    EXPECT_EQ(openAlert()->getMessages(), std::vector<std::string>{"Too many cards. Make room first"});
    // Agreeing turns the open bag to its hero tab, where cards can be given up; no new screen is
    // pushed.
    answerAlert(true);
    EXPECT_EQ(bag()->currentTab, BagLayer::kTabHeroes);
}

TEST_F(ItemUseTest, TheLoveKeyAsksWhatIsUnlocked) {
    addItem(kItem, 47600, 1);
    useWith("1");
    auto* formation = topScreen<SetSquadLayer>();
    ASSERT_NE(formation, nullptr);
    EXPECT_EQ(formation->currentTab, 2);
    // The sent list was cleared just before the tap, so this one "rc" belongs to the formation
    // screen's opening.
    EXPECT_EQ(sent->count("rc"), 1u);
}

// A star stone opens the evolution screen with no card chosen, a practice seal the practice
// shop, which asks for its goods; below the level each gives the tip with that level.
TEST_F(ItemUseTest, StarStonesAndPracticeSealsOpenTheirScreens) {
    struct Row {
        const char* name;
        int index;
        int level;
        // A function and not a name, because a row may also look inside the screen, as the star
        // stone does for its chosen card.
        std::function<bool()> opened;  // the screen on top is the one expected
        const char* asks;              // the request it sends on opening ("": none)
        std::string toast;
    };
    const Row rows[] = {
        {"a star stone at the level", 47900, 25,
         [this] {
             // A chosen card id of 0 means no card: the stone opens the screen without picking a
             // hero for the player.
             auto* evolution = topScreen<EvolutionLayer>();
             return evolution && evolution->selectedCardId == 0;
         },
         "", ""},
        {"a star stone below it", 47900, 24, [this] { return topScreen<BagLayer>() != nullptr; }, "",
         "Reach level 25 first"},
        {"a practice seal at the level", 47901, 28, [this] { return topScreen<PracticeTaskShop>() != nullptr; }, "1e",
         ""},
        {"a practice seal below it", 47901, 27, [this] { return topScreen<BagLayer>() != nullptr; }, "",
         "Reach level 28 first"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        hub->closeScreenChildrens();
        // The toasts are read as a whole list, and two rows expect none, so a notice from the row
        // before would fail them.
        for (MyMessageNotice* n : onRoot<MyMessageNotice>()) n->removeFromParent();
        stepFrames(2);
        doc()["propsListJson"] = Json::Value(Json::objectValue);
        // Each item is tried at its level and one below it: 25 opens the screen and 24 gives the
        // tip, so the limit itself is enough.
        doc()["level"] = r.level;
        addItem(kItem, r.index, 2);
        useWith("1");
        EXPECT_TRUE(r.opened()) << "on top: " << topScreenName();
        EXPECT_EQ(sent->count("ie"), 0u);
        // An empty string has the terminator as its first character, so rows that name no request
        // skip this check.
        if (*r.asks) EXPECT_EQ(sent->count(r.asks), 1u);
        if (r.toast.empty()) {
            EXPECT_TRUE(toasts().empty());
        } else {
            EXPECT_EQ(toasts(), std::vector<std::string>{r.toast});
        }
    }
}

// An "ie" reply: the used item's count, the player's values, then cards, items, fragments
// and gems gained.
Wire useReply(int item, int left, std::vector<std::pair<int, int>> cards, std::vector<std::pair<int, int>> gems) {
    Wire w;
    // Nine numbers come before the lists: the item's id, how many are left, and seven values of
    // the player that stay the same in every test.
    w.i32(item).i32(left).i32(30).i32(12).i32(1).i32(0).i32(9000).i32(500).i32(0);
    w.i32(static_cast<int32_t>(cards.size()));
    // A card takes four numbers and a gem three, so the loops are not interchangeable. The card
    // {700, 10104} goes out as 0, 700, 10104, 0, after a list length of 1.
    for (auto [id, index] : cards) w.i32(0).i32(id).i32(index).i32(0);
    // Two empty lists, for items and fragments. They must be written even so, because the reader
    // finds the gems by their place in the order.
    w.i32(0).i32(0);
    w.i32(static_cast<int32_t>(gems.size()));
    for (auto [id, index] : gems) w.i32(0).i32(id).i32(index);
    return w.i32(0);
}

TEST_F(ItemUseTest, GainsShowTheCardsThenTheGemsAndTheItemTab) {
    addItem(kItem, 47001, 3);
    openBag();
    // Moves to the hero tab, so that ending on the item tab can only be the reply's doing.
    pressTab(bag()->keltoTabButton);
    reply("ie", 0, useReply(kItem, 2, {{700, 10104}}, {{801, 43101}, {802, 43102}}));
    stepFrames(1);
    ASSERT_EQ(popups(), 2);
    // Index 0 is the display put on the stack first, the cards; the gems follow at index 1, both
    // in one display.
    auto* first = dynamic_cast<KTRewardLayer*>(hub->getPopupStack()->objectAtIndex(0));
    auto* second = dynamic_cast<KTRewardLayer*>(hub->getPopupStack()->objectAtIndex(1));
    ASSERT_TRUE(first && second);
    ASSERT_EQ(first->getRewards().size(), 1u);
    EXPECT_EQ(first->getRewards()[0].type, 2);
    // The display names the card by its index, 10104, and not by 700, the id of the new card in
    // the bag.
    EXPECT_EQ(first->getRewards()[0].id, 10104);
    ASSERT_EQ(second->getRewards().size(), 2u);
    EXPECT_EQ(second->getRewards()[1].id, 43102);
    EXPECT_EQ(bag()->currentTab, BagLayer::kTabItems);
    // The number comes from the reply, which said two packs are left of the three.
    EXPECT_EQ(textOf(bag()->descName), "Hero Pack x 2");
}

TEST_F(ItemUseTest, NothingGainedPostsOnlyTheRecordMessagesAndShowsNothing) {
    addItem(kItem, 47001, 3);
    openBag();
    // The log keeps only the ids it is given, so the four messages for gains are listed too: their
    // absence below is then a result and not a gap in the log.
    MessageLog log({kt::msg::kBagChanged, kt::msg::kItemUseGotHeroes, kt::msg::kItemUseGotPetPieces,
                    kt::msg::kItemUseGotGems, kt::msg::kItemUseGotItems, kt::msg::kItemsChanged,
                    kt::msg::kPetAvoidWarTimeChanged, kt::msg::kItemsAdded, kt::msg::kNoExpTimeChanged});
    reply("ie", 0, useReply(kItem, 2, {}, {}));
    // The order is checked as well. The bag message comes last, after the messages about single
    // parts of the record, and "items added" is posted even when there was no item.
    EXPECT_EQ(log.ids, (std::vector<int>{kt::msg::kPetAvoidWarTimeChanged, kt::msg::kItemsAdded, kt::msg::kItemsChanged,
                                         kt::msg::kNoExpTimeChanged, kt::msg::kBagChanged}));
    stepFrames(1);
    EXPECT_EQ(popups(), 0);
}

TEST_F(ItemUseTest, GainsAreShownOnlyWhileTheBagIsUp) {
    addItem(kItem, 47001, 3);
    // The same card gain as in the test of the displays, but the bag was never opened, so no
    // display may appear.
    reply("ie", 0, useReply(kItem, 2, {{700, 10104}}, {}));
    stepFrames(1);
    EXPECT_EQ(popups(), 0);
}

TEST_F(ItemUseTest, WorldWarTokensTellThePointsOnceTheReplyComes) {
    addItem(kItem, 47400, 5);
    useWith("3");
    // The count typed is kept when the request goes out, because the toast needs it when the reply
    // comes: 3 tokens make 21 points, 7 for each. It then returns to 0, so a later reply does not
    // announce them again.
    EXPECT_EQ(ReturnUseItemData::shared()->worldWarItemCount, 3);
    reply("ie", 0, useReply(kItem, 2, {}, {}));
    EXPECT_EQ(toasts(), std::vector<std::string>{"Gained 21 points"});
    EXPECT_EQ(ReturnUseItemData::shared()->worldWarItemCount, 0);
}

// ---- what a reply draws again ------------------------------------------------------------------

TEST_F(ItemUseTest, AReplyDrawsAgainOnlyTheRowOfTheItemItChanged) {
    // Three rows: 50-52, 53-55, 56; a face counts all of its index, so each has its own.
    const int indices[] = {47001, 47002, 47100, 47135, 47102, 47200, 47500};
    // Ids 50 to 56 take the indices in turn, so 54 gets 47102. With 57 there are eight items,
    // three to a row, and the last row holds two.
    for (int id = 50; id < 57; ++id) addItem(id, indices[id - 50], 5);
    addItem(57, 47001, 1);  // with 56 in the last row; its face counts 50's
    openBag();
    // Item 54 is selected before the reply, so the redraw has to carry the selection over to a
    // face that does not exist yet.
    touchFace(BagLayer::kTabItems, 54);
    const std::vector<engine::Node*> rows = bag()->itemRows;
    ASSERT_EQ(rows.size(), 3u);
    const std::vector<unsigned> drawn = rowSerials();
    // The container and the position are noted now because the row itself may be freed by the
    // redraw.
    engine::Node* container = rows[1]->getParent();
    const engine::Vec2 at = rows[1]->getPosition();
    const int draws = bag()->drawCount;
    reply("ie", 0, useReply(54, 2, {}, {}));
    // The reply posts several messages, but the drawing waits for the next frame, which is how
    // they end in a single redraw.
    stepFrames(1);
    EXPECT_EQ(bag()->drawCount, draws + 1) << "one redraw for the reply's messages";
    ASSERT_EQ(bag()->itemRows.size(), 3u);
    // Rows are told apart by serial: a new one may be made where a freed one was.
    const std::vector<unsigned> redrawn = rowSerials();
    EXPECT_EQ(redrawn[0], drawn[0]);
    EXPECT_NE(redrawn[1], drawn[1]) << "the row of the item used is made again";
    EXPECT_EQ(redrawn[2], drawn[2]);
    EXPECT_EQ(bag()->itemRows[1]->getParent(), container);
    EXPECT_EQ(container->getChildren().size(), 3u) << "the old row is gone";
    EXPECT_EQ(bag()->itemRows[1]->getPosition(), at);
    PageOfCard* used = faceOf(BagLayer::kTabItems, 54);
    ASSERT_NE(used, nullptr);
    ASSERT_NE(used->countLabel, nullptr);
    EXPECT_EQ(textOf(used->countLabel), "2");
    // Item 53 shares the remade row with 54, so its face is new as well and must still show its
    // own 5.
    EXPECT_EQ(textOf(faceOf(BagLayer::kTabItems, 53)->countLabel), "5");
    EXPECT_EQ(bag()->selectedCard.get(), used) << "the item used stays selected, on its new face";

    // Item 50 changes the count the face of 57 shows too: rows 0 and 2 are made again.
    const std::vector<unsigned> before = rowSerials();
    // Item 50 is in row 0 and 57 in row 2. The face of 57 follows the 3 just given to 50 and not
    // its own count of 1, so leaving row 2 alone would show an old number.
    reply("ie", 0, useReply(50, 3, {}, {}));
    stepFrames(1);
    const std::vector<unsigned> after = rowSerials();
    EXPECT_NE(after[0], before[0]);
    EXPECT_EQ(after[1], before[1]);
    EXPECT_NE(after[2], before[2]);
    EXPECT_EQ(textOf(faceOf(BagLayer::kTabItems, 57)->countLabel), "3");

    // The last one used: the item goes from the list, and the tab is drawn whole.
    reply("ie", 0, useReply(54, 0, {}, {}));
    stepFrames(1);
    // Seven items still fill three rows, so the number of rows does not show the change; the
    // serial of the middle row does.
    ASSERT_EQ(bag()->itemRows.size(), 3u);
    EXPECT_NE(rowSerials()[1], before[1]) << "every row made again";
    EXPECT_EQ(faceOf(BagLayer::kTabItems, 54), nullptr);
}

TEST_F(ItemUseTest, OnAStarGroupTabOnlyTheCellOfTheGroupThatChangedIsMadeAgain) {
    addItem(kItem, 47001, 3);
    // Six cards fit on a page, so ids 7 and 8 are on the second. The first change below must not
    // send the player back from there.
    for (int id = 1; id <= 8; ++id) addCard(id, 10101);  // 4 stars: two pages
    addCard(20, 10104);                                  // 5 stars
    addCard(21, 10104);
    openBag();
    pressTab(bag()->keltoTabButton);
    ASSERT_EQ(cells(BagLayer::kTabHeroes).size(), 2u);
    // Groups run from most stars to fewest, so the five-star cell is first although its cards were
    // added last.
    BagCell* five = cells(BagLayer::kTabHeroes)[0];
    BagCell* four = cells(BagLayer::kTabHeroes)[1];
    // Cells are told apart by serial: a new one may be made where a freed one was.
    const std::vector<unsigned> both = serials();
    // The selection is in one group and the turned page in the other, so each cell has something
    // to lose if it is made again without need.
    touchFace(BagLayer::kTabHeroes, 21);
    four->nextButtDown();
    ASSERT_EQ(four->currentPage, 2);

    // Nothing the tab shows changed: every cell stays, with its page and the selection.
    reply("ie", 0, useReply(kItem, 2, {}, {}));
    stepFrames(1);
    EXPECT_EQ(serials(), both);
    EXPECT_EQ(four->currentPage, 2);
    EXPECT_EQ(selectedId("card_id"), 21);

    // A card of the five-star group changed: that cell alone is made again, in its place.
    const engine::Vec2 at = five->starBar->getPosition();
    engine::Node* container = five->getParent();
    // The record is changed by hand, which tells nobody; the bag looks again only because the
    // message below is posted.
    doc()["cardListJson"]["21"]["card_level"] = 9;
    TMMessageManager::shared()->postMessage(kt::msg::kBagChanged);
    stepFrames(1);
    ASSERT_EQ(cells(BagLayer::kTabHeroes).size(), 2u);
    BagCell* fresh = cells(BagLayer::kTabHeroes)[0];
    EXPECT_NE(serials()[0], both[0]);
    EXPECT_EQ(serials()[1], both[1]);
    EXPECT_EQ(fresh->getParent(), container);
    EXPECT_EQ(container->getChildren().size(), 2u) << "the old cell is gone";
    EXPECT_EQ(fresh->starBar->getPosition(), at);
    EXPECT_EQ(pageIds(fresh), (std::vector<int>{20, 21}));
    // Group 0 is the five-star one and entry 1 is card 21, after card 20, so the groups the bag
    // keeps have taken the new level too.
    EXPECT_EQ(bag()->keltoGroups.at(0, 1)["card_level"].asInt(), 9);
    EXPECT_EQ(four->currentPage, 2);
    EXPECT_EQ(selectedId("card_id"), 21);
    ASSERT_EQ(fresh->faces.size(), 2u);
    EXPECT_EQ(bag()->selectedCard.get(), fresh->faces[1]) << "selected again on its new face";
    // Selecting the new face is not a touch, so the small buttons must stay in.
    EXPECT_FALSE(smallButtonsOut());

    // A new group: the tab is drawn whole.
    addCard(30, 10102);  // 3 stars
    TMMessageManager::shared()->postMessage(kt::msg::kBagChanged);
    stepFrames(1);
    settle();
    // The four-star group is back on its first page, ids 1 to 6, though it stood on page 2: a
    // whole redraw makes every cell anew and its page is not kept.
    EXPECT_EQ(groupIds(BagLayer::kTabHeroes), (std::vector<std::vector<int>>{{20, 21}, {1, 2, 3, 4, 5, 6}, {30}}));
    EXPECT_NE(serials()[1], both[1]);
}

// Every way an entry can differ from what its cell drew makes that cell again; the same
// values written back make nothing again.
TEST_F(ItemUseTest, EveryKindOfChangeToAnEntryMakesItsCellAgainAndASameValueWriteDoesNot) {
    struct Case {
        const char* what;
        std::function<void(Json::Value&)> change;
        bool remade;
    };
    // A level of 1 stored as unsigned counts as a change although the number is equal, so the
    // comparison looks at the type too. The last case assigns a copy with the same contents, which
    // shows that values are compared and not the place they are stored.
    const std::vector<Case> cases = {
        {"a number", [](Json::Value& c) { c["card_level"] = 9; }, true},
        {"a number's type", [](Json::Value& c) { c["card_level"] = Json::Value(c["card_level"].asUInt()); }, true},
        {"a number to a string", [](Json::Value& c) { c["card_level"] = "1"; }, true},
        {"a string", [](Json::Value& c) { c["note"] = "ab"; }, true},
        {"a member added", [](Json::Value& c) { c["extra"] = 0; }, true},
        {"a member gone", [](Json::Value& c) { c.removeMember("card_level"); }, true},
        {"a nested list", [](Json::Value& c) { c["marks"].append(1); }, true},
        {"a bool", [](Json::Value& c) { c["locked"] = true; }, true},
        {"the same values again", [](Json::Value& c) { c = Json::Value(c); }, false},
    };
    // These two cards are never changed. Their cell is the second one and shows that a change in
    // one group leaves the other alone.
    for (int id = 1; id <= 2; ++id) addCard(id, 10101);  // 4 stars
    openBag();
    pressTab(bag()->keltoTabButton);
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        addCard(20, 10104);  // 5 stars
        // Written again for every case, so that the string, the list and the bool each start from
        // a known value whatever the case before did.
        doc()["cardListJson"]["20"]["note"] = "a";
        doc()["cardListJson"]["20"]["marks"] = Json::Value(Json::arrayValue);
        doc()["cardListJson"]["20"]["locked"] = false;
        // Draws the tab whole, so that the cell matches the entry before the change. Without it,
        // what was set just above would count as a difference and even the last case would remake
        // the cell.
        bag()->_drawTab(BagLayer::kTabHeroes);
        stepFrames(1);
        settle();
        ASSERT_EQ(cells(BagLayer::kTabHeroes).size(), 2u);
        const std::vector<unsigned> before = serials();
        k.change(doc()["cardListJson"]["20"]);
        TMMessageManager::shared()->postMessage(kt::msg::kBagChanged);
        stepFrames(1);
        ASSERT_EQ(cells(BagLayer::kTabHeroes).size(), 2u);
        // Compares two truths, so one line covers both directions: a change must give a new
        // serial, and the same values must keep the old one.
        EXPECT_EQ(serials()[0] != before[0], k.remade);
        EXPECT_EQ(serials()[1], before[1]) << "the other group's cell stays";
        const Json::Value& now = doc()["cardListJson"]["20"];
        EXPECT_EQ(bag()->keltoGroups.at(0, 0), now) << "read where the record holds it";
    }
}

}  // namespace
}  // namespace kt::test
