// Queries and small edits over the owned entries; lookups never create entries.
#include <climits>

#include "Classes/data/KTJson.h"
#include "framework/KTMessages.h"
#include "tests/data/DataTestKit.h"

namespace kt::test {
namespace {

// Each test starts from one small record built in SetUp: the tests call rec() and compare the
// answers with doc(), the document behind it. Cards, items and gems are objects keyed by id text,
// while monsters and buildings are arrays, so both list shapes get covered. Several entries share
// an index on purpose, which shows whether a call takes the first match or touches each one.
class OwnedQueriesTest : public StaticDataTest {
protected:
    void SetUp() override {
        StaticDataTest::SetUp();
        Json::Value& d = doc();
        d["level"] = 15;
        // Keys compare as text: "100" comes before "99".
        for (int id : {99, 100}) {
            Json::Value& c = d["cardListJson"][kt::json::key(id)];
            c["card_id"] = id;
            c["card_index"] = 10101;
            c["card_level"] = 3;
            c["card_style"] = 2;
            c["card_pos0"] = 0;
        }
        // The two cards differ in id and experience alone, so 9 or 10 in a result tells which card
        // was picked.
        d["cardListJson"]["99"]["card_exp"] = 9;
        d["cardListJson"]["100"]["card_exp"] = 10;
        // Entries 70 and 71 share index 47108 with counts 3 and 5, so a first-match read gives 3
        // and a sum would give 8.
        item(70, 47108, 4, 3, 1);
        item(71, 47108, 4, 5, 1);
        item(72, 47110, 4, 2, 2);
        item(73, 40101, 0, 0, 4);
        item(74, 45101, 1, 0, 1);
        item(75, 42101, 33, 0, 1);
        // Piece 73 has a position in props_pos3 alone and piece 74 in props_pos2 alone; piece 75
        // has none. The fight team test depends on these gaps.
        d["propsListJson"]["73"]["props_pos3"] = 2;
        d["propsListJson"]["74"]["props_pos2"] = 1;
        d["gemListJson"]["900"] = parseJson(R"({"gem_id": 900, "gem_index": 43105, "gem_itemid": 73, "gem_pos": 1})");
        d["gemListJson"]["901"] = parseJson(R"({"gem_id": 901, "gem_index": 43201, "gem_itemid": -1, "gem_pos": -1})");
        // Monsters 1 and 3 share index 80100 but have levels 2 and 7, the array counterpart of the
        // doubled item.
        d["monsterListJson"] = parseJson(R"([{"monster_id": 1, "monster_index": 80100, "monster_level": 2},
                                             {"monster_id": 2, "monster_index": 80101, "monster_level": 5},
                                             {"monster_id": 3, "monster_index": 80100, "monster_level": 7}])");
        d["buildListJson"] = parseJson(R"([{"build_id": 1, "build_index": 92100, "build_pos": 5, "build_level": 2},
                                           {"build_id": 2, "build_index": 92200, "build_pos": 6, "build_level": 1}])");
        d["buildListNum"] = 2;
        d["boxesState"] = parseJson(R"({"copper": 1, "silver": 2, "gold": 3})");
        d["energy_recovery_item_used_today"] = 4;
        d["stamina_recovery_item_used_today"] = 6;
    }
    void item(int id, int index, int type, int count, int level) {
        Json::Value& i = doc()["propsListJson"][kt::json::key(id)];
        i["props_id"] = id;
        i["props_index"] = index;
        i["props_type"] = type;
        i["props_level"] = level;
        // Other types get no props_count at all, so for them the field is missing, not zero.
        if (type == 4) i["props_count"] = count;
    }
};

