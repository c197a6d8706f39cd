// The world-war PvP screens over the wars hub: the main screen (rank, cups, the fight, the
// daily box, the ranking, the score shop, the squad editor and the rules), its rules popup,
// the ranking across servers and the score shop, which shows the nuclear-war campaign's
// shop and score ("3f", "3d" are the same requests in both modes).
#pragma once

#include "Classes/widgets/KTLayer.h"
#include "Classes/widgets/KTPopup.h"
#include "Classes/widgets/MyAlertView.h"

class MyScrollView;
class TMProgressBar;
namespace engine {
class LabelTTF;
}

class WorldWarPVPMainLayer : public KTLayer, public MyAlertViewDelegate {
public:
    static constexpr const char* kNoHeroTag = "noHero";
    static constexpr const char* kHeroIsDeadTag = "heroIsDead";
    static constexpr int kBattleMode = 500;

    // Made, initialised and pushed on the hub's screen stack (the entry "4a" reply).
    static WorldWarPVPMainLayer* open();
    // The main screen on the hub's screen stack, else null.
    static WorldWarPVPMainLayer* shown();

    ~WorldWarPVPMainLayer() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;
    void AlertViewButtDown(MyAlertView* alert) override;

    void battleBtnDown(engine::Object* sender = nullptr);
    void squadBtnDown(engine::Object* sender = nullptr);
    void showSquadWithDeadHero();
    void shopBtnDown(engine::Object* sender = nullptr);
    void rankBtnDown(engine::Object* sender = nullptr);
    void readMeBtnDown(engine::Object* sender = nullptr);
    void boxBtnDown(engine::Object* sender = nullptr);

    void updateCupData(engine::Object* sender = nullptr);
    void drawBox(engine::Object* sender = nullptr);
    void returnRankData(engine::Object* sender = nullptr);
    void returnShopData(engine::Object* sender = nullptr);
    void foughtRedraw(engine::Object* sender = nullptr);

    const char* typeName() const override { return "WorldWarPVPMainLayer"; }

    engine::Node* boxNode = nullptr;
    engine::Node* cupNode = nullptr;
    engine::Sprite* nameStrip = nullptr;
    TMButton* battleButton = nullptr;
    TMButton* squadButton = nullptr;
    TMButton* shopButton = nullptr;
    TMButton* rankButton = nullptr;
    TMButton* rulesButton = nullptr;
    TMButton* boxButton = nullptr;
    TMProgressBar* boxBar = nullptr;
    engine::LabelTTF* rankLabel = nullptr;
    engine::LabelTTF* cupLabel = nullptr;
};

class WorldWarPVPDetailPopup : public KTPopup {
public:
    static WorldWarPVPDetailPopup* create();
    bool init(int type) override;
    void onClickBg() override;
    const char* typeName() const override { return "WorldWarPVPDetailPopup"; }
    MyScrollView* rules = nullptr;
};

class WorldWarPVPRank : public KTLayer {
public:
    bool init() override;
    void drawRank();
    engine::Node* makeCell(int row);
    const char* typeName() const override { return "WorldWarPVPRank"; }

    engine::Node* listNode = nullptr;
    MyScrollView* list = nullptr;
    engine::Sprite* myRankStrip = nullptr;
    engine::LabelTTF* myRankLabel = nullptr;
};

class WorldWarPVPShop : public KTLayer, public MyAlertViewDelegate {
public:
    static constexpr const char* kNoScoreTag = "noScore";
    bool init() override;
    void onEnter() override;
    void onExit() override;
    void AlertViewButtDown(MyAlertView* alert) override;
    void drawShop();
    engine::Node* makeCell(int row, const engine::Rect& viewRect);
    void buyBtnDown(engine::Object* sender);
    void updateScore(engine::Object* sender = nullptr);
    const char* typeName() const override { return "WorldWarPVPShop"; }

    engine::Node* listNode = nullptr;
    MyScrollView* list = nullptr;
    engine::Sprite* board = nullptr;
    engine::Sprite* scoreBar = nullptr;
    engine::LabelTTF* scoreCaption = nullptr;
    engine::LabelTTF* scoreLabel = nullptr;
};
