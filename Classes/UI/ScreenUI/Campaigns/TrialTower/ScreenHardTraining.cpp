/*
 * Runs the trial tower screen: scenery built once in init, and a content layer that is emptied and
 * refilled as the player moves between the door, stage and buff pages. initScreenHardTraining is
 * the usual entry to a page; it takes towerDocument from the shared tower data and calls the
 * page's builder. Starting a climb, picking a buff, sweeping and jumping end in a request to the
 * server, not in a page change here. Stars and step are read live through current(), while the
 * builders take the mode from towerDocument. The builders place their nodes by effect and add them
 * to content, so init has to succeed first.
 */
#include "Classes/UI/ScreenUI/Campaigns/TrialTower/ScreenHardTraining.h"

#include <string>

#include "Classes/UI/ScreenUI/Battle/KeltoWarsProcessLayer.h"
#include "Classes/UI/ScreenUI/Campaigns/TrialTower/ReturnHardTrainingData.h"
#include "Classes/UI/ScreenUI/Campaigns/TrialTower/ScreenHardTrainingLeaderboard.h"
#include "Classes/UI/ScreenUI/Campaigns/TrialTower/ScreenHardTrainingReadMe.h"
#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/UI/Shell/ScreenUI.h"
#include "Classes/data/KTClamped.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/net/KTServerProtocol.h"
#include "Classes/widgets/BoFont.h"
#include "Classes/widgets/KTAttributeControl.h"
#include "Classes/widgets/MyMessageNotice.h"
#include "Classes/widgets/PageOfCard.h"
#include "Classes/widgets/UIFactory.h"
#include "engine/LabelBMFont.h"
#include "engine/Log.h"
#include "framework/TMUtils.h"

using kt::json::element;
using kt::json::intAt;
using kt::json::member;
using kt::json::toDouble;

namespace {

constexpr const char* kFont = "FZYHJW.ttf";
constexpr const char* kGreenDigits = "buld_lvsezi.fnt";
constexpr const char* kBlueDigits = "buld_lansezi.fnt";
// Value of current_mode while no climb is running; 0 is the attack mode and 1 the defence mode.
constexpr int kNoClimb = -1;
constexpr int kTipChallenges = 51335;
constexpr int kTipBest = 51336;
// First of six consecutive tips, one for each hardTrainingMode from 0 to 5, so 51337 to 51342; the
// ranking tip follows right after.
constexpr int kTipFirstGroup = 51337;
constexpr int kTipRanking = 51343;
constexpr int kTipUnranked = 51344;
constexpr int kTipGroupStars = 51345;
constexpr int kTipOptionCost = 51275;
constexpr int kTipStage = 51371;
constexpr int kTipNoChallenge = 50317;
constexpr int kTipOtherMode = 50336;
constexpr int kTipNoSkip = 50468;
constexpr int kTipNoSweep = 50906;
constexpr int kTipSweepNow = 50916;
constexpr int kTipNoJump = 50909;
constexpr int kTutorialChallenges = 200001;
constexpr int kTutorialAttack = 200002;
constexpr int kTutorialDefence = 200003;
constexpr int kTutorialRanking = 200004;
const engine::Color3B kWhite(255, 255, 255);
const engine::Color3B kOrange(255, 127, 0);
const engine::Color3B kBlack(0, 0, 0);
const engine::Color3B kBrown(47, 17, 3);

ReturnHardTrainingData* tower() { return ReturnHardTrainingData::shared(); }
// Reads the shared tower data directly, so it shows changes made after towerDocument was taken.
const Json::Value& current() { return member(tower()->hardTraining, "current"); }
const Json::Value& config() { return KTStatic::shared()->getConfigJson("bloodBattle"); }
std::string tip(int id) { return KTStatic::shared()->getTipByID(id); }
void toast(int id) { MyMessageNotice::openMessageNotice(tip(id).c_str(), 0); }
engine::Size win() { return GameLayer::instance()->winSize; }
bool smallScreen() { return GameLayer::instance()->getScreenProportion() < 1.7f; }

// A switch of the player's VIP row; VIP 0 has none.
bool vipAllows(const char* key) {
    const int vip = ReturnBaseData::instance()->getvip_level();
    if (vip <= 0) return false;
    // Rows start at VIP 1, so VIP 3 reads row 2; a switch counts as on when it is not zero.
    return intAt(element(KTStatic::shared()->table(KTTable::Vip), vip - 1), key) != 0;
}

// An entry of a per-level array: a level below 1 or past the array reads 0.
double levelValue(const char* array, int level) {
    const Json::Value& values = member(config(), array);
    if (level < 1 || !values.isArray() || level > static_cast<int>(values.size())) return 0;
    // Levels count from 1: with an array of 0.05, 0.1, 0.15, level 2 gives 0.1, and level 4 has
    // already been turned into 0 by the test above.
    return toDouble(element(values, level - 1));
}

engine::LabelTTF* stroke(const std::string& text, float size, const engine::Color3B& colour) {
    return BoFont::createStroke(text.c_str(), kFont, size, colour, 1, kBlack);
}

engine::LabelBMFont* digits(const std::string& text, const char* font) {
    return engine::LabelBMFont::create(text, font);
}

// Mode 0 takes the attack figure; every other value, kNoClimb included, takes the defence one.
int sweepValue(const Json::Value& base) {
    return intAt(base, intAt(base, "current_mode") == 0 ? "sweepAtk" : "sweepDef");
}

}  // namespace

