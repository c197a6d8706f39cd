// The detail of a currency pack whose gift lists items: its bonus amount, the items in rows
// of two, and a top-up button that goes on with the purchase. A child of the top-up screen
// (not on the popup stack); a tap above or below its content closes it.
#pragma once

#include <json/json.h>

#include "Classes/widgets/KTPopup.h"

class KTRechargeItemPopup : public KTPopup {
public:
    static constexpr float kDragSlop = 2;

    static KTRechargeItemPopup* createWithRechargeItem(int pack);
    bool initWithRechargeItem(int pack);
    engine::Node* _createCellItem(int row);
    void onRechargeBtnClick(engine::Object* sender = nullptr);
    void onClose() override;

    bool ccTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    void ccTouchMoved(engine::Touch* touch, engine::TouchEvent* event) override;
    void ccTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override;

    // The gift entry a pack shows: by the player's own top-up count, 1 for none yet, 2
    // after the first, 0 after more.
    static const Json::Value& giftEntry(int pack);
    // The item gifts of an entry ([item id, count] pairs); null when it lists none.
    static const Json::Value& itemGifts(const Json::Value& entry);
    // The picture id of an item gift's small icon.
    static int pictureId(int itemId);

    const char* typeName() const override { return "KTRechargeItemPopup"; }

    engine::Node* container = nullptr;
    bool dragged = false;
    Json::Value rows;
    engine::Sprite* background = nullptr;
    TMButton* rechargeButton = nullptr;
    engine::Node* list = nullptr;

private:
    engine::Vec2 touchStart_;
};
