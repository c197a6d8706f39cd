// The not-enough popup: the checks before spending, the popup's layout and its touches.
#include "Classes/widgets/NotEnoughLayer.h"

#include <cmath>

#include "Classes/data/KTStatic.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/widgets/BoFont.h"
#include "Classes/widgets/KTKitShell.h"
#include "Classes/widgets/MyMenuItemSprite.h"
#include "Classes/widgets/PageOfCard.h"
#include "engine/Actions.h"
#include "framework/TMUtils.h"

namespace {

constexpr const char* kFont = "FZYHJW.ttf";
const engine::Color3B kDarkBrown(47, 17, 3);
const engine::Color3B kYellow(255, 255, 0);

// What each type offers: the two items, the title and its size, the icons.
struct Offer {
    int first;
    int second;
    int titleTip;
    float titleSize;
    const char* firstIcon;
    // Null when the type shows a single amount; the second frame then stays hidden.
    const char* secondIcon;
};

const Offer* offerOf(int type) {
    // Static, so the returned pointer stays valid after the call.
    static const Offer offers[] = {
        {47100, 47101, 51263, 14.4f, "jingliIcon.png", nullptr},
        {47102, 47103, 51264, 18.f, "tilizhiIcon.png", nullptr},
        {47104, 47105, 51265, 18.f, "rw_jinbi.png", nullptr},
        {47137, 47138, 51266, 18.f, "rw_jinbi.png", "rw_zuanshi.png"},
    };
    switch (type) {
    case 0: return &offers[0];
    case 1: return &offers[1];
    case 2: return &offers[2];
    // The type is not the row number: type 3 has no row, as a lack of gold opens an alert, and
    // type 4 uses the fourth row.
    case 4: return &offers[3];
    default: return nullptr;
    }
}

engine::LabelTTF* stroked(const std::string& text, float size, const engine::Color3B& colour) {
    return BoFont::createStroke(text.c_str(), kFont, size, colour, 1, engine::Color3B::black());
}

// The point lies in the node's rectangle, its position taken as its middle.
bool hits(const engine::Node* node, const engine::Vec2& p) {
    if (!node) return false;
    // Compares positions directly, so the point must be in the space the node is placed in. The
    // edges count as inside, the node's scale is left out, and a null node is never hit.
    const engine::Vec2 c = node->getPosition();
    const engine::Size s = node->getContentSize();
    return p.x >= c.x - s.width / 2 && p.x <= c.x + s.width / 2 && p.y >= c.y - s.height / 2 &&
           p.y <= c.y + s.height / 2;
}

}  // namespace

// Not an owning pointer: the destructor clears it, so existing() gives null once the popup is
// gone.
NotEnoughLayer* NotEnoughLayer::instance_ = nullptr;

NotEnoughLayer::NotEnoughLayer() = default;

NotEnoughLayer::~NotEnoughLayer() {
    // The test keeps the end of some other layer from clearing the pointer to the current one.
    if (instance_ == this) instance_ = nullptr;
}

NotEnoughLayer* NotEnoughLayer::existing() { return instance_; }

NotEnoughLayer* NotEnoughLayer::instance() {
    if (instance_) return instance_;
    auto* layer = new NotEnoughLayer();
    layer->init();
    // The layer takes touches before what lies under it and keeps them, which makes the popup
    // modal.
    layer->setTouchPriority(kTouchPriority);
    layer->setSwallowsTouches(true);
    // No reference is kept here. A popup that gets no parent goes with the autorelease pool, and
    // the next call builds a new one.
    layer->autorelease();
    instance_ = layer;
    return layer;
}

// Returns true when the player can pay, so callers go on with spending only then.
bool NotEnoughLayer::openNotEnougnNotice(int type, int amount) {
    NotEnoughLayer* popup = instance();
    const bool enough = popup->checkIsNotEough(type, amount);
    // A popup already on screen has just had its content rebuilt by the check; adding it a second
    // time would give it two parents.
    if (!enough && !popup->getParent()) KTKitShell::current()->addPopup(popup);
    return enough;
}

// True means there is enough, despite the name. With too little energy, stamina or silver it fills
// the popup as a side effect, but does not put it on screen; openNotEnougnNotice does that.
bool NotEnoughLayer::checkIsNotEough(int type, int amount) {
    const ReturnBaseData* record = ReturnBaseData::instance();
    int have = 0;
    switch (type) {
    case 0: have = record->getEnergy(); break;
    case 1: have = record->getStamina(); break;
    case 2: have = record->getSilver(); break;
    // Gold has no items to offer, so a lack of it asks the player through an alert and leaves the
    // popup's content alone.
    case 3:
        if (record->getGold() >= amount) return true;
        openTopUpAlert();
        return false;
    // Types without a check, 4 among them, never hold up the caller.
    default: return true;
    }
    // Having exactly the amount is enough.
    if (have >= amount) return true;
    initNotEnoughLayer(type);
    return false;
}

