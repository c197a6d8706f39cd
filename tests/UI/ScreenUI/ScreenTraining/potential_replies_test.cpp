// The potential replies on byte fixtures: what "hj", "hf" and "hy" write to the record,
// the messages, toasts and power that follow, what a refusal or a cut reply leaves, and the
// card and ids a late reply applies.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "Classes/net/KTServer.h"
#include "Classes/net/KTServerProtocol.h"
#include "framework/KTMessages.h"
#include "tests/UI/ScreenUI/ScreenTraining/PotentialTestKit.h"
#include "tests/support/MessageLog.h"
#include "tests/support/NetHarness.h"

namespace kt::test {
namespace {

using kt::services::Wire;

// Each test hands built payloads to dispatchReply and reads back the record, the model, the posted
// messages and the toasts. One table test rebuilds the same four cards and two stacks for each
// row, so a row states just its arrangement, its bytes and what must follow. The "hj" and "hy"
// payloads carry no card id: the card comes from the request that was sent, or, where a test sent
// none, from potentialSelectId and competenceTransferId. "hf" names its card in the payload. The
// later tests cover squad power, replies that must change nothing, and requests answered late or
// lost with their connection.
constexpr std::initializer_list<int> kWatched = {kt::msg::kPlayerValuesChanged, kt::msg::kPotentialConverted,
                                                 kt::msg::kPotentialActivated, kt::msg::kPotentialConversionReset};

// With no ids this gives an empty array and not a JSON null; the two compare unequal, which
// matters where PotentialItemId is checked against it.
Json::Value ids(std::initializer_list<int> list) {
    Json::Value a(Json::arrayValue);
    for (int i : list) a.append(i);
    return a;
}

// A row's arrange runs on the finished record, before the message log exists, and check runs after
// the reply. The messages must match in order and number, repeats included; the toasts are those
// the reply itself added.
struct ReplyCase {
    const char* name;
    std::function<void(PotentialTest&)> arrange;
    const char* code;
    Wire bytes;
    std::vector<int> messages;
    std::vector<std::string> toasts;
    std::function<void(PotentialTest&)> check;
};

TEST_F(PotentialTest, EachReplyAppliesItsBytes) {
    // Card 1 is the target, 2 and 3 are fed to it. The 0 between them is an entry without a card
    // and must not stop the ids after it from being taken.
    auto fedTwoAndThree = [](PotentialTest& t) {
        t.model()->potentialSelectId = 1;
        t.model()->PotentialItemId = ids({2, 0, 3});
    };
    const std::vector<ReplyCase> cases = {
        {"hj attack",
         fedTwoAndThree,
         "hj",
         Wire().i32(0).i32(7),
         {kt::msg::kPotentialConverted, kt::msg::kPlayerValuesChanged},
         {"Attack +7"},
         [](PotentialTest& t) {
             // The payload is the side, then the amount: side 0 adds 7 to the 5 already there,
             // giving 12, and leaves defence at 3.
             EXPECT_EQ(t.cardOf(1)["trans_atk"].asInt(), 12);
             EXPECT_EQ(t.cardOf(1)["trans_def"].asInt(), 3);
             EXPECT_FALSE(t.doc()["cardListJson"].isMember("2"));
             EXPECT_FALSE(t.doc()["cardListJson"].isMember("3"));
             EXPECT_TRUE(t.doc()["cardListJson"].isMember("4"));
             EXPECT_EQ(t.model()->PotentialItemId.size(), 0u);
         }},
        {"hj defence",
         fedTwoAndThree,
         "hj",
         Wire().i32(1).i32(5),
         {kt::msg::kPotentialConverted, kt::msg::kPlayerValuesChanged},
         {"Defence +5"},
         [](PotentialTest& t) {
             EXPECT_EQ(t.cardOf(1)["trans_atk"].asInt(), 5);
             EXPECT_EQ(t.cardOf(1)["trans_def"].asInt(), 8);
         }},
        {"hj another kind: the cards only",
         fedTwoAndThree,
         "hj",
         Wire().i32(2).i32(9),
         {kt::msg::kPotentialConverted, kt::msg::kPlayerValuesChanged},
         {},
         [](PotentialTest& t) {
             // Kind 2 is neither attack (0) nor defence (1), so the 9 is added nowhere and no
             // toast is due, yet the fed cards still go and both messages are posted.
             EXPECT_EQ(t.cardOf(1)["trans_atk"].asInt(), 5);
             EXPECT_EQ(t.cardOf(1)["trans_def"].asInt(), 3);
             EXPECT_FALSE(t.doc()["cardListJson"].isMember("2"));
             EXPECT_EQ(t.model()->PotentialItemId.size(), 0u);
         }},
        {"hj saturates",
         [](PotentialTest& t) {
             t.model()->potentialSelectId = 1;
             // INT_MAX - 2 plus 7 would overflow an int, so the sum must stop at INT_MAX. The
             // toast still names the 7 received.
             t.doc()["cardListJson"]["1"]["trans_atk"] = INT_MAX - 2;
         },
         "hj",
         Wire().i32(0).i32(7),
         {kt::msg::kPotentialConverted, kt::msg::kPlayerValuesChanged},
         {"Attack +7"},
         [](PotentialTest& t) { EXPECT_EQ(t.cardOf(1)["trans_atk"].asInt(), INT_MAX); }},
        {"hf sets as received",
         [](PotentialTest&) {},
         "hf",
         Wire().i32(321).i32(1).i32(0).i32(2),
         {kt::msg::kPlayerValuesChanged, kt::msg::kPotentialConversionReset, kt::msg::kPlayerValuesChanged},
         {"Reset done"},
         [](PotentialTest& t) {
             // The payload is gold, card id, attack, defence. The values replace the old ones:
             // attack goes from 5 to 0 and defence from 3 to 2, where adding would give 5 and 5.
             EXPECT_EQ(t.rec()->getGold(), 321);
             EXPECT_EQ(t.cardOf(1)["trans_atk"].asInt(), 0);
             EXPECT_EQ(t.cardOf(1)["trans_def"].asInt(), 2);
         }},
        {"hf of a card not owned",
         [](PotentialTest&) {},
         "hf",
         Wire().i32(40).i32(77).i32(9).i32(9),
         {kt::msg::kPlayerValuesChanged, kt::msg::kPotentialConversionReset, kt::msg::kPlayerValuesChanged},
         {"Reset done"},
         [](PotentialTest& t) {
             EXPECT_EQ(t.rec()->getGold(), 40);
             // Indexing a JSON object by a missing key creates the member, so a careless write
             // would leave a half-empty card 77 in the list. The gold is taken all the same.
             EXPECT_FALSE(t.doc()["cardListJson"].isMember("77"));
         }},
        {"hy attack",
         [](PotentialTest& t) { t.model()->competenceTransferId = 1; },
         "hy",
         Wire().i32(0).i32(9).i32(2).i32(2).i32(0).i32(900).i32(4).i32(0).i32(901).i32(0),
         {kt::msg::kPotentialActivated, kt::msg::kPlayerValuesChanged},
         {"Attack +9"},
         [](PotentialTest& t) {
             // The amount is added (1 + 9 = 10), but the times used and the item counts are totals
             // that replace the old ones. After side, amount, times and the number of items come
             // three ints for each item, the last two being its id and its new count.
             EXPECT_EQ(t.cardOf(1)["activate_atk"].asInt(), 10);
             EXPECT_EQ(t.cardOf(1)["activate_def"].asInt(), 0);
             EXPECT_EQ(t.cardOf(1)["activate_times"].asInt(), 2);
             EXPECT_EQ(t.rec()->getItemCount(47201), 4);
             EXPECT_EQ(t.rec()->getItemCount(47202), 0);
         }},
        {"hy defence, an item not owned",
         [](PotentialTest& t) { t.model()->competenceTransferId = 1; },
         "hy",
         Wire().i32(1).i32(4).i32(3).i32(1).i32(0).i32(555).i32(8),
         {kt::msg::kPotentialActivated, kt::msg::kPlayerValuesChanged},
         {"Defence +4"},
         [](PotentialTest& t) {
             EXPECT_EQ(t.cardOf(1)["activate_def"].asInt(), 4);
             EXPECT_EQ(t.cardOf(1)["activate_times"].asInt(), 3);
             // Stack 555 is not in the record, so its count of 8 must not create an entry; the
             // rest of the reply still applies.
             EXPECT_FALSE(t.doc()["propsListJson"].isMember("555"));
         }},
    };
    for (const ReplyCase& c : cases) {
        SCOPED_TRACE(c.name);
        reset();
        resetModel();
        hub->removeAllGameLayerChildren();
        stepFrames(1);
        Json::Value one = eligible(1, kGuard);
        one["trans_atk"] = 5;
        one["trans_def"] = 3;
        // Starting values other than zero tell adding from setting: a reply that overwrote attack
        // would leave 9 here instead of 10.
        one["activate_atk"] = 1;
        one["card_pos0"] = 1;  // in the squad: its power counts
        addCard(one);
        addCard(eligible(2, kPup));
        addCard(eligible(3, kPup));
        addCard(eligible(4, kPup));
        addStack(900, 47201, 1);
        addStack(901, 47202, 1);
        c.arrange(*this);
        const size_t shown = toasts().size();
        // Built after the cards and the arrangement, so that messages posted by the setup stay out
        // of the comparison.
        MessageLog log(kWatched);
        dispatchReply(c.code, 0, c.bytes.bytes);
        EXPECT_EQ(log.ids, c.messages);
        const std::vector<std::string> all = toasts();
        EXPECT_EQ(std::vector<std::string>(all.begin() + static_cast<long>(shown), all.end()), c.toasts);
        c.check(*this);
    }
}

TEST_F(PotentialTest, PowerFollowsTheConvertedCard) {
    Json::Value one = eligible(1, kGuard);
    one["card_pos0"] = 1;
    addCard(one);
    // Brings the total up to date before it is read, so the differences below come from the
    // replies alone.
    rec()->calculateAttackAndDefense();
    const int before = rec()->getTotalAttack();
    model()->potentialSelectId = 1;
    dispatchReply("hj", 0, Wire().i32(0).i32(7).bytes);
    EXPECT_EQ(rec()->getTotalAttack(), before + 7);
    model()->competenceTransferId = 1;
    dispatchReply("hy", 0, Wire().i32(0).i32(3).i32(1).i32(0).bytes);
    // 7 from the conversion and 3 from the activation. The test does not recalculate in between,
    // so each reply must do so itself.
    EXPECT_EQ(rec()->getTotalAttack(), before + 10);
}

TEST_F(PotentialTest, RefusedAndCutRepliesWriteAndPostNothing) {
    addCard(eligible(1, kGuard));
    addCard(eligible(2, kPup));
    addStack(900, 47201, 1);
    model()->potentialSelectId = model()->competenceTransferId = 1;
    model()->PotentialItemId = ids({2});
    // A deep copy, so later writes to the record cannot reach it and the comparison at the end
    // covers the whole document.
    const Json::Value before = doc();
    MessageLog log(kWatched);
    // These payloads are long enough to be read, so the status 502 alone has to stop them.
    for (const char* code : {"hj", "hf", "hy"}) dispatchReply(code, 502, Wire().i32(0).i32(5).i32(1).i32(0).bytes);
    dispatchReply("hj", 0, Wire().i32(0).bytes);
    // Each of these three lacks its last int: the amount, the defence value and the item count.
    // The fields that did arrive, such as the gold of 10, must not be written either.
    dispatchReply("hf", 0, Wire().i32(10).i32(1).i32(0).bytes);
    dispatchReply("hy", 0, Wire().i32(0).i32(5).i32(1).bytes);
    // An item count past the payload: nothing of the reply is taken.
    dispatchReply("hy", 0, Wire().i32(0).i32(5).i32(1).i32(2).i32(0).i32(900).i32(9).bytes);
    // A negative item count is refused like a cut payload; it does not pass for an empty list.
    dispatchReply("hy", 0, Wire().i32(0).i32(5).i32(1).i32(-1).bytes);
    EXPECT_TRUE(log.ids.empty());
    EXPECT_TRUE(toasts().empty());
    EXPECT_EQ(doc(), before);
    EXPECT_EQ(model()->PotentialItemId, ids({2}));
}

TEST_F(PotentialTest, LateReplyAppliesTheCardAndIdsOfItsOwnRequest) {
    for (int id : {1, 2, 3, 4, 5}) addCard(eligible(id, kGuard));
    // Mind the argument order: "hj" takes the card first and the side last, while "hy" takes the
    // side first and then the card.
    KTServerProtocol::sendProtocol_hj(1, ids({2, 0, 3}), 0);
    KTServerProtocol::sendProtocol_hy(1, 4);
    // The screens moved on before the replies came.
    model()->potentialSelectId = 5;
    model()->PotentialItemId = ids({4});
    model()->competenceTransferId = 5;
    dispatchReply("hj", 0, Wire().i32(0).i32(7).bytes);
    dispatchReply("hy", 0, Wire().i32(1).i32(6).i32(1).i32(0).bytes);
    EXPECT_EQ(cardOf(1)["trans_atk"].asInt(), 7);
    EXPECT_FALSE(doc()["cardListJson"].isMember("2"));
    EXPECT_FALSE(doc()["cardListJson"].isMember("3"));
    EXPECT_TRUE(doc()["cardListJson"].isMember("4"));
    // The activation lands on card 4, which its request named, although competenceTransferId says
    // 5 by now.
    EXPECT_EQ(cardOf(4)["activate_def"].asInt(), 6);
    EXPECT_EQ(cardOf(5)["trans_atk"].asInt(), 0);
    EXPECT_EQ(cardOf(5)["activate_def"].asInt(), 0);

    // A refused request's card goes with it; the next reply takes its own.
    KTServerProtocol::sendProtocol_hy(0, 1);
    KTServerProtocol::sendProtocol_hy(0, 5);
    // Replies are matched to requests in the order sent. The refusal uses up the request for card
    // 1, so the next reply belongs to card 5.
    dispatchReply("hy", 502);
    dispatchReply("hy", 0, Wire().i32(0).i32(2).i32(1).i32(0).bytes);
    EXPECT_EQ(cardOf(1)["activate_atk"].asInt(), 0);
    EXPECT_EQ(cardOf(5)["activate_atk"].asInt(), 2);

    // An ended connection's requests are not answered: their values go.
    KTServerProtocol::sendProtocol_hj(5, ids({4}), 0);
    KTServer::shared()->disconnect();
    KTServerProtocol::sendProtocol_hj(1, ids({}), 1);
    // Just the request sent after the disconnect is left. Had the older one stayed in front, the
    // reply below would feed card 4 to card 5.
    EXPECT_EQ(model()->pendingConversions(), 1u);
    dispatchReply("hj", 0, Wire().i32(1).i32(3).bytes);
    EXPECT_TRUE(doc()["cardListJson"].isMember("4"));
    EXPECT_EQ(cardOf(1)["trans_def"].asInt(), 3);
    EXPECT_EQ(cardOf(5)["trans_def"].asInt(), 0);
}

}  // namespace
}  // namespace kt::test
