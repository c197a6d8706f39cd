// One offer of the fragment exchange strip: the gem in a yellow slot, its price in
// fragments and an exchange button that is live only while the player has enough for one
// (or, in tenfold mode, for ten). Its owner, the composite screen, checks and sends.
#pragma once

#include "engine/LabelTTF.h"
#include "engine/Node.h"
#include "framework/TMButton.h"

class KTGemCompositeView;
class KTGemModel;
class KTGemSlotView;

class KTGemExchangeItemView : public engine::Node {
public:
    static constexpr int kPriceTip = 51222;
    static constexpr int kButtonTutorialTag = 100066;

    static KTGemExchangeItemView* create(KTGemCompositeView* owner);
    // visible: the part of the owner's list in which the offer takes touches.
    virtual bool init(int gemIndex, int price, const engine::Rect& visible, KTGemModel* model);
    virtual int getItemIndex() const { return itemIndex; }
    virtual int getItemElite() const { return itemElite; }
    const char* typeName() const override { return "KTGemExchangeItemView"; }

    void setPrice(int tenfold);
    void updateExchangeButt(int fragments);
    void exchangeButtonDown(engine::Object* sender = nullptr);
    void clickIcon(engine::Object* sender) {}

    int itemIndex = 0;
    int itemElite = 0;
    TMButton* button = nullptr;
    engine::LabelTTF* priceLabel = nullptr;
    KTGemSlotView* slot = nullptr;
    TMTouchableSpriteSimple* iconArea = nullptr;

private:
    explicit KTGemExchangeItemView(KTGemCompositeView* owner) : owner_(owner) {}
    int needed() const;

    KTGemCompositeView* owner_;    // borrowed: the owner keeps its offers
    KTGemModel* model_ = nullptr;  // borrowed: the model lives for the run
};
