/*
 * Builds the achievements window once in init, then redraws it from the shared achievement model
 * whenever one of the listed messages arrives. A tab press stores the new tab and sends its
 * request. The title, the tab colours and the rows change later, when a message leads to
 * refreshUI, which rebuilds the title, the cells, the daily strip and the badge from scratch.
 * Cells, boxes and labels are therefore short-lived, and the vectors that point at them are
 * cleared with each rebuild. The tab number links the button tags, the title pictures and the
 * branches of makeScrollCell, so these must stay in the same order.
 */
#include "Classes/UI/ScreenUI/DailyRewards/Achievements/AchievementLayer.h"

#include <algorithm>
#include <string>

#include "Classes/UI/ScreenUI/DailyRewards/Achievements/AchievementRewardPopupLayer.h"
#include "Classes/UI/ScreenUI/DailyRewards/Achievements/ReturnAchievementData.h"
#include "Classes/UI/Shell/ScreenUI.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/net/KTServerProtocol.h"
#include "Classes/widgets/MyScrollView.h"
#include "Classes/widgets/UIFactory.h"
#include "engine/LabelTTF.h"
#include "engine/Sprite.h"
#include "framework/KTMessages.h"
#include "framework/TMMessageManager.h"
#include "framework/TMProgressBar.h"
#include "framework/TMUtils.h"

namespace {

constexpr int kTipDayScore = 50974;
const engine::Color3B kWhite(255, 255, 255);
const engine::Color3B kGrey(166, 166, 166);
const engine::Color3B kBlack(0, 0, 0);

// Set by init and cleared by the destructor. It holds no reference, so it does not keep the window
// alive.
AchievementLayer* gOpen = nullptr;

ReturnAchievementData* model() { return ReturnAchievementData::shared(); }
int playerLevel() { return ReturnBaseData::instance()->getLevel(); }

// Three messages for lists that were read and four for claims and opened boxes. onEnter and onExit
// both loop over this array, so an id added here is registered and unregistered as a pair.
constexpr int kRefreshIds[] = {kt::msg::kDailyTasksRead,   kt::msg::kGrowthTasksRead,   kt::msg::kCompanionTasksRead,
                               kt::msg::kDailyTaskClaimed, kt::msg::kGrowthTaskClaimed, kt::msg::kCompanionTaskClaimed,
                               kt::msg::kDayScoreBoxOpened};

}  // namespace

// The result is autoreleased, so a caller that wants to keep the window must add it to a parent or
// retain it. A failed init gives null.
AchievementLayer* AchievementLayer::create() {
    auto* l = new AchievementLayer();
    if (!l->init()) {
        delete l;
        return nullptr;
    }
    l->autorelease();
    return l;
}

// A window that was created but not yet added, or already removed, has no parent and counts as not
// open, even while gOpen still points at it.
AchievementLayer* AchievementLayer::openWindow() { return gOpen && gOpen->getParent() ? gOpen : nullptr; }

AchievementLayer::~AchievementLayer() {
    // A newer window may have replaced gOpen in its own init. The comparison keeps the late
    // destruction of an older one from clearing the newer entry.
    if (gOpen == this) gOpen = nullptr;
}

