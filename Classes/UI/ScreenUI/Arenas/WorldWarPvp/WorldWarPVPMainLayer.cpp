/*
 * Runs the main screen of the mode and its rules popup. The screen draws from the shared
 * ReturnWorldWarPVPData, and its buttons either open another layer or send a request. Replies come
 * back as messages through TMMessageManager, which the screen observes between onEnter and onExit,
 * and each handler redraws the part it concerns or opens the next screen. The rank and cup line
 * and the daily box each live under a node of their own, so they can be thrown away and rebuilt
 * without touching the rest. The popup is separate from this flow: it lays out its texts once,
 * from tips and static config, in a scrolling column.
 */
#include "Classes/UI/ScreenUI/Arenas/WorldWarPvp/WorldWarPVPMainLayer.h"

#include <algorithm>
#include <string>

#include "Classes/UI/ScreenUI/Arenas/ReturnWorldWarPVPData.h"
#include "Classes/UI/ScreenUI/Arenas/WorldWarPvp/WorldWarPVPSquadLayer.h"
#include "Classes/UI/ScreenUI/Arenas/WorldWarPvp/WorldWarSlots.h"
#include "Classes/UI/ScreenUI/Raids/RaidsKit.h"
#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/UI/Shell/ScreenUI.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/net/KTServerProtocol.h"
#include "Classes/widgets/BoFlash.h"
#include "Classes/widgets/BoFont.h"
#include "Classes/widgets/MyScrollView.h"
#include "Classes/widgets/UIFactory.h"
#include "engine/LabelTTF.h"
#include "framework/KTMessages.h"
#include "framework/TMMessageManager.h"
#include "framework/TMProgressBar.h"
#include "framework/TMUtils.h"

using kt::json::element;
using kt::json::intAt;
using kt::json::member;
using kt::raids::kBlack;
using kt::raids::kFont;
using kt::raids::kWhite;

namespace {

// Text ids, resolved by kt::raids::tip or shown directly by toastTip where they are used.
constexpr int kTipNoHero = 51048;
constexpr int kTipHeroDead = 51054;
constexpr int kTipBoxNotReady = 51049;
constexpr int kTipBoxTaken = 51050;
constexpr int kTipUnranked = 51373;
constexpr int kTipRulesTitle = 50920;
// Printed on the rules popup in this order. The id also goes into the label's name, so the first
// one is rule51043.
constexpr int kRuleTips[] = {51043, 51044, 51045, 51046, 51047};
constexpr int kTipRewardsTitle = 51051;
constexpr int kTipRankHeading = 51052;
constexpr int kTipRewardHeading = 51053;
const engine::Color3B kBarLabel(250, 75, 255);

ReturnWorldWarPVPData* model() { return ReturnWorldWarPVPData::shared(); }
// Daily target that todayProgress is measured against. drawBox and boxBtnDown both read it here,
// so the look of the box and the answer to a tap rest on the same number.
int everydayTreasure() { return intAt(KTStatic::shared()->getConfigJson("worldChallenge"), "everydayTreasure"); }
engine::Sprite* frameSprite(const char* name) { return engine::Sprite::createWithSpriteFrameName(name); }

// The button takes its touch priority from the layer that handles it, so that layer must have its
// priority set before its buttons are made.
TMButton* button(const char* frame, KTLayer* target, engine::SelCallFuncO handler, const char* name) {
    TMButton* b = TMButton::buttonWithSpriteFrameName(frame, target->getTouchPriority(), target, handler, 0.9f);
    b->setName(name);
    return b;
}

engine::LabelTTF* stroke(const std::string& text, float size) {
    return BoFont::createStroke(text.c_str(), kFont, size, kWhite, 1, kBlack);
}

}  // namespace

// ---- main screen -------------------------------------------------------------------------

