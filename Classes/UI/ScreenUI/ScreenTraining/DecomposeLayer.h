// The decomposition screen: hero cards of four stars or more that stand in no squad, in
// star groups from fewest to most stars, to be broken into the two materials for silver.
// The choice is the growth model's chosenIds (its cost costSilver, recomputed on every
// change); "ho" sends it, and message 65 (the reply applied) rebuilds the list.
//
// A request carries at most six cards, as the request layout says: a seventh card is not
// taken into the choice.
#pragma once

#include <vector>

#include "Classes/UI/ScreenUI/ScreenTraining/GrowthCardCell.h"
#include "Classes/UI/ScreenUI/ScreenTraining/GrowthScreenBases.h"
#include "Classes/UI/ScreenUI/Squads/PagedCardGrid.h"
#include "Classes/widgets/MyAlertView.h"
#include "engine/LabelTTF.h"
#include "framework/KTShared.h"
#include "framework/TMButton.h"

class MyScrollView;

class DecomposeLayer : public SplitLayer, public MyAlertViewDelegate, public KTSharedScreen<DecomposeLayer> {
public:
    static constexpr size_t kMostCards = 6;

    static DecomposeLayer* instance() { return shared(); }
    using KTSharedScreen<DecomposeLayer>::existing;

    bool init() override;
    void onEnter() override;
    void onExit() override;

    void updateScrollView(engine::Object* sender = nullptr);
    void decomposeCard(engine::Object* sender = nullptr);
    void AlertViewButtDown(MyAlertView* alert) override;
    void getNeedJson();
    // 0 adds the card to the choice, 1 removes it; false when an add was refused.
    bool collectionId(int mode, int cardId);
    void checkCollideByCellRect();
    // The candidates' star groups, fewest stars first, each sorted.
    static Json::Value collectGroups();

    bool ccTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    void ccTouchMoved(engine::Touch* touch, engine::TouchEvent* event) override;
    void ccTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override;

    const char* typeName() const override { return "DecomposeLayer"; }

    MyScrollView* scrollView = nullptr;
    std::vector<engine::RefPtr<GrowthCardCell>> cells;
    Json::Value groups;
    engine::LabelTTF* summaryLabel = nullptr;
    engine::LabelTTF* materialsLabel = nullptr;
    TMButton* decomposeButton = nullptr;
    engine::RefPtr<MyAlertView> openAlert;

private:
    friend class KTShared<DecomposeLayer, KTSharedKind::Screen>;
    DecomposeLayer() = default;
    ~DecomposeLayer() override = default;

    void clearGroupChoice(GrowthCardCell* cell);
    void chooseAll(GrowthCardCell* cell);

    // A tap unless one move event went more than 2 points since the one before.
    kt::grid::TapTracker tap_;
};
