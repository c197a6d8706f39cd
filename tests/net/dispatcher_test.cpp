// The reply dispatcher: its order table, registration, the steps around every branch and
// the hand-off to the three controllers.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "Classes/UI/Login/LoadScreen.h"
#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/UI/Shell/TutorialManager.h"
#include "Classes/data/KTStatic.h"
#include "Classes/net/KTControllerCodes.h"
#include "Classes/net/KTServer.h"
#include "Classes/net/ReturnCommandData.h"
#include "Classes/widgets/MyAlertView.h"
#include "Classes/widgets/MyMenuItemSprite.h"
#include "Classes/widgets/MyMessageNotice.h"
#include "Classes/widgets/WaitForNetwork.h"
#include "engine/Director.h"
#include "engine/LabelTTF.h"
#include "engine/Log.h"
#include "tests/support/EngineTest.h"
#include "tests/support/NetHarness.h"

namespace {

using kt::test::Bytes;
using kt::test::Dispatched;
using kt::test::Wire;

// Collects the text of each toast that is a direct child of the root layer, in child order. No
// root layer gives an empty list, the same as no toast, and a toast without a label still counts,
// as an empty string.
std::vector<std::string> toastTexts() {
    std::vector<std::string> out;
    GameLayer* root = GameLayer::existing();
    if (!root) return out;
    for (engine::Node* child : root->getChildren()) {
        if (auto* notice = dynamic_cast<MyMessageNotice*>(child)) {
            out.push_back(notice->getTextLabel() ? notice->getTextLabel()->getString() : "");
        }
    }
    return out;
}

// Returns those of the candidates that are pending, in the order of the candidates and each one
// once. A wait that is not among the candidates goes unnoticed, so callers must name every code
// they care about. Without a WaitForNetwork object nothing is pending.
std::vector<std::string> pendingWaits(const std::vector<std::string>& candidates) {
    std::vector<std::string> out;
    WaitForNetwork* w = WaitForNetwork::existing();
    for (const auto& c : candidates) {
        // The search in out drops repeats: the frame test passes a fixed list plus the code of its
        // case, so "hp" can be in there twice.
        if (w && w->isPending(c) && std::find(out.begin(), out.end(), c) == out.end()) out.push_back(c);
    }
    return out;
}

// ---- the order table -------------------------------------------------------------------------

TEST(RouteOrder, HoldsTheGroupsInTheirOrderWithEveryCodeOnce) {
    // The index of an entry is part of the contract: five First codes at 0 to 4, hp at 5, up at 6
    // and the chain from 7 on. Adding or removing a code changes the totals checked at the end.
    const auto& order = ReturnCommandData::routeOrder();
    std::set<std::string> seen;
    std::vector<std::string> first;
    size_t chain = 0;
    for (size_t i = 0; i < order.size(); ++i) {
        const std::string code = order[i].code;
        EXPECT_EQ(code.size(), 2u) << code;
        // insert() reports false for a code already in the set, which names the repeated code at
        // once instead of only leaving the total short.
        EXPECT_TRUE(seen.insert(code).second) << code << " is in the table twice";
        // The lookup must agree with the position in the table, so both have to change together.
        EXPECT_EQ(ReturnCommandData::routeIndex(code.c_str()), static_cast<int>(i));
        switch (order[i].group) {
        // Collected in table order, so the comparison after the loop checks the sequence of these
        // codes as well as which ones they are.
        case KTRouteGroup::First: first.push_back(code); break;
        case KTRouteGroup::Hp:
            EXPECT_EQ(code, "hp");
            EXPECT_EQ(i, 5u);
            break;
        case KTRouteGroup::Up:
            EXPECT_EQ(code, "up");
            EXPECT_EQ(i, 6u);
            break;
        case KTRouteGroup::Chain:
            ++chain;
            EXPECT_GE(i, 7u);
            break;
        }
    }
    // The groups add up to this total: 5 First, 1 Hp, 1 Up and 269 Chain make 276.
    EXPECT_EQ(seen.size(), 276u);
    EXPECT_EQ(first, (std::vector<std::string>{"er", "hb", "uk", "ul", "ua"}));
    EXPECT_EQ(chain, 269u);
    EXPECT_STREQ(order[7].code, "ip");
    EXPECT_STREQ(order.back().code, "hi");
}

// Every two-byte code is looked up safely, and finds the place the table gives it or none;
// so do codes of other lengths.
TEST(RouteOrder, EveryTwoByteCodeFindsItsPlaceOrNone) {
    // A second lookup built straight from the table, which gives the expected index for each code
    // without using routeIndex().
    std::map<std::string, int> place;
    const auto& order = ReturnCommandData::routeOrder();
    for (size_t i = 0; i < order.size(); ++i) place[order[i].code] = static_cast<int>(i);
    // Both loops start at 1 because a zero byte would end the string early and make a shorter
    // code. That leaves 255 × 255 = 65025 codes.
    for (int a = 1; a < 256; ++a) {
        for (int b = 1; b < 256; ++b) {
            // Where char is signed, bytes from 128 up become negative here, so the lookup also has
            // to cope with negative characters.
            const char code[3] = {static_cast<char>(a), static_cast<char>(b), '\0'};
            const auto it = place.find(code);
            const int expected = it == place.end() ? -1 : it->second;
            if (ReturnCommandData::routeIndex(code) != expected) ADD_FAILURE() << "code " << a << "," << b;
            // A code without a place in the table must not have a branch either.
            if (expected < 0 && ReturnCommandData::hasBranch(code)) ADD_FAILURE() << "branch for " << a << "," << b;
        }
    }
    // Includes a prefix of a real code ("h"), real codes with more behind them ("hpp", "hbx") and
    // one with a space on either side; none may be taken for hp or hb.
    for (const char* code : {"", "h", "p", "hpp", "hbx", "hp ", " hp", "\xff", "\xff\xff\xff"})
        EXPECT_EQ(ReturnCommandData::routeIndex(code), -1) << code;
    EXPECT_EQ(ReturnCommandData::routeIndex(nullptr), -1);
    EXPECT_FALSE(ReturnCommandData::hasBranch(nullptr));
}

// Codes of the three controllers have no index in the table, and registerBranch() turns them down,
// so a feature cannot attach a branch to a reply that belongs to a controller.
TEST(RouteOrder, ControllersCodesAreOutsideTheTableAndRefuseBranches) {
    const std::vector<KTReplyController> all = {KTReplyController::WorldBoss, KTReplyController::Gems,
                                                KTReplyController::Contest};
    std::vector<size_t> sizes;
    for (KTReplyController c : all) {
        sizes.push_back(ReturnCommandData::controllerCodes(c).size());
        for (const char* code : ReturnCommandData::controllerCodes(c)) {
            EXPECT_EQ(ReturnCommandData::routeIndex(code), -1) << code;
            EXPECT_FALSE(ReturnCommandData::registerBranch(code, [](const KTReply&) {})) << code;
        }
    }
    // In the order of the list above: 6 for WorldBoss, 8 for Gems and 8 for Contest.
    EXPECT_EQ(sizes, (std::vector<size_t>{6, 8, 8}));
}

class RouteRegistration : public kt::test::EngineTest {};

// Ownership means equality of the whole string. With "ob", "oi", "abc" and "" in the set, the
// reversed "io", the prefixes "o" and "ab" and the longer "obx" and "abcd" are all refused. The
// empty string is owned because it was listed; null is not the same as empty and is never owned.
TEST(ControllerCodes, OwnsExactlyItsCodesWhateverTheirLengthOrFirstByte) {
    const KTControllerCodes codes("T", {"ob", "oi", "abc", ""});
    const struct {
        const char* code;
        bool owned;
    } cases[] = {
        {"ob", true},  {"oi", true}, {"abc", true},  {"", true},    {nullptr, false}, {"oc", false},
        {"io", false}, {"o", false}, {"obx", false}, {"ab", false}, {"abcd", false},  {"zz", false},
    };
    // The message replaces null with a word, as a null char pointer must not be streamed.
    for (const auto& c : cases) EXPECT_EQ(codes.owns(c.code), c.owned) << (c.code ? c.code : "null");
}

// Covers what registerBranch() refuses: a code outside the table, a code longer than two bytes and
// a code that already has a branch.
TEST_F(RouteRegistration, OneBranchPerCodeAndSharedBranchesForSeveral) {
    engine::LogCapture log;
    // Must come first, so that the frame's own branches are in place: the checks on er and hb rely
    // on it.
    ReturnCommandData::installRoutes();
    EXPECT_FALSE(ReturnCommandData::registerBranch("zz", [](const KTReply&) {}));
    EXPECT_FALSE(ReturnCommandData::registerBranch("hpx", [](const KTReply&) {}));
    EXPECT_FALSE(ReturnCommandData::registerBranch("er", [](const KTReply&) {})) << "the frame's own branch";
    EXPECT_TRUE(ReturnCommandData::hasBranch("hb"));

    // Whatever features have registered for these two, they are free for this test.
    KTReplyBranch oldLt = ReturnCommandData::replaceBranch("lt", {});
    // replaceBranch() returns what was there before, and an empty branch frees the code. Both old
    // branches are kept for the end of the test.
    KTReplyBranch oldLw = ReturnCommandData::replaceBranch("lw", {});
    std::vector<std::string> got;
    // One closure serves both codes, and tells them apart by the code in the reply.
    const KTReplyBranch shared = [&](const KTReply& r) { got.push_back(r.code); };
    EXPECT_TRUE(ReturnCommandData::registerBranch({"lt", "lw"}, shared));
    EXPECT_FALSE(ReturnCommandData::registerBranch("lw", [](const KTReply&) {})) << "taken";
    // Sent in the opposite order to the registration, so the recorded codes show that each reply
    // carried its own code.
    kt::test::dispatchReply("lw", 0);
    kt::test::dispatchReply("lt", 0);
    EXPECT_EQ(got, (std::vector<std::string>{"lw", "lt"}));
    // The branches are held statically and outlast this test, so the features' own ones are put
    // back for the tests that follow.
    ReturnCommandData::replaceBranch("lt", std::move(oldLt));
    ReturnCommandData::replaceBranch("lw", std::move(oldLw));
    // "zz" was never dispatched here, only refused, so its trace in the log comes from the failed
    // registration.
    EXPECT_TRUE(log.containsSubstring("zz"));
}

// ---- the steps around every branch -----------------------------------------------------------

struct FrameCase {
    // One reply and what must be true after it. The rows below fill the fields by position, so a
    // field added or moved here shifts the meaning of each row.
    std::string label;
    std::string code;
    // Written as the first int of the payload, ahead of the body.
    int32_t status = 0;
    Bytes body;
    bool payloadCut = false;           // the payload ends inside the status
    std::vector<std::string> pending;  // waits pending before the reply
    bool loginLost = false;            // the status-4 steps run
    bool resumes = true;               // the heartbeat resumes
    bool branch = true;                // a recording branch is installed for the code
    // Must list the codes in the order in which the test probes them (hp, fl, hb, ip, ak, er, then
    // the case's own code), because the two lists are compared element by element.
    std::vector<std::string> pendingAfter;
    int statusSeen = 0;  // the status the branch and the controllers get
};
// GoogleTest finds this by argument type and prints the label for a failing case instead of a dump
// of the struct's bytes.
void PrintTo(const FrameCase& c, std::ostream* os) { *os << c.label; }

// Brings the game into a known state in which every step of the frame shows as a change: the game
// state is None, the disconnect flag is 1 and the heartbeat is paused. Login-lost steps then show
// as kStateLogin and a new login screen, and a resumed heartbeat as one no longer paused.
class DispatcherFrame : public kt::test::EngineTest, public ::testing::WithParamInterface<FrameCase> {
protected:
    void SetUp() override {
        // The base set-up has to run before the scene and the shared server are touched.
        EngineTest::SetUp();
        engine::Director::shared()->runWithScene(GameLayer::scene());
        root = GameLayer::instance();
        root->setGameState(GameLayer::kStateNone);
        root->set_isShowDisAlert(1);
        KTServer* server = KTServer::shared();
        // Stop, start, then pause: whatever an earlier user of the shared server left behind, the
        // heartbeat is now started and paused. If it were not paused, a case could not tell a
        // resume from no action.
        server->stopHeartBeat();
        server->startHeartBeat();
        server->pauseHeartBeat();
    }
    GameLayer* root = nullptr;
};

// Sets up the waits, the branch and the hand-off recorder, sends one reply, then checks in turn
// who got it and what it did to heartbeat, waits, toasts and login state.
TEST_P(DispatcherFrame, RunsTheCommonStepsAroundTheBranch) {
    const FrameCase& c = GetParam();
    for (const auto& p : c.pending) WaitForNetwork::addWaitForNetWork(0.2f, p);
    std::vector<Dispatched> branchGot;
    std::unique_ptr<kt::test::ScopedBranch> branch;
    // A case falls into one of three groups: it gets a recording branch, or its code is emptied so
    // that no feature's branch runs, or, for er and hb, it keeps the frame's own branch, because
    // the effect of that branch is what the case checks.
    if (c.branch) {
        branch = std::make_unique<kt::test::ScopedBranch>(c.code.c_str(), [&](const KTReply& r) {
            // The unread bytes are copied before readInt() below moves the stream on; the other
            // way round the recorded body would lack its first int.
            branchGot.push_back({r.code, r.status, kt::test::unreadBytes(r.stream)});
            // A branch reads its body; the controllers still find it from the start.
            r.stream->readInt();
        });
    } else if (c.code != "er" && c.code != "hb") {
        // No branch, whatever features have registered.
        branch = std::make_unique<kt::test::ScopedBranch>(c.code.c_str(), KTReplyBranch{});
    }
    // Has to be in place before the reply is sent, as it records the calls the three controllers
    // get.
    kt::test::HandOffLog handOff;

    engine::RefPtr<LoadScreen> loginScreenBefore(root->getLoadScreen());  // held, so a new one cannot reuse its address
    // The status comes first and the body after it; branch and controllers are expected to find
    // the stream just behind the status.
    Bytes payload = Wire().i32(c.status).raw(c.body).bytes;
    // Two of the four status bytes remain, so no status can be read from the payload.
    if (c.payloadCut) payload.resize(2);
    engine::RefPtr<TMInputStream> stream(TMInputStream::createWithData(payload));
    ReturnCommandData::returnCommandData(stream.get(), c.code.c_str());

    // The same value is expected by the branch and by all three controllers. For the cut payload
    // that is an empty body and the missing-status value, not the 0 the case wrote, so a broken
    // reply cannot pass for a success.
    const Dispatched expected{c.code, c.statusSeen, c.payloadCut ? Bytes{} : c.body};
    if (c.branch) {
        // Stops the test here if the branch did not run exactly once, since front() on an empty
        // vector is undefined.
        ASSERT_EQ(branchGot.size(), 1u);
        EXPECT_EQ(branchGot.front(), expected);
    }
    ASSERT_EQ(handOff.controllers(), (std::vector<std::string>{"boss", "gems", "contest"}));
    // The recording branch has already taken an int, 0x0A0B0C0D in the rows that use kBody, and
    // each controller must still get the whole body.
    for (const auto& call : handOff.calls) EXPECT_EQ(call.reply, expected) << call.controller;

    // SetUp() left the heartbeat paused, so it stays paused exactly when the reply did not resume
    // it.
    EXPECT_EQ(KTServer::shared()->isHeartBeatPaused(), !c.resumes);
    // The fixed codes cover the waits used in the rows; adding the case's own code covers the
    // rest, and pendingWaits() removes the repeat.
    EXPECT_EQ(pendingWaits({"hp", "fl", "hb", "ip", "ak", "er", c.code}), c.pendingAfter);
    const std::vector<std::string> toasts = toastTexts();
    if (c.loginLost) {
        EXPECT_EQ(toasts, (std::vector<std::string>{"身份验证失败，请重新登录"}));
        EXPECT_EQ(root->getGameState(), GameLayer::kStateLogin);
        // Compares addresses: the login screen must be another object than the one held before the
        // reply.
        EXPECT_NE(root->getLoadScreen(), loginScreenBefore.get()) << "a new login screen";
        // No connection was open, so no disconnection was suppressed: a later loss alerts.
        EXPECT_EQ(root->get_isShowDisAlert(), 1);
        EXPECT_EQ(root->getDisconnectAlert(), nullptr);
        EXPECT_FALSE(TutorialManager::shared()->isRunning());
    } else {
        // For any other reply the state from SetUp() must be untouched, with no toast, no change
        // of game state and the flag still 1.
        EXPECT_TRUE(toasts.empty());
        EXPECT_EQ(root->getGameState(), GameLayer::kStateNone);
        EXPECT_EQ(root->get_isShowDisAlert(), 1);
    }
}

// Starts with an int so that the readInt() of the recording branch has something to take, and goes
// on with a string so that something is left behind it.
const Bytes kBody = Wire().i32(0x0A0B0C0D).str("body").bytes;

// The rows differ in one respect at a time. Status 4 on hp or zz clears all waits and loses the
// login, but on hb it only closes the hb wait, so {"hb", "fl"} leaves {"fl"}. An er reply clears
// the waits for status 0 and 17 alike and does not touch the login. A code without a branch, such
// as ip with status 3, leaves even its own wait pending: closing it is up to a branch. The
// controllers are handed every one of these replies.
INSTANTIATE_TEST_SUITE_P(
    Replies, DispatcherFrame,
    ::testing::Values(
        FrameCase{"status_0_runs_the_branch", "hp", 0, kBody, false, {"hp", "fl"}, false, true, true, {"hp", "fl"}, 0},
        FrameCase{"status_4_drops_every_wait_then_branch_and_hand_off",
                  "hp",
                  4,
                  kBody,
                  false,
                  {"hp", "fl"},
                  true,
                  true,
                  true,
                  {},
                  4},
        FrameCase{
            "hb_with_status_4_only_closes_its_wait", "hb", 4, {}, false, {"hb", "fl"}, false, false, false, {"fl"}, 4},
        FrameCase{"hb_does_not_resume_the_heartbeat", "hb", 0, {}, false, {"fl"}, false, false, false, {"fl"}, 0},
        FrameCase{"er_drops_every_wait", "er", 0, {}, false, {"hp", "fl"}, false, true, false, {}, 0},
        FrameCase{"er_drops_every_wait_whatever_its_status", "er", 17, {}, false, {"fl"}, false, true, false, {}, 17},
        FrameCase{"unknown_code_gets_status_handling_and_hand_off_only",
                  "zz",
                  0,
                  kBody,
                  false,
                  {"fl"},
                  false,
                  true,
                  false,
                  {"fl"},
                  0},
        FrameCase{"unknown_code_with_status_4_loses_the_login", "zz", 4, {}, false, {"fl"}, true, true, false, {}, 4},
        FrameCase{"table_code_without_a_branch_yet", "ip", 3, kBody, false, {"ip"}, false, true, false, {"ip"}, 3},
        FrameCase{"world_boss_code_reaches_no_branch", "ak", 0, kBody, false, {"fl"}, false, true, false, {"fl"}, 0},
        FrameCase{"world_boss_push_ce", "ce", 2, kBody, false, {}, false, true, false, {}, 2},
        FrameCase{"gem_code_reaches_no_branch", "ob", 0, kBody, false, {}, false, true, false, {}, 0},
        FrameCase{"contest_code_reaches_no_branch", "ep", 1, kBody, false, {}, false, true, false, {}, 1},
        FrameCase{"payload_without_a_whole_status_is_no_success",
                  "hp",
                  0,
                  {},
                  true,
                  {"hp"},
                  false,
                  true,
                  true,
                  {"hp"},
                  ReturnCommandData::kStatusMissing}),
    [](const ::testing::TestParamInfo<FrameCase>& info) { return info.param.label; });

// The branch runs after the login-lost steps and before the controllers, which come in
// their fixed order.
class DispatcherOrder : public kt::test::EngineTest {};

// Status 4 does not end the dispatch: the branch and all three controllers still run after the
// login has been lost.
TEST_F(DispatcherOrder, LoginLostThenBranchThenBossGemsContest) {
    engine::Director::shared()->runWithScene(GameLayer::scene());
    GameLayer::instance()->setGameState(GameLayer::kStateNone);
    std::vector<std::string> events;
    // The branch reads the game state at the moment it runs. The test set it to None, so finding
    // kStateLogin means the login-lost steps came before the branch.
    kt::test::ScopedBranch hp("hp", [&](const KTReply&) {
        events.push_back(GameLayer::instance()->getGameState() == GameLayer::kStateLogin ? "branch after login"
                                                                                         : "branch before login");
    });
    kt::test::HandOffLog handOff;
    kt::test::dispatchReply("hp", 4);
    const std::vector<std::string> controllers = handOff.controllers();
    events.insert(events.end(), controllers.begin(), controllers.end());
    EXPECT_EQ(events, (std::vector<std::string>{"branch after login", "boss", "gems", "contest"}));
}

// Checks the small helpers branches use: toastTip() and alertTip() show the text of a tip id, and
// closeWait() ends a single wait.
TEST_F(DispatcherOrder, BranchPatternsShowTipsAsToastAndAlert) {
    engine::Director::shared()->runWithScene(GameLayer::scene());
    GameLayer* root = GameLayer::instance();
    root->setGameState(GameLayer::kStateNone);
    // Looked up in the same static data the helpers read, so the test does not depend on the
    // wording of the tip.
    const std::string tip = KTStatic::shared()->getTipByID(50103);
    ReturnCommandData::toastTip(50103);
    ReturnCommandData::alertTip(50103);
    // Exactly one toast: the alert for the same tip must not add a second.
    EXPECT_EQ(toastTexts(), std::vector<std::string>{tip});
    MyAlertView* alert = nullptr;
    // The alert is found as a child of the root layer, by type.
    for (engine::Node* child : root->getChildren()) {
        if (auto* a = dynamic_cast<MyAlertView*>(child)) alert = a;
    }
    // Ends the test before the checks below use the pointer.
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->alertTag, "alert");
    EXPECT_EQ(alert->getMessages(), std::vector<std::string>{tip});
    // One confirm button: only it is shown.
    EXPECT_TRUE(alert->getConfirmButton()->isVisible());
    EXPECT_FALSE(alert->getCancelButton()->isVisible());

