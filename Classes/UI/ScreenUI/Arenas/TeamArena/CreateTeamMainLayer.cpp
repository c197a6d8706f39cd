/*
 * Builds a two-tab screen, one page for founding an arena team and one showing what the personal
 * score buys, plus a popup with the rules. The frame and tab buttons are made once in init; each
 * tab click then discards contentNode and builds the chosen page under a new one. Founding runs
 * from the picture button through a confirmation alert to the creation layer, and the server's
 * success message closes this screen. The score text is read from ReturnBaseData whenever it is
 * made, so after an exchange it only has to be set again.
 */
#include "Classes/UI/ScreenUI/Arenas/TeamArena/CreateTeamMainLayer.h"

#include "Classes/UI/ScreenUI/Arenas/TeamArena/TeamArenaKit.h"
#include "Classes/UI/ScreenUI/Arenas/TeamArena/TeamCreation.h"
#include "Classes/UI/ScreenUI/Raids/RaidsKit.h"
#include "Classes/UI/ScreenUI/Squads/ScreenThings.h"
#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/UI/Shell/ScreenUI.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/net/KTServerProtocol.h"
#include "Classes/widgets/BoFont.h"
#include "Classes/widgets/MyScrollView.h"
#include "Classes/widgets/PageOfCard.h"
#include "engine/Action.h"
#include "engine/Actions.h"
#include "engine/LabelTTF.h"
#include "engine/Sprite.h"
#include "framework/KTMessages.h"
#include "framework/TMButton.h"
#include "framework/TMComplexLabel.h"
#include "framework/TMMessageManager.h"
#include "framework/TMUtils.h"

namespace {

const engine::Color3B kBlack(0, 0, 0);

const Json::Value& shopRows() { return KTStatic::shared()->table("warTeamShop"); }
std::string scoreLine() { return TMFormat("当前个人积分：%d", ReturnBaseData::instance()->arenaScore); }

}  // namespace

bool CreateTeamMainLayer::init() {
    if (!KTLayer::init()) return false;
    use("TP/Arena.plist");
    _drawBg(BG_STYLE_1);
    _drawCloseBtn();
    const Frame f = frame();
    auto* banner = engine::Sprite::createWithSpriteFrameName("jjc_bishua.png");
    const float bannerH = banner->getContentSize().height;
    banner->setPosition(f.w / 2, f.notice.y - f.noticeH / 2 - bannerH / 2);
    addChild(banner, 5);
    auto* title = engine::Sprite::createWithSpriteFrameName("jic_chuangjianzhandui.png");
    title->setPosition(banner->getContentSize().width / 2, bannerH / 2);
    banner->addChild(title);

    rulesButton = TMButton::buttonWithSpriteName("fight_exchangeMark.png", getTouchPriority(), this,
                                                 engine::selector(&CreateTeamMainLayer::showDetail), 0.9f);
    rulesButton->setName("rules");
    rulesButton->setPosition(rulesButton->getContentSize().width, f.h - 1.5f * rulesButton->getContentSize().height);
    addChild(rulesButton, 20);

    // Without a top bar the tabs sit 40 below the upper edge.
    const float barY = topBar ? topBar->getPositionY() : f.h - 40;
    float x = f.w * kt::arena::kTabRowStart;
    int tag = 0;
    // The loop runs over the addresses of the members, so each button lands in createTab or
    // previewTab. The tag, 0 or 1, is what onTabClick later stores as currentTab.
    for (TMButton** tab : {&createTab, &previewTab}) {
        *tab = TMButton::buttonWithSpriteFrameName(tag == 0 ? "jjc_chuangjianzhandui.png" : "jjc_jiangliyulan.png",
                                                   getTouchPriority(), this,
                                                   engine::selector(&CreateTeamMainLayer::onTabClick), 0.9f);
        (*tab)->setTag(tag);
        const float w = (*tab)->getContentSize().width;
        (*tab)->setPosition(x + w / 2, barY);
        // x is the left edge of the next tab while buttons are placed by their centre: from x =
        // 50, a tab 100 wide is centred at 100 and the next starts at 154.
        x += w + 4;
        addChild(*tab, 6);
        ++tag;
    }
    // Opens the first page through the click handler, so tint, currentTab and content are set in
    // one place. Both tabs must exist by now because the handler tints both.
    onTabClick(createTab);
    return true;
}

void CreateTeamMainLayer::onEnter() {
    KTLayer::onEnter();
    TMMessageManager* m = TMMessageManager::shared();
    // Observers live from onEnter to onExit, so the handlers run only while the layer is on stage.
    // Each pair registered here needs its match in onExit.
    m->registerObserver(kt::msg::kArenaTeamCreated, this, &CreateTeamMainLayer::createSuccess);
    m->registerObserver(kt::msg::kArenaExchangeDone, this, &CreateTeamMainLayer::exchangeItemDone);
}

