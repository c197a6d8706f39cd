// The request builders of the feature screens, one row per request: the arguments and the
// state the builder reads -> the exact payload after the user id, the context it
// records, whether it waits. Payloads are written here from the request layouts, field
// by field, with distinct sentinel values so a swapped field shows.
#include <gtest/gtest.h>
#include <json/json.h>

#include <set>
#include <string>
#include <vector>

#include "Classes/UI/ScreenUI/Campaigns/Story/ReturnTaskData.h"
#include "Classes/UI/ScreenUI/Coalition/ReturnCoalitionData.h"
#include "Classes/UI/ScreenUI/Friends/ReturnSocialData.h"
#include "Classes/UI/ScreenUI/Mail/ReturnMessageData.h"
#include "Classes/UI/ScreenUI/ScreenShop/ReturnShopData.h"
#include "Classes/UI/ScreenUI/ScreenTraining/ReturnEquipOperationData.h"
#include "Classes/UI/ScreenUI/ScreenTraining/ReturnTrainingData.h"
#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/UI/Shell/TutorialManager.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/net/KTServerProtocol.h"
#include "engine/Log.h"
#include "tests/support/NetHarness.h"

namespace {

using kt::test::BuilderCase;
using kt::test::BuilderTableTest;
using kt::test::Wire;
using P = KTServerProtocol;

// Builds the JSON list arguments. Zeros are kept as given, because several rows use them as empty
// slots to see whether a builder drops them or sends them on.
Json::Value array(std::initializer_list<int> values) {
    // Starting from arrayValue makes an empty list an array and not a JSON null.
    Json::Value a(Json::arrayValue);
    for (int v : values) a.append(v);
    return a;
}

// An id list as the wire carries it: the count, then the ids.
Wire& ids(Wire& w, std::initializer_list<int32_t> values) {
    // Appends to the Wire passed in and returns that same object, so a list can follow leading
    // fields: ids(Wire().ints({2, 712}), {801, 0, 803, 0}) writes 2, 712, 4, 801, 0, 803, 0. The
    // rows pass a temporary, so the result has to be copied within the same expression; a
    // reference kept for later would dangle.
    return w.i32(static_cast<int32_t>(values.size())).ints(values);
}
// For payloads that consist of the list alone: ids({901, 902}) writes 2, 901, 902.
Wire ids(std::initializer_list<int32_t> values) {
    Wire w;
    // The other overload returns a reference to the local w; returning by value copies it before w
    // goes away.
    return ids(w, values);
}

// The one shared record that the builders read from and write to. What a row leaves in it is not
// tied to that row, so a row that checks a field first sets it to a different value in its arrange
// step. A check could otherwise pass on a value left from before.
ReturnBaseData* record() { return ReturnBaseData::instance(); }

// Messages of the mailbox with these ids, in this order.
Json::Value messages(std::initializer_list<int> messageIds) {
    // Builds a mailbox list for the builders that take an index and send the id found there. The
    // order given is therefore part of the test, and ids are chosen so that an index cannot be
    // mistaken for an id.
    Json::Value list(Json::arrayValue);
    for (int id : messageIds) {
        Json::Value m(Json::objectValue);
        // The id is the one key filled in; a row whose builder read more of a message would have
        // to extend this.
        m["id"] = id;
        list.append(m);
    }
    return list;
}

// ---- battle playback, squads and card growth -------------------------------------------

std::vector<BuilderCase> battleCases() {
    // The initialisers name their members, and C++ requires them in the order the struct declares
    // them: label, call, code, fields, arrange, check, waits. Members left out keep their
    // defaults. Where a builder takes a code but sends a fixed one, a row passes a wrong code such
    // as "zz" and still expects the fixed one. For "hp" and "ip", group 0 stands for the current
    // squad: with squad 4 set, (501, 3, 0) goes out as 501, 3, 4, while an explicit group 5 is
    // sent unchanged.
    return {
        {.label = "tl_replay_phase_mode_and_the_boss_context",
         .call = [] { P::sendProtocol_tl(1, 30102, 1); },
         .code = "tl",
         .fields = Wire().ints({1, 30102, 1}),
         .arrange =
             [] {
                 ReturnTaskData* t = ReturnTaskData::shared();
                 // Replaces the whole list, so the phase added below is the only one the builder
                 // can find. An entry left by another row could otherwise decide the completed
                 // flag.
                 t->phaseList = Json::Value(Json::arrayValue);
                 Json::Value done(Json::objectValue);
                 done["phase_id"] = 30102;
                 done["is_completed"] = 1;
                 t->phaseList.append(done);
                 // These three start at values the check does not expect, so the check passes only
                 // if the call wrote them.
                 t->currentPhase = 0;
                 t->bossRetry = 0;
                 t->phaseWasCompleted = false;
             },
         .check =
             [] {
                 // The call is about more than its payload: it also leaves behind which phase is
                 // being fought, the boss flag, and whether the phase had been completed before.
                 // The last comes from the list arranged above, where 30102 has is_completed set
                 // to 1, and not from an argument.
                 ReturnTaskData* t = ReturnTaskData::shared();
                 EXPECT_EQ(t->currentPhase, 30102);
                 EXPECT_EQ(t->bossRetry, 1);
                 EXPECT_TRUE(t->phaseWasCompleted);
             }},
        {.label = "tl_first_fight_of_a_phase_not_completed",
         .call = [] { P::sendProtocol_tl(0, 30205, 0); },
         .code = "tl",
         .fields = Wire().ints({0, 30205, 0}),
         .arrange =
             [] {
                 // With an empty list phase 30205 is not found, and that counts as not completed.
                 // The flag starts as true, so a false afterwards shows that the builder reset it
                 // and did not merely leave it alone.
                 ReturnTaskData::shared()->phaseList = Json::Value(Json::arrayValue);
                 ReturnTaskData::shared()->phaseWasCompleted = true;
             },
         .check = [] { EXPECT_FALSE(ReturnTaskData::shared()->phaseWasCompleted); }},
        {.label = "mr_sends_the_id_of_the_fight_message_at_the_index",
         .call = [] { P::sendProtocol_messageFightPlayBack(1); },
         .code = "mr",
         .fields = Wire().i32(9002),
         .arrange =
             [] {
                 // The two mailboxes get ids from different ranges. Index 1 is 9002 in the fight
                 // list and 7002 in the normal one, so a builder that read the wrong list would
                 // show in the payload. An index past the end sends 0, as the row after this one
                 // checks with index 7 in a list of one.
                 ReturnMessageData::shared()->fightMessages = messages({9001, 9002, 9003});
                 ReturnMessageData::shared()->normalMessages = messages({7001, 7002});
                 GameLayer::instance()->battleMode = 0;
             },
         .check =
             [] {
                 // The battle mode is not an argument of this request; the builder sets it itself.
                 // It was 0 before the call, so the 15 must come from there.
                 EXPECT_EQ(GameLayer::instance()->battleMode, 15);
                 EXPECT_EQ(ReturnMessageData::shared()->selectedIndex, 1);
             }},
        {.label = "mr_index_past_the_list_sends_0",
         .call = [] { P::sendProtocol_messageFightPlayBack(7); },
         .code = "mr",
         .fields = Wire().i32(0),
         .arrange = [] { ReturnMessageData::shared()->fightMessages = messages({9001}); }},
        {.label = "cx_door_and_tower_mode",
         .call = [] { P::sendProtocol_cx(2, 1); },
         .code = "cx",
         .fields = Wire().ints({2, 1})},
        {.label = "lz_soldier", .call = [] { P::sendProtocol_lz(1007); }, .code = "lz", .fields = Wire().i32(1007)},

        {.label = "hp_group_0_is_the_current_group",
         .call = [] { P::sendProtocol_hp("hp", 501, 3, 0); },
         .code = "hp",
         .fields = Wire().ints({501, 3, 4}),
         .arrange = [] { record()->setCurrentSquad(4); }},
        {.label = "hp_other_group_unchanged_and_code_ignored",
         .call = [] { P::sendProtocol_hp("zz", 501, 3, 5); },
         .code = "hp",
         .fields = Wire().ints({501, 3, 5}),
         .arrange = [] { record()->setCurrentSquad(4); }},
        {.label = "ip_group_0_is_the_current_group",
         .call = [] { P::sendProtocol_ip("ip", 601, 33, 2, 0); },
         .code = "ip",
         .fields = Wire().ints({601, 33, 2, 1}),
         .arrange = [] { record()->setCurrentSquad(1); }},
        {.label = "ip_take_off_with_slot_0_explicit_group",
         .call = [] { P::sendProtocol_ip("ip", 602, 1, 0, 5); },
         .code = "ip",
         .fields = Wire().ints({602, 1, 0, 5}),
         .arrange = [] { record()->setCurrentSquad(1); }},
        {.label = "ct_player_then_0",
         .call = [] { P::sendProtocol_ct("ct", 88001, 0); },
         .code = "ct",
         .fields = Wire().ints({88001, 0})},
        {.label = "hr_card_and_skill_slot",
         .call = [] { P::sendProtocol_hr(701, 2); },
         .code = "hr",
         .fields = Wire().ints({701, 2})},
        {.label = "hv", .call = [] { P::sendProtocol_hv(702); }, .code = "hv", .fields = Wire().i32(702)},
        {.label = "hk", .call = [] { P::sendProtocol_hk(703); }, .code = "hk", .fields = Wire().i32(703)},
        {.label = "1i_card_and_magic_slot",
         .call = [] { P::sendProtocol_1i(704, 3); },
         .code = "1i",
         .fields = Wire().ints({704, 3})},
        {.label = "1j", .call = [] { P::sendProtocol_1j(705); }, .code = "1j", .fields = Wire().i32(705)},
        {.label = "tt_chapter_and_mode_code_ignored",
         .call = [] { P::sendProtocol_tt("xx", 12, 1); },
         .code = "tt",
         .fields = Wire().ints({12, 1})},
        {.label = "hs_records_the_pending_squad",
         .call = [] { P::sendProtocol_changeSquad(5); },
         .code = "hs",
         .fields = Wire().i32(5),
         .arrange = [] { record()->pendingSquad = 0; },
         .check = [] { EXPECT_EQ(record()->pendingSquad, 5); }},
        {.label = "he_group", .call = [] { P::sendProtocol_he(4); }, .code = "he", .fields = Wire().i32(4)},
        {.label = "ra_seat_then_room",
         .call = [] { P::sendUnlockLoveRoom(2, 105); },
         .code = "ra",
         .fields = Wire().ints({2, 105})},
        {.label = "rb_card_seat_room",
         .call = [] { P::sendChoiceHero(706, 1, 104); },
         .code = "rb",
         .fields = Wire().ints({706, 1, 104})},

        {.label = "gl_code_ignored", .call = [] { P::sendProtocol_gl("zz"); }, .code = "gl", .fields = Wire()},
        {.label = "ht_card_kind_times",
         .call = [] { P::sendProtocol_ht("ht", 707, 3, 100); },
         .code = "ht",
         .fields = Wire().ints({707, 3, 100})},
        {.label = "hh_card_and_kind",
         .call = [] { P::sendProtocol_hh(708, 1); },
         .code = "hh",
         .fields = Wire().ints({708, 1})},
        {.label = "hn", .call = [] { P::sendProtocol_hn(709); }, .code = "hn", .fields = Wire().i32(709)},
        {.label = "hq_card_then_0",
         .call = [] { P::sendProtocol_hq(710, 0); },
         .code = "hq",
         .fields = Wire().ints({710, 0})},
        {.label = "hd", .call = [] { P::sendProtocol_changeAtt(711); }, .code = "hd", .fields = Wire().i32(711)},
        {.label = "hc_keeps_the_zeros_of_its_materials",
         .call =
             [] {
                 // The zeros are sent on here and counted: four entries give a count of 4. This
                 // differs from "hu", "iu", "hj" and "hz", which leave zeros out, so the lists of
                 // these requests cannot share one rule.
                 P::sendProtocol_combineAtt(2, 712, array({801, 0, 803, 0}));
             },
         .code = "hc",
         .fields = ids(Wire().ints({2, 712}), {801, 0, 803, 0})},
        {.label = "3e_card_and_item",
         .call = [] { P::sendProtocol_3e(713, 47192001); },
         .code = "3e",
         .fields = Wire().ints({713, 47192001})},
        {.label = "hx_source_then_target",
         .call = [] { P::sendProtocol_hx(714, 715); },
         .code = "hx",
         .fields = Wire().ints({714, 715})},
        {.label = "hz_hero_materials_and_three_empty_lists",
         .call =
             [] {
                 // Four lists follow the card and the number 2, each written with its own count
                 // after zeros are dropped. {0, 821, 822} becomes 2, 821, 822; {0}, the empty
                 // array and {0, 0} each become a single 0. An empty list still takes its place in
                 // the payload, so the later ones stay where the server looks for them.
                 P::sendProtocol_hz(716, 2, array({0, 821, 822}), array({0}), Json::Value(Json::arrayValue),
                                    array({0, 0}));
             },
         .code = "hz",
         .fields = Wire().ints({716, 2, 2, 821, 822, 0, 0, 0})},
        {.label = "hz_item_material_index_and_quantity",
         .call =
             [] {
                 // Stands in for the three lists that are empty in this row; each of them still
                 // sends its count of 0.
                 const Json::Value none(Json::arrayValue);
                 // The last list holds an item and its quantity side by side. The count is that of
                 // the integers, not of the pairs, so one item gives 2, 47160, 3.
                 P::sendProtocol_hz(717, 0, none, none, none, array({47160, 3}));
             },
         .code = "hz",
         .fields = Wire().ints({717, 0, 0, 0, 0, 2, 47160, 3})},
        {.label = "hi", .call = [] { P::sendProtocol_hi(718); }, .code = "hi", .fields = Wire().i32(718)},

        {.label = "hu_drops_zeros_and_records_the_card",
         .call =
             [] {
                 // Zeros are dropped wherever they stand, and the count is taken afterwards: {0,
                 // 831, 0, 832} goes out as 2, 831, 832. The card id 719 is also kept in the
                 // record, as the check of this row shows.
                 P::sendProtocol_hu("hu", 719, array({0, 831, 0, 832}));
             },
         .code = "hu",
         .fields = ids(Wire().i32(719), {831, 832}),
         .arrange = [] { record()->honeTargetId = 0; },
         .check = [] { EXPECT_EQ(record()->honeTargetId, 719); }},
        {.label = "iu_kind_equipment_materials_and_records_the_equipment",
         .call =
             [] {
                 // Here the kind comes before the equipment id, and it is the equipment, 720, that
                 // ends up in honeTargetId2, not the kind 33. The list is filtered as for "hu", so
                 // {841, 0} is sent as 1, 841.
                 P::sendProtocol_iu("iu", 33, 720, array({841, 0}));
             },
         .code = "iu",
         .fields = ids(Wire().ints({33, 720}), {841}),
         .arrange = [] { record()->honeTargetId2 = 0; },
         .check = [] { EXPECT_EQ(record()->honeTargetId2, 720); }},
        {.label = "in", .call = [] { P::sendProtocol_in(721); }, .code = "in", .fields = Wire().i32(721)},
        {.label = "iq_equipment_then_0",
         .call = [] { P::sendProtocol_iq(722, 0); },
         .code = "iq",
         .fields = Wire().ints({722, 0})},
        {.label = "eq_kind_and_star",
         .call = [] { P::sendProtocol_eq(2, 3); },
         .code = "eq",
         .fields = Wire().ints({2, 3})},
        {.label = "1h", .call = [] { P::sendProtocol_1h(723); }, .code = "1h", .fields = Wire().i32(723)},
        {.label = "hw_source_target_kind",
         .call = [] { P::sendProtocol_hw(724, 725, 1); },
         .code = "hw",
         .fields = Wire().ints({724, 725, 1})},
        {.label = "hj_writes_its_third_parameter_first",
         .call =
             [] {
                 // The order of the arguments is not the order on the wire. The call passes card,
                 // materials, kind; the payload starts with the last of them: 1, 726, then 2, 851,
                 // 852. Bringing the two orders into line on one side alone would break the
                 // request.
                 P::sendProtocol_hj(726, array({851, 0, 852}), 1);
             },
         .code = "hj",
         .fields = ids(Wire().ints({1, 726}), {851, 852})},
        {.label = "hy_kind_then_card",
         .call = [] { P::sendProtocol_hy(1, 727); },
         .code = "hy",
         .fields = Wire().ints({1, 727})},
        {.label = "hf", .call = [] { P::sendProtocol_hf(728); }, .code = "hf", .fields = Wire().i32(728)},
        {.label = "if", .call = [] { P::sendProtocol_if(729); }, .code = "if", .fields = Wire().i32(729)},
        {.label = "ii", .call = [] { P::sendProtocol_ii(730); }, .code = "ii", .fields = Wire().i32(730)},
        {.label = "ik", .call = [] { P::sendProtocol_ik(731); }, .code = "ik", .fields = Wire().i32(731)},
        {.label = "ij_equipment_then_1",
         .call = [] { P::sendProtocol_ij(732, 1); },
         .code = "ij",
         .fields = Wire().ints({732, 1})},
    };
}

// Adds nothing to its base. Each table has a class of its own so that its rows form a separate
// suite, with its own name in the test output and in filters.
class BattleBuilders : public BuilderTableTest {};
TEST_P(BattleBuilders, SendsItsLayout) { runCase(); }
// Makes one test out of each row. ValuesIn copies the rows, so the vector returned by
// battleCases() need not live on. The names come from builderCaseName, and gtest refuses two equal
// names within a suite, so a second row for the same request needs a label that differs.
INSTANTIATE_TEST_SUITE_P(Battle, BattleBuilders, ::testing::ValuesIn(battleCases()), kt::test::builderCaseName);

// ---- inventory, shop, recruiting and campaigns -----------------------------------------

void tutorialAt(int step, int level) {
    // The level is set first, so it is already in place when the tutorial starts. Both values
    // matter to the "po" rows: step 62 at level 10 sends the flag as 1, while step 62 at level 5
    // and step 61 at level 10 send 0.
    record()->setLevel(level);
    TutorialManager::shared()->start(step);
}

// Leaves the tutorial finished. It serves as the arrange step of rows that need no tutorial
// running, and ShopBuilders calls it after each of its tests to undo what the other rows set up.
void tutorialOver() {
    TutorialManager::shared()->setTutEnd();
    TutorialManager::shared()->setProgressFromServer(105);
}

// Rows for selling, opening boxes, buying, recruiting and campaigns. Several of them depend on
// state besides the arguments: "hg" and "po" add a flag that comes from the tutorial's progress,
// and "ic" reads the state of the box. Those rows set that state in their arrange step. Of the two
// "vb" rows, the silent one alone sets waits to false; the payload is empty in both.
std::vector<BuilderCase> shopCases() {
    return {
        {.label = "hm_non_zero_ids_code_ignored",
         .call =
             [] {
                 // Drops the leading zero and counts what is left: 2, 901, 902. The code passed in
                 // is a wrong one on purpose, and "hm" is expected regardless.
                 P::sendProtocol_hm("zz", array({0, 901, 902}));
             },
         .code = "hm",
         .fields = ids({901, 902})},
        {.label = "im_non_zero_ids",
         .call =
             [] {
                 // The zero is at the end here, so together with the "hm" row both ends of a list
                 // are covered. What goes out is 1, 903.
                 P::sendProtocol_im("im", array({903, 0}));
             },
         .code = "im",
         .fields = ids({903})},
        {.label = "om_all_zeros_send_count_0",
         .call =
             [] {
                 // With nothing left after the zeros are dropped, the request is still sent, and
                 // its payload is a lone count of 0.
                 P::sendProtocol_om("om", array({0, 0, 0}));
             },
         .code = "om",
         .fields = Wire().i32(0)},
        {.label = "ho_ascending_whatever_the_order_chosen_and_kept",
         .call =
             [] {
                 // The ids are given out of order on purpose. They travel in a std::set, which is
                 // walked from the smallest up, so the payload is 3, 911, 913, 915 whatever order
                 // the player chose them in.
                 P::sendProtocol_ho({915, 911, 913});
             },
         .code = "ho",
         .fields = ids({911, 913, 915}),
         .arrange = [] { ReturnTrainingData::shared()->chosenIds = {1}; },
         .check =
             [] {
                 // The set held {1} before the call. Finding exactly the three new ids shows that
                 // the choice was replaced and not added to.
                 EXPECT_EQ(ReturnTrainingData::shared()->chosenIds, (std::set<int>{911, 913, 915}));
             }},
        {.label = "io_ascending_and_kept",
         .call =
             [] {
                 // Works like "ho" but for equipment, and keeps its choice in a different object,
                 // ReturnEquipOperationData. The payload is 2, 921, 925.
                 P::sendProtocol_io({925, 921});
             },
         .code = "io",
         .fields = ids({921, 925}),
         .arrange = [] { ReturnEquipOperationData::shared()->chosenIds.clear(); },
         .check =
             [] {
                 // The set was cleared beforehand, so both ids come from this call.
                 EXPECT_EQ(ReturnEquipOperationData::shared()->chosenIds, (std::set<int>{921, 925}));
             }},
        {.label = "io_empty_set_sends_count_0",
         .call = [] { P::sendProtocol_io({}); },
         .code = "io",
         .fields = Wire().i32(0)},
        {.label = "ic_with_a_key_sends_the_box_kind_and_records_the_context",
         .call = [] { P::sendProtocol_openBox(1, 47112, 10); },
         .code = "ic",
         .fields = Wire().ints({1, 10}),
         .arrange = [] { record()->setBoxState(1, 3); },
         .check =
             [] {
                 // The key item is an argument but not part of the payload, which is just the kind
                 // and the count: 1, 10. The record keeps the kind, the key, and the state the box
                 // had before opening, here the 3 that the arrange step stored for kind 1.
                 EXPECT_EQ(record()->openBoxKind, 1);
                 EXPECT_EQ(record()->openBoxKeyItem, 47112);
                 EXPECT_EQ(record()->openBoxStateBefore, 3);
             }},
        {.label = "ic_paid_with_gold_sends_the_kind_plus_3_and_records_the_kind",
         .call = [] { P::sendProtocol_openBox(2, -1, 1); },
         .code = "ic",
         .fields = Wire().ints({5, 1}),
         .arrange = [] { record()->setBoxState(2, 1); },
         .check =
             [] {
                 // A key of -1 means the box is paid for with gold. On the wire that is expressed
                 // by adding 3 to the kind, so kind 2 is sent as 5. The record keeps the plain 2,
                 // so whoever reads it does not have to subtract anything; mixing up the two
                 // numbers would point at the wrong box.
                 EXPECT_EQ(record()->openBoxKind, 2);
                 EXPECT_EQ(record()->openBoxKeyItem, -1);
                 EXPECT_EQ(record()->openBoxStateBefore, 1);
             }},
        {.label = "ie_item_and_count",
         .call = [] { P::sendProtocol_useItem(931, 7); },
         .code = "ie",
         .fields = Wire().ints({931, 7})},
        {.label = "xl", .call = [] { P::sendProtocol_getShopData(); }, .code = "xl", .fields = Wire()},
        {.label = "xb_records_the_good",
         .call = [] { P::sendProtocol_buyShopItem(941); },
         .code = "xb",
         .fields = Wire().i32(941),
         .arrange = [] { ReturnShopData::shared()->buyingGoodId = 0; },
         .check = [] { EXPECT_EQ(ReturnShopData::shared()->buyingGoodId, 941); }},
        {.label = "uv_package",
         .call = [] { P::sendProtocol_buyShopVipItem(65003); },
         .code = "uv",
         .fields = Wire().i32(65003)},
        {.label = "2a", .call = [] { P::sendProtocol_2a(); }, .code = "2a", .fields = Wire()},
        {.label = "2b", .call = [] { P::sendProtocol_2b(); }, .code = "2b", .fields = Wire()},
        {.label = "2c_row", .call = [] { P::sendProtocol_2c(4); }, .code = "2c", .fields = Wire().i32(4)},
        {.label = "gs", .call = [] { P::sendProtocol_gs(); }, .code = "gs", .fields = Wire()},
        {.label = "uc", .call = [] { P::sendProtocol_uc(); }, .code = "uc", .fields = Wire()},
        {.label = "rc", .call = [] { P::sendUnlockPos(); }, .code = "rc", .fields = Wire()},
        {.label = "ro_reward", .call = [] { P::sendProtocol_ro(3); }, .code = "ro", .fields = Wire().i32(3)},
        {.label = "ar", .call = [] { P::sendProtocol_ar(); }, .code = "ar", .fields = Wire()},

        {.label = "hg_tier_and_the_recruiting_tutorial_flag",
         .call = [] { P::sendProtocol_hg("hg", 4); },
         .code = "hg",
         .fields = Wire().ints({4, 1}),
         .arrange = [] { TutorialManager::shared()->setProgressFromServer(5); }},
        {.label = "hg_outside_the_recruiting_tutorial_code_ignored",
         .call = [] { P::sendProtocol_hg("zz", 3); },
         .code = "hg",
         .fields = Wire().ints({3, 0}),
         .arrange = tutorialOver},
        {.label = "ha_tier", .call = [] { P::sendProtocol_ha(2); }, .code = "ha", .fields = Wire().i32(2)},
        {.label = "ab_draw_kind",
         .call = [] { P::sendProtocol_recruitingFestivalChouQu(2); },
         .code = "ab",
         .fields = Wire().i32(2)},
        {.label = "po_at_tutorial_step_62_flags_it",
         .call = [] { P::sendProtocol_po("po", 951); },
         .code = "po",
         .fields = Wire().ints({951, 1}),
         .arrange = [] { tutorialAt(62, 10); }},
        {.label = "pu_same_layout_under_its_own_code",
         .call = [] { P::sendProtocol_po("pu", 951); },
         .code = "pu",
         .fields = Wire().ints({951, 1}),
         .arrange = [] { tutorialAt(62, 10); }},
        {.label = "po_at_another_tutorial_step",
         .call = [] { P::sendProtocol_po("po", 952); },
         .code = "po",
         .fields = Wire().ints({952, 0}),
         .arrange = [] { tutorialAt(61, 10); }},
        {.label = "po_step_62_below_its_level_is_no_tutorial",
         .call = [] { P::sendProtocol_po("po", 953); },
         .code = "po",
         .fields = Wire().ints({953, 0}),
         .arrange = [] { tutorialAt(62, 5); }},
        {.label = "pu_after_the_tutorial",
         .call = [] { P::sendProtocol_po("pu", 954); },
         .code = "pu",
         .fields = Wire().ints({954, 0}),
         .arrange = tutorialOver},
        {.label = "pc_pet", .call = [] { P::sendProtocol_pc(955); }, .code = "pc", .fields = Wire().i32(955)},
        {.label = "pp_pet_slot_group_code_ignored",
         .call = [] { P::sendProtocol_pp("zz", 956, 101, 5); },
         .code = "pp",
         .fields = Wire().ints({956, 101, 5})},
        {.label = "pb_sends_the_code_given", .call = [] { P::sendProtocol_pb("pb"); }, .code = "pb", .fields = Wire()},

        {.label = "te_records_the_phase",
         .call = [] { P::sendProtocol_te(30301, 0); },
         .code = "te",
         .fields = Wire().ints({30301, 0}),
         .arrange = [] { ReturnTaskData::shared()->currentPhase = 0; },
         .check = [] { EXPECT_EQ(ReturnTaskData::shared()->currentPhase, 30301); }},
        {.label = "tb_records_the_phase",
         .call = [] { P::sendProtocol_buyFreeTimes(30302, 1); },
         .code = "tb",
         .fields = Wire().ints({30302, 1}),
         .arrange = [] { ReturnTaskData::shared()->currentPhase = 0; },
         .check = [] { EXPECT_EQ(ReturnTaskData::shared()->currentPhase, 30302); }},
        {.label = "1a", .call = [] { P::sendProtocol_1a(); }, .code = "1a", .fields = Wire()},
        {.label = "1b_level", .call = [] { P::sendProtocol_1b(6); }, .code = "1b", .fields = Wire().i32(6)},
        {.label = "1d_task_number",
         .call = [] { P::sendProtocol_1d(23101); },
         .code = "1d",
         .fields = Wire().i32(23101)},
        {.label = "1e", .call = [] { P::sendProtocol_1e(); }, .code = "1e", .fields = Wire()},
        {.label = "1f", .call = [] { P::sendProtocol_1f(); }, .code = "1f", .fields = Wire()},
        {.label = "1g_row", .call = [] { P::sendProtocol_1g(5); }, .code = "1g", .fields = Wire().i32(5)},
        {.label = "3b_level_id", .call = [] { P::sendProtocol_3b(40012); }, .code = "3b", .fields = Wire().i32(40012)},
        {.label = "3c", .call = [] { P::sendProtocol_3c(); }, .code = "3c", .fields = Wire()},
        {.label = "3f", .call = [] { P::sendProtocol_3f(); }, .code = "3f", .fields = Wire()},
        {.label = "3g", .call = [] { P::sendProtocol_3g(); }, .code = "3g", .fields = Wire()},
        {.label = "cp_tower_mode", .call = [] { P::sendProtocol_cp(1); }, .code = "cp", .fields = Wire().i32(1)},
        {.label = "cc_choice_then_mode",
         .call = [] { P::sendProtocol_cc(7, 1); },
         .code = "cc",
         .fields = Wire().ints({7, 1})},
        {.label = "cf_choice_then_mode",
         .call = [] { P::sendProtocol_cf(8, 0); },
         .code = "cf",
         .fields = Wire().ints({8, 0})},
        {.label = "cz_tower_mode", .call = [] { P::sendProtocol_cz(1); }, .code = "cz", .fields = Wire().i32(1)},
        {.label = "cy_tower_mode", .call = [] { P::sendProtocol_cy(0); }, .code = "cy", .fields = Wire().i32(0)},
        {.label = "cr_tower_mode",
         .call = [] { P::sendProtocol_hardTrainingLeaderBoard(1); },
         .code = "cr",
         .fields = Wire().i32(1)},
        {.label = "qs_channel_and_text",
         .call = [] { P::sendProtocol_qs(6, "冲啊 go"); },
         .code = "qs",
         .fields = Wire().i32(6).str("冲啊 go")},
        {.label = "va", .call = [] { P::sendGetUnionBossRank_va(); }, .code = "va", .fields = Wire()},
        {.label = "vb_asked_from_the_boss_button_waits",
         .call = [] { P::sendGetUnionBossInfo_vb(true); },
         .code = "vb",
         .fields = Wire()},
        {.label = "vb_silent_refresh_does_not_wait",
         .call = [] { P::sendGetUnionBossInfo_vb(false); },
         .code = "vb",
         .fields = Wire(),
         .waits = false},
        {.label = "vc", .call = [] { P::sendFightUnionBoss_vc(); }, .code = "vc", .fields = Wire()},
        {.label = "vd", .call = [] { P::sendReviveUnionBoss_vd(); }, .code = "vd", .fields = Wire()},
        {.label = "ve_currency",
         .call = [] { P::sendInspiringUnionBoss_ve(1); },
         .code = "ve",
         .fields = Wire().i32(1)},
    };
}

// Unlike the other suites this one cleans up after itself, because its rows move the shared
// tutorial forward and back.
class ShopBuilders : public BuilderTableTest {
protected:
    void TearDown() override {
        // Runs after a failed row too, since gtest calls TearDown either way. It comes before the
        // base class's TearDown, while the harness is still set up. Without it, a row that ends at
        // step 62 would leave that step behind for whichever test runs next.
        tutorialOver();
        BuilderTableTest::TearDown();
    }
};
TEST_P(ShopBuilders, SendsItsLayout) { runCase(); }
INSTANTIATE_TEST_SUITE_P(Shop, ShopBuilders, ::testing::ValuesIn(shopCases()), kt::test::builderCaseName);

// A class of its own for a plain TEST_F. It uses the set-up of the table tests but has no row, so
// its test must not call runCase() or anything else that asks for the current parameter.
class SaleLog : public BuilderTableTest {};

TEST_F(SaleLog, EverySoldIdIsLoggedAndNoZero) {
    // Both recorders are created before the first call, so that they see the log lines and the
    // frames of all three sales.
    engine::LogCapture log;
    kt::test::SentFrames sent;
    // The three calls put a zero in the middle, at the front and nowhere. Four real ids go in, and
    // the log must show those four and no line for a zero.
    P::sendProtocol_hm("hm", array({961, 0, 962}));
    P::sendProtocol_im("im", array({0, 963}));
    P::sendProtocol_om("om", array({964}));
    std::vector<std::string> logged;
    for (const std::string& line : log.lines()) {
        // rfind with position 0 can match only at the very start, which makes it a test for the
        // prefix. Other lines in the log are passed over. The prefix has to agree with the
        // client's log text letter for letter, or nothing is collected and the comparison below
        // fails.
        if (line.rfind("recieve id is ", 0) == 0) logged.push_back(line);
    }
    // Compares the order as well: ids are logged in the order of the calls and, within a call, in
    // the order of its list.
    EXPECT_EQ(logged, (std::vector<std::string>{"recieve id is 961", "recieve id is 962", "recieve id is 963",
                                                "recieve id is 964"}));
    // One frame per call. Logging four ids must not turn into four requests.
    EXPECT_EQ(sent.codes(), (std::vector<std::string>{"hm", "im", "om"}));
}

// ---- PvP raids, rankings and arenas ----------------------------------------------------

std::vector<BuilderCase> raidCases() {
    // Mostly requests whose arguments go out in the order given. Different kinds of value are
    // drawn from different ranges, with player ids starting at 88001, so that a swap cannot go
    // unnoticed: for "ca" the expected 88002, 1602, 4 would no longer match if any two changed
    // places. Names in Chinese are included to show that strings longer in bytes than in
    // characters are measured correctly.
    return {
        {.label = "cl_list_and_two_ints_code_ignored",
         .call = [] { P::sendProtocol_cl("zz", 2, 1501, 3); },
         .code = "cl",
         .fields = Wire().ints({2, 1501, 3})},
        {.label = "sc", .call = [] { P::sendProtocol_sc("sc"); }, .code = "sc", .fields = Wire()},
        {.label = "gr_tier", .call = [] { P::sendProtocol_gr("gr", 11); }, .code = "gr", .fields = Wire().i32(11)},
        {.label = "sr_leaderboard", .call = [] { P::sendProtocol_sr("sr", 2); }, .code = "sr", .fields = Wire().i32(2)},
        {.label = "yi", .call = [] { P::sendProtocol_yi(); }, .code = "yi", .fields = Wire()},
        {.label = "xx", .call = [] { P::sendProtocol_xx(); }, .code = "xx", .fields = Wire()},
        {.label = "xe_row_id", .call = [] { P::sendProtocol_xe(1601); }, .code = "xe", .fields = Wire().i32(1601)},
        {.label = "ca_opponent_pet_fragment",
         .call = [] { P::sendProtocol_ca(88002, 1602, 4); },
         .code = "ca",
         .fields = Wire().ints({88002, 1602, 4})},
        {.label = "cd_opponent", .call = [] { P::sendProtocol_cd(88003); }, .code = "cd", .fields = Wire().i32(88003)},
        {.label = "4a", .call = [] { P::sendProtocol_4a(); }, .code = "4a", .fields = Wire()},
        {.label = "yo", .call = [] { P::sendProtocol_yo(); }, .code = "yo", .fields = Wire()},
        {.label = "ya_team_name",
         .call = [] { P::sendProtocol_ya("三人行"); },
         .code = "ya",
         .fields = Wire().str("三人行")},
        {.label = "yb_player", .call = [] { P::sendProtocol_yb(88004); }, .code = "yb", .fields = Wire().i32(88004)},
        {.label = "yc_by_name", .call = [] { P::sendProtocol_yc("bob"); }, .code = "yc", .fields = Wire().str("bob")},
        {.label = "yc_list_type_sends_four_zero_bytes",
         .call = [] { P::sendProtocol_yc(""); },
         .code = "yc",
         .fields = Wire().i32(0)},
        {.label = "yt", .call = [] { P::sendProtocol_yt(); }, .code = "yt", .fields = Wire()},
        {.label = "yd", .call = [] { P::sendProtocol_yd(); }, .code = "yd", .fields = Wire()},
        {.label = "yf", .call = [] { P::sendProtocol_yf(); }, .code = "yf", .fields = Wire()},
        {.label = "ye_player", .call = [] { P::sendProtocol_ye(88005); }, .code = "ye", .fields = Wire().i32(88005)},
        {.label = "yn_member_then_position",
         .call = [] { P::sendProtocol_yn(88006, 2); },
         .code = "yn",
         .fields = Wire().ints({88006, 2})},
        {.label = "ym_team_and_server",
         .call = [] { P::sendProtocol_ym(1701, "s12"); },
         .code = "ym",
         .fields = Wire().i32(1701).str("s12")},
        {.label = "yg", .call = [] { P::sendProtocol_yg(); }, .code = "yg", .fields = Wire()},
        {.label = "yh_two_ints_before_three_strings",
         .call = [] { P::sendProtocol_yh(1702, 1, "s3", "zone-b", "红队"); },
         .code = "yh",
         .fields = Wire().ints({1702, 1}).str("s3").str("zone-b").str("红队")},
        {.label = "yr", .call = [] { P::sendProtocol_yr(); }, .code = "yr", .fields = Wire()},
        {.label = "yk_item", .call = [] { P::sendProtocol_yk(6); }, .code = "yk", .fields = Wire().i32(6)},
        // The squad button of tag 13 is row 1, slot 3 + 2; tag 21 is row 2, slot 1.
        {.label = "ys_button_13",
         .call = [] { P::sendProtocol_ys(1, 5); },
         .code = "ys",
         .fields = Wire().ints({1, 5})},
        {.label = "ys_button_21",
         .call = [] { P::sendProtocol_ys(2, 1); },
         .code = "ys",
         .fields = Wire().ints({2, 1})},
        {.label = "4b", .call = [] { P::sendProtocol_4b(); }, .code = "4b", .fields = Wire()},
        {.label = "4c", .call = [] { P::sendProtocol_4c(); }, .code = "4c", .fields = Wire()},
        {.label = "4d_card", .call = [] { P::sendProtocol_4d(1703); }, .code = "4d", .fields = Wire().i32(1703)},
        {.label = "4e", .call = [] { P::sendProtocol_4e(); }, .code = "4e", .fields = Wire()},
        {.label = "3d_item", .call = [] { P::sendProtocol_3d(1704); }, .code = "3d", .fields = Wire().i32(1704)},
    };
}

// The rows of this suite have no arrange or check step, so they test the payload and the code
// without touching shared state.
class RaidBuilders : public BuilderTableTest {};
TEST_P(RaidBuilders, SendsItsLayout) { runCase(); }
INSTANTIATE_TEST_SUITE_P(Raids, RaidBuilders, ::testing::ValuesIn(raidCases()), kt::test::builderCaseName);

// ---- coalition, coalition battles and country war --------------------------------------

Json::Value allocation() {
    // Builds six rows, for duties 0 to 5, holding 100 to 105. Each value gives away the index it
    // came from, so the payload of "lm" shows directly which elements were read and in what order.
    Json::Value rows(Json::arrayValue);
    // The bound is inclusive: element 5 has to exist, because it is the first one "lm" sends.
    for (int duty = 0; duty <= 5; ++duty) {
        Json::Value row(Json::objectValue);
        row["allocatedRes"] = 100 + duty;
        rows.append(row);
    }
    return rows;
}

// Rows for the coalition and the country war. Watch the order of arguments in those that place a
// member: "lp" and "5g" send the position first and the member after it, while "ld" starts with
// the member. "ld" also passes its duty slot through as given, so 7 is sent as 7 and not limited
// to a range.
std::vector<BuilderCase> coalitionCases() {
    return {
        {.label = "lc_name", .call = [] { P::sendProtocol_lc("铁血"); }, .code = "lc", .fields = Wire().str("铁血")},
        {.label = "ll_clears_the_search_flag_when_browsing",
         .call = [] { P::sendProtocol_ll(1, 10, 30, ""); },
         .code = "ll",
         .fields = Wire().ints({1, 10, 30}).str(""),
         .arrange = [] { ReturnCoalitionData::shared()->set_isSearch(1); },
         .check = [] { EXPECT_EQ(ReturnCoalitionData::shared()->get_isSearch(), 0); }},
        {.label = "ll_clears_the_search_flag_for_a_search_too",
         .call = [] { P::sendProtocol_ll(0, 20, 0, "wolf"); },
         .code = "ll",
         .fields = Wire().ints({0, 20, 0}).str("wolf"),
         .arrange = [] { ReturnCoalitionData::shared()->set_isSearch(1); },
         .check = [] { EXPECT_EQ(ReturnCoalitionData::shared()->get_isSearch(), 0); }},
        {.label = "ls", .call = [] { P::sendProtocol_ls(); }, .code = "ls", .fields = Wire()},
        {.label = "le_coalition", .call = [] { P::sendProtocol_le(2001); }, .code = "le", .fields = Wire().i32(2001)},
        {.label = "lu", .call = [] { P::sendProtocol_lu(); }, .code = "lu", .fields = Wire()},
        {.label = "lq", .call = [] { P::sendProtocol_lq(); }, .code = "lq", .fields = Wire()},
        {.label = "ly", .call = [] { P::sendProtocol_ly(); }, .code = "ly", .fields = Wire()},
        {.label = "lr_member", .call = [] { P::sendProtocol_lr(88007); }, .code = "lr", .fields = Wire().i32(88007)},
        {.label = "ld_member_duty_slot_position",
         .call = [] { P::sendProtocol_ld(88008, 3, 2); },
         .code = "ld",
         .fields = Wire().ints({88008, 3, 2})},
        {.label = "ld_any_duty_slot_unchanged",
         .call = [] { P::sendProtocol_ld(88009, 7, 0); },
         .code = "ld",
         .fields = Wire().ints({88009, 7, 0})},
        {.label = "lm_five_ints_from_element_5_down_to_1",
         .call =
             [] {
                 Json::Value rows = allocation();
                 // The array is read backwards, from element 5 to element 1, which gives 105, 104,
                 // 103, 102, 101. Element 0, with its 100, is not sent. There is no count in
                 // front, so the server can tell the duties apart by position alone.
                 P::sendProtocol_lm(rows);
             },
         .code = "lm",
         .fields = Wire().ints({105, 104, 103, 102, 101})},
        {.label = "lm_short_array_sends_0_for_the_missing_duties",
         .call =
             [] {
                 Json::Value rows = allocation();
                 // Leaves elements 0 to 2. Reading from 5 down then finds three of them missing
                 // and sends 0 for each, followed by 102 and 101. The payload keeps its five
                 // integers, as it must, since a shorter one would shift the duties.
                 rows.resize(3);
                 P::sendProtocol_lm(rows);
             },
         .code = "lm",
         .fields = Wire().ints({0, 0, 0, 102, 101})},
        {.label = "lo", .call = [] { P::getCoalitionNotice_lo(); }, .code = "lo", .fields = Wire()},
        {.label = "lb_notice",
         .call = [] { P::sendCoalitionNotice_lb("今晚八点"); },
         .code = "lb",
         .fields = Wire().str("今晚八点")},
        {.label = "jm", .call = [] { P::sendProtocal_jm(); }, .code = "jm", .fields = Wire()},
        {.label = "jl", .call = [] { P::sendProtocol_jl(); }, .code = "jl", .fields = Wire()},
        {.label = "je_group_and_task",
         .call = [] { P::sendProtocol_je(2, 3); },
         .code = "je",
         .fields = Wire().ints({2, 3})},
        {.label = "ja", .call = [] { P::sendProtocol_ja(); }, .code = "ja", .fields = Wire()},
        {.label = "jr", .call = [] { P::sendProtocol_jr(); }, .code = "jr", .fields = Wire()},
        {.label = "lx_refresh_count", .call = [] { P::sendProtocol_lx(4); }, .code = "lx", .fields = Wire().i32(4)},
        {.label = "xm", .call = [] { P::getUnionShopData(); }, .code = "xm", .fields = Wire()},
        {.label = "xn_row", .call = [] { P::unionShopExchange(9); }, .code = "xn", .fields = Wire().i32(9)},
        {.label = "l8", .call = [] { P::sendProtocol_l8(); }, .code = "l8", .fields = Wire()},

        {.label = "jd", .call = [] { P::getUnionDefList(); }, .code = "jd", .fields = Wire()},
        {.label = "lp_position_then_member",
         .call = [] { P::setUnionDefPos(3, 88010); },
         .code = "lp",
         .fields = Wire().ints({3, 88010})},
        {.label = "lf_name", .call = [] { P::sendProtocol_lf("tiger"); }, .code = "lf", .fields = Wire().str("tiger")},
        {.label = "lf_empty_lists_the_targets",
         .call = [] { P::sendProtocol_lf(""); },
         .code = "lf",
         .fields = Wire().i32(0)},
        {.label = "lk_coalition_and_server",
         .call = [] { P::sendProtocol_lk(2002, "s7"); },
         .code = "lk",
         .fields = Wire().i32(2002).str("s7")},
        {.label = "l#", .call = [] { P::sendProtocol_fightTimes(); }, .code = "l#", .fields = Wire()},
        {.label = "lj_officer_flag_and_an_empty_text",
         .call = [] { P::sendProtocol_lj(1, ""); },
         .code = "lj",
         .fields = Wire().ints({1, 0})},
        {.label = "lh", .call = [] { P::sendProtocol_lh(); }, .code = "lh", .fields = Wire()},

        {.label = "5a", .call = [] { P::sendProtocol_5a(); }, .code = "5a", .fields = Wire()},
        {.label = "5b_nation", .call = [] { P::sendProtocol_5b(3); }, .code = "5b", .fields = Wire().i32(3)},
        {.label = "5i", .call = [] { P::sendProtocol_5i(); }, .code = "5i", .fields = Wire()},
        {.label = "5j", .call = [] { P::sendProtocol_5j(); }, .code = "5j", .fields = Wire()},
        {.label = "5c_nation", .call = [] { P::sendProtocol_5c(4); }, .code = "5c", .fields = Wire().i32(4)},
        {.label = "5l_nation", .call = [] { P::sendProtocol_5l(5); }, .code = "5l", .fields = Wire().i32(5)},
        {.label = "5o_nation", .call = [] { P::sendProtocol_5o(6); }, .code = "5o", .fields = Wire().i32(6)},
        {.label = "5m", .call = [] { P::sendProtocol_5m(); }, .code = "5m", .fields = Wire()},
        {.label = "5n_nation_and_answer",
         .call = [] { P::sendProtocol_5n(7, 1); },
         .code = "5n",
         .fields = Wire().ints({7, 1})},
        {.label = "5d_nation", .call = [] { P::sendProtocol_5d(1); }, .code = "5d", .fields = Wire().i32(1)},
        {.label = "5s_nation_and_target",
         .call = [] { P::sendProtocol_5s(2, 6); },
         .code = "5s",
         .fields = Wire().ints({2, 6})},
        {.label = "5e_nation_and_stronghold",
         .call = [] { P::sendProtocol_5e(3, 11); },
         .code = "5e",
         .fields = Wire().ints({3, 11})},
        {.label = "5t_nation_position_target",
         .call = [] { P::sendProtocol_5t(4, 12, 5); },
         .code = "5t",
         .fields = Wire().ints({4, 12, 5})},
        {.label = "5h_nation", .call = [] { P::sendProtocol_5h(2); }, .code = "5h", .fields = Wire().i32(2)},
        {.label = "5f", .call = [] { P::sendProtocol_5f(); }, .code = "5f", .fields = Wire()},
        {.label = "5g_position_then_member",
         .call = [] { P::sendProtocol_5g(2, 88011); },
         .code = "5g",
         .fields = Wire().ints({2, 88011})},
        {.label = "5p", .call = [] { P::sendProtocol_5p(); }, .code = "5p", .fields = Wire()},
        {.label = "5q", .call = [] { P::sendProtocol_5q(); }, .code = "5q", .fields = Wire()},
        {.label = "5r_position_defender_server",
         .call = [] { P::sendProtocol_5r(3, 88012, "s9"); },
         .code = "5r",
         .fields = Wire().ints({3, 88012}).str("s9")},
        {.label = "5k_nation", .call = [] { P::sendProtocol_5k(6); }, .code = "5k", .fields = Wire().i32(6)},
    };
}

// Same pattern as the suites above. The arrange steps here touch one piece of shared state, the
// coalition's search flag, which both "ll" rows set to 1 and expect back as 0.
class CoalitionBuilders : public BuilderTableTest {};
TEST_P(CoalitionBuilders, SendsItsLayout) { runCase(); }
INSTANTIATE_TEST_SUITE_P(Coalition, CoalitionBuilders, ::testing::ValuesIn(coalitionCases()),
                         kt::test::builderCaseName);

// ---- social features, events and daily rewards -----------------------------------------

// One "fc" row: the sub-command sent and the friend action recorded.
BuilderCase friendCase(const char* label, void (*builder)(int), int playerId, int command, int action) {
    // The lambdas capture by value, because they run long after this function has returned and its
    // parameters are gone. The action starts as kUnblocked, a value that the rows for the other
    // builders do not expect, so a match shows that the builder wrote it. The payload is the
    // sub-command followed by the player: 1, 88101 for adding an enemy.
    return {.label = label,
            .call = [=] { builder(playerId); },
            .code = "fc",
            .fields = Wire().ints({command, playerId}),
            .arrange = [] { ReturnSocialData::shared()->actionType = ReturnSocialData::kUnblocked; },
            .check = [=] { EXPECT_EQ(ReturnSocialData::shared()->actionType, action); }};
}

// Rows for friends, mail, events and daily rewards. Most events send nothing beyond the user id,
// so what these rows mainly pin down is the code. The ones to take care with are "fc", which packs
// nine operations into one code, and the mail rows, where an index goes in and an id goes out.
std::vector<BuilderCase> socialCases() {
    using S = ReturnSocialData;
    // The sub-command sent and the action recorded are separate numbers. Blocking a player sends 7
    // and records 8; lifting the block sends 8 and leaves the action at 7, the value arranged
    // beforehand. Treating one as the other would swap the two operations.
    return {
        friendCase("fc_sendRequest", P::sendProtocol_fc_sendRequest, 88100, 0, S::kRequestSent),
        friendCase("fc_addEnemy", P::sendProtocol_fc_addEnemy, 88101, 1, S::kEnemyAdded),
        friendCase("fc_acceptRequest", P::sendProtocol_fc_acceptRequest, 88102, 2, S::kRequestAccepted),
        friendCase("fc_declineRequest", P::sendProtocol_fc_declineRequest, 88103, 3, S::kRequestDeclined),
        friendCase("fc_deleteRequest", P::sendProtocol_fc_deleteRequest, 88104, 4, S::kRequestDeleted),
        friendCase("fc_deleteFriend", P::sendProtocol_fc_deleteFriend, 88105, 5, S::kFriendDeleted),
        friendCase("fc_deleteEnemy", P::sendProtocol_fc_deleteEnemy, 88106, 6, S::kEnemyDeleted),
        friendCase("fc_defriend_sends_7_records_8", P::sendProtocol_fc_defriend, 88107, 7, 8),
        // The screen has recorded 7 itself; the builder leaves it.
        friendCase("fc_cancelDefriend_sends_8_keeps_the_action", P::sendProtocol_fc_cancelDefriend, 88108, 8, 7),
        {.label = "fs", .call = [] { P::sendProtocol_fs(); }, .code = "fs", .fields = Wire()},
        {.label = "ff_search_by_name",
         .call = [] { P::sendProtocol_ff(1, "小明"); },
         .code = "ff",
         .fields = Wire().i32(1).str("小明")},
        {.label = "ff_recommended_players",
         .call = [] { P::sendProtocol_ff(0, ""); },
         .code = "ff",
         .fields = Wire().ints({0, 0})},
        {.label = "fm_player_and_text",
         .call = [] { P::sendProtocol_fm(88109, "hi there"); },
         .code = "fm",
         .fields = Wire().i32(88109).str("hi there")},
        {.label = "rk_friend", .call = [] { P::sendProtocol_rk(88110); }, .code = "rk", .fields = Wire().i32(88110)},
        {.label = "rl_friend", .call = [] { P::sendProtocol_rl(88111); }, .code = "rl", .fields = Wire().i32(88111)},
        {.label = "rp", .call = [] { P::sendProtocol_rp(); }, .code = "rp", .fields = Wire()},
        {.label = "rq", .call = [] { P::sendProtocol_rq(); }, .code = "rq", .fields = Wire()},
        {.label = "cb_records_mode_target_and_the_rank_before",
         .call = [] { P::sendProtocol_cb("cb", 3, 88112, 1801, 1802, 1803); },
         .code = "cb",
         .fields = Wire().ints({3, 88112, 1801, 1802, 1803}),
         .arrange =
             [] {
                 // The rank is state the builder has to fetch for itself, as it is not among the
                 // arguments. The other three fields are cleared so that the check cannot pass on
                 // what an earlier fight left there.
                 record()->setRank(77);
                 record()->rankBeforeFight = 0;
                 GameLayer::instance()->battleMode = 0;
                 GameLayer::instance()->battleTarget = 0;
             },
         .check =
             [] {
                 // The mode and the target are the first two arguments, kept for use after the
                 // request has gone. All five arguments are sent as well, in the order given.
                 EXPECT_EQ(GameLayer::instance()->battleMode, 3);
                 EXPECT_EQ(GameLayer::instance()->battleTarget, 88112);
                 // The rank as it stood before the fight, copied when the request is made. It is
                 // in the record but not in the payload.
                 EXPECT_EQ(record()->rankBeforeFight, 77);
             }},
        {.label = "cb_friend_spar_code_ignored",
         .call = [] { P::sendProtocol_cb("zz", 4, 88113, 0, 0, -1); },
         .code = "cb",
         .fields = Wire().ints({4, 88113, 0, 0, -1})},
        {.label = "ms_records_the_box",
         .call = [] { P::sendProtocol_ms(1); },
         .code = "ms",
         .fields = Wire().i32(1),
         .arrange = [] { ReturnMessageData::shared()->readAllType = 0; },
         .check = [] { EXPECT_EQ(ReturnMessageData::shared()->readAllType, 1); }},
        {.label = "md_sends_the_id_of_the_normal_message_at_the_index",
         .call = [] { P::sendProtocol_md(2); },
         .code = "md",
         .fields = Wire().i32(7003),
         .arrange =
             [] {
                 // The mirror image of the "mr" row: this request reads the normal list. Index 2
                 // gives 7003 there and 9003 in the fight list, and both lists are long enough for
                 // the index, so a mix-up would show as a wrong id and not as a 0.
                 ReturnMessageData::shared()->normalMessages = messages({7001, 7002, 7003});
                 ReturnMessageData::shared()->fightMessages = messages({9001, 9002, 9003});
                 ReturnMessageData::shared()->selectedIndex = 0;
             },
         .check = [] { EXPECT_EQ(ReturnMessageData::shared()->selectedIndex, 2); }},
        {.label = "mi_sends_the_id_of_the_normal_message_at_the_index",
         .call = [] { P::sendProtocol_messageFetchAttachment(0); },
         .code = "mi",
         .fields = Wire().i32(7001),
         .arrange =
             [] {
                 ReturnMessageData::shared()->normalMessages = messages({7001, 7002});
                 // The expected index is 0, so the field must start at something else. Had it
                 // started at 0, the check would hold even if the builder did not record the
                 // index.
                 ReturnMessageData::shared()->selectedIndex = 5;
             },
         .check = [] { EXPECT_EQ(ReturnMessageData::shared()->selectedIndex, 0); }},
        {.label = "l3", .call = [] { P::sendBatchRefuse_l3(); }, .code = "l3", .fields = Wire()},
        {.label = "lv", .call = [] { P::getUnionMemberApplications(); }, .code = "lv", .fields = Wire()},
        {.label = "lt_applicant",
         .call = [] { P::agreeMemberJoinUnion(88114); },
         .code = "lt",
         .fields = Wire().i32(88114)},
        {.label = "lw_applicant",
         .call = [] { P::refuseMemberJoinUnion(88115); },
         .code = "lw",
         .fields = Wire().i32(88115)},
        {.label = "yj", .call = [] { P::sendProtocol_yj(); }, .code = "yj", .fields = Wire()},
        {.label = "yp_invitation", .call = [] { P::sendProtocol_yp(1901); }, .code = "yp", .fields = Wire().i32(1901)},
        {.label = "yl_invitation", .call = [] { P::sendProtocol_yl(1902); }, .code = "yl", .fields = Wire().i32(1902)},

        {.label = "af_spins", .call = [] { P::sendProtocol_af(1); }, .code = "af", .fields = Wire().i32(1)},
        {.label = "ag", .call = [] { P::sendProtocol_ag(); }, .code = "ag", .fields = Wire()},
        {.label = "ao", .call = [] { P::sendProtocol_ao(); }, .code = "ao", .fields = Wire()},
        {.label = "a3", .call = [] { P::sendProtocol_a3(); }, .code = "a3", .fields = Wire()},
        {.label = "ac_room", .call = [] { P::sendProtocol_cckStatus(2); }, .code = "ac", .fields = Wire().i32(2)},
        {.label = "ad_room", .call = [] { P::sendProtocol_cckRefresh(1); }, .code = "ad", .fields = Wire().i32(1)},
        {.label = "ae_room_card_guess",
         .call = [] { P::sendProtocol_cckGuess(2, -1, 1); },
         .code = "ae",
         .fields = Wire().ints({2, -1, 1})},
        {.label = "eg", .call = [] { P::sendProtocol_GGK(); }, .code = "eg", .fields = Wire()},
        {.label = "es", .call = [] { P::sendProtocol_eatLamian(); }, .code = "es", .fields = Wire()},
        {.label = "ks", .call = [] { P::sendProtocol_ks(); }, .code = "ks", .fields = Wire()},
        {.label = "aq_culture_index_id",
         .call = [] { P::sendCellsCulture_aq("c-17"); },
         .code = "aq",
         .fields = Wire().str("c-17")},
        {.label = "as_draws", .call = [] { P::sendProtocol_as(10); }, .code = "as", .fields = Wire().i32(10)},
        {.label = "at_reward", .call = [] { P::sendProtocol_at(3); }, .code = "at", .fields = Wire().i32(3)},
        {.label = "re", .call = [] { P::sendProtocol_re(); }, .code = "re", .fields = Wire()},

        {.label = "un_sends_the_code_given", .call = [] { P::sendProtocol_un("un"); }, .code = "un", .fields = Wire()},
        {.label = "ur_level",
         .call = [] { P::sendProtocol_getLevelupRewards(25); },
         .code = "ur",
         .fields = Wire().i32(25)},
        {.label = "uf", .call = [] { P::sendProtocol_uf(); }, .code = "uf", .fields = Wire()},
        {.label = "xc", .call = [] { P::sendProtocol_xc(); }, .code = "xc", .fields = Wire()},
        {.label = "xd_row", .call = [] { P::sendProtocol_xd(3); }, .code = "xd", .fields = Wire().i32(3)},
        {.label = "db_day", .call = [] { P::sendProtocol_db(6); }, .code = "db", .fields = Wire().i32(6)},
        {.label = "wa", .call = [] { P::sendProtocol_wa(); }, .code = "wa", .fields = Wire()},
        {.label = "wc", .call = [] { P::sendProtocol_wc(); }, .code = "wc", .fields = Wire()},
        {.label = "we", .call = [] { P::sendProtocol_we(); }, .code = "we", .fields = Wire()},
        {.label = "wb_task", .call = [] { P::sendProtocol_wb(2101); }, .code = "wb", .fields = Wire().i32(2101)},
        {.label = "wd_series_and_task",
         .call = [] { P::sendProtocol_wd(3, 2102); },
         .code = "wd",
         .fields = Wire().ints({3, 2102})},
        {.label = "wf_task", .call = [] { P::sendProtocol_wf(2103); }, .code = "wf", .fields = Wire().i32(2103)},
        {.label = "wg_box", .call = [] { P::sendProtocol_wg(60); }, .code = "wg", .fields = Wire().i32(60)},
        {.label = "3a", .call = [] { P::sendProtocol_3a(); }, .code = "3a", .fields = Wire()},
        {.label = "za", .call = [] { P::sendProtocol_za(); }, .code = "za", .fields = Wire()},
        {.label = "zb_answer", .call = [] { P::sendProtocol_zb(3); }, .code = "zb", .fields = Wire().i32(3)},
        {.label = "zc", .call = [] { P::sendProtocol_zc(); }, .code = "zc", .fields = Wire()},
        {.label = "zd_help_kind_and_question",
         .call = [] { P::sendProtocol_zd(2, 2201); },
         .code = "zd",
         .fields = Wire().ints({2, 2201})},
        {.label = "zf", .call = [] { P::sendProtocol_zf(); }, .code = "zf", .fields = Wire()},
    };
}

// The rows of this suite change the shared record, the game layer, the mailbox and the friend
// data, and they put nothing back afterwards. A new row that relies on one of those fields should
// arrange it and not count on its default.
class SocialBuilders : public BuilderTableTest {};
TEST_P(SocialBuilders, SendsItsLayout) { runCase(); }
INSTANTIATE_TEST_SUITE_P(Social, SocialBuilders, ::testing::ValuesIn(socialCases()), kt::test::builderCaseName);

// ---- every request code has its row ---------------------------------------------------------

// The request codes of the feature layouts (battle, squads and card growth; inventory,
// shop, recruiting and campaigns; raids and arenas; coalition and country war; social,
// events and daily rewards). The shell's own codes are in builders_test.cpp.
const std::set<std::string> kFeatureRequestCodes = {
    // battle, squads and card growth
    "tl", "mr", "cx", "lz", "hp", "ip", "ct", "hr", "hv", "hk", "1i", "1j", "tt", "hs", "he", "ra", "rb", "gl", "ht",
    "hh", "hn", "hq", "hd", "hc", "3e", "hx", "hz", "hi", "hu", "iu", "in", "iq", "eq", "1h", "hw", "hj", "hy", "hf",
    "if", "ii", "ik", "ij",
    // inventory, shop, recruiting and campaigns
    "hm", "im", "om", "ho", "io", "ic", "ie", "xl", "xb", "uv", "2a", "2b", "2c", "gs", "uc", "rc", "ro", "ar", "hg",
    "ha", "ab", "po", "pu", "pc", "pp", "pb", "te", "tb", "1a", "1b", "1d", "1e", "1f", "1g", "3b", "3c", "3f", "3g",
    "cp", "cc", "cf", "cz", "cy", "cr", "qs", "va", "vb", "vc", "vd", "ve",
    // raids, rankings and arenas
    "cl", "sc", "gr", "sr", "yi", "xx", "xe", "ca", "cd", "4a", "yo", "ya", "yb", "yc", "yt", "yd", "yf", "ye", "yn",
    "ym", "yg", "yh", "yr", "yk", "ys", "4b", "4c", "4d", "4e", "3d",
    // coalition, coalition battles and country war
    "lc", "ll", "ls", "le", "lu", "lq", "ly", "lr", "ld", "lm", "lo", "lb", "jm", "jl", "je", "ja", "jr", "lx", "xm",
    "xn", "l8", "jd", "lp", "lf", "lk", "l#", "lj", "lh", "5a", "5b", "5i", "5j", "5c", "5l", "5o", "5m", "5n", "5d",
    "5s", "5e", "5t", "5h", "5f", "5g", "5p", "5q", "5r", "5k",
    // social, events and daily rewards
    "fc", "fs", "ff", "fm", "rk", "rl", "rp", "rq", "cb", "ms", "md", "mi", "l3", "lv", "lt", "lw", "yj", "yp", "yl",
    "af", "ag", "ao", "a3", "ac", "ad", "ae", "eg", "es", "ks", "aq", "as", "at", "re", "un", "ur", "uf", "xc", "xd",
    "db", "wa", "wc", "we", "wb", "wd", "wf", "wg", "3a", "za", "zb", "zc", "zd", "zf"};

// Ties the tables to the list of codes above in both directions. A code without a row fails, and
// so does a row whose code is not in the list, so adding a request means adding to both.
TEST(BuilderTables, EveryFeatureRequestCodeHasARowAndEveryRowIsARequest) {
    std::set<std::string> covered;
    // Builds the tables anew and reads only the codes. The call, arrange and check steps are not
    // run here, so this test needs no harness and sends nothing.
    for (const auto& table : {battleCases(), shopCases(), raidCases(), coalitionCases(), socialCases()}) {
        // Several rows can share a code, as the nine "fc" rows do. In a set they count once, so
        // this shows that a code has a row, not that its special cases are covered.
        for (const BuilderCase& c : table) covered.insert(c.code);
    }
    EXPECT_EQ(covered, kFeatureRequestCodes);
}

// An answer comes back under the code of its request, so a code the dispatcher has no route for
// would be a request whose answer goes nowhere. The codes come from the list and not from the
// tables, which the test before this one has shown to be equal.
TEST(BuilderTables, EveryRequestCodeIsAReplyTheDispatcherRoutes) {
    // EXPECT and not ASSERT, so that one run names every code without a route; a negative index
    // means there is none.
    for (const std::string& code : kFeatureRequestCodes)
        EXPECT_GE(ReturnCommandData::routeIndex(code.c_str()), 0) << code;
}

}  // namespace
