// The reply branches of the login, player-record, platform and activity codes through one
// table: (code, status, body) -> messages posted, texts shown, waits closed, requests sent,
// model changes. Then the activity chain al -> da -> rn -> yj with its wait overlay.
#include <gtest/gtest.h>
#include <json/json.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "Classes/UI/ScreenUI/CountryWar/ReturnCountryWarData.h"
#include "Classes/UI/ScreenUI/Events/ReturnZhaoCaiMaoData.h"
#include "Classes/UI/ScreenUI/ReturnActivityData.h"
#include "Classes/UI/ScreenUI/ScreenShop/ReturnMonthRachargeData.h"
#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/UI/Shell/TutorialManager.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTReadFile.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/net/KTServer.h"
#include "Classes/net/KTServerProtocol.h"
#include "Classes/net/ReturnCommandData.h"
#include "Classes/widgets/MyAlertView.h"
#include "Classes/widgets/MyMessageNotice.h"
#include "Classes/widgets/WaitForNetwork.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/LabelTTF.h"
#include "framework/KTMessages.h"
#include "framework/TMMessageManager.h"
#include "tests/support/EngineTest.h"
#include "tests/support/LoginPayload.h"
#include "tests/support/NetHarness.h"
#include "tests/support/RootLayer.h"

namespace {

using kt::test::Bytes;
using kt::test::Wire;

// Every id these branches post.
const int kWatched[] = {kt::msg::kSigninSucceeded,
                        kt::msg::kSigninFailed,
                        kt::msg::kMergedServerRoles,
                        kt::msg::kPlayerValuesChanged,
                        kt::msg::kVipLevelRose,
                        kt::msg::kLevelUp,
                        kt::msg::kBagChanged,
                        kt::msg::kPetsChanged,
                        kt::msg::kTopUpCredited,
                        kt::msg::kItemsChanged,
                        kt::msg::kNoodleEaten,
                        kt::msg::kActivityListRead,
                        kt::msg::kFestivalStatusRead,
                        kt::msg::kFestivalDrawn,
                        kt::msg::kItemsAdded,
                        kt::msg::kLuckyCatRead,
                        kt::msg::kRenamed,
                        kt::msg::kCellsCultureRead,
                        kt::msg::kCellsCultureHandedIn,
                        kt::msg::kActivityClosed,
                        kt::msg::kMergeRenamed,
                        kt::msg::kMonthlyTopUpOpen,
                        kt::msg::kMonthlyTopUpRead,
                        kt::msg::kGroupBuyRead,
                        kt::msg::kDeviceRoles,
                        kt::msg::kDeviceNoRole,
                        kt::msg::kBindingSucceeded,
                        kt::msg::kBindingFailed,
                        kt::msg::kOnlineRewardChanged,
                        kt::msg::kNoExpTimeChanged,
                        kt::msg::kPetSkinChanged,
                        kt::msg::kWarTargetChanged,
                        kt::msg::kCountryWarViewsEnd,
                        kt::msg::kServerTimeChanged};

// Records (id, object) of the watched ids in order; for 158 the node's tag.
class IdWatcher : public engine::Object {
public:
    // The constructor registers the watcher at once, so it logs from here on. `log` belongs to the
    // caller and has to outlive the watcher, because on() writes through the bare pointer.
    IdWatcher(int id, std::vector<std::pair<int, intptr_t>>* log) : id_(id), log_(log) {
        TMMessageManager::shared()->registerObserver(id, this, &IdWatcher::on);
    }
    ~IdWatcher() override { TMMessageManager::shared()->unregisterObserver(id_, this, &IdWatcher::on); }
    void on(engine::Object* o) {
        // The object is kept as a plain number because some posts carry a status in the pointer
        // itself: the row for status 12345 expects 12345 here. Treating such a value as an object
        // would read a wild address.
        intptr_t value = reinterpret_cast<intptr_t>(o);
        // Only this id is known to carry a real node. Its tag is taken while the post is running,
        // so the log keeps no pointer to the node. A null object is not followed and stays 0.
        if (id_ == kt::msg::kActivityClosed && o) value = static_cast<engine::Node*>(o)->getTag();
        log_->push_back({id_, value});
    }

private:
    int id_;
    std::vector<std::pair<int, intptr_t>>* log_;
};

// Holds one watcher per entry of kWatched, all of them writing to the same `log`, so the order
// across different ids is kept. An id listed twice in kWatched would be logged twice for one post.
class PostLog {
public:
    PostLog() {
        // The watchers get the address of this object's own `log`, so a PostLog must stay where it
        // was built. A copy would hold the same watchers, which would go on writing to the first
        // log and be released twice.
        for (int id : kWatched) watchers_.emplace_back(new IdWatcher(id, &log));
    }
    // The watchers are released in the destructor's body, before the members go, so `log` still
    // exists while they unregister.
    ~PostLog() {
        for (IdWatcher* w : watchers_) w->release();
    }
    std::vector<int> ids() const {
        std::vector<int> out;
        for (const auto& e : log) out.push_back(e.first);
        return out;
    }
    // Gives the object of the first post with this id, even when the id was posted several times.
    // -1 means the id was not posted at all.
    intptr_t objectOf(int id) const {
        for (const auto& e : log) {
            if (e.first == id) return e.second;
        }
        return -1;
    }
    std::vector<std::pair<int, intptr_t>> log;

private:
    std::vector<IdWatcher*> watchers_;
};

// Reads the notices straight from the root layer's children, in child order. It returns everything
// on show, old or new, so a caller that wants only the new ones has to compare with an earlier
// call.
std::vector<std::string> toasts() {
    std::vector<std::string> out;
    for (engine::Node* child : GameLayer::instance()->getChildren()) {
        if (auto* n = dynamic_cast<MyMessageNotice*>(child)) out.push_back(n->getTextLabel()->getString());
    }
    return out;
}

// "tag|text" of every open alert.
std::vector<std::string> alerts() {
    std::vector<std::string> out;
    for (engine::Node* child : GameLayer::instance()->getChildren()) {
        if (auto* a = dynamic_cast<MyAlertView*>(child)) {
            // Only the first message of an alert counts. An alert without messages comes out as
            // its tag and a bare bar, such as "50863|".
            out.push_back(a->alertTag + "|" + (a->getMessages().empty() ? "" : a->getMessages().front()));
        }
    }
    return out;
}

bool pending(const std::string& code) {
    // existing() is null while no wait overlay is up, which counts here as nothing pending.
    return WaitForNetwork::existing() && WaitForNetwork::existing()->isPending(code);
}

ReturnBaseData* rec() { return ReturnBaseData::instance(); }
// Returns the live document, not a copy. JsonCpp's operator[] on it adds a missing key with a null
// value, so even doc()["cardListJson"] in a check can change the document. Compare the whole
// document before reading it by key.
Json::Value& doc() { return ReturnBaseData::instance()->baseDataJson.edit(); }

// For literals in the rows only: the text has to be valid JSON, since neither the result of the
// reader nor `err` is looked at.
Json::Value parse(const std::string& text) {
    Json::Value v;
    Json::CharReaderBuilder b;
    std::string err;
    std::unique_ptr<Json::CharReader> r(b.newCharReader());
    r->parse(text.data(), text.data() + text.size(), &v, &err);
    return v;
}

// The login payload helpers use a byte type of their own, so the bytes are copied over one by one
// into the type dispatchReply takes.
Bytes bytesOf(const kt::test::login::Bytes& b) { return Bytes(b.begin(), b.end()); }

// ---- the table ---------------------------------------------------------------------------------

struct RouteCase {
    // Also serves as the name of the generated test through caseName. GoogleTest wants it unique
    // within one instantiation and made of letters, digits and underscores only, which is why -3
    // is spelled "minus_3" further down.
    std::string label;
    std::string code;
    // The rows name their fields with designated initializers, which must follow the order of
    // declaration here. Moving a field means reordering the rows that use it. A field left out
    // takes its default.
    int32_t status = 0;
    Bytes body{};
    // An empty list is a claim too: a row without posts, toasts, alerts or sent expects exactly
    // none of them.
    std::vector<int> posts{};           // exactly these, in order
    std::vector<std::string> toasts{};  // texts shown
    std::vector<std::string> alerts{};  // "tag|text"
    std::vector<std::string> closed{};  // waits set up before and gone after
    // The names need not match the row's code. The "i0" row closes the wait of "ie" and leaves one
    // named "i0" open.
    std::vector<std::string> kept{};    // waits set up before and still pending
    std::vector<std::string> sent{};    // requests sent, in order
    // Runs before the waits and the recorders are set up, so posts and requests it causes itself
    // do not count against the row.
    std::function<void()> arrange = {};
    std::function<void()> check = {};
    // Only the ids listed here are compared. A row that leaves this empty says nothing about the
    // objects its posts carry.
    std::vector<std::pair<int, intptr_t>> objects = {};  // (id, object) of posts that carry one
};
// GoogleTest prints the parameter of a failing test. With this overload it shows the label instead
// of a dump of the struct's bytes.
void PrintTo(const RouteCase& c, std::ostream* os) { *os << c.label; }

// Differs from the 77 that loginBody puts into its answers, so a check can tell whether the reply
// replaced the token.
constexpr int32_t kOldToken = 5;

class LoginRoutes : public kt::test::EngineTest, public ::testing::WithParamInterface<RouteCase> {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        kt::test::dropRootLayer();
        // Set before the language number and the static tables are loaded below, so that they read
        // the fixture files.
        engine::FileUtils::shared()->setResourceRoot(kt::test::fixturePath("static"));
        KTReadFile::shared()->setOnlineConfig(Json::Value());
        KTReadFile::shared()->useSavedLanguageNumber();
        auto statics = engine::adopt(new KTStatic());
        // The new tables are made the shared ones before init() runs, so code reached from init()
        // through the shared pointer finds this object and not the one of an earlier test.
        KTStatic::replaceShared(statics);
        statics->init();
        ReturnBaseData::resetForTests();
        // A login read in an earlier test leaves its tutorial step behind (a role whose
        // tutorial is over); the rows start where a new role does, at the tutorial's start.
        TutorialManager::shared()->init();
        // A known starting value. The rows for a repeated login check that it is still 1
        // afterwards.
        GameLayer::instance()->set_isShowDisAlert(1);
        KTServer* server = KTServer::shared();
        // The token and the stopped heartbeat are the state expectLoginFailed() looks for. Both
        // have to be set before the reply comes in.
        server->setToken(kOldToken);
        server->stopHeartBeat();
        // Waits left from an earlier test would make pending() true for codes the row did not set
        // up.
        WaitForNetwork::closeAllNetwork();
        ReturnCommandData::installRoutes();
    }
    void TearDown() override {
        // The static tables and the player record are process-wide, so both are cleared here,
        // before the engine itself is torn down.
        KTStatic::replaceShared(nullptr);
        ReturnBaseData::resetForTests();
        EngineTest::TearDown();
    }
};

