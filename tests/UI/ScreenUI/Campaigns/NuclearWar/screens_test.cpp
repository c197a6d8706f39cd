// The campaign screen, its stage maps, the score shop and the rules through the scene
// graph: battlefield and stage locks, the fights bought and bought back, the tabs and
// what redraws them, the privilege heroes, and the purchase or the score-short alert.
#include "Classes/UI/ScreenUI/Campaigns/NuclearWar/NuclearWarDetailPopup.h"
#include "Classes/UI/ScreenUI/ScreenShop/KTRechargeLayer.h"
#include "Classes/UI/ScreenUI/Squads/SetSquadLayer.h"
#include "Classes/widgets/MyScrollView.h"
#include "engine/LabelTTF.h"
#include "framework/KTMessages.h"
#include "framework/TMComplexLabel.h"
#include "tests/UI/ScreenUI/Campaigns/NuclearWar/NuclearWarTestKit.h"

namespace kt::test {
namespace {

// Adds two helpers that turn a row of buttons into a pattern of locks, so a test can compare a
// whole screen at once. A button counts as open when it exists, takes touches and is not gray; a
// missing one reads as locked.
class NuclearWarScreens : public NuclearWarTest {
protected:
    std::vector<bool> openFields(NuclearWarChoiceWay* s) {
        std::vector<bool> open;
        for (TMButton* b : s->battlefieldButtons) open.push_back(b && b->isTouchEnabled() && !b->isGrayScale());
        return open;
    }
    std::vector<bool> openStages(NuclearWarLevel* map) {
        std::vector<bool> open;
        for (TMButton* b : map->stageButtons) open.push_back(b && b->isTouchEnabled() && !b->isGrayScale());
        return open;
    }
};

TEST_F(NuclearWarScreens, BattlefieldLocksFollowTheFurthestStage) {
    using V = std::vector<bool>;
    // The furthest stage opens its own battlefield and those before it: kFirstStage + 14 gives 14
    // / 6 = 2, so battlefields 0 to 2 are open. One past the last stage opens all five, and an id
    // below the first still leaves battlefield 0 open.
    const std::pair<int, V> cases[] = {
        {kFirstStage, {true, false, false, false, false}},
        {kFirstStage + 14, {true, true, true, false, false}},
        {kFirstStage + 30, {true, true, true, true, true}},
        {kFirstStage - 1, {true, false, false, false, false}},
    };
    for (const auto& [id, open] : cases) {
        m->currentLevelId = id;
        NuclearWarChoiceWay* s = openCampaign();
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(openFields(s), open) << id;
        EXPECT_GT(s->battlefieldButtons[0]->getInternalImg()->numberOfRunningActions(), 0u) << "open ones animate";
        if (!open[1]) {
            EXPECT_EQ(s->battlefieldButtons[1]->getInternalImg()->numberOfRunningActions(), 0u);
        }
        // The screen is closed so that the next case builds its buttons from the new
        // currentLevelId.
        hub->closeScreenChildrens();
        stepFrames(1);
    }
}

TEST_F(NuclearWarScreens, StageMapLocksAndModeIcons) {
    // Position 8 is the third stage of battlefield 1 (8 - 6 = 2), so buttons 0 to 2 are open there
    // and 3 to 5 locked.
    m->currentLevelId = kFirstStage + 8;
    m->attemptsLeft = 2;
    NuclearWarChoiceWay* s = openCampaign();
    NuclearWarLevel* map = openMap(s, 1);
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(openStages(map), (std::vector<bool>{true, true, true, false, false, false}));
    for (int st = 0; st < 6; ++st) {
        auto* icon = static_cast<engine::Sprite*>(findByName(map->stageButtons[st], "modeIcon"));
        // The icon follows the stage's position over the whole campaign, not within its map.
        // Battlefield 1 starts at position 6, so button 0 is even and shows gongjiIcon.png, button
        // 1 the other.
        EXPECT_EQ(icon->getPictureName(), (6 + st) % 2 == 0 ? "gongjiIcon.png" : "fangyuIcon.png") << st;
    }
    EXPECT_EQ(textOf(findByName(map, "fightsLeft")), tip(51001) + "2");
    map->onClose();
    stepFrames(1);
    NuclearWarLevel* first = openMap(s, 0);
    // A battlefield the player has already passed has all of its six stages open.
    EXPECT_EQ(openStages(first), std::vector<bool>(6, true));
}

TEST_F(NuclearWarScreens, AFightsReplyRedrawsTheMapAndTheBattlefieldsItsBattleCoversOnTheNextFrame) {
    m->currentLevelId = kFirstStage + 5;
    m->attemptsLeft = 5;
    NuclearWarChoiceWay* s = openCampaign();
    NuclearWarLevel* map = openMap(s, 0);
    ASSERT_NE(map, nullptr);
    FightReply won;
    won.left = 4;
    won.levelId = kFirstStage + 6;  // the second battlefield opens
    reply("3b", 0, won.bytes());
    // The model already holds the reply's values here, but the redraw waits for the next frame.
    // Until then both the map and the battlefields behind it keep their old state.
    EXPECT_EQ(textOf(findByName(map, "fightsLeft")), tip(51001) + "5") << "not in the reply's frame";
    EXPECT_EQ(openFields(s), (std::vector<bool>{true, false, false, false, false}));
    stepFrames(1);
    EXPECT_EQ(textOf(findByName(map, "fightsLeft")), tip(51001) + "4");
    // The furthest stage now lies beyond this map's six, so they all stay open while battlefield 1
    // unlocks behind it.
    EXPECT_EQ(openStages(map), std::vector<bool>(6, true));
    EXPECT_EQ(openFields(s), (std::vector<bool>{true, true, false, false, false}));
    // A bought fight is no battle: the map shows it at once.
    reply("3g", 0, Wire().ints({85, 3}).bytes);
    EXPECT_EQ(textOf(findByName(map, "fightsLeft")), tip(51001) + "3");
}

TEST_F(NuclearWarScreens, PressingAStageFightsInMode400) {
    m->attemptsLeft = 1;
    NuclearWarLevel* map = openMap(openCampaign(), 0);
    SentFrames sent;
    tapNode(map->stageButtons[0]);
    ASSERT_EQ(sent.frames().size(), 1u);
    EXPECT_EQ(sent.frames()[0].code, "3b");
    // The payload names the stage by its id, not by the button's position on the map.
    EXPECT_EQ(sent.frames()[0].payload, user(Wire().i32(kFirstStage).bytes));
    // The mode is set with the request, before any reply has come in.
    EXPECT_EQ(root->battleMode, 400);
    sent.clear();
    tapNode(map->stageButtons[3]);
    EXPECT_TRUE(sent.frames().empty()) << "a locked stage takes no touch";
}

TEST_F(NuclearWarScreens, TheFormationButtonOpensTheFormationOnItsSquadsTab) {
    NuclearWarLevel* map = openMap(openCampaign(), 0);
    ASSERT_NE(map, nullptr);
    // selectTab is static and outlives a screen. Setting it to 2 first proves that the button
    // itself picks tab 1 and does not inherit whatever was left there.
    SetSquadLayer::selectTab = 2;
    tapNode(findByName(map, "formation"));
    stepFrames(1);
    auto* formation = top<SetSquadLayer>();
    ASSERT_NE(formation, nullptr);
    EXPECT_EQ(formation->currentTab, 1);
}

TEST_F(NuclearWarScreens, NoFightsLeftOffersWhatTheVipLevelAllows) {
    // One press on a stage with no fights left: the VIP level, fights already bought and gold
    // going in, then the alert, toast, request codes and recharge screen expected. The last two
    // are judged after the alert's button 0 is pressed, where there is an alert.
    struct Case {
        int vip, bought, gold;
        const char* tag;  // alert, or null
        bool toast51019;
        std::vector<std::string> sentOnSure;
        bool topUp;
    };
    // A fight costs 20 gold. With 100 gold "3c" goes out; with 5 the recharge screen opens
    // instead. Six fights bought at level 3 leave no more to buy, so a toast replaces the alert.
    // Level 0 is sent to recharge even with enough gold.
    const Case cases[] = {
        {2, 1, 100, "buy_times", false, {"3c"}, false},
        {2, 1, 5, "buy_times", false, {}, true},
        {3, 6, 100, nullptr, true, {}, false},
        {0, 0, 100, "recharge", false, {}, true},
    };
    for (const Case& c : cases) {
        // The VIP level is reached through the money recharged: 0, 10, 100 and 1000 stand for
        // levels 0 to 3.
        rec()->setrmb_recharged(c.vip == 0 ? 0 : (c.vip == 1 ? 10 : (c.vip == 2 ? 100 : 1000)));
        rec()->setGold(c.gold);
        m->attemptsLeft = 0;
        m->attemptsBought = c.bought;
        NuclearWarLevel* map = openMap(openCampaign(), 0);
        // Recording starts after the map is open, so the codes compared below come from the press
        // and the alert alone.
        SentFrames sent;
        map->levelBtnDown(map->stageButtons[0]);
        stepFrames(1);
        MyAlertView* a = alert();
        if (c.tag) {
            ASSERT_NE(a, nullptr) << c.vip;
            EXPECT_EQ(a->alertTag, c.tag);
            if (std::string(c.tag) == "buy_times") {
                // Level 2 allows three bought fights, and one is used: 3 - 1 = 2 left.
                EXPECT_EQ(a->getMessages().at(0), "Buy a fight for 20 gold? 2 left");
            }
            press(a, 0);
        } else {
            EXPECT_EQ(a, nullptr);
        }
        EXPECT_EQ(toastShown(tip(51019)), c.toast51019) << c.vip;
        EXPECT_EQ(sent.codes(), c.sentOnSure) << c.vip;
        EXPECT_EQ(top<KTRechargeLayer>() != nullptr, c.topUp) << c.vip;
        // The short-of-gold toast belongs to the case with 5 gold. The level 0 case also reaches
        // the recharge screen, but holds 100.
        if (c.topUp && c.gold < 20) {
            EXPECT_TRUE(toastShown(tip(50764)));
        }
        hub->closeScreenChildrens();
        // Lets alerts and toasts run out, so that the next case does not see those of this one.
        stepFrames(200);
    }
}

TEST_F(NuclearWarScreens, ALostFightOffersTheBuyBackAndAWinDoesNot) {
    NuclearWarLevel* map = openMap(openCampaign(), 0);
    ASSERT_NE(map, nullptr);
    // The message alone stands for the lost battle; no fight has to be played to get the offer.
    TMMessageManager::shared()->postMessage(kt::msg::kNuclearWarFightLost);
    stepFrames(1);
    MyAlertView* a = alert();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->alertTag, "buyLoseTimes");
    EXPECT_EQ(a->getMessages().at(0), "Buy the lost fight back for 15 gold?");
    SentFrames sent;
    press(a, 0);
    EXPECT_EQ(sent.codes(), std::vector<std::string>{"3g"});
    // The reply's 85 is the 100 gold held less the price of 15, and its 1 is the fight given back,
    // which the map must show.
    reply("3g", 0, Wire().ints({85, 1}).bytes);
    stepFrames(1);
    EXPECT_EQ(textOf(findByName(top<NuclearWarLevel>(), "fightsLeft")), tip(51001) + "1") << "the map redraws";
}

TEST_F(NuclearWarScreens, ShopTabWaitsForItsReplyAndAFightOnTheHeroTabRedrawsNothing) {
    ReturnChatData::shared()->barrageOn = true;
    NuclearWarChoiceWay* s = openCampaign();
    // Comments are switched on before the screen opens, and this one is added once it is up, so
    // exactly one is flying when the shop is requested.
    ReturnChatData::shared()->addMsgForBarrageDataWitnStr("hello");
    ASSERT_EQ(s->flyingCount, 1);
    SentFrames sent;
    tapNode(s->shopTab);
    EXPECT_EQ(sent.codes(), std::vector<std::string>{"3f"});
    // The tap sends the request and nothing else. The tab changes, and the flying comments go, on
    // the frame after the shop reply.
    EXPECT_EQ(s->currentTab, 0);
    EXPECT_EQ(s->flyingCount, 1) << "comments stay until 269";
    reply("3f", 0, shopBytes(60, {{47101, 2, 60}, {43001, 1, 90}}));
    stepFrames(1);
    EXPECT_EQ(s->currentTab, 1);
    EXPECT_EQ(s->flyingCount, 0);
    EXPECT_TRUE(s->scoreBar->isVisible());
    EXPECT_EQ(textOf(s->scoreLabel), "60");
    EXPECT_EQ(textOf(findByName(findByName(s, "row0"), "desc")), "a potion");
    EXPECT_EQ(textOf(findByName(findByName(s, "row1"), "desc")), "a red gem") << "a gem row shows its desc";

    s->heroBtnDown();
    // Keeps the node itself to compare afterwards: a rebuilt tab would put another node in its
    // place, even if it looked the same.
    engine::Node* content = s->content;
    reply("3b", 0, FightReply().bytes());
    EXPECT_EQ(s->content, content) << "the hero tab is not redrawn";
    EXPECT_EQ(s->currentTab, 2);
}

TEST_F(NuclearWarScreens, PrivilegeHeroesComeFromTheGroup) {
    m->privilegeGroup = 1;
    NuclearWarChoiceWay* s = openCampaign();
    s->heroBtnDown();
    for (int id : {10105, 10106, 10107, 10108}) EXPECT_NE(findByName(s->content, "hero" + std::to_string(id)), nullptr);
    // A hero outside the group must be absent, which shows that the group selects the heroes and
    // does not add to a fixed set.
    EXPECT_EQ(findByName(s->content, "hero10101"), nullptr);
}

TEST_F(NuclearWarScreens, ShopBuysWithEnoughScoreElseOffersTheBattlefields) {
    m->score = 60;
    NuclearWarChoiceWay* s = openCampaign();
    // The reply is fed without a tap on the shop tab; its arrival alone brings the rows on screen
    // a frame later.
    reply("3f", 0, shopBytes(60, {{47101, 2, 60}, {43001, 1, 90}}));
    stepFrames(1);
    SentFrames sent;
    // The price of 60 equals the score, so having just enough must allow the purchase.
    tapNode(findByName(findByName(s, "row0"), "buy"));
    ASSERT_EQ(sent.frames().size(), 1u);
    EXPECT_EQ(sent.frames()[0].code, "3d");
    // The request carries the row's position in the list, 0, and not the item index 47101.
    EXPECT_EQ(sent.frames()[0].payload, user(Wire().i32(0).bytes));
    sent.clear();
    tapNode(findByName(findByName(s, "row1"), "buy"));
    EXPECT_TRUE(sent.frames().empty());
    MyAlertView* a = alert();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->alertTag, "noScore");
    // Accepting the alert returns to the battlefields, and the score bar, which belongs to the
    // shop, is hidden with it.
    press(a, 0);
    EXPECT_EQ(s->currentTab, 0);
    EXPECT_FALSE(s->scoreBar->isVisible());
}

