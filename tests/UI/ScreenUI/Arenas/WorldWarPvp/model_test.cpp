// The world-war model through the dispatcher: each reply read whole (and nothing changed by
// one cut short), the statuses' toasts, and the pure queries as tables.
#include <string>
#include <utility>
#include <vector>

#include "Classes/UI/ScreenUI/Battle/ReturnWarsProcessData.h"
#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/widgets/KTRewardLayer.h"
#include "framework/KTMessages.h"
#include "framework/TMUtils.h"
#include "tests/UI/ScreenUI/Arenas/WorldWarPvp/WorldWarPvpTestKit.h"

namespace kt::test {
namespace {

using WorldWarModelTest = WorldWarTest;

// The ids come in pairs, one that the base reply test puts in its record and one it leaves out:
// 7001 and 99999 among the dead, 7002 and 88888 among the cards, 501 and 77777 among the items.
// One reply thus covers both the update and the skip.
worldwar::Base sampleBase() {
    worldwar::Base b;
    b.cups = 120;
    b.rank = 7;
    b.progress = 3;
    b.boxTaken = 0;
    b.reviveTimes = 2;
    b.dead = {7001, 99999};
    // The two numbers after the card id land in card_pos2 and card_pos3, so 7002 goes to slot 5 of
    // the attack squad and slot 6 of the defence squad.
    b.cards = {{7002, 5, 6}, {88888, 1, 1}};
    b.items = {{501, 2, 3}, {77777, 1, 1}};
    return b;
}

// Card 7003 is marked fallen before a reply that lists just 7001 and 99999 as dead. Its flag must
// survive, so a base reply adds marks and leaves the others as they are.
TEST_F(WorldWarModelTest, BaseReplyMarksKnownCardsOnlyAndKeepsEarlierDeadFlags) {
    addCard(7001, 10101, 1, 0);
    addCard(7002, 10101, 2, 0);
    addCard(7003, 10101, 3, 0);
    setDead(7003);
    // JsonCpp creates a missing member on non-const access, so this one assignment is enough to
    // make item 501 known to the record.
    rec()->getBaseDataJson()["propsListJson"]["501"]["props_id"] = 501;
    MessageLog log({kt::msg::kWorldWarBaseRead});
    ww()->isRefreshOnly = true;  // a refresh: no screen opens
    reply("4a", 0, worldwar::baseReply(sampleBase()));
    EXPECT_EQ(log.ids.size(), 1u);
    EXPECT_EQ(ww()->cups, 120);
    EXPECT_EQ(ww()->myRank, 7);
    EXPECT_EQ(ww()->todayProgress, 3);
    EXPECT_EQ(ww()->reviveTimes, 2);
    EXPECT_EQ(deadFlag(7001), 1);
    EXPECT_EQ(deadFlag(7003), 1) << "a card the reply does not list stays fallen";
    // The const view matters here: looking up a missing key in a const Json::Value yields null
    // instead of inserting it, so the lookups cannot create the entries that the isMember checks
    // want absent.
    const Json::Value& r = static_cast<const ReturnBaseData*>(rec())->getBaseDataJson();
    EXPECT_EQ(kt::json::intAt(r["cardListJson"]["7002"], "card_pos2"), 5);
    EXPECT_EQ(kt::json::intAt(r["cardListJson"]["7002"], "card_pos3"), 6);
    EXPECT_EQ(kt::json::intAt(r["propsListJson"]["501"], "props_pos3"), 3);
    EXPECT_FALSE(r["cardListJson"].isMember("99999")) << "a dead id the record lacks adds nothing";
    EXPECT_FALSE(r["cardListJson"].isMember("88888")) << "a placement of an unknown card adds nothing";
    EXPECT_FALSE(r["propsListJson"].isMember("77777"));
    EXPECT_EQ(WorldWarPVPMainLayer::shown(), nullptr);
}

// The base reply stamps the entries whose placement or fall it changes, not the whole record:
// the attack squad's power after it is what a fresh calculation finds, and a reply that
// repeats what the record holds writes nothing.
TEST_F(WorldWarModelTest, BaseReplyStampsOnlyTheEntriesItChanges) {
    addCard(7001, 10101, 1, 0);
    addCard(7002, 10101, 2, 0);
    addCard(7003, 10102, 0, 0, 30);
    // Each card gets its own attack bonus, 101 for 7001 up to 103 for 7003, so a change of squad
    // members moves the total.
    for (int id : {7001, 7002, 7003})
        rec()->getBaseDataJson()["cardListJson"][std::to_string(id)]["card_atk_plus"] = id - 6900;
    rec()->getBaseDataJson()["propsListJson"]["501"]["props_id"] = 501;
    // The record is a parameter and the results go into locals, so the same calculation can run on
    // the live record and on a copy of it.
    auto power = [&](const Json::Value& record) {
        std::vector<KTHero> heroes;
        int attack = 0, defence = 0;
        rec()->calculateAttackAndDefense(record, heroes, attack, defence, "card_pos2", "props_pos2", false);
        return std::pair(attack, defence);
    };
    const auto before = power(rec()->readBaseDataJson());
    const KTRecordDocument& doc = rec()->baseDataJson;
    // Both stamps are taken after the set-up writes and just before the reply, so a later
    // difference can come from the reply alone.
    const uint64_t whole = doc.wholeGeneration();
    const uint64_t cards = doc.changeGeneration("cardListJson");
    worldwar::Base b;
    b.dead = {7001};
    b.cards = {{7003, 3, 0}};
    b.items = {{501, 3, 0}};
    ww()->isRefreshOnly = true;
    reply("4a", 0, worldwar::baseReply(b));
    EXPECT_EQ(doc.wholeGeneration(), whole);
    EXPECT_GT(doc.changeGeneration("cardListJson"), cards);
    EXPECT_EQ(deadFlag(7001), 1);
    const auto after = power(rec()->readBaseDataJson());
    // The right side works on a copy, a separate object, and so stands for a calculation from
    // scratch. Equal results show that the live record's power is not left over from before the
    // reply.
    EXPECT_EQ(after, power(Json::Value(rec()->readBaseDataJson())));
    EXPECT_NE(after, before) << "the card put in slot 3 counts at once";

    // New baselines are needed because the first reply moved the stamps. The same reply then goes
    // in again, and a write made without comparing values first would show as a higher stamp.
    const uint64_t written = doc.changeGeneration("cardListJson");
    const uint64_t pieces = doc.changeGeneration("propsListJson");
    reply("4a", 0, worldwar::baseReply(b));
    EXPECT_EQ(doc.changeGeneration("cardListJson"), written) << "the same placements again write nothing";
    EXPECT_EQ(doc.changeGeneration("propsListJson"), pieces);
    EXPECT_EQ(power(rec()->readBaseDataJson()), after);
}

TEST_F(WorldWarModelTest, EveryCutReplyChangesNothingAndPostsNothing) {
    addCard(7001, 10101, 1, 0);
    addCard(7002, 10101, 2, 0);
    rec()->setGold(100);
    worldwar::Fight f;
    f.attackServer = "s_1";
    f.defendServer = "s_2";
    f.cupChange = 15;
    f.progress = 4;
    f.dead = {7002};
    f.record = kt::services::quietBattle(1);
    worldwar::Box box;
    box.goldGained = 10;
    box.gold = 110;
    const struct {
        const char* code;
        Bytes whole;
    } cases[] = {
        {"4a", worldwar::baseReply(sampleBase())},
        {"4b", worldwar::fightReply(f)},
        {"4c", worldwar::rankReply(3, {{"s_1", "Ann", 30}, {"s_2", "Bo", 20}})},
        {"4d", worldwar::reviveReply(50, 7001, 1)},
        {"4e", worldwar::boxReply(box)},
    };
    // One log watches all five success messages and must stay empty through the 20 cut replies,
    // five codes at four cuts each.
    MessageLog log({kt::msg::kWorldWarBaseRead, kt::msg::kWorldWarFought, kt::msg::kWorldWarRankRead,
                    kt::msg::kWorldWarHeroRevived, kt::msg::kWorldWarBoxTaken});
    // The cards start in opposite states, 7001 fallen and 7002 alive. A revive applied too early
    // would clear the first flag, and a fight applied too early would set the second.
    setDead(7001);
    ww()->isRefreshOnly = true;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        // The cuts are an empty reply, three bytes (too short for one 32-bit number), half, and
        // all but the last byte. The last one catches a reader that applies fields as it goes
        // instead of after the whole reply is read.
        for (size_t cut : {size_t{0}, size_t{3}, c.whole.size() / 2, c.whole.size() - 1}) {
            reply(c.code, 0, Bytes(c.whole.begin(), c.whole.begin() + static_cast<long>(cut)));
            EXPECT_TRUE(log.ids.empty()) << "cut at " << cut;
            EXPECT_EQ(ww()->cups, 0);
            EXPECT_EQ(ww()->myRank, 0);
            EXPECT_EQ(ww()->lastCupChange, 0);
            EXPECT_EQ(ww()->attackServerId, "");
            EXPECT_EQ(ww()->boxTaken, 0);
            EXPECT_EQ(ww()->reviveTimes, 0);
            EXPECT_EQ(rec()->getGold(), 100);
            EXPECT_EQ(deadFlag(7001), 1);
            EXPECT_EQ(deadFlag(7002), 0);
            EXPECT_FALSE(pending(c.code)) << "the wait closes all the same";
        }
    }
}

TEST_F(WorldWarModelTest, FightReplyPlaysTheBattleWithItsServersAndFallenCards) {
    addCard(7002, 10101, 2, 0);
    worldwar::Fight f;
    f.attackServer = "east_12";
    f.defendServer = "west_7";
    // A negative change checks that the number is read as signed.
    f.cupChange = -6;
    f.progress = 4;
    f.dead = {7002};
    f.record = kt::services::quietBattle(1);
    MessageLog log({kt::msg::kWorldWarFought});
    reply("4b", 0, worldwar::fightReply(f));
    EXPECT_EQ(log.ids.size(), 1u);
    EXPECT_EQ(ww()->attackServerId, "east_12");
    EXPECT_EQ(ww()->defendServerId, "west_7");
    EXPECT_EQ(ww()->lastCupChange, -6);
    EXPECT_EQ(ww()->todayProgress, 4);
    EXPECT_EQ(ww()->cups, 0) << "the cups come with the next \"4a\"";
    EXPECT_EQ(deadFlag(7002), 1);
    // The fight's record must end up in the shared battle data, which the battle itself is played
    // from.
    EXPECT_FALSE(ReturnWarsProcessData::shared()->battleJson.isNull());
}

TEST_F(WorldWarModelTest, RankReviveAndBoxReplies) {
    // The list is seeded so that being emptied by the reply can be told from never having been
    // filled.
    ww()->rankList.append(Json::Value("stale"));
    reply("4c", 0, worldwar::rankReply(0, {}));
    EXPECT_EQ(ww()->myRank, 0);
    EXPECT_EQ(kt::json::size(ww()->rankList), 0) << "a count of 0 empties the list";
    reply("4c", 0, worldwar::rankReply(4, {{"s_1", "Ann", 30}}));
    EXPECT_EQ(ww()->myRank, 4);
    EXPECT_EQ(kt::json::stringAt(ww()->rankList[0], "serverName"), "s_1");
    EXPECT_EQ(kt::json::intAt(ww()->rankList[0], "score"), 30);

    addCard(7001, 10101, 1, 0);
    setDead(7001);
    // The first number is the gold left after the revive, not its price: the record's gold becomes
    // 40. The last is the new count of revives.
    reply("4d", 0, worldwar::reviveReply(40, 7001, 1));
    EXPECT_EQ(deadFlag(7001), 0);
    EXPECT_EQ(rec()->getGold(), 40);
    EXPECT_EQ(ww()->reviveTimes, 1);
    // Card 424242 is not in the record. The reply must still be accepted without creating an entry
    // for it.
    reply("4d", 0, worldwar::reviveReply(40, 424242, 2));
    EXPECT_FALSE(static_cast<const ReturnBaseData*>(rec())->getBaseDataJson()["cardListJson"].isMember("424242"));

    worldwar::Box box;
    box.goldGained = 10;
    box.gold = 50;
    reply("4e", 0, worldwar::boxReply(box));
    EXPECT_EQ(ww()->boxTaken, 1);
    EXPECT_EQ(rec()->getGold(), 50);
    // The toast names the gold gained, 10, while the record takes the new balance, 50.
    EXPECT_TRUE(toastShown(TMStringFromFormat(tip(50128), {"10"})));
    EXPECT_EQ(topPopup<KTRewardLayer>(), nullptr) << "gold alone opens no reward display";
    // The same box with a card added must open the reward display. The check before it proves that
    // the display was not already there from the gold.
    box.cards = {{9100, 10103}};
    reply("4e", 0, worldwar::boxReply(box));
    EXPECT_NE(topPopup<KTRewardLayer>(), nullptr);
}

TEST_F(WorldWarModelTest, RefusalsShowTheirTipsAndSendTheModeClosedHome) {
    // Each row gives a refusal, its tip and whether the main screen must be gone afterwards.
    // Status 207 keeps the player there, while 222 for "4b" and 203 for "4d" and "4e" close it. A
    // tipId of 0 means no tip is checked.
    const struct {
        const char* code;
        int status;
        int tipId;
        bool home;
    } cases[] = {{"4b", 207, 51038, false},
                 {"4b", 222, 51056, true},
                 {"4d", 203, 51056, true},
                 {"4e", 203, 51056, true},
                 {"4d", 1, 0, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.code) + " " + std::to_string(c.status));
        // The screen is opened anew for each row, because the rows marked home close it.
        WorldWarPVPMainLayer* main = openMain();
        ASSERT_NE(main, nullptr);
        reply(c.code, c.status);
        stepFrames(1);
        if (c.tipId) {
            EXPECT_TRUE(toastShown(tip(c.tipId)));
        }
        EXPECT_EQ(WorldWarPVPMainLayer::shown() == nullptr, c.home);
        hub->closeScreenChildrens();
        stepFrames(1);
    }
}

