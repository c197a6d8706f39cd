// The reply branches of the login, player-record, platform and activity codes through one
// table: (code, status, body) -> messages posted, texts shown, waits closed, requests sent,
// model changes. Then the activity chain al -> da -> rn -> yj with its wait overlay.
#include <gtest/gtest.h>
#include <json/json.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "Classes/UI/Login/GameLayer.h"
#include "Classes/UI/ScreenUI/CountryWar/ReturnCountryWarData.h"
#include "Classes/UI/ScreenUI/Events/ReturnZhaoCaiMaoData.h"
#include "Classes/UI/ScreenUI/ScreenShop/ReturnMonthRachargeData.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTReadFile.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/ReturnActivityData.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/net/KTServer.h"
#include "Classes/net/KTServerProtocol.h"
#include "Classes/net/ReturnCommandData.h"
#include "Classes/widgets/MyAlertView.h"
#include "Classes/widgets/MyMessageNotice.h"
#include "Classes/widgets/WaitForNetwork.h"
#include "engine/FileUtils.h"
#include "engine/LabelTTF.h"
#include "framework/TMMessageManager.h"
#include "tests/support/EngineTest.h"
#include "tests/support/LoginPayload.h"
#include "tests/support/NetHarness.h"

namespace {

using kt::test::Bytes;
using kt::test::Wire;

// Every id these branches post.
const int kWatched[] = {0,   1,   3,   6,   7,   34,  35,  41,  52,  57,  72,  88,  89,  90,  106, 110, 141,
                        151, 152, 158, 165, 167, 168, 180, 236, 238, 240, 241, 259, 260, 264, 291, 293, 307};

// Records (id, object) of the watched ids in order; for 158 the node's tag.
class IdWatcher : public engine::Object {
public:
    // The id and log have to be stored before anything is posted, since on() uses both. The log is
    // borrowed from the owner, which has to outlive this watcher.
    IdWatcher(int id, std::vector<std::pair<int, intptr_t>>* log) : id_(id), log_(log) {
        TMMessageManager::shared()->registerObserver(id, this, &IdWatcher::on);
    }
    // Unregisters the same id, target and method that the constructor registered. Without this the
    // manager would keep calling a destroyed object when a later test posts the id.
    ~IdWatcher() override { TMMessageManager::shared()->unregisterObserver(id_, this, &IdWatcher::on); }
    void on(engine::Object* o) {
        // Most posts are read as a plain number carried in the object pointer, for example 12345
        // in message 1 after an unknown login status. The pointer is not dereferenced here, so any
        // value can be logged.
        intptr_t value = reinterpret_cast<intptr_t>(o);
        // Message 158 carries a real node, so its tag is read while the post is being delivered;
        // the log then holds no pointer to a node that may be gone by the time of the assertions.
        // A null object is logged as 0.
        if (id_ == 158 && o) value = static_cast<engine::Node*>(o)->getTag();
        log_->push_back({id_, value});
    }

private:
    int id_;
    std::vector<std::pair<int, intptr_t>>* log_;
};

// Records the watched posts made during its own lifetime, through one IdWatcher for each id in
// kWatched. An id outside that array leaves no trace, so a row that expects a new id needs it
// added there first. The watchers point at the log member, so an instance must stay where it was
// built.
class PostLog {
public:
    PostLog() {
        // The watchers are reference-counted engine objects made with new; this list holds the
        // reference that the destructor gives back.
        for (int id : kWatched) watchers_.emplace_back(new IdWatcher(id, &log));
    }
    ~PostLog() {
        // Runs before the members are destroyed, so each watcher unregisters while the log it
        // points at still exists.
        for (IdWatcher* w : watchers_) w->release();
    }
    // Keeps the order of arrival and the repeats, so an id posted three times appears three times.
    std::vector<int> ids() const {
        std::vector<int> out;
        for (const auto& e : log) out.push_back(e.first);
        return out;
    }
    // Gives the object of the first post with this id; later posts of the same id are not looked
    // at. For an id that was not posted the result is -1, which differs from the 0 of a post
    // without an object.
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

// Texts of the notices now attached to the game layer, in child order. Notices left from before
// are included, so the test compares only what was added.
std::vector<std::string> toasts() {
    std::vector<std::string> out;
    for (engine::Node* child : GameLayer::instance()->getChildren()) {
        if (auto* n = dynamic_cast<MyMessageNotice*>(child)) out.push_back(n->getTextLabel()->getString());
    }
    return out;
}

// "tag|text" of every open alert.
std::vector<std::string> alerts() {
    // An alert without messages still gives an entry, with nothing after the bar. Only the first
    // message of an alert is used, so an alert with several texts is matched by its first.
    std::vector<std::string> out;
    for (engine::Node* child : GameLayer::instance()->getChildren()) {
        if (auto* a = dynamic_cast<MyAlertView*>(child)) {
            out.push_back(a->alertTag + "|" + (a->getMessages().empty() ? "" : a->getMessages().front()));
        }
    }
    return out;
}

// No overlay at all counts as not pending. The null check comes first, so asking after the last
// wait has closed is fine and does not call through a null pointer.
bool pending(const std::string& code) {
    return WaitForNetwork::existing() && WaitForNetwork::existing()->isPending(code);
}

ReturnBaseData* rec() { return ReturnBaseData::instance(); }
// Gives the editable document, so rows can both prepare and inspect it. Being non-const,
// doc()["x"] adds a null member when "x" is absent; comparisons of the whole document are
// therefore made without first reading a key through this.
Json::Value& doc() { return ReturnBaseData::instance()->baseDataJson.edit(); }

// The parser's result is not checked, so the literals passed in have to be valid JSON. Rows use it
// to compare whole values rather than single fields.
Json::Value parse(const std::string& text) {
    Json::Value v;
    Json::CharReaderBuilder b;
    std::string err;
    std::unique_ptr<Json::CharReader> r(b.newCharReader());
    r->parse(text.data(), text.data() + text.size(), &v, &err);
    return v;
}

// The login payload helper has its own byte type, so the elements are copied into the type that
// dispatchReply takes.
Bytes bytesOf(const kt::test::login::Bytes& b) { return Bytes(b.begin(), b.end()); }

// ---- the table ---------------------------------------------------------------------------------

struct RouteCase {
    // Becomes the test's name through caseName, so it has to be unique within its instantiation
    // and made of letters, digits and underscores. That is why a negative status is spelled
    // "minus_1".
    std::string label;
    std::string code;
    // Passed to dispatchReply apart from the body; it is not part of the bytes.
    int32_t status = 0;
    Bytes body;
    std::vector<int> posts;           // exactly these, in order
    std::vector<std::string> toasts;  // texts shown
    std::vector<std::string> alerts;  // "tag|text"
    std::vector<std::string> closed;  // waits set up before and gone after
    std::vector<std::string> kept;    // waits set up before and still pending
    std::vector<std::string> sent;    // requests sent, in order
    // Runs after SetUp and before the waits are opened and the posts recorded, so its own posts do
    // not count. It is a function because the rows are built before any fixture exists; model
    // changes have to wait until the test runs.
    std::function<void()> arrange = {};
    // Runs last, after the lists have been compared, for changes the lists can't express: model
    // values, token, game state.
    std::function<void()> check = {};
    // Only the ids named here have their object compared; the other posts are checked by id and
    // order alone.
    std::vector<std::pair<int, intptr_t>> objects = {};  // (id, object) of posts that carry one
};
// Lets the test framework print a row by its label in failures instead of dumping the raw bytes of
// the struct.
void PrintTo(const RouteCase& c, std::ostream* os) { *os << c.label; }

// Differs from the 77 in the login bodies, so a token still at 5 shows that the reply's token was
// not taken over.
constexpr int32_t kOldToken = 5;

// Gives each row fresh static data, a reset record and a server with known token and heartbeat.
// The activity chain test below uses the same fixture without a parameter.
class LoginRoutes : public kt::test::EngineTest, public ::testing::WithParamInterface<RouteCase> {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Resource lookup is pointed at the fixture tree before the config, language and static
        // data are set up below.
        engine::FileUtils::shared()->setResourceRoot(kt::test::fixturePath("static"));
        KTReadFile::shared()->setOnlineConfig(Json::Value());
        KTReadFile::shared()->useSavedLanguageNumber();
        auto* statics = new KTStatic();
        // The shared slot keeps its own reference, so the release on the next line drops only the
        // one from new and init() still works on a live object. The object is already the shared
        // one when init() runs.
        KTStatic::replaceShared(statics);
        statics->release();
        statics->init();
        ReturnBaseData::resetForTests();
        GameLayer::instance()->set_isShowDisAlert(1);
        KTServer* server = KTServer::shared();
        // A known token and a stopped heartbeat form the baseline of expectLoginFailed(); a failed
        // login has to leave both as they are here.
        server->setToken(kOldToken);
        server->stopHeartBeat();
        // Starts from no waits, so those that a test finds pending were opened by its row or by
        // the code it runs.
        WaitForNetwork::closeAllNetwork();
        ReturnCommandData::installRoutes();
    }
    void TearDown() override {
        // The static data and the record are dropped while the engine fixture is still up, in the
        // reverse of the order in SetUp.
        KTStatic::replaceShared(nullptr);
        ReturnBaseData::resetForTests();
        EngineTest::TearDown();
    }
};

// Runs one row: arrange, open the waits, start recording, dispatch a single reply, then compare.
// The closed and kept waits are both opened beforehand, so the handler alone decides which of them
// remain.
TEST_P(LoginRoutes, DoWhatTheirRowSays) {
    const RouteCase& c = GetParam();
    if (c.arrange) c.arrange();
    for (const auto& w : c.closed) WaitForNetwork::addWaitForNetWork(0.2f, w);
    for (const auto& w : c.kept) WaitForNetwork::addWaitForNetWork(0.2f, w);
    // Taken after arrange, so a notice shown by the arrangement is not blamed on the reply.
    const std::vector<std::string> toastsBefore = toasts();
    kt::test::SentFrames sent;
    // Created after arrange and the waits, directly before the dispatch, so it logs just what the
    // reply causes.
    PostLog posts;

    kt::test::dispatchReply(c.code, c.status, c.body);

    // Order and repeats count, and an empty list in a row claims that none of the watched ids was
    // posted.
    EXPECT_EQ(posts.ids(), c.posts);
    std::vector<std::string> shown = toasts();
    // Drops as many leading texts as there were before, relying on new notices being added behind
    // the old ones. With one notice before and two after, the first is erased and the second is
    // compared with the row.
    shown.erase(shown.begin(), shown.begin() + static_cast<long>(toastsBefore.size()));
    EXPECT_EQ(shown, c.toasts);
    // Unlike the notices this is the full list of open alerts, not a difference, so arrange must
    // not leave one open.
    EXPECT_EQ(alerts(), c.alerts);
    for (const auto& w : c.closed) EXPECT_FALSE(pending(w)) << "wait of " << w << " still pending";
    // A kept wait matters for pushes: a reply that arrives unasked must not end a wait opened
    // under its own code.
    for (const auto& w : c.kept) EXPECT_TRUE(pending(w)) << "wait of " << w << " closed";
    EXPECT_EQ(sent.codes(), c.sent);
    for (const auto& [id, object] : c.objects) EXPECT_EQ(posts.objectOf(id), object) << "object of " << id;
    if (c.check) c.check();
}

// The card's id, 7001, is the key looked for in cardListJson once the login has been taken over.
kt::test::login::Record loginRecordWithCard() {
    kt::test::login::Record r;
    kt::test::login::Card card;
    card.id = 7001;
    card.head[0] = 10101;
    r.cards.push_back(card);
    return r;
}

// Builds a login answer with 77 as its token; the successful rows check for that number.
Bytes loginBody(const kt::test::login::Record& r) { return bytesOf(kt::test::login::answer(77, r)); }

// Bytes of a list with one card: 1, 0, the id, the index, then 17 + 1 + 10 zeros, 32 integers in
// all. The zeros have to be complete, because in the "up" row another list follows directly and
// would otherwise be read from the wrong place.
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
    // Together with the heartbeat check this shows that a login which did not succeed left the
    // session as SetUp made it.
    EXPECT_EQ(KTServer::shared()->getToken(), kOldToken);
    EXPECT_FALSE(KTServer::shared()->isHeartBeatOn());
}

