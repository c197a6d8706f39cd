// The card recycle and the cells culture: the reset cost and the VIP levels, the status and
// guess readers (whole or not at all), the level kept per request, the refresh countdown's one
// "ac", the guess through the screen; the cells list reader, the confirmation before special
// cards go, a row ending against the server time and a hand-in counted on its own task.
#include <gtest/gtest.h>

#include <climits>

#include "Classes/UI/ScreenUI/Events/CCKRewardItem.h"
#include "Classes/UI/ScreenUI/Events/CellsCultureLayer.h"
#include "Classes/UI/ScreenUI/Events/ScreenCCK.h"
#include "Classes/UI/ScreenUI/ScreenVillage/VillageMenu.h"
#include "Classes/widgets/MyMenuItemSprite.h"
#include "Classes/widgets/PageOfCard.h"
#include "framework/KTMessages.h"
#include "tests/UI/ScreenUI/Events/LuckyEventsTestKit.h"

namespace kt::test {
namespace {

using RecycleModel = EventsTest;

// Puts a card straight into the player's data without a reply. Cards are keyed by id, so a second
// call with the same id replaces the first card, and tests that need several of one hero must give
// each its own id.
void addCard(ReturnBaseData* r, int id, int hero, int style = 0) {
    Json::Value card(Json::objectValue);
    card["card_id"] = id;
    card["card_index"] = hero;
    card["card_level"] = 1;
    card["card_style"] = style;
    r->baseDataJson["cardListJson"][std::to_string(id)] = card;
}

TEST_F(RecycleModel, ResetCostDoublesPastTheFreeResets) {
    struct Case {
        // Up to the free resets the cost stays 10, and each one past them doubles it: 3 used of 2
        // free cost 20, and 12 used cost 10 * 1024 = 10240. With 29 used and 1 free, 10 * 2^28 no
        // longer fits an int and is held at INT_MAX. In the last two rows the plain difference of
        // the arguments would itself overflow.
        int resets = 0, free = 0, cost = 0;
    } cases[] = {
        {0, 2, 10},      {2, 2, 10}, {3, 2, 20}, {4, 2, 40}, {12, 2, 10240}, {29, 1, INT_MAX}, {INT_MAX, -5, INT_MAX},
        {INT_MIN, 2, 10}};
    for (const Case& c : cases)
        EXPECT_EQ(ReturnCCKData::resetCost(c.resets, c.free), c.cost) << c.resets << " resets, " << c.free << " free";
}

TEST_F(RecycleModel, HigherLevelsOpenByVipLevel) {
    struct Case {
        int level = 0, vip = 0;
        // Level 1 opens at VIP 3 and level 2 at VIP 6, and a higher VIP keeps them open. Level 0
        // needs nothing.
        bool open = false;
    } cases[] = {{0, 0, true}, {1, 2, false}, {1, 3, true}, {2, 5, false}, {2, 6, true}, {2, 9, true}, {1, -1, false}};
    for (const Case& c : cases)
        EXPECT_EQ(ScreenCCK::levelOpen(c.level, c.vip), c.open) << "level " << c.level << " at VIP " << c.vip;
}

TEST_F(RecycleModel, StatusReplyAppliesTheLevelItsRequestAsked) {
    // VIP 3 opens level 1 and leaves level 2 shut, so one screen shows both kinds of button. It is
    // set before the reply that builds them.
    rec()->setvip_level(3);
    dispatchReply("ac", 0, recycleState(900, 0, {3001, 3002, 3003}, kNow));
    ScreenCCK* screen = top<ScreenCCK>();
    ASSERT_NE(screen, nullptr) << "the first state opens the screen";
    EXPECT_EQ(screen->rows.size(), 3u);
    EXPECT_EQ(rec()->getGold(), 900);
    EXPECT_TRUE(screen->levelButtons[1]->isTouchEnabled());
    EXPECT_FALSE(screen->levelButtons[2]->isTouchEnabled()) << "VIP 6 opens the last level";
    tapNode(screen->levelButtons[1]);
    // The level goes out with the request, and the state dispatched below is built without one.
    // The screen can reach level 1 only if the level asked for was remembered until the answer
    // came.
    ASSERT_EQ(argsOf("ac"), std::vector<int32_t>{1});
    // A refused status takes its kept level away: the next reply is the one asked for below.
    tapNode(screen->levelButtons[2]);
    EXPECT_EQ(argsOf("ac"), std::vector<int32_t>{1}) << "a closed level asks nothing";
    dispatchReply("ac", 0, recycleState(880, 3, {3003, 3001, 3002}, kNow));
    EXPECT_EQ(top<ScreenCCK>(), screen) << "one screen";
    EXPECT_EQ(screen->level, 1);
    // This state also brings three offers, as the first one did; the number of rows follows the
    // level and not the reply.
    EXPECT_EQ(screen->rows.size(), 2u) << "level 1 shows two rows";
    EXPECT_EQ(screen->rows[0]->getOfferId(), 3003);
    EXPECT_TRUE(screen->paidResetButton->isVisible()) << "three resets used, two free";
    EXPECT_EQ(textOf(screen->costLabel), "20");
    // A cut state changes nothing.
    const Bytes full = recycleState(1, 0, {3004}, kNow);
    // A state that got through even in part could leave its gold of 1 or its offer 3004 behind.
    // The cuts are an empty reply, one that ends inside an int and one short by a single byte.
    // They come as "ad", so that reply is held to the same rule as "ac".
    for (size_t cut : {size_t{0}, size_t{6}, full.size() - 1}) {
        dispatchReply("ad", 0, Bytes(full.begin(), full.begin() + cut));
        EXPECT_EQ(recycle()->offerList[0].asInt(), 3003);
        EXPECT_EQ(rec()->getGold(), 880);
    }
}

TEST_F(RecycleModel, GuessResultTakesEveryCardAndItemGained) {
    addCard(rec(), 501, 10101);
    addCard(rec(), 502, 10102);
    GuessResult result;
    result.removed = {501};
    // The bundle names a gain and a new total side by side: 500 silver won and 50500 owned, which
    // fits the 50000 the player starts with. The test expects the totals to end up in the player's
    // data.
    result.bundle = {.silverGained = 500,
                     .silver = 50500,
                     .goldGained = 20,
                     .gold = 1020,
                     .cards = {{.cardId = 601, .index = 10102, .style = 1}, {.cardId = 602, .index = 10103}},
                     .items = {{.propsId = 701, .index = 47140, .count = 2}}};
    const Bytes full = result.bytes();
    // The cuts end at different depths of the reply. Card 501 must still be there after each, so
    // it can't be taken away before the whole reply has been read.
    for (size_t cut : {size_t{4}, size_t{16}, size_t{40}, full.size() - 1}) {
        engine::RefPtr<TMInputStream> s(TMInputStream::createWithData(Bytes(full.begin(), full.begin() + cut)));
        EXPECT_FALSE(recycle()->updateCCKResultData(s.get())) << cut;
        EXPECT_EQ(owned("cardListJson"), 2) << "nothing handed in, nothing gained";
        EXPECT_EQ(rec()->getSilver(), 50000);
    }
    engine::RefPtr<TMInputStream> s(TMInputStream::createWithData(full));
    ASSERT_TRUE(recycle()->updateCCKResultData(s.get()));
    // Together with the result above, this shows that the reader asked for no more bytes than the
    // reply holds.
    EXPECT_TRUE(s->checkIsSafeRead());
    EXPECT_EQ(recycle()->winFlag, 1);
    EXPECT_EQ(recycle()->resultFace, 4);
    const Json::Value& list = recycle()->rewardList;
    ASSERT_EQ(list.size(), 3u) << "both cards and the item";
    // Cards come first and items after them, with different keys: hero_index and hero_id for a
    // card, props_index and props_count for an item.
    EXPECT_EQ(kt::json::intAt(list[0], "hero_index"), 10102);
    EXPECT_EQ(kt::json::intAt(list[0], "hero_style"), 1);
    EXPECT_EQ(kt::json::intAt(list[1], "hero_id"), 602);
    EXPECT_EQ(kt::json::intAt(list[2], "props_index"), 47140);
    EXPECT_EQ(kt::json::intAt(list[2], "props_count"), 2);
    const Json::Value& cards = rec()->getBaseDataJson()["cardListJson"];
    // Cards leave by id. The new card 601 is of the same hero as 502, and both have to be there
    // afterwards.
    EXPECT_FALSE(cards.isMember("501")) << "the card handed in leaves";
    EXPECT_TRUE(cards.isMember("502") && cards.isMember("601") && cards.isMember("602"));
    EXPECT_EQ(rec()->getSilver(), 50500);
    EXPECT_EQ(rec()->getGold(), 1020);
}

TEST_F(RecycleModel, GuessGoesOutForTheSelectedOfferAndItsResultPops) {
    addCard(rec(), 501, 10101);
    // The one card added can pay for offer 3001 but not for 3004, so switching between the two
    // rows shows the guess buttons both on and off.
    dispatchReply("ac", 0, recycleState(900, 0, {3001, 3004}, kNow));
    ScreenCCK* screen = top<ScreenCCK>();
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->selectedOffer, 3001) << "the first row is chosen";
    EXPECT_TRUE(screen->oddButton->isTouchEnabled()) << "one Blade owned, one asked";
    tapNode(screen->rows[1]->getCard());
    EXPECT_EQ(screen->selectedOffer, 3004);
    EXPECT_FALSE(screen->oddButton->isTouchEnabled()) << "no Monk owned";
    EXPECT_EQ(toasts(), std::vector<std::string>{tip(50352)});
    settle();
    tapNode(screen->rows[0]->getCard());
    tapNode(screen->evenButton);
    // The middle number is the offer's id and the last one the button, 1 for even. The same 1 is
    // expected as buttonId in the popup's values once the result is in.
    EXPECT_EQ(argsOf("ae"), (std::vector<int32_t>{0, 3001, 1}));
    tapNode(screen->oddButton);
    // No answer has come yet, so the tap on the other button must send nothing.
    EXPECT_EQ(sent.count("ae"), 1u) << "one guess at a time";
    GuessResult result;
    result.removed = {501};
    result.bundle = {.silverGained = 1000, .silver = 51000};
    dispatchReply("ae", 0, result.bytes());
    stepSeconds(3);
    EXPECT_EQ(kt::json::intAt(recycle()->popupValues, "buttonId"), 1);
    EXPECT_EQ(rec()->getSilver(), 51000);
    EXPECT_EQ(owned("cardListJson"), 0);
    // A refused guess frees the buttons at once.
    dispatchReply("ae", 1);
    EXPECT_FALSE(screen->busy);
}

TEST_F(RecycleModel, RefreshCountdownPassingZeroAsksOnce) {
    // Level 0 refreshes an hour after its last refresh: two seconds left.
    dispatchReply("ac", 0, recycleState(900, 0, {3001}, kNow - 3600 + 2));
    ScreenCCK* screen = top<ScreenCCK>();
    ASSERT_NE(screen, nullptr);
    stepSeconds(1.5);
    // One tick has passed in 1.5 seconds, which leaves 2 - 1 = 1.
    EXPECT_EQ(textOf(screen->timerLabel), "00:01");
    EXPECT_EQ(sent.count("ac"), 0u);
    stepSeconds(10);
    EXPECT_EQ(sent.count("ac"), 1u) << "once past zero, not every second";
    EXPECT_EQ(argsOf("ac"), std::vector<int32_t>{0});
    // Past zero, and with the answer still to come, the label shows this fixed text and not a
    // negative time.
    EXPECT_EQ(textOf(screen->timerLabel), "12:00:00");
    // The answer starts the countdown again from its own refresh time.
    dispatchReply("ac", 0, recycleState(900, 0, {3001}, kNow + 11));
    stepSeconds(5);
    // The new hour ends at kNow + 3611 and about 16 seconds have been stepped, so some 3595 are
    // left. Only the minutes are compared, so a tick more or less doesn't matter.
    EXPECT_EQ(textOf(screen->timerLabel).substr(0, 3), "59:");
    EXPECT_EQ(sent.count("ac"), 1u);
}

// ---- the cells culture ----------------------------------------------------------------------

using CellsCulture = EventsTest;

TEST_F(CellsCulture, ListIsReadWholeOrNotAtAll) {
    CultureTask a{.indexId = "t-1", .endTime = kNow + 90, .silver = {300}, .items = {{10101, 2}, {47116, 4}}};
    // The two tasks differ on purpose: the first asks for silver and items, the second for two
    // amounts of gold and has an award. A reader that lost its place between the lists would get
    // the second one wrong.
    CultureTask b{.indexId = "t-2", .endTime = kNow + 900, .awardId = 47140, .awardNum = 3, .gold = {20, 5}};
    const Bytes full = cultureList({a, b});
    // The log has to exist before the reply is dispatched, or it would miss the message.
    MessageLog log({kt::msg::kCellsCultureRead});
    dispatchReply("ap", 0, full);
    EXPECT_EQ(log.ids, std::vector<int>{kt::msg::kCellsCultureRead});
    const Json::Value& list = rec()->cellsCultureList;
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(kt::json::stringAt(list[0], "indexId"), "t-1");
    EXPECT_EQ(kt::json::intAt(list[0], "endTime"), kNow + 90);
    EXPECT_EQ(kt::json::intAt(list[0]["item"][1], "index"), 47116);
    EXPECT_EQ(kt::json::intAt(list[0]["item"][1], "num"), 4);
    EXPECT_EQ(kt::json::intAt(list[0]["silver"][0], "num"), 300);
    EXPECT_EQ(kt::json::intAt(list[1], "awardNum"), 3);
    EXPECT_EQ(list[1]["gold"].size(), 2u);
    CellsCultureLayer* window = top<CellsCultureLayer>();
    ASSERT_NE(window, nullptr);
    // The same list again must reuse the open window: the pointer stays the same and the stack
    // holds one screen.
    dispatchReply("ap", 0, full);
    EXPECT_EQ(top<CellsCultureLayer>(), window);
    EXPECT_EQ(hub->getScreenStack()->count(), 1u) << "one window";
    // The first cut ends inside the count of tasks itself. After each one the two tasks read
    // before must still be there.
    for (size_t cut : {size_t{2}, size_t{30}, full.size() - 1}) {
        dispatchReply("ap", 0, Bytes(full.begin(), full.begin() + cut));
        EXPECT_EQ(rec()->cellsCultureList.size(), 2u) << cut;
    }
    // The count promises far more tasks than the bytes can hold, as no task follows it at all. The
    // reply has to be refused and the old list kept.
    dispatchReply("ap", 0, Wire().i32(INT_MAX).bytes);
    EXPECT_EQ(rec()->cellsCultureList.size(), 2u) << "a count beyond the bytes";
}

TEST_F(CellsCulture, SpecialCardsGoOnlyAfterAQuestion) {
    // The task asks for three cards of hero 10102. With three plain ones the special card is
    // spared and nothing is asked; with two, the special one has to make up the number, and the
    // player must agree first.
    struct Case {
        const char* label = "";
        int plain = 0, special = 0;
        bool asks = false;
    } cases[] = {
        {.label = "3 plain and 1 special for 3", .plain = 3, .special = 1, .asks = false},
        {.label = "2 plain and 1 special for 3", .plain = 2, .special = 1, .asks = true},
        {.label = "3 plain for 3", .plain = 3, .special = 0, .asks = false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        ReturnBaseData::resetForTests();
        // The clock is set again after the reset and before the reply, because the task's end is
        // counted from kNow.
        setServerNow(kNow);
        // One id runs on through both loops. Starting again for the special cards would overwrite
        // plain ones, since cards are keyed by id.
        int id = 800;
        for (int i = 0; i < c.plain; ++i) addCard(rec(), ++id, 10102);
        for (int i = 0; i < c.special; ++i) addCard(rec(), ++id, 10102, 12);
        dispatchReply("ap", 0, cultureList({{.indexId = "t-9", .endTime = kNow + 600, .items = {{10102, 3}}}}));
        CellsCultureLayer* window = top<CellsCultureLayer>();
        ASSERT_NE(window, nullptr);
        tapNode(findByName(window, "culture"));
        MyAlertView* question = openAlert();
        EXPECT_EQ(question != nullptr, c.asks);
        if (question) {
            EXPECT_EQ(sent.count("aq"), 0u);
            tapNode(question->getConfirmButton());
        }
        // The hand-in goes out in every row, at once or after the confirmation.
        ASSERT_EQ(sent.count("aq"), 1u);
        settle();
        hub->closeScreenChildrens();
    }
}

TEST_F(CellsCulture, RowEndingTakesItsOwnTaskAway) {
    dispatchReply("ap", 0,
                  cultureList({{.indexId = "late", .endTime = kNow + 100}, {.indexId = "soon", .endTime = kNow + 2}}));
    CellsCultureLayer* window = top<CellsCultureLayer>();
    ASSERT_NE(window, nullptr);
    // The server's clock moved on while the list travelled: the first tick finds "soon" ended,
    // a second early.
    setServerNow(kNow + 1);
    MessageLog log({kt::msg::kCellsCultureExpired});
    stepSeconds(0.5);
    EXPECT_TRUE(log.ids.empty());
    // Together 1.05 seconds, just past the first tick. The server's time is then kNow + 2, the end
    // of "soon".
    stepSeconds(0.55);
    EXPECT_EQ(log.ids, std::vector<int>{kt::msg::kCellsCultureExpired});
    ASSERT_EQ(rec()->cellsCultureList.size(), 1u);
    // The task that ended was the second in the list, so removing the first entry instead would
    // leave "soon" here.
    EXPECT_EQ(kt::json::stringAt(rec()->cellsCultureList[0], "indexId"), "late");
    // 100 - 2 = 98 seconds, counted against the moved server time and not from the moment the list
    // arrived.
    EXPECT_EQ(textOf(findByName(findByName(window, "task0"), "countdown")), "01:38");
    EXPECT_EQ(findByName(window, "task1"), nullptr) << "the rows are drawn again";
}

TEST_F(CellsCulture, HandInIsCountedOnTheTaskItNamed) {
    dispatchReply("ap", 0,
                  cultureList({{.indexId = "a", .endTime = kNow + 60}, {.indexId = "b", .endTime = kNow + 600}}));
    CellsCultureLayer* window = top<CellsCultureLayer>();
    ASSERT_NE(window, nullptr);
    tapNode(findByName(findByName(window, "task1"), "culture"));
    ASSERT_EQ(sent.count("aq"), 1u);
    // Task "a" ends before the answer comes.
    rec()->removeCellsCultureDataForIndex(0);
    Wire body;
    body.ints({0, 0, 0, 0});
    Bundle{}.write(body);
    dispatchReply("aq", 0, body.bytes);
    ASSERT_EQ(rec()->cellsCultureList.size(), 1u);
    // The entry left is "b", the task that was handed in.
    EXPECT_EQ(kt::json::intAt(rec()->cellsCultureList[0], "curTimes"), 1);
    // A refusal counts nothing and says why.
    tapNode(findByName(findByName(top<CellsCultureLayer>(), "task0"), "culture"));
    dispatchReply("aq", 302);
    // Still the 1 from the accepted hand-in; the refused one must not add to it.
    EXPECT_EQ(kt::json::intAt(rec()->cellsCultureList[0], "curTimes"), 1);
    EXPECT_EQ(toasts(), std::vector<std::string>{tip(50609)});
}

}  // namespace
}  // namespace kt::test
