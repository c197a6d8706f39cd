// The VIP screen's frame and level bar, the daily reward panel and its claim, and the
// accordion of level bars: which bar a tap hits, and how the others make room.
#include "Classes/UI/ScreenUI/ScreenShop/ScreenVIP.h"

#include <cmath>
#include <string>

#include "Classes/UI/ScreenUI/ScreenShop/KTRechargeLayer.h"
#include "Classes/UI/ScreenUI/ScreenShop/ReturnVIPSplitsData.h"
#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/UI/Shell/ScreenUI.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/net/KTServerProtocol.h"
#include "Classes/widgets/BoFlash.h"
#include "Classes/widgets/BoFont.h"
#include "Classes/widgets/MyMessageNotice.h"
#include "Classes/widgets/MyScrollView.h"
#include "framework/KTMessages.h"
#include "framework/TMMessageManager.h"
#include "framework/TMUtils.h"

namespace {

const engine::Color3B kYellow(255, 255, 0);
const engine::Color3B kGreen(0, 255, 0);

ReturnBaseData* record() { return ReturnBaseData::instance(); }
const Json::Value& vipTable() { return KTStatic::shared()->table(KTTable::Vip); }
// Counts the table's rows, one to a VIP level: level L sits in row L - 1, so this count is also
// the highest level.
int levels() { return kt::json::size(vipTable()); }

void toast(int tipId) { MyMessageNotice::openMessageNotice(KTStatic::shared()->getTipByID(tipId).c_str(), 0); }

}  // namespace

// Works because the table counts from 0 while levels count from 1: a level used as a row index
// lands on the level after it. With 10 rows, level 3 reads row 3, which is level 4's, and level 10
// is held at row 9, its own. An empty table makes the index -1 and the result 0.
int ScreenVIP::progressMaximum(int vipLevel) {
    const int at = vipLevel < levels() ? vipLevel : levels() - 1;
    return at < 0 ? 0 : kt::json::intAt(kt::json::element(vipTable(), at), "rmb");
}

bool ScreenVIP::init() {
    if (!KTLayer::init()) return false;
    setTouchPriority(0);
    use("TP/VIP.plist");
    _drawGrayBg();
    _drawCloseBtn();
    const Frame f = frame();
    const float W = f.w;
    engine::Sprite* title = engine::Sprite::createWithSpriteFrameName("vip_viptequan.png");
    const float titleH = title->getContentSize().height;
    title->setPosition(W / 2, f.notice.y - f.noticeH / 2 - titleH / 2);
    addChild(title, 1);
    engine::Sprite* strip = engine::Sprite::createWithSpriteFrameName("vip_heitiao.png");
    strip->setPosition(W / 2, title->getPositionY() - titleH / 2 - strip->getContentSize().height / 2);
    addChild(strip, 1);
    engine::LabelBMFont* caption = engine::LabelBMFont::create("vip：", "buld_huangsezi.fnt");
    caption->setAnchorPoint(engine::Vec2(0, 0.5f));
    // The caption starts 1.8 of its widths left of the centre, the number follows where it ends,
    // and the progress bar begins at the centre. On a screen 320 wide with a caption of 50, the
    // caption starts at 70, the number at 120 and the bar at 160, so the number has 40 to itself.
    caption->setPosition(W / 2 - 1.8f * caption->getContentSize().width, strip->getPositionY());
    addChild(caption, 2);
    const int vip = record()->getvip_level();
    levelLabel = engine::LabelBMFont::create(TMFormat("%i", vip), "buld_huangsezi.fnt");
    levelLabel->setAnchorPoint(engine::Vec2(0, 0.5f));
    levelLabel->setPosition(caption->getPositionX() + caption->getContentSize().width, strip->getPositionY());
    addChild(levelLabel, 2);
    const int maximum = progressMaximum(vip);
    progressBar = TMProgressBar::progressBarWithBgAndSize(
        engine::Sprite::create("expBarBg2.png"), engine::Sprite::createWithSpriteFrameName("viplvBar.png"),
        engine::Sprite::create(), kTMProgressBarStyleValue, "FZYHJW.ttf", 10, maximum > 0 ? maximum : 0);
    progressBar->setProgressLabelColor(engine::Color3B::white());
    progressBar->setAnchorPoint(engine::Vec2(0, 0.5f));
    progressBar->setPosition(strip->getPositionX(), strip->getPositionY());
    const int paid = record()->getrmb_recharged();
    // Held at 0 before the cast, because a negative total would turn into a huge unsigned one.
    progressBar->setProgress(static_cast<unsigned>(paid > 0 ? paid : 0));
    addChild(progressBar, 2);

    rewardLayer = engine::Layer::create();
    addChild(rewardLayer, 1);
    // Must come after rewardLayer exists, since it empties and fills that layer, and before the
    // list, whose height is measured from the rewardPanel it makes.
    receiveBg();

    const int n = levels();
    const float listY = f.bottom.y + f.bottomH / 2;
    // The panel is anchored at its top edge, so its lower edge is its y less its height. The list
    // takes what is left between there and the middle of the bottom strip.
    const float panelBottom = rewardPanel->getPositionY() - rewardPanel->getContentSize().height;
    const engine::Size view(W, panelBottom - listY);
    list = MyScrollView::create(view, nullptr);
    list->setContentOffset(engine::Vec2(0, 0), false);
    list->setPosition(0, listY);
    list->scrollAxis = MyScrollView::kAxisVertical;
    list->layoutSign = 1;
    // Touches the list handles also have to reach this layer, because the layer's own touch
    // methods decide which bar was tapped.
    list->setIsSwallowTouch(false);
    list->noSnap = false;
    list->dragOutside = true;
    list->itemExtent = kItemSize;
    list->itemTotal = n;
    addChild(list, 1);
    // Makes one cell more than there are levels, so that a cell's index equals its VIP level and
    // checkTouchWhichBar and updateBar need no conversion.
    for (int i = 0; i <= n; ++i) {
        VIPInforCell* cell = VIPInforCell::create(i, this);
        if (!cell) continue;
        // A bar hangs down from its cell's origin, so this y is the bar's top edge. Cell 1 starts
        // 15 below the top of the view, cell 2 another 85 lower, and the hidden cell 0 lands 70
        // above the view.
        cell->setPosition(W / 2, view.height + kItemSize - 15 - kItemSize * static_cast<float>(i));
        cell->setVisible(i != 0);
        list->addChild(cell, 0, i);
        cells.emplace_back(cell);
    }
    return true;
}

