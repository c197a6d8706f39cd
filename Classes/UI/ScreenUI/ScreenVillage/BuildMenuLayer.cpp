/*
 * Lists the buildings that can be put on the selected slot and turns a tap on one into a build
 * request. initMenu draws the frame and tabs, and buttonDown fills a fresh scroll view with one
 * cell per row of the tab's static list. Each cell settles its lock and its single price when it
 * is made; build() later reads those fields to choose the funds check and the question to ask. A
 * confirmed question comes back through AlertViewButtDown, and all paths end in send().
 */
#include "Classes/UI/ScreenUI/ScreenVillage/BuildMenuLayer.h"

#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/UI/Shell/ScreenUI.h"
#include "Classes/UI/Shell/TutorialManager.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/net/KTServerProtocol.h"
#include "Classes/widgets/BoFont.h"
#include "Classes/widgets/KTAttributeControl.h"
#include "Classes/widgets/MyMenuItemSprite.h"
#include "Classes/widgets/NotEnoughLayer.h"
#include "engine/Actions.h"
#include "engine/LabelBMFont.h"
#include "engine/Sprite.h"
#include "framework/KTMessages.h"
#include "framework/TMMessageManager.h"
#include "framework/TMUtils.h"

namespace {

constexpr int kLimitTip = 51283;
constexpr int kCountTip = 51281;
constexpr int kEarlyTip = 50009;
constexpr int kEarlyReplaceTip = 50127;
constexpr int kReplaceTip = 50104;
constexpr float kHeaderHeight = 120;

// The "cost" list is read by position: 0 is the silver price, 1 the gold price and 2 the gold
// price for building before the required level.
int costAt(const Json::Value& meta, int i) {
    return kt::json::toInt(kt::json::element(kt::json::member(meta, "cost"), i));
}

}  // namespace

// ---- one cell -----------------------------------------------------------------------------

BuildCell* BuildCell::create() { return engine::createAutoreleased<BuildCell>(); }

