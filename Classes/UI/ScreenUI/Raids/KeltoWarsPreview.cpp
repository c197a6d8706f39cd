/*
 * Builds the pre-fight popup and turns a press of its button into a fight, a quick grab or a
 * paid-challenge alert. initKeltoWarsPreview stores the kind in previewKind, and the later steps
 * branch on it: the figures in addRows, the checks in challengeButtDown and the hub update on
 * closing. challengeButtDown leaves the fight's extra arguments in battleArg1 to battleArg3, where
 * startFight picks them up. A paid rank challenge stops at the alert and resumes in
 * AlertViewButtDown with those same members, so they must stay untouched in between. Opponent data
 * has to be set before the build, because the rows are filled once and not refreshed.
 */
#include "Classes/UI/ScreenUI/Raids/KeltoWarsPreview.h"

#include <string>

#include "Classes/UI/ScreenUI/Battle/KeltoWarsProcessLayer.h"
#include "Classes/UI/ScreenUI/Raids/KeltoWarsLayer.h"
#include "Classes/UI/ScreenUI/Raids/RaidsKit.h"
#include "Classes/UI/ScreenUI/Raids/ReturnQuickGrabData.h"
#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/UI/Shell/ScreenUI.h"
#include "Classes/UI/Shell/TutorialManager.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/net/KTServerProtocol.h"
#include "Classes/widgets/BoFont.h"
#include "Classes/widgets/MyMenuItemSprite.h"
#include "Classes/widgets/MyMoneyNumLabel.h"
#include "Classes/widgets/NotEnoughLayer.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/TouchDispatcher.h"
#include "framework/KTMessages.h"
#include "framework/TMMessageManager.h"
#include "framework/TMUtils.h"

namespace {

constexpr int kTipPaidChallenge = 50023;
constexpr const char* kPaidTag = "title";
// kStamina and kGold are the resource codes handed to NotEnoughLayer::openNotEnougnNotice; a false
// result from that call ends the action.
constexpr int kStamina = 1;
constexpr int kGold = 3;
constexpr int kRevengeShift = 4;
// These two work as a pair in lossOf: a loss above kRankLossTop becomes kRankLossCap. Change them
// together, or the figure will jump at the limit.
constexpr int kRankLossCap = 500000;
constexpr int kRankLossTop = 499999;
const engine::Color3B kGreen(0, 255, 0);
const engine::Color3B kYellow(255, 255, 0);
const engine::Color3B kOrange(255, 127, 0);

int pvp(const char* key) { return kt::raids::configInt("pvp", key); }
std::string plus(const char* key) { return TMFormat("+%i", pvp(key)); }
ReturnBaseData* player() { return ReturnBaseData::instance(); }

engine::LabelTTF* text(const std::string& s, float size, const engine::Color3B& colour) {
    engine::LabelTTF* l = engine::LabelTTF::create(s, kt::raids::kFont, size);
    l->setColor(colour);
    // Anchoring at the left edge, vertically centred, is what lets addRows place labels one after
    // another by their width.
    l->setAnchorPoint(engine::Vec2(0, 0.5f));
    return l;
}

}  // namespace

// ---- figures ------------------------------------------------------------------------------

int KeltoWarsPreview::lossOf(int kind, int silver, int lootLimit) {
    // One percent, with the fraction cut off: 12345 silver gives 123. From about 50 million silver
    // upwards the result stays at 500000.
    if (kind == 1 || kind == 3) {
        const int loss = static_cast<int>(static_cast<float>(silver) * 0.01f);
        return loss > kRankLossTop ? kRankLossCap : loss;
    }
    // Five percent, cut off and then held to lootLimit: 12345 silver gives 617, or 500 if the
    // limit is 500. A limit of 0 makes the loss 0 for any silver from zero up.
    if (kind == 2 || kind == 6 || kind == 8) {
        const int loss = static_cast<int>(static_cast<float>(silver) * 0.05f);
        return loss >= lootLimit ? lootLimit : loss;
    }
    return 0;
}

// A higher own level means a worse chance. Level 35 against 20 gives 15, which is "Low"; both 10
// and -10 still count as "Normal", and -20 is still "High".
const char* KeltoWarsPreview::chanceWord(int d) {
    if (d > 20) return "Very low";
    if (d > 10) return "Low";
    if (d >= -10) return "Normal";
    if (d >= -20) return "High";
    return "Very High";
}