    WaitForNetwork::addWaitForNetWork(0.2f, "fl");
    WaitForNetwork::addWaitForNetWork(0.2f, "hp");
    // Of two pending waits only the named one ends; this is unlike er or status 4, which clear
    // them all.
    ReturnCommandData::closeWait("fl");
    EXPECT_EQ(pendingWaits({"fl", "hp"}), std::vector<std::string>{"hp"});
}

// A branch that puts another in its place while it runs finishes its call with what it
// holds, whether it was registered first or put in place of one; the next reply goes to the
// new one.
TEST_F(DispatcherOrder, ABranchThatReplacesItselfWhileItRunsFinishesItsCall) {
    ReturnCommandData::installRoutes();
    // Frees the code, as registerBranch() would refuse it while a feature's branch is there. The
    // old branch goes back in at the end.
    const KTReplyBranch before = ReturnCommandData::replaceBranch("ip", {});
    std::vector<std::string> seen;
    // Forty characters are more than the usual standard libraries keep inside a string object, so
    // each label has memory of its own that goes away with its closure.
    const std::string owned(40, 'x');
    // Each closure owns the text it reads after putting the next branch in its place.
    auto step = [&seen, &owned](const std::string& name, KTReplyBranch next) {
        // label and next are captured by value, so the text belongs to this closure and to no
        // other object.
        return [&seen, label = owned + " " + name, next](const KTReply& r) {
            // This overwrites the table's copy of the branch now running. The next line then reads
            // label, which works only if the dispatcher holds on to the running closure until its
            // call returns.
            ReturnCommandData::replaceBranch("ip", next);
            seen.push_back(label + " " + r.code);
        };
    };
    // The branches are nested: first carries second, which carries third. Only first is
    // registered; the others come in through replaceBranch(), so both ways of installing a branch
    // are covered.
    ASSERT_TRUE(ReturnCommandData::registerBranch(
        "ip", step("first", step("second", [&seen](const KTReply&) { seen.push_back("third"); }))));
    // Four replies: the first runs first and installs second, the second runs second and installs
    // third, and the last two both run third, which replaces nothing.
    for (int i = 0; i < 4; ++i) kt::test::dispatchReply("ip", 0);
    EXPECT_EQ(seen, (std::vector<std::string>{owned + " first ip", owned + " second ip", "third", "third"}));
    ReturnCommandData::replaceBranch("ip", before);
}

