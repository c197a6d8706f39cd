// The trial tower's screen: one of three pages in a content layer rebuilt on every page
// change. The door page shows today's challenges, the two mode buttons with their best
// stages, the player's ranking and the normal/nightmare switch; the buff page offers three
// bonuses (bought with stars after a stage, or free at the start of a climb); the stage
// page shows the stage's three opponent groups with their fight buttons, the sweep and the
// three-stage jump and the bonuses in force, or the cleared panel.
//
// One instance at a time: the tower's replies, the result screen and the reward popup
// make it when there is none; popping it releases it. While its skip mark is visible,
// tower fights open their result at once.
#pragma once

#include <json/json.h>

#include "Classes/widgets/KTLayer.h"
#include "engine/LabelTTF.h"
#include "engine/Sprite.h"
#include "framework/KTShared.h"
#include "framework/TMButton.h"

class ScreenHardTraining : public KTLayer, public KTSharedScreen<ScreenHardTraining> {
public:
    enum Page { kDoorPage = 0, kBuffPage = 1, kStagePage = 2 };
    static constexpr int kTowerBattleMode = 100;

    // The screen, made when there is none (it lives while a parent holds it); existing()
    // makes nothing.
    static ScreenHardTraining* instance() { return shared(); }
    using KTSharedScreen<ScreenHardTraining>::existing;
    bool init() override;

    // Empties the content, refreshes the star label, copies the tower document and builds
    // page 0, 1 (the buffs on sale) or 2; any other page builds nothing.
    void initScreenHardTraining(int page);

    void closeButtDown(engine::Object* sender = nullptr);
    void readMeBtnDown(engine::Object* sender = nullptr);
    void rankButtDown(engine::Object* sender = nullptr);
    bool canCloseBattleFlash() const;
    void closeBattleFlash(engine::Object* sender = nullptr);
    void attackModeDown(engine::Object* sender = nullptr);
    void defendModeDown(engine::Object* sender = nullptr);
    void to_ht_layer_01(int mode);
    void changeNormalBtnDown(engine::Object* sender = nullptr);
    void changeNightmareTypeDown(engine::Object* sender = nullptr);
    void trainingButt01Down(engine::Object* sender = nullptr) { chooseOption(0); }
    void trainingButt02Down(engine::Object* sender = nullptr) { chooseOption(1); }
    void trainingButt03Down(engine::Object* sender = nullptr) { chooseOption(2); }
    void to_ht_layer_02(int buffIndex, int cost);
    void fightButt01Down(engine::Object* sender = nullptr) { fightButtDown(0); }
    void fightButt02Down(engine::Object* sender = nullptr) { fightButtDown(1); }
    void fightButt03Down(engine::Object* sender = nullptr) { fightButtDown(2); }
    void fightButtDown(int group);
    bool canSweep() const;
    void sweepBtnDown(engine::Object* sender = nullptr);
    bool canThreeBattle() const;
    void threeBtnDown(engine::Object* sender = nullptr);
    void retryButtDown(engine::Object* sender = nullptr);
    // Own attack, own defence, own skill effect, enemy attack, enemy defence and enemy skill
    // effect lowered, in percent, as the bonus rows show them.
    Json::Value getNewInforJson() const;

    const char* typeName() const override { return "ScreenHardTraining"; }

    int page = -1;
    int challengedCount = 0;
    int challengeLimit = 0;
    Json::Value towerDocument;
    Json::Value offeredBuffs;
    int optionCosts[3] = {0, 0, 0};
    engine::Node* content = nullptr;
    // Visible: the next fight opens its result at once.
    engine::Sprite* skipMark = nullptr;
    engine::LabelTTF* starLabel = nullptr;
    engine::Sprite* effect = nullptr;
    engine::Sprite* normalBackground = nullptr;
    engine::Sprite* nightmareBackground = nullptr;
    engine::Sprite* nightmareOverlay = nullptr;
    engine::Sprite* nightmarePanel = nullptr;
    TMButton* backButton = nullptr;
    TMButton* optionButtons[3] = {};
    engine::LabelTTF* bestLabels[2] = {};

private:
    friend class KTShared<ScreenHardTraining, KTSharedKind::Screen>;
    ScreenHardTraining() = default;
    ~ScreenHardTraining() override = default;

    void ht_door_layer();
    void ht_layer_01(int variant);
    void ht_layer_02();
    void addBonusRows(engine::Node* band);
    void chooseOption(int n);
    void refreshStarLabel();
    void showType();
    void switchType(int type);
    void enableBack(bool on);
};
