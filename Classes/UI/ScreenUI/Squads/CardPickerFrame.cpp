// The frame of the card pickers: its layout under the hub's bars and its tap zone.
#include "Classes/UI/ScreenUI/Squads/CardPickerFrame.h"

#include <algorithm>

#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/UI/Shell/ScreenUI.h"
#include "Classes/data/KTStatic.h"
#include "Classes/widgets/BoFont.h"
#include "Classes/widgets/MyMenuItemSprite.h"
#include "Classes/widgets/MyScrollView.h"

namespace kt::grid {

namespace {

// The menu sits at the origin so that the items' positions count directly in the picker's
// coordinates.
engine::Menu* menuOf(std::initializer_list<engine::MenuItem*> items) {
    engine::Menu* m = engine::Menu::create(items);
    m->setPosition(0, 0);
    m->setTouchPriority(0);
    return m;
}

}  // namespace

// Bars and buttons are only created and placed here; they have no parent until addMenus() runs,
// and the frame holds plain pointers to them. addMenus() therefore has to follow soon after the
// cells are added.
void PickerFrame::build(engine::Layer* picker, const Spec& spec) {
    const engine::Size win = GameLayer::instance()->winSize;
    ScreenUI* hub = ScreenUI::existing();
    const engine::Sprite* notice = hub ? hub->getNoticeBarBg() : nullptr;
    const engine::Sprite* strip = hub ? hub->getBarBg() : nullptr;
    // A notice bar centred at 440 and 40 high gives 420, and a panel 300 high is then centred at
    // 270. Without a hub the window's own edges take the place of both bars.
    const float noticeBottom = notice ? notice->getPositionY() - notice->getContentSize().height * 0.5f : win.height;
    const float stripTop = strip ? strip->getPositionY() + strip->getContentSize().height * 0.5f : 0;

    engine::Sprite* panel = engine::Sprite::create("setSquadBg.png");
    panel->setPosition(win.width * 0.5f, noticeBottom - panel->getContentSize().height * 0.5f);
    picker->addChild(panel);
    topBar = MyMenuItemSprite::create("publicUpUI.png", "publicUpUI.png", nullptr, nullptr);
    topBar->setPosition(win.width * 0.5f, win.height - topBar->getContentSize().height * 0.5f);
    bottomBar = MyMenuItemSprite::create("publicDownUI.png", "publicDownUI.png", nullptr, nullptr);
    bottomBar->setPosition(win.width * 0.5f, bottomBar->getContentSize().height * 0.5f);
    title = engine::Sprite::create(spec.title);
    title->setPosition(title->getContentSize().width * 0.5f, topBar->getPositionY());
    picker->addChild(title, 1);

    backItem = MyMenuItemSprite::create("backButt.png", "backButt.png", spec.target, spec.back);
    backItem->setPosition(win.width - backItem->getContentSize().width * 0.6f,
                          noticeBottom - backItem->getContentSize().height * 0.6f);
    backItem->setName("back");
    chooseItem =
        MyMenuItemSprite::createWithSpriteFrameName("common_xuanze.png", "common_xuanze.png", spec.target, spec.choose);
    chooseItem->setPosition(win.width * 0.75f, stripTop + chooseItem->getContentSize().height * 0.6f);
    chooseItem->setName("choose");
    viewItem = MyMenuItemSprite::create("publicThingButt.png", "publicThingButt.png", spec.target, spec.view);
    viewItem->setPosition(win.width * 0.25f, chooseItem->getPositionY());
    viewItem->setName("view");

    // Reset on each build, so a null emptyTip means that the list had entries.
    emptyTip = nullptr;
    if (spec.empty) {
        emptyTip = BoFont::create(KTStatic::shared()->getTipByID(spec.emptyTip).c_str(), "FZYHJW.ttf", 15,
                                  engine::Color3B(255, 0, 0));
        emptyTip->setPosition(win.width * 0.5f, win.height * 0.5f + 20);
        emptyTip->setName("emptyTip");
        picker->addChild(emptyTip, 1);
    }

    scrollView = MyScrollView::create();
    // The view reaches slightly under both bars, so no gap shows at their edges. With a window 480
    // high and bars of 50, it runs from 48 to 435, while the bars end at 50 and 430.
    const float viewY = bottomBar->getContentSize().height * 0.96f;
    const float viewTop = topBar->getPositionY() - topBar->getContentSize().height * 0.4f;
    scrollView->setPosition(0, viewY);
    // The height is held at 0 or more in case the bars leave no room between them.
    scrollView->setContentOffSize(engine::Size(topBar->getContentSize().width, std::max(0.f, viewTop - viewY)));
    scrollView->scrollAxis = MyScrollView::kAxisVertical;
    scrollView->layoutSign = 1;
    scrollView->setIsSwallowTouch(false);
    scrollView->dragOutside = true;
    scrollView->noSnap = true;
    // Read after the size is set above. The content starts as a single item as tall as the view.
    scrollView->itemExtent = scrollView->getViewSize().height;
    scrollView->itemTotal = 1;
    picker->addChild(scrollView);
}

// Bars at 2 cover the cells that scroll beneath them, and the buttons at 3 stay above the bars.
void PickerFrame::addMenus(engine::Layer* picker) {
    picker->addChild(menuOf({bottomBar}), 2);
    picker->addChild(menuOf({topBar}), 2);
    picker->addChild(menuOf({backItem, chooseItem, viewItem}), 3);
}

// The point must be in world coordinates, like the boxes. With edges at 50 and 430, a tap at 50
// fails and one at 51 counts. This keeps out taps on cell parts hidden under the bars; before
// build() every tap fails.
bool PickerFrame::between(const engine::Vec2& point) const {
    if (!topBar || !bottomBar) return false;
    return point.y > bottomBar->worldBoundingBox().getMaxY() && point.y < topBar->worldBoundingBox().getMinY();
}

void closePicker(engine::Layer* picker) {
    // Removal may drop the last other reference, so this one keeps the picker alive until the
    // function returns. Callers should not count on the picker afterwards.
    engine::RefPtr<engine::Layer> keep(picker);
    picker->setTouchEnabled(false);
    if (ScreenUI* hub = ScreenUI::existing()) hub->removeScreenUIChild(picker);
}

}  // namespace kt::grid