// Builds what the pages share and leaves content empty, so initScreenHardTraining has to follow
// before there is a page to see. The pages hang their layout from the position and height of
// effect, so moving it here moves them too.
bool ScreenHardTraining::init() {
    if (!KTLayer::init()) return false;
    use("TP/HardTraining.plist");
    use("TP/VIP.plist");
    use("TP/XinShouLiBao.plist");
    const float W = win().width, H = win().height;
    const Frame f = frame();
    const int priority = getTouchPriority();

    backButton = TMButton::buttonWithSpriteName("backButt.png", priority, this,
                                                engine::selector(&ScreenHardTraining::closeButtDown), 0.9f);
    backButton->setName("back");
    const engine::Size bs = backButton->getContentSize();
    backButton->setPosition(W - bs.width / 2, f.notice.y - f.noticeH / 2 - bs.height / 2);

    normalBackground = engine::Sprite::createWithSpriteFrameName("sl_diwen.png");
    normalBackground->setAnchorPoint(engine::Vec2(0.5f, 1));
    // Both backgrounds are pinned by their top edge to the same spot; showType decides which one
    // is seen.
    normalBackground->setPosition(W / 2, H);
    nightmareBackground = engine::Sprite::createWithSpriteFrameName("sl_diwen1.png");
    nightmareBackground->setAnchorPoint(engine::Vec2(0.5f, 1));
    nightmareBackground->setPosition(W / 2, H);
    const float bgH = normalBackground->getContentSize().height;
    engine::Sprite* vipBack = engine::Sprite::createWithSpriteFrameName("vip_di.png");
    vipBack->setAnchorPoint(engine::Vec2(0.5f, 1));
    vipBack->setPosition(W / 2, H - bgH / 2);
    addChild(vipBack);
    nightmarePanel = engine::Sprite::createWithSpriteFrameName("xslb_bg.png");
    nightmarePanel->setAnchorPoint(engine::Vec2(0.5f, 1));
    nightmarePanel->setPosition(W / 2, H - bgH / 2);
    nightmarePanel->setVisible(false);
    addChild(nightmarePanel);
    nightmareOverlay = engine::Sprite::createWithSpriteFrameName("sl_emxiaoguo.png");
    nightmareOverlay->setAnchorPoint(engine::Vec2(0, 0));
    nightmareOverlay->setPosition(0, f.bottom.y + f.bottomH / 2);

    engine::Sprite* skipBox = engine::Sprite::createWithSpriteFrameName("closeBattleDi.png");
    skipBox->setName("skipBox");
    skipBox->setScale(0.8f);
    const engine::Size box = skipBox->getContentSize();
    skipBox->setPosition(0.8f * W, H - bgH - box.height / 4 - 10);
    TMButton* choose = TMButton::buttonWithSpriteFrameName(
        "closeBattleChoose.png", priority, this, engine::selector(&ScreenHardTraining::closeBattleFlash), 0.9f);
    choose->setName("skip");
    choose->setPosition(0.2f * box.width, box.height / 2);
    skipBox->addChild(choose);
    engine::Sprite* skipText = engine::Sprite::createWithSpriteFrameName("closeBattleText.png");
    skipText->setPosition(box.width / 2, box.height / 2);
    skipBox->addChild(skipText);
    // This sprite's visibility is the skip setting itself: closeBattleFlash flips it and writes
    // nothing else. It starts off, and it shares the button's position because both are children
    // of skipBox.
    skipMark = engine::Sprite::createWithSpriteFrameName("closeBattleMark.png");
    skipMark->setName("skipMark");
    skipMark->setPosition(choose->getPosition());
    skipMark->setVisible(false);
    skipBox->addChild(skipMark);
    TMButton* rules = TMButton::buttonWithSpriteFrameName("ss_shuoming.png", priority, this,
                                                          engine::selector(&ScreenHardTraining::readMeBtnDown), 0.9f);
    rules->setName("rules");
    rules->setPosition(0.6f * rules->getContentSize().width, skipBox->getPositionY() + 10);

    // The z values order the scenery. vipBack and nightmarePanel were added earlier without one
    // and so lie under both backgrounds, while content at 6 lies over the back button at 5.
    addChild(nightmareOverlay, 0);
    addChild(normalBackground, 1);
    addChild(nightmareBackground, 2);
    addChild(skipBox, 3);
    addChild(rules, 4);
    addChild(backButton, 5);

    effect = engine::Sprite::create("someBgEffect.png");
    effect->setPosition(W / 2, H - 0.7f * bgH - 4);
    addChild(effect, 3);
    const engine::Vec2 e = effect->getPosition();
    const float ew = effect->getContentSize().width;
    engine::Sprite* star = engine::Sprite::createWithSpriteFrameName("sl_xing.png");
    star->setPosition(e.x - 0.35f * ew, e.y);
    addChild(star, 3);
    starLabel = engine::LabelTTF::create("", kFont, 12);
    starLabel->setName("stars");
    starLabel->setAnchorPoint(engine::Vec2(0, 0.5f));
    starLabel->setPosition(star->getPositionX() + star->getContentSize().width / 2, e.y);
    addChild(starLabel, 3);
    refreshStarLabel();
    const float attackW = engine::Sprite::sizeOfName("gongjiliIcon.png").width;
    const float attackH = engine::Sprite::sizeOfName("gongjiliIcon.png").height;
    const float defenceH = engine::Sprite::sizeOfName("fangyuliIcon.png").height;
    if (KTAttributeControl* attack = KTAttributeControl::createWithAttr(5, kBrown)) {
        attack->setPosition(e.x - attackW, e.y - attackH / 2);
        addChild(attack, 3);
    }
    if (KTAttributeControl* defence = KTAttributeControl::createWithAttr(6, kBrown)) {
        defence->setPosition(e.x + 0.15f * ew, e.y - defenceH / 2);
        addChild(defence, 3);
    }
    // Holds what belongs to the current page. Emptying it clears the page and leaves the scenery
    // above untouched.
    content = engine::Layer::create();
    content->setName("content");
    addChild(content, 6);
    return true;
}

