// The timed events' screens through the scene graph: the lottery's draw buttons, its locked
// animation and result popups, the red dot and the score tiers; the ships opening on the
// first ship not repaired; the ranking's own row and visit; the group-buy tree and tiers;
// the scratch card's cells under touches and drags; the noodle button; the lucky cat's reels
// and coin rain; and every screen and popup closed by its own button.
#include <gtest/gtest.h>

#include "Classes/UI/ScreenUI/Events/ChristmasLayer.h"
#include "Classes/UI/ScreenUI/Events/ChristmasRewardView.h"
#include "Classes/UI/ScreenUI/Events/GGKPopup.h"
#include "Classes/UI/ScreenUI/Events/KTCoinRain.h"
#include "Classes/UI/ScreenUI/Events/KTLaMianPopup.h"
#include "Classes/UI/ScreenUI/Events/ScreenGrupBuy.h"
#include "Classes/UI/ScreenUI/Events/ScreenShipMaster.h"
#include "Classes/UI/ScreenUI/Events/ScreenZCMLayer.h"
#include "Classes/UI/ScreenUI/Squads/ScreenThings.h"
#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/widgets/KTRewardLayer.h"
#include "Classes/widgets/MyScrollView.h"
#include "engine/LabelBMFont.h"
#include "framework/KTMessages.h"
#include "framework/TMRollingLayer.h"
#include "framework/TMUtils.h"
#include "tests/UI/ScreenUI/Events/TimedEventsTestKit.h"