TEST_F(OwnedQueriesTest, GenericFieldByIdOrByMatchKey) {
    EXPECT_EQ(rec()->getCardData(2, "card_id", 99, "card_exp"), 9);
    EXPECT_EQ(rec()->getCardData(2, "card_index", 10101, "card_exp"), 10);  // "100" first
    // A missing entry reads 0, the same as a stored 0, so the result alone can't show whether the
    // card exists.
    EXPECT_EQ(rec()->getCardData(2, "card_id", 98, "card_exp"), 0);
    EXPECT_EQ(rec()->getCardData(4, "props_id", 72, "props_count"), 2);
    EXPECT_EQ(rec()->getCardData(0, "props_index", 47108, "props_count"), 3);
    EXPECT_EQ(rec()->getCardData(9, "gem_itemid", 73, "gem_pos"), 1);
    EXPECT_EQ(rec()->getCardData(3, "monster_index", 80100, "monster_level"), 2);
    EXPECT_EQ(rec()->getCardData(6, "build_pos", 6, "build_level"), 1);
    // Item 72 exists with count 2, yet getCardData finds nothing under kind 100. getCardJson does
    // accept that kind.
    EXPECT_EQ(rec()->getCardData(100, "props_id", 72, "props_count"), 0);
    EXPECT_EQ(rec()->getCardData(7, "x", 1, "y"), 0);
}

TEST_F(OwnedQueriesTest, GenericEdits) {
    // A write goes to each match, while getCardData stops at the first: both cards with index
    // 10101 get level 8.
    rec()->setCardData(2, "card_index", 10101, "card_level", 8);
    EXPECT_EQ(doc()["cardListJson"]["99"]["card_level"].asInt(), 8);
    EXPECT_EQ(doc()["cardListJson"]["100"]["card_level"].asInt(), 8);
    rec()->setCardData(2, "card_id", 99, "card_exp", 1);
    EXPECT_EQ(doc()["cardListJson"]["99"]["card_exp"].asInt(), 1);
    rec()->setCardData(3, "monster_index", 80100, "monster_level", 9);
    EXPECT_EQ(doc()["monsterListJson"][0]["monster_level"].asInt(), 9);
    EXPECT_EQ(doc()["monsterListJson"][2]["monster_level"].asInt(), 9);
    EXPECT_EQ(doc()["monsterListJson"][1]["monster_level"].asInt(), 5);

    // This must be a copy, not a reference, or the comparison below would compare the document
    // with itself.
    const Json::Value before = doc();
    rec()->setCardData(2, "card_id", 12345, "card_exp", 1);
    // Building 1 does stand at position 5, so this call has a match and still changes nothing:
    // getCardData reads kind 6, but setCardData does not write it.
    rec()->setCardData(6, "build_pos", 5, "build_level", 9);
    rec()->setCardData(9, "gem_itemid", 404, "gem_pos", 0);
    EXPECT_EQ(doc(), before);
}

TEST_F(OwnedQueriesTest, EntryByKindAndId) {
    EXPECT_EQ(rec()->getCardJson(100, 73)["props_index"].asInt(), 40101);
    EXPECT_EQ(rec()->getCardJson(0, 72)["props_index"].asInt(), 47110);
    EXPECT_EQ(rec()->getCardJson(2, 99)["card_exp"].asInt(), 9);
    EXPECT_EQ(rec()->getCardJson(9, 901)["gem_index"].asInt(), 43201);
    // For monsters the second argument is a place in the array, not a monster_id: place 1 holds
    // monster 2. Place 3 is just past the end and gives null.
    EXPECT_EQ(rec()->getCardJson(3, 1)["monster_id"].asInt(), 2);
    EXPECT_TRUE(rec()->getCardJson(3, 3).isNull());
    // Buildings are not served here even though the list has a first entry; the getBuildingValue
    // calls look them up.
    EXPECT_TRUE(rec()->getCardJson(6, 0).isNull());
    EXPECT_TRUE(rec()->getCardJson(2, 1).isNull());
}

