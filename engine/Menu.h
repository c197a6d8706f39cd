// Menus and menu items.
//
// A menu is a layer that registers at priority -128 by default and swallows the touches
// it takes. It takes a touch only when it is enabled, it and every ancestor are visible,
// and the touch begins inside one of its enabled, visible items; that item is pressed.
// The item is activated when the touch ends inside the same item; moving off it and back
// unpresses and presses it again. Touch registration (setTouchEnabled) and being enabled
// (setEnabled) are separate switches. Colour and opacity cascade from the menu to items.
//
// An item calls its target's handler with itself as the sender; the touch form also
// passes the touch that released it. The target is not retained by the item (it is
// usually the item's own screen), only for the length of the call.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "engine/Layer.h"
#include "engine/Sprite.h"
#include "engine/Touch.h"

namespace engine {

using SelMenuTouchHandler = void (Object::*)(Object* sender, Touch* touch);

class MenuItem : public Node {
public:
    MenuItem();
    static MenuItem* create();
    // An item without an action: it takes touches and does nothing.
    static MenuItem* create(Object* target, SelMenuHandler selector);
    virtual bool initWithTarget(Object* target, SelMenuHandler selector);

    void setTarget(Object* target, SelMenuHandler selector);
    void setTouchTarget(Object* target, SelMenuTouchHandler selector);
    Object* getTarget() const { return target_; }

    // Calls the handler (the touch form gets a null touch when there is none).
    virtual void activate();
    void activateWithTouch(Touch* touch);
    // The touch being delivered during activation, else null.
    Touch* getActivatingTouch() const { return activatingTouch_; }

    virtual void selected() { selected_ = true; }
    virtual void unselected() { selected_ = false; }
    bool isSelected() const { return selected_; }
    virtual void setEnabled(bool on) { enabled_ = on; }
    bool isEnabled() const { return enabled_; }

    // The item's rectangle in its parent's space (its bounding box).
    Rect rect() const { return boundingBox(); }
    bool containsWorldPoint(const Vec2& world) const;

    const char* typeName() const override { return "MenuItem"; }
    std::string describe() const override;

protected:
    std::string describeState() const;

    Object* target_ = nullptr;
    SelMenuHandler selector_ = nullptr;
    SelMenuTouchHandler touchSelector_ = nullptr;
    Touch* activatingTouch_ = nullptr;
    bool selected_ = false;
    bool enabled_ = true;
};

// Shows one of three nodes by state: normal, selected (pressed), disabled. A missing
// selected or disabled node shows the normal one.
class MenuItemSprite : public MenuItem {
public:
    static MenuItemSprite* create(Node* normal, Node* selected, Object* target = nullptr,
                                  SelMenuHandler selector = nullptr);
    static MenuItemSprite* create(Node* normal, Node* selected, Node* disabled, Object* target,
                                  SelMenuHandler selector);
    virtual bool initWithNormalSprite(Node* normal, Node* selected, Node* disabled, Object* target,
                                      SelMenuHandler selector);

    void setNormalImage(Node* n);
    void setSelectedImage(Node* n);
    void setDisabledImage(Node* n);
    Node* getNormalImage() const { return normal_; }
    Node* getSelectedImage() const { return selectedImage_; }
    Node* getDisabledImage() const { return disabled_; }
    // The node showing now.
    Node* getShownImage() const;

    void selected() override;
    void unselected() override;
    void setEnabled(bool on) override;

    const char* typeName() const override { return "MenuItemSprite"; }
    std::string describe() const override;

protected:
    void replaceImage(Node*& slot, Node* n, int z);
    void updateImages();
    Node* normal_ = nullptr;
    Node* selectedImage_ = nullptr;
    Node* disabled_ = nullptr;
};

// The same with sprites from image files or sheet frames.
class MenuItemImage : public MenuItemSprite {
public:
    static MenuItemImage* create(const std::string& normalFile, const std::string& selectedFile,
                                 Object* target = nullptr, SelMenuHandler selector = nullptr);
    static MenuItemImage* create(const std::string& normalFile, const std::string& selectedFile,
                                 const std::string& disabledFile, Object* target, SelMenuHandler selector);
    static MenuItemImage* createWithSpriteFrameNames(const std::string& normalFrame, const std::string& selectedFrame,
                                                     const std::string& disabledFrame, Object* target,
                                                     SelMenuHandler selector);

