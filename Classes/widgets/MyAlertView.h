// The modal alert of the whole game: a dimmed screen, a breathing and blinking character,
// a speech panel with one or more text pages and up to three buttons. It lives on the
// root layer at z-order 10, takes touches at priority -10 (its button menu, at the
// engine menus' priority, is asked before it) and reports the pressed button to its
// delegate after the last page.
//
// Button names: "sure" (confirm, tag 0), "cancel" or "later" (cancel, tag 1), any other
// text (a blank labelled button, tag 0, with a coin for an amount); with a third name
// three labelled buttons (tags 0, 1, 2). A delegate that is destroyed while its alert is
// open is not called.
#pragma once

#include <string>
#include <vector>

#include "Classes/widgets/BoFlash.h"
#include "Classes/widgets/KTDelegateLife.h"
#include "engine/LabelTTF.h"
#include "engine/Layer.h"
#include "engine/Menu.h"

class MyAlertView;
class MyMenuItemSprite;

class MyAlertViewDelegate : public KTDelegateLife {
public:
    // Read `alert->alertTag` and `alert->pressedTag` (0 confirm or labelled, 1 cancel,
    // 2 third button).
    virtual void AlertViewButtDown(MyAlertView* alert) = 0;
};

class MyAlertView final : public engine::Layer, public MyFlashHelpDelegate {
public:
    static constexpr int kZOrder = 10;
    static constexpr int kTouchPriority = -10;
    static constexpr float kSelfCloseSeconds = 8.f;

    MyAlertView();
    ~MyAlertView() override;

    // One page; either name may be null.
    static MyAlertView* openMyAlertView(const char* tag, const char* text, MyAlertViewDelegate* delegate,
                                        const char* firstName, const char* secondName);
    // Several pages, one per button press; the third name may be null.
    static MyAlertView* openMyAlertView(const char* tag, const std::vector<std::string>& texts,
                                        MyAlertViewDelegate* delegate, const char* firstName, const char* secondName,
                                        const char* thirdName);
    // One page and one free-text button (usually a price): amount kind 0 draws a gold
    // coin before the name, 1 a silver coin, any other kind none.
    static MyAlertView* openMyAlertView(const char* tag, const char* text, MyAlertViewDelegate* delegate,
                                        const char* buttonName, int amountKind, const char* thirdName);

    bool initMyAlertView(const char* tag, const std::vector<std::string>& texts, MyAlertViewDelegate* delegate,
                         const char* firstName, const char* secondName, int amountKind, const char* thirdName);

    // The handler of the four buttons.
    void buttDown(engine::Object* sender);
    // Closes without telling the delegate; the alert leaves the root layer on the next
    // frame. Closing twice changes nothing.
    void closeAlertView();
    void updateMessage();
    bool isLastMessage() const;
    void drawGirl();
    void blinkEyeAi();
    // The cloud opening (no screen uses it).
    void openCloud();

    void registerWithTouchDispatcher() override;
    bool ccTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    void flashBackFunction(MyFlashHelp* flash) override;

    // ---- read by delegates and tests ----------------------------------------------------
    int pageIndex = 0;
    std::string alertTag;
    int pressedTag = -1;

    MyMenuItemSprite* getConfirmButton() const { return confirmBtn_; }
    MyMenuItemSprite* getCancelButton() const { return cancelBtn_; }
    MyMenuItemSprite* getLabelledButton() const { return labelledBtn_; }
    MyMenuItemSprite* getThirdButton() const { return thirdBtn_; }
    engine::Menu* getButtonMenu() const { return menu_; }
    engine::Sprite* getPanel() const { return panel_; }
    engine::Sprite* getGirl() const { return girl_; }
    engine::Sprite* getOpenEye() const { return openEye_; }
    engine::Sprite* getClosedEye() const { return closedEye_; }
    engine::LayerColor* getDimLayer() const { return dim_; }
    engine::Layer* getContentLayer() const { return content_; }
    engine::LabelTTF* getTextLabel() const { return textLabel_; }
    const std::vector<std::string>& getMessages() const { return messages_; }
    MyAlertViewDelegate* getDelegate() const { return delegate_.get(); }
    bool isClosed() const { return closed_; }

    const char* typeName() const override { return "MyAlertView"; }

private:
    // Builds the alert and shows it on the root layer, above every screen.
    static MyAlertView* open(const char* tag, const std::vector<std::string>& texts, MyAlertViewDelegate* delegate,
                             const char* firstName, const char* secondName, int amountKind, const char* thirdName);
    void layoutButtons(const char* first, const char* second, int amountKind, const char* third);
    void placeButton(MyMenuItemSprite* button, engine::Vec2 where);
    engine::LabelTTF* addNameLabel(const std::string& name, engine::Vec2 where, engine::Node* parent);
    void blinkLater(float seconds);
    void closeAfterTimeout(float dt);
    void removeNow();
    void drawGirlLater();

    engine::LayerColor* dim_ = nullptr;
    engine::Sprite* girl_ = nullptr;
    engine::Sprite* openEye_ = nullptr;
    engine::Sprite* closedEye_ = nullptr;
    int blinkCounter_ = 0;
    engine::Layer* content_ = nullptr;
    engine::Sprite* panel_ = nullptr;
    MyMenuItemSprite* confirmBtn_ = nullptr;
    MyMenuItemSprite* cancelBtn_ = nullptr;
    MyMenuItemSprite* labelledBtn_ = nullptr;
    MyMenuItemSprite* thirdBtn_ = nullptr;
    MyFlashHelp* cloud_ = nullptr;
    engine::Menu* menu_ = nullptr;
    engine::LabelTTF* textLabel_ = nullptr;
    std::vector<std::string> messages_;
    KTWeakDelegate<MyAlertViewDelegate> delegate_;
    bool closed_ = false;
};
