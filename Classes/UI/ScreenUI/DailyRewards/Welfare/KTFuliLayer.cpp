// The welfare window, its day cells, its shop notices and countdowns, and the help popup.
#include "Classes/UI/ScreenUI/DailyRewards/Welfare/KTFuliLayer.h"

#include <string>

#include "Classes/UI/ScreenUI/DailyRewards/Welfare/ReturnFuliShopData.h"
#include "Classes/UI/ScreenUI/ScreenShop/KTRechargeLayer.h"
#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/UI/Shell/ScreenUI.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/net/KTServerProtocol.h"
#include "Classes/widgets/BoFont.h"
#include "Classes/widgets/MyScrollView.h"
#include "Classes/widgets/UIFactory.h"
#include "framework/TMButton.h"
#include "framework/TMUtils.h"

namespace {

// Builds the fourteen-day window in one pass and afterwards changes only the two shop countdowns.
// init lays out the two week rows and calls makeShop once per shop, which fills that shop's
// notice, caption and clock members through references. coundDown hands the same members to tick
// every second, and tick clears them when the shop's end has passed. A non-null clock is therefore
// the sign of a running countdown: it decides whether the timer is started and when it stops. The
// shop buttons store the chosen shop in the model before they send their request.
constexpr const char* kFont = "FZYHJW.ttf";
// The help shows kReadmeTips consecutive tips from here, 50471 to 50475. The next id, 50476,
// already belongs to the shop notice in makeTip, so a larger count would pull that text into the
// help.
constexpr int kFirstReadme = 50471;
constexpr int kReadmeTips = KTFuliReadmeView::kTips;

ReturnFuliShopData* model() { return ReturnFuliShopData::shared(); }
engine::Size win() { return GameLayer::instance()->winSize; }
int now() { return ReturnBaseData::instance()->getCurrentServerTime(); }
std::string tip(int id) { return KTStatic::shared()->getTipByID(id); }
int shopDays(const char* key) { return kt::json::intAt(KTStatic::shared()->getConfigJson("14dayShop"), key); }

engine::LabelTTF* noticeText(const std::string& text) {
    engine::LabelTTF* label = engine::LabelTTF::create(text, kFont, 12);
    label->setColor(engine::Color3B::black());
    return label;
}

// The node centred at x with its content's width.
void centreAt(engine::Node* node, float x) { node->setPositionX(x - node->getContentSize().width / 2); }

}  // namespace

// ---- a day ---------------------------------------------------------------------------------

KTFuliDayCell* KTFuliDayCell::create(int day, bool toppedUp) {
    // Until autorelease the cell belongs to this function alone, so a failed init deletes it
    // directly and the caller gets null.
    auto* cell = new KTFuliDayCell();
    if (!cell->init(day, toppedUp)) {
        delete cell;
        return nullptr;
    }
    cell->autorelease();
    return cell;
}

// Label and tick are children of the cell, not of the background, so the vertical stretch of the
// background does not distort them. The z orders put the label above the background and the tick
// above both.
bool KTFuliDayCell::init(int day, bool toppedUp) {
    if (!engine::Node::init()) return false;
    engine::Sprite* back = engine::Sprite::createWithSpriteFrameName("lxcz_meiyitiandiwen.png");
    back->setScaleY(1.2f);
    addChild(back);
    label_ = BoFont::createStroke(TMFormat("Day%i", day).c_str(), kFont, 12, engine::Color3B::white(), 1,
                                  engine::Color3B(0, 0, 255));
    addChild(label_, 1);
    // On a day without a top-up tick_ stays null, so getTick() also answers whether the day was
    // marked.
    if (toppedUp) {
        tick_ = engine::Sprite::createWithSpriteFrameName("lxcz_duigou.png");
        tick_->setPosition(5, -25);
        addChild(tick_, 2);
    }
    return true;
}

// ---- the help --------------------------------------------------------------------------------

KTFuliReadmeView* KTFuliReadmeView::create() { return engine::createAutoreleased<KTFuliReadmeView>(); }

