// Building the result screen: the outcome panel, the content of each battle mode and both
// sides.
#include "Classes/UI/ScreenUI/Battle/KeltoWarsResultLayer.h"

#include "Classes/UI/Login/KTShareManager.h"
#include "Classes/UI/ScreenUI/Arenas/ReturnWorldWarPVPData.h"
#include "Classes/UI/ScreenUI/Battle/ReturnWarsProcessData.h"
#include "Classes/UI/ScreenUI/Campaigns/NuclearWar/ReturnNuclearWarData.h"
#include "Classes/UI/ScreenUI/Campaigns/Practice/ReturnPracticeTaskData.h"
#include "Classes/UI/ScreenUI/Campaigns/Story/ReturnTaskData.h"
#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/UI/Shell/ScreenUI.h"
#include "Classes/UI/Shell/TutorialManager.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/widgets/BoFlash.h"
#include "Classes/widgets/BoFont.h"
#include "Classes/widgets/MyMoneyNumLabel.h"
#include "Classes/widgets/UIFactory.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/LabelBMFont.h"
#include "engine/Log.h"
#include "engine/TouchDispatcher.h"
#include "framework/TMSound.h"
#include "framework/TMUtils.h"

namespace {

constexpr const char* kFont = "FZYHJW.ttf";
const engine::Color3B kBrown(47, 17, 3);
const engine::Color3B kWhite(255, 255, 255);
const engine::Color3B kBlack(0, 0, 0);

// The steps run from the largest number down, but shareWanted accepts a match at whichever step it
// meets, so the order affects just the speed of the search. A new step can be added without
// touching the loop.
constexpr int kShareMilestones[] = {5000, 3000, 1000, 500, 300, 200, 100, 50, 20, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1};

engine::Size winSize() { return GameLayer::instance()->winSize; }
ReturnWarsProcessData* store() { return ReturnWarsProcessData::shared(); }
// This hands out a reference into the shared store, so the views taken from it below are good only
// while battleJson is left unchanged. Hold them for the length of a method, not in a field.
const Json::Value& record() { return store()->battleJson; }
int resultInt(const char* key) { return kt::json::intAt(kt::json::member(record(), "result"), key); }
std::string tip(int id) { return KTStatic::shared()->getTipByID(id); }
// A tip whose "@n" markers take the texts given.
std::string tipWith(int id, const std::vector<std::string>& args) { return TMStringFromFormat(tip(id), args); }

// The anchor at the left middle makes the text grow to the right of the point it is given. addGain
// relies on this when it sets the label four points from the icon's edge; a centred anchor would
// push long numbers over the icon.
engine::LabelTTF* valueLabel() {
    engine::LabelTTF* l = engine::LabelTTF::create("", kFont, 14.4f);
    l->setAnchorPoint(engine::Vec2(0, 0.5f));
    l->setColor(kBrown);
    return l;
}

// One round lasts 2.6 seconds: a rest of 2.0, then two beats of 0.1 up and 0.2 down. The scales
// are absolute, so a node that has another scale of its own is brought to 1.0 by the first beat.
engine::Action* pulseForEver() {
    return engine::RepeatForever::create(engine::Sequence::create(
        {engine::DelayTime::create(2.0f), engine::ScaleTo::create(0.1f, 1.2f), engine::ScaleTo::create(0.2f, 1.0f),
         engine::ScaleTo::create(0.1f, 1.2f), engine::ScaleTo::create(0.2f, 1.0f)}));
}

}  // namespace

// Nothing is built here. The content needs the battle mode, which arrives later through
// initKeltoWarsResultLayer, so a layer that has only passed init is still empty.
bool KeltoWarsResultLayer::init() { return engine::Layer::init(); }

// The tutorial moves on when the screen is really entered, not when it is built. The check for
// state 58 keeps a battle fought at another tutorial state from completing that state by accident.
void KeltoWarsResultLayer::onEnter() {
    engine::Layer::onEnter();
    TutorialManager* tut = TutorialManager::shared();
    if (tut->getTutState() == 58) tut->currentStateDone();
}

void KeltoWarsResultLayer::onExit() {
    removeCoin();
    engine::Layer::onExit();
}

// The last argument asks the dispatcher to swallow touches this layer claims, so they do not
// travel on to the screen beneath. The menus built in this file are given the same priority
// constant.
void KeltoWarsResultLayer::registerWithTouchDispatcher() {
    engine::Director::shared()->getTouchDispatcher()->addTargetedDelegate(this, kTouchPriority, true);
}

// Closing an alert has no effect on the result; the press is just logged. A null alert is accepted
// and logged as an empty tag and 0.
void KeltoWarsResultLayer::AlertViewButtDown(MyAlertView* alert) {
    engine::log("left == %s ,%i", alert ? alert->alertTag.c_str() : "", alert ? alert->pressedTag : 0);
}

