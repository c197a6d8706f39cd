// The cell-strengthening, element-change and rebirth confirmations read into the record:
// what each keeps, what it posts, the refusals' tips, and cut or hostile replies that must
// leave the record exactly as it was.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "Classes/UI/ScreenUI/ScreenTraining/CardGrowthReplies.h"
#include "Classes/UI/ScreenUI/ScreenTraining/ReturnRenewalData.h"
#include "Classes/net/KTServerProtocol.h"
#include "framework/KTMessages.h"
#include "tests/UI/ScreenUI/ScreenTraining/CardGrowthTestKit.h"
#include "tests/support/MessageLog.h"
#include "tests/support/NetHarness.h"

namespace kt::test {
namespace {

using kt::services::Bytes;
using kt::services::Wire;

// The fixture gives the record one card to strengthen (9001), two cards to feed to it (7001, 7002)
// and two item stacks, then hands hand-built reply bodies to the handlers through dispatchReply.
// The tests look at two results: the record, through doc(), cardOf() and rec(), and the posted
// messages, through a MessageLog that must exist before the reply is dispatched. Reply bodies are
// positional, so the order of writes in the builders is the order in which the handlers must read.
class CardGrowthRepliesTest : public CardGrowthTest {
protected:
    // The base SetUp runs first, because the helpers below write into the record. Stack 500 holds
    // ten of item 47010 and stack 501 nine pills, so a reply's new counts (3, 4 or 5) can't be
    // mistaken for the starting ones.
    void SetUp() override {
        CardGrowthTest::SetUp();
        addCard(card(9001, 10104));
        addCard(card(7001, 10101));
        addCard(card(7002, 10101));
        addStack(500, 47010, 10);
        addStack(501, kt::cardgrowth::kElementPill, 9);
    }
    // Works on a copy of card 9001, so building a reply leaves the record itself unchanged.
    Json::Value strengthened() {
        Json::Value c = cardOf(9001);
        c["snake_body"] = 420;
        return c;
    }
    // "hz" after the status: silver 3200, the card, cards 7001 and 7002 fed, 47010 down to 3.
    Bytes cellReply() {
        Wire w;
        w.i32(3200);
        squadUpdate(w, {strengthened()});
        // After the cards come four lists, each led by its count: removed cards (2: 7001, 7002),
        // removed stacks (0), a list that stays empty in these tests (0), and changed stacks as id
        // and new count (1: 500 now holds 3).
        w.ints({2, 7001, 7002, 0, 0, 1, 500, 3});
        return w.bytes;
    }
};

TEST_F(CardGrowthRepliesTest, CellStrengthReplyKeepsEverythingAndPosts) {
    MessageLog log({kt::msg::kCellStrengthened, kt::msg::kCellStrengthRefused, kt::msg::kPlayerValuesChanged});
    dispatchReply("hz", 0, cellReply());
    EXPECT_EQ(rec()->getSilver(), 3200);
    EXPECT_EQ(cardOf(9001)["snake_body"].asInt(), 420);
    EXPECT_FALSE(doc()["cardListJson"].isMember("7001"));
    EXPECT_FALSE(doc()["cardListJson"].isMember("7002"));
    EXPECT_EQ(doc()["propsListJson"]["500"]["props_count"].asInt(), 3);
    ASSERT_FALSE(log.ids.empty());
    // Counts the message instead of comparing the whole log, because the log also listens for
    // kPlayerValuesChanged, which may come along with the silver.
    EXPECT_EQ(std::count(log.ids.begin(), log.ids.end(), kt::msg::kCellStrengthened), 1);
    EXPECT_EQ(std::count(log.ids.begin(), log.ids.end(), kt::msg::kCellStrengthRefused), 0);
}

TEST_F(CardGrowthRepliesTest, CutOrHostileRepliesChangeNothing) {
    const Bytes whole = cellReply();
    struct Case {
        const char* label;
        Bytes body;
    };
    std::vector<Case> cases;
    // Cut 2 ends inside the silver and cut 4 right after it. Taking 12 bytes off the end drops the
    // last three ints (1, 500, 3), so the changed-stack list loses even its count; taking 4 drops
    // the new count 3, and taking 1 splits it.
    for (size_t cut : {size_t{2}, size_t{4}, size_t{30}, whole.size() - 12, whole.size() - 4, whole.size() - 1})
        cases.push_back({"hz cut", Bytes(whole.begin(), whole.begin() + static_cast<long>(cut))});
    Wire hostile;
    hostile.i32(3200);
    squadUpdate(hostile, {strengthened()});
    // The count claims 2147483647 ids and one follows. Multiplied by four bytes in a 32-bit int it
    // would wrap to -4, so a length check done that way would let it through.
    hostile.ints({INT_MAX, 7001});
    cases.push_back({"hz removed-card count past the payload", hostile.bytes});
    Wire negative;
    negative.i32(3200).i32(-5);
    cases.push_back({"hz negative card count, nothing after", negative.bytes});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label + std::string(" at ") + std::to_string(c.body.size()));
        // A fresh copy for each case. The silver is read first, so a handler that wrote while
        // reading would show up here as a changed silver even when the later lists are bad.
        const Json::Value before = doc();
        MessageLog log({kt::msg::kCellStrengthened});
        dispatchReply("hz", 0, c.body);
        EXPECT_EQ(doc(), before);
        EXPECT_TRUE(log.ids.empty());
    }
}

