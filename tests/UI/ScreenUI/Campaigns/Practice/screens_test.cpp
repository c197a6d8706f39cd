// The practice screens: the maps with their locks and runs, the difficulty choice with its
// recommended and in-progress marks and first scroll, the stage map's fights and sweep
// costs, the sweep result, the shop's prices, purchases and renewal timer, and the rules.
#include <gtest/gtest.h>

#include "Classes/UI/ScreenUI/Campaigns/Practice/PracticeTaskBattleWin.h"
#include "Classes/UI/ScreenUI/Campaigns/Practice/PracticeTaskChoiceWay.h"
#include "Classes/UI/ScreenUI/Campaigns/Practice/PracticeTaskDetailPopup.h"
#include "Classes/UI/ScreenUI/Campaigns/Practice/PracticeTaskSelect.h"
#include "Classes/UI/ScreenUI/Campaigns/Practice/PracticeTaskSelectLevel.h"
#include "Classes/UI/ScreenUI/Campaigns/Practice/PracticeTaskShop.h"
#include "Classes/UI/ScreenUI/Campaigns/Practice/ReturnPracticeTaskData.h"
#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/UI/Shell/ScreenUI.h"
#include "Classes/data/KTReadFile.h"
#include "Classes/widgets/MyAlertView.h"
#include "Classes/widgets/MyMessageNotice.h"
#include "Classes/widgets/NotEnoughLayer.h"
#include "Classes/widgets/WaitForNetwork.h"
#include "framework/KTMessages.h"
#include "tests/UI/ScreenUI/Campaigns/BossSceneTest.h"
#include "tests/support/NetHarness.h"
#include "tests/support/PictureSizeTable.h"
#include "tests/support/TouchHelpers.h"

