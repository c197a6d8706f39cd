// One page of the synthesis screen: a recipe that upgrades the element of a main card.
// The player taps the middle to choose the main card and the material slots to choose the
// cards the server consumes (the picker asks ableToSelect for every candidate); once
// every slot holds a card the combine button sends "hc" (or, on the become-god page,
// "3e" with a fruit stack), and 87 shows the changed card turning over.
#pragma once

#include <array>
#include <string>

#include "Classes/UI/ScreenUI/Squads/ScreenEquip.h"
#include "Classes/widgets/KTLayer.h"
#include "engine/LabelTTF.h"
#include "engine/Object.h"
#include "engine/Sprite.h"

class CombineLayer;

class CombineCell : public KTLayer, public ScreenEquipCardRule {
public:
    enum Recipe { kThreeToOne = 0, kTwoToOne = 1, kFiveToOne = 2, kBecomeGod = 3 };
    static constexpr int kFruitItem = 47192;
    static constexpr int kSlots = 4;
    static constexpr float kMainTapSide = 110;

    static CombineCell* create();
    ~CombineCell() override;
    bool init() override;
    virtual bool initWithType(int type, const engine::Size& size, CombineLayer* owner);
    // The recipe and size only; build() draws the page (the screen draws the pages out of
    // view on the frames after it opens). Until then the page takes no touch or pick.
    void initLater(int type, const engine::Size& size, CombineLayer* owner);
    void build();
    bool isBuilt() const { return built_; }
    void onEnter() override;
    void onExit() override;
    bool onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) override;
    bool ccTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    void ccTouchMoved(engine::Touch* touch, engine::TouchEvent* event) override;
    void ccTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override;

    virtual bool getactive() const { return active_; }
    virtual void setactive(bool on) { active_ = on; }
    void setSlotTag(int tag) { slotTag = tag; }
    bool ableToSelect(int cardId, int element) override;
    std::string getKeltoName() const;
    std::string getDesc() const;
    void onSelectBtnClicked();
    void onSelectMat(engine::Object* tapped);
    void onKeltoSelected(engine::Object* chosen);
    void combine(engine::Object* sender = nullptr);
    void combineSuccess(engine::Object* sender = nullptr);
    void itemUpdate();
    void reset();
    bool _ableToCombine() const;
    void animationEnded();

    // The fruit the become-god page asks for the main card: godcost of its hero's mark,
    // and with the rebirth share when `withRebirth` (the price shown and checked).
    int fruitCost(bool withRebirth) const;

    const char* typeName() const override { return "CombineCell"; }

    int recipeType = 0;
    bool moved = false;
    engine::Vec2 touchStart;
    engine::RefPtr<engine::Sprite> shine;
    engine::RefPtr<engine::Sprite> btn_holder;
    engine::LabelTTF* hintLabel = nullptr;
    CombineLayer* owner = nullptr;  // the screen holds the cell
    engine::Node* cardNode = nullptr;
    int mainCardId = 0;
    int mainStyle = -1;
    std::array<int, kSlots> materialIds{};
    std::array<int, kSlots> materialStyles{-1, -1, -1, -1};
    std::array<engine::RefPtr<engine::Sprite>, kSlots> empties;  // "empty_1" .. "empty_4"
    engine::RefPtr<engine::Sprite> empty1Font;
    int slotTag = 0;
    bool resultShown = false;
    engine::Node* fruitNode = nullptr;
    engine::Size cellSize;
    TMButton* combineButton = nullptr;

private:
    void clearCardNode();
    void openPicker(int baseCardId, engine::Node* caller);
    void addMatIcon(int cardId, engine::Sprite* slot);
    void addSelectMatBtn(int slot, engine::Sprite* member);
    bool active_ = false;
    bool built_ = false;
    std::string portraitSheet_;
};
