/*
 * Shows the collection one tab at a time, each as a scroll view of star groups. init builds the
 * frame of the screen and the tab menu, then asks the server for the got lists; no tab is open
 * until the lists' message reaches receivedData, which opens the first one. Each tab item leads to
 * buttonDown, which throws away the previous title, count and scroll view and builds them anew for
 * the chosen kind. The counts come from ReturnBaseData, and HandbookCell draws the groups
 * themselves.
 */
#include "Classes/UI/ScreenUI/ScreenShop/HandbookLayer.h"

#include <string>

#include "Classes/UI/ScreenUI/ScreenShop/HandbookCell.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/net/KTServerProtocol.h"
#include "Classes/widgets/BoFont.h"
#include "Classes/widgets/MyScrollView.h"
#include "engine/Actions.h"
#include "framework/KTMessages.h"
#include "framework/TMMessageManager.h"
#include "framework/TMUtils.h"

namespace {

// One row per tab, in the order of kTabKinds: the handler in row i must call buttonDown(i), since
// the same index picks the title, the menu item and the kind.
constexpr struct {
    const char* item;
    const char* title;
    void (HandbookLayer::*handler)(engine::Object*);
} kTabParts[HandbookLayer::kTabs] = {
    {"tj_renzheanniu.png", "tj_renzhe.png", &HandbookLayer::keltoBtnDown},
    {"tj_wuqianniu.png", "tj_wuqi.png", &HandbookLayer::weaponBtnDown},
    {"tj_fangjuanniu.png", "tj_fangju.png", &HandbookLayer::armorBtnDown},
    {"tj_baowuanniu.png", "tj_baowu.png", &HandbookLayer::cowryBtnDown},
};
// Groups from the top: commemorative and event cards above the heroes' stars.
constexpr int kHeroGroups[] = {7, 6, 5, 4, 3, 2, 1};
// buttonDown writes the lengths of the two group lists as 7 and 5, so adding or removing a group
// means changing the number there too.
constexpr int kThingStars[] = {5, 4, 3, 2, 1};

}  // namespace

