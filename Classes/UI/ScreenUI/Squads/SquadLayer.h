// The squad screen, the squad tab's main screen: the current squad one hero slot at a time
// (a horizontally paged strip of big hero pictures) and, around the pictures, the selected
// slot's equipment, skills, bonds and values. It only reads the player record; the picker,
// the detail screen and the growth screens change the squad and it redraws when told.
//
// One instance while it is shown (made on first use, forgotten when the hub lets it go).
// SquadCell is one page's big picture; MaskLayer the dim layer that blocks the screens'
// buttons while a result animation plays.
#pragma once

#include <json/json.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Classes/UI/ScreenUI/Squads/PagedCardGrid.h"
#include "Classes/widgets/MyScrollViewDelegate.h"
#include "engine/LabelTTF.h"
#include "engine/Layer.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "framework/KTShared.h"
#include "framework/TMButton.h"
#include "framework/TMLayer.h"

class MyScrollView;
class SquadHeadList;
class MyMoneyNumLabel;

// The dim layer: swallows every touch at priority -10 while it is on the stage.
class MaskLayer : public engine::LayerColor {
public:
    static constexpr int kTouchPriority = -10;
    static MaskLayer* create();
    bool ccTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    const char* typeName() const override { return "MaskLayer"; }
};

// The big picture of one hero slot; gives its sprite sheet back when destroyed.
class SquadCell : public engine::Layer {
public:
    ~SquadCell() override;
    static constexpr int kEmptySlotTutorialTag = 100010;
    static constexpr int kHeroTutorialTag = 100021;
    bool initHead(int slot);
    // The hero or empty-slot picture (null on a locked page).
    engine::Sprite* bigPicture() const { return picture_; }
    bool drawn() const { return drawn_; }
    const std::string& sheet() const { return sheet_; }
    const char* typeName() const override { return "SquadCell"; }

private:
    engine::Sprite* lock_ = nullptr;
    engine::Sprite* picture_ = nullptr;
    bool drawn_ = false;
    std::string sheet_;
};

class SquadLayer : public TMLayer, public MyScrollViewDelegate, public KTSharedScreen<SquadLayer> {
public:
    static constexpr int kBondPlates = 5;

    static SquadLayer* instance() { return shared(); }
    using KTSharedScreen<SquadLayer>::existing;

    bool init() override;
    void initSquadLayer(int slot);
    // The pages view, its cells and the page of the slot, over the controls.
    void buildPages(int slot);
    // The pages view jumps to the slot's page without animation and the page is redrawn.
    void showSlot(int slot);
    void updateSquad(engine::Object* sender = nullptr);
    // Draws the slot's page, unless it shows that slot of the record as it stands; while a
    // screen covers this one the drawing waits for the next frame.
    void updatePageData(int slot);
    // Whether a redraw waits for the next frame.
    bool redrawOwed() const { return owed_ != Owed::Nothing; }
    void setJiBanPos(int bonds);
    void updateHeroShangZhen();
    void updateUserInfo(engine::Object* sender = nullptr);
    void refreshTotals() { updateUserInfo(nullptr); }

    void thingButtDown(engine::Object* sender);
    void trainingDown(engine::Object* sender);
    void tishuDown(engine::Object* sender);
    void changeButtDown(engine::Object* sender = nullptr);
    void addEquiptButt01Down(engine::Object* sender);
    void addEquiptButt02Down(engine::Object* sender);
    void addCowryButt03Down(engine::Object* sender);
    void equiptChangeButtDown(engine::Object* sender = nullptr);
    void equiptIntroduceButtDown(engine::Object* sender = nullptr);
    // Opens the strengthen screen for the piece worn in the equipment slot of the slot kind.
    void equiptStrengThenButtDown(engine::Object* sender = nullptr);
    void skillIconButt01Down(engine::Object* sender);
    void skillIconButt02Down(engine::Object* sender);
    void skillIntroduce();

    void checkCollideBigHead(const engine::Vec2& point);
    void scrollViewDidScroll(MyScrollView* view) override;

    bool ccTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    void ccTouchMoved(engine::Touch* touch, engine::TouchEvent* event) override;
    void ccTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override;
    void onEnter() override;
    void onExit() override;

    const char* typeName() const override { return "SquadLayer"; }

    // The slot the screen was last built on.
    int openedOnSlot = -1;

    // ---- what the selected slot shows (set by updatePageData) ---------------------------
    Json::Value weaponRecord, armourRecord, heroRecord, cowryRecord;
    int filledCount = 0;
    int star = 0;
    int cardLevel = 0;
    int skillIds[2] = {0, 0};
    int activeSkills = 0;
    int slotKind = 0;
    int chosenSkillButton = 0;
    int heroSlots = 0;

    // While the cells are built: the card on each slot, from one pass over the cards.
    std::vector<const Json::Value*> placedCards;

    engine::Layer* pageNode = nullptr;
    MyScrollView* pages = nullptr;
    // The squad head strip over the pages (style 1): a touched head turns the page.
    SquadHeadList* headList = nullptr;
    std::vector<engine::RefPtr<SquadCell>> cells;

    engine::Sprite* topFrame = nullptr;
    engine::Sprite* statsBar = nullptr;
    MyMoneyNumLabel* totalAttackLabel = nullptr;
    MyMoneyNumLabel* totalDefenseLabel = nullptr;
    engine::LabelTTF* filledLabel = nullptr;
    engine::MenuItem* skillButtons[2] = {};
    engine::Sprite* skillPlates[2] = {};
    engine::MenuItem* slotButtons[3] = {};  // weapon, armour, cowry
    engine::Sprite* namePlates[3] = {};
    engine::Sprite* bondTitle = nullptr;
    engine::Sprite* bondPlates[kBondPlates] = {};
    TMButton* detailButton = nullptr;
    engine::Sprite* pageFrame = nullptr;
    engine::Sprite* styleFrame = nullptr;
    engine::Sprite* heroNamePlate = nullptr;
    engine::Sprite* levelIcon = nullptr;
    TMButton* trainingButton = nullptr;
    TMButton* bodyArtButton = nullptr;
    engine::LabelTTF* attackLabel = nullptr;
    engine::LabelTTF* defenseLabel = nullptr;
    engine::LabelTTF* bodyLabel = nullptr;
    engine::LabelTTF* reductionLabel = nullptr;
    engine::Sprite* trainingMark = nullptr;
    engine::Sprite* bodyArtMark = nullptr;

private:
    friend class KTShared<SquadLayer, KTSharedKind::Screen>;
    SquadLayer() = default;
    ~SquadLayer() override = default;

    // What a change told while covered left to draw, and the frame it was told in.
    enum class Owed { Nothing, Page, Squad };
    Owed owed_ = Owed::Nothing;
    int owedSlot_ = 0;
    uint64_t owedAt_ = 0;
    void owe(Owed what, int slot);
    void clearOwed();
    void drawOwed(float dt);
    void rebuildPages(int slot);
    // The record generation, squad and slot the page was drawn for.
    uint64_t drawnGeneration_ = 0;
    int drawnSquad_ = -1;
    int drawnSlot_ = -1;
    void drawPage(int slot);

    void buildControls();
    void buildStrip();
    void drawEquipment(int slot);
    void drawHero(const Json::Value& card);
    void equipmentSlotDown(int kind, int tip);
    bool selectedHasHero() const;

    // A tap unless one move event went more than 2 points since the one before.
    kt::grid::TapTracker tap_;
};