// The same rule for controllers' readers as for branches: a reader may replace itself during its
// call and go on using its captures.
TEST_F(DispatcherOrder, AReaderThatReplacesItselfWhileItRunsFinishesItsCall) {
    kt::test::HandOffLog handOff;
    std::vector<std::string> seen;
    // The closure owns the text it reads after putting another reader in its place.
    const std::string label = std::string(40, 'x') + " first";
    // Lives outside the closure, so the replaced reader that setReplyReader() returns can be kept
    // and checked after the dispatch.
    KTReplyReader previous;
    ReturnCommandData::setReplyReader(
        KTReplyController::Gems, [&seen, &previous, label](const char* code, int, TMInputStream*) {
            previous = ReturnCommandData::setReplyReader(
                KTReplyController::Gems,
                [&seen](const char* c, int, TMInputStream*) { seen.push_back(std::string("second ") + c); });
            // Runs after the replacement, so it needs the closure's own label to be still alive.
            seen.push_back(label + " " + code);
        });
    // hp goes to the first reader, which installs the second; ul then goes to the second one only.
    kt::test::dispatchReply("hp", 0);
    kt::test::dispatchReply("ul", 0);
    EXPECT_EQ(seen, (std::vector<std::string>{label + " hp", "second ul"}));
    // The call made from inside the running reader returned a reader, not an empty function.
    EXPECT_TRUE(previous);
}

