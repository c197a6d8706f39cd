/*
 * Runs the campaign screen: battlefields, score shop and privilege heroes take turns in one
 * replaceable content node, while comments fly across in a container of their own. Each tab's
 * drawing starts with replaceContent, which drops the old node and the pointers into it. The shop
 * appears when its data arrives, the other two at a tap. Comments fly on the battlefield tab only;
 * when the screen is full they wait in savedComments until the timer hands them back to the chat
 * data. flyingCount links these steps, so whatever adds or removes labels must keep it right.
 */
#include "Classes/UI/ScreenUI/Campaigns/NuclearWar/NuclearWarChoiceWay.h"

#include <algorithm>
#include <climits>
#include <string>

#include "Classes/UI/ScreenUI/Campaigns/NuclearWar/BarrageLayer.h"
#include "Classes/UI/ScreenUI/Campaigns/NuclearWar/NuclearWarDetailPopup.h"
#include "Classes/UI/ScreenUI/Campaigns/NuclearWar/NuclearWarLevel.h"
#include "Classes/UI/ScreenUI/Campaigns/NuclearWar/ReturnNuclearWarData.h"
#include "Classes/UI/ScreenUI/Campaigns/NuclearWar/ScoreShopRow.h"
#include "Classes/UI/ScreenUI/Chat/ReturnChatData.h"
#include "Classes/UI/ScreenUI/Squads/ScreenThings.h"
#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/UI/Shell/ScreenUI.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/net/KTServerProtocol.h"
#include "Classes/widgets/BoFont.h"
#include "Classes/widgets/MyScrollView.h"
#include "Classes/widgets/PageOfCard.h"
#include "Classes/widgets/UIFactory.h"
#include "engine/Action.h"
#include "engine/Actions.h"
#include "engine/Animation.h"
#include "engine/LabelTTF.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "framework/KTMessages.h"
#include "framework/TMMessageManager.h"
#include "framework/TMUtils.h"

using kt::json::element;
using kt::json::intAt;
using kt::json::member;
using kt::json::toInt;

namespace {

constexpr const char* kFont = "FZYHJW.ttf";
// Marks the pending redraw, so that updateTaskLater can find it among the layer's actions.
constexpr int kRedrawAction = 0x6e77;
constexpr int kTipScoreCaption = 51023;
constexpr int kTipNoScore = 51025;
constexpr const char* kNoScoreTag = "noScore";
const engine::Color3B kWhite(255, 255, 255);
const engine::Color3B kBlack(0, 0, 0);
const engine::Color3B kDim(166, 166, 166);

ReturnNuclearWarData* model() { return ReturnNuclearWarData::shared(); }
ReturnChatData* chat() { return ReturnChatData::shared(); }
const Json::Value& config() { return KTStatic::shared()->getConfigJson("worldwar"); }
engine::Size winSize() { return GameLayer::instance()->winSize; }
// Height over width, so taller screens give larger values: 320 x 480 gives 1.5 and 320 x 568 gives
// 1.775, on either side of the 1.7 used for the layout. A width of zero gives 0 instead of a
// division.
float proportion() {
    const engine::Size w = winSize();
    return w.width > 0 ? w.height / w.width : 0.f;
}

// The integer part of a draw over configured bounds, kept inside an int.
int integerPart(double v) {
    // Converting a double outside the range of int is undefined, so the value is clamped first.
    // The cast cuts toward zero: 23.5 becomes 23.
    return static_cast<int>(std::clamp(v, static_cast<double>(INT_MIN), static_cast<double>(INT_MAX)));
}

engine::Sprite* frameSprite(const char* name) { return engine::Sprite::createWithSpriteFrameName(name); }

TMButton* tabButton(const char* frame, TMLayer* target, engine::SelCallFuncO handler) {
    return TMButton::buttonWithSpriteFrameName(frame, target->getTouchPriority() - 1, target, handler, 0.9f);
}

}  // namespace

NuclearWarChoiceWay* NuclearWarChoiceWay::open() {
    // The local handle owns the screen until the hub takes it, so a failed init or an absent hub
    // frees it on return. The pointer handed back does not own the screen.
    auto screen = engine::adopt(new NuclearWarChoiceWay());
    if (!screen->init()) return nullptr;
    ScreenUI* hub = ScreenUI::existing();
    if (!hub) return nullptr;
    hub->addScreenUiChild(screen.get());
    return screen.get();
}

NuclearWarChoiceWay::NuclearWarChoiceWay() = default;
NuclearWarChoiceWay::~NuclearWarChoiceWay() = default;

