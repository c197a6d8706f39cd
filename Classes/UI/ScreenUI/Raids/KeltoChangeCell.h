// The merit-credit rows of the rank-battle page's exchange view, and the popup the
// tutorial's first claim opens.
//
// Rows come in one list: first the exchange tiers the server offers ("rewards_receive_data":
// an item for a merit-credit price), then the rank tiers of config "reward" ([best-rank
// threshold, amount of the rank-reward item]). A claim sends "gr" with the tier's number in
// the server's numbering (rank tiers first there). A rank tier is claimable while the best
// rank reaches its threshold and it was not claimed; the server decides the rest.
#pragma once

#include "Classes/widgets/KTPopup.h"
#include "engine/LabelTTF.h"
#include "engine/Layer.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "framework/TMButton.h"

class KeltoChangeCell : public engine::Layer {
public:
    // A row built for the list cell (autoreleased), or null.
    static KeltoChangeCell* create(int index);
    bool init() override;
    // (Re)builds the row of the cell: the hub builds every row, "gr" the claimed one.
    void initKeltoChangeCell(int index);
    void buttDown(engine::Object* sender = nullptr);

    int cellIndex = 0;
    engine::Node* content = nullptr;
    engine::Sprite* bar = nullptr;
    engine::LabelTTF* titleLabel = nullptr;
    engine::LabelTTF* descLabel = nullptr;
    TMButton* claimButton = nullptr;
    int rewardAmount = 0;

    const char* typeName() const override { return "KeltoChangeCell"; }
};

class KeltoChangePopup : public KTPopup {
public:
    static KeltoChangePopup* create();
    bool init() override;
    void onEnter() override;
    void onClose() override;
    // The claimed row and the amount received.
    void initKeltoChangePopup(int index, int count);
    void xunlianButtDown(engine::Object* sender = nullptr);
    void duihuanButtDown(engine::Object* sender = nullptr);

    int tierIndex = 0;
    engine::Sprite* panelSprite = nullptr;
    engine::MenuItem* trainButton = nullptr;
    engine::MenuItem* exchangeButton = nullptr;
    engine::Menu* menu = nullptr;

    const char* typeName() const override { return "KeltoChangePopup"; }

private:
    // Rows 10 and 11 are the attribute-change tiers: the popup leads to that screen.
    bool attributeCase() const { return tierIndex == 10 || tierIndex == 11; }
};
