/*
 * Shows one battlefield's stage map under a row of portraits that speak in turn, and turns stage
 * taps into fight or purchase requests. init builds the fixed parts; initWithLevel must follow it
 * to pick the battlefield, draw the map and start the talk. Fight counts and progress live in the
 * shared model, so a reply message simply causes the map to be rebuilt from it. Purchases go
 * through alerts whose tag tells AlertViewButtDown what was being asked.
 */
#include "Classes/UI/ScreenUI/Campaigns/NuclearWar/NuclearWarLevel.h"

#include <string>

#include "Classes/UI/ScreenUI/Campaigns/NuclearWar/ReturnNuclearWarData.h"
#include "Classes/UI/ScreenUI/ScreenShop/KTRechargeLayer.h"
#include "Classes/UI/ScreenUI/Squads/SetSquadLayer.h"
#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/UI/Shell/ScreenUI.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/net/KTServerProtocol.h"
#include "Classes/widgets/BoFont.h"
#include "Classes/widgets/KTAttributeControl.h"
#include "Classes/widgets/MyMessageNotice.h"
#include "Classes/widgets/UIFactory.h"
#include "engine/Action.h"
#include "engine/Actions.h"
#include "engine/LabelTTF.h"
#include "engine/SpriteFrameCache.h"
#include "framework/KTMessages.h"
#include "framework/TMComplexLabel.h"
#include "framework/TMMessageManager.h"
#include "framework/TMSound.h"
#include "framework/TMUtils.h"

using kt::json::element;
using kt::json::intAt;
using kt::json::member;
using kt::json::toInt;

namespace {

constexpr const char* kFont = "FZYHJW.ttf";
// Tags the pending redraw action, so that updateLevelLater can tell that one is already waiting.
constexpr int kRedrawAction = 0x6e77;
constexpr int kTipFightsLeft = 51001;
constexpr int kTipNoMoreAtAnyVip = 51019;
constexpr int kTipHigherVip = 51020;
constexpr int kTipBuyFight = 51021;
constexpr int kTipBuyBack = 51035;
constexpr int kTipGoldShort = 50764;
constexpr int kBattleMode = 400;
// Slots 0 to 4 of portraits hold the player's side, 5 the enemy, and 6 the node that carries the
// speech bubble.
constexpr int kEnemySlot = 5;
constexpr int kTalkSlot = 6;
const engine::Color3B kBlack(0, 0, 0);
const engine::Color3B kWhite(255, 255, 255);

// Stage positions before halving, by battlefield and stage.
constexpr float kStageAt[5][6][2] = {
    {{31, 245}, {51, 132}, {182, 62}, {280, 195}, {432, 207}, {477, 52}},
    {{14, 110}, {132, 10}, {220, 180}, {332, 126}, {453, 85}, {536, 229}},
    {{20, 174}, {215, 210}, {277, 63}, {371, 183}, {467, 189}, {508, 42}},
    {{20, 224}, {88, 78}, {227, 70}, {343, 176}, {431, 44}, {526, 176}},
    {{119, 206}, {37, 97}, {230, 52}, {340, 215}, {450, 177}, {509, 29}},
};

ReturnNuclearWarData* model() { return ReturnNuclearWarData::shared(); }
const Json::Value& config() { return KTStatic::shared()->getConfigJson("worldwar"); }
engine::Size winSize() { return GameLayer::instance()->winSize; }
// Height over width, with 0 for a width that is not positive. Layout code compares it with 1.7:
// 320 by 568 gives 1.775 and counts as tall, 320 by 480 gives 1.5 and does not.
float proportion() {
    const engine::Size w = winSize();
    return w.width > 0 ? w.height / w.width : 0.f;
}
void toastTip(int id) { MyMessageNotice::openMessageNotice(KTStatic::shared()->getTipByID(id).c_str(), 0); }

// Takes a zero-based table row, while callers hold a VIP level and pass level - 1. Level 0
// therefore becomes row -1 and yields a limit of 0, as does a row past the end.
int vipLimit(int row) {
    const Json::Value& vip = KTStatic::shared()->table(KTTable::Vip);
    if (row < 0 || !vip.isArray() || row >= static_cast<int>(vip.size())) return 0;
    return intAt(vip[row], "godRaidExtraTimesBuyerLimit");
}

// The limit in the table's last row, used to decide whether a higher VIP level could still allow
// another purchase.
int lastVipLimit() {
    const Json::Value& vip = KTStatic::shared()->table(KTTable::Vip);
    return vip.isArray() && !vip.empty() ? vipLimit(static_cast<int>(vip.size()) - 1) : 0;
}

void openTopUp() {
    if (ScreenUI* hub = ScreenUI::existing()) hub->addScreenUiChild(KTRechargeLayer::shared());
}

}  // namespace