float NuclearWarChoiceWay::lowerBannerEdge() const {
    // Relies on the banner being anchored at its top: at y 450 with a height of 90 the lower edge
    // is 360. Before the banner exists the answer is 0.
    return banner ? banner->getPositionY() - banner->getContentSize().height : 0.f;
}

bool NuclearWarChoiceWay::init() {
    if (!KTLayer::init()) return false;
    // All sheets come before the first frame is asked for. The barrage sheet belongs here as well,
    // because readCommentStyle measures one of its frames before a comment bar has been opened.
    for (const char* sheet :
         {"TP/VIP.plist", "TP/BX.plist", "TP/NuclearWar.plist", "TP/NuclearWarMap.plist", "TP/Barrage.plist"})
        use(sheet);
    content = nullptr;
    flyingCount = 0;
    // oneScreen limits the comments in flight and saveMax those waiting; showBarrageMessage drops
    // what exceeds both.
    oneScreen = intAt(config(), "oneScreen");
    saveMax = intAt(config(), "saveMax");
    readCommentStyle();
    currentTab = kTabBattlefields;
    const Frame f = frame();
    const float W = f.w, H = f.h;

    engine::Sprite* bg = frameSprite("vip_di.png");
    bg->setAnchorPoint(engine::Vec2(0.5f, 0));
    bg->setPosition(W / 2, 1);
    addChild(bg, 0);
    banner = frameSprite("vip_mubutai.png");
    banner->setAnchorPoint(engine::Vec2(0.5f, 1));
    banner->setPosition(W / 2, H - f.noticeH - 15);
    addChild(banner, 2);
    const float bannerY = banner->getPositionY();
    const float bannerH = banner->getContentSize().height;
    const float Y0 = bannerY - bannerH;
    scoreBar = frameSprite("nuclearwarScoreBg.png");
    scoreBar->setName("scoreBar");
    scoreBar->setAnchorPoint(engine::Vec2(1, 0.5f));
    scoreBar->setPosition(W, Y0);
    // Shown by drawShop only; the drawing of the other two tabs hides it again.
    scoreBar->setVisible(false);
    addChild(scoreBar, 2);
    engine::Sprite* curtainSprite = frameSprite("vip_mubu.png");
    curtainSprite->setAnchorPoint(engine::Vec2(0.5f, 1));
    curtainSprite->setPosition(W / 2, H - f.noticeH);
    addChild(curtainSprite, 3);
    engine::Sprite* title = frameSprite("rjdz_renjiedazhan.png");
    title->setRotation(-5);
    title->setPosition(W / 2, bannerY - bannerH / 2);
    addChild(title, 3);
    TMButton* rules = TMButton::buttonWithSpriteFrameName("ss_shuoming.png", getTouchPriority() - 1, this,
                                                          engine::selector(&NuclearWarChoiceWay::readMeBtnDown), 0.9f);
    rules->setName("rules");
    rules->setPosition(rules->getContentSize().width / 2, bannerY - 0.3f * rules->getContentSize().height);
    addChild(rules, 3);
    engine::Sprite* side = frameSprite("bx_leftbg.png");
    side->setAnchorPoint(engine::Vec2(1, 0.5f));
    // Stretches the side strip with the screen: 1.2 at a height of 480, 1.42 at 568.
    side->setScaleY(1.2f * H / 480.f);
    side->setPosition(45, H / 2 - 20);
    addChild(side, 1);

    warTab = tabButton("rjdz_zhanchang.png", this, engine::selector(&NuclearWarChoiceWay::warBtnDown));
    warTab->setName("warTab");
    warTab->setAnchorPoint(engine::Vec2(1, 0.5f));
    const float d = proportion() >= 1.7f ? 40.f : 0.f;
    // The tabs are anchored at their right edge, so they line up at x 43 whatever their width.
    // With Y0 360, d 0 and tabs 50 high, this one stands at 325 and the next, 1.1 heights lower,
    // at 270.
    warTab->setPosition(43, Y0 - 0.7f * warTab->getContentSize().height - d);
    addChild(warTab, 2);
    heroTab = tabButton("rjdz_tequanrenzhe.png", this, engine::selector(&NuclearWarChoiceWay::heroBtnDown));
    heroTab->setName("heroTab");
    heroTab->setAnchorPoint(engine::Vec2(1, 0.5f));
    heroTab->setPosition(43, warTab->getPositionY() - 1.1f * warTab->getContentSize().height);
    addChild(heroTab, 2);
    shopTab = tabButton("rjdz_dianpu.png", this, engine::selector(&NuclearWarChoiceWay::shopBtnDown));
    shopTab->setName("shopTab");
    shopTab->setAnchorPoint(engine::Vec2(1, 0.5f));
    shopTab->setPosition(43, heroTab->getPositionY() - 1.1f * shopTab->getContentSize().height);
    addChild(shopTab, 2);

    const engine::Size bar = scoreBar->getContentSize();
    engine::LabelTTF* caption =
        BoFont::createStroke(KTStatic::shared()->getTipByID(kTipScoreCaption).c_str(), kFont, 14, kWhite, 1, kBlack);
    caption->setAnchorPoint(engine::Vec2(0, 0.5f));
    caption->setPosition(0.15f * bar.width, bar.height / 2 + 3);
    scoreBar->addChild(caption);
    scoreLabel = BoFont::create(TMFormat("%d", model()->score).c_str(), kFont, 13, kWhite);
    scoreLabel->setName("score");
    scoreLabel->setAnchorPoint(engine::Vec2(0, 0.5f));
    // Starts where the caption ends and is anchored on the left, so a longer number grows away
    // from the caption.
    scoreLabel->setPosition(caption->getPositionX() + caption->getContentSize().width, caption->getPositionY());
    scoreBar->addChild(scoreLabel);

    // Goes through the tab's own handler, so the first tab is tinted, drawn and given its comment
    // timer as after a tap. The banner, score bar and tabs must exist by now, since drawing uses
    // the banner and score bar without a check.
    warBtnDown();
    _drawCloseBtn();
    // Kept apart from content: redrawing a tab leaves the flying labels in place, and the vertical
    // scale that drawLevelBtn may set does not distort them.
    commentContainer = engine::Node::create();
    commentContainer->setName("comments");
    addChild(commentContainer, kCommentZ);
    return true;
}