namespace kt::test {
namespace {

// A map entry: open state, runs (used, allowed), run id, reached stage, best of mode 0
// difficulty 0 and of mode 1 difficulty 2, run in progress.
Json::Value mapEntry(int open, int used, int total, int id, int level, int best00, int iscontinue, int best12 = 0) {
    Json::Value e(Json::objectValue);
    e["isopen"] = open;
    e["currenttimes"] = used;
    e["totaltimes"] = total;
    e["id"] = id;
    e["currentlevel"] = level;
    e["iscontinue"] = iscontinue;
    // Both modes get all six difficulties filled with 0 first, so a screen that reads another pair
    // than the two set below finds a plain 0 instead of a missing value.
    for (int m = 0; m < 2; ++m)
        for (int d = 0; d < 6; ++d) e["toplevel"][m][d] = 0;
    e["toplevel"][0][0] = best00;
    e["toplevel"][1][2] = best12;
    return e;
}

// Shared ground for the tests of these screens. The screens read one shared model, so a test fills
// that model, pushes a screen through the hub, acts on it, and then looks at the node tree, the
// hub's stacks and the captured requests. Since the hub, model and player record outlive a single
// test, SetUp brings them to a known state and TearDown takes the screens down again.
class PracticeScreens : public BossSceneTest {
protected:
    const char* fixtureSet() const override { return "pve"; }
    void SetUp() override {
        BossSceneTest::SetUp();
        hub->closeScreenChildrens();
        hub->removeAllGameLayerChildren();
        WaitForNetwork::closeAllNetwork();
        // The model is a singleton, so whatever an earlier test left in it would still be there.
        // Each field that the tests rely on starts again from empty or zero, which also means mode
        // 0 and difficulty 0 are selected unless a test or a screen changes them.
        ReturnPracticeTaskData* p = model();
        p->practiceTaskData = Json::Value(Json::arrayValue);
        p->practiceTaskSweepData = Json::Value(Json::arrayValue);
        p->practiceTaskShopData = Json::Value(Json::objectValue);
        p->currentType = 0;
        p->selectedMode = 0;
        p->currentDifficulty = 0;
        p->sweepStartStage = 0;
        // Defaults for tests that don't care about level or energy. Those that do set their own
        // value before they create the screen or press the button.
        rec()->setLevel(30);
        rec()->setEnergy(100);
        for (const char* b : {"xl_guankaanniu1.png", "xl_shangdiangoumai.png", "xl_miaomushan1.png",
                              "xl_longdidong1.png", "xl_shigulin1.png", "publicCloseButt.png"})
            pictures.set(b, engine::Size(40, 30));
        pictures.set("bx_wenzitiao.png", engine::Size(260, 40));
        // The stage map's picture holds the ten stage buttons inside the window.
        pictures.set("xl_rumiaomushanbeijing.png", engine::Size(300, 420));
    }
    // Undoes SetUp in the hub while the hub is still in use; the base TearDown therefore comes
    // last.
    void TearDown() override {
        hub->removeAllGameLayerChildren();
        hub->closeScreenChildrens();
        WaitForNetwork::closeAllNetwork();
        KTReadFile::shared()->setOnlineConfig(Json::Value());
        BossSceneTest::TearDown();
    }
    static ReturnPracticeTaskData* model() { return ReturnPracticeTaskData::shared(); }
    // Wipes the traces of earlier steps but leaves the pushed screens standing: waiting layers,
    // toasts, alerts, popups and captured requests go. Call it between two checks of the same
    // toast or request, or the second check could pass on what the first one left behind.
    void settle() {
        WaitForNetwork::closeAllNetwork();
        std::vector<engine::Node*> gone;
        // The matches are collected first and removed afterwards, because removing a child changes
        // the very list this loop walks.
        for (engine::Node* c : root->getChildren())
            if (dynamic_cast<MyMessageNotice*>(c) || dynamic_cast<MyAlertView*>(c)) gone.push_back(c);
        for (engine::Node* n : gone) n->removeFromParentAndCleanup(true);
        hub->removeAllGameLayerChildren();
        sent.clear();
    }
    std::string tip(int id) const { return KTStatic::shared()->getTipByID(id); }
    // The practice requests sent (the hub's own requests left out).
    std::vector<std::string> practiceCodes() const {
        std::vector<std::string> out;
        // Practice requests are told apart by shape alone: two characters, the first of them '1',
        // as in "1b" or "1g". The order of sending is kept, so a test can compare the whole list.
        for (const std::string& c : sent.codes())
            if (c.size() == 2 && c[0] == '1') out.push_back(c);
        return out;
    }
    static void setCrystals(int amount) {
        constexpr int kCrystal = ReturnPracticeTaskData::kPracticeCurrency;
        // Sets the amount held rather than adding to it: 19 followed by 20 leaves 20. The item is
        // appended only when the bag has none, as a count can be set only on an entry that exists.
        if (ReturnBaseData::instance()->isItemExistsInBag(kCrystal)) {
            ReturnBaseData::instance()->setItemCount(kCrystal, amount);
        } else {
            ReturnBaseData::instance()->appendItemData(9800, kCrystal, amount, Json::Value());
        }
    }
    // Looks for the tip's text anywhere under the root, so a toast from an earlier step counts as
    // well until settle() removes it.
    bool toastShown(int id) const { return findByText(root, tip(id)) != nullptr; }
    template <class T>
    T* push(T* screen) {
        hub->addScreenUiChild(screen);
        return screen;
    }
    template <class T>
    T* top() const {
        // Gives null both for an empty stack and for a last screen of another class, so one
        // comparison tells whether the expected screen was opened.
        engine::Array* stack = hub->getScreenStack();
        return stack->count() ? dynamic_cast<T*>(stack->lastObject()) : nullptr;
    }
    // The integers of the latest request with this code; earlier ones with the same code are not
    // seen.
    std::vector<int32_t> argsOf(const std::string& code) const { return sent.lastInts(code); }