void CreateTeamMainLayer::onExit() {
    TMMessageManager* m = TMMessageManager::shared();
    m->unregisterObserver(kt::msg::kArenaTeamCreated, this, &CreateTeamMainLayer::createSuccess);
    m->unregisterObserver(kt::msg::kArenaExchangeDone, this, &CreateTeamMainLayer::exchangeItemDone);
    KTLayer::onExit();
}

void CreateTeamMainLayer::onTabClick(engine::Object* sender) {
    auto* tab = dynamic_cast<engine::Node*>(sender);
    if (!tab) return;
    currentTab = tab->getTag();
    kt::arena::tintTab(createTab, currentTab == 0);
    kt::arena::tintTab(previewTab, currentTab == 1);
    makeConten();
}

void CreateTeamMainLayer::makeConten() {
    // All nodes of the old page hang under contentNode, so removing it clears the page in one
    // step; the frame and tabs are children of the layer and stay.
    if (contentNode && contentNode->getParent()) contentNode->removeFromParentAndCleanup(true);
    contentNode = engine::Node::create();
    contentNode->setContentSize(getContentSize());
    addChild(contentNode, 3);
    // These pointed into the page just removed. Clearing them also tells exchangeItemDone that no
    // score line is showing while the create tab is open.
    scoreLabel = nullptr;
    list = nullptr;
    createButton = nullptr;
    const Frame f = frame();
    if (currentTab == 0) {
        auto* picture = engine::Sprite::createWithSpriteFrameName("jic_jianlituandui3v3.png");
        picture->setName("createPicture");
        picture->setPosition(f.w / 2, f.h / 2);
        contentNode->addChild(picture);
        const engine::Size ps = picture->getContentSize();
        for (const char* name : {"jic_jianlituanduizikuang.png", "jic_jianlituanduizitidonghua2.png"}) {
            auto* s = engine::Sprite::createWithSpriteFrameName(name);
            s->setPosition(ps.width / 2, ps.height / 2);
            picture->addChild(s);
        }
        // Two quick pulses to 110% and then a rest, 0.1 + 0.2 + 0.1 + 0.2 + 1.5 = 2.1 seconds a
        // round. The caption sprites are children of the picture and pulse with it.
        picture->runAction(engine::RepeatForever::create(
            engine::Sequence::create({engine::ScaleTo::create(0.1f, 1.1f), engine::ScaleTo::create(0.2f, 1.0f),
                                      engine::ScaleTo::create(0.1f, 1.1f), engine::ScaleTo::create(0.2f, 1.0f),
                                      engine::DelayTime::create(1.5f)})));
        // The button is a sibling laid over the picture, not its child, so its touch area keeps
        // its size during the pulse.
        createButton = TMButton::buttonWithSize(ps, getTouchPriority(), this,
                                                engine::selector(&CreateTeamMainLayer::createTeamBtnDown), 0.9f);
        createButton->setName("createTeam");
        createButton->setPosition(f.w / 2, f.h / 2);
        contentNode->addChild(createButton, 1);
        return;
    }
    auto* bar = engine::Sprite::create("publicStarBar.png");
    const float barH = bar->getContentSize().height;
    bar->setPosition(f.w / 2, f.bottom.y + f.bottomH / 2 + barH / 2);
    contentNode->addChild(bar);
    scoreLabel = BoFont::create(scoreLine().c_str(), kt::arena::kFont, 16.8f, kBlack);
    scoreLabel->setName("score");
    scoreLabel->setPosition(f.w / 2, bar->getPositionY() - barH);
    contentNode->addChild(scoreLabel, 2);
    // Lower edge of the banner placed in init, worked out again from the same frame: with the
    // notice's lower edge at 700 and a banner 60 high, the list ends at 640. Both places must
    // change together.
    const float top = f.notice.y - f.noticeH / 2 - engine::Sprite::sizeOfFrame("jjc_bishua.png").height;
    const int rows = kt::json::size(shopRows());
    // The list gets its row count up front; makeExchangeCell then fills rows 0 to rows - 1 and
    // needs list to be set.
    list = kt::arena::makeList(contentNode, bar->getPositionY() + barH / 2, top, kt::arena::kRowHeight, rows);
    for (int i = 0; i < rows; ++i) makeExchangeCell(i);
}