TEST_F(OwnedQueriesTest, ItemCountsAndEdits) {
    EXPECT_EQ(rec()->getItemCount(47108), 3);
    EXPECT_TRUE(rec()->isItemExistsInBag(47110));
    EXPECT_FALSE(rec()->isItemExistsInBag(47109));
    rec()->setItemCount(47108, 11);
    EXPECT_EQ(doc()["propsListJson"]["70"]["props_count"].asInt(), 11);
    EXPECT_EQ(doc()["propsListJson"]["71"]["props_count"].asInt(), 11);
    rec()->reduceItem(47108);
    EXPECT_EQ(rec()->getItemCount(47108), 10);
    // Taking 25 from 10 stops at 0 and does not go negative.
    rec()->reduceItemWithNum(47108, 25);
    EXPECT_EQ(rec()->getItemCount(47108), 0);
    // This counts entries, not units: 70 and 71 are both level 1, so the answer is 2 although
    // getItemCount just read 0.
    EXPECT_EQ(rec()->getItemLevelCount(47108, 1), 2);
    EXPECT_EQ(rec()->getItemLevelCount(47110, 1), 0);
    EXPECT_EQ(rec()->getCardLevelCount(10101, 3), 2);
    // Either change takes a card out of the count: position 101 in card_pos4 drops card 99, and
    // style 12 drops card 100, so 2 becomes 0.
    doc()["cardListJson"]["99"]["card_pos4"] = 101;
    doc()["cardListJson"]["100"]["card_style"] = 12;
    EXPECT_EQ(rec()->getCardLevelCount(10101, 3), 0);
    EXPECT_EQ(rec()->getItemUsedToday(1), 4);
    EXPECT_EQ(rec()->getItemUsedToday(2), 6);
    EXPECT_EQ(rec()->getItemUsedToday(3), 0);
}

TEST_F(OwnedQueriesTest, BoxesAndKeys) {
    EXPECT_EQ(rec()->getBoxState(2), 3);
    EXPECT_EQ(rec()->getBoxState(3), 0);
    rec()->setBoxState(0, 7);
    // No box has number 5, so the write is dropped. Comparing the whole object below also shows
    // that no extra key appeared.
    rec()->setBoxState(5, 9);
    EXPECT_EQ(doc()["boxesState"], parseJson(R"({"copper": 7, "silver": 2, "gold": 3})"));
    // The total is 3 from entry 70 plus 2 from entry 72. Entry 71 repeats index 47108, and its 5
    // is not added.
    EXPECT_EQ(rec()->getKeyTotalCount(), 5);
    EXPECT_EQ(rec()->getKeyCountByBoxType(0), 3);
    EXPECT_EQ(rec()->getKeyCountByBoxType(1), 0);
    EXPECT_EQ(rec()->getKeyCountByBoxType(3), 0);
    // Key counts at the int limit saturate instead of wrapping.
    doc()["propsListJson"]["70"]["props_count"] = INT_MAX;
    // Two counts of INT_MAX would overflow a plain int sum, which is undefined behaviour in C++.
    doc()["propsListJson"]["72"]["props_count"] = INT_MAX;
    EXPECT_EQ(rec()->getKeyTotalCount(), INT_MAX);
}

TEST_F(OwnedQueriesTest, GemsAndBuildings) {
    EXPECT_EQ(rec()->getGemByEquipPos(73, 1)["gem_id"].asInt(), 900);
    EXPECT_TRUE(rec()->getGemByEquipPos(73, 0).isNull());
    // The argument is matched against build_id, not used as an array place; the list has just
    // places 0 and 1.
    EXPECT_EQ(rec()->getBuildingValueByID(2)["build_pos"].asInt(), 6);
    EXPECT_EQ(rec()->getBuildingValueByIndex(92100)["build_id"].asInt(), 1);
    EXPECT_EQ(rec()->getBuildingValueByPosition(6)["build_index"].asInt(), 92200);
    EXPECT_TRUE(rec()->getBuildingValueByPosition(9).isNull());

    // The log has to exist before the refresh so that it catches the message, which must arrive
    // once and carry the node's address as its object.
    MessageLog log({kt::msg::kBizTimerEnded});
    auto* node = engine::Node::create();
    rec()->refreshBizBuildState(node);
    EXPECT_EQ(log.ids, std::vector<int>{kt::msg::kBizTimerEnded});
    EXPECT_EQ(log.objects, std::vector<intptr_t>{reinterpret_cast<intptr_t>(node)});
}