    SentFrames sent;
    ScopedPictureSizes pictures;
};

// Covers three kinds of map: open (state 1), neither open nor closed (state 2), and closed for
// lack of an entry. Only two entries are added, so the third button has none and falls back to 0/0
// with a lock.
TEST_F(PracticeScreens, MapsShowTheirOpenStateRunsAndLocks) {
    model()->practiceTaskData.append(mapEntry(1, 2, 5, 0, 1, 0, 0));
    model()->practiceTaskData.append(mapEntry(2, 0, 3, 0, 1, 0, 0));
    PracticeTaskChoiceWay* maps = push(PracticeTaskChoiceWay::create());
    EXPECT_TRUE(maps->mapButtons[0]->isTouchEnabled());
    EXPECT_FALSE(maps->mapButtons[0]->isGrayScale());
    EXPECT_EQ(textOf(findByName(maps, "runs0")), "2/5");
    EXPECT_FALSE(maps->mapButtons[1]->isTouchEnabled()) << "neither open nor closed";
    EXPECT_EQ(findByName(maps, "lock1"), nullptr);
    EXPECT_FALSE(maps->mapButtons[2]->isTouchEnabled()) << "a map without an entry is closed";
    EXPECT_TRUE(maps->mapButtons[2]->isGrayScale());
    EXPECT_EQ(textOf(findByName(maps, "runs2")), "0/0");
    EXPECT_TRUE(findByName(maps, "lock2"));
    EXPECT_TRUE(findByPicture(maps->lockContainer, "xl_367kaiqi.png"));
    EXPECT_EQ(maps->shopButton, nullptr) << "the shop stays hidden unless switched on";

    tapNode(maps->mapButtons[0]);
    EXPECT_NE(top<PracticeTaskSelect>(), nullptr);
    EXPECT_EQ(model()->currentType, 0);

    // A fight deeper in the stack redraws the runs, on the frame after the reply's.
    model()->practiceTaskData[0]["currenttimes"] = 3;
    TMMessageManager::shared()->postMessage(kt::msg::kPracticeFought);
    // Still the old text: the message only marks the screen for a redraw, which the next frame
    // carries out.
    EXPECT_EQ(textOf(findByName(maps, "runs0")), "2/5");
    stepFrames(1);
    EXPECT_EQ(textOf(findByName(maps, "runs0")), "3/5");
}

// Stacks the maps, the difficulties and the stage map, then plays two replies to check that all
// three redraw, including the two that are covered by another screen.
TEST_F(PracticeScreens, EveryScreenUnderAFightOrASweepShowsTheReplyOnTheNextFrame) {
    // At level 60 every difficulty is reached, so the level cannot interfere with the marks
    // checked below.
    rec()->setLevel(60);
    model()->practiceTaskData.append(mapEntry(1, 0, 3, 0, 1, 7, 0));
    PracticeTaskChoiceWay* maps = push(PracticeTaskChoiceWay::create());
    PracticeTaskSelect* select = push(PracticeTaskSelect::create());
    PracticeTaskSelectLevel* stages = push(PracticeTaskSelectLevel::create());
    settle();
    struct Step {
        int message;
        int used, level;
    } steps[] = {
        {kt::msg::kPracticeFought, 1, 2},  // stage 1 fought: a run of mode 0, difficulty 1
        {kt::msg::kPracticeSwept, 2, 8},   // swept to the best
    };
    // What the screens show before the current step: 0 at first, then the runs of the step before.
    // The labels thus go from 0/3 to 1/3 and on to 2/3.
    int shownUsed = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.message);
        model()->practiceTaskData[0] = mapEntry(1, step.used, 3, 10101, step.level, 7, 1);
        // Twice before the next frame, as a reply and a late repeat would: one redraw shows both.
        TMMessageManager::shared()->postMessage(step.message);
        TMMessageManager::shared()->postMessage(step.message);
        // The reply's frame keeps each screen whole as it was.
        const std::string before = std::to_string(shownUsed) + "/3";
        EXPECT_EQ(textOf(findByName(maps, "runs0")), before);
        EXPECT_EQ(textOf(stages->timesLabel), before);
        // A redraw begun inside the message could leave the buttons removed or doubled; ten here
        // means the old set is untouched.
        EXPECT_EQ(stages->stageButtons.size(), 10u);
        EXPECT_TRUE(findByName(select->list, "difficulty0"));
        stepFrames(1);
        const std::string after = std::to_string(step.used) + "/3";
        EXPECT_EQ(textOf(findByName(maps, "runs0")), after);
        EXPECT_EQ(textOf(stages->timesLabel), after);
        EXPECT_TRUE(findByName(findByName(select->list, "difficulty0"), "inProgress"));
        // Asserted rather than expected, because the next lines index into the list and must not
        // run on a shorter one.
        ASSERT_EQ(stages->stageButtons.size(), 10u);
        // Stages count from 1 and buttons from 0, so the reached stages 2 and 8 are looked up at
        // indexes 1 and 7.
        EXPECT_TRUE(findByName(stages->stageButtons[static_cast<size_t>(step.level - 1)], "inProgress") ||
                    step.level > 10);
        // Both steps are past stage 1, so its cleared flag must show.
        EXPECT_TRUE(findByName(stages->stageButtons[0], "cleared")->isVisible());
        shownUsed = step.used;
    }
    EXPECT_TRUE(dynamic_cast<PracticeTaskBattleWin*>(hub->getPopupStack()->lastObject()))
        << "the sweep's result opened in the reply's frame";
}