NuclearWarLevel::NuclearWarLevel() = default;
NuclearWarLevel::~NuclearWarLevel() = default;

bool NuclearWarLevel::init() {
    if (!KTLayer::init()) return false;
    use("TP/NuclearWar.plist");
    battlefield = 0;
    mapNode = nullptr;
    talkIndex = 0;
    const float W = winSize().width, H = winSize().height;
    engine::Sprite* bg = engine::Sprite::createWithSpriteFrameName("nuclear_level_bg.png");
    bg->setAnchorPoint(engine::Vec2(0.5f, 1));
    bg->setPosition(W / 2, H);
    addChild(bg);
    if (KTAttributeControl* gold = KTAttributeControl::createWithAttr(4, kWhite)) {
        gold->setPosition(10, H - 45);
        addChild(gold);
    }
    // The vertical reference for the whole screen: showlevelMap hangs the map below it and
    // showHeroes places portraits relative to it, so it must exist before either runs. Its z of 2
    // keeps it over the map (default z) and under the portraits (3) and talk (10).
    vs = engine::Sprite::createWithSpriteFrameName("nuclear_vs.png");
    vs->setPosition(W / 2, H - 0.35f * bg->getContentSize().height);
    addChild(vs, 2);
    _drawCloseBtn();
    return true;
}

void NuclearWarLevel::onEnter() {
    KTLayer::onEnter();
    TMMessageManager* bus = TMMessageManager::shared();
    // A finished fight takes the deferred redraw, while the two purchase replies redraw at once.
    bus->registerObserver(kt::msg::kNuclearWarFought, this, &NuclearWarLevel::updateLevelLater);
    for (int id : {kt::msg::kNuclearWarFightsBought, kt::msg::kNuclearWarFightBoughtBack})
        bus->registerObserver(id, this, &NuclearWarLevel::updateLevel);
    bus->registerObserver(kt::msg::kNuclearWarFightLost, this, &NuclearWarLevel::showBuyLoseTiems);
}

void NuclearWarLevel::onExit() {
    // Mirrors onEnter pair by pair; a message added there needs its matching removal here, with
    // the same handler.
    TMMessageManager* bus = TMMessageManager::shared();
    bus->unregisterObserver(kt::msg::kNuclearWarFought, this, &NuclearWarLevel::updateLevelLater);
    for (int id : {kt::msg::kNuclearWarFightsBought, kt::msg::kNuclearWarFightBoughtBack})
        bus->unregisterObserver(id, this, &NuclearWarLevel::updateLevel);
    bus->unregisterObserver(kt::msg::kNuclearWarFightLost, this, &NuclearWarLevel::showBuyLoseTiems);
    KTLayer::onExit();
}

void NuclearWarLevel::initWithLevel(int b) {
    // Clamped to 0..4 because it indexes the five rows of kStageAt; 7 becomes 4 and -1 becomes 0.
    battlefield = b < 0 ? 0 : (b > 4 ? 4 : b);
    showlevelMap(battlefield);
    if (portraits[kTalkSlot]) portraits[kTalkSlot]->removeFromParentAndCleanup(true);
    engine::Node* talk = engine::Node::create();
    talk->setName("talk");
    addChild(talk, 10);
    // The bubble node runs the same up-down action, with the same argument, as the portraits, so a
    // bubble moves like its speaker.
    talk->runAction(UIFactory::createUpDownAnimationAction(1.f));
    portraits[kTalkSlot] = talk;
    showHeroes();
    schedule(engine::selector(&NuclearWarLevel::showTalk), kTalkSeconds);
}

void NuclearWarLevel::updateLevel(engine::Object*) { showlevelMap(battlefield); }

