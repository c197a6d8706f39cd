// The world-war screens through the scene graph: the main screen's fight gating and daily
// box, the ranking and the score shop, the squad editor's hold on the current squad, its
// panel, the head strip's revive and the pet choice.
#include <functional>
#include <string>
#include <vector>

#include "Classes/UI/ScreenUI/Campaigns/NuclearWar/ReturnNuclearWarData.h"
#include "Classes/UI/ScreenUI/ScreenRecruiting/Pets/PetRules.h"
#include "Classes/UI/ScreenUI/ScreenShop/KTRechargeLayer.h"
#include "Classes/UI/ScreenUI/Squads/ScreenEquip.h"
#include "Classes/UI/ScreenUI/Squads/ScreenSkillIntroduce.h"
#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/widgets/MyScrollView.h"
#include "Classes/widgets/PageOfCard.h"
#include "engine/LabelTTF.h"
#include "framework/KTMessages.h"
#include "framework/TMMessageManager.h"
#include "framework/TMProgressBar.h"
#include "framework/TMUtils.h"
#include "framework/platform/TMResource.h"
#include "tests/UI/ScreenUI/Arenas/WorldWarPvp/WorldWarPvpTestKit.h"

namespace kt::test {
namespace {

using WorldWarScreenTest = WorldWarTest;

std::string text(engine::Node* root, const std::string& name) {
    auto* l = dynamic_cast<engine::LabelTTF*>(findByName(root, name));
    return l ? l->getString() : "<none>";
}

// Packs the numbers with the same writer that the replies use, so a request's raw arguments can be
// compared with it byte for byte.
Bytes ints(std::initializer_list<int32_t> values) {
    Wire w;
    for (int32_t v : values) w.i32(v);
    return w.bytes;
}

// ---- main screen -----------------------------------------------------------------------

TEST_F(WorldWarScreenTest, BattleNeedsFullSquadsThenLivingAttackers) {
    // The rows fix the order of the checks. With defence slot 5 empty and 7003 fallen, the empty
    // slot is reported first. A fallen defender, 7103, does not hold up the fight.
    struct Case {
        const char* name;
        int gap;
        int dead;
        const char* alertTag;
    } cases[] = {{"a defence slot empty", 5, 0, "noHero"},
                 {"empty slot before a fallen hero", 5, 7003, "noHero"},
                 {"a fallen attacker", 0, 7003, "heroIsDead"},
                 {"a fallen defender only", 0, 7103, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The card list starts empty in each row, so neither a fallen flag nor a filled slot
        // carries over from the row before.
        rec()->getBaseDataJson()["cardListJson"] = Json::Value(Json::objectValue);
        fillSquads(c.gap);
        if (c.dead) setDead(c.dead);
        WorldWarPVPMainLayer* main = openMain();
        ASSERT_NE(main, nullptr);
        // Opening the screen may send requests of its own, so the log is cleared to count just
        // what the tap sends.
        sent.clear();
        // The mode is zeroed first, so finding kBattleMode afterwards proves that this tap set it.
        root->battleMode = 0;
        tapNode(main->battleButton);
        MyAlertView* a = alert();
        if (c.alertTag) {
            ASSERT_NE(a, nullptr);
            EXPECT_EQ(a->alertTag, c.alertTag);
            EXPECT_EQ(sent.count("4b"), 0u);
            answer(a, 1);  // cancel: nothing
            EXPECT_EQ(top<WorldWarPVPSquadLayer>(), nullptr);
        } else {
            EXPECT_EQ(a, nullptr);
            EXPECT_EQ(sent.count("4b"), 1u);
            EXPECT_EQ(root->battleMode, WorldWarPVPMainLayer::kBattleMode);
        }
        hub->closeScreenChildrens();
        stepFrames(2);
    }
}

TEST_F(WorldWarScreenTest, HeroIsDeadConfirmedOpensTheEditorOnTheFirstFallenPage) {
    fillSquads();
    // Card 7006 holds slot 6, so the page, the selected slot and the scroll offset checked below
    // all use index 5.
    setDead(7006);
    WorldWarPVPMainLayer* main = openMain();
    tapNode(main->battleButton);
    // Answer 0 is the confirming button and 1 the cancelling one, throughout these tests.
    answer(alert(), 0);
    auto* editor = top<WorldWarPVPSquadLayer>();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(ww()->currentGroup, ReturnWorldWarPVPData::kAttackGroup);
    EXPECT_EQ(ww()->currentHeroPage, 5);
    EXPECT_EQ(root->get_currentSelectedKeltoSlot(), 5);
    EXPECT_FLOAT_EQ(editor->pageView->getContentOffset().x, editor->pageOffset(5));
}

// The editor (and a squad switch) draws the shown page, its neighbours and the heads in view
// at once, the panel on the next frame and the rest on the one after; a switch before those
// frames leaves nothing of the old squad.
TEST_F(WorldWarScreenTest, PagesAndHeadsOutOfViewFollowAFrameLater) {
    // The fallen hero of the second row is card 7015 in slot 15, which is page index 14. That page
    // starts far from the left end, so drawing the first pages at once would not be enough.
    const struct {
        const char* name;
        int fallen;  // card id, 0 none
        int page;
        bool switched;
    } cases[] = {{"on page 1", 0, 0, false},
                 {"on the fallen hero's page 15", kAttackBase + 15, 14, false},
                 {"switched to defence at once", 0, 0, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        rec()->getBaseDataJson()["cardListJson"] = Json::Value(Json::objectValue);
        fillSquads();
        if (c.fallen) setDead(c.fallen);
        WorldWarPVPMainLayer* main = openMain();
        // The fallen row calls the squad opener directly and skips the alert. The other rows come
        // in through the squad button.
        if (c.fallen) main->showSquadWithDeadHero();
        else tapNode(main->squadButton);
        auto* editor = top<WorldWarPVPSquadLayer>();
        ASSERT_NE(editor, nullptr);
        // The cell is looked up on each call because a squad switch or a rebuild may replace it.
        // The editor is captured by reference, so the lambda also follows the pointer when it is
        // fetched again below.
        auto page = [&](int i) { return editor->pageCells->at<WorldWarPVPSquadCell>(static_cast<size_t>(i)); };
        EXPECT_EQ(editor->heroCountLabel->getString(), "17/17");
        ASSERT_NE(editor->headStrip->cellAt(c.page)->headPicture, nullptr);
        EXPECT_TRUE(editor->headStrip->cellAt(c.page)->selectFrame->isVisible());
        ASSERT_NE(page(c.page)->bigHead, nullptr);
        EXPECT_EQ(page(c.page)->bigHead->getPictureName(), "10101_big.png");
        if (c.fallen) EXPECT_NE(editor->headStrip->cellAt(c.page)->reviveButton, nullptr);
        int headsDrawn = 0;
        // A head without a background has not been drawn yet. The sum must stay below kSlots, or
        // the opening frame would have paid for the whole strip.
        for (int i = 0; i < WorldWarPVPSquadLayer::kSlots; ++i)
            headsDrawn += editor->headStrip->cellAt(i)->headBg ? 1 : 0;
        EXPECT_LT(headsDrawn, WorldWarPVPSquadLayer::kSlots) << "the heads out of the view follow";
        if (c.switched) {
            // The switch comes before any frame has run, while the late drawing for the attack
            // squad is still waiting. If that work survived, 10101 pictures would turn up among
            // the 10102 ones in the loop below.
            editor->defBtnDown();
            EXPECT_EQ(page(0)->bigHead->getPictureName(), "10102_big.png") << "the shown page at once";
            EXPECT_EQ(editor->headStrip->cellAt(0)->headPicture->getPictureName(), "10102_small.png");
            EXPECT_EQ(editor->heroCountLabel->getString(), "17/17");
        }
        // The panel on the frame after the one that runs first, the rest on the one after.
        stepFrames(2);
        // Page 2 is outside the first drawing in each row: page 0 has just page 1 beside it, and
        // page 14 has pages 13 and 15.
        EXPECT_EQ(page(2)->bigHead, nullptr) << "not yet";
        stepFrames(1);
        editor = top<WorldWarPVPSquadLayer>();
        ASSERT_NE(editor->heroNameLabel, nullptr);
        EXPECT_EQ(editor->heroLevelLabel->getString(), "10");
        const std::string hero = c.switched ? "10102" : "10101";
        for (int i = 0; i < WorldWarPVPSquadLayer::kSlots; ++i) {
            SCOPED_TRACE(i);
            WorldWarSquadHeadCell* head = editor->headStrip->cellAt(i);
            ASSERT_NE(head->headPicture, nullptr);
            EXPECT_EQ(head->headPicture->getPictureName(), hero + "_small.png");
            // Exactly one head may be lit. After the switch it is the first, because changing
            // squads goes back to page 0.
            EXPECT_EQ(head->selectFrame->isVisible(), i == (c.switched ? 0 : c.page));
            ASSERT_NE(page(i)->bigHead, nullptr);
            EXPECT_EQ(page(i)->bigHead->getPictureName(), hero + "_big.png");
        }
        tapNode(editor->backButton);
        stepFrames(2);
    }
}

TEST_F(WorldWarScreenTest, DailyBoxStates) {
    struct Case {
        // Five fights fill the box. The rows are a box not yet earned, one that can be taken with
        // progress beyond the goal, and one already taken. A progress of 9 still shows as "5/5".
        int progress, taken;
        const char* picture;
        bool grey;
        int toast;
        bool sends;
        const char* bar;
    } cases[] = {{2, 0, "zqcm_richangbaoxiang.png", true, 51049, false, "2/5"},
                 {9, 0, "zqcm_richangbaoxiang.png", false, 0, true, "5/5"},
                 {5, 1, "zqcm_richangbaoxiangkai.png", false, 51050, false, "5/5"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.picture + std::to_string(c.progress));
        worldwar::Base b;
        b.progress = c.progress;
        b.boxTaken = c.taken;
        WorldWarPVPMainLayer* main = openMain(b);
        ASSERT_NE(main, nullptr);
        EXPECT_NE(findByPicture(main->boxButton, c.picture), nullptr);
        EXPECT_EQ(main->boxButton->isGrayScale(), c.grey);
        // The button is animated just when the box can be taken, which here is the second row: not
        // grey and not taken.
        EXPECT_EQ(main->boxButton->numberOfRunningActions() > 0, !c.grey && c.taken == 0);
        EXPECT_NE(findByText(main->boxBar, c.bar), nullptr);
        sent.clear();
        tapNode(main->boxButton);
        // The request goes out for the ready box alone. The other two answer the tap with a toast.
        EXPECT_EQ(sent.count("4e"), c.sends ? 1u : 0u);
        if (c.toast) {
            EXPECT_TRUE(toastShown(tip(c.toast)));
        }
        hub->closeScreenChildrens();
        stepFrames(2);
    }
    // The box reply redraws it as taken.
    worldwar::Base b;
    // This box is ready but not taken, so the open picture checked below can come just from the
    // reply.
    b.progress = 5;
    WorldWarPVPMainLayer* main = openMain(b);
    worldwar::Box box;
    box.goldGained = 1;
    box.gold = 101;
    reply("4e", 0, worldwar::boxReply(box));
    EXPECT_NE(findByPicture(main->boxButton, "zqcm_richangbaoxiangkai.png"), nullptr);
}

TEST_F(WorldWarScreenTest, RankAndCupsFromTheModel) {
    worldwar::Base b;
    b.cups = 88;
    WorldWarPVPMainLayer* main = openMain(b);
    // The first reply sets no rank, and the label then shows a text in place of a number. Once the
    // rank is 12, the number itself appears.
    EXPECT_EQ(text(main, "rank"), tip(51373));
    EXPECT_EQ(text(main, "cupCount"), "88");
    // The fight's refresh redraws the open screen.
    b.rank = 12;
    b.cups = 96;
    ww()->isRefreshOnly = true;
    reply("4a", 0, worldwar::baseReply(b));
    EXPECT_EQ(text(main, "rank"), "12");
    EXPECT_EQ(text(main, "cupCount"), "96");
}

TEST_F(WorldWarScreenTest, RulesPopupListsTheRulesAndTheRankRewards) {
    WorldWarPVPMainLayer* main = openMain();
    tapNode(main->rulesButton);
    auto* rules = topPopup<WorldWarPVPDetailPopup>();
    ASSERT_NE(rules, nullptr);
    // Each rule label is named after its own text id, so a missing or misplaced rule fails by
    // name.
    for (int id : {51043, 51044, 51045, 51046, 51047}) EXPECT_EQ(text(rules, "rule" + std::to_string(id)), tip(id));
    EXPECT_EQ(text(rules, "rewardRank0"), tip(51052));
    EXPECT_EQ(text(rules, "rewardValue0"), tip(51053));
    // The first row uses texts for its rank and reward, while the third shows the plain numbers
    // from the table. The missing "rewardRank3" fixes the list at three rows.
    EXPECT_EQ(text(rules, "rewardRank2"), "10");
    EXPECT_EQ(text(rules, "rewardValue2"), "200");
    EXPECT_EQ(findByName(rules, "rewardRank3"), nullptr);
}

TEST_F(WorldWarScreenTest, RankingRows) {
    WorldWarPVPMainLayer* main = openMain();
    tapNode(main->rankButton);
    EXPECT_EQ(sent.count("4c"), 1u);
    std::vector<worldwar::RankRow> rows;
    // Six rows are one more than the five places that have a picture, so the last one has to fall
    // back to a written number. Scores run from 100 down to 95.
    for (int i = 0; i < 6; ++i) rows.push_back({"s_" + std::to_string(i), "P" + std::to_string(i), 100 - i});
    reply("4c", 0, worldwar::rankReply(0, rows));
    auto* rank = top<WorldWarPVPRank>();
    ASSERT_NE(rank, nullptr);
    // A rank of 0 in the reply means the player has no place, so the label uses the same text as
    // the main screen.
    EXPECT_EQ(rank->myRankLabel->getString(), tip(51343) + ":" + tip(51373));
    for (int i = 0; i < 5; ++i)
        EXPECT_NE(findByPicture(findByName(rank->list, "row" + std::to_string(i)),
                                "MW_" + std::to_string(i + 1) + "ming.png"),
                  nullptr);
    EXPECT_EQ(text(findByName(rank->list, "row5"), "place"), "6");
    // The name is the server tag followed by the player's name: "s_1" becomes "[1]", giving "[1]
    // P1".
    EXPECT_EQ(text(findByName(rank->list, "row1"), "name"), "[1] P1");
    EXPECT_EQ(text(findByName(rank->list, "row1"), "score"), "99");
}

TEST_F(WorldWarScreenTest, ShopBuysAtAnEqualBalanceAndLeavesOnNoScore) {
    WorldWarPVPMainLayer* main = openMain();
    tapNode(main->shopButton);
    EXPECT_EQ(sent.count("3f"), 1u);
    Wire shop;
    // The reply is the score, the number of rows and then four numbers for each row, the last
    // being the price. With a score of 50, the first row costs exactly the balance and the second,
    // at 80, is out of reach.
    shop.ints({50, 2, 0, 47001, 1, 50, 0, 47001, 2, 80});
    reply("3f", 0, shop.bytes);
    auto* screen = top<WorldWarPVPShop>();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->scoreLabel->getString(), "50");
    sent.clear();
    screen->buyBtnDown(findByName(findByName(screen->list, "row0"), "buy"));
    EXPECT_EQ(argsOf("3d"), ints({0})) << "a balance equal to the price buys";
    sent.clear();
    // The second row costs 80 against a score of 50. The purchase must stop at the alert before
    // anything is sent.
    screen->buyBtnDown(findByName(findByName(screen->list, "row1"), "buy"));
    EXPECT_EQ(sent.count("3d"), 0u);
    MyAlertView* a = alert();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->alertTag, "noScore");
    answer(a, 0);
    stepFrames(2);
    EXPECT_EQ(top<WorldWarPVPMainLayer>(), main) << "confirming leaves the shop";
}

TEST_F(WorldWarScreenTest, ShopScoreFollowsAPurchase) {
    WorldWarPVPMainLayer* main = openMain();
    (void)main;
    Wire shop;
    shop.ints({90, 1, 0, 47001, 1, 50});
    // No shop button is tapped here: the "3f" reply alone opens the shop.
    reply("3f", 0, shop.bytes);
    auto* screen = top<WorldWarPVPShop>();
    ASSERT_NE(screen, nullptr);
    // The shop takes its score from the nuclear war data. The message carries no number, so the
    // new score has to be stored before it is posted, or the label would be redrawn with the old
    // one.
    ReturnNuclearWarData::shared()->score = 40;
    TMMessageManager::shared()->postMessage(kt::msg::kNuclearWarScoreRead);
    EXPECT_EQ(screen->scoreLabel->getString(), "40");
}

// ---- the editor ------------------------------------------------------------------------

TEST_F(WorldWarScreenTest, EditorHoldsTheCurrentSquadAndGivesItBackOnEveryRoad) {
    fillSquads();
    // The editor can go in three ways: by its back button, when the hub closes every screen, or by
    // being dropped from the stack. All must put back the same state.
    enum Road { kBack, kAllScreens, kDestroyed };
    for (Road road : {kBack, kAllScreens, kDestroyed}) {
        SCOPED_TRACE(road);
        // These three values are what the editor has to restore or work out again. A total of -1
        // serves as a marker that no real calculation would leave.
        rec()->setCurrentSquad(0);
        root->set_currentSelectedKeltoSlot(3);
        rec()->totalAttack = -1;
        WorldWarPVPMainLayer* main = openMain();
        ASSERT_NE(main, nullptr);
        tapNode(main->squadButton);
        stepFrames(3);  // the panel and the pages out of the view follow
        auto* editor = top<WorldWarPVPSquadLayer>();
        ASSERT_NE(editor, nullptr);
        // The squad numbers are the group numbers, 2 for attack and 3 for defence. The record's
        // current squad follows the group on show while the flag says that a world-war squad is
        // active.
        EXPECT_EQ(rec()->getCurrentSquad(), 2);
        EXPECT_TRUE(rec()->worldWarSquadActive);
        EXPECT_EQ(root->get_currentSelectedKeltoSlot(), 0);
        tapNode(editor->defenceGroupButton);
        editor = top<WorldWarPVPSquadLayer>();
        EXPECT_EQ(rec()->getCurrentSquad(), 3);
        EXPECT_EQ(ww()->currentHeroPage, 0);
        if (road == kBack) {
            tapNode(editor->backButton);
        } else if (road == kAllScreens) {
            hub->closeScreenChildrens();
        } else {
            // Dropped from the stack with no close of its own: its destructor restores.
            engine::RefPtr<WorldWarPVPSquadLayer> hold(editor);
            // The extra reference keeps the editor alive through both removals. The flag is
            // therefore still set afterwards, and the destructor runs when the reference goes at
            // the end of this block.
            editor->removeFromParentAndCleanup(true);
            hub->getScreenStack()->removeObject(editor);
            EXPECT_TRUE(rec()->worldWarSquadActive);
        }
        stepFrames(2);
        EXPECT_FALSE(rec()->worldWarSquadActive);
        EXPECT_EQ(rec()->getCurrentSquad(), 0);
        EXPECT_EQ(root->get_currentSelectedKeltoSlot(), 3);
        EXPECT_NE(rec()->totalAttack, -1) << "the power of the squad put back is worked out";
        hub->closeScreenChildrens();
        stepFrames(2);
    }
}

TEST_F(WorldWarScreenTest, SwitchToTheShownSquadRebuildsNothing) {
    fillSquads();
    WorldWarPVPMainLayer* main = openMain();
    tapNode(main->squadButton);
    stepFrames(3);  // the panel and the pages out of the view follow
    auto* editor = top<WorldWarPVPSquadLayer>();
    ASSERT_NE(editor, nullptr);
    // The pointer is kept to compare after the tap. Tapping the group already shown must leave the
    // same page view in place, not an equal new one.
    MyScrollView* pages = editor->pageView;
    tapNode(editor->attackGroupButton);
    EXPECT_EQ(editor->pageView, pages);
    EXPECT_EQ(editor->heroCountLabel->getString(), "17/17");
}

TEST_F(WorldWarScreenTest, EmptyPagePanelAndItsButtons) {
    addCard(7001, 10101, 1, 0);
    WorldWarPVPMainLayer* main = openMain();
    tapNode(main->squadButton);
    stepFrames(3);  // the panel and the pages out of the view follow
    auto* editor = top<WorldWarPVPSquadLayer>();
    ASSERT_NE(editor, nullptr);
    editor->updatePageData(1);
    // No swipe takes place, so the panel is drawn for page 1 by a direct call and the model's page
    // is set by hand to match.
    ww()->currentHeroPage = 1;
    EXPECT_EQ(editor->heroAttackLabel->getString(), "0");
    EXPECT_EQ(editor->bodyValueLabel->getString(), "0");
    EXPECT_EQ(editor->reductionLabel->getString(), TMStringFromFormat(tip(50489), {"0.0"}));
    EXPECT_EQ(editor->trainingMark->getColor(), engine::Color3B(110, 110, 110));
    // An empty slot gets no name label at all, while the number labels stay and show zero.
    EXPECT_EQ(editor->heroNameLabel, nullptr);
    EXPECT_EQ(findByName(editor->pageNode, "bond0"), nullptr);
    // Without a hero on the page there is nobody to equip, and each of the three buttons answers
    // with a text of its own.
    const struct {
        TMButton* button;
        int tipId;
    } cases[] = {{editor->equipButtons[0], 50089}, {editor->equipButtons[1], 50090}, {editor->equipButtons[2], 50731}};
    for (const auto& c : cases) {
        tapNode(c.button);
        EXPECT_TRUE(toastShown(tip(c.tipId)));
    }
    // The level is checked before the hero. At level 10 the toast names the level needed, 20, and
    // at level 30 that check passes and the missing hero is reported instead.
    rec()->setLevel(10);
    editor->trainingDown();
    EXPECT_TRUE(toastShown(TMStringFromFormat(tip(50115), {"20"})));
    rec()->setLevel(30);
    editor->trainingDown();
    EXPECT_TRUE(toastShown(tip(50255)));
    sent.clear();
    // The handler takes a touch point in world coordinates, so the centre of the empty picture
    // stands in for the tap.
    editor->checkCollideBigHead(worldCenter(findByName(editor->pageView, "noKelto")));
    EXPECT_NE(top<ScreenEquip>(), nullptr) << "a tap on the empty picture opens the hero picker";
}

TEST_F(WorldWarScreenTest, HeroPanelBondsSkillsAndLock) {
    addCard(7001, 10101, 1, 0, /*level=*/10);
    // A skill id of 0 means the slot holds no skill. Both are cleared so that the panel has to
    // show "none" and draw no icon.
    rec()->getBaseDataJson()["cardListJson"]["7001"]["skill0"] = 0;
    rec()->getBaseDataJson()["cardListJson"]["7001"]["skill1"] = 0;
    addCard(7002, 10102, 2, 0, /*level=*/10);
    WorldWarPVPMainLayer* main = openMain();
    tapNode(main->squadButton);
    stepFrames(3);  // the panel and the pages out of the view follow
    auto* editor = top<WorldWarPVPSquadLayer>();
    ASSERT_NE(editor, nullptr);
    // Blade: two bonds, then two grey lines of "none"; no skills.
    EXPECT_EQ(editor->heroNameLabel->getString(), "Blade");
    EXPECT_EQ(text(editor->pageNode, "bond0"), "Twin edge");
    EXPECT_EQ(text(editor->pageNode, "bond2"), tip(51374));
    EXPECT_EQ(text(editor->pageNode, "bond3"), tip(51374));
    EXPECT_EQ(findByName(editor->pageNode, "bond4"), nullptr);
    EXPECT_FALSE(editor->bondPlates[4]->isVisible());
    EXPECT_EQ(editor->skillNames[1]->getString(), tip(51374));
    EXPECT_EQ(findByName(editor->pageNode, "skillIcon1"), nullptr);
    // The y axis points up, so the first plate minus the second is a positive gap. It is kept to
    // compare with the spacing used for five bonds.
    const float looseGap = editor->bondPlates[0]->getPositionY() - editor->bondPlates[1]->getPositionY();
    // Arrow: five bonds, the fifth plate shown and the rows further apart.
    editor->updatePageData(1);
    EXPECT_EQ(text(editor->pageNode, "bond4"), "E");
    EXPECT_TRUE(editor->bondPlates[4]->isVisible());
    EXPECT_GT(editor->bondPlates[0]->getPositionY() - editor->bondPlates[1]->getPositionY(), looseGap);
}

TEST_F(WorldWarScreenTest, ActiveSkillsAndMarkedHeroesGlow) {
    // Blade (marked) on attack slot 1 with two skills, the first active; Arrow (unmarked) on 2.
    addCard(7001, 10101, 1, 0, /*level=*/10);
    rec()->getBaseDataJson()["cardListJson"]["7001"]["skill0"] = 30001;
    rec()->getBaseDataJson()["cardListJson"]["7001"]["skill1"] = 30002;
    // The value 1 makes the first skill active and leaves the second, although learnt, without a
    // glow.
    rec()->getBaseDataJson()["cardListJson"]["7001"]["activeSkills"] = 1;
    addCard(7002, 10102, 2, 0, /*level=*/10);
    WorldWarPVPMainLayer* main = openMain();
    tapNode(main->squadButton);
    stepFrames(3);  // the panel and the pages out of the view follow
    auto* editor = top<WorldWarPVPSquadLayer>();
    ASSERT_NE(editor, nullptr);
    ASSERT_NE(findByName(editor->pageNode, "skillIcon1"), nullptr);
    EXPECT_NE(findByName(editor->pageNode, "skillGlow0"), nullptr) << "the active skill";
    EXPECT_EQ(findByName(editor->pageNode, "skillGlow1"), nullptr);
    // The heads cover a marked hero, an unmarked one and an empty slot. Just the marked hero may
    // carry the flash node.
    const struct {
        int slot;
        bool glow;
    } heads[] = {{0, true}, {1, false}, {2, false}};
    for (const auto& h : heads) {
        SCOPED_TRACE(h.slot);
        WorldWarSquadHeadCell* cell = editor->headStrip->cellAt(h.slot);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(findByName(cell, "flash") != nullptr, h.glow);
    }
}

// A skill's tap opens the introduction of the hero on the shown slot, also after the panel
// was kept through a rebuild and after a tap on another head.
TEST_F(WorldWarScreenTest, SkillTapIntroducesTheShownSlotsHero) {
    for (int id : {7001, 7002}) {
        // Taking kAttackBase from the card id gives its slot, so 7001 stands in slot 1 and 7002 in
        // slot 2. Both have the same skills, so that the card id alone tells whose introduction
        // opened.
        addCard(id, id == 7001 ? 10101 : 10102, id - kAttackBase, 0);
        rec()->getBaseDataJson()["cardListJson"][std::to_string(id)]["skill0"] = 30001;
        rec()->getBaseDataJson()["cardListJson"][std::to_string(id)]["skill1"] = 30002;
    }
    WorldWarPVPMainLayer* main = openMain();
    tapNode(main->squadButton);
    stepFrames(3);  // the panel and the pages out of the view follow
    auto* editor = top<WorldWarPVPSquadLayer>();
    ASSERT_NE(editor, nullptr);
    // Nothing was written, so this rebuild keeps the panel. Its skill buttons must go on working
    // and must follow the shown slot, not the hero they were first drawn for.
    editor->updateSquad();
    stepFrames(1);
    // The return to the first head catches a button that changes hero once and then stays with it.
    const struct {
        int head;
        int card;
    } cases[] = {{0, 7001}, {1, 7002}, {0, 7001}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.head);
        ASSERT_TRUE(editor->headStrip->checkTouchSquadHead(worldCenter(editor->headStrip->cellAt(c.head)->headBg)));
        tapNode(editor->skillButtons[0]);
        auto* intro = top<ScreenSkillIntroduce>();
        ASSERT_NE(intro, nullptr);
        EXPECT_EQ(intro->cardId, c.card);
        hub->removeScreenUIChild(intro);
        stepFrames(1);
        // The editor must be on top again before the next head is tapped, hence an assertion that
        // ends the test.
        ASSERT_EQ(top<WorldWarPVPSquadLayer>(), editor);
    }
}

TEST_F(WorldWarScreenTest, PagesTakeTheirSheetsOnceAcrossARebuild) {
    fillSquads();
    WorldWarPVPMainLayer* main = openMain();
    tapNode(main->squadButton);
    auto* editor = top<WorldWarPVPSquadLayer>();
    ASSERT_NE(editor, nullptr);
    // All 17 attackers share hero 10101, so the use count of this one sheet equals the number of
    // pages that hold a picture.
    const std::string sheet = "TP/10101_big.png.plist";
    // The shown page and its neighbour at once, the pages out of the view a few frames later.
    EXPECT_EQ(TMResource::shared()->getUseCount(sheet), 2);
    stepFrames(3);
    EXPECT_EQ(TMResource::shared()->getUseCount(sheet), 17);
    editor->updateSquad();
    stepFrames(1);
    // Staying at 17 shows that a rebuild neither takes the sheets twice nor drops them. Closing
    // the editor must then bring the count to 0.
    EXPECT_EQ(TMResource::shared()->getUseCount(sheet), 17) << "the old pages gave theirs back";
    tapNode(editor->backButton);
    stepFrames(2);
    EXPECT_EQ(TMResource::shared()->getUseCount(sheet), 0);
}

TEST_F(WorldWarScreenTest, RebuildRedrawsOnlyTheChangedPagesAndHeads) {
    fillSquads();
    WorldWarPVPMainLayer* main = openMain();
    tapNode(main->squadButton);
    stepFrames(3);  // the panel and the pages out of the view follow
    auto* editor = top<WorldWarPVPSquadLayer>();
    ASSERT_NE(editor, nullptr);
    // Both lookups go through the editor each time, since the rebuild may put new cells behind the
    // same index.
    auto page = [&](int i) { return editor->pageCells->at<WorldWarPVPSquadCell>(static_cast<size_t>(i)); };
    auto head = [&](int i) { return editor->headStrip->cellAt(i); };
    // Holding a reference keeps the old page's address from being reused, so equal pointers after
    // the rebuild really mean the same page.
    const engine::RefPtr<WorldWarPVPSquadCell> keptPage(page(0));
    // Pictures are told apart by serial: a new one may be made where a freed one was.
    const unsigned keptPicture = page(0)->bigHead->objectId();
    const unsigned keptHead = head(0)->headPicture->objectId();
    engine::RefPtr<WorldWarPVPSquadCell> levelledPage(page(4));
    const unsigned levelledHead = head(4)->headPicture->objectId();
    engine::RefPtr<WorldWarPVPSquadCell> swappedPage(page(6));
    // Slot 5's hero levels up; slot 7 gets another hero.
    rec()->getBaseDataJson()["cardListJson"]["7005"]["card_level"] = 20;
    // Two kinds of change are mixed on purpose. Slot 5 keeps its hero at a new level, while slot 7
    // gets another hero and with it another picture and sheet.
    rec()->getBaseDataJson()["cardListJson"]["7007"]["card_index"] = 10102;
    editor->updateSquad();
    stepFrames(1);

    EXPECT_EQ(page(0), keptPage.get()) << "an unchanged page is kept";
    EXPECT_EQ(page(0)->bigHead->objectId(), keptPicture);
    EXPECT_NE(keptPage->getParent(), nullptr);
    EXPECT_EQ(head(0)->headPicture->objectId(), keptHead) << "an unchanged head is kept";
    EXPECT_NE(page(4), levelledPage.get());
    // The old page is still alive through the test's own reference, so its missing parent proves
    // that it was taken out of the view.
    EXPECT_EQ(levelledPage->getParent(), nullptr) << "the old page left the view";
    EXPECT_NE(head(4)->headPicture->objectId(), levelledHead);
    EXPECT_EQ(head(4)->levelLabel->getString(), "20");
    EXPECT_NE(page(6), swappedPage.get());
    EXPECT_EQ(page(6)->bigHead->getPictureName(), "10102_big.png");
    EXPECT_EQ(head(6)->headPicture->getPictureName(), "10102_small.png");
    // The old pages give their sheets back once they go.
    levelledPage = nullptr;
    // The references held here would keep the replaced pages and their sheets in use, so they are
    // dropped before the counts are read.
    swappedPage = nullptr;
    stepFrames(1);
    // Of 17 pages, just slot 7 moved to hero 10102, which leaves 16 and 1. The page of slot 5 was
    // made again but took the same sheet.
    EXPECT_EQ(TMResource::shared()->getUseCount("TP/10101_big.png.plist"), 16);
    EXPECT_EQ(TMResource::shared()->getUseCount("TP/10102_big.png.plist"), 1);
    EXPECT_EQ(text(editor, "heroCount"), "17/17");
    // Slot 3's hero falls: its head is drawn again, now with the revive button; slot 1's stays.
    const unsigned fallenHead = head(2)->headPicture->objectId();
    ASSERT_EQ(head(2)->reviveButton, nullptr);
    // The write comes between two rebuilds and touches one card, so the head in slot 3 must change
    // while the one in slot 1 keeps its picture.
    rec()->getBaseDataJson()["cardListJson"]["7003"]["pvp_isDead"] = 1;
    editor->updateSquad();
    stepFrames(1);
    EXPECT_NE(head(2)->headPicture->objectId(), fallenHead);
    EXPECT_NE(head(2)->reviveButton, nullptr);
    EXPECT_EQ(head(0)->headPicture->objectId(), keptHead);

    // The other squad: every page and head shows another hero.
    tapNode(editor->defenceGroupButton);
    // After the switch no page may be reused, even at the same index, since it would still belong
    // to the attack squad.
    EXPECT_NE(page(0), keptPage.get());
    EXPECT_EQ(page(0)->group, ReturnWorldWarPVPData::kDefenceGroup);
    EXPECT_NE(head(0)->headPicture->objectId(), keptHead);
    EXPECT_EQ(page(0)->bigHead->getPictureName(), "10102_big.png");
}

TEST_F(WorldWarScreenTest, PanelPowerFollowsTheRecordBetweenRebuilds) {
    fillSquads();
    WorldWarPVPMainLayer* main = openMain();
    tapNode(main->squadButton);
    stepFrames(3);  // the panel and the pages out of the view follow
    auto* editor = top<WorldWarPVPSquadLayer>();
    ASSERT_NE(editor, nullptr);
    editor->updateSquad();
    stepFrames(1);
    const std::string before = text(editor, "heroAttack");
    const int totalBefore = editor->totalAttack;
    // The calculation fills local variables, so asking for the expected total does not refresh
    // what the editor has kept.
    auto fresh = [] {
        std::vector<KTHero> heroes;
        int attack = 0, defence = 0;
        ReturnBaseData* base = ReturnBaseData::instance();
        base->calculateAttackAndDefense(base->readBaseDataJson(), heroes, attack, defence, "card_pos2", "props_pos2",
                                        false);
        return attack;
    };
    EXPECT_EQ(totalBefore, fresh());
    // The first page's hero grows stronger between two rebuilds.
    rec()->getBaseDataJson()["cardListJson"][std::to_string(kAttackBase + 1)]["card_atk_plus"] = 300;
    editor->updateSquad();
    stepFrames(1);
    const std::string after = text(editor, "heroAttack");
    EXPECT_NE(after, before) << "the panel shows the stronger hero's attack";
    EXPECT_NE(editor->totalAttack, totalBefore);
    EXPECT_EQ(editor->totalAttack, fresh());
    // Another screen fills the armed heroes with its own; the next rebuild shows this group's.
    ReturnBaseData::instance()->herosArmed.clear();
    // Emptying the armed heroes writes nothing to the record. The rebuild cannot rely on an
    // unchanged record alone and has to fill the list again, or the panel would lose the hero's
    // attack.
    editor->updateSquad();
    stepFrames(1);
    EXPECT_EQ(text(editor, "heroAttack"), after);
    EXPECT_EQ(editor->totalAttack, fresh());
}

// The panel and the heads keep what they read while nothing they show is written; each write
// below changes one thing they show, and the next rebuild shows it.
TEST_F(WorldWarScreenTest, PanelAndHeadsFollowEachWriteTheyShow) {
    fillSquads();
    // The second skill is removed first, so that learning it in a later case makes an icon appear
    // that was not there.
    rec()->getBaseDataJson()["cardListJson"]["7001"]["skill1"] = 0;
    WorldWarPVPMainLayer* main = openMain();
    tapNode(main->squadButton);
    stepFrames(3);  // the panel and the pages out of the view follow
    auto* editor = top<WorldWarPVPSquadLayer>();
    ASSERT_NE(editor, nullptr);
    KTRecordDocument& doc = rec()->baseDataJson;
    // The picture's serial is the baseline: if it is unchanged after a rebuild, the head was not
    // drawn again.
    const unsigned keptHead = editor->headStrip->cellAt(0)->headPicture->objectId();
    // A write nothing here shows keeps the heads.
    doc.editMember("silver") = 777;
    editor->updateSquad();
    stepFrames(1);
    EXPECT_EQ(editor->headStrip->cellAt(0)->headPicture->objectId(), keptHead);
    // These starting states must hold, or a case below could find its result already on show
    // before its write.
    ASSERT_EQ(findByName(editor->pageNode, "skillIcon1"), nullptr);
    ASSERT_EQ(findByName(editor->pageNode, "equipName0"), nullptr);
    ASSERT_EQ(editor->trainingMark->getColor(), engine::Color3B(255, 255, 255));
    // The cases run in order on one editor, each on top of the writes before it. Every one pairs a
    // write with a test of what the player would see.
    const struct {
        const char* what;
        std::function<void()> write;
        std::function<bool()> shown;
    } cases[] = {
        {"the shown hero's level, written as one entry",
         [&] { doc.editEntry("cardListJson", "7001")["card_level"] = 25; },
         [&] {
             // The level shows in two places that are drawn apart, the panel and the first head.
             // Both must have followed.
             return text(editor->pageNode, "heroLevel") == "25" &&
                    editor->headStrip->cellAt(0)->levelLabel->getString() == "25";
         }},
        {"a second skill learnt", [&] { doc.editEntry("cardListJson", "7001")["skill1"] = 30002; },
         [&] { return findByName(editor->pageNode, "skillIcon1") != nullptr; }},
        {"a weapon put on the shown slot",
         [&] {
             Json::Value& sword = doc.editEntry("propsListJson", "601");
             // Type 0 with props_pos2 at 1 puts the sword on attack slot 1, the slot on show.
             sword["props_type"] = 0;
             sword["props_pos2"] = 1;
         },
         [&] { return findByName(editor->pageNode, "equipName0") != nullptr; }},
        {"the player under the training level", [&] { rec()->setLevel(10); },
         [&] { return editor->trainingMark->getColor() == engine::Color3B(110, 110, 110); }},
        {"the defence squad shown",
         [&] {
             // The group and the record's current squad have to change together, as they do when
             // the player switches in the editor.
             ww()->currentGroup = ReturnWorldWarPVPData::kDefenceGroup;
             rec()->setCurrentSquad(ww()->currentGroup);
         },
         [&] { return editor->headStrip->cellAt(0)->headPicture->getPictureName() == "10102_small.png"; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The result must be absent before the write, otherwise its presence afterwards would
        // prove nothing.
        ASSERT_FALSE(c.shown());
        c.write();
        editor->updateSquad();
        stepFrames(1);
        EXPECT_TRUE(c.shown());
    }
}

// Writes outside the card list, the bag and the level keep what the panel shows of the hero
// and its pieces, and still show the hero's power as the record now makes it.
TEST_F(WorldWarScreenTest, PanelPowerFollowsWritesOutsideWhatItShowsOfTheHero) {
    fillSquads();
    rec()->getBaseDataJson()["cardListJson"][std::to_string(kAttackBase + 1)]["card_atk_plus"] = 400;
    WorldWarPVPMainLayer* main = openMain();
    tapNode(main->squadButton);
    stepFrames(3);  // the panel and the pages out of the view follow
    auto* editor = top<WorldWarPVPSquadLayer>();
    ASSERT_NE(editor, nullptr);
    KTRecordDocument& doc = rec()->baseDataJson;
    // Works out the first hero's final attack from the record as it stands. If the hero is not in
    // the squad the answer is -1, which the label could not match by chance.
    auto fresh = [] {
        std::vector<KTHero> heroes;
        int attack = 0, defence = 0;
        ReturnBaseData* base = ReturnBaseData::instance();
        base->calculateAttackAndDefense(base->readBaseDataJson(), heroes, attack, defence, "card_pos2", "props_pos2",
                                        false);
        for (const KTHero& h : heroes)
            if (h.cardId == kAttackBase + 1) return h.finalAtk;
        return -1;
    };
    const std::string name = text(editor->pageNode, "heroName");
    const std::string first = editor->heroAttackLabel->getString();
    ASSERT_EQ(first, std::to_string(fresh()));
    // The last column says whether the write should raise the attack. Gold does not enter into it,
    // while a pet in the squad does.
    const struct {
        const char* what;
        std::function<void()> write;
        bool stronger;
    } cases[] = {
        {"gold spent", [&] { doc.editMember("gold") = 5; }, false},
        {"a pet seated in the squad",
         [&] {
             Json::Value pet(Json::objectValue);
             pet["monster_id"] = 401;
             pet["monster_index"] = 80101;
             pet["monster_level"] = 1;
             // Seat 1 of the attack squad. With monster_pos2 at 0 the pet would be in no attack
             // seat and would not count.
             pet["monster_pos2"] = 1;
             doc.editMember("monsterListJson").append(pet);
         },
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.write();
        editor->updateSquad();
        stepFrames(1);
        // The label is compared with a new calculation after each write, so a power kept from
        // before the pet came would fail here.
        EXPECT_EQ(editor->heroAttackLabel->getString(), std::to_string(fresh()));
        // The attack is compared with the value from before the first case, which the gold write
        // must leave as it is.
        EXPECT_EQ(editor->heroAttackLabel->getString() != first, c.stronger);
        EXPECT_EQ(text(editor->pageNode, "heroName"), name);
        EXPECT_EQ(text(editor->pageNode, "heroLevel"), "10");
    }
}

// A rebuild where nothing was written checks a few stamps instead of every head and page:
// what the player did since the last one still shows after it.
TEST_F(WorldWarScreenTest, RebuildWithNothingWrittenShowsWhatThePlayerDidSince) {
    fillSquads();
    // The fifth hero alone gets a bonus, so its attack differs from the first one's and the tap at
    // the end has a result of its own to show.
    rec()->getBaseDataJson()["cardListJson"][std::to_string(kAttackBase + 5)]["card_atk_plus"] = 250;
    WorldWarPVPMainLayer* main = openMain();
    tapNode(main->squadButton);
    stepFrames(3);  // the panel and the pages out of the view follow
    auto* editor = top<WorldWarPVPSquadLayer>();
    ASSERT_NE(editor, nullptr);
    WorldWarSquadHeadList* strip = editor->headStrip;
    engine::Node* container = strip->headView->getContainer();
    editor->updateSquad();
    stepFrames(1);
    // The position is read after a rebuild and not after the opening, so it is the place where a
    // rebuild itself puts the strip.
    const float putAt = container->getPositionX();
    // Collects every lit head instead of checking one, so two lit frames or none at all fail as
    // well.
    auto lit = [&] {
        std::vector<int> on;
        for (int i = 0; i < WorldWarPVPSquadLayer::kSlots; ++i)
            if (strip->cellAt(i)->selectFrame->isVisible()) on.push_back(i);
        return on;
    };
    ASSERT_EQ(lit(), std::vector<int>{0});
    // None of these acts writes to the record. The first two move the strip by 120 to the left and
    // 37 to the right, and the third has the shown head drawn again, which must not cost it its
    // frame.
    const struct {
        const char* what;
        std::function<void()> act;
    } cases[] = {
        {"the strip dragged to the left", [&] { container->setPositionX(putAt - 120); }},
        {"the strip dragged to the right", [&] { container->setPositionX(putAt + 37); }},
        {"the shown head drawn again by the card message",
         [&] { TMMessageManager::shared()->postMessage(kt::msg::kCardsChanged); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.act();
        editor->updateSquad();
        stepFrames(1);
        EXPECT_FLOAT_EQ(container->getPositionX(), putAt) << "the strip is put back as a new one would be";
        EXPECT_EQ(lit(), std::vector<int>{0});
    }

    // Another screen empties the armed heroes; a tap on the fifth head reads that hero's
    // power from this group's.
    ReturnBaseData* base = ReturnBaseData::instance();
    // The list is emptied before the tap, so the tap itself has to cope with armed heroes that are
    // not this group's.
    base->herosArmed.clear();
    ASSERT_TRUE(strip->checkTouchSquadHead(worldCenter(strip->cellAt(4)->headBg)));
    editor->updateSquad();
    stepFrames(1);
    EXPECT_EQ(lit(), std::vector<int>{4});
    EXPECT_FLOAT_EQ(editor->pageView->getContentOffset().x, editor->pageOffset(4));
    std::vector<KTHero> heroes;
    int attack = 0, defence = 0;
    base->calculateAttackAndDefense(base->readBaseDataJson(), heroes, attack, defence, "card_pos2", "props_pos2",
                                    false);
    int shown = -1;
    for (const KTHero& h : heroes)
        if (h.cardId == kAttackBase + 5) shown = h.finalAtk;
    // The hero must be found with a real attack, or the comparison below would be made against the
    // -1 placed before the search.
    ASSERT_GT(shown, 0);
    EXPECT_EQ(editor->heroAttackLabel->getString(), std::to_string(shown));
}

// The hero count follows each write that fills or empties a slot, and holds between them.
TEST_F(WorldWarScreenTest, HeroCountFollowsTheSlotsThroughRebuilds) {
    fillSquads();
    WorldWarPVPMainLayer* main = openMain();
    tapNode(main->squadButton);
    stepFrames(3);  // the panel and the pages out of the view follow
    auto* editor = top<WorldWarPVPSquadLayer>();
    ASSERT_NE(editor, nullptr);
    // Writing 0 takes the card out of the attack squad, and writing a slot number puts it back.
    auto slotOf = [&](int id, int slot) {
        rec()->getBaseDataJson()["cardListJson"][std::to_string(id)]["card_pos2"] = slot;
    };
    // The steps build on each other. The two that write nothing check that the count is kept,
    // first at 17 and then at 16.
    const struct {
        const char* what;
        std::function<void()> write;
        const char* count;
    } steps[] = {
        {"nothing written", [] {}, "17/17"},
        {"slot 5 emptied", [&] { slotOf(kAttackBase + 5, 0); }, "16/17"},
        {"nothing written after it", [] {}, "16/17"},
        {"slot 9 emptied too", [&] { slotOf(kAttackBase + 9, 0); }, "15/17"},
        {"both filled again",
         [&] {
             slotOf(kAttackBase + 5, 5);
             slotOf(kAttackBase + 9, 9);
         },
         "17/17"},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.what);
        s.write();
        editor->updateSquad();
        stepFrames(1);
        EXPECT_EQ(text(editor, "heroCount"), s.count);
        // The conversion stops at the slash, so "16/17" gives 16 and one string checks both the
        // label and the number behind it.
        EXPECT_EQ(editor->heroesOnSquad, std::stoi(s.count));
    }
}

TEST_F(WorldWarScreenTest, ReviveFlow) {
    fillSquads();
    setDead(7003);
    rec()->setGold(40);
    WorldWarPVPMainLayer* main = openMain();
    tapNode(main->squadButton);
    stepFrames(3);  // the panel and the pages out of the view follow
    auto* editor = top<WorldWarPVPSquadLayer>();
    ASSERT_NE(editor, nullptr);
    // Card 7003 stands in slot 3, which is index 2 in the strip.
    WorldWarSquadHeadCell* cell = editor->headStrip->cellAt(2);
    ASSERT_NE(cell->reviveButton, nullptr);
    EXPECT_EQ(cell->headPicture->getColor(), engine::Color3B(100, 100, 100));

    // The first revive is free.
    cell->reviveBtnDown(cell->reviveButton);
    MyAlertView* a = alert();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->alertTag, "free");
    EXPECT_EQ(a->getMessages().front(), tip(51055));
    answer(a, 1);
    EXPECT_EQ(sent.count("4d"), 0u) << "cancelled";

    // The third costs 50: 40 gold opens the top-up screen, sends nothing and posts no 283.
    ww()->reviveTimes = 2;
    // With two revives behind it, the next one falls in the row [3, 50]. The log starts here, so
    // it counts just the messages of the paid attempts.
    MessageLog log({kt::msg::kWorldWarReviveAsked});
    cell->reviveBtnDown(cell->reviveButton);
    a = alert();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->alertTag, "cost");
    EXPECT_EQ(a->getMessages().front(), TMStringFromFormat(tip(51041), {"50"}));
    answer(a, 0);
    EXPECT_EQ(sent.count("4d"), 0u);
    EXPECT_TRUE(log.ids.empty());
    EXPECT_EQ(top<KTRechargeLayer>(), KTRechargeLayer::existing());
    // The top-up screen covers the editor and has to go before the next attempt.
    hub->removeScreenUIChild(KTRechargeLayer::existing());
    stepFrames(1);

    // Enough gold: 283 before "4d", the strip's place kept, the revived page shown.
    rec()->setGold(60);
    // The strip is moved away from its usual place, so that keeping it at -40 through the rebuild
    // can be told from a strip put back to where it starts.
    editor->headStrip->headView->getContainer()->setPositionX(-40);
    // Page 9 is chosen to differ from the revived hero's page 2, so the jump to that page is
    // visible.
    ww()->currentHeroPage = 9;
    cell->reviveBtnDown(cell->reviveButton);
    answer(alert(), 0);
    EXPECT_EQ(log.ids.size(), 1u);
    EXPECT_EQ(argsOf("4d"), ints({7003}));
    EXPECT_EQ(ww()->currentHeroPage, 2);
    // The editor notes the strip's place when the revive is asked for, before the reply makes it
    // rebuild.
    EXPECT_FLOAT_EQ(editor->headStripOffsetX, -40);
    // The reply gives the balance after payment, 60 less 50, and the third revive.
    reply("4d", 0, worldwar::reviveReply(10, 7003, 3));
    EXPECT_EQ(deadFlag(7003), 0);
    EXPECT_FLOAT_EQ(editor->headStrip->headView->getContainer()->getPositionX(), -40);
    EXPECT_FLOAT_EQ(editor->pageView->getContentOffset().x, editor->pageOffset(2));
    EXPECT_EQ(editor->headStrip->cellAt(2)->reviveButton, nullptr) << "the rebuilt head is no longer grey";
}

TEST_F(WorldWarScreenTest, FallenDefenderHasNoReviveButton) {
    fillSquads();
    setDead(7104);
    WorldWarPVPMainLayer* main = openMain();
    tapNode(main->squadButton);
    stepFrames(3);  // the panel and the pages out of the view follow
    auto* editor = top<WorldWarPVPSquadLayer>();
    tapNode(editor->defenceGroupButton);
    editor = top<WorldWarPVPSquadLayer>();
    // Card 7104 stands in defence slot 4, index 3. It is fallen like the attacker in the revive
    // test, but the button belongs to the attack squad.
    EXPECT_EQ(editor->headStrip->cellAt(3)->reviveButton, nullptr);
    EXPECT_EQ(editor->headStrip->cellAt(5)->stars, 3);
}

TEST_F(WorldWarScreenTest, HeadTapSelectsItsPage) {
    fillSquads();
    WorldWarPVPMainLayer* main = openMain();
    tapNode(main->squadButton);
    stepFrames(3);  // the panel and the pages out of the view follow
    auto* editor = top<WorldWarPVPSquadLayer>();
    WorldWarSquadHeadCell* head = editor->headStrip->cellAt(4);
    EXPECT_TRUE(editor->headStrip->checkTouchSquadHead(worldCenter(head->headBg)));
    EXPECT_EQ(ww()->currentHeroPage, 4);
    // The selected slot that other screens read has to move with the model's page.
    EXPECT_EQ(root->get_currentSelectedKeltoSlot(), 4);
    EXPECT_FLOAT_EQ(editor->pageView->getContentOffset().x, editor->pageOffset(4));
    EXPECT_TRUE(head->selectFrame->isVisible());
    const engine::Rect r = worldRect(head->headBg);
    // This point is level with the head but 30 above its top edge, so it checks the height of the
    // touch and not just its place along the strip.
    EXPECT_FALSE(editor->headStrip->checkTouchSquadHead(engine::Vec2(r.getMidX(), r.getMaxY() + 30)))
        << "a tap above the heads selects nothing";
}

// ---- pets ------------------------------------------------------------------------------

TEST_F(WorldWarScreenTest, PetSeatsAndPetChoice) {
    fillSquads();
    // Level 4 with two extra seats bought opens all five seats, the three base ones and the two
    // extra.
    petBuilding(4);
    rec()->getBaseDataJson()["extra_pet_slots"] = 2;
    // The fox starts in the second extra seat, the wolf in seat 1, and the third pet is unborn and
    // sits nowhere.
    addPet(301, 80100, 2, /*seat2=*/102);
    addPet(302, 80101, 1, /*seat2=*/1);
    addPet(303, 80108, 0);
    WorldWarPVPMainLayer* main = openMain();
    tapNode(main->squadButton);
    stepFrames(3);  // the panel and the pages out of the view follow
    auto* editor = top<WorldWarPVPSquadLayer>();
    ASSERT_NE(editor, nullptr);
    EXPECT_NE(findByName(findByName(editor->petNode, "seat4"), "pet"), nullptr) << "seat value 102: the second extra";
    EXPECT_NE(findByName(findByName(editor->petNode, "seat0"), "pet"), nullptr);

    editor->petBtnDown(editor->petSeats[0]);
    auto* choice = topPopup<WorldWarPVPPetChoice>();
    ASSERT_NE(choice, nullptr);
    // The choice offers every pet owned, including those already seated and the unborn one.
    EXPECT_EQ(choice->cells.size(), 3u);
    sent.clear();
    choice->callButtDown();
    EXPECT_EQ(sent.count("pp"), 0u) << "no pet tapped yet";
    // A drag over a face selects nothing.
    PageOfCard* fox = choice->cells[0]->face();
    const engine::Vec2 at = worldCenter(fox);
    touchDown(at);
    // A move of just 3 units already counts as a drag, so the release after it must not choose the
    // pet.
    touchMove(engine::Vec2(at.x + 3, at.y));
    touchUp(engine::Vec2(at.x + 3, at.y));
    EXPECT_EQ(choice->chosenPetId, 0);
    tap(at);
    EXPECT_EQ(choice->chosenPetId, 301);
    choice->callButtDown();
    // The request carries the pet, the seat value and the squad: 301 to seat 1 of squad 2, the
    // attack squad.
    EXPECT_EQ(argsOf("pp"), ints({301, 1, 2}));
    const KTRecordDocument& doc = rec()->baseDataJson;
    // Both stamps are read after the request and before its reply, so they show what applying the
    // reply writes.
    const uint64_t whole = doc.wholeGeneration();
    const uint64_t pets = doc.memberGeneration("monsterListJson");
    // The reply has no body. The new seats come from what was asked for, which the client applies
    // to its own record on success.
    reply("pp", 0);
    EXPECT_EQ(doc.wholeGeneration(), whole) << "the seats' write stamps the pet list only";
    EXPECT_GT(doc.memberGeneration("monsterListJson"), pets);
    // The fox leaves seat 102 for seat 1, and one pet holds at most one seat of a squad while one
    // seat holds one pet.
    EXPECT_EQ(petSeat(0), 1) << "the fox takes seat 1";
    EXPECT_EQ(petSeat(1), 0) << "the wolf that held it is freed";
    EXPECT_EQ(topPopup<WorldWarPVPPetChoice>(), nullptr);
}

TEST_F(WorldWarScreenTest, PetIntroductionsAndLockedSeat) {
    fillSquads();
    // At building level 1 just the first seat is open, so the second serves as the locked one.
    petBuilding(1);
    addPet(303, 80108, 1);
    addPet(304, 80100, 0);
    WorldWarPVPMainLayer* main = openMain();
    tapNode(main->squadButton);
    stepFrames(3);  // the panel and the pages out of the view follow
    auto* editor = top<WorldWarPVPSquadLayer>();
    editor->petBtnDown(editor->petSeats[1]);
    EXPECT_TRUE(toastShown(tip(51042)));
    // A locked seat stops at the toast, and the choice must not open behind it.
    EXPECT_EQ(topPopup<WorldWarPVPPetChoice>(), nullptr);
    EXPECT_EQ(editor->petSeats[1]->getParent()->getChildByName("seat1")->getColor(), engine::Color3B(100, 100, 100));
    editor->petBtnDown(editor->petSeats[0]);
    auto* choice = topPopup<WorldWarPVPPetChoice>();
    ASSERT_NE(choice, nullptr);
    choice->showPetIntroduce(80100, 0);
    EXPECT_EQ(choice->introText->getString(), "Fox grown") << "an unborn pet: the second row's description";
    // A born pet at level 1 is described by its effect instead, taken from the first row, index 0.
    choice->showPetIntroduce(80108, 1);
    EXPECT_EQ(choice->introText->getString(), kt::pets::effectText(80108, 0, false));
}

}  // namespace
}  // namespace kt::test