bool KTFuliReadmeView::init() {
    if (!KTPopup::init(2)) return false;
    _drawCloseBtn();
    if (closeBtn) closeBtn->setPosition(closeBtn->getPosition() + engine::Vec2(10, 20));
    const engine::Vec2 centre = panel->getPosition();
    const engine::Size ps = panel->getContentSize();
    engine::Sprite* picture = engine::Sprite::createWithSpriteFrameName("lxcz_shenmishangdianshuoming.png");
    picture->setPosition(centre.x, centre.y + ps.height / 2 - 40);
    addChild(picture, 1);
    // The list fills the panel from 45 % of its height below the centre up to 5 under the picture.
    // With a centre at 240, a panel 400 high and a picture 40 high, bottom is 60, the picture
    // stands at 400, top is 375 and the view is 315 high. A panel too small for both gives height
    // 0 instead of a negative one.
    const float bottom = centre.y - 0.45f * ps.height;
    const float top = picture->getPositionY() - picture->getContentSize().height / 2 - 5;
    const engine::Size view(0.8f * ps.width, std::max(0.f, top - bottom));
    MyScrollView* list = MyScrollView::create(view, nullptr);
    list->scrollAxis = MyScrollView::kAxisVertical;
    list->layoutSign = 1;
    list->noSnap = true;
    list->setTouchPriority(getTouchPriority());
    list->setIsSwallowTouch(true);
    list->setPosition(centre.x - ps.width / 2 + 0.1f * ps.width, bottom);
    addChild(list, 1);
    float y = view.height - 10;
    for (int i = 0; i < kReadmeTips; ++i) {
        // A height of 0 lets the label grow with its wrapped lines, and the step to the next text
        // below relies on that real height.
        engine::LabelTTF* text = engine::LabelTTF::create(
            tip(kFirstReadme + i), kFont, 12, engine::Size(view.width - 20, 0), engine::TextHAlignment::Left);
        text->setColor(engine::Color3B::black());
        text->setAnchorPoint(engine::Vec2(0, 1));
        text->setPosition(10, y);
        text->setName("rule" + std::to_string(i));
        list->addChild(text, 0, i);
        y -= text->getContentSize().height + 10;
    }
    // One item as long as the texts: the list scrolls from the first to the last line.
    list->itemTotal = 1;
    // y has ended below the last text, so view.height - y is the length of all texts with their
    // gaps. In a view 300 high, five texts of 100 take y from 290 to -260 and give 560. Short
    // texts keep the extent at the view's height.
    list->itemExtent = std::max(view.height, view.height - y);
    return true;
}

// ---- the window ------------------------------------------------------------------------------

KTFuliLayer* KTFuliLayer::create() { return engine::createAutoreleased<KTFuliLayer>(); }

