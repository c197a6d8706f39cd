// The detail screen of one thing (hero card, equipment, gem, item): its face, description
// and exp bar in a vertical list, the back button and the button bar of its kind, shown
// or hidden by who opened it (caller types 0 static view or recruiting result, 1 bag,
// 2 squad slot, 3 picker, 4 seven-day reward, 5 daily sign-in, 6 monthly top-up).
// Callers 4-6 grey the hub's tab menu while it is open and give it back however it closes.
// Message 84 closes it as the back button does (redrawing the squad page), 228 closes it
// only, 85 redraws the skill icons from the player record. Below the buttons, by kind:
// equipment shows its equipment skill, its gem link, its star-step effects and the heroes
// it suits; a hero its two skills, its sage art and its combination skills.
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
    // The bar's handlers: each checks what the client knows first and shows one toast or
    // alert when the action is not allowed.
    void changeButtDown(engine::Object* sender);
    void strengThenButtDown(engine::Object* sender);
    void getDownButtDown(engine::Object* sender);
    void equipEvolutionButtDown(engine::Object* sender);
    void equipSkillButtDown(engine::Object* sender);
    void evolutionButtDown(engine::Object* sender);
    void goToMagicLayer(engine::Object* sender);
    // The gem screens: the composite for this gem, the inlay for this piece.
    void compositeButtDown(engine::Object* sender);
    void onSlotButtonDown(engine::Object* slot);
    // The face: where the thing can be found.
    void dropBtnDown(engine::Object* sender);
    // The section icons: the equipment skill, the sage art, a hero's two skills.
    void equipSkillDetail(engine::Object* sender);
    void magicButtDown(engine::Object* sender);
    void skillIconButt01Down(engine::Object* sender);
    void skillIconButt02Down(engine::Object* sender);
    void skillIntroduce();

    // The first entry of each of the hero's combination skills, as text: one panel each.
    Json::Value getHeroSkillsNameJson() const;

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
    engine::Node* caption = nullptr;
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
    // The gem link of an equipment piece with a hidden attribute: four slots, whether every
    // slot of the piece holds a gem of its colour, and the attribute's tip and value.
    KTGemSlotView* gemSlots[4] = {};
    bool gemSlotsActivated = false;
    int hiddenTip = 0;
    int hiddenValue = 0;
    // The equipment-skill icon and its level.
    TMButton* equipSkillIcon = nullptr;
    int equipSkillLevel = 0;
    // A hero's two skills; the icons' tags say which was tapped last (1).
    int skill1Id = 0;
    int skill2Id = 0;
    int activeSkillFlags = 0;
    engine::MenuItem* skill1Icon = nullptr;
    engine::MenuItem* skill2Icon = nullptr;
    engine::MenuItem* sageArtItem = nullptr;
    engine::Menu* skillIconMenu = nullptr;
    engine::Node* skill1NameLabel = nullptr;
    engine::Node* skill2NameLabel = nullptr;
    engine::Sprite* skill1Mark = nullptr;
    engine::Sprite* skill2Mark = nullptr;
    // How far the content reaches above the bottom of the list.
    float scrollLength = 0;

private:
    void buildButtons();
    void buildEquipSections();
    void buildHeroSections();
    float equipSkillBlock();
    float gemLinkBlock(float skillBlockHeight);
    float starStepBlock(float cursorY);
    // A section's title picture at y beside the face, and its separator (returned) below.
    engine::Sprite* sectionTitle(const char* title, float y);
    void relatedHeroes(float cursorY);
    void setScrollLength(float length);
    // Closes this screen, then pushes the next one.
    void replaceWith(engine::Layer* next);
    void applyCaller();
    void restoreTabMenu();
    bool tabMenuGreyed_ = false;
    float topBarLower_ = 0;
};
