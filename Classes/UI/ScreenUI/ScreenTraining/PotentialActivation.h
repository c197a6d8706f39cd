// The potential screens. Two full-screen faces replace each other on the hub's stack
// through their switch buttons: the conversion screen (PotentialActivation), where a card
// gets attack or defence points from spare cards fed to it on the strengthen screen, or
// gives its converted points back for gold; and the activation screen
// (CompetenceTransfer.h), where a card's attack or defence is raised for two kinds of
// items a few times a day. Both list the same eligible cards (highest star step, level 60
// or more, a god element, total star above 3) in star-total groups of eight faces, and a
// tap picks one. The selection lives in ReturnPotentialData.
#pragma once

#include <json/json.h>

#include <string>
#include <vector>

#include "Classes/UI/ScreenUI/Squads/PagedCardGrid.h"
#include "Classes/widgets/KTLayer.h"
#include "Classes/widgets/KTPopup.h"
#include "Classes/widgets/MyAlertView.h"
#include "engine/LabelTTF.h"

class MyScrollView;
class TMButton;

// What the two faces share: the panel, the side boxes, the card list and its taps, and
// the drawing of the chosen card in a head.
class PotentialScreen : public KTLayer, public MyAlertViewDelegate {
public:
    static constexpr int kTutorialTag = 100059;

    ~PotentialScreen() override;

    // A card the lists take (its total star is checked by the grouping).
    static bool eligible(const Json::Value& card);
    // The eligible cards in star-total groups above 3, the highest total first.
    static Json::Value collectGroups();
    // The hero's big picture id: its "pid" (else the hero), and that one's own "pid" when set.
    static int bigPictureOf(int heroId);
    // The card's base attack and defence at its level and the given rebirth count, whole.
    static void baseValues(const Json::Value& card, int renewals, int& attack, int& defense);

    void updateScrollView();
    void checkByCollideCard();
    virtual void selectKeltoCard(int cardId) = 0;
    // Opens the rules popup.
    void readmeBtnDown(engine::Object* sender = nullptr);

    bool ccTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    void ccTouchMoved(engine::Touch* touch, engine::TouchEvent* event) override;
    void ccTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override;

    MyScrollView* scrollView = nullptr;
    std::vector<engine::RefPtr<PagedCardCell>> cells;
    Json::Value groups{Json::arrayValue};
    engine::Node* leftHead = nullptr;
    engine::Sprite* panel = nullptr;
    TMButton* atkBox = nullptr;
    TMButton* defBox = nullptr;
    engine::Sprite* atkTick = nullptr;
    engine::Sprite* defTick = nullptr;
    // The big-picture sheet the left head holds; empty when none.
    std::string bigSheet;
    kt::grid::TapTracker touch;

protected:
    struct Look {
        const char* title;
        const char* switchButton;
        engine::SelCallFuncO switchAction;
        float atkX, defX;  // the side boxes' centres
        engine::SelCallFuncO atkAction, defAction;
    };
    // The sheets, background, panel, title, switch, back and help buttons, divider, side
    // boxes and the empty list.
    void buildFrame(const Look& look);
    virtual PagedCardCell* newCell() = 0;
    // The panel's centre line.
    float panelY() const;
    // A head rebuilt at (x, panel centre - 70); the placeholder without a card.
    engine::Node* freshHead(engine::Node* old, float x, bool withHint);
    // The card's picture, plate, level, name, element and stars in the head; the left
    // head takes the picture's sheet (giving back the one held before).
    void drawCard(engine::Node* head, const Json::Value& card, bool takeSheet);
    // An icon at (x, -68) of the head with its value just right of it.
    engine::LabelTTF* drawValue(engine::Node* head, bool attack, float x, int value, const char* name);
    void showTicks(int side);
};

// One star-total group of the conversion list: 8 faces a page, names never squeezed.
class PotentialActivationCell : public PagedCardCell {
public:
    static PagedCardStyle style();
    bool initCell(int groupIndex, PotentialScreen* owner);
    const char* typeName() const override { return "PotentialActivationCell"; }
};

class PotentialActivation : public PotentialScreen {
public:
    static PotentialActivation* create();
    bool init() override;
    void onEnter() override;
    void onExit() override;

    void selectKeltoCard(int cardId) override;
    void updateLeftHead();
    void updateAtkAndDefBtn();
    void atkBtnDown(engine::Object* sender = nullptr);
    void defBtnDown(engine::Object* sender = nullptr);
    void startBtnDown(engine::Object* sender = nullptr);
    void resetBtnDown(engine::Object* sender = nullptr);
    void AlertViewButtDown(MyAlertView* alert) override;
    void PotentialBtnDown(engine::Object* sender = nullptr);
    void potentialSuccess(engine::Object* sender = nullptr);

    // The values the left head shows: never below 1 before the points moved in.
    static void shownValues(const Json::Value& card, int& attack, int& defense);

    const char* typeName() const override { return "PotentialActivation"; }

    TMButton* startButton = nullptr;
    TMButton* resetButton = nullptr;

protected:
    PagedCardCell* newCell() override;
};

// The rules of the potential screens: tips 51069 to 51071. A tap on the background closes it.
class PotentialReadMe : public KTPopup {
public:
    using KTPopup::init;
    static PotentialReadMe* create();
    bool init() override;
    void onClickBg() override { onClose(); }
    const char* typeName() const override { return "PotentialReadMe"; }
};
