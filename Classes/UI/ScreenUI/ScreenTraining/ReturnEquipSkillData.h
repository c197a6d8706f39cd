// The equipment-skill screens' model: the piece they work on and the result of the last
// unseal. Made on first use, kept for the run; a screen layer only to hold data, never
// shown.
//
// This build holds the fields and the level arithmetic; the readers come with the
// equipment-skill screens.
#pragma once

#include <json/json.h>

#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/widgets/KTLayer.h"
#include "framework/KTShared.h"

class ReturnEquipSkillData : public KTLayer, public KTShared<ReturnEquipSkillData> {
public:
    using KTShared<ReturnEquipSkillData>::shared;

    bool init() override {
        if (!KTLayer::init()) return false;
        currentItemId = 0;
        return true;
    }

    // The skill level an amount of skill experience reaches: how many of the configured
    // thresholds ("itemtrain" "needexp", "maxlevel" of them) it meets, never below 1.
    static int getSkillLevelWithExp(int exp) {
        const Json::Value& train = KTStatic::shared()->getConfigJson("itemtrain");
        const int levels = kt::json::intAt(train, "maxlevel");
        const Json::Value& needed = kt::json::member(train, "needexp");
        int reached = 0;
        for (int i = 0; i < levels && i < kt::json::size(needed); ++i) {
            if (exp >= kt::json::toInt(kt::json::element(needed, i))) ++reached;
        }
        return reached < 1 ? 1 : reached;
    }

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
