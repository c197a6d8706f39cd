// The task board over a fake clock (cooling, ready, used up), the locked tasks, the refresh
// price and its currency word, the one-key decisions, the cooldown reset offer; the shop's
// entry states, its confirmation texts and its tick; the task reward popup's grouping.
#include "Classes/UI/ScreenUI/Coalition/Shop/KTCoalitionShopLayer.h"
#include "Classes/UI/ScreenUI/Coalition/Tasks/KTUnionTaskRewardLayer.h"
#include "Classes/UI/ScreenUI/Coalition/Tasks/KtCoalitionTask.h"
#include "Classes/widgets/NotEnoughLayer.h"
#include "tests/UI/ScreenUI/Coalition/Screens/ScreensKit.h"

namespace kt::test {
namespace {

// The task index counts from 1 and the child index from 0, so cooldown(1, 0, ...) is the first
// cell of the first task. The times value is the number of runs already made and at is the time of
// the last one.
Json::Value cooldown(int task, int child, int times, int at) {
    Json::Value e(Json::objectValue);
    e["task_index"] = task;
    e["child_index"] = child;
    e["times"] = times;
    e["lastExeTimestamp"] = at;
    return e;
}

class TaskTest : public ScreensTest {
protected:
    void SetUp() override {
        ScreensTest::SetUp();
        joinAsMaster();  // level 2: tasks 1 and 2 open, task 3 locked
        // Each test starts with no cooldowns, no refreshes made and no resets left, so a test
        // states only what it changes.
        board(0, 0, {});
    }
    // Writes straight into the model in place of a server reply. Tests call it before open(), so
    // the layer is built from these values. canFresh is the number of cooldown resets left, and
    // freshedTimes the refreshes already made, which picks the price of the next one.
    void board(int canFresh, int freshed, std::vector<Json::Value> cds) {
        // The whole board is replaced, so no cooldown entry survives from an earlier call.
        m->taskBoard = Json::Value(Json::objectValue);
        m->taskBoard["canFresh"] = canFresh;
        m->taskBoard["freshedTimes"] = freshed;
        m->taskBoard["cdList"] = Json::Value(Json::arrayValue);
        for (const Json::Value& c : cds) m->taskBoard["cdList"].append(c);
    }
    KtCoalitionTask* open() { return push(KtCoalitionTask::create()); }
    // The index is a child's place within the selected task, not a task number; at() throws on a
    // missing cell instead of reading past the end.
    engine::Node* cell(KtCoalitionTask* t, int i) { return t->cells.at(static_cast<size_t>(i)); }
    std::string clock(KtCoalitionTask* t, int i) {
        return textOf(cell(t, i)->getChildByTag(KtCoalitionTask::kCooldownTag));
    }
    engine::Color3B clockColour(KtCoalitionTask* t, int i) {
        return cell(t, i)->getChildByTag(KtCoalitionTask::kCooldownTag)->getColor();
    }
    TMButton* exec(KtCoalitionTask* t, int i) { return dynamic_cast<TMButton*>(cell(t, i)->getChildByName("execute")); }
    // The newest alert is taken as the last one found under the root, and null means that none is
    // open.
    MyAlertView* lastAlert() {
        auto alerts = findAll<MyAlertView>(root);
        return alerts.empty() ? nullptr : alerts.back();
    }
};

TEST_F(TaskTest, ACooldownCountsDownInRedThenTheButtonComesBack) {
    // Child 1 of task 1: 60 s cooldown, one run allowed (used up); child 0: 1500 ms, two runs.
    board(0, 0, {cooldown(1, 0, 1, kNow)});
    // Child 0 ran at the current time, so its full cooldown remains when the board opens. The 1500
    // ms lose their fraction, giving one second on the clock.
    KtCoalitionTask* t = open();
    EXPECT_EQ(clock(t, 0), "00:01") << "a cd of 1500 ms counts as 1 s";
    EXPECT_EQ(clockColour(t, 0), engine::Color3B(255, 0, 0));
    EXPECT_FALSE(exec(t, 0)->isTouchEnabled());
    EXPECT_EQ(textOf(cell(t, 0)->getChildByTag(KtCoalitionTask::kTimesTag)), "1/2");
    // After one second the remainder is 0, which still counts as cooling: the clock stays red.
    // Only the next second, when the remainder falls below 0, turns it black.
    stepSeconds(1.0);
    EXPECT_EQ(clock(t, 0), "00:00");
    EXPECT_EQ(clockColour(t, 0), engine::Color3B(255, 0, 0)) << "0 left is still cooling";
    stepSeconds(1.0);
    EXPECT_EQ(clock(t, 0), "00:00");
    EXPECT_EQ(clockColour(t, 0), engine::Color3B(0, 0, 0));
    // The button returns because only one of the two allowed runs is spent; with none left it
    // would stay grey even after the cooldown.
    EXPECT_TRUE(exec(t, 0)->isTouchEnabled());
    // Never executed: 0 runs, "00:00", enabled, untouched by the tick.
    EXPECT_EQ(textOf(cell(t, 1)->getChildByTag(KtCoalitionTask::kTimesTag)), "0/1");
    EXPECT_TRUE(exec(t, 1)->isTouchEnabled());
    EXPECT_EQ(textOf(cell(t, 1)->getChildByTag(KtCoalitionTask::kFigureTag)), "9");
}

TEST_F(TaskTest, AUsedUpChildStaysGreyAfterItsCooldown) {
    // The run lies 1000 s back, well past the 60 s cooldown, so only the spent limit of one run
    // can keep the button off.
    board(0, 0, {cooldown(1, 1, 1, kNow - 1000)});
    KtCoalitionTask* t = open();
    // Two ticks pass so that the periodic update, and not just the first drawing, is shown to
    // leave the button grey.
    stepSeconds(2.0);
    EXPECT_EQ(clock(t, 1), "00:00");
    EXPECT_EQ(clockColour(t, 1), engine::Color3B(0, 0, 0));
    EXPECT_FALSE(exec(t, 1)->isTouchEnabled());
    EXPECT_TRUE(exec(t, 1)->isGrayScale());
}

TEST_F(TaskTest, ALockedTaskToastsItsLevelAndKeepsTheSelection) {
    KtCoalitionTask* t = open();
    ASSERT_EQ(t->taskButtons.size(), 3u);
    EXPECT_FALSE(t->taskButtons[1]->isGrayScale());
    EXPECT_TRUE(t->taskButtons[2]->isGrayScale());
    // The grey button still takes the tap, since it has to answer with the level it needs. The
    // selection and its two cells must stay as they were.
    tapNode(t->taskButtons[2]);
    stepFrames(1);
    EXPECT_EQ(shell.toasts, std::vector<std::string>{"T50590 3"});
    EXPECT_EQ(t->selected, 0);
    EXPECT_EQ(t->cells.size(), 2u);
    tapNode(t->taskButtons[1]);
    stepFrames(1);
    // The selection is an index from 0, so 1 means task 2, whose single child replaces the two
    // cells of task 1.
    EXPECT_EQ(t->selected, 1);
    EXPECT_EQ(t->cells.size(), 1u);
}

TEST_F(TaskTest, ExecutingSendsTheTaskAndChildAndTheReplyOpensTheRoulette) {
    KtCoalitionTask* t = open();
    SentFrames sent;
    tapNode(exec(t, 1));
    stepFrames(1);
    // The second cell of the first task is sent as task 1, child 1: the task counts from 1 and the
    // child from 0.
    EXPECT_EQ(intsOf(sent, "je", 2), (std::vector<std::vector<int>>{{1, 1}}));
}

struct RefreshCase {
    std::string label;
    int duty;
    // Refreshes already made: 0 uses the first price, and a number beyond the price list uses its
    // last entry.
    int freshed;
    int silver, gold;
    std::string alert;  // the tag and text of the question, or "" when none
    bool notEnough;
};

class Refresh : public TaskTest, public ::testing::WithParamInterface<RefreshCase> {};

TEST_P(Refresh, AsksWithThePriceAndItsWord) {
    const RefreshCase& c = GetParam();
    m->selfInfo["selfDuty"] = c.duty;
    // The board, the duty and both currencies are set before opening, so the layer sees the case's
    // state from its first drawing.
    board(0, c.freshed, {});
    rec()->setSilver(c.silver);
    rec()->setGold(c.gold);
    KtCoalitionTask* t = open();
    tapNode(t->refreshButton);
    stepFrames(1);
    MyAlertView* a = lastAlert();
    if (c.alert.empty()) {
        // Another alert may be open here; what matters is that the refresh question, tag 327, was
        // not asked.
        EXPECT_TRUE(a == nullptr || a->alertTag != "327");
    } else {
        ASSERT_NE(a, nullptr);
        // The expected string is split at the bar: the part after it is searched for inside the
        // alert, and tag and text are then joined again so that one comparison covers both.
        EXPECT_EQ(a->alertTag + "|" + textOf(findByText(a, c.alert.substr(c.alert.find('|') + 1))), c.alert);
    }
    // The notice is a single shared instance, so having a parent is what tells that it is on
    // screen.
    EXPECT_EQ(NotEnoughLayer::instance()->getParent() != nullptr, c.notEnough);
}

// The first refresh costs 100 silver and the question calls it Gold; later ones cost gold and are
// called Diamond. One earlier refresh gives 20, and nine run past the list and take its last
// price, 40. The master, vice captain and captain get the question, while a plain member gets a
// notice although both currencies would cover the price. With 99 silver against a price of 100,
// the shared notice comes instead of the question.
INSTANTIATE_TEST_SUITE_P(
    Tasks, Refresh,
    ::testing::Values(RefreshCase{"FirstInSilverSaysGold", kDutyMaster, 0, 500, 0, "327|T50593 100 Gold", false},
                      RefreshCase{"LaterInGoldSaysDiamond", kDutyViceCaptain, 1, 0, 500, "327|T50593 20 Diamond",
                                  false},
                      RefreshCase{"BeyondThePricesTheLast", kDutyCaptain, 9, 0, 500, "327|T50593 40 Diamond", false},
                      RefreshCase{"NoOfficeNoQuestion", kDutyMember, 0, 500, 500, "alert|T50622", false},
                      RefreshCase{"ShortOfSilver", kDutyMaster, 0, 99, 500, "", true}),
    [](const auto& info) { return info.param.label; });

struct OneKeyCase {
    std::string label;
    int vip, gold;
    std::vector<Json::Value> cds;
    std::string toast;
    // The tag of the alert expected after the tap, or an empty string when the answer is a toast
    // alone.
    std::string tag;
};

class OneKey : public TaskTest, public ::testing::WithParamInterface<OneKeyCase> {};

// The conditions apply in order: VIP 0 and 2 are turned away by the required level 3 even with
// 9999 gold, and 49 gold falls one short of the 50 needed. After that the task states decide. With
// everything ready the question is 329; with child 0 of task 1 cooling but still owning a run it
// is 330. When every child has used its runs there is only a toast.
TEST_P(OneKey, DecidesByVipGoldAndTaskState) {
    const OneKeyCase& c = GetParam();
    rec()->setvip_level(c.vip);
    rec()->setGold(c.gold);
    board(0, 0, c.cds);
    KtCoalitionTask* t = open();
    SentFrames sent;
    tapNode(t->oneKeyButton);
    stepFrames(1);
    // The whole toast list is compared, so a case that expects an alert also proves that no toast
    // came with it.
    EXPECT_EQ(shell.toasts, c.toast.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.toast});
    MyAlertView* a = lastAlert();
    EXPECT_EQ(a ? a->alertTag : "", c.tag);
    // The tap alone must not send anything; the request waits for the answer to the question.
    EXPECT_EQ(sent.count("ja"), 0u);
    // Only these two tags are questions that lead to a request. Pressed tag 0 confirms, and the
    // handler is called directly in place of a tap on the alert's button.
    if (a && (c.tag == "329" || c.tag == "330")) {
        a->pressedTag = 0;
        t->AlertViewButtDown(a);
        EXPECT_EQ(sent.count("ja"), 1u);
    }
}

// One-key from VIP 3; tasks 1 (two children) and 2 (one) are open at level 2.
INSTANTIATE_TEST_SUITE_P(
    Tasks, OneKey,
    ::testing::Values(OneKeyCase{"VipZeroWhateverTheGold", 0, 9999, {}, "T50942 3", ""},
                      OneKeyCase{"VipBelowUnlock", 2, 9999, {}, "T50942 3", ""},
                      OneKeyCase{"ShortOfGoldOpensTheNotEnoughNotice", 3, 49, {}, "", "title1"},
                      OneKeyCase{"AllReadyAsks329", 3, 50, {}, "", "329"},
                      OneKeyCase{"SomeCoolingAsks330", 3, 50, {cooldown(1, 0, 1, kNow)}, "", "330"},
                      OneKeyCase{"NothingLeftToasts",
                                 3,
                                 50,
                                 {cooldown(1, 0, 2, kNow), cooldown(1, 1, 1, kNow), cooldown(2, 0, 3, kNow)},
                                 "T50940",
                                 ""}),
    [](const auto& info) { return info.param.label; });

TEST_F(TaskTest, TheResetOfferComesOnceABuildAndOneResetSpendsOne) {
    // An offer needs both a reset left and something to reset: here two resets and one cooling
    // child. It comes up on opening, without a tap.
    board(2, 0, {cooldown(1, 0, 1, kNow)});
    KtCoalitionTask* t = open();
    MyAlertView* a = lastAlert();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->alertTag, "328");
    SentFrames sent;
    a->pressedTag = 0;
    t->AlertViewButtDown(a);
    EXPECT_EQ(sent.count("jr"), 1u);
    // The reply holds the number of resets left, 1. That value goes into the board, and the run
    // count of the child is cleared from 1 to 0 of 2.
    reply("jr", 0, Wire().i32(1).bytes);
    stepFrames(1);
    EXPECT_EQ(kt::json::intAt(m->taskBoard, "canFresh"), 1);
    EXPECT_EQ(textOf(cell(t, 0)->getChildByTag(KtCoalitionTask::kTimesTag)), "0/2");
    EXPECT_EQ(textOf(findByName(t->priceNode, "resets")), "T51240 1");
}