TEST_P(LoginRoutes, DoWhatTheirRowSays) {
    const RouteCase& c = GetParam();
    // Order matters from here on: arrange, then the waits, then the toasts already on show, then
    // the recorders, and only then the reply.
    if (c.arrange) c.arrange();
    // Without a wait set up first, the later check that it is gone would pass for a reply that
    // closes nothing.
    for (const auto& w : c.closed) WaitForNetwork::addWaitForNetWork(0.2f, w);
    for (const auto& w : c.kept) WaitForNetwork::addWaitForNetWork(0.2f, w);
    const std::vector<std::string> toastsBefore = toasts();
    kt::test::SentFrames sent{};
    PostLog posts{};

    // No frame is stepped between this call and the checks of posts, texts and waits, so whatever
    // a row lists there has to happen inside the dispatch itself.
    kt::test::dispatchReply(c.code, c.status, c.body);

    // Compared before any screen is built below, so posts made while building do not get into the
    // list.
    EXPECT_EQ(posts.ids(), c.posts);
    std::vector<std::string> shown = toasts();
    // Drops the toasts that were there before the reply, by count. This relies on the old ones
    // still being children of the layer and on new ones being added behind them. With 1 before and
    // 2 now, only the second is left.
    shown.erase(shown.begin(), shown.begin() + static_cast<long>(toastsBefore.size()));
    EXPECT_EQ(shown, c.toasts);
    // Alerts have no earlier state to subtract, so an alert opened by arrange would count as the
    // reply's.
    EXPECT_EQ(alerts(), c.alerts);
    for (const auto& w : c.closed) EXPECT_FALSE(pending(w)) << "wait of " << w << " still pending";
    for (const auto& w : c.kept) EXPECT_TRUE(pending(w)) << "wait of " << w << " closed";
    // The screens a login answer enters come with the root layer's next drawings.
    if (GameLayer::instance()->isBuildPending()) {
        // The layer builds its screens only when it is drawn, so it is put on stage and frames are
        // stepped until nothing is left to build. Eight frames are the limit, and a build still
        // open after that fails the test.
        engine::Director::shared()->replaceScene(GameLayer::scene());
        for (int i = 0; i < 8 && GameLayer::instance()->isBuildPending(); ++i) stepFrames(1);
        EXPECT_FALSE(GameLayer::instance()->isBuildPending());
    }
    // Read after the build on purpose: the "al" of a successful login is sent by the main screen,
    // not by the reply branch, and would be missing if this stood before the loop.
    EXPECT_EQ(sent.codes(), c.sent);
    for (const auto& [id, object] : c.objects) EXPECT_EQ(posts.objectOf(id), object) << "object of " << id;
    // Comes last, so a check sees the state after the screens have been built.
    if (c.check) c.check();
}