void ScreenVIP::onEnter() {
    KTLayer::onEnter();
    // Listens while the screen is on stage; onExit takes the same observer off again. The message
    // is posted after the claim's reply has changed the record, so receiveBg then reads the new
    // flag.
    TMMessageManager::shared()->registerObserver(kt::msg::kVipRewardClaimed, this, &ScreenVIP::receiveBg);
}

void ScreenVIP::onExit() {
    TMMessageManager::shared()->unregisterObserver(kt::msg::kVipRewardClaimed, this, &ScreenVIP::receiveBg);
    KTLayer::onExit();
}

// Rebuilds the reward panel from the player record instead of patching it, so it serves both the
// first build in init and the refresh after a claim. The list is laid out once, from the first
// panel's lower edge; a rebuilt panel must keep that height and place or the two no longer meet.
void ScreenVIP::receiveBg(engine::Object*) {
    rewardLayer->removeAllChildrenWithCleanup(true);
    // The old button went with the layer's children, so the pointer is cleared before anything can
    // use it.
    claimButton = nullptr;
    const Frame f = frame();
    const float W = f.w;
    const int vip = record()->getvip_level();
    const bool member = vip > 0;
    rewardPanel =
        engine::NineSliceSprite::createWithSpriteFrameName(member ? "vip_keshensuodi_1.png" : "vip_keshensuodi_3.png");
    rewardPanel->setPreferredSize(engine::Size(0.9f * W, 70));
    rewardPanel->setAnchorPoint(engine::Vec2(0.5f, 1));
    // Hangs the panel 10 below the lower edge of the stage, or 10 below mid-screen when there is
    // no stage.
    const float stageBottom = stage ? stage->getPositionY() - stage->getContentSize().height : f.h / 2;
    rewardPanel->setPosition(W / 2, stageBottom - 10);
    rewardLayer->addChild(rewardPanel);
    const engine::Vec2 p = rewardPanel->getPosition();
    const engine::Size ps = rewardPanel->getContentSize();
    engine::LabelTTF* text =
        BoFont::createStrokeAndShadow(KTStatic::shared()->getTipByID(member ? 51233 : 51234).c_str(),
                                      engine::Size(300, 0), engine::TextHAlignment::Center, engine::TextVAlignment::Top,
                                      "FZYHJW.ttf", 14.4f, kYellow, 1, engine::Color3B::black(), 0, 0);
    text->setName("rewardText");
    text->setPosition(p.x, p.y - 0.6f * text->getContentSize().height);
    rewardLayer->addChild(text, 1);
    if (member) {
        engine::LabelTTF* lv = BoFont::createStroke(TMFormat("lv%i", vip).c_str(), "FZYHJW.ttf", 15.6f, kGreen, 1,
                                                    engine::Color3B::black());
        lv->setAnchorPoint(engine::Vec2(0, 0.5f));
        lv->setPosition(text->getPositionX() + 80, text->getPositionY());
        rewardLayer->addChild(lv, 1);
        // The panel's anchor is the middle of its top edge: the sides lie half a width away and
        // the bottom a full height below. The coins and figures stand on that bottom line, the
        // figures reaching a fifth of their width past the sides.
        const float bottom = p.y - ps.height, left = p.x - ps.width / 2, right = p.x + ps.width / 2;
        engine::Sprite* gold = engine::Sprite::createWithSpriteFrameName("vip_jinyincaibao_1.png");
        gold->setAnchorPoint(engine::Vec2(0, 0));
        gold->setPosition(left, bottom);
        rewardLayer->addChild(gold, 1);
        engine::Sprite* silver = engine::Sprite::createWithSpriteFrameName("vip_jinyincaibao_2.png");
        silver->setAnchorPoint(engine::Vec2(1, 0));
        silver->setPosition(right, bottom);
        rewardLayer->addChild(silver, 1);
        engine::Sprite* leftMan = engine::Sprite::createWithSpriteFrameName("vip_xiaoren2daidonghua.png");
        leftMan->setAnchorPoint(engine::Vec2(0, 0));
        leftMan->setPosition(left - 0.2f * leftMan->getContentSize().width, bottom);
        rewardLayer->addChild(leftMan, 1);
        engine::Sprite* rightMan = engine::Sprite::createWithSpriteFrameName("vip_xiaoren3daidonghua.png");
        rightMan->setAnchorPoint(engine::Vec2(1, 0));
        rightMan->setPosition(right + 0.2f * rightMan->getContentSize().width, bottom);
        rewardLayer->addChild(rightMan, 1);
    } else {
        engine::Sprite* lone = engine::Sprite::createWithSpriteFrameName("vip_xiaoren4.png");
        lone->setAnchorPoint(engine::Vec2(1, 0.5f));
        lone->setPosition(p.x + 0.55f * ps.width, p.y - ps.height / 2);
        rewardLayer->addChild(lone, 1);
    }
    const bool canGet = record()->getcan_get_vip_splits() != 0;
    // The picture only shows the state. The button can be pressed in each of them, and
    // receiveButtDown picks the answer.
    const char* picture =
        canGet ? (member ? "vip_lingquanniu.png" : "vip_bunenglingquanniu.png") : "vip_bunenglingquanniu.png";
    claimButton =
        TMButton::buttonWithSpriteFrameName(picture, 0, this, engine::selector(&ScreenVIP::receiveButtDown), 0.9f);
    claimButton->setName("claim");
    claimButton->setPosition(W / 2, text->getPositionY() - claimButton->getContentSize().height);
    rewardLayer->addChild(claimButton, 2);
    if (canGet) {
        BoFlash* glow = BoFlash::create("skill_button_02");
        glow->setName("claimGlow");
        glow->setPosition(claimButton->getPosition());
        glow->playTo("play");
        rewardLayer->addChild(glow, 3);
    }
}