// A defeat is not offered for sharing. Modes 0, 300, 400 and 500 offer each win, mode 100 a win
// with rewards, and mode 1 a win that carries the rank across a milestone. The other modes offer
// nothing.
bool KeltoWarsResultLayer::shareWanted(int mode, bool won, bool hasRewards, int rankBefore, int rankNow) {
    if (!won) return false;
    if (mode == 0 || mode == 300 || mode == 400 || mode == 500) return true;
    if (mode == 100) return hasRewards;
    if (mode != 1) return false;
    for (int m : kShareMilestones) {
        // A step counts when the old rank was worse than it and the new rank reaches it. From 1200
        // to 950 the step 1000 is crossed, so the answer is true. From 95 to 60 no step lies
        // between them: 100 was already reached and 50 is not, so the answer is false.
        if (rankBefore > m && rankNow <= m) return true;
    }
    return false;
}

// Turns fractions of the content background into panel coordinates, with 0,0 at its lower left and
// 1,1 at its upper right. With a background of 400 by 200 whose position is 480,400, the fractions
// 0.3 and 0.55 give 400,310.
engine::Vec2 KeltoWarsResultLayer::contentPoint(float fx, float fy) const {
    const engine::Size win = winSize();
    // Before a background exists the fractions are taken of the whole window, so the helpers still
    // give a usable place in a panel that has none.
    if (!contentBackground) return engine::Vec2(win.width * fx, win.height * fy);
    const engine::Size s = contentBackground->getContentSize();
    const engine::Vec2 top = contentBackground->getPosition();
    // The arithmetic holds because buildOutcomePanel anchors the background at the middle of its
    // top edge. Half the width is taken off to reach the left side and the full height to reach
    // the bottom; another anchor would shift all the content.
    return engine::Vec2(top.x - s.width / 2 + fx * s.width, top.y - s.height + fy * s.height);
}

// Rows are counted downwards from 0.8 of the background's height in steps of 0.16, and fractions
// are allowed. Row 0 lies at 0.8, row 0.5 at 0.72 and row 1 at 0.64.
void KeltoWarsResultLayer::addRow(engine::Node* node, float row) {
    node->setPosition(contentPoint(0.5f, 0.8f - 0.16f * row));
    resultPanel->addChild(node);
}

// The label starts from the picture's own position, so the picture must be placed first, as the
// callers do with addRow. Both become children of resultPanel and so share one coordinate space.
void KeltoWarsResultLayer::addBeside(engine::Node* picture, const std::string& text, float size) {
    engine::LabelTTF* label = engine::LabelTTF::create(text, kFont, size);
    label->setAnchorPoint(engine::Vec2(0, 0.5f));
    label->setName("value");
    const engine::Vec2 at = picture->getPosition();
    // The scale is counted because getContentSize gives the unscaled size. A cup 40 wide at scale
    // 1.5 has a half width of 30, so its text begins 34 points right of its centre.
    const float half = picture->getContentSize().width * picture->getScaleX() / 2;
    label->setPosition(at.x + half + 4, at.y);
    resultPanel->addChild(label);
}

// Sets an icon with its text in a grid of two columns. Icon and label get their parent here, and
// no branch of buildModeContent places the same pair twice; a new branch should keep to that.
void KeltoWarsResultLayer::addGain(engine::Node* icon, engine::LabelTTF* label, const std::string& text, float row) {
    // The whole part of row picks the line and the half picks the column. Row 1 gives the left
    // column at 0.3 and a height of 0.39; row 1.5 doubles to 3, which is odd, so it gives the
    // right column at 0.7 on the same line. Other fractions are cut down to these halves.
    const engine::Vec2 at = contentPoint(0.3f + (static_cast<int>(row * 2) % 2) * 0.4f, 0.55f - 0.16f * int(row));
    icon->setPosition(at);
    resultPanel->addChild(icon);
    label->setString(text);
    label->setPosition(at.x + icon->getContentSize().width / 2 + 4, at.y);
    resultPanel->addChild(label);
}

// Each button gets a menu of its own, so the returned item is a child of that menu and not of the
// panel. The picture's name also serves as the item's name, by which it can be looked up.
engine::MenuItemSprite* KeltoWarsResultLayer::addPanelButton(const char* picture, engine::SelMenuHandler handler,
                                                             const engine::Vec2& at, bool pulse) {
    engine::MenuItemSprite* item = engine::MenuItemSprite::create(
        engine::Sprite::createWithName(picture), engine::Sprite::createWithName(picture), this, handler);
    item->setPosition(at);
    item->setName(picture);
    engine::Menu* menu = engine::Menu::create({item});
    // With the menu at the origin, the item's position is the same as a point in the panel, which
    // is what contentPoint delivers.
    menu->setPosition(0, 0);
    menu->setTouchPriority(kTouchPriority);
    resultPanel->addChild(menu, 2);
    if (pulse) item->runAction(pulseForEver());
    return item;
}

