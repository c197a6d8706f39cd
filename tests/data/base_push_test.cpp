// The base block in its three modes, the skips that still consume their fields, what a
// cut push leaves, the messages of a push, the VIP-experience reply and the raid statistics.
#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/ReturnDayRewardData.h"
#include "Classes/widgets/MyMessageNotice.h"
#include "engine/LabelTTF.h"
#include "framework/KTMessages.h"
#include "tests/data/DataTestKit.h"
#include "tests/support/LoginPayload.h"

namespace kt::test {
namespace {

using login::BaseBlock;

// Sends base blocks in the three modes through updatePlayerBaseData and checks which fields are
// stored, which are read but kept as they were, and which messages follow. distinctRow makes each
// number tell its row, so a reader that slips by one field is caught: gold comes from row 11 and
// must be 2011. The last tests cover two short replies, for VIP experience and raid statistics,
// with the toasts read from the children of GameLayer.
int32_t distinctRow(int row) { return 2000 + row; }

// Text rows tell their row too, such as text66, and the two compounding pairs make the block
// longer than its fixed part.
BaseBlock distinctBlock() {
    BaseBlock b;
    b.intRow = distinctRow;
    b.textRow = [](int row) { return "text" + std::to_string(row); };
    b.compounding = {{3001, 700}, {3002, 800}};
    return b;
}

class BasePushTest : public StaticDataTest {
protected:
    void SetUp() override {
        StaticDataTest::SetUp();
        // Comes after the base SetUp because that drops the root layer; the user ID and the toasts
        // the tests read belong to this layer.
        GameLayer::instance();
    }
};

// Field counts of the block's fixed part. An empty text still takes four bytes, the same as a
// number, so mode 0 has 4 * (69 + 4) = 292 bytes.
struct ModeCase {
    int mode;
    size_t ints;
    size_t texts;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ModeCase; otherwise failures print the raw bytes of the struct.
void PrintTo(const ModeCase& c, std::ostream* os) { *os << "mode " << c.mode; }

class BaseBlockModes : public BasePushTest, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(BaseBlockModes, ConsumeExactlyTheirFields) {
    const ModeCase& c = GetParam();
    BaseBlock b;  // empty texts, no compounding: the fixed part only
    const login::Bytes bytes = b.bytes(c.mode);
    // Checks the block builder first, so that a wrong block is not taken for a fault of the
    // reader.
    ASSERT_EQ(bytes.size(), 4 * (c.ints + c.texts));
    TMInputStream* s = streamOf(bytes);
    EXPECT_TRUE(rec()->updatePlayerBaseData(s, c.mode));
    EXPECT_TRUE(s->checkIsSafeRead());