namespace kt::test {
namespace {

std::string textOf(engine::Node* root, const std::string& name) {
    engine::Node* n = findByName(root, name);
    if (auto* t = dynamic_cast<engine::LabelTTF*>(n)) return t->getString();
    if (auto* b = dynamic_cast<engine::LabelBMFont*>(n)) return b->getString();
    return "<none " + name + ">";
}

// Scrolls the list so the node's middle stands `views` view heights above the list's middle:
// 0 inside the list, 1 above it.
void scrollTo(MyScrollView* list, engine::Node* node, float views) {
    // The offset goes back to zero first because the distance below is used as an absolute offset.
    // Measured from an already scrolled list, it would leave out the earlier scroll.
    list->setContentOffset(engine::Vec2(0, 0), false);
    // World distances are used as content offsets here, so the list must be drawn at its natural
    // scale. With a view 300 high and `views` 1, the node ends 300 above the middle, which is 150
    // past the top edge.
    const float dy = worldCenter(list).y - worldCenter(node).y;
    list->setContentOffset(engine::Vec2(0, dy + views * list->getViewSize().height), false);
}

// Tests here either push a screen themselves or let a dispatched reply open it, then tap real
// nodes and compare the requests, labels and popups that result. Protected members are reachable
// because each TEST_F body is a class derived from this one.
class TimedScreens : public TimedEventsTest {
protected:
    // Two frames run before the screen is handed back, so a test can tap it or read its labels at
    // once. The template keeps the concrete type, which gives the tests access to its buttons and
    // labels without a cast.
    template <class T>
    T* push(T* screen) {
        hub->addScreenUiChild(screen);
        stepFrames(2);
        return screen;
    }
    // The base set-up runs first, then the picture sizes are added. Tests depend on these numbers:
    // the scratch card drags aim at (35, 32), the middle of a 70 by 64 cell.
    void SetUp() override {
        TimedEventsTest::SetUp();
        pictures.set("lxdl_di.png", engine::Size(320, 420));
        pictures.set("ggk_guakaideka.png", engine::Size(70, 64));
        pictures.set("ggk_weiguakaideka.png", engine::Size(70, 64));
        pictures.set("ggk_tiaofu.png", engine::Size(280, 20));
    }
    // The cast to int lets a test compare the count with `before + 1` without mixing signed and
    // unsigned values.
    int bodies() const { return static_cast<int>(TMPhysics::shared()->bodyCount()); }
};

// ---- the lottery ----------------------------------------------------------------------------

TEST_F(TimedScreens, TooFewTicketsRefuseTheDrawAndSendNothing) {
    // Nine is one short of a ten draw but enough for a single one, so the same window shows both
    // the refusal and a draw that goes through.
    rec()->setItemCount(kTicketItem, 9);
    ChristmasLayer* window = push(ChristmasLayer::create());
    EXPECT_EQ(textOf(window, "tickets"), "9");
    tapNode(window->tenButton);
    EXPECT_EQ(toasts(), std::vector<std::string>{"Not enough tickets"});
    EXPECT_EQ(sent.count("as"), 0u);
    // The refused tap must leave no request pending, or this one would be held back. The argument
    // sent is the number of draws.
    tapNode(window->oneButton);
    EXPECT_EQ(argsOf("as"), std::vector<int32_t>{1});
    EXPECT_EQ(lottery()->drawMode, 1);
}

TEST_F(TimedScreens, OneDrawLocksTheButtonsThenOpensTheDisplay) {
    ChristmasLayer* window = push(ChristmasLayer::create());
    tapNode(window->oneButton);
    settle();
    Bundle draw;
    // One item in the bundle is what makes the display open at the end; the currency test below
    // sends a bundle without items and gets none.
    draw.items = {{.propsId = 7002, .index = 47140, .count = 2}};
    // The reply carries the tickets left (4), then the score (120), then one bundle for each draw.
    dispatchReply("as", 0, drawReply(4, 120, {draw}));
    EXPECT_EQ(textOf(window, "tickets"), "4") << "the count sent, not the old count less one";
    // The lock is checked before any frame is stepped, while the draw animation still has to run.
    // Three frames later the buttons must be usable and coloured again.
    EXPECT_FALSE(window->oneButton->isTouchEnabled());
    EXPECT_TRUE(window->prizeButton->isGrayScale());
    EXPECT_TRUE(window->redDot->isVisible()) << "score 120 reached the first tier";
    stepFrames(3);
    EXPECT_TRUE(window->oneButton->isTouchEnabled());
    EXPECT_FALSE(window->rulesButton->isGrayScale());
    ASSERT_NE(popup<KTRewardLayer>(), nullptr) << "the display after the animation";
}

TEST_F(TimedScreens, OneDrawOfCurrencyOpensNoDisplay) {
    ChristmasLayer* window = push(ChristmasLayer::create());
    tapNode(window->oneButton);
    // The bundle holds gold but no items. The buttons must still unlock, so the unlocking cannot
    // depend on a display being opened or closed.
    dispatchReply("as", 0, drawReply(11, 5, {Bundle{.goldGained = 2, .gold = 982}}));
    stepFrames(3);
    EXPECT_EQ(popup<KTRewardLayer>(), nullptr);
    EXPECT_TRUE(window->oneButton->isTouchEnabled());
}

TEST_F(TimedScreens, TenDrawsPopupShowsCountsSkipsEmptyDrawsAndClosesByItsButton) {
    ChristmasLayer* window = push(ChristmasLayer::create());
    tapNode(window->tenButton);
    EXPECT_EQ(argsOf("as"), std::vector<int32_t>{10});
    // Ten default bundles are made and only the first three are filled, so draws 3 to 9 are empty.
    // The popup names its nodes by the draw's position in the reply, which is why "draw5" must be
    // absent.
    std::vector<Bundle> draws(10);
    // The three counts cover the three label forms: 25000 is shortened to "x25k", 1 gets no label
    // and 12 is written out as "x12".
    draws[0].items = {{.propsId = 1, .index = 47116, .count = 25000}};
    draws[1].items = {{.propsId = 2, .index = 47140, .count = 1}};
    draws[2].items = {{.propsId = 3, .index = 48001, .count = 12}};
    dispatchReply("as", 0, drawReply(2, 30, draws));
    stepFrames(3);
    auto* result = popup<ChristmasContinuationResult>();
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(textOf(result, "count0"), "x25k");
    EXPECT_EQ(findByName(result, "count1"), nullptr) << "a count of one has no label";
    EXPECT_EQ(textOf(result, "count2"), "x12");
    EXPECT_EQ(findByName(result, "draw5"), nullptr) << "a draw of nothing keeps its place empty";
    tapNode(result->closeBtn);
    stepFrames(2);
    EXPECT_EQ(popup<ChristmasContinuationResult>(), nullptr);
}

TEST_F(TimedScreens, TierStatesTagsAndClaim) {
    // The numbers are the score, the number of tiers and one claimed flag for each tier: score
    // 300, three tiers, only tier 0 claimed. The reply comes before the window is created, so the
    // window has to build itself from the stored state.
    dispatchReply("ar", 0, Wire().ints({300, 3, 1, 0, 0}).bytes);
    ChristmasLayer* window = push(ChristmasLayer::create());
    // Only tier 1 is reached and unclaimed: tier 0 is claimed and tier 2 needs 600 against a score
    // of 300. So the dot counts one.
    EXPECT_EQ(window->redDot->getNumberLabel()->getString(), "1");
    tapNode(window->prizeButton);
    stepFrames(2);
    auto* view = top<ChristmasRewardView>();
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->tierButtons.size(), 3u);
    // A claimable tier's button has the tier index as its tag, and the others have the index plus
    // 1000. Tier 1 gives 1, while tiers 0 and 2 give 1000 and 1002. A tier not yet reached shows
    // its needed score as its label.
    struct Want {
        int tag;
        std::string label;
    } want[] = {{1000, "Claimed"}, {1, "Claim"}, {1002, "600"}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(view->tierButtons[i]->getTag(), want[i].tag) << i;
        EXPECT_EQ(textOf(view, "state" + std::to_string(i)), want[i].label) << i;
    }
    EXPECT_EQ(textOf(view, "score"), "Score: 300");
    tapNode(view->tierButtons[1]);
    EXPECT_EQ(argsOf("at"), std::vector<int32_t>{1});
    Wire claim;
    // Three tiers with flags 1, 1, 0, followed by an empty bundle for the goods won. Nothing is
    // left to claim after this, so the red dot has to go out.
    claim.ints({3, 1, 1, 0});
    Bundle{}.write(claim);
    dispatchReply("at", 0, claim.bytes);
    EXPECT_EQ(textOf(view, "state1"), "Claimed");
    EXPECT_FALSE(window->redDot->isVisible()) << "the window under the view hears the claim";
    // The log is cleared so that the claim sent above is not counted. The second tap on the same
    // button must open a preview and send nothing.
    sent.clear();
    tapNode(view->tierButtons[1]);
    EXPECT_EQ(sent.count("at"), 0u);
    auto* preview = popup<ChristmasRewardPopupLayer>();
    ASSERT_NE(preview, nullptr) << "a claimed tier previews";
    EXPECT_EQ(preview->tier, 1);
    EXPECT_EQ(preview->cells.size(), 3u) << "gold, a card and two shards";
    tapNode(preview->okButton);
    EXPECT_EQ(popup<ChristmasRewardPopupLayer>(), nullptr);
    tapNode(view->closeBtn);
    stepFrames(2);
    EXPECT_EQ(top<ChristmasRewardView>(), nullptr);
    EXPECT_EQ(top<ChristmasLayer>(), window);
}

TEST_F(TimedScreens, PrizePoolRowsScrollTheirPrizesAndShowEachKindsPicture) {
    // The sizes are set before the window exists because the row layout is worked out from them;
    // the spacing check further down uses the 296.
    pictures.set("common_bg_cell01.png", engine::Size(296, 96));
    pictures.set("squadHeadBg_1.png", engine::Size(90, 90));
    ChristmasLayer* window = push(ChristmasLayer::create());
    tapNode(window->prizeButton);
    stepFrames(2);
    auto* view = top<ChristmasRewardView>();
    ASSERT_NE(view, nullptr);
    ASSERT_NE(view->pool, nullptr);
    // Prize names start again from 0 in each group, so the group is found first and the prize is
    // looked up inside it.
    const auto prize = [&](int group, int k) {
        return findByName(findByName(view->pool, "group" + std::to_string(group)), "prize" + std::to_string(k));
    };
    struct Shown {
        int group, k;
        std::string picture, count;  // count "" when none is shown
        bool taps;
    };
    // Rows with `taps` false are plain amounts such as "x500": they have no touch area, no plate
    // and no badge. A badge needs both a tappable prize and a count, so prize 1 of group 0 has a
    // plate but no badge.
    const Shown shown[] = {
        {0, 0, "49113_small.png", "x500", false},   {0, 1, "10101_small.png", "", true},
        {0, 2, "47140_small.png", "2", true},       {0, 3, "55501_small.png", "2", true},  // the gem's "imgpath"
        {1, 0, "49108_small.png", "x10000", false}, {1, 2, "48101_small.png", "3", true},  // the item's "pid"
        {1, 3, "20202_small.png", "", true},                                               // the hero's "pid"
    };
    for (const Shown& want : shown) {
        SCOPED_TRACE(testing::Message() << "group " << want.group << " prize " << want.k);
        engine::Node* p = prize(want.group, want.k);
        ASSERT_NE(p, nullptr);
        auto* picture = dynamic_cast<engine::Sprite*>(findByName(p, "picture"));
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->getPictureName(), want.picture);
        EXPECT_EQ(findByName(p, "count") ? textOf(p, "count") : "", want.count);
        EXPECT_EQ(findByName(p, "touch") != nullptr, want.taps);
        EXPECT_EQ(findByName(p, "plate") != nullptr, want.taps);
        EXPECT_EQ(findByName(p, "badge") != nullptr, want.taps && !want.count.empty());
    }
    // Four prizes share the cell width less 15, so neighbours stand (296 - 15) * 0.25 = 70.25
    // apart and a fifth falls outside.
    EXPECT_FLOAT_EQ(prize(1, 1)->getPositionX() - prize(1, 0)->getPositionX(), (296 - 15) * 0.25f);

