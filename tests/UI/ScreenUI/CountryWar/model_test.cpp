// The country-war model through the dispatcher: which nation is the player's own, the
// readers of every list, the attack result with its list asked again until more than
// half the places are held (and on whose side the player fights), the defence positions,
// the queries' defaults, and the statuses of every branch.
#include "Classes/UI/ScreenUI/Battle/ReturnWarsProcessData.h"
#include "Classes/UI/ScreenUI/Mail/ReturnMessageData.h"
#include "Classes/UI/ScreenUI/ScreenVillage/VillageLayer.h"
#include "tests/UI/ScreenUI/CountryWar/CountryWarTestKit.h"
#include "tests/support/BattleRecord.h"

namespace kt::test {
namespace {

namespace msg = kt::msg;
using Model = ReturnCoalitionData;
using War = ReturnCountryWarData;

// ---- the own nation -------------------------------------------------------------------------

struct OwnCase {
    // Becomes part of the test's name, so GoogleTest needs it unique within the suite and made of
    // letters, digits and underscores only.
    std::string label;
    std::vector<Nation> nations{};
    // The nation id expected after the map is read; 0 stands for no own nation.
    int own = 0;
};
// GoogleTest finds this by argument-dependent lookup and prints the label for a failing case,
// where it would otherwise dump the struct's raw bytes. It has to stay in the struct's own
// namespace for that.
void PrintTo(const OwnCase& c, std::ostream* os) { *os << c.label; }

// The kit's fixture already brings the GoogleTest base class, so only the parameter interface is
// added here; TestWithParam would bring in a second base.
class OwnNation : public CountryWarTest, public ::testing::WithParamInterface<OwnCase> {};

// A nation counts as the player's own when three things agree: the server, compared without regard
// to case, the coalition number in selfInfo (77) and the name in coalitionInfo ("Iron"). The rows
// break one of the three at a time. The reader goes through the whole list and keeps the last
// match, so with 900002 and 900006 both matching, the result is 900006.
TEST_P(OwnNation, IsHeldByTheOwnCoalitionOfTheOwnServer) {
    const OwnCase& c = GetParam();
    // Starts from a value that no case expects. A map without a match has to bring it back to 0,
    // so a reader that merely left the old value alone would fail the cases where own is 0.
    war->ownCountryId = 1;
    MapReply map;
    map.nations = c.nations;
    reply("5a", 0, map.bytes());
    EXPECT_EQ(war->ownCountryId, c.own);
}

// The player's server is "S_12", the own coalition 77 "Iron" (the record's int id 78 is
// not the one compared).
INSTANTIATE_TEST_SUITE_P(
    CountryWar, OwnNation,
    ::testing::Values(
        OwnCase{.label = "held_by_the_own_coalition",
                .nations = {{"900001", "", 0, ""}, {"900003", "s_12", 77, "Iron"}},
                .own = 900003},
        OwnCase{.label = "none_held", .nations = {{"900001", "", 0, ""}}, .own = 0},
        OwnCase{.label = "the_same_coalition_on_another_server", .nations = {{"900003", "s_13", 77, "Iron"}}, .own = 0},
        OwnCase{.label = "another_name", .nations = {{"900003", "s_12", 77, "Steel"}}, .own = 0},
        OwnCase{.label = "the_records_id_is_not_the_coalition", .nations = {{"900003", "s_12", 78, "Iron"}}, .own = 0},
        OwnCase{
            .label = "server_ids_in_capitals_match_too", .nations = {{"900004", "S_12", 77, "Iron"}}, .own = 900004},
        OwnCase{.label = "a_later_match_wins",
                .nations = {{"900002", "s_12", 77, "Iron"}, {"900006", "s_12", 77, "Iron"}},
                .own = 900006}),
    [](const auto& info) { return info.param.label; });

TEST_F(CountryWarTest, MapKeepsItsNationsAndTheCountdowns) {
    MapReply map;
    // The last three numbers are atk 1, defence 30 and ally 1; the 30 comes back as "defencetimes"
    // and the ally flag is what isMyFriendWitnId answers from below.
    map.nations = {{"900002", "s_9", 5, "Far", 1, 30, 1}};
    reply("5a", 0, map.bytes());
    ASSERT_EQ(war->mapBaseJson.size(), 1u);
    // The id stays text in the stored rows, while the target in the same reply is turned into a
    // number.
    EXPECT_EQ(war->mapBaseJson[0]["countryId"].asString(), "900002");
    EXPECT_EQ(war->mapBaseJson[0]["defencetimes"].asInt(), 30);
    EXPECT_EQ(war->warTargetCountryId, 900005);
    EXPECT_EQ(war->collectSecondsLeft, 120);
    EXPECT_EQ(war->effectItemIndex, 3);
    EXPECT_EQ(war->effectSecondsLeft, 60);
    EXPECT_EQ(war->warPhase, 1);
    EXPECT_EQ(war->phaseSecondsLeft, 900);
    EXPECT_TRUE(war->isMyFriendWitnId(900002));
    // 900003 is not in this map at all, so an unknown nation is answered as no friend.
    EXPECT_FALSE(war->isMyFriendWitnId(900003));
    // The lookup needs server and coalition together: "s_9" with 5 finds the row, while the same
    // server with 6 finds none.
    EXPECT_EQ(war->getCountryIdWithCoalitionData("s_9", 5), "900002");
    EXPECT_EQ(war->getCountryIdWithCoalitionData("s_9", 6), "");
    map.target = "";
    // The same map is sent again without a target. The old 900005 must be replaced by 0 and not
    // outlive the reply that named it.
    reply("5a", 0, map.bytes());
    EXPECT_EQ(war->warTargetCountryId, 0) << "no target";
}

// ---- an attack's result ---------------------------------------------------------------------

struct ResultCase {
    // One attack with the state before it, the reply's contents and what must follow. The defaults
    // describe phase 1 against 900001 with six strongholds, so each row names only what it
    // changes.
    std::string label;
    // Phase 1 takes the number of places from the stronghold list; phase 2 takes it from the
    // nation table, where the selected nation decides.
    int phase = 1;
    int strongholds = 6;  // entries of the stronghold list in the national war
    int selected = 900001;
    int own = 900004;
    // In phase 2 this is compared with the selected nation. When they are equal the own nation
    // becomes the helper, otherwise the help already set is kept.
    int target = 0;
    int help = 0;
    // Chooses the reply's layout: 0 carries a battle record only, 1 a record and two numbers, 100
    // the two numbers alone. With 7 nothing follows.
    int kind = 100;
    // How many places are held after the attack. The list is asked for again unless this is more
    // than half: 3 of 6 asks, 4 of 6 does not, 3 of 7 asks, 4 of 7 does not. With no places at
    // all, 1 is already enough.
    int held = 0;
    Bytes sent{};  // the one request asked again (code in sentCode), empty for none
    std::string sentCode{};
    int helpAfter = 0;
    // Stays at the starting 10 when the reply carries no numbers (kinds 0 and 7).
    int personalRes = 10;
};
void PrintTo(const ResultCase& c, std::ostream* os) { *os << c.label; }

// The expected payload: the player's id goes first, then the fields. "5d" takes the nation alone,
// as in {900001}; "5s" takes the nation and then the helper, as in {900002, 900004}.
Bytes request(std::initializer_list<int32_t> fields) { return Wire().i32(kPlayerId).ints(fields).bytes; }

class AttackResult : public CountryWarTest, public ::testing::WithParamInterface<ResultCase> {};

// Traced for the own target: phase 2, selected and target both 900002, 3 of 7 held. Three is not
// more than half, so the list is needed again; as the selected nation is the target, helpCountryId
// turns from 0 into the own 900004, and "5s" goes out with {900002, 900004}. With no own nation
// and no help set, phase 2 falls back to "5d" with the nation alone.
TEST_P(AttackResult, AsksForTheListUntilMoreThanHalfIsHeld) {
    const ResultCase& c = GetParam();
    GameLayer::instance()->battleMode = 600;
    war->warPhase = c.phase;
    war->atkSoldiersJson = Json::Value(Json::arrayValue);
    // The entries are empty objects, so nothing but their number can influence the result. They
    // are filled in phase 2 as well, where the nation table's count is used: for 900003, one held
    // place is enough despite the six entries here.
    for (int i = 0; i < c.strongholds; ++i) war->atkSoldiersJson.append(Json::Value(Json::objectValue));
    war->selectedCountryId = c.selected;
    war->ownCountryId = c.own;
    war->warTargetCountryId = c.target;
    war->helpCountryId = c.help;
    // The reply's 70 replaces this value and is not added to it, so a paid case ends at 70, not at
    // 80.
    m->selfInfo["personalRes"] = 10;
    Wire w;
    w.i32(c.kind);
    // The record has to come before the two numbers, since a won battle's reply carries both and
    // is read front to back.
    if (c.kind == 0 || c.kind == 1) w.raw(recordBytes(quietBattle(1)));
    if (c.kind == 1 || c.kind == 100) w.ints({70, c.held});
    // Both recorders are set up before the reply is delivered, so that what they hold afterwards
    // is what the reply caused.
    SentFrames sent;
    PostLog posted;
    reply("5e", 0, w.bytes);
    // Holds for every kind, including the lost battle and the kind without a layout: one post in
    // each case, and no second one when the list is asked for again.
    EXPECT_EQ(posted.ids, std::vector<int>{msg::kCoalitionChanged});
    if (c.sentCode.empty()) {
        // Enough places held, a lost battle or an unknown kind must leave the connection quiet.
        // Without this check a needless request would go unnoticed.
        EXPECT_TRUE(sent.frames().empty());
    } else {
        ASSERT_EQ(sent.frames().size(), 1u);
        EXPECT_EQ(sent.frames()[0].code, c.sentCode);
        // The code alone would not show which side the player fights on; that is only in the
        // payload's last field.
        EXPECT_EQ(sent.frames()[0].payload, c.sent);
    }
    EXPECT_EQ(war->helpCountryId, c.helpAfter);
    EXPECT_EQ(m->selfInfo["personalRes"].asInt(), c.personalRes);
    if (c.kind == 0 || c.kind == 1) {
        // Both kinds send the same record, so the differing user_is_win comes from the reply's
        // kind. The kinds without a record are left out because they bring no battle to look at.
        EXPECT_EQ(ReturnWarsProcessData::shared()->battleJson["user_is_win"].asInt(), c.kind);
    }
}

// Places: 900001 has 6, 900002 has 7, 900003 none (the nation table).
INSTANTIATE_TEST_SUITE_P(
    CountryWar, AttackResult,
    ::testing::Values(
        ResultCase{.label = "six_strongholds_three_held_asks_again",
                   .held = 3,
                   .sent = request({900001}),
                   .sentCode = "5d",
                   .personalRes = 70},
        ResultCase{.label = "six_strongholds_four_held_is_enough", .held = 4, .personalRes = 70},
        ResultCase{.label = "seven_positions_four_held_is_enough",
                   .phase = 2,
                   .selected = 900002,
                   .held = 4,
                   .personalRes = 70},
        ResultCase{.label = "against_the_own_target_the_own_nation_helps",
                   .phase = 2,
                   .selected = 900002,
                   .target = 900002,
                   .held = 3,
                   .sent = request({900002, 900004}),
                   .sentCode = "5s",
                   .helpAfter = 900004,
                   .personalRes = 70},
        ResultCase{.label = "on_anothers_side_the_help_stays",
                   .phase = 2,
                   .selected = 900002,
                   .target = 900005,
                   .help = 900006,
                   .held = 3,
                   .sent = request({900002, 900006}),
                   .sentCode = "5s",
                   .helpAfter = 900006,
                   .personalRes = 70},
        ResultCase{.label = "without_an_own_nation_the_strongholds",
                   .phase = 2,
                   .selected = 900002,
                   .own = 0,
                   .held = 0,
                   .sent = request({900002}),
                   .sentCode = "5d",
                   .personalRes = 70},
        ResultCase{
            .label = "no_places_one_held_is_enough", .phase = 2, .selected = 900003, .held = 1, .personalRes = 70},
        ResultCase{.label = "lost_plays_the_record_only", .kind = 0},
        ResultCase{.label = "won_plays_pays_and_asks_again",
                   .kind = 1,
                   .held = 0,
                   .sent = request({900001}),
                   .sentCode = "5d",
                   .personalRes = 70},
        ResultCase{.label = "a_kind_without_a_layout_does_nothing", .kind = 7}),
    [](const auto& info) { return info.param.label; });

// ---- lists and queries ------------------------------------------------------------------------

TEST_F(CountryWarTest, StrongholdsWithoutANameAreHeldByTheDefenders) {
    // The layout is the strongholds, then the names of those who hold them, then the countdown.
    // Each stronghold ends with its number of cards and the cards themselves.
    Wire w;
    w.i32(3);
    for (const char* name : {"A", "B", "C"}) w.i32(0).str(name).i32(20).i32(2).ints({10101, 10102});
    // One name for three strongholds: names are handed out from the first stronghold on, so only
    // entry 0 gets "Me".
    w.i32(1).str("Me").i32(240);
    reply("5d", 0, w.bytes);
    ASSERT_EQ(war->atkSoldiersJson.size(), 3u);
    EXPECT_EQ(war->atkSoldiersJson[0]["occupyName"].asString(), "Me");
    // A stronghold without a holder lacks the key altogether, so code that reads the list should
    // test for the member first.
    EXPECT_FALSE(war->atkSoldiersJson[1].isMember("occupyName"));
    EXPECT_EQ(war->atkSoldiersJson[2]["cardIndex"], jsonInts({10101, 10102}));
    EXPECT_EQ(war->getOccupyNum(), 1);
    EXPECT_EQ(war->atkSecondsLeft, 240);
    // More names than strongholds: the extra ones are read and dropped.
    Wire more;
    // One stronghold with no cards, then two names for it. "Y" has no stronghold but must still be
    // read, or the countdown would be taken from the middle of the name and not come out as 5.
    more.i32(1).i32(0).str("A").i32(20).i32(0).i32(2).str("X").str("Y").i32(5);
    reply("5d", 0, more.bytes);
    EXPECT_EQ(war->getOccupyNum(), 1);
    EXPECT_EQ(war->atkSecondsLeft, 5);
}

TEST_F(CountryWarTest, CandidatesDefendThePositionOfTheirOwnServerOnly) {
    // The defended positions come first, because each candidate's "pos" is filled in by matching
    // against them when the candidates are read. In the other order there would be nothing to
    // match.
    Wire defended;
    defended.i32(2);
    // Position 2 belongs to player 51 of "s_1" and position 4 to player 52 of "s_2".
    defended.i32(0).ints({2, 900003}).str("s_1").i32(51).str("Ann").i32(30);
    defended.i32(0).ints({4, 900003}).str("s_2").i32(52).str("Ben").i32(31);
    reply("5p", 0, defended.bytes);
    Wire candidates;
    candidates.i32(3);
    candidates.i32(0).i32(900003).str("s_1").i32(51).str("Ann").i32(30).i32(1).i32(10101).i32(kDutyCaptain);
    // Player 51 again, but of "s_2". A match by id alone would give this one Ann's position 2;
    // with the server included there is none, so -1 is stored.
    candidates.i32(0).i32(900003).str("s_2").i32(51).str("Ann2").i32(30).i32(0).i32(kDutyMember);
    // The 0 before the duty is the number of cards, so no card follows here, whereas the first
    // candidate has 1 and then 10101.
    candidates.i32(0).i32(900003).str("s_3").i32(53).str("Cat").i32(30).i32(0).i32(kDutyMember);
    reply("5q", 0, candidates.bytes);
    ASSERT_EQ(war->normalWarDefMembersJson.size(), 3u);
    EXPECT_EQ(war->normalWarDefMembersJson[0]["pos"].asInt(), 2);
    EXPECT_EQ(war->normalWarDefMembersJson[0]["duty"].asInt(), kDutyCaptain);
    EXPECT_EQ(war->normalWarDefMembersJson[1]["pos"].asInt(), -1) << "the same id on another server";
    // This player is on neither server of the defended list, and also gets -1 and not a missing
    // key.
    EXPECT_EQ(war->normalWarDefMembersJson[2]["pos"].asInt(), -1);
    EXPECT_EQ(war->getNormalDefDataWithPos(4)["name"].asString(), "Ben");
}

TEST_F(CountryWarTest, QueriesGiveTheirDefaults) {
    // What a position without a defender looks like. Whole objects are compared, so an additional
    // key in the default would fail as well as a missing one.
    Json::Value freeDef(Json::objectValue);
    freeDef["id"] = 0;
    freeDef["level"] = 0;
    EXPECT_EQ(war->getDefDataWithPos(1), freeDef);
    EXPECT_EQ(war->getNormalDefDataWithPos(1), freeDef);
    // Position 0 is not filled, yet both queries answer with an object whose fields can be read,
    // so callers need no null check there.
    EXPECT_EQ(war->getNormalTargetDefWithPos(0)["defCountryId"].asInt(), 0);
    EXPECT_EQ(war->getNormalOccupyWithPos(0)["atkPlayerName"].asString(), "");
    // No map has been read in this test, so there is no row for any nation and the answer is null,
    // unlike the position queries above.
    EXPECT_TRUE(war->getCountryDataFromId(900001).isNull());
    EXPECT_EQ(War::getCountryNameOneFontWithId(0), "");
    // These calls need no model object and no reply. The character is the numeral for the id's
    // last digit: 900005 gives five, 900001 gives one.
    EXPECT_EQ(War::getCountryNameOneFontWithId(900005), "五");
    EXPECT_EQ(War::getCountryNameOneFontWithId(900001), "一");
    EXPECT_EQ(War::getCountryDatafromItemIndex(5)["nationName"].asString(), "Elm");
    // An index beyond the nation table gives null and no neighbouring entry.
    EXPECT_TRUE(War::getCountryDatafromItemIndex(99).isNull());

    Wire defenders;
    // The position, 3, is the row's last number, after the card and the duty; the lookups below go
    // by it and not by the row's place in the list, which is 0.
    defenders.i32(1).i32(0).i32(51).str("Ann").i32(30).i32(1).i32(10101).i32(kDutyMaster).i32(3);
    reply("5f", 0, defenders.bytes);
    EXPECT_EQ(war->getDefDataWithPos(3)["name"].asString(), "Ann");
    EXPECT_EQ(war->getDefDataWithPos(3)["heros"], jsonInts({10101}));
    Wire positions;
    // In "5s" the countdown leads, where in "5d" it closes the reply. Two lists follow, first the
    // occupied positions and then the defended ones.
    positions.i32(99).i32(1).ints({0, 1, 900002}).str("Hal");
    // Position 2 exists in the second list only, so finding level 33 there shows that the two
    // lists are kept apart.
    positions.i32(1).ints({0, 2, 900006}).str("Ivy").i32(33).i32(0);
    reply("5s", 0, positions.bytes);
    EXPECT_EQ(war->atkSecondsLeft, 99);
    EXPECT_EQ(war->getNormalOccupyWithPos(1)["atkPlayerName"].asString(), "Hal");
    EXPECT_EQ(war->getNormalTargetDefWithPos(2)["defPlayerLv"].asInt(), 33);
}

// ---- the branches -----------------------------------------------------------------------------

void declaring(Model*, War* w) {
    w->selectedCountryId = 900002;
    w->warPhase = 1;
}

// The same for the "5e" and "5t" rows. No strongholds are added, so "5t_won", with 9 held, asks
// for nothing more.
void attacking(Model*, War* w) {
    w->selectedCountryId = 900001;
    w->warPhase = 1;
}

// One row for each reply and status; a row without a status is the successful reply. A status has
// no meaning of its own across codes: 502 is a toast and a new request in "5c", but an alert in
// "5h". GoogleTest collects the rows before any test runs, so they cannot use fixture state:
// bodies are built here as bytes, while whatever needs the models goes into arrange and check,
// which receive them when the case runs.
std::vector<ReplyCase> branchCases() {
    Wire detail;
    // The holder's server, number, name and two resource figures, then a list of one coalition;
    // 200, the second figure, is the safe resource checked below.
    detail.str("s_4").i32(9).str("Holders").ints({800, 200}).i32(1).i32(0).str("s_5").i32(10);
    Wire watchers;
    watchers.i32(1).i32(0).str("s_4").str("Holders").i32(3);
    Wire proposals;
    // The date travels as text, since 1700000000000 is far beyond what a 32-bit field can hold.
    proposals.i32(1).i32(0).str("900006").str("1700000000000");
    // Only the request's code is named in these rows; its payload is checked in the attack cases
    // above.
    const std::vector<std::string> sentFive = {"5d"};
    return {
        {.label = "5a_map", .code = "5a", .body = MapReply().bytes(), .posts = {msg::kNationMapRead}},
        {.label = "5a_509", .code = "5a", .status = 509, .alerts = {"|T51131"}},
        {.label = "5a_510", .code = "5a", .status = 510, .alerts = {"|T51131"}},
        {.label = "5b_nation",
         .code = "5b",
         .body = detail.bytes,
         .posts = {msg::kNationDetailRead},
         .check =
             [](Model*, War* w) {
                 // The holder and the list end up in two separate members, so "s_4" and "s_5" must
                 // not be mixed up.
                 EXPECT_EQ(w->countryJson["coalitionName"].asString(), "Holders");
                 EXPECT_EQ(w->countryJson["coalitionSafeResource"].asInt(), 200);
                 EXPECT_EQ(w->countryCoalitionJson[0]["severId"].asString(), "s_5");
             }},
        {.label = "5c_declared",
         .code = "5c",
         .body = Wire().ints({500, 100}).bytes,
         .arrange = declaring,
         .posts = {msg::kCoalitionChanged, msg::kWarDeclared},
         .sent = sentFive,
         .check =
             [](Model* m, War* w) {
                 // The reply carries only 500 and 100. The target is therefore taken from the
                 // selected nation, which has to be still set when the answer arrives.
                 EXPECT_EQ(w->warTargetCountryId, 900002);
                 EXPECT_EQ(m->coalitionInfo["factionTotalRes"].asInt(), 500);
                 EXPECT_EQ(m->coalitionInfo["factionProtectRes"].asInt(), 100);
             }},
        {.label = "5c_501", .code = "5c", .status = 501, .toasts = {"T51108"}},
        {.label = "5c_505", .code = "5c", .status = 505, .toasts = {"T51108"}},
        {.label = "5c_502_asks_for_the_list",
         .code = "5c",
         .status = 502,
         .arrange = declaring,
         .toasts = {"T51109"},
         .sent = sentFive},
        {.label = "5c_503", .code = "5c", .status = 503, .toasts = {"T51110"}},
        {.label = "5c_506_price", .code = "5c", .status = 506, .toasts = {"T51106 200"}},
        {.label = "5c_508", .code = "5c", .status = 508, .toasts = {"T51099"}},
        {.label = "5c_405", .code = "5c", .status = 405, .alerts = {"|T51096"}},
        {.label = "5c_406", .code = "5c", .status = 406, .alerts = {"|T51097"}},
        {.label = "5c_402", .code = "5c", .status = 402, .toasts = {"T51111"}},
        {.label = "5c_511", .code = "5c", .status = 511, .posts = {msg::kCountryWarViewsEnd}, .toasts = {"T51178"}},
        {.label = "5d_304", .code = "5d", .status = 304, .toasts = {"T51099"}},
        {.label = "5d_307", .code = "5d", .status = 307, .toasts = {"T51099"}},
        {.label = "5d_305", .code = "5d", .status = 305, .toasts = {"T51110"}},
        {.label = "5e_502_asks_again",
         .code = "5e",
         .status = 502,
         .arrange = attacking,
         .toasts = {"T51102"},
         .sent = sentFive},
        {.label = "5e_503", .code = "5e", .status = 503, .toasts = {"T51103"}},
        {.label = "5e_601", .code = "5e", .status = 601, .posts = {msg::kCountryWarViewsEnd}, .toasts = {"T51099"}},
        {.label = "5e_602", .code = "5e", .status = 602, .posts = {msg::kCountryWarViewsEnd}, .toasts = {"T51110"}},
        {.label = "5e_405", .code = "5e", .status = 405, .alerts = {"|T51096"}},
        {.label = "5e_406", .code = "5e", .status = 406, .alerts = {"|T51097"}},
        {.label = "5e_402", .code = "5e", .status = 402, .toasts = {"T51111"}},
        {.label = "5t_won",
         .code = "5t",
         .body = Wire().ints({100, 70, 9}).bytes,
         .arrange = attacking,
         .posts = {msg::kCoalitionChanged}},
        {.label = "5t_501_asks_again",
         .code = "5t",
         .status = 501,
         .arrange = attacking,
         .toasts = {"T51102"},
         .sent = sentFive},
        {.label = "5t_502", .code = "5t", .status = 502, .toasts = {"T51103"}},
        {.label = "5t_851", .code = "5t", .status = 851, .toasts = {"T51165"}},
        {.label = "5t_852", .code = "5t", .status = 852, .posts = {msg::kCountryWarViewsEnd}, .toasts = {"T51166"}},
        {.label = "5t_858", .code = "5t", .status = 858, .posts = {msg::kCountryWarViewsEnd}, .toasts = {"T51168"}},
        {.label = "5s_list",
         .code = "5s",
         .body = Wire().ints({60, 0, 0}).bytes,
         .posts = {msg::kNormalWarPositionsRead}},
        {.label = "5s_853", .code = "5s", .status = 853, .posts = {msg::kCountryWarViewsEnd}, .toasts = {"T51169"}},
        {.label = "5s_854", .code = "5s", .status = 854, .posts = {msg::kCountryWarViewsEnd}, .toasts = {"T51170"}},
        {.label = "5s_856", .code = "5s", .status = 856, .posts = {msg::kCountryWarViewsEnd}, .toasts = {"T51171"}},
        {.label = "5f_list", .code = "5f", .body = Wire().i32(0).bytes, .posts = {msg::kNationalWarDefenceRead}},
        {.label = "5f_500", .code = "5f", .status = 500, .toasts = {"T51117"}},
        {.label = "5f_502", .code = "5f", .status = 502, .toasts = {"T51117"}},
        {.label = "5f_503", .code = "5f", .status = 503, .posts = {msg::kCountryWarViewsEnd}, .toasts = {"T51116"}},
        {.label = "5g_set", .code = "5g", .body = Wire().i32(0).bytes, .posts = {msg::kNationalWarDefenderSet}},
        {.label = "5g_502", .code = "5g", .status = 502, .alerts = {"|T50602"}},
        {.label = "5g_503", .code = "5g", .status = 503, .posts = {msg::kCountryWarViewsEnd}, .toasts = {"T51116"}},
        {.label = "5h_retreated", .code = "5h", .posts = {msg::kCountryWarViewsEnd}},
        {.label = "5h_502", .code = "5h", .status = 502, .alerts = {"50647|T50647"}},
        {.label = "5h_504", .code = "5h", .status = 504, .posts = {msg::kCountryWarViewsEnd}, .toasts = {"T51119"}},
        {.label = "5i_abandoned", .code = "5i", .posts = {msg::kCountryWarViewsEnd}},
        {.label = "5i_502", .code = "5i", .status = 502, .alerts = {"51104|T51104"}},
        {.label = "5i_503",
         .code = "5i",
         .status = 503,
         .posts = {msg::kCountryWarViewsEnd},
         .alerts = {"51116|T51116"}},
        {.label = "5i_504",
         .code = "5i",
         .status = 504,
         .posts = {msg::kCountryWarViewsEnd},
         .alerts = {"51120|T51120"}},
        {.label = "5i_505", .code = "5i", .status = 505, .alerts = {"51105|T51105"}},
        {.label = "5i_507", .code = "5i", .status = 507, .alerts = {"51121|T51121"}},
        {.label = "5j_collected",
         .code = "5j",
         .body = Wire().ints({250, 800, 300, 3600}).bytes,
         .posts = {msg::kNationResourcesCollected, msg::kCoalitionChanged},
         .toasts = {"T51122 250"},
         .check =
             [](Model* m, War* w) {
                 // The four numbers are the amount for the toast (250), the new total (800), the
                 // protected part (300) and the next countdown (3600). They count only together:
                 // the next row stops after 300, and the total must then stay unset.
                 EXPECT_EQ(w->collectSecondsLeft, 3600);
                 EXPECT_EQ(m->coalitionInfo["factionTotalRes"].asInt(), 800);
                 EXPECT_EQ(m->coalitionInfo["factionProtectRes"].asInt(), 300);
             }},
        {.label = "5j_without_its_countdown_changes_nothing",
         .code = "5j",
         .body = Wire().ints({250, 800, 300}).bytes,
         .check = [](Model* m, War*) { EXPECT_FALSE(m->coalitionInfo.isMember("factionTotalRes")); }},
        {.label = "5j_502", .code = "5j", .status = 502, .toasts = {"T51123"}},
        {.label = "5j_503", .code = "5j", .status = 503, .toasts = {"T51124"}},
        {.label = "5j_504", .code = "5j", .status = 504, .toasts = {"T51125"}},
        {.label = "5k_watchers",
         .code = "5k",
         .body = watchers.bytes,
         .posts = {msg::kNationWatchListRead},
         .check = [](Model*, War* w) { EXPECT_EQ(w->visitJson[0]["currentNum"].asInt(), 3); }},
        {.label = "5l_proposed", .code = "5l", .toasts = {"T51140"}},
        {.label = "5l_405_as_proposed", .code = "5l", .status = 405, .toasts = {"T51140"}},
        {.label = "5l_402", .code = "5l", .status = 402, .toasts = {"T51152"}},
        {.label = "5l_403", .code = "5l", .status = 403, .toasts = {"T51153"}},
        {.label = "5l_406", .code = "5l", .status = 406, .toasts = {"T51154"}},
        {.label = "5l_408", .code = "5l", .status = 408, .posts = {msg::kCountryWarViewsEnd}, .toasts = {"T51177"}},
        {.label = "5m_proposals",
         .code = "5m",
         .body = proposals.bytes,
         .posts = {msg::kAllianceProposalsRead},
         .check =
             [](Model*, War* w) {
                 // The id is stored as text here too, so comparing it with a numeric id needs a
                 // conversion.
                 EXPECT_EQ(w->allianceMessageJson[0]["countryId"].asString(), "900006");
                 // The rows after this one begin with one stored proposal: 405 empties the list,
                 // another failure such as 3 keeps it, and both post that it was read. In the "5n"
                 // rows countryWarAnswer remembers that the player agreed; it goes back to 0 on
                 // success and on 403 alike, so that one answer cannot colour the next.
                 EXPECT_EQ(w->allianceMessageJson[0]["date"].asString(), "1700000000000");
             }},
        {.label = "5m_405_empties_them",
         .code = "5m",
         .status = 405,
         .arrange = [](Model*, War* w) { w->allianceMessageJson.append(1); },
         .posts = {msg::kAllianceProposalsRead},
         .check = [](Model*, War* w) { EXPECT_EQ(w->allianceMessageJson.size(), 0u); }},
        {.label = "5m_other_keeps_them",
         .code = "5m",
         .status = 3,
         .arrange = [](Model*, War* w) { w->allianceMessageJson.append(1); },
         .posts = {msg::kAllianceProposalsRead},
         .check = [](Model*, War* w) { EXPECT_EQ(w->allianceMessageJson.size(), 1u); }},
        {.label = "5n_agreed",
         .code = "5n",
         .arrange = [](Model*, War*) { ReturnMessageData::shared()->countryWarAnswer = 1; },
         .posts = {msg::kAllianceAnswered},
         .toasts = {"T51155"},
         .check = [](Model*, War*) { EXPECT_EQ(ReturnMessageData::shared()->countryWarAnswer, 0); }},
        {.label = "5n_refused", .code = "5n", .posts = {msg::kAllianceAnswered}},
        {.label = "5n_403",
         .code = "5n",
         .status = 403,
         .arrange = [](Model*, War*) { ReturnMessageData::shared()->countryWarAnswer = 1; },
         .posts = {msg::kAllianceAnswered},
         .toasts = {"T51142"},
         .check = [](Model*, War*) { EXPECT_EQ(ReturnMessageData::shared()->countryWarAnswer, 0); }},
        {.label = "5n_408", .code = "5n", .status = 408, .posts = {msg::kAllianceAnswered}, .toasts = {"T51148"}},
        {.label = "5o_broken", .code = "5o", .posts = {msg::kCountryWarViewsEnd}},
        {.label = "5o_501", .code = "5o", .status = 501, .posts = {msg::kCountryWarViewsEnd}, .toasts = {"T51152"}},
        {.label = "5o_502", .code = "5o", .status = 502, .posts = {msg::kCountryWarViewsEnd}, .toasts = {"T51166"}},
        {.label = "5o_504", .code = "5o", .status = 504, .posts = {msg::kCountryWarViewsEnd}, .toasts = {"T51170"}},
        {.label = "5p_list", .code = "5p", .body = Wire().i32(0).bytes, .posts = {msg::kNormalWarDefenceRead}},
        {.label = "5p_501", .code = "5p", .status = 501, .toasts = {"T51165"}},
        {.label = "5q_502", .code = "5q", .status = 502, .toasts = {"T51166"}},
        {.label = "5r_set", .code = "5r", .posts = {msg::kNormalWarDefenderSet}},
        {.label = "5r_501", .code = "5r", .status = 501, .toasts = {"T51165"}},
        {.label = "5r_502", .code = "5r", .status = 502, .toasts = {"T51166"}},
    };
}

// The empty subclass gives this table a suite of its own, so its rows run under the country war's
// name and apart from other tables built on ReplyTable.
class CountryWarReplies : public ReplyTable {};
TEST_P(CountryWarReplies, DoWhatTheirBranchSays) { runCase(); }
// The names come from the rows' labels; two rows with the same label would stop the test program
// from registering them.
INSTANTIATE_TEST_SUITE_P(CountryWar, CountryWarReplies, ::testing::ValuesIn(branchCases()), replyCaseName);

TEST_F(CountryWarTest, SomeFailuresLeaveForTheVillage) {
    // "5s" with 851 is checked here only; the other two also have rows in the table, for their
    // toasts.
    for (const auto& [code, status] : std::vector<std::pair<std::string, int>>{{"5c", 501}, {"5f", 500}, {"5s", 851}}) {
        // Shown anew on every turn, because the turn before has already left for the village;
        // without it the second and third checks would pass whatever their reply did.
        hub->showCoalitionMainInterface();
        reply(code, status);
        // The cast gives null for any other screen. The message names the pair, which the loop
        // would otherwise hide, and a failed expectation lets the remaining pairs run.
        EXPECT_NE(dynamic_cast<VillageLayer*>(hub->getMainScreen()), nullptr) << code << " " << status;
    }
}

}  // namespace
}  // namespace kt::test
