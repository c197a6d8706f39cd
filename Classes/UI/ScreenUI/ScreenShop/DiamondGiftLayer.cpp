/*
 * Builds a screen of top-up tiers: a header with date and countdown, a lower panel with the amount
 * so far and a recharge button, and a vertical list of tiers in between. init places the fixed
 * parts, creates scrollView and then calls makeScrollCell, which fills it from the shared model
 * through makeCell and makeItemCell. A tier above the model's currentAmount shows how much is
 * missing, one that is met shows a mark instead. The countdown runs on secondsLeft, a copy that
 * init takes from the model.
 */
#include "Classes/UI/ScreenUI/ScreenShop/DiamondGiftLayer.h"

#include <string>

#include "Classes/UI/ScreenUI/Arenas/ActivityDate.h"
#include "Classes/UI/ScreenUI/ScreenShop/KTRechargeLayer.h"
#include "Classes/UI/ScreenUI/ScreenShop/ReturnDiamondGiftData.h"
#include "Classes/UI/ScreenUI/ScreenShop/TopUpTierParts.h"
#include "Classes/UI/Shell/ScreenUI.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/widgets/BoFont.h"
#include "Classes/widgets/MyScrollView.h"
#include "Classes/widgets/PageOfCard.h"
#include "Classes/widgets/UIFactory.h"
#include "framework/TMUtils.h"

namespace {

using kt::json::element;
using kt::json::intAt;

constexpr const char* kFont = "FZYHJW.ttf";
const engine::Color3B kOrange(255, 127, 0);

ReturnDiamondGiftData* model() { return ReturnDiamondGiftData::shared(); }

engine::LabelTTF* stroked(const std::string& text, float size, const engine::Color3B& fill) {
    return BoFont::createStroke(text.c_str(), kFont, size, fill, 1, engine::Color3B::black());
}

std::string tip(int id, const std::vector<std::string>& args) {
    return TMStringFromFormat(KTStatic::shared()->getTipByID(id), args);
}

}  // namespace

// The layer comes back autoreleased, so a caller has to add it to a parent or retain it to keep
// it.
DiamondGiftLayer* DiamondGiftLayer::create() {
    auto* layer = new DiamondGiftLayer();
    layer->init();
    layer->autorelease();
    return layer;
}

DiamondGiftLayer::~DiamondGiftLayer() = default;

std::string DiamondGiftLayer::clockText(int seconds) {
    // Negative values are cut to 0 before the cast, because -1 as unsigned would be shown as more
    // than four billion seconds.
    return TMStringFromSecondsClockStyle(seconds > 0 ? static_cast<unsigned>(seconds) : 0u);
}

