// The full-screen picker through which every gem screen chooses one owned gem or one owned
// equipment piece: for a composite slot, an inlay slot, a fuse slot, the split and the
// recast. The candidates stand in star groups, one KTGemCell each, in a vertical scroll
// view; a tap selects, confirm hands the id back to the controller, which fills the
// calling screen. The picker never sends a request; an empty list offers the shop ("xl").
#pragma once

#include <json/json.h>

#include <vector>

#include "Classes/UI/ScreenUI/Squads/PagedCardGrid.h"
#include "Classes/widgets/MyAlertView.h"
#include "engine/Menu.h"
#include "framework/TMLayer.h"

class KTGemCell;
class KTGemController;
class KTGemModel;
class MyScrollView;

class KTGemSelect : public TMLayer, public MyAlertViewDelegate {
public:
    static constexpr int kGemKind = 9;
    static constexpr int kEquipKind = 100;
    static constexpr int kConfirmTutorialTag = 100072;
    static constexpr int kGemListTip = 50433;
    static constexpr int kEquipListTip = 50003;
    static constexpr int kFuseListTip = 50908;

    KTGemSelect();
    ~KTGemSelect() override;
    const char* typeName() const override { return "KTGemSelect"; }

    // The plain lists: gems of kind 9 (referenceGemId: only gems of its static id, not it
    // itself; levelCap: only static levels below it; 0 for neither) or equipment (100).
    virtual bool init(KTGemController* controller, int kind, int referenceGemId, int levelCap);
    // Fuse two: the slot (0 or 1) being filled.
    virtual bool init(KTGemController* controller, KTGemModel* model, int slot);
    void AlertViewButtDown(MyAlertView* alert) override;
    bool initSplit(KTGemController* controller);
    bool initWithFuseThree(KTGemController* controller, KTGemModel* model, int slot);

    void removeFromParentAndCleanup(bool cleanup) override;
    bool ccTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    void ccTouchMoved(engine::Touch* touch, engine::TouchEvent* event) override;
    void ccTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override;

    // Each rebuilds the whole screen from the player record; the selection survives.
    void updateUI();
    void updateUI_fuseTwo();
    void updateUI_fuseThree();

    void publicThingButtDown(engine::Object* sender);
    void publicEquipButtDown(engine::Object* sender);
    void backDown(engine::Object* sender = nullptr);
    void checkCollideByCellRect();

    int kind = kGemKind;
    int referenceGemId = 0;
    int levelCap = 0;
    Json::Value selection;
    // The listed entries by group, read in place in the record.
    kt::grid::RecordGroups groups{9, "gem_id"};
    kt::grid::TapTracker tap;
    MyScrollView* scrollView = nullptr;
    std::vector<engine::RefPtr<KTGemCell>> cells;
    KTGemModel* model = nullptr;  // the fuse and split forms; the controller's, for the run
    int fuseTwoSlot = 0;
    int fuseThreeSlot = 0;

    engine::MenuItem* detailItem = nullptr;
    engine::MenuItem* confirmItem = nullptr;
    engine::MenuItem* backItem = nullptr;

private:
    enum class List { Plain, Split, Equip, FuseTwo, FuseThree };
    bool initCommon(KTGemController* controller);
    void rebuild(List list);
    List plainList() const;
    // Groups by star grade, empty groups dropped, each sorted for display.
    void collect(List list);
    void buildScreen();
    void openEmptyAlert(List list);

    KTGemController* controller_ = nullptr;  // borrowed: the controller lives for the run
    std::vector<KTGemCell*> cellOrder_;      // the cells' view of `cells`
};