// Positions in the cell are offsets from the background's centre, which lies at the cell's own
// origin. The row is kept in meta_, because build() needs the name again for its question.
void BuildCell::initWithBuildingMeta(const Json::Value& meta, const engine::Rect& touchRect, int currentType) {
    currentType_ = currentType;
    meta_ = meta;
    type_ = kt::json::intAt(meta_, "index");
    const engine::Color3B white(255, 255, 255);
    engine::Sprite* bg = engine::Sprite::createWithSpriteFrameName("build_menu_cell_bg.png");
    addChild(bg);
    const engine::Size cs = bg->getContentSize();
    engine::LabelTTF* name = BoFont::createStroke(kt::json::stringAt(meta_, "name").c_str(), "FZYHJW.ttf", 18, white, 1,
                                                  engine::Color3B(0, 0, 0));
    name->setPosition(0, cs.height / 4);
    addChild(name);
    engine::LabelTTF* desc = BoFont::create(kt::json::stringAt(meta_, "initDesc").c_str(), "FZYHJW.ttf", 10, white);
    desc->setPosition(0, 0);
    addChild(desc);
    engine::Sprite* frame = engine::Sprite::createWithSpriteFrameName("build_menu_icon_bg.png");
    frame->setPosition(-cs.width / 2 + 50, 0);
    addChild(frame);
    engine::Sprite* icon = engine::Sprite::create(TMFormat("%d_1_icon.png", type_));
    icon->setPosition(frame->getContentSize().width / 2, frame->getContentSize().height / 2);
    frame->addChild(icon);
    engine::Sprite* line = engine::Sprite::createWithSpriteFrameName("build_menu_bottom_line.png");
    line->setPosition(0, -cs.height / 2);
    addChild(line);

    limit_ = kt::json::intAt(meta_, "limit");
    button_ = TMButton::buttonWithSpriteName("activeBtnBg.png", 0, this, engine::selector(&BuildCell::build), 0.9f);
    if (type_ == 92100) button_->setTutorialTag(kTutorialTag);
    button_->setConditionalTouchRect(touchRect);

    // A type is locked while the player is below its limit and the config value
    // "unlockBuildingLevel" is 0; another value there lifts the level locks. With limit 20 and
    // level 15, the cell is locked at 0 and open at 1.
    locked_ = ReturnBaseData::instance()->getLevel() < limit_ &&
              KTStatic::shared()->getConfigData("unlockBuildingLevel") == 0;
    // One of the three prices is set below and the others stay 0, which is how build() tells the
    // cases apart. A cost of [3000, 0, 200] gives early 200 while locked and silver 3000 once
    // open; [0, 50, 200] gives gold 50 once open.
    silver_ = gold_ = early_ = 0;
    const char* coin = "common_gold.png";
    int price = 0;
    if (locked_) {
        addChild(engine::Sprite::createWithSpriteFrameName("build_menu_cell_shadow.png"));
        engine::Sprite* padlock = engine::Sprite::create("squadLockIcon.png");
        padlock->setPosition(-cs.width / 2 + 50, 0);
        addChild(padlock);
        engine::LabelBMFont* lv = engine::LabelBMFont::create(TMFormat("Lv:%d", limit_), "buld_huangsezi.fnt");
        lv->setName("lockLevel");
        lv->setPosition(-cs.width / 2 + 50, -24);
        addChild(lv);
        // The lock is tested before the silver price, so a type that normally costs silver is
        // still paid in gold when bought early.
        price = early_ = costAt(meta_, 2);
    } else if (costAt(meta_, 0) >= 1) {
        price = silver_ = costAt(meta_, 0);
        coin = "common_silver.png";
    } else {
        price = gold_ = costAt(meta_, 1);
    }
    const int count = kt::json::toInt(kt::json::element(kt::json::member(meta_, "count"), 0));
    engine::LabelTTF* countLine =
        BoFont::createStroke(TMSafeFormat(KTStatic::shared()->getTipByID(kCountTip), {count}).c_str(), "FZYHJW.ttf", 12,
                             white, 1, engine::Color3B(0, 0, 0));
    countLine->setPosition(0, -cs.height / 5);
    addChild(countLine);

    const engine::Size bs = button_->getContentSize();
    engine::Sprite* coinIcon = engine::Sprite::createWithSpriteFrameName(coin);
    coinIcon->setName("priceIcon");
    coinIcon->setPosition(bs.width / 4, bs.height / 2);
    button_->addChild(coinIcon);
    engine::LabelTTF* priceLabel = engine::LabelTTF::create(TMFormat("%d", price), "FZYHJW.ttf", 12);
    priceLabel->setName("price");
    priceLabel->setPosition(bs.width * 0.6f, bs.height / 2);
    button_->addChild(priceLabel);
    // The button sits 8 points inside the cell's right and bottom edges. For a cell 300 wide and a
    // button 80 wide, x is 150 - 40 - 8 = 102, so its right edge is at 142 of 150.
    button_->setPosition(cs.width / 2 - bs.width / 2 - 8, -cs.height / 2 + bs.height / 2 + 8);
    addChild(button_);
}

// The slot is read when the request is sent, not when the cell was made, so selectedBuildingPos
// must still hold the wanted slot after a question was answered. A paid value of 1 marks a
// purchase before the level.
void BuildCell::send(int paid) const {
    KTServerProtocol::sendProtocol_bu("bu", ReturnBaseData::instance()->selectedBuildingPos, paid, type_);
}

