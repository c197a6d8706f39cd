// The battle entry, building the player, the phase loop, the skip and the endings.
#include "Classes/UI/ScreenUI/Battle/KeltoWarsProcessLayer.h"

#include "Classes/UI/ScreenUI/Battle/KeltoWarsResultLayer.h"
#include "Classes/UI/ScreenUI/Battle/MyFightEffectNum.h"
#include "Classes/UI/ScreenUI/Battle/MyKeltoSprite.h"
#include "Classes/UI/ScreenUI/Battle/ReturnWarsProcessData.h"
#include "Classes/UI/ScreenUI/Campaigns/TrialTower/ReturnHardTrainingData.h"
#include "Classes/UI/ScreenUI/Campaigns/WorldBoss/KTBossController.h"
#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/UI/Shell/ScreenUI.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/net/KTServerProtocol.h"
#include "Classes/widgets/MyRollingNumLabel.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Scheduler.h"
#include "engine/TouchDispatcher.h"
#include "framework/KTMessages.h"
#include "framework/TMMessageManager.h"
#include "framework/TMSound.h"
#include "framework/TMUtils.h"

namespace {

// A plain pointer that owns nothing. instance() sets it; a failed init, closeWarsButtDown() and
// the destructor clear it. The object itself lives through its parent, so a null here means that
// no player is current, not that the old one has already been destroyed.
KeltoWarsProcessLayer* gPlayer = nullptr;

constexpr const char* kFont = "FZYHJW.ttf";
const engine::Color3B kAttackerColor(255, 242, 136);
const engine::Color3B kDefenderColor(70, 255, 248);
const engine::Color3B kGrey(110, 110, 110);
const engine::Color3B kWhite(255, 255, 255);

constexpr int kTaskBossMode = 0;
constexpr int kMessageReplayMode = 15;
constexpr int kTrialTowerMode = 100;
constexpr int kWorldBossMode = 101;
constexpr int kPositionMode = 103;
constexpr int kUnionBossMode = 104;

engine::Size winSize() { return GameLayer::instance()->winSize; }
ReturnWarsProcessData* store() { return ReturnWarsProcessData::shared(); }
// Read from the root layer on each call, so the value last stored by sendCommand() picks the
// background, the speed and the ending.
int battleMode() { return GameLayer::instance()->battleMode; }

// Modes without a case, such as 0, 15, 101 and 104, get the plain picture.
const char* backgroundFor(int mode) {
    switch (mode) {
    case 1:
    case 2:
    case 5:
    case 6:
    case 105: return "zd_beijing_zi.png";
    case 102: return "zd_beijing_lan.png";
    case 103: return "zd_beijing_huang.png";
    case 100: return "zd_beijing_lv.png";
    case 400: return "zd_beijing_zihui.png";
    default: return "zd_beijing.png";
    }
}

// The layer has to exist and hang on a parent; a result layer that was built but not yet added
// does not count as shown.
bool resultScreenShown() {
    KeltoWarsResultLayer* result = KeltoWarsResultLayer::existing();
    return result && result->getParent();
}

}  // namespace

// ---- the battle entry ------------------------------------------------------------------------

void KeltoWarsProcessLayer::sendCommand(bool replay, int mode, int target, int a, int b, int c) {
    // The flag, mode and target are stored before the request goes out because the player built
    // later takes no arguments: init() reads the mode and the flag, and endOfPlayback() reads the
    // mode again.
    store()->isReplay = replay;
    GameLayer* root = GameLayer::instance();
    root->battleMode = mode;
    root->battleTarget = target;
    switch (mode) {
    // Here a is sent first, ahead of the target. The other listed modes ignore a, and all four
    // listed modes ignore b and c. The task mode is read at the moment of sending, like the trial
    // tower's training type below.
    case kTaskBossMode: KTServerProtocol::sendProtocol_tl(a, target, ReturnBaseData::instance()->heroTaskMode); break;
    case kMessageReplayMode: KTServerProtocol::sendProtocol_messageFightPlayBack(target); break;
    case kTrialTowerMode:
        KTServerProtocol::sendProtocol_cx(target, ReturnHardTrainingData::shared()->hardTrainingType);
        break;
    case kPositionMode: KTServerProtocol::sendProtocol_lz(target); break;
    // The world boss (101) and the coalition boss (104) have no case of their own and go out here,
    // with their mode number as part of the request.
    default: KTServerProtocol::sendProtocol_cb("cb", mode, target, a, b, c); break;
    }
}