WorldWarPVPMainLayer* WorldWarPVPMainLayer::open() {
    // The screen is held by a smart pointer, so the early returns need no delete. On success the
    // caller gets a plain pointer and no ownership; the screen then lives on the hub's hold on it.
    auto screen = engine::adopt(new WorldWarPVPMainLayer());
    if (!screen->init()) return nullptr;
    ScreenUI* hub = ScreenUI::existing();
    if (!hub) return nullptr;
    hub->addScreenUiChild(screen.get());
    return screen.get();
}

WorldWarPVPMainLayer* WorldWarPVPMainLayer::shown() {
    ScreenUI* hub = ScreenUI::existing();
    engine::Array* stack = hub ? hub->getScreenStack() : nullptr;
    // The null test sits in the loop condition, so with no hub or no stack the body never runs and
    // the result is null.
    for (unsigned i = 0; stack && i < stack->count(); ++i) {
        if (auto* s = dynamic_cast<WorldWarPVPMainLayer*>(stack->objectAtIndex(i))) return s;
    }
    return nullptr;
}

WorldWarPVPMainLayer::~WorldWarPVPMainLayer() = default;

bool WorldWarPVPMainLayer::init() {
    if (!KTLayer::init()) return false;
    for (const char* sheet : {"TP/VIP.plist", "TP/worldWarsPVP.plist", "TP/CZ.plist"}) use(sheet);
    _drawBg(BG_STYLE_3);
    _drawCloseBtn();
    const Frame f = frame();
    const float W = f.w, H = f.h;

    engine::Sprite* scenery = frameSprite("zqcm_beijing.png");
    scenery->setAnchorPoint(engine::Vec2(0.5f, 0));
    scenery->setPosition(W / 2, f.bottom.y + f.bottomH);
    addChild(scenery, 0);
    engine::Sprite* top = engine::Sprite::create("zqcm_mubudi.png");
    top->setAnchorPoint(engine::Vec2(0.5f, 1));
    top->setPosition(W / 2, H - f.noticeH);
    addChild(top, 1);
    engine::Sprite* curtainSprite = frameSprite("vip_mubu.png");
    curtainSprite->setAnchorPoint(engine::Vec2(0.5f, 1));
    curtainSprite->setPosition(W / 2, H - f.noticeH);
    addChild(curtainSprite, 3);
    // Lower edge of the top sprite. That sprite is anchored at its upper edge, so its full height
    // comes off: at y 900 with height 200 this gives 700. The title stands on this line, nameStrip
    // hangs from it and the birds are placed 80 below it.
    const float topEdge = top->getPositionY() - top->getContentSize().height;
    // Both animations are decoration: if create gives null, the screen is built without them.
    if (BoFlash* birds = BoFlash::create("cangming_feiniao")) {
        birds->setPosition(W / 2, topEdge - 80);
        birds->playTo("play");
        addChild(birds, 2);
    }
    if (BoFlash* fall = BoFlash::create("cangming_pubu")) {
        fall->setPosition(W / 2, scenery->getPositionY() + 0.31f * scenery->getContentSize().height);
        fall->playTo("play");
        addChild(fall, 1);
    }
    engine::Sprite* title = frameSprite("zqcm_biaoti2.png");
    title->setPosition(W / 2, topEdge + title->getContentSize().height / 2);
    addChild(title, 3);

    nameStrip = frameSprite("zqcm_tiao.png");
    nameStrip->setAnchorPoint(engine::Vec2(0.5f, 1));
    nameStrip->setPosition(W / 2, topEdge);
    addChild(nameStrip, 2);
    engine::LabelTTF* name = stroke(ReturnBaseData::instance()->getPlayerName(), 12);
    name->setName("playerName");
    name->setPosition(0.2f * W, nameStrip->getPositionY() - nameStrip->getContentSize().height / 2);
    addChild(name, 3);

    battleButton = button("zqcm_duizhan.png", this, engine::selector(&WorldWarPVPMainLayer::battleBtnDown), "battle");
    battleButton->setPosition(W / 2, 0.6f * H);
    battleButton->runAction(UIFactory::createHeartBeatAnimationAction());
    addChild(battleButton, 4);
    squadButton = button("zqcm_zhenrong.png", this, engine::selector(&WorldWarPVPMainLayer::squadBtnDown), "squad");
    squadButton->setPosition(W - squadButton->getContentSize().width / 2, 0.25f * H);
    addChild(squadButton, 4);
    shopButton = button("shangchengButt.png", this, engine::selector(&WorldWarPVPMainLayer::shopBtnDown), "shop");
    shopButton->setPosition(shopButton->getContentSize().width / 2, 0.25f * H);
    addChild(shopButton, 4);
    rankButton = button("zqcm_paihang.png", this, engine::selector(&WorldWarPVPMainLayer::rankBtnDown), "rank");
    rankButton->setPosition(W - rankButton->getContentSize().width / 2, 0.37f * H);
    addChild(rankButton, 4);
    rulesButton = button("zqcm_shuoming.png", this, engine::selector(&WorldWarPVPMainLayer::readMeBtnDown), "rules");
    rulesButton->setPosition(rulesButton->getContentSize().width / 2, 0.37f * H);
    addChild(rulesButton, 4);

    // Needs nameStrip in place, since updateCupData takes the height of its line from it. The
    // first drawing uses whatever the model holds now; later messages repeat the same two calls.
    updateCupData();
    drawBox();
    return true;
}

