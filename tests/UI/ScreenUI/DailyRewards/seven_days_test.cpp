// The seven-day reward: the "da" state behind the hub's counter, the popup's scroll and
// buttons, a day's faces, a claim ("db") and what it adds, taps against drags, and the
// login's reply while the tutorial runs.
#include <gtest/gtest.h>

#include "Classes/UI/ScreenUI/Squads/ScreenThings.h"
#include "Classes/UI/Shell/TutorialManager.h"
#include "Classes/widgets/MyScrollView.h"
#include "framework/KTMessages.h"
#include "framework/TMButton.h"
#include "tests/UI/ScreenUI/DailyRewards/DailyTestKit.h"

namespace kt::test {
namespace {

using SevenDays = DailyTest;

// The body is disPlay, the number of days, then one state for each day, all 32-bit integers. In
// the popup a state of 0 shows as a stamped day, 1 as a day with a live claim button and 2 as a
// locked day whose button is grey.
Bytes daReply(int disPlay, const std::vector<int>& days) {
    Wire w;
    w.ints({disPlay, static_cast<int32_t>(days.size())});
    for (int d : days) w.i32(d);
    return w.bytes;
}

TEST_F(SevenDays, TheStateDrivesTheCounterTheScrollAndTheButtons) {
    MessageLog log({kt::msg::kSevenDaysRead});
    dispatchReply("da", 0, daReply(1, {0, 1, 2, 2, 2, 2, 2}));
    ReturnSevenDaysData* seven = ReturnSevenDaysData::shared();
    EXPECT_EQ(seven->getHaveDays(), 1);
    // The index counts from zero and points at the first day whose state is 1, here the second
    // day.
    EXPECT_EQ(seven->getCurrGetIndex(), 1);
    EXPECT_EQ(log.ids, std::vector<int>{kt::msg::kSevenDaysRead}) << "no flag set: the counter redraws";
    EXPECT_EQ(popup<ScreenSevenDays>(), nullptr);
    EXPECT_EQ(sent.count("rn"), 1u) << "the monthly top-up rewards follow";

    // The flag decides what the same reply does. Lowered, the reply posts the redraw message and
    // opens nothing; raised, it opens the popup, lowers the flag again and posts nothing.
    seven->set_isOpenOnReply(true);
    dispatchReply("da", 0, daReply(1, {0, 1, 2, 2, 2, 2, 2}));
    ScreenSevenDays* screen = popup<ScreenSevenDays>();
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(seven->get_isOpenOnReply());
    EXPECT_EQ(log.ids.size(), 1u) << "opening posts nothing";
    EXPECT_FLOAT_EQ(screen->getList()->getContentOffset().y, 85) << "the first claimable day in view";
    const auto& cells = screen->getCells();
    ASSERT_EQ(cells.size(), 7u);
    EXPECT_NE(cells[0]->getStamp(), nullptr);
    EXPECT_EQ(cells[0]->getClaimButton(), nullptr);
    ASSERT_NE(cells[1]->getClaimButton(), nullptr);
    EXPECT_FALSE(cells[1]->getClaimButton()->isGrayScale());
    for (int d = 2; d < 7; ++d) {
        ASSERT_NE(cells[d]->getClaimButton(), nullptr);
        EXPECT_TRUE(cells[d]->getClaimButton()->isGrayScale()) << d;
    }
    // Calling the handler directly goes past the touch path, so the refusal comes from the day's
    // state and not from the grey button. Index 3 reads as day 4 because the text counts from one.
    cells[3]->lingquButtDown(cells[3]->getClaimButton());
    ASSERT_FALSE(toasts().empty());
    EXPECT_EQ(toasts().back(), "Day 4 is locked");
    EXPECT_EQ(sent.count("db"), 0u);
}

TEST_F(SevenDays, ADaysFacesComeGoldSilverHeroesItemsWithBadgesAboveOne) {
    const Json::Value entries = SevenDaysCell::rewardJson(2);
    ASSERT_EQ(entries.size(), 3u);
    // The columns are thing id, count and type. A kind of reward the day lacks leaves no gap: this
    // day has silver, a hero card and items but no gold, so silver comes first of three entries.
    const int expected[3][3] = {{49108, 5000, 4}, {10102, 1, 2}, {47001, 3, 4}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(entries[i]["index"].asInt(), expected[i][0]);
        EXPECT_EQ(entries[i]["count"].asInt(), expected[i][1]);
        EXPECT_EQ(entries[i]["type"].asInt(), expected[i][2]);
    }
    ReturnSevenDaysData::shared()->sevenDaysJson = parse(R"({"disPlay": 1, "days": [1, 1, 1, 2, 2, 2, 2]})");
    ScreenSevenDays* screen = ScreenSevenDays::create();
    ASSERT_NE(screen, nullptr);
    const SevenDaysCell* day = screen->getCells()[2];
    ASSERT_EQ(day->getFaces().size(), 3u);
    EXPECT_EQ(textOf(findByName(day->getFaces()[0]->getParent(), "count")), "5000");
    std::vector<std::string> badges;
    // The search covers the day's whole content, so a badge on the hero card would turn up here
    // too. The comparison also fixes the order, silver before items.
    for (engine::Node* n : findAll<engine::Node>(day->getContent()))
        if (n->getName() == "count") badges.push_back(textOf(n));
    EXPECT_EQ(badges, (std::vector<std::string>{"5000", "3"})) << "the single hero card carries no badge";
}

TEST_F(SevenDays, AClaimStampsTheDayAddsTheConfiguredGoldAndOpensNoEmptyDisplay) {
    ReturnSevenDaysData::shared()->sevenDaysJson = parse(R"({"disPlay": 1, "days": [0, 1, 2, 2, 2, 2, 2]})");
    ReturnBaseData::instance()->setGold(100);
    ScreenSevenDays* screen = ScreenSevenDays::create();
    ASSERT_NE(screen, nullptr);
    stepFrames(30);
    MessageLog log({kt::msg::kSevenDaysRead});
    screen->getCells()[1]->lingquButtDown(screen->getCells()[1]->getClaimButton());
    // The request carries the zero-based index, so the second day goes out as 1.
    EXPECT_EQ(argsOf("db"), std::vector<int32_t>{1});
    // Both lists in this reply are empty. The 20 gold added to the 100 therefore comes from the
    // day's configured reward, and with no hero or item received there is nothing to display.
    dispatchReply("db", 0, Wire().ints({0, 0}).bytes);
    EXPECT_EQ(ReturnBaseData::instance()->getGold(), 120);
    EXPECT_EQ(ReturnSevenDaysData::shared()->sevenDaysJson["days"][1].asInt(), 0);
    EXPECT_NE(screen->getCells()[1]->getStamp(), nullptr);
    EXPECT_EQ(screen->getCells()[1]->getClaimButton(), nullptr);
    EXPECT_EQ(log.ids, std::vector<int>{kt::msg::kSevenDaysRead});
    EXPECT_EQ(popup<KTRewardLayer>(), nullptr);
}

TEST_F(SevenDays, AClaimOfThingsShowsThemAndACutOrRefusedOneChangesNothing) {
    ReturnSevenDaysData::shared()->sevenDaysJson = parse(R"({"disPlay": 1, "days": [1, 1, 1, 2, 2, 2, 2]})");
    ReturnBaseData::instance()->setSilver(0);
    ScreenSevenDays* screen = ScreenSevenDays::create();
    ASSERT_NE(screen, nullptr);
    screen->getCells()[2]->lingquButtDown(screen->getCells()[2]->getClaimButton());
    // A hero list and an item list follow each other, both led by their count: eleven integers, 44
    // bytes. A cut at 4 leaves the hero count alone, 20 ends right after the hero list, and 43
    // loses the last byte of the items. Nothing may be applied until both lists have been read.
    Wire w;
    w.ints({1, 0, 7401, 10102, 0});
    w.ints({1, 0, 9901, 47001, 3, 0});
    const Bytes reply = w.bytes;
    for (size_t cut : {size_t{0}, size_t{4}, size_t{20}, reply.size() - 1}) {
        SCOPED_TRACE(cut);
        dispatchReply("db", 0, Bytes(reply.begin(), reply.begin() + static_cast<long>(cut)));
        EXPECT_EQ(ReturnSevenDaysData::shared()->sevenDaysJson["days"][2].asInt(), 1);
        EXPECT_EQ(ReturnBaseData::instance()->getItemCount(47001), 0);
        EXPECT_EQ(ReturnBaseData::instance()->getSilver(), 0);
        // The reply names no day, so the day has to come from the tap. Tapping again puts a claim
        // for index 2 in place before the next reply.
        screen->getCells()[2]->lingquButtDown(screen->getCells()[2]->getClaimButton());
    }
    // Status 2 refuses the claim although the body is complete. The success that follows needs no
    // new tap, so a refusal does not forget which day was asked for.
    dispatchReply("db", 2, reply);
    EXPECT_EQ(ReturnSevenDaysData::shared()->sevenDaysJson["days"][2].asInt(), 1);
    dispatchReply("db", 0, reply);
    EXPECT_EQ(ReturnSevenDaysData::shared()->sevenDaysJson["days"][2].asInt(), 0);
    // The 5000 silver is not in the reply; it is the amount configured for this day.
    EXPECT_EQ(ReturnBaseData::instance()->getSilver(), 5000);
    KTRewardLayer* display = popup<KTRewardLayer>();
    ASSERT_NE(display, nullptr);
    EXPECT_EQ(display->getRewards().front(), (KTReward{2, 10102, 1, 0}));
}

TEST_F(SevenDays, ADragPastTwoPointsOpensNothingWhileATapOpensTheFacesDetail) {
    ReturnSevenDaysData::shared()->sevenDaysJson = parse(R"({"disPlay": 1, "days": [1, 2, 2, 2, 2, 2, 2]})");
    ScreenSevenDays* screen = ScreenSevenDays::create();
    ASSERT_NE(screen, nullptr);
    stepFrames(30);
    engine::Node* face = screen->getCells()[0]->getFaces()[0];
    const engine::Vec2 at = face->convertToWorldSpace(engine::Vec2(0, 0));
    touchDown(at);
    touchMove(at + engine::Vec2(3, 0));
    touchUp(at + engine::Vec2(3, 0));
    EXPECT_EQ(popup<ScreenSevenDays>(), screen);
    EXPECT_EQ(topName(hub), "none");

    // The point goes straight to the hit test, without a touch. The call closes the popup, so
    // neither screen nor face should be used after it.
    EXPECT_TRUE(screen->checkCollide(at));
    EXPECT_EQ(popup<ScreenSevenDays>(), nullptr) << "message 122 closes the popup";
    EXPECT_EQ(topName(hub), "ScreenThings");
}

TEST_F(SevenDays, TheLoginReplyWhileTheTutorialRunsOpensNothingButRedrawsTheCounter) {
    TutorialManager::shared()->setProgressFromServer(0);
    ASSERT_TRUE(TutorialManager::shared()->inTut());
    ReturnDayRewardData::shared()->claimedToday = true;
    ReturnSevenDaysData::shared()->set_isWaitingForData(true);
    MessageLog log({kt::msg::kSevenDaysRead});
    dispatchReply("da", 0, daReply(1, {1, 2, 2, 2, 2, 2, 2}));
    EXPECT_FALSE(ReturnSevenDaysData::shared()->get_isWaitingForData());
    EXPECT_EQ(log.ids, std::vector<int>{kt::msg::kSevenDaysRead});
    EXPECT_EQ(popup<ScreenSevenDays>(), nullptr);
    EXPECT_EQ(popup<EverydayRewardLayer>(), nullptr);
    // The manager is a shared object, so the test ends the tutorial it began instead of leaving
    // inTut() true behind it.
    TutorialManager::shared()->setProgressFromServer(999);
    TutorialManager::shared()->setTutEnd();
}

TEST_F(SevenDays, ACutStateChangesNothingAndStillAsksForTheMonthlyRewards) {
    ReturnSevenDaysData::shared()->sevenDaysJson = parse(R"({"disPlay": 1, "days": [1, 2]})");
    ReturnSevenDaysData::shared()->set_isOpenOnReply(true);
    const Bytes reply = daReply(1, {0, 0, 1});
    // The reply is five integers, 20 bytes. The cuts leave nothing, part of disPlay, the count
    // without any day, and all but the last byte.
    for (size_t cut : {size_t{0}, size_t{3}, size_t{8}, reply.size() - 1}) {
        SCOPED_TRACE(cut);
        sent.clear();
        dispatchReply("da", 0, Bytes(reply.begin(), reply.begin() + static_cast<long>(cut)));
        EXPECT_EQ(ReturnSevenDaysData::shared()->getHaveDays(), 1);
        // The flag stays raised because opening is what lowers it, and a cut reply opens nothing.
        EXPECT_TRUE(ReturnSevenDaysData::shared()->get_isOpenOnReply());
        EXPECT_EQ(popup<ScreenSevenDays>(), nullptr);
        EXPECT_EQ(sent.count("rn"), 1u);
    }
    // A count far past the bytes left reads nothing.
    dispatchReply("da", 0, Wire().ints({1, INT32_MAX, 1}).bytes);
    EXPECT_EQ(ReturnSevenDaysData::shared()->getHaveDays(), 1);
}

}  // namespace
}  // namespace kt::test