// The shape is checked before anything is written: a reply cut at any byte (inside a
// card's magic list, between two cards, in the removal lists, before the item's count)
// writes nothing, and the whole one still writes everything.
TEST_F(CardGrowthRepliesTest, EveryCutOfARepliesShapeWritesNothing) {
    std::vector<kt::services::login::Card> cards = {wireCard(strengthened()), wireCard(cardOf(7001))};
    // Three magic entries give the first card a list of its own, so that some of the cuts fall
    // inside it.
    cards[0].magic = {11, 12, 13};
    struct Case {
        const char* code;
        Bytes whole;
    };
    Wire hz;
    hz.i32(3200);
    kt::services::login::writeCards(hz, cards);
    // Removes card 7002 and the whole stack 500, leaves the third list empty, and sets stack 501
    // to 4.
    hz.ints({1, 7002, 1, 500, 0, 1, 501, 4});
    Wire hd;
    hd.i32(4000).i32(5);
    kt::services::login::writeCards(hd, cards);
    for (const Case& c : {Case{"hz", hz.bytes}, Case{"hd", hd.bytes}}) {
        // Taken again for each code, since the whole "hz" reply at the end of the first round has
        // already changed the record when the "hd" cuts begin.
        const Json::Value before = doc();
        for (size_t cut = 0; cut < c.whole.size(); ++cut) {
            SCOPED_TRACE(c.code + std::string(" cut at ") + std::to_string(cut));
            MessageLog log({kt::msg::kCellStrengthened, kt::msg::kElementChanged});
            dispatchReply(c.code, 0, Bytes(c.whole.begin(), c.whole.begin() + static_cast<long>(cut)));
            // Stops the test at the first cut that writes something; after that, the later cuts
            // would be compared with a record that no longer matches.
            ASSERT_EQ(doc(), before);
            EXPECT_TRUE(log.ids.empty());
        }
        MessageLog log({kt::msg::kCellStrengthened, kt::msg::kElementChanged});
        dispatchReply(c.code, 0, c.whole);
        // The log listens for both codes' messages, so one entry also shows that a reply does not
        // post the other code's message.
        EXPECT_EQ(log.ids.size(), 1u);
        EXPECT_EQ(cardOf(9001)["snake_body"].asInt(), 420);
        EXPECT_EQ(cardOf(9001)["card_magic"], [] {
            Json::Value m(Json::arrayValue);
            for (int v : {11, 12, 13}) m.append(v);
            return m;
        }());
    }
    EXPECT_FALSE(doc()["cardListJson"].isMember("7002"));
    EXPECT_FALSE(doc()["propsListJson"].isMember("500"));
    // The "hd" reply came last, so its 4000 has replaced the 3200 from "hz".
    EXPECT_EQ(rec()->getSilver(), 4000);
}

TEST_F(CardGrowthRepliesTest, CellStrengthRefusals) {
    const Json::Value before = doc();
    {
        MessageLog log({kt::msg::kCellStrengthened, kt::msg::kCellStrengthRefused});
        dispatchReply("hz", 403);
        EXPECT_EQ(log.ids, std::vector<int>{kt::msg::kCellStrengthRefused});
        EXPECT_EQ(takeToasts(), std::vector<std::string>{"Cell strengthening refused"});
    }
    {
        MessageLog log({kt::msg::kCellStrengthened, kt::msg::kCellStrengthRefused});
        // Status 1 is a failure without a tip or message of its own. The 403 tip was taken from
        // the list above, so an empty list here means this reply added none.
        dispatchReply("hz", 1);
        EXPECT_TRUE(log.ids.empty());
        EXPECT_TRUE(toasts().empty());
    }
    EXPECT_EQ(doc()["cardListJson"], before["cardListJson"]);
}

