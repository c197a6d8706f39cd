// The timed events' models: the lottery's draw readers (one draw as a list of rewards, ten
// as one shown thing per draw, gems over items over cards), its claimable tiers; the ships'
// repair and the own ranking row; the group buy's reply, fill and headings; the scratch
// card's fill over many seeds; the noodle windows under a fixed zone; the lucky cat's digits;
// and replies cut short, which change nothing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <map>

#include "Classes/data/KTStatic.h"
#include "Classes/widgets/KTLayer.h"
#include "framework/KTMessages.h"
#include "tests/UI/ScreenUI/Events/TimedEventsTestKit.h"

namespace kt::test {
namespace {

using LotteryModel = TimedEventsTest;

TEST_F(LotteryModel, OneDrawListsWhatItGaveAndSetsTicketsAndScore) {
    // The mode decides how the "as" reply is kept: 1 fills oneDrawRewards, 10 fills
    // chrestmasRewardData. It therefore has to be set before the reply is dispatched.
    lottery()->drawMode = 1;
    Bundle draw{.silverGained = 0, .silver = 50000, .goldGained = 5, .gold = 985};
    draw.cards = {{.cardId = 7001, .index = 10101}};
    draw.items = {{.propsId = 7002, .index = 47140, .count = 2}};
    draw.gems = {{.gemId = 7003, .index = 43101}};
    MessageLog log({kt::msg::kHolidayLotteryDrawn});
    dispatchReply("as", 0, drawReply(11, 40, {draw}));
    EXPECT_EQ(log.ids, std::vector<int>{kt::msg::kHolidayLotteryDrawn});
    EXPECT_EQ(tickets(), 11) << "the count the reply sent";
    EXPECT_EQ(lottery()->score, 40);
    EXPECT_EQ(rec()->getGold(), 985);
    ASSERT_TRUE(lottery()->oneDrawRewards.has_value());
    // Each entry starts with its kind, 2 for a card, 4 for an item and 9 for a gem, followed by
    // index and count. The gold is not listed; it is shown by the toast checked next.
    const std::vector<KTReward> want{{2, 10101, 1, 0}, {4, 47140, 2, 0}, {9, 43101, 1, 0}};
    EXPECT_EQ(*lottery()->oneDrawRewards, want);
    EXPECT_EQ(toasts(), std::vector<std::string>{"Gold +5"});
    EXPECT_EQ(popup<KTRewardLayer>(), nullptr) << "the window opens the display after its animation";
}

TEST_F(LotteryModel, OneDrawOfOnlySilverListsNothing) {
    lottery()->drawMode = 1;
    dispatchReply("as", 0, drawReply(0, 10, {Bundle{.silverGained = 300, .silver = 50300}}));
    // The list is set even though it is empty, which keeps a draw that gave nothing to list apart
    // from no draw at all.
    ASSERT_TRUE(lottery()->oneDrawRewards.has_value());
    EXPECT_TRUE(lottery()->oneDrawRewards->empty());
    EXPECT_EQ(tickets(), 0);
    EXPECT_EQ(rec()->getSilver(), 50300);
}

TEST_F(LotteryModel, OneDrawReplyWithoutRecordsReadsNone) {
    lottery()->drawMode = 1;
    MessageLog log({kt::msg::kHolidayLotteryDrawn});
    dispatchReply("as", 0, drawReply(9, 12, {}));
    EXPECT_EQ(log.ids.size(), 1u);
    // The ticket count stands in front of the records and applies even when no record follows.
    EXPECT_EQ(tickets(), 9);
    EXPECT_TRUE(lottery()->oneDrawRewards->empty());
}

TEST_F(LotteryModel, TenDrawsShowGemsOverItemsOverCardsAndCountCards) {
    lottery()->drawMode = 10;
    // Put there beforehand to prove that ten draws don't touch the list of a single draw.
    lottery()->oneDrawRewards.emplace(std::vector<KTReward>{{4, 47116, 1, 0}});
    std::vector<Bundle> draws(10);
    // The place in this list is the draw's number and also its place in the shown data, so draws
    // that give nothing leave gaps between the filled ones.
    draws[0].cards = {{.cardId = 8001, .index = 10101}, {.cardId = 8002, .index = 10102}};
    draws[3].items = {{.propsId = 8003, .index = 47140, .count = 4}};
    draws[3].gems = {{.gemId = 8004, .index = 43101}};
    draws[4].cards = {{.cardId = 8005, .index = 10101}};
    draws[4].items = {{.propsId = 8006, .index = 48001, .count = 7}};
    draws[9].goldGained = 3;
    draws[9].gold = 983;
    dispatchReply("as", 0, drawReply(2, 90, draws));
    const Json::Value& shown = lottery()->chrestmasRewardData;
    EXPECT_EQ(kt::json::intAt(shown[0], "index"), 10102) << "the last card";
    // For cards the count is how many the draw gave, two here. For an item it is the item's own
    // count, as in draw 4 with 7.
    EXPECT_EQ(kt::json::intAt(shown[0], "count"), 2) << "the number of cards";
    EXPECT_EQ(kt::json::intAt(shown[3], "index"), 43101) << "the gem wins over the item";
    EXPECT_EQ(kt::json::intAt(shown[3], "count"), 1);
    EXPECT_EQ(kt::json::intAt(shown[4], "index"), 48001) << "the item wins over the card";
    EXPECT_EQ(kt::json::intAt(shown[4], "count"), 7);
    EXPECT_TRUE(shown[1].isNull()) << "a draw of nothing shown stays empty";
    EXPECT_EQ(rec()->getItemCount(48001), 7);
    // Draw 9 shows nothing, yet its gold total still reaches the player: what is shown is only a
    // choice from what is credited.
    EXPECT_EQ(rec()->getGold(), 983);
    EXPECT_EQ(*lottery()->oneDrawRewards, (std::vector<KTReward>{{4, 47116, 1, 0}})) << "ten draws leave the list";
}

TEST_F(LotteryModel, ClaimableTiersCountFromTheThresholdUnclaimed) {
    struct Case {
        int score;
        std::vector<int> flags;
        // A score of 100 reaches one tier, 300 two and 600 three. A tier without a flag counts as
        // unclaimed, so 300 with the single flag 0 gives 2, and 600 with the first tier claimed
        // gives 3 - 1 = 2.
        int claimable;
    } cases[] = {{99, {}, 0}, {100, {}, 1}, {100, {1}, 0}, {300, {0}, 2}, {600, {1, 0, 0}, 2}, {9999, {1, 1, 1}, 0}};
    for (const Case& c : cases) {
        Wire w;
        w.i32(c.score).i32(static_cast<int32_t>(c.flags.size()));
        for (int f : c.flags) w.i32(f);
        MessageLog log({kt::msg::kHolidayLotteryRead});
        dispatchReply("ar", 0, w.bytes);
        EXPECT_EQ(log.ids.size(), 1u);
        EXPECT_EQ(ReturnChristmasData::getRewardCnt(), c.claimable) << "score " << c.score;
    }
}

TEST_F(LotteryModel, ClaimReadsTheFlagsThenAppliesTheBundle) {
    // Set by hand, because the claim's reply brings flags and a bundle but no score. At 300 two
    // tiers are reached, and with the first one claimed a single tier remains.
    lottery()->score = 300;
    Wire w;
    w.ints({2, 1, 0});
    // The silver total changes while the gain is 0. The total must be taken over all the same, and
    // the toast depends on the gain alone.
    Bundle{.silverGained = 0, .silver = 51000, .goldGained = 0, .gold = 1000}.write(w);
    MessageLog log({kt::msg::kHolidayLotteryTierClaimed});
    dispatchReply("at", 0, w.bytes);
    EXPECT_EQ(log.ids.size(), 1u);
    EXPECT_EQ(lottery()->claimFlag(0), 1);
    EXPECT_EQ(ReturnChristmasData::getRewardCnt(), 1);
    EXPECT_EQ(rec()->getSilver(), 51000);
    EXPECT_TRUE(toasts().empty()) << "nothing gained, nothing shown";
    EXPECT_EQ(popup<KTRewardLayer>(), nullptr);
}

// ---- cut replies ----------------------------------------------------------------------------

struct CutCase {
    // The reply's code, used both to dispatch the bytes and to name the case when a check fails.
    std::string code;
    Bytes whole;
};

TEST_F(LotteryModel, RepliesCutShortChangeNothing) {
    Bundle draw{.goldGained = 9, .gold = 1009};
    draw.items = {{.propsId = 7100, .index = 48001, .count = 3}};
    Wire claim;
    // One flag, set to 1, and then the bundle. Cuts can thus fall after the flags are complete,
    // and even then the flags must not be applied.
    claim.ints({1, 1});
    draw.write(claim);
    const std::vector<CutCase> cases{{"ar", Wire().ints({500, 2, 1, 1}).bytes},
                                     {"as", drawReply(3, 77, {draw})},
                                     {"at", claim.bytes},
                                     {"rd", Wire().ints({10, 20}).str("1700000000000").bytes},
                                     {"re", rankReply({{"s1", "One", 5, "Ann", 30}})},
                                     {"av", groupBuyReply(1, 40, kNow + 60, {{.need = 50, .things = {{47116, 1}}}})},
                                     {"eg", Wire().ints({1, 2, 50, 900}).bytes},
                                     {"ks", Wire().ints({123, 1, 400}).bytes}};
    for (const CutCase& c : cases) {
        // Steps of 3 across ints of 4 bytes make the cuts fall inside values as well as between
        // them: 0, 3, 6, 9, 12. The full length is never reached, so no case sends a complete
        // reply.
        for (size_t cut = 0; cut < c.whole.size(); cut += 3) {
            // The state is recorded anew before each cut and all the models are compared after it,
            // so a reply that wrote into another event's model would show up too.
            const Json::Value before = rec()->getBaseDataJson();
            const int score = lottery()->score;
            const Json::Value ship = ReturnShipMasterData::shared()->mainMenuData;
            const int buyers = ReturnGrupBuyData::shared()->buyerCount;
            const int prize = ReturnGGKData::shared()->prizeAmount;
            const int won = ReturnZhaoCaiMaoData::instance()->wonAmount;
            MessageLog log({kt::msg::kHolidayLotteryRead, kt::msg::kHolidayLotteryDrawn,
                            kt::msg::kHolidayLotteryTierClaimed, kt::msg::kGroupBuyRead, kt::msg::kScratchCardUsed,
                            kt::msg::kLuckyCatPlayed});
            dispatchReply(c.code, 0, Bytes(c.whole.begin(), c.whole.begin() + static_cast<long>(cut)));
            EXPECT_TRUE(log.ids.empty()) << c.code << " cut at " << cut;
            EXPECT_EQ(rec()->getBaseDataJson(), before) << c.code << " cut at " << cut;
            EXPECT_EQ(lottery()->score, score);
            EXPECT_EQ(ReturnShipMasterData::shared()->mainMenuData, ship);
            EXPECT_EQ(ReturnGrupBuyData::shared()->buyerCount, buyers);
            EXPECT_EQ(ReturnGGKData::shared()->prizeAmount, prize);
            EXPECT_EQ(ReturnZhaoCaiMaoData::instance()->wonAmount, won);
            EXPECT_EQ(top<KTLayer>(), nullptr) << c.code << " opens nothing";
            settle();
        }
    }
}

// ---- the shipwright -------------------------------------------------------------------------

using ShipModel = TimedEventsTest;

TEST_F(ShipModel, RepairFollowsTheCumulativeThresholds) {
    // The thresholds are cumulative, so the ships take 1000, 2000 and 3000 points each. A total of
    // 3500 repairs the first two and leaves 3500 - 3000 = 500 for the third. Once all are repaired
    // the current ship stays at the last index, 2, and points beyond 6000 are not counted; a
    // negative total counts as 0.
    struct Case {
        int total;
        int current;
        std::vector<bool> repaired;
        std::vector<int> done, segment;
    } cases[] = {
        {3500, 2, {true, true, false}, {1000, 2000, 500}, {1000, 2000, 3000}},
        {0, 0, {false, false, false}, {0, 0, 0}, {1000, 2000, 3000}},
        {6000, 2, {true, true, true}, {1000, 2000, 3000}, {1000, 2000, 3000}},
        {999999, 2, {true, true, true}, {1000, 2000, 3000}, {1000, 2000, 3000}},
        {-5, 0, {false, false, false}, {0, 0, 0}, {1000, 2000, 3000}},
    };
    for (const Case& c : cases) {
        const KTShipRepair r = ReturnShipMasterData::repairOf({1000, 3000, 6000}, c.total);
        EXPECT_EQ(r.currentShip, c.current) << c.total;
        EXPECT_EQ(r.repaired, c.repaired) << c.total;
        EXPECT_EQ(r.done, c.done) << c.total;
        EXPECT_EQ(r.segment, c.segment) << c.total;
    }
    EXPECT_EQ(ReturnShipMasterData::shipThresholds(), (std::vector<int>{1000, 3000, 6000}));
    // With no ships at all the index is still 0, not one below the first.
    EXPECT_EQ(ReturnShipMasterData::repairOf({}, 10).currentShip, 0);
}

TEST_F(ShipModel, OwnRowNeedsTheIdTheNameAndTheServer) {
    Json::Value rows(Json::arrayValue);
    // The first row has another server and the second another id, so a match on fewer fields would
    // stop too early. The last two rows are equal, and the earlier one must win.
    for (auto [server, uid, name] :
         {std::tuple{"s2", 42, "Neo"}, {"s1", 41, "Neo"}, {"s1", 42, "Neo"}, {"s1", 42, "Neo"}}) {
        Json::Value r(Json::objectValue);
        r["serverInfo"] = server;
        r["uid"] = uid;
        r["userName"] = name;
        // Taken before the row is appended, so the rows score 0, 10, 20 and 30. The 20 below
        // identifies the third row, whose rank counted from one is 3.
        r["score"] = static_cast<int>(rows.size()) * 10;
        rows.append(r);
    }
    int rank = -1;
    const Json::Value own = ReturnShipMasterData::getMyRankMeta(rows, 42, "Neo", "s1", rank);
    EXPECT_EQ(rank, 3) << "the first row of the own id, name and server";
    EXPECT_EQ(kt::json::intAt(own, "score"), 20);
    rank = 0;
    EXPECT_TRUE(ReturnShipMasterData::getMyRankMeta(rows, 42, "Neo", "s9", rank).isNull());
    EXPECT_EQ(rank, 0);
}

TEST_F(ShipModel, EndInMillisecondsBeyondAnIntCountsDown) {
    ReturnShipMasterData* ship = ReturnShipMasterData::shared();
    // Widened before the multiplication, since the time in milliseconds would overflow an int.
    ship->mainMenuData["time"] = std::to_string((static_cast<long long>(kNow) + 90) * 1000);
    EXPECT_EQ(ship->secondsLeft(), 90);
    // Too many digits even for 64 bits. This and the text without digits below must count as
    // passed instead of raising an error or giving a huge remainder.
    ship->mainMenuData["time"] = "99999999999999999999999";
    EXPECT_LE(ship->secondsLeft(), 0) << "a time out of range reads as passed";
    ship->mainMenuData["time"] = "later";
    EXPECT_LE(ship->secondsLeft(), 0);
}

TEST_F(ShipModel, StatusTwoHundredToastsOnlyForTheLink) {
    ReturnShipMasterData* ship = ReturnShipMasterData::shared();
    // Stands for the link having asked for the screen; the status reply looks at this flag.
    ship->set_isOpenShipMaster(1);
    dispatchReply("rd", 200);
    EXPECT_EQ(toasts(), std::vector<std::string>{"The event is not running"});
    EXPECT_EQ(ship->get_isTimeToSM(), 0);
    // The refusal uses up the link's request. That is why the good reply further down is stored
    // but opens no screen.
    EXPECT_EQ(ship->get_isOpenShipMaster(), 0);
    settle();
    dispatchReply("rd", 0, Wire().ints({10, 3500}).str("0").bytes);
    EXPECT_EQ(ship->get_isTimeToSM(), 1);
    EXPECT_EQ(kt::json::intAt(ship->mainMenuData, "totalScore"), 3500);
    EXPECT_EQ(top<KTLayer>(), nullptr) << "no screen unless the link asked";
}

// ---- the group buy --------------------------------------------------------------------------

using GroupBuyModel = TimedEventsTest;

TEST_F(GroupBuyModel, ReplyKeepsTiersThingsInOrderAndTheTarget) {
    Wire w;
    // Notice flag, buyers so far, end time and the number of tiers that follow.
    w.ints({1, 30, kNow + 100, 2});
    w.ints({0, 50, 0, 1000, 5});
    // After its five leading ints a tier has three groups of things, each led by its number of
    // entries. The first tier has one entry in each group; the second ends in three zeros and has
    // none.
    w.ints({1, 0, 47116, 2});
    w.ints({1, 0, 10101, 1});
    w.ints({1, 0, 43101, 1});
    w.ints({0, 120, 0, 0, 10, 0, 0, 0});
    dispatchReply("av", 0, w.bytes);
    ReturnGrupBuyData* g = ReturnGrupBuyData::shared();
    EXPECT_EQ(g->noticeFlag, 1);
    EXPECT_EQ(g->buyerCount, 30);
    EXPECT_EQ(g->tierCount, 2);
    // The target is what the last tier needs, 120, not the first tier's 50.
    EXPECT_EQ(g->targetCount, 120);
    Json::Value things(Json::arrayValue);
    // The things stay in the order they were sent; sorted by number, 10101 would come first.
    for (auto [id, n] : {std::pair{47116, 2}, {10101, 1}, {43101, 1}}) {
        Json::Value p(Json::arrayValue);
        p.append(id);
        p.append(n);
        things.append(p);
    }
    EXPECT_EQ(g->grupBuyBaseData[0]["reward_item"], things);
    EXPECT_EQ(kt::json::intAt(g->grupBuyBaseData[0], "rewardSilver"), 1000);
}

TEST_F(GroupBuyModel, FillAndHeadings) {
    EXPECT_FLOAT_EQ(ReturnGrupBuyData::fillFraction(30, 120), 0.25f);
    EXPECT_FLOAT_EQ(ReturnGrupBuyData::fillFraction(120, 120), 1.f);
    // More buyers than the target must not draw the fill beyond full, just as the negative count
    // below must not draw it under empty.
    EXPECT_FLOAT_EQ(ReturnGrupBuyData::fillFraction(500, 120), 1.f);
    EXPECT_FLOAT_EQ(ReturnGrupBuyData::fillFraction(0, 0), 1.f) << "no tiers: the tree shows full";
    EXPECT_FLOAT_EQ(ReturnGrupBuyData::fillFraction(-3, 120), 0.f);
    dispatchReply("av", 0, groupBuyReply(0, 100, kNow, {{.need = 50}, {.need = 100}, {.need = 200}}));
    ReturnGrupBuyData* g = ReturnGrupBuyData::shared();
    EXPECT_EQ(g->headingOf(0), "50");
    // A later heading starts one above what the tier before it needs: 50 + 1 up to 100. The first
    // has no tier before it and shows its number alone.
    EXPECT_EQ(g->headingOf(1), "51-100");
    EXPECT_EQ(g->headingOf(2), "101-200");
}

// ---- the scratch card -----------------------------------------------------------------------

TEST(ScratchFill, PrizeThriceAndNoOtherIconThriceOverManySeeds) {
    // The tables shrink down to none, so the fill is also tried with too few icons for nine cells.
    const std::vector<std::vector<int>> tables{{1, 2, 3, 4, 5, 6}, {1, 2, 3, 4, 5}, {1, 2, 3, 4}, {1, 2}, {}};
    for (const std::vector<int>& icons : tables) {
        // 0 means no prize, and 77 is in none of the tables: the prize's icon must appear three
        // times even when the table lacks it.
        for (int prize : {0, 1, 3, 77}) {
            for (unsigned seed = 1; seed <= 300; ++seed) {
                // A generator seeded with a known number makes a failure repeatable; the seed is
                // part of the message.
                std::mt19937 random(seed);
                const std::array<int, 9> cells = ReturnGGKData::fillCells(icons, prize, random);
                std::map<int, int> seen;
                for (int c : cells) ++seen[c];
                if (prize != 0) EXPECT_EQ(seen[prize], 3) << "seed " << seed;
                for (auto [icon, n] : seen) {
                    // 0 marks a cell left empty, which may occur any number of times when the
                    // table is small.
                    if (icon == 0 || icon == prize) continue;
                    EXPECT_LE(n, 2) << "icon " << icon << " seed " << seed << " of " << icons.size();
                }
                // A table big enough fills every cell.
                const size_t need = prize == 0 ? 5 : 4;
                if (icons.size() >= need) EXPECT_EQ(seen.count(0), 0u) << "seed " << seed;
            }
        }
    }
}

TEST_F(GroupBuyModel, ScratchTableIconsInKeyOrderOnceEach) {
    // The order is that of the table's keys and not of the icon numbers, as 48001 in front of
    // 47116 shows.
    EXPECT_EQ(ReturnGGKData::tableIcons(), (std::vector<int>{48001, 47116, 47140, 10101, 10102, 43101}));
    EXPECT_EQ(ReturnGGKData::iconOfPrize(3), 47116);
    // A prize without an icon gives 0, the same value that fillCells takes for no prize.
    EXPECT_EQ(ReturnGGKData::iconOfPrize(1), 0);
    EXPECT_EQ(ReturnGGKData::iconOfPrize(99), 0);
}

TEST_F(GroupBuyModel, ScratchRefusalLetsThePopupAskAgain) {
    // Set by hand as if a request were under way. Both a refusal and a good reply must clear it,
    // or the popup could not ask a second time.
    ReturnGGKData::shared()->waitingForCard = true;
    dispatchReply("eg", 3);
    EXPECT_FALSE(ReturnGGKData::shared()->waitingForCard);
    ReturnGGKData::shared()->waitingForCard = true;
    dispatchReply("eg", 0, Wire().ints({1, 3, 20, 950}).bytes);
    EXPECT_FALSE(ReturnGGKData::shared()->waitingForCard);
    EXPECT_EQ(rec()->getGGKTodayTimes(), 1);
    EXPECT_EQ(ReturnGGKData::shared()->prizeAmount, 20);
}

// ---- the noodle windows ---------------------------------------------------------------------

class NoodleWindows : public TimedEventsTest {
protected:
    void SetUp() override {
        TimedEventsTest::SetUp();
        const char* zone = std::getenv("TZ");
        // Copied into a string, because the text getenv points to may change with the setenv
        // below. hadZone is kept apart from it, so that a zone that was not set differs from one
        // set to empty.
        savedZone = zone ? zone : "";
        hadZone = zone != nullptr;
        setenv("TZ", "UTC", 1);
        // Makes the C library take over the new zone; the local hour is then the same on every
        // machine.
        tzset();
    }
    void TearDown() override {
        if (hadZone) {
            setenv("TZ", savedZone.c_str(), 1);
        } else {
            // Removed and not set to empty, since an empty TZ is itself a setting and would differ
            // from what the process started with.
            unsetenv("TZ");
        }
        tzset();
        TimedEventsTest::TearDown();
    }
    // A server time on a day of the fixed zone.
    static int at(int hour, int minute) { return 1767225600 + hour * 3600 + minute * 60; }
    std::string savedZone;
    bool hadZone = false;
};

TEST_F(NoodleWindows, NextWindowByTheHourOfTheDay) {
    struct Case {
        // From 12:00 the second window is next, and it still is at 15:00. At 19:00 the answer is
        // back to the first window, which then means the next day's, and it stays so past midnight
        // until noon.
        int hour, minute, next;
    } cases[] = {{11, 0, 0}, {12, 0, 1}, {13, 0, 1}, {14, 0, 1}, {15, 0, 1}, {19, 0, 0}, {21, 0, 0}, {0, 0, 0}};
    for (const Case& c : cases) {
        setServerNow(at(c.hour, c.minute));
        EXPECT_EQ(KTStatic::shared()->getNextLaMianRange(), c.next) << c.hour << ":" << c.minute;
    }
}

// ---- the lucky cat --------------------------------------------------------------------------

TEST(LuckyCatDigits, UnitsFirstAndBoundedToFiveReels) {
    struct Case {
        int amount;
        // Digits are stored from the units up, so 12345 gives 5, 4, 3, 2, 1, and 7 is filled up
        // with zeros. An amount too long for five reels shows 99999; cutting 100000 to its last
        // five digits would show nothing but zeros. Negative amounts give zeros, and INT32_MIN
        // could not even be turned positive within an int.
        std::array<int, 5> bits;
    } cases[] = {{7, {7, 0, 0, 0, 0}},      {12345, {5, 4, 3, 2, 1}}, {99999, {9, 9, 9, 9, 9}},
                 {100000, {9, 9, 9, 9, 9}}, {-4, {0, 0, 0, 0, 0}},    {INT32_MIN, {0, 0, 0, 0, 0}}};
    for (const Case& c : cases) EXPECT_EQ(ReturnZhaoCaiMaoData::makeBits(c.amount), c.bits) << c.amount;
}

}  // namespace
}  // namespace kt::test