void NuclearWarChoiceWay::onEnter() {
    KTLayer::onEnter();
    TMMessageManager* bus = TMMessageManager::shared();
    // A finished fight goes to the deferred redraw, not straight to updateTask. Every entry in
    // this list needs the same message and method in onExit.
    bus->registerObserver(kt::msg::kNuclearWarFought, this, &NuclearWarChoiceWay::updateTaskLater);
    bus->registerObserver(kt::msg::kNuclearWarScoreRead, this, &NuclearWarChoiceWay::updateScore);
    bus->registerObserver(kt::msg::kNuclearWarShopRead, this, &NuclearWarChoiceWay::returnShopData);
    bus->registerObserver(kt::msg::kBarrage, this, &NuclearWarChoiceWay::showBarrageMessage);
    bus->registerObserver(kt::msg::kClearComments, this, &NuclearWarChoiceWay::clearAll);
}

void NuclearWarChoiceWay::onExit() {
    TMMessageManager* bus = TMMessageManager::shared();
    bus->unregisterObserver(kt::msg::kNuclearWarFought, this, &NuclearWarChoiceWay::updateTaskLater);
    bus->unregisterObserver(kt::msg::kNuclearWarScoreRead, this, &NuclearWarChoiceWay::updateScore);
    bus->unregisterObserver(kt::msg::kNuclearWarShopRead, this, &NuclearWarChoiceWay::returnShopData);
    bus->unregisterObserver(kt::msg::kBarrage, this, &NuclearWarChoiceWay::showBarrageMessage);
    bus->unregisterObserver(kt::msg::kClearComments, this, &NuclearWarChoiceWay::clearAll);
    KTLayer::onExit();
}

void NuclearWarChoiceWay::AlertViewButtDown(MyAlertView* alert) {
    // Only button 0 of the alert that buyBtnDown opens leads to the battlefields; other buttons
    // and other alerts change nothing here.
    if (alert && alert->pressedTag == 0 && alert->alertTag == kNoScoreTag) warBtnDown();
}

// ---- tabs ---------------------------------------------------------------------------

void NuclearWarChoiceWay::_switchButtons() {
    // The index is compared with currentTab, so the order of this array must agree with the values
    // of the kTab constants.
    TMButton* tabs[3] = {warTab, shopTab, heroTab};
    for (int i = 0; i < 3; ++i)
        if (tabs[i]) tabs[i]->setColor(i == currentTab ? kWhite : kDim);
}

