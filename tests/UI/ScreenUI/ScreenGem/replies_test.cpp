// The gem replies through the dispatcher's hand-off: what each code applies to the record
// and the model on status 0, the tips of the refusals, the messages in their order, cut
// and hostile payloads, and the wait that every gem code closes.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "Classes/UI/ScreenUI/ScreenGem/KTGemCompositeView.h"
#include "Classes/UI/ScreenUI/ScreenGem/KTGemSlotView.h"
#include "Classes/net/KTServerProtocol.h"
#include "Classes/widgets/KTRewardLayer.h"
#include "framework/KTMessages.h"
#include "framework/TMMessageManager.h"
#include "tests/UI/ScreenUI/ScreenGem/GemTestKit.h"
#include "tests/support/MessageLog.h"

namespace kt::test {
namespace {

class GemRepliesTest : public GemTest {
protected:
    int popups() const { return static_cast<int>(hub->getPopupStack()->count()); }
};

TEST_F(GemRepliesTest, ExchangeAddsWholePairs) {
    MessageLog log({kt::msg::kPlayerValuesChanged, kt::msg::kBagChanged, kt::msg::kSquadChanged});
    // n = 5: two pairs and an odd int that is no gem.
    reply("ob", 0, Wire().i32(28).i32(5).i32(11).i32(43101).i32(12).i32(43201).i32(99));
    EXPECT_EQ(doc()["gemFragmenst"].asInt(), 28);
    ASSERT_EQ(doc()["gemListJson"].size(), 2u);
    EXPECT_EQ(gem(11)["gem_index"].asInt(), 43101);
    EXPECT_EQ(placeOf(12), std::make_pair(-1, -1));
    EXPECT_TRUE(log.ids.empty()) << "an exchange posts nothing";
    EXPECT_EQ(popups(), 0) << "and shows nothing";
}

TEST_F(GemRepliesTest, CompositeAppliesTotalsRemovalsAndShowsTheNewGems) {
    addGem(1, 43101);
    addGem(2, 43101);
    addGem(3, 43201);
    addBagItem(900, KTGemModel::kLuckyStone, 7);
    addBagItem(901, KTGemModel::kFusionItem, 4);
    gems()->openCompositeView(1);
    stepFrames(2);
    KTGemCompositeView* view = gems()->compositeView();
    ASSERT_NE(view, nullptr);
    MessageLog log({kt::msg::kPlayerValuesChanged, kt::msg::kBagChanged, kt::msg::kSquadChanged});
    reply("od", 0,
          Wire()
              .i32(8100)
              .i32(480)
              .i32(5)
              .i32(3)  // silver, gold, stones, fusion items
              .i32(2)
              .i32(1)
              .i32(2)  // two gems used up
              .i32(1)
              .i32(0)
              .i32(20)
              .i32(43102));  // one new gem
    EXPECT_EQ(doc()["silver"].asInt(), 8100);
    EXPECT_EQ(doc()["gold"].asInt(), 480);
    EXPECT_EQ(doc()["propsListJson"]["900"]["props_count"].asInt(), 5);
    EXPECT_EQ(doc()["propsListJson"]["901"]["props_count"].asInt(), 3);
    EXPECT_TRUE(gem(1).isNull());
    EXPECT_TRUE(gem(2).isNull());
    EXPECT_FALSE(gem(3).isNull());
    EXPECT_EQ(gem(20)["gem_index"].asInt(), 43102);
    EXPECT_EQ(log.ids, (std::vector<int>{kt::msg::kBagChanged, kt::msg::kPlayerValuesChanged}));
    // The screen starts its tab again: both slots empty, the new silver shown.
    EXPECT_FALSE(view->slotViews[0]->isSet());
    EXPECT_FALSE(view->slotViews[1]->isSet());
    EXPECT_EQ(textOf(view->silverLabel), "8100");
    EXPECT_EQ(popups(), 1) << "the reward display for the new gem";
}

TEST_F(GemRepliesTest, SplitReadsGoldRemovalsAndPieces) {
    addGem(4, 43102);
    reply("of", 0, Wire().i32(300).i32(1).i32(4).i32(2).i32(0).i32(30).i32(43101).i32(0).i32(31).i32(43101));
    EXPECT_EQ(doc()["gold"].asInt(), 300);
    EXPECT_TRUE(gem(4).isNull());
    EXPECT_EQ(gem(30)["gem_index"].asInt(), 43101);
    EXPECT_EQ(gem(31)["gem_index"].asInt(), 43101);
    EXPECT_EQ(popups(), 1);
}

struct RecastCase {
    const char* label;
    int askedItem;  // the item the request named
    Wire body;
    std::vector<int> propsSlot;  // of item 70 after the reply
    std::vector<int> slotColors;
    int gold;
};

TEST_F(GemRepliesTest, RecastWritesTheColoursOfTheItemItsRequestNamed) {
    const std::vector<RecastCase> cases = {
        {"three slots", 70, Wire().i32(450).i32(3).i32(1).i32(1).i32(2), {1, 1, 2}, {1, 1, 2, -1}, 450},
        {"six colours keep four",
         70,
         Wire().i32(450).i32(6).i32(2).i32(2).i32(2).i32(0).i32(1).i32(1),
         {2, 2, 2, 0},
         {2, 2, 2, 0},
         450},
        // An item that is not in the bag: the gold, and nothing further is read.
        {"unknown item", 99, Wire().i32(440).i32(3).i32(1).i32(1).i32(1), {0, 1, 2}, {0, 1, 2, -1}, 440},
        {"a count the bytes cannot hold", 70, Wire().i32(430).i32(3).i32(1), {0, 1, 2}, {0, 1, 2, -1}, 500},
        {"cut inside the gold", 70, Wire().raw(std::string("\x00\x01", 2)), {0, 1, 2}, {0, 1, 2, -1}, 500},
    };
    for (const RecastCase& c : cases) {
        SCOPED_TRACE(c.label);
        doc()["gold"] = 500;
        addPiece(70, {0, 1, 2});
        model().updateEquipColors(70);
        gems()->sendRequestRecast(c.askedItem, {0, 0, 0}, 3);
        MessageLog log({kt::msg::kPlayerValuesChanged});
        reply("or", 0, c.body);
        std::vector<int> slots;
        for (const Json::Value& v : doc()["propsListJson"]["70"]["props_slot"]) slots.push_back(v.asInt());
        EXPECT_EQ(slots, c.propsSlot);
        EXPECT_EQ(std::vector<int>(model().slotColors, model().slotColors + 4), c.slotColors);
        EXPECT_EQ(doc()["gold"].asInt(), c.gold);
        EXPECT_EQ(log.ids, std::vector<int>{kt::msg::kPlayerValuesChanged});
    }
}

TEST_F(GemRepliesTest, InlayAppliesWhatItsRequestAsked) {
    addPiece(70, {0, 1});
    addGem(5, 43101, 70, 0);
    addGem(6, 43102);
    model().updateEquipGems(70);
    MessageLog log({kt::msg::kSquadChanged});
    // Replace: the old gem goes back to the bag before the new one is set.
    gems()->sendRequestInlay(70, 0, 0, 6);
    // The screen moves on to another piece before the reply comes.
    addPiece(71, {2});
    model().updateEquipGems(71);
    reply("oi", 0);
    EXPECT_EQ(placeOf(5), std::make_pair(-1, -1));
    EXPECT_EQ(placeOf(6), std::make_pair(70, 0));
    EXPECT_EQ(model().slotGemIds[0], -1) << "piece 71's slots are what the screen shows";
    EXPECT_EQ(log.ids, std::vector<int>{kt::msg::kSquadChanged});

    // A demount of the piece on screen returns the gem and empties the slot.
    model().updateEquipGems(70);
    gems()->demountGem(0);
    reply("oi", 0);
    EXPECT_EQ(placeOf(6), std::make_pair(-1, -1));
    EXPECT_EQ(model().slotGemIds[0], -1);
    EXPECT_EQ(model().slotGemIndexes[0], -1);
}

struct StatusCase {
    const char* code;
    int status;
    std::string toast;  // empty: none
};

TEST_F(GemRepliesTest, RefusalsChangeNothingAndShowTheirTips) {
    const std::vector<StatusCase> cases = {
        {"ob", 100, "Not enough fragments"},
        {"ob", 3, ""},
        {"oi", 100, "The slot cannot take this gem"},
        {"oi", 101, "The gem is set elsewhere"},
        {"oi", 7, ""},
        {"og", 100, ""},
        {"or", 100, ""},
        {"od", 100, ""},
        {"oe", 101, ""},
        {"of", 1, ""},
    };
    for (const StatusCase& c : cases) {
        SCOPED_TRACE(std::string(c.code) + " " + std::to_string(c.status));
        doc()["gemListJson"] = Json::Value(Json::objectValue);
        addPiece(70, {0});
        addGem(5, 43101, 70, 0);
        for (MyMessageNotice* n : onRoot<MyMessageNotice>()) n->removeFromParent();
        gems()->sendRequestInlay(70, 0, 2, 5);
        const Json::Value before = doc();
        MessageLog log({kt::msg::kPlayerValuesChanged, kt::msg::kBagChanged, kt::msg::kSquadChanged});
        reply(c.code, c.status, Wire().i32(1).i32(2).i32(3).i32(4).i32(0).i32(0));
        EXPECT_EQ(doc(), before);
        EXPECT_TRUE(log.ids.empty());
        const std::vector<std::string> shown = toasts();
        EXPECT_EQ(shown.empty() ? std::string() : shown.back(), c.toast);
        EXPECT_FALSE(WaitForNetwork::existing() && WaitForNetwork::existing()->isPending(c.code))
            << "the wait closes whatever the status";
    }
}

TEST_F(GemRepliesTest, AsksOfAnEndedSessionAreDropped) {
    addPiece(70, {0});
    addGem(6, 43102);
    gems()->sendRequestInlay(70, 0, 1, 6);
    KTServer::shared()->disconnect();
    // A reply of the new session matches no ask of the old one: nothing moves.
    reply("oi", 0);
    EXPECT_EQ(placeOf(6), std::make_pair(-1, -1));
    gems()->sendRequestInlay(70, 0, 1, 6);
    reply("oi", 0);
    EXPECT_EQ(placeOf(6), std::make_pair(70, 0));
}

TEST_F(GemRepliesTest, QuickUnloadFreesEveryGemOfThePiece) {
    addPiece(70, {0, 1, 2});
    addGem(5, 43101, 70, 0);
    addGem(6, 43201, 70, 1);
    addGem(7, 43301, 72, 0);
    model().updateEquipGems(70);
    MessageLog log({kt::msg::kSquadChanged});
    gems()->quickUnloadBtnDown();
    reply("og", 0);
    EXPECT_EQ(placeOf(5), std::make_pair(-1, -1));
    EXPECT_EQ(placeOf(6), std::make_pair(-1, -1));
    EXPECT_EQ(placeOf(7), std::make_pair(72, 0));
    EXPECT_EQ(std::vector<int>(model().slotGemIds, model().slotGemIds + 4), (std::vector<int>{-1, -1, -1, -1}));
    EXPECT_EQ(log.ids, std::vector<int>{kt::msg::kSquadChanged});
}

TEST_F(GemRepliesTest, CutAndHostilePayloadsLoseNothing) {
    addGem(1, 43101);
    addBagItem(900, KTGemModel::kLuckyStone, 7);
    const Json::Value before = doc();
    // Cut inside the fixed fields: nothing changes.
    reply("od", 0, Wire().i32(1).i32(2).i32(3));
    reply("of", 0, Wire());
    reply("ob", 0, Wire().raw(std::string("\x00\x00", 2)));
    EXPECT_EQ(doc(), before);
    // Counts far past the bytes: the whole entries before the cut are kept.
    reply("ob", 0, Wire().i32(5).i32(INT_MAX).i32(40).i32(43101).i32(41));
    EXPECT_EQ(gem(40)["gem_index"].asInt(), 43101);
    EXPECT_TRUE(gem(41).isNull());
    reply("of", 0, Wire().i32(9).i32(-4).i32(INT_MIN));
    EXPECT_EQ(doc()["gold"].asInt(), 9);
    EXPECT_FALSE(gem(1).isNull());
}

TEST_F(GemRepliesTest, OtherCodesLeaveTheirWait) {
    KTRequest("oc").send();
    ASSERT_TRUE(WaitForNetwork::existing() && WaitForNetwork::existing()->isPending("oc"));
    engine::RefPtr<TMInputStream> s(TMInputStream::createWithData(Wire().i32(1).bytes));
    gems()->receiveRespose("oc", 0, s.get());
    EXPECT_TRUE(WaitForNetwork::existing()->isPending("oc"));
    EXPECT_EQ(s->getIndex(), 0u) << "nothing of it is read";
}

}  // namespace
}  // namespace kt::test
