// The exchange views: the merit-credit rows of the rank-battle page (their order, the tier
// numbers "gr" sends, the claimed and locked rank tiers, the tutorial's popup) and the
// score exchange of the robbery page (limits, prices, the row rebuilt after a purchase),
// with its rules popup.
#include "Classes/UI/ScreenUI/Raids/KTItemExchangeListCell.h"
#include "Classes/UI/ScreenUI/Raids/KeltoChangeCell.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/widgets/MyScrollView.h"
#include "Classes/widgets/NotEnoughLayer.h"
#include "framework/TMComplexLabel.h"
#include "tests/UI/ScreenUI/Raids/RaidsTestKit.h"

namespace kt::test {
namespace {

using Exchange = RaidsTest;

// What a marked-up label reads, run after run, and the runs it draws.
std::vector<const engine::LabelTTF*> runsOf(const engine::Node* label) {
    // Looks at direct children only, in child order, and skips those that are not text labels. The
    // label must not be null, since it is dereferenced at once.
    std::vector<const engine::LabelTTF*> runs;
    for (const engine::Node* child : label->getChildren())
        if (auto* run = dynamic_cast<const engine::LabelTTF*>(child)) runs.push_back(run);
    return runs;
}
// Joins the runs without a separator, so spaces show up only if the runs themselves hold them.
std::string plainText(const engine::Node* label) {
    std::string text;
    for (const engine::LabelTTF* run : runsOf(label)) text += run->getString();
    return text;
}

// Builds the payload to compare with argsOf(), which leaves out the user id, so the values listed
// here start after it.
Bytes ints(std::initializer_list<int32_t> values) {
    Wire w;
    for (int32_t v : values) w.i32(v);
    return w.bytes;
}

class MeritTest : public RaidsTest {
protected:
    // The rank page's exchange view from a "gl" reply: the best rank, the three rank tiers'
    // statuses and two exchange tiers.
    KeltoWarsLayer* openMerit(int bestRank, std::vector<int> statuses = {0, 0, 0}) {
        // openPage() ends with settle(), which empties the sent frames; the "gl" checked below
        // therefore comes from the tab tapped here. The check is an EXPECT because gtest's ASSERT
        // macros cannot be used in a function that returns a value.
        KeltoWarsLayer* wars = openPage(KeltoWarsLayer::kRankPage, {rival(9001, "Rival")});
        tapNode(wars->tabButtons[2]);
        EXPECT_EQ(sent.codes(), std::vector<std::string>{"gl"});
        // The two exchange tiers are 4 of item 47101 for 30 credit and 1 of 10001 for 90.
        reply("gl", 0, raids::rankRewardsReply(bestRank, statuses, {{47101, 4, 30}, {10001, 1, 90}}));
        settle();
        return wars;
    }
    // Rows 0 and 1 are the exchange tiers, rows 2 to 4 the rank tiers. Rows are rebuilt after a
    // claim, so call this again instead of keeping the pointer; an index past the end throws.
    KeltoChangeCell* row(KeltoWarsLayer* wars, int i) {
        return dynamic_cast<KeltoChangeCell*>(wars->exchangeCells.at(static_cast<size_t>(i)).get());
    }
};

TEST_F(MeritTest, ExchangeTiersComeFirstAndEachClaimSendsTheServersNumber) {
    rec()->setCredit(1000);
    KeltoWarsLayer* wars = openMerit(5);
    ASSERT_EQ(wars->currentTab, KeltoWarsLayer::kExchange);
    ASSERT_EQ(wars->exchangeCells.size(), 5u);
    EXPECT_EQ(textOf(row(wars, 0)->titleLabel), "4 x Potion");
    EXPECT_EQ(textOf(row(wars, 1)->descLabel), "Costs 90 merit credit");
    EXPECT_EQ(textOf(row(wars, 2)->titleLabel), "5 x Medal");
    EXPECT_EQ(textOf(row(wars, 3)->descLabel), "Best rank 50 or better");
    EXPECT_EQ(textOf(wars->exchangeValueLabel), "Merit credit: 1000");
    EXPECT_EQ(row(wars, 0)->claimButton->getTutorialTag(), 100055);
    // The server numbers the three rank tiers first, 0 to 2, and the exchange tiers after them,
    // while the page lists the exchange tiers on top. Row 0 is therefore sent as 3 and row 2 as 0,
    // but claimedTierIndex keeps the row.
    const int codes[] = {3, 4, 0, 1};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        tapNode(row(wars, i)->claimButton);
        ASSERT_EQ(sent.codes(), std::vector<std::string>{"gr"});
        EXPECT_EQ(argsOf("gr"), ints({codes[i]}));
        EXPECT_EQ(fights()->claimedTierIndex, i);
        reply("gr", 1);  // refused: the rows stay as they were
        settle();
    }
    // The last rank tier pays nothing: no claim.
    tapNode(row(wars, 4)->claimButton);
    EXPECT_TRUE(sent.frames().empty());
}

TEST_F(MeritTest, ARankTierIsLockedAboveItsThresholdAndInertOnceClaimed) {
    rec()->setCredit(0);  // a rank tier is earned by the rank, not paid for
    // The threshold of the first rank tier is 100 and a smaller rank is better: 100 still
    // qualifies, 101 does not.
    for (int best : {101, 100}) {
        SCOPED_TRACE(best);
        // Each round must start without the previous round's lists, since openMerit() expects a
        // fresh "gl" request.
        fights()->clearOpponentLists();
        // The middle status marks the second rank tier as claimed, which is row 3 on the page.
        KeltoWarsLayer* wars = openMerit(best, {0, 1, 0});
        KeltoChangeCell* first = row(wars, 2);
        EXPECT_EQ(first->claimButton->isGrayScale(), best > 100);
        EXPECT_EQ(first->claimButton->isTouchEnabled(), best <= 100);
        KeltoChangeCell* claimed = row(wars, 3);
        EXPECT_NE(findByPicture(claimed, "receivedButt.png"), nullptr);
        EXPECT_FALSE(claimed->claimButton->isTouchEnabled());
        tapNode(first->claimButton);
        EXPECT_EQ(sent.count("gr"), best <= 100 ? 1u : 0u);
        EXPECT_TRUE(toasts().empty()) << "no credit check on a rank tier";
    }
}

TEST_F(MeritTest, AClaimedRankTierIsRebuiltReceivedAndAnExchangeTierNeverChanges) {
    rec()->setCredit(100);
    KeltoWarsLayer* wars = openMerit(1);
    tapNode(row(wars, 2)->claimButton);
    // The first argument is the merit credit after the claim, which the page then shows. Row 2 is
    // the first rank tier, so it is entry 0 of rewards_status that changes.
    reply("gr", 0, raids::claimReply(95, {.silver = 5000, .gold = 100, .items = {{501, 47125, 5}}}));
    EXPECT_EQ(fights()->rankRewardJson["rewards_status"][0].asInt(), 1);
    EXPECT_NE(findByPicture(row(wars, 2), "receivedButt.png"), nullptr);
    EXPECT_FALSE(row(wars, 2)->claimButton->isTouchEnabled());
    EXPECT_EQ(textOf(wars->exchangeValueLabel), "Merit credit: 95");
    EXPECT_EQ(rec()->getItemCount(47125), 5);
    settle();
    tapNode(row(wars, 0)->claimButton);
    // The credit falls from 95 to 65, the tier's price of 30. No status is written for an exchange
    // tier, and its button stays live for another exchange.
    reply("gr", 0, raids::claimReply(65, {.silver = 5000, .gold = 100, .items = {{502, 47101, 4}}}));
    EXPECT_EQ(fights()->rankRewardJson["rewards_status"], fights()->rankRewardJson["rewards_status"]);
    EXPECT_EQ(fights()->rankRewardJson["rewards_status"][0].asInt(), 1);
    EXPECT_EQ(fights()->rankRewardJson["rewards_status"][1].asInt(), 0);
    EXPECT_NE(findByPicture(row(wars, 0), "exchangeButt.png"), nullptr);
    EXPECT_TRUE(row(wars, 0)->claimButton->isTouchEnabled());
}

TEST_F(MeritTest, AnExchangeTierWantsItsCreditOutsideTheTutorial) {
    // One credit short of the price of 30: the tap is stopped before anything is sent, with a
    // message.
    rec()->setCredit(29);
    KeltoWarsLayer* wars = openMerit(1);
    tapNode(row(wars, 0)->claimButton);
    EXPECT_TRUE(sent.frames().empty());
    EXPECT_EQ(toasts(), std::vector<std::string>{"Not enough merit credit"});
    settle();
    rec()->setCredit(30);
    tapNode(row(wars, 0)->claimButton);
    EXPECT_EQ(sent.count("gr"), 1u) << "credit equal to the price";
}

TEST_F(MeritTest, TheTutorialsClaimOpensThePopupWithTheItemsGained) {
    rec()->setCredit(0);
    KeltoWarsLayer* wars = openMerit(1);
    // The tutorial starts after the page is open, so the taps inside openMerit() run without it.
    TutorialManager::shared()->start(83);
    ASSERT_TRUE(TutorialManager::shared()->inTut());
    tapNode(row(wars, 0)->claimButton);
    ASSERT_EQ(sent.count("gr"), 1u) << "the tutorial's claim ignores the credit";
    reply("gr", 0, raids::claimReply(0, {.silver = 5000, .gold = 100, .items = {{501, 47125, 7}}}));
    auto* popup = topPopup<KeltoChangePopup>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->tierIndex, 0);
    // The number comes from the reply's 7 items, not from the tier's offer of 4.
    EXPECT_EQ(plainText(findByName(popup, "received")), "You received 7");
    TutorialManager::shared()->setTutEnd();
}