void NuclearWarLevel::updateLevelLater(engine::Object*) {
    // Several fight messages arriving before the action has run lead to a single redraw.
    if (getActionByTag(kRedrawAction)) return;
    engine::Action* later = engine::CallFunc::create(this, engine::selector(&NuclearWarLevel::redrawLevel));
    later->setTag(kRedrawAction);
    runAction(later);
}

void NuclearWarLevel::redrawLevel() { showlevelMap(battlefield); }

void NuclearWarLevel::showlevelMap(int b) {
    // The map is replaced as a whole rather than updated. Portraits and the talk node are children
    // of the layer, not of mapNode, so a redraw leaves them and the running conversation alone.
    if (mapNode) mapNode->removeFromParentAndCleanup(true);
    mapNode = engine::Node::create();
    mapNode->setName("map");
    addChild(mapNode);
    const float W = winSize().width;
    const float tall = proportion() >= 1.7f ? 1.f : 0.f;
    engine::Sprite* picture = engine::Sprite::createWithSpriteFrameName(TMFormat("nuclear_guanka_xian%d.png", b + 1));
    const float vsY = vs->getPositionY();
    // The picture's top edge meets the bottom of vs, then moves down 30 on tall screens and up 30
    // for battlefields after the first. With vsY 400, vs 60 high and a picture 200 high, the
    // centre is 270; on a tall screen battlefield 0 gets 240, while for battlefield 1 the two
    // shifts cancel and it stays at 270.
    picture->setPosition(W / 2, vsY - vs->getContentSize().height / 2 - picture->getContentSize().height / 2 -
                                    30 * tall + (b > 0 ? 30.f : 0.f));
    mapNode->addChild(picture);
    const int idx = ReturnNuclearWarData::getCurrentLevelIndex(model()->currentLevelId);
    // An id beyond the last level means the campaign is finished; the flag then opens every stage
    // whatever idx says.
    const bool completed = model()->currentLevelId > ReturnNuclearWarData::lastLevelId();
    for (int s = 0; s < 6; ++s) {
        // Position in the whole campaign, six stages to a battlefield: battlefield 2, stage 3
        // gives 15.
        const int p = 6 * b + s;
        TMButton* button =
            TMButton::buttonWithSpriteFrameName(TMFormat("nuclear_level_btn%d.png", b + 1), getTouchPriority() - 1,
                                                this, engine::selector(&NuclearWarLevel::levelBtnDown), 0.9f);
        // levelBtnDown reads this tag back as the stage index within the battlefield.
        button->setTag(s);
        button->setName(TMFormat("stage%d", s));
        button->setPosition(kStageAt[b][s][0] / 2, kStageAt[b][s][1] / 2);
        // Only stages ahead of the current one are locked. With idx 8, battlefield 1 has positions
        // 6 to 8 open and 9 to 11 locked; earlier stages stay open.
        const bool locked = idx < p && !completed;
        button->setGrayScale(locked, true);
        button->setTouchEnabled(!locked);
        const engine::Size bs = button->getContentSize();
        engine::Sprite* number = engine::Sprite::createWithSpriteFrameName(TMFormat("xl_shuzi%i.png", s + 1));
        number->setPosition(bs.width / 2, bs.height / 2 + 2.5f);
        number->setScale(0.7f);
        button->addChild(number);
        engine::Sprite* icon =
            engine::Sprite::createWithName(ReturnNuclearWarData::modeAt(p) == 0 ? "gongjiIcon.png" : "fangyuIcon.png");
        icon->setName("modeIcon");
        icon->setPosition(0.9f * bs.width, 0.4f * bs.height);
        button->addChild(icon);
        picture->addChild(button);
        stageButtons[s] = button;
    }
    // The count is baked into the label's text, so it changes on screen only when the map is drawn
    // again.
    const std::string leftText =
        TMFormat("%s%d", KTStatic::shared()->getTipByID(kTipFightsLeft).c_str(), model()->attemptsLeft);
    engine::LabelTTF* left = BoFont::textAddStroke(leftText.c_str(), kFont, 12, kBlack, 1, kWhite);
    left->setName("fightsLeft");
    const Frame f = frame();
    left->setPosition(0.35f * W, f.bottomH + (proportion() < 1.7f ? 1.f : 1.4f) * left->getContentSize().height);
    mapNode->addChild(left);
    TMButton* team = TMButton::buttonWithSpriteFrameName("nuclearWar_changeBtn.png", getTouchPriority(), this,
                                                         engine::selector(&NuclearWarLevel::changeTeamBtnDown), 0.9f);
    team->setName("formation");
    team->setPosition(left->getPositionX() + left->getContentSize().width / 2 + team->getContentSize().width,
                      left->getPositionY());
    mapNode->addChild(team);
}