void NuclearWarChoiceWay::replaceContent() {
    // There is no content at the first call, from init. Afterwards the old node leaves with all
    // its children and their actions.
    if (content) content->removeFromParentAndCleanup(true);
    content = engine::Node::create();
    content->setName("content");
    addChild(content);
    // These pointed into the node just removed. Null tells setBtnStatus that a button is not
    // there.
    shopList = nullptr;
    for (TMButton*& b : battlefieldButtons) b = nullptr;
}

void NuclearWarChoiceWay::warBtnDown(engine::Object*) {
    // The tab is set before the tint is refreshed, because _switchButtons reads it.
    currentTab = kTabBattlefields;
    _switchButtons();
    drawLevelBtn();
    // Scheduling again only changes the interval: there is one comment timer.
    schedule(engine::selector(&NuclearWarChoiceWay::postMsg),
             static_cast<float>(intAt(config(), "typefacefakestatement")));
}

// Sends the request only; the present tab stays up until returnShopData is called.
void NuclearWarChoiceWay::shopBtnDown(engine::Object*) { KTServerProtocol::sendProtocol_3f(); }

void NuclearWarChoiceWay::returnShopData(engine::Object*) {
    // Arriving shop data brings up the shop whichever tab is showing.
    currentTab = kTabShop;
    _switchButtons();
    drawShop();
    // The timer stops and the comments go, since they belong to the battlefields.
    // showBarrageMessage discards those that still come in; warBtnDown starts the timer again.
    unschedule(engine::selector(&NuclearWarChoiceWay::postMsg));
    clearAll();
}

void NuclearWarChoiceWay::heroBtnDown(engine::Object*) {
    currentTab = kTabHeroes;
    _switchButtons();
    // Drawn at once from the configuration and the model, with no request.
    drawHero();
    unschedule(engine::selector(&NuclearWarChoiceWay::postMsg));
    clearAll();
}

void NuclearWarChoiceWay::updateTask(engine::Object*) {
    // The hero tab is left as it is.
    if (currentTab == kTabBattlefields) drawLevelBtn();
    else if (currentTab == kTabShop) drawShop();
}

void NuclearWarChoiceWay::updateTaskLater(engine::Object*) {
    // The redraw waits for the next step of the actions, so several messages before then cause one
    // redraw. It also lets the handler that posted the message finish before the buttons are
    // replaced.
    if (getActionByTag(kRedrawAction)) return;
    engine::Action* later = engine::CallFunc::create(this, engine::selector(&NuclearWarChoiceWay::redrawTask));
    later->setTag(kRedrawAction);
    runAction(later);
}

void NuclearWarChoiceWay::redrawTask() { updateTask(); }

void NuclearWarChoiceWay::updateScore(engine::Object*) {
    // The model is the only source of the number; this is called on a score message and directly
    // by drawShop.
    if (scoreLabel) scoreLabel->setString(TMFormat("%d", model()->score));
}

// ---- battlefields -------------------------------------------------------------------

void NuclearWarChoiceWay::drawLevelBtn() {
    scoreBar->setVisible(false);
    replaceContent();
    const Frame f = frame();
    const float W = f.w, H = f.h;
    const float Y0 = lowerBannerEdge();
    engine::Sprite* separator = frameSprite("rjdz_fengexian.png");
    separator->setAnchorPoint(engine::Vec2(0.5f, 1));
    separator->setPosition(W / 2 + 20, Y0 + 3);
    content->addChild(separator, 3);
    const float sw = separator->getContentSize().width, sh = separator->getContentSize().height;
    // Below 1.7 the whole content is scaled vertically to fit between banner and bottom: with H
    // 480, banner 90, bottomH 60 and sh 400, k = (480 - 90 - 30) / 400 = 0.9. The separator is
    // then moved up within the scaled node by sh - k * sh, here 40. The test of sh guards the
    // division.
    if (proportion() < 1.7f && sh > 0) {
        const float k = (H - banner->getContentSize().height - f.bottomH / 2) / sh;
        content->setScaleY(k);
        separator->setPositionY(Y0 + 3 + sh - k * sh);
    }
    // Read after the shift above, so the five buttons keep their places on the picture.
    const float sx = separator->getPositionX(), sy = separator->getPositionY();
    // Offsets from the separator's top centre: with sx 180, sy 360, sw 260 and sh 400, the first
    // point is (110, 283) and the middle one (180, 196).
    const engine::Vec2 points[5] = {{sx - sw / 2 + 60, sy - 77},
                                    {sx + sw / 2 - 80, sy - 72},
                                    {sx - sw / 2 + 80, sy - sh + 131},
                                    {sx + sw / 2 - 63, sy - sh + 122},
                                    {sx, sy - 0.41f * sh}};
    // The middle field is added first; children of equal order are drawn as added, so its
    // neighbours lie over it where they overlap.
    for (int i : {4, 0, 1, 2, 3}) {
        TMButton* b =
            TMButton::buttonWithSpriteFrameName(TMFormat("rjdz_zhanchang%i_1.png", i + 1), getTouchPriority() - 1, this,
                                                engine::selector(&NuclearWarChoiceWay::levelBtnDown), 1.0f);
        // levelBtnDown reads the battlefield's index back from this tag.
        b->setTag(i);
        b->setName(TMFormat("battlefield%d", i));
        b->setPosition(points[i]);
        content->addChild(b);
        // Stored before setBtnStatus runs, because that method finds the button through the array.
        battlefieldButtons[i] = b;
        setBtnStatus(i);
    }
    TMButton* chatButton = TMButton::buttonWithSpriteFrameName(
        "danmu_tucao.png", getTouchPriority() - 1, this, engine::selector(&NuclearWarChoiceWay::chatBtnDown), 0.9f);
    chatButton->setName("commentBar");
    const engine::Size cs = chatButton->getContentSize();
    chatButton->setPosition(W - 0.6f * cs.width, cs.height + f.bottomH / 2 - content->getPositionY());
    // Undoes the scale of the content so the button keeps its shape: 0.9 outside needs 1.11 here.
    // A scale of zero has no inverse and is left out.
    if (content->getScaleY() != 0) chatButton->setScaleY(1.f / content->getScaleY());
    content->addChild(chatButton, 10);
}

