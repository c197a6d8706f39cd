/*
 * Shows the gift of one currency pack and passes a press of its button on to the top-up screen.
 * The pack's gift entry is chosen by the player's top-up count, its items are packed into rows of
 * two, and the rows become either one centred node or a scrolling list. The static helpers only
 * read tables and player data, so they work without a popup. The layout depends on order: the
 * container and rows must exist before _createCellItem runs, and the button and caption set the
 * space left for the list. Touches close the popup unless they were drags.
 */
#include "Classes/UI/ScreenUI/ScreenShop/KTRechargeItemPopup.h"

#include <cmath>
#include <string>

#include "Classes/UI/ScreenUI/Battle/ReturnWarsProcessData.h"
#include "Classes/UI/ScreenUI/ScreenShop/KTRechargeLayer.h"
#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/widgets/MyScrollView.h"
#include "engine/LabelBMFont.h"
#include "framework/TMUtils.h"

namespace {

using kt::json::element;

// The item ids drawn with the picture of 47116.
bool sharesFirstPicture(int id) { return id == 47099 || id == 47141 || (id >= 47116 && id <= 47124); }

}  // namespace

const Json::Value& KTRechargeItemPopup::giftEntry(int pack) {
    const int times = ReturnBaseData::instance()->getRechargeTimes();
    // Counts 0, 1 and 2 pick entries 1, 2 and 0; any count above 2 also picks 0.
    const int at = times == 0 ? 1 : times == 1 ? 2 : 0;
    const Json::Value& record = element(KTStatic::shared()->table(KTTable::Charge), pack);
    return element(kt::json::member(record, "give"), at);
}

// Accepts one shape only: four elements, the last of them a list of three whose own last element
// holds the pairs. [a, b, c, [d, e, [[47099, 2]]]] returns [[47099, 2]]. Any other shape, or an
// empty pair list, returns the static null value, which outlives the call and so can be returned
// by reference.
const Json::Value& KTRechargeItemPopup::itemGifts(const Json::Value& entry) {
    static const Json::Value none;
    if (kt::json::size(entry) != 4) return none;
    const Json::Value& third = element(entry, 3);
    if (kt::json::size(third) != 3) return none;
    const Json::Value& gifts = element(third, 2);
    return kt::json::size(gifts) > 0 ? gifts : none;
}

// Maps the id in three steps: shared items become 47116, getPetBossIndex may change the id, and a
// nonzero "pid" of the resulting item replaces it. If the second step leaves 47116 as it is and
// its pid is 0, item 47120 is drawn with 47116.
int KTRechargeItemPopup::pictureId(int itemId) {
    int id = sharesFirstPicture(itemId) ? 47116 : itemId;
    id = ReturnWarsProcessData::shared()->getPetBossIndex(id);
    const int pid = kt::json::textToInt(kt::json::member(KTStatic::shared()->getItemJson(id), "pid"));
    return pid != 0 ? pid : id;
}

KTRechargeItemPopup* KTRechargeItemPopup::createWithRechargeItem(int pack) {
    auto* popup = new KTRechargeItemPopup();
    if (!popup->initWithRechargeItem(pack)) {
        delete popup;
        return nullptr;
    }
    popup->autorelease();
    return popup;
}

