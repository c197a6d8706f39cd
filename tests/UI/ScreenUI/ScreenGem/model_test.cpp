// The gem model: its rule tables from the static data, the composite choice, the lucky
// stones with the success chance, and the slots of an equipment piece.
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "tests/UI/ScreenUI/ScreenGem/GemTestKit.h"

namespace kt::test {
namespace {

class GemModelTest : public GemTest {};

TEST_F(GemModelTest, RuleTablesComeFromTheStaticData) {
    const KTGemModel& m = model();
    EXPECT_EQ(m.luckyStoneMax, 3);
    EXPECT_EQ(m.gemLevelMax, 9);
    EXPECT_EQ(m.luckyStoneRate, 10);
    // The offers in ascending key order, whatever order the file writes them in.
    std::vector<std::pair<int, int>> offers;
    for (const auto& e : m.getExchangeItems()) offers.emplace_back(e->gemIndex, e->price);
    EXPECT_EQ(offers, (std::vector<std::pair<int, int>>{{43101, 10}, {43201, 20}, {43301, 30}}));
    ASSERT_EQ(m.getProbabilityComposite().size(), 3u);
    EXPECT_DOUBLE_EQ(m.getProbabilityComposite()[0]->probability, 0.35);
    EXPECT_EQ(m.getProbabilityComposite()[2]->silver, 300);
    EXPECT_EQ(m.getProbabilityComposite()[1]->cost, 9);
}

struct ChanceCase {
    const char* label;
    int first;   // static gem id in slot 0; 0 leaves the slot empty
    int second;  // static gem id in slot 1; 0 leaves it empty
    int batch;
    int stones;  // committed before the call
    std::vector<int> deltas;
    std::vector<int> stonesAfter;  // after each delta
    int probability;
    int silver;
    int gold;
};

TEST_F(GemModelTest, LuckyStonesAndChance) {
    const std::vector<ChanceCase> cases = {
        {"a slot empty: all zero", 43101, 0, 1, 2, {0}, {0}, 0, 0, 0},
        {"adding to the most", 43101, 43101, 1, 0, {1, 1, 1, 1}, {1, 2, 3, 3}, 65, 100, 5},
        {"removing from none", 43101, 43101, 1, 0, {-1}, {0}, 35, 100, 5},
        // 8 / 2 = 4 is above 3: the count drops to the most itself, not 3 x 2.
        {"batch of two overflows to the most", 43101, 43101, 2, 6, {2}, {3}, 45, 100, 5},
        {"0.35 and two stones at 10 each", 43101, 43101, 1, 2, {0}, {2}, 55, 100, 5},
        {"capped at 100", 43102, 43102, 1, 2, {0}, {2}, 100, 200, 9},
        {"a level past the table costs nothing", 43109, 43109, 1, 1, {0}, {1}, 0, 0, 0},
        {"no level at all", 43999, 43999, 1, 1, {0}, {1}, 0, 0, 0},
        {"a huge count saturates", 43101, 43101, 1, INT_MAX, {INT_MAX}, {3}, 65, 100, 5},
        {"batch 0 divides by nothing", 43101, 43101, 0, 2, {1}, {3}, 35, 100, 5},
    };
    for (const ChanceCase& c : cases) {
        SCOPED_TRACE(c.label);
        doc()["gemListJson"] = Json::Value(Json::objectValue);
        addGem(1, c.first);
        addGem(2, c.second);
        KTGemModel& m = model();
        m.compositeGems[0] = c.first ? 1 : 0;
        m.compositeGems[1] = c.second ? 2 : 0;
        m.batchCount = c.batch;
        m.luckyStoneCount = c.stones;
        std::vector<int> after;
        for (int d : c.deltas) {
            m.updateProbability(d);
            after.push_back(m.luckyStoneCount);
        }
        EXPECT_EQ(after, c.stonesAfter);
        EXPECT_EQ(m.probability, c.probability);
        EXPECT_EQ(m.silverCost, c.silver);
        EXPECT_EQ(m.goldCost, c.gold);
    }
}

TEST_F(GemModelTest, CompositeChoiceKeepsOnlyAMatchingPartner) {
    addGem(1, 43101);
    addGem(2, 43101);
    addGem(3, 43201);
    KTGemModel& m = model();
    m.compositeSlot = 0;
    m.updateGem(1);
    EXPECT_EQ(m.batchCount, 1) << "alone in the composite";
    m.compositeSlot = 1;
    m.batchCount = 4;
    m.updateGem(2);
    EXPECT_EQ(m.compositeGems[0], 1);
    EXPECT_EQ(m.compositeGems[1], 2);
    EXPECT_EQ(m.batchCount, 4) << "the same kind keeps the batch";
    m.updateGem(3);
    EXPECT_EQ(m.compositeGems[0], 0) << "another kind empties the other slot";
    EXPECT_EQ(m.compositeGems[1], 3);
    EXPECT_EQ(m.batchCount, 1);
}

TEST_F(GemModelTest, SlotsOfAPiece) {
    addPiece(70, {2, 0, 1});
    addGem(5, 43301, 70, 0);
    addGem(6, 43101, 70, 1);
    addGem(7, 43201, 71, 2);  // another piece's slot 2
    KTGemModel& m = model();
    m.updateEquipGems(70);
    EXPECT_EQ(m.equipId, 70);
    EXPECT_EQ(std::vector<int>(m.slotColors, m.slotColors + 4), (std::vector<int>{2, 0, 1, -1}));
    EXPECT_EQ(std::vector<int>(m.slotGemIds, m.slotGemIds + 4), (std::vector<int>{5, 6, -1, -1}));
    EXPECT_EQ(std::vector<int>(m.slotGemIndexes, m.slotGemIndexes + 4), (std::vector<int>{43301, 43101, -1, -1}));

    // Colours only: the gem arrays stay as they were.
    addPiece(71, {1});
    m.updateEquipColors(71);
    EXPECT_EQ(m.equipId, 71);
    EXPECT_EQ(std::vector<int>(m.slotColors, m.slotColors + 4), (std::vector<int>{1, -1, -1, -1}));
    EXPECT_EQ(m.slotGemIds[0], 5);
}

}  // namespace
}  // namespace kt::test