bool DiamondGiftLayer::init() {
    use("TP/XinShouLiBao.plist");
    use("TP/DiamondGift.plist");
    use("TP/RECHARGE.plist");
    if (!KTLayer::init()) return false;
    const Frame f = frame();
    engine::Sprite* bg = engine::Sprite::create("xslb_bg.png");
    bg->setAnchorPoint(engine::Vec2(0.5f, 0));
    bg->setPosition(f.w * 0.5f, 1);
    addChild(bg);
    engine::Sprite* down = engine::Sprite::create("squadDownUI.png");
    down->setPosition(f.notice.x, down->getContentSize().height * 0.5f);
    addChild(down, 3);
    engine::Sprite* stageSprite = engine::Sprite::create("cj_mubutai.png");
    curtainSprite = engine::Sprite::create("cj_mubu.png");
    // Stage and curtain share anchor, position and z order; the curtain is added second and so is
    // drawn over the stage.
    for (engine::Sprite* s : {stageSprite, curtainSprite}) {
        s->setAnchorPoint(engine::Vec2(0.5f, 1));
        s->setPosition(f.w * 0.5f, f.h - f.noticeH - 27);
        addChild(s, 3);
    }
    _drawCloseBtn();
    if (closeBtn) closeBtn->setPositionY(closeBtn->getPositionY() + 5);
    engine::Sprite* panel = engine::Sprite::create("piliangjujuediban.png");
    panel->setPosition(f.w * 0.5f, f.h * 0.09f);
    addChild(panel, 2);
    const engine::Size P = panel->getContentSize();
    rechargeButton = TMButton::buttonWithSpriteFrameName("cj_chongzhi.png", getTouchPriority(), this,
                                                         engine::selector(&DiamondGiftLayer::onRechargeBtnClick), 0.9f);
    // Makes the position refer to the anchor set next, so the button's top right corner sits 15
    // left of and 13 below the panel's.
    rechargeButton->ignoreAnchorPointForPosition(false);
    rechargeButton->setAnchorPoint(engine::Vec2(1, 1));
    rechargeButton->setPosition(P.width - 15, P.height - 13);
    panel->addChild(rechargeButton);
    engine::Sprite* title = engine::Sprite::createWithSpriteFrameName("hz_huazuanbiaoti.png");
    title->setAnchorPoint(engine::Vec2(0.5f, 1));
    title->setPosition(stageSprite->getPosition());
    addChild(title, 3);

    ActivityDate today;
    // The date comes from the server's time, not the device's clock.
    today.parseTime(ReturnBaseData::instance()->getCurrentServerTime());
    dateLabel = engine::LabelBMFont::create(
        tip(50891, {std::to_string(today.year), std::to_string(today.month), std::to_string(today.day)}),
        "buld_huangbaibian.fnt");
    dateLabel->setAnchorPoint(engine::Vec2(0, 0));
    // The title stands at the stage's own position and both are anchored at the top, so the
    // title's y minus the stage's height is the stage's bottom edge.
    dateLabel->setPosition(5, title->getPositionY() - stageSprite->getContentSize().height + 2);
    dateLabel->setScale(0.75f);
    addChild(dateLabel, 3);
    engine::Sprite* running = engine::Sprite::createWithSpriteFrameName("hz_jingxingzhong.png");
    running->setAnchorPoint(engine::Vec2(1, 0));
    running->setPosition(f.w - 5, dateLabel->getPositionY());
    addChild(running, 3);
    engine::Sprite* bar = engine::Sprite::create("heikuang.png");
    bar->setAnchorPoint(engine::Vec2(0.5f, 1));
    bar->setPosition(f.w * 0.5f, dateLabel->getPositionY() - 8);
    addChild(bar, 3);
    const engine::Size R = bar->getContentSize();
    engine::LabelTTF* left = stroked(KTStatic::shared()->getTipByID(50892), 12, kOrange);
    left->setAnchorPoint(engine::Vec2(0, 0.5f));
    left->setPosition(5, 0.5f * R.height);
    left->setScale(0.8f);
    bar->addChild(left);
    // The value is used as a number of seconds left, not as a point in time: 3661 stands for one
    // hour, one minute and one second.
    secondsLeft = intAt(model()->base, "end_time");
    countDownLabel = engine::LabelTTF::create(clockText(secondsLeft), kFont, 12);
    countDownLabel->setColor(kOrange);
    countDownLabel->setAnchorPoint(engine::Vec2(0, 0.5f));
    // The content width ignores the scale, so it is multiplied in: a caption 100 wide at scale 0.8
    // puts the clock at x 85.
    countDownLabel->setPosition(left->getPositionX() + left->getContentSize().width * left->getScale(),
                                left->getPositionY());
    bar->addChild(countDownLabel);
    schedule(engine::selector(&DiamondGiftLayer::_onTimer), 1.0f);

    amountLabel = engine::LabelTTF::create(tip(50896, {std::to_string(model()->currentAmount)}), kFont, 12);
    amountLabel->setColor(engine::Color3B(47, 17, 3));
    amountLabel->setAnchorPoint(engine::Vec2(0, 1));
    amountLabel->setPosition(15, P.height - 20);
    panel->addChild(amountLabel);
    engine::Sprite* gold = engine::Sprite::createWithSpriteFrameName("common_gold.png");
    gold->setAnchorPoint(engine::Vec2(0, 0.5f));
    const engine::Size A = amountLabel->getContentSize();
    // The icon follows the label when it moves, but its x is the label's width at this moment.
    // Code that changes the amount text has to place the icon again.
    gold->setPosition(A.width, 0.5f * A.height);
    amountLabel->addChild(gold);

    const float viewY = panel->getPositionY() + 0.5f * P.height;
    // The list fills the space between the panel's top and the bar's bottom edge. With the bar at
    // 600, 30 high, and viewY 200, it is 370 high.
    scrollView = MyScrollView::create(engine::Size(f.w, bar->getPositionY() - R.height - viewY), nullptr);
    scrollView->setPosition(0, viewY);
    scrollView->scrollAxis = MyScrollView::kAxisVertical;
    scrollView->layoutSign = 1;
    // Touches are not swallowed here, nor by the strips and item buttons inside, so a touch that
    // starts on an item can still drag the strip or the whole list.
    scrollView->setIsSwallowTouch(false);
    scrollView->dragOutside = true;
    scrollView->noSnap = true;
    scrollView->itemExtent = kRowHeight;
    scrollView->delegate = this;
    addChild(scrollView, 1);
    // Comes after the list has its size and position, because the rows are placed by its view size
    // and makeItemCell reads its rectangle.
    makeScrollCell();
    return true;
}

