// The equipment forge: one owned piece at a time, chosen from star groups of weapons,
// armour and cowries (static star plus star step above 3, highest first; worn pieces too,
// pieces at the last star step not at all). A piece whose item names a successor
// ("updateId" other than "0") is forged into it ("in"); any other advances a star step
// ("iq"). Both need the piece at the top level, the material of its "updateItems" and
// silver; a short level leads on to the strengthen screen, short material to the
// equipment decomposition. The left head shows the piece, the right one the result at
// level 60.
//
// The success display opens only for a request this screen sent: message 66 also comes
// from other screens' replies, and a refused request clears the wait for it.
#pragma once

#include <json/json.h>

#include <vector>

#include "Classes/UI/ScreenUI/ScreenTraining/GrowthScreenBases.h"
#include "Classes/UI/ScreenUI/Squads/PagedCardGrid.h"
#include "Classes/widgets/KTPopup.h"
#include "Classes/widgets/MyAlertView.h"
#include "framework/KTShared.h"

class EquipEvolutionLayer;
class MyScrollView;

// One piece summary: picture, level, name, stars, attack, defence and body value.
class EquipHead : public engine::Node {
public:
    static EquipHead* create();
    // The empty slot; with the hint, the "choose a piece" line pulses.
    void init(bool hint);
    void init(int index, int level, int starStep, bool preview, int ownedId);
    const char* typeName() const override { return "EquipHead"; }
    using engine::Node::init;
};

class EquipEvolutionCell : public PagedCardCell {
public:
    static constexpr int kTutorialTag = 100059;
    static PagedCardStyle style();
    virtual bool initEvolutionCell(int groupIndex, EquipEvolutionLayer* owner);
    const char* typeName() const override { return "EquipEvolutionCell"; }
};

class EquipEvolutionLayer : public TwoHeadLayer,
                            public MyAlertViewDelegate,
                            public KTSharedScreen<EquipEvolutionLayer> {
public:
    // The open screen unchanged (with its choice), or a new one showing the piece (0: none).
    static EquipEvolutionLayer* createWithEquipId(int id);
    // The open screen or null; never builds one.
    static EquipEvolutionLayer* instance() { return existing(); }
    // The listed pieces in star groups, highest total first, read where they stand in the
    // record.
    static kt::grid::RecordGroups collectGroups();

    bool init() override;
    void onEnter() override;
    void onExit() override;

    void updateScrollView();
    void selectKeltoCard(int id);
    void emptyCard();
    void evoCard(const Json::Value& piece, const Json::Value& item);
    void advCard(const Json::Value& piece, const Json::Value& item);
    void evoBtnDown(engine::Object* sender = nullptr);
    void advBtnDown(engine::Object* sender = nullptr);
    void readmeBtnDown(engine::Object* sender = nullptr);
    void AlertViewButtDown(MyAlertView* alert) override;
    void updateLayer(engine::Object* sender = nullptr);
    void decomposeSuccess(engine::Object* sender = nullptr);
    // The pending "in" / "iq" was refused: its reply will not come.
    void requestRefused();
    void checkByCollideCard();

    bool ccTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    void ccTouchMoved(engine::Touch* touch, engine::TouchEvent* event) override;
    void ccTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override;

    const char* typeName() const override { return "EquipEvolutionLayer"; }

    kt::grid::RecordGroups groups{0, "props_id"};
    std::vector<engine::RefPtr<EquipEvolutionCell>> cells;
    MyScrollView* scrollView = nullptr;
    EquipHead* currentHead = nullptr;
    EquipHead* resultHead = nullptr;
    engine::Node* actionPanel = nullptr;
    int selectedId = 0;
    int mode = 0;  // 0 forge (also with nothing chosen), 1 star advance
    // A request of this screen whose reply has not come yet.
    bool awaitingReply = false;
    engine::RefPtr<MyAlertView> openAlert;

private:
    friend class KTShared<EquipEvolutionLayer, KTSharedKind::Screen>;
    EquipEvolutionLayer() = default;
    ~EquipEvolutionLayer() override = default;

    void drawCost(const Json::Value& item, bool advance);
    void alert(const char* tag, int tip, int fill, bool withCancel);
    // The level and material checks both buttons share; true when they pass.
    bool levelAndMaterial(int levelTip);

    kt::grid::TapTracker touch_;
};

// The rules popup: tips 50790, 50791, 50792 and 50802, one paragraph each.
class EquipEvolutionReadmeLayer : public KTPopup {
public:
    using KTPopup::init;
    static EquipEvolutionReadmeLayer* create();
    bool init() override;
    const char* typeName() const override { return "EquipEvolutionReadmeLayer"; }
};
