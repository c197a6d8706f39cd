// The potential-training screen: one hero card's trained attack and defence points raised
// by common (silver) or special (gold) training, once, ten or a hundred times ("ht"), or
// reset; the card is picked from the list of every owned hero card below. One instance,
// built by every opener the same way: instance(), initTrainingLayer(), pushed.
//
// The checks of a press run in order (training scrolls, room for points, price) and stop
// at the first that fails. The request keeps its card, count, attribute and reset flag in
// the growth model, whose reader applies them to the record; the screen then shows the
// points gained and redraws the card.
#pragma once

#include <json/json.h>

#include <vector>

#include "Classes/UI/ScreenUI/Squads/PagedCardGrid.h"
#include "Classes/widgets/KTLayer.h"
#include "Classes/widgets/MyAlertView.h"
#include "engine/LabelTTF.h"
#include "engine/Menu.h"
#include "framework/KTShared.h"

class MyScrollView;
class TMButton;
class TMProgressBar;

// One star-total group of the screen's card list: 8 faces a page.
class TrainingCell : public PagedCardCell {
public:
    static constexpr int kTutorialTag = 100059;
    static PagedCardStyle style();
    // Builds the cell of the screen's group (the cells before it already in its list).
    bool initTrainingCell(int groupIndex);
    const char* typeName() const override { return "TrainingCell"; }
};

class TrainingLayer : public KTLayer, public MyAlertViewDelegate, public KTSharedScreen<TrainingLayer> {
public:
    static constexpr int kTrainingScroll = 47125;
    static constexpr int kResetScroll = 47130;
    static constexpr int kFaceTutorialTag = 100060;
    static constexpr int kAttackTutorialTag = 100061;
    static constexpr int kDefenceTutorialTag = 100062;
    // multiplier values
    static constexpr int kTen = 0;
    static constexpr int kHundred = 1;
    static constexpr int kOnce = 2;

    static TrainingLayer* instance() { return shared(); }
    using KTSharedScreen<TrainingLayer>::existing;

    bool init() override;
    void initTrainingLayer();
    void selectKeltoCard(int cardId);
    void touchTraining();
    void trainingSliverButtDown(engine::Object* sender = nullptr);
    void trainingGoldButtDown(engine::Object* sender = nullptr);
    void multyAddBtnDown(engine::Object* sender);
    void showGou();
    void showTrainingResult();
    void attackerDown(engine::Object* sender = nullptr);
    void defenderDown(engine::Object* sender = nullptr);
    void trainingButtDown();
    static int returnTrainingType(int mode, int type);
    void newLifeButtDown(engine::Object* sender = nullptr);
    void AlertViewButtDown(MyAlertView* alert) override;
    void returnNewLifeSuccess();
    void potentialGraftBtnDown(engine::Object* sender = nullptr);
    void potentialGraftSuccess();
    void onClose() override;

    // The card list.
    void checkByCollideCard();
    bool ccTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    void ccTouchMoved(engine::Touch* touch, engine::TouchEvent* event) override;
    void ccTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override;

    // Trained points the card can still take: (A + D) x "freeRate" less its trained points,
    // A and D its hero's base values at its level without renewal; never below 0.
    static int remainingPointsOf(const Json::Value& card);

    const char* typeName() const override { return "TrainingLayer"; }

    Json::Value selectedCard;
    int lastCardId = -1;
    int acceptedMismatch = -1;
    int trainMode = 0;
    int trainType = 0;
    int multiplier = kOnce;
    int remainingPoints = 0;
    bool resetPending = false;
    engine::Vec2 tickPositions[2];
    engine::Layer* detailLayer = nullptr;
    engine::Layer* previewLayer = nullptr;
    engine::MenuItem* commonButton = nullptr;
    engine::MenuItem* specialButton = nullptr;
    engine::Sprite* luckBack = nullptr;
    TMProgressBar* luckBar = nullptr;
    engine::Sprite* luckTitle = nullptr;
    engine::LabelTTF* luckLabel = nullptr;
    engine::Sprite* tick = nullptr;
    engine::LabelTTF* remainingLabel = nullptr;
    engine::LabelTTF* itemCountLabel = nullptr;
    engine::MenuItem* attackButton = nullptr;
    engine::MenuItem* defenceButton = nullptr;
    TMButton* resetButton = nullptr;
    TMButton* graftButton = nullptr;
    TMButton* tenBox = nullptr;
    TMButton* hundredBox = nullptr;

    // The card list.
    // The owned cards in star groups, read where they stand in the record.
    kt::grid::RecordGroups cardGroups{2, "card_id"};
    int groupCount = 0;
    std::vector<engine::RefPtr<TrainingCell>> cells;
    MyScrollView* listView = nullptr;
    engine::Sprite* listLine = nullptr;
    kt::grid::TapTracker touch;

private:
    friend class KTShared<TrainingLayer, KTSharedKind::Screen>;
    TrainingLayer() = default;
    ~TrainingLayer() override = default;

    void buildList();
    int firstCardId() const;
    void sendTraining(int cardId, int kind, int count, bool reset);
    engine::Sprite* lowerPanel_ = nullptr;
};