// The card's id 7001 is the key that later shows up in cardListJson, so its presence tells whether
// the record was taken over.
kt::test::login::Record loginRecordWithCard() {
    kt::test::login::Record r;
    kt::test::login::Card card;
    card.id = 7001;
    card.head[0] = 10101;
    r.cards.push_back(card);
    return r;
}

Bytes loginBody(const kt::test::login::Record& r) { return bytesOf(kt::test::login::answer(77, r)); }

// The body for one card: 1 and 0 in front, the id and the index, then 17 + 1 + 10 zeros, 32
// integers in all. The "up" row puts a bag list right behind it, so one number too many or too few
// would shift everything that follows.
Bytes cardList(int id, int index) {
    Wire w;
    w.i32(1).i32(0).i32(id).i32(index);
    for (int i = 0; i < 17; ++i) w.i32(0);
    w.i32(0);
    for (int i = 0; i < 10; ++i) w.i32(0);
    return w.bytes;
}

// The suppressed disconnect alert is seen over a real connection (loopback test).
void expectLoginFailed() {
    // Compares with what SetUp left: token 5 and no heartbeat. Both hold only if the reply did not
    // get as far as taking over a new session.
    EXPECT_EQ(KTServer::shared()->getToken(), kOldToken);
    EXPECT_FALSE(KTServer::shared()->isHeartBeatOn());
}

// Shared by the rows for an existing and for a new role, because reading the record posts the same
// in both. The player values are announced four times, once before the three timers and three
// times after, and a dropped or extra one fails the row.
const std::vector<int> kLoginPosts = {kt::msg::kSigninSucceeded,     kt::msg::kPlayerValuesChanged,
                                      kt::msg::kOnlineRewardChanged, kt::msg::kNoExpTimeChanged,
                                      kt::msg::kServerTimeChanged,   kt::msg::kPlayerValuesChanged,
                                      kt::msg::kPlayerValuesChanged, kt::msg::kPlayerValuesChanged};

// Says that the identity check failed and asks the player to log in again. It is compared whole,
// so it has to match the shown text to the last character.
const char kLoginLost[] = "身份验证失败，请重新登录";