void NuclearWarLevel::levelBtnDown(engine::Object* sender) {
    auto* node = dynamic_cast<engine::Node*>(sender);
    if (!node) return;
    const int s = node->getTag();
    ReturnNuclearWarData* m = model();
    // With a fight left, the battle mode is set before the request goes out. Without one, no fight
    // is requested and the code below chooses between a purchase offer, a VIP hint and a refusal.
    if (m->attemptsLeft >= 1) {
        GameLayer::instance()->battleMode = kBattleMode;
        KTServerProtocol::sendProtocol_3b(ReturnNuclearWarData::levelIdAt(6 * battlefield + s));
        return;
    }
    const int limit = vipLimit(ReturnBaseData::instance()->getVipLevel() - 1);
    const int n = m->attemptsBought;
    // With a limit of 2 at the player's level and 5 in the last row, n = 1 offers a purchase, n =
    // 2 to 4 suggests a higher VIP level, and n = 5 shows only the notice that no more can be
    // bought.
    if (n < limit) {
        // The price depends on how many were already bought: n is the index of the next purchase,
        // so the third one reads entry 2.
        const std::string price = TMStringFromInteger(toInt(element(member(config(), "extraTimeCost"), n)));
        const std::string forSale = TMStringFromInteger(limit - n);
        const std::string text = TMStringFromFormat(KTStatic::shared()->getTipByID(kTipBuyFight), {price, forSale});
        MyAlertView::openMyAlertView("buy_times", text.c_str(), this, "sure", "cancel");
    } else if (n >= lastVipLimit()) {
        toastTip(kTipNoMoreAtAnyVip);
    } else {
        MyAlertView::openMyAlertView("recharge", KTStatic::shared()->getTipByID(kTipHigherVip).c_str(), this, "sure",
                                     "cancel");
    }
}

void NuclearWarLevel::showBuyLoseTiems(engine::Object*) {
    // Unlike extra fights, buying back a lost one has a single configured price that does not
    // depend on a count.
    const std::string price = TMStringFromInteger(intAt(config(), "addTime"));
    const std::string text = TMStringFromFormat(KTStatic::shared()->getTipByID(kTipBuyBack), {price});
    MyAlertView::openMyAlertView("buyLoseTimes", text.c_str(), this, "sure", "cancel");
}

void NuclearWarLevel::AlertViewButtDown(MyAlertView* alert) {
    // Only pressedTag 0 acts; any other button leaves everything as it was.
    if (!alert || alert->pressedTag != 0) return;
    // Read when the alert is answered, not when it was opened, so gold gained or spent in between
    // counts.
    const int gold = ReturnBaseData::instance()->getGold();
    if (alert->alertTag == "buy_times") {
        // Looked up again with the same index as the offer, since the alert carries only its tag.
        // The request takes no price; this test just decides between sending it and opening the
        // top-up screen. Gold equal to the price is enough.
        const int price = toInt(element(member(config(), "extraTimeCost"), model()->attemptsBought));
        if (gold >= price) {
            KTServerProtocol::sendProtocol_3c();
        } else {
            openTopUp();
            toastTip(kTipGoldShort);
        }
    } else if (alert->alertTag == "recharge") {
        openTopUp();
    } else if (alert->alertTag == "buyLoseTimes") {
        if (gold >= intAt(config(), "addTime")) {
            KTServerProtocol::sendProtocol_3g();
        } else {
            openTopUp();
            toastTip(kTipGoldShort);
        }
    }
}

void NuclearWarLevel::changeTeamBtnDown(engine::Object*) {
    TMSound::shared()->playEffect("sound/otherSound/os_1.mp3", false);
    // The formation screen opens on its squads tab.
    SetSquadLayer::selectTab = 1;
    // selectTab is static and is written before create, so the choice is already in place while
    // the new screen is being built.
    if (ScreenUI* hub = ScreenUI::existing()) hub->addScreenUiChild(SetSquadLayer::create());
}

