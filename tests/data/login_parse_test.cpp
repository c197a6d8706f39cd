// The login answer into the player record (golden answers written field by field), the
// state it enters, the tick it starts, what a cut answer leaves, and the role answers.
#include "Classes/UI/ScreenUI/ScreenRecruiting/ReturnUpdateSplitsData.h"
#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/UI/Shell/TutorialManager.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/ReturnDayRewardData.h"
#include "Classes/data/ReturnSevenDaysData.h"
#include "framework/KTMessages.h"
#include "tests/data/DataTestKit.h"
#include "tests/support/LoginPayload.h"

namespace kt::test {
namespace {

using login::Record;

// Distinct values: row r carries 1000 + r unless it must mean something.
int32_t goldenRow(int row) {
    // Rows with a meaning of their own steer the parse: row 4 at 0 enters the main game, where 1
    // would go to role creation. The others show where they landed: experience is row 9 and must
    // read 1009, so a parser one row off would give 1008 or 1010.
    switch (row) {
    case 3: return 4242;  // user id
    case 4: return 0;     // an existing role
    case 6: return 2;     // VIP level
    case 7: return 0;     // recharge
    case 8: return 3;     // level
    case 10: return 1;    // current squad
    case 41: return 105;  // tutorial over
    case 70: return 1;    // sign-in claimed
    default: return 1000 + row;
    }
}

// Row 5 is checked as the nickname, 52 as presentGot and 53 as the level-up reward status. The
// default text is the one expected in serverTimeLabel.
std::string goldenText(int row) {
    switch (row) {
    case 5: return "Ayla";
    case 52: return "0101";
    case 53: return "110";
    default: return "2024-01-01 10:00";
    }
}

// Holds at least one entry of each list, with two items and two gems to cover both forms of each.
// The golden, message, second-answer and cut tests all start from it, so a changed value here also
// changes their expected numbers.
Record goldenRecord() {
    Record r;
    // Rows are asked for through a function, so other tests can override one row in a lambda and
    // pass the rest on to login::minimalRow.
    r.base.intRow = goldenRow;
    r.base.textRow = goldenText;
    // A pet index and its end time; they come back as {"index": 3002, "endTime": 5000}.
    r.base.compounding = {{3002, 5000}};
    r.enableCrossBattle = 1;
    login::Card card;
    card.id = 7001;
    // Eighteen values in wire order: index, style, level, experience, attack plus, defence plus,
    // toughExp, two skills, tmpSkill, activeSkills, starStep, then the six squad positions. The
    // thirteenth, 1, is therefore card_pos0.
    card.head = {10101, 2, 5, 50, 1, 2, 3, 11, 12, 0, 1, 0, 1, 0, 0, 0, 0, 0};
    card.magic = {5, 6};
    // Ten values that follow the magic list, from snake_atk (21) to renewal_times (30), counted up
    // so that a shift by one shows.
    card.tail = {21, 22, 23, 24, 25, 26, 27, 28, 29, 30};
    r.cards.push_back(card);
    login::Item weapon;
    weapon.id = 8001;
    weapon.type = 0;
    weapon.index = 40101;
    weapon.level = 3;
    // Experience 31, six positions, then skillIdx 32, tmpSkillIdx 33, skillExp 34 and starStep 35.
    // Equipment carries these and its slots, but no count.
    weapon.equip = {31, 1, 0, 0, 0, 0, 0, 32, 33, 34, 35};
    weapon.slots = {43105, 0};
    r.items.push_back(weapon);
    // Type and level stay at the defaults, which come back as 4 and 1. An item of this kind has a
    // count instead of the equipment values.
    login::Item key;
    key.id = 8002;
    key.index = 47108;
    key.count = 9;
    r.items.push_back(key);
    // Id, item id, position and index. The first gem sits in item 8001, the second in none, which
    // both -1 stand for. The level is not given here but follows from the index: 43105 is expected
    // at level 5 and 43512 at level 12.
    r.gems = {{9001, 8001, 0, 43105}, {9002, -1, -1, 43512}};
    // Id, index, level, the two times, loss, the two accelerated counts and the position, in that
    // order.
    r.buildings = {{501, 92100, 1, 1000, 2000, 0, 0, 0, 3}};
    login::Pet pet;
    pet.id = 601;
    pet.index = 3001;
    pet.level = 2;
    pet.exp = 40;
    pet.pos = {1, 0, 0, 0, 0, 0};
    // Two fragments, so monster_splitsNum must come out as 2 beside the list itself.
    pet.splits = {3, 4};
    pet.skin = 2;
    pet.skinEnd = 99999;
    r.pets.push_back(pet);
    return r;
}

class LoginParseTest : public StaticDataTest {
protected:
    void SetUp() override {
        StaticDataTest::SetUp();
        GameLayer::instance();                                       // the root layer, at the login screen
        ReturnSevenDaysData::shared()->set_isWaitingForData(false);  // as an earlier answer may leave it
    }
    int state() { return GameLayer::instance()->getGameState(); }
};

TEST_F(LoginParseTest, MinimalAnswerLeavesEmptyListsAndEntersTheMainGame) {
    const login::Bytes body = Record().bytes();
    // The base block takes 292 bytes and the card count starts at 296. The 20 bytes from there on
    // match five 4-byte counts, all zero: cards, items, gems, buildings and pets.
    ASSERT_EQ(body.size(), 316u);  // 324 bytes of payload less its status and token
    TMInputStream* s = streamOf(body);
    ASSERT_TRUE(rec()->returnGameBaseData(s));
    EXPECT_TRUE(s->checkIsSafeRead());

    EXPECT_EQ(rec()->getLevel(), 10);
    // An empty list must be an empty object, not null: jsoncpp's comparison looks at the type too,
    // so a missing key would fail here.
    EXPECT_EQ(doc()["cardListJson"], Json::Value(Json::objectValue));
    EXPECT_EQ(doc()["propsListJson"], Json::Value(Json::objectValue));
    EXPECT_EQ(doc()["gemListJson"], Json::Value(Json::objectValue));
    EXPECT_EQ(kt::json::intAt(doc(), "buildListNum"), 0);
    EXPECT_EQ(kt::json::intAt(doc(), "monsterListNum"), 0);
    EXPECT_EQ(rec()->getIsFirstLogin(), 1);
    EXPECT_EQ(state(), GameLayer::kStateMainGame);
    // Set for an existing role entering the main game; the next test expects it to stay false for
    // a new role.
    EXPECT_TRUE(ReturnSevenDaysData::shared()->get_isWaitingForData());
    EXPECT_TRUE(rec()->isScheduled(engine::selector(&ReturnBaseData::regenerate)));
    EXPECT_FALSE(TutorialManager::shared()->inTut());
}

TEST_F(LoginParseTest, NewRoleGoesToRoleCreation) {
    Record r;
    // Row 4 at 1 marks a new role; all other rows are those of the minimal answer.
    r.base.intRow = [](int row) { return row == 4 ? 1 : login::minimalRow(row); };
    ASSERT_TRUE(rec()->returnGameBaseData(streamOf(r.bytes())));
    EXPECT_EQ(state(), GameLayer::kStateCreateRole);
    EXPECT_FALSE(ReturnSevenDaysData::shared()->get_isWaitingForData());
    // The tick starts for a new role as well, although the main game is not entered yet.
    EXPECT_TRUE(rec()->isScheduled(engine::selector(&ReturnBaseData::regenerate)));
}

// Record keys of the base block and the row whose value they hold.
struct KeyRow {
    const char* key;
    int row;
};
// Rows that land elsewhere are checked one by one in the golden test: 32 to 34 are folded into
// boxesState, 36 to 38 into HR_status, row 30 goes to the splits data, and 59 and 61 to 65 to
// members of the record object. A new plain number of the base block belongs in this table.
const KeyRow kBaseKeys[] = {
    {"serverSeconds", 2},
    {"isNew", 4},
    {"vip_level", 6},
    {"rmb_recharged", 7},
    {"level", 8},
    {"exp", 9},
    {"current_hero_group", 10},
    {"gold", 11},
    {"silver", 12},
    {"gemFragmenst", 13},
    {"mysteryShop", 14},
    {"bodySkillTrainTimes", 15},
    {"bodySkillVipTrainTimes", 16},
    {"credit", 17},
    {"score", 18},
    {"luck", 19},
    {"score_rank", 20},
    {"energy", 21},
    {"energy_last_recovery_time", 22},
    {"stamina", 23},
    {"stamina_last_recovery_time", 24},
    {"energy_recovery_item_used_today", 25},
    {"stamina_recovery_item_used_today", 26},
    {"last_time_use_special_recovery", 27},
    {"rank", 28},
    {"credit_last_got_time", 29},
    {"extra_pet_slots", 39},
    {"silver_looted_today", 40},
    {"task_progress", 42},
    {"heroTask_progress", 43},
    {"guaguaka_today_times", 44},
    {"can_get_vip_splits", 45},
    {"vip_free_hg_count", 46},
    {"today_challenged", 47},
    {"present_today", 48},
    {"present_total_days", 50},
    {"recharge_times", 54},
    {"total_att_battles", 55},
    {"att_battle_wins", 56},
    {"total_defensive_battles", 57},
    {"defensive_battle_wins", 58},
    {"forever_recharge", 60},
    {"canEatLaMian", 67},
    {"friend_request_unread_count", 71},
    {"message_unread_count", 72},
};

TEST_F(LoginParseTest, GoldenAnswerFillsEveryKeyListAndSideValue) {
    // Fixes the uptime, so the two times taken on arrival can be told from the server's seconds:
    // they must read 5000, while row 2 gives 1002.
    clock->setUptime(5000);
    TMInputStream* s = streamOf(goldenRecord().bytes());
    ASSERT_TRUE(rec()->returnGameBaseData(s));
    EXPECT_TRUE(s->checkIsSafeRead());

    for (const KeyRow& k : kBaseKeys) {
        EXPECT_EQ(kt::json::intAt(doc(), k.key), goldenRow(k.row)) << k.key << " (row " << k.row << ")";
    }
    EXPECT_EQ(kt::json::stringAt(doc(), "nickName"), "Ayla");
    EXPECT_EQ(kt::json::stringAt(doc(), "presentGot"), "0101");
    EXPECT_EQ(kt::json::stringAt(doc(), "serverTimeLabel"), "2024-01-01 10:00");
    EXPECT_EQ(rec()->get_userLevelupRewardStatus()->str(), "110");
    EXPECT_EQ(rec()->get_serverSecondsRecordTime(), 5000);
    // Three rows become one object, compared as a whole, so an extra or missing key fails too.
    EXPECT_EQ(doc()["boxesState"], parseJson(R"({"copper": 1032, "silver": 1033, "gold": 1034})"));
    EXPECT_EQ(doc()["HR_status"], parseJson(R"({"two": 1036, "three": 1037, "four": 1038})"));
    EXPECT_EQ(doc()["pets_in_compounding"], parseJson(R"([{"index": 3002, "endTime": 5000}])"));
    EXPECT_EQ(kt::json::intAt(doc(), "enableCrossBattle"), 1);

    // The user id goes to the game layer, not to a key checked in the record.
    EXPECT_EQ(GameLayer::instance()->getUserID(), 4242);
    EXPECT_EQ(rec()->arenaScore, 1059);
    EXPECT_EQ(rec()->arenaAttackSquad, 1061);
    EXPECT_EQ(rec()->arenaDefenceSquad, 1062);
    EXPECT_EQ(rec()->onlineRewardPair, parseJson("[1063, 1064]"));
    // Stamped with the local uptime when the pair [1063, 1064] arrives, not with a value from the
    // answer.
    EXPECT_EQ(rec()->get_OnlineRewardDataUpdateTime(), 5000);
    EXPECT_EQ(rec()->noExpEndTime, 1065);
    EXPECT_EQ(ReturnUpdateSplitsData::shared()->get_lastRecoveryTime(), 1030);
    // The same list is held in two places, and both must be filled by one answer.
    EXPECT_EQ(ReturnUpdateSplitsData::shared()->petsInCompounding, doc()["pets_in_compounding"]);
    EXPECT_EQ(ReturnDayRewardData::shared()->signInValue1, 1068);
    EXPECT_EQ(ReturnDayRewardData::shared()->signInValue2, 1069);
    // Row 70 carries 1, which must come out as true.
    EXPECT_TRUE(ReturnDayRewardData::shared()->claimedToday);

    // Entries are keyed by their id written as text, and the id is repeated inside. Comparing the
    // whole object also catches a field the parser adds or forgets.
    EXPECT_EQ(doc()["cardListJson"], parseJson(R"({"7001": {
        "card_id": 7001, "card_index": 10101, "card_style": 2, "card_level": 5, "card_exp": 50,
        "card_atk_plus": 1, "card_def_plus": 2, "toughExp": 3, "skill0": 11, "skill1": 12, "tmpSkill": 0,
        "activeSkills": 1, "starStep": 0, "card_pos0": 1, "card_pos1": 0, "card_pos2": 0, "card_pos3": 0,
        "card_pos4": 0, "card_pos5": 0, "card_magic": [5, 6], "snake_atk": 21, "snake_def": 22,
        "snake_body": 23, "snake_skilly": 24, "trans_atk": 25, "trans_def": 26, "activate_atk": 27,
        "activate_def": 28, "activate_times": 29, "renewal_times": 30}})"));
    // The two forms side by side: type 0 has experience, positions, skills and slots, type 4 just
    // a count.
    EXPECT_EQ(doc()["propsListJson"], parseJson(R"({
        "8001": {"props_id": 8001, "props_type": 0, "props_index": 40101, "props_level": 3, "props_exp": 31,
                 "props_pos0": 1, "props_pos1": 0, "props_pos2": 0, "props_pos3": 0, "props_pos4": 0,
                 "props_pos5": 0, "props_skillIdx": 32, "props_tmpSkillIdx": 33, "props_skillExp": 34,
                 "starStep": 35, "props_slot": [43105, 0]},
        "8002": {"props_id": 8002, "props_type": 4, "props_index": 47108, "props_level": 1, "props_count": 9}})"));
    EXPECT_EQ(doc()["gemListJson"], parseJson(R"({
        "9001": {"gem_id": 9001, "gem_itemid": 8001, "gem_pos": 0, "gem_index": 43105, "gem_level": 5},
        "9002": {"gem_id": 9002, "gem_itemid": -1, "gem_pos": -1, "gem_index": 43512, "gem_level": 12}})"));
    // Buildings and pets are arrays in wire order with their length kept under a second key,
    // unlike cards, items and gems, which are objects keyed by id. Both keys have to change
    // together.
    EXPECT_EQ(kt::json::intAt(doc(), "buildListNum"), 1);
    EXPECT_EQ(doc()["buildListJson"], parseJson(R"([{"build_id": 501, "build_index": 92100, "build_level": 1,
        "build_last_tax_time_or_mode": 1000, "build_last_item_time_or_mode_limit": 2000, "build_loss": 0,
        "build_tax_accelerated_times_today": 0, "build_item_accelerated_times_today": 0, "build_pos": 3}])"));
    EXPECT_EQ(kt::json::intAt(doc(), "monsterListNum"), 1);
    EXPECT_EQ(doc()["monsterListJson"], parseJson(R"([{"monster_id": 601, "monster_index": 3001,
        "monster_level": 2, "monster_exp": 40, "monster_pos0": 1, "monster_pos1": 0, "monster_pos2": 0,
        "monster_pos3": 0, "monster_pos4": 0, "monster_pos5": 0, "monster_splitsNum": 2,
        "monster_splits": [3, 4], "curSkin": 2, "skinExpiredTime": 99999}])"));
}