int KeltoWarsPreview::battleMode() const {
    // Only the hub's own kinds become revenges on its enemy view; a mail's revenge is one.
    KeltoWarsLayer* hub = KeltoWarsLayer::existing();
    const bool enemies = hub && hub->currentTab == KeltoWarsLayer::kEnemies;
    // On the enemy view kind 2 becomes 6. The upper bound keeps kinds 6 and 8 as they are; without
    // it a mail revenge of kind 6 would turn into 10.
    return enemies && previewKind >= 1 && previewKind <= 3 ? previewKind + kRevengeShift : previewKind;
}

// ---- building -------------------------------------------------------------------------------

void KeltoWarsPreview::initKeltoWarsPreview(int kind, const std::string& ownName, const std::string& opponentName) {
    // The same instance can be built again for another opponent, so the old children go first. The
    // button and menu pointers are cleared with them, since they are raw pointers to nodes that
    // were just removed.
    removeAllChildrenWithCleanup(true);
    challengeButton = nullptr;
    challengeMenu = nullptr;
    previewKind = kind;
    setTouchEnabled(true);
    // Outside the tutorial the popup grows from nothing, overshoots to 1.1 and settles at 1 within
    // 0.4 seconds. Hiding it while it is scaled to zero avoids a flash at full size.
    if (!TutorialManager::shared()->inTut()) {
        runAction(engine::Sequence::create({engine::Hide::create(), engine::ScaleTo::create(0.f, 0.f),
                                            engine::Show::create(), engine::ScaleTo::create(0.2f, 1.f),
                                            engine::ScaleTo::create(0.1f, 1.1f), engine::ScaleTo::create(0.1f, 1.f)}));
    }
    const engine::Size win = GameLayer::instance()->winSize;
    engine::LayerColor* dim = engine::LayerColor::create(engine::Color4B(0, 0, 0, 255), win.width, win.height);
    // The dimming starts transparent and waits 0.2 seconds, the time the layer needs to reach full
    // scale, before it fades in.
    dim->setOpacity(0);
    dim->runAction(engine::Sequence::create({engine::DelayTime::create(0.2f), engine::FadeTo::create(0.1f, 150)}));
    addChild(dim);

    panel = engine::Sprite::createWithSpriteFrameName("bg_yellow.png");
    panel->setPosition(win.width / 2, win.height / 2);
    addChild(panel);
    const engine::Size ps = panel->getContentSize();
    // The pieces are added to this layer and not to the panel, so their positions are worked out
    // from the panel's centre in layer coordinates.
    const engine::Vec2 c = panel->getPosition();
    engine::Sprite* defender = engine::Sprite::createWithSpriteFrameName("YL_Fang.png");
    defender->setPosition(c.x + 0.25f * ps.width, c.y + 0.3f * ps.height);
    addChild(defender);
    engine::Sprite* versus = engine::Sprite::createWithSpriteFrameName("YL_VS.png");
    versus->setPosition(c.x, c.y + 0.3f * ps.height);
    addChild(versus);
    engine::Sprite* attacker = engine::Sprite::createWithSpriteFrameName("YL_Gong.png");
    attacker->setPosition(c.x - 0.25f * ps.width, c.y + 0.3f * ps.height);
    addChild(attacker);
    engine::Sprite* effect = engine::Sprite::createWithSpriteFrameName("YL_Effect.png");
    effect->setPosition(versus->getPosition());
    addChild(effect);
    // Names are shown as they are, never read as formats.
    const engine::Vec2 nameOffset(0, -0.6f * attacker->getContentSize().height);
    engine::LabelTTF* own =
        BoFont::createStroke((":" + ownName).c_str(), kt::raids::kFont, 14.4f, kt::raids::kBlack, 1, kt::raids::kWhite);
    own->setName("ownName");
    own->setPosition(attacker->getPosition() + nameOffset);
    addChild(own);
    engine::LabelTTF* other = BoFont::createStroke((":" + opponentName).c_str(), kt::raids::kFont, 14.4f,
                                                   kt::raids::kBlack, 1, kt::raids::kWhite);
    other->setName("opponentName");
    other->setPosition(defender->getPosition() + nameOffset);
    addChild(other);

    // Has to be read before addRows, which passes it to lossOf as the robbery limit.
    lootedSilverMax = kt::raids::configInt("loot", "lootedsilverMax");
    addRows(c.x, c.y, ps.width);

    challengeButton = MyMenuItemSprite::create("YL_challengeButt.png", "YL_challengeButt.png", this,
                                               engine::selector(&KeltoWarsPreview::challengeButtDown));
    challengeButton->setName("challenge");
    challengeButton->setTutorialTag(kChallengeTutorialTag);
    // Adding half the button's height makes this fraction describe its lower edge. On a panel 400
    // high that edge lies 180 below the centre on screens with a proportion under 1.7, and 160
    // below on others.
    const float below = GameLayer::instance()->getScreenProportion() < 1.7f ? 0.45f : 0.4f;
    challengeButton->setPosition(c.x, c.y - below * ps.height + challengeButton->getContentSize().height / 2);
    challengeMenu = engine::Menu::create({challengeButton});
    // With the menu at the origin, the button's position above counts in this layer's coordinates.
    challengeMenu->setPosition(0, 0);
    addChild(challengeMenu);
}

