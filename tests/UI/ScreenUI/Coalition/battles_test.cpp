// The coalition model's defence and coalition battles through the dispatcher: the target
// and position lists with their screens, the scores (one per coalition and server), the
// stamina, a position's attack handing its record to the common battle reader after two
// ignored ints, the retreat and the pushed result with its floor at 0.
#include "Classes/UI/ScreenUI/Battle/ReturnWarsProcessData.h"
#include "tests/UI/ScreenUI/Coalition/CoalitionTestKit.h"
#include "tests/support/BattleRecord.h"

namespace kt::test {
namespace {

namespace msg = kt::msg;
using Model = ReturnCoalitionData;
using War = ReturnCountryWarData;

// The type of the screen on top of the hub's stack.
std::string topScreenName() {
    // The empty check has to come before the index below, because count() - 1 names no element on
    // an empty stack.
    engine::Array* screens = ScreenUI::existing()->getScreenStack();
    if (!screens || screens->count() == 0) return "";
    auto* top = dynamic_cast<engine::Node*>(screens->objectAtIndex(screens->count() - 1));
    // The cast gives null for a top entry that is not a Node, and the name then reads as empty, so
    // a caller sees a failed comparison instead of a crash.
    return top ? top->typeName() : "";
}

// Body for "jd" and "lp", which share one row layout: an int 0, the id, the name, one more int,
// then a hero count with that many ids behind it. Ann has two heroes. Ben's count of 0 ends his
// row at once, so the table also covers a row without ids.
Bytes defenders() {
    Wire w;
    w.i32(2);
    w.i32(0).i32(51).str("Ann").i32(30).i32(2).ints({10101, 10102});
    w.i32(0).i32(52).str("Ben").i32(31).i32(0);
    return w.bytes;
}

// Body for "l8". The leading count comes from the rows themselves, so it cannot disagree with what
// follows, and an empty vector gives a body that holds only a count of 0.
Bytes scores(std::vector<std::tuple<int, std::string, int>> rows) {
    Wire w;
    w.i32(static_cast<int32_t>(rows.size()));
    for (const auto& [id, sid, score] : rows) w.i32(0).i32(id).str(sid).i32(score);
    return w.bytes;
}

// Body for "lj": two counted lists back to back and one closing int. The targets come first (Hal
// with three heroes, Ivy with none), then the single holder "Me", then 300. As nothing marks where
// a list ends, a misread hero count would shift the holder and the 300 as well, and the checks on
// those would fail.
Bytes positions() {
    Wire w;
    w.i32(2).i32(0).i32(61).str("Hal").i32(40).i32(3).ints({1, 2, 3});
    w.i32(0).i32(62).str("Ivy").i32(41).i32(0);
    w.i32(1).i32(0).i32(1).str("Me");
    w.i32(300);
    return w.bytes;
}

// "lz": the outcome and the position, then (but for 100) two ignored ints and the common
// battle reply from "user_energy", which for a position carries no result block.
Bytes attacked(int outcome, int position) {
    Wire w;
    w.ints({outcome, position});
    // The values -7 and -8 stand where the reader must skip two ints; a reader that did not skip
    // them would store -7 as "user_energy" instead of 31. The last argument is the win flag that
    // ends up in "user_is_win": outcome 0 gives 0 and outcome 1 gives 1.
    if (outcome != 100) w.ints({-7, -8}).raw(commonReply(quietBattle(1), nullptr, 31, 32, outcome != 0 ? 1 : 0));
    return w.bytes;
}

// Start state for the "lz" cases. Beginning at 10 keeps the two rewards apart: a lost attack ends
// at 15 and a won one at 25.
void inBattle(Model* m, War*) {
    GameLayer::instance()->battleMode = 103;
    m->selfInfo["personalRes"] = 10;
    // A plain string that no battle record would produce. If it is still there after the reply, no
    // record was read.
    ReturnWarsProcessData::shared()->battleJson = Json::Value("untouched");
}

// Start state for the "l0" cases. From 1000, a win of 40 gives 1040 and a loss of 40 gives 960. A
// loss of 5000 would give -4000 and is held at 0, and a win of INT32_MAX would pass the int range
// and is held at INT32_MAX.
void withResources(Model* m, War*) { m->coalitionInfo["factionTotalRes"] = 1000; }

// One row per reply. Designated initialisers must follow the order in which ReplyCase declares its
// fields, so a new row has to keep the order label, code, status, body, arrange, posts and so on,
// or it does not compile.
std::vector<ReplyCase> battleCases() {
    return {
        {.label = "jd_defence_list",
         .code = "jd",
         .body = defenders(),
         .posts = {msg::kCoalitionDefenceRead},
         .check =
             [](Model* m, War*) {
                 // The size is asserted before anything is indexed, since a non-const Json array
                 // grows with nulls when an index past its end is read. A failed ASSERT leaves
                 // only this lambda.
                 ASSERT_EQ(m->defenceList.size(), 2u);
                 EXPECT_EQ(m->defenceList[0]["heros"], jsonInts({10101, 10102}));
                 EXPECT_EQ(m->defenceList[1]["name"].asString(), "Ben");
             }},
        {.label = "jd_refused_posts_too", .code = "jd", .status = 3, .posts = {msg::kCoalitionDefenceRead}},
        {.label = "lp_defender_set",
         .code = "lp",
         .body = defenders(),
         .posts = {msg::kCoalitionDefenderSet},
         .check = [](Model* m, War*) { EXPECT_EQ(m->defenceList.size(), 2u); }},
        {.label = "lp_500", .code = "lp", .status = 500, .toasts = {"T50621"}},
        {.label = "lp_205", .code = "lp", .status = 205, .toasts = {"T50655"}},
        {.label = "lf_targets_open_their_list",
         .code = "lf",
         .body = coalitionPage({{.id = 301, .name = "Wolves"}, {.id = 302, .name = "Bears"}}),
         .arrange = [](Model* m, War*) { m->scoreList.append(Json::Value(Json::objectValue)); },
         .posts = {msg::kCoalitionBattleListOpening},
         .screens = {"KTCoalitionAtkLayer"},
         .check =
             [](Model* m, War*) {
                 EXPECT_EQ(topScreenName(), "KTCoalitionAtkLayer");
                 // The arrange step put one entry into the score list, so 0 here means that a new
                 // target list drops the scores of the earlier one.
                 EXPECT_EQ(m->scoreList.size(), 0u);
                 ASSERT_EQ(m->attackTargets.size(), 2u);
                 EXPECT_EQ(m->attackTargets[1]["factionName"].asString(), "Bears");
             }},
        {.label = "lf_500", .code = "lf", .status = 500, .toasts = {"T50621"}},
        {.label = "lj_positions_open_their_screen",
         .code = "lj",
         .body = positions(),
         .posts = {msg::kCoalitionBattleListOpening},
         .screens = {"KTCoalitionAtkSoldiers"},
         .check =
             [](Model* m, War*) {
                 EXPECT_EQ(topScreenName(), "KTCoalitionAtkSoldiers");
                 EXPECT_EQ(m->positionInfo["targets"][0]["uName"].asString(), "Hal");
                 EXPECT_EQ(m->positionInfo["targets"][0]["heros"].size(), 3u);
                 EXPECT_EQ(m->positionInfo["hold"][0]["holdName"].asString(), "Me");
                 // This is the last int of the body, so it reads 300 only if both lists before it
                 // were consumed exactly.
                 EXPECT_EQ(m->positionInfo["times"].asInt(), 300);
             }},
        {.label = "lj_200", .code = "lj", .status = 200, .toasts = {"T50559"}},
        {.label = "lk_challenge_spends_stamina",
         .code = "lk",
         .body = Wire().i32(777).bytes,
         .arrange = [](Model* m, War*) { m->coalitionInfo["factionStatminaCnt"] = 3; },
         .posts = {msg::kCoalitionStaminaChanged},
         .check =
             [](Model* m, War*) {
                 // The reply does not carry the new stamina. The model takes one point off the 3
                 // it held, and the reply's only int, 777, becomes the recovery time.
                 EXPECT_EQ(m->coalitionInfo["factionStatminaCnt"].asInt(), 2);
                 EXPECT_EQ(m->coalitionInfo["factionStatminaRecoverTime"].asInt(), 777);
             }},
        {.label = "lk_200", .code = "lk", .status = 200, .toasts = {"没有权限"}},
        {.label = "lk_500", .code = "lk", .status = 500, .toasts = {"T50621"}},
        {.label = "l_sharp_stamina_bought_for_the_configured_gold",
         .code = "l#",
         .body = Wire().i32(5).bytes,
         .arrange = [](Model*, War*) { ReturnBaseData::instance()->setGold(100); },
         .posts = {msg::kCoalitionStaminaChanged},
         .check =
             [](Model* m, War*) {
                 // Here the reply's int is the stamina itself, unlike in "lk". The gold falls from
                 // 100 to 70, a price of 30; the next case starts with 10, where the same price
                 // would leave -20, and ends at 0.
                 EXPECT_EQ(m->coalitionInfo["factionStatminaCnt"].asInt(), 5);
                 EXPECT_EQ(ReturnBaseData::instance()->getGold(), 70);
             }},
        {.label = "l_sharp_never_leaves_less_than_no_gold",
         .code = "l#",
         .body = Wire().i32(5).bytes,
         .arrange = [](Model*, War*) { ReturnBaseData::instance()->setGold(10); },
         .posts = {msg::kCoalitionStaminaChanged},
         .check = [](Model*, War*) { EXPECT_EQ(ReturnBaseData::instance()->getGold(), 0); }},
        {.label = "lz_lost_reads_the_common_reply_behind_two_ints",
         .code = "lz",
         .body = attacked(0, 2),
         .arrange = inBattle,
         .posts = {msg::kCoalitionChanged},
         .check =
             [](Model* m, War*) {
                 EXPECT_EQ(m->get_isSuccessAtk(), 0);
                 // The position is kept for a lost attack too, so winThePos alone does not tell
                 // that the position was won; the outcome has to be read with it.
                 EXPECT_EQ(m->get_winThePos(), 2);
                 EXPECT_EQ(m->selfInfo["personalRes"].asInt(), 15) << "the lost reward";
                 // Taken as a const reference so that looking up a missing key yields null and
                 // adds nothing to the shared record.
                 const Json::Value& battle = ReturnWarsProcessData::shared()->battleJson;
                 EXPECT_EQ(battle["user_energy"].asInt(), 31);
                 EXPECT_EQ(battle["user_stamina"].asInt(), 32);
                 EXPECT_EQ(battle["user_is_win"].asInt(), 0);
             }},
        {.label = "lz_won",
         .code = "lz",
         .body = attacked(1, 4),
         .arrange = inBattle,
         .posts = {msg::kCoalitionPositionWon, msg::kCoalitionChanged},
         .check =
             [](Model* m, War*) {
                 EXPECT_EQ(m->get_winThePos(), 4);
                 EXPECT_EQ(m->selfInfo["personalRes"].asInt(), 25) << "the won reward";
                 EXPECT_EQ(ReturnWarsProcessData::shared()->battleJson["user_is_win"].asInt(), 1);
             }},
        {.label = "lz_won_without_a_fight_reads_no_record",
         .code = "lz",
         .body = attacked(100, 5),
         .arrange = inBattle,
         .posts = {msg::kCoalitionPositionWon, msg::kCoalitionChanged},
         .check =
             [](Model* m, War*) {
                 // Outcome 100 is stored as it came and not turned into 1, yet it earns the same
                 // reward as a fought win: 10 + 15 = 25.
                 EXPECT_EQ(m->get_isSuccessAtk(), 100);
                 EXPECT_EQ(m->selfInfo["personalRes"].asInt(), 25);
                 // The body ends after the position in this case, so a reader that went on to the
                 // common reply would run out of bytes.
                 EXPECT_EQ(ReturnWarsProcessData::shared()->battleJson, Json::Value("untouched"));
             }},
        {.label = "lz_404", .code = "lz", .status = 404, .posts = {msg::kCoalitionChanged}, .toasts = {"T50639"}},
        {.label = "lz_400", .code = "lz", .status = 400, .posts = {msg::kCoalitionChanged}, .toasts = {"T50654"}},
        {.label = "lz_401", .code = "lz", .status = 401, .posts = {msg::kCoalitionChanged}, .toasts = {"T50656"}},
        {.label = "lz_other", .code = "lz", .status = 3, .posts = {msg::kCoalitionChanged}},
        {.label = "lh_retreated", .code = "lh", .posts = {msg::kCoalitionBattleEnded}},
        {.label = "lh_201", .code = "lh", .status = 201, .toasts = {"T50639"}},
        {.label = "lh_200", .code = "lh", .status = 200, .toasts = {"T50647"}},
        {.label = "l0_won_adds_the_score",
         .code = "l0",
         .body = Wire().ints({1, 40}).bytes,
         .arrange = withResources,
         .posts = {msg::kCoalitionChanged, msg::kCoalitionBattleEnded},
         .alerts = {"alert|T50648 40"},
         .check = [](Model* m, War*) { EXPECT_EQ(m->coalitionInfo["factionTotalRes"].asInt(), 1040); }},
        {.label = "l0_won_without_score",
         .code = "l0",
         .body = Wire().ints({1, 0}).bytes,
         .arrange = withResources,
         .posts = {msg::kCoalitionChanged, msg::kCoalitionBattleEnded},
         .alerts = {"alert|T50653"}},
        {.label = "l0_lost_takes_the_score",
         .code = "l0",
         .body = Wire().ints({0, 40}).bytes,
         .arrange = withResources,
         .posts = {msg::kCoalitionChanged, msg::kCoalitionBattleEnded},
         .alerts = {"alert|T50649 40"},
         .check = [](Model* m, War*) { EXPECT_EQ(m->coalitionInfo["factionTotalRes"].asInt(), 960); }},
        {.label = "l0_lost_more_than_held_leaves_none",
         .code = "l0",
         .body = Wire().ints({0, 5000}).bytes,
         .arrange = withResources,
         .posts = {msg::kCoalitionChanged, msg::kCoalitionBattleEnded},
         .alerts = {"alert|T50649 5000"},
         .check = [](Model* m, War*) { EXPECT_EQ(m->coalitionInfo["factionTotalRes"].asInt(), 0); }},
        {.label = "l0_lost_without_score",
         .code = "l0",
         .body = Wire().ints({0, 0}).bytes,
         .arrange = withResources,
         .posts = {msg::kCoalitionChanged, msg::kCoalitionBattleEnded},
         .alerts = {"alert|T50652"}},
        {.label = "l0_won_at_the_int_limit",
         .code = "l0",
         .body = Wire().ints({1, INT32_MAX}).bytes,
         .arrange = withResources,
         .posts = {msg::kCoalitionChanged, msg::kCoalitionBattleEnded},
         .alerts = {"alert|T50648 2147483647"},
         .check = [](Model* m, War*) { EXPECT_EQ(m->coalitionInfo["factionTotalRes"].asInt(), INT32_MAX); }},
    };
}

// An empty subclass gives this table its own suite name, so the instantiation below runs only
// these rows and not those of another file that builds on ReplyTable.
class CoalitionBattleReplies : public ReplyTable {};
TEST_P(CoalitionBattleReplies, DoWhatTheirBranchSays) { runCase(); }
INSTANTIATE_TEST_SUITE_P(Coalition, CoalitionBattleReplies, ::testing::ValuesIn(battleCases()), replyCaseName);

// Entries are matched by coalition id and server together. The first push leaves 301/s_1 and
// 302/s_1. The second overwrites the 10 of 301/s_1 with 15 in place, at index 0, and appends
// 301/s_2 at index 2, which makes three.
TEST_F(CoalitionTest, ScoresKeepOneEntryPerCoalitionAndServerUntilTheNextTargetList) {
    PostLog posted;
    reply("l8", 0, scores({{301, "s_1", 10}, {302, "s_1", 20}}));
    reply("l8", 0, scores({{301, "s_1", 15}, {301, "s_2", 5}}));
    EXPECT_EQ(posted.ids, (std::vector<int>{msg::kCoalitionBattleScoresAdded, msg::kCoalitionBattleScoresAdded}));
    ASSERT_EQ(m->scoreList.size(), 3u);
    EXPECT_EQ(m->scoreList[0]["score"].asInt(), 15) << "the newer score of the same coalition";
    EXPECT_EQ(m->scoreList[2]["factionSid"].asString(), "s_2") << "the same id on another server is another";
    // However many pushes come, the list stays as long as the coalitions they name.
    for (int i = 0; i < 50; ++i) reply("l8", 0, scores({{301, "s_1", i}, {302, "s_1", i}}));
    EXPECT_EQ(m->scoreList.size(), 3u);
    // A target list with no coalitions in it still empties the scores.
    reply("lf", 0, coalitionPage({}));
    EXPECT_EQ(m->scoreList.size(), 0u);
}

// The whole reply must be read before anything is stored. The cuts fall after the outcome, inside
// the two skipped ints, in the middle, and one byte before the end. A reader that stored the
// position as soon as it had it would leave 4 here.
TEST_F(CoalitionTest, PositionAttackCutInsideTheRecordChangesNothing) {
    inBattle(m, war);
    // The value 9 differs from the 4 in the body, so a position stored too early shows.
    m->set_winThePos(9);
    const Bytes whole = attacked(1, 4);
    PostLog posted;
    // The elements of a braced list in a range-for must share one type, which is why the two
    // literals are written as size_t.
    for (size_t cut : {size_t{4}, size_t{12}, whole.size() / 2, whole.size() - 1}) {
        reply("lz", 0, Bytes(whole.begin(), whole.begin() + static_cast<long>(cut)));
        EXPECT_EQ(m->get_winThePos(), 9) << cut;
        EXPECT_EQ(m->selfInfo["personalRes"].asInt(), 10) << cut;
    }
    EXPECT_TRUE(posted.ids.empty());
}

}  // namespace
}  // namespace kt::test
