// The tower screen: the door page's buttons and refusals, the difficulty switch, the buff
// page's options and costs, the stage page's rows, sweep and jump, the cleared panel, and
// the leaderboard and rules opened over it.
#include <gtest/gtest.h>

#include <climits>

#include "Classes/UI/ScreenUI/Campaigns/TrialTower/ScreenHardTrainingLeaderboard.h"
#include "Classes/UI/ScreenUI/Campaigns/TrialTower/ScreenHardTrainingReadMe.h"
#include "Classes/UI/Shell/GameLayer.h"
#include "tests/UI/ScreenUI/Campaigns/TrialTower/TowerTestKit.h"

namespace kt::test {
namespace {

// Drives the tower screen the way the game does: server replies go in through the dispatcher, and
// the tests read back named nodes, toasts and the codes and arguments of sent requests. A test
// starts on the door page with openWith, or goes on into a running climb with climbAt, then taps
// nodes or calls the screen's handlers directly. The hub, the player record and the tower model
// are shared with the screen, so a test may change them while it is open. The list of sent
// requests must be emptied, by sent.clear or settle, before a press is checked for sending
// nothing.
class Screen : public TowerTest {
protected:
    // Picture sizes are registered before any screen is opened, so buttons built from these
    // pictures have an area that a tap can hit.
    void SetUp() override {
        TowerTest::SetUp();
        for (const char* b : {"sl_qiangxianniu.png", "sl_huweibuduianniu.png", "xlw_gongjizengjia.png",
                              "sl_tiaozhananniu.png", "sl_nanduguoguan.png", "sl_saodangguoguan.png", "backButt.png",
                              "sl_retry.png", "sl_tab.png", "jiujianniu.png", "emengniu.png"})
            pictures.set(b, engine::Size(40, 30));
    }
    // Opens the door page with the climb already known, then answers "cc", which moves the same
    // screen on to the stage page, or to the buff page when needBuff is set. A base mode of -1
    // means no climb is running, so it takes the climb's mode to keep both halves of the reply in
    // agreement; a mode set by the caller stays.
    ScreenHardTraining* climbAt(TowerClimb climb, TowerBase base = {}) {
        if (base.mode == -1) base.mode = climb.mode;
        ScreenHardTraining* screen = openWith(base, &climb);
        dispatchReply("cc", 0, towerReply(base, &climb));
        return screen;
    }
    // A missing node counts as not grey, so only a true result also proves that the node exists.
    static bool grey(engine::Node* n) { return n && n->isGrayScale(); }
};

// The allowance of two stops only a new climb. In row {0, 2} the attack climb is already counted,
// so attack still sends "cc" at 2/2, while defence is grey and answers with tip 50336. With no
// climb running and 2/2 used, neither button turns grey; the refusal is the tip 50317 alone.
TEST_F(Screen, DoorButtonsFollowTheRunningClimbAndTheAllowance) {
    struct Case {
        int mode, challenged;
        bool attackGrey, defenceGrey;
        const char* attack;  // "cc" or the tip shown
        const char* defence;
    } cases[] = {
        {-1, 0, false, false, "cc", "cc"},
        {-1, 2, false, false, "50317", "50317"},  // no climb left to start
        {0, 2, false, true, "cc", "50336"},       // the counted climb goes on
        {1, 1, true, false, "50336", "cc"},
    };
    for (const Case& c : cases) {
        // Gives each row its own number in a failure message: -10, -8, 2 and 11.
        SCOPED_TRACE(c.mode * 10 + c.challenged);
        // Both the screen stack and the layer's other children are emptied, so nothing left by the
        // row before can answer for this one.
        hub->closeScreenChildrens();
        hub->removeAllGameLayerChildren();
        TowerBase base;
        base.mode = c.mode;
        base.challenged = c.challenged;
        TowerClimb climb;
        ScreenHardTraining* screen = openWith(base, c.mode == -1 ? nullptr : &climb);
        ASSERT_NE(screen, nullptr);
        engine::Node* attack = findByName(screen, "attack");
        engine::Node* defence = findByName(screen, "defence");
        EXPECT_EQ(grey(attack), c.attackGrey);
        EXPECT_EQ(grey(defence), c.defenceGrey);
        EXPECT_EQ(findByName(screen, "attackMarker") != nullptr, c.mode != -1);
        EXPECT_EQ(textOf(findByName(screen, "challenges")), "Challenges " + std::to_string(c.challenged) + "/2");
        const std::pair<engine::Node*, const char*> presses[] = {{attack, c.attack}, {defence, c.defence}};
        for (int i = 0; i < 2; ++i) {
            // Each press starts from an empty request list; otherwise the "cc" of attack in row
            // {0, 2} would still be there when defence is expected to send nothing.
            settle();
            tapNode(presses[i].first);
            if (std::string(presses[i].second) == "cc") {
                // The first argument is the mode, which equals the button's place in the array: 0
                // for attack, 1 for defence.
                EXPECT_EQ(argsOf("cc"), (std::vector<int32_t>{i, 0}));
            } else {
                EXPECT_TRUE(codes().empty());
                EXPECT_TRUE(toastShown(tip(std::stoi(presses[i].second))));
            }
        }
    }
}

// Rank 0 means unranked, and the group name follows in brackets either way: group 3 reads Platinum
// with rank 0 and with rank 12.
TEST_F(Screen, RankingLabelNamesTheGroupOrSaysUnranked) {
    TowerBase base;
    base.group = 3;
    base.rank = 0;
    ScreenHardTraining* screen = openWith(base);
    EXPECT_EQ(textOf(findByName(screen, "ranking")), "Rank：Unranked(Platinum)");
    // The tutorial tag has to sit on the leaderboard button itself, not on a node around it.
    EXPECT_EQ(findByTutorialTag(screen, 200004), findByName(screen, "leaderboard"));
    base.rank = 12;
    // A "cp" reply redraws the open door page, so the label is looked up again instead of being
    // kept from before.
    dispatchReply("cp", 0, towerReply(base, nullptr));
    EXPECT_EQ(textOf(findByName(screen, "ranking")), "Rank：12(Platinum)");
}

// The screen starts on type 0, so the normal button has nothing to change. The nightmare button
// sends "cp" with 1 and switches the type and the background at once, before any reply.
TEST_F(Screen, DifficultySwitchSendsOnlyForTheOtherType) {
    ScreenHardTraining* screen = openWith(TowerBase{});
    sent.clear();
    screen->changeNormalBtnDown();
    EXPECT_TRUE(codes().empty());
    EXPECT_FALSE(screen->nightmareBackground->isVisible());
    screen->changeNightmareTypeDown();
    EXPECT_EQ(argsOf("cp"), std::vector<int32_t>{1});
    EXPECT_EQ(tower()->hardTrainingType, 1);
    EXPECT_TRUE(screen->nightmareBackground->isVisible());
    EXPECT_FALSE(findByName(screen, "nightmare")->isVisible());
    // The reply rebuilds the door page without a second push.
    dispatchReply("cp", 0, towerReply(TowerBase{}, nullptr));
    EXPECT_EQ(hub->getScreenStack()->count(), 1u);
    EXPECT_EQ(screen->page, ScreenHardTraining::kDoorPage);
    screen->changeNightmareTypeDown();
    // The list was not cleared after the first switch, so a count of one means that the second
    // press added nothing.
    EXPECT_EQ(codes().size(), 1u);
}

// All three handlers check the VIP level themselves and are called directly here, so a refusal
// does not depend on how a button looks. Level 1 is enough to pass all three checks.
TEST_F(Screen, VipZeroRefusesSkipSweepAndJumpWithoutARequest) {
    TowerClimb climb;
    TowerBase base;
    // With a sweep value present the VIP level is the only thing left that can refuse the sweep.
    base.sweepAtk = 5;
    ScreenHardTraining* screen = climbAt(climb, base);
    sent.clear();
    // A pointer to a member function carries no default argument, so the loop has to pass the null
    // sender explicitly, unlike the direct calls further down.
    const std::pair<void (ScreenHardTraining::*)(engine::Object*), int> presses[] = {
        {&ScreenHardTraining::closeBattleFlash, 50468},
        {&ScreenHardTraining::sweepBtnDown, 50906},
        {&ScreenHardTraining::threeBtnDown, 50909}};
    for (auto [press, id] : presses) {
        (screen->*press)(nullptr);
        EXPECT_TRUE(toastShown(tip(id))) << id;
    }
    EXPECT_TRUE(codes().empty());
    EXPECT_FALSE(screen->skipMark->isVisible());

    // The level changes under the open screen, so the handlers have to read it at the press and
    // not when the page was built.
    rec()->setvip_level(1);
    screen->closeBattleFlash();
    EXPECT_TRUE(screen->skipMark->isVisible());
    screen->sweepBtnDown();
    EXPECT_EQ(argsOf("cz"), std::vector<int32_t>{0});
    EXPECT_EQ(GameLayer::instance()->battleMode, 100);
    screen->threeBtnDown();
    EXPECT_EQ(argsOf("cy"), std::vector<int32_t>{0});
    EXPECT_TRUE(tower()->threeBattle && tower()->skipPlayback);
}

// A sweep is possible only from stage 0 and with a sweep value above zero: {0, 0} lacks the value,
// {1, 5} has already left stage 0, and {0, 5} sends. VIP 1 keeps the level check out of the way.
TEST_F(Screen, SweepNeedsStageZeroAndASweepValue) {
    rec()->setvip_level(1);
    struct Case {
        int step, sweepAtk;
        bool sends;
    } cases[] = {{0, 0, false}, {1, 5, false}, {0, 5, true}};
    for (const Case& c : cases) {
        hub->closeScreenChildrens();
        TowerClimb climb;
        climb.step = c.step;
        TowerBase base;
        base.sweepAtk = c.sweepAtk;
        ScreenHardTraining* screen = climbAt(climb, base);
        settle();
        EXPECT_EQ(grey(findByName(screen, "sweep")), !c.sends);
        // The handler is called directly, because a grey button might not pass a tap on; the
        // refusal with tip 50916 must hold in the handler too.
        screen->sweepBtnDown();
        EXPECT_EQ(codes().size(), c.sends ? 1u : 0u);
        EXPECT_EQ(toastShown(tip(50916)), !c.sends);
    }
}

// The label is 3 less the remainder of (step + 1) by 3, worked out without overflow. INT_MAX + 1
// does not fit in an int; its true value 2147483648 leaves 2, so the label is 1. For INT_MIN the
// sum is -2147483647, where the C++ remainder is -1 and would give 4; the non-negative remainder 2
// gives 1.
TEST_F(Screen, AStageAtTheIntLimitsCountsToTheNextJumpWithoutOverflow) {
    for (const auto& [step, label] : {std::pair{INT_MAX, 1}, std::pair{INT_MIN, 1}, std::pair{INT_MAX - 1, 2}}) {
        TowerClimb climb;
        climb.step = step;
        ScreenHardTraining* screen = climbAt(climb);
        EXPECT_EQ(textOf(findByName(screen, "jumpCount")), std::to_string(label)) << step;
    }
}

TEST_F(Screen, StagePageShowsTheGroupsAndTheStagesToTheNextJump) {
    // Every third stage is a jump point. Step 0 is stage 1 with two to go, step 1 has one to go,
    // step 2 stands on stage 3 and counts a full three, and step 3 starts over at two.
    const int labels[] = {2, 1, 3, 2};
    for (int step = 0; step < 4; ++step) {
        TowerClimb climb;
        climb.step = step;
        ScreenHardTraining* screen = climbAt(climb);
        EXPECT_EQ(textOf(findByName(screen, "jumpCount")), std::to_string(labels[step]));
    }
    ScreenHardTraining* screen = ScreenHardTraining::existing();
    // A group's tag is 10 plus its index, so tag 11 is the second group, and pressing fight in tag
    // 12 below sends index 2.
    engine::Node* second = findByTag(screen->content, 11);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(textOf(findByName(second, "inNum")), "4");
    EXPECT_EQ(textOf(findByName(second, "heroLimit")), "5");
    EXPECT_EQ(textOf(findByName(second, "groupStars")), "2 stars");
    sent.clear();
    tapNode(findByName(findByTag(screen->content, 12), "fight"));
    EXPECT_EQ(argsOf("cx"), (std::vector<int32_t>{2, 0}));
    EXPECT_EQ(tower()->get_bloodFightStatus(), 2);
    EXPECT_EQ(GameLayer::instance()->battleMode, 100);
}

// The 9s at places 1 and 4 belong to no row, so a row showing 9％ has read the wrong value. The own
// share 115 - 100 = 15 goes to row 0 in attack and row 1 in defence; the 6 goes to row 4 in attack
// and row 3 in defence. The rows of the other mode show 0％.
TEST_F(Screen, BonusRowsShowTheBuffsOfTheMode) {
    TowerClimb climb;
    climb.got = {115, 9, 4, 6, 9, 2};
    ScreenHardTraining* screen = climbAt(climb);
    const char* attack[] = {"15％", "0％", "4％", "0％", "6％", "2％"};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(textOf(findByName(screen, "bonus" + std::to_string(i))), attack[i]);
    hub->closeScreenChildrens();
    climb.mode = 1;
    TowerBase base;
    base.mode = 1;
    screen = climbAt(climb, base);
    const char* defence[] = {"0％", "15％", "4％", "6％", "0％", "2％"};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(textOf(findByName(screen, "bonus" + std::to_string(i))), defence[i]);
    hub->closeScreenChildrens();
    // The own share is the received value less 100, held at the int limit instead of wrapping.
    climb.got = {INT_MIN, 0, 0, 0, 0, 0};
    // climbAt takes its arguments by value, so a change to climb reaches the screen only through a
    // new call.
    screen = climbAt(climb, base);
    EXPECT_EQ(textOf(findByName(screen, "bonus1")), std::to_string(INT_MIN) + "％");
}

// A due buff must be chosen before the climb goes on: the page has no fight button, and the back
// button is both grey and closed to touches.
TEST_F(Screen, ADueBuffReplacesTheStagePage) {
    TowerClimb climb;
    climb.needBuff = 1;
    climb.lastDayBest = 2;
    ScreenHardTraining* screen = climbAt(climb);
    EXPECT_EQ(screen->page, ScreenHardTraining::kBuffPage);
    EXPECT_EQ(findByName(screen, "fight"), nullptr);
    EXPECT_TRUE(findByPicture(screen, "sl_xuanzeyixiangzhihoukaishishilian.png")) << "nothing on sale: the free start";
    EXPECT_EQ(textOf(findByName(screen, "lastDayBest")), "2");
    EXPECT_EQ(textOf(findByName(screen, "value0")), "10％") << "the attack table's second row, times 100";
    EXPECT_TRUE(grey(screen->backButton));
    EXPECT_FALSE(screen->backButton->isTouchEnabled());

    climb.sale = {0, 2, 0, 1, 3};
    // Zero entries in sale are skipped and the others move up. From {0, 2, 0, 1, 3}, option 0 is
    // kind 1 at level 2, option 1 is kind 3 at level 1, which costs 3, and option 2 is kind 4 at
    // level 3.
    dispatchReply("cc", 0, towerReply(TowerBase{0}, &climb));
    EXPECT_TRUE(findByPicture(screen, "sl_zanshitigaorenzheshuxing.png"));
    EXPECT_EQ(textOf(findByName(screen, "value0")), "4％") << "kind 1 at level 2";
    EXPECT_EQ(textOf(findByName(screen, "value2")), "100％") << "kind 4 needs no table";
    EXPECT_EQ(textOf(findByName(screen, "cost1")), "Costs 3");
}

// Of 9 stars 4 are used, which leaves 5. Level 1 at 3 stars fits, while levels 2 and 3 at 6 and 10
// do not.
TEST_F(Screen, OnlyAffordableOptionsTakeTouchesAndTheirCostCountsAtOnce) {
    TowerClimb climb;
    climb.needBuff = 1;
    climb.total = 9;
    climb.used = 4;
    climb.sale = {1, 2, 3, 0, 0};  // costs 3, 6, 10
    ScreenHardTraining* screen = climbAt(climb);
    EXPECT_EQ(textOf(screen->starLabel), "5/9");
    sent.clear();
    // The options out of reach are tapped first, because a purchase changes the star count and
    // unlocks the back button.
    for (int i : {2, 1}) {
        EXPECT_TRUE(grey(screen->optionButtons[i]));
        tapNode(screen->optionButtons[i]);
    }
    EXPECT_TRUE(codes().empty());
    tapNode(screen->optionButtons[0]);
    EXPECT_EQ(argsOf("cf"), (std::vector<int32_t>{0, 0}));
    // The cost is booked before any reply: 4 + 3 = 7 used, so the label falls to 9 - 7 = 2.
    EXPECT_EQ(doc("current/used_stars").asInt(), 7);
    EXPECT_EQ(textOf(screen->starLabel), "2/9");
    EXPECT_TRUE(screen->backButton->isTouchEnabled());
}

// The cleared panel stands in for the stage rows when the last command was "cx" and no group is
// left. Retry sends nothing; it only turns the page back to the door.
TEST_F(Screen, AClearedTowerShowsThePanelAndRetryLeadsBackToTheDoor) {
    TowerClimb climb;
    ScreenHardTraining* screen = climbAt(climb);
    // This is a copy, so the edits reach the model only through setHardTraining, and the page
    // shows them only once it is built again.
    Json::Value d = tower()->hardTraining;
    d["base"]["commandID"] = "cx";
    // An explicit empty array keeps the member's type; a default Json::Value would be null.
    d["current"]["group"] = Json::Value(Json::arrayValue);
    tower()->setHardTraining(d);
    screen->initScreenHardTraining(ScreenHardTraining::kStagePage);
    EXPECT_TRUE(findByName(screen, "cleared"));
    EXPECT_EQ(textOf(findByName(screen, "playerName")), "Climber");
    EXPECT_EQ(findByName(screen, "fight"), nullptr);
    sent.clear();
    tapNode(findByName(screen, "retry"));
    EXPECT_TRUE(codes().empty());
    EXPECT_EQ(screen->page, ScreenHardTraining::kDoorPage);
    EXPECT_TRUE(findByName(screen, "attack"));
    // Closing from the door page takes the screen off the stack, which may drop the last other
    // reference while closeButtDown is still running on it.
    const engine::RefPtr<ScreenHardTraining> keep(screen);
    screen->closeButtDown();
    EXPECT_EQ(shown(), nullptr);
}

// Back on the stage page only changes the page: the same screen object stays on the stack. Closing
// takes a second press, from the door.
TEST_F(Screen, BackStepsFromTheStagePageToTheDoor) {
    ScreenHardTraining* screen = climbAt(TowerClimb{});
    screen->closeButtDown();
    EXPECT_EQ(screen->page, ScreenHardTraining::kDoorPage);
    EXPECT_EQ(shown(), screen);
}

TEST_F(Screen, ANewScreenStartsWithTheSkipMarkHidden) {
    rec()->setvip_level(1);
    ScreenHardTraining* screen = openWith(TowerBase{});
    screen->closeBattleFlash();
    // The mark must really have been on, or finding it hidden on the next screen would prove
    // nothing.
    ASSERT_TRUE(screen->skipMark->isVisible());
    hub->closeScreenChildrens();
    // The old screen has to be gone before the next one opens, so that the new one cannot take
    // over its mark.
    stepFrames(2);
    EXPECT_EQ(ScreenHardTraining::existing(), nullptr) << "popped and released";
    EXPECT_FALSE(openWith(TowerBase{})->skipMark->isVisible());
}

// The board draws at once from the rank data already in the model and sends "cr" only on opening
// or when the difficulty changes. Changing tabs reads another list from the same data.
TEST_F(Screen, LeaderboardOpensOnTheGroupsTabAndSwitchesTabsWithoutARequest) {
    TowerBase base;
    base.group = 3;
    ScreenHardTraining* screen = openWith(base);
    std::vector<ReturnHardTrainingData::RankList> lists(4);
    // List l gets l rows, so the row count alone tells which list is shown: three on tab 3, one on
    // tab 1.
    for (int l = 0; l < 4; ++l) {
        for (int r = 0; r < l; ++r)
            lists[static_cast<size_t>(l)].push_back({500 + r, "P" + std::to_string(r), 40, 12, 30, 2});
    }
    tower()->rankData = lists;
    sent.clear();
    screen->rankButtDown();
    EXPECT_EQ(argsOf("cr"), std::vector<int32_t>{0});
    auto* board = dynamic_cast<ScreenHardTrainingLeaderboard*>(hub->getScreenStack()->lastObject());
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->openTab, 3);
    // Each tab's tag is its index; only the open one is white.
    for (TMButton* tab : board->tabButtons)
        EXPECT_EQ(tab->getColor(),
                  tab->getTag() == 3 ? engine::Color3B(255, 255, 255) : engine::Color3B(166, 166, 166));
    engine::Node* row = findByName(board->listView, "row2");
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(textOf(findByName(row, "climbs")), "Climbs 2");
    EXPECT_EQ(textOf(findByName(row, "stage")), "Stage:12");
    EXPECT_EQ(textOf(findByName(row, "level")), "Lv40");