// A reader set for a few codes gets the first reply after it was set, and after that no
// reply of another code; the reader that replaces it, set without codes, gets every reply.
TEST_F(DispatcherOrder, AReaderSetForCodesGetsOnlyThose) {
    // zz is not in the list and is delivered only because it is the first reply. After it hp, oc
    // and er are held back, and so are gemlon, o and io, which merely resemble listed codes. Codes
    // may be longer than two bytes, as gemlong shows.
    kt::test::HandOffLog handOff;
    std::vector<std::string> seen;
    // Static storage, so the list outlasts every reader that was set with it.
    static constexpr const char* kCodes[] = {"ob", "oi", "gemlong"};
    ReturnCommandData::setReplyReader(
        KTReplyController::Gems, [&seen](const char* code, int, TMInputStream*) { seen.emplace_back(code); }, kCodes);
    for (const char* code : {"zz", "hp", "ob", "oc", "er", "oi", "gemlong", "gemlon", "o", "io"})
        kt::test::dispatchReply(code, 0);
    EXPECT_EQ(seen, (std::vector<std::string>{"zz", "ob", "oi", "gemlong"}));
    // The check is on the return value: replacing a reader gives back the earlier one, which is
    // not empty.
    EXPECT_TRUE(ReturnCommandData::setReplyReader(
        KTReplyController::Gems,
        [&seen](const char* code, int, TMInputStream*) { seen.push_back(std::string("every ") + code); }));
    // hp was held back from the reader before; without a code list the new one gets it.
    kt::test::dispatchReply("hp", 0);
    EXPECT_EQ(seen.back(), "every hp");
}