std::vector<RouteCase> loginCases() {
    std::vector<RouteCase> cases;
    // ---- "ul"/"ua" ----
    // 0, the block's level (6) and timers, the record as its own delta (6), the power twice.
    cases.push_back({.label = "ua_0_existing_role",
                     .code = "ua",
                     .status = 0,
                     .body = loginBody(loginRecordWithCard()),
                     .posts = kLoginPosts,
                     .closed = {"ua"},
                     .sent = {"al"},  // the hub asks for the activity flags
                     .check = [] {
                         // 77 is the token from loginBody and replaces the 5 of SetUp. The
                         // heartbeat starts only with a login that has been read to the end, as
                         // the rows for cut answers show.
                         EXPECT_EQ(KTServer::shared()->getToken(), 77);
                         EXPECT_TRUE(KTServer::shared()->isHeartBeatOn());
                         EXPECT_EQ(GameLayer::instance()->getGameState(), GameLayer::kStateMainGame);
                         EXPECT_TRUE(doc()["cardListJson"].isMember("7001"));
                     }});
    kt::test::login::Record fresh;
    // Differs from the row above in two ways: the record has no cards, and row 4 is 1. The role
    // then goes to role creation, and since the main screen is not entered, no "al" is sent.
    fresh.base.intRow = [](int row) { return row == 4 ? 1 : kt::test::login::minimalRow(row); };
    cases.push_back({.label = "ul_0_new_role",
                     .code = "ul",
                     .status = 0,
                     .body = loginBody(fresh),
                     .posts = kLoginPosts,
                     .closed = {"ul"},
                     .check = [] {
                         EXPECT_EQ(KTServer::shared()->getToken(), 77);
                         EXPECT_EQ(GameLayer::instance()->getGameState(), GameLayer::kStateCreateRole);
                     }});
    // A login answer past the login screen came twice: nothing is built again, the
    // connection stays (a failure status would close it).
    for (const int state : {GameLayer::kStateCreateRole, GameLayer::kStateMainGame}) {
        // Two states times two statuses give four rows. The rows are built long before a test
        // runs, so the lambdas copy `state`; a reference would point to a loop variable that is
        // gone by then.
        for (const int32_t status : {0, 17}) {
            cases.push_back({.label = "ul_" + std::to_string(status) + "_again_in_state_" + std::to_string(state),
                             .code = "ul",
                             .status = status,
                             .body = status == 0 ? loginBody(loginRecordWithCard()) : Bytes{},
                             .closed = {"ul"},
                             .arrange = [state] { GameLayer::instance()->setGameState(state); },
                             .check =
                                 [state] {
                                     // Nothing of the answer may arrive: neither its card nor its
                                     // token, although the body with status 0 is complete and
                                     // valid. Only the wait is closed.
                                     EXPECT_FALSE(doc()["cardListJson"].isMember("7001"));
                                     EXPECT_EQ(KTServer::shared()->getToken(), kOldToken);
                                     EXPECT_EQ(GameLayer::instance()->getGameState(), state);
                                     EXPECT_EQ(GameLayer::instance()->get_isShowDisAlert(), 1);
                                 }});
        }
    }
    Bytes cut = loginBody(loginRecordWithCard());
    // Cutting just the last three bytes puts the failure at the very end, after nearly all of the
    // record has been read. That is the hardest case for leaving the player's data alone.
    cut.resize(cut.size() - 3);
    cases.push_back({.label = "ua_0_cut_short_is_a_failed_login",
                     .code = "ua",
                     .status = 0,
                     .body = cut,
                     .posts = {kt::msg::kSigninSucceeded, kt::msg::kSigninFailed},
                     .closed = {"ua"},
                     .arrange = [] { doc()["gold"] = 9; },
                     .check =
                         [] {
                             // Gold was set to 9 beforehand and is still 9, so a record that
                             // breaks off is not written in part. The success message has already
                             // gone out by then, and the failure message follows it.
                             expectLoginFailed();
                             EXPECT_EQ(kt::json::intAt(doc(), "gold"), 9);
                             EXPECT_EQ(GameLayer::instance()->getGameState(), GameLayer::kStateLogin);
                         },
                     .objects = {{kt::msg::kSigninFailed, ReturnCommandData::kStatusMissing}}});
    // Status 0 with an empty body. The success message goes out on the status alone, before the
    // token is read, so an observer cannot take it as the final word: a failure with
    // kStatusMissing may come right after.
    cases.push_back({.label = "ua_0_without_token",
                     .code = "ua",
                     .status = 0,
                     .posts = {kt::msg::kSigninSucceeded, kt::msg::kSigninFailed},
                     .closed = {"ua"},
                     .check = [] { expectLoginFailed(); },
                     .objects = {{kt::msg::kSigninFailed, ReturnCommandData::kStatusMissing}}});
    // One role: uid 11, name, level 30 and device code, after a leading 1 and 0. The same bytes
    // serve 888 and 889, where only the status decides which list they fill.
    Wire roles;
    roles.i32(1).i32(0).i32(11).str("Ann").i32(30).str("code-a");
    cases.push_back({.label = "ua_888_merged_roles",
                     .code = "ua",
                     .status = 888,
                     .body = roles.bytes,
                     .posts = {kt::msg::kMergedServerRoles},
                     .closed = {"ua"},
                     .arrange = [] { doc()["gold"] = 9; },
                     .check =
                         [] {
                             expectLoginFailed();
                             // Compares the whole document, not just one key: the gold of 9 set
                             // before has to be gone, since the list of merged roles replaces
                             // everything that was there.
                             EXPECT_EQ(doc(), parse(R"({"mergeServer": [{"uid": 11, "uname": "Ann", "level": 30,
                                                    "deviceCode": "code-a"}]})"));
                         }});
    cases.push_back({.label = "ul_889_device_roles",
                     .code = "ul",
                     .status = 889,
                     .body = roles.bytes,
                     .posts = {kt::msg::kDeviceRoles},
                     .closed = {"ul"},
                     .check = [] {
                         // Unlike 888, this status fills deviceRoleList and posts a different id.
                         // The session stays as it was in both cases.
                         expectLoginFailed();
                         EXPECT_EQ(rec()->deviceRoleList.size(), 1u);
                     }});
    cases.push_back({.label = "ua_444_no_role",
                     .code = "ua",
                     .status = 444,
                     .posts = {kt::msg::kDeviceNoRole},
                     .closed = {"ua"},
                     .check = [] { expectLoginFailed(); }});
    // This status has an alert of its own and does not post the general sign-in failure, so a
    // screen waiting for that message hears nothing.
    cases.push_back({.label = "ua_7481_alert",
                     .code = "ua",
                     .status = 7481,
                     .alerts = {"50863|tip:50863"},
                     .closed = {"ua"},
                     .check = [] { expectLoginFailed(); }});
    // Any status without a branch of its own ends here, and the message carries the status itself
    // as its object, for the receiver to tell the cases apart.
    cases.push_back({.label = "ua_other_status",
                     .code = "ua",
                     .status = 12345,
                     .posts = {kt::msg::kSigninFailed},
                     .closed = {"ua"},
                     .check = [] { expectLoginFailed(); },
                     .objects = {{kt::msg::kSigninFailed, 12345}}});
    // Login lost first (toast, login screen), then the branch: message 1 with 4.
    cases.push_back({.label = "ua_4_login_lost",
                     .code = "ua",
                     .status = 4,
                     .posts = {kt::msg::kSigninFailed},
                     .toasts = {kLoginLost},
                     .closed = {"ua"},
                     .check =
                         [] {
                             expectLoginFailed();
                             EXPECT_EQ(GameLayer::instance()->getGameState(), GameLayer::kStateLogin);
                         },
                     .objects = {{kt::msg::kSigninFailed, 4}}});
    // ---- "uk" ----
    cases.push_back({.label = "uk_998_stays",
                     .code = "uk",
                     .status = 998,
                     .toasts = {"tip:51414"},
                     .kept = {"uk"},
                     .arrange = [] { GameLayer::instance()->setGameState(GameLayer::kStateMainGame); },
                     .check = [] { EXPECT_EQ(GameLayer::instance()->getGameState(), GameLayer::kStateMainGame); }});
    // The main game is left for the login screen. The row lists no wait, so it makes no claim
    // about one being closed.
    cases.push_back({.label = "uk_0_back_to_login",
                     .code = "uk",
                     .status = 0,
                     .toasts = {"tip:51415"},
                     .arrange = [] { GameLayer::instance()->setGameState(GameLayer::kStateMainGame); },
                     .check = [] { EXPECT_EQ(GameLayer::instance()->getGameState(), GameLayer::kStateLogin); }});
    // ---- "ud", "ui", "u0" ----
    cases.push_back(
        {.label = "ud_0_bound", .code = "ud", .status = 0, .posts = {kt::msg::kBindingSucceeded}, .closed = {"ud"}});
    cases.push_back(
        {.label = "ud_1_not_bound", .code = "ud", .status = 1, .posts = {kt::msg::kBindingFailed}, .closed = {"ud"}});
    // The reply brings only the card list. The new name comes from roleName, which has to be
    // filled in before the reply is handled, and is copied into the document as nickName.
    cases.push_back({.label = "ui_0_role_created",
                     .code = "ui",
                     .status = 0,
                     .body = cardList(7101, 10101),
                     .posts = {kt::msg::kPlayerValuesChanged},
                     .closed = {"ui"},
                     .sent = {"al"},  // the hub asks for the activity flags
                     .arrange = [] { rec()->roleName = "Mira"; },
                     .check =
                         [] {
                             EXPECT_EQ(kt::json::stringAt(doc(), "nickName"), "Mira");
                             EXPECT_TRUE(doc()["cardListJson"].isMember("7101"));
                             EXPECT_EQ(GameLayer::instance()->getGameState(), GameLayer::kStateMainGame);
                         }});
    // A second role-creation reply once the main game runs changes nothing.
    cases.push_back({.label = "ui_0_again_in_the_main_game",
                     .code = "ui",
                     .status = 0,
                     .body = cardList(7101, 10101),
                     .closed = {"ui"},
                     .arrange =
                         [] {
                             // The main game state alone makes the reply void: no card is added
                             // and nothing is posted or sent, so a doubled reply cannot enter the
                             // main screen twice. The wait still closes.
                             GameLayer::instance()->setGameState(GameLayer::kStateMainGame);
                             rec()->roleName = "Mira";
                         },
                     .check =
                         [] {
                             EXPECT_FALSE(doc()["cardListJson"].isMember("7101"));
                             EXPECT_EQ(GameLayer::instance()->getGameState(), GameLayer::kStateMainGame);
                         }});
    // Shown as an alert here, while "u0" shows the same two texts, 50061 and 50060, as toasts.
    cases.push_back({.label = "ui_100", .code = "ui", .status = 100, .alerts = {"alert|tip:50061"}, .closed = {"ui"}});
    cases.push_back({.label = "ui_101", .code = "ui", .status = 101, .alerts = {"alert|tip:50060"}, .closed = {"ui"}});
    // Puts two rename cards (index 47156) into the bag. Both rename rows start from this count, so
    // they can tell whether one was used up.
    auto renameCard = [] {
        doc()["propsListJson"]["8800"] = parse(R"({"props_id": 8800, "props_index": 47156, "props_type": 4,
                                                   "props_count": 2})");
    };
    cases.push_back({.label = "u0_0_after_merge",
                     .code = "u0",
                     .status = 0,
                     .body = Wire().str("Neo").bytes,
                     .posts = {kt::msg::kMergeRenamed},
                     .closed = {"u0"},
                     .arrange =
                         [renameCard] {
                             // With renameAfterMerge set, the new name costs nothing: the count
                             // stays at 2 and the bag is not announced as changed. The flag is
                             // then cleared, so it pays for one rename only.
                             renameCard();
                             rec()->renameAfterMerge = 1;
                         },
                     .check =
                         [] {
                             EXPECT_EQ(kt::json::stringAt(doc(), "nickName"), "Neo");
                             EXPECT_EQ(rec()->getItemCount(47156), 2);
                             EXPECT_EQ(rec()->renameAfterMerge, 0);
                         }});
    cases.push_back({.label = "u0_0_with_a_rename_card",
                     .code = "u0",
                     .status = 0,
                     .body = Wire().str("Neo").bytes,
                     .posts = {kt::msg::kPlayerValuesChanged, kt::msg::kRenamed, kt::msg::kBagChanged},
                     .alerts = {"50583|tip:50583"},
                     .closed = {"u0"},
                     .arrange = renameCard,
                     .check = [] {
                         // With the flag off, a card is spent: 2 becomes 1, and the bag message
                         // follows the two about the name. An alert confirms the change.
                         EXPECT_EQ(kt::json::stringAt(doc(), "nickName"), "Neo");
                         EXPECT_EQ(rec()->getItemCount(47156), 1);
                     }});
    // Pairs of status and text number. The flag is cleared on these refusals as well, not only
    // after a rename that worked.
    for (auto [status, tip] : std::vector<std::pair<int, int>>{{200, 50061}, {201, 50580}, {101, 50060}}) {
        cases.push_back({.label = "u0_" + std::to_string(status),
                         .code = "u0",
                         .status = status,
                         .toasts = {"tip:" + std::to_string(tip)},
                         .closed = {"u0"},
                         .arrange = [] { rec()->renameAfterMerge = 1; },
                         .check = [] { EXPECT_EQ(rec()->renameAfterMerge, 0); }});
    }
    // The one status here that closes the wait without telling the player anything.
    cases.push_back({.label = "u0_minus_1_silent", .code = "u0", .status = -1, .closed = {"u0"}});
    return cases;
}