    // With two pets in compounding the same mode still ends exactly at the end.
    TMInputStream* more = streamOf(distinctBlock().bytes(c.mode));
    EXPECT_TRUE(rec()->updatePlayerBaseData(more, c.mode));
    EXPECT_TRUE(more->checkIsSafeRead());
    EXPECT_EQ(doc()["pets_in_compounding"],
              parseJson(R"([{"index": 3001, "endTime": 700}, {"index": 3002, "endTime": 800}])"));
}

// The last argument names the cases mode0, mode1 and mode2 instead of by index. GoogleTest needs
// these names to be unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Modes, BaseBlockModes,
                         ::testing::Values(ModeCase{0, 69, 4}, ModeCase{1, 60, 3}, ModeCase{2, 64, 4}),
                         [](const ::testing::TestParamInfo<ModeCase>& i) {
                             return "mode" + std::to_string(i.param.mode);
                         });

TEST_F(BasePushTest, PushesLeaveThePresentsAndSignInFieldsOfOtherModesAlone) {
    // distinctRow never gives -1, so a field that still holds it was not written by the push.
    ReturnDayRewardData::shared()->signInValue1 = -1;
    doc()["present_today"] = -1;
    doc()["message_unread_count"] = -1;
    ASSERT_TRUE(rec()->updatePlayerBaseData(streamOf(distinctBlock().bytes(1)), 1));
    EXPECT_EQ(kt::json::intAt(doc(), "present_today"), -1);
    EXPECT_FALSE(doc().isMember("presentGot"));
    EXPECT_EQ(kt::json::intAt(doc(), "message_unread_count"), -1);
    // Rows 66 and 67 lie behind the rows that mode 1 leaves out, so right values here show that
    // the reader did not lose its place.
    EXPECT_EQ(kt::json::stringAt(doc(), "serverTimeLabel"), "text66");
    EXPECT_EQ(kt::json::intAt(doc(), "canEatLaMian"), distinctRow(67));

    // Mode 2 brings the present rows, such as 48, 50 and 52, but still neither the unread count
    // nor the sign-in value, which stay at -1.
    ASSERT_TRUE(rec()->updatePlayerBaseData(streamOf(distinctBlock().bytes(2)), 2));
    EXPECT_EQ(kt::json::intAt(doc(), "present_today"), distinctRow(48));
    EXPECT_EQ(kt::json::intAt(doc(), "present_total_days"), distinctRow(50));
    EXPECT_EQ(kt::json::stringAt(doc(), "presentGot"), "text52");
    EXPECT_EQ(rec()->get_userLevelupRewardStatus()->str(), "text53");
    EXPECT_EQ(kt::json::intAt(doc(), "message_unread_count"), -1);
    EXPECT_EQ(ReturnDayRewardData::shared()->signInValue1, -1);
    EXPECT_EQ(kt::json::intAt(doc(), "recharge_times"), distinctRow(54));
    EXPECT_EQ(kt::json::intAt(doc(), "defensive_battle_wins"), distinctRow(58));
}

TEST_F(BasePushTest, ScreensThatHoldTheSquadOrTheTasksKeepThemButTheirFieldsAreConsumed) {
    rec()->setCurrentSquad(4);
    doc()["task_progress"] = 7;
    doc()["heroTask_progress"] = 8;
    // The first flag keeps the current squad, the second both task progress values. Rows 10, 42
    // and 43 must be read all the same: if row 10 were left in the stream, gold would become 2010
    // instead of 2011.
    rec()->worldWarSquadActive = true;
    rec()->inTaskScreen = true;
    TMInputStream* s = streamOf(distinctBlock().bytes(2));
    ASSERT_TRUE(rec()->updatePlayerBaseData(s, 2));
    EXPECT_TRUE(s->checkIsSafeRead());
    EXPECT_EQ(rec()->getCurrentSquad(), 4);
    EXPECT_EQ(rec()->getTaskProgress(), 7);
    EXPECT_EQ(rec()->getheroTaskProgress(), 8);
    // The fields after them are where they belong.
    EXPECT_EQ(rec()->getGold(), distinctRow(11));
    EXPECT_EQ(rec()->getGGKTodayTimes(), distinctRow(44));

    // With both flags off the same block replaces the kept 4, 7 and 8 by 2010, 2042 and 2043.
    rec()->worldWarSquadActive = false;
    rec()->inTaskScreen = false;
    ASSERT_TRUE(rec()->updatePlayerBaseData(streamOf(distinctBlock().bytes(2)), 2));
    EXPECT_EQ(rec()->getCurrentSquad(), distinctRow(10));
    EXPECT_EQ(rec()->getTaskProgress(), distinctRow(42));
    EXPECT_EQ(rec()->getheroTaskProgress(), distinctRow(43));
}

TEST_F(BasePushTest, PushCutShortChangesNothingAndPostsNothing) {
    ASSERT_TRUE(rec()->updatePlayerBaseData(streamOf(distinctBlock().bytes(1)), 1));
    // This has to be a copy; a reference would follow each change and always compare equal.
    const Json::Value before = doc();
    const int userBefore = GameLayer::instance()->getUserID();
    BaseBlock other;
    // Differs from distinctRow in every row, so a single number stored from a cut block makes the
    // documents differ.
    other.intRow = [](int row) { return 9000 + row; };
    login::Bytes bytes = other.bytes(1);
    MessageLog log({kt::msg::kPlayerValuesChanged, kt::msg::kVipLevelRose, kt::msg::kOnlineRewardChanged,
                    kt::msg::kNoExpTimeChanged, kt::msg::kServerTimeChanged});
    // The cuts fall before the first field, inside it, further into the block and one byte before
    // the end. The last one shows that nothing may be stored until the whole block has been read.
    for (size_t keep : {size_t(0), size_t(3), size_t(100), bytes.size() - 1}) {
        login::Bytes cut(bytes.begin(), bytes.begin() + static_cast<long>(keep));
        EXPECT_FALSE(rec()->updatePlayerBaseData(streamOf(cut), 1)) << keep;
        EXPECT_EQ(doc(), before) << keep;
    }
    EXPECT_EQ(GameLayer::instance()->getUserID(), userBefore);
    EXPECT_TRUE(log.ids.empty());
}

TEST_F(BasePushTest, PushMessagesAfterTheBlockVipThenLevelThenTimers) {
    rec()->setvip_level(1);
    rec()->setLevel(5);
    BaseBlock b;
    // Row 6 holds the VIP level and row 8 the player level, so this block raises them from 1 to 2
    // and from 5 to 6.
    b.intRow = [](int row) { return row == 6 ? 2 : row == 8 ? 6 : 0; };
    auto* bus = TMMessageManager::shared();
    MessageLog log({kt::msg::kPlayerValuesChanged, kt::msg::kVipLevelRose, kt::msg::kLevelUp,
                    kt::msg::kOnlineRewardChanged, kt::msg::kNoExpTimeChanged, kt::msg::kServerTimeChanged});
    ASSERT_TRUE(rec()->updatePlayerBaseData(streamOf(b.bytes(1)), 1));
    // The log listens for kLevelUp too, but it is not in this list: it waits in the delayed list
    // and arrives only with the flush below.
    EXPECT_EQ(log.ids, (std::vector<int>{kt::msg::kPlayerValuesChanged, kt::msg::kVipLevelRose,
                                         kt::msg::kPlayerValuesChanged, kt::msg::kOnlineRewardChanged,
                                         kt::msg::kNoExpTimeChanged, kt::msg::kServerTimeChanged}));
    EXPECT_TRUE(bus->isMessageDelayed(kt::msg::kLevelUp));
    EXPECT_EQ(rec()->getLevel(), 6);
    EXPECT_EQ(rec()->getvip_level(), 2);
    bus->flushDelayedMessage();
    EXPECT_EQ(log.ids.back(), kt::msg::kLevelUp);

    // The same VIP level and level again: only the level's 6 and the timers.
    log.ids.clear();
    ASSERT_TRUE(rec()->updatePlayerBaseData(streamOf(b.bytes(1)), 1));
    EXPECT_EQ(log.ids, (std::vector<int>{kt::msg::kPlayerValuesChanged, kt::msg::kOnlineRewardChanged,
                                         kt::msg::kNoExpTimeChanged, kt::msg::kServerTimeChanged}));
    EXPECT_FALSE(bus->isMessageDelayed(kt::msg::kLevelUp));
}

TEST_F(BasePushTest, BlockStoresTheUpTimeItsServerTimeArrivedAt) {
    clock->setUptime(777);
    BaseBlock b;
    // Row 2 is the server time and row 65 the end of the no-experience time, 300 seconds later.
    b.intRow = [](int row) { return row == 2 ? 50000 : row == 63 ? 40 : row == 64 ? 1 : row == 65 ? 50300 : 0; };
    ASSERT_TRUE(rec()->updatePlayerBaseData(streamOf(b.bytes(2)), 2));
    EXPECT_EQ(rec()->get_serverSeconds(), 50000);
    EXPECT_EQ(rec()->get_serverSecondsRecordTime(), 777);
    EXPECT_EQ(rec()->get_OnlineRewardDataUpdateTime(), 777);
    clock->advance(100);
    EXPECT_EQ(rec()->getCurrentServerTime(), 50100);
    // The server time has moved on to 50100, which leaves 50300 - 50100 = 200.
    EXPECT_EQ(rec()->getNoExpRewardTimeLeft(), 200);
}

// ---- VIP experience and raid statistics ------------------------------------------------------

std::vector<std::string> toasts() {
    // Other children of the layer are skipped. Texts keep the child order, and the tests take the
    // last one as the newest.
    std::vector<std::string> out;
    for (engine::Node* child : GameLayer::instance()->getChildren()) {
        if (auto* n = dynamic_cast<MyMessageNotice*>(child)) out.push_back(n->getTextLabel()->getString());
    }
    return out;
}

TEST_F(BasePushTest, VipExperienceShowsTheGainAndRaisesTheLevel) {
    rec()->setrmb_recharged(10);
    rec()->setvip_level(1);
    MessageLog log({kt::msg::kPlayerValuesChanged, kt::msg::kVipLevelRose});
    Wire w;
    // The reply holds the new recharge total, not the gain, followed by the VIP level. The toast
    // shows the difference, 15 - 10 = 5.
    w.i32(15).i32(2);
    rec()->updateVipInfo(streamOf(w.bytes));
    EXPECT_EQ(rec()->getrmb_recharged(), 15);
    EXPECT_EQ(rec()->getvip_level(), 2);
    EXPECT_EQ(log.ids, (std::vector<int>{kt::msg::kPlayerValuesChanged, kt::msg::kVipLevelRose}));
    EXPECT_EQ(toasts(), std::vector<std::string>{"5 VIP EXP Rewarded!!"});

    // No gain, same level: the toast still shows, no message.
    log.ids.clear();
    Wire same;
    same.i32(15).i32(2);
    rec()->updateVipInfo(streamOf(same.bytes));
    EXPECT_TRUE(log.ids.empty());
    EXPECT_EQ(toasts().back(), "0 VIP EXP Rewarded!!");

    // Cut short: nothing changes, nothing is shown.
    const size_t shown = toasts().size();
    // The total 99 arrives but the level is missing. The record staying at 15 shows that the total
    // is not stored before the level has been read.
    rec()->updateVipInfo(streamOf(Wire().i32(99).bytes));
    EXPECT_EQ(rec()->getrmb_recharged(), 15);
    EXPECT_EQ(toasts().size(), shown);
}

TEST_F(BasePushTest, RaidStatisticsAreStoredOnlyWhole) {
    // Wire order is attacks, attacks won, defences, defences won.
    rec()->updateBattleStatistics(streamOf(Wire().ints({10, 6, 4, 3}).bytes));
    EXPECT_EQ(rec()->getTotalAttBattles(), 10);
    EXPECT_EQ(rec()->getAttBattleWins(), 6);
    EXPECT_EQ(rec()->getTotalDefensiveBattles(), 4);
    EXPECT_EQ(rec()->getDefensiveBattleWins(), 3);
    // Three of the four numbers: if each were stored as it is read, the total would now be 1.
    rec()->updateBattleStatistics(streamOf(Wire().ints({1, 1, 1}).bytes));
    EXPECT_EQ(rec()->getTotalAttBattles(), 10);
}

}  // namespace
}  // namespace kt::test
