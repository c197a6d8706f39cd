/*
 * Shows the coalition's task board and turns its buttons into server requests. init() builds the
 * fixed parts and the strip of tasks; refreshTaskList() then builds the sub-task cells of the
 * selected task and starts the one-second updateColdTime() tick. Progress is read from
 * ReturnCoalitionData's taskBoard whenever it is needed, while the rules come from the static
 * tables. Executing a sub-task sends its request at once; resetting, refreshing and one-key
 * completion first ask through an alert, whose answer comes back to AlertViewButtDown(). The
 * messages in kObservers then update part of the view or open a reward layer.
 */
#include "Classes/UI/ScreenUI/Coalition/Tasks/KtCoalitionTask.h"

#include <algorithm>
#include <string>

#include "Classes/UI/ScreenUI/Campaigns/Story/KTTaskRewardLayer.h"
#include "Classes/UI/ScreenUI/Coalition/ReturnCoalitionData.h"
#include "Classes/UI/ScreenUI/Coalition/Tasks/KTUnionTaskRewardLayer.h"
#include "Classes/UI/Shell/ScreenUI.h"
#include "Classes/data/KTClamped.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/net/KTServerProtocol.h"
#include "Classes/net/ReturnCommandData.h"
#include "Classes/widgets/BoFont.h"
#include "Classes/widgets/KTAttributeControl.h"
#include "Classes/widgets/MyScrollView.h"
#include "Classes/widgets/NotEnoughLayer.h"
#include "framework/KTMessages.h"
#include "framework/TMMessageManager.h"
#include "framework/TMUtils.h"

using kt::json::element;
using kt::json::intAt;
using kt::json::member;
using kt::json::stringAt;

namespace {

constexpr const char* kFont = "FZYHJW.ttf";
const engine::Color3B kWhite(255, 255, 255);
const engine::Color3B kBlack(0, 0, 0);
const engine::Color3B kRed(255, 0, 0);
const engine::Color3B kDim(110, 110, 110);

ReturnCoalitionData* model() { return ReturnCoalitionData::shared(); }
KTStatic* data() { return KTStatic::shared(); }
int unionConfig(const char* key) { return intAt(data()->getConfigJson("union"), key); }

engine::LabelTTF* stroked(const std::string& s, float size = 12) {
    return BoFont::createStroke(s.c_str(), kFont, size, kWhite, 1, kBlack);
}

// Fills the numbered places of a tip, written @1, @2 and so on, with the values in order.
std::string tipWith(int tip, const std::vector<std::string>& values) {
    return TMStringFromFormat(data()->getTipByID(tip), values);
}

struct Observer {
    int id;
    void (KtCoalitionTask::*handler)(engine::Object*);
};
// onEnter() and onExit() both walk this table, so a handler added here is registered and
// unregistered together. Handlers must take one engine::Object pointer.
const Observer kObservers[] = {
    {kt::msg::kCoalitionTaskDone, &KtCoalitionTask::taskExecutionDone},
    {kt::msg::kCoalitionChanged, &KtCoalitionTask::refreshUnionCommonInfo},
    {kt::msg::kCoalitionCooldownsCleared, &KtCoalitionTask::refreshTaskList},
    {kt::msg::kCoalitionTasksRefreshed, &KtCoalitionTask::refreshRefreshBtn},
    {kt::msg::kCoalitionTasksAllDone, &KtCoalitionTask::taskAtuoExcutionDone},
};

}  // namespace

