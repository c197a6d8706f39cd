// The "ie" reply: the used item's count, the player's values, the four lists of gains and
// the messages, the world-war score toast, and replies cut short that change nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/UI/ScreenUI/ScreenRecruiting/ReturnUpdateSplitsData.h"
#include "Classes/UI/ScreenUI/ScreenShop/ReturnUseItemData.h"
#include "Classes/net/ReturnCommandData.h"
#include "Classes/widgets/MyMessageNotice.h"
#include "Classes/widgets/WaitForNetwork.h"
#include "framework/KTMessages.h"
#include "tests/support/MessageLog.h"
#include "tests/support/NetHarness.h"
#include "tests/widgets/CardTestKit.h"

namespace kt::test {
namespace {

// Fixture with a player document that holds what the replies refer to, and builders for the reply
// bytes. Each test sends bytes through the normal dispatch and then looks at the document, the
// messages and the toasts.
class ItemUseReplyTest : public CardTest {
protected:
    void SetUp() override {
        CardTest::SetUp();
        ReturnCommandData::installRoutes();
        Json::Value& d = doc();
        d["level"] = 1;
        d["energy"] = 5;
        d["gold"] = 40;
        // The reply names an item by its props_id, 900, while counts are asked for by its
        // props_index, 47100. Item 950 below is of the type that brings a world-war score.
        d["propsListJson"]["900"] =
            json(R"({"props_id": 900, "props_index": 47100, "props_count": 3, "props_type": 2})");
        d["propsListJson"]["950"] =
            json(R"({"props_id": 950, "props_index": 47150, "props_count": 9, "props_type": 46})");
        // The pet has to exist with its four piece counters, because the reply adds a piece to it.
        d["monsterListJson"] = json(R"([{"monster_index": 30001, "monster_splits": [0, 0, 0, 0]}])");
        d["monsterListNum"] = 1;
        // These objects are shared and outlive a test, so values left by an earlier one are
        // cleared here.
        ReturnUseItemData::shared()->worldWarItemCount = 0;
        ReturnUpdateSplitsData::shared()->set_lastRecoveryTime(0);
    }
    std::vector<std::string> toasts() const {
        std::vector<std::string> out;
        for (MyMessageNotice* n : onRoot<MyMessageNotice>()) out.push_back(n->getTextLabel()->getString());
        return out;
    }
    // Item 900 down to 2; energy 25, stamina 7, 1 and 0 used today, silver 300, gold 40;
    // recovery time 1234; a card, an item with two slots, fragment 2 of pet 30001, two gems; no-exp
    // time 0.
    static Bytes fullReply(int propsId = 900, int count = 2) {
        Wire w;
        // Nine fixed values come first, then four lists that each start with their count, then the
        // no-exp time. That makes 9 + 5 + 9 + 4 + 7 + 1 = 35 values, or 140 bytes, and the cut
        // replies below are measured against this layout.
        w.i32(propsId).i32(count).i32(25).i32(7).i32(1).i32(0).i32(300).i32(40).i32(1234);
        w.i32(1).i32(0).i32(7301).i32(10101).i32(1);
        w.i32(1).i32(0).i32(960).i32(40101).i32(1).i32(1).i32(2).i32(11).i32(12);
        w.i32(1).i32(0).i32(30001).i32(2);
        w.i32(2).i32(0).i32(8801).i32(43205).i32(0).i32(8802).i32(43212);
        w.i32(0);
        return w.bytes;
    }
};

TEST_F(ItemUseReplyTest, FullReplyStoresEverythingAndPostsInOrder) {
    MessageLog log({kt::msg::kPetAvoidWarTimeChanged, kt::msg::kItemUseGotHeroes, kt::msg::kItemUseGotItems,
                    kt::msg::kItemUseGotPetPieces, kt::msg::kItemUseGotGems, kt::msg::kBagChanged,
                    kt::msg::kNoExpTimeChanged});
    // Opens a wait for this command so that the test can see the reply close it.
    WaitForNetwork::addWaitForNetWork(0.2f, "ie");
    dispatchReply("ie", 0, fullReply());
    // The overlay may be gone altogether or still exist for other commands; both are fine as long
    // as "ie" is no longer pending.
    EXPECT_FALSE(WaitForNetwork::existing() && WaitForNetwork::existing()->isPending("ie"));
    EXPECT_EQ(rec()->getItemCount(47100), 2);
    EXPECT_EQ(rec()->getEnergy(), 25);
    EXPECT_EQ(rec()->getStamina(), 7);
    EXPECT_EQ(rec()->getItemUsedToday(1), 1);
    EXPECT_EQ(rec()->getSilver(), 300);
    EXPECT_EQ(ReturnUpdateSplitsData::shared()->get_lastRecoveryTime(), 1234);
    ReturnUseItemData* m = ReturnUseItemData::shared();
    EXPECT_EQ(m->addedCards.size(), 1u);
    EXPECT_EQ(m->addedItems.size(), 1u);
    EXPECT_EQ(m->addedSplits.size(), 1u);
    EXPECT_EQ(m->addedGems.size(), 2u);
    EXPECT_TRUE(doc()["cardListJson"].isMember("7301"));
    EXPECT_EQ(rec()->getItemCount(40101), 1);
    // Compared in the order of posting, not in the order the log was set up with: the gains follow
    // the order of their lists, and the bag message comes last.
    EXPECT_EQ(log.ids, (std::vector<int>{kt::msg::kPetAvoidWarTimeChanged, kt::msg::kItemUseGotHeroes,
                                         kt::msg::kItemUseGotItems, kt::msg::kItemUseGotPetPieces,
                                         kt::msg::kItemUseGotGems, kt::msg::kNoExpTimeChanged, kt::msg::kBagChanged}));
    EXPECT_TRUE(toasts().empty());
}

// A list without entries posts no message of its own, while the three fixed messages go out
// regardless.
TEST_F(ItemUseReplyTest, EmptyListsPostOnlyTheFixedMessages) {
    MessageLog log({kt::msg::kPetAvoidWarTimeChanged, kt::msg::kItemUseGotHeroes, kt::msg::kItemUseGotItems,
                    kt::msg::kItemUseGotPetPieces, kt::msg::kItemUseGotGems, kt::msg::kBagChanged,
                    kt::msg::kNoExpTimeChanged});
    Wire w;
    w.i32(900).i32(2);
    // Seven zeros complete the nine fixed values; the next five are the four list counts and the
    // no-exp time.
    for (int i = 0; i < 7; ++i) w.i32(0);
    for (int i = 0; i < 5; ++i) w.i32(0);
    dispatchReply("ie", 0, w.bytes);
    EXPECT_EQ(log.ids,
              (std::vector<int>{kt::msg::kPetAvoidWarTimeChanged, kt::msg::kNoExpTimeChanged, kt::msg::kBagChanged}));
    EXPECT_EQ(ReturnUseItemData::shared()->addedGems.size(), 0u);
}

TEST_F(ItemUseReplyTest, RepliesCutShortOrLyingChangeNothing) {
    const Bytes whole = fullReply();
    struct Case {
        const char* label;
        Bytes body;
    };
    std::vector<Case> cases;
    // The cuts fall at different depths: 0 is an empty body, 7 ends inside the item's count, 36
    // ends before the first list count, 40 and 60 end after the count of the card and item lists
    // with no entry behind it, 90 ends inside the item's last slot, and the last lacks one byte of
    // the no-exp time.
    for (size_t keep : {size_t{0}, size_t{7}, size_t{36}, size_t{40}, size_t{60}, size_t{90}, whole.size() - 1}) {
        cases.push_back({"cut", Bytes(whole.begin(), whole.begin() + static_cast<long>(keep))});
    }
    Wire negative;
    negative.i32(900).i32(2);
    for (int i = 0; i < 7; ++i) negative.i32(0);
    // A count of -1 for the cards must be refused, not taken as an empty list or a huge one.
    negative.i32(-1).i32(0).i32(0).i32(0).i32(0);
    cases.push_back({"negative count", negative.bytes});
    Wire huge;
    huge.i32(900).i32(2);
    for (int i = 0; i < 7; ++i) huge.i32(0);
    // The card list is empty and one item follows whose slot count is 2147483647, with four values
    // left in the body.
    huge.i32(0).i32(1).i32(0).i32(960).i32(40101).i32(1).i32(1).i32(0x7fffffff).i32(0).i32(0).i32(0).i32(0);
    cases.push_back({"slot count past the end", huge.bytes});

    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.label << " " << c.body.size());
        MessageLog log({kt::msg::kPetAvoidWarTimeChanged, kt::msg::kItemUseGotHeroes, kt::msg::kItemUseGotItems,
                        kt::msg::kItemUseGotPetPieces, kt::msg::kItemUseGotGems, kt::msg::kBagChanged,
                        kt::msg::kNoExpTimeChanged});
        // A copy, not a reference, or the comparison below would hold whatever the reply did. Most
        // cuts come after valid values, so the whole body has to be read before anything is
        // stored.
        const Json::Value before = doc();
        dispatchReply("ie", 0, c.body);
        EXPECT_EQ(doc(), before);
        EXPECT_TRUE(log.ids.empty());
        EXPECT_EQ(ReturnUpdateSplitsData::shared()->get_lastRecoveryTime(), 0);
    }
}