    // The fifth prize lies past the row's list until the list is dragged.
    auto* row = dynamic_cast<MyScrollView*>(findByName(findByName(view->pool, "group1"), "prizes"));
    ASSERT_NE(row, nullptr);
    engine::Node* fifth = findByName(prize(1, 4), "touch");
    ASSERT_NE(fifth, nullptr);
    // This check gives the next one its meaning: the tap lands where the prize really is, but
    // outside the row's view.
    EXPECT_FALSE(worldRect(row).containsPoint(worldCenter(fifth)));
    tapNode(fifth);
    stepFrames(2);
    EXPECT_EQ(top<ScreenThings>(), nullptr) << "a prize out of view";
    const engine::Vec2 middle = worldCenter(row);
    // The drag runs 160 to the left, a little over two prize steps of 70.25, which is enough to
    // bring the fifth prize into view.
    drag(middle + engine::Vec2(60, 0), middle - engine::Vec2(100, 0));
    // The list gets time to come to rest, because the prize's place is read again for the check
    // and for the tap.
    stepSeconds(2);
    EXPECT_TRUE(worldRect(row).containsPoint(worldCenter(fifth)));
    tapNode(fifth);
    stepFrames(2);
    EXPECT_NE(top<ScreenThings>(), nullptr);
}

TEST_F(TimedScreens, TierPreviewCellsAndSilverLabels) {
    const Json::Value& tiers = KTStatic::shared()->getConfigJson("holiday");
    // Element 1 of a tier holds its rewards. In a cell, element 0 is the kind and element 2 the
    // count, and these are what labelOf takes.
    const auto cells = ChristmasRewardPopupLayer::cellsOf(tiers[0][1]);
    ASSERT_EQ(cells.size(), 1u);
    EXPECT_EQ(ChristmasRewardPopupLayer::labelOf(cells[0][0], cells[0][2]), "x5k");
    // Kind 0 is shortened to thousands, but only from a thousand up: dividing 999 would print
    // zero. Kind 1 keeps its plain count.
    EXPECT_EQ(ChristmasRewardPopupLayer::labelOf(0, 999), "x999") << "not x0k";
    EXPECT_EQ(ChristmasRewardPopupLayer::labelOf(1, 50), "x50");
    EXPECT_EQ(ChristmasRewardPopupLayer::cellsOf(tiers[2][1]).size(), 3u);
}