TEST_F(WorldWarModelTest, EntryOpensTheMainScreenButTheFightsRefreshDoesNot) {
    ww()->isRefreshOnly = true;
    reply("4a", 0, worldwar::baseReply({}));
    EXPECT_EQ(WorldWarPVPMainLayer::shown(), nullptr);
    ww()->isRefreshOnly = false;
    reply("4a", 0, worldwar::baseReply({}));
    WorldWarPVPMainLayer* main = WorldWarPVPMainLayer::shown();
    ASSERT_NE(main, nullptr);
    // The third reply arrives with the screen open and the refresh flag off. Comparing pointers
    // proves that the same screen is kept.
    reply("4a", 0, worldwar::baseReply({}));
    EXPECT_EQ(WorldWarPVPMainLayer::shown(), main) << "an open main screen is refreshed, not opened twice";
}

TEST_F(WorldWarModelTest, TheModelIsClearedAtTheReturnToTheLoginScreen) {
    // The replies give the fields values other than zero first, since the checks below would
    // otherwise pass on a model that was never filled.
    reply("4a", 0, worldwar::baseReply(sampleBase()));
    reply("4c", 0, worldwar::rankReply(4, {{"s_1", "Ann", 30}}));
    ww()->currentGroup = ReturnWorldWarPVPData::kDefenceGroup;
    root->setGameState(GameLayer::kStateLogin);
    EXPECT_EQ(ww()->cups, 0);
    EXPECT_EQ(ww()->myRank, 0);
    EXPECT_EQ(ww()->reviveTimes, 0);
    EXPECT_EQ(kt::json::size(ww()->rankList), 0);
    EXPECT_EQ(ww()->currentGroup, ReturnWorldWarPVPData::kAttackGroup);
    root->setGameState(GameLayer::kStateMainGame);
}

