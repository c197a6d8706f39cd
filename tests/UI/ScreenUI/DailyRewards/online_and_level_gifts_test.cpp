// The online-time reward against the device up-time, and the level gifts: their states,
// the page they open on, the linked lists, the icons' scale, a claim ("ur") and its reply.
#include <gtest/gtest.h>

#include "Classes/UI/ScreenUI/DailyRewards/OnlineReward/KTOnlineRewardBtn.h"
#include "Classes/UI/ScreenUI/DailyRewards/OnlineReward/KTOnlineRewardLayer.h"
#include "Classes/UI/ScreenUI/DailyRewards/Welfare/KTLevelupRewardLayer.h"
#include "Classes/widgets/MyScrollView.h"
#include "engine/Clock.h"
#include "framework/KTMessages.h"
#include "framework/TMButton.h"
#include "tests/UI/ScreenUI/DailyRewards/DailyTestKit.h"

namespace kt::test {
namespace {

using OnlineReward = DailyTest;
using LevelGifts = DailyTest;

// Whole seconds, the fraction dropped. Passed as the third argument of updateOnlineData it marks
// when the pair arrived, and the time left is counted from that moment.
int upTime() { return static_cast<int>(engine::Clock::uptimeSeconds()); }

TEST_F(OnlineReward, TheTimeLeftCountsWithTheUpTimeFromThePairsArrival) {
    ReturnBaseData* rec = ReturnBaseData::instance();
    // 20 seconds already counted on step 0, which takes 60, so 40 remain. Step 1 takes 120, as the
    // second pair below shows.
    rec->updateOnlineData(20, 0, upTime());
    EXPECT_EQ(rec->getOnlineRewradTimeLeft(), 40);
    KTOnlineRewardBtn* button = KTOnlineRewardBtn::create();
    root->addChild(button);
    EXPECT_TRUE(button->isVisible());
    EXPECT_EQ(button->getCountDownLabel()->getString(), "00:40");
    EXPECT_FALSE(button->getObtainLabel()->isVisible());
    // 60 frames make one second of up-time, so this runs exactly the 40 seconds left.
    stepFrames(60 * 40);
    EXPECT_EQ(rec->getOnlineRewradTimeLeft(), 0);
    EXPECT_EQ(button->getCountDownLabel()->getString(), "00:00") << "exactly 0 still counts";
    // One frame more than a second takes the time left past 0, which is what swaps the countdown
    // for the obtain label.
    stepFrames(61);
    EXPECT_TRUE(button->getObtainLabel()->isVisible());
    EXPECT_FALSE(button->getCountDownLabel()->isVisible());

    // A new pair restarts the countdown from its own arrival.
    rec->updateOnlineData(0, 1, upTime());
    EXPECT_EQ(rec->getOnlineRewradTimeLeft(), 120);
    // No frame is stepped between the new pair and this check, so the label has to change with the
    // update itself and not on the next tick.
    EXPECT_EQ(button->getCountDownLabel()->getString(), "02:00");
    // The button hangs on root directly, while TearDown clears only the hub's game layer and
    // screen children, so the test takes it off itself.
    button->removeFromParentAndCleanup(true);
}

TEST_F(OnlineReward, ThePopupListsTheStepsRewardAndOffersTheTakeOnceDue) {
    // The first number becomes an entry under picture index 49108, and each [id, count] pair
    // follows it. A zero amount adds no entry, and the list of pairs may be absent, as in [0, 0].
    const Json::Value entries = KTOnlineRewardLayer::rewardEntries(parse("[500, 0, [[10101, 1]]]"));
    EXPECT_EQ(entries, parse(R"([{"index": 49108, "count": 500}, {"index": 10101, "count": 1}])"));
    EXPECT_TRUE(KTOnlineRewardLayer::rewardEntries(parse("[0, 0]")).empty());

    ReturnBaseData::instance()->updateOnlineData(59, 0, upTime());
    KTOnlineRewardLayer* popup = KTOnlineRewardLayer::create();
    ASSERT_NE(popup, nullptr);
    hub->addGameLayerChild(popup);
    EXPECT_EQ(popup->getList()->itemTotal, 2);
    EXPECT_FALSE(popup->getTakeButton()->isVisible());
    EXPECT_EQ(popup->getCountDownLabel()->getString(), "00:01");
    // A little over two seconds for the one second left: at 00:00 the countdown still shows, and
    // the take button needs the time to be past it.
    stepFrames(130);
    ASSERT_TRUE(popup->getTakeButton()->isVisible());
    tapNode(popup->getTakeButton());
    EXPECT_EQ(sent.count("uf"), 1u);
    // The local variable hides the fixture's popup template, hence the this->.
    EXPECT_EQ(this->popup<KTOnlineRewardLayer>(), nullptr) << "the popup closes before the request";
}

TEST_F(OnlineReward, ARewardsPicturesFollowTheirTables) {
    // The Bow's "pid" is the text "20202"; the Blade's "0" leaves its own id.
    tables["config"]["onlinereward"][0][1] = parse("[500, 0, [[10102, 1], [10101, 2]]]");
    // The row changed above is step 0's, the step the pair (0, 0) selects, and it has to be
    // installed before the popup is built from it.
    installStatic(tables);
    ReturnBaseData::instance()->updateOnlineData(0, 0, upTime());
    KTOnlineRewardLayer* popup = KTOnlineRewardLayer::create();
    ASSERT_NE(popup, nullptr);
    hub->addGameLayerChild(popup);
    std::vector<std::string> pictures;
    for (engine::Node* cell : popup->getList()->getContainer()->getChildren())
        if (auto* p = dynamic_cast<engine::Sprite*>(findByName(cell, "picture")))
            pictures.push_back(p->getPictureName());
    // The 500 comes first, then the pairs in table order: 10102 is drawn with its pid 20202, while
    // 10101 keeps its own id.
    EXPECT_EQ(pictures, (std::vector<std::string>{"49108_small.png", "20202_small.png", "10101_small.png"}));
}

TEST_F(OnlineReward, TheLastStepHidesTheButtonAndACutReplyChangesNothing) {
    ReturnBaseData* rec = ReturnBaseData::instance();
    rec->updateOnlineData(0, 0, upTime());
    rec->setGold(10);
    KTOnlineRewardBtn* button = KTOnlineRewardBtn::create();
    root->addChild(button);
    Wire w;
    w.ints({0, 2});                           // counted, step 2 of 2: all done
    w.ints({0, 0, 300, 5, 15});               // silver 300, gold 15 (+5)
    // A count of 0 cards, then a count of 1 pack with its five ints (0, 9901, 47001, 1, 0), then a
    // count of 0 gems.
    w.ints({0, 1, 0, 9901, 47001, 1, 0, 0});  // no cards, one hero pack, no gems
    const Bytes reply = w.bytes;
    // With four-byte ints the cuts fall inside the step pair, just after the first int of the
    // money block, inside the pack lists, and one byte before the end. From the second cut on, the
    // finishing step has arrived whole, so a handler that applied values while reading would hide
    // the button here. Everything must be read before anything is stored.
    for (size_t cut : {size_t{4}, size_t{12}, size_t{30}, reply.size() - 1}) {
        SCOPED_TRACE(cut);
        dispatchReply("uf", 0, Bytes(reply.begin(), reply.begin() + static_cast<long>(cut)));
        EXPECT_FALSE(rec->isOnLineRewardFinish());
        EXPECT_EQ(rec->getGold(), 10);
        EXPECT_EQ(rec->getItemCount(47001), 0);
        EXPECT_TRUE(button->isVisible());
    }
    // The whole reply goes to the same record the cut ones left alone, so the pack count of 1
    // below also shows that none of them added a pack.
    dispatchReply("uf", 0, reply);
    EXPECT_TRUE(rec->isOnLineRewardFinish());
    EXPECT_FALSE(button->isVisible());
    EXPECT_EQ(rec->getGold(), 15);
    EXPECT_EQ(rec->getItemCount(47001), 1);
    button->removeFromParentAndCleanup(true);
}

// The claim button of a pack's card (the card carries the level as its tag too).
TMButton* claimButton(KTLevelupRewardLayer* screen, int level) {
    // Searching by type as well as tag passes over the card, which has the same tag but is not a
    // button.
    for (TMButton* b : findAll<TMButton>(screen->getLowerList()))
        if (b->getTag() == level) return b;
    // A locked or already claimed pack has no such button, so tests also use null to check those
    // states.
    return nullptr;
}

// One character per player level, the character at index level - 1 being '1' once that level's
// pack is claimed. The tests pass 150 characters.
void levelStatus(const std::string& s) {
    ReturnBaseData::instance()->set_userLevelupRewardStatus(engine::String::create(s));
}

TEST_F(LevelGifts, AtLevelTwentyThreeTheFirstUnclaimedPackOpensTheScreen) {
    setLevel(23);
    // The ones stand at indexes 4 and 9, so the packs of levels 5 and 10 are claimed. At level 23
    // that leaves 15 and 20 open, and 25 still out of reach.
    levelStatus("0000100001" + std::string(140, '0'));
    const int expected[][2] = {{5, KTLevelupRewardLayer::kClaimed},
                               {10, KTLevelupRewardLayer::kClaimed},
                               {15, KTLevelupRewardLayer::kClaimable},
                               {20, KTLevelupRewardLayer::kClaimable},
                               {25, KTLevelupRewardLayer::kLocked}};
    for (auto [level, state] : expected) {
        EXPECT_EQ(KTLevelupRewardLayer::statusOfRewards(level), state) << level;
    }
    KTLevelupRewardLayer* screen = KTLevelupRewardLayer::create();
    ASSERT_NE(screen, nullptr);
    hub->addScreenUiChild(screen);
    EXPECT_EQ(screen->getPackCount(), 5);
    EXPECT_EQ(screen->getPageIndex(), 2) << "the pack of level 15";
    // Both lists hold more cells than the 5 packs so that the first and last pack can reach the
    // middle: two extra at each end of the upper list, one at each end of the lower.
    EXPECT_EQ(screen->getUpperList()->itemTotal, 9);
    EXPECT_EQ(screen->getLowerList()->itemTotal, 7);
    // Page 2 times the cell width: 66 in the upper list, 160 in the lower.
    EXPECT_FLOAT_EQ(screen->getUpperList()->getContentOffset().x, -132);
    EXPECT_FLOAT_EQ(screen->getLowerList()->getContentOffset().x, -320);
    // Claim buttons on 15 and 20, a lock on 25, the stamps on 5 and 10.
    EXPECT_NE(claimButton(screen, 15), nullptr);
    EXPECT_NE(claimButton(screen, 20), nullptr);
    EXPECT_EQ(claimButton(screen, 25), nullptr);
    EXPECT_EQ(findAllByText(screen->getLowerList(), "Lv 15 gift").size(), 1u);

    setLevel(3);
    levelStatus(std::string(150, '0'));
    KTLevelupRewardLayer* fresh = KTLevelupRewardLayer::create();
    EXPECT_EQ(fresh->getPageIndex(), 0) << "nothing claimable: page 0";
}

TEST_F(LevelGifts, AClaimSendsTheLevelAndItsReplyShowsItemsCardsGemsAndReopensOnThatPack) {
    setLevel(23);
    levelStatus("0000100001" + std::string(140, '0'));
    KTLevelupRewardLayer* screen = KTLevelupRewardLayer::create();
    hub->addScreenUiChild(screen);
    stepFrames(1);
    tapNode(claimButton(screen, 20));
    EXPECT_EQ(argsOf("ur"), std::vector<int32_t>{20});
    // Tapping moves the page from 2 to the claimed pack's own, 3, before any reply arrives, and
    // the reply then reopens the screen there.
    EXPECT_EQ(screen->getPageIndex(), 3);

    Wire w;
    // The ones are at indexes 4, 9 and 14, so this marks level 15 as claimed although 20 was
    // tapped: the states shown afterwards come from the reply's text and not from the request.
    w.str("000010000100001" + std::string(135, '0'));
    w.ints({0, 0, 700, 0, 80});         // silver 700, gold 80, no toasts
    w.ints({1, 0, 7501, 10101, 0});     // a card
    w.ints({1, 0, 9902, 47001, 2, 0});  // two hero packs
    w.ints({1, 0, 9603, 43101});        // a gem
    const Bytes reply = w.bytes;
    // A cut reply changes nothing.
    dispatchReply("ur", 0, Bytes(reply.begin(), reply.end() - 2));
    // The cut falls in the last int, the gem's id, after the whole status text has arrived. Level
    // 15 staying claimable shows that the text is not stored before the rest has been read.
    EXPECT_EQ(KTLevelupRewardLayer::statusOfRewards(15), KTLevelupRewardLayer::kClaimable);
    EXPECT_EQ(popup<KTRewardLayer>(), nullptr);

    dispatchReply("ur", 0, reply);
    EXPECT_EQ(ReturnBaseData::instance()->getSilver(), 700);
    EXPECT_EQ(ReturnBaseData::instance()->getGold(), 80);
    EXPECT_EQ(KTLevelupRewardLayer::statusOfRewards(15), KTLevelupRewardLayer::kClaimed);
    KTRewardLayer* display = popup<KTRewardLayer>();
    ASSERT_NE(display, nullptr);
    const std::vector<KTReward>& got = display->getRewards();
    ASSERT_EQ(got.size(), 3u);
    // Packs are displayed before cards, although the reply lists cards first. The gem's row
    // carries no count and is shown as 1.
    EXPECT_EQ(got[0], (KTReward{4, 47001, 2, 0}));
    EXPECT_EQ(got[1], (KTReward{2, 10101, 1, 0}));
    EXPECT_EQ(got[2], (KTReward{9, 43101, 1, 0}));
    EXPECT_EQ(screen->getPageIndex(), 3);
    // Page 3 times 160.
    EXPECT_FLOAT_EQ(screen->getLowerList()->getContentOffset().x, -480) << "reopened on the claimed pack";
    EXPECT_EQ(claimButton(screen, 15), nullptr);
}

TEST_F(LevelGifts, AClaimThatGaveNothingOpensNoDisplay) {
    setLevel(23);
    levelStatus(std::string(150, '0'));
    KTLevelupRewardLayer* screen = KTLevelupRewardLayer::create();
    hub->addScreenUiChild(screen);
    Wire w;
    w.str(std::string(150, '1'));
    // Five zeros for the money block, then zero counts of cards, packs and gems. The status text
    // is still taken over, but with nothing to show no display opens.
    w.ints({0, 0, 0, 0, 0, 0, 0, 0});
    dispatchReply("ur", 0, w.bytes);
    EXPECT_EQ(popup<KTRewardLayer>(), nullptr);
    EXPECT_EQ(KTLevelupRewardLayer::statusOfRewards(20), KTLevelupRewardLayer::kClaimed);
}

TEST_F(LevelGifts, TheListsFollowEachOtherAndTheIconsScaleWithTheirDistanceFromTheMiddle) {
    setLevel(23);
    levelStatus(std::string(150, '0'));
    KTLevelupRewardLayer* screen = KTLevelupRewardLayer::create();
    hub->addScreenUiChild(screen);
    // Setting currentPage and calling the scroll callback stands in for a drag. The page counts
    // the extra leading cells, so upper page 5 is pack 3 (5 - 2), which puts the lower list at -3
    // * 160.
    screen->getUpperList()->currentPage = 5;
    screen->scrollViewDidScroll(screen->getUpperList());
    stepFrames(30);
    EXPECT_FLOAT_EQ(screen->getLowerList()->getContentOffset().x, -480);
    // The lower list has one leading cell, so page 2 is pack 1 and the upper list goes to -66.
    screen->getLowerList()->currentPage = 2;
    screen->scrollViewDidScroll(screen->getLowerList());
    stepFrames(30);
    EXPECT_FLOAT_EQ(screen->getUpperList()->getContentOffset().x, -66);

    const float W = 480, icon = 40;
    // The first argument is the icon's left edge, so subtracting half the icon puts its centre in
    // the middle, where the scale peaks at 1.2. It falls evenly to 0.7 towards either edge.
    EXPECT_FLOAT_EQ(KTLevelupRewardUpperCell::scaleAt(W / 2 - icon / 2, icon, W), 1.2f);
    EXPECT_FLOAT_EQ(KTLevelupRewardUpperCell::scaleAt(W, icon, W), 0.7f) << "the right edge";
    EXPECT_FLOAT_EQ(KTLevelupRewardUpperCell::scaleAt(W * 3, icon, W), 0.7f) << "never below 0.7";
    // Left of the screen counts as its left edge.
    EXPECT_FLOAT_EQ(KTLevelupRewardUpperCell::scaleAt(-300, icon, W), KTLevelupRewardUpperCell::scaleAt(0, icon, W));
    // The icon's centre is at 20, and 20 of the 240 to the middle adds 0.5 * 20 / 240, about 0.742
    // in all.
    EXPECT_NEAR(KTLevelupRewardUpperCell::scaleAt(0, icon, W), 0.7f + 0.5f * icon / W, 1e-5);
    // The centre is at 120, halfway to the middle, so half of the 0.5 range is added to 0.7.
    EXPECT_NEAR(KTLevelupRewardUpperCell::scaleAt(W / 4 - icon / 2, icon, W), 0.95f, 1e-5);
}

}  // namespace
}  // namespace kt::test