// Creates the lasting widgets: panel, tabs, badge, the allDone picture and the empty list. Rows
// and strip are not built here; they first appear when refreshUI runs.
bool AchievementLayer::init() {
    if (!KTLayer::init()) return false;
    gOpen = this;
    _drawBg(BG_STYLE_2);
    use("TP/MW.plist");
    use("TP/achievement.plist");
    const Frame f = frame();
    const float W = f.w, H = f.h;

    leftPanel = engine::Sprite::createWithSpriteFrameName("MW_leftbg.png");
    leftPanel->setAnchorPoint({0, 0.5f});
    leftPanel->setPosition(0, H / 2 - 20);
    leftPanel->setScale(1.1f);
    addChild(leftPanel, 1);
    // The unscaled width of the panel, although the panel is drawn at 1.1. The list, the strip and
    // the row width are all measured from this margin.
    leftMargin = leftPanel->getContentSize().width;

    auto* top = engine::Sprite::createWithSpriteFrameName("MW_topbg.png");
    top->setAnchorPoint({0.5f, 1});
    top->setPosition(W / 2, H - 20);
    addChild(top, 2);
    _drawCloseBtn();
    closeBtn->setName("back");

    allDone = engine::Sprite::createWithSpriteFrameName("cj_jinrirenwuwancheng.png");
    allDone->setName("allDone");
    allDone->setPosition(0.55f * W, 0.6f * H);
    allDone->setVisible(false);
    addChild(allDone, 3);

    // The tag becomes currentTab in btnDown, so it has to be one of the three tab constants. With
    // the anchor at the right middle, x = 45 is where the button's right edge lies.
    auto tabButton = [&](const char* picture, int tag, float y) {
        TMButton* b = TMButton::buttonWithSpriteFrameName(picture, getTouchPriority() - 1, this,
                                                          engine::selector(&AchievementLayer::btnDown), 0.9f);
        b->setName(picture);
        b->setAnchorPoint({1, 0.5f});
        b->setPosition(45, y);
        b->setTag(tag);
        addChild(b, 4);
        return b;
    };
    dailyTabButton = tabButton("cj_meirirenwu.png", kDailyTab, H - 150);
    // The first button's height is the step for all three. With H = 960 and a height of 80 they
    // sit at y = 810, 730 and 650.
    const float bh = dailyTabButton->getContentSize().height;
    growthTabButton = tabButton("cj_chengzhangrenwu.png", kGrowthTab, H - 150 - bh);
    companionTabButton = tabButton("cj_jiebantongxing.png", kCompanionTab, H - 150 - 2 * bh);
    const engine::Size db = dailyTabButton->getContentSize();
    badgeDot = engine::Sprite::createWithSpriteFrameName("common_bg_dot.png");
    badgeDot->setName("badge");
    badgeDot->setPosition(0.3f * db.width, 0.85f * db.height);
    badgeDot->setVisible(false);
    // The dot is a child of the daily button and the count a child of the dot, so both follow the
    // button, and hiding the dot hides the count.
    dailyTabButton->addChild(badgeDot, 5);
    badgeLabel = engine::LabelTTF::create("0", "FZYHJW.ttf", 10);
    badgeLabel->setColor(kBlack);
    badgeLabel->setPosition(badgeDot->getContentSize().width / 2, badgeDot->getContentSize().height / 2);
    badgeDot->addChild(badgeLabel);

    // The full height, used by the growth and companion tabs. The daily tab works out a shorter
    // one in makeScrollCell to leave room for the strip.
    listHeight = H - 125;
    list = MyScrollView::create(engine::Size(W - leftMargin, listHeight), nullptr);
    list->setName("tasks");
    list->setPosition(leftMargin, f.bottom.y + f.bottomH / 2);
    list->setContentOffset({0, 0}, false);
    list->scrollAxis = MyScrollView::kAxisVertical;
    list->layoutSign = 1;
    list->itemExtent = 0;
    list->dragOutside = true;
    list->noSnap = true;
    list->setSwallowsTouches(false);
    addChild(list, 2);

    // Needs the three tab buttons, which it colours without a null check, so it comes after they
    // are created.
    setBtn();
    // Asks for the daily list, matching the initial currentTab. It is sent last, when every widget
    // that refreshUI touches exists.
    KTServerProtocol::sendProtocol_wa();
    return true;
}

void AchievementLayer::onEnter() {
    KTLayer::onEnter();
    // Registered on entering rather than in init, so a window outside the scene does not redraw.
    for (int id : kRefreshIds) TMMessageManager::shared()->registerObserver(id, this, &AchievementLayer::refreshUI);
}

void AchievementLayer::onExit() {
    // Must mirror onEnter exactly. An observer left behind would let a later message call into a
    // window that has left the scene or been destroyed.
    for (int id : kRefreshIds) TMMessageManager::shared()->unregisterObserver(id, this, &AchievementLayer::refreshUI);
    KTLayer::onExit();
}

// The one redraw path for all messages. It ignores the sender and reads everything again from the
// model, so the order in which replies arrive does not matter to it.
void AchievementLayer::refreshUI(engine::Object*) {
    setBtn();
    makeScrollCell();
    updateBtnPoint();
}

// Stores the tab, scrolls back to the start and sends that tab's request, without redrawing. Until
// a message triggers refreshUI, the old title and rows stay on screen although currentTab is
// already the new one.
void AchievementLayer::btnDown(engine::Object* sender) {
    auto* b = dynamic_cast<engine::Node*>(sender);
    if (!b) return;
    currentTab = b->getTag();
    list->setContentOffset({0, 0}, false);
    if (currentTab == kDailyTab) KTServerProtocol::sendProtocol_wa();
    if (currentTab == kGrowthTab) KTServerProtocol::sendProtocol_wc();
    if (currentTab == kCompanionTab) KTServerProtocol::sendProtocol_we();
}

