// The battle entry: each mode's request, byte for byte, and the values it leaves behind.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "Classes/UI/ScreenUI/Campaigns/Story/ReturnTaskData.h"
#include "Classes/UI/ScreenUI/Mail/ReturnMessageData.h"
#include "Classes/net/KTServer.h"
#include "tests/UI/ScreenUI/Battle/BattleTestKit.h"
#include "tests/support/NetHarness.h"

namespace kt::test {
namespace {

// A fixed user id, which opens the payload of each request.
constexpr int kUser = 4242;

// One call of sendCommand() and what it must send. The numbers from mode to c are passed on in
// order; fields lists the integers expected in the payload; arrange prepares the stores before the
// call and check looks at them afterwards.
struct EntryCase {
    const char* name;
    bool replay;
    int mode;
    int target;
    int a, b, c;
    std::string code;
    Ints fields;  // after the user id
    std::function<void()> arrange = {};
    std::function<void()> check = {};
};
// Lets googletest print the case's name in a failure instead of its raw bytes.
void PrintTo(const EntryCase& c, std::ostream* os) { *os << c.name; }

// The local static is built on first use, so it does not depend on the order in which other files'
// globals are set up. Some modes translate their arguments: MessageReplay passes target 1, the
// position of the second message, and sends that message's id, 77. The "cb" cases send mode,
// target, a, b and c unchanged.
const std::vector<EntryCase>& entryCases() {
    static const std::vector<EntryCase> cases = {
        {"TaskBoss",
         false,
         0,
         10003,
         1,
         0,
         -1,
         "tl",
         {1, 10003, 1},
         [] { ReturnBaseData::instance()->heroTaskMode = 1; },
         [] {
             EXPECT_EQ(ReturnTaskData::shared()->currentPhase, 10003);
             EXPECT_EQ(ReturnTaskData::shared()->bossRetry, 1);
         }},
        {"MessageReplay",
         false,
         15,
         1,
         0,
         0,
         -1,
         "mr",
         {77},
         [] { ReturnMessageData::shared()->fightMessages = json(R"([{"id": 11}, {"id": 77}])"); }},
        {"TrialTower",
         false,
         100,
         2,
         0,
         0,
         -1,
         "cx",
         {2, 1},
         [] { ReturnHardTrainingData::shared()->hardTrainingType = 1; }},
        {"CoalitionPosition", false, 103, 5, 0, 0, -1, "lz", {5}},
        {"RankRivalReplayed",
         true,
         1,
         9001,
         3,
         4,
         5,
         "cb",
         {1, 9001, 3, 4, 5},
         [] { ReturnBaseData::instance()->setRank(321); },
         [] { EXPECT_EQ(ReturnBaseData::instance()->rankBeforeFight, 321); }},
        {"WorldBoss", false, 101, 0, 0, 0, -1, "cb", {101, 0, 0, 0, -1}},
        {"FragmentRevenge", false, 8, 9001, 80101, 2, 55, "cb", {8, 9001, 80101, 2, 55}},
    };
    return cases;
}

class EntryTest : public BattleScreenTest, public ::testing::WithParamInterface<EntryCase> {
protected:
    void SetUp() override {
        BattleScreenTest::SetUp();
        root->setUserID(kUser);
        // Clears waits left from earlier, so a pending code seen in the test comes from its own
        // request.
        WaitForNetwork::closeAllNetwork();
    }
};

TEST_P(EntryTest, SendsTheModesRequest) {
    const EntryCase& c = GetParam();
    // Starts from the opposite value, so the later check passes only if sendCommand() really
    // writes the flag.
    store->isReplay = !c.replay;
    if (c.arrange) c.arrange();
    SentFrames sent;
    KeltoWarsProcessLayer::sendCommand(c.replay, c.mode, c.target, c.a, c.b, c.c);
    ASSERT_EQ(sent.frames().size(), 1u);
    EXPECT_EQ(sent.frames()[0].code, c.code);
    // The user id comes first, then the fields in order; RankRivalReplayed thus expects 4242, 1,
    // 9001, 3, 4, 5.
    Wire expected;
    expected.i32(root->getUserID());
    for (int v : c.fields) expected.i32(v);
    EXPECT_EQ(sent.frames()[0].payload, expected.bytes) << hexDump(sent.frames()[0].payload);
    EXPECT_EQ(store->isReplay, c.replay);
    EXPECT_EQ(root->battleMode, c.mode);
    EXPECT_EQ(root->battleTarget, c.target);
    EXPECT_TRUE(WaitForNetwork::existing() && WaitForNetwork::existing()->isPending(c.code));
    EXPECT_FALSE(playing()) << "nothing plays before the reply";
    if (c.check) c.check();
}

// The case name becomes part of the test name, so it must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Modes, EntryTest, ::testing::ValuesIn(entryCases()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kt::test
