/*
 * Lets a layer of items be pressed with one touch at a time and calls the chosen item's handler.
 * Menu finds the item under a new touch, marks it selected, follows the finger in and out of it,
 * and on release inside activates it; pressed_ and tracked_ hold that press and are cleared
 * together. Items store a target with one of two kinds of member function, and activate() makes
 * the call. The item subclasses override the selected, unselected and enabled changes to swap
 * pictures, scale or tint a label, or pass the state to a sub-item.
 */
#include "engine/Menu.h"

#include <algorithm>

#include "engine/Director.h"
#include "engine/LabelTTF.h"
#include "engine/Log.h"
#include "engine/SpriteFrameCache.h"

namespace engine {

// ---- MenuItem ---------------------------------------------------------------------------------
MenuItem::MenuItem() {
    anchor_ = Vec2(0.5f, 0.5f);
    cascadeColor_ = true;
    cascadeOpacity_ = true;
}

MenuItem* MenuItem::create() { return create(nullptr, nullptr); }

MenuItem* MenuItem::create(Object* target, SelMenuHandler selector) {
    auto* m = new MenuItem();
    m->initWithTarget(target, selector);
    m->autorelease();
    return m;
}

bool MenuItem::initWithTarget(Object* target, SelMenuHandler selector) {
    setTarget(target, selector);
    return true;
}

// The two kinds of handler exclude each other, so each setter clears the other's pointer.
// activate() looks at touchSelector_ first; if it were left set here, the older touch handler
// would be called instead of the new one.
void MenuItem::setTarget(Object* target, SelMenuHandler selector) {
    target_ = target;
    selector_ = selector;
    touchSelector_ = nullptr;
}

void MenuItem::setTouchTarget(Object* target, SelMenuTouchHandler selector) {
    target_ = target;
    touchSelector_ = selector;
    selector_ = nullptr;
}

void MenuItem::activate() {
    if (!enabled_ || !target_) return;
    // The handler may remove this item from its menu or drop the target, so both are held until
    // the call returns.
    RefPtr<MenuItem> self(this);
    RefPtr<Object> target(target_);
    if (touchSelector_) (target.get()->*touchSelector_)(this, activatingTouch_);
    else if (selector_) (target.get()->*selector_)(this);
}

void MenuItem::activateWithTouch(Touch* touch) {
    RefPtr<Touch> keep(touch);
    // The earlier value is put back afterwards, so a handler that activates the same item again
    // leaves the outer call's touch in place. That write follows the handler, so the caller must
    // hold a reference to the item, as ccTouchEnded() does.
    Touch* before = activatingTouch_;
    activatingTouch_ = touch;
    activate();
    activatingTouch_ = before;
}

// The point is brought into the item's own space, so position, scale and rotation are already
// accounted for and the plain content size is the touch area.
bool MenuItem::containsWorldPoint(const Vec2& world) const {
    const Vec2 local = convertToNodeSpace(world);
    return Rect(0, 0, contentSize_.width, contentSize_.height).containsPoint(local);
}

std::string MenuItem::describeState() const {
    std::string s;
    if (selected_) s += " selected";
    if (!enabled_) s += " disabled";
    return s;
}

std::string MenuItem::describe() const { return describeBase() + describeState(); }

// ---- MenuItemSprite ---------------------------------------------------------------------------
MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Object* target, SelMenuHandler selector) {
    return create(normal, selected, nullptr, target, selector);
}

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Node* disabled, Object* target,
                                       SelMenuHandler selector) {
    auto* m = new MenuItemSprite();
    m->initWithNormalSprite(normal, selected, disabled, target, selector);
    m->autorelease();
    return m;
}

bool MenuItemSprite::initWithNormalSprite(Node* normal, Node* selected, Node* disabled, Object* target,
                                          SelMenuHandler selector) {
    initWithTarget(target, selector);
    setNormalImage(normal);
    setSelectedImage(selected);
    setDisabledImage(disabled);
    return true;
}

