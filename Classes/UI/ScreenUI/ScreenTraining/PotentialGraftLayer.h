// The potential-graft screen: the trained points (attack plus defence) of a source card go
// to a target card, into its attack or its defence ("hw"). The source panel shows the
// points it loses; the target panel its costs by hero stars ("inherit" "traincost") and the
// points it gains by the graft tiers, never past its cap (base attack plus defence at its
// level times the hero's "freeRate"). Both cards must be chosen, the graft item owned,
// something gained and the silver there before "hw" goes. A new screen per opening; its
// openers clear both ids first.
#pragma once

#include <json/json.h>

#include "Classes/UI/ScreenUI/ScreenTraining/CardTransferLayer.h"

class PotentialGraftLayer : public CardTransferLayer {
public:
    static PotentialGraftLayer* create();
    PotentialGraftLayer();

    // A card's trained points and the most it may hold.
    static int pointsOf(const Json::Value& card);
    static int graftCapOf(const Json::Value& card);

    // What a picker's choice does, without the picker (0: none).
    void chooseSource(int cardId);
    void chooseTarget(int cardId);
    // The two graft buttons: into attack (0) or defence (1).
    void graftAtkBtnDown(engine::Object* sender = nullptr) { checkAndSend(0); }
    void graftDefBtnDown(engine::Object* sender = nullptr) { checkAndSend(1); }
    void PotentialGraftSuccess(engine::Object* sender = nullptr) { transferSuccess(sender); }

    const char* typeName() const override { return "PotentialGraftLayer"; }

    int& sourcePoints = sourceValue;
    int& graftItemId = itemId;
    int& graftItemCount = itemCount;
    int& graftSilverCost = silverCost;
    int& graftPreview = preview;

protected:
    int& sourceId() const override;
    int& targetId() const override;
    int valueOf(const Json::Value& card) const override { return pointsOf(card); }
    int capOf(const Json::Value& card) const override { return graftCapOf(card); }
    int previewFor(int source, int target, int cap) const override;
    void drawButtons(engine::Layer* panel, const engine::Node* cardBack) override;
    engine::Vec2 costSlotAt(const engine::Node* cardBack, float slotHeight) const override;
    float silverIconDy() const override { return 2; }
    void openPicker(int kind) override;
    void send(int kind) override;
    KTPopup* createRules() const override;
};

// The graft rules.
class PotentialDetailPopup : public CardTransferRules {
public:
    static PotentialDetailPopup* create();
    bool init() override;
    const char* typeName() const override { return "PotentialDetailPopup"; }
};