TEST_F(OwnedQueriesTest, FightTeamEquipment) {
    EXPECT_EQ(rec()->getFightTeamWeapons(1)[0]["props_id"].asInt(), 73);
    EXPECT_EQ(rec()->getFightTeamWeapons(5).size(), 1u);  // any team but 0 reads position 3
    // Team 0 reads another position key, and weapon 73 has a value in props_pos3 alone, so nothing
    // is found.
    EXPECT_EQ(rec()->getFightTeamWeapons(0).size(), 0u);
    EXPECT_EQ(rec()->getFightTeamArmor(0)[0]["props_id"].asInt(), 74);
    EXPECT_TRUE(rec()->getFightTeamCowry(0).empty());
    // empty() is also true for a null value, so this line is what proves that callers get an array
    // even with no match.
    EXPECT_TRUE(rec()->getFightTeamCowry(0).isArray());

    doc()["cardListJson"]["99"]["card_pos2"] = 3;
    doc()["cardListJson"]["99"]["card_pos3"] = 1;
    rec()->createAndAddFightTeamSuccess(99);
    EXPECT_EQ(doc()["cardListJson"]["99"]["card_pos2"].asInt(), 0);
    EXPECT_EQ(doc()["cardListJson"]["99"]["card_pos3"].asInt(), 0);
    // No card 5 exists, and clearing its positions must not create one. isMember checks that
    // without adding the key itself.
    rec()->createAndAddFightTeamSuccess(5);
    EXPECT_FALSE(doc()["cardListJson"].isMember("5"));
}

TEST_F(OwnedQueriesTest, SquadsAndHeroValues) {
    EXPECT_TRUE(rec()->isSquadUnlocked(0));
    EXPECT_TRUE(rec()->isSquadUnlocked(1));
    EXPECT_FALSE(rec()->isSquadUnlocked(2));
    rec()->setLevel(30);
    EXPECT_TRUE(rec()->isSquadUnlocked(3));

    std::vector<KTHero> heroes(3);
    heroes[0].cardPos[0] = 1;
    heroes[0].finalAtk = 10;
    heroes[1].cardPos[0] = 2;
    heroes[1].finalAtk = 20;
    heroes[1].finalDef = 21;
    heroes[2].cardPos[0] = 2;
    heroes[2].finalAtk = 30;
    heroes[2].finalDef = 31;
    heroes[2].cardPos[4] = 1;
    // The -5 values are markers: they show below whether the call wrote its outputs or left them
    // alone.
    int atk = -5, def = -5;
    rec()->getHeroTotalAttackAndDefense(0, atk, def, 2, heroes);
    EXPECT_EQ(atk, 30);  // the last hero at the position
    EXPECT_EQ(def, 31);
    atk = def = -5;
    // With no hero at position 9 the outputs keep their old values, so a caller has to initialise
    // them first.
    rec()->getHeroTotalAttackAndDefense(0, atk, def, 9, heroes);
    EXPECT_EQ(atk, -5);
    // With squad 4 current, position 1 is looked up in cardPos[4], which gives the third hero's
    // 30. Reading cardPos[0] would have given the first hero's 10, although the first argument is
    // still 0.
    rec()->setCurrentSquad(4);
    rec()->getHeroTotalAttackAndDefense(0, atk, def, 1, heroes);
    EXPECT_EQ(atk, 30);
    EXPECT_EQ(rec()->showRankWarsEatPower(), "-1");
}