void AchievementLayer::setBtn() {
    // The title is created anew on each call, so the previous one is removed by its tag first;
    // otherwise titles would pile up on each other.
    removeChildByTag(kTitleTag, true);
    TMButton* tabs[] = {dailyTabButton, growthTabButton, companionTabButton};
    for (int t = 0; t < 3; ++t) tabs[t]->setColor(t == currentTab ? kWhite : kGrey);
    // Indexed by currentTab, so the order must follow the daily, growth and companion constants 0,
    // 1 and 2.
    static const char* const kTitles[] = {"cj_meirirenwuzi.png", "cj_chengzhangrenwuzi.png", "cj_jiebantongxingzi.png"};
    const Frame f = frame();
    auto* title = engine::Sprite::createWithSpriteFrameName(kTitles[currentTab]);
    title->setName(kTitles[currentTab]);
    title->setPosition(f.w / 2, f.h - 50);
    addChild(title, 2, kTitleTag);
}

// Returns indexes into g_task_2, not task ids. If rows 0 to 3 are all listed and 1 and 3 have
// reached their "cond", the result is 1, 3, 0, 2.
std::vector<int> AchievementLayer::dailyRowsListed() {
    const ReturnAchievementData* m = model();
    const auto byId = m->dailyRecordsById();
    const bool nuclearWar = ReturnAchievementData::nuclearWarShown();
    const Json::Value& rows = KTStatic::shared()->table("g_task_2");
    std::vector<int> done, open;
    for (int i = 0; i < kt::json::size(rows); ++i) {
        const Json::Value& row = kt::json::element(rows, i);
        const auto it = byId.find(kt::json::intAt(row, "id"));
        // A row for which the model has no record is still considered, with a null record passed
        // to the listing rule and to the progress test.
        const Json::Value& record = it == byId.end() ? kt::json::null() : *it->second;
        if (!ReturnAchievementData::dailyRowListed(row, playerLevel(), record, nuclearWar)) continue;
        (kt::json::intAt(record, "progress") >= kt::json::intAt(row, "cond") ? done : open).push_back(i);
    }
    done.insert(done.end(), open.begin(), open.end());
    return done;
}

// Throws away all cells and builds those of the current tab in two passes: first choose the rows
// and create the cells, then stack them from the top of the view.
void AchievementLayer::makeScrollCell() {
    list->removeAllChildrenWithCleanup(true);
    // These are plain pointers to children of the list that the line above has just removed, so
    // they must not outlive it.
    cells.clear();
    allDone->setVisible(false);
    const Frame f = frame();
    const float width = f.w - leftMargin;
    KTStatic* statics = KTStatic::shared();
    if (currentTab == kDailyTab) {
        // Creates a sprite just to measure the picture that updataUpUi uses as the strip's
        // background; both places must name the same picture.
        const float stripH = engine::Sprite::create("publicUpUI_2.png")->getContentSize().height;
        const float topY = topBar ? topBar->getPositionY() : f.h;
        // What remains between the list's bottom and the strip, never below zero. With topY 900, a
        // strip of 120 and the list at y = 100, the height is 900 - 120 - 100 - 15 = 665.
        list->setContentOffSize(engine::Size(width, std::max(0.f, topY - stripH - list->getPositionY() - 15)));
        updataUpUi(true);
    } else {
        list->setContentOffSize(engine::Size(width, listHeight));
        updataUpUi(false);
    }
    // Read after the height for this tab has been set. Each cell receives this rectangle in
    // initWithType and again in setBtnTouchRect.
    const engine::Rect visible = list->getRect();
    // A cell that cannot be created is skipped. Positions are counted from the cells vector later,
    // so this leaves no gap in the list.
    auto add = [&](int rowIndex, const Json::Value& row, bool done) {
        AchievementCell* cell = AchievementCell::create();
        if (!cell) return;
        cell->setMyParent(this);
        cell->initWithType(currentTab, rowIndex, row, visible, done);
        cells.push_back(cell);
    };
    if (currentTab == kDailyTab) {
        const Json::Value& rows = statics->table("g_task_2");
        for (int i : dailyRowsListed()) add(i, kt::json::element(rows, i), false);
        if (cells.empty()) allDone->setVisible(true);
    } else if (currentTab == kGrowthTab) {
        // Shows one cell per group: the row that getNoReceiveId picks or, when it returns 0, the
        // group's last row marked as done. The level needed is read from the group's first row.
        const std::vector<Json::Value>& groups = statics->getGrowUpTaskGroups();
        for (size_t g = 0; g < groups.size(); ++g) {
            const Json::Value& group = groups[g];
            if (kt::json::size(group) == 0) continue;
            const Json::Value& first = kt::json::element(group, 0);
            if (playerLevel() < kt::json::intAt(first, "req_level")) continue;
            const int id =
                ReturnAchievementData::getNoReceiveId(model()->getGrowUpTaskDataByType(kt::json::intAt(first, "type")));
            // The row index of a growth cell is the group's index, which is also what
            // AchievementRewardPopupLayer::rewardOf expects for this kind.
            if (id != 0) add(static_cast<int>(g), statics->getGrowUpTaskDataJsonWithId(static_cast<int>(g), id), false);
            else add(static_cast<int>(g), kt::json::element(group, kt::json::size(group) - 1), true);
        }
    } else {
        const Json::Value& rows = statics->table("g_task_3");
        for (int i = 0; i < kt::json::size(rows); ++i) {
            const Json::Value& row = kt::json::element(rows, i);
            if (playerLevel() >= kt::json::intAt(row, "req_level")) add(i, row, false);
        }
    }
    const float viewH = list->getViewSize().height;
    int n = 0;
    for (AchievementCell* cell : cells) {
        ++n;
        const engine::Size s = cell->getCellSize();
        list->itemExtent = s.height;
        cell->setBtnTouchRect(visible);
        cell->setName("task" + std::to_string(n - 1));
        // Counts down from the top of the view. With viewH 600 and cells of 100, the centres are
        // at 550, 450, 350 and so on, going negative once the list is longer than the view. This
        // works because the cells of a tab are taken to be equally high.
        cell->setPosition(width / 2, s.height / 2 + viewH - static_cast<float>(n) * s.height);
        list->addChild(cell, 0, n - 1);
    }
    list->itemTotal = n;
}