void NuclearWarChoiceWay::setBtnStatus(int i) {
    TMButton* b = i >= 0 && i < 5 ? battlefieldButtons[i] : nullptr;
    if (!b) return;
    const int current = model()->currentLevelId;
    const int big = ReturnNuclearWarData::getCurrentBigLevel(current);
    // Fields up to the current big level are open: with big 2, indices 0 to 2 are open and 3 and 4
    // locked. Once the current level is past the last id, no field is locked whatever big says.
    const bool locked = big < i && current <= ReturnNuclearWarData::lastLevelId();
    engine::Sprite* image = b->getInternalImg();
    if (locked) {
        // A locked field stands still and takes no touch, so it cannot reach levelBtnDown.
        if (image) image->stopAllActions();
        b->setGrayScale(true, true);
        b->setTouchEnabled(false);
        return;
    }
    if (image) {
        engine::Animation* animation = engine::Animation::create();
        // Frames 1, 2, 3, 2, 1 at 0.25 s take 1.25 s, and with the pause the loop lasts 2.25 s.
        // drawLevelBtn calls this on a newly made button, so one loop runs on each picture.
        for (int k : {1, 2, 3, 2, 1}) animation->addSpriteFrameWithName(TMFormat("rjdz_zhanchang%i_%i.png", i + 1, k));
        animation->setDelayPerUnit(0.25f);
        image->runAction(engine::RepeatForever::create(
            engine::Sequence::create({engine::Animate::create(animation), engine::DelayTime::create(1.f)})));
    }
    b->setGrayScale(false, true);
    b->setTouchEnabled(true);
}

void NuclearWarChoiceWay::levelBtnDown(engine::Object* sender) {
    auto* node = dynamic_cast<engine::Node*>(sender);
    if (!node) return;
    auto map = engine::adopt(new NuclearWarLevel());
    if (!map->init()) return;
    // The battlefield is chosen after init and before the map goes on stage. Without a hub the
    // local handle frees the map again.
    map->initWithLevel(node->getTag());
    if (ScreenUI* hub = ScreenUI::existing()) hub->addScreenUiChild(map.get());
}

// ---- privilege heroes ---------------------------------------------------------------