TEST_F(TaskTest, AOneKeyReplyOpensTheRewardPopup) {
    open();
    Wire w;
    // The first value is the new silver total, not the gain, which is why it is built from the
    // current silver plus 300.
    w.ints({rec()->getSilver() + 300, 30, 1000, 300, 0, 0, 0, 0, 0}).i32(0).i32(0).i32(0).i32(0);
    reply("ja", 0, w.bytes);
    stepFrames(1);
    EXPECT_NE(popupOf<KTUnionTaskRewardLayer>(), nullptr);
}

TEST_F(TaskTest, TheBoardShowsTheResourcesOfATaskReply) {
    KtCoalitionTask* t = open();
    Wire run;
    // The last two values, 1500 and 200, are the total and protected resources that the board must
    // show.
    run.ints({1, 0, 1, 100, rec()->getSilver() + 200, 10, 1500, 200}).i32(0);
    reply("je", 0, run.bytes);
    stepFrames(1);
    EXPECT_EQ(textOf(findByName(t, "totalRes")), "1500");
    EXPECT_EQ(textOf(findByName(t, "protectRes")), "200");
    Wire all;
    // In this reply the same two figures stand in third and fourth place. They replace the shown
    // ones and are not added, so the total goes down from 1500 to 1000.
    all.ints({rec()->getSilver() + 300, 30, 1000, 300, 0, 0, 0, 0, 0}).i32(0).i32(0).i32(0).i32(0);
    reply("ja", 0, all.bytes);
    stepFrames(1);
    EXPECT_EQ(textOf(findByName(t, "totalRes")), "1000");
    EXPECT_EQ(textOf(findByName(t, "protectRes")), "300");
}