TEST_F(LoginParseTest, APetWithoutFragmentsHasNoFragmentList) {
    Record r;
    login::Pet pet;
    pet.id = 1;
    pet.index = 3001;
    r.pets.push_back(pet);
    ASSERT_TRUE(rec()->returnGameBaseData(streamOf(r.bytes())));
    const Json::Value& entry = doc()["monsterListJson"][0];
    // The count is still written as 0; the list key is left out rather than set to an empty array.
    // Code that reads the list has to allow for its absence.
    EXPECT_EQ(kt::json::intAt(entry, "monster_splitsNum"), 0);
    EXPECT_FALSE(entry.isMember("monster_splits"));
}

// Observers of message 6 look at the record: it must be whole every time.
class RecordWatcher : public engine::Object {
public:
    // Runs inside the post, so it sees the record as any other observer would at that moment. It
    // looks for the level from the base block and for a card and a pet from the lists; a message
    // sent before the lists are stored would find no card 7001.
    void onValues(engine::Object*) {
        const Json::Value& d = ReturnBaseData::instance()->baseDataJson;
        posts.push_back(kt::msg::kPlayerValuesChanged);
        // The && keeps a single bad sighting: once false, `whole` stays false however good the
        // later messages look.
        whole = whole && kt::json::member(kt::json::member(d, "cardListJson"), "7001").isObject() &&
                kt::json::intAt(d, "monsterListNum") == 1 && kt::json::intAt(d, "level") == 3;
    }
    std::vector<int> posts;
    bool whole = true;
};

