// The potential activation screen: one eligible card's attack or defence raised by an
// amount the server decides ("hy"), for two kinds of items, a few times a card and day.
// The chosen card is shown now (left) and with the preview of the chosen side (right);
// below them the activations left today and the price of the side. The side lives in the
// screen; the card in ReturnPotentialData::competenceTransferId.
#pragma once

#include "Classes/UI/ScreenUI/ScreenTraining/PotentialActivation.h"

// One star-total group of the activation list: as the conversion list's, with names
// squeezed to their plate.
class CompetenceTransferCell : public PagedCardCell {
public:
    static PagedCardStyle style();
    bool initCell(int groupIndex, PotentialScreen* owner);
    const char* typeName() const override { return "CompetenceTransferCell"; }
};

class CompetenceTransfer : public PotentialScreen {
public:
    static CompetenceTransfer* create();
    bool init() override;
    void onEnter() override;
    void onExit() override;

    void selectKeltoCard(int cardId) override;
    void updateLeftHead();
    void updateRightHead();
    void updateTimes();
    void updateItemNode();
    void updateAtkAndDefBtn();
    void atkBtnDown(engine::Object* sender = nullptr);
    void defBtnDown(engine::Object* sender = nullptr);
    void startBtnDown(engine::Object* sender = nullptr);
    void AlertViewButtDown(MyAlertView* alert) override;
    void lookItem(engine::Object* sender);
    void PotentialBtnDown(engine::Object* sender = nullptr);
    void compentenceSuccess(engine::Object* sender = nullptr);

    // The values both heads show: base plus activation less the points converted away.
    static void shownValues(const Json::Value& card, int& attack, int& defense);
    // The preview of a side: "activeValue" times the base value at rebirth 0, rounded down.
    static int previewOf(const Json::Value& card, int side);
    // The price of a side: element i of "activeAttack" (side 0) or "activeDefense".
    static void priceOf(int side, int i, int& itemId, int& count);

    const char* typeName() const override { return "CompetenceTransfer"; }

    // 0 attack, 1 defence.
    int side = 0;
    engine::Node* rightHead = nullptr;
    engine::Node* timesNode = nullptr;
    engine::Node* itemNode = nullptr;
    TMButton* startButton = nullptr;

protected:
    PagedCardCell* newCell() override;
};