// With every reader set for codes and past its first reply, a reply none of them holds
// passes them all by; a reader a branch sets while such a reply runs still gets it as its
// first, and a reader set for the code gets it.
TEST_F(DispatcherOrder, AReplyNoReaderHoldsPassesThemByUntilOneIsSet) {
    // The steps form one sequence, and each relies on the readers and first replies left by the
    // ones before it. A dispatcher that skips the readers for codes nobody holds must decide that
    // after the branch has run, because the branch may set a reader that is still owed its first
    // reply.
    kt::test::HandOffLog handOff;
    std::vector<std::string> seen;
    auto readerFor = [&seen](std::string name) {
        return [&seen, name](const char* code, int, TMInputStream*) { seen.push_back(name + " " + code); };
    };
    static constexpr const char* kBoss[] = {"aw"};
    static constexpr const char* kGems[] = {"ob", "gemlong"};
    static constexpr const char* kContest[] = {"ce"};
    static constexpr const char* kLater[] = {"zy"};
    ReturnCommandData::setReplyReader(KTReplyController::WorldBoss, readerFor("boss"), kBoss);
    ReturnCommandData::setReplyReader(KTReplyController::Gems, readerFor("gems"), kGems);
    ReturnCommandData::setReplyReader(KTReplyController::Contest, readerFor("contest"), kContest);
    bool set = false;
    kt::test::ScopedBranch branch("lt", [&](const KTReply&) {
        // exchange() returns the old value, so the reader is set on the first lt reply only. Set
        // again on the second, it would count as new and receive that lt as its first reply too.
        if (!std::exchange(set, true))
            ReturnCommandData::setReplyReader(KTReplyController::Contest, readerFor("later"), kLater);
    });
    struct Step {
        const char* code;
        std::vector<std::string> seen;
    };
    // From the first lt on, the later reader stands in for contest: it gets that lt as its first
    // reply, not the second lt, and zy because that is its code. The last ce reaches nobody, as
    // the reader that held ce is gone.
    const Step steps[] = {
        {"zz", {"boss zz", "gems zz", "contest zz"}},  // the first reply of each
        {"hp", {}},
        {"ob", {"gems ob"}},
        {"gemlong", {"gems gemlong"}},
        {"ce", {"contest ce"}},
        {"lt", {"later lt"}},  // set by the branch, before the readers are passed
        {"lt", {}},
        {"zy", {"later zy"}},
        {"ce", {}},
    };
    for (const Step& step : steps) {
        // Cleared for every step, so that an expected empty list means this very reply reached no
        // reader.
        seen.clear();
        kt::test::dispatchReply(step.code, 0);
        EXPECT_EQ(seen, step.seen) << step.code;
    }
    // One reader without a code list is enough for every reply to be passed on again. hp is sent
    // after clearing seen and arrives at this reader alone.
    ReturnCommandData::setReplyReader(KTReplyController::Gems, readerFor("every"));
    seen.clear();
    kt::test::dispatchReply("hp", 0);
    EXPECT_EQ(seen, (std::vector<std::string>{"every hp"}));
}