bool KTFuliLayer::init() {
    if (!KTLayer::init()) return false;
    _drawBg(BG_STYLE_3);
    _drawCurtain(false);
    _drawCloseBtn();
    use("TP/SC.plist");
    const float W = win().width, H = win().height;

    // A player who has never recharged sees the first-recharge picture; the button's action is the
    // same either way.
    const bool never = ReturnBaseData::instance()->getRechargeTimes() < 1;
    rechargeButton_ =
        TMButton::buttonWithSpriteFrameName(never ? "shouchongButt.png" : "sc_chongzhianniu.png", getTouchPriority(),
                                            this, engine::selector(&KTFuliLayer::rechargeButtDown), 0.9f);
    rechargeButton_->setPosition(28, H - 45);
    rechargeButton_->runAction(UIFactory::createHeartBeatAnimationAction());
    addChild(rechargeButton_, 6);

    // Loaded before the sprites below, which look their frames up by name as they are created.
    use("TP/FULI.plist");
    engine::Sprite* title = engine::Sprite::createWithSpriteFrameName("lxcz_shenmishangdianjuezhekou.png");
    title->setPosition(W / 2, H - 45);
    addChild(title, 4);
    engine::Sprite* firstWeek = engine::Sprite::createWithSpriteFrameName("lxcz_jinruyouxidiyizhou.png");
    firstWeek->setPosition(70, 0.78f * H);
    addChild(firstWeek, 1);
    engine::Sprite* secondWeek = engine::Sprite::createWithSpriteFrameName("lxcz_jinruyouxidierzhou.png");
    secondWeek->setPosition(70, 0.42f * H);
    addChild(secondWeek, 1);

    const ReturnFuliShopData* m = model();
    for (int day = 1; day <= 14; ++day) {
        // Days count from 1 and the marks from 0, so day 14 reads dayMarks[13]; the model must
        // hold at least fourteen marks.
        KTFuliDayCell* cell = KTFuliDayCell::create(day, m->dayMarks[static_cast<size_t>(day - 1)] != 0);
        // Seven columns 40 apart: days 1 and 8 stand at x 40, days 7 and 14 at 280. Each row hangs
        // 40 below its week's heading.
        const float x = 40.f * static_cast<float>((day - 1) % 7 + 1);
        cell->setPosition(x, (day <= 7 ? firstWeek : secondWeek)->getPositionY() - 40);
        addChild(cell, 1);
        days_.push_back(cell);
    }

    // The days missing are the configured requirement minus the model's count: 5 required and 3
    // reached leaves 2, and anything below 1 means the requirement is met. The two shops use
    // different counters, firstWeekDays here and topUpDays for the other.
    seventyEntrance_ = makeShop(
        "lxcz_qizheshangcheng.png", firstWeek->getPositionY() - 120, shopDays("firstShopDay") - m->firstWeekDays,
        m->seventyShopEnd, engine::selector(&KTFuliLayer::sevenButtDown), seventyNotice, seventyCaption, seventyClock);
    fiftyEntrance_ = makeShop("lxcz_wuzheshangdiananniu.png", secondWeek->getPositionY() - 120,
                              shopDays("secondShopDay") - m->topUpDays, m->fiftyShopEnd,
                              engine::selector(&KTFuliLayer::fiveButtDown), fiftyNotice, fiftyCaption, fiftyClock);
    // Without a running countdown there is nothing to refresh, so no timer is started.
    if (seventyClock || fiftyClock) schedule(engine::selector(&KTFuliLayer::coundDown), 1.f);

    helpButton_ = TMButton::buttonWithSpriteFrameName("lxcz_shuoming.png", 0, this,
                                                      engine::selector(&KTFuliLayer::readmeButtDown), 0.9f);
    helpButton_->setPosition(275, 0.15f * H);
    addChild(helpButton_, 2);
    return true;
}

// The last three parameters are the caller's members, set here so that tick can find them later.
// When the end has been reached, caption and clock are not touched and keep their initial null.
// The entrance itself is created in either case, so a closed shop can still be entered.
TMTouchableSpriteSimple* KTFuliLayer::makeShop(const char* picture, float y, int missingDays, int endTime,
                                               engine::SelCallFuncO action, engine::Node*& notice,
                                               engine::Node*& caption, engine::LabelBMFont*& clock) {
    const float W = win().width;
    engine::Sprite* entrance = engine::Sprite::createWithSpriteFrameName(picture);
    entrance->setPosition(W / 2, y);
    entrance->runAction(UIFactory::createBreathAnimationAction(1.0f));
    addChild(entrance, 2);
    TMTouchableSpriteSimple* area =
        TMTouchableSpriteSimple::touchableLayerWithSize(entrance->getContentSize(), 0, this, action);
    area->setPosition(entrance->getPosition());
    addChild(area, 3);

    notice = engine::Node::create();
    // makeTip sets the node's width, which centreAt needs, so the text must be built before it is
    // centred.
    makeTip(notice, missingDays, endTime);
    notice->setPositionY(y + 35);
    centreAt(notice, W / 2);
    addChild(notice, 2);

    const int left = endTime - now();
    if (left <= 0) return area;
    caption =
        BoFont::createStroke(tip(50470).c_str(), kFont, 10, engine::Color3B::white(), 1, engine::Color3B::black());
    caption->setPosition(W / 2 - 20, y - 32);
    addChild(caption, 3);
    // The cast to unsigned is sound because the return above has already dealt with zero and
    // negative values.
    clock = engine::LabelBMFont::create(TMStringFromSecondsClockStyle(static_cast<unsigned int>(left)),
                                        "buld_30tiandengluhuodong.fnt");
    clock->setScale(0.7f);
    // Anchored at its left edge, the clock keeps its start beside the caption when the width of
    // its text changes.
    clock->setAnchorPoint(engine::Vec2(0, 0.5f));
    clock->setPosition(caption->getPositionX() + caption->getContentSize().width / 2 - 5, y - 32);
    addChild(clock, 3);
    return area;
}