// Shows the stars still to spend over the stars earned: 30 in total with 12 used gives 18/30. It
// may run before the label exists and then does nothing.
void ScreenHardTraining::refreshStarLabel() {
    if (!starLabel) return;
    const int total = intAt(current(), "total_stars");
    starLabel->setString(TMFormat("%i/%i", kt::clamped::sub(total, intAt(current(), "used_stars")), total));
}

// Switches to page p. Old nodes go first, then the stored pointers to them are nulled, so none is
// left dangling. towerDocument is set before a builder runs because the builders read it. A value
// of p that matches no page leaves content empty.
void ScreenHardTraining::initScreenHardTraining(int p) {
    content->removeAllChildrenWithCleanup(true);
    for (TMButton*& b : optionButtons) b = nullptr;
    for (engine::LabelTTF*& l : bestLabels) l = nullptr;
    // Set before the builder, because ht_layer_02 may move page on to kBuffPage and that later
    // value has to stay.
    page = p;
    refreshStarLabel();
    towerDocument = tower()->get_hardTraining();
    if (p == kDoorPage) ht_door_layer();
    if (p == kBuffPage) ht_layer_01(0);
    if (p == kStagePage) ht_layer_02();
}

// Type 1 is nightmare. Of the two switch buttons, the one for the type not in use is shown, so a
// press leads to the other type. Where content has no such buttons the lookup finds nothing and
// just the scenery changes.
void ScreenHardTraining::showType() {
    const bool nightmare = tower()->hardTrainingType == 1;
    normalBackground->setVisible(!nightmare);
    nightmareBackground->setVisible(nightmare);
    nightmareOverlay->setVisible(nightmare);
    nightmarePanel->setVisible(nightmare);
    if (engine::Node* n = content->getChildByName("normal")) n->setVisible(nightmare);
    if (engine::Node* n = content->getChildByName("nightmare")) n->setVisible(!nightmare);
}

// Builds the door page with the challenge count, the two mode buttons, the ranking and the type
// switch. It also stores challengeLimit and challengedCount, which to_ht_layer_01 tests later, so
// a climb is judged by the figures from the last build of this page.
void ScreenHardTraining::ht_door_layer() {
    const float W = win().width, H = win().height;
    const Frame f = frame();
    const int priority = getTouchPriority();
    const bool small = smallScreen();
    const Json::Value& base = member(towerDocument, "base");
    challengeLimit = KTStatic::shared()->getConfigData("bloodBattle");
    challengedCount = intAt(base, "challenged");

    engine::LabelTTF* challenges =
        engine::LabelTTF::create(TMSafeFormat(tip(kTipChallenges), {challengedCount, challengeLimit}), kFont, 18);
    challenges->setName("challenges");
    challenges->setColor(kWhite);
    challenges->setAnchorPoint(engine::Vec2(0, 0.5f));
    challenges->setScale(0.7f);
    challenges->setTutorialTag(kTutorialChallenges);
    const float lineY = effect->getPositionY() - effect->getContentSize().height / 2 - 10;
    // Anchored at its left end and scaled to 0.7, the label stops 0.06 of its unscaled width short
    // of the right edge: 100 wide with W 320, it runs from 244 to 314.
    challenges->setPosition(W - 0.76f * challenges->getContentSize().width, lineY);
    content->addChild(challenges);

    const engine::Vec2 P(W / 2, (small ? 0.35f : 0.4f) * H);
    const float a = small ? 0.4f : 0.5f, b = small ? 0.2f : 0.3f;
    TMButton* attack = TMButton::buttonWithSpriteFrameName("sl_qiangxianniu.png", priority, this,
                                                           engine::selector(&ScreenHardTraining::attackModeDown), 0.9f);
    attack->setName("attack");
    attack->setTutorialTag(kTutorialAttack);
    attack->setPosition(P.x, P.y + a * attack->getContentSize().height);
    TMButton* defence = TMButton::buttonWithSpriteFrameName(
        "sl_huweibuduianniu.png", priority, this, engine::selector(&ScreenHardTraining::defendModeDown), 0.9f);
    defence->setName("defence");
    defence->setTutorialTag(kTutorialDefence);
    defence->setPosition(P.x, P.y - b * defence->getContentSize().height);
    const char* bestKeys[] = {"best_atk", "best_def"};
    // Fractions of the button's size, since each label is a child of its button and shrinks with
    // it on small screens.
    const engine::Vec2 bestAt[] = {{0.4f, 0.65f}, {0.15f, 0.6f}};
    TMButton* modes[] = {attack, defence};
    for (int i = 0; i < 2; ++i) {
        const engine::Size s = modes[i]->getContentSize();
        bestLabels[i] = engine::LabelTTF::create(TMSafeFormat(tip(kTipBest), {intAt(base, bestKeys[i])}), kFont, 15);
        bestLabels[i]->setName("best");
        bestLabels[i]->setColor(kWhite);
        bestLabels[i]->setAnchorPoint(engine::Vec2(0, 0.5f));
        bestLabels[i]->setPosition(bestAt[i].x * s.width, bestAt[i].y * s.height);
        modes[i]->addChild(bestLabels[i]);
        if (small) modes[i]->setScale(0.9f);
        content->addChild(modes[i]);
    }
    const int mode = intAt(base, "current_mode");
    // Without a climb both buttons stay in colour and no marker is made. The press handlers test
    // the mode on their own, so the grey look is a hint and not the thing that blocks the other
    // mode.
    if (mode != kNoClimb) {
        for (int i = 0; i < 2; ++i) {
            engine::Sprite* marker = engine::Sprite::createWithSpriteFrameName("sl_chuangguanzhong.png");
            marker->setName(i == 0 ? "attackMarker" : "defenceMarker");
            const float mw = marker->getContentSize().width, bh = modes[i]->getContentSize().height;
            marker->setPosition(modes[i]->getPositionX() + (i == 0 ? 1.5f : -1.5f) * mw,
                                modes[i]->getPositionY() + (i == 0 ? 0.3f : 0.25f) * bh);
            marker->runAction(UIFactory::createUpDownAnimationAction(0.5f));
            content->addChild(marker, 1);
            // The other mode's button is grey and shows no marker.
            const bool other = (mode == 1 && i == 0) || (mode == 0 && i == 1);
            if (other) {
                modes[i]->setGrayScale(true, true);
                marker->setVisible(false);
            }
        }
    }

    TMButton* rank = TMButton::buttonWithSpriteFrameName("fight_listButt.png", priority, this,
                                                         engine::selector(&ScreenHardTraining::rankButtDown), 0.9f);
    rank->setName("leaderboard");
    rank->setTutorialTag(kTutorialRanking);
    const engine::Size rs = rank->getContentSize();
    const float bottomTop = f.bottom.y + f.bottomH / 2;
    rank->setPosition(W - rs.width / 2, bottomTop + 0.3f * rs.height + rs.height / 2);
    content->addChild(rank);

    const int myRank = tower()->hardTrainingMyRank;
    // A rank below 1 shows the unranked tip instead of a number. Group 2 reads tip 51339; a group
    // outside 0 to 5 leaves the brackets empty, as its sum would point at an unrelated tip.
    const std::string rankText = myRank < 1 ? tip(kTipUnranked) : std::to_string(myRank);
    const int group = tower()->hardTrainingMode;
    const std::string groupName = group >= 0 && group <= 5 ? tip(kTipFirstGroup + group) : std::string();
    engine::LabelTTF* ranking = engine::LabelTTF::create(
        TMFormat("%s：%s(%s)", tip(kTipRanking).c_str(), rankText.c_str(), groupName.c_str()), kFont, 18);
    ranking->setName("ranking");
    ranking->setColor(kWhite);
    ranking->setScale(0.7f);
    ranking->setAnchorPoint(engine::Vec2(0, 0.5f));
    ranking->setPosition(0, lineY);
    content->addChild(ranking);

    TMButton* normal = TMButton::buttonWithSpriteFrameName(
        "sl_ptmoshi.png", priority, this, engine::selector(&ScreenHardTraining::changeNormalBtnDown), 0.9f);
    normal->setName("normal");
    TMButton* nightmare = TMButton::buttonWithSpriteFrameName(
        "sl_emmoshi.png", priority, this, engine::selector(&ScreenHardTraining::changeNightmareTypeDown), 0.9f);
    nightmare->setName("nightmare");
    for (TMButton* s : {normal, nightmare}) {
        // Both switch buttons share one spot. showType finds them by name in content, so it has to
        // run after they are added, and it leaves one of them visible.
        s->setPosition(s->getContentSize().width / 2, rank->getPositionY());
        content->addChild(s);
    }
    if (small) {
        for (TMButton* s : {rank, normal, nightmare}) s->setScale(0.8f);
    }
    showType();
}