// ---- the shipwright -------------------------------------------------------------------------

TEST_F(TimedScreens, ShipsOpenOnTheFirstNotRepairedAndPagesShowTheirSegments) {
    // The flag marks the screen as asked for. The reply then opens it and clears the flag, so the
    // test never pushes the screen itself.
    ReturnShipMasterData::shared()->set_isOpenShipMaster(1);
    // The reply holds the score, the total progress and the end time in milliseconds as a string.
    // The LL suffix keeps the multiplication by 1000 in 64 bits.
    dispatchReply("rd", 0, Wire().ints({120, 3500}).str(std::to_string((kNow + 65) * 1000LL)).bytes);
    auto* screen = top<ScreenShipMaster>();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(ReturnShipMasterData::shared()->get_isOpenShipMaster(), 0);
    // Progress fills the ships in order. Of the 3500, ship 0 takes 1000 and ship 1 takes 2000,
    // which leaves 500 of the 3000 for ship 2. Badges 0 and 1 are hidden because those ships are
    // finished.
    EXPECT_EQ(screen->currentShip, 2);
    EXPECT_EQ(screen->progressLabel->getString(), " 500/3000");
    EXPECT_FALSE(screen->badges[0]->isVisible());
    EXPECT_FALSE(screen->badges[1]->isVisible());
    EXPECT_TRUE(screen->badges[2]->isVisible());
    EXPECT_EQ(screen->scoreLabel->getString(), "120");
    EXPECT_EQ(screen->countdownLabel->getString(), "00:00:00") << "until the first tick";
    // The extra 0.05 carries the clock safely past the first one-second tick, so the 65 seconds
    // left have become 64.
    stepSeconds(1.05);
    EXPECT_EQ(screen->countdownLabel->getString(), TMStringFromSecondsClockStyle(64));
    // The page is set and the scroll callback called by hand, in place of a swipe. A finished ship
    // must show its own full segment, 1000/1000, and not the total of 3500.
    screen->pages->currentPage = 0;
    screen->scrollViewDidScroll(screen->pages);
    EXPECT_EQ(screen->progressLabel->getString(), " 1000/1000");
    EXPECT_EQ(screen->pageMark->getPosition(), screen->marks[0]->getPosition());
    EXPECT_NE(findByName(screen->detail, "reward2"), nullptr) << "three rewards";
    tapNode(screen->closeBtn);
    stepFrames(2);
    EXPECT_EQ(top<ScreenShipMaster>(), nullptr);
}

