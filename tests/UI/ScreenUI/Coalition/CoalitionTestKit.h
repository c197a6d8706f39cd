// The coalition and country-war tests' fixture: the coalition fixture set (configuration,
// level, task, shop, nation and item tables, tips that echo their ids), the root layer in
// the main game with its hub, a fresh player record and fresh models, and a connection
// shell that records the toasts, alerts and closed waits of the branches. The replies are
// written as the server writes them.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Classes/UI/ScreenUI/Coalition/ReturnCoalitionData.h"
#include "Classes/UI/ScreenUI/CountryWar/ReturnCountryWarData.h"
#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/UI/Shell/ScreenUI.h"
#include "Classes/data/KTReadFile.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/net/KTNetShell.h"
#include "Classes/net/ReturnCommandData.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "framework/KTMessages.h"
#include "framework/TMMessageManager.h"
#include "host/services/GameServer.h"
#include "tests/support/EngineTest.h"
#include "tests/support/InstalledShell.h"
#include "tests/support/NetHarness.h"
#include "tests/support/TouchHelpers.h"
#include "tests/support/Wire.h"

namespace kt::test {

// Feeds reply bytes to the dispatcher and compares the effects with what a test expects. The reply
// structs become bytes through Wire, CoalitionTest passes them to dispatchReply, and the effects
// are read back from the models, RecordingShell, PostLog, SentFrames and the hub's screen stack.
// ReplyTable runs that path for one ReplyCase. The models, the tables, the root layer and the hub
// are shared objects that outlive a test, so SetUp resets them before the shell is installed.
// PostLog records only while it lives, so a test creates it after arranging and before the step it
// watches.
constexpr int kPlayerId = 4242;

// Every id the two models' branches post.
inline std::vector<int> coalitionIds() {
    namespace m = kt::msg;
    // PostLog sees an id only if it is watched. A branch that posts an id absent from this list
    // would pass the tables unnoticed, so a new post belongs here too. The order of the list has
    // no effect on the order recorded.
    return {m::kBagChanged,
            m::kCoalitionFounded,
            m::kCoalitionListRead,
            m::kCoalitionApplied,
            m::kCoalitionLeft,
            m::kCoalitionChanged,
            m::kCoalitionTaskBoardRead,
            m::kCoalitionTaskDone,
            m::kCoalitionTasksAllDone,
            m::kCoalitionShopRead,
            m::kJoinApplicationAnswered,
            m::kCoalitionDefenderSet,
            m::kJoinApplicationsRead,
            m::kCoalitionDefenceRead,
            m::kCoalitionShopExchanged,
            m::kCoalitionTasksRefreshed,
            m::kCoalitionCooldownsCleared,
            m::kCoalitionResourcesAllocated,
            m::kCoalitionMembersRead,
            m::kCoalitionAppointed,
            m::kCoalitionBattleScoresAdded,
            m::kCoalitionBattleListOpening,
            m::kCoalitionPositionWon,
            m::kCoalitionBattleEnded,
            m::kCoalitionStaminaChanged,
            m::kCoalitionNoticeRead,
            m::kNationMapRead,
            m::kNationDetailRead,
            m::kNationalWarDefenderSet,
            m::kWarDeclared,
            m::kWarTargetChanged,
            m::kStrongholdsRead,
            m::kCountryWarViewsEnd,
            m::kNationalWarDefenceRead,
            m::kNationResourcesCollected,
            m::kNationWatchListRead,
            m::kAllianceProposalsRead,
            m::kAllianceAnswered,
            m::kNormalWarDefenceRead,
            m::kNormalWarCandidatesRead,
            m::kNormalWarDefenderSet,
            m::kNormalWarPositionsRead};
}

// Records the ids posted while it lives (coalitionIds() unless given), in order.
class PostLog {
public:
    explicit PostLog(const std::vector<int>& watched = coalitionIds()) {
        for (int id : watched) {
            // The callback does not use its argument, so it cannot tell which message arrived. One
            // tap per id carries that id itself.
            auto t = engine::adopt(new Tap());
            t->out = &ids;
            t->id = id;
            TMMessageManager::shared()->registerObserver(id, t.get(), &Tap::on);
            // The log holds a reference to the tap until it has been unregistered.
            taps_.push_back(t);
        }
    }
    // The taps write through a pointer into this log's ids, so they must be unregistered before
    // the log is gone. A later post would otherwise write into a destroyed vector.
    ~PostLog() {
        for (auto& t : taps_) TMMessageManager::shared()->unregisterObserver(t->id, t.get(), &Tap::on);
    }
    // A copy would share the taps, which would go on writing into the first log's ids and be
    // unregistered twice.
    PostLog(const PostLog&) = delete;
    PostLog& operator=(const PostLog&) = delete;
    std::vector<int> ids;

private:
    struct Tap : engine::Object {
        std::vector<int>* out = nullptr;
        int id = 0;
        void on(engine::Object*) { out->push_back(id); }
    };
    std::vector<engine::RefPtr<Tap>> taps_;
};

// Records what the branches show and which waits they close.
class RecordingShell : public KTQuietNetShell {
public:
    void addWait(const std::string& code) override { waits.push_back(code); }
    void closeWait(const std::string& code) override { closed.push_back(code); }
    void toast(const std::string& text) override { toasts.push_back(text); }
    // Tag and text are joined with a bar, so tag 7 with text Hi is recorded as 7|Hi. The last two
    // arguments are dropped and cannot be checked through this shell.
    void alert(const std::string& tag, const std::string& text, const char*, const char*) override {
        alerts.push_back(tag + "|" + text);
    }
    // Does nothing and records nothing, so a branch that calls it leaves the scene as it is.
    void returnToLogin() override {}
    int userId() override { return kPlayerId; }
    // Empties the four records together, so that what the arranging caused does not count as an
    // effect of the reply under test.
    void clear() {
        waits.clear();
        closed.clear();
        toasts.clear();
        alerts.clear();
    }
    std::vector<std::string> waits, closed, toasts, alerts;
};

// A JSON array of ints, as the models keep id lists.
inline Json::Value jsonInts(std::initializer_list<int> values) {
    // The array type is given explicitly so that an empty list yields an empty array. A default
    // value would be null, which does not compare equal to an empty array.
    Json::Value a(Json::arrayValue);
    for (int v : values) a.append(v);
    return a;
}

// ---- replies as the server writes them -------------------------------------------------------

struct CoalitionEntry {
    std::string server = "S1";
    int id = 0;
    std::string name;
    int level = 1;
    int members = 1;
    std::string creator = "boss";
    std::string serverId = "s_1";
};
// Writes the row count and then the rows, with the fields in the order of the chain below. The
// leading 7 is the same for each row and does not come from the entry. The Wire is returned so
// that a caller can append further fields.
inline Wire& coalitionEntries(Wire& w, const std::vector<CoalitionEntry>& rows) {
    w.i32(static_cast<int32_t>(rows.size()));
    for (const CoalitionEntry& c : rows)
        w.i32(7).str(c.server).i32(c.id).str(c.name).ints({c.level, c.members}).str(c.creator).str(c.serverId);
    return w;
}

// The body of a reply that holds nothing but the entries; an empty list gives just a zero count.
inline Bytes coalitionPage(const std::vector<CoalitionEntry>& rows) {
    Wire w;
    return coalitionEntries(w, rows).bytes;
}

// The fifteen fields of "ln".
struct RecordReply {
    int id = 4242;
    std::string name = "Iron";
    int level = 2;
    std::string master = "Me", vice = "Ava";
    int captains = 1, viceCaptains = 1, members = 6, total = 1000, protect = 300, stamina = 3, recovered = 50,
        allocated = 0, boss = 1, bossBegins = 900;
    // The order of this chain is the order on the wire, so a new field needs its place here as
    // well as in the struct. A test sets the members it cares about before calling it and leaves
    // the rest at their defaults.
    Bytes bytes() const {
        return Wire()
            .i32(id)
            .str(name)
            .i32(level)
            .str(master)
            .str(vice)
            .ints({captains, viceCaptains, members, total, protect, stamina, recovered, allocated, boss, bossBegins})
            .bytes;
    }
};

struct Member {
    int id = 0;
    std::string name;
    int level = 10, value = 100;
    std::vector<int> heros{};
};
// The hero ids follow their own count. The kit's master is written as 4242, Me, 10, 100, 2, 10101,
// 10102; a member without heroes ends with a 0.
inline Wire& memberFields(Wire& w, const Member& m) {
    w.i32(m.id).str(m.name).ints({m.level, m.value}).i32(static_cast<int32_t>(m.heros.size()));
    for (int h : m.heros) w.i32(h);
    return w;
}

// The member list "lq": a master, maybe a vice master, then the three lists.
struct MembersReply {
    // These match the members and total of RecordReply, so the two replies joinAsMaster() sends
    // agree. The count is not derived from the lists: the defaults hold 1 + 1 + 1 + 1 + 2 = 6, and
    // a test that changes a list's length must adjust it if it matters.
    int count = 6, total = 1000;
    std::vector<Member> master{{.id = kPlayerId, .name = "Me", .heros = {10101, 10102}}};
    std::vector<Member> vice{{.id = 11, .name = "Ava"}};
    std::vector<Member> captains{{.id = 12, .name = "Bo"}};
    std::vector<Member> viceCaptains{{.id = 13, .name = "Cy"}};
    std::vector<Member> members{{.id = 14, .name = "Di"}, {.id = 15, .name = "Ed"}};
    Bytes bytes() const {
        Wire w;
        w.ints({count, total});
        for (const auto* one : {&master, &vice}) {
            // These two posts are optional: a 1 is followed by the member, a 0 stands alone. Just
            // the first element of the vector is written.
            w.i32(one->empty() ? 0 : 1);
            if (!one->empty()) memberFields(w, one->front());
        }
        // An entry with id 0 and an empty name is a vacant slot. It still counts in the size and
        // keeps its place, so the slots after it keep their index.
        for (const auto* list : {&captains, &viceCaptains, &members}) {
            w.i32(static_cast<int32_t>(list->size()));
            // i32() returns the same Wire, so the 9 lands in front of the member's fields.
            for (const Member& m : *list) memberFields(w.i32(9), m);
        }
        return w.bytes;
    }
};

// ---- the fixture ------------------------------------------------------------------------------

class CoalitionTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Comes before the table object is initialised further down, so that it reads this fixture
        // set.
        engine::FileUtils::shared()->setResourceRoot(fixturePath("coalition"));
        KTReadFile::shared()->setOnlineConfig(Json::Value());
        KTReadFile::shared()->useSavedLanguageNumber();
        // Each test gets a new table object. It is made the shared one before init(), so a lookup
        // of the shared tables during init() already finds it.
        auto s = engine::adopt(new KTStatic());
        KTStatic::replaceShared(s);
        s->init();
        ReturnBaseData::resetForTests();
        while (TMMessageManager::shared()->delayedCount() > 0) TMMessageManager::shared()->flushDelayedMessage();
        engine::Director* director = engine::Director::shared();
        if (!director->getRunningScene()) director->runWithScene(GameLayer::scene());
        root = GameLayer::instance();
        // The root layer is shared, and an earlier test may have left it under another scene or
        // under none. It has to leave its old parent before it can be added again; passing false
        // keeps its running actions and callbacks through the move.
        if (root->getParent() != director->getRunningScene()) {
            if (root->getParent()) root->removeFromParentAndCleanup(false);
            director->getRunningScene()->addChild(root);
        }
        root->setUserID(kPlayerId);
        root->setGameState(GameLayer::kStateMainGame);
        // Read after the switch to the main game, because the hub is used from here on without a
        // null check.
        hub = ScreenUI::existing();
        // Screens and layers left by an earlier test would shift the stack positions that
        // screenCount() and shownSince() work with.
        hub->closeScreenChildrens();
        hub->removeAllGameLayerChildren();
        m = ReturnCoalitionData::shared();
        m->clearForLogin();
        // Emptied separately, so that a board read in an earlier test is gone whatever
        // clearForLogin() keeps.
        m->taskBoard = Json::Value();
        war = ReturnCountryWarData::shared();
        war->clearForLogin();
        // Installed after the resets, so nothing they trigger lands in the records.
        installed = std::make_unique<InstalledShell<KTNetShell>>(&shell);
        ReturnCommandData::installRoutes();
    }
    void TearDown() override {
        installed.reset();
        // The hub is looked up again instead of using the stored pointer, since a test may have
        // ended with no hub or another one.
        if (ScreenUI* current = ScreenUI::existing()) {
            current->closeScreenChildrens();
            current->removeAllGameLayerChildren();
        }
        root->setGameState(GameLayer::kStateLogin);
        // The tables go after the screens are closed, because screens read them.
        KTStatic::replaceShared(nullptr);
        ReturnBaseData::resetForTests();
        EngineTest::TearDown();
    }

    // Asks for the instance on each call, since resetForTests() would leave a stored pointer
    // stale.
    ReturnBaseData* rec() { return ReturnBaseData::instance(); }
    // Sets the server time together with the local uptime at which it was taken. Setting the first
    // alone would leave it paired with an old uptime.
    void setServerNow(int now) {
        rec()->set_serverSeconds(now);
        rec()->set_serverSecondsRecordTime(static_cast<int>(clock->uptime()));
    }
    // Status 0 is success; a refusal such as 202 is sent with the empty default body.
    void reply(const std::string& code, int status, const Bytes& body = {}) { dispatchReply(code, status, body); }
    // The screens on the hub's stack above the first `mark`, bottom first.
    static std::vector<std::string> shownSince(size_t mark) {
        // With a mark of 2 and four screens on the stack it returns the upper two. A stack that
        // shrank to the mark or below gives an empty list.
        std::vector<std::string> out;
        engine::Array* stack = ScreenUI::existing() ? ScreenUI::existing()->getScreenStack() : nullptr;
        for (size_t i = mark; stack && i < stack->count(); ++i) {
            if (auto* n = dynamic_cast<engine::Node*>(stack->objectAtIndex(i))) out.emplace_back(n->typeName());
        }
        return out;
    }
    static size_t screenCount() {
        engine::Array* stack = ScreenUI::existing() ? ScreenUI::existing()->getScreenStack() : nullptr;
        return stack ? stack->count() : 0;
    }
    // The ints after the user id of each request of that code, in order.
    static std::vector<std::vector<int>> intsOf(const SentFrames& sent, const std::string& code, int count) {
        // Reads the payload in order, so count must not exceed the ints the request carries. An
        // "ld" request read with count 3 gives, for example, {14, 2, 0}.
        std::vector<std::vector<int>> out;
        for (const GameFrame& f : sent.frames()) {
            if (f.code != code) continue;
            kt::services::WireReader in(f.payload);
            in.i32();
            std::vector<int> v;
            for (int i = 0; i < count; ++i) v.push_back(in.i32());
            out.push_back(v);
        }
        return out;
    }
    // The string after the user id and `ints` ints of the last request of that code.
    static std::string stringOf(const SentFrames& sent, const std::string& code, int ints = 0) {
        // Each match overwrites the text, so the last request wins. No match gives an empty
        // string, which looks the same as a request that carried one.
        std::string text;
        for (const GameFrame& f : sent.frames()) {
            if (f.code != code) continue;
            kt::services::WireReader in(f.payload);
            in.i32();
            for (int i = 0; i < ints; ++i) in.i32();
            text = in.str();
        }
        return text;
    }
    template <class T>
    T* push(T* screen) {
        // The frames let the new screen settle before the test looks at it. The returned pointer
        // is borrowed and must not be used once the screen has closed.
        hub->addScreenUiChild(screen);
        stepFrames(2);
        return screen;
    }
    template <class T>
    T* popupOf() {
        // Searches from the bottom of the popup stack, so the lowest popup of type T is returned,
        // or null if there is none.
        engine::Array* popups = hub->getPopupStack();
        for (unsigned i = 0; popups && i < popups->count(); ++i) {
            if (auto* p = dynamic_cast<T*>(popups->objectAtIndex(i))) return p;
        }
        return nullptr;
    }
    void tapNamed(engine::Node* in, const std::string& name) {
        engine::Node* n = findByName(in, name);
        // A failed ASSERT leaves just this helper; the calling test runs on, with the failure
        // recorded.
        ASSERT_NE(n, nullptr) << name;
        tapNode(n);
        stepFrames(1);
    }
    // A member of a coalition with the record and the members the kit's replies give.
    void joinAsMaster() {
        // The replies go in order: the player's own state with the master's duty, the coalition's
        // record, then its members. Clearing the shell afterwards keeps their effects out of the
        // test's expectations.
        reply("ls", 0, Wire().ints({kPlayerId, 40, 900, kDutyMaster, 0}).bytes);
        m->set_timeOver(1);
        reply("ln", 0, RecordReply().bytes());
        reply("lq", 0, MembersReply().bytes());
        shell.clear();
    }

    GameLayer* root = nullptr;
    ScreenUI* hub = nullptr;
    ReturnCoalitionData* m = nullptr;
    ReturnCountryWarData* war = nullptr;
    // Declared before installed, so that it is destroyed after it and the installation does not
    // outlive the shell it points to.
    RecordingShell shell;
    std::unique_ptr<InstalledShell<KTNetShell>> installed;
};