TEST_F(NuclearWarScreens, AnExchangeButtonOutOfTheListIgnoresTaps) {
    // With 1000 points against a price of 1, a lack of score cannot be the reason why nothing is
    // sent.
    m->score = 1000;
    NuclearWarChoiceWay* s = openCampaign();
    std::vector<std::array<int, 3>> rows(30, {47101, 1, 1});
    reply("3f", 0, shopBytes(1000, rows));
    stepFrames(1);
    SentFrames sent;
    engine::Node* last = findByName(findByName(s, "row29"), "buy");
    ASSERT_NE(last, nullptr);
    const engine::Rect view = s->shopList->getRect();
    // Checks the premise first: if the button lay inside the list, the silent tap below would say
    // nothing about clipping.
    ASSERT_FALSE(view.containsPoint(worldCenter(last))) << "the row lies below the list";
    tapNode(last);
    EXPECT_TRUE(sent.frames().empty());
}

TEST_F(NuclearWarScreens, TalkCycleGivesTheEnemyTwiceTheTime) {
    m->currentLevelId = kFirstStage + 30;
    NuclearWarLevel* map = openMap(openCampaign(), 3);
    ASSERT_NE(map, nullptr);
    std::vector<int> speakers;
    // Takes one sample per 60 frames, counted as a second, so speakers[k] belongs to second k + 1.
    // A second without a bubble is stored as -1.
    for (int second = 1; second <= 15; ++second) {
        stepFrames(60);
        speakers.push_back(findByName(map, "bubble") ? map->lastSpeaker : -1);
    }
    // Slot 0 at 3 s, the enemy from 6 s to 12 s, slot 0 again at 12 s.
    EXPECT_EQ(speakers[2], 0);
    EXPECT_EQ(speakers[5], 5);
    EXPECT_EQ(speakers[8], 5);
    EXPECT_EQ(speakers[11], 0);
    // The cycle repeats: slot 0 speaks at 12 s and the enemy, slot 5, follows three seconds later.
    EXPECT_EQ(speakers[14], 5);
}

