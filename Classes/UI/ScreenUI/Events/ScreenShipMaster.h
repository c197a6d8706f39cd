// The shipwright: the ships as pages of a paging list, the player's contribution, the repair
// of the ship on the page, its three rewards and the countdown to the event's end; the
// ranking (ShipMasterRank, with its rank rewards ShipMasterReward) and the rules
// (ShipMasterInstr) are reached from it.
#pragma once

#include <json/json.h>

#include <string>
#include <vector>

#include "Classes/UI/ScreenUI/Events/ReturnShipMasterData.h"
#include "Classes/widgets/KTLayer.h"
#include "Classes/widgets/KTPopup.h"
#include "engine/LabelBMFont.h"
#include "engine/LabelTTF.h"

class MyScrollView;

class ScreenShipMaster : public KTLayer {
public:
    static ScreenShipMaster* create();
    bool init() override;
    void scrollViewDidScroll(MyScrollView* view) override;
    void updateTime(float dt = 0);
    void updateCurrCell(int page);
    void rankButtDown(engine::Object* sender = nullptr);
    void introButtDown(engine::Object* sender = nullptr);
    void touchCardThings(engine::Object* button);

    Json::Value mainMenu;
    std::vector<int> ships;
    KTShipRepair repair;
    int currentShip = 0;
    int shownPage = 0;
    int secondsLeft = 0;
    engine::LabelBMFont* scoreLabel = nullptr;
    engine::LabelBMFont* countdownLabel = nullptr;
    engine::LabelTTF* progressLabel = nullptr;
    MyScrollView* pages = nullptr;
    engine::Sprite* pageMark = nullptr;
    std::vector<engine::Sprite*> badges;
    std::vector<engine::Sprite*> marks;
    engine::Node* detail = nullptr;
    TMButton* rankButton = nullptr;
    TMButton* rulesButton = nullptr;

    const char* typeName() const override { return "ScreenShipMaster"; }
};

class ShipMasterInstr : public KTPopup {
public:
    // The paragraphs it shows ("rule0" ..).
    static constexpr int kRuleCount = 3;
    static ShipMasterInstr* create();
    bool init() override;
    Json::Value rules;
    const char* typeName() const override { return "ShipMasterInstr"; }
};

class ShipMasterRank : public KTLayer {
public:
    static ShipMasterRank* create();
    bool init() override;
    void scrollViewDidScroll(MyScrollView*) override {}
    Json::Value getMyRankMeta(const Json::Value& rows);
    void visitButtDown(engine::Object* button);
    void rewardButtDwon(engine::Object* sender = nullptr);

    Json::Value rows;
    int myRank = 0;
    Json::Value myRow;
    MyScrollView* list = nullptr;
    engine::Node* rankShown = nullptr;
    engine::LabelBMFont* contribution = nullptr;
    TMButton* rewardsButton = nullptr;

    const char* typeName() const override { return "ShipMasterRank"; }

private:
    engine::Node* cellImg(int row);
};

class ShipMasterReward : public KTLayer {
public:
    static ShipMasterReward* create();
    bool init() override;
    void scrollViewDidScroll(MyScrollView*) override {}
    void touchCardThings(engine::Object* button);
    // A band's rank text from place 4 on: "@1-@2." or "@1." when both are one place.
    static std::string bandText(int start, int end);

    Json::Value bands;
    MyScrollView* list = nullptr;

    const char* typeName() const override { return "ShipMasterReward"; }
};
