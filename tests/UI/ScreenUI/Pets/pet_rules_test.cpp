// The rules every pet screen shares: the skin, the picture, the effect text, the piece ring
// and the seat values.
#include <gtest/gtest.h>

#include "Classes/UI/ScreenUI/ScreenRecruiting/Pets/MonsterSplitsLayer.h"
#include "Classes/UI/ScreenUI/ScreenRecruiting/Pets/PetRules.h"
#include "Classes/UI/ScreenUI/ScreenRecruiting/Pets/PsychicsChoicePet.h"
#include "Classes/UI/ScreenUI/ScreenRecruiting/Pets/PsychicsLayer.h"
#include "tests/UI/ScreenUI/Pets/PetsTestKit.h"

namespace kt::test {
namespace {

namespace pets = kt::pets;

class PetRulesTest : public PetsTest {};

TEST_F(PetRulesTest, SkinNeedsTheSwitchAndTimeLeft) {
    struct Case {
        const char* label;
        int skin, end;
        bool active;
    } cases[] = {
        {"on, time left", 1, kNow + 1, true},  {"on, ends now", 1, kNow, false},
        {"on, expired", 1, kNow - 5, false},   {"off, time left", 0, kNow + 100, false},
        {"other value", 2, kNow + 100, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const Json::Value p = petRecord({.id = 9, .index = kFox, .level = 1, .skin = c.skin, .skinEnd = c.end});
        EXPECT_EQ(pets::isSkinActive(p), c.active);
        EXPECT_EQ(pets::pictureFrame(kFox, pets::isSkinActive(p)), c.active ? "81100_big.png" : "80100_big.png");
    }
    EXPECT_EQ(pets::pictureSheet("80100_big.png"), "TP/80100_big.png.plist");
}

TEST_F(PetRulesTest, EffectTextFillsTheTemplate) {
    // Absolute values, no decimals, the full-width percent; the skin takes its own keys.
    EXPECT_EQ(pets::effectText(kFox, 0, false), "Attack 5％, skill 10％ / 20％ / 31％");
    EXPECT_EQ(pets::effectText(kFox, 1, false), "Attack 7％, skill 12％ / 24％ / 36％");
    EXPECT_EQ(pets::effectText(kFox, 0, true), "Attack 8％, skill 11％ / 22％ / 33％");
    // The crane: three fills, the third the integer part of skill element 2.
    EXPECT_EQ(pets::effectText(kCrane, 0, false), "Luck 15％, 5％, hits 3");
    // A row past the table fills zeros rather than reading outside it.
    EXPECT_EQ(pets::effectText(kFox, 7, false), "Attack 0％, skill 0％ / 0％ / 0％");
}

TEST_F(PetRulesTest, RingSpotsByPieceCount) {
    using S = MonsterSplitsCell;
    EXPECT_EQ(S::spotsFor(1), (std::vector<S::Spot>{S::kTop}));
    EXPECT_EQ(S::spotsFor(2), (std::vector<S::Spot>{S::kTop, S::kBottom}));
    EXPECT_EQ(S::spotsFor(3), (std::vector<S::Spot>{S::kTop, S::kLowerRight, S::kLowerLeft}));
    EXPECT_EQ(S::spotsFor(4), (std::vector<S::Spot>{S::kUpperRight, S::kLowerRight, S::kLowerLeft, S::kUpperLeft}));
    EXPECT_EQ(S::spotsFor(5),
              (std::vector<S::Spot>{S::kTop, S::kUpperRight, S::kLowerRight, S::kLowerLeft, S::kUpperLeft}));
    EXPECT_EQ(S::spotsFor(6).size(), 6u);
    // Counts from the server outside the ring place nothing.
    for (int n : {0, -1, 7, 1000}) EXPECT_TRUE(S::spotsFor(n).empty()) << n;
}

TEST_F(PetRulesTest, SeatValuesAndPages) {
    // Five seats, the last two extra: pages 0-2 are values 1-3, pages 3-4 values 101-102.
    EXPECT_EQ(PsychicsLayer::seatCount(), 5);
    EXPECT_EQ(PsychicsLayer::extraSeatCount(), 2);
    struct Case {
        int page, value;
    } cases[] = {{0, 1}, {1, 2}, {2, 3}, {3, 101}, {4, 102}};
    for (const Case& c : cases) {
        EXPECT_EQ(PsychicsLayer::seatValueOfPage(c.page, 5, 2), c.value) << c.page;
        EXPECT_EQ(PsychicsLayer::pageOfSeatValue(c.value, 5, 2), c.page) << c.value;
    }
    for (int v : {0, -3, 4, 100, 103}) EXPECT_EQ(PsychicsLayer::pageOfSeatValue(v, 5, 2), -1) << v;
    EXPECT_EQ(PsychicsLayer::seatValueOfPage(5, 5, 2), 0);
    // The pet house row that first gives more seats than the page.
    EXPECT_EQ(PsychicsLayer::unlockLevelOfPage(0), 1);
    EXPECT_EQ(PsychicsLayer::unlockLevelOfPage(2), 3);
    EXPECT_EQ(PsychicsLayer::unlockLevelOfPage(3), 0);
}

TEST_F(PetRulesTest, ChooserRowsRoundUp) {
    struct Case {
        int pets, rows;
    } cases[] = {{0, 0}, {1, 1}, {2, 1}, {3, 1}, {4, 2}, {5, 2}, {10, 4}, {-2, 0}};
    for (const Case& c : cases) EXPECT_EQ(PsychicsChoicePet::rowsFor(c.pets), c.rows) << c.pets;
}

}  // namespace
}  // namespace kt::test