void KeltoWarsPreview::addRows(float cx, float cy, float width) {
    const int kind = previewKind;
    const bool rank = kind == 1, fragment = kind == 3, robbery = kind == 2 || kind == 6 || kind == 8;
    // A kind outside these three groups gets no rows, and lostSilver keeps its earlier value.
    if (!rank && !fragment && !robbery) return;
    lostSilver = lossOf(kind, player()->getSilver(), lootedSilverMax);
    struct Row {
        const char* caption;
        std::string silver;
        std::string exp;
        const char* thirdName;
        std::string thirdValue;
        engine::Color3B thirdColour;
        const char* name;
    };
    // This label is never added to the layer; it only serves to turn the number into the text used
    // in the lose row.
    MyMoneyNumLabel* loss = MyMoneyNumLabel::create(lostSilver, kt::raids::kFont, 14.4f);
    // A robbery shows the opener's lootText as its gain, while the other kinds take the configured
    // base silver. A null thirdName leaves the third column out, as in the lose row.
    const Row rows[2] = {
        {"Win:", robbery ? lootText : plus("baseSilverWin"), plus("baseExpWin"),
         rank       ? "Rank"
         : fragment ? "Chance"
                    : nullptr,
         rank       ? TMFormat("up to %i", opponentRank)
         : fragment ? chanceWord(player()->getLevel() - opponentLevel)
                    : std::string(),
         rank ? kYellow : kOrange, "win"},
        {"Lose:", "-" + loss->getString(), plus("baseExpLose"), nullptr, std::string(), kt::raids::kWhite, "lose"},
    };
    const float left = cx - 0.42f * width;
    for (int r = 0; r < 2; ++r) {
        const Row& row = rows[r];
        // The row offsets scale with the panel's width, not its height: at a width of 500 the rows
        // sit 25 above and 60 below the centre.
        const float y = cy + (r == 0 ? 0.05f : -0.12f) * width;
        engine::Node* line = engine::Node::create();
        line->setName(row.name);
        addChild(line);
        float x = left;
        // Places a node at the running x and moves x past it. Nodes need a left anchor and their
        // final scale before the call: the content width ignores scaling, so a 20 wide icon at
        // scale 1.5 advances x by 30 plus the gap.
        auto put = [&](engine::Node* n, float gap) {
            n->setPosition(x, y);
            line->addChild(n);
            x += n->getContentSize().width * n->getScaleX() + gap;
        };
        put(text(row.caption, 18, kt::raids::kBrown), 4);
        engine::Sprite* coin = engine::Sprite::createWithSpriteFrameName("common_silver.png");
        coin->setAnchorPoint(engine::Vec2(0, 0.5f));
        put(coin, 2);
        engine::LabelTTF* silver = text(row.silver, 14.4f, kt::raids::kBrown);
        silver->setName("silver");
        put(silver, 6);
        engine::LabelTTF* expWord = BoFont::createStroke("Exp", kt::raids::kFont, 14.4f, kGreen, 1, kt::raids::kBlack);
        expWord->setAnchorPoint(engine::Vec2(0, 0.5f));
        put(expWord, 2);
        engine::LabelTTF* exp = text(row.exp, 14.4f, kt::raids::kBrown);
        exp->setName("exp");
        put(exp, 6);
        if (row.thirdName) {
            put(text(row.thirdName, 14.4f, row.thirdColour), 2);
            engine::LabelTTF* third = text(row.thirdValue, 14.4f, kt::raids::kBrown);
            third->setName("third");
            put(third, 6);
        }
        engine::Sprite* power = engine::Sprite::createWithSpriteFrameName("powerFont.png");
        power->setScale(1.5f);
        power->setAnchorPoint(engine::Vec2(0, 0.5f));
        put(power, 2);
        // Fixed text, not a configured value. It matches the 1 that challengeButtDown asks for
        // with kStamina, so both have to change together.
        put(text("-1", 14.4f, kt::raids::kBrown), 0);
    }
}

// ---- the challenge ------------------------------------------------------------------------------