// Puts n in the place of the node in slot; null just empties it. The picture's bottom left corner
// is laid on the item's own. slot is a plain pointer that does not keep its node, so it is
// overwritten right after the removal. Visibility is left to the caller, which runs updateImages()
// next.
void MenuItemSprite::replaceImage(Node*& slot, Node* n, int z) {
    if (n == slot) return;
    if (n) {
        n->setAnchorPoint(Vec2(0, 0));
        n->setPosition(Vec2(0, 0));
        addChild(n, z);
    }
    if (slot) removeChild(slot, true);
    slot = n;
}

void MenuItemSprite::setNormalImage(Node* n) {
    replaceImage(normal_, n, 0);
    // Only the normal picture sets the item's size, so a larger pressed or disabled picture does
    // not widen the touch area. Without a normal picture the last size stays.
    if (normal_) setContentSize(normal_->getContentSize());
    updateImages();
}

void MenuItemSprite::setSelectedImage(Node* n) {
    replaceImage(selectedImage_, n, 0);
    updateImages();
}

void MenuItemSprite::setDisabledImage(Node* n) {
    replaceImage(disabled_, n, 0);
    updateImages();
}

// A missing picture falls back to the normal one: a disabled item without a disabled picture shows
// normal even while selected, and never the pressed one.
Node* MenuItemSprite::getShownImage() const {
    if (!enabled_ && disabled_) return disabled_;
    if (enabled_ && selected_ && selectedImage_) return selectedImage_;
    return normal_;
}

void MenuItemSprite::updateImages() {
    Node* shown = getShownImage();
    for (Node* n : {normal_, selectedImage_, disabled_})
        if (n) n->setVisible(n == shown);
}

void MenuItemSprite::selected() {
    // The base call comes first because getShownImage() reads the state it changes.
    MenuItem::selected();
    updateImages();
}

void MenuItemSprite::unselected() {
    MenuItem::unselected();
    updateImages();
}

void MenuItemSprite::setEnabled(bool on) {
    MenuItem::setEnabled(on);
    updateImages();
}

namespace {
std::string pictureOf(const Node* n) {
    if (auto* s = dynamic_cast<const Sprite*>(n)) return s->getPictureName();
    if (auto* t = dynamic_cast<const LabelText*>(n)) return "\"" + t->getString() + "\"";
    return n ? n->typeName() : "";
}
}  // namespace

std::string MenuItemSprite::describe() const {
    std::string s = describeBase();
    if (normal_) s += " normal=" + pictureOf(normal_);
    if (selectedImage_) s += " pressed=" + pictureOf(selectedImage_);
    if (disabled_) s += " disabledPicture=" + pictureOf(disabled_);
    return s + describeState();
}

// ---- MenuItemImage ----------------------------------------------------------------------------
MenuItemImage* MenuItemImage::create(const std::string& normalFile, const std::string& selectedFile, Object* target,
                                     SelMenuHandler selector) {
    return create(normalFile, selectedFile, "", target, selector);
}

MenuItemImage* MenuItemImage::create(const std::string& normalFile, const std::string& selectedFile,
                                     const std::string& disabledFile, Object* target, SelMenuHandler selector) {
    auto* m = new MenuItemImage();
    // An empty pressed or disabled name becomes null and not a sprite, which is what makes
    // getShownImage() fall back to the normal picture.
    m->initWithNormalSprite(Sprite::create(normalFile), selectedFile.empty() ? nullptr : Sprite::create(selectedFile),
                            disabledFile.empty() ? nullptr : Sprite::create(disabledFile), target, selector);
    m->autorelease();
    return m;
}

