// The rebirth screen: god-element hero cards at star step 2 and level 60 or more, not yet
// reborn as often as allowed, listed by their rebirth count (most first); the chosen card
// is shown now (left) and reborn once more (right, with the next coefficient), with the
// gold of the next rebirth. A confirmed rebirth is sent ("hi"); its confirmation shows
// the success display and builds the list again.
#pragma once

#include <json/json.h>

#include <string>
#include <vector>

#include "Classes/UI/ScreenUI/ScreenTraining/SelectableCardCell.h"
#include "Classes/widgets/KTLayer.h"
#include "Classes/widgets/KTPopup.h"
#include "Classes/widgets/MyAlertView.h"
#include "engine/LabelTTF.h"

class MyScrollView;

class RenewalLayer : public KTLayer, public MyAlertViewDelegate {
public:
    static RenewalLayer* create();
    ~RenewalLayer() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;

    static bool qualifies(const Json::Value& card);
    static Json::Value collectGroups();
    // Attack and defence as a head shows them after `renewals` rebirths.
    static void headValues(const Json::Value& card, int renewals, int& attack, int& defense);

    void selectKeltoCard(int cardId);
    void updateScrollView();
    void updateLeftHead();
    void updateRightHead();
    void updateCost();
    int cost() const;
    void startBtnDown(engine::Object* sender = nullptr);
    void readmeBtnDown(engine::Object* sender = nullptr);
    void renewalSuss(engine::Object* sender = nullptr);
    void checkByCollideCard(const engine::Vec2& point);
    void AlertViewButtDown(MyAlertView* alert) override;

    bool ccTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    void ccTouchMoved(engine::Touch* touch, engine::TouchEvent* event) override;
    void ccTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override;

    const char* typeName() const override { return "RenewalLayer"; }

    MyScrollView* scrollView = nullptr;
    Json::Value groups{Json::arrayValue};
    std::vector<engine::RefPtr<SelectableCardCell>> cells;
    engine::Node* leftHead = nullptr;
    engine::Node* rightHead = nullptr;
    std::string headSheet;
    engine::Sprite* stageSprite = nullptr;
    engine::Sprite* goldIcon = nullptr;
    engine::LabelTTF* costLabel = nullptr;
    engine::Node* startButton = nullptr;
    engine::Vec2 touchStart;
    bool touchMoved = false;

private:
    void drawHead(engine::Node* head, int renewals, bool left);
};

// The rebirth rules: tips 51181 to 51183. A tap on the panel or outside closes it.
class RenewalReadMe : public KTPopup {
public:
    using KTPopup::init;
    static RenewalReadMe* create();
    bool init() override;
    void onClickBg() override { onClose(); }
    const char* typeName() const override { return "RenewalReadMe"; }
};