// Removes the old strip and, for the daily tab, builds a new one with a button per
// "everydayreward" row. In each row, element 0 is the score needed, element 1 the reward and
// element 2 the VIP experience.
void AchievementLayer::updataUpUi(bool withStrip) {
    if (strip) {
        strip->removeFromParentAndCleanup(true);
        strip = nullptr;
    }
    // The buttons and labels belonged to the strip just removed, so their pointers are dropped
    // even when no new strip follows.
    boxButtons.clear();
    boxLabels.clear();
    if (!withStrip) return;
    const Frame f = frame();
    const float topY = topBar ? topBar->getPositionY() : f.h;
    strip = engine::Node::create();
    strip->setName("strip");
    addChild(strip, 3);
    auto* bg = engine::Sprite::create("publicUpUI_2.png");
    bg->setAnchorPoint({0.5f, 1});
    const float stripY = topY - 20;
    bg->setPosition(f.w / 2 + leftMargin - 5, stripY);
    strip->addChild(bg);
    const Json::Value& boxes = KTStatic::shared()->getConfigJson("everydayreward");
    const int n = kt::json::size(boxes);
    const int score = model()->dayScore;
    const float span = f.w - leftMargin;
    for (int i = 0; i < n; ++i) {
        // The step is 3 less than an equal share. With a span of 600 and 4 boxes it is 147, and
        // the centres lie 70, 217, 364 and 511 past the margin. The divisions by n are inside the
        // loop, so an empty table does not reach them.
        const float D = span / static_cast<float>(n) - 3;
        const float x = leftMargin + span / static_cast<float>(n) / 2 - 5 + static_cast<float>(i) * D;
        const float y = stripY - 50;
        auto* head = engine::Sprite::createWithSpriteFrameName("head_bg_normal.png");
        head->setScale(0.7f);
        head->setPosition(x, y);
        strip->addChild(head, 2);
        auto* rect = engine::Sprite::createWithSpriteFrameName("smeltShowRectBg.png");
        rect->setScale(0.44f);
        rect->setPosition(x, y);
        rect->setVisible(false);
        strip->addChild(rect, 2);
        TMButton* box = TMButton::buttonWithSpriteFrameName(TMFormat("bao%d.png", i + 1), getTouchPriority() - 1, this,
                                                            engine::selector(&AchievementLayer::seeReward), 0.9f);
        box->setName(TMFormat("box%d", i));
        box->setPosition(x, y);
        box->setTag(i);
        strip->addChild(box, 3);
        auto* plate = engine::Sprite::createWithSpriteFrameName("squadCellBg03.png");
        plate->setScale(0.6f);
        plate->setPosition(x, y - 28);
        strip->addChild(plate, 3);
        const int threshold = kt::json::toInt(kt::json::element(kt::json::element(boxes, i), 0));
        auto* label = engine::LabelTTF::create(TMFormat("%d", threshold), "FZYHJW.ttf", 11);
        label->setName("plate");
        label->setPosition(plate->getContentSize().width / 2, plate->getContentSize().height / 2);
        plate->addChild(label);
        // Three states: score too low (grey, plate shows the threshold), already claimed, and
        // ready to claim. The first two get a preview tag; a ready box keeps its plain index. With
        // a threshold of 60 and a score of 45, box 2 gets tag 1002.
        if (score < threshold) {
            box->setColor(engine::Color3B(120, 120, 120));
            box->setTag(kPreviewTag + i);
        } else if (kt::json::toInt(kt::json::element(model()->boxStates, i)) != 0) {
            box->setTag(kPreviewTag + i);
            label->setString("Claimed");
        } else {
            label->setString("Claim");
            label->setColor(engine::Color3B(0, 255, 0));
            box->runAction(UIFactory::createHeartBeatAnimationAction());
        }
        boxButtons.push_back(box);
        boxLabels.push_back(label);
    }
    auto* caption = engine::LabelTTF::create(KTStatic::shared()->getTipByID(kTipDayScore), "FZYHJW.ttf", 12);
    caption->setName("dayScoreCaption");
    caption->setColor(kBlack);
    caption->setPosition(leftMargin + 60, stripY - 95);
    strip->addChild(caption, 2);
    // The last box's threshold is the full length of the bar, so the table should list the boxes
    // by rising score.
    const int last = n > 0 ? kt::json::toInt(kt::json::element(kt::json::element(boxes, n - 1), 0)) : 0;
    TMProgressBar* bar =
        TMProgressBar::progressBarWithBgAndSize(engine::Sprite::createWithSpriteFrameName("xb_pro1.png"),
                                                engine::Sprite::createWithSpriteFrameName("xb_pro2.png"), nullptr,
                                                kTMProgressBarStyleValue, "FZYHJW.ttf", 10, 0);
    bar->setName("dayScore");
    bar->setProgressLabelColor(engine::Color3B(250, 75, 255));
    bar->setAnchorPoint({0.5f, 0});
    bar->setPosition(f.w / 2 + leftMargin / 2, stripY - 100);
    // Negative values are raised to 0 before the cast, since they would turn into huge unsigned
    // numbers.
    bar->setProgressMax(static_cast<unsigned>(std::max(0, last)));
    bar->setProgress(static_cast<unsigned>(std::max(0, score)));
    strip->addChild(bar, 2);
}

