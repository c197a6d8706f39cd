// The handbook: for hero cards, weapons, armour and cowries, every collectible the static
// data defines, grouped by star, the ones the player has ever got drawn as faces and the
// others as empty frames, with a count of got over total. The got lists are the server's:
// the screen asks for them ("uc") each time it opens and draws once they come (33).
#pragma once

#include <array>

#include "Classes/widgets/KTLayer.h"
#include "engine/LabelTTF.h"
#include "engine/Menu.h"

class MyScrollView;

class HandbookLayer : public KTLayer {
public:
    static constexpr int kTabs = 4;
    // Thing kind of each tab: hero cards, weapons, armour, cowries.
    static constexpr std::array<int, kTabs> kTabKinds = {2, 0, 1, 33};

    static HandbookLayer* create();
    bool init() override;
    void onEnter() override;
    void onExit() override;

    void buttonDown(int tab);
    void keltoBtnDown(engine::Object* sender = nullptr) { buttonDown(0); }
    void weaponBtnDown(engine::Object* sender = nullptr) { buttonDown(1); }
    void armorBtnDown(engine::Object* sender = nullptr) { buttonDown(2); }
    void cowryBtnDown(engine::Object* sender = nullptr) { buttonDown(3); }
    void receivedData(engine::Object* sender = nullptr);
    void gotoShop(engine::Object* sender = nullptr);

    // Tip 51408 filled with the got and total counts.
    static std::string countText(int got, int total);

    const char* typeName() const override { return "HandbookLayer"; }

    std::array<engine::MenuItemSprite*, kTabs> tabItems{};
    engine::Menu* tabMenu = nullptr;
    engine::Sprite* curtainSprite = nullptr;
    engine::Sprite* title = nullptr;
    engine::Node* infoNode = nullptr;
    engine::LabelTTF* countLabel = nullptr;
    TMButton* getCardsButton = nullptr;
    MyScrollView* scrollView = nullptr;
    int openTab = -1;
};