// ---- queries --------------------------------------------------------------------------

TEST_F(WorldWarModelTest, ReviveCostIsTheFirstRowCoveringTheCountThenTheLastRow) {
    // Rows [1, 0], [3, 50], [5, 80].
    const int cases[][2] = {{0, 0}, {1, 0}, {2, 50}, {3, 50}, {4, 80}, {5, 80}, {6, 80}, {1000, 80}};
    // A count of 2 is above the first row's 1 and is covered by [3, 50], so it costs 50. A count
    // of 1000 is above every row and takes the last price, 80.
    for (const auto& c : cases) EXPECT_EQ(ReturnWorldWarPVPData::getResurgenceCost(c[0]), c[1]) << c[0];
}

TEST_F(WorldWarModelTest, PetPagesAndSeatValues) {
    // Three base seats (the building's last level) and two extra.
    ww()->readPetSeats();
    ASSERT_EQ(ww()->totalPetSeats, 5);
    ASSERT_EQ(ww()->baseSeats(), 3);
    // Base seats count from 1 and extra seats from 101. With three base seats, page 2 is seat 3,
    // page 3 is seat 101 and page 4 is seat 102.
    const int pages[][2] = {{0, 1}, {2, 3}, {3, 101}, {4, 102}};
    for (const auto& c : pages) {
        EXPECT_EQ(ww()->seatOfPage(c[0]), c[1]);
        EXPECT_EQ(ww()->pageOfSeat(c[1]), c[0]);
    }
    // Pages start at 0 and seats at 1, so the answers for no match differ: seat 0 and page -1.
    EXPECT_EQ(ww()->seatOfPage(-1), 0);
    EXPECT_EQ(ww()->pageOfSeat(0), -1);
}