// Builds the whole screen, and the order matters. The exits must exist before turnOutNextButt is
// called, the icons and labels before the mode content places them, and the outcome panel before
// whatever is measured from its background.
void KeltoWarsResultLayer::initKeltoWarsResultLayer(int battleMode) {
    battleMode_ = battleMode;
    setTouchEnabled(true);
    coinLayer = engine::Sprite::create();
    addChild(coinLayer, 6);
    const engine::Size win = winSize();
    TutorialManager* tut = TutorialManager::shared();
    if (!tut->inTut()) {
        // The layer is shrunk to nothing while hidden and shown only then, so it does not flash up
        // at full size. It grows in 0.2 seconds, overshoots to 1.1 and settles at 1.0. During a
        // tutorial it stands at full size from the start.
        runAction(engine::Sequence::create({engine::Hide::create(), engine::ScaleTo::create(0, 0),
                                            engine::Show::create(), engine::ScaleTo::create(0.2f, 1.0f),
                                            engine::ScaleTo::create(0.1f, 1.1f), engine::ScaleTo::create(0.1f, 1.0f)}));
    }
    // The dark sheet starts fully transparent and fades to an opacity of 150 out of 255 after the
    // 0.2 seconds in which the layer grows. It is added before both panels at the same depth, so
    // it is drawn beneath them.
    engine::LayerColor* dimmer = engine::LayerColor::create(engine::Color4B(0, 0, 0, 0), win.width, win.height);
    dimmer->runAction(engine::Sequence::create({engine::DelayTime::create(0.2f), engine::FadeTo::create(0.1f, 150)}));
    addChild(dimmer);

    // These two layers hold the two views, result and comparison, of which one is shown at a time.
    // What has to stay visible in both is added to this layer itself instead.
    resultPanel = engine::Layer::create();
    contrastLayer = engine::Layer::create();
    addChild(resultPanel);
    addChild(contrastLayer);

    replayItem = engine::MenuItemSprite::create(engine::Sprite::createWithName("zd_chongbo.png"),
                                                engine::Sprite::createWithName("zd_chongbo.png"), this,
                                                engine::selector(&KeltoWarsResultLayer::replayButtDown));
    const engine::Size rb = replayItem->getContentSize();
    // Both exits start hidden and just outside the window. In a window 960 wide, a replay button
    // 100 wide has its centre at 1010, so its left edge touches the border; the return button
    // mirrors this on the left with its centre at -50.
    replayItem->setPosition(win.width + rb.width / 2, rb.height);
    replayItem->setVisible(false);

    ReturnWarsProcessData* s = store();
    const bool won = s->isLastFightWin();
    // shareItem is created only when no tutorial layer is shown and sharing is open. It can
    // therefore stay unset, which is why it is tested before it joins the menu.
    if (!tut->tutLayerIsShown() && KTShareManager::shared()->openShare()) {
        shareItem = engine::MenuItemSprite::create(engine::Sprite::createWithName("wx_icon.png"),
                                                   engine::Sprite::createWithName("wx_icon.png"), this,
                                                   engine::selector(&KeltoWarsResultLayer::shareButtDown));
        shareItem->runAction(UIFactory::createUpDownAnimationAction(0.5f));
        const engine::Size sb = shareItem->getContentSize();
        shareItem->setPosition(sb.width / 2, win.height - sb.height / 2);
        ReturnBaseData* player = ReturnBaseData::instance();
        // The rank saved before the fight is compared with the present one, so the player's rank
        // must already be updated when this screen is built. Otherwise a climb in mode 1 would not
        // be noticed.
        const bool offer = shareWanted(GameLayer::instance()->battleMode, won, s->isHaveRewards(),
                                       player->rankBeforeFight, player->getRank());
        shareItem->setVisible(offer);
        shareItem->setEnabled(offer);
    }
    returnItem = engine::MenuItemSprite::create(engine::Sprite::createWithName("zd_fanhuianniu.png"),
                                                engine::Sprite::createWithName("zd_fanhuianniu.png"), this,
                                                engine::selector(&KeltoWarsResultLayer::close));
    returnItem->setPosition(-returnItem->getContentSize().width / 2, rb.height);
    returnItem->setVisible(false);
    std::vector<engine::MenuItem*> items{replayItem, returnItem};
    if (shareItem) items.push_back(shareItem);
    engine::Menu* exits = engine::Menu::createWithArray(items);
    exits->setPosition(0, 0);
    exits->setTouchPriority(kTouchPriority);
    // Depth 3 puts the exits above the title and names at depth 1, while the coin layer at depth 6
    // stays above them.
    addChild(exits, 3);

    // Mode 15 is treated as a replay. The flag must be set before the first test below, because
    // the drop box, the pet fragment and several exits depend on it. It is written to the shared
    // store and is not reset here.
    if (battleMode == 15) s->isReplay = true;
    // A replay opens on the comparison and a fresh battle on the result. The two visibilities must
    // stay opposite, since butt01Down reads just the panel's and derives the other from it.
    if (s->isReplay) {
        resultPanel->setVisible(false);
        contrastLayer->setVisible(true);
        turnOutNextButt();
    } else {
        resultPanel->setVisible(true);
        contrastLayer->setVisible(false);
    }
    engine::log("warsContrastLayerIsvisibel==%d", contrastLayer->isVisible() ? 1 : 0);

    // All icons and value labels are made for each mode, although each mode places only some. They
    // have no parent until addGain puts them on the panel.
    expIcon_ = engine::Sprite::createWithName("common_exp.png");
    creditIcon_ = engine::Sprite::createWithName("common_zhangongIcon.png");
    energyIcon_ = engine::Sprite::createWithName("common_energy.png");
    silverIcon_ = engine::Sprite::createWithName("common_silver.png");
    staminaIcon_ = engine::Sprite::createWithName("powerFont.png");
    captionLabel = engine::LabelTTF::create(tip(51230), kFont, 14.4f);
    captionLabel->setColor(kBrown);
    expLabel_ = valueLabel();
    staminaLabel_ = valueLabel();
    silverLabel_ = valueLabel();
    creditLabel_ = valueLabel();
    energyLabel_ = valueLabel();

    // Mode 105 has a panel builder of its own and passes by both the common mode content and the
    // drop handling. The sides and the comparison below are still made for it.
    if (battleMode == 105) {
        buildTeamArenaPanel();
    } else {
        buildOutcomePanel(won);
        buildModeContent(won);
        const int dropType = kt::json::intAt(kt::json::member(record(), "drop"), "type");
        // The box appears for a fresh win whose record has a drop type above 0. Modes 4 and 100
        // are kept out whatever the record says. A type of 0 leaves the box away, so a mode with
        // such a win has to call turnOutNextButt itself.
        if (won && !s->isReplay && battleMode != 100 && battleMode != 4 && battleMode != 15 && dropType > 0) dropBox();
        // A practice win that paid only its currency has no box to open: the way out comes in.
        if (won && !s->isReplay && battleMode == 300 && dropType == 0) turnOutNextButt();
    }
    // This comes after the panels because the names are placed around nameBackground. Built
    // earlier, they would take the position meant for a screen without it.
    buildSides();
    showContrastLayer();
}