TEST_F(TimedScreens, RankingFindsTheOwnRowAndVisitsARow) {
    GameLayer::instance()->setUserID(5);
    rec()->baseDataJson["nickName"] = "Neo";
    TMServerItem server;
    server.id = "s1";
    server.name = "One";
    TMServerManager::shared()->selectedServer = &server;
    // Each row holds server id, server name, user id, nickname and score. The first row has the
    // player's id and name but belongs to server "s2", so the own row is the third, with 700. A
    // match on the user alone would give rank 1 and 900.
    dispatchReply(
        "re", 0, rankReply({{"s2", "Two", 5, "Neo", 900}, {"s1", "One", 7, "Ann", 800}, {"s1", "One", 5, "Neo", 700}}));
    auto* rank = top<ShipMasterRank>();
    ASSERT_NE(rank, nullptr);
    EXPECT_EQ(rank->myRank, 3);
    EXPECT_EQ(rank->contribution->getString(), "700");
    // "row1" exists, as the next lookup shows, but it is a container and not a label, so its texts
    // must be read from its children.
    EXPECT_EQ(textOf(rank->list, "row1"), "<none row1>");
    engine::Node* row = findByName(rank->list, "row1");
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(textOf(row, "rank"), "Rank:2");
    EXPECT_EQ(textOf(row, "server"), "【One】");
    rank->visitButtDown(findByName(row, "visit"));
    ASSERT_EQ(sent.count("en"), 1u);
    settle();
    tapNode(rank->rewardsButton);
    stepFrames(2);
    auto* rewards = top<ShipMasterReward>();
    ASSERT_NE(rewards, nullptr);
    // Places 1 to 3 have a band each, the fourth band covers a range, and the last is open-ended
    // and shows only its first place.
    EXPECT_EQ(textOf(rewards->list, "place3"), "4-10.");
    EXPECT_EQ(textOf(rewards->list, "place4"), "11.");
    EXPECT_NE(findByName(rewards->list, "place0"), nullptr);
    tapNode(rewards->closeBtn);
    stepFrames(2);
    tapNode(rank->closeBtn);
    stepFrames(2);
    EXPECT_EQ(top<KTLayer>(), nullptr);
    // The selected server points at a local of this test, so the pointer must not be left set for
    // later tests.
    TMServerManager::shared()->selectedServer = nullptr;
}

TEST_F(TimedScreens, RankingVisitsAndBandCardsReactOnlyInsideTheirLists) {
    std::vector<RankRow> rows;
    // Twenty rows give the list something to scroll. User ids start at 10, so row 3 belongs to
    // user 13.
    for (int i = 0; i < 20; ++i) rows.push_back({"s1", "One", 10 + i, "P" + std::to_string(i), 900 - i});
    dispatchReply("re", 0, rankReply(rows));
    auto* rank = top<ShipMasterRank>();
    ASSERT_NE(rank, nullptr);
    engine::Node* visit = findByName(findByName(rank->list, "row3"), "visit");
    ASSERT_NE(visit, nullptr);
    scrollTo(rank->list, visit, 1);
    // This guards the helper: if the button were still in view, the tap below would prove nothing
    // about clipping.
    ASSERT_FALSE(worldRect(rank->list).containsPoint(worldCenter(visit)));
    tapNode(visit);
    EXPECT_EQ(sent.count("en"), 0u) << "a row scrolled out of the list";
    scrollTo(rank->list, visit, 0);
    tapNode(visit);
    ASSERT_EQ(sent.count("en"), 1u);
    // The visit request is an int 0 followed by the server id and user id joined by an underscore,
    // here "s1_13".
    EXPECT_EQ(sent.lastArgs("en"), Wire().i32(0).str("s1_13").bytes);
    settle();

    tapNode(rank->rewardsButton);
    stepFrames(2);
    auto* rewards = top<ShipMasterReward>();
    ASSERT_NE(rewards, nullptr);
    engine::Node* card = findByName(findByName(rewards->list, "rewards1"), "rewardTouch0");
    ASSERT_NE(card, nullptr);
    scrollTo(rewards->list, card, 1);
    tapNode(card);
    stepFrames(2);
    EXPECT_EQ(top<ScreenThings>(), nullptr) << "a band scrolled out of the list";
    scrollTo(rewards->list, card, 0);
    tapNode(card);
    stepFrames(2);
    EXPECT_NE(top<ScreenThings>(), nullptr);
}

// ---- the group buy --------------------------------------------------------------------------