// One reply through the dispatcher and what it must do. Rows of the branch tables.
struct ReplyCase {
    std::string label;
    std::string code;
    int status = 0;
    Bytes body{};
    // Runs before the recorders start, so its own posts, toasts and requests are not compared.
    std::function<void(ReturnCoalitionData*, ReturnCountryWarData*)> arrange = {};
    // This list and the four below are compared whole and in order. One left empty claims that the
    // reply caused nothing of that kind.
    std::vector<int> posts{};
    std::vector<std::string> toasts{};
    std::vector<std::string> alerts{};
    std::vector<std::string> sent{};
    std::vector<std::string> screens{};
    bool closesWait = true;
    std::function<void(ReturnCoalitionData*, ReturnCountryWarData*)> check = {};
};
// Makes a failure print the label instead of a dump of the struct's bytes.
inline void PrintTo(const ReplyCase& c, std::ostream* os) { *os << c.label; }
// The label becomes part of the test's name, so it must be unique within its table and hold only
// letters, digits and underscores.
inline std::string replyCaseName(const ::testing::TestParamInfo<ReplyCase>& info) { return info.param.label; }

class ReplyTable : public CoalitionTest, public ::testing::WithParamInterface<ReplyCase> {
protected:
    void runCase() {
        const ReplyCase& c = GetParam();
        if (c.arrange) c.arrange(m, war);
        shell.clear();
        PostLog posted;
        // Taken after arranging, so screens that arrange opened are not counted as shown by the
        // reply.
        const size_t mark = screenCount();
        SentFrames sent;
        reply(c.code, c.status, c.body);
        // The frame runs before the comparisons, so effects that appear one frame late are counted
        // too.
        stepFrames(1);
        EXPECT_EQ(posted.ids, c.posts) << "posted";
        EXPECT_EQ(shell.toasts, c.toasts) << "toasts";
        EXPECT_EQ(shell.alerts, c.alerts) << "alerts";
        EXPECT_EQ(sent.codes(), c.sent) << "sent";
        EXPECT_EQ(shownSince(mark), c.screens) << "screens shown";
        // Just the wait of the reply's own code is checked; other closed waits do not fail the
        // row.
        const bool closed = std::find(shell.closed.begin(), shell.closed.end(), c.code) != shell.closed.end();
        EXPECT_EQ(closed, c.closesWait) << "wait of " << c.code;
        if (c.check) c.check(m, war);
    }
};

}  // namespace kt::test
