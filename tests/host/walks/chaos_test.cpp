// The embedded server's fault injector, driven through its hooks without a connection, and
// the record comparison the chaos walk ends each walk with.
#include "host/services/chaos/Chaos.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/Clock.h"
#include "host/services/GameServer.h"
#include "host/services/walks/ChaosRecovery.h"

namespace {

using kt::services::Bytes;
using kt::services::Chaos;
using kt::services::GameFrame;
using kt::services::GameServer;

// The payload stays empty, since the injector is called directly and no answer is worked out from
// the request.
GameFrame request(const std::string& code) {
    GameFrame f;
    f.code = code;
    f.connection = 1;
    return f;
}

// What a request met: "cut" before it was handled, else how its answer went out.
std::string fate(Chaos& chaos, const std::string& code) {
    // A false return means the connection is cut before the request is handled, so there is no
    // answer to shape.
    if (!chaos.takeRequest(request(code))) return "cut";
    std::vector<Bytes> answer{kt::services::encodeReply(code, 0, kt::services::Wire().i32(7).bytes)};
    // Copied first, because shapeAnswer changes the vector in place and the result is judged
    // against the untouched reply.
    const Bytes original = answer.front();
    bool cut = false;
    chaos.shapeAnswer(request(code), answer, cut);
    // Tested before the answer's contents, so a cut counts as a cut whatever bytes are left in the
    // vector.
    if (cut) return "cut midway";
    if (answer.empty()) return "held";
    // "twice" is one buffer with the reply back to back, while "pushed" is a second entry in the
    // vector. A single entry that equals neither the reply nor its double is "reshaped".
    Bytes doubled = original;
    doubled.insert(doubled.end(), original.begin(), original.end());
    if (answer.size() == 1 && answer.front() == doubled) return "twice";
    if (answer.size() == 2) return "pushed";
    return answer.front() == original ? "sent" : "reshaped";
}

TEST(Chaos, ARequestsFateHangsOnItsWalkCodeAndCountNotOnTheOrderRequestsArriveIn) {
    GameServer server;
    // Same seed and same rate, so any difference between the two could come only from the order of
    // the requests.
    Chaos first(server, 42, 0.5), second(server, 42, 0.5);
    first.setFeature("bag");
    second.setFeature("bag");
    std::map<std::pair<std::string, int>, std::string> inOrder, interleaved;
    std::map<std::string, int> counted;
    for (int i = 0; i < 20; ++i) {
        // The key is the code and how many times it has been asked, counted from 1. Here the codes
        // alternate: "ie" 1, "ib" 1, "ie" 2 and so on.
        for (const char* code : {"ie", "ib"}) inOrder[{code, ++counted[code]}] = fate(first, code);
    }
    counted.clear();
    // Now all the "ib" requests come before the first "ie". The maps match only if the fate of,
    // say, "ib" number 3 does not depend on how many "ie" went before it.
    for (int i = 0; i < 20; ++i) interleaved[{"ib", ++counted["ib"]}] = fate(second, "ib");
    for (int i = 0; i < 20; ++i) interleaved[{"ie", ++counted["ie"]}] = fate(second, "ie");
    EXPECT_EQ(inOrder, interleaved);
    int faults = 0;
    for (const auto& [at, what] : inOrder) faults += what != "sent";
    // At a rate of 0.5, 40 requests should meet about 20 faults. The wide bounds only rule out an
    // injector that does next to nothing or hits nearly everything, and the fixed seed keeps the
    // count the same from run to run.
    EXPECT_GT(faults, 5);
    EXPECT_LT(faults, 35);
    // Another seed, other faults.
    Chaos other(server, 43, 0.5);
    other.setFeature("bag");
    std::map<std::pair<std::string, int>, std::string> otherSeed;
    counted.clear();
    for (int i = 0; i < 20; ++i) {
        for (const char* code : {"ie", "ib"}) otherSeed[{code, ++counted[code]}] = fate(other, code);
    }
    EXPECT_NE(inOrder, otherSeed);
}

TEST(Chaos, TheHeartbeatAPausedWalkAndTheTutorialGetNoFault) {
    GameServer server;
    // The rate of 1.0 gives the "sent" results their meaning: they come from the exemptions, not
    // from luck.
    Chaos chaos(server, 1, 1.0);
    chaos.setFeature("hub");
    for (int i = 0; i < 5; ++i) EXPECT_EQ(fate(chaos, "hb"), "sent");
    chaos.setPaused(true);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(fate(chaos, "ls"), "sent");
    chaos.setPaused(false);
    chaos.setTutorial(true);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(fate(chaos, "ls"), "sent");
    chaos.setTutorial(false);
    std::set<std::string> gentle;
    chaos.setGentle(true);
    // Gathers the different fates over 40 requests. The set must match exactly, so gentle mode has
    // to show both a plain answer and a push, and no cut, stall or damaged reply.
    for (int i = 0; i < 40; ++i) gentle.insert(fate(chaos, "ls"));
    EXPECT_EQ(gentle, (std::set<std::string>{"sent", "pushed"}));
    gentle.clear();
    // The second flag adds the doubled reply to what gentle mode may do, and nothing else.
    chaos.setGentle(true, true);
    for (int i = 0; i < 40; ++i) gentle.insert(fate(chaos, "ls"));
    EXPECT_EQ(gentle, (std::set<std::string>{"sent", "pushed", "twice"}));
    // One line for each fault injected. This holds because no reply was stalled here; a stalled
    // one adds a second line when it is written late.
    EXPECT_EQ(chaos.takeLines().size(), static_cast<size_t>(chaos.injected()));
}

struct PlannedCase {
    const char* kind;
    // One of the words fate() returns, not the name of the fault.
    std::string fate;
};

TEST(Chaos, APlanShapesTheNthRequestOfItsWalkOnceAsItsKindSays) {
    // Some kinds look alike from a single request. "cut-before" and "refuse-reconnect" both cut it
    // and differ at the next connection; "garbage" and "wrong-length" both reshape the reply and
    // differ in its bytes. Separate tests below tell them apart.
    const PlannedCase cases[] = {
        {"cut-before", "cut"},        {"cut-midway", "cut midway"}, {"stall", "held"},  {"garbage", "reshaped"},
        {"wrong-length", "reshaped"}, {"twice", "twice"},           {"push", "pushed"}, {"refuse-reconnect", "cut"},
    };
    for (const PlannedCase& c : cases) {
        SCOPED_TRACE(c.kind);
        GameServer server;
        // With a rate of 0 no fault comes by chance, so whatever happens is the plan's doing.
        Chaos chaos(server, 9, 0);
        Chaos::Plan plan;
        ASSERT_TRUE(Chaos::kindFromName(c.kind, plan.kind));
        plan.feature = "ladder";
        plan.nth = 2;
        chaos.setPlan(plan);
        chaos.setFeature("hub");
        // These two belong to another walk. If they were counted, the plan's second request would
        // already be used up before "ladder" begins.
        EXPECT_EQ(fate(chaos, "rn"), "sent");
        EXPECT_EQ(fate(chaos, "yj"), "sent");
        chaos.setFeature("ladder");
        EXPECT_EQ(fate(chaos, "rn"), "sent");
        EXPECT_EQ(fate(chaos, "hb"), "sent");  // not counted
        // The second counted request: "rn" was the first, and the heartbeat between them does not
        // count.
        EXPECT_EQ(fate(chaos, "yj"), c.fate);
        EXPECT_EQ(fate(chaos, "ro"), "sent");
        // Once only, also when the walk starts again.
        chaos.setFeature("ladder");
        EXPECT_EQ(fate(chaos, "rn"), "sent");
        EXPECT_EQ(fate(chaos, "yj"), "sent");
        // Still one after the walk was started again and its second request went through.
        EXPECT_EQ(chaos.injected(), 1);
        const std::vector<std::string> lines = chaos.takeLines();
        ASSERT_FALSE(lines.empty());
        // rfind from position 0 that returns 0 is a prefix test. The rest of the line is left open
        // because this loop runs over several kinds.
        EXPECT_EQ(lines.front().rfind("chaos: fault 1 in ladder, request 2 \"yj\": ", 0), 0u) << lines.front();
    }
}

TEST(Chaos, AWrongLengthIsFourBytesOffAndGarbageIsNoFrame) {
    GameServer server;
    for (const char* kind : {"wrong-length", "garbage"}) {
        SCOPED_TRACE(kind);
        Chaos chaos(server, 3, 0);
        Chaos::Plan plan;
        ASSERT_TRUE(Chaos::kindFromName(kind, plan.kind));
        // No nth is set, and the first request of the walk is the one hit.
        plan.feature = "bag";
        chaos.setPlan(plan);
        chaos.setFeature("bag");
        const Bytes reply = kt::services::encodeReply("ie", 0, kt::services::Wire().i32(7).i32(8).bytes);
        std::vector<Bytes> answer{reply};
        bool cut = false;
        ASSERT_TRUE(chaos.takeRequest(request("ie")));
        chaos.shapeAnswer(request("ie"), answer, cut);
        ASSERT_EQ(answer.size(), 1u);
        // A frame opens with the five bytes "Start" and then its length as a big-endian int, which
        // is why the length is read at offset 5. Garbage is recognised by the broken opening.
        if (std::string(kind) == "garbage") {
            EXPECT_NE(std::string(answer[0].begin(), answer[0].begin() + 5), "Start");
        } else {
            const int32_t was = kt::services::readInt32BE(reply.data() + 5);
            const int32_t now = kt::services::readInt32BE(answer[0].data() + 5);
            // The length may be off in either direction. The number of bytes stays the same, so
            // the frame contradicts itself instead of being cut short or padded.
            EXPECT_EQ(std::abs(now - was), 4);
            EXPECT_EQ(answer[0].size(), reply.size());
        }
    }
}

TEST(Chaos, AStalledReplyIsHeldUntilTheGameClockReachesIt) {
    GameServer server;
    // The game time starts at 100, so the held reply falls due at 100 + kStallSeconds, the moment
    // the two onFrame calls below close in on.
    engine::ManualClock clock(0, 100);
    Chaos chaos(server, 3, 0);
    Chaos::Plan plan;
    plan.kind = Chaos::Kind::Stall;
    plan.feature = "bag";
    chaos.setPlan(plan);
    chaos.setFeature("bag");
    EXPECT_EQ(fate(chaos, "ie"), "held");
    EXPECT_EQ(chaos.heldCodes(), std::vector<std::string>{"ie"});
    // Half a second early the reply is still held; exactly on the due time it goes out, so the
    // limit itself counts as reached.
    chaos.onFrame(100 + Chaos::kStallSeconds - 0.5);
    EXPECT_TRUE(chaos.holding());
    chaos.onFrame(100 + Chaos::kStallSeconds);
    EXPECT_FALSE(chaos.holding());
    const std::vector<std::string> lines = chaos.takeLines();
    // The first line reports the fault and the second the late writing.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1], "chaos: the held reply \"ie\" is written late");
}

TEST(Chaos, ARefusedReconnectRefusesOneConnectionOnly) {
    GameServer server;
    Chaos chaos(server, 3, 0);
    Chaos::Plan plan;
    plan.kind = Chaos::Kind::RefuseReconnect;
    plan.feature = "hub";
    chaos.setPlan(plan);
    chaos.setFeature("hub");
    // A planned refusal changes nothing until its request arrives. That request is cut, the next
    // connection is turned away, and the one after it is let in.
    EXPECT_TRUE(chaos.admit(1));
    EXPECT_EQ(fate(chaos, "ls"), "cut");
    EXPECT_FALSE(chaos.admit(2));
    EXPECT_TRUE(chaos.admit(3));
}

TEST(RecordComparison, NamesTheFirstFieldThatDiffers) {
    kt::walks::RecordValues server;
    server.gold = 900;
    server.silver = 6000;
    server.level = 3;
    // The bag maps an item's id, as text, to its count.
    server.bag = {{"9001", 1}, {"9550", 2}};
    // Starts as an exact copy, for which the comparison returns an empty text.
    kt::walks::RecordValues client = server;
    EXPECT_EQ(kt::walks::recordDifference(client, server), "");
    // The client may own more than the server counts: only the server's entries are compared.
    client.bag["7777"] = 5;
    EXPECT_EQ(kt::walks::recordDifference(client, server), "");
    // Each case changes one field and gives the whole message expected. An entry the client lacks
    // is reported as 0, as the erased "9001" shows.
    const std::pair<std::function<void(kt::walks::RecordValues&)>, std::string> cases[] = {
        {[](kt::walks::RecordValues& c) { c.gold = 890; }, "gold: the client has 890, the server 900"},
        {[](kt::walks::RecordValues& c) { c.silver = 6100; }, "silver: the client has 6100, the server 6000"},
        {[](kt::walks::RecordValues& c) { c.level = 2; }, "level: the client has 2, the server 3"},
        {[](kt::walks::RecordValues& c) { c.bag["9550"] = 3; }, "bag item 9550: the client has 3, the server 2"},
        {[](kt::walks::RecordValues& c) { c.bag.erase("9001"); }, "bag item 9001: the client has 0, the server 1"},
    };
    for (const auto& [change, said] : cases) {
        // A fresh copy for each case keeps the changes from adding up; otherwise the gold
        // difference of the first case would hide the later ones.
        kt::walks::RecordValues changed = client;
        change(changed);
        EXPECT_EQ(kt::walks::recordDifference(changed, server), said);
    }
}

}  // namespace