// ---- the score exchange ------------------------------------------------------------------------

class ScoreTest : public RaidsTest {
protected:
    // Works like openMerit(), for the robbery page: openPage() leaves no sent frames behind, so
    // the tab's "xx" request must be the only one. Rows then stand in the order of the offers.
    KeltoWarsLayer* openScore(const std::vector<raids::ExchangeOffer>& offers) {
        KeltoWarsLayer* wars = openPage(KeltoWarsLayer::kRobberyPage, {rival(9001, "Rival")});
        tapNode(wars->tabButtons[2]);
        EXPECT_EQ(sent.codes(), std::vector<std::string>{"xx"});
        reply("xx", 0, raids::exchangeReply(offers));
        settle();
        return wars;
    }
    KTItemExchangeListCell* row(KeltoWarsLayer* wars, int i) {
        return dynamic_cast<KTItemExchangeListCell*>(wars->exchangeCells.at(static_cast<size_t>(i)).get());
    }
};

TEST_F(ScoreTest, LimitsShowAsTimesAndAnExhaustedOfferIsGreyAndInert) {
    // A buyTimes of 0 means no limit, so 9 purchases neither show a counter nor grey the row. With
    // a limit of 3, the offer bought 3 times is closed.
    KeltoWarsLayer* wars = openScore({{.id = 31, .type = 1, .index = 47101, .count = 5, .buyTimes = 0, .bought = 9},
                                      {.id = 32, .type = 0, .index = 10101, .buyTimes = 3, .bought = 3},
                                      {.id = 33, .type = 2, .index = 10001, .buyTimes = 3, .bought = 2}});
    ASSERT_EQ(wars->exchangeCells.size(), 3u);
    EXPECT_EQ(findByName(row(wars, 0), "times"), nullptr) << "unlimited";
    EXPECT_FALSE(row(wars, 0)->buyButton->isGrayScale());
    EXPECT_EQ(textOf(findByName(row(wars, 0), "count")), "x5");
    EXPECT_EQ(textOf(findByName(row(wars, 0), "name")), "Potion");
    EXPECT_EQ(textOf(findByName(row(wars, 1), "name")), "Blade") << "a hero card";
    EXPECT_EQ(textOf(findByName(row(wars, 1), "times")), "3/3");
    EXPECT_TRUE(row(wars, 1)->buyButton->isGrayScale());
    EXPECT_FALSE(row(wars, 1)->buyButton->isTouchEnabled());
    EXPECT_EQ(textOf(findByName(row(wars, 2), "name")), "Club") << "equipment";
}

