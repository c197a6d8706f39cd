// The detail screen of one thing (hero card, equipment, gem, item): its face, description
// and exp bar in a vertical list, the back button and the button bar of its kind, shown
// or hidden by who opened it (caller types 0 static view or recruiting result, 1 bag,
// 2 squad slot, 3 picker, 4 seven-day reward, 5 daily sign-in, 6 monthly top-up).
// Callers 4-6 grey the hub's tab menu while it is open and give it back however it closes.
// Message 84 closes it as the back button does (redrawing the squad page), 228 closes it
// only. What the buttons do and the kind sections come with the detail actions.
#pragma once

#include <json/json.h>

#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "framework/TMButton.h"
#include "framework/TMLayer.h"

class KTGemSlotView;
class MyScrollView;

class ScreenThings : public TMLayer {
public:
    static constexpr int kMsgSquadChanged = 84;
    static constexpr int kMsgSkillChanged = 85;
    static constexpr int kMsgMagicKept = 228;
    static constexpr int kMsgMonthRewardsOpen = 167;
    static constexpr int kStrengthenTutorialTag = 100022;

    ScreenThings() = default;
    static ScreenThings* create();
    bool init() override;
    void initScreenThings(int callerType, int thingKind, const Json::Value& record, bool teamFlag, int teamIndex,
                          bool equipSkillLocked, int pvpGroup);
    void initScreenThingsForHandbook(int thingKind, int staticIndex);
    void initScreenThingForQiTianLe(int thingKind, int staticIndex);
    void initScreenThingsForYueQian(int thingKind, int staticIndex);
    void initScreenThingsForMonthRacharge(int thingKind, int staticIndex);
    void initWith(int staticIndex, int thingKind, int level, int exp);
    void isTeamShowLayer(bool flag, int slot, int group);

    void backDown(engine::Object* sender = nullptr);
    void equipSuccess(engine::Object* sender);
    void refreshSkill(engine::Object* sender);
    void closeThis(engine::Object* sender);
    // The bar's handlers; their actions come with the detail actions.
    void changeButtDown(engine::Object* sender) {}
    void strengThenButtDown(engine::Object* sender) {}
    void getDownButtDown(engine::Object* sender) {}
    void equipEvolutionButtDown(engine::Object* sender) {}
    void equipSkillButtDown(engine::Object* sender) {}
    void evolutionButtDown(engine::Object* sender) {}
    void goToMagicLayer(engine::Object* sender) {}
    // The gem screens: the composite for this gem, the inlay for this piece.
    void compositeButtDown(engine::Object* sender);
    void onSlotButtonDown(engine::Object* slot);
    void dropSourcesDown(engine::Object* sender) {}

    bool ccTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    void onEnter() override;
    void onExit() override;
    const char* typeName() const override { return "ScreenThings"; }

    // The names the hub's stand-in used.
    int caller = 0;
    int kind = 0;
    Json::Value thing;

    int thingLevel = 0;
    int staticIndex = 0;
    int thingStar = 0;
    int thingExp = 0;
    int thingId = 0;
    int squadPos = 0;
    int equipSkillIndex = 0;
    bool teamShow = false;
    int teamSlot = 0;
    int teamGroup = 0;
    bool equipSkillLocked = false;
    int pvpGroup = 0;

    engine::Sprite* titleSprite = nullptr;
    engine::Sprite* infoPanel = nullptr;
    engine::Node* face = nullptr;
    MyScrollView* scrollView = nullptr;
    engine::MenuItem* backItem = nullptr;
    engine::MenuItem* changeItem = nullptr;
    engine::MenuItem* strengthenItem = nullptr;
    engine::MenuItem* takeOffItem = nullptr;
    TMButton* forgeButton = nullptr;
    TMButton* equipSkillButton = nullptr;
    TMButton* evolutionButton = nullptr;
    TMButton* magicButton = nullptr;
    TMButton* compositeButton = nullptr;
    engine::Menu* actionMenu = nullptr;
    // The back button, by the name the hub's stand-in used.
    engine::Node* backButton = nullptr;
    // An owned equipment piece's four gem slots, and whether each slot's gem suits it.
    KTGemSlotView* gemSlots[4] = {};
    bool gemSlotsActivated = false;

private:
    void buildButtons();
    void addGemSlots(engine::Vec2 below);
    void applyCaller();
    void restoreTabMenu();
    bool tabMenuGreyed_ = false;
};
