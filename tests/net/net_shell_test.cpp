// Requests reach the root layer and the tutorial only through the connection's shell: a
// shell installed in the game's place gives the user id and device id every request
// carries and the tutorial flags of the recruiting draw and the pet mix.
#include <gtest/gtest.h>

#include <string>

#include "Classes/net/KTNetShell.h"
#include "Classes/net/KTServerProtocol.h"
#include "tests/support/InstalledShell.h"
#include "tests/support/NetHarness.h"

namespace kt::test {
namespace {

class FixedShell : public KTQuietNetShell {
public:
    int userId() override { return 5151; }
    std::string deviceId() override { return "dev-from-shell"; }
    int tutorialStep() override { return step; }
    bool inRecruitingTutorial() override { return recruiting; }
    int step = -1;
    bool recruiting = false;
};

class NetShellTest : public EngineTest {
protected:
    FixedShell shell;
    InstalledShell<KTNetShell> installed{&shell};
};

TEST_F(NetShellTest, RequestsCarryTheShellsUserAndDevice) {
    SentFrames sent;
    KTServerProtocol::sendProtocol_bg(104, 2);
    KTServerProtocol::sendProtocol_ul(1, "chan-user");
    ASSERT_EQ(sent.frames().size(), 2u);
    EXPECT_EQ(sent.frames()[0].payload, Wire().i32(5151).i32(104).i32(2).bytes);
    EXPECT_EQ(sent.frames()[1].payload, Wire().i32(5151).i32(1).str("chan-user").str("dev-from-shell").bytes);
}

struct FlagCase {
    const char* name = "";
    int step = -1;
    bool recruiting = false;
    int drawFlag = 0;  // the second field of "hg"
    int mixFlag = 0;   // the second field of "po"
};
void PrintTo(const FlagCase& c, std::ostream* os) { *os << c.name; }

class TutorialFlags : public NetShellTest, public ::testing::WithParamInterface<FlagCase> {};

TEST_P(TutorialFlags, FollowTheShellsTutorial) {
    const FlagCase& c = GetParam();
    shell.step = c.step;
    shell.recruiting = c.recruiting;
    SentFrames sent;
    KTServerProtocol::sendProtocol_hg("hg", 2);
    KTServerProtocol::sendProtocol_po("po", 31);
    ASSERT_EQ(sent.frames().size(), 2u);
    EXPECT_EQ(sent.frames()[0].payload, Wire().i32(5151).i32(2).i32(c.drawFlag).bytes);
    EXPECT_EQ(sent.frames()[1].payload, Wire().i32(5151).i32(31).i32(c.mixFlag).bytes);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, TutorialFlags,
    ::testing::Values(FlagCase{.name = "no_tutorial", .step = -1, .drawFlag = 0, .mixFlag = 0},
                      FlagCase{.name = "recruiting", .step = 5, .recruiting = true, .drawFlag = 1, .mixFlag = 0},
                      FlagCase{.name = "pet_mix_step", .step = 62, .drawFlag = 0, .mixFlag = 1},
                      FlagCase{.name = "next_step", .step = 63, .drawFlag = 0, .mixFlag = 0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kt::test