// Back leads from buff to stage, from stage to door, and from door out of the screen. On the buff
// page the button is off until to_ht_layer_02 turns it on again. Removal may release the screen,
// so the method returns without touching a member afterwards.
void ScreenHardTraining::closeButtDown(engine::Object*) {
    if (page == kDoorPage) {
        if (ScreenUI* hub = ScreenUI::existing()) {
            hub->removeScreenUIChild(this);
        } else if (getParent()) {
            removeFromParentAndCleanup(true);
        }
        return;
    }
    initScreenHardTraining(page == kBuffPage ? kStagePage : kDoorPage);
}

void ScreenHardTraining::readMeBtnDown(engine::Object*) {
    if (ScreenHardTrainingReadMe* rules = ScreenHardTrainingReadMe::create())
        if (ScreenUI* hub = ScreenUI::existing()) hub->addGameLayerChild(rules);
}

// The board is put on screen before the request for its data goes out. The request names the
// current type and is sent even when there is no hub to show the board.
void ScreenHardTraining::rankButtDown(engine::Object*) {
    ScreenHardTrainingLeaderboard* board = ScreenHardTrainingLeaderboard::create();
    ScreenUI* hub = ScreenUI::existing();
    if (board && hub) hub->addScreenUiChild(board);
    KTServerProtocol::sendProtocol_hardTrainingLeaderBoard(tower()->hardTrainingType);
}

bool ScreenHardTraining::canCloseBattleFlash() const { return vipAllows("autoTower"); }

void ScreenHardTraining::closeBattleFlash(engine::Object*) {
    if (!canCloseBattleFlash()) {
        toast(kTipNoSkip);
        return;
    }
    skipMark->setVisible(!skipMark->isVisible());
}

// Goes on when no climb is running or when the running one is an attack climb; a defence climb
// brings up the tip instead. defendModeDown is the mirror image, with 1 in place of 0.
void ScreenHardTraining::attackModeDown(engine::Object*) {
    const int mode = intAt(member(towerDocument, "base"), "current_mode");
    if (mode == 0 || mode == kNoClimb) {
        to_ht_layer_01(0);
    } else {
        toast(kTipOtherMode);
    }
}

void ScreenHardTraining::defendModeDown(engine::Object*) {
    const int mode = intAt(member(towerDocument, "base"), "current_mode");
    if (mode == 1 || mode == kNoClimb) {
        to_ht_layer_01(1);
    } else {
        toast(kTipOtherMode);
    }
}

// Asks the server to start or resume a climb in the given mode; it builds no page itself. With a
// limit of 3 and 3 challenges made, a new climb is refused because 3 < 3 fails, while a running
// one passes 3 <= 3. The running mode comes from the live data, not from towerDocument.
void ScreenHardTraining::to_ht_layer_01(int mode) {
    const int running = intAt(member(tower()->hardTraining, "base"), "current_mode");
    // A climb already running was counted when it started.
    const bool allowed = running == kNoClimb ? challengedCount < challengeLimit : challengedCount <= challengeLimit;
    if (!allowed) {
        toast(kTipNoChallenge);
        return;
    }
    KTServerProtocol::sendProtocol_cc(mode, tower()->hardTrainingType);
}