// ---- portraits and talk -------------------------------------------------------------

void NuclearWarLevel::showHeroes() {
    const float W = winSize().width;
    const float vsY = vs->getPositionY();
    // Each battlefield's entry holds two lists: the player's hero ids first, then the enemy's, of
    // which only the first id is used.
    const Json::Value& picture = element(member(config(), "picture"), battlefield);
    const Json::Value& own = element(picture, 0);
    auto portrait = [&](int slot, int heroId) {
        use(TMFormat("TP/%d_big.png.plist", heroId));
        engine::Sprite* p = engine::Sprite::createWithSpriteFrameName(TMFormat("%d_big.png", heroId));
        p->setName(TMFormat("portrait%d", slot));
        addChild(p, 3);
        p->runAction(UIFactory::createUpDownAnimationAction(1.f));
        // Kept by slot so that showTalk can find the speaker and place the bubble beside it.
        portraits[slot] = p;
        return p;
    };
    // Capped at five so the player's side can never spill into the enemy and talk slots.
    const int k = std::min(kt::json::size(own), 5);
    engine::Node* s[5] = {};
    for (int j = 0; j < k; ++j) s[j] = portrait(j, toInt(element(own, j)));
    // These helpers return 0 for an absent portrait, and place skips it, so the layouts below also
    // work with fewer heroes than they name.
    auto w = [&](int j) { return s[j] ? s[j]->getContentSize().width : 0.f; };
    auto h = [&](int j) { return s[j] ? s[j]->getContentSize().height : 0.f; };
    auto x = [&](int j) { return s[j] ? s[j]->getPositionX() : 0.f; };
    auto y = [&](int j) { return s[j] ? s[j]->getPositionY() : 0.f; };
    auto place = [&](int j, float px, float py) {
        if (s[j]) s[j]->setPosition(px, py);
    };
    // Positions are chained: a portrait is offset from the one placed before it, so the place
    // calls must stay in order. In case 0, with vsY 300 and both portraits 200 by 100, the first
    // lands at (70, 330) and the second at (170, 310).
    switch (battlefield) {
    case 0:
        place(0, 0.35f * w(0), vsY + 0.3f * h(0));
        place(1, x(0) + 0.5f * w(0), y(0) - 0.2f * h(1));
        break;
    case 1:
        for (int j = 0; j < k; ++j) s[j]->setScale(0.9f);
        place(0, 1.3f * w(0), vsY + 0.75f * h(0));
        place(1, x(0) - 0.7f * w(1), y(0) - 0.2f * h(1));
        place(2, x(1) + 0.5f * w(1), y(1) - 0.2f * h(2));
        place(3, x(2) - 0.8f * w(3), y(2) - 0.25f * h(3));
        place(4, x(3) + 0.58f * w(4), y(3) - 0.3f * h(4));
        break;
    case 2:
        place(0, 0.35f * w(0), vsY + 0.45f * h(0));
        place(1, x(0) + 0.5f * w(0), y(0) - 0.35f * h(1));
        break;
    case 3: place(0, 0.5f * w(0), vsY + 0.3f * h(0)); break;
    // Reached by battlefield 4, the only other value the clamp allows. The first portrait is
    // mirrored.
    default:
        place(0, 0.8f * w(0), vsY + 0.5f * h(0));
        if (s[0]) s[0]->setScaleX(-1);
        place(1, x(0) - 0.3f * w(0), y(0) - 0.5f * h(1));
        break;
    }
    engine::Node* enemy = portrait(kEnemySlot, toInt(element(element(picture, 1), 0)));
    // Half a width in from the right, so its outer side touches the screen edge: W 320 and width
    // 200 give x 220.
    enemy->setPosition(W - 0.5f * enemy->getContentSize().width, vsY + 0.3f * enemy->getContentSize().height);
}