    // Clears the "cr" sent on opening, so that the tab switch can be seen to send nothing.
    settle();
    tapNode(board->tabButtons[1]);
    EXPECT_EQ(board->openTab, 1);
    EXPECT_TRUE(codes().empty());
    EXPECT_EQ(board->listView->itemTotal, 1);
    board->_openTab(5);
    EXPECT_EQ(board->listView->itemTotal, 0) << "a tab past the lists is empty";
    board->normolBtnDown();
    EXPECT_TRUE(codes().empty());
    // Unlike the door page, which changes its background at the press, the board keeps its old
    // decorations until the reply arrives.
    board->nightmareBtnDown();
    EXPECT_EQ(argsOf("cr"), std::vector<int32_t>{1});
    EXPECT_FALSE(board->nightmareDecorations[1]->isVisible()) << "the reply redraws";
    // The reply redraws the open tab.
    Wire w;
    // Tab 5 is still open, so the single entry is written into the sixth list; in another list it
    // would not show as row0.
    w.ints({6, 0, 0, 0, 0, 0, 1, 0, 77});
    w.str("Zed");
    w.ints({50, 20, 40, 5});
    dispatchReply("cr", 0, w.bytes);
    EXPECT_EQ(textOf(findByName(findByName(board->listView, "row0"), "name")), "Zed");
    EXPECT_TRUE(board->nightmareDecorations[1]->isVisible());
}

TEST_F(Screen, RulesStackSixParagraphsThirtyApart) {
    ScreenHardTraining* screen = openWith(TowerBase{});
    screen->readMeBtnDown();
    ScreenHardTrainingReadMe* rules = nullptr;
    // Takes the first popup of the wanted type and keeps it, whatever else is on the stack.
    for (engine::Object* o : *hub->getPopupStack()) rules = rules ? rules : dynamic_cast<ScreenHardTrainingReadMe*>(o);
    ASSERT_NE(rules, nullptr);
    float heights = 0;
    for (int i = 0; i < 6; ++i) heights += findByName(rules, "rule" + std::to_string(i))->getContentSize().height;
    // Six paragraphs have five gaps, so the list is 24 + 150 = 174 high plus the paragraphs
    // themselves.
    EXPECT_FLOAT_EQ(rules->list->itemExtent * rules->list->itemTotal, 24 + 5 * 30 + heights);
    engine::Node* first = findByName(rules, "rule0");
    engine::Node* second = findByName(rules, "rule1");
    // Y grows upwards and a position marks a paragraph's lower edge, so the distance between
    // neighbours is the gap plus the height of the lower one.
    EXPECT_FLOAT_EQ(first->getPositionY() - second->getPositionY(), 30 + second->getContentSize().height);
    rules->onClickBg();
    stepFrames(2);
}

}  // namespace
}  // namespace kt::test
