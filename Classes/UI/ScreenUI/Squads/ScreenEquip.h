// The card and equipment picker: the owned hero cards or equipment of one kind a caller
// may choose from, in star groups (highest star plus star step first), one paged cell per
// group. Confirming either sends the placement request ("hp", "ip", "rb"; the reply posts
// 84 and the picker closes) or hands the chosen card back as message 83 or 199.
//
// EquipCell is one group's cell of the paged card grid, 12 faces a page.
#pragma once

#include <json/json.h>

#include <vector>

#include "Classes/UI/ScreenUI/Squads/PagedCardGrid.h"
#include "Classes/widgets/MyAlertView.h"
#include "engine/LabelTTF.h"
#include "engine/Layer.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "framework/TMLayer.h"

class MyScrollView;
class ScreenEquip;

// A caller whose slot has the last word on each candidate card (a synthesis page's
// material rule), asked with the card's id and element.
class ScreenEquipCardRule {
public:
    virtual ~ScreenEquipCardRule() = default;
    virtual bool ableToSelect(int cardId, int element) = 0;
};

class EquipCell : public PagedCardCell {
public:
    static constexpr int kPerPage = 12;
    static constexpr int kTutorialTag = 100011;

    static PagedCardStyle style(int kind, bool anySquadMarks);
    // Builds the cell of the owner's group (the owner's cells so far stacked above it).
    bool initEquipCell(int group, int kind, ScreenEquip* owner, bool anySquadMarks, bool worldWar);
    // The world war's fallen heroes dimmed; equipment with a skill badged.
    void decorateFace(PageOfCard* face, const Json::Value& record) override;
    const char* typeName() const override { return "EquipCell"; }

    int thingKind = 0;
    bool anySquadMarks = false;
    bool worldWar = false;
    ScreenEquip* owner = nullptr;  // not retained: it owns the cell
};

class ScreenEquip : public TMLayer, public MyAlertViewDelegate {
public:
    static constexpr int kConfirmTutorialTag = 100012;

    static ScreenEquip* create();
    ~ScreenEquip() override;
    bool init() override;
    void initScreenEquip(int thingKind, int mode, int selectionKind, int baseCardId, engine::Node* callerCell, int slot,
                         int squad, bool teamFlag, int teamIndex);

    // The candidate records of a kind and mode, in record order (before grouping); in mode 2
    // with a base card the rule, when given, has the last word.
    static Json::Value collectCandidates(int thingKind, int mode, int selectionKind, int baseCardId, int squad,
                                         ScreenEquipCardRule* rule = nullptr);
    // The same, where they stand in the record.
    static std::vector<const Json::Value*> candidatesInPlace(int thingKind, int mode, int selectionKind, int baseCardId,
                                                             int squad, ScreenEquipCardRule* rule = nullptr);
    // Star groups (index 10 - star - starStep; sums above 10 first), empty groups dropped,
    // each sorted: special index ranges first, then index high to low, equal indexes by id.
    static Json::Value groupCandidates(const Json::Value& candidates, int thingKind);

    void checkCollideByCellRect();
    void getContrastAorD(int attack, int defense);
    void publicEquipButtDown(engine::Object* sender = nullptr);
    void publicThingButtDown(engine::Object* sender = nullptr);
    void backDown(engine::Object* sender = nullptr);
    void equipSuccess(engine::Object* sender);
    void AlertViewButtDown(MyAlertView* alert) override;

    bool ccTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    void ccTouchMoved(engine::Touch* touch, engine::TouchEvent* event) override;
    void ccTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override;
    void onEnter() override;
    void onExit() override;
    const char* typeName() const override { return "ScreenEquip"; }

    Json::Value chosenRecord;
    int mode = 0;
    int slot = 0;
    int squad = 0;
    int thingKind = 0;
    // The candidates in their star groups, read where they stand in the record.
    kt::grid::RecordGroups groups;
    // The candidates' ids, in record order.
    std::vector<int> candidates;
    int groupCount = 0;
    int chosenId = 0;
    std::vector<EquipCell*> cells;
    MyScrollView* scrollView = nullptr;
    engine::Sprite* topBar = nullptr;
    engine::Sprite* bottomBar = nullptr;
    engine::Sprite* title = nullptr;
    engine::MenuItem* backItem = nullptr;
    engine::MenuItem* detailItem = nullptr;
    engine::MenuItem* confirmItem = nullptr;
    engine::Sprite* attackIcon = nullptr;
    engine::Sprite* defenceIcon = nullptr;
    engine::LabelTTF* attackLabel = nullptr;
    engine::LabelTTF* defenceLabel = nullptr;
    engine::Sprite* attackArrow = nullptr;
    engine::Sprite* defenceArrow = nullptr;
    MyAlertView* openAlert = nullptr;

private:
    ScreenEquip() = default;
    bool showsTotals() const { return mode == 0 || mode == 4 || mode == 7; }
    // A tap unless one move event went more than 2 points since the one before.
    kt::grid::TapTracker tap_;
    std::vector<engine::RefPtr<EquipCell>> ownedCells_;
};