void DiamondGiftLayer::_onTimer(float) {
    // At 0 the method returns before touching the label, so the clock rests at zero. The timer
    // stays scheduled, and the layer is not closed from here.
    if (secondsLeft < 1) return;
    --secondsLeft;
    countDownLabel->setString(clockText(secondsLeft));
}

// Rebuilds the rows from the model. The three lists are emptied along with the children, so entry
// i belongs to tier i again after a second call. amountLabel is not refreshed here.
void DiamondGiftLayer::makeScrollCell() {
    scrollView->removeAllChildrenWithCleanup(true);
    tierLabels.clear();
    receivedMarks.clear();
    strips.clear();
    const int n = kt::json::size(model()->tiers);
    const engine::Size view = scrollView->getViewSize();
    for (int i = 0; i < n; ++i) {
        engine::Node* cell = makeCell(i);
        // Rows have a fixed height, the same kRowHeight that init gives the list as itemExtent;
        // the two have to agree or scrolling would not match the rows.
        cell->setPosition((view.width - cell->getContentSize().width) / 2, view.height - kRowHeight * (i + 1));
        scrollView->addChild(cell);
    }
    scrollView->itemTotal = n;
}

engine::Node* DiamondGiftLayer::makeCell(int index) {
    const Json::Value& tier = element(model()->tiers, index);
    engine::Sprite* cell = engine::Sprite::createWithSpriteFrameName("hz_dikuang.png");
    const engine::Size C = cell->getContentSize();
    const int need = intAt(tier, "reward_need");
    // Widened first so that the subtraction is done in 64 bits. A need of 300 with 120 topped up
    // gives 180; for a met tier the result is 0 or less, and the label is hidden below.
    const int64_t missing = static_cast<int64_t>(need) - model()->currentAmount;
    engine::LabelTTF* label = stroked(tip(50893, {std::to_string(missing)}), 12, kOrange);
    label->setPosition(0.5f * C.width, C.height - 14);
    cell->addChild(label);
    const Json::Value& items = kt::json::member(tier, "reward_item");
    const int things = kt::json::size(items);
    MyScrollView* strip = MyScrollView::create(engine::Size(0.9f * C.width, label->getPositionY() - 5), nullptr);
    strip->setPosition(0.05f * C.width, 5);
    strip->scrollAxis = MyScrollView::kAxisHorizontal;
    strip->setIsSwallowTouch(false);
    strip->dragOutside = false;
    strip->noSnap = true;
    // Four things take 0.85 of the cell's width and fit the strip's 0.9; a fifth does not, and
    // layoutSign changes at that same limit. In a cell 400 wide the step is 85 and the strip 360:
    // four need 340, five need 425.
    const float step = 0.25f * 0.85f * C.width;
    strip->itemExtent = step;
    strip->itemTotal = things;
    strip->layoutSign = things > 4 ? -1 : 1;
    cell->addChild(strip);
    for (int d = 0; d < things; ++d) {
        engine::Node* thing = makeItemCell(element(items, d));
        // A thing that could not be made leaves its slot empty; itemTotal still counts it, so the
        // others keep their places.
        if (!thing) continue;
        thing->setPosition(step * (d + 0.5f), 40);
        strip->addChild(thing);
    }
    engine::Sprite* mark = nullptr;
    // An amount exactly equal to the need counts as met.
    if (model()->currentAmount >= need) {
        mark = engine::Sprite::createWithSpriteFrameName("hz_yilingqu.png");
        mark->setAnchorPoint(engine::Vec2(1, 0));
        mark->setPosition(C.width, 0);
        cell->addChild(mark);
        label->setVisible(false);
    }
    // Each tier adds one entry to all three lists, which keeps their indices equal. The mark is
    // null for a tier not yet met, so readers of receivedMarks have to test it.
    tierLabels.push_back(label);
    receivedMarks.push_back(mark);
    strips.push_back(strip);
    return cell;
}