// Observing starts here and not in init, so a screen that has been built but not yet put on stage
// receives no messages. A message added here needs its counterpart in onExit with the same method.
void WorldWarPVPMainLayer::onEnter() {
    KTLayer::onEnter();
    TMMessageManager* bus = TMMessageManager::shared();
    bus->registerObserver(kt::msg::kWorldWarBaseRead, this, &WorldWarPVPMainLayer::updateCupData);
    bus->registerObserver(kt::msg::kWorldWarFought, this, &WorldWarPVPMainLayer::foughtRedraw);
    bus->registerObserver(kt::msg::kWorldWarRankRead, this, &WorldWarPVPMainLayer::returnRankData);
    bus->registerObserver(kt::msg::kWorldWarBoxTaken, this, &WorldWarPVPMainLayer::drawBox);
    bus->registerObserver(kt::msg::kNuclearWarShopRead, this, &WorldWarPVPMainLayer::returnShopData);
}

void WorldWarPVPMainLayer::onExit() {
    TMMessageManager* bus = TMMessageManager::shared();
    bus->unregisterObserver(kt::msg::kWorldWarBaseRead, this, &WorldWarPVPMainLayer::updateCupData);
    bus->unregisterObserver(kt::msg::kWorldWarFought, this, &WorldWarPVPMainLayer::foughtRedraw);
    bus->unregisterObserver(kt::msg::kWorldWarRankRead, this, &WorldWarPVPMainLayer::returnRankData);
    bus->unregisterObserver(kt::msg::kWorldWarBoxTaken, this, &WorldWarPVPMainLayer::drawBox);
    bus->unregisterObserver(kt::msg::kNuclearWarShopRead, this, &WorldWarPVPMainLayer::returnShopData);
    KTLayer::onExit();
}

void WorldWarPVPMainLayer::AlertViewButtDown(MyAlertView* alert) {
    // Only button 0 leads on; another choice changes nothing. alertTag tells which of the two
    // questions from battleBtnDown was asked, and so which way the squad editor is opened.
    if (!alert || alert->pressedTag != 0) return;
    if (alert->alertTag == kNoHeroTag) squadBtnDown();
    else if (alert->alertTag == kHeroIsDeadTag) showSquadWithDeadHero();
}