void CreateTeamMainLayer::makeExchangeCell(int i) {
    const Json::Value& row = kt::json::element(shopRows(), i);
    const int index = kt::json::intAt(row, "index");
    engine::Sprite* bg = kt::arena::addRow(list, i, "common_bg_cell01.png", kt::arena::kRowHeight, 12);
    bg->setName("row");
    const engine::Size bs = bg->getContentSize();
    PageOfCard* face = PageOfCard::create(KTStatic::getCardType(index), 2, Json::Value(), true, index, false, 0,
                                          PageOfCard::kNoGroup, false, false, -1, 0);
    engine::Size fs(60, 60);
    if (face) {
        fs = face->getContentSize();
        face->setPosition(10 + fs.width / 2, bs.height / 2);
        bg->addChild(face);
    }
    const std::string name = KTStatic::shared()->getIndexName(index);
    kt::arena::addText(bg, TMFormat("%d个%s", kt::json::intAt(row, "count"), name.c_str()), 18, kBlack, 20 + fs.width,
                       bs.height * 0.65f)
        ->setName("thing");
    kt::arena::addText(bg, kt::raids::tipWith(51273, {kt::json::intAt(row, "score")}), 13.2f,
                       engine::Color3B(255, 0, 0), 20 + fs.width, bs.height * 0.3f)
        ->setName("price");
    TMButton* look = TMButton::buttonWithSize(fs, getTouchPriority(), this,
                                              engine::selector(&CreateTeamMainLayer::showReward), 0.9f);
    // The tag carries the thing's static index, not the row number, because showReward looks up
    // the type and the details from it alone.
    look->setTag(index);
    look->setPosition(10 + fs.width / 2, bs.height / 2);
    kt::arena::clipToList(look, list);
    bg->addChild(look, 3);
}

void CreateTeamMainLayer::showReward(engine::Object* sender) {
    auto* node = dynamic_cast<engine::Node*>(sender);
    if (!node) return;
    ScreenThings* detail = ScreenThings::create();
    detail->initScreenThingsForHandbook(KTStatic::getCardType(node->getTag()), node->getTag());
    // The popup goes to the HUD rather than to this layer; with no HUD nothing is shown.
    if (ScreenUI* hud = ScreenUI::existing()) hud->addScreenUiChild(detail);
}

void CreateTeamMainLayer::showDetail(engine::Object*) {
    if (ScreenUI* hud = ScreenUI::existing()) hud->addGameLayerChild(FightTeamDetailPopup::create());
}

void CreateTeamMainLayer::createTeamBtnDown(engine::Object*) {
    MyAlertView::openMyAlertView("createArenaTeam", kt::raids::tip(50738).c_str(), this, "sure", "cancel");
}

void CreateTeamMainLayer::AlertViewButtDown(MyAlertView* alert) {
    // The tag test keeps answers to other alerts out, and any button but number 0 leaves things as
    // they are.
    if (!alert || alert->alertTag != "createArenaTeam" || alert->pressedTag != 0) return;
    if (ScreenUI* hud = ScreenUI::existing()) hud->addGameLayerChild(KTArenaCreateTeamLayer::create());
}

void CreateTeamMainLayer::createSuccess(engine::Object*) {
    // Asks for the received invitations again; the "yj" reply is what
    // ReturnArenaData::updateInviteMessages reads.
    KTServerProtocol::sendProtocol_yj();
    // onClose can drop the last reference to this layer while its own method is still running. The
    // extra reference keeps it alive until release, which must stay the last statement.
    retain();
    onClose();
    // The alert reports to the HUD and not to this layer, which is already closing and could be
    // gone when the button is pressed.
    MyAlertView::openMyAlertView("createTeamOK", kt::raids::tip(50740).c_str(), ScreenUI::existing(), "sure", nullptr);
    release();
}

void CreateTeamMainLayer::exchangeItemDone(engine::Object*) {
    // On the create tab there is no label, and the message needs no action: the preview page reads
    // the current score when it is next built.
    if (scoreLabel) scoreLabel->setString(scoreLine());
}

// ---- the rules popup -----------------------------------------------------------------------------

bool FightTeamDetailPopup::init() {
    if (!KTPopup::init(0)) return false;
    const engine::Size win = GameLayer::instance()->winSize;
    auto* bg = engine::Sprite::createWithSpriteFrameName("bg_yellow.png");
    bg->setName("bg_yellow.png");
    bg->setPosition(win.width / 2, win.height / 2);
    addChild(bg);
    const engine::Size p = bg->getContentSize();
    auto* title = engine::Sprite::createWithSpriteFrameName("jjc_jingjishuoming.png");
    title->setPosition(p.width / 2, p.height * 0.95f);
    bg->addChild(title);
    const std::string limit = std::to_string(kt::arena::arenaConfig("scorelimit"));
    // y is the top edge of the next paragraph, starting 29 below the title.
    float y = title->getPositionY() - title->getContentSize().height / 2 - 29;
    for (int id : {50732, 50733, 50734, 50735, 50736}) {
        std::string text = kt::raids::tip(id);
        // Only this rule has places to fill, and the configured score limit goes into both.
        if (id == 50736) text = TMStringFromFormat(text, {limit, limit});
        TMComplexLabel* l =
            TMComplexLabel::labelTTFWithText(text, kt::arena::kFont, 12, 0.8f * p.width, kBlack, "normal", 0, {});
        l->setName("rule");
        // Anchored at the top left so that paragraphs of any height stack downwards: one at y =
        // 300 that is 40 high puts the next at 300 - 40 - 24 = 236.
        l->setAnchorPoint(engine::Vec2(0, 1));
        l->setPosition(30, y);
        bg->addChild(l);
        paragraphs.push_back(l);
        y -= l->getContentSize().height + 24;
    }
    return true;
}

void FightTeamDetailPopup::onClickBg() { onClose(); }