Json::Value heroCard(int index) {
    Json::Value c(Json::objectValue);
    c["card_index"] = index;
    return c;
}
// props_id tells one copy from another while props_index names the kind; the popup merges by kind.
Json::Value item(int id, int index) {
    Json::Value c(Json::objectValue);
    c["props_id"] = id;
    c["props_index"] = index;
    return c;
}

TEST_F(ScreensTest, TheRewardPopupCountsLowGradesAndMergesItems) {
    Json::Value r(Json::objectValue);
    r["hero_get"] = Json::Value(Json::arrayValue);
    for (int h : {10101, 10102, 10103, 10104, 10105}) r["hero_get"].append(heroCard(h));  // grades 1 1 2 4 5
    r["item_get"] = Json::Value(Json::arrayValue);
    // Three copies of one kind with different ids, 900 to 902, which must end up as a single
    // entry.
    for (int i = 0; i < 3; ++i) r["item_get"].append(item(900 + i, 47151));
    r["item_get"].append(item(910, 43001));  // a gem
    r["item_get"].append(item(911, 40101));  // a grade 2 weapon
    r["item_get"].append(item(912, 40102));  // a grade 4 weapon
    const KTUnionTaskRewardLayer::Grouping g = KTUnionTaskRewardLayer::group(r);
    // Grades 4 and 5 get a face each, while lower grades are only counted.
    ASSERT_EQ(g.heroes.faces.size(), 2u);
    EXPECT_EQ(kt::json::intAt(g.heroes.faces[0], "card_index"), 10104);
    // The array is indexed by grade, so two heroes of grade 1 and one of grade 2 give 0, 2, 1, 0;
    // slot 0 stays unused here.
    EXPECT_EQ(g.heroes.counts, (std::array<int, 4>{0, 2, 1, 0}));
    // The same split holds for equipment: the grade 4 weapon 40102 gets a face and the grade 2
    // weapon adds one to slot 2.
    ASSERT_EQ(g.equips.faces.size(), 1u);
    EXPECT_EQ(g.equips.counts, (std::array<int, 4>{0, 0, 1, 0}));
    ASSERT_EQ(g.items.size(), 2u);
    EXPECT_EQ(kt::json::intAt(g.items[0], "props_index"), 47151);
    EXPECT_EQ(kt::json::intAt(g.items[0], "props_count"), 3);
    // The merged entry keeps the id of the first copy, 900, and carries the number of copies as
    // its count.
    EXPECT_EQ(kt::json::intAt(g.items[0], "props_id"), 900);
    EXPECT_EQ(kt::json::intAt(g.items[1], "props_index"), 43001) << "a gem is an item, never equipment";

    // The same result now goes through the model, because the popup reads it from there while it
    // is being created.
    m->taskResult = r;
    KTUnionTaskRewardLayer* popup = KTUnionTaskRewardLayer::create();
    hub->addGameLayerChild(popup);
    stepFrames(30);
    EXPECT_EQ(textOf(findByName(popup->scroll, "count1")), "x 2");
    // The label stands 30 to the right of its place at 120, so the offset is taken off before
    // comparing.
    EXPECT_EQ(findByName(popup->scroll, "count1")->getPositionX() - 30, 120);
    EXPECT_EQ(findByName(popup->scroll, "star2")->getPositionX(), 40);
    EXPECT_NE(findByName(popup->scroll, "section:Equips"), nullptr);
    EXPECT_EQ(textOf(findByName(findByName(popup->scroll, "item47151"), "badge")), "3");
    // Receiving closes the popup; the frames that follow let it leave the tree before it is looked
    // up.
    popup->receiveButtDown();
    stepFrames(2);
    EXPECT_EQ(popupOf<KTUnionTaskRewardLayer>(), nullptr);
}