TEST_F(LoginParseTest, MessagesComeAfterTheWholeRecordInTheBlocksOrder) {
    RecordWatcher watcher;
    auto* bus = TMMessageManager::shared();
    // Registered before the answer is parsed, so the first message of the parse is already seen.
    bus->registerObserver(kt::msg::kPlayerValuesChanged, &watcher, &RecordWatcher::onValues);
    MessageLog log({kt::msg::kPlayerValuesChanged, kt::msg::kVipLevelRose, kt::msg::kLevelUp,
                    kt::msg::kOnlineRewardChanged, kt::msg::kNoExpTimeChanged, kt::msg::kServerTimeChanged});
    ASSERT_TRUE(rec()->returnGameBaseData(streamOf(goldenRecord().bytes())));
    // The watcher is a local of this test and has to leave the bus before it is destroyed, or a
    // later message would call into a dead object.
    bus->unregisterObserver(kt::msg::kPlayerValuesChanged, &watcher, &RecordWatcher::onValues);

    EXPECT_TRUE(watcher.whole);
    // Must be an ASSERT: with fewer than nine ids, begin() + 9 on the next lines would point past
    // the end. Messages after the ninth are allowed and not compared.
    ASSERT_GE(log.ids.size(), 9u);
    // The block's own: VIP 0 -> 2 (6, 7), the level's first fill (6, no 34), then 259, 260,
    // 307; then the record as its own delta: the table's VIP (0 at level 3) is below 2.
    const std::vector<int> head(log.ids.begin(), log.ids.begin() + 9);
    // kVipLevelRose comes twice in one answer, once from the block's 0 to 2 and once from the
    // record's own delta, so observers have to bear the repeat.
    EXPECT_EQ(head,
              (std::vector<int>{kt::msg::kPlayerValuesChanged, kt::msg::kVipLevelRose, kt::msg::kPlayerValuesChanged,
                                kt::msg::kOnlineRewardChanged, kt::msg::kNoExpTimeChanged, kt::msg::kServerTimeChanged,
                                kt::msg::kVipLevelRose, kt::msg::kPlayerValuesChanged, kt::msg::kPlayerValuesChanged}));
    // The log holds what was posted; a level-up message still waiting in the delayed queue would
    // not be in it, so both places are checked.
    EXPECT_FALSE(bus->isMessageDelayed(kt::msg::kLevelUp));
    EXPECT_EQ(std::count(log.ids.begin(), log.ids.end(), kt::msg::kLevelUp), 0);
}