// ---- the current player ----------------------------------------------------------------------

KeltoWarsProcessLayer* KeltoWarsProcessLayer::instance() {
    if (gPlayer) return gPlayer;
    auto* player = new KeltoWarsProcessLayer();
    // Held before init, so whatever init reaches finds this player.
    gPlayer = player;
    // init() fails only when the base layer does, before the music or isWarsPlaying has changed,
    // so there is nothing else to undo. The plain delete fits because autorelease() has not been
    // called yet; after that call the pool would release the object a second time.
    if (!player->init()) {
        gPlayer = nullptr;
        delete player;
        return nullptr;
    }
    player->autorelease();
    return gPlayer;
}

KeltoWarsProcessLayer* KeltoWarsProcessLayer::existing() { return gPlayer; }

KeltoWarsProcessLayer::KeltoWarsProcessLayer() = default;

KeltoWarsProcessLayer::~KeltoWarsProcessLayer() {
    // The test matters when a closed player outlives its close: closeWarsButtDown() has already
    // cleared the pointer, a new player may have taken it, and the old one's destructor must not
    // wipe that.
    if (gPlayer == this) gPlayer = nullptr;
}

bool KeltoWarsProcessLayer::init() {
    if (!engine::Layer::init()) return false;
    TMSound::shared()->pushMusic("sound/state_fight.mp3", 0);
    // Stays true for the whole battle. For the two boss modes endBossBattle() sets it back.
    GameLayer::instance()->isWarsPlaying = true;
    attackerSprite = defenderSprite = nullptr;
    attackerCloud = defenderCloud = nullptr;
    attackerSquadLayer = defenderSquadLayer = nullptr;
    starsLayer = nullptr;
    petSkillCount = 0;
    petSkillShown = false;
    attackerEquipShield = defenderEquipShield = false;
    attackerBuffFlashes.clear();
    defenderBuffFlashes.clear();
    stepTrace.clear();
    setTouchEnabled(true);
    // The dead list sits in the shared store and outlives a player, so it is emptied here;
    // otherwise the last battle's fallen would carry over into this one.
    store()->deadUserJson = Json::Value(Json::objectValue);
    lastSquadTargets = Json::Value(Json::objectValue);
    processKeys = Json::Value(Json::arrayValue);

    const engine::Size win = winSize();
    addChild(engine::LayerColor::create(engine::Color4B(0, 0, 0, 255), win.width, win.height));

    backgroundSprite = engine::Sprite::createWithName(backgroundFor(battleMode()));
    const engine::Size bg = backgroundSprite->getContentSize();
    backgroundSprite->setPosition(win.width / 2, win.height / 2);
    // Each axis is scaled on its own, so the picture fills the window even if its proportions
    // change: 640 x 960 in a 960 x 960 window gives 1.5 across and 1.0 down. The test avoids a
    // division by zero for a picture without a size.
    if (bg.width > 0 && bg.height > 0) {
        backgroundSprite->setScaleX(win.width / bg.width);
        backgroundSprite->setScaleY(win.height / bg.height);
    }
    addChild(backgroundSprite);

    topWaveSprite = engine::Sprite::createWithName("zd_beijingbowen.png");
    const float waveH = topWaveSprite->getContentSize().height;
    topWaveSprite->setPosition(win.width / 2, win.height - waveH / 2);
    addChild(topWaveSprite);
    bottomWaveSprite = engine::Sprite::createWithName("zd_beijingbowen.png");
    bottomWaveSprite->setFlipY(true);
    bottomWaveSprite->setPosition(win.width / 2, waveH / 2);
    addChild(bottomWaveSprite);

    engine::Sprite* skipPicture = engine::Sprite::createWithName("zd_tiaoguo.png");
    // Both states use the same picture, so pressing changes nothing visible; setSkipEnabled()
    // shows the state by colour instead.
    skipItem = engine::MenuItemSprite::create(skipPicture, engine::Sprite::createWithName("zd_tiaoguo.png"), this,
                                              engine::selector(&KeltoWarsProcessLayer::jumpOutWars));
    skipItem->setAnchorPoint(engine::Vec2(0, 0.5f));
    // The anchor is the middle of the left edge, so a button 40 high is centred at 40 and covers
    // 20 to 60, half its height clear of the bottom.
    skipItem->setPosition(0, skipItem->getContentSize().height);
    skipMenu = engine::Menu::create({skipItem});
    skipMenu->setPosition(0, 0);
    skipMenu->setTouchPriority(kTouchPriority);
    addChild(skipMenu, 10);
    setSkipEnabled(false);

    defenderHalf = engine::Layer::create();
    // With a window 960 high the defender half starts at 1440 and the attacker half at -480. Both
    // reach 0 in the same 0.5 s, so the defender half travels three times as far and as fast.
    defenderHalf->setPosition(0, 1.5f * win.height);
    addChild(defenderHalf);
    attackerHalf = engine::Layer::create();
    attackerHalf->setPosition(0, -0.5f * win.height);
    addChild(attackerHalf);
    // The squads, the avatar frames placed from the lead card and the pets placed from the
    // frames wait a frame: both halves start off-screen and the open is heavy enough.
    runAction(engine::CallFunc::create(this, engine::selector(&KeltoWarsProcessLayer::drawSquadsAndPets)));

    defenderStageIcon = engine::Sprite::createWithName("shangzhenIcon.png");
    const engine::Size icon = defenderStageIcon->getContentSize();
    defenderStageIcon->setAnchorPoint(engine::Vec2(0, 0.5f));
    // The two icons mirror each other through the screen centre. In a 640 x 960 window with a 40 x
    // 40 icon, this one has its left edge at 350 and its middle at 930; the attacker's has its
    // right edge at 290 and its middle at 30.
    defenderStageIcon->setPosition(win.width / 2 + 0.75f * icon.width, win.height - 0.75f * icon.height);
    defenderHalf->addChild(defenderStageIcon);
    attackerStageIcon = engine::Sprite::createWithName("shangzhenIcon.png");
    attackerStageIcon->setAnchorPoint(engine::Vec2(1, 0.5f));
    attackerStageIcon->setPosition(win.width / 2 - 0.75f * icon.width, 0.75f * icon.height);
    attackerHalf->addChild(attackerStageIcon);

    showUserBaseData();

    defenderPanel = engine::Sprite::createWithName("zd_renwuxinxi_fang.png");
    const engine::Size dp = defenderPanel->getContentSize();
    // Starts with its left edge on the right border of the window, just out of sight; the attacker
    // panel does the same on the left.
    defenderPanel->setPosition(win.width + dp.width / 2, 0.4f * win.height);
    engine::Sprite* fang = engine::Sprite::createWithName("zd_fang.png");
    const engine::Size fangSize = fang->getContentSize();
    // Sits on top of the panel and sticks out 10 past its right edge: a badge 60 wide on a panel
    // 200 wide is centred at 180 and ends at 210. The attacker badge sticks out 10 to the left.
    fang->setPosition(dp.width - fangSize.width / 2 + 10, dp.height + fangSize.height / 2);
    defenderPanel->addChild(fang);
    addChild(defenderPanel);
    // The resting place is stored because the panel is still off-screen now. The slide ends there,
    // and showCloud() places the clouds by it.
    defenderPanelPos = engine::Vec2(win.width - dp.width / 2, defenderPanel->getPositionY());

    attackerPanel = engine::Sprite::createWithName("zd_renwuxinxi_gong.png");
    const engine::Size ap = attackerPanel->getContentSize();
    attackerPanel->setPosition(-ap.width / 2, 0.45f * win.height - 1.5f * ap.height);
    engine::Sprite* gong = engine::Sprite::createWithName("zd_gong.png");
    const engine::Size gongSize = gong->getContentSize();
    gong->setPosition(gongSize.width / 2 - 10, ap.height + gongSize.height / 2);
    attackerPanel->addChild(gong);
    addChild(attackerPanel);
    attackerPanelPos = engine::Vec2(ap.width / 2, attackerPanel->getPositionY());

    // Names above the values, levels further in towards the middle of the screen.
    const float raise = 0.1f * icon.height;
    // The labels are children of the panels, so they are placed in fractions of the panel's size
    // and slide in with it. They stay empty, and the values 0, until showCloud() fills them.
    attackerNameLabel = engine::LabelTTF::create("", kFont, 12);
    attackerNameLabel->setPosition(0.23f * ap.width, 0.7f * ap.height);
    attackerLevelLabel = engine::LabelTTF::create("", kFont, 14.4f);
    attackerLevelLabel->setPosition(0.58f * ap.width, 0.7f * ap.height + raise);
    attackerValueLabel = MyRollingNumLabel::create(0, kFont, 14.4f);
    attackerValueLabel->setPosition(0.23f * ap.width, 0.34f * ap.height);
    defenderNameLabel = engine::LabelTTF::create("", kFont, 12);
    defenderNameLabel->setPosition(0.78f * dp.width, 0.7f * dp.height);
    defenderLevelLabel = engine::LabelTTF::create("", kFont, 14.4f);
    defenderLevelLabel->setPosition(0.43f * dp.width, 0.7f * dp.height + raise);
    defenderValueLabel = MyRollingNumLabel::create(0, kFont, 14.4f);
    defenderValueLabel->setPosition(0.78f * dp.width, 0.34f * dp.height);
    // The casts give the list one element type; the text labels and the rolling label would not
    // deduce to a common one.
    for (engine::Node* l :
         {static_cast<engine::Node*>(attackerNameLabel), static_cast<engine::Node*>(attackerLevelLabel),
          static_cast<engine::Node*>(attackerValueLabel)}) {
        l->setColor(kAttackerColor);
        attackerPanel->addChild(l);
    }
    for (engine::Node* l :
         {static_cast<engine::Node*>(defenderNameLabel), static_cast<engine::Node*>(defenderLevelLabel),
          static_cast<engine::Node*>(defenderValueLabel)}) {
        l->setColor(kDefenderColor);
        defenderPanel->addChild(l);
    }

    // The halves slide in; the first phase starts 0.7 s after the player is shown.
    defenderHalf->runAction(engine::MoveTo::create(0.5f, engine::Vec2(0, 0)));
    attackerHalf->runAction(engine::MoveTo::create(0.5f, engine::Vec2(0, 0)));
    defenderPanel->runAction(
        engine::Sequence::create({engine::DelayTime::create(0.5f), engine::MoveTo::create(0.2f, defenderPanelPos)}));
    // The last action here starts the phase loop. The defender panel's sequence also takes 0.7 s,
    // so both panels are in place when showCloud() runs. At time scale 2.0 this is 0.35 s of real
    // time.
    attackerPanel->runAction(engine::Sequence::create(
        {engine::DelayTime::create(0.5f), engine::MoveTo::create(0.2f, attackerPanelPos),
         engine::CallFunc::create(this, engine::selector(&KeltoWarsProcessLayer::showCloud))}));

    engine::Sprite* chart = engine::Sprite::createWithName("wuxingshiyitu.png");
    const engine::Size cs = chart->getContentSize();
    chart->setPosition(win.width - cs.width / 2, win.height - cs.height / 2);
    addChild(chart);

    const bool doubled = battleMode() == kMessageReplayMode || store()->isReplay;
    // The scale belongs to the shared scheduler, so it affects everything driven by it and not
    // just this layer. Writing 1.0 explicitly also replaces a value left by something else.
    engine::Director::shared()->getScheduler()->setTimeScale(doubled ? 2.0f : 1.0f);
    return true;
}

