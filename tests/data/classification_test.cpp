// What kind of thing an id names (two different id-range rules, kept apart), by table and
// by drop type, and the gem, building and style families.
#include "engine/Log.h"
#include "tests/data/DataTestKit.h"

namespace kt::test {
namespace {

struct IdKind {
    int id;
    int cardType;  // KTStatic::getCardType
    int itemType;  // ReturnBaseData::getItemType
};
void PrintTo(const IdKind& c, std::ostream* os) { *os << c.id; }

// The two rules disagree on purpose for many ids; both are kept as they are.
class IdRangeRules : public ::testing::TestWithParam<IdKind> {};

// Both rules are static functions of the number alone, so this suite needs no loaded tables.
TEST_P(IdRangeRules, CardTypeAndItemTypeEachFollowTheirOwnRanges) {
    EXPECT_EQ(KTStatic::getCardType(GetParam().id), GetParam().cardType) << "getCardType";
    EXPECT_EQ(ReturnBaseData::getItemType(GetParam().id), GetParam().itemType) << "getItemType";
}

// Most ids sit on or next to the edge of a range. For example 20000 is still 2 for the card rule
// but already 1 for the item rule, and 80109, one past 80108, drops from 3 to 0 for the card rule
// while the item rule stays at 4.
INSTANTIATE_TEST_SUITE_P(
    Ids, IdRangeRules,
    ::testing::Values(IdKind{43250, 33, 33}, IdKind{43251, 33, 33}, IdKind{43249, 9, 9}, IdKind{10099, 0, 2},
                      IdKind{10100, 2, 2}, IdKind{19999, 2, 2}, IdKind{20000, 2, 1}, IdKind{20001, 0, 1},
                      IdKind{21000, 7, 1}, IdKind{29999, 7, 1}, IdKind{40000, 0, 0}, IdKind{40100, 0, 0},
                      IdKind{40999, 0, 0}, IdKind{42100, 33, 33}, IdKind{42999, 33, 33}, IdKind{43000, 9, 9},
                      IdKind{43999, 9, 9}, IdKind{44000, 0, 9}, IdKind{44999, 0, 9}, IdKind{45100, 1, 1},
                      IdKind{45999, 1, 1}, IdKind{46999, 0, 1}, IdKind{47000, 0, 4}, IdKind{47100, 4, 4},
                      IdKind{49999, 4, 4}, IdKind{80098, 3, 4}, IdKind{80108, 3, 4}, IdKind{80109, 0, 4},
                      IdKind{92000, 6, 4}, IdKind{92303, 6, 4}, IdKind{92304, 0, 4}, IdKind{0, 0, 2}, IdKind{-5, 0, 2}),
    [](const ::testing::TestParamInfo<IdKind>& info) {
        // A minus sign is not allowed in a googletest name, so -5 becomes minus5.
        return (info.param.id < 0 ? "minus" + std::to_string(-info.param.id) : std::to_string(info.param.id));
    });

using ClassificationTest = StaticDataTest;

// Here the tables decide instead of the number ranges. The hero table wins over the item table for
// an id found in both, and an id found in none gives 1000.
TEST_F(ClassificationTest, KindByTableMembership) {
    EXPECT_EQ(st()->getCardTypeByTypeID(48001), 2);  // in both the hero and the item table
    EXPECT_EQ(st()->getCardTypeByTypeID(10101), 2);
    EXPECT_EQ(st()->getCardTypeByTypeID(40101), 100);
    EXPECT_EQ(st()->getCardTypeByTypeID(42101), 100);
    EXPECT_EQ(st()->getCardTypeByTypeID(47108), 4);
    EXPECT_EQ(st()->getCardTypeByTypeID(43105), 9);
    EXPECT_EQ(st()->getCardTypeByTypeID(43250), 100);
    EXPECT_EQ(st()->getCardTypeByTypeID(12345), 1000);
}

TEST_F(ClassificationTest, KindOfADrop) {
    EXPECT_EQ(KT_DROPTYPE_TO_CARDTYPE(1, 10101), 2);
    EXPECT_EQ(KT_DROPTYPE_TO_CARDTYPE(2, 47108), 4);
    // The drop type overrides the tables: 48001 dropped as type 2 is an item, 4, although the
    // lookup by table calls it a hero, 2.
    EXPECT_EQ(KT_DROPTYPE_TO_CARDTYPE(2, 48001), 4);
    EXPECT_EQ(KT_DROPTYPE_TO_CARDTYPE(2, 42101), 33);
    EXPECT_EQ(KT_DROPTYPE_TO_CARDTYPE(2, 45101), 1);
    EXPECT_EQ(KT_DROPTYPE_TO_CARDTYPE(2, 40101), 0);
    // Types 3 and 4 give a fixed kind with an id of 0. Types outside 1 to 4, here 5 and 0, give -1
    // even with a valid item id.
    EXPECT_EQ(KT_DROPTYPE_TO_CARDTYPE(3, 0), 5);
    EXPECT_EQ(KT_DROPTYPE_TO_CARDTYPE(4, 0), 3);
    EXPECT_EQ(KT_DROPTYPE_TO_CARDTYPE(5, 40101), -1);
    EXPECT_EQ(KT_DROPTYPE_TO_CARDTYPE(0, 40101), -1);
}

// A true result does not prove that the item exists, because an id without a row reads as type 0,
// which counts as equipment.
TEST_F(ClassificationTest, EquipmentTestReadsTheItemType) {
    EXPECT_TRUE(st()->isItemEquipment(40101));
    EXPECT_TRUE(st()->isItemEquipment(45101));
    EXPECT_TRUE(st()->isItemEquipment(42101));
    EXPECT_FALSE(st()->isItemEquipment(47108));
    EXPECT_FALSE(st()->isItemEquipment(48001));
    EXPECT_TRUE(st()->isItemEquipment(12345));  // absent: type reads 0
}

// Each family is made of two separate blocks with both ends included: 92100 to 92102 and 92300 to
// 92302 for business, 92200 to 92203 and 92210 to 92212 for battle.
TEST(BuildingClasses, BusinessAndBattleRanges) {
    for (int id : {92100, 92102, 92300, 92302}) EXPECT_TRUE(KTStatic::buildTypeIsBiz(id)) << id;
    for (int id : {92099, 92103, 92200, 92303}) EXPECT_FALSE(KTStatic::buildTypeIsBiz(id)) << id;
    for (int id : {92200, 92203, 92210, 92212}) EXPECT_TRUE(KTStatic::buildTypeIsBattle(id)) << id;
    for (int id : {92204, 92209, 92213, 92100}) EXPECT_FALSE(KTStatic::buildTypeIsBattle(id)) << id;
}

TEST(Styles, ClassAndElementWord) {
    // Styles 0 to 4 are class 0 and 10 to 14 are class 1; the values tried outside these blocks
    // give -2. The special negative styles are returned as they are.
    const std::pair<int, int> classes[] = {{0, 0},   {4, 0},       {5, -2},  {9, -2},  {10, 1}, {14, 1},
                                           {15, -2}, {-100, -100}, {-3, -3}, {-1, -1}, {-2, -2}};
    for (auto [style, cls] : classes) EXPECT_EQ(KTStatic::getStyleType(style), cls) << style;
    // Styles 10 apart share their word, as 2 and 12 do, while 5 belongs to no group and gives an
    // empty string.
    EXPECT_EQ(KTStatic::getKeltoGroupName(12), "shui");
    EXPECT_EQ(KTStatic::getKeltoGroupName(2), "shui");
    EXPECT_EQ(KTStatic::getKeltoGroupName(0), "lei");
    EXPECT_EQ(KTStatic::getKeltoGroupName(14), "feng");
    EXPECT_EQ(KTStatic::getKeltoGroupName(-3), "shen");
    EXPECT_EQ(KTStatic::getKeltoGroupName(-100), "wu");
    EXPECT_EQ(KTStatic::getKeltoGroupName(-1), "quan");
    EXPECT_EQ(KTStatic::getKeltoGroupName(5), "");
}

// A gem id is 43000 + (colour + 1) x 100 + level, so 43105 has colour 0 and level 5. Fusing it
// with colour 1 gives colour 3, and the level comes from the first gem: 43405, or 43408 with the
// arguments swapped.
TEST_F(ClassificationTest, GemFusion) {
    EXPECT_EQ(st()->getGemFuseTwo(43105, 43208), 43405);
    EXPECT_EQ(st()->getGemFuseTwo(43208, 43105), 43408);
    {
        engine::LogCapture log;
        // Two gems of the same colour do not fuse: the first one comes back unchanged and the
        // error is logged.
        EXPECT_EQ(st()->getGemFuseTwo(43105, 43107), 43105);
        EXPECT_TRUE(log.contains("宝石融合出的颜色出错了"));
    }
    EXPECT_EQ(st()->getGemFuseThree(43303, 43101, 43201), 43703);
    EXPECT_EQ(KTStatic::getGemFuseColor(2, 1), 4);
    EXPECT_EQ(KTStatic::getGemFuseColor(2, 0), 5);
    // Colour 3 is itself a fusion result and cannot be fused again as part of a pair.
    EXPECT_EQ(KTStatic::getGemFuseColor(3, 0), -1);
    EXPECT_EQ(KTStatic::getGemFuseColor(-1, 1), -1);
    EXPECT_EQ(KTStatic::getGemWithColorAndLevel(6, 2), 43702);
    // A colour outside 0 to 6 falls back to colour 0, so a wrong colour still yields a gem id.
    EXPECT_EQ(KTStatic::getGemWithColorAndLevel(7, 2), 43102);
    EXPECT_EQ(KTStatic::getGemWithColorAndLevel(-1, 9), 43109);
}

// Activation gives the base colours inside a gem, and the split turns those colours into gems of
// the same level: 43512 holds colours 2 and 1 at level 12, hence 43312 and 43212 in that order.
// Ids outside the gem colours activate as -1, while a base gem or another item splits into an
// empty list.
TEST_F(ClassificationTest, GemActivationAndSplit) {
    EXPECT_EQ(KTStatic::getGemActivationColor(43512), (std::vector<int>{2, 1}));
    EXPECT_EQ(KTStatic::getGemActivationColor(43700), (std::vector<int>{0, 2, 1}));
    EXPECT_EQ(KTStatic::getGemActivationColor(43199), (std::vector<int>{0}));
    EXPECT_EQ(KTStatic::getGemActivationColor(43800), (std::vector<int>{-1}));
    EXPECT_EQ(KTStatic::getGemActivationColor(43099), (std::vector<int>{-1}));
    EXPECT_EQ(st()->getGemSplitItemsByIndex(43512), (std::vector<int>{43312, 43212}));
    EXPECT_EQ(st()->getGemSplitItemsByIndex(43112), std::vector<int>{});
    EXPECT_EQ(st()->getGemSplitItemsByIndex(40101), std::vector<int>{});
}

}  // namespace
}  // namespace kt::test