// Readers' codes may be made of any bytes, also bytes no code of the table has: with every
// reader set for codes and past its first reply, each still gets its own codes and no other.
TEST_F(DispatcherOrder, ReadersGetTheirCodesWhateverBytesTheyAreMadeOf) {
    // Matching must go by all bytes of a code in their order. The steps pair each code with near
    // misses: the same bytes swapped (Q1 and 1Q), the same first byte with another second (Q1 and
    // Q2) and a shorter form (QQQ and QQ).
    kt::test::HandOffLog handOff;
    std::vector<std::string> seen;
    auto readerFor = [&seen](std::string name) {
        return [&seen, name](const char* code, int, TMInputStream*) { seen.push_back(name + " " + code); };
    };
    // Bytes above 127 are negative where char is signed, so these codes also test how the reader
    // lookup treats such characters.
    static constexpr const char* kBoss[] = {"\xff\xfe", "Q1"};
    static constexpr const char* kGems[] = {"a#", "\x01\x02", "QQQ"};
    // hp has a place in the route table and zz has none; a reader can be set for either.
    static constexpr const char* kContest[] = {"hp", "zz"};
    ReturnCommandData::setReplyReader(KTReplyController::WorldBoss, readerFor("boss"), kBoss);
    ReturnCommandData::setReplyReader(KTReplyController::Gems, readerFor("gems"), kGems);
    ReturnCommandData::setReplyReader(KTReplyController::Contest, readerFor("contest"), kContest);
    // Uses up the first reply that each new reader gets whatever its code, so that from here on
    // only the code lists decide. What it records is cleared before the first step.
    kt::test::dispatchReply("ip", 0);  // the first reply of each
    struct Step {
        const char* code;
        std::vector<std::string> seen;
    };
    // ob gets an empty list too: readers receive the codes they were set with here, and none was
    // set with ob.
    const Step steps[] = {
        {"\xff\xfe", {"boss \xff\xfe"}},
        {"\xff\xff", {}},
        {"\xfe\xff", {}},
        {"Q1", {"boss Q1"}},
        {"Q2", {}},
        {"1Q", {}},
        {"a#", {"gems a#"}},
        {"#a", {}},
        {"\x01\x02", {"gems \x01\x02"}},
        {"\x02\x01", {}},
        {"QQQ", {"gems QQQ"}},
        {"QQ", {}},
        {"hp", {"contest hp"}},
        {"zz", {"contest zz"}},
        {"zy", {}},
        {"ob", {}},
    };
    for (const Step& step : steps) {
        seen.clear();
        kt::test::dispatchReply(step.code, 0);
        EXPECT_EQ(seen, step.seen) << step.code;
    }
}

// Uses a code without a place in the table, so the line has to be written whether or not anything
// handles the reply.
TEST_F(DispatcherOrder, LogsEveryCode) {
    engine::LogCapture log;
    kt::test::dispatchReply("zz", 0);
    EXPECT_TRUE(log.contains("得到指令id = zz"));
}

}  // namespace
