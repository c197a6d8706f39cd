// The coalition model's tasks, shop and resources: the task-state rule over a table of
// cooldowns, the refresh price, the five drops of an executed task (stackable against
// equipment), the one-key completion, the refreshes and cooldown resets, the shop and the
// allocation, through the dispatcher.
#include <climits>

#include "Classes/UI/ScreenUI/Coalition/Events/KtCoalitionEvents.h"
#include "tests/UI/ScreenUI/Coalition/CoalitionTestKit.h"

namespace kt::test {
namespace {

namespace msg = kt::msg;
using Model = ReturnCoalitionData;
using War = ReturnCountryWarData;

// The fixed server time of these tests. Cooldown stamps are written relative to it, so kNow - 1
// means "run one second ago", and the task replies use it as the time of execution.
constexpr int kNow = 100000;

// A row left as {} is task 1, child 0, never run and stamped 0. The tests use that when only the
// number of rows matters.
struct Cooldown {
    int task = 1, child = 0, times = 0, at = 0;
};
// Gives the list the key names that the model reads from cdList. An empty input yields an empty
// array and not null, so "no cooldowns" is still a list.
Json::Value cooldowns(const std::vector<Cooldown>& rows) {
    Json::Value list(Json::arrayValue);
    for (const Cooldown& c : rows) {
        Json::Value e(Json::objectValue);
        e["task_index"] = c.task;
        e["child_index"] = c.child;
        e["times"] = c.times;
        e["lastExeTimestamp"] = c.at;
        list.append(e);
    }
    return list;
}

// The fixture's tasks: task 1 has child 0 (cooldown 1.5 s, two runs) and child 1 (60 s,
// one run); task 2 has child 0 (10 s, three runs). Level 1 opens no task, 2 opens task 1,
// 3 both.
struct StateCase {
    // Also becomes the test's name, so it must be unique in the table and hold only letters,
    // digits and underscores, or GoogleTest rejects the suite.
    std::string label;
    int level = 2;
    // Children without a row here count as never executed and therefore ready. That is why one
    // used-up child alone still gives state 2 at level 2.
    std::vector<Cooldown> done{};
    // The cases pin three values: 0 when no child is ready, 1 when one is ready while another
    // cools, 2 when one is ready and none is cooling.
    int state = 0;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// StateCase. Failures then show the label instead of a dump of the object.
void PrintTo(const StateCase& c, std::ostream* os) { *os << c.label; }

class TaskState : public CoalitionTest, public ::testing::WithParamInterface<StateCase> {};

TEST_P(TaskState, FollowsTheCooldownsOfTheOpenTasks) {
    const StateCase& c = GetParam();
    // The clock must be set before the state is asked for, since readiness is the distance between
    // this time and each lastExeTimestamp.
    setServerNow(kNow);
    m->coalitionInfo["factionLv"] = c.level;
    m->taskBoard["cdList"] = cooldowns(c.done);
    EXPECT_EQ(m->getUnionTaskState(), c.state);
}

// A run stamped kNow - 1 against the 1.5 s cooldown is still cooling, one stamped kNow - 2 is
// ready. In the mixed case child 0 last ran at 0 and is ready, while child 1 has no runs but a
// stamp ten seconds old against 60 s, so the stamp alone makes it cool. The last case repeats the
// rows of the first one level higher: task 2 is now open, its child has no row, and the state
// turns from 0 to 2.
INSTANTIATE_TEST_SUITE_P(
    Coalition, TaskState,
    ::testing::Values(
        StateCase{
            .label = "every_child_used_up", .done = {{.child = 0, .times = 2}, {.child = 1, .times = 1}}, .state = 0},
        StateCase{.label = "one_never_executed_none_cooling", .done = {{.child = 0, .times = 2}}, .state = 2},
        StateCase{.label = "one_ready_one_cooling",
                  .done = {{.child = 0, .times = 1, .at = 0}, {.child = 1, .times = 0, .at = kNow - 10}},
                  .state = 1},
        StateCase{.label = "a_level_without_tasks", .level = 1, .state = 0},
        StateCase{.label = "a_level_past_the_table", .level = 9, .state = 0},
        // Cooling with nothing ready is nothing to do yet.
        StateCase{.label = "1500_ms_count_as_one_second_still_cooling",
                  .done = {{.child = 0, .times = 1, .at = kNow - 1}, {.child = 1, .times = 1}},
                  .state = 0},
        StateCase{.label = "1500_ms_count_as_one_second_ready",
                  .done = {{.child = 0, .times = 1, .at = kNow - 2}, {.child = 1, .times = 1}},
                  .state = 2},
        StateCase{.label = "the_second_task_opens_a_level_later",
                  .level = 3,
                  .done = {{.child = 0, .times = 2}, {.child = 1, .times = 1}},
                  .state = 2}),
    [](const auto& info) { return info.param.label; });

TEST_F(CoalitionTest, RefreshPriceFollowsTheRefreshesAndKeepsTheLast) {
    // The refresh count acts as an index into the prices: 0, 1 and 2 give 100, 20 and 40. Counts
    // beyond that, 7 or INT32_MAX, stay at 40, and a negative count is priced like 0, so no count
    // reads outside the table.
    for (const auto& [refreshed, price] :
         std::vector<std::pair<int, int>>{{0, 100}, {1, 20}, {2, 40}, {7, 40}, {-3, 100}, {INT32_MAX, 40}}) {
        m->taskBoard["freshedTimes"] = refreshed;
        EXPECT_EQ(m->getCleanTaskPrice(), price) << refreshed;
    }
}

TEST_F(CoalitionTest, DefencePlaceIsOneBased) {
    // Two rows follow the count, each with a zero, the player id, the name and two more ints.
    // Player 52 is in the second row.
    reply("jd", 0, Wire().i32(2).i32(0).i32(51).str("A").i32(3).i32(0).i32(0).i32(52).str("B").i32(4).i32(0).bytes);
    EXPECT_EQ(m->defPosOfPlayer(52), 2);
    // Places start at 1, which leaves 0 free to mean that the player is not in the list.
    EXPECT_EQ(m->defPosOfPlayer(99), 0);
}

// The steps build on each other: 30 - 50 is held at 0, 0 + INT32_MAX just fits, and one more must
// not wrap round. Reordering them changes the expected values.
TEST_F(CoalitionTest, PersonalResourcesNeverGoBelowZero) {
    m->selfInfo["personalRes"] = 30;
    EXPECT_EQ(m->updatePersonalResourceWithDelta(-50), 0);
    EXPECT_EQ(m->updatePersonalResourceWithDelta(INT32_MAX), INT32_MAX);
    EXPECT_EQ(m->updatePersonalResourceWithDelta(1), INT32_MAX) << "saturated";
    // This call takes the new value, not a difference, and does not apply the floor of zero that
    // the delta method keeps.
    m->countryWarChangePersonalRes(-4);
    EXPECT_EQ(m->selfInfo["personalRes"].asInt(), -4) << "set as the server says";
}

// ---- "je" and its drops ------------------------------------------------------------------------

Bytes executed(const Wire& drop, bool dropped = true) {
    Wire w;
    // In order: task, child, times run, time of the run, the player's new silver total, the
    // personal resources gained, then the coalition's total and protected resources. Silver is a
    // total while the personal resources are a gain, so the tests work them out differently.
    w.ints({1, 0, 1, kNow, 6500, 12, 880, 200});
    // The flag tells whether a drop body follows. With 0 the reply has to end here, so callers
    // pass an empty Wire.
    w.i32(dropped ? 1 : 0).raw(drop.bytes);
    return w.bytes;
}

// One drop of an executed task: the bytes sent, the state prepared for it, the drop_data expected
// in the result and a look at what the player then owns.
struct DropCase {
    std::string label;
    Wire drop{};
    bool dropped = true;
    // Runs after the common player state is set and before the reply arrives, so a case can put an
    // item in the bag for the drop to meet.
    std::function<void(ReturnBaseData*)> arrange = {};
    // The default is an empty object, not null, which is what a drop of kind 0 is expected to
    // leave.
    Json::Value data = Json::Value(Json::objectValue);
    std::function<void(ReturnBaseData*)> check = {};
};
void PrintTo(const DropCase& c, std::ostream* os) { *os << c.label; }

class TaskDrops : public CoalitionTest, public ::testing::WithParamInterface<DropCase> {};

TEST_P(TaskDrops, AddTheirThingAndDescribeIt) {
    const DropCase& c = GetParam();
    // The reply carries the total 6500, so the 1500 expected as silver_get comes from 6500 - 5000.
    // Changing this value changes that figure too.
    rec()->setSilver(5000);
    Json::Value& pets = rec()->getBaseDataJson()["monsterListJson"];
    Json::Value pet(Json::objectValue);
    pet["monster_index"] = 61001;
    // Only the fragment case uses these counts: its drop adds 3 to index 1, where 2 are already
    // held.
    pet["monster_splits"] = jsonInts({0, 2, 0});
    pets.append(pet);
    rec()->getBaseDataJson()["monsterListNum"] = 1;
    if (c.arrange) c.arrange(rec());
    m->selfInfo["personalRes"] = 8;
    // Created after all the preparation, right before the reply, because the id list below is
    // compared exactly: the order counts and an extra post fails the test.
    PostLog posted;
    reply("je", 0, executed(c.drop, c.dropped));
    EXPECT_EQ(posted.ids, (std::vector<int>{msg::kCoalitionTaskDone, msg::kCoalitionChanged}));
    EXPECT_EQ(m->taskResult["silver_get"].asInt(), 1500);
    EXPECT_EQ(rec()->getSilver(), 6500);
    EXPECT_EQ(m->taskResult["exp_get"].asInt(), 12);
    // The 8 held before plus the 12 from the reply.
    EXPECT_EQ(m->selfInfo["personalRes"].asInt(), 20);
    EXPECT_EQ(m->coalitionInfo["factionTotalRes"].asInt(), 880);
    EXPECT_EQ(m->coalitionInfo["factionProtectRes"].asInt(), 200);
    // Separates no drop from an empty one: with the flag at 0 the key is missing, with a drop of
    // kind 0 it is present.
    EXPECT_EQ(m->taskResult.isMember("drop_type"), c.dropped);
    // Without a drop, reading drop_data would give null, which does not equal the default empty
    // object, so the comparison is made for real drops only.
    if (c.dropped) {
        EXPECT_EQ(m->taskResult["drop_data"], c.data);
    }
    if (c.check) c.check(rec());
}

Json::Value object(std::initializer_list<std::pair<const char*, int>> members) {
    Json::Value o(Json::objectValue);
    for (const auto& [k, v] : members) o[k] = v;
    return o;
}

// The first int of a drop is its kind: 1 hero card, 2 item, 3 box, 4 pet fragments, and 0 for
// nothing. Kinds 1 to 4 have two more ints before their own fields. An item sends id, type, count
// and a slot flag; with the flag at 1 come the number of slot values and the values, so 1, 2, 11,
// 12 reads as "slots follow, two of them, 11 and 12".
INSTANTIATE_TEST_SUITE_P(
    Coalition, TaskDrops,
    ::testing::Values(
        DropCase{.label = "no_drop", .dropped = false},
        DropCase{.label = "an_empty_drop", .drop = Wire().ints({0, 99})},
        DropCase{.label = "a_hero_card",
                 .drop = Wire().ints({1, 0, 0, 7001, 10101, 2}),
                 .data = object({{"hero_id", 7001}, {"card_type_id", 10101}, {"cardAdded_count", 1}}),
                 .check =
                     [](ReturnBaseData* r) {
                         const Json::Value& card = r->getCardJson(2, 7001);
                         EXPECT_EQ(card["card_index"].asInt(), 10101);
                         // The style is the last int of the drop.
                         EXPECT_EQ(card["card_style"].asInt(), 2);
                     }},
        DropCase{
            .label = "an_item_already_in_the_bag_stacks",
            .drop = Wire().ints({2, 0, 0, 8002, 30001, 2, 0}),
            .arrange = [](ReturnBaseData* r) { r->appendItemData(8001, 30001, 3, Json::Value()); },
            .data = object({{"item_id", 8002}, {"card_type_id", 30001}, {"cardAdded_count", 2}}),
            .check =
                [](ReturnBaseData* r) {
                    // 3 in the bag plus 2 dropped. The stack keeps its old id 8001, while
                    // drop_data still reports 8002, the id the server sent.
                    EXPECT_EQ(r->getItemCount(30001), 5);
                    EXPECT_FALSE(r->getBaseDataJson()["propsListJson"].isMember("8002"));
                }},
        DropCase{
            .label = "equipment_always_comes_as_a_new_piece",
            .drop = Wire().ints({2, 0, 0, 8003, 20001, 1, 1, 2, 11, 12}),
            .arrange = [](ReturnBaseData* r) { r->appendItemData(8001, 20001, 1, Json::Value()); },
            .data = object({{"item_id", 8003}, {"card_type_id", 20001}, {"cardAdded_count", 1}}),
            .check =
                [](ReturnBaseData* r) {
                    const Json::Value& items = r->getBaseDataJson()["propsListJson"];
                    // The piece already owned has the same type 20001 but must survive beside the
                    // new one, as each piece carries its own slot values.
                    EXPECT_TRUE(items.isMember("8001"));
                    EXPECT_EQ(items["8003"]["props_slot"], jsonInts({11, 12}));
                }},
        DropCase{
            .label = "more_slot_values_than_slots_are_kept",
            .drop = Wire().ints({2, 0, 0, 8004, 20001, 1, 1, 6, 1, 2, 3, 4, 5, 6}),
            .data = object({{"item_id", 8004}, {"card_type_id", 20001}, {"cardAdded_count", 1}}),
            .check =
                [](ReturnBaseData* r) {
                    EXPECT_EQ(r->getBaseDataJson()["propsListJson"]["8004"]["props_slot"].size(), 6u);
                }},
        DropCase{.label = "a_silver_box",
                 .drop = Wire().ints({3, 0, 0, 1, 4}),
                 .data = object({{"box_type", 1}}),
                 .check = [](ReturnBaseData* r) { EXPECT_EQ(r->getBaseDataJson()["boxes"]["silver"].asInt(), 4); }},
        DropCase{.label = "a_box_of_no_kind_adds_nothing",
                 .drop = Wire().ints({3, 0, 0, 7, 4}),
                 .data = object({{"box_type", 7}}),
                 .check = [](ReturnBaseData* r) { EXPECT_FALSE(r->getBaseDataJson().isMember("boxes")); }},
        DropCase{
            .label = "pet_fragments",
            .drop = Wire().ints({4, 0, 0, 61001, 1, 3}),
            .data = object({{"monster_type_id", 61001}, {"monster_split_index", 1}}),
            .check =
                [](ReturnBaseData* r) {
                    // The split index counts from 0, so index 1 is the middle entry: 2 + 3 = 5,
                    // with its neighbours untouched.
                    EXPECT_EQ(r->getBaseDataJson()["monsterListJson"][0]["monster_splits"], jsonInts({0, 5, 0}));
                }}),
    [](const auto& info) { return info.param.label; });

// Rows are matched by task and child together: both starting rows have child 0, and only the one
// of task 1 may change.
TEST_F(CoalitionTest, ExecutedChildUpdatesItsCooldownOrJoinsTheList) {
    m->taskBoard["cdList"] = cooldowns({{.task = 1, .child = 0, .times = 1, .at = 5}, {.task = 2, .child = 0}});
    reply("je", 0, executed(Wire(), false));
    ASSERT_EQ(m->taskBoard["cdList"].size(), 2u);
    // The count is 1 before and after because the server's number is stored as it comes. Adding to
    // it locally would give 2 here.
    EXPECT_EQ(m->taskBoard["cdList"][0]["times"].asInt(), 1);
    EXPECT_EQ(m->taskBoard["cdList"][0]["lastExeTimestamp"].asInt(), kNow) << "in place";
    Wire other;
    // Task 1, child 1 has no row yet, so this one is appended at index 2. The closing 0 is the
    // flag for no drop.
    other.ints({1, 1, 1, kNow + 3, 6500, 0, 880, 200, 0});
    reply("je", 0, other.bytes);
    ASSERT_EQ(m->taskBoard["cdList"].size(), 3u);
    EXPECT_EQ(m->taskBoard["cdList"][2]["child_index"].asInt(), 1);
}

TEST_F(CoalitionTest, OneKeyCompletionAddsEverythingAndPaysItsGold) {
    rec()->setSilver(5000);
    rec()->setGold(200);
    // Three rows beforehand, so that a replaced list (one row) can be told from an extended one
    // (four).
    m->taskBoard["cdList"] = cooldowns({{}, {}, {}});
    Wire w;
    w.ints({7000, 30, 900, 250, 1, 2, 3, 4, 5});
    // Four counted lists close the reply: hero cards, items, gems and cooldown rows. Each row
    // begins with a zero ahead of its own fields.
    w.i32(1).ints({0, 7101, 10101, 0});
    w.i32(1).ints({0, 8101, 30002, 2, 0});
    w.i32(1).ints({0, 9101, 40001});
    w.i32(1).ints({0, 1, 0, 2, kNow});
    PostLog posted;
    reply("ja", 0, w.bytes);
    EXPECT_EQ(posted.ids, (std::vector<int>{msg::kCoalitionTasksAllDone, msg::kCoalitionChanged}));
    // Again a difference: the new total 7000 less the 5000 held before.
    EXPECT_EQ(m->taskResult["silver_get"].asInt(), 2000);
    EXPECT_EQ(m->taskResult["exp_get"].asInt(), 30);
    EXPECT_EQ(m->taskResult["hero_get"][0]["card_id"].asInt(), 7101);
    EXPECT_EQ(m->taskResult["item_get"][0]["props_index"].asInt(), 30002);
    EXPECT_FALSE(m->taskResult.isMember("gem_get")) << "gems go to the player only";
    EXPECT_TRUE(rec()->getBaseDataJson()["gemListJson"].isMember("9101"));
    EXPECT_EQ(m->taskBoard["cdList"].size(), 1u) << "replaced";
    EXPECT_EQ(rec()->getSilver(), 7000);
    // The reply holds no gold total of 150; the model takes 50 off the 200 itself.
    EXPECT_EQ(rec()->getGold(), 150) << "the configured one-key price";
    EXPECT_EQ(m->coalitionInfo["factionTotalRes"].asInt(), 900);
}

// ---- the branches ------------------------------------------------------------------------------

void board(Model* m, War*) {
    // Starting values that the replies visibly move, shared by the cases that need a board. The
    // signature is that of a case's arrange step, so the function can be named there directly.
    m->taskBoard["canFresh"] = 2;
    m->taskBoard["freshedTimes"] = 1;
    m->taskBoard["cdList"] = cooldowns({{}});
    m->selfInfo["personalRes"] = 10;
    ReturnBaseData::instance()->setSilver(100);
    ReturnBaseData::instance()->setGold(100);
}

// One row per reply branch. The designated initializers must follow the order in which ReplyCase
// declares its members. Anything that touches the model belongs in the arrange and check lambdas,
// because the table is built before a test's fixture exists.
std::vector<ReplyCase> taskCases() {
    Wire boardWire;
    boardWire.ints({3, 2}).i32(2).ints({0, 1, 0, 1, 50}).ints({0, 2, 0, 3, 60});
    Wire shopWire;
    // Each row is a zero, a shop index and a time. Indexes 0 and 2 fit the shop, 7 and -1 lie past
    // either end.
    shopWire.i32(4).ints({0, 0, 100}).ints({0, 2, 300}).ints({0, 7, 999}).ints({0, -1, 5});
    Wire exchange;
    // Shop index 1 and its time 555 come first, the new silver total 4000 is the fifth int and the
    // gold total 77 the seventh. Of the three counted lists after them only the middle one has a
    // row, one item of type 30001.
    exchange.ints({1, 555, 0, 0, 4000, 0, 77}).i32(0).i32(1).ints({0, 8201, 30001, 1, 0}).i32(0);
    Wire events;
    events.i32(2).i32(0).str("Bo joined").str("1000").i32(0).str("Cy left").str("2000");
    return {
        {.label = "jl_board",
         .code = "jl",
         .body = boardWire.bytes,
         .posts = {msg::kCoalitionTaskBoardRead},
         .check =
             [](Model* m, War*) {
                 EXPECT_EQ(m->taskBoard["canFresh"].asInt(), 3);
                 EXPECT_EQ(m->taskBoard["freshedTimes"].asInt(), 2);
                 EXPECT_EQ(m->taskBoard["cdList"][1]["lastExeTimestamp"].asInt(), 60);
             }},
        {.label = "lx_refreshed_by_the_player",
         .code = "lx",
         .body = Wire().ints({3, 20, 6000, 180, 25}).bytes,
         .arrange = board,
         .posts = {msg::kCoalitionChanged, msg::kCoalitionTasksRefreshed},
         .toasts = {"T50658 25"},
         .check =
             [](Model* m, War*) {
                 // The body has no 2 in it, so the count is raised locally from the 1 that board()
                 // set.
                 EXPECT_EQ(m->taskBoard["freshedTimes"].asInt(), 2);
                 EXPECT_EQ(m->taskBoard["canFresh"].asInt(), 3);
                 // 10 + 25, the same 25 that the toast shows.
                 EXPECT_EQ(m->selfInfo["personalRes"].asInt(), 35);
                 EXPECT_EQ(m->taskProgressResult["allUsers"].asInt(), 20);
                 EXPECT_EQ(ReturnBaseData::instance()->getSilver(), 6000);
                 EXPECT_EQ(ReturnBaseData::instance()->getGold(), 180);
             }},
        {.label = "lx_202_refreshed_by_another_officer",
         .code = "lx",
         .status = 202,
         .body = Wire().i32(4).bytes,
         .arrange = board,
         .posts = {msg::kCoalitionTasksRefreshed},
         .toasts = {"T50660"},
         .check =
             [](Model* m, War*) {
                 // Here the count is taken from the body as 4, unlike a refresh by the player,
                 // which adds one.
                 EXPECT_EQ(m->taskBoard["freshedTimes"].asInt(), 4);
                 // The body does not carry this number: it is the 2 from board() plus one.
                 EXPECT_EQ(m->taskBoard["canFresh"].asInt(), 3);
             }},
        {.label = "lx_other_status", .code = "lx", .status = 5, .arrange = board},
        {.label = "jr_cleared",
         .code = "jr",
         .body = Wire().i32(1).bytes,
         .arrange = board,
         .posts = {msg::kCoalitionCooldownsCleared},
         .check =
             [](Model* m, War*) {
                 // A 1 in the body accepts the reset: the list is emptied and one of the two
                 // resets is spent.
                 EXPECT_EQ(m->taskBoard["cdList"].size(), 0u);
                 EXPECT_EQ(m->taskBoard["canFresh"].asInt(), 1);
             }},
        {.label = "jr_refused_keeps_the_cooldowns",
         .code = "jr",
         .body = Wire().i32(0).bytes,
         .arrange = board,
         .toasts = {"刷新失败"},
         .check =
             [](Model* m, War*) {
                 // The status is 0 here as well; the 0 in the body is what refuses. Neither the
                 // cooldowns nor the number of resets may change then. In the two cases after this
                 // one the resets start missing or at INT_MIN, and the result has to be 0, without
                 // a plain subtraction running below the int range.
                 EXPECT_EQ(m->taskBoard["cdList"].size(), 1u);
                 EXPECT_EQ(m->taskBoard["canFresh"].asInt(), 2);
             }},
        {.label = "jr_without_resets_stays_at_zero",
         .code = "jr",
         .body = Wire().i32(1).bytes,
         .posts = {msg::kCoalitionCooldownsCleared},
         .check = [](Model* m, War*) { EXPECT_EQ(m->taskBoard["canFresh"].asInt(), 0); }},
        {.label = "jr_with_resets_at_the_int_floor_stays_at_zero",
         .code = "jr",
         .body = Wire().i32(1).bytes,
         .arrange = [](Model* m, War*) { m->taskBoard["canFresh"] = INT_MIN; },
         .posts = {msg::kCoalitionCooldownsCleared},
         .check = [](Model* m, War*) { EXPECT_EQ(m->taskBoard["canFresh"].asInt(), 0); }},
        {.label = "xm_times_inside_the_shop_table",
         .code = "xm",
         .body = shopWire.bytes,
         .posts = {msg::kCoalitionShopRead},
         .check =
             [](Model* m, War*) {
                 // Asserted, not just expected, because the lines below index into the array.
                 // Storing index 2 makes it three long although only two times were accepted.
                 ASSERT_EQ(m->shopTimes.size(), 3u) << "indexes outside the shop's three rows are dropped";
                 EXPECT_EQ(m->shopTimes[0].asInt(), 100);
                 // The gap stays null, so a row the reply did not name can be told from one with
                 // the time 0.
                 EXPECT_TRUE(m->shopTimes[1].isNull());
                 EXPECT_EQ(m->shopTimes[2].asInt(), 300);
             }},
        {.label = "xn_exchanged",
         .code = "xn",
         .body = exchange.bytes,
         .posts = {msg::kCoalitionShopExchanged},
         .check =
             [](Model* m, War*) {
                 // The time goes to the row named by the reply, index 1, even though no shop list
                 // was read before.
                 EXPECT_EQ(m->shopTimes[1].asInt(), 555);
                 EXPECT_EQ(ReturnBaseData::instance()->getSilver(), 4000);
                 EXPECT_EQ(ReturnBaseData::instance()->getGold(), 77);
                 EXPECT_EQ(ReturnBaseData::instance()->getItemCount(30001), 1);
             }},
        {.label = "xn_501", .code = "xn", .status = 501, .toasts = {"T51129"}},
        {.label = "xn_502", .code = "xn", .status = 502, .toasts = {"T51130"}},
        {.label = "lm_allocated",
         .code = "lm",
         .body = Wire().i32(12345).bytes,
         .posts = {msg::kCoalitionResourcesAllocated},
         .check = [](Model* m, War*) { EXPECT_EQ(m->coalitionInfo["factionAllocateResTime"].asInt(), 12345); }},
        {.label = "lm_500", .code = "lm", .status = 500, .toasts = {"T50621"}},
        {.label = "lm_201", .code = "lm", .status = 201, .toasts = {"T50637"}},
        {.label = "lm_202", .code = "lm", .status = 202, .toasts = {"T50575"}},
        {.label = "lm_other", .code = "lm", .status = 9, .toasts = {"T50644"}},
        {.label = "jm_opens_the_event_log",
         .code = "jm",
         .body = events.bytes,
         .screens = {"KtCoalitionEvents"},
         .check =
             [](Model* m, War*) {
                 engine::Array* stack = ScreenUI::existing()->getScreenStack();
                 // The count is checked before the last object is asked for, so an empty stack
                 // fails the expectation just as a different screen on top does.
                 EXPECT_NE(stack->count() ? dynamic_cast<KtCoalitionEvents*>(stack->lastObject()) : nullptr, nullptr);
                 ASSERT_EQ(m->eventList.size(), 2u);
                 EXPECT_EQ(m->eventList[1]["text"].asString(), "Cy left");
                 // The event's time stays the string that was sent and is not turned into a
                 // number.
                 EXPECT_EQ(m->eventList[1]["data"].asString(), "2000");
             }},
        {.label = "jm_refused_opens_nothing", .code = "jm", .status = 3},
        {.label = "je_refused_changes_nothing",
         .code = "je",
         .status = 2,
         .arrange = board,
         .check = [](Model* m, War*) { EXPECT_EQ(m->taskBoard["cdList"].size(), 1u); }},
    };
}

// A class of its own gives this table its own suite name, as GoogleTest ties a suite name to one
// fixture class.
class CoalitionTaskReplies : public ReplyTable {};
TEST_P(CoalitionTaskReplies, DoWhatTheirBranchSays) { runCase(); }
INSTANTIATE_TEST_SUITE_P(Coalition, CoalitionTaskReplies, ::testing::ValuesIn(taskCases()), replyCaseName);

}  // namespace
}  // namespace kt::test