bool KTRechargeItemPopup::initWithRechargeItem(int pack) {
    if (!KTPopup::init(0)) return false;
    if (panel) panel->setVisible(false);
    const engine::Size win = GameLayer::instance()->winSize;
    background = engine::Sprite::createWithSpriteFrameName("bg_yellow.png");
    background->setPosition(win.width / 2, win.height / 2);
    background->setScale(0.9f);
    addChild(background, 1);
    const engine::Size bs = background->getContentSize();
    // The background is scaled but the container is not, so the container takes the scaled size
    // itself: a 300 by 400 picture gives 270 by 360. Its children keep their full size.
    const engine::Size cs(0.9f * bs.width, 0.9f * bs.height);
    container = engine::Node::create();
    container->setContentSize(cs);
    container->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    container->setPosition(background->getPosition());
    addChild(container, 2);
    // Set before the button is made, as the button takes its priority from getTouchPriority.
    setTouchPriority(-1);
    use("TP/RECHARGE.plist");

    rechargeButton = TMButton::buttonWithSpriteFrameName(
        "cj_chongzhi.png", getTouchPriority(), this, engine::selector(&KTRechargeItemPopup::onRechargeBtnClick), 0.9f);
    const float btnH = rechargeButton->getContentSize().height;
    // The button's y equals its height; the list's height further down relies on this.
    rechargeButton->setPosition(cs.width / 2, btnH);
    container->addChild(rechargeButton, 1);

    const Json::Value& entry = giftEntry(pack);
    engine::LabelBMFont* bonus =
        engine::LabelBMFont::create(TMFormat("%d", kt::json::toInt(element(entry, 0))), "huangsedazi.fnt");
    bonus->setName("bonus");
    const engine::Size ls = bonus->getContentSize();
    bonus->setPosition(cs.width / 2, cs.height - ls.height - 5);
    container->addChild(bonus, 1);
    engine::Sprite* de = engine::Sprite::createWithSpriteFrameName("de.png");
    // The two pictures are anchored on the sides facing the number, so they stay against it
    // however many digits it has.
    de->setAnchorPoint(engine::Vec2(1, 0.5f));
    de->setPosition(bonus->getPositionX() - ls.width / 2, bonus->getPositionY());
    container->addChild(de, 1);
    engine::Sprite* coin = engine::Sprite::createWithSpriteFrameName("cj_lianzuan.png");
    coin->setAnchorPoint(engine::Vec2(0, 0.5f));
    coin->setPosition(bonus->getPositionX() + ls.width / 2, bonus->getPositionY());
    container->addChild(coin, 1);
    engine::Sprite* caption = engine::Sprite::createWithSpriteFrameName("cj_songbig.png");
    caption->setAnchorPoint(engine::Vec2(0, 1));
    caption->setPosition(6, cs.height - 35);
    container->addChild(caption, -1);

    rows = Json::Value(Json::arrayValue);
    const Json::Value& gifts = itemGifts(entry);
    for (int i = 0; i < kt::json::size(gifts); ++i) {
        Json::Value cell(Json::objectValue);
        cell["index"] = kt::json::toInt(element(element(gifts, i), 0));
        cell["count"] = kt::json::toInt(element(element(gifts, i), 1));
        // Every even index opens a new row, so five gifts make rows of 2, 2 and 1. Index 0 opens
        // the first, so rows is never empty when the last one is looked up.
        if (i % 2 == 0) rows.append(Json::Value(Json::arrayValue));
        rows[rows.size() - 1].append(cell);
    }
    const float btnY = rechargeButton->getPositionY();
    const float captionY = caption->getPositionY(), captionH = caption->getContentSize().height;
    if (rows.size() < 2) {
        // A pack without item gifts ends here with its bonus and button; list stays null.
        if (rows.empty()) return true;
        engine::Node* row = _createCellItem(0);
        // Centres the row between the button and the middle of the caption, whose y is its top
        // edge. With button height and y 40, caption y 325 and height 30, and a row 50 high: (408
        // - 15) / 2 - 25 = 171.5.
        const float y = ((btnH + btnY + 3 + captionY) - captionH / 2) / 2 - row->getContentSize().height / 2;
        row->setPosition(0, y);
        container->addChild(row, 1);
        list = row;
        return true;
    }
    // Fills the space from 3 above the button up to the caption's middle. With the same numbers
    // the height is 325 - 15 - 40 - 20 - 3 = 247 and the bottom is at 63, so the top is at 310.
    // The sum only fits while the button's y equals its height.
    const engine::Size view(cs.width, captionY - captionH / 2 - btnH - btnY / 2 - 3);
    MyScrollView* scroll = MyScrollView::create(view, nullptr);
    scroll->setContentOffset(engine::Vec2(0, 0), false);
    scroll->setPosition(0, btnY + btnH / 2 + 3);
    scroll->scrollAxis = MyScrollView::kAxisVertical;
    scroll->layoutSign = 1;
    scroll->dragOutside = true;
    scroll->noSnap = true;
    scroll->setTouchPriority(-1);
    scroll->itemTotal = static_cast<int>(rows.size());
    for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
        engine::Node* row = _createCellItem(i);
        const float rowH = row->getContentSize().height;
        if (i == 0) scroll->itemExtent = rowH;
        // Row 0 is at the top and later rows go down: in a view 247 high, rows of 50 start at 197,
        // 147 and 97. Rows beyond the view get negative positions and are reached by scrolling.
        row->setPosition(0, view.height - rowH * static_cast<float>(i + 1));
        scroll->addChild(row, 0, i);
    }
    container->addChild(scroll, 1);
    list = scroll;
    return true;
}