void KeltoWarsProcessLayer::onEnter() { engine::Layer::onEnter(); }

void KeltoWarsProcessLayer::onExit() {
    // However the player goes (the result screen, a boss ending, a return to the login
    // screen that clears the root layer), the game runs at normal speed again.
    engine::Director::shared()->getScheduler()->setTimeScale(1.0f);
    engine::Layer::onExit();
}

bool KeltoWarsProcessLayer::ccTouchBegan(engine::Touch*, engine::TouchEvent*) { return true; }

void KeltoWarsProcessLayer::registerWithTouchDispatcher() {
    // The last argument makes the layer swallow the touches it claims. As ccTouchBegan() claims
    // each one, delegates with a later priority do not receive touches while the player is up.
    engine::Director::shared()->getTouchDispatcher()->addTargetedDelegate(this, kTouchPriority, true);
}

// ---- the phase loop ------------------------------------------------------------------------

int KeltoWarsProcessLayer::phaseCount() const {
    // Counted from the store's current record on each call, and signed: jumpOutWars() subtracts
    // one, which gives -1 for a record without phases.
    return kt::json::size(kt::json::member(store()->battleJson, "process"));
}

const Json::Value& KeltoWarsProcessLayer::currentPhase() const {
    // Does no range check of its own; showCloud() compares phaseIndex with phaseCount() before it
    // calls this.
    return kt::json::element(kt::json::member(store()->battleJson, "process"), phaseIndex);
}