// Stacks the outcome around the top edge of the background, at 0.66 of the window height: the
// content hangs below that line, the name strip stands on it and the title sits above. A null
// title selects the usual picture for victory or defeat.
void KeltoWarsResultLayer::buildOutcomePanel(bool won, const char* title) {
    const engine::Size win = winSize();
    TMSound::shared()->playEffect(won ? "sound/otherSound/os_22.mp3" : "sound/otherSound/os_23.mp3", false);
    contentBackground = engine::Sprite::createWithName(won ? "zd_shenglineirongdi.png" : "zd_shibaineirongdi.png");
    contentBackground->setAnchorPoint(engine::Vec2(0.5f, 1));
    contentBackground->setPosition(win.width / 2, 0.66f * win.height);
    resultPanel->addChild(contentBackground);
    const engine::Vec2 top = contentBackground->getPosition();
    nameBackground = engine::Sprite::createWithName(won ? "zd_shenglimingzidi.png" : "zd_shibaimingzidi.png");
    nameBackground->setPosition(top.x, top.y + nameBackground->getContentSize().height / 2);
    // The name strip, effect and title belong to the layer and not to resultPanel, so they remain
    // in view when the player switches to the comparison.
    addChild(nameBackground, 1);
    effectSprite = engine::Sprite::createWithName(won ? "zd_shenglixiaoguo.png" : "zd_shibaixiaoguo.png");
    // The half heights are added so that the effect rests on the strip. With the strip's centre at
    // 452, its height 60 and an effect 100 high, the effect's centre is 532 and its lower edge
    // 482, exactly the strip's upper edge.
    const float effectY = nameBackground->getPositionY() + nameBackground->getContentSize().height / 2 +
                          effectSprite->getContentSize().height / 2;
    effectSprite->setPosition(top.x, effectY);
    addChild(effectSprite, 1);
    // The animation is optional: if none can be created, the still effect picture behind it
    // remains alone.
    if (BoFlash* flash = BoFlash::create(won ? "win" : "lose")) {
        flash->setPosition(top.x, effectY);
        addChild(flash, 1);
        flash->playTo("play");
    }
    titleSprite = engine::Sprite::createWithName(title ? title : (won ? "zd_shengli.png" : "zd_shibai.png"));
    titleSprite->setPosition(top.x, effectY);
    addChild(titleSprite, 1);

    contrastToggle = engine::MenuItemSprite::create(engine::Sprite::createWithName("zd_anniu.png"),
                                                    engine::Sprite::createWithName("zd_anniu.png"), this,
                                                    engine::selector(&KeltoWarsResultLayer::butt01Down));
    // The button's centre lies on the lower edge of the background, so half of it hangs over. Its
    // caption is a separate sprite at the same point, one depth higher, and moving the button
    // later means moving both.
    contrastToggle->setPosition(top.x, top.y - contentBackground->getContentSize().height);
    contrastToggleMenu = engine::Menu::create({contrastToggle});
    contrastToggleMenu->setPosition(0, 0);
    contrastToggleMenu->setTouchPriority(kTouchPriority);
    resultPanel->addChild(contrastToggleMenu, 1);
    captionSprite = engine::Sprite::createWithName("zd_zhenrongduibi.png");
    captionSprite->setPosition(contrastToggle->getPosition());
    resultPanel->addChild(captionSprite, 2);
}