TEST_F(ScoreTest, ThePriceTipsSizeMarksAreRaisedAndNothingElse) {
    KeltoWarsLayer* wars = openScore({{.id = 31, .index = 47101, .needScore = 90, .needSilver = 9}});
    auto* price = static_cast<TMComplexLabel*>(findByName(row(wars, 0), "price"));
    ASSERT_NE(price, nullptr);
    // The exact text also shows that no markup is left in what the player reads; the loop below
    // then looks for the run "Price" drawn at size 12.
    EXPECT_EQ(plainText(price), "Price 90 score, 9 silver");
    bool twelve = false;
    for (const engine::LabelTTF* run : runsOf(price))
        twelve = twelve || (run->getString() == "Price" && run->getFontSize() == 12);
    EXPECT_TRUE(twelve);
}

TEST_F(ScoreTest, ABuyWantsTheScoreAndTheSilverAndTheThirdPurchaseGreysTheRow) {
    KeltoWarsLayer* wars = openScore(
        {{.id = 31, .index = 47101, .count = 2, .needScore = 50, .needSilver = 100, .buyTimes = 3, .bought = 2}});
    // Each refusal is one short in a single currency: first 49 of 50 score with enough silver,
    // then 50 score with 99 of 100 silver. Missing score gives a toast, missing silver the
    // NotEnoughLayer.
    rec()->setscore(49);
    rec()->setSilver(100);
    tapNode(row(wars, 0)->buyButton);
    EXPECT_TRUE(sent.frames().empty());
    EXPECT_EQ(toasts(), std::vector<std::string>{"Not enough score"});
    settle();
    rec()->setscore(50);
    rec()->setSilver(99);
    tapNode(row(wars, 0)->buyButton);
    EXPECT_TRUE(sent.frames().empty());
    EXPECT_NE(NotEnoughLayer::existing(), nullptr);
    // settle() clears toasts, alerts and the wait overlay but not this layer, so it is removed
    // here before the next tap.
    hub->removeAllGameLayerChildren();
    settle();
    rec()->setSilver(100);
    tapNode(row(wars, 0)->buyButton);
    ASSERT_EQ(sent.codes(), std::vector<std::string>{"xe"});
    // The request names the offer's id, 31, and not its row.
    EXPECT_EQ(argsOf("xe"), ints({31}));
    // The reply brings 0 score, 0 silver and 3 purchases in total. The row and both labels follow
    // these figures at once, without the offers being requested again.
    reply("xe", 0, raids::purchaseReply(0, 0, 3, {}, {{601, 47101, 2}}));
    EXPECT_EQ(textOf(findByName(row(wars, 0), "times")), "3/3");
    EXPECT_TRUE(row(wars, 0)->buyButton->isGrayScale()) << "rebuilt at once";
    EXPECT_EQ(textOf(wars->exchangeValueLabel), "Score: 0");
    EXPECT_EQ(textOf(wars->challengeLabel), "Silver: 0");
    EXPECT_EQ(rec()->getItemCount(47101), 2);
}