TEST_F(TimedScreens, GroupBuyTreeTiersAndCloseButtons) {
    pictures.set("ss_shudonghua3.png", engine::Size(100, 200));
    // The count is 100 and the last tier needs 400. The first tier is passed, the second is met
    // exactly and the third is still open, so one reply covers all three cases.
    dispatchReply(
        "av", 0,
        groupBuyReply(
            1, 100, kNow + 30,
            {{.need = 50, .things = {{47116, 1}}},
             {.need = 100, .things = {{47140, 1}}},
             {.need = 400,
              .things = {{10101, 1}, {47116, 2}, {47140, 3}, {48001, 4}, {10102, 1}, {47116, 6}, {43101, 7}}}}));
    ScreenGrupBuy* screen = push(ScreenGrupBuy::create());
    // The fill is a cut of the 200 high picture: 100 of 400 gives a height of 50. Texture rows
    // count from the top, so the cut starts at 200 - 50 = 150.
    EXPECT_FLOAT_EQ(screen->fill->getTextureRect().size.height, 50.f) << "a quarter of the target";
    EXPECT_FLOAT_EQ(screen->fill->getTextureRect().origin.y, 150.f) << "grown from the bottom";
    EXPECT_FALSE(screen->halo->isVisible());
    EXPECT_FALSE(screen->fullTree->isVisible());
    EXPECT_EQ(screen->countdownLabel->getString(), TMStringFromSecondsClockStyle(30));
    tapNode(screen->rewardsButton);
    stepFrames(2);
    auto* tiers = top<ScreenGrupBuyReward>();
    ASSERT_NE(tiers, nullptr);
    ASSERT_EQ(tiers->cells.size(), 3u);
    EXPECT_NE(findByName(tiers->cells[0], "dim"), nullptr) << "reached";
    EXPECT_NE(findByName(tiers->cells[1], "dim"), nullptr) << "reached at exactly its need";
    // A reached tier is dimmed and its goods take no taps. The open tier has seven things, so its
    // last touch area is "touch6".
    EXPECT_EQ(findByName(tiers->cells[1], "touch0"), nullptr);
    EXPECT_EQ(findByName(tiers->cells[2], "dim"), nullptr);
    EXPECT_NE(findByName(tiers->cells[2], "touch6"), nullptr);
    // A tier's range starts one past the need of the tier before it: 100 + 1.
    EXPECT_EQ(textOf(tiers->cells[2], "from"), "101");
    EXPECT_STREQ(ScreenGrupBuyReward::frameOf(7), "xs_zhongkuang2.png");
    EXPECT_NE(findByName(tiers, "notice"), nullptr);
    tapNode(tiers->closeBtn);
    stepFrames(2);
    EXPECT_EQ(top<ScreenGrupBuy>(), screen);
    tapNode(screen->rulesButton);
    auto* rules = popup<GrupBuyDetailPopup>();
    ASSERT_NE(rules, nullptr);
    tapNode(rules->panel);
    stepFrames(2);
    EXPECT_EQ(popup<GrupBuyDetailPopup>(), nullptr);
    tapNode(screen->closeBtn);
    stepFrames(2);
    EXPECT_EQ(top<ScreenGrupBuy>(), nullptr) << "its own back button closes it";
}

TEST_F(TimedScreens, GroupBuyCardsLetTheListScrollAndReactOnlyInsideIt) {
    // The count of 10 is below each need. This matters because a reached tier has no touch areas,
    // and the test taps the second one.
    dispatchReply("av", 0,
                  groupBuyReply(1, 10, kNow + 30,
                                {{.need = 50, .things = {{47116, 1}}},
                                 {.need = 100, .things = {{47140, 1}}},
                                 {.need = 400, .things = {{10101, 1}, {47116, 2}}}}));
    ScreenGrupBuy* screen = push(ScreenGrupBuy::create());
    tapNode(screen->rewardsButton);
    stepFrames(2);
    auto* tiers = top<ScreenGrupBuyReward>();
    ASSERT_NE(tiers, nullptr);
    auto* list = dynamic_cast<MyScrollView*>(tiers->list);
    ASSERT_NE(list, nullptr);
    engine::Node* card = findByName(tiers->cells[1], "touch0");
    ASSERT_NE(card, nullptr);
    scrollTo(list, card, 1);
    ASSERT_FALSE(worldRect(list).containsPoint(worldCenter(card)));
    tapNode(card);
    stepFrames(2);
    EXPECT_EQ(top<ScreenThings>(), nullptr) << "a card scrolled out of the list";
    scrollTo(list, card, 0);
    // A drag that starts on a card moves the list.
    const engine::Vec2 from = worldCenter(card);
    const float before = list->getContentOffset().y;
    touchDown(from);
    touchMove(from + engine::Vec2(0, 20));
    touchMove(from + engine::Vec2(0, 40));
    // The finger moves 40 in two steps, and the list must follow by more than 30. The margin
    // leaves room for a little movement lost before the drag takes hold.
    EXPECT_GT(list->getContentOffset().y, before + 30);
    // The touch is cancelled and not released, so the drag cannot end as a tap on the card.
    touchCancel();
    scrollTo(list, card, 0);
    tapNode(card);
    stepFrames(2);
    EXPECT_NE(top<ScreenThings>(), nullptr);
}

TEST_F(TimedScreens, GroupBuyReachedShowsTheFullTurningTree) {
    // The count equals the need, so the goal is met exactly. The end lies five seconds in the
    // past, and the countdown must show zero, not a negative time.
    dispatchReply("av", 0, groupBuyReply(0, 120, kNow - 5, {{.need = 120}}));
    ScreenGrupBuy* screen = push(ScreenGrupBuy::create());
    EXPECT_TRUE(screen->fullTree->isVisible());
    EXPECT_TRUE(screen->halo->isVisible());
    EXPECT_EQ(screen->countdownLabel->getString(), TMStringFromSecondsClockStyle(0));
}

// ---- the scratch card -----------------------------------------------------------------------