TEST_F(PracticeScreens, TheShopButtonNeedsTheOnlineSwitchOn) {
    for (const char* value : {"on", "yes"}) {
        Json::Value online(Json::objectValue);
        online["xianshushangdian"] = value;
        // Has to be set before create(), since the button is made, or left out, while the screen
        // is built. Only the exact word "on" brings it; "yes" does not.
        GameLayer::instance()->onlineConfig = online;
        engine::RefPtr<PracticeTaskChoiceWay> maps(PracticeTaskChoiceWay::create());
        EXPECT_EQ(maps->shopButton != nullptr, std::string(value) == "on") << value;
    }
    // The GameLayer instance is shared, so the switch is taken back for the tests that follow.
    GameLayer::instance()->onlineConfig = Json::Value();
}

struct LevelCase {
    // The reached index counts cells from 0 and may be 6, one past the last cell. A recommended
    // index of -1 means that no cell carries the mark.
    int level, reached, recommended;
    float offsetItems;  // the first scroll in items
    bool allGrey;
};

// Runs the fixture once for each level case, with the whole of SetUp before each.
class Difficulties : public PracticeScreens, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(Difficulties, TheLevelDecidesTheMarkTheGreyAndTheFirstScroll) {
    const LevelCase& c = GetParam();
    rec()->setLevel(c.level);
    model()->practiceTaskData.append(mapEntry(1, 0, 3, 0, 1, 0, 0));
    PracticeTaskSelect* select = push(PracticeTaskSelect::create());
    EXPECT_EQ(select->getSelectIndex(), c.reached);
    int marks = 0, grey = 0, markAt = -1;
    for (int i = 0; i < 6; ++i) {
        engine::Node* cell = findByName(select->list, "difficulty" + std::to_string(i));
        ASSERT_NE(cell, nullptr);
        if (findByName(cell, "recommended")) {
            ++marks;
            markAt = i;
        }
        // A bool adds as 0 or 1, so this counts the grey cells; 6 means that all are grey.
        grey += cell->isGrayScale();
    }
    EXPECT_EQ(marks, c.recommended < 0 ? 0 : 1);
    EXPECT_EQ(markAt, c.recommended);
    // Checks only whether all six are grey, not how many are at the levels in between.
    EXPECT_EQ(grey == 6, c.allGrey);
    // The extent is cut to a whole number before it is multiplied, to match the list's offset
    // exactly: an extent of 120.5 counts as 120, and two items make 240.
    const float a = static_cast<float>(static_cast<int>(select->list->itemExtent));
    EXPECT_FLOAT_EQ(select->list->getContentOffset().x, c.offsetItems * a);
    sent.clear();
    // The easiest difficulty is the one most widely open, so a refusal here, with its toast and no
    // new screen, means that the level opens none.
    select->selectBtnDown(findByName(select->list, "difficulty0"));
    EXPECT_EQ(top<PracticeTaskSelectLevel>() != nullptr, !c.allGrey);
    if (c.allGrey) {
        EXPECT_TRUE(toastShown(50828));
    }
}

// The scroll is two items less than the reached index and stops at three: index 4 gives 2, index 5
// gives 3, and index 6 would give 4 but stays at 3. Offsets are negative because the content moves
// left.
INSTANTIATE_TEST_SUITE_P(Levels, Difficulties,
                         ::testing::Values(LevelCase{5, 0, -1, 0, true}, LevelCase{45, 4, 3, -2, false},
                                           LevelCase{55, 5, 4, -3, false}, LevelCase{60, 6, 5, -3, false}),
                         [](const auto& info) { return "level" + std::to_string(info.param.level); });

TEST_F(PracticeScreens, ARunInProgressOpensInItsModeAndRefusesOtherChoices) {
    // Map 1's run: mode 1, difficulty 3 (task 11305).
    model()->practiceTaskData.append(mapEntry(1, 1, 3, 11305, 4, 0, 1));
    rec()->setLevel(60);
    PracticeTaskSelect* select = push(PracticeTaskSelect::create());
    // SetUp selected mode 0, so this 1 can only come from the run in progress.
    EXPECT_EQ(model()->selectedMode, 1);
    // Difficulty 3 of the run is cell 2, as the cells count from 0.
    EXPECT_TRUE(findByName(findByName(select->list, "difficulty2"), "inProgress"));
    EXPECT_TRUE(findByPicture(select->listPanel, "xl_fangyufang.png"));
    select->selectBtnDown(findByName(select->list, "difficulty1"));
    EXPECT_TRUE(toastShown(50832));
    // Switches to the other mode, where the run's mark must vanish although the run itself goes
    // on.
    select->changeBtnDown();
    EXPECT_EQ(model()->selectedMode, 0);
    EXPECT_EQ(findByName(select->list, "inProgress"), nullptr);
    // Needed because the next refusal uses the same tip; the toast from above would otherwise
    // satisfy the check.
    settle();
    select->selectBtnDown(findByName(select->list, "difficulty2"));
    EXPECT_TRUE(toastShown(50832)) << "the run's difficulty in the other mode";
    // Back in the run's own mode, the same cell that was just refused must open the stage map.
    select->changeBtnDown();
    select->selectBtnDown(findByName(select->list, "difficulty2"));
    ASSERT_NE(top<PracticeTaskSelectLevel>(), nullptr);
    EXPECT_EQ(model()->currentDifficulty, 2);
}