TEST_F(ItemUseReplyTest, WorldWarTokenToastsItsScoreOnce) {
    ReturnUseItemData::shared()->worldWarItemCount = 3;
    // Three tokens are pending and the item goes from 9 down to 6. The score is shown once and the
    // pending count returns to 0, so a later reply does not show it again.
    dispatchReply("ie", 0, fullReply(950, 6));
    EXPECT_EQ(toasts(), std::vector<std::string>{"Score 21"});
    EXPECT_EQ(ReturnUseItemData::shared()->worldWarItemCount, 0);
    EXPECT_EQ(rec()->getItemCount(47150), 6);
    // Another item leaves a pending count alone.
    ReturnUseItemData::shared()->worldWarItemCount = 2;
    dispatchReply("ie", 0, fullReply());
    EXPECT_EQ(ReturnUseItemData::shared()->worldWarItemCount, 2);
}

// Code 203 has a toast of its own, while code 5 is silent. A failed use still closes the wait and
// leaves the item's count at 3.
TEST_F(ItemUseReplyTest, FullAttributeToastsAndOtherFailuresShowNothing) {
    WaitForNetwork::addWaitForNetWork(0.2f, "ie");
    dispatchReply("ie", 203);
    EXPECT_EQ(toasts(), std::vector<std::string>{"您的属性已经满了，再吃就浪费了哦！"});
    EXPECT_FALSE(WaitForNetwork::existing() && WaitForNetwork::existing()->isPending("ie"));
    dispatchReply("ie", 5);
    // Still the one toast from code 203; the second failure added none.
    EXPECT_EQ(toasts().size(), 1u);
    EXPECT_EQ(rec()->getItemCount(47100), 3);
}

}  // namespace
}  // namespace kt::test
