/*
 * Shows the popup for the entry selected in the model, with its two stake buttons, heroes, lineup
 * button and three replay buttons. init compares the model's state with the entry's waiting and
 * fighting states, and the resulting flags decide which buttons are live. A bet goes from the
 * pressed button's tag to pendingBet, through a confirmation and a funds check, to the controller;
 * the bet-placed message then locks both stakes. Entering and leaving the stage are announced by
 * messages, between which the bracket layer holds back its refresh.
 */
#include "Classes/UI/ScreenUI/Arenas/Contest/KtCsArenaPlayerView.h"

#include "Classes/UI/ScreenUI/Arenas/Contest/ContestKit.h"
#include "Classes/UI/ScreenUI/Arenas/Contest/KTCsModel.h"
#include "Classes/UI/ScreenUI/Arenas/KTCsController.h"
#include "Classes/UI/ScreenUI/Squads/SetSquadLayer.h"
#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/UI/Shell/ScreenUI.h"
#include "Classes/data/KTClamped.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/widgets/BoFlash.h"
#include "Classes/widgets/NotEnoughLayer.h"
#include "Classes/widgets/PageOfCard.h"
#include "Classes/widgets/WaitForNetwork.h"
#include "engine/Layer.h"
#include "framework/KTMessages.h"
#include "framework/TMMessageManager.h"
#include "framework/TMUtils.h"

using namespace kt::contest;
using kt::json::element;
using kt::json::intAt;
using kt::json::member;
using kt::json::stringAt;

namespace {

constexpr int kTipBet = 50439;
constexpr int kTipLocked = 50466;

engine::Size win() { return GameLayer::instance()->winSize; }

// Takes the touch away as well as the colour, so a grey button sends no callback. Nothing here
// turns it back on.
void greyOut(TMButton* b) {
    b->setTouchEnabled(false);
    b->setGrayScale(true, true);
}

}  // namespace

// Picks a price tier by player level and multiplies its high and low price by the factor of the
// current round. Without configured levels it returns a default Stakes.
KtCsArenaPlayerView::Stakes KtCsArenaPlayerView::stakesFor(int level, int state) {
    const Json::Value& cfg = KTStatic::shared()->getConfigJson("acrossServerBattle");
    const Json::Value& levels = member(cfg, "gamblingLevel");
    const int n = kt::json::size(levels);
    if (n == 0) return {};
    const int r = KTCsModel::roundOfState(state);
    // A state outside the rounds gives factor 0, and so both stakes are 0.
    const double times = r < 0 ? 0 : kt::json::toDouble(element(member(cfg, "gamblingtimes"), r));
    // Below the first threshold is the first tier: new players get the smallest stakes.
    int tier = level < kt::json::toInt(element(levels, 0)) ? 0 : n - 1;
    for (int e = 0; e + 1 < n; ++e) {
        if (kt::json::toInt(element(levels, e)) <= level && level < kt::json::toInt(element(levels, e + 1))) {
            tier = e;
            break;
        }
    }
    Stakes s;
    // The product is formed in double and converted last, so a fractional factor counts: a price
    // of 100 with factor 1.5 gives 150.
    s.high = kt::clamped::toInt(kt::json::toDouble(element(member(cfg, "gamblingHighPrice"), tier)) * times);
    s.low = kt::clamped::toInt(kt::json::toDouble(element(member(cfg, "gamblingLowPrice"), tier)) * times);
    return s;
}