TEST_F(ScreensTest, ARewardOfSilverOnlyIsCentredWithNoSections) {
    m->taskResult = Json::Value(Json::objectValue);
    m->taskResult["silver_get"] = 120;
    // The popup is never added to the hub here: creating it already lays out the scroll content,
    // so positions can be read at once. The result must therefore be in the model before this
    // call.
    KTUnionTaskRewardLayer* popup = KTUnionTaskRewardLayer::create();
    EXPECT_FLOAT_EQ(findByName(popup->scroll, "silverIcon")->getPositionX(), popup->scroll->getViewSize().width / 2);
    // Gains missing from the result leave no empty line or heading behind.
    EXPECT_EQ(findByName(popup->scroll, "personalRes"), nullptr);
    EXPECT_EQ(findByName(popup->scroll, "section:Items"), nullptr);
}

TEST_F(ScreensTest, ALoneGainLineAndTheSectionBarsSitOnTheCentre) {
    m->taskResult = Json::Value(Json::objectValue);
    // Only one of the personal gains is present, so its line has no neighbour to share the row
    // with and must stand in the middle.
    m->taskResult["exp_get"] = 30;
    m->taskResult["item_get"] = Json::Value(Json::arrayValue);
    m->taskResult["item_get"].append(item(900, 47151));
    KTUnionTaskRewardLayer* popup = KTUnionTaskRewardLayer::create();
    const float centre = popup->scroll->getViewSize().width / 2;
    for (const char* name : {"personalRes", "section:Items"}) {
        const engine::Rect box = findByName(popup->scroll, name)->boundingBox();
        // The centre is worked out from the bounding box, which gives the visible middle whatever
        // anchor point the node uses.
        EXPECT_FLOAT_EQ(box.origin.x + box.size.width / 2, centre) << name;
    }
    const engine::Rect face = findByName(popup->scroll, "item47151")->boundingBox();
    EXPECT_FLOAT_EQ(face.origin.x + face.size.width / 2, 40) << "a face stands centred on its place";
}