TEST_F(OwnedQueriesTest, HeroSlotFollowsTheCurrentSquad) {
    KTHero h;
    for (int g = 0; g < 6; ++g) h.cardPos[g] = 10 + g;
    // Slot g holds 10 + g, so the result names the slot that was read. Squads 6 and -1 lie outside
    // the six slots and fall back to slot 0.
    const std::pair<int, int> cases[] = {{0, 10}, {1, 11}, {5, 15}, {6, 10}, {-1, 10}};
    for (auto [squad, slot] : cases) {
        rec()->setCurrentSquad(squad);
        EXPECT_EQ(h.getHeroPos(), slot) << squad;
    }
    h.appliedSkills.insert("Blaze");
    KTHero moved(std::move(h));
    EXPECT_EQ(moved.appliedSkills.size(), 1u);
    // The moved-from hero is read on purpose: its skills must be gone, while its plain position
    // numbers stay readable.
    EXPECT_TRUE(h.appliedSkills.empty());
    EXPECT_EQ(h.cardPos[1], 11);
}

TEST_F(OwnedQueriesTest, TextsAndTasks) {
    EXPECT_EQ(rec()->getPlayerName(), "");
    doc()["nickName"] = "Ada";
    EXPECT_EQ(rec()->getPlayerName(), "Ada");
    rec()->setTaskProgress(10003);
    rec()->setheroTaskProgress(10004);
    // Argument 0 follows task_progress and 1 follows heroTask_progress, so 10003 gives chapter 2
    // and 10004 gives chapter 1. Progress 55555 gives chapter 0.
    EXPECT_EQ(rec()->getLatestChapter(0), 2);
    EXPECT_EQ(rec()->getLatestChapter(1), 1);
    rec()->setTaskProgress(55555);
    EXPECT_EQ(rec()->getLatestChapter(0), 0);

    EXPECT_EQ(ReturnBaseData::getServerId_("s_12"), "[12]");
    // The cut is at the first underscore, so later ones stay in the id; text without an underscore
    // is kept whole.
    EXPECT_EQ(ReturnBaseData::getServerId_("a_b_c"), "[b_c]");
    EXPECT_EQ(ReturnBaseData::getServerId_("abc"), "[abc]");
    std::string text = "MiXeD 12 Ä";
    ReturnBaseData::toLower(text);
    // The change is made in place and covers ASCII letters; the bytes of Ä must come through
    // untouched.
    EXPECT_EQ(text, "mixed 12 Ä");
}

TEST_F(OwnedQueriesTest, LookupsWithAbsentIdsLeaveTheRecordAlone) {
    const Json::Value before = doc();
    // The sweep mixes kinds that have a list with others that have none. Reading a missing key
    // through the non-const operator[] of Json::Value inserts a null member, and the final
    // comparison would catch that.
    for (int kind : {-1, 0, 1, 2, 3, 4, 5, 6, 9, 33, 100}) {
        for (int id : {-1, 0, 7, 99999}) {
            rec()->getCardJson(kind, id);
            rec()->getCardData(kind, "props_id", id, "props_count");
            rec()->getCardData(kind, "missing", id, "missing");
        }
    }
    rec()->getItemCount(1);
    rec()->isItemExistsInBag(1);
    rec()->getItemLevelCount(1, 1);
    rec()->getCardLevelCount(1, 1);
    rec()->getGemByEquipPos(1, 1);
    rec()->getBuildingValueByID(77);
    rec()->getFightTeamWeapons(3);
    rec()->getBoxState(9);
    rec()->getKeyCountByBoxType(9);
    rec()->getLatestChapter(0);
    // These two are writers, but no entry has index 47109, so they must leave the record alone as
    // well.
    rec()->reduceItemWithNum(47109, 1);
    rec()->setItemCount(47109, 5);
    EXPECT_EQ(doc(), before);
}

}  // namespace
}  // namespace kt::test
