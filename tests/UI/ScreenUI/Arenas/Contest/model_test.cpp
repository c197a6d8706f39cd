// The contest model: the season's schedule in a pinned zone, and the four readers with
// whole, cut and boundary replies.
#include "tests/UI/ScreenUI/Arenas/Contest/ContestTestKit.h"

namespace kt::test {
namespace {

// A date cut to the hour, the finest unit in the configured schedule, so that expected values can
// be written as plain braces.
struct Ymdh {
    int y, m, d, h;
};
Ymdh of(const ActivityDate& a) { return {a.year, a.month, a.day, a.hour}; }
bool operator==(const Ymdh& a, const Ymdh& b) { return a.y == b.y && a.m == b.m && a.d == b.d && a.h == b.h; }
// GoogleTest finds this overload through the type's namespace and uses it in failure messages;
// without it a mismatch would print as raw bytes.
void PrintTo(const Ymdh& v, std::ostream* os) { *os << v.y << "-" << v.m << "-" << v.d << " " << v.h << "h"; }

using ContestModelTest = ContestTest;

// Season n lies n - 1 intervals after season one, so season one moves by nothing. An interval is
// 14 days, which also sets the next season's start: March 1 leads to March 15.
TEST_F(ContestModelTest, SeasonOneUsesTheConfiguredDatesAndSeasonThreeMovesByTwoIntervals) {
    const struct {
        int season;
        Ymdh preliminariesBegin, qualifierEnd, strong8End, finalsEnd, next;
    } cases[] = {
        {1, {2026, 3, 1, 10}, {2026, 3, 8, 22}, {2026, 3, 10, 20}, {2026, 3, 13, 20}, {2026, 3, 15, 10}},
        // 2 x 336 hours = 28 days later.
        {3, {2026, 3, 29, 10}, {2026, 4, 5, 22}, {2026, 4, 7, 20}, {2026, 4, 10, 20}, {2026, 4, 12, 10}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.season);
        model().computeSchedule(c.season);
        EXPECT_EQ(of(model().preliminariesBegin), c.preliminariesBegin);
        EXPECT_EQ(of(model().qualifierEnd), c.qualifierEnd);
        EXPECT_EQ(of(model().strong8End), c.strong8End);
        EXPECT_EQ(of(model().finalsEnd), c.finalsEnd);
        EXPECT_EQ(of(model().nextSeasonBegin), c.next);
    }
}

TEST_F(ContestModelTest, NextSeasonBeginIsThePreliminariesBeginOfTheNextSeason) {
    for (int s = 1; s <= 4; ++s) {
        model().computeSchedule(s);
        // Copied out before the second computeSchedule call, which overwrites the dates in the
        // model. The test compares two computed values, so it holds for whatever dates are
        // configured.
        const Ymdh next = of(model().nextSeasonBegin);
        model().computeSchedule(s + 1);
        EXPECT_EQ(next, of(model().preliminariesBegin)) << "season " << s;
    }
}

TEST_F(ContestModelTest, ASummerTimeZoneKeepsTheConfiguredHours) {
    // 2026-03-29 is the first day of summer time in this zone; season 3 begins there.
    ScopedTimeZone berlin("Europe/Berlin");
    // The interval is added as elapsed hours, not as calendar days. The clocks jump from 2 to 3 on
    // the night before this start, so 672 hours after March 1 at 10:00 the clock shows 11:00.
    model().computeSchedule(3);
    EXPECT_EQ(of(model().preliminariesBegin), (Ymdh{2026, 3, 29, 11}))
        << "336 hours after a winter date land one hour later on the clock in summer";
    // Season one adds no interval and crosses no clock change, so it keeps the configured hour
    // even in this zone.
    model().computeSchedule(1);
    EXPECT_EQ(of(model().preliminariesBegin), (Ymdh{2026, 3, 1, 10}));
    EXPECT_EQ(getTimeT(Json::Value()), getTimeT(Json::Value(Json::arrayValue))) << "a missing date reads as zeros";
}

TEST_F(ContestModelTest, AnEmReplyOfAFinishedSeasonReadsTwoNamesAndKeepsTheCountdown) {
    // An ordinary em reply first gives the model a rank and a countdown, so that the
    // finished-season reply after it has something to leave untouched.
    engine::RefPtr<TMInputStream> first(TMInputStream::createWithData(initReply(1, 2, 1, 12, 100)));
    ASSERT_TRUE(model().init(first.get()));
    EXPECT_EQ(model().countDownEnd, kNow + 101) << "the seconds left plus one";
    EXPECT_TRUE(model().isParticipant);
    engine::RefPtr<TMInputStream> over(
        TMInputStream::createWithData(Wire().i32(2).i32(13).str("[T]Ann").str("x").bytes));
    ASSERT_TRUE(model().init(over.get()));
    // Shows that the reader did not run past the end: with state 13 it has to stop after the two
    // names and must not look for the flag, rank and seconds of the longer form.
    EXPECT_TRUE(over->checkIsSafeRead());
    EXPECT_EQ(model().state, 13);
    EXPECT_EQ(model().championFirst, "[T]Ann");
    // The second reply has neither seconds nor a rank, so both keep the values from the first one,
    // while season and state are replaced.
    EXPECT_EQ(model().countDownEnd, kNow + 101);
    EXPECT_EQ(model().rank, 12);
    EXPECT_EQ(model().season, 2);
}

TEST_F(ContestModelTest, AnEoReplyFillsTheRoundsAndZeroRoundsChangeNothing) {
    // The middle round of the reply is left empty and must still keep its place, or r2 would land
    // at index 1. The same player has one hero in r0 and two in r2, so a size of 2 shows that the
    // entry came from the right round.
    const std::vector<Entry> r0 = {{"s1_1", "A", "T", 1, {10101}}, {"s1_2", "B", "T", 0, {}}};
    const std::vector<Entry> r2 = {{"s1_1", "A", "T", 1, {10101, 10102}}};
    engine::RefPtr<TMInputStream> s(TMInputStream::createWithData(arenaReply({r0, {}, r2}, 7, 50)));
    ASSERT_TRUE(model().initArena(s.get()));
    EXPECT_TRUE(s->checkIsSafeRead());
    const Json::Value& e = model().round(2)[0];
    EXPECT_EQ(e["player_teamWait"].asInt(), 7);
    EXPECT_EQ(e["player_teamFight"].asInt(), 8);
    EXPECT_EQ(e["player_win"].asInt(), -1);
    EXPECT_EQ(e["player_heros"].size(), 2u);
    EXPECT_EQ(model().round(0)[1]["sever_name"].asString(), "T");
    EXPECT_EQ(model().state, 7);
    EXPECT_EQ(model().countDownEnd, kNow + 51);

    // A full copy, not a reference, so the comparison below would notice a change made in place.
    const Json::Value before = model().arena;
    engine::RefPtr<TMInputStream> none(TMInputStream::createWithData(Wire().i32(0).i32(9).i32(9).bytes));
    model().initArena(none.get());
    EXPECT_EQ(model().arena, before);
    EXPECT_EQ(model().state, 7);
    // Four bytes are the round count alone. The reader stops there, so the two nines behind it
    // never reach the state or the countdown, and the state stays 7.
    EXPECT_EQ(none->getIndex(), 4u) << "nothing after the round count is read";
}

TEST_F(ContestModelTest, ChallengeListsDropTheOwnLastRowAndWatchListsKeepEveryRow) {
    // The second row has four hero ids but a participant keeps three. The fourth must still be
    // consumed, because otherwise the own row after it would be read from the wrong offset and the
    // rank would not be 17.
    const std::vector<Row> rows = {
        {"s1_1", "A", "T", 3, {0, 5, 7}}, {"s2_9", "B", "U", 40, {1, 2, 3, 4}}, {"s1_4242", "Me", "T", 17, {}}};
    engine::RefPtr<TMInputStream> eb(TMInputStream::createWithData(rowsReply(rows)));
    ASSERT_TRUE(model().challengeList(eb.get()));
    EXPECT_TRUE(eb->checkIsSafeRead()) << "a fourth hero id is read past";
    ASSERT_EQ(model().getParticipants().size(), 2u);
    EXPECT_EQ(model().rank, 17);
    EXPECT_EQ(model().getParticipants()[1].heroes, (std::array<int, 3>{1, 2, 3}));
    // The same bytes need a new stream, since the first one has already been read to its end.
    engine::RefPtr<TMInputStream> el(TMInputStream::createWithData(rowsReply(rows)));
    ASSERT_TRUE(model().visitList(el.get()));
    EXPECT_EQ(model().getParticipants().size(), 3u);
    EXPECT_EQ(model().rank, 17);
    // An empty challenge list has no own row: the rank stays.
    engine::RefPtr<TMInputStream> empty(TMInputStream::createWithData(rowsReply({})));
    ASSERT_TRUE(model().challengeList(empty.get()));
    EXPECT_TRUE(model().getParticipants().empty());
    EXPECT_EQ(model().rank, 17);
}

TEST_F(ContestModelTest, CutRepliesChangeNothing) {
    engine::RefPtr<TMInputStream> full(
        TMInputStream::createWithData(rowsReply({{"s1_1", "A", "T", 3, {5}}, {"s1_2", "B", "T", 9, {}}})));
    ASSERT_TRUE(model().visitList(full.get()));
    // Known values that differ from those in the cut replies below. A reader that stores fields
    // while it is still reading would leave one of them behind, such as season 4, state 9 or rank
    // 1 from the em case.
    model().state = 5;
    model().rank = 9;
    // Takes the bytes by value and drops the last one, so the failure comes at the final field,
    // when all the rest has been read and a premature store would already have happened.
    const auto cut = [](Bytes b) {
        b.resize(b.size() - 1);
        return b;
    };
    using Reader = bool (KTCsModel::*)(TMInputStream*);
    const struct {
        const char* name;
        Reader read;
        Bytes bytes;
    } cases[] = {
        {"el cut", &KTCsModel::visitList, cut(rowsReply({{"s1_7", "Z", "T", 1, {}}}))},
        {"eb cut", &KTCsModel::challengeList, cut(rowsReply({{"s1_7", "Z", "T", 1, {}}, {"s1_8", "Y", "T", 2, {}}}))},
        {"el huge count", &KTCsModel::visitList, Wire().i32(1 << 30).bytes},
        {"em cut", &KTCsModel::init, cut(initReply(4, 9, 1, 1, 10))},
        {"em over cut", &KTCsModel::init, cut(Wire().i32(4).i32(13).str("a").str("b").bytes)},
        {"eo cut", &KTCsModel::initArena, cut(arenaReply({{{"s1_1", "A", "T", 1, {1}}}}, 9, 10))},
        {"eo too many rounds", &KTCsModel::initArena, Wire().i32(6).i32(0).bytes},
    };
    // All cases run on the same model, so the checks after the loop cover every one of them. The
    // count of 1 << 30 has no rows behind it and must be refused like the others.
    for (const auto& c : cases) {
        engine::RefPtr<TMInputStream> s(TMInputStream::createWithData(c.bytes));
        // The parentheses around the member access are required: a call binds tighter than .*
        // does.
        EXPECT_FALSE((model().*c.read)(s.get())) << c.name;
    }
    EXPECT_EQ(model().getParticipants().size(), 2u);
    EXPECT_EQ(model().state, 5);
    EXPECT_EQ(model().rank, 9);
    // No complete em reply was read in this test, so the season is still at its initial 0.
    EXPECT_EQ(model().season, 0);
    EXPECT_TRUE(model().arena.empty());
}

}  // namespace
}  // namespace kt::test