void NuclearWarChoiceWay::drawHero() {
    scoreBar->setVisible(false);
    replaceContent();
    const float W = winSize().width, H = winSize().height;
    // The middle of the area to the right of the 45-wide tab strip: 182.5 on a screen 320 wide.
    const float X = 45 + (W - 45) / 2;
    const float Y0 = lowerBannerEdge();
    engine::Sprite* explain = frameSprite("rjdz_tqrenzhe_shuoming.png");
    explain->setPosition(X, Y0 - explain->getContentSize().height);
    content->addChild(explain);
    // The list is nested three deep: privilege group, then side (0 or 1, one scroll each), then
    // the two card ids of that side.
    const Json::Value& group = element(member(config(), "kelto"), model()->privilegeGroup);
    const char* labels[2] = {"rjdz_gongjixingtequan.png", "rjdz_fangyuxingtequan.png"};
    float y = Y0 - 0.25f * H;
    for (int side = 0; side < 2; ++side) {
        engine::Sprite* scroll = frameSprite("rjdz_juanzhou.png");
        scroll->setName(TMFormat("scroll%d", side));
        // The second scroll hangs one scroll height and 3% of the screen below the first: with H
        // 480, Y0 360 and scrolls 120 high, y goes from 240 to 105.6.
        if (side == 1) y = y - scroll->getContentSize().height - 0.03f * H;
        scroll->setPosition(X, y);
        content->addChild(scroll);
        const engine::Size ss = scroll->getContentSize();
        engine::Sprite* label = frameSprite(labels[side]);
        label->setPosition(scroll->getPositionX(), scroll->getPositionY() + ss.height / 2);
        content->addChild(label);
        for (int j = 0; j < 2; ++j) {
            const int id = toInt(element(element(group, side), j));
            const engine::Vec2 at((j == 0 ? 0.33f : 0.67f) * ss.width, 0.55f * ss.height);
            if (PageOfCard* card =
                    PageOfCard::create(2, 2, Json::Value(), false, id, false, 0, -2, false, false, -1, 0)) {
                card->setPosition(at);
                scroll->addChild(card);
                // A button of the card's size lies over the card and carries the hero id in its
                // tag, from which lookHero reads it. If no card is made there is no button either,
                // but the name plate is still tried.
                TMButton* look = TMButton::buttonWithSize(card->getContentSize(), getTouchPriority() - 1, this,
                                                          engine::selector(&NuclearWarChoiceWay::lookHero), 0.9f);
                look->setTag(id);
                look->setName(TMFormat("hero%d", id));
                look->setPosition(at);
                scroll->addChild(look);
            }
            engine::Sprite* plate =
                UIFactory::createFlagName(KTStatic::shared()->getCardJsonByString(2, id, "name").c_str());
            if (plate) {
                plate->setPosition(at.x, at.y - 37);
                scroll->addChild(plate);
            }
        }
    }
}

void NuclearWarChoiceWay::lookHero(engine::Object* sender) {
    auto* node = dynamic_cast<engine::Node*>(sender);
    if (!node) return;
    ScreenThings* things = ScreenThings::create();
    if (!things) return;
    things->initScreenThingsForHandbook(2, node->getTag());
    if (ScreenUI* hub = ScreenUI::existing()) hub->addScreenUiChild(things);
}

void NuclearWarChoiceWay::readMeBtnDown(engine::Object*) {
    if (ScreenUI* hub = ScreenUI::existing())
        if (NuclearWarDetailPopup* popup = NuclearWarDetailPopup::create()) hub->addGameLayerChild(popup);
}

void NuclearWarChoiceWay::chatBtnDown(engine::Object*) {
    // The layer takes its own reference in addChild, so the bar outlives this handle; its close
    // button removes it again.
    auto bar = engine::adopt(new BarrageLayer());
    if (!bar->init()) return;
    bar->setName("barrage");
    addChild(bar.get(), 10);
}

// ---- score shop ---------------------------------------------------------------------

void NuclearWarChoiceWay::drawShop() {
    scoreBar->setVisible(true);
    replaceContent();
    const Frame f = frame();
    const float Y0 = lowerBannerEdge();
    const float baseY = f.bottom.y + f.bottomH / 2;
    // What is left between the banner and the middle of the bottom bar: with Y0 360, bottom.y 0
    // and bottomH 60 the list is 330 high from y 30. The height is held at zero if the two edges
    // cross.
    const engine::Size view(f.w, std::max(0.f, Y0 - f.bottom.y - f.bottomH / 2));
    // Serves only to measure the height of a row and is not added to the screen.
    engine::Sprite* probe = frameSprite("bx_wenzitiao.png");
    const float c = probe->getContentSize().height;
    const int rows = kt::json::size(model()->shopRows);
    shopList = MyScrollView::create(view, nullptr);
    shopList->setName("shopList");
    shopList->setPosition(42, baseY);
    shopList->setContentOffset(engine::Vec2(0, 0), false);
    shopList->scrollAxis = MyScrollView::kAxisVertical;
    shopList->layoutSign = 1;
    shopList->noSnap = true;
    // Must equal the step at which the cells are placed below, or scrolling and rows would drift
    // apart.
    shopList->itemExtent = 1.25f * c;
    shopList->itemTotal = rows;
    shopList->delegate = this;
    content->addChild(shopList, 1);
    const engine::Rect viewRect(42, baseY, view.width, view.height);
    for (int i = 0; i < rows; ++i) {
        engine::Node* cell = makeCell(i, viewRect);
        // Rows run downward from the top of the view: with c 40 the step is 50, and in a view 330
        // high row 0 stands at 280, row 1 at 230 and row 6 at -20, reached by scrolling.
        cell->setPosition(0, view.height - 1.25f * c - 1.25f * c * static_cast<float>(i));
        shopList->addChild(cell);
    }
    updateScore();
}

