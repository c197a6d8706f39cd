// The equipment-skill screens' model: the piece they work on and the result of the last
// unseal, with the readers of the unseal ("if"), keep ("ii"), cancel ("ik") and
// cultivate ("ij") replies. Made on first use, kept for the run; a screen layer only to
// hold data, never shown.
#pragma once

#include <json/json.h>

#include "Classes/data/KTLaterFrees.h"
#include "Classes/widgets/KTLayer.h"
#include "framework/KTShared.h"

class TMInputStream;

class ReturnEquipSkillData : public KTLayer, public KTShared<ReturnEquipSkillData> {
public:
    using KTShared<ReturnEquipSkillData>::shared;

    static constexpr int kCultivationItem = 47149;

    bool init() override {
        if (!KTLayer::init()) return false;
        currentItemId = 0;
        return true;
    }
    void clearForLogin() {
        currentItemId = 0;
        kt::frees::moveOut(washResult);
    }

    // The skill level an amount of skill experience reaches: how many of the configured
    // thresholds ("itemtrain" "needexp", "maxlevel" of them) it meets, never below 1.
    static int getSkillLevelWithExp(int exp);
    // Exp gained inside the current level, and the span of that level; 0 past the
    // configured thresholds (the bar is then empty).
    static int getCurrentExp(int exp);
    static int getTotalExp(int exp);
    // Gold of a re-unseal at a level index (level - 1); 0 outside "changecost".
    static int getWashCost(int index);
    static int getSkillIdxWithLevel(int level, int firstSkillId);

    // Status-0 readers. Each checks its fixed part before it writes anything and returns
    // false for a cut reply; "ii", "ik" and "ij" write nothing for a piece the player does
    // not own.
    bool returnWashSuccess(TMInputStream* stream);     // "if"
    bool returnChangeSuccess(TMInputStream* stream);   // "ii"
    bool returnCancelSuccess(TMInputStream* stream);   // "ik"
    bool returnLevelUpSuccess(TMInputStream* stream);  // "ij"

    // "props_id" of the piece; 0 none chosen.
    int currentItemId = 0;
    // "itemIndex", "itemNum", "eqipId", "equipSkillIndex", "equipSkillExp".
    Json::Value washResult;

    const char* typeName() const override { return "ReturnEquipSkillData"; }

private:
    friend class KTShared<ReturnEquipSkillData>;
    ReturnEquipSkillData() = default;
    ~ReturnEquipSkillData() override = default;
};