TEST_F(PracticeScreens, StageMapFollowsTheRun) {
    // The level is the next stage to fight, so the stages before it are cleared and only that one
    // can be entered. Level 4 flags indexes 0 to 2 and opens index 3; level 11 lies past the tenth
    // stage, so all are flagged and none opens.
    struct Case {
        int level, iscontinue;
        std::vector<int> flags, enterable;
    } cases[] = {
        {1, 0, {}, {0}},
        {4, 1, {0, 1, 2}, {3}},
        {11, 1, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        hub->closeScreenChildrens();
        model()->practiceTaskData = Json::Value(Json::arrayValue);
        model()->practiceTaskData.append(mapEntry(1, 1, 3, 10101, c.level, 7, c.iscontinue));
        PracticeTaskSelectLevel* map = push(PracticeTaskSelectLevel::create());
        std::vector<int> flags, enterable;
        for (int i = 0; i < 10; ++i) {
            if (findByName(map->stageButtons[i], "cleared")->isVisible()) flags.push_back(i);
            if (map->enterable[i]) enterable.push_back(i);
        }
        EXPECT_EQ(flags, c.flags);
        EXPECT_EQ(enterable, c.enterable);
        // The 7 is stored for mode 0, difficulty 0, the pair that SetUp selected.
        EXPECT_EQ(textOf(map->topLevelLabel), "Best stage: 7");
        EXPECT_EQ(textOf(map->timesLabel), "1/3");
        if (c.level == 4) {
            EXPECT_TRUE(findByName(map->stageButtons[3], "inProgress"));
            // Index 4 is stage 5, the first one beyond the stage to fight, so it is grey.
            EXPECT_TRUE(map->stageButtons[4]->isGrayScale());
        }
    }
}

TEST_F(PracticeScreens, AFightStartsARunOnlyWithARunLeft) {
    // All 3 runs are used and none is in progress, so even the enterable first stage is refused.
    model()->practiceTaskData.append(mapEntry(1, 3, 3, 0, 1, 0, 0));
    PracticeTaskSelectLevel* map = push(PracticeTaskSelectLevel::create());
    tapNode(map->stageButtons[0]);
    EXPECT_TRUE(toastShown(50317));
    EXPECT_TRUE(practiceCodes().empty());
    settle();
    // Stage 2 is refused with a different tip, because the stage before it has not been cleared.
    tapNode(map->stageButtons[1]);
    EXPECT_TRUE(toastShown(50833));

    // A run in progress is fought whatever the runs counter says.
    settle();
    model()->practiceTaskData[0] = mapEntry(1, 3, 3, 10101, 4, 0, 1);
    // No message is posted here, so the map is redrawn by hand; until then stage 4 would still
    // count as out of reach.
    map->updateUI();
    tapNode(map->stageButtons[3]);
    // The last two digits name the stage fought, taken from the reached stage and not from the
    // stored id: the entry holds 10101, but stage 4 sends 10104.
    EXPECT_EQ(argsOf("1b"), std::vector<int32_t>{10104});
    EXPECT_EQ(GameLayer::instance()->battleMode, 300);
}

TEST_F(PracticeScreens, SweepCostsTheStagesLeftToTheBest) {
    struct Case {
        // Each stage costs 2 energy. Stages 3 to 7 are five stages, so 10; a new run up to best 7
        // is seven stages, so 14; a fully cleared run counts as ten stages, so 20.
        int level, best, iscontinue, used;
        int cost;  // energy that exactly suffices; 0: refused with the tip
        int tip;
    } cases[] = {
        {3, 7, 1, 1, 10, 0},     // stages 3 to 7
        {8, 7, 1, 1, 0, 50834},  // past the best
        {11, 7, 1, 1, 20, 0},    // every stage cleared: ten stages' worth
        {1, 7, 0, 1, 14, 0},     // a new run of seven stages
        {1, 7, 0, 3, 0, 50317},  // ... with no run left
        {1, 0, 0, 0, 0, 50834},  // nothing cleared yet
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level * 100 + c.best * 10 + c.used);
        hub->closeScreenChildrens();
        model()->practiceTaskData = Json::Value(Json::arrayValue);
        model()->practiceTaskData.append(mapEntry(1, c.used, 3, 10101, c.level, c.best, c.iscontinue));
        PracticeTaskSelectLevel* map = push(PracticeTaskSelectLevel::create());
        if (c.cost == 0) {
            // Toasts hang on the root and survive the closing of the screens, so those of the
            // previous case must go before this one is checked.
            settle();
            map->saodanBtnDown();
            EXPECT_TRUE(toastShown(c.tip));
            EXPECT_TRUE(practiceCodes().empty());
            continue;
        }
        EXPECT_EQ(map->sweepCost(), c.cost);
        settle();
        // Tries both sides of the limit: one energy less opens the shortage popup and sends
        // nothing, the exact cost goes through.
        rec()->setEnergy(c.cost - 1);
        map->saodanBtnDown();
        EXPECT_TRUE(practiceCodes().empty()) << "one short of the cost";
        EXPECT_TRUE(NotEnoughLayer::existing() && hub->getPopupStack()->containsObject(NotEnoughLayer::existing()));
        settle();
        rec()->setEnergy(c.cost);
        map->saodanBtnDown();
        // The request carries 10101 in each accepted case, also when the run stands at stage 3,
        // where a fight would send 10103.
        EXPECT_EQ(argsOf("1d"), std::vector<int32_t>{10101});
    }
}