MenuItemImage* MenuItemImage::createWithSpriteFrameNames(const std::string& normalFrame,
                                                         const std::string& selectedFrame,
                                                         const std::string& disabledFrame, Object* target,
                                                         SelMenuHandler selector) {
    auto* m = new MenuItemImage();
    m->initWithNormalSprite(Sprite::createWithSpriteFrameName(normalFrame),
                            selectedFrame.empty() ? nullptr : Sprite::createWithSpriteFrameName(selectedFrame),
                            disabledFrame.empty() ? nullptr : Sprite::createWithSpriteFrameName(disabledFrame), target,
                            selector);
    m->autorelease();
    return m;
}

void MenuItemImage::setNormalSpriteFrame(SpriteFrame* f) { setNormalImage(Sprite::createWithSpriteFrame(f)); }
void MenuItemImage::setSelectedSpriteFrame(SpriteFrame* f) { setSelectedImage(Sprite::createWithSpriteFrame(f)); }
void MenuItemImage::setDisabledSpriteFrame(SpriteFrame* f) { setDisabledImage(Sprite::createWithSpriteFrame(f)); }

// ---- MenuItemLabel ----------------------------------------------------------------------------
MenuItemLabel* MenuItemLabel::create(Node* label, Object* target, SelMenuHandler selector) {
    auto* m = new MenuItemLabel();
    m->initWithLabel(label, target, selector);
    m->autorelease();
    return m;
}

bool MenuItemLabel::initWithLabel(Node* label, Object* target, SelMenuHandler selector) {
    initWithTarget(target, selector);
    originalScale_ = 1.f;
    setLabel(label);
    return true;
}

// The label's size is copied into the item, so it does not follow later changes of the label made
// from outside; setString() copies it again for that reason. Null removes the label and keeps the
// last size.
void MenuItemLabel::setLabel(Node* label) {
    if (label == label_) return;
    if (label) {
        label->setAnchorPoint(Vec2(0, 0));
        label->setPosition(Vec2(0, 0));
        addChild(label);
        setContentSize(label->getContentSize());
    }
    if (label_) removeChild(label_, true);
    label_ = label;
}

void MenuItemLabel::setString(const std::string& text) {
    // The label can be any node; one that holds no text, or no label at all, makes this a no-op.
    if (auto* t = dynamic_cast<LabelText*>(label_)) {
        t->setString(text);
        setContentSize(label_->getContentSize());
    }
}

void MenuItemLabel::selected() {
    if (!enabled_) return;
    // The scale is remembered only on the step from unselected to selected. A second call
    // therefore sets 1.2 times the original again: from 1 the label goes to 1.2 and stays there,
    // not to 1.44.
    if (!selected_) originalScale_ = getScale();
    MenuItem::selected();
    setScale(originalScale_ * 1.2f);
}

void MenuItemLabel::unselected() {
    if (!enabled_) return;
    // A scale given to the item during the press is lost here; one given while it is unselected is
    // kept.
    if (selected_) setScale(originalScale_);
    MenuItem::unselected();
}

void MenuItemLabel::setEnabled(bool on) {
    // Only a real change saves or restores the colour. Disabling twice would otherwise save the
    // disabled colour as the one to return to. The base call stays last, since the test needs the
    // old enabled_.
    if (enabled_ != on && label_) {
        if (!on) {
            colorBeforeDisabled_ = label_->getColor();
            label_->setColor(disabledColor_);
        } else {
            label_->setColor(colorBeforeDisabled_);
        }
    }
    MenuItem::setEnabled(on);
}

std::string MenuItemLabel::describe() const {
    std::string s = describeBase();
    if (auto* t = dynamic_cast<const LabelText*>(label_)) s += " text=\"" + t->getString() + "\"";
    return s + describeState();
}

// ---- MenuItemToggle ---------------------------------------------------------------------------
MenuItemToggle* MenuItemToggle::create(Object* target, SelMenuHandler selector,
                                       std::initializer_list<MenuItem*> items) {
    auto* t = new MenuItemToggle();
    t->initWithTarget(target, selector);
    for (MenuItem* i : items) t->addSubItem(i);
    t->setSelectedIndex(0);
    t->autorelease();
    return t;
}