void NotEnoughLayer::openTopUpAlert() { showAlert("title1", KTStatic::shared()->getTipByID(50000), "sure", "cancel"); }

void NotEnoughLayer::showAlert(const char* tag, const std::string& text, const char* first, const char* second) {
    // The alert gets this layer as its receiver, with the tag to tell one alert from another.
    openAlert = MyAlertView::openMyAlertView(tag, text.c_str(), this, first, second);
}

void NotEnoughLayer::initNotEnoughLayer(int type) {
    // A popup rebuilt for another type (the silver popup) starts from nothing.
    removeAllChildrenWithCleanup(true);
    // An opening animation still running would fight over the scale with the one started below.
    stopAllActions();
    // Must follow the removal: the fields still point at the removed children, and showTheTouchOne
    // would call into the old largeView.
    cellsClear();
    // Set before any content is made, because valueText, dailyLimit and usedToday all depend on
    // it.
    resourceType = type;
    // closeNotEnoughLayer turns touches off, so a popup that is used again needs them back.
    setTouchEnabled(true);
    // Hidden until the scale is 0, so the full-size popup does not flash up first. It then grows
    // to 1, swells to 1.1 and returns, 0.4 s in all.
    runAction(engine::Sequence::create({engine::Hide::create(), engine::ScaleTo::create(0, 0), engine::Show::create(),
                                        engine::ScaleTo::create(0.2f, 1), engine::ScaleTo::create(0.1f, 1.1f),
                                        engine::ScaleTo::create(0.1f, 1)}));
    const engine::Size w = KTKitShell::current()->winSize();

    engine::LayerColor* dim = engine::LayerColor::create(engine::Color4B(0, 0, 0, 0), w.width, w.height);
    // Starts fully transparent and darkens only after the 0.2 s of growing, so the player does not
    // see the dark sheet grow with the popup.
    dim->runAction(engine::Sequence::create({engine::DelayTime::create(0.2f), engine::FadeTo::create(0.1f, 150)}));
    addChild(dim);

    contentLayer = engine::Layer::create();
    addChild(contentLayer);
    darkBackground = engine::Sprite::createWithSpriteFrameName("bg_dark.png");
    darkBackground->setPosition(w.width / 2, w.height / 2);
    contentLayer->addChild(darkBackground);
    panel = engine::Sprite::createWithSpriteFrameName("bg_yellow.png");
    panel->setPosition(w.width / 2, w.height / 2);
    contentLayer->addChild(panel);
    const engine::Vec2 p = panel->getPosition();
    const engine::Size ps = panel->getContentSize();

    closeItem = MyMenuItemSprite::createWithSpriteFrameName("backButt.png", "backButt.png", this,
                                                            engine::selector(&NotEnoughLayer::closeNotEnoughLayer));
    const engine::Size cs = closeItem->getContentSize();
    closeItem->setPosition(p.x + ps.width / 2 - cs.width / 2, p.y + ps.height / 2 - cs.height / 2);
    closeMenu = engine::Menu::create({closeItem});
    // With the menu at (0, 0), the button's position is in the same space as the panel it is
    // placed by.
    closeMenu->setPosition(0, 0);
    // The layer swallows every touch it gets, so a menu with a later turn would never see a press.
    closeMenu->setTouchPriority(kTouchPriority);
    contentLayer->addChild(closeMenu);

    firstFrame = engine::Sprite::create("squadCellBg02.png");
    const engine::Size fs = firstFrame->getContentSize();
    firstFrame->setPosition(p.x - ps.width / 2 + fs.width, p.y + ps.height / 2 - 2 * fs.height);
    firstFrame->setScale(1.2f);
    addChild(firstFrame);
    secondFrame = engine::Sprite::create("squadCellBg02.png");
    secondFrame->setPosition(firstFrame->getPositionX() + 1.3f * fs.width, firstFrame->getPositionY());
    secondFrame->setScale(1.2f);
    // Shown further down only if the offer has a second icon.
    secondFrame->setVisible(false);
    addChild(secondFrame);

    // Energy and stamina items have a daily limit: with a limit of 20 and 3 used, the label shows
    // 17.
    if (type == 0 || type == 1) {
        engine::LabelTTF* uses = engine::LabelTTF::create(KTStatic::shared()->getTipByID(51271), kFont, 15.6f);
        uses->setColor(kDarkBrown);
        // Anchored at the left middle, so the text grows to the right and the number can follow
        // right after its width.
        uses->setAnchorPoint(engine::Vec2(0, 0.5f));
        uses->setPosition(darkBackground->getPositionX() - 20, firstFrame->getPositionY());
        addChild(uses);
        remainingLabel = engine::LabelTTF::create(TMFormat("%i", dailyLimit() - usedToday()), kFont, 15.6f);
        remainingLabel->setColor(kDarkBrown);
        remainingLabel->setAnchorPoint(engine::Vec2(0, 0.5f));
        remainingLabel->setPosition(uses->getPositionX() + uses->getContentSize().width, uses->getPositionY());
        addChild(remainingLabel);
    }

    const Offer* offer = offerOf(type);
    // A type without an offer keeps the panel and the close button but gets no cells.
    if (!offer) return;
    firstItemId = offer->first;
    secondItemId = offer->second;
    title = stroked(KTStatic::shared()->getTipByID(offer->titleTip), offer->titleSize, kYellow);
    title->setPosition(darkBackground->getPositionX(), firstFrame->getPositionY() - 2 * fs.height);
    contentLayer->addChild(title);

    NotEnoughCell* first = NotEnoughCell::create(firstItemId, 0, false);
    const engine::Size cell = first->getContentSize();
    const float cellY = title->getPositionY() - title->getContentSize().height - cell.height / 2;
    first->setPosition(p.x - cell.width, cellY);
    // The tags 0 and 1 are the slots by which cellAt finds the cells again.
    addChild(first, 0, 0);
    NotEnoughCell* second = NotEnoughCell::create(secondItemId, 1, false);
    second->setPosition(p.x + cell.width, cellY);
    addChild(second, 0, 1);
    // Needs both cells added, since it looks them up by tag.
    markSelected(0);

    firstIcon = engine::Sprite::create(offer->firstIcon);
    firstIcon->setAnchorPoint(engine::Vec2(0, 0.5f));
    // 0.6 of the width is half the frame at its scale of 1.2: for a width of 50 the icon starts 30
    // left of the frame's middle, at its drawn edge.
    firstIcon->setPosition(firstFrame->getPositionX() - 0.6f * fs.width, firstFrame->getPositionY());
    addChild(firstIcon);
    firstAmountLabel = amountLabel(firstIcon, valueText(0));
    if (offer->secondIcon) {
        secondFrame->setVisible(true);
        secondIcon = engine::Sprite::create(offer->secondIcon);
        secondIcon->setAnchorPoint(engine::Vec2(0, 0.5f));
        secondIcon->setPosition(secondFrame->getPositionX() - 0.6f * fs.width, secondFrame->getPositionY());
        addChild(secondIcon);
        secondAmountLabel = amountLabel(secondIcon, valueText(1));
    }

    effect = engine::Sprite::create("publicBgEffect.png");
    effect->setPosition(darkBackground->getPositionX(),
                        darkBackground->getPositionY() - 0.8f * effect->getContentSize().height);
    effect->setScaleX(0.8f);
    addChild(effect);

    // Comes last because the large view is placed by the panel and the effect picture made above.
    showTheTouchOne(0);
}