void BuildCell::build(engine::Object*) {
    TutorialManager* tutorial = TutorialManager::shared();
    // During the tutorial the request goes out at once, with no check of limit or price and no
    // question about replacing. The mask is then cleared and touch disabled.
    if (tutorial->inTut()) {
        send(0);
        tutorial->clearMask();
        tutorial->disableTouch();
        return;
    }
    KTStatic* statics = KTStatic::shared();
    // The ownership limit comes before the price, so a player who has reached it gets the limit
    // tip and not a notice about missing funds.
    if (ReturnBaseData::instance()->userReachBuildMaxLimit(type_)) {
        MyAlertView::openMyAlertView("", statics->getTipByID(kLimitTip).c_str(), this, nullptr, "cancel");
        return;
    }
    // A type with no entry in the building table counts as an empty slot. oldName matters just for
    // the replacement question, which is asked only when the slot is occupied.
    const Json::Value& current = statics->getBuildingJson(currentType_);
    const bool occupied = !current.isNull();
    const std::string oldName = kt::json::stringAt(kt::json::element(current, 0), "name");
    const std::string newName = kt::json::stringAt(meta_, "name");
    auto askReplace = [&] {
        MyAlertView::openMyAlertView(kConfirmAlert,
                                     TMStringFromFormat(statics->getTipByID(kReplaceTip), {oldName, newName}).c_str(),
                                     this, "sure", "cancel");
    };
    // No silver price means the cell costs gold, either the early price or the normal one. In the
    // funds check 3 goes with gold and 2 with silver, while the counters in initMenu are created
    // with 3 and 4, so the numbers can't be carried from one call to the other.
    if (silver_ < 1) {
        if (locked_) {
            if (!NotEnoughLayer::openNotEnougnNotice(3, early_)) return;
            // An early purchase is confirmed even on an empty slot. On an occupied slot the text
            // also covers the replacement, and the return below keeps the second question from
            // being asked.
            const std::string text = occupied ? TMStringFromFormat(statics->getTipByID(kEarlyReplaceTip), {newName})
                                              : statics->getTipByID(kEarlyTip);
            MyAlertView::openMyAlertView(kConfirmAlert, text.c_str(), this, TMFormat("%d", early_).c_str(), 0, nullptr);
            return;
        }
        if (!NotEnoughLayer::openNotEnougnNotice(3, gold_)) return;
    } else if (!NotEnoughLayer::openNotEnougnNotice(2, silver_)) {
        return;
    }
    // With the price covered, an open type on an empty slot is sent without a question; just a
    // replacement has to be confirmed.
    if (occupied) {
        askReplace();
    } else {
        send(0);
    }
}

// The limit notice is opened with an empty tag, so closing it does not match here and sends
// nothing. For a confirmed question, locked_ decides between an early purchase (1) and a normal
// one (0).
void BuildCell::AlertViewButtDown(MyAlertView* alert) {
    if (alert->alertTag == kConfirmAlert && alert->pressedTag == 0) send(locked_ ? 1 : 0);
}

// ---- the menu -----------------------------------------------------------------------------

BuildMenuLayer* BuildMenuLayer::create() { return engine::createAutoreleased<BuildMenuLayer>(); }

// Runs just the engine layer's own init. KTLayer's init is left to initMenu, so a layer fresh from
// create() has no tabs or list until initMenu is called.
bool BuildMenuLayer::init() { return engine::Layer::init(); }

void BuildMenuLayer::initMenu(int currentType) {
    KTLayer::init();
    _drawBg(BG_STYLE_2);
    _drawCloseBtn();
    const engine::Size win = GameLayer::instance()->winSize;
    const engine::Color3B white(255, 255, 255);
    KTAttributeControl* silver = KTAttributeControl::createWithAttr(3, white);
    silver->setPosition(20, win.height - 40);
    addChild(silver);
    KTAttributeControl* gold = KTAttributeControl::createWithAttr(4, white);
    gold->setPosition(win.width / 2, win.height - 40);
    addChild(gold);
    // This comes before the tabs and cells, which create their pictures by frame name.
    use("TP/BuildMenu.plist");
    currentType_ = currentType;
    setTouchEnabled(true);
    scroll_ = nullptr;
    bizTab_ = MyMenuItemSprite::createWithSpriteFrameName("build_menu_btn_biz.png", "build_menu_btn_biz_selected.png",
                                                          this, engine::selector(&BuildMenuLayer::bizBtnDown));
    battleTab_ =
        MyMenuItemSprite::createWithSpriteFrameName("build_menu_btn_battle.png", "build_menu_btn_battle_selected.png",
                                                    this, engine::selector(&BuildMenuLayer::battleBtnDown));
    bizTab_->setPosition(win.width / 4, win.height - kHeaderHeight + 20);
    battleTab_->setPosition(3 * win.width / 4, win.height - kHeaderHeight + 20);
    // The menu is moved to the origin so that the tab positions above count as window coordinates.
    engine::Menu* tabs = engine::Menu::create({bizTab_, battleTab_});
    tabs->setPosition(0, 0);
    addChild(tabs);
    buttonDown(0);
}

