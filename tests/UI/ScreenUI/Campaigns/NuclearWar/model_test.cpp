// The nuclear-war model through the dispatcher: the base state, the fight and its gains
// and drop, the bought fights, the shop rows, a purchase's toasts and rewards, the
// campaign that moved on, the stage lookups, and cut replies that change nothing.
#include "Classes/widgets/KTRewardLayer.h"
#include "framework/KTMessages.h"
#include "tests/UI/ScreenUI/Campaigns/NuclearWar/NuclearWarTestKit.h"

namespace kt::test {
namespace {

// Adds nothing to NuclearWarTest beyond a suite name. The tests feed raw replies through reply()
// and then read the model m, the player record rec() and the screens under hub and root.
class NuclearWarModel : public NuclearWarTest {};

TEST_F(NuclearWarModel, StageTableKeptInNumericKeyOrderAndLookups) {
    const auto& stages = KTStatic::shared()->getGodRaidEntries();
    ASSERT_EQ(stages.size(), 30u);
    // The ids run without a gap from kFirstStage, so position p must hold kFirstStage + p.
    // Ordering keys as text would break this wherever the digit count changes, since "10" sorts
    // before "9".
    for (size_t p = 0; p < stages.size(); ++p) EXPECT_EQ(stages[p]["levelId"].asInt(), kFirstStage + int(p)) << p;
    EXPECT_EQ(m->currentLevelId, kFirstStage) << "the first stage is open to every player";
    // Each case pairs a stage id with its position and its battlefield, six stages to a
    // battlefield: position 13 gives 13 / 6 = 2 and position 29 gives 4. The id 99 must give the
    // same pair as the first stage.
    const std::pair<int, std::pair<int, int>> cases[] = {
        {kFirstStage, {0, 0}}, {kFirstStage + 13, {13, 2}}, {kFirstStage + 29, {29, 4}}, {99, {0, 0}}};
    for (const auto& [id, expect] : cases) {
        EXPECT_EQ(ReturnNuclearWarData::getCurrentLevelIndex(id), expect.first) << id;
        EXPECT_EQ(ReturnNuclearWarData::getCurrentBigLevel(id), expect.second) << id;
    }
    EXPECT_EQ(ReturnNuclearWarData::lastLevelId(), kFirstStage + 29);
}

TEST_F(NuclearWarModel, BaseAndBoughtFightsAndShop) {
    // The log also listens for the score and fought messages, which none of these replies may
    // post. The exact comparison at the end therefore proves their absence too.
    MessageLog log({kt::msg::kNuclearWarRead, kt::msg::kNuclearWarScoreRead, kt::msg::kNuclearWarFightsBought,
                    kt::msg::kNuclearWarFought, kt::msg::kNuclearWarShopRead, kt::msg::kNuclearWarFightBoughtBack});
    // The ints are, in order, the furthest stage, fights left, score, privilege group and fights
    // bought.
    reply("3a", 0, Wire().ints({kFirstStage + 8, 3, 250, 1, 2}).bytes);
    EXPECT_EQ(m->currentLevelId, kFirstStage + 8);
    EXPECT_EQ(m->attemptsLeft, 3);
    EXPECT_EQ(m->score, 250);
    EXPECT_EQ(m->privilegeGroup, 1);
    EXPECT_EQ(m->attemptsBought, 2);
    reply("3c", 0, Wire().ints({77, 1, 3}).bytes);
    EXPECT_EQ(rec()->getGold(), 77);
    EXPECT_EQ(m->attemptsLeft, 1);
    EXPECT_EQ(m->attemptsBought, 3);
    // "3g" carries gold and fights left but no bought count, so the 3 set by "3c" must survive it.
    reply("3g", 0, Wire().ints({62, 2}).bytes);
    EXPECT_EQ(rec()->getGold(), 62);
    EXPECT_EQ(m->attemptsLeft, 2);
    EXPECT_EQ(m->attemptsBought, 3);
    reply("3f", 0, shopBytes(90, {{47101, 2, 40}, {43001, 1, 90}}));
    ASSERT_EQ(m->shopRows.size(), 2u);
    EXPECT_EQ(m->shopRows[1]["index"].asInt(), 43001);
    EXPECT_EQ(m->shopRows[1]["cnt"].asInt(), 1);
    EXPECT_EQ(m->shopRows[1]["price"].asInt(), 90);
    // A reply without rows has to clear the two rows held from the previous one, and its score
    // still replaces the old value.
    reply("3f", 0, shopBytes(40, {}));
    EXPECT_EQ(m->shopRows.size(), 0u) << "an empty shop";
    EXPECT_EQ(m->score, 40);
    // A count beyond the bytes keeps the whole rows only.
    Bytes cut = shopBytes(41, {{47101, 2, 40}, {43001, 1, 90}});
    // Byte 7 belongs to the row count that follows the four-byte score, so the reply now claims
    // more rows than the two it carries.
    cut[7] = 5;
    // Losing three bytes breaks the last int of the second row, which leaves 47101 as the one
    // whole row.
    cut.resize(cut.size() - 3);
    reply("3f", 0, cut);
    ASSERT_EQ(m->shopRows.size(), 1u);
    EXPECT_EQ(m->shopRows[0]["index"].asInt(), 47101);
    // The order follows the replies: "3a", "3c", "3g", then three times "3f". The shop reply with
    // the broken row still posts its message, because its whole rows are accepted.
    EXPECT_EQ(log.ids, (std::vector<int>{kt::msg::kNuclearWarRead, kt::msg::kNuclearWarFightsBought,
                                         kt::msg::kNuclearWarFightBoughtBack, kt::msg::kNuclearWarShopRead,
                                         kt::msg::kNuclearWarShopRead, kt::msg::kNuclearWarShopRead}));
}

TEST_F(NuclearWarModel, FightWithNothingGainedStoresAnEmptyDrop) {
    // The reply gives a silver total, and the gain is the difference from what the player held:
    // 1600 - 1000 = 600. The starting silver must therefore be set before the reply.
    rec()->setSilver(1000);
    FightReply f;
    f.silver = 1600;
    reply("3b", 0, f.bytes());
    EXPECT_EQ(m->lastScoreGained, 30);
    EXPECT_EQ(m->score, 130);
    EXPECT_EQ(m->attemptsLeft, 4);
    EXPECT_EQ(m->currentLevelId, kFirstStage + 1);
    EXPECT_EQ(m->lastSilverGained, 600);
    EXPECT_EQ(rec()->getGold(), 200);
    // A fight without gains still stores an object, with neither type nor items, so nothing from
    // an earlier drop can remain in it.
    const Json::Value& drop = ReturnWarsProcessData::shared()->battleJson["drop"];
    EXPECT_TRUE(drop.isObject());
    EXPECT_FALSE(drop.isMember("type"));
    EXPECT_FALSE(drop.isMember("items"));
    EXPECT_EQ(ReturnWarsProcessData::shared()->battleJson["user_is_win"].asInt(), 1);
}

TEST_F(NuclearWarModel, FightDropKeepsEachCardAndItemWholeItemsFirst) {
    FightReply f;
    // A card is given as id, index and a third value that comes back as "style"; an item as id,
    // index and count; a gem as id and index.
    f.cards = {{501, 10101, 1}, {502, 10102, 2}};
    f.items = {{601, 47101, 3}};
    f.gems = {{701, 43001}};
    reply("3b", 0, f.bytes());
    EXPECT_EQ(rec()->getItemCount(47101), 3);
    const Json::Value& cards = rec()->getBaseDataJson()["cardListJson"];
    EXPECT_TRUE(cards.isMember("501") && cards.isMember("502")) << cards.toStyledString();
    EXPECT_TRUE(rec()->getBaseDataJson()["gemListJson"].isMember("701"));
    const Json::Value& drop = ReturnWarsProcessData::shared()->battleJson["drop"];
    // Type 2 marks a drop that holds items, here one item followed by two cards; cards alone give
    // type 1.
    EXPECT_EQ(drop["type"].asInt(), 2);
    ASSERT_EQ(drop["items"].size(), 3u) << "gems stay outside the drop";
    EXPECT_EQ(drop["items"][0]["index"].asInt(), 47101);
    EXPECT_EQ(drop["items"][0]["num"].asInt(), 3);
    EXPECT_FALSE(drop["items"][0].isMember("id")) << "an item entry takes nothing of a card";
    EXPECT_EQ(drop["items"][1]["id"].asInt(), 501);
    EXPECT_EQ(drop["items"][1]["style"].asInt(), 1);
    EXPECT_EQ(drop["items"][2]["index"].asInt(), 10102);
    // Unlike the drop, lastGains sorts the gains by kind and includes the gem. The gem's count is
    // 1 although the gem entry above names no count.
    EXPECT_EQ(m->lastGains["hero"].size(), 2u);
    EXPECT_EQ(m->lastGains["item"][0]["props_count"].asInt(), 3);
    EXPECT_EQ(m->lastGains["gem"][0]["gem_index"].asInt(), 43001);
    EXPECT_EQ(m->lastGains["gem"][0]["gem_count"].asInt(), 1);
    // Cards alone: type 1.
    FightReply only;
    only.cards = {{503, 10103, 0}};
    reply("3b", 0, only.bytes());
    EXPECT_EQ(ReturnWarsProcessData::shared()->battleJson["drop"]["type"].asInt(), 1);
}

TEST_F(NuclearWarModel, SilverGainedNeverOverflows) {
    // The difference is 2000000000 - (-2000000000) = 4000000000, beyond INT32_MAX (2147483647). It
    // has to be taken in a wider type and capped, or it would wrap.
    rec()->setSilver(-2000000000);
    FightReply f;
    f.silver = 2000000000;
    reply("3b", 0, f.bytes());
    EXPECT_EQ(m->lastSilverGained, INT32_MAX);
}

TEST_F(NuclearWarModel, PurchaseToastsGoldNowSilverLaterAndShowsRewards) {
    BuyReply b;
    b.goldGained = 5;
    b.silverGained = 100;
    b.gold = 105;
    b.silver = 1100;
    reply("3d", 0, b.bytes());
    EXPECT_EQ(m->score, 50);
    EXPECT_EQ(rec()->getGold(), 105);
    EXPECT_EQ(rec()->getSilver(), 1100);
    // Gold shows on the first frame, while silver waits its turn and is visible by the time
    // another 130 frames have run. Both totals are already in the record before any frame.
    stepFrames(1);
    EXPECT_TRUE(visibleText("Gold +5"));
    EXPECT_FALSE(visibleText("Silver +100"));
    stepFrames(130);
    EXPECT_TRUE(visibleText("Silver +100"));
    EXPECT_TRUE(findAll<KTRewardLayer>(root).empty()) << "nothing bought, no display";

    BuyReply gem;
    gem.gems = {{702, 43001}};
    // Clears the screens and lets 200 frames pass, so that the gem purchase is judged apart from
    // the toasts of the first one.
    hub->closeScreenChildrens();
    stepFrames(200);
    reply("3d", 0, gem.bytes());
    stepFrames(1);
    // A gain of zero raises no toast, while a single gem is enough to open one reward display.
    EXPECT_FALSE(toastShown("Gold +0"));
    EXPECT_EQ(findAll<KTRewardLayer>(root).size(), 1u);
}

TEST_F(NuclearWarModel, CampaignMovedOnSendsThePlayerHome) {
    for (const char* code : {"3b", "3c", "3g"}) {
        // The campaign is opened anew for each code, because the pass before has emptied the
        // screen stack.
        NuclearWarChoiceWay* screen = openCampaign();
        ASSERT_NE(screen, nullptr);
        reply(code, 306);
        stepFrames(2);
        EXPECT_EQ(hub->getScreenStack()->count(), 0u) << code;
        EXPECT_TRUE(toastShown(tip(51022))) << code;
        // Gives the toast time to go, so that the next code cannot pass on the one raised here.
        stepFrames(300);
    }
    openCampaign();
    reply("3f", 306);
    stepFrames(2);
    EXPECT_EQ(hub->getScreenStack()->count(), 1u) << "only a fight or a purchase of fights goes home";
}

TEST_F(NuclearWarModel, CommentRefusedToasts) {
    // Status 0 comes first: after the refused reply the toast would already be on screen and this
    // check would prove nothing.
    reply("qs", 0);
    stepFrames(1);
    EXPECT_FALSE(toastShown(tip(50588)));
    reply("qs", 400);
    stepFrames(1);
    EXPECT_TRUE(toastShown(tip(50588)));
}

TEST_F(NuclearWarModel, CutRepliesChangeNothing) {
    // Seeds values that a partly read reply would disturb. Where a reply holds the same number,
    // another field tells: "3g" carries 2 fights, as seeded, but gold 1 against the 100 held.
    m->score = 11;
    m->attemptsLeft = 2;
    m->attemptsBought = 1;
    m->currentLevelId = kFirstStage + 3;
    FightReply f;
    f.cards = {{501, 10101, 1}};
    BuyReply b;
    b.gems = {{702, 43001}};
    const std::pair<const char*, Bytes> whole[] = {{"3a", Wire().ints({1, 2, 3, 4, 5}).bytes},
                                                   {"3c", Wire().ints({1, 2, 3}).bytes},
                                                   {"3g", Wire().ints({1, 2}).bytes},
                                                   {"3f", Wire().ints({5}).bytes},
                                                   {"3b", f.bytes()},
                                                   {"3d", b.bytes()}};
    MessageLog log({kt::msg::kNuclearWarRead, kt::msg::kNuclearWarScoreRead, kt::msg::kNuclearWarFightsBought,
                    kt::msg::kNuclearWarFought, kt::msg::kNuclearWarShopRead, kt::msg::kNuclearWarFightBoughtBack});
    for (const auto& [code, body] : whole) {
        // One missing byte leaves the last int of a body incomplete, which must be enough to
        // refuse the whole reply.
        const size_t cut = std::string(code) == "3f" ? 4 : 1;
        Bytes part(body.begin(), body.end() - static_cast<long>(std::min(cut, body.size())));
        // The shop reply is cut differently, to a score with no row count after it. Broken rows
        // alone would not refuse it, since whole rows before the break are kept.
        if (std::string(code) == "3f") part = Wire().i32(5).bytes;
        reply(code, 0, part);
        EXPECT_EQ(m->score, 11) << code;
        EXPECT_EQ(m->attemptsLeft, 2) << code;
        EXPECT_EQ(m->attemptsBought, 1) << code;
        EXPECT_EQ(m->currentLevelId, kFirstStage + 3) << code;
        EXPECT_EQ(rec()->getGold(), 100) << code;
    }
    // A refused reply must stay silent as well, or listeners would redraw from data that did not
    // change.
    EXPECT_TRUE(log.ids.empty());
    EXPECT_FALSE(rec()->getBaseDataJson()["cardListJson"].isMember("501"));
}

}  // namespace
}  // namespace kt::test