bool KtCsArenaPlayerView::init(KTCsController* controller, KTCsModel* model) {
    if (!KTLayer::init()) return false;
    controller_ = controller;
    model_ = model;
    const Json::Value& entry = model->selectedPlayer;
    // Both states come from the entry itself, so the popup knows whether this entry's round is the
    // running one, even when it was opened from an earlier column. fightStarted must be set first,
    // as roundCurrent includes it.
    fightStarted = model->state == intAt(entry, "player_teamFight");
    roundCurrent = model->state == intAt(entry, "player_teamWait") || fightStarted;
    isOwn = stringAt(entry, "player_id") == ownPlayerId();
    const engine::Size w = win();
    addChild(engine::LayerColor::create(engine::Color4B(0, 0, 0, 155), w.width, w.height));
    engine::Sprite* dark = engine::Sprite::createWithSpriteFrameName("bg_dark.png");
    dark->setPosition(w.width / 2, w.height / 2);
    addChild(dark);
    panel = engine::Sprite::createWithSpriteFrameName("bg_yellow.png");
    panel->setName("panel");
    panel->setPosition(dark->getPosition());
    addChild(panel);
    const engine::Size p = panel->getContentSize();
    engine::Sprite* header = engine::Sprite::createWithSpriteFrameName(
        intAt(entry, "player_state") != 0 ? "kfz_gongjifang.png" : "kfz_fangshoufang.png");
    header->setName("side");
    header->setPosition(dark->getPositionX(), dark->getPositionY() + dark->getContentSize().height / 2);
    addChild(header);
    TMButton* back = TMButton::buttonWithSpriteName("backButt.png", getTouchPriority() - 1, this,
                                                    engine::selector(&KtCsArenaPlayerView::closeButtDown), 0.9f);
    back->setName("back");
    back->setPosition(p.width * 0.9f - back->getContentSize().width / 2, p.height - back->getContentSize().height / 2);
    panel->addChild(back);
    engine::Sprite* banner = engine::Sprite::createWithSpriteFrameName("kfz_jingcairenyixiazhu.png");
    banner->setPosition(p.width * 0.5f, p.height * 0.85f);
    panel->addChild(banner);
    // The model's bet total belongs to the running round, so an entry of any other round shows 0.
    betLabel = engine::LabelTTF::create(roundCurrent ? std::to_string(model->betTotal) : "0", kFont, 14.4f);
    betLabel->setName("betTotal");
    betLabel->setPosition(banner->getPosition());
    panel->addChild(betLabel);
    // These two calls need panel, isOwn and the model pointer, so they cannot move further up.
    makeXiaZhu();
    makeHeros();
    engine::LabelTTF* name = engine::LabelTTF::create(stringAt(entry, "player_name"), kFont, 15);
    name->setName("name");
    name->setPosition(p.width * 0.5f, p.height * 0.47f);
    panel->addChild(name);
    engine::LabelTTF* server = engine::LabelTTF::create(stringAt(entry, "sever_name"), kFont, 15);
    server->setName("server");
    server->setPosition(p.width * 0.5f, name->getPositionY() - 18);
    panel->addChild(server);
    engine::Sprite* line = engine::Sprite::createWithSpriteFrameName("pub_dark_line.png");
    line->setPosition(p.width * 0.5f, p.height * 0.2f);
    panel->addChild(line);
    const int priority = getTouchPriority() - 1;
    lineupButton =
        TMButton::buttonWithSpriteFrameName(isOwn ? "kfz_tiaozhengzhenrong.png" : "kfz_chakanzhenrong.png", priority,
                                            this, engine::selector(&KtCsArenaPlayerView::zhengrongBtnDown), 0.9f);
    lineupButton->setName("lineup");
    lineupButton->setPosition(p.width * 0.3f, p.height * 0.25f);
    panel->addChild(lineupButton);
    // The own lineup can be opened only while its round is running. Another player's lineup stays
    // open to view in any round.
    if (isOwn && !roundCurrent) greyOut(lineupButton);
    const engine::Vec2 places[] = {{0.7f, 0.25f}, {0.3f, 0.15f}, {0.7f, 0.15f}};
    for (int n = 1; n <= 3; ++n) {
        TMButton* b =
            TMButton::buttonWithSpriteFrameName(TMFormat("kfz_zhandouhuifang%d.png", n), priority, this,
                                                engine::selector(&KtCsArenaPlayerView::fightButtonDown), 0.9f);
        // The tag, 1 to 3, is the number of the fight that fightButtonDown passes to the
        // controller. It also picks the button's image and, less one, its place.
        b->setTag(n);
        b->setName(TMFormat("replay%d", n));
        b->setPosition(p.width * places[n - 1].x, p.height * places[n - 1].y);
        panel->addChild(b);
        // A match has replays only once its round is over.
        if (roundCurrent) greyOut(b);
        replayButtons.push_back(b);
    }
    return true;
}