TEST_F(WorldWarModelTest, PetPagesUnlockByBuildingLevelAndBoughtSeats) {
    ww()->readPetSeats();
    // A base page needs a building level one above its index: page 1 is closed at level 1 and open
    // at 2. An extra page depends on the seats bought: at level 4, page 3 needs one and page 4
    // needs two.
    const struct {
        int buildingLevel, extraBought, page;
        bool open;
    } cases[] = {{0, 0, 0, false}, {1, 0, 0, true},  {1, 0, 1, false}, {2, 0, 1, true},  {3, 0, 2, true},
                 {2, 0, 2, false}, {4, 0, 3, false}, {4, 1, 3, true},  {4, 1, 4, false}, {4, 2, 4, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.buildingLevel) + "/" + std::to_string(c.extraBought) + " page " +
                     std::to_string(c.page));
        // Level 0 stands for a player without the building, which is an empty build list and not
        // an entry at level 0.
        if (c.buildingLevel > 0) petBuilding(c.buildingLevel);
        else rec()->getBaseDataJson()["buildListJson"] = Json::Value(Json::arrayValue);
        rec()->getBaseDataJson()["extra_pet_slots"] = c.extraBought;
        EXPECT_EQ(ww()->checkThePageUnlock(c.page), c.open);
    }
}