    // Changes the pictures of an existing item.
    void setNormalSpriteFrame(SpriteFrame* f);
    void setSelectedSpriteFrame(SpriteFrame* f);
    void setDisabledSpriteFrame(SpriteFrame* f);

    const char* typeName() const override { return "MenuItemImage"; }
};

// A label as an item; pressed it grows to 1.2 x, disabled it is drawn grey.
class MenuItemLabel : public MenuItem {
public:
    static MenuItemLabel* create(Node* label, Object* target = nullptr, SelMenuHandler selector = nullptr);
    virtual bool initWithLabel(Node* label, Object* target, SelMenuHandler selector);

    Node* getLabel() const { return label_; }
    void setLabel(Node* label);
    // Sets the label's text when it shows one.
    void setString(const std::string& text);
    void setDisabledColor(const Color3B& c) { disabledColor_ = c; }
    const Color3B& getDisabledColor() const { return disabledColor_; }

    void selected() override;
    void unselected() override;
    void setEnabled(bool on) override;

    const char* typeName() const override { return "MenuItemLabel"; }
    std::string describe() const override;

private:
    Node* label_ = nullptr;
    float originalScale_ = 1.f;
    Color3B colorBeforeDisabled_;
    Color3B disabledColor_ = Color3B(126, 126, 126);
};

// Cycles through its items; activating it moves to the next one, then calls the handler.
class MenuItemToggle : public MenuItem {
public:
    static MenuItemToggle* create(Object* target, SelMenuHandler selector, std::initializer_list<MenuItem*> items);
    void addSubItem(MenuItem* item);
    const std::vector<RefPtr<MenuItem>>& getSubItems() const { return items_; }
    void setSelectedIndex(size_t index);
    size_t getSelectedIndex() const { return index_; }
    MenuItem* getSelectedItem() const;

    void activate() override;
    void selected() override;
    void unselected() override;
    void setEnabled(bool on) override;

    const char* typeName() const override { return "MenuItemToggle"; }
    std::string describe() const override;

private:
    std::vector<RefPtr<MenuItem>> items_;
    size_t index_ = 0;
};

class Menu : public Layer {
public:
    static constexpr int kDefaultTouchPriority = -128;

    Menu();
    static Menu* create();
    static Menu* create(std::initializer_list<MenuItem*> items);
    static Menu* createWithArray(const std::vector<MenuItem*>& items);
    static Menu* createWithItem(MenuItem* item);
    bool init() override;
    virtual bool initWithItems(const std::vector<MenuItem*>& items);

    // Off: the menu claims no touch (its registration stays as it is).
    void setEnabled(bool on) { enabled_ = on; }
    bool isEnabled() const { return enabled_; }

    void alignItemsVertically(float padding = 5.f);
    void alignItemsHorizontally(float padding = 5.f);

    // A targeted handler with the stored priority, always swallowing.
    void registerWithTouchDispatcher() override;
    bool ccTouchBegan(Touch* touch, TouchEvent* event) override;
    void ccTouchMoved(Touch* touch, TouchEvent* event) override;
    void ccTouchEnded(Touch* touch, TouchEvent* event) override;
    void ccTouchCancelled(Touch* touch, TouchEvent* event) override;
    void onExit() override;

    // The topmost enabled, visible item under the touch.
    MenuItem* itemForTouch(const Touch* touch) const;
    MenuItem* getPressedItem() const { return pressed_.get(); }

    const char* typeName() const override { return "Menu"; }
    std::string describe() const override;

private:
    void reset();
    bool enabled_ = true;
    RefPtr<MenuItem> pressed_;
    RefPtr<Touch> tracked_;
};

}  // namespace engine