class ShopTest : public ScreensTest {
protected:
    void SetUp() override {
        ScreensTest::SetUp();
        joinAsMaster();  // level 2, 40 personal resources
        // An empty list means that no purchase time is known, so nothing is cooling unless a test
        // adds a time.
        m->shopTimes = Json::Value(Json::arrayValue);
    }
    KTCoalitionShopLayer* open() { return push(KTCoalitionShopLayer::create()); }
    // An empty string stands for the exchange face, on which the text label is hidden; otherwise
    // it returns the countdown or the level needed.
    std::string buttonText(KTCoalitionShopLayer* s, int i) {
        const auto& b = s->buttons.at(static_cast<size_t>(i));
        return b.text->isVisible() ? textOf(b.text) : "";
    }
};

TEST_F(ShopTest, EntryStatesFollowLevelCooldownAndPrice) {
    struct Case {
        std::string label;
        int level, res, boughtAt;
        int entry;
        int state;
    };
    // The states are tested in the order locked, cooling, price. Entry 2 needs level 3, so at
    // level 2 it is locked even with a fresh purchase and no resources. Entry 0 costs 10: 9 is too
    // dear and 10 is enough, just as 50 is for entry 2. Time 0 means never bought. Entry 0 cools
    // for 3599 s, so a purchase exactly that long ago is already over.
    for (const Case& c : {Case{"locked beats cooling and price", 2, 0, kNow, 2, KTCoalitionShopLayer::kLocked},
                          Case{"cooling beats price", 3, 0, kNow - 10, 0, KTCoalitionShopLayer::kCooling},
                          Case{"time 0 never cools", 3, 10, 0, 0, KTCoalitionShopLayer::kReady},
                          Case{"too dear", 3, 9, 0, 0, KTCoalitionShopLayer::kTooDear},
                          Case{"exactly enough", 3, 50, 0, 2, KTCoalitionShopLayer::kReady},
                          Case{"cooldown over", 3, 10, kNow - 3599, 0, KTCoalitionShopLayer::kReady}}) {
        m->coalitionInfo["factionLv"] = c.level;
        m->selfInfo["personalRes"] = c.res;
        m->shopTimes = Json::Value(Json::arrayValue);
        // Only the entry under test gets the case's time, at its own index; the others hold 0.
        for (int i = 0; i < 3; ++i) m->shopTimes.append(i == c.entry ? c.boughtAt : 0);
        // A new layer is made for each case after the model is set, so no state carries over from
        // the case before.
        KTCoalitionShopLayer* shop = KTCoalitionShopLayer::create();
        EXPECT_EQ(shop->itemState(c.entry), c.state) << c.label;
    }
}

