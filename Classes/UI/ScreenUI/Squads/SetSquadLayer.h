// The formation screen: three tabs over one vertical list. Positions (the current squad's
// heroes in position order, a hero moved to the selected position with "hp"), squads (the
// four squads with their totals, pets and heads; switch "hs", open "he", or the level
// they need) and love rooms (one LoveRoomCell per unlocked squad, fetched with "rc").
#pragma once

#include <vector>

#include "Classes/widgets/KTLayer.h"

class KTAttributeControl;
class LoveRoomCell;
class MyMoneyNumLabel;
class MyScrollView;

class SetSquadLayer : public KTLayer {
public:
    // The tab to open first: openers set it before create; init puts it back to 0.
    static inline int selectTab = 0;
    static constexpr int kSquadsTabTutorialTag = 200012;
    static constexpr int kSquadOneSwitchTutorialTag = 200013;
    static constexpr int kMoveButtonTag = 1234;
    static constexpr int kHeartItem = 47160;

    static SetSquadLayer* create();
    bool init() override;
    void onEnter() override;
    void onExit() override;

    void _openTab(int tab);
    void settitleDate(int tab);
    void _drawTab();
    void _updateTabStatus();
    void onTabClick(engine::Object* sender);
    void openChangeTeam();
    void openLoveRoomTab(engine::Object* = nullptr);
    void loveRoomBtnDown(engine::Object* sender);
    void readLoveRoomBtnDown(engine::Object* sender);
    void updataLoveRoomCellsHero(engine::Object* = nullptr);
    void updateLoveRoomTab(engine::Object* = nullptr);
    void setDataNum();
    void redrawTab(engine::Object* = nullptr);

    // Positions tab.
    void _onSelectSquadCell(engine::Object* cell);
    void _onChangeHeroPosition(engine::Object* button);
    // Squads tab.
    engine::Node* _makeSecondSquadCell(int squad);
    void _onChangeSquad(engine::Object* button);
    void onChangeSquadSuccess(engine::Object* = nullptr);
    void _openSquad(engine::Object* button);
    void _onSecondSquadLocked(engine::Object* button);
    void petBtnDown(engine::Object* button);

    // Squad index 0-3 to its group (0, 1, 4, 5).
    static int groupOfSquad(int squad) { return squad < 2 ? squad : squad + 2; }
    // How many love rooms the level opens (one per unlocked squad).
    static int roomCount();

    std::vector<TMTouchableSpriteSimple*> tabButtons;
    int currentTab = 0;
    MyScrollView* listView = nullptr;
    TMTouchableSpriteWithSwitch* selectedCell = nullptr;
    std::vector<TMTouchableSpriteWithSwitch*> positionCells;
    KTAttributeControl* silverWidget = nullptr;
    KTAttributeControl* goldWidget = nullptr;
    engine::Sprite* heart = nullptr;
    MyMoneyNumLabel* heartCount = nullptr;
    std::vector<engine::RefPtr<LoveRoomCell>> roomCells;
    TMButton* loveRoomHelp = nullptr;
    int unlockingRoom = 0;
    int unlockingPosition = 0;
    std::vector<engine::RefPtr<engine::Node>> squadCells;
    int pendingGroup = 0;

    const char* typeName() const override { return "SetSquadLayer"; }

private:
    TMTouchableSpriteWithSwitch* _makeSquadCell(int index, int position);
};