// Serves both as a message handler and as a plain call, so the argument is ignored. The whole node
// is replaced, which also destroys the old labels; rankLabel and cupLabel point into it and have
// to be set again on each rebuild.
void WorldWarPVPMainLayer::updateCupData(engine::Object*) {
    if (cupNode) cupNode->removeFromParentAndCleanup(true);
    cupNode = engine::Node::create();
    cupNode->setName("cups");
    addChild(cupNode, 3);
    const float W = frame().w;
    const float y = nameStrip->getPositionY() - nameStrip->getContentSize().height / 2;
    engine::Sprite* rankIcon = engine::Sprite::create("YL_PaiMing.png");
    rankIcon->setPosition(0.425f * W, y);
    cupNode->addChild(rankIcon);
    const int rank = model()->myRank;
    // A rank below 1 means no place yet and shows a text instead of a number: 0 gives the unranked
    // tip, 1 gives "1".
    rankLabel = stroke(rank < 1 ? kt::raids::tip(kTipUnranked) : std::to_string(rank), 12);
    rankLabel->setName("rank");
    // Anchored at its left edge, so a longer number grows away from the icon and not over it. The
    // cup count below does the same.
    rankLabel->setAnchorPoint(engine::Vec2(0, 0.5f));
    rankLabel->setPosition(rankIcon->getPositionX() + rankIcon->getContentSize().width / 2 + 3, y);
    cupNode->addChild(rankLabel);
    engine::Sprite* cupIcon = frameSprite("zqcm_bei.png");
    cupIcon->setPosition(0.7f * W, y);
    cupNode->addChild(cupIcon);
    cupLabel = stroke(std::to_string(model()->cups), 12);
    cupLabel->setName("cupCount");
    cupLabel->setAnchorPoint(engine::Vec2(0, 0.5f));
    cupLabel->setPosition(cupIcon->getPositionX() + cupIcon->getContentSize().width / 2 + 3, y);
    cupNode->addChild(cupLabel);
}

// Rebuilds the daily box from the model in one of three looks. With a target of 10, progress 9
// gives a grey box, progress 10 with boxTaken 0 a pulsing one, and progress 10 with boxTaken set a
// still one with the other picture.
void WorldWarPVPMainLayer::drawBox(engine::Object*) {
    if (boxNode) boxNode->removeFromParentAndCleanup(true);
    boxNode = engine::Node::create();
    boxNode->setName("box");
    addChild(boxNode, 3);
    const Frame f = frame();
    const int E = everydayTreasure();
    const ReturnWorldWarPVPData* m = model();
    boxBar = TMProgressBar::progressBarWithBgAndSize(frameSprite("zqcm_taiodi.png"), frameSprite("zqcm_huangtaio.png"),
                                                     engine::Sprite::create(), TMProgressBarStyle(0), kFont, 10,
                                                     std::max(0, E));
    boxBar->setName("progress");
    boxBar->setAnchorPoint(engine::Vec2(0.5f, 0));
    boxBar->setPosition(f.w / 2, f.bottom.y + f.bottomH + 10);
    boxBar->setProgressLabelColor(kBarLabel);
    // Clamped before the cast, because a negative count would turn into a huge unsigned value.
    // With a target of 10, 13 becomes 10 and -1 becomes 0. The inner max keeps the upper bound
    // from falling below the lower one, which std::clamp does not allow.
    boxBar->setProgress(static_cast<unsigned int>(std::clamp(m->todayProgress, 0, std::max(0, E))));
    boxNode->addChild(boxBar);
    boxButton = button(m->boxTaken != 0 ? "zqcm_richangbaoxiangkai.png" : "zqcm_richangbaoxiang.png", this,
                       engine::selector(&WorldWarPVPMainLayer::boxBtnDown), "dailyBox");
    boxButton->setAnchorPoint(engine::Vec2(0.5f, 0));
    boxButton->setPosition(f.w / 2, boxBar->getPositionY() + boxBar->getContentSize().height + 8);
    // A child of the button, so it follows the button's pulsing. At y 0 it is centred on the
    // button's lower edge.
    engine::Sprite* word = frameSprite("zqcm_richangbaoxiangzi.png");
    word->setPosition(boxButton->getContentSize().width / 2, 0);
    boxButton->addChild(word);
    if (m->todayProgress < E) {
        boxButton->setGrayScale(true, true);
    } else if (m->boxTaken == 0) {
        boxButton->runAction(UIFactory::createHeartBeatAnimationAction());
    }
    boxNode->addChild(boxButton);
}