// Only forgets the pointers and removes nothing, so the children must be gone already.
void NotEnoughLayer::cellsClear() {
    darkBackground = panel = firstIcon = secondIcon = firstFrame = secondFrame = effect = nullptr;
    remainingLabel = firstAmountLabel = secondAmountLabel = title = nullptr;
    contentLayer = largeView = nullptr;
    closeItem = actionItem = nullptr;
    closeMenu = actionMenu = nullptr;
    firstItemId = secondItemId = 0;
}

engine::LabelTTF* NotEnoughLayer::amountLabel(engine::Sprite* icon, const std::string& text) {
    engine::LabelTTF* label = stroked(text, 12, engine::Color3B::white());
    label->setAnchorPoint(engine::Vec2(0, 0.5f));
    // Right only for an icon anchored at its left edge, as both callers set it: position plus
    // width is then the icon's right edge.
    label->setPosition(icon->getPositionX() + icon->getContentSize().width, icon->getPositionY());
    addChild(label);
    return label;
}

std::string NotEnoughLayer::valueText(int which) const {
    const ReturnBaseData* r = ReturnBaseData::instance();
    switch (resourceType) {
    case 0: return TMFormat("%i/%i", r->getEnergy(), r->getCurrentLevelMaxEnergy());
    case 1: return TMFormat("%i/%i", r->getStamina(), r->getCurrentLevelMaxStamina());
    case 2: return TMFormat("%i", r->getSilver());
    // The one type with two amounts: silver in the first frame, gold in the second. For the others
    // the argument makes no difference.
    case 4: return TMFormat("%i", which == 0 ? r->getSilver() : r->getGold());
    default: return "";
    }
}