void KeltoWarsProcessLayer::after(float seconds, void (KeltoWarsProcessLayer::*step)()) {
    // The wait runs as an action of this node, so it is measured in scaled time: 0.3 s lasts 0.15
    // s in a replay. Calls do not replace each other; two calls leave two steps pending.
    runAction(engine::Sequence::create(
        {engine::DelayTime::create(seconds), engine::CallFunc::create(this, engine::selector(step))}));
}

void KeltoWarsProcessLayer::setSkipEnabled(bool on) {
    if (!skipItem) return;
    skipItem->setColor(on ? kWhite : kGrey);
    skipItem->setEnabled(on);
}

// Start of every phase and also the exit of the loop. With three phases, indices 0 to 2 are played
// and index 3 ends the battle. It resets the step state, loads both fighters and their values,
// then hands over to showKelto() when the attacker cloud has finished.
void KeltoWarsProcessLayer::showCloud() {
    // Signed: a record without phases ends at once instead of playing empty phases for ever.
    if (phaseIndex < 0 || phaseIndex >= phaseCount()) {
        endOfPlayback(true);
        return;
    }
    setSkipEnabled(false);
    // Only the state of the skill steps is reset. The phase results and equipment surpluses keep
    // the previous phase's values, because the code below uses them to decide whether a fighter
    // stays.
    heroSkillType = 0;
    skillClashState = -1;
    copiedSkill = 0;
    afterSkillType = -1;
    attackerGreyed = defenderGreyed = false;

    const Json::Value& keys = ReturnWarsProcessData::processKeyNames();
    const Json::Value& phase = currentPhase();
    processKeys = Json::Value(Json::arrayValue);
    // The list starts afresh with each phase and grows as the phase's blocks are read: the first
    // name goes in before the fighters, the second before their starting values.
    processKeys[0] = keys[0];
    // Element 0 is the attacker and element 1 the defender, the same order as the side numbers
    // passed to getProcessUseful(). A pair of 3 and 5 looks up fighter 3 on side 0 and fighter 5
    // on side 1.
    const Json::Value& fighters = kt::json::member(phase, "heros_in_phass");
    phaseFighters = Json::Value(Json::objectValue);
    phaseFighters["attacker"] = kt::json::toInt(kt::json::element(fighters, 0));
    phaseFighters["defender"] = kt::json::toInt(kt::json::element(fighters, 1));

    ReturnWarsProcessData* s = store();
    const Json::Value attacker = s->getProcessUseful(0, phaseFighters["attacker"].asInt());
    const Json::Value defender = s->getProcessUseful(1, phaseFighters["defender"].asInt());
    // Both indices must be set before changeFighter() runs, as it picks the sprite and its
    // mirroring from these fields and takes just the style from the entry.
    attackerCardIndex = kt::json::intAt(attacker, "card_index");
    defenderCardIndex = kt::json::intAt(defender, "card_index");
    attackerLevelLabel->setString(TMFormat("Lv:%i", kt::json::intAt(attacker, "card_level")));
    defenderLevelLabel->setString(TMFormat("Lv:%i", kt::json::intAt(defender, "card_level")));
    attackerNameLabel->setString(KTStatic::shared()->getCardJsonByString(2, attackerCardIndex, "name"));
    defenderNameLabel->setString(KTStatic::shared()->getCardJsonByString(2, defenderCardIndex, "name"));

    processKeys[1] = keys[1];
    const Json::Value& init = kt::json::member(phase, "heros_init");
    attackerPhaseValue = kt::json::toInt(kt::json::element(init, 0));
    defenderPhaseValue = kt::json::toInt(kt::json::element(init, 1));

    // A fighter that stays on carries its equipment surplus over into the new values.
    if (defenderEquipSurplus != 0) {
        // What is shown is the change against the number still on the label: a surplus of 500 over
        // a label at 300 gives 200. This therefore has to come before setRollingNum() below. The
        // defender's change is the third argument, the attacker's the second.
        MyFightEffectNum::openHurtValue(1, 0, defenderEquipSurplus - static_cast<int>(defenderValueLabel->getNum()),
                                        nullptr);
    }
    if (attackerEquipSurplus != 0) {
        MyFightEffectNum::openHurtValue(0, attackerEquipSurplus - static_cast<int>(attackerValueLabel->getNum()), 0,
                                        nullptr);
    }
    attackerValueLabel->setRollingNum(attackerPhaseValue, 1);
    defenderValueLabel->setRollingNum(defenderPhaseValue, 1);

    actingSide = -1;
    petSkillShown = false;

    // showKelto() normally clears both pointers, but it returns early while the result screen is
    // up, so clouds of an earlier phase can still be here.
    if (attackerCloud) attackerCloud->removeFromParentAndCleanup(true);
    if (defenderCloud) defenderCloud->removeFromParentAndCleanup(true);
    attackerCloud = BoFlash::create("skill_yun");
    defenderCloud = BoFlash::create("skill_yun");
    for (BoFlash* cloud : {attackerCloud, defenderCloud}) {
        if (!cloud) continue;
        cloud->setPosition(cloud == attackerCloud ? attackerPanelPos : defenderPanelPos);
        addChild(cloud, 1);
        cloud->playTo("play");
        // Both clouds play hidden, and changeFighter() reveals the one whose fighter is replaced.
        // The attacker's is needed even when it stays hidden, since its end moves the phase on.
        cloud->setVisible(false);
    }
    if (attackerCloud && !attackerCloud->getCurrActionID().empty()) {
        attackerCloud->returnFunc(engine::CallFunc::create(this, engine::selector(&KeltoWarsProcessLayer::showKelto)),
                                  false);
    } else {
        // No cloud, or one whose animation did not load and so never ends: the phase goes
        // on at once.
        after(0, &KeltoWarsProcessLayer::showKelto);
    }

    // The rest of the method still runs before showKelto(), even without a cloud, because that
    // step is queued as an action and not called directly. A direct call would drop both clouds
    // before changeFighter() could reveal them.
    showUserStars();
    // A fighter stays only if its last result and its surplus are both non-zero: 1 and 120 keep
    // the sprite, 1 and 0 rebuild it. In the first phase both are 0, so both sides are built. A
    // kept fighter also keeps its style and mark.
    if (defenderPhaseResult == 0 || defenderEquipSurplus == 0) changeFighter(1, defender);
    // Undoes any tint on a sprite that was carried over from the previous phase.
    if (defenderSprite) defenderSprite->setColor(kWhite);
    if (attackerPhaseResult == 0 || attackerEquipSurplus == 0) changeFighter(0, attacker);
    if (attackerSprite) attackerSprite->setColor(kWhite);
}