// A fight can change rank, cups and daily progress together, so both rebuilt parts are drawn
// again.
void WorldWarPVPMainLayer::foughtRedraw(engine::Object*) {
    updateCupData();
    drawBox();
}

// Refuses the fight with a question when a squad has gaps or the attackers include a fallen hero,
// and otherwise asks the server for it. The cast to a const pointer selects the const form of
// getBaseDataJson, since the cards are only read here.
void WorldWarPVPMainLayer::battleBtnDown(engine::Object*) {
    // Both checks in a walk of the card list each, not through the squad table the record
    // would make again after every fight.
    const Json::Value& cards = kt::json::member(
        static_cast<const ReturnBaseData*>(ReturnBaseData::instance())->getBaseDataJson(), "cardListJson");
    // Gaps are tested first, so a player with both problems is asked about the gaps. The answer
    // comes back through AlertViewButtDown, which tells the two alerts apart by their tags.
    if (!kt::worldwar::bothSquadsFull(cards, ReturnWorldWarPVPData::kSlots)) {
        MyAlertView::openMyAlertView(kNoHeroTag, kt::raids::tip(kTipNoHero).c_str(), this, "sure", "cancel");
        return;
    }
    // Only the cards of the attack group are passed on, so a fallen hero who stands elsewhere does
    // not hold up the fight.
    if (kt::worldwar::anyFallen(cards, kt::worldwar::groupCards(cards, ReturnWorldWarPVPData::kAttackGroup))) {
        MyAlertView::openMyAlertView(kHeroIsDeadTag, kt::raids::tip(kTipHeroDead).c_str(), this, "sure", "cancel");
        return;
    }
    // Set after both checks, so a refused tap leaves the previous mode alone, and before the
    // request, so the mode is already in place when the reply is handled.
    GameLayer::instance()->battleMode = kBattleMode;
    KTServerProtocol::sendProtocol_4b();
}

// The editor goes through init, then initSquadLayer with the page to open on, and only then onto
// the hub's stack. If init fails, the smart pointer drops it and the player stays on this screen.
void WorldWarPVPMainLayer::squadBtnDown(engine::Object*) {
    auto editor = engine::adopt(new WorldWarPVPSquadLayer());
    if (!editor->init()) return;
    editor->initSquadLayer(model()->currentHeroPage);
    if (ScreenUI* hub = ScreenUI::existing()) hub->addScreenUiChild(editor.get());
}

// Differs from squadBtnDown in how the starting page is found, which is left to the editor, and in
// the last step: placeHeadStrip is called after the editor has been handed to the hub.
void WorldWarPVPMainLayer::showSquadWithDeadHero() {
    auto editor = engine::adopt(new WorldWarPVPSquadLayer());
    if (!editor->init()) return;
    editor->initSquadLayerOnDeadHero();
    if (ScreenUI* hub = ScreenUI::existing()) hub->addScreenUiChild(editor.get());
    editor->placeHeadStrip();
}

// Only sends the request. The shop screen is opened by returnShopData when the reply is announced,
// just as returnRankData opens the ranking after rankBtnDown.
void WorldWarPVPMainLayer::shopBtnDown(engine::Object*) { KTServerProtocol::sendProtocol_3f(); }
void WorldWarPVPMainLayer::rankBtnDown(engine::Object*) { KTServerProtocol::sendProtocol_4c(); }