TEST_F(LoginParseTest, SecondAnswerReplacesEveryEntryOfTheFirst) {
    ASSERT_TRUE(rec()->returnGameBaseData(streamOf(goldenRecord().bytes())));
    Record second;
    login::Card card;
    card.id = 7777;
    // The first head value is the card index.
    card.head[0] = 10102;
    second.cards.push_back(card);
    ASSERT_TRUE(rec()->returnGameBaseData(streamOf(second.bytes())));
    // Replaced, not merged: card 7001 of the first answer must be gone, and so must the items,
    // gems, pets and buildings, though the second answer has none to put in their place.
    EXPECT_EQ(doc()["cardListJson"].getMemberNames(), std::vector<std::string>{"7777"});
    EXPECT_EQ(doc()["propsListJson"], Json::Value(Json::objectValue));
    EXPECT_EQ(doc()["gemListJson"], Json::Value(Json::objectValue));
    EXPECT_EQ(kt::json::intAt(doc(), "monsterListNum"), 0);
    EXPECT_EQ(kt::json::intAt(doc(), "buildListNum"), 0);
    // The first answer set this to 1, so a value merely left alone would show.
    EXPECT_EQ(kt::json::intAt(doc(), "enableCrossBattle"), 0);
    EXPECT_TRUE(rec()->isScheduled(engine::selector(&ReturnBaseData::regenerate)));
}