// Changes between normal, 0, and nightmare, 1. The type is stored before the rebuild because
// showType reads it. A press for the type already in use returns early, without a request.
// towerDocument is not fetched again here.
void ScreenHardTraining::switchType(int type) {
    if (tower()->hardTrainingType == type) return;
    tower()->hardTrainingType = type;
    KTServerProtocol::sendProtocol_cp(type);
    content->removeAllChildrenWithCleanup(true);
    page = kDoorPage;
    ht_door_layer();
}

void ScreenHardTraining::changeNormalBtnDown(engine::Object*) { switchType(0); }
void ScreenHardTraining::changeNightmareTypeDown(engine::Object*) { switchType(1); }

// Look and touch are switched together, so a grey back button is also a dead one.
void ScreenHardTraining::enableBack(bool on) {
    backButton->setGrayScale(!on, true);
    backButton->setTouchEnabled(on);
}

// Builds the buff page. Variant 0 offers the buffs on sale, priced in stars, with the bonuses held
// so far below them; variant 1 offers the next-day buffs at no cost, with the last day's best
// below. Back is turned off, so the way on is to choose. chooseOption works from the offeredBuffs
// and optionCosts filled here.
void ScreenHardTraining::ht_layer_01(int variant) {
    const float W = win().width, H = win().height;
    const int priority = getTouchPriority();
    const bool small = smallScreen();
    enableBack(false);
    engine::Sprite* title = engine::Sprite::createWithSpriteFrameName(
        variant == 0 ? "sl_zanshitigaorenzheshuxing.png" : "sl_xuanzeyixiangzhihoukaishishilian.png");
    title->setName("buffTitle");
    title->setAnchorPoint(engine::Vec2(0, 0.5f));
    if (small) title->setScale(0.5f);
    const float gap = small ? 0.1f : 0.5f, bandGap = small ? 3.f : 10.f;
    const float pw = 0.9f * W, ph = 0.4f * H;
    engine::Sprite* panel = engine::Sprite::createEmpty(engine::Size(pw, ph));
    panel->setName("buffPanel");
    panel->setAnchorPoint(engine::Vec2(0.5f, 1));
    // Leaves room for the title between effect and the panel: one scaled title height plus the
    // gap. A title 40 high at scale 0.5 with gap 0.1 takes 22, which is why the title is scaled
    // before this line.
    const float top = effect->getPositionY() - effect->getContentSize().height / 2 -
                      (1 + gap) * title->getContentSize().height * title->getScale();
    panel->setPosition(W / 2, top);
    content->addChild(panel);
    title->setPosition(W / 2 - pw / 2, top + title->getContentSize().height * title->getScale() / 2);
    content->addChild(title);
    for (float at : {1.f / 3, 2.f / 3}) {
        engine::Sprite* line = engine::Sprite::createWithSpriteFrameName("sl_fengexian.png");
        line->setPosition(at * pw, ph / 2);
        panel->addChild(line);
    }

    offeredBuffs = variant == 1 ? KTStatic::shared()->getNextDayBuff() : tower()->get_new_buff_on_sale();
    const int available = kt::clamped::sub(intAt(current(), "total_stars"), intAt(current(), "used_stars"));
    const int mode = intAt(member(towerDocument, "base"), "current_mode");
    static const char* const kArrays[] = {"plusBaseNatureBuff", "plusSkillYValueBuff", "minusBaseNatureBuff",
                                          "minusSkillYValueBuff"};
    using Handler = void (ScreenHardTraining::*)(engine::Object*);
    const Handler handlers[] = {&ScreenHardTraining::trainingButt01Down, &ScreenHardTraining::trainingButt02Down,
                                &ScreenHardTraining::trainingButt03Down};
    // Options are built for a list of exactly three buffs; with another count the panel keeps just
    // its dividers.
    if (offeredBuffs.isArray() && offeredBuffs.size() == 3) {
        for (int i = 0; i < 3; ++i) {
            const Json::Value& entry = offeredBuffs[i];
            const int kind = kt::json::toInt(element(member(entry, "id"), 0));
            // Read as a double because its meaning depends on the variant: variant 1 takes it as a
            // fraction, 0.15 giving 15, while variant 0 takes it as a level into the config
            // arrays.
            const double type = toDouble(element(member(entry, "type"), 0));
            // Centres of three equal columns: for pw 288 they are 48, 144 and 240, with the
            // dividers at 96 and 192.
            const float x = pw / 6 + i * pw / 3;
            // Kinds 0 and 2 have a picture for each mode: kind 2 in mode 1 gives sl_2_1.png, while
            // kind 3 gives sl_3.png in both.
            const std::string picture =
                kind == 0 || kind == 2 ? TMFormat("sl_%i_%i.png", kind, mode) : TMFormat("sl_%i.png", kind);
            engine::Sprite* icon = engine::Sprite::createWithSpriteFrameName(picture);
            icon->setTag(i);
            icon->setPosition(x, ph / 2);
            panel->addChild(icon);
            const int level = static_cast<int>(type);
            // In variant 0, kinds 0 to 3 index kArrays, so its order must match the kind numbers.
            // Kind 4 is a flat 100, and another kind shows 0.
            double value = 0;
            if (variant == 1) {
                value = type * 100;
            } else if (kind >= 0 && kind <= 3) {
                value = 100 * levelValue(kArrays[kind], level);
            } else if (kind == 4) {
                value = 100;
            }
            // The percent sign is the full-width character, which the formatter takes as plain
            // text, so it needs no doubling.
            engine::LabelBMFont* valueLabel = digits(TMFormat("%.0f％", value), kGreenDigits);
            valueLabel->setName(TMFormat("value%d", i));
            const float iconBottom = ph / 2 - icon->getContentSize().height / 2;
            valueLabel->setPosition(x, iconBottom - 8);
            panel->addChild(valueLabel);
            optionCosts[i] = variant == 0 ? static_cast<int>(levelValue("depleteStar", level)) : 0;
            if (variant == 0) {
                engine::LabelTTF* cost = stroke(TMSafeFormat(tip(kTipOptionCost), {optionCosts[i]}), 12, kOrange);
                cost->setName(TMFormat("cost%d", i));
                cost->setScale(0.85f);
                cost->setPosition(x, valueLabel->getPositionY() - 14);
                panel->addChild(cost);
            }
            TMButton* option = TMButton::buttonWithSpriteName("xlw_gongjizengjia.png", priority, this,
                                                              engine::selector(handlers[i]), 0.9f);
            option->setName(TMFormat("option%d", i));
            if (small) option->setScale(0.8f);
            option->setPosition(x, (small ? 0.4f : 0.6f) * option->getContentSize().height);
            // An option that costs more than the stars left is grey and dead, such as 5 against 4.
            // An equal cost is still allowed.
            if (optionCosts[i] > available) {
                option->setGrayScale(true, true);
                option->setTouchEnabled(false);
            }
            panel->addChild(option);
            optionButtons[i] = option;
        }
    }

    engine::Sprite* band = engine::Sprite::createWithSpriteFrameName("sl_heisediwen.png");
    band->setName("band");
    band->setAnchorPoint(engine::Vec2(0.5f, 1));
    band->setPosition(W / 2, top - ph - bandGap);
    content->addChild(band);
    if (variant == 1) {
        engine::Sprite* last = engine::Sprite::createWithSpriteFrameName("sl_shangcichuangguan.png");
        const engine::Size bs = band->getContentSize();
        last->setPosition(bs.width / 2, bs.height / 2);
        band->addChild(last);
        engine::LabelBMFont* best = digits(std::to_string(intAt(current(), "last_day_best")), kGreenDigits);
        best->setName("lastDayBest");
        const engine::Size ls = last->getContentSize();
        best->setPosition(last->getPositionX() - 0.08f * ls.width, last->getPositionY() + 0.26f * ls.height);
        band->addChild(best);
    } else {
        addBonusRows(band);
    }
}

