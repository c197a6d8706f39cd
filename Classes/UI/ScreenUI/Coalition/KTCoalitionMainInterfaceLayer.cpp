/*
 * Lays out the hub once in init and leaves the parts that change to updateInfo, which throws them
 * away and draws them again from the model's selfInfo and coalitionInfo. Most door handlers only
 * send a request; kObservers ties the messages that come back to the methods that open screens or
 * redraw. bossOpen is read from the coalition record in init and after that is kept by
 * updateCountDown and setBossButt, each of which changes it before calling updateInfo. A
 * one-second tick drives the countdown until the boss start has passed.
 */
#include "Classes/UI/ScreenUI/Coalition/KTCoalitionMainInterfaceLayer.h"

#include <algorithm>
#include <string>

#include "Classes/UI/ScreenUI/Campaigns/CoalitionBoss/KTCoalitionBossLayerActive.h"
#include "Classes/UI/ScreenUI/Campaigns/CoalitionBoss/KTCoalitionBossRankLayer.h"
#include "Classes/UI/ScreenUI/Campaigns/CoalitionBoss/ReturnCoalitionBossData.h"
#include "Classes/UI/ScreenUI/Coalition/Battle/KTCoalitionBattleEntranceLayer.h"
#include "Classes/UI/ScreenUI/Coalition/Manage/KTCoalitonDetailLayer.h"
#include "Classes/UI/ScreenUI/Coalition/Notice/KTCoalitionNoticeLayer.h"
#include "Classes/UI/ScreenUI/Coalition/ReturnCoalitionData.h"
#include "Classes/UI/ScreenUI/Coalition/Shop/KTCoalitionShopLayer.h"
#include "Classes/UI/ScreenUI/Coalition/Tasks/KtCoalitionTask.h"
#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/UI/Shell/ScreenUI.h"
#include "Classes/data/KTClamped.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/net/KTServerProtocol.h"
#include "Classes/widgets/BoFont.h"
#include "engine/Actions.h"
#include "framework/KTMessages.h"
#include "framework/TMMessageManager.h"
#include "framework/TMStream.h"
#include "framework/TMUtils.h"

using kt::json::intAt;
using kt::json::stringAt;
using Boss = ReturnCoalitionBossData;

// Static, so it outlives any one hub: a hub created later in the same run does not fetch the
// notice by itself once a reply has cleared it.
bool KTCoalitionMainInterfaceLayer::autoNoticePending = true;

namespace {

constexpr const char* kFont = "FZYHJW.ttf";
const engine::Color3B kWhite(255, 255, 255);
const engine::Color3B kInk(96, 56, 17);

ReturnCoalitionData* model() { return ReturnCoalitionData::shared(); }

engine::LabelTTF* stroked(const std::string& s) {
    return BoFont::createStroke(s.c_str(), kFont, 12, kWhite, 1, engine::Color3B(0, 0, 0));
}

// x and y are fractions of the parent's size, so 0.5, 0.65 on a 400 by 200 parent is the point
// 200, 130. The 1.25 scale cancels the 0.8 scale of the scroll these lines are put on: a size 12
// line is drawn at 12 * 1.25 * 0.8 = 12.
engine::LabelTTF* line(engine::Node* on, const std::string& name, const std::string& s, float size, float x, float y,
                       engine::Vec2 anchor) {
    engine::LabelTTF* l = BoFont::create(s.c_str(), kFont, size, kInk);
    l->setName(name);
    l->setScale(1.25f);
    l->setAnchorPoint(anchor);
    l->setPosition(on->getContentSize().width * x, on->getContentSize().height * y);
    on->addChild(l);
    return l;
}

struct Observer {
    int id;
    void (KTCoalitionMainInterfaceLayer::*handler)(engine::Object*);
};
// The one list of messages the hub listens to. onEnter and onExit both walk it, so a row added
// here is registered and unregistered without further changes.
const Observer kObservers[] = {
    {kt::msg::kCoalitionChanged, &KTCoalitionMainInterfaceLayer::updateInfo},
    {kt::msg::kCoalitionTasksAllDone, &KTCoalitionMainInterfaceLayer::updateInfo},
    {kt::msg::kCoalitionShopRead, &KTCoalitionMainInterfaceLayer::showShopLayer},
    {kt::msg::kCoalitionTaskBoardRead, &KTCoalitionMainInterfaceLayer::showTaskLayer},
    {kt::msg::kCoalitionLeft, &KTCoalitionMainInterfaceLayer::onLeaveFaction},
    {kt::msg::kCoalitionNoticeRead, &KTCoalitionMainInterfaceLayer::showCoalitionNoticeLayer},
    {kt::msg::kCoalitionBossOpenFight, &KTCoalitionMainInterfaceLayer::openBossFight},
    {kt::msg::kCoalitionBossRanking, &KTCoalitionMainInterfaceLayer::openBossRanking},
};

}  // namespace

