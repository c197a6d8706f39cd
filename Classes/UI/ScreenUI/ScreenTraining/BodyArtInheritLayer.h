// The body-art inheritance screen: the body-art experience of a source card goes to a
// target card ("hx"). The source panel shows the experience the source loses; the target
// panel its costs by hero stars ("inherit" "bodycost") and the share it gains ("inherit"
// "bodyrate" percent of the source's, cut to the target's cap). Both cards must be chosen,
// the inheritance item owned, something gained and the silver there before "hx" goes. A
// new screen per opening; its openers clear both ids first.
#pragma once

#include <json/json.h>

#include "Classes/UI/ScreenUI/ScreenTraining/CardTransferLayer.h"

class BodyArtInheritLayer : public CardTransferLayer {
public:
    static BodyArtInheritLayer* create();
    BodyArtInheritLayer();

    // The experience a card's body-art cap level takes (its star step as stored).
    static int capExpOf(const Json::Value& card);

    // What a picker's choice does, without the picker (0: none).
    void chooseSource(int cardId);
    void chooseTarget(int cardId);
    void inheritBtnDown(engine::Object* sender = nullptr) { checkAndSend(0); }
    void BodyArtInheritSuccess(engine::Object* sender = nullptr) { transferSuccess(sender); }

    const char* typeName() const override { return "BodyArtInheritLayer"; }

    int& sourceExp = sourceValue;
    int& inheritItemId = itemId;
    int& inheritItemCount = itemCount;
    int& inheritSilverCost = silverCost;
    int& inheritPreview = preview;

protected:
    int& sourceId() const override;
    int& targetId() const override;
    int valueOf(const Json::Value& card) const override;
    int capOf(const Json::Value& card) const override;
    int previewFor(int source, int target, int cap) const override;
    void drawButtons(engine::Layer* panel, const engine::Node* cardBack) override;
    void drawExtras(engine::Layer* panel, const engine::Node* cardBack, const Json::Value* card) override;
    engine::Vec2 costSlotAt(const engine::Node* cardBack, float slotHeight) const override;
    float silverIconDy() const override { return -3; }
    void openPicker(int kind) override;
    void send(int kind) override;
    KTPopup* createRules() const override;
};

// The inheritance rules.
class BodyInheritDetailPopup : public CardTransferRules {
public:
    static BodyInheritDetailPopup* create();
    bool init() override;
    const char* typeName() const override { return "BodyInheritDetailPopup"; }
};
