// The equipment skill's level arithmetic over "itemtrain", and the unseal, keep, cancel and
// cultivation replies on byte fixtures: what each writes, the messages in their order, and
// what a refusal, a cut reply or a reply naming a piece the player lacks does.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/UI/ScreenUI/ScreenTraining/ReturnEquipSkillData.h"
#include "Classes/widgets/MyMessageNotice.h"
#include "framework/KTMessages.h"
#include "tests/UI/ScreenUI/ScreenTraining/EquipSkillTestKit.h"
#include "tests/support/MessageLog.h"
#include "tests/support/NetHarness.h"

namespace kt::test {
namespace {

using kt::services::Wire;

class EquipSkillRepliesTest : public EquipSkillTest {
protected:
    void SetUp() override {
        EquipSkillTest::SetUp();
        ReturnEquipSkillData::shared()->washResult = Json::Value();
        addPiece(700, 40201, 8001, 150, 0);
        addStack(900, 47149, 4);
        addStack(901, 47150, 5);
    }
    Json::Value& train() { return const_cast<Json::Value&>(KTStatic::shared()->getConfigJson("itemtrain")); }
};

constexpr std::initializer_list<int> kWatched = {kt::msg::kSkillsChangedOrSquadSwitched, kt::msg::kEquipSkillUnsealed,
                                                 kt::msg::kEquipSkillKept, kt::msg::kEquipSkillCultivated,
                                                 kt::msg::kEquipSkillUnsealCancelled};

TEST_F(EquipSkillRepliesTest, LevelAndBarFromTheThresholds) {
    struct Case {
        int exp, level, gained, span;
    };
    // "needexp" [0, 100, 300], three levels; the top level has no span.
    for (const Case& c : {Case{0, 1, 0, 100}, Case{99, 1, 99, 100}, Case{100, 2, 0, 200}, Case{150, 2, 50, 200},
                          Case{300, 3, 0, 0}, Case{INT32_MAX, 3, INT32_MAX - 300, 0}}) {
        EXPECT_EQ(ReturnEquipSkillData::getSkillLevelWithExp(c.exp), c.level) << c.exp;
        EXPECT_EQ(ReturnEquipSkillData::getCurrentExp(c.exp), c.gained) << c.exp;
        EXPECT_EQ(ReturnEquipSkillData::getTotalExp(c.exp), c.span) << c.exp;
    }
    EXPECT_EQ(ReturnEquipSkillData::getWashCost(0), 50);
    EXPECT_EQ(ReturnEquipSkillData::getWashCost(2), 120);
    EXPECT_EQ(ReturnEquipSkillData::getWashCost(3), 0);   // past the table
    EXPECT_EQ(ReturnEquipSkillData::getWashCost(-1), 0);  // a level 0 never indexes before it
    EXPECT_EQ(ReturnEquipSkillData::getSkillIdxWithLevel(2, 8001), 8002);

    // Below the first threshold still level 1; no levels at all, level 1 for every exp.
    train()["needexp"][0] = 50;
    EXPECT_EQ(ReturnEquipSkillData::getSkillLevelWithExp(10), 1);
    train()["maxlevel"] = 0;
    EXPECT_EQ(ReturnEquipSkillData::getSkillLevelWithExp(1000), 1);
    // More levels than thresholds: the thresholds there are count.
    train()["maxlevel"] = 5;
    EXPECT_EQ(ReturnEquipSkillData::getSkillLevelWithExp(1000), 3);
    EXPECT_EQ(ReturnEquipSkillData::getTotalExp(1000), 0);
}

TEST_F(EquipSkillRepliesTest, EachReplyWritesItsFieldsAndPostsInOrder) {
    struct Case {
        const char* code;
        Wire bytes;
        std::vector<int> messages;
    };
    rec()->setGold(500);
    MessageLog log(kWatched);

    // Unseal: gold replaced, the roll kept for the popup, the material stack set.
    dispatchReply("if", 0, Wire().i32(320).i32(47150).i32(3).i32(700).i32(8041).i32(150).bytes);
    EXPECT_EQ(log.ids, std::vector<int>({kt::msg::kEquipSkillUnsealed}));
    EXPECT_EQ(rec()->getGold(), 320);
    EXPECT_EQ(rec()->getItemCount(47150), 3);
    const Json::Value& roll = ReturnEquipSkillData::shared()->washResult;
    EXPECT_EQ(roll["eqipId"].asInt(), 700);
    EXPECT_EQ(roll["equipSkillIndex"].asInt(), 8041);
    EXPECT_EQ(roll["equipSkillExp"].asInt(), 150);
    EXPECT_EQ(roll["itemIndex"].asInt(), 47150);
    EXPECT_EQ(piece(700)["props_tmpSkillIdx"].asInt(), 0);  // the roll reaches the popup only

    // Keep: the three skill fields of the piece.
    log.ids.clear();
    dispatchReply("ii", 0, Wire().i32(700).i32(8041).i32(0).i32(160).bytes);
    EXPECT_EQ(log.ids, std::vector<int>({kt::msg::kEquipSkillKept, kt::msg::kSkillsChangedOrSquadSwitched}));
    EXPECT_EQ(piece(700)["props_skillIdx"].asInt(), 8041);
    EXPECT_EQ(piece(700)["props_tmpSkillIdx"].asInt(), 0);
    EXPECT_EQ(piece(700)["props_skillExp"].asInt(), 160);

    // Cancel: the pending roll cleared, nothing else.
    doc()["propsListJson"]["700"]["props_tmpSkillIdx"] = 8011;
    log.ids.clear();
    dispatchReply("ik", 0, Wire().i32(700).bytes);
    EXPECT_EQ(log.ids, std::vector<int>({kt::msg::kEquipSkillUnsealCancelled}));
    EXPECT_EQ(piece(700)["props_tmpSkillIdx"].asInt(), 0);
    EXPECT_EQ(piece(700)["props_skillIdx"].asInt(), 8041);

    // Cultivate: exp and the cultivation stack, then the redraw and the toast.
    log.ids.clear();
    dispatchReply("ij", 0, Wire().i32(700).i32(260).i32(3).bytes);
    EXPECT_EQ(log.ids, std::vector<int>({kt::msg::kEquipSkillCultivated}));
    EXPECT_EQ(piece(700)["props_skillExp"].asInt(), 260);
    EXPECT_EQ(rec()->getItemCount(47149), 3);
    ASSERT_FALSE(toasts().empty());
    EXPECT_EQ(toasts().back(), "Cultivated");
}

TEST_F(EquipSkillRepliesTest, RefusedCutAndStrangeRepliesWriteNothing) {
    const Json::Value before = doc();
    const Json::Value roll = ReturnEquipSkillData::shared()->washResult;
    MessageLog log(kWatched);
    const Wire full = Wire().i32(700).i32(8041).i32(8011).i32(999).i32(1).i32(2);
    for (const char* code : {"if", "ii", "ik", "ij"}) dispatchReply(code, 502, full.bytes);
    // Cut short of their fixed parts.
    dispatchReply("if", 0, Wire().i32(1).i32(2).i32(3).i32(4).i32(5).bytes);
    dispatchReply("ii", 0, Wire().i32(700).i32(8041).i32(0).bytes);
    dispatchReply("ik", 0, Wire().bytes);
    dispatchReply("ij", 0, Wire().i32(700).i32(260).bytes);
    EXPECT_TRUE(log.ids.empty());
    EXPECT_EQ(doc(), before);
    EXPECT_EQ(ReturnEquipSkillData::shared()->washResult, roll);
    EXPECT_TRUE(toasts().empty());

    // A piece the player does not own (or a stack's id) gains no skill fields.
    for (int id : {12345, 900}) {
        dispatchReply("ii", 0, Wire().i32(id).i32(8041).i32(8011).i32(999).bytes);
        dispatchReply("ik", 0, Wire().i32(id).bytes);
        dispatchReply("ij", 0, Wire().i32(id).i32(999).i32(0).bytes);
    }
    EXPECT_FALSE(doc()["propsListJson"].isMember("12345"));
    EXPECT_FALSE(piece(900).isMember("props_skillIdx"));
    EXPECT_FALSE(piece(900).isMember("props_skillExp"));
    EXPECT_EQ(rec()->getItemCount(47149), 4);
}

}  // namespace
}  // namespace kt::test
