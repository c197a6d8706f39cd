// What-if totals for the pickers: the totals are those of the squad with the candidate in
// place, and afterwards the record, the lists and the totals are exactly as before.
#include "framework/KTMessages.h"
#include "tests/data/SquadTestKit.h"

namespace kt::test {
namespace {

class ComparisonTest : public SquadDataTest {
protected:
    void SetUp() override {
        SquadDataTest::SetUp();
        card(1, 11001)["card_pos0"] = 1;      // 100 / 80
        card(2, 11005)["card_pos0"] = 2;      // 40 / 40
        card(3, 11004)["card_pos0"] = 3;      // 90 / 70
        card(4, 11002)["card_pos0"] = 102;    // love-room seat 2
        card(5, 11006);                       // free: 100 / 80
        Json::Value& spare = card(6, 11003);  // free: 50 / 120
        spare.removeMember("card_pos0");      // a key the record does not have
        Json::Value& w = piece(50, 40301, 0);
        w["props_pos0"] = 3;
        piece(51, 40303, 0);  // free Stick
        Json::Value& a = piece(52, 45301, 1);
        a["props_pos0"] = 1;
        rec()->calculateAttackAndDefense();
        before = doc();
        armedBefore = describe(rec()->getHerosArmed());
        teamBefore = describe(rec()->herosWorkList);
        atkBefore = rec()->getTotalAttack();
        defBefore = rec()->getTotalDefense();
    }

    // The totals of the record changed by `edit`, computed directly; the record is put back.
    std::pair<int, int> totalsWith(const std::function<void(Json::Value&)>& edit) {
        Json::Value saved = doc();
        edit(doc());
        rec()->calculateAttackAndDefense();
        std::pair<int, int> out{rec()->getTotalAttack(), rec()->getTotalDefense()};
        doc() = saved;
        rec()->calculateAttackAndDefense();
        return out;
    }

    void expectUnchanged() {
        EXPECT_EQ(doc(), before);
        EXPECT_EQ(describe(rec()->getHerosArmed()), armedBefore);
        EXPECT_EQ(describe(rec()->herosWorkList), teamBefore);
        EXPECT_EQ(rec()->getTotalAttack(), atkBefore);
        EXPECT_EQ(rec()->getTotalDefense(), defBefore);
    }

    Json::Value before;
    std::vector<std::string> armedBefore;
    std::vector<std::string> teamBefore;
    int atkBefore = 0;
    int defBefore = 0;
};

TEST_F(ComparisonTest, HeroInAnEmptySlotIsAddedThenTakenAway) {
    auto expected = totalsWith([](Json::Value& d) { d["cardListJson"]["5"]["card_pos0"] = 4; });
    MessageLog log({kt::msg::kPlayerValuesChanged});
    int a = -1, d = -1;
    rec()->getTotalAttackAndDefenseByChangingHero(4, 5, a, d);
    EXPECT_EQ(std::make_pair(a, d), expected);
    EXPECT_GT(a, atkBefore);
    EXPECT_EQ(log.ids, (std::vector<int>{kt::msg::kPlayerValuesChanged, kt::msg::kPlayerValuesChanged}));
    expectUnchanged();
}

TEST_F(ComparisonTest, HeroReplacingTheHolderPutsTheHolderBack) {
    auto expected = totalsWith([](Json::Value& d) {
        d["cardListJson"]["2"]["card_pos0"] = 0;
        d["cardListJson"]["6"]["card_pos0"] = 2;
    });
    int a = 0, d = 0;
    rec()->getTotalAttackAndDefenseByChangingHero(2, 6, a, d);
    EXPECT_EQ(std::make_pair(a, d), expected);
    expectUnchanged();  // card 6 has no card_pos0 again
}

TEST_F(ComparisonTest, APlacedCandidateReturnsToItsOwnSlot) {
    // Card 3 (slot 3) tried on slot 1: the Blade leaves, the Archer moves.
    auto expected = totalsWith([](Json::Value& d) {
        d["cardListJson"]["1"]["card_pos0"] = 0;
        d["cardListJson"]["3"]["card_pos0"] = 1;
    });
    int a = 0, d = 0;
    rec()->getTotalAttackAndDefenseByChangingHero(1, 3, a, d);
    EXPECT_EQ(std::make_pair(a, d), expected);
    expectUnchanged();
    // The holder itself as candidate changes nothing in the end either.
    rec()->getTotalAttackAndDefenseByChangingHero(1, 1, a, d);
    EXPECT_EQ(a, atkBefore);
    expectUnchanged();
}

TEST_F(ComparisonTest, LoveRoomSeatReplacesOnlyTheSeat) {
    auto expected = totalsWith([](Json::Value& d) {
        d["cardListJson"]["4"]["card_pos0"] = 0;
        d["cardListJson"]["5"]["card_pos0"] = 102;
    });
    int a = 0, d = 0;
    rec()->getTotalAttackAndDefenseByChangingHeroForTeam(2, 5, a, d);
    EXPECT_EQ(std::make_pair(a, d), expected);  // the squad card at slot 2 stayed
    expectUnchanged();
}

TEST_F(ComparisonTest, EquipmentWornElsewhereIsTriedOnAndGoesBack) {
    // The Spear of slot 3 tried on slot 1: slot 3 has no weapon meanwhile.
    auto expected = totalsWith([](Json::Value& d) { d["propsListJson"]["50"]["props_pos0"] = 1; });
    int a = 0, d = 0;
    MessageLog log({kt::msg::kPlayerValuesChanged});
    rec()->getTotalAttackAndDefenseByChangingEquipment(1, 0, 50, a, d);
    EXPECT_EQ(std::make_pair(a, d), expected);
    EXPECT_EQ(log.ids.size(), 2u);
    expectUnchanged();

    auto swapped = totalsWith([](Json::Value& d) {
        d["propsListJson"]["50"]["props_pos0"] = 0;
        d["propsListJson"]["51"]["props_pos0"] = 3;
    });
    rec()->getTotalAttackAndDefenseByChangingEquipment(3, 0, 51, a, d);
    EXPECT_EQ(std::make_pair(a, d), swapped);
    expectUnchanged();
}

TEST_F(ComparisonTest, ThePieceAlreadyThereReportsZeroAndChangesNothing) {
    MessageLog log({kt::msg::kPlayerValuesChanged});
    int a = 7, d = 7;
    rec()->getTotalAttackAndDefenseByChangingEquipment(3, 0, 50, a, d);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(d, 0);
    rec()->getTotalAttackAndDefenseByChangingEquipment(2, 33, -1, a, d);  // nothing on nothing
    EXPECT_EQ(a, 0);
    EXPECT_TRUE(log.ids.empty());
    expectUnchanged();
}

TEST_F(ComparisonTest, ACandidateThatIsNotOwnedCreatesNothing) {
    int a = 7, d = 7;
    rec()->getTotalAttackAndDefenseByChangingHero(4, 77, a, d);
    EXPECT_EQ(a, 0);
    rec()->getTotalAttackAndDefenseByChangingEquipment(1, 0, 77, a, d);
    EXPECT_EQ(d, 0);
    expectUnchanged();
}

}  // namespace
}  // namespace kt::test