void KtCsArenaPlayerView::makeXiaZhu() {
    const Stakes s = stakesFor(ReturnBaseData::instance()->getLevel(), model_->state);
    const engine::Size p = panel->getContentSize();
    auto make = [&](int stake, float x, const char* name) {
        // The stake itself travels as the button's tag, and xiazhuButtonDown reads it back from
        // there. Changing the tag changes the amount that is bet.
        TMButton* b = TMButton::buttonWithSpriteFrameName(
            "kfz_di.png", getTouchPriority() - 1, this, engine::selector(&KtCsArenaPlayerView::xiazhuButtonDown), 0.9f);
        b->setTag(stake);
        b->setName(name);
        b->setPosition(p.width * x, p.height * 0.75f);
        const engine::Size bs = b->getContentSize();
        engine::LabelTTF* amount = engine::LabelTTF::create(std::to_string(stake), kFont, 12);
        amount->setName("stake");
        amount->setPosition(bs.width / 2, bs.height / 2);
        b->addChild(amount);
        engine::Sprite* gold = engine::Sprite::createWithSpriteFrameName("common_gold.png");
        gold->setPosition(bs.width / 2 + amount->getContentSize().width / 2 + 8, bs.height / 2);
        b->addChild(gold);
        BoFlash* shine = BoFlash::create("kfz_jingcai");
        shine->setPosition(6, bs.height / 2);
        b->addChild(shine);
        shine->playTo("play");
        panel->addChild(b);
        // Betting is open only in the entry's own waiting state and as long as no bet has been
        // placed.
        if (model_->placedBet > 0 || model_->state != intAt(model_->selectedPlayer, "player_teamWait")) greyOut(b);
        return b;
    };
    // Both buttons are kept so that GambedFreshUI can lock them later.
    highButton = make(s.high, 0.3f, "highStake");
    lowButton = make(s.low, 0.7f, "lowStake");
}

// For another player's entry this gives the ids stored in the bracket, in their order. For the own
// entry it reads the current squad from the player's live data instead, so a change of squad shows
// at once.
std::vector<int> KtCsArenaPlayerView::getNeedHeroList() const {
    std::vector<int> ids;
    if (!isOwn) {
        for (const Json::Value& id : member(model_->selectedPlayer, "player_heros")) ids.push_back(kt::json::toInt(id));
        return ids;
    }
    ReturnBaseData* rec = ReturnBaseData::instance();
    const std::string pos = TMFormat("card_pos%i", rec->getCurrentSquad());
    // Three fixed slots filled with 0: a position nobody holds stays 0 instead of moving the
    // others up.
    ids.assign(3, 0);
    int found = 0;
    for (const Json::Value& card : member(rec->readBaseDataJson(), "cardListJson")) {
        const int at = intAt(card, pos.c_str());
        if (at < 1 || at > 3) continue;
        // Positions count from 1, slots from 0. With squad 2 the key is "card_pos2", and a card
        // with position 3 and index 417 there ends up in ids[2]. Cards outside positions 1 to 3
        // are not in this squad and are skipped.
        ids[static_cast<size_t>(at - 1)] = intAt(card, "card_index");
        if (++found == 3) break;
    }
    return ids;
}

// Called from init and again as the observer of squad and skill changes, hence the unused
// parameter. Each call drops the old node and builds the faces anew, so they do not pile up.
void KtCsArenaPlayerView::makeHeros(engine::Object*) {
    if (heroesNode) heroesNode->removeFromParentAndCleanup(true);
    heroesNode = engine::Node::create();
    heroesNode->setName("heroes");
    panel->addChild(heroesNode);
    const engine::Size p = panel->getContentSize();
    const std::vector<int> ids = getNeedHeroList();
    for (size_t i = 0; i < ids.size() && i < 3; ++i) {
        // An empty slot is skipped, but i still advances, so its place stays blank. Slots 0, 1 and
        // 2 stand at 0.3, 0.5 and 0.7 of the panel's width.
        if (ids[i] <= 0) continue;
        PageOfCard* face = PageOfCard::create(2, 2, Json::Value(), false, ids[i], false, 0, -2, true, false, -1, 0);
        if (!face) continue;
        face->setPosition(p.width * (0.3f + 0.2f * static_cast<float>(i)), p.height * 0.6f);
        heroesNode->addChild(face);
    }
}

void KtCsArenaPlayerView::xiazhuButtonDown(engine::Object* sender) {
    // A popup opened during the fight already has grey stake buttons. This check covers one that
    // was open in the waiting state when the fight began.
    if (fightStarted) {
        toast(tip(kTipLocked));
        return;
    }
    // The amount is stored before the player confirms, because the alert's callback has no access
    // to the button. Cancelling leaves it in the model, and the next press overwrites it.
    model_->pendingBet = static_cast<engine::Node*>(sender)->getTag();
    MyAlertView::openMyAlertView(kBetAlert, tipWith(kTipBet, {model_->pendingBet}).c_str(), this, "sure", "cancel");
}