// Each call throws the old list away and builds a new one, also when the tapped tab is already
// open, so the scroll position starts again at the top. Cell pointers from getCells() must not be
// kept across it.
void BuildMenuLayer::buttonDown(int tab) {
    tab_ = tab;
    for (engine::MenuItem* item : {bizTab_, battleTab_}) {
        item->runAction(engine::TintTo::create(0, 150, 150, 150));
        item->setScale(0.85f);
    }
    engine::MenuItem* chosen = tab == 0 ? bizTab_ : battleTab_;
    chosen->runAction(engine::TintTo::create(0, 255, 255, 255));
    chosen->setScale(1);

    KTStatic* statics = KTStatic::shared();
    const std::vector<Json::Value>& list = tab == 0 ? statics->getBizBuildingList() : statics->getBattleBuildingList();
    if (scroll_) scroll_->removeFromParentAndCleanup(true);
    const engine::Size win = GameLayer::instance()->winSize;
    // The list ends at the upper edge of the hub's bottom bar, or at the window's bottom if there
    // is no hub or bar. A bar at y 40 with height 80 gives 80; in a window 960 high the list is
    // then 960 - 120 - 80 = 760 high.
    float bottom = 0;
    if (ScreenUI* hub = ScreenUI::existing()) {
        if (engine::Sprite* bar = hub->getBarBg()) bottom = bar->getPositionY() + bar->getContentSize().height / 2;
    }
    const float height = std::max(0.f, win.height - kHeaderHeight - bottom);
    scroll_ = MyScrollView::create(engine::Size(win.width, height), nullptr);
    scroll_->setContentOffset(engine::Vec2(0, 0), false);
    scroll_->setPosition(0, bottom);
    scroll_->scrollAxis = MyScrollView::kAxisVertical;
    scroll_->layoutSign = 1;  // rows run down from the top: the container moves up to show the lower ones
    scroll_->itemExtent = kRowHeight;
    scroll_->dragOutside = true;
    scroll_->noSnap = true;
    scroll_->setIsSwallowTouch(false);
    int row = 0;
    for (const Json::Value& meta : list) {
        // The type already on the slot is skipped before the row number advances, so it leaves no
        // gap and itemTotal counts just the cells made.
        if (kt::json::intAt(meta, "index") == currentType_) continue;
        BuildCell* cell = BuildCell::create();
        cell->initWithBuildingMeta(meta, scroll_->getRect(), currentType_);
        // Rows are placed by their centres from the top down. With height 760 and rows of 136, row
        // 0 is at 692 and row 1 at 556; later rows go below 0 and come into view by scrolling.
        cell->setPosition(win.width / 2, height - kRowHeight / 2 - kRowHeight * static_cast<float>(row));
        scroll_->addChild(cell, 0, row);
        ++row;
    }
    scroll_->itemTotal = row;
    addChild(scroll_);
}

// Gives an empty list before initMenu has run; children of the container that are not cells are
// left out.
std::vector<BuildCell*> BuildMenuLayer::getCells() const {
    std::vector<BuildCell*> out;
    if (!scroll_ || !scroll_->getContainer()) return out;
    for (engine::Node* child : scroll_->getContainer()->getChildren()) {
        if (auto* cell = dynamic_cast<BuildCell*>(child)) out.push_back(cell);
    }
    return out;
}

void BuildMenuLayer::removeMe(engine::Object*) {
    // Without a parent the layer is already off the screen, so there is nothing to remove.
    if (!getParent()) return;
    if (ScreenUI* hub = ScreenUI::existing()) hub->removeScreenUIChild(this);
}

void BuildMenuLayer::onEnter() {
    KTLayer::onEnter();
    for (int id : {kt::msg::kBuildingBuilt, kt::msg::kBuildingReplaced})
        TMMessageManager::shared()->registerObserver(id, this, &BuildMenuLayer::removeMe);
}

void BuildMenuLayer::onExit() {
    // The ids must match those in onEnter, so that each registration is undone when the layer
    // leaves.
    for (int id : {kt::msg::kBuildingBuilt, kt::msg::kBuildingReplaced})
        TMMessageManager::shared()->unregisterObserver(id, this, &BuildMenuLayer::removeMe);
    KTLayer::onExit();
}
