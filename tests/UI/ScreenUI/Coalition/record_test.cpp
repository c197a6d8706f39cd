// The coalition model's record, own state, members and duties through the dispatcher: one
// table of replies (what each posts, shows, sends and keeps), then the own-server page's
// round trip through "ls", the applications kept per request, the appointments and the
// plain-member count.
#include <array>

#include "Classes/UI/ScreenUI/Coalition/KTCoalitionLvUpPop.h"
#include "Classes/UI/ScreenUI/Coalition/KTCoalitionMainInterfaceLayer.h"
#include "Classes/net/KTServerProtocol.h"
#include "tests/UI/ScreenUI/Coalition/CoalitionTestKit.h"
#include "tests/support/TouchHelpers.h"

namespace kt::test {
namespace {

namespace msg = kt::msg;
using Model = ReturnCoalitionData;
using War = ReturnCountryWarData;

// Two entries that differ in the fields they set: Bears carries an explicit serverId, which the
// "ll" case reads back as "serverid", while Wolves sets the level and the member count instead.
const std::vector<CoalitionEntry> kPage = {{.server = "S1", .id = 301, .name = "Wolves", .level = 3, .members = 12},
                                           {.server = "S2", .id = 302, .name = "Bears", .serverId = "s_2"}};

// Body for "ls". The fixed 40 and 900 come back as "personalRes" and "factionValue", so only the
// coalition, the duty and the applications vary between tests. With no applications the body ends
// in a count of 0.
Bytes ownState(int faction, int duty, std::vector<int> applied = {}) {
    Wire w;
    w.ints({faction, 40, 900, duty}).i32(static_cast<int32_t>(applied.size()));
    for (int id : applied) w.i32(id);
    return w.bytes;
}

// The model is const here, so a lookup of a missing slot yields null and does not add one. Null
// reads as id 0, the same as a vacated slot; a test that must tell the two apart has to use
// isNull().
int slotId(const Model* m, int duty, int pos) { return m->memberSlots[duty][pos]["memberId"].asInt(); }

// Sets only the own state, with no member list and no record. That is enough for the leaving
// cases, which check that both values are gone afterwards.
void asMaster(Model* m, War*) {
    m->selfInfo["factionId"] = kPlayerId;
    m->selfInfo["selfDuty"] = kDutyMaster;
}

std::vector<ReplyCase> recordCases() {
    // The default member list without its vice master, for the case in which that duty has nobody
    // at all instead of a vacated slot.
    const auto membersNoVice = [] {
        MembersReply r;
        r.vice.clear();
        return r.bytes();
    };
    return {
        {.label = "ll_world_page_posts_at_once",
         .code = "ll",
         .body = coalitionPage(kPage),
         .arrange = [](Model* m, War*) { m->set_coaType(1); },
         .posts = {msg::kCoalitionListRead},
         .check =
             [](Model* m, War*) {
                 // The size is asserted first because reading past the end of a non-const Json
                 // array would add null entries and hide a short list behind a misleading failure.
                 ASSERT_EQ(m->coalitionList.size(), 2u);
                 EXPECT_EQ(m->coalitionList[0]["factionName"].asString(), "Wolves");
                 EXPECT_EQ(m->coalitionList[0]["members"].asInt(), 12);
                 EXPECT_EQ(m->coalitionList[1]["serverid"].asString(), "s_2");
             }},
        {.label = "ll_own_server_page_asks_for_the_own_state",
         .code = "ll",
         .body = coalitionPage(kPage),
         .arrange = [](Model* m, War*) { m->set_coaType(0); },
         .sent = {"ls"}},
        {.label = "ls_with_the_own_server_list",
         .code = "ls",
         .body = ownState(77, kDutyMember, {5, 6}),
         .arrange = [](Model* m, War*) { m->set_coaType(0); },
         .posts = {msg::kCoalitionListRead, msg::kCoalitionChanged},
         .check =
             [](Model* m, War*) {
                 // These four follow the order of ownState's ints (77, 40, the 900, then the
                 // counted ids), so two swapped reads would show up as swapped values.
                 EXPECT_EQ(m->ownCoalitionId(), 77);
                 EXPECT_EQ(m->selfInfo["personalRes"].asInt(), 40);
                 EXPECT_EQ(m->selfInfo["factionValue"].asInt(), 900);
                 EXPECT_EQ(m->selfInfo["applyFactionId"], jsonInts({5, 6}));
             }},
        {.label = "ls_of_a_master_asks_for_the_applications",
         .code = "ls",
         .body = ownState(77, kDutyMaster),
         .arrange = [](Model* m, War*) { m->set_coaType(1); },
         .posts = {msg::kCoalitionChanged},
         .sent = {"lv"}},
        {.label = "le_taken",
         .code = "le",
         .arrange = [](Model*, War*) { KTServerProtocol::sendProtocol_le(2001); },
         .posts = {msg::kCoalitionApplied},
         .toasts = {"T50558"},
         .check = [](Model* m, War*) { EXPECT_EQ(m->selfInfo["applyFactionId"][0].asInt(), 2001); }},
        {.label = "le_202", .code = "le", .status = 202, .toasts = {"T50634"}},
        {.label = "le_203_join_level", .code = "le", .status = 203, .toasts = {"T50557 10"}},
        {.label = "le_204_applications_at_once", .code = "le", .status = 204, .toasts = {"T50625 5"}},
        {.label = "le_205_wait",
         .code = "le",
         .status = 205,
         .body = Wire().i32(7200).bytes,
         .toasts = {"T50623 2 hours"}},
        {.label = "le_205_wait_already_over_reads_as_none",
         .code = "le",
         .status = 205,
         .body = Wire().i32(-30).bytes,
         .toasts = {"T50623 0 seconds"}},
        {.label = "le_205_without_its_seconds", .code = "le", .status = 205},
        {.label = "lc_founded_asks_for_the_own_state",
         .code = "lc",
         .arrange = [](Model*, War*) { ReturnBaseData::instance()->appendItemData(9001, 47150, 2, Json::Value()); },
         .posts = {msg::kBagChanged, msg::kCoalitionFounded},
         .sent = {"ls"},
         .check =
             [](Model* m, War*) {
                 // The founding reply has no body, so the model fills in the player's own id as
                 // the coalition id for the time being. The "ls" that this case expects to be sent
                 // brings the real state.
                 EXPECT_EQ(m->ownCoalitionId(), kPlayerId) << "named after its founder until \"ls\"";
                 EXPECT_EQ(m->selfDuty(), kDutyMaster);
                 EXPECT_EQ(m->selfInfo["personalRes"].asInt(), 0);
                 // Founding uses up one item 47150: two were put in the bag and one is left. The
                 // next case starts with a count of 0 and must stay at 0, not go to -1.
                 EXPECT_EQ(ReturnBaseData::instance()->getItemCount(47150), 1);
             }},
        {.label = "lc_without_a_banner_left_keeps_none",
         .code = "lc",
         .arrange = [](Model*, War*) { ReturnBaseData::instance()->appendItemData(9001, 47150, 0, Json::Value()); },
         .posts = {msg::kBagChanged, msg::kCoalitionFounded},
         .sent = {"ls"},
         .check = [](Model*, War*) { EXPECT_EQ(ReturnBaseData::instance()->getItemCount(47150), 0); }},
        {.label = "lc_101", .code = "lc", .status = 101, .alerts = {"alert|T50551"}},
        {.label = "lc_205", .code = "lc", .status = 205, .alerts = {"alert|T50552"}},
        {.label = "lc_201", .code = "lc", .status = 201, .toasts = {"T50626"}},
        {.label = "ln_opens_the_hub",
         .code = "ln",
         .body = RecordReply().bytes(),
         // Not the run's first hub visit: no notice is asked for.
         .arrange = [](Model*, War*) { KTCoalitionMainInterfaceLayer::autoNoticePending = false; },
         .check =
             [](Model* m, War*) {
                 EXPECT_EQ(m->coalitionInfo["factionName"].asString(), "Iron");
                 EXPECT_EQ(m->coalitionInfo["factionViceMaster"].asString(), "Ava");
                 EXPECT_EQ(m->coalitionInfo["factionBossBeginTime"].asInt(), 900);
                 // An exact count, so a key added to or dropped from the record fails here even if
                 // no other line looks at it. A deliberate new field means changing this number.
                 EXPECT_EQ(m->coalitionInfo.size(), 15u);
                 // Without the refresh flag, a read record makes the hub the main screen; the case
                 // after this one sets the flag and expects posts instead.
                 EXPECT_NE(dynamic_cast<KTCoalitionMainInterfaceLayer*>(ScreenUI::existing()->getMainScreen()),
                           nullptr);
             }},
        {.label = "ln_refresh_posts_and_opens_nothing",
         .code = "ln",
         .body = RecordReply().bytes(),
         .arrange = [](Model* m, War*) { m->set_timeOver(1); },
         .posts = {msg::kCoalitionChanged, msg::kCoalitionStaminaChanged},
         .check =
             [](Model* m, War*) {
                 // The flag holds for one reply only: the refresh takes it back to 0, so the next
                 // "ln" opens the hub again unless someone sets the flag anew.
                 EXPECT_EQ(m->get_timeOver(), 0);
                 EXPECT_EQ(m->coalitionInfo["factionStatminaCnt"].asInt(), 3);
             }},
        {.label = "ln_800", .code = "ln", .status = 800, .toasts = {"T50657"}},
        {.label = "lo_notice",
         .code = "lo",
         .body = Wire().str("{big|1|2|900} read me").bytes,
         .posts = {msg::kCoalitionNoticeRead},
         .check = [](Model* m, War*) { EXPECT_EQ(m->notice["message"].asString(), "{big|1|2|900} read me"); }},
        {.label = "lb_notice_written",
         .code = "lb",
         .body = Wire().str("new").bytes,
         .toasts = {"T50624"},
         .check = [](Model* m, War*) { EXPECT_EQ(m->notice["message"].asString(), "new"); }},
        {.label = "lq_without_a_vice_master",
         .code = "lq",
         .body = membersNoVice(),
         .arrange =
             [](Model* m, War*) {
                 // Set to a member id beforehand, so the 0 expected below proves that reading a
                 // new member list clears it.
                 m->set_staffLeaveId(12);
                 // The member list does not bring the officer counts here; getCivilianCnt takes
                 // them from the record, so they have to be in place before it is called.
                 m->coalitionInfo["factionCaptainCnt"] = 1;
                 m->coalitionInfo["factionViceCaptainCnt"] = 1;
             },
         .posts = {msg::kCoalitionMembersRead, msg::kCoalitionChanged},
         .check =
             [](Model* m, War*) {
                 // With no vice master in the reply the whole entry stays null, and no vacant slot
                 // is made up for it.
                 EXPECT_TRUE(m->memberSlots[kDutyViceMaster].isNull());
                 // The first index is the duty itself, and the members' duties run from 1 to 5, so
                 // entry 0 exists only as padding.
                 EXPECT_TRUE(m->memberSlots[0].isNull());
                 EXPECT_EQ(slotId(m, kDutyMaster, 0), kPlayerId);
                 EXPECT_EQ(m->memberSlots[kDutyMaster][0]["heros"].size(), 2u);
                 // The second plain member gets position 1. Each slot stores its own duty and
                 // position beside the member, and other code may rely on them matching the place
                 // where the slot sits.
                 EXPECT_EQ(m->memberSlots[kDutyMember][1]["memberPosIndex"].asInt(), 1);
                 EXPECT_EQ(m->memberSlots[kDutyMember][1]["memberDuty"].asInt(), kDutyMember);
                 EXPECT_EQ(m->get_staffLeaveId(), 0);
                 // Six members less the master, one captain and one vice captain leaves 3. As the
                 // vice master's place is empty, nothing is taken off for it.
                 EXPECT_EQ(m->getCivilianCnt(), 6 - 1 - 1 - 1) << "only the master and the officers";
             }},
        {.label = "ld_counts",
         .code = "ld",
         .body = Wire().ints({2, 3}).bytes,
         .posts = {msg::kCoalitionAppointed},
         .check =
             [](Model* m, War*) {
                 // The reply carries the new totals, captains first, and they replace the held
                 // counts; nothing is added to what was there.
                 EXPECT_EQ(m->coalitionInfo["factionCaptainCnt"].asInt(), 2);
                 EXPECT_EQ(m->coalitionInfo["factionViceCaptainCnt"].asInt(), 3);
             }},
        {.label = "ld_500", .code = "ld", .status = 500, .toasts = {"T50621"}},
        {.label = "ld_203", .code = "ld", .status = 203, .toasts = {"T50596"}},
        {.label = "ld_201", .code = "ld", .status = 201, .toasts = {"T50644"}},
        {.label = "lr_taken_changes_nothing", .code = "lr"},
        {.label = "lr_500", .code = "lr", .status = 500, .toasts = {"T50621"}},
        {.label = "lr_other", .code = "lr", .status = 3, .toasts = {"T50644"}},
        {.label = "ly_left",
         .code = "ly",
         .arrange = asMaster,
         .posts = {msg::kCoalitionLeft},
         .check =
             [](Model* m, War*) {
                 // Way 1 marks the player's own leaving by "ly", and the "lg" case below expects
                 // 2. Both post the same message, so a listener needs this value to tell them
                 // apart.
                 EXPECT_EQ(m->get_leaveWay(), 1);
                 EXPECT_EQ(m->ownCoalitionId(), 0);
                 EXPECT_EQ(m->selfDuty(), kDutyNone);
             }},
        {.label = "lg_removed",
         .code = "lg",
         .arrange = asMaster,
         .posts = {msg::kCoalitionLeft},
         .check = [](Model* m, War*) { EXPECT_EQ(m->get_leaveWay(), 2); }},
        {.label = "ly_500", .code = "ly", .status = 500, .toasts = {"T50621"}},
        {.label = "lv_applications",
         .code = "lv",
         .body = Wire().i32(2).i32(0).i32(71).str("Fay").str("05-01").i32(0).i32(72).str("Gil").str("05-02").bytes,
         .posts = {msg::kJoinApplicationsRead},
         .check =
             [](Model* m, War*) {
                 // The two rows differ in name and date, and the checks read the second one, so a
                 // row of the wrong length would show.
                 ASSERT_EQ(m->applicationList.size(), 2u);
                 EXPECT_EQ(m->applicationList[1]["name"].asString(), "Gil");
                 EXPECT_EQ(m->applicationList[1]["date"].asString(), "05-02");
             }},
        {.label = "lv_202_empties_the_list",
         .code = "lv",
         .status = 202,
         .arrange = [](Model* m, War*) { m->applicationList.append(1); },
         .posts = {msg::kJoinApplicationsRead},
         .check = [](Model* m, War*) { EXPECT_EQ(m->applicationList.size(), 0u); }},
        {.label = "lv_other_keeps_the_list",
         .code = "lv",
         .status = 3,
         .arrange = [](Model* m, War*) { m->applicationList.append(1); },
         .posts = {msg::kJoinApplicationsRead},
         .check = [](Model* m, War*) { EXPECT_EQ(m->applicationList.size(), 1u); }},
        {.label = "lt_posts_once", .code = "lt", .posts = {msg::kJoinApplicationAnswered}},
        {.label = "lt_200",
         .code = "lt",
         .status = 200,
         .posts = {msg::kJoinApplicationAnswered},
         .toasts = {"T50634"}},
        {.label = "lw_201",
         .code = "lw",
         .status = 201,
         .posts = {msg::kJoinApplicationAnswered},
         .toasts = {"T50635"}},
        {.label = "l3_posts_once", .code = "l3", .posts = {msg::kJoinApplicationAnswered}},
        {.label = "l3_refused",
         .code = "l3",
         .status = 9,
         .posts = {msg::kJoinApplicationAnswered},
         .toasts = {"拒绝失败！"}},
        {.label = "lu_500", .code = "lu", .status = 500, .toasts = {"T50621"}},
        {.label = "lu_201", .code = "lu", .status = 201, .toasts = {"T50596"}},
        {.label = "lu_202", .code = "lu", .status = 202, .toasts = {"T50572"}},
        {.label = "lu_203", .code = "lu", .status = 203, .toasts = {"T50573"}},
    };
}

// A suite of its own for the table above; single tests that need several replies in a row use
// CoalitionRecord instead.
class CoalitionRecordReplies : public ReplyTable {};
TEST_P(CoalitionRecordReplies, DoWhatTheirBranchSays) { runCase(); }
INSTANTIATE_TEST_SUITE_P(Coalition, CoalitionRecordReplies, ::testing::ValuesIn(recordCases()), replyCaseName);

// Adds nothing to CoalitionTest but a suite name, which keeps the single tests below grouped apart
// from the table.
class CoalitionRecord : public CoalitionTest {};

// Walks through both halves of the own-server page. The "ll" reply stores the page but posts
// nothing and sends "ls"; only the answer to that posts the list, and after it the general change.
TEST_F(CoalitionRecord, AnOwnServerPageIsShownOnlyAfterTheOwnState) {
    m->set_coaType(0);
    PostLog posted;
    SentFrames sent;
    reply("ll", 0, coalitionPage(kPage));
    EXPECT_TRUE(posted.ids.empty());
    // Asserted, because the second half makes no sense if the own state was never asked for.
    ASSERT_EQ(sent.codes(), std::vector<std::string>{"ls"});
    reply("ls", 0, ownState(0, kDutyNone));
    EXPECT_EQ(posted.ids, (std::vector<int>{msg::kCoalitionListRead, msg::kCoalitionChanged}));
    // The log still holds the first "ls" and nothing new. With the master's duty the same reply
    // would also have sent "lv".
    EXPECT_EQ(sent.codes(), std::vector<std::string>{"ls"}) << "no applications asked without an office";
}

// Two requests are under way at once, and leId holds only the latest id, 2002. The replies
// therefore have to be matched to the requests in the order of sending: the refusal uses up 2001
// and the success applies 2002.
TEST_F(CoalitionRecord, EachApplicationIsAppliedByItsOwnReply) {
    KTServerProtocol::sendProtocol_le(2001);
    KTServerProtocol::sendProtocol_le(2002);
    EXPECT_EQ(m->get_leId(), 2002);
    reply("le", 202);
    reply("le", 0);
    // Had the refusal left its id waiting, the success would have recorded 2001 here.
    EXPECT_EQ(m->selfInfo["applyFactionId"], jsonInts({2002}))
        << "the refused first request does not leave its id to the second reply";
}

// A removed member leaves a vacant slot behind instead of shortening the list, so the positions of
// the others do not move. The counts are then taken from the slots again.
TEST_F(CoalitionRecord, MemberRemovedIsVacatedInPlaceAndRecounted) {
    joinAsMaster();
    PostLog posted;
    reply("l4", 0, Wire().i32(12).bytes);
    EXPECT_EQ(posted.ids, std::vector<int>{msg::kCoalitionChanged});
    EXPECT_TRUE(shell.closed.empty()) << "a push closes no wait";
    // This refers into the live list, so its checks are done before the next reply is handed in.
    const Json::Value& vacated = m->memberSlots[kDutyCaptain][0];
    EXPECT_EQ(vacated["memberId"].asInt(), 0);
    EXPECT_EQ(vacated["memberName"].asString(), "");
    // Position and duty outlive the member, since a vacant slot must still say which place it is.
    EXPECT_EQ(vacated["memberPosIndex"].asInt(), 0);
    EXPECT_EQ(vacated["memberDuty"].asInt(), kDutyCaptain);
    // Six members become five. The only captain was the one removed, so that count goes from 1 to
    // 0, while the vice captain's count stays at 1.
    EXPECT_EQ(m->coalitionInfo["factionMemberCnt"].asInt(), 5);
    EXPECT_EQ(m->coalitionInfo["factionCaptainCnt"].asInt(), 0);
    EXPECT_EQ(m->coalitionInfo["factionViceCaptainCnt"].asInt(), 1);
    EXPECT_EQ(m->get_staffLeaveId(), 12);
    EXPECT_TRUE(m->getMemberDataWithId(12).isNull());
    // A second removal of someone unknown changes nothing but the counts' source.
    reply("l4", 0, Wire().i32(999).bytes);
    // A model that simply took one off per reply would show 4 here; recounting the occupied slots
    // gives 5 again.
    EXPECT_EQ(m->coalitionInfo["factionMemberCnt"].asInt(), 5) << "vacant slots are not counted";
}

// A recount needs a list. With none held it would find nobody and set the counts to 0, so the
// counts from the record (6, 1 and 1) have to stay as they are, while the reply still notes who
// left and still posts.
TEST_F(CoalitionRecord, ARemovalWithNoMemberListHeldKeepsTheCounts) {
    struct Case {
        std::string label;
        std::vector<std::string> before;  // replies after the own state and the record
    };
    for (const Case& c :
         {Case{"no list read since the login", {}}, Case{"the list dropped on leaving", {"lq", "ly"}}}) {
        // Wipes what the previous round left, so that the second case does not start with the
        // first one's state.
        m->clearForLogin();
        reply("ls", 0, Wire().ints({kPlayerId, 40, 900, kDutyMaster, 0}).bytes);
        // Makes the following "ln" count as a refresh, so it fills the record without opening the
        // hub.
        m->set_timeOver(1);
        reply("ln", 0, RecordReply().bytes());
        // Only "lq" needs a body; "ly" is answered with an empty one. Leaving comes after the list
        // was read, so this case has had a list and lost it.
        for (const std::string& code : c.before) reply(code, 0, code == "lq" ? MembersReply().bytes() : Bytes{});
        // Made after the preparing replies, so that their posts are not counted with the one
        // expected here.
        PostLog posted;
        reply("l4", 0, Wire().i32(12).bytes);
        EXPECT_EQ(posted.ids, std::vector<int>{msg::kCoalitionChanged}) << c.label;
        EXPECT_EQ(m->get_staffLeaveId(), 12) << c.label;
        EXPECT_EQ(m->coalitionInfo["factionMemberCnt"].asInt(), 6) << c.label;
        EXPECT_EQ(m->coalitionInfo["factionCaptainCnt"].asInt(), 1) << c.label;
        EXPECT_EQ(m->coalitionInfo["factionViceCaptainCnt"].asInt(), 1) << c.label;
    }
}

// The price is looked up with the level held before the step: level 2 uses row 1 and pays 500.
// Raising the level first would charge the next row, which is 9000.
TEST_F(CoalitionRecord, LevelUpPaysTheOldLevelsPriceAndOpensThePopup) {
    joinAsMaster();
    PostLog posted;
    reply("lu", 0);
    EXPECT_EQ(posted.ids, std::vector<int>{msg::kCoalitionChanged});
    EXPECT_EQ(m->coalitionInfo["factionLv"].asInt(), 3);
    EXPECT_EQ(m->coalitionInfo["factionTotalRes"].asInt(), 1000 - 500) << "row 1 of the level table";
    // The protected part stays at 300 because it still fits into the 500 that are left.
    EXPECT_EQ(m->coalitionInfo["factionProtectRes"].asInt(), 300);
    auto popups = findAll<KTCoalitionLvUpPop>(root);
    ASSERT_EQ(popups.size(), 1u);
    // The popup gets the level from before the step, 2, although the record already says 3.
    EXPECT_EQ(popups[0]->oldLevel, 2);
    // The next level's price is above what is left: the protected part follows the total.
    reply("lu", 0);
    // The sum is -8500 and is kept as it is, not raised to 0 as after a lost battle. The protected
    // part may not exceed the total, so it drops from 300 to the same value.
    EXPECT_EQ(m->coalitionInfo["factionTotalRes"].asInt(), 500 - 9000);
    EXPECT_EQ(m->coalitionInfo["factionProtectRes"].asInt(), 500 - 9000);
}

// One appointment and the slots it must leave behind. A case lists only the slots it cares about;
// the others are not checked.
struct StaffCase {
    std::string label;
    int member = 0;
    // Together with cellPos this names the slot the member is moved to. For a move to duty 1 the
    // position is not obeyed: the captain case leaves it at 0, and the captain still lands at
    // position 2, behind the two plain members.
    int cellDuty = 0;
    int cellPos = 0;
    bool withoutVice = false;
    // {duty, position, memberId}
    std::vector<std::array<int, 3>> slots{};
    // The defaults are the names before the move, so a case sets these two only when the master or
    // the vice master is expected to change.
    std::string master = "Me";
    std::string vice = "Ava";
};
// Needed separately for this type, so that a failing case is reported by its label.
void PrintTo(const StaffCase& c, std::ostream* os) { *os << c.label; }

class Appointments : public CoalitionTest, public ::testing::WithParamInterface<StaffCase> {};

// Follows one move through adjustStaff. An occupied target swaps: vice captain 13 goes to 3/0 and
// captain 12 takes his old 2/0. A vacant target leaves a vacancy: member 15 goes to 3/1 and 1/1
// then holds id 0.
TEST_P(Appointments, MoveTheMemberAndKeepEveryPosition) {
    const StaffCase& c = GetParam();
    joinAsMaster();
    // Reads the member list a second time without the vice master, which replaces the one from
    // joinAsMaster before the move is made.
    if (c.withoutVice) {
        MembersReply r;
        r.vice.clear();
        reply("lq", 0, r.bytes());
    }
    Json::Value cell(Json::objectValue);
    cell["cellDuty"] = c.cellDuty;
    cell["cellPos"] = c.cellPos;
    m->adjustStaff(cell, m->getMemberDataWithId(c.member));
    for (const auto& [duty, pos, id] : c.slots) {
        // Adds the slot to the messages of the three checks below, which would otherwise look
        // alike for every slot in the list.
        SCOPED_TRACE("slot " + std::to_string(duty) + "/" + std::to_string(pos));
        const Json::Value& slot = m->memberSlots[duty][pos];
        EXPECT_EQ(slot["memberId"].asInt(), id);
        // After a move the slot's own duty and position must match its place again, for vacated
        // slots too. A swap that carried the member's old fields along would fail here and not at
        // the id.
        EXPECT_EQ(slot["memberDuty"].asInt(), duty);
        EXPECT_EQ(slot["memberPosIndex"].asInt(), pos);
    }
    // The record keeps the two names apart from the slots, so they have to be updated along with
    // them. When the vice master takes over, both names change places.
    EXPECT_EQ(m->coalitionInfo["factionMaster"].asString(), c.master);
    EXPECT_EQ(m->coalitionInfo["factionViceMaster"].asString(), c.vice);
}

// The kit's members: master Me (4242), vice master Ava (11), captain Bo (12), vice captain
// Cy (13), members Di (14) and Ed (15).
INSTANTIATE_TEST_SUITE_P(Coalition, Appointments,
                         ::testing::Values(StaffCase{.label = "captain_made_a_member_leaves_a_vacancy",
                                                     .member = 12,
                                                     .cellDuty = 1,
                                                     .slots = {{3, 0, 0}, {1, 2, 12}, {1, 0, 14}}},
                                           StaffCase{.label = "into_an_occupied_slot_swaps",
                                                     .member = 13,
                                                     .cellDuty = 3,
                                                     .cellPos = 0,
                                                     .slots = {{3, 0, 13}, {2, 0, 12}}},
                                           StaffCase{.label = "into_a_vacant_slot_leaves_one_behind",
                                                     .member = 15,
                                                     .cellDuty = 3,
                                                     .cellPos = 1,
                                                     .slots = {{3, 1, 15}, {1, 1, 0}, {3, 0, 12}}},
                                           StaffCase{.label = "the_vice_master_takes_over",
                                                     .member = 11,
                                                     .cellDuty = 5,
                                                     .cellPos = 0,
                                                     .slots = {{5, 0, 11}, {4, 0, kPlayerId}},
                                                     .master = "Ava",
                                                     .vice = "Me"},
                                           StaffCase{.label = "without_a_vice_master_the_name_stays_empty",
                                                     .member = 12,
                                                     .cellDuty = 1,
                                                     .withoutVice = true,
                                                     .slots = {{1, 2, 12}},
                                                     .vice = ""}),
                         [](const auto& info) { return info.param.label; });

// Duties 0 and 6 lie just outside the valid 1 to 5, and -1 and 1000000 are positions no list has.
// The target must be refused before the list is indexed, since writing to a far position would pad
// a Json array with nulls up to it.
TEST_F(CoalitionRecord, AppointmentsOutsideTheSlotsChangeNothing) {
    joinAsMaster();
    // A full copy of the list, so that the comparison also notices added nulls and not only moved
    // members.
    const Json::Value before = m->memberSlots;
    for (const auto& [duty, pos] : std::vector<std::pair<int, int>>{{0, 0}, {6, 0}, {3, -1}, {3, 1000000}}) {
        Json::Value cell(Json::objectValue);
        cell["cellDuty"] = duty;
        cell["cellPos"] = pos;
        m->adjustStaff(cell, m->getMemberDataWithId(12));
        EXPECT_EQ(m->memberSlots, before) << duty << "/" << pos;
    }
}

// Two thresholds on the duty: starting a fight and changing the defence need at least 4, and
// refreshing tasks needs at least 2. Captains (3) and vice captains (2) therefore may refresh but
// not fight.
TEST_F(CoalitionRecord, DutiesDecideWhoMayFightAndRefresh) {
    const struct {
        int duty;
        bool fights;
        bool refreshes;
    } cases[] = {{5, true, true},  {4, true, true},   {3, false, true},
                 {2, false, true}, {1, false, false}, {0, false, false}};
    for (const auto& c : cases) {
        // Written straight into the own state between the calls, so this also shows that the
        // answers follow the current duty and are not remembered.
        m->selfInfo["selfDuty"] = c.duty;
        EXPECT_EQ(m->ableToStartAFight(), c.fights) << c.duty;
        EXPECT_EQ(m->ableToExchangeDefPosition(), c.fights) << c.duty;
        EXPECT_EQ(m->ableToRrefreshTask(), c.refreshes) << c.duty;
    }
}

// Fills a value in each part of both models and then only switches the game state; nothing here
// calls a clear by hand. A new field that belongs to the account should be set and checked here as
// well.
TEST_F(CoalitionRecord, TheReturnToTheLoginScreenForgetsBothModels) {
    joinAsMaster();
    // Set to 2, which is not the value expected after the reset, so a board left untouched would
    // be noticed.
    m->taskBoard["canFresh"] = 2;
    m->taskBoard["cdList"].append(Json::Value(Json::objectValue));
    m->set_coaType(1);
    reply("lv", 0, Wire().i32(1).i32(0).i32(71).str("Fay").str("05-01").bytes);
    war->allianceMessageJson.append(Json::Value(Json::objectValue));
    war->ownCountryId = 900003;
    war->selectedCountryId = 900002;
    war->atkSoldiersOpen = true;
    // Changing to the login state is what has to clear both models.
    root->setGameState(GameLayer::kStateLogin);
    EXPECT_EQ(m->ownCoalitionId(), 0) << "the next account starts in no coalition";
    EXPECT_TRUE(m->coalitionInfo.isNull());
    EXPECT_TRUE(m->memberSlots.isNull());
    EXPECT_TRUE(m->applicationList.isNull());
    EXPECT_EQ(m->get_coaType(), 0);
    EXPECT_EQ(m->taskBoard["cdList"].size(), 0u);
    // The task board is put back to a start value and not to null, unlike the record and the
    // member list: the key is still there and holds 1.
    EXPECT_EQ(m->taskBoard["canFresh"].asInt(), 1) << "one cooldown reset spent, as before";
    EXPECT_TRUE(war->allianceMessageJson.isNull());
    EXPECT_EQ(war->ownCountryId, 0);
    EXPECT_EQ(war->selectedCountryId, 0);
    EXPECT_FALSE(war->atkSoldiersOpen);
}

// Checks that every listed code is claimed, and that a second claim is turned down. The list is
// kept by hand, so a code added to either model is covered only once it is written here.
TEST_F(CoalitionRecord, EveryCodeOfBothModelsHasItsBranch) {
    for (const char* code : {"ll", "ls", "le", "lc", "ln", "lo", "lb", "lq", "lu", "ld", "lr", "ly", "lg", "l4", "lv",
                             "lt", "lw", "l3", "jl", "jm", "je", "ja", "jr", "lx", "xm", "xn", "lm", "jd", "lp", "lf",
                             "l8", "lj", "lk", "l#", "lz", "lh", "l0", "5a", "5b", "5c", "5d", "5e", "5f", "5g", "5h",
                             "5i", "5j", "5k", "5l", "5m", "5n", "5o", "5p", "5q", "5r", "5s", "5t"}) {
        EXPECT_TRUE(ReturnCommandData::hasBranch(code)) << code;
        // The empty handler is offered only to be refused; false means that the code already has
        // its branch.
        EXPECT_FALSE(ReturnCommandData::registerBranch(code, [](const KTReply&) {})) << code << " claimed twice";
    }
}

// The count is members minus officers. INT32_MIN minus INT32_MAX is -4294967295, far outside a
// 32-bit int; a wrapped result would land near 0 and look like a believable count, so the result
// must stop at INT32_MIN.
TEST_F(CoalitionRecord, PlainMembersAtTheIntLimits) {
    m->coalitionInfo["factionMemberCnt"] = INT32_MIN;
    m->coalitionInfo["factionCaptainCnt"] = INT32_MAX;
    EXPECT_EQ(m->getCivilianCnt(), INT32_MIN) << "saturated, not wrapped";
}

}  // namespace
}  // namespace kt::test
