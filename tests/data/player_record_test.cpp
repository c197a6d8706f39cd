// The player record object: one instance, entered by itself, and the typed accessors
// over its document.
#include "Classes/data/KTJson.h"
#include "engine/Actions.h"
#include "tests/data/DataTestKit.h"

namespace kt::test {
namespace {

using PlayerRecordTest = StaticDataTest;

// The values checked here are the starting state right after the first instance() call, so a new
// default or a new key written during init has to be reflected here. A second call must return the
// same object and not build another.
TEST_F(PlayerRecordTest, OneInstanceInitialisedOnceAndRunning) {
    ReturnBaseData* first = ReturnBaseData::instance();
    EXPECT_EQ(ReturnBaseData::instance(), first);
    EXPECT_EQ(first->getIsFirstLogin(), 1);
    EXPECT_EQ(first->get_mergeIndex(), 0);
    EXPECT_TRUE(first->isRunning());
    EXPECT_EQ(first->openBoxKind, -1);
    EXPECT_EQ(first->openBoxKeyItem, -1);
    EXPECT_EQ(first->taskPhaseToShow, -1);
    EXPECT_TRUE(first->squadCell4Fresh);
    // Only "is_first_login" is in the document after init.
    EXPECT_EQ(first->baseDataJson.getMemberNames(), std::vector<std::string>{"is_first_login"});
}

TEST_F(PlayerRecordTest, TimersScheduledOnTheRecordRunWithoutAScene) {
    // The record is running, so an action on it advances as the frames run.
    rec()->runAction(engine::DelayTime::create(0.5f));
    // The count is taken before any frame is stepped, which proves that the action was accepted
    // and not simply finished at once.
    EXPECT_EQ(rec()->numberOfRunningActions(), 1u);
    // One second is well past the half-second delay, so the action must have ended and been
    // removed by itself.
    stepSeconds(1.0);
    EXPECT_EQ(rec()->numberOfRunningActions(), 0u);
}

TEST_F(PlayerRecordTest, GettersOfUnsetKeysReadZeroAndAddNothing) {
    // Copied before the reads, so a getter that inserted its key while looking it up would make
    // the documents differ.
    const Json::Value before = doc();
    EXPECT_EQ(rec()->getGold(), 0);
    EXPECT_EQ(rec()->getFragments(), 0);
    EXPECT_EQ(rec()->get_OnlineRewardDataUpdateTime(), 0);
    EXPECT_EQ(doc(), before);
    // A value of the wrong type reads as 0 as well.
    doc()["gold"] = "lots";
    // Json::Value::asInt fails on a string, so the getter has to check the type before it
    // converts.
    EXPECT_EQ(rec()->getGold(), 0);
}

// One row of the accessor table: a document key with the getter and setter that must use it. The
// member pointer types fix the signatures, so an accessor that isn't a const int getter paired
// with an int setter doesn't fit here.
struct AccessorCase {
    const char* key;
    int (ReturnBaseData::*get)() const;
    void (ReturnBaseData::*set)(int);
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// AccessorCase. Without it a failure would print the raw bytes of the struct.
void PrintTo(const AccessorCase& c, std::ostream* os) { *os << c.key; }

class RecordAccessors : public StaticDataTest, public ::testing::WithParamInterface<AccessorCase> {};

// Setter and getter are each checked against the document and not against each other. A pair that
// shared one wrong key would pass a plain round trip but fails here.
TEST_P(RecordAccessors, StoreUnderTheirKey) {
    const AccessorCase& c = GetParam();
    (rec()->*c.set)(4242);
    EXPECT_EQ(doc()[c.key].asInt(), 4242);
    // Written past the setter, so the getter must read the document and not a value kept from the
    // 4242 call. The negative number also shows that it doesn't clamp.
    doc()[c.key] = -7;
    EXPECT_EQ((rec()->*c.get)(), -7);
}

// Takes the arguments in reading order and puts the key first, as the fields of AccessorCase are
// declared.
#define KT_CASE(getter, setter, key) \
    AccessorCase { key, &ReturnBaseData::getter, &ReturnBaseData::setter }
// The key doubles as the test name, and GoogleTest needs those unique and made of letters, digits
// and underscores, so a key can be listed once. Accessor names don't always match their keys:
// getTodaySilver goes with silver_looted_today and getCurrentSquad with current_hero_group.
INSTANTIATE_TEST_SUITE_P(
    Keys, RecordAccessors,
    ::testing::Values(
        KT_CASE(get_serverSeconds, set_serverSeconds, "serverSeconds"),
        KT_CASE(get_serverSecondsRecordTime, set_serverSecondsRecordTime, "serverSecondsRecordTime"),
        KT_CASE(getSilver, setSilver, "silver"), KT_CASE(getLevel, setLevel, "level"),
        KT_CASE(getvip_level, setvip_level, "vip_level"), KT_CASE(getscore, setscore, "score"),
        KT_CASE(getluck, setluck, "luck"), KT_CASE(getscore_rank, setscore_rank, "score_rank"),
        KT_CASE(getrmb_recharged, setrmb_recharged, "rmb_recharged"),
        KT_CASE(getcan_get_vip_splits, setcan_get_vip_splits, "can_get_vip_splits"), KT_CASE(getExp, setExp, "exp"),
        KT_CASE(getGold, setGold, "gold"), KT_CASE(getEnergy, setEnergy, "energy"),
        KT_CASE(getStamina, setStamina, "stamina"), KT_CASE(getCredit, setCredit, "credit"),
        KT_CASE(getRank, setRank, "rank"), KT_CASE(getTodaySilver, setTodaySilver, "silver_looted_today"),
        KT_CASE(getTaskProgress, setTaskProgress, "task_progress"),
        KT_CASE(getheroTaskProgress, setheroTaskProgress, "heroTask_progress"),
        KT_CASE(getTodayChallenged, setTodayChallenged, "today_challenged"),
        KT_CASE(getFriendRequestUnreadCount, setFriendRequestUnreadCount, "friend_request_unread_count"),
        KT_CASE(getMessageUnreadCount, setMessageUnreadCount, "message_unread_count"),
        KT_CASE(getRechargeTimes, setRechargeTimes, "recharge_times"),
        KT_CASE(getTotalAttBattles, setTotalAttBattles, "total_att_battles"),
        KT_CASE(getAttBattleWins, setAttBattleWins, "att_battle_wins"),
        KT_CASE(getTotalDefensiveBattles, setTotalDefensiveBattles, "total_defensive_battles"),
        KT_CASE(getDefensiveBattleWins, setDefensiveBattleWins, "defensive_battle_wins"),
        KT_CASE(getIsFirstLogin, setIsFirstLogin, "is_first_login"),
        KT_CASE(getPresentToday, setPresentToday, "present_today"),
        KT_CASE(getPresentTotalDays, setPresentTotalDays, "present_total_days"),
        KT_CASE(getGGKTodayTimes, setGGKTodayTimes, "guaguaka_today_times"),
        KT_CASE(getLastTimeUseSpecialRecovery, setLastTimeUseSpecialRecovery, "last_time_use_special_recovery"),
        KT_CASE(getvipFreeHGCount, setvipFreeHGCount, "vip_free_hg_count"),
        KT_CASE(getCurrentSquad, setCurrentSquad, "current_hero_group"),
        KT_CASE(get_credit_last_got_time, set_credit_last_got_time, "credit_last_got_time"),
        KT_CASE(getFragments, setFragments, "gemFragmenst"),
        KT_CASE(get_bodySkillTrainTimes, set_bodySkillTrainTimes, "bodySkillTrainTimes"),
        KT_CASE(get_bodySkillVipTrainTimes, set_bodySkillVipTrainTimes, "bodySkillVipTrainTimes"),
        KT_CASE(getForeverRecharge, setForeverRecharge, "forever_recharge"),
        KT_CASE(get_OnlineRewardDataUpdateTime, set_OnlineRewardDataUpdateTime, "OnlineRewardDataUpdateTime")),
    [](const ::testing::TestParamInfo<AccessorCase>& info) { return std::string(info.param.key); });
#undef KT_CASE

TEST_F(PlayerRecordTest, LevelRewardStatusHoldsOneReference) {
    // A new object starts with one reference, held by this test; the setter adds the record's own,
    // which makes 2.
    auto* status = new engine::String("0101");
    rec()->set_userLevelupRewardStatus(status);
    EXPECT_EQ(status->retainCount(), 2u);
    // Setting the same object again must leave the count at 2: an extra retain would leak it, and
    // an extra release would take away the test's reference.
    rec()->set_userLevelupRewardStatus(status);
    EXPECT_EQ(status->retainCount(), 2u);
    EXPECT_EQ(rec()->get_userLevelupRewardStatus(), status);
    // Null is a valid value: it drops the record's reference, and the getter then returns null.
    rec()->set_userLevelupRewardStatus(nullptr);
    EXPECT_EQ(status->retainCount(), 1u);
    EXPECT_EQ(rec()->get_userLevelupRewardStatus(), nullptr);
    // Set once more so that the record holds a reference when it is destroyed; after the null
    // above there would be nothing to give back.
    rec()->set_userLevelupRewardStatus(status);
    ReturnBaseData::resetForTests();  // the record's destructor gives its reference back
    EXPECT_EQ(status->retainCount(), 1u);
    // Gives up the test's own reference, the last one. Until here it kept the object alive, so its
    // count could still be read after the record was gone.
    status->release();
}

}  // namespace
}  // namespace kt::test