HandbookLayer* HandbookLayer::create() {
    auto* layer = new HandbookLayer();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

std::string HandbookLayer::countText(int got, int total) {
    return TMSafeFormat(KTStatic::shared()->getTipByID(51408), {got, total});
}

// Leaves title, countLabel and scrollView null and openTab at -1; buttonDown fills them on the
// first message.
bool HandbookLayer::init() {
    use("TP/Handbook.plist");
    if (!KTLayer::init()) return false;
    _drawBg(BG_STYLE_3);
    _drawCloseBtn();
    _drawDownDescBg();
    const Frame f = frame();
    curtainSprite = engine::Sprite::createWithSpriteFrameName("tj_mubu.png");
    curtainSprite->setPosition(f.w / 2, f.notice.y - curtainSprite->getContentSize().height / 2);
    addChild(curtainSprite, 3);
    engine::Sprite* left = engine::Sprite::create("MW_leftbg.png");
    left->setAnchorPoint(engine::Vec2(0, 0));
    left->setPosition(0, 40);
    addChild(left);
    infoNode = engine::Node::create();
    // Without a description bar the count and the shop button go straight on the layer, and the
    // bar height counts as 0.
    engine::Node* bar = downDescBg ? static_cast<engine::Node*>(downDescBg) : this;
    bar->addChild(infoNode);
    const float barH = downDescBg ? downDescBg->getContentSize().height : 0;
    getCardsButton = TMButton::buttonWithSpriteFrameName("tj_huodekapai.png", 0, this,
                                                         engine::selector(&HandbookLayer::gotoShop), 0.9f);
    getCardsButton->setPosition(0.8f * f.w, 2 * barH / 3);
    bar->addChild(getCardsButton);

    tabMenu = engine::Menu::create();
    tabMenu->setPosition(0, 0);
    tabMenu->setTouchPriority(0);
    float y = 0, previousH = 0;
    for (int t = 0; t < kTabs; ++t) {
        engine::MenuItemSprite* item = engine::MenuItemSprite::create(engine::Sprite::createWithName(kTabParts[t].item),
                                                                      engine::Sprite::createWithName(kTabParts[t].item),
                                                                      this, engine::selector(kTabParts[t].handler));
        const engine::Size s = item->getContentSize();
        // The first tab hangs 0.6 of its height under the curtain's centre and each later one 0.9
        // of the previous height lower. With the curtain at 400 and items 50 high, the tabs sit at
        // 370, 325, 280 and 235.
        y = t == 0 ? curtainSprite->getPositionY() - 0.6f * s.height : y - 0.9f * previousH;
        previousH = s.height;
        // tabItems[0] is still null on the first pass, so that item uses its own width; the later
        // ones take the first item's centre and line up with it even if their widths differ.
        item->setPosition(tabItems[0] ? tabItems[0]->getContentSize().width / 2 : s.width / 2, y);
        tabItems[static_cast<size_t>(t)] = item;
        tabMenu->addChild(item);
    }
    addChild(tabMenu, 2);
    KTServerProtocol::sendProtocol_uc();
    return true;
}

// Observes only while the screen is on stage; onExit must remove exactly the same message and
// method.
void HandbookLayer::onEnter() {
    KTLayer::onEnter();
    TMMessageManager::shared()->registerObserver(kt::msg::kHandbookListsRead, this, &HandbookLayer::receivedData);
}

void HandbookLayer::onExit() {
    TMMessageManager::shared()->unregisterObserver(kt::msg::kHandbookListsRead, this, &HandbookLayer::receivedData);
    KTLayer::onExit();
}

// Opens the hero tab whichever tab was open, so a repeated message brings the player back to it.
void HandbookLayer::receivedData(engine::Object*) { buttonDown(0); }

void HandbookLayer::gotoShop(engine::Object*) { KTServerProtocol::sendProtocol_getShopData(); }

// An index out of range is ignored. Choosing the tab that is already open rebuilds it as well,
// from its first pages.
void HandbookLayer::buttonDown(int tab) {
    if (tab < 0 || tab >= kTabs) return;
    openTab = tab;
    const int kind = kTabKinds[static_cast<size_t>(tab)];
    // Dims and shrinks the whole row first, so the previously open tab need not be remembered.
    for (engine::MenuItemSprite* item : tabItems) {
        item->runAction(engine::TintTo::create(0, 150, 150, 150));
        item->setScale(0.85f);
    }
    // Takes the old count label with it; the label is made again below, before anything uses the
    // pointer.
    infoNode->removeAllChildrenWithCleanup(true);
    if (title) title->removeFromParentAndCleanup(true);
    engine::MenuItemSprite* chosen = tabItems[static_cast<size_t>(tab)];
    // The loop above gave this item the dimming tint too; it is stopped so that it cannot compete
    // with the white one.
    chosen->stopAllActions();
    chosen->runAction(engine::TintTo::create(0, 255, 255, 255));
    chosen->setScale(1);
    const Frame f = frame();
    const engine::Size cs = curtainSprite->getContentSize();
    const float curtainY = curtainSprite->getPositionY();
    title = engine::Sprite::createWithSpriteFrameName(kTabParts[tab].title);
    title->setPosition(f.w / 2, curtainY + cs.height / 2 - title->getContentSize().height / 1.5f);
    addChild(title, 3);

    ReturnBaseData* record = ReturnBaseData::instance();
    const float barH = downDescBg ? downDescBg->getContentSize().height : 0;
    countLabel = BoFont::create(countText(record->userGotHandbookCount(kind), record->allHandbookCount(kind)).c_str(),
                                "FZYHJW.ttf", 12, engine::Color3B(0, 0, 0));
    countLabel->setPosition(f.w / 3, barH / 1.3f);
    infoNode->addChild(countLabel);

    if (scrollView) scrollView->removeFromParentAndCleanup(true);
    const float itemW = tabItems[0]->getContentSize().width;
    // Starts slightly below the top of the bar, so the list overlaps it by 4% of its height.
    const float viewY = 0.96f * barH;
    const engine::Size view(f.w - itemW, curtainY + 0.06f * cs.height - viewY);
    scrollView = MyScrollView::create(view, nullptr);
    scrollView->setPosition(itemW, viewY);
    scrollView->ignoreAnchorPointForPosition(false);
    scrollView->setAnchorPoint(engine::Vec2(0, 0));
    scrollView->scrollAxis = MyScrollView::kAxisVertical;
    scrollView->layoutSign = 1;
    scrollView->setIsSwallowTouch(false);
    // A group is 30 shorter than the view, which lets the edge of the neighbouring group show.
    const engine::Size cell(view.width, view.height - 30);
    scrollView->itemExtent = cell.height;
    const bool heroes = kind == 2;
    scrollView->itemTotal = heroes ? 7 : 5;
    scrollView->delegate = this;
    addChild(scrollView, 1);
    // Taken after the view has been sized, placed and added, because the cells keep this world
    // rectangle for their buttons and touch areas.
    const engine::Rect rect = scrollView->getRect();
    for (int k = 0; k < scrollView->itemTotal; ++k) {
        HandbookCell* c = HandbookCell::create();
        if (!c) continue;
        c->initWithStar(heroes ? kHeroGroups[k] : kThingStars[k], kind, cell, rect);
        c->setAnchorPoint(engine::Vec2(0, 1));
        // Each group lies one cell height below the one before. With a view 330 high, cells of 300
        // and a bar of 40, the first is at 290 and the second at -10.
        c->setPosition(0, view.height - c->getContentSize().height - k * cell.height);
        scrollView->addChild(c);
    }
}