// Builds one row from rows[r], each cell with its name below and its icon above. The row is as
// wide as the container, so the caller can place it at x 0.
engine::Node* KTRechargeItemPopup::_createCellItem(int r) {
    const Json::Value& cellsOfRow = element(rows, r);
    const float cw = container->getContentSize().width;
    engine::Node* row = engine::Node::create();
    const int n = kt::json::size(cellsOfRow);
    float height = 0;
    for (int c = 0; c < n; ++c) {
        const Json::Value& cell = element(cellsOfRow, c);
        const int id = kt::json::intAt(cell, "index");
        engine::LabelTTF* name =
            engine::LabelTTF::create(kt::json::stringAt(KTStatic::shared()->getItemJson(id), "name"), "FZYHJW.ttf", 12);
        name->setColor(engine::Color3B::black());
        engine::Sprite* icon = engine::Sprite::createWithSpriteFrameName(TMFormat("%i%s.png", pictureId(id), "_small"));
        icon->setName("gift");
        engine::LabelTTF* count =
            engine::LabelTTF::create(TMFormat("x%d", kt::json::intAt(cell, "count")), "FZYHJW.ttf", 12);
        count->setColor(engine::Color3B::black());
        count->setAnchorPoint(engine::Vec2(0, 0.5f));
        const engine::Size is = icon->getContentSize();
        // The count is a child of the icon, starting 3 past its right edge, and moves with it.
        count->setPosition(is.width + 3, is.height / 2);
        icon->addChild(count);
        const float nameH = name->getContentSize().height;
        height = nameH + is.height;
        // A single item is centred and a pair is drawn in towards the middle: at width 300 the
        // places are 150, or 95 and 205.
        const float x = n == 1 ? cw / 2 : c == 0 ? cw / 4 + cw / 15 : 3 * cw / 4 - cw / 15;
        name->setPosition(x, nameH / 2);
        icon->setPosition(x, nameH + is.height / 2);
        row->addChild(name);
        row->addChild(icon);
    }
    row->setContentSize(engine::Size(cw, height));
    return row;
}

void KTRechargeItemPopup::onRechargeBtnClick(engine::Object*) {
    const engine::RefPtr<KTRechargeItemPopup> self(this);
    // The parent must be asked before onClose, which detaches the popup. Under a parent of another
    // type the press only closes it.
    if (auto* screen = dynamic_cast<KTRechargeLayer*>(getParent())) screen->recharege();
    onClose();
}

// Replaces the popup stack's close with a plain removal from the parent. The check makes a second
// call do nothing, for instance when the popup was already removed during the button's handling.
void KTRechargeItemPopup::onClose() {
    if (getParent()) removeFromParentAndCleanup(true);
}

bool KTRechargeItemPopup::ccTouchBegan(engine::Touch* touch, engine::TouchEvent*) {
    dragged = false;
    touchStart_ = touch->getLocation();
    return true;
}

void KTRechargeItemPopup::ccTouchMoved(engine::Touch* touch, engine::TouchEvent*) {
    const engine::Vec2 at = touch->getLocation();
    // Measured from the first touch point, on either axis: from x 100, moving to 102 is still a
    // tap and 103 is a drag. The flag stays set even if the finger returns.
    if (std::fabs(at.x - touchStart_.x) > kDragSlop || std::fabs(at.y - touchStart_.y) > kDragSlop) dragged = true;
}

void KTRechargeItemPopup::ccTouchEnded(engine::Touch* touch, engine::TouchEvent*) {
    if (dragged) return;
    const engine::Rect box = container->worldBoundingBox();
    const float y = touch->getLocation().y;
    // Only the height counts, so a tap beside the content leaves the popup open. With content from
    // 60 to 420, a tap at 59 closes it and one at 60 does not.
    if (y < box.origin.y || y > box.origin.y + box.size.height) {
        const engine::RefPtr<KTRechargeItemPopup> self(this);
        onClose();
    }
}