void KtCsArenaPlayerView::AlertViewButtDown(MyAlertView* alert) {
    // Goes on only for the bet alert and its button 0; any other answer sends nothing.
    if (alert->alertTag != kBetAlert || alert->pressedTag != 0) return;
    // The funds check comes before the request, and a false result ends the bet here.
    if (!NotEnoughLayer::openNotEnougnNotice(3, model_->pendingBet)) return;
    controller_->sendRequestXiaZhu();
}

void KtCsArenaPlayerView::zhengrongBtnDown(engine::Object*) {
    // One button with two jobs: for another player it asks the server for that player's lineup,
    // for the own entry it opens the squad editor, which is refused once the fight has started.
    if (!isOwn) {
        controller_->sendRequestVisit(stringAt(model_->selectedPlayer, "player_id"), 0);
        return;
    }
    if (fightStarted) {
        toast(tip(kTipLocked));
        return;
    }
    ScreenUI::instance()->addScreenUiChild(SetSquadLayer::create());
}

void KtCsArenaPlayerView::fightButtonDown(engine::Object* sender) {
    // The waiting overlay is put up before the request goes out, under the controller's replay
    // tag.
    WaitForNetwork::addWaitForNetWork(0.2f, KTCsController::kReplayWait);
    controller_->sendRequestFight(static_cast<engine::Node*>(sender)->getTag());
}

// Runs on the bet-placed message. Locking both buttons keeps the popup in step with makeXiaZhu,
// which greys them when a bet exists, and the label takes the new total from the model.
void KtCsArenaPlayerView::GambedFreshUI(engine::Object*) {
    greyOut(highButton);
    greyOut(lowButton);
    betLabel->setString(std::to_string(model_->betTotal));
}

void KtCsArenaPlayerView::onEnter() {
    KTLayer::onEnter();
    TMMessageManager* bus = TMMessageManager::shared();
    bus->registerObserver(kt::msg::kContestBetPlaced, this, &KtCsArenaPlayerView::GambedFreshUI);
    bus->registerObserver(kt::msg::kSquadChanged, this, &KtCsArenaPlayerView::makeHeros);
    bus->registerObserver(kt::msg::kSkillsChangedOrSquadSwitched, this, &KtCsArenaPlayerView::makeHeros);
    bus->registerObserver(kt::msg::kCoverScreenShown, this, &KtCsArenaPlayerView::hideSelf);
    bus->registerObserver(kt::msg::kCoverScreenGone, this, &KtCsArenaPlayerView::showSelf);
    bus->registerObserver(kt::msg::kContestFightStarted, this, &KtCsArenaPlayerView::stateIntoFight);
    // Posted after the registrations, so the popup is already listening when others react. The
    // bracket layer answers by holding back its refresh.
    post(kt::msg::kContestPlayerViewOpened);
}

void KtCsArenaPlayerView::onExit() {
    TMMessageManager* bus = TMMessageManager::shared();
    bus->unregisterObserver(kt::msg::kContestBetPlaced, this, &KtCsArenaPlayerView::GambedFreshUI);
    bus->unregisterObserver(kt::msg::kSquadChanged, this, &KtCsArenaPlayerView::makeHeros);
    bus->unregisterObserver(kt::msg::kSkillsChangedOrSquadSwitched, this, &KtCsArenaPlayerView::makeHeros);
    bus->unregisterObserver(kt::msg::kCoverScreenShown, this, &KtCsArenaPlayerView::hideSelf);
    bus->unregisterObserver(kt::msg::kCoverScreenGone, this, &KtCsArenaPlayerView::showSelf);
    bus->unregisterObserver(kt::msg::kContestFightStarted, this, &KtCsArenaPlayerView::stateIntoFight);
    KTLayer::onExit();
    // Posted last, when this popup no longer observes anything. The bracket layer may send its
    // delayed request straight from this message.
    post(kt::msg::kContestPlayerViewClosed);
}

// Sends no closed message of its own: that is left to onExit, so the bracket layer hears of it
// however the popup leaves the stage.
void KtCsArenaPlayerView::onClose() { ScreenUI::instance()->removeGameLayerChild(this); }