// Goes through addGameLayerChild and not onto the screen stack, so this screen remains the top
// entry there. Without a hub the popup is simply not added, and the autorelease pool frees it.
void WorldWarPVPMainLayer::readMeBtnDown(engine::Object*) {
    WorldWarPVPDetailPopup* popup = WorldWarPVPDetailPopup::create();
    ScreenUI* hub = ScreenUI::existing();
    if (popup && hub) hub->addGameLayerChild(popup);
}

// Sends the claim only when the target is reached and the box is still untaken. With a target of
// 10, progress 9 gives the not-ready text whatever boxTaken says. Nothing is marked as taken here;
// the picture changes when kWorldWarBoxTaken brings drawBox round again.
void WorldWarPVPMainLayer::boxBtnDown(engine::Object*) {
    const ReturnWorldWarPVPData* m = model();
    if (m->todayProgress < everydayTreasure()) {
        kt::raids::toastTip(kTipBoxNotReady);
    } else if (m->boxTaken != 0) {
        kt::raids::toastTip(kTipBoxTaken);
    } else {
        KTServerProtocol::sendProtocol_4e();
    }
}

void WorldWarPVPMainLayer::returnRankData(engine::Object*) {
    auto rank = engine::adopt(new WorldWarPVPRank());
    if (rank->init()) {
        if (ScreenUI* hub = ScreenUI::existing()) hub->addScreenUiChild(rank.get());
    }
    // Runs whether or not the ranking screen could be opened, so the line on this screen is drawn
    // afresh from the model after the reply.
    updateCupData();
}

void WorldWarPVPMainLayer::returnShopData(engine::Object*) {
    // Only the top screen answers: a shop already open over it keeps the reply to itself.
    ScreenUI* hub = ScreenUI::existing();
    engine::Array* stack = hub ? hub->getScreenStack() : nullptr;
    // Past this line the hub cannot be null, because a stack was obtained from it; that is why the
    // push below has no test of its own.
    if (!stack || stack->lastObject() != this) return;
    auto shop = engine::adopt(new WorldWarPVPShop());
    if (shop->init()) hub->addScreenUiChild(shop.get());
}

// ---- rules popup -------------------------------------------------------------------------

WorldWarPVPDetailPopup* WorldWarPVPDetailPopup::create() {
    // Two-step creation: until autorelease is called nobody else holds the popup, so a failed init
    // is answered with a plain delete. The caller of a successful create must add the popup to a
    // parent to keep it.
    auto* popup = new WorldWarPVPDetailPopup();
    if (!popup->init(0)) {
        delete popup;
        return nullptr;
    }
    popup->autorelease();
    return popup;
}