TEST_F(TimedScreens, ScratchCardRequestThenUncoverByDragAndWin) {
    auto* card = GGKPopup::create();
    hub->addGameLayerChild(card);
    stepFrames(2);
    const int before = bodies();
    // The first tap on a covered cell only asks for a card and uncovers nothing. A second tap
    // before the reply must not ask again.
    tapNode(card->cards[4]);
    EXPECT_EQ(sent.count("eg"), 1u) << "a free card is asked for";
    EXPECT_EQ(card->coveredCells(), 9) << "the cover stays until the card is there";
    tapNode(card->cards[4]);
    EXPECT_EQ(sent.count("eg"), 1u) << "one request at a time";
    // The log has to exist before the reply is dispatched, because the message that takes the
    // ground away comes after it.
    MessageLog ground({kt::msg::kGroundAway, kt::msg::kGroundBack});
    // The last two numbers are the prize, 20, and the gold after it, 950. Until the win is
    // uncovered the record shows 950 - 20 = 930, so the gold label cannot give the result away.
    dispatchReply("eg", 0, Wire().ints({1, 3, 20, 950}).bytes);
    EXPECT_EQ(rec()->getGold(), 930) << "gold after less the prize until the win";
    int prize = 0;
    for (int icon : card->shownIcons()) prize += icon == 47116 ? 1 : 0;
    EXPECT_EQ(prize, 3);
    // The path runs through the middles of the top row. The middle cell must be uncovered in
    // passing, which leaves 9 - 3 = 6 covered.
    drag(card->cards[0]->convertToWorldSpace(engine::Vec2(35, 32)),
         card->cards[2]->convertToWorldSpace(engine::Vec2(35, 32)), 8);
    EXPECT_EQ(card->coveredCells(), 6) << "the drag uncovers each cell it passes";
    for (int i = 3; i < 9; ++i) tapNode(card->cards[i]);
    EXPECT_EQ(card->coveredCells(), 0);
    // The held-back 20 is added as soon as the last cell is uncovered, before any frame of the
    // coin rain.
    EXPECT_EQ(rec()->getGold(), 950);
    EXPECT_EQ(ground.ids, std::vector<int>{kt::msg::kGroundAway});
    // By now all drops have fallen and no coin has been unbound, so the bound coins equal drops
    // times coins per drop.
    stepSeconds(1.2);
    EXPECT_EQ(card->coinLayer->getDropped(), KTCoinRain::kDrops);
    EXPECT_EQ(card->coinLayer->getBoundCoins(), KTCoinRain::kDrops * GGKPopup::kCoinsPerDrop);
    stepSeconds(5);
    EXPECT_EQ(card->coinLayer->getBoundCoins(), 0) << "every coin unbound after its fade";
    EXPECT_TRUE(card->isRevealDone());
    card->onClose();
    stepFrames(2);
    EXPECT_EQ(ground.ids, (std::vector<int>{kt::msg::kGroundAway, kt::msg::kGroundBack}));
    EXPECT_EQ(popup<GGKPopup>(), nullptr);
    EXPECT_LE(bodies(), before + 1) << "our ground is gone; the village may have put its own back";
}

TEST_F(TimedScreens, ScratchCardDragWithoutFreeCardsOpensOneAlert) {
    rec()->setGGKTodayTimes(1);
    auto* card = GGKPopup::create();
    hub->addGameLayerChild(card);
    stepFrames(2);
    // The diagonal drag touches several cells, and each could raise its own alert. Only one may
    // open.
    drag(card->cards[0]->convertToWorldSpace(engine::Vec2(35, 32)),
         card->cards[8]->convertToWorldSpace(engine::Vec2(35, 32)), 10);
    int alerts = 0;
    // The open alerts are counted by hand because the popup lookup returns a single node and could
    // not show a second one.
    for (engine::Node* c : root->getChildren())
        if (auto* a = dynamic_cast<MyAlertView*>(c); a && !a->isClosed()) ++alerts;
    EXPECT_EQ(alerts, 1);
    EXPECT_EQ(sent.count("eg"), 0u);
    settle();
    // Outside the panel with no card in play: the popup closes.
    tap(engine::Vec2(2, 2));
    stepFrames(2);
    EXPECT_EQ(popup<GGKPopup>(), nullptr);
}

// ---- the noodle meal ------------------------------------------------------------------------

TEST_F(TimedScreens, NoodleButtonFollowsTheMealAndClosesByItsButton) {
    rec()->baseDataJson["canEatLaMian"] = 0;
    auto* noodles = KTLaMianPopup::create();
    hub->addGameLayerChild(noodles);
    stepFrames(2);
    EXPECT_FALSE(noodles->shownAvailable);
    EXPECT_NE(findByName(noodles->eatButton, "hours"), nullptr);
    tapNode(noodles->eatButton);
    EXPECT_EQ(sent.count("es"), 0u);
    EXPECT_EQ(toasts(), std::vector<std::string>{"The noodle house is closed now"});
    // Only the record changes, and no message is sent. The open popup has to notice by itself on
    // its one-second check, so 1.1 seconds is enough.
    rec()->baseDataJson["canEatLaMian"] = 1;
    stepSeconds(1.1);
    EXPECT_TRUE(noodles->shownAvailable) << "within a second";
    tapNode(noodles->eatButton);
    EXPECT_EQ(sent.count("es"), 1u);
    settle();
    ASSERT_NE(noodles->closeBtn, nullptr);
    tapNode(noodles->closeBtn);
    stepFrames(2);
    EXPECT_EQ(popup<KTLaMianPopup>(), nullptr);
}

