// The card and equipment growth replies on byte fixtures: what each applies to the player
// record from its bytes and from what its sender kept, the messages in their order, and
// what a refusal, a cut reply or a late reply does.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Classes/UI/ScreenUI/ScreenTraining/ReturnEquipOperationData.h"
#include "Classes/UI/ScreenUI/ScreenTraining/ReturnTrainingData.h"
#include "Classes/UI/ScreenUI/ScreenTraining/TrainingLayer.h"
#include "Classes/data/KTJson.h"
#include "Classes/net/KTServerProtocol.h"
#include "Classes/widgets/KTRewardLayer.h"
#include "framework/KTMessages.h"
#include "tests/UI/ScreenUI/ScreenTraining/TrainingTestKit.h"
#include "tests/support/MessageLog.h"
#include "tests/support/NetHarness.h"

namespace kt::test {
namespace {

using kt::services::Wire;

// Runs reply handlers against a test player record. The table in the first test holds plain
// lambdas, which are not members of this class, so they can call only what is public here; a
// helper that a new row needs must be re-exported the same way.
class GrowthRepliesTest : public TrainingTest {
public:
    // The table's steps reach the fixture through these.
    using CardTest::doc;
    using CardTest::rec;
    using TrainingTest::addCard;
    using TrainingTest::addStack;
    using TrainingTest::cardOf;
    // The values a sender keeps (targetCardId, costSilver, chosenIds and so on) live on this
    // shared object. A row writes them here before the dispatch, and the reply handler reads them
    // from the same object.
    ReturnTrainingData* cards() { return ReturnTrainingData::shared(); }
    ReturnEquipOperationData* pieces() { return ReturnEquipOperationData::shared(); }
    // Collects the decomposition displays now on the root, so a row can tell one display from
    // none. The result counts whatever is still there, which is why the loop clears the hub
    // between rows.
    std::vector<KTDecomSuss*> displays() { return onRoot<KTDecomSuss>(); }
};

// One row of the reply table. The loop runs arrange, dispatches bytes under code with status 0,
// compares the messages and then runs check, so check sees the record after the handler has
// finished.
struct ReplyCase {
    const char* name;
    std::function<void(GrowthRepliesTest&)> arrange;  // record and kept values
    const char* code;
    std::function<Wire()> bytes;
    // Compared as a whole list, so order and repeats matter: the graft row expects
    // kPlayerValuesChanged twice before kBagChanged, and a single post would fail it.
    std::vector<int> messages;  // in order, among those watched
    std::function<void(GrowthRepliesTest&)> check;
};

// The log records only these ids. A handler that starts posting some other message goes unnoticed
// until the id is added here, while a listed message that a row does not expect makes that row
// fail.
constexpr std::initializer_list<int> kWatched = {kt::msg::kPlayerValuesChanged, kt::msg::kBagChanged,
                                                 kt::msg::kCardsChanged,        kt::msg::kEquipmentChanged,
                                                 kt::msg::kSquadChanged,        kt::msg::kSkillsChangedOrSquadSwitched,
                                                 kt::msg::kBodyArtTrained,      kt::msg::kEquipmentDecomposed,
                                                 kt::msg::kSageArtTrained,      kt::msg::kGrafted,
                                                 kt::msg::kInherited,           kt::msg::kPotentialTrained,
                                                 kt::msg::kBodyArtTrainedHeroUp};

// Each row mixes two sources: values read from the reply, which replace what the record holds, and
// values kept by the sender, which are subtracted or name the cards and pieces to change. The
// numbers are picked so that the two cannot be confused.
TEST_F(GrowthRepliesTest, EachReplyAppliesItsBytesAndWhatWasKept) {
    const std::vector<ReplyCase> cases = {
        {"ht potential training",
         [](GrowthRepliesTest&) {},
         "ht",
         [] { return Wire().i32(4).i32(30).i32(20).i32(4100).i32(480).i32(7); },
         {kt::msg::kPlayerValuesChanged, kt::msg::kPotentialTrained},
         [](GrowthRepliesTest& t) {
             // The six values arrive as point_add 4, atk_plus 30, a third value of 20 that is not
             // checked here, silver 4100, gold 480 and luck 7. Silver and gold are new totals, not
             // differences.
             EXPECT_EQ(t.cards()->get_trainingJson()["atk_plus"].asInt(), 30);
             EXPECT_EQ(t.cards()->get_trainingJson()["point_add"].asInt(), 4);
             EXPECT_EQ(t.rec()->getSilver(), 4100);
             EXPECT_EQ(t.rec()->getGold(), 480);
             EXPECT_EQ(t.doc()["luck"].asInt(), 7);
         }},
        {"hh body art",
         [](GrowthRepliesTest&) {},
         "hh",
         [] { return Wire().i32(5).i32(300).i32(4000).i32(490); },
         {kt::msg::kPlayerValuesChanged, kt::msg::kBodyArtTrained, kt::msg::kBodyArtTrainedHeroUp},
         [](GrowthRepliesTest& t) {
             // The card id comes from the reply itself, so this row needs no arranged card: the
             // result is left in the body-art JSON for the screen to read.
             EXPECT_EQ(t.cards()->get_bodyArtJson()["card_id"].asInt(), 5);
             EXPECT_EQ(t.cards()->get_bodyArtJson()["exp"].asInt(), 300);
             EXPECT_EQ(t.rec()->getSilver(), 4000);
         }},
        {"hn evolution",
         [](GrowthRepliesTest& t) {
             t.addCard(TrainingTest::card(5, 10101));
             t.addStack(900, 47140, 5);
             // The hn reply has no payload, so the card, the silver cost and the material all come
             // from these fields. They are set without keepFor, so with no request pending the
             // handler must use the current values.
             ReturnTrainingData* m = t.cards();
             m->targetCardId = 5;
             m->costSilver = 1000;
             m->costItemIndex = 47140;
             m->costItemCount = 3;
         },
         "hn",
         [] { return Wire(); },
         {kt::msg::kPlayerValuesChanged, kt::msg::kBagChanged, kt::msg::kCardsChanged,
          kt::msg::kSkillsChangedOrSquadSwitched},
         [](GrowthRepliesTest& t) {
             // The new index 10201 is not in the reply; it follows from the old index 10101. The
             // costs are taken locally: silver 5000 - 1000 = 4000, and material 5 - 3 = 2.
             const Json::Value& c = t.cardOf(5);
             EXPECT_EQ(c["card_index"].asInt(), 10201);
             EXPECT_EQ(c["card_level"].asInt(), 1);
             EXPECT_EQ(c["skill0"].asInt(), 7013);  // the new hero's "skill1"
             EXPECT_EQ(c["skill1"].asInt(), 7030);  // and "skill2"
             EXPECT_EQ(t.rec()->getSilver(), 4000);
             EXPECT_EQ(t.rec()->getItemCount(47140), 2);
         }},
        {"hq star advance",
         [](GrowthRepliesTest& t) {
             t.addCard(TrainingTest::card(6, 10103, 60, 1));
             t.addStack(901, 47141, 1);
             ReturnTrainingData* m = t.cards();
             m->targetCardId = 6;
             m->costItemIndex = 47141;
             m->costItemCount = 4;  // more than held: the stack stays at 0
         },
         "hq",
         [] { return Wire().i32(3800).i32(2); },
         {kt::msg::kPlayerValuesChanged, kt::msg::kBagChanged, kt::msg::kCardsChanged,
          kt::msg::kSkillsChangedOrSquadSwitched},
         [](GrowthRepliesTest& t) {
             // The reply's first value is the new silver total, 3800, and its second is
             // activeSkills. The level falls from 60 to 1 as part of the advance.
             const Json::Value& c = t.cardOf(6);
             EXPECT_EQ(c["starStep"].asInt(), 2);  // one step up; the reply carries none
             EXPECT_EQ(c["card_level"].asInt(), 1);
             EXPECT_EQ(c["activeSkills"].asInt(), 2);
             EXPECT_EQ(t.rec()->getSilver(), 3800);
             EXPECT_EQ(t.rec()->getItemCount(47141), 0);
             // Using up a stack leaves its entry in the record with a count of 0, so code that
             // walks propsListJson must expect empty stacks.
             EXPECT_TRUE(t.doc()["propsListJson"].isMember("901"));
         }},
        {"1h sage-art training",
         [](GrowthRepliesTest& t) {
             // The trained card starts with four slots, and card 8 is there to be consumed. The
             // slot values come back from the server, so the starting -99s must be overwritten by
             // position.
             Json::Value c = TrainingTest::card(7, 10101);
             c["card_magic"] = Json::Value(Json::arrayValue);
             for (int v : {-99, -99, -99, -99}) c["card_magic"].append(v);
             t.addCard(c);
             t.addCard(TrainingTest::card(8, 10102));
             t.addStack(902, 47140, 2);
             t.cards()->magicCardId = 7;
             // Stores the current fields as the pending request for this code, as a sender would.
             // It has to come after magicCardId is set, or the reply would be applied with the
             // earlier value.
             t.cards()->keepFor("1h");
         },
         "1h",
         [] {
             // silver, gold, 5 values (one past the four slots), removed cards, removed
             // items, then two bag records
             return Wire()
                 .i32(4500)
                 .i32(400)
                 .i32(5)
                 .i32(3)
                 .i32(1)
                 .i32(-99)
                 .i32(-99)
                 .i32(2)
                 .i32(1)
                 .i32(8)
                 .i32(0)
                 .i32(2)
                 .i32(0)
                 .i32(47140)
                 .i32(1)
                 .i32(0)
                 .i32(47140)
                 .i32(5);
         },
         {kt::msg::kPlayerValuesChanged, kt::msg::kSkillsChangedOrSquadSwitched, kt::msg::kPlayerValuesChanged,
          kt::msg::kBagChanged, kt::msg::kSageArtTrained},
         [](GrowthRepliesTest& t) {
             const Json::Value& magic = t.cardOf(7)["card_magic"];
             // Five values were sent for four slots, so the fifth is dropped. The size is asserted
             // first because the lines below index into the list.
             ASSERT_EQ(magic.size(), 4u);
             EXPECT_EQ(magic[0].asInt(), 3);
             EXPECT_EQ(magic[1].asInt(), 1);
             EXPECT_FALSE(t.doc()["cardListJson"].isMember("8"));
             EXPECT_EQ(t.rec()->getItemCount(47140), 0);  // 2 - 1 - 5, not below 0
             EXPECT_EQ(t.rec()->getGold(), 400);
         }},
        {"hw potential graft",
         [](GrowthRepliesTest& t) {
             // The source's 50 and 40 differ from the 70 and 60 in the reply, so the check shows
             // that the target takes the sent numbers and not a copy of the source's.
             Json::Value from = TrainingTest::card(9, 10101);
             from["card_atk_plus"] = 50;
             from["card_def_plus"] = 40;
             t.addCard(from);
             t.addCard(TrainingTest::card(10, 10103));
             t.addStack(903, 47140, 9);
             t.cards()->graftSourceId = 9;
             t.cards()->graftTargetId = 10;
         },
         "hw",
         [] { return Wire().i32(4200).i32(47140).i32(4).i32(70).i32(60); },
         {kt::msg::kPlayerValuesChanged, kt::msg::kPlayerValuesChanged, kt::msg::kBagChanged, kt::msg::kGrafted},
         [](GrowthRepliesTest& t) {
             EXPECT_EQ(t.cardOf(10)["card_atk_plus"].asInt(), 70);
             EXPECT_EQ(t.cardOf(10)["card_def_plus"].asInt(), 60);
             // Grafting moves the potential: the source is set to 0, otherwise the same points
             // would exist on both cards.
             EXPECT_EQ(t.cardOf(9)["card_atk_plus"].asInt(), 0);
             EXPECT_EQ(t.cardOf(9)["card_def_plus"].asInt(), 0);
             // The reply's 4 is the count that remains, not the amount spent. Of 9 held, spending
             // 4 would have left 5.
             EXPECT_EQ(t.rec()->getItemCount(47140), 4);
         }},
        {"hx body-art inheritance",
         [](GrowthRepliesTest& t) {
             // The source holds 900 but the reply says 720, so the target must get the server's
             // figure and not the full amount. The source still drops to 0.
             Json::Value from = TrainingTest::card(11, 10101);
             from["toughExp"] = 900;
             t.addCard(from);
             t.addCard(TrainingTest::card(12, 10103));
             t.addStack(904, 47140, 9);
             t.cards()->inheritSourceId = 11;
             t.cards()->inheritTargetId = 12;
         },
         "hx",
         [] { return Wire().i32(4300).i32(47140).i32(8).i32(720); },
         {kt::msg::kPlayerValuesChanged, kt::msg::kPlayerValuesChanged, kt::msg::kBagChanged, kt::msg::kInherited},
         [](GrowthRepliesTest& t) {
             EXPECT_EQ(t.cardOf(12)["toughExp"].asInt(), 720);
             EXPECT_EQ(t.cardOf(11)["toughExp"].asInt(), 0);
         }},
        {"ho decomposition",
         [](GrowthRepliesTest& t) {
             t.addCard(TrainingTest::card(13, 10101));
             t.addCard(TrainingTest::card(14, 10101));
             // The ho reply does not name the decomposed cards, so the handler knows what to
             // delete only from chosenIds, and the silver cost only from costSilver.
             t.cards()->chosenIds = {13, 14};
             t.cards()->costSilver = 200;
         },
         "ho",
         [] {
             // two gains of a material not yet owned: one entry, two rewards
             return Wire().i32(2).i32(0).i32(950).i32(47145).i32(2).i32(0).i32(951).i32(47145).i32(3);
         },
         {kt::msg::kPlayerValuesChanged, kt::msg::kCardsChanged},
         [](GrowthRepliesTest& t) {
             EXPECT_FALSE(t.doc()["cardListJson"].isMember("13"));
             EXPECT_FALSE(t.doc()["cardListJson"].isMember("14"));
             // The first gain opens entry 950 with 2, and the second, sent as id 951, is added to
             // it: 2 + 3 = 5. That is why no entry 951 may appear.
             EXPECT_EQ(t.rec()->getItemCount(47145), 5);
             EXPECT_FALSE(t.doc()["propsListJson"].isMember("951"));
             EXPECT_EQ(t.rec()->getSilver(), 4800);
             // The choice must be emptied once its cards are gone, or it would go on naming ids
             // that are no longer in the record.
             EXPECT_TRUE(t.cards()->chosenIds.empty());
             ASSERT_EQ(t.displays().size(), 1u);
             EXPECT_EQ(t.displays()[0]->getRewards().front(), (KTReward{4, 47145, 5, 0}));
         }},
        {"in forge",
         [](GrowthRepliesTest& t) {
             // The piece starts at level 12 with two slots, so the reset to level 1 and the fixed
             // slot count both show in the check.
             Json::Value p;
             p["props_id"] = 960;
             p["props_index"] = 40101;
             p["props_type"] = 0;
             p["props_level"] = 12;
             p["props_slot"] = Json::Value(Json::arrayValue);
             p["props_slot"].append(0);
             p["props_slot"].append(0);
             t.doc()["propsListJson"]["960"] = p;
             t.addStack(905, 47140, 2);
             ReturnEquipOperationData* m = t.pieces();
             m->targetEquipId = 960;
             m->costSilver = 300;
             m->costItemIndex = 47140;
             m->costItemCount = 1;
             m->keepFor("in");
         },
         "in",
         [] { return Wire().i32(3).i32(4).i32(5).i32(6); },
         {kt::msg::kPlayerValuesChanged, kt::msg::kBagChanged, kt::msg::kEquipmentChanged, kt::msg::kSquadChanged},
         [](GrowthRepliesTest& t) {
             const Json::Value& p = t.doc()["propsListJson"]["960"];
             // Neither the next index nor the reset level is in the payload. The reply holds a
             // slot count of 3 and then 4, 5 and 6: slot 0 takes 4, slot 1 takes 5, and 6 has no
             // place.
             EXPECT_EQ(p["props_index"].asInt(), 40102);
             EXPECT_EQ(p["props_level"].asInt(), 1);
             ASSERT_EQ(p["props_slot"].size(), 2u);  // a third value does not grow the list
             EXPECT_EQ(p["props_slot"][1].asInt(), 5);
             EXPECT_EQ(t.rec()->getItemCount(47140), 1);
             EXPECT_EQ(t.rec()->getSilver(), 4700);
         }},
        {"iq equipment advance",
         [](GrowthRepliesTest& t) {
             Json::Value p;
             p["props_id"] = 961;
             p["props_index"] = 40101;
             p["props_type"] = 0;
             // Starting from 1 and replying 3 separates the two possible rules, since adding one
             // step would give 2. The hq card reply above works the other way and does add one.
             p["starStep"] = 1;
             t.doc()["propsListJson"]["961"] = p;
             t.pieces()->targetEquipId = 961;
             t.pieces()->keepFor("iq");
         },
         "iq",
         [] { return Wire().i32(4400).i32(3); },
         {kt::msg::kPlayerValuesChanged, kt::msg::kBagChanged, kt::msg::kEquipmentChanged, kt::msg::kSquadChanged},
         [](GrowthRepliesTest& t) {
             EXPECT_EQ(t.doc()["propsListJson"]["961"]["starStep"].asInt(), 3);  // as sent, not + 1
             // The arranged piece has no props_level at all, so the handler writes the field even
             // where it was absent.
             EXPECT_EQ(t.doc()["propsListJson"]["961"]["props_level"].asInt(), 1);
         }},
        {"io equipment decomposition",
         [](GrowthRepliesTest& t) {
             Json::Value p;
             p["props_id"] = 962;
             p["props_index"] = 40101;
             p["props_type"] = 0;
             t.doc()["propsListJson"]["962"] = p;
             // A gem set in the piece about to be decomposed, tied to it through gem_itemid.
             Json::Value gem;
             gem["gem_id"] = 70;
             gem["gem_itemid"] = 962;
             gem["gem_pos"] = 1;
             t.doc()["gemListJson"]["70"] = gem;
             t.pieces()->chosenIds = {962};
             t.pieces()->costSilver = 50;
             t.pieces()->keepFor("io");
         },
         "io",
         [] { return Wire().i32(0); },
         {kt::msg::kPlayerValuesChanged, kt::msg::kEquipmentDecomposed},
         [](GrowthRepliesTest& t) {
             EXPECT_FALSE(t.doc()["propsListJson"].isMember("962"));
             // The gem outlives its piece: its entry stays, and both links become -1. Left at 962,
             // it would point at a piece that no longer exists.
             EXPECT_EQ(t.doc()["gemListJson"]["70"]["gem_itemid"].asInt(), -1);
             EXPECT_EQ(t.doc()["gemListJson"]["70"]["gem_pos"].asInt(), -1);
             EXPECT_TRUE(t.displays().empty());  // nothing gained: no display
             EXPECT_EQ(t.rec()->getSilver(), 4950);
         }},
    };
    for (const ReplyCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Rows share one fixture and the shared handler objects, so each starts from a fresh
        // record. Silver begins at 5000, the figure behind the kept-cost results such as 5000 -
        // 200 = 4800.
        reset();
        // Removes what an earlier row left on screen. The ho row opens a display, and the io row
        // later expects none.
        hub->removeAllGameLayerChildren();
        stepFrames(1);
        c.arrange(*this);
        // The log starts after arrange and before the dispatch, so messages posted while the
        // record is being set up do not count.
        MessageLog log(kWatched);
        dispatchReply(c.code, 0, c.bytes().bytes);
        EXPECT_EQ(log.ids, c.messages);
        c.check(*this);
    }
}

// Guards the cost of a small reply: a write to one member must not mark the whole document as
// changed, or everything derived from the card list would count as stale.
TEST_F(GrowthRepliesTest, PotentialTrainingWritesTheLuckAlone) {
    addCard(card(5, 10101));
    // A reference, not a copy, so the generation counters read after the dispatch are those of the
    // live record.
    const KTRecordDocument& record = rec()->baseDataJson;
    // Taken after addCard, because adding the card changes the record and would otherwise hide
    // what the reply did.
    const uint64_t whole = record.wholeGeneration();
    const uint64_t cards = record.changeGeneration("cardListJson");
    dispatchReply("ht", 0, Wire().i32(4).i32(30).i32(20).i32(4100).i32(480).i32(9).bytes);
    EXPECT_EQ(kt::json::intAt(record.read(), "luck"), 9);
    EXPECT_EQ(record.wholeGeneration(), whole);
    EXPECT_EQ(record.changeGeneration("cardListJson"), cards) << "the card indexes stay";
    // The luck member's own generation has passed the whole-document one, so a reader that tracks
    // only this member still sees the change.
    EXPECT_GT(record.memberGeneration("luck"), whole);
}

// Card 5, its material and the kept cost are all in place, so an hn reply that was wrongly applied
// would change the record and be caught.
TEST_F(GrowthRepliesTest, RefusedAndCutRepliesWriteAndPostNothing) {
    addCard(card(5, 10101));
    addStack(900, 47140, 5);
    cards()->targetCardId = 5;
    cards()->costSilver = 1000;
    // A full copy of the record, so the comparison further down covers every member and not just
    // those a handler is expected to touch.
    const Json::Value before = doc();
    MessageLog log(kWatched);
    // Status 502 is a refusal. Six values are enough for the fixed parts of ht, hh, hq, hw, hx and
    // iq, so for these the status alone must stop the handler.
    for (const char* code : {"ht", "hh", "hn", "hq", "1h", "hw", "hx", "ho", "in", "iq", "io"})
        dispatchReply(code, 502, Wire().i32(1).i32(2).i32(3).i32(4).i32(5).i32(6).bytes);
    // Cut short of their fixed parts.
    dispatchReply("ht", 0, Wire().i32(4).i32(30).bytes);
    // One value short: hq needs silver and activeSkills. A handler that wrote as it read would
    // already have changed the silver, so all fixed values must be read before anything is
    // applied.
    dispatchReply("hq", 0, Wire().i32(3800).bytes);
    dispatchReply("hw", 0, Wire().i32(1).i32(2).i32(3).i32(4).bytes);
    dispatchReply("hx", 0, Wire().i32(1).i32(2).bytes);
    dispatchReply("iq", 0, Wire().i32(1).bytes);
    // Not even the gain count is present. This differs from a count of 0, which is a valid reply
    // that gained nothing and still deletes the chosen cards.
    dispatchReply("ho", 0, Wire().bytes);
    // Silver and gold are here but the slot count is missing, so neither of the two may be stored.
    dispatchReply("1h", 0, Wire().i32(1).i32(2).bytes);
    EXPECT_TRUE(log.ids.empty());
    EXPECT_EQ(doc(), before);
    // A count past the payload reads only what is there.
    dispatchReply("ho", 0, Wire().i32(1000000).i32(0).i32(950).i32(47146).i32(1).bytes);
    // The count claims a million gains but one record follows, so one item is added. This comes
    // after the comparison above because it does change the record.
    EXPECT_EQ(rec()->getItemCount(47146), 1);
}

// A reply is matched to the values kept when its request was sent, not to what the fields hold
// when it arrives.
TEST_F(GrowthRepliesTest, LateReplyAppliesTheValuesOfItsOwnRequest) {
    addCard(card(13, 10101));
    addCard(card(14, 10101));
    addCard(card(15, 10101));
    ReturnTrainingData* m = cards();
    m->costSilver = 100;
    // Sending stores the choice {13} and the cost of 100 with the request. The cost must therefore
    // be set before this call.
    KTServerProtocol::sendProtocol_ho({13});
    // The wait lapsed; the screen took a new choice before the reply came.
    m->chosenIds = {14, 15};
    m->costSilver = 999;
    dispatchReply("ho", 0, Wire().i32(0).bytes);
    EXPECT_FALSE(doc()["cardListJson"].isMember("13"));
    EXPECT_TRUE(doc()["cardListJson"].isMember("14"));
    EXPECT_TRUE(doc()["cardListJson"].isMember("15"));
    // 5000 - 100 = 4900. With the later cost of 999 it would be 4001, and cards 14 and 15 would be
    // gone.
    EXPECT_EQ(rec()->getSilver(), 4900);

    // An ended connection's requests are not answered: their values go.
    m->targetCardId = 13;
    m->costSilver = 1;
    KTServerProtocol::sendProtocol_hn(14);
    // Disconnecting must discard the pending hn for card 14. If it stayed queued, the next hn
    // reply would be paired with that older request and evolve the wrong card.
    KTServer::shared()->disconnect();
    m->targetCardId = 15;
    m->costSilver = 7;
    KTServerProtocol::sendProtocol_hn(15);
    // Just the request sent after the disconnect is waiting.
    EXPECT_EQ(m->pendingFor("hn"), 1u);
    dispatchReply("hn", 0);
    EXPECT_EQ(cardOf(15)["card_index"].asInt(), 10201);
    EXPECT_EQ(cardOf(14)["card_index"].asInt(), 10101);
    // 4900 - 7 = 4893, the cost of the second request; the dropped one would have given 4899.
    EXPECT_EQ(rec()->getSilver(), 4893);
}

TEST_F(GrowthRepliesTest, TrainingScreenIsCalledOnlyWhenItIsUp) {
    dispatchReply("ht", 0, Wire().i32(4).i32(30).i32(20).i32(4100).i32(480).i32(7).bytes);
    dispatchReply("hw", 0, Wire().i32(4200).i32(47140).i32(4).i32(70).i32(60).bytes);
    // existing() only looks, while instance() creates the screen on demand. A handler that used
    // instance() would build a training screen nobody had opened.
    EXPECT_EQ(TrainingLayer::existing(), nullptr);  // no screen was built for the reply
    TrainingLayer* screen = TrainingLayer::instance();
    hub->addScreenUiChild(screen);
    // Adding the screen does not draw the card area yet, so a detailLayer that appears after the
    // ht reply must come from that reply.
    EXPECT_EQ(screen->detailLayer, nullptr);
    // Each reply redraws the card area.
    dispatchReply("ht", 0, Wire().i32(4).i32(30).i32(20).i32(4100).i32(480).i32(7).bytes);
    ASSERT_NE(screen->detailLayer, nullptr);
    // The name marks this particular layer. A redraw replaces it with a new, unnamed one, which is
    // more dependable than comparing pointers, since a new layer may get the old address.
    screen->detailLayer->setName("drawn for the training");
    dispatchReply("hw", 0, Wire().i32(4200).i32(47140).i32(4).i32(70).i32(60).bytes);
    ASSERT_NE(screen->detailLayer, nullptr);
    EXPECT_EQ(screen->detailLayer->getName(), "");
}

// Checks the amount a graft would add, given the source's points, the target's points and the cap.
// The result is the converted amount, limited by the room left under the cap.
TEST_F(GrowthRepliesTest, GraftPreview) {
    struct Case {
        int source, target, cap, expected;
    };
    // 300 into 400 gives 200 with room for 600, so there the conversion decides. 5000 into 0 stops
    // at the cap of 1000, and 100 into 990 stops at the 10 that still fit.
    for (const Case& c : {Case{700, 0, 1000, 600}, Case{300, 400, 1000, 200}, Case{5000, 0, 1000, 1000},
                          Case{100, 990, 1000, 10}, Case{0, 0, 1000, 0}, Case{INT32_MAX, 0, INT32_MAX, 1610612735}}) {
        // The INT32_MAX case ends at 1610612735, below its cap, so it is a converted value and not
        // a clamped one. Arithmetic that overflowed 32 bits on the way would miss it.
        EXPECT_EQ(ReturnTrainingData::calculationPotentialGraft(c.source, c.target, c.cap), c.expected)
            << c.source << " " << c.target;
    }
    // A tier of rate 0 converts nothing, and no tier divides by it.
    Json::Value& config = const_cast<Json::Value&>(KTStatic::shared()->getConfigJson("inherit"));
    // This replaces the tiers in the shared table itself, so it has to follow the cases above,
    // which rely on the tiers loaded before.
    config["trainrate"] = Json::Value(Json::arrayValue);
    Json::Value tier(Json::arrayValue);
    for (int v : {0, 100, 0}) tier.append(v);
    config["trainrate"].append(tier);
    // There is room for 1000, so the 0 comes from the rate and not from the cap.
    EXPECT_EQ(ReturnTrainingData::calculationPotentialGraft(700, 0, 1000), 0);
}

}  // namespace
}  // namespace kt::test