// n is checked against the list as well as against 0 to 2, so a press without a matching buff is
// ignored. The cost is handed over before to_ht_layer_02 runs, because that method redraws the
// star label.
void ScreenHardTraining::chooseOption(int n) {
    if (n < 0 || n > 2 || !offeredBuffs.isArray() || static_cast<int>(offeredBuffs.size()) <= n) return;
    tower()->set_used_stars(optionCosts[n]);
    to_ht_layer_02(kt::json::toInt(element(member(offeredBuffs[n], "id"), 0)), optionCosts[n]);
}

// Ends the buff choice: back works again, the stars are redrawn and the pick goes to the server.
// The second argument, the cost, is not used here, and page remains kBuffPage.
void ScreenHardTraining::to_ht_layer_02(int buffIndex, int) {
    enableBack(true);
    refreshStarLabel();
    KTServerProtocol::sendProtocol_cf(buffIndex, tower()->hardTrainingType);
}

// Puts the bonuses into the order of kPictures in addBonusRows. Entry 0 includes a base of 100,
// which is taken off. With entry 0 at 120, 2 at 10, 3 at 15 and 5 at 5, attack mode gives 20, 0,
// 10, 0, 15, 5 and defence mode gives 0, 20, 10, 15, 0, 5.
Json::Value ScreenHardTraining::getNewInforJson() const {
    const Json::Value& got = member(current(), "buff_got");
    const bool attackMode = intAt(member(towerDocument, "base"), "current_mode") == 0;
    const int own = kt::clamped::sub(intAt(got, "0"), 100);
    Json::Value values(Json::arrayValue);
    values.append(attackMode ? own : 0);
    values.append(attackMode ? 0 : own);
    values.append(intAt(got, "2"));
    values.append(attackMode ? 0 : intAt(got, "3"));
    values.append(attackMode ? intAt(got, "3") : 0);
    values.append(intAt(got, "5"));
    return values;
}

void ScreenHardTraining::addBonusRows(engine::Node* band) {
    static const char* const kPictures[] = {"sl_gongjilijiacheng.png",       "sl_fangyulijiacheng.png",
                                            "sl_renshuxiaoguotigao.png",     "sl_jiangdiduishougongjili.png",
                                            "sl_jiangdiduishoufangyuli.png", "sl_jiangdiduishourenshuxiaoguo.png"};
    const Json::Value values = getNewInforJson();
    const engine::Size bs = band->getContentSize();
    for (int column = 0; column < 2; ++column) {
        float y = bs.height - 8;
        for (int row = 0; row < 3; ++row) {
            // Fills column by column: column 1, row 2 is entry 5. The index serves both kPictures
            // and values, so the two must keep the same order and length.
            const int i = 3 * column + row;
            engine::Sprite* picture = engine::Sprite::createWithSpriteFrameName(kPictures[i]);
            picture->setAnchorPoint(engine::Vec2(0, 0.5f));
            const float h = picture->getContentSize().height;
            picture->setPosition(column == 0 ? 10.f : bs.width / 2, y - h / 2);
            band->addChild(picture);
            engine::LabelBMFont* value = digits(TMFormat("%i％", kt::json::toInt(values[i])), kGreenDigits);
            value->setName(TMFormat("bonus%d", i));
            value->setAnchorPoint(engine::Vec2(0, 0.5f));
            value->setScale(0.8f);
            value->setPosition(picture->getPositionX() + picture->getContentSize().width, picture->getPositionY());
            band->addChild(value);
            y -= h;
        }
    }
}