// Makes one reward from an [id, count] pair, or returns null when no card face can be made, which
// makeCell skips.
engine::Node* DiamondGiftLayer::makeItemCell(const Json::Value& pair) {
    const int id = kt::json::toInt(element(pair, 0));
    const int count = kt::json::toInt(element(pair, 1));
    PageOfCard* face =
        PageOfCard::create(KTStatic::getCardType(id), 2, Json::Value(), false, id, false, 0, -2, false, false, -1, 0);
    if (!face) return nullptr;
    // A face without a picture falls back to its own size and the origin, so the badge and the
    // button still have something to be measured from.
    const engine::Size ps = face->picture ? face->picture->getContentSize() : face->getContentSize();
    const engine::Vec2 pp = face->picture ? face->picture->getPosition() : engine::Vec2();
    engine::Sprite* badge = engine::Sprite::create("common_jiaobiao.png");
    badge->setAnchorPoint(engine::Vec2(1, 1));
    // The badge's top right corner goes near the picture's: for a picture 100 by 100 at the origin
    // it lands at (42, 47).
    badge->setPosition(pp.x + 0.42f * ps.width, pp.y + 0.47f * ps.height);
    face->addChild(badge);
    const engine::Size bs = badge->getContentSize();
    engine::LabelTTF* n = stroked(std::to_string(count), 10, engine::Color3B::white());
    n->setPosition(0.55f * bs.width, 0.55f * bs.height);
    badge->addChild(n);
    engine::Sprite* flag = UIFactory::createFlagName(KTStatic::shared()->getIndexName(id).c_str());
    flag->setAnchorPoint(engine::Vec2(0.5f, 1));
    flag->setPosition(0, -0.5f * ps.height);
    face->addChild(flag);
    TMButton* button =
        TMButton::buttonWithSize(ps, getTouchPriority(), this, engine::selector(&DiamondGiftLayer::showDetail), 0.9f);
    button->ignoreAnchorPointForPosition(false);
    button->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    button->setPosition(pp);
    // The tag carries the id along with the button that showDetail receives as its sender.
    button->setTag(id);
    button->setIsSwallowTouch(false);
    const engine::Rect r = scrollView->getRect();
    // Ties taps to the list's rectangle less 25 on each side, so an item scrolled out of view does
    // not react: a list 640 wide leaves 590.
    button->setConditionalTouchRect(engine::Rect(r.origin.x + 25, r.origin.y, r.size.width - 50, r.size.height));
    face->addChild(button, 5);
    // Scales badge, flag and button together with the face, which is why the positions above are
    // in unscaled units.
    face->setScale(0.85f);
    return face;
}

void DiamondGiftLayer::showDetail(engine::Object* sender) { kt::topup::showThing(sender); }

void DiamondGiftLayer::onRechargeBtnClick(engine::Object*) {
    // Without an existing hub the tap does nothing.
    if (ScreenUI* hub = ScreenUI::existing()) hub->addScreenUiChild(KTRechargeLayer::shared());
}