TEST_F(PracticeScreens, SweepResultListsEveryStageFromTheFirstSwept) {
    Json::Value rows(Json::arrayValue);
    for (int r = 0; r < 4; ++r) {
        Json::Value row(Json::arrayValue);
        Json::Value item;
        item["index"] = 40001;
        // The counts vary by row to reach the edge cases: a single item in row 0, no silver in row
        // 1, plain amounts in the rest.
        item["count"] = r == 0 ? 1 : 3;
        row.append(item);
        Json::Value silver;
        silver["index"] = 49108;
        silver["count"] = r == 1 ? 0 : 50;
        row.append(silver);
        rows.append(row);
    }
    model()->practiceTaskSweepData = rows;
    // Row r is labelled with the start stage plus r, so four rows from 3 read Stage 3 to Stage 6.
    model()->sweepStartStage = 3;
    PracticeTaskBattleWin* win = PracticeTaskBattleWin::create();
    hub->addGameLayerChild(win);
    // Hidden until its rows are laid out, so that an empty popup is never seen.
    EXPECT_FALSE(win->isVisible());
    // The first frame that shows the popup shows its rows.
    stepFrames(1);
    ASSERT_TRUE(win->isVisible());
    EXPECT_EQ(textOf(findByName(findByName(win, "row0"), "stage")), "Stage 3");
    EXPECT_EQ(textOf(findByName(findByName(win, "row3"), "stage")), "Stage 6");
    engine::Node* first = findByName(win, "row0");
    EXPECT_EQ(findByName(findByName(first, "thing0"), "count"), nullptr) << "a count of 1 shows none";
    EXPECT_EQ(textOf(findByName(findByName(findByName(win, "row2"), "thing0"), "count")), "x3");
    EXPECT_TRUE(findByText(findByName(win, "row1"), "x0")) << "no silver still shows its plate";
    const float rh = win->rowList->itemExtent;
    // The list starts scrolled by the height that four rows have beyond the view: rows of 50 in a
    // view of 120 would give 80.
    EXPECT_FLOAT_EQ(win->rowList->getContentOffset().y, 4 * rh - win->rowList->getViewSize().height);

    // A close during the opening animation is ignored, not queued: the popup is still there after
    // the 40 frames, and a second call is needed to remove it.
    win->closeLayer();
    EXPECT_TRUE(hub->getPopupStack()->containsObject(win)) << "not before the opening is over";
    stepFrames(40);
    EXPECT_TRUE(win->isShown);
    win->closeLayer();
    EXPECT_FALSE(hub->getPopupStack()->containsObject(win));
}