// Shared by the existing-role and new-role rows, which post the same messages and differ only in
// the screen they end on. The run 6, 259, 260, 307 is also what "ub" and "rs" post for their
// block.
const std::vector<int> kLoginPosts = {0, 6, 259, 260, 307, 6, 6, 6};

// The notice for status 4, given as literal text and not as a "tip:" entry.
const char kLoginLost[] = "身份验证失败，请重新登录";

std::vector<RouteCase> loginCases() {
    std::vector<RouteCase> cases;
    // ---- "ul"/"ua" ----
    // 0, the block's level (6) and timers, the record as its own delta (6), the power twice.
    cases.push_back(
        {"ua_0_existing_role", "ua", 0, loginBody(loginRecordWithCard()), kLoginPosts, {}, {}, {"ua"}, {}, {}, {}, [] {
             // The token, heartbeat and screen are all expected to change after a complete body;
             // the failing rows below check that these stay as they were.
             EXPECT_EQ(KTServer::shared()->getToken(), 77);
             EXPECT_TRUE(KTServer::shared()->isHeartBeatOn());
             EXPECT_EQ(GameLayer::instance()->getGameState(), GameLayer::kStateMainGame);
             EXPECT_TRUE(doc()["cardListJson"].isMember("7001"));
         }});
    kt::test::login::Record fresh;
    // Row 4 is set to 1 and the other rows keep their minimal values. With this and no cards, the
    // same reply ends in role creation instead of the main game.
    fresh.base.intRow = [](int row) { return row == 4 ? 1 : kt::test::login::minimalRow(row); };
    cases.push_back({"ul_0_new_role", "ul", 0, loginBody(fresh), kLoginPosts, {}, {}, {"ul"}, {}, {}, {}, [] {
                         EXPECT_EQ(KTServer::shared()->getToken(), 77);
                         EXPECT_EQ(GameLayer::instance()->getGameState(), GameLayer::kStateCreateRole);
                     }});
    Bytes cut = loginBody(loginRecordWithCard());
    // Removes three bytes from an otherwise valid body, so the reply breaks off at its very end,
    // after nearly everything could be read. It must still count as a failed login.
    cut.resize(cut.size() - 3);
    cases.push_back({"ua_0_cut_short_is_a_failed_login",
                     "ua",
                     0,
                     cut,
                     {0, 1},
                     {},
                     {},
                     {"ua"},
                     {},
                     {},
                     [] { doc()["gold"] = 9; },
                     [] {
                         expectLoginFailed();
                         // The gold set in arrange survives, so a body that breaks off must not
                         // have replaced the document. Message 0 is still posted, followed by 1
                         // with kStatusMissing.
                         EXPECT_EQ(kt::json::intAt(doc(), "gold"), 9);
                         EXPECT_EQ(GameLayer::instance()->getGameState(), GameLayer::kStateLogin);
                     },
                     {{1, ReturnCommandData::kStatusMissing}}});
    // An empty body ends like the shortened one: 0, then 1 with kStatusMissing, although the
    // status itself says success.
    cases.push_back({"ua_0_without_token",
                     "ua",
                     0,
                     {},
                     {0, 1},
                     {},
                     {},
                     {"ua"},
                     {},
                     {},
                     {},
                     [] { expectLoginFailed(); },
                     {{1, ReturnCommandData::kStatusMissing}}});
    Wire roles;
    // One role: 1, 0, uid 11, name, level 30, device code. The same bytes serve 888 and 889, which
    // store the roles in different places.
    roles.i32(1).i32(0).i32(11).str("Ann").i32(30).str("code-a");
    cases.push_back({"ua_888_merged_roles",
                     "ua",
                     888,
                     roles.bytes,
                     {3},
                     {},
                     {},
                     {"ua"},
                     {},
                     {},
                     [] { doc()["gold"] = 9; },
                     [] {
                         expectLoginFailed();
                         // Compares the whole document, so the gold set in arrange has to be gone:
                         // 888 replaces the document with the merged roles instead of adding to
                         // it.
                         EXPECT_EQ(doc(), parse(R"({"mergeServer": [{"uid": 11, "uname": "Ann", "level": 30,
                                                    "deviceCode": "code-a"}]})"));
                     }});
    cases.push_back({"ul_889_device_roles", "ul", 889, roles.bytes, {236}, {}, {}, {"ul"}, {}, {}, {}, [] {
                         expectLoginFailed();
                         // For 889 the role goes to deviceRoleList and message 236 replaces 3; the
                         // session is untouched as with 888.
                         EXPECT_EQ(rec()->deviceRoleList.size(), 1u);
                     }});
    cases.push_back({"ua_444_no_role", "ua", 444, {}, {238}, {}, {}, {"ua"}, {}, {}, {}, [] { expectLoginFailed(); }});
    cases.push_back({"ua_7481_alert", "ua", 7481, {}, {}, {}, {"50863|tip:50863"}, {"ua"}, {}, {}, {}, [] {
                         expectLoginFailed();
                     }});
    // A status with no branch of its own is handed on as the object of message 1, so 12345 arrives
    // there unchanged.
    cases.push_back({"ua_other_status",
                     "ua",
                     12345,
                     {},
                     {1},
                     {},
                     {},
                     {"ua"},
                     {},
                     {},
                     {},
                     [] { expectLoginFailed(); },
                     {{1, 12345}}});
    // Login lost first (toast, login screen), then the branch: message 1 with 4.
    cases.push_back({"ua_4_login_lost",
                     "ua",
                     4,
                     {},
                     {1},
                     {kLoginLost},
                     {},
                     {"ua"},
                     {},
                     {},
                     {},
                     [] {
                         expectLoginFailed();
                         // Status 4 is the one login status here that also shows a notice; its
                         // number still travels in message 1.
                         EXPECT_EQ(GameLayer::instance()->getGameState(), GameLayer::kStateLogin);
                     },
                     {{1, 4}}});
    // ---- "uk" ----
    cases.push_back({"uk_998_stays",
                     "uk",
                     998,
                     {},
                     {},
                     {"tip:51414"},
                     {},
                     {},
                     {"uk"},
                     {},
                     [] { GameLayer::instance()->setGameState(GameLayer::kStateMainGame); },
                     [] { EXPECT_EQ(GameLayer::instance()->getGameState(), GameLayer::kStateMainGame); }});
    // Starts on the main game so that the move to the login screen is visible. Status 998 above
    // starts the same way but stays and keeps its wait.
    cases.push_back({"uk_0_back_to_login",
                     "uk",
                     0,
                     {},
                     {},
                     {"tip:51415"},
                     {},
                     {},
                     {},
                     {},
                     [] { GameLayer::instance()->setGameState(GameLayer::kStateMainGame); },
                     [] { EXPECT_EQ(GameLayer::instance()->getGameState(), GameLayer::kStateLogin); }});
    // ---- "ud", "ui", "u0" ----
    cases.push_back({"ud_0_bound", "ud", 0, {}, {240}, {}, {}, {"ud"}, {}, {}, {}, {}});
    cases.push_back({"ud_1_not_bound", "ud", 1, {}, {241}, {}, {}, {"ud"}, {}, {}, {}, {}});
    // The reply holds only the card list. The name comes from roleName, which must be set before
    // the answer arrives; arrange stands in for the step that sets it.
    cases.push_back({"ui_0_role_created",
                     "ui",
                     0,
                     cardList(7101, 10101),
                     {6},
                     {},
                     {},
                     {"ui"},
                     {},
                     {},
                     [] { rec()->roleName = "Mira"; },
                     [] {
                         EXPECT_EQ(kt::json::stringAt(doc(), "nickName"), "Mira");
                         EXPECT_TRUE(doc()["cardListJson"].isMember("7101"));
                         EXPECT_EQ(GameLayer::instance()->getGameState(), GameLayer::kStateMainGame);
                     }});
    // Role creation reports 100 and 101 as alerts, while renaming below shows the same two tips as
    // passing notices.
    cases.push_back({"ui_100", "ui", 100, {}, {}, {}, {"alert|tip:50061"}, {"ui"}, {}, {}, {}, {}});
    cases.push_back({"ui_101", "ui", 101, {}, {}, {}, {"alert|tip:50060"}, {"ui"}, {}, {}, {}, {}});
    auto renameCard = [] {
        // Two rename cards, index 47156, so that using one leaves a count of 1 that differs from
        // both untouched and empty.
        doc()["propsListJson"]["8800"] = parse(R"({"props_id": 8800, "props_index": 47156, "props_type": 4,
                                                   "props_count": 2})");
    };
    // With renameAfterMerge set the rename is free: the count stays 2, the flag returns to 0 and
    // only 165 is posted. The lambda captures renameCard by value because the rows outlive this
    // function.
    cases.push_back({"u0_0_after_merge",
                     "u0",
                     0,
                     Wire().str("Neo").bytes,
                     {165},
                     {},
                     {},
                     {"u0"},
                     {},
                     {},
                     [renameCard] {
                         renameCard();
                         rec()->renameAfterMerge = 1;
                     },
                     [] {
                         EXPECT_EQ(kt::json::stringAt(doc(), "nickName"), "Neo");
                         EXPECT_EQ(rec()->getItemCount(47156), 2);
                         EXPECT_EQ(rec()->renameAfterMerge, 0);
                     }});
    // Without the flag a card is used up, 2 becomes 1, and an alert with three posts replaces the
    // single 165.
    cases.push_back({"u0_0_with_a_rename_card",
                     "u0",
                     0,
                     Wire().str("Neo").bytes,
                     {6, 141, 35},
                     {},
                     {"50583|tip:50583"},
                     {"u0"},
                     {},
                     {},
                     renameCard,
                     [] {
                         EXPECT_EQ(kt::json::stringAt(doc(), "nickName"), "Neo");
                         EXPECT_EQ(rec()->getItemCount(47156), 1);
                     }});
    // A refused rename also clears renameAfterMerge, so each of these rows sets it to 1 and
    // expects 0 afterwards.
    for (auto [status, tip] : std::vector<std::pair<int, int>>{{200, 50061}, {201, 50580}, {101, 50060}}) {
        cases.push_back({"u0_" + std::to_string(status),
                         "u0",
                         status,
                         {},
                         {},
                         {"tip:" + std::to_string(tip)},
                         {},
                         {"u0"},
                         {},
                         {},
                         [] { rec()->renameAfterMerge = 1; },
                         [] { EXPECT_EQ(rec()->renameAfterMerge, 0); }});
    }
    // Only the wait is closed; no notice, alert or post tells the player anything.
    cases.push_back({"u0_minus_1_silent", "u0", -1, {}, {}, {}, {}, {"u0"}, {}, {}, {}, {}});
    return cases;
}

