// The check every screen makes before spending energy, stamina, silver or gold, and the
// popup that offers a remedy when the player is short: two items that restore the
// resource, to use when owned ("ie") and to buy otherwise ("ib"); for gold an alert that
// leads to the top-up screen. The beast screen opens the same popup for its protection
// items (type 4). Both replies refresh the popup while it is on screen.
//
// Resource types: 0 energy, 1 stamina, 2 silver, 3 gold, 4 the beasts' protection time.
// There is at most one popup: closing it lets it go, and the next opening builds anew.
#pragma once

#include <string>

#include "Classes/widgets/MyAlertView.h"
#include "engine/LabelTTF.h"
#include "engine/Layer.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"

class MyMenuItemSprite;
class PageOfCard;

// One offered item: its card face, an information plate and the owned count.
class NotEnoughCell : public engine::Layer {
public:
    // slot 0 for the first item, 1 for the second; large for the popup's large view.
    static NotEnoughCell* create(int itemId, int slot, bool large);
    virtual bool initEnoughCell(int itemId, int slot, bool large);
    // Rebuilds the content from the player record.
    void updateNotEnoughCell(int itemId, int slot, bool large);

    engine::Layer* contentLayer = nullptr;
    engine::Sprite* infoPlate = nullptr;
    PageOfCard* card = nullptr;
    engine::LabelTTF* plateText = nullptr;
    engine::Sprite* platePicture = nullptr;
    engine::LabelTTF* countLabel = nullptr;
    engine::Sprite* nameBackground = nullptr;

    int getItemId() const { return itemId_; }
    const char* typeName() const override { return "NotEnoughCell"; }

private:
    int itemId_ = 0;
};

class NotEnoughLayer : public engine::Layer, public MyAlertViewDelegate {
public:
    static constexpr int kTouchPriority = -1;
    static constexpr float kDragSlop = 2.f;

    // True when the player has at least the amount; otherwise the popup (or, for gold, the
    // top-up alert) is opened on the hub's popup stack and false returned.
    static bool openNotEnougnNotice(int type, int amount);
    // The popup, or a new one (autoreleased).
    static NotEnoughLayer* instance();
    // The popup when there is one; makes nothing.
    static NotEnoughLayer* existing();

    NotEnoughLayer();
    ~NotEnoughLayer() override;

    bool checkIsNotEough(int type, int amount);
    // Builds the popup for a type (the beast screen calls it with 4, then adds the popup).
    void initNotEnoughLayer(int type);
    // Shows item 0 or 1 large with its use or buy button.
    void showTheTouchOne(int index);
    void checkCollideByWhichOne();
    // The use or buy button: the checks before a use or a purchase.
    void openAlertView(engine::Object* sender = nullptr);
    // Sends the use or the purchase.
    void showNeedButtDown();
    void AlertViewButtDown(MyAlertView* alert) override;
    // After a use or purchase reply: cells, large view and amounts from the record.
    void ReturnBuyItemDataSucess();
    void closeNotEnoughLayer(engine::Object* sender = nullptr);

    bool ccTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    void ccTouchMoved(engine::Touch* touch, engine::TouchEvent* event) override;
    void ccTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override;

    // ---- state and parts, for the replies and tests -------------------------------------
    int resourceType = -1;
    int firstItemId = 0;
    int secondItemId = 0;
    int selectedItemId = 0;
    int selectedIndex = 0;
    // The last request sent was a use ("ie"), not a purchase ("ib").
    bool useFlag = false;
    bool movedFlag = false;
    engine::Vec2 touchPoint;

    engine::Sprite* darkBackground = nullptr;
    engine::Sprite* panel = nullptr;
    engine::Layer* contentLayer = nullptr;
    engine::Sprite* firstIcon = nullptr;
    engine::Sprite* secondIcon = nullptr;
    engine::Sprite* firstFrame = nullptr;
    engine::Sprite* secondFrame = nullptr;
    engine::Sprite* effect = nullptr;
    engine::LabelTTF* remainingLabel = nullptr;
    engine::LabelTTF* firstAmountLabel = nullptr;
    engine::LabelTTF* secondAmountLabel = nullptr;
    engine::LabelTTF* title = nullptr;
    // The alert opened last (held, so it never dangles once it has closed).
    engine::RefPtr<MyAlertView> openAlert;
    MyMenuItemSprite* closeItem = nullptr;
    engine::Menu* closeMenu = nullptr;
    engine::Layer* largeView = nullptr;
    MyMenuItemSprite* actionItem = nullptr;
    engine::Menu* actionMenu = nullptr;

    NotEnoughCell* cellAt(int slot) const;

    const char* typeName() const override { return "NotEnoughLayer"; }

private:
    void openTopUpAlert();
    // Forgets the parts of the last build.
    void cellsClear();
    void showAlert(const char* tag, const std::string& text, const char* first, const char* second);
    void markSelected(int slot);
    // The amounts beside the icons: (value, maximum) or the plain value.
    engine::LabelTTF* amountLabel(engine::Sprite* icon, const std::string& text);
    void refreshAmounts();
    std::string valueText(int which) const;
    bool owns(int itemId) const;
    int dailyLimit() const;
    int usedToday() const;

    static NotEnoughLayer* instance_;
};