Json::Value shopData(int renewals, int refreshTime) {
    Json::Value shop(Json::objectValue);
    shop["refresh_times"] = renewals;
    shop["refresh_time"] = refreshTime;
    for (int r = 0; r < 10; ++r) {
        Json::Value row;
        row["index"] = 40001;
        row["count"] = 2;
        // Prices rise by one per row, from 5 to 14, so a chosen amount of crystals falls exactly
        // between two neighbouring rows.
        row["price"] = 5 + r;
        // 1 means that the row can still be bought; a purchase turns it to 0.
        row["isbuy"] = 1;
        shop["item"].append(row);
    }
    return shop;
}

TEST_F(PracticeScreens, RenewalPriceFollowsTheRenewalsBought) {
    PracticeTaskShop* shop = push(PracticeTaskShop::create());
    // The price grows by 10 with each renewal and stops at 30, so a fifth renewal costs no more
    // than the second.
    const std::pair<int, int> prices[] = {{0, 10}, {1, 20}, {2, 30}, {5, 30}};
    for (auto [renewals, price] : prices) {
        model()->practiceTaskShopData = shopData(renewals, 60);
        EXPECT_EQ(shop->refreshPrice(), price) << renewals;
    }
    model()->practiceTaskShopData = shopData(1, 60);
    // With one renewal bought the price is 20. The question appears with 19 held too; the amount
    // is checked only after the player confirms.
    for (int amount : {19, 20}) {
        settle();
        setCrystals(amount);
        shop->refreshBtnDown();
        MyAlertView* alert = nullptr;
        // Keeps the first alert found. The settle() above has removed the one from the previous
        // round, so this is the alert just opened.
        for (engine::Node* c : root->getChildren()) alert = alert ? alert : dynamic_cast<MyAlertView*>(c);
        ASSERT_NE(alert, nullptr);
        EXPECT_EQ(alert->getMessages().front(), "Renew the goods for 20?");
        // Tag 0 stands for the confirming button. The handler is called directly, as the alert
        // would do after a press.
        alert->pressedTag = 0;
        shop->AlertViewButtDown(alert);
        EXPECT_EQ(practiceCodes(), amount == 20 ? std::vector<std::string>{"1f"} : std::vector<std::string>{});
        EXPECT_EQ(toastShown(50842), amount == 19);
    }
}

TEST_F(PracticeScreens, ShopRowsBuyAndGreyAsTheRepliesSay) {
    // Exactly the price of row 1 and one short of row 2.
    setCrystals(6);
    PracticeTaskShop* shop = push(PracticeTaskShop::create());
    EXPECT_EQ(practiceCodes(), std::vector<std::string>{"1e"}) << "asked on entering";
    model()->practiceTaskShopData = shopData(0, 60);
    TMMessageManager::shared()->postMessage(kt::msg::kPracticeShopRead);
    // No frame is stepped: the shop fills its list within the message itself, unlike the redraw
    // after a fight.
    EXPECT_EQ(shop->goodsList->itemTotal, 10);
    settle();
    shop->buyBtnDown(findByName(findByName(shop->goodsList, "row2"), "buy"));
    EXPECT_TRUE(toastShown(50842)) << "price 7, 6 held";
    settle();
    shop->buyBtnDown(findByName(findByName(shop->goodsList, "row1"), "buy"));
    // The request names the row by its index from 0, not by the item or its price.
    EXPECT_EQ(argsOf("1g"), std::vector<int32_t>{1});
    EXPECT_EQ(model()->buyRowIndex, 1);
    // Plays the server's part: the row is marked as bought in the model, then the message tells
    // the shop to redraw it.
    model()->practiceTaskShopData["item"][1]["isbuy"] = 0;
    TMMessageManager::shared()->postMessage(kt::msg::kPracticeShopBought);
    // Looks the button up anew at each call, since a redraw may replace the cells and leave an
    // older pointer dangling.
    auto buyOf = [&](const char* row) {
        return dynamic_cast<TMButton*>(findByName(findByName(shop->goodsList, row), "buy"));
    };
    ASSERT_NE(buyOf("row1"), nullptr);
    EXPECT_FALSE(buyOf("row1")->isTouchEnabled());
    EXPECT_TRUE(buyOf("row1")->isGrayScale());
    EXPECT_TRUE(buyOf("row0")->isTouchEnabled());

    Json::Value online(Json::objectValue);
    online["xianshuqiansangewuping"] = "off";
    GameLayer::instance()->onlineConfig = online;
    TMMessageManager::shared()->postMessage(kt::msg::kPracticeShopRead);
    // With the switch off the first three rows are left out, 10 - 3 = 7. The others keep their
    // names, so the first one shown is row3 and a row's name still matches its index in the model.
    EXPECT_EQ(shop->goodsList->itemTotal, 7);
    EXPECT_EQ(findByName(shop->goodsList, "row2"), nullptr);
    engine::Node* first = findByName(shop->goodsList, "row3");
    ASSERT_NE(first, nullptr);
    // The first shown row sits at the top of the view, with no gap left for the three hidden ones.
    EXPECT_FLOAT_EQ(first->getPositionY(), shop->goodsList->getViewSize().height - shop->goodsList->itemExtent);
    GameLayer::instance()->onlineConfig = Json::Value();
}