// The parts are collected first and then set side by side from x 0, each starting where the one
// before ends. Missing days take precedence: the end time is looked at only when none are missing.
void KTFuliLayer::makeTip(engine::Node* node, int missingDays, int endTime) {
    node->removeAllChildrenWithCleanup(true);
    std::vector<engine::Node*> parts;
    if (missingDays < 1) {
        parts.push_back(noticeText(tip(now() < endTime ? 50477 : 50478)));
    } else {
        parts.push_back(noticeText(tip(50469)));
        engine::LabelBMFont* days = engine::LabelBMFont::create(std::to_string(missingDays), "buld_lvsegongfang.fnt");
        days->setScale(0.8f);
        parts.push_back(days);
        parts.push_back(noticeText(tip(50476)));
    }
    float x = 0, height = 0;
    for (engine::Node* part : parts) {
        // The content size ignores a node's own scale, so it is multiplied in: a number 40 wide at
        // scale 0.8 takes up 32.
        const float w = part->getContentSize().width * part->getScaleX();
        part->setAnchorPoint(engine::Vec2(0, 0.5f));
        part->setPosition(x, 0);
        node->addChild(part);
        x += w;
        height = std::max(height, part->getContentSize().height * part->getScaleY());
    }
    node->setContentSize(engine::Size(x, height));
}

// Caption and clock come by reference so that clearing them here clears the layer's members. The
// notice stays in the tree and only has its content replaced.
bool KTFuliLayer::tick(engine::Node*& caption, engine::LabelBMFont*& clock, engine::Node* notice, int endTime) {
    if (!clock) return false;
    const int left = endTime - now();
    // Negative values must not reach the cast below: -1 would become 4294967295 seconds. At
    // exactly 0 the clock still shows, and the shop changes to closed on a later tick.
    if (left >= 0) {
        clock->setString(TMStringFromSecondsClockStyle(static_cast<unsigned int>(left)));
        return true;
    }
    caption->removeFromParentAndCleanup(true);
    clock->removeFromParentAndCleanup(true);
    // Once removed from the tree the nodes may be gone, so the pointers are cleared; the null
    // clock makes the next call return at once.
    caption = nullptr;
    clock = nullptr;
    // Zero days missing and an end of 0, which is not after the current time, select the closed
    // text.
    makeTip(notice, 0, 0);
    centreAt(notice, win().width / 2);
    return false;
}

void KTFuliLayer::coundDown(float) {
    const ReturnFuliShopData* m = model();
    // Both results are taken before they are combined. Calling tick inside the condition could
    // skip the second shop through short-circuiting and freeze its clock.
    const bool seventy = tick(seventyCaption, seventyClock, seventyNotice, m->seventyShopEnd);
    const bool fifty = tick(fiftyCaption, fiftyClock, fiftyNotice, m->fiftyShopEnd);
    if (!seventy && !fifty) unschedule(engine::selector(&KTFuliLayer::coundDown));
}

void KTFuliLayer::rechargeButtDown(engine::Object*) {
    if (ScreenUI* hub = ScreenUI::existing()) hub->addScreenUiChild(KTRechargeLayer::shared());
}

void KTFuliLayer::sevenButtDown(engine::Object*) {
    // Set before the request goes out, because KTFuliShopLayer::init opens the tab named by
    // currentShop.
    model()->currentShop = ReturnFuliShopData::kSeventyShop;
    KTServerProtocol::sendProtocol_xc();
}

void KTFuliLayer::fiveButtDown(engine::Object*) {
    model()->currentShop = ReturnFuliShopData::kFiftyShop;
    KTServerProtocol::sendProtocol_xc();
}

void KTFuliLayer::readmeButtDown(engine::Object*) {
    // The help is created only when there is a hub to take it, and each tap makes a new one.
    if (ScreenUI* hub = ScreenUI::existing()) hub->addGameLayerChild(KTFuliReadmeView::create());
}
