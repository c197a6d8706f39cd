// The skill and sage-art replies and the skill description text, on the squad fixtures.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/UI/ScreenUI/Squads/ReturnSkillData.h"
#include "Classes/UI/ScreenUI/Squads/SkillDescription.h"
#include "Classes/UI/ScreenUI/Squads/SquadRequests.h"
#include "Classes/net/ReturnCommandData.h"
#include "framework/KTMessages.h"
#include "framework/TMComplexLabel.h"
#include "tests/support/MessageLog.h"
#include "tests/support/NetHarness.h"
#include "tests/widgets/CardTestKit.h"

namespace kt::test {
namespace {

using kt::services::Wire;

// Each test starts from one owned card, id 5, and 500 gold. The replies go through the real routes
// into the shared ReturnSkillData, and the tests read the result back from the player record, the
// posted messages and the sent frames.
class SkillsTest : public CardTest {
protected:
    void SetUp() override {
        CardTest::SetUp();
        engine::FileUtils::shared()->setResourceRoot(fixturePath("squads"));
        auto s = engine::adopt(new KTStatic());
        // The new tables become the shared ones before init() runs, so whatever init() reaches
        // through shared() finds this object and not the one of the test before.
        KTStatic::replaceShared(s);
        s->init();
        KTServer::shared()->stopHeartBeat();
        ReturnCommandData::installRoutes();
        Json::Value& d = doc();
        d["gold"] = 500;
        Json::Value c;
        c["card_id"] = 5;
        c["skill0"] = 7001;
        c["skill1"] = 7002;
        c["tmpSkill"] = 7013;
        c["card_magic"] = Json::Value(Json::arrayValue);
        // Four slots, so indexes 0 to 3 are valid. The tests overwrite index 1 (value 2) and index
        // 2 (value 3), and use index 4 as the first one outside.
        for (int v : {1, 2, 3, -99}) c["card_magic"].append(v);
        d["cardListJson"] = Json::Value(Json::objectValue);
        d["cardListJson"]["5"] = c;
        ReturnSkillData* m = ReturnSkillData::shared();
        // ReturnSkillData is one shared object that outlives a test. Without this reset a request
        // kept by an earlier test would be taken for the first reply here, and an old handler
        // could still be called.
        m->skillCardId = m->magicCardId = 0;
        m->dropKeptRequests();
        m->setNewSkillHandler(nullptr, nullptr);
    }
    // Looks the card up at each call, so it shows what the last reply wrote. The result is const:
    // reading a key that is not there gives null, which asInt() turns into 0, and adds nothing to
    // the record.
    const Json::Value& cardFive() { return doc()["cardListJson"]["5"]; }
    ReturnSkillData* model() { return ReturnSkillData::shared(); }
};

// Stands for the screen that registers a handler. Its lifetime decides whether the handler is
// still called.
struct Owner : KTDelegateLife {};

TEST_F(SkillsTest, RerollCallsTheLiveHandlerFirstThenPays) {
    auto owner = std::make_unique<Owner>();
    std::vector<std::string> order;
    int gotSkill = 0;
    // The handler notes the gold it sees while it runs. Reading 500 there and 410 after the reply
    // proves that the handler comes before the payment is written.
    model()->setNewSkillHandler(owner.get(), [&](int skill) {
        gotSkill = skill;
        order.push_back("handler gold " + std::to_string(rec()->getGold()));
    });
    MessageLog log({kt::msg::kPlayerValuesChanged});
    // The second number is the new gold total, not the price: 410 replaces 500.
    dispatchReply("hr", 0, Wire().i32(7013).i32(410).bytes);
    EXPECT_EQ(gotSkill, 7013);
    EXPECT_EQ(order, std::vector<std::string>{"handler gold 500"});
    EXPECT_EQ(rec()->getGold(), 410);
    EXPECT_EQ(log.ids, std::vector<int>{kt::msg::kPlayerValuesChanged});
    EXPECT_EQ(cardFive()["tmpSkill"].asInt(), 7013);  // the card waits for keep or cancel
    // The owner gone: the next reply only pays.
    owner.reset();
    // The handler's owner is destroyed by now, so gotSkill stays at 7013 although the reply
    // carries 7030. The gold still falls to 400, as paying does not depend on a listener.
    dispatchReply("hr", 0, Wire().i32(7030).i32(400).bytes);
    EXPECT_EQ(gotSkill, 7013);
    EXPECT_EQ(rec()->getGold(), 400);
}

TEST_F(SkillsTest, KeepWritesTheSlotOfTheCardKeptAtSend) {
    struct Case {
        int slot;
        const char* changed;
        const char* unchanged;
    };
    // Slot 1 writes skill0 and slot 2 writes skill1. Slot 3 also lands in skill1, so the reply's
    // slot is not simply an index into the skill keys.
    for (const Case& c : {Case{1, "skill0", "skill1"}, Case{2, "skill1", "skill0"}, Case{3, "skill1", "skill0"}}) {
        const int before = cardFive()[c.unchanged].asInt();
        model()->skillCardId = 5;
        SentFrames sent;
        model()->sendKeep();
        model()->skillCardId = 99;  // a later screen's card does not move this reply
        ASSERT_EQ(sent.codes(), std::vector<std::string>{"hv"});
        MessageLog log({kt::msg::kSkillsChangedOrSquadSwitched});
        // The body holds the skill, a number these tests leave at 0, and the slot. It names no
        // card: that comes from the request kept by sendKeep().
        dispatchReply("hv", 0, Wire().i32(7024).i32(0).i32(c.slot).bytes);
        EXPECT_EQ(cardFive()[c.changed].asInt(), 7024) << c.slot;
        EXPECT_EQ(cardFive()[c.unchanged].asInt(), before) << c.slot;
        EXPECT_EQ(cardFive()["tmpSkill"].asInt(), 0);
        EXPECT_EQ(log.ids, std::vector<int>{kt::msg::kSkillsChangedOrSquadSwitched});
        // Both slots go back to their starting ids. Cases 2 and 3 write the same 7024 to skill1,
        // so without this the third would pass even if its reply wrote nothing.
        doc()["cardListJson"]["5"]["skill0"] = 7001;
        doc()["cardListJson"]["5"]["skill1"] = 7002;
    }
}

TEST_F(SkillsTest, KeptCardsOfAnEndedConnectionAreNotApplied) {
    // A Json::Value copy is deep, so card 6 starts with the same skills as card 5 and then changes
    // on its own.
    Json::Value six = cardFive();
    six["card_id"] = 6;
    doc()["cardListJson"]["6"] = six;
    model()->skillCardId = 5;
    model()->sendKeep();
    model()->magicCardId = 5;
    model()->sendMagicKeep();
    // Replies are matched to kept requests in the order sent. If the disconnect left card 5's two
    // requests in place, the replies below would take them first and write to card 5 instead of
    // card 6.
    KTServer::shared()->disconnect();  // those replies will not come
    model()->skillCardId = 6;
    model()->sendKeep();
    model()->magicCardId = 6;
    model()->sendMagicKeep();
    dispatchReply("hv", 0, Wire().i32(7024).i32(0).i32(1).bytes);
    dispatchReply("1j", 0, Wire().i32(1).i32(55).bytes);
    EXPECT_EQ(doc()["cardListJson"]["6"]["skill0"].asInt(), 7024);
    EXPECT_EQ(doc()["cardListJson"]["6"]["card_magic"][1].asInt(), 55);
    EXPECT_EQ(cardFive()["skill0"].asInt(), 7001);
    EXPECT_EQ(cardFive()["card_magic"][1].asInt(), 2);
    // Nothing may stay behind: a leftover entry would shift each later reply onto the wrong card.
    EXPECT_EQ(model()->keptForKeep.pending(), 0u);
    EXPECT_EQ(model()->keptForMagicKeep.pending(), 0u);
}

TEST_F(SkillsTest, LoveRoomSeatReplyAppliesItsOwnAsk) {
    kt::squads::keptTeamHeroes().clear();
    Json::Value six = cardFive();
    six["card_id"] = 6;
    doc()["cardListJson"]["6"] = six;
    MessageLog log({kt::msg::kTeamHeroSet, kt::msg::kSquadChanged});
    kt::squads::sendChoiceHero(6, 3, 1);
    KTServer::shared()->disconnect();
    // The last argument picks the group key, so this ask must end in card_pos4 of card 5. The
    // dropped one would have written card_pos1 of card 6.
    kt::squads::sendChoiceHero(5, 1, 4);
    rec()->setGroupAndIdx(0, 7);  // the love room moved on before the reply
    rec()->setTeamHeroId(6);
    dispatchReply("rb", 0);
    EXPECT_EQ(cardFive()["card_pos4"].asInt(), 102);
    // isMember() is used because indexing the non-const record would itself create the key. Group
    // 1 belongs to the dropped ask, group 0 to the record's current state, and neither may be
    // written.
    EXPECT_FALSE(doc()["cardListJson"]["6"].isMember("card_pos1"));
    EXPECT_FALSE(doc()["cardListJson"]["6"].isMember("card_pos0"));
    EXPECT_EQ(log.ids, (std::vector<int>{kt::msg::kTeamHeroSet, kt::msg::kSquadChanged}));
}

TEST_F(SkillsTest, ARefusedLoveRoomSeatTakesItsOwnAsk) {
    kt::squads::keptTeamHeroes().clear();
    Json::Value six = cardFive();
    six["card_id"] = 6;
    doc()["cardListJson"]["6"] = six;
    kt::squads::sendChoiceHero(6, 3, 1);
    // Two asks wait at once, with no disconnect between them. The refusal has to use up the first,
    // or the success after it would seat hero 6 in group 1.
    kt::squads::sendChoiceHero(5, 1, 4);
    dispatchReply("rb", 1);  // hero 6's, refused
    dispatchReply("rb", 0);
    EXPECT_EQ(cardFive()["card_pos4"].asInt(), 102);
    EXPECT_FALSE(doc()["cardListJson"]["6"].isMember("card_pos1"));
    EXPECT_EQ(kt::squads::keptTeamHeroes().pending(), 0u);
}

TEST_F(SkillsTest, CancelClearsThePendingSkill) {
    MessageLog log({kt::msg::kSkillRerollCancelled});
    dispatchReply("hk", 0, Wire().i32(5).bytes);
    EXPECT_EQ(cardFive()["tmpSkill"].asInt(), 0);
    // A second cancel finds the pending skill already 0. It stays 0, and the message is posted
    // again, so listeners must bear repeats.
    dispatchReply("hk", 0, Wire().i32(5).bytes);
    EXPECT_EQ(cardFive()["tmpSkill"].asInt(), 0);
    EXPECT_EQ(log.ids, (std::vector<int>{kt::msg::kSkillRerollCancelled, kt::msg::kSkillRerollCancelled}));
}

TEST_F(SkillsTest, SageArtRerollAndKeep) {
    MessageLog log({kt::msg::kPlayerValuesChanged, kt::msg::kBagChanged, kt::msg::kSkillsChangedOrSquadSwitched,
                    kt::msg::kMagicRerolled, kt::msg::kMagicKept});
    dispatchReply("1i", 0, Wire().i32(450).i32(77).bytes);
    EXPECT_EQ(rec()->getGold(), 450);
    EXPECT_EQ(model()->washMagicId, 77);
    // Only the last three messages are compared, so others posted earlier in the same reply do not
    // matter, while the order of these three does.
    EXPECT_EQ((std::vector<int>(log.ids.end() - 3, log.ids.end())),
              (std::vector<int>{kt::msg::kPlayerValuesChanged, kt::msg::kBagChanged, kt::msg::kMagicRerolled}));
    log.ids.clear();
    model()->magicCardId = 5;
    model()->sendMagicKeep();
    // Slot index first, then the art: index 2 of the card's list changes from 3 to 77.
    dispatchReply("1j", 0, Wire().i32(2).i32(77).bytes);
    EXPECT_EQ(cardFive()["card_magic"][2].asInt(), 77);
    EXPECT_EQ(log.ids, (std::vector<int>{kt::msg::kSkillsChangedOrSquadSwitched, kt::msg::kPlayerValuesChanged,
                                         kt::msg::kMagicKept}));
}

TEST_F(SkillsTest, CutRepliesUnknownCardsAndOutsideSlotsWriteNothing) {
    const Json::Value before = doc()["cardListJson"];
    MessageLog log({kt::msg::kPlayerValuesChanged, kt::msg::kSkillsChangedOrSquadSwitched,
                    kt::msg::kSkillRerollCancelled, kt::msg::kMagicKept});
    // Each of these four bodies stops one number short. The handlers must find that out before
    // they write or post, so gold, cards and message log all stay as they were.
    dispatchReply("hr", 0, Wire().i32(7013).bytes);
    dispatchReply("hv", 0, Wire().i32(7024).i32(0).bytes);
    dispatchReply("hk", 0, Wire().bytes);
    dispatchReply("1j", 0, Wire().i32(2).bytes);
    EXPECT_TRUE(log.ids.empty());
    EXPECT_EQ(rec()->getGold(), 500);
    model()->magicCardId = 5;
    model()->sendMagicKeep();
    dispatchReply("1j", 0, Wire().i32(4).i32(1).bytes);  // outside the four slots
    model()->magicCardId = 6;
    model()->sendMagicKeep();
    dispatchReply("1j", 0, Wire().i32(0).i32(1).bytes);  // a card not owned
    dispatchReply("hk", 0, Wire().i32(6).bytes);
    // Comparing the whole list also catches an entry created for card 6, which merely indexing the
    // record with an unknown id would leave behind.
    EXPECT_EQ(doc()["cardListJson"], before);
    dispatchReply("hr", 3, Wire().i32(7013).i32(1).bytes);  // a refusal
    EXPECT_EQ(rec()->getGold(), 500);
}

TEST_F(SkillsTest, RerollGroupsOfFour) {
    // Ids are cut into groups of four with the rest in a last, shorter group: eight ids give 4 and
    // 4, six give 4 and 2. With no ids the result is an empty array, not null.
    const Json::Value eight = ReturnSkillData::getUpdateSkillJson(10103);
    ASSERT_EQ(eight.size(), 2u);
    EXPECT_EQ(eight[0].size(), 4u);
    EXPECT_EQ(eight[1].size(), 4u);
    EXPECT_EQ(eight[1][0].asInt(), 7005);
    const Json::Value six = ReturnSkillData::getUpdateSkillJson(10104);
    ASSERT_EQ(six.size(), 2u);
    EXPECT_EQ(six[1].size(), 2u);
    EXPECT_EQ(six[1][1].asInt(), 7106);
    EXPECT_EQ(ReturnSkillData::getUpdateSkillJson(10101), Json::Value(Json::arrayValue));
}

TEST_F(SkillsTest, DescriptionFillsByType) {
    using F = std::vector<std::string>;
    // The type chooses which of the three values fill the places, and in what order. Type 13 takes
    // the first once and the second twice, so the 9 is never used; type 29 skips the first value
    // and type 38 the second.
    EXPECT_EQ(kt::skills::descriptionFills(13, 20, 5, 9), (F{"20", "5", "5"}));
    EXPECT_EQ(kt::skills::descriptionFills(6, 1, 2, 3), (F{"1", "2", "3", "2"}));
    EXPECT_EQ(kt::skills::descriptionFills(29, 1, 2, 3), (F{"2", "3"}));
    EXPECT_EQ(kt::skills::descriptionFills(38, 1, 2, 3), (F{"1", "3"}));
    // An empty list and no list are different answers. Type 30 has a description with nothing to
    // fill in, while the types in the loop below give no result at all.
    EXPECT_EQ(kt::skills::descriptionFills(30, 1, 2, 3), F{});
    for (int none : {23, 24, 27, 39, 40, 43, 70, 91, 100, -1})
        EXPECT_FALSE(kt::skills::descriptionFills(none, 1, 2, 3));
}

TEST_F(SkillsTest, DescriptionTemplateTakesTheSize) {
    // The size replaces its mark wherever the template has it, not just in the font tag, which is
    // why this text also ends in 1414.
    EXPECT_EQ(kt::skills::descriptionTemplate(7013, 14), "<font size=14>Hit @1, heal @2, shield @3</font> 1414");
    EXPECT_EQ(kt::skills::descriptionTemplate(7030, 12), "<font size=12>Always on</font>");
    EXPECT_EQ(kt::skills::descriptionTemplate(9999, 12), "<font size=12>Deal @1 then @2</font>");  // type 0
    EXPECT_NE(kt::skills::createDescriptionLabel(7013, 14, 200), nullptr);
    EXPECT_NE(kt::skills::createDescriptionLabel(7030, 14, 200), nullptr);
    // The label can be null for a skill id, so callers have to check it before adding it to a
    // node.
    EXPECT_EQ(kt::skills::createDescriptionLabel(7024, 14, 200), nullptr);
    EXPECT_EQ(kt::skills::createDescriptionLabel(7100, 14, 200), nullptr);
}

}  // namespace
}  // namespace kt::test