TEST_F(PracticeScreens, TheShopAsksAgainWhenItsCountdownRunsOutByTheServerClock) {
    struct Case {
        // A countdown of 5 is over once more than 5 seconds have passed, so it asks at second 6.
        // With 0 or -7 it is over at once, and the 3 second minimum delays the request to second
        // 4.
        int refreshTime, askedAfter;
    } cases[] = {{5, 6}, {0, 4}, {-7, 4}};  // never sooner than every 3 s
    for (const Case& c : cases) {
        SCOPED_TRACE(c.refreshTime);
        hub->closeScreenChildrens();
        // Set before the shop is created, so that entering and the reply both fall at 1000 and the
        // seconds below count from there.
        setServerNow(1000);
        PracticeTaskShop* shop = push(PracticeTaskShop::create());
        model()->practiceTaskShopData = shopData(0, c.refreshTime);
        TMMessageManager::shared()->postMessage(kt::msg::kPracticeShopRead);
        // Drops the request sent on entering, so that only those from the countdown are counted.
        settle();
        for (int second = 1; second < c.askedAfter; ++second) {
            setServerNow(1000 + second);
            // The tick is called by hand together with the clock, one second at a time, to find
            // the exact second of the request.
            shop->timeRefresh(1);
        }
        EXPECT_TRUE(practiceCodes().empty());
        setServerNow(1000 + c.askedAfter);
        shop->timeRefresh(1);
        EXPECT_EQ(practiceCodes(), std::vector<std::string>{"1e"});
    }
    // Time away (no ticks) counts: the first tick after it asks at once.
    hub->closeScreenChildrens();
    setServerNow(2000);
    PracticeTaskShop* shop = push(PracticeTaskShop::create());
    model()->practiceTaskShopData = shopData(0, 60);
    TMMessageManager::shared()->postMessage(kt::msg::kPracticeShopRead);
    settle();
    // 100 seconds pass on the server clock with no tick, more than the 60 of the countdown. A
    // countdown that only subtracted ticks would still have 59 left and stay silent.
    setServerNow(2100);
    shop->timeRefresh(1);
    EXPECT_EQ(practiceCodes(), std::vector<std::string>{"1e"});
}

TEST_F(PracticeScreens, RulesStackTheirTextsTwentyFourApart) {
    // Opened by the maps' rules button, which the maps' own touch layer must not hide.
    model()->practiceTaskData.append(mapEntry(1, 2, 5, 0, 1, 0, 0));
    PracticeTaskChoiceWay* maps = push(PracticeTaskChoiceWay::create());
    tapNode(findByName(maps, "rules"));
    stepFrames(2);
    PracticeTaskDetailPopup* rules = nullptr;
    for (engine::Object* o : *hub->getPopupStack())
        if (auto* p = dynamic_cast<PracticeTaskDetailPopup*>(o)) rules = p;
    ASSERT_NE(rules, nullptr);
    for (int i = 1; i < 4; ++i) {
        engine::Node* above = findByName(rules, "rule" + std::to_string(i - 1));
        engine::Node* below = findByName(rules, "rule" + std::to_string(i));
        // The step down equals the lower text's own height plus 24, so texts of different lengths
        // never overlap: one 40 high stands 64 below the one above it.
        EXPECT_FLOAT_EQ(above->getPositionY() - below->getPositionY(), below->getContentSize().height + 24);
    }
    // A press on the background closes the popup; the frames after it let the removal finish
    // before the stack is checked.
    rules->onClickBg();
    stepFrames(2);
    EXPECT_FALSE(hub->getPopupStack()->containsObject(rules));
}

}  // namespace
}  // namespace kt::test