void KeltoWarsProcessLayer::changeFighter(int side, const Json::Value& entry) {
    const engine::Size win = winSize();
    const int style = kt::json::intAt(entry, "card_style");
    (side == 0 ? attackerStyle : defenderStyle) = style;
    TMSound::shared()->playEffect("sound/otherSound/ac_1.mp3", false);
    // A reference to the member pointer, so the assignment below replaces the field itself and one
    // body serves both sides. The old sprite is removed first, while the pointer to it is still
    // held.
    MyKeltoSprite*& sprite = side == 0 ? attackerSprite : defenderSprite;
    if (sprite) sprite->removeFromParentAndCleanup(true);
    const int cardIndex = side == 0 ? attackerCardIndex : defenderCardIndex;
    sprite = MyKeltoSprite::createKeltoSprite(store()->getPetBossIndex(cardIndex));
    engine::Sprite* panel = side == 0 ? attackerPanel : defenderPanel;
    const engine::Size ps = panel->getContentSize();
    const float x = side == 0 ? ps.width / 2 : win.width - ps.width / 2;
    if (sprite) {
        // The sprite is centred on the panel's top edge, half a panel height above the panel's
        // middle.
        sprite->setPosition(x, panel->getPositionY() + ps.height / 2);
        sprite->setVisible(false);
        // The new fighter stays hidden for 0.3 s while the cloud revealed below plays over its
        // place.
        sprite->runAction(engine::Sequence::create({engine::DelayTime::create(0.3f), engine::Show::create()}));
        if (KTStatic::shared()->isKeltoMirror(side, cardIndex)) sprite->setFlipX(true);
        addChild(sprite);
    }
    BoFlash* cloud = side == 0 ? attackerCloud : defenderCloud;
    if (cloud) cloud->setVisible(true);
    showKeltoMark(side, style);
}