// The banner takes row 0, so callers start their own rows at 1. The shop and stronger buttons are
// made on request, and a field whose button is not wanted is left untouched.
void KeltoWarsResultLayer::buildDefeatContent(bool shop, bool stronger) {
    addRow(engine::Sprite::createWithName("zd_chongzhenqigu.png"), 0);
    if (shop) {
        shopItem = addPanelButton("zd_kaibao.png", engine::selector(&KeltoWarsResultLayer::openBagButtDown),
                                  contentPoint(0.3f, 0.2f), true);
    }
    if (stronger) {
        strongerItem = addPanelButton("jl_bianqiang.png", engine::selector(&KeltoWarsResultLayer::bianqiangButtDown),
                                      contentPoint(0.7f, 0.2f), true);
    }
    engine::Sprite* dead = engine::Sprite::createWithName("zd_sile.png");
    dead->setPosition(contentPoint(0.15f, 0.9f));
    resultPanel->addChild(dead);
    engine::Sprite* laugh = engine::Sprite::createWithName("zd_xiaole.png");
    laugh->setPosition(contentPoint(0.85f, 0.9f));
    resultPanel->addChild(laugh);
}

// Fills the panel for one mode from the battle record or from that mode's shared data. The amounts
// are for display and nothing is paid out here, with one exception: the pet fragment of modes 3
// and 7. A mode without a case gets no rows.
void KeltoWarsResultLayer::buildModeContent(bool won) {
    const int mode = battleMode_;
    ReturnWarsProcessData* s = store();
    const std::string silver = TMFormat("+%i", resultInt("silver"));
    const std::string exp = TMFormat("+%i", resultInt("exp"));
    // captionLabel is prepared in advance but joins the panel only in the branches that call this,
    // mostly wins.
    auto caption = [&] {
        captionLabel->setPosition(contentPoint(0.5f, 0.3f));
        resultPanel->addChild(captionLabel);
    };
    // The defeat of the ordinary modes: regroup, silver and experience, shop and stronger.
    auto ordinaryDefeat = [&](bool energy) {
        buildDefeatContent(true, true);
        if (energy) {
            const Json::Value& boss =
                KTStatic::shared()->getTaskBossMissionJson(ReturnTaskData::shared()->currentPhase);
            addGain(energyIcon_, energyLabel_, TMFormat("-%i", kt::json::toInt(kt::json::element(boss, 0))), 1);
        } else {
            addGain(staminaIcon_, staminaLabel_, mode == 1 ? ReturnBaseData::instance()->showRankWarsEatPower() : "-1",
                    1);
        }
        addGain(silverIcon_, silverLabel_, TMFormat("%i", resultInt("silver")), 0);
        addGain(expIcon_, expLabel_, exp, 0.5f);
    };
    const std::string defender = kt::json::stringAt(kt::json::member(record(), "user_data"), "defend_name");
    switch (mode) {
    case 0:
        if (!won) {
            ordinaryDefeat(true);
            break;
        }
        addGain(expIcon_, expLabel_, exp, 0);
        addGain(energyIcon_, energyLabel_,
                TMFormat("-%i",
                         kt::json::toInt(kt::json::element(
                             KTStatic::shared()->getTaskBossMissionJson(ReturnTaskData::shared()->currentPhase), 0))),
                0.5f);
        addGain(silverIcon_, silverLabel_, silver, 1);
        caption();
        break;
    case 1:
    case 5:
    case 2:
    case 6:
    case 3:
    case 7:
    case 8:
    case 300:
    case 400:
    case 500:
        // The defeats of modes 300, 400 and 500 have to be caught before the general one further
        // down, which would show a stamina cost and read silver and experience from the record.
        if (!won && mode == 300) {
            buildDefeatContent(true, true);
            const int cost = kt::json::intAt(KTStatic::shared()->getConfigJson("magicRaid"), "energycostoncetime");
            addGain(energyIcon_, energyLabel_, TMFormat("-%i", cost), 1);
            addGain(silverIcon_, silverLabel_, "0", 0);
            break;
        }
        if (!won && mode == 400) {
            buildDefeatContent(true, true);
            engine::Sprite* points = engine::Sprite::createWithName("renjiedazhan_icon.png");
            addRow(points, 1);
            // The score and silver of mode 400 come from the campaign's shared data, not from the
            // battle record, so that data must already hold this battle's values.
            addBeside(points, TMFormat("%d", ReturnNuclearWarData::shared()->lastScoreGained), 14.4f);
            addGain(silverIcon_, silverLabel_, TMFormat("%i", ReturnNuclearWarData::shared()->lastSilverGained), 0);
            break;
        }
        if (!won && mode == 500) {
            buildDefeatContent(true, true);
            engine::Sprite* cup = engine::Sprite::createWithName("zqcm_bei.png");
            addRow(cup, 1);
            // The change is printed with its own sign, so a loss of 8 reads -8. The victory branch
            // puts the plus in front itself.
            addBeside(cup, TMFormat("%d", ReturnWorldWarPVPData::shared()->lastCupChange), 14.4f);
            break;
        }
        if (!won) {
            ordinaryDefeat(false);
            break;
        }
        // The banner and the rank number take rows 0 and 0.5, and the five values' grid starts one
        // line lower to leave them room.
        if (mode == 1 || mode == 5) {
            addRow(engine::Sprite::createWithName("zd_paiming.png"), 0);
            engine::LabelBMFont* rank =
                engine::LabelBMFont::create(TMFormat("%i", resultInt("rank")), "buld_huangsezi.fnt");
            rank->setName("rank");
            addRow(rank, 0.5f);
            addGain(silverIcon_, silverLabel_, TMFormat("%i", resultInt("silver")), 1);
            addGain(expIcon_, expLabel_, TMFormat("%i", resultInt("exp")), 1.5f);
            addGain(creditIcon_, creditLabel_, TMFormat("%i", resultInt("credit")), 2);
            addGain(staminaIcon_, staminaLabel_, ReturnBaseData::instance()->showRankWarsEatPower(), 2.5f);
            caption();
        } else if (mode == 2 || mode == 6) {
            addRow(engine::Sprite::createWithName("zd_chenggongqiangduo.png"), 0);
            MyMoneyNumLabel* loot = MyMoneyNumLabel::create(resultInt("silver"), kFont, 25);
            loot->setColor(kBrown);
            addRow(loot, 0.5f);
            addGain(expIcon_, expLabel_, exp, 1);
            addGain(staminaIcon_, staminaLabel_, "-1", 1.5f);
            caption();
        } else if (mode == 3 || mode == 7) {
            // A pet index of 0 means that no fragment was taken. It selects the other picture and
            // offers another attempt in place of the pet's name and piece number.
            const int pet = resultInt("pet_index");
            engine::Sprite* picture =
                engine::Sprite::createWithName(pet != 0 ? "zd_qiangduosuipian.png" : "zd_meiqiangdao.png");
            // The tag is set on whichever picture was chosen, so a tutorial can find it after
            // either outcome.
            picture->setTutorialTag(100041);
            addRow(picture, 0);
            if (pet != 0) {
                addRow(BoFont::createStroke(KTStatic::shared()->getCardJsonByString(3, pet, "name").c_str(), kFont, 12,
                                            kWhite, 1, kBlack),
                       0.5f);
                engine::LabelBMFont* piece =
                    engine::LabelBMFont::create(TMFormat("%i", resultInt("pet_split_index") + 1), "buld_huangsezi.fnt");
                addRow(piece, 0.8f);
                // Watching a replay must not add the fragment a second time, so the count is
                // raised for a fresh battle only.
                if (!s->isReplay) {
                    // The fragment counts at once; the record's pets are found by position.
                    ReturnBaseData* player = ReturnBaseData::instance();
                    const Json::Value& pets = kt::json::member(player->readBaseDataJson(), "monsterListJson");
                    const int split = resultInt("pet_split_index");
                    for (int i = 0; i < kt::json::size(pets); ++i) {
                        // The setter wants the pet's position in the list, not its index. If pet 7
                        // stands third, position 2 is passed on. The search stops at the first
                        // match, so one fragment is counted once, and a pet missing from the list
                        // changes nothing.
                        if (kt::json::intAt(kt::json::element(pets, i), "monster_index") != pet) continue;
                        player->setPetSplitsNum(i, split, player->getPetSplitsNum(i, split) + 1);
                        break;
                    }
                }
            } else {
                robAgainItem =
                    addPanelButton("zd_zaiqiangyici.png", engine::selector(&KeltoWarsResultLayer::robAgainButtDown),
                                   contentPoint(0.8f, 0.8f), false);
            }
            addGain(expIcon_, expLabel_, exp, 1);
            addGain(staminaIcon_, staminaLabel_, "-1", 1.5f);
            caption();
        } else if (mode == 8) {
            const Json::Value& drop = kt::json::member(record(), "drop");
            const std::string name =
                KTStatic::shared()->getCardJsonByString(3, kt::json::intAt(drop, "petIndex"), "name");
            const int total = kt::json::intAt(drop, "total");
            // A total above 0 is shown together with the pet's name. With 0 the text names just
            // the pet, and the exits are called for at once.
            if (total > 0) {
                addRow(
                    BoFont::createStrokeAndShadow(tipWith(50366, {name, std::to_string(total)}).c_str(),
                                                  engine::Size(180, 80), engine::TextHAlignment::Center,
                                                  engine::TextVAlignment::Center, kFont, 18, kWhite, 1, kBlack, 0, 0),
                    0);
                caption();
            } else {
                addRow(engine::LabelTTF::create(tipWith(50367, {name}), kFont, 15.6f), 0);
                turnOutNextButt();
            }
        } else if (mode == 300) {
            ReturnPracticeTaskData* practice = ReturnPracticeTaskData::shared();
            engine::Sprite* currency = engine::Sprite::createWithName("xl_xianshi.png");
            addRow(currency, 0);
            // The currency and silver of mode 300 come from the practice data, while the energy
            // cost is read from the same config entry as in its defeat. Both outcomes therefore
            // show the same cost.
            addBeside(currency, TMFormat("+%i", kt::json::intAt(practice->practiceTaskBattleData, "xianshi")), 14.4f);
            const int cost = kt::json::intAt(KTStatic::shared()->getConfigJson("magicRaid"), "energycostoncetime");
            addGain(energyIcon_, energyLabel_, TMFormat("-%i", cost), 1);
            addGain(silverIcon_, silverLabel_, TMFormat("+%i", practice->battleSilverGained), 1.5f);
            caption();
        } else if (mode == 400) {
            ReturnNuclearWarData* campaign = ReturnNuclearWarData::shared();
            addRow(engine::Sprite::createWithName("jinyanbeijing.png"), 0);
            addGain(silverIcon_, silverLabel_, TMFormat("%i", campaign->lastSilverGained), 1);
            engine::Sprite* points = engine::Sprite::createWithName("renjiedazhan_icon.png");
            addRow(points, 1.5f);
            addBeside(points, TMFormat("%d", campaign->lastScoreGained), 14.4f);
            caption();
        } else {
            // Of the modes that share this case, 500 is the one left here. A new mode added to the
            // labels above would also land in this branch unless it gets a test of its own.
            addRow(engine::Sprite::createWithName("zqcm_shenglititle.png"), 0);
            engine::Sprite* cup = engine::Sprite::createWithName("zqcm_bei.png");
            // The scale has to be set before addBeside, which uses it to find the cup's right
            // edge.
            cup->setScale(1.5f);
            addRow(cup, 1);
            addBeside(cup, "+" + std::to_string(ReturnWorldWarPVPData::shared()->lastCupChange), 19.2f);
            if (BoFlash* laugh = BoFlash::create("kfz_xiaole")) {
                addRow(laugh, 1.5f);
                laugh->playTo("play");
            }
            // For a replay the exits were already called for while the layer was being set up, so
            // this call is kept for fresh battles.
            if (!s->isReplay) turnOutNextButt();
        }
        break;
    // Mode 4 opens no drop box, so it calls for the exits itself after either outcome. The extra
    // button leads to closeAllOfWars in both cases and changes only its picture.
    case 4: {
        if (won) {
            addGain(silverIcon_, silverLabel_, silver, 0);
            addGain(expIcon_, expLabel_, exp, 0.5f);
            const int reward = kt::json::intAt(KTStatic::shared()->getConfigJson("pvp"), "friendBattleReward");
            addRow(engine::LabelTTF::create(tipWith(50262, {defender, std::to_string(reward)}), kFont, 15.6f), 1);
        } else {
            buildDefeatContent(false, false);
            const std::string text = kt::json::stringAt(GameLayer::instance()->wordTable, "WARS_TASKRESULT_FAILUE");
            addRow(engine::LabelTTF::create(TMSafeFormat(text, {defender}), kFont, 15.6f), 1);
        }
        leaveItem =
            addPanelButton(won ? "zd_xilehuicun.png" : "zd_fengjinchehu.png",
                           engine::selector(&KeltoWarsResultLayer::closeAllOfWars), contentPoint(0.5f, 0.2f), false);
        if (!s->isReplay) turnOutNextButt();
        break;
    }
    case 100: buildTrialTowerPanel(won); break;
    case 102:
        if (won) {
            addRow(engine::Sprite::createWithName("kfz_paimingshangsheng.png"), 0);
            if (BoFlash* laugh = BoFlash::create("kfz_xiaole")) {
                addRow(laugh, 1);
                laugh->playTo("play");
            }
            turnOutNextButt();
        } else {
            buildDefeatContent(true, false);
        }
        break;
    case 103:
        // A replay of this mode shows the outcome panel without gains or losses, because they
        // belong to the battle when it was fought.
        if (s->isReplay) break;
        if (won) {
            turnOutNextButt();
            addRow(engine::Sprite::createWithName("lj_gerenziyuanzengjia.png"), 0);
            addRow(engine::Sprite::createWithName("lj_gongxininshengli.png"), 1);
            // The reward is a list of lists: the first number of entry 0 is for a win, that of
            // entry 1 for a defeat. With [[50],[20]] a win shows 50 and a defeat 20.
            const Json::Value& reward = kt::json::member(KTStatic::shared()->getConfigJson("union"), "fightreward");
            addRow(engine::LabelTTF::create(
                       TMFormat("%i", kt::json::toInt(kt::json::element(kt::json::element(reward, 0), 0))), kFont, 12),
                   0.5f);
        } else {
            addRow(engine::Sprite::createWithName("lj_lianjunziyuanjianshao.png"), 1);
            const Json::Value& reward = kt::json::member(KTStatic::shared()->getConfigJson("union"), "fightreward");
            addRow(engine::LabelTTF::create(
                       TMFormat("%i", kt::json::toInt(kt::json::element(kt::json::element(reward, 1), 0))), kFont, 12),
                   1.5f);
            // The defeat banner fills row 0, which is why the resource picture and its number were
            // set at rows 1 and 1.5.
            buildDefeatContent(false, false);
        }
        break;
    case 600:
        if (s->isReplay) break;
        if (won) {
            turnOutNextButt();
            addRow(engine::Sprite::createWithName("lj_gerenziyuanzengjia.png"), 0);
            addRow(engine::Sprite::createWithName("lj_gongxininshengli.png"), 1);
            // Here the reward is a single number and not a nested list as in mode 103. A defeat
            // shows a fixed 0.
            const int reward = kt::json::intAt(KTStatic::shared()->getConfigJson("WarBetweenNations"), "fightreward");
            addRow(engine::LabelTTF::create(TMFormat("%i", reward), kFont, 14), 0.5f);
        } else {
            addRow(engine::Sprite::createWithName("lj_gerenziyuanzengjia.png"), 1);
            addRow(engine::LabelTTF::create("0", kFont, 14), 1.5f);
            buildDefeatContent(false, false);
        }
        break;
    default: break;
    }
}