std::vector<RouteCase> pushCases() {
    std::vector<RouteCase> cases;
    Wire squadAndBag;
    // A card list directly followed by an item list with one entry: item 8201, index 47108, count
    // 6. Both are checked, since the second is found only if the first was read to its exact end.
    // One 6 is posted for the two together.
    squadAndBag.raw(cardList(7201, 10102)).i32(1).i32(0).i32(8201).i32(4).i32(47108).i32(1).i32(6);
    cases.push_back({"up_0", "up", 0, squadAndBag.bytes, {6}, {}, {}, {"up"}, {}, {}, {}, [] {
                         EXPECT_TRUE(doc()["cardListJson"].isMember("7201"));
                         EXPECT_EQ(rec()->getItemCount(47108), 6);
                     }});
    kt::test::login::BaseBlock block;
    // Row 11 carries the gold, so 321 in the checks proves the rows were counted correctly. The
    // same block is sent in mode 1 for "ub" and mode 2 for "rs".
    block.intRow = [](int row) { return row == 11 ? 321 : row == 8 ? 2 : 0; };
    cases.push_back(
        {"ub_0_mode_1", "ub", 0, bytesOf(block.bytes(1)), {6, 259, 260, 307}, {}, {}, {}, {"ub"}, {}, {}, [] {
             EXPECT_EQ(rec()->getGold(), 321);
         }});
    // The block breaks off after one integer. Gold must stay at 4 and nothing is posted, so a
    // partial block is not applied.
    cases.push_back({"ub_0_cut",
                     "ub",
                     0,
                     Wire().i32(1).bytes,
                     {},
                     {},
                     {},
                     {},
                     {"ub"},
                     {},
                     [] { rec()->setGold(4); },
                     [] { EXPECT_EQ(rec()->getGold(), 4); }});
    // Posts what "ub" does, then 52 and a further 6, and asks for "rn". autoRefresh starts false
    // so that the switch to true is seen; it tells the "rn" reply that the request was automatic.
    cases.push_back({"rs_0_mode_2",
                     "rs",
                     0,
                     bytesOf(block.bytes(2)),
                     {6, 259, 260, 307, 52, 6},
                     {},
                     {},
                     {},
                     {"rs"},
                     {"rn"},
                     [] { ReturnMonthRachargeData::shared()->autoRefresh = false; },
                     [] {
                         EXPECT_EQ(rec()->getGold(), 321);
                         EXPECT_TRUE(ReturnMonthRachargeData::shared()->autoRefresh);
                     }});
    // The refresh does not depend on success: status 3 posts nothing, yet autoRefresh is set and
    // "rn" is sent.
    cases.push_back({"rs_failure_still_refreshes",
                     "rs",
                     3,
                     {},
                     {},
                     {},
                     {},
                     {},
                     {"rs"},
                     {"rn"},
                     [] { ReturnMonthRachargeData::shared()->autoRefresh = false; },
                     [] { EXPECT_TRUE(ReturnMonthRachargeData::shared()->autoRefresh); }});
    // Four different numbers, of which the first and last are checked, so a shifted or swapped
    // read would show.
    cases.push_back({"c0_0", "c0", 0, Wire().i32(9).i32(5).i32(4).i32(2).bytes, {}, {}, {}, {}, {"c0"}, {}, {}, [] {
                         EXPECT_EQ(rec()->getTotalAttBattles(), 9);
                         EXPECT_EQ(rec()->getDefensiveBattleWins(), 2);
                     }});
    // Two activities, both on, so closing one can be told apart from closing the list. It captures
    // nothing and is copied into the rows that use it.
    auto twoActivities = [] { ReturnActivityData::shared()->activityFlags = parse("[1, 1]"); };
    // The number in the reply counts from 1 while the flags count from 0: 1 closes index 0 and
    // leaves index 1 on. The node posted with 158 carries that index as its tag.
    cases.push_back({"a8_1_closes_activity_0",
                     "a8",
                     0,
                     Wire().i32(1).bytes,
                     {158},
                     {},
                     {},
                     {},
                     {"a8"},
                     {},
                     twoActivities,
                     [] {
                         EXPECT_FALSE(ReturnActivityData::shared()->isActivityOn(0));
                         EXPECT_TRUE(ReturnActivityData::shared()->isActivityOn(1));
                     },
                     {{158, 0}}});
    // With two flags the valid numbers are 1 and 2. 0 would give index -1, -3 would give -4 and 3
    // would give 2, so all three must leave the flags alone and post nothing.
    for (int number : {0, -3, 3}) {
        cases.push_back(
            {"a8_outside_the_list_" + (number < 0 ? "minus_" + std::to_string(-number) : std::to_string(number)),
             "a8",
             0,
             Wire().i32(number).bytes,
             {},
             {},
             {},
             {},
             {"a8"},
             {},
             twoActivities,
             [] { EXPECT_EQ(ReturnActivityData::shared()->activityFlags, parse("[1, 1]")); }});
    }
    // The push ends the wait of "ie", not one under its own code: "ie" is closed while "i0" stays
    // pending.
    cases.push_back({"i0_0_pet_skin",
                     "i0",
                     0,
                     Wire().i32(8301).i32(4).i32(3001).i32(2).i32(88888).bytes,
                     {35, 264, 41},
                     {},
                     {},
                     {"ie"},
                     {"i0"},
                     {},
                     [] {
                         // Starts with five of item 8301; the reply brings the count to 4, so the
                         // check can't pass on the prepared value.
                         doc()["propsListJson"]["8301"] = parse(R"({"props_id": 8301, "props_index": 47109,
                                                                    "props_type": 4, "props_count": 5})");
                         doc()["monsterListJson"] = parse(R"([{"monster_index": 3001, "curSkin": 0}])");
                         // The entry count is set along with the array, so the two agree on one
                         // pet.
                         doc()["monsterListNum"] = 1;
                     },
                     [] {
                         EXPECT_EQ(rec()->getItemCount(47109), 4);
                         EXPECT_EQ(rec()->getPetSkinStatus(3001), 2);
                         EXPECT_EQ(rec()->getPetSkinEndTime(3001), 88888);
                     }});
    Wire granted;
    // Item 8401, index 40101, then 2 as the number of slots and the slot values 43105 and 0. The
    // empty slot is kept, giving [43105, 0] rather than a list of one.
    granted.i32(0).i32(0).i32(8401).i32(40101).i32(0).i32(0).i32(2).i32(43105).i32(0);
    cases.push_back({"ig_0_item_with_slots", "ig", 0, granted.bytes, {}, {}, {}, {"ig"}, {}, {}, {}, [] {
                         const Json::Value& item = doc()["propsListJson"]["8401"];
                         EXPECT_EQ(kt::json::intAt(item, "props_index"), 40101);
                         EXPECT_EQ(item["props_slot"], parse("[43105, 0]"));
                     }});
    return cases;
}