// Builds the stage page. A cleared tower gets a banner with a retry button and nothing more;
// otherwise there are the stage line, three fights, jump, sweep and the bonuses. When a buff
// choice is due, the finished page is thrown away at the end in favour of the buff page.
void ScreenHardTraining::ht_layer_02() {
    const float W = win().width;
    const Frame f = frame();
    const int priority = getTouchPriority();
    const bool small = smallScreen();
    const engine::Vec2 e = effect->getPosition();
    const float eh = effect->getContentSize().height;
    if (tower()->getIsThrough()) {
        engine::Sprite* cleared = engine::Sprite::createWithSpriteFrameName("sl_tongguan.png");
        cleared->setName("cleared");
        cleared->setPosition(e.x, e.y - eh / 2 - cleared->getContentSize().height / 2);
        content->addChild(cleared);
        const engine::Size cs = cleared->getContentSize();
        engine::LabelTTF* name = engine::LabelTTF::create(ReturnBaseData::instance()->getPlayerName(), kFont, 25);
        name->setName("playerName");
        name->setColor(kBlack);
        name->setPosition(0.61f * cs.width, 0.53f * cs.height);
        cleared->addChild(name);
        TMButton* retry = TMButton::buttonWithSpriteFrameName(
            "sl_retry.png", priority, this, engine::selector(&ScreenHardTraining::retryButtDown), 0.9f);
        retry->setName("retry");
        retry->setPosition(cleared->getPositionX(), cleared->getPositionY() - 0.4f * cs.height);
        content->addChild(retry);
        return;
    }
    const Json::Value& cur = current();
    const int S = intAt(cur, "step");
    const float K = small ? 0.55f : 0.7f, r = small ? 1.f : 1.2f;
    engine::Sprite* bar = engine::Sprite::createWithSpriteFrameName("vip_heitiao.png");
    bar->setName("stageBar");
    const float barH = bar->getContentSize().height;
    bar->setPosition(e.x, e.y - eh - K * barH + 4);
    content->addChild(bar);
    // step counts from 0, so step 4 shows as stage 5, and the reward level beside it gets the same
    // shift. The clamped addition keeps the largest int from wrapping.
    engine::LabelTTF* stage = stroke(
        TMSafeFormat(tip(kTipStage),
                     {kt::clamped::add(S, 1), kt::clamped::add(KTStatic::shared()->getHaveLastRewardLevel(S), 1)}),
        12, kOrange);
    stage->setName("stage");
    stage->setScale(0.8f);
    stage->setPosition(bar->getContentSize().width / 2, barH / 2);
    bar->addChild(stage);

    const Json::Value& groups = member(cur, "group");
    const Json::Value& stars = member(config(), "BloodBattleStar");
    using Handler = void (ScreenHardTraining::*)(engine::Object*);
    const Handler handlers[] = {&ScreenHardTraining::fightButt01Down, &ScreenHardTraining::fightButt02Down,
                                &ScreenHardTraining::fightButt03Down};
    for (int i = 0; i < 3; ++i) {
        engine::Sprite* row = engine::Sprite::create("sl_dabishua.png");
        row->setTag(10 + i);
        row->setName(TMFormat("group%d", i));
        const engine::Size rs = row->getContentSize();
        // Each row lies r row heights below the one before: at 1.2 a row 50 high leaves 10 between
        // neighbours, at 1 they touch.
        row->setPosition(W / 2, bar->getPositionY() - barH / 2 - K * rs.height - i * r * rs.height);
        content->addChild(row);
        const Json::Value& group = element(groups, i);
        const int leader = kt::json::toInt(element(
            element(member(KTStatic::shared()->table(KTTable::BbNpc), std::to_string(intAt(group, "index"))), 0), 0));
        // Running x for the row's pieces from left to right. It stays 0 when the card cannot be
        // made, so the rest moves to the row's left edge.
        float x = 0;
        if (PageOfCard* card =
                PageOfCard::create(2, 2, Json::Value(), false, leader, false, 0, -2, false, false, -1, 0)) {
            card->setName("leader");
            card->setScale(0.8f);
            const float cw = card->getContentSize().width;
            // Scaled to 0.8, a card 100 wide is centred at 42 and ends at 82, which is the x the
            // next piece starts from.
            card->setPosition(0.42f * cw, rs.height / 2);
            row->addChild(card);
            x = card->getPositionX() + 0.4f * cw;
        }
        const float y = rs.height / 2 - rs.height / 4;
        engine::LabelBMFont* mine = digits(TMFormat("%i", intAt(cur, "hero_limit")), "buld_lanbaiwaibian.fnt");
        mine->setName("heroLimit");
        mine->setAnchorPoint(engine::Vec2(0, 0.5f));
        mine->setScale(0.8f);
        mine->setPosition(x, y);
        row->addChild(mine);
        // Content size leaves out the node's own scale, so the width is multiplied by the same 0.8
        // as above; the two have to change together.
        x += mine->getContentSize().width * 0.8f;
        engine::Sprite* vs = engine::Sprite::createWithSpriteFrameName("sl_vs.png");
        vs->setAnchorPoint(engine::Vec2(0, 0.5f));
        vs->setPosition(x, y);
        row->addChild(vs);
        engine::Sprite* level = engine::Sprite::createWithSpriteFrameName(TMFormat("sl_fight_%i.png", i));
        level->setAnchorPoint(engine::Vec2(0, 0));
        level->setPosition(x, y + vs->getContentSize().height / 2);
        row->addChild(level);
        x += vs->getContentSize().width;
        engine::LabelBMFont* theirs = digits(TMFormat("%i", intAt(group, "inNum")), "buld_lanbaiwaibian.fnt");
        theirs->setName("inNum");
        theirs->setAnchorPoint(engine::Vec2(0, 0.5f));
        theirs->setScale(0.8f);
        theirs->setPosition(x, y);
        row->addChild(theirs);
        x += theirs->getContentSize().width * 0.8f;
        engine::LabelTTF* reward =
            stroke(TMSafeFormat(tip(kTipGroupStars), {kt::json::toInt(element(element(stars, i), 0))}), 12, kOrange);
        reward->setName("groupStars");
        reward->setAnchorPoint(engine::Vec2(0, 0.5f));
        reward->setScale(0.7f);
        reward->setPosition(x + 4, y);
        row->addChild(reward);
        TMButton* fight = TMButton::buttonWithSpriteFrameName("sl_tiaozhananniu.png", priority, this,
                                                              engine::selector(handlers[i]), 0.9f);
        fight->setName("fight");
        fight->setPosition(rs.width - fight->getContentSize().width / 2, rs.height / 2);
        row->addChild(fight);
    }

    engine::Sprite* band = engine::Sprite::createWithSpriteFrameName("sl_heisediwen.png");
    band->setName("band");
    band->setAnchorPoint(engine::Vec2(0.5f, 0));
    band->setPosition(W / 2, f.bottom.y + f.bottomH / 2);
    content->addChild(band);
    const float lineY = band->getPositionY() + band->getContentSize().height + (small ? 0.f : 15.f);
    TMButton* jump = TMButton::buttonWithSpriteFrameName("sl_saodangguoguan.png", priority, this,
                                                         engine::selector(&ScreenHardTraining::threeBtnDown), 0.9f);
    jump->setName("jump");
    const engine::Size js = jump->getContentSize();
    jump->setPosition(W / 4, lineY + js.height / 2);
    // Stages left to the next multiple of three.
    engine::LabelBMFont* jumpCount = digits(TMFormat("%i", 3 - ((S % 3 + 1) % 3 + 3) % 3), kBlueDigits);
    jumpCount->setName("jumpCount");
    jumpCount->setScale(1.5f);
    jumpCount->setPosition(0.65f * js.width, js.height / 2 + 10);
    jump->addChild(jumpCount);
    content->addChild(jump);
    TMButton* sweep = TMButton::buttonWithSpriteFrameName("sl_nanduguoguan.png", priority, this,
                                                          engine::selector(&ScreenHardTraining::sweepBtnDown), 0.9f);
    sweep->setName("sweep");
    const engine::Size ss = sweep->getContentSize();
    sweep->setPosition(3 * W / 4, jump->getPositionY());
    const int value = sweepValue(member(towerDocument, "base"));
    engine::LabelBMFont* sweepCount = digits(TMFormat("%i", value), kBlueDigits);
    sweepCount->setName("sweepCount");
    sweepCount->setScale(0.8f);
    sweepCount->setPosition(0.62f * ss.width, ss.height / 2 - 5);
    sweep->addChild(sweepCount);
    // A sweep is open at step 0 with a non-zero figure. The grey look mirrors that, and
    // sweepBtnDown tests the same condition again on a press.
    if (S != 0 || value == 0) sweep->setGrayScale(true, true);
    content->addChild(sweep);
    addBonusRows(band);

    if (intAt(cur, "buff_need_buying") != 0) {
        // A due buff choice replaces the stage page at once.
        offeredBuffs = tower()->get_new_buff_on_sale();
        // The nodes built above are dropped here, so no later line may use them; that is why this
        // check comes last.
        content->removeAllChildrenWithCleanup(true);
        page = kBuffPage;
        // An empty sale list selects variant 1, and ht_layer_01 then replaces offeredBuffs with
        // the next-day buffs.
        ht_layer_01(offeredBuffs.empty() ? 1 : 0);
    }
}