// Draws both fighters on the layer itself, so they stay in view whichever panel is shown. Side 0
// is the attacker on the left and side 1 the defender on the right; the same number is passed on
// to read each side's attack.
void KeltoWarsResultLayer::buildSides() {
    const Json::Value& user = kt::json::member(record(), "user_data");
    attackerLevel = kt::json::intAt(user, "attack_level");
    defenderLevel = kt::json::intAt(user, "defend_level");
    const engine::Size win = winSize();
    const engine::Vec2 base =
        nameBackground ? nameBackground->getPosition() : engine::Vec2(win.width / 2, 0.7f * win.height);
    const float dx = 0.25f * win.width;
    const bool worldWar = battleMode_ == 500;
    // The pointer is null outside mode 500 and is used only under the same worldWar test, so the
    // two must be changed together.
    ReturnWorldWarPVPData* worldWarData = worldWar ? ReturnWorldWarPVPData::shared() : nullptr;
    for (int side = 0; side < 2; ++side) {
        const float x = side == 0 ? base.x - dx : base.x + dx;
        engine::Sprite* lv = engine::Sprite::createWithName("common_icon_lv.png");
        lv->setPosition(x - 20, base.y + 12);
        addChild(lv, 1);
        const int level = side == 0 ? attackerLevel : defenderLevel;
        engine::LabelTTF* levelLabel =
            BoFont::createStroke(level == 0 ? "??" : TMFormat("%i", level).c_str(), kFont, 18, kWhite, 1, kBlack);
        levelLabel->setName(side == 0 ? "attackerLevel" : "defenderLevel");
        levelLabel->setPosition(x + 10, base.y + 12);
        addChild(levelLabel, 1);
        if (worldWar) {
            const std::string server = ReturnWorldWarPVPData::getServerId(side == 0 ? worldWarData->attackServerId
                                                                                    : worldWarData->defendServerId);
            engine::LabelTTF* tag = BoFont::createStroke(server.c_str(), kFont, 12, kWhite, 1, kBlack);
            tag->setName(side == 0 ? "attackerServer" : "defenderServer");
            tag->setPosition(x + 45, base.y + 12);
            addChild(tag, 1);
        }
        engine::LabelTTF* name =
            engine::LabelTTF::create(kt::json::stringAt(user, side == 0 ? "attack_name" : "defend_name"), kFont, 15.6f);
        name->setColor(kBrown);
        name->setPosition(x, base.y - 8);
        addChild(name, 1);
        engine::LabelTTF* attack = engine::LabelTTF::create(
            tipWith(side == 0 ? 51228 : 51229, {std::to_string(store()->getUserAllAttack(side))}), kFont, 12);
        attack->setName(side == 0 ? "attackerAttack" : "defenderAttack");
        attack->setColor(kBrown);
        attack->setPosition(x, base.y - 26);
        addChild(attack, 1);
    }
    engine::Sprite* vs = engine::Sprite::createWithName("zd_vs.png");
    vs->setPosition(base);
    addChild(vs, 1);
}

