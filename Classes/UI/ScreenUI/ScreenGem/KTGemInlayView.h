// The inlay screen: the equipment pieces with gem slots below, in star groups; above, the
// chosen piece with its values, its four slots round a magic circle and, for pieces that
// have one, the hidden property with whether the set gems activate it. It sends nothing
// itself: slot taps open the picker or a small change / take-out menu, and every change
// goes through the controller, which redraws the slots after each reply.
#pragma once

#include <json/json.h>

#include <string>
#include <vector>

#include "Classes/UI/ScreenUI/Squads/PagedCardGrid.h"
#include "engine/Menu.h"
#include "framework/TMLayer.h"

class KTGemCell;
class KTGemController;
class KTGemModel;
class KTGemSlotView;
class MyScrollView;

class KTGemInlayView : public TMLayer {
public:
    static constexpr int kHiddenPropertyTips[3] = {50427, 50428, 50429};

    KTGemInlayView();
    ~KTGemInlayView() override;
    virtual bool init(KTGemController* controller, KTGemModel* model);
    const char* typeName() const override { return "KTGemInlayView"; }
    void removeFromParentAndCleanup(bool cleanup) override;
    bool ccTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    void ccTouchMoved(engine::Touch* touch, engine::TouchEvent* event) override;
    void ccTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override;

    void updateSlot();
    void drawEquip();
    void updateHideProps();
    void drawScrollWindow();
    void onSlotButtonDown(engine::Object* slot);
    void showSmallMenu(engine::Vec2 at);
    void hideSmallMenu();
    void onChangeButtonDown(engine::Object* sender);
    void onDemountButtonDown(engine::Object* sender);
    void checkCollideByCellRect();
    void onClose(engine::Object* sender = nullptr);
    void onHelp(engine::Object* sender);
    void onQuickUnload(engine::Object* sender);

    // Whether the set gems activate the piece's hidden property: every slot's colour is
    // among the colours of the gem in it (a missing slot and an empty one match).
    bool hiddenPropertyActive() const;
    // A hidden-property tip as shown: the markup's size 9 becomes 14, and an inactive
    // property's orange becomes green.
    static std::string hiddenPropertyText(const std::string& tip, bool active);

    Json::Value groups{Json::arrayValue};
    MyScrollView* scrollView = nullptr;
    std::vector<engine::RefPtr<KTGemCell>> cells;
    kt::grid::TapTracker tap;
    engine::Layer* equipContainer = nullptr;
    engine::Layer* hiddenPropsContainer = nullptr;
    KTGemSlotView* slotViews[4] = {};
    KTGemSlotView* chosenSlot = nullptr;
    engine::MenuItem* changeItem = nullptr;
    engine::MenuItem* demountItem = nullptr;
    engine::Menu* smallMenu = nullptr;
    // The value texts of the display: attack, defence, toughness, skill effect.
    std::vector<std::string> valueTexts;

private:
    KTGemController* controller_ = nullptr;  // borrowed: the controller and its model live for the run
    KTGemModel* model_ = nullptr;
    std::vector<KTGemCell*> cellOrder_;
};