// Ids whose keys sort unlike the wire's order (shorter, longer, negative), one of each list
// met twice: each list holds every id once with the values read last, as writing the
// entries one by one in the wire's order leaves them.
TEST_F(LoginParseTest, ListsInAnyOrderHoldEachIdsLastEntry) {
    // 10000 comes at positions 1 and 5, and the later one must win. As text the keys sort -3,
    // 10000, 42, 499, 500, 7, which is neither the wire's order nor the numeric one, so a parser
    // that builds the lists sorted has to get both the order and the repeat right.
    const std::vector<int> ids = {500, 10000, 42, -3, 7, 10000, 499};
    Record r;
    for (size_t i = 0; i < ids.size(); ++i) {
        const int v = static_cast<int>(i);
        login::Card card;
        card.id = ids[i];
        card.head[0] = 10101 + v;
        // Zero, one or two copies of v by position, so the entries differ in length: position 1
        // has [1], position 5 has [5, 5].
        card.magic = std::vector<int32_t>(i % 3, v);
        r.cards.push_back(card);
        login::Item item;
        item.id = ids[i];
        item.index = 47100 + v;
        item.count = 1 + v;
        r.items.push_back(item);
        // Even positions sit in a slot and odd ones carry -1.
        r.gems.push_back({ids[i], 8000 + v, v % 2 == 0 ? v : -1, 43105});
    }
    ASSERT_TRUE(rec()->returnGameBaseData(streamOf(r.bytes())));

    Json::Value cards(Json::objectValue), items(Json::objectValue), gems(Json::objectValue);
    // Writes the expected lists one entry at a time in wire order, so the second 10000 overwrites
    // the first and ends with card_index 10106, props_count 6 and gem_itemid 8005.
    for (size_t i = 0; i < ids.size(); ++i) {
        const std::string key = std::to_string(ids[i]);
        const int v = static_cast<int>(i);
        cards[key]["card_id"] = ids[i];
        cards[key]["card_index"] = 10101 + v;
        // Starts a fresh array, so nothing of the first 10000's [1] stays under the later [5, 5].
        // A card without magic is expected to have no such key.
        if (i % 3 != 0) cards[key]["card_magic"] = Json::Value(Json::arrayValue);
        for (size_t k = 0; k < i % 3; ++k) cards[key]["card_magic"][static_cast<Json::ArrayIndex>(k)] = v;
        items[key] = parseJson(R"({"props_type": 4, "props_level": 1})");
        items[key]["props_id"] = ids[i];
        items[key]["props_index"] = 47100 + v;
        items[key]["props_count"] = 1 + v;
        gems[key] = parseJson(R"({"gem_index": 43105, "gem_level": 5})");
        gems[key]["gem_id"] = ids[i];
        gems[key]["gem_itemid"] = 8000 + v;
        gems[key]["gem_pos"] = v % 2 == 0 ? v : -1;
    }
    EXPECT_EQ(doc()["propsListJson"], items);
    EXPECT_EQ(doc()["gemListJson"], gems);
    // An ASSERT, since the loop below looks up each expected key in the record. Equal names also
    // prove that no id is there twice or missing.
    ASSERT_EQ(doc()["cardListJson"].getMemberNames(), cards.getMemberNames());
    for (const std::string& key : cards.getMemberNames()) {
        // Just the fields this test sets are compared; the others come from the defaults of
        // login::Card.
        for (const char* field : {"card_id", "card_index", "card_magic"}) {
            EXPECT_EQ(kt::json::member(doc()["cardListJson"][key], field), kt::json::member(cards[key], field))
                << key << " " << field;
        }
    }
}