void AchievementLayer::updateBtnPoint() {
    // The same rows the daily tab lists: a badge never counts a task the player cannot claim.
    const int n = model()->claimableDailyTasks(playerLevel());
    badgeDot->setVisible(n > 0);
    if (n > 0) badgeLabel->setString(TMFormat("%d", n));
}

// The tag decides between claiming and previewing. Tag 2 sends a claim for box 2, while 1002 opens
// the preview of the same box, as 1002 % 1000 = 2. A claimable box needs an index of at most 100
// to reach the claim branch.
void AchievementLayer::seeReward(engine::Object* sender) {
    auto* b = dynamic_cast<engine::Node*>(sender);
    if (!b) return;
    const int t = b->getTag();
    if (t <= 100) {
        KTServerProtocol::sendProtocol_wg(t % kPreviewTag);
        return;
    }
    AchievementRewardPopupLayer* preview = AchievementRewardPopupLayer::create();
    if (!preview) return;
    preview->initWithData(AchievementRewardPopupLayer::kBox, t % kPreviewTag, 0);
    // Without a hub the preview is not added anywhere, and being autoreleased it then goes away by
    // itself.
    if (ScreenUI* hub = ScreenUI::existing()) hub->addGameLayerChild(preview);
}

void AchievementLayer::CloseLayer() {
    // Holds a reference for the length of the call, so that the window is not destroyed while
    // onClose is still running on it.
    const engine::RefPtr<AchievementLayer> self(this);
    onClose();
}
