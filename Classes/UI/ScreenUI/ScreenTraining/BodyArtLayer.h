// The body-art screen: a hero card of four hero stars or more is shown with its body-art
// level, body value, experience bar and the next level's value, and trained for silver
// (normal) or gold (elite) within the trainings left ("hh"). The card list groups the
// cards by hero stars plus star steps, highest first; a card at its level cap is sent to
// star advance. A training left is counted off when its reply confirms it. A new screen
// per opening.
#pragma once

#include <json/json.h>

#include <string>
#include <vector>

#include "Classes/UI/ScreenUI/ScreenTraining/SelectableCardCell.h"
#include "Classes/widgets/KTLayer.h"
#include "Classes/widgets/MyAlertView.h"
#include "engine/LabelTTF.h"

class DotNumber;
class MyScrollView;
class TMButton;

class BodyArtLayer : public KTLayer, public MyAlertViewDelegate {
public:
    static BodyArtLayer* create();
    ~BodyArtLayer() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;

    // The level cap of a card: by its rebirths, else its star step, else the hero's.
    static int capOf(const Json::Value& card);
    // The cards of four stars or more (hero stars plus star steps), highest first.
    static Json::Value collectGroups();

    void selectKeltoCard(int cardId);
    bool isCanUpBodySkill();
    void notEnoughBodySkillUp();
    void silverButtDown(engine::Object* sender = nullptr);
    void goldButtDown(engine::Object* sender = nullptr);
    void thingButtDown(engine::Object* sender = nullptr);
    void bodyArtInheritBtnDown(engine::Object* sender = nullptr);
    void returnHHCommandSucess(engine::Object* sender = nullptr);
    void bodyArtInheritSuccess(engine::Object* sender = nullptr);
    void checkByCollideCard(const engine::Vec2& point);
    void AlertViewButtDown(MyAlertView* alert) override;
    void onClose() override;

    bool ccTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    void ccTouchMoved(engine::Touch* touch, engine::TouchEvent* event) override;
    void ccTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override;

    const char* typeName() const override { return "BodyArtLayer"; }

    MyAlertView* capAlert = nullptr;
    MyScrollView* cardList = nullptr;
    Json::Value cardGroups;
    int groupCount = 0;
    std::vector<engine::RefPtr<SelectableCardCell>> cells;
    int lastGain = 0;
    int experience = 0;
    int replyLevel = 0;
    int level = 0;
    int cap = 0;
    DotNumber* normalCounter = nullptr;
    DotNumber* eliteCounter = nullptr;
    engine::LabelTTF* captions[3] = {nullptr, nullptr, nullptr};
    engine::Layer* cardHolder = nullptr;
    engine::Sprite* bigPicture = nullptr;
    std::string pictureSheet;
    engine::Sprite* elementBase = nullptr;
    engine::Sprite* magicCircle = nullptr;
    TMButton* helpButton = nullptr;
    TMButton* normalButton = nullptr;
    TMButton* eliteButton = nullptr;
    int silverPrice = 0;
    int goldPrice = 0;
    int heroIndex = 0;
    int cardId = 0;
    int star = 0;
    int style = 0;
    int starStep = 0;
    Json::Value selectedEntry;
    engine::Sprite* layoutMarker = nullptr;
    bool moved = false;
    engine::Vec2 touchPoint;

private:
    void train(int kind);
    void drawCounters();
};
