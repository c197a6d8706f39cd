// The coalition shop: the fixed list of "unionshop" entries, each unlocked by the
// coalition level, bought with personal resources ("xn") and cooling down after a
// purchase. A one-second tick keeps every entry button's face and text current; it sets
// the kept picture and label of each button, so a tick allocates nothing.
#pragma once

#include <string>
#include <vector>

#include "Classes/widgets/KTLayer.h"
#include "Classes/widgets/MyAlertView.h"
#include "engine/LabelTTF.h"

class MyScrollView;

class KTCoalitionShopLayer : public KTLayer, public MyAlertViewDelegate {
public:
    enum State { kLocked = 0, kTooDear = 1, kCooling = 2, kReady = 3 };
    static constexpr float kRowHeight = 100;

    static KTCoalitionShopLayer* create();
    bool init() override;
    void onEnter() override;
    void onExit() override;
    void AlertViewButtDown(MyAlertView* alert) override;

    void _drawScroll();
    engine::Node* _makeCell(int i);
    void updateCellButtons(float dt);
    int itemState(int i) const;
    // The confirmation's text for a ready entry: tip 50666 with hours, or 50773 with
    // minutes below an hour.
    static std::string confirmText(int cost, const std::string& item, int cdSeconds);

    void onBagBtnClicked(engine::Object* sender = nullptr);
    void onExchangeBtnClicked(engine::Object* sender);
    void onBought(engine::Object* sender = nullptr);

    // One entry button with the picture and text it keeps.
    struct EntryButton {
        TMButton* button = nullptr;
        engine::Sprite* face = nullptr;
        engine::LabelTTF* text = nullptr;
        int state = -1;
        int shownSeconds = -1;
        // The entry's row, read once, and its last exchange (read again after a purchase).
        int cost = 0, reqLevel = 0, cd = 0, boughtAt = 0;
    };
    std::vector<EntryButton> buttons;
    TMButton* bagButton = nullptr;
    MyScrollView* list = nullptr;
    engine::LabelTTF* personalResLabel = nullptr;
    int exchanging = -1;
    engine::Vec2 pressedAt;

    const char* typeName() const override { return "KTCoalitionShopLayer"; }

private:
    void drawButton(EntryButton& b, int i, int level, int resources, int now, bool scaleLevelText);
    static int stateOf(int level, int resources, int reqLevel, int cost, int secondsLeft);
};
