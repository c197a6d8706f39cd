// The equipment-skill tests' fixture: the growth fixture over the equipment-skill static
// data (tests/fixtures/equipskill) and pieces with their skill fields.
#pragma once

#include <string>
#include <vector>

#include "Classes/widgets/MyMessageNotice.h"
#include "tests/UI/ScreenUI/ScreenTraining/TrainingTestKit.h"

namespace kt::test {

class EquipSkillTest : public TrainingTest {
protected:
    const char* resourceRoot() const override { return "equipskill"; }
    Json::Value& addPiece(int id, int index, int skill, int exp, int rolled = 0) {
        Json::Value p;
        p["props_id"] = id;
        p["props_index"] = index;
        p["props_type"] = 0;
        p["starStep"] = 0;
        p["props_skillIdx"] = skill;
        p["props_skillExp"] = exp;
        p["props_tmpSkillIdx"] = rolled;
        return doc()["propsListJson"][std::to_string(id)] = p;
    }
    const Json::Value& piece(int id) { return doc()["propsListJson"][std::to_string(id)]; }
};

}  // namespace kt::test