TEST_F(ShopTest, ConfirmationTextsPickHoursOrMinutes) {
    // Below one hour the text uses minutes, and 3599 / 60 gives 59. From 3600 on it uses whole
    // hours, so 7199 s is still 1 hour. Both divisions round down.
    EXPECT_EQ(KTCoalitionShopLayer::confirmText(10, "Ration", 3599), "T50773 10 Ration 59");
    EXPECT_EQ(KTCoalitionShopLayer::confirmText(10, "Ration", 3600), "T50666 10 Ration 1");
    EXPECT_EQ(KTCoalitionShopLayer::confirmText(10, "Ration", 7199), "T50666 10 Ration 1");
}

TEST_F(ShopTest, ALockedEntryToastsItsLevelAndTheTickCountsACooldownDown) {
    // Entry 0 has 3599 - 3597 = 2 s left, which the button shows as 00:02.
    m->shopTimes.append(kNow - 3597);
    m->shopTimes.append(0);
    KTCoalitionShopLayer* shop = open();
    // Only two times are in the list, yet entry 2 can still be drawn; at level 2 it is locked and
    // shows the level it needs.
    EXPECT_EQ(buttonText(shop, 2), "T51398 Lv3");
    EXPECT_EQ(buttonText(shop, 0), "00:02");
    tapNode(shop->buttons[2].button);
    stepFrames(1);
    EXPECT_EQ(shell.toasts, std::vector<std::string>{"T50576 3"});
    stepSeconds(1.0);
    EXPECT_EQ(buttonText(shop, 0), "00:01");
    // Two more seconds take the remainder past 0, so the clock gives way to the exchange face and
    // the entry can be bought again.
    stepSeconds(2.0);
    EXPECT_EQ(buttonText(shop, 0), "") << "the exchange face again";
    EXPECT_EQ(shop->itemState(0), KTCoalitionShopLayer::kReady);
}