// Switches between result and comparison by what is visible now, so the same handler works in both
// directions.
void KeltoWarsResultLayer::butt01Down(engine::Object*) {
    const bool toContrast = resultPanel->isVisible();
    // The comparison's rows are filled just before it is shown; after the switch the player could
    // see it incomplete.
    if (toContrast) fillPendingRows();
    resultPanel->setVisible(!toContrast);
    contrastLayer->setVisible(toContrast);
    // The comparison's menu may not exist yet, hence the test. It is disabled while its layer is
    // hidden, so it takes no touches meant for the result.
    if (contrastMenu) contrastMenu->setEnabled(toContrast);
}

// Turns over the two cards the player did not pick. The backs carry the tags 0 to 2 and the faces
// are numbered without a gap: if card 1 was picked, card 0 gets face 0 and card 2 gets face 1.
void KeltoWarsResultLayer::openOtherCard() {
    int n = 0;
    for (int i = 0; i < 3; ++i) {
        if (i == pickedIndex) continue;
        engine::Node* back = resultPanel->getChildByTag(i);
        engine::Node* face = resultPanel->getChildByTag(kOtherFaceTag + n);
        // The count goes on even if a node is missing, so the next back still meets its own face.
        ++n;
        // The back narrows to nothing in 0.3 seconds, and the face waits just as long before it
        // widens, which looks like one card turning. Both times must change together, and the face
        // has to start with no width.
        if (back) back->runAction(engine::ScaleTo::create(0.3f, 0, 1));
        if (!face) continue;
        if (back) face->setPosition(back->getPosition());
        face->runAction(
            engine::Sequence::create({engine::DelayTime::create(0.3f), engine::ScaleTo::create(0.3f, 1, 1)}));
        // The grey tint sets these cards apart from the one that was picked.
        if (engine::Node* text = face->getChildByTag(UIFactory::kCardIconTag))
            text->setColor(engine::Color3B(110, 110, 110));
    }
}