// Tests the level before the flag, so a player at level 0 gets tip 50291 whatever the flag says; a
// member whose flag is 0 gets 50293. Nothing on the panel changes here: the request goes out, and
// the reply's message brings receiveBg.
void ScreenVIP::receiveButtDown(engine::Object*) {
    if (record()->getvip_level() == 0) {
        toast(50291);
    } else if (record()->getcan_get_vip_splits() != 0) {
        KTServerProtocol::sendProtocol_gs();
    } else {
        toast(50293);
    }
}

void ScreenVIP::priceButtDown(engine::Object*) {
    if (ScreenUI* hub = ScreenUI::existing()) hub->addScreenUiChild(KTRechargeLayer::shared());
}

void ScreenVIP::registerWithTouchDispatcher() {
    setTouchPriority(0);
    setIsSwallowTouch(true);
    KTLayer::registerWithTouchDispatcher();
}

bool ScreenVIP::ccTouchBegan(engine::Touch* touch, engine::TouchEvent*) {
    // Keeps where the touch began. Both the drag test and the hit test use this point, not the one
    // where the finger lifts.
    touchPoint = touch->getLocation();
    dragged = false;
    // Takes the touch wherever it lands, since the moved and ended calls come only for a touch
    // that was taken.
    return true;
}

void ScreenVIP::ccTouchMoved(engine::Touch* touch, engine::TouchEvent*) {
    const engine::Vec2 at = touch->getLocation();
    // Measured from the start, on either axis, and never cleared until the next touch begins. From
    // (100, 200), a move to (102, 200) is still a tap, one to (103, 200) is a drag, and coming
    // back does not make it a tap again.
    if (std::abs(at.x - touchPoint.x) > kDragSlop || std::abs(at.y - touchPoint.y) > kDragSlop) dragged = true;
}