KTCoalitionMainInterfaceLayer* KTCoalitionMainInterfaceLayer::create() {
    auto* layer = new KTCoalitionMainInterfaceLayer();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

// The order matters. bossOpen, resourcesPlate and scroll must be set before updateInfo, which uses
// all three without a check, and countdownLabel must exist before the first updateCountDown, which
// may hide it at once.
bool KTCoalitionMainInterfaceLayer::init() {
    if (!KTLayer::init()) return false;
    use("TP/CoalitionMainInter.plist");
    bossOpen = intAt(model()->coalitionInfo, "factionIsopenBoss") != 0;
    const Frame f = frame();
    const int prio = getTouchPriority();
    const auto button = [&](const char* picture, const char* name,
                            void (KTCoalitionMainInterfaceLayer::*h)(engine::Object*)) {
        TMButton* b = TMButton::buttonWithSpriteFrameName(picture, prio, this, engine::selector(h), 0.9f);
        b->setName(name);
        return b;
    };

    engine::Sprite* bg = engine::Sprite::createWithSpriteFrameName("zd_beijing.png");
    bg->setPosition(f.w / 2, f.h / 2);
    // Skipped for a picture without height, which would divide by zero.
    if (bg->getContentSize().height > 0) bg->setScale(f.h / bg->getContentSize().height);
    addChild(bg);
    engine::Sprite* header = engine::Sprite::createWithSpriteFrameName("lj_taitou.png");
    header->setAnchorPoint(engine::Vec2(0.5f, 1));
    // Under the hub's chat button in the top corner.
    header->setPosition(f.w / 2, f.h - 42);
    addChild(header);
    const engine::Size hs = header->getContentSize();
    noticeButton = button("lj_gonggao.png", "notice", &KTCoalitionMainInterfaceLayer::annouceBtnDown);
    noticeButton->setAnchorPoint(engine::Vec2(0, 0.5f));
    noticeButton->setPosition(0, hs.height * 0.8f);
    header->addChild(noticeButton);
    engine::Sprite* emblem = engine::Sprite::createWithSpriteFrameName("lj_lianjun.png");
    emblem->setPosition(hs.width / 2, hs.height / 2);
    header->addChild(emblem);
    engine::Sprite* namePlate = engine::Sprite::createWithSpriteFrameName("lj_mingzi.png");
    namePlate->setPosition(hs.width * 0.15f, hs.height / 2);
    header->addChild(namePlate);
    engine::LabelTTF* name = stroked(ReturnBaseData::instance()->getPlayerName());
    name->setName("playerName");
    name->setAnchorPoint(engine::Vec2(0, 0.5f));
    name->setPosition(namePlate->getPositionX() + namePlate->getContentSize().width / 2 + 2, hs.height / 2);
    header->addChild(name);
    engine::Sprite* lv = engine::Sprite::createWithSpriteFrameName("lj_lv.png");
    lv->setPosition(hs.width * 0.5f, hs.height * 0.2f);
    header->addChild(lv);
    engine::LabelTTF* level = stroked(std::to_string(ReturnBaseData::instance()->getLevel()));
    level->setName("playerLevel");
    level->setAnchorPoint(engine::Vec2(0, 0.5f));
    level->setPosition(lv->getPositionX() + lv->getContentSize().width / 2 + 2, lv->getPositionY());
    header->addChild(level);
    resourcesPlate = engine::Sprite::createWithSpriteFrameName("lj_gerenziyuan.png");
    resourcesPlate->setPosition(hs.width * 0.75f, hs.height / 2);
    header->addChild(resourcesPlate);

    // Taller screens place the scroll a little higher in proportion: on a frame 480 high its
    // centre is at 192, otherwise at 168.
    const bool tall = GameLayer::instance()->getScreenProportion() >= 1.7f;
    scroll = engine::Sprite::createWithSpriteFrameName("lj_juanzhou.png");
    scroll->setName("scroll");
    scroll->setPosition(f.w / 2, f.h * (tall ? 0.4f : 0.35f));
    scroll->setScale(0.8f);
    addChild(scroll, 1);
    const engine::Size ss = scroll->getContentSize();
    // The tap area is a sibling of the scroll and not its child, because updateInfo removes every
    // child of the scroll.
    detailButton = TMButton::buttonWithSize(engine::Size(ss.width, ss.height * 0.8f), prio, this,
                                            engine::selector(&KTCoalitionMainInterfaceLayer::factionDetailDown), 1.f);
    detailButton->setName("details");
    detailButton->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    detailButton->setPosition(f.w / 2, scroll->getPositionY());
    addChild(detailButton, 0);

    updateInfo();

    // shown is the scroll's height as drawn, since getContentSize leaves out the 0.8 scale. For a
    // picture 300 high it is 240, so the upper buttons stand on the edge 120 above the centre. The
    // lower pair hangs from 135 below the centre on a tall screen, just clear of the scroll, and
    // from 105 otherwise, overlapping it by 15.
    const float sy = scroll->getPositionY(), shown = ss.height * 0.8f;
    interiorButton = button("lj_neiwu.png", "interior", &KTCoalitionMainInterfaceLayer::interiorBtnDown);
    warsButton = button("lj_zhanshi.png", "wars", &KTCoalitionMainInterfaceLayer::warsBtnDOwn);
    eventsButton = button("lj_chakanshijian.png", "events", &KTCoalitionMainInterfaceLayer::checkEventBtnDown);
    shopButton = button("lj_lianjunshangdian.png", "shop", &KTCoalitionMainInterfaceLayer::shopBtnDown);
    interiorButton->setAnchorPoint(engine::Vec2(0.5f, 0));
    warsButton->setAnchorPoint(engine::Vec2(0.5f, 0));
    interiorButton->setPosition(f.w * 0.3f, sy + shown / 2);
    warsButton->setPosition(f.w * 0.7f, sy + shown / 2);
    const float under = sy - ss.height * (tall ? 0.45f : 0.35f);
    eventsButton->setAnchorPoint(engine::Vec2(0.5f, 1));
    shopButton->setAnchorPoint(engine::Vec2(0.5f, 1));
    eventsButton->setPosition(f.w * 0.3f, under);
    shopButton->setPosition(f.w * 0.7f, under);
    for (TMButton* b : {interiorButton, warsButton, eventsButton, shopButton}) addChild(b, 2);

    countdownLabel = BoFont::create("00:00", kFont, 12, kWhite);
    countdownLabel->setName("countdown");
    countdownLabel->setPosition(f.w * 0.63f, sy + shown / 2 - 30);
    addChild(countdownLabel, 100);
    // Scheduled before the first direct call, because that call may find the boss open and
    // unschedule the tick through stopTick. The direct call also fills the label now, not a second
    // later.
    schedule(engine::selector(&KTCoalitionMainInterfaceLayer::updateCountDown), 1.f);
    updateCountDown(0);
    return true;
}

// The observers go in before the notice is requested, so they are in place when its reply arrives.
// The flag is cleared by the reply and not here, so entering again before the reply sends the
// request again.
void KTCoalitionMainInterfaceLayer::onEnter() {
    KTLayer::onEnter();
    for (const Observer& o : kObservers) TMMessageManager::shared()->registerObserver(o.id, this, o.handler);
    // The player asked for nothing: the first visit's fetch puts up no wait and blocks no tap.
    if (autoNoticePending) KTRequest("lo").send(false);
}

void KTCoalitionMainInterfaceLayer::onExit() {
    for (const Observer& o : kObservers) TMMessageManager::shared()->unregisterObserver(o.id, this, o.handler);
    KTLayer::onExit();
}

// Can be called any number of times: it first removes the boss button, the resource figure and the
// scroll's lines that the last call made. Pointers to those nodes, bossButton included, must not
// be kept across a call.
void KTCoalitionMainInterfaceLayer::updateInfo(engine::Object*) {
    resourcesPlate->removeAllChildrenWithCleanup(true);
    if (engine::Node* old = getChildByTag(kBossButtonTag)) old->removeFromParentAndCleanup(true);
    const Frame f = frame();
    bossButton =
        TMButton::buttonWithSpriteFrameName("zhuazi_1.png", getTouchPriority(), this,
                                            engine::selector(&KTCoalitionMainInterfaceLayer::bossButtonDown), 0.9f);
    bossButton->setName("coalitionBoss");
    bossButton->setTag(kBossButtonTag);
    const float y = scroll->getPositionY() + 60;
    bossButton->setPosition(f.w / 2 - bossButton->getContentSize().width / 5, y);
    addChild(bossButton, 3);
    // The moves go to fixed heights, so the float does not drift: with y = 250 the button swings
    // between 255 and 245, taking 0.8 seconds each way. Removing the old button with cleanup also
    // ends its animation.
    if (bossOpen) {
        bossButton->runAction(engine::RepeatForever::create(
            engine::Sequence::create({engine::MoveTo::create(0.8f, engine::Vec2(bossButton->getPositionX(), y + 5)),
                                      engine::MoveTo::create(0.8f, engine::Vec2(bossButton->getPositionX(), y - 5))})));
    }

    engine::LabelTTF* res = stroked(std::to_string(intAt(model()->selfInfo, "personalRes")));
    res->setName("personalRes");
    res->setAnchorPoint(engine::Vec2(0, 0.5f));
    res->setPosition(resourcesPlate->getContentSize().width, resourcesPlate->getContentSize().height / 2);
    resourcesPlate->addChild(res);

    scroll->removeAllChildrenWithCleanup(true);
    const Json::Value& info = model()->coalitionInfo;
    KTStatic* s = KTStatic::shared();
    // Built whole: a name of any length keeps its last character and the level after it.
    line(scroll, "coalitionName",
         stringAt(info, "factionName") + "（Level" + std::to_string(intAt(info, "factionLv")) + "）", 19, 0.5f, 0.65f,
         engine::Vec2(0.5f, 0.5f));
    const engine::Vec2 left(0, 0.5f);
    line(scroll, "master", s->getTipByID(51249) + ": " + stringAt(info, "factionMaster"), 12, 0.17f, 0.45f, left);
    line(scroll, "totalRes", s->getTipByID(51251) + ": " + std::to_string(intAt(info, "factionTotalRes")), 12, 0.55f,
         0.45f, left);
    const std::string vice = stringAt(info, "factionViceMaster");
    // A coalition without a vice master shows tip 51252 in place of an empty name.
    line(scroll, "viceMaster", s->getTipByID(51248) + ": " + (vice.empty() ? s->getTipByID(51252) : vice), 12, 0.17f,
         0.3f, left);
    // The record carries the member count but the limit is looked up in the union table by
    // coalition level, so a new level shows its new limit at the next redraw.
    const int limit =
        intAt(kt::json::element(s->table("union"), kt::clamped::row(intAt(info, "factionLv"))), "memberLimit");
    line(scroll, "members",
         s->getTipByID(51253) + ": " + std::to_string(intAt(info, "factionMemberCnt")) + "/" + std::to_string(limit),
         12, 0.55f, 0.3f, left);
}

// Ends the countdown for both ways the boss can open: the time running out in updateCountDown, or
// setBossButt(true).
void KTCoalitionMainInterfaceLayer::stopTick() {
    countdownLabel->setVisible(false);
    countdownLabel->setString("00:00");
    unschedule(engine::selector(&KTCoalitionMainInterfaceLayer::updateCountDown));
}

// Works out the time left afresh from the boss start on each tick and ignores dt, so late or
// missed ticks add no error. A result of 0 is still shown; the boss counts as open only from the
// first negative one.
void KTCoalitionMainInterfaceLayer::updateCountDown(float) {
    if (bossOpen) {
        stopTick();
        return;
    }
    const int left =
        ReturnBaseData::instance()->getCountDownSeconds(intAt(model()->coalitionInfo, "factionBossBeginTime"));
    // Handled before the cast below, where -1 would turn into a huge unsigned number. bossOpen is
    // set ahead of updateInfo so that the button it builds already floats.
    if (left < 0) {
        stopTick();
        bossOpen = true;
        updateInfo();
        return;
    }
    countdownLabel->setVisible(true);
    countdownLabel->setString(TMStringFromSecondsClockStyle(static_cast<unsigned>(left)));
}

// The flag is settled before the redraw, because updateInfo chooses between a floating and a still
// button by bossOpen.
void KTCoalitionMainInterfaceLayer::setBossButt(bool open) {
    if (open) {
        stopTick();
        bossOpen = true;
    } else {
        countdownLabel->setVisible(true);
        bossOpen = false;
    }
    updateInfo();
}

void KTCoalitionMainInterfaceLayer::annouceBtnDown(engine::Object*) { KTServerProtocol::getCoalitionNotice_lo(); }
void KTCoalitionMainInterfaceLayer::interiorBtnDown(engine::Object*) { KTServerProtocol::sendProtocol_jl(); }
// Has no row in kObservers: the reader of the "jm" reply pushes the event log itself.
void KTCoalitionMainInterfaceLayer::checkEventBtnDown(engine::Object*) { KTServerProtocol::sendProtocal_jm(); }
void KTCoalitionMainInterfaceLayer::shopBtnDown(engine::Object*) { KTServerProtocol::getUnionShopData(); }

void KTCoalitionMainInterfaceLayer::bossButtonDown(engine::Object*) {
    // Set before the request goes out, so the origin is already in place when the reply is
    // handled.
    Boss::shared()->requestOrigin = Boss::kOriginHall;
    KTServerProtocol::sendGetUnionBossInfo_vb(true);
}

// Unlike the doors that wait for a reply, this one and factionDetailDown create their screens at
// once.
void KTCoalitionMainInterfaceLayer::warsBtnDOwn(engine::Object*) {
    ScreenUI::instance()->addScreenUiChild(KTCoalitionBattleEntranceLayer::create());
}

void KTCoalitionMainInterfaceLayer::factionDetailDown(engine::Object*) {
    ScreenUI::instance()->addScreenUiChild(KTCoalitonDetailLayer::create());
}

// Serves both the automatic fetch and the player's own tap. While autoNoticePending is set, the
// reply shows the plain notice whatever the player's duty, or nothing if the message is empty.
// Later replies always open a screen: a duty above kDutyCaptain gets the notice creation screen,
// kDutyCaptain itself and lower values get the plain notice, even an empty one.
void KTCoalitionMainInterfaceLayer::showCoalitionNoticeLayer(engine::Object*) {
    if (autoNoticePending) {
        autoNoticePending = false;
        if (!kt::json::stringAt(model()->notice, "message").empty())
            ScreenUI::instance()->addGameLayerChild(KTCoalitionNoticeLayer::create());
        return;
    }
    if (model()->selfDuty() > kDutyCaptain) {
        ScreenUI::instance()->addGameLayerChild(KTCoalitionCreateNoticeLayer::create());
    } else {
        ScreenUI::instance()->addGameLayerChild(KTCoalitionNoticeLayer::create());
    }
}

void KTCoalitionMainInterfaceLayer::showTaskLayer(engine::Object*) {
    if (KtCoalitionTask* board = KtCoalitionTask::create()) ScreenUI::instance()->addScreenUiChild(board);
}

void KTCoalitionMainInterfaceLayer::showShopLayer(engine::Object*) {
    if (KTCoalitionShopLayer* shop = KTCoalitionShopLayer::create()) ScreenUI::instance()->addScreenUiChild(shop);
}

// The hub is switched to the open state before the fight screen covers it, so a countdown still
// running here stops. That holds even when the fight screen cannot be created.
void KTCoalitionMainInterfaceLayer::openBossFight(engine::Object*) {
    bossButtonActive = true;
    setBossButt(true);
    if (KTCoalitionBossLayerActive* fight = KTCoalitionBossLayerActive::create())
        ScreenUI::instance()->addScreenUiChild(fight);
}

// Leaves bossOpen and the countdown as they are; only the fight message changes them.
void KTCoalitionMainInterfaceLayer::openBossRanking(engine::Object*) {
    if (KTCoalitionBossRankLayer* ranking = KTCoalitionBossRankLayer::create())
        ScreenUI::instance()->addScreenUiChild(ranking);
}

// The hub holds a reference to itself until the method returns, because switching to the village
// may release the last other one while this code is still running. The leave way 2 picks tip
// 50571, any other value 50570, and the coalition's name is filled into it.
void KTCoalitionMainInterfaceLayer::onLeaveFaction(engine::Object*) {
    // The village takes the hub off the stage: what the alert names is read first.
    const engine::RefPtr<KTCoalitionMainInterfaceLayer> self(this);
    const std::string name = stringAt(model()->coalitionInfo, "factionName");
    const int tip = model()->get_leaveWay() == 2 ? 50571 : 50570;
    ScreenUI::instance()->villageButtDown(true);
    MyAlertView::openMyAlertView("", TMStringFromFormat(KTStatic::shared()->getTipByID(tip), {name}).c_str(), nullptr,
                                 "sure", nullptr);
    // Cleared last, after the name has been copied and the stage has changed, so a redraw during
    // the switch still finds the full record.
    model()->coalitionInfo = Json::Value();
}
