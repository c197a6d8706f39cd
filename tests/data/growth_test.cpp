// Levels and values of magic slots, cell strength and body art, the handbook counts, the
// level-gift state and the recruiting-house states.
#include "tests/data/SquadTestKit.h"

namespace kt::test {
namespace {

class GrowthTest : public SquadDataTest {};

// Counting stops at the first -99, so the open slots 7 and 8 behind it do not count. A slot that
// is absent is taken as open, which is why a short list and a null card both give 4, and entries
// past the fourth are ignored.
TEST_F(GrowthTest, MagicLevelCountsLeadingOpenSlots) {
    EXPECT_EQ(rec()->getCardMagicLevel(parseJson(R"({"card_magic": [5, -99, 7, 8]})")), 1);
    EXPECT_EQ(rec()->getCardMagicLevel(parseJson(R"({"card_magic": [5, 6]})")), 4);
    EXPECT_EQ(rec()->getCardMagicLevel(parseJson(R"({"card_magic": [-99]})")), 0);
    EXPECT_EQ(rec()->getCardMagicLevel(parseJson(R"({"card_magic": [1, 2, 3, 4, 5, 6]})")), 4);
    EXPECT_EQ(rec()->getCardMagicLevel(Json::Value()), 4);
}

// One lookup: `useCard` says whether the card's own experience is added to `baseExp`, and `kind`
// which of the card's four experience fields is meant.
struct SnakeCase {
    int useCard;
    int kind;
    int cardExp;
    int baseExp;
    int level;
};
void PrintTo(const SnakeCase& c, std::ostream* os) {
    *os << "use " << c.useCard << " kind " << c.kind << " exp " << c.cardExp << "+" << c.baseExp;
}

class SnakeTable : public GrowthTest, public ::testing::WithParamInterface<SnakeCase> {};

// The level is the index of the first row that needs more than the experience. For 99 that is the
// row of 100, index 1; for 100 it is the row of 300, index 2. With no such row the level is the
// number of rows, 3.
TEST_P(SnakeTable, LevelIsTheFirstRowAboveTheExperience) {
    // Rows "exp" 0, 100, 300.
    const SnakeCase& c = GetParam();
    Json::Value card = parseJson(R"({"card_id": 1})");
    // Every field holds the same experience, so a case depends on whether `kind` names one of
    // them, not on which. Kind 5 names none and adds nothing.
    for (const char* key : {"snake_atk", "snake_def", "snake_body", "snake_skilly"}) card[key] = c.cardExp;
    EXPECT_EQ(rec()->getCardSnakeLevelByType(c.useCard, c.kind, card, c.baseExp), c.level);
}

// The sum decides: 60 + 40 reaches the row of 100 and gives level 2. With `useCard` 0 the card's
// 500 is ignored, and 300 of base experience alone reaches level 3.
INSTANTIATE_TEST_SUITE_P(Rows, SnakeTable,
                         ::testing::Values(SnakeCase{1, 1, 99, 0, 1}, SnakeCase{1, 2, 100, 0, 2},
                                           SnakeCase{1, 3, 500, 0, 3}, SnakeCase{1, 4, 60, 40, 2},
                                           SnakeCase{0, 1, 500, 0, 1}, SnakeCase{1, 5, 500, 0, 1},
                                           SnakeCase{0, 1, 0, 300, 3}));

TEST_F(GrowthTest, SnakeCardGivenAsNullOrZeroAddsNothing) {
    EXPECT_EQ(rec()->getCardSnakeLevelByType(1, 1, Json::Value(), 100), 2);
    // A plain 0 is not an object, and jsoncpp refuses a lookup by name on a number, so this form
    // of "no card" has to be caught before any field is read.
    EXPECT_EQ(rec()->getCardSnakeLevelByType(1, 1, Json::Value(0), 0), 1);
}

// The first argument is the level, counted from 1, the second the kind. Level 9 uses the last row,
// while level 0 and kind 0 have no effect at all.
TEST_F(GrowthTest, SnakeEffectOfALevel) {
    EXPECT_FLOAT_EQ(rec()->getCardSnakeEffectByType(2, 1), 12.9f);
    EXPECT_FLOAT_EQ(rec()->getCardSnakeEffectByType(2, 2), -0.5f);
    EXPECT_FLOAT_EQ(rec()->getCardSnakeEffectByType(9, 3), 4.f);  // capped at the table
    EXPECT_EQ(rec()->getCardSnakeEffectByType(0, 1), 0.f);
    EXPECT_EQ(rec()->getCardSnakeEffectByType(2, 0), 0.f);
}

// The rows are costs per level and add up, so the levels begin at 10, 30 and 60; 29 is therefore
// still level 1. `getBodyExp` gives the total at which the next level begins, `getBeforeBodyExp`
// the total at which the given one began.
TEST_F(GrowthTest, BodyArtLevelsAndExperience) {
    // Rows "exp" 10, 20, 30.
    EXPECT_EQ(rec()->getBodyArtLevel(9), 0);
    EXPECT_EQ(rec()->getBodyArtLevel(10), 1);
    EXPECT_EQ(rec()->getBodyArtLevel(29), 1);
    EXPECT_EQ(rec()->getBodyArtLevel(60), 3);
    EXPECT_EQ(rec()->getBodyArtLevel(-5), 0);
    EXPECT_EQ(rec()->getBodyExp(1), 30);
    EXPECT_EQ(rec()->getBodyExp(9), 60);
    EXPECT_EQ(rec()->getBeforeBodyExp(1), 10);
    EXPECT_EQ(rec()->getBeforeBodyExp(0), 0);
    EXPECT_EQ(rec()->getBeforeBodyExp(5), 60);
}

// The level growth counts from level 1, so level 3 adds 1.5 twice: 3 + 20 + 5 + 2.5 = 30.5. The
// overload that takes a card id has to agree with the one that takes the entry.
TEST_F(GrowthTest, BodyValueOfACard) {
    Json::Value& c = card(1, 11001);  // tough 20, growth 1.5
    c["card_level"] = 3;
    c["toughExp"] = 30;     // level 2: row 1 tough 5
    c["snake_body"] = 100;  // level 2: body 2.5
    EXPECT_FLOAT_EQ(rec()->getTotalBodyArtValue(doc()["cardListJson"]["1"]), 1.5f * 2 + 20 + 5 + 2.5f);
    EXPECT_FLOAT_EQ(rec()->getTotalBodyArtValue(1), 30.5f);
}

// `getBodyExp` sums the rows up to and including index `level`: for 2 that is 10 + 20 + 30, while
// the total before it is 10 + 20. Level -1 sums none. Adding 1 to INT32_MAX would overflow, so the
// limits are part of the cases.
TEST_F(GrowthTest, BodyExperienceAtTheEndsOfTheTable) {
    // Rows "exp" 10, 20, 30: levels before the first row or past the last clamp to the table.
    struct Case {
        int level;
        int exp;
        int before;
    };
    for (const Case& c : {Case{-1, 0, 0}, Case{INT32_MIN, 0, 0}, Case{0, 10, 0}, Case{2, 60, 30}, Case{3, 60, 60},
                          Case{INT32_MAX, 60, 60}}) {
        EXPECT_EQ(rec()->getBodyExp(c.level), c.exp) << c.level;
        EXPECT_EQ(rec()->getBeforeBodyExp(c.level), c.before) << c.level;
    }
    EXPECT_EQ(rec()->getBodyArtLevel(INT32_MAX), 3);
    EXPECT_EQ(rec()->getBodyArtLevel(INT32_MIN), 0);
}

TEST_F(GrowthTest, EmptyTablesGiveLevelAndValueZero) {
    // Asked once of the tables loaded first, so what is kept of them has to go with them.
    EXPECT_EQ(rec()->getBodyExp(3), 60);
    EXPECT_EQ(rec()->getBodyArtLevel(100), 3);
    KTReadFile::shared()->setOnlineConfig(Json::Value());  // the default folder has neither table
    reload();
    EXPECT_EQ(rec()->getBodyArtLevel(100), 0);
    EXPECT_EQ(rec()->getBodyExp(3), 0);
    // Without rows the level is 0, not the 1 that the lowest experience has in a filled table.
    // Callers have to cope with both.
    EXPECT_EQ(rec()->getCardSnakeLevelByType(1, 1, parseJson(R"({"snake_atk": 50})"), 0), 0);
    EXPECT_EQ(rec()->getCardSnakeEffectByType(3, 1), 0.f);
}

// The second argument of `userGot` picks the list, so a hero that is owned is still not found
// under another type. The totals are compared with the static id lists, which keeps the test valid
// when the fixture tables grow.
TEST_F(GrowthTest, HandbookCounts) {
    rec()->gotCardIds = {11001, 11002};
    rec()->gotCowryIds = {42301};
    EXPECT_EQ(rec()->userGotHandbookCount(2), 2);
    EXPECT_EQ(rec()->userGotHandbookCount(33), 1);
    EXPECT_EQ(rec()->userGotHandbookCount(0), 0);
    EXPECT_EQ(rec()->userGotHandbookCount(4), 0);
    EXPECT_TRUE(rec()->userGot(11002, 2));
    EXPECT_FALSE(rec()->userGot(11002, 0));
    EXPECT_FALSE(rec()->userGot(11002, 9));
    EXPECT_EQ(rec()->allHandbookCount(2), static_cast<int>(KTStatic::shared()->getCollectHeroIds().size()));
    EXPECT_EQ(rec()->allHandbookCount(1), static_cast<int>(KTStatic::shared()->getCollectArmourIds().size()));
    EXPECT_EQ(rec()->allHandbookCount(7), 0);
}

// Character `level - 1` of the status belongs to a level, and '0' means the gift is still waiting.
// Four things have to hold: the player has reached the level, the status is long enough, the table
// has the row, and the row has a reward.
TEST_F(GrowthTest, LevelRewards) {
    auto* status = engine::String::create("0111");
    rec()->set_userLevelupRewardStatus(status);
    doc()["level"] = 3;
    EXPECT_TRUE(rec()->userNeedGetLevelupRewards(1));
    EXPECT_FALSE(rec()->userNeedGetLevelupRewards(2));
    EXPECT_FALSE(rec()->userNeedGetLevelupRewards(3));
    rec()->set_userLevelupRewardStatus(engine::String::create("0000"));
    EXPECT_TRUE(rec()->userNeedGetLevelupRewards(3));
    EXPECT_FALSE(rec()->userNeedGetLevelupRewards(4));  // the player is below it
    doc()["level"] = 9;
    EXPECT_TRUE(rec()->userNeedGetLevelupRewards(4));
    EXPECT_FALSE(rec()->userNeedGetLevelupRewards(5));  // the status ends before it
    rec()->set_userLevelupRewardStatus(engine::String::create("000000000"));
    EXPECT_FALSE(rec()->userNeedGetLevelupRewards(5));  // row 5 has no reward
    EXPECT_FALSE(rec()->userNeedGetLevelupRewards(9));  // past the table
    EXPECT_FALSE(rec()->userNeedGetLevelupRewards(0));
    // Levels 1 to 4 are waiting; 5 has no reward and the levels above it have no row, so a longer
    // status adds nothing.
    EXPECT_EQ(rec()->userUngetLevelupRewards(), 4);
    EXPECT_EQ(KTStatic::shared()->table(KTTable::User).size(), 5u);
    // A null status counts as nothing to collect, not as everything uncollected.
    rec()->set_userLevelupRewardStatus(nullptr);
    EXPECT_EQ(rec()->userUngetLevelupRewards(), 0);
}

TEST_F(GrowthTest, RecruitingHouseStates) {
    // The first state does not appear in the result; the 9 is there to show up if it did.
    const int states[4] = {9, 1, 2, 3};
    rec()->updateHRStatus(states);
    EXPECT_EQ(rec()->getRecruitingHouseData(), parseJson(R"({"two": 1, "three": 2, "four": 3})"));
}

}  // namespace
}  // namespace kt::test