// Starts the fight against one of the three groups, noting the group in the tower data before the
// battle command goes out. step enters the mission name as stored, counting from 0, so it is one
// less than the stage shown on the bar.
void ScreenHardTraining::fightButtDown(int group) {
    tower()->set_bloodFightStatus(group);
    KTStatic::missionOnBegin(TMFormat("究极试炼%d关", intAt(current(), "step")).c_str());
    KeltoWarsProcessLayer::sendCommand(false, kTowerBattleMode, group, 0, 0, -1);
}

bool ScreenHardTraining::canSweep() const { return vipAllows("wipeXbattle"); }

// Two gates with separate tips: the VIP switch first, then step 0 with a figure to sweep.
// battleMode is set before the request goes out.
void ScreenHardTraining::sweepBtnDown(engine::Object*) {
    if (!canSweep()) {
        toast(kTipNoSweep);
        return;
    }
    if (intAt(current(), "step") == 0 && sweepValue(member(towerDocument, "base")) != 0) {
        GameLayer::instance()->battleMode = kTowerBattleMode;
        KTServerProtocol::sendProtocol_cz(tower()->hardTrainingType);
    } else {
        toast(kTipSweepNow);
    }
}

bool ScreenHardTraining::canThreeBattle() const { return vipAllows("jumpThree"); }

// Needs the jumpThree switch. The flags, the battle mode and the fight status are in place before
// the request is sent, so they already hold when a reply is handled.
void ScreenHardTraining::threeBtnDown(engine::Object*) {
    if (!canThreeBattle()) {
        toast(kTipNoJump);
        return;
    }
    ReturnHardTrainingData* t = tower();
    engine::log("hardTrainingType == %d", t->hardTrainingType);
    t->skipPlayback = true;
    t->threeBattle = true;
    GameLayer::instance()->battleMode = kTowerBattleMode;
    t->set_bloodFightStatus(0);
    KTServerProtocol::sendProtocol_cy(t->hardTrainingType);
}

// Goes back to the door page without a request and without fetching towerDocument again, so the
// climb figures are those already held. content is emptied first because ht_door_layer adds nodes
// and removes none.
void ScreenHardTraining::retryButtDown(engine::Object*) {
    content->removeAllChildrenWithCleanup(true);
    page = kDoorPage;
    ht_door_layer();
}
