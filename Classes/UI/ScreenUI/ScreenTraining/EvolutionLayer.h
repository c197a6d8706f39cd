// The evolution screen: a hero card chosen from star groups (static star plus star step,
// above 3, highest first; cards at the last star step are not listed) is shown now and as
// it will be, with the material and silver of the step. A hero with an evolved form
// ("updateId" other than "0") evolves ("hn"); any other advances a star step ("hq").
// After the local checks and a confirmation the values the reply applies are kept in the
// growth model and the request goes out; message 65 then shows the success display, and
// the display's close (message 68) announces a skill a star advance switched on.
//
// A success is shown only for the request it answers: a refused request clears the
// pending state, and a message 65 that left the card as it was (another screen's reply)
// shows nothing.
#pragma once

#include <string>
#include <vector>

#include "Classes/UI/ScreenUI/ScreenTraining/GrowthCardCell.h"
#include "Classes/UI/ScreenUI/ScreenTraining/GrowthScreenBases.h"
#include "Classes/UI/ScreenUI/Squads/PagedCardGrid.h"
#include "Classes/widgets/KTPopup.h"
#include "Classes/widgets/MyAlertView.h"
#include "framework/KTShared.h"
#include "framework/TMButton.h"

class MyScrollView;

// One card summary: portrait, level, name, element, stars, attack, defence, toughness.
class KeltoHead : public engine::Node {
public:
    static KeltoHead* create();
    ~KeltoHead() override;
    // The empty head; with the hint, the "choose a card" line pulses.
    void drawHint(bool hint);
    void drawCard(int heroId, int level, int style, bool highlight, int cardId);
    void drawStarStep(int heroId, int level, int style, int starStep, bool highlight);
    const std::string& portraitSheet() const { return portraitSheet_; }
    const char* typeName() const override { return "KeltoHead"; }

private:
    void clear();
    std::string portraitSheet_;
};

class EvolutionLayer : public TwoHeadLayer, public MyAlertViewDelegate, public KTSharedScreen<EvolutionLayer> {
public:
    static constexpr int kPerPage = 8;

    // The open screen unchanged, or a new one showing the card (0: none).
    static EvolutionLayer* createWithHeroId(int cardId);
    static EvolutionLayer* instance() { return existing(); }

    bool init() override;
    void onEnter() override;
    void onExit() override;

    void selectKeltoCard(int cardId);
    void evoBtnDown(engine::Object* sender = nullptr);
    void advBtnDown(engine::Object* sender = nullptr);
    void readmeBtnDown(engine::Object* sender = nullptr);
    void AlertViewButtDown(MyAlertView* alert) override;
    void updateLayer(engine::Object* sender = nullptr);
    void activeSkill(engine::Object* sender = nullptr);
    // The pending "hn" / "hq" was refused: nothing will be shown for it.
    void requestRefused();
    void updateScrollView();
    void checkCollideByCellRect();
    // Candidates in star groups, highest sum first (a sum above 10 first of all), read
    // where they stand in the record.
    static kt::grid::RecordGroups collectGroups();

    bool ccTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    void ccTouchMoved(engine::Touch* touch, engine::TouchEvent* event) override;
    void ccTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override;

    const char* typeName() const override { return "EvolutionLayer"; }

    std::vector<engine::RefPtr<GrowthCardCell>> cells;
    MyScrollView* scrollView = nullptr;
    kt::grid::RecordGroups groups{2, "card_id"};
    KeltoHead* leftHead = nullptr;
    KeltoHead* rightHead = nullptr;
    engine::Node* costNode = nullptr;
    int selectedCardId = 0;
    int advanceCost = 0;
    int pendingActiveSkills = -1;
    int newSkillId = 0;
    int newSkillCardId = 0;
    bool isAdvanceMode = false;
    engine::RefPtr<MyAlertView> openAlert;

private:
    friend class KTShared<EvolutionLayer, KTSharedKind::Screen>;
    EvolutionLayer() = default;
    ~EvolutionLayer() override = default;

    void showEmpty();
    void showCost(int material, int need, int silver, bool advance);
    bool localChecks(int tipOfLevel);
    void alert(const char* tag, int tip, const std::string& fill, bool withCancel);

    // The card as it stood when the request was confirmed.
    int pendingIndex_ = 0;
    int pendingStep_ = 0;
    // A tap unless one move event went more than 2 points since the one before.
    kt::grid::TapTracker tap_;
};

// The help popup: tips 50503 to 50507 in a scrolling list.
class EvolutionReadmeLayer : public KTPopup {
public:
    using KTPopup::init;
    bool init() override;
    static EvolutionReadmeLayer* create();
    const char* typeName() const override { return "EvolutionReadmeLayer"; }
};