TEST_F(LoginParseTest, TickRegeneratesEverySecondFromTheAnswersValues) {
    Record r;
    // Energy was last recovered at 99000 and the server's clock says 100000, so 1000 seconds are
    // owed when the answer arrives.
    r.base.intRow = [](int row) {
        switch (row) {
        case 2: return 100000;          // server seconds
        case 8: return 1;               // level 1: at most 60 energy
        case 21: return 10;             // energy
        case 22: return 100000 - 1000;  // recovered 1000 s ago
        case 23: return 30;             // stamina at its maximum
        default: return login::minimalRow(row);
        }
    };
    ASSERT_TRUE(rec()->returnGameBaseData(streamOf(r.bytes())));
    // The parse stores the 10 as sent. Making up for the time gone by is left to the tick.
    EXPECT_EQ(rec()->getEnergy(), 10);
    // Long enough for one tick of a second and too short for two. That tick makes up the owed
    // seconds, 3 points, and stays far below the maximum of 60.
    stepSeconds(1.1);
    EXPECT_EQ(rec()->getEnergy(), 13);
    // Stamina started at its maximum, so the tick must not push it above 30.
    EXPECT_EQ(rec()->getStamina(), 30);
}

// ---- answers cut short ------------------------------------------------------------------------

struct Cut {
    const char* where;
    size_t keep;  // bytes kept; 0 stands for "all but the last one"
};
// Names the cut in failure output in place of the struct's bytes.
void PrintTo(const Cut& c, std::ostream* os) { *os << c.where; }

