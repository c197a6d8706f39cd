/*
 * Shows the coalition's record with its level limits and running clocks, and turns taps into
 * requests, alerts or further screens. updateInfo copies figures from the shared model into
 * fields, which the stamina clock and the level-up button then work from. Two timers tick once a
 * second: updateTime for stamina, started by updateInfo, and updateCountDownLabel, which is
 * started when resource allocation is cooling down. The buttons are placed relative to one
 * another, so init has to make them in its present order. The member list opens on the message
 * that its data has been read, not on the tap.
 */
#include "Classes/UI/ScreenUI/Coalition/Manage/KTCoalitonDetailLayer.h"

#include <string>

#include "Classes/UI/ScreenUI/Coalition/Entry/KtCoalitionLayer.h"
#include "Classes/UI/ScreenUI/Coalition/Manage/KTCoalitionAllocateResLayer.h"
#include "Classes/UI/ScreenUI/Coalition/Manage/KTCoalitionManageLayer.h"
#include "Classes/UI/ScreenUI/Coalition/ReturnCoalitionData.h"
#include "Classes/UI/Shell/ScreenUI.h"
#include "Classes/data/KTClamped.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/net/KTServerProtocol.h"
#include "Classes/net/ReturnCommandData.h"
#include "Classes/widgets/BoFont.h"
#include "engine/Director.h"
#include "framework/KTMessages.h"
#include "framework/TMMessageManager.h"
#include "framework/TMUtils.h"

using kt::json::element;
using kt::json::intAt;
using kt::json::stringAt;

namespace {

constexpr const char* kFont = "FZYHJW.ttf";
constexpr const char* kClockFont = "buld_daojufangjuwuqi.fnt";
const engine::Color3B kWhite(255, 255, 255);
const engine::Color3B kBlack(0, 0, 0);
const engine::Color3B kGreen(0, 255, 0);
const engine::Color3B kNameFill(255, 247, 153);

ReturnCoalitionData* model() { return ReturnCoalitionData::shared(); }
KTStatic* data() { return KTStatic::shared(); }
int unionConfig(const char* key) { return intAt(data()->getConfigJson("union"), key); }
// The level table's row for a level; a level without a row reads 0 everywhere.
int levelValue(int level, const char* key) {
    return intAt(element(data()->table(KTTable::Union), kt::clamped::row(level)), key);
}
// The number of rows in the level table, which factionEvoBtnDown takes as the highest level.
int levelCount() { return kt::json::size(data()->table(KTTable::Union)); }

std::string pair(int a, int b) { return std::to_string(a) + "/" + std::to_string(b); }

// Zero and negative times give the placeholder. The test also keeps a negative number from turning
// into a huge one in the cast to unsigned.
std::string clockOrNone(int seconds) {
    return seconds > 0 ? std::string(TMStringFromSecondsClockStyle(static_cast<unsigned>(seconds)))
                       : std::string(KTCoalitonDetailLayer::kNoTime);
}

struct Observer {
    int id;
    void (KTCoalitonDetailLayer::*handler)(engine::Object*);
};
// onEnter and onExit both walk this table, so whatever is registered is also unregistered; a new
// message needs just one entry here.
const Observer kObservers[] = {
    {kt::msg::kCoalitionChanged, &KTCoalitonDetailLayer::updateInfo},
    {kt::msg::kCoalitionResourcesAllocated, &KTCoalitonDetailLayer::updateAllocateResBtn},
    {kt::msg::kCoalitionMembersRead, &KTCoalitonDetailLayer::getMemberListSuccess},
};

}  // namespace