// In the "5z" rows the status picks the text and the strings after the leading 0 fill it in.
// Nations come as "1" and "2" and are shown by name. For "Ann_s12" and "Bob" the text shows
// "[s12]Bob": the part behind the underscore, then the second string.
std::vector<RouteCase> newsAndPlatformCases() {
    std::vector<RouteCase> cases;
    cases.push_back({"5z_101_own_nation",
                     "5z",
                     101,
                     Wire().i32(0).str("1").bytes,
                     {291},
                     {"tip:51107 North"},
                     {},
                     {},
                     {"5z"},
                     {},
                     {},
                     [] { EXPECT_EQ(ReturnCountryWarData::shared()->warTargetCountryId, 1); }});
    cases.push_back({"5z_102",
                     "5z",
                     102,
                     Wire().i32(0).str("Ann_s12").str("Bob").bytes,
                     {293},
                     {"tip:51115 [s12]Bob"},
                     {},
                     {},
                     {"5z"},
                     {},
                     {},
                     {}});
    // Same fields as 102, with another text and no message 293, so the notice is its whole effect.
    cases.push_back({"5z_103_posts_nothing",
                     "5z",
                     103,
                     Wire().i32(0).str("Ann_s12").str("Bob").bytes,
                     {},
                     {"tip:51094 [s12]Bob"},
                     {},
                     {},
                     {"5z"},
                     {},
                     {},
                     {}});
    cases.push_back(
        {"5z_104", "5z", 104, Wire().i32(0).str("2").bytes, {293}, {"tip:51114 South"}, {}, {}, {"5z"}, {}, {}, {}});
    // This text takes no values, so a body with only the leading 0 is complete here, whereas the
    // same body is too short for 101.
    cases.push_back(
        {"5z_107_no_fields", "5z", 107, Wire().i32(0).bytes, {293}, {"tip:51118"}, {}, {}, {"5z"}, {}, {}, {}});
    // The two nations appear in reverse order: "1" then "2" in the body gives "South/North" in the
    // text.
    cases.push_back({"5z_110_two_nations",
                     "5z",
                     110,
                     Wire().i32(0).str("1").str("2").bytes,
                     {293},
                     {"tip:51174 South/North"},
                     {},
                     {},
                     {"5z"},
                     {},
                     {},
                     {}});
    cases.push_back(
        {"5z_114", "5z", 114, Wire().i32(0).str("1").bytes, {293}, {"tip:51176 North"}, {}, {}, {"5z"}, {}, {}, {}});
    cases.push_back({"5z_0_nothing", "5z", 0, {}, {}, {}, {}, {}, {"5z"}, {}, {}, {}});
    // The body is complete, so it is the unknown status that keeps this silent.
    cases.push_back({"5z_115_nothing", "5z", 115, Wire().i32(0).str("1").bytes, {}, {}, {}, {}, {"5z"}, {}, {}, {}});
    // The nation is missing, so neither the notice nor 291 appears; a text with an empty place is
    // not shown.
    cases.push_back({"5z_101_cut_nothing", "5z", 101, Wire().i32(0).bytes, {}, {}, {}, {}, {"5z"}, {}, {}, {}});

    Wire buy;
    // Silver 150, gold 60, then one card, 7301 with index 10101. The checks read both balances and
    // the card, so they cover the front and the back of the body.
    buy.i32(0).i32(0).i32(150).i32(0).i32(60).i32(1).i32(0).i32(7301).i32(10101).i32(1).i32(0);
    cases.push_back({"ib_0_bought", "ib", 0, buy.bytes, {6, 106, 57}, {}, {}, {"ib"}, {}, {}, {}, [] {
                         EXPECT_EQ(rec()->getSilver(), 150);
                         EXPECT_EQ(rec()->getGold(), 60);
                         EXPECT_TRUE(doc()["cardListJson"].isMember("7301"));
                     }});
    cases.push_back({"ew_0", "ew", 0, Wire().i32(5).bytes, {}, {}, {}, {"ew"}, {}, {}, {}, {}});
    Wire cultures;
    // One entry, named "c-1"; the check counts the entries and does not look at its fields.
    cultures.i32(1).i32(0).str("c-1").i32(5000).i32(1).i32(2).i32(3).i32(0).i32(0).i32(0).i32(0);
    cases.push_back({"ap_0", "ap", 0, cultures.bytes, {151}, {}, {}, {"ap"}, {}, {}, {}, [] {
                         EXPECT_EQ(rec()->cellsCultureList.size(), 1u);
                     }});
    cases.push_back({"av_0", "av", 0, {}, {180}, {}, {}, {"av"}, {}, {}, {}, {}});
    // 100 and 200 share one tip; each has its own row so that neither falls through to the silent
    // case.
    cases.push_back({"av_100", "av", 100, {}, {}, {"tip:50376"}, {}, {"av"}, {}, {}, {}, {}});
    cases.push_back({"av_200", "av", 200, {}, {}, {"tip:50376"}, {}, {"av"}, {}, {}, {}, {}});
    cases.push_back({"gc_0", "gc", 0, {}, {}, {}, {}, {"gc"}, {}, {}, {}, {}});
    cases.push_back({"gc_1", "gc", 1, {}, {}, {"tip:50282"}, {}, {"gc"}, {}, {}, {}, {}});
    cases.push_back({"gc_2", "gc", 2, {}, {}, {"tip:50283"}, {}, {"gc"}, {}, {}, {}, {}});
    Wire cat;
    // Eight values: 3 plays, the six intro values 10 to 60, then 7200 seconds. Checking
    // introValues[5] and secondsLeft catches a loop that reads one value too few or too many.
    for (int v : {3, 10, 20, 30, 40, 50, 60, 7200}) cat.i32(v);
    cases.push_back({"kt_0_lucky_cat", "kt", 0, cat.bytes, {110}, {}, {}, {"kt"}, {}, {}, {}, [] {
                         ReturnZhaoCaiMaoData* m = ReturnZhaoCaiMaoData::instance();
                         EXPECT_EQ(m->timesPlayed, 3);
                         EXPECT_EQ(m->introValues[5], 60);
                         EXPECT_EQ(m->secondsLeft, 7200);
                     }});
    // The wait is closed even though the body breaks off; only message 110 is held back.
    cases.push_back({"kt_0_cut", "kt", 0, Wire().i32(3).bytes, {}, {}, {}, {"kt"}, {}, {}, {}, {}});
    return cases;
}