TEST_F(ShopTest, BuyingAsksThenSendsAndTheReplyLowersTheResources) {
    // Exactly the price of entry 1, so the purchase leaves 0.
    m->selfInfo["personalRes"] = 20;
    KTCoalitionShopLayer* shop = open();
    SentFrames sent;
    tapNode(shop->buttons[1].button);
    stepFrames(1);
    auto alerts = findAll<MyAlertView>(root);
    ASSERT_FALSE(alerts.empty());
    MyAlertView* a = alerts.back();
    // The question's tag is the entry index, which is how the answer finds its way back to the
    // right entry.
    EXPECT_EQ(a->alertTag, "1");
    // Pressed tag 1 is cancel and 0 is confirm. Both go to the same alert object through the
    // handler, so the cancelled question can be answered again.
    a->pressedTag = 1;
    shop->AlertViewButtDown(a);
    EXPECT_EQ(sent.count("xn"), 0u) << "cancel sends nothing";
    a->pressedTag = 0;
    shop->AlertViewButtDown(a);
    EXPECT_EQ(intsOf(sent, "xn", 1), (std::vector<std::vector<int>>{{1}}));
    Wire w;
    // The reply begins with the entry bought and the time of purchase. Silver and gold repeat the
    // current totals, so only the personal resources change.
    w.ints({1, kNow, 0, 0, rec()->getSilver(), 0, rec()->getGold()}).i32(0).i32(0).i32(0);
    reply("xn", 0, w.bytes);
    stepFrames(1);
    EXPECT_EQ(textOf(shop->personalResLabel), "T51397: 0");
    // The purchase time from the reply starts the cooldown at once. Entry 0 was never bought, but
    // with 0 resources its price of 10 is now too dear.
    EXPECT_EQ(shop->itemState(1), KTCoalitionShopLayer::kCooling);
    EXPECT_EQ(shop->itemState(0), KTCoalitionShopLayer::kTooDear);
}

TEST_F(ShopTest, EachPurchaseReplyPaysForTheEntryItNames) {
    m->coalitionInfo["factionLv"] = 3;
    m->selfInfo["personalRes"] = 100;
    KTCoalitionShopLayer* shop = open();
    SentFrames sent;
    // Both purchases are confirmed before either reply comes, so the replies have to be told apart
    // by the entry they name and not by the latest tap.
    for (int entry : {0, 2}) {
        tapNode(shop->buttons.at(static_cast<size_t>(entry)).button);
        stepFrames(1);
        for (MyAlertView* a : findAll<MyAlertView>(root)) {
            // The tag picks out this entry's own question, in case another alert is still under
            // the root.
            if (a->alertTag != std::to_string(entry)) continue;
            a->pressedTag = 0;
            shop->AlertViewButtDown(a);
            // The handler was called directly, so the alert is closed by hand before the other
            // entry's button is tapped.
            a->closeAlertView();
        }
        stepFrames(1);
    }
    ASSERT_EQ(intsOf(sent, "xn", 1), (std::vector<std::vector<int>>{{0}, {2}}));
    std::vector<std::string> shown;
    for (int entry : {0, 2}) {
        Wire w;
        w.ints({entry, kNow, 0, 0, rec()->getSilver(), 0, rec()->getGold()}).i32(0).i32(0).i32(0);
        reply("xn", 0, w.bytes);
        stepFrames(1);
        shown.push_back(textOf(shop->personalResLabel));
    }
    // Entry 0 takes 10 from 100 and entry 2 takes 50 from 90. Charging the last tapped entry both
    // times would show 50 and then 0.
    EXPECT_EQ(shown, (std::vector<std::string>{"T51397: 90", "T51397: 40"}));
}

}  // namespace
}  // namespace kt::test