void KeltoWarsPreview::challengeButtDown(engine::Object*) {
    kt::raids::playClick();
    // Reset on each press, because the instance is reused and a robbery's monster values must not
    // carry over into a fight of another kind.
    battleArg1 = 0;
    battleArg2 = 0;
    battleArg3 = -1;
    GameLayer* root = GameLayer::instance();
    if (previewKind == 1) {
        // With 5 free challenges, the press made when 5 are already used takes the paid path.
        // Stamina is checked here before the alert opens, as AlertViewButtDown asks only for gold.
        if (player()->getTodayChallenged() >= KTStatic::shared()->getConfigData("freeChallenges")) {
            if (!NotEnoughLayer::openNotEnougnNotice(kStamina, 1)) return;
            openAlert = MyAlertView::openMyAlertView(kPaidTag, kt::raids::tip(kTipPaidChallenge).c_str(), this,
                                                     TMFormat("%i", pvp("extraChallengeCost")).c_str(), 0, nullptr);
            return;
        }
        TMMessageManager::shared()->postMessage(kt::msg::kWarsHubRefresh);
    } else if (previewKind == 3 || previewKind == 8) {
        battleArg1 = root->targetMonster;
        battleArg2 = root->targetMonsterSplit;
        // Only a kind 8 revenge carries a message id; for the other kinds the argument stays -1.
        if (previewKind == 8) battleArg3 = root->revengeMessageId;
    }
    if (!NotEnoughLayer::openNotEnougnNotice(kStamina, 1)) return;
    TutorialManager::shared()->clearMask();
    // Closing takes the layer off its parent, which may drop the last other reference. This one
    // keeps the object alive until the method returns.
    const engine::RefPtr<KeltoWarsPreview> self(this);
    ReturnQuickGrabData* quick = ReturnQuickGrabData::shared();
    // An armed quick grab matters only for kinds 2 and 3, and it bypasses startFight and with it
    // battleMode.
    if (previewKind == 3 && quick->isQuickGrab) {
        KTServerProtocol::sendProtocol_ca(targetUserId, battleArg1, battleArg2);
    } else if (previewKind == 2 && quick->isQuickGrab) {
        KTServerProtocol::sendProtocol_cd(targetUserId);
    } else {
        startFight();
    }
    closeWarsPreview();
}

void KeltoWarsPreview::startFight() {
    // The mode is worked out at this moment from the hub's current tab, not when the popup was
    // built. Both callers start the fight before closing the preview.
    KeltoWarsProcessLayer::sendCommand(false, battleMode(), targetUserId, battleArg1, battleArg2, battleArg3);
}

void KeltoWarsPreview::AlertViewButtDown(MyAlertView* alert) {
    // Goes on only for the alert opened by challengeButtDown and its button 0; any other button
    // leaves the preview open with nothing sent.
    if (!alert || alert->alertTag != kPaidTag || alert->pressedTag != 0) return;
    if (!NotEnoughLayer::openNotEnougnNotice(kGold, pvp("extraChallengeCost"))) return;
    const engine::RefPtr<KeltoWarsPreview> self(this);
    startFight();
    closeWarsPreview();
}

void KeltoWarsPreview::closeWarsPreview() {
    if (previewKind != 6) {
        if (KeltoWarsLayer* hub = KeltoWarsLayer::shown()) hub->updateUIValue();
    }
    setTouchEnabled(false);
    // The hub, if there is one, removes the popup itself so that its own stack stays in step.
    // Without a hub the layer detaches from its parent, and with no parent either, nothing more
    // happens.
    if (ScreenUI* hub = ScreenUI::existing()) {
        hub->removeGameLayerChild(this);
    } else if (getParent()) {
        removeFromParentAndCleanup(true);
    }
}

// ---- touches --------------------------------------------------------------------------------------

void KeltoWarsPreview::registerWithTouchDispatcher() {
    // The last argument makes the layer swallow the touches it claims, so they do not reach
    // targets behind it.
    engine::Director::shared()->getTouchDispatcher()->addTargetedDelegate(this, 0, true);
}

// Returns true in every case, which keeps the popup modal: a tap outside the panel closes it but
// is not passed on, and at kKeepOpenStep that tap is simply absorbed.
bool KeltoWarsPreview::ccTouchBegan(engine::Touch* touch, engine::TouchEvent*) {
    touchPoint = touch->getLocation();
    if (panel && panel->boundingBox().containsPoint(touchPoint)) return true;
    if (TutorialManager::shared()->getTutState() != kKeepOpenStep) {
        const engine::RefPtr<KeltoWarsPreview> self(this);
        closeWarsPreview();
    }
    return true;
}
