// The request builders of login, shell and home hub, and the common form every builder
// uses, through the shared builder table.
#include <gtest/gtest.h>
#include <json/json.h>

#include <set>
#include <string>
#include <vector>

#include "Classes/data/ReturnBaseData.h"
#include "Classes/net/KTServerProtocol.h"
#include "engine/Log.h"
#include "tests/support/NetHarness.h"

namespace {

using kt::test::BuilderCase;
using kt::test::BuilderTableTest;
using kt::test::Wire;

// Starts from an explicit array value, so an empty list gives an empty JSON array and not the null
// a default Json::Value holds.
Json::Value array(std::initializer_list<int> values) {
    Json::Value a(Json::arrayValue);
    for (int v : values) a.append(v);
    return a;
}

// Gives hubCases(), a free function outside the fixture, the device id that ends the ul and ua
// bodies.
const std::string kDevice = BuilderTableTest::kDeviceId;

// Each row is a label, the call to make, the two-letter code and the body after it. The values
// that may follow are whether the request waits, the first int and, at the end, a check to run. A
// row that stops early leaves the rest at their defaults, so only the heartbeat row names false
// here, and only the two ua rows name a first int, 0.
std::vector<BuilderCase> hubCases() {
    using P = KTServerProtocol;
    // Arguments do not always go out in the order they are passed: createRole("新名字", 101) must
    // write 101 and then the name, and its last entry checks that the call also stored the name in
    // ReturnBaseData. An i32(0) where a string belongs is a length of 0 with no bytes after it,
    // which is what a null name and the empty notice string come to.
    return {
        {"hb_heartbeat_never_waits", [] { P::sendProtocol_heartBeat(); }, "hb", Wire(), false},
        {"ul_channel_login", [] { P::sendProtocol_ul(1, "chan-user-77"); }, "ul",
         Wire().i32(1).str("chan-user-77").str(kDevice)},
        {"ua_account_login_starts_with_0", [] { P::login(1, "dev-code-3", "玩家一号", "s3cret"); }, "ua",
         Wire().i32(1).str("dev-code-3").str("玩家一号").str("s3cret").str(kDevice), true, 0},
        {"ua_without_merged_role", [] { P::login(0, "", "acc", "pw"); }, "ua",
         Wire().i32(0).str("").str("acc").str("pw").str(kDevice), true, 0},
        {"ud_binds_an_account", [] { P::sendProtocol_ud("acc-5", "pw-6", "role-9"); }, "ud",
         Wire().str("acc-5").str("pw-6").str("role-9")},
        {"ui_hero_before_name_and_name_kept",
         [] { P::sendProtocol_createRole("新名字", 101); },
         "ui",
         Wire().i32(101).str("新名字"),
         true,
         {},
         {},
         [] { EXPECT_EQ(ReturnBaseData::instance()->roleName, "新名字"); }},
        {"u0_new_name", [] { P::sendResetName_u0("rename-1"); }, "u0", Wire().str("rename-1")},
        {"u0_null_name_is_the_empty_string", [] { P::sendResetName_u0(nullptr); }, "u0", Wire().i32(0)},
        {"gc_gift_code", [] { P::sendProtocol_useCdkey("ABCD1234"); }, "gc", Wire().str("ABCD1234")},
        {"kt", [] { P::sendProtocol_kt(); }, "kt", Wire()},
        {"ap", [] { P::sendCellsCultureData_ap(); }, "ap", Wire()},
        {"av", [] { P::sendProtocol_av(); }, "av", Wire()},
        {"ib_sends_the_code_given", [] { P::sendProtocol_ib("ib", 47001); }, "ib", Wire().i32(47001)},
        {"ew", [] { P::sendProtocol_ew(); }, "ew", Wire()},
        {"bu_whatever_code_is_passed", [] { P::sendProtocol_bu("xx", 101, 1, 103); }, "bu",
         Wire().i32(101).i32(1).i32(103)},
        {"bg_position_then_action", [] { P::sendProtocol_bg(104, 2); }, "bg", Wire().i32(104).i32(2)},
        {"fl", [] { P::sendProtocol_fl(); }, "fl", Wire()},
        {"ml", [] { P::sendProtocol_ml(); }, "ml", Wire()},
        {"ma_sends_an_empty_string", [] { P::sendProtocol_getNotice(); }, "ma", Wire().i32(0)},
        {"xa", [] { P::sendProtocol_xa(); }, "xa", Wire()},
        {"al", [] { P::sendProtocol_activityStatus(); }, "al", Wire()},
        {"aa", [] { P::sendProtocol_recruitingFestivalStatus(); }, "aa", Wire()},
        {"ah", [] { P::sendProtocol_ah(); }, "ah", Wire()},
        {"da", [] { P::sendProtocol_da(); }, "da", Wire()},
        {"ln_coalition_id", [] { P::sendProtocol_ln(5150); }, "ln", Wire().i32(5150)},
        {"rd", [] { P::sendProtocol_rd(); }, "rd", Wire()},
        {"rn", [] { P::sendProtocol_rn(); }, "rn", Wire()},
        {"xo", [] { P::sendProtocol_xo(); }, "xo", Wire()},
        {"ze", [] { P::sendProtocol_ze(); }, "ze", Wire()},
        {"an", [] { P::sendProtocol_an(); }, "an", Wire()},
        {"ug", [] { P::sendProtocol_ug(); }, "ug", Wire()},
        {"xp", [] { P::sendProtocol_xp(); }, "xp", Wire()},
    };
}

// An own fixture class per table, because the suite name given to INSTANTIATE_TEST_SUITE_P selects
// every TEST_P of that class; a shared class would run both tables through both tests.
class HubBuilders : public BuilderTableTest {};
TEST_P(HubBuilders, SendsItsLayout) { runCase(); }
INSTANTIATE_TEST_SUITE_P(Hub, HubBuilders, ::testing::ValuesIn(hubCases()), kt::test::builderCaseName);

// The common form as the feature builders use it.
std::vector<BuilderCase> formCases() {
    // These rows use KTRequest directly with codes such as "zz", so they pin the field encoding
    // apart from any one builder. The string row shows that lengths count UTF-8 bytes: "é中" is 2 +
    // 3 = 5 bytes though it has two characters.
    return {
        {"non_zero_ids_in_their_order",
         [] {
             // The count written first is that of the ids kept, not of the array: {5, 0, 7, 0}
             // gives 2, 5, 7.
             KTRequest("zz").putNonZeroIds(array({5, 0, 7, 0})).send();
         },
         "zz", Wire().i32(2).i32(5).i32(7)},
        {"all_zero_ids_send_count_0",
         [] {
             // With nothing left after the zeros are dropped, the count is still written, so a
             // reader of the body finds a 0 and not a missing field.
             KTRequest("zz").putNonZeroIds(array({0, 0})).send();
         },
         "zz", Wire().i32(0)},
        {"all_ids_keep_zeros",
         [] {
             // Here zeros are ids like the others: three entries give the count 3 and then 5, 0,
             // 7.
             KTRequest("zz").putAllIds(array({5, 0, 7})).send();
         },
         "zz", Wire().i32(3).i32(5).i32(0).i32(7)},
        {"id_set_ascending",
         [] {
             // The ids go out sorted whatever order they were given in: 9, 3, 5 becomes the count
             // 3 followed by 3, 5, 9. The two 3s in the expected body are the count and the first
             // id.
             KTRequest("zz").putIdSet({9, 3, 5}).send();
         },
         "zz", Wire().i32(3).i32(3).i32(5).i32(9)},
        {"empty_id_set", [] { KTRequest("zz").putIdSet({}).send(); }, "zz", Wire().i32(0)},
        {"not_an_array_is_an_empty_list", [] { KTRequest("zz").putAllIds(Json::Value("5")).send(); }, "zz",
         Wire().i32(0)},
        {"string_length_in_bytes", [] { KTRequest("zz").putString(std::string("é中")).putInt(-1).send(); }, "zz",
         Wire().i32(5).raw(std::string("é中")).i32(-1)},
        {"without_wait", [] { KTRequest("vb").putInt(1).send(false); }, "vb", Wire().i32(1), false},
        {"first_int_in_place_of_the_user_id", [] { KTRequest("zz", 0).putInt(8).send(); }, "zz", Wire().i32(8), true,
         0},
        {"sent_once",
         [] {
             // A named request, so that send() can be called a second time on the same object; the
             // expected body still holds the one int.
             KTRequest r("zz");
             r.putInt(1).send();
             r.send();
         },
         "zz", Wire().i32(1)},
    };
}

class CommonForm : public BuilderTableTest {};
TEST_P(CommonForm, WritesItsFields) { runCase(); }
INSTANTIATE_TEST_SUITE_P(Form, CommonForm, ::testing::ValuesIn(formCases()), kt::test::builderCaseName);

// Run with TEST_F and not TEST_P, so GetParam() has no value in this suite; the test makes its
// calls itself.
class LoginSecrets : public BuilderTableTest {};

// The log capture has to exist before the two builders run, or the lines they write would not be
// searched.
TEST_F(LoginSecrets, PasswordAndDeviceIdAreNeverLogged) {
    engine::LogCapture log;
    kt::test::SentFrames sent;
    KTServerProtocol::login(0, "", "acc", "s3cret-pw");
    // Uses the same password as the login above, so one search covers both requests.
    KTServerProtocol::sendProtocol_ud("acc", "s3cret-pw", "role");
    // Without this the test would also pass if neither request had been built, since there would
    // be nothing to log.
    ASSERT_EQ(sent.frames().size(), 2u);
    for (const auto& line : log.lines()) {
        EXPECT_EQ(line.find("s3cret-pw"), std::string::npos) << line;
        // The device id is part of the login body only; the ud request does not carry it.
        EXPECT_EQ(line.find(kDeviceId), std::string::npos) << line;
    }
}

}  // namespace
