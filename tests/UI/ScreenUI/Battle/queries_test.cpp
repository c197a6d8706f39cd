// What the battle player asks of the store while it plays: squad order, dead lists, pets.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "tests/UI/ScreenUI/Battle/BattleTestKit.h"

namespace kt::test {
namespace {

// Squad A, B, C, D on the attacker's side as card ids 1, 2, 3, 4.
constexpr int A = 1, B = 2, C = 3, D = 4;

// Works on the store alone, without a player. Attacks are 100 times the id, so the four attackers
// add up to 1000, and card indexes run from 10101 to 10104. Pet 40 has main 0, which puts it in
// the house but on no seat.
class QueriesTest : public BattleDataTest {
protected:
    void SetUp() override {
        BattleDataTest::SetUp();
        BattleRecordSpec r;
        for (int id : {A, B, C, D}) r.attackers.push_back({.id = id, .index = 10100 + id, .attack = 100 * id});
        r.defenders = {{.id = 101, .index = 10101, .level = 7, .attack = 50}};
        r.attackerPets = {{.index = 30, .level = 4, .main = 2}, {.index = 40, .level = 6, .main = 0}};
        r.defenderPets = {{.index = 50, .level = 2, .main = 101}};
        ASSERT_TRUE(read(r));
    }
    // Card ids in the order the store now holds them, which is the order the fight uses.
    std::vector<int> order(int side = 0) const {
        std::vector<int> ids;
        for (const Json::Value& e : at(tree(), side == 0 ? "attacker_status" : "defender_status"))
            ids.push_back(e["card_id"].asInt());
        return ids;
    }
    // Returns the stored list as it is, zeros and duplicates included, so a test sees if either is
    // kept.
    std::vector<int> dead(int side = 0) const {
        std::vector<int> ids;
        for (const Json::Value& v : at(store->deadUserJson, side == 0 ? "attacker" : "defender"))
            ids.push_back(v.asInt());
        return ids;
    }
};

// One update of the squad A, B, C, D. Kind 1 sends the named heroes to the back and kind 0 brings
// them forward; equipForm chooses the equipment variant of the call. The value is JSON text,
// either one number or a list.
struct ReorderCase {
    const char* name;
    bool equipForm;
    int kind;
    const char* value;  // JSON
    std::vector<int> order;
};
void PrintTo(const ReorderCase& c, std::ostream* os) { *os << c.name; }

class ReorderTest : public QueriesTest, public ::testing::WithParamInterface<ReorderCase> {};

TEST_P(ReorderTest, SquadOrderAfterTheUpdate) {
    const ReorderCase& c = GetParam();
    const Json::Value returned = c.equipForm ? store->setUserSquad_EquipSkill(0, c.kind, json(c.value))
                                             : store->setUserSquad(0, c.kind, json(c.value));
    EXPECT_EQ(order(), c.order);
    EXPECT_EQ(returned, at(tree(), "attacker_status")) << "the update hands back the new squad";
}

// Lists are worked through in turn. For [1, 3] leaving, A goes last to give B, C, D, A, then C to
// give B, D, A, C. For [4, 3] coming forward, D lands behind the lead card and C behind D, giving
// A, D, C, B. The equipment form puts C ahead of the lead card instead.
INSTANTIATE_TEST_SUITE_P(Squads, ReorderTest,
                         ::testing::Values(ReorderCase{"BToTheBack", false, 1, "2", {A, C, D, B}},
                                           ReorderCase{"LastStaysLast", false, 1, "4", {A, B, C, D}},
                                           ReorderCase{"UnknownToTheBack", false, 1, "9", {A, B, C, D}},
                                           ReorderCase{"SeveralLeaveInTurn", false, 1, "[1, 3]", {B, D, A, C}},
                                           ReorderCase{"CForward", false, 0, "[3]", {A, C, B, D}},
                                           ReorderCase{"DThenCForward", false, 0, "[4, 3]", {A, D, C, B}},
                                           ReorderCase{"OneIntForward", false, 0, "4", {A, D, B, C}},
                                           ReorderCase{"FrontNamedStaysFront", false, 0, "[1, 3]", {A, C, B, D}},
                                           ReorderCase{"EquipFormCToTheFront", true, 0, "[3]", {C, A, B, D}},
                                           ReorderCase{"EquipFormKindOne", true, 1, "2", {A, C, D, B}}),
                         [](const auto& info) { return std::string(info.param.name); });

struct DeadCase {
    const char* name;
    int kind;
    const char* value;
    std::vector<int> dead;
};
void PrintTo(const DeadCase& c, std::ostream* os) { *os << c.name; }

class DeadListTest : public QueriesTest, public ::testing::WithParamInterface<DeadCase> {};

TEST_P(DeadListTest, StartingFrom5And7) {
    // The 0 in the middle is there to be dropped: it is gone from each expected list, even when
    // the update names nobody.
    store->deadUserJson = json(R"({"attacker": [5, 0, 7], "defender": [8]})");
    store->checkDeadUserJson(0, GetParam().kind, json(GetParam().value));
    EXPECT_EQ(dead(), GetParam().dead);
    EXPECT_EQ(dead(1), std::vector<int>{8}) << "the other side is left alone";
}

// Kind 0 takes ids off the list and kind 1 adds them at the end. Hero 8 is dead on the other side,
// so naming him here changes neither list.
INSTANTIATE_TEST_SUITE_P(Dead, DeadListTest,
                         ::testing::Values(DeadCase{"BackIn7", 0, "[7]", {5}}, DeadCase{"Out9", 1, "9", {5, 7, 9}},
                                           DeadCase{"BackInUnknown", 0, "[8]", {5, 7}},
                                           DeadCase{"NothingNamed", 0, "[]", {5, 7}},
                                           DeadCase{"ZeroNeverKept", 1, "0", {5, 7}}),
                         [](const auto& info) { return std::string(info.param.name); });

// Squad order and dead list must move together. The order goes from A, B, C, D to A, C, D, B and
// then A, D, B, C; when C returns behind the lead card it is A, C, D, B, with B alone still dead.
TEST_F(QueriesTest, LeavingAndComingBackKeepsTheDeadListInStep) {
    store->setUserSquad(0, 1, json("2"));
    store->setUserSquad(0, 1, json("3"));
    EXPECT_EQ(dead(), (std::vector<int>{B, C}));
    store->setUserSquad(0, 0, json("[3]"));
    EXPECT_EQ(dead(), std::vector<int>{B});
    EXPECT_EQ(order(), (std::vector<int>{A, C, D, B}));
}

// A failed look-up gives a null value or 0, not an error. That holds for an unknown card as well
// as for a side other than 0 and 1, so callers cannot tell a missing entry from a stored 0.
TEST_F(QueriesTest, LookUpsFindTheFirstEntryAndNothingOnOtherSides) {
    EXPECT_EQ(store->getProcessUseful(1, 101)["card_level"], 7);
    EXPECT_TRUE(store->getProcessUseful(1, 9).isNull());
    EXPECT_TRUE(store->getProcessUseful(2, 101).isNull());
    EXPECT_EQ(store->getUserSquadValueInt(0, "card_id", C, "card_index"), 10103);
    EXPECT_EQ(store->getUserSquadValueInt(0, "card_id", 99, "card_index"), 0);
    EXPECT_EQ(store->getUserSquadValueInt(-1, "card_id", A, "card_index"), 0);
    EXPECT_EQ(store->getUserAllAttack(0), 1000);
    EXPECT_EQ(store->getUserAllAttack(1), 50);
    EXPECT_EQ(store->getUserAllAttack(7), 0);
}

TEST_F(QueriesTest, AttackSumsSaturateAtTheIntLimit) {
    // The other three attackers still add 900, so a plain int sum would overflow; the total has to
    // stop at the limit.
    store->battleJson["attacker_status"][0]["card_attack"] = INT_MAX;
    EXPECT_EQ(store->getUserAllAttack(0), INT_MAX);
}

TEST_F(QueriesTest, PetSeatsFromTheConfigAndTheLastPetHouseRow) {
    // One extra seat and two from the last row of the pet house: three seats.
    EXPECT_EQ(store->getWarsPetSquad(0), json("[0, 30, 0]"));
    EXPECT_EQ(store->getWarsPetSquad(1), json("[0, 0, 0]")) << "main 101 is seat 5, beyond the seats";
    // Seats count from 1, so pet 30 at index 1 of the list is on seat 2. The same pet is found
    // under 1030, and 0 means that the pet has no seat.
    EXPECT_EQ(store->getWarsPetSeat(0, 30), 2);
    EXPECT_EQ(store->getWarsPetSeat(0, 1030), 2);
    EXPECT_EQ(store->getWarsPetSeat(0, 31), 0);
    // Pet 0 (or 1000) is found on the first empty seat, as the seats' own zeros match it.
    EXPECT_EQ(store->getWarsPetSeat(0, 0), 1);
    EXPECT_EQ(store->getWarsPetSeat(0, 1000), 1);
    EXPECT_EQ(store->getWarsPetSeat(1, 0), 1);
    // Taking 1000 off the smallest int would overflow, so this value must be handled without that
    // step.
    EXPECT_EQ(store->getWarsPetSeat(0, INT_MIN), 0);
    // Levels are looked up among all pets of the side, so pet 40 is found though it has no seat;
    // pet 30 belongs to the attacker and gives 0 for the defender.
    EXPECT_EQ(store->getPetLevelNum(0, 40), 6);
    EXPECT_EQ(store->getPetLevelNum(1, 50), 2);
    EXPECT_EQ(store->getPetLevelNum(1, 30), 0);
}

// An index with a pair is replaced by its partner, and any other comes back unchanged. The values
// on both sides of the pairs and the smallest int check the edges of that look-up.
TEST_F(QueriesTest, BossPetsShowAnotherPetsPictures) {
    EXPECT_EQ(store->getPetBossIndex(19961), 80101);
    EXPECT_EQ(store->getPetBossIndex(19962), 80102);
    EXPECT_EQ(store->getPetBossIndex(19963), 19963) << "no pair";
    EXPECT_EQ(store->getPetBossIndex(19960), 19960);
    EXPECT_EQ(store->getPetBossIndex(19980), 19980);
    EXPECT_EQ(store->getPetBossIndex(INT_MIN), INT_MIN);
}

}  // namespace
}  // namespace kt::test