std::vector<RouteCase> pushCases() {
    std::vector<RouteCase> cases;
    Wire squadAndBag;
    // The bag list starts directly behind the card list. Its last number, 6, is the count the
    // check finds for item 47108.
    squadAndBag.raw(cardList(7201, 10102)).i32(1).i32(0).i32(8201).i32(4).i32(47108).i32(1).i32(6);
    cases.push_back({.label = "up_0",
                     .code = "up",
                     .status = 0,
                     .body = squadAndBag.bytes,
                     .posts = {kt::msg::kPlayerValuesChanged},
                     .closed = {"up"},
                     .check = [] {
                         EXPECT_TRUE(doc()["cardListJson"].isMember("7201"));
                         EXPECT_EQ(rec()->getItemCount(47108), 6);
                     }});
    kt::test::login::BaseBlock block;
    // Row 11 is the gold: 321 here, and the same in the check. The block is used twice, written
    // with mode 1 for "ub" and mode 2 for "rs".
    block.intRow = [](int row) { return row == 11 ? 321 : row == 8 ? 2 : 0; };
    cases.push_back({.label = "ub_0_mode_1",
                     .code = "ub",
                     .status = 0,
                     .body = bytesOf(block.bytes(1)),
                     .posts = {kt::msg::kPlayerValuesChanged, kt::msg::kOnlineRewardChanged, kt::msg::kNoExpTimeChanged,
                               kt::msg::kServerTimeChanged},
                     .kept = {"ub"},
                     .check = [] { EXPECT_EQ(rec()->getGold(), 321); }});
    // A body that ends after its first number changes nothing: gold stays at 4, and no message
    // claims new values.
    cases.push_back({.label = "ub_0_cut",
                     .code = "ub",
                     .status = 0,
                     .body = Wire().i32(1).bytes,
                     .kept = {"ub"},
                     .arrange = [] { rec()->setGold(4); },
                     .check = [] { EXPECT_EQ(rec()->getGold(), 4); }});
    // Reads the same block as "ub" with the same four posts, then adds the credited top-up and one
    // more change of values. It also sets autoRefresh before it sends "rn", so the answer to that
    // request is taken as a refresh.
    cases.push_back({.label = "rs_0_mode_2",
                     .code = "rs",
                     .status = 0,
                     .body = bytesOf(block.bytes(2)),
                     .posts = {kt::msg::kPlayerValuesChanged, kt::msg::kOnlineRewardChanged, kt::msg::kNoExpTimeChanged,
                               kt::msg::kServerTimeChanged, kt::msg::kTopUpCredited, kt::msg::kPlayerValuesChanged},
                     .kept = {"rs"},
                     .sent = {"rn"},
                     .arrange = [] { ReturnMonthRachargeData::shared()->autoRefresh = false; },
                     .check =
                         [] {
                             EXPECT_EQ(rec()->getGold(), 321);
                             EXPECT_TRUE(ReturnMonthRachargeData::shared()->autoRefresh);
                         }});
    // The block is skipped on failure, but the flag and the "rn" request are not, so the monthly
    // data is asked for either way.
    cases.push_back({.label = "rs_failure_still_refreshes",
                     .code = "rs",
                     .status = 3,
                     .kept = {"rs"},
                     .sent = {"rn"},
                     .arrange = [] { ReturnMonthRachargeData::shared()->autoRefresh = false; },
                     .check = [] { EXPECT_TRUE(ReturnMonthRachargeData::shared()->autoRefresh); }});
    // Four numbers in a row. The check takes the first (9) and the last (2), so a field left out
    // or swapped at either end shows.
    cases.push_back({.label = "c0_0",
                     .code = "c0",
                     .status = 0,
                     .body = Wire().i32(9).i32(5).i32(4).i32(2).bytes,
                     .kept = {"c0"},
                     .check = [] {
                         EXPECT_EQ(rec()->getTotalAttBattles(), 9);
                         EXPECT_EQ(rec()->getDefensiveBattleWins(), 2);
                     }});
    auto twoActivities = [] { ReturnActivityData::shared()->activityFlags = parse("[1, 1]"); };
    // The number in the body counts from 1, the list from 0: 1 switches off entry 0 and leaves
    // entry 1 on. The posted node carries the list position, 0, as its tag.
    cases.push_back({.label = "a8_1_closes_activity_0",
                     .code = "a8",
                     .status = 0,
                     .body = Wire().i32(1).bytes,
                     .posts = {kt::msg::kActivityClosed},
                     .kept = {"a8"},
                     .arrange = twoActivities,
                     .check =
                         [] {
                             EXPECT_FALSE(ReturnActivityData::shared()->isActivityOn(0));
                             EXPECT_TRUE(ReturnActivityData::shared()->isActivityOn(1));
                         },
                     .objects = {{kt::msg::kActivityClosed, 0}}});
    // With two activities only 1 and 2 are valid. 0 lies just below, 3 just above, and -3 stands
    // for negative numbers. None may touch the list or post a closing.
    for (int number : {0, -3, 3}) {
        cases.push_back({.label = "a8_outside_the_list_" +
                                  (number < 0 ? "minus_" + std::to_string(-number) : std::to_string(number)),
                         .code = "a8",
                         .status = 0,
                         .body = Wire().i32(number).bytes,
                         .kept = {"a8"},
                         .arrange = twoActivities,
                         .check = [] { EXPECT_EQ(ReturnActivityData::shared()->activityFlags, parse("[1, 1]")); }});
    }
    // In the body, 8301 is the item used and 4 the count left of it, not the amount taken; then
    // come pet 3001, its skin status 2 and the end time 88888.
    cases.push_back({.label = "i0_0_pet_skin",
                     .code = "i0",
                     .status = 0,
                     .body = Wire().i32(8301).i32(4).i32(3001).i32(2).i32(88888).bytes,
                     .posts = {kt::msg::kBagChanged, kt::msg::kPetSkinChanged, kt::msg::kPetsChanged},
                     .closed = {"ie"},
                     .kept = {"i0"},
                     .arrange =
                         [] {
                             doc()["propsListJson"]["8301"] = parse(R"({"props_id": 8301, "props_index": 47109,
                                                                    "props_type": 4, "props_count": 5})");
                             doc()["monsterListJson"] = parse(R"([{"monster_index": 3001, "curSkin": 0}])");
                             // The pets are stored as an array with a separate count, so the two
                             // have to be set together.
                             doc()["monsterListNum"] = 1;
                         },
                     .check =
                         [] {
                             EXPECT_EQ(rec()->getItemCount(47109), 4);
                             EXPECT_EQ(rec()->getPetSkinStatus(3001), 2);
                             EXPECT_EQ(rec()->getPetSkinEndTime(3001), 88888);
                         }});
    Wire granted;
    // The 2 is the number of slots, followed by their contents 43105 and 0. An empty slot is kept
    // as 0, so the list in the document has the same length as in the body.
    granted.i32(0).i32(0).i32(8401).i32(40101).i32(0).i32(0).i32(2).i32(43105).i32(0);
    cases.push_back({.label = "ig_0_item_with_slots",
                     .code = "ig",
                     .status = 0,
                     .body = granted.bytes,
                     .closed = {"ig"},
                     .check = [] {
                         const Json::Value& item = doc()["propsListJson"]["8401"];
                         EXPECT_EQ(kt::json::intAt(item, "props_index"), 40101);
                         EXPECT_EQ(item["props_slot"], parse("[43105, 0]"));
                     }});
    return cases;
}