KTCoalitonDetailLayer* KTCoalitonDetailLayer::create() {
    auto* layer = new KTCoalitonDetailLayer();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool KTCoalitonDetailLayer::init() {
    if (!KTLayer::init()) return false;
    use("TP/CoalitionDetails.plist");
    use("TP/VIP.plist");
    const Frame f = frame();
    // A frame of 960 by 640 has a ratio of 1.5 and counts as narrow, while 1136 by 640 has 1.775
    // and does not. Narrow frames get smaller gaps and a board pushed slightly past the top edge.
    // The inner test avoids a division by zero.
    const bool narrow = f.h / (f.w > 0 ? f.w : 1) < 1.7f;
    engine::Sprite* bg = engine::Sprite::createWithSpriteFrameName("vip_di.png");
    bg->setAnchorPoint(engine::Vec2(0, 0));
    addChild(bg);
    engine::Sprite* board = engine::Sprite::createWithSpriteFrameName("kfz_leitaidi.png");
    board->setAnchorPoint(engine::Vec2(0.5f, 1));
    board->setPosition(f.w / 2, narrow ? f.h * 1.05f : f.h);
    addChild(board);
    engine::Sprite* title = engine::Sprite::createWithSpriteFrameName("lj_lianjunxiangqing.png");
    title->setAnchorPoint(engine::Vec2(0.5f, 1));
    title->setPosition(f.w / 2, f.notice.y > 0 ? f.notice.y : f.h);
    addChild(title);
    _drawCloseBtn();

    const engine::Size bs = board->getContentSize();
    nameLabel =
        BoFont::createStroke(stringAt(model()->coalitionInfo, "factionName").c_str(), kFont, 25, kNameFill, 1, kBlack);
    nameLabel->setName("name");
    nameLabel->setAnchorPoint(engine::Vec2(0.5f, 1));
    nameLabel->setPosition(bs.width / 2, bs.height * 0.56f);
    board->addChild(nameLabel);
    // The badge, the panel and the buttons are children of the name label, so their positions are
    // measured from its lower left corner. The badge thus follows the width of the name, and
    // things below the name have a negative y.
    const engine::Size ns = nameLabel->getContentSize();
    levelBadge = engine::Sprite::createWithSpriteFrameName("lj_lv.png");
    levelBadge->setName("levelBadge");
    levelBadge->setAnchorPoint(engine::Vec2(0, 1));
    levelBadge->setPosition(ns.width + 10, ns.height);
    nameLabel->addChild(levelBadge);
    infoPanel = engine::Sprite::createWithSpriteFrameName("lj_lianjunxiangqingwenzi.png");
    infoPanel->setName("infoPanel");
    infoPanel->setAnchorPoint(engine::Vec2(0.5f, 1));
    infoPanel->setPosition(ns.width / 2, -(narrow ? 3.f : 15.f));
    nameLabel->addChild(infoPanel);

    // Fills the badge and the panel, so both must exist by now. It leaves their own size and
    // position alone, which the button layout below depends on.
    updateInfo();

    // The panel is anchored at the middle of its top edge, so its lower left corner is half a
    // width to the left and a full height down. A panel of 400 by 200 at (100, -15) gives (-100,
    // -215), and on a frame that is not narrow the level-up button then starts at y -235.
    const engine::Vec2 panelBottom(infoPanel->getPositionX() - infoPanel->getContentSize().width / 2,
                                   infoPanel->getPositionY() - infoPanel->getContentSize().height);
    levelUpButton =
        TMButton::buttonWithSpriteFrameName("lj_lianjunshengji.png", getTouchPriority(), this,
                                            engine::selector(&KTCoalitonDetailLayer::factionEvoBtnDown), 0.9f);
    levelUpButton->setName("levelUp");
    levelUpButton->setAnchorPoint(engine::Vec2(0, 1));
    levelUpButton->setPosition(panelBottom.x, panelBottom.y - (narrow ? 5.f : 20.f));
    nameLabel->addChild(levelUpButton);
    // Makes allocateButton. It must follow levelUpButton, whose position and width it reads, and
    // come before rankButton, which takes its x from allocateButton.
    updateAllocateResBtn();
    const float bh = levelUpButton->getContentSize().height;
    memberButton = TMButton::buttonWithSpriteFrameName("lj_chengyuanguanli.png", getTouchPriority(), this,
                                                       engine::selector(&KTCoalitonDetailLayer::hrBtnDown), 0.9f);
    memberButton->setName("members");
    memberButton->setAnchorPoint(engine::Vec2(0, 1));
    memberButton->setPosition(levelUpButton->getPositionX(), levelUpButton->getPositionY() - bh - 5);
    nameLabel->addChild(memberButton);
    rankButton = TMButton::buttonWithSpriteFrameName("lj_chakanpaiming.png", getTouchPriority(), this,
                                                     engine::selector(&KTCoalitonDetailLayer::showRankBtnDown), 0.9f);
    rankButton->setName("ranking");
    rankButton->setAnchorPoint(engine::Vec2(0, 1));
    rankButton->setPosition(allocateButton->getPositionX(), memberButton->getPositionY());
    nameLabel->addChild(rankButton);
    return true;
}

void KTCoalitonDetailLayer::onEnter() {
    KTLayer::onEnter();
    for (const Observer& o : kObservers) TMMessageManager::shared()->registerObserver(o.id, this, o.handler);
}

void KTCoalitonDetailLayer::onExit() {
    for (const Observer& o : kObservers) TMMessageManager::shared()->unregisterObserver(o.id, this, o.handler);
    // Both timers are stopped here along with the observers, so neither goes on ticking for a
    // layer that has left the stage.
    unschedule(engine::selector(&KTCoalitonDetailLayer::updateTime));
    unschedule(engine::selector(&KTCoalitonDetailLayer::updateCountDownLabel));
    KTLayer::onExit();
}

// Rebuilds everything inside the badge and the panel. Clearing the panel also removes the two
// stamina clocks, so their pointers have to be set anew before the method ends, as updateTime
// writes to them.
void KTCoalitonDetailLayer::updateInfo(engine::Object*) {
    const Json::Value& info = model()->coalitionInfo;
    levelBadge->removeAllChildrenWithCleanup(true);
    infoPanel->removeAllChildrenWithCleanup(true);
    coalitionLevel = intAt(info, "factionLv");
    engine::LabelTTF* level =
        BoFont::createStroke(std::to_string(coalitionLevel).c_str(), kFont, 12, kGreen, 1, kBlack);
    level->setName("level");
    level->setAnchorPoint(engine::Vec2(0, 0.5f));
    level->setPosition(levelBadge->getContentSize().width, levelBadge->getContentSize().height / 2);
    levelBadge->addChild(level);

    // These four figures are kept in fields because updateTime and factionEvoBtnDown use them
    // later; they stay equal to what the rows show until the next rebuild.
    totalRes = intAt(info, "factionTotalRes");
    levelUpCost = levelValue(coalitionLevel, "resource");
    staminaCount = intAt(info, "factionStatminaCnt");
    staminaLimit = unionConfig("fighttimeslimit");
    const std::string vice = stringAt(info, "factionViceMaster");
    // The rows are told apart by position alone, 20 apart from the top down. An entry added or
    // removed here moves the rows after it and both clocks.
    const std::string rows[] = {
        pair(intAt(info, "factionMemberCnt"), levelValue(coalitionLevel, "memberLimit")),
        stringAt(info, "factionMaster"),
        vice.empty() ? std::string("None") : vice,
        pair(intAt(info, "factionCaptainCnt"), levelValue(coalitionLevel, "captain")),
        pair(intAt(info, "factionViceCaptainCnt"), levelValue(coalitionLevel, "coCaptain")),
        std::to_string(totalRes),
        std::to_string(intAt(info, "factionProtectRes")),
        std::to_string(levelUpCost),
        pair(staminaCount, staminaLimit),
    };
    const float top = infoPanel->getContentSize().height;
    float y = top;
    int i = 0;
    for (const std::string& text : rows) {
        engine::LabelTTF* row = BoFont::createStroke(text.c_str(), kFont, 15, kWhite, 1, kBlack);
        row->setName("row" + std::to_string(++i));
        row->setAnchorPoint(engine::Vec2(0, 1));
        row->setPosition(120, y);
        infoPanel->addChild(row);
        y -= 20;
    }
    nextStaminaLabel = engine::LabelBMFont::create(kNoTime, kClockFont);
    nextStaminaLabel->setName("nextStamina");
    nextStaminaLabel->setAnchorPoint(engine::Vec2(0, 1));
    // The loop leaves y one step below the last row, and the + 20 takes that step back. With nine
    // rows the last is at top - 160, so the clocks land at top - 181.2 and top - 202.4.
    nextStaminaLabel->setPosition(130, y + 20 - 21.2f);
    infoPanel->addChild(nextStaminaLabel);
    fullStaminaLabel = engine::LabelBMFont::create(kNoTime, kClockFont);
    fullStaminaLabel->setName("fullStamina");
    fullStaminaLabel->setAnchorPoint(engine::Vec2(0, 1));
    fullStaminaLabel->setPosition(130, y + 20 - 2 * 21.2f);
    infoPanel->addChild(fullStaminaLabel);

    // Any rebuild counts as the answer to a background refresh, whatever caused it, so the wait
    // for a reply ends here.
    refresh_.answered();
    schedule(engine::selector(&KTCoalitonDetailLayer::updateTime), 1.f);
}

// Works the times out afresh from the record on each tick instead of counting down, so late or
// missed ticks add no error. With stamina full it returns at once and both clocks keep the
// placeholder they were created with.
void KTCoalitonDetailLayer::updateTime(float) {
    if (staminaCount >= staminaLimit) return;
    ReturnBaseData* base = ReturnBaseData::instance();
    const Json::Value& info = model()->coalitionInfo;
    const long long recovered = intAt(info, "factionStatminaRecoverTime");
    const long long cold = unionConfig("fightcoldtime");
    // The sums are made in 64 bits and clamped before they are narrowed to int, so a large time or
    // cooldown cannot wrap round into the past.
    const auto at = [](long long t) { return static_cast<int>(std::clamp<long long>(t, INT32_MIN, INT32_MAX)); };
    // With the last recovery at 1000, a cooldown of 600 and 3 points of 5, the next point is due
    // at 1600 and the full count at 2200.
    fullStaminaLabel->setString(
        clockOrNone(base->getCountDownSeconds(at(recovered + cold * (staminaLimit - staminaCount)))));
    const int next = base->getCountDownSeconds(at(recovered + cold));
    if (next > 0) {
        nextStaminaLabel->setString(clockOrNone(next));
        // The next point still lies ahead, so refresh_ is told that nothing is due before the tick
        // ends.
        refresh_.notDue();
        return;
    }
    // From here the point is due but the record does not show it yet. dueTick decides whether this
    // tick may ask the server; on the other ticks the placeholder just stays.
    nextStaminaLabel->setString(kNoTime);
    if (!refresh_.dueTick()) return;
    model()->set_timeOver(1);
    KTServerProtocol::sendProtocol_ln(model()->ownCoalitionId(), false);
}

// Replaces the button, because the ready and the cooling state use different pictures. Runs from
// init, on the allocation message and when the countdown has run out.
void KTCoalitonDetailLayer::updateAllocateResBtn(engine::Object*) {
    allocateCoolingDown = false;
    unschedule(engine::selector(&KTCoalitonDetailLayer::updateCountDownLabel));
    if (allocateButton) allocateButton->removeFromParentAndCleanup(true);
    allocateButton = nullptr;
    // The countdown label was a child of the button just removed, so its pointer must be cleared
    // with it; the ready state sets no new one.
    allocateCountdownLabel = nullptr;
    const int last = intAt(model()->coalitionInfo, "factionAllocateResTime");
    const long long until = static_cast<long long>(last) + unionConfig("giveresoursecoldtime");
    // An allocation at 5000 with a cooldown of 3600 ends at 8600. The sum is 64 bits wide and
    // capped before the cast to int. A recorded time below 1 counts as no allocation, so the
    // button is ready.
    const int remaining =
        last >= 1
            ? ReturnBaseData::instance()->getCountDownSeconds(static_cast<int>(std::min<long long>(until, INT32_MAX)))
            : 0;
    const auto handler = engine::selector(&KTCoalitonDetailLayer::allocateResBtnDown);
    if (remaining > 0) {
        allocateCoolingDown = true;
        allocateButton =
            TMButton::buttonWithSpriteFrameName("lj_wuzifafangdaojishi.png", getTouchPriority(), this, handler, 0.9f);
        allocateCountdownLabel =
            BoFont::create(TMStringFromSecondsClockStyle(static_cast<unsigned>(remaining)), kFont, 12, kWhite);
        allocateCountdownLabel->setName("allocateCountdown");
        allocateCountdownLabel->setAnchorPoint(engine::Vec2(0, 0.5f));
        const engine::Size s = allocateButton->getContentSize();
        allocateCountdownLabel->setPosition(s.width * 0.3f, s.height / 2);
        allocateButton->addChild(allocateCountdownLabel);
        schedule(engine::selector(&KTCoalitonDetailLayer::updateCountDownLabel), 1.f);
    } else {
        allocateButton =
            TMButton::buttonWithSpriteFrameName("lj_wuzifafang.png", getTouchPriority(), this, handler, 0.9f);
    }
    allocateButton->setName("allocate");
    allocateButton->setAnchorPoint(engine::Vec2(0, 1));
    allocateButton->setPosition(levelUpButton->getPositionX() + levelUpButton->getContentSize().width * 1.2f,
                                levelUpButton->getPositionY());
    nameLabel->addChild(allocateButton);
    // rankButton is still null on the call from init, which comes before that button is made.
    // Later calls keep it in the same column as the new button.
    if (rankButton) rankButton->setPositionX(allocateButton->getPositionX());
}

// Reads the allocation time from the model on each tick, so a changed record corrects the clock
// without a restart of the timer.
void KTCoalitonDetailLayer::updateCountDownLabel(float) {
    const int last = intAt(model()->coalitionInfo, "factionAllocateResTime");
    const long long until = static_cast<long long>(last) + unionConfig("giveresoursecoldtime");
    const int remaining =
        ReturnBaseData::instance()->getCountDownSeconds(static_cast<int>(std::min<long long>(until, INT32_MAX)));
    // A negative rest rebuilds the button, which also stops this timer. The return keeps that
    // negative number away from the unsigned cast below.
    if (remaining < 0) {
        updateAllocateResBtn();
        return;
    }
    if (allocateCountdownLabel)
        allocateCountdownLabel->setString(TMStringFromSecondsClockStyle(static_cast<unsigned>(remaining)));
}

// Tests rank, then resources, then level, and the first that fails picks the tip. With a cost of
// 500 and 320 in stock the tip names the missing 180. At level 4 of 10 the alert offers level 5;
// at level 10 there is a tip instead.
void KTCoalitonDetailLayer::factionEvoBtnDown(engine::Object*) {
    if (model()->selfDuty() < kDutyViceMaster) {
        ReturnCommandData::toastTip(50559);
    } else if (totalRes < levelUpCost) {
        ReturnCommandData::toastText(
            TMStringFromFormat(data()->getTipByID(50665), {std::to_string(levelUpCost - totalRes)}));
    } else if (coalitionLevel < levelCount()) {
        const std::string text = TMStringFromFormat(data()->getTipByID(50574),
                                                    {std::to_string(levelUpCost), std::to_string(coalitionLevel + 1)});
        MyAlertView::openMyAlertView("50574", text.c_str(), this, "sure", "cancel");
    } else {
        ReturnCommandData::toastTip(50572);
    }
}

void KTCoalitonDetailLayer::AlertViewButtDown(MyAlertView* alert) {
    // Sends the level-up for pressedTag 0 on the alert from factionEvoBtnDown. The request carries
    // neither level nor cost.
    if (alert && alert->alertTag == "50574" && alert->pressedTag == 0) KTServerProtocol::sendProtocol_lu();
}

// The cooldown is tested before the rank, so during it every player gets the cooldown tip. The
// flag is set along with the button's picture, so the answer to a tap matches what the button
// shows.
void KTCoalitonDetailLayer::allocateResBtnDown(engine::Object*) {
    if (allocateCoolingDown) {
        ReturnCommandData::toastTip(50575);
    } else if (model()->selfDuty() > kDutyCaptain) {
        ScreenUI::instance()->addScreenUiChild(KTCoalitionAllocateResLayer::create());
    } else {
        ReturnCommandData::toastTip(50559);
    }
}

// Just asks for the members. KTCoalitionManageLayer fills its rows as soon as it is created, so it
// is opened from getMemberListSuccess, once kCoalitionMembersRead has arrived.
void KTCoalitonDetailLayer::hrBtnDown(engine::Object*) { KTServerProtocol::sendProtocol_lq(); }

void KTCoalitonDetailLayer::getMemberListSuccess(engine::Object*) {
    ScreenUI::instance()->addScreenUiChild(KTCoalitionManageLayer::create());
}

void KTCoalitonDetailLayer::showRankBtnDown(engine::Object*) {
    ScreenUI::instance()->addScreenUiChild(KtCoalitionLayer::create(1));
}