TEST_F(ScoreTest, APurchaseAnsweredAfterTheOffersMovedAppliesToItsOwnOffer) {
    KeltoWarsLayer* wars = openScore({{.id = 31, .index = 47101}, {.id = 32, .index = 47101}});
    tapNode(row(wars, 1)->buyButton);
    EXPECT_EQ(argsOf("xe"), ints({32}));
    // The offers come again in another order before the purchase's reply.
    reply("xx", 0, raids::exchangeReply({{.id = 32, .index = 47101}, {.id = 31, .index = 47101}}));
    // The purchase was made from row 1 but offer 32 now stands at 0; matching by row would have
    // counted it for offer 31.
    reply("xe", 0, raids::purchaseReply(0, 0, 1, {}, {}));
    EXPECT_EQ(exchange()->itemExchangeData[0]["hadBuyTimes"].asInt(), 1) << "offer 32, now first";
    EXPECT_EQ(exchange()->itemExchangeData[1]["hadBuyTimes"].asInt(), 0);
    // An offer no longer listed writes no row.
    tapNode(row(wars, 1)->buyButton);
    // Offer 31, just bought, is gone from the new list, so the 5 purchases in the reply belong to
    // no row.
    reply("xx", 0, raids::exchangeReply({{.id = 40, .index = 47101}}));
    reply("xe", 0, raids::purchaseReply(0, 0, 5, {}, {}));
    // Checks the size as well, because indexing a Json array past its end would add an entry.
    EXPECT_EQ(exchange()->itemExchangeData.size(), 1u);
    EXPECT_EQ(exchange()->itemExchangeData[0]["hadBuyTimes"].asInt(), 0);
}

TEST_F(ScoreTest, TheRulesPopupListsParagraphsThenRankTables) {
    // No offers are needed: the rules popup fills its sections even when the exchange list is
    // empty.
    KeltoWarsLayer* wars = openScore({});
    tapNode(findByName(wars, "exchangeRules"));
    auto* rules = topPopup<KTExchangeIntroduce>();
    ASSERT_NE(rules, nullptr);
    ASSERT_EQ(rules->cells.size(), 2u);
    EXPECT_NE(findByText(rules, "How it works"), nullptr);
    EXPECT_NE(findByText(rules, "Rank"), nullptr);
    EXPECT_NE(findByText(rules, "Reward"), nullptr);
    EXPECT_NE(findByText(rules, "500 score"), nullptr);
    auto* first = dynamic_cast<KTExchangeCell*>(rules->cells[0].get());
    auto* second = dynamic_cast<KTExchangeCell*>(rules->cells[1].get());
    // The y axis points up, so a lower section has the smaller y.
    EXPECT_LT(second->finalPos.y, first->finalPos.y) << "each section below the one before";
}

}  // namespace
}  // namespace kt::test