// The first item added is shown at once; later ones wait in items_ without being added as
// children.
void MenuItemToggle::addSubItem(MenuItem* item) {
    if (!item) return;
    items_.emplace_back(item);
    if (items_.size() == 1) setSelectedIndex(0);
}

MenuItem* MenuItemToggle::getSelectedItem() const { return index_ < items_.size() ? items_[index_].get() : nullptr; }

// Swaps the shown child; an index out of range changes nothing. The old item leaves without
// cleanup because it can be shown again, and items_ keeps it meanwhile. Choosing the current index
// takes the item out and adds it back.
void MenuItemToggle::setSelectedIndex(size_t index) {
    if (index >= items_.size()) return;
    if (MenuItem* old = getSelectedItem(); old && old->getParent() == this) removeChild(old, false);
    index_ = index;
    MenuItem* item = items_[index];
    item->setAnchorPoint(Vec2(0, 0));
    item->setPosition(Vec2(0, 0));
    if (!item->getParent()) addChild(item);
    setContentSize(item->getContentSize());
}

void MenuItemToggle::activate() {
    if (!enabled_ || items_.empty()) return;
    // Steps before the handler runs, so the target reads the new index. With three items, index 2
    // goes to (2 + 1) % 3 = 0. The step is taken even when there is no target to call.
    setSelectedIndex((index_ + 1) % items_.size());
    MenuItem::activate();
}

void MenuItemToggle::selected() {
    MenuItem::selected();
    // Only the shown sub-item gets the pressed look. Its own handler is not called, as Menu looks
    // for touched items among its direct children.
    if (MenuItem* i = getSelectedItem()) i->selected();
}

void MenuItemToggle::unselected() {
    MenuItem::unselected();
    if (MenuItem* i = getSelectedItem()) i->unselected();
}

void MenuItemToggle::setEnabled(bool on) {
    MenuItem::setEnabled(on);
    // Hidden sub-items are switched too, so they match when their turn comes.
    for (MenuItem* i : items_) i->setEnabled(on);
}

std::string MenuItemToggle::describe() const {
    return describeBase() + " index=" + std::to_string(index_) + "/" + std::to_string(items_.size()) + describeState();
}

// ---- Menu -------------------------------------------------------------------------------------
Menu::Menu() {
    touchPriority_ = kDefaultTouchPriority;
    swallowsTouches_ = true;
    cascadeColor_ = true;
    cascadeOpacity_ = true;
}

Menu* Menu::create() { return createWithArray({}); }

Menu* Menu::create(std::initializer_list<MenuItem*> items) { return createWithArray(std::vector<MenuItem*>(items)); }

Menu* Menu::createWithArray(const std::vector<MenuItem*>& items) {
    auto* m = new Menu();
    m->initWithItems(items);
    m->autorelease();
    return m;
}

Menu* Menu::createWithItem(MenuItem* item) { return createWithArray({item}); }

bool Menu::init() { return initWithItems({}); }

bool Menu::initWithItems(const std::vector<MenuItem*>& items) {
    Layer::init();
    const Size win = Director::shared()->getWinSize();
    // The menu's origin sits in the middle of the window, so an item at (0, 0) appears in the
    // centre.
    setPosition(Vec2(win.width / 2, win.height / 2));
    int z = 0;
    for (MenuItem* item : items)
        if (item) addChild(item, z++);
    setTouchEnabled(true);
    return true;
}

// Stacks the children from the top down, centred on the menu's origin. Starting at -padding
// cancels the gap counted after the last child. Heights 40 and 20 with padding 10 give a total of
// 70, so y starts at 35 and the centres land at 15 and -25. Positions are centres, which suits the
// middle anchor MenuItem sets. Invisible children take up room as well.
void Menu::alignItemsVertically(float padding) {
    float height = -padding;
    for (Node* c : getChildren()) height += c->getContentSize().height * c->getScaleY() + padding;
    float y = height / 2;
    for (Node* c : getChildren()) {
        const float h = c->getContentSize().height * c->getScaleY();
        c->setPosition(Vec2(0, y - h / 2));
        y -= h + padding;
    }
}