bool WorldWarPVPDetailPopup::init(int type) {
    if (!KTPopup::init(type)) return false;
    for (const char* sheet : {"TP/KeltoFightImg.plist", "TP/Strategy.plist"}) use(sheet);
    const engine::Size win = GameLayer::instance()->winSize;
    engine::Sprite* bg = frameSprite("bg_yellow.png");
    bg->setPosition(win.width / 2, win.height / 2);
    addChild(bg, 1);
    const engine::Size ps = bg->getContentSize();
    engine::Sprite* title = frameSprite("ADXW_guizeshuoming.png");
    title->setPosition(ps.width / 2, 0.95f * ps.height);
    bg->addChild(title);
    // Both sections in one column: the rules, then the rank rewards table.
    engine::Node* column = engine::Node::create();
    // Cursor that runs down the column. The column's origin is its upper end, so y stays negative
    // and each item, anchored at its top, takes its height plus any gap off it. At the end -y is
    // the height of the whole content.
    float y = -18;
    // Captures y by reference, so each call moves the cursor for what follows. With a bar 32 high
    // the first heading takes it from -18 to -68: 32 for the bar and 18 for the gap.
    auto heading = [&](int tipId) {
        engine::Sprite* bar = frameSprite("gl_xiaobiaoti.png");
        bar->setAnchorPoint(engine::Vec2(0, 1));
        bar->setPosition(0, y);
        column->addChild(bar);
        engine::LabelTTF* t = stroke(kt::raids::tip(tipId), 13.2f);
        t->setPosition(bar->getContentSize().width / 2, y - bar->getContentSize().height / 2);
        column->addChild(t);
        y -= bar->getContentSize().height + 18;
    };
    heading(kTipRulesTitle);
    for (int id : kRuleTips) {
        // A fixed width with height 0 lets the text wrap and grow downward. Its height is
        // therefore known only after creation, and the cursor moves by the measured size.
        engine::LabelTTF* t = engine::LabelTTF::create(kt::raids::tip(id), kFont, 12, engine::Size(0.78f * ps.width, 0),
                                                       engine::TextHAlignment::Left, engine::TextVAlignment::Top);
        t->setName(TMFormat("rule%d", id));
        t->setAnchorPoint(engine::Vec2(0, 1));
        t->setPosition(0, y);
        column->addChild(t);
        y -= t->getContentSize().height + 18;
    }
    heading(kTipRewardsTitle);
    const Json::Value& rows = member(KTStatic::shared()->getConfigJson("worldChallenge"), "worldChallengeReward");
    const int R = kt::json::size(rows);
    // Runs one step past the entry count because row 0 holds the headings and row i shows entry i
    // - 1. Three entries give four bars; an empty table gives the headings alone. Element 0 of an
    // entry goes on the left, element 1 on the right.
    for (int i = 0; i <= R; ++i) {
        engine::Sprite* bar = frameSprite("fight_exchangeBar.png");
        bar->setAnchorPoint(engine::Vec2(0, 1));
        bar->setPosition(0, y);
        column->addChild(bar);
        const float bw = bar->getContentSize().width, cy = y - bar->getContentSize().height / 2;
        const std::string left = i == 0 ? kt::raids::tip(kTipRankHeading)
                                        : TMFormat("%d", kt::json::toInt(element(element(rows, i - 1), 0)));
        const std::string right = i == 0 ? kt::raids::tip(kTipRewardHeading)
                                         : TMFormat("%d", kt::json::toInt(element(element(rows, i - 1), 1)));
        engine::LabelTTF* a = engine::LabelTTF::create(left, kFont, 12);
        a->setName(TMFormat("rewardRank%d", i));
        a->setPosition(0.18f * bw, cy);
        column->addChild(a);
        engine::LabelTTF* b = engine::LabelTTF::create(right, kFont, 12);
        b->setName(TMFormat("rewardValue%d", i));
        b->setPosition(0.7f * bw, cy);
        column->addChild(b);
        y -= bar->getContentSize().height;
    }
    const engine::Size view(0.9f * ps.width, 0.8f * ps.height);
    rules = MyScrollView::create(view, nullptr);
    rules->setName("rules");
    rules->scrollAxis = MyScrollView::kAxisVertical;
    rules->layoutSign = 1;
    rules->noSnap = true;
    // The scroll view treats the column as a single item, so this one number has to cover the
    // whole content: a cursor ending at -640 gives 640. It can be set only after the last row has
    // been placed.
    rules->itemExtent = -y;
    rules->itemTotal = 1;
    // Window coordinates of the view's lower left corner, as the view is added to the popup and
    // not to the panel. For a panel 500 high it runs from 225 below the centre to 175 above it,
    // clear of the title at 225 above.
    rules->setPosition(win.width / 2 - view.width / 2, win.height / 2 - 0.45f * ps.height);
    // Lifts the column's origin to the upper edge of the view, so the negative positions inside it
    // run down from there.
    column->setPosition(0, view.height);
    rules->addChild(column);
    addChild(rules, 2);
    return true;
}

void WorldWarPVPDetailPopup::onClickBg() { onClose(); }