TEST_F(WorldWarModelTest, SquadQueries) {
    fillSquads(/*gap=*/17);
    EXPECT_FALSE(ReturnWorldWarPVPData::checkSquandSlot()) << "one empty defence slot";
    addCard(7117, 10102, 0, 17);
    EXPECT_TRUE(ReturnWorldWarPVPData::checkSquandSlot());
    rec()->getBaseDataJson()["cardListJson"]["7001"]["card_pos2"] = 0;
    EXPECT_FALSE(ReturnWorldWarPVPData::checkSquandSlot()) << "slot 1 of the attack squad empty";
    rec()->getBaseDataJson()["cardListJson"]["7001"]["card_pos2"] = 1;

    EXPECT_FALSE(ww()->checkAtkSquadHaveDeadHero());
    EXPECT_EQ(ww()->getDeadHeroFirstPage(), 0);
    setDead(7105);
    EXPECT_FALSE(ww()->checkAtkSquadHaveDeadHero()) << "the defence squad never blocks";
    // Two attackers fall, in slots 9 and 12. The lower slot decides, and slot 9 is page 8 because
    // pages count from 0.
    setDead(7009);
    setDead(7012);
    EXPECT_TRUE(ww()->checkAtkSquadHaveDeadHero());
    EXPECT_EQ(ww()->getDeadHeroFirstPage(), 8);

    ww()->currentGroup = ReturnWorldWarPVPData::kDefenceGroup;
    // The lookup depends on the current group. With defence shown, card 7105 in slot 5 has index
    // 4.
    EXPECT_EQ(ww()->getIdxWithHeroId(7105), 4);
    EXPECT_EQ(ww()->getIdxWithHeroId(7009), 0) << "not in the shown squad";

    Json::Value sword(Json::objectValue);
    sword["props_type"] = 0;
    sword["props_pos2"] = 4;
    rec()->getBaseDataJson()["propsListJson"]["601"] = sword;
    // The arguments are the kind, the slot and the squad, 2 for attack and 3 for defence. The
    // sword is kind 0 in attack slot 4, so changing either the kind or the squad gives false.
    EXPECT_TRUE(ReturnWorldWarPVPData::isHaveCardOnSlot(0, 4, 2));
    EXPECT_FALSE(ReturnWorldWarPVPData::isHaveCardOnSlot(1, 4, 2));
    EXPECT_FALSE(ReturnWorldWarPVPData::isHaveCardOnSlot(0, 4, 3));
    // Kind 2 is true for defence slot 4, where hero 7104 stands and this test put no item.
    EXPECT_TRUE(ReturnWorldWarPVPData::isHaveCardOnSlot(2, 4, 3));
    EXPECT_FALSE(ReturnWorldWarPVPData::isHaveCardOnSlot(5, 4, 2));
}

TEST_F(WorldWarModelTest, ServerTags) {
    const std::string tail40(40, 'x');
    // The text up to and including the first underscore is dropped and the rest is put in
    // brackets, so "a_b_c" keeps its second underscore. A name without an underscore is kept
    // whole.
    const char* cases[][2] = {{"abc", "[abc]"}, {"s_", "[]"}, {"a_b_c", "[b_c]"}, {"_", "[]"}, {"", "[]"}};
    for (const auto& c : cases) EXPECT_EQ(ReturnWorldWarPVPData::getServerId(c[0]), c[1]) << c[0];
    EXPECT_EQ(ReturnWorldWarPVPData::getServerId("s_" + tail40), "[" + tail40 + "]") << "a long tag is kept whole";
}

}  // namespace
}  // namespace kt::test