std::vector<RouteCase> newsAndPlatformCases() {
    std::vector<RouteCase> cases;
    // In the "5z" rows the status picks the text and the strings after the leading 0 fill it in.
    // Here "1" is a nation's number, shown by its name, North, and also stored as the war target.
    cases.push_back({.label = "5z_101_own_nation",
                     .code = "5z",
                     .status = 101,
                     .body = Wire().i32(0).str("1").bytes,
                     .posts = {kt::msg::kWarTargetChanged},
                     .toasts = {"tip:51107 North"},
                     .kept = {"5z"},
                     .check = [] { EXPECT_EQ(ReturnCountryWarData::shared()->warTargetCountryId, 1); }});
    // The server mark is taken from the end of the first string, and the name from the second:
    // "Ann_s12" and "Bob" become "[s12]Bob".
    cases.push_back({.label = "5z_102",
                     .code = "5z",
                     .status = 102,
                     .body = Wire().i32(0).str("Ann_s12").str("Bob").bytes,
                     .posts = {kt::msg::kCountryWarViewsEnd},
                     .toasts = {"tip:51115 [s12]Bob"},
                     .kept = {"5z"}});
    cases.push_back({.label = "5z_103_posts_nothing",
                     .code = "5z",
                     .status = 103,
                     .body = Wire().i32(0).str("Ann_s12").str("Bob").bytes,
                     .toasts = {"tip:51094 [s12]Bob"},
                     .kept = {"5z"}});
    cases.push_back({.label = "5z_104",
                     .code = "5z",
                     .status = 104,
                     .body = Wire().i32(0).str("2").bytes,
                     .posts = {kt::msg::kCountryWarViewsEnd},
                     .toasts = {"tip:51114 South"},
                     .kept = {"5z"}});
    cases.push_back({.label = "5z_107_no_fields",
                     .code = "5z",
                     .status = 107,
                     .body = Wire().i32(0).bytes,
                     .posts = {kt::msg::kCountryWarViewsEnd},
                     .toasts = {"tip:51118"},
                     .kept = {"5z"}});
    // The text names the second nation first, so the fields 1 and 2 come out as "South/North".
    cases.push_back({.label = "5z_110_two_nations",
                     .code = "5z",
                     .status = 110,
                     .body = Wire().i32(0).str("1").str("2").bytes,
                     .posts = {kt::msg::kCountryWarViewsEnd},
                     .toasts = {"tip:51174 South/North"},
                     .kept = {"5z"}});
    cases.push_back({.label = "5z_114",
                     .code = "5z",
                     .status = 114,
                     .body = Wire().i32(0).str("1").bytes,
                     .posts = {kt::msg::kCountryWarViewsEnd},
                     .toasts = {"tip:51176 North"},
                     .kept = {"5z"}});
    cases.push_back({.label = "5z_0_nothing", .code = "5z", .status = 0, .kept = {"5z"}});
    cases.push_back(
        {.label = "5z_115_nothing", .code = "5z", .status = 115, .body = Wire().i32(0).str("1").bytes, .kept = {"5z"}});
    // The text needs a nation that the body does not have. Neither a toast with a gap nor a change
    // of target may follow.
    cases.push_back(
        {.label = "5z_101_cut_nothing", .code = "5z", .status = 101, .body = Wire().i32(0).bytes, .kept = {"5z"}});

    Wire buy;
    // The third and fifth numbers are the new totals of silver and gold, 150 and 60, not the
    // amounts gained. Behind them comes one card, 7301 with index 10101.
    buy.i32(0).i32(0).i32(150).i32(0).i32(60).i32(1).i32(0).i32(7301).i32(10101).i32(1).i32(0);
    cases.push_back({.label = "ib_0_bought",
                     .code = "ib",
                     .status = 0,
                     .body = buy.bytes,
                     .posts = {kt::msg::kPlayerValuesChanged, kt::msg::kItemsAdded, kt::msg::kItemsChanged},
                     .closed = {"ib"},
                     .check = [] {
                         EXPECT_EQ(rec()->getSilver(), 150);
                         EXPECT_EQ(rec()->getGold(), 60);
                         EXPECT_TRUE(doc()["cardListJson"].isMember("7301"));
                     }});
    cases.push_back({.label = "ew_0", .code = "ew", .status = 0, .body = Wire().i32(5).bytes, .closed = {"ew"}});
    Wire cultures;
    cultures.i32(1).i32(0).str("c-1").i32(5000).i32(1).i32(2).i32(3).i32(0).i32(0).i32(0).i32(0);
    cases.push_back({.label = "ap_0",
                     .code = "ap",
                     .status = 0,
                     .body = cultures.bytes,
                     .posts = {kt::msg::kCellsCultureRead},
                     .closed = {"ap"},
                     .check = [] { EXPECT_EQ(rec()->cellsCultureList.size(), 1u); }});
    cases.push_back({.label = "av_0",
                     .code = "av",
                     .status = 0,
                     .body = Wire().ints({0, 0, 0, 0}).bytes,
                     .posts = {kt::msg::kGroupBuyRead},
                     .closed = {"av"}});
    // Status 0, but the numbers stop too early. The wait closes all the same, and no message says
    // the list was read.
    cases.push_back(
        {.label = "av_cut", .code = "av", .status = 0, .body = Wire().ints({0, 3}).bytes, .closed = {"av"}});
    cases.push_back({.label = "av_100", .code = "av", .status = 100, .toasts = {"tip:50376"}, .closed = {"av"}});
    cases.push_back({.label = "av_200", .code = "av", .status = 200, .toasts = {"tip:50376"}, .closed = {"av"}});
    cases.push_back({.label = "gc_0", .code = "gc", .status = 0, .closed = {"gc"}});
    cases.push_back({.label = "gc_1", .code = "gc", .status = 1, .toasts = {"tip:50282"}, .closed = {"gc"}});
    cases.push_back({.label = "gc_2", .code = "gc", .status = 2, .toasts = {"tip:50283"}, .closed = {"gc"}});
    Wire cat;
    // Times played, six intro values, seconds left. The check takes 3, the last intro value 60 and
    // 7200, so a shift by one place anywhere between them is noticed.
    for (int v : {3, 10, 20, 30, 40, 50, 60, 7200}) cat.i32(v);
    cases.push_back({.label = "kt_0_lucky_cat",
                     .code = "kt",
                     .status = 0,
                     .body = cat.bytes,
                     .posts = {kt::msg::kLuckyCatRead},
                     .closed = {"kt"},
                     .check = [] {
                         ReturnZhaoCaiMaoData* m = ReturnZhaoCaiMaoData::instance();
                         EXPECT_EQ(m->timesPlayed, 3);
                         EXPECT_EQ(m->introValues[5], 60);
                         EXPECT_EQ(m->secondsLeft, 7200);
                     }});
    cases.push_back({.label = "kt_0_cut", .code = "kt", .status = 0, .body = Wire().i32(3).bytes, .closed = {"kt"}});
    return cases;
}