TEST_F(CardGrowthRepliesTest, ElementChangeReply) {
    Json::Value changed = cardOf(9001);
    changed["card_style"] = 3;
    Wire w;
    // An "hd" body starts with the silver and the number of pills left (9 before, 5 after),
    // followed by the cards.
    w.i32(4000).i32(5);
    squadUpdate(w, {changed});
    {
        MessageLog log({kt::msg::kElementChanged});
        dispatchReply("hd", 0, w.bytes);
        EXPECT_EQ(log.ids, std::vector<int>{kt::msg::kElementChanged});
    }
    EXPECT_EQ(rec()->getSilver(), 4000);
    EXPECT_EQ(rec()->getItemCount(kt::cardgrowth::kElementPill), 5);
    EXPECT_EQ(cardOf(9001)["card_style"].asInt(), 3);

    const Json::Value before = doc();
    // Cut 6 ends inside the pill count and cut 8 just before the cards, so two readable leading
    // ints are not enough for a reply to be accepted.
    for (size_t cut : {size_t{0}, size_t{6}, size_t{8}, w.bytes.size() - 1}) {
        SCOPED_TRACE(cut);
        MessageLog log({kt::msg::kElementChanged});
        dispatchReply("hd", 0, Bytes(w.bytes.begin(), w.bytes.begin() + static_cast<long>(cut)));
        EXPECT_EQ(doc(), before);
        EXPECT_TRUE(log.ids.empty());
    }
    MessageLog log({kt::msg::kElementChanged});
    // With a non-zero status even a complete body must not be taken as a confirmation.
    dispatchReply("hd", 2, w.bytes);
    EXPECT_EQ(doc(), before);
    EXPECT_TRUE(log.ids.empty());
}

TEST_F(CardGrowthRepliesTest, RebirthAppliesToTheCardItWasSentFor) {
    ReturnRenewalData* model = ReturnRenewalData::shared();
    model->renewalSelectId = 7001;
    KTServerProtocol::sendProtocol_hi(7001);
    // The "hi" reply carries no card id, so its card must come from the request. Reading the
    // current selection would put the rebirth on 7002.
    model->renewalSelectId = 7002;  // chosen while the reply was on its way
    const KTRecordDocument& record = rec()->baseDataJson;
    const uint64_t whole = record.wholeGeneration();
    const uint64_t cards = record.memberGeneration("cardListJson");
    {
        MessageLog log({kt::msg::kReborn});
        // The three ints are the gold, the new card_style and the rebirth count.
        dispatchReply("hi", 0, Wire().ints({420, -3, 1}).bytes);
        EXPECT_EQ(log.ids, std::vector<int>{kt::msg::kReborn});
    }
    // The card is written as one entry: the other cards' indexes stay as they are.
    EXPECT_EQ(record.wholeGeneration(), whole);
    EXPECT_EQ(record.memberGeneration("cardListJson"), cards);
    bool touched = false;
    EXPECT_TRUE(record.touchesSince(cards, [&](const KTRecordDocument::Touch& t) {
        touched = touched || (t.list == "cardListJson" && t.key == "7001");
    }));
    EXPECT_TRUE(touched);
    EXPECT_EQ(rec()->getGold(), 420);
    EXPECT_EQ(cardOf(7001)["renewal_times"].asInt(), 1);
    EXPECT_EQ(cardOf(7001)["card_style"].asInt(), -3);
    EXPECT_FALSE(cardOf(7002).isMember("renewal_times"));

    // A refused request's card is not the next reply's.
    KTServerProtocol::sendProtocol_hi(7001);
    KTServerProtocol::sendProtocol_hi(7002);
    // Replies are matched to requests in the order sent. The refusal uses up 7001, so the success
    // after it belongs to 7002; if the refusal left 7001 waiting, 7001 would end with 2 rebirths.
    dispatchReply("hi", 504);
    dispatchReply("hi", 0, Wire().ints({400, -3, 2}).bytes);
    EXPECT_EQ(cardOf(7002)["renewal_times"].asInt(), 2);
    EXPECT_EQ(cardOf(7001)["renewal_times"].asInt(), 1);

    const Json::Value before = doc();
    // Two ints where the reply needs three: the first must not reach the gold.
    dispatchReply("hi", 0, Wire().ints({1, 2}).bytes);
    EXPECT_EQ(doc(), before);
}

TEST_F(CardGrowthRepliesTest, RebirthRefusalTips) {
    struct Case {
        int status;
        std::vector<std::string> shown;
    };
    const Case cases[] = {{502, {"Rebirth refused: level"}},
                          {503, {"Rebirth refused: step"}},
                          {504, {"Rebirth refused: element"}},
                          {506, {"Rebirth refused: count"}},
                          {505, {}},
                          {1, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        MessageLog log({kt::msg::kReborn});
        dispatchReply("hi", c.status);
        // Taking the tips also empties the list for the next row. Statuses 505 and 1 are refused
        // without a tip.
        EXPECT_EQ(takeToasts(), c.shown);
        EXPECT_TRUE(log.ids.empty());
    }
}

}  // namespace
}  // namespace kt::test
