// The world boss model: the fixed part from the fixture configuration, the leaderboard
// list, the credit formula, and cut replies, which change nothing.
#include "tests/UI/ScreenUI/Campaigns/WorldBoss/BossTestKit.h"

namespace kt::test {
namespace {

// Runs the model's readers straight on byte streams, with no dispatcher or screen between, and
// compares the fields they leave behind. The fixture's init has already loaded the fixed part from
// the configuration and the tables; each reader then fills the changing part from one reply. A
// reader returns true for a whole reply, and for a cut one returns false and leaves both the model
// and the player's record untouched.
class BossModel : public BossTest {
protected:
    // Holds the stream for the length of the call. The brackets around the member pointer are
    // needed, since a function call binds tighter than ->*.
    bool read(bool (KTBossModel::*reader)(TMInputStream*), const Bytes& bytes) {
        engine::RefPtr<TMInputStream> s(TMInputStream::createWithData(bytes));
        return (model()->*reader)(s.get());
    }
};

TEST_F(BossModel, FixedPartComesFromTheConfigurationAndBothTables) {
    KTBossModel* m = model();
    EXPECT_EQ(m->buffMaxTime, 3);
    EXPECT_EQ(m->silverBuffPrice, 2000);
    EXPECT_EQ(m->goldBuffPrice, 20);
    EXPECT_EQ(m->revivePrice, 30);
    // The table holds 60000, and the model keeps whole seconds so that the wait can be added to
    // server times.
    EXPECT_EQ(m->diedTime, 60) << "milliseconds in the table";
    // The win and lose lists differ only in their first two entries, 500 and 100 against 0 and 50.
    EXPECT_EQ(m->winCredits, (std::vector<int>{500, 100, 150, 250, 350, 1000, 800, 600, 400, 300, 200}));
    EXPECT_EQ(m->loseCredits, (std::vector<int>{0, 50, 150, 250, 350, 1000, 800, 600, 400, 300, 200}));
    // Stops the test here when the size is wrong, because the lines below index into the list.
    ASSERT_EQ(m->getExchangeItems().size(), 2u);
    EXPECT_EQ(m->getExchangeItems()[1].index, 10101);
    EXPECT_EQ(m->getExchangeItems()[1].cost, 500);
    EXPECT_EQ(m->getExchangeItems()[0].count, 2);
}

// One list as bytes, with the rows expected to remain and the killer's name expected to be set
// aside.
struct BoardCase {
    const char* name;
    Bytes list;
    std::vector<std::string> names;
    std::string killer;
};

// The leading number counts strings and ints together, so 7 gives three rows, 1 gives none and a
// negative one gives none. An entry with damage 1999999999 is no row but names the killer, cut at
// the first separator if there is one; 2000000000 is an ordinary row again.
TEST_F(BossModel, LeaderBoardReadsHalfTheCountAndTakesTheKillerOut) {
    // The written count and the number of entries are set apart, so a list can announce 7 and
    // carry three pairs.
    const auto entries = [](int n, int given) {
        Wire w;
        w.i32(n);
        for (int i = 0; i < given; ++i) w.str("p" + std::to_string(i)).i32(10 + i);
        return w.bytes;
    };
    const BoardCase cases[] = {
        {"n0", entries(0, 0), {}, ""},
        {"n1", entries(1, 0), {}, ""},
        {"n7", entries(7, 3), {"p0", "p1", "p2"}, ""},
        {"negative", entries(-4, 0), {}, ""},
        {"killerWithSeparator",
         Wire().i32(4).str("Kim@123ls2anfmgrest@123ls2anfmg").i32(1999999999).str("Ann").i32(5).bytes,
         {"Ann"},
         "Kim"},
        {"killerWithoutSeparator", Wire().i32(2).str("Kim|{5}").i32(1999999999).bytes, {}, "Kim|{5}"},
        {"twoThousandMillionIsARow", Wire().i32(2).str("Lee").i32(2000000000).bytes, {"Lee"}, ""},
    };
    for (const BoardCase& c : cases) {
        SCOPED_TRACE(c.name);
        // An old name is put in first, so a list without a killer has to clear it and not just
        // leave it alone.
        model()->setLastBeatPlayerName("old");
        ASSERT_TRUE(read(&KTBossModel::updateLeaderBoard, c.list));
        std::vector<std::string> names;
        for (const LeaderBoardItem& row : model()->getLeaderBoardItems()) names.push_back(row.name);
        EXPECT_EQ(names, c.names);
        EXPECT_EQ(model()->getLastBeatPlayerName(), c.killer);
    }
}

// Each bonus level adds a tenth of the base: 55 at level 2 is 55 * 12 / 10 = 66. For 2000000000
// the result 2400000000 exceeds an int and is held at 2147483647, so the product needs a wider
// type. A negative base grows away from zero, -10 to -11.
TEST_F(BossModel, CreditIsTheBaseRaisedByTenthsRoundedDownAndSaturated) {
    const struct {
        int bonus, base, shown;
    } cases[] = {{0, 100, 100}, {3, 100, 130}, {2, 55, 66}, {2, 2000000000, 2147483647}, {1, -10, -11}};
    for (const auto& c : cases) {
        model()->creditBonusLevel = c.bonus;
        EXPECT_EQ(model()->getCreditValue(c.base), c.shown) << c.bonus << " " << c.base;
    }
}

TEST_F(BossModel, AiFillsTheActivityAndTheReviveTimeIsTheDeathPlusTheWait) {
    AiReply ai;
    ai.death = kNow - 20;
    ai.result = -1;
    ASSERT_TRUE(read(&KTBossModel::init, ai.bytes()));
    KTBossModel* m = model();
    EXPECT_EQ(m->credit, 120);
    EXPECT_EQ(m->bossType, 1);
    EXPECT_EQ(m->startTime, kNow - 10);
    EXPECT_EQ(m->bossHp, 5000000);
    // Death at kNow - 20 plus the wait of 60 gives kNow + 40.
    EXPECT_EQ(m->reviveTime, kNow + 40);
    EXPECT_EQ(m->buffTimes, 1);
    EXPECT_EQ(m->getLeaderBoardItems().size(), 2u);
    EXPECT_EQ(m->result, -1);
    // Adding 60 to the largest int would overflow, so the sum has to stop at that limit.
    ai.death = 2147483647;
    ASSERT_TRUE(read(&KTBossModel::init, ai.bytes()));
    EXPECT_EQ(m->reviveTime, 2147483647) << "saturated";
}

// The flag compares old and new: 100 after 100 leaves it false, 90 after 100 sets it.
TEST_F(BossModel, HpChangeIsFlaggedOnlyWhenTheValueMoves) {
    model()->bossHp = 100;
    ASSERT_TRUE(read(&KTBossModel::updateMonsterValue, Wire().i32(100).bytes));
    EXPECT_FALSE(model()->bossHpChanged);
    ASSERT_TRUE(read(&KTBossModel::updateMonsterValue, Wire().i32(90).bytes));
    EXPECT_TRUE(model()->bossHpChanged);
    EXPECT_EQ(model()->bossHp, 90);
}

// The replies carry new totals, not differences: silver becomes 700 and gold 35, then a revive
// sets gold to 5. A paid revive also clears the revive time to 0, which ends the wait.
TEST_F(BossModel, BuyingAnInspireOrAReviveSetsThePlayersTotals) {
    ASSERT_TRUE(read(&KTBossModel::updateBuffer, Wire().ints({700, 35, 20, 2}).bytes));
    EXPECT_EQ(rec()->getBaseDataJson()["silver"].asInt(), 700);
    EXPECT_EQ(rec()->getBaseDataJson()["gold"].asInt(), 35);
    EXPECT_EQ(model()->buffPercent, 20);
    EXPECT_EQ(model()->buffTimes, 2);
    model()->reviveTime = kNow + 50;
    ASSERT_TRUE(read(&KTBossModel::updateRebirthTime, Wire().i32(5).bytes));
    EXPECT_EQ(rec()->getBaseDataJson()["gold"].asInt(), 5);
    EXPECT_EQ(model()->reviveTime, 0);
}

// Every prefix of a whole reply is refused and leaves the model as it was.
TEST_F(BossModel, CutRepliesChangeNothing) {
    AiReply ai;
    // The result differs from the 4 set below, so a value written too early would show.
    ai.result = 1;
    const struct {
        const char* name;
        bool (KTBossModel::*reader)(TMInputStream*);
        Bytes whole;
    } cases[] = {
        {"ai", &KTBossModel::init, ai.bytes()},
        {"aw", &KTBossModel::updateBuffer, Wire().ints({1, 2, 3, 4}).bytes},
        {"aj", &KTBossModel::updateRebirthTime, Wire().i32(9).bytes},
        {"akHp", &KTBossModel::updateMonsterValue, Wire().i32(9).bytes},
        {"akBoard", &KTBossModel::updateLeaderBoard, Wire().i32(4).str("Ann").i32(3).str("Bo").i32(2).bytes},
        {"ce", &KTBossModel::activityResult, Wire().i32(1).i32(2).str("Ann").i32(3).bytes},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Tries every length from empty up to one byte short; the whole reply is left out since it
        // would be accepted. For "aw", four ints of four bytes, that makes 16 cuts.
        for (size_t cut = 0; cut < c.whole.size(); ++cut) {
            // The fixture is rebuilt for each cut, so a change made by one cannot carry over into
            // the next.
            BossTest::TearDown();
            BossTest::SetUp();
            model()->setLeaderBoardItems({{"keep", 1}});
            model()->bossHp = 77;
            model()->credit = 66;
            model()->buffTimes = 5;
            model()->result = 4;
            model()->reviveTime = 8;
            // Taken after the set-up, because "aw" and "aj" also write silver or gold into the
            // player's record; a cut reply must not do so either.
            const Json::Value before = rec()->getBaseDataJson();
            EXPECT_FALSE(read(c.reader, Bytes(c.whole.begin(), c.whole.begin() + static_cast<long>(cut)))) << cut;
            ASSERT_EQ(model()->getLeaderBoardItems().size(), 1u) << cut;
            EXPECT_EQ(model()->bossHp, 77);
            EXPECT_EQ(model()->credit, 66);
            EXPECT_EQ(model()->buffTimes, 5);
            EXPECT_EQ(model()->result, 4);
            EXPECT_EQ(model()->reviveTime, 8);
            EXPECT_EQ(rec()->getBaseDataJson(), before);
        }
    }
}

}  // namespace
}  // namespace kt::test