std::vector<RouteCase> activityCases() {
    std::vector<RouteCase> cases;
    // The 2 is the number of flags, followed by the flags 0 and 1, so the activity at position 1
    // is on. The request for "da" goes out from the same reply.
    cases.push_back({.label = "al_0_flags_then_da",
                     .code = "al",
                     .status = 0,
                     .body = Wire().i32(2).i32(0).i32(1).bytes,
                     .posts = {kt::msg::kActivityListRead},
                     .closed = {"al"},
                     .sent = {"da"},
                     .check = [] { EXPECT_TRUE(ReturnActivityData::shared()->isActivityOn(1)); }});
    // A failed list is not announced, but the chain goes on, since the later replies do not depend
    // on it.
    cases.push_back({.label = "al_failure_still_da", .code = "al", .status = 1, .closed = {"al"}, .sent = {"da"}});
    // The status is ignored here. autoRefresh has to be true by the time "rn" is answered, or the
    // answer would open the monthly rewards.
    cases.push_back({.label = "da_any_status_then_rn",
                     .code = "da",
                     .status = 7,
                     .closed = {"da"},
                     .sent = {"rn"},
                     .arrange = [] { ReturnMonthRachargeData::shared()->autoRefresh = false; },
                     .check = [] { EXPECT_TRUE(ReturnMonthRachargeData::shared()->autoRefresh); }});
    // The flag is used once: it holds back the opening message and is then cleared, so the next
    // "rn", asked for by the player, opens the rewards again.
    cases.push_back({.label = "rn_0_asked_by_the_chain",
                     .code = "rn",
                     .status = 0,
                     .posts = {kt::msg::kMonthlyTopUpRead},
                     .closed = {"rn"},
                     .sent = {"yj"},
                     .arrange = [] { ReturnMonthRachargeData::shared()->autoRefresh = true; },
                     .check = [] { EXPECT_FALSE(ReturnMonthRachargeData::shared()->autoRefresh); }});
    // The flag starts set; the activity chain's own "rn" has cleared it by then.
    cases.push_back({.label = "rn_0_from_the_village",
                     .code = "rn",
                     .status = 0,
                     .posts = {kt::msg::kMonthlyTopUpOpen, kt::msg::kMonthlyTopUpRead},
                     .closed = {"rn"},
                     .sent = {"yj"},
                     .arrange = [] { ReturnMonthRachargeData::shared()->autoRefresh = false; }});
    // The flag is cleared on failure too. If it stayed set, the next "rn" would pass for a refresh
    // and open nothing.
    cases.push_back({.label = "rn_failure_still_yj",
                     .code = "rn",
                     .status = 2,
                     .closed = {"rn"},
                     .sent = {"yj"},
                     .arrange = [] { ReturnMonthRachargeData::shared()->autoRefresh = true; },
                     .check = [] { EXPECT_FALSE(ReturnMonthRachargeData::shared()->autoRefresh); }});
    Wire status;
    // None of these ten numbers is a 2, so the kind expected below is not simply a field copied
    // from the body.
    status.i32(0).i32(1000).i32(2000).i32(1500).i32(80).i32(30).i32(0).i32(0).i32(10101).i32(0);
    cases.push_back({.label = "aa_0",
                     .code = "aa",
                     .status = 0,
                     .body = status.bytes,
                     .posts = {kt::msg::kFestivalStatusRead},
                     .closed = {"aa"},
                     .check = [] { EXPECT_EQ(ReturnActivityData::shared()->bestRewardKind, 2); }});
    Wire draw;
    // The body has two halves. This first one is a reward bundle without things, with the gold
    // total 97 in the same fifth place as in the "ib" body.
    draw.i32(0).i32(5).i32(105).i32(3).i32(97).i32(0).i32(0);
    // The second half starts like the festival status of "aa". The message that the draw is done
    // is posted last, when both halves have been read.
    draw.i32(0).i32(1000).i32(2000).i32(1600).i32(85).i32(35).i32(0);
    cases.push_back({.label = "ab_0_nothing_drawn",
                     .code = "ab",
                     .status = 0,
                     .body = draw.bytes,
                     .posts = {kt::msg::kPlayerValuesChanged, kt::msg::kItemsAdded, kt::msg::kItemsChanged,
                               kt::msg::kPlayerValuesChanged, kt::msg::kFestivalDrawn},
                     .closed = {"ab"},
                     .check = [] { EXPECT_EQ(rec()->getGold(), 97); }});
    // Four empty lists, then the reward bundle (its totals, no things).
    cases.push_back({.label = "aq_0",
                     .code = "aq",
                     .status = 0,
                     .body = Wire().ints({0, 0, 0, 0}).ints({0, 0, 150, 0, 60, 0, 0, 0}).bytes,
                     .posts = {kt::msg::kPlayerValuesChanged, kt::msg::kItemsAdded, kt::msg::kItemsChanged,
                               kt::msg::kPlayerValuesChanged, kt::msg::kBagChanged, kt::msg::kCellsCultureHandedIn},
                     .closed = {"aq"}});
    // The four empty lists are complete and only the bundle is missing. Even so nothing is posted,
    // so the hand-in is not announced on half an answer.
    cases.push_back({.label = "aq_0_cut_before_its_bundle",
                     .code = "aq",
                     .status = 0,
                     .body = Wire().ints({0, 0, 0, 0}).bytes,
                     .closed = {"aq"}});
    cases.push_back({.label = "aq_1", .code = "aq", .status = 1, .toasts = {"tip:50610"}, .closed = {"aq"}});
    cases.push_back({.label = "aq_301", .code = "aq", .status = 301, .toasts = {"tip:50610"}, .closed = {"aq"}});
    cases.push_back({.label = "aq_302", .code = "aq", .status = 302, .toasts = {"tip:50609"}, .closed = {"aq"}});
    // Statuses without a text of their own get this fixed wording, which means "system error",
    // instead of a numbered tip.
    cases.push_back({.label = "aq_other", .code = "aq", .status = 9, .toasts = {"系统错误"}, .closed = {"aq"}});
    // The first number, 50, is the new energy total and is set as it stands.
    cases.push_back({.label = "es_0",
                     .code = "es",
                     .status = 0,
                     .body = Wire().i32(50).i32(1).i32(20).i32(2).bytes,
                     .posts = {kt::msg::kPlayerValuesChanged, kt::msg::kNoodleEaten},
                     .closed = {"es"},
                     .check = [] { EXPECT_EQ(rec()->getEnergy(), 50); }});
    return cases;
}