// The first rows check that each link of al, da, rn, yj sends the next request whatever its own
// status, since a chain that stopped at a failure would leave the later data unasked for.
std::vector<RouteCase> activityCases() {
    std::vector<RouteCase> cases;
    cases.push_back(
        {"al_0_flags_then_da", "al", 0, Wire().i32(2).i32(0).i32(1).bytes, {88}, {}, {}, {"al"}, {}, {"da"}, {}, [] {
             // The body is 2, then the flags 0 and 1, so index 1 is on. A read that took the count
             // for a flag would shift them.
             EXPECT_TRUE(ReturnActivityData::shared()->isActivityOn(1));
         }});
    cases.push_back({"al_failure_still_da", "al", 1, {}, {}, {}, {}, {"al"}, {}, {"da"}, {}, {}});
    // The status plays no part here, and 7 stands for any failure. autoRefresh is set so that the
    // "rn" reply knows the chain asked.
    cases.push_back({"da_any_status_then_rn",
                     "da",
                     7,
                     {},
                     {},
                     {},
                     {},
                     {"da"},
                     {},
                     {"rn"},
                     [] { ReturnMonthRachargeData::shared()->autoRefresh = false; },
                     [] { EXPECT_TRUE(ReturnMonthRachargeData::shared()->autoRefresh); }});
    // autoRefresh is used up by one reply: only 168 is posted, 167 is held back, and the flag is
    // false again for the next request.
    cases.push_back({"rn_0_asked_by_the_chain",
                     "rn",
                     0,
                     {},
                     {168},
                     {},
                     {},
                     {"rn"},
                     {},
                     {"yj"},
                     [] { ReturnMonthRachargeData::shared()->autoRefresh = true; },
                     [] { EXPECT_FALSE(ReturnMonthRachargeData::shared()->autoRefresh); }});
    // Nothing is arranged, so this needs autoRefresh to be false at the start. 167 then comes
    // before 168.
    cases.push_back({"rn_0_from_the_village", "rn", 0, {}, {167, 168}, {}, {}, {"rn"}, {}, {"yj"}, {}, {}});
    // A failed reply also clears autoRefresh; left set, it would make a later request by the
    // player look automatic.
    cases.push_back({"rn_failure_still_yj",
                     "rn",
                     2,
                     {},
                     {},
                     {},
                     {},
                     {"rn"},
                     {},
                     {"yj"},
                     [] { ReturnMonthRachargeData::shared()->autoRefresh = true; },
                     [] { EXPECT_FALSE(ReturnMonthRachargeData::shared()->autoRefresh); }});
    Wire status;
    status.i32(0).i32(1000).i32(2000).i32(1500).i32(80).i32(30).i32(0).i32(0).i32(10101).i32(0);
    cases.push_back({"aa_0", "aa", 0, status.bytes, {89}, {}, {}, {"aa"}, {}, {}, {}, [] {
                         // No value in the body is 2, so the kind is not copied from a field of
                         // the reply.
                         EXPECT_EQ(ReturnActivityData::shared()->bestRewardKind, 2);
                     }});
    Wire draw;
    // Two parts of seven integers each; the second has the same start as the "aa" body. Gold
    // becomes 97, the fifth value of the first part.
    draw.i32(0).i32(5).i32(105).i32(3).i32(97).i32(0).i32(0);
    draw.i32(0).i32(1000).i32(2000).i32(1600).i32(85).i32(35).i32(0);
    cases.push_back({"ab_0_nothing_drawn", "ab", 0, draw.bytes, {6, 106, 57, 6, 90}, {}, {}, {"ab"}, {}, {}, {}, [] {
                         EXPECT_EQ(rec()->getGold(), 97);
                     }});
    cases.push_back(
        {"aq_0", "aq", 0, Wire().i32(0).i32(0).i32(0).i32(0).bytes, {6, 35, 152}, {}, {}, {"aq"}, {}, {}, {}, {}});
    // 1 and 301 share a tip, 302 has its own, and any other status, such as 9, shows a literal
    // text instead of a tip.
    cases.push_back({"aq_1", "aq", 1, {}, {}, {"tip:50610"}, {}, {"aq"}, {}, {}, {}, {}});
    cases.push_back({"aq_301", "aq", 301, {}, {}, {"tip:50610"}, {}, {"aq"}, {}, {}, {}, {}});
    cases.push_back({"aq_302", "aq", 302, {}, {}, {"tip:50609"}, {}, {"aq"}, {}, {}, {}, {}});
    cases.push_back({"aq_other", "aq", 9, {}, {}, {"系统错误"}, {}, {"aq"}, {}, {}, {}, {}});
    cases.push_back(
        {"es_0", "es", 0, Wire().i32(50).i32(1).i32(20).i32(2).bytes, {6, 72}, {}, {}, {"es"}, {}, {}, {}, [] {
             EXPECT_EQ(rec()->getEnergy(), 50);
         }});
    return cases;
}