// ---- the lucky cat --------------------------------------------------------------------------

TEST_F(TimedScreens, LuckyCatRevealsFromTheUnitsThenRainsAndGivesTheGroundBack) {
    // Two plays used leave one try, so the cat allows three in all. This makes the round below the
    // last one.
    ReturnZhaoCaiMaoData::instance()->timesPlayed = 2;
    ScreenZCMLayer* cat = push(ScreenZCMLayer::create());
    EXPECT_EQ(cat->triesLabel->getString(), "1");
    EXPECT_EQ(cat->priceLabel->getString(), "100");
    tapNode(cat->playButton);
    EXPECT_EQ(sent.count("ks"), 1u);
    MessageLog ground({kt::msg::kGroundAway, kt::msg::kGroundBack});
    // The 7 is what the reels show, the 3 is the plays used and the 1500 is the new gold, which
    // must stay hidden until the round is over.
    dispatchReply("ks", 0, Wire().ints({7, 3, 1500}).bytes);
    EXPECT_TRUE(cat->isBusy());
    EXPECT_EQ(cat->goldLabel->getString(), "1000") << "the old gold during the reveal";
    tapNode(cat->closeBtn);
    stepFrames(2);
    EXPECT_EQ(top<ScreenZCMLayer>(), cat) << "back does nothing while busy";
    // Stepping one frame at a time stops right after the fifth reel, before the rain has moved on.
    // The limit of 2000 makes a reel that never stops fail the test instead of hanging it.
    for (int i = 0; i < 2000 && cat->stopOrder.size() < 5; ++i) stepFrames(1);
    EXPECT_EQ(cat->stopOrder, (std::vector<int>{0, 1, 2, 3, 4})) << "the units stop first";
    // Label 0 is the units reel, so a 7 reads as 00007.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(cat->digitLabel(i)->getString(), i == 0 ? "7" : "0") << i;
    EXPECT_EQ(ground.ids, std::vector<int>{kt::msg::kGroundAway});
    EXPECT_FLOAT_EQ(TMPhysics::shared()->getGravity().y, KTCoinRain::kGravity);
    stepSeconds(1.2);
    EXPECT_EQ(cat->coinLayer->getBoundCoins(), 110);
    stepSeconds(5);
    EXPECT_EQ(cat->coinLayer->getBoundCoins(), 0) << "every coin unbound at the end";
    // Only when the rain is over does the cat stop being busy. The gold, tries and price are then
    // brought up to date, and the reels go back to 9.
    EXPECT_FALSE(cat->isBusy());
    EXPECT_EQ(cat->goldLabel->getString(), "1500");
    EXPECT_EQ(cat->triesLabel->getString(), "0");
    EXPECT_EQ(cat->priceLabel->getString(), "0");
    for (int i = 0; i < 5; ++i) EXPECT_EQ(cat->digitLabel(i)->getString(), "9");
    tapNode(cat->playButton);
    EXPECT_EQ(toasts().back(), "No tries left");
    tapNode(cat->closeBtn);
    stepFrames(2);
    EXPECT_EQ(top<ScreenZCMLayer>(), nullptr);
    EXPECT_EQ(ground.ids, (std::vector<int>{kt::msg::kGroundAway, kt::msg::kGroundBack}))
        << "the village's ground back";
}

TEST_F(TimedScreens, LuckyCatClosedMidRainUnbindsItsCoins) {
    ScreenZCMLayer* cat = push(ScreenZCMLayer::create());
    const int before = bodies();
    // The rain is started directly, without a play, so no reveal is running and the close button
    // still works afterwards.
    cat->coinLayer->start();
    stepSeconds(0.55);
    EXPECT_GT(cat->coinLayer->getBoundCoins(), 0);
    cat->coinLayer->stop();
    // No frame is stepped after the stop: the coins must be unbound by the call itself and not by
    // a later fade.
    EXPECT_EQ(cat->coinLayer->getBoundCoins(), 0);
    EXPECT_LE(bodies(), before + 1);
    tapNode(cat->closeBtn);
    stepFrames(2);
    EXPECT_EQ(top<ScreenZCMLayer>(), nullptr);
}

TEST_F(TimedScreens, LuckyCatCountsDownFromItsEnd) {
    ReturnZhaoCaiMaoData::instance()->endTime = kNow + 5;
    ScreenZCMLayer* cat = push(ScreenZCMLayer::create());
    // Five seconds less three whole ticks leaves 2. Four more seconds carry the clock past the
    // end, where the countdown must hold at zero.
    stepSeconds(3.05);
    EXPECT_EQ(cat->countdownLabel->getString(), TMStringFromSecondsClockStyle(2));
    stepSeconds(4);
    EXPECT_EQ(cat->countdownLabel->getString(), TMStringFromSecondsClockStyle(0));
    EXPECT_EQ(top<ScreenZCMLayer>(), cat) << "the end does not close it";
}

}  // namespace
}  // namespace kt::test