void ScreenVIP::ccTouchEnded(engine::Touch*, engine::TouchEvent*) {
    if (!dragged) checkTouchWhichBar();
}

// Finds the first bar under the touch's starting point, opens it and lets updateBar fold and shift
// the others. A miss leaves -1 and the hidden bar 0 leaves 0; both end here with the accordion as
// it was.
void ScreenVIP::checkTouchWhichBar() {
    selectedBar = -1;
    for (size_t i = 0; i < cells.size(); ++i) {
        engine::NineSliceSprite* bar = cells[i]->bar;
        const engine::Vec2 at = bar->getParent()->convertToWorldSpace(bar->getPosition());
        const engine::Size s = bar->getContentSize();
        // Turns the bar's top centre into the rectangle's lower left corner, so it depends on the
        // (0.5, 1) anchor. A bar 288 by 80 at (160, 400) covers x 16 to 304 and y 320 to 400. The
        // size is the current one, so an open bar can be hit over its full height.
        if (engine::Rect(at.x - s.width / 2, at.y - s.height, s.width, s.height).containsPoint(touchPoint)) {
            selectedBar = static_cast<int>(i);
            break;
        }
    }
    if (selectedBar <= 0) return;
    // Two steps more than init gave the list, for the added height of the open bar. Counted from
    // the table afresh, so repeated taps do not add up: 10 levels give 12 each time.
    list->itemTotal = levels() + 2;
    VIPInforCell* hit = cells[static_cast<size_t>(selectedBar)].get();
    // A tap on the open bar keeps it open and spares a rebuild of its details.
    if (!hit->isUnfolded()) hit->changeBarInfor(1);
    updateBar();
}

// Moves the bars from the layout left by previousBar to the one for selectedBar. Between calls,
// the bars below previousBar stand kUnfoldShift lower than when folded, and 0 means that none is
// open yet. Going from 2 to 4 of 5, bars 3 and 4 move up, and bar 5 goes down and up by the same
// amount and stays put. Going from 4 to 1, bars 2 to 4 move down and bar 5 stays.
void ScreenVIP::updateBar() {
    const int s = selectedBar, p = previousBar;
    for (size_t at = 0; at < cells.size(); ++at) {
        const int i = static_cast<int>(at);
        VIPInforCell* cell = cells[at].get();
        float dy = 0;
        if (i > s) {
            cell->changeBarInfor(0);
            // Makes room under the newly opened bar. Bars that were already below the previous one
            // get the same amount back on the next line, or they would sink further with each tap.
            dy -= kUnfoldShift;
            if (p != 0 && i > p) dy += kUnfoldShift;
        } else {
            // The tapped bar is left out because checkTouchWhichBar has just unfolded it; folding
            // the rest keeps at most one open.
            if (i != s) cell->changeBarInfor(0);
            if (i != 0 && p != 0 && i > p) dy += kUnfoldShift;
        }
        if (dy != 0) cell->setPositionY(cell->getPositionY() + dy);
    }
    // The next call works out its shifts from this value, so it has to name the bar the cells are
    // now laid out for.
    previousBar = s;
}