// Overrides the framework's default numbering, so a failing row can be found and filtered by its
// label.
std::string caseName(const ::testing::TestParamInfo<RouteCase>& info) { return info.param.label; }

// Four instantiations of one test body; each label has to be unique only within its own list. The
// lists are built when the tests are registered, before any SetUp, so the builders must not touch
// the shared objects directly.
INSTANTIATE_TEST_SUITE_P(Login, LoginRoutes, ::testing::ValuesIn(loginCases()), caseName);
INSTANTIATE_TEST_SUITE_P(Pushes, LoginRoutes, ::testing::ValuesIn(pushCases()), caseName);
INSTANTIATE_TEST_SUITE_P(NewsAndPlatform, LoginRoutes, ::testing::ValuesIn(newsAndPlatformCases()), caseName);
INSTANTIATE_TEST_SUITE_P(Activity, LoginRoutes, ::testing::ValuesIn(activityCases()), caseName);

// ---- the activity chain -----------------------------------------------------------------------

using ActivityChain = LoginRoutes;

// Runs the four requests as one sequence instead of row by row. The fixture has no parameter here,
// so GetParam() must not be called.
TEST_F(ActivityChain, EachReplySendsTheNextBeforeClosingItsWaitSoTheOverlayStaysUp) {
    kt::test::SentFrames sent;
    PostLog posts;
    bool overlayDropped = false;
    // Delivers one successful reply and remembers whether the overlay was missing afterwards. The
    // flag is sticky, so one check after the last step covers all three replies.
    auto step = [&](const char* code, const Bytes& body) {
        kt::test::dispatchReply(code, 0, body);
        overlayDropped = overlayDropped || WaitForNetwork::existing() == nullptr;
    };
    // Starts with the real request, so the first wait is opened by the sending code and not by the
    // test.
    KTServerProtocol::sendProtocol_activityStatus();
    // An assertion that ends the test, because the later steps mean nothing if the first wait was
    // not opened.
    ASSERT_TRUE(pending("al"));
    step("al", Wire().i32(1).i32(1).bytes);
    EXPECT_TRUE(pending("da"));
    step("da", {});
    EXPECT_TRUE(pending("rn"));
    // Checked between the steps because the next reply clears it; at the end it would be false
    // either way.
    EXPECT_TRUE(ReturnMonthRachargeData::shared()->autoRefresh);
    step("rn", {});
    EXPECT_TRUE(pending("yj"));
    EXPECT_FALSE(overlayDropped);
    EXPECT_FALSE(ReturnMonthRachargeData::shared()->autoRefresh);
    EXPECT_EQ(sent.codes(), (std::vector<std::string>{"al", "da", "rn", "yj"}));
    // The last frame is "yj", whose payload is the user's id and nothing else.
    EXPECT_EQ(sent.frames().back().payload, Wire().i32(GameLayer::instance()->getUserID()).bytes);
    // The chain's "rn" refreshes without opening the monthly rewards.
    EXPECT_EQ(posts.ids(), (std::vector<int>{88, 168}));
}

}  // namespace