// The same from left to right: widths 30 and 50 with padding 10 total 90, so x starts at -45 and
// the centres are -30 and 20.
void Menu::alignItemsHorizontally(float padding) {
    float width = -padding;
    for (Node* c : getChildren()) width += c->getContentSize().width * c->getScaleX() + padding;
    float x = -width / 2;
    for (Node* c : getChildren()) {
        const float w = c->getContentSize().width * c->getScaleX();
        c->setPosition(Vec2(x + w / 2, 0));
        x += w + padding;
    }
}

// Registers as a targeted, swallowing handler whatever the touch mode and swallow flag say,
// because the menu follows a press through the single-touch callbacks.
void Menu::registerWithTouchDispatcher() {
    Director::shared()->getTouchDispatcher()->addTargetedDelegate(this, touchPriority_, true);
}

MenuItem* Menu::itemForTouch(const Touch* touch) const {
    if (!touch) return nullptr;
    const auto& children = getChildren();
    // Walks backwards so that of two overlapping items the later child wins. Only the item's own
    // visibility is tested here; ccTouchBegan() has already checked the menu and its ancestors.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(*it);
        if (item && item->isVisible() && item->isEnabled() && item->containsWorldPoint(touch->getLocation()))
            return item;
    }
    return nullptr;
}

bool Menu::ccTouchBegan(Touch* touch, TouchEvent*) {
    // While one touch is tracked, a second finger is refused and left to other handlers.
    if (tracked_ || !enabled_ || !isVisibleInTree()) return false;
    MenuItem* item = itemForTouch(touch);
    if (!item) return false;
    pressed_ = item;
    tracked_ = touch;
    item->selected();
    return true;
}

void Menu::ccTouchMoved(Touch* touch, TouchEvent*) {
    if (touch != tracked_.get() || !pressed_) return;
    // An item taken out of the menu during the press counts as outside, so it loses its pressed
    // look and cannot regain it by the finger moving back.
    const bool inside = pressed_->getParent() == this && pressed_->containsWorldPoint(touch->getLocation());
    if (inside && !pressed_->isSelected()) pressed_->selected();
    else if (!inside && pressed_->isSelected()) pressed_->unselected();
}

void Menu::ccTouchEnded(Touch* touch, TouchEvent*) {
    if (touch != tracked_.get()) return;
    // The handler may remove the menu, for instance by changing the scene, so the menu and the
    // item are both held to the end.
    RefPtr<Menu> self(this);
    RefPtr<MenuItem> item = pressed_;
    // The press is cleared before any callback runs, so a handler finds the menu ready for a new
    // touch.
    reset();
    if (!item) return;
    // Comes before the activation so that a toggle clears the pressed look of the sub-item still
    // shown, before its index moves on.
    item->unselected();
    // Checked again because the menu or item may have been disabled, or the item removed, since
    // the touch began. A release outside the item ends the press without a call.
    if (enabled_ && item->getParent() == this && item->isEnabled() && item->containsWorldPoint(touch->getLocation()))
        item->activateWithTouch(touch);
}

void Menu::ccTouchCancelled(Touch* touch, TouchEvent*) {
    if (touch != tracked_.get()) return;
    RefPtr<MenuItem> item = pressed_;
    reset();
    if (item) item->unselected();
}

void Menu::reset() {
    pressed_.reset();
    tracked_.reset();
}

void Menu::onExit() {
    // Leaving in the middle of a press unregisters the menu, so the end of that touch does not
    // arrive. If tracked_ were kept, ccTouchBegan() would refuse new touches after the menu enters
    // again.
    if (pressed_) pressed_->unselected();
    reset();
    Layer::onExit();
}

std::string Menu::describe() const {
    std::string s = Layer::describe();
    if (!enabled_) s += " disabled";
    return s;
}

}  // namespace engine
