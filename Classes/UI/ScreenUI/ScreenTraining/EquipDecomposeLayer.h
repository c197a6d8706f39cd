// The equipment decomposition: spare weapons, armour and cowries (worn in no squad group)
// of four stars and more in all, in star groups from the fewest stars up, broken into the
// two forge materials for silver. The choice is the equipment model's chosenIds (its
// cost costSilver, recomputed on every change); "io" sends the ids, and message 198 (the
// reply applied) rebuilds the list with nothing chosen. Opened from the bag's equipment
// tab and from the forge when material is short.
#pragma once

#include <json/json.h>

#include <vector>

#include "Classes/UI/ScreenUI/ScreenTraining/GrowthScreenBases.h"
#include "Classes/UI/ScreenUI/Squads/PagedCardGrid.h"
#include "Classes/widgets/MyAlertView.h"
#include "engine/LabelTTF.h"
#include "framework/KTShared.h"
#include "framework/TMButton.h"

class EquipDecomposeLayer;

// One star group: twelve faces a page with a choice mark each, and select-all for the
// page. Turning the page drops every piece of the group from the choice.
class EquipDecomposeCell : public PagedCardCell {
public:
    static constexpr int kFirstTutorialTag = 100023;
    static PagedCardStyle style();
    virtual bool initDecomposeCell(int groupIndex, EquipDecomposeLayer* owner);
    void allChoiceDown(engine::Object* sender = nullptr) override;
    void closeCurrPageMark() override;
    const char* typeName() const override { return "EquipDecomposeCell"; }

    EquipDecomposeLayer* owner = nullptr;  // not retained: it holds the cell
};

class EquipDecomposeLayer : public SplitLayer, public MyAlertViewDelegate, public KTSharedScreen<EquipDecomposeLayer> {
public:
    static constexpr int kFirstMaterial = 47198;
    static constexpr int kSecondMaterial = 47199;

    // The open screen, or a new one.
    static EquipDecomposeLayer* instance() { return shared(); }
    using KTSharedScreen<EquipDecomposeLayer>::existing;
    // The listed pieces in star groups, fewest stars first.
    static Json::Value collectGroups();

    bool init() override;
    void onEnter() override;
    void onExit() override;

    void updateScrollView(engine::Object* sender = nullptr);
    void getNeedJson();
    // 0 adds the piece to the choice, 1 takes it out; any other operation does nothing.
    void collectionId(int operation, int id);
    void decomposeCard(engine::Object* sender = nullptr);
    void AlertViewButtDown(MyAlertView* alert) override;
    void checkCollideByCellRect();

    bool ccTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    void ccTouchMoved(engine::Touch* touch, engine::TouchEvent* event) override;
    void ccTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override;

    const char* typeName() const override { return "EquipDecomposeLayer"; }

    Json::Value groups{Json::arrayValue};
    std::vector<engine::RefPtr<EquipDecomposeCell>> cells;
    MyScrollView* scrollView = nullptr;
    engine::LabelTTF* summaryLabel = nullptr;
    engine::LabelTTF* yieldLabel = nullptr;
    TMButton* decomposeButton = nullptr;
    engine::RefPtr<MyAlertView> openAlert;

private:
    friend class KTShared<EquipDecomposeLayer, KTSharedKind::Screen>;
    EquipDecomposeLayer() = default;
    ~EquipDecomposeLayer() override = default;

    kt::grid::TapTracker touch_;
};