KtCoalitionTask* KtCoalitionTask::create() {
    auto* layer = new KtCoalitionTask();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

// Row i of the VIP table belongs to level i + 1, so the number of rows read up to and including
// the first one with the flag is the level. Flags 0, 0, 1 give 3. If no row has the flag, the
// result is the number of rows.
int KtCoalitionTask::vipUnlockLevel() {
    const Json::Value& vip = data()->table(KTTable::Vip);
    int scanned = 0;
    for (int i = 0; i < kt::json::size(vip); ++i) {
        ++scanned;
        if (intAt(element(vip, i), "oneKeyUnionTask") > 0) break;
    }
    return scanned;
}

bool KtCoalitionTask::init() {
    if (!KTLayer::init()) return false;
    // Set before any button is made, because the buttons are created with getTouchPriority().
    setTouchPriority(0);
    use("TP/CoalitionTask.plist");
    use("TP/RW.plist");
    _drawBg(BG_STYLE_1);
    _drawCloseBtn();
    // Kept for two uses: the line under the one-key button and the toast shown to players whose
    // VIP level lacks the function.
    vipUnlock = vipUnlockLevel();
    const Frame f = frame();
    // Without a notice bar (y not above 0) the layout reaches up to the full height.
    // refreshTaskList() derives its top in the same way, so a change here belongs there too.
    const float top = f.notice.y > 0 ? f.notice.y : f.h;
    const float bottom = f.bottom.y + f.bottomH;

    engine::Sprite* panel = engine::Sprite::createWithSpriteFrameName("squadDownUI.png");
    panel->setAnchorPoint(engine::Vec2(0.5f, 0));
    panel->setPosition(f.w / 2, bottom);
    addChild(panel);
    const float panelTop = bottom + panel->getContentSize().height;

    const Json::Value& info = model()->coalitionInfo;
    totalResLabel = BoFont::create(std::to_string(intAt(info, "factionTotalRes")).c_str(), kFont, 12, kWhite);
    totalResLabel->setName("totalRes");
    totalResLabel->setPosition(f.w * 0.2f, top - 55);
    addChild(totalResLabel);
    protectResLabel = BoFont::create(std::to_string(intAt(info, "factionProtectRes")).c_str(), kFont, 12, kWhite);
    protectResLabel->setName("protectRes");
    protectResLabel->setPosition(f.w * 0.45f, top - 55);
    addChild(protectResLabel);
    KTAttributeControl* silver = KTAttributeControl::createWithAttr(3, kWhite);
    silver->setPosition(f.w * 0.65f, top - 55);
    addChild(silver);
    // Silver and gold are attributes 3 and 4 for this control, but 2 and 3 for
    // openNotEnougnNotice(), so the numbers cannot be shared.
    KTAttributeControl* gold = KTAttributeControl::createWithAttr(4, kWhite);
    gold->setPosition(f.w * 0.85f, top - 55);
    addChild(gold);

    refreshButton = TMButton::buttonWithSpriteFrameName("rw_xiaoguankaanniu.png", getTouchPriority(), this,
                                                        engine::selector(&KtCoalitionTask::refreshTaskButtDown), 0.9f);
    refreshButton->setName("refresh");
    // The y is the middle of the panel: a bottom of 60 and a top of 160 give 30 + 80 = 110.
    refreshButton->setPosition(f.w - refreshButton->getContentSize().width / 2 - 5, panelTop / 2 + bottom / 2);
    addChild(refreshButton);
    engine::LabelTTF* refreshCaption = stroked(data()->getTipByID(51239));
    refreshCaption->setPosition(refreshButton->getPositionX() - 90, refreshButton->getPositionY());
    addChild(refreshCaption);
    // refreshRefreshBtn() places the price relative to this icon and switches its picture, so the
    // icon must exist before the first refreshTaskList().
    priceIcon = TMTouchableSpriteWithSwitch::switchSpriteWithFrameName(
        engine::Size(19, 19), getTouchPriority(), "common_silver.png", "common_gold.png", nullptr, nullptr);
    priceIcon->setName("priceIcon");
    priceIcon->setPosition(refreshCaption->getPositionX() + refreshCaption->getContentSize().width / 2 + 2,
                           refreshCaption->getPositionY() - 9);
    addChild(priceIcon);
    engine::LabelTTF* hint = stroked(data()->getTipByID(51238));
    hint->setAnchorPoint(engine::Vec2(1, 1));
    hint->setPosition(f.w - 5, panelTop);
    addChild(hint);

    oneKeyButton = TMButton::buttonWithSpriteFrameName("lj_yijianwancheng.png", getTouchPriority(), this,
                                                       engine::selector(&KtCoalitionTask::autoRefreshBtnDown), 0.9f);
    oneKeyButton->setName("oneKey");
    oneKeyButton->setPosition(oneKeyButton->getContentSize().width / 2 + 5, panelTop / 2 + bottom / 2 + 10);
    addChild(oneKeyButton);
    engine::LabelTTF* cost = BoFont::create(std::to_string(unionConfig("onekeytaskCost")).c_str(), kFont, 10, kWhite);
    cost->setName("oneKeyCost");
    cost->setPosition(oneKeyButton->getPositionX(), oneKeyButton->getPositionY() - 30);
    addChild(cost);
    engine::LabelTTF* vipLine = stroked(tipWith(50939, {std::to_string(vipUnlock)}), 10);
    vipLine->setPosition(oneKeyButton->getPositionX() + 20, oneKeyButton->getPositionY() - 42);
    addChild(vipLine);

    tasks = data()->table(KTTable::Uniontask);
    const int count = kt::json::size(tasks);
    // The number of tasks open at the coalition's level. With maxTasks 3, buttons 0 to 2 can be
    // chosen and those from 3 on are grey.
    openTasks = intAt(element(data()->table(KTTable::Union), kt::clamped::row(intAt(info, "factionLv"))), "maxTasks");
    engine::Sprite* stripBg = engine::Sprite::createWithSpriteFrameName("rw_huadonganniudi.png");
    stripBg->setPosition(f.w / 2, top - 100);
    addChild(stripBg);
    strip = MyScrollView::create(engine::Size(f.w - 40, 60), nullptr);
    strip->setName("strip");
    strip->scrollAxis = MyScrollView::kAxisHorizontal;
    strip->layoutSign = -1;
    strip->itemExtent = 110;
    strip->itemTotal = count;
    strip->setPosition(20, top - 130);
    addChild(strip);
    for (int i = 0; i < count; ++i) {
        auto* b = static_cast<TMButton*>(topCellImg(i));
        // topCellImg() returns a plain node pointer but creates a TMButton, which is what makes
        // this static cast valid.
        b->setTag(i);
        // The tag is the task's zero-based index; topCellButtDown() reads it back.
        b->setPosition(static_cast<float>(i) * b->getContentSize().width, -5 + 10);
        strip->addChild(b);
        taskButtons.push_back(b);
        // Touch is not turned off here as it is for a used-up execute button: a tap on a closed
        // task is answered with the level it needs.
        if (i >= openTasks) b->setGrayScale(true, true);
    }

    // Comes after the strip, the refresh button and the price icon, since it reaches them through
    // updateTitleButt() and refreshRefreshBtn().
    refreshTaskList();
    // When the board has resets to use, the player is offered one on opening. The alert's tag
    // leads AlertViewButtDown() to send the reset request.
    if (intAt(model()->taskBoard, "canFresh") != 0)
        MyAlertView::openMyAlertView(std::to_string(kResetTag).c_str(), data()->getTipByID(50595).c_str(), this, "sure",
                                     "later");
    return true;
}

void KtCoalitionTask::onEnter() {
    KTLayer::onEnter();
    for (const Observer& o : kObservers) TMMessageManager::shared()->registerObserver(o.id, this, o.handler);
}

// Undoes the registrations and stops the tick started by refreshTaskList(), so neither calls into
// a layer that has left the scene.
void KtCoalitionTask::onExit() {
    for (const Observer& o : kObservers) TMMessageManager::shared()->unregisterObserver(o.id, this, o.handler);
    unschedule(engine::selector(&KtCoalitionTask::updateColdTime));
    KTLayer::onExit();
}

// Index i counts from 0, while the names and table keys count from 1: i = 0 gives the button
// "task1" and the row "pid_1".
engine::Node* KtCoalitionTask::topCellImg(int i) {
    TMButton* b = TMButton::buttonWithSize(engine::Size(104, 50), getTouchPriority(), this,
                                           engine::selector(&KtCoalitionTask::topCellButtDown), 0.9f);
    b->setName("task" + std::to_string(i + 1));
    auto* sw = TMTouchableSpriteWithSwitch::switchSpriteWithFrameName(engine::Size(104, 50), getTouchPriority() + 1,
                                                                      "rw_xiaoguankaanniu.png",
                                                                      "rw_xiaoguankaanniu2.png", nullptr, nullptr);
    // updateTitleButt() finds the picture by this tag to show which task is selected.
    sw->setTag(kSwitchTag);
    b->addChild(sw);
    engine::LabelTTF* name = stroked(stringAt(member(tasks, "pid_" + std::to_string(i + 1)), "taskName"), 14.4f);
    name->setPosition(52, 25);
    b->addChild(name);
    return b;
}

// An open task becomes the selected one and the list is rebuilt; a closed one only brings up a
// toast with the level it requires.
void KtCoalitionTask::topCellButtDown(engine::Object* sender) {
    auto* b = dynamic_cast<engine::Node*>(sender);
    if (!b) return;
    const int i = b->getTag();
    if (i < openTasks) {
        // Set before the rebuild, because refreshTaskList() and the methods it calls pick their
        // task by this index.
        selected = i;
        refreshTaskList();
        return;
    }
    ReturnCommandData::toastText(
        tipWith(50590, {std::to_string(intAt(member(tasks, "pid_" + std::to_string(i + 1)), "taskRequestLevel"))}));
}

// Grey buttons are passed over: they belong to closed tasks, which a tap cannot select.
void KtCoalitionTask::updateTitleButt() {
    for (size_t i = 0; i < taskButtons.size(); ++i) {
        if (taskButtons[i]->isGrayScale()) continue;
        if (auto* sw = dynamic_cast<TMTouchableSpriteWithSwitch*>(taskButtons[i]->getChildByTag(kSwitchTag)))
            sw->switchTo(static_cast<int>(i) == selected);
    }
}

// Rebuilds the cells from scratch, after a tap on the strip as well as when the cooldowns were
// cleared. It can run repeatedly because the old container is removed first with its contents.
void KtCoalitionTask::refreshTaskList(engine::Object*) {
    if (listContainer) listContainer->removeFromParentAndCleanup(true);
    // The price node is a child of the container and goes with it. Clearing the pointer keeps
    // refreshRefreshBtn() from removing a node that no longer exists; cells is emptied for the
    // same reason.
    priceNode = nullptr;
    cells.clear();
    listContainer = engine::Layer::create();
    listContainer->setName("listContainer");
    addChild(listContainer);
    updateTitleButt();
    // The sub-tasks of the selected task; selected = 0 reads "pid_1". It must be set before the
    // cells are built, since taskCellImg() and the tick look up their rules here.
    children = member(member(tasks, "pid_" + std::to_string(selected + 1)), "taskData");
    const Frame f = frame();
    const float top = (f.notice.y > 0 ? f.notice.y : f.h) - 135;
    const float bottom = f.bottom.y + f.bottomH + 110;
    // The lower limit of 50 keeps the view's height positive on a low screen. With a top of 365
    // and a bottom of 170 the height is 195.
    const engine::Size view(f.w, std::max(top - bottom, 50.f));
    list = MyScrollView::create(view, nullptr);
    list->setName("list");
    list->scrollAxis = MyScrollView::kAxisVertical;
    list->layoutSign = 1;
    list->itemExtent = kCellHeight;
    const int count = kt::json::size(children);
    list->itemTotal = count;
    list->setPosition(0, bottom);
    listContainer->addChild(list);
    // The content is never shorter than the view, so a short list hangs from the top. For a view
    // of 350 and two cells of 100, the cells start at y 250 and 150.
    const float content = std::max(view.height, kCellHeight * static_cast<float>(count));
    for (int i = 0; i < count; ++i) {
        engine::Node* cell = taskCellImg(i);
        cell->setAnchorPoint(engine::Vec2(0.5f, 0));
        // MyScrollView's addChild resets the anchor to (0, 0), so x is the cell's left edge and
        // half its width is subtracted here to centre it.
        cell->setPosition(view.width / 2 - cell->getContentSize().width / 2,
                          content - kCellHeight * static_cast<float>(i) - kCellHeight);
        list->addChild(cell);
        cells.push_back(cell);
    }
    // Stopping the tick first keeps repeated rebuilds from scheduling it twice.
    unschedule(engine::selector(&KtCoalitionTask::updateColdTime));
    schedule(engine::selector(&KtCoalitionTask::updateColdTime), 1.f);
    // Applies the cooldowns at once. Otherwise a cooling sub-task would show "00:00" and an
    // enabled button until the first tick.
    updateColdTime(0);
    // Comes after the new container is in place, because the price node is attached to it.
    refreshRefreshBtn();
}

// Builds one sub-task cell; the caller positions and adds it. The tags on the value labels and the
// name "execute" are how updateColdTime() finds the parts again, so they must match there.
engine::Node* KtCoalitionTask::taskCellImg(int i) {
    const Json::Value& child = element(children, i);
    engine::Sprite* cell = engine::Sprite::createWithSpriteFrameName("rw_xiaorenwukuang.png");
    cell->setName("cell" + std::to_string(i));
    const engine::Size cs = cell->getContentSize();
    engine::LabelTTF* word = stroked(kt::json::toString(element(data()->getGameBaseJson("fontNum"), i)));
    word->setPosition(cs.width / 2, cs.height - 12);
    cell->addChild(word);
    // Both numbers count from 1 on screen: selected = 1 and i = 2 give "2-3".
    engine::LabelTTF* number =
        stroked(TMStringFromFormat(std::string("@1-@2"), {std::to_string(selected + 1), std::to_string(i + 1)}));
    number->setName("number");
    number->setPosition(cs.width / 2, cs.height - 30);
    cell->addChild(number);
    engine::LabelTTF* desc =
        engine::LabelTTF::create(stringAt(child, "taskDesc"), kFont, 13.2f,
                                 engine::Size(std::max(cs.width - 40, 10.f), 0), engine::TextHAlignment::Left);
    desc->setName("desc");
    // Anchored at the top left, so a description that wraps grows downwards from the same starting
    // point.
    desc->setAnchorPoint(engine::Vec2(0, 1));
    desc->setPosition(10, cs.height - 40);
    cell->addChild(desc);

    TMButton* exec = TMButton::buttonWithSpriteFrameName("rw_putongzhixing.png", getTouchPriority(), this,
                                                         engine::selector(&KtCoalitionTask::executeTaskButtDown), 0.9f);
    exec->setName("execute");
    // The zero-based sub-task index, which executeTaskButtDown() sends to the server.
    exec->setTag(i);
    exec->setPosition(cs.width - exec->getContentSize().width / 2 - 10, 30);
    cell->addChild(exec);

    const int times = getCurrLevelTimes(i), limit = intAt(child, "executeTimes");
    char buf[32];
    std::snprintf(buf, sizeof buf, "%i/%i", times, limit);
    // Adds a caption and, 4 units behind it, a value label with a tag. A caption 50 wide starts at
    // 10 and puts its value at 64.
    const auto row = [&](int tip, const std::string& value, int tag, float y) {
        engine::LabelTTF* caption = BoFont::create(data()->getTipByID(tip).c_str(), kFont, 12, kBlack);
        caption->setAnchorPoint(engine::Vec2(0, 0.5f));
        caption->setPosition(10, y);
        cell->addChild(caption);
        engine::LabelTTF* v = BoFont::create(value.c_str(), kFont, 12, kBlack);
        v->setTag(tag);
        v->setAnchorPoint(engine::Vec2(0, 0.5f));
        v->setPosition(14 + caption->getContentSize().width, y);
        cell->addChild(v);
    };
    row(51241, buf, kTimesTag, 60);
    // The buffer can be used again because row() received its text as a std::string.
    std::snprintf(buf, sizeof buf, "%i", getScoreSinglePrice(i));
    row(51242, buf, kFigureTag, 42);
    // Only a starting text. A sub-task without an entry in cdList is not visited by the tick and
    // keeps it, with the button left as it is built here.
    row(51243, "00:00", kCooldownTag, 24);
    // Needed besides the same step in updateColdTime(), which visits only sub-tasks listed in
    // cdList. With no entry and a limit of 0, times is 0 as well and the button is greyed here.
    if (times == limit) {
        exec->setGrayScale(true, true);
        exec->setTouchEnabled(false);
    }
    return cell;
}

// Searches the board for the entry of this sub-task in the selected task. child_index counts from
// 0 but task_index from 1, so selected = 0 and child = 2 match {task_index 1, child_index 2}. No
// entry means it has not been executed, hence 0.
int KtCoalitionTask::getCurrLevelTimes(int child) const {
    for (const Json::Value& cd : member(model()->taskBoard, "cdList")) {
        if (intAt(cd, "child_index") == child && intAt(cd, "task_index") == selected + 1) return intAt(cd, "times");
    }
    return 0;
}

// The figure in the cell's second row is the fourth element of the sub-task's drops.
int KtCoalitionTask::getScoreSinglePrice(int child) const {
    return kt::json::toInt(element(member(element(children, child), "drops"), 3));
}

// Runs once a second and after each rebuild, bringing the cells of the selected task up to date.
// Each listed cell ends in one of three states: used up, ready or cooling.
void KtCoalitionTask::updateColdTime(float) {
    for (const Json::Value& cd : member(model()->taskBoard, "cdList")) {
        if (intAt(cd, "task_index") != selected + 1) continue;
        const int c = intAt(cd, "child_index");
        // The index comes from the board data, so it is checked before it is used on cells.
        if (c < 0 || c >= static_cast<int>(cells.size())) continue;
        engine::Node* cell = cells[static_cast<size_t>(c)];
        const Json::Value& rule = element(children, c);
        const int limit = intAt(rule, "executeTimes");
        const int times = getCurrLevelTimes(c);
        // The cooldown ends at the last execution plus cd, which is in milliseconds and is cut to
        // whole seconds: 1000 and a cd of 90500 give 1090. The result is the number of seconds
        // left.
        const int remaining = ReturnBaseData::instance()->getCountDownSeconds(
            kt::clamped::add(intAt(cd, "lastExeTimestamp"), intAt(rule, "cd") / 1000));
        char buf[32];
        std::snprintf(buf, sizeof buf, "%i/%i", times, limit);
        if (auto* l = dynamic_cast<engine::LabelTTF*>(cell->getChildByTag(kTimesTag))) l->setString(buf);
        auto* clock = dynamic_cast<engine::LabelTTF*>(cell->getChildByTag(kCooldownTag));
        auto* exec = dynamic_cast<TMButton*>(cell->getChildByName("execute"));
        if (!clock || !exec) continue;
        // Tested before the cooldown, so a used-up sub-task shows no running clock even while time
        // is left. A count above the limit is treated as used up too.
        if (times >= limit) {
            clock->setString("00:00");
            clock->setColor(kBlack);
            if (exec->getInternalImg()) exec->getInternalImg()->setColor(kWhite);
            exec->setTouchEnabled(false);
            exec->setGrayScale(true, true);
        } else if (remaining < 0) {
            // Ready only once the remaining time is negative; at exactly 0 the cell still takes
            // the cooling branch until the next tick.
            clock->setString("00:00");
            clock->setColor(kBlack);
            if (exec->getInternalImg()) exec->getInternalImg()->setColor(kWhite);
            exec->setTouchEnabled(true);
        } else {
            // The cast is sound because this branch is reached only with zero or more seconds
            // left.
            clock->setString(TMStringFromSecondsClockStyle(static_cast<unsigned>(remaining)));
            clock->setColor(kRed);
            // Cooling only tints the picture, and the ready branch takes that back with white.
            // Greyscale is kept for used-up sub-tasks.
            if (exec->getInternalImg()) exec->getInternalImg()->setColor(kDim);
            exec->setTouchEnabled(false);
        }
    }
}

void KtCoalitionTask::executeTaskButtDown(engine::Object* sender) {
    auto* b = dynamic_cast<engine::Node*>(sender);
    if (!b) return;
    lastChild = b->getTag();
    char hook[64];
    // The task number counts from 1 and the sub-task from 0: selected = 0 and tag 2 give
    // "联军任务大:1小:2".
    std::snprintf(hook, sizeof hook, "联军任务大:%d小:%d", selected + 1, lastChild);
    data()->missionOnBegin(hook);
    // The same pair of numbers identifies the entry in cdList, so the two bases must not be evened
    // out here.
    KTServerProtocol::sendProtocol_je(selected + 1, lastChild);
}

// Redraws only the price and the number of resets, so a change to the refresh state does not need
// the cells to be rebuilt. It is also the last step of refreshTaskList().
void KtCoalitionTask::refreshRefreshBtn(engine::Object*) {
    // The price node lives in the list's container, so before the first list there is nothing to
    // attach it to.
    if (!listContainer) return;
    if (priceNode) priceNode->removeFromParentAndCleanup(true);
    priceNode = engine::Node::create();
    priceNode->setName("priceNode");
    listContainer->addChild(priceNode);
    const int refreshed = intAt(model()->taskBoard, "freshedTimes");
    // The confirmation in refreshTaskButtDown() asks the model for the same price, so label and
    // question agree.
    engine::LabelTTF* price = stroked(std::to_string(model()->getCleanTaskPrice()));
    price->setName("price");
    price->setAnchorPoint(engine::Vec2(0, 0.5f));
    price->setPosition(priceIcon->getPositionX() + 12, priceIcon->getPositionY() + 9);
    priceNode->addChild(price);
    engine::LabelTTF* resets = stroked(tipWith(51240, {std::to_string(intAt(model()->taskBoard, "canFresh"))}));
    resets->setName("resets");
    resets->setPosition(refreshButton->getPositionX(), refreshButton->getPositionY() - 30);
    priceNode->addChild(resets);
    // Depends on whether the board has been refreshed yet, the same test that decides the currency
    // in refreshTaskButtDown().
    priceIcon->switchTo(refreshed == 0);
}

void KtCoalitionTask::refreshUnionCommonInfo(engine::Object*) {
    totalResLabel->setString(std::to_string(intAt(model()->coalitionInfo, "factionTotalRes")));
    protectResLabel->setString(std::to_string(intAt(model()->coalitionInfo, "factionProtectRes")));
}

// Checks in order that a refresh is possible and that the player can pay, and only then asks. The
// request itself is sent from AlertViewButtDown().
void KtCoalitionTask::refreshTaskButtDown(engine::Object*) {
    if (!model()->ableToRrefreshTask()) {
        // This alert has no delegate, so closing it triggers nothing here.
        MyAlertView::openMyAlertView("alert", data()->getTipByID(50622).c_str(), nullptr, "sure", nullptr);
        return;
    }
    const int price = model()->getCleanTaskPrice();
    // The first refresh of a board costs silver, later ones gold. This picks both the word in the
    // question and the currency that is checked.
    const bool first = intAt(model()->taskBoard, "freshedTimes") == 0;
    // The words are the other way round on purpose: silver is "Gold", gold is "Diamond".
    const char* word = first ? "Gold" : "Diamond";
    if (!NotEnoughLayer::openNotEnougnNotice(first ? 2 : 3, price)) return;
    MyAlertView::openMyAlertView(std::to_string(kRefreshTag).c_str(),
                                 tipWith(50593, {std::to_string(price), word}).c_str(), this, "sure", "cancel");
}

// Passes three gates before asking: the VIP right, enough gold and the state of the board. Each
// failed gate gives its own message and sends nothing.
void KtCoalitionTask::autoRefreshBtnDown(engine::Object*) {
    const int vip = ReturnBaseData::instance()->getvip_level();
    // Level 3 reads row 2. Testing for levels of 0 or less first keeps the row index from becoming
    // negative.
    if (vip <= 0 || intAt(element(data()->table(KTTable::Vip), vip - 1), "oneKeyUnionTask") == 0) {
        ReturnCommandData::toastText(tipWith(50942, {std::to_string(vipUnlock)}));
        return;
    }
    const int cost = unionConfig("onekeytaskCost");
    if (ReturnBaseData::instance()->getGold() < cost) {
        NotEnoughLayer::openNotEnougnNotice(3, cost);
        return;
    }
    // State 0 ends with a toast. The other states both ask for confirmation and differ only in the
    // wording and the alert's tag; a yes sends the same request.
    switch (model()->getUnionTaskState()) {
    case 0: ReturnCommandData::toastTip(50940); break;
    case 1:
        MyAlertView::openMyAlertView(std::to_string(kOneKeyCoolingTag).c_str(),
                                     tipWith(50941, {std::to_string(cost)}).c_str(), this, "sure", "cancel");
        break;
    default:
        MyAlertView::openMyAlertView(std::to_string(kOneKeyTag).c_str(), tipWith(50938, {std::to_string(cost)}).c_str(),
                                     this, "sure", "cancel");
        break;
    }
}

// Answers from the alerts opened with this layer as delegate arrive here, and the tag, a number
// written as text, tells which question was asked. A new question needs its own tag and a branch
// here, or its answer is ignored.
void KtCoalitionTask::AlertViewButtDown(MyAlertView* alert) {
    // Only the button numbered 0 confirms; any other answer leaves the board as it is.
    if (!alert || alert->pressedTag != 0) return;
    const std::string& tag = alert->alertTag;
    if (tag == std::to_string(kResetTag)) {
        KTServerProtocol::sendProtocol_jr();
    } else if (tag == std::to_string(kRefreshTag)) {
        // The request carries the number of refreshes made so far, not the price, read when the
        // player confirms.
        KTServerProtocol::sendProtocol_lx(intAt(model()->taskBoard, "freshedTimes"));
    } else if (tag == std::to_string(kOneKeyTag) || tag == std::to_string(kOneKeyCoolingTag)) {
        KTServerProtocol::sendProtocol_ja();
    }
}

// If the reward layer cannot be created, nothing is added to the screen.
void KtCoalitionTask::taskExecutionDone(engine::Object*) {
    if (KTTaskRewardLayer* roulette = KTTaskRewardLayer::create(KTTaskRewardLayer::kCoalitionTask))
        ScreenUI::instance()->addGameLayerChild(roulette);
}

// The popup reads taskResult while it is being created, so the result has to be stored before this
// message is posted.
void KtCoalitionTask::taskAtuoExcutionDone(engine::Object*) {
    if (KTUnionTaskRewardLayer* popup = KTUnionTaskRewardLayer::create())
        ScreenUI::instance()->addGameLayerChild(popup);
}