void NuclearWarLevel::showTalk(float) {
    // One turn of the conversation: the player's lines in order, then the enemy's, then a restart.
    // With two heroes, talkIndex 0 and 1 are their lines and 2 is the enemy's.
    engine::Node* talk = portraits[kTalkSlot];
    if (!talk) return;
    const Json::Value& own = element(element(member(config(), "picture"), battlefield), 0);
    const Json::Value& tips = element(member(config(), "herotips"), battlefield);
    const int k = kt::json::size(own);
    const int t = talkIndex;
    const bool enemy = t >= k;
    // A line is a pair of tip id and speaker slot. The enemy's line sits right after the heroes'
    // lines, at index k, and its speaker is fixed to slot 5 instead of being read.
    const Json::Value& line = element(tips, enemy ? k : t);
    const int speaker = enemy ? kEnemySlot : toInt(element(line, 1));
    talk->removeAllChildrenWithCleanup(true);
    // The round is over, so the index resets and the timer is handed to scheduleShowTalk, which
    // spends one interval before restarting this one. The enemy's bubble therefore stays up for
    // two intervals, the others for one.
    if (enemy) {
        talkIndex = 0;
        unschedule(engine::selector(&NuclearWarLevel::showTalk));
        schedule(engine::selector(&NuclearWarLevel::scheduleShowTalk), kTalkSeconds);
    } else {
        ++talkIndex;
    }
    // A speaker outside the portraits or a missing line shows no bubble this turn.
    engine::Node* who = speaker >= 0 && speaker < 6 && (enemy || speaker < k) ? portraits[speaker] : nullptr;
    // -1 stands for a turn without a bubble. talkIndex has already moved on by now, so a missing
    // line costs one turn and does not stall the conversation.
    lastSpeaker = -1;
    if (!who || !line.isArray() || line.empty()) return;
    lastSpeaker = speaker;
    engine::Sprite* bubble = engine::Sprite::createWithSpriteFrameName("nuclearWarTalkBg.png");
    bubble->setName("bubble");
    bubble->setAnchorPoint(engine::Vec2(0, 0));
    talk->addChild(bubble);
    const engine::Size bsz = bubble->getContentSize();
    const std::string tip = KTStatic::shared()->getTipByID(toInt(element(line, 0)));
    TMComplexLabel* text =
        TMComplexLabel::labelTTFWithText(tip.c_str(), kFont, 10, bsz.width / 2, kWhite, "normal", 0, 0, nullptr);
    text->setName("line");
    talk->addChild(text);
    const float px = who->getPositionX(), py = who->getPositionY(), pw = who->getContentSize().width;
    if (enemy) {
        // Flipped about its left-hand anchor, the bubble extends leftwards from its position,
        // which is why the text subtracts the full width. With px 220, pw 200 and a bubble 120
        // wide, it spans 50 to 170 and the text starts at 90.
        bubble->setScaleX(-1);
        bubble->setPosition(px - 0.25f * pw, py);
        text->setAnchorPoint(engine::Vec2(0, 0.5f));
        text->setPosition(bubble->getPositionX() + 40 - bsz.width, bubble->getPositionY() + 0.5f * bsz.height);
    } else if (battlefield == 1 && t == 4) {
        // The fifth line on battlefield 1 hangs its bubble downwards: the vertical flip makes it
        // extend below its position, so the text is offset by a negative y. A bubble 50 high
        // covers py - 30 to py + 20, with the text centred at py - 10.
        bubble->setScaleY(-1);
        bubble->setPosition(px + 0.4f * pw - 0.3f * bsz.width, py + 20);
        text->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        text->setPosition(bubble->getPositionX() + 20 + 0.5f * bsz.width, bubble->getPositionY() - 0.6f * bsz.height);
    } else {
        // The usual bubble rises to the right of the speaker's centre. With px 70, pw 200 and a
        // bubble 120 wide, it starts at x 114 and its text is centred at 164.
        bubble->setPosition(px + 0.4f * pw - 0.3f * bsz.width, py);
        text->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        text->setPosition(bubble->getPositionX() + 20 + 0.25f * bsz.width, bubble->getPositionY() + 0.5f * bsz.height);
    }
}

void NuclearWarLevel::scheduleShowTalk(float) {
    // Removes itself first so that it fires once per round; left scheduled, it would keep
    // restarting the talk timer.
    unschedule(engine::selector(&NuclearWarLevel::scheduleShowTalk));
    schedule(engine::selector(&NuclearWarLevel::showTalk), kTalkSeconds);
}