// Null when no child has the tag or the child is not a cell; the callers check for that.
NotEnoughCell* NotEnoughLayer::cellAt(int slot) const { return dynamic_cast<NotEnoughCell*>(getChildByTag(slot)); }

void NotEnoughLayer::markSelected(int slot) {
    for (int s = 0; s < 2; ++s) {
        NotEnoughCell* cell = cellAt(s);
        if (!cell || !cell->card || !cell->card->selectionFrame) continue;
        engine::Sprite* rect = cell->card->selectionFrame;
        if (s == slot) rect->setColor(engine::Color3B::white());
        // Handles both slots each time, so choosing one also takes the mark off the other.
        rect->setVisible(s == slot);
    }
}

void NotEnoughLayer::showTheTouchOne(int index) {
    selectedIndex = index;
    // The large view is rebuilt whole, with its button, so the count, price and button match the
    // item chosen now.
    if (largeView) largeView->removeFromParentAndCleanup(true);
    largeView = engine::Layer::create();
    addChild(largeView);
    // An index other than 0 or 1 keeps the item chosen before.
    if (index == 0) selectedItemId = firstItemId;
    if (index == 1) selectedItemId = secondItemId;

    NotEnoughCell* cell = NotEnoughCell::create(selectedItemId, index, true);
    const engine::Size c = cell->getContentSize();
    const float effectY = effect ? effect->getPositionY() : 0;
    const float effectH = effect ? effect->getContentSize().height : 0;
    const float panelX = panel ? panel->getPositionX() : 0;
    cell->setPosition(panelX - 0.5f * c.width, effectY + 0.3f * effectH - 0.5f * c.height);
    largeView->addChild(cell);

    // Follows the same test as the large cell's plate: an owned item shows its effect there, one
    // not owned its price.
    const char* picture = owns(selectedItemId) ? "bg_shiyong.png" : "bg_goumai.png";
    actionItem = MyMenuItemSprite::createWithSpriteFrameName(picture, picture, this,
                                                             engine::selector(&NotEnoughLayer::openAlertView));
    actionItem->setPosition(cell->getPositionX() + 1.22f * c.width, cell->getPositionY() - 0.3f * c.height);
    actionMenu = engine::Menu::create({actionItem});
    actionMenu->setPosition(0, 0);
    actionMenu->setTouchPriority(kTouchPriority);
    largeView->addChild(actionMenu);
}

void NotEnoughLayer::checkCollideByWhichOne() {
    for (int slot = 0; slot < 2; ++slot) {
        // The point is where the touch began. A touch that moved does not get here, so it also
        // stands for where the finger lifted.
        if (!hits(cellAt(slot), touchPoint)) continue;
        showTheTouchOne(slot);
        markSelected(slot);
        return;
    }
}

void NotEnoughLayer::closeNotEnoughLayer(engine::Object*) {
    setTouchEnabled(false);
    // The shell may hold the last reference, so the layer's fields should not be used after this.
    KTKitShell::current()->removePopup(this);
}

bool NotEnoughLayer::ccTouchBegan(engine::Touch* touch, engine::TouchEvent*) {
    touchPoint = touch->getLocation();
    movedFlag = false;
    // A touch beside the panel closes the popup. Nothing of the layer is read afterwards, as
    // closing can release it.
    if (!hits(panel, touchPoint)) closeNotEnoughLayer();
    // Claims touches outside the panel too, so they do not reach what lies below.
    return true;
}

void NotEnoughLayer::ccTouchMoved(engine::Touch* touch, engine::TouchEvent*) {
    const engine::Vec2 step = touch->getLocation() - touch->getPreviousLocation();
    // Looks at the step since the previous event, not the whole way. One larger step marks the
    // touch as a drag until the next touch begins, and lifting the finger then selects nothing.
    if (std::fabs(step.x) > kDragSlop || std::fabs(step.y) > kDragSlop) movedFlag = true;
}

void NotEnoughLayer::ccTouchEnded(engine::Touch*, engine::TouchEvent*) {
    if (!movedFlag) checkCollideByWhichOne();
}

bool NotEnoughLayer::owns(int itemId) const { return ReturnBaseData::instance()->getItemCount(itemId) > 0; }

int NotEnoughLayer::dailyLimit() const {
    // Only stamina has its own key; other types fall back to energy. usedToday must split the
    // types the same way, or the remaining count would mix two items' figures.
    return KTStatic::shared()->getConfigData(resourceType == 1 ? "staminaItemLimit" : "energyItemLimit");
}

int NotEnoughLayer::usedToday() const {
    return ReturnBaseData::instance()->getItemUsedToday(resourceType == 1 ? 2 : 1);
}