void KeltoWarsProcessLayer::showKelto() {
    // Stops the chain: no further step is queued from here once the result screen is up.
    if (resultScreenShown()) return;
    if (attackerCloud) attackerCloud->removeFromParentAndCleanup(true);
    if (defenderCloud) defenderCloud->removeFromParentAndCleanup(true);
    // The removed clouds may already be destroyed, and showCloud() and changeFighter() test these
    // pointers before using them.
    attackerCloud = defenderCloud = nullptr;
    after(0.3f, &KeltoWarsProcessLayer::showPetSkills);
}

void KeltoWarsProcessLayer::jumpOutWars(engine::Object*) {
    TMSound::shared()->playEffect("sound/otherSound/os_1.mp3", false);
    // One press: a second would open the result screen twice.
    setSkipEnabled(false);
    // Moves playback to the last phase of the record, index 4 of five.
    phaseIndex = phaseCount() - 1;
    endOfPlayback(false);
}

void KeltoWarsProcessLayer::endOfPlayback(bool checkResultScreen) {
    // showCloud() passes true because a step still pending after a skip can bring it here again
    // with the result screen already open. The skip itself passes false and relies on the disabled
    // button and the parent test below.
    if (checkResultScreen && resultScreenShown()) return;
    const int mode = battleMode();
    // The boss modes open no result screen. They also leave before the speed is reset here;
    // onExit() does that when the player is removed.
    if (mode == kWorldBossMode || mode == kUnionBossMode) {
        endBossBattle(mode);
        return;
    }
    // The player is still in place at this point, so onExit() has not run, and the result screen
    // would otherwise inherit the doubled speed of a replay.
    engine::Director::shared()->getScheduler()->setTimeScale(1.0f);
    KeltoWarsResultLayer* result = KeltoWarsResultLayer::instance();
    // A result layer that already has a parent must not be set up or added a second time.
    if (!result || result->getParent()) return;
    result->initKeltoWarsResultLayer(mode);
    ScreenUI::instance()->addGameLayerChild(result);
}

void KeltoWarsProcessLayer::endBossBattle(int mode) {
    TMSound::shared()->pushMusic("sound/state_game.mp3", 0);
    // The player is gone without the result screen's close-all: nothing else clears this.
    GameLayer::instance()->isWarsPlaying = false;
    // Closing comes before the notice below, so whoever reacts to it finds no current player and
    // can have a new one built. The close may also destroy this object; the lines after it use the
    // mode argument and shared objects, and must not touch members.
    closeWarsButtDown();
    if (mode == kWorldBossMode) {
        KTBossController::shared()->endBattle();
    } else {
        TMMessageManager::shared()->postMessage(kt::msg::kCoalitionBossFightEnded);
    }
}

void KeltoWarsProcessLayer::closeWarsButtDown() {
    setTouchEnabled(false);
    // Cleared before the removal, so code that runs during it gets null from existing() instead of
    // a player on its way out.
    if (gPlayer == this) gPlayer = nullptr;
    // The hub takes the player off its popup stack. Without a hub the player detaches itself from
    // its parent, and with neither there is nothing to remove.
    if (ScreenUI* hub = ScreenUI::existing()) {
        hub->removeGameLayerChild(this);
    } else if (getParent()) {
        removeFromParentAndCleanup(true);
    }
}
