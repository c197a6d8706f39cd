// The player record reaches the game above it only through its shell: a shell installed in
// the game's place gets the user id, the tutorial step and the toast of a base block, and
// the root layer is left alone; the pets' and the mail's readers get what the record hands
// them, and without them the record keeps its own copy.
#include <string>
#include <vector>

#include "Classes/UI/GameSeams.h"
#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/data/KTRecordShell.h"
#include "tests/data/DataTestKit.h"
#include "tests/support/InstalledShell.h"
#include "tests/support/LoginPayload.h"

namespace kt::test {
namespace {

using login::BaseBlock;

class RecordingShell : public KTRecordShell {
public:
    void enterMainGame() override { calls.push_back("main game"); }
    void enterRoleCreation() override { calls.push_back("role creation"); }
    void setUserId(int id) override { calls.push_back("user " + std::to_string(id)); }
    void setTutorialProgress(int step) override { calls.push_back("tutorial " + std::to_string(step)); }
    void toast(const std::string& text) override { calls.push_back("toast " + text); }
    int selectedSquadSlot() override { return 4; }
    std::vector<std::string> calls;
};

class RecordShellTest : public StaticDataTest {
protected:
    void SetUp() override {
        StaticDataTest::SetUp();
        GameLayer::instance()->setUserID(77);
    }
    void TearDown() override {
        kt::ui::installGameSeams();  // the pets' reader back
        StaticDataTest::TearDown();
    }
    RecordingShell shell;
    InstalledShell<KTRecordShell> installed{&shell};
};

constexpr int kLogin = 0;
constexpr int kPush = 1;

TEST_F(RecordShellTest, ABaseBlockReachesTheGameOnlyThroughTheShell) {
    BaseBlock b;
    b.intRow = [](int row) { return 2000 + row; };  // row 3 the user id, row 41 the tutorial
    ASSERT_TRUE(rec()->updatePlayerBaseData(streamOf(b.bytes(kLogin)), kLogin));
    EXPECT_EQ(shell.calls, (std::vector<std::string>{"user 2003", "tutorial 2041"}));
    EXPECT_EQ(GameLayer::instance()->getUserID(), 77);

    // A push carries the user id too, but never the tutorial.
    shell.calls.clear();
    ASSERT_TRUE(rec()->updatePlayerBaseData(streamOf(b.bytes(kPush)), kPush));
    EXPECT_EQ(shell.calls, (std::vector<std::string>{"user 2003"}));
}

TEST_F(RecordShellTest, TheVipGainIsToastedAndTheSquadScreensSlotIsKept) {
    Wire w;
    w.i32(150).i32(0);  // recharged 150, VIP level unchanged
    rec()->updateVipInfo(streamOf(w.bytes));
    EXPECT_EQ(shell.calls, (std::vector<std::string>{"toast 150 VIP EXP Rewarded!!"}));
    rec()->setOldSquadAndOldSlot();
    EXPECT_EQ(rec()->savedSelectedSlot, 4);
}

TEST_F(RecordShellTest, ThePetTimersGoToTheirReaderAndStayInTheRecordWithoutOne) {
    BaseBlock b;
    b.intRow = [](int row) { return row == 30 ? 5000 : 0; };  // row 30: the protection end
    b.compounding = {{3001, 700}};
    int end = 0;
    Json::Value mixes;
    ReturnBaseData::setPetTimersReader([&](int protectionEnd, const Json::Value& compounding) {
        end = protectionEnd;
        mixes = compounding;
    });
    ASSERT_TRUE(rec()->updatePlayerBaseData(streamOf(b.bytes(kPush)), kPush));
    EXPECT_EQ(end, 5000);
    EXPECT_EQ(mixes, parseJson(R"([{"index": 3001, "endTime": 700}])"));

    ReturnBaseData::setPetTimersReader(nullptr);
    b.compounding = {{3002, 800}};
    ASSERT_TRUE(rec()->updatePlayerBaseData(streamOf(b.bytes(kPush)), kPush));
    EXPECT_EQ(doc()["pets_in_compounding"], parseJson(R"([{"index": 3002, "endTime": 800}])"));
    EXPECT_EQ(end, 5000);
}

}  // namespace
}  // namespace kt::test