engine::Node* NuclearWarChoiceWay::makeCell(int row, const engine::Rect& viewRect) {
    // buyBtnDown takes the row number from its sender's tag, so the buttons made for a row must
    // carry that number.
    return kt::scoreshop::makeRow(row, viewRect, this, engine::selector(&NuclearWarChoiceWay::buyBtnDown),
                                  getTouchPriority());
}

void NuclearWarChoiceWay::buyBtnDown(engine::Object* sender) {
    auto* node = dynamic_cast<engine::Node*>(sender);
    if (!node) return;
    const int row = node->getTag();
    const int price = intAt(element(model()->shopRows, row), "price");
    // Having exactly the price is enough: at a price of 100, a score of 100 sends the purchase and
    // 99 opens the alert. The score is not lowered here; the label changes when updateScore runs.
    if (model()->score >= price) {
        KTServerProtocol::sendProtocol_3d(row);
        return;
    }
    MyAlertView::openMyAlertView(kNoScoreTag, KTStatic::shared()->getTipByID(kTipNoScore).c_str(), this, "sure",
                                 "cancel");
}

// ---- flying comments ----------------------------------------------------------------

void NuclearWarChoiceWay::readCommentStyle() {
    const Json::Value& cfg = config();
    const Json::Value& sizes = member(cfg, "typefaceBigSmall");
    const Json::Value& speeds = member(cfg, "typefaceVelocity");
    const Json::Value& palette = member(cfg, "typefaceclcolor");
    CommentStyle style;
    // Both lists hold a minimum and a range, not a minimum and a maximum: sizes 15 and 10 with a
    // draw of 0.5 give 20.
    style.sizeMin = toInt(element(sizes, 0));
    style.sizeRange = toInt(element(sizes, 1));
    style.speedMin = toInt(element(speeds, 0));
    style.speedRange = toInt(element(speeds, 1));
    style.paletteLength = kt::json::size(palette);
    // Up to seven colours are copied, while paletteLength keeps the full count; showBarrageMessage
    // has to respect both.
    for (int i = 0; i < std::min(style.paletteLength, 7); ++i) {
        const Json::Value& rgb = element(palette, i);
        style.palette.emplace_back(static_cast<uint8_t>(toInt(element(rgb, 0))),
                                   static_cast<uint8_t>(toInt(element(rgb, 1))),
                                   static_cast<uint8_t>(toInt(element(rgb, 2))));
    }
    // The bar's sheet is in use from here on: its height is measured once.
    style.barHeight = engine::Sprite::sizeOfFrame("danmu_di.png").height;
    commentStyle = std::move(style);
}