TEST_F(NuclearWarScreens, BattlefieldOneFlipsItsFifthLine) {
    m->currentLevelId = kFirstStage + 6;
    NuclearWarLevel* map = openMap(openCampaign(), 1);
    // Calling showTalk directly steps through five lines at once instead of waiting for the talk
    // timer.
    for (int line = 0; line < 5; ++line) map->showTalk();
    auto* bubble = static_cast<engine::Sprite*>(findByName(map, "bubble"));
    ASSERT_NE(bubble, nullptr);
    EXPECT_EQ(map->lastSpeaker, 4);
    EXPECT_EQ(bubble->getScaleY(), -1.f);
}

TEST_F(NuclearWarScreens, RulesRunDownInTipOrder) {
    NuclearWarDetailPopup* popup = NuclearWarDetailPopup::create();
    ASSERT_NE(popup, nullptr);
    hub->addGameLayerChild(popup);
    // These starting values are never compared, because the spacing check begins with the second
    // rule.
    float previousY = 1e9f, previousH = 0;
    for (int i = 0; i < 7; ++i) {
        engine::Node* rule = findByName(popup, "rule" + std::to_string(i));
        ASSERT_NE(rule, nullptr) << i;
        // The narrow stand-in panel wraps the text: its pieces joined give the tip.
        std::string words;
        for (engine::LabelTTF* l : findAll<engine::LabelTTF>(rule)) words += textOf(l);
        EXPECT_EQ(words, "Rule " + std::to_string(i + 1) + " of the campaign") << i;
        if (i > 0) {
            // A rule sits lower than the one above by its own height plus a gap of 21.6. One that
            // is 40 high lies 61.6 below, so longer texts push themselves down without
            // overlapping.
            EXPECT_NEAR(previousY - rule->getPositionY(), rule->getContentSize().height + 21.6f, 0.01f);
        }
        previousY = rule->getPositionY();
        previousH = rule->getContentSize().height;
    }
    (void)previousH;
    popup->onClickBg();
}

}  // namespace
}  // namespace kt::test