// Takes the parameter through the interface because the fixture already has a base of its own that
// is not a TestWithParam.
class CutLoginAnswer : public LoginParseTest, public ::testing::WithParamInterface<Cut> {};

TEST_P(CutLoginAnswer, PutsTheRecordBackAndChangesNoState) {
    // A full answer first, so there is a filled record to put back and not just an empty one.
    ASSERT_TRUE(rec()->returnGameBaseData(streamOf(goldenRecord().bytes())));
    // That answer entered the main game; back at the login screen, a cut answer that still changes
    // the state shows. The waiting flag is reset for the same reason.
    GameLayer::instance()->setGameState(GameLayer::kStateLogin);
    ReturnSevenDaysData::shared()->set_isWaitingForData(false);
    // A copy, not a reference: the next parse works on the record itself, and a reference would
    // always equal it.
    const Json::Value before = doc();
    const Json::Value onlineBefore = rec()->onlineRewardPair;

    Record next;
    login::Card card;
    card.id = 7777;
    next.cards.push_back(card);
    // Gold of 555 differs from the 1011 held, so a base block applied before the cut was noticed
    // would show in the record.
    next.base.intRow = [](int row) { return row == 11 ? 555 : login::minimalRow(row); };
    login::Bytes bytes = next.bytes();
    // The uncut body is 316 bytes plus 124 for its card, 440 in all, so 0 keeps 439. Keeping 360
    // leaves 60 bytes of the card, which starts at 300 behind the card count.
    const size_t keep = GetParam().keep ? GetParam().keep : bytes.size() - 1;
    // A larger `keep` would make resize add zero bytes instead of cutting, and the test would then
    // prove nothing.
    ASSERT_LT(keep, bytes.size());
    bytes.resize(keep);

    // Created after the first answer, so the messages of that one are not counted.
    MessageLog log({kt::msg::kPlayerValuesChanged, kt::msg::kVipLevelRose, kt::msg::kLevelUp,
                    kt::msg::kOnlineRewardChanged, kt::msg::kNoExpTimeChanged, kt::msg::kServerTimeChanged});
    EXPECT_FALSE(rec()->returnGameBaseData(streamOf(bytes)));
    EXPECT_EQ(doc(), before);
    EXPECT_EQ(rec()->onlineRewardPair, onlineBefore);
    // Row 59 lives in a member beside the JSON record, so putting the JSON back would not be
    // enough. The reward status below is another such value.
    EXPECT_EQ(rec()->arenaScore, 1059);
    EXPECT_EQ(rec()->get_userLevelupRewardStatus()->str(), "110");
    // An observer must hear nothing of an answer that was taken back, so posting has to wait until
    // the whole body is read.
    EXPECT_TRUE(log.ids.empty());
    EXPECT_EQ(state(), GameLayer::kStateLogin);
    EXPECT_FALSE(ReturnSevenDaysData::shared()->get_isWaitingForData());
}

// The minimal base block is 292 bytes; a card entry 124.
INSTANTIATE_TEST_SUITE_P(Cuts, CutLoginAnswer,
                         ::testing::Values(Cut{"inside_the_base_block", 40}, Cut{"before_the_compounding_count", 288},
                                           Cut{"before_the_card_count", 296}, Cut{"inside_the_card", 360},
                                           Cut{"last_byte_missing", 0}),
                         [](const ::testing::TestParamInfo<Cut>& i) { return std::string(i.param.where); });

// ---- role answers ---------------------------------------------------------------------------

