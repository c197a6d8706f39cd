// The equipment-skill screens' model: the piece they work on and the result of the last
// unseal. Made on first use, kept for the run; a screen layer only to hold data, never
// shown.
//
// This build holds the fields; the readers come with the equipment-skill screens.
#pragma once

#include <json/json.h>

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
