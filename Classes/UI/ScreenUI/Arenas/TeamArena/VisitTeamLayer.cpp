/*
 * Shows one row per member of the team list in ReturnArenaData, with two tabs choosing which
 * formation the rows display. init lays out the fixed parts and then calls onTabClick itself, so
 * the first list is built along the same path as after a tap. onTabClick stores the tab's tag in
 * currentTab, tints the tabs and calls makeContent, which discards the old list and fills a new
 * one through makePlayerCell. Nothing here requests data, so the shared object has to be filled
 * before init runs.
 */
#include "Classes/UI/ScreenUI/Arenas/TeamArena/VisitTeamLayer.h"

#include "Classes/UI/ScreenUI/Arenas/ReturnArenaData.h"
#include "Classes/UI/ScreenUI/Arenas/TeamArena/TeamArenaKit.h"
#include "Classes/data/KTJson.h"
#include "Classes/widgets/BoFont.h"
#include "Classes/widgets/MyScrollView.h"
#include "engine/LabelTTF.h"
#include "engine/Sprite.h"
#include "framework/TMButton.h"
#include "framework/TMUtils.h"

namespace {
const engine::Color3B kBlack(0, 0, 0);
}

bool VisitTeamLayer::init() {
    if (!KTLayer::init()) return false;
    use("TP/Arena.plist");
    _drawBg(BG_STYLE_1);
    _drawCloseBtn();
    const Frame f = frame();
    auto* banner = engine::Sprite::createWithSpriteFrameName("jjc_bishua.png");
    banner->setPosition(f.w / 2, f.notice.y - f.noticeH / 2 - banner->getContentSize().height / 2);
    addChild(banner, 5);
    auto* title = engine::Sprite::createWithSpriteFrameName("jjc_chakanzhandui.png");
    title->setPosition(banner->getContentSize().width / 2, banner->getContentSize().height / 2);
    banner->addChild(title);
    // Without a topBar the tabs sit 40 units below the top of the frame.
    const float barY = topBar ? topBar->getPositionY() : f.h - 40;
    attackTab = TMButton::buttonWithSpriteFrameName("jjc_gongjizhen.png", getTouchPriority(), this,
                                                    engine::selector(&VisitTeamLayer::onTabClick), 0.9f);
    // The tag is the tab's meaning: 0 for attack, 1 for defence. onTabClick copies it into
    // currentTab, and makePlayerCell picks the JSON key from that.
    attackTab->setTag(0);
    attackTab->setPosition(f.w * kt::arena::kTabRowStart + attackTab->getContentSize().width / 2, barY);
    addChild(attackTab, 6);
    defenceTab = TMButton::buttonWithSpriteFrameName("jjc_fangyuzhen.png", getTouchPriority(), this,
                                                     engine::selector(&VisitTeamLayer::onTabClick), 0.9f);
    defenceTab->setTag(1);
    defenceTab->setPosition(attackTab->getPositionX() + attackTab->getContentSize().width + 4, barY);
    addChild(defenceTab, 6);
    titleBar = engine::Sprite::create("publicStarBar.png");
    const float topEdge = topBar ? topBar->getPositionY() - topBar->getContentSize().height / 2 : f.h * 0.8f;
    titleBar->setPosition(f.w / 2, topEdge);
    addChild(titleBar, 4);
    engine::LabelTTF* name = BoFont::createStroke(ReturnArenaData::shared()->visitTitle.c_str(), kt::arena::kFont,
                                                  16.8f, engine::Color3B(255, 255, 255), 1, kBlack);
    name->setName("title");
    name->setPosition(titleBar->getContentSize().width / 2, titleBar->getContentSize().height / 2);
    titleBar->addChild(name);
    // Has to come last: onTabClick tints both tabs, and makeContent measures the list's upper
    // limit from titleBar.
    onTabClick(attackTab);
    return true;
}

void VisitTeamLayer::onTabClick(engine::Object* sender) {
    auto* tab = dynamic_cast<engine::Node*>(sender);
    // A null sender, or one that is not a Node, leaves the current tab and list as they are.
    if (!tab) return;
    currentTab = tab->getTag();
    kt::arena::tintTab(attackTab, currentTab == 0);
    kt::arena::tintTab(defenceTab, currentTab == 1);
    makeContent();
}

void VisitTeamLayer::makeContent() {
    if (scrollView && scrollView->getParent()) scrollView->removeFromParentAndCleanup(true);
    const Frame f = frame();
    // Lower edge of titleBar, which is placed by its centre: at y 800 with height 40 the list may
    // reach up to 780.
    const float top = titleBar->getPositionY() - titleBar->getContentSize().height / 2;
    const int rows = kt::json::size(ReturnArenaData::shared()->teamPlayers());
    scrollView = kt::arena::makeList(this, f.bottom.y + f.bottomH / 2, top, kt::arena::kRowHeight, rows);
    for (int i = 0; i < rows; ++i) makePlayerCell(i);
}

void VisitTeamLayer::makePlayerCell(int i) {
    const Json::Value& m = kt::json::element(ReturnArenaData::shared()->teamPlayers(), i);
    engine::Sprite* bg = kt::arena::addRow(scrollView, i, "common_bg_cell01.png", kt::arena::kRowHeight, 12);
    bg->setName("row");
    const engine::Size bs = bg->getContentSize();
    kt::arena::addText(bg, kt::json::stringAt(m, "playerName"), 14.4f, kBlack, 10, bs.height * 0.8f)->setName("name");
    kt::arena::addText(bg, TMFormat("Lv：%d", kt::json::intAt(m, "playerLv")), 14.4f, kBlack, bs.width * 0.7f,
                       bs.height * 0.8f)
        ->setName("level");
    // Both formations come with the member's data, so changing tabs needs no request, just new
    // rows read from the other key.
    kt::arena::layFormation(bg, kt::json::member(m, currentTab == 0 ? "attackHeroIndex" : "defenceHeroIndex"));
}