TEST_F(LoginParseTest, CreatedRoleTakesTheRequestedNameAndItsCards) {
    // The answer carries cards but no name, so the nickname has to come from what was asked for;
    // it must be set before the answer is parsed.
    rec()->roleName = "Mira";
    Wire w;
    // The count, then one entry: a leading 0, the id, 18 head values, an empty magic list and, on
    // the next line, ten tail values. That is 31 numbers, the 124 bytes of a card.
    w.i32(1).i32(0).i32(7101).ints({10101, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0}).i32(0);
    w.ints({0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    TMInputStream* s = streamOf(w.bytes);
    rec()->returnCreateRoleData(s);
    EXPECT_TRUE(s->checkIsSafeRead());
    EXPECT_EQ(kt::json::stringAt(doc(), "nickName"), "Mira");
    EXPECT_EQ(kt::json::intAt(doc()["cardListJson"]["7101"], "card_index"), 10101);
    EXPECT_EQ(kt::json::intAt(doc()["cardListJson"]["7101"], "card_id"), 7101);
}

TEST_F(LoginParseTest, CreatedRoleCardsCountInTheSquadPowerOverTheCardsOfBefore) {
    // A card the record held already, off the squad, and the power taken once with it.
    Wire first;
    // The thirteenth head value, card_pos0, is 0 here, which keeps the card off the squad.
    first.i32(1).i32(0).i32(7101).ints({10101, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}).i32(0);
    first.ints({0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    rec()->returnCreateRoleData(streamOf(first.bytes));
    // Asking now matters: a squad remembered from this call would still be empty at the end, where
    // two cards are expected.
    EXPECT_TRUE(rec()->getHerosArmed().empty());

    // The answer puts it on the squad and adds a second card there.
    Wire w;
    w.i32(2);
    // The same id again, now with card_pos0 at 1: the entry must replace the old one and count as
    // armed.
    w.i32(0).i32(7101).ints({10101, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0}).i32(0);
    w.ints({0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    // The second card has card_pos0 at 2, so any position above 0, not just 1, puts a card on the
    // squad.
    w.i32(0).i32(7102).ints({10102, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0, 0, 0}).i32(0);
    w.ints({0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    TMInputStream* s = streamOf(w.bytes);
    rec()->returnCreateRoleData(s);
    EXPECT_TRUE(s->checkIsSafeRead());
    EXPECT_EQ(kt::json::intAt(doc()["cardListJson"]["7101"], "card_pos0"), 1);
    EXPECT_EQ(kt::json::intAt(doc()["cardListJson"]["7102"], "card_id"), 7102);
    EXPECT_EQ(rec()->getHerosArmed().size(), 2u);
}

TEST_F(LoginParseTest, MergedServerRolesClearTheRecordDeviceRolesLeaveIt) {
    doc()["gold"] = 5;
    Wire w;
    // The count, then for each role a leading 0, the uid, name, level and device code.
    w.i32(2).i32(0).i32(11).str("Ann").i32(30).str("code-a").i32(0).i32(12).str("Bo").i32(7).str("code-b");
    TMInputStream* s = streamOf(w.bytes);
    rec()->returnMergeService(s);
    EXPECT_TRUE(s->checkIsSafeRead());
    // Compares the whole record, so the gold set above must be gone: the merge answer leaves
    // nothing but its role list.
    EXPECT_EQ(doc(), parseJson(R"({"mergeServer": [
        {"uid": 11, "uname": "Ann", "level": 30, "deviceCode": "code-a"},
        {"uid": 12, "uname": "Bo", "level": 7, "deviceCode": "code-b"}]})"));

    Wire none;
    // No roles still gives an empty list under the key, and the two roles of the answer before
    // must not linger.
    none.i32(0);
    rec()->returnMergeService(streamOf(none.bytes));
    EXPECT_EQ(doc(), parseJson(R"({"mergeServer": []})"));

    doc()["gold"] = 5;
    // An entry left from before, to show that the device answer replaces the list and doesn't
    // append to it.
    rec()->deviceRoleList.append(1);
    Wire one;
    one.i32(1).i32(0).i32(13).str("Cy").i32(4).str("code-c");
    rec()->returnDeviceIdLoginRole(streamOf(one.bytes));
    EXPECT_EQ(rec()->deviceRoleList, parseJson(R"([{"uid": 13, "uname": "Cy", "level": 4, "deviceCode": "code-c"}])"));
    // Unlike the merge answer, this one must not touch the record.
    EXPECT_EQ(kt::json::intAt(doc(), "gold"), 5);
}

TEST_F(LoginParseTest, RoleListCutShortKeepsOnlyWholeRoles) {
    Wire w;
    // Two roles are announced, but the second stops after its name, with level and device code cut
    // off.
    w.i32(2).i32(0).i32(11).str("Ann").i32(30).str("code-a").i32(0).i32(12).str("Bo");
    rec()->returnDeviceIdLoginRole(streamOf(w.bytes));
    // The half-read role is dropped rather than stored with made-up values, and the whole one
    // before it is kept. A cut login answer is handled otherwise: there everything is put back.
    EXPECT_EQ(rec()->deviceRoleList.size(), 1u);
    EXPECT_EQ(kt::json::stringAt(rec()->deviceRoleList[0], "uname"), "Ann");
}

}  // namespace
}  // namespace kt::test