void NuclearWarChoiceWay::showBarrageMessage(engine::Object*) {
    ReturnChatData* c = chat();
    // Every path through this method takes the front comment off the chat queue once. One left
    // there would stop postMsg, which waits for an empty queue.
    if (currentTab != kTabBattlefields) {
        c->clearBarrageDataTop();
        return;
    }
    if (flyingCount >= oneScreen) {
        // With the screen full the comment joins the waiting list, or is lost if that list is full
        // too.
        if (static_cast<int>(savedComments.size()) < saveMax) savedComments.append(c->firstBarrageText());
        c->clearBarrageDataTop();
        return;
    }
    const CommentStyle& style = commentStyle;
    const int n = style.paletteLength;
    // u1 decides the height, u2 the size and, further down, u3 the speed. Adding or moving a draw
    // changes what the later ones receive from the generator.
    const double u1 = engine::Random::unit();
    const double u2 = engine::Random::unit();
    // An empty palette takes no modulo: colour 0, black.
    const uint32_t drawn = engine::Random::next32();
    int colour = n > 0 ? static_cast<int>(drawn % static_cast<uint32_t>(n)) : 0;
    engine::log("coIdx == %d", colour);
    // Brings the draw within the stored colours: with a palette of 9, a draw of 8 becomes 6. For
    // an empty palette the upper bound is -1 and the result 0, which then finds no entry and falls
    // back to black.
    colour = std::max(0, std::min(colour, std::min(n, 7) - 1));
    const double u3 = engine::Random::unit();

    const int sRng = style.sizeRange;
    // With a minimum of 15, a range of 10 and a draw of 0.85, 23.5 is cut to 23, the first size to
    // get the thicker outline.
    const int size = integerPart(style.sizeMin + sRng * u2);
    const float outline = size >= 23 ? 2.f : 1.f;
    const engine::Color3B fill =
        static_cast<size_t>(colour) < style.palette.size() ? style.palette[static_cast<size_t>(colour)] : kBlack;
    // Copied out before the front of the queue is removed.
    const std::string text = c->firstBarrageText();
    c->clearBarrageDataTop();
    // Other players' text: a plain label, never markup.
    engine::LabelTTF* label = BoFont::textAddOutlineAndShadow(
        text.c_str(), kFont, static_cast<float>(std::max(size, 1)), fill, outline, outline, 255, kBlack);
    label->setName("flying");
    label->setTag(size);
    label->setAnchorPoint(engine::Vec2(0, 0.5f));
    const Frame f = frame();
    const float lo = style.barHeight + f.bottomH / 2 + 30;
    // With barHeight 40 and bottomH 60, lo is 100. A lower banner edge of 360 and a size range of
    // 10 leave a span of 360 - 5 - 100 + 1 = 256, so a draw of 0.5 gives y 228.
    const float y = lo + static_cast<float>((lowerBannerEdge() - sRng / 2 - lo + 1) * u1);
    const float width = label->getContentSize().width;
    // A speed below one point a second is one.
    const int speed = std::max(1, integerPart(style.speedMin + style.speedRange * u3));
    // Starts just beyond the right edge and ends at minus its width, where the left-anchored text
    // has fully gone. A text 80 wide on a screen of 320 takes 400 / 50 = 8 s at speed 50.
    label->setPosition(f.w + 5, y);
    label->runAction(engine::Sequence::create(
        {engine::MoveTo::create((f.w + width) / static_cast<float>(speed), engine::Vec2(-width, y)),
         engine::CallFuncN::create(this, engine::selector(&NuclearWarChoiceWay::moveEnd))}));
    commentContainer->addChild(label, kCommentZ);
    // Goes with the label just added; moveEnd takes the one off again when the flight is over.
    ++flyingCount;
}

void NuclearWarChoiceWay::moveEnd(engine::Node* label) {
    if (label) label->removeFromParentAndCleanup(true);
    // Held at zero, so the count of free places in postMsg cannot exceed oneScreen.
    flyingCount = std::max(flyingCount - 1, 0);
}

void NuclearWarChoiceWay::postMsg(float) {
    ReturnChatData* c = chat();
    // A step does nothing while the chat queue still holds comments, the switch is off or the
    // screen is full.
    if (!c->barrageList.empty() || !c->barrageOn || flyingCount >= oneScreen) return;
    if (savedComments.empty()) {
        c->addMsgForBarrageData();
        return;
    }
    // Hands back no more than there is room for: with oneScreen 10, 7 in flight and 5 waiting, 3
    // go. The number is fixed before the loop, whatever the calls inside do to flyingCount.
    const int k = std::min(oneScreen - flyingCount, static_cast<int>(savedComments.size()));
    for (int i = 0; i < k; ++i) {
        // The text is copied first, as clearSaveMsgTop destroys the entry.
        const std::string text = savedComments[0].asString();
        clearSaveMsgTop();
        c->addMsgForBarrageDataWitnStr(text.c_str());
    }
}

void NuclearWarChoiceWay::clearSaveMsgTop() {
    if (savedComments.empty()) return;
    Json::Value removed;
    // The remaining entries move down by one, so index 0 is again the oldest and comments leave in
    // the order they came.
    savedComments.removeIndex(0, &removed);
}

void NuclearWarChoiceWay::clearAll(engine::Object*) {
    // Removal with cleanup also stops the labels' actions, so their moveEnd does not run. That is
    // why flyingCount is set to zero by hand below. The container is still null during the first
    // part of init.
    if (commentContainer) commentContainer->removeAllChildrenWithCleanup(true);
    chat()->clearBarrageAllData();
    savedComments = Json::Value(Json::arrayValue);
    flyingCount = 0;
}