std::string caseName(const ::testing::TestParamInfo<RouteCase>& info) { return info.param.label; }

// The row functions run while GoogleTest registers its tests, before any SetUp. They may build
// bytes and lambdas, but whatever needs the engine or the player record belongs in arrange or
// check. The first argument becomes the prefix of the test names, as in
// Login/LoginRoutes.DoWhatTheirRowSays/ua_0_existing_role.
INSTANTIATE_TEST_SUITE_P(Login, LoginRoutes, ::testing::ValuesIn(loginCases()), caseName);
INSTANTIATE_TEST_SUITE_P(Pushes, LoginRoutes, ::testing::ValuesIn(pushCases()), caseName);
INSTANTIATE_TEST_SUITE_P(NewsAndPlatform, LoginRoutes, ::testing::ValuesIn(newsAndPlatformCases()), caseName);
INSTANTIATE_TEST_SUITE_P(Activity, LoginRoutes, ::testing::ValuesIn(activityCases()), caseName);

// ---- the activity chain -----------------------------------------------------------------------

using ActivityChain = LoginRoutes;

// Uses the same SetUp as the table but is a plain test without a row, so GetParam() must not be
// called here.
TEST_F(ActivityChain, EachReplySendsTheNextBeforeClosingItsWaitSoTheOverlayStaysUp) {
    kt::test::SentFrames sent{};
    PostLog posts{};
    bool overlayDropped = false;
    auto step = [&](const char* code, const Bytes& body) {
        kt::test::dispatchReply(code, 0, body);
        // Looks for the overlay after each reply and remembers a miss, so one drop in the middle
        // is still known at the end, even if the overlay came back later.
        overlayDropped = overlayDropped || WaitForNetwork::existing() == nullptr;
    };
    // The first request is really sent and not just assumed, because sending is what opens the
    // wait for "al". The replies then do the rest.
    KTServerProtocol::sendProtocol_activityStatus();
    ASSERT_TRUE(pending("al"));
    step("al", Wire().i32(1).i32(1).bytes);
    EXPECT_TRUE(pending("da"));
    step("da", {});
    EXPECT_TRUE(pending("rn"));
    // Checked between the two replies: "da" has set the flag, and the answer to "rn" below clears
    // it again.
    EXPECT_TRUE(ReturnMonthRachargeData::shared()->autoRefresh);
    step("rn", {});
    EXPECT_TRUE(pending("yj"));
    EXPECT_FALSE(overlayDropped);
    EXPECT_FALSE(ReturnMonthRachargeData::shared()->autoRefresh);
    EXPECT_EQ(sent.codes(), (std::vector<std::string>{"al", "da", "rn", "yj"}));
    // The last request, "yj", carries the user id as its only number.
    EXPECT_EQ(sent.frames().back().payload, Wire().i32(GameLayer::instance()->getUserID()).bytes);
    // The chain's "rn" refreshes without opening the monthly rewards.
    EXPECT_EQ(posts.ids(), (std::vector<int>{kt::msg::kActivityListRead, kt::msg::kMonthlyTopUpRead}));
}

}  // namespace
